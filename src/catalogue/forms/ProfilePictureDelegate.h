#pragma once
// Draws a profile's stored picture in a grid cell. Pictures are read and decoded only when their
// row is painted (rows on screen), then kept by profile key, so a group of thousands of profiles
// opens without reading its pictures. A picture chosen in the window for a key replaces the
// stored one.
#include <QHash>
#include <QPixmap>
#include <QStyledItemDelegate>

namespace qv::catalogue {

class ProfilePictureDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // column: al_image or al_bgimg; keyCol: the grid column holding al_field.
    ProfilePictureDelegate(QString db, QString column, int keyCol, QObject *parent = nullptr);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setPicture(const QString &key, const QImage &image);
    void forget() { cache_.clear(); }
    int decodedCount() const { return decoded_; }

private:
    QString db_;
    QString column_;
    int keyCol_;
    mutable QHash<QString, QImage> cache_;
    mutable int decoded_ = 0;
};

}  // namespace qv::catalogue

#include "catalogue/forms/ProfilePictureDelegate.h"

#include <QPainter>

#include "base/PictureHelpers.h"

namespace qv::catalogue {

ProfilePictureDelegate::ProfilePictureDelegate(QString db, QString column, int keyCol, QObject *parent)
    : QStyledItemDelegate(parent), db_(std::move(db)), column_(std::move(column)), keyCol_(keyCol)
{
}

void ProfilePictureDelegate::setPicture(const QString &key, const QImage &image)
{
    cache_.insert(key, image);
}

void ProfilePictureDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    // The view shows data rows only (the header row is its header), so every row has its key.
    const QString key = index.sibling(index.row(), keyCol_).data().toString();
    if (key.isEmpty())
        return;
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        const StoredPicture p = LoadImageFromTable(db_, column_, QStringLiteral("aluinfo"), QStringLiteral("al_field"), key);
        ++decoded_;
        it = cache_.insert(key, p.image);
    }
    if (it->isNull())
        return;
    const QRect r = option.rect.adjusted(1, 1, -1, -1);
    const QImage scaled = it->scaled(r.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    painter->drawImage(r.x() + (r.width() - scaled.width()) / 2, r.y() + (r.height() - scaled.height()) / 2, scaled);
}

}  // namespace qv::catalogue

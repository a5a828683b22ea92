#include "catalogue/forms/ProfilePictureDelegate.h"

#include <QPainter>

#include "base/Errors.h"
#include "catalogue/AluPrices.h"

namespace qv::catalogue {

namespace {
constexpr int kPage = 60;
}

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
        // A row not read yet: the pictures of the page of rows from it are read together.
        QStringList keys;
        const QAbstractItemModel *model = index.model();
        for (int r = index.row(); r < model->rowCount() && keys.size() < kPage; ++r) {
            const QString k = model->index(r, keyCol_).data().toString();
            if (!k.isEmpty() && !cache_.contains(k))
                keys << k;
        }
        QHash<QString, QImage> read;
        try {
            read = ReadProfilePictures(db_, column_, keys);
        } catch (const QvError &) {
            // A picture that cannot be read leaves its cell empty, as a damaged stored picture does.
        }
        for (const QString &k : keys)
            cache_.insert(k, read.value(k));
        decoded_ += int(keys.size());
        it = cache_.find(key);
    }
    if (it->isNull())
        return;
    const QRect r = option.rect.adjusted(1, 1, -1, -1);
    const QImage scaled = it->scaled(r.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    painter->drawImage(r.x() + (r.width() - scaled.width()) / 2, r.y() + (r.height() - scaled.height()) / 2, scaled);
}

}  // namespace qv::catalogue

/*
 * Scales images into a label and loads them for it from a table row, with ShowPicture doing both
 * the drawing and the clearing.
 */
#include "base/forms/PictureBox.h"
#include <QLabel>
#include <QPixmap>
#include "base/PictureHelpers.h"

namespace qv {

void ShowPicture(QLabel *box, const QImage &image)
{
    if (!box)
        return;
    if (image.isNull()) {
        box->setPixmap(QPixmap());
        return;
    }
    // A box with no area yet takes the image's own size; otherwise a 400x200 image in a 100x100
    // box is drawn 100x50.
    const QSize room = box->size().isEmpty() ? image.size() : box->size();
    box->setPixmap(QPixmap::fromImage(image).scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

bool LoadImageFromTable(const QString &dbName, const QString &column, const QString &table,
                        const QString &keyColumn, const QString &keyValue, QLabel *pictureBox)
{
    const StoredPicture pic = LoadImageFromTable(dbName, column, table, keyColumn, keyValue);
    // Only this case empties the box; bytes that do not decode leave its earlier picture standing.
    if (pic.isNull) {
        ShowPicture(pictureBox, QImage());
        return false;
    }
    if (pic.image.isNull())
        return false;  // bytes that are no picture: no new picture
    if (pictureBox)
        pictureBox->setVisible(true);
    ShowPicture(pictureBox, pic.image);
    return true;
}

}  // namespace qv

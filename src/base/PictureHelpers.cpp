/*
 * Loads a picture from a database column into memory and works out the size to draw it at.
 */
#include "base/PictureHelpers.h"
#include "base/Database.h"
#include "base/Errors.h"

namespace qv {

QImage DecodePicture(const QByteArray &bytes)
{
    QImage img;
    if (!bytes.isEmpty())
        img.loadFromData(bytes);
    return img;
}

StoredPicture LoadImageFromTable(const QString &dbName, const QString &column, const QString &table,
                                 const QString &keyColumn, const QString &keyValue)
{
    StoredPicture pic;
    try {
        Recordset rs;
        // Names cannot be bound as parameters, so they are checked and put into the text; only the
        // key value is bound.
        OpenRecordset(dbName, rs,
                      QStringLiteral("select %1 from %2 where %3=?")
                          .arg(Db::checkedIdentifier(column), Db::checkedIdentifier(table),
                               Db::checkedIdentifier(keyColumn)),
                      {keyValue});
        if (!rs.eof() && !rs.isNull(column)) {
            // Cleared before decoding, so bytes that are no picture give isNull false with a null
            // image.
            pic.isNull = false;
            pic.bytes = rs.bytes(column);
            pic.image = DecodePicture(pic.bytes);
        }
        rs.close();
    } catch (const QvError &) {
        // A missing table, column or row leaves the picture box without a new picture.
    }
    return pic;
}

QSizeF FitPictureSize(const QSizeF &picture, const QSizeF &box) {
    if (picture.width() <= 0 || picture.height() <= 0) return {};
    // Fits the width first: 400x300 in a 200x100 box gives 0.5, but 150 is too high, so 100/300 is
    // used and the result is about 133x100.
    double scale = box.width() / picture.width();
    if (picture.height() * scale > box.height()) scale = box.height() / picture.height();
    return picture * scale;
}

}  // namespace qv

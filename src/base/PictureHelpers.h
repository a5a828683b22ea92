#pragma once
// Pictures stored in binary columns: read and decoded in memory (no temporary file).
#include <QByteArray>
#include <QSizeF>
#include <QImage>
#include <QString>

namespace qv {

struct StoredPicture {
    bool isNull = true;  // the column was NULL (or the row is missing)
    QByteArray bytes;    // the stored bytes as read
    QImage image;        // decoded; null when the bytes are no picture
};

// Reads column of the row of table whose keyColumn equals keyValue (the value is bound; the three
// names are checked identifiers) on a company database and decodes it. A missing row, a NULL, a
// failed query or bytes that are no picture give isNull or a null image; nothing is thrown, so
// the caller's picture box simply shows no new picture.
StoredPicture LoadImageFromTable(const QString &dbName, const QString &column, const QString &table,
                                 const QString &keyColumn, const QString &keyValue);

// Decodes picture bytes (any format Qt reads: JPEG, BMP, PNG ...).
QImage DecodePicture(const QByteArray &bytes);

// The size a picture is drawn at in a box: the box's width, or its height when the picture is
// relatively taller, keeping the picture's proportions. An empty picture gives an empty size.
QSizeF FitPictureSize(const QSizeF &picture, const QSizeF &box);
}  // namespace qv

#pragma once
// A picture box (QLabel) showing a picture stored in a table row.
#include <QString>

class QLabel;
class QImage;

namespace qv {

// Shows the picture of column of the row of table whose keyColumn is keyValue (decoded in memory).
// A NULL (or missing) picture clears the box; a stored picture makes the box visible and shows
// it. True when shown.
bool LoadImageFromTable(const QString &dbName, const QString &column, const QString &table,
                        const QString &keyColumn, const QString &keyValue, QLabel *pictureBox);
// Shows an image scaled into the box, keeping its proportions; a null image clears the box.
void ShowPicture(QLabel *pictureBox, const QImage &image);

}  // namespace qv

#pragma once
// The picture boxes of the design dialogs: a click runs a handler, and a chosen file is kept
// only when it is a picture (message 481 otherwise, the former choice stays).
#include <QByteArray>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QObject>
#include <QString>
#include <functional>

namespace qv::designs {

// Runs onClick when the box is clicked with the left button (and is enabled).
void OnPictureClick(QLabel *box, std::function<void()> onClick);

struct ChosenPicture {
    QByteArray bytes;   // null when nothing was chosen
    QString fileName;   // the file's own name (without folder)
    QImage image;
};
// The file dialog with its caption and filter; a cancelled dialog gives a null choice and shows
// nothing, a file that is not a picture shows message 481 and gives a null choice.
ChosenPicture ChoosePictureFile(const QString &caption, const QString &filter);

}  // namespace qv::designs

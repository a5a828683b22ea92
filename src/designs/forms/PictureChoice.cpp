/*
 * Makes a label respond to clicks through an event filter, and reads a picked file into bytes,
 * name and decoded image. The three fields are filled together, only after the decode succeeds, so
 * a caller can test the bytes alone.
 */
#include "designs/forms/PictureChoice.h"
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include "base/PictureHelpers.h"
#include "base/Prompt.h"

namespace qv::designs {

namespace {
class ClickFilter : public QObject {
public:
    ClickFilter(QObject *parent, std::function<void()> f) : QObject(parent), f_(std::move(f)) {}
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton &&
            static_cast<QWidget *>(o)->isEnabled()) {
            f_();
            return true;
        }
        return false;
    }

private:
    std::function<void()> f_;
};
}  // namespace

void OnPictureClick(QLabel *box, std::function<void()> onClick)
{
    // The box is the filter's parent, so Qt deletes the filter, and the handler it holds, together
    // with the box.
    box->installEventFilter(new ClickFilter(box, std::move(onClick)));
}

ChosenPicture ChoosePictureFile(const QString &caption, const QString &filter)
{
    ChosenPicture c;
    const QString path = Prompt::current().openFileName(caption, filter);
    if (path.isEmpty()) return c;
    QFile f(path);
    QByteArray bytes;
    // A file that cannot be opened leaves bytes empty and goes on to the same decode check.
    if (f.open(QIODevice::ReadOnly)) bytes = f.readAll();
    const QImage image = DecodePicture(bytes);
    if (image.isNull()) {
        ShowError(481);
        return c;
    }
    c.bytes = bytes;
    c.fileName = QFileInfo(path).fileName();
    c.image = image;
    return c;
}

}  // namespace qv::designs

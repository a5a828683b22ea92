#pragma once
// What the customer, job-history and credit windows share: the click that chooses a picture, the
// reading of a chosen picture file, and the label editor opened on a window's form key.
#include <QByteArray>
#include <QEvent>
#include <QImage>
#include <QObject>
#include <functional>

class QWidget;

namespace qv {

// A click on a picture box (a label) runs the window's picture choice.
class ClickFilter : public QObject {
public:
    ClickFilter(QObject *parent, std::function<void()> f) : QObject(parent), f_(std::move(f)) {}
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::MouseButtonRelease)
            f_();
        return false;
    }

private:
    std::function<void()> f_;
};

// The bytes and picture of a chosen file; a file that is no picture (or cannot be read) shows
// message 481 and gives false, leaving bytes and image as they were.
bool ReadChosenPicture(const QString &path, QByteArray &bytes, QImage &image);

// The label editor of the form key, its caption followed by " : : " and the owner's caption.
void EditFormLabels(QWidget *owner, const QString &formKey);

}  // namespace qv

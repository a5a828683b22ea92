#include "base/forms/PressWindow.h"
#include <QEvent>
#include <QWidget>

namespace qv {

namespace {

class ClosedWatch : public QObject {
public:
    ClosedWatch(QWidget *window, std::function<void()> then) : QObject(window), then_(std::move(then))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide && !event->spontaneous() && watched == parent()) then_();
        return false;
    }

private:
    std::function<void()> then_;
};

}  // namespace

void WhenClosed(QWidget *window, std::function<void()> then)
{
    new ClosedWatch(window, std::move(then));
}

}  // namespace qv

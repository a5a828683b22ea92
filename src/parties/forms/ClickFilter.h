#pragma once
// A click on a picture box (a label) runs the window's picture choice.
#include <QEvent>
#include <QObject>
#include <functional>

namespace qv {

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

}  // namespace qv

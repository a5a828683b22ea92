#include "base/forms/PressWindow.h"
#include "base/GroupPress.h"
#include "base/Prompt.h"
#include <QEvent>
#include <QWidget>

namespace qv {

namespace {

class ClosedWatch : public QObject {
public:
    ClosedWatch(QWidget *window, std::function<void()> then)
        : QObject(window), then_(std::move(then)), windowClass_(window->metaObject())
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A dialog hides itself as it is destroyed (~QDialog), after its own members are gone:
        // the window is then no longer of the class that asked, and `then` would read what is gone.
        if (event->type() == QEvent::Hide && !event->spontaneous() && watched == parent()
            && watched->metaObject() == windowClass_)
            then_();
        return false;
    }

private:
    std::function<void()> then_;
    const QMetaObject *windowClass_;
};

}  // namespace

void WhenClosed(QWidget *window, std::function<void()> then)
{
    new ClosedWatch(window, std::move(then));
}

void TellGroupPressWhenClosed(QWidget *window, GroupPress &press, std::function<QStringList()> targets,
                              std::function<QStringList()> keys, std::function<void(const QStringList &keys)> saved)
{
    WhenClosed(window, [&press, targets = std::move(targets), keys = std::move(keys), saved = std::move(saved)] {
        const QStringList rows = keys ? keys() : press.drawn() ? QStringList{press.key()} : QStringList();
        if (rows.isEmpty()) return;  // nothing pressed that is not known finished
        bool stored = false;
        if (RunOrShowError([&] { stored = press.storedEverywhere(targets(), rows); }) && stored) saved(rows);
    });
}

}  // namespace qv

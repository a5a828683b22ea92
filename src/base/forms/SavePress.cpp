#include "base/forms/SavePress.h"
#include <QAbstractButton>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QKeyEvent>
#include <QPointer>

namespace qv {

namespace {

class SavePress : public QObject {
public:
    SavePress(QAbstractButton *button, std::function<void()> save)
        : QObject(button), button_(button), save_(std::move(save))
    {
        button->installEventFilter(this);
        connect(button, &QAbstractButton::clicked, this, &SavePress::pressed);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != button_)
            return false;
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto *ke = static_cast<QKeyEvent *>(event);
            const int k = ke->key();
            // A held Enter or Space repeats its press: the save ran on the first.
            if (ke->isAutoRepeat() && (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space))
                return true;
            return running_;
        }
        case QEvent::MouseButtonDblClick:  // the second click of a double click
            return true;
        case QEvent::MouseButtonPress: {
            if (running_)
                return true;
            // The second press of a double click comes before its double-click event.
            const quint64 at = static_cast<QMouseEvent *>(event)->timestamp();
            const bool second = lastPress_ && at >= lastPress_
                                && at - lastPress_ < quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval());
            lastPress_ = at;
            return second;
        }
        case QEvent::MouseButtonRelease:
            return running_;
        default:
            return false;
        }
    }

private:
    void pressed()
    {
        if (running_)
            return;
        running_ = true;
        QPointer<SavePress> alive(this);
        save_();
        if (!alive)
            return;  // the save closed and deleted its window
        // Presses queued while the save ran belong to the same intention: they reach the
        // button while it still counts as running, and are dropped.
        QCoreApplication::processEvents();
        if (alive)
            running_ = false;
    }

    QAbstractButton *button_;
    std::function<void()> save_;
    bool running_ = false;
    quint64 lastPress_ = 0;
};

}  // namespace

void ConnectSavePress(QAbstractButton *button, std::function<void()> save)
{
    if (button)
        new SavePress(button, std::move(save));
}

}  // namespace qv

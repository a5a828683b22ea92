#include "base/forms/SavePress.h"
#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <algorithm>

namespace qv {

namespace {

// Enter, the keypad's Enter and Space: the keys that press a button or a dialog's default.
int heldSlot(int key)
{
    switch (key) {
    case Qt::Key_Return: return 0;
    case Qt::Key_Enter: return 1;
    case Qt::Key_Space: return 2;
    default: return -1;
    }
}

// Whether the key press, reaching `to`, presses a button there: the focused button's own key (a
// button that repeats by itself while held excepted), or an Enter that a dialog hands to its
// default button, taken as the dialog takes it.
bool pressesButton(QObject *to, const QKeyEvent *ke)
{
    if (auto *button = qobject_cast<QAbstractButton *>(to))
        return !button->autoRepeat();
    auto *dialog = qobject_cast<QDialog *>(to);
    const int key = ke->key();
    if (!dialog || (key != Qt::Key_Return && key != Qt::Key_Enter))
        return false;
    const Qt::KeyboardModifiers modifiers = ke->modifiers();
    if (modifiers && !((modifiers & Qt::KeypadModifier) && key == Qt::Key_Enter))
        return false;
    const QList<QPushButton *> buttons = dialog->findChildren<QPushButton *>();
    return std::any_of(buttons.begin(), buttons.end(),
                       [](const QPushButton *b) { return b->isDefault() && b->isVisible() && b->isEnabled(); });
}

// Watches every key event of the program. A repeat of Enter or Space is dropped wherever it
// would press a button (see pressesButton). When a save that creates records runs while Enter or
// Space is down (or was let go a moment ago: a button clicks on Space's release), that key is
// spent: every further press of it is dropped, wherever it goes (the same button, the dialog's
// default, the message box that reports the save, the window that opens the dialog again), until
// the key is really let go. Repeats are known by the key's state, not by the auto-repeat flag,
// which some platforms leave off: a press while the key is down, or a press that comes with the
// release before it (the same moment of the keyboard's clock, however late it is delivered
// behind a slow save), repeats the key.
class HeldKeys : public QObject {
public:
    explicit HeldKeys(QObject *parent) : QObject(parent)
    {
        clock_.start();
        current() = this;
    }

    static QPointer<HeldKeys> &current()
    {
        static QPointer<HeldKeys> keys;
        return keys;
    }

    void spend()
    {
        for (Key &k : keys_)
            if (k.down || (k.releasedAt >= 0 && clock_.elapsed() - k.releasedAt <= RepeatGap))
                k.spent = true;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Hide) {
            // A dialog closed by Enter or Space (its default, a box's returnPressed, a focused
            // button) closes on the press: the key's repeats would go on into the window behind
            // and act there (open the dialog again, add a line). The key is spent as at a save.
            auto *dialog = qobject_cast<QDialog *>(watched);
            if (dialog && dialog->isWindow())
                spend();
            return false;
        }
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
            return false;
        auto *ke = static_cast<QKeyEvent *>(event);
        const int slot = heldSlot(ke->key());
        if (slot < 0)
            return false;
        Key &k = keys_[slot];
        if (type == QEvent::KeyRelease) {
            press_.event = nullptr;
            if (ke->isAutoRepeat())
                return k.spent;
            k.down = false;
            k.releasedAt = clock_.elapsed();
            k.releaseStamp = ke->timestamp();
            return k.spent;
        }
        // A press passes from the window to the focused widget and on to its parents while each
        // leaves it: it is judged once, where it arrives first.
        if (!samePress(ke, watched))
            judge(ke, k);
        press_.reached = watched;
        return press_.dropped || (press_.repeat && pressesButton(watched, ke));
    }

private:
    struct Key {
        bool down = false;
        bool spent = false;
        qint64 lastPress = 0;
        qint64 releasedAt = -1;     // when its release was handled, -1 while down
        quint64 releaseStamp = 0;   // the release's own time (the keyboard's clock; 0: none given)
    };
    // The press being handed on, and what was found about it.
    struct Press {
        const QKeyEvent *event = nullptr;
        quint64 stamp = 0;
        bool flagged = false;
        QPointer<QObject> reached;  // the last object it reached
        bool repeat = false;        // it repeats a key held down
        bool dropped = false;       // it repeats a spent key: dropped wherever it goes
    };

    bool samePress(const QKeyEvent *ke, QObject *to) const
    {
        if (!press_.event || press_.event != ke || press_.stamp != ke->timestamp() || press_.flagged != ke->isAutoRepeat())
            return false;
        QObject *last = press_.reached;
        if (!last)
            return true;  // the widget it reached went away while handling it
        if (!to->isWidgetType())
            return false;
        if (!last->isWidgetType())
            return true;  // from the window to its focused widget
        auto *w = static_cast<QWidget *>(to);
        return w != last && w->isAncestorOf(static_cast<QWidget *>(last));
    }

    void judge(const QKeyEvent *ke, Key &k)
    {
        const qint64 now = clock_.elapsed();
        // A release that never came (the window that had the focus closed) ends the hold once the
        // key has been quiet longer than any repeat delay.
        const bool pairedWithRelease = !k.down && k.releaseStamp != 0 && ke->timestamp() >= k.releaseStamp
                                       && ke->timestamp() - k.releaseStamp <= quint64(RepeatGap);
        const bool repeat = ke->isAutoRepeat() || (k.down && now - k.lastPress <= LostRelease) || pairedWithRelease;
        if (!repeat)
            k.spent = false;
        press_ = {ke, ke->timestamp(), ke->isAutoRepeat(), nullptr, repeat, k.spent};
        k.down = true;
        k.lastPress = now;
        k.releasedAt = -1;
        k.releaseStamp = 0;
    }

    static constexpr qint64 RepeatGap = 50;       // ms between a repeat's release and its press, at most
    static constexpr qint64 LostRelease = 1500;   // ms without a press that ends a hold whose release was lost
    Key keys_[3];
    Press press_;
    QElapsedTimer clock_;
};

// Every program that makes an application has the watch from its start, before its first window.
void watchHeldKeys()
{
    QCoreApplication *app = QCoreApplication::instance();
    app->installEventFilter(new HeldKeys(app));
}
Q_COREAPP_STARTUP_FUNCTION(watchHeldKeys)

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
            if (running_)
                return true;
            // Enter on the focused button presses it, as Space does, also where the button is
            // kept from being the dialog's default (so that Enter in a box presses nothing).
            auto *push = qobject_cast<QPushButton *>(button_);
            if ((k == Qt::Key_Return || k == Qt::Key_Enter) && !(ke->modifiers() & ~Qt::KeypadModifier) && push
                && !push->autoDefault() && !push->isDefault()) {
                button_->click();
                return true;
            }
            return false;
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
        if (HeldKeys *keys = HeldKeys::current())
            keys->spend();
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

/*
 * Sends wheel turns to one control of a hooked window. A filter object, child of the window but
 * installed on the application, sees a turn before its receiver does, checks that it belongs to
 * this window and hands it to MouseWheel. MouseWheel walks the window's controls and acts on the
 * first that fits; its result decides whether the filter eats the event or lets Qt deliver it.
 */
#include "base/forms/WheelHook.h"
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QWheelEvent>
#include "base/forms/GridView.h"

namespace qv {

namespace {

const char *const HookName = "PrevWndProc";

class WheelRouter : public QObject {
public:
    explicit WheelRouter(QWidget *window) : QObject(window), window_(window)
    {
        setObjectName(QString::fromLatin1(HookName));
        qApp->installEventFilter(this);
    }
    ~WheelRouter() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Wheel || !window_)
            return false;
        auto *w = qobject_cast<QWidget *>(watched);
        // isAncestorOf stops at window borders, so turns over a dialog or a combo's popup list
        // owned by this window are left alone.
        if (!w || (w != window_ && !window_->isAncestorOf(w)))
            return false;
        auto *we = static_cast<QWheelEvent *>(event);
        const QPoint global = we->globalPosition().toPoint();
        // A turn that a control ignored comes back through its parents: route it only at the
        // first receiver, the deepest widget under the pointer.
        if (w->childAt(w->mapFromGlobal(global)))
            return false;
        // A control the window serves itself (OwnWheelProperty) gets the turn untouched.
        for (QWidget *p = w; p && p != window_; p = p->parentWidget())
            if (p->property(OwnWheelProperty).toBool())
                return false;
        const int rotation = we->angleDelta().y();
        // A purely sideways turn has no vertical angle and goes on to its receiver.
        if (rotation == 0)
            return false;
        return MouseWheel(window_, int(we->buttons()) | int(we->modifiers() >> 24), rotation, global.x(), global.y());
    }

private:
    QPointer<QWidget> window_;
};

// Looks at direct children only, so the router of a hooked widget nested inside is not taken for
// this window's own.
WheelRouter *routerOf(const QWidget *window)
{
    return window ? window->findChild<WheelRouter *>(QString::fromLatin1(HookName), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

}  // namespace

void HookMouseWheel(QWidget *window)
{
    if (window && !routerOf(window))
        new WheelRouter(window);
}

void UnhookMouseWheel(QWidget *window)
{
    // Deleting null does nothing; otherwise the destructor takes the filter off the application,
    // and the window can be hooked again.
    delete routerOf(window);
}

bool IsWheelHooked(const QWidget *window) { return routerOf(window) != nullptr; }

bool IsPointOverWindow(const QWidget *w, const QPoint &global)
{
    if (!w)
        return false;
    const QPoint tl = w->mapToGlobal(QPoint(0, 0));
    // With both edges included, a widget 100 pixels wide at x = 10 accepts 10 to 110, so
    // neighbours that touch share an edge and the earlier one in MouseWheel's list wins.
    return global.x() >= tl.x() && global.x() <= tl.x() + w->width() && global.y() >= tl.y() &&
           global.y() <= tl.y() + w->height();
}

void ScrollGridByWheel(GridView *grid, int, int rotation, int, int)
{
    if (grid)
        grid->scrollByWheel(rotation);
}

void ShowWheelDirection(QLabel *picture, int, int rotation, int, int)
{
    if (picture)
        picture->setText(QStringLiteral("MouseWheel ") + (rotation < 0 ? QStringLiteral("Down") : QStringLiteral("Up")));
}

bool MouseWheel(QWidget *window, int mouseKeys, int rotation, int xpos, int ypos)
{
    if (!window)
        return false;
    const QPoint at(xpos, ypos);
    // A parent is listed ahead of its own children, so an editable combo is met before the line
    // edit inside it.
    const QList<QWidget *> controls = window->findChildren<QWidget *>();
    for (QWidget *c : controls) {
        if (!c->isVisible() || !IsPointOverWindow(c, at))
            continue;
        if (auto *grid = qobject_cast<GridView *>(c)) {
            ScrollGridByWheel(grid, mouseKeys, rotation, xpos, ypos);
            return true;
        }
        if (auto *pic = qobject_cast<QLabel *>(c); pic && pic->objectName().startsWith(QLatin1String("pic"))) {
            ShowWheelDirection(pic, mouseKeys, rotation, xpos, ypos);
            return true;
        }
        const bool isCombo = qobject_cast<QComboBox *>(c) != nullptr;
        const bool isListOrText = qobject_cast<QListWidget *>(c) || qobject_cast<QLineEdit *>(c) ||
                                  qobject_cast<QTextEdit *>(c) || qobject_cast<QPlainTextEdit *>(c) ||
                                  qobject_cast<QAbstractSpinBox *>(c);
        if (isCombo || isListOrText) {
            if (!c->isEnabled())
                return true;  // a disabled box still ends the search
            // An editable combo or a spin box may have its focus on an inner editor, hence the
            // ancestor test. The first turn over an unfocused combo only moves the focus and
            // returns true, so its value stays; the second finds it focused, returns false and
            // reaches the combo.
            const bool focused = c->hasFocus() || c->isAncestorOf(QApplication::focusWidget());
            if (focused)
                return false;  // the focused box handles the turn itself
            c->setFocus(Qt::MouseFocusReason);
            return true;
        }
        // Frames, labels, buttons and other controls are passed over.
    }
    return false;
}

}  // namespace qv

#include "base/forms/EntryKeys.h"
#include <QKeyEvent>
#include <QWidget>
#include "base/Errors.h"
#include "base/KeyHelpers.h"
#include "base/NamedMessage.h"

namespace qv {

namespace {

class EntryFilter : public QObject {
public:
    EntryFilter(QObject *parent, bool enterMoves, QString allowed)
        : QObject(parent), enterMoves_(enterMoves), allowed_(std::move(allowed))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *ke = static_cast<QKeyEvent *>(event);
        if (enterMoves_ && (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) &&
            !(ke->modifiers() & Qt::ControlModifier)) {
            SendKeysViaShell(qobject_cast<QWidget *>(watched));
            return true;
        }
        if (!allowed_.isEmpty() && !ke->text().isEmpty() && !(ke->modifiers() & Qt::ControlModifier) &&
            !KeyTextAllowed(allowed_, ke->text())) {
            if (DropsDecimalPoint(allowed_, ke->text()))
                ShowNamedError(err::InvalidValue, WholeNumbersOnly);
            return true;
        }
        return false;
    }

private:
    bool enterMoves_;
    QString allowed_;
};

}  // namespace

void SendKeysViaShell(QWidget *from)
{
    if (!from)
        return;
    QWidget *w = from->nextInFocusChain();
    while (w && w != from) {
        if (w->window() == from->window() && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
            !w->focusProxy()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
        w = w->nextInFocusChain();
    }
}

void EnterMovesFocus(QWidget *field)
{
    if (field)
        field->installEventFilter(new EntryFilter(field, true, QString()));
}

void AllowKeys(QWidget *field, const QString &allowed)
{
    if (field)
        field->installEventFilter(new EntryFilter(field, false, allowed));
}

}  // namespace qv

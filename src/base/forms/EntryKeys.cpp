/*
 * Filters key presses on entry fields, so that Enter moves on and unwanted typed characters are
 * swallowed. Each installer at the end adds an EntryFilter with one rule switched on, and a field
 * may carry several. Qt asks the one installed last first, and a swallowed press goes no further.
 */
#include "base/forms/EntryKeys.h"
#include <algorithm>
#include <QKeyEvent>
#include <QWidget>
#include "base/Errors.h"
#include "base/KeyHelpers.h"
#include "base/NamedMessage.h"

namespace qv {

namespace {

class EntryFilter : public QObject {
public:
    EntryFilter(QObject *parent, bool enterMoves, QString allowed, QString letterName = QString())
        : QObject(parent), enterMoves_(enterMoves), allowed_(std::move(allowed)), letterName_(std::move(letterName))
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
            // Swallowed even when no next field is found, so Enter doesn't press a dialog's
            // default button.
            return true;
        }
        if (!letterName_.isEmpty() && !(ke->modifiers() & Qt::ControlModifier)) {
            const QString typed = TypedCharacters(ke->text());
            if (std::any_of(typed.begin(), typed.end(), [](QChar c) { return c.isLetter(); })) {
                ShowNamedError(err::InvalidValue, letterName_);
                return true;
            }
        }
        // Keys without text, such as the arrows, pass whatever the allowed set.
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
    QString letterName_;  // not empty: a typed letter is refused naming it
};

}  // namespace

void SendKeysViaShell(QWidget *from)
{
    if (!from)
        return;
    // The focus chain is a ring: back at the start, the search ends and focus stays put.
    QWidget *w = from->nextInFocusChain();
    while (w && w != from) {
        // A spin box's inner line edit has the spin box as focus proxy; focusing it would bounce
        // straight back.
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
    // The field, as parent, deletes the filter; calling again adds another.
    if (field)
        field->installEventFilter(new EntryFilter(field, true, QString()));
}

void AllowKeys(QWidget *field, const QString &allowed)
{
    if (field)
        field->installEventFilter(new EntryFilter(field, false, allowed));
}

void RefuseLetters(QWidget *field, const QString &name)
{
    if (field)
        field->installEventFilter(new EntryFilter(field, false, QString(), name));
}

}  // namespace qv

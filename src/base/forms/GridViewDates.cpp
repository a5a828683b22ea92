// The date boxes of the windows and grids: the Thai month view and the box that shows and takes
// dates in the login's era.
#include "base/forms/GridView.h"
#include "base/forms/NumberBox.h"
#include "base/forms/HeaderFit.h"
#include <algorithm>
#include <QTimer>
#include <QApplication>
#include <QCalendarWidget>
#include <QToolButton>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QTimer>
#include <QStyledItemDelegate>
#include "base/Errors.h"
#include "base/KeyHelpers.h"
#include "base/NamedMessage.h"
#include "base/NumberKind.h"
#include "base/Numeric.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "base/ThaiCalendar.h"


namespace qv {

// ---- dates ---------------------------------------------------------------------------------

namespace {

// The month view of the date boxes: Thai month and day names, the calendar's years on the year
// button. Qt's calendar counts Christian years only, so the year button shows the shown year and
// is no editor: the year moves with the month arrows, or by typing the date into the box.
class EraCalendar : public QCalendarWidget {
public:
    explicit EraCalendar(bool buddhist) : buddhist_(buddhist)
    {
        setLocale(QLocale(QLocale::Thai, QLocale::Thailand));
        setFirstDayOfWeek(Qt::Sunday);
        yearButton_ = findChild<QToolButton *>(QStringLiteral("qt_calendar_yearbutton"));
        if (yearButton_)
            yearButton_->installEventFilter(this);
        connect(this, &QCalendarWidget::currentPageChanged, this, [this] { showYear(); });
        showYear();
    }
    void setBuddhist(bool on) { buddhist_ = on; showYear(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == yearButton_) {
            switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
                return true;
            case QEvent::Show:
                showYear();
                break;
            default:
                break;
            }
        }
        return QCalendarWidget::eventFilter(watched, event);
    }
    void showEvent(QShowEvent *e) override
    {
        QCalendarWidget::showEvent(e);
        showYear();
    }

private:
    void showYear()
    {
        if (yearButton_)
            yearButton_->setText(QString::number(yearShown() + (buddhist_ ? BuddhistEraOffset : 0)));
    }
    bool buddhist_;
    QPointer<QToolButton> yearButton_;
};

// A double-click selects the whole date, never the part under the pointer: a grid's cell opens
// its editor with the first click and the second lands on the editor, where the date typed next
// would go into that part ("05/12/2569" over a selected year gives "16/12/0512").
class WholeDateOnDoubleClick : public QObject {
public:
    explicit WholeDateOnDoubleClick(QDateEdit *box) : QObject(box), box_(box) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::MouseButtonDblClick)
            return false;
        box_->selectAll();
        return true;
    }

private:
    QDateEdit *box_;
};

}  // namespace

EraDateEdit::EraDateEdit(QWidget *parent) : QDateEdit(parent), buddhist_(App::instance().settings.buddhistCalendar())
{
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // The box keeps its day as that day's midnight in universal time, which no zone of the
    // machine moves to another day (see dateTimeFromText); said here rather than left to Qt's
    // default, which has changed between its releases.
    setTimeSpec(Qt::UTC);
    setDateRange(QDate(1753, 1, 1), QDate(7999, 12, 31));
    // The typed text is read once, as a whole, when it is confirmed: never section by section.
    setKeyboardTracking(false);
    // Nor does moving the cursor confirm a part of it and jump to the next part.
    disconnect(lineEdit(), SIGNAL(cursorPositionChanged(int,int)), this, SLOT(_q_editorCursorPositionChanged(int,int)));
    setCalendarPopup(true);
    setCalendarWidget(new EraCalendar(buddhist_));
    lineEdit()->installEventFilter(new WholeDateOnDoubleClick(this));
}

void EraDateEdit::setBuddhist(bool on)
{
    buddhist_ = on;
    if (auto *c = dynamic_cast<EraCalendar *>(calendarWidget()))
        c->setBuddhist(on);
    setDate(QDateEdit::date());
    lineEdit()->setText(textFromDateTime(dateTime()));
}

QString EraDateEdit::textFromDateTime(const QDateTime &dt) const { return FormatDisplayDate(dt.date(), buddhist_); }

QDate EraDateEdit::typedDate(const QString &text) const
{
    const QDate d = ReadTypedDate(text, QDateEdit::date(), buddhist_);
    return d.isValid() && d >= minimumDate() && d <= maximumDate() ? d : QDate();
}

QDate EraDateEdit::date() const
{
    const QString t = text();
    if (t != textFromDateTime(dateTime()))
        if (const QDate d = typedDate(t); d.isValid())
            return d;
    return QDateEdit::date();
}

QDateTime EraDateEdit::dateTimeFromText(const QString &text) const
{
    const QDate d = typedDate(text);
    // The one way a day becomes the box's value: midnight in the box's own time spec. Local
    // midnight would be converted to it, and east of universal time (a Thai PC, UTC+7) that is
    // 17:00 of the day before, which the box would then show, and the window take, as the date.
    return QDateTime(d.isValid() ? d : QDateEdit::date(), QTime(0, 0), timeSpec());
}

QValidator::State EraDateEdit::validate(QString &input, int &) const
{
    if (typedDate(input).isValid())
        return QValidator::Acceptable;
    return MayBecomeTypedDate(input) ? QValidator::Intermediate : QValidator::Invalid;
}

void EraDateEdit::fixup(QString &) const
{
    // Text that names no day stays as typed: the clerk is told and corrects it (refuse), never
    // finds another date in its place.
}

bool EraDateEdit::textIsDate() const
{
    const QString t = text();
    return t == textFromDateTime(dateTime()) || typedDate(t).isValid();
}

void EraDateEdit::refuse()
{
    if (answering_)
        return;
    answering_ = true;
    ShowError(err::InvalidValue);
    answering_ = false;
    if (isVisible() && isEnabled()) {
        setFocus(Qt::OtherFocusReason);
        selectAll();
    }
}

bool EraDateEdit::confirmTyped()
{
    if (textIsDate())
        return true;
    refuse();
    return false;
}

void EraDateEdit::setTypedText(const QString &text)
{
    lineEdit()->setText(text);
    selectAll();
}

void EraDateEdit::keyPressEvent(QKeyEvent *e)
{
    // Enter on a text that names no day: the message, and the text stays to be corrected (the
    // spin box would put the date shown back in its place).
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !textIsDate()) {
        if (!answeredByGrid_)
            refuse();
        e->accept();
        return;
    }
    // Stepping reads the text first, which would replace a text that names no day.
    if ((e->key() == Qt::Key_Up || e->key() == Qt::Key_Down || e->key() == Qt::Key_PageUp
         || e->key() == Qt::Key_PageDown) && !textIsDate()) {
        e->accept();
        return;
    }
    // The spin box's own handling: typed keys go into the text as they are, Enter confirms it,
    // Up and Down step. The date editor's section jumping would move typed digits elsewhere.
    QAbstractSpinBox::keyPressEvent(e);
    // The spin box passes Enter on to its window once the date is confirmed, where a dialog
    // presses its default button (a print, a save): Enter in a date box confirms the date only,
    // and the window takes it as any change of its date.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        e->accept();
}

void EraDateEdit::focusInEvent(QFocusEvent *e)
{
    QAbstractSpinBox::focusInEvent(e);
    // Typing replaces the whole date; a click puts the cursor where it was clicked.
    if (e->reason() != Qt::MouseFocusReason && e->reason() != Qt::PopupFocusReason)
        selectAll();
}

void EraDateEdit::focusOutEvent(QFocusEvent *e)
{
    if (textIsDate()) {
        QAbstractSpinBox::focusOutEvent(e);
        return;
    }
    // The spin box would read the text and put the date shown back: the line keeps the text and
    // only learns that it lost the focus.
    QCoreApplication::sendEvent(lineEdit(), e);
    QWidget::focusOutEvent(e);
    if (answeredByGrid_ || answering_)
        return;
    // The clerk left the box (a click elsewhere): told once the click is over, and brought back.
    // A window losing its activation, or a pop-up, is no leaving.
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason)
        return;
    QTimer::singleShot(0, this, [this] {
        if (isVisible() && !textIsDate() && !hasFocus())
            refuse();
    });
}

bool EraDateEdit::focusNextPrevChild(bool next)
{
    // Tab on a text that names no day stays on the box.
    if (!answeredByGrid_ && !textIsDate()) {
        refuse();
        return true;
    }
    return QAbstractSpinBox::focusNextPrevChild(next);
}

bool DateBoxesConfirmed(QWidget *window)
{
    for (EraDateEdit *box : window->findChildren<EraDateEdit *>())
        if (!box->answeredByGrid() && !box->confirmTyped())
            return false;
    return true;
}

QAbstractSpinBox::StepEnabled EraDateEdit::stepEnabled() const
{
    return isReadOnly() ? StepNone : (StepUpEnabled | StepDownEnabled);
}

void EraDateEdit::stepBy(int steps)
{
    if (!textIsDate())
        return;  // the wheel too: a text that names no day waits for its correction
    interpretText();
    // The part of "dd/MM/yyyy" under the cursor: day, month or year.
    const int pos = lineEdit()->cursorPosition();
    const int part = pos <= 2 ? 0 : (pos <= 5 ? 1 : 2);
    const QDate d = QDateEdit::date();
    const QDate next = part == 0 ? d.addDays(steps) : part == 1 ? d.addMonths(steps) : d.addYears(steps);
    if (next.isValid() && next >= minimumDate() && next <= maximumDate())
        setDate(next);
    static const int starts[] = {0, 3, 6}, sizes[] = {2, 2, 4};
    lineEdit()->setSelection(starts[part], sizes[part]);
}

}  // namespace qv

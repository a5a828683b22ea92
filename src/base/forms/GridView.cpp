#include "base/forms/GridView.h"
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

}  // namespace

EraDateEdit::EraDateEdit(QWidget *parent) : QDateEdit(parent), buddhist_(App::instance().settings.buddhistCalendar())
{
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setDateRange(QDate(1753, 1, 1), QDate(7999, 12, 31));
    // The typed text is read once, as a whole, when it is confirmed: never section by section.
    setKeyboardTracking(false);
    // Nor does moving the cursor confirm a part of it and jump to the next part.
    disconnect(lineEdit(), SIGNAL(cursorPositionChanged(int,int)), this, SLOT(_q_editorCursorPositionChanged(int,int)));
    setCalendarPopup(true);
    setCalendarWidget(new EraCalendar(buddhist_));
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
    return QDateTime(d.isValid() ? d : QDateEdit::date(), QTime(0, 0));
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

// ---- model and drawing -----------------------------------------------------------------------

namespace {

// Shows the data rows of the grid; row 0 becomes the horizontal header.
class GridProxy : public QSortFilterProxyModel {
public:
    explicit GridProxy(GridModel *grid, QObject *parent) : QSortFilterProxyModel(parent), grid_(grid)
    {
        setDynamicSortFilter(false);  // rows are filtered by position only
        setSourceModel(grid);
        connect(grid, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &tl, const QModelIndex &br) {
            if (grid_ && tl.row() < grid_->fixedRows())
                emit headerDataChanged(Qt::Horizontal, tl.column(), br.column());
        });
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && grid_) {
            if (role == Qt::DisplayRole)
                return grid_->text(0, section);
            if (role == Qt::TextAlignmentRole)
                return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
        }
        return QSortFilterProxyModel::headerData(section, o, role);
    }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &) const override
    {
        return grid_ && sourceRow >= grid_->fixedRows();
    }

private:
    // The window may destroy its model before the view (a member model goes before the children).
    QPointer<GridModel> grid_;
};

class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(GridView *view) : QStyledItemDelegate(view), view_(view) {}

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (view_->tickColumn() && index.column() == 0) {
            QStyleOptionViewItem bg = option;
            initStyleOption(&bg, index);
            bg.text.clear();
            QStyle *style = view_->style();
            style->drawControl(QStyle::CE_ItemViewItem, &bg, p, view_);
            const QString t = index.data().toString();
            if (t == QString(QChar(TickEmpty)) || t == QString(QChar(TickChecked))) {
                QStyleOptionButton box;
                const int side = qMin(option.rect.height() - 4, 16);
                box.rect = QRect(option.rect.center().x() - side / 2, option.rect.center().y() - side / 2, side, side);
                box.state = QStyle::State_Enabled | (t == QString(QChar(TickChecked)) ? QStyle::State_On : QStyle::State_Off);
                style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, p, view_);
            }
            return;
        }
        QStyledItemDelegate::paint(p, option, index);
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (view_->totalsRow() && index.row() == index.model()->rowCount() - 1)
            option->font.setBold(true);
    }

private:
    GridView *view_;
};

}  // namespace

// ---- view ------------------------------------------------------------------------------------

GridView::GridView(QWidget *parent) : QTableView(parent)
{
    setItemDelegate(new GridDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);  // the window's own overlay editors edit
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setWordWrap(false);
    setTabKeyNavigation(false);  // Tab in an editor moves the cell; Tab on the grid leaves it
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setFixedHeight(fontMetrics().height() + 6);
    horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: black; color: white; border: 1px solid #505050; }"));
    QPalette pal = palette();
    pal.setColor(QPalette::Highlight, QColor(0, 0, 255));
    pal.setColor(QPalette::HighlightedText, Qt::white);
    pal.setColor(QPalette::Inactive, QPalette::Highlight, QColor(0, 0, 255));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::white);
    setPalette(pal);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { placeEditor(); });
}

GridView::~GridView() = default;

void GridView::setGrid(GridModel *grid)
{
    commitEditor();
    if (grid_)
        disconnect(grid_, nullptr, this, nullptr);
    grid_ = grid;
    delete proxy_;
    proxy_ = new GridProxy(grid, this);
    setModel(proxy_);
    // Rows moving under an open editor would send its text to another record: the edit is dropped.
    connect(grid, &QAbstractItemModel::modelAboutToBeReset, this, [this] { cancelEditor(); });
    connect(grid, &QAbstractItemModel::layoutAboutToBeChanged, this, [this] { cancelEditor(); });
    connect(grid, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this] { cancelEditor(); });
    connect(grid, &QAbstractItemModel::rowsAboutToBeInserted, this, [this] { cancelEditor(); });
    // Texts that arrive after the grid is laid out (a load, a price run) fit their columns too,
    // once the change is over.
    auto *refit = findChild<QTimer *>(QStringLiteral("columnFit"), Qt::FindDirectChildrenOnly);
    if (!refit) {
        refit = new QTimer(this);
        refit->setObjectName(QStringLiteral("columnFit"));
        refit->setSingleShot(true);
        refit->setInterval(0);
        connect(refit, &QTimer::timeout, this, [this] {
            FitColumnsToGrid(this);
            placeEditor();
        });
    }
    auto later = [refit] { refit->start(); };
    connect(grid, &QAbstractItemModel::dataChanged, refit, later);
    connect(grid, &QAbstractItemModel::modelReset, refit, later);
    connect(grid, &QAbstractItemModel::rowsInserted, refit, later);
    applyColumnLook();
}

void GridView::applyColumnLook()
{
    if (!grid_)
        return;
    for (int c = 0; c < grid_->cols(); ++c) {
        const int w = grid_->colWidth(c);
        setColumnHidden(c, w == 0);
        if (w > 0)
            setColumnWidth(c, twipsToPixels(w));
    }
    FitColumnsToGrid(this);
    placeEditor();
}

QModelIndex GridView::viewIndex(int row, int col) const
{
    if (!proxy_ || !grid_)
        return QModelIndex();
    return proxy_->mapFromSource(grid_->index(row, col));
}

int GridView::row() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? proxy_->mapToSource(i).row() : 0;
}

int GridView::col() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() : 0;
}

void GridView::setCurrentCell(int row, int col)
{
    const QModelIndex i = viewIndex(row, col);
    if (i.isValid())
        setCurrentIndex(i);
}

int GridView::topRow() const
{
    return verticalScrollBar()->value() + (grid_ ? grid_->fixedRows() : 1);
}

void GridView::setTopRow(int row)
{
    verticalScrollBar()->setValue(row - (grid_ ? grid_->fixedRows() : 1));
}

bool GridView::isRowVisible(int row) const
{
    const QModelIndex i = viewIndex(row, 0);
    if (!i.isValid())
        return false;
    const int y = rowViewportPosition(i.row());
    return y >= 0 && y < viewport()->height();
}

void GridView::scrollByWheel(int rotation)
{
    if (!grid_)
        return;
    const int rowH = horizontalHeader()->height();
    int k = rowH > 0 ? height() / rowH : 0;
    if (k > grid_->rows())
        return;
    const int top = topRow();
    while (k > 0 && !isRowVisible(top + k))
        --k;
    if (rotation > 0)
        setTopRow(qMax(1, top - k));
    else
        setTopRow(qMin(grid_->rows() - 1, top + k));
}

void GridView::setEditableRange(int firstCol, int lastCol)
{
    firstEditCol_ = firstCol;
    lastEditCol_ = lastCol;
}

bool GridView::attach(int col, QWidget *w, const QString &allowed, bool numeric)
{
    bool known = false;
    for (const auto &[c, spec] : editors_)
        known = known || spec.widget == w;
    editors_[col] = {w, allowed, numeric};
    if (known)
        return false;
    w->setParent(viewport());
    w->hide();
    w->installEventFilter(this);
    return true;
}

int GridView::editorNeed(int col) const
{
    const auto it = editors_.find(col);
    if (it == editors_.end() || !it->second.widget) return 0;
    QWidget *w = it->second.widget;
    if (!qobject_cast<QDateEdit *>(w) && !qobject_cast<QComboBox *>(w)) return 0;
    return w->sizeHint().width() + (showGrid() ? 1 : 0);
}

void GridView::setColumnEditor(int col, QLineEdit *editor, const QString &allowed, bool numeric)
{
    if (!attach(col, editor, allowed, numeric))
        return;
    editor->setFrame(false);
    connect(editor, &QLineEdit::textChanged, this, [this, editor] {
        if (editing_ && editor_ == editor)
            mirror();
    });
}

void GridView::setNumberColumn(int col, QLineEdit *editor, const QString &kind)
{
    setColumnEditor(col, editor);
    editors_[col].kind = kind;
}

QString GridView::columnKind(int col) const
{
    const auto it = editors_.find(col);
    return it == editors_.end() ? QString() : it->second.kind;
}

QList<int> GridView::editorColumns() const
{
    QList<int> cols;
    for (const auto &[c, spec] : editors_)
        if (spec.widget) cols << c;
    return cols;
}

QWidget *GridView::columnEditor(int col) const
{
    const auto it = editors_.find(col);
    return it == editors_.end() ? nullptr : it->second.widget;
}

bool GridView::undeclaredNumberColumn(int col) const
{
    const auto it = editors_.find(col);
    if (it == editors_.end() || !qobject_cast<QLineEdit *>(it->second.widget) || !it->second.kind.isEmpty())
        return false;
    const QString &keys = it->second.allowed;
    return it->second.numeric || std::any_of(keys.begin(), keys.end(), [](QChar c) { return c.isDigit(); });
}

bool GridView::refuseUndeclaredNumber()
{
    const auto it = editors_.find(editCol_);
    if (it == editors_.end() || it->second.kind.isEmpty())
        return false;
    const auto spec = ParseNumberDeclaration(it->second.kind, App::instance().login.LengthMultiplier);
    const QString text = editorText();
    if (!spec || spec->kind == NumberKind::Text || ReadTyped(*spec, text))
        return false;
    const QString caption = grid_ && grid_->rows() > 0 ? grid_->text(0, editCol_).simplified() : QString();
    messaging_ = true;
    try {
        ReadTypedOrThrow(*spec, text, BoxName(caption));
    } catch (const QvError &e) {
        ShowError(e);
    }
    messaging_ = false;
    if (editing_ && editor_) {
        if (auto *le = qobject_cast<QLineEdit *>(editor_.data()))
            le->selectAll();
        editor_->setFocus(Qt::OtherFocusReason);
    }
    return true;
}

void GridView::setColumnEditor(int col, QComboBox *editor)
{
    if (!attach(col, editor, QString(), false))
        return;
    if (editor->lineEdit())
        editor->lineEdit()->installEventFilter(this);  // its right-clicks
    connect(editor, &QComboBox::currentTextChanged, this, [this, editor] {
        if (editing_ && editor_ == editor)
            mirror();
    });
}

void GridView::setColumnEditor(int col, EraDateEdit *editor, DateOfRow dateOf)
{
    const bool fresh = attach(col, editor, QString(), false);
    editors_[col].dateOf = std::move(dateOf);
    if (!fresh)
        return;
    editor->setAnsweredByGrid(true);
    connect(editor, &QDateEdit::dateChanged, this, [this, editor] {
        if (editing_ && editor_ == editor)
            mirror();
    });
}

QString GridView::editorText() const
{
    if (auto *le = qobject_cast<QLineEdit *>(editor_.data()))
        return le->text();
    if (auto *cb = qobject_cast<QComboBox *>(editor_.data()))
        return cb->currentText();
    if (auto *de = qobject_cast<EraDateEdit *>(editor_.data()))
        return FormatDisplayDate(de->date(), de->buddhist());
    return QString();
}

void GridView::setEditorText(const QString &text)
{
    if (auto *le = qobject_cast<QLineEdit *>(editor_.data())) {
        le->setText(text);
        le->selectAll();
    } else if (auto *cb = qobject_cast<QComboBox *>(editor_.data())) {
        const int i = cb->findText(text);
        if (i >= 0)
            cb->setCurrentIndex(i);
        else if (cb->isEditable())
            cb->setEditText(text);
        if (cb->lineEdit())
            cb->lineEdit()->selectAll();
    } else if (auto *de = qobject_cast<EraDateEdit *>(editor_.data())) {
        // The date the cell shows, whatever form the grid shows it in: never today in its place,
        // which a lone day typed next, or Esc, would turn into a date of another month.
        QDate d = ParseDisplayDate(text, de->buddhist());
        const auto column = editors_.find(editCol_);
        if (!d.isValid() && column != editors_.end() && column->second.dateOf)
            d = column->second.dateOf(editRow_);
        de->setDate(d.isValid() ? d : QDate::currentDate());
    }
}

void GridView::mirror()
{
    if (!grid_ || !editing_)
        return;
    const QString text = editorText();
    // A number column's cell follows the typing only while its kind reads it (or it is blank):
    // a minus, a letter or a half-typed "2." never reaches the cell, where the window's sums and
    // runs read it; the refusal comes when the edit ends.
    const auto it = editors_.find(editCol_);
    if (it != editors_.end() && !it->second.kind.isEmpty() && !text.trimmed().isEmpty()) {
        const auto spec = ParseNumberDeclaration(it->second.kind, App::instance().login.LengthMultiplier);
        if (spec && spec->kind != NumberKind::Text && !ReadTyped(*spec, text))
            return;
    }
    grid_->setText(editRow_, editCol_, text);
}

void GridView::placeEditor()
{
    if (!editing_ || !editor_)
        return;
    const QModelIndex i = viewIndex(editRow_, editCol_);
    QRect r = visualRect(i);
    // Over the cell, a little above and left of it, with the cell's size.
    r.translate(-1, -1);
    editor_->setGeometry(r);
}

bool GridView::beginEdit()
{
    if (!grid_ || editing_)
        return editing_;
    const int r = row();
    const int c = col();
    if (r < grid_->fixedRows() || (totalsRow_ && r == grid_->rows() - 1))
        return false;
    auto it = editors_.find(c);
    if (it == editors_.end())
        return false;
    if (!(grid_->flags(grid_->index(r, c)) & Qt::ItemIsEditable))
        return false;
    editor_ = it->second.widget;
    editRow_ = r;
    editCol_ = c;
    before_ = grid_->text(r, c);
    setEditorText(before_);
    editing_ = true;
    placeEditor();
    editor_->show();
    editor_->raise();
    editor_->setFocus(Qt::OtherFocusReason);
    return true;
}

bool GridView::refuseImpossibleDate()
{
    auto *de = qobject_cast<EraDateEdit *>(editor_.data());
    if (!editing_ || !de || de->textIsDate())
        return false;
    // A date that names no real day is never written, nor replaced by another: its message once
    // (leaving by a click reports the focus and the cell), and the clerk stays on the cell.
    const int r = editRow_, c = editCol_;
    if (!dateAnswered_) {
        dateAnswered_ = true;
        messaging_ = true;
        ShowError(err::InvalidValue);
        messaging_ = false;
        QTimer::singleShot(0, this, [this] { dateAnswered_ = false; });
    }
    if (!(viewIndex(r, c) == currentIndex()))
        QTimer::singleShot(0, this, [this, r, c] {
            if (!editing_ || editRow_ != r || editCol_ != c)
                return;
            restoring_ = true;
            setCurrentCell(r, c);
            restoring_ = false;
            if (editor_)
                editor_->setFocus(Qt::OtherFocusReason);
        });
    if (editing_ && editor_ == de) {
        de->setFocus(Qt::OtherFocusReason);
        de->selectAll();
    }
    return true;
}

bool GridView::commitEditor()
{
    if (!editing_ || committing_)
        return true;
    if (!grid_) {
        cancelEditor();  // the window is closing and its grid is gone: nothing to write or report
        return true;
    }
    if (refuseImpossibleDate() || refuseUndeclaredNumber())
        return false;
    committing_ = true;
    refused_ = false;
    const QString after = editorText();
    const QString before = before_;
    const int r = editRow_, c = editCol_;
    editing_ = false;
    if (grid_)
        grid_->setText(r, c, after);
    QWidget *w = editor_;
    editor_ = nullptr;
    if (w) {
        // The grid takes the focus before the editor hides, so that hiding moves no focus elsewhere.
        if (w->hasFocus() || w->isAncestorOf(QApplication::focusWidget()))
            setFocus(Qt::OtherFocusReason);
        w->hide();
    }
    committing_ = false;
    if (after != before) {
        reporting_ = true;
        try {
            emit cellEdited(r, c, before, after);
        } catch (const QvError &e) {
            // A value the window's own check could not take (out of range, no number): its
            // message, and the value is refused like any other.
            ShowError(e);
            refused_ = true;
        }
        reporting_ = false;
    }
    const bool refused = refused_;
    refused_ = false;
    if (refused) {
        if (grid_)
            grid_->setText(r, c, before);  // nothing refused stays in the cell
        return false;
    }
    emit cellCommitted(r, c, after);
    return true;
}

void GridView::reopenRefused(int row, int col, const QString &text)
{
    auto it = editors_.find(col);
    if (!grid_ || it == editors_.end())
        return;
    if (!(viewIndex(row, col) == currentIndex()))
        setCurrentCell(row, col);
    editor_ = it->second.widget;
    editRow_ = row;
    editCol_ = col;
    editing_ = true;
    setEditorText(text);  // selects it all, and the cell mirrors it again
    mirror();
    placeEditor();
    editor_->show();
    editor_->raise();
    editor_->setFocus(Qt::OtherFocusReason);
}

void GridView::cancelEditor()
{
    if (!editing_)
        return;
    editing_ = false;
    QWidget *w = editor_;
    editor_ = nullptr;
    if (w) {
        if (w->hasFocus() || w->isAncestorOf(QApplication::focusWidget()))
            setFocus(Qt::OtherFocusReason);
        w->hide();
    }
}

int GridView::keyCodeOf(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return gridkey::Enter;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return gridkey::Tab;
    case Qt::Key_Left:
        return gridkey::Left;
    case Qt::Key_Right:
        return gridkey::Right;
    case Qt::Key_Up:
        return gridkey::Up;
    case Qt::Key_Down:
        return gridkey::Down;
    default:
        return 0;
    }
}

namespace {
// Shift+Tab reaches a view as Backtab without its modifier (focus navigation hands it over so).
int shiftOf(const QKeyEvent *e) {
    return (e->key() == Qt::Key_Backtab || (e->modifiers() & Qt::ShiftModifier)) ? 1 : 0;
}
}  // namespace

bool GridView::moveByKey(int keyCode, int shift)
{
    if (!grid_)
        return false;
    if (editing_) {
        if (refuseImpossibleDate() || refuseUndeclaredNumber())
            return false;
        // The window's check runs before the cell moves: a refused value keeps the editor on
        // its own cell, so a correction typed next can never land in the neighbouring cell.
        auto it = editors_.find(editCol_);
        if (it != editors_.end() && it->second.numeric && !parseRequiredNumber(editorText())) {
            messaging_ = true;
            ShowError(100);
            messaging_ = false;
            if (editing_ && editor_) {
                if (auto *le = qobject_cast<QLineEdit *>(editor_.data()))
                    le->selectAll();
                editor_->setFocus(Qt::OtherFocusReason);
            }
            return false;
        }
        const int r = editRow_, c = editCol_;
        const QString typed = editorText();
        const QString before = before_;
        if (!commitEditor()) {
            before_ = before;
            reopenRefused(r, c, typed);
            return false;
        }
    }
    const GridCell from{row(), col()};
    const GridCell to = navigator_ ? navigator_(*grid_, from, keyCode, shift)
                                   : MoveGridCellByKey(*grid_, from, keyCode, firstEditCol_, lastEditCol_, shift);
    setFocus(Qt::OtherFocusReason);
    if (!(to == from))
        setCurrentCell(to.row, to.col);
    return true;
}

void GridView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // The old cell's text is written (and its edit reported) before the editor takes the new cell.
    // Going back to the cell of a refused date keeps its editor open as it is.
    if (!restoring_)
        commitEditor();
    QTableView::currentChanged(current, previous);
    if (!current.isValid())
        return;
    emit currentCellChanged(row(), col());
    if (!restoring_ && !menuPress_)
        beginEdit();
}

void GridView::keyPressEvent(QKeyEvent *e)
{
    const int code = keyCodeOf(e->key());
    if (tickColumn_ && col() == 0 && row() >= 1 && (e->key() == Qt::Key_Space || code == gridkey::Enter)) {
        ToggleGridCheckMark(*grid_, row());
        emit tickToggled(row());
        return;
    }
    if (code == gridkey::Enter || code == gridkey::Tab || (navigator_ && code)) {
        moveByKey(code, shiftOf(e));
        return;
    }
    const QString typed = e->text();
    if (!code && !typed.isEmpty() && typed.at(0).isPrint() && beginEdit()) {
        // The first key typed on a cell starts its editor with that key.
        if (auto *le = qobject_cast<QLineEdit *>(editor_.data())) {
            le->clear();
            QKeyEvent copy(QEvent::KeyPress, e->key(), e->modifiers(), typed);
            QApplication::sendEvent(le, &copy);
        }
        return;
    }
    QTableView::keyPressEvent(e);
}

void GridView::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::RightButton) {
        const QModelIndex at = indexAt(e->position().toPoint());
        // The menu is for the row under the pointer: it becomes the current row first, so that
        // what is highlighted is what the menu acts on.
        if (at.isValid() && at != currentIndex()) {
            menuPress_ = true;
            setCurrentIndex(at);
            menuPress_ = false;
        }
        emit rightClicked(at.isValid() ? proxy_->mapToSource(at).row() : 0, at.isValid() ? at.column() : 0,
                          e->globalPosition().toPoint());
        return;
    }
    const QModelIndex before = currentIndex();
    QTableView::mousePressEvent(e);
    const QModelIndex at = indexAt(e->position().toPoint());
    if (!at.isValid())
        return;
    const int r = proxy_->mapToSource(at).row();
    emit cellClicked(r, at.column());
    if (e->button() == Qt::LeftButton && tickColumn_ && at.column() == 0) {
        ToggleGridCheckMark(*grid_, r);
        emit tickToggled(r);
    } else if (at == before) {
        beginEdit();  // a click on the current cell edits it again
    }
}

bool GridView::eventFilter(QObject *watched, QEvent *event)
{
    if (editing_ && editor_ && event->type() == QEvent::ContextMenu) {
        auto *w = qobject_cast<QWidget *>(watched);
        if (w && (w == editor_ || editor_->isAncestorOf(w))) {
            // A right-click on the open editor is a right-click on its cell: the grid's own menu,
            // not the text box's cut and paste menu.
            emit rightClicked(editRow_, editCol_, static_cast<QContextMenuEvent *>(event)->globalPos());
            return true;
        }
    }
    if (editing_ && watched == editor_) {
        if (event->type() == QEvent::KeyPress) {
            auto *ke = static_cast<QKeyEvent *>(event);
            const int code = keyCodeOf(ke->key());
            const bool isCombo = qobject_cast<QComboBox *>(editor_.data()) != nullptr;
            const bool isDate = qobject_cast<EraDateEdit *>(editor_.data()) != nullptr;
            bool handles = code != 0;
            if (isCombo && (code == gridkey::Up || code == gridkey::Down))
                handles = false;
            if (isDate && code != gridkey::Enter && code != gridkey::Tab)
                handles = false;
            if (handles) {
                moveByKey(code, shiftOf(ke));
                return true;
            }
            if (ke->key() == Qt::Key_Escape) {
                // The cell exactly as it was: an empty date cell stays empty (the date box's own
                // today is no date the clerk gave), and a refused date typed meanwhile is dropped.
                const int r = editRow_, c = editCol_;
                const QString before = before_;
                cancelEditor();
                if (grid_)
                    grid_->setText(r, c, before);
                emit cellCommitted(r, c, before);
                return true;
            }
            auto it = editors_.find(editCol_);
            if (it != editors_.end() && !it->second.allowed.isEmpty() && !ke->text().isEmpty() &&
                !KeyTextAllowed(it->second.allowed, ke->text())) {
                // The field's filter drops the keystroke; a decimal point is said.
                if (DropsDecimalPoint(it->second.allowed, ke->text())) {
                    messaging_ = true;
                    ShowNamedError(err::InvalidValue, WholeNumbersOnly);
                    messaging_ = false;
                    if (editing_ && editor_)
                        editor_->setFocus(Qt::OtherFocusReason);
                }
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            auto *fe = static_cast<QFocusEvent *>(event);
            // A pop-up, or the grid's own message about the editor's text, takes the focus for a
            // moment only: the edit goes on after it.
            if (fe->reason() != Qt::PopupFocusReason && !messaging_) {
                auto *de = qobject_cast<EraDateEdit *>(editor_.data());
                if (!de || de->textIsDate())
                    commitEditor();
                else if (fe->reason() != Qt::ActiveWindowFocusReason)
                    // Told once the click that left it is over (a box over a half-done click
                    // would leave a button pressed), and brought back to the cell.
                    QTimer::singleShot(0, this, [this] { refuseImpossibleDate(); });
            }
        }
    }
    return QTableView::eventFilter(watched, event);
}

void GridView::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    placeEditor();
}

void GridView::resizeEvent(QResizeEvent *e)
{
    QTableView::resizeEvent(e);
    FitColumnsToGrid(this);
    placeEditor();
}

}  // namespace qv

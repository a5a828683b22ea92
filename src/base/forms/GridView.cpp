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


// ---- model and drawing -----------------------------------------------------------------------

namespace {

// Shows the data rows of the grid; row 0 becomes the horizontal header.
class GridProxy : public QSortFilterProxyModel {
public:
    explicit GridProxy(GridLook *grid, QObject *parent) : QSortFilterProxyModel(parent), grid_(grid)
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
    QPointer<GridLook> grid_;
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

void GridView::setGrid(GridLook *grid)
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

void GridView::toggleTick(int row)
{
    // A grid over records keeps its ticks in them: its owner toggles them (setTickToggle).
    if (!tickToggle_ || !tickToggle_(row))
        if (auto *texts = qobject_cast<GridModel *>(grid_.data()))
            ToggleGridCheckMark(*texts, row);
    emit tickToggled(row);
}

void GridView::keyPressEvent(QKeyEvent *e)
{
    const int code = keyCodeOf(e->key());
    if (tickColumn_ && col() == 0 && row() >= 1 && (e->key() == Qt::Key_Space || code == gridkey::Enter)) {
        toggleTick(row());
        return;
    }
    if (code == gridkey::Enter || code == gridkey::Tab || (navigator_ && code)) {
        moveByKey(code, shiftOf(e));
        return;
    }
    // F2 opens a number cell's editor with its value selected, as a double-click does.
    if (e->key() == Qt::Key_F2 && !editing_ && numberColumn(col()) && beginEdit())
        return;
    const QString typed = e->text();
    if (!code && !typed.isEmpty() && typed.at(0).isPrint()) {
        if (beginEdit()) {
            // The first key typed on a cell starts its editor with that key.
            // A date box opens with its date selected: the key replaces it, as a cleared text box.
            if (auto *le = qobject_cast<QLineEdit *>(editor_.data())) le->clear();
            if (qobject_cast<QLineEdit *>(editor_.data()) || qobject_cast<EraDateEdit *>(editor_.data())) {
                QKeyEvent copy(QEvent::KeyPress, e->key(), e->modifiers(), typed);
                QApplication::sendEvent(editor_.data(), &copy);
            }
            return;
        }
        const int r = row(), c = col();
        if (grid_ && !editing_ && editors_.count(c) && r >= grid_->fixedRows() && !(totalsRow_ && r == grid_->rows() - 1) &&
            !(grid_->flags(grid_->index(r, c)) & Qt::ItemIsEditable)) {
            emit typedOnReadOnlyCell(r, c);
            return;
        }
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
    pressAt_ = e->button() == Qt::LeftButton ? e->timestamp() : 0;
    QTableView::mousePressEvent(e);
    const QModelIndex at = indexAt(e->position().toPoint());
    if (!at.isValid())
        return;
    const int r = proxy_->mapToSource(at).row();
    emit cellClicked(r, at.column());
    if (e->button() == Qt::LeftButton && tickColumn_ && at.column() == 0) {
        toggleTick(r);
    } else if (at == before) {
        beginEdit();  // a click on the current cell edits it again
    } else if (!editing_ && currentIndex() == indexAt(e->position().toPoint())) {
        // What the click did (a row added for the next entry) closed the editor the click opened:
        // the clicked cell takes what is typed next, never the grid that would hand it elsewhere.
        beginEdit();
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
        if (selectWholeNumber(event))
            return true;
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
                    grid_->showEditorText(r, c, before);
                emit cellCommitted(r, c, before);
                if (grid_)
                    grid_->editorEnded();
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

void GridView::showEvent(QShowEvent *e)
{
    QTableView::showEvent(e);
    FitColumnsToGrid(this);
    placeEditor();
}

void GridView::resizeEvent(QResizeEvent *e)
{
    QTableView::resizeEvent(e);
    FitColumnsToGrid(this);
    placeEditor();
}

}  // namespace qv

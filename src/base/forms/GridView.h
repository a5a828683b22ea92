#pragma once
// The shared grid view of every window: shows a GridLook (a text GridModel, or a grid over records) with the look of the system's grids
// (row 0 as the black header with white text, blue selection, tinted rows as the model colours
// them, zero-width hidden columns, resizable columns, an optional tick column 0 and totals row)
// and lays the window's in-cell editors over the current cell. Rows and columns are addressed as
// the model addresses them: row 1 is the first data row.
//
// A window declares its grid and nothing more:
//   LayoutGrid(model, {{"ลำดับ", 800, Qt::AlignCenter}, {"รายการ", 3300}, {"ราคา", 1200, Qt::AlignRight}});
//   model.setEditable([](int row, int col) { return row >= 1 && col == 2; });
//   view->setGrid(&model);
//   view->setNumberColumn(2, txtPrice, "money");                          // overlay editor
//   view->setEditableRange(2, 2);                                        // Enter/Tab/arrows
//   ShadeGridRows(model, 233, 216, 169);                                  // tint after filling
//   connect(view, &GridView::cellEdited, ...)  // e.g. changes.recordIfChanged(key, column, before, after)
// and on save: changes.save(db, table, keyColumn).
#include <QDateEdit>
#include <QPointer>
#include <QTableView>
#include <functional>
#include <map>
#include <optional>
#include "base/Grid.h"
#include "base/GridModel.h"
#include "base/NumberKind.h"

class QComboBox;
class QLineEdit;
class QSortFilterProxyModel;

namespace qv {

// A date box that shows and takes years in the configured calendar (Buddhist era: year + 543).
// What the clerk types is read as a whole when it is confirmed (Enter, leaving the box, or the
// grid taking the cell) against the date shown before: "31", "5/5", "05/05/2569", "05052569"
// (ReadTypedDate). Text that names no real day ("29/02/2568", "31/11/2569") is never replaced by
// another date: it is answered with message 100 and the clerk stays on the box with the text
// selected. The arrow keys and the wheel step the day, month or year under the cursor. The pop-up
// calendar names months and days in Thai and shows the calendar's years. Enter confirms the date
// and goes no further: it never presses the window's default button.
class EraDateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit EraDateEdit(QWidget *parent = nullptr);
    void setBuddhist(bool on);
    bool buddhist() const { return buddhist_; }
    // The date shown, or the date the text being typed names (before it is confirmed).
    QDate date() const;
    // True when the text is the date shown or names a real day in the box's range.
    bool textIsDate() const;
    // A window's check before it takes the date: text that names no day gets message 100 and the
    // focus with the text selected (false); true when the text names a day.
    bool confirmTyped();
    // The text as typed, for a grid that opens its editor again on a refused text.
    void setTypedText(const QString &text);
    // A grid's editor: the grid answers a refused text and keeps the clerk on its cell.
    void setAnsweredByGrid(bool on) { answeredByGrid_ = on; }
    bool answeredByGrid() const { return answeredByGrid_; }

protected:
    QString textFromDateTime(const QDateTime &dt) const override;
    QDateTime dateTimeFromText(const QString &text) const override;
    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    bool focusNextPrevChild(bool next) override;
    void stepBy(int steps) override;
    StepEnabled stepEnabled() const override;

private:
    QDate typedDate(const QString &text) const;
    void refuse();
    bool buddhist_ = true;
    bool answeredByGrid_ = false;
    bool answering_ = false;  // the message about the text is up
};

// The date boxes of a window (not the grids' editors, whose grids answer for them) checked
// before a save or a print: false, after message 100 on the first box whose text names no day.
bool DateBoxesConfirmed(QWidget *window);


class GridView : public QTableView {
    Q_OBJECT
public:
    explicit GridView(QWidget *parent = nullptr);
    ~GridView() override;

    void setGrid(GridLook *grid);
    GridLook *grid() const { return grid_; }

    // Widths from the model (twips, 0 hides the column) and alignments; call after a layout change.
    void applyColumnLook();
    static int twipsToPixels(int twips) { return (twips + 14) / 15; }

    // The current cell (the design's Row and Col); row 0 is never current.
    int row() const;
    int col() const;
    void setCurrentCell(int row, int col);
    // First visible data row (the design's TopRow).
    int topRow() const;
    void setTopRow(int row);
    bool isRowVisible(int row) const;

    // The editable columns for the key navigation (MoveGridCellByKey's range).
    void setEditableRange(int firstCol, int lastCol);
    // In-cell editors of the window (owned by the window, shown over the current cell when it is
    // editable). Every change is written into the cell at once. allowed: the editor's keystroke
    // filter (empty: any). A column of numbers is declared with setNumberColumn instead.
    void setColumnEditor(int col, QLineEdit *editor, const QString &allowed = QString());
    void setColumnEditor(int col, QComboBox *editor);
    // A column of numbers: its editor and what it takes, declared as a box declares it
    // (base/forms/NumberBox.h: "count", "money", "length?" ...). A typed value its kind does not
    // read is refused before it reaches the cell, with a message naming the column and what it
    // takes, however the editor is left.
    void setNumberColumn(int col, QLineEdit *editor, const QString &kind);
    // The kind a column declares ("" for a column of text or without an editor).
    QString columnKind(int col) const;
    // What one cell of a number column takes where its row narrows its column's kind (an item's
    // own range): a typed text is refused by it, and its message names that range; nullopt leaves
    // the cell to its column's kind.
    using CellSpec = std::function<std::optional<NumberSpec>(int row, int col)>;
    void setCellSpec(CellSpec spec) { cellSpec_ = std::move(spec); }
    std::optional<NumberSpec> cellSpec(int row, int col) const { return cellSpec_ ? cellSpec_(row, col) : std::nullopt; }
    // The columns that have an editor.
    QList<int> editorColumns() const;
    QWidget *columnEditor(int col) const;
    // A column of numbers attached the old way, a text editor with a keystroke filter of digits
    // and no kind declared: what is left to declare with setNumberColumn.
    bool undeclaredNumberColumn(int col) const;
    // A column whose text box takes numbers (its kind reads numbers, or its keys are digits).
    bool numberColumn(int col) const;
    // dateOf: the date a cell of the column holds when its text is not "dd/MM/yyyy" (a grid that
    // shows "31 ธ.ค. 2569" and keeps the date in a hidden column), so the editor starts from it;
    // without it, or when it gives no date, the editor starts from today.
    using DateOfRow = std::function<QDate(int row)>;
    void setColumnEditor(int col, EraDateEdit *editor, DateOfRow dateOf = {});
    QWidget *activeEditor() const { return editing_ ? editor_.data() : nullptr; }
    // The width a column needs for its editor to show what it holds over the cell: a date box's
    // widest date, a list's widest choice (0 for a column without either: typed text is the cells').
    int editorNeed(int col) const;
    // Writes the open editor's text into its cell (reporting the edit) and hides it. False when
    // the window refused the value (refuseEdit): the cell then shows its text from before the edit.
    bool commitEditor();
    // Called by a window from its cellEdited handler when it refuses the value (after showing its
    // message): a key that was finishing the edit moves nothing and the editor stays on the cell
    // with the refused text selected; any other way of leaving puts the old text back in the cell.
    // A QvError thrown by the handler refuses the value the same way, after its message.
    void refuseEdit() { refused_ = reporting_; }
    // Hides the open editor without writing or reporting (the grid is being reloaded).
    void cancelEditor();
    // Opens the column's editor over the current cell when it is editable.
    bool beginEdit();
    // One key of the navigation, as pressed in the grid or its editor (shift 1 with Shift held).
    // The edit is finished (and checked by the window) before the cell moves: false when the
    // value was refused, and then the editor stays on its cell with the text selected.
    bool moveByKey(int keyCode, int shift = 0);
    // A window's own navigation table in place of the editable-range rule: where the current
    // cell goes for a key and Shift state.
    using Navigator = std::function<GridCell(const GridLook &grid, GridCell from, int keyCode, int shift)>;
    void setNavigator(Navigator navigator) { navigator_ = std::move(navigator); }

    // Column 0 holds tick boxes ("q" / U+F8C7); Space, Enter or a click toggles them.
    void setTickColumn(bool on) { tickColumn_ = on; viewport()->update(); }
    bool tickColumn() const { return tickColumn_; }
    // Where the ticks are the owner's state: Space, Enter or a click on a row's box asks the owner
    // to toggle it (the owner shows the result); false leaves the box to the grid.
    using TickToggle = std::function<bool(int row)>;
    void setTickToggle(TickToggle toggle) { tickToggle_ = std::move(toggle); }
    // The last row is a totals row (bold, never edited).
    void setTotalsRow(bool on) { totalsRow_ = on; viewport()->update(); }
    bool totalsRow() const { return totalsRow_; }

    // One page of the wheel: rotation > 0 up, otherwise down (ScrollGridByWheel).
    void scrollByWheel(int rotation);

    static int keyCodeOf(int qtKey);

signals:
    void currentCellChanged(int row, int col);
    void cellEdited(int row, int col, const QString &before, const QString &after);
    // Every close of an editor that writes its text back, changed or not (a confirmed value).
    void cellCommitted(int row, int col, const QString &text);
    void tickToggled(int row);
    void cellClicked(int row, int col);  // left button
    // A key typed on a cell of a column that has an editor but not on this row: the window says
    // where that value is changed instead.
    void typedOnReadOnlyCell(int row, int col);
    void rightClicked(int row, int col, const QPoint &global);  // right button, after the pressed cell became current (0, 0 off the rows)

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void keyPressEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    struct EditorSpec {
        QWidget *widget = nullptr;
        QString allowed;
        DateOfRow dateOf;
        QString kind;
    };
    bool attach(int col, QWidget *w, const QString &allowed);
    QModelIndex viewIndex(int row, int col) const;
    void placeEditor();
    QString editorText() const;
    void setEditorText(const QString &text);
    void mirror();
    void reopenRefused(int row, int col, const QString &text);
    bool refuseImpossibleDate();
    bool refuseUndeclaredNumber();
    // A double-click or F2 on a number cell's open editor: the whole value selected, so that what
    // is typed next replaces it. True when the event was the second click, which is taken.
    bool selectWholeNumber(QEvent *event);

    QPointer<GridLook> grid_;
    QSortFilterProxyModel *proxy_ = nullptr;
    std::map<int, EditorSpec> editors_;
    QPointer<QWidget> editor_;
    bool editing_ = false;
    bool committing_ = false;
    bool reporting_ = false;  // cellEdited of a commit is being handled
    bool refused_ = false;
    bool messaging_ = false;  // the grid's own message box is up over the editor
    bool dateAnswered_ = false;  // an impossible date got its message in this round of events
    bool restoring_ = false;     // the current cell goes back to a refused date's cell
    bool menuPress_ = false;     // a right press makes its cell current for the menu: no editor opens
    quint64 pressAt_ = 0;        // the last left press on the cells (event time): a second one is a double-click
    int editRow_ = 0;
    int editCol_ = 0;
    QString before_;
    int firstEditCol_ = 0;
    int lastEditCol_ = 0;
    bool tickColumn_ = false;
    bool totalsRow_ = false;
    Navigator navigator_;
    TickToggle tickToggle_;
    CellSpec cellSpec_;
    void toggleTick(int row);
};

}  // namespace qv

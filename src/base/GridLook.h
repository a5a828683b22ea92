#pragma once
// What the shared grid view shows: a grid as the design addresses it (cell texts by row and column
// number, row 0 the fixed header row, hidden columns at width 0) with its look. A text grid
// (GridModel) keeps its cells as texts; a grid over records (the job's item grid) shows a field of
// a record in each cell and keeps no text of its own.
#include <QAbstractTableModel>
#include <QColor>
#include <QString>
#include <QStringList>
#include <functional>

namespace qv {

class GridLook : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    virtual int rows() const = 0;
    virtual int cols() const = 0;
    virtual QString text(int row, int col) const = 0;  // empty outside the grid
    virtual int colWidth(int col) const = 0;            // twips; 0 hides the column
    virtual Qt::Alignment colAlignment(int col) const = 0;
    // Background of a row or a cell, text colour of a cell; invalid colour = default.
    virtual QColor rowColor(int row) const = 0;
    virtual QColor cellColor(int row, int col) const = 0;
    virtual QColor cellTextColor(int row, int col) const = 0;
    // Header rows (the black fixed rows at the top; as a rule 1).
    virtual int fixedRows() const = 0;
    // The texts of one row, every column.
    QStringList rowTexts(int row) const;

    // What the view's in-cell editor puts in its cell: the text being typed (while its kind reads
    // it), the text committed, or the text before when the edit is refused or cancelled. A text
    // grid keeps it as the cell's text; a grid over records shows it over the record only while
    // the editor is open (its text() asks editorTextAt first), and the record answers once the
    // owner took or refused the edit.
    virtual void showEditorText(int row, int col, const QString &text);
    // The editor left its cell (committed and reported, or cancelled).
    virtual void editorEnded();

    // Editable cells (the windows' in-cell editors): a rule set by the window.
    void setEditable(std::function<bool(int row, int col)> rule) { editable_ = std::move(rule); }

    // QAbstractTableModel: the whole grid, header row included, as plain rows.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

protected:
    // The editor's text when (row, col) is the cell under the open editor, else nullptr.
    const QString *editorTextAt(int row, int col) const
    {
        return row == editRow_ && col == editCol_ ? &editText_ : nullptr;
    }
    // The editor's text dropped without a notice (its rows are being added, removed or reset).
    void forgetEditorText();

private:
    void editorCellChanged(int row, int col);
    std::function<bool(int, int)> editable_;
    int editRow_ = -1, editCol_ = -1;
    QString editText_;
};

// The look the job's grids share: item and list rows shaded by turns, the totals row grey with
// white text, and the number and figure of a row that waits for a run red.
namespace gridlook {
inline const QColor Shade{255, 255, 180};
inline const QColor TotalsBack{137, 138, 140};
inline const QColor WaitingRed{200, 0, 0};
}  // namespace gridlook

}  // namespace qv

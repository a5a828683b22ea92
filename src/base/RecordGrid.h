#pragma once
// A grid that is a view of records: each cell a field of a row's record, formatted by its column,
// with no text of its own to write. The owner of the records changes them only through its
// operations and tells the grid what changed (rowsChanged, the add, drop and anew notices); the
// grid keeps the look a window lays out (captions in row 0, widths, alignments). While the view's
// in-cell editor is open its cell shows what is typed there (GridLook::showEditorText); once the
// editor leaves, the cell shows its record again. The job's item grid and the counter bill are
// such grids.
#include <QString>
#include <QStringList>
#include <vector>
#include "base/Grid.h"
#include "base/GridLook.h"

namespace qv {

class RecordGrid : public GridLook {
    Q_OBJECT
public:
    explicit RecordGrid(int cols);

    int cols() const override { return cols_; }
    // The look, set when the window lays the grid out: no data.
    int colWidth(int col) const override;
    void setColWidth(int col, int width);
    Qt::Alignment colAlignment(int col) const override;
    void setColAlignment(int col, Qt::Alignment a);
    int fixedRows() const override { return 1; }
    // Captions, widths and alignments as a window declares its columns.
    void layout(const std::vector<GridColumn> &columns);

    // The header row.
    QString header(int col) const;
    void setHeader(int col, const QString &text);
    void setHeaders(const QStringList &captions);

    // --- change notices, told by the owner's operations ---------------------------------------
    // Rows first .. last changed (every column). Inside a Batch, one notice when it closes.
    void rowsChanged(int first, int last);
    // Rows about to be added at `first` (count) or removed (first .. last), and done; every row anew.
    void beginAdd(int first, int count) { beginInsertRows(QModelIndex(), first, first + count - 1); }
    void endAdd();
    void beginDrop(int first, int last) { beginRemoveRows(QModelIndex(), first, last); }
    void endDrop();
    void beginAnew() { beginResetModel(); }
    void endAnew();

    // Many rows changed by one operation: one notice over the rows they touched.
    class Batch {
    public:
        explicit Batch(RecordGrid &grid) : grid_(grid) { ++grid_.batches_; }
        ~Batch() { grid_.closeBatch(); }
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

    private:
        RecordGrid &grid_;
    };

private:
    void closeBatch();

    int cols_;
    QStringList headers_;
    std::vector<int> widths_;
    std::vector<Qt::Alignment> aligns_;
    int batches_ = 0;
    int changedTop_ = 0, changedBottom_ = -1;
};

}  // namespace qv

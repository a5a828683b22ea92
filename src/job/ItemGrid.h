#pragma once
// The item grid mfgPrice as the job window shows it: a view of the workspace's records. Row 0 is
// the header (the captions and the discount header), rows 1 .. rows()-2 the item rows, each cell
// a field of the row's record (ItemRecords: engine::ItemInput and ItemFigures) formatted by its
// column's kind, the last row the totals (ItemTotals). There is no text of its own to write: a
// value reaches a cell only through the workspace's operation that changes its record, which
// tells the grid what changed. While the view's in-cell editor is open, its cell shows what is
// typed there; once the editor leaves, the cell shows its record again (the typed value if the
// workspace took it, else the one before).
#include <QColor>
#include <QString>
#include <QStringList>
#include <vector>
#include "base/GridLook.h"

namespace qv::job {

class ItemRecords;
class ItemTotals;
class JobWorkspace;

class ItemGrid final : public GridLook {
    Q_OBJECT
public:
    ItemGrid(JobWorkspace &ws, const ItemRecords &records, const ItemTotals &totals);

    int rows() const override;
    int cols() const override;
    QString text(int row, int col) const override;
    // The look, set when the window lays the grid out (and by the rights): no data.
    int colWidth(int col) const override;
    void setColWidth(int col, int width);
    Qt::Alignment colAlignment(int col) const override;
    void setColAlignment(int col, Qt::Alignment a);
    QColor rowColor(int row) const override;
    QColor cellColor(int row, int col) const override;
    QColor cellTextColor(int row, int col) const override;
    int fixedRows() const override { return 1; }
    // The workspace whose records the grid shows (and whose operations take its edits).
    JobWorkspace &workspace() const { return ws_; }
    // A value set through the model is the workspace's edit of that cell (CommitPriceCellEdit):
    // false when the record did not take it.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // The header row: the captions with the login's unit of length, and the discount header.
    void setHeaders(const QStringList &captions);
    void setDiscountHeader(const QString &text);
    QString discountHeader() const;

    // --- change notices, told by the workspace's operations ----------------------------------
    // Rows first .. last changed (every column). Inside a Batch, one notice when it closes.
    void rowsChanged(int first, int last);
    // Rows about to be added at `first` (count) or removed (first .. last), and done; every row anew.
    void beginAdd(int first, int count) { beginInsertRows(QModelIndex(), first, first + count - 1); }
    void endAdd();
    void beginDrop(int first, int last) { beginRemoveRows(QModelIndex(), first, last); }
    void endDrop();
    void beginAnew() { beginResetModel(); }
    void endAnew();

    // Many rows changed by one operation (a price run): one notice over the rows they touched.
    class Batch {
    public:
        explicit Batch(ItemGrid &grid) : grid_(grid) { ++grid_.batches_; }
        ~Batch() { grid_.closeBatch(); }
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

    private:
        ItemGrid &grid_;
    };

private:
    void closeBatch();
    QString itemText(int row, int col) const;

    JobWorkspace &ws_;
    const ItemRecords &records_;
    const ItemTotals &totals_;
    QStringList headers_;
    std::vector<int> widths_;
    std::vector<Qt::Alignment> aligns_;
    int batches_ = 0;
    int changedTop_ = 0, changedBottom_ = -1;
};

}  // namespace qv::job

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
#include "base/RecordGrid.h"

namespace qv::job {

class ItemRecords;
class ItemTotals;
class JobWorkspace;

class ItemGrid final : public RecordGrid {
    Q_OBJECT
public:
    ItemGrid(JobWorkspace &ws, const ItemRecords &records, const ItemTotals &totals);

    int rows() const override;
    QString text(int row, int col) const override;
    QColor rowColor(int row) const override;
    QColor cellColor(int row, int col) const override;
    QColor cellTextColor(int row, int col) const override;
    // The workspace whose records the grid shows (and whose operations take its edits).
    JobWorkspace &workspace() const { return ws_; }
    // A value set through the model is the workspace's edit of that cell (CommitPriceCellEdit):
    // false when the record did not take it.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // The header row: the captions with the login's unit of length (setHeaders), and the discount
    // header.
    void setDiscountHeader(const QString &text);
    QString discountHeader() const;

private:
    QString itemText(int row, int col) const;

    JobWorkspace &ws_;
    const ItemRecords &records_;
    const ItemTotals &totals_;
};

}  // namespace qv::job

#pragma once
// The material lists and the cutting list as the job window shows them: a grid over the kept
// records (JobLists), one row a line or a piece. A cell's text is made from its record when the
// view asks for it, so a run formats no cell and a screenful costs a screenful. The header row and
// the column look are the lists' layouts (HSupply, HParts, HGlass, HCut); the colours come from
// the records and the lists' state: rows shaded, the material lists' totals row grey, the numbers
// and figures red while the list waits for a run. Edits go to JobLists, which tells the grid.
#include <QString>
#include <vector>
#include "base/GridLook.h"
#include "base/GridModel.h"
#include "engine/ListRecords.h"
#include "engine/MaterialLists.h"

namespace qv::job {

class ListGrid final : public GridLook {
    Q_OBJECT
public:
    // Aluminium, Parts, Glass: mfgSupply, mfgParts, mfgGlass (lines, then the totals row); Cut:
    // mfgCut (pieces, no totals row).
    enum class Kind { Aluminium, Parts, Glass, Cut };
    explicit ListGrid(Kind kind, QObject *parent = nullptr);

    // The header row and the column look, laid out by the list's layout function.
    GridModel &layout() { return head_; }
    const GridModel &layout() const { return head_; }

    // The records shown: a material list's lines or the cutting list's pieces, owned by JobLists.
    void attach(const std::vector<engine::MaterialLine> *lines) { lines_ = lines; }
    void attach(const std::vector<engine::CutPiece> *pieces) { pieces_ = pieces; }
    // Shows the records as a run left them (totalsLabel: the material totals row's caption), or
    // one blank row, as before a run.
    void showRecords(const QString &totalsLabel = QString());
    void showBlank();
    // The records changed in place (a tick, bars, a price, the order): the rows from..to and the
    // totals row show them again.
    void recordsChanged(int fromRow, int toRow);
    void setTotalsLabel(const QString &label);
    // Numbers and figures red while the list waits for a run.
    void setWaiting(bool waiting);
    // The column of the row's figure that turns red while waiting (amount; the cutting pieces).
    int figureColumn() const;

    int rows() const override;
    int cols() const override { return head_.cols(); }
    QString text(int row, int col) const override;
    int colWidth(int col) const override { return head_.colWidth(col); }
    Qt::Alignment colAlignment(int col) const override { return head_.colAlignment(col); }
    QColor rowColor(int row) const override;
    QColor cellColor(int row, int col) const override;
    QColor cellTextColor(int row, int col) const override;
    int fixedRows() const override { return 1; }

private:
    int records() const;
    bool totalsRow(int row) const { return kind_ != Kind::Cut && shown_ && row == rows() - 1; }
    QString totalText(int col) const;

    Kind kind_;
    GridModel head_;
    const std::vector<engine::MaterialLine> *lines_ = nullptr;
    const std::vector<engine::CutPiece> *pieces_ = nullptr;
    bool shown_ = false;
    bool waiting_ = false;
    QString totalsLabel_;
};

}  // namespace qv::job

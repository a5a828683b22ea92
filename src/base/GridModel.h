#pragma once
// The working data of a grid as the design addresses it: cell texts by row and column number,
// row 0 the fixed header row, hidden columns included (a hidden column has width 0 in the view).
// Logic (engine, pricing, snapshots) reads and writes this model; views only show it.
#include "base/GridLook.h"
#include <QColor>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace qv {

class GridModel final : public GridLook {
    Q_OBJECT
public:
    explicit GridModel(int rows = 1, int cols = 0, QObject *parent = nullptr);

    // The design's Rows / Cols properties; growing adds empty cells, shrinking drops them.
    int rows() const override { return int(cells_.size()); }
    int cols() const override { return cols_; }
    void setRows(int rows);
    void setCols(int cols);
    void clear();  // every text empty, sizes kept

    QString text(int row, int col) const override;  // empty outside the grid
    void setText(int row, int col, const QString &text);  // ignored outside the grid
    QStringList rowTexts(int row) const;
    void insertRowAt(int row);  // an empty row before row (rows() appends)
    void removeRowAt(int row);

    // Column look; read by the shared grid view.
    void setColWidth(int col, int width);  // 0 hides the column
    int colWidth(int col) const override;
    void setColAlignment(int col, Qt::Alignment a);
    Qt::Alignment colAlignment(int col) const override;
    // Background of a row; invalid colour = default (the view's tint or white).
    void setRowColor(int row, const QColor &c);
    QColor rowColor(int row) const override;
    void setCellColor(int row, int col, const QColor &c);
    QColor cellColor(int row, int col) const override;
    // Text colour of a cell; invalid colour = default (black, white in the header rows).
    void setCellTextColor(int row, int col, const QColor &c);
    QColor cellTextColor(int row, int col) const override;
    // Header rows (the black fixed rows at the top; as a rule 1).
    void setFixedRows(int n) { fixedRows_ = n; }
    int fixedRows() const override { return fixedRows_; }
    // The editor's text is the cell's text.
    void showEditorText(int row, int col, const QString &text) override { setText(row, col, text); }

    // Writes many cells with one change notice: while a batch is open, texts and colours set on the
    // grid notify nothing; closing the outermost batch notifies once the rectangle they touched
    // (to the grid's end when rows were inserted or removed meanwhile), so attached views repaint
    // as after each single write. Rows added or removed are notified at once, as always.
    class Batch {
    public:
        explicit Batch(GridModel &grid) : grid_(grid) { ++grid_.batches_; }
        ~Batch() { grid_.closeBatch(); }
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

    private:
        GridModel &grid_;
    };

    // QAbstractTableModel: a value set through the model is a text write (setText).
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    enum ChangedRoles : unsigned { TextRoles = 1, BackgroundRoles = 2, ForegroundRoles = 4 };
    void changed(int top, int left, int bottom, int right, ChangedRoles roles);
    void closeBatch();
    void rowsMoved(int row);

    int cols_ = 0;
    int fixedRows_ = 1;
    std::vector<QStringList> cells_;
    std::vector<int> widths_;
    std::vector<Qt::Alignment> aligns_;
    std::vector<QColor> rowColors_;
    std::vector<std::vector<QColor>> cellColors_;
    std::vector<std::vector<QColor>> cellTextColors_;
    // The open batches and what they held back: a rectangle (top > bottom when none) and roles.
    int batches_ = 0;
    int changedTop_ = 0, changedLeft_ = 0, changedBottom_ = -1, changedRight_ = -1;
    unsigned changedRoles_ = 0;
};

}  // namespace qv

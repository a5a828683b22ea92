#pragma once
// The shared grid operations every window uses on its GridModel: row colours, key navigation of
// editable grids, the tick box of selection columns, and the list of edited cells that a save
// turns into a few batched UPDATEs. No widget here: the grid view (forms/GridView) calls these.
#include <QColor>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <vector>
#include "base/GridModel.h"

namespace qv {

// One column of a grid as a window declares it: header text (row 0), width in twips (0 hides the
// column; the view turns twips into pixels) and the alignment of its data cells.
struct GridColumn {
    QString header;
    int width = 1000;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
};
// Sets the grid's column count, header texts, widths and alignments from the declaration.
void LayoutGrid(GridModel &grid, const std::vector<GridColumn> &columns);

// Row colours. Rows run 1 .. rows()-1 (row 0 is the header, left alone); a row is odd when its
// number is odd; even rows are white. A row outside the grid throws QvError(err::Subscript).
void ShadeGridRows(GridModel &grid, int red, int green, int blue);
void ShadeGridRow(GridModel &grid, int row, int red, int green, int blue);
void PaintGridRow(GridModel &grid, int row, int red, int green, int blue);

// The current cell of a grid, as the design's Row and Col.
struct GridCell {
    int row = 1;
    int col = 0;
    bool operator==(const GridCell &o) const { return row == o.row && col == o.col; }
};

// Key codes handed to MoveGridCellByKey (the desktop's KeyDown codes).
namespace gridkey {
constexpr int Tab = 9;
constexpr int Enter = 13;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
}  // namespace gridkey

// Where the current cell goes after a key pressed in an editable grid (or its overlay editor)
// whose editable columns are firstCol..lastCol. Right and Enter move up to the grid's last column;
// Right wraps to firstCol of the next row only from lastCol; Left wraps to lastCol of the row
// above from firstCol; Up and Left never enter the header row. A wrap past the last row keeps the
// changed column and the row. Tab moves as Enter does; Shift+Tab (shift 1) goes the same way back:
// to the shown column before, and from firstCol to the last shown column of the row above (the
// first cell stays). Any other key leaves the cell.
GridCell MoveGridCellByKey(const GridLook &grid, GridCell current, int keyCode, int firstCol, int lastCol,
                           int shift = 0);

// The tick box of a selection column (column 0): "q" is the empty box, U+F8C7 the ticked box.
inline constexpr char16_t TickEmpty = u'q';
inline constexpr char16_t TickChecked = u'\uF8C7';
// "q" becomes the ticked box; the ticked box and any other text (empty too) become "q".
// A row outside the grid throws QvError(err::Subscript).
void ToggleGridCheckMark(GridModel &grid, int row);
// True when column 0 of the row holds the ticked box (printed lists keep only these rows).
bool IsGridRowTicked(const GridLook &grid, int row);

// The number a cell must hold, read by parseRequiredNumber (base/Numeric.h): an empty cell or any
// other text raises QvError(err::TypeMismatch), as the desktop's conversion of the cell did.
double RequiredCellNumber(const GridModel &grid, int row, int col);
// The number of a cell where a blank cell means 0 (parseOptionalNumber); any other text raises
// QvError(err::TypeMismatch).
double OptionalCellNumber(const GridModel &grid, int row, int col);

// Edited cells of a grid, keyed by the row's record key and the table column's name, so that an
// entry stays right after the grid is reloaded or re-sorted. Editing one cell twice keeps one
// entry with the last value; entries keep the order of their first edit.
class ChangeList {
public:
    struct Entry {
        QString key;     // value of the record's key column
        QString column;  // table column to update
        QVariant value;  // new value
        // The value as the number the window's reader gave (never a text read again);
        // QvError(InvalidValue) naming the column when it holds no number.
        double number() const;
    };

    void record(const QString &key, const QString &column, const QVariant &value);
    // Records the change only when after differs from before (leaving a cell unchanged is no edit).
    bool recordIfChanged(const QString &key, const QString &column, const QString &before, const QString &after);
    void clear()
    {
        entries_.clear();
        index_.clear();
    }
    bool isEmpty() const { return entries_.empty(); }
    int size() const { return int(entries_.size()); }
    const std::vector<Entry> &entries() const { return entries_; }
    const Entry *find(const QString &key, const QString &column) const;

    // "update <table> set <column>=? where <keyColumn>=?" for one entry; table and column names
    // are checked identifiers (QvError(err::InvalidValue) otherwise).
    static QString updateStatement(const QString &table, const QString &column, const QString &keyColumn);
    // The UPDATEs of every entry: RowUpdates of the list.
    struct Batch {
        QString sql;
        QVariantList binds;
        int cells = 0;
    };
    std::vector<Batch> batches(const QString &table, const QString &keyColumn) const;
    // Writes every entry (the batches above) in one transaction: a failure stores none of them
    // and throws. Returns the number of cells written. The list is kept (a replay over several
    // company databases applies it to each).
    int apply(const QString &dbName, const QString &table, const QString &keyColumn) const;
    // apply, then clear the list.
    int save(const QString &dbName, const QString &table, const QString &keyColumn);

private:
    static QString indexKey(const QString &key, const QString &column);
    std::vector<Entry> entries_;
    QHash<QString, int> index_;  // key and column -> position in entries_
};

// The UPDATEs that write `cells` (key, column, value; a later value of the same cell wins) into
// `table`, whose records go by `keyColumn`: one statement for any number of records (a second only
// for a document past a few megabytes), each record found by its key. A column a record does not
// edit keeps its value; an empty text is written as the empty text, NULL as NULL. Names are checked
// as by ChangeList::updateStatement (QvError(err::InvalidValue)), and so is a number that is none.
std::vector<ChangeList::Batch> RowUpdates(const QString &table, const QString &keyColumn,
                                          const std::vector<ChangeList::Entry> &cells);

}  // namespace qv

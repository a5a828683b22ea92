/*
 * Moves item rows, material lists, cutting pieces and stored snapshots between their records and
 * the grids that show them. Row 0 of a grid is the header and record i stands in row i + 1; below
 * the items or materials comes one last row, which holds the totals and is also where the next
 * line is written. The cutting grid has no such row. For materials the lines are written first,
 * then the headings, then the sums and last the ticks, because later steps overwrite cells of
 * earlier ones. SupplyState carries the aluminium weight from the writing step to the summing
 * step.
 */
#include "support/GridShows.h"
#include <QColor>
#include <cmath>
#include "base/Grid.h"
#include "base/Numeric.h"
#include "base/NumberKind.h"
#include "engine/TextNumber.h"
#include "engine/RowSize.h"
#include "job/ItemRecords.h"
#include "job/MaterialGrids.h"

namespace qv::engine {

// Keeps the text exactly as typed beside its value, so an entry that cannot be read is still there
// to show. Blank text only sets the blank flag; unreadable text leaves the value as a new
// InputNumber has it.
InputNumber ReadInputNumber(int col, const QString &text)
{
    InputNumber n;
    n.text = text;
    n.blank = text.trimmed().isEmpty();
    if (n.blank)
        return n;
    double whole = 0;
    // A plain whole number is taken before the column's declaration is consulted, so the column's
    // kind has no say in it.
    if (plainWholeNumber(text, whole)) {
        n.value = whole;
        return n;
    }
    // Read in the unit typed: the engine converts a length by the login's unit itself.
    if (const auto spec = ParseNumberDeclaration(ItemInputColumnKind(col), 1))
        if (const auto typed = ReadTyped(*spec, text))
            n.value = typed->value;
    return n;
}

namespace {

// The total quantity of the item rows (1 .. the row before the last): the sum of the whole part
// of each row's column 5, a text that is no number counting 0. No 16-bit limit.
qint64 TotalQuantity(const GridModel &grid)
{
    // The cut is made per row, before adding: quantities 2.7, "x" and 3 give 2 + 0 + 3 = 5.
    qint64 total = 0;
    for (int r = 1; r < grid.rows() - 1; ++r)
        total += qint64(std::trunc(parseOptionalNumber(grid.text(r, PriceCol::Qty)).value_or(0)));
    return total;
}

}  // namespace

// Wipes the grid down to the header and one empty row, the state in which AddPriceRow writes its
// first item into row 1.
void InitPriceGrid(GridModel &grid, const QString &unit)
{
    grid.setCols(PriceCol::Count);
    grid.setRows(2);
    grid.clear();
    const QStringList headers = job::ItemCaptions(unit);
    for (int c = 0; c < PriceCol::Count; ++c)
        grid.setText(0, c, headers.at(c));
    // Zero width hides these columns from the clerk while their texts stay readable to the code.
    for (int c = PriceCol::SnapshotRow; c < PriceCol::Count; ++c)
        grid.setColWidth(c, 0);
    grid.setFixedRows(1);
}

// With targetRow 0 or less the item goes into the last row and a new last row is added below it; a
// positive targetRow overwrites that row and adds none. In a fresh grid of 2 rows the first item
// takes row 1 and leaves 3 rows, the second takes row 2 and leaves 4. Returns the row written.
int AddPriceRow(GridModel &grid, const PriceRowTexts &t, int targetRow)
{
    if (grid.cols() < PriceCol::Count)
        InitPriceGrid(grid, QString());
    if (grid.rows() < 2)
        grid.setRows(2);
    const int last = grid.rows() - 1;
    // An empty number in the last row marks it as the totals row. Its texts and white lettering
    // must go before an item takes its place; a grid of 2 rows has no totals yet.
    if (grid.text(last, PriceCol::No).isEmpty() && grid.rows() > 2) {
        for (int c = PriceCol::No; c <= PriceCol::Amount; ++c) {
            grid.setText(last, c, QString());
            grid.setCellTextColor(last, c, QColor(Qt::black));
        }
    }
    const bool isNew = targetRow <= 0;
    const int row = isNew ? last : targetRow;
    grid.setText(row, PriceCol::No, QString::number(row));
    grid.setText(row, PriceCol::Code, t.userCode);
    grid.setText(row, PriceCol::Desc, t.description);
    grid.setText(row, PriceCol::Width, t.width);
    grid.setText(row, PriceCol::Height, t.height);
    grid.setText(row, PriceCol::Qty, t.quantity);
    // Figures start again at zero, so an overwritten row does not keep the money of its former
    // contents.
    for (int c = PriceCol::Cost; c <= PriceCol::Amount; ++c)
        grid.setText(row, c, QStringLiteral("0.00"));
    grid.setText(row, PriceCol::NewSpec, t.specIndex);
    grid.setText(row, PriceCol::NewCode, t.specId);
    grid.setText(row, PriceCol::ItemCode, t.itemCode);
    if (isNew) {
        grid.setRows(row + 2);
        ShadeGridRow(grid, row, 255, 255, 180);
        // Must follow setRows: TotalQuantity leaves out the last row, so before the grid has grown
        // it would miss the item just added.
        grid.setText(row + 1, PriceCol::Qty, QString::number(TotalQuantity(grid)));
    }
    return row;
}

int AddPriceRow(GridModel &grid, const QString &userCode, const QString &description, const QString &width,
                const QString &height, const QString &quantity, const QString &itemCode, const QString &specIndex,
                const QString &specId)
{
    return AddPriceRow(grid, PriceRowTexts{userCode, description, width, height, quantity, itemCode, specIndex, specId});
}

// A row outside the grid gives an empty ItemInput. The header row is not refused, so callers pass
// rows from 1.
ItemInput ItemInputOfRow(const GridModel &g, int row)
{
    ItemInput in;
    if (row < 0 || row >= g.rows())
        return in;
    const QString no = g.text(row, PriceCol::No);
    if (!no.isEmpty()) {
        bool ok = false;
        const int n = no.toInt(&ok);
        // A number that cannot be read, or is 0, falls back to the grid row: "7" in row 3 gives 7,
        // "x" in row 3 gives 3. An empty cell leaves the number unset.
        in.number = ok && n != 0 ? n : row;
    }
    in.userCode = g.text(row, PriceCol::Code);
    in.description = g.text(row, PriceCol::Desc);
    in.width = ReadInputNumber(PriceCol::Width, g.text(row, PriceCol::Width));
    in.height = ReadInputNumber(PriceCol::Height, g.text(row, PriceCol::Height));
    in.quantity = ReadInputNumber(PriceCol::Qty, g.text(row, PriceCol::Qty));
    in.itemCode = g.text(row, PriceCol::ItemCode);
    in.specIndex = g.text(row, PriceCol::NewSpec);
    in.specId = g.text(row, PriceCol::NewCode);
    return in;
}

QString RowSizeText(const GridModel &grid, int row, const QString &unit, int perCentimetre)
{
    return RowSizeText(ItemInputOfRow(grid, row), unit, perCentimetre);
}

// Appends below what the grid already holds and never empties it, so a caller showing a new list
// resets the grid to 2 rows first, as ShowMaterialLists does. Column 0 is left for the ticks.
void WriteMaterialLines(const std::vector<MaterialLine> &lines, GridModel &g, MaterialList list)
{
    const int cols = list == MaterialList::Aluminium ? int(SupplyCol::Count)
                     : list == MaterialList::Parts   ? int(PartsCol::Count)
                                                     : int(GlassCol::Count);
    for (const MaterialLine &line : lines) {
        // Each line goes into the last (empty) row, and one empty row follows: the totals row.
        const int row = g.rows() - 1 < 1 ? 1 : g.rows() - 1;
        if (g.rows() < 2)
            g.setRows(2);
        g.setText(row, 1, QString::number(row));
        for (int c = 2; c < cols; ++c) {
            const QString text = MaterialLineText(line, list, c);
            // The row may still hold totals texts. An empty text is written only where it has
            // something to erase, and cells already empty are left alone.
            if (!text.isEmpty() || !g.text(row, c).isEmpty())
                g.setText(row, c, text);
        }
        g.setRows(row + 2);
    }
}

// Only appends the lines and stores the weight; headings, sums and ticks are left to the caller.
// Lines gathered are written even when the result is false.
bool Supply2Show(const SupplySource &src, GridModel &mfgSupply, GridModel &mfgParts, GridModel &mfgGlass,
                 SupplyState &state, const SupplyProgress &progress)
{
    MaterialListsRecord lists;
    const bool filled = MaterialLinesOf(src, lists, progress);
    WriteMaterialLines(lists.aluminium, mfgSupply, MaterialList::Aluminium);
    WriteMaterialLines(lists.parts, mfgParts, MaterialList::Parts);
    WriteMaterialLines(lists.glass, mfgGlass, MaterialList::Glass);
    state.AluWeightTotal = lists.aluWeight;
    return filled;
}

// Sums the amounts of rows 1 to the one before the last, an unreadable amount counting 0, and
// writes the result into the last row. AluWeightTotal must be set before the call. The weight goes
// into the totals row of mfgSupply whichever grid is the target.
void SumSupply(GridModel &target, GridModel &mfgSupply, SupplyState &state)
{
    if (target.rows() < 2)
        target.setRows(2);
    ShadeGridRows(target, 255, 255, 180);
    const int A = SupplyAmountColumn(target);
    const int last = target.rows() - 1;
    Fixed sum;
    for (int r = 1; r < last; ++r)
        sum += Fixed::fromDouble(parseOptionalNumber(target.text(r, A)).value_or(0));
    state.AluWeightText = QStringLiteral("(น้ำหนักรวม ") + formatMoney(state.AluWeightTotal.toDouble()) + QStringLiteral(" กก.)");
    target.setText(last, 2, QStringLiteral("รวมเงินทั้งหมด"));
    target.setText(last, A, formatMoney(sum.toDouble()));
    // Comes after the plain caption: when the target is mfgSupply itself, this longer caption with
    // the weight has to replace it.
    if (mfgSupply.rows() >= 2)
        mfgSupply.setText(mfgSupply.rows() - 1, 2, QStringLiteral("รวมเงินทั้งหมด ") + state.AluWeightText);
    // Coloured after ShadeGridRows, so the totals row ends grey with white text whatever the
    // shading did to it.
    for (int c = 0; c < target.cols(); ++c) {
        target.setCellColor(last, c, QColor(137, 138, 140));
        target.setCellTextColor(last, c, QColor(Qt::white));
    }
}

// Row r shows the tick of line r - 1, and the loop stops at the shorter of grid and list, keeping
// off the totals row.
void ShowMaterialTicks(const std::vector<MaterialLine> &lines, GridModel &grid)
{
    for (int r = 1; r <= grid.rows() - 2 && r <= int(lines.size()); ++r)
        grid.setText(r, 0, QString(QChar(lines[size_t(r - 1)].ticked ? TickChecked : TickEmpty)));
    ShowTickedTotal(lines, grid);
}

// Writes into the same cell as the sum made by SumSupply, so it must run after it; otherwise the
// sum of all lines would replace that of the ticked ones.
void ShowTickedTotal(const std::vector<MaterialLine> &lines, GridModel &grid)
{
    if (grid.rows() < 2)
        return;
    grid.setText(grid.rows() - 1, SupplyAmountColumn(grid), TickedTotalText(lines));
}

// Takes a quantity typed for one aluminium bar line. Returns false and leaves the grid untouched
// for the header, the totals row, unreadable text or a quantity SetSupplyQuantity refuses.
bool CommitSupplyQuantity(std::vector<MaterialLine> &aluminium, GridModel &g, int row, const QString &boxText)
{
    const int last = g.rows() - 1;
    // The box's text read once, by the quantity column's kind, as the grid reads it.
    const auto bars = ReadTyped(*ParseNumberDeclaration(job::SupplyColumnKind(SupplyCol::Qty)), boxText);
    // The order of the tests matters: the row is checked before it becomes an index, and the
    // reading before its value is used.
    if (row < 1 || row >= last || !bars || !SetSupplyQuantity(aluminium, row - 1, qint64(bars->value)))
        return false;
    const MaterialLine &line = aluminium[size_t(row - 1)];
    // Shown from the line and not from the box, so the grid agrees with the record after the
    // change.
    g.setText(row, SupplyCol::Qty, line.quantity);
    g.setText(row, SupplyCol::Amount, formatMoney(line.amount));
    ShowTickedTotal(aluminium, g);
    return true;
}

void ShowCutTicks(const CuttingListRecord &list, GridModel &mfgCut)
{
    const int n = std::min(int(list.pieces.size()), mfgCut.rows() - 1);
    for (int i = 0; i < n; ++i) {
        const QString tick = CutPieceText(list.pieces[size_t(i)], CutCol::Tick);
        // Only ticks that differ are written, which spares a long list needless cell changes when
        // one tick is flipped.
        if (mfgCut.text(i + 1, CutCol::Tick) != tick)
            mfgCut.setText(i + 1, CutCol::Tick, tick);
    }
}

// Replaces the contents of all three grids. Every grid has its lines before the first sum is made,
// since each SumSupply call also writes into the last row of mfgSupply.
void ShowMaterialLists(const MaterialListsRecord &lists, GridModel &mfgSupply, GridModel &mfgParts, GridModel &mfgGlass,
                       SupplyState &state)
{
    // Without this reset a second run would append its lines below those of the first.
    for (GridModel *g : {&mfgSupply, &mfgParts, &mfgGlass}) {
        g->setRows(2);
        for (int c = 0; c < g->cols(); ++c)
            g->setText(1, c, QString());
    }
    WriteMaterialLines(lists.aluminium, mfgSupply, MaterialList::Aluminium);
    WriteMaterialLines(lists.parts, mfgParts, MaterialList::Parts);
    WriteMaterialLines(lists.glass, mfgGlass, MaterialList::Glass);
    // Set before the loop below, where SumSupply turns it into the caption's text.
    state.AluWeightTotal = lists.aluWeight;
    for (GridModel *g : {&mfgSupply, &mfgParts, &mfgGlass}) {
        if (g == &mfgSupply)
            HSupply(*g);
        else if (g == &mfgParts)
            HParts(*g);
        else
            HGlass(*g);
        SumSupply(*g, mfgSupply, state);
        // Last for each grid, as it replaces the full sum with the total of the ticked lines.
        ShowMaterialTicks(g == &mfgSupply ? lists.aluminium : g == &mfgParts ? lists.parts : lists.glass, *g);
    }
}

// The lists are shown even when the run reports failure; the caller learns of it from the result
// only.
bool RunMaterialRequirements(Engine &engine, GridModel &mfgSupply, GridModel &mfgParts, GridModel &mfgGlass,
                             SupplyState &state, const SupplyProgress &progress)
{
    const MaterialListsRecord lists = RunMaterialLists(engine, progress);
    ShowMaterialLists(lists, mfgSupply, mfgParts, mfgGlass, state);
    return lists.ok;
}

void ShowCuttingList(const CuttingListRecord &list, GridModel &mfgCut)
{
    // Thousands of cells: the grid's views hear of them once, when the list is done.
    GridModel::Batch batch(mfgCut);
    // Shrinking and blanking row 1 drops the former list. An empty list therefore leaves one blank
    // row, while 3 pieces give 4 rows with the header.
    mfgCut.setRows(2);
    for (int c = 0; c < mfgCut.cols(); ++c)
        mfgCut.setText(1, c, QString());
    const int n = int(list.pieces.size());
    if (n > 0)
        mfgCut.setRows(n + 1);
    CutTexts texts;
    for (int i = 0; i < n; ++i)
        WriteCutPiece(mfgCut, i + 1, list.pieces[size_t(i)], texts);
    // The cutting list has no totals row: every row from 1 is a data row.
    ShowCutTicks(list, mfgCut);
    ShadeGridRows(mfgCut, 255, 255, 180);
}

bool RunCuttingList(Engine &engine, GridModel &mfgCut, const CutProgress &progress)
{
    const CuttingListRecord list = RunCuttingRecords(engine, progress);
    ShowCuttingList(list, mfgCut);
    return list.ok;
}

}  // namespace qv::engine

namespace qv::job {

namespace PriceCol = engine::PriceCol;

// Without a callback every row counts as priced. Input and figures are left unset, so the overload
// below reads them from the grid.
QString EncodeSnapshot(const GridModel &g, int lengthMultiplierX, const std::function<bool(int)> &rowPriced)
{
    return EncodeSnapshot(g, lengthMultiplierX, [&rowPriced](int row) {
        SnapshotRowState state;
        state.priced = !rowPriced || rowPriced(row);
        return state;
    });
}

// What the callback supplies for a row wins; only a missing input or missing figures are read from
// the cells.
QString EncodeSnapshot(const GridModel &g, int lengthMultiplierX, const std::function<SnapshotRowState(int)> &rowState)
{
    // Header and totals row are not items: a grid of 5 rows stores 3.
    return EncodeSnapshot(g.rows() - 2, lengthMultiplierX, [&g, &rowState](int row) {
        SnapshotRowState state = rowState ? rowState(row) : SnapshotRowState{};
        if (!state.input)
            state.input = engine::ItemInputOfRow(g, row);
        if (!state.figures) {
            // What the row's money cells show: a blank cell is no figure, another text no number.
            ItemFigures f;
            for (int c : ItemFigureColumns)
                *f.field(c) = c <= PriceCol::Amount ? std::optional<double>(OptionalCellNumber(g, row, c))
                                                    : parseRequiredNumber(g.text(row, c));
            state.figures = f;
        }
        return state;
    });
}

// Rebuilds the item grid from stored records, n of them giving n + 2 rows. The total amount is the
// jobAmount passed in, not a sum of the rows, while the total quantity is added up from the
// records.
void WriteSnapshotRows(GridModel &g, const std::vector<SnapshotRecord> &records, int lengthMultiplierX, double jobAmount)
{
    const int n = int(records.size());
    g.setRows(n + 2);
    const std::vector<ItemRow> rows = StoredItemRows(records, lengthMultiplierX);
    qint64 qty = 0;
    for (int i = 0; i < n; ++i) {
        const ItemRow &item = rows[size_t(i)];
        const int row = i + 1;
        g.setText(row, PriceCol::No, item.input.numberText());
        g.setText(row, PriceCol::SnapshotRow, records[size_t(i)].rowNo);
        for (int col : ItemInputColumns)
            if (const auto shown = engine::ShownInput(item.input, col))
                g.setText(row, col, *shown);
        for (int col : ItemFigureColumns) {
            const std::optional<double> &v = *item.figures.field(col);
            // A figure that was never stored shows as a blank cell and not as 0.00, which
            // EncodeSnapshot reads back as no figure.
            g.setText(row, col, v ? formatMoney(*v) : QString());
        }
        qty += records[size_t(i)].qty;
    }
    const int totals = n + 1;
    // This row may have held an item of a longer list shown before, so its texts and colours are
    // cleared across all columns.
    for (int c = 0; c < g.cols(); ++c) {
        g.setText(totals, c, QString());
        g.setCellColor(totals, c, QColor());
        g.setCellTextColor(totals, c, QColor());
    }
    g.setText(totals, PriceCol::Desc, QStringLiteral("รวมเงินทั้งหมด"));
    g.setText(totals, PriceCol::Qty, QString::number(qty));
    g.setText(totals, PriceCol::Amount, formatMoney(jobAmount));
    ShadeGridRows(g, 255, 255, 180);
    // The stored total reads like a priced one: grey with white text.
    for (int c = 0; c <= PriceCol::Amount; ++c) {
        g.setCellColor(totals, c, QColor(137, 138, 140));
        g.setCellTextColor(totals, c, QColor(Qt::white));
    }
}

}  // namespace qv::job

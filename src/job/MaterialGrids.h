#pragma once
// The material pages of the job window: the supplier lists of the purchase orders, the unit-price
// edit of the aluminium grid that writes the aluminium catalogue, and the sort modes of the
// cutting list. The grids' layouts and the runs that fill them belong to the material lists.
#include <QString>
#include <QStringList>
#include <vector>
#include "base/ClaimedPress.h"
#include "base/GridModel.h"
#include "engine/ListRecords.h"
#include "engine/MaterialLists.h"

namespace qv::job {

struct JobRights;

// Columns of mfgSupply, as the material lists lay it out.
namespace SupplyCol = engine::SupplyCol;

// One supplier of a page's supplier pair: the name in the visible list, the number in the hidden.
struct SupplierEntry {
    int no = 0;       // sp_no
    QString name;     // sp_comp
};
// All suppliers in sp_no order (refilled at every visit of a material page).
std::vector<SupplierEntry> LoadSuppliers(const QString &companyDb);

// The editor of the aluminium grid for a cell: 5 the quantity (txtQuatity, engine/MaterialLists),
// 6 the price (txtEditPrice); material rows only (1 .. Rows-2).
enum class SupplyEditor { None, Quantity, Price };
SupplyEditor SupplyEditorForCell(const GridLook &mfgSupply, int row, int col);

// What the aluminium grid's edited columns take, as a box declares it (base/NumberKind.h): the
// bars of a row are whole (0 drops the row's amount), the price per bar is money as the cell and
// the catalogue keep it. "" for the other columns. The window declares its editors' columns from
// it and the price's leave step reads the typed text by it: "2.5" bars is refused, never 25.
QString SupplyColumnKind(int col);

enum class SupplyPriceOutcome {
    Written,     // cell, amount, catalogue and totals row written
    NotNumber,   // nothing changed; the editor stays (message 100 when a key finished it)
    Refused,     // right 7 denied: message 111; nothing written
    Unknown,     // message 138: the line, its cells and the totals row show the price as pressed
    Failed,      // the catalogue update stored nothing (140, 131 ...): its message shown; the line
                 // shows the profile's price as stored now, its amount and the totals row from it
};
// The price edit's leave step on the aluminium line of grid row `row` (1 .. shownLines, the lines
// the grid shows): the line's price := the price with two decimals, its amount := bars x (price
// less the line's colour discount, as the material list computes it); "update aluinfo set <the
// line's price column> = ? where al_field = ?" on the company database (the column name checked
// through CatalogueNames), the profile's version claimed as the list read it (base/RecordVersion.h:
// a price saved at another desk since is refused with message 140, and nothing is written). The
// grid shows the line again, and its totals row "รวมเงินทั้งหมด"
// with the sum of the ticked lines' amounts (JobLists::setAluminiumPrice).
// The versions of the aluminium lines' profiles as the run's catalogue read them, with the prices
// the lines carry: no round trip of its own, and a price saved at another desk between the read
// and the list is never taken for the one the list shows.
void NoteProfileVersions(const engine::CatalogueCache &catalogue, std::vector<engine::MaterialLine> &aluminium);
// The price is one press of the list's `press` (base/ClaimedPress.h): a commit never answered is
// asked after (message 138 when it cannot be learned; the price typed again is the same press),
// and a press found stored is the list's own, at the version its write left.
SupplyPriceOutcome CommitSupplyPriceEdit(std::vector<engine::MaterialLine> &aluminium, int shownLines, int row,
                                         const QString &text, const QString &companyDb, const JobRights &rights,
                                         ClaimedPress &press);

// The entries of cboSortBy in order; the index is also the production print's mode.
const QStringList &CutSortModes();
// Orders the pieces of a cutting list ascending by material code for index 1, by running number
// otherwise, as the grid's generic sort orders its column: numbers as numbers, other texts as
// text, numbers first; pieces that compare equal keep their order.
void SortCutPieces(std::vector<engine::CutPiece> &pieces, int sortIndex);

}  // namespace qv::job

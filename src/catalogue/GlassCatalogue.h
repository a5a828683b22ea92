#pragma once
// What the glass catalogue window saves: price cells of the item grid and of the processing grid,
// keyed by the row's record (gp_no, gt_code) and the table column, so an edit never lands on
// another item after the type or the process shown changes; and a new glass process that must
// own a fresh price column.
#include <QString>
#include <optional>
#include <vector>

#include "base/ClaimedPress.h"
#include "base/Grid.h"
#include "base/RecordVersion.h"
#include "catalogue/GlassTables.h"

namespace qv::catalogue {

// The glsprice column an item grid column edits: 4 gp_pricei, 5 gp_price, 6 gp_curve,
// 8 gp_discount, 9 gp_weight; empty for every other column (7, the margin, is computed).
QString GlassItemColumn(int gridCol);

// What an item grid column takes (its number kind, base/NumberKind.h): money for the prices
// per square foot, a percent for the discount, a weight per square foot; empty for the others.
// Each fits its glsprice column whole, so nothing is clipped or rounded on the way to the store.
QString GlassItemKind(int gridCol);
// What a processing price takes: money below 10,000 (gt_ columns are decimal(6,2)).
inline constexpr char kProcessPriceKind[] = "money:0-9999.99";
// The number an edited cell holds, read by its column's kind, or message 100 naming the cell
// (`name`) and what its column takes.
double ReadGlassItemValue(int gridCol, const QString &text, const QString &name);
double ReadProcessPriceValue(const QString &text, const QString &name);

// Writes the item edits (glsprice by gp_no; item columns only) and the processing-price edits
// (glsthick by gt_code; gt_ columns only) in one transaction, and the edits stored leave the lists;
// on a failure nothing is written and both lists keep their entries. Every edited item must still
// be the version `itemVersions` noted when it was read (RecordChanged, 140, naming the other desk's
// save, otherwise); the save notes the versions it leaves. Returns the cells written.
// One press of the window's `press` (base/ClaimedPress.h): a commit never answered is asked after,
// and a press found stored is the window's own at the versions its write left.
int SaveGlassChanges(const QString &db, ChangeList &items, ChangeList &processPrices, ReadVersions &itemVersions,
                     const QString &login, ClaimedPress &press);

// One thickness row of the processing grid with the price of one process (none: never set).
struct ProcessPriceRow {
    qint64 no = 0;
    QString code;
    QString desc;
    std::optional<double> price;
};
std::vector<ProcessPriceRow> ReadProcessPrices(const QString &db, const QString &processCode);

// A new process whose price column is not there yet. A gt_ column of the next code left by
// hand or by an earlier failure is refused with message 100 and nothing is stored: two
// processes never share one price column.
GlassProcess AddGlassProcessWithOwnColumn(const QString &db, const QString &desc, int byPrice, WriteToken &token);

// The next unit number: the largest + 1, 1 for an empty table.
qint64 NextUnitNumber(const QString &db);

}  // namespace qv::catalogue

#pragma once
// What the part price and stock window lists and saves: cost, sale price and stock of the parts
// of one group in one colour (the colour view) or of the composite and frame families (the
// family view, columns fpi, fp, fs). Edits are kept by part key and table column, so a pending
// edit never reaches another part's row or another colour's column after a new search.
#include <QString>
#include <vector>

#include "base/ClaimedPress.h"
#include "base/Grid.h"
#include "base/RecordVersion.h"

namespace qv::catalogue {

struct PartPriceRow {
    QString field;   // pt_field
    QString partNo;  // pt_partno
    QString desc;
    QString unit;    // pt_unct
    double cost = 0;
    double price = 0;
    double stock = 0;
    qint64 version = 0;  // the version read (base/RecordVersion)
};

// Parts of the group in the colour ("00": the parts without colour), never those counted in "-";
// forSaleOnly keeps those offered in counter sales (pt_pos '1'). In pt_no order.
std::vector<PartPriceRow> ReadPartPrices(const QString &db, qint64 group, const QString &colour, bool forSaleOnly);
// Rows of the family "F" or "C" (pt_use), cost fpi, sale price fp, stock fs. In pt_no order.
std::vector<PartPriceRow> ReadFamilyPrices(const QString &db, const QString &kind);

// The partprice column a grid column edits: 4 cost, 5 sale price, 7 stock; view is a colour id
// (the colour view) or "F"/"C" (the family view). Empty for any other column.
QString PartPriceColumn(const QString &view, int gridCol);
// What a grid column takes, as it declares it (money, narrowed to the column by CheckPartPriceValue).
QString PartGridKind(int gridCol);
// The number a cell edit holds for the column, or message 100 naming the cell (`name`) and what
// it takes: not a number, negative, more than the column holds or more decimals than it keeps
// (pt/pti decimal(9,2), pts decimal(6,1), fp/fs/fpi decimal(12,2)). Never clipped or rounded.
double CheckPartPriceValue(const QString &column, const QString &text, const QString &name = QString());
// Writes the edits (partprice by pt_field; only price, cost and stock columns) in one
// transaction, and the edits stored leave the list; on a failure nothing is written and the list is kept. A part
// saved at another desk since `read` noted it is refused (RecordChanged, 140, naming that save).
// One press of the window's `press` (base/ClaimedPress.h): a commit never answered is asked after,
// and a press found stored is the window's own at the versions its write left.
int SavePartPrices(const QString &db, ChangeList &changes, ReadVersions &read, const QString &login, ClaimedPress &press);

}  // namespace qv::catalogue

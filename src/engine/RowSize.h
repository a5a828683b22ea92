#pragma once
// How an item row's size reads wherever a document names the item (the quotation, the bill of
// quantities, the job-cost report, the calculation detail, the production list, the glass
// sheet): what the clerk entered, in the login's unit.
#include <QString>
#include "engine/ItemInput.h"

namespace qv::engine {

// A length kept in centimetres (to a tenth) as the login shows it, perCentimetre of its units
// to a centimetre: 120 -> "120" in centimetres, "1200" in millimetres; 50.5 -> "50.5", "505".
QString ShownLength(double centimetres, int perCentimetre);

// The size of an item's record followed by the unit: "600x400 ซม.". A ceiling or cladding lists
// each work set with its count when it has more than one set or a set made more than once
// ("400x500 ซม. 1 ชุด, 300x350 ซม. 2 ชุด"); a processed pane is the width and height of its code;
// every other item (and a code that does not read) the record's width and height.
QString RowSizeText(const ItemInput &item, const QString &unit, int perCentimetre);

}  // namespace qv::engine

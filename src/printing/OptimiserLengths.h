#pragma once
// The optimiser's lists (pieces, stock) and the automatic cutting list print every length in
// millimetres: whole bars are staged in millimetres, off-cuts and cut sizes in the login's unit
// (stored centimetres times LengthMultiplier). Their templates multiply the login's lengths by
// the formula "mm" and write the login's unit word (formula "unit") as millimetres, which a print
// sets here from the login; a glass pane's size in inches stays in inches. An optimiser then
// reads one unit, and every unit printed is the unit of its number.
#include <QList>
#include "printing/ReportRun.h"

namespace qv::printing {

// Sets formulas "mm" (10 / lengthMultiplier) and "unit" (the login's unit word, LengthUnitLabel)
// on the requests of rptProduce2Optimize, rptProduce2Stock and rptProduce2Machine; other requests
// are left as they are. A multiplier below 1 is taken as 1 (centimetres).
void PrintLengthsInMillimetres(QList<ReportRequest> &reports, int lengthMultiplier, const QString &unitLabel);

}  // namespace qv::printing

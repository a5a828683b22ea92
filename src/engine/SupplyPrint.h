#pragma once
// Material lists and purchase orders of the three material grids (SupplyPrintReport): the ticked
// rows of the grid go into the staging table `supply` of the report store, and the caller previews
// the template (rptSupply for a list, rptPO for an order) with the parameters returned here. A
// purchase order draws and stores its own number from series 4 (NextDocumentNumber).
//
// Also the checks of the six print buttons of the material tabs and the list's total in words.
// No widget: the job window shows the reference dialog and the preview.
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include "base/GridModel.h"

namespace qv::engine {

// The six print targets.
enum class SupplyTarget { A, P, G, APO, PPO, GPO };
// "A", "P", "G", "APO", "PPO", "GPO"; anything else gives false.
bool SupplyTargetFromText(const QString &printTarget, SupplyTarget &out);
bool IsPurchaseOrder(SupplyTarget t);

// The checks of a print button, in the order of the design: the button's own grid has data rows
// (else 103), the aluminium order has a supplier (else 130), the right is not denied (else 111).
// Returns 0 when the print may go on.
int SupplyPrintCheck(SupplyTarget t, const GridModel &ownGrid, const QString &supplierText, bool rightDenied);

// "( " + the Thai words of the list's total + " )": the sum of the amounts of the rows the list
// prints (ticked data rows, as StageSupply stages them), never the totals row; an amount that is
// no number counts 0.
QString SupplyAmountWords(const GridModel &grid);

// What the print hands to the report run.
struct SupplyPreview {
    QString templateName;        // "rptSupply" or "rptPO"
    QVariantList parameters;     // 1.. in order; a null QVariant is a parameter without a value
    int stagedRows = 0;
};

struct SupplyPrintInput {
    SupplyTarget target = SupplyTarget::A;
    QString PrintHead1, PrintHead2, PrintHead3;
    QString accountName;         // the status bar's panel 1
    QString SupplyAmountWords;   // lists
    QString AluWeightText;       // aluminium list
    QString supplierNo;          // index (1) of the order's own supplier pair; empty: none
    QString companyDb;           // DataDbName
};

// Stages the ticked data rows (rows 1 to Rows-2 whose column 0 is not "q") of mfgTarget into
// `supply` of the report connection, numbered 1, 2, 3 without gaps, every value bound. Returns the
// number of rows staged. A cell that does not read as a number where one is needed throws
// QvError(13); rows already staged stay.
int StageSupply(QSqlDatabase reportDb, const GridModel &mfgTarget, SupplyTarget target);

// SupplyPrintReport after the button's checks: refuses (message "กรุณาคำนวณวัสดุก่อนทำรายการพิมพ์",
// false) a grid without data rows, stages it, reads the supplier and draws the order's number.
// Failures show their message and return false (rows staged so far stay).
bool SupplyPrintReport(QSqlDatabase reportDb, const GridModel &mfgTarget, const SupplyPrintInput &in,
                       SupplyPreview &out);

}  // namespace qv::engine

#pragma once
// Material lists and purchase orders of the three material lists (SupplyPrintReport): the ticked
// lines of the material run's record, with the clerk's edits, go into the staging table `supply` of the report store, and the caller previews
// the template (rptSupply for a list, rptPO for an order) with the parameters returned here. A
// purchase order draws and stores its own number from series 4 (NextDocumentNumber).
//
// Also the checks of the six print buttons of the material tabs and the list's total in words.
// No widget: the job window shows the reference dialog and the preview.
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <vector>
#include "engine/ListRecords.h"

namespace qv::engine {

// The six print targets.
enum class SupplyTarget { A, P, G, APO, PPO, GPO };
// "A", "P", "G", "APO", "PPO", "GPO"; anything else gives false.
bool SupplyTargetFromText(const QString &printTarget, SupplyTarget &out);
bool IsPurchaseOrder(SupplyTarget t);

// The checks of a print button, in the order of the design: the button's own list has lines
// (else 103), the aluminium order has a supplier (else 130), the right is not denied (else 111).
// Returns 0 when the print may go on.
int SupplyPrintCheck(SupplyTarget t, const std::vector<MaterialLine> &ownLines, const QString &supplierText, bool rightDenied);

// "( " + the Thai words of the list's total + " )": the sum of the amounts, as the list shows
// them, of the lines it prints (the ticked ones, as StageSupply stages them).
QString SupplyAmountWords(const std::vector<MaterialLine> &lines);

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

// Stages the ticked lines into `supply` of the report connection, numbered 1, 2, 3 without gaps,
// every value bound, money as the list shows it (two decimals). Returns the number of lines staged.
int StageSupply(QSqlDatabase reportDb, const std::vector<MaterialLine> &lines, SupplyTarget target);

// SupplyPrintReport after the button's checks: refuses (message "กรุณาคำนวณวัสดุก่อนทำรายการพิมพ์",
// false) a list without lines, stages it, reads the supplier and draws the order's number.
// Failures show their message and return false (rows staged so far stay).
bool SupplyPrintReport(QSqlDatabase reportDb, const std::vector<MaterialLine> &lines, const SupplyPrintInput &in,
                       SupplyPreview &out);

}  // namespace qv::engine

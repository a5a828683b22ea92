#pragma once
// The job's printed documents: the quotation (plain or with design pictures) and its options,
// the bill of quantities, the job-cost report and the calculation detail. Each stages its rows
// in the report staging store and gives back the report request (template, parameters, xTax) that
// PreviewReport shows. Works on the job's item rows as the job keeps them (their inputs and
// figures, JobWorkspace::itemRows) and a plain struct of the job's header values, never on a
// widget nor on the item grid's cell texts; each number is formatted by the template that prints it.
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include "base/GridModel.h"
#include "engine/CalcDetail.h"
#include "job/ItemRecords.h"
#include "printing/ReportRun.h"

namespace qv::printing {

// The job's item rows 1 .. n, in the grid's order.
using JobRows = std::vector<job::ItemRow>;

// What the job window knows of the job being printed.
struct JobHeader {
    QString caption;          // the job window's caption
    QString appTitle;         // AppTitleText: the caption of a job never saved
    QString jobMode;          // "A" new, "NS", or "O" + five-digit job number + quotation number
    QString jobName;          // JobName
    QString jobDocNo;         // JobDocNo, the quotation number
    QString customerCode;     // the job's own customer (cs_id)
    QString lengthUnitLabel;  // "ซม." or "มม."
    int lengthMultiplier = 1; // the login's length units to a centimetre
    double areaUnitFactor = 100;  // a length shown / it = metres
    QString accountName;      // the account display name (status bar panel 1)

    bool saved() const { return caption != appTitle; }
};

// The refusals every job document makes, in order: 111 when the right is denied, 102 for a job
// never saved, 103 for a grid without item rows or with an
// item row without its amount, labour or operating figures (columns 11, 13 to 15: a row never
// priced, a job reopened from a snapshot that did not keep them). The totals row is not read: a
// blank or stale totals cell refuses nothing. 103 asks for a price run and names no figure. 0
// when it may print.
int JobPrintRefusal(bool rightDenied, const JobHeader &job, const JobRows &rows);
// The job's amount: the sum of the rows' amounts (as the save stores it).
double JobAmountOf(const JobRows &rows);

// ---- Quotation options (the options dialog's logic)
struct QuoteCompany {
    int no = 0;        // cp_no
    QString name;      // cp_comp
};
struct QuoteOptions {
    QString printTarget;      // "" cancelled, "N" plain, "I" with pictures
    bool editHead = false;    // PrintHead1 "1"
    int companyNo = 0;        // PrintHead2: the chosen profile's cp_no
    QString customerName;     // PrintHead3
    QString customerAddress;  // PrintHead4
    QString quotationNo;      // PrintHead5
    QString project;          // PrintHead6
    QString material;         // PrintHead7
    bool vat = false;         // QuoteVatFlag "1" / "0"
    QString payTerms;         // QuotePayTerms
    QString validity;         // QuoteValidity
};
struct QuoteOptionsDefaults {
    QList<QuoteCompany> companies;   // in cp_no order
    int firstCompanyTax = 0;         // cp_tax of the first profile: decides the VAT box
    QuoteOptions options;            // the values the dialog opens with
};
// Reads the profiles, the job's own customer and the two printd texts. Throws QvError
// (NoCurrentRow) without a profile, without that customer, or with fewer than two printd rows.
QuoteOptionsDefaults LoadQuoteOptions(const QString &companyDb, const QString &customerCode,
                                      const QString &jobDocNo, const QString &project, const QString &material);
// Stores the payment conditions (printd "1") and validity ("2") that differ from the loaded
// texts; unchanged texts are not written. A failed or unmatched update throws, so nothing prints.
void SavePrintTexts(const QString &companyDb, const QuoteOptions &loaded, const QuoteOptions &chosen);

// The material text of the options dialog from the first item's code: "-" for colour "AN" or
// none, colour + " หนา " + thickness, or empty when either row is missing.
QString QuoteMaterialText(const QString &companyDb, const QString &firstItemCode);
// "พื้นที่รวม " + area (plain, up to four decimals) + " ตรม."
QString QuoteAreaText(double area);

// The glass name of an item: its kind's own positions (design 281-284, "etcgpj" 9-12, "etctmp"
// 279-282, or 281-284 in its 293-character form; gypsum, composite and extra charges none).
// nullopt: the item has no glass; an empty text: glsprice has no such row.
std::optional<QString> GlassNameOf(const QString &companyDb, const QString &itemCode);

// The glass names of a paper's items, read in one statement for every distinct glass the items
// name, however many items there are: across a network each read is a round trip, and a job
// repeats its glass. Made for one print and dropped with it, so a name edited between two
// prints is the one the next print shows. of() answers as GlassNameOf does.
class GlassNames {
public:
    GlassNames(const QString &companyDb, const JobRows &rows);
    GlassNames(const QString &companyDb, const QStringList &itemCodes);
    std::optional<QString> of(const QString &itemCode) const;

private:
    QHash<QString, int> keys_;      // type + item of each distinct glass, to its number
    QHash<int, QString> names_;     // gp_desc of each number glsprice has a row for
};

// Stages logocmp (chosen company's logo, bank, signature) and the price rows, and gives the
// request of rptQuote / rptQuoteImg with its 13 parameters and xTax. Throws the fault's number:
// 13 for a row without a figure it prints or a quantity, 3021 for a glass without glsprice row
// or a company number without profile.
ReportRequest StageQuotation(const QString &programDir, const QString &companyDb, const JobHeader &job,
                             const JobRows &rows, const QuoteOptions &options);

// ---- Bill of quantities and job-cost report
struct ReferValues {
    QString head1, head2, head3, head4;   // reference document, project, material, saver
};
struct BoqTotals {
    double profit = 0, operating = 0, area = 0;
    int profitPercent = 0;
    double operatingPercent = 0;
};
// Profit, operating cost and area over the item rows and the two percentages of the grand
// total, which is the rows' own sum (JobAmountOf, as the save stores it), never the totals
// row; throws 13 for a row without a figure or quantity, 11 for a zero grand total.
BoqTotals ComputeBoqTotals(const JobRows &rows, double areaUnitFactor);
ReportRequest StageBoq(const QString &programDir, const QString &companyDb, const JobHeader &job,
                       const JobRows &rows, const ReferValues &refer);
ReportRequest StageJobCost(const QString &programDir, const QString &companyDb, const JobHeader &job,
                           const JobRows &rows, const ReferValues &refer);

// ---- Print reference dialog
struct ReferInput {
    QString texts[3];     // txtRefer(0..2)
    QString savedBy;      // tag of OKButton
    QString pickedDate;   // tag of txtRefer(1)
    QString fee;          // txtFee
};
struct ReferResult {
    ReferValues values;
    std::optional<qint16> feePercent;  // only for a fee box holding a number that fits
    QString pickedDate;
};
ReferResult ConfirmRefer(const ReferInput &in);

// The job's total area in square metres as the totals row computes it (JobTotalArea).
double JobTotalArea(const JobRows &rows, double areaUnitFactor);

// ---- Calculation detail
// Stages job row 1 (the item text and its design picture) and one detail row per line of the
// run, its figures as the run reckoned them; an empty quantity or amount stays empty. The
// caption is the detail window's.
ReportRequest StageCalcDetail(const QString &programDir, const QString &companyDb, const QString &caption,
                              const engine::CalcDetailLines &detail, const QString &accountName);

}  // namespace qv::printing

#pragma once
// Issuing a billing document: the billing note ("IV") or the tax invoice or receipt ("IN") that
// the billing window holds gets its running number from runningid row 5 (a billing note), 3 (a
// tax invoice) or 6 (a receipt, and the paid paper of a company without VAT), its lines staged for
// the print and, for a tax invoice or receipt, one sale bill in jobsale with a sale line per
// document line in jobpos. Number, bill and lines are written
// in one transaction under the counter row's lock: a failure stores nothing and draws no number.
// Pictures reach the report store as bytes; no file is written.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <cstdint>
#include <optional>
#include <vector>
#include "accounts/InvoiceTax.h"
#include "base/WriteToken.h"
#include "printing/ReportRun.h"

namespace qv::accounts {

// What the window holds when พิมพ์ is pressed.
struct BillingDocument {
    BillingMode mode = BillingMode::Note;
    // Rows 1 to the second-to-last of the mode's grid, every column as shown.
    std::vector<QStringList> lines;
    // Each line's figures as its amount box read them, beside `lines` (the window's): the issue
    // records these, never the shown texts read again. A line without them (a document built
    // from its shown texts alone) is read from its cells.
    std::vector<std::optional<TaxLine>> figures;
    int companyNo = 0;          // cp_no of the chosen profile
    QString companyName;        // the shown text of cboShop
    QString companyAddress;     // txtInvoice_0
    QString customerName, customerAddress, phone, taxNo;   // txtInvoice_1 .. _4
    QString customerId;         // the tag of txtInvoice_1; empty for a name typed by hand
    QDate date;                 // dptGenDate
    bool vat = true;            // chkVat
    bool withholding = false;   // chkV3: a billing note's 3 % withholding, not applied beside VAT
    int vatRate = 7;            // DialogArgNo: the company's rate, 0 for a receipt
    int companyVatRate = 7;     // cp_tax of the chosen profile: the rate the lines were worked at
    QString userCode;           // UserCode, the author of the sale bill
    QString accountName;        // the account's display name
};

// The first fault that keeps a document from being issued: message 118 (no line) or 100 with the
// line number it names (a cell that is no number, or VAT on a line of a tax invoice or receipt
// without value-added tax); message 0 when the document can be issued.
struct IssueCheck {
    int message = 0;
    int line = 0;
};
IssueCheck CheckBillingDocument(const BillingDocument &doc);
// The text the window shows for a failed check: the message, and for 100 " ลำดับที่ " and the line.
QString IssueCheckText(const IssueCheck &check);

// One line of the document as it is staged and sold; money in satang.
struct BillingLine {
    int num = 0;
    QString item;
    QString dueDate;     // billing note only: "yyyy-mm-dd", or the cell as typed when it is no date
    int64_t amount = 0, tax = 0, total = 0;
};

// The note a billing note prints when the withholding was ticked beside VAT.
extern const QString kWithholdingNotApplied;

// The runningid row of billing notes; tax invoices and receipts number from PaidPaperSeries's.
constexpr int kBillingNoteSeries = 5;

// Everything an issue writes, worked out before anything is written.
struct BillingPlan {
    int counterRow = 5;          // runningid row: 5 a billing note; 3 a tax invoice, 6 a receipt
    QString title;               // "ใบกำกับภาษี / ใบเสร็จรับเงิน" or "บิลเงินสด"
    QString templateName;        // rptInvoice, rptInstallInv or rptInstallNv
    QString longDate;            // "dd mmmm yyyy", Buddhist era as every date of the paper
    QString saleStamp;           // "yyyy-mm-dd hh:mm:ss", Christian era
    QString saleTime;            // "hh:mm:ss"
    QString customerCode;        // the picked customer, or "WM01"
    QString vatFlag;             // "I" with value-added tax, "E" without
    std::vector<BillingLine> lines;
    bool recordsSale = false;    // tax invoice or receipt
    int64_t saleAmount = 0, saleTax = 0;   // the bill: the lines' amounts and taxes as shown

    QList<QVariantList> invoiceRows() const;   // the staged `invoice` rows
    // The template's numbered parameters for a document numbered `number`; a billing note's 11th
    // is its date ("yyyy-mm-dd"), which it prints.
    QStringList parameters(const BillingDocument &doc, const QString &number) const;
    // The template's formulas: "vatrate", the company's VAT rate its VAT caption names, and
    // "whtnote", the note a billing note prints when the withholding was ticked beside VAT (the
    // lines carry VAT only: the paper says why no withholding is deducted); '' otherwise.
    QMap<QString, QString> formulas(const BillingDocument &doc) const;
};

// Plans a checked document (throws QvError(118) or QvError(100) for a document that fails the
// check). Wholly blank started lines are left out: a line cannot be removed, and a stray click
// on the entry row must not make a document impossible to issue.
BillingPlan PlanBillingIssue(const BillingDocument &doc, const QDateTime &now, bool buddhist);

// An issued document: its number and the request that previews it.
struct IssuedDocument {
    BillingPlan plan;
    QString number;
    int billNo = 0;              // js_no of its sale bill (0 for a billing note)
    printing::ReportRequest request;
};

// Issues the document: checks it, reads its company profile (QvError(3021) when the profile is
// gone), checks the template, then draws the number, records the sale and stores the number in
// one transaction, and stages the header and lines. A counter row without a format, or whose
// next number does not fit, is QvError(115). Nothing is stored when any step fails. The caller
// previews the returned request; StageIssuedDocument stages it again for a later preview.
// With the press's token, kept by the window until the outcome is known (base/WriteToken.h).
IssuedDocument IssueBillingDocument(const QString &companyDb, const QString &programDir,
                                    const BillingDocument &doc, const QDateTime &now, bool buddhist,
                                    WriteToken &token);
// The document a press stored under `record` (its number and bill), as issued from `doc` at `now`:
// what a window shows after learning that its press was stored (base/PendingPress.h).
IssuedDocument StoredBillingDocument(const QString &programDir, const BillingDocument &doc, const QDateTime &now,
                                     bool buddhist, const StoredRecord &record);
// Stages the header and lines of an issued document again (a second preview draws nothing).
void StageBillingDocument(const QString &companyDb, const QString &programDir, const BillingDocument &doc,
                          const BillingPlan &plan);

}  // namespace qv::accounts

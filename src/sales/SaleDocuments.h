#pragma once
// The counter sale's printed documents: delivery notes (paper 5.5 and 11, and F9), tax invoices
// and quotations. Staging puts the company header into logocmp (tax = the company's tax number,
// bank text, the logo's bytes or Report/Company.jpg; no file is written) and the bill's lines into
// pos; the templates sum the lines and write the total in Thai words themselves.
#include <QMap>
#include <QString>
#include <QStringList>
#include "base/GridModel.h"
#include "sales/SaleBill.h"

namespace qv::sales {

// Template names of the Report folder (without extension).
inline const QString kPosF12 = QStringLiteral("rptPosF12");
inline const QString kPosF11 = QStringLiteral("rptPosF11");
inline const QString kPosF9 = QStringLiteral("rptPosF9");
inline const QString kPosInv = QStringLiteral("rptPosInv");
inline const QString kPosInvN = QStringLiteral("rptPosInvN");  // cash bill / receipt without VAT
inline const QString kProdQuote = QStringLiteral("rptProdQuote");
inline const QString kProdQuoteN = QStringLiteral("rptProdQuoteN");

// The quotation button's template: the one without VAT for a company whose VAT rate is 0.
QString QuoteButtonTemplate(int companyVatRate);

// The template a counter paper prints on in a company at `companyVatRate`: a company without VAT
// issues no tax invoice and prices nothing before VAT, so a template that says either gives way
// to its twin without VAT (NoVatTwins); the others print as they are.
QString CounterTemplate(const QString &templateName, int companyVatRate);
// The counter's templates that name a tax invoice or an amount before VAT, each with its twin.
const QMap<QString, QString> &NoVatTwins();

// The customer a paper names: name (as typed for a walk-in), code, tax number, address, phone;
// all empty for a walk-in who gave no name.
struct PaperCustomer {
    QString name, code, taxNo, address, phone;
};

// What a paper prints besides its lines.
struct SaleDocumentValues {
    PaperCustomer customer;
    QString number, dateText, timeText;
    QString accountName;  // panel 1 of the main window's status bar
};

// The numbered parameters of a document type. Quotation (4): 3 name, 4 address + " " + phone,
// 5 number, 7 account; 1, 2 and 6 empty. Others: 1 name, 2 number, 3 account, 4 phone, 5 address,
// 6 code, 7 date + two spaces + time, and for a tax invoice (3 the key, 5 the button) 8 the
// buyer's tax number.
QStringList SaleReportParameters(int docType, const SaleDocumentValues &v);

// The formula texts of every sale document: "grand", the bill's total, and "vat", its VAT, both
// as the store keeps them (BillTotalsOf), as plain numbers: every paper prints the stored total
// and its words, a tax invoice the stored VAT and the amount before VAT as the total less it.
// "vatadded" is the VAT of the lines priced without it: a paper that lists the lines and the
// total alone prints it on a line of its own, so what it lists adds up to what it asks.
// "vatrate" is the company's VAT rate the lines were priced at, which every VAT caption names.
QMap<QString, QString> SaleReportFormulas(const BillTotals &totals, int vatRate);

// What a paper's columns show for a line, so that on every counter paper its quantity (its
// kilograms for a weight line) times its unit price less its discount reads as its amount: a cut
// (aluminium or parts, from a bar, an off-cut or a remainder) is one piece ("ชิ้น") at its price
// without discount, the length cut standing in its description; every other line as the bill
// holds it.
struct PaperFigures {
    Fixed quantity;
    QString unit;
    Fixed discount;
};
PaperFigures PaperFiguresOf(const BillLine &line);

// Refreshes logocmp row 1 from company profile 1 and refills pos with the bill's lines.
void StageSaleDocument(const QString &programDir, const QString &companyDb, const SaleBill &bill);

}  // namespace qv::sales

#pragma once
// The tax invoice of a counter-sale bill. The F7 key and the tax-invoice button number from one
// series, runningid row 3. A bill stored first as a delivery note keeps that number in jobsale;
// the tax invoice printed for it later gets a number of its own, drawn once and kept with the bill
// in jobsaletax, so the bill lists show it under its own number below the bill's and a reprint
// of the invoice carries the same number instead of using up another one.
#include <QDate>
#include <QDateTime>
#include <QString>
#include "base/WriteToken.h"

namespace qv::sales {

// The runningid row a document type numbers from: both tax-invoice types (3 the key, 5 the
// button) share row 3; every other type numbers from its own row. A company without VAT hands out
// no tax invoice: its cash bill numbers from the receipts' row 6, as the billing window's does.
int NumberSeriesOf(int docType, int vatRate);

// The tax-invoice number kept with stored bill `billNo`; empty when none was printed for it.
QString StoredTaxInvoiceNumber(const QString &db, int billNo);

// The tax-invoice number of stored bill `billNo`: the one kept with it, or else the next number of
// row 3, drawn and kept with the bill and the moment `now` it was issued in one transaction (the
// runningid row locked first, as every store that draws numbers does). RecordGone (3001) when the
// bill is not stored, QvError(115) when row 3 has no number format; nothing is drawn or kept then.
// With the press's token, kept by the window (base/WriteToken.h), drawn from `series`
// (NumberSeriesOf: row 6 for a company without VAT).
QString RecordTaxInvoice(const QString &db, int billNo, WriteToken &token, bool buddhist = true,
                         const QDateTime &now = QDateTime::currentDateTime(), int series = 3);

// The date and time a paper of stored bill `billNo` carries, whenever it is printed or reprinted:
// the bill's own (js_saledate's date, js_time as its clock showed it); a tax invoice issued later
// for it carries the moment it was issued (jt_date), when that was kept. QvError(3021) when the
// bill is not stored.
struct PaperStamp {
    QDate date;
    QString time;  // "hh:mm:ss"
};
PaperStamp StoredPaperStamp(const QString &db, int billNo, bool taxInvoice);

}  // namespace qv::sales

/*
 * Gives a stored bill its tax-invoice number and the date and time its paper carries.
 * RecordTaxInvoice first looks for a number already in jobsaletax; failing that, it locks the
 * running row, looks again, draws the next number and writes invoice row and counter together.
 * StoredPaperStamp later reads the jt_date written there, so a reprint shows the moment of issue.
 */
#include "sales/SaleTaxInvoice.h"

#include "base/Database.h"
#include "base/DocumentNumber.h"
#include "base/Errors.h"
#include "base/RecordVersion.h"
#include "base/WriteToken.h"

namespace qv::sales {

namespace {
const QString kStampFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");  // js_saledate's and jt_date's

PaperStamp StampOf(const QString &stamp, const QString &clock)
{
    // The format must match the whole text, so anything after the seconds is cut first:
    // "2024-03-05 14:07:09.000" parses as "2024-03-05 14:07:09".
    const QDateTime at = QDateTime::fromString(stamp.left(19), kStampFormat);
    return {at.date(), clock.isEmpty() ? at.time().toString(QStringLiteral("HH:mm:ss")) : clock};
}
}

int NumberSeriesOf(int docType, int vatRate)
{
    if (docType != 3 && docType != 5) return docType;
    return PaidPaperSeries(true, vatRate);
}

QString StoredTaxInvoiceNumber(const QString &db, int billNo)
{
    return Db::scalar(db, QStringLiteral("select jt_running from jobsaletax where jt_js_no=?"), {billNo}).toString();
}

QString RecordTaxInvoice(const QString &db, int billNo, WriteToken &token, bool buddhist, const QDateTime &now, int series)
{
    // A pending token skips this shortcut, so that RunStore handles the press even when a number
    // is already kept.
    if (const QString kept = StoredTaxInvoiceNumber(db, billNo); !kept.isEmpty() && !token.pending()) return kept;
    return RunStore(token, db, StoreKind::SaleTaxInvoice, StoreContent() << qint64(billNo), [&]() -> StoredRecord {
        const RunningRow running = LockRunningRow(db, series);
        // Another counter may have printed this bill's invoice while we waited for the row.
        Recordset kept;
        OpenRecordset(db, kept, QStringLiteral("select jt_running from jobsaletax where jt_js_no=? for update"), {billNo});
        // Returning here leaves the counter as it was, so no number is used up.
        if (!kept.eof()) return {QString::number(billNo), kept.textOr(QStringLiteral("jt_running"))};
        if (Db::scalar(db, QStringLiteral("select count(*) from jobsale where js_no=?"), {billNo}).toLongLong() == 0)
            throw RecordGone(QStringLiteral("บิล %1").arg(billNo), QStringLiteral("no bill %1").arg(billNo));
        DrawnNumber drawn;
        if (ComputeNextDocumentNumber(running, now.date(), buddhist, drawn) != DrawOutcome::Drawn)
            throw QvError(err::DocumentNumber, QStringLiteral("the tax invoice has no number format"));
        Db::execute(db, QStringLiteral("insert into jobsaletax (jt_js_no, jt_running, jt_date) values (?,?,?)"),
                    {billNo, drawn.number, now.toString(kStampFormat)});
        // Written in the same transaction as the invoice row: a failure in either leaves neither.
        StoreRunningNumber(db, series, drawn);
        return {QString::number(billNo), drawn.number};
    }).record.number;
}

PaperStamp StoredPaperStamp(const QString &db, int billNo, bool taxInvoice)
{
    Recordset r;
    // The left join keeps a bill that has no invoice row; its jt_date is then null.
    OpenRecordset(db, r, QStringLiteral("select s.js_saledate, s.js_time, t.jt_date from jobsale s "
                                        "left join jobsaletax t on t.jt_js_no=s.js_no where s.js_no=?"), {billNo});
    if (r.eof()) throw QvError(err::NoCurrentRow, QStringLiteral("no bill %1").arg(billNo));
    const QString issued = r.textOr(QStringLiteral("jt_date"));
    // The empty clock makes StampOf take the time from jt_date instead of the bill's js_time.
    if (taxInvoice && !issued.isEmpty()) return StampOf(issued, QString());
    return StampOf(r.textOr(QStringLiteral("js_saledate")), r.textOr(QStringLiteral("js_time")));
}

}  // namespace qv::sales

#include "parties/JobHistory.h"

#include <QDate>
#include <utility>
#include "base/Database.h"
#include "base/Repeatable.h"
#include "base/NextKey.h"
#include "base/Numeric.h"
#include "base/ServerWaits.h"
#include "base/ThaiCalendar.h"
#include "job/JobStore.h"
#include "parties/ListedDelete.h"

namespace qv::parties {

QString ShownStoredDate(const QString &stored, bool buddhist)
{
    const QDate d = QDate::fromString(stored.left(10), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? FormatDisplayDate(d, buddhist) : stored;
}

std::vector<StoredJob> ListJobHistory(const QString &db, const QString &customerCode, bool buddhist)
{
    const LongReads bigList;  // the whole history: a list may read longer than a desk's statement may wait
    Recordset rs;
    OpenRecordset(db, rs,
                  QStringLiteral("select jh_no,jh_running,jh_jobdate,jh_jobname,jh_jobamt,jh_user,jh_upcost,jh_waiting,jh_version "
                                 "from jobhist where jh_cs_id=? order by jh_no"),
                  {customerCode});
    std::vector<StoredJob> out;
    for (; !rs.eof(); rs.moveNext()) {
        StoredJob j;
        j.jobNo = int(rs.integer(QStringLiteral("jh_no")));
        j.docNo = rs.textOr(QStringLiteral("jh_running"));
        j.date = ShownStoredDate(rs.textOr(QStringLiteral("jh_jobdate")), buddhist);
        j.name = rs.textOr(QStringLiteral("jh_jobname"));
        // A job stored with rows waiting for a price run has no budget to show yet.
        j.total = job::StoredJobWaits(rs)
                      ? job::WaitingBudgetText()
                      : formatMoney(rs.numberOr(QStringLiteral("jh_jobamt")));
        j.user = rs.textOr(QStringLiteral("jh_user"));
        j.upCost = rs.textOr(QStringLiteral("jh_upcost"));
        j.version = rs.value(QStringLiteral("jh_version")).toLongLong();
        out.push_back(j);
    }
    return out;
}

std::optional<QString> JobComment(const QString &db, int jobNo)
{
    Recordset rs;
    OpenRecordset(db, rs, QStringLiteral("select jh_comment from jobhist where jh_no=?"), {jobNo});
    if (rs.eof() || rs.value(QStringLiteral("jh_comment")).isNull())
        return std::nullopt;
    return rs.textOr(QStringLiteral("jh_comment"));
}

void DeleteStoredJob(const QString &db, const StoredJob &listed)
{
    // The job the list showed, at the version it was read, with its pay schedule.
    bool again = false;
    RunDeleteStore([&] {
        RunRepeatable(db, [&] {
            if (!LockListedRecord(db, QStringLiteral("jobhist"), listed.jobNo, listed.version,
                                  listed.docNo + QLatin1Char(' ') + listed.name, std::exchange(again, true)))
                return;
            job::DeleteJobsWithTheirRows(db, QStringLiteral("jh_no=?"), {listed.jobNo});
        });
    });
}

std::vector<SaleBillRow> ListSaleBills(const QString &db, bool buddhist)
{
    const LongReads bigList;  // the whole history: a list may read longer than a desk's statement may wait
    Recordset rs;
    OpenRecordset(db, rs,
                  QStringLiteral("select js_no,js_cs_id,js_running2,js_saledate,js_user,js_saleamt,js_tax7,"
                                 "t.jt_running,t.jt_date from jobsale s left join jobsaletax t on t.jt_js_no=s.js_no "
                                 "order by js_no"));
    std::vector<SaleBillRow> out;
    for (; !rs.eof(); rs.moveNext()) {
        SaleBillRow b;
        b.billNo = int(rs.integer(QStringLiteral("js_no")));
        b.customer = rs.textOr(QStringLiteral("js_cs_id"));
        b.document = rs.textOr(QStringLiteral("js_running2"));
        b.date = ShownStoredDate(rs.textOr(QStringLiteral("js_saledate")), buddhist);
        b.seller = rs.textOr(QStringLiteral("js_user"));
        b.total = formatMoney(rs.numberOr(QStringLiteral("js_saleamt")));
        b.tax = formatMoney(rs.numberOr(QStringLiteral("js_tax7")));
        out.push_back(b);
        // A tax invoice issued later for the bill is a document of its own: listed under its own
        // number, right below the bill it was issued for and with that bill's number, dated when
        // it was issued, so the clerk finds it by the number the customer holds.
        const QString invoice = rs.textOr(QStringLiteral("jt_running"));
        if (!invoice.isEmpty() && invoice != b.document) {
            b.document = invoice;
            const QString issued = rs.textOr(QStringLiteral("jt_date"));
            if (!issued.isEmpty()) b.date = ShownStoredDate(issued, buddhist);
            out.push_back(b);
        }
    }
    return out;
}

}  // namespace qv::parties

#pragma once
// Reads of what the program stored, as the tests compare them with what a window shows: a stored
// job with its customer in the shape the job picker hands a billing window, and the sum of a sale
// bill's line amounts.
#include <optional>
#include "accounts/Billing.h"
#include "base/Database.h"
#include "base/Numeric.h"
#include "job/JobStore.h"
#include "sales/SaleBill.h"

namespace qv::test {

// The job jh_no with its customer's fields (empty when the customer row is gone); nullopt when
// there is no such job.
inline std::optional<accounts::PickedJob> LoadPickedJob(const QString &db, int jobNo)
{
    Recordset rs;
    OpenRecordset(db, rs,
                  QStringLiteral("select jh_cs_id, jh_running, jh_jobname, jh_jobamt, jh_waiting, cs_name, cs_add, "
                                 "cs_tell, cs_tax from jobhist left join customer on cs_id=jh_cs_id "
                                 "where jh_no=?"),
                  {jobNo});
    if (rs.eof()) return std::nullopt;
    accounts::PickedJob j;
    j.customerId = rs.textOr(QStringLiteral("jh_cs_id"));
    j.name = rs.textOr(QStringLiteral("cs_name"));
    j.address = rs.textOr(QStringLiteral("cs_add"));
    j.phone = rs.textOr(QStringLiteral("cs_tell"));
    j.taxNo = rs.textOr(QStringLiteral("cs_tax"));
    j.running = rs.textOr(QStringLiteral("jh_running"));
    j.jobName = rs.textOr(QStringLiteral("jh_jobname"));
    j.jobAmount = formatSatang(accounts::SatangOf(rs, QStringLiteral("jh_jobamt")));
    j.waitsForRun = job::StoredJobWaits(rs);
    return j;
}

// Sum of a sale bill's line amounts; QvError(13) for an amount that is not a number.
inline Fixed BillTotal(const sales::SaleBill &bill)
{
    Fixed total;
    for (int r = 1; r <= sales::BillLineCount(bill); ++r) total += bill.line(r).amount;
    return total;
}

}  // namespace qv::test

/*
 * Turns a chosen history row into one PickedJob and hands it to the target the picker was opened
 * with. JobPicker::pick decides from its context whether a colour is wanted, ReadPickedJob joins
 * the list row's texts with fresh reads of the job and the customer, and firstItemColour takes the
 * colour from the job's snapshot. The target runs last, so a read that throws leaves it uncalled.
 */
#include "parties/JobPicker.h"

#include "base/Database.h"
#include "base/Errors.h"
#include "base/Numeric.h"
#include "base/RecordVersion.h"
#include "job/JobSnapshot.h"
#include "job/JobStore.h"

namespace qv::parties {

namespace {

// Characters 273 and 274 of the first item's code name its aluminium colour.
std::optional<QString> firstItemColour(const QString &db, const QString &profile)
{
    const auto records = job::DecodeSnapshot(profile);
    if (records.empty())
        return std::nullopt;
    // mid counts from 0, hence 272. A code of 273 characters yields one character and a shorter
    // one none, so the size test below turns both away before the query.
    const QString colour = records.front().itemCode.mid(272, 2);
    if (colour == QLatin1String("AN"))
        return QStringLiteral("สีอลูมิเนียมไม่ระบุ");
    if (colour.size() != 2)
        return std::nullopt;
    Recordset rs;
    OpenRecordset(db, rs, QStringLiteral("select ac_desc from alucolor where ac_id=?"), {colour});
    if (rs.eof())
        return std::nullopt;
    return rs.textOr(QStringLiteral("ac_desc"));
}

}  // namespace

PickedJob ReadPickedJob(const QString &db, const QString &customerCode, const StoredJob &row, bool withColour)
{
    PickedJob p;
    p.jobNo = row.jobNo;
    p.customerCode = customerCode;
    p.quotationNo = row.docNo;
    p.jobDate = row.date;
    p.jobName = row.name;
    p.user = row.user;
    p.upCost = row.upCost;
    Recordset rs;
    OpenPickedRecord(db, rs, QStringLiteral("select jh_profile,jh_jobamt,jh_waiting from jobhist where jh_no=?"), {row.jobNo},
                     QStringList{RecordKindText(QStringLiteral("job")), row.docNo, row.name}.join(QLatin1Char(' ')).simplified());
    const QString profile = rs.textOr(QStringLiteral("jh_profile"));
    // The budget is the stored row's, not the list's text: the list shows a word, never a
    // figure, for a job whose rows wait for a price run.
    p.waitsForRun = job::StoredJobWaits(rs);
    if (!p.waitsForRun)
        p.total = formatMoney(rs.numberOr(QStringLiteral("jh_jobamt")));
    // Reopens the same recordset, so everything needed from the job row must be taken out above.
    OpenRecordset(db, rs, QStringLiteral("select cs_name,cs_add,cs_tell,cs_tax from customer where cs_id=?"),
                  {customerCode});
    if (!rs.eof()) {
        p.customerFound = true;
        p.customerName = rs.textOr(QStringLiteral("cs_name"));
        p.address = rs.textOr(QStringLiteral("cs_add"));
        p.phone = rs.textOr(QStringLiteral("cs_tell"));
        p.taxId = rs.textOr(QStringLiteral("cs_tax"));
    }
    if (withColour)
        p.colour = firstItemColour(db, profile);
    return p;
}

void JobPicker::pick(const QString &db, const QString &customerCode, const StoredJob &row)
{
    if (picked_)
        return;
    const bool reference = context_ == QLatin1String("C") || context_ == QLatin1String("G");
    const PickedJob job = ReadPickedJob(db, customerCode, row, reference);
    // Set after the read, so a pick that threw can be tried again, and before the target runs, so
    // a pick made from inside it returns at once.
    picked_ = true;
    if (target_)
        target_(job);
}

}  // namespace qv::parties

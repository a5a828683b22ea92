#pragma once
// A customer's stored jobs (table `jobhist`) as the job history lists them, their comments and
// the removal of one job, and the stored sale bills (table `jobsale`, read only) that the counter
// sale's F3 lists in the same window. Dates show in the configured calendar ("dd/mm/yyyy").
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>
#include <vector>

namespace qv::parties {

struct StoredJob {
    int jobNo = 0;       // jh_no
    QString docNo;       // jh_running
    QString date;        // jh_jobdate as shown
    QString name;        // jh_jobname
    QString total;       // jh_jobamt, two decimals with grouping
    QString user;        // jh_user
    QString upCost;      // jh_upcost as stored
    qint64 version = 0;  // jh_version as read
};
std::vector<StoredJob> ListJobHistory(const QString &db, const QString &customerCode, bool buddhist);

// The job's comment; nullopt when it is NULL or the job is gone.
std::optional<QString> JobComment(const QString &db, int jobNo);
// Removes the one stored job a list showed (its number, at the version read) with the rows that
// belong to it (its pay schedule: job/JobStore.h DeleteJobsWithTheirRows); nothing else is touched. Gone since: 3001 naming it as listed; saved since: 140; nothing deleted either way.
void DeleteStoredJob(const QString &db, const StoredJob &listed);

struct SaleBillRow {
    int billNo = 0;      // js_no
    QString customer;    // js_cs_id
    QString document;    // js_running2, or the tax invoice's jt_running
    QString date;        // the date of js_saledate (the invoice's: jt_date) as shown
    QString seller;      // js_user
    QString total;       // js_saleamt, two decimals with grouping
    QString tax;         // js_tax7, two decimals with grouping
};
// Every stored bill by its number; a tax invoice issued later for a bill has a row of its own right
// below the bill's, with the bill's number and figures, its own document number and the date it
// was issued.
std::vector<SaleBillRow> ListSaleBills(const QString &db, bool buddhist);

// A stored "yyyy-mm-dd…" text as the lists show it; a text that is no date stays as stored.
QString ShownStoredDate(const QString &stored, bool buddhist);

}  // namespace qv::parties

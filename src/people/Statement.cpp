/*
 * Copies one month's pay data from the main database into the report store. StageStatement opens
 * both recordsets and fetches the overtime rate before it touches the report store, so an error
 * there leaves the earlier staging as it was. It then empties and refills three tables through
 * run, whose exceptions lead to the rollback.
 */
#include "people/Statement.h"

#include <QSqlError>
#include <QSqlQuery>
#include "base/Database.h"
#include "base/Errors.h"
#include "people/Stamps.h"

namespace qv::people {

namespace {

// Values bind by position, so `binds` must follow the order of the question marks. A failed
// statement throws, which is how StageStatement's catch block gets to undo the work.
void run(QSqlDatabase &report, const QString &sql, const QVariantList &binds = {})
{
    QSqlQuery q(report);
    q.prepare(sql);
    for (const QVariant &v : binds)
        q.addBindValue(v);
    if (!q.exec())
        throw QvError(err::StatementFailed, q.lastError().text());
}

}  // namespace

QString PayTypeWord(const QString &payType)
{
    if (payType == QLatin1String("M"))
        return QStringLiteral("เดือน");
    if (payType == QLatin1String("D"))
        return QStringLiteral("วัน");
    return {};
}

StagedStatement StageStatement(const QString &db, QSqlDatabase report, const QDate &month)
{
    // The month is a half-open range: any day in December 2024 gives 2024-12-01 up to but
    // excluding 2025-01-01, so month length and year end need no special case.
    const QDate first(month.year(), month.month(), 1);
    const QDate next = first.addMonths(1);
    Recordset people;
    OpenRecordset(db, people,
                  QStringLiteral("select ep_id, ep_name, ep_ent, ep_salary, ep_typ_salary from employee "
                                 "where ep_status='0' or ep_id in (select st_ep_id from stamp where st_date>=? and st_date<?) "
                                 "order by ep_id"),
                  {first, next});
    Recordset stamps;
    OpenRecordset(db, stamps,
                  QStringLiteral("select st_ep_id, st_date, st_site, st_work, st_pay, st_ot, st_loan, st_comment from stamp "
                                 "where st_date>=? and st_date<? order by st_date, st_ep_id"),
                  {first, next});
    const double overtime = OvertimeRate(db);

    StagedStatement staged;
    if (!report.transaction())
        throw QvError(err::ReportEngine, report.lastError().text());
    try {
        run(report, QStringLiteral("delete from employee"));
        run(report, QStringLiteral("delete from stamp"));
        run(report, QStringLiteral("delete from overtime"));
        for (; !people.eof(); people.moveNext(), ++staged.employees) {
            const QString type = people.textOr(QStringLiteral("ep_typ_salary"));
            // No column names are given, so the values must stay in the staging table's own column
            // order; the same holds for the two inserts below.
            run(report, QStringLiteral("insert into employee values (?, ?, ?, ?, ?, ?)"),
                {people.text(QStringLiteral("ep_id")), people.textOr(QStringLiteral("ep_name")),
                 people.textOr(QStringLiteral("ep_ent")), people.numberOr(QStringLiteral("ep_salary")), type,
                 PayTypeWord(type)});
        }
        // Dates go in as ISO text such as 2024-03-05, which sorts as text in calendar order.
        for (; !stamps.eof(); stamps.moveNext(), ++staged.stamps)
            run(report, QStringLiteral("insert into stamp values (?, ?, ?, ?, ?, ?, ?, ?)"),
                {stamps.text(QStringLiteral("st_ep_id")),
                 stamps.value(QStringLiteral("st_date")).toDate().toString(QStringLiteral("yyyy-MM-dd")),
                 stamps.textOr(QStringLiteral("st_site")), stamps.numberOr(QStringLiteral("st_work")),
                 stamps.numberOr(QStringLiteral("st_pay")), stamps.numberOr(QStringLiteral("st_ot")),
                 stamps.numberOr(QStringLiteral("st_loan")), stamps.textOr(QStringLiteral("st_comment"))});
        run(report, QStringLiteral("insert into overtime values (?)"), {overtime});
    } catch (...) {
        // Undoes the deletes too, then passes the original error on to the caller.
        report.rollback();
        throw;
    }
    if (!report.commit())
        throw QvError(err::ReportEngine, report.lastError().text());
    return staged;
}

}  // namespace qv::people

#pragma once
// The monthly pay statement's staging: the working employees and every employee one of the month's
// stamps belongs to (a leaver's last month too, so no stamp is left without its employee), the
// month's stamps of everybody in date order, and the overtime rate. Written into the report store
// in one transaction, values bound.
#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace qv::people {

struct StagedStatement {
    int employees = 0;
    int stamps = 0;
};
// Empties and refills the staging tables employee, stamp and overtime of the report store.
StagedStatement StageStatement(const QString &db, QSqlDatabase report, const QDate &month);

// The word of a pay type: "เดือน" for "M", "วัน" for "D", empty for anything else.
QString PayTypeWord(const QString &payType);

}  // namespace qv::people

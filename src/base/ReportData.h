#pragma once
// The report staging store: Report/Data.db (SQLite) in the program folder, in place of the
// desktop-database file and its registered data source. Print routines empty and refill its
// tables before rendering.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace qv {

class ReportData {
public:
    // The start-up check of the login dialog: makes sure the store exists with its tables.
    // Returns the messages the user must see (empty when all is well).
    static QStringList ensure(const QString &programDir);
    static QString path(const QString &programDir);
    // The open staging connection ("Data V3.0"); ensure() first.
    static QSqlDatabase connection(const QString &programDir);
};

}  // namespace qv

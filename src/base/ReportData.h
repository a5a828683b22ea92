#pragma once
// The report staging store, in place of the desktop-database file and its registered data
// source: print routines empty and refill its tables before rendering. It is one SQLite file per
// running program, in a temporary folder of the program's own (readable by its user alone,
// removed when the program ends), made from the creation script schema/report.sql: two programs
// started from one program folder, or by two users of it, never read each other's rows, and a
// user who may not write the program folder still prints. A thread other than the program's main
// one (a workstation of the load tests) stages in a file of its own.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace qv {

class ReportData {
public:
    // The start-up check of the login dialog: makes sure the store exists with its tables.
    // Returns the messages the user must see (empty when all is well).
    static QStringList ensure(const QString &programDir);
    // This program's (this thread's) staging file. The program folder holds the templates, not
    // the staged rows: the argument names the program, whose staging is the same whichever
    // folder is given.
    static QString path(const QString &programDir);
    // The staging folders of this user's programs that ended without removing theirs (a crash, a
    // kill), left in the temporary folder; those of programs still running stay. Run at start.
    static void removeLeftovers();
    // The open staging connection ("Data V3.0"); ensure() first.
    static QSqlDatabase connection(const QString &programDir);
};

}  // namespace qv

#pragma once
// A table whose triggers the server failed to read as it opened it: a cluster node that ended the
// statement part way through reading them (another node's write won) leaves that opened copy of
// the table in its cache with its triggers broken, and every later statement that takes that copy
// fails with the parse error (1064, "... has an error in its body") however often it runs, though
// the triggers as stored are whole. RunTransaction runs the work again once the server has been
// made to open the table anew (ReopenTable).
#include <QSqlError>
#include <QString>
#include "base/Database.h"

namespace qv {

class BrokenTriggers : public LockConflict {
public:
    BrokenTriggers(const QString &table, const QString &detail) : LockConflict(err::RecordBusy, detail), table(table) {}
    QString table;  // the table the statement writes; empty when the statement names none
};

// The server's error is that of a table opened with its triggers broken.
bool IsBrokenTriggers(const QSqlError &e);
// The table a writing statement names first (insert, replace, update, delete), empty for others.
QString WrittenTable(const QString &sql);
// Makes the server open `table` of `dbName` anew, with the tables its triggers write, which a
// statement on it opens too: an alteration that sets the table's comment to what it is changes
// nothing stored, and the server drops every opened copy of the table it keeps (on every node of a
// cluster). A login may alter its company's tables (the catalogue widens them); where it cannot,
// the work meets the same error again and reports it.
void ReopenTable(const QString &dbName, const QString &table);

}  // namespace qv

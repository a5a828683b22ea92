#pragma once
// What a piece of work costs in exchanges with the server, as the server itself counts them: the
// statements it was sent on this thread's session with a database (its Questions, less the
// asking), beside the requests the data layer sent over every connection (Db::roundTrips). A save
// whose cost is a constant of its tables counts the same for a few rows as for many.
#include <QString>
#include <QtGlobal>
#include "base/Database.h"

namespace qv::test {

struct Exchanges {
    qint64 server = 0;  // statements the server counted on the session
    qint64 sent = 0;    // requests the data layer sent
    bool operator==(const Exchanges &) const = default;
    QString text() const { return QStringLiteral("%1 statements, %2 requests").arg(server).arg(sent); }
};

// The session's count of statements so far, the asking included.
inline qint64 ServerQuestions(const QString &db)
{
    Recordset rs;
    OpenRecordset(db, rs, QStringLiteral("show session status where Variable_name='Questions'"));
    return rs.eof() ? 0 : rs.value(1).toLongLong();
}

// The exchanges `work` had with the server about db.
template <typename Work>
Exchanges ExchangesOf(const QString &db, Work &&work)
{
    const qint64 server = ServerQuestions(db);
    const qint64 sent = Db::roundTrips();
    work();
    const qint64 sentNow = Db::roundTrips();
    return {ServerQuestions(db) - server - 1, sentNow - sent};
}

}  // namespace qv::test

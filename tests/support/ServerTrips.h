#pragma once
// What one call costs the server, by its own counters on the connection the call uses: the
// exchanges the client sent (Db::roundTrips) and the statements the server ran (its session's
// Questions). A save whose cost grows with its rows shows here as a count that grows with them.
#include <QString>
#include <cstdlib>
#include <utility>
#include "base/Database.h"

namespace qv::test {

struct ServerTrips {
    qint64 sent = 0;        // requests the client sent
    qint64 statements = 0;  // statements the server counted, less the counting's own
};

// Two calls cost the same: the same exchanges, and the same statements but for one. A store now
// and then clears old write tokens with one more statement in a request it sends anyway, whatever
// its rows (base/WriteToken.cpp); a cost that grows with rows differs by a statement a row.
inline bool SameCost(const ServerTrips &a, const ServerTrips &b)
{
    return a.sent == b.sent && std::abs(a.statements - b.statements) <= 1;
}

inline qint64 ServerQuestions(const QString &db)
{
    return Db::scalar(db, QStringLiteral("select variable_value from information_schema.session_status "
                                         "where variable_name='QUESTIONS'"))
        .toLongLong();
}

template <class Call>
ServerTrips TripsOf(const QString &db, Call &&call)
{
    const qint64 questions = ServerQuestions(db);
    const qint64 sent = Db::roundTrips();
    std::forward<Call>(call)();
    ServerTrips t;
    t.sent = Db::roundTrips() - sent;
    t.statements = ServerQuestions(db) - questions - 1;  // less the first count's own question
    return t;
}

}  // namespace qv::test

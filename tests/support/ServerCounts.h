#pragma once
// What a piece of work costs in exchanges with the server, as the server itself counts them: the
// statements it was sent on this thread's session with a database (its Questions, less the
// asking), beside the requests the data layer sent over every connection (Db::roundTrips). A save
// whose cost is a constant of its tables counts the same for a few rows as for many. A store's
// token clears expired tokens now and then (one token in sixteen, base/WriteToken): that delete,
// which has nothing to do with the rows, is left out of the server's count.
#include <QMap>
#include <QSet>
#include <QString>
#include <QtGlobal>
#include "base/Database.h"
#include "base/ServerWaits.h"

namespace qv::test {

struct Exchanges {
    qint64 server = 0;  // statements the server counted on the session
    qint64 sent = 0;    // requests the data layer sent
    QMap<QString, qint64> kinds;  // the server's count by kind of statement (Com_select ...)
    bool operator==(const Exchanges &o) const { return server == o.server && sent == o.sent; }
    QString text() const
    {
        QString t = QStringLiteral("%1 statements, %2 requests:").arg(server).arg(sent);
        for (auto it = kinds.cbegin(); it != kinds.cend(); ++it)
            t += QStringLiteral(" %1 %2").arg(it.key()).arg(it.value());
        return t;
    }
};

// The session's counts so far, the asking included: Questions and each kind of statement.
inline QMap<QString, qint64> ServerStatusCounts(const QString &db)
{
    Recordset rs;
    OpenRecordset(db, rs, QStringLiteral("show session status where Variable_name='Questions' or Variable_name like 'Com\\_%'"));
    QMap<QString, qint64> out;
    for (; !rs.eof(); rs.moveNext())
        out.insert(rs.value(0).toString(), rs.value(1).toLongLong());
    return out;
}

// The press tokens db keeps.
inline QSet<QString> StoredTokens(const QString &db)
{
    Recordset rs;
    OpenRecordset(db, rs, QStringLiteral("select wt_token from writetoken"));
    QSet<QString> out;
    for (; !rs.eof(); rs.moveNext())
        out.insert(rs.value(0).toString());
    return out;
}

// The exchanges `work` had with the server about db.
template <typename Work>
Exchanges ExchangesOf(const QString &db, Work &&work)
{
    const QSet<QString> tokens = StoredTokens(db);
    const QMap<QString, qint64> before = ServerStatusCounts(db);
    const qint64 sent = Db::roundTrips();
    work();
    const qint64 sentNow = Db::roundTrips();
    const QMap<QString, qint64> after = ServerStatusCounts(db);
    Exchanges e{after.value(QStringLiteral("Questions")) - before.value(QStringLiteral("Questions")) - 1, sentNow - sent, {}};
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (const qint64 n = it.value() - before.value(it.key()); n != 0 && it.key() != QLatin1String("Questions"))
            e.kinds.insert(it.key(), n);
    for (const QString &token : StoredTokens(db))
        if (!tokens.contains(token) && token.startsWith(QLatin1Char('0'))) {
            --e.server;
            e.kinds[QStringLiteral("Com_delete")] -= 1;
        }
    return e;
}

// The exchanges of a paper's work: a report reads on a connection of its own (LongReads), and
// the server counts each connection's statements apart, so the count is taken there.
template <typename Work>
Exchanges ReportExchangesOf(const QString &db, Work &&work)
{
    const LongReads reads;
    return ExchangesOf(db, std::forward<Work>(work));
}

}  // namespace qv::test

#include "base/Database.h"
#include "base/FailedIn.h"
#include "base/BrokenTriggers.h"
#include "base/StoreUnderWay.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QThread>
#include <QTimeZone>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <ctime>
#include <mutex>
#include "base/Errors.h"
#include "base/NamedMessage.h"
#include "base/PressClock.h"
#include "base/ReadAgain.h"
#include "base/ServerLock.h"
#include "base/ServerWaits.h"
#include "base/SessionPin.h"
#include "base/StatementText.h"
#include "base/Statements.h"
#include "base/Repeatable.h"
#include "base/WriteToken.h"

namespace qv {

namespace {

std::mutex settingsMutex;
Settings &currentSettings() {
    static Settings s;
    return s;
}
std::atomic<qint64> trips{0};
thread_local QString threadHost;
thread_local int threadPort = 0;
std::atomic<qint64> retries{0};

QString connectionName(const QString &dbName) {
    // Connections belong to one thread; a test that draws from two threads gets two.
    return QStringLiteral("qv:%1:%2").arg(quintptr(QThread::currentThreadId())).arg(dbName);
}

// The LongReads alive on this thread; their reads go on a connection of their own.
thread_local int longReads = 0;
QString longConnectionName(const QString &dbName) { return connectionName(dbName) + QStringLiteral(":long"); }

std::atomic<ServerWaitHook> waitHook{nullptr};
// Before a statement leaves the windows' thread: the window shows that it waits.
void announceWait() {
    const ServerWaitHook hook = waitHook.load();
    if (hook && QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
        hook();
}

std::mutex namesMutex;
QStringList &knownNames() {
    static QStringList names;
    return names;
}

bool connectionLost(const QSqlError &e) {
    // 2006 gone away, 2013 lost during a statement, 2055 lost at a system call, 4031 dropped by
    // the server for inactivity; 1053 the server is shutting down, 1927 the connection was killed,
    // 1047 a cluster node that has left its cluster's primary part and takes no work.
    static const QStringList codes = {QStringLiteral("2006"), QStringLiteral("2013"), QStringLiteral("2055"),
                                      QStringLiteral("4031"), QStringLiteral("1053"), QStringLiteral("1927"),
                                      QStringLiteral("1047")};
    return codes.contains(e.nativeErrorCode());
}

// How long a statement may wait for the server's answer ([General] DbWaitSeconds, 30 by default):
// a server that stops answering (paused, its machine frozen, a network cut that sends no reset) is
// then taken for gone, as one that dropped the connection, instead of freezing the desk for good.
// It leaves a lock wait (LockWaitSeconds) its own answer.
int waitSecondsOf(const Settings &s) {
    bool ok = false;
    const int n = s.value(QStringLiteral("DbWaitSeconds")).trimmed().toInt(&ok);
    return ok && n > LockWaitSeconds ? std::min(n, 3600) : 30;
}

// How long a report's or a big list's read may wait ([General] DbReportWaitSeconds, 300 by
// default): a slow answer to a long read is no frozen server, but a server that answers nothing
// still ends it. Never shorter than a statement's own wait.
int reportWaitSecondsOf(const Settings &s) {
    bool ok = false;
    const int n = s.value(QStringLiteral("DbReportWaitSeconds")).trimmed().toInt(&ok);
    return std::max(ok && n > 0 ? std::min(n, 86400) : 300, waitSecondsOf(s));
}

// The servers that did not answer within the wait, and when: the next connection of this thread
// goes to another server of the list, and none is opened on one of them for a while, so that a
// frozen server costs the desk one wait, not one for each reopening.
QHash<QString, qint64> &unanswering() {
    static thread_local QHash<QString, qint64> since;
    return since;
}
QString serverKey(const QString &host, int port) { return host + QLatin1Char(':') + QString::number(port); }
bool answeredLately(const QString &host, int port, int waitSeconds) {
    const auto it = unanswering().constFind(serverKey(host, port));
    return it == unanswering().cend() || QDateTime::currentMSecsSinceEpoch() - it.value() >= qint64(waitSeconds) * 1000;
}
bool silentJustNow(const QString &host, int port) {
    const auto it = unanswering().constFind(serverKey(host, port));
    return it != unanswering().cend() && QDateTime::currentMSecsSinceEpoch() - it.value() < 2000;
}
// A server of the list did not answer within the desk's wait, that long ago at most.
bool silentLately() {
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const qint64 wait = qint64(StatementWaitSeconds()) * 1000;
    return std::any_of(unanswering().cbegin(), unanswering().cend(), [&](qint64 since) { return now - since < wait; });
}
void markUnanswering(const QSqlDatabase &db) {
    unanswering().insert(serverKey(db.hostName(), db.port()), QDateTime::currentMSecsSinceEpoch());
}
// The press running on this thread has (nearly) no time left: a statement or connection that
// failed now was ended by its press's wait, as one silent for the whole wait would be.
bool pressTimeUp() {
    const std::optional<qint64> left = PressClock::left();
    return left && *left <= 500;
}

// What the clerk reads for a statement the server refused: each error the program can meet says
// what happened. A missing table or column is what the design's own message names (a thickness or
// colour whose price column does not exist), so those keep it.
int errorNumber(const QSqlError &e) {
    if (connectionLost(e))
        return err::ConnectionFailed;
    const int code = e.nativeErrorCode().toInt();
    switch (code) {
    case 1406:  // a text longer than its column: a value the box cannot take (raised named, below)
    case 1264:  // a number outside its column's range: a value the box cannot take
    case 1048:  // a required value left empty
    case 1366:  // a value of the wrong kind for its column
    case 1292:
    case 4025:  // a check the table makes
        return err::InvalidValue;
    case 1205:  // a lock another desk or program holds (a row, a table) was waited for LockWaitSeconds
    case 1213:  // the losing side of a deadlock, once RunTransaction has given up
        return err::RecordBusy;
    case 1062:  // a key or code already stored
    case 1586:
        return err::DuplicateKey;
    case 1054:  // no such column
    case 1146:  // no such table
    case 1091:  // no such column or key to drop
        return err::StatementFailed;
    default:
        return code >= 2000 && code < 3000 ? err::ConnectionFailed : err::ServerRefused;
    }
}

// A port past 65535 or below 1 in the ini (message 136).
constexpr int NotAPort = 136;

// 1213 chosen as a deadlock's victim, or a Galera certification conflict (the server rolled the
// transaction back): RunTransaction runs it again. A lock wait that timed out (1205) is not: the
// other desk is still working on the record, so waiting again would only freeze this one.
// 1305: the savepoint a transaction begins with is gone, because the server rolled the transaction
// back without saying so (see Transaction): the same conflict, found later.
// 1710, 1711: a versions' trigger read while a cluster node was still writing it down (its text
// cut at a different word each time): the statement did nothing, and the work runs again.
bool lockConflict(const QSqlError &e) {
    const QString code = e.nativeErrorCode();
    return code == QLatin1String("1213") || code == QLatin1String("1305") || code == QLatin1String("1710")
           || code == QLatin1String("1711");
}

// 1047: a cluster node that has left its primary part refused the statement before running it, and
// a statement list stops at its first error: the statement named and those after it did nothing.
class NodeRefused : public QvError {
public:
    NodeRefused(const QString &statement, const QString &detail)
        : QvError(err::ConnectionFailed, detail), statement(statement) {}
    QString statement;
};

// A read outside a store (`readOutsideStore`, and no StoreUnderWay) that waited in vain for another
// desk's or program's lock stopped no save: its message says that nothing could be read and nothing
// was changed (135), whether it was the first statement of a round trip or a later one.
[[noreturn]] void throwStatement(const QSqlError &e, const QString &sql, bool readOutsideStore) {
    const QString detail = e.text() + QStringLiteral(" [") + sql.left(200) + QStringLiteral("]");
    if (readOutsideStore && !StoreUnderWay::active() && e.nativeErrorCode() == QLatin1String("1205"))
        throw QvError(err::ReadBusy, detail);
    if (e.nativeErrorCode() == QLatin1String("1047"))
        throw NodeRefused(sql, detail);
    if (IsBrokenTriggers(e))
        throw BrokenTriggers(WrittenTable(sql), detail);
    if (lockConflict(e))
        throw LockConflict(err::RecordBusy, detail);
    // A number past its column's range or a text past its column's length: message 100 naming the
    // column, which a window maps to its box. Pictures are measured before they are sent, so the
    // picture-size message never stands for a text typed too long.
    if (e.nativeErrorCode() == QLatin1String("1264") || e.nativeErrorCode() == QLatin1String("1406"))
        throw ColumnRangeError(ColumnOfServerText(e.databaseText()), detail);  // a window names its box
    throw QvError(errorNumber(e), detail);
}

[[noreturn]] void raiseStatement(const QString &dbName, const QSqlError &e, const QString &sql, bool readOutsideStore = false) {
    FailingIn(dbName, [&] { throwStatement(e, sql, readOutsideStore); });
    std::abort();  // throwStatement always throws
}

// A statement that only reads: sending it again on a new connection changes nothing.
bool isRead(const QString &sql) {
    // A union of bracketed reads (each with its own lock clause) opens with a bracket.
    static const QRegularExpression re(QStringLiteral("^[\\s(]*(select|show|describe|desc|explain|checksum)\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(sql).hasMatch();
}

bool inTransaction(const QSqlDatabase &db) {
    return db.isValid() && db.driver()->property("qv_in_transaction").toBool();
}
void setInTransaction(const QSqlDatabase &db, bool on) {
    if (db.isValid())
        db.driver()->setProperty("qv_in_transaction", on);
}

struct Server {
    QString host;
    int port = 0;
};

// The ini's port as a person writes it: digits only, 1 to 65535. Anything else (letters after
// the digits, a sign, a port past 65535, which the driver would cut to 16 bits and so reach another
// server's port) is message 136, and nothing is tried.
int portOf(const QString &text, const QString &where) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    const QString t = text.trimmed();
    const int port = digits.match(t).hasMatch() ? t.toInt() : 0;
    if (port < 1 || port > 65535)
        throw QvError(NotAPort, QStringLiteral("%1 is no port (1-65535): \"%2\"").arg(where, text));
    return port;
}

// Every server the settings name, in the ini's order: "a,b,c", each "host" (on DbPort),
// "host:port", "[IPv6 address]:port" or a bare IPv6 address (its colons are no port).
std::vector<Server> listedServers(const Settings &s) {
    std::vector<Server> listed;
    for (const QString &entry : s.DbServer.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString e = entry.trimmed();
        if (e.isEmpty())
            continue;
        const QString where = QStringLiteral("the port of DbServer's \"%1\"").arg(e);
        if (e.startsWith(QLatin1Char('['))) {
            const qsizetype close = e.indexOf(QLatin1Char(']'));
            const QString rest = close < 0 ? QString() : e.mid(close + 1).trimmed();
            if (close < 0 || (!rest.isEmpty() && !rest.startsWith(QLatin1Char(':'))))
                throw QvError(NotAPort, where);
            listed.push_back({e.mid(1, close - 1), rest.isEmpty() ? s.DbPort : portOf(rest.mid(1), where)});
        } else if (e.count(QLatin1Char(':')) == 1) {
            const qsizetype colon = e.indexOf(QLatin1Char(':'));
            listed.push_back({e.left(colon).trimmed(), portOf(e.mid(colon + 1), where)});
        } else {
            listed.push_back({e, s.DbPort});
        }
    }
    if (listed.empty())
        listed.push_back({QStringLiteral("127.0.0.1"), s.DbPort});
    for (const Server &server : listed)
        if (server.port < 1 || server.port > 65535)
            throw QvError(NotAPort, QStringLiteral("DbPort=%1 is no port").arg(server.port));
    return listed;
}

// The servers a connection may be opened on, in the order tried: the thread's own node first
// (workers spread over a cluster), then every server the settings name, starting from the one
// this thread last reached, so that a workstation whose node is gone goes on with the next one of
// the cluster.
thread_local int lastGoodServer = 0;
std::vector<Server> serversOf(const Settings &s) {
    const std::vector<Server> listed = listedServers(s);
    std::vector<Server> order;
    if (!threadHost.isEmpty())
        order.push_back({threadHost, threadPort});
    const int n = int(listed.size());
    for (int i = 0; i < n; ++i) {
        const Server &c = listed[size_t((lastGoodServer + i) % n)];
        if (std::none_of(order.begin(), order.end(), [&](const Server &o) { return o.host == c.host && o.port == c.port; }))
            order.push_back(c);
    }
    return order;
}

// A connection error, or a cluster node that takes no work: another server (or a later try) may
// answer. Anything else the server said to a setting is its refusal.
bool connectionFault(const QSqlError &e) {
    return connectionLost(e) || e.nativeErrorCode().toInt() >= 2000 || e.nativeErrorCode().isEmpty();
}

enum class Session { Pinned, Failed, Refused };

// Sent once on every new connection: the pinned session (PinSession); besides, a lock another desk
// holds is waited for LockWaitSeconds at most (the store then reports the record busy instead of
// freezing the desk), a row's lock as much as a whole table's or a table's definition (another
// program's `lock tables`, a dump, a schema change), which the server would otherwise wait for a
// day; on a Galera node a read first waits until the node has applied every write the cluster
// committed before it, so a key or number read under a lock is never one another node has already
// used. Refused, with `refusal`, when the server would not take the session.
Session setUpSession(QSqlDatabase &db, const Settings &s, QString &refusal) {
    QSqlQuery q(db);
    const QString pinned = PinnedSessionSettings(s, refusal);
    if (pinned.isEmpty())
        return Session::Refused;
    const QString set = QStringLiteral("set session %1, innodb_lock_wait_timeout=%2, lock_wait_timeout=%2").arg(pinned).arg(LockWaitSeconds);
    bool done = q.exec(set + QStringLiteral(", wsrep_sync_wait=1"));
    // A server without replication does not know the last variable.
    if (!done && q.lastError().nativeErrorCode() == QLatin1String("1193"))
        done = q.exec(set);
    if (!done) {
        if (connectionFault(q.lastError()))
            return Session::Failed;
        refusal = PinRefusal(q.lastError().databaseText());
        return Session::Refused;
    }
    // A node that is leaving its cluster, or not yet in it, takes the settings but no read.
    if (!PinnedSessionHolds(q, s, refusal))
        return Session::Failed;
    return refusal.isEmpty() ? Session::Pinned : Session::Refused;
}

QSqlDatabase openSession(const QString &dbName, bool forceReopen, bool longRead) {
    const QString name = longRead ? longConnectionName(dbName) : connectionName(dbName);
    QSqlDatabase db;
    Settings s;
    {
        std::lock_guard lock(settingsMutex);
        s = currentSettings();
    }
    if (QSqlDatabase::contains(name)) {
        db = QSqlDatabase::database(name, false);
        // A connection of a thread that has ended under the same thread id belongs to no thread
        // that can use it: it goes, and this thread opens its own.
        if (!db.isValid()) {
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
        }
    }
    if (db.isValid()) {
        if (forceReopen)
            db.close();
        if (db.isOpen())
            return db;
    } else {
        db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
        db.setDatabaseName(dbName);
        db.setUserName(s.DbUser);
        db.setPassword(s.DbPassword);
        std::lock_guard lock(namesMutex);
        knownNames() << name;
    }
    // The read and write limits bound every answer, the handshake of a new connection too; inside
    // a press, no limit goes past the time the press has left (base/PressClock.h).
    int limit = longRead ? reportWaitSecondsOf(s) : waitSecondsOf(s);
    int connectLimit = 5;
    if (const std::optional<qint64> left = PressClock::left()) {
        if (*left <= 0)
            throw QvError(err::ConnectionFailed, QStringLiteral("the server did not answer within the wait"));
        const int seconds = int((*left + 999) / 1000);
        limit = std::min(limit, seconds);
        connectLimit = std::min(connectLimit, seconds);
    }
    QString options = QStringLiteral("CLIENT_FOUND_ROWS;MYSQL_OPT_CONNECT_TIMEOUT=%1;MYSQL_OPT_READ_TIMEOUT=%2;"
                                     "MYSQL_OPT_WRITE_TIMEOUT=%2").arg(connectLimit).arg(limit);
    if (!s.DbSocket.isEmpty() && threadHost.isEmpty())
        options += QStringLiteral(";UNIX_SOCKET=") + s.DbSocket;
    if (!s.DbSslCa.isEmpty())
        options += QStringLiteral(";SSL_CA=") + s.DbSslCa;
    db.setConnectOptions(options);
    announceWait();
    QString refusal;
    if (!s.DbSocket.isEmpty() && threadHost.isEmpty()) {
        const Session session = db.open() ? setUpSession(db, s, refusal) : Session::Failed;
        if (session == Session::Pinned) {
            PressClock::answered();
            NoteServerAnswered();
            return db;
        }
        // The driver's text names host and user, never the password.
        const QString why = db.lastError().text();
        db.close();
        if (session == Session::Refused)
            throw NamedError(err::ConnectionFailed, refusal, QString(), QStringLiteral("session not pinned on ") + s.DbSocket);
        throw QvError(err::ConnectionFailed, why);
    }
    std::vector<Server> servers = serversOf(s);
    const int wait = waitSecondsOf(s);
    // A server that did not answer lately is tried after every other, not passed over: the only
    // server of a workstation (or the last one left of a cluster) may answer again at any moment,
    // and a desk that did not ask it would say "cannot connect" to a server that is back. Only
    // the reopening that follows its silence at once (the same statement) does not wait for it again.
    std::stable_partition(servers.begin(), servers.end(),
                          [&](const Server &c) { return answeredLately(c.host, c.port, wait); });
    QString why;
    for (const Server &server : servers) {
        if (silentJustNow(server.host, server.port)) {
            why = QStringLiteral("the server %1:%2 did not answer within %3 s").arg(server.host).arg(server.port).arg(wait);
            continue;
        }
        db.setHostName(server.host);
        db.setPort(server.port);
        // A node that is shutting down or has left its cluster may still take the connection but
        // refuse its work: the next one is tried.
        const qint64 began = QDateTime::currentMSecsSinceEpoch();
        const Session session = db.open() ? setUpSession(db, s, refusal) : Session::Failed;
        if (session == Session::Refused) {
            // Not worked on, and not taken for silent: the next server of a cluster may take it.
            why = QStringLiteral("the server %1:%2 would not take the session: %3").arg(server.host).arg(server.port).arg(refusal);
            db.close();
            continue;
        }
        if (session == Session::Pinned) {
            PressClock::answered();
            NoteServerAnswered();
            const std::vector<Server> listed = listedServers(s);
            for (size_t i = 0; i < listed.size(); ++i)
                if (listed[i].host == server.host && listed[i].port == server.port)
                    lastGoodServer = int(i);
            return db;
        }
        why = db.lastError().text();
        if (QDateTime::currentMSecsSinceEpoch() - began >= qint64(wait) * 1000 - 500 || pressTimeUp())
            markUnanswering(db);
        db.close();
    }
    if (!refusal.isEmpty())
        throw NamedError(err::ConnectionFailed, refusal, QString(), why);
    throw QvError(err::ConnectionFailed, why);
}

QSqlDatabase openConnection(const QString &dbName, bool forceReopen, bool longRead = false) {
    return FailingIn(dbName, [&] { return openSession(dbName, forceReopen, longRead); });
}

// Apart, and further apart each time, so that the sides of a conflict do not meet again at once:
// on a cluster every node's writers of one counter row conflict at commit.
void pauseAfterConflict(int attempt) {
    const int pause = std::min(5 << std::min(attempt - 1, 7), 640);
    QThread::msleep(quint64(pause / 2 + QRandomGenerator::global()->bounded(pause)));
}

// The connection's server still takes work. A node being shut down or cut off from its cluster's
// primary part answers with an error or not at all: even a read of nothing fails its wait for the
// cluster, which the server reports as a lock wait (1205).
bool takesWork(QSqlDatabase &db) {
    if (!db.isValid() || !db.isOpen())
        return false;
    QSqlQuery q(db);
    ++trips;
    return WithinPressTime(db, [&] { return q.exec(QStringLiteral("select 1")); }) && q.next();
}

// The statement failed because its node no longer takes work, before doing anything: refused
// unrun (1047), or a read's wait for the cluster failed on a node that now answers nothing (1205,
// which a real lock wait on a node that still works also gives).
bool refusedByLeavingNode(const QSqlError &e, QSqlDatabase &db) {
    if (e.nativeErrorCode() == QLatin1String("1047"))
        return true;
    // A node shutting down stops a statement reading its table's triggers part way (1710, 1711:
    // "an error in its body"), at whatever word it had reached.
    const QString code = e.nativeErrorCode();
    return (code == QLatin1String("1205") || code == QLatin1String("1710") || code == QLatin1String("1711")) && !takesWork(db);
}

// How a statement may be sent again on a reopened connection after the server dropped the old one.
enum class Resend {
    Never,     // its answer belongs to the old connection (last insert id)
    WhenRead,  // only a statement that reads: a write could then run twice
    Always,    // the start of a transaction: nothing has happened yet
};

// When each connection of this thread last sent a statement.
QHash<QString, qint64> &lastUse() {
    static thread_local QHash<QString, qint64> times;
    return times;
}

// Runs one statement on the database's connection. When the server dropped the connection, the
// connection is reopened and the statement sent once more only when that cannot do anything twice
// (see Resend) and no transaction is open: its work went with the old connection, so the caller
// hears -2147467259 and rolls back. A statement that a cluster node leaving its cluster did not
// run is sent again on the next server, outside a transaction; inside one, RunTransaction runs
// the whole work again there. Its values go written into its text (StatementWithValues): one
// exchange, however long they are.
QSqlQuery run(const QString &dbName, const QString &sql, const QVariantList &binds,
              Resend resend = Resend::WhenRead) {
    // A value no statement can take is refused before anything is sent, whichever way it would go.
    RefuseUnknownValues(binds);
    const bool read = isRead(sql);
    const bool mayResend = resend == Resend::Always || (resend == Resend::WhenRead && read);
    // A report's read outside a store takes the longer wait, on its own connection; not on a server
    // found silent within the desk's wait, which would keep the desk frozen for the report's
    // minutes over the silence the clerk was just told of.
    const bool longRead = read && longReads > 0 && resend != Resend::Never && !silentLately()
                          && !inTransaction(QSqlDatabase::database(connectionName(dbName), false));
    int conflicts = 0;
    int reopens = 0;
    bool reopen = false;
    for (;;) {
        QSqlDatabase db = openConnection(dbName, reopen, longRead);
        reopen = false;
        const QString name = db.connectionName();
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        const auto used = lastUse().constFind(name);
        if (!mayResend && !inTransaction(db) && used != lastUse().cend() && now - used.value() >= 1000) {
            // A write after a pause: the server may have dropped the connection meanwhile (idle
            // timeout, restart), so ask it something harmless first, which reopens it if need be.
            lastUse().insert(name, now);
            run(dbName, QStringLiteral("select 1"), {});
            db = openConnection(dbName, false);
        }
        lastUse().insert(name, now);
        const QString text = binds.isEmpty() ? sql : StatementWithValues(sql, binds, db);
        QSqlQuery q(db);
        q.setForwardOnly(true);
        ++trips;
        announceWait();
        const qint64 sent = QDateTime::currentMSecsSinceEpoch();
        const bool ok = WithinPressTime(db, [&] { return q.exec(text); });
        if (ok) {
            PressClock::answered();
            NoteServerAnswered();
            return q;
        }
        const QSqlError e = q.lastError();
        // No answer within the wait (or within the time its press had left): the server is taken
        // for gone (the connection is dropped).
        if (connectionLost(e)) {
            Settings s;
            {
                std::lock_guard lock(settingsMutex);
                s = currentSettings();
            }
            if (QDateTime::currentMSecsSinceEpoch() - sent >= qint64(longRead ? reportWaitSecondsOf(s) : waitSecondsOf(s)) * 1000 - 500
                || pressTimeUp()) {
                markUnanswering(db);
                db.close();
            }
        }
        // Outside a transaction, a statement that met a dropped connection is sent again on a new
        // one when sending it twice cannot do anything twice; one that a node leaving its cluster
        // did not run is sent again whatever it is (but a last insert id), on the next server: a
        // workstation of a cluster goes on when its node is shut down under it.
        if (!inTransaction(db) && reopens < ConnectionAttempts - 1
            && ((connectionLost(e) && mayResend) || (resend != Resend::Never && refusedByLeavingNode(e, db)))) {
            ++reopens;
            reopen = true;
            continue;
        }
        // A statement of its own (no transaction open) that lost a deadlock was undone whole:
        // it is a transaction of one statement, run again like any other.
        if (lockConflict(e) && !inTransaction(db) && resend != Resend::Never && ++conflicts < TransactionAttempts) {
            ++retries;
            pauseAfterConflict(conflicts);
            continue;
        }
        // Inside a transaction: the whole work runs again on the next node (RunTransaction).
        if (resend != Resend::Never && refusedByLeavingNode(e, db) && e.nativeErrorCode() != QLatin1String("1205"))
            throw NodeRefused(sql, e.text() + QStringLiteral(" [") + sql.left(200) + QStringLiteral("]"));
        raiseStatement(dbName, e, sql, read && !inTransaction(db));
    }
}

// The rows each of several statements sent in one request matched, reading every answer after
// the first's (the connection takes nothing else until they are read): the server stops at the
// first that fails, which is thrown.
std::vector<qint64> answersOf(const QString &dbName, QSqlQuery &q, const QStringList &statements) {
    std::vector<qint64> rows{q.numRowsAffected()};
    for (qsizetype i = 1; i < statements.size(); ++i) {
        if (!q.nextResult()) {
            if (q.lastError().isValid() && q.lastError().type() != QSqlError::NoError)
                raiseStatement(dbName, q.lastError(), statements[i].trimmed());
            break;
        }
        rows.push_back(q.numRowsAffected());
    }
    return rows;
}

}  // namespace

namespace {
// The workshop's zone is the program's own too: what it takes from its own clock (a document's
// date, the login audit and the last login, a date box's today) is the same local date and time
// the server fills in, whatever zone the machine is set to. No TimeZone: the machine's own.
void useWorkshopZone(const Settings &s) {
    static const QRegularExpression offset(QStringLiteral("^([+-])([0-9]{1,2}):([0-5][0-9])\\z"));
    const QString named = s.value(QStringLiteral("TimeZone")).trimmed();
    if (named.isEmpty())
        return;
    QByteArray tz;
    if (const QRegularExpressionMatch m = offset.match(named); m.hasMatch()) {
        // POSIX counts the hours west of Greenwich: +07:00 is "<+0700>-07:00".
        const QString hh = m.captured(2).rightJustified(2, QLatin1Char('0')), mm = m.captured(3);
        tz = QStringLiteral("<%1%2%3>%4%2:%3").arg(m.captured(1), hh, mm, m.captured(1) == QLatin1String("-") ? QStringLiteral("+") : QStringLiteral("-")).toLatin1();
    } else if (QTimeZone(named.toUtf8()).isValid()) {
        tz = named.toUtf8();
    } else {
        return;
    }
    if (qgetenv("TZ") != tz) {
        qputenv("TZ", tz);
        tzset();
    }
}
}  // namespace

void Db::configure(const Settings &settings) {
    useWorkshopZone(settings);
    closeAll();
    std::lock_guard lock(settingsMutex);
    currentSettings() = settings;
}

const Settings &Db::settings() { return currentSettings(); }

QString Db::accountDbName() {
    std::lock_guard lock(settingsMutex);
    return currentSettings().AccountDbName;
}

QSqlDatabase Db::connection(const QString &dbName) { return openConnection(dbName, false); }

void Db::useServerInThisThread(const QString &host, int port) {
    threadHost = host;
    threadPort = port;
}

void Db::closeAll() {
    QStringList names;
    {
        std::lock_guard lock(namesMutex);
        names.swap(knownNames());
    }
    for (const QString &n : names) {
        {
            QSqlDatabase db = QSqlDatabase::database(n, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(n);
    }
}

qint64 Db::execute(const QString &dbName, const QString &sql, const QVariantList &binds) {
    QSqlQuery q = run(dbName, sql, binds);
    return q.numRowsAffected();
}

std::vector<qint64> ExecuteAll(const QString &dbName, const std::vector<Statement> &statements) {
    if (statements.empty())
        return {};
    QStringList texts;
    QVariantList binds;
    for (const Statement &s : statements) {
        if (isRead(s.sql))
            throw QvError(err::InvalidValue, QStringLiteral("a read in a batch of writes: ") + s.sql.left(200));
        texts << s.sql;
        binds << s.binds;
    }
    // The statements' placeholders in order are the batch's: each statement's values follow the last's.
    QSqlQuery q = run(dbName, texts.join(QStringLiteral(";\n")), binds);
    return answersOf(dbName, q, texts);
}

qint64 Db::executeAccount(const QString &sql, const QVariantList &binds) {
    return execute(accountDbName(), sql, binds);
}

QVariant Db::lastInsertId(const QString &dbName) {
    // Never asked again on a new connection, which would answer 0.
    QSqlQuery q = run(dbName, QStringLiteral("select last_insert_id()"), {}, Resend::Never);
    return q.next() ? q.value(0) : QVariant();
}

QVariant Db::scalar(const QString &dbName, const QString &sql, const QVariantList &binds) {
    QSqlQuery q = run(dbName, sql, binds);
    if (q.next())
        return q.value(0);
    return {};
}

bool Db::isSafeIdentifier(const QString &name) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_]+\\z"));  // \z: "$" would pass a final newline
    return !name.isEmpty() && name.size() <= 64 && re.match(name).hasMatch();
}

QString Db::placeholders(qsizetype n) {
    QString marks;
    marks.reserve(n * 2);
    for (qsizetype i = 0; i < n; ++i) marks += i ? QStringLiteral(",?") : QStringLiteral("?");
    return marks;
}

const QString &Db::checkedIdentifier(const QString &name) {
    if (!isSafeIdentifier(name))
        throw QvError(err::InvalidValue, QStringLiteral("not an identifier: ") + name.left(80));
    return name;
}

qint64 Db::roundTrips() { return trips.load(); }

qint64 Db::transactionRetries() { return retries.load(); }

int StatementWaitSeconds() {
    std::lock_guard lock(settingsMutex);
    return waitSecondsOf(currentSettings());
}

namespace {
std::mutex commitHookMutex;
std::function<test::CommitFault()> &commitHook() {
    static std::function<test::CommitFault()> hook;
    return hook;
}
test::CommitFault commitFault() {
    std::function<test::CommitFault()> hook;
    {
        std::lock_guard lock(commitHookMutex);
        hook = commitHook();
    }
    return hook ? hook() : test::CommitFault::None;
}
}  // namespace

void test::SetCommitHook(std::function<CommitFault()> hook) {
    std::lock_guard lock(commitHookMutex);
    commitHook() = std::move(hook);
}

// ---- Transaction

namespace {

// Sends statements separated by ';' in one round trip and reads every answer: the server stops at
// the first that fails, which is thrown.
void runEach(const QString &dbName, const QString &statements, Resend resend) {
    QSqlQuery q = run(dbName, statements, {}, resend);
    answersOf(dbName, q, statements.split(QLatin1Char(';')));
}

// What a transaction's work cannot see: a Galera node that aborts the transaction for a write set
// replicated from another node while one of its statements runs may answer that statement without
// an error, having rolled the transaction back. Two things keep that from storing anything: the
// transaction runs with autocommit off, so the statements after it start a new transaction of
// their own instead of being stored one by one; and it begins with a savepoint, which that
// rollback removes, so the commit (or the failure of a later statement) finds out and the whole
// work runs again.
const QString Mark = QStringLiteral("qv_begun");

int &openTransactions()
{
    thread_local int open = 0;
    return open;
}

}  // namespace

int OpenTransactions() { return openTransactions(); }

Transaction::Transaction(const QString &dbName) : dbName_(dbName) {
    // Begun with a statement of its own, so that a connection the server dropped is found here and
    // reopened before any work of the transaction is sent.
    // @qv_tx names the transaction to the versioned tables' triggers (base/RecordVersion.h): a
    // record's version moves once in it, however many of its statements write the record.
    runEach(dbName, QStringLiteral("set autocommit=0; start transaction; savepoint ") + Mark + QStringLiteral("; set @qv_tx=uuid()"),
            Resend::Always);
    setInTransaction(Db::connection(dbName), true);
    open_ = true;
    ++openTransactions();
}

Transaction::~Transaction() {
    if (!open_)
        return;
    end(QStringLiteral("rollback"));
}

void Transaction::end(const QString &how) {
    if (open_)
        --openTransactions();
    open_ = false;
    QSqlDatabase db = QSqlDatabase::database(connectionName(dbName_), false);
    if (db.isValid()) {
        // On a lost connection the server has rolled back already.
        if (db.isOpen()) {
            QSqlQuery q(db);
            WithinPressTime(db, [&] {
                const bool ended = q.exec(how);
                return q.exec(QStringLiteral("set autocommit=1, @qv_tx=null")) && ended;
            });
        }
        setInTransaction(db, false);
    }
}

bool Transaction::abortedMeanwhile() {
    if (!open_)
        return false;
    QSqlDatabase db = QSqlDatabase::database(connectionName(dbName_), false);
    if (!db.isValid() || !db.isOpen())
        return false;
    QSqlQuery q(db);
    ++trips;
    return !WithinPressTime(db, [&] { return q.exec(QStringLiteral("rollback to savepoint ") + Mark); })
        && q.lastError().nativeErrorCode() == QLatin1String("1305");
}

void Transaction::commit() {
    if (!open_)
        return;
    QSqlDatabase db = QSqlDatabase::database(connectionName(dbName_), false);
    const test::CommitFault fault = commitFault();
    try {
        if (fault == test::CommitFault::LostOnTheWay) {
            db.close();  // the server rolls the transaction back
            throw QvError(err::ConnectionFailed, QStringLiteral("the connection was lost before the commit reached the server"));
        }
        // The statements after it are no part of this transaction: each moves the versions it writes.
        runEach(dbName_, QStringLiteral("release savepoint ") + Mark + QStringLiteral("; set @qv_tx=null; commit; set autocommit=1"),
                Resend::Never);
        if (fault == test::CommitFault::ReplyLost) {
            db.close();
            throw QvError(err::ConnectionFailed, QStringLiteral("the commit's answer was lost"));
        }
    } catch (...) {
        // A refused commit leaves the transaction open on the server: end it.
        end(QStringLiteral("rollback"));
        throw;
    }
    open_ = false;
    --openTransactions();
    setInTransaction(db, false);
}

namespace {
bool nodeAnswers(const QString &dbName) {
    QSqlDatabase db = QSqlDatabase::database(connectionName(dbName), false);
    return takesWork(db);
}

// Closes the connection so that the next transaction opens one on the next server that takes
// work (a node that still answers but takes none is left too).
void leaveNode(const QString &dbName) {
    QSqlDatabase db = QSqlDatabase::database(connectionName(dbName), false);
    if (db.isValid())
        db.close();
}

}  // namespace

void RunTransaction(const QString &dbName, const std::function<void()> &work) {
    int connectionsLost = 0;
    bool reopened = false;  // a table opened with broken triggers was opened anew (once a run)
    for (int attempt = 1;; ++attempt) {
        bool commitSent = false;
        try {
            Transaction tx(dbName);
            try {
                work();
            } catch (const LockConflict &) {
                throw;
            } catch (const QvError &e) {
                // A duplicate key after a rollback the server made without saying so (the key was
                // read before it, and another node's write came in between) is that conflict's
                // doing: run again.
                if (e.number() == err::DuplicateKey && tx.abortedMeanwhile())
                    throw LockConflict(err::RecordBusy, QStringLiteral("ended by the server before: ") + e.detail());
                throw;
            }
            commitSent = true;
            tx.commit();
            return;
        } catch (const LockConflict &e) {
            // The transaction has been rolled back (by the server, or by the Transaction's end).
            // A node that is shutting down or leaving its cluster aborts every transaction it holds
            // and would go on doing so: the work runs again on another node instead.
            if (!nodeAnswers(dbName) && ++connectionsLost < ConnectionAttempts) {
                leaveNode(dbName);
                continue;
            }
            if (attempt >= TransactionAttempts)
                throw;
            if (const auto *broken = dynamic_cast<const BrokenTriggers *>(&e); broken && !reopened) {
                reopened = true;
                ReopenTable(dbName, broken->table);
            }
        } catch (const QvError &e) {
            // A connection lost before the commit was sent took the transaction with it: nothing
            // of it is stored, so it runs again on a new connection (the next server of a cluster
            // when its node is gone). Lost during the commit, the server may have kept it: never,
            // unless the node refused the commit itself (a node leaving its cluster stores nothing).
            // A lock waited for in vain on a node that has gone meanwhile (it was shut down while
            // the work waited) is that node's doing, not another desk's: the work runs elsewhere.
            const auto *refused = dynamic_cast<const NodeRefused *>(&e);
            const bool commitRefused = refused && refused->statement != QLatin1String("set autocommit=1");
            // The node left its cluster while the commit went (paused, then out of the primary
            // part): what it answered of the commit's request says nothing of what the cluster
            // holds. The press asks on the next node, as after a commit never answered.
            // So is an error the node raised at the statement after the commit, whatever it says
            // of itself at that moment (it may still take work until it learns it left).
            const bool afterCommit = e.detail().endsWith(QLatin1String("[set autocommit=1]"));
            if (commitSent && !commitRefused && e.number() != err::ConnectionFailed && (afterCommit || !nodeAnswers(dbName))) {
                leaveNode(dbName);
                throw CommitUnanswered(err::ConnectionFailed, e.detail());
            }
            if (commitSent && e.number() == err::ConnectionFailed && !commitRefused)
                throw CommitUnanswered(e.number(), e.detail());
            const bool lost = e.number() == err::ConnectionFailed && (!commitSent || commitRefused);
            const bool busyOnAGoneNode = (e.number() == err::RecordBusy || e.number() == err::ReadBusy) && !commitSent && !nodeAnswers(dbName);
            if (!(lost || busyOnAGoneNode) || ++connectionsLost >= ConnectionAttempts)
                throw;
            leaveNode(dbName);
            continue;
        }
        ++retries;
        pauseAfterConflict(attempt);
    }
}

void RunRepeatable(const QString &dbName, const std::function<void()> &work) {
    // Run again within the wait of the press it is part of (or of its own): never a wait more.
    const PressClock press;
    std::optional<CommitUnanswered> unanswered;
    std::optional<PressClock::InDoubt> doubt;
    for (;;) {
        try {
            RunTransaction(dbName, work);
            return;
        } catch (const CommitUnanswered &e) {
            if (!unanswered) {
                unanswered = e;
                doubt.emplace();
            }
        } catch (const QvError &e) {
            // Once a commit went unanswered, a server not answering yet, or rows still held by that
            // commit under way, is the same silence: the store is asked again until the wait ends.
            if (!unanswered || (e.number() != err::ConnectionFailed && e.number() != err::RecordBusy))
                throw;
        }
        const qint64 left = PressClock::left().value_or(0);
        // The commit reached the server, which may have kept it: the clerk is told the outcome is
        // not known (138), never that the books could not be reached.
        if (left <= 0)
            throw QvError(err::StoreOutcomeUnknown, QStringLiteral("repeatable store in %1: its commit was not answered (%2)")
                                                        .arg(dbName, unanswered->detail()));
        QThread::msleep(quint64(std::min<qint64>(left, 500)));
    }
}

// ---- Recordset

void Recordset::openOn(const QString &dbName, const QString &sql, const QVariantList &binds) {
    close();
    QSqlQuery q = run(dbName, sql, binds);
    fill(q);
}

void OpenRecordset(const QString &dbName, Recordset &rs, const QString &sql, const QVariantList &binds) {
    rs.openOn(dbName, sql, binds);
}

void OpenAccountRecordset(Recordset &rs, const QString &sql, const QVariantList &binds) {
    rs.openOn(Db::accountDbName(), sql, binds);
}

void OpenRecordsets(const QString &dbName, std::vector<Recordset> &out, const QStringList &statements) {
    out.clear();
    if (statements.isEmpty())
        return;
    for (const QString &sql : statements)
        if (sql.contains(QLatin1Char(';')) || !isRead(sql))
            throw QvError(err::InvalidValue, QStringLiteral("not a single read: ") + sql.left(200));
    QSqlQuery q = run(dbName, statements.join(QLatin1Char(';')), {});
    out.resize(size_t(statements.size()));
    for (qsizetype i = 0; i < statements.size(); ++i) {
        // The server answers a later statement's failure when its answer is asked for.
        if (i > 0 && !q.nextResult())
            raiseStatement(dbName, q.lastError(), statements[i], !inTransaction(QSqlDatabase::database(connectionName(dbName), false)));
        out[size_t(i)].fill(q);
    }
}

LongReads::LongReads() { ++longReads; }
LongReads::~LongReads() { --longReads; }

void SetServerWaitHook(ServerWaitHook hook) { waitHook.store(hook); }

}  // namespace qv

#include "base/Database.h"

#include <QDateTime>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include "base/Errors.h"
#include "base/NamedMessage.h"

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

std::mutex namesMutex;
QStringList &knownNames() {
    static QStringList names;
    return names;
}

bool connectionLost(const QSqlError &e) {
    // 2006 gone away, 2013 lost during a statement, 2055 lost at a system call, 4031 dropped by
    // the server for inactivity.
    const QString code = e.nativeErrorCode();
    return code == QLatin1String("2006") || code == QLatin1String("2013") || code == QLatin1String("2055")
        || code == QLatin1String("4031");
}

int errorNumber(const QSqlError &e) {
    if (connectionLost(e))
        return err::ConnectionFailed;
    // 1406 a text or picture longer than its column; 1264 a number outside its column's range,
    // which is a value the user gave that the box cannot take (message 100), not a picture.
    const QString code = e.nativeErrorCode();
    if (code == QLatin1String("1406"))
        return err::ValueDoesNotFit;
    if (code == QLatin1String("1264"))
        return err::InvalidValue;
    return err::StatementFailed;
}

// 1213 chosen as a deadlock's victim (the server rolled the transaction back), 1205 a lock wait
// timed out (only the statement was undone).
bool lockConflict(const QSqlError &e) {
    const QString code = e.nativeErrorCode();
    return code == QLatin1String("1213") || code == QLatin1String("1205");
}

[[noreturn]] void raiseStatement(const QSqlError &e, const QString &sql) {
    const QString detail = e.text() + QStringLiteral(" [") + sql.left(200) + QStringLiteral("]");
    if (lockConflict(e))
        throw LockConflict(err::StatementFailed, detail);
    if (e.nativeErrorCode() == QLatin1String("1264"))
        throw ColumnRangeError(ColumnOfServerText(e.databaseText()), detail);  // a window names its box
    throw QvError(errorNumber(e), detail);
}

// A statement that only reads: sending it again on a new connection changes nothing.
bool isRead(const QString &sql) {
    static const QRegularExpression re(QStringLiteral("^\\s*(select|show|describe|desc|explain)\\b"),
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

QSqlDatabase openConnection(const QString &dbName, bool forceReopen) {
    const QString name = connectionName(dbName);
    QSqlDatabase db;
    if (QSqlDatabase::contains(name)) {
        db = QSqlDatabase::database(name, false);
        if (forceReopen)
            db.close();
        if (db.isOpen())
            return db;
    } else {
        Settings s;
        {
            std::lock_guard lock(settingsMutex);
            s = currentSettings();
        }
        if (!threadHost.isEmpty()) {
            s.DbServer = threadHost;
            s.DbPort = threadPort;
            s.DbSocket.clear();
        }
        db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
        db.setDatabaseName(dbName);
        db.setUserName(s.DbUser);
        db.setPassword(s.DbPassword);
        QString options = QStringLiteral("CLIENT_FOUND_ROWS;MYSQL_OPT_CONNECT_TIMEOUT=5");
        if (!s.DbSocket.isEmpty()) {
            options += QStringLiteral(";UNIX_SOCKET=") + s.DbSocket;
        } else {
            db.setHostName(s.DbServer);
            db.setPort(s.DbPort);
        }
        if (!s.DbSslCa.isEmpty())
            options += QStringLiteral(";SSL_CA=") + s.DbSslCa;
        db.setConnectOptions(options);
        std::lock_guard lock(namesMutex);
        knownNames() << name;
    }
    if (!db.open()) {
        // The driver's text names host and user, never the password.
        const QString why = db.lastError().text();
        throw QvError(err::ConnectionFailed, why);
    }
    return db;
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
// hears -2147467259 and rolls back.
QSqlQuery run(const QString &dbName, const QString &sql, const QVariantList &binds,
              Resend resend = Resend::WhenRead) {
    const bool read = isRead(sql);
    const bool mayResend = resend == Resend::Always || (resend == Resend::WhenRead && read);
    for (int attempt = 0;; ++attempt) {
        QSqlDatabase db = openConnection(dbName, attempt > 0);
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
        QSqlQuery q(db);
        q.setForwardOnly(true);
        ++trips;
        bool ok;
        if (binds.isEmpty()) {
            ok = q.exec(sql);
        } else {
            ok = q.prepare(sql);
            if (ok) {
                for (const QVariant &v : binds) {
                    // An empty text from a window is a null QString, which the driver would send
                    // as NULL; a text value is always a text. NULL is asked for with QVariant().
                    if (v.typeId() == QMetaType::QString && v.toString().isNull())
                        q.addBindValue(QString(QLatin1String("")));
                    else
                        q.addBindValue(v);
                }
                ok = q.exec();
            }
        }
        if (ok)
            return q;
        const QSqlError e = q.lastError();
        if (attempt == 0 && connectionLost(e) && mayResend && !inTransaction(db))
            continue;
        raiseStatement(e, sql);
    }
}

}  // namespace

void Db::configure(const Settings &settings) {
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

// ---- Transaction

Transaction::Transaction(const QString &dbName) : dbName_(dbName) {
    // Begun with a statement of its own, so that a connection the server dropped is found here and
    // reopened before any work of the transaction is sent.
    run(dbName, QStringLiteral("start transaction"), {}, Resend::Always);
    setInTransaction(Db::connection(dbName), true);
    open_ = true;
}

Transaction::~Transaction() {
    if (!open_)
        return;
    QSqlDatabase db = QSqlDatabase::database(connectionName(dbName_), false);
    if (db.isValid()) {
        // On a lost connection the server has rolled back already.
        if (db.isOpen())
            QSqlQuery(db).exec(QStringLiteral("rollback"));
        setInTransaction(db, false);
    }
}

void Transaction::commit() {
    if (!open_)
        return;
    QSqlDatabase db = QSqlDatabase::database(connectionName(dbName_), false);
    open_ = false;
    try {
        run(dbName_, QStringLiteral("commit"), {}, Resend::Never);
    } catch (...) {
        // A refused commit leaves the transaction open on the server: end it.
        if (db.isValid() && db.isOpen())
            QSqlQuery(db).exec(QStringLiteral("rollback"));
        setInTransaction(db, false);
        throw;
    }
    setInTransaction(db, false);
}

void RunTransaction(const QString &dbName, const std::function<void()> &work) {
    for (int attempt = 1;; ++attempt) {
        try {
            Transaction tx(dbName);
            work();
            tx.commit();
            return;
        } catch (const LockConflict &) {
            // The transaction has been rolled back (by the server, or by the Transaction's end).
            if (attempt >= TransactionAttempts)
                throw;
        }
        ++retries;
        // Apart, and further apart each time, so that the sides of a conflict do not meet again at
        // once: on a cluster every node's writers of one counter row conflict at commit.
        const int pause = std::min(5 << (attempt - 1), 160);
        QThread::msleep(quint64(pause / 2 + QRandomGenerator::global()->bounded(pause)));
    }
}

// ---- Recordset

void Recordset::close() {
    open_ = false;
    forUpdate_ = false;
    rows_.clear();
    changed_.clear();
    originals_.clear();
    header_.clear();
    pos_ = 0;
}

void Recordset::openOn(const QString &dbName, const QString &sql, const QVariantList &binds, bool forUpdate) {
    close();
    QSqlQuery q = run(dbName, sql, binds);
    fill(q, dbName, forUpdate);
}

void Recordset::fill(QSqlQuery &q, const QString &dbName, bool forUpdate) {
    close();
    header_ = q.record();
    const int n = header_.count();
    while (q.next()) {
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row << q.value(i);
        rows_.push_back(std::move(row));
    }
    dbName_ = dbName;
    forUpdate_ = forUpdate;
    if (forUpdate)
        changed_.assign(rows_.size(), std::vector<bool>(size_t(n), false));
    pos_ = 0;
    open_ = true;
}

void Recordset::moveFirst() {
    if (!open_) throw QvError(err::ObjectClosed);
    pos_ = 0;
}
void Recordset::moveNext() {
    if (!open_) throw QvError(err::ObjectClosed);
    if (pos_ >= qint64(rows_.size())) throw QvError(err::NoCurrentRow);
    ++pos_;
}
void Recordset::moveLast() {
    if (!open_) throw QvError(err::ObjectClosed);
    pos_ = rows_.empty() ? 0 : qint64(rows_.size()) - 1;
}
void Recordset::movePrevious() {
    if (!open_) throw QvError(err::ObjectClosed);
    if (pos_ < 0) throw QvError(err::NoCurrentRow);
    --pos_;
}

int Recordset::fieldCount() const { return open_ ? header_.count() : 0; }
QString Recordset::fieldName(int index) const { return header_.fieldName(index); }
int Recordset::fieldIndex(const QString &name) const { return header_.indexOf(name); }

const QVariant &Recordset::cell(int index) const {
    if (!open_) throw QvError(err::ObjectClosed);
    if (index < 0 || index >= header_.count())
        throw QvError(err::InvalidArgument, QStringLiteral("no field %1").arg(index));
    if (pos_ < 0 || pos_ >= qint64(rows_.size())) throw QvError(err::NoCurrentRow);
    return rows_[size_t(pos_)][index];
}

QVariant Recordset::value(int index) const { return cell(index); }

QVariant Recordset::value(const QString &field) const {
    if (!open_) throw QvError(err::ObjectClosed);
    const int i = header_.indexOf(field);
    if (i < 0) throw QvError(err::InvalidArgument, QStringLiteral("no field ") + field);
    return cell(i);
}

bool Recordset::isNull(const QString &field) const { return value(field).isNull(); }

QString Recordset::text(const QString &field) const {
    const QVariant v = value(field);
    if (v.isNull()) throw QvError(err::NullValue, field);
    return v.toString();
}

QString Recordset::textOr(const QString &field, const QString &fallback) const {
    const QVariant v = value(field);
    return v.isNull() ? fallback : v.toString();
}

double Recordset::number(const QString &field) const {
    const QVariant v = value(field);
    if (v.isNull()) throw QvError(err::NullValue, field);
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok) {
        const QString t = v.toString().trimmed();
        if (t.isEmpty()) return 0;
        throw QvError(err::TypeMismatch, field);
    }
    return d;
}

double Recordset::numberOr(const QString &field, double fallback) const {
    return isNull(field) ? fallback : number(field);
}

qint64 Recordset::integer(const QString &field) const { return qint64(std::llround(number(field))); }

QByteArray Recordset::bytes(const QString &field) const {
    const QVariant v = value(field);
    return v.isNull() ? QByteArray() : v.toByteArray();
}

void Recordset::setValue(const QString &field, const QVariant &value) {
    if (!open_) throw QvError(err::ObjectClosed);
    if (!forUpdate_) throw QvError(err::StatementFailed, QStringLiteral("read-only recordset"));
    const int i = header_.indexOf(field);
    if (i < 0) throw QvError(err::InvalidArgument, QStringLiteral("no field ") + field);
    if (pos_ < 0 || pos_ >= qint64(rows_.size())) throw QvError(err::NoCurrentRow);
    // Keep the value as read for the optimistic check.
    originals_.try_emplace({pos_, i}, rows_[size_t(pos_)][i]);
    rows_[size_t(pos_)][i] = value;
    changed_[size_t(pos_)][size_t(i)] = true;
}

void Recordset::update() {
    if (!open_) throw QvError(err::ObjectClosed);
    if (!forUpdate_) throw QvError(err::StatementFailed, QStringLiteral("read-only recordset"));
    if (pos_ < 0 || pos_ >= qint64(rows_.size())) throw QvError(err::NoCurrentRow);
    auto &flags = changed_[size_t(pos_)];
    QStringList sets;
    QVariantList binds;
    QString table;
    for (int i = 0; i < header_.count(); ++i) {
        if (!flags[size_t(i)]) continue;
        table = header_.field(i).tableName();
        sets << QStringLiteral("`%1`=?").arg(Db::checkedIdentifier(header_.fieldName(i)));
        binds << rows_[size_t(pos_)][i];
    }
    if (sets.isEmpty()) return;
    Db::checkedIdentifier(table);
    // The row is found again by its primary key; the changed columns must still hold what was read
    // (optimistic locking: another user's change in between is not overwritten).
    Recordset keys;
    OpenRecordset(dbName_, keys,
                  QStringLiteral("select column_name from information_schema.key_column_usage "
                                 "where table_schema=? and table_name=? and constraint_name='PRIMARY' "
                                 "order by ordinal_position"),
                  {dbName_, table});
    QStringList where;
    for (; !keys.eof(); keys.moveNext()) {
        const QString col = keys.value(0).toString();
        const int i = header_.indexOf(col);
        if (i < 0)
            throw QvError(err::StatementFailed, QStringLiteral("key column not selected: ") + col);
        where << QStringLiteral("`%1`<=>?").arg(Db::checkedIdentifier(col));
        auto it = originals_.find({pos_, i});
        binds << (it != originals_.end() ? it->second : rows_[size_t(pos_)][i]);
    }
    if (where.isEmpty())
        throw QvError(err::StatementFailed, QStringLiteral("no primary key on ") + table);
    for (int i = 0; i < header_.count(); ++i) {
        if (!flags[size_t(i)]) continue;
        const QVariant &orig = originals_.at({pos_, i});
        if (orig.typeId() == QMetaType::QByteArray) continue;  // pictures are not compared
        where << QStringLiteral("`%1`<=>?").arg(header_.fieldName(i));
        binds << orig;
    }
    const QString sql = QStringLiteral("update `%1` set %2 where %3")
                            .arg(table, sets.join(QLatin1Char(',')), where.join(QStringLiteral(" and ")));
    const qint64 n = Db::execute(dbName_, sql, binds);
    if (n == 0)
        throw QvError(err::StatementFailed, QStringLiteral("row changed or removed by another user"));
    for (int i = 0; i < header_.count(); ++i) {
        flags[size_t(i)] = false;
        originals_.erase({pos_, i});
    }
}

void OpenRecordset(const QString &dbName, Recordset &rs, const QString &sql, const QVariantList &binds) {
    rs.openOn(dbName, sql, binds, false);
}

void OpenAccountRecordset(Recordset &rs, const QString &sql, const QVariantList &binds) {
    rs.openOn(Db::accountDbName(), sql, binds, false);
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
            raiseStatement(q.lastError(), statements[i]);
        out[size_t(i)].fill(q, dbName, false);
    }
}

void OpenRecordsetForUpdate(const QString &dbName, Recordset &rs, const QString &sql, const QVariantList &binds) {
    rs.openOn(dbName, sql, binds, true);
}

}  // namespace qv

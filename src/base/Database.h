#pragma once
// Data access: connections kept per database name and reopened when dropped, recordsets with the
// row count known at once, writes with bound values only. Every failure becomes a QvError carrying
// the message-table number (connection -2147467259, rejected statement -2147217900, a value too
// long or too large for its column -2147217887, no current row 3021, null read 94, closed
// recordset 3704).
//
// A connection the server dropped (restarted, or idle past its wait_timeout) is reopened before a
// transaction begins and before a read. A read is sent again once on the reopened connection; a
// write never is (an insert or ALTER could run twice): a write after a pause first checks the
// connection instead. A connection lost inside a transaction fails with -2147467259 and nothing of
// the transaction is sent again. A server silent for [General] DbWaitSeconds counts as lost.
//
// A transaction the server gave up on because of another one (a deadlock, or on a cluster a write
// that lost to another node's) is a different case: the server has undone it, so RunTransaction
// runs the whole of it again, a few times, before the conflict reaches the user. A lock another
// desk holds, or a whole table another program holds (`lock tables`, a dump, a schema change), is
// waited for LockWaitSeconds at most, instead of freezing the desk: then a read outside a transaction
// fails with message 135 (nothing read, nothing changed), anything else with 131 (nothing stored).
//
// Every store writes through RunTransaction: the plain Transaction is the data layer's own.
//
// The server setting may name several servers, "a,b,c" or "host:port,...", the nodes of one
// cluster: a connection opens on the first that answers, beginning with the one this thread
// reached last, and a transaction whose connection was lost before its commit runs again there.
#include <QHash>
#include <QSqlDatabase>
#include <QSqlField>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <optional>
#include <type_traits>
#include <map>
#include <utility>
#include <vector>
#include "base/Errors.h"
#include "base/Settings.h"

class QSqlQuery;

namespace qv {

class Recordset;

class Db {
public:
    // Connection settings used from now on (read at start-up; tests point at their server).
    static void configure(const Settings &settings);
    static const Settings &settings();
    // The open connection for a database name (the account database or a company database).
    // Opens it on first use. It asks the server nothing: a connection the server dropped is found
    // by the next statement or transaction, which reopens it. Throws ConnectionFailed.
    static QSqlDatabase connection(const QString &dbName);
    static QString accountDbName();
    // Drops every kept connection (tests that drop databases, or a changed configuration).
    static void closeAll();
    // The server of the connections this thread opens from now on, when it is another node of the
    // configured server's cluster (workers spread over the nodes); an empty host: the configured one.
    static void useServerInThisThread(const QString &host, int port);

    // A statement that changes data; values are bound in order to the '?' placeholders.
    // Returns the number of rows matched (as the design's driver option asks).
    static qint64 execute(const QString &dbName, const QString &sql, const QVariantList &binds = {});
    static qint64 executeAccount(const QString &sql, const QVariantList &binds = {});
    // Last insert id of the connection after an insert into an auto-increment table.
    static QVariant lastInsertId(const QString &dbName);
    // One value of the first row (null QVariant when no row).
    static QVariant scalar(const QString &dbName, const QString &sql, const QVariantList &binds = {});

    // True for names that may enter a statement as identifiers (table, column, database names
    // built from ids): ^[A-Za-z0-9_]+$.
    static bool isSafeIdentifier(const QString &name);
    // Throws QvError(InvalidValue) unless isSafeIdentifier; returns the name for inline use.
    static const QString &checkedIdentifier(const QString &name);
    // "?,?,?": the placeholders of n bound values (a row of an insert, an "in (...)" list).
    static QString placeholders(qsizetype n);

    // Counts statements sent to the server (benchmarks report round trips with it).
    static qint64 roundTrips();
    // Counts transactions RunTransaction ran again after a lock conflict (benchmarks and the load
    // test report it).
    static qint64 transactionRetries();
};

// A statement the server refused because its transaction lost a conflict with another one: chosen
// as the victim of a deadlock, or on a cluster a write set that lost certification (1213). It
// carries message 131, which is what the user sees once RunTransaction has given up.
class LockConflict : public QvError {
public:
    using QvError::QvError;
};

// How long a statement waits for a row another desk holds, or a table another program has locked,
// before its store (or read) is reported busy.
constexpr int LockWaitSeconds = 4;

namespace err {
// A lock waited for in vain where nothing was being saved (a read outside a store, the login's own
// bookkeeping): nothing was read or changed, and the clerk may try again later.
constexpr int ReadBusy = 135;
}  // namespace err

// How often RunTransaction runs a transaction in all before a lock conflict reaches the caller
// (with its pauses, at most about two seconds).
constexpr int TransactionAttempts = 16;
// How often it begins again after losing its connection before the commit.
constexpr int ConnectionAttempts = 3;

namespace test {
struct TransactionAccess;
}

// Runs `work` inside one transaction on dbName and commits it. When a statement of it loses a lock
// conflict (LockConflict), the transaction is rolled back and `work` runs again from its start on
// the same connection, up to TransactionAttempts times in all, after a short pause that grows
// with each attempt; the last conflict is then thrown. A connection lost before the commit was
// sent runs it again on a new connection (ConnectionAttempts in all), and so does a conflict on a
// cluster node that no longer takes work (it is shutting down or leaving its cluster, and aborts
// whatever it holds): the server undid it, so another node runs it. Any other failure rolls back
// and is thrown at once: a connection lost during the commit (-2147467259) is never run again,
// because the server may or may not have kept a commit it never answered. `work` must therefore
// leave nothing outside the database that running it twice would double (it may reset its own
// results first).
void RunTransaction(const QString &dbName, const std::function<void()> &work);

// The same for work that returns a value: the value of the run that committed.
template <class Work>
    requires(!std::is_void_v<std::invoke_result_t<Work &>>)
auto RunTransaction(const QString &dbName, Work &&work) -> std::invoke_result_t<Work &> {
    std::optional<std::invoke_result_t<Work &>> result;
    RunTransaction(dbName, std::function<void()>([&] { result.emplace(work()); }));
    return std::move(*result);
}

// One transaction on one database's connection; rolls back unless committed. Beginning reopens a
// dropped connection; a connection lost afterwards throws QvError(-2147467259) and the server
// rolls the work back (lost during the commit itself, the server may have kept it). Only
// RunTransaction begins one, so that no store can write without running again after a conflict.
class Transaction {
public:
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    const QString &dbName() const { return dbName_; }

private:
    friend void RunTransaction(const QString &, const std::function<void()> &);
    friend struct test::TransactionAccess;  // the data layer's own tests
    explicit Transaction(const QString &dbName);
    void commit();
    void end(const QString &how);
    // True when the server rolled the transaction back without an error to any of its statements.
    bool abortedMeanwhile();

    QString dbName_;
    bool open_ = false;
};

// A recordset: all rows fetched when opened, positioned on the first row (or at end of file).
class Recordset {
public:
    Recordset() = default;

    bool isOpen() const { return open_; }
    void close();
    bool eof() const { return !open_ || pos_ >= qint64(rows_.size()); }
    bool bof() const { return !open_ || pos_ < 0 || rows_.empty(); }
    qint64 recordCount() const { return open_ ? qint64(rows_.size()) : 0; }
    // Every row as read, values in field order.
    const std::vector<QVariantList> &rows() const { return rows_; }
    void moveFirst();
    void moveNext();
    void moveLast();
    void movePrevious();
    qint64 position() const { return pos_; }

    int fieldCount() const;
    QString fieldName(int index) const;
    // The column as the server describes it: its table, and its type as read (a picture or other
    // binary column reads as QByteArray).
    QSqlField field(int index) const { return header_.field(index); }
    // -1 when absent. Letter case is ignored, as the driver's record does; a name with a dot may
    // also be a table's column ("table.column").
    int fieldIndex(const QString &name) const;
    // Raw value (null QVariant for NULL). Throws NoCurrentRow at eof/bof, InvalidArgument (5)
    // for an unknown field, ObjectClosed when not open.
    QVariant value(const QString &field) const;
    QVariant value(int index) const;
    bool isNull(const QString &field) const;
    // Null-aware reads: text() and number() throw NullValue (94) on NULL; the *Or variants
    // give the fallback instead.
    QString text(const QString &field) const;
    QString textOr(const QString &field, const QString &fallback = QString()) const;
    double number(const QString &field) const;
    double numberOr(const QString &field, double fallback = 0) const;
    qint64 integer(const QString &field) const;
    QByteArray bytes(const QString &field) const;  // empty for NULL

private:
    friend void OpenRecordset(const QString &, Recordset &, const QString &, const QVariantList &);
    friend void OpenAccountRecordset(Recordset &, const QString &, const QVariantList &);
    friend void OpenRecordsets(const QString &, std::vector<Recordset> &, const QStringList &);
    void openOn(const QString &dbName, const QString &sql, const QVariantList &binds);
    void fill(QSqlQuery &q);
    const QVariant &cell(int index) const;

    bool open_ = false;
    QSqlRecord header_;
    // Each column's name, as the server gave it and case-folded, to the first column of that name:
    // a read by name looks it up instead of comparing every column's name, letter case ignored,
    // for every field of every row.
    QHash<QString, int> names_;
    std::vector<QVariantList> rows_;
    qint64 pos_ = 0;
};

// The recordset procedures: close the recordset if open, then open the query.
void OpenRecordset(const QString &dbName, Recordset &rs, const QString &sql, const QVariantList &binds = {});
void OpenAccountRecordset(Recordset &rs, const QString &sql, const QVariantList &binds = {});
// Several whole reads in one round trip: each statement's rows into its own recordset, in order.
// They take no values: each is a select without ';' (QvError(InvalidValue) otherwise), such as a
// table read whole by names checked as identifiers.
void OpenRecordsets(const QString &dbName, std::vector<Recordset> &out, const QStringList &statements);

}  // namespace qv

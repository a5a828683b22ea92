/*
 * Runs SQL for the admin commands and handles their small text files. Every statement goes through
 * run(), which picks the connection by database name and turns a failed connection or statement
 * into a Failure; column() and single() build on it and reduce the result to first-column text.
 * Names cannot be bound as values, so quoted() checks them before they enter a statement.
 */
#include "admin/Statements.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <sys/stat.h>
#include "base/Database.h"
#include "base/Errors.h"

namespace qv::admin {

namespace {
const QRegularExpression &nameRule() {
    static const QRegularExpression r(QStringLiteral("^[A-Za-z0-9_]+$"));
    return r;
}
}  // namespace

bool isName(const QString &s) { return nameRule().match(s).hasMatch(); }
void checkDbName(const QString &db) {
    if (!isName(db)) throw Failure(2, QStringLiteral("not a database name: %1").arg(db));
}
QString quoted(const QString &db) {
    checkDbName(db);
    return QLatin1Char('`') + db + QLatin1Char('`');
}

QString readText(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw Failure(2, QStringLiteral("cannot read %1").arg(path));
    return QString::fromUtf8(f.readAll());
}

// The server's own words, never the statement (which may carry a password hash).
QString serverWords(const QSqlQuery &q) {
    const QSqlError e = q.lastError();
    return e.databaseText().isEmpty() ? e.text() : e.nativeErrorCode() + QLatin1Char(' ') + e.databaseText();
}

// Returns the executed query placed before its first row, so callers must call next() before
// reading a value.
QSqlQuery run(const QString &db, const QString &sql, const QVariantList &binds) {
    QSqlDatabase c;
    try {
        c = Db::connection(db);
    } catch (const QvError &e) {
        throw Failure(1, QStringLiteral("no connection to the server (%1)").arg(e.detail()));
    }
    QSqlQuery q(c);
    bool ok;
    if (binds.isEmpty()) {
        ok = q.exec(sql);
    } else {
        ok = q.prepare(sql);
        // Values are bound by position: their order must follow the question marks in the
        // statement.
        for (const QVariant &v : binds) q.addBindValue(v);
        ok = ok && q.exec();
    }
    if (!ok) throw Failure(1, serverWords(q));
    return q;
}

QStringList column(const QString &db, const QString &sql, const QVariantList &binds) {
    QSqlQuery q = run(db, sql, binds);
    QStringList out;
    while (q.next()) out << q.value(0).toString();
    return out;
}

QString single(const QString &db, const QString &sql, const QVariantList &binds) {
    QSqlQuery q = run(db, sql, binds);
    // No row and a NULL both come back as a null string, so callers cannot tell them apart.
    return q.next() ? (q.value(0).isNull() ? QString() : q.value(0).toString()) : QString();
}

// The file of a secret: made readable by its owner alone before anything is written into it.
bool writePrivate(const QString &path, const QByteArray &text) {
    // The mask belongs to the whole process, so it is put back whether or not the write succeeded.
    const mode_t old = ::umask(077);
    QFile f(path);
    const bool ok = f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text) == text.size();
    ::umask(old);
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return ok;
}

}  // namespace qv::admin

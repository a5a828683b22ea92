#include "base/ReportData.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <cerrno>
#include <signal.h>
#include <unistd.h>
#include "base/Errors.h"

// The creation script is compiled into the static core library.
static void initSchemaResource() { Q_INIT_RESOURCE(schema); }

namespace qv {

namespace {
const QString kConnection = QStringLiteral("Data V3.0");

QStringList statements(const QString &script) {
    QStringList out;
    QString current;
    for (const QString &line : script.split(QLatin1Char('\n'))) {
        if (line.trimmed().startsWith(QStringLiteral("--"))) continue;
        current += line + QLatin1Char('\n');
        if (line.trimmed().endsWith(QLatin1Char(';'))) {
            out << current.trimmed();
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty()) out << current.trimmed();
    return out;
}
}  // namespace

namespace {
// True on the program's main thread (or before there is an application object).
bool mainThread() {
    QCoreApplication *app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

// The program's own temporary folder: made on the first print, mode 0700, removed with
// everything in it when the program ends.
QString stagingFolder() {
    static QTemporaryDir dir(QDir(QDir::tempPath()).filePath(
        QStringLiteral("quorvane-%1-XXXXXX").arg(QCoreApplication::applicationPid())));
    if (!dir.isValid()) throw QvError(err::ReportEngine, dir.errorString());
    return dir.path();
}
}  // namespace

void ReportData::removeLeftovers() {
    // A program that crashed or was killed never removed its folder, with the customers and prices
    // it staged: removed here, once its program is gone. A folder whose program still runs (its
    // process id is in the folder's name) is that program's own, and stays.
    static const QRegularExpression name(QStringLiteral("^quorvane-(\\d+)-[A-Za-z0-9]{6}$"));
    const QDir temp(QDir::tempPath());
    const auto folders = temp.entryInfoList({QStringLiteral("quorvane-*")}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo &folder : folders) {
        const QRegularExpressionMatch m = name.match(folder.fileName());
        if (!m.hasMatch() || folder.ownerId() != ::getuid()) continue;
        bool ok = false;
        const qint64 pid = m.captured(1).toLongLong(&ok);
        if (!ok || pid <= 0 || pid == QCoreApplication::applicationPid()) continue;
        if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH) continue;  // running (or not ours to judge)
        QDir(folder.filePath()).removeRecursively();
    }
}

QString ReportData::path(const QString &) {
    const QString name = mainThread() ? QStringLiteral("Data.db")
                                      : QStringLiteral("Data-%1.db").arg(quintptr(QThread::currentThreadId()));
    return QDir(stagingFolder()).filePath(name);
}

QSqlDatabase ReportData::connection(const QString &programDir) {
    const QString file = path(programDir);
    // A connection belongs to the thread that opened it: a thread other than the program's main
    // one (a workstation of the load test) stages through one of its own.
    const QString name = mainThread() ? kConnection
                                      : kConnection + QStringLiteral(":%1").arg(quintptr(QThread::currentThreadId()));
    QSqlDatabase db;
    if (QSqlDatabase::contains(name)) {
        db = QSqlDatabase::database(name, false);
        if (db.databaseName() != file) {
            db.close();
            db.setDatabaseName(file);
        }
    } else {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
    }
    if (!db.isOpen()) {
        // The staging file holds customers, prices and pictures: its owner alone may read it. A new
        // file is made so before SQLite opens it (SQLite gives its journals the same mode).
        if (!QFileInfo::exists(file)) {
            QFile fresh(file);
            if (!fresh.open(QIODevice::WriteOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
                throw QvError(err::ReportEngine, fresh.errorString());
        }
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        if (!db.open())
            throw QvError(err::ReportEngine, db.lastError().text());
        // Staged rows are refilled by every print: speed matters more than surviving a power cut,
        // from the file's first tables on (each of them synced to disk took longer than a print).
        QSqlQuery q(db);
        q.exec(QStringLiteral("PRAGMA synchronous=OFF"));
        q.exec(QStringLiteral("PRAGMA journal_mode=MEMORY"));
        q.exec(QStringLiteral("PRAGMA cache_size=-65536"));
    }
    return db;
}

QStringList ReportData::ensure(const QString &programDir) {
    QStringList messages;
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"))) {
        messages << QStringLiteral("กรุณาติดตั้ง Access ODBC ก่อนใช้โปรแกรมนี้")
                 << QStringLiteral("ไม่มี Driver ODBC ในระบบ");
        return messages;
    }
    initSchemaResource();
    QFile script(QStringLiteral(":/schema/report.sql"));
    try {
        if (!script.open(QIODevice::ReadOnly)) throw QvError(err::FileNotFound);
        QSqlDatabase db = connection(programDir);
        // Tables that already exist are kept as they are: "create table if not exists". One
        // transaction (unless a print's own is open): a new file is made whole, in one write.
        const bool own = db.transaction();
        for (const QString &stmt : statements(QString::fromUtf8(script.readAll()))) {
            QSqlQuery q(db);
            if (!q.exec(stmt)) {
                const QString error = q.lastError().text();
                if (own) db.rollback();
                throw QvError(err::StatementFailed, error);
            }
        }
        if (own && !db.commit()) throw QvError(err::StatementFailed, db.lastError().text());
    } catch (const QvError &) {
        messages << QStringLiteral("ไม่สามารถสร้าง ODBC ได้") << QStringLiteral("Can't create database ODBC.");
    }
    return messages;
}

}  // namespace qv

#pragma once
// The books of a backup test: an account database and its company, made on a server of the test
// program's own (UseOwnServer) by scripts/db as an administrator makes them, and what the tests of backups read of them.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include "base/Database.h"
#include "base/Login.h"
#include "base/SharedState.h"
#include "support/ScriptsDb.h"
#include "support/TestDb.h"
#include "support/TestServer.h"

namespace qv::test {

class BackupBooks : public QObject {
protected:
    std::unique_ptr<TestDb> db_;
    QString account_;
    QString company_;
    QTemporaryDir dir_;

    QStringList env() const { return {QStringLiteral("QV_ACCOUNT_DB=") + account_}; }

    // CHECKSUM TABLE of every table of the account database and the company, as the client prints it.
    QString checksums() const
    {
        QStringList tables;
        for (const QString &d : {account_, company_}) {
            const QString names = Db::scalar(d, QStringLiteral("select group_concat(table_name order by table_name) "
                                                               "from information_schema.tables where table_schema=?"), {d}).toString();
            for (const QString &t : names.split(QLatin1Char(',')))
                tables << QStringLiteral("`%1`.`%2`").arg(d, t);
        }
        const ScriptRun run = scriptsDb({QStringLiteral("sql"), serverDir()},
                                        QStringLiteral("CHECKSUM TABLE %1 EXTENDED;").arg(tables.join(QLatin1Char(','))).toUtf8());
        return run.exitCode == 0 ? run.out : QStringLiteral("failed: ") + run.err;
    }

    LoginResult::Outcome ownerSignsIn(const QString &password)
    {
        Settings app = TestDb::serverFromEnvironment();
        app.DbUser = QStringLiteral("quorvane");
        QFile f(serverDir() + QStringLiteral("/app.password"));
        if (f.open(QIODevice::ReadOnly)) app.DbPassword = QString::fromUtf8(f.readAll()).trimmed();
        app.AccountDbName = account_;
        Db::closeAll();
        Db::configure(app);
        App::instance().settings = app;
        const auto outcome = attemptLogin(QStringLiteral("bak%1").arg(QCoreApplication::applicationPid()), password,
                                          QStringLiteral("1"), app, 0).outcome;
        Db::closeAll();
        Db::configure(db_->settings());
        App::instance().settings = db_->settings();
        return outcome;
    }

    static QByteArray readAll(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void writeAll(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
    }
    // The processes of `name` (started by its name or by its path) whose command line holds `part`.
    static QStringList processes(const QByteArray &name, const QByteArray &part)
    {
        QStringList found;
        for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            QFile f(QStringLiteral("/proc/%1/cmdline").arg(pid));
            if (!f.open(QIODevice::ReadOnly)) continue;
            const QByteArray cmd = f.readAll();
            const QByteArray program = cmd.left(cmd.indexOf('\0'));
            if (program.mid(program.lastIndexOf('/') + 1) == name && cmd.contains(part)) found << pid;
        }
        return found;
    }
    // The mariadb-dump processes of an account database (this test's own by default) still running.
    QStringList dumpsOfTheBooks(QString account = QString()) const
    {
        return processes("mariadb-dump", (account.isEmpty() ? account_ : account).toUtf8());
    }
    // A backup's text with a line of SQL put early in the company's part (after its database was
    // dropped and made again), its digest made again as whoever edits a backup can.
    QByteArray withLineInCompany(QByteArray text, const QByteArray &line) const
    {
        text.truncate(text.lastIndexOf("-- Quorvane digest"));
        const QByteArray use = "\nUSE `" + company_.toUtf8() + "`;\n";
        if (!text.contains(use)) return QByteArray();
        text.insert(text.indexOf(use) + use.size(), line + '\n');
        return text + "-- Quorvane digest: sha256 " + QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex() + '\n';
    }

    // The text of a backup, plain or compressed, and a text written back in the same form.
    static QByteArray backupText(const QString &path)
    {
        if (!path.endsWith(QStringLiteral(".gz"))) return readAll(path);
        QProcess gz;
        gz.start(QStringLiteral("gzip"), {QStringLiteral("-dc"), path});
        gz.waitForFinished(60000);
        return gz.readAllStandardOutput();
    }
    static void writeBackup(const QString &path, const QByteArray &text)
    {
        if (!path.endsWith(QStringLiteral(".gz"))) return writeAll(path, text);
        QProcess gz;
        gz.setStandardOutputFile(path);
        gz.start(QStringLiteral("gzip"), {QStringLiteral("-c")});
        gz.write(text);
        gz.closeWriteChannel();
        gz.waitForFinished(60000);
    }
    int scalarInt(const QString &sql, const QVariantList &binds = {}) const { return Db::scalar(QString(), sql, binds).toInt(); }

    // The books every case backs up: an account database, its company (made by newcompany, with
    // the catalogue or without), a clerk's login and a customer whose texts need escaping.
    void makeBooks(bool withCatalogue = true)
    {
        TestDb::requireServer();
        UseOwnServer();
        db_ = std::make_unique<TestDb>();
        account_ = QStringLiteral("qvt%1bakacc").arg(QCoreApplication::applicationPid());
        QStringList args{QStringLiteral("newcompany"), serverDir(), QStringLiteral("ร้าน 'สำรอง'"),
                         QStringLiteral("bak%1").arg(QCoreApplication::applicationPid())};
        if (!withCatalogue) args << QStringLiteral("--empty");
        const ScriptRun made = scriptsDb(args, "รหัส-1\n", env());
        QVERIFY2(made.exitCode == 0, qPrintable(made.err));
        company_ = made.out.split(QLatin1Char('\n')).last();
        const ScriptRun clerk = scriptsDb({QStringLiteral("newlogin"), serverDir(),
                                           QStringLiteral("bakclerk%1").arg(QCoreApplication::applicationPid()), company_},
                                          "รหัส-2\n", env());
        QVERIFY2(clerk.exitCode == 0, qPrintable(clerk.err));
        db_->runSql(company_, QStringLiteral("INSERT INTO customer (cs_no, cs_id, cs_comp, cs_add, cs_image) "
                                             "VALUES (1, 'C0001', 'ลูกค้า \\'หนึ่ง\\'', 'บรรทัด 1\\nบรรทัด 2', X'00FF10');"));
    }
    void dropBooks()
    {
        Db::closeAll();
        Db::configure(db_->settings());
        for (const QString &d : {account_, company_})
            if (!d.isEmpty()) db_->runSql(QString(), QStringLiteral("drop database if exists `%1`").arg(d));
    }
};

}  // namespace qv::test

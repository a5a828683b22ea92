#include "support/TestDb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QProcessEnvironment>
#include <QTest>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>
#include "base/Database.h"
#include "base/Errors.h"
#include "base/RecordVersion.h"
#include "base/SessionPin.h"
#include "base/SharedState.h"
#include "shell/KeyLists.h"

namespace qv::test {

namespace {
std::atomic<int> counter{0};

QString env(const char *name) { return qEnvironmentVariable(name); }

// The mariadb client started on a database with its input written; finishClient waits for it.
std::unique_ptr<QProcess> startClient(const Settings &s, const QString &db, const QByteArray &input) {
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("MYSQL_PWD"), s.DbPassword);
    p->setProcessEnvironment(e);
    // In the session the program's own connections work in, whatever the server's defaults: rows
    // loaded as the administration loads them, and committed when the client ends.
    QStringList args{QStringLiteral("--no-defaults"), QStringLiteral("--protocol=TCP"),
                     QStringLiteral("--host=") + s.DbServer, QStringLiteral("--port=%1").arg(s.DbPort),
                     QStringLiteral("--user=") + s.DbUser, QStringLiteral("--default-character-set=utf8mb4"),
                     QStringLiteral("--init-command=set session sql_mode='%1', autocommit=1").arg(QLatin1String(SessionSqlMode))};
    if (!db.isEmpty()) args << db;
    p->start(QStringLiteral("mariadb"), args);
    if (!p->waitForStarted(10000)) qFatal("the mariadb client did not start");
    p->write(input);
    p->closeWriteChannel();
    return p;
}

// How long a fixture's load may take ([QV_TEST_FIXTURE_SECONDS], 600 by default): one that runs
// past it ends the test program, or the benchmark, as failed, never goes on with fewer rows.
int fixtureSeconds() {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("QV_TEST_FIXTURE_SECONDS", &ok);
    return ok && n > 0 ? n : 600;
}

void finishClient(QProcess &p, const QString &db) {
    if (!p.waitForFinished(fixtureSeconds() * 1000)) {
        p.kill();
        p.waitForFinished(5000);
        qFatal("the load of %s did not finish within %d s (QV_TEST_FIXTURE_SECONDS): the fixture is cut short", qPrintable(db), fixtureSeconds());
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        const QByteArray said = p.readAllStandardError();
        // `scripts/db env` names the program's own account until a test account is made, and that
        // one may not make databases: say what to run rather than leave the refusal alone.
        const char *hint = said.contains("Access denied") ? " (the tests' account is made by: scripts/db testuser DIR)" : "";
        qFatal("mariadb client failed on %s: %s%s", qPrintable(db), said.trimmed().constData(), hint);
    }
}

void runClient(const Settings &s, const QString &db, const QByteArray &input) { finishClient(*startClient(s, db, input), db); }

QByteArray readFiles(const QStringList &paths) {
    QByteArray all;
    for (const QString &path : paths) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(path));
        all += f.readAll();
        all += '\n';
    }
    return all;
}
}  // namespace

bool TestDb::available() { return !env("QV_TEST_DB_PORT").isEmpty(); }

void TestDb::requireServer() {
    if (available()) return;
    std::fprintf(stderr, "SKIP: QV_TEST_DB_* is not set: run the tests through ./test\n");
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(77);
}

Settings TestDb::serverFromEnvironment() {
    Settings s;
    s.DbServer = env("QV_TEST_DB_HOST");
    s.DbPort = env("QV_TEST_DB_PORT").toInt();
    s.DbUser = env("QV_TEST_DB_USER");
    s.DbPassword = env("QV_TEST_DB_PASSWORD");
    return s;
}

QSqlDatabase TestDb::otherWorkstation(const Settings &server, const QString &name, const QString &db) {
    QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
    c.setHostName(server.DbServer);
    c.setPort(server.DbPort);
    c.setUserName(server.DbUser);
    c.setPassword(server.DbPassword);
    if (!db.isEmpty()) c.setDatabaseName(db);
    // Another desk of the program: its session is pinned as the program pins its own.
    if (c.open()) PinSession(c, server);
    return c;
}

// QV_TEST_SOURCE_DIR: a copy of the scripts and schema, for a test run as a user who cannot enter the checkout.
QString TestDb::sourcePath(const QString &relative) {
    return QDir(qEnvironmentVariable("QV_TEST_SOURCE_DIR", QStringLiteral(QV_SOURCE_DIR))).filePath(relative);
}

QString TestDb::checkoutPackageVersion() {
    QProcess cmake;
    cmake.start(QStringLiteral(QV_CMAKE_COMMAND),
                {QStringLiteral("-DQV_SOURCE_DIR=" QV_SOURCE_DIR), QStringLiteral("-DQV_VERSION_MAJOR=%1").arg(QV_VERSION_MAJOR),
                 QStringLiteral("-DQV_VERSION_PATCH=%1").arg(QV_VERSION_PATCH), QStringLiteral("-P"),
                 sourcePath(QStringLiteral("cmake/PackageVersion.cmake"))});
    if (!cmake.waitForFinished(60000) || cmake.exitCode() != 0)
        qFatal("cmake/PackageVersion.cmake did not run: %s", cmake.readAllStandardError().constData());
    return QString::fromUtf8(cmake.readAllStandardOutput()).trimmed();
}

TestDb::TestDb(bool withDemo) {
    requireServer();
    setUp(serverFromEnvironment(), withDemo);
}

TestDb::TestDb(const Settings &server, bool withDemo) { setUp(server, withDemo); }

void TestDb::setUp(const Settings &server, bool withDemo) {
    // As the program and the administration tool do at their start.
    shell::RegisterKeyLists();
    settings_ = server;
    previousDb_ = Db::settings();
    previousApp_ = App::instance().settings;
    prefix_ = QStringLiteral("qvt%1x%2").arg(QCoreApplication::applicationPid()).arg(counter++);
    account_ = prefix_ + QStringLiteral("acc");
    settings_.AccountDbName = account_;
    Db::configure(settings_);
    App::instance().settings = settings_;
    create(account_);
    QStringList files{sourcePath(QStringLiteral("schema/account.sql"))};
    if (withDemo && QFile::exists(sourcePath(QStringLiteral("schema/demo/account.sql"))))
        files << sourcePath(QStringLiteral("schema/demo/account.sql"));
    // The account database is loaded while the first company is made.
    const std::unique_ptr<QProcess> account = startClient(settings_, account_, readFiles(files));
    company_ = addCompany(QStringLiteral("00001"), withDemo);
    finishClient(*account, account_);
    CreateVersionTriggers(account_);
    // A test begins with no connection open, as the program does: one opened here would stay
    // behind a restart of a fault test's own server.
    Db::closeAll();
}

QString TestDb::versionTriggerDrops(const QString &db) {
    QStringList drops;
    for (const QString &t : VersionTriggerTables())
        drops << QStringLiteral("drop trigger if exists `%1`.`%2`;").arg(Db::checkedIdentifier(db), VersionTriggerName(t));
    return drops.join(QString());
}

TestDb::~TestDb() {
    Db::closeAll();
    // A database whose folder still holds a statement's working file (a schema change another
    // connection of the test is finishing, or one a fault test cut short) cannot be dropped yet:
    // it is tried again a while, then left on the test's private server, never failing a test
    // that passed.
    for (const QString &db : all_) {
        bool dropped = false;
        for (int attempt = 0; attempt < 10 && !dropped; ++attempt) {
            if (attempt > 0) QThread::msleep(500);
            const auto p = startClient(settings_, QString(), QStringLiteral("drop database if exists `%1`;").arg(db).toUtf8());
            dropped = p->waitForFinished(fixtureSeconds() * 1000) && p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0;
            if (!dropped && attempt == 9) qWarning("%s left behind: %s", qPrintable(db), p->readAllStandardError().constData());
        }
    }
    Db::configure(previousDb_);
    App::instance().settings = previousApp_;
}

QString TestDb::addCompany(const QString &number, bool withDemo) { return addCompanies({number}, withDemo).first(); }

QStringList TestDb::addCompanies(const QStringList &numbers, bool withDemo) {
    // Made as the administration makes a company: the login opens only a marked one.
    QStringList files{sourcePath(QStringLiteral("schema/company.sql")), sourcePath(QStringLiteral("schema/mark.sql"))};
    if (withDemo) {
        QDir demo(sourcePath(QStringLiteral("schema/demo")));
        for (const QString &f : demo.entryList({QStringLiteral("company*.sql")}, QDir::Files, QDir::Name))
            files << demo.filePath(f);
    }
    const QByteArray text = readFiles(files);
    // Each through a client of its own at the same time: most of a company's making is the
    // server creating its tables, which the others need not wait for.
    QStringList names;
    std::vector<std::unique_ptr<QProcess>> clients;
    for (const QString &number : numbers) {
        const QString name = prefix_ + QStringLiteral("co") + number;
        create(name);
        names << name;
        clients.push_back(startClient(settings_, name, text));
    }
    for (qsizetype i = 0; i < names.size(); ++i) {
        finishClient(*clients[size_t(i)], names[i]);
        CreateVersionTriggers(names[i]);  // as every create and upgrade makes them
    }
    return names;
}

void TestDb::create(const QString &db) const {
    runSql(QString(), QStringLiteral("create database `%1` character set utf8mb4 collate utf8mb4_unicode_ci").arg(db));
    const_cast<QStringList &>(all_) << db;
}


void TestDb::runFile(const QString &db, const QString &path) const {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(path));
    runClient(settings_, db, f.readAll());
}

// The files one after another through one client: a demo company's schema and rows cost one
// start of the client instead of one for each file (each file sets what its own statements need).
void TestDb::runFiles(const QString &db, const QStringList &paths) const { runClient(settings_, db, readFiles(paths)); }

void TestDb::runSql(const QString &db, const QString &sql) const { runClient(settings_, db, sql.toUtf8()); }

}  // namespace qv::test

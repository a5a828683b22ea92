#pragma once
// Test databases on the private MariaDB server that ./test starts (its address comes from the
// environment: QV_TEST_DB_HOST, QV_TEST_DB_PORT, QV_TEST_DB_USER, QV_TEST_DB_PASSWORD). Each
// TestDb makes databases with unique names from the schema files and drops them when it ends.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include "base/Settings.h"

namespace qv::test {

class TestDb {
public:
    // An account database (schema/account.sql) and one company database (schema/company.sql),
    // both empty of business rows but the presets; withDemo adds schema/demo/*.sql.
    explicit TestDb(bool withDemo = false);
    // The same on another server (a TestServer of the test's own).
    explicit TestDb(const Settings &server, bool withDemo = false);
    ~TestDb();
    TestDb(const TestDb &) = delete;
    TestDb &operator=(const TestDb &) = delete;

    const QString &account() const { return account_; }
    const QString &company() const { return company_; }  // ends in five digits: 00001
    const Settings &settings() const { return settings_; }

    // A further company database (number as five digits, e.g. "00002") from company.sql.
    QString addCompany(const QString &number, bool withDemo = false);
    // Several at once (made side by side), in the order of their numbers.
    QStringList addCompanies(const QStringList &numbers, bool withDemo = false);
    // Runs a SQL file or text through the mariadb client on a database (multi-statement safe).
    void runFile(const QString &db, const QString &path) const;
    void runSql(const QString &db, const QString &sql) const;
    // The files in order, through one client.
    void runFiles(const QString &db, const QStringList &paths) const;
    // A connection of another workstation, apart from the program's own (Db's): added under
    // `name` and opened on `db` (none when empty); the caller closes and removes it in its thread.
    static QSqlDatabase otherWorkstation(const Settings &server, const QString &name, const QString &db = QString());
    // Absolute path of a file of the source tree (schema/..., tests/...).
    static QString sourcePath(const QString &relative);
    // The statements that drop the versions' triggers of database `db` (base/RecordVersion.h): books
    // as an earlier release left them have none, and a layout made older under them would leave a
    // trigger naming columns that are gone.
    static QString versionTriggerDrops(const QString &db);
    // The package version of the checkout as packaging names it ("56.11.887"), worked out afresh
    // by cmake/PackageVersion.cmake: what the program built from it must show.
    static QString checkoutPackageVersion();
    // True when the environment names a server.
    static bool available();
    // Ends the test program with exit code 77, which CTest reports as skipped, when the environment
    // names no server: a run without the database never shows as passed.
    static void requireServer();
    // The server the environment names (requireServer first).
    static Settings serverFromEnvironment();

private:
    void setUp(const Settings &server, bool withDemo);
    void create(const QString &db) const;
    QString prefix_;
    QString account_;
    QString company_;
    QStringList all_;
    Settings settings_;
    // The connection settings before this one: a TestDb made inside another's lifetime (a case
    // with companies of its own) hands the outer one its databases back when it goes.
    Settings previousDb_, previousApp_;
};

}  // namespace qv::test

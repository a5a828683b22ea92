#pragma once
// The administration of a server: the account database, companies, logins and the program's own
// account, made and upgraded from the schema folder (schema/account.sql, company.sql, demo/ and the
// numbered steps of upgrade/). quorvane-admin runs it as the server's administrator; every
// statement goes through the data layer with its values bound.
#include <QString>
#include <QSet>
#include <QStringList>
#include <functional>
#include <stdexcept>
#include <vector>
#include "base/Settings.h"

namespace qv::admin {

// A refusal or a failure of a command: its words for the administrator and the exit code
// (2 a wrong argument or state, 1 a failure of the server, 3 a database newer than this build).
class Failure : public std::runtime_error {
public:
    Failure(int code, const QString &message) : std::runtime_error(message.toStdString()), code_(code), message_(message) {}
    int code() const noexcept { return code_; }
    const QString &message() const noexcept { return message_; }

private:
    int code_;
    QString message_;
};

// The statements of a script as the mariadb client separates them: at each ';' outside quotes
// and comments; comments left out, the server's own /*! ... */ kept.
QStringList SqlStatements(const QString &script);

enum class Kind { Account, Company };

// Where and as whom the administration works, and the names it makes.
struct Target {
    Settings server;           // the administrator's connection
    bool remote = false;       // an option file of a workshop's server, not a data folder
    QString place;             // the data folder or the option file, as given
    QString schemaDir;         // schema/ of this version
    QString passwordFile;      // the program's account password
    QString appUser = QStringLiteral("quorvane");
    QStringList appHosts;
    QString account = QStringLiteral("quorvane_account");
    QString demoDb = QStringLiteral("qv_demo00001");
    bool withDemo = false;     // QV_WITH_DEMO=1
    bool newAppPassword = false;  // QV_APP_NEW_PASSWORD=1
    // Where the checksums of the demo as it was made are kept.
    QString demoSumsFile(const QString &db) const;
};

// The target of a data folder (its socket, as root) or of an option file ([client] host, port,
// socket, user, password, ssl-ca), with the environment's names (QV_ACCOUNT_DB, QV_DEMO_DB,
// QV_APP_USER, QV_APP_HOSTS, QV_WITH_DEMO, QV_APP_NEW_PASSWORD). Throws Failure on a name that is
// no name.
Target TargetOf(const QString &place, const QString &schemaDir);

// Reads the value of one key of an option file as the client does: the last one, its quotes
// taken off. Empty when missing.
QString OptionValue(const QString &optionFile, const QString &key);

// The numbered steps of a kind, in number order (throws on two of one number).
struct Step {
    int number = 0;
    QString path;
};
std::vector<Step> UpgradeSteps(const QString &schemaDir, Kind kind);
int LatestVersion(const QString &schemaDir, Kind kind);

using Say = std::function<void(const QString &)>;

// Every command writes its words through `say` (standard error) and its result on standard output
// through `out`.
class Admin {
public:
    Admin(Target target, Say say, Say out);

    // The account database (and on the private server the demo company and its logins) when
    // missing, the program's privileges, every company upgraded.
    void create();
    // The account database and every company it names upgraded, the program's privileges. Exit 3
    // (a Failure) when a company is newer than this build.
    void upgrade();
    // A company of the workshop's own; prints its database's name.
    void newCompany(const QString &name, const QString &login, const QString &password, bool empty);
    void newLogin(const QString &login, const QString &companyDb, const QString &password);
    void setPassword(const QString &login, const QString &password);
    // The [Connection] (and [General] PrivateServer) of a workstation's ini; servers: a cluster's
    // nodes, "host[:port],...".
    void appIni(const QString &servers);
    // The program's account on the server (made, or its privileges taken back to none).
    void appAccount();
    // The program's privileges on a company database; anything else is refused, naming the login
    // rows that name it.
    void grant(const QString &db);
    // The company databases, one a line, that upgrade, grant and backup take (the others named on
    // standard error); check: a Failure when a login row names a database that is no company.
    void listCompanies(bool check);

    // What scripts/db asks of the server around its own work (ServerCommands.cpp).
    // The tests' account (quorvane_test@127.0.0.1, every privilege), its password kept in the data
    // folder's test.password (or the file given: a cluster's, beside its nodes' folders), made
    // when missing.
    void testUser(const QString &passwordFile = QString());
    // The demo company: the one that the demo's logins alone name and whose profile 1 is the demo
    // workshop's. Dropped with its logins and their debtors when `ask` (a terminal) answers yes
    // (1; 0 no), or without a terminal (-1) when `option` is --yes. Exit 2 when one was kept for
    // want of --yes.
    void dropDemo(const QString &option, const std::function<int(const QString &question)> &ask);
    // The demo companies, one a line; asMade: only those still as create made them.
    void listDemos(bool asMade);
    // A demo as create made it, which a restore's account database no longer names: dropped.
    void dropSpareDemo(const QString &db);
    // Of the databases named, those the server does not hold, one a line.
    void listMissing(const QStringList &dbs);
    // Of the databases named, what in them runs code (a trigger, a procedure or function, a view,
    // an event), "database.name (kind)" one a line: the books hold none of their own, so a backup
    // holding one was made or changed by something else.
    void listRunnable(const QStringList &dbs);
    // The company databases the account database names that the server does not hold (or that are
    // no name at all), one a line.
    void listMissingCompanies();
    // The longest wait for a lock of another session of this administrator's account: seconds, a
    // tab, the database, a tab and the statement; nothing when none waits.
    void lockWait();
    // The restore's account: USER at the host the server knows this machine by, with a random
    // password and every privilege on `dbs` and nothing else; its option file `cnf` (the server's
    // address, then its name and password). Prints the host.
    void restoreAccount(const QString &cnf, const QString &user, const QStringList &dbs);
    // Every restore account on the server dropped (a killed restore's too).
    void dropRestoreAccounts();
    // The sessions of `user` ended, waiting up to ten seconds for them to go.
    void endSessions(const QString &user);

    // Checks before anything is asked for: names that are options or no names are refused.
    static void checkLoginName(const QString &login);
    void checkNewLogin(const QString &login);
    void checkNewCompany(const QString &name, const QString &login, const QString &option);
    void checkLoginExists(const QString &login);
    void checkCompanyOfAccount(const QString &db);

private:
    bool hasDb(const QString &db);
    bool hasTable(const QString &db, const QString &table);
    QStringList companies();
    // Empty for a company database of this server; otherwise why it is none, naming the login rows
    // that name it.
    QString whyNotCompany(const QString &db, bool *missing = nullptr);
    void requireCompany(const QString &db);
    QString namedBy(const QString &db);
    void mark(const QString &db);
    void grantAccount();
    int schemaVersion(const QString &db);
    // making: a company this run is making, not listed until it is whole.
    void upgradeDb(const QString &db, Kind kind, bool making = false);
    void upgradeAll();
    void grantAll();
    void runScript(const QString &db, const QString &path);
    void runStatements(const QString &db, const QString &script);
    void createAccountDb();
    void markUnfinished(const QString &db, const QString &account);
    void unmake(const QString &db, const QString &account);
    void removeUnfinished();
    void bringCatalogue(const QString &db, const QString &scratch);
    void addLogin(const QString &login, const QString &hash, const QString &db, bool admin, const QString &display,
                  const QString &denied);
    bool registered(const QString &db);
    QString tableSums(const QString &db);
    bool demoAsMade(const QString &db);
    void writeDemoSums(const QString &db);
    QString appPassword();
    void checkStopped();

    QStringList demoCompanies();

    Target t_;
    Say say_;
    Say out_;
    bool passwordMade_ = false;
    int refused_ = 0;  // names of db2go that companies() found to be no company
    QSet<QString> saidOnce_;
    QStringList newer_;
    int stepsRun_ = 0;  // upgrade steps this run applied, over every database
};

// The name of the system user this runs as: the private server's administrator.
QString SystemUserName();

// Set by a signal handler with its signal: a command stops between two statements and removes what
// it half made, and ends with StoppedCode(): 128 and the signal's number.
void RequestStop(int signal);
int StoppedCode();

}  // namespace qv::admin

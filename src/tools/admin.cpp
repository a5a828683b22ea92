// The administration of a Quorvane server, as its administrator (scripts/db and the package's
// quorvane-db run it for these commands):
//   quorvane-admin [--schema DIR] create PLACE
//   quorvane-admin [--schema DIR] upgrade PLACE
//   quorvane-admin [--schema DIR] newcompany PLACE NAME LOGIN [--empty]
//   quorvane-admin [--schema DIR] newlogin PLACE LOGIN COMPANYDB
//   quorvane-admin [--schema DIR] passwd PLACE LOGIN
//   quorvane-admin [--schema DIR] appini PLACE [SERVERS]
//   quorvane-admin [--schema DIR] account PLACE     the program's account (scripts/db start)
//   quorvane-admin [--schema DIR] grant PLACE DB
//   quorvane-admin [--schema DIR] companies PLACE [--check]
//                                                  the company databases, one a line (backup and
//                                                  restore take these; the others named on stderr;
//                                                  --check: exit 2 when a login row names a database
//                                                  that is no company; --missing: the ones it
//                                                  names that the server does not hold)
// and what scripts/db asks around its own work (the server's start, a backup's dump, a restore's load):
//   quorvane-admin [--schema DIR] testuser PLACE [PASSWORDFILE]
//                                                  the tests' account
//   quorvane-admin [--schema DIR] dropdemo PLACE [--yes]
//   quorvane-admin [--schema DIR] demos PLACE [--as-made]
//   quorvane-admin [--schema DIR] dropspare PLACE DB a demo as create made it, no longer named
//   quorvane-admin [--schema DIR] missing PLACE DB... those the server does not hold
//   quorvane-admin [--schema DIR] lockwait PLACE     the longest lock wait of this account's sessions
//   quorvane-admin [--schema DIR] restoreaccount PLACE CNF USER DB...
//   quorvane-admin [--schema DIR] droprestoreaccounts PLACE
//   quorvane-admin [--schema DIR] endsessions PLACE USER
// PLACE: the data folder of the private server (running), or an option file of a workshop's
// server with its administrator. DIR: the schema folder of this version (by default the installed
// one, share/quorvane/schema; scripts/db names the one beside it). Passwords: asked twice on a terminal, otherwise
// the first line of standard input, read whole.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>
#include "admin/Administration.h"
#include "base/Errors.h"
#include "base/SchemaVersion.h"
#include "shell/KeyLists.h"

using qv::admin::Failure;

namespace {

// The messages name the command as the administrator typed it: quorvane-db where the package is
// all there is, scripts/db in a checkout.
// The commands that scripts/db answered itself before: their words keep its name as their prefix.
bool scriptsOwn = false;
void say(const QString &text) {
    const QString command = qEnvironmentVariable("QV_DB_COMMAND") == QStringLiteral("quorvane-db") ? QStringLiteral("quorvane-db")
                                                                                                  : QStringLiteral("scripts/db");
    const QString prefix = scriptsOwn && qEnvironmentVariableIsSet("QV_DB_COMMAND") ? command : QStringLiteral("quorvane-admin");
    std::cerr << prefix.toStdString() << ": " << QString(text).replace(QStringLiteral("scripts/db"), command).toStdString() << std::endl;
}
void out(const QString &text) { std::cout << text.toStdString() << std::endl; }

QString usage() {
    return QStringLiteral("usage: quorvane-admin [--schema DIR] create|upgrade|newcompany|newlogin|passwd|appini|account|grant|companies|"
                          "testuser|dropdemo|demos|dropspare|missing|lockwait|restoreaccount|droprestoreaccounts|endsessions PLACE ...");
}

// One line as typed, without echo on a terminal; every character kept but the line's end.
bool readLine(bool tty, const char *prompt, QString &line) {
    termios old{};
    if (tty) {
        std::fprintf(stderr, "%s", prompt);
        std::fflush(stderr);
        tcgetattr(STDIN_FILENO, &old);
        termios quiet = old;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string s;
    const bool got = bool(std::getline(std::cin, s));
    if (tty) {
        tcsetattr(STDIN_FILENO, TCSANOW, &old);
        std::fprintf(stderr, "\n");
    }
    if (!s.empty() && s.back() == '\r') s.pop_back();
    line = QString::fromStdString(s);
    return got || !s.empty();
}

// A question on a terminal: 1 answered yes, 0 anything else, -1 no terminal to ask.
int askYes(const QString &question) {
    if (!isatty(STDIN_FILENO)) return -1;
    std::cerr << question.toStdString() << std::flush;
    std::string answer;
    if (!std::getline(std::cin, answer)) return 0;
    return answer == "yes" ? 1 : 0;
}

QString password() {
    const bool tty = isatty(STDIN_FILENO);
    QString pw;
    if (!readLine(tty, "Password: ", pw) || pw.isEmpty()) throw Failure(2, QStringLiteral("no password; nothing was changed"));
    if (tty) {
        QString again;
        readLine(tty, "The same password again: ", again);
        if (again != pw) throw Failure(2, QStringLiteral("the two passwords differ; nothing was changed"));
    }
    return pw;
}

// Installed: lib/quorvane/quorvane-admin beside share/quorvane/schema. Anywhere else (a build
// folder) the schema is named with --schema, as scripts/db names the one beside it: a folder
// guessed from where the tool was built could be another version's.
QString installedSchemaDir() {
    const QString installed = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../../share/quorvane/schema"));
    return QFileInfo::exists(installed + QStringLiteral("/company.sql")) ? QDir::cleanPath(installed) : QString();
}

void stopHandler(int) { qv::admin::RequestStop(); }

// The steps of the schema folder are the ones this build (and the program built with it) knows:
// a folder with a step more would make databases the program refuses, one with a step less would
// leave them short of what it expects.
void checkSchemaFolder(const QString &schemaDir) {
    using qv::admin::Kind;
    const struct {
        Kind kind;
        const char *name;
        int known;
    } kinds[] = {{Kind::Account, "account", qv::KnownAccountSchemaVersion()}, {Kind::Company, "company", qv::KnownCompanySchemaVersion()}};
    for (const auto &k : kinds) {
        const int found = qv::admin::LatestVersion(schemaDir, k.kind);
        if (found != k.known)
            throw Failure(2, QStringLiteral("the %1 upgrade steps of %2 reach version %3, but this quorvane-admin was built with version %4: "
                                            "build it again (cmake --build build --target quorvane-admin) or use the package of that version; "
                                            "nothing was changed")
                                 .arg(QLatin1String(k.name), schemaDir).arg(found).arg(k.known));
    }
}

}  // namespace

int main(int argc, char *argv[]) {
    // An upgrade or a new company reads the keys the stored jobs and designs name.
    qv::shell::RegisterKeyLists();
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString schemaDir;
    if (args.size() >= 2 && args[0] == QStringLiteral("--schema")) {
        schemaDir = args[1];
        args = args.mid(2);
    }
    if (schemaDir.isEmpty()) schemaDir = installedSchemaDir();
    if (args.size() < 2) {
        say(usage());
        return 2;
    }
    const QString command = args[0];
    const QString place = args[1];
    scriptsOwn = QStringList{QStringLiteral("testuser"), QStringLiteral("dropdemo"), QStringLiteral("dropspare"),
                             QStringLiteral("restoreaccount")}.contains(command);
    if (place.startsWith(QLatin1Char('-'))) {
        say(QStringLiteral("%1 is an option, not a data folder or option file; nothing was done").arg(place));
        return 2;
    }
    if (schemaDir.isEmpty() || !QFileInfo::exists(schemaDir + QStringLiteral("/company.sql"))) {
        say(QStringLiteral("no schema folder%1: name the one of this version (quorvane-admin --schema DIR ...), or install the Quorvane package")
                .arg(schemaDir.isEmpty() ? QString() : QStringLiteral(" ") + schemaDir));
        return 2;
    }
    const auto arg = [&](int i) { return i < args.size() ? args[i] : QString(); };
    struct sigaction stop {};
    stop.sa_handler = stopHandler;
    for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaction(s, &stop, nullptr);
    try {
        if (!QFileInfo::exists(place)) {
            if (command == QStringLiteral("appini"))
                throw Failure(2, QStringLiteral("no data folder or option file %1").arg(place));
        }
        qv::admin::Target target = qv::admin::TargetOf(place, schemaDir);
        if (!target.remote && command != QStringLiteral("appini") && !QFileInfo::exists(target.server.DbSocket))
            throw Failure(1, QStringLiteral("the server of %1 is not running: start it (scripts/db start %1)").arg(target.place));
        if (command == QStringLiteral("create") || command == QStringLiteral("upgrade") || command == QStringLiteral("newcompany"))
            checkSchemaFolder(schemaDir);
        qv::admin::Admin admin(target, say, out);
        if (command == QStringLiteral("create")) {
            admin.create();
        } else if (command == QStringLiteral("upgrade")) {
            admin.upgrade();
        } else if (command == QStringLiteral("newcompany")) {
            const QString option = arg(4);
            admin.checkNewCompany(arg(2), arg(3), option);
            admin.newCompany(arg(2), arg(3), password(), option == QStringLiteral("--empty"));
        } else if (command == QStringLiteral("newlogin")) {
            if (arg(2).isEmpty() || arg(3).isEmpty()) throw Failure(2, QStringLiteral("usage: scripts/db newlogin DIR LOGIN COMPANYDB"));
            qv::admin::Admin::checkLoginName(arg(2));
            admin.checkCompanyOfAccount(arg(3));
            admin.checkNewLogin(arg(2));
            admin.newLogin(arg(2), arg(3), password());
        } else if (command == QStringLiteral("passwd")) {
            if (arg(2).isEmpty()) throw Failure(2, QStringLiteral("usage: scripts/db passwd DIR LOGIN"));
            admin.checkLoginExists(arg(2));
            admin.setPassword(arg(2), password());
        } else if (command == QStringLiteral("appini")) {
            admin.appIni(arg(2));
        } else if (command == QStringLiteral("account")) {
            admin.appAccount();
        } else if (command == QStringLiteral("companies")) {
            if (!arg(2).isEmpty() && arg(2) != QStringLiteral("--check") && arg(2) != QStringLiteral("--missing"))
                throw Failure(2, QStringLiteral("usage: quorvane-admin companies PLACE [--check|--missing]"));
            if (arg(2) == QStringLiteral("--missing")) admin.listMissingCompanies();
            else admin.listCompanies(arg(2) == QStringLiteral("--check"));
        } else if (command == QStringLiteral("testuser")) {
            admin.testUser(arg(2));
        } else if (command == QStringLiteral("dropdemo")) {
            admin.dropDemo(arg(2), askYes);
        } else if (command == QStringLiteral("demos")) {
            if (!arg(2).isEmpty() && arg(2) != QStringLiteral("--as-made")) throw Failure(2, QStringLiteral("usage: quorvane-admin demos PLACE [--as-made]"));
            admin.listDemos(arg(2) == QStringLiteral("--as-made"));
        } else if (command == QStringLiteral("dropspare")) {
            if (arg(2).isEmpty()) throw Failure(2, QStringLiteral("usage: quorvane-admin dropspare PLACE DB"));
            admin.dropSpareDemo(arg(2));
        } else if (command == QStringLiteral("missing")) {
            admin.listMissing(args.mid(2));
        } else if (command == QStringLiteral("lockwait")) {
            admin.lockWait();
        } else if (command == QStringLiteral("restoreaccount")) {
            if (args.size() < 5) throw Failure(2, QStringLiteral("usage: quorvane-admin restoreaccount PLACE CNF USER DB..."));
            admin.restoreAccount(arg(2), arg(3), args.mid(4));
        } else if (command == QStringLiteral("droprestoreaccounts")) {
            admin.dropRestoreAccounts();
        } else if (command == QStringLiteral("endsessions")) {
            admin.endSessions(arg(2));
        } else if (command == QStringLiteral("grant")) {
            if (arg(2).isEmpty()) throw Failure(2, QStringLiteral("usage: scripts/db grant DIR DB"));
            admin.grant(arg(2));
        } else {
            throw Failure(2, usage());
        }
    } catch (const Failure &f) {
        if (!f.message().isEmpty()) say(f.message());
        return f.code();
    } catch (const qv::QvError &e) {
        say(QStringLiteral("failed (%1): %2").arg(e.number()).arg(e.detail()));
        return 1;
    }
    return 0;
}

// The administration of Quorvane's books, one command with one set of verbs: quorvane-db where
// the package installs it (a link to lib/quorvane/quorvane-admin), scripts/db in a checkout (which
// starts the checkout's build of it), quorvane-admin by its own name. The verbs an administrator
// types are the table `typedVerbs` below, which --help prints, and no other. The verbs its backup
// and restore run as processes of their own (Books.h: OwnVerbs) are taken only from such a
// process's parent; typed, they are no command:
//   account PLACE, companies PLACE [--check|--missing], demos PLACE [--as-made], dropspare PLACE DB,
//   missing PLACE DB..., runnable PLACE DB..., lockwait PLACE, restoreaccount PLACE CNF USER DB...,
//   droprestoreaccounts PLACE, endsessions PLACE USER
// PLACE: the data folder of the private server (started when it is not running), or an option file
// of a workshop's server with its administrator. --schema DIR names the schema folder of this
// version (by default the installed one, share/quorvane/schema; scripts/db names the checkout's).
// Run as root on the books of another user, it acts as that user (Books.h). Passwords: asked twice
// on a terminal, otherwise the first line of standard input, read whole.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>
#include "admin/Administration.h"
#include "admin/Books.h"
#include "base/Errors.h"
#include "base/SchemaVersion.h"
#include "shell/KeyLists.h"

using qv::admin::Failure;

namespace {

void say(const QString &text) {
    const QString me = qv::admin::CommandName();
    if (!text.isEmpty()) std::cerr << me.toStdString() << ": " << QString(text).replace(QStringLiteral("scripts/db"), me).toStdString() << std::endl;
}
void out(const QString &text) { std::cout << text.toStdString() << std::endl; }

// The verbs an administrator types, as --help names them.
struct TypedVerb {
    const char *name;
    const char *arguments;
    const char *what;
};
const TypedVerb typedVerbs[] = {
    {"start", "DIR [PORT]", "the private server of DIR: initialised when DIR is new (NEW empty books, said), started (PORT: kept for later starts), the program's account made"},
    {"stop", "DIR", "the private server of DIR stopped"},
    {"env", "DIR", "shell exports of the private server's address and the tests' (else the program's) credentials"},
    {"testuser", "DIR", "the tests' account on the private server (the tests create and drop databases)"},
    {"create", "PLACE", "the account database and the demo company when missing, the program's privileges, every company upgraded; "
                        "a new DIR's server made and started"},
    {"upgrade", "PLACE", "the account database and every company brought to this version's schema"},
    {"backup", "PLACE FILE|FOLDER", "one consistent dump of the account database and every company (FILE.gz: compressed; "
                                    "a FOLDER, made when missing: a file of its own in it, named by its date and time)"},
    {"restore", "PLACE FILE", "the databases as the backup holds them, then upgraded"},
    {"grant", "PLACE DB", "the program's privileges on a further company database"},
    {"sql", "PLACE [DB]", "the mariadb client on the server"},
    {"newcompany", "PLACE NAME LOGIN [--empty]", "a company database and its first administrator's login (password asked)"},
    {"newlogin", "PLACE LOGIN COMPANYDB", "a further login of a company (password asked)"},
    {"passwd", "PLACE LOGIN", "a new password for a login (asked)"},
    {"dropdemo", "PLACE [--yes]", "the demo company, its logins and their debtors dropped"},
    {"appini", "PLACE [SERVERS]", "the [Connection] section of a workstation's quorvane.ini, on standard output"},
};
const TypedVerb *typedVerb(const QString &name) {
    for (const TypedVerb &v : typedVerbs)
        if (name == QLatin1String(v.name)) return &v;
    return nullptr;
}

QString verbLine(const TypedVerb &v) { return QStringLiteral("%1 %2 %3").arg(qv::admin::CommandName(), QLatin1String(v.name), QLatin1String(v.arguments)); }

const char exitStatus[] =
    "exit status: 0 done; 1 failed (the reason on standard error); 2 a wrong call or a refusal, nothing done; 3 a database newer than "
    "this version left as it is; 130 stopped by Ctrl-C, 143 by kill, 129 by its terminal closing";

// The whole usage: every verb with its arguments, the place, the exit codes.
QString usage() {
    QStringList lines{QStringLiteral("usage: %1 [--schema DIR] COMMAND PLACE [ARGUMENTS...]").arg(qv::admin::CommandName())};
    for (const TypedVerb &v : typedVerbs) lines << QStringLiteral("  ") + verbLine(v);
    lines << QStringLiteral("PLACE: DIR, the data folder of the machine's private server (started when it is not running; only start and "
                            "create make books in a new one), or OPTIONFILE, an option file whose [client] section names a server and its "
                            "administrator")
          << QStringLiteral("%1 COMMAND --help tells one command").arg(qv::admin::CommandName()) << QLatin1String(exitStatus);
    return lines.join(QLatin1Char('\n'));
}

QString verbUsage(const TypedVerb &v) {
    return QStringLiteral("usage: %1\n  %2\n%3").arg(verbLine(v), QLatin1String(v.what), QLatin1String(exitStatus));
}

qsizetype neededArguments(const TypedVerb &v) {
    const QStringList words = QString::fromLatin1(v.arguments).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return std::count_if(words.begin(), words.end(), [](const QString &w) { return !w.startsWith(QLatin1Char('[')); });
}

bool asksForHelp(const QString &arg) { return arg == QStringLiteral("--help") || arg == QStringLiteral("-h"); }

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
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const QString installed = QFileInfo(self).dir().filePath(QStringLiteral("../../share/quorvane/schema"));
    return QFileInfo::exists(installed + QStringLiteral("/company.sql")) ? QDir::cleanPath(installed) : QString();
}

void stopHandler(int signal) { qv::admin::RequestStop(signal); }

// What a verb stopped part way leaves, and what finishes it.
QString StoppedWords(const QString &command, const QString &place) {
    const QString me = qv::admin::CommandName();
    if (command == QStringLiteral("backup"))
        return QStringLiteral("the backup was stopped; nothing was saved (no file of it is left): run %1 backup %2 again").arg(me, place);
    if (command == QStringLiteral("restore"))
        return QStringLiteral("the restore was stopped: run the same restore again (%1 restore %2 FILE), which finishes what this one began")
            .arg(me, place);
    if (command == QStringLiteral("create") || command == QStringLiteral("upgrade"))
        return QStringLiteral("%1 was stopped between two of its steps: each step done is kept and recorded, the rest are not done yet; run "
                              "%2 %1 %3 again, which finishes it")
            .arg(command, me, place);
    if (command == QStringLiteral("newcompany"))
        return QStringLiteral("newcompany was stopped: the company was not made (what was begun of it is removed by the next newcompany or "
                              "create); run the same %1 newcompany %2 again").arg(me, place);
    return QStringLiteral("%1 was stopped before it finished: run %2 %1 %3 again").arg(command, me, place);
}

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

// A call of one of the backup's and restore's own verbs that they never make.
QString ownCallUsage(const char *usage) {
    return QStringLiteral("a wrong call of the backup's and restore's own verb, which takes %1").arg(QLatin1String(usage));
}

// The verbs of the statements on a server's rows (Administration.h).
void adminVerb(const QString &command, const QStringList &args, const QString &schemaDir) {
    const auto arg = [&](int i) { return i < args.size() ? args[i] : QString(); };
    const QString place = args[1];
    if (!QFileInfo::exists(place) && command == QStringLiteral("appini"))
        throw Failure(2, QStringLiteral("no data folder or option file %1").arg(place));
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
            throw Failure(2, ownCallUsage("companies PLACE [--check|--missing]"));
        if (arg(2) == QStringLiteral("--missing")) admin.listMissingCompanies();
        else admin.listCompanies(arg(2) == QStringLiteral("--check"));
    } else if (command == QStringLiteral("testuser")) {
        admin.testUser(arg(2));
    } else if (command == QStringLiteral("dropdemo")) {
        admin.dropDemo(arg(2), askYes);
    } else if (command == QStringLiteral("demos")) {
        if (!arg(2).isEmpty() && arg(2) != QStringLiteral("--as-made")) throw Failure(2, ownCallUsage("demos PLACE [--as-made]"));
        admin.listDemos(arg(2) == QStringLiteral("--as-made"));
    } else if (command == QStringLiteral("dropspare")) {
        if (arg(2).isEmpty()) throw Failure(2, ownCallUsage("dropspare PLACE DB"));
        admin.dropSpareDemo(arg(2));
    } else if (command == QStringLiteral("missing")) {
        admin.listMissing(args.mid(2));
    } else if (command == QStringLiteral("runnable")) {
        admin.listRunnable(args.mid(2));
    } else if (command == QStringLiteral("lockwait")) {
        admin.lockWait();
    } else if (command == QStringLiteral("restoreaccount")) {
        if (args.size() < 5) throw Failure(2, ownCallUsage("restoreaccount PLACE CNF USER DB..."));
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
}

const QStringList serverVerbs = {QStringLiteral("start"), QStringLiteral("stop"), QStringLiteral("testuser"), QStringLiteral("env")};
// The verbs that an administrator types and that start the private server first.
const QStringList startingVerbs = {QStringLiteral("create"),  QStringLiteral("upgrade"), QStringLiteral("newcompany"), QStringLiteral("newlogin"),
                                   QStringLiteral("passwd"),  QStringLiteral("grant"),   QStringLiteral("dropdemo")};

// The verbs of the command's own work (Books.h), and the private server started before the
// statements of the others; false when the verb is one of Administration.h's.
bool booksVerb(const QString &command, const QStringList &args, const QString &schemaDir) {
    const auto arg = [&](int i) { return i < args.size() ? args[i] : QString(); };
    qv::admin::Books books(schemaDir, args[1], say, out);
    if (serverVerbs.contains(command) && books.remote())
        throw Failure(2, QStringLiteral("%1 is for the private server (a data folder), not %2").arg(command, books.dir()));
    using B = qv::admin::Books;
    if (command == QStringLiteral("env")) {
        books.env();
        return true;
    }
    if ((startingVerbs.contains(command) || command == QStringLiteral("testuser")) && !books.remote()) {
        B::needProgram(QStringLiteral("mariadb-admin"), QStringLiteral("mariadb-client"));
    } else if (command == QStringLiteral("start") || command == QStringLiteral("stop") || command == QStringLiteral("sql") ||
               command == QStringLiteral("backup") || command == QStringLiteral("restore")) {
        B::needProgram(QStringLiteral("mariadb"), QStringLiteral("mariadb-client"));
        B::needProgram(QStringLiteral("mariadb-admin"), QStringLiteral("mariadb-client"));
    }
    if (command == QStringLiteral("start")) books.start(arg(2));
    else if (command == QStringLiteral("stop")) books.stop();
    else if (command == QStringLiteral("sql")) books.sql(arg(2));
    else if (command == QStringLiteral("backup")) books.ensureServer(), books.backup(arg(2));
    else if (command == QStringLiteral("restore")) books.ensureServer(), books.restore(arg(2));
    else if (startingVerbs.contains(command)) books.ensureServer();
    else return false;
    return !startingVerbs.contains(command);
}

}  // namespace

int main(int argc, char *argv[]) {
    // The name typed, which every message names: scripts/db tells its own.
    const QString typed = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName();
    qv::admin::SetCommandName(qEnvironmentVariableIsEmpty("QV_DB_COMMAND")
                                  ? (typed == QStringLiteral("quorvane-db") ? typed : QStringLiteral("quorvane-admin"))
                                  : qEnvironmentVariable("QV_DB_COMMAND"));
    const bool startedByItself = qv::admin::StartedByItself();
    QStringList args;
    for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    QString schemaDir;
    if (args.size() >= 2 && args[0] == QStringLiteral("--schema")) {
        schemaDir = QFileInfo(args[1]).absoluteFilePath();
        args = args.mid(2);
    }
    if (schemaDir.isEmpty()) schemaDir = installedSchemaDir();
    // Asked for, the usage goes to standard output and the run succeeds; a wrong call is told it
    // on standard error and ends with 2, nothing done.
    if (!args.isEmpty() && asksForHelp(args[0])) {
        out(usage());
        return 0;
    }
    const QString command = args.value(0);
    const TypedVerb *verb = typedVerb(command);
    // Typed by a user, one of the backup's and restore's own verbs is no command: one set of
    // commands, the one --help names.
    if (!verb && !(startedByItself && qv::admin::OwnVerbs().contains(command))) {
        say(command.isEmpty() ? usage() : QStringLiteral("no command %1\n%2").arg(command, usage()));
        return 2;
    }
    if (verb && std::any_of(args.begin() + 1, args.end(), asksForHelp)) {
        out(verbUsage(*verb));
        return 0;
    }
    if (args.size() < 2) {
        say(verb ? verbUsage(*verb) : usage());
        return 2;
    }
    // An option where the folder stands (create --yes) would become a data folder of that name.
    if (args[1].startsWith(QLatin1Char('-'))) {
        say(QStringLiteral("%1 is an option, not a data folder or option file; nothing was done").arg(args[1]));
        return 2;
    }
    args[1] = QFileInfo(args[1]).absoluteFilePath();
    // Another user's books are refused before anything is asked of them: what that user cannot
    // see of them would pass for no books.
    try {
        qv::admin::RefuseAnotherUsersBooks(args);
    } catch (const Failure &f) {
        say(f.message());
        return f.code();
    }
    // A mistyped folder is no new server: only start and create make books where there are none.
    static const QStringList making = {QStringLiteral("start"), QStringLiteral("create")};
    if (verb && !making.contains(command) && !QFileInfo(args[1]).isFile() && !QFileInfo::exists(args[1] + QStringLiteral("/data/mysql"))) {
        say(QStringLiteral("%1 holds no books (no server of Quorvane was ever made there: a mistyped folder or option file?); nothing was done. "
                           "%2 create %1 makes new books there")
                .arg(args[1], qv::admin::CommandName()));
        return 2;
    }
    // Every argument the usage names outside brackets is needed: a call without them all is told
    // the usage --help prints, before anything is asked of the books.
    if (verb && args.size() < 1 + neededArguments(*verb)) {
        say(verbUsage(*verb));
        return 2;
    }
    const bool withoutSchema = command == QStringLiteral("stop") || command == QStringLiteral("env") || command == QStringLiteral("sql");
    try {
        // Looked at before this process becomes the owner, to whom a folder of root's is closed;
        // stopped, the server lets go of them for their chown.
        if (verb && command != QStringLiteral("stop")) qv::admin::RefuseFilesOfAnotherUser(args);
        qv::admin::BecomeOwnerOf(args, withoutSchema ? QString() : schemaDir);
        // Books a restore left part way take only that restore again, and what looks at them
        // without changing them (the restore's own verbs among them).
        static const QStringList whileRestoring = {QStringLiteral("restore"), QStringLiteral("start"), QStringLiteral("stop"),
                                                   QStringLiteral("env"), QStringLiteral("sql")};
        if (verb) qv::admin::RefuseUnfinishedRestore(args, whileRestoring);
    } catch (const Failure &f) {
        say(f.message());
        return f.code();
    }
    // An upgrade or a new company reads the keys the stored jobs and designs name.
    qv::shell::RegisterKeyLists();
    QCoreApplication app(argc, argv);
    qv::admin::AddServerPaths();
    if (!withoutSchema && (schemaDir.isEmpty() || !QFileInfo::exists(schemaDir + QStringLiteral("/company.sql")))) {
        say(QStringLiteral("no schema folder%1: name the one of this version (%2 --schema DIR ...), or install the Quorvane package")
                .arg(schemaDir.isEmpty() ? QString() : QStringLiteral(" ") + schemaDir, qv::admin::CommandName()));
        return 2;
    }
    struct sigaction stop {};
    stop.sa_handler = stopHandler;
    if (!serverVerbs.contains(command))
        for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaction(s, &stop, nullptr);
    // A stop (Ctrl-C, kill, the terminal closing) reaches every process of the group: a program
    // the verb runs dies of it, and its failure is the stop's, not a reason of its own. Whatever
    // fails once a stop was asked for ends as stopped, saying what the books are left as; a
    // failure that tells the stop's state itself (a restore part way) keeps its words.
    const auto stopped = [&](const QString &said) {
        say(said.isEmpty() ? StoppedWords(command, args[1]) : said);
        return qv::admin::StoppedCode();
    };
    try {
        if (!booksVerb(command, args, schemaDir)) adminVerb(command, args, schemaDir);
    } catch (const Failure &f) {
        if (qv::admin::StopRequested()) return stopped(f.code() == qv::admin::StoppedCode() ? f.message() : QString());
        say(f.message());
        return f.code();
    } catch (const qv::QvError &e) {
        if (qv::admin::StopRequested()) return stopped(QString());
        say(QStringLiteral("failed (%1): %2").arg(e.number()).arg(e.detail()));
        return 1;
    }
    return 0;
}

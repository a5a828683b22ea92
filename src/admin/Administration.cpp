#include "admin/Administration.h"
#include "admin/Statements.h"
#include "base/NextKey.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>
#include <csignal>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include "base/Database.h"
#include "base/Password.h"
#include "base/RecordVersion.h"
#include "base/RecordVersion.h"
#include "base/Repeatable.h"
#include "job/JobRights.h"
#include "base/SchemaVersion.h"
#include "catalogue/RecordOrigins.h"
#include "catalogue/WideColumns.h"

namespace qv::admin {

namespace {

std::atomic<int> stopAsked{0};  // the signal that asked for the stop

// The company name is the administrator's display name too (db2go.d2_name).
constexpr int nameMax = 120;
// What the program sends to a company: rows read and changed, catalogue columns added and dropped again.
const QString appPrivileges = QStringLiteral("SELECT, INSERT, UPDATE, DELETE, ALTER");
// What it sends to the account database, table by table: it reads every table, writes its audit
// lines, the debtors, the publish journal and the tokens of those stores, and of a login row only what a login or its
// administrator changes in the program. It never adds, removes or renames a login, nor changes the
// company a login names (d2_db): that is the administration's alone, so the password every
// workstation's ini holds cannot point a login at another database.
struct TableGrant {
    const char *table;
    const char *privileges;
};
const TableGrant accountGrants[] = {
    {"db2log", "INSERT"},
    {"db2credit", "INSERT, UPDATE, DELETE"},
    {"designpub", "INSERT, UPDATE, DELETE"},
    // A store's token, written with what it stores (a debtor, a publish's journal), and old tokens cleared.
    {"writetoken", "INSERT, DELETE"},
    // The largest key ever given (a debtor's number), kept with the record the key is drawn for.
    {"keymark", "INSERT, UPDATE"},
};

// Of a login row, the columns a login or its administrator changes in the program, and of every
// record kept versioned in the row (its deny list, its company's length unit) the columns its save
// claims: taken from the records' list, so that a record versioned there is never refused by the
// server at its save.
QString loginRowGrant() {
    QStringList columns{QStringLiteral("d2_status"),    QStringLiteral("d2_lastlogin"),   QStringLiteral("d2_ver"),
                        QStringLiteral("d2_language"),  QStringLiteral("d2_alth"),        QStringLiteral("d2_passw"),
                        QStringLiteral("d2_oem"),       QStringLiteral("d2_metrestr"),    QStringLiteral("d2_metremulti"),
                        QStringLiteral("d2_metremultix"), QStringLiteral("d2_metresqu")};
    for (const VersionedRecord &r : VersionedRecords())
        if (r.table == QLatin1String("db2go"))
            columns << r.versionColumn() << r.savedByColumn() << r.savedAtColumn();
    return QStringLiteral("UPDATE (%1)").arg(columns.join(QStringLiteral(", ")));
}

const QString markTable = QString::fromLatin1(CompanyMarkTable);

// The tables of the supplied catalogue and designs that a new company takes from the demo:
// materials and their prices, glass, groups and work types with their pictures, designs with
// their pieces, options and pricing defaults, units, labels and the quotation's standard texts.
// Customers, suppliers, jobs, sales, stock, money, employees and the company profile stay as the
// schema presets them.
const QStringList catalogueTables = {
    QStringLiteral("alucolor"), QStringLiteral("aluthick"), QStringLiteral("alugroup"), QStringLiteral("aluinfo"),
    QStringLiteral("alucost"), QStringLiteral("alustockm"), QStringLiteral("aluplus"), QStringLiteral("unit"),
    QStringLiteral("partprice"), QStringLiteral("glstype"), QStringLiteral("glsthick"), QStringLiteral("glsprocess"),
    QStringLiteral("glsprice"), QStringLiteral("glsjtype"), QStringLiteral("curadjust"), QStringLiteral("jobtype"),
    QStringLiteral("jobitem"), QStringLiteral("jobrunning"), QStringLiteral("jobetc"), QStringLiteral("xoption"),
    QStringLiteral("maker"), QStringLiteral("imggroup"), QStringLiteral("images"), QStringLiteral("buildimg"),
    QStringLiteral("language"), QStringLiteral("printd"), QStringLiteral("memmo")};

// The demo company is the one that the demo's logins alone name and whose profile 1 is the demo
// workshop's (its taxpayer number).
const QString demoTaxpayer = QStringLiteral("0133561000123");

QString hostName() {
    const QString h = QHostInfo::localHostName();
    return h.isEmpty() ? QStringLiteral("localhost") : h;
}

// A value of an option file: quotes off, and within double quotes the client's escapes.
QString unquoteOption(QString v) {
    v = v.trimmed();
    if (v.size() >= 2 && ((v.front() == QLatin1Char('"') && v.back() == QLatin1Char('"')) ||
                          (v.front() == QLatin1Char('\'') && v.back() == QLatin1Char('\'')))) {
        const QChar quote = v.front();
        v = v.mid(1, v.size() - 2);
        if (quote == QLatin1Char('\'')) return v;
    }
    QString out;
    for (qsizetype i = 0; i < v.size(); ++i) {
        if (v[i] == QLatin1Char('\\') && i + 1 < v.size()) {
            const QChar c = v[++i];
            if (c == QLatin1Char('n')) out += QLatin1Char('\n');
            else if (c == QLatin1Char('t')) out += QLatin1Char('\t');
            else if (c == QLatin1Char('s')) out += QLatin1Char(' ');
            else out += c;
        } else {
            out += v[i];
        }
    }
    return out;
}

// An empty text is bound as '', never as NULL.
QString nonNull(const QString &s) { return s.isNull() ? QStringLiteral("") : s; }

bool validPort(const QString &s) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    return digits.match(s).hasMatch() && s.toInt() >= 1 && s.toInt() <= 65535;
}

}  // namespace

void RequestStop(int signal) { stopAsked = signal; }
bool StopRequested() { return stopAsked != 0; }
// As a shell reports a command a signal ended: Ctrl-C 130, kill 143, a closed terminal 129.
int StoppedCode() { return 128 + (stopAsked != 0 ? int(stopAsked) : SIGTERM); }

QString SystemUserName() {
    const passwd *pw = ::getpwuid(::geteuid());
    return pw && pw->pw_name ? QString::fromLocal8Bit(pw->pw_name) : QStringLiteral("root");
}

void Admin::listCompanies(bool check) {
    for (const QString &db : companies()) out_(db);
    if (check && refused_ > 0)
        throw Failure(2, QStringLiteral("%1 login row name(s) of %2 name a database that is not a company").arg(refused_).arg(t_.account));
}

QStringList SqlStatements(const QString &script) {
    QStringList out;
    QString current;
    const qsizetype n = script.size();
    const auto push = [&] {
        const QString s = current.trimmed();
        if (!s.isEmpty()) out << s;
        current.clear();
    };
    qsizetype i = 0;
    while (i < n) {
        const QChar c = script[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            current += c;
            ++i;
            while (i < n) {
                const QChar d = script[i++];
                current += d;
                if (d == QLatin1Char('\\') && c != QLatin1Char('`') && i < n) {
                    current += script[i++];
                } else if (d == c) {
                    if (i < n && script[i] == c) current += script[i++];  // a doubled quote
                    else break;
                }
            }
            continue;
        }
        const bool dashes = c == QLatin1Char('-') && i + 1 < n && script[i + 1] == QLatin1Char('-') &&
                            (i + 2 >= n || script[i + 2].isSpace());
        if (dashes || c == QLatin1Char('#')) {
            while (i < n && script[i] != QLatin1Char('\n')) ++i;
            continue;
        }
        if (c == QLatin1Char('/') && i + 2 < n && script[i + 1] == QLatin1Char('*') && script[i + 2] != QLatin1Char('!')) {
            const qsizetype end = script.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 2;
            current += QLatin1Char(' ');
            continue;
        }
        if (c == QLatin1Char(';')) {
            push();
            ++i;
            continue;
        }
        current += c;
        ++i;
    }
    push();
    return out;
}

QString OptionValue(const QString &optionFile, const QString &key) {
    const QRegularExpression line(QStringLiteral("^\\s*%1\\s*=\\s*(.*)$").arg(key));
    QString value;
    for (const QString &l : readText(optionFile).split(QLatin1Char('\n'))) {
        const auto m = line.match(QString(l).remove(QLatin1Char('\r')));
        if (m.hasMatch()) value = unquoteOption(m.captured(1));
    }
    return value;
}

QString Target::demoSumsFile(const QString &db) const {
    if (remote) {
        QString base = place;
        if (base.endsWith(QStringLiteral(".cnf"))) base.chop(4);
        return base + QLatin1Char('.') + db + QStringLiteral(".sums");
    }
    return QDir(place).filePath(db + QStringLiteral(".sums"));
}

Target TargetOf(const QString &place, const QString &schemaDir) {
    Target t;
    t.place = QFileInfo(place).absoluteFilePath();
    t.schemaDir = schemaDir;
    t.remote = QFileInfo(t.place).isFile();
    const QString user = qEnvironmentVariable("QV_APP_USER", QStringLiteral("quorvane"));
    if (!isName(user)) throw Failure(2, QStringLiteral("not an account name: %1").arg(user));
    t.appUser = user;
    t.account = qEnvironmentVariable("QV_ACCOUNT_DB", QStringLiteral("quorvane_account"));
    checkDbName(t.account);
    t.demoDb = qEnvironmentVariable("QV_DEMO_DB", QStringLiteral("qv_demo00001"));
    checkDbName(t.demoDb);
    if (!IsCompanyDbName(t.demoDb, t.account))
        throw Failure(2, QStringLiteral("QV_DEMO_DB names no company database (qv..., five digits at its end): %1").arg(t.demoDb));
    t.withDemo = qEnvironmentVariable("QV_WITH_DEMO") == QStringLiteral("1");
    t.newAppPassword = qEnvironmentVariable("QV_APP_NEW_PASSWORD") == QStringLiteral("1");
    // A statement of the administration may run long (a step altering a big table): bounded all
    // the same, a server that answers nothing ends the run.
    t.server.setValue(QStringLiteral("DbWaitSeconds"), QStringLiteral("600"));
    t.server.AccountDbName = t.account;
    if (t.remote) {
        t.appHosts = qEnvironmentVariable("QV_APP_HOSTS", QStringLiteral("localhost 127.0.0.1"))
                         .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        QString base = t.place;
        if (base.endsWith(QStringLiteral(".cnf"))) base.chop(4);
        t.passwordFile = base + QStringLiteral(".app.password");
        const QString host = OptionValue(t.place, QStringLiteral("host"));
        const QString port = OptionValue(t.place, QStringLiteral("port"));
        t.server.DbServer = host.isEmpty() ? QStringLiteral("localhost") : host;
        t.server.DbPort = port.isEmpty() ? 3306 : port.toInt();
        if (!port.isEmpty() && !validPort(port)) throw Failure(2, QStringLiteral("not a port (1-65535): %1, in %2").arg(port, t.place));
        if (host.isEmpty()) t.server.DbSocket = OptionValue(t.place, QStringLiteral("socket"));
        t.server.DbUser = OptionValue(t.place, QStringLiteral("user"));
        if (t.server.DbUser.isEmpty()) t.server.DbUser = qEnvironmentVariable("USER");
        t.server.DbPassword = OptionValue(t.place, QStringLiteral("password"));
        t.server.DbSslCa = OptionValue(t.place, QStringLiteral("ssl[-_]ca"));
    } else {
        t.appHosts = {QStringLiteral("127.0.0.1"), QStringLiteral("localhost")};
        t.passwordFile = QDir(t.place).filePath(QStringLiteral("app.password"));
        t.server.DbSocket = QDir(t.place).filePath(QStringLiteral("mysqld.sock"));
        // The folder's own administrator: the system user who runs this, signed in by the server's
        // socket rule (scripts/db start makes that account with the folder), never MariaDB's root,
        // which only the system's root passes.
        t.server.DbUser = SystemUserName();
        if (t.server.DbUser == t.appUser)
            throw Failure(2, QStringLiteral("the system user %1 has the name of the program's account: run as another user, or name "
                                            "the program's account otherwise (QV_APP_USER=...)").arg(t.appUser));
    }
    static const QRegularExpression hostRule(QStringLiteral("^[A-Za-z0-9_.%:-]+$"));
    for (const QString &h : t.appHosts)
        if (!hostRule.match(h).hasMatch()) throw Failure(2, QStringLiteral("not a host name: %1").arg(h));
    return t;
}

std::vector<Step> UpgradeSteps(const QString &schemaDir, Kind kind) {
    const QString name = kind == Kind::Account ? QStringLiteral("account") : QStringLiteral("company");
    const QDir dir(QDir(schemaDir).filePath(QStringLiteral("upgrade/") + name));
    static const QRegularExpression stepName(QStringLiteral("^([0-9]{4})-.*\\.sql$"));
    std::vector<Step> steps;
    for (const QString &f : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        const auto m = stepName.match(f);
        if (!m.hasMatch()) continue;
        const int n = m.captured(1).toInt();
        for (const Step &s : steps)
            if (s.number == n) throw Failure(2, QStringLiteral("two upgrade steps numbered %1 in schema/upgrade/%2").arg(n).arg(name));
        steps.push_back({n, dir.filePath(f)});
    }
    return steps;
}

int LatestVersion(const QString &schemaDir, Kind kind) {
    const auto steps = UpgradeSteps(schemaDir, kind);
    return steps.empty() ? 0 : steps.back().number;
}

Admin::Admin(Target target, Say say, Say out) : t_(std::move(target)), say_(std::move(say)), out_(std::move(out)) {
    Db::configure(t_.server);
}

void Admin::checkStopped() {
    // The command's words for the stop name what its verb leaves and what finishes it.
    if (stopAsked) throw Failure(StoppedCode(), QString());
}

bool Admin::hasDb(const QString &db) {
    return single(QString(), QStringLiteral("select count(*) from information_schema.schemata where schema_name = ?"), {db}).toInt() > 0;
}

void Admin::runStatements(const QString &db, const QString &script) {
    for (const QString &s : SqlStatements(script)) {
        checkStopped();
        run(db, s);
    }
}

void Admin::runScript(const QString &db, const QString &path) { runStatements(db, readText(path)); }

int Admin::schemaVersion(const QString &db) {
    const int has = single(QString(), QStringLiteral("select count(*) from information_schema.tables where table_schema = ? "
                                                     "and table_name = 'schemaversion'"), {db}).toInt();
    if (has == 0) return 0;
    return single(db, QStringLiteral("select coalesce(max(sv_version), 0) from schemaversion where sv_no = 1")).toInt();
}

// The checksums of every table, as `mariadb -N -e "checksum table ... extended"` prints them (the
// backup's restore compares them so).
QString Admin::tableSums(const QString &db) {
    const QStringList tables = column(QString(), QStringLiteral("select table_name from information_schema.tables "
                                                                "where table_schema = ? order by table_name"), {db});
    if (tables.isEmpty()) return QString();
    QStringList names;
    for (const QString &table : tables) {
        if (!isName(table)) continue;
        names << quoted(db) + QLatin1Char('.') + QLatin1Char('`') + table + QLatin1Char('`');
    }
    QSqlQuery q = run(QString(), QStringLiteral("checksum table %1 extended").arg(names.join(QLatin1Char(','))));
    QStringList lines;
    while (q.next())
        lines << q.value(0).toString() + QLatin1Char('\t') + (q.value(1).isNull() ? QStringLiteral("NULL") : q.value(1).toString());
    return lines.join(QLatin1Char('\n'));
}

bool Admin::demoAsMade(const QString &db) {
    QFile f(t_.demoSumsFile(db));
    if (!f.open(QIODevice::ReadOnly) || f.size() == 0) return false;
    QString kept = QString::fromUtf8(f.readAll());
    while (kept.endsWith(QLatin1Char('\n'))) kept.chop(1);
    return tableSums(db) == kept;
}

void Admin::writeDemoSums(const QString &db) {
    const QString sums = tableSums(db);
    writePrivate(t_.demoSumsFile(db), (sums + QLatin1Char('\n')).toUtf8());
}

// One database to the current schema: the tables it lacks as the schema file creates them, then
// every later step in number order, each recorded when it is done.
void Admin::upgradeDb(const QString &db, Kind kind, bool making) {
    checkDbName(db);
    const int version = schemaVersion(db);
    const auto steps = UpgradeSteps(t_.schemaDir, kind);
    const int latest = steps.empty() ? 0 : steps.back().number;
    if (version > latest) {
        const QString why = QStringLiteral("%1 is of schema version %2, newer than this Quorvane (%3): use the newer Quorvane that made it")
                                .arg(db).arg(version).arg(latest);
        // The account database serves every login: nothing goes on past a newer one. A newer company
        // is left as it is and named; the others go on, and the program refuses that one at its login.
        if (kind == Kind::Account) throw Failure(3, why);
        say_(why);
        newer_ << db;
        return;
    }
    // The demo as create made it stays so through an upgrade: its checksums are taken again after the
    // steps, so a restore onto a new machine still takes it for the spare demo it is.
    // The keys its stored texts name are read in too (ReadKeyTexts), which changes a demo that
    // never had them read even without a step.
    const bool asMade = kind == Kind::Company && demoAsMade(db);
    // A company is marked before its first step: made by an earlier version, it is one only because
    // the account database lists it under Quorvane's name and it holds a company's tables. One being
    // made now is listed only once it is whole.
    if (kind == Kind::Company) {
        if (!making) requireCompany(db);
        mark(db);
    }
    const QString schema = readText(QDir(t_.schemaDir).filePath(kind == Kind::Account ? QStringLiteral("account.sql")
                                                                                       : QStringLiteral("company.sql")));
    for (const QString &s : SqlStatements(schema))
        if (s.startsWith(QStringLiteral("CREATE TABLE IF NOT EXISTS "))) run(db, s);
    for (const Step &step : steps) {
        if (step.number <= version) continue;
        checkStopped();
        runScript(db, step.path);
        // The company records each step it holds and when it got it: a later step tells by them
        // which release stored a record (a step this run applied came after every stored record).
        if (kind == Kind::Company)
            run(db, QStringLiteral("INSERT IGNORE INTO schemastep (ss_step, ss_applied) VALUES (?, NOW())"), {step.number});
        run(db, QStringLiteral("INSERT INTO schemaversion (sv_no, sv_version) VALUES (1, ?) ON DUPLICATE KEY UPDATE sv_version = ?"),
            {step.number, step.number});
        say_(QStringLiteral("%1 upgraded to schema version %2 (%3)").arg(db).arg(step.number).arg(QFileInfo(step.path).completeBaseName()));
        ++stepsRun_;
    }
    if (kind == Kind::Company) {
        // The readers of the stored texts (a job's snapshot, a design's piece records), registered
        // at the tool's start (shell/KeyLists.h); the first full list's search then finds them read.
        checkStopped();
        if (const int read = ReadKeyTexts(db); read > 0)
            say_(QStringLiteral("%1: %2 stored texts (jobs, designs' pieces) read for the keys they name, so that no new key is "
                                "drawn over one of them (nothing to do)").arg(db).arg(read));
        // The shared catalogue's rows stored without an origin (the supplied catalogue, rows stored
        // before origins were kept) take the identity the group knew them by, once, so renaming
        // one in a company never makes it another record there.
        checkStopped();
        if (const qint64 added = catalogue::RepairWideColumns(db); added > 0)
            say_(QStringLiteral("%1: %2 price columns of stored colours and glass processes were missing and are added (nothing to do)")
                     .arg(db).arg(added));
        checkStopped();
        if (const qint64 given = catalogue::GiveMissingOrigins(db); given > 0)
            say_(QStringLiteral("%1: %2 catalogue records (parts, profiles, design options, groups, work types) stored without an "
                                "origin take their description for it, as the group knew them (nothing to do)").arg(db).arg(given));
    }
    // Books kept before the largest key given was kept: the keys their rows hold are kept now, so
    // the top record deleted never lends its number to the next one.
    checkStopped();
    KeepLargestKeysHeld(db);
    // The versions' triggers, made again from the program's list after every step (a table a step
    // added, a restored database whose triggers name a login of another server) as this login.
    checkStopped();
    CreateVersionTriggers(db);
    if (asMade) writeDemoSums(db);
}

// The company databases the account database lists, each once. A listed one that is missing is
// named and left out; so is every name that is no company of Quorvane's (its login rows named).
QStringList Admin::companies() {
    if (!hasDb(t_.account)) return {};
    QStringList out;
    QString why;
    for (const QString &db : column(t_.account, QStringLiteral("select distinct d2_db from db2go where d2_db <> '' order by d2_db"))) {
        // A run lists them more than once (upgrade, then grant): each refusal is said once.
        const auto refuse = [&](const QString &text, bool counted) {
            if (saidOnce_.contains(text)) return;
            saidOnce_.insert(text);
            say_(text);
            if (counted) ++refused_;
        };
        if (!isName(db)) {
            refuse(QStringLiteral("db2go names a company database that is not a name: %1 (%2); it is left alone").arg(db, namedBy(db)), true);
        } else if (bool missing = false; !(why = whyNotCompany(db, &missing)).isEmpty()) {
            refuse(why, !missing);
        } else {
            out << db;
        }
    }
    return out;
}

QString Admin::namedBy(const QString &db) {
    const QStringList rows = hasDb(t_.account) ? column(t_.account, QStringLiteral("select concat(d2_no, ' ', d2_musra) from db2go "
                                                                                   "where d2_db = ? order by d2_no"), {db})
                                               : QStringList();
    if (rows.isEmpty()) return QStringLiteral("named by no login row of %1").arg(t_.account);
    return QStringLiteral("named by the login row(s) %1 of %2").arg(rows.join(QStringLiteral(", ")), t_.account);
}

bool Admin::hasTable(const QString &db, const QString &table) {
    return single(QString(), QStringLiteral("select count(*) from information_schema.tables where table_schema = ? and table_name = ?"),
                  {db, table}).toInt() > 0;
}

QString Admin::whyNotCompany(const QString &db, bool *missing) {
    if (!isName(db) || !IsCompanyDbName(db, t_.account))
        return QStringLiteral("%1 is not a company database of Quorvane (a company is qv...NNNNN, made by newcompany or create), %2: "
                              "nothing is upgraded, granted or made in it").arg(db, namedBy(db));
    if (!hasDb(db)) {
        if (missing) *missing = true;
        return QStringLiteral("db2go names the company database %1, which the server does not hold").arg(db);
    }
    if (!registered(db)) return QStringLiteral("%1 is not a company of the account database %2").arg(db, t_.account);
    // A company an earlier version made has its tables but no mark yet: its upgrade writes it.
    if (!hasTable(db, markTable) && !hasTable(db, QStringLiteral("company")))
        return QStringLiteral("%1 carries no company mark and holds no company's tables, %2: it is not a company made by Quorvane's "
                              "administration; nothing is upgraded, granted or made in it").arg(db, namedBy(db));
    return QString();
}

void Admin::requireCompany(const QString &db) {
    checkDbName(db);
    if (const QString why = whyNotCompany(db); !why.isEmpty()) throw Failure(2, why);
}

void Admin::mark(const QString &db) {
    if (!hasTable(db, markTable)) runScript(db, QDir(t_.schemaDir).filePath(QStringLiteral("mark.sql")));
}

void Admin::upgradeAll() {
    if (!hasDb(t_.account)) throw Failure(2, QStringLiteral("no account database %1 on this server").arg(t_.account));
    upgradeDb(t_.account, Kind::Account);
    for (const QString &db : companies()) upgradeDb(db, Kind::Company);
}

void Admin::grant(const QString &db) {
    requireCompany(db);
    for (const QString &h : t_.appHosts)
        run(QString(), QStringLiteral("GRANT %1 ON %2.* TO '%3'@'%4'").arg(appPrivileges, quoted(db), t_.appUser, h));
}

void Admin::grantAccount() {
    for (const QString &h : t_.appHosts) {
        const QString who = QStringLiteral("'%1'@'%2'").arg(t_.appUser, h);
        // An earlier version gave the program every row and ALTER on the whole account database.
        if (single(QString(), QStringLiteral("select count(*) from mysql.db where user = ? and host = ? and db = ?"),
                   {t_.appUser, h, t_.account}).toInt() > 0)
            run(QString(), QStringLiteral("REVOKE ALL PRIVILEGES ON %1.* FROM %2").arg(quoted(t_.account), who));
        run(QString(), QStringLiteral("GRANT SELECT ON %1.* TO %2").arg(quoted(t_.account), who));
        for (const TableGrant &g : accountGrants)
            run(QString(), QStringLiteral("GRANT %1 ON %2.`%3` TO %4").arg(QLatin1String(g.privileges), quoted(t_.account),
                                                                           QLatin1String(g.table), who));
        run(QString(), QStringLiteral("GRANT %1 ON %2.`db2go` TO %3").arg(loginRowGrant(), quoted(t_.account), who));
    }
}

void Admin::grantAll() {
    appAccount();
    grantAccount();
    for (const QString &db : companies()) grant(db);
}

QString Admin::appPassword() {
    QFile f(t_.passwordFile);
    if (!f.exists()) {
        // 18 random bytes in base64 without its '/', '+' and '=': letters and digits only.
        QByteArray bytes(18, '\0');
        for (char &b : bytes) b = char(QRandomGenerator::system()->bounded(256));
        QByteArray text = bytes.toBase64();
        text.replace('/', "").replace('+', "").replace('=', "");
        if (!writePrivate(t_.passwordFile, text))
            throw Failure(1, QStringLiteral("the password file %1 could not be written").arg(t_.passwordFile));
        passwordMade_ = true;
    }
    if (!f.open(QIODevice::ReadOnly)) throw Failure(2, QStringLiteral("cannot read %1").arg(t_.passwordFile));
    QString pw = QString::fromUtf8(f.readAll());
    while (pw.endsWith(QLatin1Char('\n'))) pw.chop(1);
    return pw;
}

// The program's account, also on a server that was running already. A server that offers TLS gets
// an account that cannot sign in without it. Its password reaches the server as its hash, bound.
void Admin::appAccount() {
    const QString pw = appPassword();
    bool tls = false;
    if (t_.remote && single(QString(), QStringLiteral("select @@have_ssl")) == QStringLiteral("YES")) {
        if (OptionValue(t_.place, QStringLiteral("ssl[-_]ca")).isEmpty())
            throw Failure(2, QStringLiteral("the server offers TLS: name its certificate authority (ssl-ca=...) in %1").arg(t_.place));
        tls = true;
    }
    const QString hash = single(QString(), QStringLiteral("select password(?)"), {pw});
    static const QRegularExpression hashRule(QStringLiteral("^\\*[0-9A-F]{40}$"));
    if (!hashRule.match(hash).hasMatch()) throw Failure(1, QStringLiteral("the server gave no password hash for the program's account"));
    // An account that exists already keeps the password its workstations' inis hold. Its password
    // file gone, a new one would be written into every new ini while the server still expects the
    // old one: the private server's account takes the new one (only ./run's own ini names it), a
    // shared server's only when asked, as every workstation then needs its ini again.
    bool existing = false;
    for (const QString &h : t_.appHosts)
        if (single(QString(), QStringLiteral("select count(*) from mysql.user where user = ? and host = ?"), {t_.appUser, h}).toInt() > 0)
            existing = true;
    if (existing && passwordMade_) {
        if (t_.remote && !t_.newAppPassword) {
            QFile::remove(t_.passwordFile);
            throw Failure(2, QStringLiteral("the program's account %1 exists on the server, but its password file %2 is missing: copy it "
                                            "from the machine that made the account, or run again with QV_APP_NEW_PASSWORD=1 to give the "
                                            "account a new password (every workstation then needs a new ini from scripts/db appini); "
                                            "nothing was changed").arg(t_.appUser, t_.passwordFile));
        }
        for (const QString &h : t_.appHosts)
            run(QString(), QStringLiteral("ALTER USER '%1'@'%2' IDENTIFIED BY PASSWORD '%3'").arg(t_.appUser, h, hash));
        if (t_.remote)
            say_(QStringLiteral("the program's account %1 has a new password: write every workstation's ini again with scripts/db appini").arg(t_.appUser));
    }
    // An account made by an earlier version held every privilege: take back the global ones.
    for (const QString &h : t_.appHosts) {
        const QString who = QStringLiteral("'%1'@'%2'").arg(t_.appUser, h);
        run(QString(), QStringLiteral("CREATE USER IF NOT EXISTS %1 IDENTIFIED BY PASSWORD '%2'").arg(who, hash));
        if (tls) run(QString(), QStringLiteral("ALTER USER %1 REQUIRE SSL").arg(who));
        run(QString(), QStringLiteral("REVOKE ALL PRIVILEGES ON *.* FROM %1").arg(who));
        run(QString(), QStringLiteral("REVOKE GRANT OPTION ON *.* FROM %1").arg(who));
    }
    // The account now takes the file's password: a later call of the same run finds them alike.
    passwordMade_ = false;
}

void Admin::createAccountDb() {
    try {
        run(QString(), QStringLiteral("create database %1 character set utf8mb4 collate utf8mb4_unicode_ci").arg(quoted(t_.account)));
    } catch (const Failure &f) {
        throw Failure(1, QStringLiteral("the account database %1 could not be created (%2)").arg(t_.account, f.message()));
    }
    try {
        runScript(t_.account, QDir(t_.schemaDir).filePath(QStringLiteral("account.sql")));
    } catch (const Failure &f) {
        // Not half made: the next create makes it whole.
        run(QString(), QStringLiteral("drop database if exists %1").arg(quoted(t_.account)));
        throw Failure(1, QStringLiteral("the account database %1 could not be made (schema/account.sql failed: %2)").arg(t_.account, f.message()));
    }
    say_(QStringLiteral("account database %1 created").arg(t_.account));
}

// A database that newcompany (or create, for the demo) is still making holds the table
// qv_unfinished, made with the database and dropped last, with the machine, process and account
// database of the run: a run killed where nothing can act (kill -9, a power cut) leaves a database
// marked so, and the next newcompany or create removes it, its logins with it, once its run is gone
// (or a day old, for a run on another machine). A company is never left half made and counted.
void Admin::markUnfinished(const QString &db, const QString &account) {
    run(QString(), QStringLiteral("create database %1 character set utf8mb4 collate utf8mb4_unicode_ci").arg(quoted(db)));
    run(QString(), QStringLiteral("create table %1.qv_unfinished (host varchar(255) not null, pid int not null, account varchar(64) not null, "
                                  "started datetime not null, primary key (host, pid)) engine=InnoDB").arg(quoted(db)));
    run(QString(), QStringLiteral("insert into %1.qv_unfinished values (?, ?, ?, now())").arg(quoted(db)),
        {hostName(), QCoreApplication::applicationPid(), nonNull(account)});
}

void Admin::unmake(const QString &db, const QString &account) {
    checkDbName(db);
    try {
        if (isName(account) && hasDb(account)) {
            run(account, QStringLiteral("DELETE FROM db2credit WHERE cd_login IN (SELECT d2_musra FROM db2go WHERE d2_db = ?)"), {db});
            run(account, QStringLiteral("DELETE FROM db2go WHERE d2_db = ?"), {db});
        }
    } catch (const Failure &) {
    }
    try {
        run(QString(), QStringLiteral("drop database if exists %1").arg(quoted(db)));
    } catch (const Failure &) {
    }
}

void Admin::removeUnfinished() {
    const QStringList dbs = column(QString(), QStringLiteral("select table_schema from information_schema.tables where table_name = 'qv_unfinished'"));
    for (const QString &db : dbs) {
        if (!isName(db)) continue;
        QSqlQuery q;
        try {
            q = run(QString(), QStringLiteral("select host, pid, account, started < now() - interval 1 day from %1.qv_unfinished limit 1").arg(quoted(db)));
        } catch (const Failure &) {
            continue;
        }
        if (!q.next()) continue;
        const QString host = q.value(0).toString();
        const qint64 pid = q.value(1).toLongLong();
        const QString acc = q.value(2).toString();
        const bool old = q.value(3).toInt() == 1;
        // A run of this machine that still lives is making it now.
        if (!old) {
            if (host != hostName()) continue;
            if (QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid))) continue;
        }
        unmake(db, acc);
        say_(QStringLiteral("removed %1, a company that an interrupted newcompany left unfinished").arg(db));
    }
}

// The demo's rows loaded into a scratch database; the catalogue's tables, wide columns included,
// then move into the new company.
void Admin::bringCatalogue(const QString &db, const QString &scratch) {
    markUnfinished(scratch, QString());
    const QDir schema(t_.schemaDir);
    runScript(scratch, schema.filePath(QStringLiteral("company.sql")));
    const QDir demo(schema.filePath(QStringLiteral("demo")));
    for (const QString &f : demo.entryList({QStringLiteral("company*.sql")}, QDir::Files, QDir::Name)) runScript(scratch, demo.filePath(f));
    // A new workshop has none of the demo's stock: the whole bars of alustockm (its s<colour><thickness>
    // columns), the parts' stock of every colour (pts..) and the stock of the composite and ceiling
    // sheets (fs) start at 0; prices, costs and the catalogue's rows stay.
    for (const QString &table : {QStringLiteral("alustockm"), QStringLiteral("partprice")}) {
        QStringList sets;
        for (const QString &c : column(QString(), QStringLiteral("select column_name from information_schema.columns where table_schema = ? "
                                                                 "and table_name = ? and ((table_name = 'alustockm' and column_name regexp '^s[0-9]+$') "
                                                                 "or (table_name = 'partprice' and (column_name regexp '^pts[0-9]+$' or column_name = 'fs'))) "
                                                                 "order by ordinal_position"), {scratch, table}))
            if (isName(c)) sets << QStringLiteral("`%1` = 0").arg(c);
        if (!sets.isEmpty()) run(scratch, QStringLiteral("UPDATE `%1` SET %2").arg(table, sets.join(QStringLiteral(", "))));
    }
    for (const QString &table : catalogueTables) {
        checkStopped();
        run(QString(), QStringLiteral("DROP TABLE %1.`%2`").arg(quoted(db), table));
        run(QString(), QStringLiteral("RENAME TABLE %1.`%2` TO %3.`%2`").arg(quoted(scratch), table, quoted(db)));
    }
    run(QString(), QStringLiteral("drop database %1").arg(quoted(scratch)));
}

void Admin::checkLoginName(const QString &login) {
    if (login.startsWith(QLatin1Char('-'))) throw Failure(2, QStringLiteral("%1 is an option, not a login; nothing was made").arg(login));
    static const QRegularExpression rule(QStringLiteral("^[A-Za-z0-9_.-]{1,60}$"));
    if (!rule.match(login).hasMatch()) throw Failure(2, QStringLiteral("a login is letters, digits, '_', '.' or '-': %1").arg(login));
}

void Admin::checkNewLogin(const QString &login) {
    checkLoginName(login);
    if (!hasDb(t_.account)) return;
    if (!single(t_.account, QStringLiteral("select 1 from db2go where d2_musra = ?"), {login}).isEmpty())
        throw Failure(2, QStringLiteral("the login %1 exists already").arg(login));
}

void Admin::checkNewCompany(const QString &name, const QString &login, const QString &option) {
    const QString usage = QStringLiteral("usage: scripts/db newcompany DIR NAME LOGIN [--empty]");
    if (name.isEmpty() || login.isEmpty()) throw Failure(2, usage);
    if (name.trimmed().isEmpty()) throw Failure(2, QStringLiteral("the company name is blank; nothing was made (%1)").arg(usage));
    // An option where a name stands (the login forgotten: newcompany DIR NAME --empty) is no name.
    for (const QString &arg : {name, login})
        if (arg.startsWith(QLatin1Char('-')))
            throw Failure(2, QStringLiteral("%1 is an option, not a name (%2); nothing was made").arg(arg, usage));
    if (!option.isEmpty() && option != QStringLiteral("--empty")) throw Failure(2, QStringLiteral("unknown option %1").arg(option));
    const int length = int(name.toUcs4().size());
    if (length > nameMax) throw Failure(2, QStringLiteral("the company name is longer than %1 characters (%2)").arg(nameMax).arg(length));
    checkNewLogin(login);
}

// A further login of a company takes its group code and unit of length from the company's first
// login, as the program keeps them alike for every login of a company.
void Admin::addLogin(const QString &login, const QString &hash, const QString &db, bool admin, const QString &display,
                     const QString &denied) {
    try {
        // The row's number is drawn above every number the logins' list has ever given, and kept as
        // given with the row: a login removed never lends its number to the next one. Run again
        // after a commit never answered, it finds its own row (the password's salted hash is this
        // run's alone) and adds nothing.
        RunRepeatable(t_.account, [&] {
            if (!single(t_.account, QStringLiteral("select 1 from db2go where d2_musra = ? and d2_passw = ? for update"), {login, hash})
                     .isEmpty())
                return;
            const qint64 no = NextFreeKey(t_.account, {.table = QStringLiteral("db2go"), .column = QStringLiteral("d2_no"), .lock = true});
            run(t_.account,
                QStringLiteral("INSERT INTO db2go (d2_no, d2_musra, d2_passw, d2_name, d2_admin, d2_db, d2_alth, "
                               "d2_oem, d2_metrestr, d2_metremulti, d2_metremultix, d2_metresqu) "
                               "SELECT ?, ?, ?, ?, ?, ?, ?, "
                               "COALESCE(f.d2_oem, '0'), COALESCE(f.d2_metrestr, 'ซม.'), COALESCE(f.d2_metremulti, 1), "
                               "COALESCE(f.d2_metremultix, 10), COALESCE(f.d2_metresqu, 100) "
                               "FROM (SELECT 1) one LEFT JOIN (SELECT * FROM db2go WHERE d2_db = ? ORDER BY d2_no LIMIT 1) f ON 1"),
                {no, login, hash, display, admin ? QStringLiteral("Y") : QStringLiteral("N"), db, nonNull(denied), db});
        });
    } catch (const QvError &e) {
        throw Failure(1, QStringLiteral("the login %1 could not be stored (%2)").arg(login, e.detail()));
    } catch (const Failure &f) {
        throw Failure(1, QStringLiteral("the login %1 could not be stored (%2)").arg(login, f.message()));
    }
}

bool Admin::registered(const QString &db) {
    if (!hasDb(t_.account)) return false;
    return !single(t_.account, QStringLiteral("select 1 from db2go where d2_db = ? limit 1"), {db}).isEmpty();
}

// A company of the workshop's own: the next free number after every company database on the
// server, the supplied catalogue (or the schema's preset rows only), its name on profile 1 and an
// administrator who signs in to it. Nothing is made before every argument is checked.
void Admin::newCompany(const QString &name, const QString &login, const QString &password, bool empty) {
    checkNewCompany(name, login, empty ? QStringLiteral("--empty") : QString());
    const QString hash = HashPassword(password);
    removeUnfinished();
    if (hasDb(t_.account)) upgradeDb(t_.account, Kind::Account);
    else createAccountDb();
    const QString scratch = QStringLiteral("qvtmp_catalogue_%1").arg(QCoreApplication::applicationPid());
    QString db;
    try {
        // Two administrators making companies at once: the one that finds its number taken takes the next.
        static const QRegularExpression numbered(QStringLiteral("^qv_[a-z]*([0-9]{5})$"));
        for (int attempt = 0; attempt < 20 && db.isEmpty(); ++attempt) {
            int last = 0;
            for (const QString &d : column(QString(), QStringLiteral("show databases"))) {
                const auto m = numbered.match(d);
                if (m.hasMatch()) last = std::max(last, m.captured(1).toInt());
            }
            const QString candidate = QStringLiteral("qv_company%1").arg(last + 1, 5, 10, QLatin1Char('0'));
            try {
                markUnfinished(candidate, t_.account);
                db = candidate;
            } catch (const Failure &) {
            }
        }
        if (db.isEmpty()) throw Failure(1, QStringLiteral("no company database could be made"));
        runScript(db, QDir(t_.schemaDir).filePath(QStringLiteral("company.sql")));
        if (!empty) bringCatalogue(db, scratch);
        upgradeDb(db, Kind::Company, true);
        run(db, QStringLiteral("update company set cp_comp = ? where cp_no = 1"), {name});
        addLogin(login, hash, db, true, name, QString());
        appAccount();
        grantAccount();
        grant(db);
        checkStopped();
        // Whole, its privileges given: from here on it is a company like any other.
        run(db, QStringLiteral("drop table qv_unfinished"));
    } catch (...) {
        unmake(scratch, QString());
        if (!db.isEmpty()) unmake(db, t_.account);
        throw;
    }
    out_(db);
}

void Admin::checkCompanyOfAccount(const QString &db) {
    if (!isName(db) || !hasDb(db)) throw Failure(2, QStringLiteral("no company database %1").arg(db));
    if (!registered(db)) throw Failure(2, QStringLiteral("%1 is not a company of the account database %2").arg(db, t_.account));
    requireCompany(db);
}

void Admin::newLogin(const QString &login, const QString &companyDb, const QString &password) {
    checkCompanyOfAccount(companyDb);
    checkNewLogin(login);
    // A plain login, denied until its administrator grants them what shows or changes costs,
    // labour, profit, margins or pricing defaults, and what changes every paper (the rights table's).
    addLogin(login, HashPassword(password), companyDb, false, login, job::NewLoginDenyList());
}

void Admin::checkLoginExists(const QString &login) {
    if (login.startsWith(QLatin1Char('-'))) throw Failure(2, QStringLiteral("%1 is an option, not a login").arg(login));
    static const QRegularExpression rule(QStringLiteral("^[A-Za-z0-9_.-]{1,60}$"));
    if (!rule.match(login).hasMatch()) throw Failure(2, QStringLiteral("not a login: %1").arg(login));
    if (!hasDb(t_.account)) throw Failure(2, QStringLiteral("no account database %1").arg(t_.account));
    if (single(t_.account, QStringLiteral("select 1 from db2go where d2_musra = ? collate utf8mb4_bin"), {login}).isEmpty())
        throw Failure(2, QStringLiteral("no login %1").arg(login));
}

void Admin::setPassword(const QString &login, const QString &password) {
    checkLoginExists(login);
    try {
        run(t_.account, QStringLiteral("update db2go set d2_passw = ?, d2_smvch = '' where d2_musra = ? collate utf8mb4_bin"),
            {HashPassword(password), login});
    } catch (const Failure &f) {
        throw Failure(1, QStringLiteral("the password could not be stored (%1)").arg(f.message()));
    }
    say_(QStringLiteral("the password of %1 is changed").arg(login));
}

// On the private server: the demo company and its logins, with a new account database. On a
// workshop's own server: the account database and the program's account only (QV_WITH_DEMO=1 adds
// the demo there too); its companies come from newcompany. A demo dropped by dropdemo stays
// dropped. Then every company is upgraded.
void Admin::create() {
    const bool demo = !t_.remote || t_.withDemo;
    removeUnfinished();
    // The program's account first: a password file that cannot serve the account refuses the run
    // before anything is made.
    appAccount();
    bool fresh = false;
    if (!hasDb(t_.account)) {
        createAccountDb();
        fresh = true;
    }
    const QDir schema(t_.schemaDir);
    if (fresh && demo) {
        runScript(t_.account, schema.filePath(QStringLiteral("demo/account.sql")));
        // The demo's logins name the demo company under the name it has here.
        if (t_.demoDb != QStringLiteral("qv_demo00001"))
            run(t_.account, QStringLiteral("UPDATE db2go SET d2_db = ? WHERE d2_db = 'qv_demo00001'"), {t_.demoDb});
    }
    if (demo && !fresh && !hasDb(t_.demoDb) && !registered(t_.demoDb) && t_.withDemo) {
        // Its logins come with a new account database only: a demo made now could not be signed
        // into, nor found by dropdemo.
        say_(QStringLiteral("the account database %1 exists without the demo's logins: the demo company is added only together with "
                            "a new account database; nothing of the demo was made").arg(t_.account));
    } else if (demo && !hasDb(t_.demoDb) && (fresh || registered(t_.demoDb))) {
        // Made as newcompany makes a company: a run cut short leaves it marked unfinished, and the
        // next create makes it again whole.
        try {
            markUnfinished(t_.demoDb, QString());
            runScript(t_.demoDb, schema.filePath(QStringLiteral("company.sql")));
            const QDir demoDir(schema.filePath(QStringLiteral("demo")));
            for (const QString &f : demoDir.entryList({QStringLiteral("company*.sql")}, QDir::Files, QDir::Name))
                runScript(t_.demoDb, demoDir.filePath(f));
            upgradeDb(t_.demoDb, Kind::Company, true);
            run(t_.demoDb, QStringLiteral("drop table qv_unfinished"));
        } catch (...) {
            unmake(t_.demoDb, QString());
            throw;
        }
        // As made: a restore onto this server may drop it while it stays so (a new machine).
        writeDemoSums(t_.demoDb);
        out_(QStringLiteral("demo company database %1 created").arg(t_.demoDb));
    }
    upgradeAll();
    appAccount();
    grantAccount();
    for (const QString &db : companies()) grant(db);
    if (demo && hasDb(t_.demoDb) && whyNotCompany(t_.demoDb).isEmpty()) {
        upgradeDb(t_.demoDb, Kind::Company);
        grant(t_.demoDb);
    }
    // As upgrade ends: the others are done, and the code tells a script that one was left.
    if (!newer_.isEmpty())
        throw Failure(3, QStringLiteral("left as they are, newer than this Quorvane (the program refuses them at their login): %1")
                             .arg(newer_.join(QLatin1Char(' '))));
}

void Admin::upgrade() {
    appAccount();
    upgradeAll();
    grantAll();
    if (!newer_.isEmpty()) throw Failure(3, QStringLiteral("not upgraded, newer than this Quorvane: %1").arg(newer_.join(QLatin1Char(' '))));
    // After a new package the administrator runs it to learn where the books stand: silence would
    // leave them guessing whether it ran at all.
    if (stepsRun_ == 0) say_(QStringLiteral("every database of these books is at this Quorvane's schema already: nothing to upgrade"));
}

void Admin::appIni(const QString &serversGiven) {
    QString servers = serversGiven;
    servers.remove(QLatin1Char(' '));
    // A host begins with a letter, digit or '_': "--cluster" is an option, never a server.
    static const QRegularExpression entryRule(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_.-]*(:[0-9]{1,5})?$"));
    for (const QString &entry : servers.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (!entryRule.match(entry).hasMatch()) throw Failure(2, QStringLiteral("not a server (host or host:port): %1").arg(entry));
        if (entry.contains(QLatin1Char(':')) && !validPort(entry.section(QLatin1Char(':'), 1)))
            throw Failure(2, QStringLiteral("not a port (1-65535): %1").arg(entry));
    }
    if (!QFileInfo::exists(t_.passwordFile))
        throw Failure(2, QStringLiteral("no password file %1 for the program's account: run scripts/db create on this server first, or "
                                        "copy the file from the machine that made the account").arg(t_.passwordFile));
    Settings ini;
    QString port;
    if (t_.remote) {
        const QString host = OptionValue(t_.place, QStringLiteral("host"));
        port = OptionValue(t_.place, QStringLiteral("port"));
        ini.DbServer = host.isEmpty() ? QStringLiteral("127.0.0.1") : host;
        ini.DbSslCa = OptionValue(t_.place, QStringLiteral("ssl[-_]ca"));
        if (host.isEmpty()) ini.DbSocket = OptionValue(t_.place, QStringLiteral("socket"));
    } else {
        ini.DbServer = QStringLiteral("127.0.0.1");
        port = readText(QDir(t_.place).filePath(QStringLiteral("port"))).trimmed();
    }
    if (!servers.isEmpty()) {
        ini.DbServer = servers;
        ini.DbSocket.clear();
    }
    if (!port.isEmpty() && !validPort(port))
        throw Failure(2, QStringLiteral("not a port (1-65535): %1, in %2").arg(port, t_.remote ? t_.place : QDir(t_.place).filePath(QStringLiteral("port"))));
    ini.DbPort = port.isEmpty() ? 3306 : port.toInt();
    ini.DbUser = t_.appUser;
    ini.DbPassword = appPassword();
    ini.AccountDbName = t_.account;
    // The one-PC shop: the program started from the desktop menu starts this server when it is not
    // running (after a reboot).
    if (!t_.remote) ini.setValue(QStringLiteral("PrivateServer"), t_.place);
    // Written by the program's own writer, so that the program reads every secret back whole.
    const QString dir = QDir::tempPath();
    QFile scratch(QDir(dir).filePath(QStringLiteral("quorvane-appini-%1.ini").arg(QCoreApplication::applicationPid())));
    scratch.remove();
    const bool saved = ini.save(scratch.fileName());
    QByteArray text;
    if (saved && scratch.open(QIODevice::ReadOnly)) text = scratch.readAll();
    scratch.close();
    scratch.remove();
    if (!saved || text.isEmpty()) throw Failure(1, QStringLiteral("the ini could not be written"));
    out_(QString::fromUtf8(text).trimmed());
}

}  // namespace qv::admin

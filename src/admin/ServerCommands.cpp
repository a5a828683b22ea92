// What scripts/db asks of the server around the work it does itself (starting and stopping the
// private server, the dump of a backup, the load of a restore): the tests' account, the demo
// company, the databases a backup or a restore names, the restore's own account and sessions.
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QThread>
#include <utility>
#include "admin/Administration.h"
#include "admin/Statements.h"
#include "base/SchemaVersion.h"

namespace qv::admin {

namespace {

// The demo's logins and its workshop's taxpayer number (profile 1).
const QStringList demoLogins = {QStringLiteral("admin"), QStringLiteral("somchai")};
const QString demoTaxpayer = QStringLiteral("0133561000123");
const QString testUserName = QStringLiteral("quorvane_test");

// Three methods hold an account name against this pattern before they act on it. It admits only
// lower-case hex digits after the prefix, so a name that matches carries no quote and can stand
// inside a quoted literal.
const QRegularExpression &restoreUserRule() {
    static const QRegularExpression r(QStringLiteral("^qv_restore_[0-9a-f]+$"));
    return r;
}

// `count` random bytes as text the option file and the server take as they are.
QString randomHex(int count) {
    // Each byte becomes two hex digits: a count of 18 gives 36 characters, none of which needs
    // quoting.
    QByteArray bytes(count, '\0');
    for (char &b : bytes) b = char(QRandomGenerator::system()->bounded(256));
    return QString::fromLatin1(bytes.toHex());
}

// A hash the server made of the password, bound: no password is ever written into a statement.
QString passwordHash(const QString &password) {
    // The hash ends up in statement text, so its form is checked first: a star and 40 upper-case
    // hex digits. An empty result from single() fails the same check.
    const QString hash = single(QString(), QStringLiteral("select password(?)"), {password});
    static const QRegularExpression hashRule(QStringLiteral("^\\*[0-9A-F]{40}$"));
    if (!hashRule.match(hash).hasMatch()) throw Failure(1, QStringLiteral("the server gave no password hash"));
    return hash;
}

}  // namespace

// Can be run again: an existing password file is read rather than replaced, and an account that
// exists already is left with the password it has. Only the grant is issued afresh each time.
void Admin::testUser(const QString &passwordFile) {
    const QString file = passwordFile.isEmpty() ? QDir(t_.place).filePath(QStringLiteral("test.password")) : passwordFile;
    if (!QFile::exists(file)) {
        // 18 bytes make 24 base64 characters without padding. Taking out the slashes and pluses
        // can leave a few less, and only letters and digits remain.
        QByteArray bytes(18, '\0');
        for (char &b : bytes) b = char(QRandomGenerator::system()->bounded(256));
        QByteArray text = bytes.toBase64();
        text.replace('/', "").replace('+', "").replace('=', "");
        if (!writePrivate(file, text)) throw Failure(1, QStringLiteral("the password file %1 could not be written").arg(file));
    }
    // Read back even when just written, so a new file and an existing one take the same path.
    // Newlines at the end, as an editor leaves them, are not part of the password.
    QString pw = readText(file);
    while (pw.endsWith(QLatin1Char('\n'))) pw.chop(1);
    const QString who = QStringLiteral("'%1'@'127.0.0.1'").arg(testUserName);
    run(QString(), QStringLiteral("CREATE USER IF NOT EXISTS %1 IDENTIFIED BY PASSWORD '%2'").arg(who, passwordHash(pw)));
    run(QString(), QStringLiteral("GRANT ALL PRIVILEGES ON *.* TO %1").arg(who));
}

// The companies that the demo's logins alone name (of those upgrade takes) whose profile 1 is the
// demo workshop's: a name, from the environment or typed, could name the books of a workshop.
QStringList Admin::demoCompanies() {
    // Without the account database there are no logins to look up, and the queries below would
    // fail.
    if (!hasDb(t_.account)) return {};
    // The refusals of the company list are upgrade's to say, not the demo's.
    const Say said = std::exchange(say_, [](const QString &) {});
    // say_ is a member that the other methods use too, so the silenced one must be put back on
    // both ways out, the exception included.
    QStringList known;
    try {
        known = companies();
    } catch (...) {
        say_ = said;
        throw;
    }
    say_ = said;
    QStringList out;
    const QVariantList logins{demoLogins[0], demoLogins[1]};
    // A company that both logins name comes back once, thanks to the distinct.
    for (const QString &db : column(t_.account, QStringLiteral("select distinct d2_db from db2go where d2_musra in (?, ?) order by d2_db"),
                                    logins)) {
        if (!known.contains(db)) continue;
        // One row for any other login rules the company out: with admin, somchai and a third login
        // on it the count is 1, and it is left off the list.
        if (single(t_.account, QStringLiteral("select count(*) from db2go where d2_db = ? and d2_musra not in (?, ?)"),
                   {db, logins[0], logins[1]}).toInt() != 0)
            continue;
        // Asked before the next query, which would throw on a database without this table and end
        // the whole listing.
        if (!hasTable(db, QStringLiteral("company"))) continue;
        if (single(db, QStringLiteral("select count(*) from company where cp_no = 1 and cp_id = ?"), {demoTaxpayer}).toInt() != 1) continue;
        out << db;
    }
    return out;
}

// With asMade the list is narrowed to the companies demoAsMade() accepts; otherwise it prints what
// dropDemo would offer to drop.
void Admin::listDemos(bool asMade) {
    for (const QString &db : demoCompanies())
        if (!asMade || demoAsMade(db)) out_(db);
}

// Goes through the demo companies one at a time. The answer of ask decides: 0 keeps the company,
// even with --yes; a negative one means nobody could be asked, and then --yes decides; a positive
// one drops it.
void Admin::dropDemo(const QString &option, const std::function<int(const QString &)> &ask) {
    const QStringList dbs = demoCompanies();
    if (dbs.isEmpty()) {
        say_(QStringLiteral("the account database %1 names no demo company; nothing was dropped").arg(t_.account));
        return;
    }
    if (!option.isEmpty() && option != QStringLiteral("--yes"))
        throw Failure(2, QStringLiteral("unknown option %1 (dropdemo DIR [--yes])").arg(option));
    bool unconfirmed = false;
    for (const QString &db : dbs) {
        const int answer =
            ask(QStringLiteral("Drop the demo company %1 (%2), its logins and their debtors? Type yes: ")
                    .arg(db, single(db, QStringLiteral("select cp_comp from company where cp_no = 1"))));
        if (answer == 0) {
            say_(QStringLiteral("%1 is kept").arg(db));
            continue;
        }
        if (answer < 0 && option != QStringLiteral("--yes")) {
            // No one to ask (a pipe, a cron job): only an explicit yes drops books.
            say_(QStringLiteral("%1 is kept: without a terminal, dropdemo drops the demo only when told so (scripts/db dropdemo DIR --yes)").arg(db));
            unconfirmed = true;
            continue;
        }
        // The rows of both tables go together or not at all. The statements name the same database
        // because a transaction belongs to a single connection.
        run(t_.account, QStringLiteral("START TRANSACTION"));
        // Must come before the delete from db2go: the subquery finds the logins there, and with
        // those rows gone it would match no debtors.
        run(t_.account, QStringLiteral("DELETE FROM db2credit WHERE cd_login IN (SELECT d2_musra FROM db2go WHERE d2_db = ?)"), {db});
        run(t_.account, QStringLiteral("DELETE FROM db2go WHERE d2_db = ?"), {db});
        run(t_.account, QStringLiteral("COMMIT"));
        // Stays after the commit, since the server commits an open transaction by itself when it
        // meets a drop database.
        run(QString(), QStringLiteral("drop database if exists %1").arg(quoted(db)));
        QFile::remove(t_.demoSumsFile(db));
        say_(QStringLiteral("the demo company %1, its logins and their debtors are gone").arg(db));
    }
    // Thrown only after the loop, so one unanswered company does not stop the others from being
    // handled. The message is empty because each kept company was reported above.
    if (unconfirmed) throw Failure(2, QString());
}

// Drops the database and its sums file alone and leaves the rows of the account database as they
// are. Both conditions must hold, or nothing is touched.
void Admin::dropSpareDemo(const QString &db) {
    checkDbName(db);
    if (!IsCompanyDbName(db, t_.account) || !demoAsMade(db))
        throw Failure(2, QStringLiteral("%1 is not the demo as create made it; it is kept").arg(db));
    run(QString(), QStringLiteral("drop database if exists %1").arg(quoted(db)));
    QFile::remove(t_.demoSumsFile(db));
}

// A name that isName() refuses is reported as missing, and the short circuit keeps it from
// reaching hasDb().
void Admin::listMissing(const QStringList &dbs) {
    for (const QString &db : dbs)
        if (!isName(db) || !hasDb(db)) out_(db);
}

void Admin::listRunnable(const QStringList &dbs) {
    QVariantList named;
    for (const QString &db : dbs)
        if (isName(db)) named << db;
    // An empty list would make "in ()", which the server rejects as a syntax error.
    if (named.isEmpty()) return;
    // One placeholder per name, put into all four parts of the union by the single arg(). Two
    // names give "?,?" in each part, so binds must hold the two names four times, eight values in
    // all.
    const QString in = QStringList(named.size(), QStringLiteral("?")).join(QLatin1Char(','));
    QVariantList binds;
    for (int i = 0; i < 4; ++i) binds << named;
    const QStringList found = column(QString(), QStringLiteral(
        "select concat(trigger_schema, '.', trigger_name, ' (trigger)') from information_schema.triggers where trigger_schema in (%1) "
        "union all select concat(routine_schema, '.', routine_name, ' (', lower(routine_type), ')') from information_schema.routines "
        "where routine_schema in (%1) "
        "union all select concat(table_schema, '.', table_name, ' (view)') from information_schema.tables "
        "where table_type = 'VIEW' and table_schema in (%1) "
        "union all select concat(event_schema, '.', event_name, ' (event)') from information_schema.events where event_schema in (%1) "
        "order by 1").arg(in), binds);
    for (const QString &line : found) out_(line);
}

void Admin::listMissingCompanies() {
    if (!hasDb(t_.account)) return;
    listMissing(column(t_.account, QStringLiteral("select distinct d2_db from db2go where d2_db <> '' order by d2_db")));
}

// Prints at most one line, for the statement of this same user that has waited longest on a lock:
// seconds, database and text, parted by tabs. Newlines and tabs inside the text become blanks so
// that the line keeps its three fields. When nothing waits, nothing is printed.
void Admin::lockWait() {
    QSqlQuery q = run(QString(), QStringLiteral(
        "select time, coalesce(db, ''), left(replace(replace(coalesce(info, ''), char(10), ' '), char(9), ' '), 300) "
        "from information_schema.processlist where user = substring_index(current_user(), '@', 1) and id <> connection_id() "
        "and command = 'Query' and state like 'Waiting for%lock%' order by time desc limit 1"));
    if (q.next()) out_(q.value(0).toString() + QLatin1Char('\t') + q.value(1).toString() + QLatin1Char('\t') + q.value(2).toString());
}

// Both the account name and the database names are checked before the server is asked for
// anything, as they go into statement text. The order after that is account, grants, option file,
// and last the host on the output, which therefore appears only when everything before it
// succeeded.
void Admin::restoreAccount(const QString &cnf, const QString &user, const QStringList &dbs) {
    if (!restoreUserRule().match(user).hasMatch()) throw Failure(2, QStringLiteral("not a restore account's name: %1").arg(user));
    for (const QString &db : dbs) checkDbName(db);
    QString host;
    try {
        // user() gives the host as the server sees this client, whereas current_user() would give
        // the host pattern of the account that matched. The new account is bound to that one host.
        host = single(QString(), QStringLiteral("select substring_index(user(), '@', -1)"));
    } catch (const Failure &f) {
        say_(f.message());
        throw Failure(1, QStringLiteral("the server did not answer (see above); nothing was restored"));
    }
    static const QRegularExpression hostRule(QStringLiteral("^[A-Za-z0-9_.:-]+$"));
    if (!hostRule.match(host).hasMatch())
        throw Failure(1, QStringLiteral("the server names this machine %1, which is no host name; nothing was restored").arg(host));
    const QString pw = randomHex(18);
    const QString who = QStringLiteral("'%1'@'%2'").arg(user, host);
    try {
        // There is no IF NOT EXISTS here: a name already taken must fail, or the option file would
        // hold a password the old account does not have.
        run(QString(), QStringLiteral("CREATE USER %1 IDENTIFIED BY PASSWORD '%2'").arg(who, passwordHash(pw)));
        // In a grant '_' stands for any character: the names' own are escaped, so no look-alike
        // database is open to it.
        for (const QString &db : dbs)
            run(QString(), QStringLiteral("GRANT ALL PRIVILEGES ON `%1`.* TO %2").arg(QString(db).replace(QLatin1Char('_'), QStringLiteral("\\_")), who));
    } catch (const Failure &f) {
        say_(f.message());
        throw Failure(1, QStringLiteral("the restore's account could not be made; nothing was restored"));
    }
    // The server's address as this run reaches it, then the account's name and password, which win.
    QByteArray text;
    // The added newline keeps the section header below on a line of its own if the file does not
    // end with one. In an option file the later value of a key wins, hence the order.
    if (t_.remote) text = readText(t_.place).toUtf8() + '\n';
    else text = QStringLiteral("[client]\nsocket=%1\n").arg(t_.server.DbSocket).toUtf8();
    text += QStringLiteral("[client]\nuser=%1\npassword=%2\n").arg(user, pw).toUtf8();
    if (!writePrivate(cnf, text)) throw Failure(1, QStringLiteral("the option file %1 could not be written; nothing was restored").arg(cnf));
    out_(host);
}

void Admin::dropRestoreAccounts() {
    // The LIKE only narrows the search; the pattern below decides. A name such as qv_restore_xyz
    // passes the first and fails the second.
    QSqlQuery q = run(QString(), QStringLiteral("select user, host from mysql.user where user like 'qv\\_restore\\_%'"));
    // Allows the percent sign, unlike the rule in restoreAccount, because the host of a stored
    // account may be a wildcard.
    static const QRegularExpression hostRule(QStringLiteral("^[A-Za-z0-9_.:%-]+$"));
    QStringList who;
    while (q.next()) {
        const QString u = q.value(0).toString(), h = q.value(1).toString();
        // The two-argument arg() fills both places in one pass, so a percent sign in the host is
        // not taken for a place marker.
        if (restoreUserRule().match(u).hasMatch() && hostRule.match(h).hasMatch()) who << QStringLiteral("'%1'@'%2'").arg(u, h);
    }
    for (const QString &w : who) {
        try {
            run(QString(), QStringLiteral("DROP USER IF EXISTS %1").arg(w));
        } catch (const Failure &) {
            // Gone already, or dropped by another run: the next restore drops what is left.
        }
    }
}

// Kills and then looks again, since a killed connection can stay in the process list for a while.
// It returns as soon as the list is empty, and otherwise gives up after 40 rounds of 250 ms, about
// ten seconds.
void Admin::endSessions(const QString &user) {
    if (!restoreUserRule().match(user).hasMatch()) throw Failure(2, QStringLiteral("not a restore account's name: %1").arg(user));
    for (int round = 0; round < 40; ++round) {
        const QStringList ids = column(QString(), QStringLiteral("select id from information_schema.processlist where user = ?"), {user});
        if (ids.isEmpty()) return;
        for (const QString &id : ids) {
            try {
                // Turned into a number first, so only digits can reach the statement.
                run(QString(), QStringLiteral("kill connection %1").arg(id.toLongLong()));
            } catch (const Failure &) {
                // Ended meanwhile.
            }
        }
        QThread::msleep(250);
    }
}

}  // namespace qv::admin

// quorvane-admin, the administration of a server, run as a process as scripts/db and the
// package's quorvane-db run it: each command with good arguments, an argument that looks like an
// option where a name stands, a secret with odd characters and a second run, judged by what the
// server then holds. The server is reached through an option file, as a workshop's own server is.
#include <QtTest>
#include <unistd.h>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include "admin/Administration.h"
#include "admin/Books.h"
#include "base/Database.h"
#include "base/RecordVersion.h"
#include "base/Errors.h"
#include "base/Login.h"
#include "base/Password.h"
#include "base/Settings.h"
#include "support/ScriptsDb.h"
#include "support/OwnVerb.h"
#include "support/SourceScan.h"
#include "support/TestDb.h"
#include "support/TestServer.h"

using namespace qv;

namespace {

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

const QString oddSecret = QStringLiteral("a;b #c\\d\"e' f=g,ลับ");

QString pidName(const char *stem) { return QString::fromLatin1(stem) + QString::number(QCoreApplication::applicationPid()); }

// A section of a manual page as man prints its words: the macros' arguments (the alternating
// ones joined without spaces), font changes dropped, \- a hyphen, one space between words.
QString manSection(const QString &page, const QString &title)
{
    QFile f(page);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    static const QRegularExpression argument(QStringLiteral("\"([^\"]*)\"|(\\S+)"));
    QStringList words;
    bool inside = false;
    for (const QString &line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QStringLiteral(".SH "))) {
            inside = line.mid(4).remove(QLatin1Char('"')) == title;
            continue;
        }
        if (!inside) continue;
        if (!line.startsWith(QLatin1Char('.'))) {
            words << line;
            continue;
        }
        const QString macro = line.section(QLatin1Char(' '), 0, 0);
        QStringList args;
        for (auto it = argument.globalMatch(line.section(QLatin1Char(' '), 1)); it.hasNext();) {
            const auto m = it.next();
            args << (m.hasCaptured(1) ? m.captured(1) : m.captured(2));
        }
        words << args.join(macro.size() == 3 ? QString() : QStringLiteral(" "));  // .BR, .RI, ...: alternating
    }
    static const QRegularExpression font(QStringLiteral(R"(\\f[BIRP])"));
    return words.join(QLatin1Char(' ')).remove(font).replace(QStringLiteral("\\-"), QStringLiteral("-")).simplified();
}

// The exit codes a text names: its numbers, a reference to another page (quorvane-db(1)) left out.
QSet<int> exitCodesIn(QString text)
{
    static const QRegularExpression pageReference(QStringLiteral(R"([\w-]+\(\d\))")), number(QStringLiteral(R"(\b(\d+)\b)"));
    text.remove(pageReference);
    QSet<int> codes;
    for (auto it = number.globalMatch(text); it.hasNext();) codes << it.next().captured(1).toInt();
    return codes;
}

}  // namespace

// The administration tool, its libraries and the schema, copied where every user reaches them:
// the checkout may lie in a folder closed to others (a private temporary folder, a home of mode
// 700), and some tests run the tool as another user, or for one.
struct ToolForEveryUser {
    QTemporaryDir dir;
    QString tool = dir.filePath(QStringLiteral("quorvane-admin")), schema = dir.filePath(QStringLiteral("schema"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();

    explicit ToolForEveryUser(const QString &schemaFrom)
    {
        const QDir built = QFileInfo(QStringLiteral(QV_ADMIN_TOOL)).absoluteDir();
        QStringList files;
        for (const QString &f : built.entryList({QStringLiteral("libqv_*.so*"), QStringLiteral("quorvane-admin")}, QDir::Files))
            files << built.filePath(f);
        QProcess::execute(QStringLiteral("cp"), QStringList{QStringLiteral("-rL")} + files + QStringList{schemaFrom, dir.path()});
        QProcess::execute(QStringLiteral("chmod"), {QStringLiteral("-R"), QStringLiteral("a+rX"), dir.path()});
        env.insert(QStringLiteral("LD_LIBRARY_PATH"), dir.path());
    }
};

class TestAdminTool : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDb> db_;
    QTemporaryDir dir_;
    QString cnf_;
    QString account_ = pidName("qvtadmacc");
    QString appUser_ = pidName("qvtadm");
    QStringList made_;
    QString schema_ = test::TestDb::sourcePath(QStringLiteral("schema"));

    // The command on the test's option file (its place, after the verb).
    Run admin(const QStringList &args, const QByteArray &input = {}, const QStringList &env = {})
    {
        return tool(QStringList{args.first(), cnf_} + args.mid(1), input, env);
    }
    Run tool(const QStringList &args, const QByteArray &input = {}, const QStringList &env = {})
    {
        QProcess p;
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("QV_ACCOUNT_DB"), account_);
        e.insert(QStringLiteral("QV_APP_USER"), appUser_);
        e.insert(QStringLiteral("QV_APP_HOSTS"), QStringLiteral("localhost 127.0.0.1"));
        for (const QString &kv : env) e.insert(kv.section(QLatin1Char('='), 0, 0), kv.section(QLatin1Char('='), 1));
        p.setProcessEnvironment(e);
        p.start(QStringLiteral(QV_ADMIN_TOOL), QStringList{QStringLiteral("--schema"), schema_} + args);
        p.write(input);
        p.closeWriteChannel();
        p.waitForFinished(300000);
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()).trimmed(),
                QString::fromUtf8(p.readAllStandardError())};
    }
    QString hashOf(const QString &login)
    {
        return Db::scalar(account_, QStringLiteral("select d2_passw from db2go where d2_musra = ?"), {login}).toString();
    }
    int loginsNamed(const QString &login)
    {
        return Db::scalar(account_, QStringLiteral("select count(*) from db2go where d2_musra = ?"), {login}).toInt();
    }
    int databasesLike(const QString &pattern)
    {
        return Db::scalar(db_->account(), QStringLiteral("select count(*) from information_schema.schemata where schema_name like ?"), {pattern}).toInt();
    }
    QStringList companiesOfAccount()
    {
        const QString list = Db::scalar(account_, QStringLiteral("select group_concat(distinct d2_db order by d2_db) from db2go where d2_db <> ''")).toString();
        return list.split(QLatin1Char(','), Qt::SkipEmptyParts);
    }
    int versionOf(const QString &db)
    {
        return Db::scalar(db, QStringLiteral("select coalesce(max(sv_version), 0) from schemaversion where sv_no = 1")).toInt();
    }
    // A company of the test's account database, made by the tool (empty: the schema's presets).
    QString company()
    {
        static QString made;
        if (made.isEmpty()) {
            const Run r = admin({QStringLiteral("newcompany"), QStringLiteral("ร้านทดสอบ"), pidName("owner"), QStringLiteral("--empty")}, "pw-1\n");
            if (r.exitCode == 0) made = r.out;
        }
        return made;
    }

    // `work` on the account database through the program's own account, as a workstation signs in
    // with the password file the administration made.
    void asTheProgram(const std::function<void(QSqlQuery &)> &work)
    {
        QVERIFY(admin({QStringLiteral("create")}).exitCode == 0);
        Settings app = test::TestDb::serverFromEnvironment();
        app.DbUser = appUser_;
        QFile pw(QString(cnf_).replace(QStringLiteral(".cnf"), QStringLiteral(".app.password")));
        QVERIFY(pw.open(QIODevice::ReadOnly));
        app.DbPassword = QString::fromUtf8(pw.readAll()).trimmed();
        const QString name = QStringLiteral("programaccount");
        const auto drop = qScopeGuard([&] { QSqlDatabase::removeDatabase(name); });
        {
            QSqlDatabase c = test::TestDb::otherWorkstation(app, name, account_);
            QVERIFY2(c.isOpen(), qPrintable(c.lastError().text()));
            QSqlQuery q(c);
            work(q);
            c.close();
        }
    }

private slots:
    void initTestCase()
    {
        test::TestDb::requireServer();
        db_ = std::make_unique<test::TestDb>();
        cnf_ = dir_.filePath(QStringLiteral("shop.cnf"));
        QFile f(cnf_);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[client]\nsocket=%1/mysqld.sock\nuser=%2\n").arg(qEnvironmentVariable("QV_TEST_DB_DIR"), test::serverAdmin()).toUtf8());
        made_ << account_;
    }
    void cleanupTestCase()
    {
        Db::closeAll();
        QStringList companies;
        try {
            companies = companiesOfAccount();
        } catch (const QvError &) {
        }
        for (const QString &d : made_ + companies)
            db_->runSql(QString(), QStringLiteral("drop database if exists `%1`").arg(d));
        for (const QString &host : {QStringLiteral("localhost"), QStringLiteral("127.0.0.1")})
            db_->runSql(QString(), QStringLiteral("drop user if exists '%1'@'%2'").arg(appUser_, host));
    }

    // create makes the account database at the schema's last step and the program's account with
    // only its privileges on it; a second run makes nothing again.
    void create()
    {
        const Run first = admin({QStringLiteral("create")});
        QVERIFY2(first.exitCode == 0, qPrintable(first.err));
        QVERIFY2(first.err.contains(QStringLiteral("account database %1 created").arg(account_)), qPrintable(first.err));
        QCOMPARE(versionOf(account_), admin::LatestVersion(test::TestDb::sourcePath(QStringLiteral("schema")), admin::Kind::Account));
        const Run again = admin({QStringLiteral("create")});
        QVERIFY2(again.exitCode == 0, qPrintable(again.err));
        QVERIFY2(!again.err.contains(QStringLiteral("created")), qPrintable(again.err));
        QCOMPARE(Db::scalar(db_->account(), QStringLiteral("select count(*) from mysql.user where user = ?"), {appUser_}).toInt(), 2);
        // Of the account database it reads everything and writes only what the program writes.
        QCOMPARE(Db::scalar(db_->account(), QStringLiteral("select group_concat(privilege_type) from information_schema.schema_privileges "
                                                      "where grantee = ? and table_schema = ?"),
                            {QStringLiteral("'%1'@'localhost'").arg(appUser_), account_}).toString(), QStringLiteral("SELECT"));
        QCOMPARE(Db::scalar(db_->account(), QStringLiteral("select count(*) from information_schema.user_privileges where grantee = ? "
                                                      "and privilege_type <> 'USAGE'"),
                            {QStringLiteral("'%1'@'localhost'").arg(appUser_)}).toInt(), 0);
    }

    // newcompany: a whole company and its administrator; a name or login that is an option, or a
    // login taken, makes nothing; the password is stored as the program's hash of every character.
    void newCompany_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("good") << QStringList{QStringLiteral("ร้านดี"), pidName("good"), QStringLiteral("--empty")} << QStringLiteral("pw-2") << 0;
        QTest::newRow("odd secret") << QStringList{QStringLiteral("ร้าน \"ลับ\"; #1"), pidName("odd"), QStringLiteral("--empty")} << oddSecret << 0;
        QTest::newRow("option as login") << QStringList{QStringLiteral("ร้านลืม"), QStringLiteral("--empty")} << QStringLiteral("pw") << 2;
        QTest::newRow("option as name") << QStringList{QStringLiteral("--empty"), pidName("optname")} << QStringLiteral("pw") << 2;
        QTest::newRow("login taken") << QStringList{QStringLiteral("ร้านซ้ำ"), pidName("good"), QStringLiteral("--empty")} << QStringLiteral("pw") << 2;
        QTest::newRow("unknown option") << QStringList{QStringLiteral("ร้านแปลก"), pidName("strange"), QStringLiteral("--emty")} << QStringLiteral("pw") << 2;
        QTest::newRow("name of spaces only") << QStringList{QStringLiteral("   "), pidName("blank"), QStringLiteral("--empty")} << QStringLiteral("pw") << 2;
    }
    void newCompany()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, password);
        QFETCH(int, exitCode);
        const QStringList before = companiesOfAccount();
        const int allBefore = databasesLike(QStringLiteral("qv\\_company%"));
        const Run r = admin(QStringList{QStringLiteral("newcompany")} + args, password.toUtf8() + "\n");
        QVERIFY2(r.exitCode == exitCode, qPrintable(r.err));
        if (exitCode != 0) {
            QCOMPARE(companiesOfAccount(), before);
            QCOMPARE(databasesLike(QStringLiteral("qv\\_company%")), allBefore);
            if (!args[1].startsWith(QLatin1Char('-')) && args[1] != pidName("good")) QCOMPARE(loginsNamed(args[1]), 0);
            return;
        }
        QVERIFY2(QRegularExpression(QStringLiteral("^qv_company\\d{5}$")).match(r.out).hasMatch(), qPrintable(r.out));
        QCOMPARE(companiesOfAccount(), QStringList(before) << r.out);
        QCOMPARE(Db::scalar(r.out, QStringLiteral("select cp_comp from company where cp_no = 1")).toString(), args[0]);
        QCOMPARE(Db::scalar(r.out, QStringLiteral("select count(*) from information_schema.tables where table_schema = ? "
                                                   "and table_name = 'qv_unfinished'"), {r.out}).toInt(), 0);
        QCOMPARE(versionOf(r.out), admin::LatestVersion(test::TestDb::sourcePath(QStringLiteral("schema")), admin::Kind::Company));
        QCOMPARE(Db::scalar(account_, QStringLiteral("select concat(d2_admin, d2_db) from db2go where d2_musra = ?"), {args[1]}).toString(),
                 QStringLiteral("Y") + r.out);
        QVERIFY(VerifyPassword(hashOf(args[1]), password));
        QVERIFY(!hashOf(args[1]).contains(password));
    }

    // newlogin: a plain login of a company of the account database, with the money rights and the
    // rights over every paper denied.
    void newLogin_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("companyDb");  // empty: the test's company
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("good") << pidName("clerk") << QString() << QStringLiteral("pw-3") << 0;
        QTest::newRow("odd secret") << pidName("oddclerk") << QString() << oddSecret << 0;
        QTest::newRow("second run") << pidName("clerk") << QString() << QStringLiteral("pw-4") << 2;
        QTest::newRow("option as login") << QStringLiteral("--admin") << QString() << QStringLiteral("pw") << 2;
        QTest::newRow("not a login") << QStringLiteral("a'b") << QString() << QStringLiteral("pw") << 2;
        QTest::newRow("company of no account") << pidName("stray") << QStringLiteral("mysql") << QStringLiteral("pw") << 2;
        QTest::newRow("option as company") << pidName("optco") << QStringLiteral("--empty") << QStringLiteral("pw") << 2;
    }
    void newLogin()
    {
        QFETCH(QString, login);
        QFETCH(QString, companyDb);
        QFETCH(QString, password);
        QFETCH(int, exitCode);
        const QString co = company();
        QVERIFY(!co.isEmpty());
        const QString target = companyDb.isEmpty() ? co : companyDb;
        const QString hashBefore = hashOf(login);
        const Run r = admin({QStringLiteral("newlogin"), login, target}, password.toUtf8() + "\n");
        QVERIFY2(r.exitCode == exitCode, qPrintable(r.err));
        if (exitCode != 0) {
            QCOMPARE(hashOf(login), hashBefore);
            QVERIFY(loginsNamed(login) <= 1);
            return;
        }
        QCOMPARE(loginsNamed(login), 1);
        QCOMPARE(Db::scalar(account_, QStringLiteral("select concat(d2_admin, '|', d2_db, '|', d2_alth) from db2go where d2_musra = ?"), {login})
                     .toString(),
                 QStringLiteral("N|%1|.5.6.7.8.10.11.12.13.18.19.20.22.23.24.25.42.49").arg(co));
        QVERIFY(VerifyPassword(hashOf(login), password));
    }

    // A login's row number is never given again: the last login's row deleted by another program,
    // the next login made gets a number of its own.
    void removedLoginLendsNoNumber()
    {
        const QString co = company();
        QVERIFY(!co.isEmpty());
        const QString first = pidName("gone"), next = pidName("after");
        QVERIFY(admin({QStringLiteral("newlogin"), first, co}, "pw-5\n").exitCode == 0);
        const qint64 given = Db::scalar(account_, QStringLiteral("select d2_no from db2go where d2_musra = ?"), {first}).toLongLong();
        QCOMPARE(Db::scalar(account_, QStringLiteral("select max(d2_no) from db2go")).toLongLong(), given);
        db_->runSql(account_, QStringLiteral("delete from db2go where d2_musra = '%1';").arg(first));
        QVERIFY(admin({QStringLiteral("newlogin"), next, co}, "pw-6\n").exitCode == 0);
        QVERIFY2(Db::scalar(account_, QStringLiteral("select d2_no from db2go where d2_musra = ?"), {next}).toLongLong() > given,
                 "a removed login's number was given again");
    }

    // passwd: a new hash for an existing login, every character of the secret in it.
    void passwd_data()
    {
        QTest::addColumn<QString>("login");  // empty: the company's owner
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("good") << QString() << QStringLiteral("new-1") << 0;
        QTest::newRow("odd secret") << QString() << oddSecret << 0;
        QTest::newRow("second run") << QString() << QStringLiteral("new-2") << 0;
        QTest::newRow("option as login") << QStringLiteral("--all") << QStringLiteral("pw") << 2;
        QTest::newRow("no such login") << pidName("nobody") << QStringLiteral("pw") << 2;
    }
    void passwd()
    {
        QFETCH(QString, login);
        QFETCH(QString, password);
        QFETCH(int, exitCode);
        QVERIFY(!company().isEmpty());
        const QString who = login.isEmpty() ? pidName("owner") : login;
        const QString before = hashOf(pidName("owner"));
        const Run r = admin({QStringLiteral("passwd"), who}, password.toUtf8() + "\n");
        QVERIFY2(r.exitCode == exitCode, qPrintable(r.err));
        if (exitCode != 0) {
            QCOMPARE(hashOf(pidName("owner")), before);
            return;
        }
        QVERIFY(VerifyPassword(hashOf(who), password));
        QVERIFY(!VerifyPassword(hashOf(who), password.left(password.size() - 1)));
    }

    // upgrade: a company an older version left is brought to the last step, and only once.
    void upgrade()
    {
        const QString co = company();
        QVERIFY(!co.isEmpty());
        const int latest = admin::LatestVersion(test::TestDb::sourcePath(QStringLiteral("schema")), admin::Kind::Company);
        Db::execute(co, QStringLiteral("update schemaversion set sv_version = ? where sv_no = 1"), {latest - 1});
        const Run first = admin({QStringLiteral("upgrade")});
        QVERIFY2(first.exitCode == 0, qPrintable(first.err));
        QVERIFY2(first.err.contains(QStringLiteral("%1 upgraded to schema version %2").arg(co).arg(latest)), qPrintable(first.err));
        QCOMPARE(versionOf(co), latest);
        const Run again = admin({QStringLiteral("upgrade")});
        QVERIFY2(again.exitCode == 0, qPrintable(again.err));
        QVERIFY2(!again.err.contains(QStringLiteral("upgraded")), qPrintable(again.err));
        QVERIFY2(again.err.contains(QStringLiteral("nothing to upgrade")), qPrintable(again.err));
        // A company newer than this build is named and left, and the run says so in its code.
        Db::execute(co, QStringLiteral("update schemaversion set sv_version = ? where sv_no = 1"), {latest + 1});
        const Run newer = admin({QStringLiteral("upgrade")});
        Db::execute(co, QStringLiteral("update schemaversion set sv_version = ? where sv_no = 1"), {latest});
        QCOMPARE(newer.exitCode, 3);
        QVERIFY2(newer.err.contains(QStringLiteral("%1 is of schema version %2, newer").arg(co).arg(latest + 1)), qPrintable(newer.err));
    }

    // A backup given a folder writes its file there, the folder made when missing, however the
    // folder is written: one file of the backup's own name, nothing half-made beside it.
    void backupIntoAFolder_data()
    {
        QTest::addColumn<QString>("given");   // under the test's folder
        QTest::addColumn<QString>("folder");  // where the file is to be
        QTest::newRow("a folder that exists") << QStringLiteral("there") << QStringLiteral("there");
        QTest::newRow("a new folder with a trailing slash") << QStringLiteral("new/") << QStringLiteral("new");
        QTest::newRow("new folders with a trailing slash") << QStringLiteral("deep/er/") << QStringLiteral("deep/er");
        QTest::newRow("a new folder with two slashes") << QStringLiteral("twice//") << QStringLiteral("twice");
        QTest::newRow("a new folder and a dot") << QStringLiteral("dotted/.") << QStringLiteral("dotted");
    }
    void backupIntoAFolder()
    {
        QFETCH(QString, given);
        QFETCH(QString, folder);
        QVERIFY(admin({QStringLiteral("create")}).exitCode == 0);
        QTemporaryDir backups;
        QVERIFY(QDir(backups.path()).mkpath(QStringLiteral("there")));
        const Run r = admin({QStringLiteral("backup"), backups.path() + QLatin1Char('/') + given});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        const QDir into(backups.filePath(folder));
        const QStringList files = into.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        QCOMPARE(files.size(), 1);
        QVERIFY2(QRegularExpression(QStringLiteral("^quorvane-[0-9-]+\\.sql\\.gz$")).match(files[0]).hasMatch(), qPrintable(files[0]));
        QVERIFY2(r.out.contains(into.filePath(files[0])), qPrintable(r.out));
        QVERIFY(QFileInfo(into.filePath(files[0])).size() > 0);
    }

    // The program's account does on the account database what the program does there (its audit
    // lines, a login's status, language, rights, password, group and unit, the debtors, the publish
    // journal), and nothing else: no login added or removed, no login pointed at another database,
    // no table altered.
    void programAccountOnTheAccountDatabase_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("audit line") << QStringLiteral("insert into db2log values('2026-12-14 10:00:00','nobody','Unsucess','Software')") << true;
        QTest::newRow("login status") << QStringLiteral("update db2go set d2_status='1',d2_lastlogin='2026-12-14 10:00:00',d2_ver='1' where d2_musra='nobody'") << true;
        QTest::newRow("language") << QStringLiteral("update db2go set d2_language='2' where d2_musra='nobody'") << true;
        QTest::newRow("rights") << QStringLiteral("update db2go set d2_alth='.6.' where d2_musra='nobody'") << true;
        QTest::newRow("password") << QStringLiteral("update db2go set d2_passw='x' where d2_musra='nobody'") << true;
        QTest::newRow("group left") << QStringLiteral("update db2go set d2_oem='0' where d2_musra='nobody'") << true;
        QTest::newRow("unit") << QStringLiteral("update db2go set d2_metrestr='มม.',d2_metremulti=10,d2_metremultix=1,d2_metresqu=1000000 where d2_db='none'") << true;
        QTest::newRow("debtor") << QStringLiteral("update db2credit set cd_name='x' where cd_no=-1") << true;
        QTest::newRow("debtor added and removed") << QStringLiteral("delete from db2credit where cd_no=-1") << true;
        QTest::newRow("publish journal") << QStringLiteral("delete from designpub where dj_list='none'") << true;
        QTest::newRow("a login added") << QStringLiteral("insert into db2go (d2_no, d2_musra, d2_db) values (9999, 'intruder', 'mysql')") << false;
        QTest::newRow("a login pointed elsewhere") << QStringLiteral("update db2go set d2_db='mysql' where d2_musra='nobody'") << false;
        QTest::newRow("a login removed") << QStringLiteral("delete from db2go where d2_musra='nobody'") << false;
        QTest::newRow("a table altered") << QStringLiteral("alter table db2go add column intruder int") << false;
        QTest::newRow("the schema version") << QStringLiteral("update schemaversion set sv_version=1 where sv_no=0") << false;
    }
    void programAccountOnTheAccountDatabase()
    {
        QFETCH(QString, sql);
        QFETCH(bool, allowed);
        asTheProgram([&](QSqlQuery &q) {
            const bool done = q.exec(sql);
            QVERIFY2(done == allowed, qPrintable(q.lastError().text()));
        });
    }

    // Every table of the account database that the program's own code writes (its sources read,
    // the administration's left out) takes that kind of write from the program's account: a table
    // added later, such as the stores' tokens, is in the table by construction.
    void everyAccountWriteOfTheProgramIsGranted()
    {
        QFile schema(QDir(schema_).filePath(QStringLiteral("account.sql")));
        QVERIFY(schema.open(QIODevice::ReadOnly));
        QSet<QString> tables;
        static const QRegularExpression created(QStringLiteral(R"(CREATE TABLE IF NOT EXISTS `?(\w+))"));
        for (auto it = created.globalMatch(QString::fromUtf8(schema.readAll())); it.hasNext();)
            tables.insert(it.next().captured(1).toLower());
        // Each kind of write as a statement that changes nothing but asks the same privilege.
        static const QRegularExpression write(QStringLiteral(R"(\b(insert\s+into|update|delete\s+from)\s+`?(\w+)`?(?:\s+set\s+`?(\w+))?)"),
                                              QRegularExpression::CaseInsensitiveOption);
        QMap<QString, QString> harmless;  // statement -> where the program writes so
        for (const test::ScannedSource &src : test::ScanSources(test::TestDb::sourcePath(QStringLiteral("src")), {QStringLiteral("*.cpp"), QStringLiteral("*.h")})) {
            if (src.file.startsWith(QLatin1String("admin/")) || src.file.startsWith(QLatin1String("tools/")))
                continue;
            for (const test::SourceLiteral &lit : src.literals)
                for (auto it = write.globalMatch(lit.text); it.hasNext();) {
                    const QRegularExpressionMatch m = it.next();
                    const QString table = m.captured(2).toLower(), verb = m.captured(1).toLower();
                    if (!tables.contains(table))
                        continue;
                    const QString sql = verb.startsWith(QLatin1String("insert"))
                        ? QStringLiteral("insert into `%1` select * from `%1` where 1=0").arg(table)
                        : verb.startsWith(QLatin1String("delete"))
                        ? QStringLiteral("delete from `%1` where 1=0").arg(table)
                        : QStringLiteral("update `%1` set `%2`=`%2` where 1=0").arg(table, m.captured(3));
                    harmless.insert(sql, src.file + QLatin1Char(':') + QString::number(lit.line));
                }
        }
        // A save of a versioned record claims its version, who and when, in a statement made at run
        // time from the records' list: each such record kept in the account database.
        for (const VersionedRecord &r : VersionedRecords())
            if (tables.contains(r.table))
                harmless.insert(QStringLiteral("update `%1` set `%2`=`%2`, `%3`=`%3`, `%4`=`%4` where 1=0")
                                    .arg(r.table, r.versionColumn(), r.savedByColumn(), r.savedAtColumn()),
                                QStringLiteral("the claim of ") + r.kind);
        QVERIFY(harmless.contains(QStringLiteral("insert into `writetoken` select * from `writetoken` where 1=0")));
        QStringList refused;
        asTheProgram([&](QSqlQuery &q) {
            for (auto it = harmless.cbegin(); it != harmless.cend(); ++it)
                if (!q.exec(it.key()))
                    refused << it.value() + QStringLiteral(": ") + it.key() + QStringLiteral(": ") + q.lastError().text();
        });
        QVERIFY2(refused.isEmpty(), qPrintable(refused.join(QLatin1Char('\n'))));
    }

    // A login row naming a database that is no company of Quorvane's (the server's own schemas, the
    // account database, another program's database, one named like a company that the
    // administration never made): upgrade names the row and leaves that database alone, grant
    // refuses it, and the login opens nothing.
    void aLoginRowNamingAnotherDatabase_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("foreign");  // made by the test as another program's
        QTest::newRow("mysql") << QStringLiteral("mysql") << false;
        QTest::newRow("performance_schema") << QStringLiteral("performance_schema") << false;
        QTest::newRow("the account database") << account_ << false;
        QTest::newRow("another program's database") << pidName("qvtotherapp") << true;
        QTest::newRow("named like a company, never made one") << QStringLiteral("qv_other%1").arg(QCoreApplication::applicationPid() % 100000, 5, 10, QLatin1Char('0')) << true;
    }
    void aLoginRowNamingAnotherDatabase()
    {
        QFETCH(QString, target);
        QFETCH(bool, foreign);
        QVERIFY(!company().isEmpty());
        if (foreign) {
            db_->runSql(QString(), QStringLiteral("create database if not exists `%1`; create table if not exists `%1`.ledger (id int primary key)").arg(target));
            made_ << target;
        }
        const QString login = pidName("intruder");
        Db::execute(account_, QStringLiteral("insert into db2go (d2_no, d2_musra, d2_passw, d2_db) values (9999, ?, ?, ?)"),
                    {login, HashPassword(QStringLiteral("x")), target});
        const auto removeRow = qScopeGuard([&] { Db::execute(account_, QStringLiteral("delete from db2go where d2_no = 9999")); });
        const auto tables = [&] {
            return Db::scalar(db_->account(), QStringLiteral("select count(*) from information_schema.tables where table_schema = ?"), {target}).toInt();
        };
        const auto grants = [&] {
            return Db::scalar(db_->account(), QStringLiteral("select count(*) from mysql.db where user = ? and db = ?"), {appUser_, target}).toInt() +
                   Db::scalar(db_->account(), QStringLiteral("select count(*) from mysql.tables_priv where user = ? and db = ?"), {appUser_, target}).toInt();
        };
        const int tablesBefore = tables();
        const int grantsBefore = grants();

        const Run upgraded = admin({QStringLiteral("upgrade")});
        QVERIFY2(upgraded.exitCode == 0, qPrintable(upgraded.err));
        QVERIFY2(upgraded.err.contains(target) && upgraded.err.contains(login), qPrintable(upgraded.err));
        QCOMPARE(tables(), tablesBefore);
        QCOMPARE(grants(), grantsBefore);

        const Run granted = admin({QStringLiteral("grant"), target});
        QCOMPARE(granted.exitCode, 2);
        QVERIFY2(granted.err.contains(login), qPrintable(granted.err));
        QCOMPARE(grants(), grantsBefore);

        const test::OwnVerbRun listed = test::ownVerb(cnf_, schema_,
                                                      {QStringLiteral("QV_ACCOUNT_DB=") + account_, QStringLiteral("QV_APP_USER=") + appUser_,
                                                       QStringLiteral("QV_APP_HOSTS=localhost 127.0.0.1")},
                                                      [](admin::Admin &a) { a.listCompanies(true); });
        QCOMPARE(listed.exitCode, 2);
        QVERIFY(!listed.out.split(QLatin1Char('\n')).contains(target));
        QVERIFY(listed.out.split(QLatin1Char('\n')).contains(company()));

        Settings server = db_->settings();
        server.AccountDbName = account_;
        Db::configure(server);
        const LoginResult r = attemptLogin(login, QStringLiteral("x"), QStringLiteral("1"), server, 0);
        Db::configure(db_->settings());
        QCOMPARE(int(r.outcome), int(LoginResult::Outcome::NotACompany));
        QVERIFY2(r.refusal.contains(target), qPrintable(r.refusal));
    }

    // The command as it is called from a terminal, by either name, in an empty folder: --help or -h
    // (of the program or of a command) prints the usage on standard output and succeeds; a wrong
    // call (no command, an unknown one, no place, an option where the folder stands) says so on
    // standard error and ends with 2. Neither makes anything where it runs (an option taken for a
    // data folder would start a server in a folder named so).
    void callsFromATerminal_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");  // on standard output (empty: nothing there)
        QTest::addColumn<QString>("err");  // on standard error
        const QString upgradeLine = QStringLiteral("upgrade PLACE");
        const QString backupLine = QStringLiteral("backup PLACE FILE|FOLDER");
        for (const auto &[name, program] : {std::pair{"quorvane-admin", QStringLiteral(QV_ADMIN_TOOL)},
                                            std::pair{"scripts/db", test::TestDb::sourcePath(QStringLiteral("scripts/db"))}}) {
            const auto row = [&](const char *what) -> QTestData & { return QTest::addRow("%s: %s", name, what) << program; };
            row("--help") << QStringList{QStringLiteral("--help")} << 0 << backupLine << QString();
            row("-h") << QStringList{QStringLiteral("-h")} << 0 << upgradeLine << QString();
            row("a command's --help") << QStringList{QStringLiteral("backup"), QStringLiteral("--help")} << 0 << backupLine << QString();
            row("-h after the place") << QStringList{QStringLiteral("upgrade"), QStringLiteral("books"), QStringLiteral("-h")} << 0 << upgradeLine
                                      << QString();
            row("create --help") << QStringList{QStringLiteral("create"), QStringLiteral("--help")} << 0 << QStringLiteral("create PLACE") << QString();
            row("no command") << QStringList() << 2 << QString() << QStringLiteral("usage:");
            row("an unknown command") << QStringList{QStringLiteral("updgrade"), QStringLiteral("books")} << 2 << QString()
                                      << QStringLiteral("no command updgrade");
            row("no place") << QStringList{QStringLiteral("backup")} << 2 << QString() << backupLine;
            // Books there, an argument missing: told the usage --help prints, whichever it is.
            row("a backup without its file") << QStringList{QStringLiteral("backup"), cnf_} << 2 << QString()
                                             << QStringLiteral("usage: %1 ").arg(name) + backupLine;
            row("newcompany without its login") << QStringList{QStringLiteral("newcompany"), cnf_, QStringLiteral("ร้านใหม่")} << 2 << QString()
                                                << QStringLiteral("newcompany PLACE NAME LOGIN [--empty]");
            row("an option as place") << QStringList{QStringLiteral("create"), QStringLiteral("--yes")} << 2 << QString()
                                      << QStringLiteral("--yes is an option");
        }
    }
    void callsFromATerminal()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QTemporaryDir cwd;
        QProcess p;
        p.setWorkingDirectory(cwd.path());
        p.start(program, args);
        QVERIFY(p.waitForFinished(60000));
        const QString said = QString::fromUtf8(p.readAllStandardOutput()), complained = QString::fromUtf8(p.readAllStandardError());
        QCOMPARE(p.exitCode(), exitCode);
        QVERIFY2(out.isEmpty() ? said.isEmpty() : said.contains(out), qPrintable(said));
        QVERIFY2(err.isEmpty() ? complained.isEmpty() : complained.contains(err), qPrintable(complained));
        if (exitCode == 0) QVERIFY2(said.contains(QStringLiteral("exit status: 0")), qPrintable(said));
        QCOMPARE(QDir(cwd.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

    // One set of commands: every verb the program dispatches on is either one --help lists, whose
    // own --help prints its usage (its line of the list) and succeeds, or one of the backup's and
    // restore's own verbs, which a user's call is refused as no command, --help or not, and so is
    // a mark of the backup's call that another process set (here: the test's parent's).
    void oneSetOfCommands_data()
    {
        QTest::addColumn<QString>("verb");
        QTest::addColumn<QString>("helpLine");  // its line of --help; empty: not listed
        const Run help = tool({QStringLiteral("--help")});
        QCOMPARE(help.exitCode, 0);
        static const QRegularExpression listed(QStringLiteral("^  quorvane-admin ([a-z]+)( .*)?$"), QRegularExpression::MultilineOption);
        QMap<QString, QString> names;
        for (auto it = listed.globalMatch(help.out); it.hasNext();) {
            const auto m = it.next();
            names[m.captured(1)] = m.captured(0).trimmed();
        }
        QVERIFY(names.contains(QStringLiteral("backup")) && names.contains(QStringLiteral("appini")));
        // What the program compares its command with, read from its source.
        QFile source(test::TestDb::sourcePath(QStringLiteral("src/tools/admin.cpp")));
        QVERIFY(source.open(QIODevice::ReadOnly));
        static const QRegularExpression dispatched(QStringLiteral("command == QStringLiteral\\(\"([a-z]+)\"\\)"));
        for (auto it = dispatched.globalMatch(QString::fromUtf8(source.readAll())); it.hasNext();) {
            const QString name = it.next().captured(1);
            names.insert(name, names.value(name));
        }
        for (const QString &own : admin::OwnVerbs()) names.insert(own, names.value(own));
        for (auto it = names.cbegin(); it != names.cend(); ++it) QTest::addRow("%s", qPrintable(it.key())) << it.key() << it.value();
    }
    void oneSetOfCommands()
    {
        QFETCH(QString, verb);
        QFETCH(QString, helpLine);
        const Run help = tool({verb, QStringLiteral("--help")});
        if (!helpLine.isEmpty()) {
            QVERIFY2(!admin::OwnVerbs().contains(verb), "listed by --help and yet the backup's own");
            QVERIFY2(help.exitCode == 0 && help.err.isEmpty(), qPrintable(help.err));
            QVERIFY2(help.out.startsWith(QStringLiteral("usage: ") + helpLine + QLatin1Char('\n')), qPrintable(help.out));
            QVERIFY2(help.out.contains(QStringLiteral("exit status: 0")), qPrintable(help.out));
            return;
        }
        QVERIFY2(admin::OwnVerbs().contains(verb), "dispatched, yet neither listed by --help nor the backup's own");
        const QString refusal = QStringLiteral("no command %1\n").arg(verb);
        QVERIFY2(help.exitCode == 2 && help.err.contains(refusal) && help.out.isEmpty(), qPrintable(help.err));
        for (const QStringList &env : {QStringList(), QStringList{QStringLiteral("QV_ADMIN_OWN_CALL=%1").arg(::getppid())}}) {
            const Run typed = admin({verb, QStringLiteral("x")}, {}, env);
            QVERIFY2(typed.exitCode == 2 && typed.err.contains(refusal) && typed.out.isEmpty(), qPrintable(typed.err));
        }
        // A shell that marks the call with its own id, as the program marks its own verbs' calls.
        QProcess shell;
        shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("QV_ADMIN_OWN_CALL=$$ \"$0\" --schema \"$1\" \"$2\" \"$3\"; exit $?"),
                                                QStringLiteral(QV_ADMIN_TOOL), schema_, verb, cnf_});
        QVERIFY(shell.waitForFinished(60000));
        const QString forged = QString::fromUtf8(shell.readAllStandardError());
        QVERIFY2(shell.exitCode() == 2 && forged.contains(refusal) && shell.readAllStandardOutput().isEmpty(), qPrintable(forged));
    }

    // The manual pages say what --help says: the synopsis is its usage line, by the page's name,
    // and the exit statuses are the codes it names.
    void manPagesAgreeWithHelp_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("quorvane-db") << QStringLiteral("quorvane-db");
        QTest::newRow("quorvane-admin") << QStringLiteral("quorvane-admin");
    }
    void manPagesAgreeWithHelp()
    {
        QFETCH(QString, name);
        const Run help = tool({QStringLiteral("--help")}, {}, {QStringLiteral("QV_DB_COMMAND=") + name});
        QCOMPARE(help.exitCode, 0);
        const QString usage = help.out.section(QLatin1Char('\n'), 0, 0);
        const QString exitLine = help.out.section(QLatin1Char('\n'), -1);
        QVERIFY2(usage.startsWith(QStringLiteral("usage: ") + name + QLatin1Char(' ')) && exitLine.startsWith(QStringLiteral("exit status:")),
                 qPrintable(help.out));
        const QString page = test::TestDb::sourcePath(QStringLiteral("packaging/man/%1.1").arg(name));
        QCOMPARE(manSection(page, QStringLiteral("SYNOPSIS")), usage.mid(7));
        QCOMPARE(exitCodesIn(manSection(page, QStringLiteral("EXIT STATUS"))), exitCodesIn(exitLine));
    }

    // A data folder that holds no books, mistyped or empty, is refused by name by every command that
    // works on books: no server is made or started there, nothing is written in it.
    void aFolderWithoutBooks_data()
    {
        QTest::addColumn<QStringList>("args");  // the command, then what follows the folder
        QTest::addColumn<bool>("exists");       // an empty folder rather than a mistyped one
        for (const char *command : {"stop", "upgrade", "backup", "restore", "grant", "sql", "newcompany", "newlogin", "passwd", "dropdemo", "appini",
                                    "env", "testuser"}) {
            QStringList args{QString::fromLatin1(command)};
            if (args[0] == QStringLiteral("backup") || args[0] == QStringLiteral("restore")) args << QStringLiteral("books.sql.gz");
            QTest::addRow("%s, mistyped", command) << args << false;
            QTest::addRow("%s, empty", command) << args << true;
        }
    }
    void aFolderWithoutBooks()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, exists);
        QTemporaryDir parent;
        const QString folder = parent.filePath(QStringLiteral("qurovane/mariadb"));
        if (exists) QVERIFY(QDir().mkpath(folder));
        QProcess p;
        p.setWorkingDirectory(parent.path());
        p.start(QStringLiteral(QV_ADMIN_TOOL), QStringList{QStringLiteral("--schema"), schema_, args[0], folder} + args.mid(1));
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(60000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QCOMPARE(p.exitCode(), 2);
        QVERIFY2(err.contains(QStringLiteral("%1 holds no books").arg(folder)), qPrintable(err));
        QCOMPARE(QDir(exists ? folder : parent.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

    // Root starting a user's books that lie behind a folder closed to that user (under root's own
    // home): the server runs as the user, who cannot reach them; said as a closed folder on the way,
    // not as a right to write to give, which would not let the server in.
    void booksBehindAFolderClosedToTheirOwner()
    {
        if (::geteuid() != 0) QSKIP("root makes a folder closed to the books' owner");
        QTemporaryDir parent;  // root's, closed to others
        QVERIFY(QFile::setPermissions(parent.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QString books = parent.filePath(QStringLiteral("wbooks"));
        QVERIFY(QDir().mkpath(books));
        QCOMPARE(QProcess::execute(QStringLiteral("chown"), {QStringLiteral("nobody:"), books}), 0);
        const ToolForEveryUser open(schema_);
        QProcess p;
        p.setProcessEnvironment(open.env);
        p.start(open.tool, {QStringLiteral("--schema"), open.schema, QStringLiteral("start"), books});
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(60000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QCOMPARE(p.exitCode(), 2);
        QVERIFY2(err.contains(QStringLiteral("%1 cannot be reached by the user nobody").arg(books)), qPrintable(err));
        QCOMPARE(QDir(books).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

    // Books of another user, run by a desktop user on a file of that user's own place: the call it
    // suggests, as the books' owner, names a place the owner reaches (the owner's home, else /tmp)
    // and then the move and the file given back (or the copy first), never the refused user's own
    // closed folder, and never over a file the owner's place already holds.
    void anotherUsersBooksNameAPlaceTheOwnerReaches_data()
    {
        QTest::addColumn<QString>("verb");
        QTest::addColumn<QString>("then");     // %1: the file given, %2: the place the owner reaches
        QTest::addColumn<QString>("reached");
        QTest::addColumn<bool>("taken");       // the owner's place holds a file of that name already
        QTest::addColumn<QString>("given");    // the place given, in the asker's own folder
        const QString backup = QStringLiteral("then move it where it was meant to go: sudo mv %2 %1 && sudo chown daemon: %1");
        const QString restore = QStringLiteral("after copying the file where nobody can read it: sudo cp %1 %2 && sudo chown nobody %2");
        // nobody's home does not exist: /tmp
        QTest::newRow("backup") << "backup" << backup << "/tmp/daemon-books.sql" << false << "books.sql";
        QTest::newRow("restore") << "restore" << restore << "/tmp/daemon-books.sql" << false << "books.sql";
        QTest::newRow("backup, name taken") << "backup" << backup << "/tmp/daemon-books-2.sql" << true << "books.sql";
        QTest::newRow("restore, name taken") << "restore" << restore << "/tmp/daemon-books-2.sql" << true << "books.sql";
        // A folder (%1 is then the asker's folder): the backup is a file of its own there; one still to
        // be made is made by the call.
        QTest::newRow("backup into a folder") << "backup" << backup.arg(QStringLiteral("%1/quorvane-backup.sql.gz"), QStringLiteral("%2"))
                                              << "/tmp/daemon-quorvane-backup.sql.gz" << false << "";
        QTest::newRow("backup into a new folder/")
            << "backup"
            << QStringLiteral("then move it where it was meant to go: sudo mkdir -p -m 700 %1/new && sudo mv %2 %1/new/quorvane-backup.sql.gz"
                              " && sudo chown daemon: %1/new %1/new/quorvane-backup.sql.gz")
            << "/tmp/daemon-quorvane-backup.sql.gz" << false << "new/";
    }
    void anotherUsersBooksNameAPlaceTheOwnerReaches()
    {
        QFETCH(QString, verb);
        QFETCH(QString, then);
        QFETCH(QString, reached);
        QFETCH(bool, taken);
        QFETCH(QString, given);
        if (::geteuid() != 0) QSKIP("root makes the books of one user and the folder of another");
        const QString existing = QStringLiteral("/tmp/daemon-books.sql");
        QFile::remove(existing);
        QFile::remove(reached);
        const auto removeExisting = qScopeGuard([&] { QFile::remove(existing); });
        if (taken) {
            QFile held(existing);
            QVERIFY(held.open(QIODevice::WriteOnly) && held.write("kept") == 4);
        }
        QTemporaryDir parent;
        QVERIFY(QFile::setPermissions(parent.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
        const QString books = parent.filePath(QStringLiteral("books")), own = parent.filePath(QStringLiteral("daemons"));
        QVERIFY(QDir().mkpath(books + QStringLiteral("/data/mysql")) && QDir().mkpath(own));
        const QString file = own + QLatin1Char('/') + given;
        if (given == QLatin1String("books.sql")) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.close();
        }
        QCOMPARE(QProcess::execute(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("nobody:"), books}), 0);
        QCOMPARE(QProcess::execute(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("daemon:"), own}), 0);
        QVERIFY(QFile::setPermissions(own, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const ToolForEveryUser open(schema_);
        QProcess p;
        p.setProcessEnvironment(open.env);
        p.start(QStringLiteral("runuser"), {QStringLiteral("-u"), QStringLiteral("daemon"), QStringLiteral("--"), open.tool,
                                            QStringLiteral("--schema"), open.schema, verb, books, file});
        QVERIFY(p.waitForFinished(60000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QCOMPARE(p.exitCode(), 2);
        QVERIFY2(err.contains(QStringLiteral("sudo -u nobody quorvane-admin %1 %2 %3").arg(verb, books, reached)), qPrintable(err));
        QVERIFY2(err.contains(then.arg(given == QLatin1String("books.sql") ? file : own, reached)), qPrintable(err));
        if (taken) QCOMPARE(QFileInfo(existing).size(), 4);
    }

    // stop: a running server ends; books whose server is not running are stopped already (callers
    // stop folders that may be); a server still running when the stop gives up on it (its socket
    // gone and TERM ignored: a hung server) ends the stop with 1, saying so, not 0 in silence.
    void stop_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("running") << QStringLiteral("running") << 0;
        QTest::newRow("already stopped") << QStringLiteral("stopped") << 0;
        QTest::newRow("a server that does not end") << QStringLiteral("hung") << 1;
    }
    void stop()
    {
        QFETCH(QString, state);
        QFETCH(int, exitCode);
        std::unique_ptr<test::TestServer> server;
        QTemporaryDir hungBooks;
        QProcess hung;
        const auto endHung = qScopeGuard([&] { hung.kill(), hung.waitForFinished(5000); });
        QString folder;
        if (state == QLatin1String("hung")) {
            // A process of the folder's server, as the pid file names it, that does not end when told to.
            folder = hungBooks.path();
            QVERIFY(QDir(folder).mkpath(QStringLiteral("data/mysql")));
            QVERIFY(QFile::copy(QStringLiteral("/bin/bash"), hungBooks.filePath(QStringLiteral("mariadbd"))));
            QVERIFY(QFile::setPermissions(hungBooks.filePath(QStringLiteral("mariadbd")), QFile::ReadOwner | QFile::ExeOwner));
            hung.start(hungBooks.filePath(QStringLiteral("mariadbd")),
                       {QStringLiteral("-c"), QStringLiteral("trap '' TERM; while :; do sleep 1; done"), QStringLiteral("--datadir=%1/data").arg(folder)});
            QVERIFY(hung.waitForStarted());
            QFile pid(hungBooks.filePath(QStringLiteral("mysqld.pid")));
            QVERIFY(pid.open(QIODevice::WriteOnly));
            pid.write(QByteArray::number(hung.processId()) + '\n');
        } else {
            server = std::make_unique<test::TestServer>();
            folder = server->path();
            if (state == QLatin1String("stopped")) QCOMPARE(tool({QStringLiteral("stop"), folder}).exitCode, 0);
        }
        const Run r = tool({QStringLiteral("stop"), folder}, {}, {QStringLiteral("QV_DB_STOP_SECONDS=2")});
        QVERIFY2(r.exitCode == exitCode, qPrintable(r.err));
        if (exitCode == 0) {
            // A server that ended removes its pid file and its socket.
            QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/mysqld.pid")) && !QFileInfo::exists(folder + QStringLiteral("/mysqld.sock")));
            QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
        } else {
            QVERIFY2(r.err.contains(QStringLiteral("the server of %1 (process %2) still runs").arg(folder).arg(hung.processId())), qPrintable(r.err));
            QCOMPARE(hung.state(), QProcess::Running);
        }
    }

    // The tool finds the schema where the package installs it, or where --schema names it: a
    // build's tool (not installed) without --schema refuses, rather than take a folder from where
    // it was built, which may hold another version's steps by now. A folder without the schema is
    // refused the same.
    void schemaIsInstalledOrNamed_data()
    {
        QTest::addColumn<QStringList>("schema");
        QTest::newRow("none named") << QStringList();
        QTest::newRow("a folder without the schema") << QStringList{QStringLiteral("--schema"), QDir::tempPath()};
    }
    void schemaIsInstalledOrNamed()
    {
        QFETCH(QStringList, schema);
        QProcess p;
        p.start(QStringLiteral(QV_ADMIN_TOOL), schema + QStringList{QStringLiteral("upgrade"), cnf_});
        QVERIFY(p.waitForFinished(60000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QCOMPARE(p.exitCode(), 2);
        QVERIFY2(err.contains(QStringLiteral("no schema folder")), qPrintable(err));
    }

    // A schema folder with a step this build does not know (or without one it knows) changes
    // nothing: the databases it would make are ones the program of this build refuses.
    void schemaOfAnotherBuildIsRefused()
    {
        const QString co = company();
        QVERIFY(!co.isEmpty());
        QTemporaryDir other;
        QVERIFY(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), schema_, other.path()}) == 0);
        const QString steps = other.filePath(QStringLiteral("schema/upgrade/company/"));
        const int latest = admin::LatestVersion(schema_, admin::Kind::Company);
        QFile step(steps + QStringLiteral("%1-later.sql").arg(latest + 1, 4, 10, QLatin1Char('0')));
        QVERIFY(step.open(QIODevice::WriteOnly));
        step.write("ALTER TABLE company ADD COLUMN IF NOT EXISTS cp_later int;\n");
        step.close();
        const QString saved = schema_;
        schema_ = other.filePath(QStringLiteral("schema"));
        const Run r = admin({QStringLiteral("upgrade")});
        schema_ = saved;
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains(QStringLiteral("built with version %1").arg(latest)), qPrintable(r.err));
        QCOMPARE(versionOf(co), latest);
        QCOMPARE(Db::scalar(db_->account(), QStringLiteral("select count(*) from information_schema.columns where table_schema = ? "
                                                           "and column_name = 'cp_later'"), {co}).toInt(), 0);
    }

    // The administrator's password in the option file is read whole, whatever it holds (the
    // client's own quoting: within double quotes, '\\' and '\"' stand for themselves).
    void optionFileSecretReadWhole()
    {
        const QString root = pidName("qvtadmroot");
        // Made as the server's administrator, the one account here that may grant.
        const auto asRoot = [](const QString &sql) {
            QProcess p;
            p.start(QStringLiteral("mariadb"), {QStringLiteral("--no-defaults"), QStringLiteral("--socket=") + qEnvironmentVariable("QV_TEST_DB_DIR") +
                                                    QStringLiteral("/mysqld.sock"), QStringLiteral("-u") + test::serverAdmin()});
            p.write(sql.toUtf8());
            p.closeWriteChannel();
            return p.waitForFinished(60000) && p.exitCode() == 0;
        };
        QVERIFY(asRoot(QStringLiteral("create user '%1'@'localhost' identified by '%2'; grant all on *.* to '%1'@'localhost' with grant option")
                           .arg(root, QString(oddSecret).replace(QStringLiteral("\\"), QStringLiteral("\\\\")).replace(QStringLiteral("'"), QStringLiteral("''")))));
        const auto dropAdmin = qScopeGuard([&] { asRoot(QStringLiteral("drop user if exists '%1'@'localhost'").arg(root)); });
        const QString cnf = dir_.filePath(QStringLiteral("odd.cnf"));
        {
            QFile f(cnf);
            QVERIFY(f.open(QIODevice::WriteOnly));
            const QString value = QString(oddSecret).replace(QStringLiteral("\\"), QStringLiteral("\\\\")).replace(QStringLiteral("\""), QStringLiteral("\\\""));
            f.write(QStringLiteral("[client]\nsocket=%1/mysqld.sock\nuser=%2\npassword=\"%3\"\n")
                        .arg(qEnvironmentVariable("QV_TEST_DB_DIR"), root, value).toUtf8());
        }
        QVERIFY(QFile::copy(dir_.filePath(QStringLiteral("shop.app.password")), dir_.filePath(QStringLiteral("odd.app.password"))));
        const QString saved = cnf_;
        cnf_ = cnf;
        const Run r = admin({QStringLiteral("upgrade")});
        cnf_ = saved;
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    }

    // appini: the program reads back every character of the account's password, and a server list
    // that is an option or no list is refused.
    void appIni_data()
    {
        QTest::addColumn<QString>("servers");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("the option file's server") << QString() << 0;
        QTest::newRow("a cluster") << QStringLiteral("10.0.0.7, 10.0.0.8:3307") << 0;
        QTest::newRow("option as servers") << QStringLiteral("--cluster") << 2;
        QTest::newRow("port out of range") << QStringLiteral("10.0.0.7:70000") << 2;
    }
    void appIni()
    {
        QFETCH(QString, servers);
        QFETCH(int, exitCode);
        const QString passwordFile = dir_.filePath(QStringLiteral("shop.app.password"));
        QFile::remove(passwordFile);
        {
            QFile f(passwordFile);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(oddSecret.toUtf8() + "\n");
        }
        const Run r = admin(servers.isEmpty() ? QStringList{QStringLiteral("appini")} : QStringList{QStringLiteral("appini"), servers});
        QVERIFY2(r.exitCode == exitCode, qPrintable(r.err));
        if (exitCode != 0) {
            QVERIFY(r.out.isEmpty());
            return;
        }
        const QString ini = dir_.filePath(QStringLiteral("workstation.ini"));
        {
            QFile f(ini);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(r.out.toUtf8());
        }
        const Settings s = Settings::load(ini);
        QCOMPARE(s.DbPassword, oddSecret);
        QCOMPARE(s.DbUser, appUser_);
        QCOMPARE(s.AccountDbName, account_);
        QCOMPARE(s.DbServer, servers.isEmpty() ? QStringLiteral("127.0.0.1") : QString(servers).remove(QLatin1Char(' ')));
        QVERIFY(s.value(QStringLiteral("PrivateServer")).isEmpty());
    }
};

QTEST_MAIN(TestAdminTool)
#include "tst_admintool.moc"

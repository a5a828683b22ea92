// A workshop that starts its own books: `scripts/db newcompany` makes a company with the supplied
// catalogue and designs (or, with --empty, the schema's presets only) and its first administrator,
// who signs in through the program's own account and quotes and saves a job; names and logins
// that do not fit are refused before anything is made; further logins, password resets and the
// dropping of the demo company.
#include <QtTest>
#include <QRegularExpression>
#include <QStandardPaths>
#include <csignal>
#include <unistd.h>
#include "support/FirstJob.h"
#include "support/OwnVerb.h"
#include "support/ItemRows.h"
#include "base/Database.h"
#include "base/Errors.h"
#include "base/Login.h"
#include "base/SharedState.h"
#include "engine/Pricing.h"
#include "support/DemoItems.h"
#include "support/ScriptedPrompt.h"
#include "support/ScriptsDb.h"
#include "support/SharedTableColumns.h"
#include "support/TestDb.h"
#include "support/TestServer.h"
#include "job/JobStore.h"
#include "job/JobWorkspace.h"
#include "job/Runs.h"

using namespace qv;

namespace {

using test::ScriptRun;
using test::scriptsDb;
using test::SharedTableColumns;
using test::kSharedTables;

ScriptRun newCompany(const QString &accountDb, const QString &name, const QString &login, const QByteArray &password,
                     const QStringList &options = {})
{
    return scriptsDb(QStringList{QStringLiteral("newcompany"), qEnvironmentVariable("QV_TEST_DB_DIR"), name, login} + options,
                     password, {QStringLiteral("QV_ACCOUNT_DB=") + accountDb});
}

QString pidName(const char *stem)
{
    return QString::fromLatin1(stem) + QString::number(QCoreApplication::applicationPid());
}

int rowsOf(const QString &db, const QString &table)
{
    return Db::scalar(db, QStringLiteral("select count(*) from `%1`").arg(table)).toInt();
}

// The sliding window of the demo's catalogue, 160 x 110 cm, two of them, priced by the price run.
QString priceASlidingWindow(const QString &company)
{
    test::ScriptedPrompt prompt;
    JobState job;
    job::JobWorkspace ws(job);
    ws.layoutGrids(QStringLiteral("ซม."));
    ws.NewJob();
    test::AddItemRow(ws.mfgPrice, QString(), QStringLiteral("หน้าต่างบานเลื่อน"), QStringLiteral("160"),
                        QStringLiteral("110"), QStringLiteral("2"),
                        test::demoDesignCode(QStringLiteral("sl2s0101"), QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("0")));
    engine::RunSettings settings;
    settings.DataDbName = company;
    settings.LengthUnitLabel = QStringLiteral("ซม.");
    const job::PriceRunResult r = job::PriceRun(ws, settings, false);
    if (r.outcome != job::RunOutcome::Done) return QStringLiteral("not priced: %1 %2").arg(int(r.outcome)).arg(prompt.lastText());
    return ws.mfgPrice.text(1, job::PriceCol::Amount);
}

QString readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
}

}  // namespace

class TestNewCompany : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDb> db_;
    QString account_;
    QStringList made_;

    // A login at the program's own account, as a workstation signs in.
    LoginResult signIn(const QString &login, const QString &password)
    {
        Settings app = test::TestDb::serverFromEnvironment();
        app.DbUser = QStringLiteral("quorvane");
        app.DbPassword = readFile(qEnvironmentVariable("QV_TEST_DB_DIR") + QStringLiteral("/app.password"));
        app.AccountDbName = account_;
        Db::closeAll();
        Db::configure(app);
        App::instance().settings = app;
        const LoginResult r = attemptLogin(login, password, QStringLiteral("1"), app, 0);
        Db::closeAll();
        Db::configure(db_->settings());
        App::instance().settings = db_->settings();
        return r;
    }

private slots:
    void initTestCase()
    {
        test::TestDb::requireServer();
        // Its catalogue copies pass through a scratch database it checks it leaves behind.
        test::UseOwnServer();
        db_ = std::make_unique<test::TestDb>();
        account_ = QStringLiteral("qvt%1newacc").arg(QCoreApplication::applicationPid());
        made_ << account_;
    }
    void cleanupTestCase()
    {
        Db::closeAll();
        for (const QString &d : made_)
            db_->runSql(QString(), QStringLiteral("drop database if exists `%1`").arg(d));
    }

    // The name keeps its quotes; the login signs in through the program's account, not the
    // tests' one, and an empty company (--empty) holds no demo row but every preset the job needs.
    void newCompanyQuotesAndSavesAJob()
    {
        const QString name = QStringLiteral("ร้าน 'ทดลอง' อลูมิเนียม\"; drop database x; --");
        const QString login = QStringLiteral("owner%1").arg(QCoreApplication::applicationPid());
        const ScriptRun run = newCompany(account_, name, login, "ลับมาก-123\n", {QStringLiteral("--empty")});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        const QString company = run.out.split(QLatin1Char('\n')).last();
        QVERIFY2(QRegularExpression(QStringLiteral("^qv_company\\d{5}$")).match(company).hasMatch(), qPrintable(run.out));
        made_ << company;

        Settings app = test::TestDb::serverFromEnvironment();
        app.DbUser = QStringLiteral("quorvane");
        app.DbPassword = readFile(qEnvironmentVariable("QV_TEST_DB_DIR") + QStringLiteral("/app.password"));
        app.AccountDbName = account_;
        Db::closeAll();
        Db::configure(app);
        App::instance().settings = app;

        QCOMPARE(int(attemptLogin(login, QStringLiteral("wrong"), QStringLiteral("1"), app, 0).outcome),
                 int(LoginResult::Outcome::BadCredentials));
        const LoginResult in = attemptLogin(login, QStringLiteral("ลับมาก-123"), QStringLiteral("1"), app, 0);
        QCOMPARE(int(in.outcome), int(LoginResult::Outcome::LoggedIn));
        QCOMPARE(in.values.DataDbName, company);
        QCOMPARE(in.values.UserAdminFlag, QStringLiteral("Y"));

        QCOMPARE(Db::scalar(company, QStringLiteral("select cp_comp from company where cp_no=1")).toString(), name);
        QCOMPARE(Db::scalar(company, QStringLiteral("select count(*) from customer")).toInt(), 0);
        QCOMPARE(Db::scalar(company, QStringLiteral("select count(*) from jobhist")).toInt(), 0);
        QVERIFY(Db::scalar(company, QStringLiteral("select count(*) from runningid")).toInt() > 0);

        // The first customer, then a one-item quotation saved under the company's first number.
        Db::execute(company, QStringLiteral("insert into customer (cs_no, cs_id, cs_comp, cs_add) values (1, 'C0001', ?, '')"),
                    {QStringLiteral("ลูกค้ารายแรก")});
        const auto saved = test::SaveFirstJob(company);
        QCOMPARE(int(saved.outcome), int(job::SaveOutcome::Saved));
        QCOMPARE(Db::scalar(company, QStringLiteral("select count(*) from jobhist")).toInt(), 1);
        QVERIFY(Db::scalar(company, QStringLiteral("select jh_running from jobhist")).toString().endsWith(QStringLiteral("0001")));
        Db::closeAll();
        Db::configure(db_->settings());
    }

    // A login that could not be typed at the login window, or one taken already, makes nothing.
    void refusedLoginsMakeNoCompany_data()
    {
        QTest::addColumn<QString>("login");
        QTest::newRow("quote") << QStringLiteral("o'wner");
        QTest::newRow("space") << QStringLiteral("the owner");
        QTest::newRow("empty") << QString();
        QTest::newRow("taken") << QStringLiteral("owner%1").arg(QCoreApplication::applicationPid());
        // newcompany DIR NAME --empty: the login forgotten, the option is no administrator's name.
        QTest::newRow("an option where the login stands") << QStringLiteral("--empty");
    }
    void refusedLoginsMakeNoCompany()
    {
        QFETCH(QString, login);
        const auto companies = [this] {
            return Db::scalar(db_->company(), QStringLiteral("select count(*) from information_schema.schemata "
                                                             "where schema_name like 'qv\\_company%'")).toInt();
        };
        const int before = companies();
        const ScriptRun run = newCompany(account_, QStringLiteral("ร้านที่สอง"), login, "pass\n");
        QVERIFY2(run.exitCode != 0, qPrintable(run.out));
        QCOMPARE(companies(), before);
    }

    // The supplied catalogue and designs come with a new company, the demo's business does not: the
    // owner prices a sliding window the moment he signs in, at the demo's price.
    void newCompanyBringsTheCatalogue()
    {
        const QString name = QStringLiteral("ร้านพร้อมขาย");
        const ScriptRun run = newCompany(account_, name, pidName("cat"), "pw-cat\n");
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        const QString company = run.out.split(QLatin1Char('\n')).last();
        made_ << company;
        test::TestDb demo(true);
        for (const char *table : {"alucolor", "aluthick", "alugroup", "aluinfo", "alucost", "alustockm", "unit", "partprice",
                                  "glstype", "glsthick", "glsprocess", "glsprice", "jobtype", "jobitem", "jobrunning",
                                  "jobetc", "xoption", "maker", "imggroup", "images", "buildimg", "curadjust"}) {
            const QString t = QString::fromLatin1(table);
            QVERIFY2(rowsOf(company, t) == rowsOf(demo.company(), t), table);
        }
        QVERIFY(rowsOf(company, QStringLiteral("jobitem")) > 0 && rowsOf(company, QStringLiteral("images")) > 0);
        // The wide columns of the demo's colours come with its prices.
        const auto columns = [](const QString &db) {
            return Db::scalar(db, QStringLiteral("select count(*) from information_schema.columns where table_schema=? "
                                                 "and table_name in ('aluinfo','partprice','alucost','alustockm')"), {db}).toInt();
        };
        QCOMPARE(columns(company), columns(demo.company()));
        // None of the demo's stock: the whole bars of every colour and thickness, the parts of every
        // colour and the composite and ceiling sheets start at 0; their prices and costs stay.
        const auto total = [](const QString &db, const QString &table, const QString &pattern) {
            const QStringList cols = Db::scalar(db, QStringLiteral("select group_concat(concat('coalesce(sum(`', column_name, '`),0)') "
                                                                   "separator '+') from information_schema.columns where "
                                                                   "table_schema=? and table_name=? and column_name regexp ?"),
                                                {db, table, pattern}).toString().split(QLatin1Char('+'));
            return Db::scalar(db, QStringLiteral("select %1 from `%2`").arg(cols.join(QLatin1Char('+')), table)).toDouble();
        };
        for (const auto &[table, pattern] : {std::pair{QStringLiteral("alustockm"), QStringLiteral("^s[0-9]+$")},
                                             std::pair{QStringLiteral("partprice"), QStringLiteral("^(pts[0-9]+|fs)$")}}) {
            QVERIFY2(total(demo.company(), table, pattern) > 0, qPrintable(table));
            QCOMPARE(total(company, table, pattern), 0.0);
        }
        QCOMPARE(total(company, QStringLiteral("partprice"), QStringLiteral("^(pt|pti)[0-9]+$")),
                 total(demo.company(), QStringLiteral("partprice"), QStringLiteral("^(pt|pti)[0-9]+$")));
        for (const char *table : {"customer", "supplier", "jobhist", "jobsale", "jobpos", "partstock", "employee", "depart",
                                  "stamp", "cashbook", "cashbalance", "payterm", "payplan", "alustock", "glsstock"})
            QVERIFY2(rowsOf(company, QString::fromLatin1(table)) == 0, table);
        // The profile, numbers and settings of the workshop's own are the schema's, with its name.
        QCOMPARE(Db::scalar(company, QStringLiteral("select cp_comp from company where cp_no=1")).toString(), name);
        QCOMPARE(Db::scalar(company, QStringLiteral("select cp_add from company where cp_no=1")),
                 Db::scalar(db_->company(), QStringLiteral("select cp_add from company where cp_no=1")));
        QCOMPARE(Db::scalar(company, QStringLiteral("select group_concat(rn_running order by rn_id) from runningid")),
                 Db::scalar(db_->company(), QStringLiteral("select group_concat(rn_running order by rn_id) from runningid")));
        QCOMPARE(rowsOf(account_, QStringLiteral("db2credit")), 0);

        QCOMPARE(int(signIn(pidName("cat"), QStringLiteral("pw-cat")).outcome), int(LoginResult::Outcome::LoggedIn));
        const QString price = priceASlidingWindow(company);
        QVERIFY2(!price.startsWith(QStringLiteral("not")) && price != QStringLiteral("0.00"), qPrintable(price));
        QCOMPARE(price, priceASlidingWindow(demo.company()));
    }

    // The records a group shares (parts, profiles, design options, design groups, work types) each
    // carry where they were made: the supplied catalogue of a new company, the demo as create makes
    // it, and the rows of a company of the last release (one named with all 255 characters a
    // description holds) take '~' and their description, the identity the group knew them by. The
    // upgrade run again changes nothing and says nothing of them, and the demo stays as made.
    void sharedRecordsCarryTheirOrigin_data()
    {
        QTest::addColumn<QString>("made");
        QTest::newRow("new company") << QStringLiteral("newcompany");
        QTest::newRow("demo") << QStringLiteral("create");
        QTest::newRow("company of the last release") << QStringLiteral("upgrade");
    }
    void sharedRecordsCarryTheirOrigin()
    {
        QFETCH(QString, made);
        const QString account = pidName("qvtoriginacc") + made;
        made_ << account;
        const QStringList env{QStringLiteral("QV_ACCOUNT_DB=") + account,
                              QStringLiteral("QV_DEMO_DB=qvt%1origin00001").arg(QCoreApplication::applicationPid())};
        QString company;
        if (made == QLatin1String("newcompany")) {
            const ScriptRun run = scriptsDb({made, test::serverDir(), QStringLiteral("ร้านตั้งต้น"), pidName("origin")}, "pw\n", env);
            QVERIFY2(run.exitCode == 0, qPrintable(run.err));
            company = run.out.split(QLatin1Char('\n')).last();
        } else {
            const ScriptRun run = scriptsDb({QStringLiteral("create"), test::serverDir()}, {}, env);
            QVERIFY2(run.exitCode == 0, qPrintable(run.err));
            company = env[1].section(QLatin1Char('='), 1);
        }
        made_ << company;
        const QString longDesc = QString(254, QChar(u'ก')) + QLatin1Char('!');
        if (made == QLatin1String("upgrade")) {
            // The demo's rows as the last release kept them: no origins, and columns one too short.
            QStringList back;
            for (const SharedTableColumns &t : kSharedTables)
                back << QStringLiteral("alter table %1 modify column %2 varchar(150) not null default '' invisible; update %1 set %2=''")
                            .arg(QLatin1String(t.table), QLatin1String(t.origin));
            db_->runSql(company, back.join(QStringLiteral(";\n")) + QStringLiteral(
                "; update schemaversion set sv_version=21; delete from schemastep where ss_step=22;"
                " update partprice set pt_desc='%1' where pt_field='0001';").arg(longDesc));
        }
        const auto upgrade = [&] { return scriptsDb({QStringLiteral("upgrade"), test::serverDir()}, {}, env); };
        const auto sums = [&] {
            QStringList out;
            for (const SharedTableColumns &t : kSharedTables)
                out << Db::scalar(company, QStringLiteral("select concat(count(*),' ',coalesce(sum(crc32(concat_ws('|',%1,%2,%3))),0)) from %4")
                                               .arg(QLatin1String(t.key), QLatin1String(t.desc), QLatin1String(t.origin),
                                                    QLatin1String(t.table))).toString();
            return out;
        };
        const ScriptRun first = upgrade();
        QVERIFY2(first.exitCode == 0, qPrintable(first.err));
        QCOMPARE(first.err.contains(QStringLiteral("stored without an origin")), made == QLatin1String("upgrade"));
        for (const SharedTableColumns &t : kSharedTables) {
            QVERIFY2(rowsOf(company, QLatin1String(t.table)) > 0, t.table);
            const QString other = QStringLiteral("select count(*) from %1 where %2<>concat('~',%3)")
                                      .arg(QLatin1String(t.table), QLatin1String(t.origin), QLatin1String(t.desc));
            QVERIFY2(Db::scalar(company, other).toInt() == 0, t.table);
        }
        QCOMPARE(Db::scalar(company, QStringLiteral("select pt_origin from partprice where pt_field='0001'")).toString(),
                 made == QLatin1String("upgrade") ? QLatin1Char('~') + longDesc
                                                  : QStringLiteral("~สกรูเกลียวปล่อย 7 x 1/2\""));
        const QStringList once = sums();
        const ScriptRun again = upgrade();
        QVERIFY2(again.exitCode == 0, qPrintable(again.err));
        QVERIFY2(!again.err.contains(QStringLiteral("origin")), qPrintable(again.err));
        QCOMPARE(sums(), once);
        if (made == QLatin1String("create")) {
            const test::OwnVerbRun asMade = test::ownVerb(test::serverDir(), test::TestDb::sourcePath(QStringLiteral("schema")), env,
                                                          [](qv::admin::Admin &a) { a.listDemos(true); });
            QVERIFY2(asMade.out.split(QLatin1Char('\n')).contains(company), qPrintable(asMade.out + asMade.err));
        }
    }

    // --empty: the schema's preset rows only.
    void emptyCompany()
    {
        const ScriptRun run = newCompany(account_, QStringLiteral("ร้านว่าง"), pidName("empty"), "pw\n", {QStringLiteral("--empty")});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        const QString company = run.out.split(QLatin1Char('\n')).last();
        made_ << company;
        for (const char *table : {"alucolor", "aluinfo", "partprice", "jobitem", "maker", "images", "unit", "jobtype", "glsthick"}) {
            const QString t = QString::fromLatin1(table);
            QVERIFY2(rowsOf(company, t) == rowsOf(db_->company(), t), table);
        }
    }

    // A name longer than the login's display name column is refused before anything is made,
    // without the statement or the password's hash in the message; one of exactly its length is
    // kept byte for byte.
    void companyNameFitsItsColumn_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("made");
        const QString thai = QStringLiteral("ก").repeated(119);
        QTest::newRow("120 Thai letters") << thai + QLatin1Char('\'') << true;
        QTest::newRow("121 Thai letters") << thai + QStringLiteral("'ข") << false;
        QTest::newRow("121 Latin letters") << QString(121, QLatin1Char('a')) << false;
        QTest::newRow("255 with quotes") << QStringLiteral("'\"; --").repeated(51) << false;
        QTest::newRow("4001 letters") << QString(4001, QLatin1Char('b')) << false;
        QTest::newRow("empty") << QString() << false;
    }
    void companyNameFitsItsColumn()
    {
        QFETCH(QString, name);
        QFETCH(bool, made);
        const int logins = rowsOf(account_, QStringLiteral("db2go"));
        const QString login = pidName("n") + QString::number(QTest::currentDataTag()[0]);
        const ScriptRun run = newCompany(account_, name, login, "pw-long\n", {QStringLiteral("--empty")});
        if (made) {
            QVERIFY2(run.exitCode == 0, qPrintable(run.err));
            made_ << run.out.split(QLatin1Char('\n')).last();
            QCOMPARE(Db::scalar(account_, QStringLiteral("select d2_name from db2go where d2_musra=?"), {login}).toString(), name);
            QCOMPARE(Db::scalar(made_.last(), QStringLiteral("select cp_comp from company where cp_no=1")).toString(), name);
            return;
        }
        QVERIFY(run.exitCode != 0);
        QVERIFY2(!run.err.contains(QStringLiteral("INSERT"), Qt::CaseInsensitive) && !run.err.contains(QStringLiteral("argon2")),
                 qPrintable(run.err));
        QCOMPARE(rowsOf(account_, QStringLiteral("db2go")), logins);
        QCOMPARE(Db::scalar(db_->company(), QStringLiteral("select count(*) from information_schema.schemata where "
                                                           "schema_name like 'qvtmp\\_catalogue%'")).toInt(), 0);
    }

    // Further logins only into a company the account database lists; a new one is a plain user
    // denied whatever shows or changes costs, labour, profit, margins or pricing defaults, as the
    // demo's plain user, in its company's group.
    void furtherLogins()
    {
        const QString owner = pidName("owner");
        const QString company = Db::scalar(account_, QStringLiteral("select d2_db from db2go where d2_musra=?"), {owner}).toString();
        QVERIFY(!company.isEmpty());
        for (const QString &db : {QStringLiteral("mysql"), account_, db_->company(), QStringLiteral("qv_nothing99999")}) {
            const ScriptRun run = scriptsDb({QStringLiteral("newlogin"), test::serverDir(), pidName("stray"), db}, "pw\n",
                                            {QStringLiteral("QV_ACCOUNT_DB=") + account_});
            QVERIFY2(run.exitCode == 2, qPrintable(db));
        }
        QCOMPARE(Db::scalar(account_, QStringLiteral("select count(*) from db2go where d2_musra=?"), {pidName("stray")}).toInt(), 0);
        Db::execute(account_, QStringLiteral("update db2go set d2_oem='Dorvask' where d2_musra=?"), {owner});
        const ScriptRun run = scriptsDb({QStringLiteral("newlogin"), test::serverDir(), pidName("clerk"), company}, "pw-clerk\n",
                                        {QStringLiteral("QV_ACCOUNT_DB=") + account_});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        // As the demo's somchai (schema/demo/account.sql): the labour-and-profit window, the price and
        // stock windows, the job-cost report, the material lists and purchase orders, the price
        // grid's cost, labour and profit (and the calculation detail), the bill of quantities; and
        // what changes every paper: the company profile, the logins and rights, the rounding step,
        // the document numbers, the unit of length, the glass sheets' templates.
        QCOMPARE(Db::scalar(account_, QStringLiteral("select concat_ws('|', d2_admin, d2_alth, d2_db, d2_oem) from db2go where d2_musra=?"),
                            {pidName("clerk")}).toString(),
                 QStringLiteral("N|.5.6.7.8.10.11.12.13.18.19.20.22.23.24.25.42.49|%1|Dorvask").arg(company));
        const LoginResult in = signIn(pidName("clerk"), QStringLiteral("pw-clerk"));
        QCOMPARE(int(in.outcome), int(LoginResult::Outcome::LoggedIn));
        QCOMPARE(in.values.RightsDenyList, QStringLiteral(".5.6.7.8.10.11.12.13.18.19.20.22.23.24.25.42.49"));
    }

    // A forgotten password is replaced; the old one no longer signs in.
    void passwordReset()
    {
        const QString login = pidName("owner");
        const QStringList env{QStringLiteral("QV_ACCOUNT_DB=") + account_};
        QCOMPARE(scriptsDb({QStringLiteral("passwd"), test::serverDir(), login}, "ใหม่-456\n", env).exitCode, 0);
        QCOMPARE(int(signIn(login, QStringLiteral("ลับมาก-123")).outcome), int(LoginResult::Outcome::BadCredentials));
        QCOMPARE(int(signIn(login, QStringLiteral("ใหม่-456")).outcome), int(LoginResult::Outcome::LoggedIn));
        QCOMPARE(scriptsDb({QStringLiteral("passwd"), test::serverDir(), pidName("nobody")}, "x\n", env).exitCode, 2);
        QCOMPARE(scriptsDb({QStringLiteral("passwd"), test::serverDir(), login.toUpper()}, "x\n", env).exitCode, 2);
        QCOMPARE(int(signIn(login, QStringLiteral("ใหม่-456")).outcome), int(LoginResult::Outcome::LoggedIn));
    }

    // The demo beside a workshop's company: dropdemo takes its database, its logins and the debtors
    // they reported, leaves the workshop's company, and the demo does not come back.
    void dropDemo()
    {
        const QString account = pidName("qvtdemoacc");
        const QString demo = QStringLiteral("qvt%1demo00001").arg(QCoreApplication::applicationPid());
        made_ << account << demo;
        const QStringList env{QStringLiteral("QV_ACCOUNT_DB=") + account, QStringLiteral("QV_DEMO_DB=") + demo};
        const ScriptRun created = scriptsDb({QStringLiteral("create"), test::serverDir()}, {}, env);
        QVERIFY2(created.exitCode == 0, qPrintable(created.err));
        QCOMPARE(Db::scalar(account, QStringLiteral("select count(*) from db2go where d2_db=?"), {demo}).toInt(), 2);
        QCOMPARE(rowsOf(account, QStringLiteral("db2credit")), 2);
        QVERIFY(rowsOf(demo, QStringLiteral("jobhist")) > 0);
        const ScriptRun shop = scriptsDb({QStringLiteral("newcompany"), test::serverDir(), QStringLiteral("ร้านจริง"), pidName("real"),
                                          QStringLiteral("--empty")}, "pw\n", env);
        QVERIFY2(shop.exitCode == 0, qPrintable(shop.err));
        made_ << shop.out.split(QLatin1Char('\n')).last();

        const auto exists = [this](const QString &db) {
            return Db::scalar(db_->company(), QStringLiteral("select count(*) from information_schema.schemata where schema_name=?"), {db}).toInt();
        };
        // Without a terminal no one is asked: only an explicit yes drops the demo.
        const ScriptRun unasked = scriptsDb({QStringLiteral("dropdemo"), test::serverDir()}, {}, env);
        QCOMPARE(unasked.exitCode, 2);
        QVERIFY2(unasked.err.contains(QStringLiteral("--yes")), qPrintable(unasked.err));
        QCOMPARE(exists(demo), 1);
        QCOMPARE(scriptsDb({QStringLiteral("dropdemo"), test::serverDir(), QStringLiteral("--yes")}, {}, env).exitCode, 0);
        QCOMPARE(exists(demo), 0);
        QCOMPARE(exists(made_.last()), 1);
        QCOMPARE(Db::scalar(account, QStringLiteral("select group_concat(d2_musra) from db2go")).toString(), pidName("real"));
        QCOMPARE(rowsOf(account, QStringLiteral("db2credit")), 0);
        QCOMPARE(scriptsDb({QStringLiteral("create"), test::serverDir()}, {}, env).exitCode, 0);
        QCOMPARE(exists(demo), 0);
    }

    // dropdemo never takes a workshop's company, whatever name the environment gives the demo: the
    // demo is the company its own logins name with the demo workshop's profile.
    void dropDemoTakesOnlyTheDemo()
    {
        const QString account = pidName("qvtnodemoacc");
        made_ << account;
        const QStringList base{QStringLiteral("QV_ACCOUNT_DB=") + account};
        const ScriptRun shop = scriptsDb({QStringLiteral("newcompany"), test::serverDir(), QStringLiteral("ร้านจริงอีกร้าน"), pidName("realonly"),
                                          QStringLiteral("--empty")}, "pw\n", base);
        QVERIFY2(shop.exitCode == 0, qPrintable(shop.err));
        const QString company = shop.out.split(QLatin1Char('\n')).last();
        made_ << company;
        const ScriptRun run = scriptsDb({QStringLiteral("dropdemo"), test::serverDir(), QStringLiteral("--yes")}, {},
                                        base + QStringList{QStringLiteral("QV_DEMO_DB=") + company});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QCOMPARE(Db::scalar(db_->company(), QStringLiteral("select count(*) from information_schema.schemata where schema_name=?"), {company}).toInt(), 1);
        QCOMPARE(Db::scalar(account, QStringLiteral("select group_concat(d2_musra) from db2go where d2_db=?"), {company}).toString(), pidName("realonly"));
    }

    // newcompany cut short, by an interrupt or by a kill no trap sees (the whole process group, the
    // client with it): no half-made company stays registered or counted, and the next newcompany
    // removes what was left and makes a whole one.
    void killedHalfWay_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("terminated") << int(SIGTERM);
        QTest::newRow("killed") << int(SIGKILL);
    }
    void killedHalfWay()
    {
        QFETCH(int, signal);
        const QString account = pidName("qvtkillacc") + QString::number(signal);
        made_ << account;
        const auto tablesOf = [this](const QString &db) {
            return Db::scalar(db_->company(), QStringLiteral("select count(*) from information_schema.tables where table_schema=?"), {db}).toInt();
        };
        // Half way, every time: once the new company's database holds some of its tables, the
        // signal reaches the whole run. The database's name is left in `half`.
        QProcess p;
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("QV_ACCOUNT_DB"), account);
        p.setProcessEnvironment(e);
        p.setChildProcessModifier([] { ::setpgid(0, 0); });
        p.start(test::TestDb::sourcePath(QStringLiteral("scripts/db")),
                {QStringLiteral("newcompany"), test::serverDir(), QStringLiteral("ร้านถูกขัดจังหวะ"), pidName("cut") + QString::number(signal)});
        p.write("pw\n");
        p.waitForBytesWritten(10000);
        p.closeWriteChannel();
        QString half;
        for (int i = 0; i < 6000 && half.isEmpty() && p.state() != QProcess::NotRunning; ++i) {
            const QStringList making = Db::scalar(db_->company(), QStringLiteral("select group_concat(table_schema) from information_schema.tables "
                                                                                "where table_name = 'qv_unfinished' and table_schema like 'qv\\_company%'"))
                                           .toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
            for (const QString &db : making) {
                bool mine = false;
                try {
                    mine = Db::scalar(db_->company(), QStringLiteral("select count(*) from `%1`.qv_unfinished where account = ?").arg(db), {account}).toInt() > 0;
                } catch (const QvError &) {
                }
                if (mine && tablesOf(db) >= 10) half = db;
            }
            if (half.isEmpty()) p.waitForFinished(10);
        }
        QVERIFY2(!half.isEmpty(), "newcompany never loaded the company's tables");
        ::kill(-qint64(p.processId()), signal);
        QVERIFY(p.waitForFinished(240000));
        QThread::msleep(300);
        made_ << half;
        QCOMPARE(Db::scalar(account, QStringLiteral("select count(*) from db2go")).toInt(), 0);
        if (signal == SIGTERM) QCOMPARE(tablesOf(half), 0);  // the trap removed it at once

        const ScriptRun next = newCompany(account, QStringLiteral("ร้านครบ"), pidName("whole") + QString::number(signal), "pw\n",
                                          {QStringLiteral("--empty")});
        QVERIFY2(next.exitCode == 0, qPrintable(next.err));
        const QString whole = next.out.split(QLatin1Char('\n')).last();
        made_ << whole;
        const int full = tablesOf(whole);
        QVERIFY(full >= 47);
        // The half-made one is gone, or its number was taken again by the whole one.
        QVERIFY2(half == whole ? tablesOf(half) == full : tablesOf(half) == 0, qPrintable(half));
        QCOMPARE(Db::scalar(db_->company(), QStringLiteral("select count(*) from information_schema.tables where table_name = 'qv_unfinished' "
                                                           "and table_schema in (?, ?)"), {half, whole}).toInt(), 0);
        QCOMPARE(Db::scalar(account, QStringLiteral("select group_concat(d2_musra) from db2go")).toString(), pidName("whole") + QString::number(signal));
    }

    // Passwords and password hashes never reach a command line, which every user of the machine
    // sees (ps, /proc/PID/cmdline): every client started by a new account password and by a
    // password reset is recorded, and none carries one.
    void secretsNeverOnTheCommandLine()
    {
        QTemporaryDir dir;
        const QString real = QStandardPaths::findExecutable(QStringLiteral("mariadb"));
        QVERIFY(!real.isEmpty());
        const QString log = dir.filePath(QStringLiteral("argv.log"));
        {
            QFile shim(dir.filePath(QStringLiteral("mariadb")));
            QVERIFY(shim.open(QIODevice::WriteOnly));
            shim.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$*\" >>'%1'\nexec '%2' \"$@\"\n").arg(log, real).toUtf8());
            shim.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        const QString cnf = dir.filePath(QStringLiteral("shop.cnf"));
        {
            QFile f(cnf);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QStringLiteral("[client]\nsocket=%1/mysqld.sock\nuser=%2\n").arg(test::serverDir(), test::serverAdmin()).toUtf8());
        }
        const QString account = pidName("qvtsecacc");
        const QString appUser = pidName("qvtsec");
        made_ << account;
        const QStringList env{QStringLiteral("QV_ACCOUNT_DB=") + account, QStringLiteral("QV_APP_USER=") + appUser,
                              QStringLiteral("QV_APP_HOSTS=localhost 127.0.0.1"),
                              QStringLiteral("PATH=") + dir.path() + QLatin1Char(':') + qEnvironmentVariable("PATH")};
        QCOMPARE(scriptsDb({QStringLiteral("create"), cnf}, {}, env).exitCode, 0);
        const QString login = pidName("sec");
        const ScriptRun made = scriptsDb({QStringLiteral("newcompany"), cnf, QStringLiteral("ร้านลับ"), login, QStringLiteral("--empty")}, "pw-1\n", env);
        QVERIFY2(made.exitCode == 0, qPrintable(made.err));
        made_ << made.out.split(QLatin1Char('\n')).last();
        // The account's password file lost: a new password for the existing account.
        QVERIFY(QFile::remove(dir.filePath(QStringLiteral("shop.app.password"))));
        const ScriptRun renewed = scriptsDb({QStringLiteral("create"), cnf}, {}, env + QStringList{QStringLiteral("QV_APP_NEW_PASSWORD=1")});
        QVERIFY2(renewed.exitCode == 0, qPrintable(renewed.err));
        QCOMPARE(scriptsDb({QStringLiteral("passwd"), cnf, login}, "pw-2\n", env).exitCode, 0);

        QFile pwFile(dir.filePath(QStringLiteral("shop.app.password")));
        QVERIFY(pwFile.open(QIODevice::ReadOnly));
        const QString appPassword = QString::fromUtf8(pwFile.readAll()).trimmed();
        const QString hash = Db::scalar(account, QStringLiteral("select d2_passw from db2go where d2_musra=?"), {login}).toString();
        // The administration runs through the program's own connection: a client it starts (none,
        // today) is recorded all the same.
        QFile argv(log);
        const QString lines = argv.open(QIODevice::ReadOnly) ? QString::fromUtf8(argv.readAll()) : QString();
        for (const QString &host : {QStringLiteral("localhost"), QStringLiteral("127.0.0.1")})
            db_->runSql(QString(), QStringLiteral("drop user if exists '%1'@'%2'").arg(appUser, host));
        QVERIFY(appPassword.size() > 10 && hash.size() > 20);
        QVERIFY2(!lines.contains(appPassword), "the program account's password was on a command line");
        QVERIFY2(!lines.contains(hash), "a login's password hash was on a command line");
    }

    // A workstation of a shared server: set up through an option file (the administrator's
    // credentials never on a command line), it signs in with the ini that appini prints, through
    // an account of its own that can change rows but not make databases.
    void sharedServerWorkstation()
    {
        QTemporaryDir dir;
        const QString cnf = dir.filePath(QStringLiteral("shop.cnf"));
        {
            QFile f(cnf);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QStringLiteral("[client]\nsocket=%1/mysqld.sock\nuser=%2\n")
                        .arg(qEnvironmentVariable("QV_TEST_DB_DIR"), test::serverAdmin()).toUtf8());
        }
        const QString account = QStringLiteral("qvt%1shopacc").arg(QCoreApplication::applicationPid());
        const QString appUser = QStringLiteral("qvt%1shop").arg(QCoreApplication::applicationPid());
        made_ << account;
        const QStringList env{QStringLiteral("QV_ACCOUNT_DB=") + account, QStringLiteral("QV_APP_USER=") + appUser,
                              QStringLiteral("QV_APP_HOSTS=localhost 127.0.0.1")};
        QCOMPARE(scriptsDb({QStringLiteral("create"), cnf}, {}, env).exitCode, 0);
        const QString login = QStringLiteral("shop%1").arg(QCoreApplication::applicationPid());
        const ScriptRun made = scriptsDb({QStringLiteral("newcompany"), cnf, QStringLiteral("ร้านของเรา"), login, QStringLiteral("--empty")},
                                         "รหัสร้าน\n", env);
        QVERIFY2(made.exitCode == 0, qPrintable(made.err));
        const QString company = made.out.split(QLatin1Char('\n')).last();
        made_ << company;
        const ScriptRun ini = scriptsDb({QStringLiteral("appini"), cnf}, {}, env);
        QCOMPARE(ini.exitCode, 0);
        // Not the administrator's account (whose name may stand in a folder's path, as the test
        // server's own under a desktop user's name).
        QVERIFY2(!QRegularExpression(QStringLiteral("^DbUser=%1$").arg(QRegularExpression::escape(test::serverAdmin())),
                                     QRegularExpression::MultilineOption)
                      .match(ini.out)
                      .hasMatch(),
                 qPrintable(ini.out));
        const QString iniPath = dir.filePath(QStringLiteral("quorvane.ini"));
        {
            QFile f(iniPath);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(ini.out.toUtf8());
        }

        const Settings app = Settings::load(iniPath);
        QCOMPARE(app.DbUser, appUser);
        Db::closeAll();
        Db::configure(app);
        App::instance().settings = app;
        const LoginResult in = attemptLogin(login, QStringLiteral("รหัสร้าน"), QStringLiteral("1"), app, 0);
        QCOMPARE(int(in.outcome), int(LoginResult::Outcome::LoggedIn));
        QCOMPARE(in.values.DataDbName, company);
        Db::execute(company, QStringLiteral("update company set cp_tell=? where cp_no=1"), {QStringLiteral("02-000-0000")});
        bool refused = false;
        try {
            Db::execute(company, QStringLiteral("create database qvt_not_allowed"));
        } catch (const QvError &) {
            refused = true;
        }
        QVERIFY(refused);
        Db::closeAll();
        Db::configure(db_->settings());
        App::instance().settings = db_->settings();
        for (const QString &host : {QStringLiteral("localhost"), QStringLiteral("127.0.0.1")})
            db_->runSql(QString(), QStringLiteral("drop user if exists '%1'@'%2'").arg(appUser, host));
    }
};

QTEST_MAIN(TestNewCompany)
#include "tst_newcompany.moc"

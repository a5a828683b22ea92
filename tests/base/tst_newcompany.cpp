// A workshop that starts its own books: `scripts/db newcompany` makes an empty company with its
// first administrator, who signs in through the program's own account and quotes and saves a job.
#include <QtTest>
#include <QProcess>
#include <QRegularExpression>
#include "base/Database.h"
#include "base/Errors.h"
#include "base/Login.h"
#include "base/SharedState.h"
#include "engine/Pricing.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"
#include "job/JobStore.h"
#include "job/JobWorkspace.h"

using namespace qv;

namespace {

struct ScriptRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// scripts/db on the test server: its data folder, or an option file naming it as a shared server.
ScriptRun scriptsDb(const QStringList &args, const QByteArray &input = {}, const QStringList &env = {})
{
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    for (const QString &kv : env) e.insert(kv.section(QLatin1Char('='), 0, 0), kv.section(QLatin1Char('='), 1));
    p.setProcessEnvironment(e);
    p.start(test::TestDb::sourcePath(QStringLiteral("scripts/db")), args);
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()).trimmed(),
            QString::fromUtf8(p.readAllStandardError())};
}

ScriptRun newCompany(const QString &accountDb, const QString &name, const QString &login, const QByteArray &password)
{
    return scriptsDb({QStringLiteral("newcompany"), qEnvironmentVariable("QV_TEST_DB_DIR"), name, login}, password,
                     {QStringLiteral("QV_ACCOUNT_DB=") + accountDb});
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

private slots:
    void initTestCase()
    {
        test::TestDb::requireServer();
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
    // tests' one, and the company holds no demo row but every preset the job needs.
    void newCompanyQuotesAndSavesAJob()
    {
        const QString name = QStringLiteral("ร้าน 'ทดลอง' อลูมิเนียม\"; drop database x; --");
        const QString login = QStringLiteral("owner%1").arg(QCoreApplication::applicationPid());
        const ScriptRun run = newCompany(account_, name, login, "ลับมาก-123\n");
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
        test::ScriptedPrompt prompt;
        JobState job;
        job::JobWorkspace ws(job);
        ws.layoutGrids(QStringLiteral("ซม."));
        ws.NewJob();
        const int r = engine::AddPriceRow(ws.mfgPrice, QStringLiteral("W1"), QStringLiteral("ห้องนอน"), QStringLiteral("120"),
                                          QStringLiteral("100"), QStringLiteral("1"), QStringLiteral("sl2s0101"),
                                          QStringLiteral("010000010001"), QStringLiteral("0101050501GN"));
        for (int c = job::PriceCol::Cost; c <= job::PriceCol::Amount; ++c)
            ws.mfgPrice.setText(r, c, QStringLiteral("4,500.00"));
        ws.mfgPrice.setText(ws.totalsRow(), job::PriceCol::Amount, QStringLiteral("4,500.00"));
        job::SaveContext ctx;
        ctx.companyDb = company;
        ctx.appTitle = QStringLiteral("Quorvane");
        const auto saved = job::SaveFirst(ws, ctx, {QStringLiteral("C0001"), QStringLiteral("งานแรก"), QString(), QStringLiteral("0")});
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
            f.write(QStringLiteral("[client]\nsocket=%1/mysqld.sock\nuser=root\n")
                        .arg(qEnvironmentVariable("QV_TEST_DB_DIR")).toUtf8());
        }
        const QString account = QStringLiteral("qvt%1shopacc").arg(QCoreApplication::applicationPid());
        const QString appUser = QStringLiteral("qvt%1shop").arg(QCoreApplication::applicationPid());
        made_ << account;
        const QStringList env{QStringLiteral("QV_ACCOUNT_DB=") + account, QStringLiteral("QV_APP_USER=") + appUser,
                              QStringLiteral("QV_APP_HOSTS=localhost 127.0.0.1")};
        QCOMPARE(scriptsDb({QStringLiteral("create"), cnf}, {}, env).exitCode, 0);
        const QString login = QStringLiteral("shop%1").arg(QCoreApplication::applicationPid());
        const ScriptRun made = scriptsDb({QStringLiteral("newcompany"), cnf, QStringLiteral("ร้านของเรา"), login}, "รหัสร้าน\n", env);
        QVERIFY2(made.exitCode == 0, qPrintable(made.err));
        const QString company = made.out.split(QLatin1Char('\n')).last();
        made_ << company;
        const ScriptRun ini = scriptsDb({QStringLiteral("appini"), cnf}, {}, env);
        QCOMPARE(ini.exitCode, 0);
        QVERIFY(!ini.out.contains(QStringLiteral("root")));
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

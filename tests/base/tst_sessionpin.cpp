// The program's session whatever the server's own defaults: on a server another program set up (not
// strict, autocommit off, another character set, backslashes not escapes, double quotes as names)
// a stock past its column's range and a name past its length are refused with message 100 and
// nothing is stored, a text with quotes and backslashes is stored as typed, and a desk reads what
// another desk has committed. A server the session cannot be set on is refused at connect, naming
// why; a value of a type the data layer does not know is refused before anything is sent.
#include <QLineEdit>
#include <QPoint>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>
#include <ctime>
#include <memory>
#include "base/Database.h"
#include "base/Errors.h"
#include "base/NamedMessage.h"
#include "base/SharedState.h"
#include "base/forms/frmLogin.h"
#include "support/ErrorOf.h"
#include "support/ScriptedPrompt.h"
#include "support/ScriptsDb.h"
#include "support/TestDb.h"
#include "support/TestServer.h"

using namespace qv;
using qv::test::errorOf;

class TestSessionPin : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestServer> server;
    std::unique_ptr<test::TestDb> db;
    int part = 0;

    // The server's defaults for every connection opened from now on, as its administrator or
    // another program sets them.
    void setServerDefaults(const QString &globals) {
        const test::ScriptRun set = test::scriptsDb({QStringLiteral("sql"), server->path()}, globals.toUtf8());
        QVERIFY2(set.exitCode == 0, qPrintable(set.err));
        Db::closeAll();
    }

    static bool child() { return qEnvironmentVariableIsSet("QV_TEST_CUT_FIXTURE"); }

private slots:
    void initTestCase() {
        if (child()) return;
        server = std::make_unique<test::TestServer>();
        db = std::make_unique<test::TestDb>(server->settings());
    }
    void cleanupTestCase() {
        if (child()) return;
        db.reset();
        server.reset();
    }

    void storesAsTheProgramMeansWhateverTheServersDefaults_data() {
        QTest::addColumn<QString>("globals");
        const QString latin1 = QStringLiteral("set global character_set_server=latin1, global collation_server=latin1_swedish_ci;");
        QTest::newRow("as installed") << QStringLiteral("set global sql_mode=default, global autocommit=1, global character_set_server=utf8mb4, "
                                                        "global collation_server=utf8mb4_unicode_ci;");
        QTest::newRow("not strict") << QStringLiteral("set global sql_mode='';");
        QTest::newRow("autocommit off") << QStringLiteral("set global sql_mode=default, global autocommit=0;");
        QTest::newRow("latin1 server") << QStringLiteral("set global autocommit=1;") + latin1;
        QTest::newRow("backslashes no escapes") << QStringLiteral("set global sql_mode='NO_BACKSLASH_ESCAPES';");
        QTest::newRow("as another program left it")
            << QStringLiteral("set global sql_mode='ANSI_QUOTES,PIPES_AS_CONCAT,NO_BACKSLASH_ESCAPES', global autocommit=0;") + latin1;
    }
    void storesAsTheProgramMeansWhateverTheServersDefaults() {
        QFETCH(QString, globals);
        setServerDefaults(globals);
        const auto back = qScopeGuard([&] {
            setServerDefaults(QStringLiteral("set global sql_mode=default, global autocommit=1, global character_set_server=utf8mb4, "
                                             "global collation_server=utf8mb4_unicode_ci;"));
        });
        const QString co = db->company();
        const int no = ++part;
        QCOMPARE(errorOf([&] {
                     RunTransaction(co, [&] {
                         Db::execute(co, QStringLiteral("insert into partprice (pt_no, pt_field, pt_desc, ptm00) values (?, ?, ?, 0)"),
                                     {no, QStringLiteral("P%1").arg(no), QStringLiteral("บานพับ")});
                     });
                 }),
                 0);

        // 15,000 sold from a stock of none: past the stock column's range (4 digits), refused and
        // the stock left as it was, never clipped at -9,999.
        QCOMPARE(errorOf([&] {
                     RunTransaction(co, [&] {
                         Db::execute(co, QStringLiteral("update partprice set ptm00 = ptm00 - ? where pt_no = ?"), {15000, no});
                     });
                 }),
                 err::InvalidValue);
        QCOMPARE(Db::scalar(co, QStringLiteral("select ptm00 from partprice where pt_no = ?"), {no}).toInt(), 0);

        // A customer's name past its 255 characters: refused whole, never cut.
        const QString longName = QString(256, QChar(0x0E01));
        QCOMPARE(errorOf([&] {
                     RunTransaction(co, [&] {
                         Db::execute(co, QStringLiteral("insert into customer (cs_no, cs_id, cs_comp) values (?, ?, ?)"),
                                     {9000 + no, QStringLiteral("C%1").arg(9000 + no), longName});
                     });
                 }),
                 err::InvalidValue);
        QCOMPARE(Db::scalar(co, QStringLiteral("select count(*) from customer where cs_no = ?"), {9000 + no}).toInt(), 0);

        // Quotes, backslashes and Thai stored as typed; and the program's own statement text reads
        // as written, a backslash escaping the quote after it.
        const QString typed = QStringLiteral("O'Brien \\ \"6\" \\' \\\\n %_ กระจก''");
        RunTransaction(co, [&] { Db::execute(co, QStringLiteral("update partprice set pt_desc = ? where pt_no = ?"), {typed, no}); });
        QCOMPARE(Db::scalar(co, QStringLiteral("select pt_desc from partprice where pt_no = ?"), {no}).toString(), typed);
        QCOMPARE(Db::scalar(co, QStringLiteral("select 'it\\'s C:\\\\ กระจก'")).toString(), QStringLiteral("it's C:\\ กระจก"));
        QCOMPARE(Db::scalar(co, QStringLiteral("select \"quoted\"")).toString(), QStringLiteral("quoted"));

        // A second desk's committed change is what this desk reads next, on a connection that
        // has only read since it opened.
        Db::closeAll();
        QCOMPARE(Db::scalar(co, QStringLiteral("select pt_desc from partprice where pt_no = ?"), {no}).toString(), typed);
        {
            QSqlDatabase other = test::TestDb::otherWorkstation(db->settings(), QStringLiteral("otherdesk"), co);
            QSqlQuery q(other);
            QVERIFY(q.exec(QStringLiteral("start transaction")));
            QVERIFY2(q.exec(QStringLiteral("update partprice set pt_desc = 'from the other desk' where pt_no = %1").arg(no)),
                     qPrintable(q.lastError().text()));
            QVERIFY(q.exec(QStringLiteral("commit")));
            other.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("otherdesk"));
        QCOMPARE(Db::scalar(co, QStringLiteral("select pt_desc from partprice where pt_no = ?"), {no}).toString(),
                 QStringLiteral("from the other desk"));
    }

    // A desk whose zone the server cannot take (+14:00, past its +13:00) would store dates of
    // another day: the login says it cannot work on that server and why, and signs in nobody.
    void serverThatCannotTakeTheSessionIsRefusedAtLogin() {
        const QByteArray tz = qgetenv("TZ");
        App &app = App::instance();
        const Settings before = app.settings;
        const int audits = Db::scalar(db->account(), QStringLiteral("select count(*) from db2log")).toInt();
        QTemporaryDir programDir;
        app.programDir = programDir.path();
        Settings s = db->settings();
        s.setValue(QStringLiteral("TimeZone"), QStringLiteral("+14:00"));
        app.settings = s;
        Db::configure(s);
        const auto restore = qScopeGuard([&] {
            app.settings = before;
            Db::configure(db->settings());
            if (tz.isNull()) qunsetenv("TZ"); else qputenv("TZ", tz);
            tzset();
        });
        test::ScriptedPrompt prompt;
        {
            frmLogin w;
            w.findChild<QLineEdit *>(QStringLiteral("txtUserName"))->setText(QStringLiteral("owner"));
            w.findChild<QLineEdit *>(QStringLiteral("txtPassword"))->setText(QStringLiteral("pw"));
            QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
        }
        QCOMPARE(prompt.shown.size(), 1);
        QVERIFY2(prompt.lastText().contains(errorText(err::ConnectionFailed).message), qPrintable(prompt.lastText()));
        QVERIFY2(prompt.lastText().contains(QStringLiteral("time_zone (+14:00)")), qPrintable(prompt.lastText()));
        // The zone of the ini is the program's own too (its clock): the machine's again.
        if (tz.isNull()) qunsetenv("TZ"); else qputenv("TZ", tz);
        tzset();
        Db::configure(db->settings());
        QCOMPARE(Db::scalar(db->account(), QStringLiteral("select count(*) from db2log")).toInt(), audits);
    }

    // A value of a type no statement takes (a point, a list, an address) is refused with message
    // 100 before anything reaches the server, written into the text or bound beside a long one.
    void valueOfAnUnknownTypeIsRefusedUnsent_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("besideALongText");
        QTest::newRow("point") << QVariant(QPoint(1, 2)) << false;
        QTest::newRow("list") << QVariant(QVariantList{1, 2}) << false;
        QTest::newRow("address beside a long text") << QVariant(QUrl(QStringLiteral("http://example.com"))) << true;
    }
    void valueOfAnUnknownTypeIsRefusedUnsent() {
        QFETCH(QVariant, value);
        QFETCH(bool, besideALongText);
        const QString co = db->company();
        const int no = 8000 + ++part;
        const qint64 trips = Db::roundTrips();
        QCOMPARE(errorOf([&] {
                     Db::execute(co, QStringLiteral("insert into customer (cs_no, cs_id, cs_comp, cs_add) values (?, ?, ?, ?)"),
                                 {no, QStringLiteral("C%1").arg(no), value, QString(besideALongText ? 9000 : 1, QLatin1Char('x'))});
                 }),
                 err::InvalidValue);
        QCOMPARE(Db::roundTrips(), trips);
        QCOMPARE(Db::scalar(co, QStringLiteral("select count(*) from customer where cs_no = ?"), {no}).toInt(), 0);
    }

    // A fixture whose load runs past its limit ends its program as failed, never goes on with
    // part of its rows.
    void fixtureCutShortFailsItsProgram() {
        QProcess p;
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("QV_TEST_CUT_FIXTURE"), QStringLiteral("1"));
        e.insert(QStringLiteral("QV_TEST_FIXTURE_SECONDS"), QStringLiteral("2"));
        p.setProcessEnvironment(e);
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("fixturePastItsLimit")});
        QVERIFY(p.waitForFinished(120000));
        const QString out = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
        QVERIFY2(p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0, qPrintable(out));
        QVERIFY2(out.contains(QStringLiteral("cut short")), qPrintable(out));
        QVERIFY2(!out.contains(QStringLiteral("PASS   : TestSessionPin::fixturePastItsLimit")), qPrintable(out));
    }
    // Run by the one above in a program of its own: a load of five seconds under a limit of two.
    void fixturePastItsLimit() {
        if (!child()) QSKIP("run by fixtureCutShortFailsItsProgram");
        test::TestDb small;
        small.runSql(small.company(), QStringLiteral("select sleep(5);"));
    }
};

QTEST_MAIN(TestSessionPin)
#include "tst_sessionpin.moc"

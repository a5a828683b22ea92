// A workstation's quorvane.ini as a person writes it in a text editor: the server list of a
// cluster, quoted or not, with spaces, with and without ports, reaches the server it names; a
// [General] text with a comma in it is read whole.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include "base/Database.h"
#include "base/Errors.h"
#include "base/Settings.h"
#include "support/TestDb.h"

using namespace qv;

class TestWorkstationIni : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDb> db_;
    QTemporaryDir dir_;

    QString port() const { return QString::number(test::TestDb::serverFromEnvironment().DbPort); }

private slots:
    void initTestCase()
    {
        test::TestDb::requireServer();
        db_ = std::make_unique<test::TestDb>();
    }
    void cleanupTestCase()
    {
        Db::closeAll();
        Db::configure(db_->settings());
    }

    // %P stands for the test server's port; 127.0.0.1:1 is a node that refuses at once, as a node
    // that is down.
    void serverList_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("reaches");
        QTest::newRow("unquoted list") << "DbServer=127.0.0.1:1,127.0.0.1:%P" << "127.0.0.1:1,127.0.0.1:%P" << true;
        QTest::newRow("quoted list") << "DbServer=\"127.0.0.1:1,127.0.0.1:%P\"" << "127.0.0.1:1,127.0.0.1:%P" << true;
        QTest::newRow("spaces after the commas") << "DbServer = 127.0.0.1:1, 127.0.0.1:%P , 10.0.0.9"
                                                 << "127.0.0.1:1,127.0.0.1:%P,10.0.0.9" << true;
        QTest::newRow("last node without a port") << "DbServer=127.0.0.1:1,127.0.0.1\nDbPort=%P"
                                                  << "127.0.0.1:1,127.0.0.1" << true;
        QTest::newRow("one server with its port") << "DbServer=127.0.0.1:%P" << "127.0.0.1:%P" << true;
        QTest::newRow("one server, port apart") << "DbServer=127.0.0.1\nDbPort=%P" << "127.0.0.1" << true;
        QTest::newRow("spaces around the colon") << "DbServer=127.0.0.1 : %P" << "127.0.0.1 : %P" << true;
        QTest::newRow("three machines") << "DbServer=10.0.0.7:3306,10.0.0.8:3307,10.0.0.9"
                                        << "10.0.0.7:3306,10.0.0.8:3307,10.0.0.9" << false;
    }
    void serverList()
    {
        QFETCH(QString, line);
        QFETCH(QString, expected);
        QFETCH(bool, reaches);
        line.replace(QStringLiteral("%P"), port());
        expected.replace(QStringLiteral("%P"), port());
        const Settings server = test::TestDb::serverFromEnvironment();
        const QString path = dir_.filePath(QStringLiteral("quorvane.ini"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QStringLiteral("[Connection]\n%1\nDbUser=%2\nDbPassword=%3\nAccountDbName=%4\n"
                                   "[General]\nHelpVideoAddress=https://video.example/list?v=1,2,3\n")
                        .arg(line, server.DbUser, server.DbPassword, db_->account())
                        .toUtf8());
        }
        const Settings s = Settings::load(path);
        QCOMPARE(s.DbServer, expected);
        QCOMPARE(s.value(QStringLiteral("HelpVideoAddress")), QStringLiteral("https://video.example/list?v=1,2,3"));
        if (!reaches) return;
        // The workstation signs in through the list, past the node that is down.
        Db::closeAll();
        Db::configure(s);
        QString got;
        try {
            got = Db::scalar(db_->account(), QStringLiteral("select count(*) from db2go")).toString();
        } catch (const QvError &e) {
            got = QStringLiteral("not reached: %1 %2").arg(e.number()).arg(e.detail());
        }
        Db::closeAll();
        Db::configure(db_->settings());
        QVERIFY2(!got.startsWith(QStringLiteral("not reached")), qPrintable(got));
    }

    // A port past 65535 would reach the driver cut to 16 bits, another server's port, and a port
    // with letters after it was taken for a host name: the ini's port is refused with its own
    // message, and nothing is tried. The colons of a bare IPv6 address are no port.
    void portsThatAreNoPortsAreRefused_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("message");
        QTest::newRow("DbPort") << "DbServer=127.0.0.1\nDbPort=109339" << 136;
        QTest::newRow("in the list") << "DbServer=127.0.0.1:109339" << 136;
        QTest::newRow("beside a good node") << "DbServer=127.0.0.1:%P,127.0.0.1:70000" << 136;
        QTest::newRow("zero") << "DbServer=127.0.0.1\nDbPort=0" << 136;
        QTest::newRow("letters after the port") << "DbServer=127.0.0.1:10269abc" << 136;
        QTest::newRow("letters after DbPort") << "DbServer=127.0.0.1\nDbPort=%Pabc" << 136;
        QTest::newRow("no port after the colon") << "DbServer=127.0.0.1:" << 136;
        QTest::newRow("a sign") << "DbServer=127.0.0.1:+%P" << 136;
        QTest::newRow("nodes with spaces, one port misspelt")
            << "DbServer = 127.0.0.1:%P , 127.0.0.1:33o6 , 10.0.0.9" << 136;
        QTest::newRow("IPv6 in brackets, letters after the port") << "DbServer=[::1]:%Px" << 136;
        QTest::newRow("bare IPv6, port apart") << "DbServer=::1\nDbPort=1" << err::ConnectionFailed;
    }
    void portsThatAreNoPortsAreRefused()
    {
        QFETCH(QString, line);
        QFETCH(int, message);
        line.replace(QStringLiteral("%P"), port());
        const Settings server = test::TestDb::serverFromEnvironment();
        // A file of its own for each row: the settings reader keeps what it read of a path.
        static int row = 0;
        const QString path = dir_.filePath(QStringLiteral("ports-%1.ini").arg(++row));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QStringLiteral("[Connection]\n%1\nDbUser=%2\nDbPassword=%3\nAccountDbName=%4\n")
                        .arg(line, server.DbUser, server.DbPassword, db_->account()).toUtf8());
        }
        Db::closeAll();
        Db::configure(Settings::load(path));
        int error = 0;
        QString detail;
        try {
            Db::scalar(db_->account(), QStringLiteral("select 1"));
        } catch (const QvError &e) {
            error = e.number();
            detail = e.detail();
        }
        Db::closeAll();
        Db::configure(db_->settings());
        QVERIFY2(error == message, qPrintable(QStringLiteral("%1: %2").arg(error).arg(detail)));
    }

    // The ini that scripts/db appini writes holds a password with any characters whole: a ';' or
    // '#' is no comment, a '\\' no escape, a '"' no quote.
    void appiniKeepsEverySecretWhole_data()
    {
        QTest::addColumn<QString>("secret");
        QTest::newRow("semicolon") << QStringLiteral("ab;cd");
        QTest::newRow("hash") << QStringLiteral("ab #cd");
        QTest::newRow("backslash") << QStringLiteral("a\\b\\");
        QTest::newRow("quotes and comma") << QStringLiteral("\"a,b\" 'c'");
        QTest::newRow("thai and equals") << QStringLiteral("รหัส=ลับ;");
    }
    void appiniKeepsEverySecretWhole()
    {
        QFETCH(QString, secret);
        // A data folder as the private server leaves it: its books, its port and the program's password.
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("data/mysql")));
        {
            QFile p(folder.filePath(QStringLiteral("port")));
            QVERIFY(p.open(QIODevice::WriteOnly));
            p.write("3306\n");
            QFile pw(folder.filePath(QStringLiteral("app.password")));
            QVERIFY(pw.open(QIODevice::WriteOnly));
            pw.write(secret.toUtf8() + "\n");
        }
        QProcess run;
        run.start(test::TestDb::sourcePath(QStringLiteral("scripts/db")), {QStringLiteral("appini"), folder.path()});
        QVERIFY(run.waitForFinished(60000));
        QVERIFY2(run.exitCode() == 0, run.readAllStandardError().constData());
        const QString path = dir_.filePath(QStringLiteral("appini.ini"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(run.readAllStandardOutput());
        }
        const Settings s = Settings::load(path);
        QCOMPARE(s.DbPassword, secret);
        QCOMPARE(s.DbPort, 3306);
        QCOMPARE(s.value(QStringLiteral("PrivateServer")), folder.path());
    }
};

QTEST_MAIN(TestWorkstationIni)
#include "tst_workstationini.moc"

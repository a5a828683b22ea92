// A new catalogue group saved over three company databases while the server goes down in the
// middle of the second database's turn: after the restart, Retry finishes the save, and every
// database ends with the group row and its columns, nothing twice.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>
#include <thread>

#include "base/Database.h"
#include "base/Errors.h"
#include "catalogue/CatalogueGroups.h"
#include "catalogue/WideColumns.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"
#include "support/TestServer.h"

using namespace qv;
using namespace qv::catalogue;

namespace {

// Waits until a statement of the server sleeps (the held insert), then kills the server.
void killWhenHeld(test::TestServer &server)
{
    const Settings s = server.settings();
    const QString name = QStringLiteral("watcher");
    {
        QSqlDatabase w = test::TestDb::otherWorkstation(s, name);
        if (w.isOpen()) {
            for (int i = 0; i < 600; ++i) {
                QSqlQuery q(w);
                if (q.exec(QStringLiteral("select count(*) from information_schema.processlist where state='User sleep'"))
                    && q.next() && q.value(0).toInt() > 0)
                    break;
                QThread::msleep(50);
            }
        }
        w.close();
    }
    QSqlDatabase::removeDatabase(name);
    server.kill();
}

// Answers the first Retry/Cancel box with Retry once the server is back.
class RestartingPrompt : public test::ScriptedPrompt {
public:
    std::function<void()> beforeFirstRetry;
    bool retryCancel(const QString &text, const QString &title) override
    {
        ScriptedPrompt::retryCancel(text, title);
        if (!beforeFirstRetry)
            return false;
        std::exchange(beforeFirstRetry, nullptr)();
        return true;
    }
};

}  // namespace

class TestReplayRestart : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestServer> server;
    std::unique_ptr<test::TestDb> db;

private slots:
    void initTestCase()
    {
        server = std::make_unique<test::TestServer>();
        db = std::make_unique<test::TestDb>(server->settings());
    }

    void serverDownMidTurnThenRetry()
    {
        const QStringList targets{db->company(), db->addCompany(QStringLiteral("00002")), db->addCompany(QStringLiteral("00003"))};
        const QString c2 = targets[1];
        // The second database holds the group's insert (on this connection only) until the server dies.
        db->runSql(c2, QStringLiteral("create trigger hold_group before insert on alugroup for each row "
                                      "set @held = if(@hold = 1, sleep(60), 0)"));
        Db::execute(c2, QStringLiteral("set @hold = 1"));

        std::thread killer([&] { killWhenHeld(*server); });
        RestartingPrompt prompt;
        prompt.beforeFirstRetry = [&] {
            killer.join();
            server->start();
        };
        ReplayOptions o;
        qint64 number = 0;
        const ReplayResult result = SaveNewGroup(targets, QStringLiteral("F"), QStringLiteral("ฝ้า"), false, o, &number);
        if (killer.joinable())
            killer.join();

        QCOMPARE(result, ReplayResult::Completed);
        QCOMPARE(prompt.shown.first().kind, QStringLiteral("retry"));
        QCOMPARE(prompt.shown.first().title, QStringLiteral("2 ") + errorText(err::ConnectionFailed).title);
        QCOMPARE(prompt.shown.size(), 2);  // the one Retry box, then the closing message
        for (const QString &c : targets) {
            QCOMPARE(Db::scalar(c, QStringLiteral("select count(*) from alugroup where ag_no=?"), {number}).toInt(), 1);
            for (const WideColumn &col : names::groupColumns(QStringLiteral("F"), number))
                QVERIFY2(ColumnExists(c, col.table, col.name), qPrintable(c + QLatin1Char('.') + col.name));
        }
    }

    void cleanupTestCase()
    {
        db.reset();
        server.reset();
    }
};

QTEST_GUILESS_MAIN(TestReplayRestart)
#include "tst_replay_restart.moc"

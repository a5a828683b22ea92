// The workshop's backup restored on a new machine whose server ./run made with the demo.
#include <QtTest>
#include <QScopeGuard>
#include "base/BackupBooks.h"
#include "support/ScriptsDb.h"
#include "support/TestDb.h"

using namespace qv;
using qv::test::scriptsDb;
using qv::test::serverDir;

class TestRestoreNewMachine : public test::BackupBooks {
    Q_OBJECT

private slots:
    void initTestCase() { makeBooks(); }
    void cleanupTestCase() { dropBooks(); }

    // A new machine: ./run made its server with the demo, then the workshop's backup (no demo in
    // it) is restored there. The demo as ./run made it gives way; a demo someone has saved work in
    // is kept and the restore refused, with advice that loses no books.
    void restoreOnANewMachine_data()
    {
        QTest::addColumn<bool>("demoWorkedIn");
        QTest::newRow("demo as ./run made it") << false;
        QTest::newRow("demo with work saved") << true;
    }
    void restoreOnANewMachine()
    {
        QFETCH(bool, demoWorkedIn);
        const QString path = dir_.filePath(QStringLiteral("to-new-machine.sql.gz"));
        const test::ScriptRun saved = scriptsDb({QStringLiteral("backup"), serverDir(), path}, {}, env());
        QVERIFY2(saved.exitCode == 0, qPrintable(saved.err));

        const QString machine = serverDir() + QStringLiteral("/fault-newmachine%1-%2").arg(QCoreApplication::applicationPid()).arg(int(demoWorkedIn));
        const auto sql = [&](const QString &text) { return scriptsDb({QStringLiteral("sql"), machine}, text.toUtf8()).out.split(QLatin1Char('\n')).last(); };
        const auto cleanup = qScopeGuard([&] {
            scriptsDb({QStringLiteral("stop"), machine});
            QDir(machine).removeRecursively();
        });
        // A start where there were no books says it made new ones (a mistyped folder is noticed
        // there); one on books it made says nothing of new ones.
        const test::ScriptRun started = scriptsDb({QStringLiteral("start"), machine});
        QCOMPARE(started.exitCode, 0);
        QVERIFY2(started.out.contains(QStringLiteral("%1 held no books: NEW empty books were made there").arg(machine)), qPrintable(started.out));
        const test::ScriptRun made = scriptsDb({QStringLiteral("create"), machine}, {}, env());  // as ./run does
        QVERIFY2(made.exitCode == 0, qPrintable(made.err));
        QVERIFY2(!made.out.contains(QStringLiteral("NEW empty books")), qPrintable(made.out));
        QCOMPARE(sql(QStringLiteral("select count(*) from qv_demo00001.jobhist")).toInt() > 0, true);
        if (demoWorkedIn)
            sql(QStringLiteral("INSERT INTO qv_demo00001.customer (cs_no, cs_id, cs_comp) VALUES (9001, 'T9001', 'ลูกค้าที่ลองใส่')"));

        const test::ScriptRun run = scriptsDb({QStringLiteral("restore"), machine, path}, {}, env());
        const QString demoThere = sql(QStringLiteral("select count(*) from information_schema.schemata where schema_name='qv_demo00001'"));
        const QString companyThere = sql(QStringLiteral("select count(*) from `%1`.customer where cs_id='C0001'").arg(company_));
        if (!demoWorkedIn) {
            QVERIFY2(run.exitCode == 0, qPrintable(run.err));
            QCOMPARE(companyThere, QStringLiteral("1"));
            QCOMPARE(demoThere, QStringLiteral("0"));
        } else {
            QCOMPARE(run.exitCode, 2);
            QVERIFY2(run.err.contains(QStringLiteral("qv_demo00001")) && run.err.contains(QStringLiteral("dropdemo"))
                         && !run.err.contains(QStringLiteral("new backup")),
                     qPrintable(run.err));
            QCOMPARE(demoThere, QStringLiteral("1"));
            QCOMPARE(sql(QStringLiteral("select cs_comp from qv_demo00001.customer where cs_no=9001")), QStringLiteral("ลูกค้าที่ลองใส่"));
            // The steps the refusal names, followed as written, restore the backup.
            const QString steps = QStringLiteral("scripts/db start NEWDIR, then scripts/db restore NEWDIR %1").arg(path);
            QVERIFY2(run.err.contains(steps), qPrintable(run.err));
            const QString newDir = machine + QStringLiteral("-new");
            const auto dropNew = qScopeGuard([&] {
                scriptsDb({QStringLiteral("stop"), newDir});
                QDir(newDir).removeRecursively();
            });
            QCOMPARE(scriptsDb({QStringLiteral("start"), newDir}).exitCode, 0);
            const test::ScriptRun restored = scriptsDb({QStringLiteral("restore"), newDir, path}, {}, env());
            QVERIFY2(restored.exitCode == 0, qPrintable(restored.err));
        }
    }
};

QTEST_MAIN(TestRestoreNewMachine)
#include "tst_restorenewmachine.moc"

// Lost and paused commits met through the windows: the counter sale's F12, the sale windows' notes
// and the job window's save (support/LostCommits.h).
#include <QtTest>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include "base/forms/ShowModal.h"
#include "parties/forms/frmCustomer.h"
#include "parties/forms/frmFileName.h"
#include "sales/SaleSearch.h"
#include "sales/forms/frmSale.h"
#include "sales/forms/frmSale2.h"
#include "shell/forms/frmMain.h"
#include "support/Controls.h"
#include "support/DemoItems.h"
#include "support/JobWindowHand.h"
#include "support/LostCommits.h"
#include "support/TestDb.h"
#include "support/ItemRows.h"

using namespace qv;
using qv::test::Fault;
using qv::test::child;

class TestLostCommitsWindows : public test::LostCommits {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::TestDb::requireServer();
        setUp(true, false);
    }
    void cleanup() { endFault(); }
    void cleanupTestCase() { tearDown(); }

    // The counter sale at its window: F12 whose commit's answer is lost, or whose server pauses at
    // the commit past the wait, stores one bill; the clerk is told it is saved (at once, or on the
    // next F12 after message 138), and F12 again stores nothing more.
    void counterSaleF12_data()
    {
        QTest::addColumn<int>("fault");
        QTest::newRow("answer lost") << int(Fault::ReplyLost);
        QTest::newRow("commit lost on its way") << int(Fault::LostOnTheWay);
        QTest::newRow("paused past the wait") << int(Fault::PausedPastTheWait);
    }
    void counterSaleF12()
    {
        QFETCH(int, fault);
        test::ScriptedPrompt prompt;
        test::PdfViewer viewer(folder->path());
        counterDesk();
        const QString bars = QStringLiteral("select s0105 from alustockm where al_field='00001'");
        const int stock = value(co, bars).toInt();
        frmSale w;
        QVERIFY(w.load());
        pickCounterLine(w);
        QCOMPARE(sales::BillLineCount(w.bill()), 1);

        const QString saved = errorText(err::Saved).message;
        auto *entry = child<QLineEdit>(w, QStringLiteral("txtSupply"));
        arm(Fault(fault));
        QTest::keyClick(entry, Qt::Key_F12);
        if (Fault(fault) == Fault::PausedPastTheWait) {
            QCOMPARE(prompt.lastText(), errorText(err::StoreOutcomeUnknown).message);
            QVERIFY(!w.billSaved());
            resumeAfterThePause();
            disarm();
            QTest::keyClick(entry, Qt::Key_F12);
        }
        disarm();
        QCOMPARE(prompt.lastText(), saved);
        QVERIFY(w.billSaved());
        for (const test::ScriptedPrompt::Shown &s : prompt.shown)
            QVERIFY2(s.text != errorText(err::ConnectionFailed).message, "told it could not connect");
        QCOMPARE(child<QLabel>(w, QStringLiteral("Label3_1"))->text(), value(co, QStringLiteral("select js_running2 from jobsale")));
        QTest::keyClick(entry, Qt::Key_F12);
        QCOMPARE(value(co, QStringLiteral("select count(*) from jobsale")), QStringLiteral("1"));
        QCOMPARE(value(co, bars).toInt(), stock - 2);
    }

    // The sale windows' notes: a note whose commit's answer was lost is stored; the clerk who
    // saves the box again (read before, or never read) finds it once, not twice.
    void saleNoteAfterALostAnswer_data()
    {
        QTest::addColumn<bool>("readFirst");
        QTest::newRow("box read") << true;
        QTest::newRow("box never read") << false;
    }
    void saleNoteAfterALostAnswer()
    {
        QFETCH(bool, readFirst);
        const QString row = QStringLiteral("1");
        Db::execute(co, QStringLiteral("update memmo set mm_desc=? where mm_no=?"), {QStringLiteral("ร้านเปิด 8 โมง"), row});
        const QString read = sales::ReadSaleNotes(co, row);
        const QString typed = QStringLiteral("ลูกค้ารับของพรุ่งนี้");
        const auto press = [&] {
            return readFirst ? sales::WriteSaleNotes(co, row, read + QLatin1Char('\n') + typed, read)
                             : sales::WriteSaleNotesNotRead(co, row, typed);
        };
        arm(Fault::ReplyLost);
        QVERIFY(test::errorOf(press) != 0);
        disarm();
        press();
        QCOMPARE(sales::ReadSaleNotes(co, row), read + QLatin1Char('\n') + typed);
    }

    // The job window's save: a first save whose commit's answer is lost, or whose server pauses at
    // the commit past the wait, stores one job under one quotation number, which the window then
    // shows as saved; a save after it saves that job again, never a second.
    void jobSave_data()
    {
        QTest::addColumn<int>("fault");
        QTest::newRow("answer lost") << int(Fault::ReplyLost);
        QTest::newRow("paused past the wait") << int(Fault::PausedPastTheWait);
    }
    void jobSave()
    {
        QFETCH(int, fault);
        Db::execute(co, QStringLiteral("delete from jobhist"));
        test::ScriptedPrompt prompt;
        test::Clerk answers;
        test::LoginAsAdmin(co);
        frmMain w;
        w.show();
        w.workspace().writeItemRow(0, test::RowInput(QString(), QStringLiteral("หน้าต่าง"), QStringLiteral("160"), QStringLiteral("110"),
                                       QStringLiteral("2"), test::demoDesignCode(QStringLiteral("sl2s0101")),
                                       QStringLiteral("010000010001"), QStringLiteral("010105050101")));
        test::RunCommand(w, QStringLiteral("cmdPrice"));
        arm(Fault(fault));
        test::RunCommand(w, QStringLiteral("mnuFileJob"));
        if (Fault(fault) == Fault::PausedPastTheWait) {
            QCOMPARE(prompt.lastText(), errorText(err::StoreOutcomeUnknown).message);
            QVERIFY(App::instance().job.JobDocNo.isEmpty());
            resumeAfterThePause();
            disarm();
            // The same press again: its customer and name are not asked again.
            test::RunCommand(w, QStringLiteral("mnuFileJob"));
            QCOMPARE(answers.pickersShown, 1);
        }
        disarm();
        for (const test::ScriptedPrompt::Shown &s : prompt.shown)
            QVERIFY2(s.text != errorText(err::ConnectionFailed).message, "told it could not connect");
        const QString stored = value(co, QStringLiteral("select jh_running from jobhist"));
        QVERIFY(!stored.isEmpty());
        QCOMPARE(App::instance().job.JobDocNo, stored);
        QVERIFY2(w.windowTitle().contains(stored), qPrintable(w.windowTitle()));
        test::RunCommand(w, QStringLiteral("mnuFileJob"));
        QCOMPARE(value(co, QStringLiteral("select count(*) from jobhist")), QStringLiteral("1"));
    }
};

QTEST_MAIN(TestLostCommitsWindows)
#include "tst_lostcommits_windows.moc"

// Lost and paused commits met through the windows: the counter sale's F12, the stores whose run
// again is harmless (the month's rows, the sale windows' notes ...) and the job window's save
// (support/LostCommits.h).
#include <QtTest>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include "base/Prompt.h"
#include "base/Rounding.h"
#include "base/forms/ShowModal.h"
#include "parties/forms/frmCustomer.h"
#include "parties/forms/frmFileName.h"
#include "people/forms/frmEmp.h"
#include "people/forms/frmOtSetting.h"
#include "people/forms/frmStamp.h"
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

// A store whose run again sets what it set, as its window presses it.
struct Repeatable {
    std::function<void()> prepare;
    std::function<void()> press;
    QString stored;    // read from MariaDB after each press
    QString expected;  // what it reads
    QString told;      // the box its window shows after the first press, as an answered press shows it
};

class TestLostCommitsWindows : public test::LostCommits {
    Q_OBJECT

    std::map<QString, Repeatable> repeatableStores()
    {
        const QString notes = QStringLiteral("ร้านเปิด 8 โมง");
        const QString typed = QStringLiteral("ลูกค้ารับของพรุ่งนี้");
        const auto noteRow = [=, this] {
            Db::execute(co, QStringLiteral("update memmo set mm_desc=? where mm_no='1'"), {notes});
        };
        const QString note = QStringLiteral("select mm_desc from memmo where mm_no='1'");
        const QDate today = QDate::currentDate();
        return {
            {QStringLiteral("month's rows at the time window"),
             {[=, this] {
                  for (const char *sql : {"delete from stamp", "delete from employee",
                                          "insert into employee (ep_id, ep_name, ep_salary, ep_typ_salary) "
                                          "values ('0001','สมศรี',400,'D'),('0002','สมชาย',500,'D')"})
                      Db::execute(co, QString::fromUtf8(sql));
              },
              [] {
                  frmStamp w;
                  QVERIFY(w.load());
                  child<QPushButton>(w, "cmdGenDate")->click();
              },
              QStringLiteral("select concat(count(*), ' ', count(distinct st_ep_id, st_date)) from stamp"),
              QStringLiteral("%1 %1").arg(2 * today.daysInMonth()), errorText(120, today).message}},
            {QStringLiteral("overtime rate at its window"),
             {[] {},
              [] {
                  frmOtSetting w;
                  QVERIFY(w.load());
                  child<QLineEdit>(w, "txtOt")->setText(QStringLiteral("75"));
                  child<QPushButton>(w, "cmdSave")->click();
              },
              QStringLiteral("select concat(count(*), ' ', sum(ps_ot=75)) from payset"), QStringLiteral("1 1"),
              errorText(err::Saved).message}},
            {QStringLiteral("rounding step, its row made"),
             {[=, this] { Db::execute(co, QStringLiteral("delete from curadjust")); },
              [=, this] {
                  RunOrShowError([&] {
                      WriteToken press;
                      SaveRoundingStep(co, 10, ReadRoundingStep(co), QStringLiteral("admin"), press);
                  });
              },
              QStringLiteral("select concat(count(*), ' ', max(cd_type)) from curadjust"), QStringLiteral("1 10")}},
            {QStringLiteral("sale notes, the box read"),
             {noteRow,
              [=, this] { RunOrShowError([&] { sales::WriteSaleNotes(co, QStringLiteral("1"), notes + QLatin1Char('\n') + typed, notes); }); },
              note, notes + QLatin1Char('\n') + typed}},
            {QStringLiteral("sale notes, the box never read"),
             {noteRow,
              [=, this] { RunOrShowError([&] { sales::WriteSaleNotesNotRead(co, QStringLiteral("1"), typed); }); },
              note, notes + QLatin1Char('\n') + typed}},
        };
    }

private slots:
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

    // The counter's F12 meets a server paused at its commit past the wait (138); the clerk closes
    // the window, or presses F2 for a new bill, while the server is still silent. The bill is not
    // let go: no question offers to drop it, no new bill is begun, the window stays with it (138
    // told again). Once the server answers, F12 finds the bill stored: one bill, the stock taken
    // once, and the window closes without a word of a bill not saved.
    void counterKeepsABillNotKnownStored_data()
    {
        QTest::addColumn<bool>("closed");  // else F2
        QTest::newRow("closed") << true;
        QTest::newRow("F2") << false;
    }
    void counterKeepsABillNotKnownStored()
    {
        QFETCH(bool, closed);
        test::ScriptedPrompt prompt;
        test::PdfViewer viewer(folder->path());
        counterDesk();
        const QString bars = QStringLiteral("select s0105 from alustockm where al_field='00001'");
        const int stock = value(co, bars).toInt();
        frmSale w;
        QVERIFY(w.load());
        w.show();
        pickCounterLine(w);
        auto *entry = child<QLineEdit>(w, QStringLiteral("txtSupply"));
        arm(Fault::PausedPastTheWait);
        QTest::keyClick(entry, Qt::Key_F12);
        QCOMPARE(prompt.lastText(), errorText(err::StoreOutcomeUnknown).message);

        const QString dropAsked = QStringLiteral("บิลขายนี้ยังไม่ได้บันทึก");
        prompt.answers << true << true;  // Yes to any question to let the bill go
        const qsizetype from = prompt.shown.size();
        if (closed)
            w.close();
        else
            QTest::keyClick(entry, Qt::Key_F2);
        QVERIFY2(!prompt.told(dropAsked, from), "offered to drop a bill that may be stored");
        QVERIFY2(!prompt.told(QStringLiteral("ต้องการเลขที่บิลขายใหม่?"), from), "asked for a new bill");
        QCOMPARE(prompt.lastText(), errorText(err::StoreOutcomeUnknown).message);
        QVERIFY(w.isVisible());
        QCOMPARE(sales::BillLineCount(w.bill()), 1);

        resumeAfterThePause();
        disarm();
        prompt.answers.clear();
        QTest::keyClick(entry, Qt::Key_F12);
        QCOMPARE(prompt.lastText(), errorText(err::Saved).message);
        QVERIFY(w.billSaved());
        QCOMPARE(value(co, QStringLiteral("select count(*) from jobsale")), QStringLiteral("1"));
        QCOMPARE(value(co, bars).toInt(), stock - 2);
        w.close();
        QVERIFY(!w.isVisible());
        QVERIFY(!prompt.told(dropAsked, from));
    }

    // A stored employee edited and saved; the server pauses at the commit past the wait (138), then
    // answers again, and the clerk closes the register (its close box, or Esc): the window learns
    // its press as it goes. He is told the employee is saved, and the change is stored once.
    void employeeUpdateLearnedWhenClosed_data()
    {
        QTest::addColumn<bool>("esc");
        QTest::newRow("close box") << false;
        QTest::newRow("Esc") << true;
    }
    void employeeUpdateLearnedWhenClosed()
    {
        QFETCH(bool, esc);
        test::ScriptedPrompt prompt;
        counterDesk();
        ++made;
        const QString id = QStringLiteral("09%1").arg(made % 100, 2, 10, QLatin1Char('0'));
        db->runSql(co, QStringLiteral("insert ignore into depart (dp_id, dp_desc) values ('91','ฝ่ายทดสอบ');"
                                      "delete from employee where ep_id='%1';"
                                      "insert into employee (ep_id, ep_name, ep_dp_id, ep_salary, ep_typ_salary) "
                                      "values ('%1','สมศรี มีสุข','91',400,'D');").arg(id));
        const qint64 read = ReadRecordVersion(co, QStringLiteral("employee"), id);
        frmEmp w;
        QVERIFY(w.load());
        w.show();
        w.pick(id + QStringLiteral(" สมศรี มีสุข"));
        child<QPushButton>(w, "cmdEdit")->click();
        QCOMPARE(w.mode(), QStringLiteral("E"));
        child<QLineEdit>(w, "txtDetail_1")->setText(QStringLiteral("สมชาย มีสุข"));
        arm(Fault::PausedPastTheWait);
        child<QPushButton>(w, "cmdSave")->click();
        QCOMPARE(prompt.lastText(), errorText(err::StoreOutcomeUnknown).message);
        resumeAfterThePause();
        disarm();
        prompt.shown.clear();
        if (esc)
            QTest::keyClick(&w, Qt::Key_Escape);
        else
            w.close();
        QVERIFY(!w.isVisible());
        QVERIFY2(told(prompt, errorText(err::Saved).message), "closed without learning its press");
        QCOMPARE(value(co, QStringLiteral("select concat(count(*), ' ', max(ep_name)) from employee where ep_id='%1'").arg(id)),
                 QStringLiteral("1 สมชาย มีสุข"));
        QCOMPARE(ReadRecordVersion(co, QStringLiteral("employee"), id), read + 1);
    }

    // A store whose run again sets what it set (it writes over by key, or adds only what it reads
    // missing under lock), its commit's answer lost: it runs again, so the clerk is told it is
    // stored, never "cannot connect" (the month's rows: that they were made, as when answered),
    // MariaDB holds it once, and a press again adds nothing. The
    // month's rows and the overtime rate at their windows, the others as their windows call them.
    void repeatableStoreAfterALostAnswer_data()
    {
        QTest::addColumn<QString>("store");
        for (const auto &[name, store] : repeatableStores())
            QTest::newRow(qPrintable(name)) << name;
    }
    void repeatableStoreAfterALostAnswer()
    {
        QFETCH(QString, store);
        const Repeatable r = repeatableStores().at(store);
        test::ScriptedPrompt prompt;
        test::LoginAsAdmin(co);
        r.prepare();
        std::atomic<int> commits = 0;
        test::SetCommitHook([&] { return commits++ == 0 ? test::CommitFault::ReplyLost : test::CommitFault::None; });
        r.press();
        disarm();
        QVERIFY2(commits > 0, "the press committed nothing");
        for (const test::ScriptedPrompt::Shown &s : prompt.shown)
            QVERIFY2(s.text == r.told, qPrintable(s.text));
        if (!r.told.isEmpty())
            QCOMPARE(prompt.lastText(), r.told);
        QCOMPARE(value(co, r.stored), r.expected);
        r.press();
        QCOMPARE(value(co, r.stored), r.expected);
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
        JobDesk d(co);
        auto &[prompt, answers, loggedIn, w] = d;
        w.show();
        pricedItem(w);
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

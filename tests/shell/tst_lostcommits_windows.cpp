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
#include "support/ScriptedPrompt.h"
#include "base/forms/GridView.h"
#include <QMenu>
#include "parties/forms/frmJobHistory.h"
#include "parties/forms/frmSupplier.h"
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

    // A delete from a list (a customer, a supplier, a job of the history) whose commit reaches the
    // server and goes unanswered past the wait: the clerk is told the outcome is not known (138),
    // never that the books could not be reached, for the delete may have been kept, and told it as
    // a delete's, never as a save to press again in a window that has no save button; once the
    // server answers, the list shows what it holds. Still silent as the list is read again after
    // the box, the clerk is told once for his one delete: no box of the list's read follows, and
    // the list keeps what it showed.
    void deleteWhoseCommitGoesUnanswered_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("stillSilent");
        for (const bool silent : {false, true}) {
            const char *then = silent ? ", still silent" : "";
            QTest::addRow("customers%s", then) << "customer" << "mfgCust" << "mnuPop" << "mnuPopDelete" << silent;
            QTest::addRow("suppliers%s", then) << "supplier" << "mfgSupplier" << "mnuPopup" << "mnuPopupDel" << silent;
            QTest::addRow("job history%s", then) << "jobs" << "mfgJobHistory" << "mnuPopJobList" << "mnuPopupJobdel" << silent;
        }
    }
    void deleteWhoseCommitGoesUnanswered()
    {
        QFETCH(QString, list);
        QFETCH(QString, grid);
        QFETCH(QString, menu);
        QFETCH(QString, command);
        QFETCH(bool, stillSilent);
        test::LoginAsAdmin(co);
        for (int i = 1; i <= 3; ++i) {
            Db::execute(co, QStringLiteral("insert into customer (cs_no, cs_id, cs_name) values (?, ?, ?)"),
                        {700 + i, QStringLiteral("UD%1").arg(i), QStringLiteral("ลูกค้าลบ %1").arg(i)});
            Db::execute(co, QStringLiteral("insert into supplier (sp_no, sp_id, sp_comp) values (?, ?, ?)"),
                        {700 + i, QStringLiteral("UD%1").arg(i), QStringLiteral("ร้านลบ %1").arg(i)});
            Db::execute(co, QStringLiteral("insert into jobhist (jh_no, jh_cs_id, jh_running, jh_jobname, jh_jobamt, jh_jobdate, "
                                           "jh_profile) values (?, 'UD1', ?, ?, 100, '2024-03-05', '')"),
                        {700 + i, QStringLiteral("UD%1").arg(i), QStringLiteral("งานลบ %1").arg(i)});
        }
        const auto cleanUp = qScopeGuard([&] {
            for (const char *sql : {"delete from customer where cs_no>700", "delete from supplier where sp_no>700",
                                    "delete from jobhist where jh_no>700"})
                Db::execute(co, QString::fromLatin1(sql));
        });
        std::unique_ptr<QDialog> w;
        QString held;  // how many of the three the company holds
        if (list == QLatin1String("customer")) {
            auto *c = new frmCustomer;
            w.reset(c);
            QVERIFY(c->load());
            c->allowDelete(true);
            held = QStringLiteral("select count(*) from customer where cs_id like 'UD%'");
        } else if (list == QLatin1String("supplier")) {
            auto *sp = new frmSupplier;
            w.reset(sp);
            QVERIFY(sp->load());
            held = QStringLiteral("select count(*) from supplier where sp_id like 'UD%'");
        } else {
            auto *h = new frmJobHistory({QStringLiteral("UD1"), false});
            w.reset(h);
            QVERIFY(h->load());
            held = QStringLiteral("select count(*) from jobhist where jh_running like 'UD%'");
        }
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        auto *view = child<GridView>(*w, grid.toLatin1().constData());
        // The list's row showing the second of the three (1-based), 0 when none does.
        const auto rowOfSecond = [view] {
            const GridLook &g = *view->grid();
            for (int r = 1; r < g.rows(); ++r)
                for (int c = 0; c < g.cols(); ++c)
                    if (g.text(r, c).contains(QStringLiteral("ลบ 2"))) return r;
            return 0;
        };
        const int row = rowOfSecond();
        QVERIFY(row > 0);
        test::RetryStepPrompt prompt;
        prompt.answers.enqueue(true);  // yes, delete it
        // The clerk reads the box once the server answers again (or while it is still silent).
        if (!stillSilent)
            prompt.atMessage = [this] {
                resumeAfterThePause();
                disarm();
            };
        QTest::mouseClick(view->viewport(), Qt::RightButton, {}, view->visualRect(view->model()->index(row - 1, 2)).center());
        auto *popup = w->findChild<QMenu *>(menu);
        QVERIFY(popup && popup->isVisible());
        QAction *act = nullptr;
        for (QAction *a : popup->actions())
            if (a->objectName() == command) act = a;
        QVERIFY(act);
        popup->hide();
        arm(Fault::PausedPastTheWait);
        act->trigger();
        // Still silent through the delete and the list's read again: the server answers again
        // before anything is checked, as the clerk leaves his desk a while.
        const bool kept = rowOfSecond() > 0;
        if (stillSilent) {
            resumeAfterThePause();
            disarm();
        }
        const QString deleteUnknown = QStringLiteral(
            "ไม่ทราบผลการลบ เพราะการเชื่อมต่อฐานข้อมูลขาดหายระหว่างยืนยันการลบ รายการนี้อาจถูกลบไปแล้ว "
            "กรุณาตรวจสอบรายการในหน้าจอนี้ก่อนลบซ้ำ (รายการที่ลบแล้วจะไม่แสดงเมื่ออ่านรายการใหม่ "
            "หากรายการยังแสดงอยู่ สั่งลบอีกครั้งได้ โปรแกรมจะตรวจสอบก่อนและไม่ลบรายการอื่นแทน)");
        QVERIFY2(told(prompt, deleteUnknown), qPrintable(prompt.lastText()));
        QVERIFY2(!told(prompt, errorText(err::StoreOutcomeUnknown).message), qPrintable(prompt.lastText()));
        QVERIFY2(!told(prompt, errorText(err::ConnectionFailed).message), qPrintable(prompt.lastText()));
        for (const auto &box : prompt.shown)
            if (box.text == deleteUnknown) QCOMPARE(box.title, errorText(err::StoreOutcomeUnknown).title);
        const auto boxes = std::count_if(prompt.shown.begin(), prompt.shown.end(),
                                         [](const auto &box) { return box.kind != QLatin1String("question"); });
        QVERIFY2(boxes == 1, qPrintable(QStringLiteral("%1 boxes for one delete, the last: %2").arg(boxes).arg(prompt.lastText())));
        QCOMPARE(Db::scalar(co, held).toInt(), 2);
        // Not read again while silent, the list shows what it showed; read once the server answered.
        QCOMPARE(kept, stillSilent);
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

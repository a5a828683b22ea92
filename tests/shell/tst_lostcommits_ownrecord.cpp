// A press found stored is the press's own record, and a window shows what the store answered
// (support/LostCommits.h): the job window after message 138 meets another desk's save with 140 and
// leaves it stored, makes a new job with Save as (or says why not), and names a job deleted
// meanwhile; the counter window after 141 (or given up after 138) shows the bill stored, never one
// to drop or ring again.
#include <QtTest>
#include <QLabel>
#include <QLineEdit>
#include "base/RecordVersion.h"
#include "job/JobStore.h"
#include "parties/Customers.h"
#include "support/DemoItems.h"
#include "support/GoneRecords.h"
#include "support/JobWindowHand.h"
#include "support/LostCommits.h"
#include "support/TestDb.h"
#include "support/ItemRows.h"

using namespace qv;
using qv::test::Fault;
using qv::test::child;

class TestLostCommitsOwnRecord : public test::LostCommits {
    Q_OBJECT

    QString jobValue(const QString &column, int jobNo) const
    {
        return Db::scalar(co, QStringLiteral("select %1 from jobhist where jh_no=?").arg(column), {jobNo}).toString();
    }
    // The job window with one priced item, no job stored.
    void pricedJob(frmMain &w)
    {
        Db::execute(co, QStringLiteral("delete from jobhist"));
        w.show();
        pricedItem(w);
    }
    // The same, stored once as the clerk saves a new job.
    void storedJob(frmMain &w)
    {
        pricedJob(w);
        test::RunCommand(w, QStringLiteral("mnuFileJob"));
        QVERIFY(App::instance().job.JobNo > 0);
    }
    int jobCount() const { return Db::scalar(co, QStringLiteral("select count(*) from jobhist")).toInt(); }
    // The clerk changes the quantity and saves; the server pauses at the commit past the wait:
    // message 138, and the server then keeps the save.
    void savedUnanswered(frmMain &w, test::ScriptedPrompt &prompt, const QString &quantity)
    {
        test::TypeIntoItemCell(w, 1, job::PriceCol::Qty, quantity);
        test::RunCommand(w, QStringLiteral("cmdPrice"));
        arm(Fault::PausedPastTheWait);
        test::RunCommand(w, QStringLiteral("mnuFileJob"));
        QCOMPARE(prompt.lastText(), errorText(err::StoreOutcomeUnknown).message);
        resumeAfterThePause();
        disarm();
    }

private slots:
    // After 138 on a job's save, another desk saves the job; the clerk presses Save again, as he
    // left it or changed: the press stored is his own at the version it left, so the other desk's
    // save since is refused with 140, naming that desk, and stays stored.
    void anotherDeskSavesAfter138_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::newRow("pressed again as it was") << false;
        QTest::newRow("pressed again changed") << true;
    }
    void anotherDeskSavesAfter138()
    {
        QFETCH(bool, changed);
        JobDesk d(co, QStringLiteral("บ้านคุณวิภา"));
        auto &[prompt, answers, loggedIn, w] = d;
        storedJob(w);
        const int jobNo = App::instance().job.JobNo;
        savedUnanswered(w, prompt, QStringLiteral("3"));

        // The other desk opens the job as stored now and saves it.
        job::OpenJob(*ws, co, jobNo, 10, QStringLiteral("Quorvane"));
        job::SaveContext desk2;
        desk2.companyDb = co;
        desk2.login = QStringLiteral("desk2");
        desk2.userDisplayName = QStringLiteral("โต๊ะสอง");
        QCOMPARE(int(job::SaveLater(*ws, desk2).outcome), int(job::SaveOutcome::Saved));
        const QString version = jobValue(QStringLiteral("jh_version"), jobNo);

        if (changed) test::TypeIntoItemCell(w, 1, job::PriceCol::Qty, QStringLiteral("4"));
        prompt.shown.clear();
        test::RunCommand(w, QStringLiteral("mnuFileJob"));
        QVERIFY2(told(prompt, errorText(err::RecordChangedElsewhere).message), qPrintable(prompt.lastText()));
        QCOMPARE(jobValue(QStringLiteral("jh_savedby"), jobNo), QStringLiteral("desk2"));
        QCOMPARE(jobValue(QStringLiteral("jh_version"), jobNo), version);
        QCOMPARE(jobValue(QStringLiteral("jh_user"), jobNo), QStringLiteral("โต๊ะสอง"));
    }

    // Save as after 138 on a job's save is a new press: the clerk is told the job's save is
    // stored, a new job is stored and shown, the job saved before keeps its number.
    void saveAsAfter138()
    {
        JobDesk d(co, QStringLiteral("บ้านคุณวิภา สำเนา"));
        auto &[prompt, answers, loggedIn, w] = d;
        storedJob(w);
        const int first = App::instance().job.JobNo;
        const QString firstNumber = App::instance().job.JobDocNo;
        savedUnanswered(w, prompt, QStringLiteral("3"));
        test::RunCommand(w, QStringLiteral("mnuFileJobAs"));
        QVERIFY2(told(prompt, QStringLiteral("งาน %1 บ้านคุณวิภา สำเนา").arg(firstNumber)), qPrintable(prompt.lastText()));
        QCOMPARE(answers.pickersShown, 2);
        QCOMPARE(Db::scalar(co, QStringLiteral("select count(*) from jobhist")).toInt(), 2);
        const int copy = App::instance().job.JobNo;
        QVERIFY(copy != first);
        QCOMPARE(jobValue(QStringLiteral("jh_jobname"), copy), QStringLiteral("บ้านคุณวิภา สำเนา"));
        QVERIFY2(w.windowTitle().contains(jobValue(QStringLiteral("jh_running"), copy)), qPrintable(w.windowTitle()));
        QCOMPARE(jobValue(QStringLiteral("jh_running"), first), firstNumber);
    }

    // Save as after 138 on a new job's first save is a new press too, never that press finished
    // without a word: the first press stored meanwhile is named to the clerk, and Save as asks for
    // its customer and stores a second job; still not known, Save as is refused saying why, and
    // Save then finds the one job stored.
    void saveAsAfter138OnANewJob_data()
    {
        QTest::addColumn<bool>("answering");
        QTest::newRow("stored meanwhile") << true;
        QTest::newRow("server still paused") << false;
    }
    void saveAsAfter138OnANewJob()
    {
        QFETCH(bool, answering);
        JobDesk d(co, QStringLiteral("บ้านคุณวิภา"));
        auto &[prompt, answers, loggedIn, w] = d;
        pricedJob(w);
        arm(Fault::PausedPastTheWait);
        test::RunCommand(w, QStringLiteral("mnuFileJob"));
        QCOMPARE(prompt.lastText(), errorText(err::StoreOutcomeUnknown).message);
        disarm();
        QCOMPARE(answers.pickersShown, 1);
        if (answering) resumeAfterThePause();
        prompt.shown.clear();
        answers.jobName = QStringLiteral("บ้านคุณวิภา สำเนา");
        test::RunCommand(w, QStringLiteral("mnuFileJobAs"));
        if (!answering) {
            QCOMPARE(answers.pickersShown, 1);
            QVERIFY2(prompt.lastText().contains(QStringLiteral("ยังไม่ได้บันทึกเป็นงานใหม่")), qPrintable(prompt.lastText()));
            resumeAfterThePause();
            QCOMPARE(jobCount(), 1);
            test::RunCommand(w, QStringLiteral("mnuFileJob"));
            QCOMPARE(answers.pickersShown, 1);
            QCOMPARE(jobCount(), 1);
            QCOMPARE(App::instance().job.JobNo, Db::scalar(co, QStringLiteral("select jh_no from jobhist")).toInt());
            return;
        }
        const QString first = Db::scalar(co, QStringLiteral("select jh_running from jobhist where jh_jobname='บ้านคุณวิภา'")).toString();
        QVERIFY(!first.isEmpty());
        QVERIFY2(told(prompt, QStringLiteral("งาน %1 บ้านคุณวิภา").arg(first)), qPrintable(prompt.shown.value(0).text));
        QCOMPARE(answers.pickersShown, 2);
        QCOMPARE(jobCount(), 2);
        const int copy = App::instance().job.JobNo;
        QCOMPARE(jobValue(QStringLiteral("jh_jobname"), copy), QStringLiteral("บ้านคุณวิภา สำเนา"));
        QVERIFY2(w.windowTitle().contains(jobValue(QStringLiteral("jh_running"), copy)), qPrintable(w.windowTitle()));
    }

    // The job's customer is deleted at another desk, and his jobs with him: the save names the
    // job gone, stores nothing over it, and offers to keep the work as a new job.
    void jobDeletedAtAnotherDesk()
    {
        JobDesk d(co, QStringLiteral("บ้านคุณวิภา"));
        auto &[prompt, answers, loggedIn, w] = d;
        storedJob(w);
        const int jobNo = App::instance().job.JobNo;
        const QString number = App::instance().job.JobDocNo;
        for (const parties::Customer &c : parties::ListCustomers(co))
            if (c.code == jobValue(QStringLiteral("jh_cs_id"), jobNo)) parties::DeleteCustomer(co, c);
        test::TypeIntoItemCell(w, 1, job::PriceCol::Qty, QStringLiteral("3"));
        prompt.answers << true;  // keep it as a new job
        test::RunCommand(w, QStringLiteral("mnuFileJob"));
        const ErrorText gone = NamedErrorText(err::RecordNotFound, QStringLiteral("งาน %1 บ้านคุณวิภา ถูกลบไปแล้ว ข้อมูลที่แก้ไขยังไม่ได้บันทึก").arg(number));
        QVERIFY2(told(prompt, gone.message), qPrintable(prompt.shown.value(0).text));
        QVERIFY(!told(prompt, errorText(err::NoCurrentRow).message));
        QCOMPARE(answers.pickersShown, 2);
        QCOMPARE(Db::scalar(co, QStringLiteral("select count(*) from jobhist")).toInt(), 1);
        QVERIFY(App::instance().job.JobNo > 0);
        QVERIFY(App::instance().job.JobDocNo != number);
    }

    // Every window holding a record's work (support/GoneRecords.h), its record deleted at another
    // desk: the clerk keeps the work as a new record, and that add meets the server paused past the
    // wait (138). The window stays in the add's state: pressed again once the server answers, it
    // finds the add stored, asks nothing again, and the work stands once as a new record, the gone
    // one never written back.
    void saveAsOfAGoneRecordMeets138_data()
    {
        QTest::addColumn<QString>("window");
        for (const QString &window : test::GoneRecordWindows(false)) QTest::newRow(qPrintable(window)) << window;
    }
    void saveAsOfAGoneRecordMeets138()
    {
        QFETCH(QString, window);
        test::RetryStepPrompt prompt;
        const test::GoneDesk d = test::GoneWhileTyped(window, co, *db);
        prompt.shown.clear();
        prompt.atQuestion = [this] { arm(Fault::PausedPastTheWait); };
        prompt.answers << true << true;  // keep it as new; asked again, the clerk says so again
        d.save();
        QVERIFY2(told(prompt, errorText(err::StoreOutcomeUnknown).message), qPrintable(prompt.lastText()));
        resumeAfterThePause();
        disarm();
        QCOMPARE(Db::scalar(d.db, d.keptAsNew).toInt(), 1);
        prompt.shown.clear();
        d.save();
        if (d.tellsSaved) QVERIFY2(told(prompt, errorText(err::Saved).message), qPrintable(prompt.lastText()));
        QVERIFY2(!told(prompt, errorText(err::RecordNotFound).message), qPrintable(prompt.shown.value(0).text));
        QCOMPARE(Db::scalar(d.db, d.keptAsNew).toInt(), 1);
        QCOMPARE(Db::scalar(d.db, d.standing).toInt(), 1);
    }

    // The counter window after 138, its bill changed and F12 pressed again (141), or the window
    // given up (closed, F2): the bill stored as first pressed is shown stored under its number,
    // closing asks nothing, F2 offers a new bill as after any save, and nothing is stored twice.
    void counterBillStoredAsPressed_data()
    {
        QTest::addColumn<QString>("then");
        QTest::newRow("changed, F12 again") << "F12";
        QTest::newRow("closed") << "close";
        QTest::newRow("F2") << "F2";
    }
    void counterBillStoredAsPressed()
    {
        QFETCH(QString, then);
        test::ScriptedPrompt prompt;
        test::PdfViewer viewer(folder->path());
        counterDesk();
        frmSale w;
        QVERIFY(w.load());
        w.show();
        pickCounterLine(w);
        auto *entry = child<QLineEdit>(w, QStringLiteral("txtSupply"));
        arm(Fault::PausedPastTheWait);
        QTest::keyClick(entry, Qt::Key_F12);
        QCOMPARE(prompt.lastText(), errorText(err::StoreOutcomeUnknown).message);
        resumeAfterThePause();
        disarm();
        const QString stored = value(co, QStringLiteral("select js_running2 from jobsale"));
        prompt.shown.clear();
        if (then == QLatin1String("F12")) {
            pickCounterLine(w);
            QCOMPARE(sales::BillLineCount(w.bill()), 2);
            QTest::keyClick(entry, Qt::Key_F12);
            QCOMPARE(prompt.lastText(), errorText(err::StoredAsFirstPressed).message);
        } else if (then == QLatin1String("F2")) {
            QTest::keyClick(entry, Qt::Key_F2);
            QCOMPARE(prompt.shown.value(0).text, errorText(err::Saved).message);
            QCOMPARE(prompt.lastPreset(), Prompt::Answer::Yes);  // no lines to lose
            QCOMPARE(sales::BillLineCount(w.bill()), 1);  // the scripted No keeps the bill
        } else {
            QVERIFY(w.close());
            QCOMPARE(prompt.lastText(), errorText(err::Saved).message);
        }
        QVERIFY(w.billSaved());
        QCOMPARE(sales::BillLineCount(w.bill()), 1);
        QCOMPARE(child<QLabel>(w, QStringLiteral("Label3_1"))->text(), stored);
        prompt.shown.clear();
        if (then != QLatin1String("close")) {
            QVERIFY(w.close());
            QVERIFY(prompt.shown.isEmpty());
        }
        QTest::keyClick(entry, Qt::Key_F12);
        QCOMPARE(value(co, QStringLiteral("select count(*) from jobsale")), QStringLiteral("1"));
        QCOMPARE(value(co, QStringLiteral("select count(*) from jobpos")), QStringLiteral("1"));
    }
};

QTEST_MAIN(TestLostCommitsOwnRecord)
#include "tst_lostcommits_ownrecord.moc"
// The job history and the job picker as a clerk uses them on the demo company: comments and
// delete, the sale bills of F3, a job reopened in the job window from its open command, the
// reference dialog filled from a pick, a dialog's stub target, an abandoned picker and the
// customer choice of a first save.
#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>
#include "support/ItemRows.h"
#include "base/Database.h"
#include "base/NamedMessage.h"
#include "base/RecordVersion.h"
#include "base/SharedState.h"
#include "base/forms/ShowModal.h"
#include "accounts/forms/frmPromise.h"
#include "engine/Pricing.h"
#include "shell/forms/JobPickers.h"
#include "parties/forms/frmCustomer.h"
#include "parties/forms/frmJobHistory.h"
#include "printing/forms/frmRefer.h"
#include "support/Controls.h"
#include "support/DemoItems.h"
#include "support/JobWindowHand.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"
#include "parties/forms/frmFileName.h"
#include "sales/forms/frmSale.h"
#include "shell/forms/frmMain.h"

using namespace qv;
using qv::test::child;
using qv::test::ScriptedPrompt;
using qv::test::TestDb;
namespace PriceCol = qv::engine::PriceCol;

namespace {

// The bare caption handed to the login and expected on a job window with no job open; with one
// open, " - (QT-1) งาน 1" follows it.
const QString Title = QStringLiteral("Quorvane");
// Expected when a delete or a customer selection is tried with no current row.
const QString Invalid = QStringLiteral("กรุณาระบุข้อมูลให้ถูกต้อง !");

// Every modal window goes to act (none: closed without a choice); the names are kept in order.
struct Modal {
    // Entries read "objectName:windowTitle" and are added before act runs, so a dialog opened from
    // inside another one comes after its opener.
    QStringList opened;
    // Looked up afresh for each dialog, so a test can swap it between steps; its return value
    // becomes the result of the modal run.
    std::function<int(QDialog *)> act;
    ModalRunner previous;
    // The runner captures this, so the object has to stay where it was built until its destructor
    // puts the earlier runner back. A copy would leave the runner pointing at the first object.
    Modal()
    {
        previous = SetModalRunner([this](QDialog *d) {
            opened << d->objectName() + QLatin1Char(':') + d->windowTitle();
            return act ? act(d) : int(QDialog::Rejected);
        });
    }
    ~Modal() { SetModalRunner(previous); }
};

// The picker's clerk: the customer at row `customer`, its history, the job at row `job`.
std::function<int(QDialog *)> pickJob(int customer, int job)
{
    // The rows are captured by value because the function outlives this call: it is kept in
    // Modal::act and called later.
    return [customer, job](QDialog *d) {
        if (auto *reg = qobject_cast<frmCustomer *>(d)) {
            reg->chooseRow(customer);
            // This opens the history as a second modal, so the runner calls this same function
            // again, nested, with the frmJobHistory. The pick is over by the time the call returns
            // to the register.
            reg->mnuPopHist_Click();
        } else if (auto *history = qobject_cast<frmJobHistory *>(d)) {
            history->pickRow(job);
        }
        // No dialog is executed here, so the result is whatever the handlers set through accept or
        // reject; an untouched QDialog gives 0, which is Rejected.
        return d->result();
    };
}

}  // namespace

// Each test stores its own jobs for customer C0002, drives the real windows through their buttons
// and commands, and checks both what the windows show and what the tables hold. Modal dialogs go
// to the runner installed by Modal and message boxes to ScriptedPrompt, so a test has to set act
// or queue its answers before the click that needs them. The database lives for the whole run,
// while the job tables and the shared job state are reset before each test and each data row.
class TestHistoryWindows : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    QString co;

    qint64 count(const QString &sql) { return Db::scalar(co, sql).toLongLong(); }
    // Stores a job whose texts follow from its number: 2 gives running number QT-2 and name งาน 2,
    // with amount 1000 and date 2024-03-05 throughout. With no comment argument an invalid
    // QVariant is bound, which stores NULL and not an empty string; commentsAndDelete relies on
    // that difference.
    void job(int no, const QString &profile, const QVariant &comment = QVariant())
    {
        Db::execute(co,
                    QStringLiteral("insert into jobhist (jh_no, jh_cs_id, jh_running, jh_jobname, jh_jobamt, jh_upcost, "
                                   "jh_jobdate, jh_user, jh_profile, jh_comment) values (?,'C0002',?,?,1000,3,'2024-03-05','ธุรการ',?,?)"),
                    {no, QStringLiteral("QT-%1").arg(no), QStringLiteral("งาน %1").arg(no), profile, comment});
    }
    // Builds one stored item. The leading bar lets several be joined into one profile, and the
    // colour code sits behind 272 filler characters in the second field. The amount follows the
    // quantity: "2" gives 200.
    static QString item(const QString &colour, const QString &desc, const QString &qty)
    {
        return QStringLiteral("|1;%1;%2;1205;1000;%3;10;20;30;100;0;%4;010000010001;010110100101;SW-2P")
            .arg(QString(272, QLatin1Char('x')) + colour + QStringLiteral("0101GNGN"), desc, qty,
                 QString::number(100 * qty.toInt()));
    }

private slots:
    // Runs once before the tests. The company and the login have to exist before any window is
    // made, and the calendar setting goes with the dates expected below, such as 05/03/2024.
    void initTestCase()
    {
        db = std::make_unique<TestDb>(true);
        co = db->company();
        test::LoginAsAdmin(co, Title);
        App::instance().settings.setValue(QStringLiteral("calendar"), QStringLiteral("christian"));
    }
    // Qt Test calls this before each test and each data row. The open job is kept in the
    // application-wide instance, so without the reset a job opened by one test would still be open
    // in the next.
    void init()
    {
        db->runSql(co, QStringLiteral("delete from jobhist; delete from jobsale;"));
        App::instance().job = JobState();
    }

    // The job history's delete, confirmed on a row read before another desk changed the job: it
    // acts on the job the row lists at the version read, never on one stored under its number since.
    void deleteActsOnTheListedJob_data()
    {
        // SQL run as the other desk, after the list was loaded and the row chosen; empty means
        // nobody interfered.
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<int>("told");  // 0: deleted, no message
        QTest::newRow("nothing") << QStringLiteral("") << 0;
        QTest::newRow("deleted") << QStringLiteral("delete from jobhist where jh_no=3;") << int(err::RecordNotFound);
        // Number 3 exists again but belongs to another job, so the answer has to be "changed" and
        // not "not found", and the new job has to survive.
        QTest::newRow("deleted, number given again")
            << QStringLiteral("delete from jobhist where jh_no=3; insert into jobhist (jh_no, jh_cs_id, jh_running, jh_jobname, "
                              "jh_profile) values (3, 'C0002', 'QT-9', 'งานใหม่', '');")
            << int(err::RecordChangedElsewhere);
        // Raising jh_version is what marks the row as saved since it was read; the number and name
        // stay the same.
        QTest::newRow("saved") << QStringLiteral("update jobhist set jh_jobamt=2000, jh_version=jh_version+1 where jh_no=3;")
                               << int(err::RecordChangedElsewhere);
    }
    void deleteActsOnTheListedJob()
    {
        QFETCH(QString, meanwhile);
        QFETCH(int, told);
        // Row 0 of the list is the header, so jobs 1 to 3 stand at the rows of their own numbers
        // and chooseRow(3) takes job 3.
        for (int no = 1; no <= 3; ++no) job(no, QString());
        ScriptedPrompt prompt;
        frmJobHistory w({QStringLiteral("C0002"), false});
        QVERIFY(w.load());
        w.chooseRow(3);
        // This has to come after load and chooseRow: the window then still holds the job as it was
        // before the change.
        if (!meanwhile.isEmpty()) db->runSql(co, meanwhile);
        // Yields number and name pairs joined by commas, such as "1 งาน 1,2 งาน 2", the same form
        // in which the list's rows are joined below.
        const QString after = QStringLiteral("select group_concat(concat(jh_no, ' ', jh_jobname) order by jh_no) from jobhist");
        // Taken after the other desk's change, so a difference later on can only come from the
        // window's own delete.
        const QString before = Db::scalar(co, after).toString();
        // Queued before the click, because click() runs the whole delete, question included,
        // before it returns.
        prompt.answers.enqueue(true);
        child<QPushButton>(w, "cmdDel")->click();
        if (!told) {
            QCOMPARE(Db::scalar(co, after).toString(), QStringLiteral("1 งาน 1,2 งาน 2"));
            return;
        }
        QCOMPARE(Db::scalar(co, after).toString(), before);
        // The "not found" text names the job by running number and name as the list showed them;
        // the "changed" text is the general one for its code.
        const QString message = told == err::RecordNotFound
            ? NamedErrorText(told, QStringLiteral("งาน QT-3 งาน 3 ถูกลบไปแล้ว")).message
            : errorText(told).message;
        QVERIFY2(prompt.lastText().contains(message), qPrintable(prompt.lastText()));
        // The list is read again: it shows the jobs stored now.
        QStringList listed;
        // Column 0 holds the job number and column 4 the job name; starting at 1 skips the header.
        for (int r = 1; r < w.list()->rows(); ++r) listed << w.list()->text(r, 0) + QLatin1Char(' ') + w.list()->text(r, 4);
        QCOMPARE(listed.join(QLatin1Char(',')), before);
    }

    void commentsAndDelete()
    {
        // The three jobs cover the three comment cases: NULL shows the placeholder text, a real
        // comment shows itself, and an empty string shows as blank.
        job(1, QString());
        job(2, QString(), QStringLiteral("ติดตั้งชั้น 2"));
        job(3, QString(), QStringLiteral(""));
        ScriptedPrompt prompt;
        frmJobHistory w({QStringLiteral("C0002"), false});
        QVERIFY(w.load());
        // Three jobs and the header row.
        QCOMPARE(w.list()->rows(), 4);
        QCOMPARE(w.list()->text(1, 3), QStringLiteral("05/03/2024"));
        QCOMPARE(w.list()->text(1, 5), QStringLiteral("1,000.00"));
        // No row has been chosen since the load, so delete answers with the message and asks
        // nothing.
        child<QPushButton>(w, "cmdDel")->click();
        QCOMPARE(prompt.lastText(), Invalid);
        w.chooseRow(2);
        QCOMPARE(w.comment(), QStringLiteral("ติดตั้งชั้น 2"));
        w.chooseRow(1);
        QCOMPARE(w.comment(), QStringLiteral("แสดงหมายเหตุ (ถ้ามี)"));
        w.chooseRow(3);
        QCOMPARE(w.comment(), QString());
        // The header is no row: the current row stays.
        w.chooseRow(0);
        QCOMPARE(w.currentRow(), 3);
        w.chooseRow(2);
        prompt.answers.enqueue(false);
        child<QPushButton>(w, "cmdDel")->click();
        QCOMPARE(prompt.lastText(), QStringLiteral("คุณต้องการลบแฟ้มงาน? งาน 2"));
        QVERIFY(prompt.lastPreset() == Prompt::Answer::No);  // a reflex Enter deletes nothing
        QCOMPARE(count(QStringLiteral("select count(*) from jobhist")), 3);
        // Declining also drops the current row, so the job has to be chosen again before the next
        // delete.
        QCOMPARE(w.currentRow(), 0);
        w.chooseRow(2);
        prompt.answers.enqueue(true);
        child<QPushButton>(w, "cmdDel")->click();
        QCOMPARE(count(QStringLiteral("select count(*) from jobhist where jh_no=2")), 0);
        QCOMPARE(count(QStringLiteral("select count(*) from jobhist")), 2);
        QCOMPARE(w.list()->rows(), 3);
        // Column 1 is the position in the list, not the job number: job 3 moved up to row 2 and
        // now shows 2.
        QCOMPARE(w.list()->text(2, 1), QStringLiteral("2"));
        QCOMPARE(w.list()->text(2, 4), QStringLiteral("งาน 3"));
        // The delete left no current row, so a second click cannot take the job that moved up into
        // the deleted one's place.
        child<QPushButton>(w, "cmdDel")->click();
        QCOMPARE(prompt.lastText(), Invalid);
    }

    void saleBillsAreReadOnly()
    {
        // The job shares number 5 with the bill stored next, so a command that mistook the bill's
        // number for a job number would hit a real job.
        job(5, QString());
        db->runSql(co, QStringLiteral("insert into jobsale (js_no, js_cs_id, js_running2, js_saledate, js_user, js_saleamt, js_tax7) "
                                      "values (5, 'C0002', 'DN-5', '2024-03-15 09:05:07', 'somchai', 12345.5, 807.6)"));
        ScriptedPrompt prompt;
        // A yes stands ready, so a delete that did ask would go through and be seen in the count
        // below; the prompt has to stay unused.
        prompt.answers.enqueue(true);
        // The second value selects the sale bills instead of a customer's jobs, here with no
        // customer given.
        frmJobHistory w({QString(), true});
        QVERIFY(w.load());
        QVERIFY(w.saleBills());
        QCOMPARE(w.list()->text(1, 2), QStringLiteral("DN-5"));
        QCOMPARE(w.list()->text(1, 3), QStringLiteral("15/03/2024"));
        QCOMPARE(w.list()->text(1, 5), QStringLiteral("12,345.50"));
        QCOMPARE(w.list()->text(1, 6), QStringLiteral("807.60"));
        // Bill 5 is no job 5: nothing is shown, picked or deleted.
        parties::JobPicker picker(QString(), [](const parties::PickedJob &) { QFAIL("a bill was picked"); });
        // With a picker set, pickRow would report its choice; this picker fails the test as soon
        // as it is called.
        w.setPicker(&picker);
        w.chooseRow(1);
        w.pickRow(1);
        child<QPushButton>(w, "cmdDel")->click();
        QVERIFY(prompt.shown.isEmpty());
        QCOMPARE(count(QStringLiteral("select count(*) from jobhist where jh_no=5")), 1);
        // Its delete commands are off and say why, where the job list's are on.
        frmJobHistory jobs({QStringLiteral("C0001"), false});
        // Customer C0001 has no job stored here, so the commands are expected to be on even for an
        // empty list: it is the kind of list that turns them off, not its contents.
        QVERIFY(jobs.load());
        // The same checks serve both windows, turned round by saleBills(): the bills need disabled
        // commands with a tooltip, the jobs enabled ones with none on the button.
        for (frmJobHistory *list : {&w, &jobs}) {
            auto *button = child<QPushButton>(*list, "cmdDel");
            auto *action = list->findChild<QAction *>(QStringLiteral("mnuPopupJobdel"));
            QVERIFY(action);
            QCOMPARE(button->isEnabled(), !list->saleBills());
            QCOMPARE(action->isEnabled(), !list->saleBills());
            QCOMPARE(button->toolTip().isEmpty(), !list->saleBills());
            if (list->saleBills()) QCOMPARE(action->toolTip(), button->toolTip());
        }
    }

    // Both commands lead to the same register and differ in its caption; a pick has to reopen the
    // job either way.
    void openReopensInTheJobWindowAndSaveUpdatesTheRow_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("caption");
        QTest::newRow("open") << "mnuFileOpen" << "เปิดแฟ้มข้อมูล";
        QTest::newRow("customer register") << "mnuDataCust" << "ข้อมูลลูกค้า";
    }
    void openReopensInTheJobWindowAndSaveUpdatesTheRow()
    {
        QFETCH(QString, command);
        QFETCH(QString, caption);
        // Two items with quantities 2 and 1, which the total row below adds up to 3.
        job(1, item(QStringLiteral("01"), QStringLiteral("หน้าต่าง"), QStringLiteral("2")) +
                   item(QStringLiteral("01"), QStringLiteral("ประตู"), QStringLiteral("1")));
        ScriptedPrompt prompt;
        Modal modal;
        modal.act = pickJob(2, 1);  // C0002, its first job
        frmMain w;
        w.runCommand(command);
        QCOMPARE(modal.opened, (QStringList{"frmCustomer:" + caption, "frmJobHistory:ประวัติงานลูกค้า - คุณประสิทธิ์ มั่นคง"}));
        auto &g = w.workspace().mfgPrice;
        // The header, two items and the total row, which stands last at row 3.
        QCOMPARE(g.rows(), 4);
        QCOMPARE(g.text(2, PriceCol::Desc), QStringLiteral("ประตู"));
        QVERIFY(g.text(3, PriceCol::Desc).startsWith(QStringLiteral("รวมเงินทั้งหมด")));
        QCOMPARE(g.text(3, PriceCol::Qty), QStringLiteral("3"));
        QCOMPARE(g.text(0, PriceCol::Discount), QStringLiteral("ส่วนลด 5 %"));
        QCOMPARE(w.windowTitle(), Title + QStringLiteral(" - (QT-1) งาน 1"));
        // The shared state carries the mode letter, job number 1 padded to five digits and the
        // running number QT-1.
        QCOMPARE(App::instance().job.JobMode, QStringLiteral("O00001QT-1"));

        // A changed description makes the update visible: after the save the stored profile has to
        // contain it, while the count of 1 shows that no second job was added.
        w.workspace().setItemInput(1, PriceCol::Desc, QStringLiteral("หน้าต่างบานใหม่"));
        w.runCommand(QStringLiteral("mnuFileJob"));
        QCOMPARE(count(QStringLiteral("select count(*) from jobhist")), 1);
        QVERIFY(Db::scalar(co, QStringLiteral("select jh_profile from jobhist where jh_no=1")).toString().contains(
            QStringLiteral("หน้าต่างบานใหม่")));
    }

    void referenceDialogTakesThePickAndTheJobWindowIsUntouched()
    {
        // The jobs differ in colour code, 01 and AN, so the third heading tells them apart: 01
        // gives a named colour and AN the "not specified" text.
        job(1, item(QStringLiteral("01"), QStringLiteral("หน้าต่าง"), QStringLiteral("2")));
        job(2, item(QStringLiteral("AN"), QStringLiteral("ประตู"), QStringLiteral("1")));
        ScriptedPrompt prompt;
        Modal modal;
        frmMain w;
        // Makes a handler that works the reference dialog itself and leaves the register and the
        // history it opens to pickJob.
        const auto pickThenOk = [&](int jobRow) {
            return [&, jobRow](QDialog *d) {
                if (d->objectName() == QLatin1String("frmRefer")) {
                    // The runner does not execute the dialog, so it is shown by hand before its
                    // buttons are clicked.
                    d->show();
                    // Register and history run inside this click, so the headings are filled by
                    // the time OK is pressed.
                    child<QPushButton>(*d, "cmdRefer")->click();
                    child<QPushButton>(*d, "OKButton")->click();
                    return d->result();
                }
                return pickJob(2, jobRow)(d);
            };
        };
        // The second round expects the second job's values, so nothing of the first pick may
        // linger.
        for (int row : {1, 2}) {
            modal.act = pickThenOk(row);
            const auto r = printing::frmRefer::ask(&w, ReferencePicker());
            QVERIFY(r.has_value());
            QCOMPARE(r->values.head1, QStringLiteral("QT-%1").arg(row));
            QCOMPARE(r->values.head2, QStringLiteral("งาน %1").arg(row));
            QCOMPARE(r->values.head3, row == 1 ? QStringLiteral("สีอลูมิเนียมธรรมชาติ (อะโนไดซ์)") : QStringLiteral("สีอลูมิเนียมไม่ระบุ"));
            QCOMPARE(r->values.head4, QStringLiteral("ธุรการ"));
            QCOMPARE(r->pickedDate, QStringLiteral("05/03/2024"));
        }
        QVERIFY(modal.opened.contains(
            QStringLiteral("frmCustomer:ระบุเอกสารอ้างอิง สำหรับงานพิมพ์แบบตัด-ผลิต กระจก อลูมิเนียม")));
        // The grid and the bare title show that neither pick opened a job in the window that owned
        // the dialog.
        QCOMPARE(w.workspace().mfgPrice.rows(), 2);
        QCOMPARE(w.windowTitle(), Title);
        // Afterwards the job window's open reopens rather than filling a dialog.
        modal.act = pickJob(2, 1);
        w.runCommand(QStringLiteral("mnuFileOpen"));
        QCOMPARE(w.windowTitle(), Title + QStringLiteral(" - (QT-1) งาน 1"));
    }

    void anAbandonedPickerLeavesNoTarget()
    {
        job(1, QString());
        ScriptedPrompt prompt;
        Modal modal;
        frmPromise promise(nullptr, DocumentJobPicker(QStringLiteral("P")));
        auto *box = child<QLineEdit>(promise, "txtPromise_3");
        // Box 3 takes the job name on a pick, so this text would be overwritten if one got
        // through.
        box->setText(QStringLiteral("เดิม"));
        // The history is closed without a pick, then the register.
        modal.act = [](QDialog *d) {
            if (auto *reg = qobject_cast<frmCustomer *>(d)) {
                reg->chooseRow(2);
                reg->mnuPopHist_Click();
            }
            return int(QDialog::Rejected);
        };
        child<QPushButton>(promise, "cmdCustomer")->click();
        QCOMPARE(box->text(), QStringLiteral("เดิม"));
        // The next opening of the job window's open does not fill the contract.
        modal.act = pickJob(2, 1);
        // The contract window is still alive here, so a target left over from the abandoned picker
        // would show in its box.
        frmMain w;
        w.runCommand(QStringLiteral("mnuFileOpen"));
        QCOMPARE(box->text(), QStringLiteral("เดิม"));
        QCOMPARE(w.windowTitle(), Title + QStringLiteral(" - (QT-1) งาน 1"));
    }

    // The job window hands each document window its picker when it makes it: the search button of
    // the window its command opened runs the register, and the pick fills that window's box.
    void aPickReachesTheWindowItsCommandMade_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        // The box in which the picked job's running number is expected.
        QTest::addColumn<QString>("box");
        QTest::newRow("billing note") << "mnuBillingNote" << "frmInvoice" << "cmdFind" << "txtInvoice_5";
        QTest::newRow("tax invoice") << "mnuInvoice" << "frmInvoice" << "cmdFind" << "txtInvoice_5";
        QTest::newRow("work contract") << "mnuWorkAgreement" << "frmPromise" << "cmdCustomer" << "txtPromise_5";
        QTest::newRow("job cost's reference") << "mnuExportCost" << "frmRefer" << "cmdRefer" << "txtRefer_0";
        QTest::newRow("bill of quantities' reference") << "mnuExportBOQ" << "frmRefer" << "cmdRefer" << "txtRefer_0";
    }
    void aPickReachesTheWindowItsCommandMade()
    {
        QFETCH(QString, command);
        QFETCH(QString, window);
        QFETCH(QString, button);
        QFETCH(QString, box);
        job(1, item(QStringLiteral("01"), QStringLiteral("หน้าต่าง"), QStringLiteral("2")));
        // Row 2 is picked below, so a window that simply took the first job would show QT-1 and
        // fail.
        job(2, item(QStringLiteral("01"), QStringLiteral("ประตู"), QStringLiteral("1")));
        ScriptedPrompt prompt;
        Modal modal;
        frmMain w;
        if (window == QLatin1String("frmRefer")) {
            // A print asks for its reference only for a priced, stored job: one is stored for
            // customer C0002 first.
            modal.act = [](QDialog *d) {
                // The register's save opens the name dialog as a nested modal, which comes back to
                // this handler and takes the other branch.
                if (auto *reg = qobject_cast<frmCustomer *>(d)) {
                    reg->chooseRow(2);
                    reg->mnuPopSave_Click();
                } else if (auto *name = qobject_cast<frmFileName *>(d)) {
                    child<QLineEdit>(*name, "txtFileName")->setText(QStringLiteral("บ้านใหม่"));
                    name->OKButton_Click();
                }
                return d->result();
            };
            test::AddItemRow(w.workspace().mfgPrice, QStringLiteral("SW-2P"), QStringLiteral("หน้าต่าง"),
                                QStringLiteral("160"), QStringLiteral("110"), QStringLiteral("1"),
                                test::demoDesignCode(QStringLiteral("sl2s0101")), QStringLiteral("010000010001"),
                                QStringLiteral("010105050101"));
            // The first save of a new job asks for its customer and name; this stores a third job
            // for C0002 beside the two above.
            w.runCommand(QStringLiteral("mnuFileJob"));
            // The customer's discount came with the save: priced again and stored.
            w.runCommand(QStringLiteral("cmdPrice"));
            w.runCommand(QStringLiteral("mnuFileJob"));
            // The preparation has to run without a message, or the print command below would start
            // from something other than a stored job.
            QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
        }
        // Taken after the preparation, so it is the title of the job the window holds when the
        // command runs.
        const QString title = w.windowTitle();
        const int shown = int(prompt.shown.size());
        // Stays in place if the expected window never opens, so the comparison below then fails
        // with a readable reason.
        QString seen = QStringLiteral("(not opened)");
        // Replaces the saving handler. Dialogs other than the expected window are the register and
        // the history on the way to the pick, and go to pickJob.
        modal.act = [&](QDialog *d) {
            if (d->objectName() != window) return pickJob(2, 2)(d);
            d->show();
            child<QPushButton>(*d, button)->click();
            // Read while the window is still at hand; the click above has already run the register
            // and the history to their end.
            seen = child<QLineEdit>(*d, box)->text();
            return int(QDialog::Rejected);
        };
        w.runCommand(command);
        QVERIFY2(int(prompt.shown.size()) == shown, qPrintable(prompt.lastText()));
        QCOMPARE(seen, QStringLiteral("QT-2"));
        QVERIFY(modal.opened.contains(QStringLiteral("frmJobHistory:ประวัติงานลูกค้า - คุณประสิทธิ์ มั่นคง")));
        // The document took the pick; the job window keeps its own job.
        QCOMPARE(w.windowTitle(), title);
    }

    // The counter sale gets the job window's lists when the job window makes it: F3 shows the
    // stored bills, and a job picked in the customer register's history reopens in the job window.
    void theSaleReachesTheJobWindowsLists()
    {
        job(1, item(QStringLiteral("01"), QStringLiteral("หน้าต่าง"), QStringLiteral("2")));
        ScriptedPrompt prompt;
        Modal modal;
        bool billList = false;
        modal.act = [&](QDialog *d) {
            if (auto *sale = qobject_cast<frmSale *>(d)) {
                // F3 opens the bill list and addCustomer the register, each as a modal nested in
                // the sale, so this handler is entered again before the sale returns.
                sale->runKey(Qt::Key_F3);
                sale->addCustomer();
                return int(QDialog::Rejected);
            }
            // Bills and jobs share one window class, so this test has to come before pickJob,
            // which would otherwise pick a row in the bill list.
            if (auto *history = qobject_cast<frmJobHistory *>(d); history && history->saleBills()) {
                billList = true;
                return int(QDialog::Rejected);
            }
            return pickJob(2, 1)(d);
        };
        frmMain w;
        w.runCommand(QStringLiteral("mnuFileSale"));
        QVERIFY(billList);
        // Entry 0 is the sale window, recorded before its handler ran. value() gives an empty
        // string when an entry is missing, so the comparison fails without reading past the end.
        QCOMPARE(modal.opened.value(1), QStringLiteral("frmJobHistory:เปิดแฟ้มข้อมูล"));
        QCOMPARE(modal.opened.value(2), QStringLiteral("frmCustomer:ข้อมูลลูกค้า"));
        // The pick reopened the job although the sale itself was closed as rejected.
        QCOMPARE(w.windowTitle(), Title + QStringLiteral(" - (QT-1) งาน 1"));
    }

    void contractTakesThePickedJob()
    {
        job(1, QString());
        ScriptedPrompt prompt;
        Modal modal;
        modal.act = pickJob(2, 1);
        frmPromise promise(nullptr, DocumentJobPicker(QStringLiteral("P")));
        child<QPushButton>(promise, "cmdCustomer")->click();
        const auto text = [&](int i) { return child<QLineEdit>(promise, QStringLiteral("txtPromise_%1").arg(i))->text(); };
        // The customer number travels in the box's tag property, while its text shows the
        // customer's name.
        QCOMPARE(child<QLineEdit>(promise, "txtPromise_1")->property("tag").toString(), QStringLiteral("C0002"));
        QCOMPARE(text(1), QStringLiteral("คุณประสิทธิ์ มั่นคง"));
        QCOMPARE(text(3), QStringLiteral("งาน 1"));
        // Boxes 2 and 4 receive the same address from the pick.
        QCOMPARE(text(4), text(2));
        QVERIFY(text(2).startsWith(QStringLiteral("88 หมู่ 4")));
        QCOMPARE(text(5), QStringLiteral("QT-1"));
        // The stored amount 1000 is shown with a thousands separator and two decimals.
        QCOMPARE(text(8), QStringLiteral("1,000.00"));
        QCOMPARE(modal.opened.first(), QStringLiteral("frmCustomer:เปิดแฟ้มข้อมูล"));
    }

    void customerChoiceAnswersForItsOwnOpening_data()
    {
        QTest::addColumn<bool>("clickFirst");
        QTest::addColumn<bool>("confirmName");
        QTest::addColumn<bool>("stored");
        // confirmName has no effect in this row: selecting without a current customer is turned
        // down before the name dialog opens.
        QTest::newRow("select before any click: 13") << false << true << false;
        QTest::newRow("job name cancelled") << true << false << false;
        QTest::newRow("confirmed") << true << true << true;
    }
    void customerChoiceAnswersForItsOwnOpening()
    {
        QFETCH(bool, clickFirst);
        QFETCH(bool, confirmName);
        QFETCH(bool, stored);
        ScriptedPrompt prompt;
        Modal modal;
        modal.act = [&](QDialog *d) {
            if (auto *reg = qobject_cast<frmCustomer *>(d)) {
                // QVERIFY leaves its function with a plain return, which a handler that returns
                // int cannot hold, hence the inner void function. A failed check leaves only that
                // inner function, marks the test failed, and the handler goes on.
                [&] {
                    // Opened for a first save, the register offers the selection but neither the
                    // history nor the edit.
                    QVERIFY(reg->action(QStringLiteral("mnuPopSave"))->isEnabled());
                    QVERIFY(!reg->action(QStringLiteral("mnuPopHist"))->isEnabled());
                    QVERIFY(!reg->action(QStringLiteral("mnuPopEdit"))->isEnabled());
                }();
                if (clickFirst)
                    reg->chooseRow(2);
                reg->mnuPopSave_Click();
            } else if (auto *name = qobject_cast<frmFileName *>(d)) {
                child<QLineEdit>(*name, "txtFileName")->setText(QStringLiteral("บ้านใหม่"));
                child<QPlainTextEdit>(*name, "txtComment")->setPlainText(QStringLiteral("โทรก่อนติดตั้ง"));
                if (confirmName)
                    name->OKButton_Click();
                else
                    name->reject();
            }
            return d->result();
        };
        frmMain w;
        const int a = test::AddItemRow(w.workspace().mfgPrice, QStringLiteral("SW-2P"), QStringLiteral("หน้าต่าง"),
                                          QStringLiteral("160"), QStringLiteral("110"), QStringLiteral("1"),
                                          QStringLiteral("sl2s0101"), QStringLiteral("010000010001"), QStringLiteral("01AN0101GNGN"));
        w.workspace().typePrice(a, 1000);  // an amount of 1,000.00
        // The job has not been stored yet, so the save opens the register and, once a customer is
        // selected, the name dialog; both are answered by the handler above.
        w.runCommand(QStringLiteral("mnuFileJob"));
        if (!clickFirst)
            QCOMPARE(prompt.shown.first().text, Invalid);
        // Counted for C0002 and then over the whole table, so a job stored under some other
        // customer would be noticed too.
        QCOMPARE(count(QStringLiteral("select count(*) from jobhist where jh_cs_id='C0002'")), stored ? 1 : 0);
        QCOMPARE(count(QStringLiteral("select count(*) from jobhist")), stored ? 1 : 0);
        // The job name dialog's comment is stored with the job it names.
        if (stored)
            QCOMPARE(Db::scalar(co, QStringLiteral("select jh_comment from jobhist")).toString(),
                     QStringLiteral("โทรก่อนติดตั้ง"));
    }
};

// Supplies main() with an application object and runs the test slots in the order of their
// declaration. The moc file is included after it because the Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_MAIN(TestHistoryWindows)
#include "tst_historywindows.moc"

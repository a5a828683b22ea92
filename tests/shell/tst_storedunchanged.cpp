// A job just saved is unchanged until the clerk changes it: leaving it (a new job, another job
// opened, the program closed) asks nothing, whatever the program did to its rows meanwhile on its
// own: the first save for a customer with a discount, the customer's discount moved in the
// register, the job reopened. The rows still wait for the price run with the new discount, and a
// price run that gives the rows other figures than those stored, or a value the clerk typed, is a
// change the question protects.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>
#include "base/Database.h"
#include "base/SharedState.h"
#include "base/forms/GridView.h"
#include "base/forms/ShowModal.h"
#include "job/JobStore.h"
#include "parties/forms/frmCustomer.h"
#include "parties/forms/frmFileName.h"
#include "parties/forms/frmJobHistory.h"
#include "shell/forms/frmMain.h"
#include "support/Controls.h"
#include "support/DemoItems.h"
#include "support/JobWindowHand.h"
#include "support/ScriptedPrompt.h"
#include "support/JobWindowTest.h"
#include "support/TestDb.h"
#include "support/ItemRows.h"

using namespace qv;
using namespace qv::job;
using qv::test::child;

namespace {

const QString kDropQuestion = QStringLiteral("งานปัจจุบันยังไม่ได้บันทึก ต้องการละทิ้งการแก้ไขหรือไม่ ?");


}  // namespace

class TestStoredUnchanged : public test::JobWindowTest {
    Q_OBJECT

    // C0001 has no discount, C0002 5 %.
    void setDiscount(const QString &customerId, double percent)
    {
        Db::execute(db->company(), QStringLiteral("update customer set cs_dis=? where cs_id=?"), {percent, customerId});
    }
    // A casement of 60 x 100 cm and a fixed charge of 500, as the dialogs write them.
    static void writeRows(JobWorkspace &ws)
    {
        ws.writeItemRow(0, test::RowInput(QStringLiteral("CW-1"), QStringLiteral("หน้าต่างห้องน้ำ"), QStringLiteral("60"),
                            QStringLiteral("100"), QStringLiteral("1"), test::demoDesignCode(QStringLiteral("opno0101")),
                            QStringLiteral("010000010001"), QStringLiteral("010105050101")));
        ws.writeItemRow(0, test::RowInput(QString(), QStringLiteral("ค่าขนส่ง"), QStringLiteral("0.0"), QStringLiteral("0.0"),
                            QStringLiteral("1"), QStringLiteral("ext0500"), QStringLiteral("010000010001"),
                            QStringLiteral("010110100101"), QStringLiteral("500.00"), true));
    }

    // Each item row's mark: "w" waiting for the price run (red), "-" not.
    static QString marks(JobWorkspace &ws)
    {
        QString out;
        for (int r = 1; r <= ws.itemCount(); ++r)
            out += ws.mfgPrice.cellTextColor(r, PriceCol::No) == QColor(200, 0, 0) ? QLatin1Char('w') : QLatin1Char('-');
        return out;
    }

private slots:
    void initTestCase() { startJobWindowTests(Folder::Unchanged); }
    void cleanupTestCase() { endJobWindowTests(); }

    // What happens between the save and leaving the job, by the clerk or by the program alone;
    // then the clerk leaves it one way or another.
    void leavingAsksOnlyAfterTheClerksChange_data()
    {
        QTest::addColumn<int>("customerRow");
        QTest::addColumn<QStringList>("between");
        QTest::addColumn<QString>("leave");
        QTest::addColumn<bool>("asks");
        const QStringList none;
        for (const char *leave : {"mnuFileNew", "mnuFileOpen", "mnuFileExit"}) {
            QTest::addRow("no discount, %s", leave) << 1 << none << leave << false;
            // The save makes the rows wait for the customer's discount.
            QTest::addRow("5 %% discount, %s", leave) << 2 << none << leave << false;
        }
        // Another window moved the discount after the save: the next command unprices the rows.
        QTest::newRow("discount moved, new job") << 2 << QStringList{"discount 10"} << "mnuFileNew" << false;
        QTest::newRow("discount given, open") << 1 << QStringList{"discount 5"} << "mnuFileOpen" << false;
        // Reopened with the discount moved since the save: its rows wait, as stored.
        QTest::newRow("reopened, discount moved") << 2 << QStringList{"discount 10", "reopen"} << "mnuFileNew" << false;
        QTest::newRow("saved again after the price run") << 2 << QStringList{"cmdPrice", "mnuFileJob"} << "mnuFileNew" << false;
        // The price run gives the rows their discounted figures, which the job stored lacks.
        QTest::newRow("priced with the discount") << 2 << QStringList{"cmdPrice"} << "mnuFileNew" << true;
        QTest::newRow("quantity typed") << 1 << QStringList{"quantity 3"} << "mnuFileExit" << true;
        QTest::newRow("quantity typed, then saved") << 2 << QStringList{"quantity 3", "mnuFileJob"} << "mnuFileOpen" << false;
    }
    void leavingAsksOnlyAfterTheClerksChange()
    {
        QFETCH(int, customerRow);
        QFETCH(QStringList, between);
        QFETCH(QString, leave);
        QFETCH(bool, asks);
        Db::execute(db->company(), QStringLiteral("delete from jobhist"));
        const QString customerId = customerRow == 1 ? QStringLiteral("C0001") : QStringLiteral("C0002");
        setDiscount(QStringLiteral("C0001"), 0);
        setDiscount(QStringLiteral("C0002"), 5);
        test::LoginAsAdmin(db->company());
        test::ScriptedPrompt prompt;
        test::Clerk clerk;
        clerk.customerRow = customerRow;
        frmMain w;
        w.show();
        JobWorkspace &ws = w.workspace();
        writeRows(ws);
        child<QCheckBox>(w, QStringLiteral("chkReCalc"))->setChecked(true);
        run(w, QStringLiteral("cmdPrice"));
        run(w, QStringLiteral("mnuFileJob"));
        const int jobNo = App::instance().job.JobNo;
        QVERIFY(jobNo > 0);
        QVERIFY(!ws.hasUnsavedChanges());
        QCOMPARE(Db::scalar(db->company(), QStringLiteral("select jh_cs_id from jobhist where jh_no=?"), {jobNo}).toString(),
                 customerId);
        // The rows priced without a discount wait for the customer's.
        QCOMPARE(bool(ws.pendingRun(JobOutput::Prices)), customerRow == 2);
        // The fixed charge takes no discount: only the casement waits for the customer's.
        QCOMPARE(marks(ws), customerRow == 2 ? QStringLiteral("w-") : QStringLiteral("--"));
        bool discountWaits = customerRow == 2;
        for (const QString &step : between) {
            if (step.startsWith(QLatin1String("discount "))) {
                setDiscount(customerId, step.mid(9).toDouble());
                discountWaits = true;
            } else if (step.startsWith(QLatin1String("quantity ")))
                test::TypeIntoItemCell(w, 1, PriceCol::Qty, step.mid(9));
            else if (step == QLatin1String("reopen")) {
                QVERIFY(w.openStoredJob(jobNo));
                QCOMPARE(marks(ws), QStringLiteral("w-"));
            }
            else
                run(w, step);
        }

        prompt.shown.clear();
        run(w, leave);
        QStringList questions;
        for (const auto &s : prompt.shown)
            questions << s.kind + QLatin1String(": ") + s.text;
        QCOMPARE(questions, asks ? QStringList{QStringLiteral("question: ") + kDropQuestion} : QStringList());
        // MariaDB holds the job saved, under its customer.
        QCOMPARE(Db::scalar(db->company(), QStringLiteral("select count(*) from jobhist where jh_no=?"), {jobNo}).toInt(), 1);
        if (asks || leave == QLatin1String("mnuFileExit")) {
            // Still this job: its rows wait for the discount until the price run.
            if (!between.contains(QStringLiteral("cmdPrice")) && between.filter(QStringLiteral("quantity")).isEmpty())
            {
                QCOMPARE(bool(ws.pendingRun(JobOutput::Prices)), discountWaits);
                QCOMPARE(marks(ws), discountWaits ? QStringLiteral("w-") : QStringLiteral("--"));
            }
        } else if (leave == QLatin1String("mnuFileNew")) {
            QVERIFY(!ws.hasItems());
        } else {
            QVERIFY(ws.hasItems() && !ws.hasUnsavedChanges());
        }
    }
};

QTEST_MAIN(TestStoredUnchanged)
#include "tst_storedunchanged.moc"

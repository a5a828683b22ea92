// The customer register and entry windows as a clerk uses them, from the job window's menu, on
// the real company database.
#include <QAction>
#include <QMenu>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include "base/Database.h"
#include "base/Errors.h"
#include "base/NamedMessage.h"
#include "base/NextKey.h"
#include "base/RecordVersion.h"
#include "base/SharedState.h"
#include "base/forms/ShowModal.h"
#include "parties/Customers.h"
#include "parties/Suppliers.h"
#include "parties/forms/frmAddCustomer.h"
#include "parties/forms/frmAddSupplier.h"
#include "base/forms/GridView.h"
#include "parties/forms/frmCustomer.h"
#include "parties/forms/frmJobHistory.h"
#include "parties/forms/frmSupplier.h"
#include "support/Controls.h"
#include "support/ListClicks.h"
#include "support/ScriptedPrompt.h"
#include "support/ServerCounts.h"
#include "support/TestDb.h"
#include "shell/forms/frmMain.h"
#include "support/OwnPress.h"

using namespace qv;
using qv::test::child;
using qv::test::ScriptedPrompt;
using qv::test::TestDb;

namespace {
// The tests compare the last prompt with this text to tell a completed save from a refusal or a
// question.
const QString Saved = QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์");
}

// The windows find the company database through the shared login, which initTestCase() fills once;
// the tests then look at the same database with their own SQL. Dialogs opened from a list go
// through the modal runner, so a test installs its own to act inside them and puts the former one
// back. Answers for ScriptedPrompt are queued before the action that asks for them, because the
// prompt is answered during the call.
class TestCustomerWindows : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    // The company database's name, used for both the setup and the checks and also set as the
    // login's DataDbName.
    QString co;

    qint64 count(const QString &sql) { return Db::scalar(co, sql).toLongLong(); }
    // Record numbers are twice the list position, so code that mistakes a row for a record number
    // hits the wrong customer: row 3 is C3, whose cs_no is 6. The third customer is named สมหญิง,
    // the others ลูกค้า 1, ลูกค้า 2 and so on.
    void customers(int n)
    {
        for (int i = 1; i <= n; ++i) {
            Db::execute(co, QStringLiteral("insert into customer (cs_no, cs_id, cs_name, cs_tax) values (?, ?, ?, ?)"),
                        {i * 2, QStringLiteral("C%1").arg(i), i == 3 ? QStringLiteral("สมหญิง") : QStringLiteral("ลูกค้า %1").arg(i),
                         QStringLiteral("TAX%1").arg(i)});
            // One job for each customer, so a test can see that deleting a customer takes its own
            // job and leaves the others.
            Db::execute(co, QStringLiteral("insert into jobhist (jh_no, jh_cs_id, jh_profile) values (?, ?, '')"),
                        {i, QStringLiteral("C%1").arg(i)});
        }
    }

private slots:
    void initTestCase()
    {
        db = std::make_unique<TestDb>(true);
        co = db->company();
        // The windows' load() takes no database name; this is where they get it.
        App::instance().login.DataDbName = co;
        App::instance().login.LanguageCode = QStringLiteral("1");
    }
    // Suppliers are not cleared here, so each test that uses the supplier table empties it itself.
    void init() { db->runSql(co, QStringLiteral("delete from jobhist; delete from customer;")); }

    void menuOpensTheWindowWithItsRight_data()
    {
        QTest::addColumn<QString>("command");
        // Goes into the login's deny list as it stands. In these rows .9. shuts the customer
        // register and .48. the credit registry, and an empty text denies nothing.
        QTest::addColumn<QString>("denied");
        // The object name of the dialog that must open; empty means that none may open.
        QTest::addColumn<QString>("window");
        QTest::newRow("menu") << "mnuDataCust" << "" << "frmCustomer";
        QTest::newRow("menu denied") << "mnuDataCust" << ".9." << "";
        QTest::newRow("credit registry") << "mnuCredit" << "" << "frmCredit";
        QTest::newRow("credit registry denied") << "mnuCredit" << ".48." << "";
    }
    void menuOpensTheWindowWithItsRight()
    {
        QFETCH(QString, command);
        QFETCH(QString, denied);
        QFETCH(QString, window);
        // The login is shared by the whole run, so both fields are set for each row instead of
        // trusting what the last one left.
        App::instance().login.RightsDenyList = denied;
        App::instance().login.UserAdminFlag = QStringLiteral("N");
        ScriptedPrompt prompt;
        QString opened;
        // Notes which dialog was about to be shown and cancels it, so nothing waits for a user.
        const ModalRunner previous = SetModalRunner([&](QDialog *d) {
            opened = d->objectName();
            return int(QDialog::Rejected);
        });
        {
            frmMain w;
            w.runCommand(command);
            QCOMPARE(opened, window);
            // A refused command must also say why; that no window opened is not enough.
            if (window.isEmpty())
                QCOMPARE(prompt.lastText(), errorText(err::NoRights).message);
        }
        SetModalRunner(previous);
        // A deny list left behind would apply to the tests that follow.
        App::instance().login.RightsDenyList.clear();
    }

    // A right-click on a row that is not the highlighted one: the row clicked becomes the
    // highlighted row and the menu's delete removes that row's record, never the row chosen
    // before (the customer, supplier and job lists all take their row the same way).
    void rightClickActsOnTheRowClicked_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("remaining");  // the keys left, in list order
        // Four records are stored for each list and the third is deleted, so the keys left are 1,
        // 2 and 4.
        QTest::newRow("customers") << "customer" << "mfgCust" << "mnuPop" << "mnuPopDelete" << "C1,C2,C4";
        QTest::newRow("suppliers") << "supplier" << "mfgSupplier" << "mnuPopup" << "mnuPopupDel" << "S1,S2,S4";
        QTest::newRow("job history") << "jobs" << "mfgJobHistory" << "mnuPopJobList" << "mnuPopupJobdel" << "J1,J2,J4";
    }
    void rightClickActsOnTheRowClicked()
    {
        QFETCH(QString, list);
        QFETCH(QString, grid);
        QFETCH(QString, menu);
        QFETCH(QString, command);
        QFETCH(QString, remaining);
        customers(4);
        // customers(4) has just stored jobs numbered 1 to 4. They have to go, since the loop below
        // stores its own jobs under the same numbers.
        db->runSql(co, QStringLiteral("delete from supplier; delete from jobhist;"));
        for (int i = 1; i <= 4; ++i) {
            Db::execute(co, QStringLiteral("insert into supplier (sp_no, sp_id, sp_comp) values (?, ?, ?)"),
                        {i, QStringLiteral("S%1").arg(i), QStringLiteral("ร้าน %1").arg(i)});
            Db::execute(co, QStringLiteral("insert into jobhist (jh_no, jh_cs_id, jh_running, jh_jobname, jh_jobamt, jh_jobdate, "
                                           "jh_profile) values (?, 'C1', ?, ?, 100, '2024-03-05', '')"),
                        {i, QStringLiteral("J%1").arg(i), QStringLiteral("งาน %1").arg(i)});
        }
        ScriptedPrompt prompt;
        prompt.answers.enqueue(true);  // yes, delete it
        // Owned as a plain dialog, since the clicks below are the same for all three lists. Each
        // branch keeps its own typed pointer just long enough to load the list.
        std::unique_ptr<QDialog> w;
        QString keys;
        if (list == QLatin1String("customer")) {
            auto *c = new frmCustomer;
            w.reset(c);
            QVERIFY(c->load());
            // The customer list needs to be told that deleting is allowed; the other two lists are
            // used here without such a call.
            c->allowDelete(true);
            // The query returns the keys as one text in number order, such as "C1,C2,C4", so a
            // wrong row deleted shows at once which one it was.
            keys = QStringLiteral("select group_concat(cs_id order by cs_no) from customer");
        } else if (list == QLatin1String("supplier")) {
            auto *sp = new frmSupplier;
            w.reset(sp);
            QVERIFY(sp->load());
            keys = QStringLiteral("select group_concat(sp_id order by sp_no) from supplier");
        } else {
            auto *h = new frmJobHistory({QStringLiteral("C1"), false});
            w.reset(h);
            QVERIFY(h->load());
            keys = QStringLiteral("select group_concat(jh_running order by jh_no) from jobhist");
        }
        w->show();
        // Cell positions are only dependable once the window is on screen and laid out, and the
        // clicks below are aimed by position.
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        auto *view = child<GridView>(*w, grid.toLatin1().constData());
        // The grid counts its heading as row 0 while the model starts with the first record, so
        // grid row 3 is model row 2.
        auto cell = [view](int row) { return view->visualRect(view->model()->index(row - 1, 2)).center(); };
        // A left click first makes row 1 the chosen one. Without it the right-click on row 3 would
        // have no older choice it could wrongly act on.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell(1));
        QCOMPARE(view->row(), 1);
        QTest::mouseClick(view->viewport(), Qt::RightButton, {}, cell(3));
        auto *popup = w->findChild<QMenu *>(menu);
        QVERIFY(popup && popup->isVisible());
        // An action can be listed in a menu without being its child, so when the search by name
        // fails the menu's own list is walked.
        QAction *act = popup->findChild<QAction *>(command);
        if (!act)
            for (QAction *a : popup->actions())
                if (a->objectName() == command) act = a;
        QVERIFY(act);
        // The popup is closed before its action is triggered, so that the question does not come
        // up while the menu is still open.
        popup->hide();
        act->trigger();
        // The last prompt must still be the question, and it must name the third record. A
        // question about row 1 would fail here even before the table is looked at.
        QVERIFY2(prompt.lastText().contains(list == QLatin1String("jobs") ? QStringLiteral("งาน 3")
                                            : list == QLatin1String("supplier") ? QStringLiteral("ร้าน 3")
                                                                                : QStringLiteral("สมหญิง")),
                 qPrintable(prompt.lastText()));
        QCOMPARE(Db::scalar(co, keys).toString(), remaining);
        // Repeated on another row after the delete, to check that the highlight follows the click
        // even when no command is chosen.
        QTest::mouseClick(view->viewport(), Qt::RightButton, {}, cell(2));
        QCOMPARE(view->row(), 2);  // the highlight is on the row the menu is for
    }

    void searchDeleteAndTheProtectedFirstRow()
    {
        customers(5);
        ScriptedPrompt prompt;
        frmCustomer w;
        QVERIFY(w.load());
        w.allowDelete(true);
        // Five customers and the heading.
        QCOMPARE(w.customers()->rows(), 6);
        // Nothing chosen: edit and delete refuse with 13 and touch nothing.
        w.mnuPopEdit_Click();
        QCOMPARE(prompt.lastText(), QStringLiteral("กรุณาระบุข้อมูลให้ถูกต้อง !"));
        w.chooseRow(1);
        // Works out which commands are enabled for the row chosen at that moment, so it has to
        // follow chooseRow(). Row 1 is C1 with the lowest number, 2, and its delete stays off.
        w.preparePopup();
        QVERIFY(!w.action(QStringLiteral("mnuPopDelete"))->isEnabled());

        prompt.textAnswers.enqueue(QStringLiteral("zzz"));
        child<QPushButton>(w, "cmdFind")->click();
        QCOMPARE(prompt.lastText(), QStringLiteral("ไม่พบข้อมูลที่ต้องการ"));
        // A search without a match keeps the rows that were there, so the clerk does not lose the
        // list.
        QCOMPARE(w.customers()->rows(), 6);

        // Row 3 is C3; being neither first nor lowest, it may be deleted.
        w.chooseRow(3);
        prompt.answers.enqueue(true);
        w.preparePopup();
        QVERIFY(w.action(QStringLiteral("mnuPopDelete"))->isEnabled());
        w.mnuPopDelete_Click();
        QVERIFY(prompt.lastPreset() == Prompt::Answer::No);  // a reflex Enter deletes nothing
        QCOMPARE(count(QStringLiteral("select count(*) from customer where cs_id='C3'")), 0);
        QCOMPARE(count(QStringLiteral("select count(*) from jobhist where jh_cs_id='C3'")), 0);
        // Five jobs less the one of C3: the delete must not reach the jobs of the other customers.
        QCOMPARE(count(QStringLiteral("select count(*) from jobhist")), 4);
        QCOMPARE(w.customers()->rows(), 5);
        // The first column is the position in the list, not the record number. C4 has moved up
        // from row 4 and shows 3, although its cs_no is 8.
        QCOMPARE(w.customers()->text(3, 0), QStringLiteral("3"));
        QCOMPARE(w.customers()->text(3, 1), QStringLiteral("C4"));

        // After a search row 1 is deletable unless it holds the lowest number.
        prompt.textAnswers.enqueue(QStringLiteral("ลูกค้า 2"));
        child<QPushButton>(w, "cmdFind")->click();
        // The heading and C2 alone.
        QCOMPARE(w.customers()->rows(), 2);
        w.chooseRow(1);
        w.preparePopup();
        // C2 stands in row 1 now, but its number is 4 while C1 still holds 2, so the protection
        // must go by number and not by position.
        QVERIFY(w.action(QStringLiteral("mnuPopDelete"))->isEnabled());
        prompt.textAnswers.enqueue(QStringLiteral("ลูกค้า 1"));
        child<QPushButton>(w, "cmdFind")->click();
        w.chooseRow(1);
        w.preparePopup();
        QVERIFY(!w.action(QStringLiteral("mnuPopDelete"))->isEnabled());
        // The yes is waiting and the handler is called directly, past the disabled command. Only a
        // check inside the handler itself can keep C1, and the count of 4 shows that it did.
        prompt.answers.enqueue(true);
        w.mnuPopDelete_Click();
        QCOMPARE(count(QStringLiteral("select count(*) from customer")), 4);
    }

    // Deleting a customer costs the server the same statements with two stored jobs as with two
    // hundred: the jobs go in one delete and the keys their texts named are forgotten together,
    // except a text another customer's job holds too, whose keys stay.
    void deleteCostDoesNotGrowWithJobs()
    {
        // C0 takes the lowest number, which the list protects from deletion, so the other three
        // can be deleted. CF has few jobs, CM has many, and CK keeps a text it shares with CM.
        const QStringList codes{QStringLiteral("C0"), QStringLiteral("CF"), QStringLiteral("CM"), QStringLiteral("CK")};
        for (int i = 0; i < codes.size(); ++i)
            Db::execute(co, QStringLiteral("insert into customer (cs_no, cs_id, cs_name) values (?, ?, ?)"),
                        {i + 1, codes[i], QStringLiteral("ลูกค้า ") + codes[i]});
        // Counts on through all calls of storeJob, so the 203 jobs get different numbers whichever
        // customer they belong to.
        int job = 0;
        const auto storeJob = [&](const QString &code, const QString &text) {
            Db::execute(co, QStringLiteral("insert into jobhist (jh_no, jh_cs_id, jh_profile) values (?, ?, ?)"), {++job, code, text});
        };
        // Makes a different text for each code and index, for example CF|4001|7001 for CF and 1,
        // so that each text has its own hash.
        const auto text = [](const QString &code, int i) { return QStringLiteral("%1|%2|%3").arg(code).arg(4000 + i).arg(7000 + i); };
        for (int i = 0; i < 2; ++i) storeJob(QStringLiteral("CF"), text(QStringLiteral("CF"), i));
        for (int i = 0; i < 200; ++i) storeJob(QStringLiteral("CM"), text(QStringLiteral("CM"), i));
        storeJob(QStringLiteral("CK"), text(QStringLiteral("CM"), 0));  // the same snapshot as one of CM's
        // Has to run once the jobs are stored and before anything is counted: the delete needs
        // stored keys to forget.
        ReadKeyTexts(co);
        // A text is known in keyname by its md5, so this counts the keys kept for the texts of one
        // customer's jobs. A hash shared by two jobs is not counted twice.
        const auto keptOf = [&](const QString &code) {
            return Db::scalar(co, QStringLiteral("select count(*) from keyname where kn_hash in (select md5(jh_profile) from jobhist "
                                                 "where jh_cs_id=?)"),
                              {code})
                .toLongLong();
        };
        const qint64 sharedKeys = keptOf(QStringLiteral("CK"));
        QVERIFY(sharedKeys > 0);
        // CK has one text and CM two hundred. The wide margin makes sure that most of CM's texts
        // really have keys, or the cost comparison would prove little.
        QVERIFY(keptOf(QStringLiteral("CM")) > 100 * sharedKeys);
        // The hashes of the texts no job holds once CF and CM are gone.
        Db::execute(co, QStringLiteral("create temporary table dropped (h char(32) collate utf8mb4_unicode_ci) select distinct md5(jh_profile) as h from jobhist "
                                       "where jh_cs_id in ('CF','CM') and jh_profile<>?"),
                    {text(QStringLiteral("CM"), 0)});

        ScriptedPrompt prompt;
        frmCustomer w;
        QVERIFY(w.load());
        w.allowDelete(true);
        // What each delete cost the server, by customer code.
        QMap<QString, test::Exchanges> cost;
        for (const QString &code : {QStringLiteral("CF"), QStringLiteral("CM")}) {
            // The row is looked up by code each time, because deleting CF moves the rows after it.
            for (int r = 1; r < w.customers()->rows(); ++r)
                if (w.customers()->text(r, 1) == code) w.chooseRow(r);
            prompt.answers.enqueue(true);
            w.preparePopup();
            // Only the delete is measured; finding the row and preparing the menu stay outside.
            cost[code] = test::ExchangesOf(co, [&] { w.mnuPopDelete_Click(); });
            QCOMPARE(Db::scalar(co, QStringLiteral("select count(*) from customer where cs_id=?"), {code}).toLongLong(), 0);
            QCOMPARE(Db::scalar(co, QStringLiteral("select count(*) from jobhist where jh_cs_id=?"), {code}).toLongLong(), 0);
        }
        // Compared as a whole, with both sides printed on failure. A delete that worked job by job
        // would cost far more for CM's 200 jobs than for CF's 2.
        QVERIFY2(cost[QStringLiteral("CF")] == cost[QStringLiteral("CM")],
                 qPrintable(cost[QStringLiteral("CF")].text() + " / " + cost[QStringLiteral("CM")].text()));
        // CF's 2 texts and 199 of CM's 200, the one shared with CK being left out. Checking the
        // list's size first gives the two zero counts below their meaning.
        QCOMPARE(count(QStringLiteral("select count(*) from dropped")), 201);
        QCOMPARE(count(QStringLiteral("select count(*) from keyname where kn_hash in (select h from dropped)")), 0);
        QCOMPARE(count(QStringLiteral("select count(*) from keyread where kr_hash in (select h from dropped)")), 0);
        // A temporary table lasts as long as its connection, so it is dropped here and not left
        // for later tests.
        Db::execute(co, QStringLiteral("drop temporary table dropped"));
        // The text CK shares with CM is still in use, so none of its keys may have gone.
        QCOMPARE(keptOf(QStringLiteral("CK")), sharedKeys);
        QCOMPARE(count(QStringLiteral("select count(*) from jobhist")), 1);
        // C0 and CK are left.
        QCOMPARE(count(QStringLiteral("select count(*) from customer")), 2);
    }

    void addStaysOpenKeepsThePictureAndEditKeepsTheTaxId()
    {
        customers(1);
        ScriptedPrompt prompt;
        frmCustomer list;
        QVERIFY(list.load());
        QTemporaryDir dir;
        const QString good = dir.filePath(QStringLiteral("a.png"));
        const QString bad = dir.filePath(QStringLiteral("b.jpg"));
        QImage img(4, 4, QImage::Format_RGB32);
        img.fill(Qt::red);
        QVERIFY(img.save(good));
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
        f.close();

        frmAddCustomer add;
        // The window hands over each customer it has stored and the list adds a row without
        // loading again. The list is declared first and so outlives the window that calls it.
        add.setAddMode([&](const parties::Customer &c) { list.appendCustomer(c); });
        // Blanks alone count as no code.
        add.setFieldText(0, QStringLiteral("   "));
        child<QPushButton>(add, "OKButton")->click();
        QCOMPARE(prompt.lastText(), QStringLiteral("กรุณาระบุข้อมูล/ตัวเลขให้ถูกต้อง !"));
        QVERIFY(add.choosePicture(good));
        // The refused file comes after the good one on purpose: it must not clear the picture
        // already chosen.
        QVERIFY(!add.choosePicture(bad));
        QCOMPARE(prompt.lastTitle(), QStringLiteral("รูปภาพไม่ถูกต้อง"));
        // Two customers from one opening. The picture is not chosen again for the second, yet both
        // must be stored with it.
        for (const char *code : {"N1", "N2"}) {
            add.setFieldText(0, QString::fromLatin1(code));
            add.setFieldText(1, QStringLiteral("ใหม่"));
            add.setFieldText(5, QStringLiteral("5"));
            add.setFieldText(7, QStringLiteral("0105555000000"));
            child<QPushButton>(add, "OKButton")->click();
            QCOMPARE(prompt.lastText(), Saved);
            // An emptied code box shows that the window is ready for the next customer. The
            // discount goes back to 0 and not to blank.
            QVERIFY(add.fieldText(0).isEmpty());
            QCOMPARE(add.fieldText(5), QStringLiteral("0"));
        }
        // A company name longer than its column is a value to correct, not a picture to change.
        add.setFieldText(0, QStringLiteral("N3"));
        add.setFieldText(1, QString(300, QChar(u'ก')));
        child<QPushButton>(add, "OKButton")->click();
        // Only the end is compared, since the message may start by saying which value is meant.
        QVERIFY2(prompt.lastText().endsWith(QStringLiteral("กรุณาระบุข้อมูล/ตัวเลขให้ถูกต้อง !")), qPrintable(prompt.lastText()));
        QCOMPARE(count(QStringLiteral("select count(*) from customer where cs_id='N3'")), 0);
        // The name is made valid again first, so the code N1, already taken, is the only thing
        // left to refuse.
        add.setFieldText(1, QStringLiteral("ใหม่"));
        add.setFieldText(0, QStringLiteral("N1"));
        child<QPushButton>(add, "OKButton")->click();
        QCOMPARE(prompt.lastTitle(), QStringLiteral("ตรวจสอบรหัส"));
        // N1 and N2. C1 was stored without a picture, and the refused saves added nothing.
        QCOMPARE(count(QStringLiteral("select count(*) from customer where length(cs_image)>0")), 2);
        // The heading, C1, N1 and N2; neither refused save may have reached the list.
        QCOMPARE(list.customers()->rows(), 4);
        QCOMPARE(list.customers()->text(3, 1), QStringLiteral("N2"));

        // The new row can be edited at once; the tax id stays.
        list.chooseRow(3);
        // Acts as the clerk inside the edit window: changes the name, presses OK and reports the
        // dialog as accepted.
        const ModalRunner previous = SetModalRunner([&](QDialog *d) {
            auto *entry = qobject_cast<frmAddCustomer *>(d);
            if (!entry)
                return int(QDialog::Rejected);
            // Jobs refer to their customer by this code, so it cannot be changed in an edit. The
            // check sits in its own lambda because a failing QVERIFY returns no value.
            [&] { QVERIFY(child<QLineEdit>(*entry, "txtCustomer_0")->isReadOnly()); }();
            entry->setFieldText(1, QStringLiteral("แก้ไขแล้ว"));
            entry->OKButton_Click();
            return int(QDialog::Accepted);
        });
        list.mnuPopEdit_Click();
        SetModalRunner(previous);
        // Only the name was touched in the window, so the tax id must come through the save
        // unchanged.
        QCOMPARE(Db::scalar(co, QStringLiteral("select concat(cs_name,'|',cs_tax,'|',cs_id) from customer where cs_id='N2'")).toString(),
                 QStringLiteral("แก้ไขแล้ว|0105555000000|N2"));
        // The edited row is updated where it stands, without a new search.
        QCOMPARE(list.customers()->text(3, 4), QStringLiteral("แก้ไขแล้ว"));
    }

    // A bill discount is a share of the price: typed above 100 % it is refused with message 100
    // naming the discount and what it takes (0 to 100), the focus on the discount, nothing stored;
    // 0 and 100 are taken.
    void billDiscountOutsideItsRange_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("taken");
        QTest::newRow("150") << "150" << false;
        QTest::newRow("100.5") << "100.5" << false;
        // A comma is not taken as a decimal point: the text is refused and not read as 1.5 or 15.
        QTest::newRow("1,5") << "1,5" << false;
        QTest::newRow("-5") << "-5" << false;
        QTest::newRow("12.5") << "12.5" << true;
        // Both ends of the range belong to it, so 100 and 0 are accepted while 100.5 is not.
        QTest::newRow("100") << "100" << true;
        QTest::newRow("0") << "0" << true;
    }
    // A customer or supplier deleted at another desk while its entry window holds an edit: the
    // save names it, then asks (No preset) whether to keep the edit as a new record. Yes adds it
    // once, with the code and the typed phone; No stores nothing and the edit stays on screen.
    void editOfAPartyDeletedMeanwhile_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("keep");
        // Both tables go through the same steps with both answers, which makes four rows.
        for (const char *table : {"customer", "supplier"}) {
            QTest::addRow("%s kept as new", table) << table << true;
            QTest::addRow("%s not kept", table) << table << false;
        }
    }
    void editOfAPartyDeletedMeanwhile()
    {
        QFETCH(QString, table);
        QFETCH(bool, keep);
        db->runSql(co, QStringLiteral("delete from supplier;"));
        const bool customer = table == QLatin1String("customer");
        ScriptedPrompt prompt;
        prompt.answers.enqueue(keep);
        std::unique_ptr<QDialog> w;
        QString goneName;
        if (customer) {
            parties::Customer c;
            // Stored through the program's own call and read back by the number it returned, so
            // the window opens on the record as the database holds it.
            c.code = QStringLiteral("C9");
            c.name = QStringLiteral("สมชาย");
            const auto stored = parties::ReadCustomer(co, parties::AddCustomer(co, c));
            QVERIFY(stored);
            auto *edit = new frmAddCustomer;
            w.reset(edit);
            QVERIFY(edit->setEditMode(*stored));
            goneName = QStringLiteral("ลูกค้า C9 สมชาย");  // as the register shows it, not its running number
        } else {
            // The taxpayer number is filled in because a supplier's save is refused without one,
            // and the test would then not reach the missing record.
            const parties::Supplier s{0, QStringLiteral("C9"), QStringLiteral("บริษัท สมชาย"), QStringLiteral("กรุงเทพ"),
                                      QStringLiteral("02-000-0000"), QStringLiteral("1234567890123"), 0};
            const auto stored = parties::ReadSupplier(co, parties::AddSupplier(co, s));
            QVERIFY(stored);
            auto *edit = new frmAddSupplier;
            w.reset(edit);
            edit->setEditMode(*stored);
            goneName = QStringLiteral("ผู้จำหน่าย C9 บริษัท สมชาย");
        }
        w->show();
        // The phone box has a different index in each window: 4 for a customer, 3 for a supplier.
        auto *phone = child<QLineEdit>(*w, customer ? "txtCustomer_4" : "txtSupplier_3");
        phone->selectAll();
        QTest::keyClicks(phone, QStringLiteral("089-111-2222"));
        // A table name cannot be a bound value, so it is put into the text; it comes only from the
        // two names in the data rows.
        db->runSql(co, QStringLiteral("delete from %1;").arg(table));
        QTest::mouseClick(child<QPushButton>(*w, "OKButton"), Qt::LeftButton);
        // The first message shown must be the one naming the record, with the question straight
        // after it.
        const auto gone = std::find_if(prompt.shown.cbegin(), prompt.shown.cend(),
                                       [](const ScriptedPrompt::Shown &b) { return b.kind == QLatin1String("message"); });
        QVERIFY(gone != prompt.shown.cend());
        QCOMPARE(gone->text,
                 NamedErrorText(err::RecordNotFound, goneName + QStringLiteral(" ถูกลบไปแล้ว ข้อมูลที่แก้ไขยังไม่ได้บันทึก")).message);
        QVERIFY2(std::next(gone) != prompt.shown.cend(), "no question followed the message");
        QCOMPARE(std::next(gone)->kind, QStringLiteral("question"));
        QCOMPARE(std::next(gone)->preset, Prompt::Answer::No);
        const QString prefix = customer ? QStringLiteral("cs") : QStringLiteral("sp");
        // Reads the whole table as one text, so a record added twice would show as two entries
        // with a comma. On an empty table the result is null, which compares equal to the empty
        // QString.
        QCOMPARE(Db::scalar(co, QStringLiteral("select group_concat(concat(%1_id,'|',%1_tell)) from %2").arg(prefix, table)).toString(),
                 keep ? QStringLiteral("C9|089-111-2222") : QString());
        // After a No nothing more is said: the question is still the last prompt.
        QCOMPARE(prompt.lastText(), keep ? Saved : std::next(gone)->text);
        if (!keep) QCOMPARE(phone->text(), QStringLiteral("089-111-2222"));
    }

    // A supplier stored without a taxpayer number is listed and opens for an edit: its save is
    // refused naming the taxpayer box, the focus put there, nothing stored; with the number
    // typed there it is saved.
    void supplierStoredWithoutATaxpayerNumber()
    {
        // Inserted directly, because the entry window would refuse a supplier without the number.
        db->runSql(co, QStringLiteral("delete from supplier; insert into supplier (sp_no, sp_id, sp_comp, sp_add, sp_tax) "
                                      "values (5, 'S-101', 'หจก. กระจกดี', '', '');"));
        ScriptedPrompt prompt;
        frmSupplier reg;
        QVERIFY(reg.load());
        reg.show();
        auto *list = child<GridView>(reg, "mfgSupplier");
        test::clickRow(list, test::rowOf(list, 1, QStringLiteral("S-101")));
        // Filled inside the runner and compared after it. The runner must return an int, so the
        // checking macros cannot be used in it directly.
        QString refused, storedWhenRefused;
        bool focused = false;
        const ModalRunner previous = SetModalRunner([&](QDialog *entry) {
            // This runner replaces the usual modal run, so it has to show the window itself; focus
            // and clicks need it visible.
            entry->show();
            auto *address = child<QLineEdit>(*entry, "txtSupplier_2");
            auto *tax = child<QLineEdit>(*entry, "txtSupplier_4");
            // The focus starts in another box, so finding it in the taxpayer box afterwards is the
            // work of the refused save.
            address->setFocus();
            QTest::keyClicks(address, QStringLiteral("Bangkok"));
            QTest::mouseClick(child<QPushButton>(*entry, "OKButton"), Qt::LeftButton);
            refused = prompt.lastText();
            focused = entry->focusWidget() == tax;
            // Read between the two saves, while the refusal stands. A lone "|" means that both
            // columns are still empty, so the address was not stored by itself.
            storedWhenRefused = Db::scalar(co, QStringLiteral("select concat(sp_add,'|',sp_tax) from supplier")).toString();
            // Nothing else is typed again: the address entered before the refusal must still be in
            // its box for the second OK.
            QTest::keyClicks(tax, QStringLiteral("1234567890123"));
            QTest::mouseClick(child<QPushButton>(*entry, "OKButton"), Qt::LeftButton);
            // Passes on the result the window set for itself, so the list goes on as after a real
            // dialog.
            return entry->result();
        });
        reg.findChild<QAction *>(QStringLiteral("mnuPopupEdit"))->trigger();
        SetModalRunner(previous);
        QCOMPARE(refused, NamedErrorText(err::InvalidValue, QStringLiteral("เลขที่ผู้เสียภาษี")).message);
        QVERIFY(focused);
        QCOMPARE(storedWhenRefused, QStringLiteral("|"));
        QCOMPARE(prompt.lastText(), Saved);
        QCOMPARE(Db::scalar(co, QStringLiteral("select concat(sp_add,'|',sp_tax) from supplier")).toString(),
                 QStringLiteral("Bangkok|1234567890123"));
    }

    void billDiscountOutsideItsRange()
    {
        QFETCH(QString, typed);
        QFETCH(bool, taken);
        ScriptedPrompt prompt;
        frmAddCustomer add;
        // No list is open here, so there is nothing to do with a stored customer.
        add.setAddMode([](const parties::Customer &) {});
        add.show();
        QVERIFY(QTest::qWaitForWindowExposed(&add));
        QTest::keyClicks(child<QLineEdit>(add, "txtCustomer_0"), QStringLiteral("D1"));
        QTest::keyClicks(child<QLineEdit>(add, "txtCustomer_1"), QStringLiteral("Discount"));
        auto *discount = child<QLineEdit>(add, "txtCustomer_5");
        discount->setFocus();
        // Typing replaces whatever the box starts with; added to an existing 0 the test value
        // would be another text.
        discount->selectAll();
        // Key by key, as a clerk would enter it, so anything the box does while being typed in
        // takes part.
        QTest::keyClicks(discount, typed);
        child<QPushButton>(add, "OKButton")->click();
        if (taken) {
            QCOMPARE(prompt.lastText(), Saved);
            // Compared as numbers, since the stored form may have more decimals than the typed
            // 12.5.
            QCOMPARE(Db::scalar(co, QStringLiteral("select cast(cs_dis as double) from customer where cs_id='D1'")).toDouble(),
                     typed.toDouble());
        } else {
            QCOMPARE(prompt.lastText(), QStringLiteral("(ส่วนลดบิล %: 0 ถึง 100 ทศนิยมไม่เกิน 2 ตำแหน่ง %) "
                                                       "กรุณาระบุข้อมูล/ตัวเลขให้ถูกต้อง !"));
            // The cast gives both sides of QCOMPARE the same pointer type.
            QCOMPARE(add.focusWidget(), static_cast<QWidget *>(discount));
            // init() emptied the table, so 0 means that the refused customer was not stored even
            // without its discount.
            QCOMPARE(count(QStringLiteral("select count(*) from customer")), 0);
        }
    }
};

QTEST_MAIN(TestCustomerWindows)
#include "tst_customerwindows.moc"

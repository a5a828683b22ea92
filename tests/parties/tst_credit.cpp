// The client-credit registry as two logins use it: admin's entry is masked for somchai and cannot
// be changed by him, even past the window; his own entry saves, and saves again into the same row.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include "base/CompanyProfile.h"
#include "base/Database.h"
#include "base/NamedMessage.h"
#include "base/RecordVersion.h"
#include "base/SharedState.h"
#include "base/forms/ShowModal.h"
#include "parties/Credit.h"
#include "parties/forms/frmAddCredit.h"
#include "parties/forms/frmCredit.h"
#include "support/Controls.h"
#include "support/ErrorOf.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"

using namespace qv;
using namespace qv::parties;
using qv::test::child;
using qv::test::errorOf;
using qv::test::ScriptedPrompt;
using qv::test::TestDb;

namespace {
// A window test takes a save as done only when this exact text was the last one prompted; a
// refusal would have left a different text there.
const QString Saved = QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์");

// Only the name and the amount vary. The shop is built from the name, so นายบี gets the shop "ร้าน
// นายบี", which the company search below depends on. The number stays as CreditEntry sets it, and
// SaveCredit then adds a row; a test that wants a change sets number itself.
CreditEntry entry(const QString &name, const QString &amount)
{
    CreditEntry e;
    e.name = name;
    e.shop = QStringLiteral("ร้าน ") + name;
    e.address = QStringLiteral("ถนนสุขุมวิท");
    e.phone = QStringLiteral("081-000-0000");
    e.detail = QStringLiteral("ค้างชำระ\nสองงวด");
    e.amount = amount;
    return e;
}
}  // namespace

// One test database serves the whole run and init() empties the registry before each test, so the
// first entry saved in a test gets number 1. SaveCredit and ListCredit are handed the login as an
// argument, while the windows take it from the shared App state, so a test that opens a window
// calls as() first. Results are mostly checked by direct SQL, so that the list's masking and
// formatting cannot hide what was stored.
class TestCredit : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    // Set once in initTestCase() and used for both the calls under test and the checking queries.
    QString acc;

    // Gives the first value of the result as text, so counts are compared with strings such as
    // "0".
    QString value(const QString &sql) { return Db::scalar(acc, sql).toString(); }
    // Changes the login of the whole process and nothing puts it back, so a test must not count on
    // the login an earlier one left.
    void as(const QString &login, const QString &shown)
    {
        App::instance().login.LoginName = login;
        App::instance().login.AccountDisplayName = shown;
    }

private slots:
    void initTestCase()
    {
        db = std::make_unique<TestDb>();
        acc = db->account();
        // The windows are given no database name. If the program's account database were another
        // than acc, they would write to one place and the checks would read another.
        QCOMPARE(Db::accountDbName(), acc);
    }
    // Each test begins with an empty registry, its numbering included.
    void init() { db->runSql(acc, QStringLiteral("delete from db2credit; delete from keymark;")); }

    // The steps build on one another: row 1 is admin's and row 2 is somchai's to the end, and the
    // later searches need both of them still there.
    void twoLoginsAndTheServerDecides()
    {
        // An empty registry gives an empty result here; the one blank row belongs to the window's
        // list, not to ListCredit.
        QVERIFY(ListCredit(acc, QStringLiteral("admin")).empty());
        QCOMPARE(SaveCredit(acc, entry(QStringLiteral("นายเอ"), QStringLiteral("12345")), QStringLiteral("admin"),
                            QStringLiteral("ผู้ดูแลระบบ")), 1);
        // The return value is the new entry's number. The amount is typed with a thousands comma
        // and one decimal, to be checked in its stored form further down.
        QCOMPARE(SaveCredit(acc, entry(QStringLiteral("นายบี"), QStringLiteral("1,500.5")), QStringLiteral("somchai"),
                            QStringLiteral("สมชาย ใจดี")), 2);
        const auto seen = ListCredit(acc, QStringLiteral("somchai"));
        QCOMPARE(int(seen.size()), 2);
        // Masking hides the reporter only: the amount of the same row is still readable by
        // somchai, formatted from 12345 to 12,345.00.
        QCOMPARE(seen[0].reporter, MaskedReporter);
        QCOMPARE(seen[0].amount, QStringLiteral("12,345.00"));
        QCOMPARE(seen[1].reporter, QStringLiteral("สมชาย ใจดี"));
        QCOMPARE(seen[1].date, QDate::currentDate().toString(Qt::ISODate));
        // The typed 1,500.5 loses its comma and gains a second decimal. Casting to char on the
        // server keeps the comparison on the exact stored digits.
        QCOMPARE(value(QStringLiteral("select cast(cd_money as char) from db2credit where cd_no=2")), QStringLiteral("1500.50"));
        // The last eight characters are the time part, so this shows that the day is stored
        // without a time of day.
        QCOMPARE(value(QStringLiteral("select cd_date from db2credit where cd_no=2")).right(8), QStringLiteral("00:00:00"));
        // Case counts: "Admin" is not "admin".
        QCOMPARE(ListCredit(acc, QStringLiteral("Admin"))[0].reporter, MaskedReporter);
        // somchai cannot change admin's entry, whatever his window lets him press.
        CreditEntry other = entry(QStringLiteral("แก้โดยคนอื่น"), QStringLiteral("1"));
        // A number that names a stored row turns the save into a change of that row. The version
        // is not filled in here, and the answer must still be NoRights.
        other.number = 1;
        QCOMPARE(errorOf([&] { SaveCredit(acc, other, QStringLiteral("somchai"), QStringLiteral("สมชาย ใจดี")); }), err::NoRights);
        QCOMPARE(value(QStringLiteral("select cd_name from db2credit where cd_no=1")), QStringLiteral("นายเอ"));
        // No row 9 exists. The save must report that, and neither add an entry under that number
        // nor speak of rights.
        other.number = 9;
        QCOMPARE(errorOf([&] { SaveCredit(acc, other, QStringLiteral("somchai"), QString()); }), err::RecordNotFound);
        // The owner's change keeps the reporter and the login.
        other.number = 1;
        // The entry was built in the test and carries no version from the database, so it takes
        // the one row 1 has now.
        other.version = ReadCredit(acc, 1).version;
        // The name passed as reporter differs from the stored one on purpose. The row must still
        // read ผู้ดูแลระบบ afterwards, which shows that a change does not rewrite who registered
        // the entry.
        SaveCredit(acc, other, QStringLiteral("admin"), QStringLiteral("ชื่ออื่น"));
        QCOMPARE(value(QStringLiteral("select concat(cd_name,'|',cd_regis,'|',cd_login) from db2credit where cd_no=1")),
                 QStringLiteral("แก้โดยคนอื่น|ผู้ดูแลระบบ|admin"));

        // Search on name or company, a typed value never part of the statement.
        QCOMPARE(int(ListCredit(acc, QStringLiteral("admin"), QStringLiteral("ร้าน นายบี")).size()), 1);
        // Pasted into the statement this text would make the condition true for both rows; as a
        // bound value it is a name nobody has.
        QCOMPARE(int(ListCredit(acc, QStringLiteral("admin"), QStringLiteral("' or '1'='1")).size()), 0);
        // Empty search text means no filter, not a search for an empty name.
        QCOMPARE(int(ListCredit(acc, QStringLiteral("admin"), QString()).size()), 2);
    }

    void badInputStoresNothing_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("pictureBytes");
        QTest::addColumn<int>("error");
        // Each row spoils one thing: the first three have a bad amount and no picture, the last a
        // good amount and a bad picture. The error can then come from one cause only.
        QTest::newRow("empty amount") << "" << 0 << 13;
        QTest::newRow("amount with letters") << "12a" << 0 << 13;
        QTest::newRow("two points") << "1.2.3" << 0 << 13;
        // One byte over the limit is the smallest picture that has to be refused.
        QTest::newRow("picture past the limit") << "5" << int(MaxProfilePictureBytes + 1) << int(err::ValueDoesNotFit);
    }
    void badInputStoresNothing()
    {
        QFETCH(QString, amount);
        QFETCH(int, pictureBytes);
        QFETCH(int, error);
        // A size of 0 makes an empty byte array, so the amount rows are saved without a picture.
        QCOMPARE(errorOf([&] {
                     SaveCredit(acc, entry(QStringLiteral("x"), amount), QStringLiteral("admin"), QString(),
                                QByteArray(pictureBytes, 'x'));
                 }),
                 error);
        // The registry was empty at the start, so a count of 0 proves that the refused save left
        // no partial row.
        QCOMPARE(value(QStringLiteral("select count(*) from db2credit")), QStringLiteral("0"));
    }

    void numbersStopAt32767()
    {
        // The highest number is put straight into the table. init() has emptied keymark, so the
        // overflow expected below can only follow from this row: the next number would be 32768.
        db->runSql(acc, QStringLiteral("insert into db2credit (cd_no, cd_login) values (32767, 'admin')"));
        QCOMPARE(errorOf([&] { SaveCredit(acc, entry(QStringLiteral("x"), QStringLiteral("1")), QStringLiteral("admin"), QString()); }),
                 err::Overflow);
        // The one row is the one inserted above; the refused entry must not reuse a lower free
        // number either.
        QCOMPARE(value(QStringLiteral("select count(*) from db2credit")), QStringLiteral("1"));
    }

    // A search that finds nothing after one that found entries: the list is its one blank row,
    // nothing of the search before (no number a double-click would open).
    void searchFindingNothingLeavesNoOldRow_data()
    {
        // The text of the first search, with the number of entries it must find. An empty text
        // lists both entries.
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("found");
        QTest::newRow("one found") << QStringLiteral("มาลี") << 1;
        QTest::newRow("all listed") << QString() << 2;
    }
    void searchFindingNothingLeavesNoOldRow()
    {
        QFETCH(QString, first);
        QFETCH(int, found);
        as(QStringLiteral("admin"), QStringLiteral("ผู้ดูแลระบบ"));
        SaveCredit(acc, entry(QStringLiteral("มาลี"), QStringLiteral("500")), QStringLiteral("admin"), QStringLiteral("ผู้ดูแลระบบ"));
        SaveCredit(acc, entry(QStringLiteral("สมศรี"), QStringLiteral("700")), QStringLiteral("admin"), QStringLiteral("ผู้ดูแลระบบ"));
        // Declared before the window and so destroyed after it, which keeps it there for any
        // prompt the window raises.
        ScriptedPrompt prompt;
        frmCredit w;
        w.show();
        // Keyboard focus is only given inside an active window, so setFocus() below would have no
        // effect earlier.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QVERIFY(w.load());
        auto *search = child<QLineEdit>(w, "txtSearch");
        search->setFocus();
        search->insert(first);  // Thai text comes by the input method, not as key codes
        QTest::keyClick(search, Qt::Key_Return);
        // The heading counts as a row: one entry found makes two rows, two entries make three.
        QCOMPARE(w.list()->rows(), found + 1);
        QVERIFY(!w.list()->text(1, 0).isEmpty());
        // Selecting the old text makes the typed letters replace it; otherwise the second search
        // would be for "มาลีqqq".
        search->selectAll();
        QTest::keyClicks(search, QStringLiteral("qqq"));
        QTest::keyClick(search, Qt::Key_Return);
        // Heading plus blank row gives 2, the same count as one entry found. The row count alone
        // cannot tell a blank row from a stale one, so each cell is checked as well.
        QCOMPARE(w.list()->rows(), 2);
        for (int c = 0; c < w.list()->cols(); ++c)
            QCOMPARE(w.list()->text(1, c), QString());
        // A double-click on the blank row opens nothing.
        int opened = 0;
        // The runner stands in for showing a dialog: it counts the attempt and answers as if the
        // dialog had been cancelled.
        const ModalRunner previous = SetModalRunner([&](QDialog *) { ++opened; return int(QDialog::Rejected); });
        w.chooseRow(1);
        w.openSelected();
        // Put back before the comparison, because a failing QCOMPARE leaves the function at once
        // and the runner refers to the local counter.
        SetModalRunner(previous);
        QCOMPARE(opened, 0);
    }

    // An entry deleted at another desk while its window is open: the save names it as the window
    // shows it and writes nothing back; then asks (No preset) whether to keep the clerk's entry as a
    // new one. Yes stores it once, with the typed phone and the picture the window showed, and a
    // further Save changes that new entry; No stores nothing.
    void savingAnEntryDeletedMeanwhile_data()
    {
        QTest::addColumn<bool>("keep");
        QTest::newRow("kept as a new entry") << true;
        QTest::newRow("not kept") << false;
    }
    void savingAnEntryDeletedMeanwhile()
    {
        QFETCH(bool, keep);
        // These bytes are no real image. They only have to come back unchanged from the window
        // into the new row.
        const QByteArray picture("the entry's picture");
        SaveCredit(acc, entry(QStringLiteral("นายเอ"), QStringLiteral("100")), QStringLiteral("admin"), QStringLiteral("ผู้ดูแลระบบ"),
                   picture);
        as(QStringLiteral("admin"), QStringLiteral("ผู้ดูแลระบบ"));
        ScriptedPrompt prompt;
        // Queued before the click, since the question is asked and answered while the save is
        // still running.
        prompt.answers.enqueue(keep);
        frmAddCredit w;
        QVERIFY(w.load(1));
        auto *phone = child<QLineEdit>(w, "txtAddCredit_3");
        phone->selectAll();
        QTest::keyClicks(phone, QStringLiteral("089-111-2222"));
        // The order matters: the window has already loaded the entry and holds an edit, so only
        // its save can find out that the row is gone.
        db->runSql(acc, QStringLiteral("delete from db2credit where cd_no=1;"));
        auto *save = child<QPushButton>(w, "cmdSave");
        QTest::mouseClick(save, Qt::LeftButton);
        // Finds the first message box shown. The question must be the very next prompt, so the
        // user learns what happened before being asked.
        const auto gone = std::find_if(prompt.shown.cbegin(), prompt.shown.cend(),
                                       [](const ScriptedPrompt::Shown &b) { return b.kind == QLatin1String("message"); });
        QVERIFY(gone != prompt.shown.cend());
        QCOMPARE(gone->text, NamedErrorText(err::RecordNotFound,
                                            QStringLiteral("ประวัติผู้ว่าจ้าง 1 นายเอ ถูกลบไปแล้ว ข้อมูลที่แก้ไขยังไม่ได้บันทึก"))
                                 .message);
        // Guards the lines below, which read the element after the message and would otherwise run
        // past the end of the list.
        QVERIFY2(std::next(gone) != prompt.shown.cend(), "no question followed the message");
        QCOMPARE(std::next(gone)->kind, QStringLiteral("question"));
        QCOMPARE(std::next(gone)->preset, Prompt::Answer::No);
        // The typed phone must survive the failed save whichever answer was given.
        QCOMPARE(phone->text(), QStringLiteral("089-111-2222"));
        if (!keep) {
            QCOMPARE(value(QStringLiteral("select count(*) from db2credit")), QStringLiteral("0"));
            return;
        }
        QCOMPARE(prompt.lastText(), Saved);
        // The window must now hold the new entry's number. Without it the second click would add
        // another row, and the count of 1 below would fail.
        QVERIFY(w.number() > 0);
        QTest::mouseClick(save, Qt::LeftButton);
        QCOMPARE(prompt.lastText(), Saved);
        QCOMPARE(value(QStringLiteral("select count(*) from db2credit")), QStringLiteral("1"));
        // The picture is compared on the server, where cd_image=? gives 1 for equal bytes. The
        // name and amount come from the deleted entry, the phone from the typing.
        QCOMPARE(Db::scalar(acc,
                            QStringLiteral("select concat(cd_no,'|',cd_name,'|',cd_tell,'|',cd_money,'|',cd_login,'|',cd_image=?) "
                                           "from db2credit"),
                            {picture})
                     .toString(),
                 QStringLiteral("%1|นายเอ|089-111-2222|100.00|admin|1").arg(w.number()));
    }

    void windowsAsSomchai()
    {
        SaveCredit(acc, entry(QStringLiteral("นายเอ"), QStringLiteral("12345")), QStringLiteral("admin"), QStringLiteral("ผู้ดูแลระบบ"));
        as(QStringLiteral("somchai"), QStringLiteral("สมชาย ใจดี"));
        ScriptedPrompt prompt;
        QTemporaryDir dir;
        const QString good = dir.filePath(QStringLiteral("card.png"));
        QImage img(8, 4, QImage::Format_RGB32);
        img.fill(Qt::blue);
        QVERIFY(img.save(good));
        // Named like a picture but holding plain text, so it can only be refused for what is in
        // it.
        const QString bad = dir.filePath(QStringLiteral("card.jpg"));
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("no picture");
        f.close();

        // Tells the runner which opening it is handling. The runner reads it when a dialog opens,
        // so it is set before each call that opens one.
        QString step;
        const ModalRunner previous = SetModalRunner([&](QDialog *d) {
            auto *add = qobject_cast<frmAddCredit *>(d);
            if (!add)
                return int(QDialog::Rejected);
            auto *save = child<QPushButton>(*add, "cmdSave");
            if (step == QLatin1String("admin's")) {
                // QVERIFY and QCOMPARE return without a value when they fail, which a lambda
                // returning int does not allow. The inner lambda takes that return; the failure is
                // recorded and the runner goes on.
                [&] {
                    QVERIFY(!save->isEnabled());
                    QCOMPARE(add->fieldText(5), QStringLiteral("12,345.00"));
                }();
            } else {
                add->setFieldText(0, QStringLiteral("นายซี"));
                add->setFieldText(5, QStringLiteral("abc"));
                save->click();
                [&] { QCOMPARE(prompt.lastTitle(), QStringLiteral("ระบุข้อมูล")); }();
                add->setFieldText(5, QStringLiteral("12345"));
                // Setting the text from code does not emit editingFinished, so the signal is
                // raised by hand to run what leaving the box would run.
                QMetaObject::invokeMethod(child<QLineEdit>(*add, "txtAddCredit_5"), "editingFinished");
                [&] {
                    QVERIFY(!add->choosePicture(bad));
                    QCOMPARE(prompt.lastTitle(), QStringLiteral("รูปภาพไม่ถูกต้อง"));
                    QVERIFY(add->choosePicture(good));
                }();
                // The first Save adds the entry and the window stays open. The phone is then
                // changed and saved again, which must alter the same entry.
                save->click();
                add->setFieldText(3, QStringLiteral("089-999-9999"));
                save->click();
                [&] { QCOMPARE(prompt.lastText(), Saved); }();
            }
            return int(QDialog::Accepted);
        });
        frmCredit w;
        QVERIFY(w.load());
        QCOMPARE(w.list()->text(1, 3), MaskedReporter);
        QCOMPARE(w.list()->text(1, 2), QStringLiteral("12,345.00"));
        // A double-click before any click: 3021 and no dialog.
        w.openSelected();
        QCOMPARE(prompt.lastText(), QStringLiteral("ไม่พบข้อมูล หรือมีการระบุสเปควัสดุที่ไม่ถูกต้อง"));
        w.chooseRow(1);
        step = QStringLiteral("admin's");
        w.openSelected();
        step = QStringLiteral("new");
        child<QPushButton>(w, "cmdAdd")->click();
        // The runner refers to step and prompt, both local to this test, so it must not stay
        // installed after it.
        SetModalRunner(previous);
        // Two Saves of one opening: one entry, the second Save changed it.
        QCOMPARE(value(QStringLiteral("select count(*) from db2credit")), QStringLiteral("2"));
        QCOMPARE(value(QStringLiteral("select concat(cd_name,'|',cd_tell,'|',cd_money,'|',cd_login,'|',length(cd_image)>0) "
                                      "from db2credit where cd_no=2")),
                 QStringLiteral("นายซี|089-999-9999|12345.00|somchai|1"));
        // The list shows it after a search.
        child<QPushButton>(w, "cmdSearch")->click();
        // Row 2 is somchai's own entry, so his name is shown where row 1 has the mask.
        QCOMPARE(w.list()->text(2, 3), QStringLiteral("สมชาย ใจดี"));
    }
};

QTEST_MAIN(TestCredit)
#include "tst_credit.moc"

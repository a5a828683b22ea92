// The part editor: the entry's checks (13, 109), a member joining a selection group, a new
// selection group, pictures (a file that is no picture is refused), the rights lock of code 37,
// and the save over three companies of one group with a failing one: Cancel, then save again
// gives one row with one key and one record number everywhere.
#include <QtTest>
#include <cmath>
#include <QCheckBox>
#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

#include "base/Database.h"
#include "base/Errors.h"
#include "base/Maintainer.h"
#include "base/SharedState.h"
#include "base/NumberKind.h"
#include "catalogue/PartEntry.h"
#include "catalogue/PartTable.h"
#include "catalogue/forms/frmAddPart.h"
#include "catalogue/forms/frmPartsUnit.h"
#include "base/forms/GridView.h"
#include "support/Controls.h"
#include "support/PartWay.h"
#include "support/ScriptedPrompt.h"
#include "support/TableLocks.h"
#include "support/TestDb.h"

using namespace qv;
using namespace qv::catalogue;
using qv::test::child;
using qv::test::ScriptedPrompt;
using qv::test::TestDb;

namespace {

// Picks the group as a user would. Setting the index from code does not raise activated, which Qt
// sends for a user's choice alone, so the helper emits it by hand. A name the box lacks gives -1
// and fails the QVERIFY; that returns from this helper only, so the calling test runs on and its
// own checks follow.
void chooseGroup(frmAddPart &w, const QString &name)
{
    auto *box = child<QComboBox>(w, QStringLiteral("cboProfile"));
    const int i = box->findText(name);
    QVERIFY(i >= 0);
    box->setCurrentIndex(i);
    emit box->activated(i);
}

// Unlike chooseGroup this emits no activated: the form hears of the choice through the box's index
// change alone, and a choice that is already current changes nothing.
void choose(frmAddPart &w, const QString &combo, const QString &text)
{
    auto *box = child<QComboBox>(w, combo);
    const int i = box->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    box->setCurrentIndex(i);
}

// Gives the first value of the query as a whole number. The save test also reads a part's record
// number with it, not just counts. A value that does not convert comes back as 0.
qint64 count(const QString &db, const QString &sql, const QVariantList &binds = {})
{
    return Db::scalar(db, sql, binds).toLongLong();
}

}  // namespace

// The tests share one demo database and the one App object, and Qt Test runs the slots in the
// order they are declared. That order matters: the rights test counts four sliding parts, and the
// save test after it adds a fifth to the same group. A new test that writes rows belongs after
// those that count them, or has to undo its writes.
class TestPartEditor : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    // Database names of the three companies. The login works in c1; c2 and c3 are reached because
    // a save covers the whole group.
    QString c1, c2, c3;
    // Holds the picture files the save test writes; the directory is removed along with the test
    // object.
    QTemporaryDir dir;

private slots:
    void initTestCase()
    {
        // Runs once before the other slots, so what it sets up has to suit them all; nothing here
        // is reset between tests.
        db = std::make_unique<TestDb>(true);
        c1 = db->company();
        c2 = db->addCompany(QStringLiteral("00002"), true);
        c3 = db->addCompany(QStringLiteral("00003"), true);
        const QStringList logins{QStringLiteral("Maint"), QStringLiteral("clerk2"), QStringLiteral("clerk3")};
        const QStringList companies{c1, c2, c3};
        // Each company gets its own login and record number but the same d2_oem, G1. That shared
        // value is also the login's OemGroup below, which makes the three databases one group for
        // the saves.
        for (int i = 0; i < 3; ++i)
            Db::executeAccount(QStringLiteral("insert into db2go (d2_no,d2_musra,d2_oem,d2_db) values (?,?,?,?)"),
                               {i + 1, logins[i], QStringLiteral("G1"), companies[i]});
        App &app = App::instance();
        // The maintainer's login name is set to the very name that logs in on the next line, so
        // the tests run as the maintainer.
        app.settings.setValue(kMaintainerLoginKey, QStringLiteral("Maint"));
        app.login.LoginName = QStringLiteral("Maint");
        app.login.OemGroup = QStringLiteral("G1");
        app.login.DataDbName = c1;
    }

    // Each row gives the entry's fields and the error number expected of it, with 0 for an entry
    // that is accepted. Every row keeps to one fault at most, so the number can only come from the
    // check the row is named after.
    void entryChecks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<qint64>("selection");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("counts");
        QTest::addColumn<int>("error");
        QTest::newRow("a plain part") << "สกรู" << "-" << qint64(0) << "" << "" << "1" << 0;
        QTest::newRow("no name") << "" << "-" << qint64(0) << "" << "" << "1" << 13;
        // A count is read by its kind: anything else names it (100).
        QTest::newRow("a count of two points") << "สกรู" << "-" << qint64(0) << "" << "" << "1.2.3" << 100;
        QTest::newRow("an empty count") << "สกรู" << "-" << qint64(0) << "" << "" << "" << 100;
        // 1.125 reads well as a number; it is its third decimal that the kind refuses, where
        // "1.2.3" is no number at all.
        QTest::newRow("a count with three decimals") << "สกรู" << "-" << qint64(0) << "" << "" << "1.125" << 100;
        // Kind 0 needs a typed range: 80-120 passes, an empty one gives 109, and so does 120-80,
        // whose lower end lies above its upper.
        QTest::newRow("weight range") << "ล้อ" << "0" << qint64(13) << "80-120" << "" << "1" << 0;
        QTest::newRow("no weight range") << "ล้อ" << "0" << qint64(13) << "" << "" << "1" << 109;
        QTest::newRow("a weight that is no range") << "ล้อ" << "0" << qint64(13) << "120-80" << "" << "1" << 109;
        // Kind 3 is satisfied by the chosen code even with selection number 0, and the composed
        // part then carries xxxL as its use. The next row leaves out the code alone and gets 109.
        QTest::newRow("side without group") << "มือจับ" << "3" << qint64(0) << "" << "xxxL" << "1" << 0;
        QTest::newRow("side not chosen") << "มือจับ" << "3" << qint64(0) << "" << "" << "1" << 109;
        // Kind 4 asks for neither a typed use nor a chosen code: both are empty here and the part
        // is still accepted with selection number 19.
        QTest::newRow("no reference") << "มือจับ" << "4" << qint64(19) << "" << "" << "1" << 0;
    }

    // The entry takes the counts as numbers its boxes' kind read: one past the kind's range is
    // refused (100) whoever hands it in.
    void entryRefusesACountPastItsKind_data()
    {
        QTest::addColumn<double>("unitCount");
        QTest::addColumn<double>("subCount");
        QTest::addColumn<int>("error");
        QTest::newRow("counts of 12 and 1") << 12.0 << 1.0 << 0;
        // The refused count stands once in the main unit and once in the sub-unit, so both fields
        // are shown to be checked.
        QTest::newRow("a negative count") << -1.0 << 1.0 << 100;
        QTest::newRow("a sub-count past the range") << 1.0 << 1e10 << 100;
        // Comparisons with NaN come out false, so a check asking only whether the value is below
        // the least or above the greatest would let it pass. This row holds the entry to refusing
        // it.
        QTest::newRow("no number") << std::nan("") << 1.0 << 100;
    }
    void entryRefusesACountPastItsKind()
    {
        QFETCH(double, unitCount);
        QFETCH(double, subCount);
        QFETCH(int, error);
        PartEntry e;
        e.group = 5;
        e.name = QStringLiteral("สกรู");
        e.unitCount = unitCount;
        e.subCount = subCount;
        e.mainUnit = e.subUnit = QStringLiteral("ตัว");
        // Stays 0 unless an error is thrown, so the one comparison at the end covers both ways to
        // fail: an accepted entry that should be refused, and a refusal with the wrong number.
        int got = 0;
        try {
            const PartRow r = ComposePart(c1, e);
            QCOMPARE(r.unitCount, unitCount);
            QCOMPARE(r.subCount, subCount);
        } catch (const QvError &err) {
            got = err.number();
        }
        QCOMPARE(got, error);
    }
    void entryChecks()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(qint64, selection);
        QFETCH(QString, typed);
        QFETCH(QString, code);
        QFETCH(QString, counts);
        QFETCH(int, error);
        // Starts from a valid entry, with a group, a sub-count of 1 and both units filled, and
        // lays the row's values over it.
        PartEntry e;
        e.group = 5;
        e.name = name;
        e.selectionKind = kind;
        e.selectionNumber = selection;
        e.typedUse = typed;
        e.chosenUseCode = code;
        e.subCount = 1;
        e.mainUnit = e.subUnit = QStringLiteral("ตัว");
        int got = 0;
        try {
            // The count as its box reads it, by the kind the box declares, then the entry.
            e.unitCount = ReadTypedOrThrow(*ParseNumberDeclaration(QString::fromLatin1(kPartUnitCountKind)), counts,
                                           QStringLiteral("หน่วยนับของหน่วยหลัก"))
                              .value;
            const PartRow r = ComposePart(c1, e);
            // A part has one use field for both sources: the typed range when there is one,
            // otherwise the chosen code. The plain part has neither and must come out with an
            // empty use.
            QCOMPARE(r.use, typed.isEmpty() ? code : typed);
            QCOMPARE(r.rubber, selection);
        } catch (const QvError &err) {
            got = err.number();
        }
        QCOMPARE(got, error);
    }

    // The window is loaded with true, which locks both buttons. Choosing a group also sets the
    // buttons' state, so the lock is checked after each of two choices: the selection groups
    // first, then an ordinary group of parts.
    void rightsCode37LocksAddAndUnit()
    {
        ScriptedPrompt prompt;
        frmAddPart w;
        QVERIFY(w.load(true));
        w.show();
        auto *add = child<QPushButton>(w, QStringLiteral("cmdAdd"));
        auto *unit = child<QPushButton>(w, QStringLiteral("cmdUnit"));
        for (const QString &g : {QStringLiteral("กลุ่มตัวเลือกอุปกรณ์"), QStringLiteral("อุปกรณ์บานเลื่อน")}) {
            chooseGroup(w, g);
            QVERIFY(!add->isEnabled());
            QVERIFY(!unit->isEnabled());
        }
        chooseGroup(w, QStringLiteral("อุปกรณ์บานเลื่อน"));
        QCOMPARE(w.loadedPartCount(), 4);  // the sliding parts of the demo
        // Row 0 of the grid holds the headings, so the first part stands in row 1, with its key in
        // column 0.
        QCOMPARE(w.mfgAddPart.text(1, 0), QStringLiteral("0004"));
        QCOMPARE(w.mfgAddPart.text(1, 6), QStringLiteral("0-40"));
    }

    // Follows one window through four steps: entering a part, a save that fails in the third
    // company, the repeated save that completes it, and a further save stopped by a locked table.
    // Each step starts from the state the one before left in the window and the databases.
    void saveOverThreeCompaniesWithAFailingOne()
    {
        test::RetryStepPrompt prompt;
        frmAddPart w;
        QVERIFY(w.load());
        w.show();
        chooseGroup(w, QStringLiteral("อุปกรณ์บานเลื่อน"));
        // A picture that is no picture is refused and given to no row.
        const QString bad = dir.filePath(QStringLiteral("bad.jpg"));
        const QString good = dir.filePath(QStringLiteral("roller.png"));
        {
            // The block closes the file at its end, so the bytes are on disk before the form opens
            // it.
            QFile f(bad);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a picture");
        }
        QImage img(8, 8, QImage::Format_RGB32);
        img.fill(Qt::red);
        QVERIFY(img.save(good));
        // The file dialog is answered in this order: the first choosePicture gets the bad file,
        // the second the good one. The picture found in each company at the end shows that the
        // refusal did not stop the later choice.
        prompt.fileAnswers << bad << good;
        w.choosePicture();
        QCOMPARE(prompt.lastTitle(), QStringLiteral("รูปภาพไม่ถูกต้อง"));
        w.choosePicture();

        child<QLineEdit>(w, QStringLiteral("txtPart_0"))->setText(QStringLiteral("ล้อบานเลื่อน รับน้ำหนัก 120 กก."));
        choose(w, QStringLiteral("cboRubber_0"), QStringLiteral("ล้อบานเลื่อน (เลือกตามน้ำหนักบาน)"));
        auto *use = child<QLineEdit>(w, QStringLiteral("txtUse"));
        // Asks for the widget's own hidden flag, which the form clears once the chosen selection
        // group needs a weight range.
        QVERIFY(!use->isHidden());
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("cmdAdd")), Qt::LeftButton);
        QCOMPARE(prompt.lastTitle(), QStringLiteral("เงื่อนไขการใช้งาน"));  // 109: no range typed
        use->setText(QStringLiteral("80-120"));
        child<QLineEdit>(w, QStringLiteral("txtPart_1"))->setText(QStringLiteral("1"));
        child<QLineEdit>(w, QStringLiteral("txtPart_2"))->setText(QStringLiteral("1"));
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("cmdAdd")), Qt::LeftButton);
        // Heading, the four loaded parts and the new one. The new row is therefore row 5, which
        // the checks below rely on.
        QCOMPARE(w.mfgAddPart.rows(), 6);
        QCOMPARE(w.mfgAddPart.text(5, 7), QStringLiteral("80-120"));
        // Under "ลำดับ" the new row shows its selection group's number, as the loaded rows do.
        QCOMPARE(w.mfgAddPart.text(0, 3), QStringLiteral("ลำดับ"));
        QCOMPARE(w.mfgAddPart.text(5, 3), QStringLiteral("13"));
        // Compares the last loaded row with its own text read as a number and written back. An
        // empty cell would give "0", and padding such as "013" would give "13", so either would
        // fail.
        QCOMPARE(w.mfgAddPart.text(4, 3), QString::number(w.mfgAddPart.text(4, 3).toInt()));

        // The third company lacks the selection group: its turn fails, Cancel ends the save.
        Db::execute(c3, QStringLiteral("update partprice set pt_group=1 where pt_field='0003'"));
        // False is Cancel in the box the third company's failure brings up.
        prompt.answers << false;
        // Beside the box, and after Cancel, the progress counts the two companies stored, not the
        // third, and says the save stopped there.
        const auto progress = [&w] {
            // Joins label, bar value and maximum into one text, so that one comparison catches any
            // of them being out of step.
            return QStringLiteral("%1 %2/%3").arg(child<QLabel>(w, QStringLiteral("lblProgress"))->text())
                .arg(child<QProgressBar>(w, QStringLiteral("prgParts"))->value())
                .arg(child<QProgressBar>(w, QStringLiteral("prgParts"))->maximum());
        };
        QString besideTheBox;
        // Called while the retry box is open, which is the only moment to see what the window
        // shows beside it.
        prompt.atRetry = [&] { besideTheBox = progress(); };
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("OKButton")), Qt::LeftButton);
        // The last box tells where the save stands, so the failure is the one before it, and its
        // title ends in the number of the company that failed. With fewer than two boxes shown,
        // value() gives an empty entry and the check fails instead of reading outside the list.
        QVERIFY(prompt.shown.value(prompt.shown.size() - 2).title.endsWith(QStringLiteral(" 3")));
        // Then where the save stands: in the first two companies, not in the third.
        QCOMPARE(prompt.lastText(), test::StandsText(err::StandsPartWay, {c1, c2}, {c3}));
        // Two of three companies are done: 2 * 100 / 3 is 66.67, shown without its fraction as 66.
        QCOMPARE(besideTheBox, QStringLiteral("บันทึกไม่สำเร็จ (3)......66 % 2/3"));
        QCOMPARE(progress(), besideTheBox);
        // The row is still in the grid after Cancel and carries the key it was stored under. The
        // repeated save has to use this key again; a fresh one would leave a second copy in the
        // first two companies.
        const QString key = w.mfgAddPart.text(5, 0);
        const QString byKey = QStringLiteral("select count(*) from partprice where pt_field=?");
        QCOMPARE(count(c1, byKey, {key}), 1);
        QCOMPARE(count(c2, byKey, {key}), 1);
        QCOMPARE(count(c3, byKey, {key}), 0);

        // Puts the selection group back where the third company's turn can find it, so the same
        // save can now go through.
        Db::execute(c3, QStringLiteral("update partprice set pt_group=2 where pt_field='0003'"));
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("OKButton")), Qt::LeftButton);
        QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
        // A complete save empties the grid down to the heading and one more row, where the
        // cancelled one kept its rows for the next try.
        QCOMPARE(w.mfgAddPart.rows(), 2);
        // The first company's record number is the measure for all three, since the part must be
        // the same record throughout the group.
        const qint64 no = count(c1, QStringLiteral("select pt_no from partprice where pt_field=?"), {key});
        // Looking for the description finds a second copy under any key: had the repeat drawn a
        // new key, c1 and c2 would count 2. Reading by the key then shows that c3 took over the
        // key and number the others already had.
        for (const QString &c : {c1, c2, c3}) {
            QCOMPARE(count(c, QStringLiteral("select count(*) from partprice where pt_desc=?"),
                           {QStringLiteral("ล้อบานเลื่อน รับน้ำหนัก 120 กก.")}), 1);
            const auto part = ReadPart(c, key);
            QVERIFY(part);
            QCOMPARE(part->no, no);
            QCOMPARE(part->rubber, 13);
            QCOMPARE(part->use, QStringLiteral("80-120"));
            // Decodes the stored bytes, so a column holding something that is no picture fails as
            // well as an empty one.
            QVERIFY(!QImage::fromData(part->image).isNull());
        }

        // The next part is saved while another program holds the second company's parts: the
        // save stops as its number is drawn, before any company (131, not a read's 135), and the
        // bar beside the box shows no company done, never the end of the save before it.
        child<QLineEdit>(w, QStringLiteral("txtPart_0"))->setText(QStringLiteral("ล้อบานเลื่อน รับน้ำหนัก 150 กก."));
        choose(w, QStringLiteral("cboRubber_0"), QStringLiteral("ล้อบานเลื่อน (เลือกตามน้ำหนักบาน)"));
        use->setText(QStringLiteral("120-150"));
        child<QLineEdit>(w, QStringLiteral("txtPart_1"))->setText(QStringLiteral("1"));
        child<QLineEdit>(w, QStringLiteral("txtPart_2"))->setText(QStringLiteral("1"));
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("cmdAdd")), Qt::LeftButton);
        QString besideTheBusyBox;
        prompt.atMessage = [&] { besideTheBusyBox = progress(); };
        // Drops the boxes of the earlier saves, so the message looked for below must come from
        // this one.
        prompt.shown.clear();
        {
            // The table is held only inside this block. It has to be released before the counts at
            // the end read the same table in c2.
            test::TableHolder holder(db->settings(), c2, QStringLiteral("partprice"));
            QVERIFY2(holder.locked(), qPrintable(holder.why()));
            QTest::mouseClick(child<QPushButton>(w, QStringLiteral("OKButton")), Qt::LeftButton);
        }
        QVERIFY2(prompt.told(errorText(err::RecordBusy).message), qPrintable(prompt.lastText()));
        const auto *bar = child<QProgressBar>(w, QStringLiteral("prgParts"));
        // The save before it ended at three of three. A bar not reset at the start would still be
        // full here and tell the clerk that the refused save was done.
        QVERIFY2(bar->value() < bar->maximum() && !besideTheBusyBox.contains(QStringLiteral("100 %")), qPrintable(besideTheBusyBox));
        // The first company's table was not held, yet it must have no row either: that shows the
        // stop came before the first write.
        for (const QString &c : {c1, c2, c3})
            QCOMPARE(count(c, QStringLiteral("select count(*) from partprice where pt_desc=?"),
                           {QStringLiteral("ล้อบานเลื่อน รับน้ำหนัก 150 กก.")}), 0);
    }

    // The group's list carries no pictures: a stored part's photograph is read when its row is
    // clicked, and a part without one leaves the picture box empty.
    void storedPhotographShowsWhenItsRowIsClicked()
    {
        // The photograph is put straight into the table, so the form can only get it from the
        // database.
        ScriptedPrompt prompt;
        QImage photo(224, 158, QImage::Format_RGB32);
        photo.fill(Qt::darkCyan);
        QByteArray bytes;
        {
            QBuffer buffer(&bytes);
            QVERIFY(buffer.open(QIODevice::WriteOnly));
            QVERIFY(photo.save(&buffer, "JPEG"));
        }
        Db::execute(c1, QStringLiteral("update partprice set pt_image=? where pt_field='0002'"), {bytes});
        frmAddPart w;
        QVERIFY(w.load());  // the first group, as the menu opens the window
        w.show();
        auto *view = child<GridView>(w, QStringLiteral("mfgAddPart"));
        auto *box = child<QLabel>(w, QStringLiteral("picPartImage"));
        // Finds the row by its key and clicks into its second column. The click goes to the
        // viewport, because that is the widget in a scrolling view which receives the mouse. A key
        // not listed ends the search at the row count and fails by name.
        const auto click = [&](const QString &key) {
            const QAbstractItemModel *shown = view->model();
            int row = 0;
            while (row < shown->rowCount() && shown->index(row, 0).data().toString() != key)
                ++row;
            QVERIFY2(row < shown->rowCount(), qPrintable(key));
            const QRect cell = view->visualRect(shown->index(row, 1));
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        };
        click(QStringLiteral("0002"));
        QVERIFY(!box->pixmap().isNull());
        // Qt's darkCyan is 0, 128, 128. The photograph is one flat colour, so its centre pixel is
        // enough, and a margin of 20 allows for the loss in JPEG.
        const QColor shown = box->pixmap().toImage().pixelColor(box->pixmap().rect().center());
        QVERIFY2(shown.red() < 20 && std::abs(shown.green() - 128) < 20 && std::abs(shown.blue() - 128) < 20,
                 qPrintable(shown.name()));  // the stored photograph, within what JPEG keeps
        // The part without a photograph is clicked second on purpose: a picture left over from
        // 0002 would still be in the box.
        click(QStringLiteral("0001"));
        QVERIFY(box->pixmap().isNull());
        Db::execute(c1, QStringLiteral("update partprice set pt_image=null where pt_field='0002'"));
    }

    // In the group of selection groups an entry makes a new group instead of a part: the window
    // offers a reference kind in place of the part number, and the stored row keeps that kind in
    // its own fields.
    void newSelectionGroupByReferenceKind()
    {
        ScriptedPrompt prompt;
        frmAddPart w;
        QVERIFY(w.load());
        w.show();
        chooseGroup(w, QStringLiteral("กลุ่มตัวเลือกอุปกรณ์"));
        QVERIFY(!child<QComboBox>(w, QStringLiteral("cboPartType"))->isHidden());
        QVERIFY(child<QLineEdit>(w, QStringLiteral("txtPartNo"))->isHidden());
        // Here load() is called without the lock of the rights test, so it is the chosen group
        // itself that switches the unit button off.
        QVERIFY(!child<QPushButton>(w, QStringLiteral("cmdUnit"))->isEnabled());
        QCOMPARE(child<QComboBox>(w, QStringLiteral("cboUnit_1"))->currentIndex(), 8);
        child<QLineEdit>(w, QStringLiteral("txtPart_0"))->setText(QStringLiteral("ยางตามความหนากระจก"));
        // The index chosen here is what the row must carry as its setGroup, "1", in every company.
        child<QComboBox>(w, QStringLiteral("cboPartType"))->setCurrentIndex(1);
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("cmdAdd")), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("OKButton")), Qt::LeftButton);
        QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
        for (const QString &c : {c1, c2, c3}) {
            const auto groups = ReadSelectionGroups(c);
            // Takes the last group of the list as the new one, which holds while its number is the
            // highest.
            const PartRow &g = groups.back();
            QCOMPARE(g.desc, QStringLiteral("ยางตามความหนากระจก"));
            QCOMPARE(g.setGroup, QStringLiteral("1"));
            QCOMPARE(g.partNo, QStringLiteral("1"));
            QCOMPARE(g.mainUnit, QStringLiteral("-"));
            QCOMPARE(g.unTag, QStringLiteral("1"));
            QCOMPARE(g.rubber, 22);  // after the demo's 13, 19 and 21, never a grid position
        }
    }

    // The bulk editor: edits keyed by part and column reach every company; a group without
    // parts shows none of the group before; a count that is no number is refused.
    void bulkEditReachesEveryCompany()
    {
        // An empty group is added to the login's own company only, as that is the one the window's
        // list is read from.
        Db::execute(c1, QStringLiteral("insert into alugroup (ag_no,ag_group,ag_desc,ag_flag,ag_system) values (9,'F','ฝ้าว่าง','1','0')"));
        ScriptedPrompt prompt;
        frmPartsUnit w;
        QVERIFY(w.load());
        w.show();
        auto *group = child<QComboBox>(w, QStringLiteral("cboPartGroup"));
        group->setCurrentIndex(group->findText(QStringLiteral("อุปกรณ์บานเลื่อน")));
        QCOMPARE(w.mfgPartsUnit.rowTexts(1),
                 (QStringList{"0004", "1-ใช่", "RL-40", "ล้อบานเลื่อน รับน้ำหนัก 40 กก.", "1.00", "1.00", "ตัว",
                              "I-สินค้ารวมภาษีมูลค่าเพิ่ม"}));
        auto *view = child<GridView>(w, QStringLiteral("mfgPartsUnit"));
        // The cell's column decides whether its editor is a text line or a list, so the helper
        // fills whichever one opened and then commits it as leaving the cell would.
        auto edit = [&](int row, int col, const QString &text) {
            view->setCurrentCell(row, col);
            QVERIFY(view->beginEdit());
            if (auto *line = qobject_cast<QLineEdit *>(view->activeEditor()))
                line->setText(text);
            else
                qobject_cast<QComboBox *>(view->activeEditor())->setCurrentText(text);
            view->commitEditor();
        };
        // The quotes must reach the tables as typed; a text pasted into the statement would end at
        // the first of them.
        edit(1, 3, QStringLiteral("ล้อ 'RL' 40"));
        edit(1, 4, QStringLiteral("1.2.3"));
        QCOMPARE(prompt.lastTitle(), QStringLiteral("ระบุค่าไม่ถูกต้อง"));
        QCOMPARE(w.mfgPartsUnit.text(1, 4), QStringLiteral("1.00"));
        view->cancelEditor();  // the refused count's editor stays on its cell until left without it
        // Column 5 is the main unit's count and column 4 the sub-unit's: below, unitCount is 12
        // while subCount keeps its 1 after the refusal.
        edit(1, 5, QStringLiteral("12"));
        // The list shows code and wording together; only the code before the dash is stored, N
        // here and 0 for the next edit.
        edit(1, 7, QStringLiteral("N-สินค้าปลอดภาษี"));
        edit(1, 1, QStringLiteral("0-ไม่ใช่"));
        // Moves to another group before saving, so the edits of 0004 have to outlive the rows they
        // were typed in.
        group->setCurrentIndex(group->findText(QStringLiteral("ฝ้าว่าง")));
        QVERIFY(w.mfgPartsUnit.text(1, 0).isEmpty());
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("OKButton")), Qt::LeftButton);
        QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
        for (const QString &c : {c1, c2, c3}) {
            const auto part = ReadPart(c, QStringLiteral("0004"));
            QVERIFY(part);
            QCOMPARE(part->desc, QStringLiteral("ล้อ 'RL' 40"));
            QCOMPARE(part->unitCount, 12.0);
            QCOMPARE(part->subCount, 1.0);
            QCOMPARE(part->incVat, QStringLiteral("N"));
            QCOMPARE(part->pos, QStringLiteral("0"));
            // A neighbour in the same group keeps its description, so an edit reaches its own part
            // and not the row beside it.
            QCOMPARE(ReadPart(c, QStringLiteral("0005"))->desc, QStringLiteral("ล้อบานเลื่อน รับน้ำหนัก 80 กก."));
        }
    }
};

QTEST_MAIN(TestPartEditor)
#include "tst_part_editor.moc"

// The job item dialogs as a clerk uses them on the demo company, driven by their control names:
// the item dialog adds and edits rows that the price run then prices like the demo designs, the
// extra-charge and spec-change dialogs write their rows, the glass reference dialog hands back
// its header texts. Every row a dialog writes is left unpriced for the next price run.
#include <QtTest>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include "base/Errors.h"
#include "base/SharedState.h"
#include "base/forms/ShowModal.h"
#include "engine/Engine.h"
#include "items/forms/frmAddWork.h"
#include "items/forms/frmChangeSpec.h"
#include "items/forms/frmJobDetail.h"
#include "items/forms/frmReferGlass.h"
#include "support/Controls.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"
#include "support/ItemRows.h"
#include "job/JobWorkspace.h"
#include "job/Runs.h"

using namespace qv;
using namespace qv::items;
using qv::test::child;
namespace PriceCol = qv::engine::PriceCol;

namespace {

// Fills the numbered entry box the way a program does: QLineEdit::setText sends no key events and
// clears the modified flag, so tests that depend on real typing use QTest::keyClicks or set the
// flag themselves.
void type(QDialog &d, int box, const QString &text)
{
    child<QLineEdit>(d, QStringLiteral("txtInput_%1").arg(box))->setText(text);
}

// setCurrentIndex alone never emits activated, which Qt keeps for a user's choice. The signal is
// therefore sent by hand, and it goes out even when the box already stands at pos.
void choose(QDialog &d, const QString &name, int pos)
{
    auto *b = child<QComboBox>(d, name);
    b->setCurrentIndex(pos);
    emit b->activated(pos);
}

// Goes through real press and release events rather than calling a slot, so the button's own
// handling decides what happens.
void click(QDialog &d, const QString &name)
{
    QTest::mouseClick(child<QPushButton>(d, name), Qt::LeftButton);
}

// The job's price run over every row, as a click on cmdPrice with chkReCalc ticked runs it.
void price(job::JobWorkspace &ws, const QString &db)
{
    engine::RunSettings rs;
    rs.DataDbName = db;
    QCOMPARE(job::PriceRun(ws, rs, true).outcome, job::RunOutcome::Done);
}

}  // namespace

// Each test works on a fresh workspace over one demo database that all of them share. A test
// installs a modal runner, which receives the dialog and fills it by control name, then calls the
// dialog's static opener, clears the runner and reads the price grid. In that grid row 0 is the
// header, items start at row 1 and the totals row comes last.
class TestItemWindows : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDb> db_;
    // The demo company's database name, handed alike to the login, the price runs and the dialog
    // contexts, so that all of them read the same data.
    QString c_;
    std::unique_ptr<job::JobWorkspace> ws_;

    // The demo sliding window: 160 x 110, 2 sets, panel sets 1 and 2, colour 01 (thickness 05),
    // clear glass 5 mm.
    bool addSliding(const QString &editRow = QString())
    {
        QString cmdAdd;
        // The lambda captures locals by reference, so the runner must be cleared again before this
        // method returns.
        SetModalRunner([&](QDialog *d) {
            cmdAdd = child<QPushButton>(*d, "cmdAdd")->text();
            type(*d, 0, "160");
            type(*d, 1, "110");
            type(*d, 2, "2");
            // Boxes 7 and 8 are reused for both panel sets: picking a set, typing its 80 x 110 and
            // clicking cmdWinNum has to finish for one set before the next is picked.
            for (int set : {1, 2}) {
                choose(*d, "cboWinNum", set);
                type(*d, 7, "80");
                type(*d, 8, "110");
                click(*d, "cmdWinNum");
            }
            // The order matters: choosing the main colour refills the thickness list, so a
            // thickness picked before the colour would be lost.
            choose(*d, "cboSpec_0", 1);
            choose(*d, "cboSpec_1", 1);
            choose(*d, "cboSpec_3", 1);
            click(*d, "cmdAdd");
            return d->result();
        });
        const bool added = editRow.isEmpty()
                               ? frmJobDetail::openNew(*ws_, "sl2s01", "หน้าต่างบานเลื่อน")
                               : frmJobDetail::openEdit(*ws_, editRow.toInt(), "หน้าต่างบานเลื่อน");
        SetModalRunner({});
        // For row 1 the button has to read "แก้ไขรายการที่ 1". Any other caption fails the call
        // even if the row was written, because the dialog then did not open for that row.
        if (!editRow.isEmpty() && cmdAdd != QStringLiteral("แก้ไขรายการที่ ") + editRow)
            return false;
        return added;
    }

private slots:
    // Runs once for the class. The login values sit in the shared App instance and stay in force
    // for all tests. The multiplier 10 turns typed centimetres into the lengths stored in item
    // codes, so 80 becomes 800.
    void initTestCase()
    {
        test::TestDb::requireServer();
        db_ = std::make_unique<test::TestDb>(true);
        c_ = db_->company();
        App &app = App::instance();
        app.login.DataDbName = c_;
        app.login.LengthUnitLabel = QStringLiteral("ซม.");
        app.login.LengthMultiplierX = 10;
        app.programDir = QStringLiteral(QV_SOURCE_DIR);
    }
    // The workspace is released before the database it worked on.
    void cleanupTestCase()
    {
        ws_.reset();
        db_.reset();
    }
    // QtTest calls this before every test function and every data row, so no test sees rows from
    // another. The spec string is set anew as well, because a successful add overwrites it with
    // the item's own choice.
    void init()
    {
        ws_ = std::make_unique<job::JobWorkspace>(App::instance().job);
        ws_->layoutGrids(QStringLiteral("ซม."));
        // Two digits per choice. The first pair is the main colour and the last pair the second
        // colour, both 02 here, which loads() sees as white in cboSpec_0 and cboSpec_10.
        ws_->SpecIndexString = QStringLiteral("020000010002");
        ws_->GroupThickSet = QStringLiteral("0");
        ws_->CustomerId = QStringLiteral("C0001");
    }

    // The dialog as it opens: designs, default materials from SpecIndexString, units, lists.
    void loads()
    {
        test::ScriptedPrompt prompt;
        // Built by hand instead of through openNew, so the dialog can be examined without a modal
        // run. The values match those that init() gives the workspace.
        frmJobDetail::Context ctx{c_, QStringLiteral(QV_SOURCE_DIR), "sl2s01", "020000010002", "0", 3, "ซม.", 10};
        frmJobDetail d(ctx, ws_->itemInputs());
        QVERIFY(d.load());
        QCOMPARE(prompt.shown.size(), 0);
        QCOMPARE(child<QListWidget>(d, "lvDetail")->count(), 1);
        QCOMPARE(child<QListWidget>(d, "lvDetail")->item(0)->text(), QStringLiteral("SW-2P : หน้าต่างบานเลื่อน 2 บาน"));
        // The design's id is the work type sl2s01 followed by 01. The same eight characters start
        // the item code of a row written from it.
        QCOMPARE(child<QLabel>(d, "lblJobId")->text(), QStringLiteral("sl2s0101"));
        QCOMPARE(child<QLineEdit>(d, "txtJobName")->text(), QStringLiteral("SW-2P : หน้าต่างบานเลื่อน 2 บาน"));
        QCOMPARE(child<QComboBox>(d, "cboSpec_0")->itemText(0), QStringLiteral("ไม่ระบุอลูมิเนียม"));
        QCOMPARE(child<QComboBox>(d, "cboSpec_0")->currentText(), QStringLiteral("สีขาว(สีหลัก)"));
        QCOMPARE(child<QComboBox>(d, "cboSpec_10")->currentText(), QStringLiteral("สีขาว(สีลูกฟัก)"));
        QCOMPARE(child<QComboBox>(d, "cboSpec_1")->currentText(), QStringLiteral("กรอบวงกบ 1.0"));
        QCOMPARE(child<QComboBox>(d, "cboSpec_2")->currentText(), QStringLiteral("กรอบบาน 1.0"));
        QCOMPARE(child<QComboBox>(d, "cboSpec_8")->currentText(), QStringLiteral("01"));
        QCOMPARE(child<QComboBox>(d, "cboSpec_4")->currentText(), QStringLiteral("กระจกใส 5 มม."));
        QCOMPARE(child<QComboBox>(d, "cboHandle_1")->currentText(), QStringLiteral("xxxx"));
        QVERIFY(child<QComboBox>(d, "cboHandle_0")->isEnabled());
        QCOMPARE(child<QComboBox>(d, "cboAddOn_1")->itemText(1), QStringLiteral("0004"));
        QCOMPARE(child<QComboBox>(d, "cboReplace")->count(), 4);
        QCOMPARE(child<QLabel>(d, "Label1_4")->text(), QStringLiteral("ซม."));
        QCOMPARE(child<QLabel>(d, "Label1_10")->text(), QStringLiteral("กว้าง (ซม.)"));
        // Box 2 is the quantity and starts at 1, so a clerk who leaves it alone orders one set.
        QCOMPARE(child<QLineEdit>(d, "txtInput_2")->text(), QStringLiteral("1"));
        // The main colour's choice refills the thicknesses and carries the second colour along.
        choose(d, "cboSpec_1", 2);
        QCOMPARE(child<QComboBox>(d, "cboSpec_7")->currentText(), QStringLiteral("08"));
        // Position 0 is the "not specified" entry. Choosing it must also bring the thickness to
        // its own unspecified entry, or a thickness would remain without a colour.
        choose(d, "cboSpec_0", 0);
        QCOMPARE(child<QComboBox>(d, "cboSpec_1")->currentText(), QStringLiteral("ไม่ระบุ"));
        QCOMPARE(child<QComboBox>(d, "cboSpec_11")->currentText(), QStringLiteral("AN"));
        choose(d, "cboSpec_3", 0);
        QCOMPARE(child<QComboBox>(d, "cboSpec_9")->currentText(), QStringLiteral("GN"));
    }

    // Tab from แบบงาน into the description keeps the description the design gave: what is typed
    // next adds to it, it never replaces it.
    void tabIntoTheDescriptionKeepsIt()
    {
        test::ScriptedPrompt prompt;
        frmJobDetail::Context ctx{c_, QStringLiteral(QV_SOURCE_DIR), "sl2s01", "020000010002", "0", 3, "ซม.", 10};
        frmJobDetail d(ctx, ws_->itemInputs());
        QVERIFY(d.load());
        d.show();
        // Without an active window focusWidget() is not dependable, and the checks on Tab below
        // rest on it.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        auto *code = child<QLineEdit>(d, "txtCode");
        auto *desc = child<QLineEdit>(d, "txtJobName");
        const QString design = desc->text();
        QVERIFY(!design.isEmpty());
        code->setFocus();
        QTest::keyClicks(code, QStringLiteral("W1"));
        QTest::keyClick(code, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), desc);
        // Lets queued events run first, so that the selection is judged after the focus change has
        // fully settled.
        QApplication::processEvents();
        QVERIFY(!desc->hasSelectedText());
        QTest::keyClicks(desc, QStringLiteral(" 120"));
        QCOMPARE(desc->text(), design + QStringLiteral(" 120"));
    }

    // Entry fields: leaving a field its kind does not read gives 100 naming it and the focus back. The option box: ticks in list order, the button closes an open list.
    void entryFieldsAndOptions()
    {
        test::ScriptedPrompt prompt;
        frmJobDetail::Context ctx{c_, QStringLiteral(QV_SOURCE_DIR), "opno01", "020000010002", "0", 0, "ซม.", 10};
        frmJobDetail d(ctx, ws_->itemInputs());
        QVERIFY(d.load());
        d.show();
        d.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        auto *width = child<QLineEdit>(d, "txtInput_0");
        auto *height = child<QLineEdit>(d, "txtInput_1");
        width->setFocus();
        width->clear();
        QTest::keyClicks(width, "12.5");
        QCOMPARE(width->text(), QStringLiteral("12.5"));
        // The box in use is tinted through its style sheet. Once Return moves the focus on, the
        // sheet has to be empty again.
        QVERIFY(width->styleSheet().contains(QStringLiteral("255, 192, 192")));
        QTest::keyClick(width, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), height);
        QVERIFY(width->styleSheet().isEmpty());
        height->setText(QStringLiteral("1.2.3"));
        // setText has just cleared the modified flag that real typing would have set, so it is put
        // back before the focus leaves.
        height->setModified(true);  // as the clerk typed it
        width->setFocus();
        // Retries for a while because the focus may return only once the event loop has run, after
        // the attempt to move to the width.
        QTRY_COMPARE(QApplication::focusWidget(), height);
        QVERIFY(prompt.lastText().startsWith(QStringLiteral("(สูง [H]")));  // the box named, then 100
        QVERIFY(prompt.lastText().endsWith(errorText(100).message));
        // Readable text goes back in before the following clicks can take the focus away, so the
        // refusal does not come up again.
        height->setText(QStringLiteral("80"));

        auto *options = child<QListWidget>(d, "lstOption");
        auto *button = child<QPushButton>(d, "cmdDropDown");
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(options->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);  // closes the open list, does not reopen it
        QVERIFY(!options->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(options->isVisible());
        // Ticking the first option gives the list "21" and puts its name in the label. With
        // nothing ticked the list is "0", not an empty string, and the label says unspecified.
        options->item(0)->setCheckState(Qt::Checked);
        QCOMPARE(d.itemOptionList(), QStringLiteral("21"));
        QCOMPARE(child<QLabel>(d, "lblSelect")->text(), QStringLiteral("เพิ่มกุญแจล็อค 1 จุด"));
        options->item(0)->setCheckState(Qt::Unchecked);
        QCOMPARE(d.itemOptionList(), QStringLiteral("0"));
        QCOMPARE(child<QLabel>(d, "lblSelect")->text(), QStringLiteral("ไม่ระบุ"));
        d.reject();
    }

    void addsAnItemThePriceRunPrices()
    {
        test::ScriptedPrompt prompt;
        QVERIFY(addSliding());
        QCOMPARE(prompt.shown.size(), 0);
        auto &g = ws_->mfgPrice;
        // An empty grid has two rows, header and totals. The new item takes row 1 and pushes the
        // totals to row 2, whose quantity is checked further down.
        QCOMPARE(g.rows(), 3);
        QCOMPARE(g.text(1, PriceCol::No), QStringLiteral("1"));
        QCOMPARE(g.text(1, PriceCol::Desc), QStringLiteral("SW-2P : หน้าต่างบานเลื่อน 2 บาน"));
        QCOMPARE(g.text(1, PriceCol::Qty), QStringLiteral("2"));
        // NewSpec holds the chosen list positions, NewCode the catalogue codes behind them.
        // Position 01 in the thickness list therefore appears as code 05 in the third and fourth
        // pairs of NewCode.
        QCOMPARE(g.text(1, PriceCol::NewSpec), QStringLiteral("010101010001"));
        QCOMPARE(g.text(1, PriceCol::NewCode), QStringLiteral("010105050101"));
        const QString code = g.text(1, PriceCol::ItemCode);
        // One block of 24 characters per panel set, set 1 at 32 and set 2 at 56. Lengths take six
        // digits after the multiplier: 80 x 10 gives 000800 and 110 x 10 gives 001100; the unused
        // rest stays zero.
        QCOMPARE(code.mid(32, 24), QStringLiteral("000800001100000000000000"));
        QCOMPARE(code.mid(56, 24), QStringLiteral("000800001100000000000000"));
        // The tail of the item code: 12 characters of material code from 272, equal to NewCode,
        // then eight x from 284, then the option list from 292, which is "0" when nothing is
        // ticked.
        QCOMPARE(code.mid(272), QStringLiteral("010105050101xxxxxxxx0"));
        QCOMPARE(g.text(2, PriceCol::Qty), QStringLiteral("2"));
        QVERIFY(!ws_->isPriced(1));
        // The add hands its spec positions back to the workspace, replacing the string from
        // init(), while the customer stays as it was.
        QCOMPARE(ws_->SpecIndexString, QStringLiteral("010101010001"));
        QCOMPARE(ws_->CustomerId, QStringLiteral("C0001"));
        price(*ws_, c_);
        QCOMPARE(g.text(1, PriceCol::Amount), QStringLiteral("9,018.94"));
    }

    // Follows a ticked option from the dialog into the item code and on through a price run. The
    // glass item is chosen after the glass type, and the option list "21" must appear at position
    // 292.
    void casementWithTheExtraLock()
    {
        test::ScriptedPrompt prompt;
        SetModalRunner([&](QDialog *d) {
            type(*d, 0, "60");
            type(*d, 1, "120");
            choose(*d, "cboSpec_0", 1);
            choose(*d, "cboSpec_1", 1);
            choose(*d, "cboSpec_3", 1);
            choose(*d, "cboSpec_4", 1);
            auto *options = child<QListWidget>(*d, "lstOption");
            options->item(0)->setCheckState(Qt::Checked);
            click(*d, "cmdAdd");
            return d->result();
        });
        QVERIFY(frmJobDetail::openNew(*ws_, "opno01", "หน้าต่างบานเปิด"));
        SetModalRunner({});
        QCOMPARE(ws_->mfgPrice.text(1, PriceCol::ItemCode).mid(292), QStringLiteral("21"));
        price(*ws_, c_);
        QCOMPARE(ws_->mfgPrice.text(1, PriceCol::Amount), QStringLiteral("3,883.80"));
    }

    void aWorkTypeWithoutDesignsOpensNothing()
    {
        test::ScriptedPrompt prompt;
        bool shown = false;
        // The runner only records that it was called. An opener that showed a dialog here would be
        // caught by the flag.
        SetModalRunner([&](QDialog *) { shown = true; return 0; });
        QVERIFY(!frmJobDetail::openNew(*ws_, "zzz999", "ไม่มีแบบ"));
        SetModalRunner({});
        QVERIFY(!shown);
        // Both messages come in this order, 9 and then 364, and the grid keeps just its header and
        // totals rows.
        QCOMPARE(prompt.shown.size(), 2);
        QCOMPARE(prompt.shown[0].text, errorText(9).message);
        QCOMPARE(prompt.shown[1].text, errorText(364).message);
        QCOMPARE(ws_->mfgPrice.rows(), 2);
    }

    // An edit must replace the row's sizes and mark it unpriced while leaving the labour figures
    // of the last price run alone. Two items are added so that a row appended by mistake would
    // show in the count.
    void editRewritesTheRowAndKeepsItsLabour()
    {
        test::ScriptedPrompt prompt;
        QVERIFY(addSliding());
        QVERIFY(addSliding());
        auto &g = ws_->mfgPrice;
        price(*ws_, c_);
        // Takes the columns from SnapshotRow to OperatingCost, both included, hence the + 1 in the
        // length.
        const auto labour = [&g] {
            return g.rowTexts(1).mid(PriceCol::SnapshotRow, PriceCol::OperatingCost - PriceCol::SnapshotRow + 1);
        };
        const QStringList priced = labour();
        // Guards the later comparison: if all these columns were blank, finding them unchanged
        // would prove nothing.
        QVERIFY(priced != QStringList(priced.size(), QString()));
        // A width of 999 differs from the 160 the edit enters, so the edit visibly has to
        // overwrite it. The priced mark is then set by hand, so that its absence at the end is the
        // edit's doing.
        test::TypeNumber(*ws_, 1, PriceCol::Width, QStringLiteral("999"));
        ws_->setPriced(1, true);
        QVERIFY(addSliding(QStringLiteral("1")));
        QCOMPARE(g.rows(), 4);
        QCOMPARE(g.text(1, PriceCol::Width), QStringLiteral("160"));
        // The row keeps its width both as grid text and as a number, and an edit has to bring the
        // two into step.
        QCOMPARE(ws_->itemInput(1).width.value, std::optional<double>(160));
        QCOMPARE(labour(), priced);
        QVERIFY(!ws_->isPriced(1));
    }

    void aReplaceNumberNamingNoItemIsRefused()
    {
        test::ScriptedPrompt prompt;
        QVERIFY(addSliding());
        auto &g = ws_->mfgPrice;
        const auto texts = [&g] {
            QList<QStringList> all;
            for (int r = 0; r < g.rows(); ++r)
                all << g.rowTexts(r);
            return all;
        };
        const auto before = texts();
        bool open = false;
        SetModalRunner([&](QDialog *d) {
            type(*d, 0, "100");
            type(*d, 1, "100");
            // With one item the rows are 0 header, 1 item and 2 totals, so 2 lies inside the grid
            // and yet names no item. A plain range check on the row count would let it through.
            child<QComboBox>(*d, "cboReplace")->setEditText("2");  // the totals row
            click(*d, "cmdAdd");
            // Noted right after the click, because the refusal must leave the dialog unaccepted
            // for the clerk to correct the number.
            open = d->result() != QDialog::Accepted;
            return d->result();
        });
        QVERIFY(!frmJobDetail::openNew(*ws_, "sl2s01", "หน้าต่างบานเลื่อน"));
        SetModalRunner({});
        QVERIFY(open);
        QCOMPARE(prompt.lastText(), errorText(100).message);
        // Compares the whole grid, header and totals included, so a partly written row would also
        // be noticed.
        QCOMPARE(texts(), before);
    }

    void extraChargeRow()
    {
        test::ScriptedPrompt prompt;
        QVERIFY(addSliding());
        ws_->setPriced(1, true);
        SetModalRunner([&](QDialog *d) {
            child<QLineEdit>(*d, "txtAddDesc")->setText("ค่าขนส่ง");
            child<QLineEdit>(*d, "txtAddWork_0")->setText("3");
            click(*d, "OKButton");  // no value yet: refused
            // If the first click were accepted, the runner would stop here and the count of one
            // message below would fail.
            if (d->result() == QDialog::Accepted)
                return 1;
            child<QLineEdit>(*d, "txtAddWork_1")->setText("1500");
            click(*d, "OKButton");
            return d->result();
        });
        QVERIFY(frmAddWork::open(*ws_, "เพิ่มรายการนอกแบบงาน"));
        SetModalRunner({});
        QCOMPARE(prompt.shown.size(), 1);
        QVERIFY(prompt.shown[0].text.startsWith(QStringLiteral("(มูลค่า/หน่วย")));  // the box named, then 100
        QVERIFY(prompt.shown[0].text.endsWith(errorText(100).message));
        auto &g = ws_->mfgPrice;
        QCOMPARE(g.rows(), 4);
        // The code is "ext0" followed by the value per unit, so 1500 gives "ext01500". The
        // quantity of 3 does not enter it, and Cost and Price show the unit value too.
        QCOMPARE(g.text(2, PriceCol::ItemCode), QStringLiteral("ext01500"));
        QCOMPARE(g.text(2, PriceCol::Width), QStringLiteral("0.0"));
        QCOMPARE(g.text(2, PriceCol::Cost), QStringLiteral("1,500.00"));
        QCOMPARE(g.text(2, PriceCol::Price), QStringLiteral("1,500.00"));
        QVERIFY(!ws_->isPriced(2));
        // Adding a charge leaves the mark of the existing item alone; only the new row waits for
        // the next price run.
        QVERIFY(ws_->isPriced(1));
    }

    void specChangeOfAllItems()
    {
        test::ScriptedPrompt prompt;
        QVERIFY(addSliding());
        auto &g = ws_->mfgPrice;
        // The charge row is written straight through the workspace, so only the spec dialog is
        // under test. Passed row number 0, it is found at row 2, after the item.
        job::ItemRowInput charge = test::RowInput(QString(), "ค่าขนส่ง", "0.0", "0.0", "1", "ext01500");
        charge.chargeMoney = 1500.0;
        charge.chargeFixed = true;
        ws_->writeItemRow(0, charge);
        ws_->setPriced(1, true);
        ws_->setPriced(2, true);
        const QString code = g.text(1, PriceCol::ItemCode);
        const QStringList ext = g.rowTexts(2);
        QString preselected;
        SetModalRunner([&](QDialog *d) {
            preselected = child<QComboBox>(*d, "cboChgSpec_1")->currentText();
            choose(*d, "cboChgSpec_1", 3);  // black; thicknesses at the handed positions
            choose(*d, "cboChgSpec_9", 2);  // tinted glass, its first item
            click(*d, "OKButton");
            return d->result();
        });
        QVERIFY(frmChangeSpec::open(*ws_, true, 1, "แก้ไขสเปควัสดุทุกรายการ"));
        SetModalRunner({});
        QCOMPARE(prompt.shown.size(), 0);
        QCOMPARE(preselected, QStringLiteral("สีอลูมิเนียมธรรมชาติ (อะโนไดซ์) (สีหลัก)"));
        // Compared with the 010105050101 before it, both colour pairs go from 01 to 03 and the
        // glass type from 01 to 02, while the thickness pairs stay 05. NewSpec shows the same
        // change as list positions.
        QCOMPARE(g.text(1, PriceCol::NewCode), QStringLiteral("030305050201"));
        QCOMPARE(g.text(1, PriceCol::NewSpec), QStringLiteral("030101020003"));
        // Only the 12 characters at 272 to 283 may change. Sizes before them, and the x block and
        // options after them, must come through intact.
        QCOMPARE(g.text(1, PriceCol::ItemCode), code.left(272) + "030305050201" + code.mid(284));
        // A charge has no materials, so a change of all items passes it by: its texts stay the
        // same and it remains priced, unlike row 1.
        QCOMPARE(g.rowTexts(2), ext);
        QVERIFY(!ws_->isPriced(1));
        QVERIFY(ws_->isPriced(2));
    }

    void specChangeRefusesABoxWithoutSelection()
    {
        test::ScriptedPrompt prompt;
        QVERIFY(addSliding());
        auto &g = ws_->mfgPrice;
        const QString code = g.text(1, PriceCol::ItemCode);
        // A selection past the catalogue's lists, as a stored job may hold.
        QVERIFY(ws_->changeSpec(1, code, QStringLiteral("990101010099"), ws_->itemInput(1).specId));
        SetModalRunner([&](QDialog *d) {
            click(*d, "OKButton");
            return d->result();
        });
        QVERIFY(!frmChangeSpec::open(*ws_, false, 1, "แก้ไขสเปควัสดุเฉพาะรายการที่ 1"));
        SetModalRunner({});
        QCOMPARE(prompt.lastText(), errorText(107).message);
        QCOMPARE(g.text(1, PriceCol::ItemCode), code);
        // No item under the pop-up: the refusal of the empty row, no dialog.
        QVERIFY(!frmChangeSpec::open(*ws_, false, 2, "แก้ไขสเปควัสดุเฉพาะรายการที่ 2"));
        QCOMPARE(prompt.lastTitle(), QStringLiteral("ไม่พบข้อมูลที่ต้องการแก้ไข"));
    }

    // Each row names an action for the runner and says whether the opener must report a
    // confirmation.
    void referenceDialog_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("confirmed empty") << "ok" << true;
        QTest::newRow("picked job, then confirmed") << "pick" << true;
        QTest::newRow("cancel button") << "cancel" << false;
        QTest::newRow("close box") << "close" << false;
    }
    void referenceDialog()
    {
        QFETCH(QString, how);
        QFETCH(bool, confirmed);
        App &app = App::instance();
        // The header texts live in the shared App, so a known value is planted first. It shows
        // whether a cancelled dialog left them alone.
        for (int i = 1; i <= 7; ++i)
            app.job.PrintHead[i] = QStringLiteral("old");
        // The callback stands in for the job picker: a click on cmdRefer runs it on the dialog.
        // What opener returns is the function called below.
        const auto open = frmReferGlass::opener([](frmReferGlass &d) {
            d.fillFromPickedJob("QT6901-0001", "บ้านคุณเอ", "01/12/2026", "สีขาว", "ธุรการ", "C0042");
        });
        SetModalRunner([&](QDialog *d) {
            if (how == "pick") {
                click(*d, "cmdRefer");
                child<QLineEdit>(*d, "txtRefer_4")->setText("15/12/2026");
            }
            if (how == "close") {
                // QDialog turns a close into a reject only while it is visible, so it is shown
                // first.
                d->show();
                d->close();
            }
            else
                click(*d, how == "cancel" ? "CancelButton" : "OKButton");
            return d->result();
        });
        // "none" can be told apart from the empty strings that a confirmed but unfilled dialog
        // hands back.
        QString date = QStringLiteral("none"), customer = QStringLiteral("none");
        QCOMPARE(open(date, customer, nullptr), confirmed);
        SetModalRunner({});
        const QString *h = app.job.PrintHead;
        if (!confirmed) {
            QCOMPARE(h[1], QStringLiteral("old"));
            QCOMPARE(date, QStringLiteral("none"));
            QCOMPARE(customer, QStringLiteral("none"));
        } else if (how == "ok") {
            // Boxes left empty are printed as "-", except the fourth, which stays empty.
            QCOMPARE((QStringList{h[1], h[2], h[3], h[4], h[5], h[6], h[7]}),
                     (QStringList{"-", "-", "-", "", "-", "-", "-"}));
            QCOMPARE(date, QString());
            QCOMPARE(customer, QString());
        } else {
            // The date typed after picking reaches only the sixth header text. The date handed
            // back is still the picked job's 01/12/2026, and the customer id leaves through its
            // argument alone.
            QCOMPARE((QStringList{h[1], h[2], h[3], h[4], h[5], h[6], h[7]}),
                     (QStringList{"QT6901-0001", "บ้านคุณเอ", "สีขาว", "ธุรการ", "-", "15/12/2026", "-"}));
            QCOMPARE(date, QStringLiteral("01/12/2026"));
            QCOMPARE(customer, QStringLiteral("C0042"));
        }
    }
};

QTEST_MAIN(TestItemWindows)
#include "tst_itemwindows.moc"

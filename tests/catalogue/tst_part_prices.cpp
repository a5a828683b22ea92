// The part price and stock window: the colour view by group and colour (colour 00 for the parts
// without colour), the family view's fpi / fp / fs, edits kept by part and column across
// searches, values refused rather than clipped.
#include <QtTest>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "base/Database.h"
#include "base/SharedState.h"
#include "base/forms/GridView.h"
#include "catalogue/forms/frmPart.h"
#include "support/Controls.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"

using namespace qv;
using namespace qv::catalogue;
using qv::test::child;
using qv::test::ScriptedPrompt;
using qv::test::TestDb;

namespace {

// Replaces the whole content of the cell's editor and commits it, without sending keys. Tests
// concerned with Enter, selection or where the cursor goes next type into txtInput themselves.
void typeInto(QWidget &w, int row, int col, const QString &text)
{
    auto *view = child<GridView>(w, QStringLiteral("mfgParts"));
    view->setCurrentCell(row, col);
    QVERIFY(view->beginEdit());
    child<QLineEdit>(w, QStringLiteral("txtInput"))->setText(text);
    view->commitEditor();
}

// Both boxes must end above index 0: a text that is not found gives -1, and the first entry is not
// accepted as a choice either. The grid changes only with the click on the search button.
void search(frmPart &w, const QString &group, const QString &colour)
{
    auto *type = child<QComboBox>(w, QStringLiteral("cboPartType_0"));
    auto *col = child<QComboBox>(w, QStringLiteral("cboPartColor_0"));
    type->setCurrentIndex(type->findText(group));
    col->setCurrentIndex(col->findText(colour));
    QVERIFY(type->currentIndex() > 0 && col->currentIndex() > 0);
    QTest::mouseClick(child<QPushButton>(w, QStringLiteral("cmdSearch")), Qt::LeftButton);
}

// Starts at 1 because row 0 holds the headings. A part that is not listed gives -1, which callers
// test for before they use the row, or expect when a part should be gone.
int rowOf(const frmPart &w, const QString &field)
{
    for (int r = 1; r < w.mfgParts.rows(); ++r)
        if (w.mfgParts.text(r, 0) == field)
            return r;
    return -1;
}

// The column's name is put into the statement as text, since SQL cannot bind a name; the part's
// key is bound. Callers pass column names from this file only.
double value(const QString &db, const QString &column, const QString &field)
{
    return Db::scalar(db, QStringLiteral("select %1 from partprice where pt_field=?").arg(column), {field}).toDouble();
}

}  // namespace

// The tests share one company, and some leave their changes in it: the first stores a price of 200
// for part 0012 and the second a stock of 99. A test that needs certain starting values writes
// them itself before it loads the window.
class TestPartPrices : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    QString c;

private slots:
    void initTestCase()
    {
        db = std::make_unique<TestDb>(true);
        c = db->company();
        // The window takes its database from the login, so this has to be set before the first one
        // loads.
        App::instance().login.DataDbName = c;
    }

    // Columns 4, 5 and 7 are cost, sale price and stock, and column 6 is price less cost. The test
    // types under two colours, leaves both views and saves once, so the pending edits must be kept
    // apart from the rows on screen.
    void colourViewKeepsEditsWithTheirPartAndColour()
    {
        ScriptedPrompt prompt;
        frmPart w(QStringLiteral("A"));
        QVERIFY(w.load());
        w.show();
        search(w, QStringLiteral("อุปกรณ์บานเปิด"), QStringLiteral("สีดำ"));
        const int hinge = rowOf(w, QStringLiteral("0012"));
        QVERIFY(hinge > 0);
        // mid(3) skips the first three cells. The margin is 110 - 70 = 40.
        QCOMPARE(w.mfgParts.rowTexts(hinge).mid(3), (QStringList{"คู่", "70.00", "110.00", "40.00", "20"}));
        typeInto(w, hinge, 5, QStringLiteral("200"));
        QCOMPARE(w.mfgParts.text(hinge, 5), QStringLiteral("200.00"));
        // The margin follows the edit at once: 200 - 70 = 130.
        QCOMPARE(w.mfgParts.text(hinge, 6), QStringLiteral("130.00"));
        typeInto(w, hinge, 7, QStringLiteral("20"));  // the same stock: no edit
        typeInto(w, hinge, 4, QString());             // emptied: the old cost stays
        QCOMPARE(w.mfgParts.text(hinge, 4), QStringLiteral("70.00"));
        // Three cells were typed into but only the price counts as a change; the same stock and
        // the emptied cost leave nothing to save.
        QCOMPARE(w.changes.size(), 1);

        // Another colour: the pending sale price stays with pt03 of its part.
        search(w, QStringLiteral("อุปกรณ์บานเปิด"), QStringLiteral("สีขาว"));
        // The same part under white shows its own price of 95, although 200 is pending for it
        // under black.
        QCOMPARE(w.mfgParts.text(rowOf(w, QStringLiteral("0012")), 5), QStringLiteral("95.00"));
        typeInto(w, rowOf(w, QStringLiteral("0010")), 4, QStringLiteral("125.5"));
        // A group without parts in the colour shows none of the previous rows.
        search(w, QStringLiteral("อุปกรณ์บานเลื่อน"), QStringLiteral("ไม่ระบุสี"));
        QVERIFY(rowOf(w, QStringLiteral("0010")) < 0);
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("OKButton")), Qt::LeftButton);
        QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
        // Black is stored in the columns ending in 03 and white in those ending in 02. The price
        // typed under black reaches pt03 alone, and the cost typed under white reaches pti02
        // alone; the other values must be as they were.
        QCOMPARE(value(c, QStringLiteral("pt03"), QStringLiteral("0012")), 200.0);
        QCOMPARE(value(c, QStringLiteral("pt02"), QStringLiteral("0012")), 95.0);
        QCOMPARE(value(c, QStringLiteral("pti03"), QStringLiteral("0012")), 70.0);
        QCOMPARE(value(c, QStringLiteral("pti02"), QStringLiteral("0010")), 125.5);
        QCOMPARE(value(c, QStringLiteral("pti03"), QStringLiteral("0010")), 140.0);
        // Once stored, the edits are no longer pending, so another OK would have nothing to write
        // again.
        QVERIFY(w.changes.isEmpty());
    }

    // Stock beyond its column is refused on Enter and the editor stays on it: the correction
    // typed next is that part's stock, never the cost of the part on the next row.
    void refusedStockKeepsTheEditorOnItsCell()
    {
        ScriptedPrompt prompt;
        frmPart w(QStringLiteral("A"));
        QVERIFY(w.load());
        w.show();
        search(w, QStringLiteral("อุปกรณ์บานเปิด"), QStringLiteral("สีดำ"));
        const int hinge = rowOf(w, QStringLiteral("0012"));
        // There must be a part on the next row, as that is where a misplaced correction would
        // land.
        QVERIFY(hinge > 0 && hinge + 1 < w.mfgParts.rows());
        const QString below = w.mfgParts.text(hinge + 1, 0);
        // Read before anything is typed, to compare with after the save.
        const double costBelow = value(c, QStringLiteral("pti03"), below);
        auto *view = child<GridView>(w, QStringLiteral("mfgParts"));
        auto *input = child<QLineEdit>(w, QStringLiteral("txtInput"));
        // Moving to the cell is enough to open the editor; no beginEdit is needed here.
        view->setCurrentCell(hinge, 7);
        QVERIFY(input->isVisible());
        // 100000 is just past the greatest stock of 99,999.9.
        QTest::keyClicks(input, QStringLiteral("100000"));
        QTest::keyClick(input, Qt::Key_Return);
        QCOMPARE(prompt.lastText(), QStringLiteral("(HG-C1 สต๊อก: 0 ถึง 99,999.9 ทศนิยมไม่เกิน 1 ตำแหน่ง) "
                                                   "กรุณาระบุข้อมูล/ตัวเลขให้ถูกต้อง !"));
        QCOMPARE(view->row(), hinge);
        QCOMPARE(view->col(), 7);
        // The refused text is left selected, so the keys that follow replace it. Without the
        // selection, 99 would be added to the old digits.
        QCOMPARE(input->selectedText(), QStringLiteral("100000"));
        QTest::keyClicks(input, QStringLiteral("99"));
        QTest::keyClick(input, Qt::Key_Return);
        // An accepted stock moves on from the last editable column to the cost of the next row.
        // Had the refusal moved on in the same way, the 99 would have become that part's cost.
        QCOMPARE(view->row(), hinge + 1);
        QCOMPARE(view->col(), 4);
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("OKButton")), Qt::LeftButton);
        QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
        QCOMPARE(value(c, QStringLiteral("pts03"), QStringLiteral("0012")), 99.0);
        QCOMPARE(value(c, QStringLiteral("pti03"), below), costBelow);
    }

    // A cell typed as a clerk types it: what its kind refuses gets the numbered message naming the
    // cell and the part keeps what it held; a value it reads is stored as typed, also where the
    // cell showed the held value rounded (stock 2.4 shows as 2: a typed 2.0 is a change).
    void typedCellIsStoredAsTypedOrRefused_data()
    {
        // In each refused row stored equals held, since a refusal must leave the part as it was.
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("column");
        QTest::addColumn<double>("held");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");
        QTest::addColumn<bool>("refused");
        // A comma is read only as a thousands separator: 1,5 is refused, not taken as one and a
        // half, while the cost 1,500.25 further down is read as 1500.25.
        QTest::newRow("stock 1,5") << 7 << "pts03" << 20.0 << "1,5" << 20.0 << true;
        QTest::newRow("stock abc") << 7 << "pts03" << 20.0 << "abc" << 20.0 << true;
        QTest::newRow("stock empty") << 7 << "pts03" << 20.0 << "" << 20.0 << true;
        QTest::newRow("stock 12.5") << 7 << "pts03" << 20.0 << "12.5" << 12.5 << false;
        // Comparing the typed value with the text on screen, 2 against 2.0, would find no change
        // and leave 2.4 stored. The comparison has to be with the held value.
        QTest::newRow("stock 2.0 over a held 2.4 shown as 2") << 7 << "pts03" << 2.4 << "2.0" << 2.0 << false;
        QTest::newRow("cost 1,5") << 4 << "pti03" << 70.0 << "1,5" << 70.0 << true;
        QTest::newRow("cost 1,500.25") << 4 << "pti03" << 70.0 << "1,500.25" << 1500.25 << false;
        QTest::newRow("price abc") << 5 << "pt03" << 110.0 << "abc" << 110.0 << true;
        QTest::newRow("price 95") << 5 << "pt03" << 110.0 << "95" << 95.0 << false;
    }
    void typedCellIsStoredAsTypedOrRefused()
    {
        QFETCH(int, col);
        QFETCH(QString, column);
        QFETCH(double, held);
        QFETCH(QString, typed);
        QFETCH(double, stored);
        QFETCH(bool, refused);
        // Written before the window loads, so that the held value is the one the grid reads and
        // compares with.
        Db::execute(c, QStringLiteral("update partprice set %1=? where pt_field='0012'").arg(column), {held});
        ScriptedPrompt prompt;
        frmPart w(QStringLiteral("A"));
        QVERIFY(w.load());
        w.show();
        search(w, QStringLiteral("อุปกรณ์บานเปิด"), QStringLiteral("สีดำ"));
        const int hinge = rowOf(w, QStringLiteral("0012"));
        QVERIFY(hinge > 0);
        auto *view = child<GridView>(w, QStringLiteral("mfgParts"));
        auto *input = child<QLineEdit>(w, QStringLiteral("txtInput"));
        view->setCurrentCell(hinge, col);
        QVERIFY(input->isVisible());
        // Selects what the cell shows, so that the typed keys replace it.
        input->selectAll();
        QTest::keyClicks(input, typed);
        // Typing an empty text sends no key at all, so the selected content is removed with Delete
        // to make the cell really empty.
        if (typed.isEmpty()) QTest::keyClick(input, Qt::Key_Delete);
        QTest::keyClick(input, Qt::Key_Return);
        // The save is pressed after a refusal too, which shows that the refused text is not stored
        // later on.
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("OKButton")), Qt::LeftButton);
        if (refused) {
            QVERIFY(!prompt.shown.isEmpty());
            // Takes the first box, because the click on OK may have brought up others after it.
            const QString refusal = prompt.shown.first().text;
            QVERIFY2(refusal.startsWith(QLatin1Char('(') + w.mfgParts.text(0, col).simplified() + QLatin1Char(':')),
                     qPrintable(refusal));
            QVERIFY2(refusal.endsWith(QStringLiteral("กรุณาระบุข้อมูล/ตัวเลขให้ถูกต้อง !")), qPrintable(refusal));
        } else {
            QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
        }
        QCOMPARE(value(c, column, QStringLiteral("0012")), stored);
        // Puts back the three columns the rows of this test write, so each row begins from the
        // same part whatever the one before stored.
        Db::execute(c, QStringLiteral("update partprice set pti03=70, pt03=110, pts03=20 where pt_field='0012'"));
    }

    void noColourPartsUseColumns00_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");
        QTest::newRow("stock") << QStringLiteral("12.5") << 12.5;
        // decimal(6,1) holds six digits, one of them after the point, so at most 99999.9. The
        // value must be refused and the 0 stay, not be cut to that limit.
        QTest::newRow("beyond decimal(6,1)") << QStringLiteral("100000") << 0.0;
    }
    void noColourPartsUseColumns00()
    {
        QFETCH(QString, typed);
        QFETCH(double, stored);
        // Moves part 0001 into the searched group and sets its stock to 0, so both rows start
        // alike and a stored 0 means that nothing was written.
        Db::execute(c, QStringLiteral("update partprice set pt_group=6, pts00=0 where pt_field='0001'"));
        ScriptedPrompt prompt;
        frmPart w(QStringLiteral("A"));
        QVERIFY(w.load());
        w.show();
        search(w, QStringLiteral("อุปกรณ์บานเปิด"), QStringLiteral("ไม่ระบุสี"));
        QCOMPARE(w.mfgParts.rows(), 2);  // only the part without colour
        QCOMPARE(w.mfgParts.rowTexts(1).mid(0, 6),
                 (QStringList{"0001", "SC-712", "สกรูเกลียวปล่อย 7 x 1/2\"", "กล่อง", "90.00", "120.00"}));
        typeInto(w, 1, 7, typed);
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("OKButton")), Qt::LeftButton);
        QCOMPARE(value(c, QStringLiteral("pts00"), QStringLiteral("0001")), stored);
        if (stored == 0)
            QCOMPARE(prompt.shown.first().title, QStringLiteral("ระบุค่าไม่ถูกต้อง"));
    }

    // The family view has no choice of colour, so each part has one cost, price and stock, kept in
    // fpi, fp and fs. The grid columns are the same as in the colour view.
    void familyViewSavesFpiFpFs()
    {
        // Adds a part whose pt_use is F, the letter the window is opened with, so that the view
        // has a row to show.
        Db::execute(c, QStringLiteral("insert into partprice (pt_no,pt_field,pt_group,pt_desc,pt_use,pt_unct,fp,fs,fpi) "
                                      "values (90,'0090',0,'โครงซีลาย','F','เส้น',85,10,60)"));
        ScriptedPrompt prompt;
        frmPart w(QStringLiteral("F"));
        QVERIFY(w.load());
        w.show();
        // Group and colour are not searched here: the button and the group box are off, and load()
        // alone has filled the grid.
        QVERIFY(!child<QPushButton>(w, QStringLiteral("cmdSearch"))->isEnabled());
        QVERIFY(!child<QComboBox>(w, QStringLiteral("cboPartType_0"))->isEnabled());
        // The margin is worked out as in the colour view: 85 - 60 = 25.
        QCOMPARE(w.mfgParts.rowTexts(1), (QStringList{"0090", "", "โครงซีลาย", "เส้น", "60.00", "85.00", "25.00", "10"}));
        typeInto(w, 1, 4, QStringLiteral("61"));
        typeInto(w, 1, 5, QStringLiteral("90"));
        typeInto(w, 1, 7, QStringLiteral("12"));
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("OKButton")), Qt::LeftButton);
        QCOMPARE(value(c, QStringLiteral("fpi"), QStringLiteral("0090")), 61.0);
        QCOMPARE(value(c, QStringLiteral("fp"), QStringLiteral("0090")), 90.0);
        QCOMPARE(value(c, QStringLiteral("fs"), QStringLiteral("0090")), 12.0);
    }
};

QTEST_MAIN(TestPartPrices)
#include "tst_part_prices.moc"

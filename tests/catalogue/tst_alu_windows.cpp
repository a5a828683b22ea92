// The aluminium catalogue windows run as a clerk would on the demo company, offscreen and found by
// their control names: the price window's thickness offer, columns per kind, an edit kept across
// a new search, the off-cut tab in millimetres saved twice, the rights of the commands, and the
// editors' saves.
#include <QtTest>
#include <QBuffer>
#include <QCheckBox>
#include <QImage>
#include <QTemporaryDir>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include "base/Database.h"
#include "base/Maintainer.h"
#include "base/SharedState.h"
#include "base/forms/GridView.h"
#include "base/forms/ShowModal.h"
#include "catalogue/AluPrices.h"
#include "catalogue/Colours.h"
#include "catalogue/ProfileTables.h"
#include "catalogue/forms/AluCommands.h"
#include "catalogue/forms/frmAddProfile.h"
#include "catalogue/forms/frmAluColor.h"
#include "catalogue/forms/frmAluLong.h"
#include "catalogue/forms/frmAluWeight.h"
#include "catalogue/forms/ProfilePictureDelegate.h"
#include "catalogue/forms/frmAluminium.h"
#include "catalogue/forms/frmEditGroup.h"
#include "catalogue/forms/frmMetre.h"
#include "support/CatalogueRows.h"
#include "support/Controls.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"
#include "shell/forms/frmMain.h"

using namespace qv;
using namespace qv::catalogue;
using qv::test::child;
using qv::test::ScriptedPrompt;
using qv::test::TestDb;

namespace {
// Setting the index from code does not emit activated, which Qt keeps for a choice made by the
// user, so it is emitted by hand. It is emitted even when the index stays the same, and the test
// that chooses the same group twice relies on that.
void choose(QComboBox *c, int index)
{
    c->setCurrentIndex(index);
    emit c->activated(index);
}
// The text must match an entry in full. A missing entry is recorded as a failure, but QVERIFY2
// returns from this helper only, so the calling slot carries on with the old choice and may fail
// again further down.
void chooseText(QComboBox *c, const QString &text)
{
    const int i = c->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    choose(c, i);
}
// Takes the path a clerk takes: make the cell current, type over its text, commit. The commit is
// where the window judges the value, so a caller compares the grid or the last message afterwards.
void editCell(GridView *view, int row, int col, const QString &typed)
{
    view->setCurrentCell(row, col);
    // Moving to another cell opens its editor by itself. When the cell is current already nothing
    // moves, and the editor has to be opened here.
    if (!view->activeEditor())
        view->beginEdit();  // the cell was current already
    auto *ed = qobject_cast<QLineEdit *>(view->activeEditor());
    QVERIFY(ed);
    ed->selectAll();
    // keyClicks sends Latin characters only, so text with Thai letters is set directly and does
    // not pass the editor's key filter. A test of that filter has to type ASCII.
    bool ascii = true;
    for (QChar c : typed)
        ascii = ascii && c.unicode() < 128;
    // An empty text sends no key at all, which would leave the selected old value in place, so the
    // editor is cleared instead.
    if (typed.isEmpty())
        ed->clear();
    else if (ascii)
        QTest::keyClicks(ed, typed);  // through the editor's key filter
    else
        ed->setText(typed);
    view->commitEditor();
}
// Looks a profile up by the key in column 0, so the tests do not depend on the order of the rows.
// Row 0 is the header and is skipped; -1 means the key is not listed.
int rowOfKey(GridModel &g, const QString &key)
{
    for (int r = 1; r < g.rows(); ++r)
        if (g.text(r, 0) == key)
            return r;
    return -1;
}
}  // namespace

// The slots drive real windows against one demo database and read the outcome back with SQL. Each
// slot signs in through login(), opens its window and works the controls by object name, while
// ScriptedPrompt collects the messages that would otherwise wait for a click. Saved data stays for
// the later slots, which is why many of them read a value before they act and some put back what
// they changed.
class TestAluWindows : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    QString co;

    // The windows take user, company, unit and rights from the shared App object, so this must run
    // before a window is made. The default is centimetres with nothing denied.
    void login(int multiplier = 1, const QString &deny = QString())
    {
        App &app = App::instance();
        // A fresh record is assigned first, so a unit or a denied right from an earlier slot
        // cannot leak into this one.
        app.login = LoginValues();
        app.login.LoginName = QStringLiteral("clerk");
        app.login.DataDbName = co;
        app.login.LengthMultiplier = qint16(multiplier);
        // The label must agree with the multiplier: 10 goes with millimetres, any other value used
        // here with centimetres. Tests compare headings that contain it.
        app.login.LengthUnitLabel = multiplier == 10 ? QStringLiteral("มม.") : QStringLiteral("ซม.");
        app.login.LanguageCode = QStringLiteral("1");
        // Denied rights are written as a point and a number, such as .7 for right 7.
        app.login.RightsDenyList = deny;
    }
    double num(const QString &sql, const QVariantList &binds = {}) { return Db::scalar(co, sql, binds).toDouble(); }

private slots:
    void initTestCase()
    {
        TestDb::requireServer();
        // The database is made once and shared by the slots. It is held in a member so that it
        // lasts as long as the test object.
        db = std::make_unique<TestDb>(true);
        co = db->company();
    }
    // Runs after each slot. The modal runners capture local variables by reference, so one left in
    // place would work on dead objects when a later slot opens a dialog.
    void cleanup() { SetModalRunner({}); }

    void priceWindowOffersThicknessesOfTheGroupAndKeepsEditsAcrossSearches()
    {
        login();
        // Declared before the window so that it outlives it: messages raised while the window
        // closes are still caught.
        ScriptedPrompt prompt;
        frmAluminium w(QStringLiteral("A"));
        w.show();
        auto *group = child<QComboBox>(w, "cboAluGroup_0");
        auto *colour = child<QComboBox>(w, "cboAluColor_0");
        auto *thick = child<QComboBox>(w, "cboAluThick_0");
        auto *grid = child<GridView>(w, "mfgAluPrice");
        // The group and the colour come first, because the thickness list is filled from the two
        // together. Its first entry is the prompt to choose, which makes four entries for three
        // thicknesses.
        chooseText(group, QStringLiteral("หน้าต่างบานเลื่อน (Sliding)"));
        chooseText(colour, QStringLiteral("สีอลูมิเนียมธรรมชาติ (อะโนไดซ์)"));
        QStringList offered;
        for (int i = 0; i < thick->count(); ++i)
            offered << thick->itemText(i);
        QCOMPARE(offered, QStringList({"เลือกความหนา", "1.0", "1.2", "1.5"}));
        // A group chosen again empties the thickness list: the search does nothing until then.
        chooseText(group, QStringLiteral("หน้าต่างบานเลื่อน (Sliding)"));
        // The one entry left is the prompt itself. Choosing the colour again fills the list anew,
        // so after a change of group the colour has to be chosen before the thickness.
        QCOMPARE(thick->count(), 1);
        chooseText(colour, QStringLiteral("สีอลูมิเนียมธรรมชาติ (อะโนไดซ์)"));
        chooseText(thick, QStringLiteral("1.2"));
        QTest::mouseClick(child<QPushButton>(w, "cmdSearch"), Qt::LeftButton);
        QCOMPARE(w.priceGrid().rows(), 8);  // the seven sliding profiles
        QCOMPARE(child<QLabel>(w, "lblItem")->text(), QStringLiteral("ค้นพบจำนวน 7 รายการ"));
        // The heading of the price column carries the thickness searched for, which shows that
        // column 7 now stands for p0105.
        QCOMPARE(w.priceGrid().text(0, 7), QStringLiteral("ราคาขาย 1.2"));
        const int r3 = rowOfKey(w.priceGrid(), QStringLiteral("00003"));
        QCOMPARE(w.priceGrid().text(r3, 7), QStringLiteral("576.00"));
        QCOMPARE(w.priceGrid().text(r3, 8), QStringLiteral("129.60"));  // 576.00 - 446.40

        // Column 8 is the price less the cost and must follow the edit at once: 1500.00 - 446.40 =
        // 1053.60. The cost of 446.40 is the one behind the first difference, 576.00 - 129.60.
        editCell(grid, r3, 7, QStringLiteral("1500"));
        QCOMPARE(w.priceGrid().text(r3, 7), QStringLiteral("1,500.00"));
        QCOMPARE(w.priceGrid().text(r3, 8), QStringLiteral("1,053.60"));
        editCell(grid, r3, 9, QString());  // left empty: the value before stays, nothing recorded
        QCOMPARE(w.priceGrid().text(r3, 9), QStringLiteral("30"));
        editCell(grid, r3, 9, QStringLiteral("1000"));  // beyond the stock column: refused
        QCOMPARE(prompt.lastText(), QStringLiteral("(สต๊อก 1.2: จำนวนเต็ม 0 ถึง 999) กรุณาระบุข้อมูล/ตัวเลขให้ถูกต้อง !"));
        QCOMPARE(w.priceGrid().text(r3, 9), QStringLiteral("30"));
        // Three cells were edited but one change is held: the emptied cell and the refused stock
        // record nothing, so the save cannot write them.
        QCOMPARE(w.changes().size(), 1);

        // A new search (1.5 mm) and an edit there; back to 1.2 mm the first edit still shows.
        chooseText(thick, QStringLiteral("1.5"));
        // The search fills the grid from the database again, where the 1,500 is not yet stored.
        // The edit has to live in the window's change list, from which the later search of 1.2 mm
        // shows it again.
        QTest::mouseClick(child<QPushButton>(w, "cmdSearch"), Qt::LeftButton);
        const int r5 = rowOfKey(w.priceGrid(), QStringLiteral("00005"));
        // Column 9 now stands for the stock under 1.5 mm, s0108, as the column an edit goes to is
        // fixed by the search it was made under.
        editCell(grid, r5, 9, QStringLiteral("12"));
        chooseText(thick, QStringLiteral("1.2"));
        QTest::mouseClick(child<QPushButton>(w, "cmdSearch"), Qt::LeftButton);
        QCOMPARE(w.priceGrid().text(rowOfKey(w.priceGrid(), QStringLiteral("00003")), 7), QStringLiteral("1,500.00"));
        // One press saves the edits of both searches, though the grid shows only the 1.2 mm rows.
        QTest::mouseClick(child<QPushButton>(w, "cmdAdd"), Qt::LeftButton);
        QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
        QCOMPARE(test::ProfilePrice(co, "00003", "0105"), 1500.0);
        // The neighbouring cells are checked as well. The price under 1.5 mm and the stock under
        // 1.2 mm keep their demo values, so neither edit went to the column on display at the time
        // of the save.
        QCOMPARE(test::ProfilePrice(co, "00003", "0108"), 720.0);
        QCOMPARE(test::ProfileStock(co, "00005", "0108"), 12.0);
        QCOMPARE(test::ProfileStock(co, "00005", "0105"), 40.0);
        QVERIFY(w.changes().isEmpty());
    }

    // Stock typed beyond its column (1000 bars) is refused on Enter with message 100 naming the
    // profile and the column: the editor stays on the refused cell with its text selected, so the
    // correction typed next is the stock of the same profile, never the discount of the profile
    // below it.
    void refusedStockKeepsTheEditorOnItsCell()
    {
        login();
        ScriptedPrompt prompt;
        frmAluminium w(QStringLiteral("A"));
        w.show();
        chooseText(child<QComboBox>(w, "cboAluGroup_0"), QStringLiteral("หน้าต่างบานเลื่อน (Sliding)"));
        chooseText(child<QComboBox>(w, "cboAluColor_0"), QStringLiteral("สีอลูมิเนียมธรรมชาติ (อะโนไดซ์)"));
        chooseText(child<QComboBox>(w, "cboAluThick_0"), QStringLiteral("1.2"));
        QTest::mouseClick(child<QPushButton>(w, "cmdSearch"), Qt::LeftButton);
        // This is the figure at risk. If Enter moved on after the refusal, the 999 typed next
        // would go into the discount of the row below, profile 00005.
        const double discountBelow = num(QStringLiteral("select dis01 from aluinfo where al_field='00005'"));
        auto *grid = child<GridView>(w, "mfgAluPrice");
        auto *input = child<QLineEdit>(w, "txtInput");
        const int sl201 = rowOfKey(w.priceGrid(), QStringLiteral("00004"));
        QCOMPARE(w.priceGrid().text(sl201, 1), QStringLiteral("SL-201"));
        // The test means something only if this row order holds, so the neighbour is checked
        // before anything is typed.
        QCOMPARE(w.priceGrid().text(sl201 + 1, 1), QStringLiteral("SL-202"));
        grid->setCurrentCell(sl201, 9);
        QVERIFY(input->isVisible());
        QTest::keyClicks(input, QStringLiteral("1000"));  // the cell's text was selected: typing replaces it
        QTest::keyClick(input, Qt::Key_Return);
        QCOMPARE(prompt.lastText(), QStringLiteral("(สต๊อก 1.2: จำนวนเต็ม 0 ถึง 999) กรุณาระบุข้อมูล/ตัวเลขให้ถูกต้อง !"));
        // After the refusal the cell, the open editor and the selected text are each checked,
        // since the correction depends on the three together: without the selection the new digits
        // would be added to the 1000.
        QCOMPARE(grid->row(), sl201);
        QCOMPARE(grid->col(), 9);
        QVERIFY(input->isVisible());
        QCOMPARE(input->selectedText(), QStringLiteral("1000"));
        QTest::keyClicks(input, QStringLiteral("999"));
        QTest::keyClick(input, Qt::Key_Return);
        QCOMPARE(grid->row(), sl201 + 1);  // accepted: now the cursor moves on
        // From stock, the last cell typed into on a row, the cursor goes to column 5 of the next
        // row, which is the discount.
        QCOMPARE(grid->col(), 5);
        QTest::mouseClick(child<QPushButton>(w, "cmdAdd"), Qt::LeftButton);
        QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
        QCOMPARE(test::ProfileStock(co, "00004", "0105"), 999.0);
        QCOMPARE(num(QStringLiteral("select dis01 from aluinfo where al_field='00005'")), discountBelow);
    }

    // A cell emptied and left gives message 100 and keeps its stored value, whether Enter or the
    // save button leaves it; an empty stock is never saved as 0.
    void emptiedCellIsRefusedNotZero()
    {
        login();
        ScriptedPrompt prompt;
        frmAluminium w(QStringLiteral("A"));
        w.show();
        chooseText(child<QComboBox>(w, "cboAluGroup_0"), QStringLiteral("หน้าต่างบานเลื่อน (Sliding)"));
        // Black with 1.5 mm makes the stock column s0308, which the slots above do not edit, so
        // the shown and stored figures agree at the start.
        chooseText(child<QComboBox>(w, "cboAluColor_0"), QStringLiteral("สีดำ"));
        chooseText(child<QComboBox>(w, "cboAluThick_0"), QStringLiteral("1.5"));
        QTest::mouseClick(child<QPushButton>(w, "cmdSearch"), Qt::LeftButton);
        auto *grid = child<GridView>(w, "mfgAluPrice");
        auto *input = child<QLineEdit>(w, "txtInput");
        const int r = rowOfKey(w.priceGrid(), QStringLiteral("00004"));
        const double stock = test::ProfileStock(co, "00004", "0308");
        const QString shown = w.priceGrid().text(r, 9);
        grid->setCurrentCell(r, 9);
        // One Backspace empties the box because its whole text is selected when the cell opens.
        QTest::keyClick(input, Qt::Key_Backspace);
        QTest::keyClick(input, Qt::Key_Return);
        const QString refused = QStringLiteral("(สต๊อก 1.5: จำนวนเต็ม 0 ถึง 999) กรุณาระบุข้อมูล/ตัวเลขให้ถูกต้อง !");
        // One message for one Enter: the refusal must not be raised a second time by the editor
        // losing and regaining the focus.
        QCOMPARE(prompt.shown.size(), 1);
        QCOMPARE(prompt.lastText(), refused);
        QCOMPARE(grid->col(), 9);
        QVERIFY(input->isVisible());
        // The editor is still open on the empty text, so the press has to judge that cell first.
        // The refusal is the last message, which shows that no "saved" message followed it.
        QTest::mouseClick(child<QPushButton>(w, "cmdAdd"), Qt::LeftButton);
        QCOMPARE(prompt.lastText(), refused);
        QCOMPARE(w.priceGrid().text(r, 9), shown);
        QCOMPARE(test::ProfileStock(co, "00004", "0308"), stock);
        QVERIFY(w.changes().isEmpty());
    }

    // What a price cell takes is its column's kind: a stock count is whole (never shown 12.50 and
    // stored 13), a discount a percent of 0 to 100 kept with the one decimal its column holds. A
    // refused entry names its column and what it takes and stores nothing; a taken one is stored
    // exactly as typed.
    void priceCellsTakeTheirColumnsKind_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");  // empty: refused, the stored value stays
        QTest::addColumn<QString>("refusal");
        // Grid column 9 is the stock, 5 the discount and 7 the price. Each refused row expects the
        // text that names the column and what it takes.
        QTest::newRow("stock 12.5") << 9 << "12.5" << "" << "สต๊อก 1.2: จำนวนเต็ม 0 ถึง 999";
        QTest::newRow("stock -3") << 9 << "-3" << "" << "สต๊อก 1.2: จำนวนเต็ม 0 ถึง 999";
        // Neither 15 nor 1.5 is meant to come out of this entry: the comma does not part
        // thousands, so it is refused. The price row 4,999.50 further down has its comma in the
        // right place and is stored as 4999.5.
        QTest::newRow("stock 1,5") << 9 << "1,5" << "" << "สต๊อก 1.2: จำนวนเต็ม 0 ถึง 999";
        QTest::newRow("stock 12") << 9 << "12" << "12" << "";
        QTest::newRow("discount 150") << 5 << "150" << "" << "ส่วนลด %: 0 ถึง 100 ทศนิยมไม่เกิน 2 ตำแหน่ง %";
        QTest::newRow("discount 10.25") << 5 << "10.25" << "" << "ส่วนลด %: 0 ถึง 100 ทศนิยมไม่เกิน 1 ตำแหน่ง";
        QTest::newRow("discount 12.5") << 5 << "12.5" << "12.5" << "";
        QTest::newRow("price 4,999.50") << 7 << "4,999.50" << "4999.5" << "";
        // An exponent is refused although 1000 would fit the column: a price has to be written out
        // in digits.
        QTest::newRow("price 1e3") << 7 << "1e3" << "" << "ราคาขาย 1.2: 0 ถึง 99,999.99";
    }
    void priceCellsTakeTheirColumnsKind()
    {
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, refusal);
        login();
        ScriptedPrompt prompt;
        frmAluminium w(QStringLiteral("A"));
        w.show();
        chooseText(child<QComboBox>(w, "cboAluGroup_0"), QStringLiteral("หน้าต่างบานเลื่อน (Sliding)"));
        chooseText(child<QComboBox>(w, "cboAluColor_0"), QStringLiteral("สีอลูมิเนียมธรรมชาติ (อะโนไดซ์)"));
        chooseText(child<QComboBox>(w, "cboAluThick_0"), QStringLiteral("1.2"));
        QTest::mouseClick(child<QPushButton>(w, "cmdSearch"), Qt::LeftButton);
        // The grid column is mapped to the database column it edits under colour 01 and 1.2 mm.
        // Stock is in alustockm, the other two in aluinfo, so the table has to be picked along
        // with the column.
        const QString column = col == 9 ? QStringLiteral("s0105") : col == 5 ? QStringLiteral("dis01") : QStringLiteral("p0105");
        const QString table = col == 9 ? QStringLiteral("alustockm") : QStringLiteral("aluinfo");
        const QString read = QStringLiteral("select %1 from %2 where al_field='00006'").arg(column, table);
        // The rows of this test work on the same profile one after the other, so the figure to
        // keep is read afresh for each row and not taken from the demo data.
        const double before = num(read);
        auto *grid = child<GridView>(w, "mfgAluPrice");
        auto *input = child<QLineEdit>(w, "txtInput");
        const int r = rowOfKey(w.priceGrid(), QStringLiteral("00006"));
        grid->setCurrentCell(r, col);
        QVERIFY(input->isVisible());
        QTest::keyClicks(input, typed);
        QCOMPARE(input->text(), typed);  // nothing typed is dropped: the reader judges it
        QTest::keyClick(input, Qt::Key_Return);
        // The save is pressed after a refusal as well. Enter alone stores nothing, so only the
        // press can prove that the refused text does not reach the table.
        QTest::mouseClick(child<QPushButton>(w, "cmdAdd"), Qt::LeftButton);
        if (stored.isEmpty()) {
            // The first message is the one judged, because the press on the save button can add
            // another. value(0) gives an empty entry where no message was shown, so the failure
            // text can be built even then.
            QVERIFY2(!prompt.shown.isEmpty() && prompt.shown.first().text.contains(refusal), qPrintable(prompt.shown.value(0).text));
            QCOMPARE(num(read), before);
        } else {
            QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
            QCOMPARE(num(read), stored.toDouble());
        }
    }

    // The cells whose typed values the saves read again as text: each hands the save the value
    // its own reader gave. A decimal comma or a minus is refused on its cell with message 100 and
    // nothing is stored; a decimal point is shown and stored as typed.
    void typedCellsReachTheSaveAsRead_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");  // empty: refused, the stored value stays
        QTest::addColumn<double>("stored");
        // Three windows with three entries each give nine rows, named after the window and the
        // typed text so that a failure tells which one broke.
        for (const char *window : {"weight", "kilogram price", "profile price"}) {
            const bool weight = QLatin1String(window) == QLatin1String("weight");
            QTest::addRow("%s 1,5", window) << window << "1,5" << "" << 0.0;
            // A weight is shown with three decimals and the two prices with two, while the stored
            // figure is 1.5 in the three cases.
            QTest::addRow("%s 1.5", window) << window << "1.5" << (weight ? "1.500" : "1.50") << 1.5;
            QTest::addRow("%s -1", window) << window << "-1" << "" << 0.0;
        }
    }
    void typedCellsReachTheSaveAsRead()
    {
        QFETCH(QString, window);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(double, stored);
        login();
        ScriptedPrompt prompt;
        // The window is held by its base class because each branch makes a different one. The
        // branches fill in grid, cell, query and save button, and the steps after them are the
        // same for the three.
        std::unique_ptr<QWidget> w;
        GridView *grid = nullptr;
        int row = 0, col = 0;
        QString read, save;
        QVariantList key;
        if (window == QLatin1String("weight")) {
            auto *weights = new frmAluWeight;
            w.reset(weights);
            w->show();
            chooseText(child<QComboBox>(*w, "cboGroup_0"), QStringLiteral("สีขาว"));
            chooseText(child<QComboBox>(*w, "cboGroup_2"), QStringLiteral("หน้าต่างบานเลื่อน (Sliding)"));
            QTest::mouseClick(child<QPushButton>(*w, "cmdSearch"), Qt::LeftButton);
            grid = child<GridView>(*w, "mfgAluWeight");
            row = rowOfKey(weights->grid(), QStringLiteral("00004"));
            col = 6;
            // Column 6 of the weight grid is the 1.2 mm weight, kept in wxx05. That name has no
            // colour in it, so the weight is read the same way whichever colour was chosen for the
            // search.
            read = QStringLiteral("select wxx05 from aluinfo where al_field='00004'");
            save = QStringLiteral("OKButton");
        } else if (window == QLatin1String("kilogram price")) {
            w.reset(new frmAluColor);
            w->show();
            grid = child<GridView>(*w, "mfgAluColor");
            row = 1;
            col = 4;
            read = QStringLiteral("select ac_solid from alucolor where ac_id=?");
            // The colour's id is taken from the first data row and bound as a value, so the query
            // follows whatever colour the window lists first.
            key = {grid->grid()->text(row, 0)};
            save = QStringLiteral("cmdAdd");
        } else {
            auto *prices = new frmAluminium(QStringLiteral("A"));
            w.reset(prices);
            w->show();
            chooseText(child<QComboBox>(*w, "cboAluGroup_0"), QStringLiteral("หน้าต่างบานเลื่อน (Sliding)"));
            chooseText(child<QComboBox>(*w, "cboAluColor_0"), QStringLiteral("สีอลูมิเนียมธรรมชาติ (อะโนไดซ์)"));
            chooseText(child<QComboBox>(*w, "cboAluThick_0"), QStringLiteral("1.2"));
            QTest::mouseClick(child<QPushButton>(*w, "cmdSearch"), Qt::LeftButton);
            grid = child<GridView>(*w, "mfgAluPrice");
            row = rowOfKey(prices->priceGrid(), QStringLiteral("00006"));
            col = 7;
            read = QStringLiteral("select p0105 from aluinfo where al_field='00006'");
            save = QStringLiteral("cmdAdd");
        }
        // Read after the window is ready and before the edit. On a refused entry the same query
        // must give this figure again.
        const double before = num(read, key);
        editCell(grid, row, col, typed);
        QTest::mouseClick(child<QPushButton>(*w, save), Qt::LeftButton);
        if (shown.isEmpty()) {
            // Only the end of the message is compared, as its beginning names a different column
            // in each window.
            QVERIFY2(!prompt.shown.isEmpty() && prompt.shown.first().text.endsWith(QStringLiteral("กรุณาระบุข้อมูล/ตัวเลขให้ถูกต้อง !")),
                     qPrintable(prompt.shown.value(0).text));
            QCOMPARE(num(read, key), before);
        } else {
            QCOMPARE(grid->grid()->text(row, col), shown);
            QCOMPARE(num(read, key), stored);
        }
    }

    // Pictures are to be read when their row is painted and not when the window opens, so a long
    // list does not wait for them. The test counts the decoded pictures before a search and after
    // painting.
    void sectionPicturesAreDrawnFromTheirRowsOnly()
    {
        login();
        ScriptedPrompt prompt;
        // A plain red picture makes the check simple: one pixel in the middle of the cell tells
        // whether it was drawn, whatever size it was scaled to.
        QImage red(20, 10, QImage::Format_RGB32);
        red.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        red.save(&buffer, "PNG");
        // The picture goes straight into the table, before the window exists, so it is there when
        // the search lists the profile.
        Db::execute(co, QStringLiteral("update aluinfo set al_image=? where al_field='00001'"), {png});
        frmAluminium w(QStringLiteral("A"));
        w.resize(1000, 700);
        w.show();
        chooseText(child<QComboBox>(w, "cboAluGroup_0"), QStringLiteral("หน้าต่างบานเลื่อน (Sliding)"));
        chooseText(child<QComboBox>(w, "cboAluColor_0"), QStringLiteral("สีดำ"));
        chooseText(child<QComboBox>(w, "cboAluThick_0"), QStringLiteral("1.5"));
        QCOMPARE(w.pictures()->decodedCount(), 0);  // nothing read before the rows are drawn
        QTest::mouseClick(child<QPushButton>(w, "cmdSearch"), Qt::LeftButton);
        auto *grid = child<GridView>(w, "mfgAluPrice");
        // Grabbing the viewport makes the grid paint now, which is the step that has the pictures
        // decoded.
        const QImage shown = grid->viewport()->grab().toImage();
        // Model rows count from 0 without the heading, whereas the grid's own rows start with it.
        // Model row 0 is therefore grid row 1.
        const QRect cell = grid->visualRect(grid->model()->index(0, 2));  // the first data row
        QCOMPARE(shown.pixelColor(cell.center()), QColor(Qt::red));
        // At most one decoding for each of the seven listed profiles: painting the same row again
        // must not decode its picture again.
        QVERIFY(w.pictures()->decodedCount() <= 7);
        // The demo has no picture here, so it is taken out again and later searches paint what
        // they did before.
        Db::execute(co, QStringLiteral("update aluinfo set al_image=NULL where al_field='00001'"));
    }

    void frameKindsShowOneTabWithoutColourOrThickness_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("group");
        QTest::newRow("F") << "F" << "ราคาและสต๊อกโครงคร่าวฝ้าเพดาน" << "โครงคร่าวฝ้าเพดาน ทีบาร์";
        QTest::newRow("C") << "C" << "ราคาและสต๊อกโครงคร่าว Composite" << "โครงคร่าวผนัง Composite";
    }
    void frameKindsShowOneTabWithoutColourOrThickness()
    {
        QFETCH(QString, kind);
        QFETCH(QString, caption);
        QFETCH(QString, group);
        login();
        ScriptedPrompt prompt;
        int rows = 0;
        QString header;
        // Replaces the modal loop: the opened dialog is handed to this function, which works its
        // controls and returns the dialog's result. The cast holds because OpenAluminium, called
        // below, opens the same window class for both kinds.
        SetModalRunner([&](QDialog *d) {
            auto &w = *static_cast<frmAluminium *>(d);
            // A failing QCOMPARE or QVERIFY returns without a value, which does not fit a function
            // that returns a number. The inner function returns nothing, so the checks can be used
            // inside it.
            [&] {
                QCOMPARE(w.windowTitle(), caption);
                auto *tabs = child<QTabWidget>(w, "sTabAlu");
                QCOMPARE(tabs->tabText(0), caption);
                QVERIFY(!tabs->isTabVisible(1));
                QVERIFY(!child<QComboBox>(w, "cboAluColor_0")->isEnabled());
                QVERIFY(!child<QComboBox>(w, "cboAluThick_0")->isEnabled());
                chooseText(child<QComboBox>(w, "cboAluGroup_0"), group);
                QTest::mouseClick(child<QPushButton>(w, "cmdSearch"), Qt::LeftButton);
            }();
            // Copied out to locals because the dialog may be gone once OpenAluminium returns.
            rows = w.priceGrid().rows() - 1;
            header = w.priceGrid().text(0, 7);
            return 0;
        });
        OpenAluminium(nullptr, kind, caption);
        QCOMPARE(rows, 2);
        // The frame kinds have no thickness, so the heading stands without the figure that kind A
        // adds to it.
        QCOMPARE(header, QStringLiteral("ราคาขาย"));
    }

    void jobWindowMenusOpenTheWindows_data()
    {
        QTest::addColumn<QString>("deny");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("title");
        // Three commands open the same window class, so the object name alone cannot tell them
        // apart: the title shows that the right kind was opened.
        QTest::newRow("prices") << "" << "mnuAluPrice" << "frmAluminium" << "ราคาและสต๊อกอลูมิเนียม";
        QTest::newRow("ceiling lines") << "" << "mnuSupplyLineWall" << "frmAluminium" << "ราคาและสต๊อกโครงคร่าวฝ้าเพดาน";
        QTest::newRow("composite lines") << "" << "mnuSupplyComposite" << "frmAluminium" << "ราคาและสต๊อกโครงคร่าว Composite";
        QTest::newRow("colours") << "" << "mnuSettingAluColor" << "frmAluColor" << "เพิ่มเฉดสี/ความหนาเส้นอลูมิเนียม";
        QTest::newRow("profiles") << "" << "mnuSettingProfile" << "frmAddProfile" << "เพิ่ม/แก้ไขโปรไฟล์อลูมิเนียม";
        // Right 4 does not close the window. It still opens, with its add button disabled.
        QTest::newRow("profiles, right 4") << ".4" << "mnuSettingProfile" << "frmAddProfile" << "เพิ่ม/แก้ไขโปรไฟล์อลูมิเนียม";
        QTest::newRow("composite profiles") << "" << "mnuSettingAddComposite" << "frmAddProfile" << "เพิ่มกลุ่ม/วัสดุงานแผ่น Composite";
        QTest::newRow("ceiling profiles") << "" << "mnuSettingAddLineWall" << "frmAddProfile" << "เพิ่มกลุ่ม/วัสดุงานฝ้าเพดาน";
        QTest::newRow("group names") << "" << "mnuSettingEditProfile" << "frmEditGroup" << "แก้ไขชื่อกลุ่ม/โปรไฟล์";
        QTest::newRow("weights") << "" << "mnuSettingAluWeight" << "frmAluWeight" << "ตั้งค่าน้ำหนักอลูมิเนียม";
        QTest::newRow("bulk editor") << "" << "mnuSettingLength" << "frmAluLong" << "แก้ไขชื่อและตั้งค่าความยาวอลูมิเนียม";
        QTest::newRow("unit") << "" << "mnuSettingMetre" << "frmMetre" << "ตั้งค่าหน่วยวัด (งานกระจกอลูมิเนียม)";
        // Each command is refused by its own right; a window that shows material costs by the
        // material prices' right (7) too.
        QTest::newRow("prices, right 7") << ".7" << "mnuAluPrice" << "" << "";
        QTest::newRow("ceiling lines, right 7") << ".7" << "mnuSupplyLineWall" << "" << "";
        QTest::newRow("composite lines, right 7") << ".7" << "mnuSupplyComposite" << "" << "";
        QTest::newRow("colours, right 7") << ".7" << "mnuSettingAluColor" << "" << "";
        QTest::newRow("weights, right 7") << ".7" << "mnuSettingAluWeight" << "" << "";
        QTest::newRow("ceiling lines, right 34") << ".34" << "mnuSupplyLineWall" << "" << "";
        QTest::newRow("bulk editor, right 5") << ".5" << "mnuSettingLength" << "" << "";
        QTest::newRow("unit, right 25") << ".25" << "mnuSettingMetre" << "" << "";
        QTest::newRow("group names, right 32") << ".32" << "mnuSettingEditProfile" << "" << "";
        QTest::newRow("weights, right 33") << ".33" << "mnuSettingAluWeight" << "" << "";
        QTest::newRow("colours, right 36") << ".36" << "mnuSettingAluColor" << "" << "";
        QTest::newRow("composite profiles, right 35") << ".35" << "mnuSettingAddComposite" << "" << "";
    }
    void jobWindowMenusOpenTheWindows()
    {
        QFETCH(QString, deny);
        QFETCH(QString, command);
        QFETCH(QString, window);
        QFETCH(QString, title);
        login(1, deny);
        ScriptedPrompt prompt;
        frmMain main;
        QString opened, caption;
        // Starts as true, so a window without that button, or a refused command, passes the last
        // check, which expects false for the right 4 row alone.
        bool addEnabled = true;
        // Notes which dialog the command opened and closes it at once by returning. If a refused
        // command opened one after all, its name would land in the variable and fail the
        // comparison.
        SetModalRunner([&](QDialog *d) {
            opened = d->objectName();
            caption = d->windowTitle();
            if (auto *b = d->findChild<QPushButton *>(QStringLiteral("cmdAddAlu")))
                addEnabled = b->isEnabled();
            return 0;
        });
        // The command runs to its end inside this call, as the runner does not wait, so the
        // results can be compared straight after it.
        main.action(command)->trigger();
        QCOMPARE(opened, window);
        // Only the start of the title is compared, which leaves room for text that a window adds
        // behind it.
        QVERIFY(window.isEmpty() || caption.startsWith(title));
        if (window.isEmpty())
            QCOMPARE(prompt.lastText(), QStringLiteral("สิทธิ์ของท่านไม่เพียงพอสำหรับการทำรายการนี้ กรุณาติดต่อ Admin"));
        QCOMPARE(addEnabled, deny != QLatin1String(".4"));
    }

    void offcutsInMillimetresSavedOnce()
    {
        login(10);
        ScriptedPrompt prompt;
        frmAluminium w(QStringLiteral("A"));
        w.show();
        child<QTabWidget>(w, "sTabAlu")->setCurrentIndex(1);
        // No colour and no group are chosen yet, so the press ends in a message and opens no
        // dialog. No runner is set at this point either.
        QTest::mouseClick(child<QPushButton>(w, "cmdAddStock"), Qt::LeftButton);
        QCOMPARE(prompt.lastText(), QStringLiteral("กรุณาเลือกข้อมูลสเปควัสดุให้ถูกต้อง/ข้อมูลไม่ครบถ้วน"));
        chooseText(child<QComboBox>(w, "cboAluNoFullColor_0"), QStringLiteral("สีอลูมิเนียมธรรมชาติ (อะโนไดซ์)"));
        chooseText(child<QComboBox>(w, "cboAluGroup_1"), QStringLiteral("หน้าต่างบานเลื่อน (Sliding)"));
        // Every off-cut of the colour and group, the demo's first two first.
        const int added = w.stockGrid().rows();
        QCOMPARE(qint64(added - 1),
                 Db::scalar(co, QStringLiteral("select count(*) from alustock where as_color='01' and as_group=3")).toLongLong());
        // Lengths are stored in centimetres and shown times ten for this login, with the heading
        // naming the unit.
        QCOMPARE(w.stockGrid().text(1, 6), QStringLiteral("1500"));
        QCOMPARE(w.stockGrid().text(2, 6), QStringLiteral("955"));
        QCOMPARE(w.stockGrid().text(0, 6), QStringLiteral("ความยาว ( มม. )"));

        // Fills in the dialog twice: first with a length that is refused, which leaves the dialog
        // open, then with a good one. The list may grow by one row for the two presses.
        SetModalRunner([&](QDialog *d) {
            [&] {
                QCOMPARE(d->windowTitle(), QStringLiteral("ระบุรายละเอียดเศษอลูมิเนียม"));
                QCOMPARE(child<QLabel>(*d, "Label1_5")->text(), QStringLiteral("มม."));
                chooseText(child<QComboBox>(*d, "cboAluSpec_0"), QStringLiteral("SL-103 วงกบข้าง บานเลื่อน"));
                chooseText(child<QComboBox>(*d, "cboAluSpec_2"), QStringLiteral("1.2"));
                // A centimetre figure with two decimals is no millimetre length: refused at its box.
                QTest::keyClicks(child<QLineEdit>(*d, "txtLong_0"), QStringLiteral("16.05"));
                QTest::keyClicks(child<QLineEdit>(*d, "txtLong_1"), QStringLiteral("2"));
                child<QLineEdit>(*d, "txtStore")->setText(QStringLiteral("ชั้น C"));
                QTest::mouseClick(child<QPushButton>(*d, "OKButton"), Qt::LeftButton);
                QCOMPARE(prompt.lastText(), QStringLiteral("(ความยาว: 0 ถึง 999,999.9 ทศนิยมไม่เกิน 1 ตำแหน่ง) "
                                                           "กรุณาระบุข้อมูล/ตัวเลขให้ถูกต้อง !"));
                // The refused text is cleared first, since keyClicks types at the cursor and would
                // otherwise add to it.
                child<QLineEdit>(*d, "txtLong_0")->clear();
                QTest::keyClicks(child<QLineEdit>(*d, "txtLong_0"), QStringLiteral("160"));
                QTest::mouseClick(child<QPushButton>(*d, "OKButton"), Qt::LeftButton);
            }();
            return 0;
        });
        QTest::mouseClick(child<QPushButton>(w, "cmdAddStock"), Qt::LeftButton);
        QCOMPARE(w.stockGrid().rows(), added + 1);
        QCOMPARE(w.stockGrid().text(added, 3), QStringLiteral("SL-103 วงกบข้าง บานเลื่อน"));
        QCOMPARE(w.stockGrid().text(added, 6), QStringLiteral("160"));
        // A colour chosen after the row was added does not change the row's colour.
        chooseText(child<QComboBox>(w, "cboAluNoFullColor_0"), QStringLiteral("สีขาว"));
        // Counted after the row was added to the list and before the save: the row is in the
        // window only, and the difference counts what the save wrote.
        const qint64 before = Db::scalar(co, QStringLiteral("select count(*) from alustock")).toLongLong();
        QTest::mouseClick(child<QPushButton>(w, "cmdAdd"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(w, "cmdAdd"), Qt::LeftButton);  // saved rows are stored rows now
        QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
        QCOMPARE(Db::scalar(co, QStringLiteral("select count(*) from alustock")).toLongLong(), before + 1);
        // The number is read from the list after the save, which shows that the row took over the
        // number it was stored under.
        const QString no = w.stockGrid().text(added, 1);
        // 160 mm typed, divided by 10, is stored as 16.0 cm.
        QCOMPARE(num("select as_long from alustock where as_no=?", {no}), 16.0);
        // Colour 01, thickness 05 and profile 00003 joined together. The colour box stands on
        // white by now, so 01 proves that the row kept the colour it was added with.
        QCOMPARE(Db::scalar(co, "select concat(as_color,as_thick,as_field) from alustock where as_no=?", {no}).toString(),
                 QStringLiteral("010500003"));

        // cmdPlus: the allowance of 10 cm shows as 100 mm.
        QString shown;
        // This press opens another dialog, so the runner is exchanged. Both texts are taken in one
        // string, figure and unit together, because 100 is right only with the millimetre label.
        SetModalRunner([&](QDialog *d) {
            shown = child<QLineEdit>(*d, "txtAluPlus")->text() + QLatin1Char('|') + child<QLabel>(*d, "Label1")->text();
            return 0;
        });
        QTest::mouseClick(child<QPushButton>(w, "cmdPlus"), Qt::LeftButton);
        QCOMPARE(shown, QStringLiteral("100|เผื่อระยะ ( มม. )"));
    }

    // An off-cut without a length, or with a count that is no whole number of pieces, is refused
    // at its box naming it: no row the save would refuse reaches the list.
    void offcutWithoutLengthIsRefusedAtItsBox()
    {
        login();
        ScriptedPrompt prompt;
        frmAluminium w(QStringLiteral("A"));
        w.show();
        child<QTabWidget>(w, "sTabAlu")->setCurrentIndex(1);
        chooseText(child<QComboBox>(w, "cboAluNoFullColor_0"), QStringLiteral("สีดำ"));
        chooseText(child<QComboBox>(w, "cboAluGroup_1"), QStringLiteral("หน้าต่างบานเลื่อน (Sliding)"));
        // An empty list has two rows, the heading and a blank row, so the count alone does not
        // tell an empty list from one with a single off-cut.
        QCOMPARE(w.stockGrid().rows(), 2);
        QStringList refusals;
        SetModalRunner([&](QDialog *d) {
            // The first entry is complete and fills the blank row. It stays in the list while the
            // two wrong entries after it are refused.
            QTest::keyClicks(child<QLineEdit>(*d, "txtLong_0"), QStringLiteral("50"));
            QTest::keyClicks(child<QLineEdit>(*d, "txtLong_1"), QStringLiteral("1"));
            QTest::mouseClick(child<QPushButton>(*d, "OKButton"), Qt::LeftButton);
            child<QLineEdit>(*d, "txtLong_0")->clear();
            QTest::mouseClick(child<QPushButton>(*d, "OKButton"), Qt::LeftButton);
            // The messages are gathered here and compared after the dialog, since the comparison
            // macros cannot be used directly in a function that returns a number.
            refusals << prompt.lastText();
            QTest::keyClicks(child<QLineEdit>(*d, "txtLong_0"), QStringLiteral("40"));
            child<QLineEdit>(*d, "txtLong_1")->clear();
            // The length is good this time, so the refusal has to come from the count: 2.5 is no
            // whole number of pieces.
            QTest::keyClicks(child<QLineEdit>(*d, "txtLong_1"), QStringLiteral("2.5"));
            QTest::mouseClick(child<QPushButton>(*d, "OKButton"), Qt::LeftButton);
            refusals << prompt.lastText();
            return 0;
        });
        QTest::mouseClick(child<QPushButton>(w, "cmdAddStock"), Qt::LeftButton);
        QCOMPARE(refusals, (QStringList{QStringLiteral("(ความยาว: 0 ถึง 99,999.99 ทศนิยมไม่เกิน 2 ตำแหน่ง) กรุณาระบุข้อมูล/ตัวเลขให้ถูกต้อง !"),
                                        QStringLiteral("(จำนวน: จำนวนเต็ม 1 ถึง 32,767) กรุณาระบุข้อมูล/ตัวเลขให้ถูกต้อง !")}));
        QCOMPARE(w.stockGrid().text(1, 0), QStringLiteral("1"));  // the first new row fills row 1
        // Still two rows: the one good entry took the blank row, and neither refused entry added
        // one.
        QCOMPARE(w.stockGrid().rows(), 2);
        const qint64 before = Db::scalar(co, QStringLiteral("select count(*) from alustock")).toLongLong();
        QTest::mouseClick(child<QPushButton>(w, "cmdAdd"), Qt::LeftButton);
        QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
        QCOMPARE(Db::scalar(co, QStringLiteral("select count(*) from alustock")).toLongLong(), before + 1);
        // The login is in centimetres, so the typed 50 is stored unchanged.
        QCOMPARE(num("select as_long from alustock where as_no=?", {w.stockGrid().text(1, 1)}), 50.0);
    }

    // Group 0 ("no system", the group the profile editor opens on) takes profiles and off-cuts,
    // and a new off-cut row typed wrong is corrected or taken out in the grid before the save.
    void groupZeroProfilesAndOffcutsCorrectedInPlace()
    {
        login();
        ScriptedPrompt prompt;
        const QString zero = QStringLiteral("อลูมิเนียมทั่วไป (ไม่ระบุกลุ่ม)");
        {
            // The editor lives in its own block and is gone before the price window is made, which
            // then reads the new profile from the database.
            frmAddProfile w(QStringLiteral("A"));
            w.show();
            QCOMPARE(child<QComboBox>(w, "cboProfile")->currentText(), zero);
            QTest::keyClicks(child<QLineEdit>(w, "txtAlCode"), QStringLiteral("GN-1"));
            child<QLineEdit>(w, "txtProfile")->setText(QStringLiteral("ฉากทั่วไป"));
            auto *length = child<QLineEdit>(w, "txtLong");
            // The box starts with a text of its own, so it is selected and the typing replaces it.
            length->selectAll();
            QTest::keyClicks(length, QStringLiteral("600"));
            // Two steps: the first button puts the profile into the grid, the second stores what
            // the grid holds.
            QTest::mouseClick(child<QPushButton>(w, "cmdAddAlu"), Qt::LeftButton);
            QTest::mouseClick(child<QPushButton>(w, "OKButton"), Qt::LeftButton);
            QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
        }
        // Compared as text and not as a number, because a missing group would convert to 0 and
        // pass for the group wanted here.
        QCOMPARE(Db::scalar(co, QStringLiteral("select al_group from aluinfo where al_code='GN-1'")).toString(), QStringLiteral("0"));

        frmAluminium w(QStringLiteral("A"));
        w.resize(1000, 650);
        w.show();
        child<QTabWidget>(w, "sTabAlu")->setCurrentIndex(1);
        chooseText(child<QComboBox>(w, "cboAluNoFullColor_0"), QStringLiteral("สีดำ"));
        chooseText(child<QComboBox>(w, "cboAluGroup_1"), zero);
        GridModel &g = w.stockGrid();
        // A list without off-cuts has a blank row 1, which the first new row fills. Otherwise the
        // new rows go behind the stored ones. The checks below count from this row.
        const int first = g.text(1, 0).isEmpty() ? 1 : g.rows();
        SetModalRunner([&](QDialog *d) {
            [&] {
                chooseText(child<QComboBox>(*d, "cboAluSpec_0"), QStringLiteral("GN-1 ฉากทั่วไป"));
                auto *len = child<QLineEdit>(*d, "txtLong_0");
                auto *count = child<QLineEdit>(*d, "txtLong_1");
                auto *ok = child<QPushButton>(*d, "OKButton");
                QTest::keyClicks(len, QStringLiteral("120"));
                QTest::keyClicks(count, QStringLiteral("2"));
                // The presses that succeed add the lengths 120, 10 and 80 in this order, at first,
                // first + 1 and first + 2. The press with the empty length in between adds no row
                // and so does not shift them.
                QTest::mouseClick(ok, Qt::LeftButton);
                len->clear();  // a row without its length: refused at its box, no row
                QTest::mouseClick(ok, Qt::LeftButton);
                QTest::keyClicks(len, QStringLiteral("10"));  // a row with a length to correct
                QTest::mouseClick(ok, Qt::LeftButton);
                len->clear();
                QTest::keyClicks(len, QStringLiteral("80"));  // a row not wanted after all
                QTest::mouseClick(ok, Qt::LeftButton);
            }();
            return 0;
        });
        QTest::mouseClick(child<QPushButton>(w, "cmdAddStock"), Qt::LeftButton);
        // The last of the three entries is in its place, which shows that just three rows were
        // added.
        QCOMPARE(g.text(first + 2, 6), QStringLiteral("80"));
        auto *view = child<GridView>(w, "mfgStockUse");
        // The length typed in place; then the unwanted row taken out with Delete.
        editCell(view, first + 1, 6, QStringLiteral("95"));
        QCOMPARE(g.text(first + 1, 6), QStringLiteral("95"));
        view->setCurrentCell(first + 2, 2);
        QTest::keyClick(view, Qt::Key_Delete);
        // The heading, the stored rows and two new ones are left, so the last row is first + 1.
        // Its number in column 0 is checked because the numbering has to stay without gaps.
        QCOMPARE(g.rows(), first + 2);
        QCOMPARE(g.text(first + 1, 0), QString::number(first + 1));
        // A stored off-cut is not taken out.
        if (first > 1) {
            view->setCurrentCell(1, 2);
            QTest::keyClick(view, Qt::Key_Delete);
            QCOMPARE(g.rows(), first + 2);
        }
        QTest::mouseClick(child<QPushButton>(w, "cmdAdd"), Qt::LeftButton);
        QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
        // The stored lengths joined in the order of their numbers show the three outcomes at once:
        // 120 as typed, 95 as corrected and no 80. The cast to a whole number drops the decimals
        // from the text.
        QCOMPARE(Db::scalar(co, QStringLiteral("select group_concat(cast(as_long as signed) order by as_no) from alustock where as_group=0 "
                                               "and as_color='03' and as_code='GN-1'")).toString(),
                 QStringLiteral("120,95"));
    }

    // The glass list drops down over the fields (the grid stays where it is) and closes when the
    // focus leaves it; the length box selects its text when it gets the focus.
    void profileEditorGlassListAndLengthBox()
    {
        login();
        ScriptedPrompt prompt;
        frmAddProfile w(QStringLiteral("A"));
        w.show();
        // Focus events reach a window only when it is active, and the list closes on losing the
        // focus, so the slot waits for the window before it starts.
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto *grid = child<GridView>(w, "mfgListAlu");
        const QRect before = grid->geometry();
        auto *list = child<QListWidget>(w, "lsGlsThick");
        QTest::mouseClick(child<QToolButton>(w, "cmdDropDown"), Qt::LeftButton);
        QVERIFY(list->isVisible());
        QVERIFY(list->hasFocus());
        // Lets a pending layout run first. If the list took up room in the layout, the grid would
        // move now and the comparison would catch it.
        QApplication::processEvents();
        QCOMPARE(grid->geometry(), before);
        auto *group = child<QLineEdit>(w, "txtGroup");
        // The focus is moved from code, which is enough to close the list: no click elsewhere is
        // needed.
        group->setFocus();
        QApplication::processEvents();
        QVERIFY(!list->isVisible());
        QCOMPARE(grid->geometry(), before);

        auto *length = child<QLineEdit>(w, "txtLong");
        QCOMPARE(length->text(), QStringLiteral("0.0"));
        // Shift and Tab step back in the tab order, which puts the length box right before the
        // group box. Arriving by key is what has to select the text here.
        QTest::keyClick(group, Qt::Key_Tab, Qt::ShiftModifier);  // back into the length box
        QTRY_VERIFY(length->hasFocus());
        // The selection may come after the focus event, so the check retries until it holds or
        // times out. Without the selection the 650 would be typed into the old 0.0.
        QTRY_COMPARE(length->selectedText(), QStringLiteral("0.0"));
        QTest::keyClicks(length, QStringLiteral("650"));
        QCOMPARE(length->text(), QStringLiteral("650"));
    }

    void bulkEditorKeepsEditsAcrossGroupsAndSavesThem()
    {
        login(10);
        ScriptedPrompt prompt;
        frmAluLong w;
        w.show();
        QVERIFY(w.loaded());
        QCOMPARE(child<QWidget>(w, "Frame1")->property("title").toString(), QStringLiteral("ตั้งค่าความยาวเส้นอลูมิเนียม ( มม. )"));
        auto *grid = child<GridView>(w, "mfgAluLong");
        chooseText(child<QComboBox>(w, "cboGroup_0"), QStringLiteral("หน้าต่างบานเลื่อน (Sliding)"));
        // The stored 600 cm is shown as 6000 for a login in millimetres.
        const int r = rowOfKey(w.grid(), QStringLiteral("00006"));
        QCOMPARE(w.grid().text(r, 6), QStringLiteral("6000"));
        QCOMPARE(w.grid().text(r, 2), QStringLiteral("1-ใช่"));
        editCell(grid, r, 1, QStringLiteral("SL-203B"));
        editCell(grid, r, 6, QStringLiteral("abc"));  // refused at the cell, naming its column and what it takes
        QCOMPARE(prompt.lastText(), QStringLiteral("(ระยะคำนวณ: 0 ถึง 999,999.9 ทศนิยมไม่เกิน 1 ตำแหน่ง) กรุณาระบุข้อมูล/ตัวเลขให้ถูกต้อง !"));
        QCOMPARE(w.grid().text(r, 6), QStringLiteral("6000"));
        // A good length after the refused one shows that the cell still takes edits.
        editCell(grid, r, 6, QStringLiteral("6500"));
        editCell(grid, r, 1, QStringLiteral("ABCDEFGHIJKLMNOP"));  // a 16-character code: refused
        // The refused code leaves the earlier edit in the cell and not the stored code: a refusal
        // goes back to what the cell showed last.
        QCOMPARE(w.grid().text(r, 1), QStringLiteral("SL-203B"));
        grid->setCurrentCell(r, 8);
        // The tax column is edited with a drop-down laid over the cell and not with the text box,
        // so editCell cannot be used. The choice counts once the editor is committed; its third
        // entry is stored as N.
        auto *vat = child<QComboBox>(w, "cboVat");
        QVERIFY(vat->isVisible());
        vat->setCurrentIndex(2);
        grid->commitEditor();
        // Another group and back: the edits stay and show.
        choose(child<QComboBox>(w, "cboGroup_0"), 2);
        choose(child<QComboBox>(w, "cboGroup_0"), 1);
        QCOMPARE(w.grid().text(rowOfKey(w.grid(), QStringLiteral("00006")), 1), QStringLiteral("SL-203B"));
        QTest::mouseClick(child<QPushButton>(w, "OKButton"), Qt::LeftButton);
        QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
        QCOMPARE(Db::scalar(co, "select concat(al_code,'|',al_incvat) from aluinfo where al_field='00006'").toString(),
                 QStringLiteral("SL-203B|N"));
        // The code is kept in aluinfo and in alustockm, so one edit has to be written to both or
        // the stock would be listed under the old code.
        QCOMPARE(Db::scalar(co, "select al_code from alustockm where al_field='00006'").toString(), QStringLiteral("SL-203B"));
        // 6500 mm divided by 10 gives 650 cm.
        QCOMPARE(num("select al_uncl from aluinfo where al_field='00006'"), 650.0);
        QVERIFY(w.changes().isEmpty());
        // Puts the bar length back to the demo's 600. The code and the tax choice stay changed,
        // and later slots find the profile by its key.
        Db::execute(co, "update aluinfo set al_uncl=600 where al_field='00006'");
    }

    // A bar length no column can hold is refused with message 100, never stored as 0 with the
    // "saved" message and never answered with the picture-size message: "1e308" at the cell
    // itself, a length past the column's range (decimal(12,4) cm) by the save.
    void barLengthPastTheRangeIsRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("atTheCell");
        // The two entries fail for different reasons: the first is written with an exponent, the
        // second is plain digits far beyond 999,999.9.
        QTest::newRow("exponent") << "1e308" << true;
        QTest::newRow("past the column") << "9999999999" << true;  // refused at its cell by the length kind
    }
    void barLengthPastTheRangeIsRefused()
    {
        QFETCH(QString, typed);
        QFETCH(bool, atTheCell);
        login(10);
        ScriptedPrompt prompt;
        frmAluLong w;
        w.show();
        QVERIFY(w.loaded());
        auto *grid = child<GridView>(w, "mfgAluLong");
        auto *box = child<QLineEdit>(w, "txtAlCode");
        chooseText(child<QComboBox>(w, "cboGroup_0"), QStringLiteral("หน้าต่างบานเลื่อน (Sliding)"));
        const int r = rowOfKey(w.grid(), QStringLiteral("00007"));
        // The refused length is compared with this figure at the end, so a 0 stored in its place
        // would show.
        const double stored = num("select al_uncl from aluinfo where al_field='00007'");
        grid->setCurrentCell(r, 6);
        // The box named for the code also serves the length column, so the test makes sure it is
        // the active editor before typing into it.
        QCOMPARE(grid->activeEditor(), box);
        box->selectAll();
        QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key_Return);
        const QString refusal =
            QStringLiteral("(ระยะคำนวณ: 0 ถึง 999,999.9 ทศนิยมไม่เกิน 1 ตำแหน่ง) กรุณาระบุข้อมูล/ตัวเลขให้ถูกต้อง !");
        if (atTheCell) {
            QCOMPARE(prompt.lastText(), refusal);
            QCOMPARE(grid->col(), 6);
            // The refused text stays selected, ready to be typed over.
            QCOMPARE(box->selectedText(), typed);
        }
        const int shown = prompt.shown.size();
        QTest::mouseClick(child<QPushButton>(w, "OKButton"), Qt::LeftButton);
        // The number of messages must grow. Otherwise the comparison below could be met by the
        // message that Enter had raised already.
        QVERIFY(prompt.shown.size() > shown);
        QCOMPARE(prompt.lastText(), refusal);
        QCOMPARE(num("select al_uncl from aluinfo where al_field='00007'"), stored);
    }

    void unitDialogWritesTheCompanysLogins()
    {
        login(1);
        // The demo company gets a login of its own in the accounts table, so the save has a row to
        // change and the test one to read.
        Db::executeAccount(QStringLiteral("insert into db2go (d2_no,d2_musra,d2_db) values (51,'m1',?)"), {co});
        ScriptedPrompt prompt;
        frmMetre w;
        // The box opens on the unit of the login: multiplier 1 is index 0, centimetres. Index 1,
        // chosen next, is millimetres.
        QCOMPARE(child<QComboBox>(w, "cboMetre")->currentIndex(), 0);
        child<QComboBox>(w, "cboMetre")->setCurrentIndex(1);
        QTest::mouseClick(child<QPushButton>(w, "OKButton"), Qt::LeftButton);
        QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกการเปลี่ยนแปลงหน่วยวัดเรียบร้อย กรุณาปิดโปรแกรมเพื่อเริมต้นระบบใหม่"));
        // Label and multiplier are read joined, so both must have been written for the text to
        // match. The query goes to the accounts database, where the logins are kept.
        QCOMPARE(Db::scalar(Db::accountDbName(), "select concat(d2_metrestr,d2_metremulti) from db2go where d2_musra='m1'")
                     .toString(),
                 QStringLiteral("มม.10"));
        QCOMPARE(App::instance().login.LengthMultiplier, qint16(1));  // the running login keeps its unit
    }

    void groupNamesEditorRenamesAndSetsTheSystem()
    {
        login();
        ScriptedPrompt prompt;
        frmEditGroup w;
        w.show();
        auto *grid = child<GridView>(w, "mfgEditGroup");
        QCOMPARE(w.grid().rows(), 4);  // the three aluminium groups
        QCOMPARE(w.grid().text(2, 2), QStringLiteral("ระบบทั่วไป"));
        // The apostrophes are there on purpose: the name must come back from the table with them,
        // neither cut off nor breaking the statement.
        editCell(grid, 3, 1, QStringLiteral("บานเปิด 'ใหม่'"));
        grid->setCurrentCell(3, 2);
        // The system is chosen from a drop-down over column 2, which shows its name. The code that
        // belongs to it appears in column 3 on committing, and the table keeps that code.
        child<QComboBox>(w, "cboSystem")->setCurrentIndex(1);
        grid->commitEditor();
        QCOMPARE(w.grid().text(3, 3), QStringLiteral("1"));
        QTest::mouseClick(child<QPushButton>(w, "OKButton"), Qt::LeftButton);
        // This editor closes itself after a successful save, unlike the price window, which stays
        // open for more work.
        QVERIFY(!w.isVisible());
        QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
        // Name and system are read joined, so the closing 1 is the new system code.
        QCOMPARE(Db::scalar(co, "select concat(ag_desc,ag_system) from alugroup where ag_no=4").toString(),
                 QStringLiteral("บานเปิด 'ใหม่'1"));
        // The system decides which thicknesses a group offers, so it is put back to general. The
        // new name stays.
        Db::execute(co, "update alugroup set ag_system='0' where ag_no=4");
    }

    void weightWindowSavesAndPrices()
    {
        login();
        ScriptedPrompt prompt;
        frmAluWeight w;
        w.show();
        // Colour and group are enough for this search: the grid has a column for each thickness
        // and not one chosen thickness as the price window has.
        chooseText(child<QComboBox>(w, "cboGroup_0"), QStringLiteral("สีขาว"));
        chooseText(child<QComboBox>(w, "cboGroup_2"), QStringLiteral("หน้าต่างบานเลื่อน (Sliding)"));
        QTest::mouseClick(child<QPushButton>(w, "cmdSearch"), Qt::LeftButton);
        QCOMPARE(w.grid().cols(), 8);
        QCOMPARE(w.grid().text(0, 6), QStringLiteral("หนา 1.2"));
        const int r = rowOfKey(w.grid(), QStringLiteral("00004"));
        editCell(child<GridView>(w, "mfgAluWeight"), r, 6, QStringLiteral("0.6"));
        QCOMPARE(w.grid().text(r, 6), QStringLiteral("0.600"));
        // A search refused for want of a colour clears the grid with its thickness columns.
        choose(child<QComboBox>(w, "cboGroup_0"), 0);
        QTest::mouseClick(child<QPushButton>(w, "cmdSearch"), Qt::LeftButton);
        // Rows and thickness columns have to go together: columns left over from the last search
        // could be used to price rows that are no longer listed.
        QVERIFY(w.weightColumns().empty());
        QVERIFY(w.grid().text(1, 0).isEmpty());
        // With nothing listed there is nothing to price, so the command answers with a message.
        QTest::mouseClick(child<QPushButton>(w, "cmdPriceKg"), Qt::LeftButton);
        QCOMPARE(prompt.lastText(), QStringLiteral("กรุณาระบุข้อมูล/ตัวเลขให้ถูกต้อง !"));
        // The weight edited before the grid was cleared is still saved, because edits are held
        // apart from what is on display.
        QTest::mouseClick(child<QPushButton>(w, "OKButton"), Qt::LeftButton);
        QCOMPARE(num("select wxx05 from aluinfo where al_field='00004'"), 0.6);
        // Prices of white (hollow 175 / 134): 175 x 0.6 x 6 = 630, 134 x 0.6 x 6 = 482.4 -> 482.
        chooseText(child<QComboBox>(w, "cboGroup_0"), QStringLiteral("สีขาว"));
        // The search is repeated because the price command works on the rows it lists, and it now
        // finds the saved weight of 0.6.
        QTest::mouseClick(child<QPushButton>(w, "cmdSearch"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(w, "cmdPriceKg"), Qt::LeftButton);
        QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
        // White is colour 02 and 1.2 mm is thickness 05, so the results go to the columns for
        // 0205. The cost is rounded to whole units, from 482.4 to 482.
        QCOMPARE(test::ProfilePrice(co, "00004", "0205"), 630.0);
        QCOMPARE(test::ProfileCost(co, "00004", "0205"), 482.0);
    }

    void newColourIsAtOnceInThePriceWindow()
    {
        login();
        ScriptedPrompt prompt;
        {
            // The colour window closes with this block, so the price window below must find the
            // new colour in the database.
            frmAluColor w;
            w.show();
            // The boxes are numbered by position and not by id: position 4 is 1.2 mm, whose
            // columns carry the id 05.
            QCOMPARE(w.thicknessBox(4)->text(), QStringLiteral("1.2 มม."));
            // Position 17 cannot be ticked or cleared by the clerk, yet it ends the stored list
            // checked further down, so the save adds it by itself.
            QVERIFY(!w.thicknessBox(17)->isEnabled());
            QTest::mouseClick(child<QPushButton>(w, "cmdAdd"), Qt::LeftButton);  // no name
            QCOMPARE(prompt.lastText(), QStringLiteral("กรุณาระบุข้อมูล/ตัวเลขให้ถูกต้อง !"));
            child<QLineEdit>(w, "txtAluColor")->setText(QStringLiteral("สีชา"));
            child<QLineEdit>(w, "txtPriceKg")->setText(QStringLiteral("180"));
            w.thicknessBox(4)->setChecked(true);
            w.thicknessBox(7)->setChecked(true);
            QTest::keyClick(child<QLineEdit>(w, "txtAluColor"), Qt::Key_Return);  // Enter presses the button once
            QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
            // Five rows are the heading and four colours. The press without a name added none, and
            // the new colour took the next free id, 04.
            QCOMPARE(w.grid().rows(), 5);
            QCOMPARE(w.grid().text(4, 0), QStringLiteral("04"));
            QCOMPARE(w.grid().text(4, 6), QStringLiteral("180.00"));
            // Edit mode adds 1.0 mm to it.
            w.mnuPopUpAddThick_Click(4);
            QCOMPARE(w.mode(), QStringLiteral("E"));
            // A thickness the colour has already is locked in edit mode, so it can be added to but
            // not taken away.
            QVERIFY(!w.thicknessBox(4)->isEnabled());
            w.thicknessBox(2)->setChecked(true);
            QTest::mouseClick(child<QPushButton>(w, "cmdAdd"), Qt::LeftButton);
            QCOMPARE(w.mode(), QStringLiteral("A"));
            // The position ticked last comes first: the list is kept in ascending order. That
            // matters because the thickness offer treats the last entry apart from the others.
            QCOMPARE(ReadColours(co).back().thick, QStringLiteral("02,04,07,17"));
            editCell(child<GridView>(w, "mfgAluColor"), 4, 4, QStringLiteral("185.5"));
            // The same button now saves the edited price, as no name was typed and the window is
            // back in its first mode.
            QTest::mouseClick(child<QPushButton>(w, "cmdAdd"), Qt::LeftButton);
            QCOMPARE(ReadColours(co).back().solidPrice, 185.5);
        }
        frmAluminium w(QStringLiteral("A"));
        w.show();
        chooseText(child<QComboBox>(w, "cboAluGroup_0"), QStringLiteral("หน้าต่างบานเลื่อน (Sliding)"));
        chooseText(child<QComboBox>(w, "cboAluColor_0"), QStringLiteral("สีชา"));
        // 1.0 mm was added in edit mode and not with the new colour, so this choice shows that the
        // later change reached the price window as well.
        chooseText(child<QComboBox>(w, "cboAluThick_0"), QStringLiteral("1.0"));
        QTest::mouseClick(child<QPushButton>(w, "cmdSearch"), Qt::LeftButton);
        QCOMPARE(w.priceGrid().rows(), 8);
        // A search fails when its price columns do not exist, so a listed price of 0.00 proves
        // that the new colour got columns and that they start at zero.
        QCOMPARE(w.priceGrid().text(1, 7), QStringLiteral("0.00"));
    }

    void profileEditorAddsRowsAndSaves()
    {
        login(10);
        ScriptedPrompt prompt;
        frmAddProfile w(QStringLiteral("F"));
        w.show();
        QVERIFY(!child<QCheckBox>(w, "chkBoth")->isEnabled());
        auto *groups = child<QComboBox>(w, "cboProfile");
        QCOMPARE(groups->itemText(0), QStringLiteral("โครงคร่าวฝ้าเพดาน ทีบาร์"));
        QCOMPARE(groups->count(), 3);  // the group, the separator, the new-group entry
        // The two stored profiles of the group are loaded as soon as the window opens, which makes
        // three grid rows with the heading.
        QCOMPARE(w.loadedProfileCount(), 2);
        auto *add = child<QPushButton>(w, "cmdAddAlu");
        child<QLineEdit>(w, "txtProfile")->setText(QStringLiteral("ทีบาร์ ขอบ"));
        // Too short for a bar in millimetres, so the row is refused and the grid keeps its three
        // rows.
        child<QLineEdit>(w, "txtLong")->setText(QStringLiteral("0.5"));
        QTest::mouseClick(add, Qt::LeftButton);
        QCOMPARE(prompt.lastText(), QStringLiteral("กรุณาระบุข้อมูลให้ถูกต้อง ก่อนทำการบันทึก"));
        QCOMPARE(w.grid().rows(), 3);
        child<QLineEdit>(w, "txtLong")->setText(QStringLiteral("3000"));
        QTest::keyClicks(child<QLineEdit>(w, "txtAlCode"), QStringLiteral("TB-03"));
        auto *glass = child<QListWidget>(w, "lsGlsThick");
        // The ticked glass thicknesses are shown as a readable list in the label but kept in the
        // row as .5X.12: a point before each figure and an X between them.
        glass->item(2)->setCheckState(Qt::Checked);  // 5 มม.
        glass->item(6)->setCheckState(Qt::Checked);  // 12 มม.
        QCOMPARE(child<QLabel>(w, "lblSelections")->text(), QStringLiteral("5 มม.,12 มม."));
        QTest::keyClick(child<QCheckBox>(w, "chkAluType"), Qt::Key_Return);  // Enter elsewhere adds nothing
        QCOMPARE(w.grid().rows(), 3);
        QTest::keyClick(child<QCheckBox>(w, "chkBoth"), Qt::Key_Return);  // Enter in the last box adds
        QCOMPARE(w.grid().rows(), 4);
        QCOMPARE(w.grid().text(3, 11), QStringLiteral(".5X.12"));
        QCOMPARE(w.grid().text(3, 8), QStringLiteral("0"));
        const QString key = w.grid().text(3, 0);
        // The key of the row is noted as new, which sets it apart from the stored profiles shown
        // in the same grid.
        QVERIFY(w.newKeys().contains(key));
        // A picture for a stored line and one for the new row, chosen from files.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("p.png"));
        QImage img(8, 8, QImage::Format_RGB32);
        img.fill(Qt::red);
        QVERIFY(img.save(file));
        // Two answers are queued, one for each picture chosen below; the file dialog takes them in
        // turn.
        prompt.fileAnswers << file << file;
        // The arguments are row and grid column. Column 2 of row 1 is the section picture of a
        // stored profile; column 3 of row 3 is the background picture of the new one. Both kinds
        // of row have to keep their picture until the save.
        w.choosePicture(1, 2);
        w.choosePicture(3, 3);
        QTest::mouseClick(child<QPushButton>(w, "OKButton"), Qt::LeftButton);
        QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
        const auto row = ReadProfile(co, key);
        // The result is tested before it is used: without the row the slot ends here and the lines
        // below do not read from an empty result.
        QVERIFY(row);
        // 3000 mm divided by 10 gives 300.0 cm, and group 7 is the ceiling group the window opened
        // on.
        QCOMPARE(row->length, 300.0);
        QCOMPARE(row->group, qint64(7));
        QCOMPARE(row->useGlass, QStringLiteral(".5X.12"));
        QCOMPARE(row->code, QStringLiteral("TB-03"));
        QVERIFY(!row->bgImage.isEmpty());
        // The stored profile in row 1 is 00012. Its picture was the only thing changed on it, so
        // this shows that the save covers old rows as well as new ones.
        QVERIFY(!Db::scalar(co, "select al_image from aluinfo where al_field='00012'").toByteArray().isEmpty());
        // Two rows are the heading and a blank row, as in an empty off-cut list.
        QCOMPARE(w.grid().rows(), 2);  // the saved rows leave the grid
        QCOMPARE(w.loadedProfileCount(), 0);
    }

    // Enter on the focused add button adds, as Space does and as every catalogue dialog saves on
    // Enter; Enter in the price box presses nothing.
    void enterOnTheFocusedAddButtonAdds()
    {
        login();
        ScriptedPrompt prompt;
        frmAluColor w;
        w.show();
        // A button gets the keyboard focus only in an active window, so the slot waits for that
        // first.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const int before = int(ReadColours(co).size());
        child<QLineEdit>(w, "txtAluColor")->setText(QStringLiteral("สีไม้สัก"));
        child<QLineEdit>(w, "txtPriceKg")->setText(QStringLiteral("170"));
        auto *add = child<QPushButton>(w, "cmdAdd");
        // The focus is set on the button itself. The slot above presses Enter in the name box,
        // which is a different path to the same save.
        add->setFocus();
        QTest::keyClick(add, Qt::Key_Return);
        QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
        QCOMPARE(int(ReadColours(co).size()), before + 1);
        QCOMPARE(ReadColours(co).back().desc, QStringLiteral("สีไม้สัก"));
        QTest::qWait(100);  // the clerk's next key
        child<QLineEdit>(w, "txtAluColor")->setText(QStringLiteral("สีเทา"));
        auto *price = child<QLineEdit>(w, "txtPriceKg");
        price->setFocus();
        // Name and price are both filled in, so a press would succeed and add a colour. The
        // unchanged count therefore shows that none took place, not that one was refused.
        QTest::keyClick(price, Qt::Key_Return);
        QCOMPARE(int(ReadColours(co).size()), before + 1);
    }
};

// Widgets need a full application object, which this main makes. The moc include below serves the
// Q_OBJECT class defined in this source file.
QTEST_MAIN(TestAluWindows)
#include "tst_alu_windows.moc"

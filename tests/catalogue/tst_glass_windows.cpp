// The glass catalogue and its dialogs on the demo company, driven by control names: what opens,
// price edits kept with their own item or thickness across a change of type or process, values
// refused rather than clipped, numbering of types, items, processes and units.
#include <QtTest>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <functional>
#include <utility>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>

#include "base/Database.h"
#include "base/SharedState.h"
#include "base/WriteToken.h"
#include "base/forms/GridView.h"
#include "base/forms/ShowModal.h"
#include "catalogue/GlassCatalogue.h"
#include "catalogue/GlassTables.h"
#include "catalogue/PartTable.h"
#include "catalogue/WideColumns.h"
#include "catalogue/forms/frmAddUnit.h"
#include "catalogue/forms/frmGlass.h"
#include "catalogue/forms/frmGlassAdd.h"
#include "catalogue/forms/frmGlassType.h"
#include "catalogue/forms/frmGlsProcess.h"
#include "support/Controls.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"
#include "support/OwnPress.h"

using namespace qv;
using namespace qv::catalogue;
using qv::test::child;
using qv::test::ScriptedPrompt;
using qv::test::TestDb;

namespace {

// Types a value into a cell through its in-cell editor, as a clerk does, and leaves it.
void typeInto(GridView *view, const QString &editor, int row, int col, const QString &text)
{
    // The cell has to be current first, because beginEdit takes no position of its own. A failing
    // check in this helper returns from the helper only: QtTest records the failure, but the
    // calling test runs on.
    view->setCurrentCell(row, col);
    QVERIFY(view->beginEdit());
    // The cast gives null when the active editor is no line edit, so the check below stops the
    // helper before the pointer is used.
    auto *box = qobject_cast<QLineEdit *>(view->activeEditor());
    QVERIFY(box);
    QCOMPARE(box->objectName(), editor);
    box->setText(text);
    view->commitEditor();
}

// A prompt whose "saved" box lets the clerk press the save button again while it is shown.
class PressWhileSaving : public ScriptedPrompt {
public:
    // Runs once, inside the next message box, and then has to be set again for another run.
    std::function<void()> whileShown;
    void message(const QString &text, const QString &title, Icon icon) override
    {
        // The base class handles the box first, so it is already in the list of shown boxes when
        // the callback starts a nested press.
        ScriptedPrompt::message(text, title, icon);
        // The member is emptied before the call. A box raised by the callback itself therefore
        // finds nothing to run, and the two cannot call each other without end.
        if (auto f = std::exchange(whileShown, nullptr))
            f();
    }
};

// Delivers one mouse event to the middle of the widget, at once and with a timestamp in
// milliseconds chosen by the caller. Presses can thus lie 150 ms or 100 s apart without the test
// waiting.
void sendMouse(QWidget *w, QEvent::Type type, quint64 at)
{
    const QPoint p = w->rect().center();
    // The second button argument is the state after the event: on a release the left button is no
    // longer down, on a press or double click it is.
    QMouseEvent e(type, p, w->mapToGlobal(p), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    e.setTimestamp(at);
    QApplication::sendEvent(w, &e);
}

// Sends a key press without its release, which QTest::keyClick cannot do. With the repeat flag set
// it stands for the presses the keyboard makes while Enter is held.
void sendEnter(QWidget *w, bool repeated)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), repeated);
    QApplication::sendEvent(w, &press);
}

// Ends a hold begun with sendEnter. The repeat flag is false, so the release counts as the finger
// leaving the key.
void releaseEnter(QWidget *w)
{
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), false);
    QApplication::sendEvent(w, &release);
}

// Reads one number through bound values. A null result comes back as 0.0, as QVariant converts it.
double stored(const QString &db, const QString &sql, const QVariantList &binds)
{
    return Db::scalar(db, sql, binds).toDouble();
}

}  // namespace

// Dialogs get no company as an argument; the one they work on is set in the shared login's
// DataDbName. The first test uses the company made at the start and only looks at it, while each
// test that writes takes a company of its own, so what one test stores cannot shift the numbers
// another expects.
class TestGlassWindows : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    QString c1;

    // A fresh company with the demo catalogue, for tests that change it.
    QString freshCompany()
    {
        // Static, so the count runs on over all test functions and data rows: the first call makes
        // company 00002, the next 00003, padded with zeros to five digits.
        static int n = 2;
        const QString c = db->addCompany(QStringLiteral("%1").arg(n++, 5, 10, QLatin1Char('0')), true);
        // Must be set before a dialog is built or loaded. It stays set after the test, which is
        // why a test that wants the first company sets it again.
        App::instance().login.DataDbName = c;
        return c;
    }

private slots:
    void initTestCase()
    {
        db = std::make_unique<TestDb>(true);
        c1 = db->company();
        App::instance().login.DataDbName = c1;
    }

    void opensOnTheFirstTypeWithStockAndProcesses()
    {
        // Set again here rather than relied on from initTestCase, since freshCompany moves the
        // login to another company.
        App::instance().login.DataDbName = c1;
        ScriptedPrompt prompt;
        frmGlass w;
        QVERIFY(w.load());
        w.show();
        QCOMPARE(child<QComboBox>(w, QStringLiteral("cboGlassGroup"))->currentText(), QStringLiteral("กระจกใส"));
        // Row 0 holds the headings, so three rows are the two items of the type. The grids are, by
        // index, 0 items, 1 sheets, 2 off-cuts and 3 process prices.
        QCOMPARE(w.mfgGlass[0].rows(), 3);
        // The first three columns are skipped, so the list starts at column 3 and the prices at
        // column 4. Column 7 is worked out from the two before: 45.00 in column 5 less 38.00 in
        // column 4 gives 7.00. Columns 8 and 9 are the discount and the weight.
        QCOMPARE(w.mfgGlass[0].rowTexts(1).mid(3),
                 (QStringList{"กระจกใส 5 มม.", "38.00", "45.00", "60.00", "7.00", "0.00", "1.16"}));
        QCOMPARE(w.mfgGlass[1].rowTexts(1), (QStringList{"01", "01", "05", "48x72", "20"}));
        QCOMPARE(w.mfgGlass[2].rowTexts(1), (QStringList{"01", "01", "05", "24x36", "3"}));
        // Off-cuts of the second item: none, so the list keeps one empty row.
        child<QComboBox>(w, QStringLiteral("cboStockRem"))->setCurrentIndex(1);
        QCOMPARE(w.mfgGlass[2].rows(), 2);
        QVERIFY(w.mfgGlass[2].text(1, 3).isEmpty());
        QCOMPARE(w.mfgGlass[1].text(1, 3), QStringLiteral("48x72"));  // the sheets tab keeps its item

        auto *process = child<QComboBox>(w, QStringLiteral("cboGlsProcess_1"));
        QCOMPARE(process->count(), 4);  // the demo's three processes after the first entry
        QCOMPARE(w.mfgGlass[3].text(0, 4), QStringLiteral("ราคารายการผลิต"));
        // While the first entry stands, no process is chosen: the grid has its heading row only,
        // and the price heading is the general one.
        QCOMPARE(w.mfgGlass[3].rows(), 1);
        // Entry 0 is no process, so index 2 is process 02, and both the heading and the prices
        // change to it.
        process->setCurrentIndex(2);
        QCOMPARE(w.mfgGlass[3].text(0, 4), QStringLiteral("ราคาเจาะรู"));
        // Row 3 is the thickness with code 05. Its 40.00 is the value of column gt_02 in glsthick,
        // which the price tests below read directly.
        QCOMPARE(w.mfgGlass[3].rowTexts(3).mid(2), (QStringList{"05", "5 มม.", "40.00"}));
        QCOMPARE(w.mfgGlass[3].text(9, 4), QStringLiteral("0.00"));  // 19 mm: no price set
        QVERIFY(prompt.shown.isEmpty());
    }

    // An edit stays with its own item and column, whatever type is shown at the save.
    void priceEditKeptAcrossATypeChange()
    {
        const QString c = freshCompany();
        ScriptedPrompt prompt;
        frmGlass w;
        QVERIFY(w.load());
        w.show();
        GridView *items = w.grid(0);
        // Row 2 of the first type is item 02, column 5 its price. Item 02 of the second type sits
        // in the same cell once the type changes, so an edit remembered by cell alone would reach
        // the wrong item.
        typeInto(items, QStringLiteral("txtInput"), 2, 5, QStringLiteral("1234.5"));
        // The cell just typed in shows three decimals; after the list is filled again for a change
        // of type the same value shows two.
        QCOMPARE(w.mfgGlass[0].text(2, 5), QStringLiteral("1,234.500"));
        // The difference follows the edit at once: 1,234.50 less the 46.00 in column 4 gives
        // 1,188.50.
        QCOMPARE(w.mfgGlass[0].text(2, 7), QStringLiteral("1,188.50"));
        typeInto(items, QStringLiteral("txtInput"), 1, 4, QString());  // emptied: the old value stays
        QCOMPARE(w.mfgGlass[0].text(1, 4), QStringLiteral("38.00"));
        // Only the price typed in row 2 is pending. The emptied cell in row 1 adds no change, so
        // the save has nothing to write for it.
        QCOMPARE(w.itemChanges.size(), 1);

        auto *type = child<QComboBox>(w, QStringLiteral("cboGlassGroup"));
        type->setCurrentIndex(1);
        // A second edit under the other type, so that changes of both types are pending together
        // when the save comes.
        typeInto(items, QStringLiteral("txtInput"), 1, 8, QStringLiteral("7"));
        type->setCurrentIndex(0);
        QCOMPARE(w.mfgGlass[0].text(2, 5), QStringLiteral("1,234.50"));  // the pending value shows
        // The save is pressed from another tab, with the item list out of view: what is written
        // depends on the pending changes, not on the page shown.
        child<QTabWidget>(w, QStringLiteral("stbGlass"))->setCurrentIndex(2);
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("OKButton")), Qt::LeftButton);
        QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
        const QString price = QStringLiteral("select gp_price from glsprice where gp_id=? and gp_msktype=?");
        const QString discount = QStringLiteral("select gp_discount from glsprice where gp_id=? and gp_msktype=?");
        // The binds are the type and then the item number within it: type 01, item 02 takes the
        // new price, while type 02, item 02 below keeps its 70.0.
        QCOMPARE(stored(c, price, {"01", "02"}), 1234.5);
        QCOMPARE(stored(c, price, {"02", "02"}), 70.0);
        QCOMPARE(stored(c, discount, {"02", "01"}), 7.0);
        // The discount of 7 was typed in row 1 under type 02; row 1 of type 01 must not have taken
        // it.
        QCOMPARE(stored(c, discount, {"01", "01"}), 0.0);
        QCOMPARE(stored(c, QStringLiteral("select gp_pricei from glsprice where gp_no=1"), {}), 38.0);
        // A completed save leaves no change pending.
        QVERIFY(w.itemChanges.isEmpty());
    }

    // A glass discount is a percent, 0 to 100: 150 % is refused at its cell naming it (never stored
    // to turn the list's price negative); prices and weights take their own kinds. Typed as a
    // clerk types, every character reaching the reader.
    void itemCellsTakeTheirColumnsKind_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");  // empty: refused, the stored value stays
        QTest::addColumn<QString>("held");    // the value held before (empty: the demo's)
        QTest::newRow("discount 150") << 8 << "150" << "" << "";
        // The smallest step over the limit at two decimals, so the bound is tried right at 100 and
        // not only far above it.
        QTest::newRow("discount 100.01") << 8 << "100.01" << "" << "";
        QTest::newRow("discount -5") << 8 << "-5" << "" << "";
        QTest::newRow("discount 12.5") << 8 << "12.5" << "12.5" << "";
        // A comma is taken only where it parts thousands, as in 4,999.50 below. Here it is
        // refused, and not read as 1.5 or as 15.
        QTest::newRow("price 1,5") << 5 << "1,5" << "" << "";
        QTest::newRow("price 4,999.50") << 5 << "4,999.50" << "4999.5" << "";
        // Prices are kept to the thousandth: a third decimal is the price, a fourth is refused.
        QTest::newRow("price 3 decimals") << 5 << "45.125" << "45.125" << "";
        QTest::newRow("price 4 decimals") << 5 << "45.1255" << "" << "";
        QTest::newRow("weight 1.125") << 9 << "1.125" << "1.125" << "";
        QTest::newRow("weight abc") << 9 << "abc" << "" << "";
        QTest::newRow("weight empty") << 9 << "" << "" << "";
        QTest::newRow("discount 1,5") << 8 << "1,5" << "" << "";
        // A held value of more decimals than the cell shows: what is typed over it is a change.
        QTest::newRow("weight 1.230 over a held 1.234 shown as 1.23") << 9 << "1.230" << "1.23" << "1.234";
        // 2.5 has the same value as the 2.50 on show, so a comparison with the shown text would
        // find no change and leave 2.504 stored. The comparison has to be with the held value.
        QTest::newRow("discount 2.5 over a held 2.504 shown as 2.50") << 8 << "2.5" << "2.5" << "2.504";
    }
    void itemCellsTakeTheirColumnsKind()
    {
        QFETCH(int, col);
        QFETCH(QString, typed);
        // This local hides the helper function of the same name, so the test reads its values
        // through Db::scalar.
        QFETCH(QString, stored);
        QFETCH(QString, held);
        const QString c = freshCompany();
        // The table column is looked up from the grid column, so one number in the data row
        // decides both the cell typed into and the field checked. A column name cannot be bound as
        // a value, hence its place in the statement text.
        const QString column = GlassItemColumn(col);
        if (!held.isEmpty())
            Db::execute(c, QStringLiteral("update glsprice set %1=? where gp_id='01' and gp_msktype='01'").arg(column),
                        {held.toDouble()});
        ScriptedPrompt prompt;
        frmGlass w;
        QVERIFY(w.load());
        w.show();
        const QString read = QStringLiteral("select %1 from glsprice where gp_id='01' and gp_msktype='01'").arg(column);
        // Read after the held value is written, so a refused row is compared with what the item
        // really had when the dialog loaded.
        const double before = Db::scalar(c, read).toDouble();
        GridView *items = w.grid(0);
        auto *input = child<QLineEdit>(w, QStringLiteral("txtInput"));
        items->setCurrentCell(1, col);
        // Moving to the cell is enough to open its input box here; beginEdit is not called.
        QVERIFY(input->isVisible());
        input->selectAll();
        QTest::keyClicks(input, typed);
        // Typing an empty text sends no key at all, so Delete removes the selected old value
        // instead.
        if (typed.isEmpty()) QTest::keyClick(input, Qt::Key_Delete);
        // Shows that the box let each character through. A refusal below then comes from reading
        // the value, not from a key the box swallowed.
        QCOMPARE(input->text(), typed);
        QTest::keyClick(input, Qt::Key_Return);
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("OKButton")), Qt::LeftButton);
        if (stored.isEmpty()) {
            QVERIFY(!prompt.shown.isEmpty());
            // The first box is the one to look at, because the press on the save button may bring
            // further boxes after the refusal.
            const QString refusal = prompt.shown.first().text;
            // Simplified turns line breaks and runs of blanks in the heading into single blanks,
            // the form in which the message carries it.
            QVERIFY2(refusal.contains(w.mfgGlass[0].text(0, col).simplified()), qPrintable(refusal));
            QVERIFY2(refusal.endsWith(QStringLiteral("กรุณาระบุข้อมูล/ตัวเลขให้ถูกต้อง !")), qPrintable(refusal));
            QCOMPARE(Db::scalar(c, read).toDouble(), before);
        } else {
            QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
            QCOMPARE(Db::scalar(c, read).toDouble(), stored.toDouble());
        }
    }

    void processPricesKeyedByThicknessAndProcess_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        // The largest value decimal(6,2) can hold: four digits before the point and two after.
        QTest::newRow("a price") << QStringLiteral("9999.99") << true;
        QTest::newRow("beyond decimal(6,2)") << QStringLiteral("10000") << false;
        QTest::newRow("not a number") << QStringLiteral("1.2.3") << false;
    }
    void processPricesKeyedByThicknessAndProcess()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        const QString c = freshCompany();
        ScriptedPrompt prompt;
        frmGlass w;
        QVERIFY(w.load());
        w.show();
        auto *process = child<QComboBox>(w, QStringLiteral("cboGlsProcess_1"));
        // Index 1 is process 01, whose prices are in column gt_01; row 3 below is thickness 05, so
        // the edit belongs to exactly one field.
        process->setCurrentIndex(1);
        GridView *view = w.grid(3);
        // A refused price names its column and what it takes.
        const QString refusal = QLatin1Char('(') + view->grid()->text(0, 4)
                                + QStringLiteral(": 0 ถึง 9,999.99 ทศนิยมไม่เกิน 2 ตำแหน่ง) กรุณาระบุข้อมูล/ตัวเลขให้ถูกต้อง !");
        view->setCurrentCell(3, 4);
        QVERIFY(view->beginEdit());
        qobject_cast<QLineEdit *>(view->activeEditor())->setText(typed);
        view->commitEditor();
        process->setCurrentIndex(2);  // the edit of process 01 stays with its column
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("OKButton")), Qt::LeftButton);
        const double gt01 = stored(c, QStringLiteral("select gt_01 from glsthick where gt_code='05'"), {});
        // 35.0 is the price before the edit, so a refused value leaves the field as it was and is
        // not cut down to 9999.99.
        QCOMPARE(gt01, accepted ? 9999.99 : 35.0);
        // Process 02 was on show when the save was pressed. Its price staying at 40.0 proves that
        // the edit was not written to the column shown.
        QCOMPARE(stored(c, QStringLiteral("select gt_02 from glsthick where gt_code='05'"), {}), 40.0);
        if (!accepted) {
            QCOMPARE(prompt.shown.first().title, QStringLiteral("ระบุค่าไม่ถูกต้อง"));
            QCOMPARE(prompt.shown.first().text, refusal);
        }
        // Holds for refused values too: the refusal is told at the cell, and the save that follows
        // still completes.
        QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
    }

    void glassItemAndStockRowsNumbered()
    {
        const QString c = freshCompany();
        ScriptedPrompt prompt;
        frmGlassAdd item;
        // Mode 2 adds an item to the type given. Modes 1 and 0 further down add stock to an
        // existing item, as sheets and as off-cuts.
        item.setUp(QStringLiteral("2"), QStringLiteral("02"), QString(), QString(), QString());
        QVERIFY(item.load());
        item.show();
        child<QLineEdit>(item, QStringLiteral("txtGlassAdd_0"))->setText(QStringLiteral("กระจกสีชา 8 มม."));
        child<QComboBox>(item, QStringLiteral("cboThick_0"))->setCurrentIndex(4);  // 8 mm
        auto *price = child<QLineEdit>(item, QStringLiteral("txtGlassAdd_1"));
        price->setText(QString());
        QTest::mouseClick(child<QPushButton>(item, QStringLiteral("OKButton")), Qt::LeftButton);
        // An empty price is refused at its box, naming it (100): nothing written.
        QCOMPARE(prompt.lastTitle(), QStringLiteral("ระบุค่าไม่ถูกต้อง"));
        QVERIFY2(prompt.lastText().startsWith(QStringLiteral("(ราคา/ตรฟ: ")), qPrintable(prompt.lastText()));
        price->setText(QStringLiteral("1,250.00"));
        child<QLineEdit>(item, QStringLiteral("txtGlassAdd_2"))->setText(QStringLiteral("1.86"));
        QTest::mouseClick(child<QPushButton>(item, QStringLiteral("OKButton")), Qt::LeftButton);
        QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
        const auto items = ReadGlassItems(c, QStringLiteral("02"));
        QCOMPARE(int(items.size()), 3);
        // The running number counts over all types: two types of two items each make 4, so the new
        // one is 5. The item number counts within its type and is therefore 03.
        QCOMPARE(items.back().no, 5);
        QCOMPARE(items.back().itemNo, QStringLiteral("03"));
        QCOMPARE(items.back().thicknessCode, QStringLiteral("08"));
        QCOMPARE(items.back().price, 1250.0);

        // The order matters for the checks below: the sheet is stored first and the off-cut
        // second, so the off-cut has the higher number.
        for (const char *mode : {"1", "0"}) {
            frmGlassAdd stock;
            stock.setUp(QLatin1String(mode), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("08"),
                        QStringLiteral("กระจกสีชา 8 มม."));
            QVERIFY(stock.load());
            stock.show();
            // For stock the thickness comes from the item through setUp, and the clerk cannot
            // choose another one.
            QVERIFY(!child<QComboBox>(stock, QStringLiteral("cboThick_0"))->isEnabled());
            child<QLineEdit>(stock, QStringLiteral("txtGlassAdd_0"))->setText(QStringLiteral("48x72"));
            child<QLineEdit>(stock, QStringLiteral("txtGlassAdd_1"))->setText(QStringLiteral("4"));
            QTest::mouseClick(child<QPushButton>(stock, QStringLiteral("OKButton")), Qt::LeftButton);
        }
        const auto sheets = ReadGlassStock(c, QStringLiteral("02"), QStringLiteral("03"), 1);
        QCOMPARE(int(sheets.size()), 1);
        const auto offCuts = ReadGlassStock(c, QStringLiteral("02"), QStringLiteral("03"), 0);
        QCOMPARE(int(offCuts.size()), 1);
        QCOMPARE(offCuts[0].no, sheets[0].no + 1);
        // Sheets and off-cuts share one numbering in glsstock. The off-cut, stored last, has the
        // largest number, and the sheet the one before it.
        QCOMPARE(sheets[0].no, Db::scalar(c, QStringLiteral("select max(gs_no) from glsstock")).toLongLong() - 1);
        QCOMPARE(offCuts[0].thicknessCode, QStringLiteral("08"));
    }

    void processOwnsAFreshColumn()
    {
        const QString c = freshCompany();
        ScriptedPrompt prompt;
        frmGlsProcess d;
        d.show();
        child<QLineEdit>(d, QStringLiteral("txtGlsProcess"))->setText(QStringLiteral("ตัดมุม"));
        auto *basis = child<QComboBox>(d, QStringLiteral("cboByPrice"));
        QVERIFY(!basis->isEditable());
        basis->setCurrentIndex(2);
        QTest::mouseClick(child<QPushButton>(d, QStringLiteral("OKButton")), Qt::LeftButton);
        QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
        QCOMPARE(ReadGlassProcesses(c).back().code, QStringLiteral("04"));
        // The index in the list is what is stored as the price basis: entry 2 gives 2.
        QCOMPARE(ReadGlassProcesses(c).back().byPrice, 2);
        QVERIFY(ColumnExists(c, QStringLiteral("glsthick"), QStringLiteral("gt_04")));

        // A column of the next code left behind: refused, nothing stored, nothing shared.
        Db::execute(c, QStringLiteral("alter table glsthick add column gt_05 decimal(6,2)"));
        // The dialog is still open and keeps the name, so this press asks for process 05, whose
        // column already exists.
        QTest::mouseClick(child<QPushButton>(d, QStringLiteral("OKButton")), Qt::LeftButton);
        QCOMPARE(prompt.lastTitle(), QStringLiteral("ระบุค่าไม่ถูกต้อง"));
        // Three demo processes and the one added above; the refused one has left no row.
        QCOMPARE(int(ReadGlassProcesses(c).size()), 4);
    }

    // Process codes are two digits wherever a process is kept (the glass-processing designer, item
    // codes): after "99" the list is full, said with its own message naming it and its limit, and no
    // process "100" the designer could not find again is added.
    void hundredthProcessIsRefusedAsAFullList()
    {
        const QString c = freshCompany();
        // Code 99 is put in directly, which makes 100 the next code without adding the ones
        // between. Its price column follows, so that 99 looks like any stored process.
        Db::execute(c, QStringLiteral("insert into glsprocess (gc_no,gc_code,gc_desc,gc_bypr) values (99,'99','เติม',0)"));
        Db::execute(c, QStringLiteral("alter table glsthick add column gt_99 decimal(6,2)"));
        const int before = int(ReadGlassProcesses(c).size());
        ScriptedPrompt prompt;
        frmGlsProcess d;
        d.show();
        auto *name = child<QLineEdit>(d, QStringLiteral("txtGlsProcess"));
        name->setFocus();
        name->setText(QStringLiteral("ขัดมุม"));
        QTest::mouseClick(child<QPushButton>(d, QStringLiteral("OKButton")), Qt::LeftButton);
        QVERIFY(!prompt.shown.isEmpty());
        QCOMPARE(prompt.shown.size(), 1);  // no question before it
        QCOMPARE(prompt.lastText(), QStringLiteral("รายการนี้มีครบตามจำนวนสูงสุดแล้ว ไม่สามารถเพิ่มรายการใหม่ได้ ข้อมูลยังไม่ได้ถูกบันทึก\n"
                                                   "งานแปรรูปกระจก เต็มแล้ว: มีได้สูงสุด 99 รายการ"));
        QCOMPARE(int(ReadGlassProcesses(c).size()), before);
        // Asks the schema itself: the refusal has to come before the price table is widened, not
        // only before the row is stored.
        QCOMPARE(Db::scalar(c, QStringLiteral("select count(*) from information_schema.columns where table_schema=? "
                                              "and table_name='glsthick' and column_name='gt_100'"), {c}).toInt(), 0);
    }

    // One intention of the clerk adds one process and one price column: Enter held on the
    // focused save button, a double click, Enter pressed again while the first save's box is up.
    // A separate press later adds the next one.
    void oneIntentionAddsOneProcess_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Enter held") << QStringLiteral("held");
        QTest::newRow("double click") << QStringLiteral("double");
        QTest::newRow("Enter while saving") << QStringLiteral("again");
    }
    void oneIntentionAddsOneProcess()
    {
        QFETCH(QString, how);
        const QString c = freshCompany();
        const int before = int(ReadGlassProcesses(c).size());
        PressWhileSaving prompt;
        frmGlsProcess d;
        d.show();
        // Key focus moves between the controls only in an active window, and the Tab steps below
        // depend on it.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        auto *name = child<QLineEdit>(d, QStringLiteral("txtGlsProcess"));
        name->setFocus();
        QTest::keyClicks(name, QStringLiteral("drill holes"));
        QTest::keyClick(name, Qt::Key_Tab);
        // The second Tab goes from the price basis to the save button, so the save is reached by
        // keyboard alone.
        QTest::keyClick(child<QComboBox>(d, QStringLiteral("cboByPrice")), Qt::Key_Tab);
        auto *save = child<QPushButton>(d, QStringLiteral("OKButton"));
        QVERIFY(save->hasFocus());
        if (how == QLatin1String("held")) {
            // One real press, three repeats and a single release: only the first press may start a
            // save.
            sendEnter(save, false);
            for (int i = 0; i < 3; ++i) sendEnter(save, true);
            releaseEnter(save);
        } else if (how == QLatin1String("double")) {
            // The second press comes 150 ms after the first. By then the first click has already
            // saved, so it is the rest of the double click that must not add a process.
            sendMouse(save, QEvent::MouseButtonPress, 100000);
            sendMouse(save, QEvent::MouseButtonRelease, 100060);
            sendMouse(save, QEvent::MouseButtonPress, 100150);
            sendMouse(save, QEvent::MouseButtonDblClick, 100150);
            sendMouse(save, QEvent::MouseButtonRelease, 100210);
        } else {
            // The lambda runs inside the first save's box. It releases the Enter that is still
            // down and presses anew without the repeat flag, so this press cannot be turned away
            // as a held key.
            prompt.whileShown = [save] {
                releaseEnter(save);
                sendEnter(save, false);
                releaseEnter(save);
            };
            sendEnter(save, false);
        }
        QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
        const auto processes = ReadGlassProcesses(c);
        QCOMPARE(int(processes.size()), before + 1);
        const QString code = processes.back().code;
        QVERIFY(ColumnExists(c, QStringLiteral("glsthick"), QStringLiteral("gt_") + code));
        // The code after the one just added, again in two digits: after 04 it is 05. A second save
        // would have left a column of that name.
        const QString next = QStringLiteral("%1").arg(code.toInt() + 1, 2, 10, QLatin1Char('0'));
        QVERIFY(!ColumnExists(c, QStringLiteral("glsthick"), QStringLiteral("gt_") + next));
        // Another press, later: another process.
        sendMouse(save, QEvent::MouseButtonPress, 200000);
        // The release completes the click. Its times lie about 100 s after the double click above,
        // and as the name is still in the box nothing has to be typed again.
        sendMouse(save, QEvent::MouseButtonRelease, 200060);
        QCOMPARE(int(ReadGlassProcesses(c).size()), before + 2);
        QVERIFY(ColumnExists(c, QStringLiteral("glsthick"), QStringLiteral("gt_") + next));
    }

    void glassTypesAddedTogether()
    {
        const QString c = freshCompany();
        // A gap in the numbers: the next number is the largest + 1, not the grid position.
        Db::execute(c, QStringLiteral("update glstype set gt_no=7 where gt_id='02'"));
        ScriptedPrompt prompt;
        frmGlassType d;
        QVERIFY(d.load());
        d.show();
        auto *name = child<QLineEdit>(d, QStringLiteral("txtGlassType"));
        // Enter only adds a row to the grid; nothing is written until the save button is pressed.
        for (const QString &n : {QStringLiteral("กระจกเงา"), QStringLiteral("อะคริลิก 'ใส'")}) {
            name->setText(n);
            QTest::keyClick(name, Qt::Key_Return);
        }
        // The first column is the position in the grid, here 4, and not the stored number, which
        // the checks below find to be 9.
        QCOMPARE(d.mfgGlassType.rowTexts(4), (QStringList{"4", "04", "อะคริลิก 'ใส'"}));
        auto *save = child<QPushButton>(d, QStringLiteral("cmdSave"));
        QTest::mouseClick(save, Qt::LeftButton);
        QTest::mouseClick(save, Qt::LeftButton);  // nothing added since: nothing happens
        QCOMPARE(prompt.shown.size(), 1);
        const auto types = ReadGlassTypes(c);
        QCOMPARE(int(types.size()), 4);
        // With 7 as the largest number the new types get 8 and 9, while the ids carry on from 02
        // to 03 and 04.
        QCOMPARE(types[2].no, 8);
        QCOMPARE(types[3].no, 9);
        QCOMPARE(types[3].id, QStringLiteral("04"));
        QCOMPARE(types[3].desc, QStringLiteral("อะคริลิก 'ใส'"));
    }

    // Two new types saved together, the second one's commit kept by the server and its answer
    // lost: the clerk is told they are saved, never that the program could not connect, and a
    // second press stores neither again.
    void glassTypesAfterALostAnswer()
    {
        const QString c = freshCompany();
        const int before = int(ReadGlassTypes(c).size());
        ScriptedPrompt prompt;
        frmGlassType d;
        QVERIFY(d.load());
        d.show();
        auto *name = child<QLineEdit>(d, QStringLiteral("txtGlassType"));
        for (const QString &n : {QStringLiteral("กระจกเงา"), QStringLiteral("กระจกฝ้า")}) {
            name->setText(n);
            QTest::keyClick(name, Qt::Key_Return);
        }
        // Shared ownership keeps the counter alive as long as the hook that counts with it.
        auto commits = std::make_shared<int>(0);
        // The first type's commit passes normally and the second one's reply is dropped; later
        // commits pass again.
        test::SetCommitHook([commits] { return ++*commits == 2 ? test::CommitFault::ReplyLost : test::CommitFault::None; });
        // A failing check returns from the test at once, so the hook is taken off by the guard.
        // Left in place, it would go on counting the commits of later tests.
        const auto off = qScopeGuard([] { test::SetCommitHook({}); });
        auto *save = child<QPushButton>(d, QStringLiteral("cmdSave"));
        QTest::mouseClick(save, Qt::LeftButton);
        QCOMPARE(prompt.shown.size(), 1);
        QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
        QTest::mouseClick(save, Qt::LeftButton);
        const auto types = ReadGlassTypes(c);
        QCOMPARE(int(types.size()), before + 2);
        QCOMPARE(types.back().desc, QStringLiteral("กระจกฝ้า"));
        // The row in the grid carries the id that was really stored, although the answer to its
        // commit never came.
        QCOMPARE(d.mfgGlassType.text(before + 2, 1), types.back().id);
    }

    // The unit dialog opens ready for the name: what the clerk types goes into the name box and
    // Enter stores it; Enter on a blank name stores nothing and the dialog stays.
    void unitDialogTakesTheTypedNameOnly()
    {
        const QString c = freshCompany();
        ScriptedPrompt prompt;
        const auto units = [&] { return Db::scalar(c, QStringLiteral("select count(*) from unit")).toInt(); };
        const int before = units();
        bool stayed = false;
        // The runner takes the place of the modal loop, so the test can press keys while showModal
        // waits for its result. The one before is kept to be put back.
        const ModalRunner previous = SetModalRunner([&](QDialog *dlg) {
            dlg->show();
            // Without an active window there may be no focus widget to type into. Rejected ends
            // the run, and the checks below then fail.
            if (!QTest::qWaitForWindowActive(dlg)) return int(QDialog::Rejected);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // nothing typed yet
            // Noted in a variable because QVERIFY leaves with a plain return, which does not fit a
            // lambda that returns a number.
            stayed = dlg->isVisible() && prompt.lastTitle() == QStringLiteral("ระบุค่าไม่ถูกต้อง");
            QTest::qWait(100);
            // The keys go to whichever widget has the focus, not to a box found by name; that is
            // what shows the dialog opened ready for the name.
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("box"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            return dlg->result();
        });
        const int result = frmAddUnit::showModal(nullptr);
        // Put back before the checks, since a failing check returns early and the lambda refers to
        // locals of this test.
        SetModalRunner(previous);
        QVERIFY(stayed);
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(units(), before + 1);
        QCOMPARE(Db::scalar(c, QStringLiteral("select un_desc from unit order by un_no desc limit 1")).toString(),
                 QStringLiteral("box"));
        // The function refuses a name of blanks by itself, so the rule does not rest on the dialog
        // alone.
        QVERIFY_THROWS_EXCEPTION(QvError, AddUnit(c, QStringLiteral("0"), QStringLiteral("  ")));
        QCOMPARE(units(), before + 1);
    }

    void unitOfAnEmptyTableIsNumberOne()
    {
        const QString c = freshCompany();
        // With no rows there is no largest number to add one to; the first unit must still get 1.
        Db::execute(c, QStringLiteral("delete from unit"));
        ScriptedPrompt prompt;
        int shown = 0;
        const ModalRunner previous = SetModalRunner([&](QDialog *dlg) {
            ++shown;
            dlg->show();
            child<QRadioButton>(*dlg, QStringLiteral("optCalc_1"))->setChecked(true);
            // A backslash and a quote are both special inside SQL text, so the name comes back
            // unchanged only if it is not read as part of the statement.
            child<QLineEdit>(*dlg, QStringLiteral("txtUnit"))->setText(QStringLiteral("เมตร\\'"));
            QTest::mouseClick(child<QPushButton>(*dlg, QStringLiteral("OKButton")), Qt::LeftButton);
            return dlg->result();
        });
        QCOMPARE(frmAddUnit::showModal(nullptr), int(QDialog::Accepted));
        SetModalRunner(previous);
        QCOMPARE(shown, 1);
        QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
        // Number, tag and name in one text: the first 1 is the number given in the empty table,
        // the second comes from the choice optCalc_1.
        QCOMPARE(Db::scalar(c, QStringLiteral("select concat(un_no,'|',un_tag,'|',un_desc) from unit")).toString(),
                 QStringLiteral("1|1|เมตร\\'"));
    }
};

// Widgets need a QApplication, which this macro creates before the tests run.
QTEST_MAIN(TestGlassWindows)
#include "tst_glass_windows.moc"

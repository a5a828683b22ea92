// A size typed in the item grid of the real job window, on every kind of row: it reaches the
// row's item (its record and, where the item keeps its size in its code, the code), and the price
// run prices that size, as an item written with it from the start; or the cell is not edited in
// place and the clerk is told where the size is changed, the row's item left as it was.
#include <QLineEdit>
#include <QtTest>
#include "base/GridModel.h"
#include "base/SharedState.h"
#include "base/forms/GridView.h"
#include "engine/ItemCode.h"
#include "engine/Pricing.h"
#include "job/JobWorkspace.h"
#include "printing/PrintFixture.h"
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

}  // namespace

class TestGridSizes : public test::JobWindowTest {
    Q_OBJECT


private slots:
    void initTestCase() { startJobWindowTests(Folder::OwnCopy); }
    void cleanupTestCase() { endJobWindowTests(); }

    // kind, the row's code and sizes (cm), the column typed, what is typed, and the code an item
    // of the typed size carries (empty: the cell is not edited in place).
    void typedSizeReachesTheItem_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("codeAfter");
        const QString window = test::demoDesignCode(QStringLiteral("sl2s0101"));
        const int w = PriceCol::Width, h = PriceCol::Height;
        QTest::newRow("design, width") << window << "160" << "110" << w << "185" << window;
        QTest::newRow("design, height") << window << "160" << "110" << h << "125" << window;
        QTest::newRow("tempered glass, width") << test::demoTemperedCode(900, 2000) << "90" << "200" << w << "95" << test::demoTemperedCode(950, 2000);
        QTest::newRow("tempered glass, height") << test::demoTemperedCode(900, 2000) << "90" << "200" << h << "180" << test::demoTemperedCode(900, 1800);
        for (int c : {w, h}) {
            const char *side = c == w ? "width" : "height";
            QTest::addRow("ceiling, %s", side) << test::demoCeilingCode(false) << "600" << "400" << c << "500" << QString();
            QTest::addRow("cladding, %s", side) << test::demoCeilingCode(true) << "300" << "240" << c << "250" << QString();
            QTest::addRow("processed glass, %s", side) << test::demoProcessCode() << "120" << "80" << c << "100" << QString();
        }
    }
    void typedSizeReachesTheItem()
    {
        QFETCH(QString, code);
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(QString, codeAfter);
        test::LoginAsAdmin(db->company());
        test::ScriptedPrompt prompt;
        frmMain w;
        w.show();
        JobWorkspace &ws = w.workspace();
        const ItemRowInput row = test::RowInput(QString(), QStringLiteral("รายการ"), width, height, QStringLiteral("1"), code,
                                                SpecIndexAfterNew, QStringLiteral("010110100101"));
        ws.writeItemRow(0, row);
        const QString before = ws.mfgPrice.text(1, col);

        // Typed with keys on the cell, ended by Enter.
        auto *grid = child<GridView>(w, QStringLiteral("mfgPrice"));
        grid->setFocus();
        grid->setCurrentCell(1, col);
        auto *box = child<QLineEdit>(w, QStringLiteral("txtInput"));
        if (box->isVisible()) {
            box->selectAll();
            QTest::keyClicks(box, typed);
            QTest::keyClick(box, Qt::Key_Return);
        } else {
            QTest::keyClicks(grid, typed);
        }

        if (codeAfter.isEmpty()) {
            // Not edited in place: the row and its item as they were, and the clerk told where.
            QVERIFY(!box->isVisible());
            QCOMPARE(ws.mfgPrice.text(1, col), before);
            QCOMPARE(ws.itemInput(1).itemCode, code);
            // Told the row's own edit (a double-click on the grid would start a new item).
            QVERIFY2(!prompt.shown.isEmpty() && prompt.lastText().contains(QStringLiteral("\"แก้ไขรายการที่ 1\"")),
                     qPrintable(prompt.lastText()));
            return;
        }
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
        QCOMPARE(ws.mfgPrice.text(1, col), typed);
        QCOMPARE(ws.itemInput(1).itemCode, codeAfter);
        QCOMPARE(ws.mfgPrice.text(1, PriceCol::ItemCode), codeAfter);

        // Priced as an item written with that size from the start.
        ItemRowInput fresh = row;
        (col == PriceCol::Width ? fresh.width : fresh.height) = test::Given(typed);
        fresh.itemCode = codeAfter;
        ws.writeItemRow(0, fresh);
        run(w, QStringLiteral("cmdPrice"));
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
        QVERIFY(!ws.mfgPrice.text(1, PriceCol::Price).isEmpty());
        QCOMPARE(ws.mfgPrice.text(1, PriceCol::Price), ws.mfgPrice.text(2, PriceCol::Price));
        QCOMPARE(ws.mfgPrice.text(1, PriceCol::Cost), ws.mfgPrice.text(2, PriceCol::Cost));
    }
};

QTEST_MAIN(TestGridSizes)
#include "tst_gridsizes.moc"

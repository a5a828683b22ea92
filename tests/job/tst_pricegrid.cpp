// In-cell editing of the item grid: the editor a cell gets, the keyboard navigation, what leaving
// an editor writes, and the priced mark a size edit takes away.
#include <QtTest>
#include "support/ItemRows.h"
#include "base/Errors.h"
#include "base/Grid.h"
#include "base/SharedState.h"
#include "engine/Pricing.h"
#include "job/JobWorkspace.h"
#include "job/PriceGridEdit.h"

using namespace qv;
using namespace qv::job;

namespace {

// A job of n items, each priced 1,250.00 with a discount of 50.00, quantity 2, amount filled.
void items(JobWorkspace &ws, int n)
{
    // Rows come back numbered from 1, because row 0 is the header, and the totals row follows the
    // last item, so a job of two items has its totals in row 3.
    for (int i = 0; i < n; ++i) {
        const int r = test::AddItemRow(ws.mfgPrice, QStringLiteral("W%1").arg(i + 1), QStringLiteral("หน้าต่าง"),
                                          QStringLiteral("120"), QStringLiteral("150"), QStringLiteral("2"),
                                          QStringLiteral("sl2s0101"));
        // The amount is 2 x (1,250 - 50) = 2,400.00. The figures go to the row number AddItemRow
        // returned. No version is passed, so the tests that depend on the priced mark set it
        // themselves with setPriced.
        ws.applyPriced({.row = r, .price = 1250, .discount = 50, .amount = 2400});  // the figures of a price run
    }
}

// The grid's leave step as the window takes it: false when the row's domain refused the text
// (the window shows the refusal's message).
bool committed(JobWorkspace &ws, int row, int col, const QString &text)
{
    try {
        // A plain false from the leave step and a refusal thrown by the domain look the same to
        // the caller, so the tests also check the cells to see what was kept.
        return CommitPriceCellEdit(ws, row, col, text);
    } catch (const QvError &) {
        // Only a QvError counts as a refusal; any other exception goes on to the test framework
        // and fails the test.
        return false;
    }
}

}  // namespace

// Checks the item grid through the calls the window makes: where a key moves, which editor a cell
// opens, and what the leave step writes to the row and to the totals row. Each test builds its own
// JobState and JobWorkspace, so no rows or marks carry over and the tests need no order. Slots
// ending in _data supply the table rows for the slot of the same name.
class TestPriceGrid : public QObject {
    Q_OBJECT
private slots:
    void navigation_data()
    {
        QTest::addColumn<int>("key");
        // The row names below show the coding: 1 goes with shift and 2 with ctrl.
        QTest::addColumn<int>("shift");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("toRow");
        QTest::addColumn<int>("toCol");
        // Three items: rows 1-3, the totals row 4 (Rows 5); Cols 19, so Cols - 3 = 16.
        QTest::newRow("right into the hidden column 12") << 39 << 0 << 1 << 11 << 1 << 12;
        // The wrap lands on column 2, the first column Left can wrap from, and not on column 0 or
        // 1.
        QTest::newRow("right from 16 to column 2 below") << 39 << 0 << 1 << 16 << 2 << 2;
        QTest::newRow("right from 16 on the totals row stays") << 39 << 0 << 4 << 16 << 4 << 16;
        // Left does not undo Right: Right leaves a row from column 16, but Left enters the row
        // above at column 7.
        QTest::newRow("left from 2 to column 7 above") << 37 << 0 << 2 << 2 << 1 << 7;
        QTest::newRow("left from 2 on row 1 stays") << 37 << 0 << 1 << 2 << 1 << 2;
        // Only column 2 wraps upwards. Column 1 stays put even though there is a row above it.
        QTest::newRow("left from column 1 stays") << 37 << 0 << 2 << 1 << 2 << 1;
        QTest::newRow("up never reaches the header") << 38 << 0 << 1 << 5 << 1 << 5;
        // The totals row can be reached with the keys although its cells open no editor, as
        // editorOfCell checks.
        QTest::newRow("down reaches the totals row") << 40 << 0 << 3 << 5 << 4 << 5;
        QTest::newRow("down from the totals row stays") << 40 << 0 << 4 << 5 << 4 << 5;
        // Tab wraps to column 0 where Right and Enter wrap to column 2, so the three keys cannot
        // share one wrap rule.
        QTest::newRow("tab from 16 to column 0 below") << 9 << 0 << 1 << 16 << 2 << 0;
        QTest::newRow("shift-tab back a column") << 9 << 1 << 2 << 3 << 2 << 2;
        QTest::newRow("shift-tab from 0 to column 2 above") << 9 << 1 << 2 << 0 << 1 << 2;
        QTest::newRow("ctrl-tab moves nothing") << 9 << 2 << 2 << 3 << 2 << 3;
        QTest::newRow("enter from 16 to column 2 below") << 13 << 0 << 2 << 16 << 3 << 2;
        // With the shift value 1, Enter steps from column 5 to 6 in the same row.
        QTest::newRow("enter next column") << 13 << 1 << 2 << 5 << 2 << 6;
        QTest::newRow("other key") << 65 << 0 << 2 << 5 << 2 << 5;
    }
    void navigation()
    {
        QFETCH(int, key);
        QFETCH(int, shift);
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(int, toRow);
        QFETCH(int, toCol);
        JobState job;
        JobWorkspace ws(job);
        items(ws, 3);
        // Navigation takes the grid alone, so the three items matter only for the number of rows
        // that bound the move.
        const GridCell got = xPriceGridNavigate(ws.mfgPrice, {row, col}, key, shift);
        QCOMPARE(got.row, toRow);
        QCOMPARE(got.col, toCol);
    }

    void editorOfCell_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        // The editor is held as an int, a type QtTest can store and print without a metatype
        // declaration for the enum.
        QTest::addColumn<int>("editor");
        QTest::newRow("header") << 0 << 5 << int(PriceEditor::None);
        // With two items the totals are in row 3, just past the last item.
        QTest::newRow("totals row") << 3 << 5 << int(PriceEditor::None);
        QTest::newRow("quantity") << 1 << 5 << int(PriceEditor::Input);
        QTest::newRow("price") << 2 << 9 << int(PriceEditor::Input);
        QTest::newRow("description") << 2 << 2 << int(PriceEditor::Item);
        QTest::newRow("discount is the pricing's") << 2 << 10 << int(PriceEditor::None);
    }
    void editorOfCell()
    {
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(int, editor);
        JobState job;
        JobWorkspace ws(job);
        items(ws, 2);
        QCOMPARE(int(EditorForCell(ws, row, col)), editor);
    }

    // A number typed into the item grid is read once, by its column's kind: the quantity is a
    // count of sets, so "1,5" (a comma that groups nothing) and "2.5" are refused and the row keeps
    // its quantity and amount; "1,200" is twelve hundred.
    void typedNumberReadByItsKind_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("cell");
        QTest::newRow("quantity with a comma that groups nothing") << 5 << "1,5" << false << "2";
        QTest::newRow("quantity with a fraction") << 5 << "2.5" << false << "2";
        QTest::newRow("quantity grouped") << 5 << "1,200" << true << "1,200";
        // The refused price leaves the old text, 1,250.00, with its two decimals.
        QTest::newRow("price with a comma that groups nothing") << 9 << "1,5" << false << "1,250.00";
    }
    void typedNumberReadByItsKind()
    {
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(QString, cell);
        JobState job;
        JobWorkspace ws(job);
        items(ws, 2);
        QCOMPARE(committed(ws, 1, col, typed), accepted);
        // After a refusal the cell must show its former text, not what was typed.
        QCOMPARE(ws.mfgPrice.text(1, col), cell);
        if (!accepted)
            QCOMPARE(ws.mfgPrice.text(1, PriceCol::Amount), QStringLiteral("2,400.00"));
    }

    // The amount after an edit is what the price run stores, quantity x (price - discount): a typed
    // price carries no discount (its line adds up), a typed quantity keeps the row's discount.
    void leaveStep_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("totalAmount");
        QTest::addColumn<QString>("totalQty");
        QTest::addColumn<QString>("discount");
        // 3 x (1,250 - 50) = 3,600.00; with the other row's 2,400.00 the total is 6,000.00, and
        // the quantities add to 3 + 2 = 5.
        QTest::newRow("quantity 3") << 5 << "3" << true << "3" << "3,600.00" << "6,000.00" << "5" << "50.00";
        // 1,200 x 1,200 = 1,440,000.00. The cell is grouped as "1,200" but the total quantity is
        // not: "1202".
        QTest::newRow("quantity 1200 grouped") << 5 << "1200" << true << "1,200" << "1,440,000.00" << "1,442,400.00" << "1202" << "50.00";
        // The typed price clears the discount, giving 2 x 1,300 = 2,600.00; with the 50.00 kept it
        // would be 2,500.00.
        QTest::newRow("price 1300") << 9 << "1300" << true << "1,300.00" << "2,600.00" << "5,000.00" << "4" << "0.00";
        // The total is 2,400.00 and not 4,800.00: filling the last row's amount in items() does
        // not refresh the totals row, and neither does refused text. The accepted cases above do
        // refresh it and count both rows.
        QTest::newRow("empty quantity") << 5 << "" << false << "2" << "2,400.00" << "2,400.00" << "4" << "50.00";
    }
    void leaveStep()
    {
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(QString, cell);
        QFETCH(QString, amount);
        QFETCH(QString, totalAmount);
        QFETCH(QString, totalQty);
        QFETCH(QString, discount);
        JobState job;
        JobWorkspace ws(job);
        items(ws, 2);
        // The check on the text must agree with what the leave step then accepts or refuses.
        QCOMPARE(IsPriceInputNumber(col, typed), accepted);
        QCOMPARE(committed(ws, 1, col, typed), accepted);
        QCOMPARE(ws.mfgPrice.text(1, col), cell);
        QCOMPARE(ws.mfgPrice.text(1, PriceCol::Amount), amount);
        QCOMPARE(ws.mfgPrice.text(3, PriceCol::Amount), totalAmount);
        QCOMPARE(ws.mfgPrice.text(3, PriceCol::Qty), totalQty);
        QCOMPARE(ws.mfgPrice.text(1, PriceCol::Discount), discount);
    }

    void quantityWithoutAmountIsFormattedOnly()
    {
        JobState job;
        JobWorkspace ws(job);
        items(ws, 1);
        {
            // A row reopened without an amount.
            std::vector<ItemRow> stored{{ws.itemInput(1), ws.figures(1)}};
            // The amount is optional, and an empty one differs from zero: it means there is no
            // figure to recalculate.
            stored[0].figures.amount.reset();
            ws.takeStoredRows(stored);
        }
        QVERIFY(!ws.figures(1).amount);
        QVERIFY(CommitPriceCellEdit(ws, 1, PriceCol::Qty, QStringLiteral("2500")));
        QCOMPARE(ws.mfgPrice.text(1, PriceCol::Qty), QStringLiteral("2,500"));
        // The amount stays blank. The row still has its price and discount, but the edit must not
        // make up 2,500 x 1,200 for a row that had no amount.
        QCOMPARE(ws.mfgPrice.text(1, PriceCol::Amount), QString());
    }

    void totalQuantityNeverWraps()
    {
        JobState job;
        JobWorkspace ws(job);
        items(ws, 2);
        QVERIFY(CommitPriceCellEdit(ws, 1, PriceCol::Qty, QStringLiteral("30000")));
        QVERIFY(CommitPriceCellEdit(ws, 2, PriceCol::Qty, QStringLiteral("30000")));
        // 30,000 + 30,000 = 60,000 is beyond 32,767, the largest signed 16-bit number; a sum held
        // in 16 bits would show -5,536.
        QCOMPARE(ws.mfgPrice.text(3, PriceCol::Qty), QStringLiteral("60000"));
    }

    void sizeEditUnpricesTheRow()
    {
        JobState job;
        JobWorkspace ws(job);
        items(ws, 2);
        ws.setPriced(1, true);
        ws.setPriced(2, true);
        QVERIFY(CommitPriceCellEdit(ws, 2, PriceCol::Width, QStringLiteral("180")));
        // The mark belongs to the row: resizing row 2 leaves row 1 priced.
        QVERIFY(ws.isPriced(1));
        QVERIFY(!ws.isPriced(2));
        // A description edit keeps the price.
        QVERIFY(CommitPriceCellEdit(ws, 1, PriceCol::Desc, QStringLiteral("ห้องนอน; ชั้น 2")));
        QVERIFY(ws.isPriced(1));
        QCOMPARE(ws.mfgPrice.text(1, PriceCol::Desc), QStringLiteral("ห้องนอน; ชั้น 2"));
    }

    // Rows an item dialog writes or replaces lose their priced mark; inserting and removing rows
    // keeps each row's own mark.
    void dialogWritesUnprice()
    {
        JobState job;
        JobWorkspace ws(job);
        items(ws, 3);
        for (int r = 1; r <= 3; ++r)
            ws.setPriced(r, true);
        const ItemRowInput replaced = test::RowInput(QStringLiteral("W2"), QStringLiteral("หน้าต่าง"), QStringLiteral("120"),
                                                     QStringLiteral("150"), QStringLiteral("2"), QStringLiteral("opno0101"));
        // The return value is the row written, so 2 shows that the row was replaced and not
        // appended.
        QCOMPARE(ws.writeItemRow(2, replaced), 2);  // replaced in place
        QVERIFY(!ws.isPriced(2));
        QVERIFY(ws.removeItemRow(1));
        QVERIFY(!ws.isPriced(1));  // the replaced row moved up
        // This is the former row 3, whose mark moved up with it.
        QVERIFY(ws.isPriced(2));
        test::AddItemRow(ws.mfgPrice, {}, QStringLiteral("ใหม่"), QStringLiteral("1"), QStringLiteral("1"),
                            QStringLiteral("1"), QStringLiteral("fixf0101"));
        // The new item takes the number row 3 had before the removal and must not inherit the mark
        // once held there.
        QVERIFY(!ws.isPriced(3));
        QVERIFY(ws.isPriced(2));
    }

    void newJobEmptiesEveryGrid()
    {
        JobState job;
        // The workspace works on this JobState, which NewJob changes below, so it is declared
        // first and outlives the workspace. The value differs from "A" so that the reset can be
        // seen.
        job.JobMode = QStringLiteral("O00007QT-68-0007");
        JobWorkspace ws(job);
        ws.layoutGrids(QStringLiteral("ซม."));
        items(ws, 3);
        // Gives the cutting grid content of its own, since items() fills only the item grid.
        engine::CuttingListRecord cut;
        cut.pieces.resize(8);
        cut.pieces[0].item = QStringLiteral("วงกบบน");
        ws.keepCuttingList(cut);
        ws.CustomerId = QStringLiteral("C0002");
        ws.setDiscountHeader(QStringLiteral("ส่วนลด 5  %"));
        ws.PriceRunState = 1;
        for (int pass = 0; pass < 2; ++pass) {  // twice gives the same state as once
            ws.NewJob();
            // The casts give the braced list one element type, which the range-for needs in order
            // to deduce it.
            for (const GridLook *g : {static_cast<GridLook *>(&ws.mfgPrice), static_cast<GridLook *>(&ws.mfgSupply), static_cast<GridLook *>(&ws.mfgParts), static_cast<GridLook *>(&ws.mfgGlass), static_cast<GridLook *>(&ws.mfgCut)}) {
                // An emptied grid keeps its header and one blank row, and that row does not count
                // as an item for hasItems().
                QCOMPARE(g->rows(), 2);
                for (int c = 0; c < g->cols(); ++c)
                    QVERIFY(g->text(1, c).isEmpty());
            }
            // The heading keeps the unit given to layoutGrids: NewJob clears the rows, not the
            // layout.
            QCOMPARE(ws.mfgPrice.text(0, PriceCol::Width), QStringLiteral("กว้าง (ซม.)"));
            QCOMPARE(ws.discountHeader(), QStringLiteral("ส่วนลด 0 %"));
            QCOMPARE(job.JobMode, QStringLiteral("A"));
            QCOMPARE(ws.PriceRunState, 0);
            QVERIFY(ws.CustomerId.isEmpty());
            QCOMPARE(ws.SpecIndexString, QStringLiteral("010000010001"));
            QVERIFY(!ws.hasItems());
            QVERIFY(!ws.hasUnsavedChanges());
        }
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The .moc include must follow
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestPriceGrid)
#include "tst_pricegrid.moc"

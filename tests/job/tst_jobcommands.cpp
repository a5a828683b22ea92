// The item pop-up's row commands (which rows they refuse, deleting an item, the hand-over texts)
// and the material pages (material and cutting runs, the aluminium price edit that writes the
// catalogue, the supplier lists and the cutting list's sort modes), on the demo company.
#include <QtTest>
#include <memory>
#include "support/ItemRows.h"
#include "base/Database.h"
#include "base/Grid.h"
#include "base/SharedState.h"
#include "support/DemoItems.h"
#include "engine/MaterialLists.h"
#include "engine/Pricing.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"
#include "job/JobWorkspace.h"
#include "job/MaterialGrids.h"
#include "job/RowCommands.h"
#include "job/Runs.h"
#include "support/OwnPress.h"

using namespace qv;
using namespace qv::job;
namespace SupplyCol = engine::SupplyCol;

namespace {

using test::demoDesignCode;

// A new job with one sliding window of 160 x 110, two sets, and a fixed-amount charge.
void slidingJob(JobWorkspace &ws)
{
    ws.layoutGrids(QStringLiteral("ซม."));
    ws.NewJob();
    test::AddItemRow(ws.mfgPrice, QString(), QStringLiteral("หน้าต่าง"), QStringLiteral("160"), QStringLiteral("110"),
                        QStringLiteral("2"), demoDesignCode(QStringLiteral("sl2s0101")));
    test::AddItemRow(ws.mfgPrice, QString(), QStringLiteral("ค่าขนส่ง"), QStringLiteral("0.0"), QStringLiteral("0.0"),
                        QStringLiteral("1"), QStringLiteral("ext0500"));
}

// Four items with quantities 1..4 and amounts 100.00 .. 400.00, after a price run.
void fourItems(JobWorkspace &ws)
{
    ws.layoutGrids(QStringLiteral("ซม."));
    ws.NewJob();
    for (int i = 1; i <= 4; ++i) {
        const int r = test::AddItemRow(ws.mfgPrice, QString(), QStringLiteral("item %1").arg(i), QStringLiteral("100"),
                                          QStringLiteral("100"), QString::number(i), demoDesignCode(QStringLiteral("fixf0101")));
        ws.applyPriced({.row = r, .amount = 100.0 * i});
    }
    ws.refreshTotals();
    ws.PriceRunState = 1;
    ws.PriceRunLastRow = 4;
}

}  // namespace

class TestJobCommands : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDb> db_;
    engine::RunSettings settings_;

private slots:
    void initTestCase()
    {
        test::TestDb::requireServer();
        db_ = std::make_unique<test::TestDb>(true);
        settings_.DataDbName = db_->company();
        settings_.LengthUnitLabel = QStringLiteral("ซม.");
    }
    void cleanupTestCase() { db_.reset(); }

    void rowChoice_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("no left press yet") << 0 << false;
        QTest::newRow("first item") << 1 << true;
        QTest::newRow("last item") << 4 << true;
        QTest::newRow("totals row") << 5 << false;
        QTest::newRow("past the grid") << 9 << false;
    }
    void rowChoice()
    {
        QFETCH(int, row);
        QFETCH(bool, accepted);
        test::ScriptedPrompt prompt;
        JobState job;
        JobWorkspace ws(job);
        fourItems(ws);
        QCOMPARE(CheckPopupRow(ws, row), accepted);
        QCOMPARE(prompt.shown.size(), accepted ? 0 : 1);
        if (!accepted) {
            QCOMPARE(prompt.lastText(), QStringLiteral("กรุณาจัดทำรายการแบบงานอย่างน้อย 1 รายการ"));
            QCOMPARE(prompt.lastTitle(), QStringLiteral("ไม่พบข้อมูลที่ต้องการแก้ไข"));
            QVERIFY(!DeleteItemRow(ws, row));
            QCOMPARE(ws.mfgPrice.rows(), 6);
        }
    }

    // Deleting item 2 of four: items renumbered, the totals row's quantity and amount follow the
    // remaining items at once, no area text until the next price run.
    void deleteRecomputesTotals()
    {
        test::ScriptedPrompt prompt;
        JobState job;
        JobWorkspace ws(job);
        fourItems(ws);
        QCOMPARE(ws.mfgPrice.text(5, PriceCol::Amount), QStringLiteral("1,000.00"));
        QVERIFY(DeleteItemRow(ws, 2));
        QCOMPARE(ws.mfgPrice.rows(), 5);
        QCOMPARE(ws.mfgPrice.text(2, PriceCol::Desc), QStringLiteral("item 3"));
        QCOMPARE(ws.mfgPrice.text(3, PriceCol::No), QStringLiteral("3"));
        QCOMPARE(ws.mfgPrice.text(4, PriceCol::Qty), QStringLiteral("8"));
        QCOMPARE(ws.mfgPrice.text(4, PriceCol::Amount), QStringLiteral("800.00"));
        // The area follows the remaining items at once.
        QVERIFY(ws.mfgPrice.text(4, PriceCol::Desc).startsWith(QStringLiteral("รวมเงินทั้งหมด (พื้นที่ ")));
        QVERIFY(ws.mfgPrice.text(4, PriceCol::No).isEmpty());
        // Grey with white text, as the price run leaves the totals row.
        QCOMPARE(ws.mfgPrice.cellColor(4, 0), QColor(137, 138, 140));
        QCOMPARE(ws.mfgPrice.cellTextColor(4, PriceCol::Amount), QColor(Qt::white));
        QCOMPARE(ws.PriceRunLastRow, 3);
        for (int i = 0; i < 3; ++i)
            QVERIFY(DeleteItemRow(ws, 1));
        QCOMPARE(ws.mfgPrice.rows(), 2);
        QVERIFY(!ws.hasItems());
        QVERIFY(ws.mfgPrice.text(1, PriceCol::Amount).isEmpty());
        QCOMPARE(prompt.shown.size(), 0);
    }

    void detailNeedsANumberDiscount()
    {
        test::ScriptedPrompt prompt;
        JobState job;
        JobWorkspace ws(job);
        fourItems(ws);
        QVERIFY(CheckDetailRow(ws, 1));
        // A row reopened without a discount figure.
        std::vector<ItemRow> rows = ws.itemRows();
        rows[0].figures.discount.reset();
        ws.takeStoredRows(rows);
        QVERIFY(!CheckDetailRow(ws, 1));
        QCOMPARE(prompt.lastText(), QStringLiteral("กรุณาระบุข้อมูล/ตัวเลขให้ถูกต้อง !"));
    }

    void calculationDetail()
    {
        test::ScriptedPrompt prompt;
        JobState job;
        JobWorkspace ws(job);
        fourItems(ws);
        ws.setDiscountHeader(QStringLiteral("ส่วนลด 5 %"));
        GridModel detail;
        const engine::CalcDetailResult r = DetailRun(ws, settings_, 2, detail);
        QVERIFY(r.completed);
        QVERIFY(detail.rows() > 12);
        QCOMPARE(job.CalcMode, QStringLiteral("D"));
        QCOMPARE(ws.mfgPrice.text(2, PriceCol::Amount), QStringLiteral("200.00"));  // the grid is not written
        // The discount row names the job's discount as its header shows it.
        QStringList discount;
        for (int row = 1; row < detail.rows(); ++row)
            if (detail.text(row, engine::DetailCol::Item) == QStringLiteral("ส่วนลด"))
                discount << detail.text(row, engine::DetailCol::UnitCost);
        QCOMPARE(discount, QStringList{QStringLiteral("ส่วนลด 5 %")});
    }

    // The detail shows cost, labour and profit together: denying any one of them refuses it.
    void calculationDetailRights_data()
    {
        QTest::addColumn<QString>("deny");
        QTest::addColumn<bool>("refused");
        QTest::newRow("cost") << ".22" << true;
        QTest::newRow("labour") << ".23" << true;
        QTest::newRow("profit") << ".24" << true;
        QTest::newRow("price run only") << ".14" << false;
    }
    void calculationDetailRights()
    {
        QFETCH(QString, deny);
        QFETCH(bool, refused);
        test::ScriptedPrompt prompt;
        JobState job;
        JobWorkspace ws(job);
        ws.rights = JobRights::apply(deny, QString());
        fourItems(ws);
        GridModel detail;
        const int before = detail.rows();
        const engine::CalcDetailResult r = DetailRun(ws, settings_, 2, detail);
        QCOMPARE(r.completed, !refused);
        QCOMPARE(prompt.lastText() == QStringLiteral("สิทธิ์ของท่านไม่เพียงพอสำหรับการทำรายการนี้ กรุณาติดต่อ Admin"), refused);
        if (refused) QCOMPARE(detail.rows(), before);  // nothing calculated
    }

    void handOverTexts()
    {
        test::ScriptedPrompt prompt;
        JobState job;
        JobWorkspace ws(job);
        fourItems(ws);
        HandOverTexts t;
        QVERIFY(ReadHandOverTexts(db_->company(), ws, 1, QStringLiteral("QT-68-0003"), t));
        QCOMPARE(t.refer, QStringLiteral("QT-68-0003"));
        QCOMPARE(t.item, QStringLiteral("item 1"));
        const QString colour = Db::scalar(db_->company(), QStringLiteral("select ac_desc from alucolor where ac_id='01'")).toString();
        const QString thick = Db::scalar(db_->company(), QStringLiteral("select at_desc from aluthick where at_id='05'")).toString();
        const QString glass = Db::scalar(db_->company(), QStringLiteral("select gp_desc from glsprice where gp_id='01' and gp_msktype='01'")).toString();
        QCOMPARE(t.material, colour + QStringLiteral(" หนา ") + thick + QLatin1Char(' ') + glass);
        QVERIFY(!ReadHandOverTexts(db_->company(), ws, 5, QString(), t));
        QCOMPARE(prompt.lastText(), QStringLiteral("กรุณาเลือกแบบอีกครั้ง/ข้อมูลไม่ครบถ้วน"));
    }

    // The material run fills the aluminium list; a price typed there updates the profile's price
    // in the catalogue and the list's amount and total.
    void materialRunAndPriceEdit()
    {
        test::ScriptedPrompt prompt;
        JobState job;
        JobWorkspace ws(job);
        slidingJob(ws);
        QCOMPARE(MaterialRun(ws, settings_).outcome, RunOutcome::Done);
        QCOMPARE(prompt.shown.size(), 0);
        const GridLook &g = ws.mfgSupply;
        QVERIFY(g.rows() > 2);
        QVERIFY(IsGridRowTicked(g, 1));
        QCOMPARE(int(SupplyEditorForCell(g, 1, 6)), int(SupplyEditor::Price));
        QCOMPARE(int(SupplyEditorForCell(g, g.rows() - 1, 6)), int(SupplyEditor::None));
        const QString field = g.text(1, SupplyCol::Field);
        const QString column = g.text(1, SupplyCol::PriceColumn);
        QVERIFY2(column.startsWith(QLatin1Char('p')), qPrintable(column));
        QVERIFY(ws.lists.setAluminiumBars(1, 12));

        QCOMPARE(ws.lists.setAluminiumPrice(1, QStringLiteral("abc"), db_->company()), SupplyPriceOutcome::NotNumber);
        ws.rights = JobRights::apply(QStringLiteral(".7"), QString());
        const double before = Db::scalar(db_->company(), QStringLiteral("select %1 from aluinfo where al_field=?").arg(column), {field}).toDouble();
        QCOMPARE(ws.lists.setAluminiumPrice(1, QStringLiteral("95.5"), db_->company()), SupplyPriceOutcome::Refused);
        QCOMPARE(Db::scalar(db_->company(), QStringLiteral("select %1 from aluinfo where al_field=?").arg(column), {field}).toDouble(), before);

        ws.rights = JobRights();
        QCOMPARE(ws.lists.setAluminiumPrice(1, QStringLiteral("95.5"), db_->company()), SupplyPriceOutcome::Written);
        QCOMPARE(g.text(1, SupplyCol::Price), QStringLiteral("95.50"));
        // 12 bars x (95.50 less the colour's 5 %) = 12 x 90.725
        QCOMPARE(g.text(1, SupplyCol::Discount), QStringLiteral("5.00"));
        QCOMPARE(g.text(1, SupplyCol::Amount), QStringLiteral("1,088.70"));
        QCOMPARE(Db::scalar(db_->company(), QStringLiteral("select %1 from aluinfo where al_field=?").arg(column), {field}).toDouble(), 95.5);
        const int totals = g.rows() - 1;
        QCOMPARE(g.text(totals, SupplyCol::Item), QStringLiteral("รวมเงินทั้งหมด"));
        double sum = 0;
        for (int r = 1; r < totals; ++r)
            sum += parseNumber(g.text(r, SupplyCol::Amount)).value_or(0);
        QCOMPARE(g.text(totals, SupplyCol::Amount), formatMoney(sum));

        // A price column that is no catalogue column never reaches the server.
        std::vector<engine::MaterialLine> lines = ws.materialLists().aluminium;
        lines[0].priceColumn = QStringLiteral("p01;drop");
        QCOMPARE(CommitSupplyPriceEdit(lines, g.rows() - 2, 1, QStringLiteral("90"), db_->company(), ws.rights), SupplyPriceOutcome::Failed);
        QCOMPARE(prompt.lastText(), QStringLiteral("กรุณาระบุข้อมูล/ตัวเลขให้ถูกต้อง !"));
    }

    // The sort modes reorder the kept pieces and the grid shows them in that order: by material
    // code (index 1), by running number (every other index).
    void cuttingRunAndSort()
    {
        test::ScriptedPrompt prompt;
        JobState job;
        JobWorkspace ws(job);
        slidingJob(ws);
        QCOMPARE(CutRun(ws, settings_).outcome, RunOutcome::Done);
        QCOMPARE(prompt.shown.size(), 0);
        const GridLook &cut = ws.mfgCut;
        QVERIFY(cut.rows() > 3);
        QVERIFY(job.CalcMode.isEmpty());
        ws.sortCutList(1);
        // The code is a hidden column: the order is the pieces' own.
        const auto &pieces = ws.cuttingList().pieces;
        for (size_t i = 1; i < pieces.size(); ++i)
            QVERIFY(pieces[i - 1].code <= pieces[i].code || parseNumber(pieces[i - 1].code) <= parseNumber(pieces[i].code));
        for (int r = 1; r < cut.rows(); ++r)
            QCOMPARE(cut.text(r, 1), QString::number(ws.cuttingList().pieces[size_t(r - 1)].no));
        ws.sortCutList(0);
        for (int r = 2; r < cut.rows(); ++r)
            QVERIFY(parseNumber(cut.text(r - 1, 1)).value_or(0) <= parseNumber(cut.text(r, 1)).value_or(0));
        QCOMPARE(cut.rowColor(1), QColor(255, 255, 180));
        QCOMPARE(CutSortModes().size(), 5);
    }

    // The material code's order is the grid's generic one: numbers as numbers, before texts;
    // pieces of one code keep their order.
    void sortNumbersAsNumbers()
    {
        std::vector<engine::CutPiece> pieces;
        for (const char *code : {"10", "SL-2", "9", "100", "2", "SL-10", "9"}) {
            engine::CutPiece p;
            p.no = int(pieces.size()) + 1;
            p.code = QString::fromLatin1(code);
            pieces.push_back(p);
        }
        SortCutPieces(pieces, 1);
        QStringList order;
        for (const engine::CutPiece &p : pieces) order << p.code + QLatin1Char('/') + QString::number(p.no);
        QCOMPARE(order, (QStringList{"2/5", "9/3", "9/7", "10/1", "100/4", "SL-10/6", "SL-2/2"}));
        SortCutPieces(pieces, 4);
        QCOMPARE(pieces.front().no, 1);
        QCOMPARE(pieces.back().no, 7);
    }

    void suppliers()
    {
        const auto list = LoadSuppliers(db_->company());
        QCOMPARE(list.size(), size_t(3));
        QCOMPARE(list[1].no, 2);
        QCOMPARE(list[1].name, QStringLiteral("บริษัท กระจกใสการช่าง จำกัด"));
    }
};

QTEST_GUILESS_MAIN(TestJobCommands)
#include "tst_jobcommands.moc"

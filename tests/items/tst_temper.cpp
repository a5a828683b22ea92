// The tempered-glass designer: the 282-character code of an item (read back by the engine's
// codec), positions placed in their slots by number, the refusals that keep a code from
// shifting, and an item built in the window on the demo company and priced by the engine:
//
// etctmp01 (one glass line of A by B: "00C" x "00D"), กระจกสีชา 6 มม. (70 per sq ft less 5 % =
// 66.5), A 100 x B 200 cm: tinted tempered glass is priced by its own area, 1,000 x 2,000 mm /
// 92,900 = 21.528525 sq ft x 66.5 = 1,431.6469 a sheet; etctmp01 carries the margins of the other
// supplied designs (no labour; consumables 3 % = 42.9494, operating cost 10 % of 1,474.5963 =
// 147.4596, profit margin 30 %): cost 1,622.0559, price 1,622.0559 / 0.7 = 2,317.2227, profit
// 695.1668 a sheet; 2 sheets 4,634.44.
#include <QtTest>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include "base/SharedState.h"
#include "base/forms/ShowModal.h"
#include "engine/CatalogueCache.h"
#include "engine/Engine.h"
#include "engine/ItemCode.h"
#include "engine/Pricing.h"
#include "items/TemperItem.h"
#include "items/forms/frmJobTemper.h"
#include "SpecialFixture.h"
#include "support/Controls.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"
#include "support/ItemRows.h"
#include "job/JobWorkspace.h"

using namespace qv;
using namespace qv::items;
using qv::test::child;
using qv::test::dialogFailures;
namespace PriceCol = qv::engine::PriceCol;

namespace {

// Builds one expected slot of the item code: the distance in whole millimetres as six digits, then
// eighteen zeros, 24 characters together. slot(250) starts with 000250. Ten slots make 240
// characters, which is why the expected texts below write a run of empty slots as a multiple of 24
// zeros.
QString slot(int mm) { return QStringLiteral("%1").arg(mm, 6, 10, QLatin1Char('0')) + QString(18, QLatin1Char('0')); }

}  // namespace

// The first three tests call AddPosition and AddTemperItem directly, without a window; the last
// two go through frmJobTemper and click its buttons. db_ is made once before the tests and
// released after the last one; fromTheWindow loads its lists and prices its item from it.
class TestTemper : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDb> db_;

private slots:
    void initTestCase()
    {
        db_ = test::demoCompany();
    }
    void cleanupTestCase() { db_.reset(); }

    // Each row gives the unit multiplier, the four sizes as typed and the positions, with the two
    // stretches of code they must produce. The other parts of the code are the same in every row,
    // so the test itself supplies them.
    void codeOfAnItem_data()
    {
        QTest::addColumn<int>("multiplier");
        QTest::addColumn<QStringList>("sizes");
        QTest::addColumn<QStringList>("positions");  // "number=distance" in the order added
        QTest::addColumn<QString>("packedSizes");
        QTest::addColumn<QString>("slotTexts");
        // Position 3 is added before position 1, yet 10 x 10 = 100 mm lands in the first slot and
        // 25 x 10 = 250 mm in the third. Slot 2 stays zero and the seven slots after the third are
        // filled with zeros, so no later field moves.
        QTest::newRow("slots by number, not by order") << 10 << QStringList{"100", "200", "0", "0"}
                                                       << QStringList{"3=25", "1=10"}
                                                       << "001000002000000000000000"
                                                       << slot(100) + slot(0) + slot(250) + QString(7 * 24, QLatin1Char('0'));
        // A fraction survives as long as it is whole in millimetres: 120.5 x 10 = 1205 is packed
        // as 001205. All four sizes differ here, so two fields exchanged in the packing would
        // show.
        QTest::newRow("120.5 at 10, no positions") << 10 << QStringList{"120.5", "80", "10", "5"} << QStringList{}
                                                   << "001205000800000100000050" << QString(240, QLatin1Char('0'));
        // With multiplier 1 the distance 0.5 is half a millimetre and is expected as 1, so a half
        // rounds up and not to the even 0. Number 10 is the last slot: nine empty ones, 9 x 24 =
        // 216 zeros, stand before it.
        QTest::newRow("millimetres, slot 10") << 1 << QStringList{"1000", "2000", "0", "0"} << QStringList{"10=0.5"}
                                              << "001000002000000000000000" << QString(9 * 24, QLatin1Char('0')) + slot(1);
    }
    void codeOfAnItem()
    {
        QFETCH(int, multiplier);
        QFETCH(QStringList, sizes);
        QFETCH(QStringList, positions);
        QFETCH(QString, packedSizes);
        QFETCH(QString, slotTexts);
        TemperPositions listed;
        // Lays out the position grid before the first AddPosition; its unit label is only the
        // heading here, as the conversion follows the multiplier given to each call.
        LayoutPositionGrid(listed.grid, "ซม.");
        // AddPosition returns a Refusal that tests false when the position was taken, hence the
        // negation. The text before the equals sign is the position number, the text after it the
        // distance as typed.
        for (const QString &p : positions)
            QVERIFY(!AddPosition(listed, p.section('=', 0, 0).toInt(), test::Given(p.section('=', 1)), multiplier));
        TemperEntry e{"etctmp01", "แบบ", "02", "02",
                      {test::Given(sizes[0]), test::Given(sizes[1]), test::Given(sizes[2]), test::Given(sizes[3])},
                      test::Given("2"), {}};
        test::TestJob job;
        PackedItem out;
        QVERIFY(!AddTemperItem(job.rows(), listed, e, multiplier, out));
        // 8 characters of design key, 4 x 6 = 24 of sizes, 10 x 24 = 240 of slots and 10 at the
        // end make 282. The length is compared first, so a shifted code is reported as such before
        // the long texts are compared.
        QCOMPARE(out.itemCode.size(), 282);
        QCOMPARE(out.itemCode, "etctmp01" + packedSizes + slotTexts + "ANxxxx0202");
        // The engine's codec must read the code and write it again without altering a character,
        // including the literal xxxx near the end.
        QCOMPARE(engine::TemperedGlassCode::unpack(out.itemCode).pack(), out.itemCode);
        QCOMPARE(job.ws.writeItemRow(out.targetRow, out.row), 1);
        // The grid keeps the sizes as they were typed, for example 120.5, while the code holds
        // millimetres. Columns 2 to 5 are the description, A, B and the number of sheets.
        QCOMPARE(job.grid().rowTexts(1).mid(2, 4), (QStringList{"แบบ", sizes[0], sizes[1], "2"}));
    }

    // Every call works on the same list, so the order matters: the refused ones come first and
    // must add no row, then position 3 is taken once and refused the second time.
    void positionRefusals()
    {
        TemperPositions listed;
        GridModel &grid = listed.grid;
        LayoutPositionGrid(grid, "ซม.");
        QCOMPARE(grid.text(0, 2), QStringLiteral("ระยะ (ซม.)"));
        // Number 0 is no position, and a blank distance gets the same message 13. A lone decimal
        // point is also refused, with the focus sent to the distance box.
        QCOMPARE(AddPosition(listed, 0, test::Given("10"), 10).message, 13);
        QCOMPARE(AddPosition(listed, 3, engine::InputNumber{}, 10).message, 13);
        QCOMPARE(int(AddPosition(listed, 3, test::Given("."), 10).focus), int(Focus::Value));
        // The largest distance six digits can hold is 999,999 mm; 100000 x 10 needs seven and
        // would push every later character of the code one place along.
        QCOMPARE(AddPosition(listed, 3, test::Given("100000"), 10).message, 100);  // 1,000,000 mm does not fit
        QVERIFY(!AddPosition(listed, 3, test::Given("0"), 10));                    // a distance of 0 is taken
        // The number is the key of the list. The second entry for 3 is refused instead of
        // replacing the first, so the heading and one row remain and that row still shows 0, not
        // 20.
        const Refusal twice = AddPosition(listed, 3, test::Given("20"), 10);
        QCOMPARE(twice.message, 123);
        QCOMPARE(grid.rows(), 2);
        QCOMPARE(grid.rowTexts(1), (QStringList{"03", "ระยะ 3", "0"}));
    }

    // Each row spoils one field of an entry that is otherwise accepted, so the message can come
    // only from that field. A must be above 0, whereas C and D may be 0, as the valid entry itself
    // shows.
    void refusalsChangeNothing_data()
    {
        QTest::addColumn<int>("box");  // txtScale index, or -1 list, -2 EditRow
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("message");
        QTest::newRow("A of 0") << 0 << "0" << 100;
        QTest::newRow("B empty") << 1 << "" << 100;
        QTest::newRow("C too large") << 2 << "100000" << 100;
        QTest::newRow("D a point") << 3 << "." << 100;
        QTest::newRow("no sheets") << 4 << "0" << 100;
        QTest::newRow("sheets empty") << 4 << "" << 100;
        QTest::newRow("thickness list empty") << -1 << "" << 107;
        // With one item in the job, row 0 is the heading, row 1 the item and row 2 the totals, so
        // an edit aimed at row 2 has no item to replace.
        QTest::newRow("EditRow on the totals row") << -2 << "2" << 100;
    }
    void refusalsChangeNothing()
    {
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(int, message);
        TemperPositions positions;
        LayoutPositionGrid(positions.grid, "ซม.");
        TemperEntry e{"etctmp01", "แบบ", "02", "02",
                      {test::Given("100"), test::Given("200"), test::Given("0"), test::Given("0")}, test::Given("2"), {}};
        if (box >= 0 && box < 4)
            e.sizes[size_t(box)] = test::Given(typed);
        if (box == 4)
            e.sheets = test::Given(typed);
        if (box == -1)
            e.glassSpecId.clear();
        if (box == -2)
            e.editRow = typed.toInt();
        test::TestJob job;
        // Gives the job one item row, which puts the totals row at 2 for the last case.
        test::addJobRow(job.ws, QString(), "a", "1", "1", "1", "x");
        PackedItem out;
        QCOMPARE(AddTemperItem(job.rows(), positions, e, 10, out).message, message);
        // A refused call must leave the output row without a code, so a caller has nothing half
        // filled to write into the job.
        QCOMPARE(out.row.itemCode, QString());
    }

    // The clerk's item: etctmp01, กระจกสีชา 6 มม., A 100, B 200, 2 sheets, ระยะ 3 at 25 then
    // ระยะ 1 at 10; the labels name the login's unit.
    void fromTheWindow()
    {
        test::ScriptedPrompt prompt;
        test::TestJob job;
        frmJobTemper w({db_->company(), "etctmp", "ซม.", 10}, job.rows());
        QVERIFY(w.load());
        QCOMPARE(w.findChild<QLabel *>("Label1_3")->text(), QStringLiteral("กว้าง (A) ซม. :"));
        QCOMPARE(child<QComboBox>(w, "cboJobTemper_0")->currentText(), QStringLiteral("กระจกเทมเปอร์เจาะรูมือจับ"));
        child<QComboBox>(w, "cboJobTemper_1")->setCurrentIndex(1);
        child<QComboBox>(w, "cboJobTemper_2")->setCurrentIndex(1);
        QCOMPARE(child<QComboBox>(w, "cboJobTemper_2")->currentText(), QStringLiteral("กระจกสีชา 6 มม."));
        child<QLineEdit>(w, "txtScale_0")->setText("100");
        child<QLineEdit>(w, "txtScale_1")->setText("200");
        child<QLineEdit>(w, "txtScale_4")->setText("2");
        // The index in this list equals the position number: index 3 with distance 25 fills the
        // third slot and index 1 with 10 the first, the same reversed order as in codeOfAnItem.
        auto *position = child<QComboBox>(w, "cboJobTemper_3");
        position->setCurrentIndex(3);
        child<QLineEdit>(w, "txtScale_5")->setText("25");
        QTest::mouseClick(child<QPushButton>(w, "cmdAdd"), Qt::LeftButton);
        position->setCurrentIndex(1);
        child<QLineEdit>(w, "txtScale_5")->setText("10");
        QTest::mouseClick(child<QPushButton>(w, "cmdAdd"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(w, "OKButton"), Qt::LeftButton);
        // The scripted prompt records messages instead of waiting for a person, so an empty list
        // proves that neither cmdAdd nor OKButton was refused.
        QCOMPARE(prompt.shown.size(), 0);
        QCOMPARE(job.take(w.rowWrite()), 1);
        const auto &grid = job.grid();
        const QString code = job.ws.itemInput(1).itemCode;
        QCOMPARE(code, "etctmp01" "001000002000000000000000" + slot(100) + slot(0) + slot(250) +
                           QString(7 * 24, QLatin1Char('0')) + "ANxxxx0202");
        QCOMPARE(grid.rowTexts(1).mid(2, 4), (QStringList{"กระจกเทมเปอร์เจาะรูมือจับ", "100", "200", "2"}));
        const test::JobItems priced = test::priceJob(db_->company(), job.ws.itemInputs());
        QCOMPARE(prompt.shown.size(), 0);
        QCOMPARE(priced.money(1, &engine::PricedRow::cost), QStringLiteral("1,622.06"));
        // The unrounded profit 695.1668 would show as 695.17, but the displayed figures must add
        // up: 2,317.22 - 1,622.06 = 695.16.
        QCOMPARE(priced.money(1, &engine::PricedRow::profit), QStringLiteral("695.16"));  // cost + labour + profit = price
        QCOMPARE(priced.money(1, &engine::PricedRow::price), QStringLiteral("2,317.22"));
        // The amount is the rounded price times the sheets, 2 x 2,317.22 = 4,634.44; doubling the
        // unrounded 2,317.2227 would give 4,634.45.
        QCOMPARE(priced.money(1, &engine::PricedRow::amount), QStringLiteral("4,634.44"));
    }

    // Opened on its row in millimetres: sizes and distances shown in the login's unit; OK
    // unchanged writes the same code; a lost design leaves the list unchosen and OK gives 107.
    void editRoundTrip()
    {
        test::ScriptedPrompt prompt;
        App &app = App::instance();
        // App is one instance for the whole process, so the unit set here reaches the dialog that
        // openEdit creates, and it has to be set back at the end of the test.
        app.login.LengthUnitLabel = QStringLiteral("มม.");
        app.login.LengthMultiplierX = 1;
        JobState job;
        job::JobWorkspace ws(job);
        ws.layoutGrids(QStringLiteral("มม."));
        const QString code = "etctmp02" "001205000800000000000000" + slot(0) + slot(35) + QString(8 * 24, QLatin1Char('0')) +
                             "ANxxxx0101";
        test::addJobRow(ws, QString(), "x", "1205", "800", "4", code);
        // The runner stands in for the modal loop: it receives the dialog, works it and returns
        // its result. A failed check cannot leave the test from inside the lambda, so
        // CHECK_IN_DIALOG collects failures in dialogFailures, which the test reads afterwards.
        SetModalRunner([&](QDialog *d) -> int {
            // At multiplier 1 the packed 001205 is shown as 1205; at 10 the same code would read
            // 120.5.
            CHECK_IN_DIALOG(child<QLineEdit>(*d, "txtScale_0")->text(), QStringLiteral("1205"));
            CHECK_IN_DIALOG(child<QComboBox>(*d, "cboJobTemper_0")->currentText(), QStringLiteral("กระจกเทมเปอร์บานประตูเปลือย"));
            QTest::mouseClick(child<QPushButton>(*d, "OKButton"), Qt::LeftButton);
            return d->result();
        });
        // Nothing altered is no change: the row keeps its code and the description it had.
        QVERIFY(!frmJobTemper::openEdit(ws, 1, "งานกระจกเทมเปอร์ [2]"));
        QCOMPARE(ws.mfgPrice.text(1, PriceCol::ItemCode), code);
        QCOMPARE(ws.mfgPrice.text(1, PriceCol::Desc), QStringLiteral("x"));
        // The heading, the item and the totals row: the edit has neither added nor removed a row.
        QCOMPARE(ws.mfgPrice.rows(), 3);
        // Only the eight characters of the design key are exchanged, so sizes and slots stay valid
        // and the design is the one thing the dialog cannot find.
        const QString lost = QString(code).replace(0, 8, "etctmp09");
        ws.writeItemRow(1, test::RowInput(QString(), "x", "1205", "800", "4", lost));  // as a job stored so opens
        SetModalRunner([&](QDialog *d) -> int {
            QTest::mouseClick(child<QPushButton>(*d, "OKButton"), Qt::LeftButton);
            return d->result();
        });
        QVERIFY(!frmJobTemper::openEdit(ws, 1, "c"));
        // Takes the runner away before the remaining checks, as its lambda belongs to this test.
        SetModalRunner({});
        QVERIFY2(dialogFailures.isEmpty(), qPrintable(dialogFailures.join(", ")));
        app.login.LengthUnitLabel = QStringLiteral("ซม.");
        app.login.LengthMultiplierX = 10;
        QCOMPARE(prompt.lastText(), QStringLiteral("กรุณาเลือกข้อมูลสเปควัสดุให้ถูกต้อง/ข้อมูลไม่ครบถ้วน"));
        // The refused OK leaves the row as it was, lost design key included.
        QCOMPARE(ws.mfgPrice.text(1, PriceCol::ItemCode), lost);
    }
};

// The tests create real widgets, so they need the main function that sets up a full application,
// unlike the GUILESS variant.
QTEST_MAIN(TestTemper)
#include "tst_temper.moc"

// What the item dialogs give the job: the add step's packing, target row and record, its
// refusals (which give nothing), the extra-charge row and the bulk change of the material spec,
// each handed to the job's workspace as the job window does.
#include <QtTest>
#include "base/GridModel.h"
#include "base/NumberKind.h"
#include "engine/Engine.h"
#include "engine/ItemCode.h"
#include "engine/Pricing.h"
#include "items/ItemRows.h"
#include "job/JobWorkspace.h"
#include "support/ItemRows.h"

using namespace qv;
using namespace qv::items;
namespace PriceCol = qv::engine::PriceCol;

namespace {

// The demo sliding window as a clerk enters it: 160 x 110, 2 sets, colour 01 (list position 1),
// thicknesses 05 (position 1), clear glass 01/01.
ItemEntry sliding()
{
    // The other tests change one thing in this entry, so it must pass the add step as it stands.
    // It sets no row to edit or replace, which makes it a new item.
    ItemEntry e;
    e.designId = QStringLiteral("sl2s0001");
    e.description = QStringLiteral("SW-2P : หน้าต่างบานเลื่อน 2 บาน");
    e.caption = QStringLiteral("บานเลื่อน");
    // A given number carries both its value and its text, and the two must agree. The target test
    // reads both back, the value from the kept input and the text from the width cell.
    e.width = engine::GivenNumber(160, QStringLiteral("160"));
    e.height = engine::GivenNumber(110, QStringLiteral("110"));
    e.quantity = engine::GivenNumber(2, QStringLiteral("2"));
    // Positions are packed two digits each in this order, 1, 1, 1, 1, 0, 1 giving 010101010001.
    // The ids are not packed in entry order: the two 05 stand second and third here but third and
    // fourth in the packed 010105050101.
    e.positions = {1, 1, 1, 1, 0, 1};
    e.ids = {"01", "05", "05", "01", "01", "01"};
    return e;
}

// A job of n items (rows 1..n) and its totals row, written through the workspace.
struct Job {
    // The order of these members matters. The workspace is built on the state and the grid
    // reference is bound to the workspace, and C++ initialises members in the order they are
    // declared.
    JobState state;
    job::JobWorkspace ws{state};
    job::ItemGrid &g = ws.mfgPrice;  // read only
    const items::JobRows &rows() const { return ws.itemInputs(); }
    // The row an item dialog gave, handed to the job as its opener does.
    int write(int target, const job::ItemRowInput &in) { return ws.writeItemRow(target, in); }
};
// Gives a job with the header in row 0, items in rows 1 to n and the totals in the last row, so n
// items make n + 2 grid rows once there is an item.
std::unique_ptr<Job> jobOf(int items)
{
    // The job lives on the heap because its workspace and grid reference point into it. Handing on
    // the pointer leaves those addresses unchanged.
    auto p = std::make_unique<Job>();
    p->ws.layoutGrids(QStringLiteral("ซม."));
    // Target row 0 adds each item at the end. The quantity of 1 is what the totals checks count
    // on, and the 292 filler characters plus a 0 give the code the length of a design code with a
    // one-character option list.
    for (int i = 1; i <= items; ++i)
        p->write(0, test::RowInput(QString(), QStringLiteral("item %1").arg(i), "100", "100", "1",
                                   QStringLiteral("x").repeated(292) + QStringLiteral("0")));
    return p;
}

// Takes the grid as plain text, header and totals rows included, so that a copy from before a step
// can be compared with the grid after it.
QList<QStringList> texts(const GridLook &g)
{
    QList<QStringList> out;
    for (int r = 0; r < g.rows(); ++r)
        out << g.rowTexts(r);
    return out;
}

}  // namespace

// The tests share no state, and those that need a job build their own with jobOf. The add, charge
// and spec steps are given the job's rows and only fill a result or return a refusal. The grid
// changes when the test hands that result to the workspace, so both halves can be checked apart:
// what the step gave, and what the job made of it.
class TestItemRows : public QObject {
    Q_OBJECT
private slots:
    // A size typed into an item dialog is read by its box's kind (a length), never by a pattern of
    // its own: a point before the digits is a number; a point left after them, a lone point, two
    // points, a sign or a letter is none; blanks around and thousands grouping are the grammar of
    // every typed number.
    void entryNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("number");
        for (const char *ok : {"12", "12.5", "0", ".5", " 12", "1,200"})
            QTest::newRow(ok) << QString::fromLatin1(ok) << true;
        for (const char *no : {"", ".", "5.", "1.2.3", "-5", "12a"})
            QTest::newRow(no) << QString::fromLatin1(no) << false;
    }
    void entryNumbers()
    {
        QFETCH(QString, text);
        QFETCH(bool, number);
        // Only whether a number was read is checked here, not its value. An empty box counts as no
        // number, just like a malformed one.
        QCOMPARE(ReadTyped(KindSpec(NumberKind::Length), text).has_value(), number);
    }

    // Where the item goes and what the grid looks like afterwards.
    void target_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("editRow");  // 0: a new item
        QTest::addColumn<int>("replace");  // 0: the replace box left blank
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("rows");
        QTest::newRow("empty job: row 1, grid of three rows") << 0 << 0 << 0 << 1 << 3;
        QTest::newRow("second item in place of the totals row") << 1 << 0 << 0 << 2 << 4;
        QTest::newRow("edit row 3") << 4 << 3 << 0 << 3 << 6;
        QTest::newRow("replace 2") << 4 << 0 << 2 << 2 << 6;
        QTest::newRow("replace box empty: new item") << 4 << 0 << 0 << 5 << 7;
    }
    void target()
    {
        QFETCH(int, items);
        QFETCH(int, editRow);
        QFETCH(int, replace);
        QFETCH(int, row);
        QFETCH(int, rows);
        auto job_ = jobOf(items);
        auto &g = job_->g;
        // For a new item the step leaves the target row at 0 and the workspace picks the row on
        // writing. An edited or replaced item names its own row.
        const bool isNew = editRow == 0 && replace == 0;
        ItemEntry e = sliding();
        // Zero in the table means unset, so the entry's field is left untouched. Assigning the 0
        // would name row 0, which the refusals test expects to be turned down for a replacement.
        if (editRow)
            e.editRow = editRow;
        if (replace)
            e.replaceRow = replace;
        PackedItem out;
        // A refusal tests as true, so the negation means the item was accepted. The 10 is the
        // length multiplier that turns the entry's centimetres into the code's millimetres.
        QVERIFY(!AddItem(job_->rows(), e, 10, out));
        QCOMPARE(out.targetRow, isNew ? 0 : row);
        QCOMPARE(job_->write(out.targetRow, out.row), row);
        QCOMPARE(g.rows(), rows);
        const engine::ItemInput &kept = job_->ws.itemInput(row);
        QCOMPARE(kept.number, row);
        QCOMPARE(kept.description, e.description);
        QCOMPARE(kept.width.value, std::optional<double>(160));
        QCOMPARE(kept.quantity.value, std::optional<double>(2));
        QCOMPARE(kept.itemCode, out.itemCode);
        QCOMPARE(kept.specIndex, QStringLiteral("010101010001"));
        QCOMPARE(kept.specId, QStringLiteral("010105050101"));
        QCOMPARE(g.text(row, PriceCol::No), QString::number(row));
        QCOMPARE(g.text(row, PriceCol::Desc), e.description);
        QCOMPARE(g.text(row, PriceCol::Width), QStringLiteral("160"));
        QCOMPARE(g.text(row, PriceCol::Amount), QStringLiteral("0.00"));
        QCOMPARE(g.text(row, PriceCol::NewSpec), QStringLiteral("010101010001"));
        QCOMPARE(g.text(row, PriceCol::NewCode), QStringLiteral("010105050101"));
        QCOMPARE(g.text(row, PriceCol::ItemCode), out.itemCode);
        // The totals row is found as the last row and is recognised by its blank number cell.
        const int totals = g.rows() - 1;
        QCOMPARE(g.text(totals, PriceCol::No), QString());
        // The totals follow the items at once: each item of the job counts 1, the new one 2.
        QCOMPARE(g.text(totals, PriceCol::Qty), QString::number(isNew ? items + 2 : items + 1));
    }

    void totalQuantityTakesWholeParts()
    {
        auto job_ = jobOf(0);
        auto &g = job_->g;
        PackedItem out;
        // The fraction stands between two whole quantities to show that a refusal in the middle
        // neither stops later items nor leaves anything in the total.
        for (const double q : {2.0, 1.5, 3.0}) {
            ItemEntry e = sliding();
            e.quantity = engine::GivenNumber(q, formatPlain(q));
            // A quantity of whole sets, as the item grid takes it: 1.5 is refused at its box.
            if (const Refusal r = AddItem(job_->rows(), e, 10, out)) {
                // Only 1.5 may end up here. A refusal of 2 or 3 fails on this comparison instead
                // of being skipped silently.
                QCOMPARE(q, 1.5);
                QCOMPARE(r.message, 100);
                QCOMPARE(r.index, 2);
                QVERIFY(r.expects.startsWith(QStringLiteral("จำนวนเต็ม 1 ถึง")));
                continue;
            }
            job_->write(out.targetRow, out.row);
        }
        // Two accepted items fill rows 1 and 2, so row 3 is the totals row and shows 2 + 3 = 5.
        // Had 1.5 been written, row 3 would be an item.
        QCOMPARE(g.text(3, PriceCol::Qty), QStringLiteral("5"));
        for (int i = 0; i < 20; ++i) {  // far past a 16-bit total
            ItemEntry e = sliding();
            e.quantity = engine::GivenNumber(5000, QStringLiteral("5000"));
            QVERIFY(!AddItem(job_->rows(), e, 10, out));
            job_->write(out.targetRow, out.row);
        }
        // The 5 sets from before plus 20 times 5000 give 100005, above both 32767 and 65535.
        QCOMPARE(g.text(g.rows() - 1, PriceCol::Qty), QStringLiteral("100005"));
    }

    void packing_data()
    {
        QTest::addColumn<int>("multiplierX");
        QTest::addColumn<double>("h1");
        QTest::addColumn<QString>("packedH1");
        QTest::newRow("cm: 120.5 -> 1205 mm") << 10 << 120.5 << "001205";
        QTest::newRow("mm: 75") << 1 << 75.0 << "000075";
        // 0.05 cm times 10 is 0.5 mm, which must become 1. Rounding half to even would give 0.
        QTest::newRow("half away from zero") << 10 << 0.05 << "000001";
    }
    void packing()
    {
        QFETCH(int, multiplierX);
        QFETCH(double, h1);
        QFETCH(QString, packedH1);
        auto job_ = jobOf(0);
        ItemEntry e = sliding();
        e.fixedParts[0] = h1;
        // The first number is the set's place, not a size. Set 2 is filled and set 1 left out to
        // show that a set is packed at its own place and does not move up into the gap.
        e.panelSets = {{2, 80, 110, 0, 0}};
        e.handleId = QStringLiteral("0008");
        e.optionList = QStringLiteral("3,7");
        e.positions = {2, 0, 0, 1, 0, 2};
        PackedItem out;
        QVERIFY(!AddItem(job_->rows(), e, multiplierX, out));
        // The code is cut by fixed offsets: design in 0 to 7, four six-digit fixed parts from 8,
        // ten panel sets of 24 digits from 32, material ids from 272, handle from 284 and the
        // option list from 292 to the end. Set 2 therefore starts at 32 + 24 = 56. Changing any
        // width moves everything behind it.
        const QString &c = out.itemCode;
        QCOMPARE(c.mid(0, 8), e.designId);
        QCOMPARE(c.mid(8, 6), packedH1);
        QCOMPARE(c.mid(32, 24), QString(24, QLatin1Char('0')));  // panel set 1 not entered
        QCOMPARE(c.mid(56, 12), packLength(80, multiplierX) + packLength(110, multiplierX));
        QCOMPARE(c.mid(80, 192), QString(192, QLatin1Char('0')));
        QCOMPARE(c.mid(272, 12), QStringLiteral("010105050101"));
        // The four-character handle is filled up with x to eight characters, which keeps the
        // option list starting at 292.
        QCOMPARE(c.mid(284, 8), QStringLiteral("0008xxxx"));
        QCOMPARE(c.mid(292), QStringLiteral("3,7"));
        QCOMPARE(out.specIndexString, QStringLiteral("020000010002"));
    }

    // Every refusal names its message and box and gives nothing to write.
    void refusals_data()
    {
        QTest::addColumn<int>("field");  // txtInput index changed (0..6), -1 none
        QTest::addColumn<double>("value");  // NaN: the box gave no number
        QTest::addColumn<int>("editRow");  // 0: a new item
        QTest::addColumn<int>("replace");  // -1: the replace box left blank
        QTest::addColumn<int>("message");
        QTest::addColumn<int>("focus");
        QTest::addColumn<int>("index");
        const int input = int(Focus::Input), replace = int(Focus::Replace);
        const double none = std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("no width") << 0 << none << 0 << -1 << 100 << input << 0;
        QTest::newRow("height 0") << 1 << 0.0 << 0 << -1 << 100 << input << 1;
        QTest::newRow("quantity 0") << 2 << 0.0 << 0 << -1 << 100 << input << 2;
        // 100000 cm times 10 is 1000000 mm, seven digits where the code has six for a fixed part.
        // Field 4 is the second fixed part, as fields 3 to 6 map to parts 0 to 3.
        QTest::newRow("fixed part of 1000 m") << 4 << 100000.0 << 0 << -1 << 100 << input << 4;
        QTest::newRow("replace 0") << -1 << 0.0 << 0 << 0 << 100 << replace << -1;
        // The job has three items, so rows 1 to 3 are items, row 4 is the totals and there are
        // five rows in all. Replace 9 and edit 7 lie beyond them.
        QTest::newRow("replace the totals row") << -1 << 0.0 << 0 << 4 << 100 << replace << -1;
        QTest::newRow("replace past the end") << -1 << 0.0 << 0 << 9 << 100 << replace << -1;
        QTest::newRow("edit row past the end") << -1 << 0.0 << 7 << -1 << 100 << int(Focus::AddButton) << -1;
    }
    void refusals()
    {
        QFETCH(int, field);
        QFETCH(double, value);
        QFETCH(int, editRow);
        QFETCH(int, replace);
        QFETCH(int, message);
        QFETCH(int, focus);
        QFETCH(int, index);
        auto job_ = jobOf(3);
        ItemEntry e = sliding();
        // These point into the entry itself, so the assignment below changes the entry that is
        // passed on. NaN becomes a number that was never given, which differs from a given 0.
        engine::InputNumber *typed[] = {&e.width, &e.height, &e.quantity};
        if (field >= 0 && field < 3)
            *typed[field] = std::isnan(value) ? engine::InputNumber{} : engine::GivenNumber(value, formatPlain(value));
        else if (field >= 3)
            e.fixedParts[size_t(field - 3)] = value;
        if (editRow)
            e.editRow = editRow;
        if (replace >= 0)
            e.replaceRow = replace;
        PackedItem out;
        const Refusal r = AddItem(job_->rows(), e, 10, out);
        QCOMPARE(r.message, message);
        QCOMPARE(int(r.focus), focus);
        QCOMPARE(r.index, index);
        // The result starts out empty, so an empty code shows that the refused step filled in no
        // row code.
        QCOMPARE(out.row.itemCode, QString());
    }

    void refusalsOfDesignAndMaterial()
    {
        auto job_ = jobOf(1);
        PackedItem out;
        ItemEntry e = sliding();
        e.description.clear();
        QCOMPARE(AddItem(job_->rows(), e, 10, out).message, 108);
        e = sliding();
        // The position changed is number 1 but the refusal reports index 2, so the index must not
        // be taken as a subscript into the positions.
        e.positions[1] = -1;  // a frame-thickness list left empty by a colour without thicknesses
        const Refusal r = AddItem(job_->rows(), e, 10, out);
        QCOMPARE(r.message, 107);
        QCOMPARE(r.index, 2);
        QCOMPARE(out.row.itemCode, QString());
    }

    void glassDesignsTakeTheWorkTypeName()
    {
        auto job_ = jobOf(0);
        ItemEntry e = sliding();
        e.designId = QStringLiteral("FXW10001");
        PackedItem out;
        QVERIFY(!AddItem(job_->rows(), e, 10, out));
        // The row's description is the entry's caption with กระจก in front. The entry's own
        // description is not used for this design.
        QCOMPARE(out.row.description, QStringLiteral("กระจกบานเลื่อน"));
    }

    void extraCharge_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<double>("qty");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("money");
        QTest::newRow("1500 in a job of four items") << 4 << 3.0 << 1500.0 << "ext01500" << "1,500.00";
        // The digits follow ext0 directly, so 15 gives ext015. The step receives a number, so
        // zeros typed in front are already gone.
        QTest::newRow("15 (typed 0015), quantity 7") << 0 << 7.0 << 15.0 << "ext015" << "15.00";
    }
    void extraCharge()
    {
        QFETCH(int, items);
        QFETCH(double, qty);
        QFETCH(double, value);
        QFETCH(QString, code);
        QFETCH(QString, money);
        auto job_ = jobOf(items);
        auto &g = job_->g;
        job::ItemRowInput in;
        QVERIFY(!AddExtraCharge(job_->rows(), {QStringLiteral("ค่าขนส่ง"), qty, value}, in));
        // If no charge were set, the fallback of -1 would show as a negative amount and fail the
        // comparison.
        QCOMPARE(formatMoney(in.chargeMoney.value_or(-1)), money);
        QVERIFY(in.chargeFixed);
        const int row = job_->write(0, in);
        QCOMPARE(row, items + 1);
        QCOMPARE(g.rows(), items + 3);
        // The charge appears twice, in the seventh and the tenth cell, while the sizes stay 0.0.
        // The quantity of 3 does not multiply it: both cells show 1,500.00.
        const QStringList expected = {QString::number(row), "", "ค่าขนส่ง", "0.0", "0.0", QString::number(qty), money, "0.00", "0.00",
                                      money, "0.00", "0.00", "", "0.00", "0.00", "", "", "", code};
        QCOMPARE(g.rowTexts(row), expected);
        QCOMPARE(job_->ws.itemInput(row).itemCode, code);
    }

    void extraChargeNeedsItsBoxes_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<double>("qty");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("focus");
        // The code keeps the value as digits and the grid takes whole sets.
        QTest::newRow("value with a fraction") << "ค่าขนส่ง" << 3.0 << 1500.5 << int(Focus::Value);
        QTest::newRow("value below zero") << "ค่าขนส่ง" << 3.0 << -1.0 << int(Focus::Value);
        QTest::newRow("half a set") << "ค่าขนส่ง" << 2.5 << 1500.0 << int(Focus::Quantity);
        QTest::newRow("empty description") << "" << 3.0 << 1500.0 << int(Focus::Description);
        // A description of blanks alone is refused like an empty one, so testing for an empty
        // string would not be enough.
        QTest::newRow("blank description") << "   " << 3.0 << 1500.0 << int(Focus::Description);
    }
    void extraChargeNeedsItsBoxes()
    {
        QFETCH(QString, description);
        QFETCH(double, qty);
        QFETCH(double, value);
        QFETCH(int, focus);
        auto job_ = jobOf(2);
        job::ItemRowInput in;
        const Refusal r = AddExtraCharge(job_->rows(), {description, qty, value}, in);
        QCOMPARE(r.message, 100);
        QCOMPARE(int(r.focus), focus);
        QCOMPARE(in.itemCode, QString());
    }

    // Design rows get the new ids and keep their tail; other kinds and the totals row stay.
    void specChange()
    {
        // The writing order fixes the row numbers used below: 1 the design, 2 the extra charge, 3
        // the ceiling, 4 the tempered pane and 5 the totals.
        auto job_ = jobOf(0);
        auto &g = job_->g;
        ItemEntry e = sliding();
        e.optionList = QStringLiteral("0,21");
        PackedItem out;
        QVERIFY(!AddItem(job_->rows(), e, 10, out));
        job_->write(0, out.row);
        job::ItemRowInput charge;
        QVERIFY(!AddExtraCharge(job_->rows(), {QStringLiteral("ค่าขนส่ง"), 1, 1500}, charge));
        job_->write(0, charge);
        job_->write(0, test::RowInput(QString(), "ceiling", "300", "400", "1", "etcgyp01001F0001xxxx:0101X:300:400"));
        // The head and zeros take 8 + 264 = 272 characters, so this code's tail begins exactly
        // where a design code keeps its material ids. Putting new ids there would overwrite the
        // tail.
        job_->write(0, test::RowInput(QString(), "temper", "100", "100", "1", "etctmp01" + QString(264, QLatin1Char('0')) + "ANxxxx0101"));
        const auto before = texts(g);
        const QString id = QStringLiteral("020208080202");
        // Without a row the change covers the whole job, yet only the design in row 1 comes back.
        const auto changed = ApplySpecChange(job_->rows(), std::nullopt, id, QStringLiteral("020101020102"));
        QCOMPARE(changed.size(), size_t(1));
        const SpecChange &c1 = changed.front();
        QCOMPARE(c1.row, 1);
        // Only characters 272 to 283 are exchanged. The new ids must be 12 characters long too, or
        // the handle and options behind them would shift.
        QCOMPARE(c1.itemCode, out.itemCode.left(272) + id + out.itemCode.mid(284));
        QCOMPARE(c1.itemCode.mid(284), QStringLiteral("xxxxxxxx0,21"));
        QCOMPARE(c1.specIndex, QStringLiteral("020101020102"));
        QCOMPARE(c1.specId, id);
        QCOMPARE(texts(g), before);  // given to the workspace, not written by the step
        QVERIFY(job_->ws.changeSpec(c1.row, c1.itemCode, c1.specIndex, c1.specId));
        QCOMPARE(g.text(1, PriceCol::ItemCode), c1.itemCode);
        QCOMPARE(job_->ws.itemInput(1).specId, id);
        const auto rowsOf = [](const std::vector<SpecChange> &v) {
            std::vector<int> out;
            for (const SpecChange &c : v)
                out.push_back(c.row);
            return out;
        };
        const JobRows &rows = job_->rows();
        // With a row named, a row that is no design gives an empty list and not an error: here the
        // charge, the totals and the header in row 0.
        QVERIFY(ApplySpecChange(rows, 2, id, QStringLiteral("020101020102")).empty());
        QVERIFY(ApplySpecChange(rows, g.rows() - 1, id, QStringLiteral("020101020102")).empty());
        QVERIFY(ApplySpecChange(rows, 0, id, QStringLiteral("020101020102")).empty());
        QCOMPARE(rowsOf(ApplySpecChange(rows, 1, id, QStringLiteral("020101020102"))), std::vector<int>{1});
    }

private:
    // The packing test passes the same 80 and 110 with multipliers 10 and 1, so its expected panel
    // digits come from the engine's own packing. The fixed part is compared with written-out
    // digits instead.
    static QString packLength(double v, int x) { return engine::packLength(v, x); }
};

// The tests open no window and work on the grid's data alone, so they run without a GUI
// application or a display.
QTEST_GUILESS_MAIN(TestItemRows)
#include "tst_itemrows.moc"

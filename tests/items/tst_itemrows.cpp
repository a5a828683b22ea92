// What the item dialogs write into the item grid: the add step's packing and target row, its
// refusals (which leave the grid exactly as it was), the extra-charge row and the bulk change of
// the material spec.
#include <QtTest>
#include "base/GridModel.h"
#include "engine/Engine.h"
#include "engine/ItemCode.h"
#include "engine/Pricing.h"
#include "items/ItemRows.h"

using namespace qv;
using namespace qv::items;
namespace PriceCol = qv::engine::PriceCol;

namespace {

// The demo sliding window as a clerk enters it: 160 x 110, 2 sets, colour 01 (list position 1),
// thicknesses 05 (position 1), clear glass 01/01.
ItemEntry sliding()
{
    ItemEntry e;
    e.designId = QStringLiteral("sl2s0001");
    e.description = QStringLiteral("SW-2P : หน้าต่างบานเลื่อน 2 บาน");
    e.caption = QStringLiteral("บานเลื่อน");
    e.inputs = {"160", "110", "2", "0", "0", "0", "0", "0", "0", "0", "0"};
    e.positions = {1, 1, 1, 1, 0, 1};
    e.ids = {"01", "05", "05", "01", "01", "01"};
    return e;
}

// A job of n items (rows 1..n) and its totals row.
std::unique_ptr<GridModel> job(int items)
{
    auto p = std::make_unique<GridModel>();
    GridModel &g = *p;
    engine::InitPriceGrid(g, QStringLiteral("ซม."));
    for (int i = 1; i <= items; ++i)
        engine::AddPriceRow(g, QString(), QStringLiteral("item %1").arg(i), "100", "100", "1",
                            QStringLiteral("x").repeated(292) + QStringLiteral("0"));
    return p;
}

QList<QStringList> texts(const GridModel &g)
{
    QList<QStringList> out;
    for (int r = 0; r < g.rows(); ++r)
        out << g.rowTexts(r);
    return out;
}

}  // namespace

class TestItemRows : public QObject {
    Q_OBJECT
private slots:
    void entryNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("number");
        for (const char *ok : {"12", "12.5", "0", "5.", ".5"})
            QTest::newRow(ok) << QString::fromLatin1(ok) << true;
        for (const char *no : {"", ".", "1.2.3", "-5", "12a", " 12", "1,200"})
            QTest::newRow(no) << QString::fromLatin1(no) << false;
    }
    void entryNumbers()
    {
        QFETCH(QString, text);
        QFETCH(bool, number);
        QCOMPARE(IsEntryNumber(text), number);
    }

    // Where the item goes and what the grid looks like afterwards.
    void target_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<QString>("editRow");
        QTest::addColumn<QString>("replace");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("rows");
        QTest::newRow("empty job: row 1, grid of three rows") << 0 << "" << "" << 1 << 3;
        QTest::newRow("second item in place of the totals row") << 1 << "" << "" << 2 << 4;
        QTest::newRow("edit row 3") << 4 << "3" << "" << 3 << 6;
        QTest::newRow("replace 2") << 4 << "" << "2" << 2 << 6;
        QTest::newRow("replace 2.7 targets row 2") << 4 << "" << "2.7" << 2 << 6;
        QTest::newRow("replace box empty: new item") << 4 << "" << "" << 5 << 7;
    }
    void target()
    {
        QFETCH(int, items);
        QFETCH(QString, editRow);
        QFETCH(QString, replace);
        QFETCH(int, row);
        QFETCH(int, rows);
        auto job_ = job(items);
        GridModel &g = *job_;
        const bool isNew = editRow.isEmpty() && replace.isEmpty();
        if (!isNew)
            for (int c = PriceCol::SnapshotRow; c <= PriceCol::OperatingCost; ++c)
                g.setText(row, c, QStringLiteral("kept %1").arg(c));
        ItemEntry e = sliding();
        e.editRow = editRow;
        e.replaceText = replace;
        PackedItem out;
        QVERIFY(!AddItem(g, e, 10, out));
        QCOMPARE(out.targetRow, row);
        QCOMPARE(g.rows(), rows);
        QCOMPARE(g.text(row, PriceCol::No), QString::number(row));
        QCOMPARE(g.text(row, PriceCol::Desc), e.description);
        QCOMPARE(g.text(row, PriceCol::Width), QStringLiteral("160"));
        QCOMPARE(g.text(row, PriceCol::Amount), QStringLiteral("0.00"));
        QCOMPARE(g.text(row, PriceCol::NewSpec), QStringLiteral("010101010001"));
        QCOMPARE(g.text(row, PriceCol::NewCode), QStringLiteral("010105050101"));
        QCOMPARE(g.text(row, PriceCol::ItemCode), out.itemCode);
        const int totals = g.rows() - 1;
        QCOMPARE(g.text(totals, PriceCol::No), QString());
        if (isNew) {
            QCOMPARE(g.text(totals, PriceCol::Qty), QString::number(items + 2));
            QCOMPARE(g.rowColor(row), row % 2 ? QColor(255, 255, 180) : QColor(Qt::white));
        } else {
            QCOMPARE(g.text(totals, PriceCol::Qty), QString());  // emptied until the next price run
            for (int c = PriceCol::SnapshotRow; c <= PriceCol::OperatingCost; ++c)
                QCOMPARE(g.text(row, c), QStringLiteral("kept %1").arg(c));
        }
    }

    void totalQuantityTakesWholeParts()
    {
        auto job_ = job(0);
        GridModel &g = *job_;
        PackedItem out;
        for (const char *q : {"2", "1.5", "3"}) {
            ItemEntry e = sliding();
            e.inputs[2] = QString::fromLatin1(q);
            QVERIFY(!AddItem(g, e, 10, out));
        }
        QCOMPARE(g.text(4, PriceCol::Qty), QStringLiteral("6"));
        for (int i = 0; i < 20; ++i) {  // far past a 16-bit total
            ItemEntry e = sliding();
            e.inputs[2] = QStringLiteral("5000");
            QVERIFY(!AddItem(g, e, 10, out));
        }
        QCOMPARE(g.text(g.rows() - 1, PriceCol::Qty), QStringLiteral("100006"));
    }

    void packing_data()
    {
        QTest::addColumn<int>("multiplierX");
        QTest::addColumn<QString>("h1");
        QTest::addColumn<QString>("packedH1");
        QTest::newRow("cm: 120.5 -> 1205 mm") << 10 << "120.5" << "001205";
        QTest::newRow("mm: 75") << 1 << "75" << "000075";
        QTest::newRow("half away from zero") << 10 << "0.05" << "000001";
    }
    void packing()
    {
        QFETCH(int, multiplierX);
        QFETCH(QString, h1);
        QFETCH(QString, packedH1);
        auto job_ = job(0);
        GridModel &g = *job_;
        ItemEntry e = sliding();
        e.inputs[3] = h1;
        e.panelSets = {{2, "80", "110", "0", "0"}};
        e.handleId = QStringLiteral("0008");
        e.optionList = QStringLiteral("3,7");
        e.positions = {2, 0, 0, 1, 0, 2};
        PackedItem out;
        QVERIFY(!AddItem(g, e, multiplierX, out));
        const QString &c = out.itemCode;
        QCOMPARE(c.mid(0, 8), e.designId);
        QCOMPARE(c.mid(8, 6), packedH1);
        QCOMPARE(c.mid(32, 24), QString(24, QLatin1Char('0')));  // panel set 1 not entered
        QCOMPARE(c.mid(56, 12), packLength(80, multiplierX) + packLength(110, multiplierX));
        QCOMPARE(c.mid(80, 192), QString(192, QLatin1Char('0')));
        QCOMPARE(c.mid(272, 12), QStringLiteral("010105050101"));
        QCOMPARE(c.mid(284, 8), QStringLiteral("0008xxxx"));
        QCOMPARE(c.mid(292), QStringLiteral("3,7"));
        QCOMPARE(out.specIndexString, QStringLiteral("020000010002"));
    }

    // Every refusal names its message and box and leaves the grid, totals row included, untouched.
    void refusals_data()
    {
        QTest::addColumn<int>("field");  // txtInput index changed, -1 none
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("editRow");
        QTest::addColumn<QString>("replace");
        QTest::addColumn<int>("message");
        QTest::addColumn<int>("focus");
        QTest::addColumn<int>("index");
        const int input = int(Focus::Input), replace = int(Focus::Replace);
        QTest::newRow("width not a number") << 0 << "1.2.3" << "" << "" << 101 << input << 0;
        QTest::newRow("empty panel-set box") << 9 << "" << "" << "" << 101 << input << 9;
        QTest::newRow("quantity 0") << 2 << "0" << "" << "" << 100 << input << 2;
        QTest::newRow("fixed part of 1000 m") << 4 << "100000" << "" << "" << 100 << input << 4;
        QTest::newRow("replace 0") << -1 << "" << "" << "0" << 100 << replace << -1;
        QTest::newRow("replace the totals row") << -1 << "" << "" << "4" << 100 << replace << -1;
        QTest::newRow("replace past the end") << -1 << "" << "" << "9" << 100 << replace << -1;
        QTest::newRow("edit row past the end") << -1 << "" << "7" << "" << 100 << int(Focus::AddButton) << -1;
    }
    void refusals()
    {
        QFETCH(int, field);
        QFETCH(QString, value);
        QFETCH(QString, editRow);
        QFETCH(QString, replace);
        QFETCH(int, message);
        QFETCH(int, focus);
        QFETCH(int, index);
        auto job_ = job(3);
        GridModel &g = *job_;
        const auto before = texts(g);
        ItemEntry e = sliding();
        if (field >= 0)
            e.inputs[size_t(field)] = value;
        e.editRow = editRow;
        e.replaceText = replace;
        PackedItem out;
        const Refusal r = AddItem(g, e, 10, out);
        QCOMPARE(r.message, message);
        QCOMPARE(int(r.focus), focus);
        QCOMPARE(r.index, index);
        QCOMPARE(texts(g), before);
    }

    void refusalsOfDesignAndMaterial()
    {
        auto job_ = job(1);
        GridModel &g = *job_;
        PackedItem out;
        ItemEntry e = sliding();
        e.description.clear();
        QCOMPARE(AddItem(g, e, 10, out).message, 108);
        e = sliding();
        e.positions[1] = -1;  // a frame-thickness list left empty by a colour without thicknesses
        const Refusal r = AddItem(g, e, 10, out);
        QCOMPARE(r.message, 107);
        QCOMPARE(r.index, 2);
        QCOMPARE(g.rows(), 3);
    }

    void glassDesignsTakeTheWorkTypeName()
    {
        auto job_ = job(0);
        GridModel &g = *job_;
        ItemEntry e = sliding();
        e.designId = QStringLiteral("FXW10001");
        PackedItem out;
        QVERIFY(!AddItem(g, e, 10, out));
        QCOMPARE(g.text(1, PriceCol::Desc), QStringLiteral("กระจกบานเลื่อน"));
    }

    void extraCharge_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("money");
        QTest::newRow("1500 in a job of four items") << 4 << "3" << "1500" << "ext01500" << "1,500.00";
        QTest::newRow("0015, quantity 007 as typed") << 0 << "007" << "0015" << "ext015" << "15.00";
    }
    void extraCharge()
    {
        QFETCH(int, items);
        QFETCH(QString, qty);
        QFETCH(QString, value);
        QFETCH(QString, code);
        QFETCH(QString, money);
        auto job_ = job(items);
        GridModel &g = *job_;
        int row = 0;
        QVERIFY(!AddExtraCharge(g, {QStringLiteral("ค่าขนส่ง"), qty, value}, &row));
        QCOMPARE(row, items + 1);
        QCOMPARE(g.rows(), items + 3);
        const QStringList expected = {QString::number(row), "", "ค่าขนส่ง", "0.0", "0.0", qty, money, "0.00", "0.00",
                                      money, "0.00", "0.00", "", "0.00", "0.00", "", "", "", code};
        QCOMPARE(g.rowTexts(row), expected);
        QCOMPARE(g.rowTexts(row + 1), QStringList(19, QString()));
    }

    void extraChargeNeedsItsBoxes_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("focus");
        QTest::newRow("empty value") << "ค่าขนส่ง" << "3" << "" << int(Focus::Value);
        QTest::newRow("pasted value") << "ค่าขนส่ง" << "3" << "1,500" << int(Focus::Value);
        QTest::newRow("empty quantity") << "ค่าขนส่ง" << "" << "1500" << int(Focus::Quantity);
        QTest::newRow("empty description") << "" << "3" << "1500" << int(Focus::Description);
        QTest::newRow("blank description") << "   " << "3" << "1500" << int(Focus::Description);
    }
    void extraChargeNeedsItsBoxes()
    {
        QFETCH(QString, description);
        QFETCH(QString, qty);
        QFETCH(QString, value);
        QFETCH(int, focus);
        auto job_ = job(2);
        GridModel &g = *job_;
        const auto before = texts(g);
        const Refusal r = AddExtraCharge(g, {description, qty, value});
        QCOMPARE(r.message, 100);
        QCOMPARE(int(r.focus), focus);
        QCOMPARE(texts(g), before);
    }

    // Design rows get the new ids and keep their tail; other kinds and the totals row stay.
    void specChange()
    {
        auto job_ = job(0);
        GridModel &g = *job_;
        ItemEntry e = sliding();
        e.optionList = QStringLiteral("0,21");
        PackedItem out;
        QVERIFY(!AddItem(g, e, 10, out));
        AddExtraCharge(g, {QStringLiteral("ค่าขนส่ง"), "1", "1500"});
        engine::AddPriceRow(g, QString(), "ceiling", "300", "400", "1", "etcgyp01001F0001xxxx:0101X:300:400");
        engine::AddPriceRow(g, QString(), "temper", "100", "100", "1",
                            "etctmp01" + QString(264, QLatin1Char('0')) + "ANxxxx0101");
        const auto before = texts(g);
        const QString id = QStringLiteral("020208080202");
        const auto changed = ApplySpecChange(g, QStringLiteral("*"), id, QStringLiteral("020101020102"));
        QCOMPARE(changed, std::vector<int>{1});
        const QString code = g.text(1, PriceCol::ItemCode);
        QCOMPARE(code, out.itemCode.left(272) + id + out.itemCode.mid(284));
        QCOMPARE(code.mid(284), QStringLiteral("xxxxxxxx0,21"));
        QCOMPARE(g.text(1, PriceCol::NewSpec), QStringLiteral("020101020102"));
        QCOMPARE(g.text(1, PriceCol::NewCode), id);
        auto after = texts(g);
        for (int r = 2; r < g.rows(); ++r)
            QCOMPARE(after[r], before[r]);
        for (int c = 0; c < 16; ++c)
            QCOMPARE(after[1][c], before[1][c]);
        QVERIFY(ApplySpecChange(g, QStringLiteral("2"), id, QStringLiteral("020101020102")).empty());
        QVERIFY(ApplySpecChange(g, QString::number(g.rows() - 1), id, QStringLiteral("020101020102")).empty());
        QVERIFY(ApplySpecChange(g, QStringLiteral("0"), id, QStringLiteral("020101020102")).empty());
        QCOMPARE(ApplySpecChange(g, QStringLiteral("1"), id, QStringLiteral("020101020102")), std::vector<int>{1});
    }

private:
    static QString packLength(double v, int x) { return engine::packLength(v, x); }
};

QTEST_GUILESS_MAIN(TestItemRows)
#include "tst_itemrows.moc"

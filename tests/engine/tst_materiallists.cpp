// The material requirements of a job: the aluminium, parts and glass lists filled from the run's
// totals, the gypsum and composite items' own materials, the totals rows and the quantity editor.
//
// Fixture rows added to the demo catalogue (schema/demo):
//   profile 50 "00050": bar 640 cm, 1.2 kg/m at thickness 05, p0105 100.00, dis01 0, 3 bars in stock;
//   part 60: box of 100 pieces at 80.00 a box, priced alike in every colour (pt_nocol 0) and so
//   kept in stock in the "00" columns (1 box and 5; the colour 01 columns hold a stale 9 and 9);
//   part 61: single unit at 3.50, priced alike in every colour, 20 in stock (pts00);
//   part 62: per-colour part (pt01 20.00, pt00 10.00); part 63: pt_nocol 0 (pt00 7.00, pt01 99.00);
//   gypsum and composite frames 90/91 (bar 600, pf7/pc7 500, disf7/disc7 10), slots G01..G11,
//   C01..C07 (fp 1), boards GB01, CB01 (partno CB244).
#include <QtTest>
#include "base/Grid.h"
#include "engine/CatalogueCache.h"
#include "engine/Engine.h"
#include "engine/ItemCode.h"
#include "engine/MaterialLists.h"
#include "engine/Pricing.h"
#include "EngineFixture.h"
#include "FixedItemsFixture.h"
#include "support/GridShows.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"

using namespace qv;
using namespace qv::engine;

namespace {

struct Lists {
    GridModel supply{2, SupplyCol::Count};
    GridModel parts{2, PartsCol::Count};
    GridModel glass{2, GlassCol::Count};
    SupplyState state;
    void finish()
    {
        HSupply(supply);
        HParts(parts);
        HGlass(glass);
        for (GridModel *g : {&supply, &parts, &glass})
            SumSupply(*g, supply, state);
    }
};

RunSettings cmLogin(const QString &db) { return qv::engine::test::loginUnits(db); }
RunSettings mmLogin(const QString &db) { return qv::engine::test::loginUnits(db, true); }

// Rows of a grid as "item | qty | amount" texts (data rows only).
QStringList rowsOf(const GridModel &g, int itemCol, int qtyCol, int amountCol)
{
    QStringList out;
    for (int r = 1; r <= g.rows() - 2; ++r)
        out << g.text(r, itemCol) + QStringLiteral(" | ") + g.text(r, qtyCol) + QStringLiteral(" | ") + g.text(r, amountCol);
    return out;
}

// A gypsum (slots G01-G11) or composite (C01-C07) item of frame group 7; slot 1 holds 20 pieces,
// the others 1; boards per work set.
FixedItemMaterials fixedItem(bool composite, const char *frame, int frameLength,
                             const std::vector<std::pair<const char *, int>> &sets)
{
    FixedItemMaterials f;
    f.composite = composite;
    f.frameGroupNo = 7;
    f.frameProfileField = QString::fromLatin1(frame);
    f.frameLength = Fixed::fromInt(frameLength);
    const int parts = composite ? 7 : 11;
    sizeFromOne(f.slotPartNo, composite ? 9 : 11);
    sizeFromOne(f.slotQty, composite ? 9 : 11);
    for (int i = 1; i <= parts; ++i) {
        f.slotPartNo[size_t(i)] = QStringLiteral("%1%2").arg(composite ? QLatin1Char('C') : QLatin1Char('G')).arg(i, 2, 10, QLatin1Char('0'));
        f.slotQty[size_t(i)] = Fixed::fromInt(!composite && i == 1 ? 20 : 1);
    }
    sizeFromOne(f.boardField, int(sets.size()));
    sizeFromOne(f.boards, int(sets.size()));
    for (size_t k = 0; k < sets.size(); ++k) {
        f.boardField[k + 1] = QString::fromLatin1(sets[k].first);
        f.boards[k + 1] = int16_t(sets[k].second);
    }
    return f;
}

}  // namespace

class TestMaterialLists : public QObject {
    Q_OBJECT
    std::unique_ptr<qv::test::TestDb> db_;
    qv::test::ScriptedPrompt prompt_;

    bool fill(JobMaterialLists &m, Lists &l, const RunSettings &rs)
    {
        CatalogueCache cat(db_->company());
        cat.load();
        const bool ok = Supply2Show({m, rs, cat}, l.supply, l.parts, l.glass, l.state);
        l.finish();
        return ok;
    }

    JobMaterialLists emptyLists()
    {
        JobMaterialLists m;
        m.reset(100, 200);
        return m;
    }

private slots:
    void initTestCase()
    {
        qv::test::TestDb::requireServer();
        db_ = std::make_unique<qv::test::TestDb>(true);
        QString sql = QStringLiteral(
            "INSERT INTO aluinfo (al_no, al_field, al_group, al_desc, al_uncl, al_unit, al_code) VALUES "
            "(50, '00050', 3, 'weighed', 640, 'เส้น', 'W-50');\n"
            "UPDATE aluinfo SET wxx05=1.2, p0105=100, dis01=0 WHERE al_no=50;\n"
            "INSERT INTO alustockm (al_no, al_field) VALUES (50, '00050'); UPDATE alustockm SET s0105=3 WHERE al_no=50;\n"
            "INSERT INTO partprice (pt_no, pt_field, pt_group, pt_nocol, pt_desc, pt_partno, pt_unit, pt_unct, pt_uncl, pt_unsb) VALUES "
            "(60, '0060', 1, 0, 'box', 'B-60', 1, 'กล่อง', 100, 'ตัว'),"
            "(61, '0061', 1, 0, 'single', 'S-61', 1, 'ตัว', 1, 'ตัว'),"
            "(62, '0062', 1, 1, 'coloured', 'C-62', 1, 'ตัว', 1, 'ตัว'),"
            "(63, '0063', 1, 0, 'plain', 'P-63', 1, 'ตัว', 1, 'ตัว');\n"
            "UPDATE partprice SET pt00=80, ptm00=1, pts00=5, ptm01=9, pts01=9 WHERE pt_no=60;\n"
            "UPDATE partprice SET pt00=3.5, pts00=20, pts01=7 WHERE pt_no=61;\n"
            "UPDATE partprice SET pt00=10, pt01=20 WHERE pt_no=62;\n"
            "UPDATE partprice SET pt00=7, pt01=99 WHERE pt_no=63;\n");
        sql += qv::test::fixedItemsCatalogueSql();
        db_->runSql(db_->company(), sql);
    }
    void cleanupTestCase() { db_.reset(); }

    // Bars of a profile (bar 600 cm): long pieces by length, the others counted per piece.
    void bars_data()
    {
        QTest::addColumn<double>("length");
        QTest::addColumn<double>("counted");
        QTest::addColumn<QString>("bars");
        QTest::addColumn<QString>("amount");  // bars x 633.60 less 5 %
        QTest::newRow("long 1200") << 1200.0 << 0.0 << "2" << "1,203.84";
        QTest::newRow("long 1201") << 1201.0 << 0.0 << "3" << "1,805.76";
        QTest::newRow("counted 2.5") << 0.0 << 2.5 << "3" << "1,805.76";
        QTest::newRow("both") << 1200.0 << 2.5 << "5" << "3,009.60";
    }
    void bars()
    {
        QFETCH(double, length);
        QFETCH(double, counted);
        JobMaterialLists m = emptyLists();
        m.ProfileUses[{1, QStringLiteral("01"), QStringLiteral("05")}] = {Fixed::fromDouble(length), Fixed::fromDouble(counted)};
        Lists l;
        QVERIFY(fill(m, l, cmLogin(db_->company())));
        QCOMPARE(l.supply.rows(), 3);
        QTEST(l.supply.text(1, SupplyCol::Qty), "bars");
        QTEST(l.supply.text(1, SupplyCol::Amount), "amount");
        QCOMPARE(l.supply.text(1, SupplyCol::Item), QStringLiteral("SL-101 วงกบบน บานเลื่อน 1.2 สีอลูมิเนียมธรรมชาติ (อะโนไดซ์)"));
        QCOMPARE(l.supply.text(1, SupplyCol::PriceColumn), QStringLiteral("p0105"));
    }

    // 4 bars of 640 cm at 1.2 kg/m weigh 30.72 kg in either unit; the bar shows in the login's unit.
    void weightAndUnit_data()
    {
        QTest::addColumn<bool>("mm");
        QTest::addColumn<QString>("unit");
        QTest::newRow("cm") << false << "640 / เส้น";
        QTest::newRow("mm") << true << "6400 / เส้น";
    }
    void weightAndUnit()
    {
        QFETCH(bool, mm);
        JobMaterialLists m = emptyLists();
        m.ProfileUses[{50, QStringLiteral("01"), QStringLiteral("05")}] = {Fixed(), Fixed::fromInt(4)};
        Lists l;
        QVERIFY(fill(m, l, mm ? mmLogin(db_->company()) : cmLogin(db_->company())));
        QTEST(l.supply.text(1, SupplyCol::Unit), "unit");
        QCOMPARE(l.supply.text(1, SupplyCol::Stock), QStringLiteral("3"));
        QCOMPARE(l.state.AluWeightText, QStringLiteral("(น้ำหนักรวม 30.72 กก.)"));
        QCOMPARE(l.supply.text(2, 2), QStringLiteral("รวมเงินทั้งหมด (น้ำหนักรวม 30.72 กก.)"));
        QCOMPARE(l.supply.text(2, SupplyCol::Amount), QStringLiteral("400.00"));
    }

    void emptyJobTotals()
    {
        JobMaterialLists m = emptyLists();
        Lists l;
        QVERIFY(fill(m, l, cmLogin(db_->company())));
        for (GridModel *g : {&l.supply, &l.parts, &l.glass}) {
            QCOMPARE(g->rows(), 2);
            QCOMPARE(g->text(1, SupplyAmountColumn(*g)), QStringLiteral("0.00"));
        }
        QCOMPARE(l.supply.text(1, 2), QStringLiteral("รวมเงินทั้งหมด (น้ำหนักรวม 0.00 กก.)"));
    }

    // A reset leaves the job-wide lists as a new job's whatever the run before booked in them, at
    // the catalogue's sizes as they are now.
    void resetEmptiesWhatARunBooked_data()
    {
        QTest::addColumn<int>("profiles");
        QTest::addColumn<int>("parts");
        QTest::newRow("the same catalogue") << 6 << 9;
        QTest::newRow("a profile and a part more") << 7 << 10;
        QTest::newRow("fewer") << 3 << 2;
    }
    void resetEmptiesWhatARunBooked()
    {
        QFETCH(int, profiles);
        QFETCH(int, parts);
        JobMaterialLists m;
        m.reset(6, 9);
        const std::vector<std::vector<QString> *> texts{&m.ProfileKind,       &m.ProfileThickId, &m.ProfileThickName,
                                                        &m.ProfileColourName, &m.ProfileColour2, &m.ProfileCuts};
        const std::vector<std::vector<Fixed> *> figures{&m.ProfileLength, &m.ProfileBars, &m.PartQty};
        for (auto *list : texts)
            for (size_t i = 1; i < list->size(); i += 2)
                (*list)[i] = i % 4 == 1 ? QStringLiteral("F") : QStringLiteral("");  // an empty text is not a null one
        for (auto *list : figures)
            for (size_t i = 0; i < list->size(); i += 3)
                (*list)[i] = Fixed::fromDouble(0.5 * double(i + 1));
        m.GlassList = {QString(), QStringLiteral("6MM")};
        m.FixedItems.emplace_back();
        m.reset(profiles, parts);
        JobMaterialLists fresh;
        fresh.reset(profiles, parts);
        for (size_t k = 0; k < texts.size(); ++k) {
            QCOMPARE(texts[k]->size(), size_t(profiles + 1));
            for (const QString &t : *texts[k])
                QVERIFY2(t.isNull(), qPrintable(QStringLiteral("list %1 keeps \"%2\"").arg(k).arg(t)));
        }
        QVERIFY(m.ProfileLength == fresh.ProfileLength && m.ProfileBars == fresh.ProfileBars && m.PartQty == fresh.PartQty);
        QCOMPARE(m.PartQty.size(), size_t(parts + 1));
        QCOMPARE(m.GlassList, fresh.GlassList);
        QVERIFY(m.FixedItems.empty());
    }

    // Parts in their counting unit and pack: Q pieces of part `no` booked in colour 01 (or in the
    // colour given), listed in the unit the price is of, so that quantity x price is the amount.
    void parts_data()
    {
        QTest::addColumn<int>("no");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<double>("qty");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("amount");
        QTest::newRow("single 12 at 3.50") << 61 << "01" << 12.0 << "single" << "12 ตัว" << "3.50" << "42.00";
        QTest::newRow("250 of 100") << 60 << "01" << 250.0 << "box(100 ตัว/กล่อง)" << "2.5 กล่อง" << "80.00" << "200.00";
        QTest::newRow("300 of 100") << 60 << "01" << 300.0 << "box(100 ตัว/กล่อง)" << "3 กล่อง" << "80.00" << "240.00";
        QTest::newRow("40 of 100") << 60 << "01" << 40.0 << "box(100 ตัว/กล่อง)" << "0.4 กล่อง" << "80.00" << "32.00";
        QTest::newRow("100 of 100") << 60 << "01" << 100.0 << "box(100 ตัว/กล่อง)" << "1 กล่อง" << "80.00" << "80.00";
        QTest::newRow("colour price") << 62 << "01" << 1.0 << "coloured" << "1 ตัว" << "20.00" << "20.00";
        QTest::newRow("pt_nocol 0") << 63 << "01" << 1.0 << "plain" << "1 ตัว" << "7.00" << "7.00";
        QTest::newRow("colour price, item without colour") << 62 << "AN" << 1.0 << "coloured" << "1 ตัว" << "10.00" << "10.00";
    }
    void parts()
    {
        QFETCH(int, no);
        QFETCH(QString, colour);
        QFETCH(double, qty);
        JobMaterialLists m = emptyLists();
        m.PartUses[{no, colour}] = Fixed::fromDouble(qty);
        Lists l;
        QVERIFY(fill(m, l, cmLogin(db_->company())));
        QCOMPARE(l.parts.rows(), 3);
        QTEST(l.parts.text(1, PartsCol::Item), "item");
        QTEST(l.parts.text(1, PartsCol::Qty), "text");
        QTEST(l.parts.text(1, PartsCol::Price), "price");
        QTEST(l.parts.text(1, PartsCol::Amount), "amount");
        if (no == 60)
            QCOMPARE(l.parts.text(1, PartsCol::Stock), QStringLiteral("1 กล่อง และ 5 ตัว"));
    }

    // A glass-only item ("AN") and a ceiling (no colour) using one part: both take the colourless
    // price and stock, so the part is one row of 3, not two rows each showing the whole stock.
    void partOfItemsWithoutColourIsOneRow()
    {
        JobMaterialLists m = emptyLists();
        m.PartUses[{61, QStringLiteral("AN")}] = Fixed::fromDouble(1);
        m.PartUses[{61, QString()}] = Fixed::fromDouble(2);
        Lists l;
        QVERIFY(fill(m, l, cmLogin(db_->company())));
        QCOMPARE(l.parts.rows(), 3);
        QCOMPARE(l.parts.text(1, PartsCol::Qty), QStringLiteral("3 ตัว"));
        QCOMPARE(l.parts.text(1, PartsCol::Amount), QStringLiteral("10.50"));
    }

    // A part priced alike in every colour, used by items of colours 01 and 02 and by a glass-only
    // item: one row of all 4, priced and stocked from the "00" columns it is kept in (20, not the
    // colour 01 column's 7 nor one row per colour each showing a stock).
    void partPricedAlikeInEveryColourIsOneRow()
    {
        JobMaterialLists m = emptyLists();
        m.PartUses[{61, QStringLiteral("01")}] = Fixed::fromDouble(1);
        m.PartUses[{61, QStringLiteral("02")}] = Fixed::fromDouble(2);
        m.PartUses[{61, QStringLiteral("AN")}] = Fixed::fromDouble(1);
        Lists l;
        QVERIFY(fill(m, l, cmLogin(db_->company())));
        QCOMPARE(l.parts.rows(), 3);
        QCOMPARE(l.parts.text(1, PartsCol::Qty), QStringLiteral("4 ตัว"));
        QCOMPARE(l.parts.text(1, PartsCol::Stock), QStringLiteral("20 ตัว"));
        QCOMPARE(l.parts.text(1, PartsCol::Amount), QStringLiteral("14.00"));
    }

    // One glass row per entry, even for the same glass and size; stock by the glass item and the
    // sheet size (the demo's 10 sheets of 30*42 are item 01/01's).
    void glass()
    {
        JobMaterialLists m = emptyLists();
        m.GlassList = {QString(), QStringLiteral("ใส 5 มม./30*42/4/125.5/(แบบงานที่ 1)/01/01"),
                       QStringLiteral("ใส 5 มม./30*42/4/125.5/(แบบงานที่ 2)/01/01"),
                       QStringLiteral("ใส 5 มม./99*99/1/10/(แบบงานที่ 3) *ดัดโค้ง*/01/01")};
        Lists l;
        QVERIFY(fill(m, l, cmLogin(db_->company())));
        QCOMPARE(rowsOf(l.glass, GlassCol::Item, GlassCol::Qty, GlassCol::Amount),
                 (QStringList{"ใส 5 มม. 30*42 (แบบงานที่ 1) | 4 | 502.00", "ใส 5 มม. 30*42 (แบบงานที่ 2) | 4 | 502.00",
                              "ใส 5 มม. 99*99 (แบบงานที่ 3) *ดัดโค้ง* | 1 | 10.00"}));
        QCOMPARE(l.glass.text(1, GlassCol::Price), QStringLiteral("125.50"));
        QCOMPARE(l.glass.text(1, GlassCol::Stock), QStringLiteral("10"));
        QCOMPARE(l.glass.text(3, GlassCol::Stock), QStringLiteral("0"));
        QCOMPARE(l.glass.text(4, GlassCol::Amount), QStringLiteral("1,014.00"));
        // Another item of the same sheet size has no stock rows: none of 01/01's is shown for it.
        m.GlassList = {QString(), QStringLiteral("ใส 6 มม./30*42/1/10/(แบบงานที่ 4)/01/02")};
        Lists other;
        QVERIFY(fill(m, other, cmLogin(db_->company())));
        QCOMPARE(other.glass.text(1, GlassCol::Stock), QStringLiteral("0"));
    }

    // A gypsum and a composite item's frame, boards and slots.
    void fixedItems()
    {
        JobMaterialLists m = emptyLists();
        // Gypsum: 1000 / 600 -> 1 bar, one more: 2; composite: an exact multiple still gets one more: 3.
        const FixedItemMaterials g = fixedItem(false, "00090", 1000, {{"GB01", 3}, {"GB01", 2}});
        const FixedItemMaterials c = fixedItem(true, "00091", 1200, {{"CB01", 4}});
        m.FixedItems = {g, c};
        Lists l;
        QVERIFY(fill(m, l, cmLogin(db_->company())));
        QCOMPARE(rowsOf(l.supply, SupplyCol::Item, SupplyCol::Qty, SupplyCol::Amount),
                 (QStringList{"gypsum frame | 2 | 900.00", "composite frame | 3 | 1,350.00"}));
        QCOMPARE(l.supply.text(1, SupplyCol::Stock), QStringLiteral("4"));
        // Gypsum: 11 slots and one board row for both sets' boards (one row a part);
        // composite: 7 slots and one board row.
        QCOMPARE(l.parts.rows(), 11 + 1 + 7 + 1 + 2);
        QCOMPARE(l.parts.text(1, PartsCol::Item), QStringLiteral("slot G01 (10 ตัว/กล่อง)"));
        QCOMPARE(l.parts.text(1, PartsCol::Qty), QStringLiteral("2 กล่อง"));  // in the unit its price is of
        QCOMPARE(l.parts.text(12, PartsCol::Qty), QStringLiteral("5 แผ่น"));
        QCOMPARE(l.parts.text(12, PartsCol::Amount), QStringLiteral("500.00"));
        QCOMPARE(l.parts.text(20, PartsCol::Item), QStringLiteral("slot CB244 (244 ซม.)"));
        QCOMPARE(l.parts.text(20, PartsCol::Amount), QStringLiteral("2,000.00"));
        // A millimetre login names the sheet's size in millimetres.
        Lists mm;
        QVERIFY(fill(m, mm, mmLogin(db_->company())));
        QCOMPARE(mm.parts.text(20, PartsCol::Item), QStringLiteral("slot CB244 (2440 มม.)"));
        // Two ceilings of the same frame: one frame row of their summed length, each slot once.
        m.FixedItems = {g, g};
        Lists twice;
        QVERIFY(fill(m, twice, cmLogin(db_->company())));
        QCOMPARE(rowsOf(twice.supply, SupplyCol::Item, SupplyCol::Qty, SupplyCol::Amount),
                 (QStringList{"gypsum frame | 4 | 1,800.00"}));
        QCOMPARE(twice.parts.rows(), 11 + 1 + 2);
        QCOMPARE(twice.parts.text(1, PartsCol::Qty), QStringLiteral("4 กล่อง"));
        QCOMPARE(twice.parts.text(12, PartsCol::Qty), QStringLiteral("10 แผ่น"));
    }

    // A catalogue row that is missing ends the fill with its message; rows written stay.
    void missingRowEndsFill()
    {
        JobMaterialLists m = emptyLists();
        m.ProfileUses[{1, QStringLiteral("01"), QStringLiteral("05")}] = {Fixed(), Fixed::fromInt(1)};
        m.ProfileUses[{99, QStringLiteral("01"), QStringLiteral("05")}] = {Fixed(), Fixed::fromInt(1)};
        m.PartUses[{61, QStringLiteral("01")}] = Fixed::fromInt(1);
        Lists l;
        prompt_.shown.clear();
        QVERIFY(!fill(m, l, cmLogin(db_->company())));
        QCOMPARE(prompt_.shown.size(), 1);
        QCOMPARE(prompt_.shown.first().title, QStringLiteral("รหัสวัสดุไม่ถูกต้อง"));
        QCOMPARE(l.supply.rows(), 3);  // profile 1 listed
        QCOMPARE(l.parts.rows(), 2);   // the parts list was not reached
    }

    // Two colours of one design: each colour listed at its own price and stock.
    void twoColourJob()
    {
        qv::engine::test::JobRun job(db_->company());
        job.add(QStringLiteral("a"), QStringLiteral("160"), QStringLiteral("110"), QStringLiteral("1"), qv::engine::test::demoItemCode(QStringLiteral("sl2s0101")));
        job.add(QStringLiteral("b"), QStringLiteral("160"), QStringLiteral("110"), QStringLiteral("1"),
                qv::engine::test::demoItemCode(QStringLiteral("sl2s0101"), QStringLiteral("02")));
        Engine &e = job.e;
        Lists l;
        prompt_.shown.clear();
        QVERIFY(RunMaterialRequirements(e, l.supply, l.parts, l.glass, l.state));
        QVERIFY(prompt_.shown.isEmpty());
        // Profile 1 (head, 160 cm a piece): one row per colour, 633.60 less 5 % and 693.00 less 5 %.
        QStringList heads;
        for (int r = 1; r <= l.supply.rows() - 2; ++r)
            if (l.supply.text(r, SupplyCol::Field) == QLatin1String("00001"))
                heads << l.supply.text(r, SupplyCol::PriceColumn) + QLatin1Char(' ') + l.supply.text(r, SupplyCol::Price);
        QCOMPARE(heads, (QStringList{"p0105 633.60", "p0205 693.00"}));
        // Every data row ticked, the glass list one row per pane line and item.
        for (GridModel *g : {&l.supply, &l.parts, &l.glass})
            for (int r = 1; r <= g->rows() - 2; ++r)
                QVERIFY(IsGridRowTicked(*g, r));
        QCOMPARE(l.glass.rows() - 2, 2);
        QVERIFY(l.glass.text(2, GlassCol::Item).endsWith(QStringLiteral("(แบบงานที่ 2)")));
        // Running the material button again gives the same weight.
        const QString weight = l.state.AluWeightText;
        QVERIFY(RunMaterialRequirements(e, l.supply, l.parts, l.glass, l.state));
        QCOMPARE(l.state.AluWeightText, weight);
    }

    // A gypsum item calculated last adds its materials instead of replacing the job's lists.
    void gypsumLastAdds()
    {
        qv::engine::test::JobRun job(db_->company());
        job.add(QStringLiteral("window"), QStringLiteral("160"), QStringLiteral("110"), QStringLiteral("1"),
                qv::engine::test::demoItemCode(QStringLiteral("sl2s0101")));
        job.add(QStringLiteral("ceiling"), QStringLiteral("600"), QStringLiteral("400"), QStringLiteral("1"),
                QStringLiteral("etcgyp0100700090B001:GB01X:600:400:50:1:60:40:0:0:0"));
        Engine &e = job.e;
        Lists l;
        prompt_.shown.clear();
        QVERIFY(RunMaterialRequirements(e, l.supply, l.parts, l.glass, l.state));
        QVERIFY(prompt_.shown.isEmpty());
        QStringList fields;
        for (int r = 1; r <= l.supply.rows() - 2; ++r)
            fields << l.supply.text(r, SupplyCol::Item).section(QLatin1Char(' '), 0, 0);
        QVERIFY(fields.contains(QStringLiteral("SL-101")));
        QCOMPARE(fields.last(), QStringLiteral("gypsum"));
        QVERIFY(l.glass.rows() > 2);  // the window's glass stays listed
        QCOMPARE(l.parts.text(l.parts.rows() - 2, PartsCol::Item), QStringLiteral("slot GB-9"));
    }

    // The quantity editor keeps the row's discount; the total counts the chosen rows.
    void quantityEdit_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<bool>("secondTicked");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("total");
        QTest::newRow("12 over 10") << "12" << "0.00" << true << "12" << "15,000.00" << "15,100.00";
        QTest::newRow("keeps 10 %") << "12" << "10.00" << true << "12" << "13,500.00" << "13,600.00";
        QTest::newRow("zero") << "0" << "0.00" << true << "0" << "0.00" << "100.00";
        QTest::newRow("grouping") << "1234" << "0.00" << true << "1,234" << "1,542,500.00" << "1,542,600.00";
        QTest::newRow("typed grouped") << "1,200" << "0.00" << true << "1,200" << "1,500,000.00" << "1,500,100.00";
        QTest::newRow("largest") << "32,767" << "0.00" << true << "32,767" << "40,958,750.00" << "40,958,850.00";
        QTest::newRow("unchosen row left out") << "12" << "0.00" << false << "12" << "15,000.00" << "15,000.00";
    }
    void quantityEdit()
    {
        QFETCH(QString, typed);
        QFETCH(QString, discount);
        QFETCH(bool, secondTicked);
        GridModel g(4, SupplyCol::Count);
        HSupply(g);
        std::vector<MaterialLine> lines(2);
        lines[0].quantity = QStringLiteral("10");
        lines[0].price = 1250;
        lines[0].discount = parseNumber(discount).value();
        lines[1].ticked = secondTicked;
        lines[1].amount = 100;
        QVERIFY(CommitSupplyQuantity(lines, g, 1, typed));
        QTEST(g.text(1, SupplyCol::Qty), "cell");
        QTEST(g.text(1, SupplyCol::Amount), "amount");
        QTEST(g.text(3, SupplyCol::Amount), "total");
    }

    void quantityEditRefusesNonNumbers()
    {
        GridModel g(3, SupplyCol::Count);
        g.setText(1, SupplyCol::Qty, QString());
        g.setText(1, SupplyCol::Amount, QStringLiteral("5.00"));
        std::vector<MaterialLine> lines(1);
        lines[0].amount = 5;
        for (const QString &t : {QString(), QStringLiteral(" "), QStringLiteral("1x"), QStringLiteral("2.5"),
                                 QStringLiteral("-3"), QStringLiteral("1,5"), QStringLiteral("32768")})
            QVERIFY2(!CommitSupplyQuantity(lines, g, 1, t), qPrintable(t));
        QCOMPARE(lines[0].amount, 5.0);
        QCOMPARE(g.text(1, SupplyCol::Amount), QStringLiteral("5.00"));
        QCOMPARE(FilterQuantityKey('7'), int('7'));
        QCOMPARE(FilterQuantityKey(8), 8);     // Backspace
        QCOMPARE(FilterQuantityKey(13), 13);   // Enter
        for (int c : {int('.'), int('-'), int('a'), int(' ')})
            QCOMPARE(FilterQuantityKey(c), 0);
    }
};

QTEST_GUILESS_MAIN(TestMaterialLists)
#include "tst_materiallists.moc"

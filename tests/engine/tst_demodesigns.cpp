// The demo designs (schema/demo/company_20_designs.sql) priced end to end against the demo
// catalogue (schema/demo/company_10_catalogue.sql): item code, engine, pricing, totals row.
//
// The expected prices are worked out by hand from the catalogue rows. All items are colour 01
// (natural anodised), frame and sash thickness 05; every profile has dis01 = 5 % and a 600 cm bar,
// so a profile's price per cm is p0105 x 0.95 / 600, kept to four decimals; a line's amount is
// (price per cm x length, to four decimals) x pieces. Glass sizes go to inches (cm / 2.54, two
// decimals; tenths 5-8 drop by one eighth), up to the standard sheet, priced per sq ft of sheet.
//
// sl2s0101 two-panel sliding window, 160 x 110 cm, glass 01/01 (clear 5 mm, 45 per sq ft):
//   head     al 1  633.60 -> 1.0032 x 160 = 160.5120 x 1 = 160.5120
//   sill     al 2  806.40 -> 1.2768 x 160 = 204.2880 x 1 = 204.2880
//   jambs    al 3  576.00 -> 0.9120 x 110 = 100.3200 x 2 = 200.6400
//   stiles   al 4  518.40 -> 0.8208 x (110 - 4) = 87.0048 x 4 = 348.0192
//   rails    al 5  460.80 -> 0.7296 x (160 / 2 + 3) = 60.5568 x 4 = 242.2272
//   interlock al 6 552.96 -> 0.87552 = 0.8755 x 106 = 92.8030 x 2 = 185.6060
//   glass (160 - 10) / 2 = 75 x (110 - 12) = 98 cm = 29.53 x 38.58 in -> 29.4 x 38.4 -> sheet
//         30 x 42 = 8.75 sq ft x 45 = 393.75 x 2 panes = 787.5000
//   lock pt 7 pt01 120 x 1 = 120; rubber pt 2 450 / 100 m = 4.5 x 1.6 m x 4 = 28.80;
//   screws pt 1 120 / 100 = 1.2 x 20 = 24.00
//   material 2,301.5924; area 1.6 x 1.1 = 1.76 m2; maker 250 / 150 / 3 % / 10 % / 25 %:
//   production 440, installation 264, consumables 69.0478, subtotal 3,074.6402,
//   operating 307.4640, price 3,382.1042 / 0.75 = 4,509.4723, profit 1,127.3681,
//   cost per set 2,301.5924 + 69.0478 + 307.4640 = 2,678.1042; 2 sets = 9,018.94.
//   Customer 5 %, step 10: price 4,510.00, discount 225.4736 -> 230.00, 2 x 4,280 = 8,560.00.
// opno0101 casement window, 60 x 120 cm, glass 01/02 (clear 6 mm, 55 per sq ft):
//   frame al 8 714.24 -> 1.13088 = 1.1309: 1.1309 x 120 = 135.7080 x 2 = 271.4160,
//         1.1309 x 60 = 67.8540 x 2 = 135.7080
//   sash  al 9 668.16 -> 1.05792 = 1.0579: x 115 = 121.6585 x 2 = 243.3170, x 55 = 58.1845 x 2 = 116.3690
//   bead  al 11 108.00 -> 0.1710: x 48 = 8.2080 x 2 = 16.4160, x 108 = 18.4680 x 2 = 36.9360
//   glass 46 x 106 cm = 18.11 x 41.73 in -> 18.1 x 41.6 -> sheet 24 x 42 = 7 sq ft x 55 = 385.00
//   hinges pt 12 95, handle pt 10 180, lock pt 13 260, rubber 2 x 4.5 x 1.2 m = 10.80
//   material 1,750.9620; area 0.72 m2; maker 300 / 200 / 5 % / 10 % / 30 %: production 216,
//   installation 144, consumables 87.5481, subtotal 2,198.5101, operating 219.8510,
//   price 2,418.3611 / 0.7 = 3,454.8016, profit 1,036.4405, cost 2,058.3611; 3 sets = 10,364.40.
//   With option 21 (extra lock point, 260): material 2,010.9620, consumables 100.5481,
//   subtotal 2,471.5101, operating 247.1510, price 3,883.8016, profit 1,165.1405, cost 2,358.6611.
// fixf0101 fixed window, 120 x 100 cm, glass 02/01 (tinted 5 mm, 60 less 5 % = 57 per sq ft):
//   frame 1.1309 x 100 = 113.0900 x 2 = 226.1800, 1.1309 x 120 = 135.7080 x 2 = 271.4160
//   bead 0.1710 x 112 = 19.1520 x 2 = 38.3040, 0.1710 x 92 = 15.7320 x 2 = 31.4640
//   glass 112 x 92 cm = 44.09 x 36.22 in -> 44 x 36.2 -> sheet 48 x 42 = 14 sq ft x 57 = 798.00
//   rubber 2 x 4.5 x 1.2 m = 10.80, screws 1.2 x 12 = 14.40
//   material 1,390.5640; area 1.2 m2; maker 200 / 100 / 3 % / 10 % / 30 %: production 240,
//   installation 120, consumables 41.7169, subtotal 1,792.2809, operating 179.2281,
//   price 1,971.5090 / 0.7 = 2,816.4414, profit 844.9324, cost 1,611.5090.
// etcgpj01 glass processing, rectangle 120 x 80 cm of clear 5 mm, grinding all round (process 01,
//   35 per metre at 5 mm) and four drilled points (process 02, 40 each):
//   pane 47.24 x 31.50 in -> 47.2 x 31.4 -> sheet 48 x 36 = 12 sq ft x 45 = 540; grinding
//   4 x (120 + 80) = 800 cm = 8 m x 35 = 280; drilling 4 x 40 = 160; material 980; maker
//   0 / 0 / 0 % / 10 % / 30 %: operating 98, price 1,078 / 0.7 = 1,540.00, profit 462.
#include <QtTest>
#include "base/Errors.h"
#include "engine/CatalogueCache.h"
#include "engine/Engine.h"
#include "engine/ItemCode.h"
#include "engine/Pricing.h"
#include "support/DemoItems.h"
#include "support/JobItems.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"

using namespace qv;
using namespace qv::engine;

namespace {

using test::demoDesignCode;

QString processCode()
{
    GlassProcessItemCode c;
    c.glassTypeId = QStringLiteral("01");
    c.glassSpec = QStringLiteral("01");
    c.thickCode = QStringLiteral("05");
    c.shape = QStringLiteral("01");
    c.sizes = {120, 80, 0, 0, 0, 0};
    c.processes = {{QStringLiteral("01"), QStringLiteral("AA")}, {QStringLiteral("02"), QStringLiteral("04")}};
    return c.pack();
}

struct Item {
    QString code, width, height, qty;
};

}  // namespace

class TestDemoDesigns : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDb> db_;

    // The company's rounding step (one row of curadjust).
    void setRounding(int step)
    {
        db_->runSql(db_->company(),
                    QStringLiteral("DELETE FROM curadjust; INSERT INTO curadjust (cd_type) VALUES (%1);").arg(step));
    }

    // Prices the items as the price run does; returns the engine's count of calculated items.
    Engine::RunResult price(test::JobItems &job, const QList<Item> &items, const QString &customer,
                            test::ScriptedPrompt &prompt)
    {
        Q_UNUSED(prompt);
        for (const Item &it : items)
            job.add(QString(), QStringLiteral("item"), it.width, it.height, it.qty, it.code);
        CatalogueCache catalogue(db_->company());
        JobMaterialLists materials;
        RunSettings rs;
        rs.DataDbName = db_->company();
        Engine e(rs, job.items, catalogue, materials);
        job.keepPriced(e);
        InstallPricing(e, PricingContext::load(db_->company(), customer, engine::RunMode::Price, rs.AreaUnitFactor));
        return e.runItems(engine::RunMode::Price);
    }

private slots:
    void initTestCase()
    {
        // The demo company's customer C0002 has a bill discount of 5 %.
        db_ = std::make_unique<test::TestDb>(true);
    }
    void cleanupTestCase() { db_.reset(); }

    // Columns: cost, labour, profit, price, discount, amount, production, installation, operating.
    void demoDesign_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<int>("step");
        QTest::addColumn<QStringList>("expected");
        const QString sliding = demoDesignCode("sl2s0101", "01", "01", "0");
        const QString casement = demoDesignCode("opno0101", "01", "02", "0");
        const QString casementLock = demoDesignCode("opno0101", "01", "02", "21");
        const QString fixed = demoDesignCode("fixf0101", "02", "01", "0");
        QTest::newRow("sliding") << sliding << "160" << "110" << "2" << "" << 0
            << QStringList{"2,678.10", "704.00", "1,127.37", "4,509.47", "0.00", "9,018.94", "440.00", "264.00", "307.46"};
        QTest::newRow("sliding, customer without a row") << sliding << "160" << "110" << "2" << "C0000" << 0
            << QStringList{"2,678.10", "704.00", "1,127.37", "4,509.47", "0.00", "9,018.94", "440.00", "264.00", "307.46"};
        QTest::newRow("sliding, customer 5 %, step 10") << sliding << "160" << "110" << "2" << "C0002" << 10
            << QStringList{"2,678.10", "704.00", "1,127.37", "4,510.00", "230.00", "8,560.00", "450.00", "270.00", "310.00"};
        QTest::newRow("casement") << casement << "60" << "120" << "3" << "" << 0
            << QStringList{"2,058.36", "360.00", "1,036.44", "3,454.80", "0.00", "10,364.40", "216.00", "144.00", "219.85"};
        QTest::newRow("casement, customer 5 %, step 10") << casement << "60" << "120" << "3" << "C0002" << 10
            << QStringList{"2,058.36", "360.00", "1,036.44", "3,460.00", "180.00", "9,840.00", "220.00", "150.00", "220.00"};
        QTest::newRow("casement with the extra lock") << casementLock << "60" << "120" << "1" << "" << 0
            << QStringList{"2,358.66", "360.00", "1,165.14", "3,883.80", "0.00", "3,883.80", "216.00", "144.00", "247.15"};
        QTest::newRow("fixed") << fixed << "120" << "100" << "1" << "" << 0
            << QStringList{"1,611.51", "360.00", "844.93", "2,816.44", "0.00", "2,816.44", "240.00", "120.00", "179.23"};
        QTest::newRow("fixed, customer 5 %, step 10") << fixed << "120" << "100" << "1" << "C0002" << 10
            << QStringList{"1,611.51", "360.00", "844.93", "2,820.00", "150.00", "2,670.00", "250.00", "130.00", "180.00"};
        QTest::newRow("glass processing") << processCode() << "0" << "0" << "1" << "" << 0
            << QStringList{"1,078.00", "0.00", "462.00", "1,540.00", "0.00", "1,540.00", "0.00", "0.00", "98.00"};
    }
    void demoDesign()
    {
        QFETCH(QString, code);
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(QString, qty);
        QFETCH(QString, customer);
        QFETCH(int, step);
        QFETCH(QStringList, expected);
        setRounding(step);
        test::ScriptedPrompt prompt;
        test::JobItems job;
        const auto result = price(job, {{code, width, height, qty}}, customer, prompt);
        if (!prompt.shown.isEmpty())
            qWarning() << prompt.shown.first().title << prompt.shown.first().text;
        QCOMPARE(prompt.shown.size(), 0);
        QCOMPARE(result.calculated, 1);
        QCOMPARE(job.figures(1), expected);
    }

    // The demo designs in one job: the totals row adds the amounts and the areas.
    void wholeJob()
    {
        setRounding(0);
        test::ScriptedPrompt prompt;
        test::JobItems job;
        const auto result = price(job,
                                  {{demoDesignCode("sl2s0101", "01", "01", "0"), "160", "110", "2"},
                                   {demoDesignCode("opno0101", "01", "02", "0"), "60", "120", "3"},
                                   {demoDesignCode("opno0101", "01", "02", "21"), "60", "120", "1"},
                                   {demoDesignCode("fixf0101", "02", "01", "0"), "120", "100", "1"}},
                                  QString(), prompt);
        QCOMPARE(result.calculated, 4);
        Fixed amount, area;
        for (int r = 1; r <= 4; ++r) {
            QVERIFY(job.isPriced(r));
            amount += Fixed::fromDouble(job.priced[r].amount);
            area += RowArea(job[r], 100);
        }
        // 9,018.94 + 10,364.40 + 3,883.80 + 2,816.44; 2 x 1.76 + 3 x 0.72 + 0.72 + 1.2 m2.
        QCOMPARE(formatMoney(amount.toDouble()), QStringLiteral("26,083.58"));
        QCOMPARE(PlainNumber(area), QStringLiteral("7.6"));
    }

    // Without a rounding-step row every item fails at its pricing step with message 3021, is
    // reported once and keeps its row as it was; the run goes on.
    void noRoundingRow()
    {
        db_->runSql(db_->company(), QStringLiteral("DELETE FROM curadjust;"));
        test::ScriptedPrompt prompt;
        test::JobItems job;
        const auto result = price(job,
                                  {{demoDesignCode("sl2s0101", "01", "01", "0"), "160", "110", "2"},
                                   {demoDesignCode("fixf0101", "02", "01", "0"), "120", "100", "1"}},
                                  QString(), prompt);
        setRounding(0);
        QCOMPARE(result.calculated, 0);
        QCOMPARE(result.failed, 2);
        QCOMPARE(prompt.shown.size(), 2);
        QVERIFY(prompt.lastText().endsWith(QStringLiteral("ไม่พบข้อมูล หรือมีการระบุสเปควัสดุที่ไม่ถูกต้อง")));
        QVERIFY(!job.isPriced(1));
        QVERIFY(!job.isPriced(2));
    }

    // A customer whose discount cannot be read (here: no customer table) fails each item with
    // the database's message, and the run still ends.
    void unreadableDiscount()
    {
        setRounding(0);
        db_->runSql(db_->company(), QStringLiteral("RENAME TABLE customer TO customer_away;"));
        test::ScriptedPrompt prompt;
        test::JobItems job;
        const auto result = price(job,
                                  {{demoDesignCode("sl2s0101", "01", "01", "0"), "160", "110", "2"},
                                   {demoDesignCode("fixf0101", "02", "01", "0"), "120", "100", "1"}},
                                  QStringLiteral("C0002"), prompt);
        db_->runSql(db_->company(), QStringLiteral("RENAME TABLE customer_away TO customer;"));
        QCOMPARE(result.failed, 2);
        QCOMPARE(prompt.shown.size(), 2);
        QCOMPARE(prompt.lastTitle(), errorText(err::StatementFailed).title);
        QVERIFY(!job.isPriced(1));
    }

    // An item that fails is reported once, left unpriced and not counted; the items after it
    // are priced in full.
    void failingItemsDoNotStopTheRun()
    {
        setRounding(0);
        test::ScriptedPrompt prompt;
        test::JobItems job;
        const auto result = price(job,
                                  {{demoDesignCode("sl2s0101", "01", "01", "0"), "160", "110", "2"},
                                   {demoDesignCode("sl2s0199", "01", "01", "0"), "160", "110", "1"},  // no such design
                                   {demoDesignCode("fixf0101", "09", "01", "0"), "120", "100", "1"},  // no such glass
                                   {demoDesignCode("fixf0101", "02", "01", "0"), "120", "100", "1"}},
                                  QString(), prompt);
        QCOMPARE(result.calculated, 2);
        QCOMPARE(result.failed, 2);
        QCOMPARE(result.failedRows, (QList<int>{2, 3}));
        QCOMPARE(prompt.shown.size(), 2);
        QCOMPARE(job.money(1, &PricedRow::amount), QStringLiteral("9,018.94"));
        QVERIFY(!job.isPriced(2));
        QVERIFY(!job.isPriced(3));
        QCOMPARE(job.money(4, &PricedRow::amount), QStringLiteral("2,816.44"));
    }
};

QTEST_GUILESS_MAIN(TestDemoDesigns)
#include "tst_demodesigns.moc"

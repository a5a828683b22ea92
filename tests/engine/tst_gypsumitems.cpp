// Gypsum-ceiling and composite-cladding items priced through the engine against a small catalogue
// of their materials: every work set's boards counted, the row written once with the final price,
// and an item whose later work set fails left unpriced.
//
// Catalogue of the fixture: parts G01..G11 and C01..C07 at 1 per unit (fp 1, pt_uncl 1), frame
// profiles 00090 (gypsum, group 7: pf7 200 per 400 cm bar) and 00091 (composite, group 7:
// pc7 200 per 400 cm bar), i.e. 0.5 per cm; boards GB01 100, GB02 150 (gypsum), CB01 500 and
// CB02 800 (composite, 120 x 240 cm: part numbers CP120240).
//
// Gypsum, bolts B001, sets 600 x 400 (spacing 60 x 40, 50 cm deep) and 300 x 400 (same), one
// of each, the row showing the second set (300 x 400), quantity 1, labour 10 per m2. Every set
// counts with its own sizes only:
//   divisions 10 x 10 and 5 x 10; Q1 81 + 36 = 117; Q2 = Q3 = Q4 = Q5 = 45 + 22.5 = 67.5;
//   Q6 66 + 46 = 112; Q10 50 x 45 + 50 x 22.5 = 3,375; Q7 291.6667 + 145.8333 = 437.5;
//   Q8 0.1 x 24 + 0.1 x 12 = 3.6; Q9 0.96 + 0.48 = 1.44; Q11 2,000 + 1,400 = 3,400: parts 7,716.54;
//   frame 400 x 9 + 600 x 9 + 400 x 4 + 300 x 9 = 13,300 cm x 0.5 = 6,650;
//   boards 9 x 100 + 5 x 150 = 1,650 (the last set's 750 alone would give 15,266.54);
//   material 16,016.54; area 24 + 12 = 36 m2 (not the row's 12), labour 360; price 16,376.54.
// Composite, bolts B001, two sets 300 x 240 (spacing 60 x 60, count 1, 20 cm deep, 2 steel and
// 4 board angles a bay), the first laid "X" on CB01, the second "Y" on CB02, labour 10 per m2:
//   20 bays a set; Q1 40 + 40 = 80; Q2 80 + 80 = 160; Q3 160 + 160 = 320; Q4 80 + 80 = 160;
//   Q5 2,940 + 2,940 = 5,880; Q6 the same 5,880; Q7 40 + 40 = 80: parts 12,560;
//   frame 2,800 + 2,800 = 5,600 cm x 0.5 = 2,800; boards 2 x 500 + 2 x 800 = 2,600;
//   material 17,960; area 7.2 + 7.2 = 14.4 m2, labour 144; price 18,104.
#include <QtTest>
#include "engine/CatalogueCache.h"
#include "engine/Engine.h"
#include "engine/Pricing.h"
#include "support/JobItems.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"

using namespace qv;
using namespace qv::engine;

namespace {

QString partRow(int no, const QString &field, const QString &partNo, double fp)
{
    return QStringLiteral("INSERT INTO partprice (pt_no, pt_field, pt_group, pt_desc, pt_partno, pt_unit, "
                          "pt_unct, pt_uncl, pt_unsb) VALUES (%1, '%2', 9, 'material', '%3', 1, 'unit', 1, "
                          "'unit'); UPDATE partprice SET fp=%4 WHERE pt_no=%1;\n")
        .arg(no).arg(field, partNo).arg(fp);
}

}  // namespace

class TestGypsumItems : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDb> db_;

    Engine::RunResult run(test::JobItems &job, const QString &code, const QString &w, const QString &h,
                          test::ScriptedPrompt &prompt)
    {
        Q_UNUSED(prompt);
        job.add(QString(), QStringLiteral("ceiling"), w, h, QStringLiteral("1"), code);
        CatalogueCache catalogue(db_->company());
        JobMaterialLists materials;
        RunSettings rs;
        rs.DataDbName = db_->company();
        Engine e(rs, job.items, catalogue, materials);
        job.keepPriced(e);
        InstallPricing(e, PricingContext::load(db_->company(), QString(), engine::RunMode::Price, 100));
        return e.runItems(engine::RunMode::Price);
    }

private slots:
    void initTestCase()
    {
        db_ = std::make_unique<test::TestDb>(false);
        QString sql = QStringLiteral(
            "ALTER TABLE aluinfo ADD COLUMN pf7 decimal(7,2) null default 0, ADD COLUMN pc7 decimal(7,2) null default 0;\n"
            "INSERT INTO aluinfo (al_no, al_field, al_group, al_desc, al_uncl) VALUES (90, '00090', 7, 'frame', 400), "
            "(91, '00091', 7, 'frame', 400);\n"
            "UPDATE aluinfo SET pf7=200 WHERE al_no=90; UPDATE aluinfo SET pc7=200 WHERE al_no=91;\n"
            "INSERT INTO maker (mk_id, mk_cod, mk_3) VALUES (9001, 'etcgyp01', 10), (9002, 'etccmp01', 10);\n");
        for (int i = 1; i <= 11; ++i)
            sql += partRow(100 + i, QStringLiteral("G%1").arg(i, 3, 10, QLatin1Char('0')),
                           QStringLiteral("G%1").arg(i, 2, 10, QLatin1Char('0')), 1);
        for (int i = 1; i <= 7; ++i)
            sql += partRow(120 + i, QStringLiteral("C%1").arg(i, 3, 10, QLatin1Char('0')),
                           QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0')), 1);
        sql += partRow(131, QStringLiteral("GB01"), QStringLiteral("GB-9"), 100);
        sql += partRow(132, QStringLiteral("GB02"), QStringLiteral("GB-12"), 150);
        sql += partRow(133, QStringLiteral("CB01"), QStringLiteral("CP120240"), 500);
        sql += partRow(134, QStringLiteral("CB02"), QStringLiteral("CP120240"), 800);
        db_->runSql(db_->company(), sql);
    }
    void cleanupTestCase() { db_.reset(); }

    void workSetItems_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("labour");
        QTest::addColumn<QString>("price");
        QTest::newRow("gypsum, two sets, two boards")
            << "etcgyp0100700090B001:GB01X:600:400:50:1:60:40:0:0:0:GB02X:300:400:50:1:60:40:0:0:0"
            << "300" << "400" << "16,016.54" << "360.00" << "16,376.54";
        QTest::newRow("composite, two sets, two boards")
            << "etccmp0100700091B001:CB01X:300:240:20:1:60:60:0:2:4:CB02Y:300:240:20:1:60:60:0:2:4"
            << "300" << "240" << "17,960.00" << "144.00" << "18,104.00";
    }
    void workSetItems()
    {
        QFETCH(QString, code);
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(QString, cost);
        QFETCH(QString, labour);
        QFETCH(QString, price);
        test::ScriptedPrompt prompt;
        test::JobItems job;
        const auto result = run(job, code, width, height, prompt);
        if (!prompt.shown.isEmpty())
            qWarning() << prompt.shown.first().text;
        QCOMPARE(result.calculated, 1);
        QCOMPARE(job.money(1, &PricedRow::cost), cost);
        QCOMPARE(job.money(1, &PricedRow::labour), labour);
        QCOMPARE(job.money(1, &PricedRow::price), price);
        QCOMPARE(job.money(1, &PricedRow::amount), price);
    }

    // The second set's board is not in the catalogue: one message, and the row gets no figures (it
    // is not left with the price of the first set alone).
    void laterSetFails()
    {
        test::ScriptedPrompt prompt;
        test::JobItems job;
        const auto result = run(
            job, "etcgyp0100700090B001:GB01X:600:400:50:1:60:40:0:0:0:GB99X:300:400:50:1:60:40:0:0:0",
            "300", "400", prompt);
        QCOMPARE(result.calculated, 0);
        QCOMPARE(result.failedRows, QList<int>{1});
        QCOMPARE(prompt.shown.size(), 1);
        QCOMPARE(prompt.lastTitle(), QStringLiteral("รหัสวัสดุไม่ถูกต้อง"));
        QVERIFY(!job.isPriced(1));
    }
};

QTEST_GUILESS_MAIN(TestGypsumItems)
#include "tst_gypsumitems.moc"

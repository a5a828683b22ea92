// A 500-item job of the demo designs priced, listed and cut as a clerk presses the three buttons,
// compared cell for cell with what the calculation gave before its lines were read into numbers
// once per design: every text of the item grid (with the totals row), the three material grids
// and the cutting list. Each grid is compared by a digest of all its cells (row by row, column by
// column), and its first rows are spelled out so that a difference shows where it starts.
//
// The expected digests were taken from the calculation that converted each design line's texts to
// numbers at every use; a change that moves any price, quantity, list entry or cut by as little as
// one digit changes them. The parts and glass lists' digests were taken again when the parts list
// came to count in the unit a part is priced in (79.68 boxes) and the glass list to read each glass
// item's own stock, and the parts list's again when a part priced per piece (the glazing seal) came
// to be ordered as many times as its price counts it.
#include <QCryptographicHash>
#include <memory>
#include <QtTest>
#include "base/GridModel.h"
#include "engine/CatalogueCache.h"
#include "engine/CuttingList.h"
#include "engine/Engine.h"
#include "engine/MaterialLists.h"
#include "engine/Pricing.h"
#include "support/DemoItems.h"
#include "support/GridShows.h"
#include "support/JobItems.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"

using namespace qv;
using namespace qv::engine;

namespace {

using qv::test::demoDesignCode;

// The demo designs in several sizes (some with half units) and quantities, 500 items.
void fillJob(qv::test::JobItems &job, int lengthMultiplier)
{
    struct Kind {
        QString code;
        int width, height;
    };
    const Kind kinds[] = {{demoDesignCode("sl2s0101", "01", "01", "0"), 160, 110},
                          {demoDesignCode("opno0101", "01", "02", "0"), 60, 120},
                          {demoDesignCode("opno0101", "01", "02", "21"), 60, 120},
                          {demoDesignCode("fixf0101", "02", "01", "0"), 120, 100}};
    for (int i = 0; i < 500; ++i) {
        const Kind &k = kinds[i % 4];
        const double w = (k.width + 10 * (i % 7) + (i % 11 == 0 ? 0.5 : 0)) * lengthMultiplier;
        const double h = (k.height + 5 * (i % 5)) * lengthMultiplier;
        job.add(QString(), QStringLiteral("item"), QString::number(w), QString::number(h), QString::number(1 + i % 3),
                k.code);
    }
}

QString digest(const GridModel &g)
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (int r = 0; r < g.rows(); ++r) {
        for (int c = 0; c < g.cols(); ++c) {
            h.addData(g.text(r, c).toUtf8());
            h.addData(QByteArrayView("\x1f"));
        }
        h.addData(QByteArrayView("\n"));
    }
    return QString::fromLatin1(h.result().toHex());
}

QString firstRows(const GridModel &g, int rows)
{
    QStringList out;
    for (int r = 1; r < std::min(g.rows(), rows + 1); ++r)
        out << g.rowTexts(r).join(QLatin1Char('|'));
    return out.join(QLatin1Char('\n'));
}

}  // namespace

class TestWholeJob : public QObject {
    Q_OBJECT
    std::unique_ptr<qv::test::TestDb> db_;

private slots:
    void initTestCase()
    {
        qv::test::TestDb::requireServer();
        db_ = std::make_unique<qv::test::TestDb>(true);
        db_->runSql(db_->company(), QStringLiteral("UPDATE curadjust SET cd_type=10;"));
    }
    void cleanupTestCase() { db_.reset(); }

    // Digests: item grid, aluminium list, parts list, glass list, cutting list. Each job is run
    // twice: as the job window's buttons do it (every run reads the catalogue and calculates every
    // item again), and on one engine that keeps its items for the material and cutting runs.
    void everyCellAsBefore_data()
    {
        QTest::addColumn<bool>("millimetres");
        QTest::addColumn<QString>("upCost");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<bool>("oneEngine");
        QTest::addColumn<QStringList>("expected");
        const QStringList centimetres{"d3dc2aa85c717bf7d8f8e98045c90cdcb2e73c78", "daa87650b3400450a2f1d8fb1644c63e98025e2e",
                                      "28e5d48a7cbaeea1297e00a41faf0ea6a059855f", "fb3765bbf9b4b34c654a1292208dd0039670f16a",
                                      "cc9e495534a758ae6865aabe43d505a7d5e99283"};
        const QStringList millimetres{"1625c72631a4a06fb2d74d5432021af686a3ba67", "9d0baab566c55b6f9d21aab169956928557e37ae",
                                      "28e5d48a7cbaeea1297e00a41faf0ea6a059855f", "fb3765bbf9b4b34c654a1292208dd0039670f16a",
                                      "2e1fe3587834615e08777aeb9cd419d28fc2b64a"};
        QTest::newRow("centimetres, no up-cost, an engine per run") << false << "0" << "" << false << centimetres;
        QTest::newRow("centimetres, no up-cost, one engine") << false << "0" << "" << true << centimetres;
        QTest::newRow("millimetres, up-cost 15 %, customer 5 %, an engine per run") << true << "15" << "C0002" << false
                                                                                   << millimetres;
        QTest::newRow("millimetres, up-cost 15 %, customer 5 %, one engine") << true << "15" << "C0002" << true
                                                                            << millimetres;
    }
    void everyCellAsBefore()
    {
        QFETCH(bool, millimetres);
        QFETCH(QString, upCost);
        QFETCH(QString, customer);
        QFETCH(bool, oneEngine);
        QFETCH(QStringList, expected);
        qv::test::ScriptedPrompt prompt;
        RunSettings rs = qv::test::loginUnits(db_->company(), millimetres);
        qv::test::JobItems job;
        fillJob(job, rs.LengthMultiplier);
        GridModel supply(2, SupplyCol::Count), parts(2, PartsCol::Count), glass(2, GlassCol::Count), cut(2, CutCol::Columns);
        HCut(cut);

        JobMaterialLists materials;
        auto catalogue = std::make_unique<CatalogueCache>(db_->company());
        auto e = std::make_unique<Engine>(rs, job.items, *catalogue, materials);
        e->keepCalculations = oneEngine;
        job.keepPriced(*e);
        // The next run: the same engine, or a new catalogue read and engine as each button makes.
        auto nextRun = [&] {
            if (oneEngine)
                return;
            e.reset();
            catalogue = std::make_unique<CatalogueCache>(db_->company());
            e = std::make_unique<Engine>(rs, job.items, *catalogue, materials);
        };
        e->UpCostText = upCost;
        InstallPricing(*e, PricingContext::load(db_->company(), customer, engine::RunMode::Price, rs.AreaUnitFactor));
        const Engine::RunResult priced = e->runItems(engine::RunMode::Price);
        QCOMPARE(priced.failed, 0);
        QCOMPARE(priced.calculated, 500);
        GridModel price;
        job.showIn(price, rs.LengthUnitLabel, rs.AreaUnitFactor);
        nextRun();
        e->UpCostText = upCost;
        SupplyState supplyState;
        QVERIFY(RunMaterialRequirements(*e, supply, parts, glass, supplyState));
        nextRun();
        e->UpCostText = upCost;
        QVERIFY(RunCuttingList(*e, cut));
        QCOMPARE(prompt.shown.size(), 0);

        const QList<const GridModel *> grids{&price, &supply, &parts, &glass, &cut};
        QStringList actual;
        for (const GridModel *g : grids)
            actual << digest(*g);
        if (actual != expected) {
            for (int i = 0; i < grids.size(); ++i)
                qWarning().noquote() << expected.value(i) << actual[i] << '\n' << firstRows(*grids[i], 4);
        }
        QCOMPARE(actual, expected);
    }
};

QTEST_GUILESS_MAIN(TestWholeJob)
#include "tst_wholejob.moc"

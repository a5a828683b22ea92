// Prices a 500-item job of the demo designs on the private MariaDB, as the price button does:
// the catalogue read once, every item decoded, calculated and priced, then the totals row.
// Reports items per second and database round trips per item. BM_PriceMaterialCutJob presses the
// job window's three buttons through the job window's own runs.
// Run with the test server's address in the environment (see ./test or scripts/db env).
#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <memory>
#include "base/Database.h"
#include "base/Memory.h"
#include "base/SharedState.h"
#include "base/GridModel.h"
#include "engine/CatalogueCache.h"
#include "engine/CuttingList.h"
#include "engine/Engine.h"
#include "engine/ItemCode.h"
#include "engine/MaterialLists.h"
#include "engine/Pricing.h"
#include "BenchJob.h"
#include "support/DemoItems.h"
#include "support/GridShows.h"
#include "support/JobItems.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"
#include "support/ItemRows.h"
#include "job/JobWorkspace.h"
#include "job/Runs.h"

using namespace qv;
using namespace qv::engine;

namespace {

using bench::fillJob;
using bench::JobItems;
using test::demoDesignCode;

// The job's items for an engine of the benchmark's own, its price run's figures kept by row.
test::JobItems benchItems()
{
    test::JobItems job;
    fillJob([&job](const auto &...texts) { job.add(texts...); });
    return job;
}

// What the totals row adds up after a price run: the amounts as shown and the items' areas.
Fixed jobTotal(const test::JobItems &job, double areaUnitFactor)
{
    Fixed amount, area;
    for (int r = 1; r < job.rows(); ++r) {
        if (!job[r].isItem())
            continue;
        area += RowArea(job[r], areaUnitFactor);
        if (const auto p = job.priced.find(r); p != job.priced.end())
            amount += Fixed::fromDouble(parseNumber(formatMoney(p->second.amount)).value_or(0));
    }
    benchmark::DoNotOptimize(area);
    return amount;
}

std::unique_ptr<test::TestDb> &database()
{
    static std::unique_ptr<test::TestDb> db;
    return db;
}

// The demo company of the benchmarks (rounding step 10), made once; nullptr without a server.
test::TestDb *benchDatabase(benchmark::State &state)
{
    if (!test::TestDb::available()) {
        state.SkipWithError("no test database server (QV_TEST_DB_* not set)");
        return nullptr;
    }
    auto &db = database();
    if (!db) {
        db = std::make_unique<test::TestDb>(true);
        db->runSql(db->company(), QStringLiteral("UPDATE curadjust SET cd_type=10; set max_recursive_iterations=100000;"));
    }
    return db.get();
}

void BM_PriceJob(benchmark::State &state)
{
    test::TestDb *db = benchDatabase(state);
    if (!db)
        return;
    test::ScriptedPrompt prompt;
    test::JobItems job = benchItems();
    qint64 trips = 0, items = 0, failed = 0;
    for (auto _ : state) {
        const qint64 before = Db::roundTrips();
        CatalogueCache catalogue(db->company());
        JobMaterialLists materials;
        RunSettings rs;
        rs.DataDbName = db->company();
        Engine e(rs, job.items, catalogue, materials);
        job.keepPriced(e);
        InstallPricing(e, PricingContext::load(db->company(), QString(), engine::RunMode::Price, rs.AreaUnitFactor));
        const auto result = e.runItems(engine::RunMode::Price);
        benchmark::DoNotOptimize(jobTotal(job, rs.AreaUnitFactor));
        trips += Db::roundTrips() - before;
        items += result.calculated;
        failed += result.failed;
    }
    if (failed)
        state.SkipWithError("items failed");
    state.counters["items_per_second"] = benchmark::Counter(double(items), benchmark::Counter::kIsRate);
    state.counters["round_trips_per_item"] = double(trips) / double(std::max<qint64>(items, 1));
    state.counters["items_per_run"] = double(JobItems);
}
BENCHMARK(BM_PriceJob)->Unit(benchmark::kMillisecond)->UseRealTime();

// The three presses of the job window one after the other (price, as with the box "recalculate
// all" ticked; material with its lists; cutting), each through the job window's own run, which
// reads the catalogue and builds its engine for itself. Each run's time goes to its counter.
struct ThreeRuns {
    double priceMs = 0, materialMs = 0, cutMs = 0;
    qint64 failed = 0, trips = 0, runs = 0;

    void press(job::JobWorkspace &ws, const RunSettings &rs)
    {
        const qint64 before = Db::roundTrips();
        QElapsedTimer t;
        t.start();
        const job::PriceRunResult priced = job::PriceRun(ws, rs, true);
        failed += priced.outcome == job::RunOutcome::Done ? priced.failedRows.size() : 1;
        priceMs += double(t.nsecsElapsed()) / 1e6;
        t.restart();
        failed += job::MaterialRun(ws, rs).outcome == job::RunOutcome::Done ? 0 : 1;
        materialMs += double(t.nsecsElapsed()) / 1e6;
        t.restart();
        failed += job::CutRun(ws, rs).outcome == job::RunOutcome::Done ? 0 : 1;
        cutMs += double(t.nsecsElapsed()) / 1e6;
        benchmark::DoNotOptimize(ws.mfgCut.rows());
        trips += Db::roundTrips() - before;
        ++runs;
    }
    // The presses measured, apart from the one that readies the job for since 1 and 2: a
    // profiler counts them alone with valgrind --tool=callgrind --toggle-collect='*measuredPress*'.
    [[gnu::noinline]] void measuredPress(job::JobWorkspace &ws, const RunSettings &rs) { press(ws, rs); }
    // `told`: a box the runs showed, which a run that went well shows none of.
    void report(benchmark::State &state, int cutRows, bool told) const
    {
        if (failed || told)
            state.SkipWithError("a run failed");
        const double n = double(std::max<qint64>(runs, 1));
        state.counters["price_ms"] = priceMs / n;
        state.counters["material_ms"] = materialMs / n;
        state.counters["cutting_ms"] = cutMs / n;
        state.counters["round_trips"] = double(trips) / n;
        state.counters["cut_rows"] = double(cutRows);
        state.counters["items"] = double(JobItems);
    }
};

// A workspace holding the benchmark's job, typed as the item dialog gives it.
void typeJob(job::JobWorkspace &ws)
{
    ws.layoutGrids(QStringLiteral("ซม."));
    fillJob([&ws](const QString &userCode, const QString &description, const QString &width, const QString &height,
                  const QString &quantity, const QString &itemCode) {
        ws.writeItemRow(0, test::RowInput(userCode, description, width, height, quantity, itemCode));
    });
}

RunSettings benchRunSettings(const test::TestDb &db)
{
    RunSettings rs;
    rs.DataDbName = db.company();
    rs.LengthUnitLabel = QStringLiteral("ซม.");
    return rs;
}

// What the clerk waits for after pressing, by what changed since the last press:
//   0: the first press after typing the whole job (a workspace of its own each time);
//   1: a press after one item's width was typed anew (75 and 70 in turn: each is a change);
//   2: a press on a job nothing changed in since the last.
void pressJob(benchmark::State &state, const test::TestDb &db, int since)
{
    test::ScriptedPrompt prompt;
    const RunSettings rs = benchRunSettings(db);
    auto job = std::make_unique<JobState>();
    auto ws = std::make_unique<job::JobWorkspace>(*job);
    typeJob(*ws);
    ThreeRuns runs;
    if (since != 0)
        runs.press(*ws, rs), runs = ThreeRuns{};
    int turn = 0;
    for (auto _ : state) {
        if (since == 0) {
            state.PauseTiming();
            ws.reset();
            job = std::make_unique<JobState>();
            ws = std::make_unique<job::JobWorkspace>(*job);
            typeJob(*ws);
            state.ResumeTiming();
        } else if (since == 1) {
            // The job's second item as typed (70 × 125, 2 pieces), its width typed over.
            const QString width = (++turn % 2) ? QStringLiteral("75") : QStringLiteral("70");
            ws->writeItemRow(2, test::RowInput(QString(), QStringLiteral("item"), width, QStringLiteral("125"), QStringLiteral("2"),
                                               demoDesignCode("opno0101", "01", "02", "0")));
        }
        runs.measuredPress(*ws, rs);
    }
    runs.report(state, ws->mfgCut.rows() - 1, !prompt.shown.isEmpty());
}

void BM_PriceMaterialCutJob(benchmark::State &state)
{
    if (test::TestDb *db = benchDatabase(state))
        pressJob(state, *db, int(state.range(0)));
}
BENCHMARK(BM_PriceMaterialCutJob)->ArgName("since")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same presses in a workshop whose catalogue is larger than the demo's: `profiles` profiles
// and twice as many parts more, numbered after the demo's and named by no design, so that every
// figure stays the demo job's while each run's check of the catalogue reads every row.
void BM_PriceMaterialCutLargeCatalogue(benchmark::State &state)
{
    if (!benchDatabase(state))
        return;
    const int profiles = int(state.range(1));
    test::TestDb db(true);
    const QString rows = QStringLiteral("with recursive n(i) as (select 1 union all select i+1 from n where i<%1) ");
    db.runSql(db.company(), QStringLiteral("UPDATE curadjust SET cd_type=10; set max_recursive_iterations=100000;"
                                           "insert into aluinfo (al_no,al_field,al_desc) ") +
                                rows.arg(profiles) +
                                QStringLiteral("select (select max(al_no) from aluinfo)+i,concat('z',conv(i,10,36)),'extra' from n;"
                                               "insert into partprice (pt_no,pt_field,pt_desc) ") +
                                rows.arg(2 * profiles) +
                                QStringLiteral("select (select max(pt_no) from partprice)+i,concat('y',conv(i,10,36)),'extra' from n;"));
    pressJob(state, db, int(state.range(0)));
}
BENCHMARK(BM_PriceMaterialCutLargeCatalogue)
    ->ArgNames({"since", "profiles"})
    ->ArgsProduct({{1, 2}, {1000, 5000}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same three runs on one catalogue read and one engine, so that the material and cutting
// runs take the items the price run calculated without reading the catalogue again; kept to
// compare with the figures measured this way before.
void BM_PriceMaterialCutOneEngine(benchmark::State &state)
{
    test::TestDb *db = benchDatabase(state);
    if (!db)
        return;
    test::ScriptedPrompt prompt;
    test::JobItems job = benchItems();
    GridModel supply(2, SupplyCol::Count), parts(2, PartsCol::Count), glass(2, GlassCol::Count), cut(2, CutCol::Columns);
    HCut(cut);
    ThreeRuns runs;
    for (auto _ : state) {
        const qint64 before = Db::roundTrips();
        CatalogueCache catalogue(db->company());
        JobMaterialLists materials;
        RunSettings rs;
        rs.DataDbName = db->company();
        rs.LengthUnitLabel = QStringLiteral("ซม.");
        Engine e(rs, job.items, catalogue, materials);
        job.keepPriced(e);
        e.keepCalculations = true;
        QElapsedTimer t;
        t.start();
        InstallPricing(e, PricingContext::load(db->company(), QString(), engine::RunMode::Price, rs.AreaUnitFactor));
        runs.failed += e.runItems(engine::RunMode::Price).failed;
        benchmark::DoNotOptimize(jobTotal(job, rs.AreaUnitFactor));
        runs.priceMs += double(t.nsecsElapsed()) / 1e6;
        t.restart();
        SupplyState supplyState;
        runs.failed += RunMaterialRequirements(e, supply, parts, glass, supplyState) ? 0 : 1;
        runs.materialMs += double(t.nsecsElapsed()) / 1e6;
        t.restart();
        runs.failed += RunCuttingList(e, cut) ? 0 : 1;
        runs.cutMs += double(t.nsecsElapsed()) / 1e6;
        benchmark::DoNotOptimize(cut.rows());
        runs.trips += Db::roundTrips() - before;
        ++runs.runs;
    }
    runs.report(state, cut.rows() - 1, false);
}
BENCHMARK(BM_PriceMaterialCutOneEngine)->Unit(benchmark::kMillisecond)->UseRealTime();

// The catalogue read alone, as a run starts: the catalogue tables, then each demo design with its
// pricing defaults and the off-cut stock. The part of the runs above that waits for the server.
void BM_CatalogueRead(benchmark::State &state)
{
    test::TestDb *db = benchDatabase(state);
    if (!db)
        return;
    qint64 trips = 0, runs = 0;
    for (auto _ : state) {
        const qint64 before = Db::roundTrips();
        CatalogueCache catalogue(db->company());
        catalogue.load();
        for (const char *id : {"sl2s0101", "opno0101", "fixf0101"}) {
            benchmark::DoNotOptimize(catalogue.design(QString::fromLatin1(id)).lines.size());
            benchmark::DoNotOptimize(catalogue.maker(QString::fromLatin1(id)));
        }
        benchmark::DoNotOptimize(catalogue.offcutAllowance());
        benchmark::DoNotOptimize(catalogue.stockBarsByNo(1));
        trips += Db::roundTrips() - before;
        ++runs;
    }
    state.counters["round_trips"] = double(trips) / double(std::max<qint64>(runs, 1));
}
BENCHMARK(BM_CatalogueRead)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char **argv)
{
    qv::KeepFreedMemory();  // as the program does at start-up
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    database().reset();
    return 0;
}

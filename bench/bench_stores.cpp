// Eight workstations storing at once on the private MariaDB: counter sales (four lines with their
// stock), tax invoices (two lines), first job saves and number draws, mixed, each workstation a
// thread with its own connection (tests/support/StoreLoad.h). Reports the stores per second, the
// round trips per store and the transactions run again after a lock conflict; a run whose result
// is not exact (an error, a number twice or missing, stock off) is reported as an error.
// Run with the test server's address in the environment (see ./test or scripts/db env).
#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include "base/Database.h"
#include "support/StoreLoad.h"
#include "support/TestDb.h"

using namespace qv;

namespace {

void BM_EightWorkstationsMixedStores(benchmark::State &state)
{
    if (!test::TestDb::available()) {
        state.SkipWithError("no test database server (QV_TEST_DB_* not set)");
        return;
    }
    test::TestDb db;
    test::StoreLoad load(db.company());
    const int rounds = int(state.range(0));
    qint64 stores = 0, trips = 0, retries = 0;
    for (auto _ : state) {
        state.PauseTiming();
        load.reset();
        state.ResumeTiming();
        const qint64 tripsBefore = Db::roundTrips(), retriesBefore = Db::transactionRetries();
        const test::StoreLoad::Result r = load.run(rounds);
        trips += Db::roundTrips() - tripsBefore;
        retries += Db::transactionRetries() - retriesBefore;
        stores += r.sales + r.invoices + r.jobs + r.draws;
        state.PauseTiming();
        const QString wrong = load.check(r);
        if (!wrong.isEmpty()) {
            state.SkipWithError(qPrintable(wrong));
            return;
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(stores);
    state.counters["round_trips_per_store"] = double(trips) / double(std::max<qint64>(stores, 1));
    state.counters["retries"] = double(retries);
}
BENCHMARK(BM_EightWorkstationsMixedStores)->Arg(12)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

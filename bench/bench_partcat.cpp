// The part and glass catalogue windows' reads and saves at workshop scale on the private MariaDB:
// the part price search of a group of 9,899 parts (every key left), the save of as many price edits (one
// transaction), and the stock list of an item with 10,000 rows. The target is below 150 ms for
// a search or list and below 1 s for the save.
// Run with the test server's address in the environment (see ./test or scripts/db env).
#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <memory>

#include "base/Database.h"
#include "base/Grid.h"
#include "catalogue/GlassTables.h"
#include "catalogue/PartPrices.h"
#include "support/TestDb.h"

using namespace qv;
using namespace qv::catalogue;

namespace {

constexpr int Rows = 10000;
constexpr int Parts = 9899;  // every four-digit key after the demo's

struct Fixture {
    test::TestDb db{true};
    Fixture()
    {
        const QString c = db.company();
        Db::execute(c, QStringLiteral(
            "insert into partprice (pt_no,pt_field,pt_group,pt_nocol,pt_desc,pt_unct,pt_image,pt03,pti03,pts03) "
            "with recursive s(n) as (select 1 union all select n+1 from s where n<%1) "
            "select 100+n, lpad(100+n,4,'0'), 6, 1, concat('อุปกรณ์ ',n), 'ตัว', repeat('x',2000), n, n/2, n%100 from s")
                               .arg(Parts));
        Db::execute(c, QStringLiteral(
            "insert into glsstock (gs_no,gs_id,gs_gp_mark,gs_gt_code,gs_fullsize,gs_size,gs_amount) "
            "with recursive s(n) as (select 1 union all select n+1 from s where n<%1) "
            "select 100+n, '01', '01', '05', 1, concat(24+n%48,'x',36+n%60), n%20 from s").arg(Rows));
    }
};

Fixture *fixture()
{
    static std::unique_ptr<Fixture> f;
    if (!f)
        f = std::make_unique<Fixture>();
    return f.get();
}

void BM_PartPriceSearch(benchmark::State &state)
{
    if (!test::TestDb::available()) {
        state.SkipWithError("no test database server (QV_TEST_DB_* not set)");
        return;
    }
    const QString c = fixture()->db.company();
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadPartPrices(c, 6, QStringLiteral("03"), false).size());
}
BENCHMARK(BM_PartPriceSearch)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PartPriceSave(benchmark::State &state)
{
    if (!test::TestDb::available()) {
        state.SkipWithError("no test database server (QV_TEST_DB_* not set)");
        return;
    }
    const QString c = fixture()->db.company();
    const auto parts = ReadPartPrices(c, 6, QStringLiteral("03"), false);
    double bump = 0;
    for (auto _ : state) {
        ChangeList changes;
        bump += 1;
        for (const PartPriceRow &p : parts)
            changes.record(p.field, QStringLiteral("pt03"), p.price + bump);
        benchmark::DoNotOptimize(SavePartPrices(c, changes));
    }
    state.counters["rows"] = double(parts.size());
}
BENCHMARK(BM_PartPriceSave)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GlassStockList(benchmark::State &state)
{
    if (!test::TestDb::available()) {
        state.SkipWithError("no test database server (QV_TEST_DB_* not set)");
        return;
    }
    const QString c = fixture()->db.company();
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadGlassStock(c, QStringLiteral("01"), QStringLiteral("01"), 1).size());
}
BENCHMARK(BM_GlassStockList)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

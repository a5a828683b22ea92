// A new design published over the three companies of a group, of ten pieces and of 1,000, each
// piece naming a profile number of its own: the save asks the server as often at 1,000 pieces as at
// ten (round_trips), the keys the pieces name being kept by one statement per table in each
// company. Each runs five times; the median is the figure.
// Run with the test server's address in the environment (see ./test or scripts/db env).
#include <benchmark/benchmark.h>
#include <QApplication>
#include <memory>

#include "base/Database.h"
#include "base/GridModel.h"
#include "designs/DesignStore.h"
#include "support/DesignCopies.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"

using namespace qv;

namespace {

struct Fixture {
    std::unique_ptr<test::TestDb> db;
    QStringList companies;
};

Fixture &fixture()
{
    static Fixture f;
    if (!f.db) {
        f.db = std::make_unique<test::TestDb>(true);
        f.companies = {f.db->company(), f.db->addCompany(QStringLiteral("00002"), true),
                       f.db->addCompany(QStringLiteral("00003"), true)};
    }
    return f;
}

void publish(benchmark::State &state, int pieces)
{
    if (!test::TestDb::available()) {
        state.SkipWithError("no test database server (QV_TEST_DB_* not set)");
        return;
    }
    const Fixture &f = fixture();
    test::ScriptedPrompt prompt;
    GridModel grid;
    test::ManyPiecesGrid(grid, f.companies.first(), pieces);
    catalogue::ReplayOptions quiet;
    quiet.showSavedMessage = false;
    int round = 0;
    for (auto _ : state) {
        // Each round a design of its own: the work type has room for 99.
        ++round;
        const designs::DesignSave save = test::NewDesignSave(
            QStringLiteral("sl2s01"), QStringLiteral("B%1-%2").arg(pieces).arg(round), QStringLiteral("บาน %1/%2").arg(pieces).arg(round));
        const qint64 before = Db::roundTrips();
        if (!designs::SaveDesign(f.companies, save, grid, quiet).completed)
            state.SkipWithError("the publish did not complete");
        state.counters["round_trips"] = double(Db::roundTrips() - before);
    }
}
BENCHMARK_CAPTURE(publish, 10pieces, 10)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(publish, 1000pieces, 1000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fixture().db.reset();  // the databases go before the application
    return 0;
}

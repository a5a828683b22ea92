// A new design published over the three companies of a group, of ten pieces and of 1,000, each
// piece naming a profile number of its own: the save asks the server as often at 1,000 pieces as at
// ten (round_trips), the keys the pieces name being kept by one statement per table in each
// company. The catalogue's order of 10,000 design groups and the template links of 10,000 tempered
// designs are saved likewise at ten rows and at all of them: the same requests (round_trips) and
// the same statements the server counts (server_statements) at both. Each runs five times; the
// median is the figure.
// Run with the test server's address in the environment (see ./test or scripts/db env).
#include <benchmark/benchmark.h>
#include <QApplication>
#include <memory>

#include "base/Database.h"
#include "base/GridModel.h"
#include "designs/CatalogueEntries.h"
#include "designs/DesignStore.h"
#include "items/ReportLink.h"
#include "support/ServerCounts.h"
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

constexpr int ManyRows = 10000;

// 10,000 design groups and 10,000 tempered designs in the first company, made once.
const QString &manyRowsCompany()
{
    static bool made = false;
    const QString &c = fixture().companies.first();
    if (!made) {
        made = true;
        for (int at = 0; at < ManyRows; at += 1000) {
            QStringList groups, designs;
            QVariantList groupBinds, designBinds;
            for (int i = at; i < at + 1000; ++i) {
                groups << QStringLiteral("(?,?,?,?)");
                // Keys of three characters, as the column holds them: 000 .. 7pr, which no demo group uses.
                groupBinds << 50000 + i << QString::number(i, 36).rightJustified(3, QLatin1Char('0')) << QStringLiteral("กลุ่ม %1").arg(i) << i;
                designs << QStringLiteral("(?,?,?,'')");
                designBinds << 50000 + i << QStringLiteral("etctmpm%1").arg(i, 5, 10, QLatin1Char('0')) << QStringLiteral("เทมเปอร์ %1").arg(i);
            }
            Db::execute(c, QStringLiteral("insert into imggroup (ig_no,ig_key,ig_desc,ig_sort) values ") + groups.join(QLatin1Char(',')),
                        groupBinds);
            Db::execute(c, QStringLiteral("insert into maker (mk_id,mk_cod,mk_name,mk_report) values ") + designs.join(QLatin1Char(',')),
                        designBinds);
        }
    }
    return c;
}

void countExchanges(benchmark::State &state, const test::Exchanges &e, int rows)
{
    state.counters["round_trips"] = double(e.sent);
    state.counters["server_statements"] = double(e.server);
    state.counters["rows"] = rows;
}

// The order of `rows` groups typed anew and saved, each claimed at the version read.
void orderSave(benchmark::State &state, int rows)
{
    if (!test::TestDb::available()) {
        state.SkipWithError("no test database server (QV_TEST_DB_* not set)");
        return;
    }
    const QString &c = manyRowsCompany();
    GridModel grid;
    designs::CatalogueOrderRead read;
    designs::FillOrderGrid(grid, c, QStringLiteral("L"), &read);
    static int round = 0;  // each repetition types orders none stored yet
    for (auto _ : state) {
        ++round;
        designs::TypedOrders typed;
        for (int i = 0; i < rows; ++i)
            typed[50000 + i] = qint64(round) * ManyRows + i;
        ClaimedPress press;
        const test::Exchanges e = test::ExchangesOf(c, [&] {
            if (designs::SaveCatalogueOrder(c, QStringLiteral("L"), typed, read, QStringLiteral("bench"), press) != rows)
                state.SkipWithError("not every row was written");
        });
        countExchanges(state, e, rows);
    }
}
BENCHMARK_CAPTURE(orderSave, 10rows, 10)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(orderSave, 10000rows, ManyRows)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// A template chosen for each of `rows` tempered designs and saved.
void templateLinkSave(benchmark::State &state, int rows)
{
    if (!test::TestDb::available()) {
        state.SkipWithError("no test database server (QV_TEST_DB_* not set)");
        return;
    }
    const QString &c = manyRowsCompany();
    GridModel grid;
    items::FillReportGrid(grid, items::LoadTemplateLinks(c));
    static int round = 0;  // each repetition chooses paths none stored yet
    for (auto _ : state) {
        ++round;
        std::vector<items::PathClick> clicks;
        for (int r = 1; r < grid.rows() && int(clicks.size()) < rows; ++r) {
            if (!grid.text(r, 0).startsWith(QLatin1String("etctmpm"))) continue;
            clicks.push_back({r, grid.text(r, 2)});
            grid.setText(r, 2, QStringLiteral("C:\\Forms\\%1\\%2.json").arg(round).arg(r));
        }
        const test::Exchanges e = test::ExchangesOf(c, [&] {
            if (items::SaveTemplateLinks(c, grid, clicks) != rows)
                state.SkipWithError("not every path was stored");
        });
        countExchanges(state, e, rows);
    }
}
BENCHMARK_CAPTURE(templateLinkSave, 10rows, 10)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(templateLinkSave, 10000rows, ManyRows)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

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

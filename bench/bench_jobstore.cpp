// Saves and reopens a 500-item job of the demo designs on the private MariaDB, as the job
// window's Save (a later save of a stored job) and the job history's reopen do: the snapshot
// written and read back, the grid refilled. The target is below 0.2 s for the pair.
// A customer deleted with its stored jobs, ten and 10,000 of them, each naming keys kept for it:
// the same requests (round_trips) and statements the server counts (server_statements) at both.
// Run with the test server's address in the environment (see ./test or scripts/db env).
#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <memory>
#include "base/Database.h"
#include "base/SharedState.h"
#include "DelayedLink.h"
#include "support/DemoItems.h"
#include "engine/Pricing.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"
#include "support/ItemRows.h"
#include "job/JobStore.h"
#include "job/JobWorkspace.h"
#include "base/NextKey.h"
#include "parties/Customers.h"
#include "support/ServerCounts.h"

using namespace qv;
using namespace qv::job;

namespace {


// A priced-looking job of the demo designs with descriptions that need escaping, of `items` items.
void fillJob(JobWorkspace &ws, int items)
{
    ws.layoutGrids(QStringLiteral("ซม."));
    ws.NewJob();
    const QString codes[] = {test::demoDesignCode(QStringLiteral("sl2s0101")),
                             test::demoDesignCode(QStringLiteral("opno0101"), QStringLiteral("01"), QStringLiteral("02")),
                             test::demoDesignCode(QStringLiteral("fixf0101"), QStringLiteral("02"), QStringLiteral("01"))};
    for (int i = 0; i < items; ++i) {
        const int r = ws.writeItemRow(
            0, test::RowInput(QStringLiteral("W%1").arg(i + 1), QStringLiteral("ห้อง %1; ชั้น %2 | ด้านหน้า").arg(i).arg(i % 4),
                              QString::number(120 + i % 50), QString::number(100 + i % 30), QString::number(1 + i % 3),
                              codes[i % 3], QStringLiteral("010000010001"), QStringLiteral("0101050501GN")));
        engine::PricedRow p;
        p.row = r;
        p.version = ws.rowVersion(r);
        p.cost = 1234.5 + i + PriceCol::Cost;
        p.labour = 1234.5 + i + PriceCol::Labour;
        p.profit = 1234.5 + i + PriceCol::Profit;
        p.price = 1234.5 + i + PriceCol::Price;
        p.discount = 1234.5 + i + PriceCol::Discount;
        p.amount = 1234.5 + i + PriceCol::Amount;
        ws.applyPriced(p);
    }
}

void saveAndReopen(benchmark::State &state, int delayMs, int items)
{
    if (!test::TestDb::available()) {
        state.SkipWithError("no test database server (QV_TEST_DB_* not set)");
        return;
    }
    test::TestDb db(true);
    test::ScriptedPrompt prompt;
    JobState job;
    JobWorkspace ws(job);
    fillJob(ws, items);
    SaveContext ctx;
    ctx.companyDb = db.company();
    ctx.appTitle = QStringLiteral("Quorvane");
    if (SaveFirst(ws, ctx, {QStringLiteral("C0001"), QStringLiteral("งานใหญ่"), QString(), QStringLiteral("0")}).outcome !=
        SaveOutcome::Saved) {
        state.SkipWithError("first save failed");
        return;
    }
    const int jobNo = job.JobNo;
    // A workstation on the loopback, or across a network of the argument's delay each way.
    const bench::Workstation desk(db.settings(), delayMs);
    if (!desk.ready()) {
        state.SkipWithError("no delayed link");
        return;
    }
    // The connection through the link opened (and its session pinned) before the count begins:
    // the figure is the pair's own commands, not the handshake's spread over the iterations.
    Db::scalar(db.company(), QStringLiteral("select 1"));
    qint64 trips = 0;
    // The statements the server ran on the session, as it counts them (each of a request sent
    // together counted apart), less the asking and the stale tokens' clearing now and then.
    const QSet<QString> tokens = test::StoredTokens(db.company());
    const qint64 questions = test::ServerStatusCounts(db.company()).value(QStringLiteral("Questions"));
    const qint64 sent = desk.commands();
    for (auto _ : state) {
        const qint64 before = Db::roundTrips();
        if (SaveLater(ws, ctx).outcome != SaveOutcome::Saved) {
            state.SkipWithError("save failed");
            return;
        }
        OpenJob(ws, db.company(), jobNo, 10, ctx.appTitle);
        benchmark::DoNotOptimize(ws.mfgPrice.rows());
        trips += Db::roundTrips() - before;
    }
    if (ws.mfgPrice.rows() != items + 2)
        state.SkipWithError("the reopened job lost rows");
    const double pairs = double(std::max<qint64>(state.iterations(), 1));
    state.counters["round_trips_per_pair"] = double(trips) / pairs;
    if (delayMs > 0)
        state.counters["commands_on_the_wire_per_pair"] = double(desk.commands() - sent) / pairs;
    qint64 statements = test::ServerStatusCounts(db.company()).value(QStringLiteral("Questions")) - questions - 1;
    for (const QString &token : test::StoredTokens(db.company()))
        if (!tokens.contains(token) && token.startsWith(QLatin1Char('0'))) --statements;
    state.counters["server_statements_per_pair"] = double(statements) / pairs;
    state.counters["items"] = double(items);
}
void BM_SaveAndReopenJob(benchmark::State &state) { saveAndReopen(state, int(state.range(0)), 500); }
BENCHMARK(BM_SaveAndReopenJob)->ArgName("delay_ms")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
// A job of five items across the network: its save and reopen send as many commands as the
// 500-item job's (a snapshot of any length goes in the same statements).
void BM_SaveAndReopenSmallJob(benchmark::State &state) { saveAndReopen(state, int(state.range(0)), 5); }
BENCHMARK(BM_SaveAndReopenSmallJob)->ArgName("delay_ms")->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

std::unique_ptr<test::TestDb> &customerCompany()
{
    static std::unique_ptr<test::TestDb> db;
    if (!db)
        db = std::make_unique<test::TestDb>(false);
    return db;
}

void customerDelete(benchmark::State &state, int jobs)
{
    if (!test::TestDb::available()) {
        state.SkipWithError("no test database server (QV_TEST_DB_* not set)");
        return;
    }
    const QString c = customerCompany()->company();
    for (auto _ : state) {
        state.PauseTiming();
        Db::execute(c, QStringLiteral("insert into customer (cs_no, cs_id, cs_name) values (1, 'C1', 'ลูกค้า')"));
        for (int at = 0; at < jobs; at += 1000) {
            QStringList rows;
            QVariantList binds;
            for (int i = at; i < std::min(jobs, at + 1000); ++i) {
                rows << QStringLiteral("(?,'C1',?)");
                binds << i + 1 << QStringLiteral("C1|%1|%2").arg(4000 + i).arg(70000 + i);
            }
            Db::execute(c, QStringLiteral("insert into jobhist (jh_no, jh_cs_id, jh_profile) values ") + rows.join(QLatin1Char(',')), binds);
        }
        ReadKeyTexts(c);
        const parties::Customer listed = parties::ListCustomers(c).front();
        state.ResumeTiming();
        const test::Exchanges e = test::ExchangesOf(c, [&] { parties::DeleteCustomer(c, listed); });
        state.counters["round_trips"] = double(e.sent);
        state.counters["server_statements"] = double(e.server);
        state.counters["jobs"] = jobs;
    }
}
BENCHMARK_CAPTURE(customerDelete, 10jobs, 10)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(customerDelete, 10000jobs, 10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    customerCompany().reset();  // the databases go before the application
    return 0;
}

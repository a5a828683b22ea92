// The job window with the demo catalogue (groups, work types and their pictures) on the private
// MariaDB, offscreen: what a clerk waits for after the login, and for the first press of the price
// run on a job of 500 items as the window shows it (its progress painted as it goes); and both again
// on a workstation whose server is across a link delaying every exchange 1 ms each way, with the
// commands they send on the wire.
#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>
#include "base/SharedState.h"
#include "BenchJob.h"
#include "DelayedLink.h"
#include "support/ItemRows.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"
#include "shell/forms/frmMain.h"
#include <QPushButton>

using namespace qv;

namespace {

std::unique_ptr<test::TestDb> &database()
{
    static std::unique_ptr<test::TestDb> db;
    return db;
}

// The demo's administrator signed in to the benchmark's books; false (the benchmark skipped) without
// a test server.
bool signIn(benchmark::State &state)
{
    if (!test::TestDb::available()) {
        state.SkipWithError("no test database server (QV_TEST_DB_* not set)");
        return false;
    }
    auto &db = database();
    if (!db) db = std::make_unique<test::TestDb>(true);
    LoginValues &v = App::instance().login;
    v.DataDbName = db->company();
    v.UserCode = QStringLiteral("admin");
    v.PosFlag = QStringLiteral("0");
    v.LengthUnitLabel = QStringLiteral("ซม.");
    v.RightsDenyList = QStringLiteral(".22.23.24");
    v.AppTitleText = QStringLiteral("Quorvane");
    App::instance().programDir = test::TestDb::sourcePath(QString());
    return true;
}

// The program's connections through a link of delayMs each way while it lives (straight for 0). What
// counted() runs is counted per iteration: its round trips, and its commands on the wire across the link.
class Desk {
public:
    Desk(benchmark::State &state, int delayMs) : state_(state), desk_(database()->settings(), delayMs)
    {
        // The connection through the link opened before the count.
        if (desk_.ready()) Db::scalar(database()->company(), QStringLiteral("select 1"));
    }
    bool ready() const { return desk_.ready(); }
    template <class Run>
    void counted(Run &&run)
    {
        const qint64 sent = desk_.commands(), trips = Db::roundTrips();
        run();
        sent_ += desk_.commands() - sent;
        trips_ += Db::roundTrips() - trips;
    }
    ~Desk()
    {
        const double n = double(std::max<qint64>(state_.iterations(), 1));
        state_.counters["round_trips"] = double(trips_) / n;
        if (sent_ > 0) state_.counters["commands_on_the_wire"] = double(sent_) / n;
    }

private:
    benchmark::State &state_;
    bench::Workstation desk_;
    qint64 sent_ = 0, trips_ = 0;
};

void openJobWindow(benchmark::State &state, int delayMs)
{
    if (!signIn(state))
        return;
    test::ScriptedPrompt prompt;
    Desk desk(state, delayMs);
    if (!desk.ready()) return state.SkipWithError("no delayed link");
    for (auto _ : state)
        desk.counted([] {
            frmMain w;
            benchmark::DoNotOptimize(w.catalogue().size());
        });
    if (!prompt.shown.isEmpty()) state.SkipWithError(qPrintable(prompt.lastText()));
}
void BM_OpenJobWindow(benchmark::State &state) { openJobWindow(state, 0); }
BENCHMARK(BM_OpenJobWindow)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_OpenJobWindowAcrossLink(benchmark::State &state) { openJobWindow(state, int(state.range(0))); }
BENCHMARK(BM_OpenJobWindowAcrossLink)->ArgName("delay_ms")->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The price button pressed the first time after the 500 items were typed, in a window shown.
void firstPriceInWindow(benchmark::State &state, int delayMs)
{
    if (!signIn(state))
        return;
    test::ScriptedPrompt prompt;
    Desk desk(state, delayMs);
    if (!desk.ready()) return state.SkipWithError("no delayed link");
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<frmMain>();
        w->show();
        bench::fillJob([&w](const QString &userCode, const QString &description, const QString &width, const QString &height,
                            const QString &quantity, const QString &itemCode) {
            w->workspace().writeItemRow(0, test::RowInput(userCode, description, width, height, quantity, itemCode));
        });
        auto *price = w->findChild<QPushButton *>(QStringLiteral("cmdPrice"));
        state.ResumeTiming();
        desk.counted([price] { price->click(); });
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
    state.counters["items"] = bench::JobItems;
    if (!prompt.shown.isEmpty()) state.SkipWithError(qPrintable(prompt.lastText()));
}
void BM_FirstPriceInWindow(benchmark::State &state) { firstPriceInWindow(state, 0); }
BENCHMARK(BM_FirstPriceInWindow)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_FirstPriceInWindowAcrossLink(benchmark::State &state) { firstPriceInWindow(state, int(state.range(0))); }
BENCHMARK(BM_FirstPriceInWindowAcrossLink)->ArgName("delay_ms")->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    database().reset();
    return 0;
}

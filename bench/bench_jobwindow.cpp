// The job window with the demo catalogue (groups, work types and their pictures) on the private
// MariaDB, offscreen: what a clerk waits for after the login, and for the first press of the price
// run on a job of 500 items as the window shows it (its progress painted as it goes).
#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>
#include "base/SharedState.h"
#include "BenchJob.h"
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

void BM_OpenJobWindow(benchmark::State &state)
{
    if (!signIn(state))
        return;
    test::ScriptedPrompt prompt;
    for (auto _ : state) {
        frmMain w;
        benchmark::DoNotOptimize(w.catalogue().size());
    }
    if (!prompt.shown.isEmpty()) state.SkipWithError(qPrintable(prompt.lastText()));
}
BENCHMARK(BM_OpenJobWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

// The price button pressed the first time after the 500 items were typed, in a window shown.
void BM_FirstPriceInWindow(benchmark::State &state)
{
    if (!signIn(state))
        return;
    test::ScriptedPrompt prompt;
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
        price->click();
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
    state.counters["items"] = bench::JobItems;
    if (!prompt.shown.isEmpty()) state.SkipWithError(qPrintable(prompt.lastText()));
}
BENCHMARK(BM_FirstPriceInWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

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

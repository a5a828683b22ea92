// Opening the job window with the demo catalogue (groups, work types and their pictures) on the
// private MariaDB, offscreen: what a clerk waits for after the login.
#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>
#include "base/SharedState.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"
#include "shell/forms/frmMain.h"

using namespace qv;

namespace {

std::unique_ptr<test::TestDb> &database()
{
    static std::unique_ptr<test::TestDb> db;
    return db;
}

void BM_OpenJobWindow(benchmark::State &state)
{
    if (!test::TestDb::available()) {
        state.SkipWithError("no test database server (QV_TEST_DB_* not set)");
        return;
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
    test::ScriptedPrompt prompt;
    for (auto _ : state) {
        frmMain w;
        benchmark::DoNotOptimize(w.catalogue().size());
    }
    if (!prompt.shown.isEmpty()) state.SkipWithError(qPrintable(prompt.lastText()));
}
BENCHMARK(BM_OpenJobWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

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

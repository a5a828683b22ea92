// The QR-label production list of a 500-item job of the demo designs (a few thousand pieces):
// the job is priced and cut once, then each iteration stages mode "Q" (item rows, piece rows,
// one QR per piece) and renders the label sheets to PDF. Reports staging and render times,
// the label count, the distinct texts laid out (each once per sheet) and the megabytes left
// staged. Run with the test server's address in the environment (scripts/db env).
#include <benchmark/benchmark.h>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <memory>
#include "base/Database.h"
#include "base/Memory.h"
#include "base/GridModel.h"
#include "engine/CatalogueCache.h"
#include "engine/CuttingList.h"
#include "engine/Engine.h"
#include "engine/ItemInput.h"
#include "engine/MaterialLists.h"
#include "engine/Pricing.h"
#include "printing/ProductionList.h"
#include "printing/ReportRun.h"
#include "support/DemoItems.h"
#include "support/GridShows.h"
#include "support/JobItems.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"

using namespace qv;
using namespace qv::engine;

namespace {

constexpr int JobItems = 500;

struct Job {
    std::unique_ptr<test::TestDb> db;
    GridModel price;
    CuttingListRecord cut;
    printing::JobRows items;  // the priced grid's rows as records, what the print reads
    bool ok = false;
};

Job &benchJob()
{
    static Job j;
    if (j.db || !test::TestDb::available()) return j;
    j.db = std::make_unique<test::TestDb>(true);
    const QString kinds[] = {test::demoDesignCode("sl2s0101", "01", "01", "0"), test::demoDesignCode("opno0101", "01", "02", "0"),
                             test::demoDesignCode("fixf0101", "02", "01", "0")};
    test::JobItems job;
    for (int i = 0; i < JobItems; ++i)
        job.add(QString(), QStringLiteral("item"), QString::number(100 + 10 * (i % 7)), QString::number(100 + 5 * (i % 5)),
                QString::number(1 + i % 3), kinds[i % 3]);
    test::ScriptedPrompt prompt;
    CatalogueCache catalogue(j.db->company());
    JobMaterialLists materials;
    RunSettings rs;
    rs.DataDbName = j.db->company();
    rs.LengthUnitLabel = QStringLiteral("ซม.");
    Engine e(rs, job.items, catalogue, materials);
    job.keepPriced(e);
    InstallPricing(e, PricingContext::load(j.db->company(), QString(), engine::RunMode::Price, rs.AreaUnitFactor));
    e.runItems(engine::RunMode::Price);
    job.showIn(j.price, rs.LengthUnitLabel, rs.AreaUnitFactor);
    j.cut = RunCuttingRecords(e);
    j.ok = j.cut.ok;
    for (int r = 1; r <= j.price.rows() - 2; ++r)
        j.items.push_back({ItemInputOfRow(j.price, r), {}});
    return j;
}

void BM_ProductionLabels(benchmark::State &state)
{
    Job &j = benchJob();
    if (!j.db || !j.ok) {
        state.SkipWithError("no test database server, or the cutting run failed");
        return;
    }
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("Report"));
    const QDir src(QStringLiteral(QV_SOURCE_DIR "/Report"));
    for (const QString &f : src.entryList(QDir::Files))
        QFile::copy(src.filePath(f), QDir(dir.path()).filePath(QStringLiteral("Report/") + f));
    printing::ProductionInput in;
    in.programDir = dir.path();
    in.companyDb = j.db->company();
    in.mode = QStringLiteral("Q");
    in.refer = {QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"), QString()};
    in.lengthUnitLabel = QStringLiteral("ซม.");
    double stageMs = 0, renderMs = 0, runs = 0, labels = 0, texts = 0;
    qint64 trips = 0;
    for (auto _ : state) {
        const qint64 before = Db::roundTrips();
        QElapsedTimer t;
        t.start();
        const QList<printing::ReportRequest> reqs = printing::StageProductionList(in, j.items, j.cut.pieces);
        stageMs += double(t.nsecsElapsed()) / 1e6;
        t.restart();
        auto doc = printing::OpenReport(dir.path(), reqs[0]);
        doc->writePdf(QDir(dir.path()).filePath(QStringLiteral("labels.pdf")));
        texts = doc->laidOutTexts();
        renderMs += double(t.nsecsElapsed()) / 1e6;
        trips += Db::roundTrips() - before;
        ++runs;
    }
    // QV_BENCH_PDF=path keeps the last sheet, to set one build's labels beside another's.
    if (const QString keep = qEnvironmentVariable("QV_BENCH_PDF"); !keep.isEmpty()) {
        QFile::remove(keep);
        QFile::copy(QDir(dir.path()).filePath(QStringLiteral("labels.pdf")), keep);
    }
    QSqlQuery q(printing::Staging(dir.path()).db());
    q.exec(QStringLiteral("select count(*) from qrcode"));
    if (q.next()) labels = q.value(0).toDouble();
    // What the run leaves staged (the pages in use of the staging file): every piece's profile
    // picture copied into its row made most of it.
    double stagedMb = 0;
    q.exec(QStringLiteral("select (select page_count from pragma_page_count()) - (select freelist_count from pragma_freelist_count()),"
                          " (select page_size from pragma_page_size())"));
    if (q.next()) stagedMb = q.value(0).toDouble() * q.value(1).toDouble() / 1e6;
    state.counters["staging_and_qr_ms"] = stageMs / std::max(runs, 1.0);
    state.counters["render_ms"] = renderMs / std::max(runs, 1.0);
    state.counters["labels"] = labels;
    state.counters["texts_laid_out"] = texts;
    state.counters["round_trips"] = double(trips) / std::max(runs, 1.0);
    state.counters["cut_rows"] = double(j.cut.pieces.size());
    state.counters["staged_mb"] = stagedMb;
}
BENCHMARK(BM_ProductionLabels)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char **argv)
{
    qv::KeepFreedMemory();  // as the program does at start-up
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    benchJob().db.reset();
    return 0;
}

// A 500-item demo quotation with design pictures (rptQuoteImg), as the print button runs it:
// the price rows and their pictures staged in Report/Data.db, then every page rendered to PDF.
// Reports the time of one print and the pictures decoded per run (each distinct picture once).
// The quotation and the BOQ staged of the same job on the loopback and across a network of 1 ms
// each way, with the commands they send on the wire: a read per item is a round trip each.
// Run with the test server's address in the environment (see ./test or scripts/db env).
#include <benchmark/benchmark.h>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <memory>
#include "base/Database.h"
#include "base/GridModel.h"
#include "DelayedLink.h"
#include "engine/Engine.h"
#include "printing/JobDocuments.h"
#include "printing/JobFixture.h"
#include "support/TestDb.h"

using namespace qv;
using namespace qv::printing;

namespace {

constexpr int JobItems = 500;

QByteArray designPicture(const QColor &c)
{
    QImage img(480, 360, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(QPen(c, 14));
    p.drawRect(40, 30, 400, 300);
    p.drawLine(240, 30, 240, 330);
    p.end();
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPG", 85);
    return b;
}

struct Fixture {
    std::unique_ptr<test::TestDb> db;
    QTemporaryDir folder;
    GridModel grid;
};

Fixture &fixture()
{
    static Fixture f;
    if (!f.db) {
        f.db = std::make_unique<test::TestDb>(true);
        test::addJobTables(*f.db);
        const QString company = f.db->company();
        const char *designs[] = {"sl2s0101", "opno0101", "fixf0101"};
        const QColor colours[] = {Qt::darkGreen, Qt::darkBlue, Qt::darkRed};
        for (int i = 0; i < 3; ++i)
            Db::execute(company, QStringLiteral("update jobitem set ji_image=? where ji_jobid=?"),
                        {designPicture(colours[i]), QString::fromLatin1(designs[i])});
        QDir(f.folder.path()).mkpath(QStringLiteral("Report"));
        const QDir src(QStringLiteral(QV_SOURCE_DIR "/Report"));
        for (const QString &file : src.entryList(QDir::Files))
            QFile::copy(src.filePath(file), QDir(f.folder.path()).filePath(QStringLiteral("Report/") + file));
        QList<test::PriceRow> rows;
        for (int i = 0; i < JobItems; ++i) {
            const QString code = i % 10 == 9 ? QStringLiteral("ext0500")
                                             : test::itemCode(QString::fromLatin1(designs[i % 3]),
                                                              {{273, QStringLiteral("01")}, {277, QStringLiteral("02")},
                                                               {281, QStringLiteral("01")}, {283, QStringLiteral("02")}});
            rows.append({code, QStringLiteral("หน้าต่างบานเลื่อน %1").arg(i + 1), QStringLiteral("160.0"),
                         QStringLiteral("110.0"), QStringLiteral("2"), QStringLiteral("2,345.50"), QStringLiteral("300.25"),
                         QStringLiteral("2,900.00"), QStringLiteral("0.00"), QStringLiteral("5,800.00"),
                         QStringLiteral("120.00"), QStringLiteral("80.00"), QStringLiteral("60.00")});
        }
        test::fillPriceGrid(f.grid, rows, QStringLiteral("2,900,000.00"));
    }
    return f;
}

void BM_QuotationToPdf(benchmark::State &state)
{
    if (!test::TestDb::available()) {
        state.SkipWithError("no test database server");
        return;
    }
    Fixture &f = fixture();
    const QString company = f.db->company();
    const JobHeader job = test::savedJob();
    QuoteOptions o = LoadQuoteOptions(company, job.customerCode, job.jobDocNo, job.jobName, QStringLiteral("-")).options;
    o.printTarget = QStringLiteral("I");
    const QString pdf = QDir(f.folder.path()).filePath(QStringLiteral("quotation.pdf"));
    int pages = 0, decoded = 0;
    const JobRows rows = test::rowsOf(f.grid);
    for (auto _ : state) {
        const ReportRequest req = StageQuotation(f.folder.path(), company, job, rows, o);
        auto doc = OpenReport(f.folder.path(), req);
        doc->writePdf(pdf);
        pages = doc->pageCount();
        decoded = doc->decodedPictures();
    }
    // QV_BENCH_PDF=path keeps the quotation, to set one build's pages beside another's.
    if (const QString keep = qEnvironmentVariable("QV_BENCH_PDF"); !keep.isEmpty()) {
        QFile::remove(keep);
        QFile::copy(pdf, keep);
    }
    state.counters["pages"] = pages;
    state.counters["pictures_decoded"] = decoded;
    state.counters["pdf_kb"] = double(QFileInfo(pdf).size()) / 1024.0;
}
BENCHMARK(BM_QuotationToPdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Staging only: the rendering is the same at any delay and is measured above.
void stagedAcrossLink(benchmark::State &state, bool boq)
{
    if (!test::TestDb::available()) {
        state.SkipWithError("no test database server");
        return;
    }
    Fixture &f = fixture();
    const QString company = f.db->company();
    const JobHeader job = test::savedJob();
    QuoteOptions o = LoadQuoteOptions(company, job.customerCode, job.jobDocNo, job.jobName, QStringLiteral("-")).options;
    o.printTarget = QStringLiteral("I");
    const JobRows rows = test::rowsOf(f.grid);
    const bench::Workstation desk(f.db->settings(), int(state.range(0)));
    if (!desk.ready()) {
        state.SkipWithError("no delayed link");
        return;
    }
    Db::scalar(company, QStringLiteral("select 1"));  // the connection through the link opened before the count
    const qint64 sent = desk.commands();
    const qint64 trips = Db::roundTrips();
    for (auto _ : state) {
        const ReportRequest req = boq ? StageBoq(f.folder.path(), company, job, rows, {})
                                      : StageQuotation(f.folder.path(), company, job, rows, o);
        benchmark::DoNotOptimize(req.parameters.size());
    }
    const double n = double(std::max<qint64>(state.iterations(), 1));
    state.counters["round_trips"] = double(Db::roundTrips() - trips) / n;
    if (state.range(0) > 0)
        state.counters["commands_on_the_wire"] = double(desk.commands() - sent) / n;
    state.counters["items"] = double(rows.size());
}
void BM_QuotationStaged(benchmark::State &state) { stagedAcrossLink(state, false); }
BENCHMARK(BM_QuotationStaged)->ArgName("delay_ms")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_BoqStaged(benchmark::State &state) { stagedAcrossLink(state, true); }
BENCHMARK(BM_BoqStaged)->ArgName("delay_ms")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");  // a benchmark runs without a display too
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fixture().db.reset();
    return 0;
}

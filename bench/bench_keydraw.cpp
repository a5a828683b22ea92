// A key drawn from a full part list on a company with 20,000 stored jobs: the free numbers below
// the top are searched, passing over every key a stored job, a design, a stock or a counter line
// names. Target: well under a second per draw. What the stored jobs name is read once per
// database (measured on its own: the first full-list search after an upgrade reads every job) and
// kept beside the jobs; a draw after it asks only about the few free numbers. The top-of-list draw
// (the usual case) is measured too. Each runs five times; the median is the figure.
// Run with the test server's address in the environment (see ./test or scripts/db env).
#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <functional>
#include <memory>

#include "base/Database.h"
#include "base/NextKey.h"
#include "catalogue/CatalogueKeys.h"
#include "designs/OptionKeys.h"
#include "engine/ItemKeys.h"
#include "support/TestDb.h"

using namespace qv;

namespace {

constexpr int Jobs = 20000;
constexpr int RowsPerJob = 12;

QString inserts(const QString &head, int count, const std::function<QString(int)> &row)
{
    QString sql;
    for (int n = 1; n <= count; ++n) {
        sql += (n % 200 == 1) ? head + QStringLiteral(" VALUES ") : QStringLiteral(",");
        sql += row(n);
        if (n % 200 == 0 || n == count) sql += QStringLiteral(";\n");
    }
    return sql;
}

struct Fixture {
    test::TestDb db{true};
    Fixture()
    {
        const QString c = db.company();
        const KeySample *sample = FindKeySample(QStringLiteral("snapshot"));
        // Each job names a handful of parts among its rows, as priced jobs do.
        auto snapshot = [&](int n) {
            QString s;
            for (int r = 0; r < RowsPerJob; ++r)
                s += (*sample)(QStringLiteral("partprice.pt_field"), QStringLiteral("%1").arg(1 + (n * 7 + r * 13) % 9000, 4, 10, QLatin1Char('0')));
            return s;
        };
        db.runSql(c, inserts(QStringLiteral("insert into jobhist (jh_no,jh_running,jh_jobname,jh_profile)"), Jobs, [&](int n) {
            return QStringLiteral("(%1,'Q%1','งาน %1','%2')").arg(100000 + n).arg(snapshot(n));
        }));
        // The part list full but for a few numbers a stored job names and one nobody does.
        db.runSql(c, QStringLiteral("delete from partprice where pt_field regexp '^[0-9]{4}$' and pt_field+0 in (4321,7000)"));
        QString fill = inserts(QStringLiteral("insert ignore into partprice (pt_no,pt_field,pt_group,pt_desc)"), 9999, [](int n) {
            return QStringLiteral("(%1,'%2',1,'เติม')").arg(100000 + n).arg(n, 4, 10, QLatin1Char('0'));
        });
        db.runSql(c, fill);
        db.runSql(c, QStringLiteral("delete from partprice where pt_field in ('4321','7000','9001')"));
        // What the jobs name is read once, by the first search (measured on its own below).
        catalogue::DrawPartKeys({c}, 1);
    }
};

Fixture *&fixtureSlot()
{
    static Fixture *f = nullptr;
    return f;
}

Fixture *fixture()
{
    if (!fixtureSlot())
        fixtureSlot() = new Fixture;
    return fixtureSlot();
}

bool ready(benchmark::State &state)
{
    if (test::TestDb::available())
        return true;
    state.SkipWithError("no test database server (QV_TEST_DB_* not set)");
    return false;
}

void BM_PartKeyFromAFullList(benchmark::State &state)
{
    if (!ready(state))
        return;
    const QString c = fixture()->db.company();
    for (auto _ : state)
        benchmark::DoNotOptimize(catalogue::DrawPartKeys({c}, 1));
}
BENCHMARK(BM_PartKeyFromAFullList)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// The first search of a database whose stored jobs were never read (just upgraded).
void BM_FirstSearchReadsEveryStoredJob(benchmark::State &state)
{
    if (!ready(state))
        return;
    const QString c = fixture()->db.company();
    for (auto _ : state) {
        state.PauseTiming();
        Db::execute(c, QStringLiteral("delete from keyname"));
        Db::execute(c, QStringLiteral("delete from keyread"));
        state.ResumeTiming();
        benchmark::DoNotOptimize(catalogue::DrawPartKeys({c}, 1));
    }
}
BENCHMARK(BM_FirstSearchReadsEveryStoredJob)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

// A company as an earlier version left it (nothing of its stored texts kept, no largest key kept),
// upgraded: the upgrade reads what every stored job and design names (ReadKeyTexts, as
// quorvane-admin runs it for each company), and the first full-list search after it only asks.
// BM_UpgradeReadsEveryStoredText is what the upgrade spends on it; the search before the upgrade
// read it all itself (BM_FirstSearchReadsEveryStoredJob, with the largest keys kept).
// Measured on a shared machine (load 17): the first search without the upgrade 7.0 s (median of
// 3), after it 61 ms (median of 5); the upgrade's reading about 16 s, once per company.
void forgetKeptKeys(const QString &c)
{
    for (const char *table : {"keyname", "keyread", "keymark"})
        Db::execute(c, QStringLiteral("delete from ") + QLatin1String(table));
}

void BM_UpgradeReadsEveryStoredText(benchmark::State &state)
{
    if (!ready(state))
        return;
    const QString c = fixture()->db.company();
    for (auto _ : state) {
        state.PauseTiming();
        forgetKeptKeys(c);
        state.ResumeTiming();
        benchmark::DoNotOptimize(ReadKeyTexts(c));
    }
}
BENCHMARK(BM_UpgradeReadsEveryStoredText)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_FirstSearchAfterAnUpgrade(benchmark::State &state)
{
    if (!ready(state))
        return;
    const QString c = fixture()->db.company();
    for (auto _ : state) {
        state.PauseTiming();
        forgetKeptKeys(c);
        ReadKeyTexts(c);
        state.ResumeTiming();
        benchmark::DoNotOptimize(catalogue::DrawPartKeys({c}, 1));
    }
}
BENCHMARK(BM_FirstSearchAfterAnUpgrade)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

// The same company not upgraded: the first full-list search reads every stored text itself.
void BM_FirstSearchWithoutTheUpgrade(benchmark::State &state)
{
    if (!ready(state))
        return;
    const QString c = fixture()->db.company();
    for (auto _ : state) {
        state.PauseTiming();
        forgetKeptKeys(c);
        state.ResumeTiming();
        benchmark::DoNotOptimize(catalogue::DrawPartKeys({c}, 1));
    }
}
BENCHMARK(BM_FirstSearchWithoutTheUpgrade)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_ProfileKeyFromTheTop(benchmark::State &state)
{
    if (!ready(state))
        return;
    const QString c = fixture()->db.company();
    for (auto _ : state)
        benchmark::DoNotOptimize(catalogue::DrawProfileKeys({c}, 1));
}
BENCHMARK(BM_ProfileKeyFromTheTop)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete fixtureSlot();  // the databases go before the application
    return 0;
}

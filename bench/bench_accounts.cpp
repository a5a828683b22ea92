// Money windows on the private MariaDB: a cash-book month opened (its entries and the balance
// brought forward) out of 20,000 entries of 3 company profiles (target below 150 ms), a tax
// invoice of 50 lines issued: number, sale bill and lines, staging and the PDF (target below
// 0.5 s), and the exchanges of the saves of the clerk's rows (cash entries, pay terms, billing
// lines) counted at 10 and 10,000 rows. Run with the test server's address in the environment
// (see ./test).
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QTemporaryDir>
#include "accounts/BillingIssue.h"
#include "accounts/CashBook.h"
#include "accounts/PayTerm.h"
#include "base/Database.h"
#include "base/GridModel.h"
#include "base/RecordVersion.h"
#include "printing/PrintFixture.h"
#include "printing/ReportRun.h"
#include "support/ServerCounts.h"
#include "support/TestDb.h"
#include "support/OwnPress.h"

using namespace qv;

namespace {

// 20,000 entries over two years of months and three profiles, and a closing per month.
struct CashYears {
    test::TestDb db{true};
    CashYears()
    {
        // Entry numbers start again from 1 below, so whatever the table already holds is removed
        // before the fill.
        db.runSql(db.company(), QStringLiteral("delete from cashbook; delete from cashbalance;"));
        int no = 0;
        for (int batch = 0; batch < 20; ++batch) {
            QString sql = QStringLiteral("insert into cashbook values ");
            for (int i = 0; i < 1000; ++i) {
                // Month and profile use the number before it is raised, and since 24 is a multiple
                // of both 3 and 2, the month alone decides the profile. Month 17 is 2568-06 and 17
                // % 3 == 2, so its entries all belong to profile 3; that is the month the
                // benchmark opens, with 833 of the 20,000 entries. Changing 24 or the profile rule
                // can empty that pair.
                const int month = no % 24, profile = (no % 3 == 2) ? 3 : 1 + no % 2;
                ++no;
                // The numbered places are filled in the order of the arg calls: %1 is the comma,
                // left out for the first row of a batch, and %2 the entry number, used twice. The
                // first row gets number 1, date 2567-01-02, amounts 100 and 50, and profile 1.
                sql += QStringLiteral("%1(%2,'%3-%4-%5','รายการ %2',%6,%7,0,'','bench','%8')")
                           .arg(i ? QStringLiteral(",") : QString())
                           .arg(no)
                           .arg(2567 + month / 12)
                           .arg(month % 12 + 1, 2, 10, QLatin1Char('0'))
                           .arg(no % 28 + 1, 2, 10, QLatin1Char('0'))
                           .arg(no % 7 * 100)
                           .arg(no % 5 * 50)
                           .arg(profile);
            }
            // One insert carries 1,000 rows, so the fill takes 20 statements instead of 20,000.
            db.runSql(db.company(), sql + QLatin1Char(';'));
        }
        // Closes run from the oldest month to the newest, 2567-01 (m = 0) to 2568-11 (m = 22). The
        // last filled month, 2568-12, is left without a closing.
        for (int m = 0; m < 23; ++m)
            for (int p : {1, 2, 3})
                accounts::CloseMonth(db.company(), p, QStringLiteral("%1-%2").arg(2567 + m / 12).arg(m % 12 + 1, 2, 10, QLatin1Char('0')),
                                     QStringLiteral("bench"));
    }
};

// A tax invoice of profile 1 of `lines` alike lines (item: a text with %1 for the line's number).
accounts::BillingDocument taxInvoice(int lines, const QString &item, const QString &amount, const QString &tax,
                                     const QString &total)
{
    accounts::BillingDocument doc;
    doc.mode = accounts::BillingMode::Install;
    doc.companyNo = 1;
    doc.customerName = QStringLiteral("คุณประสิทธิ์ มั่นคง");
    doc.customerId = QStringLiteral("C0002");
    doc.date = QDate::currentDate();
    // The amounts go in as ready text and nothing is added up here, so the caller must pass
    // figures that agree, such as 1,000.00 + 70.00 = 1,070.00.
    for (int i = 1; i <= lines; ++i)
        doc.lines.push_back({QString::number(i), item.arg(i), amount, tax, total});
    return doc;
}

void BM_CashBookMonthOpens(benchmark::State &state)
{
    // SkipWithError only marks the run as failed and does not leave the function, so the return is
    // needed to keep the code below from reaching for a missing server.
    if (!test::TestDb::available()) {
        state.SkipWithError("no test database server (QV_TEST_DB_* not set)");
        return;
    }
    // Filled before the loop, so the inserts and closings stay out of the measured time. The
    // library may call this function several times while it settles the number of iterations, and
    // each call fills a database anew.
    CashYears data;
    for (auto _ : state) {
        const auto entries = accounts::LoadMonth(data.db.company(), 3, QStringLiteral("2568-06"));
        benchmark::DoNotOptimize(accounts::BroughtForward(data.db.company(), 3, QStringLiteral("2568-06")));
        // An empty or thin month would give a flattering time, so it fails the run instead of
        // reporting one.
        if (entries.size() < 200) state.SkipWithError("the month is not filled");
    }
}
// Wall-clock time is what counts here: the thread's CPU time would leave out the wait for the
// server.
BENCHMARK(BM_CashBookMonthOpens)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TaxInvoiceOf50LinesIssues(benchmark::State &state)
{
    if (!test::TestDb::available()) {
        state.SkipWithError("no test database server (QV_TEST_DB_* not set)");
        return;
    }
    test::TestDb db(true);
    test::ProgramFolder folder;
    QTemporaryDir out;
    const accounts::BillingDocument doc = taxInvoice(50, QStringLiteral("หน้าต่างบานเลื่อน ชุดที่ %1"), QStringLiteral("1,000.00"),
                                                     QStringLiteral("70.00"), QStringLiteral("1,070.00"));
    for (auto _ : state) {
        // The same document is issued again in each iteration, so the sale bills of earlier
        // iterations are still there when the next one is issued.
        const accounts::IssuedDocument issued =
            accounts::IssueBillingDocument(db.company(), folder.path(), doc, QDateTime::currentDateTime(), true);
        // The report opens from the request the issue returned, so it can only follow the issue;
        // both steps are inside the measured time.
        auto report = printing::OpenReport(folder.path(), issued.request);
        report->writePdf(out.filePath(QStringLiteral("invoice.pdf")));
    }
}
BENCHMARK(BM_TaxInvoiceOf50LinesIssues)->Unit(benchmark::kMillisecond)->UseRealTime();

// The saves whose rows are the clerk's, at 10 and 10,000 rows: the exchanges with the server and
// the statements it ran, counted (the same at both sizes when a save does not grow with its rows).
void countTrips(benchmark::State &state, const test::Exchanges &trips)
{
    // Counters are read once after the loop, so they show the exchanges of the last iteration, not
    // a sum over iterations.
    state.counters["rows"] = double(state.range(0));
    state.counters["exchanges"] = double(trips.sent);
    state.counters["server_statements"] = double(trips.server);
}

void BM_CashEntriesSaveTrips(benchmark::State &state)
{
    if (!test::TestDb::available()) {
        state.SkipWithError("no test database server (QV_TEST_DB_* not set)");
        return;
    }
    test::TestDb db(true);
    std::vector<accounts::CashEntry> entries(size_t(state.range(0)));
    for (size_t i = 0; i < entries.size(); ++i) {
        // Days run from 01 to 28 and start over, so entry 28 is dated 2567-06-01 again and no row
        // count makes an invalid date.
        entries[i].date = QStringLiteral("2567-06-%1").arg(int(i % 28) + 1, 2, 10, QLatin1Char('0'));
        entries[i].desc = QStringLiteral("รายการ %1").arg(i);
        entries[i].income = qint64(i) * 100 + 25;
    }
    test::Exchanges trips;
    for (auto _ : state) {
        // Clearing the tables is kept out of the time. It must still happen before each save, so
        // that the second iteration also writes into empty tables.
        state.PauseTiming();
        db.runSql(db.company(), QStringLiteral("delete from cashbook; delete from cashbalance;"));
        state.ResumeTiming();
        trips = test::ExchangesOf(db.company(), [&] { accounts::SaveEntries(db.company(), 1, QStringLiteral("bench"), entries, true); });
    }
    countTrips(state, trips);
}
// The iteration count is fixed at two, so the library does not repeat the 10,000-row save until it
// has enough time measured.
BENCHMARK(BM_CashEntriesSaveTrips)->Arg(10)->Arg(10000)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PayScheduleSaveTrips(benchmark::State &state)
{
    if (!test::TestDb::available()) {
        state.SkipWithError("no test database server (QV_TEST_DB_* not set)");
        return;
    }
    test::TestDb db(true);
    const QString co = db.company();
    // The job row the schedule belongs to is deleted and made again, so the insert does not meet a
    // row of the same running number.
    db.runSql(co, QStringLiteral("delete from payterm; delete from jobhist where jh_running='QT-BENCH';"
                                 "insert into jobhist (jh_no, jh_cs_id, jh_running, jh_jobname, jh_jobamt, jh_jobdate, "
                                 "jh_status, jh_payterm, jh_tax3, jh_tax7, jh_warr, jh_profile) values "
                                 "(99001,'C0002','QT-BENCH','bench',100000,'2026-03-15','2',0,0,0,0,'');"));
    // The percents below come from the whole-number division 10000 / n, so n has to divide 10000.
    // With n = 3 each line would get 33.33 and the sum would be 99.99.
    const int n = int(state.range(0));
    GridModel grid;
    accounts::TermLines lines;
    accounts::LayoutPayTermGrid(grid, 7);
    accounts::CreateSchedule(grid, lines, n, QString(), int64_t(10000000), accounts::TermRates{});
    // The percents make 100 at both sizes: 10 % each of 10, 0.01 % each of 10,000.
    for (accounts::TermLine &l : lines) l.percent = ExactDecimal{Int128(10000 / n), 2};
    accounts::ScheduleHeader h;
    h.running = QStringLiteral("QT-BENCH");
    h.terms = n;
    h.login = QStringLiteral("bench");
    test::Exchanges trips;
    for (auto _ : state) {
        // Each save changes what the next one has to claim, so the version is read again before
        // it. This read is within the measured time but outside ExchangesOf, so it is not among
        // the counted exchanges.
        h.readVersion = ReadRecordVersion(co, QStringLiteral("pay schedule"), h.running);
        trips = test::ExchangesOf(co, [&] { accounts::SaveSchedule(co, lines, h); });
    }
    countTrips(state, trips);
}
BENCHMARK(BM_PayScheduleSaveTrips)->Arg(10)->Arg(10000)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BillingLinesIssueTrips(benchmark::State &state)
{
    if (!test::TestDb::available()) {
        state.SkipWithError("no test database server (QV_TEST_DB_* not set)");
        return;
    }
    test::TestDb db(true);
    test::ProgramFolder folder;
    const accounts::BillingDocument doc = taxInvoice(int(state.range(0)), QStringLiteral("งาน %1"), QStringLiteral("100.00"),
                                                     QStringLiteral("7.00"), QStringLiteral("107.00"));
    test::Exchanges trips;
    for (auto _ : state)
        trips = test::ExchangesOf(db.company(), [&] {
            // Only the issue is counted; unlike the 50-line benchmark, no report is opened and no
            // PDF written.
            accounts::IssueBillingDocument(db.company(), folder.path(), doc, QDateTime::currentDateTime(), true);
        });
    countTrips(state, trips);
}
BENCHMARK(BM_BillingLinesIssueTrips)->Arg(10)->Arg(10000)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char **argv)
{
    // Set before QApplication is constructed, because Qt picks its platform plugin there. It
    // replaces any value the shell has set.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

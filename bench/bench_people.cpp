// Employees and pay on the private MariaDB: a month generated for 100 working employees (3,100
// rows; target below 1 s), the day sheet and one employee's month read from five years of stamps
// of 50 employees (target below 150 ms), and the month's statement staged and rendered to PDF
// (target below 1 s). Run with the test server's address in the environment (see ./test).
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QTemporaryDir>
#include "base/Database.h"
#include "base/GridModel.h"
#include "people/Stamps.h"
#include "people/Statement.h"
#include "printing/PrintFixture.h"
#include "printing/ReportRun.h"
#include "support/ServerCounts.h"
#include "support/TestDb.h"
#include "support/OwnPress.h"

using namespace qv;

namespace {

void addEmployees(const test::TestDb &db, int count)
{
    QString sql = QStringLiteral("delete from stamp; delete from employee; insert into employee "
                                 "(ep_id, ep_name, ep_dp_id, ep_salary, ep_typ_salary) values ");
    for (int i = 1; i <= count; ++i)
        sql += QStringLiteral("%1('%2', 'พนักงาน %2', '01', 400, 'D')")
                   .arg(i > 1 ? QStringLiteral(", ") : QString())
                   .arg(i, 4, 10, QLatin1Char('0'));
    db.runSql(db.company(), sql + QLatin1Char(';'));
}

void BM_GenerateMonth(benchmark::State &state)
{
    if (!test::TestDb::available()) {
        state.SkipWithError("no test database server (QV_TEST_DB_* not set)");
        return;
    }
    test::TestDb db;
    addEmployees(db, 100);
    for (auto _ : state) {
        state.PauseTiming();
        Db::execute(db.company(), QStringLiteral("delete from stamp"));
        state.ResumeTiming();
        const people::Generation g = people::GenerateMonth(db.company(), QDate(2024, 1, 15));
        if (g.rows != 3100)
            state.SkipWithError("the month was not made whole");
    }
}
BENCHMARK(BM_GenerateMonth)->Unit(benchmark::kMillisecond)->UseRealTime();

// Five years of months for 50 employees, made once for the reads below.
struct FiveYears {
    test::TestDb db;
    FiveYears()
    {
        addEmployees(db, 50);
        for (int m = 0; m < 60; ++m)
            people::GenerateMonth(db.company(), QDate(2020, 1, 1).addMonths(m));
    }
};

void BM_DaySheetAndMonthView(benchmark::State &state)
{
    if (!test::TestDb::available()) {
        state.SkipWithError("no test database server (QV_TEST_DB_* not set)");
        return;
    }
    FiveYears data;
    GridModel grid;
    people::SheetRead read;
    for (auto _ : state) {
        people::LoadDaySheet(data.db.company(), QDate(2023, 6, 14), true, grid);
        const people::MonthView v = people::LoadMonthView(data.db.company(), QStringLiteral("0025 พนักงาน 0025"),
                                                          QDate(2023, 6, 14), true, grid, &read);
        benchmark::DoNotOptimize(people::SummarisePay(grid, read, v.rate, v.payType, 60).net);
    }
}
BENCHMARK(BM_DaySheetAndMonthView)->Unit(benchmark::kMillisecond)->UseRealTime();

// The day sheet's save of every row changed, at 10 and 10,000 rows: the exchanges with the server
// and the statements it ran, counted (the same at both sizes when the save does not grow with
// its rows).
void BM_DaySheetSaveTrips(benchmark::State &state)
{
    if (!test::TestDb::available()) {
        state.SkipWithError("no test database server (QV_TEST_DB_* not set)");
        return;
    }
    const int rows = int(state.range(0));
    test::TestDb db;
    const QString co = db.company();
    // Ids 0000 .. 9999: the four characters an id has, one day's stamp each.
    QString sql = QStringLiteral("delete from stamp; delete from employee; insert into employee "
                                 "(ep_id, ep_name, ep_dp_id, ep_salary, ep_typ_salary) values ");
    for (int i = 0; i < rows; ++i)
        sql += QStringLiteral("%1('%2', 'พนักงาน %2', '01', 400, 'D')")
                   .arg(i ? QStringLiteral(", ") : QString())
                   .arg(i, 4, 10, QLatin1Char('0'));
    db.runSql(co, sql + QStringLiteral(";insert into stamp (st_no, st_ep_id, st_date) "
                                       "select row_number() over (order by ep_id), ep_id, '2024-05-07' from employee;"));
    GridModel grid;
    people::SheetRead read;
    int pass = 0;
    test::Exchanges trips;
    for (auto _ : state) {
        state.PauseTiming();
        people::LoadDaySheet(co, QDate(2024, 5, 7), true, grid, &read);
        ++pass;
        for (int r = 1; r < grid.rows(); ++r) {
            grid.setText(r, people::col::Site, QStringLiteral("ไซต์ %1").arg(pass));
            people::KeepTypedAmount(read, grid.text(r, people::col::Key), people::col::Pay, Fixed::fromDouble(pass + 0.25));
        }
        state.ResumeTiming();
        trips = test::ExchangesOf(co, [&] { people::SaveSheet(co, grid, read, QStringLiteral("bench")); });
    }
    state.counters["rows"] = rows;
    state.counters["exchanges"] = double(trips.sent);
    state.counters["server_statements"] = double(trips.server);
}
BENCHMARK(BM_DaySheetSaveTrips)->Arg(10)->Arg(10000)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StatementToPdf(benchmark::State &state)
{
    if (!test::TestDb::available()) {
        state.SkipWithError("no test database server (QV_TEST_DB_* not set)");
        return;
    }
    FiveYears data;
    test::ProgramFolder folder;
    QTemporaryDir out;
    for (auto _ : state) {
        printing::Staging staging(folder.path());
        printing::xCmp2Mdb(folder.path(), data.db.company());
        people::StageStatement(data.db.company(), staging.db(), QDate(2023, 6, 14));
        printing::ReportRequest request;
        request.templatePath = printing::ReportTemplatePath(folder.path(), QStringLiteral("rptStatement"));
        auto doc = printing::OpenReport(folder.path(), request);
        doc->writePdf(out.filePath(QStringLiteral("statement.pdf")));
    }
}
BENCHMARK(BM_StatementToPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

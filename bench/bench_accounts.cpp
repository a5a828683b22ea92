// Money windows on the private MariaDB: a cash-book month opened (its entries and the balance
// brought forward) out of 20,000 entries of 3 company profiles (target below 150 ms), and a tax
// invoice of 50 lines issued: number, sale bill and lines, staging and the PDF (target below
// 0.5 s). Run with the test server's address in the environment (see ./test).
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QTemporaryDir>
#include "accounts/BillingIssue.h"
#include "accounts/CashBook.h"
#include "base/Database.h"
#include "printing/PrintFixture.h"
#include "printing/ReportRun.h"
#include "support/TestDb.h"

using namespace qv;

namespace {

// 20,000 entries over two years of months and three profiles, and a closing per month.
struct CashYears {
    test::TestDb db{true};
    CashYears()
    {
        db.runSql(db.company(), QStringLiteral("delete from cashbook; delete from cashbalance;"));
        int no = 0;
        for (int batch = 0; batch < 20; ++batch) {
            QString sql = QStringLiteral("insert into cashbook values ");
            for (int i = 0; i < 1000; ++i) {
                const int month = no % 24, profile = (no % 3 == 2) ? 3 : 1 + no % 2;
                ++no;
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
            db.runSql(db.company(), sql + QLatin1Char(';'));
        }
        for (int m = 0; m < 23; ++m)
            for (int p : {1, 2, 3})
                accounts::CloseMonth(db.company(), p, QStringLiteral("%1-%2").arg(2567 + m / 12).arg(m % 12 + 1, 2, 10, QLatin1Char('0')),
                                     QStringLiteral("bench"));
    }
};

void BM_CashBookMonthOpens(benchmark::State &state)
{
    if (!test::TestDb::available()) {
        state.SkipWithError("no test database server (QV_TEST_DB_* not set)");
        return;
    }
    CashYears data;
    for (auto _ : state) {
        const auto entries = accounts::LoadMonth(data.db.company(), 3, QStringLiteral("2568-06"));
        benchmark::DoNotOptimize(accounts::BroughtForward(data.db.company(), 3, QStringLiteral("2568-06")));
        if (entries.size() < 200) state.SkipWithError("the month is not filled");
    }
}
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
    accounts::BillingDocument doc;
    doc.mode = accounts::BillingMode::Install;
    doc.companyNo = 1;
    doc.customerName = QStringLiteral("คุณประสิทธิ์ มั่นคง");
    doc.customerId = QStringLiteral("C0002");
    doc.date = QDate::currentDate();
    for (int i = 1; i <= 50; ++i)
        doc.lines.push_back({QString::number(i), QStringLiteral("หน้าต่างบานเลื่อน ชุดที่ %1").arg(i), QStringLiteral("1,000.00"),
                             QStringLiteral("70.00"), QStringLiteral("1,070.00")});
    for (auto _ : state) {
        const accounts::IssuedDocument issued =
            accounts::IssueBillingDocument(db.company(), folder.path(), doc, QDateTime::currentDateTime(), true);
        auto report = printing::OpenReport(folder.path(), issued.request);
        report->writePdf(out.filePath(QStringLiteral("invoice.pdf")));
    }
}
BENCHMARK(BM_TaxInvoiceOf50LinesIssues)->Unit(benchmark::kMillisecond)->UseRealTime();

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

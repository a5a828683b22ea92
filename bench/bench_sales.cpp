// Counter sales on the private MariaDB with the demo catalogue. BM_Store50LineSale stores one
// 50-line bill (whole bars, bars cut, pieces from an off-cut, parts whole and opened, glass sheets
// whole and cut) with its number and all its stock in one transaction; the targets are at most 10
// round trips per bill and below 30 ms. BM_EightCounters runs 8 counters (threads with their own
// connections) storing 100 one-bar bills each of the same profile, then checks that the bar count
// fell by exactly the bars sold and that every bill and document number exists once. Both report
// their round trips (statements sent to the server) beside their time; the bill also its exchanges
// on the wire, at most 10, with what the server counted (its statements, preparations, executions).
// Run with the test server's address in the environment (see ./test or scripts/db env).
#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <map>
#include "base/Database.h"
#include "base/Errors.h"
#include "DelayedLink.h"
#include "sales/SaleBill.h"
#include "sales/SaleStore.h"
#include "support/SaleLines.h"
#include "support/TestDb.h"
#include "support/OwnPress.h"

using namespace qv;
using namespace qv::sales;

namespace {

QStringList line(const QString &table, const QString &field, const QString &code, const QString &qty,
                 const QString &stock, const QString &spec, const QString &group = QString())
{
    return {"", table, field, code, "รายการ", "หน่วย", qty, "0", "100.00", "0", "100.00", stock, spec, "I", "6.54", group};
}

// Ten of each: bars whole, bars cut, off-cut pieces, parts whole and opened... 50 lines in all.
void fill50(SaleBill &bill)
{
    for (int i = 0; i < 10; ++i) {
        const QString field = QStringLiteral("0000%1").arg(1 + i % 5);
        AppendBillLine(bill, line("aluinfo", field, "SL", "1", "", "0105"));
        AppendBillLine(bill, line("aluinfo", field, "SL", "150", "M450", "0105", "3"));
        AppendBillLine(bill, line("aluinfo", "00001", "SL-101", "10", "C155", "0105", "900"));
        AppendBillLine(bill, i % 2 ? line("partprice", "0004", "P", "2", "", "00") : line("partprice", "0004", "P", "30", "M70", "00"));
        AppendBillLine(bill, i % 2 ? line("glsprice", "1", "010105", "1", "", "1") : line("glsprice", "1", "010105", "2", "M24x36", "1"));
    }
}

const char *kReset =
    "UPDATE alustockm SET s0105 = 500; UPDATE partprice SET pts00 = 500; UPDATE glsstock SET gs_amount = 500 WHERE gs_no = 1;"
    "DELETE FROM alustock WHERE as_no = 900; INSERT INTO alustock VALUES (900,'00001','SL-101',3,'05','01',165,30000,'X');";

// The server's own count of this thread's requests on the database's connection, by name.
std::map<QString, qint64> sessionCounts(const QString &db)
{
    Recordset rs;
    OpenRecordset(db, rs,
                  QStringLiteral("show session status where Variable_name in "
                                 "('Questions','Com_stmt_prepare','Com_stmt_execute','Com_stmt_reset','Com_stmt_close')"));
    std::map<QString, qint64> out;
    for (; !rs.eof(); rs.moveNext())
        out[rs.value(0).toString()] = rs.value(1).toLongLong();
    return out;
}

void BM_Store50LineSale(benchmark::State &state)
{
    if (!test::TestDb::available()) {
        state.SkipWithError("no test database server (QV_TEST_DB_* not set)");
        return;
    }
    test::TestDb db(true);
    SaleBill bill;
    fill50(bill);
    qint64 trips = 0;
    std::map<QString, qint64> server;  // what the server counted during the stores
    // A company's first rest of glass draws its number from the whole table, once; after it the
    // largest given is kept and comes with the locking read. The bills measured are those after.
    try {
        db.runSql(db.company(), QString::fromUtf8(kReset));
        StoreSale(db.company(), bill, SaleHeader{});
    } catch (const QvError &e) {
        state.SkipWithError(qPrintable(QStringLiteral("first store failed: %1 %2").arg(e.number()).arg(e.detail())));
        return;
    }
    // A workstation on the loopback, or across a network of the argument's delay each way.
    const bench::Workstation desk(db.settings(), int(state.range(0)));
    if (!desk.ready()) {
        state.SkipWithError("no delayed link");
        return;
    }
    qint64 wire = 0;
    for (auto _ : state) {
        state.PauseTiming();
        db.runSql(db.company(), QString::fromUtf8(kReset));
        const std::map<QString, qint64> counted = sessionCounts(db.company());
        const qint64 sent = desk.commands();
        state.ResumeTiming();
        const qint64 before = Db::roundTrips();
        try {
            benchmark::DoNotOptimize(StoreSale(db.company(), bill, SaleHeader{}));
        } catch (const QvError &e) {
            state.SkipWithError(qPrintable(QStringLiteral("store failed: %1 %2").arg(e.number()).arg(e.detail())));
            return;
        }
        trips += Db::roundTrips() - before;
        wire += desk.commands() - sent;
        state.PauseTiming();
        for (const auto &[name, count] : sessionCounts(db.company()))
            server[name] += count - counted.at(name) - (name == QLatin1String("Questions") ? 1 : 0);  // less the count's own
        state.ResumeTiming();
    }
    const double bills = double(std::max<qint64>(state.iterations(), 1));
    state.counters["round_trips_per_bill"] = double(trips) / bills;
    // Request and answer exchanges on the wire: each statement the data layer sends, and for a
    // statement prepared on the server its preparation and reset besides (its close has no answer).
    const double exchanges = double(trips + server["Com_stmt_prepare"] + server["Com_stmt_reset"]) / bills;
    if (exchanges > 10)
        state.SkipWithError(qPrintable(QStringLiteral("%1 exchanges on the wire per bill, more than 10").arg(exchanges)));
    state.counters["exchanges_per_bill"] = exchanges;
    state.counters["server_prepares_per_bill"] = double(server["Com_stmt_prepare"]) / bills;
    state.counters["server_executes_per_bill"] = double(server["Com_stmt_execute"]) / bills;
    state.counters["server_statements_per_bill"] = double(server["Questions"]) / bills;
    state.counters["lines"] = 50;
    if (state.range(0) > 0)
        state.counters["commands_on_the_wire_per_bill"] = double(wire) / bills;
}
BENCHMARK(BM_Store50LineSale)->ArgName("delay_ms")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EightCounters(benchmark::State &state)
{
    if (!test::TestDb::available()) {
        state.SkipWithError("no test database server (QV_TEST_DB_* not set)");
        return;
    }
    test::TestDb db(true);
    const QString co = db.company();
    constexpr int Counters = 8, Sales = 100;
    qint64 trips = 0;
    for (auto _ : state) {
        state.PauseTiming();
        db.runSql(co, QStringLiteral("DELETE FROM jobsale; DELETE FROM jobpos; UPDATE alustockm SET s0105 = 900 WHERE al_field = '00001';"));
        state.ResumeTiming();
        std::atomic<int> failures{0};
        const qint64 tripsBefore = Db::roundTrips();
        std::vector<QThread *> counters;
        for (int c = 0; c < Counters; ++c)
            counters.push_back(QThread::create([&] {
                for (int i = 0; i < Sales; ++i) {
                    SaleBill bill;
                    AppendBillLine(bill, line("aluinfo", "00001", "SL-101", "1", "", "0105"));
                    try {
                        StoreSale(co, bill, SaleHeader{});
                    } catch (const QvError &) {
                        ++failures;
                    }
                }
            }));
        for (QThread *t : counters) t->start();
        for (QThread *t : counters) {
            t->wait();
            delete t;
        }
        trips += Db::roundTrips() - tripsBefore;
        state.PauseTiming();
        const int end = Db::scalar(co, QStringLiteral("select s0105 from alustockm where al_field='00001'")).toInt();
        const int bills = Db::scalar(co, QStringLiteral("select count(distinct js_running2) from jobsale")).toInt();
        const int lines = Db::scalar(co, QStringLiteral("select count(distinct jp_no) from jobpos")).toInt();
        if (failures != 0 || 900 - end != Counters * Sales || bills != Counters * Sales || lines != Counters * Sales)
            state.SkipWithError(qPrintable(QStringLiteral("failures %1, bars sold %2, bills %3, lines %4")
                                               .arg(failures.load()).arg(900 - end).arg(bills).arg(lines)));
        state.ResumeTiming();
    }
    state.counters["sales"] = Counters * Sales;
    state.counters["round_trips_per_bill"] =
        double(trips) / double(std::max<qint64>(state.iterations(), 1) * Counters * Sales);
}
BENCHMARK(BM_EightCounters)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

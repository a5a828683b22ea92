// The part and glass catalogue at workshop scale on the private MariaDB: one part group of 9,800
// parts (four-digit keys the demo leaves free), each with a stored photograph, 10,000 glass stock
// rows and 10,000 glass items. The group is the first one, so the part editor opened as the menu
// opens it shows it at once. The windows open with their first search (the part editor, the part
// price window and the bulk part editor, pictures read only when shown), the stock list of a glass
// item, and the bulk saves of as many rows: the part price save, the bulk part editor's save and
// the glass window's save of its items' prices (a few statements, one transaction). Each save also
// runs on ten rows, where it asks the server as often as at all rows (round_trips). The gypsum
// board list's save of new boards runs at ten and at 9,000 boards (a part's key has four digits:
// a company adds no more), with the statements the server counted (server_statements). Targets: below
// 150 ms for a window with its first search or a list, below 1 s for a save. Each runs five times;
// the median is the figure.
// Run with the test server's address in the environment (see ./test or scripts/db env).
#include <benchmark/benchmark.h>
#include "DelayedLink.h"
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QSet>
#include <memory>

#include "base/Database.h"
#include "base/Grid.h"
#include "base/RecordVersion.h"
#include "base/SharedState.h"
#include "base/forms/GridView.h"
#include "base/forms/ShowModal.h"
#include "catalogue/GlassCatalogue.h"
#include "catalogue/GlassTables.h"
#include "catalogue/PartPrices.h"
#include "catalogue/PartsUnit.h"
#include "catalogue/forms/frmAddPart.h"
#include "catalogue/forms/frmPart.h"
#include "catalogue/forms/frmPartsUnit.h"
#include "items/GypsumBoards.h"
#include "support/ServerCounts.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"
#include "BenchPictures.h"
#include "support/OwnPress.h"

using namespace qv;
using namespace qv::catalogue;

namespace {

// The versions the rows were read at, carried from save to save as an open window carries them:
// one for the whole program, since every repetition of a save writes the same rows again.
ReadVersions &readVersions()
{
    static ReadVersions read;
    return read;
}

constexpr int Rows = 10000;
constexpr int Parts = 9800;  // four-digit keys the demo leaves free
constexpr qint64 BigGroup = 1;  // the first part group: the one a window shows when it opens

// Multi-row INSERTs of 500 rows each, built here: no server-side row generator (a recursive
// query stops at max_recursive_iterations on MariaDB 10.11).
QString inserts(const QString &head, int count, const std::function<QString(int)> &row)
{
    QString sql;
    for (int n = 1; n <= count; ++n) {
        sql += (n % 500 == 1) ? head + QStringLiteral(" VALUES ") : QStringLiteral(",");
        sql += row(n);
        if (n % 500 == 0 || n == count) sql += QStringLiteral(";\n");
    }
    return sql;
}

struct Fixture {
    test::TestDb db{true};
    Fixture()
    {
        const QString c = db.company();
        // Photographs of parts, a few different ones over the group (as a catalogue holds them).
        QStringList photos;
        for (int i = 0; i < 8; ++i) photos << QStringLiteral("0x") + QString::fromLatin1(bench::partPhoto(i).toHex());
        // The four-digit keys the demo leaves free, from 0100 on.
        QSet<int> taken;
        Recordset rs;
        OpenRecordset(c, rs, QStringLiteral("select pt_field from partprice"));
        for (; !rs.eof(); rs.moveNext())
            taken.insert(rs.textOr(QStringLiteral("pt_field")).toInt());
        rs.close();
        std::vector<int> keys;
        for (int k = 100; k <= 9999 && int(keys.size()) < Parts; ++k)
            if (!taken.contains(k)) keys.push_back(k);
        db.runSql(c, inserts(QStringLiteral("INSERT INTO partprice (pt_no,pt_field,pt_group,pt_nocol,pt_desc,pt_partno,"
                                            "pt_unct,pt_unsb,pt_uncl,pt_unit,pt_incvat,pt_pos,pt_image,pt03,pti03,pts03)"),
                             int(keys.size()), [&](int n) {
                                 return QStringLiteral("(%1,'%2',%3,1,'อุปกรณ์ %4','P-%4','ตัว','ตัว',1,1,'I','1',%5,%4,%6,%7)")
                                     .arg(20000 + n)
                                     .arg(keys[size_t(n - 1)], 4, 10, QLatin1Char('0'))
                                     .arg(BigGroup)
                                     .arg(n)
                                     .arg(photos[n % photos.size()])
                                     .arg(n / 2)
                                     .arg(n % 100);
                             }));
        db.runSql(c, inserts(QStringLiteral("INSERT INTO glsstock (gs_no,gs_id,gs_gp_mark,gs_gt_code,gs_fullsize,gs_size,gs_amount)"),
                             Rows, [](int n) {
                                 return QStringLiteral("(%1,'01','01','05',1,'%2x%3',%4)")
                                     .arg(20000 + n)
                                     .arg(24 + n % 48)
                                     .arg(36 + n % 60)
                                     .arg(n % 20);
                             }));
        // As many glass items, numbered from 20001 (two-digit kinds of three-digit glass ids).
        db.runSql(c, inserts(QStringLiteral("INSERT INTO glsprice (gp_no,gp_id,gp_msktype,gp_desc,gp_price)"), Rows, [](int n) {
            return QStringLiteral("(%1,'%2','%3','กระจก %1',100)")
                .arg(20000 + n)
                .arg(100 + n / 100, 3, 10, QLatin1Char('0'))
                .arg(n % 100, 2, 10, QLatin1Char('0'));
        }));
        App &app = App::instance();
        app.login.LoginName = QStringLiteral("bench");
        app.login.DataDbName = c;
        app.login.LengthMultiplier = 1;
        app.login.LengthUnitLabel = QStringLiteral("ซม.");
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

// The keys of the first `count` glass items the fixture adds.
QStringList glassItems(int count)
{
    QStringList keys;
    for (int n = 1; n <= count; ++n)
        keys << QString::number(20000 + n);
    return keys;
}

bool ready(benchmark::State &state)
{
    if (test::TestDb::available())
        return true;
    state.SkipWithError("no test database server (QV_TEST_DB_* not set)");
    return false;
}

void chooseData(QComboBox *c, const QVariant &data, bool activate = true)
{
    const int i = c->findData(data);
    c->setCurrentIndex(i);
    if (activate)
        emit c->activated(i);
}

void BM_PartEditorOpensWithFirstSearch(benchmark::State &state)
{
    if (!ready(state))
        return;
    fixture();
    test::ScriptedPrompt prompt;
    // As the menu opens it: the window reads its lists and the first group, then shows modally;
    // the modal run here draws the rows on screen and closes.
    int rows = 0;
    const ModalRunner before = SetModalRunner([&rows](QDialog *d) {
        d->resize(1000, 700);
        d->show();
        auto *grid = d->findChild<GridView *>(QStringLiteral("mfgAddPart"));
        grid->viewport()->grab();
        rows = grid->model()->rowCount() - 1;
        return int(QDialog::Rejected);
    });
    for (auto _ : state)
        frmAddPart::open(nullptr, QStringLiteral("อุปกรณ์"), false);
    SetModalRunner(before);
    state.counters["rows"] = rows;
}
BENCHMARK(BM_PartEditorOpensWithFirstSearch)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PartPriceWindowOpensWithFirstSearch(benchmark::State &state)
{
    if (!ready(state))
        return;
    fixture();
    test::ScriptedPrompt prompt;
    for (auto _ : state) {
        frmPart w(QStringLiteral("A"));
        w.resize(1000, 700);
        w.load();
        w.show();
        chooseData(w.findChild<QComboBox *>(QStringLiteral("cboPartColor_0")), QStringLiteral("03"), false);
        chooseData(w.findChild<QComboBox *>(QStringLiteral("cboPartType_0")), BigGroup, false);
        w.findChild<QPushButton *>(QStringLiteral("cmdSearch"))->click();
        w.findChild<GridView *>(QStringLiteral("mfgParts"))->viewport()->grab();
    }
}
BENCHMARK(BM_PartPriceWindowOpensWithFirstSearch)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_BulkPartEditorOpensWithFirstSearch(benchmark::State &state)
{
    if (!ready(state))
        return;
    fixture();
    test::ScriptedPrompt prompt;
    for (auto _ : state) {
        frmPartsUnit w;
        w.resize(1000, 700);
        w.load();
        w.show();
        chooseData(w.findChild<QComboBox *>(QStringLiteral("cboPartGroup")), BigGroup, false);
        w.findChild<GridView *>(QStringLiteral("mfgPartsUnit"))->viewport()->grab();
    }
}
BENCHMARK(BM_BulkPartEditorOpensWithFirstSearch)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// A save's round trips are a constant of its tables: each save also runs on its first ten rows,
// and its round_trips counter is the same at ten rows as at all of them.
// Across a network (`delayMs` each way) it counts the commands on the wire too.
void partPriceSave(benchmark::State &state, int rows, int delayMs = 0)
{
    if (!ready(state))
        return;
    const bench::Workstation desk(fixture()->db.settings(), delayMs);
    if (!desk.ready()) {
        state.SkipWithError("no delayed link");
        return;
    }
    const QString c = fixture()->db.company();
    auto parts = ReadPartPrices(c, BigGroup, QStringLiteral("03"), false);
    parts.resize(std::min(parts.size(), size_t(rows)));
    double bump = 0;
    ReadVersions &read = readVersions();
    // The versions the price window's search read, before its first save (a row's first version is
    // the moment it was made, never 0).
    if (!parts.empty() && !read.has(parts.front().field)) {
        QStringList keys;
        for (const PartPriceRow &p : ReadPartPrices(c, BigGroup, QStringLiteral("03"), false))
            keys << p.field;
        read.note(ReadRecordVersions(c, QStringLiteral("partprice"), keys));
    }
    for (auto _ : state) {
        ChangeList changes;
        bump += 1;
        for (const PartPriceRow &p : parts)
            changes.record(p.field, QStringLiteral("pt03"), p.price + bump);
        const qint64 before = Db::roundTrips(), sent = desk.commands();
        benchmark::DoNotOptimize(SavePartPrices(c, changes, read, QStringLiteral("bench")));
        state.counters["round_trips"] = double(Db::roundTrips() - before);
        if (delayMs > 0)
            state.counters["commands_on_the_wire"] = double(desk.commands() - sent);
    }
    state.counters["rows"] = double(parts.size());
}
void BM_PartPriceSave(benchmark::State &state) { partPriceSave(state, Parts); }
BENCHMARK(BM_PartPriceSave)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(partPriceSave, 10rows, 10)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(partPriceSave, across1ms, Parts, 1)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void bulkPartEditorSave(benchmark::State &state, int rows)
{
    if (!ready(state))
        return;
    const QString c = fixture()->db.company();
    auto parts = ReadPartUnits(c, BigGroup);
    parts.resize(std::min(parts.size(), size_t(rows)));
    int round = 0;
    // The window's company is the only one the save reaches here; the versions are those its
    // search read (a run of this benchmark alone has no price save before it to carry them).
    GroupVersions read{{c, readVersions()}};
    GroupPress press;
    QStringList keys;
    for (const PartUnitRow &p : parts)
        if (!read[c].has(p.field))
            keys << p.field;
    if (!keys.isEmpty())
        read[c].note(ReadRecordVersions(c, QStringLiteral("partprice"), keys));
    for (auto _ : state) {
        ChangeList changes;
        ++round;
        for (const PartUnitRow &p : parts) {
            changes.record(p.field, QStringLiteral("pt_desc"), p.desc + QString::number(round));
            changes.record(p.field, QStringLiteral("pt_uncl"), 1 + round % 7);
        }
        ReplayOptions options;
        options.showSavedMessage = false;
        const qint64 before = Db::roundTrips();
        if (SavePartsUnit({c}, changes, options, c, read, press, QStringLiteral("bench")) != ReplayResult::Completed)
            state.SkipWithError("bulk part save failed");
        state.counters["round_trips"] = double(Db::roundTrips() - before);
    }
    readVersions() = read.value(c);
    state.counters["rows"] = double(parts.size());
}
void BM_BulkPartEditorSave(benchmark::State &state) { bulkPartEditorSave(state, Parts); }
BENCHMARK(BM_BulkPartEditorSave)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(bulkPartEditorSave, 10rows, 10)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// The glass window's save of its items' prices (and of a process price beside them).
void glassPriceSave(benchmark::State &state, int rows)
{
    if (!ready(state))
        return;
    const QString c = fixture()->db.company();
    int round = 0;
    ReadVersions read;
    read.note(ReadRecordVersions(c, QStringLiteral("glsprice"), glassItems(rows)));
    for (auto _ : state) {
        ChangeList items, process;
        ++round;
        for (const QString &item : glassItems(rows)) {
            items.record(item, QStringLiteral("gp_price"), 100.0 + round);
            items.record(item, QStringLiteral("gp_discount"), double(round % 10));
        }
        process.record(QStringLiteral("05"), QStringLiteral("gt_01"), 10.0 + round);
        const qint64 before = Db::roundTrips();
        benchmark::DoNotOptimize(SaveGlassChanges(c, items, process, read, QStringLiteral("bench")));
        state.counters["round_trips"] = double(Db::roundTrips() - before);
    }
    state.counters["rows"] = rows;
}
BENCHMARK_CAPTURE(glassPriceSave, 10000rows, Rows)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(glassPriceSave, 10rows, 10)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_GlassStockList(benchmark::State &state)
{
    if (!ready(state))
        return;
    const QString c = fixture()->db.company();
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadGlassStock(c, QStringLiteral("01"), QStringLiteral("01"), 1).size());
}
BENCHMARK(BM_GlassStockList)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// A company of its own for the boards, whose part keys are all free.
std::unique_ptr<test::TestDb> &boardCompany()
{
    static std::unique_ptr<test::TestDb> db;
    if (!db)
        db = std::make_unique<test::TestDb>(false);
    return db;
}

void gypsumBoardSave(benchmark::State &state, int boards)
{
    if (!ready(state))
        return;
    const QString c = boardCompany()->company();
    for (auto _ : state) {
        state.PauseTiming();
        Db::execute(c, QStringLiteral("delete from partprice where pt_partno like 'GF%'"));
        Db::execute(c, QStringLiteral("delete from keymark"));
        GridModel grid;
        items::LayoutBoardGrid(grid);
        for (int i = 0; i < boards; ++i)
            items::AddBoard(grid, QStringLiteral("ยิปซั่ม %1").arg(i), 60 + i % 100, 240);
        int listed = 0;
        state.ResumeTiming();
        const test::Exchanges e = test::ExchangesOf(c, [&] {
            if (items::SaveBoards(c, grid, listed, QStringLiteral("F")) != boards)
                state.SkipWithError("not every board was stored");
        });
        state.counters["round_trips"] = double(e.sent);
        state.counters["server_statements"] = double(e.server);
        state.counters["rows"] = boards;
    }
}
BENCHMARK_CAPTURE(gypsumBoardSave, 10boards, 10)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(gypsumBoardSave, 9000boards, 9000)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete fixtureSlot();  // the databases go before the application
    boardCompany().reset();
    return 0;
}

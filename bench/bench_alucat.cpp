// The aluminium catalogue at the size of a large catalogue: 10,000 profiles in one group, each with
// a section picture, and 10,000 off-cuts. Opening each catalogue window with its first search (the
// price window, its off-cut list, the weight window, the profile editor and the bulk profile
// editor; pictures are decoded only for rows drawn on screen), and the bulk changes of 10,000 rows:
// a price save, a price run from weights, new off-cuts, the bulk profile save in one company, and
// the bulk profile, weight and group name saves over three company databases as their windows
// replay them (one transaction per database),
// and the kilogram prices of every colour; each save also on ten rows, where it asks the server as
// often as at 10,000 (round_trips). Targets: below 150 ms for a window with its first
// search, below 1 s for a save. Each runs five times; the median is the figure.
// Run with the test server's address in the environment (see ./test or scripts/db env).
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QScopeGuard>
#include <QImage>
#include <QPushButton>
#include <QTabWidget>
#include <functional>
#include <memory>

#include "base/Database.h"
#include "base/Maintainer.h"
#include "base/NextKey.h"
#include "base/Numeric.h"
#include "base/SharedState.h"
#include "base/forms/GridView.h"
#include "catalogue/AluEditors.h"
#include "catalogue/AluPrices.h"
#include "catalogue/Colours.h"
#include "catalogue/PartEntry.h"
#include "catalogue/SaveLedger.h"
#include "catalogue/forms/ProfilePictureDelegate.h"
#include "catalogue/forms/ReplayEdits.h"
#include "catalogue/forms/frmAddProfile.h"
#include "catalogue/forms/frmAluLong.h"
#include "catalogue/forms/frmAluWeight.h"
#include "catalogue/forms/frmAluminium.h"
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

constexpr int Profiles = 10000;
constexpr qint64 BigGroup = 9;

struct Fixture {
    std::unique_ptr<test::TestDb> db;
    QString c1, c2, c3;
};

QString fieldOf(int i) { return QStringLiteral("%1").arg(100 + i, 5, 10, QLatin1Char('0')); }

// 10,000 profiles of one group with pictures and weights, and 10,000 off-cuts, in the companies.
void fill(test::TestDb &db, const QString &co)
{
    // Sections and drawings as JPEG files, a few different ones over the group.
    QStringList sections, drawings;
    for (int i = 0; i < 8; ++i) {
        sections << QString::fromLatin1(bench::sectionPicture(i).toHex());
        drawings << QString::fromLatin1(bench::drawingPicture(i).toHex());
    }
    db.runSql(co, QStringLiteral("INSERT INTO alugroup (ag_no, ag_group, ag_desc, ag_flag, ag_system) VALUES (9,'A','ใหญ่','1','0');"));
    QString info, rows, stock;
    for (int i = 0; i < Profiles; ++i) {
        const QString f = fieldOf(i);
        const QString sep = i % 500 == 0 ? QString() : QStringLiteral(",");
        if (i % 500 == 0) {
            if (i) {
                info += QStringLiteral(";\n");
                rows += QStringLiteral(";\n");
                stock += QStringLiteral(";\n");
            }
            info += QStringLiteral("INSERT INTO aluinfo (al_no,al_field,al_group,al_image,al_bgimg,al_desc,al_uncl,al_code,al_type,wxx05,p0105) VALUES ");
            rows += QStringLiteral("INSERT INTO alustockm (al_no,al_field,al_code,al_group) VALUES ");
            stock += QStringLiteral("INSERT INTO alustock (as_no,as_field,as_code,as_group,as_thick,as_color,as_long,as_amount,as_stock) VALUES ");
        }
        info += sep + QStringLiteral("(%1,'%2',9,0x%3,0x%4,'โปรไฟล์ %1',600,'B-%1','H',0.75,100)")
                                  .arg(100 + i)
                                  .arg(f, sections[i % sections.size()], drawings[i % drawings.size()]);
        rows += sep + QStringLiteral("(%1,'%2','B-%1',9)").arg(100 + i).arg(f);
        stock += sep + QStringLiteral("(%1,'%2','B-%1',9,'05','01',%3,1,'A')").arg(100 + i).arg(f).arg(50 + i % 100);
    }
    info += QStringLiteral(";\n");
    rows += QStringLiteral(";\n");
    stock += QStringLiteral(";\n");
    db.runSql(co, info);
    db.runSql(co, rows);
    db.runSql(co, QString(rows).replace(QStringLiteral("alustockm"), QStringLiteral("alucost")));
    db.runSql(co, QStringLiteral("DELETE FROM alustock;\n") + stock);
}

Fixture &fixture()
{
    static Fixture f;
    if (!f.db) {
        f.db = std::make_unique<test::TestDb>(true);
        f.c1 = f.db->company();
        f.c2 = f.db->addCompany(QStringLiteral("00002"), true);
        f.c3 = f.db->addCompany(QStringLiteral("00003"), true);
        // Filled as an import fills them, then read as an upgrade reads a company: the largest keys
        // and numbers each list has given are kept, as in every company the program made or upgraded,
        // so a draw reads those instead of every key the company's tables name.
        for (const QString &c : {f.c1, f.c2, f.c3}) {
            fill(*f.db, c);
            ReadKeyTexts(c);
        }
        int n = 0;
        for (const QString &c : {f.c1, f.c2, f.c3})
            Db::executeAccount(QStringLiteral("insert into db2go (d2_no,d2_musra,d2_oem,d2_db) values (?,?,?,?)"),
                               {++n, QStringLiteral("bench%1").arg(n), QStringLiteral("B1"), c});
        App &app = App::instance();
        app.settings.setValue(kMaintainerLoginKey, QStringLiteral("bench1"));
        app.login.LoginName = QStringLiteral("bench1");
        app.login.OemGroup = QStringLiteral("B1");
        app.login.DataDbName = f.c1;
        app.login.LengthMultiplier = 1;
        app.login.LengthUnitLabel = QStringLiteral("ซม.");
    }
    return f;
}

bool ready(benchmark::State &state)
{
    if (test::TestDb::available())
        return true;
    state.SkipWithError("no test database server (QV_TEST_DB_* not set)");
    return false;
}

void choose(QComboBox *c, const QVariant &data)
{
    const int i = c->findData(data);
    c->setCurrentIndex(i);
    emit c->activated(i);
}

void BM_PriceWindowOpensWithFirstSearch(benchmark::State &state)
{
    if (!ready(state))
        return;
    fixture();
    test::ScriptedPrompt prompt;
    int decoded = 0, rows = 0;
    for (auto _ : state) {
        frmAluminium w(QStringLiteral("A"));
        w.resize(1000, 700);
        w.show();
        choose(w.findChild<QComboBox *>(QStringLiteral("cboAluGroup_0")), QString::number(BigGroup));
        choose(w.findChild<QComboBox *>(QStringLiteral("cboAluColor_0")), QStringLiteral("01"));
        choose(w.findChild<QComboBox *>(QStringLiteral("cboAluThick_0")), QStringLiteral("05"));
        w.findChild<QPushButton *>(QStringLiteral("cmdSearch"))->click();
        w.findChild<GridView *>(QStringLiteral("mfgAluPrice"))->viewport()->grab();  // draw the rows on screen
        decoded = w.pictures()->decodedCount();
        rows = w.priceGrid().rows() - 1;
    }
    state.counters["rows"] = rows;
    state.counters["pictures_decoded"] = decoded;
}
BENCHMARK(BM_PriceWindowOpensWithFirstSearch)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_WeightWindowOpensWithFirstSearch(benchmark::State &state)
{
    if (!ready(state))
        return;
    fixture();
    test::ScriptedPrompt prompt;
    int rows = 0;
    for (auto _ : state) {
        frmAluWeight w;
        w.resize(1000, 700);
        w.show();
        choose(w.findChild<QComboBox *>(QStringLiteral("cboGroup_0")), QStringLiteral("01"));
        choose(w.findChild<QComboBox *>(QStringLiteral("cboGroup_2")), QString::number(BigGroup));
        w.findChild<QPushButton *>(QStringLiteral("cmdSearch"))->click();
        w.findChild<GridView *>(QStringLiteral("mfgAluWeight"))->viewport()->grab();
        rows = w.grid().rows() - 1;
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_WeightWindowOpensWithFirstSearch)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

QStringList profileKeys(int rows);

// A save's round trips are a constant of its tables: each save also runs on ten rows, and its
// round_trips counter is the same at ten rows as at 10,000.
void priceSave(benchmark::State &state, int rows)
{
    if (!ready(state))
        return;
    const Fixture &f = fixture();
    int round = 0;
    ReadVersions &read = readVersions();
    // The versions the price window's search read, before its first save (a row's first version is
    // the moment it was made, never 0).
    if (!read.has(fieldOf(0)))
        read.note(ReadRecordVersions(f.c1, QStringLiteral("aluinfo"), profileKeys(Profiles)));
    for (auto _ : state) {
        ChangeList edits;
        ++round;
        for (int i = 0; i < rows; ++i)
            edits.record(fieldOf(i), QStringLiteral("p0105"), double(100 + round + i % 50));
        const qint64 before = Db::roundTrips();
        SavePriceEdits(f.c1, edits, read, QStringLiteral("bench"));
        state.counters["round_trips"] = double(Db::roundTrips() - before);
    }
    state.counters["rows"] = rows;
}
void BM_PriceSave10000Rows(benchmark::State &state) { priceSave(state, Profiles); }
BENCHMARK(BM_PriceSave10000Rows)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(priceSave, 10rows, 10)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void priceRun(benchmark::State &state, int count)
{
    if (!ready(state))
        return;
    const Fixture &f = fixture();
    const auto columns = WeightColumns(f.c1, QStringLiteral("01"), QStringLiteral("0"));
    auto rows = SearchWeights(f.c1, BigGroup, columns);
    rows.resize(std::min(rows.size(), size_t(count)));
    for (auto _ : state) {
        const qint64 before = Db::roundTrips();
        const PriceRunResult r = PriceRunFromWeights(f.c1, QStringLiteral("01"), columns, rows, QStringLiteral("bench"));
        benchmark::DoNotOptimize(r.cells);
        state.counters["round_trips"] = double(Db::roundTrips() - before);
        // The next run claims the versions this one left, as the window does.
        for (WeightRow &row : rows)
            row.version = r.versions.value(row.field, row.version);
    }
    state.counters["rows"] = double(rows.size());
}
void BM_PriceRun10000Rows(benchmark::State &state) { priceRun(state, Profiles); }
BENCHMARK(BM_PriceRun10000Rows)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(priceRun, 10rows, 10)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// The price run's cells over whatever the profiles hold, no version claimed, no press token, in one
// transaction, as a run that claims nothing writes them, in the statements `statementsOf` makes.
void unclaimedPriceRun(benchmark::State &state, const std::function<std::vector<Statement>(const WeightPriceCells &)> &statementsOf)
{
    if (!ready(state))
        return;
    const Fixture &f = fixture();
    const auto columns = WeightColumns(f.c1, QStringLiteral("01"), QStringLiteral("0"));
    const auto rows = SearchWeights(f.c1, BigGroup, columns);
    for (auto _ : state) {
        const qint64 before = Db::roundTrips();
        const WeightPriceCells run = PriceCellsFromWeights(f.c1, QStringLiteral("01"), columns, rows);
        ExecuteTogether(f.c1, statementsOf(run));
        state.counters["round_trips"] = double(Db::roundTrips() - before);
    }
    state.counters["rows"] = double(rows.size());
}

// What the claims and the press cost is the difference from BM_PriceRun10000Rows.
void BM_PriceRun10000RowsUnclaimed(benchmark::State &state)
{
    unclaimedPriceRun(state, [](const WeightPriceCells &run) { return UpdateStatements(QStringLiteral("al_field"), run.cells); });
}
BENCHMARK(BM_PriceRun10000RowsUnclaimed)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// The same cells by statements of each table alone, 500 records each (a case on the key, the keys
// listed), as the release before wrote them. Beside BM_PriceRun10000RowsUnclaimed, what the form of
// the statement costs on the server: one document joined to the table, updated after the join,
// against statements that read and write each record of the table in place.
void BM_PriceRun10000RowsUnclaimedByTableAlone(benchmark::State &state)
{
    unclaimedPriceRun(state, [](const WeightPriceCells &run) {
        QHash<QString, std::vector<const CellUpdate *>> byColumn;  // "table.column" -> its cells
        QStringList order;
        for (const CellUpdate &c : run.cells) {
            const QString at = c.table + QLatin1Char('.') + c.column;
            if (!byColumn.contains(at))
                order << at;
            byColumn[at].push_back(&c);
        }
        std::vector<Statement> statements;
        constexpr size_t Chunk = 500;
        for (const QString &column : order) {
            const std::vector<const CellUpdate *> &cells = byColumn[column];
            for (size_t from = 0; from < cells.size(); from += Chunk) {
                const size_t to = std::min(cells.size(), from + Chunk);
                Statement st;
                st.sql = QStringLiteral("update %1 set %2=case al_field")
                             .arg(Db::checkedIdentifier(cells.front()->table), Db::checkedIdentifier(cells.front()->column));
                QVariantList keys;
                for (size_t i = from; i < to; ++i) {
                    st.sql += QStringLiteral(" when ? then ?");
                    st.binds << cells[i]->key << cells[i]->value;
                    keys << cells[i]->key;
                }
                st.sql += QStringLiteral(" end where al_field in (%1)").arg(Db::placeholders(keys.size()));
                st.binds << keys;
                statements.push_back(std::move(st));
            }
        }
        return statements;
    });
}
BENCHMARK(BM_PriceRun10000RowsUnclaimedByTableAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// The keys of the first `rows` profiles.
QStringList profileKeys(int rows)
{
    QStringList keys;
    for (int i = 0; i < rows; ++i)
        keys << fieldOf(i);
    return keys;
}

// A save of a group window (weights, bulk profiles) as the window runs it: each company gets the
// edits of its copy of the profiles over the versions the window read there when it opened.
// With `companies` One, as a desk that is not the group's maintainer saves: its own company only.
// With `claims` None, the same statements written over whatever each company holds, as a save that
// claims no versions writes them: what the claims cost is the difference of the two figures.
enum class Companies { One, Three };
enum class Claims { Made, None };
void groupReplay(benchmark::State &state, int rows, const std::function<void(ChangeList &, int round)> &edit,
                 const std::function<std::vector<Statement>(const ChangeList &)> &build, Companies companies = Companies::Three,
                 Claims claims = Claims::Made)
{
    if (!ready(state))
        return;
    fixture();
    test::ScriptedPrompt prompt;
    App &app = App::instance();
    const QString maintainer = app.login.LoginName;
    if (companies == Companies::One)
        app.login.LoginName = QStringLiteral("bench2");
    const auto restore = qScopeGuard([&] { app.login.LoginName = maintainer; });
    GroupVersions versions;
    Press<> press;
    ReadSharedVersions(versions, SharedProfiles(), profileKeys(rows), {});
    int round = 0;
    for (auto _ : state) {
        ChangeList edits;
        edit(edits, ++round);
        ReplayOptions options;
        options.showSavedMessage = false;
        const qint64 before = Db::roundTrips();
        const std::optional<SharedEdits> shared =
            claims == Claims::Made ? std::optional<SharedEdits>(SharedEdits{SharedProfiles(), versions, press}) : std::nullopt;
        if (ReplayEdits(edits, build, options, shared) != ReplayResult::Completed)
            state.SkipWithError("the group save failed");
        state.counters["round_trips"] = double(Db::roundTrips() - before);
    }
    state.counters["rows"] = rows;
    state.counters["companies"] = companies == Companies::One ? 1 : 3;
}

void weightSave(benchmark::State &state, int rows, Claims claims)
{
    groupReplay(
        state, rows,
        [rows](ChangeList &edits, int round) {
            for (int i = 0; i < rows; ++i)
                edits.record(fieldOf(i), QStringLiteral("wxx05"), 0.5 + 0.001 * ((i + round) % 100));
        },
        [](const ChangeList &c) { return WeightStatements(c); }, Companies::Three, claims);
}
void BM_WeightSave10000RowsOverThreeCompanies(benchmark::State &state) { weightSave(state, Profiles, Claims::Made); }
BENCHMARK(BM_WeightSave10000RowsOverThreeCompanies)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(weightSave, 10rowsOverThreeCompanies, 10, Claims::Made)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
// The release before wrote the weights so, with no version claimed: beside the figure above, the
// cost of never writing over a company's copy saved since the window read it.
BENCHMARK_CAPTURE(weightSave, 10000rowsOverThreeCompaniesClaimingNothing, Profiles, Claims::None)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_OffcutListOpens(benchmark::State &state)
{
    if (!ready(state))
        return;
    fixture();
    test::ScriptedPrompt prompt;
    int rows = 0;
    for (auto _ : state) {
        frmAluminium w(QStringLiteral("A"));
        w.resize(1000, 700);
        w.show();
        w.findChild<QTabWidget *>(QStringLiteral("sTabAlu"))->setCurrentIndex(1);
        choose(w.findChild<QComboBox *>(QStringLiteral("cboAluNoFullColor_0")), QStringLiteral("01"));
        choose(w.findChild<QComboBox *>(QStringLiteral("cboAluGroup_1")), QString::number(BigGroup));
        w.findChild<GridView *>(QStringLiteral("mfgStockUse"))->viewport()->grab();
        rows = w.stockGrid().rows() - 1;
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_OffcutListOpens)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ProfileEditorOpensWithFirstSearch(benchmark::State &state)
{
    if (!ready(state))
        return;
    fixture();
    test::ScriptedPrompt prompt;
    for (auto _ : state) {
        frmAddProfile w(QStringLiteral("A"));
        w.resize(1000, 700);
        w.show();
        choose(w.findChild<QComboBox *>(QStringLiteral("cboProfile")), QString::number(BigGroup));
        w.findChild<GridView *>(QStringLiteral("mfgListAlu"))->viewport()->grab();
    }
}
BENCHMARK(BM_ProfileEditorOpensWithFirstSearch)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_BulkProfileEditorOpensWithFirstSearch(benchmark::State &state)
{
    if (!ready(state))
        return;
    fixture();
    test::ScriptedPrompt prompt;
    for (auto _ : state) {
        frmAluLong w;
        w.resize(1000, 700);
        w.show();
        choose(w.findChild<QComboBox *>(QStringLiteral("cboGroup_0")), BigGroup);
        w.findChild<GridView *>(QStringLiteral("mfgAluLong"))->viewport()->grab();
    }
}
BENCHMARK(BM_BulkProfileEditorOpensWithFirstSearch)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// The bulk profile save in the company of a desk that is not the group's maintainer (the figure
// the release before measured, its statements in one company), and the maintainer's over the
// group's three companies.
void bulkProfileSave(benchmark::State &state, int rows, Companies companies)
{
    groupReplay(
        state, rows,
        [rows](ChangeList &edits, int round) {
            for (int i = 0; i < rows; ++i) {
                edits.record(fieldOf(i), QStringLiteral("al_desc"), QStringLiteral("โปรไฟล์ %1/%2").arg(i).arg(round));
                edits.record(fieldOf(i), QStringLiteral("al_uncl"), double(600 + round % 3));
            }
        },
        [](const ChangeList &c) { return BulkProfileStatements(c); }, companies);
}
void BM_BulkProfileSave10000Rows(benchmark::State &state) { bulkProfileSave(state, Profiles, Companies::One); }
BENCHMARK_CAPTURE(bulkProfileSave, 10rows, 10, Companies::One)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BulkProfileSave10000Rows)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(bulkProfileSave, 10000rowsOverThreeCompanies, Profiles, Companies::Three)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(bulkProfileSave, 10rowsOverThreeCompanies, 10, Companies::Three)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);


// New off-cuts of the stock tab, numbered in the save; the rows a run added go before the next run,
// with the largest number kept, so every run draws the same numbers.
void offcutSave(benchmark::State &state, int rows)
{
    if (!ready(state))
        return;
    const Fixture &f = fixture();
    std::vector<NewOffcut> offcuts;
    for (int i = 0; i < rows; ++i)
        offcuts.push_back({fieldOf(i), QStringLiteral("B-%1").arg(100 + i), QStringLiteral("05"), QStringLiteral("01"),
                           QString::number(40 + i % 200), QString::number(1 + i % 3), QStringLiteral("B")});
    const qint64 top = Db::scalar(f.c1, QStringLiteral("select max(as_no) from alustock")).toLongLong();
    const auto forget = [&] {
        Db::execute(f.c1, QStringLiteral("delete from alustock where as_no>?"), {top});
        Db::execute(f.c1, QStringLiteral("delete from keymark where km_list='alustock.as_no'"));
    };
    for (auto _ : state) {
        const qint64 before = Db::roundTrips();
        const QList<qint64> given = SaveNewOffcuts(f.c1, BigGroup, offcuts, 1);
        state.counters["round_trips"] = double(Db::roundTrips() - before);
        state.PauseTiming();
        if (given.size() != rows)
            state.SkipWithError("not every off-cut was stored");
        forget();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}
BENCHMARK_CAPTURE(offcutSave, 10000rows, Profiles)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(offcutSave, 10rows, 10)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// The colour window's kilogram prices: every colour there can be (two-digit ids), and ten of them.
void kilogramPriceSave(benchmark::State &state, int rows)
{
    if (!ready(state))
        return;
    const Fixture &f = fixture();
    QString fill = QStringLiteral("insert ignore into alucolor (ac_no,ac_id,ac_desc) values ");
    for (int id = 1; id <= 99; ++id)
        fill += QStringLiteral("%1(%2,'%3','สี %3')").arg(id > 1 ? QStringLiteral(",") : QString()).arg(1000 + id).arg(id, 2, 10, QLatin1Char('0'));
    f.db->runSql(f.c1, fill + QLatin1Char(';'));
    // As the colour window keeps them: the versions its list read, and its press.
    ReadVersions read;
    QHash<QString, qint64> listed;
    for (const ColourRow &c : ReadColours(f.c1))
        listed.insert(c.id, c.version);
    read.note(listed);
    ClaimedPress press;
    int round = 0;
    for (auto _ : state) {
        ChangeList edits;
        ++round;
        for (int id = 1; id <= rows; ++id)
            for (const char *column : {"ac_sodin", "ac_solid", "ac_holwin", "ac_hollow"})
                edits.record(QStringLiteral("%1").arg(id, 2, 10, QLatin1Char('0')), QLatin1String(column), double(100 + round + id));
        const qint64 before = Db::roundTrips();
        SaveKilogramPrices(f.c1, edits, read, QStringLiteral("admin"), press);
        state.counters["round_trips"] = double(Db::roundTrips() - before);
    }
}
BENCHMARK_CAPTURE(kilogramPriceSave, 99colours, 99)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(kilogramPriceSave, 10colours, 10)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// The group names window's save over the three companies, of 10,000 groups and of ten; the groups
// are there for this save only (the other windows list every group).
void groupNameSave(benchmark::State &state, int rows)
{
    if (!ready(state))
        return;
    const Fixture &f = fixture();
    test::ScriptedPrompt prompt;
    for (const QString &c : {f.c1, f.c2, f.c3}) {
        QString fill = QStringLiteral("insert into alugroup (ag_no,ag_group,ag_desc,ag_flag,ag_system) values ");
        for (int i = 0; i < rows; ++i)
            fill += QStringLiteral("%1(%2,'A','กลุ่ม %2','1','0')").arg(i ? QStringLiteral(",") : QString()).arg(20000 + i);
        f.db->runSql(c, fill + QLatin1Char(';'));
    }
    int round = 0;
    for (auto _ : state) {
        ChangeList edits;
        ++round;
        for (int i = 0; i < rows; ++i)
            edits.record(QString::number(20000 + i), QStringLiteral("ag_desc"), QStringLiteral("กลุ่ม %1/%2").arg(i).arg(round));
        ReplayOptions options;
        options.showSavedMessage = false;
        const qint64 before = Db::roundTrips();
        if (ReplayEdits(edits, [](const ChangeList &c) { return GroupNameStatements(c); }, options) != ReplayResult::Completed)
            state.SkipWithError("the group names save failed");
        state.counters["round_trips"] = double(Db::roundTrips() - before);
    }
    state.counters["rows"] = rows;
    state.counters["companies"] = 3;
    for (const QString &c : {f.c1, f.c2, f.c3})
        Db::execute(c, QStringLiteral("delete from alugroup where ag_no>=20000"));
}
BENCHMARK_CAPTURE(groupNameSave, 10000rowsOverThreeCompanies, Profiles)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(groupNameSave, 10rowsOverThreeCompanies, 10)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// New records over the three companies as their windows store them (keys drawn over the group
// under its lock and checked free in every company inside each company's transaction): new
// profiles of 10,000 rows and of ten, new parts of 2,500 and of ten (the part key is four digits
// wide and the demonstration's jobs name keys up to 7032: a larger save would fill the list, whose
// search for numbers given back costs a read per batch). The rows a run added go before the next run, with the kept largest keys as they were,
// so every run draws the same keys.
void newRecords(benchmark::State &state, const QString &table, const QStringList &tables, const QStringList &lists,
                const std::function<bool(int rows)> &save, int rows)
{
    if (!ready(state))
        return;
    const Fixture &f = fixture();
    test::ScriptedPrompt prompt;
    const QString number = table == QLatin1String("aluinfo") ? QStringLiteral("al_no") : QStringLiteral("pt_no");
    QHash<QString, qint64> top;
    QHash<QString, QVariantList> kept;
    for (const QString &c : {f.c1, f.c2, f.c3}) {
        top[c] = Db::scalar(c, QStringLiteral("select coalesce(max(%1),0) from %2").arg(number, table)).toLongLong();
        for (const QString &list : lists)
            kept[c] << Db::scalar(c, QStringLiteral("select km_top from keymark where km_list=?"), {list});
    }
    const auto forget = [&] {
        for (const QString &c : {f.c1, f.c2, f.c3}) {
            for (const QString &t : tables)
                Db::execute(c, QStringLiteral("delete from %1 where %2>?").arg(t, number), {top[c]});
            for (qsizetype i = 0; i < lists.size(); ++i) {
                Db::execute(c, QStringLiteral("delete from keymark where km_list=?"), {lists[i]});
                if (!kept[c][i].isNull())
                    Db::execute(c, QStringLiteral("insert into keymark (km_list,km_top) values (?,?)"), {lists[i], kept[c][i]});
            }
        }
    };
    for (auto _ : state) {
        const qint64 before = Db::roundTrips();
        const bool done = save(rows);
        state.counters["round_trips"] = double(Db::roundTrips() - before);
        state.PauseTiming();
        if (!done)
            state.SkipWithError("the new records were not stored");
        forget();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
    state.counters["companies"] = 3;
}

ReplayOptions groupSaveOptions()
{
    ReplayOptions options;
    options.showSavedMessage = false;
    return options;
}

void newProfiles(benchmark::State &state, int rows)
{
    const Fixture &f = fixture();
    newRecords(state, QStringLiteral("aluinfo"), {QStringLiteral("aluinfo"), QStringLiteral("alustockm"), QStringLiteral("alucost")},
               {QStringLiteral("aluinfo.al_field"), QStringLiteral("aluinfo.al_no")},
               [&f](int count) {
                   std::vector<ProfileRow> made;
                   for (int i = 0; i < count; ++i) {
                       ProfileRow row;
                       row.group = BigGroup;
                       row.length = 600;
                       row.desc = QStringLiteral("ใหม่ %1").arg(i);
                       row.code = QStringLiteral("N-%1").arg(i);
                       made.push_back(row);
                   }
                   GroupPress press;
                   return SaveProfiles({f.c1, f.c2, f.c3}, made, {}, groupSaveOptions(), press) == ReplayResult::Completed;
               },
               rows);
}
BENCHMARK_CAPTURE(newProfiles, 10000rowsOverThreeCompanies, Profiles)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(newProfiles, 10rowsOverThreeCompanies, 10)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void newParts(benchmark::State &state, int rows)
{
    const Fixture &f = fixture();
    newRecords(state, QStringLiteral("partprice"), {QStringLiteral("partprice")},
               {QStringLiteral("partprice.pt_field"), QStringLiteral("partprice.pt_no")},
               [&f](int count) {
                   PartSave save;
                   for (int i = 0; i < count; ++i) {
                       PartRow row;
                       row.group = 1;
                       row.desc = QStringLiteral("อุปกรณ์ใหม่ %1").arg(i);
                       row.mainUnit = row.subUnit = QStringLiteral("ตัว");
                       row.unitCount = row.subCount = 1;
                       save.rows.push_back(row);
                   }
                   GroupPress press;
                   return SaveParts({f.c1, f.c2, f.c3}, save, press, groupSaveOptions()) == ReplayResult::Completed;
               },
               rows);
}
BENCHMARK_CAPTURE(newParts, 2500rowsOverThreeCompanies, 2500)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(newParts, 10rowsOverThreeCompanies, 10)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char **argv)
{
    // Run from a shell without a display, as the comparison script runs it, the windows are drawn
    // off screen instead of stopping the program in the windowing plugin.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fixture().db.reset();
    return 0;
}

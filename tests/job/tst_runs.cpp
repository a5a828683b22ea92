// The price run over the job: which rows it prices (every row first, then only rows added,
// replaced or failed since, or the one row of a single-row request), the extra charges it prices
// itself, and its refusals. Runs against the demo company's designs.
#include <QtTest>
#include <memory>
#include "support/ItemRows.h"
#include "base/Database.h"
#include "base/SharedState.h"
#include "support/DemoItems.h"
#include "engine/Pricing.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"
#include "job/JobWorkspace.h"
#include "job/Runs.h"
#include "engine/ItemCode.h"

using namespace qv;
using namespace qv::job;

namespace {

using test::demoDesignCode;

const QString kSliding = demoDesignCode(QStringLiteral("sl2s0101"), QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("0"));
const QString kFixed = demoDesignCode(QStringLiteral("fixf0101"), QStringLiteral("02"), QStringLiteral("01"), QStringLiteral("0"));
const QString kCasement = demoDesignCode(QStringLiteral("opno0101"), QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("0"));

int add(JobWorkspace &ws, const QString &code, const QString &w, const QString &h, const QString &qty)
{
    return test::AddItemRow(ws.mfgPrice, QString(), QStringLiteral("item"), w, h, qty, code);
}

// An extra-charge row as the extra-charge dialog gives it.
int charge(JobWorkspace &ws, char mode, const QString &value, const QString &qty)
{
    ItemRowInput in = test::RowInput(QString(), QStringLiteral("ค่าใช้จ่าย"), QStringLiteral("0.0"), QStringLiteral("0.0"),
                                     qty, QStringLiteral("ext") + QLatin1Char(mode) + value);
    in.chargeMoney = value.toDouble();
    in.chargeFixed = mode == '0';
    return ws.writeItemRow(0, in);
}

// A design row with the figures of an earlier price run, marked priced.
int pricedItem(JobWorkspace &ws, const QString &cost, const QString &qty, const QString &amount)
{
    const int r = add(ws, kSliding, QStringLiteral("100"), QStringLiteral("100"), qty);
    engine::PricedRow p;
    p.row = r;
    p.version = ws.rowVersion(r);
    p.cost = parseNumber(cost).value_or(0);
    p.amount = parseNumber(amount).value_or(0);
    ws.applyPriced(p);  // stamped with the version it read: priced
    return r;
}

// Every cell of the job's material and cutting grids, a row a line.
// A design item's code in another colour.
QString withColour(const QString &code, const QString &colour)
{
    engine::DesignItemCode c = engine::DesignItemCode::unpack(code);
    c.spec.mainColour = c.spec.secondColour = colour;
    return c.pack();
}

QStringList listsOf(const JobWorkspace &ws)
{
    QStringList out;
    for (const GridLook *g : {&ws.mfgSupply, &ws.mfgParts, &ws.mfgGlass, &ws.mfgCut})
        for (int r = 0; r < g->rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < g->cols(); ++c)
                cells << g->text(r, c);
            out << cells.join(QLatin1Char('|'));
        }
    return out;
}

// A change of laterRunsSeeCatalogueChanges that begins with the window's connection killed.
const QString kDropConnection = QStringLiteral("-- the connection dropped\n");

void addThreeItems(JobWorkspace &ws)
{
    ws.layoutGrids(QStringLiteral("ซม."));
    ws.NewJob();
    add(ws, kSliding, QStringLiteral("160"), QStringLiteral("110"), QStringLiteral("2"));
    add(ws, kFixed, QStringLiteral("120"), QStringLiteral("100"), QStringLiteral("1"));
    add(ws, kCasement, QStringLiteral("60"), QStringLiteral("120"), QStringLiteral("3"));
}

}  // namespace

class TestRuns : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDb> db_;
    engine::RunSettings settings_;

    void setRounding(int step)
    {
        db_->runSql(db_->company(), QStringLiteral("DELETE FROM curadjust; INSERT INTO curadjust (cd_type) VALUES (%1);").arg(step));
    }

private slots:
    void initTestCase()
    {
        test::TestDb::requireServer();
        db_ = std::make_unique<test::TestDb>(true);
        settings_.DataDbName = db_->company();
        settings_.LengthUnitLabel = QStringLiteral("ซม.");
    }
    void cleanupTestCase() { db_.reset(); }

    // Which rows each run prices, as a workshop builds a job.
    void rowsOfEachRun()
    {
        setRounding(0);
        test::ScriptedPrompt prompt;
        JobState job;
        JobWorkspace ws(job);
        ws.layoutGrids(QStringLiteral("ซม."));
        ws.NewJob();
        add(ws, kSliding, QStringLiteral("160"), QStringLiteral("110"), QStringLiteral("2"));
        add(ws, kFixed, QStringLiteral("120"), QStringLiteral("100"), QStringLiteral("1"));

        QList<int> progress;
        RunFeedback feedback;
        feedback.progress = [&](int value, int, const QString &) { progress << value; };
        PriceRunResult r = PriceRun(ws, settings_, false, feedback);
        QCOMPARE(r.outcome, RunOutcome::Done);
        QCOMPARE(r.pricedRows, (QList<int>{1, 2}));
        QVERIFY(!progress.isEmpty());
        QCOMPARE(ws.mfgPrice.text(1, PriceCol::Amount), QStringLiteral("9,018.94"));
        QCOMPARE(ws.mfgPrice.text(2, PriceCol::Amount), QStringLiteral("2,816.44"));
        QCOMPARE(ws.mfgPrice.text(3, PriceCol::Amount), QStringLiteral("11,835.38"));
        QVERIFY(ws.mfgPrice.text(3, PriceCol::Desc).startsWith(QStringLiteral("รวมเงินทั้งหมด (พื้นที่ ")));
        QCOMPARE(ws.mfgPrice.cellColor(3, 0), QColor(137, 138, 140));
        QVERIFY(r.untickRecalc);
        QCOMPARE(ws.PriceRunState, 1);
        QCOMPARE(ws.PriceRunLastRow, 2);

        // Pressing again without a change prices nothing and recomputes the totals.
        r = PriceRun(ws, settings_, false);
        QVERIFY(r.pricedRows.isEmpty());
        QCOMPARE(ws.mfgPrice.text(3, PriceCol::Amount), QStringLiteral("11,835.38"));

        // Two items added: exactly those.
        add(ws, kCasement, QStringLiteral("60"), QStringLiteral("120"), QStringLiteral("3"));
        add(ws, kFixed, QStringLiteral("120"), QStringLiteral("100"), QStringLiteral("1"));
        r = PriceRun(ws, settings_, false);
        QCOMPARE(r.pricedRows, (QList<int>{3, 4}));
        QCOMPARE(ws.mfgPrice.text(3, PriceCol::Amount), QStringLiteral("10,364.40"));

        // A row replaced in place by the item dialog is priced by the next run.
        ws.writeItemRow(1, test::RowInput(QString(), QStringLiteral("item"), QStringLiteral("120"), QStringLiteral("100"),
                            QStringLiteral("1"), kFixed));
        r = PriceRun(ws, settings_, false);
        QCOMPARE(r.pricedRows, (QList<int>{1}));
        QCOMPARE(ws.mfgPrice.text(1, PriceCol::Amount), QStringLiteral("2,816.44"));

        // A single-row request prices that row only, the last item included.
        r = PriceOneRow(ws, settings_, 4, false);
        QCOMPARE(r.pricedRows, (QList<int>{4}));
        QCOMPARE(ws.PriceRunFirstRow, 0);
        QCOMPARE(ws.PriceRunLastRow, 4);
        // Row 0 (no left press yet) is no request: nothing is stale, nothing is priced.
        r = PriceOneRow(ws, settings_, 0, false);
        QVERIFY(r.pricedRows.isEmpty());

        // A row the engine cannot calculate stays unpriced and is tried again.
        add(ws, demoDesignCode(QStringLiteral("sl2s0199")), QStringLiteral("160"), QStringLiteral("110"), QStringLiteral("1"));
        prompt.shown.clear();
        r = PriceRun(ws, settings_, false);
        QCOMPARE(r.failedRows, (QList<int>{5}));
        QVERIFY(!ws.isPriced(5));
        QVERIFY(!prompt.shown.isEmpty());
        r = PriceRun(ws, settings_, false);
        QCOMPARE(r.failedRows, (QList<int>{5}));

        // Recalculate all: every row.
        r = PriceRun(ws, settings_, true);
        QCOMPARE(r.pricedRows, (QList<int>{1, 2, 3, 4}));
        QCOMPARE(r.failedRows, (QList<int>{5}));

        // New job: the first run prices every row again.
        ws.NewJob();
        add(ws, kFixed, QStringLiteral("120"), QStringLiteral("100"), QStringLiteral("1"));
        r = PriceRun(ws, settings_, false);
        QCOMPARE(r.pricedRows, (QList<int>{1}));
    }

    // Extra charges. Rows: a design item already priced (cost 1,000.00 x 2, amount 3,000.00), one
    // (cost 250.50 x 1, amount 400.00), then the charges.
    // A quantity changed while the run works on its row (the window lets events through while
    // the progress bar moves): the run's figures are of the old quantity, so the row keeps waiting.
    void rowChangedDuringTheRunKeepsWaiting()
    {
        setRounding(0);
        test::ScriptedPrompt prompt;
        JobState job;
        JobWorkspace ws(job);
        ws.layoutGrids(QStringLiteral("ซม."));
        ws.NewJob();
        add(ws, kSliding, QStringLiteral("160"), QStringLiteral("110"), QStringLiteral("2"));
        add(ws, kFixed, QStringLiteral("120"), QStringLiteral("100"), QStringLiteral("1"));
        bool typed = false;
        RunFeedback feedback;
        feedback.progress = [&](int, int, const QString &) {
            if (!typed && ws.CalcRow == 1)
                typed = test::TypeNumber(ws, 1, PriceCol::Qty, QStringLiteral("5"));
        };
        QCOMPARE(PriceRun(ws, settings_, false, feedback).outcome, RunOutcome::Done);
        QVERIFY(typed);
        QVERIFY(!ws.isPriced(1));
        QCOMPARE(ws.runNeed(1), RunNeed::Added);  // the first reason since it was last priced
        QVERIFY(ws.isPriced(2));
        QVERIFY(RefuseIfRunNeeded(ws, JobOutput::Prices));
        // The next run prices the quantity typed.
        QCOMPARE(PriceRun(ws, settings_, false).outcome, RunOutcome::Done);
        QVERIFY(ws.isPriced(1));
        QVERIFY(!RefuseIfRunNeeded(ws, JobOutput::Prices));
    }

    // The same for the material and cutting lists: lists made while a quantity was changed are
    // stamped with what the run read, so they wait for the next run of their own.
    void listsOfARowChangedDuringTheRunWait_data()
    {
        QTest::addColumn<int>("output");
        QTest::newRow("material lists") << int(JobOutput::Materials);
        QTest::newRow("cutting list") << int(JobOutput::Cutting);
    }
    void listsOfARowChangedDuringTheRunWait()
    {
        QFETCH(int, output);
        const JobOutput list = JobOutput(output);
        test::ScriptedPrompt prompt;
        JobState job;
        JobWorkspace ws(job);
        ws.layoutGrids(QStringLiteral("ซม."));
        ws.NewJob();
        add(ws, kSliding, QStringLiteral("160"), QStringLiteral("110"), QStringLiteral("2"));
        add(ws, kFixed, QStringLiteral("120"), QStringLiteral("100"), QStringLiteral("1"));
        auto runList = [&](const RunFeedback &feedback) {
            return list == JobOutput::Materials ? MaterialRun(ws, settings_, feedback) : CutRun(ws, settings_, feedback);
        };
        bool typed = false;
        RunFeedback feedback;
        feedback.progress = [&](int, int, const QString &) {
            if (!typed)
                typed = test::TypeNumber(ws, 1, PriceCol::Qty, QStringLiteral("5"));
        };
        QCOMPARE(runList(feedback).outcome, RunOutcome::Done);
        QVERIFY(typed);
        const PendingRun pending = ws.pendingRun(list);
        QCOMPARE(pending.row, 1);
        QCOMPARE(pending.need, RunNeed::Quantity);
        QVERIFY(RefuseIfRunNeeded(ws, list));
        QCOMPARE(runList({}).outcome, RunOutcome::Done);
        QVERIFY(!RefuseIfRunNeeded(ws, list));
    }

    void extraCharges_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<char>("mode");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("amount");
        // Material: (1,000.00 x 2 + 250.50 x 1) x 10 % = 225.05.
        QTest::newRow("material 10 %, step 10") << 10 << '1' << "10" << "1" << "230.00" << "230.00";
        QTest::newRow("material 10 %, step 0") << 0 << '1' << "10" << "1" << "225.05" << "225.05";
        QTest::newRow("material 10 %, two sets") << 0 << '1' << "10" << "2" << "225.05" << "450.10";
        // The job's value: 3,000.00 + 400.00 = 3,400.00 x 5 % = 170.00; an exact multiple rises.
        QTest::newRow("job value 5 %, step 10") << 10 << '2' << "5" << "1" << "180.00" << "180.00";
        QTest::newRow("job value 5 %, step 0") << 0 << '2' << "5" << "1" << "170.00" << "170.00";
        QTest::newRow("fixed 500 x 3") << 10 << '0' << "500" << "3" << "500.00" << "1,500.00";
    }
    void extraCharges()
    {
        QFETCH(int, step);
        QFETCH(char, mode);
        QFETCH(QString, value);
        QFETCH(QString, qty);
        QFETCH(QString, price);
        QFETCH(QString, amount);
        setRounding(step);
        test::ScriptedPrompt prompt;
        JobState job;
        JobWorkspace ws(job);
        ws.layoutGrids(QStringLiteral("ซม."));
        ws.NewJob();
        // The charge comes first: its base is the whole job, not the rows before it.
        const int c = charge(ws, mode, value, qty);
        pricedItem(ws, QStringLiteral("1,000.00"), QStringLiteral("2"), QStringLiteral("3,000.00"));
        pricedItem(ws, QStringLiteral("250.50"), QStringLiteral("1"), QStringLiteral("400.00"));
        ws.PriceRunState = 1;
        const PriceRunResult r = PriceRun(ws, settings_, false);
        QCOMPARE(r.outcome, RunOutcome::Done);
        QCOMPARE(r.pricedRows, (QList<int>{c}));
        QCOMPARE(prompt.shown.size(), 0);
        QCOMPARE(ws.mfgPrice.text(c, PriceCol::Price), price);
        QCOMPARE(ws.mfgPrice.text(c, PriceCol::Amount), amount);
        QCOMPARE(ws.figures(c).productionLabour, std::optional<double>(0.0));
        QCOMPARE(ws.mfgPrice.text(c, PriceCol::ProductionLabour), QStringLiteral("0.00"));
        QCOMPARE(ws.mfgPrice.text(c, PriceCol::InstallLabour), price);
        QCOMPARE(ws.mfgPrice.text(c, PriceCol::OperatingCost), price);
    }

    // A charge on the job's value follows the rows priced after it, also in a later run that
    // prices only new rows.
    void chargeFollowsLaterRows()
    {
        setRounding(0);
        test::ScriptedPrompt prompt;
        JobState job;
        JobWorkspace ws(job);
        ws.layoutGrids(QStringLiteral("ซม."));
        ws.NewJob();
        pricedItem(ws, QStringLiteral("1,000.00"), QStringLiteral("1"), QStringLiteral("1,000.00"));
        const int c = charge(ws, '2', QStringLiteral("10"), QStringLiteral("1"));
        ws.PriceRunState = 1;
        PriceRun(ws, settings_, false);
        QCOMPARE(ws.mfgPrice.text(c, PriceCol::Amount), QStringLiteral("100.00"));
        add(ws, kFixed, QStringLiteral("120"), QStringLiteral("100"), QStringLiteral("1"));
        const PriceRunResult r = PriceRun(ws, settings_, false);
        QVERIFY(r.pricedRows.contains(3));
        QCOMPARE(ws.mfgPrice.text(c, PriceCol::Amount), QStringLiteral("381.64"));  // (1,000.00 + 2,816.44) x 10 %
    }

    // The material and cutting runs take the items the price run calculated while the catalogue
    // is as it was then; a change made meanwhile in another window or at another desk shows in
    // the next run as in a run on a job just opened.
    // A material and a cutting run after others on the same catalogue read list what a job opened
    // afresh with the same rows lists, whatever was done to the rows or to the last cutting list
    // in between: a run takes the lists the last one made only while it runs the same items in
    // the same order, and the cutting list only as the last run left it.
    void materialListsFollowTheRows_data()
    {
        QTest::addColumn<QString>("edit");
        for (const char *edit : {"nothing", "a row resized", "two rows swapped", "a row removed", "the last row removed",
                                 "a row added again", "a user code", "a description", "a piece unticked",
                                 "the cutting list sorted"})
            QTest::newRow(edit) << QString::fromLatin1(edit);
    }
    void materialListsFollowTheRows()
    {
        QFETCH(QString, edit);
        setRounding(0);
        test::ScriptedPrompt prompt;
        const auto row = [](const QString &code, const QString &w, const QString &h, const QString &qty) {
            return test::RowInput(QString(), QStringLiteral("item"), w, h, qty, code);
        };
        const auto change = [&](JobWorkspace &ws) {
            if (edit == QLatin1String("a row resized")) {
                ws.writeItemRow(1, row(kSliding, QStringLiteral("170"), QStringLiteral("110"), QStringLiteral("2")));
            } else if (edit == QLatin1String("two rows swapped")) {
                ws.writeItemRow(1, row(kFixed, QStringLiteral("120"), QStringLiteral("100"), QStringLiteral("1")));
                ws.writeItemRow(2, row(kSliding, QStringLiteral("160"), QStringLiteral("110"), QStringLiteral("2")));
            } else if (edit == QLatin1String("a row removed")) {
                QVERIFY(ws.removeItemRow(1));
            } else if (edit == QLatin1String("the last row removed")) {
                QVERIFY(ws.removeItemRow(3));
            } else if (edit == QLatin1String("a row added again")) {
                add(ws, kSliding, QStringLiteral("160"), QStringLiteral("110"), QStringLiteral("2"));
            } else if (edit == QLatin1String("a user code")) {
                ws.writeItemRow(1, test::RowInput(QStringLiteral("W1"), QStringLiteral("item"), QStringLiteral("160"),
                                                  QStringLiteral("110"), QStringLiteral("2"), kSliding));
            } else if (edit == QLatin1String("a description")) {
                ws.writeItemRow(2, test::RowInput(QString(), QStringLiteral("ช่องแสง"), QStringLiteral("120"),
                                                  QStringLiteral("100"), QStringLiteral("1"), kFixed));
            }
        };
        // The clerk's choices on the list the last cutting run left, which a job opened afresh has not.
        const auto choose = [&](JobWorkspace &ws) {
            if (edit == QLatin1String("a piece unticked"))
                QVERIFY(ws.lists.toggleCutTick(2));
            else if (edit == QLatin1String("the cutting list sorted"))
                ws.sortCutList(1);
        };
        const auto runLists = [&](JobWorkspace &ws) {
            QCOMPARE(MaterialRun(ws, settings_).outcome, RunOutcome::Done);
            QCOMPARE(CutRun(ws, settings_).outcome, RunOutcome::Done);
        };
        JobState job;
        JobWorkspace ws(job);
        addThreeItems(ws);
        QCOMPARE(PriceRun(ws, settings_, true).outcome, RunOutcome::Done);
        for (int run = 0; run < 2; ++run)
            runLists(ws);
        const QStringList first = listsOf(ws);
        change(ws);
        choose(ws);
        runLists(ws);
        QVERIFY(ws.runMemory.reused());

        JobState job2;
        JobWorkspace opened(job2);
        addThreeItems(opened);
        change(opened);
        runLists(opened);
        QCOMPARE(listsOf(ws), listsOf(opened));
        if (edit == QLatin1String("nothing"))
            QCOMPARE(listsOf(ws), first);
        QCOMPARE(prompt.shown.size(), 0);
    }

    // A press after the clerk changed a few rows of a job the runs know lists and prices exactly
    // what the three runs list and price on the same rows typed afresh: the material totals the
    // changed rows book, as they were and as they are now, are summed again in the rows' order,
    // the glass lines of panes listed before are taken as they were listed, and a row that returns
    // to a size it had is one the runs calculated already. Each step of a case is one change then
    // one press of the three buttons, compared after every press.
    void listsAfterAChangeAsAFreshRun_data()
    {
        QTest::addColumn<QStringList>("steps");
        const auto steps = [](std::initializer_list<const char *> list) {
            QStringList out;
            for (const char *s : list)
                out << QString::fromLatin1(s);
            return out;
        };
        QTest::newRow("width") << steps({"width 2 175", "width 2 70", "width 2 175"});
        QTest::newRow("height") << steps({"height 5 135", "height 5 100"});
        QTest::newRow("count") << steps({"count 3 5", "count 3 1", "count 3 5"});
        QTest::newRow("colour") << steps({"colour 1 02", "colour 1 01", "colour 6 03"});
        QTest::newRow("glass") << steps({"glass 1 02 01", "glass 4 01 01"});
        QTest::newRow("design") << steps({"design 2 fixed", "design 2 casement"});
        QTest::newRow("two rows") << steps({"width 1 180", "count 7 4", "width 1 160"});
        QTest::newRow("row deleted") << steps({"delete 3", "width 2 75"});
        QTest::newRow("last row deleted") << steps({"delete 8"});
        QTest::newRow("row added") << steps({"add", "width 9 130"});
    }
    void listsAfterAChangeAsAFreshRun()
    {
        QFETCH(QStringList, steps);
        setRounding(10);
        test::ScriptedPrompt prompt;
        struct Row {
            QString code, width, height, count;
        };
        std::vector<Row> rows;
        for (int i = 0; i < 8; ++i) {
            const QString code = i % 3 == 0 ? kSliding : i % 3 == 1 ? kCasement : kFixed;
            rows.push_back({code, QString::number((i % 3 == 1 ? 60 : 120) + 10 * (i % 4)), QString::number(100 + 5 * (i % 2)),
                            QString::number(1 + i % 3)});
        }
        const auto typeRows = [](JobWorkspace &ws, const std::vector<Row> &typed) {
            ws.layoutGrids(QStringLiteral("ซม."));
            ws.NewJob();
            for (const Row &r : typed)
                add(ws, r.code, r.width, r.height, r.count);
        };
        const auto press = [&](JobWorkspace &ws) {
            QCOMPARE(PriceRun(ws, settings_, true).outcome, RunOutcome::Done);
            QCOMPARE(MaterialRun(ws, settings_).outcome, RunOutcome::Done);
            QCOMPARE(CutRun(ws, settings_).outcome, RunOutcome::Done);
        };
        const auto shown = [](const JobWorkspace &ws) {
            QStringList out = listsOf(ws);
            for (int r = 0; r < ws.mfgPrice.rows(); ++r)
                for (int c = 0; c < ws.mfgPrice.cols(); ++c)
                    out << ws.mfgPrice.text(r, c);
            return out;
        };
        JobState job;
        JobWorkspace ws(job);
        typeRows(ws, rows);
        press(ws);
        press(ws);  // the runs now hold every item and the lists they booked
        for (const QString &step : steps) {
            const QStringList w = step.split(QLatin1Char(' '));
            const int row = w.size() > 1 ? w[1].toInt() : 0;
            Row *r = row >= 1 && row <= int(rows.size()) ? &rows[size_t(row - 1)] : nullptr;
            if (w[0] == QLatin1String("width") || w[0] == QLatin1String("height") || w[0] == QLatin1String("count")) {
                const int col = w[0] == QLatin1String("width") ? PriceCol::Width : w[0] == QLatin1String("height") ? PriceCol::Height : PriceCol::Qty;
                QVERIFY(test::TypeNumber(ws, row, col, w[2]));
                (col == PriceCol::Width ? r->width : col == PriceCol::Height ? r->height : r->count) = w[2];
            } else if (w[0] == QLatin1String("delete")) {
                QVERIFY(ws.removeItemRow(row));
                rows.erase(rows.begin() + (row - 1));
            } else if (w[0] == QLatin1String("add")) {
                rows.push_back({kCasement, QStringLiteral("65"), QStringLiteral("125"), QStringLiteral("2")});
                add(ws, rows.back().code, rows.back().width, rows.back().height, rows.back().count);
            } else {
                if (w[0] == QLatin1String("colour"))
                    r->code = withColour(r->code, w[2]);
                else if (w[0] == QLatin1String("glass"))
                    r->code = demoDesignCode(engine::DesignItemCode::unpack(r->code).designId, w[2], w[3]);
                else
                    r->code = w[2] == QLatin1String("fixed") ? kFixed : kCasement;
                QVERIFY(ws.writeItemRow(row, test::RowInput(QString(), QStringLiteral("item"), r->width, r->height, r->count, r->code)));
            }
            press(ws);
            QVERIFY2(ws.runMemory.reused(), qPrintable(step));

            JobState job2;
            JobWorkspace fresh(job2);
            typeRows(fresh, rows);
            press(fresh);
            QCOMPARE(shown(ws), shown(fresh));
        }
        QCOMPARE(prompt.shown.size(), 0);
    }

    // Rows of one design in one size whose quantities or numbers differ (and sizes at which the
    // quantity's evenness chooses the stock bar) are priced and listed by the three runs as each
    // row calculated on its own, line by line, would be, before and after a change of a row's size,
    // quantity or number, of a design's formula or of a price saved at another desk.
    void rowsOfOneSizeAsCalculatedAlone_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("undo");
        const QString line = QStringLiteral("|1;sl2s0101;SW-2P;1;00001;0;วงกบบน;-;0;X;;0;=;%1;");
        const QString formula = QStringLiteral("UPDATE jobitem SET ji_source = REPLACE(ji_source, '%1', '%2') WHERE ji_jobid = 'sl2s0101';");
        QTest::newRow("as typed") << "" << "" << "";
        QTest::newRow("width") << "width 2 110" << "" << "";
        QTest::newRow("count") << "count 1 4" << "" << "";
        QTest::newRow("number") << "delete 1" << "" << "";
        // Its uses then differ from its siblings' by colour: the per-colour totals are summed again.
        QTest::newRow("colour") << "colour 2 02" << "" << "";
        QTest::newRow("a design's formula") << "" << formula.arg(line.arg(1), line.arg(2)) << formula.arg(line.arg(2), line.arg(1));
        QTest::newRow("a profile's price") << "" << "UPDATE aluinfo SET p0105 = p0105 + 7;" << "UPDATE aluinfo SET p0105 = p0105 - 7;";
        QTest::newRow("a design's profit") << "" << "UPDATE maker SET mk_7 = mk_7 + 5 WHERE mk_cod = 'sl2s0101';"
                                           << "UPDATE maker SET mk_7 = mk_7 - 5 WHERE mk_cod = 'sl2s0101';";
    }
    void rowsOfOneSizeAsCalculatedAlone()
    {
        QFETCH(QString, step);
        QFETCH(QString, sql);
        QFETCH(QString, undo);
        setRounding(10);
        test::ScriptedPrompt prompt;
        const auto typeRows = [](JobWorkspace &ws) {
            ws.layoutGrids(QStringLiteral("ซม."));
            ws.NewJob();
            for (const QString &code : {kSliding, kCasement, kFixed})
                for (const char *size : {"100 100", "80 80", "160 110"})
                    for (const char *count : {"1", "2", "3", "4"}) {
                        const QStringList wh = QString::fromLatin1(size).split(QLatin1Char(' '));
                        add(ws, code, wh[0], wh[1], QString::fromLatin1(count));
                    }
        };
        const auto press = [&](JobWorkspace &ws) {
            QCOMPARE(PriceRun(ws, settings_, true).outcome, RunOutcome::Done);
            QCOMPARE(MaterialRun(ws, settings_).outcome, RunOutcome::Done);
            QCOMPARE(CutRun(ws, settings_).outcome, RunOutcome::Done);
        };
        // The three runs' engines as they were before any run kept an item: each calculated alone.
        const auto aloneLike = [this](JobWorkspace &ref) {
            engine::CatalogueCache catalogue(settings_.DataDbName);
            engine::Engine e(settings_, ref.itemInputs(), catalogue, ref.materials);
            std::vector<engine::PricedRow> priced;
            e.priced = [&priced](const engine::PricedRow &p) { priced.push_back(p); };
            engine::InstallPricing(e, engine::PricingContext::load(settings_.DataDbName, ref.CustomerId, engine::RunMode::Price,
                                                                    settings_.AreaUnitFactor));
            QCOMPARE(e.runItems(engine::RunMode::Price).failed, 0);
            for (engine::PricedRow p : priced) {
                p.version = ref.rowVersion(p.row);
                ref.applyPriced(p);
            }
            ref.refreshTotals();
            engine::Engine m(settings_, ref.itemInputs(), catalogue, ref.materials);
            ref.keepMaterialLists(engine::RunMaterialLists(m));
            engine::Engine c(settings_, ref.itemInputs(), catalogue, ref.materials);
            ref.keepCuttingList(engine::RunCuttingRecords(c));
        };
        const auto shown = [](const JobWorkspace &ws) {
            QStringList out = listsOf(ws);
            for (int r = 1; r < ws.mfgPrice.rows(); ++r)
                for (int c = PriceCol::Cost; c <= PriceCol::Amount; ++c)
                    out << QString::number(r) + QLatin1Char(':') + QString::number(c) + QLatin1Char(' ') + ws.mfgPrice.text(r, c);
            return out;
        };
        JobState job;
        JobWorkspace ws(job);
        typeRows(ws);
        press(ws);
        JobState job2;
        JobWorkspace ref(job2);
        typeRows(ref);
        for (JobWorkspace *w : {&ws, &ref}) {
            const QStringList words = step.split(QLatin1Char(' '));
            if (words[0] == QLatin1String("delete")) {
                QVERIFY(w->removeItemRow(words[1].toInt()));
            } else if (words[0] == QLatin1String("colour")) {
                const int row = words[1].toInt();
                const engine::ItemInput &in = w->itemInput(row);
                QVERIFY(w->writeItemRow(row, test::RowInput(QString(), QStringLiteral("item"), in.width.text, in.height.text,
                                                            in.quantity.text, withColour(in.itemCode, words[2]))));
            } else if (!step.isEmpty())
                QVERIFY(test::TypeNumber(*w, words[1].toInt(), words[0] == QLatin1String("width") ? PriceCol::Width : PriceCol::Qty,
                                         words[2]));
        }
        if (!sql.isEmpty())
            db_->runSql(db_->company(), sql);
        press(ws);
        aloneLike(ref);
        if (!undo.isEmpty())
            db_->runSql(db_->company(), undo);
        QCOMPARE(shown(ws), shown(ref));
        QCOMPARE(prompt.shown.size(), 0);
    }

    void laterRunsSeeCatalogueChanges_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("undo");
        const QString line = QStringLiteral("|1;sl2s0101;SW-2P;1;00001;0;วงกบบน;-;0;X;;0;=;%1;");
        QTest::newRow("nothing changed") << "" << "";
        QTest::newRow("bar length") << "UPDATE aluinfo SET al_uncl = al_uncl + 60;"
                                    << "UPDATE aluinfo SET al_uncl = al_uncl - 60;";
        QTest::newRow("a design's formula")
            << QStringLiteral("UPDATE jobitem SET ji_source = REPLACE(ji_source, '%1', '%2') WHERE ji_jobid = 'sl2s0101';")
                   .arg(line.arg(1), line.arg(2))
            << QStringLiteral("UPDATE jobitem SET ji_source = REPLACE(ji_source, '%1', '%2') WHERE ji_jobid = 'sl2s0101';")
                   .arg(line.arg(2), line.arg(1));
        QTest::newRow("stock bars") << "UPDATE alustockm SET s0103 = s0103 + 7, s0105 = s0105 + 7, s0108 = s0108 + 7;"
                                    << "UPDATE alustockm SET s0103 = s0103 - 7, s0105 = s0105 - 7, s0108 = s0108 - 7;";
        QTest::newRow("glass sheets") << "UPDATE glsstock SET gs_amount = gs_amount + 7;"
                                      << "UPDATE glsstock SET gs_amount = gs_amount - 7;";
        QTest::newRow("off-cuts") << "UPDATE alustock SET as_amount = as_amount + 7;"
                                  << "UPDATE alustock SET as_amount = as_amount - 7;";
        QTest::newRow("off-cut allowance") << "UPDATE aluplus SET al_plus = 100;" << "UPDATE aluplus SET al_plus = 10;";
        // A price saved at another desk since the last press: the lists carry the catalogue's prices.
        QTest::newRow("a profile's price") << "UPDATE aluinfo SET p0105 = p0105 + 7;" << "UPDATE aluinfo SET p0105 = p0105 - 7;";
        // Both at once: the catalogue read again, and a stock table whose checksum moved read anew.
        QTest::newRow("a profile's price and stock bars")
            << "UPDATE aluinfo SET p0105 = p0105 + 7; UPDATE alustockm SET s0103 = s0103 + 7, s0105 = s0105 + 7, s0108 = s0108 + 7;"
            << "UPDATE aluinfo SET p0105 = p0105 - 7; UPDATE alustockm SET s0103 = s0103 - 7, s0105 = s0105 - 7, s0108 = s0108 - 7;";
        // The window's connection dropped between the presses: the runs ask on a new one.
        QTest::newRow("off-cuts on a new connection") << kDropConnection + "UPDATE alustock SET as_amount = as_amount + 7;"
                                                      << "UPDATE alustock SET as_amount = as_amount - 7;";
    }
    void laterRunsSeeCatalogueChanges()
    {
        QFETCH(QString, change);
        QFETCH(QString, undo);
        setRounding(0);
        test::ScriptedPrompt prompt;
        JobState job;
        JobWorkspace ws(job);
        addThreeItems(ws);
        QCOMPARE(PriceRun(ws, settings_, true).outcome, RunOutcome::Done);
        QCOMPARE(MaterialRun(ws, settings_).outcome, RunOutcome::Done);
        QVERIFY(ws.runMemory.reused());
        QCOMPARE(CutRun(ws, settings_).outcome, RunOutcome::Done);
        const QStringList before = listsOf(ws);

        if (change.startsWith(kDropConnection)) {
            const qint64 id = Db::scalar(db_->company(), QStringLiteral("select connection_id()")).toLongLong();
            Db::execute(db_->account(), QStringLiteral("kill %1").arg(id));
        }
        if (!change.isEmpty())
            db_->runSql(db_->company(), change.mid(change.startsWith(kDropConnection) ? kDropConnection.size() : 0));
        QCOMPARE(MaterialRun(ws, settings_).outcome, RunOutcome::Done);
        QCOMPARE(CutRun(ws, settings_).outcome, RunOutcome::Done);
        const QStringList after = listsOf(ws);

        JobState job2;
        JobWorkspace opened(job2);
        addThreeItems(opened);
        QCOMPARE(MaterialRun(opened, settings_).outcome, RunOutcome::Done);
        QCOMPARE(CutRun(opened, settings_).outcome, RunOutcome::Done);
        if (!undo.isEmpty())
            db_->runSql(db_->company(), undo);
        // Changed back before the next press: that press lists what the first did.
        QCOMPARE(MaterialRun(ws, settings_).outcome, RunOutcome::Done);
        QCOMPARE(CutRun(ws, settings_).outcome, RunOutcome::Done);
        QCOMPARE(listsOf(ws), before);
        QCOMPARE(after, listsOf(opened));
        if (change.isEmpty())
            QCOMPARE(after, before);
        else
            QVERIFY(after != before);  // the change is one the lists show
        QCOMPARE(prompt.shown.size(), 0);
    }

    // A price run of every row over items an earlier run calculated on the same catalogue prices
    // them as a job priced for the first time would, whatever of the pricing changed in between,
    // and fails an item with the same message.
    void priceRunAgainAsAFirstRun_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("undo");
        QTest::addColumn<bool>("sameCatalogue");
        QTest::addColumn<bool>("pricesMove");  // the change is one the rows' prices show
        const QString line = QStringLiteral("|1;sl2s0101;SW-2P;1;00001;0;วงกบบน;-;0;X;;0;=;%1;");
        QTest::newRow("nothing") << QString() << QString() << true << false;
        QTest::newRow("customer's discount") << "UPDATE customer SET cs_dis = 12.5 WHERE cs_id = 'C0002';"
                                             << "UPDATE customer SET cs_dis = 5 WHERE cs_id = 'C0002';" << true << false;
        QTest::newRow("rounding step") << "UPDATE curadjust SET cd_type = 100;" << "UPDATE curadjust SET cd_type = 0;"
                                       << true << false;
        QTest::newRow("no rounding step") << "DELETE FROM curadjust;" << "INSERT INTO curadjust (cd_type) VALUES (0);"
                                          << true << false;
        QTest::newRow("a design's profit") << "UPDATE maker SET mk_7 = mk_7 + 5 WHERE mk_cod = 'sl2s0101';"
                                           << "UPDATE maker SET mk_7 = mk_7 - 5 WHERE mk_cod = 'sl2s0101';" << false << false;
        QTest::newRow("a design's formula")
            << QStringLiteral("UPDATE jobitem SET ji_source = REPLACE(ji_source, '%1', '%2') WHERE ji_jobid = 'sl2s0101';")
                   .arg(line.arg(1), line.arg(2))
            << QStringLiteral("UPDATE jobitem SET ji_source = REPLACE(ji_source, '%1', '%2') WHERE ji_jobid = 'sl2s0101';")
                   .arg(line.arg(2), line.arg(1))
            << false << false;
        QTest::newRow("a design's options") << "UPDATE jobitem SET ji_option = CONCAT(ji_option, ',9') WHERE ji_jobid = 'opno0101';"
                                            << "UPDATE jobitem SET ji_option = LEFT(ji_option, CHAR_LENGTH(ji_option) - 2) WHERE ji_jobid = 'opno0101';"
                                            << false << false;
        // The designs and pricing defaults are compared one by one once anything of their tables
        // changed: one the job does not use leaves the run on the kept catalogue.
        QTest::newRow("another design added")
            << "INSERT INTO jobitem (ji_no, ji_jobtype, ji_jobid, ji_source) VALUES (2999, 'zzzz01', 'zzzz0101', '');"
            << "DELETE FROM jobitem WHERE ji_no = 2999;" << true << false;
        QTest::newRow("another design's profit")
            << "INSERT INTO maker (mk_id, mk_cod, mk_7) VALUES (2999, 'zzzz0101', 30);"
            << "DELETE FROM maker WHERE mk_id = 2999;" << true << false;
        QTest::newRow("a design's pricing defaults gone")
            << "UPDATE maker SET mk_cod = 'sl2s0199' WHERE mk_cod = 'sl2s0101';"
            << "UPDATE maker SET mk_cod = 'sl2s0101' WHERE mk_cod = 'sl2s0199';" << false << false;
        // Prices saved at another desk since the last press: the next press prices with them.
        QTest::newRow("a profile's price") << "UPDATE aluinfo SET p0105 = p0105 + 7;"
                                           << "UPDATE aluinfo SET p0105 = p0105 - 7;" << false << true;
        QTest::newRow("a part's price") << "UPDATE partprice SET pt00 = pt00 + 7, pt01 = pt01 + 7;"
                                        << "UPDATE partprice SET pt00 = pt00 - 7, pt01 = pt01 - 7;" << false << true;
        QTest::newRow("a glass's price") << "UPDATE glsprice SET gp_price = gp_price + 7;"
                                         << "UPDATE glsprice SET gp_price = gp_price - 7;" << false << true;
    }
    void priceRunAgainAsAFirstRun() { priceAfterChange(1); }
    // The same when the kept items were priced again before the change: a kept item priced the
    // way it was priced last is not worked out again, and any other pricing is.
    void priceRunOfRepricedItemsAsAFirstRun_data() { priceRunAgainAsAFirstRun_data(); }
    void priceRunOfRepricedItemsAsAFirstRun() { priceAfterChange(2); }

    // Price runs before the change (the first calculates the items, later ones price them as
    // kept), the change, and a price run that must price as a first run on a new job does.
    void priceAfterChange(int runsBefore)
    {
        QFETCH(QString, change);
        QFETCH(QString, undo);
        QFETCH(bool, sameCatalogue);
        QFETCH(bool, pricesMove);
        setRounding(0);
        auto priceGrid = [](const JobWorkspace &ws) {
            QStringList out;
            for (int r = 0; r < ws.mfgPrice.rows(); ++r) {
                QStringList cells;
                for (int c = 0; c < ws.mfgPrice.cols(); ++c)
                    cells << ws.mfgPrice.text(r, c);
                out << cells.join(QLatin1Char('|'));
            }
            return out;
        };
        auto messages = [](const test::ScriptedPrompt &p) {
            QStringList out;
            for (const auto &s : p.shown)
                out << s.title + QLatin1Char('|') + s.text;
            return out;
        };
        JobState job;
        JobWorkspace ws(job);
        addThreeItems(ws);
        ws.CustomerId = QStringLiteral("C0002");
        for (int run = 0; run < runsBefore; ++run) {
            test::ScriptedPrompt first;
            QCOMPARE(PriceRun(ws, settings_, true).outcome, RunOutcome::Done);
            QCOMPARE(first.shown.size(), 0);
        }
        const QStringList before = priceGrid(ws);
        if (!change.isEmpty())
            db_->runSql(db_->company(), change);
        test::ScriptedPrompt again;
        const PriceRunResult kept = PriceRun(ws, settings_, true);
        QCOMPARE(ws.runMemory.reused(), sameCatalogue);

        JobState job2;
        JobWorkspace fresh(job2);
        addThreeItems(fresh);
        fresh.CustomerId = ws.CustomerId;
        test::ScriptedPrompt firstRun;
        const PriceRunResult once = PriceRun(fresh, settings_, true);
        if (!undo.isEmpty())
            db_->runSql(db_->company(), undo);
        QCOMPARE(kept.pricedRows, once.pricedRows);
        QCOMPARE(kept.failedRows, once.failedRows);
        // An item that fails keeps the figures it had (a new job's row has none yet).
        QCOMPARE(priceGrid(ws), once.failedRows.isEmpty() ? priceGrid(fresh) : before);
        QCOMPARE(messages(again), messages(firstRun));
        for (int r = 1; r <= 3; ++r)
            QCOMPARE(ws.isPriced(r), fresh.isPriced(r));
        if (change.isEmpty())
            QCOMPARE(again.shown.size(), 0);
        if (pricesMove)
            QVERIFY(priceGrid(ws) != before);
    }

    // Pressing the three buttons again on a job whose catalogue nothing changed asks the server
    // once a run: the tables' and the designs' fingerprints, the stock and the rounding step go
    // together; the customer's discount, a read by the customer's key, goes alone. The profiles'
    // versions that a price typed in the material list later claims came with the catalogue's rows.
    // The first press of the next job window on the same catalogue and designs asks no more.
    void unchangedRunsAskOnce_data()
    {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QList<int>>("trips");  // price, material, cutting
        QTest::newRow("no customer") << QString() << QList<int>{1, 1, 1};
        QTest::newRow("a customer") << QStringLiteral("C0002") << QList<int>{2, 1, 1};
    }
    void unchangedRunsAskOnce()
    {
        QFETCH(QString, customer);
        QFETCH(QList<int>, trips);
        setRounding(10);
        test::ScriptedPrompt prompt;
        JobState job;
        JobWorkspace ws(job);
        addThreeItems(ws);
        ws.CustomerId = customer;
        // What each run asked of the server, and how it ended.
        const auto runs = [&](JobWorkspace &on) {
            QList<int> asked;
            QList<bool> done;
            qint64 before = Db::roundTrips();
            done << (PriceRun(on, settings_, true).outcome == RunOutcome::Done);
            asked << int(Db::roundTrips() - before);
            before = Db::roundTrips();
            done << (MaterialRun(on, settings_).outcome == RunOutcome::Done);
            asked << int(Db::roundTrips() - before);
            before = Db::roundTrips();
            done << (CutRun(on, settings_).outcome == RunOutcome::Done);
            asked << int(Db::roundTrips() - before);
            return std::pair{asked, done};
        };
        const QList<bool> allDone{true, true, true};
        QCOMPARE(runs(ws).second, allDone);
        const QStringList lists = listsOf(ws);
        const auto [asked, done] = runs(ws);
        QCOMPARE(done, allDone);
        QCOMPARE(asked, trips);
        QVERIFY(ws.runMemory.reused());
        QCOMPARE(listsOf(ws), lists);

        JobState job2;
        JobWorkspace next(job2);
        addThreeItems(next);
        next.CustomerId = customer;
        QCOMPARE(runs(next), std::pair(trips, allDone));
        QCOMPARE(listsOf(next), lists);
        QCOMPARE(prompt.shown.size(), 0);
    }

    void refusals()
    {
        test::ScriptedPrompt prompt;
        JobState job;
        JobWorkspace ws(job);
        ws.layoutGrids(QStringLiteral("ซม."));
        ws.NewJob();
        QCOMPARE(PriceRun(ws, settings_, false).outcome, RunOutcome::NoItems);
        QCOMPARE(prompt.lastText(), QStringLiteral("กรุณาจัดทำข้อมูลราคาก่อนคำนวณราคา"));
        QCOMPARE(MaterialRun(ws, settings_).outcome, RunOutcome::NoItems);
        QCOMPARE(prompt.lastText(), QStringLiteral("กรุณาจัดทำข้อมูลราคาก่อนคำนวณวัสดุ"));
        QCOMPARE(CutRun(ws, settings_).outcome, RunOutcome::NoItems);
        QCOMPARE(prompt.lastText(), QStringLiteral("กรุณาจัดทำข้อมูลราคาก่อนคำนวณงานตัดผลิต"));

        add(ws, kFixed, QStringLiteral("120"), QStringLiteral("100"), QStringLiteral("1"));
        ws.rights = JobRights::apply(QStringLiteral(".14.15.16"), QString());
        for (auto run : {+[](JobWorkspace &w, const engine::RunSettings &s) { return PriceRun(w, s, false).outcome; },
                         +[](JobWorkspace &w, const engine::RunSettings &s) { return MaterialRun(w, s).outcome; },
                         +[](JobWorkspace &w, const engine::RunSettings &s) { return CutRun(w, s).outcome; }}) {
            prompt.shown.clear();
            QCOMPARE(run(ws, settings_), RunOutcome::Refused);
            QCOMPARE(prompt.shown.size(), 1);
            QCOMPARE(prompt.lastText(), QStringLiteral("สิทธิ์ของท่านไม่เพียงพอสำหรับการทำรายการนี้ กรุณาติดต่อ Admin"));
        }
        QCOMPARE(ws.mfgPrice.text(1, PriceCol::Amount), QStringLiteral("0.00"));
        QVERIFY(!ws.isPriced(1));
    }
};

QTEST_GUILESS_MAIN(TestRuns)
#include "tst_runs.moc"

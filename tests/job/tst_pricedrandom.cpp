// A job's outputs under any sequence of edits. Seeded random sequences of the clerk's edits
// (sizes and quantities typed back and forth, typed prices, a charge's value, the customer and so
// the discount, the cost adjustment, save and reopen, Save As, rows deleted and added) and of the
// three runs in any order are applied to a job through the operations the job window calls.
// After every step each output (the rows' money and the job's amount, the material lists, the
// cutting list, the amount a save stores) is either refused or equal to the same output of a new
// job built from the current inputs and run from scratch; after the runs that clear every
// refusal, all are equal. A failing sequence is printed with its seed: QV_PRICED_SEED=<seed>
// replays it.
#include <QRandomGenerator>
#include <QtTest>
#include <memory>
#include "base/Database.h"
#include "base/Numeric.h"
#include "base/SharedState.h"
#include "engine/ItemCode.h"
#include "engine/Pricing.h"
#include "job/JobStore.h"
#include "job/JobWorkspace.h"
#include "job/PriceGridEdit.h"
#include "job/RowCommands.h"
#include "job/Runs.h"
#include "support/DemoItems.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"
#include "support/ItemRows.h"

using namespace qv;
using namespace qv::job;

namespace {

const QString kSliding = test::demoDesignCode(QStringLiteral("sl2s0101"));
const QString kCasement = test::demoDesignCode(QStringLiteral("opno0101"));
const QString kSpec = QStringLiteral("010000010001");
const QString kSpecId = QStringLiteral("010105050101");

// One row's inputs, as a new job is written from them.
struct RowInput {
    QString desc, width, height, qty, itemCode;
    std::optional<double> typed;  // a price per set typed over a design item's, or a charge's value
    QString key() const
    {
        return QStringList{desc, width, height, qty, itemCode, typed ? QString::number(*typed) : QString()}
            .join(QLatin1Char('/'));
    }
};
struct JobInputs {
    QList<RowInput> rows;
    QString customer;
    QString upCost;
    QString key() const
    {
        QStringList k{customer, upCost};
        for (const RowInput &r : rows)
            k << r.key();
        return k.join(QLatin1Char('|'));
    }
};

// What the outputs give.
struct Outputs {
    QStringList rows;      // each item row's money, columns cost .. amount and the hidden three
    QString amount;        // what the save stores and the prints total
    QStringList materials; // the aluminium, parts and glass lists
    QStringList cutting;   // the cutting list
};

QStringList cellsOf(const GridLook &g)
{
    QStringList out;
    for (int r = 0; r < g.rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < g.cols(); ++c)
            cells << g.text(r, c);
        out << cells.join(QLatin1Char(';'));
    }
    return out;
}

Outputs outputsOf(const JobWorkspace &ws)
{
    Outputs o;
    for (int r = 1; r <= ws.itemCount(); ++r) {
        QStringList cells;
        for (int c : {int(PriceCol::Cost), int(PriceCol::Labour), int(PriceCol::Profit), int(PriceCol::Price),
                      int(PriceCol::Discount), int(PriceCol::Amount), int(PriceCol::ProductionLabour),
                      int(PriceCol::InstallLabour), int(PriceCol::OperatingCost)})
            cells << formatMoney(parseOptionalNumber(ws.mfgPrice.text(r, c)).value_or(-1));  // as printed
        o.rows << cells.join(QLatin1Char(';'));
    }
    o.amount = formatMoney(ws.jobAmount());
    for (const GridLook *g : {&ws.mfgSupply, &ws.mfgParts, &ws.mfgGlass})
        o.materials << cellsOf(*g);
    o.cutting = cellsOf(ws.mfgCut);
    return o;
}

JobInputs inputsOf(const JobWorkspace &ws)
{
    JobInputs in;
    auto &g = ws.mfgPrice;
    for (int r = 1; r <= ws.itemCount(); ++r) {
        in.rows << RowInput{g.text(r, PriceCol::Desc), g.text(r, PriceCol::Width), g.text(r, PriceCol::Height),
                            g.text(r, PriceCol::Qty), g.text(r, PriceCol::ItemCode), ws.typedPrice(r)};
    }
    in.customer = ws.CustomerId;
    in.upCost = formatPlain(ws.upCost(), 4);
    return in;
}

// A row as the item dialogs give it (target 0: a new one): a charge's value as its cost, and as
// its price when fixed.
ItemRowInput dialogRow(const RowInput &r)
{
    ItemRowInput in = test::RowInput(QString(), r.desc, r.width, r.height, r.qty, r.itemCode, kSpec, kSpecId);
    if (r.itemCode.startsWith(QLatin1String("ext"))) {
        in.chargeMoney = roundHalfAway(ExtraChargeValue(r.itemCode), 2);
        in.chargeFixed = ExtraChargeMode(r.itemCode) == QLatin1Char('0');
    }
    return in;
}

int addRow(JobWorkspace &ws, const RowInput &r)
{
    return ws.writeItemRow(0, dialogRow(r));
}

const QList<RowInput> &startingRows()
{
    static const QList<RowInput> rows{
        {QStringLiteral("SW-2P"), QStringLiteral("160"), QStringLiteral("110"), QStringLiteral("2"), kSliding, {}},
        {QStringLiteral("CW-1"), QStringLiteral("60"), QStringLiteral("100"), QStringLiteral("1"), kCasement, {}},
        {QStringLiteral("ค่าขนส่ง"), QStringLiteral("0.0"), QStringLiteral("0.0"), QStringLiteral("1"),
         engine::ExtraChargeCode{0, 500}.pack(), {}},
        {QStringLiteral("ค่าวัสดุสิ้นเปลือง"), QStringLiteral("0.0"), QStringLiteral("0.0"), QStringLiteral("1"),
         engine::ExtraChargeCode{1, 10}.pack(), {}},
    };
    return rows;
}

}  // namespace

class TestPricedRandom : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDb> db_;
    engine::RunSettings settings_;
    JobState freshJob_, testedJob_;
    // One workspace for every new job and one for every sequence: their runs' memory is kept.
    std::unique_ptr<JobWorkspace> fresh_, tested_;
    QHash<QString, Outputs> freshOutputs_;
    QStringList steps_;
    quint32 seed_ = 0;

    SaveContext saveContext() const
    {
        SaveContext ctx;
        ctx.companyDb = db_->company();
        ctx.lengthMultiplierX = 10;
        ctx.userDisplayName = QStringLiteral("ผู้ดูแลระบบ");
        ctx.appTitle = QStringLiteral("Quorvane");
        return ctx;
    }

    double discountOf(const QString &customer)
    {
        Recordset rs;
        OpenRecordset(db_->company(), rs, QStringLiteral("select cs_dis from customer where cs_id=?"), {customer});
        return rs.eof() ? 0 : rs.numberOr(QStringLiteral("cs_dis"));
    }

    // The outputs of a new job of these inputs, priced and run from scratch.
    const Outputs &freshOutputs(const JobInputs &in)
    {
        const QString key = in.key();
        auto it = freshOutputs_.constFind(key);
        if (it != freshOutputs_.constEnd())
            return *it;
        JobWorkspace &ws = *fresh_;
        ws.NewJob();
        ws.CustomerId = in.customer;
        ws.setUpCost(in.upCost.toDouble(), in.upCost);
        for (const RowInput &r : in.rows)
            addRow(ws, r);
        PriceRun(ws, settings_, true);
        for (int r = 0; r < in.rows.size(); ++r)
            if (in.rows[r].typed)
                CommitPriceCellEdit(ws, r + 1, PriceCol::Price, QString::number(*in.rows[r].typed));
        PriceRun(ws, settings_, false);  // the charges on the job's value follow the typed prices
        MaterialRun(ws, settings_);
        CutRun(ws, settings_);
        for (const JobOutput o : {JobOutput::Prices, JobOutput::Materials, JobOutput::Cutting})
            if (const PendingRun p = ws.pendingRun(o))
                qFatal("a new job waits: %s", qPrintable(RunNeededText(p)));
        return *freshOutputs_.insert(key, outputsOf(ws));
    }

    QString replay() const
    {
        return QStringLiteral("\nseed %1 (QV_PRICED_SEED=%1 replays it):\n  ").arg(seed_) + steps_.join(QStringLiteral("\n  "));
    }

    // Every output of the job is refused or equal to the new job's.
    void checkOutputs(const JobWorkspace &ws, bool allCurrent)
    {
        const Outputs now = outputsOf(ws);
        const Outputs &expected = freshOutputs(inputsOf(ws));
        const PendingRun prices = ws.pendingRun(JobOutput::Prices);
        const PendingRun materials = ws.pendingRun(JobOutput::Materials);
        const PendingRun cutting = ws.pendingRun(JobOutput::Cutting);
        if (allCurrent)
            for (const PendingRun &p : {prices, materials, cutting})
                QVERIFY2(!p, qPrintable(QStringLiteral("still waits after the runs: ") + RunNeededText(p) + replay()));
        if (!prices) {
            for (int r = 0; r < now.rows.size(); ++r)
                QVERIFY2(now.rows[r] == expected.rows.value(r),
                         qPrintable(QStringLiteral("row %1 counts as priced with %2, a new job gives %3")
                                        .arg(r + 1)
                                        .arg(now.rows[r], expected.rows.value(r)) +
                                    replay()));
            QVERIFY2(now.amount == expected.amount,
                     qPrintable(QStringLiteral("amount %1, a new job's %2").arg(now.amount, expected.amount) + replay()));
        }
        // Every item row's own output (its calculation detail) asks for its row alone.
        for (int r = 1; r <= ws.itemCount(); ++r)
            if (!ws.pendingRun(JobOutput::Prices, r))
                QVERIFY2(now.rows[r - 1] == expected.rows.value(r - 1),
                         qPrintable(QStringLiteral("row %1 alone counts as priced").arg(r) + replay()));
        if (!materials)
            QVERIFY2(now.materials == expected.materials,
                     qPrintable(QStringLiteral("material lists count as current but differ") + replay()));
        if (!cutting)
            QVERIFY2(now.cutting == expected.cutting,
                     qPrintable(QStringLiteral("cutting list counts as current but differs") + replay()));
    }

    // The save: what it stores is the new job's amount unless it marks the job as waiting.
    void save(JobWorkspace &ws, bool asNew)
    {
        if (asNew)
            ws.job.JobMode = QStringLiteral("NS");
        SaveResult r;
        if (IsFirstSave(ws.job.JobMode)) {
            FirstSaveDetails d;
            d.customerId = ws.CustomerId.isEmpty() ? QStringLiteral("C0001") : ws.CustomerId;
            d.jobName = QStringLiteral("งานทดสอบ");
            r = SaveFirst(ws, saveContext(), d);
        } else {
            r = SaveLater(ws, saveContext());
        }
        QVERIFY2(r.outcome == SaveOutcome::Saved, qPrintable(QStringLiteral("save failed") + replay()));
        Recordset rs;
        OpenRecordset(db_->company(), rs, QStringLiteral("select jh_jobamt,jh_waiting from jobhist where jh_no=?"),
                      {ws.job.JobNo});
        const bool waiting = StoredJobWaits(rs);
        const QString stored = formatMoney(rs.numberOr(QStringLiteral("jh_jobamt")));
        rs.close();
        QVERIFY2(waiting == bool(ws.pendingRun(JobOutput::Prices)),
                 qPrintable(QStringLiteral("the save's waiting mark is not the prices' state") + replay()));
        if (!waiting) {
            const QString expected = freshOutputs(inputsOf(ws)).amount;
            QVERIFY2(stored == expected,
                     qPrintable(QStringLiteral("the save stores %1, a new job's amount is %2").arg(stored, expected) + replay()));
        }
    }

    // One step of the clerk's, described for the replay.
    void step(JobWorkspace &ws, QRandomGenerator &rng)
    {
        const int items = ws.itemCount();
        const int row = 1 + int(rng.bounded(items));
        const QString code = ws.mfgPrice.text(row, PriceCol::ItemCode);
        const QChar mode = ExtraChargeMode(code);
        auto pick = [&rng](const QStringList &values) { return values[int(rng.bounded(int(values.size())))]; };
        switch (rng.bounded(15)) {
        case 13: {
            // The item dialog's OK on the row: as it opened, or with another quantity.
            RowInput r{ws.mfgPrice.text(row, PriceCol::Desc), ws.mfgPrice.text(row, PriceCol::Width),
                       ws.mfgPrice.text(row, PriceCol::Height), ws.mfgPrice.text(row, PriceCol::Qty), code, {}};
            if (rng.bounded(2))
                r.qty = pick({"1", "2", "5"});
            steps_ << QStringLiteral("row %1 written by its dialog with quantity %2").arg(row).arg(r.qty);
            ws.writeItemRow(row, dialogRow(r));
            return;
        }
        case 14:
            if (items < 6) {
                const QString v = pick({"300", "500"});
                steps_ << QStringLiteral("a charge of %1 added").arg(v);
                addRow(ws, {QStringLiteral("ค่านั่งร้าน"), QStringLiteral("0.0"), QStringLiteral("0.0"), QStringLiteral("1"),
                            engine::ExtraChargeCode{0, v.toDouble()}.pack(), {}});
                return;
            }
            break;
        case 0:
            if (mode.isNull()) {
                const QString w = pick(code == kSliding ? QStringList{"160", "170"} : QStringList{"60", "70"});
                steps_ << QStringLiteral("width of row %1 typed %2").arg(row).arg(w);
                CommitPriceCellEdit(ws, row, PriceCol::Width, w);
                return;
            }
            [[fallthrough]];
        case 1:
        case 2: {
            const QString q = pick({"1", "2", "5"});
            steps_ << QStringLiteral("quantity of row %1 typed %2").arg(row).arg(q);
            CommitPriceCellEdit(ws, row, PriceCol::Qty, q);
            return;
        }
        case 3: {
            const QString p = mode.isNull() ? pick({"4000", "5000"}) : pick({"500", "800"});
            steps_ << QStringLiteral("price of row %1 typed %2").arg(row).arg(p);
            CommitPriceCellEdit(ws, row, PriceCol::Price, p);
            return;
        }
        case 4: {
            const QString u = pick({"0", "7"});
            steps_ << QStringLiteral("cost adjustment typed %1").arg(u);
            ws.setUpCost(u.toDouble(), u);
            return;
        }
        case 5: {
            if (ws.job.JobNo != 0)
                break;  // the customer is chosen at the first save
            const QString c = pick({"C0001", "C0002"});
            steps_ << QStringLiteral("customer %1").arg(c);
            const double d = discountOf(c);
            ws.setCustomer(c, !ws.pricedDiscount() || std::abs(*ws.pricedDiscount() - d) > 1e-9);
            return;
        }
        case 6: {
            steps_ << QStringLiteral("saved and reopened");
            save(ws, false);
            OpenJob(ws, db_->company(), ws.job.JobNo, 10, QStringLiteral("Quorvane"));
            return;
        }
        case 7:
            steps_ << QStringLiteral("saved as a new job");
            save(ws, true);
            return;
        case 8:
            if (items > 1) {
                steps_ << QStringLiteral("row %1 deleted").arg(row);
                DeleteItemRow(ws, row);
                return;
            }
            break;
        case 9:
            if (items < 6) {
                steps_ << QStringLiteral("a sliding window added");
                addRow(ws, startingRows()[0]);
                return;
            }
            break;
        case 10:
            steps_ << QStringLiteral("price run");
            PriceRun(ws, settings_, false);
            return;
        case 11:
            steps_ << QStringLiteral("material run");
            MaterialRun(ws, settings_);
            return;
        default:
            steps_ << QStringLiteral("cutting run");
            CutRun(ws, settings_);
            return;
        }
        steps_ << QStringLiteral("price run");
        PriceRun(ws, settings_, false);
    }

    void runSequence(quint32 seed, int length, const std::function<void(JobWorkspace &)> &fixedSteps = {})
    {
        seed_ = seed;
        steps_.clear();
        QRandomGenerator rng(seed);
        JobWorkspace &ws = *tested_;
        ws.NewJob();
        ws.setUpCost(0, QStringLiteral("0"));
        for (const RowInput &r : startingRows())
            addRow(ws, r);
        steps_ << QStringLiteral("price, material and cutting runs");
        PriceRun(ws, settings_, true);
        MaterialRun(ws, settings_);
        CutRun(ws, settings_);
        checkOutputs(ws, true);
        if (QTest::currentTestFailed())
            return;
        if (fixedSteps)
            fixedSteps(ws);
        for (int i = 0; i < length && !QTest::currentTestFailed(); ++i) {
            step(ws, rng);
            if (QTest::currentTestFailed())
                return;
            checkOutputs(ws, false);
        }
        if (QTest::currentTestFailed())
            return;
        steps_ << QStringLiteral("price, material and cutting runs");
        PriceRun(ws, settings_, false);
        MaterialRun(ws, settings_);
        CutRun(ws, settings_);
        checkOutputs(ws, true);
    }

private slots:
    void initTestCase()
    {
        test::TestDb::requireServer();
        db_ = std::make_unique<test::TestDb>(true);
        settings_.DataDbName = db_->company();
        settings_.LengthUnitLabel = QStringLiteral("ซม.");
        settings_.AreaUnitFactor = 100;
        fresh_ = std::make_unique<JobWorkspace>(freshJob_);
        fresh_->layoutGrids(QStringLiteral("ซม."));
        tested_ = std::make_unique<JobWorkspace>(testedJob_);
        tested_->layoutGrids(QStringLiteral("ซม."));
    }
    void cleanupTestCase()
    {
        tested_.reset();
        fresh_.reset();
        db_.reset();
    }

    // The quantity typed back: 2 -> 5 -> 2 is two changes, the row waits until the price run.
    void quantityTypedBackAndForth()
    {
        test::ScriptedPrompt prompt;
        runSequence(0, 0, [this](JobWorkspace &ws) {
            for (const char *q : {"5", "2"}) {
                steps_ << QStringLiteral("quantity of row 1 typed %1").arg(QLatin1String(q));
                CommitPriceCellEdit(ws, 1, PriceCol::Qty, QLatin1String(q));
                checkOutputs(ws, false);
                if (QTest::currentTestFailed())
                    return;
            }
            QVERIFY2(!ws.isPriced(1), qPrintable(replay()));
        });
    }

    void randomSequences()
    {
        test::ScriptedPrompt prompt;
        const QByteArray one = qgetenv("QV_PRICED_SEED");
        if (!one.isEmpty()) {
            runSequence(one.toUInt(), 8);
            return;
        }
        for (quint32 seed = 1; seed <= 200 && !QTest::currentTestFailed(); ++seed)
            runSequence(seed, 8);
    }
};

QTEST_GUILESS_MAIN(TestPricedRandom)
#include "tst_pricedrandom.moc"

// What the job keeps from one write or run to the next follows every change the clerk makes:
// the totals row moves by what each row changed (a change it missed would leave an old area,
// quantity or amount on the row the quotation's total is read from), and a cutting run lists
// again the pieces of the items nothing moved in (a change it missed would print a piece of the
// old size, count, name or off-cut). The cutting list after a change is the one a job typed
// afresh with the same rows gives.
#include <QtTest>
#include <memory>
#include "base/Numeric.h"
#include "job/JobWorkspace.h"
#include "job/Runs.h"
#include "support/DemoItems.h"
#include "support/ItemRows.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"

using namespace qv;
using namespace qv::job;

namespace {

using test::demoDesignCode;

const QString kSliding = demoDesignCode(QStringLiteral("sl2s0101"), QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("0"));
const QString kFixed = demoDesignCode(QStringLiteral("fixf0101"), QStringLiteral("02"), QStringLiteral("01"), QStringLiteral("0"));
const QString kCasement = demoDesignCode(QStringLiteral("opno0101"), QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("0"));

// Every cell of the cutting list, a piece a line.
QStringList cutListOf(const JobWorkspace &ws)
{
    QStringList out;
    for (int r = 0; r < ws.mfgCut.rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < ws.mfgCut.cols(); ++c)
            cells << ws.mfgCut.text(r, c);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

void typeThreeItems(JobWorkspace &ws)
{
    ws.layoutGrids(QStringLiteral("ซม."));
    test::AddItemRow(ws.mfgPrice, QStringLiteral("W1"), QStringLiteral("ห้องนอน"), QStringLiteral("160"), QStringLiteral("110"), QStringLiteral("2"), kSliding);
    test::AddItemRow(ws.mfgPrice, QStringLiteral("W2"), QStringLiteral("ห้องนั่งเล่น"), QStringLiteral("120"), QStringLiteral("100"), QStringLiteral("1"), kFixed);
    test::AddItemRow(ws.mfgPrice, QStringLiteral("W3"), QStringLiteral("ห้องน้ำ"), QStringLiteral("60"), QStringLiteral("120"), QStringLiteral("3"), kCasement);
}

// A cell typed in the item grid and committed, as its editor does.
void type(JobWorkspace &ws, int row, int col, const QString &text)
{
    QVERIFY2(ws.mfgPrice.setData(ws.mfgPrice.index(row, col), text), qPrintable(text));
}

}  // namespace

class TestFollowChanges : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDb> db_;
    engine::RunSettings settings_;

private slots:
    void initTestCase()
    {
        test::TestDb::requireServer();
        db_ = std::make_unique<test::TestDb>(true);
        settings_.DataDbName = db_->company();
        settings_.LengthUnitLabel = QStringLiteral("ซม.");
    }
    void cleanupTestCase() { db_.reset(); }

    // The job before the change (areas in m² = width x height x quantity / 10,000):
    //   1 sliding 160 x 110, 2 sets at 1,000  -> 3.52 m², 2,000.00
    //   2 fixed   120 x 100, 1 set  at 1,500  -> 1.20 m², 1,500.00
    //   3 casement 60 x 120, 3 sets at   500  -> 2.16 m², 1,500.00
    //   totals 6.88 m², 6 sets, 5,000.00
    void totalsFollowEachChange_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("area");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<double>("amount");
        QTest::newRow("nothing") << "" << "6.88" << "6" << 5000.0;
        // 150 x 110 x 2 = 3.30
        QTest::newRow("width typed") << "width" << "6.66" << "6" << 5000.0;
        // 60 x 100 x 3 = 1.80
        QTest::newRow("height typed") << "height" << "6.52" << "6" << 5000.0;
        // 60 x 120 x 1 = 0.72; the amount follows at once: 1 x 500
        QTest::newRow("quantity typed") << "quantity" << "5.44" << "4" << 4000.0;
        // 1 x 2,000
        QTest::newRow("price typed") << "price" << "6.88" << "6" << 5500.0;
        QTest::newRow("row removed") << "remove" << "5.68" << "5" << 3500.0;
        // another design 100 x 100 x 2 = 2.00, its price the run's (none yet)
        QTest::newRow("row written over") << "rewrite" << "7.68" << "7" << 3500.0;
        // 100 x 50 x 4 = 2.00 more, no price yet
        QTest::newRow("row added") << "add" << "8.88" << "10" << 5000.0;
        // the typed prices stay the rows' prices through the run
        QTest::newRow("price run") << "run" << "6.88" << "6" << 5000.0;
        // a run, then a width: the row the run wrote moves again
        QTest::newRow("price run, then width typed") << "run+width" << "6.66" << "6" << 5000.0;
    }
    void totalsFollowEachChange()
    {
        QFETCH(QString, change);
        QFETCH(QString, area);
        QFETCH(QString, quantity);
        QFETCH(double, amount);
        test::ScriptedPrompt prompt;
        JobState job;
        JobWorkspace ws(job);
        ws.layoutGrids(QStringLiteral("ซม."));
        test::AddItemRow(ws.mfgPrice, QString(), QStringLiteral("item"), QStringLiteral("160"), QStringLiteral("110"), QStringLiteral("2"), kSliding);
        test::AddItemRow(ws.mfgPrice, QString(), QStringLiteral("item"), QStringLiteral("120"), QStringLiteral("100"), QStringLiteral("1"), kFixed);
        test::AddItemRow(ws.mfgPrice, QString(), QStringLiteral("item"), QStringLiteral("60"), QStringLiteral("120"), QStringLiteral("3"), kCasement);
        type(ws, 1, PriceCol::Price, QStringLiteral("1000"));
        type(ws, 2, PriceCol::Price, QStringLiteral("1500"));
        type(ws, 3, PriceCol::Price, QStringLiteral("500"));

        if (change.startsWith(QLatin1String("run")))
            QCOMPARE(PriceRun(ws, settings_, true).outcome, RunOutcome::Done);
        if (change.endsWith(QLatin1String("width")))
            type(ws, 1, PriceCol::Width, QStringLiteral("150"));
        else if (change == QLatin1String("height"))
            type(ws, 3, PriceCol::Height, QStringLiteral("100"));
        else if (change == QLatin1String("quantity"))
            type(ws, 3, PriceCol::Qty, QStringLiteral("1"));
        else if (change == QLatin1String("price"))
            type(ws, 2, PriceCol::Price, QStringLiteral("2000"));
        else if (change == QLatin1String("remove"))
            QVERIFY(ws.removeItemRow(2));
        else if (change == QLatin1String("rewrite"))
            QCOMPARE(ws.writeItemRow(2, test::RowInput(QString(), QStringLiteral("item"), QStringLiteral("100"), QStringLiteral("100"),
                                                        QStringLiteral("2"), kCasement)),
                     2);
        else if (change == QLatin1String("add"))
            test::AddItemRow(ws.mfgPrice, QString(), QStringLiteral("item"), QStringLiteral("100"), QStringLiteral("50"), QStringLiteral("4"), kFixed);

        const int totals = ws.totalsRow();
        QCOMPARE(ws.mfgPrice.text(totals, PriceCol::Desc), QStringLiteral("รวมเงินทั้งหมด (พื้นที่ ") + area + QStringLiteral(" ตรม.)"));
        QCOMPARE(ws.mfgPrice.text(totals, PriceCol::Qty), quantity);
        QCOMPARE(ws.mfgPrice.text(totals, PriceCol::Amount), formatMoney(amount));
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
    }

    // The cutting run after one change lists what a job typed afresh with the rows as they are now
    // lists: the pieces of a changed row anew, those of the others as before, under running
    // numbers that follow; off-cuts changed at another desk reach every piece.
    void cutListFollowsEachChange_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("stock");  // a change of the off-cut stock, and its undo
        QTest::addColumn<QString>("undo");
        QTest::newRow("nothing") << "" << "" << "";
        QTest::newRow("width typed") << "width" << "" << "";
        QTest::newRow("quantity typed") << "quantity" << "" << "";
        QTest::newRow("code renamed") << "usercode" << "" << "";
        QTest::newRow("description renamed") << "description" << "" << "";
        QTest::newRow("first row removed") << "remove" << "" << "";
        QTest::newRow("row added") << "add" << "" << "";
        QTest::newRow("off-cuts, and a width") << "width" << "UPDATE alustock SET as_amount = as_amount + 7;"
                                               << "UPDATE alustock SET as_amount = as_amount - 7;";
        QTest::newRow("off-cut allowance, and a width") << "width" << "UPDATE aluplus SET al_plus = 100;"
                                                        << "UPDATE aluplus SET al_plus = 10;";
        QTest::newRow("list sorted, then a width") << "sort+width" << "" << "";
        QTest::newRow("piece unticked, then a width") << "untick+width" << "" << "";
    }
    void cutListFollowsEachChange()
    {
        QFETCH(QString, change);
        QFETCH(QString, stock);
        QFETCH(QString, undo);
        test::ScriptedPrompt prompt;
        // listed: the job holds a cutting list the clerk may sort or tick.
        const auto apply = [&](JobWorkspace &ws, bool listed) {
            if (listed && change.startsWith(QLatin1String("sort")))
                ws.sortCutList(1);
            if (listed && change.startsWith(QLatin1String("untick")))
                QVERIFY(ws.lists.toggleCutTick(2));
            if (change.endsWith(QLatin1String("width")))
                type(ws, 2, PriceCol::Width, QStringLiteral("125"));
            else if (change == QLatin1String("quantity"))
                type(ws, 3, PriceCol::Qty, QStringLiteral("4"));
            else if (change == QLatin1String("usercode"))
                QCOMPARE(ws.writeItemRow(1, test::RowInput(QStringLiteral("W9"), QStringLiteral("ห้องนอน"), QStringLiteral("160"),
                                                            QStringLiteral("110"), QStringLiteral("2"), kSliding)),
                         1);
            else if (change == QLatin1String("description"))
                QCOMPARE(ws.writeItemRow(3, test::RowInput(QStringLiteral("W3"), QStringLiteral("ห้องครัว"), QStringLiteral("60"),
                                                            QStringLiteral("120"), QStringLiteral("3"), kCasement)),
                         3);
            else if (change == QLatin1String("remove"))
                QVERIFY(ws.removeItemRow(1));
            else if (change == QLatin1String("add"))
                test::AddItemRow(ws.mfgPrice, QStringLiteral("W4"), QStringLiteral("ห้องครัว"), QStringLiteral("100"), QStringLiteral("50"),
                                 QStringLiteral("4"), kFixed);
        };

        JobState job;
        JobWorkspace ws(job);
        typeThreeItems(ws);
        QCOMPARE(PriceRun(ws, settings_, true).outcome, RunOutcome::Done);
        QCOMPARE(CutRun(ws, settings_).outcome, RunOutcome::Done);
        const QStringList before = cutListOf(ws);
        if (!stock.isEmpty())
            db_->runSql(db_->company(), stock);
        apply(ws, true);
        // The window's progress bar goes over every item's lines as they are listed, taken again
        // or listed anew (the calculation's own progress is another matter: a kept item has none).
        QStringList shown, shownAfresh;
        RunFeedback feedback;
        feedback.progress = [&shown](int value, int maximum, const QString &label) {
            if (label.startsWith(QStringLiteral("กำลังรวบรวม")))
                shown << QStringLiteral("%1/%2 %3").arg(value).arg(maximum).arg(label);
        };
        QCOMPARE(CutRun(ws, settings_, feedback).outcome, RunOutcome::Done);
        const QStringList after = cutListOf(ws);

        JobState job2;
        JobWorkspace afresh(job2);
        typeThreeItems(afresh);
        apply(afresh, false);
        feedback.progress = [&shownAfresh](int value, int maximum, const QString &label) {
            if (label.startsWith(QStringLiteral("กำลังรวบรวม")))
                shownAfresh << QStringLiteral("%1/%2 %3").arg(value).arg(maximum).arg(label);
        };
        QCOMPARE(CutRun(afresh, settings_, feedback).outcome, RunOutcome::Done);
        if (!undo.isEmpty())
            db_->runSql(db_->company(), undo);
        QCOMPARE(after, cutListOf(afresh));
        if (!change.isEmpty())
            QCOMPARE(shown, shownAfresh);
        if (change.isEmpty())
            QCOMPARE(after, before);
        else
            QVERIFY(after != before);  // the change is one the list shows
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
    }
};

QTEST_GUILESS_MAIN(TestFollowChanges)
#include "tst_followchanges.moc"

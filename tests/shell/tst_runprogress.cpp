// A run of a large job shows its progress without spending the clerk's time painting it. The runs
// report every formula line and cut piece, thousands of steps; the job window paints its bar on
// every one of them held the clerk seconds over a run of milliseconds. Each run of the window is
// pressed on a job of many items, and the bar and its label must be painted fewer times than the
// job has items: a paint for every step gives thousands.
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QtTest>
#include "support/Controls.h"
#include "support/DemoItems.h"
#include "support/ItemRows.h"
#include "support/JobWindowTest.h"
#include "support/ScriptedPrompt.h"
#include "shell/forms/frmMain.h"

using namespace qv;
using qv::test::child;

namespace {

constexpr int Items = 120;

// Counts the paints of the widgets it watches.
class PaintCount : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

}  // namespace

class TestRunProgress : public test::JobWindowTest {
    Q_OBJECT

private slots:
    void initTestCase() { startJobWindowTests(Folder::Checkout); }
    void cleanupTestCase() { endJobWindowTests(); }

    void runPaintsItsBarFewerTimesThanItems_data()
    {
        QTest::addColumn<QStringList>("commands");
        QTest::newRow("price") << QStringList{"cmdPrice"};
        QTest::newRow("material") << QStringList{"cmdPrice", "cmdSupply"};
        QTest::newRow("cutting") << QStringList{"cmdPrice", "cmdCut"};
    }
    void runPaintsItsBarFewerTimesThanItems()
    {
        QFETCH(QStringList, commands);
        login();
        test::ScriptedPrompt prompt;
        frmMain w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QString designs[] = {test::demoDesignCode(QStringLiteral("sl2s0101")),
                                   test::demoDesignCode(QStringLiteral("opno0101"), QStringLiteral("01"), QStringLiteral("02")),
                                   test::demoDesignCode(QStringLiteral("fixf0101"), QStringLiteral("02"))};
        for (int i = 0; i < Items; ++i)
            w.workspace().writeItemRow(0, test::RowInput(QString(), QStringLiteral("item"), QString::number(100 + i % 50),
                                                         QString::number(100 + i % 30), QStringLiteral("1"), designs[i % 3]));
        const QString last = commands.takeLast();
        for (const QString &c : commands) run(w, c);
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));

        PaintCount count;
        child<QProgressBar>(w, QStringLiteral("pgbMain"))->installEventFilter(&count);
        child<QLabel>(w, QStringLiteral("lblMain"))->installEventFilter(&count);
        run(w, last);
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
        // The run did its work: every item priced, listed or cut.
        QVERIFY(w.workspace().mfgPrice.text(Items, engine::PriceCol::Amount).size() > 0);
        QVERIFY2(count.paints >= 1, "the run showed no progress at all");
        QVERIFY2(count.paints < Items, qPrintable(QStringLiteral("%1 paints for %2 items").arg(count.paints).arg(Items)));
        QVERIFY(!child<QProgressBar>(w, QStringLiteral("pgbMain"))->isVisible());
    }
};

QTEST_MAIN(TestRunProgress)
#include "tst_runprogress.moc"

// The prints made from the cutting list as a production planner uses them on the demo company:
// the list calculated with cmdCut, rows unticked and ticked again with the grid's box, the order
// chosen in cboSortBy (before and after ticks, and a new calculation after both), then every
// print the command table declares made from the cutting list. What the grid shows is checked
// against the planner's steps applied to the list the calculation showed, and what each print
// stages against the same: the ticked pieces in the shown order (the glass sheet: every piece of
// each item, in the shown order).
#include <QComboBox>
#include <QDialog>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>
#include <algorithm>
#include <memory>
#include "support/ItemRows.h"
#include "base/Grid.h"
#include "base/Numeric.h"
#include "base/SharedState.h"
#include "base/forms/GridView.h"
#include "base/forms/ShowModal.h"
#include "engine/CuttingList.h"
#include "engine/ItemCode.h"
#include "engine/Pricing.h"
#include "job/JobStore.h"
#include "printing/PrintFixture.h"
#include "shell/forms/JobCommands.h"
#include "shell/forms/frmMain.h"
#include "support/Controls.h"
#include "support/DemoItems.h"
#include "support/JobWindowHand.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"

using namespace qv;
using namespace qv::engine::CutCol;
using qv::test::child;
namespace PriceCol = qv::engine::PriceCol;

namespace {

// Confirms every reference dialog a print opens.
struct ConfirmDialogs {
    QStringList opened;
    ModalRunner previous;
    ConfirmDialogs()
    {
        previous = SetModalRunner([this](QDialog *d) {
            opened << d->objectName();
            child<QPushButton>(*d, QStringLiteral("OKButton"))->click();
            return d->result();
        });
    }
    ~ConfirmDialogs() { SetModalRunner(previous); }
};

// One row of the cutting list as the grid shows it, and whether it is ticked.
struct Shown {
    QStringList cells;
    bool ticked = true;
    int number(int col) const { return int(parseNumber(cells.value(col)).value_or(-1)); }
};

// The columns the grid hides (the code and the production figures) are not formatted in it: they
// are the piece's the row shows, as the prints read them.
QList<Shown> shownRows(const job::JobWorkspace &ws)
{
    const GridLook &cut = ws.mfgCut;
    const auto &pieces = ws.cuttingList().pieces;
    QList<Shown> rows;
    for (int r = 1; r < cut.rows(); ++r) {
        Shown s;
        s.cells = cut.rowTexts(r);
        for (int c = 0; c < cut.cols() && r <= int(pieces.size()); ++c)
            if (cut.colWidth(c) == 0)
                s.cells[c] = engine::CutPieceText(pieces[size_t(r - 1)], c);
        s.ticked = IsGridRowTicked(cut, r);
        s.cells[Tick].clear();
        rows << s;
    }
    return rows;
}

// The grid's generic ascending order of a column: numbers as numbers, before texts; rows that
// compare equal keep their order.
void sortShown(QList<Shown> &rows, int sortIndex)
{
    const int col = sortIndex == 1 ? Code : No;
    std::stable_sort(rows.begin(), rows.end(), [col](const Shown &a, const Shown &b) {
        const auto na = parseRequiredNumber(a.cells.value(col)), nb = parseRequiredNumber(b.cells.value(col));
        if (na && nb) return *na < *nb;
        if (na || nb) return bool(na);
        return a.cells.value(col) < b.cells.value(col);
    });
}

QString describe(const QList<Shown> &rows)
{
    QStringList out;
    for (const Shown &s : rows) out << (s.ticked ? QStringLiteral("[x] ") : QStringLiteral("[ ] ")) + s.cells.mid(1).join(QLatin1Char('|'));
    return out.join(QLatin1Char('\n'));
}

}  // namespace

class TestCutPrints : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDb> db_;
    std::unique_ptr<test::ProgramFolder> folder_;

    // The job the print is for: the demo's two tempered panes and the same two again, as the
    // item dialog adds them, for the glass sheet; a sliding window of two sets and a fixed light
    // for the others.
    void openJob(frmMain &w, bool tempered)
    {
        if (tempered) {
            job::JobWorkspace &ws = w.workspace();
            job::OpenJob(ws, db_->company(), 2901, 10, QStringLiteral("Quorvane"));
            const int items = ws.itemCount();
            for (int r = 1; r <= items; ++r) {
                auto &g = ws.mfgPrice;
                const job::ItemRowInput in = test::RowInput(
                    g.text(r, PriceCol::Code), g.text(r, PriceCol::Desc), g.text(r, PriceCol::Width), g.text(r, PriceCol::Height),
                    g.text(r, PriceCol::Qty), g.text(r, PriceCol::ItemCode), g.text(r, PriceCol::NewSpec), g.text(r, PriceCol::NewCode));
                QVERIFY(ws.writeItemRow(0, in) > items);
            }
            return;
        }
        auto &g = w.workspace().mfgPrice;
        test::AddItemRow(g, QString(), QStringLiteral("หน้าต่างบานเลื่อน"), QStringLiteral("160"), QStringLiteral("110"),
                            QStringLiteral("2"), test::demoDesignCode(QStringLiteral("sl2s0101")));
        test::AddItemRow(g, QString(), QStringLiteral("ช่องแสงติดตาย"), QStringLiteral("120"), QStringLiteral("100"),
                            QStringLiteral("1"), test::demoDesignCode(QStringLiteral("fixf0101"), QStringLiteral("02")));
    }

    // The planner's steps on the window, each applied to `expected` as well: "tick n" presses
    // Space on row n's box, "click n" clicks it, "sort i" chooses entry i of cboSortBy, "cut"
    // calculates the list again.
    static void walk(frmMain &w, const QStringList &steps, QList<Shown> &expected)
    {
        auto *grid = child<GridView>(w, QStringLiteral("mfgCut"));
        auto *sort = child<QComboBox>(w, QStringLiteral("cboSortBy"));
        for (const QString &step : steps) {
            const int arg = step.section(QLatin1Char(' '), 1).toInt();
            if (step.startsWith(QLatin1String("tick"))) {
                QVERIFY2(arg >= 1 && arg <= expected.size(), qPrintable(step));
                grid->setFocus();
                grid->setCurrentCell(arg, Tick);
                QTest::keyClick(grid, Qt::Key_Space);
                expected[arg - 1].ticked = !expected[arg - 1].ticked;
            } else if (step.startsWith(QLatin1String("click"))) {
                QVERIFY2(arg >= 1 && arg <= expected.size(), qPrintable(step));
                grid->scrollTo(grid->model()->index(arg - 1, Tick));
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(arg - 1, Tick)).center());
                expected[arg - 1].ticked = !expected[arg - 1].ticked;
            } else if (step.startsWith(QLatin1String("sort"))) {
                sort->setCurrentIndex(arg);
                emit sort->activated(arg);
                sortShown(expected, arg);
            } else {
                test::RunCommand(w, QStringLiteral("cmdCut"));
                // A new calculation lists every piece again, ticked, in its own order.
                sortShown(expected, 0);
                for (Shown &s : expected) s.ticked = true;
            }
        }
    }

private slots:
    void initTestCase()
    {
        test::TestDb::requireServer();
        db_ = std::make_unique<test::TestDb>(true);
        folder_ = std::make_unique<test::ProgramFolder>();
    }
    void cleanupTestCase()
    {
        App::instance().settings.general.erase(QStringLiteral("SpecialCompanyDb"));
        folder_.reset();
        db_.reset();
    }

    void printsReadWhatTheGridShows_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("steps");
        for (const JobCommand *c = JobCommandsBegin(); c != JobCommandsEnd(); ++c) {
            if (!c->madeFrom || *c->madeFrom != job::JobOutput::Cutting)
                continue;
            const QString name = QString::fromLatin1(c->item);
            // The production list's mode is the sort list's entry: each entry is walked.
            QTest::addRow("%s, by work design, all ticked", c->item) << name << QStringList{};
            QTest::addRow("%s, second unticked, then by material", c->item) << name << QStringList{"tick 2", "sort 1"};
            QTest::addRow("%s, by material, then first and third unticked", c->item)
                << name << QStringList{"sort 1", "tick 1", "tick 3"};
            QTest::addRow("%s, by material, second unticked, labels", c->item)
                << name << QStringList{"sort 1", "tick 2", "sort 2"};
            QTest::addRow("%s, by material, last unticked, first ticked again, automatic cutting", c->item)
                << name << QStringList{"tick 1", "sort 1", "tick 4", "tick 1", "sort 3"};
            QTest::addRow("%s, by material, fourth unticked, optimiser", c->item)
                << name << QStringList{"sort 1", "tick 4", "tick 2", "sort 4", "tick 2"};
            QTest::addRow("%s, third unticked with the mouse, by material", c->item)
                << name << QStringList{"click 3", "sort 1", "click 1", "click 1"};
            QTest::addRow("%s, unticked and sorted, then calculated again", c->item)
                << name << QStringList{"tick 1", "sort 1", "tick 2", "cut"};
        }
    }
    void printsReadWhatTheGridShows()
    {
        QFETCH(QString, command);
        QFETCH(QStringList, steps);
        const bool glassSheet = command == QLatin1String("cmdGlsTemper");
        QVERIFY2(glassSheet || command == QLatin1String("cmdPrintDetail"), "a print of the cutting list the test does not know");
        test::LoginAsAdmin(db_->company());
        App &app = App::instance();
        app.programDir = folder_->path();
        app.settings.setValue(QStringLiteral("SpecialCompanyDb"), db_->company());
        test::ScriptedPrompt prompt;
        frmMain w;
        w.show();
        openJob(w, glassSheet);
        test::RunCommand(w, QStringLiteral("cmdCut"));
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
        child<QTabWidget>(w, QStringLiteral("stabMain"))->setCurrentIndex(4);
        QList<Shown> expected = shownRows(w.workspace());
        QVERIFY2(expected.size() >= 4, qPrintable(describe(expected)));

        walk(w, steps, expected);
        const QList<Shown> shown = shownRows(w.workspace());
        QVERIFY2(describe(shown) == describe(expected), qPrintable(describe(shown) + QStringLiteral("\n---\n") + describe(expected)));

        test::PdfViewer viewer(folder_->path());
        ConfirmDialogs confirm;
        // The staging's steps on the window's bar while it prepares the list (a large job's labels
        // take seconds), each stage to its end; the bar is put away when the run ends.
        auto *bar = child<QProgressBar>(w, QStringLiteral("pgbMain"));
        QList<int> shownSteps;
        connect(bar, &QProgressBar::valueChanged, bar, [&](int v) { shownSteps << v * 100 / std::max(1, bar->maximum()); });
        test::RunCommand(w, command);
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
        QVERIFY(!viewer.requests.isEmpty());
        if (!glassSheet) {
            QVERIFY(!shownSteps.isEmpty());
            QCOMPARE(shownSteps.last(), 100);
            QVERIFY(bar->isHidden());
        }

        if (glassSheet) {
            // Every piece of each item, ticked or not, in the shown order, under its running number.
            QStringList want, got;
            for (int item = 1; item <= w.workspace().itemCount(); ++item)
                for (const Shown &s : expected)
                    if (s.number(ItemNo) == item)
                        want << QStringList{QString::number(s.number(No)), QString::number(item), s.cells[Size], s.cells[Qty]}.join(QLatin1Char('|'));
            for (const QVariantList &r : test::stagedRows(folder_->path(), QStringLiteral("glsproduce")))
                got << QStringList{QString::number(r[0].toLongLong()), QString::number(r[23].toLongLong()), r[24].toString(), r[25].toString()}
                           .join(QLatin1Char('|'));
            QCOMPARE(got, want);
            return;
        }

        // The ticked pieces, each under the row that shows it, with the texts and figures shown.
        QStringList want, got, labels, wantLabels, stock, wantStock;
        QStringList seenProfiles;
        for (int i = 0; i < expected.size(); ++i) {
            const Shown &s = expected[i];
            if (!s.ticked) continue;
            const QStringList &c = s.cells;
            want << QStringList{QString::number(i + 1), QString::number(s.number(CutOrder)), QString::number(s.number(ItemNo)), c[Item],
                                c[Offcut], c[Size], c[Qty], c[Code], c[SheetSize], c[Angle], c[Desc], c[CutSize], c[Count],
                                c[AngleValue], c[Design]}
                        .join(QLatin1Char('|'));
            const int n = s.number(Count);
            for (int j = 1; j <= n; ++j) wantLabels << QStringLiteral("%1 : %2/%3").arg(c[Code]).arg(j).arg(n);
            const QString profile = c[Code] + QLatin1Char('|') + c[Spec];
            if (c[AlNo] != QLatin1String("G") && !seenProfiles.contains(profile)) {
                seenProfiles << profile;
                wantStock << QStringList{QString::number(seenProfiles.size()), c[Code], QString::number(s.number(BarLength))}.join(QLatin1Char('|'));
            }
        }
        for (const QVariantList &r : test::stagedRows(folder_->path(), QStringLiteral("produce"))) {
            QStringList row{QString::number(r[0].toLongLong()), QString::number(r[1].toLongLong()), QString::number(r[2].toLongLong())};
            for (int k : {3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15}) row << r[k].toString();
            got << row.join(QLatin1Char('|'));
        }
        QCOMPARE(got, want);
        const int sortIndex = child<QComboBox>(w, QStringLiteral("cboSortBy"))->currentIndex();
        for (const QVariantList &r : test::stagedRows(folder_->path(), QStringLiteral("qrcode"), QStringLiteral("qr_no")))
            labels << r[3].toString();
        QCOMPARE(labels, sortIndex == 2 ? wantLabels : QStringList());
        for (const QVariantList &r : test::stagedRows(folder_->path(), QStringLiteral("stock")))
            if (r[0].toInt() != 0)
                stock << QStringList{QString::number(r[0].toLongLong()), r[1].toString(), QString::number(r[2].toLongLong())}.join(QLatin1Char('|'));
        QCOMPARE(stock, sortIndex == 4 ? wantStock : QStringList());
    }
};

QTEST_MAIN(TestCutPrints)
#include "tst_cutprints.moc"

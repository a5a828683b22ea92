// The job's workspace is the only writer of its inputs. Every command of the job window that acts
// on the item grid (the item pop-up menu's commands and the catalogue's item dialogs, found from
// the window's own menu and command table) is driven on a priced, saved job, once giving the
// values the row already holds and once another value. Whatever a command does, the job's inputs
// and its versions agree: inputs that stayed the same move no version and leave every output
// current; inputs that changed make the rows wait, every print refuses until the runs, and the
// save stores the job as waiting. An input cell written past the workspace is refused.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QtTest>
#include <memory>
#include "base/Database.h"
#include "base/Errors.h"
#include "base/Numeric.h"
#include "base/SharedState.h"
#include "base/forms/ShowModal.h"
#include "engine/ItemCode.h"
#include "base/forms/GridView.h"
#include "job/JobSnapshot.h"
#include "job/JobStore.h"
#include "job/PriceGridEdit.h"
#include "parties/forms/frmCustomer.h"
#include "parties/forms/frmFileName.h"
#include "printing/PrintFixture.h"
#include "shell/forms/JobCommands.h"
#include "shell/forms/frmMain.h"
#include "support/Controls.h"
#include "support/JobWindowHand.h"
#include "support/DemoItems.h"
#include "support/ScriptedPrompt.h"
#include "support/JobWindowTest.h"
#include "support/TestDb.h"
#include "support/ItemRows.h"

using namespace qv;
using namespace qv::job;
using qv::test::child;

namespace {

// How the clerk answers an item dialog: as it opened (the row's own values) or with another value.
enum class Answer { Same, Other };


// Every input of every item row, and the typed prices: what the job is made from.
QStringList inputsOf(const JobWorkspace &ws)
{
    QStringList out;
    for (int r = 1; r <= ws.itemCount(); ++r) {
        QStringList cells;
        for (int c : ItemInputColumns)
            cells << ws.mfgPrice.text(r, c);
        const auto typed = ws.typedPrice(r);
        cells << (typed ? QString::number(*typed) : QString());
        out << cells.join(QLatin1Char(';'));
    }
    return out;
}

}  // namespace

class TestInputWrites : public test::JobWindowTest {
    Q_OBJECT

    // A sliding window of two sets, a casement and a fixed charge of 500, as the dialogs give
    // them; priced, with its lists, saved.
    static void pricedJob(frmMain &w)
    {
        test::WriteThreeItemJob(w.workspace());
        child<QCheckBox>(w, QStringLiteral("chkReCalc"))->setChecked(true);
        for (const char *c : {"cmdPrice", "cmdSupply", "cmdCut", "mnuFileJob"})
            run(w, QString::fromLatin1(c));
    }
    QString stored(const QString &column)
    {
        return Db::scalar(db->company(), QStringLiteral("select %1 from jobhist where jh_no=?").arg(column),
                          {App::instance().job.JobNo})
            .toString();
    }
    // The work type of the catalogue whose key ends as the command names it, chosen in the list.
    static bool chooseWorkType(frmMain &w, const QString &end)
    {
        auto *lvMain = child<QListWidget>(w, QStringLiteral("lvMain"));
        const QString wanted = end == QLatin1String("design") ? QStringLiteral("opno01") : end;
        for (int g = 0; g < int(w.catalogue().size()); ++g) {
            w.showGroup(g);
            for (int i = 0; i < lvMain->count(); ++i)
                if (const QString key = lvMain->item(i)->data(Qt::UserRole).toString();
                    key.startsWith(wanted) || key.endsWith(wanted)) {
                    QTest::mouseClick(lvMain->viewport(), Qt::LeftButton, {},
                                      lvMain->visualItemRect(lvMain->item(i)).center());
                    return true;
                }
        }
        return false;
    }

private slots:
    void initTestCase() { startJobWindowTests(Folder::OwnCopy); }
    void cleanupTestCase() { endJobWindowTests(); }

    // The commands that act on the item grid, from the window itself: its item pop-up menu and
    // the catalogue's item dialogs in its command table; each answered both ways.
    void everyRowCommandMovesVersionsExactlyWithItsInputs_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("answer");
        login();
        test::ScriptedPrompt prompt;
        frmMain w;
        QStringList commands;
        for (QAction *a : child<QMenu>(w, QStringLiteral("mnuPopup"))->actions())
            if (!a->isSeparator() && FindJobCommand(a->objectName()))
                commands << a->objectName();
        for (const JobCommand *c = JobCommandsBegin(); c != JobCommandsEnd(); ++c)
            if (QLatin1String(c->item).startsWith(QLatin1String("lvMain.")))
                commands << QString::fromLatin1(c->item);
        QVERIFY(commands.size() >= 10);
        for (const QString &c : commands) {
            QTest::addRow("%s, same values", qPrintable(c)) << c << int(Answer::Same);
            QTest::addRow("%s, another value", qPrintable(c)) << c << int(Answer::Other);
        }
    }
    void everyRowCommandMovesVersionsExactlyWithItsInputs()
    {
        QFETCH(QString, command);
        QFETCH(int, answer);
        Db::execute(db->company(), QStringLiteral("delete from jobhist"));
        login();
        test::ScriptedPrompt prompt;
        test::Clerk clerk;
        frmMain w;
        w.show();
        JobWorkspace &ws = w.workspace();
        pricedJob(w);
        QVERIFY2(!ws.pendingRun(JobOutput::Prices) && !ws.pendingRun(JobOutput::Cutting), qPrintable(prompt.lastText()));
        QCOMPARE(stored(QStringLiteral("jh_waiting")), QStringLiteral("0"));

        const QStringList before = inputsOf(ws);
        const quint64 version = ws.inputVersion();
        const int rows = ws.itemCount();
        const bool same = Answer(answer) == Answer::Same;
        clerk.colour = same ? -1 : 3;  // black
        clerk.extraCharge = {QStringLiteral("1"), same ? QStringLiteral("500") : QStringLiteral("800")};
        // The casement's sizes and quantity, or another quantity.
        clerk.also = [same](QDialog &d) {
            if (d.objectName() != QLatin1String("frmJobDetail"))
                return false;
            d.show();
            const QString typed[] = {QStringLiteral("60"), QStringLiteral("100"), same ? QStringLiteral("1") : QStringLiteral("3")};
            for (int i = 0; i < 3; ++i) {
                auto *box = child<QLineEdit>(d, QStringLiteral("txtInput_%1").arg(i));
                box->selectAll();
                QTest::keyClicks(box, typed[i]);
            }
            child<QLineEdit>(d, QStringLiteral("txtCode"))->setText(QStringLiteral("CW-1"));
            child<QLineEdit>(d, QStringLiteral("txtJobName"))->setText(QStringLiteral("หน้าต่างห้องน้ำ"));
            QTest::mouseClick(child<QPushButton>(d, QStringLiteral("cmdAdd")), Qt::LeftButton);
            return true;
        };
        if (command.startsWith(QLatin1String("lvMain.")))
            chooseWorkType(w, command.mid(7));  // an extra charge needs none
        ws.PopupRow = 2;  // the casement: its dialog takes the row as it opens
        w.setPopupCaptions();
        QVERIFY(RunJobCommand(w, command));

        const bool changed = inputsOf(ws) != before;
        // An item dialog answered with another value changes the job.
        const bool itemDialog = clerk.opened.contains(QStringLiteral("frmJobDetail")) ||
                                clerk.opened.contains(QStringLiteral("frmChangeSpec")) ||
                                clerk.opened.contains(QStringLiteral("frmAddWork"));
        if (!same && itemDialog)
            QVERIFY2(changed, qPrintable(prompt.lastText()));
        QCOMPARE(ws.inputVersion() != version, changed);
        // Values given back as they were change nothing, unless the command adds or removes a row.
        if (same && ws.itemCount() == rows)
            QVERIFY2(!changed, qPrintable(inputsOf(ws).join(QLatin1Char('\n'))));
        if (!changed) {
            for (const JobOutput o : {JobOutput::Prices, JobOutput::Materials, JobOutput::Cutting})
                QVERIFY2(!ws.pendingRun(o), qPrintable(RunNeededText(ws.pendingRun(o))));
            return;
        }
        // A row written waits for every run; a row removed leaves the others' prices as they
        // were and the lists behind. Each print refuses exactly when what it is made from waits.
        QVERIFY(ws.pendingRun(JobOutput::Materials) && ws.pendingRun(JobOutput::Cutting));
        const std::pair<const char *, JobOutput> prints[] = {{"cmdPricePrint", JobOutput::Prices},
                                                             {"mnuExportBOQ", JobOutput::Prices},
                                                             {"cmdAluPrint", JobOutput::Materials},
                                                             {"cmdPrintDetail", JobOutput::Cutting}};
        for (const auto &[print, output] : prints) {
            prompt.shown.clear();
            run(w, QString::fromLatin1(print));
            QCOMPARE(prompt.lastText().startsWith(errorText(103).message), bool(ws.pendingRun(output)));
        }
        run(w, QStringLiteral("mnuFileJob"));
        QCOMPARE(stored(QStringLiteral("jh_waiting")), ws.pendingRun(JobOutput::Prices) ? QStringLiteral("1") : QStringLiteral("0"));
        for (const char *c : {"cmdPrice", "cmdSupply", "cmdCut", "mnuFileJob"})
            run(w, QString::fromLatin1(c));
        for (const JobOutput o : {JobOutput::Prices, JobOutput::Materials, JobOutput::Cutting})
            QVERIFY2(!ws.pendingRun(o), qPrintable(RunNeededText(ws.pendingRun(o))));
        QCOMPARE(stored(QStringLiteral("jh_waiting")), QStringLiteral("0"));
        QCOMPARE(formatMoney(Db::scalar(db->company(), QStringLiteral("select jh_jobamt from jobhist where jh_no=?"),
                                        {App::instance().job.JobNo})
                                 .toDouble()),
                 formatMoney(ws.jobAmount()));
    }

    // What the clerk types into the item grid of the job window, in cm and in mm: once the editor
    // leaves its cell, the cell shows the row's record (the value taken, else the one before), and
    // the save stores what the cell showed. Steps: text typed, then how the editor is left
    // ("enter", "escape", "click": a click on another row's description).
    void aTypedCellShowsItsRecordAndIsStored_data()
    {
        QTest::addColumn<bool>("mm");
        QTest::addColumn<int>("col");
        QTest::addColumn<QStringList>("steps");  // text, how it ends, text, how it ends ...
        QTest::addColumn<QString>("shown");
        for (const bool mm : {false, true}) {
            const char *u = mm ? "mm" : "cm";
            const QString size = mm ? QStringLiteral("1500") : QStringLiteral("150");
            QTest::addRow("%s: a size typed", u) << mm << int(PriceCol::Width) << QStringList{size, "enter"} << size;
            QTest::addRow("%s: a quantity its kind refuses, then Escape", u)
                << mm << int(PriceCol::Qty) << QStringList{"1,5", "enter", "", "escape"} << "2";
            QTest::addRow("%s: a size typed and Escape", u) << mm << int(PriceCol::Width) << QStringList{size, "escape"} << "160";
            QTest::addRow("%s: a size typed back", u)
                << mm << int(PriceCol::Height) << QStringList{size, "enter", "110", "enter"} << "110";
            QTest::addRow("%s: a size ended by a click elsewhere", u)
                << mm << int(PriceCol::Height) << QStringList{size, "click"} << size;
            QTest::addRow("%s: a quantity typed", u) << mm << int(PriceCol::Qty) << QStringList{"1200", "enter"} << "1,200";
        }
    }
    void aTypedCellShowsItsRecordAndIsStored()
    {
        QFETCH(bool, mm);
        QFETCH(int, col);
        QFETCH(QStringList, steps);
        QFETCH(QString, shown);
        Db::execute(db->company(), QStringLiteral("delete from jobhist"));
        login();
        if (mm)
            test::UseMillimetres();
        test::ScriptedPrompt prompt;
        test::Clerk clerk;
        frmMain w;
        w.resize(1366, 700);
        w.show();
        JobWorkspace &ws = w.workspace();
        pricedJob(w);
        auto *grid = child<GridView>(w, QStringLiteral("mfgPrice"));
        auto *box = child<QLineEdit>(w, QStringLiteral("txtInput"));
        for (int i = 0; i + 1 < steps.size(); i += 2) {
            if (!(box->isVisible() && grid->row() == 1 && grid->col() == col)) {
                if (box->isVisible())
                    QTest::keyClick(box, Qt::Key_Escape);  // Enter went on to the next cell
                grid->setFocus();
                grid->setCurrentCell(1, col);
            }
            QVERIFY(box->isVisible());
            if (!steps[i].isEmpty()) {
                box->selectAll();
                QTest::keyClicks(box, steps[i]);
                if (IsPriceInputNumber(col, steps[i]))
                    QCOMPARE(ws.mfgPrice.text(1, col), steps[i]);  // the editor's text over the cell
            }
            if (steps[i + 1] == QLatin1String("enter"))
                QTest::keyClick(box, Qt::Key_Return);
            else if (steps[i + 1] == QLatin1String("escape"))
                QTest::keyClick(box, Qt::Key_Escape);
            else
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                  grid->visualRect(grid->model()->index(2, PriceCol::Desc)).center());
        }
        if (box->isVisible() && !(grid->row() == 1 && grid->col() == col))
            QTest::keyClick(box, Qt::Key_Escape);  // the next cell's editor, nothing typed
        QVERIFY(!(box->isVisible() && grid->row() == 1 && grid->col() == col));
        QCOMPARE(ws.mfgPrice.text(1, col), shown);
        QCOMPARE(engine::ShownInput(ws.itemInput(1), col), std::optional<QString>(shown));
        run(w, QStringLiteral("mnuFileJob"));
        QVERIFY(!ws.hasUnsavedChanges());
        const std::vector<ItemRow> storedRows =
            StoredItemRows(DecodeSnapshot(stored(QStringLiteral("jh_profile"))), App::instance().login.LengthMultiplierX);
        const engine::InputNumber kept = col == PriceCol::Width    ? storedRows.at(0).input.width
                                         : col == PriceCol::Height ? storedRows.at(0).input.height
                                                                   : storedRows.at(0).input.quantity;
        QCOMPARE(kept.value, parseOptionalNumber(shown));
    }

    // Every declared input column of a priced row, written through the grid's model (as a window
    // or the view's own model editing would). The item grid has no setText: a cell shows its
    // record's field, and the model's one write (setData) is the workspace's operation on that
    // record. A cell the clerk cannot edit in place is refused and the row stays as it was; one he
    // can is the record's new value, and the row waits.
    void anInputWrittenThroughTheModelIsTheRecordsOperation()
    {
        Db::execute(db->company(), QStringLiteral("delete from jobhist"));
        login();
        test::ScriptedPrompt prompt;
        test::Clerk clerk;
        frmMain w;
        w.show();
        JobWorkspace &ws = w.workspace();
        pricedJob(w);
        for (int col : ItemInputColumns) {
            const QString text = ws.mfgPrice.text(1, col);
            const engine::ItemInput record = ws.itemInput(1);
            const quint64 version = ws.inputVersion();
            const bool editable = EditorForCell(ws, 1, col) != PriceEditor::None;
            QCOMPARE(ws.mfgPrice.setData(ws.mfgPrice.index(1, col), QStringLiteral("8")), editable);
            if (!editable) {
                QCOMPARE(ws.mfgPrice.text(1, col), text);
                QCOMPARE(ws.itemInput(1), record);
                QCOMPARE(ws.inputVersion(), version);
                QVERIFY(ws.isPriced(1));
                continue;
            }
            QVERIFY(ws.inputVersion() != version);
            QCOMPARE(ws.mfgPrice.text(1, col), col == PriceCol::Price ? QStringLiteral("8.00") : QStringLiteral("8"));
            QCOMPARE(engine::ShownInput(ws.itemInput(1), col), std::optional<QString>(ws.mfgPrice.text(1, col)));
            // A price per set is worked out in place: the row stays priced (JobWorkspace.h).
            QCOMPARE(ws.isPriced(1), col == PriceCol::Code || col == PriceCol::Desc || col == PriceCol::Price);
            run(w, QStringLiteral("cmdPrice"));
        }
    }
};

QTEST_MAIN(TestInputWrites)
#include "tst_inputwrites.moc"

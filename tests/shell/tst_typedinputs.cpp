// The runs read the job's inputs from the workspace's records, never from the text the item grid
// shows. A priced job in the real job window: a write that only changes what an input cell shows
// (under the workspace's own guard, so no version moves) leaves the price, material, cutting and
// calculation-detail figures and what the save stores those of the fresh job; and after every
// operation that changes an input, every input column (ItemInputColumns) of every row shows what
// its record holds.
#include <QCheckBox>
#include <QLineEdit>
#include <QtTest>
#include <memory>
#include "base/Database.h"
#include "base/GridModel.h"
#include "base/Numeric.h"
#include "base/SharedState.h"
#include "base/forms/GridView.h"
#include "base/forms/ShowModal.h"
#include "engine/ItemCode.h"
#include "engine/ItemInput.h"
#include "job/JobStore.h"
#include "job/JobWorkspace.h"
#include "job/RowCommands.h"
#include "job/Runs.h"
#include "parties/forms/frmCustomer.h"
#include "parties/forms/frmFileName.h"
#include "printing/PrintFixture.h"
#include "shell/forms/frmMain.h"
#include "support/Controls.h"
#include "support/DemoItems.h"
#include "support/GridShows.h"
#include "support/JobWindowHand.h"
#include "support/ScriptedPrompt.h"
#include "support/JobWindowTest.h"
#include "support/TestDb.h"
#include "support/ItemRows.h"

using namespace qv;
using namespace qv::job;
using qv::test::child;

namespace {


const QString kSpec = QStringLiteral("010000010001");
const QString kSpecId = QStringLiteral("010103030101");

QString designCode(const char *design) { return test::withSpecIds(test::demoDesignCode(QString::fromLatin1(design)), kSpecId); }

// Every cell of a grid, row by row.
QStringList cellsOf(const GridLook &g)
{
    QStringList out;
    for (int r = 0; r < g.rows(); ++r) {
        QStringList row;
        for (int c = 0; c < g.cols(); ++c)
            row << g.text(r, c);
        out << row.join(QLatin1Char('|'));
    }
    return out;
}

}  // namespace

class TestTypedInputs : public test::JobWindowTest {
    Q_OBJECT

    // Types text into a cell of the item grid through its editor (txtInput or txtItem), ended by Enter.
    static void typeInGrid(frmMain &w, int row, int col, const QString &text)
    {
        auto *grid = child<GridView>(w, QStringLiteral("mfgPrice"));
        grid->setFocus();
        grid->setCurrentCell(row, col);
        QLineEdit *box = nullptr;
        for (const char *name : {"txtInput", "txtItem"})
            if (auto *b = child<QLineEdit>(w, QString::fromLatin1(name)); b->isVisible())
                box = b;
        QVERIFY(box);
        box->selectAll();
        bool ascii = true;
        for (QChar ch : text)
            ascii = ascii && ch.unicode() < 128;
        if (ascii)
            QTest::keyClicks(box, text);
        else
            box->insert(text);  // Thai letters come from the input method, not from key codes
        QTest::keyClick(box, Qt::Key_Return);
    }
    // What every run gives: the item grid's money of each row and its totals row, the material and
    // cutting grids, the calculation detail of rows 1 and 2 with its caption, and what the save
    // stores.
    QStringList figuresOf(frmMain &w)
    {
        JobWorkspace &ws = w.workspace();
        child<QCheckBox>(w, QStringLiteral("chkReCalc"))->setChecked(true);
        for (const char *c : {"cmdPrice", "cmdSupply", "cmdCut"})
            run(w, QString::fromLatin1(c));
        QStringList out;
        for (int r = 1; r <= ws.itemCount(); ++r) {
            QStringList money;
            for (int c = PriceCol::Cost; c <= PriceCol::Amount; ++c)
                money << ws.mfgPrice.text(r, c);
            for (int c = PriceCol::ProductionLabour; c <= PriceCol::OperatingCost; ++c)
                money << ws.mfgPrice.text(r, c);
            out << money.join(QLatin1Char('|'));
        }
        out << formatMoney(ws.jobAmount());
        for (int c : {int(PriceCol::Desc), int(PriceCol::Qty), int(PriceCol::Amount)})
            out << ws.mfgPrice.text(ws.totalsRow(), c);  // the job's area, quantity and amount
        for (const GridLook *g : {&ws.mfgSupply, &ws.mfgParts, &ws.mfgGlass, &ws.mfgCut})
            out << cellsOf(*g);
        const App &app = App::instance();
        for (int row : {1, 2}) {
            GridModel detail;
            double area = 0;
            DetailRun(ws, engine::RunSettings::from(app.login, app.settings), row, detail, &area);
            ws.job.CalcMode.clear();
            out << cellsOf(detail);
            out << engine::CalcDetailCaption(ws.itemInput(row), Fixed::fromDouble(area), app.login.LengthUnitLabel,
                                             app.login.LengthMultiplier);
        }
        run(w, QStringLiteral("mnuFileJob"));
        for (const char *column : {"jh_profile", "jh_jobamt"})
            out << Db::scalar(db->company(), QStringLiteral("select %1 from jobhist where jh_no=?").arg(QLatin1String(column)),
                              {App::instance().job.JobNo})
                       .toString();
        return out;
    }
    // Every input column of every row shows what the row's record holds, and reads as it.
    static void checkRecordsShown(const JobWorkspace &ws, const char *after)
    {
        QCOMPARE(ws.itemInputs().size(), size_t(ws.mfgPrice.rows()));
        for (int r = 0; r < ws.mfgPrice.rows(); ++r) {
            const engine::ItemInput &in = ws.itemInput(r);
            QVERIFY2(in.isItem() == (ws.hasItems() && ws.isItemRow(r)), qPrintable(QStringLiteral("%1: row %2").arg(QLatin1String(after)).arg(r)));
            if (!in.isItem())
                continue;
            QCOMPARE(in.numberText(), ws.mfgPrice.text(r, PriceCol::No));
            for (int c : ItemInputColumns) {
                const QString where = QStringLiteral("%1: row %2, column %3").arg(QLatin1String(after)).arg(r).arg(c);
                const QString cell = ws.mfgPrice.text(r, c);
                if (const auto shown = engine::ShownInput(in, c))
                    QVERIFY2(cell == *shown, qPrintable(where + QStringLiteral(": \"%1\" shows \"%2\"").arg(*shown, cell)));
                if (!engine::ItemInputColumnKind(c).isEmpty() && c != PriceCol::Price) {
                    const engine::InputNumber read = engine::ReadInputNumber(c, cell);
                    const engine::InputNumber kept = c == PriceCol::Width    ? in.width
                                                     : c == PriceCol::Height ? in.height
                                                                             : in.quantity;
                    QVERIFY2(read == kept, qPrintable(where));
                }
            }
            // Its money columns show its figures, and nothing else.
            for (int c : ItemFigureColumns) {
                const std::optional<double> &f = *ws.figures(r).field(c);
                const QString where = QStringLiteral("%1: row %2, column %3").arg(QLatin1String(after)).arg(r).arg(c);
                QVERIFY2(ws.mfgPrice.text(r, c) == (f ? formatMoney(*f) : QString()),
                         qPrintable(where + QStringLiteral(": shows \"%1\"").arg(ws.mfgPrice.text(r, c))));
            }
        }
    }
    // The stored job's amount and rows.
    QStringList stored() const
    {
        QStringList out;
        for (const char *column : {"jh_jobamt", "jh_profile"})
            out << Db::scalar(db->company(), QStringLiteral("select %1 from jobhist where jh_no=?").arg(QLatin1String(column)),
                              {App::instance().job.JobNo})
                       .toString();
        return out;
    }

private slots:
    void initTestCase() { startJobWindowTests(Folder::OwnCopy); }
    void cleanupTestCase() { endJobWindowTests(); }

    // Writes that change only what an input cell shows: each is one the runs read before.
    void runsReadTheRecordsNotTheCells_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("shown");
        QTest::newRow("width") << 1 << int(PriceCol::Width) << "170";
        QTest::newRow("height") << 1 << int(PriceCol::Height) << "120.5";
        QTest::newRow("quantity") << 1 << int(PriceCol::Qty) << "5";
        QTest::newRow("quantity of the charge") << 3 << int(PriceCol::Qty) << "3";
        QTest::newRow("item code of the casement") << 2 << int(PriceCol::ItemCode) << designCode("sl2s0101");
        QTest::newRow("value of the charge in its code") << 3 << int(PriceCol::ItemCode)
                                                         << engine::ExtraChargeCode{0, 800}.pack();
        QTest::newRow("user code and description") << 1 << int(PriceCol::Desc) << "บานเลื่อนอื่น";
    }
    void runsReadTheRecordsNotTheCells()
    {
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(QString, shown);
        login();
        test::ScriptedPrompt prompt;
        test::Clerk clerk;
        frmMain w;
        w.show();
        JobWorkspace &ws = w.workspace();
        test::WriteThreeItemJob(ws);
        run(w, QStringLiteral("mnuFileJob"));  // the first save: its customer's discount heads the job
        QVERIFY(App::instance().job.JobNo > 0);
        const QStringList fresh = figuresOf(w);
        QVERIFY2(fresh.at(fresh.size() - 2).contains(QStringLiteral("SW-2P")), qPrintable(fresh.at(fresh.size() - 2)));
        // The job is priced and listed: its figures are worth comparing.
        QVERIFY2(ws.jobAmount() > 500 && ws.mfgSupply.rows() > 2 && ws.mfgCut.rows() > 2, qPrintable(fresh.join(QLatin1Char('\n'))));
        QVERIFY(!ws.pendingRun(JobOutput::Prices) && !ws.pendingRun(JobOutput::Materials) &&
                !ws.pendingRun(JobOutput::Cutting));
        // The one text a cell shows that is not its record's: the in-cell editor's, while it is open.
        ws.mfgPrice.showEditorText(row, col, shown);
        QCOMPARE(ws.mfgPrice.text(row, col), shown);
        const QStringList again = figuresOf(w);
        for (int i = 0; i < std::min(fresh.size(), again.size()); ++i)
            QVERIFY2(again[i] == fresh[i], qPrintable(QStringLiteral("%1\n was %2").arg(again[i], fresh[i])));
        QCOMPARE(again.size(), fresh.size());
    }

    // A money cell that shows another text than its row's figure (a write past the workspace):
    // the save, the job's amount and a charge on the job's value take the rows' figures.
    void moneyIsTheRowsFiguresNotTheCells_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        for (int row : {1, 3})
            for (int col : ItemFigureColumns)
                QTest::addRow("row %d, column %d", row, col) << row << col;
    }
    void moneyIsTheRowsFiguresNotTheCells()
    {
        QFETCH(int, row);
        QFETCH(int, col);
        login();
        test::ScriptedPrompt prompt;
        test::Clerk clerk;
        frmMain w;
        w.show();
        JobWorkspace &ws = w.workspace();
        test::WriteThreeItemJob(ws);
        // A charge of 10 % on the job's value, as the extra-charge dialog gives it.
        ws.writeItemRow(0, test::RowInput(QString(), QStringLiteral("ค่าดำเนินการ"), QStringLiteral("0.0"), QStringLiteral("0.0"),
                            QStringLiteral("1"), QStringLiteral("ext210"), kSpec, QStringLiteral("010110100101"),
                            QStringLiteral("0.00"), false));
        run(w, QStringLiteral("mnuFileJob"));  // the first save: its customer's discount heads the job
        QVERIFY(App::instance().job.JobNo > 0);
        child<QCheckBox>(w, QStringLiteral("chkReCalc"))->setChecked(true);
        run(w, QStringLiteral("cmdPrice"));
        QVERIFY(!ws.pendingRun(JobOutput::Prices));
        QVERIFY(ws.figures(4).amount.value_or(0) > 0);
        run(w, QStringLiteral("mnuFileJob"));
        const QStringList before = stored();
        const double amount = ws.jobAmount();
        QCOMPARE(before.at(0).toDouble(), amount);
        // The one text a cell shows that is not its record's: the in-cell editor's, while it is open.
        ws.mfgPrice.showEditorText(row, col, QStringLiteral("98,765.43"));
        // A run that prices only the rows that wait still prices the charge on the job's value.
        child<QCheckBox>(w, QStringLiteral("chkReCalc"))->setChecked(false);
        run(w, QStringLiteral("cmdPrice"));
        QCOMPARE(ws.jobAmount(), amount);
        run(w, QStringLiteral("mnuFileJob"));
        QCOMPARE(stored(), before);
    }

    // After every operation that changes an input, in the window or through the workspace.
    void recordsAndCellsAgreeAfterEveryOperation_data()
    {
        QTest::addColumn<QString>("operation");
        for (const char *op : {"width typed", "height typed", "quantity typed", "code typed", "description typed",
                               "price typed on a design item", "price typed on the charge", "dialog over a row",
                               "dialog adds a row", "row given back by its dialog", "spec changed", "row deleted",
                               "saved and reopened", "new job"})
            QTest::newRow(op) << QString::fromLatin1(op);
    }
    void recordsAndCellsAgreeAfterEveryOperation()
    {
        QFETCH(QString, operation);
        login();
        test::ScriptedPrompt prompt;
        test::Clerk clerk;
        frmMain w;
        w.show();
        JobWorkspace &ws = w.workspace();
        test::WriteThreeItemJob(ws);
        checkRecordsShown(ws, "rows written");
        child<QCheckBox>(w, QStringLiteral("chkReCalc"))->setChecked(true);
        run(w, QStringLiteral("cmdPrice"));
        checkRecordsShown(ws, "priced");
        if (operation == QLatin1String("width typed")) {
            typeInGrid(w, 1, PriceCol::Width, QStringLiteral("175.5"));
        } else if (operation == QLatin1String("height typed")) {
            typeInGrid(w, 2, PriceCol::Height, QStringLiteral("1,200"));
        } else if (operation == QLatin1String("quantity typed")) {
            typeInGrid(w, 1, PriceCol::Qty, QStringLiteral("5"));
            typeInGrid(w, 1, PriceCol::Qty, QStringLiteral("2"));
        } else if (operation == QLatin1String("code typed")) {
            typeInGrid(w, 2, PriceCol::Code, QStringLiteral("CW-9"));
        } else if (operation == QLatin1String("description typed")) {
            typeInGrid(w, 1, PriceCol::Desc, QStringLiteral("หน้าต่างห้องนอนใหญ่"));
        } else if (operation == QLatin1String("price typed on a design item")) {
            typeInGrid(w, 1, PriceCol::Price, QStringLiteral("4000"));
            QVERIFY(ws.itemInput(1).typedPrice);
        } else if (operation == QLatin1String("price typed on the charge")) {
            typeInGrid(w, 3, PriceCol::Price, QStringLiteral("650"));
            QVERIFY(ws.itemInput(3).typedPrice);
        } else if (operation == QLatin1String("dialog over a row")) {
            ws.writeItemRow(2, test::RowInput(QStringLiteral("CW-2"), QStringLiteral("หน้าต่างครัว"), QStringLiteral("80"),
                                QStringLiteral("120"), QStringLiteral("3"), designCode("opno0101"), kSpec, kSpecId));
        } else if (operation == QLatin1String("dialog adds a row")) {
            ws.writeItemRow(0, test::RowInput(QStringLiteral("FX-1"), QStringLiteral("ช่องแสง"), QStringLiteral("50"),
                                QStringLiteral("40"), QStringLiteral("4"), designCode("sl2s0101"), kSpec, kSpecId));
        } else if (operation == QLatin1String("row given back by its dialog")) {
            // The row's own dialog gives it back with another width and quantity.
            const engine::ItemInput &in = ws.itemInput(1);
            ws.writeItemRow(1, test::RowInput(in.userCode, in.description, QStringLiteral("150"), in.height.text, QStringLiteral("4"),
                                in.itemCode, in.specIndex, in.specId));
        } else if (operation == QLatin1String("spec changed")) {
            const QString code = ws.itemInput(2).itemCode;
            ws.changeSpec(2, test::withSpecIds(code, QStringLiteral("010203030101")), kSpec,
                          QStringLiteral("010203030101"));
        } else if (operation == QLatin1String("row deleted")) {
            QVERIFY(DeleteItemRow(ws, 1));
            QCOMPARE(ws.itemInput(1).userCode, QStringLiteral("CW-1"));
        } else if (operation == QLatin1String("saved and reopened")) {
            typeInGrid(w, 1, PriceCol::Price, QStringLiteral("4000"));
            run(w, QStringLiteral("mnuFileJob"));
            const int jobNo = App::instance().job.JobNo;
            QVERIFY(jobNo > 0);
            ws.NewJob();
            OpenJob(ws, db->company(), jobNo, App::instance().login.LengthMultiplierX, QString());
            QCOMPARE(ws.itemCount(), 3);
            QCOMPARE(ws.itemInput(1).typedPrice, std::optional<double>(4000));
        } else if (operation == QLatin1String("new job")) {
            ws.NewJob();
            QVERIFY(!ws.hasItems());
        }
        checkRecordsShown(ws, qPrintable(operation));
        // The runs take the records as they now are: a price run leaves them as they were.
        const std::vector<engine::ItemInput> before = ws.itemInputs();
        if (ws.hasItems())
            run(w, QStringLiteral("cmdPrice"));
        QVERIFY(ws.itemInputs() == before);
        checkRecordsShown(ws, "priced again");
    }
};

QTEST_MAIN(TestTypedInputs)
#include "tst_typedinputs.moc"

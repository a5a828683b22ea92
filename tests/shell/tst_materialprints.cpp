// The material pages of the job window as a clerk uses them on the demo company: the six print
// buttons' refusals in their order (rows, supplier, the list's own right), the reference dialog's
// cancel, a list and a purchase order previewed with their rows, purchase-order numbers drawn one
// after the other, and the quantity editor over the aluminium grid.
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTabWidget>
#include <QtTest>
#include "support/ItemRows.h"
#include "base/NamedMessage.h"
#include <memory>
#include "base/Database.h"
#include "catalogue/CatalogueNames.h"
#include "base/Errors.h"
#include "base/Grid.h"
#include "base/Numeric.h"
#include "base/RecordVersion.h"
#include "base/SharedState.h"
#include "base/ThaiBahtText.h"
#include "base/forms/GridView.h"
#include "base/forms/ShowModal.h"
#include "engine/Pricing.h"
#include "printing/PrintFixture.h"
#include "support/Controls.h"
#include "support/DemoItems.h"
#include "support/JobWindowTest.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"
#include "printing/SupplyPrints.h"
#include "job/RunNeed.h"
#include "shell/forms/JobCommands.h"
#include "shell/forms/frmMain.h"

using namespace qv;
using namespace qv::job;
using qv::test::child;
using qv::test::ScriptedPrompt;

namespace {

QString messageOf(int number)
{
    QString text, title;
    GetErrorText(number, text, title);
    return text;
}

// Answers the reference dialog (OK or cancel) and notes every modal window.
struct ModalScript {
    QStringList opened;
    bool referOk = true;
    QString material;  // typed into the reference dialog's material box
    ModalRunner previous;
    ModalScript()
    {
        previous = SetModalRunner([this](QDialog *d) {
            opened << d->objectName();
            if (d->objectName() == QLatin1String("frmRefer") && referOk) {
                child<QLineEdit>(*d, QStringLiteral("txtRefer_2"))->setText(material);
                child<QPushButton>(*d, QStringLiteral("OKButton"))->click();
            } else {
                d->reject();
            }
            return d->result();
        });
    }
    ~ModalScript() { SetModalRunner(previous); }
};

const QString kSliding = test::demoDesignCode(QStringLiteral("sl2s0101"));
const QString kFixed = test::demoDesignCode(QStringLiteral("fixf0101"), QStringLiteral("02"));

// The rows of a parts grid as "item | stock | price per unit".
QStringList partRows(const GridLook &g)
{
    QStringList out;
    for (int r = 1; r <= g.rows() - 2; ++r)
        out << QStringList{g.text(r, 2), g.text(r, 3), g.text(r, 5)}.join(QStringLiteral(" | "));
    return out;
}

}  // namespace

class TestMaterialPrints : public test::JobWindowTest {
    Q_OBJECT

    void login(const QString &deny)
    {
        test::JobWindowTest::login();
        App::instance().login.RightsDenyList = deny;
    }
    // The demo job of two designs with its material lists calculated.
    static void calculated(frmMain &w)
    {
        auto &g = w.workspace().mfgPrice;
        test::AddItemRow(g, QString(), QStringLiteral("หน้าต่างบานเลื่อน"), QStringLiteral("160"),
                            QStringLiteral("110"), QStringLiteral("2"), kSliding);
        test::AddItemRow(g, QString(), QStringLiteral("ช่องแสงติดตาย"), QStringLiteral("120"),
                            QStringLiteral("100"), QStringLiteral("1"), kFixed);
        w.supplyRun();
    }
    // The same, shown on the aluminium page.
    static void onAluminiumPage(frmMain &w)
    {
        calculated(w);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        child<QTabWidget>(w, QStringLiteral("stabMain"))->setCurrentIndex(1);
    }
    // The clerk's Space on a row's tick box.
    static void toggleTick(frmMain &w, const QString &grid, int row)
    {
        auto *view = child<GridView>(w, grid);
        view->setCurrentCell(row, 0);
        QTest::keyClick(view, Qt::Key_Space);
    }
    static void chooseSupplier(frmMain &w, int page, const char *pair, int index)
    {
        child<QTabWidget>(w, QStringLiteral("stabMain"))->setCurrentIndex(page);
        auto *names = child<QComboBox>(w, QString::fromLatin1(pair) + QStringLiteral("_0"));
        QVERIFY(names->count() > index);
        names->setCurrentIndex(index);
        emit names->activated(index);
    }
    static QString poNumber(int n)
    {
        return QStringLiteral("PO-%1-%2").arg((QDate::currentDate().year() + 543) % 100, 2, 10, QLatin1Char('0'))
            .arg(n, 4, 10, QLatin1Char('0'));
    }

private slots:
    void initTestCase()
    {
        test::TestDb::requireServer();
        startJobWindowTests(Folder::OwnCopy);
    }
    void cleanupTestCase() { endJobWindowTests(); }

    // Rows first (each button its own grid), then the aluminium order's supplier, then the
    // button's own list's right; a refused button opens no dialog.
    void refusals_data()
    {
        QTest::addColumn<QString>("deny");
        QTest::addColumn<bool>("calculate");
        QTest::addColumn<bool>("supplier");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("message");  // 0: the reference dialog opens
        QTest::newRow("list before the material run, right denied") << ".18" << false << false << "cmdAluPrint" << 103;
        QTest::newRow("parts order before the material run") << "" << false << false << "cmdPrPreorder" << 103;
        QTest::newRow("aluminium order without supplier, right denied") << ".18" << true << false << "cmdPO" << 130;
        QTest::newRow("aluminium order, list right denied") << ".18" << true << true << "cmdPO" << 111;
        QTest::newRow("parts order, aluminium right denied") << ".18" << true << false << "cmdPrPreorder" << 0;
        QTest::newRow("parts order, parts right denied") << ".19" << true << false << "cmdPrPreorder" << 111;
        QTest::newRow("glass order, glass right denied") << ".20" << true << false << "cmdGlPreorder" << 111;
        QTest::newRow("glass list, glass right denied") << ".20" << true << false << "cmdGlsPrint" << 111;
        QTest::newRow("parts list allowed") << ".18.20" << true << false << "cmdPartPrint" << 0;
    }
    void refusals()
    {
        QFETCH(QString, deny);
        QFETCH(bool, calculate);
        QFETCH(bool, supplier);
        QFETCH(QString, button);
        QFETCH(int, message);
        login(deny);
        ScriptedPrompt prompt;
        frmMain w;
        if (calculate) calculated(w);
        if (supplier) chooseSupplier(w, 1, "cboPartner", 0);
        prompt.shown.clear();
        ModalScript modal;
        modal.referOk = false;
        child<QPushButton>(w, button)->click();
        if (message) {
            QCOMPARE(prompt.shown.size(), 1);
            // A list before the material run names why it waits.
            QVERIFY2(prompt.lastText().startsWith(messageOf(message)), qPrintable(prompt.lastText()));
            QVERIFY(modal.opened.isEmpty());
        } else {
            QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
            QCOMPARE(modal.opened, QStringList{QStringLiteral("frmRefer")});
        }
    }

    // The aluminium list: ticked rows staged and numbered without gaps, the tab's name after the
    // material text, the total in words and the weight text, previewed with its rows; a cancelled
    // reference dialog prints nothing.
    void aluminiumList()
    {
        login(QString());
        ScriptedPrompt prompt;
        frmMain w;
        calculated(w);
        const GridLook &g = w.workspace().mfgSupply;
        QVERIFY2(g.rows() > 4, "the demo job lists at least three profiles");
        test::PdfViewer viewer(folder->path());

        ModalScript cancel;
        cancel.referOk = false;
        child<QPushButton>(w, QStringLiteral("cmdAluPrint"))->click();
        QVERIFY(viewer.requests.isEmpty());
        QVERIFY(prompt.shown.isEmpty());

        toggleTick(w, QStringLiteral("mfgSupply"), 2);  // unticked: left out
        QVERIFY(!IsGridRowTicked(g, 2));
        ModalScript ok;
        child<QPushButton>(w, QStringLiteral("cmdAluPrint"))->click();
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
        QCOMPARE(viewer.requests.size(), 1);
        const printing::ReportRequest &req = viewer.requests.first();
        QVERIFY(req.templatePath.endsWith(QStringLiteral("Report/rptSupply.json")));
        QCOMPARE(req.parameters.size(), 6);
        QCOMPARE(req.parameters[0], QStringLiteral("-"));
        QCOMPARE(req.parameters[2], QStringLiteral("- อลูมิเนียม"));
        QCOMPARE(req.parameters[3], QStringLiteral("ผู้ดูแลระบบ"));
        QCOMPARE(req.parameters[5], w.workspace().supplyState.AluWeightText);
        QVERIFY(req.parameters[5].startsWith(QStringLiteral("(น้ำหนักรวม ")));
        QCOMPARE(App::instance().job.PrintTarget, QStringLiteral("A"));

        const QList<QVariantList> rows = test::stagedRows(folder->path(), QStringLiteral("supply"));
        QCOMPARE(rows.size(), g.rows() - 3);
        for (int i = 0; i < rows.size(); ++i) QCOMPARE(rows[i][0].toInt(), i + 1);
        QCOMPARE(rows[0][1].toString(), g.text(1, 2));
        QCOMPARE(rows[1][1].toString(), g.text(3, 2));
        QCOMPARE(rows[0][7].toDouble(), parseNumber(g.text(1, 8)).value());
        // The total in words is the total the list prints: its own rows', the unticked one left out.
        Fixed total;
        for (const QVariantList &r : rows) total += Fixed::fromDouble(r[7].toDouble());
        QVERIFY(total > Fixed());
        QCOMPARE(req.parameters[4], QStringLiteral("( ") + ThaiBahtText(total.toDouble()) + QStringLiteral(" )"));

        const QString page = test::pdfPages(viewer.pdfs.first()).join(QLatin1Char('\n'));
        QVERIFY2(page.contains(formatMoney(total.toDouble())), qPrintable(page));
        QVERIFY2(page.contains(g.text(1, 2).section(QLatin1Char(' '), 0, 0)), qPrintable(page));
        QVERIFY(!page.contains(g.text(2, 2)));
        QVERIFY(page.contains(QStringLiteral("รวมเงินทั้งหมด")));
        QVERIFY(page.contains(QStringLiteral("อลูมิเนียม")));
    }

    // Each item's hardware is priced and its stock looked up in that item's own colour: the sliding
    // window's locks, handles and rollers list and print at the same prices and stock whatever kind
    // of item the job calculates last, on the parts list and on the parts order alike. The clerk
    // prices the job first, so the material run takes the window from the priced items.
    void hardwareInItsOwnColour_data()
    {
        QTest::addColumn<QString>("lastCode");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::newRow("window last") << kFixed << "120" << "100";
        QTest::newRow("gypsum ceiling last") << "etcgyp01007000127004:7031X:600:400:50:1:60:40:0:0:0" << "600" << "400";
        QTest::newRow("glass only last") << test::demoTemperedCode(1200, 800) << "120" << "80";
        QTest::newRow("composite cladding last") << "etccmp01008000147004:7032X:300:240:20:1:60:60:0:2:4" << "300" << "240";
    }
    void hardwareInItsOwnColour()
    {
        QFETCH(QString, lastCode);
        QFETCH(QString, width);
        QFETCH(QString, height);
        login(QString());
        ScriptedPrompt prompt;
        auto run = [](frmMain &w) {
            child<QPushButton>(w, QStringLiteral("cmdPrice"))->click();
            child<QPushButton>(w, QStringLiteral("cmdSupply"))->click();
        };
        // The window alone: its hardware in its own colour 01.
        QStringList window;
        {
            frmMain alone;
            test::AddItemRow(alone.workspace().mfgPrice, QString(), QStringLiteral("หน้าต่างบานเลื่อน"),
                                QStringLiteral("160"), QStringLiteral("110"), QStringLiteral("2"), kSliding);
            run(alone);
            window = partRows(alone.workspace().mfgParts);
        }
        QVERIFY2(window.size() >= 3, qPrintable(window.join(QLatin1Char('\n'))));
        QVERIFY(std::all_of(window.begin(), window.end(), [](const QString &r) { return !r.endsWith(QStringLiteral("| 0.00")); }));

        frmMain w;
        auto &g = w.workspace().mfgPrice;
        test::AddItemRow(g, QString(), QStringLiteral("หน้าต่างบานเลื่อน"), QStringLiteral("160"),
                            QStringLiteral("110"), QStringLiteral("2"), kSliding);
        test::AddItemRow(g, QString(), QStringLiteral("รายการสุดท้าย"), width, height, QStringLiteral("1"), lastCode);
        run(w);
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
        const QStringList listed = partRows(w.workspace().mfgParts);
        for (const QString &row : window)
            QVERIFY2(listed.contains(row), qPrintable(row + QStringLiteral("\nlisted:\n") + listed.join(QLatin1Char('\n'))));

        // Printed: the list and the order stage each window row with its price and stock, and the
        // page shows them. The orders' numbers are given back to the series afterwards.
        const QString series = QStringLiteral("select %1 from runningid where rn_id=4");
        const QVariantList counter{Db::scalar(db->company(), series.arg(QStringLiteral("rn_running"))),
                                   Db::scalar(db->company(), series.arg(QStringLiteral("rn_dig5"))),
                                   Db::scalar(db->company(), series.arg(QStringLiteral("rn_dig4")))};
        const auto restore = qScopeGuard([&] {
            Db::execute(db->company(), QStringLiteral("update runningid set rn_running=?, rn_dig5=?, rn_dig4=? where rn_id=4"), counter);
        });
        test::PdfViewer viewer(folder->path());
        ModalScript ok;
        for (const char *button : {"cmdPartPrint", "cmdPrPreorder"}) {
            child<QPushButton>(w, QString::fromLatin1(button))->click();
            QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
            QStringList staged;
            for (const QVariantList &r : test::stagedRows(folder->path(), QStringLiteral("supply")))
                staged << QStringList{r[1].toString(), r[3].toString(), formatMoney(r[5].toDouble())}.join(QStringLiteral(" | "));
            // A stock text may wrap in its column: read in drawing order, without the breaks.
            QString page = test::pdfPages(viewer.pdfs.last(), true).join(QString());
            page.remove(QRegularExpression(QStringLiteral("\\s")));
            for (const QString &row : window) {
                QVERIFY2(staged.contains(row), qPrintable(QString::fromLatin1(button) + QLatin1Char(' ') + row));
                for (const QString &cell : row.split(QStringLiteral(" | ")).mid(1))
                    QVERIFY2(page.contains(QString(cell).remove(QLatin1Char(' '))),
                             qPrintable(QString::fromLatin1(button) + QLatin1Char(' ') + cell));
            }
        }
    }

    // Every print of the material lists, found by what the command table says it is made from,
    // stages and prints the lines its grid shows ticked, with the bars and amounts the clerk typed
    // there: ticks unticked, ticked again, a quantity edited.
    void printsReadWhatTheGridShows_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QList<int>>("toggles");  // grid rows whose box the clerk presses, in order
        QTest::addColumn<QString>("bars");        // typed as the first aluminium row's bars; "" none
        for (const JobCommand *c = JobCommandsBegin(); c != JobCommandsEnd(); ++c) {
            if (!c->madeFrom || *c->madeFrom != JobOutput::Materials)
                continue;
            const QString name = QString::fromLatin1(c->item);
            QTest::addRow("%s, all ticked", c->item) << name << QList<int>{} << QString();
            QTest::addRow("%s, second unticked", c->item) << name << QList<int>{2} << QString();
            QTest::addRow("%s, bars typed, first ticked again, third unticked", c->item)
                << name << QList<int>{1, 3, 1} << QStringLiteral("7");
        }
    }
    void printsReadWhatTheGridShows()
    {
        QFETCH(QString, command);
        QFETCH(QList<int>, toggles);
        QFETCH(QString, bars);
        const printing::SupplyButton *button = printing::FindSupplyButton(command);
        QVERIFY2(button, "a print of the material lists whose grid the test does not know");
        login(QString());
        ScriptedPrompt prompt;
        frmMain w;
        w.show();
        calculated(w);
        const QString series = QStringLiteral("select %1 from runningid where rn_id=4");
        const QVariantList counter{Db::scalar(db->company(), series.arg(QStringLiteral("rn_running"))),
                                   Db::scalar(db->company(), series.arg(QStringLiteral("rn_dig5"))),
                                   Db::scalar(db->company(), series.arg(QStringLiteral("rn_dig4")))};
        const auto restore = qScopeGuard([&] {
            Db::execute(db->company(), QStringLiteral("update runningid set rn_running=?, rn_dig5=?, rn_dig4=? where rn_id=4"), counter);
        });
        using engine::SupplyTarget;
        const SupplyTarget t = button->target;
        const bool parts = t == SupplyTarget::P || t == SupplyTarget::PPO;
        const bool glass = t == SupplyTarget::G || t == SupplyTarget::GPO;
        const QString gridName = parts ? QStringLiteral("mfgParts") : glass ? QStringLiteral("mfgGlass") : QStringLiteral("mfgSupply");
        const GridLook &g = parts ? w.workspace().mfgParts : glass ? w.workspace().mfgGlass : w.workspace().mfgSupply;
        QVERIFY2(g.rows() > 2, qPrintable(gridName));

        if (!bars.isEmpty()) {
            child<QTabWidget>(w, QStringLiteral("stabMain"))->setCurrentIndex(1);
            child<GridView>(w, QStringLiteral("mfgSupply"))->setCurrentCell(1, SupplyCol::Qty);
            auto *box = child<QLineEdit>(w, QStringLiteral("txtQuatity"));
            box->selectAll();
            QTest::keyClicks(box, bars);
            QTest::keyClick(box, Qt::Key_Return);
            QCOMPARE(w.workspace().mfgSupply.text(1, SupplyCol::Qty), bars);
        }
        for (int row : toggles)
            if (row <= g.rows() - 2) toggleTick(w, gridName, row);
        chooseSupplier(w, 1, "cboPartner", 0);

        // What the clerk sees: the ticked rows' item, quantity and amount.
        const int qtyCol = parts ? 4 : 5;
        const int amountCol = g.cols() - 3;
        QStringList seen;
        Fixed total;
        for (int r = 1; r <= g.rows() - 2; ++r)
            if (IsGridRowTicked(g, r)) {
                seen << QStringList{g.text(r, 2), g.text(r, qtyCol), g.text(r, amountCol)}.join(QStringLiteral(" | "));
                total += Fixed::fromDouble(parseNumber(g.text(r, amountCol)).value());
            }
        // The totals row adds up what the print adds up.
        QCOMPARE(g.text(g.rows() - 1, amountCol), formatMoney(total.toDouble()));

        test::PdfViewer viewer(folder->path());
        ModalScript ok;
        child<QPushButton>(w, command)->click();
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
        QCOMPARE(viewer.requests.size(), 1);
        QStringList staged;
        for (const QVariantList &r : test::stagedRows(folder->path(), QStringLiteral("supply"))) {
            const QString unit = r[2].toString();
            const QString quantity = parts && unit != QLatin1String("0") ? r[4].toString() + QLatin1Char(' ') + unit : r[4].toString();
            staged << QStringList{r[1].toString(), quantity, formatMoney(r[7].toDouble())}.join(QStringLiteral(" | "));
        }
        QCOMPARE(staged, seen);
        if (!engine::IsPurchaseOrder(t))
            QCOMPARE(viewer.requests.first().parameters[4], QStringLiteral("( ") + ThaiBahtText(total.toDouble()) + QStringLiteral(" )"));
        QString page = test::pdfPages(viewer.pdfs.first(), true).join(QString());
        page.remove(QRegularExpression(QStringLiteral("\\s")));
        for (const QString &row : seen) {
            const QString amount = row.section(QStringLiteral(" | "), 2);
            QVERIFY2(page.contains(amount), qPrintable(command + QLatin1Char(' ') + amount));
        }
    }

    // The material and cutting lists show, as a waiting item row does, that they were made from
    // inputs that changed since (their prints refuse): each row's number and figure red, until a
    // run makes the list current again.
    void listsShowThatTheyWait_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QStringList>("typed");  // into item row 1, one after the other
        QTest::newRow("quantity") << int(engine::PriceCol::Qty) << QStringList{"5"};
        QTest::newRow("quantity typed back") << int(engine::PriceCol::Qty) << QStringList{"5", "2"};
        QTest::newRow("width") << int(engine::PriceCol::Width) << QStringList{"170"};
    }
    void listsShowThatTheyWait()
    {
        QFETCH(int, col);
        QFETCH(QStringList, typed);
        login(QString());
        ScriptedPrompt prompt;
        frmMain w;
        w.show();
        calculated(w);
        w.cutRun();
        JobWorkspace &ws = w.workspace();
        const QColor red(200, 0, 0);
        // Whether every row of a list shows the mark (false for a list without rows): a material
        // grid's rows above its totals row, every row of the cutting list.
        const auto lastRow = [&](const GridLook &g) { return &g == &ws.mfgCut ? g.rows() - 1 : g.rows() - 2; };
        const auto marked = [&](const GridLook &g, int figure) {
            bool all = lastRow(g) > 1;
            for (int r = 1; r <= lastRow(g); ++r)
                all = all && g.cellTextColor(r, 1) == red && g.cellTextColor(r, figure) == red;
            return all;
        };
        const auto unmarked = [&](const GridLook &g, int figure) {
            for (int r = 1; r <= lastRow(g); ++r)
                if (g.cellTextColor(r, 1) == red || g.cellTextColor(r, figure) == red)
                    return false;
            return lastRow(g) > 1;
        };
        const std::vector<std::pair<const GridLook *, int>> materials{
            {&ws.mfgSupply, ws.mfgSupply.cols() - 3}, {&ws.mfgParts, ws.mfgParts.cols() - 3}, {&ws.mfgGlass, ws.mfgGlass.cols() - 3}};
        const std::pair<const GridLook *, int> cutting{&ws.mfgCut, engine::CutCol::Qty};
        for (const auto &[g, figure] : materials)
            QVERIFY(unmarked(*g, figure));
        QVERIFY(unmarked(*cutting.first, cutting.second));

        child<QTabWidget>(w, QStringLiteral("stabMain"))->setCurrentIndex(0);
        auto *grid = child<GridView>(w, QStringLiteral("mfgPrice"));
        for (const QString &text : typed) {
            grid->setFocus();
            grid->setCurrentCell(1, col);
            auto *box = child<QLineEdit>(w, QStringLiteral("txtInput"));
            QVERIFY(box->isVisible());
            box->selectAll();
            QTest::keyClicks(box, text);
            QTest::keyClick(box, Qt::Key_Return);
        }
        QVERIFY(ws.pendingRun(JobOutput::Materials) && ws.pendingRun(JobOutput::Cutting));
        for (const auto &[g, figure] : materials)
            QVERIFY(marked(*g, figure));
        QVERIFY(marked(*cutting.first, cutting.second));
        // The cutting list sorted another way is the same list: it still waits.
        auto *sort = child<QComboBox>(w, QStringLiteral("cboSortBy"));
        sort->setCurrentIndex(1);
        emit sort->activated(1);
        QVERIFY(marked(*cutting.first, cutting.second));

        w.supplyRun();
        for (const auto &[g, figure] : materials)
            QVERIFY(unmarked(*g, figure));
        QVERIFY(marked(*cutting.first, cutting.second));
        w.cutRun();
        QVERIFY(unmarked(*cutting.first, cutting.second));
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
    }

    // Each order draws its own number; the supplier of the order's own page is printed.
    void purchaseOrders()
    {
        login(QString());
        ScriptedPrompt prompt;
        frmMain w;
        calculated(w);
        test::PdfViewer viewer(folder->path());
        ModalScript ok;
        chooseSupplier(w, 1, "cboPartner", 0);
        child<QPushButton>(w, QStringLiteral("cmdPO"))->click();
        child<QPushButton>(w, QStringLiteral("cmdPO"))->click();
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
        QCOMPARE(viewer.requests.size(), 2);
        const QStringList &first = viewer.requests[0].parameters;
        QVERIFY(viewer.requests[0].templatePath.endsWith(QStringLiteral("Report/rptPO.json")));
        QCOMPARE(first.size(), 7);
        QCOMPARE(first[0], poNumber(1));
        QCOMPARE(viewer.requests[1].parameters[0], poNumber(2));
        QCOMPARE(first[2], QStringLiteral("ห้างหุ้นส่วน อลูมิเนียมสยาม"));
        QCOMPARE(first[4], QStringLiteral("45 ถนนพระราม 2 กรุงเทพฯ 10150"));
        QCOMPARE(first[5], QStringLiteral("0103540001234"));
        QCOMPARE(first[6], QStringLiteral("02-415-0000"));
        const QString page = test::pdfPages(viewer.pdfs[1]).join(QLatin1Char('\n'));
        QVERIFY2(page.contains(poNumber(2)), qPrintable(page));
        QVERIFY(page.contains(QStringLiteral("ห้างหุ้นส่วน อลูมิเนียมสยาม")));
        QVERIFY(page.contains(w.workspace().mfgSupply.text(1, 2).section(QLatin1Char(' '), 0, 0)));

        // The glass order: the aluminium page's supplier is not the glass page's.
        child<QPushButton>(w, QStringLiteral("cmdGlPreorder"))->click();
        QCOMPARE(viewer.requests.size(), 3);
        const QStringList &glass = viewer.requests[2].parameters;
        QCOMPARE(glass[0], poNumber(3));
        QVERIFY(glass[2].isEmpty() && glass[4].isEmpty() && glass[5].isEmpty() && glass[6].isEmpty());
        QCOMPARE(App::instance().job.PrintTarget, QStringLiteral("GPO"));
        const QList<QVariantList> rows = test::stagedRows(folder->path(), QStringLiteral("supply"));
        QCOMPARE(rows.size(), w.workspace().mfgGlass.rows() - 2);
        QCOMPARE(rows[0][6].toDouble(), 0.0);
    }

    // A price of the catalogue changed after the material run (in the price window, or at another
    // desk): every list and order made from the run refuses with message 103 naming the material
    // run, and shows nothing and draws no number, until the run is made again; then the aluminium
    // list and order print the new price.
    void listsWaitForAPriceChangedSinceTheRun_data()
    {
        QTest::addColumn<QString>("command");
        for (const JobCommand *c = JobCommandsBegin(); c != JobCommandsEnd(); ++c)
            if (c->madeFrom == JobOutput::Materials) QTest::newRow(c->item) << QString::fromLatin1(c->item);
    }
    void listsWaitForAPriceChangedSinceTheRun()
    {
        QFETCH(QString, command);
        login(QString());
        ScriptedPrompt prompt;
        frmMain w;
        calculated(w);
        test::PdfViewer viewer(folder->path());
        ModalScript ok;
        chooseSupplier(w, 1, "cboPartner", 0);
        const engine::MaterialLine line = w.workspace().materialLists().aluminium.at(0);
        const QString column = catalogue::names::priceColumnForSpec(line.priceColumn.mid(1));
        const double raised = line.price + 111;
        Db::execute(db->company(), QStringLiteral("update aluinfo set %1=? where al_field=?").arg(Db::checkedIdentifier(column)),
                    {raised, line.field});
        const auto restore = qScopeGuard([&] {
            Db::execute(db->company(), QStringLiteral("update aluinfo set %1=? where al_field=?").arg(Db::checkedIdentifier(column)),
                        {line.price, line.field});
        });
        child<QPushButton>(w, command)->click();
        QCOMPARE(prompt.lastText(), errorText(103).message + QLatin1Char('\n') + RunNeedText(RunNeed::Catalogue) + QLatin1Char(' ') +
                                        RunToMakeText(JobOutput::Materials));
        QVERIFY(viewer.requests.isEmpty());
        w.supplyRun();
        prompt.shown.clear();
        child<QPushButton>(w, command)->click();
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
        QCOMPARE(viewer.pdfs.size(), 1);
        if (command == QLatin1String("cmdAluPrint") || command == QLatin1String("cmdPO")) {
            const QString page = test::pdfPages(viewer.pdfs[0]).join(QLatin1Char('\n'));
            QVERIFY2(page.contains(formatMoney(raised)), qPrintable(formatMoney(raised) + QLatin1Char('\n') + page));
        }
    }

    // The quantity editor: whole bars, the amount with the row's discount, the chosen rows'
    // total; what is no whole number of bars ("1a2.", "2.5", "1,5", "-3", nothing) and Enter
    // gives 100 naming the column and keeps the box, never a number made of the digits typed.
    void quantityEditor()
    {
        login(QString());
        ScriptedPrompt prompt;
        frmMain w;
        calculated(w);
        w.show();
        child<QTabWidget>(w, QStringLiteral("stabMain"))->setCurrentIndex(1);
        const GridLook &g = w.workspace().mfgSupply;
        auto *grid = child<GridView>(w, QStringLiteral("mfgSupply"));
        auto *box = child<QLineEdit>(w, QStringLiteral("txtQuatity"));
        const int last = g.rows() - 1;
        toggleTick(w, QStringLiteral("mfgSupply"), 2);  // not chosen: out of the total after an edit
        QVERIFY(!IsGridRowTicked(g, 2));

        grid->setCurrentCell(1, 5);
        QCOMPARE(grid->activeEditor(), box);
        const QString amountBefore = g.text(1, 8);
        for (const QString &typed : {QStringLiteral("1a2."), QStringLiteral("2.5"), QStringLiteral("1,5"), QStringLiteral("-3")}) {
            box->selectAll();
            QTest::keyClicks(box, typed);
            QCOMPARE(box->text(), typed);
            QTest::keyClick(box, Qt::Key_Return);
            QVERIFY2(prompt.lastText().startsWith(QLatin1Char('(') + BoxName(g.text(0, 5))), qPrintable(prompt.lastText()));
            QCOMPARE(grid->activeEditor(), box);
            QCOMPARE(grid->row(), 1);
            QCOMPARE(g.text(1, 8), amountBefore);
        }
        prompt.shown.clear();
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("12"));
        QCOMPARE(g.text(1, 5), QStringLiteral("12"));
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(prompt.shown.isEmpty());
        QCOMPARE(grid->row(), 2);  // on to the next row's quantity
        QCOMPARE(g.text(1, 5), QStringLiteral("12"));
        const double price = parseNumber(g.text(1, 6)).value();
        const double discount = parseNumber(g.text(1, 7)).value();
        QCOMPARE(g.text(1, 8), formatMoney(12 * (price - price * discount / 100)));
        double sum = 0;
        for (int r = 1; r < last; ++r)
            if (r != 2) sum += parseNumber(g.text(r, 8)).value();
        QCOMPARE(g.text(last, 8), formatMoney(sum));

        grid->setCurrentCell(3, 5);
        QCOMPARE(grid->activeEditor(), box);
        box->clear();
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(prompt.lastText().endsWith(messageOf(100)));
        QCOMPARE(grid->activeEditor(), box);
        QTest::keyClicks(box, QStringLiteral("1234"));
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(g.text(3, 5), QStringLiteral("1,234"));
    }

    // What the quantity column's kind reads of the box is the number of bars the line takes:
    // grouped and largest counts go on whole; one past the range, a decimal point or a minus is
    // refused at the box, and the line keeps its bars and amount.
    void quantityEditorHandsOnWhatItsKindReads_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("bars");  // -1: refused
        QTest::newRow("grouped") << "1,200" << 1200;
        QTest::newRow("largest") << "32,767" << 32767;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("one past") << "32768" << -1;
        QTest::newRow("decimal point") << "2.5" << -1;
        QTest::newRow("minus") << "-3" << -1;
    }
    void quantityEditorHandsOnWhatItsKindReads()
    {
        QFETCH(QString, typed);
        QFETCH(int, bars);
        login(QString());
        ScriptedPrompt prompt;
        frmMain w;
        onAluminiumPage(w);
        const GridLook &g = w.workspace().mfgSupply;
        auto *grid = child<GridView>(w, QStringLiteral("mfgSupply"));
        auto *box = child<QLineEdit>(w, QStringLiteral("txtQuatity"));
        grid->setCurrentCell(1, SupplyCol::Qty);
        QCOMPARE(grid->activeEditor(), box);
        const engine::MaterialLine before = w.workspace().lists.materialLists().aluminium[0];
        const auto told = prompt.shown.size();
        box->selectAll();
        QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key_Return);
        const engine::MaterialLine &line = w.workspace().lists.materialLists().aluminium[0];
        if (bars < 0) {
            QCOMPARE(prompt.shown.size(), told + 1);
            QVERIFY2(prompt.lastText().startsWith(QLatin1Char('(') + BoxName(g.text(0, SupplyCol::Qty))), qPrintable(prompt.lastText()));
            QCOMPARE(line.quantity, before.quantity);
            QCOMPARE(line.amount, before.amount);
            return;
        }
        QVERIFY2(prompt.shown.size() == told, qPrintable(prompt.lastText()));
        QCOMPARE(line.quantity, formatCount(bars));
        QCOMPARE(g.text(1, SupplyCol::Qty), formatCount(bars));
        const double price = parseNumber(g.text(1, SupplyCol::Price)).value();
        const double discount = parseNumber(g.text(1, 7)).value();
        QCOMPARE(g.text(1, SupplyCol::Amount), formatMoney(bars * (price - price * discount / 100)));
    }

    // A column of quantities typed as a clerk types it: each number goes to its own row, Enter,
    // Tab and Down move to the next row's quantity, Shift+Tab and Up to the one above; on the last
    // material row the key stays there. The price cells, the aluminium catalogue price and the
    // totals row's weight text stay as they were. Keys: digits typed, E Enter, T Tab, B Shift+Tab,
    // D Down, U Up; rows counted from the first material row (-1 is the last material row).
    // A price typed on an aluminium line over a profile another desk saved since the list read it:
    // refused with 140, and the line shows the price the catalogue holds now, its amount and the
    // totals row worked out from it, the totals caption as the run wrote it; typed again over
    // what it shows, the price is stored.
    void priceRefusedShowsWhatIsStored()
    {
        login(QString());
        ScriptedPrompt prompt;
        frmMain w;
        onAluminiumPage(w);
        const GridLook &g = w.workspace().mfgSupply;
        auto *grid = child<GridView>(w, QStringLiteral("mfgSupply"));
        const int totals = g.rows() - 1;
        const QString caption = g.text(totals, SupplyCol::Item);
        const QString field = g.text(1, SupplyCol::Field);
        const QString column = Db::checkedIdentifier(catalogue::names::priceColumnForSpec(g.text(1, SupplyCol::PriceColumn).mid(1)));
        const QString co = db->company();
        RunTransaction(co, [&] {
            ClaimRecordVersion(co, QStringLiteral("aluinfo"), field, ReadRecordVersion(co, QStringLiteral("aluinfo"), field),
                               QStringLiteral("somchai"));
            Db::execute(co, QStringLiteral("update aluinfo set %1=123.45 where al_field=?").arg(column), {field});
        });
        const auto typePrice = [&](const QString &price) {
            grid->setCurrentCell(1, SupplyCol::Price);
            QTest::keyClicks(QApplication::focusWidget(), price);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        };
        const auto stored = [&] {
            return Db::scalar(co, QStringLiteral("select %1 from aluinfo where al_field=?").arg(column), {field}).toDouble();
        };
        typePrice(QStringLiteral("99.5"));
        QVERIFY2(prompt.lastText().contains(errorText(err::RecordChangedElsewhere).message), qPrintable(prompt.lastText()));
        QCOMPARE(stored(), 123.45);
        QCOMPARE(g.text(1, SupplyCol::Price), QStringLiteral("123.45"));
        const double bars = parseNumber(g.text(1, SupplyCol::Qty)).value_or(0);
        const double discount = parseNumber(g.text(1, SupplyCol::Discount)).value_or(0);
        QCOMPARE(g.text(1, SupplyCol::Amount), formatMoney(bars * (123.45 - 123.45 * discount / 100)));
        double sum = 0;
        for (int r = 1; r < totals; ++r)
            sum += parseNumber(g.text(r, SupplyCol::Amount)).value_or(0);
        QCOMPARE(g.text(totals, SupplyCol::Amount), formatMoney(sum));
        QCOMPARE(g.text(totals, SupplyCol::Item), caption);

        prompt.shown.clear();
        typePrice(QStringLiteral("99.5"));
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
        QCOMPARE(g.text(1, SupplyCol::Price), QStringLiteral("99.50"));
        QCOMPARE(stored(), 99.5);
    }

    void quantitiesDownTheColumn_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QStringList>("quantities");
        QTest::addColumn<int>("endRow");
        QTest::newRow("Tab") << 1 << "4T9T" << QList<int>{1, 2} << QStringList{"4", "9"} << 3;
        QTest::newRow("Enter") << 1 << "7E3E" << QList<int>{1, 2} << QStringList{"7", "3"} << 3;
        QTest::newRow("Down, three rows") << 1 << "5D6D12D" << QList<int>{1, 2, 3} << QStringList{"5", "6", "12"} << 4;
        QTest::newRow("Shift+Tab and Up go back") << 3 << "8B2U" << QList<int>{3, 2} << QStringList{"8", "2"} << 1;
        QTest::newRow("last row keeps its cell") << -1 << "6E1E" << QList<int>{-1} << QStringList{"1"} << -1;
    }
    void quantitiesDownTheColumn()
    {
        QFETCH(int, start);
        QFETCH(QString, keys);
        QFETCH(QList<int>, rows);
        QFETCH(QStringList, quantities);
        QFETCH(int, endRow);
        login(QString());
        ScriptedPrompt prompt;
        frmMain w;
        onAluminiumPage(w);
        const GridLook &g = w.workspace().mfgSupply;
        auto *grid = child<GridView>(w, QStringLiteral("mfgSupply"));
        auto *box = child<QLineEdit>(w, QStringLiteral("txtQuatity"));
        auto *priceBox = child<QLineEdit>(w, QStringLiteral("txtEditPrice"));
        const int lastData = g.rows() - 2;
        QVERIFY2(lastData >= 4, "the demo job lists at least four profiles");
        const auto at = [lastData](int r) { return r < 0 ? lastData + 1 + r : r; };
        QStringList prices, before;
        for (int r = 1; r <= g.rows() - 1; ++r) {
            prices << g.text(r, 6);
            before << g.text(r, 5);
        }
        const QString priceSql = QStringLiteral("select %1 from aluinfo where al_field=?").arg(Db::checkedIdentifier(g.text(1, 10)));
        const double catalogue = Db::scalar(db->company(), priceSql, {g.text(1, 9)}).toDouble();
        const QString weight = g.text(g.rows() - 1, 2);

        grid->setCurrentCell(at(start), 5);
        QCOMPARE(grid->activeEditor(), box);
        for (QChar k : keys) {
            QWidget *focus = QApplication::focusWidget();
            QVERIFY(focus);
            if (k.isDigit()) {
                QTest::keyClicks(focus, QString(k));
                continue;
            }
            const Qt::Key key = k == u'E' ? Qt::Key_Return : k == u'T' ? Qt::Key_Tab : k == u'B' ? Qt::Key_Backtab
                              : k == u'D' ? Qt::Key_Down : Qt::Key_Up;
            QTest::keyClick(focus, key, k == u'B' ? Qt::ShiftModifier : Qt::NoModifier);
            QVERIFY(!priceBox->isVisible());
        }
        QVERIFY(prompt.shown.isEmpty());
        QStringList expected = before;
        for (int i = 0; i < rows.size(); ++i)
            expected[at(rows[i]) - 1] = quantities[i];
        for (int r = 1; r <= lastData; ++r)
            QCOMPARE(g.text(r, 5), expected[r - 1]);
        QCOMPARE(grid->row(), at(endRow));
        QCOMPARE(grid->col(), 5);
        for (int r = 1; r <= g.rows() - 1; ++r)
            QCOMPARE(g.text(r, 6), prices[r - 1]);
        QCOMPARE(g.text(g.rows() - 1, 2), weight);
        QCOMPARE(Db::scalar(db->company(), priceSql, {g.text(1, 9)}).toDouble(), catalogue);
    }
};

QTEST_MAIN(TestMaterialPrints)
#include "tst_materialprints.moc"

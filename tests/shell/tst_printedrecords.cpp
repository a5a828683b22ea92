// The job's papers print the rows' records, and a reopened job has the records it was saved
// with. Every kind of row, in centimetres and in millimetres, entered in the real job window,
// priced, saved, reopened and printed (quotation, bill of quantities and production list read
// back from the PDF): the reopened rows' inputs and figures are the saved ones, each row's price
// and amount on the papers are its figures, and its code, description and size on the production
// list are its record's. Tempered panes print their records on the glass sheet. A cell that shows
// another text than its row's record (a write past the workspace) reaches no paper.
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>
#include <memory>
#include "base/Database.h"
#include "base/Numeric.h"
#include "base/SharedState.h"
#include "base/forms/GridView.h"
#include "base/forms/ShowModal.h"
#include "engine/ItemCode.h"
#include "engine/RowSize.h"
#include "job/JobWorkspace.h"
#include "parties/forms/frmCustomer.h"
#include "parties/forms/frmFileName.h"
#include "parties/forms/frmJobHistory.h"
#include "printing/PrintFixture.h"
#include "printing/forms/frmPreview.h"
#include "shell/forms/frmMain.h"
#include "support/Controls.h"
#include "support/DemoItems.h"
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
const QString kChargeSpecId = QStringLiteral("010110100101");

QString designCode() { return test::withSpecIds(test::demoDesignCode(QStringLiteral("sl2s0101")), kSpecId); }

// A size in centimetres as the login shows it.
QString shown(int centimetres, bool mm) { return QString::number(mm ? centimetres * 10 : centimetres); }

// The row of a kind as its item dialog gives it.
ItemRowInput rowOf(const QString &kind, bool mm)
{
    if (kind == QLatin1String("design item"))
        return test::RowInput(QStringLiteral("SW-2P"), QStringLiteral("หน้าต่างห้องนอน"), shown(160, mm), shown(110, mm),
                              QStringLiteral("2"), designCode(), kSpec, kSpecId);
    if (kind == QLatin1String("tempered pane"))
        return test::RowInput(QString(), QStringLiteral("กระจกเทมเปอร์"), shown(90, mm), shown(200, mm), QStringLiteral("3"),
                              test::demoTemperedCode(900, 2000), kSpec, kChargeSpecId);
    if (kind == QLatin1String("gypsum"))
        return test::RowInput(QString(), QStringLiteral("ฝ้ายิปซัม"), shown(600, mm), shown(400, mm), QStringLiteral("1"),
                              test::demoCeilingCode(), kSpec, kChargeSpecId);
    if (kind == QLatin1String("processed glass"))
        return test::RowInput(QString(), QStringLiteral("กระจกเจียร"), shown(120, mm), shown(80, mm), QStringLiteral("2"),
                              test::demoProcessCode(), kSpec, kChargeSpecId);
    const bool fixed = kind == QLatin1String("fixed charge");
    // A charge of 500 baht, or of 10 % on the job's value.
    ItemRowInput charge = test::RowInput(QString(), fixed ? QStringLiteral("ค่าขนส่ง") : QStringLiteral("ค่าดำเนินการ"),
                                         QStringLiteral("0.0"), QStringLiteral("0.0"), QStringLiteral("1"),
                                         fixed ? engine::ExtraChargeCode{0, 500}.pack() : QStringLiteral("ext210"), kSpec,
                                         kChargeSpecId);
    charge.chargeMoney = fixed ? 500.0 : 0.0;
    charge.chargeFixed = fixed;
    return charge;
}


// What a row's record holds, its numbers as numbers (a size typed "0.0" comes back "0").
struct RecordValues {
    QString userCode, description, itemCode, specIndex, specId;
    std::optional<double> width, height, quantity, typedPrice;
    ItemFigures figures;
    friend bool operator==(const RecordValues &, const RecordValues &) = default;
};
RecordValues valuesOf(const JobWorkspace &ws, int row)
{
    const engine::ItemInput &in = ws.itemInput(row);
    return {in.userCode,     in.description,   in.itemCode,       in.specIndex,  in.specId,
            in.width.value, in.height.value, in.quantity.value, in.typedPrice, ws.figures(row)};
}

}  // namespace

class TestPrintedRecords : public test::JobWindowTest {
    Q_OBJECT

    void login(bool mm)
    {
        test::LoginAsAdmin(db->company());
        if (mm)
            test::UseMillimetres();
    }
    // Each job starts without stored jobs, so the customer's job history lists only its own.
    void forgetJobs() { Db::execute(db->company(), QStringLiteral("delete from jobhist")); }
    // The design item, and the row of the kind after it (the design item alone for its own kind).
    static void enter(frmMain &w, const QString &kind, bool mm)
    {
        JobWorkspace &ws = w.workspace();
        ws.writeItemRow(0, rowOf(QStringLiteral("design item"), mm));
        if (kind != QLatin1String("design item"))
            ws.writeItemRow(0, rowOf(kind, mm));
    }
    // The quotation and the bill of quantities, exported; returns their files.
    static QStringList printPapers(frmMain &w, test::Clerk &clerk, test::ScriptedPrompt &prompt)
    {
        const int before = int(clerk.pdfs.size());
        run(w, QStringLiteral("cmdPricePrint"));
        run(w, QStringLiteral("mnuExportBOQ"));
        if (clerk.pdfs.size() != before + 2)
            qWarning() << "papers not printed:" << prompt.lastText();
        return clerk.pdfs.mid(before);
    }
    // The cutting list calculated, then the production list (by work design) or the glass sheet
    // exported; returns the paper's text, empty when none was printed.
    static QString printProduction(frmMain &w, test::Clerk &clerk, test::ScriptedPrompt &prompt, const QString &command)
    {
        // The paper shows the lines of the items that have pieces to cut: the item lines it was
        // given are read back from the staging too.
        run(w, QStringLiteral("cmdCut"));
        child<QComboBox>(w, QStringLiteral("cboSortBy"))->setCurrentIndex(0);
        const int before = int(clerk.pdfs.size());
        run(w, command);
        if (clerk.pdfs.size() != before + 1) {
            qWarning() << command << "not printed:" << prompt.lastText();
            return {};
        }
        QStringList items;
        for (const QVariantList &row : test::stagedRows(App::instance().programDir, QStringLiteral("job"), QStringLiteral("num")))
            items << row.value(1).toString();
        return test::pdfPages(clerk.pdfs.last()).join(QString()) + QStringLiteral("\n---\n") + items.join(QLatin1Char('\n'));
    }
    // The glass sheet is printed on the configured company only.
    void glassSheetCompany() { App::instance().settings.setValue(QStringLiteral("SpecialCompanyDb"), db->company()); }

private slots:
    void initTestCase() { startJobWindowTests(Folder::OwnCopy); }
    void cleanupTestCase()
    {
        App::instance().settings.general.erase(QStringLiteral("SpecialCompanyDb"));
        endJobWindowTests();
    }

    void reopenedRecordsArePrinted_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("mm");
        for (bool mm : {false, true})
            for (const char *kind : {"design item", "tempered pane", "gypsum", "processed glass", "fixed charge",
                                     "charge on a share"})
                QTest::addRow("%s, %s", kind, mm ? "mm" : "cm") << QString::fromLatin1(kind) << mm;
    }
    void reopenedRecordsArePrinted()
    {
        QFETCH(QString, kind);
        QFETCH(bool, mm);
        forgetJobs();
        login(mm);
        test::ScriptedPrompt prompt;
        test::Clerk clerk(prompt);
        clerk.exportFolder = folder->path();
        auto w = std::make_unique<frmMain>();
        w->show();
        enter(*w, kind, mm);
        run(*w, QStringLiteral("cmdPrice"));
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
        run(*w, QStringLiteral("mnuFileJob"));
        QVERIFY(App::instance().job.JobMode.startsWith(QLatin1Char('O')));
        const int rows = w->workspace().itemCount();
        QCOMPARE(rows, kind == QLatin1String("design item") ? 1 : 2);
        std::vector<RecordValues> saved;
        for (int r = 1; r <= rows; ++r) {
            QVERIFY2(w->workspace().figures(r).amount.value_or(0) > 0, qPrintable(QString::number(r)));
            saved.push_back(valuesOf(w->workspace(), r));
        }
        w.reset();

        // Another job window reopens the customer's job.
        login(mm);
        w = std::make_unique<frmMain>();
        w->show();
        run(*w, QStringLiteral("mnuFileOpen"));
        const JobWorkspace &ws = w->workspace();
        QCOMPARE(ws.itemCount(), rows);
        for (int r = 1; r <= rows; ++r) {
            QVERIFY2(valuesOf(ws, r) == saved[size_t(r - 1)], qPrintable(QString::number(r)));
            QVERIFY(ws.isPriced(r));
        }
        const QStringList papers = printPapers(*w, clerk, prompt);
        QCOMPARE(papers.size(), 2);
        // Each row's price per set and amount on the quotation, its amount on the bill.
        const QStringList quotation = test::pdfMoney(papers[0]), boq = test::pdfMoney(papers[1]);
        for (int r = 1; r <= rows; ++r) {
            const ItemFigures &f = ws.figures(r);
            const QString price = formatMoney(*f.price), amount = formatMoney(*f.amount);
            QVERIFY2(quotation.contains(price) && quotation.contains(amount),
                     qPrintable(price + QLatin1Char(' ') + amount + QStringLiteral(" in ") + quotation.join(' ')));
            QVERIFY2(boq.contains(amount), qPrintable(amount + QStringLiteral(" in ") + boq.join(' ')));
        }
        // Each item's line on the production list: its code, description and size as the record
        // holds them.
        const QString production = printProduction(*w, clerk, prompt, QStringLiteral("cmdPrintDetail"));
        const LoginValues &login = App::instance().login;
        for (int r = 1; r <= rows; ++r) {
            const engine::ItemInput &in = ws.itemInput(r);
            const QString line = in.userCode + QStringLiteral(" | ") + in.description + QStringLiteral(" ขนาด ") +
                                 engine::RowSizeText(in, login.LengthUnitLabel, login.LengthMultiplier);
            QVERIFY2(production.contains(line), qPrintable(line + QStringLiteral(" in\n") + production));
        }
    }

    // Tempered panes on the glass sheet: each pane's description and size as its record holds
    // them, after the job was saved and reopened.
    void glassSheetPrintsTheRecords_data()
    {
        QTest::addColumn<bool>("mm");
        QTest::newRow("cm") << false;
        QTest::newRow("mm") << true;
    }
    void glassSheetPrintsTheRecords()
    {
        QFETCH(bool, mm);
        forgetJobs();
        login(mm);
        glassSheetCompany();
        test::ScriptedPrompt prompt;
        test::Clerk clerk(prompt);
        clerk.exportFolder = folder->path();
        auto w = std::make_unique<frmMain>();
        w->show();
        ItemRowInput second = rowOf(QStringLiteral("tempered pane"), mm);
        second.description = QStringLiteral("ฉากกั้นอาบน้ำ");
        second.width = test::Given(shown(60, mm));
        second.quantity = test::Given(QStringLiteral("1"));
        second.itemCode = test::demoTemperedCode(600, 2000);
        w->workspace().writeItemRow(0, rowOf(QStringLiteral("tempered pane"), mm));
        w->workspace().writeItemRow(0, second);
        run(*w, QStringLiteral("cmdPrice"));
        run(*w, QStringLiteral("mnuFileJob"));
        QVERIFY(App::instance().job.JobMode.startsWith(QLatin1Char('O')));
        w.reset();
        login(mm);
        w = std::make_unique<frmMain>();
        w->show();
        run(*w, QStringLiteral("mnuFileOpen"));
        QCOMPARE(w->workspace().itemCount(), 2);
        const QString sheet = printProduction(*w, clerk, prompt, QStringLiteral("cmdGlsTemper"));
        const QString unit = App::instance().login.LengthUnitLabel;
        for (int r = 1; r <= 2; ++r) {
            const engine::ItemInput &in = w->workspace().itemInput(r);
            const QString text = in.description + QStringLiteral(" ขนาด ") + in.width.text + QLatin1Char('x') + in.height.text +
                                 QLatin1Char(' ') + unit;
            QVERIFY2(sheet.contains(text), qPrintable(text + QStringLiteral(" in\n") + sheet));
        }
    }

    // A money cell whose text is not its row's figure, on the design item and on the charge.
    void moneyCellTextNeverReachesThePaper_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        for (int row : {1, 2})
            for (int col : ItemFigureColumns)
                QTest::addRow("row %d, column %d", row, col) << row << col;
    }
    void moneyCellTextNeverReachesThePaper()
    {
        QFETCH(int, row);
        QFETCH(int, col);
        forgetJobs();
        login(false);
        test::ScriptedPrompt prompt;
        test::Clerk clerk(prompt);
        clerk.exportFolder = folder->path();
        frmMain w;
        w.show();
        enter(w, QStringLiteral("fixed charge"), false);
        run(w, QStringLiteral("cmdPrice"));
        run(w, QStringLiteral("mnuFileJob"));
        const QStringList before = printPapers(w, clerk, prompt);
        QCOMPARE(before.size(), 2);
        JobWorkspace &ws = w.workspace();
        // The one text a cell shows that is not its record's: the in-cell editor's, while it is open.
        ws.mfgPrice.showEditorText(row, col, QStringLiteral("98,765.43"));
        QVERIFY(ws.allItemsPriced());
        const QStringList after = printPapers(w, clerk, prompt);
        QCOMPARE(after.size(), 2);
        for (int i = 0; i < 2; ++i) {
            QVERIFY(!test::pdfMoney(after[i]).contains(QStringLiteral("98,765.43")));
            QCOMPARE(test::pdfPages(after[i]), test::pdfPages(before[i]));
        }
    }

    // An input cell whose text is not its row's record, on the production list (a design item
    // and a charge) and on the glass sheet (a tempered pane).
    void inputCellTextNeverReachesTheProductionPapers_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("text");
        namespace P = engine::PriceCol;
        const QString stray = QStringLiteral("ข้อความนอกระเบียน");
        const std::pair<int, QString> cells[] = {{P::No, QStringLiteral("7")},      {P::Code, stray},
                                                 {P::Desc, stray},                  {P::Width, QStringLiteral("777")},
                                                 {P::Height, QStringLiteral("777")}, {P::ItemCode, stray}};
        // The production list reads no item number in this sort mode; the glass sheet finds each
        // pane's pieces by it (its second pane, so that a stray code ends the run part way) and
        // prints no user code.
        for (int row : {1, 2})
            for (const auto &[col, text] : cells)
                if (col != P::No)
                    QTest::addRow("production list, row %d, column %d", row, col) << QStringLiteral("cmdPrintDetail") << row << col << text;
        for (const auto &[col, text] : cells)
            if (col != P::Code)
                QTest::addRow("glass sheet, row 2, column %d", col) << QStringLiteral("cmdGlsTemper") << 2 << col << text;
    }
    void inputCellTextNeverReachesTheProductionPapers()
    {
        QFETCH(QString, command);
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(QString, text);
        login(false);
        glassSheetCompany();
        test::ScriptedPrompt prompt;
        test::Clerk clerk(prompt);
        clerk.exportFolder = folder->path();
        frmMain w;
        w.show();
        JobWorkspace &ws = w.workspace();
        if (command == QLatin1String("cmdGlsTemper")) {
            ws.writeItemRow(0, rowOf(QStringLiteral("tempered pane"), false));
            ws.writeItemRow(0, rowOf(QStringLiteral("tempered pane"), false));
        } else {
            enter(w, QStringLiteral("fixed charge"), false);
        }
        run(w, QStringLiteral("cmdPrice"));
        const QString before = printProduction(w, clerk, prompt, command);
        QVERIFY(!before.isEmpty());
        // The one way a cell shows other than its record: an editor's text laid over it.
        ws.mfgPrice.showEditorText(row, col, text);
        QCOMPARE(printProduction(w, clerk, prompt, command), before);
        ws.mfgPrice.editorEnded();
    }
};

QTEST_MAIN(TestPrintedRecords)
#include "tst_printedrecords.moc"

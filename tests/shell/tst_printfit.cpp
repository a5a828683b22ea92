// What the program really prints fits its paper: the demo company's job of a sliding window
// (glass in inches) and a fixed light with a description of 255 characters, priced and
// calculated as the job window does it in a login of each unit, printed as every production
// list, and the demo's job of tempered panes printed as its glass production sheet; each page is
// measured for text cut by its box or printed over other text, and the sizes are read back from
// the PDF with their unit. The calculation detail of its items prints every figure as the detail window
// shows it.
#include <QRegularExpression>
#include <QtTest>
#include <memory>
#include "support/ItemRows.h"
#include "base/SharedState.h"
#include "catalogue/AluPrices.h"
#include "engine/CalcDetail.h"
#include "engine/CuttingList.h"
#include "engine/Pricing.h"
#include "job/JobStore.h"
#include "job/RowCommands.h"
#include "job/Runs.h"
#include "printing/GlassSheet.h"
#include "printing/JobDocuments.h"
#include "printing/OptimiserLengths.h"
#include "printing/PrintFixture.h"
#include "printing/ProductionList.h"
#include "printing/ReportRun.h"
#include "support/DemoItems.h"
#include "support/JobWindowTest.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"
#include "shell/forms/frmMain.h"

using namespace qv;
using namespace qv::printing;

class TestPrintFit : public test::JobWindowTest {
    Q_OBJECT

    // A login measuring in the unit (centimetres unless told).
    void login(const catalogue::LengthUnitValues &unit = catalogue::LengthUnitChoice(0, QStringLiteral("1")))
    {
        LoginValues &v = App::instance().login;
        v = LoginValues();
        test::JobWindowTest::login();
        v.LengthUnitLabel = unit.label;
        v.LengthMultiplier = qint16(unit.multi);
        v.LengthMultiplierX = qint16(unit.multix);
        v.AreaUnitFactor = unit.squ;
    }

    // A sliding window of 160 x 110 cm (glass in inches) and a fixed light of 120 x 100 cm, typed
    // in the login's unit, priced, supplied and cut.
    static void priceDemoJob(frmMain &w)
    {
        const int mm = App::instance().login.LengthMultiplier;  // 10 in a millimetre login
        const auto typed = [&](int cm) { return QString::number(cm * mm); };
        auto &g = w.workspace().mfgPrice;
        test::AddItemRow(g, QString(), QStringLiteral("หน้าต่างบานเลื่อน ห้องนอนใหญ่ ชั้นสอง"), typed(160),
                            typed(110), QStringLiteral("2"), test::demoDesignCode(QStringLiteral("sl2s0101")));
        // The fixed light's description as long as a design's name holds: it rides on every list and label.
        QString light = QStringLiteral("ช่องแสงติดตาย บ้านปากเกร็ด");
        while (light.size() < 255) light += QStringLiteral(" ช่องแสงติดตายกระจกเขียวตัดแสง ห้องนั่งเล่น");
        light.truncate(255);
        test::AddItemRow(g, QString(), light, typed(120),
                            typed(100), QStringLiteral("1"),
                            test::demoDesignCode(QStringLiteral("fixf0101"), QStringLiteral("02")));
        w.supplyRun();
        w.cutRun();
        QVERIFY(w.workspace().mfgCut.rows() > 1);
    }

private slots:
    void initTestCase()
    {
        test::TestDb::requireServer();
        startJobWindowTests(Folder::OwnCopy);
    }
    void cleanupTestCase() { endJobWindowTests(); }

    void productionListsOfAPricedJob_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("choice");       // the unit setting's choice: 0 centimetres, 1 millimetres
        QTest::addColumn<QString>("language");  // "1" Thai
        for (const char *m : {"J", "T", "Q", "A", "O"})
            for (const char *language : {"1", "0"})
                for (int choice : {0, 1})
                    QTest::newRow(qPrintable(QStringLiteral("%1 in %2").arg(QString::fromLatin1(m),
                                                                         catalogue::LengthUnitChoice(choice, QString::fromLatin1(language)).label)))
                        << QString::fromLatin1(m) << choice << QString::fromLatin1(language);
    }
    void productionListsOfAPricedJob()
    {
        QFETCH(QString, mode);
        QFETCH(int, choice);
        QFETCH(QString, language);
        const catalogue::LengthUnitValues unit = catalogue::LengthUnitChoice(choice, language);
        login(unit);
        test::ScriptedPrompt prompt;
        frmMain w;
        priceDemoJob(w);

        ProductionInput in;
        in.programDir = folder->path();
        in.companyDb = db->company();
        in.mode = mode;
        in.refer.head1 = QStringLiteral("PO-69-0001");
        in.refer.head2 = QStringLiteral("บ้านพักอาศัย หมู่บ้านปากเกร็ดวิลล์");
        in.refer.head3 = QStringLiteral("อลูมิเนียมสีชา กระจกใส 5 มม.");
        in.accountName = QStringLiteral("ผู้ดูแลระบบ");
        in.lengthUnitLabel = unit.label;
        in.lengthMultiplier = unit.multi;
        in.lengthMultiplierX = unit.multix;
        test::PdfViewer viewer(folder->path());
        QList<ReportRequest> reports = StageProductionList(in, w.workspace().itemRows(), w.workspace().cuttingList().pieces);
        PrintLengthsInMillimetres(reports, in.lengthMultiplier, in.lengthUnitLabel);
        for (const ReportRequest &r : reports) PreviewReport(folder->path(), r);
        QVERIFY(!viewer.pdfs.isEmpty());
        QVERIFY2(viewer.findings.isEmpty(), qPrintable(viewer.findings.join(QLatin1Char('\n'))));
        if (mode != QLatin1String("J") && mode != QLatin1String("T")) return;
        // Each profile's cut length is printed on its code's line with the unit it was measured in.
        const QStringList lines = test::pdfPages(viewer.pdfs[0]).join(QLatin1Char('\n')).split(QLatin1Char('\n'));
        const GridLook &cut = w.workspace().mfgCut;
        const auto &pieces = w.workspace().cuttingList().pieces;
        int profiles = 0;
        for (int r = 1; r < cut.rows() && r <= int(pieces.size()); ++r) {
            const engine::CutPiece &piece = pieces[size_t(r - 1)];
            if (piece.glass) continue;
            ++profiles;
            const QString size = cut.text(r, 5);
            QVERIFY(size.endsWith(QLatin1Char(' ') + unit.label));
            bool found = false;
            for (const QString &l : lines) found = found || (l.contains(piece.code) && l.contains(size));
            QVERIFY2(found, qPrintable(QStringLiteral("%1: %2 not printed").arg(piece.code, size)));
        }
        QVERIFY(profiles > 0);
        // Each pane reads width by height, in inches as in the login's unit beside them: the
        // fixed light's pane is wider than it is tall.
        static const QRegularExpression pane(QStringLiteral("([0-9.]+)\\*([0-9.]+)\\s*นิ้ว\\s*\\(([0-9.]+)\\s*x\\s*([0-9.]+)"));
        const QString drawn = test::pdfPages(viewer.pdfs[0], true).join(QLatin1Char('\n'));
        const double perInch = 2.54 * unit.multi;
        int panes = 0, wide = 0;
        for (auto it = pane.globalMatch(drawn); it.hasNext();) {
            const auto m = it.next();
            ++panes;
            const double width = m.captured(3).toDouble(), height = m.captured(4).toDouble();
            wide += width > height ? 1 : 0;
            QVERIFY2(qAbs(m.captured(1).toDouble() - width / perInch) < 1 && qAbs(m.captured(2).toDouble() - height / perInch) < 1,
                     qPrintable(m.captured()));
        }
        QVERIFY2(panes > 0 && wide > 0, qPrintable(drawn));
    }

    // The demo's saved job of two tempered panes (900 x 2000 and 600 x 1800 mm), opened and cut in
    // a login of each unit, prints its glass production sheet whole: each pane's size, its inches
    // and then its width and height in the login's unit (four digits in a millimetre login), reads
    // back on one line.
    void glassSheetOfTheTemperedDemoJob_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("language");
        for (const char *language : {"1", "0"})
            for (int choice : {0, 1})
                QTest::newRow(qPrintable(catalogue::LengthUnitChoice(choice, QString::fromLatin1(language)).label))
                    << choice << QString::fromLatin1(language);
    }
    void glassSheetOfTheTemperedDemoJob()
    {
        QFETCH(int, choice);
        QFETCH(QString, language);
        const catalogue::LengthUnitValues unit = catalogue::LengthUnitChoice(choice, language);
        login(unit);
        test::ScriptedPrompt prompt;
        frmMain w;
        job::OpenJob(w.workspace(), db->company(), 2901, unit.multix, QStringLiteral("Quorvane"));
        w.cutRun();
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
        const GridLook &cut = w.workspace().mfgCut;
        const auto &pieces = w.workspace().cuttingList().pieces;
        QStringList panes;
        for (int r = 1; r < cut.rows() && r <= int(pieces.size()); ++r)
            if (pieces[size_t(r - 1)].glass) panes << cut.text(r, engine::CutCol::Size);
        QCOMPARE(panes.size(), 2);

        GlassSheetInput in;
        in.programDir = folder->path();
        in.companyDb = db->company();
        in.customerId = QStringLiteral("C0001");
        in.head1 = in.head5 = in.head6 = in.head7 = QStringLiteral("-");
        in.accountName = QStringLiteral("ผู้ดูแลระบบ");
        in.lengthUnitLabel = unit.label;
        test::PdfViewer viewer(folder->path());
        QCOMPARE(RunGlassSheets(in, w.workspace().itemRows(), w.workspace().cuttingList().pieces, [&](const ReportRequest &r) { PreviewReport(folder->path(), r); }), 1);
        const QString text = test::pdfPages(viewer.pdfs.value(0)).join(QString());
        for (const QString &pane : panes) {
            QVERIFY2(pane.endsWith(QLatin1Char(' ') + unit.label + QLatin1Char(')')), qPrintable(pane));
            QVERIFY2(text.contains(pane), qPrintable(pane + QStringLiteral(" in\n") + text));
        }
        QVERIFY2(viewer.findings.isEmpty(), qPrintable(viewer.findings.join(QLatin1Char('\n'))));
    }

    // The detail of each item, printed in a login of each unit: every amount, weight and price
    // reads back with the decimals the detail window shows (weights in kilograms to the gram),
    // nothing is cut, and each line priced by its length multiplies out on paper: its price per
    // unit of length times its length and count is its amount.
    void calculationDetailPrintsTheWindowsFigures_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("choice");  // the unit setting's choice: 0 centimetres, 1 millimetres
        for (int choice : {0, 1}) {
            const QString unit = catalogue::LengthUnitChoice(choice, QStringLiteral("1")).label;
            QTest::newRow(qPrintable(QStringLiteral("sliding window in ") + unit)) << 1 << choice;
            QTest::newRow(qPrintable(QStringLiteral("fixed light in ") + unit)) << 2 << choice;
        }
    }
    void calculationDetailPrintsTheWindowsFigures()
    {
        QFETCH(int, row);
        QFETCH(int, choice);
        login(catalogue::LengthUnitChoice(choice, QStringLiteral("1")));
        const QString unit = App::instance().login.LengthUnitLabel;
        test::ScriptedPrompt prompt;
        frmMain w;
        priceDemoJob(w);
        GridModel detail;
        engine::InitCalcDetailGrid(detail);
        const App &app = App::instance();
        const engine::CalcDetailResult run =
            job::DetailRun(w.workspace(), engine::RunSettings::from(app.login, app.settings), row, detail);
        QVERIFY(run.completed);
        test::PdfViewer viewer(folder->path());
        PreviewReport(folder->path(), StageCalcDetail(folder->path(), db->company(),
                                                       w.workspace().mfgPrice.text(row, engine::PriceCol::Desc), run.lines,
                                                       QStringLiteral("ผู้ดูแลระบบ")));
        QCOMPARE(viewer.pdfs.size(), 1);
        QVERIFY2(viewer.findings.isEmpty(), qPrintable(viewer.findings.join(QLatin1Char('\n'))));
        const QStringList lines = test::pdfPages(viewer.pdfs[0]).join(QLatin1Char('\n')).split(QLatin1Char('\n'));
        int weights = 0;
        QCOMPARE(detail.rows(), 1 + int(run.lines.size()));
        for (const engine::CalcDetailLine &line : run.lines) {
            if (!line.amount) continue;
            // The run's figure as the window shows it, and as it ends its printed line (the
            // amount column is the last).
            const QString amount = formatNumber(*line.amount, line.amountDecimals);
            QCOMPARE(detail.text(line.no, 6), amount);
            if (line.unitCost == QStringLiteral("กิโลกรัม")) ++weights;
            bool found = false;
            for (const QString &l : lines) found = found || l.trimmed().endsWith(QLatin1Char(' ') + amount);
            QVERIFY2(found, qPrintable(QStringLiteral("line %1 (%2): %3 not printed").arg(line.no).arg(line.item, amount)));
        }
        QVERIFY(weights >= 3);
        // "1.0032 บาท/ซม.   160 ซม.   1   160.51": price, length, count, amount.
        static const QRegularExpression byLength(QStringLiteral("([0-9][0-9,]*\\.[0-9]+) บาท/(\\S+)\\s+([0-9][0-9,]*(?:\\.[0-9]+)?) (\\S+)"
                                                                "\\s+([0-9][0-9,]*)\\s+([0-9][0-9,]*\\.[0-9]{2})$"));
        const auto number = [](QString t) { return t.remove(QLatin1Char(',')).toDouble(); };
        int priced = 0;
        for (const QString &l : lines) {
            const auto m = byLength.match(l.trimmed());
            if (!m.hasMatch() || m.captured(2) != unit || m.captured(4) != unit) continue;
            ++priced;
            const double made = number(m.captured(1)) * number(m.captured(3)) * number(m.captured(5));
            QVERIFY2(qAbs(made - number(m.captured(6))) < 0.005 + 1e-9,
                     qPrintable(QStringLiteral("%1 x %2 x %3 is not %4").arg(m.captured(1), m.captured(3), m.captured(5), m.captured(6))));
        }
        QVERIFY2(priced >= 2, qPrintable(lines.join(QLatin1Char('\n'))));
        QVERIFY(weights >= 3);
    }
};

QTEST_MAIN(TestPrintFit)
#include "tst_printfit.moc"

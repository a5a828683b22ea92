// What the program really prints fits its paper: the demo company's job of a sliding window
// (glass in inches) and a fixed light with a description of 255 characters, priced and
// calculated as the job window does it, printed as every production list; each page is measured
// for text cut by its box or printed over other text, and the sizes are read back from the PDF
// with their unit. The calculation detail of its items prints every figure as the detail window
// shows it.
#include <QtTest>
#include <memory>
#include "base/SharedState.h"
#include "engine/CalcDetail.h"
#include "engine/Pricing.h"
#include "job/Runs.h"
#include "printing/JobDocuments.h"
#include "printing/PrintFixture.h"
#include "printing/ProductionList.h"
#include "printing/ReportRun.h"
#include "support/DemoItems.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"
#include "shell/forms/frmMain.h"

using namespace qv;
using namespace qv::printing;

class TestPrintFit : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDb> db_;
    std::unique_ptr<test::ProgramFolder> folder_;

    void login()
    {
        LoginValues &v = App::instance().login;
        v = LoginValues();
        v.DataDbName = db_->company();
        v.UserCode = QStringLiteral("admin");
        v.LengthUnitLabel = QStringLiteral("ซม.");
        v.LengthMultiplier = 1;
        v.LengthMultiplierX = 10;
        v.PosFlag = QStringLiteral("0");
        v.OemGroup = QStringLiteral("Verelund");
        v.AccountDisplayName = QStringLiteral("ผู้ดูแลระบบ");
        App::instance().job = JobState();
        App::instance().programDir = folder_->path();
    }

    // A sliding window (glass in inches) and a fixed light, priced, supplied and cut.
    static void priceDemoJob(frmMain &w)
    {
        GridModel &g = w.workspace().mfgPrice;
        engine::AddPriceRow(g, QString(), QStringLiteral("หน้าต่างบานเลื่อน ห้องนอนใหญ่ ชั้นสอง"), QStringLiteral("160"),
                            QStringLiteral("110"), QStringLiteral("2"), test::demoDesignCode(QStringLiteral("sl2s0101")));
        // The fixed light's description as long as a design's name holds: it rides on every list and label.
        QString light = QStringLiteral("ช่องแสงติดตาย บ้านปากเกร็ด");
        while (light.size() < 255) light += QStringLiteral(" ช่องแสงติดตายกระจกเขียวตัดแสง ห้องนั่งเล่น");
        light.truncate(255);
        engine::AddPriceRow(g, QString(), light, QStringLiteral("120"),
                            QStringLiteral("100"), QStringLiteral("1"),
                            test::demoDesignCode(QStringLiteral("fixf0101"), QStringLiteral("02")));
        w.supplyRun();
        w.cutRun();
        QVERIFY(w.workspace().mfgCut.rows() > 1);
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
        folder_.reset();
        db_.reset();
    }

    void productionListsOfAPricedJob_data()
    {
        QTest::addColumn<QString>("mode");
        for (const char *m : {"J", "T", "Q", "A", "O"}) QTest::newRow(m) << QString::fromLatin1(m);
    }
    void productionListsOfAPricedJob()
    {
        QFETCH(QString, mode);
        login();
        test::ScriptedPrompt prompt;
        frmMain w;
        priceDemoJob(w);
        GridModel &g = w.workspace().mfgPrice;

        ProductionInput in;
        in.programDir = folder_->path();
        in.companyDb = db_->company();
        in.mode = mode;
        in.refer.head1 = QStringLiteral("PO-69-0001");
        in.refer.head2 = QStringLiteral("บ้านพักอาศัย หมู่บ้านปากเกร็ดวิลล์");
        in.refer.head3 = QStringLiteral("อลูมิเนียมสีชา กระจกใส 5 มม.");
        in.accountName = QStringLiteral("ผู้ดูแลระบบ");
        in.lengthUnitLabel = QStringLiteral("ซม.");
        test::PdfViewer viewer(folder_->path());
        for (const ReportRequest &r : StageProductionList(in, g, w.workspace().mfgCut)) PreviewReport(folder_->path(), r);
        QVERIFY(!viewer.pdfs.isEmpty());
        QVERIFY2(viewer.findings.isEmpty(), qPrintable(viewer.findings.join(QLatin1Char('\n'))));
        if (mode != QLatin1String("J") && mode != QLatin1String("T")) return;
        // Each profile's cut length is printed on its code's line with the unit it was measured in.
        const QStringList lines = test::pdfPages(viewer.pdfs[0]).join(QLatin1Char('\n')).split(QLatin1Char('\n'));
        const GridModel &cut = w.workspace().mfgCut;
        int profiles = 0;
        for (int r = 1; r < cut.rows(); ++r) {
            if (cut.text(r, 18) == QLatin1String("G")) continue;
            ++profiles;
            const QString size = cut.text(r, 5);
            QVERIFY(size.endsWith(QStringLiteral(" ซม.")));
            bool found = false;
            for (const QString &l : lines) found = found || (l.contains(cut.text(r, 2)) && l.contains(size));
            QVERIFY2(found, qPrintable(QStringLiteral("%1: %2 not printed").arg(cut.text(r, 2), size)));
        }
        QVERIFY(profiles > 0);
    }

    // The detail of each item, printed: every amount, weight and price reads back with the decimals
    // the detail window shows (weights in kilograms to the gram), and nothing is cut.
    void calculationDetailPrintsTheWindowsFigures_data()
    {
        QTest::addColumn<int>("row");
        QTest::newRow("sliding window") << 1;
        QTest::newRow("fixed light") << 2;
    }
    void calculationDetailPrintsTheWindowsFigures()
    {
        QFETCH(int, row);
        login();
        test::ScriptedPrompt prompt;
        frmMain w;
        priceDemoJob(w);
        GridModel detail;
        engine::InitCalcDetailGrid(detail);
        const App &app = App::instance();
        QVERIFY(job::DetailRun(w.workspace(), engine::RunSettings::from(app.login, app.settings), row, detail).completed);
        test::PdfViewer viewer(folder_->path());
        PreviewReport(folder_->path(), StageCalcDetail(folder_->path(), db_->company(),
                                                       w.workspace().mfgPrice.text(row, engine::PriceCol::Desc), detail,
                                                       QStringLiteral("ผู้ดูแลระบบ")));
        QCOMPARE(viewer.pdfs.size(), 1);
        QVERIFY2(viewer.findings.isEmpty(), qPrintable(viewer.findings.join(QLatin1Char('\n'))));
        const QStringList lines = test::pdfPages(viewer.pdfs[0]).join(QLatin1Char('\n')).split(QLatin1Char('\n'));
        int weights = 0;
        for (int r = 1; r < detail.rows(); ++r) {
            const QString amount = detail.text(r, 6).trimmed();
            if (amount.isEmpty()) continue;
            if (detail.text(r, 3) == QStringLiteral("กิโลกรัม")) ++weights;
            // The figure ends its printed line (the amount column is the last).
            bool found = false;
            for (const QString &l : lines) found = found || l.trimmed().endsWith(QLatin1Char(' ') + amount);
            QVERIFY2(found, qPrintable(QStringLiteral("row %1 (%2): %3 not printed").arg(r).arg(detail.text(r, 1), amount)));
        }
        QVERIFY(weights >= 3);
    }
};

QTEST_MAIN(TestPrintFit)
#include "tst_printfit.moc"

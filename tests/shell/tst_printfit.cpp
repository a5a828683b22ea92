// What the program really prints fits its paper: the demo company's job of a sliding window
// (glass in inches) and a fixed light, priced and calculated as the job window does it, printed
// as every production list; each page is measured for text cut by its box or printed over other
// text, and the sizes are read back from the PDF with their unit.
#include <QtTest>
#include <memory>
#include "base/SharedState.h"
#include "engine/Pricing.h"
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
        for (const char *m : {"J", "T", "Q"}) QTest::newRow(m) << QString::fromLatin1(m);
    }
    void productionListsOfAPricedJob()
    {
        QFETCH(QString, mode);
        login();
        test::ScriptedPrompt prompt;
        frmMain w;
        GridModel &g = w.workspace().mfgPrice;
        engine::AddPriceRow(g, QString(), QStringLiteral("หน้าต่างบานเลื่อน ห้องนอนใหญ่ ชั้นสอง"), QStringLiteral("160"),
                            QStringLiteral("110"), QStringLiteral("2"), test::demoDesignCode(QStringLiteral("sl2s0101")));
        engine::AddPriceRow(g, QString(), QStringLiteral("ช่องแสงติดตาย บ้านปากเกร็ด"), QStringLiteral("120"),
                            QStringLiteral("100"), QStringLiteral("1"),
                            test::demoDesignCode(QStringLiteral("fixf0101"), QStringLiteral("02")));
        w.supplyRun();
        w.cutRun();
        QVERIFY(w.workspace().mfgCut.rows() > 1);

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
    }
};

QTEST_MAIN(TestPrintFit)
#include "tst_printfit.moc"

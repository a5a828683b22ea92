// The production papers print the longest realistic data whole in every unit a login measures in
// (the templates at large, and what a fit finding is: tst_fit).
#include <QDir>
#include <QFile>
#include <QTest>
#include "printing/LongestData.h"
#include "printing/OptimiserLengths.h"
#include "printing/PrintFixture.h"
#include "printing/ReportRenderer.h"
#include "printing/ReportRun.h"

using namespace qv;
using namespace qv::printing;

namespace {

QString findingsText(const ReportDocument &doc)
{
    QStringList lines;
    for (const FitFinding &f : doc.fitFindings()) lines << f.toString();
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

class TestProductionFit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ReportDocument::setFitChecking(true); }

    // The production papers print the longest sizes whole in every unit a login measures in: a
    // millimetre login writes a length with one digit more than a centimetre login, and a pane's
    // size carries its width and height in the login's unit after its inches.
    void productionPapersFitInEveryLoginUnit_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("unit");  // in test::longest::loginUnits()
        const QList<catalogue::LengthUnitValues> units = test::longest::loginUnits();
        for (const QString &name : test::longest::kProductionPapers)
            for (int u = 0; u < units.size(); ++u)
                QTest::newRow(qPrintable(name + QStringLiteral(" in ") + units[u].label)) << name << u;
    }
    void productionPapersFitInEveryLoginUnit()
    {
        QFETCH(QString, name);
        QFETCH(int, unit);
        const catalogue::LengthUnitValues u = test::longest::loginUnits().at(unit);
        test::ProgramFolder pf;
        test::longest::stageLongestData(pf.path());
        test::longest::stageLongestProduction(pf.path(), u);
        QList<ReportRequest> reports(1);
        reports[0].templatePath = ReportTemplatePath(pf.path(), name);
        reports[0].parameters = test::longest::longestParameters().value(name);
        // The optimiser's lists and the automatic cutting list turn the login's lengths into millimetres.
        PrintLengthsInMillimetres(reports, u.multi, u.label);
        auto doc = OpenReport(pf.path(), reports[0]);
        const QString pdf = pf.file(QStringLiteral("out.pdf"));
        doc->writePdf(pdf);
        QVERIFY(doc->pageCount() >= 1);
        if (const QString keep = qEnvironmentVariable("QV_FIT_PDFS"); !keep.isEmpty())
            QFile::copy(pdf, QDir(keep).filePath(QStringLiteral("%1-%2.pdf").arg(name).arg(unit)));
        QVERIFY2(doc->fitFindings().empty(), qPrintable(findingsText(*doc)));
    }
};

QTEST_MAIN(TestProductionFit)
#include "tst_productionfit.moc"

// The job window's papers as the clerk prints them, a job of 2 items and one of 40 of four
// glasses, each priced and saved in the window: the print sends the server as many statements
// for the 40 as for the 2 (across a network each is a round trip), the PDF names every glass of
// the job, and a glass renamed in the catalogue prints its new name on the next print.
#include <QRadioButton>
#include <QRegularExpression>
#include <QtTest>
#include "base/Database.h"
#include "printing/PrintFixture.h"
#include "support/DemoItems.h"
#include "support/ItemRows.h"
#include "support/JobWindowHand.h"
#include "support/JobWindowTest.h"
#include "support/ServerCounts.h"

using namespace qv;

namespace {

const char *const kGlassKeys[][2] = {{"01", "01"}, {"01", "02"}, {"02", "01"}, {"02", "02"}};
// Each glass's name as far as a line of the item column keeps it: a long item text wraps there.
const char *const kGlassNames[] = {"กระจกใส 5", "กระจกใส 6", "กระจกสีชา 5", "กระจกสีชา 6"};
const char kRenamed[] = "กระจกใสนิรภัย 5 มม.";

QString squeezed(QString s) { return s.remove(QRegularExpression(QStringLiteral("\\s"))); }
// A PDF's text without blanks and line breaks.
QString pdfText(const QString &pdf) { return squeezed(test::pdfPages(pdf).join(QString())); }

// The glass names a PDF's text (read by pdfText) prints for item `item` of `items` (named
// "หน้าต่าง <n>"), from its text to the next item's.
QStringList glassOfItem(const QString &text, int item, int items)
{
    const qsizetype from = text.indexOf(QStringLiteral("หน้าต่าง%1ขนาด").arg(item));
    if (from < 0) return {QStringLiteral("no item %1").arg(item)};
    const qsizetype to = item < items ? text.indexOf(QStringLiteral("หน้าต่าง%1ขนาด").arg(item + 1), from) : text.size();
    const QString row = text.mid(from, to < 0 ? -1 : to - from);
    QStringList found;
    for (const char *name : kGlassNames)
        if (row.contains(squeezed(QString::fromUtf8(name)))) found << QString::fromUtf8(name);
    if (row.contains(squeezed(QString::fromUtf8(kRenamed)).left(13))) found << QString::fromUtf8(kRenamed);
    return found;
}

}  // namespace

class TestPaperWindow : public test::JobWindowTest {
    Q_OBJECT

    // A job of `items` sliding windows typed into the window, glass in turn of the four when
    // `mixed`, priced and saved.
    void quote(frmMain &w, int items, bool mixed)
    {
        for (int i = 0; i < items; ++i) {
            const int g = mixed ? i % 4 : 0;
            test::AddItemRow(w.workspace().mfgPrice, QStringLiteral("W%1").arg(i + 1), QStringLiteral("หน้าต่าง %1").arg(i + 1),
                             QString::number(100 + i), QStringLiteral("110"), QStringLiteral("1"),
                             test::demoDesignCode(QStringLiteral("sl2s0101"), QString::fromLatin1(kGlassKeys[g][0]),
                                                  QString::fromLatin1(kGlassKeys[g][1])),
                             QStringLiteral("010000010001"), QStringLiteral("010105050101"));
        }
        run(w, QStringLiteral("cmdPrice"));
        run(w, QStringLiteral("mnuFileJob"));
    }

private slots:
    void initTestCase() { startJobWindowTests(Folder::OwnCopy); }
    void cleanupTestCase() { endJobWindowTests(); }

    void printedFromTheWindow_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("pictures");
        QTest::newRow("quotation") << "cmdPricePrint" << false;
        QTest::newRow("quotation with pictures") << "cmdPricePrint" << true;
        QTest::newRow("BOQ") << "mnuExportBOQ" << false;
        QTest::newRow("job cost") << "mnuExportCost" << false;
    }
    void printedFromTheWindow()
    {
        QFETCH(QString, command);
        QFETCH(bool, pictures);
        test::ScriptedPrompt prompt;
        test::Clerk clerk(prompt);
        clerk.exportFolder = folder->path();
        clerk.also = [&](QDialog &d) {
            if (pictures && d.objectName() == QLatin1String("frmSelectReport"))
                test::child<QRadioButton>(d, QStringLiteral("optReport_1"))->setChecked(true);
            return false;  // the clerk confirms it
        };
        test::Exchanges counts[2];
        for (int n : {0, 1}) {
            login();
            frmMain w;
            w.show();
            quote(w, n ? 40 : 2, n == 1);
            QVERIFY2(App::instance().job.JobMode.startsWith(QLatin1Char('O')), qPrintable(prompt.lastText()));
            const qsizetype printed = clerk.pdfs.size();
            run(w, command);  // the preview's connection and pictures made before counting
            counts[n] = test::ReportExchangesOf(db->company(), [&] { run(w, command); });
            QCOMPARE(clerk.pdfs.size(), printed + 2);
            if (n == 0) continue;
            const QString first = pdfText(clerk.pdfs.last());
            for (int i = 0; i < 40; ++i)
                QCOMPARE(glassOfItem(first, i + 1, 40), QStringList{QString::fromUtf8(kGlassNames[i % 4])});
            // Renamed in the catalogue between two prints: the next print names it anew.
            const QString renamed = QString::fromUtf8(kRenamed);
            Db::execute(db->company(), QStringLiteral("update glsprice set gp_desc=? where gp_id='01' and gp_msktype='01'"),
                        {renamed});
            run(w, command);
            Db::execute(db->company(), QStringLiteral("update glsprice set gp_desc=? where gp_id='01' and gp_msktype='01'"),
                        {QStringLiteral("กระจกใส 5 มม.")});
            const QString second = pdfText(clerk.pdfs.last());
            for (int i = 0; i < 40; ++i)
                QCOMPARE(glassOfItem(second, i + 1, 40),
                         QStringList{i % 4 ? QString::fromUtf8(kGlassNames[i % 4]) : renamed});
        }
        QVERIFY2(prompt.shown.size() == clerk.pdfs.size(), qPrintable(prompt.lastText()));  // the exports' file choices only
        QVERIFY2(counts[1].server == counts[0].server,
                 qPrintable(QStringLiteral("2 items: %1\n40 items: %2").arg(counts[0].text(), counts[1].text())));
        QCOMPARE(counts[1].sent, counts[0].sent);
    }
};

QTEST_MAIN(TestPaperWindow)
#include "tst_paperwindow.moc"

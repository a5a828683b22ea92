// The glass production sheet of tempered-glass items on the demo company: its refusals, the job
// and glsproduce rows of each item (unticked cut rows too), one sheet per tempered design with its
// own template and process names, a job that stops at an item that is not tempered glass, the
// faults that stage nothing, and the button's run through frmReferGlass to the preview, naming the
// customer of the job picked there.
#include <QDialog>
#include <QPushButton>
#include <QtTest>
#include "base/Errors.h"
#include "base/SharedState.h"
#include "base/forms/ShowModal.h"
#include "engine/CuttingList.h"
#include "engine/Engine.h"
#include "engine/ItemCode.h"
#include "printing/GlassSheet.h"
#include "printing/JobDocuments.h"
#include "printing/JobFixture.h"
#include "printing/LongestData.h"
#include "printing/PrintFixture.h"
#include "printing/ReportRenderer.h"
#include "items/forms/frmReferGlass.h"
#include "parties/forms/frmCustomer.h"
#include "parties/forms/frmJobHistory.h"
#include "printing/forms/GlassSheetPrint.h"
#include "support/Controls.h"
#include "support/ErrorOf.h"
#include "support/ScriptedPrompt.h"
#include "job/JobStore.h"
#include "shell/forms/frmMain.h"

using namespace qv;
using namespace qv::printing;

namespace {

// A door pane of 90 x 200 cm (packed mm) drilled at "ระยะ 1" 150 mm and "ระยะ 4" 900 mm.
QString temperedCode(const QString &design = QStringLiteral("etctmp01"), const QString &glassType = QStringLiteral("01"),
                     qint64 widthMm = 900, qint64 heightMm = 2000)
{
    engine::TemperedGlassCode t;
    t.designId = design;
    t.sizes = {widthMm, heightMm, 0, 0};
    t.slotDistances[0] = 150;
    // Slots count from 0, so index 3 is the fourth distance. In a staged glsproduce row the
    // distances begin at column 12, which puts this 900 in column 15; stagesItemsAndCutRows and
    // reachableFromJobWindow both look for it there.
    t.slotDistances[3] = 900;
    t.glassTypeId = glassType;
    t.glassSpecId = QStringLiteral("01");
    return t.pack();
}

// The same item in the 293-character form: sash filler, glass at 281-284, no parts, no options.
QString fullWidth(const QString &code282) { return code282.left(278) + QStringLiteral("xx") + code282.mid(278, 4) + QStringLiteral("xxxxxxxx0"); }

// The values of a cut piece that differ between tests; cutList fills the rest with the same
// constants for each piece.
struct Cut {
    bool ticked;
    int itemNo;
    QString size;
    qint64 panes;
};

// Glass pieces of the cutting list, numbered 1, 2 ... in their order.
std::vector<engine::CutPiece> cutList(const QList<Cut> &rows)
{
    std::vector<engine::CutPiece> out;
    for (const Cut &c : rows) {
        engine::CutPiece p;
        // The number is taken before the push, so the first piece gets 1. It runs through the
        // whole list and does not restart per item: in jobCut item 1 owns pieces 1 and 3, item 2
        // piece 2.
        p.no = int(out.size()) + 1;
        p.ticked = c.ticked;
        p.glass = true;
        p.code = QStringLiteral("010100");
        p.itemNo = c.itemNo;
        p.cutOrder = 1;
        p.paneSize = c.size;
        p.count = c.panes;
        out.push_back(p);
    }
    return out;
}

// Items 1 and 2, interleaved on the cutting list; row 3 unticked.
std::vector<engine::CutPiece> jobCut()
{
    // The order matters: sorted by item and then number, the staged rows come out as pieces 1, 3,
    // 2, so a test that finds them in this order knows they follow their item and not the cutting
    // list.
    return cutList({{true, 1, QStringLiteral("90.0x200.0 ซม."), 1},
                    {true, 2, QStringLiteral("90.0x200.0 ซม."), 2},
                    {false, 1, QStringLiteral("45.0x200.0 ซม."), 1}});
}

// Each code becomes one price row, and its position is the item number that cut pieces refer to.
// The 90 and 200 are centimetres, matching the 900 x 2000 mm packed by temperedCode by default; a
// code of another size needs its own grid, as in paneSizePrintsWholeInEveryLoginUnit.
void fillPrice(GridModel &g, const QStringList &codes)
{
    QList<test::PriceRow> rows;
    for (const QString &c : codes) rows << test::PriceRow{c, QStringLiteral("ประตูกระจก"), QStringLiteral("90"), QStringLiteral("200"), QStringLiteral("1")};
    test::fillPriceGrid(g, rows, QStringLiteral("0.00"));
}

}  // namespace

// The tests share one demo company database, made in initTestCase and deleted in cleanupTestCase,
// and the cutting list cut_, which they read but do not change. A test that prints makes its own
// program folder and reads the staged rows and PDFs back from there. The window tests also go
// through the App singleton, so what they set there must be reset or removed for the next test.
class TestGlassSheet : public QObject {
    Q_OBJECT
    test::TestDb *db_ = nullptr;
    // Name of the database that db_ created; it goes both into GlassSheetInput and into the App
    // login.
    QString company_;
    std::vector<engine::CutPiece> cut_;

    // Each header text has a different value, so two swapped parameters would fail the comparison
    // in stagesItemsAndCutRows. The sheet receives them in another order than they are set here:
    // head1, customer name, picked job tag, account name, head5, head6, head7.
    GlassSheetInput input(const test::ProgramFolder &folder, const QString &customer = QStringLiteral("QV001")) const
    {
        GlassSheetInput in;
        in.programDir = folder.path();
        in.companyDb = company_;
        in.customerId = customer;
        in.head1 = QStringLiteral("PO-77");
        in.head5 = QStringLiteral("01/12/2569");
        in.head6 = QStringLiteral("15/12/2569");
        in.head7 = QStringLiteral("หน้างาน");
        in.pickedJobTag = QStringLiteral("30/11/2569");
        in.accountName = QStringLiteral("ผู้ใช้ปัจจุบัน");
        in.lengthUnitLabel = QStringLiteral("ซม.");
        return in;
    }
    // A fresh centimetre login of the company, its program folder `folder`, no job open.
    void loginIn(const test::ProgramFolder &folder) const
    {
        // App is a singleton, which is why a const method can change the login. Its settings are
        // not reset here, so a test that sets SpecialCompanyDb has to erase it itself.
        App &app = App::instance();
        app.programDir = folder.path();
        // The blank login must come before the assignments below, which it would otherwise wipe;
        // it drops whatever an earlier test left in the other login fields.
        app.login = LoginValues();
        app.login.DataDbName = company_;
        app.login.PosFlag = QStringLiteral("0");
        app.login.LengthUnitLabel = QStringLiteral("ซม.");
        // A new job state also empties the PrintHead texts, so headings typed for an earlier print
        // cannot reach this one.
        app.job = JobState();
    }

private slots:
    void initTestCase()
    {
        test::TestDb::requireServer();
        db_ = new test::TestDb(true);
        company_ = db_->company();
        test::addJobTables(*db_);
        // etctmp12: a second design with a template of its own and one process; 13 has seven
        // process rows, 14 a process code without glsprocess row, 15 no maker row, 16 no template.
        db_->runSql(company_, QStringLiteral(
            "INSERT INTO jobitem (ji_no, ji_jobtype, ji_jobid, ji_name, ji_source) VALUES"
            " (2906, 'etctmp', 'etctmp12', 'ฉากกั้นอาบน้ำ', ''), (2907, 'etctmp', 'etctmp13', 'เจ็ดขั้น', ''),"
            " (2908, 'etctmp', 'etctmp14', 'รหัสผิด', ''), (2909, 'etctmp', 'etctmp15', 'ไม่มีค่า', ''),"
            " (2910, 'etctmp', 'etctmp16', 'ไม่มีฟอร์ม', '');"
            "INSERT INTO maker (mk_id, mk_cod, mk_name, mk_report) VALUES (2906, 'etctmp12', 'ฉากกั้นอาบน้ำ', 'Report/rptGlassShower.json'),"
            " (2907, 'etctmp13', 'เจ็ดขั้น', 'Report/rptGlassTemper.json'), (2908, 'etctmp14', 'รหัสผิด', 'Report/rptGlassTemper.json'),"
            " (2910, 'etctmp16', 'ไม่มีฟอร์ม', '');"
            "INSERT INTO jobetc (jp_no, jp_id, jp_field, jp_desc, jp_xy, jp_tag) VALUES"
            " (1, 'etctmp12', '02', 'รู ''บานพับ''', '1', 'J'), (9, 'etctmp12', '01', 'ไม่ใช่ช่อง', '1', 'X'),"
            " (1, 'etctmp14', '77', 'x', '1', 'J');"));
        // A glsproduce row has six process columns, 6 to 11, so the row with k = 7 is the first
        // without a place. All seven use process code 01, which etctmp01 and others can resolve,
        // leaving the count as the reason for the error that faults expects.
        for (int k = 1; k <= 7; ++k)
            db_->runSql(company_, QStringLiteral("INSERT INTO jobetc (jp_no, jp_id, jp_field, jp_desc, jp_xy, jp_tag) VALUES (%1, 'etctmp13', '01', 'ขั้น', '1', 'J')").arg(k));
        // Holds rows for items 1 and 2 only. Tests with a one-item price grid still pass this
        // list, and the row of item 2 then has no item to belong to.
        cut_ = jobCut();
    }
    void cleanupTestCase() { delete db_; }

    void refusal_data()
    {
        QTest::addColumn<bool>("denied");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("message");
        // Both reasons to refuse hold here, no right and no rows; getting 111 and not 103 shows
        // that the right is checked first.
        QTest::newRow("denied before the missing list") << true << 0 << 111;
        QTest::newRow("never calculated") << false << 0 << 103;
        // A result of 0 means the sheet may be printed.
        QTest::newRow("one cut row prints") << false << 1 << 0;
    }
    void refusal()
    {
        QFETCH(bool, denied);
        QFETCH(int, rows);
        QFETCH(int, message);
        // The single piece has an empty size and 0 panes, so the test shows that the presence of a
        // row is what counts, not its contents.
        const std::vector<engine::CutPiece> cut = cutList(rows ? QList<Cut>{{true, 1, QString(), 0}} : QList<Cut>{});
        QCOMPARE(GlassSheetRefusal(denied, cut), message);
    }

    // Both items staged under their own number, the unticked row too; sizes and distances in mm,
    // the design's two process slots, the job's own customer and the process names as parameters.
    void stagesItemsAndCutRows()
    {
        test::ProgramFolder folder;
        GridModel price;
        // Item 1 uses the short code and item 2 the 293-character form of the same glass, so one
        // run covers both layouts and must put them on the same sheet.
        fillPrice(price, {temperedCode(), fullWidth(temperedCode())});
        QList<QList<QVariantList>> staged;
        QList<ReportRequest> shown;
        // The rows are read inside the callback, at the moment a sheet is handed over, because
        // staging for a further design replaces them. The return value, 1 here, is the number of
        // sheets shown.
        QCOMPARE(RunGlassSheets(input(folder), test::rowsOf(price), cut_, [&](const ReportRequest &r) {
                     shown << r;
                     staged << test::stagedRows(folder.path(), QStringLiteral("glsproduce"), QStringLiteral("item_no, num"));
                 }),
                 1);
        QCOMPARE(shown[0].templatePath, folder.file(QStringLiteral("Report/rptGlassTemper.json")));
        // Thirteen parameters: seven header texts, then six process names padded with empty
        // strings. The second is the name looked up for customer QV001, not the id that was passed
        // in.
        QCOMPARE(shown[0].parameters,
                 (QStringList{"PO-77", "คุณสมชาย ใจดี", "30/11/2569", "ผู้ใช้ปัจจุบัน", "01/12/2569", "15/12/2569", "หน้างาน",
                              "เจียรปรับขอบ", "เจาะรู", "", "", "", ""}));
        const QList<QVariantList> jobs = test::stagedRows(folder.path(), QStringLiteral("job"), QStringLiteral("num"));
        QCOMPARE(jobs.size(), 2);
        // Column 0 of a job row is the item number from the price grid, column 1 the printed
        // description, column 2 the picture.
        QCOMPARE(jobs[1][0].toInt(), 2);
        QCOMPARE(jobs[1][1].toString(), QStringLiteral("ประตูกระจก ขนาด 90x200 ซม. กระจกใส 5 มม."));
        // The picture is staged as the file's bytes, not as a path, so it is compared with the
        // content of default.jpg.
        QCOMPARE(jobs[0][2].toByteArray(), test::readFile(folder.file(QStringLiteral("Report/default.jpg"))));

        const QList<QVariantList> &rows = staged[0];
        QCOMPARE(rows.size(), 3);
        // Column 0 is the cutting-list number and column 1 the glass name; 2 to 5 are the four
        // sizes in mm, 6 to 11 the process texts, 12 to 21 the ten distances, 23 the pane count,
        // 24 the size text and 25 the count with its Thai unit.
        QVariantList expected{1, "กระจกใส 5 มม.", 900, 2000, 0, 0, "ขอบ 4 ด้าน", "รู 2 จุด", "", "", "", "",
                              150, 0, 0, 900, 0, 0, 0, 0, 0, 0, 1, 1, "90.0x200.0 ซม.", "1 แผ่น"};
        // Compared as text, so the test does not depend on whether the staging hands a number back
        // as an integer or in another type.
        for (int c = 0; c < 26; ++c) QCOMPARE(rows[0][c].toString(), expected[c].toString());
        QCOMPARE(rows[1][0].toInt(), 3);  // the unticked row of item 1
        QCOMPARE(rows[1][24].toString(), QStringLiteral("45.0x200.0 ซม."));
        QCOMPARE(rows[2][0].toInt(), 2);
        // Item 2's row carries its 2 panes twice, as a plain number in column 23 and as printable
        // text in column 25.
        QCOMPARE(rows[2][23].toInt(), 2);
        QCOMPARE(rows[2][25].toString(), QStringLiteral("2 แผ่น"));
    }

    // The demo template prints the header texts, the item, its distances and the process names,
    // each whole in its box.
    void rendersDemoTemplate()
    {
        // A static switch that is not turned off again, so it stays on for the tests after this
        // one. It makes a text that does not fit its box turn up in viewer.findings, checked at
        // the end.
        ReportDocument::setFitChecking(true);
        test::ProgramFolder folder;
        // Must exist before the preview runs, since it collects the PDFs and findings that
        // PreviewReport produces for this folder.
        test::PdfViewer viewer(folder.path());
        GridModel price;
        fillPrice(price, {temperedCode()});
        RunGlassSheets(input(folder), test::rowsOf(price), cut_, [&](const ReportRequest &r) { PreviewReport(folder.path(), r); });
        QCOMPARE(viewer.pdfs.size(), 1);
        const QString text = test::pdfPages(viewer.pdfs[0]).join(QString());
        // Among these texts, 45.0x200.0 is the size of the unticked cut row, so the test also
        // shows that such a row reaches the paper and not just the staging.
        for (const QString &t : {QStringLiteral("ใบสั่งผลิตกระจกแปรรูป"), QStringLiteral("ลูกค้า : คุณสมชาย ใจดี"),
                                 QStringLiteral("ประตูกระจก ขนาด 90x200 ซม. กระจกใส 5 มม."), QStringLiteral("เจียรปรับขอบ"),
                                 QStringLiteral("ขอบ 4 ด้าน"), QStringLiteral("900"), QStringLiteral("45.0x200.0")})
            QVERIFY2(text.contains(t), qPrintable(t + QStringLiteral(" in\n") + text));
        QVERIFY2(viewer.findings.isEmpty(), qPrintable(viewer.findings.join(QLatin1Char('\n'))));
    }

    // A pane's size prints whole in every unit a login measures in, as the cutting list writes
    // it: a pane of 800 x 1200 mm is 31.50 x 47.24 inches, tenths as eighths "31.4*47.2", then its
    // width and height in the login's unit, four digits in a millimetre login.
    void paneSizePrintsWholeInEveryLoginUnit_data()
    {
        QTest::addColumn<int>("choice");       // the unit setting's choice: 0 centimetres, 1 millimetres
        QTest::addColumn<QString>("language");  // the login's language: "1" Thai
        QTest::addColumn<QString>("pane");
        QTest::addColumn<QString>("item");
        // Worked through: 800 / 25.4 = 31.496, and 0.496 x 8 = 3.97 rounds to 4 eighths, giving
        // 31.4; 1200 / 25.4 = 47.244, and 0.244 x 8 = 1.95 rounds to 2, giving 47.2.
        QTest::newRow("centimetres") << 0 << "1" << QStringLiteral("31.4*47.2 นิ้ว (80 x 120 ซม.)")
                                     << QStringLiteral("ประตูกระจก ขนาด 80x120 ซม. กระจกใส 5 มม.");
        QTest::newRow("millimetres") << 1 << "1" << QStringLiteral("31.4*47.2 นิ้ว (800 x 1200 มม.)")
                                     << QStringLiteral("ประตูกระจก ขนาด 800x1200 มม. กระจกใส 5 มม.");
        // The login's language changes the unit label alone: the inch word and the 5 มม. inside
        // the glass name stay Thai.
        QTest::newRow("centimetres, English") << 0 << "0" << QStringLiteral("31.4*47.2 นิ้ว (80 x 120 Cm.)")
                                              << QStringLiteral("ประตูกระจก ขนาด 80x120 Cm. กระจกใส 5 มม.");
        QTest::newRow("millimetres, English") << 1 << "0" << QStringLiteral("31.4*47.2 นิ้ว (800 x 1200 Mm.)")
                                              << QStringLiteral("ประตูกระจก ขนาด 800x1200 Mm. กระจกใส 5 มม.");
    }
    void paneSizePrintsWholeInEveryLoginUnit()
    {
        QFETCH(int, choice);
        QFETCH(QString, language);
        QFETCH(QString, pane);
        QFETCH(QString, item);
        const catalogue::LengthUnitValues unit = catalogue::LengthUnitChoice(choice, language);
        // Checks the helper's text against the literal first, so a failure further down points at
        // the printed sheet and not at a wrongly built size.
        QCOMPARE(test::longest::paneText(QStringLiteral("31.4*47.2"), 800, 1200, unit), pane);
        test::ProgramFolder folder;
        test::PdfViewer viewer(folder.path());
        GridModel price;
        // The code keeps 800 x 1200 mm in each case, while the grid texts follow the login: 80 and
        // 120 in centimetres, 800 and 1200 in millimetres.
        test::fillPriceGrid(price, {{temperedCode(QStringLiteral("etctmp01"), QStringLiteral("01"), 800, 1200),
                                     QStringLiteral("ประตูกระจก"), test::longest::lengthIn(800, unit),
                                     test::longest::lengthIn(1200, unit), QStringLiteral("2")}},
                            QStringLiteral("0.00"));
        const std::vector<engine::CutPiece> cut = cutList({{true, 1, pane, 2}});
        GlassSheetInput in = input(folder);
        // Replaces the centimetre label set by input(); it has to agree with the unit of the grid
        // texts, or the item line would read 800x1200 ซม.
        in.lengthUnitLabel = unit.label;
        QCOMPARE(RunGlassSheets(in, test::rowsOf(price), cut, [&](const ReportRequest &r) { PreviewReport(folder.path(), r); }), 1);
        QCOMPARE(viewer.pdfs.size(), 1);
        const QString text = test::pdfPages(viewer.pdfs[0]).join(QString());
        for (const QString &t : {pane, item, QStringLiteral("2 แผ่น")})
            QVERIFY2(text.contains(t), qPrintable(t + QStringLiteral(" in\n") + text));
        QVERIFY2(viewer.findings.isEmpty(), qPrintable(viewer.findings.join(QLatin1Char('\n'))));
    }

    // Two designs: a sheet each, with only its own items, its template and its process names.
    void oneSheetPerDesign()
    {
        test::ProgramFolder folder;
        GridModel price;
        // The other design sits between two items of etctmp01, so the sheets must be formed by
        // design across the whole grid and not by runs of neighbouring items.
        fillPrice(price, {temperedCode(), temperedCode(QStringLiteral("etctmp12")), temperedCode()});
        // The sizes a, b and c are markers that tell which cut row ended up on which sheet.
        const std::vector<engine::CutPiece> cut = cutList({{true, 1, QStringLiteral("a"), 1},
                                                           {true, 2, QStringLiteral("b"), 1},
                                                           {true, 3, QStringLiteral("c"), 1}});
        QList<ReportRequest> shown;
        QList<QList<QVariantList>> jobs, rows;
        // Each call copies the tables before the next design is staged. Read after the run, they
        // would show the last sheet alone.
        RunGlassSheets(input(folder), test::rowsOf(price), cut, [&](const ReportRequest &r) {
            shown << r;
            jobs << test::stagedRows(folder.path(), QStringLiteral("job"), QStringLiteral("num"));
            rows << test::stagedRows(folder.path(), QStringLiteral("glsproduce"), QStringLiteral("num"));
        });
        QCOMPARE(shown.size(), 2);
        QCOMPARE(jobs[0].size(), 2);
        // Items keep their number from the price grid: the second line of the first sheet is item
        // 3, not renumbered to 2.
        QCOMPARE(jobs[0][1][0].toInt(), 3);
        QCOMPARE(rows[0].size(), 2);
        QCOMPARE(jobs[1].size(), 1);
        QCOMPARE(rows[1][0][24].toString(), QStringLiteral("b"));
        // The quotes in the process text must survive both the database read and the write into
        // the staging.
        QCOMPARE(rows[1][0][6].toString(), QStringLiteral("รู 'บานพับ'"));
        // etctmp12 also has a jobetc row tagged X; it must not take the second process slot, which
        // stays empty.
        QCOMPARE(rows[1][0][7].toString(), QString());
        QCOMPARE(shown[1].templatePath, folder.file(QStringLiteral("Report/rptGlassShower.json")));
        // Skips the seven header texts, leaving the six process names.
        QCOMPARE(shown[1].parameters.mid(7), (QStringList{"เจาะรู", "", "", "", "", ""}));
    }

    // An item that is not tempered glass ends the run: the items before it are staged, no sheet.
    void stopsAtOtherItem()
    {
        test::ProgramFolder folder;
        GridModel price;
        // The third item is the odd one, so two complete items come before the stop.
        fillPrice(price, {temperedCode(), temperedCode(), test::designCode()});
        int shown = 0;
        // The result is 0 although rows were staged: it counts sheets shown, not items read.
        // Unlike the cases in faults, this ending raises no error.
        QCOMPARE(RunGlassSheets(input(folder), test::rowsOf(price), cut_, [&](const ReportRequest &) { ++shown; }), 0);
        QCOMPARE(shown, 0);
        // Both tempered items are there with all three rows of cut_, the unticked one included.
        QCOMPARE(test::stagedRows(folder.path(), QStringLiteral("job")).size(), 2);
        QCOMPARE(test::stagedRows(folder.path(), QStringLiteral("glsproduce")).size(), 3);
    }

    void faults_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<int>("error");
        const QString ok = temperedCode();
        QTest::newRow("glass without glsprice row") << temperedCode(QStringLiteral("etctmp01"), QStringLiteral("09")) << "QV001" << 3021;
        QTest::newRow("seventh process row") << temperedCode(QStringLiteral("etctmp13")) << "QV001" << 9;
        QTest::newRow("process code without glsprocess row") << temperedCode(QStringLiteral("etctmp14")) << "QV001" << 3021;
        QTest::newRow("design without maker row") << temperedCode(QStringLiteral("etctmp15")) << "QV001" << 3021;
        QTest::newRow("unknown customer") << ok << "QV999" << 3021;
        // The short form is 282 characters long, so this code lacks just its last one.
        QTest::newRow("short tempered code") << ok.left(281) << "QV001" << 5;
        QTest::newRow("no template") << temperedCode(QStringLiteral("etctmp16")) << "QV001" << err::ReportEngine;
    }
    // Nothing is shown; a fault found while reading leaves the earlier print's rows in place.
    void faults()
    {
        QFETCH(QString, code);
        QFETCH(QString, customer);
        QFETCH(int, error);
        test::ProgramFolder folder;
        test::PdfViewer viewer(folder.path());
        // Plays the part of an earlier print: one job row, number 7, with a text of its own and no
        // cut rows. The check at the end of the test looks for that text.
        StageGlassRows(folder.path(), {{7, QStringLiteral("ของเดิม"), QVariant(), QVariant(), QVariant(), QString(), QVariant()}}, {});
        GridModel price;
        fillPrice(price, {code});
        // errorOf runs the print and returns the number of the error it raised, which is compared
        // with the expected one.
        QCOMPARE(test::errorOf([&] {
                     RunGlassSheets(input(folder, customer), test::rowsOf(price), cut_, [&](const ReportRequest &r) { PreviewReport(folder.path(), r); });
                 }),
                 error);
        QCOMPARE(viewer.pdfs.size(), 0);
        // The missing template is left out of this check, because the promise to keep the earlier
        // rows covers just the faults found while reading.
        if (error != err::ReportEngine) QCOMPARE(test::stagedRows(folder.path(), QStringLiteral("job"))[0][1].toString(), QStringLiteral("ของเดิม"));
    }

    // Both tempered layouts name the same glass and read the same fields.
    void bothCodeForms()
    {
        // Glass type 02 instead of the default 01, so the name checked below must really come from
        // the code.
        const QString shortForm = temperedCode(QStringLiteral("etctmp01"), QStringLiteral("02"));
        // 278 characters, 2 of filler, 4 of glass and 9 of tail make 293.
        QCOMPARE(fullWidth(shortForm).size(), 293);
        // Equal results mean that unpack passes over the filler and the empty tail, so callers
        // need not know which layout a code came in.
        QCOMPARE(engine::TemperedGlassCode::unpack(fullWidth(shortForm)), engine::TemperedGlassCode::unpack(shortForm));
        QCOMPARE(GlassNameOf(company_, fullWidth(shortForm)).value_or(QString()), QStringLiteral("กระจกสีชา 5 มม."));
        // Counted from 0, the tail starts at 284, so positions 285 to 288 lie among its x
        // characters. Digits there break the empty tail of a tempered code, which unpack must
        // refuse rather than ignore.
        QCOMPARE(test::errorOf([&] { engine::TemperedGlassCode::unpack(fullWidth(shortForm).replace(285, 4, QStringLiteral("0101"))); }),
                 err::InvalidArgument);
    }

    // The button: refusal before the dialog, cancel stages nothing, OK previews and empties the
    // print texts afterwards.
    void window_data()
    {
        QTest::addColumn<bool>("denied");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("previews");
        // No button name is needed: the refusal comes before a dialog opens, so the modal runner
        // is not called.
        QTest::newRow("denied") << true << QString() << QStringLiteral("สิทธิ์ของท่านไม่เพียงพอ") << 0;
        QTest::newRow("cancel") << false << QStringLiteral("CancelButton") << QString() << 0;
        QTest::newRow("ok") << false << QStringLiteral("OKButton") << QString() << 1;
    }
    void window()
    {
        QFETCH(bool, denied);
        QFETCH(QString, button);
        QFETCH(QString, message);
        QFETCH(int, previews);
        test::ProgramFolder folder;
        // The program's staging outlives one print: empty it, so what this print stages shows.
        printing::Staging(folder.path()).clear(QStringLiteral("glsproduce"));
        App &app = App::instance();
        app.programDir = folder.path();
        app.login.DataDbName = company_;
        app.login.AccountDisplayName = QStringLiteral("ผู้ใช้ปัจจุบัน");
        app.login.LengthUnitLabel = QStringLiteral("ซม.");
        // A leftover heading that must neither print nor survive: the sheet shows a dash for it,
        // and the field is empty after the preview.
        app.job.PrintHead[5] = QStringLiteral("old");
        test::ScriptedPrompt prompt;
        test::PdfViewer viewer(folder.path());
        QStringList dialogs;
        // Stands in for the modal loop, which would otherwise wait for a user. It notes the
        // dialog's name, clicks the named button and returns the result which that click has set.
        const ModalRunner previous = SetModalRunner([&](QDialog *d) {
            dialogs << d->objectName();
            d->show();
            test::child<QPushButton>(*d, button)->click();
            return d->result();
        });
        GridModel price;
        fillPrice(price, {temperedCode()});
        PrintGlassSheet(nullptr, test::rowsOf(price), cut_, QStringLiteral("QV001"), denied, &items::frmReferGlass::open);
        // Restored before the checks, because a failing QVERIFY or QCOMPARE leaves the function at
        // once, and the runner holds references to local variables that would then be gone.
        SetModalRunner(previous);
        if (message.isEmpty()) QVERIFY(prompt.shown.isEmpty());
        else QVERIFY2(prompt.lastText().startsWith(message), qPrintable(prompt.lastText()));
        QCOMPARE(dialogs, message.isEmpty() ? QStringList{QStringLiteral("frmReferGlass")} : QStringList());
        QCOMPARE(viewer.pdfs.size(), previews);
        // Two rows, not three: the grid has item 1 alone, which owns cut pieces 1 and 3, while
        // piece 2 belongs to an item that is not in this grid. Without a preview the table stays
        // as empty as it was made above.
        QCOMPARE(test::stagedRows(folder.path(), QStringLiteral("glsproduce")).size(), previews ? 2 : 0);
        if (previews) {
            // Parameters 4 to 6 are head5, head6 and head7, which print as a dash when the dialog
            // is confirmed without entries.
            QCOMPARE(viewer.requests[0].parameters.mid(4, 3), (QStringList{"-", "-", "-"}));
            QVERIFY(app.job.PrintHead[5].isEmpty());
        }
    }

    // The configured company as the README writes it in quorvane.ini, under [General], and as
    // the program's own save writes it back.
    void specialCompanyFromIni()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("quorvane.ini"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Connection]\nDbPort=3307\n[General]\nSpecialCompanyDb=qv_demo00001\ncalendar=christian\n");
        // Closed before loading, so the buffered text is on disk when Settings reads the file.
        f.close();
        Settings s = Settings::load(path);
        QCOMPARE(s.DbPort, 3307);
        QCOMPARE(s.specialCompanyDb(), QStringLiteral("qv_demo00001"));
        QVERIFY(!s.buddhistCalendar());
        s.setValue(QStringLiteral("SpecialCompanyDb"), QStringLiteral("qv_other00002"));
        QVERIFY(s.save(path));
        // Looks at the file's own text, since loading it again would also succeed with any other
        // section name that the program both writes and reads.
        QVERIFY(test::readFile(path).contains("[General]"));
        QCOMPARE(Settings::load(path).specialCompanyDb(), QStringLiteral("qv_other00002"));
    }

    // The job window enables the button only on the configured company database; there the
    // demo's saved tempered job, cut, reaches frmReferGlass and its sheet.
    void reachableFromJobWindow_data()
    {
        QTest::addColumn<bool>("special");
        QTest::newRow("the configured company") << true;
        QTest::newRow("another company") << false;
    }
    void reachableFromJobWindow()
    {
        QFETCH(bool, special);
        test::ProgramFolder folder;
        App &app = App::instance();
        // Login and setting are in place before frmMain is built, because the button's state is
        // checked directly after construction.
        loginIn(folder);
        app.settings.setValue(QStringLiteral("SpecialCompanyDb"), special ? company_ : QStringLiteral("tavrix00000"));
        test::ScriptedPrompt prompt;
        test::PdfViewer viewer(folder.path());
        QStringList dialogs;
        const ModalRunner previous = SetModalRunner([&](QDialog *d) {
            dialogs << d->objectName();
            test::child<QPushButton>(*d, QStringLiteral("OKButton"))->click();
            return d->result();
        });
        frmMain w;
        QPushButton *button = test::child<QPushButton>(w, QStringLiteral("cmdGlsTemper"));
        QCOMPARE(button->isEnabled(), special);
        if (special) {
            button->click();  // no cutting list yet
            QCOMPARE(prompt.shown.size(), 1);
            QVERIFY(prompt.lastText().startsWith(QStringLiteral("กรุณาจัดทำรายการแบบงาน")));
            // The demo's saved tempered job, its cutting list calculated as the clerk would.
            job::OpenJob(w.workspace(), company_, 2901, 10, QStringLiteral("Quorvane"));
            w.cutRun();
            // Still the one message from the first click: calculating the cutting list raised none
            // of its own.
            QCOMPARE(prompt.shown.size(), 1);
            button->click();
            // A single entry also shows that the refused first click opened no dialog.
            QCOMPARE(dialogs, QStringList{QStringLiteral("frmReferGlass")});
            QCOMPARE(viewer.pdfs.size(), 1);
            const QString text = test::pdfPages(viewer.pdfs[0]).join(QString());
            // 1800 is the height of the 60x180 cm screen in mm, so the second item's sizes are
            // checked on paper as well.
            for (const QString &t : {QStringLiteral("ลูกค้า : คุณวิภา แสงทอง"), QStringLiteral("ประตูกระจกเทมเปอร์ ขนาด 90x200 ซม. กระจกใส 5 มม."),
                                     QStringLiteral("ฉากกั้นห้องน้ำ ขนาด 60x180 ซม."), QStringLiteral("เจียรปรับขอบ"), QStringLiteral("1800")})
                QVERIFY2(text.contains(t), qPrintable(t + QStringLiteral(" in\n") + text));
            const QList<QVariantList> rows = test::stagedRows(folder.path(), QStringLiteral("glsproduce"), QStringLiteral("num"));
            QCOMPARE(rows.size(), 2);
            QCOMPARE(rows[0][15].toInt(), 900);  // pos_4 of the door
        }
        SetModalRunner(previous);
        // The settings live in the App singleton and outlast this test, so the key is removed and
        // not left for the next one.
        app.settings.general.erase(QStringLiteral("SpecialCompanyDb"));
    }

    // The sheet names the customer chosen last: the one whose job the clerk picked as the sheet's
    // reference (the demo's tempered job belongs to C0001, the picked quotation to C0002), else
    // the job's own.
    void namesTheCustomerChosenLast_data()
    {
        QTest::addColumn<QString>("pickedCustomer");
        QTest::addColumn<QString>("name");
        QTest::newRow("no job picked") << QString() << QStringLiteral("คุณวิภา แสงทอง");
        QTest::newRow("another customer's job picked") << QStringLiteral("C0002") << QStringLiteral("คุณประสิทธิ์ มั่นคง");
        // Prints the same name as the case without a pick; the count in picked is what tells the
        // two apart.
        QTest::newRow("the job's own customer's job picked") << QStringLiteral("C0001") << QStringLiteral("คุณวิภา แสงทอง");
    }
    void namesTheCustomerChosenLast()
    {
        QFETCH(QString, pickedCustomer);
        QFETCH(QString, name);
        test::ProgramFolder folder;
        App &app = App::instance();
        loginIn(folder);
        app.settings.setValue(QStringLiteral("SpecialCompanyDb"), company_);
        test::ScriptedPrompt prompt;
        test::PdfViewer viewer(folder.path());
        int picked = 0;
        // One runner serves three dialogs and is entered again from within itself: cmdRefer on the
        // sheet's dialog opens the customer form, whose history command opens the job history.
        // Once a row is picked there the calls return one by one, and the outermost goes on to
        // click OKButton.
        const ModalRunner previous = SetModalRunner([&](QDialog *d) {
            if (auto *customers = qobject_cast<frmCustomer *>(d)) {
                // Looks for the customer id in column 1, starting below row 0. The row must be
                // chosen before the history command, which works on the chosen customer.
                for (int r = 1; r < customers->customers()->rows(); ++r)
                    if (customers->customers()->text(r, 1) == pickedCustomer) customers->chooseRow(r);
                customers->mnuPopHist_Click();
            } else if (auto *history = qobject_cast<frmJobHistory *>(d)) {
                history->pickRow(1);
                ++picked;
            } else {
                // Any other dialog is taken to be the sheet's own. The reference is picked before
                // OK, because OK ends the dialog and starts the print.
                if (!pickedCustomer.isEmpty()) test::child<QPushButton>(*d, QStringLiteral("cmdRefer"))->click();
                test::child<QPushButton>(*d, QStringLiteral("OKButton"))->click();
            }
            return d->result();
        });
        frmMain w;
        job::OpenJob(w.workspace(), company_, 2901, 10, QStringLiteral("Quorvane"));
        // Fixes the starting point: the open job belongs to C0001, so the name of C0002 on the
        // sheet can only come from the pick.
        QCOMPARE(w.workspace().CustomerId, QStringLiteral("C0001"));
        w.cutRun();
        test::child<QPushButton>(w, QStringLiteral("cmdGlsTemper"))->click();
        SetModalRunner(previous);
        app.settings.general.erase(QStringLiteral("SpecialCompanyDb"));
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
        QCOMPARE(picked, pickedCustomer.isEmpty() ? 0 : 1);
        QCOMPARE(viewer.pdfs.size(), 1);
        const QString text = test::pdfPages(viewer.pdfs[0]).join(QString());
        // The label is part of the search, so the name has to stand in the customer field and not
        // just somewhere on the page.
        QVERIFY2(text.contains(QStringLiteral("ลูกค้า : ") + name), qPrintable(text));
    }
};

// Supplies main() with the application object that the dialogs and frmMain need. The moc include
// below is required because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_MAIN(TestGlassSheet)
#include "tst_glasssheet.moc"

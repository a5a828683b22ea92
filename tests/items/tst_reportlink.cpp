// The template link of tempered-glass designs: the designs listed with their paths, a chosen
// file stored as it was chosen (apostrophes and backslashes included) or, inside the program's
// Report folder, as "Report/<name>"; a save stores all changed paths or none; and the windows of
// the special designers reached from the job window's menus and item pop-up.
#include <QtTest>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include "base/Database.h"
#include "base/Errors.h"
#include "base/SharedState.h"
#include "base/forms/GridView.h"
#include "base/forms/ShowModal.h"
#include "engine/Engine.h"
#include "engine/Pricing.h"
#include "items/ReportLink.h"
#include "printing/ReportRun.h"
#include "printing/PrintFixture.h"
#include "items/forms/frmReportLink.h"
#include "SpecialFixture.h"
#include "support/Controls.h"
#include "support/ScriptedPrompt.h"
#include "support/ServerCounts.h"
#include "support/TestDb.h"
#include "support/ItemRows.h"
#include "job/JobWorkspace.h"
#include "shell/forms/frmMain.h"

using namespace qv;
using namespace qv::items;
using qv::test::child;
namespace PriceCol = qv::engine::PriceCol;

// Runs against one demo company database that all the tests share. They run in the order they are
// declared, and their writes carry over: pickAndSave leaves a new path on etctmp02 but keeps the
// link of etctmp01, which linkedTemplatePrints then needs. Rows added for the cost test are
// deleted again at its end. The later tests either drive the windows through scripted file answers
// and a replaced modal runner, or call the load and save functions directly, and then compare with
// what the database holds.
class TestReportLink : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDb> db_;

    // Reads the maker row itself, so a check on it does not depend on what a window's grid shows.
    QString storedPath(const QString &design)
    {
        return Db::scalar(db_->company(), "select mk_report from maker where mk_cod=?", {design}).toString();
    }

private slots:
    void initTestCase()
    {
        db_ = test::demoCompany();
        App::instance().login.PosFlag = QStringLiteral("0");
        // An empty quit action keeps code that invokes it from ending the test run.
        App::setQuitAction([] {});
    }
    void cleanupTestCase() { db_.reset(); }

    void storedPaths_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("stored");
        const QString dir = QStringLiteral(QV_SOURCE_DIR);
        // The program folder in front is dropped: dir + "/Report/rptPO.json" becomes
        // "Report/rptPO.json". The next two rows lie outside that folder and must come back
        // character for character.
        QTest::newRow("ours, in Report") << dir + "/Report/rptPO.json" << "Report/rptPO.json";
        QTest::newRow("elsewhere, as chosen") << "/home/o'brien/forms/tmp.json" << "/home/o'brien/forms/tmp.json";
        QTest::newRow("backslashes kept") << "C:\\Forms\\Tom's sheet.json" << "C:\\Forms\\Tom's sheet.json";
    }
    void storedPaths()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, stored);
        QCOMPARE(StoredTemplatePath(QStringLiteral(QV_SOURCE_DIR), chosen), stored);
    }

    // The clerk picks a template for etctmp02 and saves: stored and read back unchanged. A click
    // on another column opens no dialog; a cancelled second choice keeps the first.
    void pickAndSave()
    {
        test::ScriptedPrompt prompt;
        frmReportLink w(db_->company(), QStringLiteral(QV_SOURCE_DIR));
        QVERIFY(w.load());
        auto *grid = child<GridView>(w, "mfgReport_0");
        QCOMPARE(grid->grid()->text(1, 0), QStringLiteral("etctmp01"));
        QCOMPARE(grid->grid()->text(2, 0), QStringLiteral("etctmp02"));
        // Column 1 is not the path column, which is 2. An empty change list shows that this click
        // recorded nothing.
        w.cellClicked(2, 1);
        QVERIFY(w.changeList().empty());
        const QString path = QStringLiteral("C:\\Forms\\O'Neil\\tmp2.json");
        // One answer is queued for two clicks on the path cell. The second click finds none left,
        // which acts as the cancel.
        prompt.fileAnswers << path;
        w.cellClicked(2, 2);
        w.cellClicked(2, 2);  // cancelled
        // The list counts clicks on the path column, not changed paths: the cancelled click is in
        // it too, so the save meets row 2 twice.
        QCOMPARE(w.changeList().size(), size_t(2));
        QCOMPARE(grid->grid()->text(2, 2), path);
        QTest::mouseClick(child<QPushButton>(w, "OKButton"), Qt::LeftButton);
        QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
        QCOMPARE(storedPath("etctmp02"), path);
        QCOMPARE(storedPath("etctmp01"), QStringLiteral("Report/rptGlassTemper.json"));
        // A second window loads from the database, so the path it shows is the stored one and not
        // text left in the first grid.
        frmReportLink again(db_->company(), QStringLiteral(QV_SOURCE_DIR));
        QVERIFY(again.load());
        QCOMPARE(child<GridView>(again, "mfgReport_0")->grid()->text(2, 2), path);
    }

    // The demo links etctmp01 to our production-sheet template, which prints the staged items.
    void linkedTemplatePrints()
    {
        const QString linked = storedPath("etctmp01");
        QCOMPARE(linked, QStringLiteral("Report/rptGlassTemper.json"));
        test::ProgramFolder pf;
        {
            // The inner block ends the staging object's life before the report is opened on the
            // same folder.
            printing::Staging staging(pf.path());
            staging.clear("job");
            staging.insert("job", {1, "กระจกเทมเปอร์เจาะรูมือจับ 100 x 200 ซม.", test::pictureBytes(Qt::green), QVariant(),
                                   QVariant(), QString(), QVariant()});
        }
        printing::ReportRequest req;
        // The stored link is relative, so it is resolved against the program folder made for this
        // test.
        req.templatePath = pf.file(linked);
        req.parameters = {"QT-001", "บ้านสวน", "กระจกสีชา 6 มม.", "คุณวิภา"};
        auto doc = printing::OpenReport(pf.path(), req);
        const QString pdf = pf.file("sheet.pdf");
        doc->writePdf(pdf);
        const QString text = test::pdfPages(pdf).join('\n');
        // The linked file is the demo production sheet: its title and the reference handed to it.
        QVERIFY2(text.contains("ใบสั่งผลิตกระจกแปรรูป"), qPrintable(text));
        QVERIFY(text.contains("QT-001"));
        QVERIFY(text.contains("บ้านสวน"));
    }

    // The save costs the server the same statements for two paths chosen as for sixty: every
    // changed path goes in one update.
    void saveCostDoesNotGrowWithPaths()
    {
        const QString co = db_->company();
        // The new rows take ids from the highest one upwards, so the delete at the end can pick
        // them out by id alone. The coalesce gives 1 for an empty table.
        const int first = Db::scalar(co, "select coalesce(max(mk_id),0)+1 from maker").toInt();
        // The codes run from etctmp500 to etctmp559, which is why the loop below can recognise
        // them by the prefix "etctmp5".
        for (int i = 0; i < 60; ++i)
            Db::execute(co, "insert into maker (mk_id, mk_cod, mk_name, mk_report) values (?,?,?,'')",
                        {first + i, QStringLiteral("etctmp%1").arg(500 + i), QStringLiteral("เทมเปอร์ %1").arg(i)});
        QMap<int, test::Exchanges> cost;
        for (const int paths : {2, 60}) {
            test::ScriptedPrompt prompt;
            frmReportLink w(co, QStringLiteral(QV_SOURCE_DIR));
            QVERIFY(w.load());
            w.show();
            auto *view = child<GridView>(w, "mfgReport_0");
            QMap<QString, QString> chosen;  // design -> path
            // r walks the grid rows below the header, while n counts only the designs given a path
            // and stops the loop at 2 or 60.
            for (int r = 1, n = 0; r < view->grid()->rows() && n < paths; ++r) {
                const QString design = view->grid()->text(r, 0);
                if (!design.startsWith("etctmp5")) continue;
                // The run's size is part of the path, so the second run changes all sixty. The
                // first new design goes from "C:\Forms\2\O'Neil 0.json" to "C:\Forms\60\O'Neil
                // 0.json"; with equal paths it would have had less to save.
                const QString path = QStringLiteral("C:\\Forms\\%1\\O'Neil %2.json").arg(paths).arg(n++);
                chosen.insert(design, path);
                prompt.fileAnswers << path;
                // Grid row 0 is the header, which the model does not count, so grid row r is model
                // row r - 1.
                const QModelIndex cell = view->model()->index(r - 1, 2);
                // A real mouse click lands only on a visible cell, and sixty rows may not fit the
                // viewport.
                view->scrollTo(cell);
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
            }
            QCOMPARE(chosen.size(), paths);
            // An answer left over would mean that a click missed its cell.
            QVERIFY(prompt.fileAnswers.isEmpty());
            // Only the click on OK is measured; loading the window and choosing the files stay
            // outside the count.
            cost[paths] = test::ExchangesOf(co, [&] { QTest::mouseClick(child<QPushButton>(w, "OKButton"), Qt::LeftButton); });
            QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
            for (auto it = chosen.cbegin(); it != chosen.cend(); ++it)
                QCOMPARE(storedPath(it.key()), it.value());
        }
        QVERIFY2(cost[2] == cost[60], qPrintable(cost[2].text() + " / " + cost[60].text()));
        Db::execute(co, "delete from maker where mk_id>=?", {first});
    }

    // A failure on the second update stores none of them.
    void failedSaveStoresNone()
    {
        GridModel g;
        FillReportGrid(g, LoadTemplateLinks(db_->company()));
        // The current paths are read instead of written out here, because pickAndSave has already
        // changed etctmp02.
        const QString one = storedPath("etctmp01"), two = storedPath("etctmp02");
        // Each click holds the grid row and the path it had before the change, so the list must be
        // built before the setText calls.
        std::vector<PathClick> clicks{{1, g.text(1, 2)}, {2, g.text(2, 2)}};
        // This path would fit the column, so finding etctmp01 unchanged afterwards shows that a
        // good path is not kept when another is refused.
        g.setText(1, 2, "Report/new.json");
        g.setText(2, 2, QString(300, QLatin1Char('x')));  // longer than the column holds
        bool failed = false;
        try {
            SaveTemplateLinks(db_->company(), g, clicks);
        } catch (const QvError &) {
            failed = true;
        }
        QVERIFY(failed);
        QCOMPARE(storedPath("etctmp01"), one);
        QCOMPARE(storedPath("etctmp02"), two);
    }

    // The job window's menus and item pop-up reach each window.
    void reachedFromTheJobWindow()
    {
        test::ScriptedPrompt prompt;
        frmMain w;
        job::JobWorkspace &ws = w.workspace();
        QStringList opened;
        // The runner notes each dialog and returns Rejected without executing it, so nothing waits
        // for a user. The title is noted because the first two commands open the same class,
        // frmPartGypsum, and differ only there.
        SetModalRunner([&](QDialog *d) -> int {
            opened << d->objectName() + ":" + d->windowTitle();
            return int(QDialog::Rejected);
        });
        w.runCommand(QStringLiteral("mnuSettingGypsum"));
        w.runCommand(QStringLiteral("mnuSettingComposite"));
        w.runCommand(QStringLiteral("mnuExportAddRpt"));
        const auto add = [&ws](const QString &desc, const QString &w, const QString &h, const QString &code) {
            ws.writeItemRow(0, test::RowInput(QString(), desc, w, h, "1", code));
        };
        // The start of the code decides which designer the edit command opens: etcgyp gives
        // frmJobGypsum, etcgpj frmJobGlsProcess and etctmp frmJobTemper.
        add("g", "600", "400", "etcgyp01007000127004:7031X:600:400:50:1:60:40:0:0:0");
        add("p", "0", "0", "etcgpj0101010501120.0080.0000.0000.0000.0000.0:01AA");
        add("t", "100", "200", "etctmp01001000002000000000000000" + QString(240, QLatin1Char('0')) + "ANxxxx0202");
        for (int row = 1; row <= 3; ++row) {
            // The pop-up command works on the row held in PopupRow, so it is set before each run.
            ws.PopupRow = row;
            w.runCommand(QStringLiteral("mnuPopCalcEdit"));
        }
        // The runner refers to the local list "opened" and must not outlive this test.
        SetModalRunner({});
        QCOMPARE(prompt.shown.size(), 0);
        // The lists are compared in order: three menu commands first, then item rows 1 to 3.
        QCOMPARE(opened, (QStringList{"frmPartGypsum:เพิ่มแผ่นยิปซั่ม", "frmPartGypsum:เพิ่มแผ่น Composite",
                                      "frmReportLink:ลงทะเบียนเพิ่มฟอร์มรายงาน", "frmJobGypsum:งานฝ้าเพดานยิปซั่ม [1]",
                                      "frmJobGlsProcess:งานแปรรูปกระจก [1]", "frmJobTemper:งานกระจกเทมเปอร์ [2]"}));
    }
};

QTEST_MAIN(TestReportLink)
#include "tst_reportlink.moc"

// The quoting road as a clerk walks it in the job window, on the demo company: quote, change,
// price, save, reopen and print. No print shows money that no longer belongs to its items; a
// reopened job prints the figures it was saved with; the totals row stays readable; the demo
// designs show their drawings and the demo jobs their items; the PDF export proposes the
// document's own name.
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>
#include <memory>
#include "support/ItemRows.h"
#include "base/Version.h"
#include "base/Database.h"
#include "base/Errors.h"
#include "base/SharedState.h"
#include "base/forms/GridView.h"
#include "base/forms/ShowModal.h"
#include "engine/CalcDetail.h"
#include "engine/Pricing.h"
#include "parties/forms/frmCustomer.h"
#include "parties/forms/frmJobHistory.h"
#include "printing/PrintFixture.h"
#include "printing/forms/frmPreview.h"
#include "support/Controls.h"
#include "support/JobWindowHand.h"
#include "support/DemoItems.h"
#include "support/ScriptedPrompt.h"
#include "support/JobWindowTest.h"
#include "support/TestDb.h"
#include "job/JobStore.h"
#include "parties/forms/frmFileName.h"
#include "shell/forms/frmMain.h"

using namespace qv;
using namespace qv::job;
using qv::test::child;

namespace {

const QString kTitle = QStringLiteral("Quorvane") + qv::VersionText();

}  // namespace

class TestQuotingRoad : public test::JobWindowTest {
    Q_OBJECT

    void login() { test::LoginAsAdmin(db->company(), kTitle); }
    // A sliding window of 160 x 110, two sets, as the item dialog writes it, and a fixed charge.
    static void quote(frmMain &w)
    {
        auto &g = w.workspace().mfgPrice;
        test::AddItemRow(g, QStringLiteral("SW-2P"), QStringLiteral("หน้าต่างห้องนอน"), QStringLiteral("160"),
                            QStringLiteral("110"), QStringLiteral("2"), test::demoDesignCode(QStringLiteral("sl2s0101")),
                            QStringLiteral("010000010001"), QStringLiteral("010105050101"));
        // The charge as the extra-charge dialog gives it.
        w.workspace().writeItemRow(0, test::RowInput(QString(), QStringLiteral("ค่าขนส่ง"), QStringLiteral("0.0"), QStringLiteral("0.0"),
                                       QStringLiteral("1"), QStringLiteral("ext0500"), QString(), QString(),
                                       QStringLiteral("500.00"), true));
    }
    // Each road starts without stored jobs, so the customer's job history lists only its own.
    void forgetJobs() { Db::execute(db->company(), QStringLiteral("delete from jobhist")); }
    static QString amount(frmMain &w, int row) { return w.workspace().mfgPrice.text(row, PriceCol::Amount); }

private slots:
    void initTestCase() { startJobWindowTests(Folder::OwnCopy); }
    void cleanupTestCase() { endJobWindowTests(); }

    // The demo designs show their drawings in the item dialog, and a demo job opens with its items.
    void demoDesignsShowTheirDrawings_data()
    {
        QTest::addColumn<QString>("workType");
        QTest::newRow("sliding") << "sl2s01";
        QTest::newRow("casement") << "opno01";
        QTest::newRow("fixed") << "fixf01";
    }
    void demoDesignsShowTheirDrawings()
    {
        QFETCH(QString, workType);
        login();
        test::ScriptedPrompt prompt;
        bool drawn = false;
        const ModalRunner previous = SetModalRunner([&](QDialog *d) {
            if (d->objectName() == QLatin1String("frmJobDetail"))
                drawn = !child<QLabel>(*d, QStringLiteral("picExp"))->pixmap().isNull();
            return int(QDialog::Rejected);
        });
        frmMain w;
        auto *lvMain = child<QListWidget>(w, QStringLiteral("lvMain"));
        QListWidgetItem *item = nullptr;
        for (int g = 0; g < int(w.catalogue().size()) && !item; ++g) {
            w.showGroup(g);
            for (int i = 0; i < lvMain->count() && !item; ++i)
                if (lvMain->item(i)->data(Qt::UserRole).toString() == workType)
                    item = lvMain->item(i);
        }
        QVERIFY(item);
        const QPoint at = lvMain->visualItemRect(item).center();
        QTest::mouseClick(lvMain->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(lvMain->viewport(), Qt::LeftButton, {}, at);
        SetModalRunner(previous);
        QVERIFY(drawn);
    }
    void demoJobsHoldTheirItems()
    {
        login();
        test::ScriptedPrompt prompt;
        frmMain w;
        for (int job = 901; job <= 905; ++job) {
            const double stored =
                Db::scalar(db->company(), QStringLiteral("select jh_jobamt from jobhist where jh_no=?"), {job}).toDouble();
            OpenJob(w.workspace(), db->company(), job, 10, kTitle);
            auto &g = w.workspace().mfgPrice;
            QVERIFY2(g.rows() >= 4, qPrintable(QString::number(job)));
            double sum = 0;
            for (int r = 1; r < g.rows() - 1; ++r)
                sum += parseNumber(g.text(r, PriceCol::Amount)).value();
            QCOMPARE(sum, stored);
            QCOMPARE(g.text(g.rows() - 1, PriceCol::Amount), formatMoney(stored));
        }
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
    }

    // After a change that leaves the items unpriced, every job document asks for a price run and
    // prints nothing; the price run that follows gives the figures the quotation then prints.
    void staleMoneyIsNeverPrinted_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("material of every item") << "spec";
        QTest::newRow("width typed in the grid") << "size";
        QTest::newRow("quantity typed beside a charge on the material") << "quantity";
        QTest::newRow("saved for a customer with a discount") << "customer";
    }
    void staleMoneyIsNeverPrinted()
    {
        QFETCH(QString, change);
        forgetJobs();
        login();
        test::ScriptedPrompt prompt;
        test::Clerk clerk(prompt);
        clerk.exportFolder = folder->path();
        clerk.customerRow = change == QLatin1String("customer") ? 2 : 1;
        frmMain w;
        w.show();
        quote(w);
        if (change == QLatin1String("quantity"))  // 10 % of the material, as the extra-charge dialog writes it
            test::AddItemRow(w.workspace().mfgPrice, QString(), QStringLiteral("ค่าวัสดุสิ้นเปลือง"), QStringLiteral("0.0"),
                                QStringLiteral("0.0"), QStringLiteral("1"), QStringLiteral("ext110"));
        run(w, QStringLiteral("cmdPrice"));
        const int row = change == QLatin1String("quantity") ? 3 : 1;  // the row whose price follows the change
        const QString before = amount(w, row);
        QVERIFY2(before != QStringLiteral("0.00"), qPrintable(prompt.lastText()));
        run(w, QStringLiteral("mnuFileJob"));
        QVERIFY(App::instance().job.JobMode.startsWith(QLatin1Char('O')));

        if (change == QLatin1String("spec")) {
            w.workspace().PopupRow = 1;
            run(w, QStringLiteral("mnuPopAllEdit"));
            QVERIFY(clerk.opened.contains(QStringLiteral("frmChangeSpec")));
        } else if (change == QLatin1String("size") || change == QLatin1String("quantity")) {
            const int col = change == QLatin1String("size") ? PriceCol::Width : PriceCol::Qty;
            auto *grid = child<GridView>(w, QStringLiteral("mfgPrice"));
            grid->setFocus();
            grid->setCurrentCell(1, col);
            auto *txtInput = child<QLineEdit>(w, QStringLiteral("txtInput"));
            QVERIFY(txtInput->isVisible());
            txtInput->selectAll();
            QTest::keyClicks(txtInput, change == QLatin1String("size") ? QStringLiteral("200") : QStringLiteral("5"));
            QTest::keyClick(txtInput, Qt::Key_Return);
            QCOMPARE(w.workspace().mfgPrice.text(1, col), change == QLatin1String("size") ? QStringLiteral("200") : QStringLiteral("5"));
        } else {
            QCOMPARE(w.workspace().discountHeader(), QStringLiteral("ส่วนลด 5  %"));
        }

        // The quotation, the bill of quantities, the job cost and the item's calculation detail.
        const int shown = int(prompt.shown.size());
        const QStringList opened = clerk.opened;
        for (const char *print : {"cmdPricePrint", "mnuExportBOQ", "mnuExportCost"})
            run(w, QString::fromLatin1(print));
        w.workspace().PopupRow = 1;
        run(w, QStringLiteral("mnuPopCalcDetail"));
        QCOMPARE(int(prompt.shown.size()), shown + 4);
        // Each, the calculation detail's print too, names the first row that waits for a price
        // run and the run that clears it.
        const QString refusal = RunNeededText(w.workspace().pendingRun(JobOutput::Prices));
        QVERIFY2(refusal.contains(QStringLiteral("รายการที่ ")), qPrintable(refusal));
        for (int i = shown; i < shown + 4; ++i)
            QCOMPARE(prompt.shown[i].text, refusal);
        QCOMPARE(clerk.opened, opened + QStringList{QStringLiteral("frmCalcDetail")});
        QVERIFY(clerk.pdfs.isEmpty());

        // The price run prices the changed item again, and the quotation prints its new figures.
        run(w, QStringLiteral("cmdPrice"));
        const QString after = amount(w, row);
        QVERIFY2(after != before, qPrintable(after));
        if (change == QLatin1String("customer"))
            QVERIFY(w.workspace().mfgPrice.text(1, PriceCol::Discount) != QStringLiteral("0.00"));
        run(w, QStringLiteral("cmdPricePrint"));
        QCOMPARE(clerk.pdfs.size(), 1);
        const QStringList money = test::pdfMoney(clerk.pdfs[0]);
        QVERIFY2(money.contains(after) && !money.contains(before), qPrintable(money.join(' ')));
    }

    // Save, close, reopen: the quotation, bill of quantities and job cost print the figures they
    // printed before the save, without a price run; a job stored before the labour columns were
    // kept asks for a price run.
    void reopenedJobPrintsWhatWasStored()
    {
        forgetJobs();
        login();
        test::ScriptedPrompt prompt;
        test::Clerk clerk(prompt);
        clerk.exportFolder = folder->path();
        auto *w = new frmMain;
        quote(*w);
        run(*w, QStringLiteral("cmdPrice"));
        run(*w, QStringLiteral("mnuFileJob"));
        const QStringList prints = {"cmdPricePrint", "mnuExportBOQ", "mnuExportCost"};
        for (const QString &p : prints)
            run(*w, p);
        QCOMPARE(clerk.pdfs.size(), 3);
        QList<QStringList> saved;
        for (const QString &pdf : clerk.pdfs)
            saved << test::pdfMoney(pdf);
        QVERIFY2(saved[0].contains(amount(*w, 3)), qPrintable(saved[0].join(' ')));
        const QString docNo = App::instance().job.JobDocNo;
        delete w;

        // A new job window reopens the customer's job.
        login();
        w = new frmMain;
        clerk.pdfs.clear();
        run(*w, QStringLiteral("mnuFileOpen"));
        QCOMPARE(App::instance().job.JobDocNo, docNo);
        // The totals row reads like a priced one: grey with white text.
        auto &g = w->workspace().mfgPrice;
        QCOMPARE(g.cellColor(3, PriceCol::Amount), QColor(137, 138, 140));
        QCOMPARE(g.cellTextColor(3, PriceCol::Amount), QColor(Qt::white));
        const int shown = int(prompt.shown.size());
        for (const QString &p : prints)
            run(*w, p);
        for (int i = shown; i < int(prompt.shown.size()); ++i)
            QCOMPARE(prompt.shown[i].kind, QStringLiteral("save"));  // the export's file choice only
        QCOMPARE(clerk.pdfs.size(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(test::pdfMoney(clerk.pdfs[i]), saved[i]);
        delete w;

        // The same job as an older program stored it (15 fields a record) opens, and asks for a
        // price run before it prints.
        QString profile = Db::scalar(db->company(), QStringLiteral("select jh_profile from jobhist")).toString();
        QStringList records = profile.split(QLatin1Char('|'));
        for (QString &r : records)
            r = r.split(QLatin1Char(';')).mid(0, 15).join(QLatin1Char(';'));
        Db::execute(db->company(), QStringLiteral("update jobhist set jh_profile=?"), {records.join(QLatin1Char('|'))});
        login();
        w = new frmMain;
        clerk.pdfs.clear();
        run(*w, QStringLiteral("mnuFileOpen"));
        QCOMPARE(w->workspace().mfgPrice.rows(), 4);
        run(*w, QStringLiteral("cmdPricePrint"));
        QCOMPARE(prompt.lastText(), errorText(103).message + QStringLiteral("\nรายการที่ 1: ") + RunNeedText(RunNeed::Opened) +
                                         QStringLiteral(" ต้องคำนวณราคาใหม่"));
        QVERIFY(clerk.pdfs.isEmpty());
        run(*w, QStringLiteral("cmdPrice"));
        run(*w, QStringLiteral("cmdPricePrint"));
        QCOMPARE(clerk.pdfs.size(), 1);
        QCOMPARE(test::pdfMoney(clerk.pdfs[0]), saved[0]);
        delete w;
    }

    // The quotation and the bill of quantities take the job's total from its rows, as the save
    // does: a totals cell left blank or holding another figure changes nothing printed.
    void printsTakeTheRowsTotalNotTheTotalsCell_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::newRow("blank") << "";
        QTest::newRow("another figure") << "1.00";
    }
    void printsTakeTheRowsTotalNotTheTotalsCell()
    {
        QFETCH(QString, cell);
        forgetJobs();
        login();
        test::ScriptedPrompt prompt;
        test::Clerk clerk(prompt);
        clerk.exportFolder = folder->path();
        frmMain w;
        quote(w);
        run(w, QStringLiteral("cmdPrice"));
        run(w, QStringLiteral("mnuFileJob"));
        auto &g = w.workspace().mfgPrice;
        const QString total = formatMoney(w.workspace().jobAmount());
        QCOMPARE(g.text(3, PriceCol::Amount), total);
        run(w, QStringLiteral("cmdPricePrint"));
        run(w, QStringLiteral("mnuExportBOQ"));
        QCOMPARE(clerk.pdfs.size(), 2);
        g.showEditorText(3, PriceCol::Amount, cell);  // a text over the cell that is not its record's
        QVERIFY(w.workspace().allItemsPriced());
        const int shown = int(prompt.shown.size());
        run(w, QStringLiteral("cmdPricePrint"));
        run(w, QStringLiteral("mnuExportBOQ"));
        for (int i = shown; i < int(prompt.shown.size()); ++i)
            QCOMPARE(prompt.shown[i].kind, QStringLiteral("save"));  // the export's file choice only
        QCOMPARE(clerk.pdfs.size(), 4);
        QVERIFY2(test::pdfMoney(clerk.pdfs[2]).contains(total), qPrintable(test::pdfMoney(clerk.pdfs[2]).join(' ')));
        // The same papers, the bill's percentages of the total included.
        for (int i = 0; i < 2; ++i)
            QCOMPARE(test::pdfPages(clerk.pdfs[i + 2]), test::pdfPages(clerk.pdfs[i]));
    }

    // The PDF export proposes the document and its number in the user's Documents folder.
    void exportProposesTheDocumentsName()
    {
        forgetJobs();
        login();
        test::ScriptedPrompt prompt;
        test::Clerk clerk(prompt);
        clerk.exportFolder = folder->path();
        frmMain w;
        quote(w);
        run(w, QStringLiteral("cmdPrice"));
        run(w, QStringLiteral("mnuFileJob"));
        run(w, QStringLiteral("cmdPricePrint"));
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QCOMPARE(prompt.proposedFile,
                 QDir(documents).filePath(QStringLiteral("ใบเสนอราคา ") + App::instance().job.JobDocNo + QStringLiteral(".pdf")));
    }

    // Deleting an item after a price run: the totals row's amount stays readable.
    void deleteKeepsTheTotalReadable()
    {
        login();
        test::ScriptedPrompt prompt;
        frmMain w;
        quote(w);
        run(w, QStringLiteral("cmdPrice"));
        w.workspace().PopupRow = 2;
        run(w, QStringLiteral("mnuPopDelete"));
        auto &g = w.workspace().mfgPrice;
        QCOMPARE(g.rows(), 3);
        QCOMPARE(g.text(2, PriceCol::Amount), amount(w, 1));
        const QColor background = g.cellColor(2, PriceCol::Amount).isValid() ? g.cellColor(2, PriceCol::Amount)
                                                                              : g.rowColor(2);
        const QColor text = g.cellTextColor(2, PriceCol::Amount).isValid() ? g.cellTextColor(2, PriceCol::Amount)
                                                                           : QColor(Qt::black);
        QVERIFY2(text != background && !(text == QColor(Qt::white) && !background.isValid()),
                 qPrintable(text.name() + QLatin1Char('/') + background.name()));
    }

    // The item grid's labour caption shows whole; the calculation detail's columns take their
    // widths and alignments.
    void gridsShowTheirCaptionsAndColumns()
    {
        login();
        test::ScriptedPrompt prompt;
        frmMain w;
        w.show();
        auto *grid = child<GridView>(w, QStringLiteral("mfgPrice"));
        const QString caption = w.workspace().mfgPrice.text(0, PriceCol::Labour);
        QVERIFY(grid->horizontalHeader()->sectionSize(PriceCol::Labour) >
                grid->horizontalHeader()->fontMetrics().horizontalAdvance(caption));

        GridModel d;
        engine::InitCalcDetailGrid(d);
        const int widths[] = {800, 4000, 1200, 1800, 1800, 1800, 1800};
        const Qt::Alignment aligns[] = {Qt::AlignHCenter, Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight,
                                        Qt::AlignRight, Qt::AlignHCenter, Qt::AlignRight};
        for (int c = 0; c < 7; ++c) {
            QCOMPARE(d.colWidth(c), widths[c]);
            QVERIFY(d.colAlignment(c) & aligns[c]);
        }
    }

};

QTEST_MAIN(TestQuotingRoad)
#include "tst_quotingroad.moc"

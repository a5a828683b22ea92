// The print windows as a clerk uses them: the quotation options (defaults, OK without edits,
// another company, the close box), the print reference dialog (empty fields, fee, cancel and
// close box, the job picker), the preview window (pages, PDF export), the calculation-detail
// window's print, and the job window's print commands from refusal to preview.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include "base/Database.h"
#include "base/Errors.h"
#include "base/SharedState.h"
#include "base/forms/ShowModal.h"
#include "engine/CalcDetail.h"
#include "printing/JobFixture.h"
#include "printing/PrintFixture.h"
#include "printing/forms/JobPrints.h"
#include "printing/forms/frmCalcDetail.h"
#include "printing/forms/frmPreview.h"
#include "printing/forms/frmRefer.h"
#include "printing/forms/frmSelectReport.h"
#include "support/Controls.h"
#include "support/ScriptedPrompt.h"

using namespace qv;
using namespace qv::printing;
using test::child;

namespace {

// Answers every modal window with the action given for its object name (unknown ones: closed).
class ModalScript {
public:
    // Keyed by object name and looked up when a window opens, so an action has to be set before
    // the command that opens its window runs.
    std::map<QString, std::function<void(QDialog *)>> actions;
    // Object names in the order the windows opened, noted before the action runs; a window opened
    // from inside another's action therefore comes after it. An empty list proves that a command
    // stopped before any window.
    QStringList shown;
    ModalScript()
    {
        // The handler holds this object's address, so the script must stay where it was made and
        // outlive every window it answers.
        previous_ = SetModalRunner([this](QDialog *d) {
            shown << d->objectName();
            const auto it = actions.find(d->objectName());
            // No event loop runs here: the action has to finish the dialog itself, by a button or
            // a close, because the result is read as soon as it returns.
            if (it != actions.end()) it->second(d);
            else d->close();
            return d->result();
        });
    }
    // Hands back the runner found at construction, so a script that ends with its test function
    // leaves nothing behind for the next one.
    ~ModalScript() { SetModalRunner(previous_); }

private:
    ModalRunner previous_;
};

// QPushButton::click runs the connected slots before it returns, so the dialog is already decided
// on the next line. A disabled button would ignore the click.
void click(QDialog *d, const char *button) { child<QPushButton>(*d, QString::fromLatin1(button))->click(); }

// Fills the grid with one item whose figures agree: 2 pieces at 1,500.00 make the 3,000.00 of both
// its amount and the grid total. The item lies in grid row 1, which quotationCommand relies on
// when it blanks the amount.
void pricedGrid(GridModel &g)
{
    test::fillPriceGrid(g, {{test::designCode(), QStringLiteral("หน้าต่างบานเลื่อน"), QStringLiteral("120.0"),
                             QStringLiteral("110.0"), QStringLiteral("2"), QStringLiteral("1,000.00"),
                             QStringLiteral("200.00"), QStringLiteral("1,500.00"), QStringLiteral("0.00"),
                             QStringLiteral("3,000.00"), QStringLiteral("80.00"), QStringLiteral("40.00"),
                             QStringLiteral("50.00")}},
                        QStringLiteral("3,000.00"));
}

}  // namespace

// The tests share one demo database, one program folder and the App singleton, all set up in
// initTestCase. A test that alters any of them, such as a printd row, a staged table or a
// template, puts it back or clears it first, so that the tests do not depend on each other's
// leftovers.
class TestPrintWindows : public QObject {
    Q_OBJECT
private:
    test::TestDb *db_ = nullptr;
    QString company_;
    // Held by pointer so that the folder is made in initTestCase, after the server check, and not
    // together with the test object.
    std::unique_ptr<test::ProgramFolder> pf_;

private slots:
    void initTestCase()
    {
        // Comes first because the database made next needs the server.
        test::TestDb::requireServer();
        db_ = new test::TestDb(true);
        company_ = db_->company();
        test::addJobTables(*db_);
        pf_ = std::make_unique<test::ProgramFolder>();
        // The Print commands are given neither a program folder nor a company, so both are set in
        // the shared App state before any test runs. The display name is what the
        // calculation-detail test later looks for in its PDF.
        App &app = App::instance();
        app.programDir = pf_->path();
        app.login.DataDbName = company_;
        app.login.AccountDisplayName = QStringLiteral("ผู้ใช้ปัจจุบัน");
    }
    void cleanupTestCase()
    {
        // Both pointers are still null if the set-up stopped early; reset and delete then do
        // nothing.
        pf_.reset();
        delete db_;
    }

    void optionsOkWithoutEditsWritesNothing()
    {
        // Loaded before the delete below, so d still holds the validity text with which row "2" is
        // put back at the end.
        const QuoteOptionsDefaults d = LoadQuoteOptions(company_, QStringLiteral("QV001"), QStringLiteral("QT-69-0907"),
                                                        QStringLiteral("บ้านคุณสมชาย"), QStringLiteral("-"));
        // Without row "2" any write of it would fail: OK must not try.
        Db::execute(company_, QStringLiteral("delete from printd where pd_no='2'"));
        frmSelectReport w(company_, d);
        // The heading fields are locked until chkEditHead is clicked, yet they are already filled,
        // as the text checks below show.
        QVERIFY(!child<QGroupBox>(w, QStringLiteral("Frame2"))->isEnabled());
        // The control's name reads the other way round: checked means that VAT is included, and OK
        // then gives vat true.
        QVERIFY(child<QCheckBox>(w, QStringLiteral("chkNonVat"))->isChecked());
        QCOMPARE(child<QCheckBox>(w, QStringLiteral("chkNonVat"))->text(), QStringLiteral("สินค้ารวมภาษีมูลค่าเพิ่ม"));
        // Only the customer code was passed in, so this name had to be looked up; the job name in
        // txtHead_2 is the one passed in.
        QCOMPARE(child<QLineEdit>(w, QStringLiteral("txtHead_0"))->text(), QStringLiteral("คุณสมชาย ใจดี"));
        QCOMPARE(child<QLineEdit>(w, QStringLiteral("txtHead_2"))->text(), QStringLiteral("บ้านคุณสมชาย"));
        // Not even an empty transaction: nothing is sent to the server at all.
        const qint64 trips = Db::roundTrips();
        child<QPushButton>(w, QStringLiteral("OKButton"))->click();
        QCOMPARE(Db::roundTrips() - trips, 0);
        Db::execute(company_, QStringLiteral("insert into printd values ('2', ?)"), {d.options.validity});
        // "N" is the quotation without pictures and "I" the one with them; an empty target means
        // that the dialog was cancelled.
        QCOMPARE(w.result().printTarget, QStringLiteral("N"));
        QCOMPARE(w.result().companyNo, 1);
        QCOMPARE(w.result().payTerms, d.options.payTerms);
        QVERIFY(w.result().vat);
    }

    void optionsThirdProfileAndPicturesKind()
    {
        const QuoteOptionsDefaults d = LoadQuoteOptions(company_, QStringLiteral("QV001"), {}, {}, {});
        frmSelectReport w(company_, d);
        child<QCheckBox>(w, QStringLiteral("chkEditHead"))->click();
        QVERIFY(child<QGroupBox>(w, QStringLiteral("Frame2"))->isEnabled());
        // The second entry carries profile number 3. A result worked out from the list position
        // would give 1 or 2 and fail the check below.
        child<QComboBox>(w, QStringLiteral("cboCompany"))->setCurrentIndex(1);
        child<QRadioButton>(w, QStringLiteral("optReport_1"))->click();
        // The box starts checked, so this one click clears it and turns vat off.
        child<QCheckBox>(w, QStringLiteral("chkNonVat"))->click();
        QCOMPARE(child<QCheckBox>(w, QStringLiteral("chkNonVat"))->text(), QStringLiteral("สินค้าไม่มีภาษี"));
        child<QPushButton>(w, QStringLiteral("OKButton"))->click();
        QCOMPARE(w.result().companyNo, 3);  // the profile's own number, not its place in the list
        QCOMPARE(w.result().printTarget, QStringLiteral("I"));
        QVERIFY(w.result().editHead);
        QVERIFY(!w.result().vat);
    }

    void optionsCloseBoxCancels()
    {
        frmSelectReport w(company_, LoadQuoteOptions(company_, QStringLiteral("QV001"), {}, {}, {}));
        // QDialog turns a close into a reject only while it is visible, so the window is shown
        // first to act as the real close box does.
        w.show();
        w.close();
        QCOMPARE(w.result().printTarget, QString());
    }

    void referDialog_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("OK with empty fields") << "ok" << true;
        QTest::newRow("cancel button") << "cancel" << false;
        QTest::newRow("close box") << "close" << false;
        QTest::newRow("search then OK") << "search" << true;
    }
    void referDialog()
    {
        QFETCH(QString, how);
        QFETCH(bool, confirmed);
        // Stands in for the job list and answers at once with a fixed job. It runs only when
        // cmdRefer is clicked, so the other rows keep their fields empty.
        const ReferJobPicker picker = [](frmRefer &r) {
            r.fillFromJob(QStringLiteral("QT-69-0907"), QStringLiteral("บ้านสวน"), QStringLiteral("05/12/2026"),
                          QStringLiteral("สีอลูมิเนียมไม่ระบุ"), QStringLiteral("นายช่าง"));
        };
        ModalScript modal;
        modal.actions[QStringLiteral("frmRefer")] = [how](QDialog *d) {
            // Shown first so that close() goes through the dialog's reject, as the close box
            // would.
            d->show();
            // Not part of the chain below: "search" clicks cmdRefer, which fills the fields, and
            // then falls to the last branch and clicks OK as well.
            if (how == QLatin1String("search")) click(d, "cmdRefer");
            if (how == QLatin1String("close")) d->close();
            else if (how == QLatin1String("cancel")) click(d, "CancelButton");
            else click(d, "OKButton");
        };
        const std::optional<ReferResult> r = frmRefer::ask(nullptr, picker, QStringLiteral("รายงาน"), QStringLiteral("5.5"));
        QCOMPARE(r.has_value(), confirmed);
        // A cancelled dialog gives no value, and the checks below would read through an empty
        // optional.
        if (!r) return;
        // The cast drops the fraction, so a fee of 5.5 compares as 5; only the whole percent is
        // checked here.
        QCOMPARE(int(*r->feePercent), 5);
        if (how == QLatin1String("search")) {
            QCOMPARE(r->values.head1, QStringLiteral("QT-69-0907"));
            QCOMPARE(r->values.head4, QStringLiteral("นายช่าง"));
            QCOMPARE(r->pickedDate, QStringLiteral("05/12/2026"));
        } else {
            // OK turns the first three empty fields into "-", while the fourth stays empty.
            QCOMPARE((QStringList{r->values.head1, r->values.head2, r->values.head3, r->values.head4}),
                     (QStringList{"-", "-", "-", ""}));
        }
    }

    void previewShowsPagesAndExportsPdf()
    {
        GridModel g;
        pricedGrid(g);
        QuoteOptions o = LoadQuoteOptions(company_, QStringLiteral("QV001"), {}, {}, {}).options;
        const ReportRequest req = StageQuotation(pf_->path(), company_, test::savedJob(), test::rowsOf(g), o);
        auto doc = OpenReport(pf_->path(), req);
        frmPreview w(*doc, req);
        QCOMPARE(w.windowTitle(), QStringLiteral("ตัวอย่างก่อนพิมพ์"));
        w.show();
        // Keeps the event loop running until a page is there, so the test also holds if the pages
        // arrive after show() returns.
        QTRY_VERIFY(w.pageCount() >= 1);
        test::ScriptedPrompt prompt;
        // Given without an extension: the export is expected to add ".pdf" itself, and the file is
        // read back under that name.
        const QString pdf = pf_->file(QStringLiteral("export"));
        // Just one answer is queued. The first export uses it up, and the second finds none, which
        // counts as a cancelled choice.
        prompt.fileAnswers.enqueue(pdf);
        QVERIFY(w.exportPdf());
        QVERIFY(test::pdfPages(pdf + QStringLiteral(".pdf")).join(QString()).contains(QStringLiteral("คุณสมชาย ใจดี")));
        QVERIFY(!w.exportPdf());  // cancelled file choice
    }

    // Each refused row breaks a single condition and meets the others, so the message number can
    // only come from that condition.
    void quotationCommand_data()
    {
        QTest::addColumn<bool>("denied");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("amount");  // the item row's; empty: never priced
        QTest::addColumn<int>("message");   // 0: printed
        QTest::newRow("no right") << true << true << "3,000.00" << 111;
        QTest::newRow("unsaved") << false << false << "3,000.00" << 102;
        QTest::newRow("unpriced") << false << true << "" << 103;
        QTest::newRow("prints") << false << true << "3,000.00" << 0;
    }
    void quotationCommand()
    {
        QFETCH(bool, denied);
        QFETCH(bool, saved);
        QFETCH(QString, amount);
        QFETCH(int, message);
        test::ScriptedPrompt prompt;
        test::PdfViewer viewer(pf_->path());
        ModalScript modal;
        modal.actions[QStringLiteral("frmSelectReport")] = [](QDialog *d) { click(d, "OKButton"); };
        GridModel g;
        pricedGrid(g);
        // Must come before rowsOf reads the grid; an empty amount in the item's row is what makes
        // the job unpriced.
        g.setText(1, engine::PriceCol::Amount, amount);
        JobHeader job = test::savedJob();
        // A job counts as unsaved when its caption is still the bare application title.
        if (!saved) job.caption = job.appTitle;
        PrintQuotation(nullptr, job, test::rowsOf(g), denied);
        if (message) {
            QCOMPARE(prompt.shown.size(), 1);
            QCOMPARE(prompt.lastText(), errorText(message).message);
            // The refusal comes before the options window, so the clerk is not asked for choices
            // that could not be printed.
            QVERIFY(modal.shown.isEmpty());
            QVERIFY(viewer.pdfs.isEmpty());
            return;
        }
        QVERIFY(prompt.shown.isEmpty());
        QCOMPARE(viewer.pdfs.size(), 1);
        QCOMPARE(App::instance().job.PrintHead[2], QStringLiteral("1"));
        QCOMPARE(App::instance().job.PrintHead[7], QStringLiteral("สีอลูมิเนียมธรรมชาติ (อะโนไดซ์) หนา 0.9"));
        QVERIFY(test::pdfPages(viewer.pdfs[0]).join(QString()).contains(QStringLiteral("ผู้เสนอราคา")));
    }

    void quotationCancelledInOptionsStagesNothing()
    {
        test::ScriptedPrompt prompt;
        test::PdfViewer viewer(pf_->path());
        ModalScript modal;  // the options dialog is closed
        // Earlier tests stage into the same folder; without this their rows would be counted at
        // the end as if the cancelled print had staged them.
        Staging(pf_->path()).clear(QStringLiteral("price"));
        GridModel g;
        pricedGrid(g);
        PrintQuotation(nullptr, test::savedJob(), test::rowsOf(g), false);
        QCOMPARE(modal.shown, QStringList{QStringLiteral("frmSelectReport")});
        QVERIFY(viewer.pdfs.isEmpty());
        QVERIFY(prompt.shown.isEmpty());
        QCOMPARE(test::stagedRows(pf_->path(), QStringLiteral("price")).size(), 0);
    }

    void jobDocumentsStopWhenTheReferenceIsCancelled_data()
    {
        QTest::addColumn<bool>("boq");
        QTest::addColumn<QString>("how");
        QTest::newRow("BOQ cancel") << true << "cancel";
        QTest::newRow("BOQ close box") << true << "close";
        QTest::newRow("job cost close box") << false << "close";
        QTest::newRow("BOQ confirmed") << true << "ok";
        QTest::newRow("job cost confirmed") << false << "ok";
    }
    // Runs both commands through the same reference dialog and checks that only OK leads on to
    // staging and a preview.
    void jobDocumentsStopWhenTheReferenceIsCancelled()
    {
        QFETCH(bool, boq);
        QFETCH(QString, how);
        test::ScriptedPrompt prompt;
        test::PdfViewer viewer(pf_->path());
        ModalScript modal;
        QString caption, fee;
        modal.actions[QStringLiteral("frmRefer")] = [&](QDialog *d) {
            // Caption and fee are copied while the dialog is open, since it is out of reach once
            // the command returns.
            caption = d->windowTitle();
            fee = child<QLineEdit>(*d, QStringLiteral("txtFee"))->text();
            d->show();
            if (how == QLatin1String("close")) d->close();
            else click(d, how == QLatin1String("ok") ? "OKButton" : "CancelButton");
        };
        // Both documents stage into this one table, so it is emptied before each row to make the
        // final count this run's own.
        Staging(pf_->path()).clear(QStringLiteral("cost"));
        GridModel g;
        pricedGrid(g);
        if (boq) PrintBillOfQuantities(nullptr, test::savedJob(), test::rowsOf(g), false, false, {});
        else PrintJobCost(nullptr, test::savedJob(), test::rowsOf(g), false, false, {});
        QCOMPARE(caption, boq ? QStringLiteral("รายงานบัญชีถอดปริมาณวัสดุและแรงงาน (BOQ)")
                              : QStringLiteral("ระบุเอกสารอ้างอิงสำหรับพิมพ์เอกสาร"));
        // The BOQ offers a fee of 5.5 to start from; the job cost leaves the field empty.
        QCOMPARE(fee, boq ? QStringLiteral("5.5") : QString());
        QVERIFY(prompt.shown.isEmpty());
        const bool printed = how == QLatin1String("ok");
        QCOMPARE(viewer.pdfs.size(), printed ? 1 : 0);
        // One item gives one staged row after OK. None after a cancel shows that staging waits for
        // the dialog's answer.
        QCOMPARE(test::stagedRows(pf_->path(), QStringLiteral("cost")).size(), printed ? 1 : 0);
        // The reference fields were left empty, so the report receives "-" for the first two.
        if (printed) QCOMPARE(viewer.requests[0].parameters.mid(0, 2), (QStringList{"-", "-"}));
    }

    // Either refusal flag is enough by itself: the BOQ is called with only the second set and the
    // job cost with only the first, and both give message 111 without opening a window.
    void jobDocumentRightsAreTheirOwnAndTheQuotations()
    {
        test::ScriptedPrompt prompt;
        ModalScript modal;
        GridModel g;
        pricedGrid(g);
        PrintBillOfQuantities(nullptr, test::savedJob(), test::rowsOf(g), false, true, {});
        PrintJobCost(nullptr, test::savedJob(), test::rowsOf(g), true, false, {});
        QCOMPARE(prompt.shown.size(), 2);
        QCOMPARE(prompt.shown[0].text, errorText(111).message);
        QCOMPARE(prompt.shown[1].text, errorText(111).message);
        QVERIFY(modal.shown.isEmpty());
    }

    void calculationDetailPrintsFromItsWindow()
    {
        test::ScriptedPrompt prompt;
        test::PdfViewer viewer(pf_->path());
        GridModel d;
        // Sets up the seven columns and the captions in row 0; the lines are filled in further
        // down.
        engine::InitCalcDetailGrid(d);
        QCOMPARE(d.cols(), 7);
        QCOMPARE(d.text(0, 5), QStringLiteral("จำนวนที่ใช้"));
        engine::CalcDetailLines lines(1);
        lines[0].no = 1;
        lines[0].item = QStringLiteral("อลูมิเนียมกรอบบน");
        lines[0].code = QStringLiteral("A01");
        lines[0].unitCost = QStringLiteral("350.00");
        lines[0].sizeUsed = QStringLiteral("120.0");
        lines[0].quantity = 2;
        // The line's own figures agree: 2 at 350.00 make 700.
        lines[0].amount = 700;
        engine::ShowCalcDetailLines(lines, d);
        // The window gets the same lines twice, as the filled grid and as the list itself.
        frmCalcDetail w(d, lines, QStringLiteral("sl2s0101 - หน้าต่าง ขนาด 120x110 ซม."));
        child<QPushButton>(w, QStringLiteral("cmdPrintCalc"))->click();
        QVERIFY(prompt.shown.isEmpty());
        QCOMPARE(viewer.pdfs.size(), 1);
        const QString text = test::pdfPages(viewer.pdfs[0]).join(QString());
        QVERIFY(text.contains(QStringLiteral("อลูมิเนียมกรอบบน")));
        QVERIFY(text.contains(QStringLiteral("ผู้ใช้ปัจจุบัน")));
        // A missing template: the report-engine message, no preview, the rows stay staged.
        QFile::remove(pf_->file(QStringLiteral("Report/rptCalcDetail.json")));
        child<QPushButton>(w, QStringLiteral("cmdPrintCalc"))->click();
        QCOMPARE(prompt.lastText(), errorText(err::ReportEngine).message);
        // Still the one PDF from the first print: the failed print reached no viewer.
        QCOMPARE(viewer.pdfs.size(), 1);
        // Two clicks have staged the same single line, yet one row is found, so the second print
        // did not add to the first one's rows.
        QCOMPARE(test::stagedRows(pf_->path(), QStringLiteral("detail")).size(), 1);
        // Puts the template back for whatever uses the shared folder next. QFile::copy refuses to
        // overwrite, which is no obstacle here because the file was removed above.
        QFile::copy(QStringLiteral(QV_SOURCE_DIR "/Report/rptCalcDetail.json"), pf_->file(QStringLiteral("Report/rptCalcDetail.json")));
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is declared in this source
// file and not in a header.
QTEST_MAIN(TestPrintWindows)
#include "tst_printwindows.moc"

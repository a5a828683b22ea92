// The counter sale as a clerk drives it on the demo company, offscreen: the job window's menu
// with its rights, customers found and not found, the command keys on an empty bill, a bar picked
// through the search window, F12 storing once and printing, F11 printing only, a quotation storing
// nothing, F2 starting again, the quantity dialog, and the monthly list of bills.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>
#include "base/Database.h"
#include "base/Errors.h"
#include "base/ReportData.h"
#include "base/Numeric.h"
#include "base/ThaiBahtText.h"
#include "base/ThaiCalendar.h"
#include "base/SharedState.h"
#include "base/forms/GridView.h"
#include "base/forms/ShowModal.h"
#include "base/forms/WidgetPrompt.h"
#include <QLayout>
#include <QMessageBox>
#include <QTimer>
#include "printing/ReportRenderer.h"
#include "printing/ReportRun.h"
#include "sales/SaleBill.h"
#include "support/CounterPick.h"
#include "support/SaleLines.h"
#include "sales/SaleDocuments.h"
#include "sales/SaleMonth.h"
#include "parties/JobHistory.h"
#include "sales/forms/frmEditQty.h"
#include "sales/forms/frmJobSale.h"
#include "parties/forms/frmJobHistory.h"
#include "sales/forms/frmSale.h"
#include "sales/forms/frmSale2.h"
#include "sales/SaleSearch.h"
#include "support/ErrorOf.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"
#include "printing/PrintFixture.h"
#include "shell/forms/frmMain.h"

using namespace qv;
using namespace qv::test;

namespace {
template <typename T>
T *child(QWidget &w, const char *name)
{
    T *c = w.findChild<T *>(QString::fromLatin1(name));
    if (!c) qFatal("no control %s", name);
    return c;
}
const QString kMessage13 = QStringLiteral("กรุณาระบุข้อมูลให้ถูกต้อง !");
const QString kMessage100 = QStringLiteral("กรุณาระบุข้อมูล/ตัวเลขให้ถูกต้อง !");
const QString kStoredBill = QStringLiteral("บิลนี้บันทึกแล้ว แก้ไขรายการไม่ได้ กรุณากด F2 เพื่อเริ่มบิลใหม่");
}  // namespace

class TestSaleWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void menuOpensTheSaleWithItsRight_data();
    void menuOpensTheSaleWithItsRight();
    void customerFoundAndNotFound();
    void keysOnAnEmptyBill_data();
    void keysOnAnEmptyBill();
    void pickStoreAndPrint();
    void billStoredIsToldStoredWhenItsPaperFails();
    void oneLineF9NoteOfTheLongestNamesIsOneSlip();
    void addressesPrintAtTheirPapersSize_data();
    void addressesPrintAtTheirPapersSize();
    void weightPastTheRangeIsRefused();
    void pickBoxTakesNoLetters();
    void escInThePickBoxClosesTheSearch_data();
    void escInThePickBoxClosesTheSearch();
    void stockAtItsLimitRefusesTheBill();
    void countPastWhatTheProgramKeepsIsNamed_data();
    void countPastWhatTheProgramKeepsIsNamed();
    void quotationStoresNothing();
    void vatExclusiveLinesPrintTheStoredBill();
    void taxInvoiceKeptWithItsBill();
    void taxInvoiceListedInTheMonthItWasIssued();
    void cashBillNumbersFromTheReceipts_data();
    void cashBillNumbersFromTheReceipts();
    void papersCarryTheStoredDate_data();
    void papersCarryTheStoredDate();
    void papersNameTheStoredCustomer_data();
    void papersNameTheStoredCustomer();
    void eachBillTakesTheCompanysVatRateAsItBegins_data();
    void eachBillTakesTheCompanysVatRateAsItBegins();
    void newBillIsAWalkIn();
    void glassStockWrittenWithStar();
    void storedBillIsReadOnly_data();
    void storedBillIsReadOnly();
    void closeBoxAsksBeforeDroppingAnUnstoredBill();
    void quantityDialog();
    void typedFiguresReachTheBill_data();
    void typedFiguresReachTheBill();
    void newCountOfAWeightOrCutLineSaysWhyNot_data();
    void newCountOfAWeightOrCutLineSaysWhyNot();
    void newQuantityByWhatTheLineSells_data();
    void newQuantityByWhatTheLineSells();
    void counterWindowsHaveAFixedFrame();
    void enterHeldThroughADialogStaysInIt_data();
    void enterHeldThroughADialogStaysInIt();
    void searchLists();
    void enterOpensOnlyItsOwnSearch_data();
    void enterOpensOnlyItsOwnSearch();
    void descriptionEditedInPlace();
    void descriptionTypedIsTheStoredLine();
    void monthListNeedsItsRight();
    void monthList();
    void billFiguresAgreeEverywhere_data();
    void billFiguresAgreeEverywhere();
    void cutTypedInTheLoginsUnit_data();
    void cutTypedInTheLoginsUnit();
    void stockRowsAfterTheBill_data();
    void stockRowsAfterTheBill();
    void stockTakenMeanwhileNamesTheLine_data();
    void stockTakenMeanwhileNamesTheLine();
    void notesKeptWhileTablesAreLocked_data();
    void notesKeptWhileTablesAreLocked();
    void everyCounterPaperFollowsTheCompanysVatRate_data();
    void everyCounterPaperFollowsTheCompanysVatRate();

private:
    QString value(const QString &sql) const { return Db::scalar(co_, sql).toString(); }
    // Picks `expression` in the search window that Enter in txtSupply opens.
    void pickItem(frmSale &w, const QString &kind, const QString &entry, const QString &expression);
    // The sale window loaded and on screen, its discount 0, a line of SL-101 for each expression.
    void showWithBars(frmSale &w, const QStringList &expressions);
    // The same, typed: the kind into its box, Enter in the entry box, the expression and Enter in
    // the search window (the entry's Thai is put in: Qt Test types no Thai).
    void typePick(frmSale &w, const QString &kind, const QString &entry, const QString &expression);
    // The same, the row found in the search list by its key (list column 1; glass: its stock row,
    // column 8): the expression is that row's number followed by `rest`.
    // On the off-cut list (offcuts) the key is the off-cut's number, list column 6.
    void typePickByKey(frmSale &w, const QString &kind, const QString &entry, const QString &key, const QString &rest,
                       bool offcuts = false);
    // The company at VAT rate `rate` until the returned guard ends, then at 7 again.
    auto companyRate(int rate)
    {
        const auto set = [this](int r) { db_->runSql(co_, QStringLiteral("UPDATE company SET cp_tax=%1 WHERE cp_no=1;").arg(r)); };
        set(rate);
        return qScopeGuard([set] { set(7); });
    }
    // The off-cuts 5 and 6 of SL-101/103 and the glass rows 1, 5 and 6 as the stock tests list them,
    // again when the returned guard ends.
    auto stockAsListed()
    {
        const auto reset = [this] {
            db_->runSql(co_, QStringLiteral(
                "DELETE FROM alustock WHERE as_no>9; DELETE FROM glsstock WHERE gs_no>8; DELETE FROM keymark;"
                "REPLACE INTO alustock VALUES (5,'00001','SL-101',3,'05','01',175,1,'A2'),(6,'00003','SL-103',3,'05','01',112,3,'B1');"
                "REPLACE INTO glsstock VALUES (1,'01','01','05',1,'48x72',20),(5,'01','01','05',0,'24x36',3),"
                "(6,'02','01','05',0,'30x40',1);"));
        };
        reset();
        return qScopeGuard(reset);
    }
    // A bill at 0 % of one line, picked by its key (typePickByKey).
    void billOfOnePick(frmSale &w, const QString &kind, const QString &entry, const QString &key, const QString &rest, bool offcuts)
    {
        QVERIFY(w.load());
        auto *discount = child<QLineEdit>(w, "txtDiscount");
        discount->setFocus();
        QTest::keyClicks(discount, QStringLiteral("0"));
        typePickByKey(w, kind, entry, key, rest, offcuts);
        QCOMPARE(sales::BillLineCount(w.bill()), 1);
    }
    // A paper's press: "F12", "F11", "F9", "F7", "F4" in the entry box, a button by its name, or
    // "button" (cmdVat).
    static void press(frmSale &w, const QString &key);
    std::unique_ptr<TestDb> db_;
    std::unique_ptr<ProgramFolder> folder_;
    QString co_;
};

void TestSaleWindow::initTestCase()
{
    TestDb::requireServer();
    db_ = std::make_unique<TestDb>(true);
    co_ = db_->company();
    folder_ = std::make_unique<ProgramFolder>();
    App::instance().login.DataDbName = co_;
    App::instance().login.UserCode = QStringLiteral("U01");
    App::instance().login.AccountDisplayName = QStringLiteral("สมชาย ใจดี");
    App::instance().login.LengthUnitLabel = QStringLiteral("ซม.");
    App::instance().programDir = folder_->path();
}

void TestSaleWindow::init()
{
    db_->runSql(co_, QStringLiteral("DELETE FROM jobsale; DELETE FROM jobpos; DELETE FROM jobsaletax;"));
}

void TestSaleWindow::menuOpensTheSaleWithItsRight_data()
{
    QTest::addColumn<QString>("denied");
    QTest::addColumn<bool>("refused");
    QTest::newRow("allowed") << "" << false;
    QTest::newRow("sale denied") << ".40." << true;
}

void TestSaleWindow::menuOpensTheSaleWithItsRight()
{
    QFETCH(QString, denied);
    QFETCH(bool, refused);
    App::instance().login.RightsDenyList = denied;
    App::instance().login.UserAdminFlag = QStringLiteral("N");
    ScriptedPrompt prompt;
    QString opened, number, billList;
    bool saleBills = false;
    const ModalRunner previous = SetModalRunner([&](QDialog *d) {
        if (d->objectName() == QLatin1String("frmJobHistory")) {  // F3 from the sale window
            billList = d->windowTitle();
            saleBills = static_cast<frmJobHistory *>(d)->saleBills();
            return int(QDialog::Rejected);
        }
        opened = d->objectName();
        if (d->objectName() == QLatin1String("frmSale")) {
            number = child<QLabel>(*d, "Label3_1")->text();
            static_cast<frmSale *>(d)->runKey(Qt::Key_F3);
        }
        return int(QDialog::Rejected);
    });
    {
        frmMain w;
        w.runCommand(QStringLiteral("mnuFileSale"));
    }
    SetModalRunner(previous);
    App::instance().login.RightsDenyList.clear();
    if (refused) {
        QVERIFY(opened.isEmpty());
        QCOMPARE(prompt.lastTitle(), QStringLiteral("การอนุญาตเข้าใช้งาน"));
    } else {
        QCOMPARE(opened, QStringLiteral("frmSale"));
        QCOMPARE(billList, QStringLiteral("เปิดแฟ้มข้อมูล"));  // F3: the job history's sale-bill list
        QVERIFY(saleBills);
        // the next delivery-note number is shown, not drawn
        QVERIFY(number.endsWith(QLatin1String("0001")));
        QVERIFY(value(QStringLiteral("select rn_running from runningid where rn_id=2")).endsWith(QLatin1String("0000")));
    }
}

void TestSaleWindow::customerFoundAndNotFound()
{
    ScriptedPrompt prompt;
    frmSale w;
    QVERIFY(w.load());
    auto *name = child<QComboBox>(w, "cboCustomer_0");
    name->setEditText(QStringLiteral("ประสิทธิ์"));
    w.searchCustomers();
    QCOMPARE(child<QComboBox>(w, "cboCustomer_1")->currentText(), QStringLiteral("C0002"));
    QCOMPARE(child<QLineEdit>(w, "txtDiscount")->text(), QStringLiteral("5"));
    QVERIFY(!child<QLabel>(w, "Label1_2")->text().isEmpty());
    QVERIFY(!child<QLabel>(w, "Label1_3")->text().isEmpty());
    // nothing found: message 127, and no earlier customer's address, phone or tax number is left
    name->setEditText(QStringLiteral("ไม่มีลูกค้านี้"));
    w.searchCustomers();
    QCOMPARE(prompt.lastText(), QStringLiteral("ไม่พบรายการที่ค้นหาในระบบฐานข้อมูล"));
    QCOMPARE(child<QLineEdit>(w, "txtDiscount")->text(), QString());  // no discount of an earlier customer
    QCOMPARE(child<QLabel>(w, "Label1_2")->text(), QString());
    QCOMPARE(child<QLabel>(w, "Label1_3")->text(), QString());
    QCOMPARE(name->property("tag").toString(), QString());
    QCOMPARE(child<QComboBox>(w, "cboCustomer_1")->count(), 0);
}

// Every key and button that stores or prints, on a bill that never had a line and on one whose
// only line was deleted: message 13, nothing shown, no bill, and no document number drawn: every
// row of the counter table holds what it held.
void TestSaleWindow::keysOnAnEmptyBill_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("emptied");
    for (const bool emptied : {false, true}) {
        const char *how = emptied ? "line deleted" : "new bill";
        for (const auto &[k, n] : std::initializer_list<std::pair<int, const char *>>{
                 {Qt::Key_Delete, "Delete"}, {Qt::Key_Insert, "Insert"}, {Qt::Key_F4, "F4"}, {Qt::Key_F9, "F9"},
                 {Qt::Key_F7, "F7"}, {Qt::Key_F11, "F11"}, {Qt::Key_F12, "F12"}})
            QTest::addRow("%s, %s", n, how) << k << QString() << emptied;
        for (const char *b : {"OKButton", "cmdQuote", "cmdVat"})
            QTest::addRow("%s, %s", b, how) << 0 << QString::fromLatin1(b) << emptied;
    }
}

void TestSaleWindow::keysOnAnEmptyBill()
{
    QFETCH(int, key);
    QFETCH(QString, button);
    QFETCH(bool, emptied);
    ScriptedPrompt prompt;
    PdfViewer viewer(folder_->path());
    const QString counters = QStringLiteral("select group_concat(concat(rn_id,'=',rn_running) order by rn_id) from runningid");
    const QString before = value(counters);
    frmSale w;
    QVERIFY(w.load());
    auto *entry = child<QLineEdit>(w, "txtSupply");
    if (emptied) {
        child<QLineEdit>(w, "txtDiscount")->setText(QStringLiteral("0"));
        typePick(w, QStringLiteral("1"), QStringLiteral("0105+วงกบ"), QStringLiteral("1+1"));
        QCOMPARE(sales::BillLineCount(w.bill()), 1);
        const ModalRunner previous = SetModalRunner([&](QDialog *d) {
            auto *edit = qobject_cast<frmEditQty *>(d);
            if (!edit) return int(QDialog::Rejected);
            auto *box = child<QLineEdit>(*edit, "txtEditQty");
            QTest::keyClicks(box, QStringLiteral("1"));
            QTest::keyClick(box, Qt::Key_Return);
            return edit->result();
        });
        QTest::keyClick(entry, Qt::Key_Delete);
        SetModalRunner(previous);
        QVERIFY(!sales::BillHasLines(w.bill()));
    }
    const QString number = child<QLabel>(w, "Label3_1")->text();
    prompt.shown.clear();
    int modal = 0;
    const ModalRunner previous = SetModalRunner([&](QDialog *) { ++modal; return int(QDialog::Rejected); });
    if (button.isEmpty())
        QTest::keyClick(entry, Qt::Key(key));
    else
        child<QPushButton>(w, button.toLatin1().constData())->click();
    SetModalRunner(previous);
    QCOMPARE(prompt.shown.size(), 1);
    QCOMPARE(prompt.lastText(), kMessage13);
    QCOMPARE(modal, 0);
    QVERIFY(viewer.requests.isEmpty());
    QVERIFY(!w.billSaved());
    QCOMPARE(child<QLabel>(w, "Label3_1")->text(), number);
    QCOMPARE(value(QStringLiteral("select count(*) from jobsale")), QStringLiteral("0"));
    QCOMPARE(value(QStringLiteral("select count(*) from jobpos")), QStringLiteral("0"));
    QCOMPARE(value(counters), before);
}

void TestSaleWindow::press(frmSale &w, const QString &key)
{
    if (key == QLatin1String("button") || key.startsWith(QLatin1String("cmd"))) {
        child<QPushButton>(w, key == QLatin1String("button") ? "cmdVat" : qPrintable(key))->click();
        return;
    }
    const Qt::Key k = key == QLatin1String("F12") ? Qt::Key_F12 : key == QLatin1String("F11") ? Qt::Key_F11
                      : key == QLatin1String("F9")  ? Qt::Key_F9
                      : key == QLatin1String("F4")  ? Qt::Key_F4
                                                    : Qt::Key_F7;
    QTest::keyClick(child<QLineEdit>(w, "txtSupply"), k);
}

void TestSaleWindow::showWithBars(frmSale &w, const QStringList &expressions)
{
    QVERIFY(w.load());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    child<QLineEdit>(w, "txtDiscount")->setText(QStringLiteral("0"));
    for (const QString &e : expressions) pickItem(w, QStringLiteral("1"), QStringLiteral("0105+วงกบ"), e);
}

void TestSaleWindow::pickItem(frmSale &w, const QString &kind, const QString &entry, const QString &expression)
{
    child<QLineEdit>(w, "txtCode")->setText(kind);
    child<QLineEdit>(w, "txtSupply")->setText(entry);
    const ModalRunner previous = SetModalRunner([&](QDialog *d) {
        auto *search = qobject_cast<frmSale2 *>(d);
        if (!search) return int(QDialog::Rejected);
        child<QLineEdit>(*search, "txtSelect")->setText(expression);
        search->pick();
        return search->result();
    });
    w.searchItems();
    SetModalRunner(previous);
}

void TestSaleWindow::pickStoreAndPrint()
{
    ScriptedPrompt prompt;
    PdfViewer viewer(folder_->path());
    frmSale w;
    QVERIFY(w.load());
    const QString bars = QStringLiteral("select s0105 from alustockm where al_field='00001'");
    const QString before = value(bars);
    child<QLineEdit>(w, "txtDiscount")->setText(QStringLiteral("5"));
    pickItem(w, QStringLiteral("1"), QStringLiteral("0105+วงกบ"), QStringLiteral("1+2"));
    sales::SaleBill &bill = w.bill();
    QCOMPARE(bill.text(1, sales::colDesc), QStringLiteral("วงกบบน บานเลื่อน สีอลูมิเนียมธรรมชาติ (อะโนไดซ์) 1.2 มิล"));
    QCOMPARE(bill.text(1, sales::colAmount), QStringLiteral("1,203.84"));
    QCOMPARE(child<QLabel>(w, "lblTotal_0")->text(), QStringLiteral("1,203.84"));
    // a cut of the same bar: the rest goes back as an off-cut
    pickItem(w, QStringLiteral("1"), QStringLiteral("0105+วงกบ"), QStringLiteral("1-150"));
    QCOMPARE(bill.text(2, sales::colStock), QStringLiteral("M450"));

    const QString shown = child<QLabel>(w, "Label3_1")->text();
    QTest::keyClick(child<QLineEdit>(w, "txtSupply"), Qt::Key_F12);
    QVERIFY(w.billSaved());
    QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
    QCOMPARE(viewer.requests.size(), 1);
    QVERIFY(viewer.requests[0].templatePath.endsWith(QLatin1String("rptPosF12.json")));
    QCOMPARE(child<QLabel>(w, "Label3_1")->text(), shown);
    QCOMPARE(value(QStringLiteral("select js_running2 from jobsale")), shown);
    QCOMPARE(value(QStringLiteral("select rn_running from runningid where rn_id=2")), shown);
    QCOMPARE(value(bars).toInt(), before.toInt() - 3);
    const QString pdf = pdfPages(viewer.pdfs[0]).join(QLatin1Char('\n'));
    QVERIFY2(pdf.contains(QStringLiteral("วงกบบน บานเลื่อน")), qPrintable(pdf));
    // 1,203.84 + the cut: 150 x (633.60 x 1.5) / 600 = 237.60 -> 237.00
    QVERIFY2(pdf.contains(QStringLiteral("1,440.84")), qPrintable(pdf.right(400)));
    QVERIFY(pdf.contains(QStringLiteral("หนึ่งพันสี่ร้อยสี่สิบบาทแปดสิบสี่สตางค์")));
    // the staging file holds the customer's bill: its owner's alone
    const QFile::Permissions staged = QFileInfo(ReportData::path(folder_->path())).permissions();
    QVERIFY(staged & QFileDevice::ReadOwner);
    QVERIFY(!(staged & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther)));

    // F11 prints again and stores nothing
    QTest::keyClick(child<QLineEdit>(w, "txtSupply"), Qt::Key_F11);
    QCOMPARE(viewer.requests.size(), 2);
    QVERIFY(viewer.requests[1].templatePath.endsWith(QLatin1String("rptPosF11.json")));
    QCOMPARE(value(QStringLiteral("select count(*) from jobsale")), QStringLiteral("1"));
    QCOMPARE(value(bars).toInt(), before.toInt() - 3);
    QCOMPARE(w.reportFile(), QStringLiteral("rptPosF12"));
    // a stored bill is read-only until F2
    QTest::keyClick(child<QLineEdit>(w, "txtSupply"), Qt::Key_Delete);
    QCOMPARE(prompt.lastText(), kStoredBill);
    QCOMPARE(sales::BillLineCount(bill), 2);

    // F2 answered Yes: an empty bill and the next number
    prompt.answers.enqueue(true);
    QTest::keyClick(child<QLineEdit>(w, "txtSupply"), Qt::Key_F2);
    QVERIFY(!w.billSaved());
    QVERIFY(!sales::BillHasLines(bill));
    QVERIFY(child<QLabel>(w, "Label3_1")->text() != shown);
    QCOMPARE(child<QLineEdit>(w, "txtDiscount")->text(), QString());  // the next customer may be a walk-in
}

// F9 on a one-line bill of a customer and a company whose names are as long as their columns hold
// (255 characters, a telephone of 100) prints the delivery note on one slip, every text whole.
void TestSaleWindow::oneLineF9NoteOfTheLongestNamesIsOneSlip()
{
    const auto full = [](const QString &phrase, int n) {
        QString t = phrase;
        while (t.size() < n) t += QLatin1Char(' ') + phrase;
        return t.left(n);
    };
    QVariantList company;
    for (const char *c : {"cp_comp", "cp_add", "cp_tell"})
        company << Db::scalar(co_, QStringLiteral("select %1 from company where cp_no=1").arg(QLatin1String(c)));
    const auto restore = qScopeGuard([&] {
        Db::execute(co_, QStringLiteral("update company set cp_comp=?,cp_add=?,cp_tell=? where cp_no=1"), company);
        Db::execute(co_, QStringLiteral("delete from customer where cs_id='C9999'"));
        printing::ReportDocument::setFitChecking(false);
    });
    printing::ReportDocument::setFitChecking(true);
    Db::execute(co_, QStringLiteral("update company set cp_comp=?,cp_add=?,cp_tell=? where cp_no=1"),
                {full(QStringLiteral("ห้างหุ้นส่วนจำกัด ศรีสยามเจริญทรัพย์อลูมิเนียมแอนด์กลาสการช่าง"), 255),
                 QStringLiteral("99/1234 หมู่ที่ 14 ถนนพหลโยธิน ซอยพหลโยธิน 87 แยก 3\nตำบลคลองหนึ่ง อำเภอคลองหลวง\nจังหวัดปทุมธานี 12120"),
                 full(QStringLiteral("โทร. 02-123-4567, 081-234-5678"), 255)});
    const QString name = full(QStringLiteral("บริษัท พฤกษาพัฒนาที่ดินและก่อสร้างเจริญรุ่งเรือง จำกัด"), 255);
    Db::execute(co_, QStringLiteral("insert into customer (cs_no,cs_id,cs_comp,cs_name,cs_add,cs_tell,cs_tax) "
                                    "select max(cs_no)+1,'C9999',?,?,?,?,'0105551234567' from customer"),
                {name, name, QStringLiteral("55/7 หมู่ 3 ถนนรัตนาธิเบศร์ ตำบลบางกระสอ อำเภอปากเกร็ด\nจังหวัดนนทบุรี 11120"),
                 full(QStringLiteral("02-555-1234, 089-765-4321"), 100)});
    ScriptedPrompt prompt;
    PdfViewer viewer(folder_->path());
    frmSale w;
    QVERIFY(w.load());
    child<QComboBox>(w, "cboCustomer_0")->setEditText(QStringLiteral("พฤกษาพัฒนาที่ดิน"));
    w.searchCustomers();
    QCOMPARE(child<QComboBox>(w, "cboCustomer_1")->currentText(), QStringLiteral("C9999"));
    pickItem(w, QStringLiteral("1"), QStringLiteral("0105+วงกบ"), QStringLiteral("1+2"));
    QCOMPARE(sales::BillLineCount(w.bill()), 1);
    QTest::keyClick(child<QLineEdit>(w, "txtSupply"), Qt::Key_F9);
    QCOMPARE(viewer.requests.size(), 1);
    QVERIFY(viewer.requests[0].templatePath.endsWith(QLatin1String("rptPosF9.json")));
    const QStringList pages = pdfPages(viewer.pdfs[0]);
    QCOMPARE(pages.size(), 1);
    QVERIFY(pages[0].contains(w.bill().text(1, sales::colAmount)));
    QVERIFY2(viewer.findings.isEmpty(), qPrintable(viewer.findings.join(QLatin1Char('\n'))));
}

// The company's and the customer's two-line addresses on every counter paper: printed no smaller
// than seven tenths of the label beside them ("ที่อยู่"), as the papers take their other header
// texts, never shrunk to a print the customer cannot read. Measured on the PDF.
void TestSaleWindow::addressesPrintAtTheirPapersSize_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("F9 delivery note") << int(Qt::Key_F9);
    QTest::newRow("F11 delivery note") << int(Qt::Key_F11);
    QTest::newRow("F12 delivery note") << int(Qt::Key_F12);
    QTest::newRow("F7 tax invoice") << int(Qt::Key_F7);
}

void TestSaleWindow::addressesPrintAtTheirPapersSize()
{
    QFETCH(int, key);
    const QVariant address = Db::scalar(co_, QStringLiteral("select cp_add from company where cp_no=1"));
    const QVariant invoices = Db::scalar(co_, QStringLiteral("select rn_running from runningid where rn_id=3"));
    const auto restore = qScopeGuard([&] {
        Db::execute(co_, QStringLiteral("update company set cp_add=? where cp_no=1"), {address});
        Db::execute(co_, QStringLiteral("update runningid set rn_running=? where rn_id=3"), {invoices});
        Db::execute(co_, QStringLiteral("delete from customer where cs_id='C9998'"));
    });
    Db::execute(co_, QStringLiteral("update company set cp_add=? where cp_no=1"),
                {QStringLiteral("99/1234 หมู่ที่ 14 ถนนพหลโยธิน ซอยพหลโยธิน 87 แยก 3\nตำบลคลองหนึ่ง อำเภอคลองหลวง จังหวัดปทุมธานี 12120")});
    Db::execute(co_, QStringLiteral("insert into customer (cs_no,cs_id,cs_comp,cs_name,cs_add,cs_tell,cs_tax) "
                                    "select max(cs_no)+1,'C9998','ร้านที่อยู่ยาว','ร้านที่อยู่ยาว',?,'02-555-1234','' from customer"),
                {QStringLiteral("55/7 หมู่ 3 ถนนรัตนาธิเบศร์ ตำบลบางกระสอ อำเภอปากเกร็ด\nจังหวัดนนทบุรี 11120")});
    ScriptedPrompt prompt;
    PdfViewer viewer(folder_->path());
    frmSale w;
    QVERIFY(w.load());
    child<QComboBox>(w, "cboCustomer_0")->setEditText(QStringLiteral("ร้านที่อยู่ยาว"));
    w.searchCustomers();
    QCOMPARE(child<QComboBox>(w, "cboCustomer_1")->currentText(), QStringLiteral("C9998"));
    pickItem(w, QStringLiteral("1"), QStringLiteral("0105+วงกบ"), QStringLiteral("1+1"));
    QTest::keyClick(child<QLineEdit>(w, "txtSupply"), Qt::Key(key));
    QCOMPARE(viewer.pdfs.size(), 1);
    double label = 0, customer = 0, company = 0;
    for (const PdfWord &word : pdfWords(viewer.pdfs[0])) {
        const double h = word.yMax - word.yMin;
        if (word.text.startsWith(QStringLiteral("ที่อยู่")) && !label) label = h;
        if (word.text == QLatin1String("11120")) customer = h;
        if (word.text == QLatin1String("12120")) company = h;
    }
    QVERIFY(label > 0 && customer > 0 && company > 0);
    QVERIFY2(customer >= 0.6 * label, qPrintable(QStringLiteral("customer %1 / label %2").arg(customer).arg(label)));
    QVERIFY2(company >= 0.6 * label, qPrintable(QStringLiteral("company %1 / label %2").arg(company).arg(label)));
    QVERIFY2(viewer.findings.isEmpty(), qPrintable(viewer.findings.join(QLatin1Char('\n'))));
}

// A weight so large that its amount leaves the range of money is refused with message 100: no
// line with a wrapped, negative amount reaches the bill, and nothing is stored.
void TestSaleWindow::weightPastTheRangeIsRefused()
{
    ScriptedPrompt prompt;
    frmSale w;
    QVERIFY(w.load());
    pickItem(w, QStringLiteral("1"), QStringLiteral("0105+วงกบ"), QStringLiteral("1+1+99999999999999"));
    // refused where it is typed, naming the weight and what it takes
    QCOMPARE(prompt.lastText(),
             QStringLiteral("(น้ำหนัก กก.: 0 ถึง 999,999.999 ทศนิยมไม่เกิน 3 ตำแหน่ง) กรุณาระบุข้อมูล/ตัวเลขให้ถูกต้อง !"));
    QVERIFY(!sales::BillHasLines(w.bill()));
    QTest::keyClick(child<QLineEdit>(w, "txtSupply"), Qt::Key_F12);
    QVERIFY(!w.billSaved());
    QCOMPARE(value(QStringLiteral("select count(*) from jobsale")), QStringLiteral("0"));
    // A weight in range still prices its line.
    pickItem(w, QStringLiteral("1"), QStringLiteral("0105+วงกบ"), QStringLiteral("1+1+2.5"));
    QVERIFY(sales::BillHasLines(w.bill()));
    QVERIFY(!w.bill().text(1, sales::colAmount).startsWith(QLatin1Char('-')));
}

// The pick is a row number and figures joined by its signs: a letter typed into the pick box never
// enters it and is answered by the box's name, so "1a+b2" picks two of row 1 after four answers.
// Any other sign goes in for the pick to read ("1,5" is refused there, never taken as 15).
void TestSaleWindow::pickBoxTakesNoLetters()
{
    ScriptedPrompt prompt;
    frmSale w;
    QVERIFY(w.load());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QString shown;
    const ModalRunner previous = SetModalRunner([&](QDialog *d) {
        auto *search = qobject_cast<frmSale2 *>(d);
        if (!search) return int(QDialog::Rejected);
        auto *select = child<QLineEdit>(*search, "txtSelect");
        QTest::keyClicks(select, QStringLiteral("1a+b2xX"));
        shown = select->text();
        QTest::keyClick(select, Qt::Key_Return);
        return search->result();
    });
    child<QLineEdit>(w, "txtCode")->setText(QStringLiteral("1"));
    auto *supply = child<QLineEdit>(w, "txtSupply");
    supply->setText(QStringLiteral("0105+วงกบ"));
    QTest::keyClick(supply, Qt::Key_Return);
    SetModalRunner(previous);
    QCOMPARE(shown, QStringLiteral("1+2"));
    QCOMPARE(prompt.shown.size(), 4);
    for (const auto &m : prompt.shown)
        QCOMPARE(m.text, QStringLiteral("(ระบุจำนวน: ตัวเลขและเครื่องหมาย + - * . เท่านั้น) กรุณาระบุข้อมูล/ตัวเลขให้ถูกต้อง !"));
    QCOMPARE(sales::BillLineCount(w.bill()), 1);
    QCOMPARE(w.bill().text(1, sales::colQty), QStringLiteral("2"));
}

// The search opens with the cursor in its pick box and puts it back there after a refused pick:
// Esc from that box closes the window and leaves the bill as it was, as Esc does anywhere in it.
void TestSaleWindow::escInThePickBoxClosesTheSearch_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("at once") << QString();
    QTest::newRow("after a refused pick") << QStringLiteral("1+1+99999999999999");
}

void TestSaleWindow::escInThePickBoxClosesTheSearch()
{
    QFETCH(QString, typed);
    ScriptedPrompt prompt;
    frmSale w;
    QVERIFY(w.load());
    child<QLineEdit>(w, "txtCode")->setText(QStringLiteral("1"));
    auto *supply = child<QLineEdit>(w, "txtSupply");
    supply->setText(QStringLiteral("0105+วงกบ"));
    int closedByEsc = 0;
    const ModalRunner previous = SetModalRunner([&](QDialog *d) {
        auto *search = qobject_cast<frmSale2 *>(d);
        if (!search) return int(QDialog::Rejected);
        QSignalSpy rejected(search, &QDialog::rejected);
        auto *select = child<QLineEdit>(*search, "txtSelect");
        if (!typed.isEmpty()) {
            QTest::keyClicks(select, typed);
            QTest::keyClick(select, Qt::Key_Return);
        }
        QTest::keyClick(select, Qt::Key_Escape);
        closedByEsc = int(rejected.count());
        return search->result();
    });
    QTest::keyClick(supply, Qt::Key_Return);
    SetModalRunner(previous);
    QCOMPARE(closedByEsc, 1);
    QVERIFY(!sales::BillHasLines(w.bill()));
}

void TestSaleWindow::typePick(frmSale &w, const QString &kind, const QString &entry, const QString &expression)
{
    TypeCounterPick(w, kind, entry, expression);
}

// Whole-bar stock at the least its column holds (-999, decimal(3,0)): a bill that would sell a
// bar more is refused whole, F12 after F12, with message 100 naming the profile and the limit,
// and MariaDB holds nothing of it: no bill, no line, no number used, no stock taken from the
// bill's other profile. A bill that brings the stock down to -999 is still stored.
void TestSaleWindow::stockAtItsLimitRefusesTheBill()
{
    const QString bars = QStringLiteral("select s0105 from alustockm where al_field=?");
    const QString before = value(QStringLiteral("select s0105 from alustockm where al_field='00001'"));
    const QString number = value(QStringLiteral("select rn_running from runningid where rn_id=2"));
    auto restore = qScopeGuard([&] {
        db_->runSql(co_, QStringLiteral("update alustockm set s0105=%1 where al_field='00001';").arg(before));
    });
    db_->runSql(co_, QStringLiteral("update alustockm set s0105=-998 where al_field='00001';"));
    ScriptedPrompt prompt;
    PdfViewer viewer(folder_->path());
    {
        frmSale w;
        QVERIFY(w.load());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        child<QLineEdit>(w, "txtDiscount")->clear();
        typePick(w, QStringLiteral("1"), QStringLiteral("0105+วงกบ"), QStringLiteral("2+1"));
        typePick(w, QStringLiteral("1"), QStringLiteral("0105+วงกบ"), QStringLiteral("1+2"));  // -998 - 2
        QCOMPARE(sales::BillLineCount(w.bill()), 2);
        const QString other = w.bill().text(1, sales::colField);
        QCOMPARE(w.bill().text(2, sales::colField), QStringLiteral("00001"));
        QVERIFY(other != QLatin1String("00001"));
        const QString otherBars = Db::scalar(co_, bars, {other}).toString();
        for (int press = 0; press < 2; ++press) {
            QTest::keyClick(child<QLineEdit>(w, "txtSupply"), Qt::Key_F12);
            QCOMPARE(prompt.lastText(),
                     QStringLiteral("(สต๊อก วงกบบน บานเลื่อน สีอลูมิเนียมธรรมชาติ (อะโนไดซ์) 1.2 มิล ถึงขีดจำกัด -999 แล้ว) "
                                    "กรุณาระบุข้อมูล/ตัวเลขให้ถูกต้อง !"));
            QVERIFY(!w.billSaved());
        }
        QCOMPARE(value(QStringLiteral("select count(*) from jobsale")), QStringLiteral("0"));
        QCOMPARE(value(QStringLiteral("select count(*) from jobpos")), QStringLiteral("0"));
        QCOMPARE(value(QStringLiteral("select rn_running from runningid where rn_id=2")), number);
        QCOMPARE(Db::scalar(co_, bars, {QStringLiteral("00001")}).toInt(), -998);
        QCOMPARE(Db::scalar(co_, bars, {other}).toString(), otherBars);
    }
    frmSale w;
    QVERIFY(w.load());
    child<QLineEdit>(w, "txtDiscount")->clear();
    typePick(w, QStringLiteral("1"), QStringLiteral("0105+วงกบ"), QStringLiteral("1+1"));  // -998 - 1
    QTest::keyClick(child<QLineEdit>(w, "txtSupply"), Qt::Key_F12);
    QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
    QVERIFY(w.billSaved());
    QCOMPARE(Db::scalar(co_, bars, {QStringLiteral("00001")}).toInt(), -999);
    QCOMPARE(value(QStringLiteral("select count(*) from jobsale")), QStringLiteral("1"));
}

// A quantity that would take a stock count past what the program keeps (-32768) is accepted on the
// bill and refused at F12 like a count past its column: message 100 naming the material and the
// limit, for parts, whole bars and glass sheets alike, and MariaDB keeps every table as it was.
// A bill's count is at most 32,767, so the stock stands below 0 already (-10).
void TestSaleWindow::countPastWhatTheProgramKeepsIsNamed_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("rest");
    QTest::addColumn<QString>("stock");  // the stock's column, set to -10 and back to its demo value
    QTest::newRow("part RL-40") << "2" << "00+รับน้ำหนัก 40" << "0004" << "+32767"
                                << "UPDATE partprice SET pts00=%1 WHERE pt_field='0004';|200";
    QTest::newRow("whole bars") << "1" << "0105+วงกบ" << "00001" << "+32767"
                                << "UPDATE alustockm SET s0105=%1 WHERE al_field='00001';|24";
    QTest::newRow("glass sheets") << "3" << "05+" << "1" << "+32767" << "UPDATE glsstock SET gs_amount=%1 WHERE gs_no=1;|20";
}

void TestSaleWindow::countPastWhatTheProgramKeepsIsNamed()
{
    QFETCH(QString, kind);
    QFETCH(QString, entry);
    QFETCH(QString, key);
    QFETCH(QString, rest);
    QFETCH(QString, stock);
    db_->runSql(co_, stock.section(QLatin1Char('|'), 0, 0).arg(-10));
    auto restore = qScopeGuard([&] { db_->runSql(co_, stock.section(QLatin1Char('|'), 0, 0).arg(stock.section(QLatin1Char('|'), 1))); });
    const QString sums =
        QStringLiteral("checksum table jobsale, jobpos, partprice, alustockm, alustock, glsstock, partstock, runningid");
    const auto checksums = [&] {
        QStringList out;
        QSqlQuery q(Db::connection(co_));
        if (!q.exec(sums)) return QStringList{q.lastError().text()};
        while (q.next()) out << q.value(0).toString() + QLatin1Char('=') + q.value(1).toString();
        return out;
    };
    const QStringList before = checksums();
    ScriptedPrompt prompt;
    PdfViewer viewer(folder_->path());
    frmSale w;
    QVERIFY(w.load());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    child<QLineEdit>(w, "txtDiscount")->clear();
    typePickByKey(w, kind, entry, key, rest);
    QCOMPARE(sales::BillLineCount(w.bill()), 1);
    const QString material = w.bill().text(1, sales::colDesc);
    QTest::keyClick(child<QLineEdit>(w, "txtSupply"), Qt::Key_F12);
    QCOMPARE(prompt.lastText(), QStringLiteral("(สต๊อก ") + material
                                    + QStringLiteral(" ถึงขีดจำกัด -32768 แล้ว) กรุณาระบุข้อมูล/ตัวเลขให้ถูกต้อง !"));
    QVERIFY(!w.billSaved());
    QCOMPARE(checksums(), before);
}

// The close box asks before dropping a bill with lines that was never stored: No keeps the window
// and its lines, Yes closes it with nothing stored. A stored bill closes without a question.
void TestSaleWindow::closeBoxAsksBeforeDroppingAnUnstoredBill()
{
    ScriptedPrompt prompt;
    PdfViewer viewer(folder_->path());
    const QString bills = QStringLiteral("select count(*) from jobsale");
    const QString stored = value(bills);
    {
        frmSale w;
        QVERIFY(w.load());
        w.show();
        pickItem(w, QStringLiteral("1"), QStringLiteral("0105+วงกบ"), QStringLiteral("1+2"));
        prompt.answers.enqueue(false);
        QVERIFY(!w.close());
        QCOMPARE(prompt.shown.last().kind, QStringLiteral("question"));
        QVERIFY(prompt.lastPreset() == Prompt::Answer::No);  // a reflex Enter keeps the bill
        QVERIFY(w.isVisible());
        QCOMPARE(sales::BillLineCount(w.bill()), 1);
        // A new bill over the unstored one asks the same way.
        prompt.answers.enqueue(false);
        QTest::keyClick(child<QLineEdit>(w, "txtSupply"), Qt::Key_F2);
        QCOMPARE(prompt.lastText(), QStringLiteral("ต้องการเลขที่บิลขายใหม่?"));
        QVERIFY(prompt.lastPreset() == Prompt::Answer::No);
        QCOMPARE(sales::BillLineCount(w.bill()), 1);
        prompt.answers.enqueue(true);
        QVERIFY(w.close());
        QCOMPARE(value(bills), stored);
    }
    frmSale w;
    QVERIFY(w.load());
    w.show();
    pickItem(w, QStringLiteral("1"), QStringLiteral("0105+วงกบ"), QStringLiteral("1+2"));
    QTest::keyClick(child<QLineEdit>(w, "txtSupply"), Qt::Key_F12);
    QVERIFY(w.billSaved());
    const qsizetype asked = prompt.shown.size();
    QVERIFY(w.close());
    QCOMPARE(prompt.shown.size(), asked);

    // The quantity dialog names Esc as its close command: Esc closes it.
    frmEditQty quantity(w.bill(), 7, &w);
    bool closedByEscape = false;
    const ModalRunner previous = SetModalRunner([&](QDialog *d) {
        d->show();
        QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Escape);
        closedByEscape = !d->isVisible();
        return d->result();
    });
    ShowModal(&quantity);
    SetModalRunner(previous);
    QVERIFY(closedByEscape);
}

void TestSaleWindow::quotationStoresNothing()
{
    ScriptedPrompt prompt;
    PdfViewer viewer(folder_->path());
    frmSale w;
    QVERIFY(w.load());
    const QString running = value(QStringLiteral("select group_concat(rn_running order by rn_id) from runningid"));
    child<QLineEdit>(w, "txtDiscount")->setText(QStringLiteral("0"));
    pickItem(w, QStringLiteral("1"), QStringLiteral("0105+วงกบ"), QStringLiteral("1+1"));
    const QString shown = child<QLabel>(w, "Label3_1")->text();
    QTest::keyClick(child<QLineEdit>(w, "txtSupply"), Qt::Key_F4);
    QCOMPARE(viewer.requests.size(), 1);
    QVERIFY(viewer.requests[0].templatePath.endsWith(QLatin1String("rptProdQuote.json")));
    QCOMPARE(viewer.requests[0].parameters.value(4), shown);
    QVERIFY(!w.billSaved());
    QCOMPARE(w.docType(), 2);
    QCOMPARE(child<QLabel>(w, "Label3_0")->text(), QStringLiteral("เลขที่ใบส่งของ"));
    QCOMPARE(value(QStringLiteral("select count(*) from jobsale")), QStringLiteral("0"));
    QCOMPARE(value(QStringLiteral("select group_concat(rn_running order by rn_id) from runningid")), running);
    // the tax-invoice button numbers from the tax invoices' row 3, as F7 does (row 5 is the
    // billing notes'), and prints the customer's tax number as parameter 8
    const QString billingNotes = value(QStringLiteral("select rn_running from runningid where rn_id=5"));
    child<QPushButton>(w, "cmdVat")->click();
    QCOMPARE(viewer.requests.size(), 2);
    QCOMPARE(viewer.requests[1].parameters.size(), 8);
    QVERIFY(value(QStringLiteral("select rn_running from runningid where rn_id=3")).endsWith(QLatin1String("0001")));
    QCOMPARE(value(QStringLiteral("select rn_running from runningid where rn_id=5")), billingNotes);
    QCOMPARE(value(QStringLiteral("select js_running2 from jobsale")), value(QStringLiteral("select rn_running from runningid where rn_id=3")));
}

// A delivery note stored first, then its tax invoice: the invoice's number is drawn once, kept
// with the bill, shown in both bill lists and printed again on every reprint by F7 or the button.
void TestSaleWindow::taxInvoiceKeptWithItsBill()
{
    db_->runSql(co_, QStringLiteral("DELETE FROM jobsaletax; UPDATE runningid SET rn_running='IV-68-0000' WHERE rn_id=3"));
    ScriptedPrompt prompt;
    PdfViewer viewer(folder_->path());
    frmSale w;
    QVERIFY(w.load());
    auto *entry = child<QLineEdit>(w, "txtSupply");
    const QString running3 = QStringLiteral("select rn_running from runningid where rn_id=3");
    const QString running5 = QStringLiteral("select rn_running from runningid where rn_id=5");
    const QString billingNotes = value(running5);
    child<QLineEdit>(w, "txtDiscount")->setText(QStringLiteral("0"));
    pickItem(w, QStringLiteral("1"), QStringLiteral("0105+วงกบ"), QStringLiteral("1+1"));
    QTest::keyClick(entry, Qt::Key_F12);
    const QString delivery = value(QStringLiteral("select js_running2 from jobsale"));
    QVERIFY(delivery.startsWith(QLatin1String("DN-")));

    QTest::keyClick(entry, Qt::Key_F7);
    const QString invoice = value(running3);
    QVERIFY2(invoice.startsWith(QLatin1String("IV-")) && invoice.endsWith(QLatin1String("0001")), qPrintable(invoice));
    QCOMPARE(child<QLabel>(w, "Label3_1")->text(), invoice);
    QCOMPARE(viewer.requests.size(), 2);
    QCOMPARE(viewer.requests[1].parameters.value(1), invoice);
    QCOMPARE(value(QStringLiteral("select jt_running from jobsaletax where jt_js_no=(select js_no from jobsale)")), invoice);
    // reprints, by the key and by the button, carry the same number and draw none
    QTest::keyClick(entry, Qt::Key_F7);
    child<QPushButton>(w, "cmdVat")->click();
    QCOMPARE(viewer.requests.size(), 4);
    QCOMPARE(viewer.requests[2].parameters.value(1), invoice);
    QCOMPARE(viewer.requests[3].parameters.value(1), invoice);
    QCOMPARE(value(running3), invoice);
    QCOMPARE(value(running5), billingNotes);
    QCOMPARE(value(QStringLiteral("select count(*) from jobsale")), QStringLiteral("1"));
    QCOMPARE(value(QStringLiteral("select count(*) from jobsaletax")), QStringLiteral("1"));

    // both lists show the invoice under its own number, right below the bill it was issued for
    // and naming that bill; the month's total counts the bill once
    const auto bills = parties::ListSaleBills(co_, true);
    QCOMPARE(int(bills.size()), 2);
    QCOMPARE(bills[0].document, delivery);
    QCOMPARE(bills[1].document, invoice);
    QCOMPARE(bills[1].billNo, bills[0].billNo);
    QCOMPARE(bills[1].total, bills[0].total);
    const QDate today = QDate::currentDate();
    const sales::MonthBills month = sales::LoadMonthBills(co_, today.year(), today.month(), QStringLiteral("2569"));
    QCOMPARE(int(month.rows.size()), 2);
    QCOMPARE(month.rows[0].value(2), delivery);
    QCOMPARE(month.rows[1].value(2), invoice);
    QCOMPARE(month.rows[1].value(0), month.rows[0].value(0));
    QCOMPARE(formatMoney(month.total.toDouble()), month.rows[0].value(3));
    // as the clerk finds it: F3's list and the monthly list's grid hold the invoice's number in
    // their number column, on a row of the same bill
    w.setBillList([](QWidget *parent) { frmJobHistory::open(parent, {QString(), true}, QStringLiteral("เปิดแฟ้มข้อมูล")); });
    QStringList found;
    const ModalRunner lists = SetModalRunner([&](QDialog *d) {
        if (auto *history = qobject_cast<frmJobHistory *>(d))
            for (int r = 1; r < history->list()->rows(); ++r)
                found << history->list()->text(r, 0) + QLatin1Char(' ') + history->list()->text(r, 2);
        else if (auto *monthly = qobject_cast<frmJobSale *>(d))
            for (int r = 1; r < monthly->grid().rows(); ++r)
                found << monthly->grid().text(r, 0) + QLatin1Char(' ') + monthly->grid().text(r, 2);
        return int(QDialog::Rejected);
    });
    QTest::keyClick(entry, Qt::Key_F3);
    child<QPushButton>(w, "cmdOpen")->click();
    SetModalRunner(lists);
    const QString billNo = QString::number(bills[0].billNo);
    QCOMPARE(found, (QStringList{billNo + QLatin1Char(' ') + delivery, billNo + QLatin1Char(' ') + invoice,
                                 QStringLiteral("1 ") + delivery, QStringLiteral("1 ") + invoice}));

    // the next bill, printed first as a tax invoice by the button, stores under the next number
    // of the same series and keeps it on a reprint
    prompt.answers.enqueue(true);
    QTest::keyClick(entry, Qt::Key_F2);
    pickItem(w, QStringLiteral("1"), QStringLiteral("0105+วงกบ"), QStringLiteral("1+1"));
    child<QPushButton>(w, "cmdVat")->click();
    const QString second = value(running3);
    QVERIFY2(second.endsWith(QLatin1String("0002")), qPrintable(second));
    QCOMPARE(value(QStringLiteral("select js_running2 from jobsale order by js_no desc limit 1")), second);
    QTest::keyClick(entry, Qt::Key_F7);
    QCOMPARE(viewer.requests.last().parameters.value(1), second);
    QCOMPARE(value(running3), second);
    QCOMPARE(value(running5), billingNotes);
    QCOMPARE(value(QStringLiteral("select count(*) from jobsaletax")), QStringLiteral("1"));
}

// A delivery note of last month whose tax invoice is issued today: the invoice is listed in this
// month's list on a row of its own, its bill counted in last month's total only; last month's list
// shows the bill without the invoice issued since.
void TestSaleWindow::taxInvoiceListedInTheMonthItWasIssued()
{
    ScriptedPrompt prompt;
    PdfViewer viewer(folder_->path());
    frmSale w;
    QVERIFY(w.load());
    auto *entry = child<QLineEdit>(w, "txtSupply");
    pickItem(w, QStringLiteral("1"), QStringLiteral("0105+วงกบ"), QStringLiteral("1+1"));
    QTest::keyClick(entry, Qt::Key_F12);
    const QString delivery = value(QStringLiteral("select js_running2 from jobsale"));
    const QDate today = QDate::currentDate();
    const QDate lastMonth = today.addMonths(-1);
    db_->runSql(co_, QStringLiteral("UPDATE jobsale SET js_saledate=concat('%1',substr(js_saledate,11))")
                         .arg(QDate(lastMonth.year(), lastMonth.month(), 28).toString(Qt::ISODate)));
    QTest::keyClick(entry, Qt::Key_F7);
    const QString invoice = value(QStringLiteral("select jt_running from jobsaletax"));
    QVERIFY2(invoice.startsWith(QLatin1String("IV-")), qPrintable(invoice));
    const QString amount = formatMoney(value(QStringLiteral("select js_saleamt from jobsale")).toDouble());

    const sales::MonthBills issued = sales::LoadMonthBills(co_, today.year(), today.month(), QStringLiteral("2569"));
    QCOMPARE(int(issued.rows.size()), 1);
    QCOMPARE(issued.rows[0].value(2), invoice);
    QCOMPARE(issued.rows[0].value(3), amount);
    QVERIFY2(issued.rows[0].value(1).startsWith(today.toString(QStringLiteral("dd/MM/"))), qPrintable(issued.rows[0].value(1)));
    QCOMPARE(formatMoney(issued.total.toDouble()), formatMoney(0));
    const sales::MonthBills sold = sales::LoadMonthBills(co_, lastMonth.year(), lastMonth.month(), QStringLiteral("2569"));
    QCOMPARE(int(sold.rows.size()), 1);
    QCOMPARE(sold.rows[0].value(2), delivery);
    QCOMPARE(formatMoney(sold.total.toDouble()), amount);
}

// A company without VAT hands out cash bills, never tax invoices: F7 and its button number the
// cash bill from the receipts' series (row 6), whether the bill is printed first as the cash
// bill or stored first as a delivery note; the tax invoices' series stays as it was. With VAT
// the same presses number from the tax invoices' row 3.
void TestSaleWindow::cashBillNumbersFromTheReceipts_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<bool>("button");
    QTest::addColumn<bool>("storedFirst");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("VAT 0, F7") << 0 << false << false << "RC-";
    QTest::newRow("VAT 0, button") << 0 << true << false << "RC-";
    QTest::newRow("VAT 0, F12 then F7") << 0 << false << true << "RC-";
    QTest::newRow("VAT 7, F7") << 7 << false << false << "IV-";
    QTest::newRow("VAT 7, F12 then button") << 7 << true << true << "IV-";
}

void TestSaleWindow::cashBillNumbersFromTheReceipts()
{
    QFETCH(int, rate);
    QFETCH(bool, button);
    QFETCH(bool, storedFirst);
    QFETCH(QString, prefix);
    const QString reset = QStringLiteral("UPDATE runningid SET rn_running='IV-68-0000' WHERE rn_id=3;"
                                         "UPDATE runningid SET rn_running='RC-68-0000' WHERE rn_id=6;");
    db_->runSql(co_, reset);
    auto restore = qScopeGuard([&] { db_->runSql(co_, reset); });
    const auto rateGuard = companyRate(rate);
    ScriptedPrompt prompt;
    PdfViewer viewer(folder_->path());
    frmSale w;
    QVERIFY(w.load());
    pickItem(w, QStringLiteral("1"), QStringLiteral("0105+วงกบ"), QStringLiteral("1+1"));
    if (storedFirst) press(w, QStringLiteral("F12"));
    press(w, button ? QStringLiteral("button") : QStringLiteral("F7"));
    const QString used = rate == 0 ? QStringLiteral("6") : QStringLiteral("3");
    const QString other = rate == 0 ? QStringLiteral("3") : QStringLiteral("6");
    const QString number = value(QStringLiteral("select rn_running from runningid where rn_id=") + used);
    QVERIFY2(number.startsWith(prefix) && number.endsWith(QLatin1String("-0001")), qPrintable(number));
    QVERIFY2(value(QStringLiteral("select rn_running from runningid where rn_id=") + other).endsWith(QLatin1String("-0000")),
             qPrintable(value(QStringLiteral("select rn_running from runningid where rn_id=") + other)));
    QCOMPARE(child<QLabel>(w, "Label3_1")->text(), number);
    QCOMPARE(viewer.requests.last().parameters.value(1), number);
    QCOMPARE(value(QStringLiteral("select count(*) from jobsale")), QStringLiteral("1"));
}

// Every counter paper of a stored bill, printed again another day, reads the date and time the
// bill was stored (a tax invoice or cash bill issued later for a delivery note: when it was
// issued), never the clock's. The stored moments are put in the past before the reprint.
void TestSaleWindow::papersCarryTheStoredDate_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<QStringList>("presses");  // the store, any later issue, then the reprint
    QTest::addColumn<bool>("issuedLater");
    QTest::newRow("delivery note, F11") << 7 << QStringList{"F12", "F11"} << false;
    QTest::newRow("delivery note, F9") << 7 << QStringList{"F12", "F9"} << false;
    QTest::newRow("delivery note, F12 again") << 7 << QStringList{"F12", "F12"} << false;
    QTest::newRow("tax invoice stored as one, button") << 7 << QStringList{"F7", "button"} << false;
    QTest::newRow("tax invoice issued later, F7") << 7 << QStringList{"F12", "F7", "F7"} << true;
    QTest::newRow("cash bill stored as one, F7") << 0 << QStringList{"F7", "F7"} << false;
    QTest::newRow("cash bill issued later, button") << 0 << QStringList{"F12", "button", "button"} << true;
}

void TestSaleWindow::papersCarryTheStoredDate()
{
    QFETCH(int, rate);
    QFETCH(QStringList, presses);
    QFETCH(bool, issuedLater);
    const auto rateGuard = companyRate(rate);
    ScriptedPrompt prompt;
    PdfViewer viewer(folder_->path());
    frmSale w;
    QVERIFY(w.load());
    pickItem(w, QStringLiteral("1"), QStringLiteral("0105+วงกบ"), QStringLiteral("1+1"));
    for (int i = 0; i + 1 < presses.size(); ++i) press(w, presses[i]);
    QCOMPARE(value(QStringLiteral("select count(*) from jobsale")), QStringLiteral("1"));
    QCOMPARE(value(QStringLiteral("select count(*) from jobsaletax")), issuedLater ? QStringLiteral("1") : QStringLiteral("0"));
    db_->runSql(co_, QStringLiteral("UPDATE jobsale SET js_saledate='2025-03-01 09:00:00', js_time='09:00:00';"
                                    "UPDATE jobsaletax SET jt_date='2025-03-02 10:11:12';"));
    press(w, presses.last());
    QCOMPARE(viewer.pdfs.size(), presses.size());
    const bool buddhist = App::instance().settings.buddhistCalendar();
    const QString date = FormatDisplayDate(issuedLater ? QDate(2025, 3, 2) : QDate(2025, 3, 1), buddhist);
    const QString time = issuedLater ? QStringLiteral("10:11:12") : QStringLiteral("09:00:00");
    const QString pdf = pdfPages(viewer.pdfs.last()).join(QLatin1Char('\n'));
    QVERIFY2(pdf.contains(date) && pdf.contains(time), qPrintable(date + QLatin1Char(' ') + time + QLatin1Char('\n') + pdf));
    QVERIFY2(!pdf.contains(FormatDisplayDate(QDate::currentDate(), buddhist)), qPrintable(pdf));
}

// A stored bill's papers name the customer it was stored with (none for a walk-in, the name as
// typed for a walk-in who gave one), whoever the customer boxes show by the time of a reprint or of
// the tax invoice issued later: the clerk found another customer (Enter in the name box) first.
void TestSaleWindow::papersNameTheStoredCustomer_data()
{
    QTest::addColumn<QStringList>("presses");  // the store, any later issue, then the paper after the change
    QTest::addColumn<QString>("first");        // typed into the name box before the store
    QTest::addColumn<bool>("found");           // ... and Enter pressed: a customer of the register
    QTest::addColumn<QString>("then");         // the customer found after the store
    const QStringList note{"F12", "F12"}, invoice{"F7", "F7"}, later{"F12", "F7"};
    QTest::newRow("delivery note, walk-in then C0002") << note << "" << false << "C0002";
    QTest::newRow("delivery note, C0002 then C0003") << note << "C0002" << true << "C0003";
    QTest::newRow("tax invoice, walk-in then C0002") << invoice << "" << false << "C0002";
    QTest::newRow("tax invoice, C0002 then C0003") << invoice << "C0002" << true << "C0003";
    QTest::newRow("invoice issued later, walk-in then C0002") << later << "" << false << "C0002";
    QTest::newRow("invoice issued later, C0003 then C0002") << later << "C0003" << true << "C0002";
    QTest::newRow("delivery note, walk-in by name then C0003") << note << "Walk-in Somchai" << false << "C0003";
}

void TestSaleWindow::papersNameTheStoredCustomer()
{
    QFETCH(QStringList, presses);
    QFETCH(QString, first);
    QFETCH(bool, found);
    QFETCH(QString, then);
    struct Customer {
        QString name, address, taxNo;
    };
    const QMap<QString, Customer> register_{
        {QStringLiteral("C0002"), {QStringLiteral("คุณประสิทธิ์ มั่นคง"), QStringLiteral("88 หมู่ 4 ตำบลบางพูด"), QStringLiteral("0105556012345")}},
        {QStringLiteral("C0003"), {QStringLiteral("คุณสมศรี ใจงาม"), QStringLiteral("5 ซอยลาดพร้าว 71"), QString()}},
    };
    ScriptedPrompt prompt;
    PdfViewer viewer(folder_->path());
    frmSale w;
    QVERIFY(w.load());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QLineEdit *name = child<QComboBox>(w, "cboCustomer_0")->lineEdit();
    const auto type = [&](const QString &text, bool enter) {
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, text);
        if (enter) QTest::keyClick(name, Qt::Key_Return);
    };
    if (!first.isEmpty()) type(first, found);
    pickItem(w, QStringLiteral("1"), QStringLiteral("0105+วงกบ"), QStringLiteral("1+1"));
    for (int i = 0; i + 1 < presses.size(); ++i) press(w, presses[i]);
    QVERIFY(w.billSaved());
    QCOMPARE(value(QStringLiteral("select js_cs_id from jobsale")), found ? first : QString());
    type(then, true);
    QCOMPARE(child<QComboBox>(w, "cboCustomer_1")->currentText(), then);
    press(w, presses.last());
    QCOMPARE(viewer.requests.size(), presses.size());

    const Customer stored = found ? register_.value(first) : Customer{first, QString(), QString()};
    const Customer other = register_.value(then);
    const QStringList params = viewer.requests.last().parameters;
    QCOMPARE(params.value(0), stored.name);
    QVERIFY2(stored.address.isEmpty() ? params.value(4).isEmpty() : params.value(4).startsWith(stored.address),
             qPrintable(params.value(4)));
    QCOMPARE(params.value(5), found ? first : QString());
    if (presses.last() == QLatin1String("F7")) QCOMPARE(params.value(7), stored.taxNo);
    const QString paper = pdfPages(viewer.pdfs.last()).join(QLatin1Char('\n'));
    for (const QString &want : {stored.name, stored.address})
        QVERIFY2(paper.contains(want), qPrintable(want + QLatin1Char('\n') + paper));
    for (const QString &unwanted : {other.name, other.address, then})
        QVERIFY2(!paper.contains(unwanted), qPrintable(unwanted + QLatin1Char('\n') + paper));
    if (!other.taxNo.isEmpty()) QVERIFY2(!paper.contains(other.taxNo), qPrintable(paper));
}

// Another desk changes the company's VAT rate while this window is open: the next bill begun here
// (the window's first, or one after F2) is priced and stored at the new rate.
void TestSaleWindow::eachBillTakesTheCompanysVatRateAsItBegins_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::addColumn<bool>("afterF2");
    QTest::newRow("7 to 0, first bill") << 7 << 0 << false;
    QTest::newRow("7 to 0, after F2") << 7 << 0 << true;
    QTest::newRow("0 to 7, after F2") << 0 << 7 << true;
}

void TestSaleWindow::eachBillTakesTheCompanysVatRateAsItBegins()
{
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(bool, afterF2);
    const auto setRate = [&](int rate) { db_->runSql(co_, QStringLiteral("UPDATE company SET cp_tax=%1 WHERE cp_no=1;").arg(rate)); };
    setRate(before);
    auto restore = qScopeGuard([&] { setRate(7); });
    ScriptedPrompt prompt;
    PdfViewer viewer(folder_->path());
    frmSale w;
    QVERIFY(w.load());
    auto *entry = child<QLineEdit>(w, "txtSupply");
    const QString lastVat = QStringLiteral("select js_tax7 from jobsale order by js_no desc limit 1");
    if (afterF2) {
        pickItem(w, QStringLiteral("1"), QStringLiteral("0105+วงกบ"), QStringLiteral("1+1"));
        QTest::keyClick(entry, Qt::Key_F12);
        QCOMPARE(value(lastVat).toDouble() > 0, before > 0);
    }
    setRate(after);
    if (afterF2) {
        prompt.answers.enqueue(true);
        QTest::keyClick(entry, Qt::Key_F2);
    }
    pickItem(w, QStringLiteral("1"), QStringLiteral("0105+วงกบ"), QStringLiteral("1+1"));
    QTest::keyClick(entry, Qt::Key_F12);
    QCOMPARE(value(QStringLiteral("select count(*) from jobsale")).toInt(), afterF2 ? 2 : 1);
    QCOMPARE(value(lastVat).toDouble() > 0, after > 0);
    QCOMPARE(child<QPushButton>(w, "cmdVat")->text().startsWith(QStringLiteral("พิมพ์บิลเงินสด")), after == 0);
}

// F2 starts the next bill for a walk-in: the last customer's discount prices nothing of it.
void TestSaleWindow::newBillIsAWalkIn()
{
    ScriptedPrompt prompt;
    PdfViewer viewer(folder_->path());
    frmSale w;
    QVERIFY(w.load());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto *name = child<QComboBox>(w, "cboCustomer_0");
    name->setFocus();
    name->setEditText(QStringLiteral("ประสิทธิ์"));   // Thai text can't be sent as key clicks
    QTest::keyClick(name->lineEdit(), Qt::Key_Return);
    QCOMPARE(child<QLineEdit>(w, "txtDiscount")->text(), QStringLiteral("5"));
    pickItem(w, QStringLiteral("1"), QStringLiteral("0105+วงกบ"), QStringLiteral("1+1"));
    QCOMPARE(w.bill().text(1, sales::colAmount), QStringLiteral("601.92"));  // 633.60 less 5 %
    QTest::keyClick(child<QLineEdit>(w, "txtSupply"), Qt::Key_F12);
    prompt.answers.enqueue(true);
    QTest::keyClick(child<QLineEdit>(w, "txtSupply"), Qt::Key_F2);
    QVERIFY(prompt.lastPreset() == Prompt::Answer::Yes);  // the bill is stored: a new one drops nothing
    pickItem(w, QStringLiteral("1"), QStringLiteral("0105+วงกบ"), QStringLiteral("1+1"));
    QCOMPARE(w.bill().text(1, sales::colDiscount), QStringLiteral("0"));
    QCOMPARE(w.bill().text(1, sales::colAmount), QStringLiteral("633.60"));
    QTest::keyClick(child<QLineEdit>(w, "txtSupply"), Qt::Key_F12);
    QCOMPARE(value(QStringLiteral("select jp_amount from jobpos order by jp_no desc limit 1")).toDouble(), 633.60);
}

// A glass stock size written "30*42", as the job side writes sizes, is listed and sold like "30x42".
void TestSaleWindow::glassStockWrittenWithStar()
{
    db_->runSql(co_, QStringLiteral("UPDATE glsstock SET gs_size='30*42', gs_amount=5 WHERE gs_no=6"));
    auto restore = qScopeGuard([&] {
        db_->runSql(co_, QStringLiteral("UPDATE glsstock SET gs_size='30x40', gs_amount=1 WHERE gs_no=6"));
    });
    ScriptedPrompt prompt;
    PdfViewer viewer(folder_->path());
    frmSale w;
    QVERIFY(w.load());
    child<QLineEdit>(w, "txtDiscount")->setText(QStringLiteral("0"));
    child<QLineEdit>(w, "txtCode")->setText(QStringLiteral("3"));
    child<QLineEdit>(w, "txtSupply")->setText(QStringLiteral("05+"));
    bool listed = false;
    const ModalRunner previous = SetModalRunner([&](QDialog *d) {
        auto *search = qobject_cast<frmSale2 *>(d);
        if (!search) return int(QDialog::Rejected);
        const GridModel &list = search->list();
        for (int r = 1; r < list.rows(); ++r)
            if (list.text(r, 8) == QLatin1String("6")) {
                listed = true;
                auto *select = child<QLineEdit>(*search, "txtSelect");
                select->setFocus();
                QTest::keyClicks(select, list.text(r, 0) + QStringLiteral("+2"));
                QTest::keyClick(select, Qt::Key_Return);
            }
        return search->result();
    });
    w.searchItems();
    SetModalRunner(previous);
    QVERIFY(listed);
    QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
    QCOMPARE(sales::BillLineCount(w.bill()), 1);
    QVERIFY(w.bill().text(1, sales::colDesc).endsWith(QLatin1String("30*42")));
    QTest::keyClick(child<QLineEdit>(w, "txtSupply"), Qt::Key_F12);
    QCOMPARE(value(QStringLiteral("select gs_amount from glsstock where gs_no=6")).toDouble(), 3.0);
}

// Every way of changing a stored bill says to start a new one with F2, and changes nothing.
void TestSaleWindow::storedBillIsReadOnly_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Delete") << "Delete";
    QTest::newRow("Insert") << "Insert";
    QTest::newRow("item search") << "search";
    QTest::newRow("description click") << "click";
}

void TestSaleWindow::storedBillIsReadOnly()
{
    QFETCH(QString, how);
    ScriptedPrompt prompt;
    PdfViewer viewer(folder_->path());
    frmSale w;
    QVERIFY(w.load());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    child<QLineEdit>(w, "txtDiscount")->setText(QStringLiteral("0"));
    pickItem(w, QStringLiteral("1"), QStringLiteral("0105+วงกบ"), QStringLiteral("1+1"));
    auto *entry = child<QLineEdit>(w, "txtSupply");
    QTest::keyClick(entry, Qt::Key_F12);
    QVERIFY(w.billSaved());
    int modal = 0;
    const ModalRunner previous = SetModalRunner([&](QDialog *) { ++modal; return int(QDialog::Rejected); });
    if (how == QLatin1String("Delete")) {
        QTest::keyClick(entry, Qt::Key_Delete);
    } else if (how == QLatin1String("Insert")) {
        QTest::keyClick(entry, Qt::Key_Insert);
    } else if (how == QLatin1String("search")) {
        child<QLineEdit>(w, "txtCode")->setText(QStringLiteral("1"));
        entry->setText(QStringLiteral("0105+วงกบ"));
        entry->setFocus();
        QTest::keyClick(entry, Qt::Key_Return);
    } else {
        auto *grid = child<GridView>(w, "mfgSale");
        // The view shows the header row as its header: bill line 1 is the view's first row.
        const QRect cell = grid->visualRect(grid->model()->index(0, sales::colDesc));
        QVERIFY(cell.isValid());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QVERIFY(!child<QLineEdit>(w, "txtEdit")->isVisible());
    }
    SetModalRunner(previous);
    QCOMPARE(prompt.lastText(), kStoredBill);
    QCOMPARE(modal, 0);
    QCOMPARE(sales::BillLineCount(w.bill()), 1);
}

// Lines priced without VAT (flag "E"): the tax invoice, the delivery note of the same number and
// the stored bill carry one total and one VAT; the tax invoice shows the amount before VAT, the
// stored VAT and the total, and the words of that total. The customer's two-line address prints
// whole, and nothing on either page is cut or overprinted.
void TestSaleWindow::vatExclusiveLinesPrintTheStoredBill()
{
    ScriptedPrompt prompt;
    PdfViewer viewer(folder_->path());
    db_->runSql(co_, QStringLiteral("update aluinfo set al_incvat='E' where al_field='00001'"));
    frmSale w;
    QVERIFY(w.load());
    child<QComboBox>(w, "cboCustomer_0")->setEditText(QStringLiteral("ประสิทธิ์"));
    w.searchCustomers();
    QCOMPARE(child<QComboBox>(w, "cboCustomer_1")->currentText(), QStringLiteral("C0002"));
    pickItem(w, QStringLiteral("1"), QStringLiteral("0105+วงกบ"), QStringLiteral("1+2"));
    QCOMPARE(w.bill().text(1, sales::colVatFlag), QStringLiteral("E"));
    QTest::keyClick(child<QLineEdit>(w, "txtSupply"), Qt::Key_F7);
    QTest::keyClick(child<QLineEdit>(w, "txtSupply"), Qt::Key_F11);
    db_->runSql(co_, QStringLiteral("update aluinfo set al_incvat='I' where al_field='00001'"));
    QCOMPARE(viewer.requests.size(), 2);
    QVERIFY(viewer.requests[0].templatePath.endsWith(QLatin1String("rptPosInv.json")));

    const double total = value(QStringLiteral("select js_saleamt from jobsale")).toDouble();
    const double vat = value(QStringLiteral("select js_tax7 from jobsale")).toDouble();
    QVERIFY(vat > 0);
    const auto money = [](double v) { return QLocale(QLocale::English).toString(v, 'f', 2); };
    const QString invoice = pdfPages(viewer.pdfs[0]).join(QLatin1Char('\n'));
    for (const QString &want : {money(total - vat), money(vat), money(total), ThaiBahtText(total)})
        QVERIFY2(invoice.contains(want), qPrintable(want + QLatin1Char('\n') + invoice));
    // Nothing of the bill's amount is added on top of it.
    const double lineVat = w.bill().text(1, sales::colVat).toDouble();
    QVERIFY2(!invoice.contains(money(total + lineVat)), qPrintable(invoice));
    const QString note = pdfPages(viewer.pdfs[1]).join(QLatin1Char('\n'));
    QVERIFY2(note.contains(money(total)), qPrintable(note));
    QVERIFY2(note.contains(ThaiBahtText(total)), qPrintable(note));
    for (const QString &page : {invoice, note}) {
        QVERIFY2(page.contains(QStringLiteral("88 หมู่ 4 ตำบลบางพูด")), qPrintable(page));
        QVERIFY2(page.contains(QStringLiteral("นนทบุรี 11120")), qPrintable(page));
    }
    QVERIFY2(viewer.findings.isEmpty(), qPrintable(viewer.findings.join(QLatin1Char('\n'))));
}

void TestSaleWindow::quantityDialog()
{
    ScriptedPrompt prompt;
    frmSale w;
    QVERIFY(w.load());
    child<QLineEdit>(w, "txtDiscount")->setText(QStringLiteral("5"));
    pickItem(w, QStringLiteral("1"), QStringLiteral("0105+วงกบ"), QStringLiteral("1+2"));
    QStringList typed{QStringLiteral("1+0"), QStringLiteral("1+3")};
    const ModalRunner previous = SetModalRunner([&](QDialog *d) {
        auto *edit = qobject_cast<frmEditQty *>(d);
        if (!edit) return int(QDialog::Rejected);
        for (const QString &t : typed) {
            child<QLineEdit>(*edit, "txtEditQty")->setText(t);
            edit->enter();
        }
        return edit->result();
    });
    QTest::keyClick(child<QLineEdit>(w, "txtSupply"), Qt::Key_Insert);
    SetModalRunner(previous);
    // 3 x 601.92; the VAT label follows: 1,805.76 x 7 / 107
    QCOMPARE(w.bill().text(1, sales::colQty), QStringLiteral("3"));
    QCOMPARE(child<QLabel>(w, "lblTotal_0")->text(), QStringLiteral("1,805.76"));
    QCOMPARE(child<QLabel>(w, "lblTotal_1")->text(), QStringLiteral("118.13"));
    QCOMPARE(prompt.shown.first().text, kMessage13);  // 1+0 refused first
}

// The counter's figures typed key by key: the cut surcharge in the search window and a new count
// in the quantity dialog, each read once by its box's kind and handed on as a number. What the box
// takes is what the line is priced at and MariaDB keeps (a grouped figure included); what it
// refuses is named and adds or changes nothing. SL-101: 633.60 a bar 600 long, 30 cm cut.
void TestSaleWindow::typedFiguresReachTheBill_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("qty");     // the line's quantity (the surcharge: jp_qty as stored)
    QTest::addColumn<QString>("amount");  // the line's amount (the surcharge: jp_amount as stored)
    // 30 x 633.60 x 1.5 / 600 = 47.52 -> 47.00
    QTest::newRow("surcharge 50") << "txtRate" << "50" << true << "30" << "47.00";
    // 30 x 633.60 x 1.125 / 600 = 35.64 -> 35.00
    QTest::newRow("surcharge with a point") << "txtRate" << "12.5" << true << "30" << "35.00";
    // blank: none, 31.68 -> 31.00
    QTest::newRow("surcharge blank") << "txtRate" << "" << true << "30" << "31.00";
    // 30 x 633.60 x 10.99 / 600 = 348.1632 -> 348.00
    QTest::newRow("surcharge largest") << "txtRate" << "999" << true << "30" << "348.00";
    QTest::newRow("surcharge grouped, one past") << "txtRate" << "1,000" << false << "" << "";
    QTest::newRow("surcharge with a minus") << "txtRate" << "-5" << false << "" << "";
    QTest::newRow("surcharge finer than the box") << "txtRate" << "12.555" << false << "" << "";
    // line 1, two bars picked: 1,267.20
    QTest::newRow("count grouped") << "txtEditQty" << "1+1,200" << true << "1200" << "760,320.00";
    QTest::newRow("count with a point") << "txtEditQty" << "1+2.5" << false << "2" << "1,267.20";
    QTest::newRow("count with a minus") << "txtEditQty" << "1+-1" << false << "2" << "1,267.20";
    QTest::newRow("count largest") << "txtEditQty" << "1+32767" << true << "32767" << "20,761,171.20";
    QTest::newRow("count one past") << "txtEditQty" << "1+32768" << false << "2" << "1,267.20";
}

void TestSaleWindow::typedFiguresReachTheBill()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(bool, taken);
    QFETCH(QString, qty);
    QFETCH(QString, amount);
    const QString bars = value(QStringLiteral("select s0105 from alustockm where al_field='00001'"));
    auto stock = stockAsListed();
    auto restore = qScopeGuard([&] {
        db_->runSql(co_, QStringLiteral("update alustockm set s0105=%1 where al_field='00001';").arg(bars));
    });
    ScriptedPrompt prompt;
    PdfViewer viewer(folder_->path());
    frmSale w;
    bool accepted = false;
    QString refusal;
    // Types into `name` of the dialog shown and presses Enter there (the search window: the
    // surcharge first, then the pick of SL-101's row).
    const auto answer = [&](const QString &name, const QString &text, const QString &pick) {
        return [&, name, text, pick](QDialog *d) {
            auto *edit = child<QLineEdit>(*d, qPrintable(name));
            edit->setFocus();
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Backspace);
            QTest::keyClicks(edit, text);
            QLineEdit *enter = edit;
            if (auto *search = qobject_cast<frmSale2 *>(d)) {
                const GridModel &list = search->list();
                int row = 1;
                while (row < list.rows() && list.text(row, 1) != QLatin1String("00001")) ++row;
                enter = child<QLineEdit>(*search, "txtSelect");
                enter->setFocus();
                QTest::keyClicks(enter, QString::number(row) + pick);
            }
            QTest::keyClick(enter, Qt::Key_Return);
            accepted = d->result() == QDialog::Accepted;
            if (!accepted && !prompt.shown.isEmpty()) refusal = prompt.lastText();
            return accepted ? d->result() : int(QDialog::Rejected);
        };
    };
    if (box == QLatin1String("txtRate")) {
        QVERIFY(w.load());
        child<QLineEdit>(w, "txtDiscount")->setText(QStringLiteral("0"));
        auto *code = child<QLineEdit>(w, "txtCode");
        code->setFocus();
        QTest::keyClicks(code, QStringLiteral("1"));
        auto *supply = child<QLineEdit>(w, "txtSupply");
        supply->setFocus();
        supply->setText(QStringLiteral("0105+วงกบ"));
        const ModalRunner previous = SetModalRunner(answer(box, typed, QStringLiteral("-30")));
        QTest::keyClick(supply, Qt::Key_Return);
        SetModalRunner(previous);
        QCOMPARE(accepted, taken);
        QCOMPARE(sales::BillLineCount(w.bill()), taken ? 1 : 0);
        if (taken) {
            QTest::keyClick(supply, Qt::Key_F12);
            QVERIFY2(w.billSaved(), qPrintable(prompt.lastText()));
            QCOMPARE(value(QStringLiteral("select cast(jp_qty as double) from jobpos")), qty);
            QCOMPARE(formatMoney(Db::scalar(co_, QStringLiteral("select jp_amount from jobpos")).toDouble()), amount);
        }
    } else {
        billOfOnePick(w, QStringLiteral("1"), QStringLiteral("0105+วงกบ"), QStringLiteral("00001"), QStringLiteral("+2"), false);
        const ModalRunner previous = SetModalRunner(answer(box, typed, QString()));
        QTest::keyClick(child<QLineEdit>(w, "txtSupply"), Qt::Key_Insert);
        SetModalRunner(previous);
        QCOMPARE(accepted, taken);
        QCOMPARE(w.bill().text(1, sales::colQty), qty);
        QCOMPARE(w.bill().text(1, sales::colAmount), amount);
        QCOMPARE(child<QLabel>(w, "lblTotal_0")->text(), amount);
    }
    // A refusal names the box and what it takes.
    if (!taken) QVERIFY2(refusal.startsWith(QLatin1Char('(')) && refusal.endsWith(kMessage100), qPrintable(refusal));
}

// Insert on a line priced by its cut length: a new figure would sell a cut never priced, so the
// line stays as picked, and the clerk is told which line it is, how it was sold and what to do
// instead; the dialog stays open for another line.
void TestSaleWindow::newCountOfAWeightOrCutLineSaysWhyNot_data()
{
    QTest::addColumn<QString>("pick");
    QTest::addColumn<QString>("how");
    QTest::newRow("cut") << "1-100" << "ตัดขาย";
}

// Insert typed key by key on a bill of a count line (2 bars) and a weight line (1 bar, 2.5 kg):
// what the line sells by decides what the quantity takes. A weight line takes kilograms to the
// gram, so "2+2.7" makes it 2.7 kg at its rate per kilogram, its bar as picked, and F12 stores and
// prints that; a count line takes whole pieces only, and a minus is refused on either, never made a
// credit. A refusal names the box and what it takes and changes nothing.
void TestSaleWindow::newQuantityByWhatTheLineSells_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("refusal");  // the start of the message of a refusal
    QTest::newRow("kilograms with a fraction") << "2+2.7" << true << "";
    QTest::newRow("kilograms to the gram") << "2+2.125" << true << "";
    QTest::newRow("kilograms finer than a gram") << "2+2.1255" << false << "(น้ำหนัก กก.:";
    QTest::newRow("kilograms negative") << "2+-1" << false << "(น้ำหนัก กก.:";
    QTest::newRow("pieces with a fraction") << "1+2.7" << false << "(จำนวน:";
    QTest::newRow("pieces negative") << "1+-1" << false << "(จำนวน:";
}

void TestSaleWindow::newQuantityByWhatTheLineSells()
{
    QFETCH(QString, typed);
    QFETCH(bool, taken);
    QFETCH(QString, refusal);
    const QString bars = value(QStringLiteral("select s0105 from alustockm where al_field='00001'"));
    auto restore = qScopeGuard([&] {
        db_->runSql(co_, QStringLiteral("update alustockm set s0105=%1 where al_field='00001';").arg(bars));
    });
    ScriptedPrompt prompt;
    PdfViewer viewer(folder_->path());
    frmSale w;
    showWithBars(w, {QStringLiteral("1+2"), QStringLiteral("1+1+2.5")});
    QCOMPARE(sales::BillLineCount(w.bill()), 2);
    const sales::BillLine count = w.bill().line(1), weight = w.bill().line(2);
    QVERIFY(weight.weight == Fixed::fromDouble(2.5));
    bool closed = false;
    const ModalRunner previous = SetModalRunner([&](QDialog *d) {
        auto *edit = qobject_cast<frmEditQty *>(d);
        if (!edit) return int(QDialog::Rejected);
        auto *box = child<QLineEdit>(*edit, "txtEditQty");
        box->setFocus();
        QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key_Return);
        closed = edit->result() == QDialog::Accepted;
        return edit->result();
    });
    QTest::keyClick(child<QLineEdit>(w, "txtSupply"), Qt::Key_Insert);
    SetModalRunner(previous);
    QCOMPARE(closed, taken);
    if (!taken) {
        QVERIFY2(prompt.lastText().startsWith(refusal) && prompt.lastText().endsWith(kMessage100), qPrintable(prompt.lastText()));
        QCOMPARE(w.bill().line(1), count);
        QCOMPARE(w.bill().line(2), weight);
        return;
    }
    const double kg = typed.mid(2).toDouble();
    const QString amount = formatMoney(roundHalfEven(kg * weight.price.toDouble(), 2));
    QCOMPARE(w.bill().text(2, sales::colWeight), typed.mid(2));
    QCOMPARE(w.bill().text(2, sales::colQty), QStringLiteral("1"));
    QCOMPARE(w.bill().text(2, sales::colAmount), amount);
    QCOMPARE(w.bill().line(1), count);
    QTest::keyClick(child<QLineEdit>(w, "txtSupply"), Qt::Key_F12);
    QVERIFY2(w.billSaved(), qPrintable(prompt.lastText()));
    QCOMPARE(formatMoney(Db::scalar(co_, QStringLiteral("select jp_amount from jobpos order by jp_no desc limit 1")).toDouble()), amount);
    // The paper: the kilograms at the rate make the amount.
    QCOMPARE(viewer.pdfs.size(), 1);
    const QString pdf = test::pdfPages(viewer.pdfs[0]).join(QLatin1Char('\n'));
    QVERIFY2(pdf.contains(typed.mid(2)) && pdf.contains(amount), qPrintable(pdf));
}

void TestSaleWindow::newCountOfAWeightOrCutLineSaysWhyNot()
{
    QFETCH(QString, pick);
    QFETCH(QString, how);
    ScriptedPrompt prompt;
    frmSale w;
    QVERIFY(w.load());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    pickItem(w, QStringLiteral("1"), QStringLiteral("0105+วงกบ"), QStringLiteral("1+2"));
    pickItem(w, QStringLiteral("1"), QStringLiteral("0105+วงกบ"), pick);
    QCOMPARE(sales::BillLineCount(w.bill()), 2);
    const QString amount = w.bill().text(2, sales::colAmount), total = child<QLabel>(w, "lblTotal_0")->text();
    bool open = false;
    const ModalRunner previous = SetModalRunner([&](QDialog *d) {
        auto *edit = qobject_cast<frmEditQty *>(d);
        if (!edit) return int(QDialog::Rejected);
        auto *box = child<QLineEdit>(*edit, "txtEditQty");
        QTest::keyClicks(box, QStringLiteral("2+3"));
        QTest::keyClick(box, Qt::Key_Return);
        open = edit->result() != QDialog::Accepted;
        return edit->result();
    });
    QTest::keyClick(child<QLineEdit>(w, "txtSupply"), Qt::Key_Insert);
    SetModalRunner(previous);
    QVERIFY(open);
    QCOMPARE(prompt.lastText(),
             QStringLiteral("(ลำดับ 2 %1: ลบรายการแล้วเลือกใหม่) ").arg(how) + kMessage13);
    QCOMPARE(w.bill().text(2, sales::colAmount), amount);
    QCOMPARE(child<QLabel>(w, "lblTotal_0")->text(), total);
}

// Every window of the counter, opened as the clerk opens it (the sale window, the search by Enter,
// the line dialog by Insert, the monthly list by its button) and a message box over it, has a fixed
// frame: a caption with its close box only, no minimise, maximise or help box, and a size it keeps.
void TestSaleWindow::counterWindowsHaveAFixedFrame()
{
    const auto frameOf = [](QWidget *d) {
        if (d->layout()) d->layout()->activate();
        const Qt::WindowFlags f = d->windowFlags();
        const bool fixed = (f & Qt::CustomizeWindowHint) && (f & Qt::WindowCloseButtonHint) &&
                           !(f & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint)) &&
                           d->minimumSize() == d->maximumSize();
        return QString::fromLatin1(d->metaObject()->className()) + (fixed ? QString() : QStringLiteral(" not fixed"));
    };
    ScriptedPrompt prompt;
    frmSale w;
    showWithBars(w, {QStringLiteral("1+2")});
    QCOMPARE(frameOf(&w), QStringLiteral("qv::frmSale"));
    QStringList seen;
    const ModalRunner previous = SetModalRunner([&](QDialog *d) {
        d->show();
        seen << frameOf(d);
        return int(QDialog::Rejected);
    });
    auto *supply = child<QLineEdit>(w, "txtSupply");
    supply->setFocus();
    QTest::keyClick(supply, Qt::Key_Return);
    QTest::keyClick(supply, Qt::Key_Insert);
    child<QPushButton>(w, "cmdOpen")->click();
    SetModalRunner(previous);
    QCOMPARE(seen, (QStringList{"qv::frmSale2", "qv::frmEditQty", "qv::frmJobSale"}));
    // A message box of the running program, over the sale window.
    QString box;
    QTimer::singleShot(0, [&] {
        if (auto *m = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            box = frameOf(m);
            m->accept();
        }
    });
    w.activateWindow();
    WidgetPrompt().message(kMessage13, QStringLiteral("ระบุข้อมูล"), Prompt::Icon::Information);
    QCOMPARE(box, QStringLiteral("QMessageBox"));
}

// Enter held down in the pick box or the quantity box: its first press takes the line and closes
// the dialog, and its repeats (flagged as repeats, as the platform sends them) go to the sale
// window's entry box, where Enter opens the search again. They must end with the dialog: the
// search opens once, no message comes, and F12 stores one bill of one line.
void TestSaleWindow::enterHeldThroughADialogStaysInIt_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("qty");
    QTest::newRow("pick box") << "pick" << "2";
    QTest::newRow("quantity box") << "quantity" << "3";
}

void TestSaleWindow::enterHeldThroughADialogStaysInIt()
{
    QFETCH(QString, dialog);
    QFETCH(QString, qty);
    ScriptedPrompt prompt;
    PdfViewer viewer(folder_->path());
    frmSale w;
    QVERIFY(w.load());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto *supply = child<QLineEdit>(w, "txtSupply");
    auto enter = [](QWidget *to, bool press, bool repeat) {
        QTest::simulateEvent(to, press, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), repeat);
    };
    if (dialog == QLatin1String("quantity"))
        pickItem(w, QStringLiteral("1"), QStringLiteral("0105+วงกบ"), QStringLiteral("1+2"));
    int searches = 0, quantities = 0;
    const ModalRunner previous = SetModalRunner([&](QDialog *d) {
        d->show();
        QLineEdit *box = nullptr;
        bool first = false;
        if (auto *search = qobject_cast<frmSale2 *>(d)) {
            box = child<QLineEdit>(*search, "txtSelect");
            first = ++searches == 1 && dialog == QLatin1String("pick");
        } else if (auto *edit = qobject_cast<frmEditQty *>(d)) {
            box = child<QLineEdit>(*edit, "txtEditQty");
            first = ++quantities == 1;
        } else {
            return int(QDialog::Rejected);
        }
        box->setFocus();
        if (first) {
            QTest::keyClicks(box, dialog == QLatin1String("pick") ? QStringLiteral("1+2") : QStringLiteral("1+3"));
            enter(box, true, false);  // pressed, and held
        } else {
            enter(box, true, true);   // a dialog opened again gets the held key's repeats
        }
        return d->result();
    });
    supply->setFocus();
    if (dialog == QLatin1String("pick")) {
        child<QLineEdit>(w, "txtCode")->setText(QStringLiteral("1"));
        supply->setText(QStringLiteral("0105+วงกบ"));
        QTest::keyClick(supply, Qt::Key_Return);  // opens the search
    } else {
        QTest::keyClick(supply, Qt::Key_Insert);  // opens the quantity box
    }
    // The dialog took the line and closed; the key is still down and repeats in the entry box,
    // where the focus went back.
    for (int i = 0; i < 4; ++i)
        enter(supply, true, true);
    enter(supply, false, false);
    SetModalRunner(previous);
    QCOMPARE(searches, dialog == QLatin1String("pick") ? 1 : 0);
    QCOMPARE(quantities, dialog == QLatin1String("pick") ? 0 : 1);
    QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
    QCOMPARE(sales::BillLineCount(w.bill()), 1);
    QCOMPARE(w.bill().text(1, sales::colQty), qty);

    QTest::keyClick(supply, Qt::Key_F12);
    QVERIFY(w.billSaved());
    QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
    QCOMPARE(value(QStringLiteral("select count(*) from jobsale")), QStringLiteral("1"));
    QCOMPARE(value(QStringLiteral("select count(*) from jobpos")), QStringLiteral("1"));
    QCOMPARE(value(QStringLiteral("select jp_qty from jobpos")).toDouble(), qty.toDouble());
}

// The search window's lists by kind and stock choice, checked specs, and the shared help text.
void TestSaleWindow::searchLists()
{
    ScriptedPrompt prompt;
    sales::SaleBill bill;
    sales::PickContext ctx;
    ctx.specCode = QStringLiteral("0105");
    frmSale2 search(bill);
    QVERIFY(search.load(co_, ctx, QStringLiteral("วงกบ"), QStringLiteral("ซม.")));
    GridModel &list = search.list();
    QCOMPARE(list.text(1, 1), QStringLiteral("00001"));
    QCOMPARE(list.text(1, 4), QStringLiteral("633.60"));
    search.listStock(1);  // the off-cuts of natural 1.2 mm, whatever the search text
    QCOMPARE(list.text(0, 4), QStringLiteral("ยาว ซม."));
    int r = 1;
    while (r < list.rows() && list.text(r, 6) != QLatin1String("4")) ++r;  // the demo's off-cut 4
    QVERIFY(r < list.rows());
    QCOMPARE(list.text(r, 1), QStringLiteral("00001"));
    QCOMPARE(list.text(r, 4), QStringLiteral("165.00"));
    QCOMPARE(list.text(r, 9), QStringLiteral("I"));
    // a cut from the off-cut of two pieces
    child<QLineEdit>(search, "txtSelect")->setText(QStringLiteral("%1-100").arg(r));
    QVERIFY(search.pick());
    QCOMPARE(bill.text(1, sales::colStock), QStringLiteral("C65"));
    QCOMPARE(bill.text(1, sales::colGroup), QStringLiteral("4"));

    const auto glass = sales::ListSaleItems(co_, sales::ItemKind::Glass, false, QStringLiteral("05"), QString());
    QVERIFY(!glass.empty());
    QCOMPARE(glass[0][3], QStringLiteral("กระจกใส 5 มม. 48x72"));
    QCOMPARE(glass[0][9], QStringLiteral("I"));
    QCOMPARE(test::errorOf([&] { sales::ListSaleItems(co_, sales::ItemKind::Aluminium, false, QStringLiteral("0199"), QString()); }), 3021);
    QCOMPARE(test::errorOf([&] { sales::ListSaleItems(co_, sales::ItemKind::Aluminium, false, QStringLiteral("01;x"), QString()); }), 3021);
    QCOMPARE(test::errorOf([&] { sales::ListSaleItems(co_, sales::ItemKind::Parts, false, QStringLiteral("9"), QString()); }), 3021);

    const QString help = QStringLiteral("it's a \\ test\nบรรทัดสอง");
    sales::WriteSaleNotes(co_, QStringLiteral("2"), help, sales::ReadSaleNotes(co_, QStringLiteral("2")));
    QCOMPARE(sales::ReadSaleNotes(co_, QStringLiteral("2")), help);
}

// Enter in the item or customer box runs that box's search and nothing else: no button of the
// window is pressed with it (the customer register opened after every item search).
void TestSaleWindow::enterOpensOnlyItsOwnSearch_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("item found") << "txtSupply" << "0105+วงกบ" << QStringList{QStringLiteral("frmSale2")};
    QTest::newRow("item not found") << "txtSupply" << "0105+ไม่มีสินค้านี้" << QStringList{};
    QTest::newRow("customer") << "cboCustomer_0" << "ประสิทธิ์" << QStringList{};
}

void TestSaleWindow::enterOpensOnlyItsOwnSearch()
{
    QFETCH(QString, box);
    QFETCH(QString, entry);
    QFETCH(QStringList, expected);
    ScriptedPrompt prompt;
    frmSale w;
    QVERIFY(w.load());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QStringList opened;
    const ModalRunner previous = SetModalRunner([&](QDialog *d) {
        opened << d->objectName();
        return int(QDialog::Rejected);
    });
    QWidget *target = nullptr;
    if (box == QLatin1String("txtSupply")) {
        child<QLineEdit>(w, "txtCode")->setText(QStringLiteral("1"));
        child<QLineEdit>(w, "txtDiscount")->clear();  // a walk-in sale: no customer, no discount
        target = child<QLineEdit>(w, "txtSupply");
        static_cast<QLineEdit *>(target)->setText(entry);
    } else {
        auto *name = child<QComboBox>(w, "cboCustomer_0");
        name->setEditText(entry);
        target = name->lineEdit();
    }
    target->setFocus();
    QTest::keyClick(target, Qt::Key_Return);
    SetModalRunner(previous);
    QCOMPARE(opened, expected);
}

void TestSaleWindow::descriptionEditedInPlace()
{
    ScriptedPrompt prompt;
    frmSale w;
    QVERIFY(w.load());
    child<QLineEdit>(w, "txtDiscount")->setText(QStringLiteral("0"));
    pickItem(w, QStringLiteral("1"), QStringLiteral("0105+วงกบ"), QStringLiteral("1+1"));
    auto *grid = child<GridView>(w, "mfgSale");
    auto *editor = child<QLineEdit>(w, "txtEdit");
    grid->setCurrentCell(1, sales::colDesc);
    QVERIFY(grid->beginEdit());
    editor->setText(QStringLiteral("วงกบบน (ตัดพิเศษ)"));
    QCOMPARE(grid->grid()->text(1, sales::colDesc), QStringLiteral("วงกบบน (ตัดพิเศษ)"));  // shows at once
    // Delete inside the editor deletes the character after the cursor, not the line.
    int opened = 0;
    const ModalRunner previous = SetModalRunner([&](QDialog *) { ++opened; return int(QDialog::Rejected); });
    editor->setCursorPosition(0);
    QTest::keyClick(editor, Qt::Key_Delete);
    SetModalRunner(previous);
    QCOMPARE(opened, 0);
    QCOMPARE(grid->grid()->text(1, sales::colDesc), QStringLiteral("งกบบน (ตัดพิเศษ)"));
    QCOMPARE(sales::BillLineCount(w.bill()), 1);
    grid->commitEditor();
    QCOMPARE(w.bill().line(1).desc, QStringLiteral("งกบบน (ตัดพิเศษ)"));  // the line's own once taken
    grid->setCurrentCell(1, sales::colAmount);
    QVERIFY(!grid->beginEdit());  // only the description is edited in place
}

// A description typed in place is its line's once a command acts on the bill, and a stored bill is
// its lines as they were pressed: typing on in the editor that was open at F12 changes neither the
// grid nor a reprint, which show what MariaDB holds.
void TestSaleWindow::descriptionTypedIsTheStoredLine()
{
    ScriptedPrompt prompt;
    PdfViewer viewer(folder_->path());
    frmSale w;
    QVERIFY(w.load());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    child<QLineEdit>(w, "txtDiscount")->setText(QStringLiteral("0"));
    typePickByKey(w, QStringLiteral("1"), QStringLiteral("0105+วงกบ"), QStringLiteral("00001"), QStringLiteral("+2"));
    QCOMPARE(sales::BillLineCount(w.bill()), 1);
    auto *grid = child<GridView>(w, "mfgSale");
    auto *editor = child<QLineEdit>(w, "txtEdit");
    grid->setCurrentCell(1, sales::colDesc);
    QVERIFY(grid->beginEdit());
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("SL-101 cut to order"));
    QTest::keyClick(editor, Qt::Key_F12);
    QVERIFY2(w.billSaved(), qPrintable(prompt.lastText()));
    const QString stored = value(QStringLiteral("select jp_desc from jobpos"));
    QCOMPARE(stored, QStringLiteral("SL-101 cut to order"));
    QTest::keyClicks(editor, QStringLiteral(" and more"));
    QCOMPARE(grid->grid()->text(1, sales::colDesc), stored);
    QCOMPARE(w.bill().text(1, sales::colDesc), stored);
    QTest::keyClick(child<QLineEdit>(w, "txtSupply"), Qt::Key_F9);  // printed again, stored once
    QCOMPARE(viewer.pdfs.size(), 2);
    QCOMPARE(value(QStringLiteral("select count(*) from jobpos")), QStringLiteral("1"));
    const QString paper = pdfPages(viewer.pdfs[1]).join(QLatin1Char('\n'));
    QVERIFY2(paper.contains(stored) && !paper.contains(QStringLiteral("and more")), qPrintable(paper));
}

void TestSaleWindow::monthListNeedsItsRight()
{
    ScriptedPrompt prompt;
    QStringList asked;
    int opened = 0;
    const ModalRunner previous = SetModalRunner([&](QDialog *) { ++opened; return int(QDialog::Rejected); });
    frmSale w;
    QVERIFY(w.load());
    w.setRightsCheck([&](const QString &command) { asked << command; return true; });
    child<QPushButton>(w, "cmdOpen")->click();
    child<QPushButton>(w, "cmdAddCustomer")->click();
    SetModalRunner(previous);
    QCOMPARE(asked, (QStringList{"mnuReportSale", "mnuDataCust"}));
    QCOMPARE(opened, 0);
}

void TestSaleWindow::monthList()
{
    db_->runSql(co_, QStringLiteral(
        "INSERT INTO jobsale VALUES (1,'C0001','DN-1','9:05:07',100.5,'2024-03-15 09:05:07','U','0',0),"
        "(2,'','DN-2','10:00:00',200.25,'2024-03-16 10:00:00','U','0',0),"
        "(3,'C0002','DN-3','10:00:00',50,'2024-04-01 10:00:00','U','0',0),"
        "(4,'C0002','DN-4','10:00:00',70,'2023-03-01 10:00:00','U','0',0)"));
    ScriptedPrompt prompt;
    frmJobSale w;
    QVERIFY(w.load(QDate(2024, 3, 20)));
    auto *months = child<QComboBox>(w, "cboMonth_0");
    QCOMPARE(months->currentText(), QStringLiteral("มีนาคม 2567"));
    QCOMPARE(months->itemText(10), QStringLiteral("พฤศจิกายน 2567"));
    GridModel &g = w.grid();
    QCOMPARE(g.rows(), 3);
    QCOMPARE(g.rowTexts(1), (QStringList{"1", "16/03/2567 10:00:00", "DN-2", "200.25", "", ""}));
    QCOMPARE(g.rowTexts(2), (QStringList{"2", "15/03/2567 9:05:07", "DN-1", "100.50", "C0001", "คุณวิภา แสงทอง"}));
    QCOMPARE(child<QLabel>(w, "Label3")->text(), QStringLiteral("300.75"));
    w.loadMonth(1);  // February: no bills
    QCOMPARE(g.rows(), 2);
    QCOMPARE(g.text(1, 0), QString());
    QCOMPARE(child<QLabel>(w, "Label3")->text(), QStringLiteral("0.00"));
}

void TestSaleWindow::typePickByKey(frmSale &w, const QString &kind, const QString &entry, const QString &key,
                                   const QString &rest, bool offcuts)
{
    auto *code = child<QLineEdit>(w, "txtCode");
    code->setFocus();
    code->selectAll();
    QTest::keyClicks(code, kind);
    auto *supply = child<QLineEdit>(w, "txtSupply");
    supply->setFocus();
    supply->setText(entry);
    const int keyColumn = kind == QLatin1String("3") ? 8 : offcuts ? 6 : 1;
    const ModalRunner previous = SetModalRunner([&](QDialog *d) {
        auto *search = qobject_cast<frmSale2 *>(d);
        if (!search) return int(QDialog::Rejected);
        const GridModel &list = search->list();
        if (offcuts) {  // the list choice moved to "สต๊อกเศษ" from the keyboard
            auto *stock = child<QComboBox>(*search, "cboStock");
            stock->setFocus();
            QTest::keyClick(stock, Qt::Key_Down);
            if (!list.text(0, 4).startsWith(QStringLiteral("ยาว"))) qFatal("the off-cut list is not shown");
        }
        int row = 1;
        while (row < list.rows() && list.text(row, keyColumn) != key) ++row;
        if (row >= list.rows()) qFatal("no row %s in the search list", qPrintable(key));
        auto *select = child<QLineEdit>(*search, "txtSelect");
        select->setFocus();
        QTest::keyClicks(select, list.text(row, 0) + rest);
        QTest::keyClick(select, Qt::Key_Return);
        return search->result();
    });
    QTest::keyClick(supply, Qt::Key_Return);
    SetModalRunner(previous);
}

// Counter bills typed as a clerk types them, each worked out by hand, in companies whose VAT rate
// (company profile 1) is 7, 0 and 10 %: what the window shows, what jobsale and jobpos hold and
// what the paper prints are one total and one VAT, the sum of the lines, and every VAT caption of
// the paper names the company's rate. A line's VAT at rate r: "I" amount - round(amount x 100 /
// (100 + r)), "E" round(amount x r / 100), exempt 0; a company at 0 % charges none. The bill's
// VAT is the sum of its lines' VAT; its total the amounts plus the VAT of "E" lines.
// Prices of the demo: SL-101 633.60 a bar ("I", 600 long, hollow: 160 a kilogram in natural
// anodised), RL-40 35.00 and RL-80 65.00 a piece, clear 5 mm glass 45.00 a square foot (sheet
// 48x72, stock row 1, 20 sheets).
using Steps = QStringList;
using Checks = QList<QPair<QString, double>>;
Q_DECLARE_METATYPE(Checks)

void TestSaleWindow::billFiguresAgreeEverywhere_data()
{
    QTest::addColumn<int>("rate");        // cp_tax of company profile 1
    QTest::addColumn<QString>("setup");
    QTest::addColumn<Steps>("steps");     // disc:, cust:, pick:kind|entry|key|rest, qty:, del:
    QTest::addColumn<QString>("key");     // the document key: F12, F7, or the quotation button Quote
    QTest::addColumn<QString>("total");   // empty: nothing is stored
    QTest::addColumn<QString>("vat");
    QTest::addColumn<QString>("refused"); // a message shown while typing the lines
    QTest::addColumn<Checks>("checks");
    const QString bar = QStringLiteral("pick:1|0105+วงกบ|00001|");
    const QString rl40 = QStringLiteral("pick:2|00+รับน้ำหนัก 40|0004|");
    const QString rl80 = QStringLiteral("pick:2|00+รับน้ำหนัก 80|0005|");
    const QString glass = QStringLiteral("pick:3|05+|1|");
    const QString e80 = QStringLiteral("UPDATE partprice SET pt_incvat='E' WHERE pt_field='0005';");
    const QString message100 = QStringLiteral("กรุณาระบุข้อมูล/ตัวเลขให้ถูกต้อง !");
    const QString bars = QStringLiteral("select s0105 from alustockm where al_field='00001'");
    const QString sheets = QStringLiteral("select gs_amount from glsstock where gs_no=1");
    const QString glassRows = QStringLiteral("select count(*) from glsstock");
    const QString emptyOffcuts = QStringLiteral("select count(*) from alustock where as_long<=0");
    const QString countRefused = QStringLiteral("(จำนวน: จำนวนเต็ม 1 ถึง 32,767) ") + message100;
    const QString lineQty = QStringLiteral("select sum(jp_qty) from jobpos");

    // 2 x 633.60 = 1,267.20, VAT 1,267.20 - 1,184.30 = 82.90; cut 150: 150 x 950.40 / 600 = 237.60
    // -> 237.00, VAT 237.00 - 221.50 = 15.50. The bill's VAT is what its total contains,
    // 1,504.20 x 7 / 107 = 98.41, not the lines' 82.90 + 15.50 = 98.40
    QTest::newRow("count and cut, 0 %") << 7 << "" << Steps{"disc:0", bar + "+2", bar + "-150"} << "F12" << "1,504.20"
                                        << "98.41" << "" << Checks{{bars, 21}};
    // RL-80 "E": 2 x 65.00 = 130.00 + VAT 9.10; RL-40 "I": 3 x 35.00 = 105.00, VAT 6.87.
    // Total 139.10 + 105.00 = 244.10 (not 235.00), VAT 9.10 + 6.87 = 15.97 (not 15.37)
    QTest::newRow("E and I parts, tax invoice") << 7 << e80 << Steps{"disc:0", rl80 + "+2", rl40 + "+3"} << "F7"
                                                << "244.10" << "15.97" << "" << Checks{};
    // 10 %: RL-80 "E" 2 x 58.50 = 117.00 + 8.19; SL-101 570.24, VAT 570.24 - 532.93 = 37.31.
    // Total 117.00 + 8.19 + 570.24 = 695.43, VAT 45.50
    QTest::newRow("E and I, 10 %") << 7 << e80 << Steps{"disc:10", rl80 + "+2", bar + "+1"} << "F12" << "695.43" << "45.50"
                                   << "" << Checks{{bars, 23}};
    // RL-40 exempt: 105.00 without VAT; SL-101 633.60, VAT 633.60 - 592.15 = 41.45.
    // Total 738.60, VAT 41.45 (not 738.60 x 7 / 107 = 48.32)
    QTest::newRow("exempt and I") << 7 << "UPDATE partprice SET pt_incvat='N' WHERE pt_field='0004';"
                                  << Steps{"disc:0", rl40 + "+3", bar + "+1"} << "F12" << "738.60" << "41.45" << ""
                                  << Checks{};
    // 2.5 kg at 160 less 10 % = 360.00, VAT 360.00 - 336.45 = 23.55; RL-80 "E" 58.50 + 4.10.
    // Total 360.00 + 58.50 + 4.10 = 422.60, VAT 27.65
    QTest::newRow("weight and E, 10 %") << 7 << e80 << Steps{"disc:10", bar + "+1+2.5", rl80 + "+1"} << "F12" << "422.60"
                                        << "27.65" << "" << Checks{{bars, 23}};
    // 100 %: every line 0.00 and its VAT 0
    QTest::newRow("discount 100 %") << 7 << e80 << Steps{"disc:100", bar + "+2", rl80 + "+1"} << "F12" << "0.00" << "0.00"
                                    << "" << Checks{{bars, 22}};
    // 101 % is refused at the search: no line, no bill
    QTest::newRow("discount 101 %") << 7 << "" << Steps{"disc:101", bar + "+2"} << "F12" << "" << ""
                                    << QStringLiteral("(ส่วนลด: 0 ถึง 100 ทศนิยมไม่เกิน 2 ตำแหน่ง %) ") + message100
                                    << Checks{{bars, 24}};
    // 48*72 is the whole 48x72 sheet: 48 x 72 / 144 = 24 sq ft x 45 = 1,080.00, VAT
    // 1,080.00 - 1,009.35 = 70.65; one sheet less and no off-cut
    QTest::newRow("glass, whole sheet") << 7 << "" << Steps{"disc:0", glass + "+1+48*72+1"} << "F12" << "1,080.00" << "70.65"
                                        << "" << Checks{{sheets, 19}, {glassRows, 8}};
    // two 48 x 36 halves: 12 sq ft x 45 = 540.00, 2 x 486.00 = 972.00, VAT 972.00 - 908.41 = 63.59;
    // the rest 48 x (72 - 72) is no off-cut
    QTest::newRow("glass halves, 10 %") << 7 << "" << Steps{"disc:10", glass + "+1+48*36+2"} << "F12" << "972.00" << "63.59"
                                        << "" << Checks{{sheets, 19}, {glassRows, 8}};
    // the whole 600 bar cut: 950.40 -> 950.00, VAT 950.00 - 887.85 = 62.15; no off-cut of length 0
    QTest::newRow("cut the whole bar") << 7 << "" << Steps{"disc:0", bar + "-600"} << "F12" << "950.00" << "62.15" << ""
                                       << Checks{{bars, 23}, {emptyOffcuts, 0}};
    // 5,000,000,000,000 kg: past what a weight takes, refused where it is typed; the bill keeps
    // SL-101 633.60, VAT 41.45
    QTest::newRow("weight past the range") << 7 << "" << Steps{"disc:0", bar + "+1", bar + "+1+5000000000000"} << "F12"
                                           << "633.60" << "41.45"
                                           << QStringLiteral("(น้ำหนัก กก.: 0 ถึง 999,999.999 ทศนิยมไม่เกิน 3 ตำแหน่ง) ") + message100
                                           << Checks{{bars, 23}};
    // 99,999,999,999 x 633.60 = 63,359,999,999,366.40: the quantity editor refuses it
    QTest::newRow("quantity past the range") << 7 << "" << Steps{"disc:0", bar + "+1", "qty:1+99999999999"} << "F12"
                                             << "633.60" << "41.45" << countRefused << Checks{{bars, 23}};
    // A count of bars is whole and above 0 on both paths of the bill, the search and the quantity
    // editor: 2.5 or 0.5 is refused where it is typed, never charged in full and kept as its whole
    // part, and a minus never turns a line into a credit that puts bars back into stock.
    QTest::newRow("search 2.5 refused") << 7 << "" << Steps{"disc:0", bar + "+2.5"} << "F12" << "" << "" << countRefused
                                        << Checks{{bars, 24}};
    QTest::newRow("search 0.5 refused") << 7 << "" << Steps{"disc:0", bar + "+0.5"} << "F12" << "" << "" << countRefused
                                        << Checks{{bars, 24}};
    QTest::newRow("search 1,5 refused") << 7 << "" << Steps{"disc:0", bar + "+1,5"} << "F12" << "" << "" << countRefused
                                        << Checks{{bars, 24}};
    QTest::newRow("editor 2.5 refused") << 7 << "" << Steps{"disc:0", bar + "+1", "qty:1+2.5"} << "F12" << "633.60"
                                        << "41.45" << countRefused << Checks{{bars, 23}, {lineQty, 1}};
    QTest::newRow("editor 1+-3 refused") << 7 << "" << Steps{"disc:0", bar + "+1", "qty:1+-3"} << "F12" << "633.60"
                                         << "41.45" << countRefused << Checks{{bars, 23}, {lineQty, 1}};
    // 3 picked, 2 typed in the editor: 1,267.20 stored, two bars out of stock
    QTest::newRow("search 3, editor 2") << 7 << "" << Steps{"disc:0", bar + "+3", "qty:1+2"} << "F12" << "1,267.20"
                                        << "82.90" << "" << Checks{{bars, 22}, {lineQty, 2}};
    // RL-80 "E" 130.00 + 9.10 and SL-101 633.60 (41.45); SL-101 deleted: 139.10, VAT 9.10
    QTest::newRow("E line kept after a delete") << 7 << e80 << Steps{"disc:0", rl80 + "+2", bar + "+1", "del:2"} << "F12"
                                                << "139.10" << "9.10" << "" << Checks{{bars, 24}};
    // the 5 % customer, then a search that finds no one: a walk-in bill at 0 %, 633.60
    QTest::newRow("no-match search clears the discount")
        << 7 << "" << Steps{"cust:ประสิทธิ์", "cust:ไม่มีลูกค้านี้", bar + "+1"} << "F12" << "633.60" << "41.45"
        << QStringLiteral("ไม่พบรายการที่ค้นหาในระบบฐานข้อมูล") << Checks{};
    // the customer's 5 %: 3 x 33.25 = 99.75, VAT 99.75 - 93.22 = 6.53; the key's tax invoice names
    // the buyer's tax number
    QTest::newRow("tax invoice by key, customer") << 7 << "" << Steps{"cust:ประสิทธิ์", rl40 + "+3"} << "F7" << "99.75"
                                                  << "6.53" << "" << Checks{};
    // The same kinds of line at 0 % and 10 %, by hand.
    struct AtRates {
        const char *name;
        QString setup;
        Steps steps;
        QString key;
        QString total[2], vat[2];  // at 0 %, at 10 %
        Checks checks;
    };
    const QList<AtRates> atRates{
        // RL-80 "E" 130.00: 0 % none, 10 % 13.00; RL-40 "I" 105.00: 10 % 105.00 - 95.45 = 9.55.
        // 0 %: 235.00, VAT 0.00; 10 %: 130.00 + 13.00 + 105.00 = 248.00, VAT 22.55
        {"E and I parts, tax invoice", e80, {"disc:0", rl80 + "+2", rl40 + "+3"}, "F7", {"235.00", "248.00"},
         {"0.00", "22.55"}, {}},
        {"E and I parts, delivery note", e80, {"disc:0", rl80 + "+2", rl40 + "+3"}, "F12", {"235.00", "248.00"},
         {"0.00", "22.55"}, {}},
        {"E and I parts, quotation", e80, {"disc:0", rl80 + "+2", rl40 + "+3"}, "Quote", {"235.00", "248.00"},
         {"0.00", "22.55"}, {}},
        // RL-40 exempt 105.00; SL-101 633.60 "I": 10 % 633.60 - 576.00 = 57.60
        {"exempt and I", "UPDATE partprice SET pt_incvat='N' WHERE pt_field='0004';",
         {"disc:0", rl40 + "+3", bar + "+1"}, "F12", {"738.60", "738.60"}, {"0.00", "57.60"}, {}},
        // 2.5 kg x 144.00 = 360.00 "I": 10 % 360.00 - 327.27 = 32.73; RL-80 "E" 58.50: 10 % 5.85.
        // 0 %: 418.50; 10 %: 360.00 + 58.50 + 5.85 = 424.35, VAT 38.58
        {"weight and E, 10 %", e80, {"disc:10", bar + "+1+2.5", rl80 + "+1"}, "F12", {"418.50", "424.35"},
         {"0.00", "38.58"}, {{bars, 23}}},
        // 2 bars 1,267.20 "I": 10 % 1,267.20 - 1,152.00 = 115.20; cut 150: 237.00, 237.00 - 215.45 = 21.55
        {"count and cut", "", {"disc:0", bar + "+2", bar + "-150"}, "F12", {"1,504.20", "1,504.20"},
         {"0.00", "136.75"}, {{bars, 21}}},
        // the whole 48x72 sheet 1,080.00 "I": 10 % 1,080.00 - 981.82 = 98.18
        {"glass, whole sheet", "", {"disc:0", glass + "+1+48*72+1"}, "F12", {"1,080.00", "1,080.00"},
         {"0.00", "98.18"}, {{sheets, 19}}},
        // 3 x 35.00 "I" changed to 5 in the quantity dialog: 175.00, 10 % 175.00 - 159.09 = 15.91
        {"quantity changed", "", {"disc:0", rl40 + "+3", "qty:1+5"}, "F12", {"175.00", "175.00"}, {"0.00", "15.91"}, {}},
    };
    for (const AtRates &r : atRates)
        for (const int i : {0, 1}) {
            const int rate = i == 0 ? 0 : 10;
            QTest::addRow("%s, VAT %d %%", r.name, rate) << rate << r.setup << r.steps << r.key << r.total[i] << r.vat[i]
                                                     << QString() << r.checks;
        }
}

void TestSaleWindow::billFiguresAgreeEverywhere()
{
    QFETCH(int, rate);
    QFETCH(QString, setup);
    QFETCH(Steps, steps);
    QFETCH(QString, key);
    QFETCH(QString, total);
    QFETCH(QString, vat);
    QFETCH(QString, refused);
    QFETCH(Checks, checks);
    const QString reset = QStringLiteral(
        "UPDATE partprice SET pt_incvat='I' WHERE pt_field IN ('0004','0005'); UPDATE glsstock SET gs_amount=20 WHERE gs_no=1;"
        "UPDATE alustockm SET s0105=24 WHERE al_field='00001'; DELETE FROM glsstock WHERE gs_no>8;"
        "DELETE FROM alustock WHERE as_long<=0; UPDATE company SET cp_tax=7 WHERE cp_no=1;");
    db_->runSql(co_, reset + setup + QStringLiteral("UPDATE company SET cp_tax=%1 WHERE cp_no=1;").arg(rate));
    auto restore = qScopeGuard([&] { db_->runSql(co_, reset); });
    ScriptedPrompt prompt;
    PdfViewer viewer(folder_->path());
    frmSale w;
    QVERIFY(w.load());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto *entry = child<QLineEdit>(w, "txtSupply");
    for (const QString &step : steps) {
        const QString how = step.section(QLatin1Char(':'), 0, 0), what = step.section(QLatin1Char(':'), 1);
        if (how == QLatin1String("disc")) {
            auto *discount = child<QLineEdit>(w, "txtDiscount");
            discount->setFocus();
            discount->clear();
            QTest::keyClicks(discount, what);
        } else if (how == QLatin1String("cust")) {
            auto *name = child<QComboBox>(w, "cboCustomer_0");
            name->setFocus();
            name->setEditText(what);  // Thai is put in: Qt Test types no Thai
            QTest::keyClick(name->lineEdit(), Qt::Key_Return);
        } else if (how == QLatin1String("pick")) {
            const QStringList p = what.split(QLatin1Char('|'));
            typePickByKey(w, p[0], p[1], p[2], p[3]);
        } else {  // qty: / del: in the line dialog of Insert / Delete
            const ModalRunner previous = SetModalRunner([&](QDialog *d) {
                auto *edit = qobject_cast<frmEditQty *>(d);
                if (!edit) return int(QDialog::Rejected);
                auto *box = child<QLineEdit>(*edit, "txtEditQty");
                QTest::keyClicks(box, what);
                QTest::keyClick(box, Qt::Key_Return);
                return edit->result();
            });
            QTest::keyClick(entry, how == QLatin1String("qty") ? Qt::Key_Insert : Qt::Key_Delete);
            SetModalRunner(previous);
        }
    }
    QStringList shown;
    for (const auto &m : prompt.shown) shown << m.text;
    if (refused.isEmpty()) QVERIFY2(shown.isEmpty(), qPrintable(shown.join(QLatin1Char('\n'))));
    else QVERIFY2(shown.contains(refused), qPrintable(shown.join(QLatin1Char('\n'))));

    const bool quote = key == QLatin1String("Quote");
    if (quote) child<QPushButton>(w, "cmdQuote")->click();
    else QTest::keyClick(entry, key == QLatin1String("F7") ? Qt::Key_F7 : Qt::Key_F12);
    const QString paper = viewer.pdfs.isEmpty() ? QString() : pdfPages(viewer.pdfs[0]).join(QLatin1Char('\n'));
    // Every VAT caption names the company's rate; a company at 0 % prints none on the note and
    // the quotation.
    static const QRegularExpression caption(QStringLiteral("ภาษีมูลค่าเพิ่ม\\s*(\\d+)\\s*%"));
    int captions = 0;
    for (auto m = caption.globalMatch(paper); m.hasNext(); ++captions)
        QCOMPARE(m.next().captured(1).toInt(), rate);
    if (key == QLatin1String("F7") && rate != 0) QVERIFY2(captions > 0, qPrintable(paper));
    if (rate == 0) QVERIFY2(captions == 0, qPrintable(paper));
    if (quote) {
        // A quotation stores nothing: the window and the paper agree.
        QVERIFY(!w.billSaved());
        QCOMPARE(child<QLabel>(w, "lblTotal_0")->text(), total);
        QCOMPARE(child<QLabel>(w, "lblTotal_1")->text(), vat);
        QCOMPARE(viewer.requests.size(), 1);
        QVERIFY(viewer.requests[0].templatePath.endsWith(rate == 0 ? QLatin1String("rptProdQuoteN.json")
                                                                   : QLatin1String("rptProdQuote.json")));
        QVERIFY2(paper.contains(total), qPrintable(total + QLatin1Char('\n') + paper));
        QVERIFY2(paper.contains(ThaiBahtText(parseRequiredNumber(total).value_or(0))), qPrintable(paper));
        if (rate != 0) QVERIFY2(paper.contains(vat), qPrintable(vat + QLatin1Char('\n') + paper));
    } else if (total.isEmpty()) {
        QVERIFY(!w.billSaved());
        QCOMPARE(value(QStringLiteral("select count(*) from jobsale")), QStringLiteral("0"));
    } else {
        QVERIFY(w.billSaved());
        // the window
        QCOMPARE(child<QLabel>(w, "lblTotal_0")->text(), total);
        QCOMPARE(child<QLabel>(w, "lblTotal_1")->text(), vat);
        // the store, and the sum of its lines
        const auto money = [](const QVariant &v) { return formatMoney(v.toDouble()); };
        QCOMPARE(money(Db::scalar(co_, QStringLiteral("select js_saleamt from jobsale"))), total);
        QCOMPARE(money(Db::scalar(co_, QStringLiteral("select js_tax7 from jobsale"))), vat);
        QCOMPARE(money(Db::scalar(co_, QStringLiteral(
                     "select sum(jp_amount + case when jp_vatflag='E' then jp_vat else 0 end) from jobpos"))), total);
        // the bill's VAT is what the total of its taxed lines contains at the company's rate
        QCOMPARE(money(Db::scalar(co_, QStringLiteral(
                     "select round(sum(case jp_vatflag when 'E' then jp_amount + jp_vat when 'I' then jp_amount else 0 end)"
                     " * ? / (100 + ?), 2) from jobpos"), {rate, rate})), vat);
        // the paper
        QCOMPARE(viewer.pdfs.size(), 1);
        QStringList printed{total};
        const double amount = parseRequiredNumber(total).value_or(0);
        if (amount > 0) printed << ThaiBahtText(amount);
        if (key == QLatin1String("F7")) {
            printed << vat << formatMoney(amount - parseRequiredNumber(vat).value_or(0));
            if (steps.first().startsWith(QLatin1String("cust:"))) printed << QStringLiteral("0105556012345");
        }
        for (const QString &t : printed) QVERIFY2(paper.contains(t), qPrintable(t + QLatin1Char('\n') + paper));
        // the lines: the grid shows the bill's records, and MariaDB holds them
        const sales::SaleBill &bill = w.bill();
        const GridLook *grid = child<GridView>(w, "mfgSale")->grid();
        QStringList lines;
        for (int r = 1; r <= bill.lineCount(); ++r) {
            const sales::BillLine &l = bill.line(r);
            for (int c = 1; c < sales::BillColumns; ++c) QCOMPARE(grid->text(r, c), l.text(c));
            lines << QStringList{l.table, l.field, l.desc, sales::PlainText(l.qty), sales::PlainText(l.price),
                                 sales::PlainText(l.discount), sales::PlainText(l.amount), sales::PlainText(l.vat), l.vatFlag}
                         .join(QLatin1Char('|'));
        }
        QCOMPARE(value(QStringLiteral("select group_concat(concat_ws('|',jp_table,jp_field,jp_desc,cast(jp_qty as double),"
                                      "cast(jp_price as double),cast(jp_discount as double),cast(jp_amount as double),"
                                      "cast(jp_vat as double),jp_vatflag) order by jp_no separator '\n') from jobpos")),
                 lines.join(QLatin1Char('\n')));
    }
    for (const auto &[sql, expected] : checks) QCOMPARE(Db::scalar(co_, sql).toDouble(), expected);
}

// A bill of one line typed as a clerk types it and stored with F9, for every kind of stock row the
// counter takes from, of one piece and of several, taken whole and in part: the rows after. The
// pieces a row keeps keep their size; a rest row of one piece taken whole goes. Demo stock:
// off-cut 5 SL-101 175 x 1, off-cut 6 SL-103 112 x 3 (natural 1.2 mm); glass row 1 clear 5 mm
// sheets 48x72 x 20, rest row 5 24x36 x 3, rest row 6 tinted 5 mm 30x40 x 1.
void TestSaleWindow::stockRowsAfterTheBill_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("offcuts");
    QTest::addColumn<QString>("key");    // the off-cut's as_no, or the glass stock row
    QTest::addColumn<QString>("rest");   // the expression after the row number
    QTest::addColumn<QString>("rows");   // statement giving the stock rows after
    QTest::addColumn<QString>("after");
    const QString offcuts = QStringLiteral(
        "select group_concat(concat(as_no,':',cast(as_long as double),'x',cast(as_amount as double)) order by as_no) "
        "from alustock where as_no in (5,6) or as_no>9");
    const QString glass = QStringLiteral(
        "select group_concat(concat(gs_no,':',gs_size,'x',cast(gs_amount as double)) order by gs_no) from glsstock "
        "where gs_no in (1,5,6) or gs_no>8");
    const QString sl = QStringLiteral("0105+วงกบ");
    // 112 x 3 taken whole (n-112): two pieces of 112 are left, not two of 0
    QTest::newRow("off-cut of three pieces, whole") << "1" << sl << true << "6" << "-112" << offcuts << "5:175x1,6:112x2";
    // 100 of one piece: two of 112 left and the rest 12 an off-cut of its own
    QTest::newRow("off-cut of three pieces, part") << "1" << sl << true << "6" << "-100" << offcuts
                                                   << "5:175x1,6:112x2,10:12x1";
    QTest::newRow("off-cut of one piece, whole") << "1" << sl << true << "5" << "-175" << offcuts << "6:112x3";
    QTest::newRow("off-cut of one piece, part") << "1" << sl << true << "5" << "-100" << offcuts << "5:75x1,6:112x3";
    QTest::newRow("glass rest of three, one sold") << "3" << "05+" << false << "5" << "+1" << glass
                                                   << "1:48x72x20,5:24x36x2,6:30x40x1";
    QTest::newRow("glass rest of one, sold") << "3" << "05+" << false << "6" << "+1" << glass << "1:48x72x20,5:24x36x3";
    // 24*36 twice across a 48x72 sheet: the rest 24x24 is a rest row of its own
    QTest::newRow("glass sheet cut") << "3" << "05+" << false << "1" << "+1+24*36+2" << glass
                                     << "1:48x72x19,5:24x36x3,6:30x40x1,9:24x24x1";
    // 12*30 from the 24x36 rest: turned to 30 x 12, the rest |24 - 30| x |36 - 12| = 6x24
    QTest::newRow("glass rest cut") << "3" << "05+" << false << "5" << "+1+12*30+1" << glass
                                    << "1:48x72x20,5:24x36x2,6:30x40x1,9:6x24x1";
}

void TestSaleWindow::stockRowsAfterTheBill()
{
    QFETCH(QString, kind);
    QFETCH(QString, entry);
    QFETCH(bool, offcuts);
    QFETCH(QString, key);
    QFETCH(QString, rest);
    QFETCH(QString, rows);
    QFETCH(QString, after);
    auto restore = stockAsListed();
    ScriptedPrompt prompt;
    PdfViewer viewer(folder_->path());
    frmSale w;
    billOfOnePick(w, kind, entry, key, rest, offcuts);
    if (QTest::currentTestFailed()) return;
    QTest::keyClick(child<QLineEdit>(w, "txtSupply"), Qt::Key_F9);
    QVERIFY2(w.billSaved(), qPrintable(prompt.lastText()));
    QCOMPARE(value(rows), after);
}

// Another desk sells the stock a picked line names before this desk stores its bill: nothing is
// stored, and the message names the line (which row of the bill, what it is) and what happened to
// it, so the clerk picks that line again instead of searching the material codes.
void TestSaleWindow::stockTakenMeanwhileNamesTheLine_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("offcuts");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("rest");
    QTest::addColumn<QString>("meanwhile");  // the other desk's sale
    QTest::addColumn<QString>("said");       // what the message says of the line
    const QString sl = QStringLiteral("0105+วงกบ");
    const QString gone = QStringLiteral("ไม่มีในสต๊อกแล้ว (ขายหรือลบไปแล้ว)");
    QTest::newRow("off-cut sold whole") << "1" << sl << true << "5" << "-100" << "DELETE FROM alustock WHERE as_no=5" << gone;
    QTest::newRow("off-cut shortened") << "1" << sl << true << "5" << "-150" << "UPDATE alustock SET as_long=75 WHERE as_no=5"
                                       << QStringLiteral("เหลือไม่พอตัด");
    QTest::newRow("glass rest sold") << "3" << "05+" << false << "6" << "+1" << "DELETE FROM glsstock WHERE gs_no=6" << gone;
}

void TestSaleWindow::stockTakenMeanwhileNamesTheLine()
{
    QFETCH(QString, kind);
    QFETCH(QString, entry);
    QFETCH(bool, offcuts);
    QFETCH(QString, key);
    QFETCH(QString, rest);
    QFETCH(QString, meanwhile);
    QFETCH(QString, said);
    auto restore = stockAsListed();
    ScriptedPrompt prompt;
    frmSale w;
    billOfOnePick(w, kind, entry, key, rest, offcuts);
    if (QTest::currentTestFailed()) return;
    db_->runSql(co_, meanwhile);
    const auto stockNow = [this] {
        return value(QStringLiteral("select concat((select count(*) from alustock),'/',(select count(*) from glsstock),'/',"
                                    "(select sum(as_long) from alustock))"));
    };
    const QString stock = stockNow();
    QTest::keyClick(child<QLineEdit>(w, "txtSupply"), Qt::Key_F9);
    QVERIFY(!w.billSaved());
    QCOMPARE(value(QStringLiteral("select count(*) from jobsale")), QStringLiteral("0"));
    QCOMPARE(stockNow(), stock);
    const QString text = prompt.lastText();
    QVERIFY2(text.contains(QStringLiteral("รายการที่ 1 ") + w.bill().line(1).desc.trimmed()), qPrintable(text));
    QVERIFY2(text.contains(said), qPrintable(text));
}

// A cut typed at the counter in a millimetre login is millimetres: "1-300" is 30 cm of the bar, not
// 300 cm; the bill keeps the centimetres the stock keeps (the unit column says "ซม."), the paper
// names the cut as typed, and the off-cut left is what is left of the bar. SL-101 633.60, 600 long,
// cut at 50 % on top: 950.40 a bar.
void TestSaleWindow::cutTypedInTheLoginsUnit_data()
{
    QTest::addColumn<int>("multiplier");
    QTest::addColumn<bool>("offcuts");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("rest");
    QTest::addColumn<QString>("qty");      // jp_qty, centimetres
    QTest::addColumn<QString>("amount");   // jp_amount
    QTest::addColumn<QString>("printed");  // the cut as the paper names it (the description wraps before it)
    QTest::addColumn<QString>("offcut");   // the off-cut rows of SL-101 after
    // 30 x 950.40 / 600 = 47.52 -> 47.00; 570 left of the bar
    QTest::newRow("mm 300") << 10 << false << "00001" << "-300" << "30" << "47.00" << " 300 มม.) ***" << "5:175,new:570";
    // 150.5 x 950.40 / 600 = 238.39 -> 238.00; 449.5 left
    QTest::newRow("mm 1505") << 10 << false << "00001" << "-1505" << "150.5" << "238.00" << " 1505 มม.) ***"
                             << "5:175,new:449.5";
    QTest::newRow("cm 30") << 1 << false << "00001" << "-30" << "30" << "47.00" << " 30 ซม.) ***" << "5:175,new:570";
    // off-cut 5, 175 cm: 1000 mm taken, 75 cm left where it lies; 100 x 950.40 / 600 = 158.40 -> 158.00
    QTest::newRow("mm off-cut 1000") << 10 << true << "5" << "-1000" << "100" << "158.00" << " 1000 มม.) ***" << "5:75";
}

void TestSaleWindow::cutTypedInTheLoginsUnit()
{
    QFETCH(int, multiplier);
    QFETCH(bool, offcuts);
    QFETCH(QString, key);
    QFETCH(QString, rest);
    QFETCH(QString, qty);
    QFETCH(QString, amount);
    QFETCH(QString, printed);
    QFETCH(QString, offcut);
    const QString reset = QStringLiteral(
        "DELETE FROM alustock WHERE as_no>9; UPDATE alustockm SET s0105=24 WHERE al_field='00001';"
        "REPLACE INTO alustock VALUES (5,'00001','SL-101',3,'05','01',175,1,'A2'),(6,'00003','SL-103',3,'05','01',112,3,'B1');");
    db_->runSql(co_, reset);
    LoginValues &login = App::instance().login;
    login.LengthMultiplier = qint16(multiplier);
    login.LengthUnitLabel = multiplier == 10 ? QStringLiteral("มม.") : QStringLiteral("ซม.");
    auto restore = qScopeGuard([&] {
        db_->runSql(co_, reset);
        login.LengthMultiplier = 1;
        login.LengthUnitLabel = QStringLiteral("ซม.");
    });
    ScriptedPrompt prompt;
    PdfViewer viewer(folder_->path());
    frmSale w;
    QVERIFY(w.load());
    auto *discount = child<QLineEdit>(w, "txtDiscount");
    discount->setFocus();
    QTest::keyClicks(discount, QStringLiteral("0"));
    typePickByKey(w, QStringLiteral("1"), QStringLiteral("0105+วงกบ"), key, rest, offcuts);
    QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
    QCOMPARE(sales::BillLineCount(w.bill()), 1);
    QCOMPARE(w.bill().text(1, sales::colUnit), QStringLiteral("ซม."));
    QTest::keyClick(child<QLineEdit>(w, "txtSupply"), Qt::Key_F12);
    QVERIFY2(w.billSaved(), qPrintable(prompt.lastText()));
    QCOMPARE(value(QStringLiteral("select cast(jp_qty as double) from jobpos")), qty);
    QCOMPARE(formatMoney(Db::scalar(co_, QStringLiteral("select jp_amount from jobpos")).toDouble()), amount);
    // The new off-cut's number is one never given before, whatever the earlier cases gave.
    QCOMPARE(value(QStringLiteral("select group_concat(concat(if(as_no>9,'new',as_no),':',cast(as_long as double)) order by as_no) "
                                  "from alustock where as_field='00001' and (as_no=5 or as_no>9)")),
             offcut);
    const QString paper = pdfPages(viewer.pdfs.value(0)).join(QLatin1Char('\n'));
    QVERIFY2(paper.contains(printed), qPrintable(paper.mid(paper.indexOf(QStringLiteral("วงกบ")) - 200, 900)));
    QVERIFY2(paper.contains(amount), qPrintable(paper));
}

// What makes a paper a tax invoice or prices it before VAT: a company without VAT prints none of
// these, on any paper of the counter.
static const QStringList kVatWords{QStringLiteral("ใบกำกับภาษี"), QStringLiteral("TAX INVOICE"),
                                   QStringLiteral("ก่อนภาษี"), QStringLiteral("ภาษีมูลค่าเพิ่ม")};

// Every command of the counter that prints, in a company at 7 % and in one without VAT (the clerk's
// keys and buttons on a bill of one bar), and every counter template of the Report folder that
// says tax invoice or before VAT: each has its twin without VAT, which says neither. Every paper
// prints the line's discount beside its price, as every paper is handed it.
void TestSaleWindow::everyCounterPaperFollowsTheCompanysVatRate_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("paper");      // the template printed
    QTest::addColumn<QStringList>("present");
    const QString invoice = QStringLiteral("เลขที่ใบกำกับภาษี");
    struct Command {
        const char *command;
        QString at7, at0;
        QStringList present7, present0;
    };
    const QList<Command> commands{
        {"F7", "rptPosInv", "rptPosInvN", {"ใบกำกับภาษี", "TAX INVOICE", "มูลค่าก่อนภาษี", "ภาษีมูลค่าเพิ่ม 7%"},
         {"บิลเงินสด", "CASH BILL / RECEIPT"}},
        {"cmdVat", "rptPosInv", "rptPosInvN", {"ใบกำกับภาษี", "TAX INVOICE", "มูลค่าก่อนภาษี"}, {"บิลเงินสด", "RECEIPT"}},
        {"F4", "rptProdQuote", "rptProdQuoteN", {"ใบเสนอราคา", "มูลค่าก่อนภาษี"}, {"ใบเสนอราคา"}},
        {"cmdQuote", "rptProdQuote", "rptProdQuoteN", {"ใบเสนอราคา", "มูลค่าก่อนภาษี"}, {"ใบเสนอราคา"}},
        {"F12", "rptPosF12", "rptPosF12", {"ใบส่งของชั่วคราว"}, {"ใบส่งของชั่วคราว"}},
        {"F11", "rptPosF11", "rptPosF11", {"ใบส่งของชั่วคราว"}, {"ใบส่งของชั่วคราว"}},
        {"F9", "rptPosF9", "rptPosF9", {"ใบส่งของ"}, {"ใบส่งของ"}},
    };
    for (const Command &c : commands) {
        QTest::addRow("%s, VAT 7 %%", c.command) << 7 << QString::fromLatin1(c.command) << c.at7 << c.present7;
        QTest::addRow("%s, no VAT", c.command) << 0 << QString::fromLatin1(c.command) << c.at0 << c.present0;
    }
    // The counter's templates (those reading the bill's lines, table pos) that say tax invoice or
    // before VAT, as the Report folder holds them: none may reach a company without VAT.
    const QDir report(QStringLiteral(QV_SOURCE_DIR "/Report"));
    for (const QString &name : report.entryList({QStringLiteral("rpt*.json")})) {
        QFile f(report.filePath(name));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        if (!text.contains(QLatin1String("\"table\": \"pos\""))) continue;
        bool says = false;
        for (const QString &w : kVatWords.mid(0, 3)) says = says || text.contains(w);
        if (!says) continue;
        const QString base = name.chopped(5);
        QVERIFY2(sales::NoVatTwins().contains(base), qPrintable(base + QStringLiteral(" has no paper without VAT")));
        QTest::addRow("template %s", qPrintable(base)) << 0 << QString() << sales::CounterTemplate(base, 0) << QStringList();
    }
}

void TestSaleWindow::everyCounterPaperFollowsTheCompanysVatRate()
{
    QFETCH(int, rate);
    QFETCH(QString, command);
    QFETCH(QString, paper);
    QFETCH(QStringList, present);
    if (command.isEmpty()) {
        // a template row: its twin without VAT says none of the words
        QFile f(QStringLiteral(QV_SOURCE_DIR "/Report/") + paper + QStringLiteral(".json"));
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(paper));
        const QString text = QString::fromUtf8(f.readAll());
        for (const QString &w : kVatWords.mid(0, 3)) QVERIFY2(!text.contains(w), qPrintable(paper + QLatin1Char(' ') + w));
        return;
    }
    const auto rateGuard = companyRate(rate);
    ScriptedPrompt prompt;
    PdfViewer viewer(folder_->path());
    frmSale w;
    QVERIFY(w.load());
    child<QLineEdit>(w, "txtDiscount")->setText(QStringLiteral("12.5"));
    pickItem(w, QStringLiteral("1"), QStringLiteral("0105+วงกบ"), QStringLiteral("1+1"));
    press(w, command);
    QCOMPARE(viewer.requests.size(), 1);
    QVERIFY2(viewer.requests[0].templatePath.endsWith(QStringLiteral("/") + paper + QStringLiteral(".json")),
             qPrintable(viewer.requests[0].templatePath));
    const QString text = pdfPages(viewer.pdfs[0]).join(QLatin1Char('\n'));
    for (const QString &want : present) QVERIFY2(text.contains(want), qPrintable(want + QLatin1Char('\n') + text));
    // the line's discount stands under its heading
    QVERIFY2(text.contains(QStringLiteral("ส่วนลด")) && text.contains(QRegularExpression(QStringLiteral("(^|\\s)12\\.5(\\s|$)"))),
             qPrintable(text));
    // the bill's total is the paper's at either rate
    const QString total = child<QLabel>(w, "lblTotal_0")->text();
    QVERIFY2(!total.isEmpty() && text.contains(total), qPrintable(total + QLatin1Char('\n') + text));
    if (rate == 0)
        for (const QString &not_ : kVatWords) QVERIFY2(!text.contains(not_), qPrintable(not_ + QLatin1Char('\n') + text));
    // the window names the number it printed as the paper does
    if (command == QLatin1String("F7") || command == QLatin1String("cmdVat"))
        QCOMPARE(child<QLabel>(w, "Label3_0")->text(),
                 rate == 0 ? QStringLiteral("เลขที่บิลเงินสด") : QStringLiteral("เลขที่ใบกำกับภาษี"));
}

QTEST_MAIN(TestSaleWindow)
// Another program holds the counter rows (and the notes) locked while the sale window opens: the
// window loads, says what it could not read (never that something was not saved), and a note
// saved from it never replaces the stored notes with its box.
void TestSaleWindow::notesKeptWhileTablesAreLocked_data()
{
    QTest::addColumn<QString>("locked");
    QTest::addColumn<bool>("notesRead");
    QTest::addColumn<bool>("typed");
    QTest::newRow("counter rows") << "runningid" << true << true;
    QTest::newRow("counter rows and notes, saved as it is") << "runningid write, memmo" << false << false;
    QTest::newRow("counter rows and notes, a line typed") << "runningid write, memmo" << false << true;
}
void TestSaleWindow::notesKeptWhileTablesAreLocked()
{
    QFETCH(QString, locked);
    QFETCH(bool, notesRead);
    QFETCH(bool, typed);
    const QString stored = QStringLiteral("โน้ตเดิมของร้าน");
    Db::execute(co_, QStringLiteral("update memmo set mm_desc=? where mm_no='1'"), {stored});
    ScriptedPrompt prompt;
    const QString holderName = QStringLiteral("lockholder");
    auto dropHolder = qScopeGuard([&] { QSqlDatabase::removeDatabase(holderName); });
    frmSale w;
    {
        QSqlDatabase holder = TestDb::otherWorkstation(db_->settings(), holderName, co_);
        QSqlQuery q(holder);
        QVERIFY2(q.exec(QStringLiteral("lock tables %1 write").arg(locked)), qPrintable(q.lastError().text()));
        QVERIFY(w.load());
        q.exec(QStringLiteral("unlock tables"));
        holder.close();
    }
    w.show();
    QVERIFY(!prompt.shown.isEmpty());
    for (const auto &m : prompt.shown)
        QVERIFY2(m.text.contains(errorText(err::ReadBusy).message), qPrintable(m.text));
    auto *notes = child<QPlainTextEdit>(w, "txtCommand");
    QCOMPARE(notes->toPlainText(), notesRead ? stored : QString());
    if (typed) {
        notes->moveCursor(QTextCursor::End);
        QTest::keyClicks(notes, QStringLiteral(" call first"));
    }
    QTest::mouseClick(child<QPushButton>(w, "cmdCommand"), Qt::LeftButton);
    const QString expected = !typed ? stored : notesRead ? stored + QStringLiteral(" call first") : stored + QStringLiteral("\n call first");
    QCOMPARE(value(QStringLiteral("select mm_desc from memmo where mm_no='1'")), expected);
    QCOMPARE(notes->toPlainText(), expected);
}

// The bill is stored, and its paper cannot be made (the company's row, which the paper names, is
// held by another program past the wait): the clerk is told the bill is stored before he is told
// why it did not print, so that he prints it again (F12 stores nothing twice) instead of ringing
// the sale up again.
void TestSaleWindow::billStoredIsToldStoredWhenItsPaperFails()
{
    ScriptedPrompt prompt;
    PdfViewer viewer(folder_->path());
    const QString holderName = QStringLiteral("companyholder");
    auto dropHolder = qScopeGuard([&] { QSqlDatabase::removeDatabase(holderName); });
    frmSale w;
    QVERIFY(w.load());
    const QString sales = QStringLiteral("select count(*) from jobsale");
    const int before = value(sales).toInt();
    pickItem(w, QStringLiteral("1"), QStringLiteral("0105+วงกบ"), QStringLiteral("1+1"));
    {
        QSqlDatabase holder = TestDb::otherWorkstation(db_->settings(), holderName, co_);
        QSqlQuery q(holder);
        QVERIFY2(q.exec(QStringLiteral("lock tables company write")), qPrintable(q.lastError().text()));
        QTest::keyClick(child<QLineEdit>(w, "txtSupply"), Qt::Key_F12);
        q.exec(QStringLiteral("unlock tables"));
        holder.close();
    }
    QCOMPARE(value(sales).toInt(), before + 1);
    QVERIFY(w.billSaved());
    QVERIFY(viewer.requests.isEmpty());
    QCOMPARE(prompt.shown.size(), 2);
    QCOMPARE(prompt.shown[0].text, QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
    // F12 again prints the stored bill and stores nothing twice.
    QTest::keyClick(child<QLineEdit>(w, "txtSupply"), Qt::Key_F12);
    QCOMPARE(viewer.requests.size(), 1);
    QCOMPARE(value(sales).toInt(), before + 1);
}

#include "tst_salewindow.moc"


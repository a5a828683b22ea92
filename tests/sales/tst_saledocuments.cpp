// The counter sale's documents: each template with the parameters of its document type, the
// company header staged from profile 1 (its tax number, bank text and logo bytes, Company.jpg
// without one, no file written), and pos holding exactly the bill's lines.
#include <QScopeGuard>
#include <QtTest>
#include <algorithm>
#include "base/Database.h"
#include "base/RecordVersion.h"
#include "base/Numeric.h"
#include "printing/PrintFixture.h"
#include "printing/ReportRun.h"
#include "printing/forms/frmPreview.h"
#include "sales/SaleBill.h"
#include "support/SaleLines.h"
#include "sales/SaleDocuments.h"
#include "sales/SaleTaxInvoice.h"
#include "support/ErrorOf.h"
#include "support/TestDb.h"
#include "support/OwnPress.h"

using namespace qv;
using namespace qv::sales;

namespace {
const QString kAddedVat = QStringLiteral("ภาษีมูลค่าเพิ่ม 7% (ราคาไม่รวมภาษี)");

SaleDocumentValues someValues()
{
    return {QStringLiteral("นาย ก"), QStringLiteral("C1"), QStringLiteral("3100"), QStringLiteral("1 ถนน"),
            QStringLiteral("081"), QStringLiteral("DN-1"), QStringLiteral("15/03/2567"),
            QStringLiteral("9:05:07"), QStringLiteral("บัญชี")};
}

// Every template a counter bill prints on, with its document type.
void everyCounterPaper()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");
    QTest::newRow("F9") << kPosF9 << 2;
    QTest::newRow("F11") << kPosF11 << 2;
    QTest::newRow("F12") << kPosF12 << 2;
    QTest::newRow("tax invoice") << kPosInv << 5;
    QTest::newRow("cash bill") << kPosInvN << 5;
    QTest::newRow("quotation") << kProdQuote << 4;
    QTest::newRow("quotation without VAT") << kProdQuoteN << 4;
}

// The document as the sale window prints it: the bill staged, its template with the type's parameters.
printing::ReportRequest printBill(const QString &dir, const QString &co, const QString &name, int type,
                                  const SaleBill &bill, const SaleDocumentValues &v)
{
    StageSaleDocument(dir, co, bill);
    printing::ReportRequest req;
    req.templatePath = printing::ReportTemplatePath(dir, name);
    req.parameters = SaleReportParameters(type, v);
    req.formulas = SaleReportFormulas(BillTotalsOf(bill), 7);
    printing::PreviewReport(dir, req);
    return req;
}
}

class TestSaleDocuments : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void parameters_data();
    void parameters();
    void templatesRender_data();
    void templatesRender();
    void oneLineNoteIsOneSlip_data();
    void oneLineNoteIsOneSlip();
    void weightLinePrintsItsKilograms_data();
    void weightLinePrintsItsKilograms();
    void everyPaperReadsQuantityTimesPrice_data();
    void everyPaperReadsQuantityTimesPrice();
    void headerAndLines();
    void taxInvoiceOfABillGone();

private:
    void threeLines(SaleBill &bill);
    std::unique_ptr<test::TestDb> db_;
    std::unique_ptr<test::ProgramFolder> folder_;
    QString co_;
};

void TestSaleDocuments::initTestCase()
{
    test::TestDb::requireServer();
    db_ = std::make_unique<test::TestDb>();
    co_ = db_->company();
    folder_ = std::make_unique<test::ProgramFolder>();
    db_->runSql(co_, QStringLiteral("UPDATE company SET cp_id='0105551234567', cp_comp='ร้านทดสอบ', cp_add='1 ถนนหนึ่ง', "
                                    "cp_tell='02-000-0000', cp_tax=7, cp_bank='กสิกรไทย 123-4-56789-0' WHERE cp_no=1"));
}

void TestSaleDocuments::threeLines(SaleBill &bill)
{
    AppendBillLine(bill, {"", "aluinfo", "00001", "SL-101", "วงกบ 'บน'", "เส้น", "2", "0", "633.60", "5", "1,203.84", "", "0105", "I", "78.76", ""});
    AppendBillLine(bill, {"", "partprice", "0001", "SC-712", "สกรู", "กล่อง", "1", "0", "100.00", "5", "95.00", "", "00", "E", "6.65", ""});
    AppendBillLine(bill, {"", "glsprice", "1", "010105", "กระจกใส", "แผ่น", "2", "0", "250.00", "5", "475.00", "M12x48", "1", "I", "31.07", ""});
}

void TestSaleDocuments::parameters_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("quotation") << 4 << QStringList{"", "", "นาย ก", "1 ถนน 081", "DN-1", "", "บัญชี"};
    QTest::newRow("delivery note") << 2 << QStringList{"นาย ก", "DN-1", "บัญชี", "081", "1 ถนน", "C1", "15/03/2567  9:05:07"};
    // the key's tax invoice names the buyer's tax number as the button's does: one series, one paper
    QTest::newRow("tax invoice by key") << 3 << QStringList{"นาย ก", "DN-1", "บัญชี", "081", "1 ถนน", "C1", "15/03/2567  9:05:07", "3100"};
    QTest::newRow("tax invoice by button") << 5
                                           << QStringList{"นาย ก", "DN-1", "บัญชี", "081", "1 ถนน", "C1", "15/03/2567  9:05:07", "3100"};
}

void TestSaleDocuments::parameters()
{
    QFETCH(int, type);
    QFETCH(QStringList, expected);
    SaleDocumentValues v = someValues();
    QCOMPARE(SaleReportParameters(type, v), expected);
    QCOMPARE(QuoteButtonTemplate(0), kProdQuoteN);
    QCOMPARE(QuoteButtonTemplate(7), kProdQuote);
}

void TestSaleDocuments::templatesRender_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("texts");  // what the PDF must show
    // The bill's VAT is the sum of its lines' VAT, 78.76 + 6.65 + 31.07 = 116.48; its total what the
    // customer pays, the amounts 1,203.84 + 95.00 + 475.00 and the 6.65 VAT of the screws priced
    // without it: 1,780.49; before VAT 1,780.49 - 116.48 = 1,664.01.
    const QStringList vat{"1,664.01", "116.48", "1,780.49", "หนึ่งพันเจ็ดร้อยแปดสิบบาทสี่สิบเก้าสตางค์"};
    // A paper that lists the lines and the total alone prints the screws' 6.65 on a line of its own:
    // 1,203.84 + 95.00 + 475.00 + 6.65 = 1,780.49, what it asks.
    const QStringList added{"1,203.84", "95.00", "475.00", kAddedVat, "6.65", "1,780.49"};
    QTest::newRow("F12") << kPosF12 << 2 << (QStringList{"ใบส่งของชั่วคราว", "DN-1", "C1", "วงกบ 'บน'"} + added);
    QTest::newRow("F11") << kPosF11 << 2 << (QStringList{"ใบส่งของชั่วคราว", "SC-712"} + added);
    QTest::newRow("F9") << kPosF9 << 2 << (QStringList{"ใบส่งของ"} + added);
    QTest::newRow("tax invoice") << kPosInv << 5 << (QStringList{"ใบกำกับภาษี", "3100", "0105551234567"} + vat);
    QTest::newRow("quotation") << kProdQuote << 4 << (QStringList{"ใบเสนอราคา", "1 ถนน 081"} + vat);
    QTest::newRow("quotation without VAT") << kProdQuoteN << 4
                                           << (QStringList{"ใบเสนอราคา", "หนึ่งพันเจ็ดร้อยแปดสิบบาทสี่สิบเก้าสตางค์"} + added);
}

void TestSaleDocuments::templatesRender()
{
    QFETCH(QString, name);
    QFETCH(int, type);
    QFETCH(QStringList, texts);
    test::PdfViewer viewer(folder_->path());
    SaleBill bill;
    threeLines(bill);
    printing::ReportRequest req = printBill(folder_->path(), co_, name, type, bill, someValues());
    QCOMPARE(viewer.pdfs.size(), 1);
    const QString pdf = test::pdfPages(viewer.pdfs[0]).join(QLatin1Char('\n'));
    for (const QString &t : texts) QVERIFY2(pdf.contains(t), qPrintable(t));
    QCOMPARE(test::pdfImageObjects(viewer.pdfs[0]), 1);  // the logo

    // Without a line priced before VAT there is nothing added, and no such line.
    std::vector<BillLine> lines = bill.lines();
    lines[1].vatFlag = QStringLiteral("I");
    lines[1].vat = Fixed::fromDouble(6.21);
    bill.setLines(lines);
    StageSaleDocument(folder_->path(), co_, bill);
    req.formulas = SaleReportFormulas(BillTotalsOf(bill), 7);
    printing::PreviewReport(folder_->path(), req);
    QCOMPARE(viewer.pdfs.size(), 2);
    const QString plain = test::pdfPages(viewer.pdfs[1]).join(QLatin1Char('\n'));
    QVERIFY(plain.contains(QStringLiteral("1,773.84")));
    QVERIFY(!plain.contains(kAddedVat));
}

// A counter sale of one line prints on one slip of its continuous paper: with short texts, and with
// every text as long as its column holds (a customer's name of 255 characters, a telephone of 100,
// the company's name of 255 with a three-line address, a line's description of 255).
void TestSaleDocuments::oneLineNoteIsOneSlip_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("longest");
    for (const QString &n : {kPosF9, kPosF11, kPosF12}) {
        const QString key = n == kPosF9 ? QStringLiteral("F9") : n == kPosF11 ? QStringLiteral("F11") : QStringLiteral("F12");
        QTest::newRow(qPrintable(key)) << n << false;
        QTest::newRow(qPrintable(key + QStringLiteral(", longest texts"))) << n << true;
    }
}

void TestSaleDocuments::oneLineNoteIsOneSlip()
{
    QFETCH(QString, name);
    QFETCH(bool, longest);
    // A text of exactly n characters, the phrase over and over.
    const auto full = [](const QString &phrase, int n) {
        QString t = phrase;
        while (t.size() < n) t += QLatin1Char(' ') + phrase;
        return t.left(n);
    };
    struct Restore {
        test::TestDb &db;
        QString co;
        ~Restore()
        {
            db.runSql(co, QStringLiteral("UPDATE company SET cp_comp='ร้านทดสอบ', cp_add='1 ถนนหนึ่ง', cp_tell='02-000-0000' "
                                         "WHERE cp_no=1"));
        }
    } restore{*db_, co_};
    if (longest) {
        Db::execute(co_, QStringLiteral("UPDATE company SET cp_comp=?, cp_add=?, cp_tell=? WHERE cp_no=1"),
                    {full(QStringLiteral("ห้างหุ้นส่วนจำกัด ศรีสยามเจริญทรัพย์อลูมิเนียมแอนด์กลาสการช่าง"), 255),
                     QStringLiteral("99/1234 หมู่ที่ 14 ถนนพหลโยธิน ซอยพหลโยธิน 87 แยก 3\nตำบลคลองหนึ่ง อำเภอคลองหลวง\n"
                                    "จังหวัดปทุมธานี 12120"),
                     full(QStringLiteral("โทร. 02-123-4567, 081-234-5678"), 255)});
    }
    test::PdfViewer viewer(folder_->path());
    SaleBill bill;
    const QString item = longest ? full(QStringLiteral("วงกบบานเลื่อนอลูมิเนียมสีชา หนา 1.2 มม."), 255) : QStringLiteral("วงกบ 'บน'");
    AppendBillLine(bill, {"", "aluinfo", "00001", "SL-101", item, "เส้น", "2", "0", "633.60", "5", "1,203.84", "", "0105", "I", "78.76", ""});
    StageSaleDocument(folder_->path(), co_, bill);
    SaleDocumentValues v = someValues();
    if (longest) {
        v.customer.name = full(QStringLiteral("บริษัท พฤกษาพัฒนาที่ดินและก่อสร้างเจริญรุ่งเรือง จำกัด"), 255);
        v.customer.address = QStringLiteral("55/7 หมู่ 3 ถนนรัตนาธิเบศร์ ตำบลบางกระสอ อำเภอปากเกร็ด\nจังหวัดนนทบุรี 11120");
        v.customer.phone = full(QStringLiteral("02-555-1234, 089-765-4321"), 100);
        v.customer.code = QStringLiteral("C0000000000000000002");
        v.number = QStringLiteral("DN6912-00025");
        v.accountName = full(QStringLiteral("นายประเสริฐศักดิ์ เจริญรุ่งเรืองวงศ์"), 100);
    }
    printing::ReportRequest req;
    req.templatePath = printing::ReportTemplatePath(folder_->path(), name);
    req.parameters = SaleReportParameters(2, v);
    req.formulas = SaleReportFormulas(BillTotalsOf(bill), 7);
    printing::PreviewReport(folder_->path(), req);
    QCOMPARE(viewer.pdfs.size(), 1);
    const QStringList pages = test::pdfPages(viewer.pdfs[0]);
    QCOMPARE(pages.size(), 1);
    QVERIFY(pages[0].contains(QStringLiteral("1,203.84")));
    QVERIFY2(viewer.findings.isEmpty(), qPrintable(viewer.findings.join(QLatin1Char('\n'))));
    // The preview window lays it out on its printer: one slip there too.
    auto doc = printing::OpenReport(folder_->path(), req);
    printing::frmPreview preview(*doc, req);
    preview.show();
    QTRY_VERIFY(preview.pageCount() >= 1);
    QCOMPARE(preview.pageCount(), 1);
}

// A bar sold by weight is one line of its kilograms at the rate per kilogram: every paper prints
// the kilograms as the line's quantity, so quantity times price is its amount, not 1 beside it.
void TestSaleDocuments::weightLinePrintsItsKilograms_data() { everyCounterPaper(); }

void TestSaleDocuments::weightLinePrintsItsKilograms()
{
    QFETCH(QString, name);
    QFETCH(int, type);
    test::PdfViewer viewer(folder_->path());
    SaleBill bill;
    // 12.35 kg at 95.00 a kilogram: 1,173.25, its VAT 76.75
    AppendBillLine(bill, {"", "aluinfo", "00001", "SL-101", "วงกบ 'บน'", "กก.", "1", "12.35", "95.00", "0", "1,173.25", "", "0105", "I", "76.75", ""});
    printBill(folder_->path(), co_, name, type, bill, someValues());
    QCOMPARE(viewer.pdfs.size(), 1);
    const QString pdf = test::pdfPages(viewer.pdfs[0]).join(QLatin1Char('\n'));
    QVERIFY2(pdf.contains(QStringLiteral("12.35")), qPrintable(pdf));
    QVERIFY(pdf.contains(QStringLiteral("1,173.25")));
}

// Every counter paper, printed for the demo workshop (its address wraps onto a third line): the
// address stands whole above the telephone line, and every line reads as quantity x unit price
// less its discount = amount. A cut is one piece at its price without discount (150 cm of a bar
// at 216.00, 25 m of a roll at 168.00, both on a bill at 5 %), its length in its description; the
// largest weight the pick takes, 999,999.999 kg at 160.00, stands whole in its column.
void TestSaleDocuments::everyPaperReadsQuantityTimesPrice_data() { everyCounterPaper(); }

void TestSaleDocuments::everyPaperReadsQuantityTimesPrice()
{
    QFETCH(QString, name);
    QFETCH(int, type);
    auto restore = qScopeGuard([&] {
        db_->runSql(co_, QStringLiteral("UPDATE company SET cp_comp='ร้านทดสอบ', cp_add='1 ถนนหนึ่ง', cp_tell='02-000-0000' WHERE cp_no=1"));
    });
    Db::execute(co_, QStringLiteral("UPDATE company SET cp_comp=?, cp_add=?, cp_tell=? WHERE cp_no=1"),
                {QStringLiteral("ห้างหุ้นส่วนจำกัด ศรีสยาม อลูมิเนียม แอนด์ กลาส"),
                 QStringLiteral("99/12 หมู่ 4 ถนนพหลโยธิน ตำบลคลองหนึ่ง อำเภอคลองหลวง จังหวัดปทุมธานี 12120"),
                 QStringLiteral("โทร. 02-123-4567, 081-234-5678")});
    test::PdfViewer viewer(folder_->path());
    SaleBill bill;
    AppendBillLine(bill, {"", "aluinfo", "00003", "SL-103", "วงกบข้าง *** (ตัด 150 ซม.) ***", "ซม.", "150", "0", "216.00", "5", "216.00", "M450", "0105", "I", "14.13", "1"});
    AppendBillLine(bill, {"", "partprice", "0002", "RB-01", "ยาง *** (ตัด 25 เมตร) ***", "เมตร", "25", "0", "168.00", "5", "168.00", "M75", "00", "I", "10.99", "1"});
    AppendBillLine(bill, {"", "aluinfo", "00001", "SL-101", "วงกบบน", "กก.", "2", "999999.999", "160.00", "0", "159,999,999.84", "", "0105", "I", "0", ""});
    AppendBillLine(bill, {"", "partprice", "0004", "RL-40", "ล้อ", "ตัว", "4", "0", "35.00", "5", "133.00", "", "00", "E", "9.31", ""});
    printBill(folder_->path(), co_, name, type, bill, someValues());
    QCOMPARE(viewer.pdfs.size(), 1);
    QVERIFY2(viewer.findings.isEmpty(), qPrintable(viewer.findings.join(QLatin1Char('\n'))));
    const QList<test::PdfWord> words = test::pdfWords(viewer.pdfs[0]);
    const auto word = [&](const QString &text) {
        for (const test::PdfWord &w : words)
            if (w.text == text) return w;
        return test::PdfWord{};
    };
    // The address's last line above the telephone's: their boxes meet at most in the fifth of a
    // line kept above and below for stacked marks, which rarely holds ink (as the fit check has it).
    const test::PdfWord postcode = word(QStringLiteral("12120")), phone = word(QStringLiteral("02-123-4567,"));
    QVERIFY(postcode.page == 1 && phone.page == 1);
    const double marks = (postcode.yMax - postcode.yMin) / 5;
    QVERIFY2(postcode.yMax <= phone.yMin + marks, qPrintable(QStringLiteral("%1 over %2").arg(postcode.yMax).arg(phone.yMin)));
    // Each line's last four figures: quantity, unit price, discount, amount (the row found by its
    // description's first word: the slip has no code column).
    const QStringList codes{"วงกบข้าง", "ยาง", "วงกบบน", "ล้อ"};
    const QList<QStringList> expected{{"1", "216.00", "0", "216.00"},
                                      {"1", "168.00", "0", "168.00"},
                                      {"999999.999", "160.00", "0", "159,999,999.84"},
                                      {"4", "35.00", "5", "133.00"}};
    for (int i = 0; i < codes.size(); ++i) {
        const test::PdfWord code = word(codes[i]);
        QVERIFY2(code.page > 0, qPrintable(codes[i]));
        QList<test::PdfWord> row;
        for (const test::PdfWord &w : words)
            if (w.page == code.page && qAbs(w.yMin - code.yMin) < 2 && w.xMin > code.xMax) row << w;
        std::sort(row.begin(), row.end(), [](const auto &a, const auto &b) { return a.xMin < b.xMin; });
        QStringList figures;
        for (const test::PdfWord &w : row)
            if (parseRequiredNumber(w.text)) figures << w.text;
        QCOMPARE(figures.mid(figures.size() - 4), expected[i]);
        const double q = parseRequiredNumber(figures.at(figures.size() - 4)).value_or(0);
        const double p = parseRequiredNumber(figures.at(figures.size() - 3)).value_or(0);
        const double d = parseRequiredNumber(figures.at(figures.size() - 2)).value_or(0);
        const double a = parseRequiredNumber(figures.last()).value_or(0);
        QCOMPARE(roundHalfAway(q * (p - p * d / 100), 2), a);
    }
}

void TestSaleDocuments::headerAndLines()
{
    const QString logoFile = folder_->file(QStringLiteral("Report/ShopLogo.jpg"));
    SaleBill bill;
    threeLines(bill);
    // an earlier document's rows are gone
    printing::Staging(folder_->path()).insert(QStringLiteral("pos"), {9, "x", "x", 1, 1, 0, 1, 0, "", "", 0});
    StageSaleDocument(folder_->path(), co_, bill);
    const auto rows = test::stagedRows(folder_->path(), QStringLiteral("pos"));
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[0], (QVariantList{1.0, "SL-101", "วงกบ 'บน'", 2.0, 633.6, 5.0, 1203.84, 78.76, "I", "เส้น", 0.0}));
    QCOMPARE(rows[2][0].toInt(), 3);
    const auto header = test::stagedRows(folder_->path(), QStringLiteral("logocmp"));
    QCOMPARE(header[0].mid(1, 3), (QVariantList{"ร้านทดสอบ", "1 ถนนหนึ่ง", "02-000-0000"}));
    QCOMPARE(header[0][4].toString(), QStringLiteral("0105551234567"));  // tax: the tax number, not the VAT rate
    QCOMPARE(header[0][6].toString(), QStringLiteral("กสิกรไทย 123-4-56789-0"));
    QCOMPARE(header[0][7].toByteArray(), test::readFile(folder_->file(QStringLiteral("Report/Company.jpg"))));
    // a stored logo is staged as its bytes; no picture file is written
    const QByteArray logo = test::pictureBytes(Qt::red, "JPG");
    QSqlDatabase c = Db::connection(co_);
    QSqlQuery q(c);
    q.prepare(QStringLiteral("UPDATE company SET cp_logo=? WHERE cp_no=1"));
    q.addBindValue(logo);
    QVERIFY(q.exec());
    StageSaleDocument(folder_->path(), co_, bill);
    QCOMPARE(test::stagedRows(folder_->path(), QStringLiteral("logocmp"))[0][7].toByteArray(), logo);
    QVERIFY(!QFile::exists(logoFile));
}

QTEST_MAIN(TestSaleDocuments)
// The tax invoice of a bill another counter deleted since it was shown: the bill is named, and no
// invoice is kept.
void TestSaleDocuments::taxInvoiceOfABillGone()
{
    const int gone = Db::scalar(co_, QStringLiteral("select coalesce(max(js_no),0)+1 from jobsale")).toInt();
    try {
        RecordTaxInvoice(co_, gone);
        QFAIL("an invoice for no bill");
    } catch (const RecordGone &e) {
        QCOMPARE(e.number(), err::RecordNotFound);
        QVERIFY(e.name().startsWith(QStringLiteral("บิล %1 ถูกลบไปแล้ว").arg(gone)));
    }
    QCOMPARE(Db::scalar(co_, QStringLiteral("select count(*) from jobsaletax where jt_js_no=?"), {gone}).toInt(), 0);
}

#include "tst_saledocuments.moc"

// The job's printed documents on a demo company: the refusals, the quotation's options, its
// staged rows and 13 parameters, the bill of quantities and job-cost report, the print
// reference values and the calculation detail, each read back from the staging store and,
// where the print is the point, from the PDF.
#include <QScopeGuard>
#include <QtTest>
#include <QRegularExpression>
#include "base/Database.h"
#include "base/Errors.h"
#include "base/NumberKind.h"
#include "base/Numeric.h"
#include "engine/CalcDetail.h"
#include "engine/CatalogueCache.h"
#include "engine/ItemCode.h"
#include "engine/ItemInput.h"
#include "engine/Pricing.h"
#include "printing/JobDocuments.h"
#include "printing/JobFixture.h"
#include "printing/PrintFixture.h"
#include "support/ErrorOf.h"
#include "support/JobItems.h"
#include "job/JobSnapshot.h"

using namespace qv;
using namespace qv::printing;

namespace {

// Runs f and turns a QvError into its number, so a test can compare failures with QCOMPARE. 0
// means that nothing was thrown. An exception of another type is not caught here and goes on to
// the test framework.
int errorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const QvError &e) {
        return e.number();
    }
    return 0;
}

// Demo rows: a design item with clear glass, an extra charge, a glass-processing item and a
// design item without glass.
QList<test::PriceRow> demoRows()
{
    // The last six figures of a row are price, discount, amount, two labour figures and the
    // operating cost, and the tests rely on how they add up. The amounts are 2.5 x 1,500.00 =
    // 3,750.00, then 500.00, 250.00 and 900.00, together 5,400.00. A changed figure here changes
    // the expected totals, VAT, percentages and area in most of the tests below.
    return {
        {test::designCode(), QStringLiteral("หน้าต่างบานเลื่อน"), QStringLiteral("120.0"), QStringLiteral("110.0"),
         QStringLiteral("2.5"), QStringLiteral("1,234.50"), QStringLiteral("100.25"), QStringLiteral("1,500.00"),
         QStringLiteral("0.00"), QStringLiteral("3,750.00"), QStringLiteral("80.00"), QStringLiteral("40.00"),
         QStringLiteral("50.00")},
        {QStringLiteral("ext0500"), QStringLiteral("ค่าขนส่ง"), QStringLiteral("0.0"), QStringLiteral("0.0"),
         QStringLiteral("1"), QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("500.00"),
         QStringLiteral("0.00"), QStringLiteral("500.00"), QStringLiteral("0"), QStringLiteral("500.00"),
         QStringLiteral("500.00")},
        {test::itemCode(QStringLiteral("etcgpj01"), {{9, QStringLiteral("02")}, {11, QStringLiteral("02")}}, 60),
         QStringLiteral("เจาะกระจก"), QStringLiteral("50.0"), QStringLiteral("60.0"), QStringLiteral("1"),
         QStringLiteral("200.00"), QStringLiteral("50.00"), QStringLiteral("250.00"), QStringLiteral("0.00"),
         QStringLiteral("250.00"), QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("10.00")},
        {test::designCode(QStringLiteral("GN"), QStringLiteral("GN")), QStringLiteral("บานตาย"), QStringLiteral("100.0"),
         QStringLiteral("100.0"), QStringLiteral("1"), QStringLiteral("800.00"), QStringLiteral("100.00"),
         QStringLiteral("900.00"), QStringLiteral("0.00"), QStringLiteral("900.00"), QStringLiteral("10.00"),
         QStringLiteral("20.00"), QStringLiteral("30.00")},
    };
}

// Loads the options afresh from the database on each call, so it also serves to read back what a
// test has just saved. The material text is fixed to "-", which is why "-" appears among the
// quotation's expected parameters.
QuoteOptions defaultOptions(const QString &db, const JobHeader &job)
{
    return LoadQuoteOptions(db, job.customerCode, job.jobDocNo, job.jobName, QStringLiteral("-")).options;
}

}  // namespace

// The slots share one demo database, built once and dropped at the end. Qt Test runs them in the
// order they are declared, so a test that changes a company, its logo or a print text has to put
// it back, or later slots compare against the wrong figures. A slot named with _data supplies the
// rows for the slot of the same name.
class TestJobDocuments : public QObject {
    Q_OBJECT
private:
    // Owned by the class: created in initTestCase and deleted in cleanupTestCase.
    test::TestDb *db_ = nullptr;
    // The demo company's database name, which the loading and staging functions take to find their
    // data. It is empty until initTestCase has run.
    QString company_;

private slots:
    void initTestCase()
    {
        test::TestDb::requireServer();
        db_ = new test::TestDb(true);
        company_ = db_->company();
        test::addJobTables(*db_);
        // Gives the design sl2s0101 a picture in one known colour. The quotation and the
        // calculation detail are later checked byte for byte against it, which tells the design's
        // own picture from the fallback Report/default.jpg.
        Db::execute(company_, QStringLiteral("update jobitem set ji_image=? where ji_jobid='sl2s0101'"), {test::pictureBytes(Qt::darkGreen)});
    }
    // Deleting a null pointer does nothing, so this also holds when initTestCase stopped before
    // creating the database.
    void cleanupTestCase() { delete db_; }

    // Each row sets up one state of the job and the refusal number expected for it, where 0 means
    // that the print may go ahead.
    void refusals_data()
    {
        QTest::addColumn<bool>("denied");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<int>("items");
        QTest::addColumn<QString>("grandTotal");
        // "" as priced, "stale" changed since, "no labour" column 14 empty, "no amount" column 11 empty
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("refusal");
        // The job is also unsaved and has no items, so the later refusals would apply as well.
        // Getting 111 shows that the right is tested before the job's state.
        QTest::newRow("right denied first") << true << false << 0 << "" << "" << 111;
        // The item row and its total are in order, so 102 can only come from the job not having
        // been saved.
        QTest::newRow("never saved") << false << false << 1 << "100.00" << "" << 102;
        QTest::newRow("no item row") << false << true << 0 << "0.00" << "" << 103;
        QTest::newRow("not priced") << false << true << 2 << "" << "no amount" << 103;
        // The total 4,250.00 is right for the two rows (3,750.00 + 500.00), so the emptied labour
        // cell alone causes the refusal.
        QTest::newRow("labour not kept") << false << true << 2 << "4,250.00" << "no labour" << 103;
        QTest::newRow("printable") << false << true << 1 << "3,750.00" << "" << 0;
        // The totals row only shows the rows' sum: blank or stale, it stops nothing.
        QTest::newRow("totals row blank") << false << true << 2 << "" << "" << 0;
        // The two rows add up to 4,250.00 while the totals cell says 0.00, and the print is still
        // allowed.
        QTest::newRow("totals row another figure") << false << true << 2 << "0.00" << "" << 0;
    }
    void refusals()
    {
        QFETCH(bool, denied);
        QFETCH(bool, saved);
        QFETCH(int, items);
        QFETCH(QString, grandTotal);
        QFETCH(QString, grid);
        QFETCH(int, refusal);
        JobHeader job = test::savedJob();
        // A caption equal to the bare application title is how a job that was never saved is
        // recognised.
        if (!saved) job.caption = job.appTitle;
        GridModel g;
        // mid(0, 0) gives an empty list, which leaves a grid without item rows for the cases with
        // 0 items.
        test::fillPriceGrid(g, demoRows().mid(0, items), grandTotal);
        // Item rows start at grid row 1, so row 2 is the second demo row, the extra charge. The
        // cases that empty a cell therefore need two items; with one, row 2 would be the totals
        // row.
        if (grid == QLatin1String("no labour")) g.setText(2, engine::PriceCol::InstallLabour, QString());
        if (grid == QLatin1String("no amount")) g.setText(2, engine::PriceCol::Amount, QString());
        QCOMPARE(JobPrintRefusal(denied, job, test::rowsOf(g)), refusal);
    }

    // Checks what the options window opens with: the customer's name and address from the customer
    // code, the quotation number as passed in, and company, VAT and terms from the stored data.
    void optionsOpenWithTheJobsOwnCustomerAndFirstProfile()
    {
        const QuoteOptionsDefaults d = LoadQuoteOptions(company_, QStringLiteral("QV001"), QStringLiteral("QT-69-0907"),
                                                        QStringLiteral("บ้านคุณสมชาย"), QStringLiteral("สีขาว หนา 0.9"));
        QCOMPARE(d.companies.size(), 2);
        // The second company in the list has number 3, because the demo data has no profile 2. A
        // company number is therefore not a position in the list, and options.companyNo holds the
        // number.
        QCOMPARE(d.companies[1].no, 3);
        QCOMPARE(d.options.companyNo, 1);
        QCOMPARE(d.options.customerName, QStringLiteral("คุณสมชาย ใจดี"));
        QCOMPARE(d.options.customerAddress, QStringLiteral("บ้านสวน 12 ถนนสุขุมวิท โทร. 081-111-2222"));
        QCOMPARE(d.options.quotationNo, QStringLiteral("QT-69-0907"));
        QVERIFY(d.options.vat);  // profile 1 has VAT 7
        QCOMPARE(d.options.payTerms, QStringLiteral("มัดจำ 50% เมื่อตกลงสั่งงาน ส่วนที่เหลือชำระเมื่อติดตั้งแล้วเสร็จ"));
        // A customer with empty columns reads them as empty texts.
        QCOMPARE(LoadQuoteOptions(company_, QStringLiteral("QV002"), {}, {}, {}).options.customerAddress,
                 QStringLiteral("  โทร. "));
        // An unknown customer code is an error, unlike a known customer whose columns are empty.
        QCOMPARE(errorOf([&] { LoadQuoteOptions(company_, QStringLiteral("QV999"), {}, {}, {}); }), err::NoCurrentRow);
    }

    // SavePrintTexts compares the loaded options with the chosen ones and writes the texts that
    // differ. The test removes a row of printd so that a write to it can be noticed, first with
    // nothing changed and then with a changed text.
    void printTextsAreStoredOnlyWhenChanged()
    {
        const QuoteOptions loaded = defaultOptions(company_, test::savedJob());
        // Unchanged texts write nothing: even a missing row "2" is not touched.
        Db::execute(company_, QStringLiteral("delete from printd where pd_no='2'"));
        // Row "2" is gone at this point, so an attempt to update it would raise NoCurrentRow here.
        SavePrintTexts(company_, loaded, loaded);
        // A changed text whose row is gone is reported, not passed over.
        QuoteOptions chosen = loaded;
        chosen.validity = QStringLiteral("ยืนราคา 15 วัน");
        // The validity text lives in row "2" of printd, so changing it runs into the deleted row
        // and is reported.
        QCOMPARE(errorOf([&] { SavePrintTexts(company_, loaded, chosen); }), err::NoCurrentRow);
        // Puts the row back with the loaded text, so the next save has a row to update.
        Db::execute(company_, QStringLiteral("insert into printd values ('2', ?)"), {loaded.validity});
        // The quotes and the backslash would break or alter a statement put together from plain
        // text. They have to come back exactly as typed.
        chosen.payTerms = QStringLiteral("ชำระเงินสด 'ทันที' \\ ไม่มีเครดิต");
        SavePrintTexts(company_, loaded, chosen);
        const QuoteOptions again = defaultOptions(company_, test::savedJob());
        QCOMPARE(again.payTerms, chosen.payTerms);
        QCOMPARE(again.validity, chosen.validity);
        // Writes the loaded texts back. Both differ from what is stored by now, so both are
        // restored for the slots that follow.
        SavePrintTexts(company_, again, loaded);
    }

    void materialText_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("colour and thickness") << test::designCode() << "สีอลูมิเนียมธรรมชาติ (อะโนไดซ์) หนา 0.9";
        // The code AN at position 273 stands for no colour and gives "-", while a colour code that
        // is not found gives an empty text, as the next row shows.
        QTest::newRow("no colour") << test::itemCode(QStringLiteral("sl2s0101"), {{273, QStringLiteral("AN")}}) << "-";
        QTest::newRow("unknown colour") << test::itemCode(QStringLiteral("sl2s0101"), {{273, QStringLiteral("ZZ")}}) << "";
        // The code ends long before position 273, where the colour is read. It has to yield "-"
        // instead of reading past the end.
        QTest::newRow("short code") << QStringLiteral("ext0500") << "-";
    }
    void materialText()
    {
        QFETCH(QString, code);
        QFETCH(QString, text);
        QCOMPARE(QuoteMaterialText(company_, code), text);
        // Does not depend on the data row. The area keeps its three decimals and is not rounded to
        // two.
        QCOMPARE(QuoteAreaText(5.125), QStringLiteral("พื้นที่รวม 5.125 ตรม."));
    }

    // Follows one quotation the whole way: the price grid is staged into the table price, the
    // request carries the template, parameters and tax formula, and the preview turns both into a
    // PDF whose text is read back.
    void quotationStagesItemRowsAsTheyStand()
    {
        test::ProgramFolder pf;
        GridModel g;
        test::fillPriceGrid(g, demoRows(), QStringLiteral("5,400.00"));
        const JobHeader job = test::savedJob();
        QuoteOptions o = defaultOptions(company_, job);
        // Print target "I" selects the template with pictures, rptQuoteImg, expected further down.
        o.printTarget = QStringLiteral("I");
        const ReportRequest req = StageQuotation(pf.path(), company_, job, test::rowsOf(g), o);

        const QList<QVariantList> rows = test::stagedRows(pf.path(), QStringLiteral("price"));
        QCOMPARE(rows.size(), 4);
        // num, item, quantity, costprofit, labour, unitprice, unitdiscount, amount
        QCOMPARE(rows[0][1].toString(), QStringLiteral("W1 หน้าต่างบานเลื่อน ขนาด 120.0x110.0 ซม. กระจกใส 5 มม."));
        QCOMPARE(rows[0][2].toDouble(), 2.5);
        // Cost and profit are staged as one figure per set: 1,234.50 + 100.25 = 1,334.75.
        QCOMPARE(rows[0][3].toDouble(), 1334.75);
        // The two labour figures of the row are added, 80.00 + 40.00, and not multiplied by the
        // quantity 2.5.
        QCOMPARE(rows[0][4].toDouble(), 120.0);
        QCOMPARE(rows[0][7].toDouble(), 3750.0);
        // The code of the first row leads to the design sl2s0101, so its stored picture is staged.
        QCOMPARE(rows[0][10].toByteArray(), test::pictureBytes(Qt::darkGreen));
        // An extra charge prints its bare name, without a W number or a size.
        QCOMPARE(rows[1][1].toString(), QStringLiteral("ค่าขนส่ง"));
        // There is no design behind an extra charge, so the picture falls back to default.jpg.
        QCOMPARE(rows[1][10].toByteArray(), test::readFile(pf.file(QStringLiteral("Report/default.jpg"))));
        // The number after W is the row's position in the grid. The extra charge uses up number 2
        // without showing it, so the third row is W3 and not W2.
        QCOMPARE(rows[2][1].toString(), QStringLiteral("W3 เจาะกระจก ขนาด 50.0x60.0 ซม. กระจกสีชา 6 มม."));
        // Without glass the text ends after the size, and the blank that would separate the glass
        // remains.
        QCOMPARE(rows[3][1].toString(), QStringLiteral("W4 บานตาย ขนาด 100.0x100.0 ซม. "));
        // No picture file is left in the program folder.
        QCOMPARE(QDir(pf.file(QStringLiteral("Report"))).entryList({QStringLiteral("tmp*")}, QDir::Files).size(), 0);

        QVERIFY(req.templatePath.endsWith(QStringLiteral("Report/rptQuoteImg.json")));
        // The order matters, since the template receives the values by position. The second entry
        // joins the company's address and phone. The seventh is the person who saved the job and
        // the eighth the account that prints it; these two differ here, so a mix-up would show.
        QCOMPARE(req.parameters, (QStringList{QStringLiteral("ร้านกระจกอลูมิเนียมตัวอย่าง"),
                                              QStringLiteral("99 หมู่ 1 ต.ในเมือง 02-000-0000"),
                                              QStringLiteral("คุณสมชาย ใจดี"),
                                              QStringLiteral("บ้านสวน 12 ถนนสุขุมวิท โทร. 081-111-2222"),
                                              QStringLiteral("QT-69-0907"), QStringLiteral("นายผู้จัดการ"),
                                              QStringLiteral("นายช่าง ผู้บันทึก"), QStringLiteral("ผู้ใช้ปัจจุบัน"),
                                              QStringLiteral("บ้านคุณสมชาย"), QStringLiteral("-"), o.payTerms, o.validity,
                                              QStringLiteral("พื้นที่รวม 4.6 ตรม.")}));
        QCOMPARE(req.formulas.value(QStringLiteral("xTax")), QStringLiteral("7"));
        const QList<QVariantList> logo = test::stagedRows(pf.path(), QStringLiteral("logocmp"));
        QCOMPARE(logo[0][6].toString(), QStringLiteral("ธนาคารตัวอย่าง 123-4-56789-0"));
        // Company 1 has no logo stored, so the file Report/Company.jpg is staged in its place.
        QCOMPARE(logo[0][7].toByteArray(), test::readFile(pf.file(QStringLiteral("Report/Company.jpg"))));

        // The quotation as printed: company, customer, item rows, VAT 7 % and the total in words.
        test::PdfViewer viewer(pf.path());
        // The viewer is set up before the preview because it collects the PDFs that the preview
        // produces; one preview gives exactly one.
        PreviewReport(pf.path(), req);
        QCOMPARE(viewer.pdfs.size(), 1);
        // For looking at the result by eye: set QV_KEEP_PDF to a file path and the PDF is copied
        // there. QFile::copy does not overwrite, so an existing file at that path stays as it is.
        if (qEnvironmentVariableIsSet("QV_KEEP_PDF")) QFile::copy(viewer.pdfs[0], qEnvironmentVariable("QV_KEEP_PDF"));
        const QString text = test::pdfPages(viewer.pdfs[0]).join(QString());
        // The page label is compared only up to the slash, so the test does not depend on the
        // number of pages.
        for (const QString &s : {QStringLiteral("ร้านกระจกอลูมิเนียมตัวอย่าง"), QStringLiteral("คุณสมชาย ใจดี"),
                                 QStringLiteral("ผู้เสนอราคา"), QStringLiteral("ค่าขนส่ง"), QStringLiteral("5,400.00"),
                                 QStringLiteral("378.00"), QStringLiteral("5,778.00"),
                                 QStringLiteral("ห้าพันเจ็ดร้อยเจ็ดสิบแปดบาทถ้วน"), QStringLiteral("หน้า 1/")})
            QVERIFY2(text.contains(s), qPrintable(s));
    }

    // The largest item the item grid takes, a price per set at the largest its price box accepts
    // times the largest quantity its quantity box accepts, on each quotation at 7 % VAT: its
    // amount, the total, the VAT and the total with VAT read back whole, and nothing is cut.
    void quotationPrintsTheLargestItemWhole_data()
    {
        QTest::addColumn<QString>("target");  // the options' print target: "I" with pictures
        QTest::newRow("rptQuote") << QStringLiteral("N");
        QTest::newRow("rptQuoteImg") << QStringLiteral("I");
    }
    void quotationPrintsTheLargestItemWhole()
    {
        QFETCH(QString, target);
        // Takes the upper limit from the declaration that the item grid itself uses, so the test
        // follows when a limit is changed. Without a readable declaration it returns a default
        // value, which the check on price and quantity below is there to stop.
        const auto largest = [](int col) {
            const auto spec = ParseNumberDeclaration(engine::ItemInputColumnKind(col));
            return spec ? spec->max : ExactDecimal();
        };
        const int64_t price = toSatang(largest(engine::PriceCol::Price));
        // toSatang multiplies by 100, so dividing by 100 gives back the number of sets. A fraction
        // in the limit is dropped, which keeps price x quantity a whole number of satang.
        const int64_t quantity = toSatang(largest(engine::PriceCol::Qty)) / 100;
        QVERIFY(price > 0 && quantity > 1);
        const int64_t amount = price * quantity;
        // Adding 50 before the division rounds half up to a whole satang: for an amount of 150 the
        // VAT is (1,050 + 50) / 100 = 11, not 10.
        const int64_t vat = int64_t((__int128(amount) * 7 + 50) / 100);  // past what 64 bits hold before the division
        // The extra charge has no size and no glass, so the large figures are the only unusual
        // thing on the line.
        test::PriceRow row = demoRows()[1];
        row.qty = QString::number(quantity);
        row.price = formatSatang(price);
        row.amount = formatSatang(amount);
        test::ProgramFolder pf;
        GridModel g;
        test::fillPriceGrid(g, {row}, row.amount);
        const JobHeader job = test::savedJob();
        QuoteOptions o = defaultOptions(company_, job);
        o.printTarget = target;
        test::PdfViewer viewer(pf.path());
        PreviewReport(pf.path(), StageQuotation(pf.path(), company_, job, test::rowsOf(g), o));
        QCOMPARE(viewer.pdfs.size(), 1);
        QVERIFY2(viewer.findings.isEmpty(), qPrintable(viewer.findings.join(QLatin1Char('\n'))));
        // Joining the pages with a line break keeps a figure at the end of one page from running
        // into the start of the next.
        const QString text = test::pdfPages(viewer.pdfs[0]).join(QLatin1Char('\n'));
        // Picks out complete figures, thousands commas and two decimals included. Comparing
        // complete figures is stricter than searching the text: 1,234.00 would also be found
        // inside 11,234.00, but it is not equal to it.
        static const QRegularExpression figure(QStringLiteral("[0-9][0-9,]*\\.[0-9]{2}"));
        QStringList printed;
        for (auto it = figure.globalMatch(text); it.hasNext();) printed << it.next().captured();
        for (const QString &f : {row.price, row.amount, formatSatang(vat), formatSatang(amount + vat)})
            QVERIFY2(printed.contains(f), qPrintable(f + QStringLiteral(" not printed whole in ") + printed.join(QLatin1Char(' '))));
    }

    // The options decide over the company defaults: another company profile, no VAT and the
    // template without pictures.
    void quotationOptionsDecideTemplateCompanyAndTax()
    {
        test::ProgramFolder pf;
        GridModel g;
        test::fillPriceGrid(g, demoRows().mid(0, 1), QStringLiteral("3,750.00"));
        JobHeader job = test::savedJob();
        job.jobMode = QStringLiteral("A");
        QuoteOptions o = defaultOptions(company_, job);
        o.companyNo = 3;
        // Switching VAT off sends a rate of 0 to the template, whatever rate the company has.
        o.vat = false;
        const ReportRequest req = StageQuotation(pf.path(), company_, job, test::rowsOf(g), o);
        QVERIFY(req.templatePath.endsWith(QStringLiteral("Report/rptQuote.json")));
        QCOMPARE(req.parameters[0], QStringLiteral("บริษัทที่สาม จำกัด"));
        QCOMPARE(req.parameters[6], QStringLiteral("ผู้ใช้ปัจจุบัน"));  // a new job: the account itself
        QCOMPARE(req.formulas.value(QStringLiteral("xTax")), QStringLiteral("0"));
        // Number 2 falls in the gap between the profiles 1 and 3. A missing profile is an error
        // and is not replaced by the first one.
        o.companyNo = 2;
        QCOMPARE(errorOf([&] { StageQuotation(pf.path(), company_, job, test::rowsOf(g), o); }), err::NoCurrentRow);
    }

    // The job's papers in companies whose VAT rate (profile 1) is 7, 0 and 10 %: the quotation's
    // VAT box follows the rate, its VAT line names the rate and adds total x rate / 100 (a company
    // without VAT prints no VAT line), and the BOQ hands the rate on. 5,400.00 at 7 %: 378.00, 5,778.00; at 10 %: 540.00, 5,940.00.
    void jobPapersFollowTheCompanyRate_data()
    {
        QTest::addColumn<int>("rate");
        QTest::addColumn<QStringList>("printed");
        QTest::newRow("7 %") << 7 << QStringList{"ภาษีมูลค่าเพิ่ม 7 %", "378.00", "5,778.00", "ห้าพันเจ็ดร้อยเจ็ดสิบแปดบาทถ้วน"};
        QTest::newRow("0 %") << 0 << QStringList{"5,400.00", "ห้าพันสี่ร้อยบาทถ้วน"};
        QTest::newRow("10 %") << 10 << QStringList{"ภาษีมูลค่าเพิ่ม 10 %", "540.00", "5,940.00", "ห้าพันเก้าร้อยสี่สิบบาทถ้วน"};
    }
    void jobPapersFollowTheCompanyRate()
    {
        QFETCH(int, rate);
        QFETCH(QStringList, printed);
        Db::execute(company_, QStringLiteral("update company set cp_tax=? where cp_no=1"), {rate});
        // A failing QCOMPARE or QVERIFY returns from the slot at once, so the rate is restored by
        // a scope guard and not by a last statement. Otherwise one failure would leave a wrong
        // rate for the slots that follow.
        auto restore = qScopeGuard([&] { Db::execute(company_, QStringLiteral("update company set cp_tax=7 where cp_no=1")); });
        test::ProgramFolder pf;
        GridModel g;
        test::fillPriceGrid(g, demoRows(), QStringLiteral("5,400.00"));
        const JobHeader job = test::savedJob();
        // Has to come after the update, because the VAT box is set from the rate stored at the
        // time of loading.
        const QuoteOptions o = defaultOptions(company_, job);
        QCOMPARE(o.vat, rate > 0);
        const ReportRequest req = StageQuotation(pf.path(), company_, job, test::rowsOf(g), o);
        QCOMPARE(req.formulas.value(QStringLiteral("xTax")), QString::number(rate));
        test::PdfViewer viewer(pf.path());
        PreviewReport(pf.path(), req);
        const QString text = test::pdfPages(viewer.pdfs[0]).join(QString());
        for (const QString &s : printed) QVERIFY2(text.contains(s), qPrintable(s + QLatin1Char('\n') + text));
        // At 0 % the words for VAT must be missing altogether; a VAT line showing 0.00 would fail
        // here.
        QCOMPARE(text.contains(QStringLiteral("ภาษีมูลค่าเพิ่ม")), rate > 0);
        const ReportRequest boq = StageBoq(pf.path(), company_, job, test::rowsOf(g), {});
        // value(7) returns an empty text when the list is too short, so a missing parameter shows
        // up as a failed comparison instead of an access out of range.
        QCOMPARE(boq.parameters.value(7), QString::number(rate));
    }

    void quotationFaultsStopThePrint_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("error");
        // Turns the extra charge into a design item with glass code 09, for which there is no
        // price row.
        QTest::newRow("glass without glsprice row") << int(engine::PriceCol::ItemCode)
                                                    << test::designCode(QStringLiteral("09"), QStringLiteral("09")) << 3021;
        QTest::newRow("empty amount") << int(engine::PriceCol::Amount) << "" << 13;
        QTest::newRow("text as quantity") << int(engine::PriceCol::Qty) << "สอง" << 13;
    }
    void quotationFaultsStopThePrint()
    {
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(int, error);
        test::ProgramFolder pf;
        GridModel g;
        test::fillPriceGrid(g, demoRows(), QStringLiteral("5,400.00"));
        // The fault is put into the second item row, so that one good row is staged before it.
        // That makes it visible that staging goes row by row and does not undo earlier rows.
        g.setText(2, column, text);
        const JobHeader job = test::savedJob();
        QCOMPARE(errorOf([&] { StageQuotation(pf.path(), company_, job, test::rowsOf(g), defaultOptions(company_, job)); }), error);
        QCOMPARE(test::stagedRows(pf.path(), QStringLiteral("price")).size(), 1);  // rows before the fault stay
    }

    // The amount is 1,000.00, so a tenth of the profit is the percentage. 24.50 is the telling
    // case: rounding half up would give 25, rounding half to even gives 24.
    void boqPercentages_data()
    {
        QTest::addColumn<QString>("profit");
        QTest::addColumn<int>("percent");
        QTest::newRow("23.50 to the even 24") << "235.00" << 24;
        QTest::newRow("24.50 to the even 24") << "245.00" << 24;
        QTest::newRow("24.51 up") << "245.10" << 25;
    }
    void boqPercentages()
    {
        QFETCH(QString, profit);
        QFETCH(int, percent);
        GridModel g;
        test::PriceRow r = demoRows()[0];
        // With a quantity of 1 the figures per set are also those of the whole row, so the
        // expected percentages can be read straight off the input.
        r.qty = QStringLiteral("1");
        r.profit = profit;
        r.operating = QStringLiteral("125.00");
        r.amount = QStringLiteral("1,000.00");
        test::fillPriceGrid(g, {r}, QStringLiteral("1,000.00"));
        const BoqTotals t = ComputeBoqTotals(test::rowsOf(g), 100);
        QCOMPARE(t.profitPercent, percent);
        // The operating percentage keeps its decimals, 125.00 of 1,000.00 being 12.5, whereas the
        // profit percentage is rounded to a whole number.
        QCOMPARE(t.operatingPercent, 12.5);
        // Sizes are in centimetres and the area in square metres: 1.20 x 1.10 = 1.32.
        QCOMPARE(t.area, 1.32);
        // The percentages are of the rows' total, whatever the totals cell shows.
        g.setText(2, engine::PriceCol::Amount, QStringLiteral("2,000.00"));
        // With a single item, grid row 2 is the totals row. Had the 2,000.00 written there been
        // used, the percentages would be halved, 12.5 becoming 6.25.
        QCOMPARE(ComputeBoqTotals(test::rowsOf(g), 100).profitPercent, percent);
        QCOMPARE(ComputeBoqTotals(test::rowsOf(g), 100).operatingPercent, 12.5);
    }

    // Both reports are staged into the same table, cost, from the same grid. The BOQ takes the
    // operating cost out of the unit cost, the job-cost report leaves it in, and the other
    // compared columns are equal.
    void boqAndJobCostDifferByTheOperatingCost()
    {
        test::ProgramFolder pf;
        GridModel g;
        test::fillPriceGrid(g, demoRows(), QStringLiteral("5,400.00"));
        const JobHeader job = test::savedJob();
        const ReferValues refer{QStringLiteral("QT-69-0907"), QStringLiteral("บ้านคุณสมชาย"), QStringLiteral("สีขาว"),
                                QStringLiteral("นายช่าง ผู้บันทึก")};
        const ReportRequest boq = StageBoq(pf.path(), company_, job, test::rowsOf(g), refer);
        // Has to be read before the job-cost report is staged, because that replaces the rows. The
        // four rows found afterwards, and not eight, show the replacement.
        const QList<QVariantList> boqRows = test::stagedRows(pf.path(), QStringLiteral("cost"));
        const ReportRequest cost = StageJobCost(pf.path(), company_, job, test::rowsOf(g), refer);
        const QList<QVariantList> costRows = test::stagedRows(pf.path(), QStringLiteral("cost"));
        QCOMPARE(boqRows.size(), 4);
        QCOMPARE(costRows.size(), 4);
        QCOMPARE(boqRows[0][3].toDouble(), 1184.5);   // 1,234.50 - 50.00
        QCOMPARE(costRows[0][3].toDouble(), 1234.5);
        // The item text has no W number here, unlike on the quotation, and a comma follows the
        // glass.
        QCOMPARE(boqRows[0][1].toString(), QStringLiteral("หน้าต่างบานเลื่อน ขนาด 120.0x110.0 ซม. กระจกใส 5 มม.,"));
        QCOMPARE(boqRows[1][1].toString(), QStringLiteral("ค่าขนส่ง"));
        QCOMPARE(boqRows[3][1].toString(), QStringLiteral("บานตาย ขนาด 100.0x100.0 ซม. "));
        // Column 3, the unit cost, is left out because it is the one that is meant to differ.
        for (int c : {0, 1, 2, 4, 5, 6, 7, 8}) QCOMPARE(boqRows[0][c], costRows[0][c]);

        // Parameters: project, reference, saver, account, material; then the BOQ's totals.
        QCOMPARE(cost.parameters, (QStringList{QStringLiteral("บ้านคุณสมชาย"), QStringLiteral("QT-69-0907"),
                                               QStringLiteral("นายช่าง ผู้บันทึก"), QStringLiteral("ผู้ใช้ปัจจุบัน"),
                                               QStringLiteral("สีขาว")}));
        // The first five parameters are shared. The BOQ then adds the profit and operating
        // percentages, the VAT rate, the operating cost and profit as amounts, and the area, in
        // that order.
        QCOMPARE(boq.parameters.mid(0, 5), cost.parameters);
        // profit 100.25 x 2.5 + 50 + 100 = 400.625 of 5,400 -> 7.42 % -> 7
        // operating 50 x 2.5 + 500 + 10 + 30 = 665 of 5,400 -> 12.31 %
        // area 2.5 x 1.32 + 0 + 0.3 + 1 = 4.6
        QCOMPARE(boq.parameters.mid(5), (QStringList{QStringLiteral("7"), QStringLiteral("12.31"), QStringLiteral("7"),
                                                     QStringLiteral("665"), QStringLiteral("400.625"), QStringLiteral("4.6")}));
        QVERIFY(boq.templatePath.endsWith(QStringLiteral("rptQuoteBoq.json")));
        QVERIFY(cost.templatePath.endsWith(QStringLiteral("rptCostDetail.json")));

        test::PdfViewer viewer(pf.path());
        // By now the table cost holds the rows of the job-cost report, so only the title and the
        // company name are looked for and no figures of the item rows.
        PreviewReport(pf.path(), boq);
        const QString text = test::pdfPages(viewer.pdfs[0]).join(QString());
        QVERIFY(text.contains(QStringLiteral("รายงานบัญชีถอดปริมาณวัสดุและแรงงาน (BOQ)")));
        QVERIFY(text.contains(QStringLiteral("ร้านกระจกอลูมิเนียมตัวอย่าง")));  // the company header step ran
    }

    // The bill of quantities has no discount column: a discounted line prints its price after the
    // discount, so quantity x price = amount on the paper (2 x (900.00 - 90.00) = 1,620.00).
    void boqLineOfADiscountedRowAddsUp()
    {
        test::ProgramFolder pf;
        GridModel g;
        QList<test::PriceRow> rows = demoRows();
        rows[3].qty = QStringLiteral("2");
        rows[3].discount = QStringLiteral("90.00");
        rows[3].amount = QStringLiteral("1,620.00");
        // The total follows the changed row: 5,400.00 - 900.00 + 1,620.00 = 6,120.00.
        test::fillPriceGrid(g, rows, QStringLiteral("6,120.00"));
        const ReportRequest boq = StageBoq(pf.path(), company_, test::savedJob(), test::rowsOf(g), {});
        test::PdfViewer viewer(pf.path());
        PreviewReport(pf.path(), boq);
        // The text is split into printed lines so that price and amount are looked for on the
        // item's own line and not somewhere else on the page.
        const QStringList lines = test::pdfPages(viewer.pdfs[0]).join(QLatin1Char('\n')).split(QLatin1Char('\n'));
        const auto line = std::find_if(lines.begin(), lines.end(), [](const QString &l) { return l.contains(QStringLiteral("บานตาย")); });
        QVERIFY(line != lines.end());
        // The line has to end with the discounted price, 900.00 - 90.00 = 810.00, followed by the
        // amount.
        QVERIFY2(line->contains(QRegularExpression(QStringLiteral("\\b810\\.00\\s+1,620\\.00\\s*$"))), qPrintable(*line));
    }

    void boqOfAZeroTotalStagesNothing()
    {
        test::ProgramFolder pf;
        GridModel g;
        test::fillPriceGrid(g, demoRows(), QStringLiteral("5,400.00"));
        const JobHeader job = test::savedJob();
        // Fills the table first, so that it can be seen afterwards whether the refused BOQ has
        // touched it.
        StageJobCost(pf.path(), company_, job, test::rowsOf(g), {});
        // Rows that add up to 0 (the totals cell still showing 5,400.00 is not the total).
        for (int r = 1; r <= g.rows() - 2; ++r) g.setText(r, engine::PriceCol::Amount, QStringLiteral("0.00"));
        // The BOQ's percentages are shares of the rows' total, so a total of 0 ends in a division
        // by zero. It is raised before staging starts, which is why the rows staged earlier
        // survive.
        QCOMPARE(errorOf([&] { StageBoq(pf.path(), company_, job, test::rowsOf(g), {}); }), err::DivisionByZero);
        QCOMPARE(test::stagedRows(pf.path(), QStringLiteral("cost")).size(), 4);  // the earlier print's rows
        // The job-cost report prints a zero total; an empty hidden cell stops it at that row.
        StageJobCost(pf.path(), company_, job, test::rowsOf(g), {});
        g.setText(2, engine::PriceCol::InstallLabour, QString());
        QCOMPARE(errorOf([&] { StageJobCost(pf.path(), company_, job, test::rowsOf(g), {}); }), err::TypeMismatch);
        // The job-cost report clears the table and then stops at the second row. One row is left:
        // the four earlier ones are gone and the row before the fault stays, in contrast to the
        // BOQ above.
        QCOMPARE(test::stagedRows(pf.path(), QStringLiteral("cost")).size(), 1);
    }

    void companyHeaderStep()
    {
        test::ProgramFolder pf;
        // Puts a mark in the bank column, which the header step must leave alone. It is found
        // again as "earlier" in the comparison below.
        Staging(pf.path()).updateRow(QStringLiteral("logocmp"), 1, {{QStringLiteral("bank"), QStringLiteral("earlier")}});
        xCmp2Mdb(pf.path(), company_);
        QList<QVariantList> row = test::stagedRows(pf.path(), QStringLiteral("logocmp"));
        QCOMPARE(row[0].mid(1, 6), (QVariantList{QStringLiteral("ร้านกระจกอลูมิเนียมตัวอย่าง"), QStringLiteral("99 หมู่ 1 ต.ในเมือง"),
                                                 QStringLiteral("02-000-0000"), QStringLiteral("7"), QString(),
                                                 QStringLiteral("earlier")}));
        QCOMPARE(row[0][7].toByteArray(), test::readFile(pf.file(QStringLiteral("Report/Company.jpg"))));
        // A logo stored with the company takes the place of the file Company.jpg used just before.
        Db::execute(company_, QStringLiteral("update company set cp_logo=? where cp_no=1"), {test::pictureBytes(Qt::red)});
        xCmp2Mdb(pf.path(), company_);
        row = test::stagedRows(pf.path(), QStringLiteral("logocmp"));
        QCOMPARE(row[0][7].toByteArray(), test::pictureBytes(Qt::red));
        // Back to no logo, so that the company is left as the step found it.
        Db::execute(company_, QStringLiteral("update company set cp_logo=NULL where cp_no=1"));
    }

    void referValues_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("fee");
        QTest::addColumn<QStringList>("heads");
        QTest::addColumn<int>("feePercent");  // -1: left as it was
        QTest::newRow("empty fields read -") << QStringList{"", "", ""} << "" << QStringList{"-", "-", "-", ""} << -1;
        // 5.5 gives 5: the fee is cut to a whole number, not rounded up. The fourth heading stays
        // empty and does not become "-" like the first three.
        QTest::newRow("typed texts") << QStringList{"QT-1", "บ้าน", "สีดำ"} << "5.5" << QStringList{"QT-1", "บ้าน", "สีดำ", ""} << 5;
        // 40000 is above 32767, the largest signed 16-bit number. Such a fee is ignored without an
        // error, and the headings are still taken over.
        QTest::newRow("fee beyond 16 bits") << QStringList{"a", "", "c"} << "40000" << QStringList{"a", "-", "c", ""} << -1;
    }
    void referValues()
    {
        QFETCH(QStringList, texts);
        QFETCH(QString, fee);
        QFETCH(QStringList, heads);
        QFETCH(int, feePercent);
        ReferInput in{{texts[0], texts[1], texts[2]}, QString(), QString(), fee};
        const ReferResult r = ConfirmRefer(in);
        QCOMPARE((QStringList{r.values.head1, r.values.head2, r.values.head3, r.values.head4}), heads);
        // A result without a fee tells the caller to keep the present one. That is a different
        // thing from a fee of 0, so the value is optional.
        QCOMPARE(r.feePercent.has_value(), feePercent >= 0);
        if (feePercent >= 0) QCOMPARE(int(*r.feePercent), feePercent);
    }

    // The detail of a priced item prints its three weight totals (one set, its aluminium, the
    // design's quantity) as the window shows them, with three decimals: the sum of its pieces,
    // never 0.000 for an item of aluminium and glass.
    void calculationDetailPrintsTheWeightTotals()
    {
        test::ProgramFolder pf;
        test::JobItems job;
        engine::CatalogueCache cat(company_);
        engine::JobMaterialLists materials;
        engine::RunSettings rs;
        rs.DataDbName = company_;
        rs.LengthUnitLabel = QStringLiteral("ซม.");
        engine::Engine e(rs, job.items, cat, materials);
        engine::DesignItemCode code;  // sl2s0101 in natural 1.2 mm with clear 5 mm glass
        code.designId = QStringLiteral("sl2s0101");
        code.spec.mainColour = code.spec.secondColour = QStringLiteral("01");
        code.spec.frameThick = code.spec.sashThick = QStringLiteral("05");
        code.spec.glassType = code.spec.glassSpec = QStringLiteral("01");
        code.optionList = QStringLiteral("0");
        // A quantity of 2 sets the total for the design's quantity apart from the total for one
        // set.
        job.add(QString(), QStringLiteral("หน้าต่างบานเลื่อน"), QStringLiteral("120"), QStringLiteral("110"),
                QStringLiteral("2"), code.pack());
        GridModel d;
        const engine::CalcDetailResult r = engine::RunCalcDetail(e, 1, d);
        QVERIFY(r.completed);
        const int R = d.rows();
        // The weight rows are the last r.weightRows rows of the detail grid, with their figures in
        // column 6. The first two of them and the very last row hold the three totals.
        const QStringList totals{d.text(R - r.weightRows, 6), d.text(R - r.weightRows + 1, 6), d.text(R - 1, 6)};
        const ReportRequest req = StageCalcDetail(pf.path(), company_, engine::CalcDetailCaption(job[1], Fixed(), rs.LengthUnitLabel),
                                                  r.lines, QStringLiteral("ผู้ใช้"));
        test::PdfViewer viewer(pf.path());
        PreviewReport(pf.path(), req);
        const QString text = test::pdfPages(viewer.pdfs[0]).join(QString());
        // The texts are taken from the grid as the window shows them and searched for in the PDF,
        // so both the value and its three decimals have to agree.
        for (const QString &total : totals) {
            QVERIFY2(total != QLatin1String("0.000") && total.contains(QRegularExpression(QStringLiteral("\\.\\d{3}$"))),
                     qPrintable(totals.join(QLatin1Char(' '))));
            QVERIFY2(text.contains(total), qPrintable(total));
        }
    }

    void calculationDetailKeepsEmptyFiguresEmpty()
    {
        test::ProgramFolder pf;
        // The second line leaves quantity and amount unset, and the third has no code or unit
        // cost. Unset is not the same as 0 and has to stay apart from it right through to the
        // staging store.
        engine::CalcDetailLines d{
            {.no = 1, .item = QStringLiteral("อลูมิเนียมกรอบ"), .code = QStringLiteral("A01"),
             .unitCost = QStringLiteral("350.00 บาท/เส้น"), .sizeUsed = QStringLiteral("120.0"), .quantity = 2, .amount = 1234.5},
            {.no = 2, .item = QStringLiteral("กระจกใส"), .code = QStringLiteral("G01")},
            {.no = 3, .item = QStringLiteral("ต้นทุนวัสดุ/อุปกรณ์"), .quantity = 1, .amount = 1500}};
        // The part before " - " is the design id. It selects the picture and is removed from the
        // item text, as the staged job row shows.
        const QString caption = QStringLiteral("sl2s0101 - หน้าต่างบานเลื่อน ขนาด 120x110 ซม.");
        const ReportRequest req = StageCalcDetail(pf.path(), company_, caption, d, QStringLiteral("ผู้ใช้"));
        const QList<QVariantList> staged = test::stagedRows(pf.path(), QStringLiteral("detail"));
        QCOMPARE(staged.size(), 3);
        QCOMPARE(staged[0][6].toDouble(), 1234.5);
        // Staged as null, so that the paper shows a blank and not a 0 that nobody calculated.
        QVERIFY(staged[1][5].isNull());
        QVERIFY(staged[1][6].isNull());
        const QList<QVariantList> job = test::stagedRows(pf.path(), QStringLiteral("job"));
        QCOMPARE(job[0][1].toString(), QStringLiteral("หน้าต่างบานเลื่อน ขนาด 120x110 ซม."));
        QCOMPARE(job[0][2].toByteArray(), test::pictureBytes(Qt::darkGreen));
        QVERIFY(!req.zoom100);

        test::PdfViewer viewer(pf.path());
        PreviewReport(pf.path(), req);
        const QString text = test::pdfPages(viewer.pdfs[0]).join(QString());
        QVERIFY(text.contains(QStringLiteral("กระจกใส")));
        QVERIFY(text.contains(QStringLiteral("1,234.50")));
        // The design's picture is the one image expected in the PDF.
        QCOMPARE(test::pdfImageObjects(viewer.pdfs[0]), 1);

        // A gypsum heading has no design id: the item text is the whole heading, the picture the fallback.
        StageCalcDetail(pf.path(), company_, QStringLiteral("ฝ้ายิปซัม 20 ตรม."), d, QString());
        // Without a design id in the heading no stored picture can be looked up, so default.jpg is
        // staged.
        QCOMPARE(test::stagedRows(pf.path(), QStringLiteral("job"))[0][2].toByteArray(),
                 test::readFile(pf.file(QStringLiteral("Report/default.jpg"))));
        // A ceiling's materials are counted in their units: staged and printed as written.
        d[0].quantity.reset();
        // The text stands in for the number: quantity has been reset just before, and the same
        // staged column 5 now holds the text as written.
        d[0].quantityText = QStringLiteral("0 ม้วน และ 3925 ซม.");
        // The viewer goes on collecting, so the count is noted first. The next preview must add
        // exactly one PDF, which is then the last in the list.
        const auto printed = viewer.pdfs.size();
        PreviewReport(pf.path(), StageCalcDetail(pf.path(), company_, QStringLiteral("ฝ้ายิปซัม 41 ตรม."), d, QString()));
        QCOMPARE(test::stagedRows(pf.path(), QStringLiteral("detail"))[0][5].toString(), QStringLiteral("0 ม้วน และ 3925 ซม."));
        QCOMPARE(viewer.pdfs.size(), printed + 1);
        QVERIFY(test::pdfPages(viewer.pdfs.last()).join(QString()).contains(QStringLiteral("3925")));
    }
};

// The test class is defined in a .cpp file, so the code that moc generates for Q_OBJECT and the
// slots is included below, after the class it refers to. Without that include the program does not
// link.
QTEST_MAIN(TestJobDocuments)
#include "tst_jobdocuments.moc"

// Issuing a billing document on the demo company: the number from counter row 5 or 6, one sale
// bill with a line per document line for a tax invoice, the staged lines and header, and the
// printed PDF read back. A document that fails stores nothing and draws no number.
#include <QSemaphore>
#include <QSqlQuery>
#include <QThread>
#include <QtTest>
#include <map>
#include "accounts/BillingIssue.h"
#include "base/Database.h"
#include "base/Errors.h"
#include "printing/PrintFixture.h"
#include "support/ServerCounts.h"
#include "support/TestDb.h"
#include "support/OwnPress.h"

using namespace qv;
using namespace qv::accounts;
using qv::test::TestDb;

namespace {
// A fixed moment, so that numbers and dates can be compared literally. The Buddhist year is 543
// ahead, so 2026 is 2569, which gives the 69 in the document numbers.
const QDateTime Now(QDate(2026, 12, 5), QTime(14, 30, 15));

// A valid document that the tests then alter. Each line holds its number, description, amount, VAT
// and total as typed text. vat and vatRate are not set here and keep the defaults of
// BillingDocument.
BillingDocument taxInvoice(std::vector<QStringList> lines)
{
    BillingDocument d;
    d.mode = BillingMode::Install;
    d.lines = std::move(lines);
    d.companyNo = 1;
    d.companyName = QStringLiteral("ห้างหุ้นส่วนจำกัด ศรีสยาม อลูมิเนียม แอนด์ กลาส");
    d.customerName = QStringLiteral("คุณประสิทธิ์ มั่นคง");
    d.customerAddress = QStringLiteral("88 หมู่ 4 ตำบลบางพูด");
    d.phone = QStringLiteral("02-000-1111");
    d.taxNo = QStringLiteral("0105551234567");
    d.customerId = QStringLiteral("C0002");
    d.date = Now.date();
    d.userCode = QStringLiteral("U01");
    d.accountName = QStringLiteral("สมชาย ผู้ทดสอบ");
    return d;
}
}  // namespace

// The database is made once and shared by the tests. The bills are emptied before each one, but
// the counter rows in runningid are not, so numbers carry over in the order the tests are
// declared. The tests that expect a number ending in 0001 therefore have to stay ahead of others
// that draw from the same counter row.
class TestBillingIssue : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    // Set once in initTestCase; the queries and the calls that issue a document take it to reach
    // the demo company.
    QString co;

    // The last number stored in a counter row, as text. Tests read it before and after an issue to
    // see whether a number was used.
    QString running(int row) const
    {
        return Db::scalar(co, QStringLiteral("select rn_running from runningid where rn_id=?"), {row}).toString();
    }
    // A table name cannot be bound as a parameter, so it is joined into the statement; the callers
    // pass literals.
    qint64 count(const QString &table) const
    {
        return Db::scalar(co, QStringLiteral("select count(*) from ") + table).toLongLong();
    }

private slots:
    void initTestCase()
    {
        db = std::make_unique<TestDb>(true);
        co = db->company();
    }
    // Qt Test calls this before each test function and each data row, so a count of bills or lines
    // starts from zero.
    void init() { db->runSql(co, QStringLiteral("delete from jobsale; delete from jobpos;")); }

    // 1,000 Vat นอก and 1,000 Vat ใน on one tax invoice: one bill of their sums, two sale lines,
    // the staged lines, and the printed invoice with both tax numbers, the VAT and the words.
    void taxInvoiceIsNumberedSoldStagedAndPrinted()
    {
        qv::test::ProgramFolder folder;
        qv::test::PdfViewer viewer(folder.path());
        db->runSql(co, QStringLiteral("insert into jobsale (js_no) values (41); insert into jobpos (jp_no, jp_js_no) values (300, 41);"));
        // The first line has 7 % added to its amount, 1,000.00 + 70.00. The second has it
        // contained in its total: 1,000.00 / 1.07 is 934.58, leaving 65.42. Together they make
        // 1,934.58 plus 135.42, or 2,070.00.
        const BillingDocument doc = taxInvoice({{"1", "ประตูบานเลื่อน", "1,000.00", "70.00", "1,070.00"},
                                                {"2", "หน้าต่างบานกระทุ้ง", "934.58", "65.42", "1,000.00"}});
        const IssuedDocument issued = IssueBillingDocument(co, folder.path(), doc, Now, true);

        // Row 3, the tax invoices', restarts the counter in 2569.
        QCOMPARE(issued.number, QStringLiteral("IV-69-0001"));
        // The counter row must hold the very number that was given out, since the next issue
        // continues from it.
        QCOMPARE(running(3), issued.number);
        QCOMPARE(issued.billNo, 42);
        Recordset bill;
        OpenRecordset(co, bill, QStringLiteral("select * from jobsale where js_no=42"));
        QCOMPARE(bill.recordCount(), 1);
        QCOMPARE(bill.text(QStringLiteral("js_cs_id")), QStringLiteral("C0002"));
        QCOMPARE(bill.text(QStringLiteral("js_running2")), issued.number);
        QCOMPARE(bill.number(QStringLiteral("js_saleamt")), 1934.58);
        QCOMPARE(bill.number(QStringLiteral("js_tax7")), 135.42);
        // The bill is stored with the Gregorian date and the time of day, while the printed date
        // further down is in the Buddhist year.
        QCOMPARE(bill.text(QStringLiteral("js_saledate")), QStringLiteral("2026-12-05 14:30:15"));
        QCOMPARE(bill.text(QStringLiteral("js_user")), QStringLiteral("U01"));
        Recordset lines;
        OpenRecordset(co, lines, QStringLiteral("select * from jobpos where jp_js_no=42 order by jp_no"));
        QCOMPARE(lines.recordCount(), 2);
        QCOMPARE(lines.integer(QStringLiteral("jp_no")), 301);
        QCOMPARE(lines.text(QStringLiteral("jp_table")), QStringLiteral("Bill"));
        QCOMPARE(lines.text(QStringLiteral("jp_field")), QStringLiteral("00000"));
        QCOMPARE(lines.number(QStringLiteral("jp_qty")), 1.0);
        QCOMPARE(lines.number(QStringLiteral("jp_price")), 1000.0);
        QCOMPARE(lines.number(QStringLiteral("jp_discount")), 99.0);
        QCOMPARE(lines.number(QStringLiteral("jp_vat")), 70.0);
        QCOMPARE(lines.text(QStringLiteral("jp_vatflag")), QStringLiteral("I"));
        QCOMPARE(lines.text(QStringLiteral("jp_cs_id")), QStringLiteral("C0002"));
        lines.moveNext();
        QCOMPARE(lines.integer(QStringLiteral("jp_no")), 302);
        QCOMPARE(lines.number(QStringLiteral("jp_amount")), 934.58);

        // The staged rows are what the report reads, so they are checked apart from the stored
        // sale: the typed "1,000.00" has to arrive as the number 1000.
        const auto staged = qv::test::stagedRows(folder.path(), QStringLiteral("invoice"));
        QCOMPARE(staged.size(), 2);
        QCOMPARE(staged[0], (QVariantList{1, "ประตูบานเลื่อน", "1", 1000.0, 70.0, 1000.0, "1"}));
        QCOMPARE(issued.request.parameters.size(), 9);
        QCOMPARE(issued.request.parameters[7], QStringLiteral("ใบกำกับภาษี"));
        QCOMPARE(issued.request.parameters[8], QStringLiteral("ใบกำกับภาษี / ใบเสร็จรับเงิน"));
        QCOMPARE(issued.request.parameters[5], QStringLiteral("05 ธันวาคม 2569"));
        QVERIFY(issued.request.templatePath.endsWith(QStringLiteral("rptInstallInv.json")));

        // Previewing goes through the viewer made above, which keeps the PDF, so the checks below
        // read what was really printed.
        printing::PreviewReport(folder.path(), issued.request);
        const QString text = qv::test::pdfPages(viewer.pdfs.last()).join(QLatin1Char('\n'));
        // 2,070.00 appears in no typed line; it is the sum of both amounts and both taxes, and the
        // Thai words spell out that same sum.
        for (const QString &want : {issued.number, QStringLiteral("0133561000123"), QStringLiteral("0105551234567"),
                                    QStringLiteral("1,934.58"), QStringLiteral("135.42"), QStringLiteral("2,070.00"),
                                    QStringLiteral("สองพันเจ็ดสิบบาทถ้วน"), QStringLiteral("05 ธันวาคม 2569")})
            QVERIFY2(text.contains(want), qPrintable(want + QLatin1Char('\n') + text));
        // The profile's logo and signature, no file written into the program folder.
        QCOMPARE(qv::test::pdfImageObjects(viewer.pdfs.last()), 2);
        // The pictures must reach the report without being left behind as files in the program
        // folder.
        QVERIFY(!QFile::exists(folder.file(QStringLiteral("Report/ShopLogo.jpg"))));
        QVERIFY(!QFile::exists(folder.file(QStringLiteral("Report/sign.jpg"))));
    }

    // Without VAT: row 6, "บิลเงินสด", flag "E"; a receipt (rate 0) prints rptInstallNv; profile 3 (no
    // pictures, number 2 missing) is taken by its number and gets Company.jpg for both pictures.
    void cashBillOfProfileThree()
    {
        qv::test::ProgramFolder folder;
        qv::test::PdfViewer viewer(folder.path());
        BillingDocument doc = taxInvoice({{"1", "ค่าติดตั้ง", "500.00", "0.00", "500"}});
        doc.vat = false;
        doc.vatRate = 0;
        // Without a customer the sale is not refused: the bill and its line are both expected
        // under WM01.
        doc.customerId.clear();
        doc.companyNo = 3;
        // Kept to show that drawing a number from row 6 leaves row 5 alone.
        const QString before5 = running(5);
        const IssuedDocument issued = IssueBillingDocument(co, folder.path(), doc, Now, true);
        QCOMPARE(issued.number, QStringLiteral("RC-69-0001"));
        QCOMPARE(running(6), issued.number);
        QCOMPARE(running(5), before5);
        QCOMPARE(issued.request.parameters[8], QStringLiteral("บิลเงินสด"));
        QCOMPARE(issued.request.parameters[7], QStringLiteral("ใบกำกับภาษี"));
        QVERIFY(issued.request.templatePath.endsWith(QStringLiteral("rptInstallNv.json")));
        QCOMPARE(Db::scalar(co, QStringLiteral("select js_cs_id from jobsale")).toString(), QStringLiteral("WM01"));
        QCOMPARE(Db::scalar(co, QStringLiteral("select jp_vatflag from jobpos")).toString(), QStringLiteral("E"));
        QCOMPARE(Db::scalar(co, QStringLiteral("select jp_cs_id from jobpos")).toString(), QStringLiteral("WM01"));
        // Opens the staging to read the company profile the report will use. It is staged as row 1
        // although the document asked for company 3, so the branch name and tax number are what
        // prove that the right profile was taken.
        printing::Staging staging(folder.path());
        QSqlQuery q(staging.db());
        QVERIFY(q.exec(QStringLiteral("select company, tax, logo, sign from logocmp where num=1")) && q.next());
        QVERIFY(q.value(0).toString().contains(QStringLiteral("สาขารังสิต")));
        QCOMPARE(q.value(1).toString(), QStringLiteral("0135562000456"));
        // The pictures are compared byte for byte with the fallback file, so a picture from
        // another profile would not pass.
        const QByteArray fallback = qv::test::readFile(folder.file(QStringLiteral("Report/Company.jpg")));
        QCOMPARE(q.value(2).toByteArray(), fallback);
        QCOMPARE(q.value(3).toByteArray(), fallback);
        printing::PreviewReport(folder.path(), issued.request);
        const QString text = qv::test::pdfPages(viewer.pdfs.last()).join(QLatin1Char('\n'));
        QVERIFY2(text.contains(QStringLiteral("ห้าร้อยบาทถ้วน")), qPrintable(text));
        // The words for the VAT line must be missing altogether, not merely printed with a zero
        // amount.
        QVERIFY2(!text.contains(QStringLiteral("ภาษีมูลค่าเพิ่ม")), qPrintable(text));
    }

    // A billing note: numbered from the same rows, no sale recorded, due dates and the 3 % line
    // printed on rptInvoice with its ten parameters.
    void billingNoteRecordsNoSale()
    {
        qv::test::ProgramFolder folder;
        qv::test::PdfViewer viewer(folder.path());
        // A billing note's line has six values: number, text, due date, amount, the 3 % deducted
        // and the net. 1,000.00 less 30.00 is 970.00 and 2,000.00 less 60.00 is 1,940.00, so the
        // note ends on 2,910.00.
        BillingDocument doc = taxInvoice({{"1", "PO-7788 งวดที่ 1", "31/12/2569", "1,000.00", "30.00", "970.00"},
                                          {"2", "PO-7788 งวดที่ 2", "31/01/2570", "2,000.00", "60.00", "1,940.00"}});
        doc.mode = BillingMode::Note;
        doc.vat = false;
        // An address that differs from the stored profile shows that the document's own text is
        // the one handed to the report.
        doc.companyAddress = QStringLiteral("ที่อยู่ที่แก้ในหน้าต่าง");
        const IssuedDocument issued = IssueBillingDocument(co, folder.path(), doc, Now, true);
        // With no bill recorded there is no bill number either, so billNo stays 0.
        QCOMPARE(count(QStringLiteral("jobsale")), 0);
        QCOMPARE(issued.billNo, 0);
        const QStringList p = issued.request.parameters;
        QCOMPARE(p.size(), 11);
        // This parameter is the document's date in ISO form with the Gregorian year.
        QCOMPARE(p[10], QStringLiteral("2026-12-05"));
        QCOMPARE(p[2], doc.accountName);
        QCOMPARE(p[3], doc.accountName);
        QCOMPARE(p[5], doc.companyAddress);
        QCOMPARE(p[6], issued.number);
        QCOMPARE(p[8], doc.taxNo);
        QCOMPARE(p[9], doc.taxNo);
        // The due date typed as 31/01/2570 is staged as 2027-01-31, 543 years less, and the
        // printed page below shows it in the Buddhist year again.
        QCOMPARE(qv::test::stagedRows(folder.path(), QStringLiteral("invoice"))[1],
                 (QVariantList{2, "PO-7788 งวดที่ 2", "2027-01-31", 2000.0, 60.0, 1940.0, "1"}));
        printing::PreviewReport(folder.path(), issued.request);
        const QString text = qv::test::pdfPages(viewer.pdfs.last()).join(QLatin1Char('\n'));
        for (const QString &want : {issued.number, QStringLiteral("31/01/2570"), QStringLiteral("2,910.00"),
                                    QStringLiteral("สองพันเก้าร้อยสิบบาทถ้วน"), doc.companyAddress})
            QVERIFY2(text.contains(want), qPrintable(want + QLatin1Char('\n') + text));
    }

    // What a document prints is what is stored: a receipt with VAT ticked ends on the stored
    // amount plus tax, a cash bill is not titled as a tax invoice and prints no VAT line (not
    // "ภาษีมูลค่าเพิ่ม 7 % 0.00"), a billing note made out for another day prints that day.
    void printedDocumentAgreesWithWhatIsStored_data()
    {
        QTest::addColumn<int>("mode");      // 0 billing note, 1 tax invoice or receipt
        QTest::addColumn<bool>("vat");
        QTest::addColumn<int>("rate");
        QTest::addColumn<QStringList>("line");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        // The rate is 0 but the line carries 70.00 of VAT, so the total must be 1,070.00. The
        // absent text is one thousand baht in words, which would mean the tax had been left out of
        // the sum.
        QTest::newRow("receipt with VAT ticked")
            << 1 << true << 0 << QStringList{"1", "ค่าติดตั้งประตู", "1,000.00", "70.00", "1,070.00"}
            << QStringList{"1,070.00", "70.00", "หนึ่งพันเจ็ดสิบบาทถ้วน"} << QStringList{"หนึ่งพันบาทถ้วน"};
        // The rate stays at 7 while VAT is off, so a report that went by the rate alone would
        // print the VAT line that must be absent.
        QTest::newRow("cash bill of a VAT company")
            << 1 << false << 7 << QStringList{"1", "ค่าติดตั้งประตู", "1,000.00", "0.00", "1,000.00"}
            << QStringList{"บิลเงินสด", "CASH BILL", "1,000.00"} << QStringList{"TAX INVOICE", "ภาษีมูลค่าเพิ่ม"};
        // The document is dated 20 November 2026, which prints as 20/11/2569, while the moment of
        // issue is 5 December.
        QTest::newRow("billing note of another day")
            << 0 << false << 7 << QStringList{"1", "งวดที่ 1", "31/12/2569", "1,000.00", "30.00", "970.00"}
            << QStringList{"20/11/2569", "970.00"} << QStringList{};
    }
    void printedDocumentAgreesWithWhatIsStored()
    {
        QFETCH(int, mode);
        QFETCH(bool, vat);
        QFETCH(int, rate);
        QFETCH(QStringList, line);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        qv::test::ProgramFolder folder;
        qv::test::PdfViewer viewer(folder.path());
        BillingDocument doc = taxInvoice({line});
        doc.mode = mode ? BillingMode::Install : BillingMode::Note;
        doc.vat = vat;
        doc.vatRate = rate;
        // Differs from the date in Now on purpose: a document that printed the moment of issue
        // would not show this day.
        doc.date = QDate(2026, 11, 20);
        const IssuedDocument issued = IssueBillingDocument(co, folder.path(), doc, Now, true);
        printing::PreviewReport(folder.path(), issued.request);
        const QString text = qv::test::pdfPages(viewer.pdfs.last()).join(QLatin1Char('\n'));
        // Only a tax invoice or receipt stores a bill; a billing note has no row to compare with.
        // The tables were emptied before this data row, so the query reads the one bill just
        // issued.
        if (mode) {
            // The printed total is the stored bill: its amount and its tax.
            const double stored = Db::scalar(co, QStringLiteral("select js_saleamt + js_tax7 from jobsale")).toDouble();
            // The stored sum is formatted as the page shows it, with thousands separators and two
            // decimals: 1070 becomes 1,070.00.
            QVERIFY2(text.contains(QLocale(QLocale::English).toString(stored, 'f', 2)), qPrintable(text));
        }
        for (const QString &want : present) QVERIFY2(text.contains(want), qPrintable(want + QLatin1Char('\n') + text));
        for (const QString &not_ : absent) QVERIFY2(!text.contains(not_), qPrintable(not_ + QLatin1Char('\n') + text));
    }

    // Two documents in a row: consecutive numbers and bills of their own.
    void twoIssuesTakeConsecutiveNumbers()
    {
        qv::test::ProgramFolder folder;
        const BillingDocument doc = taxInvoice({{"1", "งานกระจก", "100.00", "7.00", "107.00"}});
        const IssuedDocument a = IssueBillingDocument(co, folder.path(), doc, Now, true);
        const IssuedDocument b = IssueBillingDocument(co, folder.path(), doc, Now, true);
        // The numbers are compared with each other and not with fixed values, because the counter
        // carries over from earlier tests. The last four characters are the running part.
        QCOMPARE(b.number.right(4).toInt(), a.number.right(4).toInt() + 1);
        QCOMPARE(b.billNo, a.billNo + 1);
        // One line from each document; neither issue replaced the other's.
        QCOMPARE(count(QStringLiteral("jobpos")), 2);
    }

    // The bill's lines go in one statement: an invoice of two lines costs the server what one of
    // forty does, and every line is stored.
    void issueCostDoesNotGrowWithLines()
    {
        qv::test::ProgramFolder folder;
        std::map<int, qv::test::Exchanges> byLines;
        for (const int n : {2, 40}) {
            // Called by hand because both sizes run inside one test: the second round must start
            // from the same empty tables as the first, or the counts would not be comparable.
            init();
            std::vector<QStringList> lines;
            for (int i = 1; i <= n; ++i)
                lines.push_back({QString::number(i), QStringLiteral("งาน %1").arg(i), QStringLiteral("100.00"),
                                 QStringLiteral("7.00"), QStringLiteral("107.00")});
            const BillingDocument doc = taxInvoice(lines);
            IssuedDocument issued;
            // ExchangesOf returns the counts, so the issued document leaves the lambda through the
            // captured variable.
            byLines[n] = qv::test::ExchangesOf(co, [&] { issued = IssueBillingDocument(co, folder.path(), doc, Now, true); });
            // Runs outside the measured call, so it does not add to the counts. It also proves
            // that the low cost was not reached by dropping lines.
            QCOMPARE(Db::scalar(co, QStringLiteral("select count(*) from jobpos where jp_js_no=? and jp_amount=100 and jp_vat=7"),
                                {issued.billNo}).toLongLong(),
                     qint64(n));
        }
        // On a failure the text shows both pairs of counts, two lines against forty.
        QVERIFY2(byLines[2] == byLines[40],
                 qPrintable(QStringLiteral("%1/%2 against %3/%4").arg(byLines[2].sent).arg(byLines[2].server)
                                .arg(byLines[40].sent).arg(byLines[40].server)));
    }

    // Another workstation is issuing a tax invoice from row 3 at the same moment (it holds the row, records its
    // bill, stores its number): this issue continues from its number and its bill.
    void twoWorkstationsAtOnce()
    {
        qv::test::ProgramFolder folder;
        const Settings server = db->settings();
        // Starts at zero, so the acquire below blocks until the other thread has asked for its row
        // lock. Without it this issue might draw its number first and the two would not meet.
        QSemaphore locked;
        // The connection is opened inside the thread because Qt allows a database connection to be
        // used only in the thread that created it.
        QThread *other = QThread::create([&] {
            const QString name = QStringLiteral("other-billing-workstation");
            {
                QSqlDatabase c = TestDb::otherWorkstation(server, name, co);
                QSqlQuery q(c);
                q.exec(QStringLiteral("start transaction"));
                // "for update" holds the counter row until the commit, so another transaction that
                // wants to lock or change it has to wait.
                q.exec(QStringLiteral("select rn_running from runningid where rn_id=3 for update"));
                locked.release();
                // Holds the lock for a while after the signal, giving the main thread time to
                // start its issue and run into the locked row.
                QThread::msleep(400);
                // Bill 77 and number 0041 become visible to others only with the commit, so an
                // issue that read them too early would give other values than the 78 and 0042
                // expected below.
                q.exec(QStringLiteral("insert into jobsale (js_no, js_running2) values (77, 'IV-69-0041')"));
                q.exec(QStringLiteral("update runningid set rn_running='IV-69-0041', rn_dig4='69' where rn_id=3"));
                q.exec(QStringLiteral("commit"));
                c.close();
            }
            // Stands outside the inner block so that the query and the connection object are gone
            // first; Qt warns when a connection is removed while still in use.
            QSqlDatabase::removeDatabase(name);
        });
        other->start();
        locked.acquire();
        const IssuedDocument issued =
            IssueBillingDocument(co, folder.path(), taxInvoice({{"1", "งาน", "100.00", "7.00", "107.00"}}), Now, true);
        // The thread must have ended before its object is deleted, and it uses local variables of
        // this test by reference.
        other->wait();
        delete other;
        QCOMPARE(issued.number, QStringLiteral("IV-69-0042"));
        QCOMPARE(issued.billNo, 78);
        QCOMPARE(running(3), issued.number);
    }

    // Faults found before anything is written: the message, no number used, no sale, no staging.
    void failureStoresNothing_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("message");
        // The message text is given only for faults that CheckBillingDocument finds; an empty text
        // skips that comparison.
        QTest::addColumn<QString>("shown");
        QTest::newRow("no line") << "nolines" << 118 << "กรุณาเพิ่มรายการข้อมูลอย่างน้อย 1 รายการ ก่อนทำการบันทึก";
        QTest::newRow("blank started lines only") << "blank" << 118 << "กรุณาเพิ่มรายการข้อมูลอย่างน้อย 1 รายการ ก่อนทำการบันทึก";
        // The text ends with the number of the faulty line: the second one here, the first in the
        // cash bill row below.
        QTest::newRow("amount no number") << "amount" << 100 << "กรุณาระบุข้อมูล/ตัวเลขให้ถูกต้อง ! ลำดับที่ 2";
        QTest::newRow("VAT on a cash bill") << "cashvat" << 100 << "กรุณาระบุข้อมูล/ตัวเลขให้ถูกต้อง ! ลำดับที่ 1";
        // Company 2 does not exist in the demo data, though 1 and 3 do.
        QTest::newRow("no company row") << "company" << 3021 << "";
        QTest::newRow("counter without format") << "format" << 115 << "";
        QTest::newRow("missing template") << "template" << int(err::ReportEngine) << "";
    }
    void failureStoresNothing()
    {
        QFETCH(QString, fault);
        QFETCH(int, message);
        QFETCH(QString, shown);
        qv::test::ProgramFolder folder;
        // Starts from a document that would be accepted, so the one fault added below is the only
        // cause of a failure.
        BillingDocument doc = taxInvoice({{"1", "งาน", "100.00", "7.00", "107.00"}});
        if (fault == QLatin1String("nolines")) doc.lines.clear();
        if (fault == QLatin1String("blank")) doc.lines = {{"1", "", "", "", ""}};
        // This line has a description, so it counts as filled in and its missing amount is an
        // error, unlike the wholly blank line above.
        if (fault == QLatin1String("amount")) doc.lines.push_back({"2", "งาน 2", "", "", ""});
        if (fault == QLatin1String("company")) doc.companyNo = 2;
        if (fault == QLatin1String("cashvat")) doc.vat = false;
        if (fault == QLatin1String("format")) db->runSql(co, QStringLiteral("update runningid set rn_dig1='' where rn_id=3;"));
        if (fault == QLatin1String("template")) QFile::remove(folder.file(QStringLiteral("Report/rptInstallInv.json")));
        const QString before = running(3);
        // The program's staging outlives one print: empty it, so what a failure stages shows.
        qv::printing::Staging(folder.path()).clear(QStringLiteral("invoice"));
        // Stays 0 when nothing is thrown, so a fault that goes unnoticed shows up as a wrong
        // message number.
        int got = 0;
        try {
            IssueBillingDocument(co, folder.path(), doc, Now, true);
        } catch (const QvError &e) {
            got = e.number();
        }
        // The counter row is shared with the other tests and has to be restored before the first
        // comparison, because a failing QCOMPARE leaves the function at once.
        if (fault == QLatin1String("format")) db->runSql(co, QStringLiteral("update runningid set rn_dig1='IV-' where rn_id=3;"));
        QCOMPARE(got, message);
        // Asks the check directly for its wording, since the caught error was compared by its
        // number only.
        if (!shown.isEmpty()) QCOMPARE(IssueCheckText(CheckBillingDocument(doc)), shown);
        // An unchanged counter shows that the failed attempt used up no number.
        QCOMPARE(running(3), before);
        QCOMPARE(count(QStringLiteral("jobsale")), 0);
        QCOMPARE(count(QStringLiteral("jobpos")), 0);
        QCOMPARE(qv::test::stagedRows(folder.path(), QStringLiteral("invoice")).size(), 0);
    }

    // A started line nobody typed into is no part of the document.
    void blankStartedLineIsLeftOut()
    {
        qv::test::ProgramFolder folder;
        const BillingDocument doc = taxInvoice({{"1", "งาน", "100.00", "7.00", "107.00"}, {"2", "", "", "", ""}});
        const IssuedDocument issued = IssueBillingDocument(co, folder.path(), doc, Now, true);
        // The blank line is missing from the plan as well as from the stored sale, so the one line
        // kept is counted in both places.
        QCOMPARE(issued.plan.lines.size(), size_t(1));
        QCOMPARE(count(QStringLiteral("jobpos")), 1);
    }
};

// Supplies main() and runs the private slots as tests. The moc file has to be included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestBillingIssue)
#include "tst_billingissue.moc"

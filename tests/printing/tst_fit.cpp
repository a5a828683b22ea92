// Printed text fits its box: the renderer reports text cut by its box and text printed over other
// text or a picture, every template of Report/ prints the longest realistic data whole, and Thai
// lines break between words. The production papers in every unit a login measures in: tst_productionfit.
#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <QPdfWriter>
#include <QTest>
#include <QTextBoundaryFinder>
#include <QXmlStreamReader>
#include "accounts/BillingIssue.h"
#include "accounts/CashBook.h"
#include "accounts/Contract.h"
#include "accounts/InvoiceTax.h"
#include "base/Errors.h"
#include "base/NumberKind.h"
#include "base/ThaiBahtText.h"
#include "printing/LongestData.h"
#include "printing/OptimiserLengths.h"
#include "printing/PrintFixture.h"
#include "printing/ReportRenderer.h"
#include "printing/ReportRun.h"

using namespace qv;
using namespace qv::printing;

namespace {

std::unique_ptr<ReportDocument> openTemplate(const test::ProgramFolder &pf, const QString &name, const QStringList &params)
{
    ReportRequest req;
    req.templatePath = ReportTemplatePath(pf.path(), name);
    req.parameters = params;
    return OpenReport(pf.path(), req);
}

QString findingsText(const ReportDocument &doc)
{
    QStringList lines;
    for (const FitFinding &f : doc.fitFindings()) lines << f.toString();
    return lines.join(QLatin1Char('\n'));
}

// A one-band template of the given elements (JSON texts), A4, no data table.
QByteArray formTemplate(const QString &elements)
{
    return QStringLiteral(R"({"page": {"size": "A4"}, "fonts": {"default": {"family": "Laksaman", "size": 12}},
        "bands": {"reportHeader": {"height": 60, "elements": [%1]}}})")
        .arg(elements)
        .toUtf8();
}

// The Thai words of a text as Qt's line breaking sees them: the pieces between break chances.
QStringList lineBreakPieces(const QString &text)
{
    QTextBoundaryFinder f(QTextBoundaryFinder::Line, text);
    QStringList pieces;
    int from = 0;
    while (f.toNextBoundary() != -1) {
        if (f.position() > from) pieces << text.mid(from, f.position() - from).trimmed();
        from = f.position();
    }
    return pieces;
}

// The numberKind a window's layout file declares for one of its boxes; empty when none.
QString layoutDeclaration(const QString &uiFile, const QString &object)
{
    QFile f(QStringLiteral(QV_SOURCE_DIR "/") + uiFile);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    QXmlStreamReader x(&f);
    QStringList open;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("widget"))
            open << x.attributes().value(QStringLiteral("name")).toString();
        else if (x.isEndElement() && x.name() == QLatin1String("widget") && !open.isEmpty())
            open.removeLast();
        else if (x.isStartElement() && x.name() == QLatin1String("property") && !open.isEmpty() && open.last() == object
                 && x.attributes().value(QStringLiteral("name")) == QLatin1String("numberKind"))
            return x.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
    }
    return QString();
}

// The largest value a declaration takes, in satang.
int64_t largestOf(const QString &declaration)
{
    const auto spec = ParseNumberDeclaration(declaration);
    return spec ? toSatang(spec->max) : -1;
}

}  // namespace

class TestFit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ReportDocument::setFitChecking(true); }

    // The measure itself: a name wider than its box, an address of three lines in a box of one,
    // and a phone line printed over the address are reported with the element and the page; the
    // same texts in boxes that hold them are not.
    void textThatDoesNotFitIsReported_data()
    {
        QTest::addColumn<QString>("elements");
        QTest::addColumn<QString>("fault");  // empty: fits
        const QString name = QStringLiteral("ห้างหุ้นส่วนจำกัด ศรีสยามเจริญทรัพย์อลูมิเนียมแอนด์กลาส");
        QTest::newRow("wide name") << QStringLiteral(R"({"x":0,"y":0,"w":40,"h":8,"text":"%1"})").arg(name)
                                   << QStringLiteral("cut: ");
        QTest::newRow("wide name shrinks") << QStringLiteral(R"({"x":0,"y":0,"w":110,"h":8,"text":"%1","shrink":true})").arg(name)
                                           << QString();
        QTest::newRow("name in its box") << QStringLiteral(R"({"x":0,"y":0,"w":180,"h":8,"text":"%1"})").arg(name)
                                         << QString();
        QTest::newRow("three lines in one")
            << QStringLiteral(R"({"x":0,"y":0,"w":180,"h":7,"wrap":true,"valign":"top","text":"บรรทัดหนึ่ง\nบรรทัดสอง\nบรรทัดสาม"})")
            << QStringLiteral("cut: 3 lines");
        QTest::newRow("three lines in three")
            << QStringLiteral(R"({"x":0,"y":0,"w":180,"h":21,"wrap":true,"valign":"top","text":"บรรทัดหนึ่ง\nบรรทัดสอง\nบรรทัดสาม"})")
            << QString();
        QTest::newRow("phone over address")
            << QStringLiteral(R"({"x":0,"y":0,"w":180,"h":22,"wrap":true,"valign":"top","text":"บรรทัดหนึ่ง\nบรรทัดสอง\nบรรทัดสาม"},
                                 {"x":0,"y":9,"w":180,"h":6,"text":"โทร. 02-123-4567"})")
            << QStringLiteral("overlaps reportHeader 1");
        QTest::newRow("phone under address")
            << QStringLiteral(R"({"x":0,"y":0,"w":180,"h":21,"wrap":true,"valign":"top","text":"บรรทัดหนึ่ง\nบรรทัดสอง\nบรรทัดสาม"},
                                 {"x":0,"y":21,"w":180,"h":6,"text":"โทร. 02-123-4567"})")
            << QString();
        QTest::newRow("growing paragraph pushes the clause below")
            << QStringLiteral(R"({"x":0,"y":0,"w":60,"h":7,"grow":true,"text":"%1 %1 %1"},
                                 {"x":0,"y":7,"w":60,"h":7,"text":"ข้อ 1. ผู้ว่าจ้างตกลงจ้าง"})").arg(name)
            << QString();
        QTest::newRow("name over logo")
            << QStringLiteral(R"({"type":"picture","x":0,"y":0,"w":30,"h":20,"file":"Company.jpg"},{"x":10,"y":2,"w":120,"h":8,"text":"%1"})").arg(name)
            << QStringLiteral("overlaps reportHeader 1");
        // A total's label right-aligned into the left edge of the amounts' box.
        QTest::newRow("box edge through a label")
            << QStringLiteral(R"({"x":100,"y":8,"w":58,"h":7,"text":"ภาษีมูลค่าเพิ่ม 7 %","align":"right"},
                                 {"type":"box","x":136,"y":1,"w":50,"h":21})")
            << QStringLiteral("struck by reportHeader 1");
        QTest::newRow("label left of the box")
            << QStringLiteral(R"({"x":76,"y":8,"w":58,"h":7,"text":"ภาษีมูลค่าเพิ่ม 7 %","align":"right"},
                                 {"type":"box","x":136,"y":1,"w":50,"h":21})")
            << QString();
        QTest::newRow("rule through a name")
            << QStringLiteral(R"({"x":0,"y":0,"w":100,"h":8,"text":"นายประเสริฐศักดิ์ เจริญรุ่งเรืองวงศ์"},
                                 {"type":"line","x1":0,"y1":4,"x2":100,"y2":4})")
            << QStringLiteral("struck by reportHeader 1");
        QTest::newRow("rule under a name")
            << QStringLiteral(R"({"x":0,"y":0,"w":100,"h":8,"text":"นายประเสริฐศักดิ์ เจริญรุ่งเรืองวงศ์"},
                                 {"type":"line","x1":0,"y1":8,"x2":100,"y2":8})")
            << QString();
    }
    void textThatDoesNotFitIsReported()
    {
        QFETCH(QString, elements);
        QFETCH(QString, fault);
        test::ProgramFolder pf;
        pf.writeFile(QStringLiteral("Report/t.json"), formTemplate(elements));
        auto doc = openTemplate(pf, QStringLiteral("t"), {});
        doc->writePdf(pf.file(QStringLiteral("t.pdf")));
        if (fault.isEmpty()) {
            QVERIFY2(doc->fitFindings().empty(), qPrintable(findingsText(*doc)));
            return;
        }
        QCOMPARE(doc->fitFindings().size(), size_t(1));
        const FitFinding &f = doc->fitFindings().front();
        QCOMPARE(f.report, QStringLiteral("t"));
        QCOMPARE(f.page, 1);
        QVERIFY2(f.element.startsWith(QLatin1String("reportHeader 0")), qPrintable(f.toString()));
        QVERIFY2(f.fault.startsWith(fault), qPrintable(f.toString()));
    }

    // Every template prints the longest data without a cut or an overprint on any page.
    void everyTemplatePrintsLongestDataWhole_data()
    {
        QTest::addColumn<QString>("name");
        const QStringList names = QDir(QStringLiteral(QV_SOURCE_DIR "/Report")).entryList({QStringLiteral("rpt*.json")});
        for (const QString &file : names) {
            const QString name = file.chopped(5);
            QTest::newRow(qPrintable(name)) << name;
        }
    }
    void everyTemplatePrintsLongestDataWhole()
    {
        QFETCH(QString, name);
        QVERIFY2(test::longest::longestParameters().contains(name),
                 qPrintable(name + QStringLiteral(" has no parameters in the longest data")));
        test::ProgramFolder pf;
        test::longest::stageLongestData(pf.path());
        auto doc = openTemplate(pf, name, test::longest::longestParameters().value(name));
        const QString pdf = pf.file(QStringLiteral("out.pdf"));
        try {
            doc->writePdf(pdf);
        } catch (const QvError &e) {
            QFAIL(qPrintable(QStringLiteral("error %1: %2").arg(e.number()).arg(e.detail())));
        }
        QVERIFY(doc->pageCount() >= 1);
        // QV_FIT_PDFS=folder keeps the printed documents for a look by eye.
        if (const QString keep = qEnvironmentVariable("QV_FIT_PDFS"); !keep.isEmpty())
            QFile::copy(pdf, QDir(keep).filePath(name + QStringLiteral(".pdf")));
        // The stored telephone carries its own label: a template does not print it twice.
        QVERIFY(!test::pdfPages(pdf).join(QString()).contains(QStringLiteral("โทร. โทร.")));
        QVERIFY2(doc->fitFindings().empty(), qPrintable(findingsText(*doc)));
    }

    // Every money box of the books, at the largest value its declaration takes (read from the
    // code: the billing line's kind, the cash book's kind, the contract window's layout), on
    // every paper it reaches, staged the way the print stages it: ten billing lines at that
    // amount with the VAT the window works out at 10 % (a billing note's total is amount and
    // VAT), the contract's budget split into three terms, ten cash-book entries each that much
    // in, out and other, brought forward ten times it. Nothing is cut, and the figures read
    // back whole from the PDF, a billing note of 150,000,000.00 as much as the largest.
    void moneyBoxesPrintTheirLargestValue_data()
    {
        QTest::addColumn<QString>("paper");
        QTest::addColumn<QString>("declaration");
        QTest::addColumn<int>("mode");   // 0 billing note, 1 tax invoice, 2 cash bill, 3 contract, 4 cash book
        QTest::addColumn<bool>("largest");   // else 150,000,000.00
        const QString billing = QString::fromLatin1(accounts::kBillingAmountKind);
        const QString budget = layoutDeclaration(QStringLiteral("src/accounts/forms/frmPromise.ui"), QStringLiteral("txtPromise_8"));
        const QString cash = QString::fromLatin1(accounts::kCashAmountKind);
        for (bool largest : {true, false}) {
            const QString at = largest ? QStringLiteral(" at its largest") : QStringLiteral(" at 150,000,000.00");
            QTest::newRow(qPrintable(QStringLiteral("billing note") + at)) << "rptInvoice" << billing << 0 << largest;
            QTest::newRow(qPrintable(QStringLiteral("tax invoice") + at)) << "rptInstallInv" << billing << 1 << largest;
            QTest::newRow(qPrintable(QStringLiteral("cash bill") + at)) << "rptInstallNv" << billing << 2 << largest;
            QTest::newRow(qPrintable(QStringLiteral("contract budget") + at)) << "rptPromise" << budget << 3 << largest;
            QTest::newRow(qPrintable(QStringLiteral("cash book") + at)) << "rptCashbook" << cash << 4 << largest;
        }
    }
    void moneyBoxesPrintTheirLargestValue()
    {
        QFETCH(QString, paper);
        QFETCH(QString, declaration);
        QFETCH(int, mode);
        QFETCH(bool, largest);
        const int64_t top = largestOf(declaration);
        QVERIFY2(top > 0, qPrintable(QStringLiteral("no money declared: ") + declaration));
        const int64_t amount = largest ? top : 15000000000;
        const QString typed = formatSatang(amount);
        test::ProgramFolder pf;
        test::longest::stageLongestData(pf.path());
        ReportRequest req;
        req.templatePath = ReportTemplatePath(pf.path(), paper);
        req.parameters = test::longest::longestParameters().value(paper);
        QStringList figures{typed};   // what must read back whole
        if (mode <= 2) {
            accounts::BillingDocument doc;
            doc.mode = mode == 0 ? accounts::BillingMode::Note : accounts::BillingMode::Install;
            doc.vat = mode != 2;
            doc.vatRate = doc.companyVatRate = mode == 2 ? 0 : 10;
            doc.date = QDate(2026, 12, 28);
            const accounts::TaxChoice choice{doc.vat, false, false, doc.vatRate};
            for (int n = 1; n <= 10; ++n) {
                // The line's figures from the amount as its box read it.
                const accounts::TaxLine l = accounts::ComputeTaxLine(doc.mode, choice, ExactDecimal{amount, 2});
                const QString item = test::longest::kItem;
                const QString tax = formatSatang(l.tax), total = formatSatang(l.total);
                if (doc.mode == accounts::BillingMode::Note)
                    doc.lines.push_back({QString::number(n), item, QStringLiteral("30/12/2569"), formatSatang(l.amount), tax, total});
                else
                    doc.lines.push_back({QString::number(n), item, formatSatang(l.amount), tax, total});
                // A billing note prints each line's VAT and total; a tax invoice its sums only.
                if (n == 1 && doc.mode == accounts::BillingMode::Note) figures << tax << total;
            }
            const accounts::BillingPlan plan = accounts::PlanBillingIssue(doc, QDateTime(doc.date, QTime(14, 35)), true);
            QCOMPARE(plan.templateName, paper);
            printing::Staging staging(pf.path());
            staging.clear(QStringLiteral("invoice"));
            for (const QVariantList &row : plan.invoiceRows()) staging.insert(QStringLiteral("invoice"), row);
            const QMap<QString, QString> formulas = plan.formulas(doc);
            for (auto it = formulas.cbegin(); it != formulas.cend(); ++it) req.formulas.insert(it.key(), it.value());
        } else if (mode == 3) {
            accounts::ContractDocument doc;
            doc.budget = amount;
            const std::vector<std::optional<ExactDecimal>> percents{ExactDecimal{3333, 2}, ExactDecimal{3333, 2}, ExactDecimal{3334, 2}};
            const auto amounts = accounts::TermSatang(percents, ExactDecimal{amount, 2});
            for (int n = 0; n < 3; ++n)
                doc.terms.push_back({n + 1, QStringLiteral("งวดที่ %1 เมื่อติดตั้งครบทุกชั้น").arg(n + 1), percents[size_t(n)],
                                     amounts[size_t(n)]});
            doc.steps.push_back({QStringLiteral("1"), QStringLiteral("ติดตั้ง"), QStringLiteral("01/12/2569"),
                                 QStringLiteral("31/12/2569"), QStringLiteral("31 วัน")});
            doc.customer = test::longest::kCustomer;
            doc.companyName = test::longest::kCompany;
            doc.created = doc.ends = QDate(2026, 12, 28);
            req.parameters = accounts::StageContract(pf.path(), doc, true);
            figures << formatSatang(*amounts[2]);
        } else {
            printing::Staging staging(pf.path());
            staging.clear(QStringLiteral("cashbook"));
            for (int n = 1; n <= 10; ++n)
                staging.insert(QStringLiteral("cashbook"), {n, QStringLiteral("28 ธ.ค. 2569"), test::longest::kItem, double(amount) / 100,
                                                           double(amount) / 100, double(amount) / 100, QStringLiteral("โอน")});
            // The fifth parameter: the balance brought forward, a plain number.
            while (req.parameters.size() < 5) req.parameters << QString();
            req.parameters[4] = formatSatang(amount * 10).remove(QLatin1Char(','));
        }
        auto doc = OpenReport(pf.path(), req);
        const QString pdf = pf.file(QStringLiteral("out.pdf"));
        doc->writePdf(pdf);
        if (const QString keep = qEnvironmentVariable("QV_FIT_PDFS"); !keep.isEmpty())
            QFile::copy(pdf, QDir(keep).filePath(QStringLiteral("%1-%2.pdf").arg(paper).arg(largest)));
        QVERIFY2(doc->fitFindings().empty(), qPrintable(findingsText(*doc)));
        const QString text = test::pdfPages(pdf).join(QLatin1Char('\n'));
        static const QRegularExpression figure(QStringLiteral("[0-9][0-9,]*\\.[0-9]{2}"));
        QStringList printed;
        for (auto it = figure.globalMatch(text); it.hasNext();) printed << it.next().captured();
        for (const QString &f : figures)
            QVERIFY2(printed.contains(f), qPrintable(f + QStringLiteral(" not printed whole in ") + printed.join(QLatin1Char(' '))));
    }

    // Every template that prints a VAT line names the company's rate on it, and a company without
    // VAT (rate 0) prints no VAT line at all rather than "ภาษีมูลค่าเพิ่ม 0 % 0.00". The templates
    // are the Report folder's own, found by the VAT caption they carry.
    void vatLineFollowsTheCompanyRate_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("rate");
        const QDir dir(QStringLiteral(QV_SOURCE_DIR "/Report"));
        int templates = 0;
        for (const QString &file : dir.entryList({QStringLiteral("rpt*.json")})) {
            QFile f(dir.filePath(file));
            QVERIFY(f.open(QIODevice::ReadOnly));
            if (!QString::fromUtf8(f.readAll()).contains(QStringLiteral("ภาษีมูลค่าเพิ่ม")))
                continue;
            ++templates;
            for (int rate : {7, 0, 10})
                QTest::newRow(qPrintable(file.chopped(5) + QStringLiteral(", rate %1").arg(rate))) << file.chopped(5) << rate;
        }
        QVERIFY(templates >= 8);
    }
    void vatLineFollowsTheCompanyRate()
    {
        QFETCH(QString, name);
        QFETCH(int, rate);
        test::ProgramFolder pf;
        test::longest::stageLongestData(pf.path());
        ReportRequest req;
        req.templatePath = ReportTemplatePath(pf.path(), name);
        req.parameters = test::longest::longestParameters().value(name);
        if (name == QLatin1String("rptQuoteBoq"))
            req.parameters[7] = QString::number(rate);  // the BOQ takes the rate as its 8th parameter
        for (const char *formula : {"xTax", "vatrate"})
            req.formulas.insert(QLatin1String(formula), QString::number(rate));
        req.formulas.insert(QStringLiteral("vatadded"), rate ? QStringLiteral("12.34") : QStringLiteral("0"));
        auto doc = OpenReport(pf.path(), req);
        const QString pdf = pf.file(QStringLiteral("out.pdf"));
        doc->writePdf(pdf);
        const QString text = test::pdfPages(pdf).join(QLatin1Char('\n'));
        // "ภาษีมูลค่าเพิ่ม 7 %", "ภาษีมูลค่าเพิ่ม 7% (ราคาไม่รวมภาษี)", "ภาษีมูลค่าเพิ่ม (%) :   7"
        static const QRegularExpression rated(QStringLiteral("ภาษีมูลค่าเพิ่ม(?: \\(%\\) :)?\\s*(\\d+)\\s*(%|$|\\s)"),
                                              QRegularExpression::MultilineOption);
        QStringList rates;
        for (auto it = rated.globalMatch(text); it.hasNext();)
            rates << it.next().captured(1);
        for (const QString &r : rates)
            QVERIFY2(r == QString::number(rate) && rate != 0, qPrintable(name + QStringLiteral(" prints VAT ") + r + QLatin1Char('\n') + text));
        const bool ratedLine = name != QLatin1String("rptInstallNv");  // its VAT line names no rate
        if (rate != 0 && ratedLine)
            QVERIFY2(!rates.isEmpty(), qPrintable(name + QStringLiteral(" prints no VAT line\n") + text));
    }

    // The contract's signatures carry the names as typed: a customer's or a company's full name
    // (with its branch) prints whole under the signature line, at the size of the clauses.
    void contractSignatureNamesPrintWhole()
    {
        const QString customer = test::longest::kCustomer + QStringLiteral(" (สำนักงานใหญ่) โดยนายประเสริฐศักดิ์ เจริญรุ่งเรืองวงศ์");
        const QString company = test::longest::kCompany + QStringLiteral(" สาขาที่ 00001 (สำนักงานใหญ่)");
        QStringList params = test::longest::longestParameters().value(QStringLiteral("rptPromise"));
        params[0] = customer;
        params[2] = company;
        params[4] = company;
        test::ProgramFolder pf;
        test::longest::stageLongestData(pf.path());
        auto doc = openTemplate(pf, QStringLiteral("rptPromise"), params);
        const QString pdf = pf.file(QStringLiteral("out.pdf"));
        doc->writePdf(pdf);
        QVERIFY2(doc->fitFindings().empty(), qPrintable(findingsText(*doc)));
        const QStringList pages = test::pdfPages(pdf);
        const QString last = pages.last();
        for (const QString &word : {QStringLiteral("จำกัด"), QStringLiteral("วงศ์"), QStringLiteral("00001"), QStringLiteral("ผู้ว่าจ้าง"),
                                    QStringLiteral("ผู้รับจ้าง")})
            QVERIFY2(last.contains(word), qPrintable(word));
    }

    // Thai lines break between words: a word is never split at the end of a line.
    void thaiLinesBreakBetweenWords_data()
    {
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("tinted glass") << QStringLiteral("กระจกใสหนาหกมิลลิเมตร")
                                      << QStringList{QStringLiteral("กระจก"), QStringLiteral("ใส"), QStringLiteral("หนา"),
                                                     QStringLiteral("หก"), QStringLiteral("มิลลิเมตร")};
        QTest::newRow("sliding door") << QStringLiteral("ประตูบานเลื่อนอลูมิเนียม")
                                      << QStringList{QStringLiteral("ประตู"), QStringLiteral("บาน"), QStringLiteral("เลื่อน"),
                                                     QStringLiteral("อลูมิเนียม")};
        QTest::newRow("receipt") << QStringLiteral("ใบเสร็จรับเงิน")
                                 << QStringList{QStringLiteral("ใบเสร็จ"), QStringLiteral("รับ"), QStringLiteral("เงิน")};
    }
    void thaiLinesBreakBetweenWords()
    {
        QFETCH(QString, phrase);
        QFETCH(QStringList, words);
        QCOMPARE(lineBreakPieces(phrase), words);
    }

    // A wrapped address breaks at its spaces: a place name the dictionary splits into words
    // (ปาก|เกร็ด, บาง|กระ|สอ) stays whole on one line at every width that holds its longest run.
    void wrappedAddressKeepsPlaceNamesWhole_data()
    {
        QTest::addColumn<int>("width");
        for (int w : {30, 34, 38, 42, 48, 56, 64, 72, 80, 90})
            QTest::newRow(qPrintable(QStringLiteral("%1 mm").arg(w))) << w;
    }
    void wrappedAddressKeepsPlaceNamesWhole()
    {
        QFETCH(int, width);
        const QString address = QStringLiteral("55/7 หมู่ 3 ถนนรัตนาธิเบศร์ ตำบลบางกระสอ อำเภอปากเกร็ด จังหวัดนนทบุรี 11120 "
                                               "ซอยแจ้งวัฒนะ 14 ใกล้ ท่าน้ำปากเกร็ด");
        test::ProgramFolder pf;
        pf.writeFile(QStringLiteral("Report/t.json"),
                     formTemplate(QStringLiteral(R"({"x":0,"y":0,"w":%1,"h":10,"grow":true,"valign":"top","text":"%2"})")
                                      .arg(width)
                                      .arg(address)));
        auto doc = openTemplate(pf, QStringLiteral("t"), {});
        const QString pdf = pf.file(QStringLiteral("t.pdf"));
        doc->writePdf(pdf);
        QVERIFY2(doc->fitFindings().empty(), qPrintable(findingsText(*doc)));
        const QStringList runs = address.split(QLatin1Char(' '));
        const QStringList lines = test::pdfPages(pdf).value(0).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY(!lines.isEmpty());
        for (const QString &line : lines)
            for (const QString &run : line.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts))
                QVERIFY2(runs.contains(run), qPrintable(QStringLiteral("a line breaks inside \"%1\": %2").arg(run, lines.join(QLatin1Char('|')))));
        QCOMPARE(lines.join(QLatin1Char(' ')).simplified(), address);
    }

    // A wrapping text that shrinks in a fixed box keeps its runs whole when some size holds it so;
    // only when none does (long runs without a space, every line left part empty) does a run
    // break where a line ends, and then only between words. Either way it fits and reads whole.
    void fixedBoxFillsLinesOnlyWhenWholeRunsCannotFit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("wholeRuns");
        const QString address = QStringLiteral("55/7 หมู่ 3 ถนนรัตนาธิเบศร์ ตำบลบางกระสอ อำเภอปากเกร็ด จังหวัดนนทบุรี 11120");
        QString runs = QStringLiteral("FX2-ช่องแสงติดตายกระจกเขียวตัดแสง");
        for (int i = 0; i < 3; ++i) runs += QStringLiteral(" ช่างปากเกร็ดบางกระสอ ช่องแสงติดตายกระจกเขียว");
        QTest::newRow("address, whole runs fit") << address << 40 << 12 << true;
        QTest::newRow("long runs in a roomy box, whole runs fit") << runs << 36 << 26 << true;
        // A run to a line needs 7 lines, more than the box holds at any size; filled, 5 lines fit.
        QTest::newRow("long runs, lines filled") << runs << 36 << 18 << false;
    }
    void fixedBoxFillsLinesOnlyWhenWholeRunsCannotFit()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, wholeRuns);
        test::ProgramFolder pf;
        const QString box = QStringLiteral(R"({"x":0,"y":0,"w":%1,"h":%2,"wrap":true,"shrink":0.45,"valign":"top","text":"%3"})");
        pf.writeFile(QStringLiteral("Report/t.json"), formTemplate(box.arg(width).arg(height).arg(text)));
        auto doc = openTemplate(pf, QStringLiteral("t"), {});
        const QString pdf = pf.file(QStringLiteral("t.pdf"));
        doc->writePdf(pdf);
        QVERIFY2(doc->fitFindings().empty(), qPrintable(findingsText(*doc)));
        const QStringList lines = test::pdfPages(pdf, true).value(0).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Follow the lines through the text: each ends at a space or, inside a run, at a word break.
        QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
        qsizetype at = 0;
        int inside = 0;  // lines that end inside a run
        const QString printed = lines.join(QLatin1Char('|'));
        for (const QString &l : lines) {
            const QString line = l.trimmed();
            QVERIFY2(text.mid(at).startsWith(line), qPrintable(QStringLiteral("not read in order: ") + printed));
            at += line.size();
            if (at < text.size() && text.at(at) == QLatin1Char(' ')) {
                ++at;
                continue;
            }
            if (at == text.size()) continue;
            ++inside;
            breaks.setPosition(at);
            QVERIFY2(breaks.isAtBoundary(), qPrintable(QStringLiteral("a line breaks inside a word: ") + printed));
        }
        QCOMPARE(at, text.size());
        QCOMPARE(inside == 0, wholeRuns);
    }

    // A long Thai item name wrapped in a narrow cell reads back as whole words on each line.
    void wrappedThaiLinesEndOnWholeWords()
    {
        test::ProgramFolder pf;
        pf.writeFile(QStringLiteral("Report/t.json"),
                     formTemplate(QStringLiteral(R"({"x":0,"y":0,"w":30,"h":40,"wrap":true,"valign":"top",
                                                    "text":"ประตูบานเลื่อนอลูมิเนียมกระจกเขียวตัดแสง"})")));
        auto doc = openTemplate(pf, QStringLiteral("t"), {});
        const QString pdf = pf.file(QStringLiteral("t.pdf"));
        doc->writePdf(pdf);
        const QStringList words = {QStringLiteral("ประตู"), QStringLiteral("บาน"), QStringLiteral("เลื่อน"),
                                   QStringLiteral("อลูมิเนียม"), QStringLiteral("กระจก"), QStringLiteral("เขียว"),
                                   QStringLiteral("ตัด"), QStringLiteral("แสง")};
        const QStringList lines = test::pdfPages(pdf).value(0).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY(lines.size() >= 2);
        for (QString line : lines) {
            line = line.trimmed();
            // Each printed line is a run of whole words.
            while (!line.isEmpty()) {
                bool took = false;
                for (const QString &w : words)
                    if (line.startsWith(w)) {
                        line = line.mid(w.size());
                        took = true;
                        break;
                    }
                QVERIFY2(took, qPrintable(QStringLiteral("a line breaks inside a word: ") + lines.join(QLatin1Char('|'))));
            }
        }
    }
};

QTEST_MAIN(TestFit)
#include "tst_fit.moc"

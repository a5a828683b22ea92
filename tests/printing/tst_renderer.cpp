// The report renderer with small templates: page breaks with repeated headers and page n of N,
// groups and their totals, growing rows, labels across, pictures held once, texts printed again
// and again laid out once and drawn as drawText draws them, Thai read back exactly, expressions
// and formats, and templates refused before anything is drawn.
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QSqlQuery>
#include <QTest>
#include "base/Errors.h"
#include "printing/PrintFixture.h"
#include "printing/ReportExpression.h"
#include "printing/ReportRenderer.h"
#include "printing/ReportRun.h"
#include "printing/ReportTemplate.h"

using namespace qv;
using namespace qv::printing;

namespace {

// A detail table "t" (num, grp, label, amount, pic) with the given rows.
void stageRows(const QString &dir, const QList<QVariantList> &rows)
{
    // The lists are positional: each must hold num, grp, label, amount and pic in that order. The
    // table is created before it is cleared and filled, since both of those steps address it by
    // name.
    Staging s(dir);
    QSqlQuery q(s.db());
    q.exec(QStringLiteral("create table if not exists t (num INTEGER, grp TEXT, label TEXT, amount REAL, pic BLOB)"));
    s.clear(QStringLiteral("t"));
    for (const QVariantList &r : rows) s.insert(QStringLiteral("t"), r);
}

// The first page of a PDF as a grey picture (pdftoppm), to set two PDFs' pixels side by side.
QByteArray pagePixels(const test::ProgramFolder &pf, const QString &pdf)
{
    // The picture takes the PDF's own base name, so printed.pdf gives printed.pgm and drawn.pdf
    // gives drawn.pgm. Two PDFs in one folder can be compared without one picture replacing the
    // other.
    const QString prefix = pf.file(QFileInfo(pdf).completeBaseName());
    // With -singlefile pdftoppm adds no page number to the prefix, so the result is exactly
    // prefix.pgm. A failed run gives an empty array, and a caller has to rule that out first,
    // because two empty arrays compare equal.
    if (QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-gray"),
                                                       QStringLiteral("-singlefile"), pdf, prefix}) != 0)
        return {};
    return test::readFile(prefix + QStringLiteral(".pgm"));
}

// The drawing operators of every page of a PDF, uncompressed.
QByteArray pageOperators(const QString &pdf)
{
    const QByteArray file = test::readFile(pdf);
    QByteArray out;
    // Finds each stream by its keyword instead of parsing the PDF's object table. The data starts
    // 7 bytes on, the length of "stream\n", and runs to the next "endstream".
    for (qsizetype at = file.indexOf("stream\n"); at >= 0; at = file.indexOf("stream\n", at + 1)) {
        // The tail of "endstream\n" matches the search as well. Without this check the bytes
        // between one stream's end and the next would be taken for a stream.
        if (at >= 3 && file.mid(at - 3, 3) == "end") continue;
        const qsizetype begin = at + 7, end = file.indexOf("endstream", begin);
        if (end < 0) break;
        // qUncompress expects four bytes of expected size ahead of the zlib data, which a PDF
        // stream does not carry. The size 1 << 26 is written high byte first, as 04 00 00 00.
        QByteArray zipped(4, '\0');
        const quint32 room = 1u << 26;  // qUncompress's size hint, big endian
        for (int i = 0; i < 4; ++i) zipped[i] = char((room >> (24 - 8 * i)) & 0xff);
        zipped += file.mid(begin, end - begin);
        const QByteArray content = qUncompress(zipped);
        // BT opens a text object in PDF, so this keeps the streams that draw text and drops fonts
        // and pictures. A stream that does not inflate comes back empty and is dropped here too.
        if (content.contains("BT\n")) out += content;
    }
    return out;
}

// A template of tests/printing/templates.
QByteArray fixtureTemplate(const char *name)
{
    QFile f(QStringLiteral(QV_SOURCE_DIR "/tests/printing/templates/%1.json").arg(QLatin1String(name)));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// The path is the same on each call, so a folder holds one such template at a time. A test that
// needs two variants has to render the first before writing the second.
QString writeTemplate(const test::ProgramFolder &pf, const QByteArray &json)
{
    pf.writeFile(QStringLiteral("Report/t.json"), json);
    return pf.file(QStringLiteral("Report/t.json"));
}

// Prints the template over the rows already staged in the folder and returns the text page by
// page. The output is always out.pdf in that folder: a test can open it afterwards for its
// operators or pictures, but a second call writes to the same file. Pass pages or decoded to
// receive those counts as well.
QStringList render(const test::ProgramFolder &pf, const QByteArray &json, const QStringList &params = {},
                   int *pages = nullptr, int *decoded = nullptr)
{
    ReportRequest req;
    req.templatePath = writeTemplate(pf, json);
    req.parameters = params;
    auto doc = OpenReport(pf.path(), req);
    const QString pdf = pf.file(QStringLiteral("out.pdf"));
    doc->writePdf(pdf);
    // The counts are read after writePdf, so they describe the document as it was printed.
    if (pages) *pages = doc->pageCount();
    if (decoded) *decoded = doc->decodedPictures();
    return test::pdfPages(pdf);
}

// Answers an expression's lookups with fixed values, so expressions can be tested without a
// database or a template. Formulas give 7 and aggregates 100 whatever name or expression is asked
// for; only columns and parameters tell their arguments apart.
class TestContext : public ExprContext {
public:
    QVariant column(const QString &, const QString &name) const override
    {
        if (name == QLatin1String("amount")) return 1234.5;
        // An invalid QVariant plays the part of a null column. It has to print as nothing even
        // under a number format, not as 0.00.
        if (name == QLatin1String("empty")) return QVariant();
        if (name == QLatin1String("name")) return QStringLiteral("O'Neil");
        // An unknown column throws instead of giving an empty value, so a name the parser got
        // wrong cannot pass for an empty column.
        throw QvError(err::ReportEngine, name);
    }
    // Parameter 1 is the text "7", not a number, which is why the expression that multiplies by it
    // goes through num(). Other numbers give an invalid value, which prints as empty.
    QVariant parameter(int n) const override { return n == 1 ? QStringLiteral("7") : QVariant(); }
    QVariant formula(const QString &) const override { return 7.0; }
    int page() const override { return 2; }
    int pages() const override { return 5; }
    QVariant aggregate(const QString &, const Expr &) const override { return 100.0; }
};

}  // namespace

// A slot ending in _data supplies the rows for the test of the same name, which runs once per row.
// Tests that print make their own ProgramFolder, so staged rows and PDFs do not carry over from
// one run to the next.
class TestRenderer : public QObject {
    Q_OBJECT
private slots:
    void pagesRepeatTheirHeaderAndCountNofN()
    {
        test::ProgramFolder pf;
        QList<QVariantList> rows;
        // Each amount is 1.0, so the sum of the report must equal its row count: ROWS 60 SUM 60.
        for (int i = 1; i <= 60; ++i) rows << QVariantList{i, QString(), QStringLiteral("row%1").arg(i), 1.0, QVariant()};
        stageRows(pf.path(), rows);
        int pages = 0;
        const QStringList text = render(pf, fixtureTemplate("pages"),
            {QStringLiteral("ใบเสนอราคา")}, &pages);
        // Three pages at least, so there is a page that is neither first nor last and has to
        // repeat the header too.
        QVERIFY(pages >= 3);
        QCOMPARE(text.size(), pages);
        for (int p = 0; p < pages; ++p) {
            QVERIFY2(text[p].contains(QStringLiteral("COLHEAD")), qPrintable(QString::number(p)));
            QVERIFY(text[p].contains(QStringLiteral("หน้า %1/%2").arg(p + 1).arg(pages)));
            // Compares both ways: the title must be on the first page and must be absent from the
            // later ones.
            QCOMPARE(text[p].contains(QStringLiteral("TITLE ใบเสนอราคา")), p == 0);
        }
        // Every row printed once, in order, the first on page 1 and the last on the last page.
        const QString all = text.join(QString());
        // The word boundaries matter: a plain search for row1 would also find row10 to row19 and
        // count 11 instead of 1.
        for (int i = 1; i <= 60; ++i)
            QCOMPARE(all.count(QRegularExpression(QStringLiteral("\\brow%1\\b").arg(i))), 1);
        QVERIFY(text.first().contains(QStringLiteral("row1")));
        QVERIFY(text.last().contains(QStringLiteral("row60")));
        QVERIFY(text.last().contains(QStringLiteral("ROWS 60 SUM 60")));
    }

    void groupsTotalPerGroupPageAndReport()
    {
        test::ProgramFolder pf;
        // The groups come to 1.25 + 2.5 = 3.75, 1000 and 0.1 + 0.2 = 0.30, together 1004.05. The
        // rows are staged with equal groups next to each other, in the order of num.
        stageRows(pf.path(), {{1, "A", "a1", 1.25, {}}, {2, "A", "a2", 2.5, {}}, {3, "B", "b1", 1000, {}},
                              {4, "C", "c1", 0.1, {}}, {5, "C", "c2", 0.2, {}}});
        const QStringList text = render(pf, fixtureTemplate("groups"));
        QCOMPARE(text.size(), 1);
        const QString t = text.first();
        // The grand total is looked for in two forms, 1,004.05 with a separator and 1004.05
        // without one in the page sum. Neither string contains the other, so each needs its own
        // print.
        for (const char *s : {"GROUP A", "TOTAL A 3.75 N 2", "GROUP B", "TOTAL B 1,000.00 N 1", "TOTAL C 0.30 N 2",
                              "1,004.05", "PAGE SUM 1004.05"})
            QVERIFY2(t.contains(QString::fromUtf8(s)), s);
        QVERIFY(t.contains(QStringLiteral("หนึ่งพันสี่บาทห้าสตางค์")));
        // Finding both texts would not show where the total stands; it has to come before the next
        // group opens.
        QVERIFY(t.indexOf(QStringLiteral("TOTAL A")) < t.indexOf(QStringLiteral("GROUP B")));
    }

    void growingRowsTakeTheRoomTheirTextNeeds()
    {
        test::ProgramFolder pf;
        const QString longText = QStringLiteral("word ").repeated(60).trimmed();
        QList<QVariantList> rows;
        // The END mark follows sixty words, so it is the first thing lost when a row is cut short.
        for (int i = 1; i <= 12; ++i) rows << QVariantList{i, QString(), longText + QStringLiteral(" END%1").arg(i), 0, {}};
        stageRows(pf.path(), rows);
        const QByteArray tpl = fixtureTemplate("grow");
        int grown = 0, fixed = 0;
        // GROW in the template is a placeholder for a JSON boolean. QByteArray::replace changes
        // its object in place, so each render works on a copy and tpl keeps the placeholder for
        // the second. The rows are the same in both, so only growing can account for a difference
        // in pages.
        const QStringList text = render(pf, QByteArray(tpl).replace("GROW", "true"), {}, &grown);
        render(pf, QByteArray(tpl).replace("GROW", "false"), {}, &fixed);
        QVERIFY2(grown > fixed, qPrintable(QStringLiteral("%1 vs %2").arg(grown).arg(fixed)));
        // The whole text of every row is printed, its last word included.
        const QString all = text.join(QString());
        for (int i = 1; i <= 12; ++i) QVERIFY(all.contains(QStringLiteral("END%1").arg(i)));
    }

    void labelsGoAcrossBeforeDown()
    {
        test::ProgramFolder pf;
        QList<QVariantList> rows;
        // Seven labels fill two rows of three and start a third, so the sheet also ends on a
        // part-filled row.
        for (int i = 1; i <= 7; ++i) rows << QVariantList{i, QString(), QStringLiteral("LBL%1").arg(i), 0, {}};
        stageRows(pf.path(), rows);
        const QStringList text = render(pf, fixtureTemplate("labels"));
        QCOMPARE(text.size(), 1);
        // Only white space may stand between the labels. Filled downwards first, the sheet would
        // put some other label after LBL1 and the match would fail.
        QVERIFY(text.first().contains(QRegularExpression(QStringLiteral("LBL1\\s+LBL2\\s+LBL3"))));
        QVERIFY(text.first().contains(QRegularExpression(QStringLiteral("LBL4\\s+LBL5\\s+LBL6"))));
    }

    // A sheet of labels prints the same few texts again and again: each is sized and laid out once
    // per document, and the page holds what QPainter::drawText draws in each box, the same words
    // at the same places and the same pixels, a text taller than its box cut at its edge, in
    // every alignment, wrapped or with lines of its own (and a trailing space, which drawText
    // measures its own way).
    void repeatedTextsPrintAsDrawTextDrawsThem_data()
    {
        QTest::addColumn<QString>("align");
        QTest::addColumn<QString>("valign");
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<double>("height");  // of the box, mm
        QTest::newRow("left, middle") << QStringLiteral("left") << QStringLiteral("middle") << false << 8.0;
        QTest::newRow("centre, top") << QStringLiteral("center") << QStringLiteral("top") << false << 8.0;
        QTest::newRow("right, bottom") << QStringLiteral("right") << QStringLiteral("bottom") << false << 8.0;
        // At 16 mm this is the tallest box; with its 2 mm offset it ends at 18 mm, inside the 20
        // mm band.
        QTest::newRow("wrapped, centre") << QStringLiteral("center") << QStringLiteral("middle") << true << 16.0;
        // Aligned to the top, the surplus lines run out below the box. The next row is aligned to
        // the middle, so its surplus leaves at both edges.
        QTest::newRow("wrapped, taller than its box") << QStringLiteral("left") << QStringLiteral("top") << true << 3.0;
        QTest::newRow("right, taller than its box") << QStringLiteral("right") << QStringLiteral("middle") << true << 4.0;
    }
    void repeatedTextsPrintAsDrawTextDrawsThem()
    {
        QFETCH(QString, align);
        QFETCH(QString, valign);
        QFETCH(bool, wrap);
        QFETCH(double, height);
        test::ProgramFolder pf;
        const QStringList texts = {QStringLiteral("AL-1022 : 1/3"),
                                   QStringLiteral("หน้าต่างบานเลื่อน สองบาน กระจกใส 160 x 110 ซม. ห้องนอนใหญ่"),
                                   QStringLiteral("Fix บน/H1 = 40 ซม.\nFix ล่าง/H2 = 55 ซม."), QStringLiteral("W1 = 55 ")};
        QList<QVariantList> rows;
        // Four texts over twelve labels print three times each. With three columns the first text
        // falls on labels 0, 4 and 8, which are columns 0, 1 and 2, so a repeated text is also
        // drawn at different places across the page.
        for (int i = 0; i < 12; ++i) rows << QVariantList{i + 1, QString(), texts[i % texts.size()], 0, {}};
        stageRows(pf.path(), rows);
        // The body is 120 - 2 * 5 = 110 mm wide, so a column is about 36.7 mm and holds the box,
        // which ends at 33 mm. Twelve labels make four rows of 20 mm, 80 of the 90 mm available.
        // All must stay on one page, because pagePixels looks at the first page only.
        const QByteArray json = QStringLiteral(
            R"({"page":{"size":"custom","width":120,"height":100,"margins":[5,5,5,5]},
                "fonts":{"default":{"family":"Laksaman","size":10}},
                "data":{"table":"t","order":["num"]},
                "bands":{"detail":{"height":20,"columns":3,"elements":[
                    {"value":"label","x":1,"y":2,"w":32,"h":%1,"align":"%2","valign":"%3","wrap":%4}]}}})")
                                    .arg(height).arg(align, valign, wrap ? QStringLiteral("true") : QStringLiteral("false"))
                                    .toUtf8();
        ReportRequest req;
        req.templatePath = writeTemplate(pf, json);
        auto doc = OpenReport(pf.path(), req);
        const QString printed = pf.file(QStringLiteral("printed.pdf"));
        doc->writePdf(printed);
        // Twelve labels are printed but only four layouts may be made, one for each distinct text.
        QCOMPARE(doc->laidOutTexts(), int(texts.size()));

        // The same boxes drawn by QPainter::drawText on a writer set as the renderer sets its own.
        const ReportTemplate tpl = LoadReportTemplate(req.templatePath);
        // Font, colour, alignment and box come from the loaded template, so the comparison drawing
        // cannot drift from what the renderer was given.
        const ReportElement &e = tpl.detail.elements.at(0);
        const QString drawn = pf.file(QStringLiteral("drawn.pdf"));
        {
            // The writer is declared before the painter, so the painter is destroyed first. Both
            // must be gone before drawn.pdf is read, as the file is complete only once painting
            // has ended; the enclosing block sees to that.
            QPdfWriter w(drawn);
            w.setCreator(QStringLiteral("Quorvane"));
            w.setResolution(600);
            w.setPageLayout(QPageLayout(tpl.pageSize, tpl.orientation, tpl.margins, QPageLayout::Millimeter));
            QPainter p(&w);
            // k turns millimetres into the writer's dots: at 600 dpi it is 600 / 25.4, about 23.6,
            // so an 8 mm box is about 189 dots high.
            const double k = w.logicalDpiY() / 25.4, cell = tpl.bodySize().width() / 3;
            const QFont font = tpl.fonts.value(e.font);
            for (int i = 0; i < rows.size(); ++i) {
                // Boxes go across before down. Label 4 is in column 1 of row 1, so it starts at
                // 36.7 + 1 = 37.7 mm and 20 + 2 = 22 mm. The margins are not added, because the
                // painter's origin is already inside them.
                const QRectF box(((i % 3) * cell + e.rect.x()) * k, ((i / 3) * 20 + e.rect.y()) * k, e.rect.width() * k,
                                 e.rect.height() * k);
                const QString &text = texts[i % texts.size()];
                p.setFont(font);
                p.setPen(e.color);
                // Wrapped text is broken into lines beforehand and then drawn with the same
                // alignment flags. The breaks are measured with the writer's own font metrics,
                // since text widths depend on the device.
                p.drawText(box, int(e.align), wrap ? BreakTextLines(text, QFontMetricsF(font, &w), box.width()) : text);
            }
        }
        auto words = [](const QString &pdf) {
            QStringList out;
            for (const test::PdfWord &w : test::pdfWords(pdf))
                out << QStringLiteral("%1 %2,%3 %4,%5 %6").arg(w.page).arg(w.xMin).arg(w.yMin).arg(w.xMax).arg(w.yMax).arg(w.text);
            return out;
        };
        const QStringList printedWords = words(printed);
        // Two PDFs without any words would compare equal, so an empty list must fail first.
        QVERIFY(!printedWords.isEmpty());
        QCOMPARE(printedWords, words(drawn));
        // The words give texts and places; the pixels also show where a text is cut at the edge of
        // its box.
        const QByteArray pixels = pagePixels(pf, printed);
        QVERIFY(!pixels.isEmpty());
        QVERIFY(pixels == pagePixels(pf, drawn));
    }

    // A Thai font's lines stand taller than the letters they hold, often taller than a label's box:
    // a text is clipped to its box only when its letters reach past it. A clip costs the page a
    // graphics state of its own for every label it prints; what is drawn stays drawText's (above).
    void textsClippedOnlyWhereTheirLettersLeaveTheBox_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("width");   // of the box, mm
        QTest::addColumn<double>("height");
        QTest::addColumn<bool>("clipped");
        // This code is printed in boxes 5, 12 and 2 mm high. Only the last may clip it, so the
        // height of the letters decides and not the height of the line.
        QTest::newRow("a label's code, lines taller than the box") << QStringLiteral("010100 : 1/3") << 37.0 << 5.0 << false;
        QTest::newRow("a Thai size, lines taller than the box") << QStringLiteral("ขนาด 100 ซม.") << 37.0 << 5.0 << false;
        QTest::newRow("Thai marks above and below past the box") << QStringLiteral("ผู้ช่วยกระจกน้ำ") << 37.0 << 5.0 << true;
        QTest::newRow("as tall as its lines") << QStringLiteral("010100 : 1/3") << 37.0 << 12.0 << false;
        QTest::newRow("wider than the box") << QStringLiteral("AL-1022 : 1/3 AL-1022 : 1/3 AL-1022") << 20.0 << 12.0 << true;
        QTest::newRow("letters taller than the box") << QStringLiteral("010100 : 1/3") << 37.0 << 2.0 << true;
    }
    void textsClippedOnlyWhereTheirLettersLeaveTheBox()
    {
        QFETCH(QString, text);
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(bool, clipped);
        test::ProgramFolder pf;
        QList<QVariantList> rows;
        // Every label has the same text and the same box, so either all six are clipped or none
        // is.
        for (int i = 0; i < 6; ++i) rows << QVariantList{i + 1, QString(), text, 0, {}};
        stageRows(pf.path(), rows);
        const QByteArray json = QStringLiteral(
            R"({"page":{"size":"custom","width":120,"height":100,"margins":[5,5,5,5]},
                "fonts":{"default":{"family":"Laksaman","size":11,"bold":true}},
                "data":{"table":"t","order":["num"]},
                "bands":{"detail":{"height":20,"columns":3,"elements":[
                    {"value":"label","x":1,"y":2,"w":%1,"h":%2,"valign":"middle"}]}}})")
                                    .arg(width).arg(height).toUtf8();
        const QStringList pages = render(pf, json);
        QVERIFY(!pages.isEmpty());
        const QByteArray ops = pageOperators(pf.file(QStringLiteral("out.pdf")));
        // Without this check a PDF from which no operators could be read would give a clip count
        // of 0 and pass the unclipped cases.
        QVERIFY(ops.contains("Tj"));
        // W and W* set a clip by the two fill rules of PDF, and n ends the path without painting
        // it. The two searches do not overlap, so their sum is the number of clips: 6 for the
        // clipped cases, otherwise 0.
        QCOMPARE(ops.count("W* n") + ops.count("W n"), clipped ? qsizetype(rows.size()) : 0);
    }

    void eachDistinctPictureIsDecodedAndHeldOnce()
    {
        test::ProgramFolder pf;
        const QByteArray red = test::pictureBytes(Qt::red, "JPG"), blue = test::pictureBytes(Qt::blue, "JPG");
        // Rows 1, 2 and 4 hold the same bytes and are read back from the database separately, so
        // they can only be recognised as one picture by content. Row 5 has no picture and must add
        // nothing to the count.
        stageRows(pf.path(), {{1, "", "a", 0, red}, {2, "", "b", 0, red}, {3, "", "c", 0, blue}, {4, "", "d", 0, red},
                              {5, "", "e", 0, QVariant()}});
        int decoded = 0;
        render(pf, fixtureTemplate("pictures"),
               {}, nullptr, &decoded);
        QCOMPARE(decoded, 3);  // red, blue and the file
        // Decoding once does not prove the picture is stored once, so the image objects in the PDF
        // are counted as well.
        QCOMPARE(test::pdfImageObjects(pf.file(QStringLiteral("out.pdf"))), 3);
    }

    void thaiReadsBackExactly()
    {
        test::ProgramFolder pf;
        stageRows(pf.path(), {{1, "", QStringLiteral("น้ำหนัก กระจกเทมเปอร์ ผู้เสนอราคา"), 50, {}}});
        const QStringList text = render(pf, fixtureTemplate("thai"),
            {QStringLiteral("ผู้เสนอราคา")});
        const QString t = text.join(QString());
        for (const QString &s : {QStringLiteral("น้ำหนัก"), QStringLiteral("ผู้เสนอราคา"), QStringLiteral("ห้าสิบบาทถ้วน"),
                                 QStringLiteral("กระจกเทมเปอร์")})
            QVERIFY2(t.contains(s), qPrintable(s + QStringLiteral(" in ") + t));
        // Some older Thai fonts keep shifted vowels and tone marks at these private code points.
        // Text holding them may look right on paper but cannot be searched or copied as Thai.
        for (QChar c : t) QVERIFY2(c.unicode() < 0xF700 || c.unicode() > 0xF71A, "legacy Thai code point");
    }

    void expressions_data()
    {
        QTest::addColumn<QString>("expr");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("printed");
        QTest::newRow("money") << "amount" << "#,##0.00" << "1,234.50";
        // 1234.5 lies exactly halfway, and the half is rounded up to 1,235; rounding halves to the
        // even digit would give 1,234.
        QTest::newRow("whole") << "amount" << "#,##0" << "1,235";
        QTest::newRow("plain") << "amount" << "plain" << "1234.5";
        QTest::newRow("empty stays empty") << "empty" << "#,##0.00" << "";
        QTest::newRow("arithmetic") << "(amount + 0.5) * 2 / 5" << "" << "494";
        // 1234.5 * 7 / 100 is 86.415, which prints as 86.42.
        QTest::newRow("parameter as number") << "amount * num($1) / 100" << "#,##0.00" << "86.42";
        QTest::newRow("missing parameter") << "$9" << "" << "";
        QTest::newRow("text joining") << "name & ' x ' & 'it''s'" << "" << "O'Neil x it's";
        QTest::newRow("page n of N") << "page & '/' & pages" << "" << "2/5";
        QTest::newRow("if") << "if(@xTax > 0, 'VAT', 'none')" << "" << "VAT";
        QTest::newRow("words") << "baht(50)" << "" << "ห้าสิบบาทถ้วน";
        QTest::newRow("round") << "round(2.345, 2)" << "" << "2.35";
        // The Buddhist-era year is the common year plus 543: 2026 + 543 = 2569.
        QTest::newRow("Buddhist-era date") << "'2026-12-05'" << "thaidate" << "05/12/2569";
        QTest::newRow("long date") << "thaidate('2026-01-31', 'long')" << "" << "31 มกราคม 2569";
        QTest::newRow("aggregate") << "sum(amount) - 1" << "" << "99";
    }
    void expressions()
    {
        QFETCH(QString, expr);
        QFETCH(QString, format);
        QFETCH(QString, printed);
        // Runs the three steps a printed value goes through: parse the text, evaluate it against
        // the context, then format the result.
        QCOMPARE(FormatValue(Evaluate(ParseExpression(expr), TestContext()), format), printed);
    }

    void faultyTemplatesAreRefusedBeforeDrawing_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("not JSON") << QByteArray("{\"bands\": ");
        QTest::newRow("unknown band") << QByteArray(R"J({"bands":{"footer":{"height":5}}})J");
        QTest::newRow("bad expression") << QByteArray(R"J({"bands":{"detail":{"height":5,"elements":[{"value":"amount +","w":5,"h":5}]}}})J");
        QTest::newRow("unknown function") << QByteArray(R"J({"bands":{"detail":{"height":5,"elements":[{"value":"avg(amount)","w":5,"h":5}]}}})J");
        QTest::newRow("unknown font") << QByteArray(R"J({"bands":{"detail":{"height":5,"elements":[{"text":"x","font":"big","w":5,"h":5}]}}})J");
        QTest::newRow("unknown format") << QByteArray(R"J({"bands":{"detail":{"height":5,"elements":[{"text":"x","format":"0.0","w":5,"h":5}]}}})J");
        QTest::newRow("unsafe table") << QByteArray(R"J({"data":{"table":"t; drop table t"}})J");
        // This template and the next are well formed; their faults show only against the staged
        // database, which has a table t but no such table or column as they name.
        QTest::newRow("missing table") << QByteArray(R"J({"data":{"table":"nosuch"}})J");
        QTest::newRow("unknown column") << QByteArray(R"J({"data":{"table":"t"},"bands":{"detail":{"height":5,"elements":[{"value":"nosuch","w":5,"h":5}]}}})J");
    }
    void faultyTemplatesAreRefusedBeforeDrawing()
    {
        QFETCH(QByteArray, json);
        test::ProgramFolder pf;
        stageRows(pf.path(), {{1, "", "a", 1, {}}});
        // The viewer has to exist before PreviewReport runs, so that a PDF shown by mistake would
        // be recorded in its list.
        test::PdfViewer viewer(pf.path());
        ReportRequest req;
        req.templatePath = writeTemplate(pf, json);
        try {
            PreviewReport(pf.path(), req);
            // Reached only when the preview accepts the template. QFAIL ends the test there, so
            // the checks below run only after a refusal.
            QFAIL("no error");
        } catch (const QvError &e) {
            QCOMPARE(e.number(), err::ReportEngine);
        }
        QVERIFY(viewer.pdfs.isEmpty());
        QCOMPARE(test::stagedRows(pf.path(), QStringLiteral("t")).size(), 1);  // staged rows stay
    }

    void missingTemplateIsAReportEngineFault()
    {
        test::ProgramFolder pf;
        test::PdfViewer viewer(pf.path());
        ReportRequest req;
        // Nothing is written to this path, so the load itself has to fail and no PDF may be shown.
        req.templatePath = ReportTemplatePath(pf.path(), QStringLiteral("rptNoSuch"));
        QVERIFY_THROWS_EXCEPTION(QvError, PreviewReport(pf.path(), req));
        QVERIFY(viewer.pdfs.isEmpty());
    }
};

// QTEST_MAIN creates the application object before the tests run, which QFont and text drawing
// need.
QTEST_MAIN(TestRenderer)
#include "tst_renderer.moc"

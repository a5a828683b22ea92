// ClsQrCode: the picture's quiet zone and colours, reading a code from a file and from an address
// (a local HTTP peer: 200, a redirect that is not followed, 404, a page that is no picture, no
// answer in time), and the QR label sheet printed to PDF, rasterised at 300 and 150 dpi and scanned
// with zbarimg: every staged code reads back as its label's text, every label of a long glass row
// at every place on its page.
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>
#include "engine/CuttingList.h"
#include "engine/Engine.h"
#include "printing/ClsQrCode.h"
#include "support/QrReader.h"
#include "printing/JobFixture.h"
#include "printing/PrintFixture.h"
#include "printing/ProductionList.h"
#include "printing/ReportRenderer.h"
#include "printing/ReportRun.h"
#include "printing/ReportTemplate.h"
#include "support/HttpPeer.h"

using namespace qv;
using namespace qv::printing;

namespace {

// The first dark pixel on the diagonal: the corner of the top-left finder pattern.
int firstDark(const QImage &img)
{
    for (int i = 0; i < img.width(); ++i)
        if (img.pixelColor(i, i) != img.pixelColor(0, 0)) return i;
    return -1;
}

QByteArray png(const QImage &img)
{
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return b;
}

const QString thaiText = QStringLiteral("ชิ้นที่ (1/2) SL-101 วงกบบน ขนาด 160.0 ซม. 'ตัด' 45");

// Where a label sheet is printed to: the PDF file of the export, or the print dialog's printer
// (its own resolution) printing to a file.
enum class Paper { File, Printer };

// The labels of a sheet rasterised at dpi, each cut out of its page at its cell (3 across, as many
// down as the page holds), in label order.
QList<QImage> labelCells(const ReportTemplate &tpl, const QString &pdf, int dpi, const QString &prefix)
{
    QList<QImage> cells;
    if (QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"), pdf, prefix}))
        return cells;
    const double px = dpi / 25.4;
    const double w = tpl.bodySize().width() / tpl.columns, h = tpl.detail.height;
    const int down = int(tpl.bodySize().height() / h);
    QStringList pages = QDir(QFileInfo(prefix).path()).entryList({QFileInfo(prefix).fileName() + QStringLiteral("-*.pgm")}, QDir::Files,
                                                                  QDir::Name);
    for (const QString &page : pages) {
        const QImage sheet(QDir(QFileInfo(prefix).path()).filePath(page));
        for (int cell = 0; cell < down * tpl.columns; ++cell) {
            const double x = tpl.margins.left() + (cell % tpl.columns) * w, y = tpl.margins.top() + (cell / tpl.columns) * h;
            cells << sheet.copy(QRectF(x * px, y * px, w * px, h * px).toRect());
        }
    }
    return cells;
}

}  // namespace

Q_DECLARE_METATYPE(Paper)

class TestQrCode : public QObject {
    Q_OBJECT

private slots:
    void margin_data()
    {
        QTest::addColumn<int>("margin");
        QTest::addColumn<int>("quiet");
        QTest::newRow("0: the standard 4") << 0 << 4;
        QTest::newRow("negative: the standard 4") << -3 << 4;
        QTest::newRow("2 modules") << 2 << 2;
    }
    void margin()
    {
        QFETCH(int, margin);
        QFETCH(int, quiet);
        const QImage img = ClsQrCode::GetPictureQrCode(QStringLiteral("A b-1.x"), QStringLiteral("UTF-8"), QStringLiteral("L"),
                                                       0xFFFFFF, 0, margin);
        QCOMPARE(img.width(), 21 + 2 * quiet);  // version 1: 21 modules
        QCOMPARE(firstDark(img), quiet);
    }

    // ForeColor draws the modules, BackColor the rest, desktop-style (red in the low byte); the
    // caller's white/black pair is the usual dark on white.
    void colours_data()
    {
        QTest::addColumn<uint>("fore");
        QTest::addColumn<uint>("back");
        QTest::addColumn<QColor>("dark");
        QTest::addColumn<QColor>("light");
        QTest::newRow("caller's defaults") << 0xFFFFFFu << 0u << QColor(Qt::black) << QColor(Qt::white);
        QTest::newRow("red on white") << 255u << 0xFFFFFFu << QColor(255, 0, 0) << QColor(Qt::white);
        QTest::newRow("blue on yellow") << 0xFF0000u << 0x00FFFFu << QColor(0, 0, 255) << QColor(255, 255, 0);
    }
    void colours()
    {
        QFETCH(uint, fore);
        QFETCH(uint, back);
        QFETCH(QColor, dark);
        QFETCH(QColor, light);
        const QImage img = ClsQrCode::GetPictureQrCode(QStringLiteral("x"), QStringLiteral("UTF-8"), QStringLiteral("M"), fore, back);
        QCOMPARE(img.pixelColor(0, 0), light);
        QCOMPARE(img.pixelColor(4, 4), dark);
    }

    void decodeFromFile()
    {
        QTemporaryDir dir;
        const QString good = dir.filePath(QStringLiteral("label.png")), junk = dir.filePath(QStringLiteral("junk.png"));
        QVERIFY(ClsQrCode::GetPictureQrCode(thaiText).scaled(300, 300).save(good));
        QFile f(junk);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
        f.close();
        QString out = QStringLiteral("previous");
        QVERIFY(!test::QrReader::DecodeFromFile(dir.filePath(QStringLiteral("missing.png")), out));
        QVERIFY(!test::QrReader::DecodeFromFile(junk, out));
        QCOMPARE(out, QStringLiteral("previous"));
        QVERIFY(test::QrReader::DecodeFromFile(good, out));
        QCOMPARE(out, thaiText);
    }

    // Only a 200 answer with a picture reads; a redirect is not followed; a failure empties the text.
    void decodeFromUrl_data()
    {
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<QByteArray>("headers");
        QTest::addColumn<bool>("read");
        QTest::newRow("200 picture") << QByteArray("200 OK") << QByteArray("image/png") << true << QByteArray() << true;
        QTest::newRow("302 to the picture") << QByteArray("302 Found") << QByteArray("image/png") << true
                                             << QByteArray("Location: /qr.png\r\n") << false;
        QTest::newRow("404") << QByteArray("404 Not Found") << QByteArray("text/plain") << false << QByteArray() << false;
        QTest::newRow("200 page, no picture") << QByteArray("200 OK") << QByteArray("text/html") << false << QByteArray() << false;
    }
    void decodeFromUrl()
    {
        QFETCH(QByteArray, status);
        QFETCH(QByteArray, type);
        QFETCH(bool, picture);
        QFETCH(QByteArray, headers);
        QFETCH(bool, read);
        test::HttpPeer peer(test::HttpPeer::Mode::Accept);
        peer.answerWith(status, type, picture ? png(ClsQrCode::GetPictureQrCode(thaiText)) : QByteArray("<html>no</html>"), headers);
        QString out = QStringLiteral("previous");
        QCOMPARE(test::QrReader::DecodeFromUrl(peer.url(QStringLiteral("/qr.png")).toString(), out, 5000), read);
        QCOMPARE(out, read ? thaiText : QString());
        QCOMPARE(peer.requests, 1);
        QCOMPARE(peer.method, QByteArray("GET"));
        QCOMPARE(peer.path, QByteArray("/qr.png"));
    }

    void decodeFromUrlRefused()
    {
        QString out = QStringLiteral("previous");
        QVERIFY(!test::QrReader::DecodeFromUrl(QStringLiteral("file:///etc/hostname"), out));
        QCOMPARE(out, QString());
        QVERIFY(!test::QrReader::DecodeFromUrl(QStringLiteral("not an address"), out));
        test::HttpPeer silent(test::HttpPeer::Mode::Silent);
        QVERIFY(!test::QrReader::DecodeFromUrl(silent.url(QStringLiteral("/qr.png")).toString(), out, 300));
        QCOMPARE(silent.requests, 1);
    }

    // The label sheet as printed: every code on the page scans as its staged text, at 300 dpi and at
    // an office printer's 150 dpi, and a
    // design's description as long as a design name holds (255 characters) prints whole beside it,
    // of short words or of long runs without a space (a run that does not fit the rest of a line
    // breaks there rather than leave every line part empty).
    void labelSheetScans_data()
    {
        QTest::addColumn<QString>("filler");
        QTest::addColumn<QString>("dpi");
        QTest::newRow("short words, 300 dpi") << QStringLiteral(" ห้องนอนใหญ่") << QStringLiteral("300");
        QTest::newRow("long runs, 300 dpi") << QStringLiteral(" ช่างปากเกร็ดบางกระสอ ช่องแสงติดตายกระจกเขียว") << QStringLiteral("300");
        QTest::newRow("short words, 150 dpi") << QStringLiteral(" ห้องนอนใหญ่") << QStringLiteral("150");
    }
    void labelSheetScans()
    {
        QFETCH(QString, filler);
        QFETCH(QString, dpi);
        ReportDocument::setFitChecking(true);
        const QString zbar = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
        const QString raster = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
        if (zbar.isEmpty() || raster.isEmpty()) QSKIP("zbarimg or pdftoppm missing (scripts/setup installs them)");
        test::ProgramFolder folder;
        test::PdfViewer viewer(folder.path());
        GridModel price;
        test::fillPriceGrid(price, {{QStringLiteral("ext0500"), QStringLiteral("ค่าขนส่ง"), QStringLiteral("0"), QStringLiteral("0"),
                                     QStringLiteral("1")}},
                            QStringLiteral("0.00"));
        std::vector<engine::CutPiece> cut;
        QString longDesign = QStringLiteral("FX2-ช่องแสงติดตายกระจกเขียวตัดแสง บ้านปากเกร็ด ชั้นสอง");
        while (longDesign.size() < 255) longDesign += filler;
        longDesign.truncate(255);
        const QStringList codes = {QStringLiteral("G0101"), QStringLiteral("G'02")};
        for (int r = 1; r <= 2; ++r) {
            engine::CutPiece p;
            p.no = p.cutOrder = r;
            p.code = codes[r - 1];
            p.item = QStringLiteral("กระจก 'ใส'");
            p.paneSize = QStringLiteral("75.0x100.0 ซม.");
            p.angleValue = QStringLiteral("-");
            p.angled = true;
            p.itemNo = 1;
            p.sheetSize = QStringLiteral("80x105");
            p.count = r + 1;
            p.glass = true;
            p.design = longDesign;
            cut.push_back(p);
        }
        ProductionInput in;
        in.programDir = folder.path();
        in.mode = QStringLiteral("Q");
        for (const ReportRequest &r : StageProductionList(in, test::rowsOf(price), cut)) PreviewReport(folder.path(), r);
        QStringList staged;
        for (const QVariantList &row : test::stagedRows(folder.path(), QStringLiteral("qrcodelabel"))) {
            QString text;
            QVERIFY(test::QrReader::DecodeFromStream(row[2].toByteArray(), text));
            staged << text;
        }
        QCOMPARE(staged.size(), 2 + 3);
        QCOMPARE(viewer.pdfs.size(), 1);
        QVERIFY2(viewer.findings.isEmpty(), qPrintable(viewer.findings.join(QLatin1Char('\n'))));
        QVERIFY(test::pdfPages(viewer.pdfs[0], true).join(QString()).remove(QRegularExpression(QStringLiteral("\\s")))
                    .contains(QString(longDesign).remove(QLatin1Char(' '))));
        const QString prefix = folder.file(QStringLiteral("page"));
        QCOMPARE(QProcess::execute(raster, {QStringLiteral("-r"), dpi, QStringLiteral("-png"), viewer.pdfs[0], prefix}), 0);
        QProcess scan;
        scan.start(zbar, {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Sqrcode.enable"),
                          folder.file(QStringLiteral("page-1.png"))});
        QVERIFY(scan.waitForFinished(60000));
        QStringList read = QString::fromUtf8(scan.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        read.sort();
        staged.sort();
        QCOMPARE(read, staged);
        // Each code is in the file as a one-bit picture, its modules kept sharp (a JPEG of it blurs them).
        QProcess list;
        list.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), viewer.pdfs[0]});
        QVERIFY(list.waitForFinished(60000));
        const QStringList images = QString::fromUtf8(list.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
        QCOMPARE(images.size(), 2 + 3);
        for (const QString &line : images) {
            const QStringList f = line.simplified().split(QLatin1Char(' '));  // ... comp bpc enc ...
            QVERIFY2(f.size() > 8 && f[7] == QLatin1String("1") && f[8] == QLatin1String("image"), qPrintable(line));
        }
    }

    // A glass row of many panes with a long glass name: every label of the sheet, wherever it
    // stands on its page, reads back its own piece's text, printed to a file or through a
    // printer, rasterised at 300 dpi and at an office printer's 150, with the tests' reader and
    // with zbar. Scaled into its box by a fraction, a code of a hundred-letter glass name came out
    // at 150 dpi with modules of uneven width and grey seams, which zbar read on almost none.
    void everyLabelReads_data()
    {
        QTest::addColumn<Paper>("paper");
        QTest::addColumn<QString>("glass");
        QTest::addColumn<int>("dpi");
        const QString longName = QStringLiteral("กระจกลามิเนตเทมเปอร์สีเขียวตัดแสง 6.38 มม. ฟิล์มกันเสียงใส ขอบเจียรเงา "
                                                "เจาะรูมือจับ 2 รู บากมุม 4 มุม ติดตั้งชั้นสอง");
        const QString shortName = QStringLiteral("กระจกใส 5 มม.");
        // A glass name of 150 letters makes a code that needs a box over 28 mm wide for two dots of
        // 150 dpi a module.
        QString longestName = longName;
        while (longestName.size() < 150) longestName += QStringLiteral(" ขอบเจียรเงา");
        longestName.truncate(150);
        QTest::addRow("150-letter glass name, file, 150 dpi") << Paper::File << longestName << 150;
        for (int dpi : {150, 300}) {
            QTest::addRow("long glass name, file, %d dpi", dpi) << Paper::File << longName << dpi;
            QTest::addRow("long glass name, printer, %d dpi", dpi) << Paper::Printer << longName << dpi;
            QTest::addRow("short glass name, file, %d dpi", dpi) << Paper::File << shortName << dpi;
        }
    }
    void everyLabelReads()
    {
        QFETCH(Paper, paper);
        QFETCH(QString, glass);
        QFETCH(int, dpi);
        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty() || QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
            QSKIP("zbarimg or pdftoppm missing (scripts/setup installs them)");
        test::ProgramFolder folder;
        engine::CutPiece pane;
        pane.no = pane.cutOrder = pane.itemNo = 1;
        pane.code = QStringLiteral("G010100");
        pane.item = glass;
        pane.paneSize = QStringLiteral("75.5x100.5 ซม.");
        pane.angleValue = QStringLiteral("90");
        pane.angled = true;
        pane.sheetSize = QStringLiteral("80x105");
        const int count = 120;  // five pages of 24
        pane.count = count;
        pane.glass = true;
        pane.design = QStringLiteral("FX2-ช่องแสงติดตาย");
        ProductionInput in;
        in.programDir = folder.path();
        in.mode = QStringLiteral("Q");
        const QList<ReportRequest> requests = StageProductionList(in, {}, {pane});
        QCOMPARE(requests.size(), 1);
        const auto doc = OpenReport(folder.path(), requests[0]);
        const QString pdf = folder.file(QStringLiteral("labels.pdf"));
        if (paper == Paper::File) {
            doc->writePdf(pdf);
        } else {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            doc->print(&printer);
        }
        const QList<QImage> cells = labelCells(doc->reportTemplate(), pdf, dpi, folder.file(QStringLiteral("page")));
        QVERIFY(cells.size() >= count);
        // zbar reads the labels cut out, all in one run; the texts tell which it read.
        QStringList files;
        for (int j = 1; j <= count; ++j) {
            files << folder.file(QStringLiteral("label%1.pgm").arg(j));
            QVERIFY(cells[j - 1].save(files.last()));
        }
        QProcess zbar;
        zbar.start(QStringLiteral("zbarimg"), QStringList{QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Sqrcode.enable")} + files);
        QVERIFY(zbar.waitForFinished(120000));
        const QStringList zbarRead = QString::fromUtf8(zbar.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QStringList unread, zbarUnread;
        for (int j = 1; j <= count; ++j) {
            const QString expected = PieceQrText(pane, j, count);
            QString text;
            if (!test::QrReader::DecodeFromPicture(cells[j - 1], text) || text != expected) unread << QString::number(j);
            if (!zbarRead.contains(expected)) zbarUnread << QString::number(j);
        }
        QVERIFY2(unread.isEmpty(), qPrintable(QStringLiteral("labels not read: ") + unread.join(QLatin1Char(' '))));
        QVERIFY2(zbarUnread.isEmpty(), qPrintable(QStringLiteral("labels zbar did not read: ") + zbarUnread.join(QLatin1Char(' '))));
    }
};

QTEST_MAIN(TestQrCode)
#include "tst_qrcode.moc"

// The production list on the demo company: its refusals, the size lines of an item, the item and
// cut-piece rows, the QR labels (each staged code decoded back to its text), the optimiser's stock
// list, the faults that stage nothing, and the mode's reports rendered to PDF.
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include "base/Database.h"
#include "base/Errors.h"
#include "base/SharedState.h"
#include "base/forms/ShowModal.h"
#include "engine/CuttingList.h"
#include "engine/Engine.h"
#include "printing/ClsQrCode.h"
#include "support/QrReader.h"
#include "printing/JobFixture.h"
#include "printing/LongestData.h"
#include "printing/PrintFixture.h"
#include "printing/ProductionList.h"
#include "printing/forms/ProductionPrint.h"
#include "support/Controls.h"
#include "printing/OptimiserLengths.h"
#include "support/DemoItems.h"
#include "support/ErrorOf.h"
#include "support/ScriptedPrompt.h"

using namespace qv;
using namespace qv::printing;

namespace {

// A design item code with the given packed lengths at their fields.
QString sizedCode(qint64 h1, int set, qint64 w, qint64 h, qint64 ht = 0)
{
    engine::DesignItemCode c = engine::DesignItemCode::unpack(test::demoDesignCode(QStringLiteral("sl2s0101")));
    c.fixedH1 = h1;
    engine::PanelSetCode &p = c.panels[size_t(set - 1)];
    p.W = w, p.H = h, p.HT = ht;
    return c.pack();
}

using engine::CutPiece;

// The pieces as a cutting run lists them, numbered 1, 2 ... in their order.
std::vector<CutPiece> listed(const QList<CutPiece> &pieces)
{
    std::vector<CutPiece> out(pieces.begin(), pieces.end());
    for (size_t i = 0; i < out.size(); ++i) out[i].no = int(i) + 1;
    return out;
}

CutPiece profileRow(const QString &code, qint64 count, const QString &spec = QStringLiteral("0105"), qint64 alNo = 1)
{
    CutPiece p;
    p.code = code;
    p.design = QStringLiteral("SW-2P");
    p.item = QStringLiteral("วงกบบน บานเลื่อน");
    p.length = Fixed::fromInt(160);
    p.lengthUnit = engine::CutLengthUnit(QStringLiteral("ซม."));
    p.angleValue = QStringLiteral("45");
    p.angled = true;
    p.desc = QStringLiteral("บน-ล่าง");
    p.cutOrder = 1;
    p.itemNo = 1;
    p.count = count;
    p.barLength = Fixed::fromInt(6000);
    p.spec = spec;
    p.alNo = alNo;
    return p;
}

CutPiece glassRow(int itemNo)
{
    CutPiece p;
    p.glass = true;
    p.code = QStringLiteral("G0101");
    p.design = QStringLiteral("SW-2P");
    p.item = QStringLiteral("กระจก");
    p.paneSize = QStringLiteral("75.0x100.0 ซม.");
    p.angleValue = QStringLiteral("-");
    p.angled = true;
    p.desc = QStringLiteral("บานเลื่อน");
    p.cutOrder = 9;
    p.itemNo = itemNo;
    p.sheetSize = QStringLiteral("80x105");
    p.count = 2;
    return p;
}

CutPiece unticked(CutPiece p)
{
    p.ticked = false;
    return p;
}

}  // namespace

class TestProduction : public QObject {
    Q_OBJECT
    test::TestDb *db_ = nullptr;
    QString company_;
    GridModel price_;  // in a centimetre login

    // Item 1, a window of 160 x 110 cm with clear glass, and item 2 without glass, their widths
    // and heights as a login of the unit types them.
    static void fillJobPrice(GridModel &price, const catalogue::LengthUnitValues &unit)
    {
        test::fillPriceGrid(price, {{sizedCode(0, 1, 1600, 1100), QStringLiteral("หน้าต่างบานเลื่อน 2 บาน"),
                                     test::longest::lengthIn(1600, unit), test::longest::lengthIn(1100, unit), QStringLiteral("1")},
                                    {test::demoDesignCode(QStringLiteral("fixf0101"), QStringLiteral("GN"), QStringLiteral("GN")),
                                     QStringLiteral("ช่องแสง"), test::longest::lengthIn(500, unit), test::longest::lengthIn(400, unit),
                                     QStringLiteral("1")}},
                            QStringLiteral("0.00"));
        price.setText(1, engine::PriceCol::Code, QStringLiteral("SW-2P"));
    }

    ProductionInput input(const test::ProgramFolder &folder, const QString &mode) const
    {
        ProductionInput in;
        in.programDir = folder.path();
        in.companyDb = company_;
        in.mode = mode;
        in.refer.head1 = QStringLiteral("PO-001");
        in.refer.head2 = QStringLiteral("บ้านสวน");
        in.refer.head3 = QStringLiteral("อลูมิเนียม สีชา");
        in.accountName = QStringLiteral("ผู้ใช้ปัจจุบัน");
        in.lengthUnitLabel = QStringLiteral("ซม.");
        return in;
    }

private slots:
    void initTestCase()
    {
        test::TestDb::requireServer();
        db_ = new test::TestDb(true);
        company_ = db_->company();
        db_->runSql(company_, QStringLiteral(
            "DELETE FROM alustock WHERE as_code IN ('SL-101', 'SL-102', 'SL-103');"
            "INSERT INTO alustock (as_no, as_field, as_code, as_group, as_thick, as_color, as_long, as_amount, as_stock) VALUES"
            " (901, '00001', 'SL-101', 3, '05', '01', 165, 2, 'A1'), (902, '00001', 'SL-101', 3, '05', '01', 175, 1, 'A2'),"
            " (903, '00001', 'SL-101', 3, '05', '02', 120, 5, 'A3');"
            "UPDATE alustockm SET s0105=0 WHERE al_code='SL-103';"));
        Db::execute(company_, QStringLiteral("update aluinfo set al_bgimg=? where al_no=1"), {test::pictureBytes(Qt::darkBlue)});
        fillJobPrice(price_, catalogue::LengthUnitChoice(0, QStringLiteral("1")));
    }
    void cleanupTestCase() { delete db_; }

    void refusal_data()
    {
        QTest::addColumn<bool>("denied");
        QTest::addColumn<int>("pieces");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("message");
        QTest::newRow("denied, empty list") << true << 0 << QString() << 111;
        QTest::newRow("empty list") << false << 0 << QString() << 103;
        QTest::newRow("one piece prints") << false << 1 << QStringLiteral("SL-101") << 0;
        // A profile whose al_code is Null is listed without a code: it is still a piece.
        QTest::newRow("one piece without a code prints") << false << 1 << QString() << 0;
        QTest::newRow("two pieces") << false << 2 << QStringLiteral("SL-101") << 0;
    }
    void refusal()
    {
        QFETCH(bool, denied);
        QFETCH(int, pieces);
        QFETCH(QString, code);
        QFETCH(int, message);
        QList<CutPiece> rows;
        for (int i = 0; i < pieces; ++i) rows << profileRow(code, 1);
        QCOMPARE(ProductionRefusal(denied, listed(rows)), message);
    }

    void sizeText_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<int>("multX");
        QTest::addColumn<QString>("text");
        QTest::newRow("set 1 in cm, leading LF") << sizedCode(0, 1, 1600, 1100) << QStringLiteral("ซม.") << 10
                                                 << QStringLiteral("\nW ชุดบานที่ 1 = 160 ซม.\nH ชุดบานที่ 1 = 110 ซม.");
        QTest::newRow("H1 first, no LF") << sizedCode(305, 1, 1600, 0) << QStringLiteral("ซม.") << 10
                                         << QStringLiteral("Fix บน/H1 = 30.5 ซม.\nW ชุดบานที่ 1 = 160 ซม.");
        QTest::newRow("set 2 H สูง, mm") << sizedCode(0, 2, 800, 1200) << QStringLiteral("มม.") << 1
                                         << QStringLiteral("\nW ชุดบานที่ 2 = 800 มม.\nH สูงชุดบานที่ 2 = 1200 มม.");
        QTest::newRow("set 10 HT10") << sizedCode(0, 10, 0, 0, 450) << QStringLiteral("ซม.") << 10
                                     << QStringLiteral("\nHT10 ช่องบนชุดบานที่ 10 = 45 ซม.");
        QTest::newRow("extra charge") << QStringLiteral("ext0500") << QStringLiteral("ซม.") << 10 << QString();
        QTest::newRow("gypsum, short code") << QStringLiteral("etcgyp01000") << QStringLiteral("ซม.") << 10 << QString();
    }
    void sizeText()
    {
        QFETCH(QString, code);
        QFETCH(QString, unit);
        QFETCH(int, multX);
        QFETCH(QString, text);
        QCOMPARE(ProductionSizeText(code, unit, multX), text);
    }

    // Mode Q: item rows, piece rows with gaps for unticked rows, labels numbered across rows,
    // each label's QR read back to its text; the glass label names its own item's glass.
    void labels()
    {
        test::ProgramFolder folder;
        CutPiece quoted = profileRow(QStringLiteral("SL-102"), 2, QStringLiteral("0105"), 2);
        quoted.desc = QStringLiteral("ตัว 'A' ยาว");
        const std::vector<CutPiece> cut = listed({profileRow(QStringLiteral("SL-101"), 3), unticked(profileRow(QStringLiteral("SL-103"), 4)),
                                                  quoted, glassRow(1)});
        const QList<ReportRequest> reqs = StageProductionList(input(folder, QStringLiteral("Q")), test::rowsOf(price_), cut);
        QCOMPARE(reqs.size(), 1);
        QCOMPARE(reqs[0].parameters.size(), 3);

        const QList<QVariantList> job = test::stagedRows(folder.path(), QStringLiteral("job"));
        QCOMPARE(job.size(), 2);
        QCOMPARE(job[0][1].toString(), QStringLiteral("SW-2P | หน้าต่างบานเลื่อน 2 บาน ขนาด 160x110 ซม. กระจกใส 5 มม.,"));
        QCOMPARE(job[0][5].toString(), QStringLiteral("\nW ชุดบานที่ 1 = 160 ซม.\nH ชุดบานที่ 1 = 110 ซม."));
        QVERIFY(job[1][1].toString().endsWith(QStringLiteral("ซม. ")));
        // Each row names its design's picture (its own or default.jpg), staged once beside the rows.
        QVERIFY(job[0][3].isNull() && job[1][3].isNull());
        QCOMPARE(job[0][6].toInt(), 1);
        QCOMPARE(job[1][6].toInt(), 2);
        const QList<QVariantList> pictures = test::stagedRows(folder.path(), QStringLiteral("jobpicture"), QStringLiteral("picture"));
        QCOMPARE(pictures.size(), 2);
        for (const QVariantList &picture : pictures) QVERIFY(!picture[1].toByteArray().isEmpty());

        const QList<QVariantList> produce = test::stagedRows(folder.path(), QStringLiteral("produce"));
        QCOMPARE(produce.size(), 3);
        QCOMPARE(produce[0][0].toInt(), 1);
        QCOMPARE(produce[1][0].toInt(), 3);
        QCOMPARE(produce[0][11].toLongLong(), 1);  // the profile, whose picture producedie holds
        QCOMPARE(produce[1][11].toLongLong(), 2);
        QVERIFY(produce[2][11].isNull());          // glass
        const QList<QVariantList> dies = test::stagedRows(folder.path(), QStringLiteral("producedie"), QStringLiteral("dieno"));
        QCOMPARE(dies.size(), 2);
        QCOMPARE(dies[0][1].toByteArray(), test::pictureBytes(Qt::darkBlue));
        QCOMPARE(dies[1][1].toByteArray(), test::readFile(folder.file(QStringLiteral("Report/default.jpg"))));  // no section picture

        const QList<QVariantList> labels = test::stagedRows(folder.path(), QStringLiteral("qrcodelabel"), QStringLiteral("qr_no"));
        QCOMPARE(labels.size(), 3 + 2 + 2);
        const QStringList texts = {QStringLiteral("SL-101 : 1/3"), QStringLiteral("SL-101 : 2/3"), QStringLiteral("SL-101 : 3/3"),
                                   QStringLiteral("SL-102 : 1/2"), QStringLiteral("SL-102 : 2/2"), QStringLiteral("G0101 : 1/2"),
                                   QStringLiteral("G0101 : 2/2")};
        const int rowOf[] = {1, 1, 1, 3, 3, 4, 4};
        const int pieceOf[] = {1, 2, 3, 1, 2, 1, 2};
        for (int i = 0; i < labels.size(); ++i) {
            QCOMPARE(labels[i][0].toInt(), i + 1);
            QCOMPARE(labels[i][3].toString(), texts[i]);
            QString decoded;
            QVERIFY(test::QrReader::DecodeFromStream(labels[i][2].toByteArray(), decoded));
            const int count = rowOf[i] == 1 ? 3 : 2;
            QCOMPARE(decoded, PieceQrText(cut[size_t(rowOf[i] - 1)], pieceOf[i], count));
        }
        QVERIFY(PieceQrText(cut[0], 1, 3).startsWith(QStringLiteral("ชิ้นที่ (1/3) SL-101 ")));
        QCOMPARE(labels[0][4].toString(), QStringLiteral("อลูมิเนียม สีชา"));
        QCOMPARE(labels[5][4].toString(), QStringLiteral("กระจกใส 5 มม.,"));
        QVERIFY(test::stagedRows(folder.path(), QStringLiteral("stock")).isEmpty());
    }

    // A job of two profiles cut into several pieces each: no piece row carries picture bytes, each
    // profile's picture is staged once, and the list by item still prints each piece's profile
    // picture on its row: profile 1 its own (dark blue), profile 2, which has none, default.jpg.
    void profilePictureStagedOncePerProfile()
    {
        test::ProgramFolder folder;
        test::PdfViewer viewer(folder.path());
        const std::vector<CutPiece> cut =
            listed({profileRow(QStringLiteral("SL-101"), 2), profileRow(QStringLiteral("SL-102"), 1, QStringLiteral("0105"), 2),
                    profileRow(QStringLiteral("SL-101"), 1), glassRow(1), profileRow(QStringLiteral("SL-102"), 3, QStringLiteral("0105"), 2),
                    profileRow(QStringLiteral("SL-101"), 4)});
        const QList<ReportRequest> reqs = StageProductionList(input(folder, QStringLiteral("J")), test::rowsOf(price_), cut);

        const QList<QVariantList> produce = test::stagedRows(folder.path(), QStringLiteral("produce"));
        QCOMPARE(produce.size(), 6);
        for (const QVariantList &row : produce)
            for (const QVariant &v : row) QVERIFY2(v.typeId() != QMetaType::QByteArray, qPrintable(row[0].toString()));
        const QByteArray blue = test::pictureBytes(Qt::darkBlue);
        const QByteArray fallback = test::readFile(folder.file(QStringLiteral("Report/default.jpg")));
        const QList<QVariantList> dies = test::stagedRows(folder.path(), QStringLiteral("producedie"), QStringLiteral("dieno"));
        QCOMPARE(dies, (QList<QVariantList>{{1, blue}, {2, fallback}}));

        PreviewReport(folder.path(), reqs[0]);
        QCOMPARE(viewer.pdfs.size(), 1);
        QVERIFY2(viewer.findings.isEmpty(), qPrintable(viewer.findings.join(QLatin1Char('\n'))));
        // The rows in the list's order (by item, then piece) and the picture drawn on each; the
        // item's header picture (its design's, or default.jpg) comes first.
        const QList<test::PdfPicture> drawn = test::pdfPictures(viewer.pdfs[0]);
        const QImage blueImage = QImage::fromData(blue), fallbackImage = QImage::fromData(fallback);
        const auto isBlue = [&](const test::PdfPicture &p) {
            return p.image.size() == blueImage.size() && qAbs(p.image.pixelColor(20, 15).blue() - 128) < 8 &&
                   p.image.pixelColor(20, 15).red() < 8;
        };
        const auto isFallback = [&](const test::PdfPicture &p) { return p.image.size() == fallbackImage.size(); };
        QCOMPARE(drawn.size(), 1 + 5);
        const QList<bool> blueRows = {true, false, true, false, true};  // pieces 1, 2, 3, 5, 6; the glass has none
        for (int i = 0; i < blueRows.size(); ++i) {
            const test::PdfPicture &p = drawn[i + 1];
            QVERIFY2(blueRows[i] ? isBlue(p) : isFallback(p), qPrintable(QString::number(i)));
            // each picture is in the file once, however many rows draw it
            QCOMPARE(p.object, drawn[blueRows[i] ? 1 : 2].object);
        }
    }

    // Two rows of the same profile, piece and size (an item repeated) and a glass row: the first
    // two rows' labels share their texts. No label row carries picture bytes, each distinct QR is
    // staged once, and the sheet prints every label's own code, each code in the file once.
    void labelCodeStagedOncePerText()
    {
        test::ProgramFolder folder;
        test::PdfViewer viewer(folder.path());
        const std::vector<CutPiece> cut =
            listed({profileRow(QStringLiteral("SL-101"), 2), profileRow(QStringLiteral("SL-101"), 2), glassRow(1)});
        const QList<ReportRequest> reqs = StageProductionList(input(folder, QStringLiteral("Q")), test::rowsOf(price_), cut);

        const QList<QVariantList> labels = test::stagedRows(folder.path(), QStringLiteral("qrcode"), QStringLiteral("qr_no"));
        QCOMPARE(labels.size(), 6);
        for (const QVariantList &row : labels)
            for (const QVariant &v : row) QVERIFY2(v.typeId() != QMetaType::QByteArray, qPrintable(row[0].toString()));
        const QStringList texts = {PieceQrText(cut[0], 1, 2), PieceQrText(cut[0], 2, 2), PieceQrText(cut[2], 1, 2),
                                   PieceQrText(cut[2], 2, 2)};
        const QList<QVariantList> codes = test::stagedRows(folder.path(), QStringLiteral("qrcodepicture"), QStringLiteral("qrpicture"));
        QCOMPARE(codes.size(), texts.size());
        for (int k = 0; k < codes.size(); ++k) {
            QString decoded;
            QVERIFY(test::QrReader::DecodeFromStream(codes[k][1].toByteArray(), decoded));
            QCOMPARE(decoded, texts[k]);
        }
        const int codeOf[] = {0, 1, 0, 1, 2, 3};  // label i prints texts[codeOf[i]]
        const QList<QVariantList> printed = test::stagedRows(folder.path(), QStringLiteral("qrcodelabel"), QStringLiteral("qr_no"));
        QCOMPARE(printed.size(), labels.size());
        for (int i = 0; i < printed.size(); ++i) {
            QString decoded;
            QVERIFY(test::QrReader::DecodeFromStream(printed[i][2].toByteArray(), decoded));
            QCOMPARE(decoded, texts[codeOf[i]]);
        }

        PreviewReport(folder.path(), reqs[0]);
        QCOMPARE(viewer.pdfs.size(), 1);
        const QList<test::PdfPicture> drawn = test::pdfPictures(viewer.pdfs[0]);
        QCOMPARE(drawn.size(), 6);
        for (int i = 0; i < drawn.size(); ++i)
            for (int j = 0; j < drawn.size(); ++j)
                QCOMPARE(drawn[i].object == drawn[j].object, codeOf[i] == codeOf[j]);
    }

    void qrCode_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("level");
        QTest::addColumn<bool>("made");
        QTest::newRow("thai L") << QStringLiteral("ชิ้นที่ (1/2) SL-101 วงกบบน ขนาด 160.0 ซม. 45") << QStringLiteral("L") << true;
        QTest::newRow("apostrophe h") << QStringLiteral("it's 'quoted'") << QStringLiteral("h") << true;
        QTest::newRow("longest, L") << QString(900, QChar(u'ก')) << QStringLiteral("L") << true;
        QTest::newRow("too long") << QString(3000, QChar(u'ก')) << QStringLiteral("L") << false;
        QTest::newRow("bad level") << QStringLiteral("x") << QStringLiteral("Z") << false;
    }
    void qrCode()
    {
        QFETCH(QString, text);
        QFETCH(QString, level);
        QFETCH(bool, made);
        const QImage img = ClsQrCode::GetPictureQrCode(text, QStringLiteral("UTF-8"), level);
        QCOMPARE(!img.isNull(), made);
        if (!made) return;
        QCOMPARE(img.pixelColor(0, 0), QColor(Qt::white));  // quiet zone
        QCOMPARE(img.pixelColor(4, 4), QColor(Qt::black));  // finder pattern after 4 modules
        QString decoded;
        QVERIFY(test::QrReader::DecodeFromPicture(img, decoded));
        QCOMPARE(decoded, text);
    }

    // Profiles A, B, A, C and A in a second colour; C's stock 0 becomes 100; off-cuts of the
    // row's own colour and thickness with their own amount; glass and unticked rows left out.
    void stockList()
    {
        test::ProgramFolder folder;
        const std::vector<CutPiece> cut = listed({profileRow(QStringLiteral("SL-101"), 1), unticked(profileRow(QStringLiteral("SL-102"), 1)),
                                                  glassRow(1), profileRow(QStringLiteral("SL-102"), 1, QStringLiteral("0105"), 2),
                                                  profileRow(QStringLiteral("SL-101"), 2), profileRow(QStringLiteral("SL-103"), 1, QStringLiteral("0105"), 3),
                                                  profileRow(QStringLiteral("SL-101"), 1, QStringLiteral("0205"))});
        const QList<ReportRequest> reqs = StageProductionList(input(folder, QStringLiteral("O")), test::rowsOf(price_), cut);
        QCOMPARE(reqs.size(), 2);
        QVERIFY(reqs[1].templatePath.endsWith(QStringLiteral("rptProduce2Stock.json")));
        QCOMPARE(reqs[0].parameters.size(), 4);
        QCOMPARE(reqs[1].parameters.size(), 3);
        QList<QStringList> got;
        for (const QVariantList &r : test::stagedRows(folder.path(), QStringLiteral("stock")))
            got << QStringList{r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString()};
        const QList<QStringList> want = {
            {"1", "SL-101", "6000", "24"}, {"0", "SL-101", "165", "2"}, {"0", "SL-101", "175", "1"},
            {"2", "SL-102", "6000", "24"}, {"3", "SL-103", "6000", "100"}, {"4", "SL-101", "6000", "24"},
            {"0", "SL-101", "120", "5"}};
        QCOMPARE(got, want);
        QVERIFY(test::stagedRows(folder.path(), QStringLiteral("qrcode")).isEmpty());
    }

    void faults_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("mode");
        QTest::newRow("cut order not reached") << 0 << 13 << QStringLiteral("O");
        QTest::newRow("item no not reached") << 1 << 13 << QStringLiteral("O");
        QTest::newRow("count not reached") << 2 << 13 << QStringLiteral("Q");
        QTest::newRow("count past 16 bits") << 3 << 6 << QStringLiteral("Q");
        QTest::newRow("bar length not reached") << 4 << 13 << QStringLiteral("O");
        QTest::newRow("bar length past 16 bits") << 5 << 6 << QStringLiteral("O");
        QTest::newRow("no aluinfo row") << 6 << 3021 << QStringLiteral("O");
        QTest::newRow("no alustockm row") << 7 << 3021 << QStringLiteral("O");
        QTest::newRow("bad spec") << 8 << 100 << QStringLiteral("O");
    }
    // A fault stages nothing: the tables keep what the last good run left. A piece a failed run
    // did not list in full has no figures to print.
    void faults()
    {
        QFETCH(int, fault);
        QFETCH(int, error);
        QFETCH(QString, mode);
        test::ProgramFolder folder;
        std::vector<CutPiece> cut = listed({profileRow(QStringLiteral("SL-101"), 2)});
        StageProductionList(input(folder, mode), test::rowsOf(price_), cut);
        const auto before = test::stagedRows(folder.path(), QStringLiteral("produce"));
        const auto diesBefore = test::stagedRows(folder.path(), QStringLiteral("producedie"));
        CutPiece &p = cut[0];
        switch (fault) {
        case 0: p.cutOrder = 0; break;
        case 1: p.itemNo = 0; break;
        case 2: p.count.reset(); break;
        case 3: p.count = 40000; break;
        case 4: p.barLength.reset(); break;
        case 5: p.barLength = Fixed::fromInt(40000); break;
        case 6: p.alNo = 99999; break;
        case 7: p.code = QStringLiteral("ZZ-999"); break;
        case 8: p.spec = QStringLiteral("01;x"); break;
        }
        QCOMPARE(test::errorOf([&] { StageProductionList(input(folder, mode), test::rowsOf(price_), cut); }), error);
        QCOMPARE(test::stagedRows(folder.path(), QStringLiteral("produce")), before);
        QCOMPARE(test::stagedRows(folder.path(), QStringLiteral("producedie")), diesBefore);
    }

    void missingGlass()
    {
        test::ProgramFolder folder;
        GridModel price;
        test::fillPriceGrid(price, {{test::demoDesignCode(QStringLiteral("sl2s0101"), QStringLiteral("98"), QStringLiteral("98")),
                                     QStringLiteral("x"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")}},
                            QStringLiteral("0"));
        const std::vector<CutPiece> cut = listed({profileRow(QStringLiteral("SL-101"), 1)});
        QCOMPARE(test::errorOf([&] { StageProductionList(input(folder, QStringLiteral("J")), test::rowsOf(price), cut); }), 3021);
    }

    void window_data()
    {
        QTest::addColumn<bool>("denied");
        QTest::addColumn<int>("pieces");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("previews");
        QTest::newRow("denied before an empty list") << true << 0 << QString() << QStringLiteral("สิทธิ์ของท่าน") << 0;
        QTest::newRow("empty list") << false << 0 << QString() << QStringLiteral("กรุณาจัดทำรายการแบบงาน") << 0;
        QTest::newRow("cancel stages nothing") << false << 2 << QStringLiteral("CancelButton") << QString() << 0;
        QTest::newRow("mode O shows two") << false << 2 << QStringLiteral("OKButton") << QString() << 2;
    }
    // The button's run: refusals before the reference dialog, cancel, and mode O's two previews
    // with the empty reference boxes reaching the report as "-".
    void window()
    {
        QFETCH(bool, denied);
        QFETCH(int, pieces);
        QFETCH(QString, button);
        QFETCH(QString, message);
        QFETCH(int, previews);
        test::ProgramFolder folder;
        // The program's staging outlives one print: empty it, so what this print stages shows.
        printing::Staging(folder.path()).clear(QStringLiteral("produce"));
        App &app = App::instance();
        app.programDir = folder.path();
        app.login.DataDbName = company_;
        app.login.AccountDisplayName = QStringLiteral("ผู้ใช้ปัจจุบัน");
        app.login.LengthUnitLabel = QStringLiteral("ซม.");
        test::ScriptedPrompt prompt;
        test::PdfViewer viewer(folder.path());
        QStringList dialogs;
        const ModalRunner previous = SetModalRunner([&](QDialog *d) {
            dialogs << d->objectName();
            d->show();
            if (!button.isEmpty()) test::child<QPushButton>(*d, button)->click();
            else d->close();
            return d->result();
        });
        QList<CutPiece> rows;
        for (int i = 0; i < pieces; ++i) rows << profileRow(QStringLiteral("SL-101"), 1);
        PrintProductionList(nullptr, test::rowsOf(price_), listed(rows), 4, denied, {});
        SetModalRunner(previous);
        if (message.isEmpty()) QVERIFY(prompt.shown.isEmpty());
        else QVERIFY2(prompt.lastText().startsWith(message), qPrintable(prompt.lastText()));
        QCOMPARE(dialogs, message.isEmpty() ? QStringList{QStringLiteral("frmRefer")} : QStringList());
        QCOMPARE(viewer.pdfs.size(), previews);
        QCOMPARE(test::stagedRows(folder.path(), QStringLiteral("produce")).size(), previews ? pieces : 0);
        if (previews) QCOMPARE(viewer.requests[1].parameters, (QStringList{"-", "-", "-"}));
    }

    // After a label run the job window's hidden picQRCode holds the last label's code.
    void lastLabelShown()
    {
        test::ProgramFolder folder;
        App &app = App::instance();
        app.programDir = folder.path();
        app.login.DataDbName = company_;
        test::ScriptedPrompt prompt;
        test::PdfViewer viewer(folder.path());
        const ModalRunner previous = SetModalRunner([&](QDialog *d) {
            test::child<QPushButton>(*d, QStringLiteral("OKButton"))->click();
            return d->result();
        });
        QWidget window;
        auto *box = new QLabel(&window);
        box->setObjectName(QStringLiteral("picQRCode"));
        const std::vector<CutPiece> cut = listed({profileRow(QStringLiteral("SL-101"), 1), glassRow(1)});
        PrintProductionList(&window, test::rowsOf(price_), cut, 2, false, {});
        SetModalRunner(previous);
        QCOMPARE(viewer.pdfs.size(), 1);
        QString decoded;
        QVERIFY(test::QrReader::DecodeFromPicture(box->pixmap().toImage(), decoded));
        QCOMPARE(decoded, PieceQrText(cut[1], 2, 2));
    }

    // The optimiser's pieces and stock and the automatic cutting list print every length in
    // millimetres, with the unit named: a 160 cm piece, a 600 cm bar and a 165 cm off-cut read
    // 1600, 6000 and 1650 in a centimetre login, and the same in a millimetre login. A glass pane's
    // size in inches stays in inches, its size in the login's unit becomes millimetres, and every
    // unit word printed is the unit of its number.
    void optimiserListsAreInMillimetres_data()
    {
        QTest::addColumn<int>("multiplier");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("cutSize");    // the piece as the cutting list holds it
        QTest::addColumn<QString>("paneSize");   // the pane as the cutting list holds it
        QTest::newRow("centimetre login") << 1 << QStringLiteral("ซม.") << QStringLiteral("160")
                                          << QStringLiteral("29.4*38.4 นิ้ว (75 x 98 ซม.)");
        QTest::newRow("millimetre login") << 10 << QStringLiteral("มม.") << QStringLiteral("1600")
                                          << QStringLiteral("29.4*38.4 นิ้ว (750 x 980 มม.)");
    }
    void optimiserListsAreInMillimetres()
    {
        QFETCH(int, multiplier);
        QFETCH(QString, unit);
        QFETCH(QString, cutSize);
        QFETCH(QString, paneSize);
        test::ProgramFolder folder;
        test::PdfViewer viewer(folder.path());
        CutPiece piece = profileRow(QStringLiteral("SL-101"), 1);
        piece.length = Fixed::fromDouble(cutSize.toDouble());
        CutPiece pane = glassRow(1);
        pane.paneSize = paneSize;
        const std::vector<CutPiece> cut = listed({piece, pane});
        for (const QString &mode : {QStringLiteral("O"), QStringLiteral("A")}) {
            ProductionInput in = input(folder, mode);
            in.lengthMultiplier = multiplier;
            in.lengthUnitLabel = unit;
            QList<ReportRequest> reports = StageProductionList(in, test::rowsOf(price_), cut);
            PrintLengthsInMillimetres(reports, multiplier, unit);
            for (const ReportRequest &r : reports) PreviewReport(folder.path(), r);
        }
        QCOMPARE(viewer.pdfs.size(), 3);
        const QString pieces = test::pdfPages(viewer.pdfs[0]).join(QString());
        const QString stock = test::pdfPages(viewer.pdfs[1]).join(QString());
        const QString machine = test::pdfPages(viewer.pdfs[2]).join(QString());
        const QRegularExpression pieceLine(QStringLiteral("SL-101.*\\b1600\\b"));
        QVERIFY2(pieces.contains(pieceLine), qPrintable(pieces));
        QVERIFY2(machine.contains(pieceLine), qPrintable(machine));
        // the automatic cutting list names the item each piece is for
        QVERIFY2(machine.contains(QStringLiteral("วงกบบน บานเลื่อน")), qPrintable(machine));
        QVERIFY2(stock.contains(QRegularExpression(QStringLiteral("SL-101\\s+6000\\b"))), qPrintable(stock));
        QVERIFY2(stock.contains(QRegularExpression(QStringLiteral("SL-101\\s+1650\\b"))), qPrintable(stock));
        QVERIFY2(stock.contains(QRegularExpression(QStringLiteral("SL-101\\s+1750\\b"))), qPrintable(stock));
        for (const QString &list : {pieces, stock, machine})
            QVERIFY2(list.contains(QStringLiteral("(มม.)")), qPrintable(list));
        // The pane, read with its line breaks and spacing as the cell wraps it.
        const QRegularExpression paneText(QStringLiteral("29\\.4\\*38\\.4\\s*นิ้ว\\s*\\(750\\s*x\\s*980\\s*มม\\.\\)"));
        for (const QString &list : {pieces, machine}) {
            QVERIFY2(list.contains(paneText), qPrintable(list));
            QVERIFY2(!list.contains(QStringLiteral("ซม.")), qPrintable(list));
        }
    }

    // Each mode's template renders the staged rows (the item line, the label texts, the stock) in
    // every unit a login measures in, nothing cut: a profile of 160 cm and the longest pane,
    // 2397.5 x 2995.5 mm ("94.3*117.7" inches, tenths as eighths), written as the cutting list
    // writes them in the login's unit, four-digit lengths in a millimetre login.
    void render_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("unit");  // in test::longest::loginUnits()
        QTest::addColumn<QStringList>("texts");
        const QList<std::pair<const char *, QStringList>> modes = {
            {"J", {QStringLiteral("SW-2P | หน้าต่างบานเลื่อน 2 บาน"), QStringLiteral("เอกสารอ้างอิง : PO-001"), QStringLiteral("ผู้ใช้ปัจจุบัน")}},
            {"T", {QStringLiteral("รหัส SL-101"), QStringLiteral("รหัส G0101")}},
            {"Q", {QStringLiteral("SL-101 : 1/3"), QStringLiteral("G0101 : 2/2")}},
            {"A", {QStringLiteral("Automatic Cutting"), QStringLiteral("1600")}},
            {"O", {QStringLiteral("Optimize"), QStringLiteral("6000")}}};
        const QList<catalogue::LengthUnitValues> units = test::longest::loginUnits();
        for (const auto &[mode, texts] : modes)
            for (int u = 0; u < units.size(); ++u) {
                const QString m = QString::fromLatin1(mode);
                QTest::newRow(qPrintable(m + QStringLiteral(" in ") + units[u].label)) << m << u << texts;
            }
    }
    void render()
    {
        QFETCH(QString, mode);
        QFETCH(int, unit);
        QFETCH(QStringList, texts);
        const catalogue::LengthUnitValues u = test::longest::loginUnits().at(unit);
        test::ProgramFolder folder;
        test::PdfViewer viewer(folder.path());
        GridModel price;
        fillJobPrice(price, u);
        CutPiece piece = profileRow(QStringLiteral("SL-101"), 3);
        piece.length = Fixed::fromDouble(1600 * u.multi / 10.0);
        piece.lengthUnit = engine::CutLengthUnit(u.label);
        CutPiece pane = glassRow(1);
        pane.paneSize = test::longest::paneText(QStringLiteral("94.3*117.7"), 2397.5, 2995.5, u);
        const std::vector<CutPiece> cut = listed({piece, pane});
        ProductionInput in = input(folder, mode);
        in.lengthUnitLabel = u.label;
        in.lengthMultiplier = u.multi;
        in.lengthMultiplierX = u.multix;
        QList<ReportRequest> reports = StageProductionList(in, test::rowsOf(price), cut);
        PrintLengthsInMillimetres(reports, u.multi, u.label);
        for (const ReportRequest &r : reports) PreviewReport(folder.path(), r);
        QCOMPARE(viewer.pdfs.size(), mode == QLatin1String("O") ? 2 : 1);
        QString first;
        for (const QString &pdf : viewer.pdfs) first += test::pdfPages(pdf).join(QString());
        for (const QString &t : texts) QVERIFY2(first.contains(t), qPrintable(t + QStringLiteral(" in\n") + first));
        // A label's size takes one line, however long the pane's size is.
        if (mode == QLatin1String("Q")) QVERIFY2(first.contains(pane.size()), qPrintable(pane.size() + QStringLiteral(" in\n") + first));
        QVERIFY2(viewer.findings.isEmpty(), qPrintable(viewer.findings.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestProduction)
#include "tst_production.moc"

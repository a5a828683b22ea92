#pragma once
// The longest realistic data a workshop can store, staged into every table of Report/Data.db at
// once, and the numbered parameters each template of Report/ is printed with: a company with a
// three-line address, a customer with a two-line address, a 200-line job with long item names,
// totals of twelve digits with their Thai words. A name the program stores in a column of its own
// is as long as the column holds (schema/company.sql): the company's, a customer's or a supplier's
// name of 255 characters, a design's description of 255, a glass process's name of 100 and the
// text its slot prints of 255. A template is checked against it by adding its name
// and its parameters to longestParameters(). The production papers' sizes are written in a
// login's unit (stageLongestProduction), so each paper is checked in every unit a login can have.
#include <QColor>
#include <QHash>
#include <QSqlQuery>
#include <QStringList>
#include "base/Numeric.h"
#include "catalogue/AluPrices.h"
#include "printing/PrintFixture.h"
#include "printing/ReportRun.h"

namespace qv::test::longest {

// A Thai text of exactly n characters made of the phrase over and over, its copies apart by a
// space: the longest value a column of VARCHAR(n) holds.
inline QString fullLength(const QString &phrase, int n)
{
    QString s = phrase;
    while (s.size() < n) s += QLatin1Char(' ') + phrase;
    return s.left(n).trimmed().leftJustified(n, QChar(u'ก'));
}

// company.cp_comp VARCHAR(255)
inline const QString kCompany = fullLength(QStringLiteral("ห้างหุ้นส่วนจำกัด ศรีสยามเจริญทรัพย์อลูมิเนียมแอนด์กลาสการช่าง"), 255);
inline const QString kCompanyAddress = QStringLiteral(
    "99/1234 หมู่ที่ 14 ถนนพหลโยธิน ซอยพหลโยธิน 87 แยก 3\n"
    "ตำบลคลองหนึ่ง อำเภอคลองหลวง\n"
    "จังหวัดปทุมธานี 12120");
inline const QString kCompanyTell = QStringLiteral("โทร. 02-123-4567, 081-234-5678 แฟกซ์ 02-123-4568");
inline const QString kTaxId = QStringLiteral("0133561000123");
inline const QString kBank = QStringLiteral(
    "ธนาคารไทยรุ่งเรือง สาขาคลองหลวง บัญชีออมทรัพย์ เลขที่ 123-4-56789-0\n"
    "ชื่อบัญชี หจก. ศรีสยามเจริญทรัพย์อลูมิเนียมแอนด์กลาสการช่าง");
// customer.cs_comp / cs_name VARCHAR(255)
inline const QString kCustomer = fullLength(QStringLiteral("บริษัท พฤกษาพัฒนาที่ดินและก่อสร้างเจริญรุ่งเรือง จำกัด"), 255);
// supplier.sp_comp VARCHAR(255)
inline const QString kSupplier = fullLength(QStringLiteral("บริษัท ไทยอลูมิเนียมและกระจกนิรภัยอุตสาหกรรม จำกัด (มหาชน)"), 255);
// A design's description as the price grid carries it onto the cut list and the labels (jobitem.ji_name VARCHAR(255)).
inline const QString kDesign = fullLength(QStringLiteral("SD4-ประตูบานเลื่อนสลับสี่บาน กรอบบาง รางเลื่อนคู่"), 255);
// glsprocess.gc_desc VARCHAR(100) and jobetc.jp_desc VARCHAR(255): a process's name and its slot's text.
inline const QString kProcessName = fullLength(QStringLiteral("เจียรปลีขอบเรียบ"), 100);
inline const QString kProcessText = fullLength(QStringLiteral("เจาะรูลูกบิด 3 รู"), 255);
inline const QString kCustomerAddress = QStringLiteral(
    "55/7 หมู่ 3 ถนนรัตนาธิเบศร์ ตำบลบางกระสอ อำเภอเมืองนนทบุรี\n"
    "จังหวัดนนทบุรี 11120");
inline const QString kPhone = QStringLiteral("02-555-1234, 089-765-4321");
inline const QString kNumber = QStringLiteral("IV6912-00025");
inline const QString kAccount = QStringLiteral("ศรีสยามเจริญทรัพย์ อลูมิเนียม สำนักงานใหญ่");
inline const QString kPerson = QStringLiteral("นายประเสริฐศักดิ์ เจริญรุ่งเรืองวงศ์");
inline const QString kProject = QStringLiteral("โครงการบ้านพักอาศัยสองชั้น หมู่บ้านพฤกษาวิลล์ ถนนรังสิต-นครนายก คลอง 7");
inline const QString kMaterial = QStringLiteral("อลูมิเนียมสีชา หนา 1.2 มม. กระจกเขียวตัดแสง 6 มม.");
inline const QString kItem = QStringLiteral(
    "ประตูบานเลื่อนอลูมิเนียม 4 บาน เลื่อนสลับ กระจกเขียวตัดแสงหนา 6 มม. พร้อมมุ้งลวดและกุญแจล็อกสองจุด");
inline const QString kItemCode = QStringLiteral("SD-4P-2400");
inline const QString kDateTime = QStringLiteral("12/12/2569  14:35:12");
inline const QString kLongDate = QStringLiteral("28 พฤศจิกายน 2569");
inline const QString kWords = QStringLiteral("( เก้าพันแปดร้อยเจ็ดสิบหกล้านห้าแสนสี่หมื่นสามพันสองร้อยสิบบาทถ้วน )");
constexpr int kRows = 200;
// 200 lines of 49,382,716.05 are 9,876,543,210.00: a total of twelve digits.
constexpr double kLineAmount = 49382716.05;

// Stages every table of Report/Data.db with the longest data (the company header as logocmp row 1).
inline void stageLongestData(const QString &programDir)
{
    printing::Staging s(programDir);
    const QByteArray logo = pictureBytes(QColor(40, 90, 160));
    const QByteArray wide = pictureBytes(QColor(200, 120, 40));
    s.updateRow(QStringLiteral("logocmp"), 1,
                {{QStringLiteral("company"), kCompany}, {QStringLiteral("address"), kCompanyAddress},
                 {QStringLiteral("tell"), kCompanyTell}, {QStringLiteral("tax"), kTaxId},
                 {QStringLiteral("taxid"), kTaxId}, {QStringLiteral("bank"), kBank}});
    s.storePicture(QStringLiteral("logocmp"), QStringLiteral("logo"), 1, logo);
    s.storePicture(QStringLiteral("logocmp"), QStringLiteral("sign"), 1, logo);
    for (const char *t : {"employee", "stamp", "overtime", "supply", "job", "detail", "price", "cost", "produce",
                          "producedie", "qrcode", "qrcodepicture", "stock", "glsproduce", "pos", "invoice", "payterm", "process",
                          "cashbook"})
        s.clear(QString::fromLatin1(t));

    QSqlDatabase db = s.db();
    db.transaction();
    s.insert(QStringLiteral("producedie"), {1, logo});
    s.insert(QStringLiteral("qrcodepicture"), {1, logo});
    const QString size = QStringLiteral("2,400 x 2,400 มม.");
    for (int r = 1; r <= kRows; ++r) {
        const QString item = kItem + QStringLiteral(" ชุดที่ ") + QString::number(r);
        const double qty = r % 7 + 1;
        // Glass lines carry their size in inches; a parts order's stock column its count and unit.
        s.insert(QStringLiteral("supply"), {r, item + QStringLiteral(" ขนาด 36.2*48 นิ้ว (42*48)"), QStringLiteral("แผ่น"),
                                            QStringLiteral("12,345 ชิ้น"), QStringLiteral("1,250 แผ่น"), 39506172.84, 15,
                                            kLineAmount});
        s.insert(QStringLiteral("job"), {r, item + QStringLiteral("\nขนาด ") + size, wide, wide, wide,
                                         QStringLiteral("H1 = 2,400 มม.\nW1 = 2,400 มม.\nW = 1,200 มม."), QVariant()});
        s.insert(QStringLiteral("detail"), {r, item, kItemCode, QStringLiteral("1,234,567.50"),
                                            QStringLiteral("2,400 มม. x 8 ท่อน"), qty, kLineAmount});
        s.insert(QStringLiteral("price"), {r, item, qty, 12345678.5, 1234567.25, 7054673.72, 1234.5, kLineAmount,
                                           QStringLiteral("หมายเหตุ: ติดตั้งชั้นสอง"), QStringLiteral("งานเร่งด่วน"), wide});
        s.insert(QStringLiteral("cost"), {r, item, qty, 12345678.5, 1234567.25, 1234567.25, 7054673.72, 1234.5,
                                          kLineAmount});
        s.insert(QStringLiteral("produce"), {r, r, (r - 1) / 4 + 1, QStringLiteral("เฟรมบนบานเลื่อนสลับ 4 บาน (ชุดใหญ่)"),
                                             QStringLiteral("พบเศษ 1650 มม. จำนวน 2 ท่อนที่ A-12"), QStringLiteral("2,396.5"),
                                             QStringLiteral("16"), QStringLiteral("AL-SD-1234"),
                                             QStringLiteral("1,219 x 2,438 มม."), QStringLiteral("45/45"),
                                             kItem, 1, QStringLiteral("1,195.25 x 2,395.75"), QStringLiteral("16"),
                                             QStringLiteral("45"), kDesign});
        s.insert(QStringLiteral("qrcode"), {r, (r - 1) / 4 + 1, 1,
                                            QStringLiteral("ชิ้นที่ (16/16) AL-SD-1234"), QStringLiteral("AL-SD-1234"),
                                            QStringLiteral("เฟรมบนบานเลื่อนสลับ 4 บาน"), kDesign,
                                            QStringLiteral("2,396.5 มม. 45/45")});
        s.insert(QStringLiteral("stock"), {r % 5 == 1 ? (r + 4) / 5 : 0, QStringLiteral("AL-SD-1234"),
                                           r % 5 == 1 ? 6400 : 1650, 1250});
        s.insert(QStringLiteral("glsproduce"),
                 {r, QStringLiteral("กระจกเทมเปอร์เขียวตัดแสง 10 มม."), 2395.5, 1195.5, 2395.5, 1195.5,
                  kProcessText, kProcessText, kProcessText, kProcessText, kProcessText, kProcessText, 150.5, 300.5,
                  450.5, 600.5, 750.5, 900.5, 1050.5, 1200.5, 1350.5, 1500.5, r, (r - 1) / 4 + 1,
                  QStringLiteral("2,395.5 x 1,195.5"), QStringLiteral("2")});
        s.insert(QStringLiteral("pos"), {r, kItemCode, item, 1250, 39506.17, 15, kLineAmount, 3230601.66,
                                         QStringLiteral("I"), QStringLiteral("แผ่น"), 0});
        s.insert(QStringLiteral("invoice"), {r, item, QStringLiteral("30/12/2569"), kLineAmount, 3456790.12,
                                             kLineAmount + 3456790.12, QString()});
        s.insert(QStringLiteral("cashbook"), {r, QStringLiteral("2026-12-28"), item, kLineAmount, 39506172.84, 1234567.25,
                                              QStringLiteral("โอนผ่านธนาคารไทยรุ่งเรือง")});
    }
    for (int r = 1; r <= 6; ++r) {
        s.insert(QStringLiteral("payterm"), {r, QStringLiteral("งวดที่ %1 เมื่อติดตั้งวงกบและบานเลื่อนครบทุกชั้นตามแบบ").arg(r),
                                             15, 1481481481.50});
        s.insert(QStringLiteral("process"), {r, QStringLiteral("ขั้นตอนที่ %1 ผลิตและติดตั้งวงกบอลูมิเนียมชั้นหนึ่ง").arg(r),
                                             QStringLiteral("01/12/2569"), QStringLiteral("31/12/2569"), QStringLiteral("30 วัน")});
    }
    for (int e = 1; e <= 12; ++e) {
        const QString id = QStringLiteral("E%1").arg(e, 3, 10, QLatin1Char('0'));
        s.insert(QStringLiteral("employee"), {id, kPerson, QStringLiteral("2020-01-15"), 1250.5,
                                              e % 2 ? QStringLiteral("D") : QStringLiteral("M"),
                                              e % 2 ? QStringLiteral("รายวัน") : QStringLiteral("รายเดือน")});
        for (int d = 1; d <= 31; ++d)
            s.insert(QStringLiteral("stamp"), {id, QStringLiteral("2026-12-%1").arg(d, 2, 10, QLatin1Char('0')),
                                               kProject, 1, 1250.5, 3, 500, QStringLiteral("เบิกล่วงหน้าค่าแรง")});
    }
    s.insert(QStringLiteral("overtime"), {93.75});
    db.commit();
}

// The numbered parameters each template is printed with.
inline const QHash<QString, QStringList> &longestParameters()
{
    static const QHash<QString, QStringList> p = {
        {QStringLiteral("rptCalcDetail"), {kAccount}},
        {QStringLiteral("rptCashbook"), {kCompany, kTaxId, QStringLiteral("ประจำเดือน ธันวาคม 2569"), kAccount}},
        {QStringLiteral("rptCostDetail"), {kProject, kNumber, kPerson, kAccount, kMaterial}},
        {QStringLiteral("rptGlassTemper"), {kNumber, kCustomer, kProject, kAccount, QStringLiteral("01/12/2569"),
                                            QStringLiteral("31/12/2569"), kCustomerAddress, kProcessName, kProcessName,
                                            kProcessName, kProcessName, kProcessName, kProcessName}},
        {QStringLiteral("rptInstallInv"), {kCustomer, kNumber, kAccount, kPhone, kCustomerAddress, kLongDate, kTaxId,
                                           QStringLiteral("ใบกำกับภาษี"), QStringLiteral("ใบกำกับภาษี / ใบเสร็จรับเงิน")}},
        {QStringLiteral("rptInstallNv"), {kCustomer, kNumber, kAccount, kPhone, kCustomerAddress, kLongDate, kTaxId,
                                          QStringLiteral("ใบกำกับภาษี"), QStringLiteral("บิลเงินสด")}},
        {QStringLiteral("rptInvoice"), {kCustomer, kCustomerAddress, kAccount, kAccount, kCompany, kCompanyAddress, kNumber,
                                        kPhone, kTaxId, kTaxId, QStringLiteral("2026-12-28")}},
        {QStringLiteral("rptPO"), {kNumber, kProject, kSupplier, kAccount, kCustomerAddress, kTaxId, kPhone}},
        {QStringLiteral("rptPosF11"), {kCustomer, kNumber, kAccount, kPhone, kCustomerAddress, QStringLiteral("C0002"), kDateTime}},
        {QStringLiteral("rptPosF12"), {kCustomer, kNumber, kAccount, kPhone, kCustomerAddress, QStringLiteral("C0002"), kDateTime}},
        {QStringLiteral("rptPosF9"), {kCustomer, kNumber, kAccount, kPhone, kCustomerAddress, QStringLiteral("C0002"), kDateTime}},
        {QStringLiteral("rptPosInv"), {kCustomer, kNumber, kAccount, kPhone, kCustomerAddress, QStringLiteral("C0002"), kDateTime,
                                       kTaxId}},
        {QStringLiteral("rptPosInvN"), {kCustomer, kNumber, kAccount, kPhone, kCustomerAddress, QStringLiteral("C0002"), kDateTime,
                                        kTaxId}},
        {QStringLiteral("rptProdQuote"), {QString(), QString(), kCustomer, kCustomerAddress + QLatin1Char(' ') + kPhone, kNumber,
                                          QString(), kAccount}},
        {QStringLiteral("rptProdQuoteN"), {QString(), QString(), kCustomer, kCustomerAddress + QLatin1Char(' ') + kPhone, kNumber,
                                           QString(), kAccount}},
        {QStringLiteral("rptProduce2Machine"), {kNumber, kProject, kMaterial, kAccount}},
        {QStringLiteral("rptProduce2Optimize"), {kNumber, kProject, kMaterial, kAccount}},
        {QStringLiteral("rptProduce2Stock"), {kNumber, kProject, kMaterial}},
        {QStringLiteral("rptProducebyLabel"), {kNumber, kProject, kMaterial}},
        {QStringLiteral("rptProducebyjob"), {kNumber, kProject, kMaterial, kAccount}},
        {QStringLiteral("rptProducebytype"), {kNumber, kProject, kMaterial, kAccount}},
        {QStringLiteral("rptPromise"), {kCustomer, kCustomerAddress, kCompany, kCompanyAddress, kCompany, kCompanyAddress,
                                        kItem, kProject, QStringLiteral("9876543210"), kNumber,
                                        QStringLiteral("2 ปี นับจากวันส่งมอบงาน"),
                                        QStringLiteral("ราคานี้รวมค่าขนส่งและค่าติดตั้งแล้ว ไม่รวมงานรื้อถอนของเดิม"), kWords,
                                        kLongDate, QStringLiteral("31 มีนาคม 2570")}},
        {QStringLiteral("rptQuote"), {kCompany, kCompanyAddress + QLatin1Char(' ') + kCompanyTell, kCustomer, kCustomerAddress,
                                      kNumber, kPerson, kPerson, QString(), kAccount, kProject, kMaterial,
                                      QStringLiteral("มัดจำ 50% เมื่อสั่งงาน ส่วนที่เหลือชำระเมื่อติดตั้งเสร็จ"),
                                      QStringLiteral("30 วัน"), QStringLiteral("พื้นที่รวม 1,234.56 ตร.ม.")}},
        {QStringLiteral("rptQuoteBoq"), {kProject, kNumber, kPerson, kAccount, kMaterial, QStringLiteral("25"),
                                         QStringLiteral("10"), QStringLiteral("7"), QStringLiteral("987,654,321.00"),
                                         QStringLiteral("2,469,135,802.50"), QStringLiteral("1234.56")}},
        {QStringLiteral("rptQuoteImg"), {kCompany, kCompanyAddress + QLatin1Char(' ') + kCompanyTell, kCustomer, kCustomerAddress,
                                         kNumber, kPerson, kPerson, QString(), kAccount, kProject, kMaterial,
                                         QStringLiteral("มัดจำ 50% เมื่อสั่งงาน ส่วนที่เหลือชำระเมื่อติดตั้งเสร็จ"),
                                         QStringLiteral("30 วัน"), QStringLiteral("พื้นที่รวม 1,234.56 ตร.ม.")}},
        {QStringLiteral("rptStatement"), {}},
        {QStringLiteral("rptSupply"), {kNumber, kProject, kMaterial + QStringLiteral(" (รายการอลูมิเนียม)"), kAccount, kWords,
                                       QStringLiteral("น้ำหนักอลูมิเนียมรวม 12,345.678 กก.")}},
    };
    return p;
}

// Every unit a login can measure in, as the unit setting offers them: centimetres and
// millimetres, with their Thai words and with the English ones.
inline QList<catalogue::LengthUnitValues> loginUnits()
{
    QList<catalogue::LengthUnitValues> units;
    for (const char *language : {"1", "0"})
        for (int choice : {0, 1}) units << catalogue::LengthUnitChoice(choice, QString::fromLatin1(language));
    return units;
}

// A length of so many millimetres as a login of the unit writes it: 2397.5 mm is "239.75" in
// centimetres.
inline QString lengthIn(double mm, const catalogue::LengthUnitValues &unit) { return formatPlain(mm * unit.multi / 10.0); }

// A glass pane's size as the cutting list writes it: inches and eighths, the smaller first, then
// width x height in the login's unit.
inline QString paneText(const QString &inches, double widthMm, double heightMm, const catalogue::LengthUnitValues &unit)
{
    return inches + QStringLiteral(" นิ้ว (") + lengthIn(widthMm, unit) + QStringLiteral(" x ") + lengthIn(heightMm, unit) +
           QLatin1Char(' ') + unit.label + QLatin1Char(')');
}

// The production papers: what a production print stages and shows.
inline const QStringList kProductionPapers = {
    QStringLiteral("rptGlassTemper"),     QStringLiteral("rptProducebyjob"),     QStringLiteral("rptProducebytype"),
    QStringLiteral("rptProducebyLabel"),  QStringLiteral("rptProduce2Machine"),  QStringLiteral("rptProduce2Optimize"),
    QStringLiteral("rptProduce2Stock")};

// The tables a production print fills (job, produce with producedie, qrcode with qrcodepicture,
// stock, glsproduce), 200 rows of them with the longest sizes a job has, written in the login's unit
// as the cutting list and the production list write them: a profile cut at 5996.5 mm, every fourth
// piece a pane of 2397.5 x 2995.5 mm ("94.3*117.7 นิ้ว": 94.39 and 117.93 inches, tenths as eighths),
// items of 2400 x 2400 with their size lines, off-cuts of 1650 mm. Call after stageLongestData.
inline void stageLongestProduction(const QString &programDir, const catalogue::LengthUnitValues &unit)
{
    printing::Staging s(programDir);
    const QByteArray logo = pictureBytes(QColor(40, 90, 160));
    const QByteArray wide = pictureBytes(QColor(200, 120, 40));
    for (const char *t : {"job", "jobpicture", "produce", "producedie", "qrcode", "qrcodepicture", "stock", "glsproduce"})
        s.clear(QString::fromLatin1(t));
    const QString u = QLatin1Char(' ') + unit.label;
    const QString pane = paneText(QStringLiteral("94.3*117.7"), 2397.5, 2995.5, unit);
    const QString piece = lengthIn(5996.5, unit);
    const QString glass = QStringLiteral("กระจกเทมเปอร์เขียวตัดแสง 10 มม.");
    const QString sizeLines = QStringLiteral("Fix บน/H1 = ") + lengthIn(4505.5, unit) + u + QStringLiteral("\nW ชุดบานที่ 1 = ") +
                              lengthIn(2400, unit) + u + QStringLiteral("\nH สูงชุดบานที่ 2 = ") + lengthIn(2395.5, unit) + u +
                              QStringLiteral("\nHT10 ช่องบนชุดบานที่ 10 = ") + lengthIn(1195.5, unit) + u;
    QSqlDatabase db = s.db();
    db.transaction();
    s.insert(QStringLiteral("producedie"), {1, logo});
    s.insert(QStringLiteral("qrcodepicture"), {1, logo});
    s.insert(QStringLiteral("jobpicture"), {1, wide});
    for (int r = 1; r <= kRows; ++r) {
        const int item = (r - 1) / 4 + 1;
        const bool isPane = r % 4 == 0;
        const QString size = isPane ? pane : piece + u;
        const QString count = QStringLiteral("16");
        const QString quantity = count + (isPane ? QStringLiteral(" แผ่น") : QStringLiteral(" ท่อน"));
        if (r <= kRows / 4)
            s.insert(QStringLiteral("job"),
                     {r, kItemCode + QStringLiteral(" | ") + kDesign + QStringLiteral(" ขนาด ") + lengthIn(2400, unit) + QLatin1Char('x') +
                             lengthIn(2400, unit) + u + QLatin1Char(' ') + glass + QLatin1Char(','),
                      wide, wide, wide, sizeLines, 1});
        s.insert(QStringLiteral("produce"),
                 {r, r, item, isPane ? glass : QStringLiteral("เฟรมบนบานเลื่อนสลับ 4 บาน (ชุดใหญ่) หนา 1.2 มม."),
                  QStringLiteral("พบเศษ 1650 มม. จำนวน 2 ท่อนที่ A-12"), size, quantity, QStringLiteral("AL-SD-1234"),
                  isPane ? QStringLiteral("96*120") : QString(), isPane ? QStringLiteral("90 องศา") : QStringLiteral("45 องศา"),
                  kItem, isPane ? QVariant(QMetaType(QMetaType::Int)) : QVariant(1), isPane ? pane : piece, count,
                  isPane ? QStringLiteral("90") : QStringLiteral("45"), isPane ? kDesign : kItemCode});
        s.insert(QStringLiteral("qrcode"), {r, item, 1, QStringLiteral("AL-SD-1234 : 16/16"),
                                            isPane ? glass + QLatin1Char(',') : kMaterial,
                                            QStringLiteral("เฟรมบนบานเลื่อนสลับ 4 บาน"), kDesign, size});
        s.insert(QStringLiteral("stock"), {r % 5 == 1 ? (r + 4) / 5 : 0, QStringLiteral("AL-SD-1234"),
                                           r % 5 == 1 ? 6400 : lengthIn(1650, unit).toDouble(), 1250});
        s.insert(QStringLiteral("glsproduce"),
                 {r, glass, 2397.5, 2995.5, 2397.5, 2995.5, kProcessText, kProcessText, kProcessText, kProcessText,
                  kProcessText, kProcessText, 150.5, 300.5, 450.5, 600.5, 750.5, 900.5, 1050.5, 1200.5, 1350.5, 1500.5, r,
                  item, pane, QStringLiteral("16 แผ่น")});
    }
    db.commit();
}

}  // namespace qv::test::longest

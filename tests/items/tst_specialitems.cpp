// Ceilings, cladding, processed and tempered glass made in the job window of the demo company as a
// designer makes them, in a centimetre and a millimetre login, then priced, detailed, listed,
// ordered and printed: every document shows the area and quantities the price used, the same in
// either login.
//
// Hand computation against the demo catalogue (schema/demo/company_70_special.sql, company_26):
// ceiling parts G01..G11 at 2, 1.50, 1, 3, 0.50, 1, 0.30, 20 (kg), 50, 150 a 5,000 cm roll
// (0.03 a cm), 60 a 300 cm length (0.20 a cm); frame TB-01 85 a 366 cm bar = 0.2322 a cm; board
// 180; etcgyp01 labour 50 a m2, consumables 3 %, operating cost 10 %, profit margin 30 %. Each
// work set W x L (cm) made N times, spacing 60 x 40, 50 cm below the slab, anchors G04; per area
// a = round(W / 60), b = round(L / 40), and every quantity of the set is N times one area's:
//   Q1 (a-1)(b-1), Q2 = Q3 = Q4 = Q5 a/2 (b-1), Q6 2 (L\30) + 2 (W\30), Q10 50 x Q2's share,
//   Q7 N W L / 28,800 x 35, Q8 0.1 N W L / 10,000, Q9 0.04 N W L / 10,000, Q11 2L + 2W,
//   frame L (a-1) + W (b-1), boards round(W L / 28,800 + 1) each.
// One set 600 x 400 x 1: a 10, b 10; parts 1,149.00, frame 9,000 cm = 2,089.80, boards 9 = 1,620;
//   material 4,858.80, area 24 m2, labour 1,200, consumables 145.764, operating 620.4564,
//   price 9,750.0291 -> 9,750.03.
// Two sets 400 x 500 x 1 (a 7, b 12) and 300 x 350 x 2 (a 5, b 9): area 20 + 21 = 41 m2;
//   Q1 66 + 2 x 32 = 130, Q2 38.5 + 2 x 20 = 78.5 (117.75 at 1.50), Q6 58 + 2 x 42 = 142,
//   Q10 1,925 + 2 x 1,000 = 3,925 cm, Q7 243.0556 + 255.2083 = 498.2639, Q8 4.1 kg (82.00),
//   Q9 1.64, Q11 1,800 + 2 x 1,300 = 4,400 cm: parts 2,184.2292; frame 7,400 + 2 x 3,800 =
//   15,000 cm = 3,483.00; boards 8 + 2 x 5 = 18 = 3,240; material 8,907.2292; labour 2,050;
//   consumables 267.2169, operating 1,122.4446, price 17,638.4153 -> 17,638.42.
// Three sets 400 x 500 x 1, 300 x 350 x 1, 200 x 300 x 2 (a 3, b 8): area 20 + 10.5 + 12 = 42.5;
//   parts 2,357.1979, frame 15,200 cm = 3,529.44, boards 8 + 5 + 2 x 3 = 19 = 3,420; material
//   9,306.6379; labour 2,125; consumables 279.1991, operating 1,171.0837, price 18,402.7439.
// Cladding (etccmp01: labour 100 a m2, same margins) on GC122*244 sheets (1,200) laid "X", frame
// CP-01 240 a 400 cm = 0.60 a cm, parts C01..C07 at 4, 2, 0.50, 1, 5 a 100 cm, 2 a 100 cm, 1.50;
// spacing 60 x 60, 20 cm deep, 2 steel and 4 sheet angles a bay: 300 x 240 x 1 (b 5, a 4,
// 20 bays, 2 sheets) and 200 x 240 x 2 (b 3, a 4, 12 bays, 2 sheets each): area 7.2 + 9.6 =
// 16.8 m2; Q1 = Q7 40 + 2 x 24 = 88, Q2 80 + 2 x 48 = 176, Q3 352 (176.00 at 0.50), Q4 176,
// Q5 = Q6 2,940 + 2 x 1,960 = 6,860 cm (68 tubes and 60 cm: 343.00); parts 1,668.20; frame
// 2,800 + 2 x 1,760 = 6,320 cm = 3,792; sheets 6 = 7,200; material 12,660.20; labour 1,680;
// consumables 379.806, operating 1,472.0006, price 23,131.438 -> 23,131.44.
// Processed glass 120 x 80 cm of clear 5 mm, ground all round and four holes: 1,540.00 (worked in
// tst_glsprocess), its pane 0.96 m2 in the job's area.
// Tempered glass etctmp01, A 100 x B 200 cm of tinted 6 mm (66.5 a sq ft): 21.528525 sq ft =
// 1,431.6469; consumables 42.9494, operating 147.4596, price 2,317.2227 -> 2,317.22; 2 m2.
#include <QtTest>
#include <QRegularExpression>
#include <QSet>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include "base/Database.h"
#include "base/Numeric.h"
#include "base/SharedState.h"
#include "base/forms/GridView.h"
#include "base/forms/ShowModal.h"
#include "engine/ItemCode.h"
#include "engine/MaterialLists.h"
#include "engine/Pricing.h"
#include "items/MaterialLists.h"
#include "items/forms/frmJobGlsProcess.h"
#include "items/forms/frmJobGypsum.h"
#include "items/forms/frmJobTemper.h"
#include "items/forms/frmPartGypsum.h"
#include "parties/forms/frmCustomer.h"
#include "parties/forms/frmFileName.h"
#include "printing/PrintFixture.h"
#include "shell/forms/frmMain.h"
#include "support/Controls.h"
#include "support/DemoItems.h"
#include "support/JobWindowHand.h"
#include "support/ScriptedPrompt.h"
#include "support/JobWindowTest.h"
#include "support/TestDb.h"
#include "support/ItemRows.h"

using namespace qv;
using qv::test::child;
namespace PriceCol = qv::engine::PriceCol;
namespace PartsCol = qv::engine::PartsCol;

namespace {

// The ceiling designer's work-set grid as it shows it: header and sets, columns 1..9.
QList<QStringList> shownWorkSets(QWidget &designer)
{
    const GridLook *g = child<GridView>(designer, QStringLiteral("mfgJob"))->grid();
    QList<QStringList> rows;
    for (int r = 0; r < g->rows(); ++r)
        rows << g->rowTexts(r).mid(1, 9);
    return rows;
}

// A material row as "quantity | price | amount".
using Rows = QMap<QString, QString>;

QString row3(const QString &qty, const QString &price, const QString &amount)
{
    return qty + QStringLiteral(" | ") + price + QStringLiteral(" | ") + amount;
}

// The designer's nine boxes per set ("W L D N SW SL H AB AS", txtArea order, sizes typed in the
// login's unit), then OK; the save,
// print and reference dialogs answered; the calculation detail's grid kept.
struct Designer {
    QList<QStringList> sets;   // in centimetres
    int perCm = 1;             // the login's length unit per centimetre: lengths are typed in it
    QStringList opened;
    QList<QStringList> detail;  // the calculation detail's rows, header first
    QList<QStringList> workSetGrid;  // the ceiling designer's work sets as shown before OK, header first
    QString detailCaption;
    ModalRunner previous;
    Designer()
    {
        previous = SetModalRunner([this](QDialog *d) {
            opened << d->objectName();
            if (d->objectName() == QLatin1String("frmJobGypsum")) {
                for (const QStringList &boxes : sets) {
                    for (int i = 0; i < 9; ++i) {
                        auto *box = child<QLineEdit>(*d, QStringLiteral("txtArea_%1").arg(i));
                        if (!box->isEnabled())
                            continue;
                        // Sizes (every box but the count and the two angle counts) in the login's unit.
                        const bool length = i != 3 && i != 7 && i != 8;
                        box->selectAll();
                        QTest::keyClicks(box, length ? QString::number(boxes[i].toInt() * perCm) : boxes[i]);
                    }
                    QTest::mouseClick(child<QPushButton>(*d, QStringLiteral("cmdAdd")), Qt::LeftButton);
                }
                workSetGrid = shownWorkSets(*d);
                QTest::mouseClick(child<QPushButton>(*d, QStringLiteral("OKButton")), Qt::LeftButton);
            } else if (d->objectName() == QLatin1String("frmJobGlsProcess")) {
                // The pane typed in the login's unit, ground all round, then four holes; one piece.
                const QStringList &pane = sets.value(0);
                for (int i = 0; i < 2; ++i)
                    QTest::keyClicks(child<QLineEdit>(*d, QStringLiteral("txtSize_%1").arg(i)),
                                     QString::number(pane.value(i).toInt() * perCm));
                QTest::mouseClick(child<QPushButton>(*d, QStringLiteral("cmdAdd")), Qt::LeftButton);
                child<QComboBox>(*d, QStringLiteral("cboProcessType_5"))->setCurrentIndex(1);
                QTest::keyClicks(child<QLineEdit>(*d, QStringLiteral("txtQuatity")), QStringLiteral("4"));
                QTest::mouseClick(child<QPushButton>(*d, QStringLiteral("cmdAdd")), Qt::LeftButton);
                QTest::keyClicks(child<QLineEdit>(*d, QStringLiteral("txtAmount")), QStringLiteral("1"));
                QTest::mouseClick(child<QPushButton>(*d, QStringLiteral("OKButton")), Qt::LeftButton);
            } else if (d->objectName() == QLatin1String("frmCalcDetail")) {
                detailCaption = d->windowTitle();
                const GridLook *g = child<GridView>(*d, QStringLiteral("mfgCalcDetail"))->grid();
                detail.clear();
                for (int r = 0; r < g->rows(); ++r)
                    detail << g->rowTexts(r);
                d->reject();
            } else if (auto *customers = qobject_cast<frmCustomer *>(d)) {
                customers->chooseRow(1);
                customers->mnuPopSave_Click();
            } else if (auto *name = qobject_cast<frmFileName *>(d)) {
                child<QLineEdit>(*name, QStringLiteral("txtFileName"))->setText(QStringLiteral("งานพิเศษ"));
                QTest::mouseClick(child<QPushButton>(*name, QStringLiteral("OKButton")), Qt::LeftButton);
            } else if (d->objectName() == QLatin1String("frmSelectReport") || d->objectName() == QLatin1String("frmRefer")) {
                d->show();
                QTest::mouseClick(child<QPushButton>(*d, QStringLiteral("OKButton")), Qt::LeftButton);
            } else {
                d->reject();
            }
            return d->result();
        });
    }
    ~Designer() { SetModalRunner(previous); }
};

// Ceiling work sets as typed: W, L, depth, count; spacing 60 x 40, no cornice.
QStringList ceilingSet(const char *w, const char *l, const char *n)
{
    return {QLatin1String(w), QLatin1String(l), QStringLiteral("50"), QLatin1String(n), QStringLiteral("60"),
            QStringLiteral("40"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
}
QStringList claddingSet(const char *w, const char *l, const char *n)
{
    return {QLatin1String(w), QLatin1String(l), QStringLiteral("20"), QLatin1String(n), QStringLiteral("60"),
            QStringLiteral("60"), QStringLiteral("0"), QStringLiteral("4"), QStringLiteral("2")};
}

// The number a quantity or money text starts with ("78.5 ตัว", "1,540.00").
double leadingNumber(const QString &text)
{
    const QString first = text.section(QLatin1Char(' '), 0, 0);
    return parseOptionalNumber(first).value_or(-1);
}

}  // namespace

class TestSpecialItems : public test::JobWindowTest {
    Q_OBJECT

    void login(bool mm)
    {
        test::LoginAsAdmin(db->company());
        if (mm) test::UseMillimetres();
    }

private slots:
    void initTestCase() { startJobWindowTests(Folder::OwnCopy); }
    void cleanupTestCase() { endJobWindowTests(); }

    // (Before the walks below, which empty the job history.) Every design item of the demo jobs: its stored list positions pick its own materials from
    // the lists a change of material offers (colours, the colour's thicknesses, glass types, the
    // type's glass), so that changing one of them keeps the others.
    void demoJobsPositionsPickTheirMaterials()
    {
        Recordset rs;
        OpenRecordset(db->company(), rs, QStringLiteral("select jh_running, jh_profile from jobhist where jh_profile<>'' order by jh_no"));
        int items = 0;
        for (; !rs.eof(); rs.moveNext()) {
            for (const QString &record : rs.textOr(QStringLiteral("jh_profile")).split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
                const QStringList f = record.split(QLatin1Char(';'));
                QVERIFY(f.size() > 13);
                if (f[1].startsWith(QLatin1String("ext")))
                    continue;  // an extra charge has no materials
                const QString where = rs.textOr(QStringLiteral("jh_running")) + QLatin1Char(' ') + record.left(12);
                const QString &index = f[12], &ids = f[13];
                auto pos = [&](int field) { return items::SpecIndexField(index, field); };
                auto id = [&](int k) { return ids.mid(2 * k, 2); };  // main, second, frame, sash, type, glass
                auto at = [](const items::ListPair &l, int p) { return p >= 0 && p < int(l.size()) ? l[size_t(p)].id : QString(); };
                const items::ListPair colours = items::ColourList(db->company(), QStringLiteral("x"));
                const items::Thicknesses thick = items::ThicknessLists(db->company(), id(0));
                QCOMPARE(at(colours, pos(1)) + QLatin1Char(' ') + where, id(0) + QLatin1Char(' ') + where);
                QCOMPARE(at(thick.frame, pos(2)) + QLatin1Char(' ') + where, id(2) + QLatin1Char(' ') + where);
                QCOMPARE(at(thick.sash, pos(3)) + QLatin1Char(' ') + where, id(3) + QLatin1Char(' ') + where);
                QCOMPARE(at(items::GlassTypeList(db->company()), pos(4)) + QLatin1Char(' ') + where, id(4) + QLatin1Char(' ') + where);
                QCOMPARE(at(items::GlassSpecList(db->company(), id(4)), pos(5)) + QLatin1Char(' ') + where,
                         id(5) + QLatin1Char(' ') + where);
                QCOMPARE(at(colours, pos(6)) + QLatin1Char(' ') + where, id(1) + QLatin1Char(' ') + where);
                ++items;
            }
        }
        QVERIFY(items >= 11);
    }

    // Every design a company is supplied with carries a profit margin and an operating cost: none
    // is quoted at cost.
    void everySuppliedDesignHasMargins()
    {
        Recordset rs;
        OpenRecordset(db->company(), rs, QStringLiteral("select mk_cod, mk_6, mk_7 from maker order by mk_id"));
        int designs = 0;
        for (; !rs.eof(); rs.moveNext(), ++designs) {
            const QString design = rs.textOr(QStringLiteral("mk_cod"));
            QVERIFY2(rs.numberOr(QStringLiteral("mk_7")) > 0 && rs.numberOr(QStringLiteral("mk_6")) > 0, qPrintable(design));
        }
        QVERIFY(designs >= 8);
    }

    // Every special item in either login: the row as entered (quantity 1, the last set's sizes in
    // the login's unit; a processed pane its own size), its labour and price by hand and alike in
    // both logins, the job's area in the totals row, the calculation detail, the quotation and the
    // bill of quantities; the size every document prints as entered (each work set with its
    // count), in the login's unit; material rows by hand on the calculation detail (rows numbered
    // once each, lengths in the login's unit), the parts list and the purchase order alike, every
    // listed and ordered row multiplying to its amount and the order naming its unit.
    // Every label and grid header of the special designers names the login's unit of length, never
    // the other one: a size is shown in the unit it is typed in.
    void everyLengthCaptionNamesTheLoginUnit_data()
    {
        QTest::addColumn<bool>("mm");
        QTest::newRow("cm") << false;
        QTest::newRow("mm") << true;
    }
    void everyLengthCaptionNamesTheLoginUnit()
    {
        QFETCH(bool, mm);
        login(mm);
        const LoginValues &l = App::instance().login;
        const QString other = mm ? QStringLiteral("ซม") : QStringLiteral("มม");
        const items::JobRows scratch;
        std::vector<std::unique_ptr<items::SpecialDesigner>> designers;
        designers.push_back(std::make_unique<items::frmJobGypsum>(db->company(), QStringLiteral("etcgyp"), scratch));
        designers.push_back(std::make_unique<items::frmJobGypsum>(db->company(), QStringLiteral("etccmp"), scratch));
        designers.push_back(
            std::make_unique<items::frmJobGlsProcess>(db->company(), folder->path(), QStringLiteral("etcgpj"), scratch));
        designers.push_back(std::make_unique<items::frmJobTemper>(
            items::frmJobTemper::Context{db->company(), QStringLiteral("etctmp"), l.LengthUnitLabel, l.LengthMultiplierX}, scratch));
        for (auto &d : designers) {
            QVERIFY(d->load());
            int units = 0;
            for (QLabel *label : d->findChildren<QLabel *>()) {
                QVERIFY2(!label->text().contains(other), qPrintable(d->objectName() + QLatin1Char(' ') + label->objectName()));
                units += label->text().contains(l.LengthUnitLabel) ? 1 : 0;
            }
            QVERIFY2(units > 0, qPrintable(d->objectName()));
            // A list naming sizes (the boards) names them in the login's unit too; the cm login's
            // lists may name a thickness in millimetres.
            for (QComboBox *box : d->findChildren<QComboBox *>())
                for (int i = 0; mm && i < box->count(); ++i)
                    QVERIFY2(!box->itemText(i).contains(other), qPrintable(d->objectName() + QLatin1Char(' ') + box->itemText(i)));
            for (GridView *grid : d->findChildren<GridView *>())
                for (const QString &header : grid->grid()->rowTexts(0))
                    QVERIFY2(!header.contains(other), qPrintable(d->objectName() + QLatin1Char(' ') + header));
        }
        // The board list: its size column in the login's unit, a board typed there shown as typed
        // and stored with its part number in centimetres.
        test::ScriptedPrompt prompt;
        items::frmPartGypsum boards(db->company(), QStringLiteral("F"));
        QVERIFY(boards.load());
        boards.show();
        const GridLook *list = child<GridView>(boards, QStringLiteral("mfgGypsum"))->grid();
        QCOMPARE(list->text(0, 2), QStringLiteral("ขนาด กxย (") + l.LengthUnitLabel + QLatin1Char(')'));
        for (int r = 1; r < list->rows(); ++r)
            QVERIFY2(!list->text(r, 2).isEmpty(), qPrintable(list->rowTexts(r).join(QLatin1Char('|'))));
        const QString listed = list->text(1, 2);
        QCOMPARE(listed, mm ? QStringLiteral("1200*2400") : QStringLiteral("120*240"));  // the demo's board, 120 x 240 cm
        child<QLineEdit>(boards, QStringLiteral("txtGypsum"))->setText(QStringLiteral("แผ่นหน่วย"));
        QTest::keyClicks(child<QLineEdit>(boards, QStringLiteral("txtSize_0")), mm ? QStringLiteral("605") : QStringLiteral("60.5"));
        QTest::keyClicks(child<QLineEdit>(boards, QStringLiteral("txtSize_1")), mm ? QStringLiteral("1200") : QStringLiteral("120"));
        QTest::mouseClick(child<QPushButton>(boards, QStringLiteral("cmdAdd")), Qt::LeftButton);
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
        QCOMPARE(list->text(list->rows() - 1, 2), mm ? QStringLiteral("605*1200") : QStringLiteral("60.5*120"));
        QTest::mouseClick(child<QPushButton>(boards, QStringLiteral("OKButton")), Qt::LeftButton);
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
        QCOMPARE(Db::scalar(db->company(), QStringLiteral("select pt_partno from partprice where pt_desc='แผ่นหน่วย'")).toString(),
                 QStringLiteral("GF60.5*120"));
        Db::execute(db->company(), QStringLiteral("delete from partprice where pt_desc='แผ่นหน่วย'"));
    }

    void everyDocument_data()
    {
        QTest::addColumn<QString>("workType");         // a designer's key, or "" for a row added by code
        QTest::addColumn<QList<QStringList>>("sets");  // what the designer types
        QTest::addColumn<QString>("code");             // a row added by code: its item code
        QTest::addColumn<QStringList>("size");         // the row's width and height, cm
        QTest::addColumn<QString>("printed");          // the size the documents print, in the login's unit
        QTest::addColumn<QString>("area");             // the job's area, m2
        QTest::addColumn<QString>("labour");
        QTest::addColumn<QString>("price");
        QTest::addColumn<Rows>("materials");           // description -> quantity | price | amount
        const QString tb = QStringLiteral("ทีบาร์ซอยหลัก");
        const QString clip = QStringLiteral("คลิปล็อคโครง"), compound = QStringLiteral("ปูนฉาบรอยต่อ");
        const QString board = QStringLiteral("แผ่นยิปซั่มบอร์ด 9 มม.");
        for (bool mm : {false, true}) {
            const char *unit = mm ? "mm" : "cm";
            const QString u = mm ? QStringLiteral("มม.") : QStringLiteral("ซม.");
            auto name = [&](const char *item) { return QByteArray(item) + ", " + unit; };
            // A length of cm centimetres, and a centimetre's price, as the login shows them.
            auto len = [&](int cm) { return QString::number(mm ? cm * 10 : cm) + QLatin1Char(' ') + u; };
            const QString perLength = mm ? QStringLiteral("0.02322 บาท/มม.") : QStringLiteral("0.2322 บาท/ซม.");
            auto sized = [&](int w, int h) { return QString::number(mm ? w * 10 : w) + QLatin1Char('x') + QString::number(mm ? h * 10 : h) + QLatin1Char(' ') + u; };
            QTest::newRow(name("ceiling, one set").constData())
                << "etcgyp" << QList<QStringList>{ceilingSet("600", "400", "1")} << QString() << QStringList{"600", "400"}
                << sized(600, 400) << "24" << "1,200.00" << "9,750.03"
                << Rows{{clip, row3("45 ตัว", "1.50", "67.50")}, {compound, row3("2.4 กก.", "20.00", "48.00")},
                        {tb, row3(len(9000), perLength, "2,089.80")}, {board, row3("9 แผ่น", "180.00", "1,620.00")}};
            QTest::newRow(name("ceiling, sets of 1 and 2").constData())
                << "etcgyp" << QList<QStringList>{ceilingSet("400", "500", "1"), ceilingSet("300", "350", "2")} << QString()
                << QStringList{"300", "350"} << sized(400, 500) + QStringLiteral(" 1 ชุด, ") + sized(300, 350) + QStringLiteral(" 2 ชุด")
                << "41" << "2,050.00" << "17,638.42"
                << Rows{{clip, row3("78.5 ตัว", "1.50", "117.75")}, {compound, row3("4.1 กก.", "20.00", "82.00")},
                        {tb, row3(len(15000), perLength, "3,483.00")}};
            QTest::newRow(name("ceiling, sets of 1, 1 and 2").constData())
                << "etcgyp"
                << QList<QStringList>{ceilingSet("400", "500", "1"), ceilingSet("300", "350", "1"), ceilingSet("200", "300", "2")}
                << QString() << QStringList{"200", "300"}
                << sized(400, 500) + QStringLiteral(" 1 ชุด, ") + sized(300, 350) + QStringLiteral(" 1 ชุด, ") + sized(200, 300) +
                       QStringLiteral(" 2 ชุด")
                << "42.5" << "2,125.00" << "18,402.74"
                << Rows{{compound, row3("4.25 กก.", "20.00", "85.00")}, {tb, row3(len(15200), perLength, "3,529.44")}};
            // The sealant is priced by the tube of 100 cm: 6,860 cm are 68.6 tubes at 5.00.
            QTest::newRow(name("cladding, sets of 1 and 2").constData())
                << "etccmp" << QList<QStringList>{claddingSet("300", "240", "1"), claddingSet("200", "240", "2")} << QString()
                << QStringList{"200", "240"} << sized(300, 240) + QStringLiteral(" 1 ชุด, ") + sized(200, 240) + QStringLiteral(" 2 ชุด")
                << "16.8" << "1,680.00" << "23,131.44"
                << Rows{{QStringLiteral("สกรูยึดฉาก"), row3("352 ตัว", "0.50", "176.00")},
                        {QStringLiteral("ซิลิโคนยาแนว (หลอด 1 ม.) (%1/หลอด)").arg(len(100)), row3("68.6 หลอด", "5.00", "343.00")},
                        {QStringLiteral("โครงคร่าวตั้ง Composite"), row3(len(6320), mm ? QStringLiteral("0.06 บาท/มม.") : QStringLiteral("0.6 บาท/ซม."), "3,792.00")}};
            QTest::newRow(name("processed glass").constData())
                << "etcgpj" << QList<QStringList>{{"120", "80"}} << QString() << QStringList{"120", "80"} << sized(120, 80)
                << "0.96" << "0.00" << "1,540.00" << Rows{};
            QTest::newRow(name("tempered glass").constData())
                << "" << QList<QStringList>{} << test::demoTemperedCode(1000, 2000) << QStringList{"100", "200"} << sized(100, 200) << "2" << "0.00"
                << "2,317.22" << Rows{};
        }
    }
    void everyDocument()
    {
        QFETCH(QString, workType);
        QFETCH(QList<QStringList>, sets);
        QFETCH(QString, code);
        QFETCH(QStringList, size);
        QFETCH(QString, printed);
        QFETCH(QString, area);
        QFETCH(QString, labour);
        QFETCH(QString, price);
        QFETCH(Rows, materials);
        const bool mm = QByteArray(QTest::currentDataTag()).endsWith("mm");
        const int perCm = mm ? 10 : 1;
        Db::execute(db->company(), QStringLiteral("delete from jobhist"));
        login(mm);
        test::ScriptedPrompt prompt;
        Designer designer;
        designer.sets = sets;
        designer.perCm = perCm;
        test::PdfViewer viewer(folder->path());
        frmMain w;
        w.show();
        auto &g = w.workspace().mfgPrice;
        const QString shown0 = QString::number(size[0].toDouble() * perCm), shown1 = QString::number(size[1].toDouble() * perCm);
        if (!workType.isEmpty())
            doubleClickWorkType(w, workType);
        else
            w.workspace().writeItemRow(
                0, test::RowInput(QString(), QStringLiteral("กระจก"), shown0, shown1, QStringLiteral("1"), code));
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
        QCOMPARE(g.rows(), 3);
        // The row as the clerk entered it: one item, the last set's sizes (a pane its own) in the login's unit.
        QCOMPARE(g.rowTexts(1).mid(PriceCol::Width, 3), (QStringList{shown0, shown1, QStringLiteral("1")}));
        if (workType == QLatin1String("etcgyp") || workType == QLatin1String("etccmp")) {
            // The designer's work sets show the sizes as typed, in the login's unit that the boxes
            // name, when added and when the item is opened again.
            const QString u = mm ? QStringLiteral("มม.") : QStringLiteral("ซม.");
            const QStringList names{"พท.กว้าง", "พท.ยาว", "ท้องพื้น", "จำนวน", "โครง.กว้าง", "โครง.ยาว", "โครง.สูง", "ฉากเหล็ก", "ฉากแผ่น"};
            const int boxOfColumn[9] = {0, 1, 2, 3, 4, 5, 6, 8, 7};  // W L D N SW SL H, then the angle counts
            auto isLength = [](int box) { return box != 3 && box != 7 && box != 8; };
            QList<QStringList> expected{{}};
            expected[0] = names;
            for (const QStringList &set : sets) {
                QStringList row;
                for (int c = 0; c < 9; ++c) {
                    const int b = boxOfColumn[c];
                    row << QString::number(set[b].toInt() * (isLength(b) ? perCm : 1));
                }
                expected << row;
            }
            QCOMPARE(designer.workSetGrid.mid(1), expected.mid(1));  // the sets, then the headers
            QCOMPARE(designer.workSetGrid, expected);
            const items::JobRows none;
            items::frmJobGypsum reopened(db->company(), workType, none);
            QVERIFY(reopened.load());
            reopened.loadItem(1, g.text(1, PriceCol::ItemCode), QStringLiteral("1"));
            QCOMPARE(shownWorkSets(reopened).mid(1), expected.mid(1));
            QCOMPARE(shownWorkSets(reopened), expected);
        }

        run(w, QStringLiteral("cmdPrice"));
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
        QCOMPARE(g.text(1, PriceCol::Labour), labour);
        QCOMPARE(g.text(1, PriceCol::Price), price);
        QCOMPARE(g.text(1, PriceCol::Amount), price);
        const QString footer = QStringLiteral("รวมเงินทั้งหมด (พื้นที่ %1 ตรม.)").arg(area);
        QCOMPARE(g.text(2, PriceCol::Desc), footer);

        // The calculation detail: the area the labour took, and each material row as priced.
        w.workspace().PopupRow = 1;
        run(w, QStringLiteral("mnuPopCalcDetail"));
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
        const QList<QStringList> &d = designer.detail;
        QVERIFY2(d.size() > 2, qPrintable(designer.opened.join(QLatin1Char(' '))));
        Rows detailRows;
        QString areaShown;
        for (int r = 1; r < d.size(); ++r) {
            const QStringList &c = d[r];
            if (c.size() < 7)
                continue;
            detailRows[c[1]] = row3(c[5], c[3], c[6]);
            if (c[1] == QStringLiteral("ค่าแรงผลิต"))
                areaShown = c[4];
        }
        if (areaShown.isEmpty())
            for (const QStringList &c : d)
                qWarning() << c;
        QCOMPARE(areaShown, formatMoney(area.toDouble()) + QStringLiteral(" ตรม."));
        // Each row its own number; the caption names the size as entered.
        QStringList numbers;
        for (int r = 1; r < d.size(); ++r)
            if (!d[r].value(0).isEmpty())
                numbers << d[r].value(0);
        QCOMPARE(QSet<QString>(numbers.begin(), numbers.end()).size(), numbers.size());
        QVERIFY2(designer.detailCaption.endsWith(QStringLiteral("ขนาด ") + printed), qPrintable(designer.detailCaption));
        for (auto it = materials.cbegin(); it != materials.cend(); ++it)
            QCOMPARE(detailRows.value(it.key()), it.value());

        // The material run: the parts list gives the detail's quantities, one row a part, each row
        // its quantity times its price.
        run(w, QStringLiteral("cmdSupply"));
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
        const GridLook &parts = w.workspace().mfgParts;
        Rows listed;
        QStringList names;
        for (int r = 1; r <= parts.rows() - 2; ++r) {
            const QString item = parts.text(r, PartsCol::Item), qty = parts.text(r, PartsCol::Qty);
            listed[item] = row3(qty, parts.text(r, PartsCol::Price), parts.text(r, PartsCol::Amount));
            names << item;
            QCOMPARE(formatMoney(leadingNumber(qty) * leadingNumber(parts.text(r, PartsCol::Price))),
                     parts.text(r, PartsCol::Amount));
        }
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
        for (auto it = materials.cbegin(); it != materials.cend(); ++it)
            if (!it.value().contains(QStringLiteral(" บาท/")))  // the frame is ordered in whole bars
                QCOMPARE(listed.value(it.key()), it.value());

        // Saved, the quotation and the bill of quantities print the job's area and the amount.
        run(w, QStringLiteral("mnuFileJob"));
        QVERIFY2(App::instance().job.JobMode.startsWith(QLatin1Char('O')), qPrintable(prompt.lastText()));
        run(w, QStringLiteral("cmdPricePrint"));
        run(w, QStringLiteral("mnuExportBOQ"));
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
        QCOMPARE(viewer.pdfs.size(), 2);
        const QString quotation = test::pdfPages(viewer.pdfs[0]).join(QLatin1Char('\n'));
        QVERIFY2(quotation.contains(QStringLiteral("พื้นที่รวม %1 ตรม.").arg(area)), qPrintable(quotation));
        QVERIFY2(quotation.contains(price), qPrintable(quotation));
        // The size as entered, word after word, whatever the lines it wraps to beside the other columns.
        auto printsSize = [&](const QString &document) {
            qsizetype at = 0;
            for (const QString &word : (QStringLiteral("ขนาด ") + printed).split(QLatin1Char(' '))) {
                at = document.indexOf(word, at);
                if (at < 0)
                    return false;
                at += word.size();
            }
            return true;
        };
        QVERIFY2(printsSize(quotation), qPrintable(printed + QLatin1Char(0x0a) + quotation.mid(quotation.indexOf(QStringLiteral("ลำดับ")), 900)));
        const QString boq = test::pdfPages(viewer.pdfs[1]).join(QLatin1Char('\n'));
        QVERIFY2(boq.contains(QRegularExpression(QStringLiteral("พื้นที่รวม \\(ตรม\\.\\) :\\s+") + QRegularExpression::escape(area))),
                 qPrintable(boq));
        QVERIFY2(printsSize(boq), qPrintable(printed + QLatin1Char(0x0a) + boq.mid(boq.indexOf(QStringLiteral("ขนาด")) - 300, 900)));

        // The purchase order stages the list's rows as they are.
        if (listed.isEmpty())
            return;  // glass alone lists no parts
        run(w, QStringLiteral("cmdPrPreorder"));
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
        Rows ordered;
        for (const QVariantList &r : test::stagedRows(folder->path(), QStringLiteral("supply"))) {
            // The order's unit column names the unit its quantity and price are of; quantity x price is the amount.
            const QString unitName = r[2].toString();
            QVERIFY2(!unitName.isEmpty() && unitName != QLatin1String("0"), qPrintable(r[1].toString()));
            QCOMPARE(formatMoney(leadingNumber(r[4].toString()) * r[5].toDouble()), formatMoney(r[7].toDouble()));
            ordered[r[1].toString()] = row3(r[4].toString() + QLatin1Char(' ') + unitName, formatMoney(r[5].toDouble()),
                                            formatMoney(r[7].toDouble()));
        }
        QCOMPARE(ordered, listed);
    }
};

QTEST_MAIN(TestSpecialItems)
#include "tst_specialitems.moc"

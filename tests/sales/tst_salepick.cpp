// The counter sale's pure logic: pick expressions priced into bill lines (the worked examples
// by hand beside each row), their refusals, and the quantity editor on a bill of three lines.
#include <QtTest>
#include "base/Errors.h"
#include "base/NamedMessage.h"
#include "sales/SaleBill.h"
#include "support/SaleLines.h"
#include "sales/SalePick.h"
#include "support/ErrorOf.h"
#include "support/StoredReads.h"

using namespace qv;
using namespace qv::sales;

namespace {

// The listed rows of each list, ten columns as the search list shows them.
QStringList aluMain(const QString &price, const QString &type = QStringLiteral("H"))
{  // no, al_field, code, desc, price, stock, type, group, bar length, VAT flag
    return {"1", "00001", "SL-101", "วงกบบน บานเลื่อน", price, "24", type, "3", "600", "E"};
}
QStringList aluOffcut()
{  // as_no, field, code, desc, length, count, as_no, whole-bar price, bar length, "I"
    return {"1", "00001", "SL-101", "วงกบบน บานเลื่อน", "55.00", "1", "7", "300", "600", "I"};
}
QStringList glassRow()
{  // gp_no, gp_id, gt_code, desc + size, price/sqft, stock, size, msktype, gs_no, gs_no
    return {"1", "01", "05", "กระจกใส 5 มม. 48x96", "50.00", "10", "48x96", "01", "4", "I"};
}
QStringList partsMain()
{  // pt_no, field, partno, desc, price, stock, price, group, sub-units per unit, flag
    return {"1", "0001", "SC-712", "สกรู", "100.00", "5", "100", "1", "100", "I"};
}

PickContext context(ItemKind kind, bool offcut = false)
{
    PickContext c;
    c.kind = kind;
    c.offcutList = offcut;
    c.discount = Fixed::fromInt(10);
    c.vatRate = 7;  // the demo company's rate
    c.specCode = kind == ItemKind::Aluminium ? QStringLiteral("0105") : QStringLiteral("00");
    if (kind == ItemKind::Aluminium) {
        c.colourName = QStringLiteral("สีอลูมิเนียมธรรมชาติ (อะโนไดซ์)");
        c.thicknessText = QStringLiteral("1.2");
        c.unitText = QStringLiteral(" มิล");
        c.solidRate = QStringLiteral("150");
        c.hollowRate = QStringLiteral("160");
    }
    return c;
}

PickedRecord record(const QString &price, const QString &unit = QStringLiteral("เส้น"))
{
    PickedRecord r;
    r.code = QStringLiteral("SL-101");
    r.desc = QStringLiteral("วงกบบน บานเลื่อน");
    r.unit = unit;
    r.price = price;
    r.subUnit = QStringLiteral("ตัว");
    r.group = QStringLiteral("1");
    return r;
}

QStringList pick(const QString &text, const PickContext &ctx, const QStringList &row, const PickedRecord &rec)
{
    return BillLineTexts(PriceLine(ParsePick(text, ctx, 3), row, rec, ctx));
}

// A bill of three lines: two count lines (the second at its own 10 % discount) and a cut line.
void threeLines(SaleBill &bill)
{
    AppendBillLine(bill, {"", "aluinfo", "00001", "SL-101", "a", "เส้น", "1", "0", "100.00", "0", "100.00", "", "0105", "E", "7"});
    AppendBillLine(bill, {"", "aluinfo", "00002", "SL-102", "b", "เส้น", "1", "0", "200.00", "10", "180.00", "", "0105", "I", "11.78"});
    AppendBillLine(bill, {"", "aluinfo", "00003", "SL-103", "c", "ซม.", "150", "0", "112.00", "0", "112.00", "M450", "0105", "I", "7.33"});
}

}  // namespace

class TestSalePick : public QObject {
    Q_OBJECT
private slots:
    void workedExamples_data();
    void workedExamples();
    void demoBarLine();
    void cutInTheLoginsUnit_data();
    void cutInTheLoginsUnit();
    void refusals_data();
    void refusals();
    void quantityEditor_data();
    void quantityEditor();
    void removeLine_data();
    void removeLine();
    void refusedLineNamesTheBillsLines_data();
    void refusedLineNamesTheBillsLines();
    void totalsAndVat();
    void discountOutsideItsRange_data();
    void discountOutsideItsRange();
};

void TestSalePick::workedExamples_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("offcut");
    QTest::addColumn<QStringList>("row");
    QTest::addColumn<QString>("price");     // record price (glass: per square foot)
    QTest::addColumn<QString>("unit");      // record unit (glass: sheet size)
    QTest::addColumn<QStringList>("expect"); // qty, unit, weight, price, amount, stock, vat, group
    const int alu = int(ItemKind::Aluminium), glass = int(ItemKind::Glass), parts = int(ItemKind::Parts);
    // 2 x (100 - 10) = 180; VAT excluded 180 x 0.07 = 12.6
    QTest::newRow("count 5+2") << "1+2" << alu << false << aluMain("100.00") << "100" << "เส้น"
                               << QStringList{"2", "เส้น", "0", "100.00", "180.00", "", "12.6", ""};
    // 150 x (300 x 0.5 + 300) / 600 = 112.5 -> 112, no discount; rest 600 - 150
    QTest::newRow("cut 3-150") << "1-150" << alu << false << aluMain("300.00") << "300" << "เส้น"
                               << QStringList{"150", "ซม.", "0", "112.00", "112.00", "M450", "7.84", "3"};
    // solid profile: 3.5 kg at 150 less 10 % = 472.50
    QTest::newRow("weight solid") << "1+2+3.5" << alu << false << aluMain("100.00", "S") << "100" << "เส้น"
                                  << QStringList{"2", "กก.", "3.5", "150.00", "472.50", "", "33.08", ""};
    // a type neither S nor H keeps the list price per kilogram
    QTest::newRow("weight other type") << "1+1+2" << alu << false << aluMain("100.00", "X") << "100" << "เส้น"
                                       << QStringList{"1", "กก.", "2", "100.00", "180.00", "", "12.6", ""};
    // off-cut 55 long, bar price 300 over 600: 50 x 450 / 600 = 37.5 -> 37; rest 5; row as_no 7
    QTest::newRow("off-cut 1-50") << "1-50" << alu << true << aluOffcut() << "300" << "เส้น"
                                  << QStringList{"50", "ซม.", "0", "37.00", "37.00", "C5", "2.42", "7"};
    // parts: 30 of 100 per box at 100 + 50 % = 45; unit the sub-unit, group the part's group
    QTest::newRow("parts cut") << "1-30" << parts << false << partsMain() << "100" << "กล่อง"
                               << QStringList{"30", "ตัว", "0", "45.00", "45.00", "M70", "2.94", "1"};
    // 48 x 96 / 144 = 32 sq ft x 50 = 1600 a sheet; 3 x 1440
    QTest::newRow("glass sheets") << "1+3" << glass << false << glassRow() << "50" << "48x96"
                                  << QStringList{"3", "แผ่น", "0", "1,600.00", "4,320.00", "", "282.62", ""};
    // 24 x 30 / 144 x 50 = 250; 2 pieces; turned to 30 x 24: a = |48 - 60| = 12, b = 96 - 48
    QTest::newRow("glass 24*30 two") << "1+1+24*30+2" << glass << false << glassRow() << "50" << "48x96"
                                     << QStringList{"2", "แผ่น", "0", "250.00", "450.00", "M12x48", "29.44", ""};
    // w = sheet width: no turn; a = 48, b = 96 - 90 = 6
    QTest::newRow("glass 48*30 three") << "1+1+48*30+3" << glass << false << glassRow() << "50" << "48x96"
                                       << QStringList{"3", "แผ่น", "0", "500.00", "1,350.00", "M6x48", "88.32", ""};
    // a stock size written with "*" as the job side writes it is the same sheet
    QTest::newRow("glass sheets 48*96") << "1+3" << glass << false << glassRow() << "50" << "48*96"
                                        << QStringList{"3", "แผ่น", "0", "1,600.00", "4,320.00", "", "282.62", ""};
    QTest::newRow("glass 24*30 on 48*96") << "1+1+24*30+2" << glass << false << glassRow() << "50" << "48*96"
                                          << QStringList{"2", "แผ่น", "0", "250.00", "450.00", "M12x48", "29.44", ""};
    // fits only turned: 50 wide on a 48-wide sheet, but 50 <= 96 and 40 <= 48; 2 x 624.996;
    // a = |48 - 50| = 2, b = 96 - 40 = 56
    QTest::newRow("glass fits turned") << "1+2+50*40+1" << glass << false << glassRow() << "50" << "48x96"
                                       << QStringList{"2", "แผ่น", "0", "694.44", "1,249.99", "M2x56", "81.78", ""};
    // A piece the size of its sheet, either way round, leaves no rest: "M" alone takes the sheet.
    // 32 sq ft x 50 = 1,600 less 10 % = 1,440; VAT 1,440 - round(1,440 / 1.07) = 1,440 - 1,345.79
    QTest::newRow("glass whole sheet") << "1+1+48*96+1" << glass << false << glassRow() << "50" << "48x96"
                                       << QStringList{"1", "แผ่น", "0", "1,600.00", "1,440.00", "M", "94.21", ""};
    QTest::newRow("glass whole sheet turned") << "1+1+96*48+1" << glass << false << glassRow() << "50" << "48x96"
                                              << QStringList{"1", "แผ่น", "0", "1,600.00", "1,440.00", "M", "94.21", ""};
    // two 48 x 48 halves: a = 48, b = 96 - 2 x 48 = 0, no rest; 16 sq ft x 50 = 800, 2 x 720
    QTest::newRow("glass halves, no rest") << "1+1+48*48+2" << glass << false << glassRow() << "50" << "48x96"
                                           << QStringList{"2", "แผ่น", "0", "800.00", "1,440.00", "M", "94.21", ""};
    // the whole 600 bar cut: 600 x 450 / 600 = 450, VAT excluded 31.5; rest 0, which the store
    // keeps as no off-cut
    QTest::newRow("cut the whole bar") << "1-600" << alu << false << aluMain("300.00") << "300" << "เส้น"
                                       << QStringList{"600", "ซม.", "0", "450.00", "450.00", "M0", "31.5", "3"};
}

void TestSalePick::workedExamples()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(bool, offcut);
    QFETCH(QStringList, row);
    QFETCH(QString, price);
    QFETCH(QString, unit);
    QFETCH(QStringList, expect);
    const PickContext ctx = context(ItemKind(kind), offcut);
    const QStringList line = pick(text, ctx, row, record(price, unit));
    QCOMPARE(line.size(), int(BillColumns));
    const QStringList got{line[colQty], line[colUnit], line[colWeight], line[colPrice], line[colAmount],
                          line[colStock], line[colVat], line[colGroup]};
    QCOMPARE(got, expect);
    QCOMPARE(line[colDiscount], QStringLiteral("10"));
    QCOMPARE(line[colTable], SourceTableOf(ItemKind(kind)));
}

// The demo's first frame in natural anodised 1.2 mm at the customer's 5 %: 2 x 601.92.
void TestSalePick::demoBarLine()
{
    PickContext ctx = context(ItemKind::Aluminium);
    ctx.discount = Fixed::fromInt(5);
    QStringList row = aluMain("633.60");
    row[9] = QStringLiteral("I");
    const QStringList line = pick(QStringLiteral("1+2"), ctx, row, record(QStringLiteral("633.6")));
    QCOMPARE(line[colDesc], QStringLiteral("วงกบบน บานเลื่อน สีอลูมิเนียมธรรมชาติ (อะโนไดซ์) 1.2 มิล"));
    QCOMPARE(line[colAmount], QStringLiteral("1,203.84"));
    QCOMPARE(line[colCode], QStringLiteral("SL-101"));
    QCOMPARE(line[colField], QStringLiteral("00001"));
    QCOMPARE(line[colSpec], QStringLiteral("0105"));
    // 1203.84 - round(1203.84 x 100 / 107) = 1203.84 - 1125.08
    QCOMPARE(line[colVat], QStringLiteral("78.76"));
}

// The cut of a bar is typed in the login's unit and priced, kept and described as read: a
// millimetre login's 1500 is the 150 cm a centimetre login types.
void TestSalePick::cutInTheLoginsUnit_data()
{
    QTest::addColumn<int>("multiplier");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("error");
    QTest::addColumn<QStringList>("expect");  // qty, unit, price, stock, description's end
    // 150 x (300 x 1.5) / 600 = 112.5 -> 112
    QTest::newRow("cm 150") << 1 << "1-150" << 0 << QStringList{"150", "ซม.", "112.00", "M450", "(ตัด 150 ซม.) ***"};
    QTest::newRow("mm 1500") << 10 << "1-1500" << 0 << QStringList{"150", "ซม.", "112.00", "M450", "(ตัด 1500 มม.) ***"};
    QTest::newRow("mm 300 is 30 cm") << 10 << "1-300" << 0 << QStringList{"30", "ซม.", "22.00", "M570", "(ตัด 300 มม.) ***"};
    // 150.5 x 450 / 600 = 112.875 -> 112; the length is kept whole, not cut to 150
    QTest::newRow("cm 150.5") << 1 << "1-150.5" << 0 << QStringList{"150.5", "ซม.", "112.00", "M449.5", "(ตัด 150.5 ซม.) ***"};
    QTest::newRow("mm 1505.5") << 10 << "1-1505.5" << 0 << QStringList{"150.55", "ซม.", "112.00", "M449.45", "(ตัด 1505.5 มม.) ***"};
    QTest::newRow("mm two places") << 10 << "1-1505.55" << 100 << QStringList{};
    QTest::newRow("mm past the bar") << 10 << "1-6001" << 13 << QStringList{};
}

void TestSalePick::cutInTheLoginsUnit()
{
    QFETCH(int, multiplier);
    QFETCH(QString, text);
    QFETCH(int, error);
    QFETCH(QStringList, expect);
    PickContext ctx = context(ItemKind::Aluminium);
    ctx.lengthMultiplier = multiplier;
    ctx.lengthUnitLabel = multiplier == 10 ? QStringLiteral("มม.") : QStringLiteral("ซม.");
    QStringList line;
    QCOMPARE(test::errorOf([&] { line = pick(text, ctx, aluMain("300.00"), record(QStringLiteral("300"))); }), error);
    if (error) return;
    QCOMPARE((QStringList{line[colQty], line[colUnit], line[colPrice], line[colStock]}), expect.mid(0, 4));
    QVERIFY2(line[colDesc].endsWith(expect[4]), qPrintable(line[colDesc]));
}

void TestSalePick::refusals_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("offcut");
    QTest::addColumn<int>("error");
    const int alu = int(ItemKind::Aluminium), glass = int(ItemKind::Glass), parts = int(ItemKind::Parts);
    QTest::newRow("+ on the off-cut list") << "1+2" << alu << true << 13;
    QTest::newRow("no separator") << "12" << alu << false << 13;
    QTest::newRow("empty") << "" << alu << false << 13;
    QTest::newRow("- on the glass list") << "1-20" << glass << false << 13;
    QTest::newRow("row 0") << "0+2" << alu << false << 13;
    QTest::newRow("quantity 0") << "1+0" << alu << false << 13;
    QTest::newRow("length 0") << "1-0" << alu << false << 13;
    // Each part read by its kind: refused with message 100 naming the part and what it takes.
    QTest::newRow("not a number") << "1+1.2.3" << alu << false << 100;
    QTest::newRow("empty quantity") << "1+" << alu << false << 100;
    QTest::newRow("row beyond the list") << "9+1" << alu << false << 381;
    QTest::newRow("row 0.5 is no row") << "0.5+1" << alu << false << 100;
    // A count of bars, pieces or sheets is whole: never charged in full and kept as its whole part.
    QTest::newRow("bars 2.5") << "1+2.5" << alu << false << 100;
    QTest::newRow("bars 0.5") << "1+0.5" << alu << false << 100;
    QTest::newRow("parts 1.5") << "1+1.5" << parts << false << 100;
    QTest::newRow("glass sheets 1.5") << "1+1.5" << glass << false << 100;
    QTest::newRow("comma no grouping") << "1+1,5" << alu << false << 100;
    QTest::newRow("exponent") << "1+1e2" << alu << false << 100;
    QTest::newRow("Thai digit") << "1+๓" << alu << false << 100;
    QTest::newRow("count past its range") << "1+32768" << alu << false << 100;
    QTest::newRow("weight bars 1.5") << "1+1.5+3" << alu << false << 100;
    QTest::newRow("weight of four places") << "1+1+3.1234" << alu << false << 100;
    QTest::newRow("cut of three places") << "1-15.125" << alu << false << 100;
    QTest::newRow("glass pieces 1.5") << "1+1+24*30+1.5" << glass << false << 100;
    QTest::newRow("glass of no width") << "1+1+0*30+2" << glass << false << 100;
    QTest::newRow("glass of no height") << "1+1+24*0+2" << glass << false << 100;
    QTest::newRow("glass size without *") << "1+1+24+2" << glass << false << 9;
    QTest::newRow("glass pieces missing") << "1+1+24*30" << glass << false << 9;
    QTest::newRow("both + and -") << "1+2-3" << alu << false << 13;
    QTest::newRow("weight on parts") << "1+2+3" << parts << false << 13;
    QTest::newRow("two cuts") << "1-2-3" << alu << false << 13;
    QTest::newRow("cut longer than the bar") << "1-601" << alu << false << 13;
    QTest::newRow("cut longer than the off-cut") << "1-56" << alu << true << 13;
    QTest::newRow("cut longer than the part unit") << "1-101" << parts << false << 13;
    QTest::newRow("glass larger both ways") << "1+1+60*100+1" << glass << false << 13;
    // 50 > 48 wide, 97 > 96 high, turned 97 > 48: fits in neither orientation
    QTest::newRow("glass fits neither way") << "1+1+50*97+1" << glass << false << 13;
}

void TestSalePick::refusals()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(bool, offcut);
    QFETCH(int, error);
    const PickContext ctx = context(ItemKind(kind), offcut);
    const QStringList row = ItemKind(kind) == ItemKind::Glass ? glassRow()
                            : ItemKind(kind) == ItemKind::Parts ? partsMain()
                            : offcut ? aluOffcut() : aluMain(QStringLiteral("300.00"));
    QCOMPARE(test::errorOf([&] { pick(text, ctx, row, record(QStringLiteral("50"), QStringLiteral("48x96"))); }), error);
}

void TestSalePick::quantityEditor_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("error");
    QTest::addColumn<QStringList>("line2");  // quantity, amount, VAT of line 2 afterwards
    const QStringList untouched{"1", "180.00", "11.78"};
    // 5 x (200 - 20): the line's own 10 %; VAT included 900 - round(900 / 1.07) = 900 - 841.12
    QTest::newRow("2+5") << "2+5" << 0 << QStringList{"5", "900.00", "58.88"};
    // A bill line's count is whole and above 0, read as the pick reads it: a fraction or a minus
    // is refused, never kept or turned into a credit.
    QTest::newRow("2+1.5") << "2+1.5" << 100 << untouched;
    QTest::newRow("2+-1") << "2+-1" << 100 << untouched;
    QTest::newRow("1+-3") << "2+-3" << 100 << untouched;
    QTest::newRow("2+1,5") << "2+1,5" << 100 << untouched;
    QTest::newRow("2+1,000") << "2+1,000" << 0 << QStringList{"1000", "180,000.00", "11775.7"};
    QTest::newRow("line 2.5") << "2.5+3" << 100 << untouched;
    QTest::newRow("0+5") << "0+5" << 13 << untouched;
    QTest::newRow("2+0") << "2+0" << 13 << untouched;
    QTest::newRow("line alone") << "2" << 9 << untouched;
    QTest::newRow("a third figure") << "2+2+3" << 13 << untouched;
    QTest::newRow("quantity no number") << "2+x" << 100 << untouched;
    QTest::newRow("line beyond the bill") << "4+1" << 100 << untouched;
    // 55,555,555,555 x 180 = 9,999,999,999,900.00 fits a line, but the bill with it (+ 219.00)
    // passes what a bill can print: refused, nothing changed
    QTest::newRow("bill past its range") << "2+55555555555" << 100 << untouched;
    QTest::newRow("line past its range") << "2+99999999999999" << 100 << untouched;
}

void TestSalePick::quantityEditor()
{
    QFETCH(QString, input);
    QFETCH(int, error);
    QFETCH(QStringList, line2);
    SaleBill bill;
    threeLines(bill);
    QCOMPARE(test::errorOf([&] { ChangeLineQuantity(bill, input, 7); }), error);
    QCOMPARE((QStringList{bill.text(2, colQty), bill.text(2, colAmount), bill.text(2, colVat)}), line2);
    QCOMPARE(bill.text(1, colAmount), QStringLiteral("100.00"));
    QCOMPARE(bill.text(3, colAmount), QStringLiteral("112.00"));
}

void TestSalePick::removeLine_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("error");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("2") << "2" << 0 << QStringList{"SL-101", "SL-103"};
    // The whole part of a number names the line; a word names none.
    QTest::newRow("2.7 is line 2") << "2.7" << 0 << QStringList{"SL-101", "SL-103"};
    QTest::newRow("2.7.1") << "2.7.1" << 100 << QStringList{"SL-101", "SL-102", "SL-103"};
    QTest::newRow("not a number") << "abc" << 100 << QStringList{"SL-101", "SL-102", "SL-103"};
    QTest::newRow("0") << "0" << 13 << QStringList{"SL-101", "SL-102", "SL-103"};
    QTest::newRow("beyond") << "5" << 100 << QStringList{"SL-101", "SL-102", "SL-103"};
}

void TestSalePick::removeLine()
{
    QFETCH(QString, input);
    QFETCH(int, error);
    QFETCH(QStringList, codes);
    SaleBill bill;
    threeLines(bill);
    QCOMPARE(test::errorOf([&] { RemoveBillLine(bill, input); }), error);
    // The grid shows the lines left, numbered and shaded again.
    const BillGrid &grid = bill.grid();
    QCOMPARE(grid.rows(), int(codes.size()) + 1);
    QStringList got;
    for (int r = 1; r <= BillLineCount(bill); ++r) {
        got << grid.text(r, colCode);
        QCOMPARE(grid.text(r, colNo), QString::number(r));
        QCOMPARE(grid.rowColor(r), r % 2 ? QColor(178, 178, 178) : QColor(Qt::white));
    }
    QCOMPARE(got, codes);
}

// A line number the dialogs refuse is told with the lines the bill has, 1 to 3, not every number
// a line could have.
void TestSalePick::refusedLineNamesTheBillsLines_data()
{
    QTest::addColumn<bool>("remove");
    QTest::addColumn<QString>("input");
    QTest::newRow("delete a word") << true << "abc";
    QTest::newRow("delete -1") << true << "-1";
    QTest::newRow("delete 5") << true << "5";
    QTest::newRow("delete 5.5") << true << "5.5";
    QTest::newRow("quantity of line 2.5") << false << "2.5+3";
    QTest::newRow("quantity of line 4") << false << "4+1";
}

void TestSalePick::refusedLineNamesTheBillsLines()
{
    QFETCH(bool, remove);
    QFETCH(QString, input);
    SaleBill bill;
    threeLines(bill);
    QString message;
    try {
        if (remove)
            RemoveBillLine(bill, input);
        else
            ChangeLineQuantity(bill, input, 7);
    } catch (const QvError &e) {
        message = NamedErrorText(e).message;
    }
    QVERIFY2(message.contains(QStringLiteral("1 ถึง 3")), qPrintable(message));
    QCOMPARE(BillLineCount(bill), 3);
}

void TestSalePick::totalsAndVat()
{
    SaleBill bill;
    threeLines(bill);
    QCOMPARE(test::BillTotal(bill), Fixed::fromDouble(392));
    // The customer pays the amounts and the 7.00 of the line priced without VAT: 100 + 7 + 180 +
    // 112 = 399.00. The bill's VAT is what that contains, 399.00 x 7 / 107 = 26.10, not the sum
    // of the lines' rounded VAT, 7 + 11.78 + 7.33 = 26.11.
    const BillTotals t = BillTotalsOf(bill);
    QCOMPARE(t.vat, Fixed::fromDouble(26.10));
    QCOMPARE(t.total, Fixed::fromDouble(399));
    // the cut line refuses a new count
    QCOMPARE(test::errorOf([&] { ChangeLineQuantity(bill, QStringLiteral("3+2"), 7); }), 13);
    // removing every line leaves the empty bill
    RemoveBillLine(bill, QStringLiteral("1"));
    RemoveBillLine(bill, QStringLiteral("1"));
    RemoveBillLine(bill, QStringLiteral("1"));
    QVERIFY(!BillHasLines(bill));
    QCOMPARE(bill.grid().rows(), 2);
    QCOMPARE(test::BillTotal(bill), Fixed());
}

// A discount is a share of the price, 0 to 100 %: 150 % would price a line below nothing.
void TestSalePick::discountOutsideItsRange_data()
{
    QTest::addColumn<double>("discount");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("amount");
    QTest::newRow("0 %") << 0.0 << 0 << "200.00";
    QTest::newRow("100 %") << 100.0 << 0 << "0.00";
    QTest::newRow("100.01 %") << 100.01 << 13 << "";
    QTest::newRow("101 %") << 101.0 << 13 << "";
    QTest::newRow("150 %") << 150.0 << 13 << "";
    QTest::newRow("-1 %") << -1.0 << 13 << "";
}

void TestSalePick::discountOutsideItsRange()
{
    QFETCH(double, discount);
    QFETCH(int, error);
    QFETCH(QString, amount);
    PickContext ctx = context(ItemKind::Aluminium);
    ctx.discount = Fixed::fromDouble(discount);
    QStringList line;
    QCOMPARE(test::errorOf([&] { line = pick(QStringLiteral("1+2"), ctx, aluMain("100.00"), record(QStringLiteral("100"))); }), error);
    QCOMPARE(line.value(colAmount), amount);
}

QTEST_GUILESS_MAIN(TestSalePick)
#include "tst_salepick.moc"

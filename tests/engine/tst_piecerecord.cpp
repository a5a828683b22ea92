// The stored design format: records of 35 named fields, ji_source, ji_option and the conversion
// of design-grid rows into records; and a design stored in jobitem read back by the engine.
#include <QtTest>
#include "support/ErrorOf.h"
#include "base/Database.h"
#include "base/Errors.h"
#include "base/GridModel.h"
#include "engine/CatalogueCache.h"
#include "engine/PieceRecord.h"
#include "support/TestDb.h"

using namespace qv;
using qv::test::errorOf;
using namespace qv::engine;

namespace {

// One design-grid row with neutral values in every cell the conversion reads.
void fillRow(GridModel &g, int row)
{
    using namespace DesignCol;
    // The row number serves as the line sequence too, so records from several rows can be told
    // apart after conversion.
    g.setText(row, RowNo, QString::number(row));
    g.setText(row, LineSeq, QString::number(row));
    g.setText(row, MaterialNo, QStringLiteral("12"));
    g.setText(row, MaterialCode, QStringLiteral("AB123"));
    g.setText(row, TallSashHeight, QStringLiteral("0"));
    g.setText(row, XY, QStringLiteral("Y"));
    // Thai text makes the round trip cover characters outside ASCII.
    g.setText(row, PieceDesc, QStringLiteral("เสาข้าง"));
    // Operator "0" means that the rule is unused; its amount is then not read, as the conversion
    // row with "abc" shows.
    g.setText(row, Logic1, QStringLiteral("0"));
    g.setText(row, Logic1Value, QStringLiteral("0"));
    g.setText(row, LogicExtend, QStringLiteral("0"));
    g.setText(row, ExtendDivisor, QStringLiteral("1"));
    g.setText(row, Logic2, QStringLiteral("0"));
    g.setText(row, Logic2Value, QStringLiteral("0"));
    g.setText(row, Logic3, QStringLiteral("="));
    g.setText(row, Logic3Value, QStringLiteral("2"));
    // An empty cell still has to produce its separator, or the record would no longer have 35
    // fields.
    g.setText(row, Logic4, QString());
    g.setText(row, Logic4Value, QStringLiteral("0"));
    g.setText(row, WeightCount, QStringLiteral("0"));
    g.setText(row, CutAngle, QStringLiteral("90"));
    g.setText(row, KindTag, QStringLiteral("A"));
    g.setText(row, LengthRef, QStringLiteral("00B"));
    g.setText(row, QtyRef, QStringLiteral("00G"));
    g.setText(row, Kind, QStringLiteral("F"));
    g.setText(row, OptionCode, QStringLiteral("0"));
    g.setText(row, ThickCode, QStringLiteral("00"));
    g.setText(row, ThickIndex, QStringLiteral("0"));
    g.setText(row, OpRef, QStringLiteral("0"));
    g.setText(row, OpOperator, QStringLiteral("0"));
    g.setText(row, OpValue, QStringLiteral("0"));
    g.setText(row, OpQty, QStringLiteral("0"));
    g.setText(row, StatusRecord, QStringLiteral("1"));
    // Typed with two decimals but stored as a bare "0": sourceRoundTrip expects the text to end in
    // ";0;0".
    g.setText(row, Logic1OptValue, QStringLiteral("0.00"));
    g.setText(row, Logic2OptValue, QStringLiteral("0.00"));
}

}  // namespace

// The slots are independent of each other, each building its own grid or text. Only
// storedDesignReadBack opens a database.
class TstPieceRecord : public QObject {
    Q_OBJECT
private slots:
    void fieldNumbering();
    void recordRoundTrip();
    void recordRefused_data();
    void recordRefused();
    void sourceRoundTrip();
    void optionList_data();
    void optionList();
    void numberForms();
    void conversion_data();
    void conversion();
    void wholeNumbersAndQuotient();
    void separatorsRefused();
    void emptyGridRefused();
    void storedDesignReadBack();
};

void TstPieceRecord::fieldNumbering()
{
    // Counted from 1 by the design editor and the engine, from 0 by the printed lists.
    QCOMPARE(fieldNumber(PieceField::LineSeq), 1);
    // Stored records are positional text without field names. Moving or inserting a field would
    // make existing designs read wrongly, so positions near the start, middle and end are pinned
    // here.
    QCOMPARE(fieldNumber(PieceField::XY), 10);
    QCOMPARE(fieldNumber(PieceField::LengthRef), 20);
    QCOMPARE(fieldNumber(PieceField::Kind), 22);
    QCOMPARE(fieldNumber(PieceField::OpQty), 30);
    QCOMPARE(fieldNumber(PieceField::Logic2OptValue), 35);
    // The two countings differ by one for the same field: Kind is 22 in one and 21 in the other.
    QCOMPARE(zeroBased(PieceField::PieceDesc), 6);
    QCOMPARE(zeroBased(PieceField::Kind), 21);
    // The design grid has 49 columns against the record's 35 fields, so a grid column index can't
    // be used as a field number. The header list has to grow with the column enumeration.
    QCOMPARE(designGridHeaders().size(), int(DesignCol::Count));
    QCOMPARE(int(DesignCol::Count), 49);
}

void TstPieceRecord::recordRoundTrip()
{
    QStringList f;
    // Each field's text carries its own number, so a read that is off by one returns a visibly
    // wrong value.
    for (int i = 1; i <= 35; ++i)
        f << QStringLiteral("f%1").arg(i);
    const QString text = f.join(QLatin1Char(';'));
    const PieceRecord r = PieceRecord::parse(text);
    QCOMPARE(r[PieceField::MaterialNo], QStringLiteral("f4"));
    QCOMPARE(r.field(22), QStringLiteral("f22"));
    QCOMPARE(r.at0(21), QStringLiteral("f22"));
    QCOMPARE(r.toText(), text);
    // One past the end for the numbering from 1, and one before the start for the numbering from
    // 0. Both raise a subscript error instead of returning an empty text.
    QCOMPARE(errorOf([&] { r.field(36); }), err::Subscript);
    QCOMPARE(errorOf([&] { r.at0(-1); }), err::Subscript);
}

void TstPieceRecord::recordRefused_data()
{
    QTest::addColumn<QString>("text");
    // 33 separators make 34 fields and 35 make 36, one on either side of the accepted 35. A single
    // empty record is refused too, whereas parseSource takes an empty source as a design without
    // lines.
    QTest::newRow("34 fields") << QString(33, QLatin1Char(';'));
    QTest::newRow("36 fields") << QString(35, QLatin1Char(';'));
    QTest::newRow("empty") << QString();
}

void TstPieceRecord::recordRefused()
{
    QFETCH(QString, text);
    QCOMPARE(errorOf([&] { PieceRecord::parse(text); }), err::Subscript);
}

void TstPieceRecord::sourceRoundTrip()
{
    // Row 0 is the header, so four grid rows hold three design lines.
    GridModel g(4, DesignCol::Count);
    for (int row = 1; row <= 3; ++row)
        fillRow(g, row);
    const QString source = sourceFromDesignGrid(g, QStringLiteral("u01A0101"), QStringLiteral("SL-01"), 1);
    // The bar stands before each record and not between records, so three lines give three bars
    // and the text begins with one.
    QVERIFY(source.startsWith(QLatin1Char('|')));
    QCOMPARE(source.count(QLatin1Char('|')), 3);
    QVERIFY(source.endsWith(QLatin1String(";0;0")));
    const std::vector<PieceRecord> lines = parseSource(source);
    QCOMPARE(int(lines.size()), 3);
    QCOMPARE(lines[2][PieceField::LineSeq], QStringLiteral("3"));
    // The design id comes from the argument of the conversion; fillRow puts no such value in the
    // grid.
    QCOMPARE(lines[0][PieceField::DesignId], QStringLiteral("u01A0101"));
    QCOMPARE(lines[0][PieceField::PieceDesc], QStringLiteral("เสาข้าง"));
    // Rebuilding has to give the identical text, otherwise reading and saving an unchanged design
    // would alter what is stored.
    QCOMPARE(buildSource(lines), source);
    QVERIFY(parseSource(QString()).empty());
    // Neither "x" nor "a" has 35 fields, and the error reaches the caller instead of the bad
    // record being skipped.
    QCOMPARE(errorOf([] { parseSource(QStringLiteral("x|a")); }), err::Subscript);
}

void TstPieceRecord::optionList_data()
{
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("list");
    // The list starts with "0" even when no line has an option. After it come the distinct codes
    // in the order they first appear, so 3, 5, 3, 0 gives "0,3,5".
    QTest::newRow("none") << QStringList{"0", "0"} << "0";
    QTest::newRow("one") << QStringList{"3"} << "0,3";
    QTest::newRow("first appearance order") << QStringList{"3", "5", "3", "0"} << "0,3,5";
}

void TstPieceRecord::optionList()
{
    QFETCH(QStringList, codes);
    QFETCH(QString, list);
    QCOMPARE(buildOptionList(codes), list);
    // Parsing is not the exact inverse of building: the leading "0" and the repeats are gone, so
    // "0,3,5" reads back as 3 and 5.
    QStringList distinct;
    for (const QString &c : codes)
        if (c != QLatin1String("0") && !distinct.contains(c))
            distinct << c;
    QCOMPARE(parseOptionList(list), distinct);
}

void TstPieceRecord::numberForms()
{
    QCOMPARE(storedNumberText(0), QStringLiteral("0"));
    QCOMPARE(storedNumberText(12.5), QStringLiteral("12.5"));
    // Stored numbers keep at most four decimals and no trailing zeros.
    QCOMPARE(storedNumberText(1.0 / 3.0), QStringLiteral("0.3333"));
    QCOMPARE(storedNumberText(-5), QStringLiteral("-5"));
    QCOMPARE(storedNumberText(0.00005), QStringLiteral("0"));   // halves to even
    QCOMPARE(storedNumberText(0.00015), QStringLiteral("0.0002"));
    // A quotient isn't cut to four decimals: the same value through storedNumberText would be
    // 0.1235.
    QCOMPARE(quotientText(1.23456 / 10), QStringLiteral("0.123456"));
    // Whole numbers go down to the next lower integer, not toward zero, which matters for
    // negatives: -1.5 gives -2.
    QCOMPARE(wholeNumberText(2.7), QStringLiteral("2"));
    QCOMPARE(wholeNumberText(-1.5), QStringLiteral("-2"));
}

void TstPieceRecord::conversion_data()
{
    QTest::addColumn<QString>("code3");   // material code (column 3)
    QTest::addColumn<QString>("op1");
    QTest::addColumn<QString>("amount1");
    QTest::addColumn<QString>("op2");
    QTest::addColumn<QString>("amount2");
    QTest::addColumn<QString>("tall");
    QTest::addColumn<int>("multiplier");
    QTest::addColumn<QString>("field9");
    QTest::addColumn<QString>("field12");
    QTest::addColumn<QString>("field23");
    QTest::addColumn<QString>("field35");
    // A multiplier of 10 stands for a millimetre login. An amount that is added is a length and is
    // divided, 25 / 10 = 2.5, whereas a factor stays the number typed, as the next row shows.
    QTest::newRow("plus is a length") << "AB123" << "+" << "25" << "0" << "0" << "0" << 10 << "2.5" << "0" << "0" << "0";
    QTest::newRow("times is a factor") << "AB123" << "*" << "25" << "0" << "0" << "0" << 10 << "25" << "0" << "0" << "0";
    // With operator "0" the amount "abc" raises no error and is stored as 0. A tall sash height of
    // 1 is stored as 1 and not divided to 0.1, unlike the 1200 further down, which becomes 120.
    QTest::newRow("none reads nothing") << "AB123" << "0" << "abc" << "0" << "0" << "1" << 10 << "0" << "0" << "1" << "0";
    // For ordinary material a multiplication in rule 2 loses its 7 and stores 0. The flat-glass
    // row with code "G" below keeps its 1.5, so the material code decides between the two.
    QTest::newRow("rule 2 times stores 0") << "AB123" << "0" << "0" << "*" << "7" << "0" << 1 << "0" << "0" << "0" << "0";
    // A flat-glass step's divisor or factor is the number typed in every unit; its length is in cm.
    QTest::newRow("flat glass divisor as typed") << "G" << "+" << "5" << "/" << "3" << "0" << 10 << "0.5" << "3" << "0" << "0";
    QTest::newRow("flat glass factor as typed") << "G" << "0" << "0" << "*" << "1.5" << "0" << 10 << "0" << "1.5" << "0" << "0";
    QTest::newRow("flat glass length in cm") << "G" << "0" << "0" << "-" << "120" << "0" << 10 << "0" << "12" << "0" << "0";
    QTest::newRow("height under mm") << "AB123" << "0" << "0" << "0" << "0" << "1200" << 10 << "0" << "0" << "120" << "0";
    // The grouping comma is accepted: "1,200.00" is read as 1200 and divided to 120.
    QTest::newRow("rule 2 minus") << "AB123" << "0" << "0" << "-" << "1,200.00" << "0" << 10 << "0" << "120" << "0" << "0";
}

void TstPieceRecord::conversion()
{
    QFETCH(QString, code3);
    QFETCH(QString, op1);
    QFETCH(QString, amount1);
    QFETCH(QString, op2);
    QFETCH(QString, amount2);
    QFETCH(QString, tall);
    QFETCH(int, multiplier);
    GridModel g(2, DesignCol::Count);
    // Starts from neutral cells and overwrites the six that the data row varies, so a changed
    // field can be traced to one of them.
    fillRow(g, 1);
    g.setText(1, DesignCol::MaterialCode, code3);
    g.setText(1, DesignCol::Logic1, op1);
    g.setText(1, DesignCol::Logic1Value, amount1);
    g.setText(1, DesignCol::Logic2, op2);
    g.setText(1, DesignCol::Logic2Value, amount2);
    g.setText(1, DesignCol::TallSashHeight, tall);
    const PieceRecord r = recordFromDesignRow(g, 1, QStringLiteral("u01A0101"), QStringLiteral("X"), multiplier);
    QTEST(r[PieceField::Logic1Value], "field9");
    QTEST(r[PieceField::Logic2Value], "field12");
    QTEST(r[PieceField::TallSashHeight], "field23");
    QTEST(r[PieceField::Logic2OptValue], "field35");
}

void TstPieceRecord::wholeNumbersAndQuotient()
{
    GridModel g(2, DesignCol::Count);
    fillRow(g, 1);
    // Cells that hold whole numbers are rounded down on conversion, 2.7 to 2 and -1.5 to -2,
    // instead of being refused.
    g.setText(1, DesignCol::ThickIndex, QStringLiteral("2.7"));
    g.setText(1, DesignCol::OpQty, QStringLiteral("-1.5"));
    // Divided by the multiplier of 10 with all its digits kept: 0.123456, not the four-decimal
    // 0.1235.
    g.setText(1, DesignCol::OpValue, QStringLiteral("1.23456"));
    // With rule 1 on "+", its option value is converted as a length too: 1,200.00 / 10 = 120.
    g.setText(1, DesignCol::Logic1, QStringLiteral("+"));
    g.setText(1, DesignCol::Logic1OptValue, QStringLiteral("1,200.00"));
    const PieceRecord r = recordFromDesignRow(g, 1, QStringLiteral("u01A0101"), QStringLiteral("X"), 10);
    QCOMPARE(r[PieceField::ThickIndex], QStringLiteral("2"));
    QCOMPARE(r[PieceField::OpQty], QStringLiteral("-2"));
    QCOMPARE(r[PieceField::OpValue], QStringLiteral("0.123456"));
    QCOMPARE(r[PieceField::Logic1OptValue], QStringLiteral("120"));
}

void TstPieceRecord::separatorsRefused()
{
    GridModel g(2, DesignCol::Count);
    fillRow(g, 1);
    // A semicolon in a description would split it into two fields and give a record of 36, which
    // parsing refuses. The conversion therefore stops before such a text can be stored.
    g.setText(1, DesignCol::PieceDesc, QStringLiteral("บาน;ซ้าย"));
    QCOMPARE(errorOf([&] { recordFromDesignRow(g, 1, QStringLiteral("u01A0101"), QStringLiteral("X"), 1); }),
             err::InvalidValue);
    // Replaces the text with the semicolon, so the bar is now the sole cause of the error. In a
    // source it would begin a new record in the middle of this one.
    g.setText(1, DesignCol::PieceDesc, QStringLiteral("บาน|ซ้าย"));
    QCOMPARE(errorOf([&] { sourceFromDesignGrid(g, QStringLiteral("u01A0101"), QStringLiteral("X"), 1); }),
             err::InvalidValue);
}

void TstPieceRecord::emptyGridRefused()
{
    GridModel g(2, DesignCol::Count);  // header and one empty row
    // The blank row raises an error instead of becoming a record of empty fields or an empty
    // source, so an unfilled grid can't be stored as a design.
    QCOMPARE(errorOf([&] { sourceFromDesignGrid(g, QStringLiteral("u01A0101"), QStringLiteral("X"), 1); }),
             err::TypeMismatch);
}

void TstPieceRecord::storedDesignReadBack()
{
    test::TestDb db;
    GridModel g(3, DesignCol::Count);
    fillRow(g, 1);
    fillRow(g, 2);
    // Row 1 keeps option "0" and row 2 gets "4", which makes the stored list "0,4".
    g.setText(2, DesignCol::OptionCode, QStringLiteral("4"));
    // The apostrophe in the design code goes through the bound parameters of the insert and has to
    // come back unchanged inside the source as well.
    const QString source = sourceFromDesignGrid(g, QStringLiteral("u01A0101"), QStringLiteral("SL'01"), 1);
    Db::execute(db.company(),
                QStringLiteral("insert into jobitem (ji_no,ji_jobtype,ji_jobid,ji_jobcode,ji_name,ji_option,ji_source) "
                               "values (?,?,?,?,?,?,?)"),
                {1, QStringLiteral("u01A01"), QStringLiteral("u01A0101"), QStringLiteral("SL'01"),
                 QStringLiteral("หน้าต่างบานเลื่อน"), optionListFromDesignGrid(g), source});
    // The cache is created after the insert, so the design is there whichever moment it reads the
    // table.
    CatalogueCache cache(db.company());
    const StoredDesign &d = cache.design(QStringLiteral("u01A0101"));
    QCOMPARE(d.optionList, QStringLiteral("0,4"));
    QCOMPARE(int(d.lines.size()), 2);
    QCOMPARE(d.lines[1][PieceField::OptionCode], QStringLiteral("4"));
    QCOMPARE(d.lines[0][PieceField::DesignCode], QStringLiteral("SL'01"));
    QCOMPARE(buildSource(d.lines), source);
    // An unknown design id is an error, not an empty design, so a caller can't go on with zero
    // lines by accident.
    QCOMPARE(errorOf([&] { cache.design(QStringLiteral("u01A0199")); }), err::NoCurrentRow);
    // The preset "no option" row.
    QCOMPARE(Db::scalar(db.company(), QStringLiteral("select count(*) from xoption where xp_no=0")).toInt(), 1);
}

QTEST_GUILESS_MAIN(TstPieceRecord)
#include "tst_piecerecord.moc"

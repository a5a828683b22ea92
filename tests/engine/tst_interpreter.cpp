// Formula interpreter and rule arithmetic: references, the length and quantity rules, option
// gate and effects, the tall-sash replacement, the up-cost and the per-line state, on lines of a
// kind without material work (no catalogue needed).
#include <QtTest>
#include "support/ErrorOf.h"
#include "EngineFixture.h"
#include "base/Errors.h"
#include "engine/WorkState.h"
#include "support/ScriptedPrompt.h"

using namespace qv;
using qv::test::errorOf;
using namespace qv::engine;
using namespace qv::engine::test;

namespace {

// Holds an engine with the objects it is built from and one 1200 x 800 item, so that a test can
// fill the work state e->s by hand and call a single rule. The engine is declared last and is
// therefore destroyed first, before the items, catalogue and material lists that were handed to
// it; keep that order when adding members.
struct Bench {
    JobItems items;
    CatalogueCache catalogue{QStringLiteral("unused")};
    JobMaterialLists materials;
    RunSettings cfg;
    std::unique_ptr<Engine> e;

    // With lengthMultiplier 10 a second-stage 0.25 adds 2.5 to a length, with 1 it would add 0.25.
    // Under the defaults a packed length of 1250 reads back as 125.0, while the typed width is
    // used as it stands.
    explicit Bench(int lengthMultiplier = 1, int lengthMultiplierX = 10)
    {
        cfg.LengthMultiplier = lengthMultiplier;
        cfg.LengthMultiplierX = lengthMultiplierX;
        const int row = items.add(designCode(QStringLiteral("u01A0101")), 1200, 800, 2);
        e = std::make_unique<Engine>(cfg, items.items, catalogue, materials);
        // The row is set as soon as the engine exists, because width() finds its item through
        // CurrentRow; decodeItem then fills the design fields from the same row's code.
        e->s.CurrentRow = row;
        e->decodeItem(items[row].itemCode);
        // Tests that count pricing calls switch to Price and install their own Price2Show; the
        // others stay in Cutting mode and need no hook.
        e->CalcMode = engine::RunMode::Cutting;
    }
    // The item's width as typed.
    void width(const QString &typed)
    {
        const auto v = parseOptionalNumber(typed);
        // Text that does not parse is kept as typed with no number, and is flagged blank if
        // nothing but spaces was typed. Nothing is raised at this point: "abc" gives TypeMismatch
        // once a formula reads 00A.
        items[e->s.CurrentRow].width = v ? GivenNumber(*v, typed) : InputNumber{typed, std::nullopt, typed.trimmed().isEmpty()};
    }
    // Lines of the design; the current line is line `current`.
    void lines(std::vector<PieceRecord> l, int current = 1)
    {
        e->s.DesignLines = std::move(l);
        // Runs once the new lines are in place and before the test writes LineLength or LineCount,
        // so values a test wants to preset must be stored after lines() returns.
        e->beginFormula();
        e->s.LineNo = current;
        // Line numbers start at 1 but the vector starts at 0. The index is unchecked, so current
        // must lie between 1 and the number of lines.
        e->s.LineFields = e->s.DesignLines[size_t(current - 1)];
    }
};

}  // namespace

// Qt Test runs each slot once per row of the _data slot with the same name. Some tests call one
// rule directly on a prepared line, others run the whole pass through Calculate_Aluminium. Each
// builds its own Bench, so no work state passes from one test or row to the next.
class TstInterpreter : public QObject {
    Q_OBJECT
private slots:
    void references_data();
    void references();
    void referenceFaults_data();
    void referenceFaults();
    void quantityRule_data();
    void quantityRule();
    void lengthRule_data();
    void lengthRule();
    void upCost_data();
    void upCost();
    void optionEffect();
    void optionGateAndSkippedLines();
    void tallSashChoice_data();
    void tallSashChoice();
    void lengthBaseCarriesOver();
    void progressLabel();
    void errorStopsTheItemWithItsLine();
    void resetEmptiesTheItem();
};

// In a three-character code the first two characters pick the source and the letter picks the
// dimension: 02A is the width of panel set 2, and 0A stands for set 10, so its values sit at array
// index 9. A plain number such as 2 is the computed length of that line.
void TstInterpreter::references_data()
{
    QTest::addColumn<QString>("ref");
    QTest::addColumn<double>("expected");
    QTest::newRow("width as shown") << "00A" << 1200.0;
    QTest::newRow("height") << "00B" << 800.0;
    QTest::newRow("fixed part H1 packed /10") << "00C" << 125.0;
    QTest::newRow("panel set 2 width") << "02A" << 120.0;
    QTest::newRow("panel set 10 lower opening") << "0AD" << 33.3;
    QTest::newRow("line 2 result") << "2" << 77.5;
    QTest::newRow("unknown code keeps the value") << "0AE" << -1.0;
    QTest::newRow("no reference keeps the value") << "00G" << -1.0;
}

void TstInterpreter::references()
{
    QFETCH(QString, ref);
    QFETCH(double, expected);
    Bench b;
    b.e->s.FixedH1 = Fixed::fromInt(1250);
    b.e->s.PanelW[1] = Fixed::fromInt(1200);
    b.e->s.PanelHB[9] = Fixed::fromInt(333);
    b.lines({line({}), line({}), line({})}, 3);
    b.e->s.LineLength[2] = Fixed::fromDouble(77.5);
    // No row expects -1 from a real reference, so finding it afterwards proves that Etc2Win left
    // the target untouched, as it must for 0AE and 00G.
    Fixed v = Fixed::fromInt(-1);
    b.e->Etc2Win(ref, v);
    QCOMPARE(v.toDouble(), expected);
}

// The design has three lines, so references 0 and 4 fall just outside both ends. 1.5 is refused
// instead of being rounded to a line. Thousands separators in a typed width are accepted, so
// 1,200.00 reads as 1200.
void TstInterpreter::referenceFaults_data()
{
    QTest::addColumn<QString>("ref");
    QTest::addColumn<QString>("width");
    QTest::addColumn<int>("error");
    QTest::newRow("line 0") << "0" << "1200" << int(err::Subscript);
    QTest::newRow("past the last line") << "4" << "1200" << int(err::Subscript);
    QTest::newRow("fractional line") << "1.5" << "1200" << int(err::Subscript);
    QTest::newRow("width not a number") << "00A" << "abc" << int(err::TypeMismatch);
    QTest::newRow("width with separators") << "00A" << "1,200.00" << 0;
}

void TstInterpreter::referenceFaults()
{
    QFETCH(QString, ref);
    QFETCH(QString, width);
    QFETCH(int, error);
    Bench b;
    b.width(width);
    b.lines({line({}), line({}), line({})});
    Fixed v;
    QCOMPARE(errorOf([&] { b.e->Etc2Win(ref, v); }), error);
    // After a fault there is no value to compare. The one row without a fault is the width with
    // separators.
    if (!error)
        QCOMPARE(v.toDouble(), 1200.0);
}

// The base is the item's width through 00A; Logic3 applies N to it and Logic4 then applies M. Some
// pairs ignore the base: "=" gives N, "+" and "-" give M, "/" followed by "=" gives M, and "/"
// with an empty Logic4 gives N. "*" with an empty Logic4 and an unknown operator both give 0.
void TstInterpreter::quantityRule_data()
{
    QTest::addColumn<QString>("l3");
    QTest::addColumn<QString>("n");
    QTest::addColumn<QString>("l4");
    QTest::addColumn<QString>("m");
    QTest::addColumn<QString>("width");
    QTest::addColumn<int>("count");
    QTest::newRow("equals") << "=" << "3" << "*" << "9" << "1000" << 3;
    QTest::newRow("times times") << "*" << "2" << "*" << "3" << "10" << 60;
    QTest::newRow("times divide") << "*" << "3" << "/" << "4" << "10" << 8;  // 7.5 -> 8
    QTest::newRow("divide times rounds down") << "/" << "300" << "*" << "1" << "1000" << 3;
    // 750 / 300 is 2.5 and becomes 2, while 7.5 in the row above becomes 8: ties go to the even
    // neighbour, so a change to rounding halves up would show here.
    QTest::newRow("divide times half to even") << "/" << "300" << "*" << "1" << "750" << 2;
    QTest::newRow("divide divide") << "/" << "100" << "/" << "2" << "1000" << 5;
    QTest::newRow("divide equals") << "/" << "100" << "=" << "7" << "1000" << 7;
    QTest::newRow("divide other") << "/" << "100" << "" << "7" << "1000" << 100;
    QTest::newRow("plus takes M") << "+" << "99" << "" << "4" << "5" << 4;
    QTest::newRow("minus takes M") << "-" << "99" << "*" << "4" << "5" << 4;
    QTest::newRow("times with other rule 4") << "*" << "2" << "" << "3" << "10" << 0;
    QTest::newRow("unknown operator") << "x" << "2" << "*" << "3" << "10" << 0;
}

void TstInterpreter::quantityRule()
{
    QFETCH(QString, l3);
    QFETCH(QString, n);
    QFETCH(QString, l4);
    QFETCH(QString, m);
    QFETCH(QString, width);
    Bench b;
    b.width(width);
    PieceRecord r = line({{PieceField::QtyRef, "00A"}});
    r[PieceField::Logic3] = l3;
    r[PieceField::Logic3Value] = n;
    r[PieceField::Logic4] = l4;
    r[PieceField::Logic4Value] = m;
    b.lines({r});
    b.e->quantityRule();
    // LineCount holds int16_t, and QTEST needs the same type as the int column, hence the cast.
    QTEST(int(b.e->s.LineCount[1]), "count");
}

// The length is built in order: base, first operator with its number, optional division, second
// operator with its number. For the "divisor 2" row that is 1200 * 1 = 1200, / 2 = 600, - 10 =
// 590; taking the second stage before the division would give 595.
void TstInterpreter::lengthRule_data()
{
    QTest::addColumn<int>("multiplier");
    QTest::addColumn<QString>("lengthRef");
    QTest::addColumn<QString>("op1");
    QTest::addColumn<QString>("v1");
    QTest::addColumn<QString>("extend");
    QTest::addColumn<QString>("divisor");
    QTest::addColumn<QString>("op2");
    QTest::addColumn<QString>("v2");
    QTest::addColumn<double>("expected");
    QTest::addColumn<int>("error");
    // A zero in the first stage of 00G ends the rule at 0: neither the division by 2 nor the + 5
    // is applied.
    QTest::newRow("00G with 0 applies nothing else") << 1 << "00G" << "+" << "0" << "/" << "2" << "+" << "5" << 0.0 << 0;
    QTest::newRow("00G is multiplier x number") << 10 << "00G" << "+" << "12.5" << "0" << "1" << "0" << "0" << 125.0 << 0;
    QTest::newRow("minus allowance") << 1 << "00A" << "-" << "2.5" << "0" << "1" << "0" << "0" << 1197.5 << 0;
    QTest::newRow("second stage plus in mm") << 10 << "00A" << "*" << "1" << "0" << "1" << "+" << "0.25" << 1202.5 << 0;
    QTest::newRow("divisor 1 leaves it") << 1 << "00A" << "*" << "1" << "/" << "1" << "0" << "0" << 1200.0 << 0;
    QTest::newRow("divisor 2 halves before stage 2") << 1 << "00A" << "*" << "1" << "/" << "2" << "-" << "10" << 590.0 << 0;
    QTest::newRow("line reference") << 1 << "1" << "+" << "5" << "0" << "1" << "0" << "0" << 55.0 << 0;
    QTest::newRow("division by zero") << 1 << "00A" << "/" << "0" << "0" << "1" << "0" << "0" << 0.0 << int(err::DivisionByZero);
    QTest::newRow("zero divisor") << 1 << "00A" << "*" << "1" << "/" << "0" << "0" << "0" << 0.0 << int(err::DivisionByZero);
    // An empty number is a type error and does not count as 0, unlike the empty up-cost box in
    // upCost_data.
    QTest::newRow("number field empty") << 1 << "00A" << "+" << "" << "0" << "1" << "0" << "0" << 0.0 << int(err::TypeMismatch);
}

void TstInterpreter::lengthRule()
{
    QFETCH(int, multiplier);
    QFETCH(QString, lengthRef);
    QFETCH(QString, op1);
    QFETCH(QString, v1);
    QFETCH(QString, extend);
    QFETCH(QString, divisor);
    QFETCH(QString, op2);
    QFETCH(QString, v2);
    QFETCH(double, expected);
    QFETCH(int, error);
    Bench b(multiplier);
    PieceRecord r = line({});
    r[PieceField::LengthRef] = lengthRef;
    r[PieceField::Logic1] = op1;
    r[PieceField::Logic1Value] = v1;
    r[PieceField::LogicExtend] = extend;
    r[PieceField::ExtendDivisor] = divisor;
    r[PieceField::Logic2] = op2;
    r[PieceField::Logic2Value] = v2;
    b.lines({line({}), r}, 2);
    b.e->s.LineLength[1] = Fixed::fromInt(50);
    const int got = errorOf([&] {
        // A width reference is resolved into LengthBase before the rule runs. 00G has no base, and
        // reference 1 is left for the rule to resolve: LengthBase is not filled here for it, yet
        // the result is 50 + 5 = 55.
        if (lengthRef != QLatin1String("00G") && b.e->s.LineFields[PieceField::LengthRef] != QLatin1String("1"))
            b.e->Etc2Win(lengthRef, b.e->s.LengthBase);
        // LineLength[2] is read after both calls, in this order. They run inside errorOf so that a
        // fault in either becomes the compared code.
        b.e->xLogicState1();
        b.e->Unit_Price();
    });
    QCOMPARE(got, error);
    if (!error)
        QCOMPARE(b.e->s.LineLength[2].toDouble(), expected);
}

// The box is a percentage added to the unit price, cut to its whole part first: 7.9 counts as 7,
// so 100 becomes 107. An empty box means no surcharge.
void TstInterpreter::upCost_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<double>("price");
    QTest::newRow("15 percent") << "15" << 115.0;
    QTest::newRow("zero") << "0" << 100.0;
    QTest::newRow("empty") << "" << 100.0;
    QTest::newRow("whole part only") << "7.9" << 107.0;
}

void TstInterpreter::upCost()
{
    QFETCH(QString, box);
    Bench b;
    b.lines({line({})});
    b.e->UpCostText = box;
    b.e->s.LineUnitPrice[1] = Fixed::fromInt(100);
    b.e->xUpCost();
    QTEST(b.e->s.LineUnitPrice[1].toDouble(), "price");
}

void TstInterpreter::optionEffect()
{
    // Option 3 chosen and listed by the design; the line changes line 3.
    auto run = [](const char *opRef, const char *opQty) {
        Bench b;
        b.e->s.ItemOptionText = QStringLiteral("3");
        b.e->s.DesignOptions = QStringList{"0", "3"};
        PieceRecord r = line({{PieceField::OptionCode, "3"}, {PieceField::OpOperator, "+"}, {PieceField::OpValue, "5"}});
        r[PieceField::OpRef] = QString::fromLatin1(opRef);
        r[PieceField::OpQty] = QString::fromLatin1(opQty);
        b.lines({line({}), line({}), line({}), r}, 4);
        b.e->s.LineLength[3] = Fixed::fromInt(100);
        b.e->s.LineCount[3] = 1;
        b.e->s.OptionActive = 1;
        b.e->xTagOption();
        b.e->xTagOption2();
        // Returned by value, since the bench ends with the lambda. The first member is int16_t, so
        // the expected pairs must use that type too.
        return std::make_pair(b.e->s.LineCount[3], b.e->s.LineLength[3].toDouble());
    };
    QCOMPARE(run("0", "2"), std::make_pair(int16_t(1), 100.0));
    QCOMPARE(run("3", "2"), std::make_pair(int16_t(2), 105.0));
    QCOMPARE(errorOf([&] { run("9", "2"); }), err::Subscript);
}

void TstInterpreter::optionGateAndSkippedLines()
{
    Bench b;
    b.e->CalcMode = engine::RunMode::Price;
    int priced = 0;
    // Counts calls in place of real pricing. Two skipped lines still lead to one call, which shows
    // that pricing runs once per item and not once per line.
    b.e->Price2Show = [&](Engine &, WorkState &, int) { ++priced; };
    b.e->s.DesignLines = {line({{PieceField::OptionCode, "3"}, {PieceField::Logic3Value, "4"}}),
                          line({{PieceField::OptionCode, "3"}, {PieceField::Logic3Value, "5"}})};
    b.e->Calculate_Aluminium();
    QCOMPARE(priced, 1);  // priced from zero amounts
    QCOMPARE(b.e->s.LineCount[1], int16_t(0));
    QCOMPARE(b.e->s.LineCount[2], int16_t(0));
    QCOMPARE(b.e->s.LineMaterialNo[1], QString());

    // The same design for an item that chose option 3.
    Bench c;
    c.e->s.ItemOptionText = QStringLiteral("3");
    // The first run leaves DesignLines intact, so the same lines can be reused. Only the chosen
    // option differs, and the counts become the 4 and 5 given in Logic3Value.
    c.e->s.DesignLines = b.e->s.DesignLines;
    c.e->Calculate_Aluminium();
    QCOMPARE(c.e->s.LineCount[1], int16_t(4));
    QCOMPARE(c.e->s.LineCount[2], int16_t(5));
}

// TallSashHeight works in two ways. A value such as 2000 is a limit on the length, reached at
// exactly 2000. The value 1 is a switch to choosing by option: were it a limit, the length of 100
// would exceed it and the "option not chosen" row would give 2 instead of 1.
void TstInterpreter::tallSashChoice_data()
{
    QTest::addColumn<QString>("tall");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("itemOptions");
    QTest::addColumn<QString>("designOptions");
    QTest::addColumn<QString>("material");
    QTest::newRow("height reached takes field 6") << "2000" << "2000" << "0" << "0" << "2";
    QTest::newRow("just below takes field 4") << "2000" << "1999.9999" << "0" << "0" << "1";
    QTest::newRow("option chosen and listed") << "1" << "100" << "3" << "0,3" << "2";
    QTest::newRow("option not chosen") << "1" << "100" << "0" << "0,3" << "1";
    // An option chosen by the item but absent from the design's list selects neither field, so the
    // line ends without a material.
    QTest::newRow("chosen but not listed") << "1" << "100" << "3" << "0" << "";
}

void TstInterpreter::tallSashChoice()
{
    QFETCH(QString, tall);
    QFETCH(QString, width);
    QFETCH(QString, itemOptions);
    QFETCH(QString, designOptions);
    Bench b;
    b.width(width);
    b.e->s.ItemOptionText = itemOptions;
    b.e->s.DesignOptions = designOptions.split(QLatin1Char(','));
    PieceRecord r = line({{PieceField::LengthRef, "00A"}, {PieceField::OptionCode, "3"}});
    r[PieceField::TallSashHeight] = tall;
    b.e->s.DesignLines = {r};
    b.e->Calculate_Aluminium();
    QTEST(b.e->s.LineMaterialNo[1], "material");
}

// A 00G line does not set LengthBase, so code reading it after such a line gets the value of an
// earlier one.
void TstInterpreter::lengthBaseCarriesOver()
{
    Bench b;
    b.e->s.DesignLines = {line({{PieceField::LengthRef, "00A"}}), line({{PieceField::LengthRef, "00B"}}),
                          line({{PieceField::LengthRef, "00G"}})};
    b.e->Calculate_Aluminium();
    QCOMPARE(b.e->s.LengthBase.toDouble(), 800.0);  // line 3 left the value of line 2
}

void TstInterpreter::progressLabel()
{
    Bench b;
    b.e->s.CurrentRow = 2;
    // CurrentRow is 2, so the job needs a second row before the pass runs.
    b.items.add(QString(), QString(), QStringLiteral("1"), QString(), QString(), QString());
    QStringList labels;
    b.e->progress = [&](int, int, const QString &t) { labels << t; };
    b.e->s.DesignLines = std::vector<PieceRecord>(6, line({}));
    b.e->Calculate_Aluminium();
    QCOMPARE(labels.size(), 6);
    // Labels are stored from index 0, so this is the third of six lines: 3 / 6 = 50 %. The row
    // number comes from CurrentRow.
    QCOMPARE(labels[2], QStringLiteral("รายการที่ 2: 50 %"));
}

// A fault inside the pass is caught there and shown once, with row, design code and line number in
// front of the standard text. The pass ends before the pricing hook, so no price is made from the
// lines already computed.
void TstInterpreter::errorStopsTheItemWithItsLine()
{
    qv::test::ScriptedPrompt prompt;
    Bench b;
    b.e->s.CurrentRow = 1;
    b.e->CalcMode = engine::RunMode::Price;
    int priced = 0;
    b.e->Price2Show = [&](Engine &, WorkState &, int) { ++priced; };
    std::vector<PieceRecord> l(8, line({}));
    l[6] = line({{PieceField::Logic3Value, "abc"}});
    b.e->s.DesignLines = l;
    b.e->Calculate_Aluminium();
    QCOMPARE(priced, 0);
    QCOMPARE(prompt.shown.size(), 1);
    QString msg, title;
    GetErrorText(err::TypeMismatch, msg, title);
    QCOMPARE(prompt.lastText(), QStringLiteral("(รายการที่ 1 รหัสแบบ u01A0101 สูตรบรรทัดที่ 7 ) ") + msg);
    QCOMPARE(prompt.lastTitle(), title);
    QVERIFY(b.e->CalcErrorShown);
    QVERIFY(b.e->s.LineCount.empty());  // the item's state was cleared
}

void TstInterpreter::resetEmptiesTheItem()
{
    Bench b;
    b.e->s.DesignLines = {line({}), line({})};
    // Fills the per-line state first; otherwise the emptiness checks after the reset would prove
    // nothing.
    b.e->Calculate_Aluminium();
    b.e->s.WorkColour = QStringLiteral("07");
    b.e->s.GlassCount = 3;
    b.e->s.ItemArea = Fixed::fromInt(5);
    xSumeryReset(b.e->s);
    QVERIFY(b.e->s.LineLength.empty());
    QVERIFY(b.e->s.GlassDesc.empty());
    QCOMPARE(b.e->s.GlassCount, 0);
    QCOMPARE(b.e->s.ItemArea, Fixed());
    QCOMPARE(b.e->s.WorkColour, QString());       // nothing of the last item's lines stays
    QCOMPARE(b.e->s.ColourId, QStringLiteral("01"));  // the decoded fields stay until the next decode
    QCOMPARE(int(b.e->s.PanelW.size()), 10);
    // A glass-processing item decoded next leaves the design item's fields alone.
    b.e->decodeItem(QStringLiteral("etcgpj0101020601120.0080.0000.0000.0000.0000.0:01AA"));
    QCOMPARE(b.e->s.ColourId, QStringLiteral("01"));
    // Glass spec 02 and thickness 06 are kept joined in one field. The part after the colon
    // becomes the first work set at index 1, behind an empty element 0.
    QCOMPARE(b.e->s.GpjGlassSpec, QStringLiteral("0206"));
    QCOMPARE(b.e->s.WorkSetFields, (QStringList{QString(), QStringLiteral("01AA")}));
}

QTEST_GUILESS_MAIN(TstInterpreter)
#include "tst_interpreter.moc"

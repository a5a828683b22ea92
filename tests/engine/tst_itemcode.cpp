// Item-code layouts: packing and unpacking of every kind, the companions of column 16 and 17,
// and the refusal of codes and values that do not follow their layout.
#include <QtTest>
#include "support/ErrorOf.h"
#include "base/Errors.h"
#include "engine/ItemCode.h"

using namespace qv;
using qv::test::errorOf;
using namespace qv::engine;

namespace {

// A valid code with recognisable values in separate places. Panel set 10 holds 999999, the largest
// length six digits can carry, and the refusal tests damage one spot of this sample at a time.
DesignItemCode sampleDesign()
{
    DesignItemCode d;
    d.designId = QStringLiteral("u01A0103");
    d.fixedH1 = 1250;
    d.fixedW2 = 300;
    d.panels[0] = {1200, 1500, 300, 0};
    d.panels[9] = {999999, 1, 2, 3};
    d.spec.mainColour = QStringLiteral("03");
    d.spec.secondColour = QStringLiteral("07");
    d.spec.frameThick = QStringLiteral("10");
    d.spec.sashThick = QStringLiteral("12");
    d.spec.glassType = QStringLiteral("01");
    d.spec.glassSpec = QStringLiteral("02");
    d.handlePartId = QStringLiteral("H001");
    d.optionList = QStringLiteral("3,12");
    return d;
}

}  // namespace

// The tests keep two errors apart: reading a malformed code raises InvalidArgument, while packing
// a value that does not fit its field raises InvalidValue. Round trips alone would miss a field
// moved in both directions alike, so fixed positions are compared as well.
class TstItemCode : public QObject {
    Q_OBJECT
private slots:
    void kinds_data();
    void kinds();
    void packLength_data();
    void packLength();
    void designRoundTrip();
    void designPositions();
    void designRefused_data();
    void designRefused();
    void designWriterRefuses_data();
    void designWriterRefuses();
    void specStrings();
    void tempered();
    void gypsumAndComposite();
    void gypsumRefused_data();
    void gypsumRefused();
    void glassProcessing();
    void extraCharge_data();
    void extraCharge();
};

// The leading letters decide the kind and the rest need not be a complete code. Anything
// unrecognised counts as a design, including "etc" with an unknown kind, so a new kind must be
// recognised before that fallback. The kind travels as int, which Qt Test can store in a column
// without registration.
void TstItemCode::kinds_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("kind");
    QTest::newRow("extra") << "ext01500" << int(ItemKind::ExtraCharge);
    QTest::newRow("gypsum") << "etcgyp01..." << int(ItemKind::Gypsum);
    QTest::newRow("composite") << "etccmp01" << int(ItemKind::Composite);
    QTest::newRow("glass processing") << "etcgpj01" << int(ItemKind::GlassProcess);
    QTest::newRow("tempered") << "etctmp01" << int(ItemKind::TemperedGlass);
    QTest::newRow("design") << "u01A0103" << int(ItemKind::Design);
    QTest::newRow("etc but no kind") << "etcxyz01" << int(ItemKind::Design);
}

void TstItemCode::kinds()
{
    QFETCH(QString, code);
    QFETCH(int, kind);
    QCOMPARE(int(itemKindOf(code)), kind);
}

// The shown length is multiplied, rounded to a whole number and padded to six digits: 12.05 x 10 =
// 120.5 gives 000121. The limit applies after multiplying, so 99999.9 still fits as 999999, but
// 100000.0 becomes 1,000,000 and is refused.
void TstItemCode::packLength_data()
{
    QTest::addColumn<double>("shown");
    QTest::addColumn<int>("multX");
    QTest::addColumn<QString>("packed");
    QTest::addColumn<int>("error");
    QTest::newRow("cm to mm") << 120.0 << 10 << "001200" << 0;
    QTest::newRow("mm") << 1250.0 << 1 << "001250" << 0;
    QTest::newRow("half away from zero") << 12.05 << 10 << "000121" << 0;
    QTest::newRow("zero") << 0.0 << 10 << "000000" << 0;
    QTest::newRow("largest") << 99999.9 << 10 << "999999" << 0;
    QTest::newRow("seven digits") << 100000.0 << 10 << "" << err::InvalidValue;
    QTest::newRow("negative") << -1.0 << 10 << "" << err::InvalidValue;
}

void TstItemCode::packLength()
{
    QFETCH(double, shown);
    QFETCH(int, multX);
    QFETCH(QString, packed);
    QFETCH(int, error);
    QString got;
    // The qualified name is required: inside the class, plain packLength would find this test
    // slot.
    QCOMPARE(errorOf([&] { got = qv::engine::packLength(shown, multX); }), error);
    if (!error) {
        QCOMPARE(got, packed);
        // unpackLength returns the packed whole number without undoing the multiplier: 120.0
        // packed with 10 comes back as 1200.
        QCOMPARE(unpackLength(got), packed.toLongLong());
    }
}

void TstItemCode::designRoundTrip()
{
    const DesignItemCode d = sampleDesign();
    const QString code = d.pack();
    // The fixed part is 8 for the design id, 4 x 6 for the fixed lengths, 10 x 24 for the panel
    // sets, 12 for the spec ids and 8 for the handle field, 292 in all. The option list "3,12"
    // adds 4.
    QCOMPARE(code.size(), 292 + 4);
    QCOMPARE(DesignItemCode::unpack(code), d);

    DesignItemCode plain;
    plain.designId = QStringLiteral("u01A0101");
    const QString p = plain.pack();
    // With no options the list is written as "0", so the shortest design code has 293 characters.
    QCOMPARE(p.size(), 293);
    QCOMPARE(p.mid(292), QStringLiteral("0"));
    // Spec ids left unset are written as placeholders, AN for the first four and GN for the two
    // glass ids, which keeps each later field in its place.
    QCOMPARE(p.mid(272, 12), QStringLiteral("ANANANANGNGN"));
    QCOMPARE(p.mid(284, 8), QStringLiteral("xxxxxxxx"));
    const DesignItemCode back = DesignItemCode::unpack(p);
    QCOMPARE(back.panels[4], PanelSetCode{});  // an unused panel set reads as zeros
    QCOMPARE(back.optionList, QStringLiteral("0"));
}

// Offsets count from 0, the positions in the remarks from 1. Panel set n starts at 32 + 24 * (n -
// 1), with four lengths of six digits, so set 10 starts at 248.
void TstItemCode::designPositions()
{
    const QString code = sampleDesign().pack();
    QCOMPARE(code.mid(8, 6), QStringLiteral("001250"));       // H1 at 9-14
    QCOMPARE(code.mid(26, 6), QStringLiteral("000300"));      // W2 at 27-32
    QCOMPARE(code.mid(32, 24), QStringLiteral("001200001500000300000000"));  // panel set 1
    QCOMPARE(code.mid(32 + 24 * 9, 6), QStringLiteral("999999"));            // panel set 10
    QCOMPARE(code.mid(272, 12), QStringLiteral("030710120102"));
    QCOMPARE(code.mid(284, 4), QStringLiteral("H001"));
    QCOMPARE(code.mid(292), QStringLiteral("3,12"));
}

void TstItemCode::designRefused_data()
{
    QTest::addColumn<QString>("code");
    const QString good = sampleDesign().pack();
    // Cutting at 292 removes just the option list. The rows below reuse that cut to attach a bad
    // list to an otherwise good fixed part.
    QTest::newRow("shorter than 293") << good.left(292);
    QTest::newRow("tempered layout read as design") << good.left(282);
    QString letters = good;
    // Index 10 falls inside H1, which takes up 8 to 13.
    letters[10] = QLatin1Char('x');
    QTest::newRow("letter in a length") << letters;
    QTest::newRow("option list with a space") << good.left(292) + QStringLiteral("3, 12");
    QTest::newRow("option list trailing comma") << good.left(292) + QStringLiteral("3,");
    QTest::newRow("empty") << QString();
}

void TstItemCode::designRefused()
{
    QFETCH(QString, code);
    QCOMPARE(errorOf([&] { DesignItemCode::unpack(code); }), err::InvalidArgument);
}

void TstItemCode::designWriterRefuses_data()
{
    QTest::addColumn<int>("which");
    QTest::newRow("length of seven digits") << 0;
    QTest::newRow("negative length") << 1;
    QTest::newRow("colour id of three characters") << 2;
    QTest::newRow("design id of seven characters") << 3;
    QTest::newRow("option list with letters") << 4;
}

void TstItemCode::designWriterRefuses()
{
    QFETCH(int, which);
    DesignItemCode d = sampleDesign();
    // Each case spoils one field of a valid design, so the refusal can come from that field alone.
    // 1000000 is one more than six digits hold.
    switch (which) {
    case 0: d.panels[2].H = 1000000; break;
    case 1: d.fixedH2 = -5; break;
    case 2: d.spec.mainColour = QStringLiteral("031"); break;
    case 3: d.designId = QStringLiteral("u01A010"); break;
    case 4: d.optionList = QStringLiteral("3,a"); break;
    }
    QCOMPARE(errorOf([&] { d.pack(); }), err::InvalidValue);
}

void TstItemCode::specStrings()
{
    SpecIdString id;
    id.mainColour = QStringLiteral("03");
    id.glassType = QStringLiteral("01");
    // Two characters per id in the order main colour, second colour, frame, sash, glass type,
    // glass spec; the four unset ids show their placeholders.
    QCOMPARE(id.pack(), QStringLiteral("03ANANAN01GN"));
    QCOMPARE(SpecIdString::unpack(id.pack()), id);
    QCOMPARE(errorOf([] { SpecIdString::unpack(QStringLiteral("03AN")); }), err::InvalidArgument);

    SpecIndexString ix;
    ix.positions = {2, 0, 0, 0, 1, 0};
    QCOMPARE(ix.pack(), QStringLiteral("020000000100"));
    QCOMPARE(SpecIndexString::unpack(QStringLiteral("020000010002")).positions, (std::array<int, 6>{2, 0, 0, 1, 0, 2}));
    // A list without a selection keeps the field two digits wide.
    ix.positions[3] = -1;
    // Only the width is checked for -1. If the field grew or shrank, the positions after it would
    // be read from the wrong digits.
    QCOMPARE(ix.pack().size(), 12);
    QCOMPARE(errorOf([] { SpecIndexString::unpack(QStringLiteral("02000001000x")); }), err::InvalidArgument);
}

// Shares the 272-character front of the design layout, with slot distances where the panel sets
// would be. After it come the six characters ANxxxx and the two glass ids, giving 272 + 6 + 4 =
// 282.
void TstItemCode::tempered()
{
    TemperedGlassCode t;
    t.designId = QStringLiteral("etctmp01");
    t.sizes = {1200, 800, 0, 0};
    t.slotDistances[0] = 150;
    t.glassTypeId = QStringLiteral("02");
    t.glassSpecId = QStringLiteral("05");
    const QString code = t.pack();
    QCOMPARE(code.size(), 282);
    QCOMPARE(code.mid(272, 6), QStringLiteral("ANxxxx"));
    QCOMPARE(code.mid(32, 24), QStringLiteral("000150") + QString(18, QLatin1Char('0')));
    QCOMPARE(TemperedGlassCode::unpack(code), t);
    // The length must match exactly; unlike a design code, this layout has no variable tail.
    QCOMPARE(errorOf([&] { TemperedGlassCode::unpack(code + QStringLiteral("0")); }), err::InvalidArgument);
    QString broken = code;
    // The filler is checked too: a colour id in place of AN is refused although the length still
    // fits.
    broken.replace(272, 6, QStringLiteral("03xxxx"));
    QCOMPARE(errorOf([&] { TemperedGlassCode::unpack(broken); }), err::InvalidArgument);
}

void TstItemCode::gypsumAndComposite()
{
    GypsumItemCode g;
    g.frameGroupNo = 7;
    g.frameProfileField = QStringLiteral("GF001");
    g.sets.push_back({QStringLiteral("B001"), QStringLiteral("X"), {400, 300, 50, 1, 60, 120, 0, 2, 2}});
    g.sets.push_back({QStringLiteral("B002"), QStringLiteral("Y"), {200, 100, 40, 2, 60, 60, 10, 1, 1}});
    const QString code = g.pack();
    QCOMPARE(code.left(20), QStringLiteral("etcgyp01007GF001xxxx"));
    const QStringList parts = code.mid(20).split(QLatin1Char(':'));
    // Each work set takes ten fields: the board with its direction letter, then nine numbers. The
    // header ends before a colon, so element 0 is empty and two sets give 1 + 2 x 10 = 21; the
    // second set starts at index 11.
    QCOMPARE(parts.size(), 21);  // empty element 0, then ten per work set
    QCOMPARE(parts[0], QString());
    QCOMPARE(parts[11], QStringLiteral("B002Y"));
    QCOMPARE(parts[20], QStringLiteral("1"));
    QCOMPARE(GypsumItemCode::unpack(code), g);

    // Composite codes use the same layout under another prefix, so one class reads both and unpack
    // must restore the flag from the prefix.
    g.composite = true;
    g.runningNo = QStringLiteral("02");
    QVERIFY(g.pack().startsWith(QLatin1String("etccmp02007")));
    QCOMPARE(GypsumItemCode::unpack(g.pack()), g);

    // The group has three digits, so 1000 cannot be written. This comes last because g no longer
    // packs afterwards.
    g.frameGroupNo = 1000;
    QCOMPARE(errorOf([&] { g.pack(); }), err::InvalidValue);
}

// The rows vary one code whose nine numbers are 1 to 9, each breaking a single rule of the layout.
// At least one work set is required.
void TstItemCode::gypsumRefused_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("nine fields") << "etcgyp01007GF001xxxx:B001X:1:2:3:4:5:6:7:8";
    QTest::newRow("no work set") << "etcgyp01007GF001xxxx";
    QTest::newRow("no leading colon") << "etcgyp01007GF001xxxxB001X:1:2:3:4:5:6:7:8:9";
    QTest::newRow("bad direction") << "etcgyp01007GF001xxxx:B001Z:1:2:3:4:5:6:7:8:9";
    QTest::newRow("letters in a number") << "etcgyp01007GF001xxxx:B001X:1:2:x:4:5:6:7:8:9";
    QTest::newRow("group not digits") << "etcgyp01a07GF001xxxx:B001X:1:2:3:4:5:6:7:8:9";
}

void TstItemCode::gypsumRefused()
{
    QFETCH(QString, code);
    QCOMPARE(errorOf([&] { GypsumItemCode::unpack(code); }), err::InvalidArgument);
}

void TstItemCode::glassProcessing()
{
    GlassProcessItemCode g;
    g.glassTypeId = QStringLiteral("01");
    g.glassSpec = QStringLiteral("02");
    g.thickCode = QStringLiteral("06");
    g.shape = QStringLiteral("01");
    // Each of the six sizes is written in five characters with one decimal, so 80 becomes 080.0.
    // The sizes follow one another without separators, which is why 1000.0 is refused below: a
    // sixth character would shift those after it.
    g.sizes = {120.0, 80.0, 0, 0, 0, 0};
    g.processes = {{QStringLiteral("01"), QStringLiteral("AA")}, {QStringLiteral("02"), QStringLiteral("04")}};
    const QString code = g.pack();
    QCOMPARE(code, QStringLiteral("etcgpj0101020601120.0080.0000.0000.0000.0000.0:01AA:0204"));
    QCOMPARE(GlassProcessItemCode::unpack(code), g);
    g.sizes[0] = 1000.0;
    QCOMPARE(errorOf([&] { g.pack(); }), err::InvalidValue);
    QCOMPARE(errorOf([] { GlassProcessItemCode::unpack(QStringLiteral("etcgpj0101020601120.x080.0000.0000.0000.0000.0")); }),
             err::InvalidArgument);
}

// The value follows "ext0" without padding, and its decimals appear only when needed: 1500 gives
// ext01500, 250.5 gives ext0250.5. Zero still writes its digit, so the code is ext00.
void TstItemCode::extraCharge_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("code");
    QTest::newRow("whole amount") << 1500.0 << "ext01500";
    QTest::newRow("with a fraction") << 250.5 << "ext0250.5";
    QTest::newRow("zero") << 0.0 << "ext00";
}

void TstItemCode::extraCharge()
{
    QFETCH(double, value);
    QFETCH(QString, code);
    ExtraChargeCode e;
    e.value = value;
    QCOMPARE(e.pack(), code);
    QCOMPARE(ExtraChargeCode::unpack(code), e);
    // A space inside the number is refused, not skipped, so "0 12" is not read as 12.
    QCOMPARE(errorOf([] { ExtraChargeCode::unpack(QStringLiteral("ext0 12")); }), err::InvalidArgument);
}

QTEST_GUILESS_MAIN(TstItemCode)
#include "tst_itemcode.moc"

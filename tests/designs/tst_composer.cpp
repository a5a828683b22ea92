// The piece composer's add command without its window: the entry checks and their focus, the
// reference codes, where a piece lands (append, insert, the row in edit), and the columns each
// material kind writes, from the workshop's worked examples.
#include <QtTest>
#include "base/Errors.h"
#include "base/GridModel.h"
#include "base/Numeric.h"
#include "designs/Composer.h"
#include "designs/ComposerChoices.h"
#include "designs/ComposerDialogs.h"
#include "designs/DesignGrid.h"
#include "engine/PieceRecord.h"
#include "support/ErrorOf.h"

using namespace qv;
using namespace qv::designs;
using qv::test::errorOf;
namespace C = qv::engine::DesignCol;
using F = ComposerFocus;

// The checks table passes ComposerFocus values through QTest::addColumn and QFETCH, which store
// them in a QVariant, so the enum must be known to Qt's meta-type system. The macro specializes a
// Qt template and therefore has to stand at global scope, outside the namespaces, and ahead of the
// first use.
Q_DECLARE_METATYPE(qv::designs::ComposerFocus)

namespace {

// A reference text is a code, a dash and a name. The aluminium row expects this one split into
// LengthRef "00A" and LengthRefName "ความกว้างแบบงาน(W)", so changing either half here changes the
// expected columns too.
const QString kWidth = QStringLiteral("00A- ความกว้างแบบงาน(W)");
const QString kQty = QStringLiteral("00G- ระบุขนาด/ระบุจำนวน");

// An aluminium entry that passes every check: "แนวนอน", "ตัด 45", minus 25, divide by 2, "ชุดบาน".
ComposerEntry aluminium() {
    // Fields not set below keep the defaults of ComposerEntry, and the tests lean on that: cut[3]
    // and desc stay empty, optionIndex names no option, and insert is off. The other builders
    // start from this entry, so a change here reaches glass, parts and glass processes as well.
    ComposerEntry e;
    e.designCode = QStringLiteral("SLW20099");
    e.kind = PieceKind::Aluminium;
    e.kindWord = QStringLiteral("เส้นอลูมิเนียม");
    e.kindTag = QStringLiteral("A");
    e.itemText = QStringLiteral("กรอบบานเลื่อน");
    e.materialKey = QStringLiteral("SL001");
    e.materialNo = QStringLiteral("12");
    e.cutAngleText = QStringLiteral("ตัด 45");
    // The index, not the text beside it, decides the XY code of an aluminium row: 1 gives "X", and
    // aluminiumRow sets 3 and gets "O" while positionText stays the same.
    e.positionIndex = 1;
    e.positionText = QStringLiteral("แนวนอน");
    e.setName = QStringLiteral("ชุดบาน");
    e.setTag = QStringLiteral("W");
    e.distanceRef = kWidth;
    e.quantityRef = kQty;
    e.optionCount = 3;
    e.optionName = QStringLiteral("ไม่ระบุ");
    e.optionCode = QStringLiteral("0");
    e.thickIndex = 0;
    e.thickName = QStringLiteral("ไม่ระบุ");
    e.thickCode = QStringLiteral("0");
    // Each cut text is an operator followed by its number. "-25" is written as Logic1 "-" and
    // Logic1Value "25.00", "/2" as Logic2 "/" and "2", and "=1" as Logic3 "=" and "1".
    e.cut[0] = QStringLiteral("-25");
    e.cut[1] = QStringLiteral("/2");
    e.cut[2] = QStringLiteral("=1");
    e.glsExtend = QStringLiteral("/1");
    e.winCalc = QStringLiteral("1");
    return e;
}

// The width reference of a glass entry travels in distanceRef and its height in heightRef.
// positionIndex picks the code written to the row, 0 for "G" and 1 for "C". The cuts are inherited
// from the aluminium entry, so the step is still "/2".
ComposerEntry glass(int positionIndex) {
    ComposerEntry e = aluminium();
    e.kind = PieceKind::Glass;
    e.kindWord = QStringLiteral("กระจก");
    e.kindTag = QString();
    e.positionIndex = positionIndex;
    e.distanceRef = QStringLiteral("01A- ความกว้างบานชุดที่ 1");
    e.heightRef = QStringLiteral("01B- ความสูงบานชุดที่ 1");
    return e;
}

// The flag leads the item text and decides how the part is measured: "0" is a counted part, "1" a
// length part that needs a distance reference. The flag and its dash are dropped when MaterialName
// is written, so "0-ยางกันกระแทก" becomes "ยางกันกระแทก".
ComposerEntry part(const QString &flag) {
    ComposerEntry e = aluminium();
    e.kind = PieceKind::Part;
    e.kindWord = QStringLiteral("วัสดุอุปกรณ์");
    e.kindTag = QStringLiteral("P");
    e.itemText = flag + QStringLiteral("-ยางกันกระแทก");
    e.cut[1] = QStringLiteral("/1");
    return e;
}

// The flag leading the item text chooses which calculation columns are filled: "1" writes the
// distance sign, "0" writes "ไม่ระบุ" as its name, and "2" leaves the first two calculations
// blank. processRows goes through all three.
ComposerEntry process(const QString &flag, const QString &name) {
    ComposerEntry e = aluminium();
    e.kind = PieceKind::GlassProcess;
    e.kindWord = QStringLiteral("งานแปรรูปกระจก");
    e.kindTag = QStringLiteral("J");
    e.itemText = flag + QStringLiteral("-") + name;
    e.heightRef = QStringLiteral("ด้าน C");
    e.cut[1] = QStringLiteral("/1");
    e.cut[2] = QStringLiteral("*2");
    return e;
}

// The empty design, then n aluminium rows named "P1".."Pn".
void resetGrid(GridModel &g, int n) {
    // The columns are laid out and the grid emptied before any piece is added. Row 0 is no piece,
    // so a design of n pieces has rows() equal to n + 1, which is what the row counts in the tests
    // below rely on.
    LayoutDesignGrid(g);
    ClearDesignGrid(g);
    // This state is local on purpose of the result: the option targets collected while filling the
    // grid stay out of the caller's own state, which is why glassRows can expect its list to be
    // empty although row 1 is aluminium.
    ComposerState s;
    for (int i = 1; i <= n; ++i) {
        ComposerEntry e = aluminium();
        e.itemText = QStringLiteral("P%1").arg(i);
        AddComposedPiece(g, e, ComposerHandoff{}, s);
    }
}

}  // namespace

// QtTest runs the private slots as tests, and a slot ending in _data supplies the table for the
// slot of the same name. Each test builds its own grid, state and entries, so the slots may run
// alone or in another order.
class TstComposer : public QObject {
    Q_OBJECT
private slots:
    void checks_data();
    void checks();
    void referenceCodes_data();
    void referenceCodes();
    void aluminiumRow();
    void glassRows();
    void partRows();
    void processRows();
    void optionEffect();
    void placement();
    void refusalsWriteNothing();
    void tallSashHeight();
    void optionEffectAnswers_data();
    void optionEffectAnswers();
    void heightAnswers_data();
    void heightAnswers();
    void referenceListsByWorkType_data();
    void referenceListsByWorkType();
    void glassListsByRows();
};

// Each row changes one field of an entry that otherwise passes, so a refusal can come from that
// field alone. message is 0 for a pass and 100 for a refusal; focus is the box to return to, and
// select tells whether its text is to be selected.
void TstComposer::checks_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("message");
    QTest::addColumn<ComposerFocus>("focus");
    QTest::addColumn<bool>("select");
    // These numbers are matched by the chain of conditions in checks(): 0 builds aluminium, 1 a
    // length part, and anything else glass. Both places have to change together.
    const int A = 0, P = 1, G = 2;
    QTest::newRow("passes") << "" << "" << A << 0 << F::None << false;
    QTest::newRow("1 empty code") << "code" << "" << A << 100 << F::Code << false;
    QTest::newRow("2 aluminium without distance") << "dist" << "" << A << 100 << F::DistanceRef << false;
    QTest::newRow("3 length part without distance") << "dist" << "" << P << 100 << F::DistanceRef << false;
    QTest::newRow("4 glass without width") << "dist" << "" << G << 100 << F::DistanceRef << false;
    QTest::newRow("5 glass without height") << "height" << "" << G << 100 << F::HeightRef << false;
    // The entry has optionCount 3, so index 2 is the last one in the list, the one for adding an
    // option. It cannot be used as an option itself, whereas index 1 is accepted in optionEffect.
    QTest::newRow("6 option-adding entry") << "option" << "2" << A << 100 << F::Option << false;
    QTest::newRow("7 digit alone") << "cut0" << "5" << A << 100 << F::Cut0 << true;
    QTest::newRow("7 plus five passes") << "cut0" << "+5" << A << 0 << F::None << false;
    QTest::newRow("8 plus alone") << "cut0" << "+" << A << 100 << F::Cut0 << true;
    // For the step, the counts and the extension, a wrong operator is refused without selecting
    // the text, and a good operator with a bad rest is refused with the text selected: "=2"
    // against "/x" here, "*2" against "/1.2.3" for the extension.
    QTest::newRow("9 step operator") << "cut1" << "=2" << A << 100 << F::Cut1 << false;
    QTest::newRow("10 step letters") << "cut1" << "/x" << A << 100 << F::Cut1 << true;
    QTest::newRow("11 count operator") << "cut2" << "x" << A << 100 << F::Cut2 << false;
    QTest::newRow("12 equals letters") << "cut2" << "=ab" << A << 100 << F::Cut2 << true;
    // The two count boxes differ: an operator with nothing after it passes in the first, while the
    // same "*" in the second is refused below.
    QTest::newRow("12 times alone passes") << "cut2" << "*" << A << 0 << F::None << false;
    QTest::newRow("13 second count plus") << "cut3" << "+2" << A << 100 << F::Cut3 << false;
    QTest::newRow("14 second count empty rest") << "cut3" << "*" << A << 100 << F::Cut3 << true;
    QTest::newRow("15 extension times") << "ext" << "*2" << A << 100 << F::GlsExtend << false;
    QTest::newRow("16 extension two points") << "ext" << "/1.2.3" << A << 100 << F::GlsExtend << true;
    QTest::newRow("extension /0 passes") << "ext" << "/0" << A << 0 << F::None << false;
    QTest::newRow("empty extension") << "ext" << "" << A << 100 << F::GlsExtend << false;
    // The extension is required of aluminium but not of this part, so the same empty text passes
    // here and is refused in the "empty extension" row.
    QTest::newRow("part without extension passes") << "ext" << "" << P << 0 << F::None << false;
    QTest::newRow("empty weight count") << "win" << "" << A << 100 << F::WinCalc << true;
    // A bare code is not a complete reference: "00G" without its dash and name is refused, just as
    // "3" is for the distance.
    QTest::newRow("short quantity reference") << "qty" << "00G" << A << 100 << F::QuantityRef << false;
    QTest::newRow("short distance reference") << "dist" << "3" << A << 100 << F::DistanceRef << false;
    QTest::newRow("semicolon in description") << "desc" << "a;b" << A << 100 << F::Desc << true;
    QTest::newRow("bar in description") << "desc" << "a|b" << A << 100 << F::Desc << true;
}

void TstComposer::checks() {
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(int, kind);
    QFETCH(int, message);
    QFETCH(ComposerFocus, focus);
    QFETCH(bool, select);
    // The part is built with flag "1" because a length part must have a distance; row 3 of the
    // table depends on it. An empty field name matches none of the conditions below, which leaves
    // the entry as built for the "passes" row.
    ComposerEntry e = kind == 0 ? aluminium() : kind == 1 ? part(QStringLiteral("1")) : glass(0);
    if (field == "code") e.designCode = value;
    if (field == "dist") e.distanceRef = value;
    if (field == "height") e.heightRef = value;
    if (field == "option") e.optionIndex = value.toInt();
    if (field == "cut0") e.cut[0] = value;
    if (field == "cut1") e.cut[1] = value;
    if (field == "cut2") e.cut[2] = value;
    if (field == "cut3") e.cut[3] = value;
    if (field == "ext") e.glsExtend = value;
    if (field == "win") e.winCalc = value;
    if (field == "qty") e.quantityRef = value;
    if (field == "desc") e.desc = value;
    const ComposerRefusal r = CheckComposerEntry(e);
    QCOMPARE(r.message, message);
    QCOMPARE(r.focus, focus);
    QCOMPARE(r.selectAll, select);
}

void TstComposer::referenceCodes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("code");
    // A code that is a row number loses its leading zeros, "012" becoming "12", while a dimension
    // code such as "00G" keeps them. An empty text returns the code handed in as the second
    // argument.
    QTest::newRow("row 12") << "012- ( P12 )" << "12";
    QTest::newRow("dimension") << kQty << "00G";
    QTest::newRow("empty keeps") << "" << "prev";
}

void TstComposer::referenceCodes() {
    QFETCH(QString, text);
    QFETCH(QString, code);
    QCOMPARE(ReferenceCode(text, QStringLiteral("prev")), code);
}

void TstComposer::aluminiumRow() {
    GridModel g;
    resetGrid(g, 0);
    ComposerState s;
    const ComposerAdded a = AddComposedPiece(g, aluminium(), ComposerHandoff{}, s);
    QCOMPARE(a.row, 1);
    // These are the stored texts, not numbers, so the formatting counts: the distance value has
    // two decimals ("25.00") but the step and count do not ("2", "1"). The unused second count is
    // stored as an empty operator with the value "0".
    const QList<QPair<int, QString>> expected{
        {C::RowNo, "1"}, {C::MaterialNo, "12"}, {C::MaterialCode, "SL001"}, {C::TallSashHeight, "0"},
        {C::MaterialName, "กรอบบานเลื่อน"}, {C::PositionName, "แนวนอน"}, {C::XY, "X"}, {C::Logic1, "-"},
        {C::Logic1Value, "25.00"}, {C::LogicExtend, "/"}, {C::ExtendDivisor, "1"}, {C::Logic2, "/"},
        {C::Logic2Value, "2"}, {C::Logic3, "="}, {C::Logic3Value, "1"}, {C::Logic4, ""}, {C::Logic4Value, "0"},
        {C::WeightCount, "1"}, {C::CutAngle, "45"}, {C::KindTagName, "เส้นอลูมิเนียม"}, {C::KindTag, "A"},
        {C::LengthRef, "00A"}, {C::LengthRefName, "ความกว้างแบบงาน(W)"}, {C::QtyRef, "00G"},
        {C::QtyRefName, "ระบุขนาด/ระบุจำนวน"}, {C::KindName, "ชุดบาน"}, {C::Kind, "W"}, {C::MaterialNo2, ""},
        {C::OpRef, "0"}, {C::OpOperator, "0"}, {C::OpOperatorName, ""}, {C::ThickIndex, "0"},
        {C::LineSeq, "1"}, {C::StatusRecord, "1"}, {C::Logic1OptValue, "0.00"}, {C::Logic2OptValue, "0.00"}};
    for (const auto &[col, text] : expected) QCOMPARE(g.text(1, col), text);
    QVERIFY(!g.text(1, C::Logic1Name).isEmpty());
    // The two lists name a row differently. The reference entry adds a description after a slash
    // if there is one, as the second piece shows with "บน", and the option target adds the
    // position name. Both start with the row number padded to three digits.
    QCOMPARE(a.referenceEntry, QStringLiteral("001- ( กรอบบานเลื่อน )"));
    QCOMPARE(s.optionTargets, QStringList{QStringLiteral("001- ( กรอบบานเลื่อน/แนวนอน )")});

    ComposerEntry e = aluminium();
    // Four digits show the thousands separator in the stored value: "+1500" is written as
    // "1,500.00".
    e.cut[0] = QStringLiteral("+1500");
    e.positionIndex = 3;
    e.desc = QStringLiteral("บน");
    const ComposerAdded b = AddComposedPiece(g, e, ComposerHandoff{}, s);
    QCOMPARE(b.row, 2);
    QCOMPARE(g.text(2, C::Logic1Value), QStringLiteral("1,500.00"));
    QCOMPARE(g.text(2, C::XY), QStringLiteral("O"));
    QCOMPARE(b.referenceEntry, QStringLiteral("002- ( กรอบบานเลื่อน/บน )"));
}

void TstComposer::glassRows() {
    for (int pos : {0, 1}) {
        const QString code = pos == 0 ? QStringLiteral("G") : QStringLiteral("C");
        GridModel g;
        resetGrid(g, 1);
        ComposerState s;
        const ComposerAdded a = AddComposedPiece(g, glass(pos), ComposerHandoff{}, s);
        QCOMPARE(a.row, 2);
        QVERIFY(a.referenceEntry.isEmpty());
        // A glass row uses the material columns for its width and the length columns for its
        // height: the code "01A" lands in MaterialNo, where aluminium keeps its own number, and
        // "01B" in LengthRef.
        QCOMPARE(g.text(2, C::MaterialNo), QStringLiteral("01A"));
        QCOMPARE(g.text(2, C::MaterialName), QStringLiteral("กว้างอ้างอิง ความกว้างบานชุดที่ 1"));
        QCOMPARE(g.text(2, C::LengthRef), QStringLiteral("01B"));
        QCOMPARE(g.text(2, C::LengthRefName), QStringLiteral("สูงอ้างอิง ความสูงบานชุดที่ 1"));
        // One code is repeated in four columns, so a reader of any of them can tell the two glass
        // positions apart: "G" for index 0, "C" for index 1.
        for (int c : {C::MaterialCode, C::XY, C::KindTag, C::Kind}) QCOMPARE(g.text(2, c), code);
        QCOMPARE(g.text(2, C::CutAngle), QStringLiteral("90"));
        QCOMPARE(g.text(2, C::Logic2Value), QStringLiteral("2.0"));
        QCOMPARE(g.text(2, C::OpRef), QStringLiteral("0"));
        QCOMPARE(g.text(2, C::KindName), QStringLiteral("กระจก"));
        // Glass can serve neither as a reference for later pieces nor as the target of an option,
        // hence the empty entry above and the empty list here.
        QVERIFY(s.optionTargets.isEmpty());
    }
}

void TstComposer::partRows() {
    GridModel g;
        resetGrid(g, 3);
    ComposerState s;
    // Counted part without a quantity reference.
    ComposerEntry e = part(QStringLiteral("0"));
    // With three rows already there, the default handoff appends this piece as row 4. A counted
    // part takes nothing from the distance boxes: the "-25" and the width reference of the entry
    // are replaced by "0" and "ไม่ระบุ".
    AddComposedPiece(g, e, ComposerHandoff{}, s);
    QCOMPARE(g.text(4, C::LengthRefName), QStringLiteral("ไม่ระบุ"));
    QCOMPARE(g.text(4, C::LengthRef), QStringLiteral("0"));
    QCOMPARE(g.text(4, C::QtyRef), QStringLiteral("00G"));
    QCOMPARE(g.text(4, C::XY), QString());
    QCOMPARE(g.text(4, C::Logic1), QStringLiteral("0"));
    QCOMPARE(g.text(4, C::Logic1Name), QStringLiteral("ไม่ระบุ"));
    QCOMPARE(g.text(4, C::Logic1Value), QStringLiteral("0"));
    QCOMPARE(g.text(4, C::MaterialName), QStringLiteral("ยางกันกระแทก"));
    QCOMPARE(g.text(4, C::Logic2Value), QStringLiteral("1"));
    QCOMPARE(g.text(4, C::LogicExtend), QStringLiteral("-"));
    QCOMPARE(g.text(4, C::Kind), QStringLiteral("P"));
    QCOMPARE(g.text(4, C::WeightCount), QStringLiteral("0"));
    // Counted part spaced along row 3.
    e.quantityIndex = 50;
    // Pointing the quantity at a design row makes the part spaced along that row: the code "3",
    // cut from "003-", goes into both LengthRef and QtyRef, and XY is marked "R".
    e.quantityRef = QStringLiteral("003- ( P3 )");
    AddComposedPiece(g, e, ComposerHandoff{}, s);
    QCOMPARE(g.text(5, C::XY), QStringLiteral("R"));
    QCOMPARE(g.text(5, C::LengthRef), QStringLiteral("3"));
    QCOMPARE(g.text(5, C::QtyRef), QStringLiteral("3"));
    QCOMPARE(g.text(5, C::LengthRefName), QStringLiteral("( P3 )"));
    // Length part, then the same row rewritten by a counted part: no stale "R" stays.
    ComposerEntry len = part(QStringLiteral("1"));
    ComposerHandoff h;
    // editRow rewrites row 5 in place, so rows() stays 6 (five pieces and row 0). The row held a
    // spaced counted part; as a length part it must lose the "R" and take its distance columns
    // from the entry again.
    h.editRow = 5;
    AddComposedPiece(g, len, h, s);
    QCOMPARE(g.rows(), 6);
    QCOMPARE(g.text(5, C::XY), QString());
    QCOMPARE(g.text(5, C::Logic1), QStringLiteral("-"));
    QCOMPARE(g.text(5, C::Logic1Value), QStringLiteral("25.00"));
    QCOMPARE(g.text(5, C::LengthRef), QStringLiteral("00A"));
    // The slash stays with nothing after it, because the position text inherited from the
    // aluminium entry is not carried over to a part.
    QCOMPARE(s.optionTargets.last(), QStringLiteral("005- ( ยางกันกระแทก/ )"));
}

void TstComposer::processRows() {
    GridModel g;
        resetGrid(g, 1);
    ComposerState s;
    AddComposedPiece(g, process(QStringLiteral("1"), QStringLiteral("เจียรขอบ ด้าน C")), ComposerHandoff{}, s);
    QCOMPARE(g.text(2, C::XY), QStringLiteral("C"));
    // The position name is the last four characters of the side text: "ด้าน C" is six characters
    // long, and "าน C" is what remains. The final letter becomes the XY code; the next process,
    // which names no side, gets "J" instead.
    QCOMPARE(g.text(2, C::PositionName), QStringLiteral("าน C"));
    QCOMPARE(g.text(2, C::Logic1), QStringLiteral("-"));
    // The entry's count is "*2", but a glass process stores it with "=" and the value 2.
    QCOMPARE(g.text(2, C::Logic3), QStringLiteral("="));
    QCOMPARE(g.text(2, C::Logic3Name), QStringLiteral("เท่ากับ"));
    QCOMPARE(g.text(2, C::Logic3Value), QStringLiteral("2"));
    QCOMPARE(g.text(2, C::Logic2Value), QStringLiteral("1.0"));
    QCOMPARE(g.text(2, C::Kind), QStringLiteral("J"));
    QCOMPARE(g.text(2, C::Logic4Value), QStringLiteral("0"));
    AddComposedPiece(g, process(QStringLiteral("0"), QStringLiteral("เจาะรู")), ComposerHandoff{}, s);
    QCOMPARE(g.text(3, C::XY), QStringLiteral("J"));
    QCOMPARE(g.text(3, C::Logic1Name), QStringLiteral("ไม่ระบุ"));
    AddComposedPiece(g, process(QStringLiteral("2"), QStringLiteral("พ่นทราย")), ComposerHandoff{}, s);
    for (int c : {C::Logic1, C::Logic1Name, C::Logic1Value, C::Logic2, C::Logic2Name}) QCOMPARE(g.text(4, c), QString());
    QVERIFY(s.optionTargets.isEmpty());
}

void TstComposer::optionEffect() {
    GridModel g;
        resetGrid(g, 5);
    ComposerState s;
    ComposerEntry e = part(QStringLiteral("0"));
    e.optionIndex = 1;
    ComposerHandoff h;
    // The new piece becomes row 6 and acts on row 5. The effect is written to both rows, and OpRef
    // holds the target's number in each, so row 5 refers to itself. For this counted part the
    // operator's name is written on the new row and left empty on the target.
    h.optionTargetRow = 5;
    h.optionSign = QStringLiteral("=");
    h.optionQty = 4;
    AddComposedPiece(g, e, h, s);
    QCOMPARE(g.text(6, C::OpRef), QStringLiteral("5"));
    QCOMPARE(g.text(6, C::OpOperatorName), QStringLiteral("เท่ากับ"));
    QCOMPARE(g.text(6, C::OpQty), QStringLiteral("4"));
    QCOMPARE(g.text(5, C::OpRef), QStringLiteral("5"));
    QCOMPARE(g.text(5, C::OpOperator), QStringLiteral("="));
    QCOMPARE(g.text(5, C::OpOperatorName), QString());
    QCOMPARE(g.text(5, C::OpQty), QStringLiteral("4"));
    // The target was altered although it is not the row being added, so the state reports it in
    // changedRows.
    QCOMPARE(s.changedRows.last(), 5);

    ComposerEntry a = aluminium();
    a.optionIndex = 1;
    // Starting from a fresh handoff keeps the quantity 4 of the previous effect from being mixed
    // into this length effect.
    h = ComposerHandoff{};
    h.optionTargetRow = 2;
    h.optionSign = QStringLiteral("-");
    h.optionLength = 20;
    AddComposedPiece(g, a, h, s);
    for (int r : {2, 7}) {
        QCOMPARE(g.text(r, C::OpRef), QStringLiteral("2"));
        QCOMPARE(g.text(r, C::OpOperatorName), QStringLiteral("ลบ"));
        QCOMPARE(g.text(r, C::OpValue), QStringLiteral("20"));
    }
    // A target that is no row of the design is refused before anything is written.
    h.optionTargetRow = 99;
    // Row 99 does not exist, so the add is refused as a whole: rows() stays at 8, the seven pieces
    // and row 0, with no half-added eighth piece.
    QCOMPARE(errorOf([&] { AddComposedPiece(g, a, h, s); }), 100);
    QCOMPARE(g.rows(), 8);
}

void TstComposer::placement() {
    // Insert at 2 into rows 1..4: rows 2..4 move to 3..5 with their LineSeq.
    GridModel g;
        resetGrid(g, 4);
    ComposerState s;
    ComposerEntry e = aluminium();
    e.itemText = QStringLiteral("NEW");
    e.insert = true;
    ComposerHandoff h;
    h.insertLine = 2;
    // Inserting takes both the entry's insert tick and a line in the handoff. RowNo and LineSeq
    // are renumbered along with the move, so after it both equal the grid row again.
    QCOMPARE(AddComposedPiece(g, e, h, s).row, 2);
    QCOMPARE(g.rows(), 6);
    const QStringList names{"P1", "NEW", "P2", "P3", "P4"};
    for (int r = 1; r <= 5; ++r) {
        QCOMPARE(g.text(r, C::MaterialName), names[r - 1]);
        QCOMPARE(g.text(r, C::RowNo), QString::number(r));
        QCOMPARE(g.text(r, C::LineSeq), QString::number(r));
    }
    // The new last row number appends; outside 1..new last is refused with 13, nothing moves.
    h.insertLine = 6;
    QCOMPARE(AddComposedPiece(g, e, h, s).row, 6);
    // The design now has six pieces, so 7 would be the highest line allowed; 8 is the first one
    // beyond it. The row count is checked after every refusal to show that nothing was shifted
    // before the line was tested.
    for (const int bad : {0, 8, -1}) {
        h.insertLine = bad;
        QCOMPARE(errorOf([&] { AddComposedPiece(g, e, h, s); }), 13);
        QCOMPARE(g.rows(), 7);
    }
    // Ticked without a line: appended.
    h.insertLine.reset();
    QCOMPARE(AddComposedPiece(g, e, h, s).row, 7);
    // Insert into an empty design.
    GridModel empty;
    resetGrid(empty, 0);
    h.insertLine = 1;
    QCOMPARE(errorOf([&] { AddComposedPiece(empty, e, h, s); }), 100);
    // The row in edit is rewritten in place.
    GridModel four;
        resetGrid(four, 4);
    ComposerHandoff edit;
    edit.editRow = 3;
    e.insert = false;
    // The handoff with editRow is separate from the one used for inserting, and the tick is taken
    // off, so row 3 is replaced and the count stays at four pieces and row 0.
    QCOMPARE(AddComposedPiece(four, e, edit, s).row, 3);
    QCOMPARE(four.rows(), 5);
    QCOMPARE(four.text(3, C::MaterialName), QStringLiteral("NEW"));
}

void TstComposer::refusalsWriteNothing() {
    GridModel g;
        resetGrid(g, 2);
    const QStringList before = g.rowTexts(2);
    ComposerState s;
    // A marker that differs from the "00A" this entry's distance would give, so that a code
    // carried over from a refused entry would show up in the last comparison.
    s.distanceCode = QStringLiteral("7");
    ComposerEntry e = aluminium();
    e.glsExtend.clear();
    QCOMPARE(errorOf([&] { AddComposedPiece(g, e, ComposerHandoff{}, s); }), 100);
    QCOMPARE(g.rows(), 3);
    QCOMPARE(g.rowTexts(2), before);
    QCOMPARE(s.distanceCode, QStringLiteral("7"));
}

void TstComposer::tallSashHeight() {
    GridModel g;
    resetGrid(g, 0);
    ComposerState s;
    ComposerEntry e = aluminium();
    e.replacementIndex = 1;
    e.replacementCode = QStringLiteral("SL009");
    // A replacement section needs the sash height it applies from. With none in the handoff and no
    // option chosen, the add is refused with 124 and writes nothing, which is why the next piece
    // still becomes row 1.
    QCOMPARE(errorOf([&] { AddComposedPiece(g, e, ComposerHandoff{}, s); }), 124);
    ComposerHandoff h;
    h.tallSashHeight = 1800;
    AddComposedPiece(g, e, h, s);
    QCOMPARE(g.text(1, C::TallSashHeight), QStringLiteral("1800"));
    QCOMPARE(g.text(1, C::MaterialNo2), QStringLiteral("SL009"));
    // An option decides the replacement section: "1" without asking.
    e.optionIndex = 1;
    // The option stands in for the height, so the default handoff is enough, and its target row 0
    // means no target. The "1" written here is why heightAnswers refuses a height that would be
    // stored as 1.
    AddComposedPiece(g, e, ComposerHandoff{}, s);
    QCOMPARE(g.text(2, C::TallSashHeight), QStringLiteral("1"));
}

// frmTagOption's first tab: target, length change, quantity -> the four tags, or the refused box.
void TstComposer::optionEffectAnswers_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("qty");
    QTest::addColumn<int>("message");
    QTest::addColumn<QString>("tags");  // target|sign|length|qty
    const QString t12 = QStringLiteral("012- ( กรอบบาน )");
    // "-0" and "=0" are the answers that change nothing. Without a target they are accepted and
    // give the same tags as an untouched handoff.
    QTest::newRow("defaults, no target") << "" << "-0" << "=0" << 0 << "0|0|0|0";
    QTest::newRow("quantity") << t12 << "-0" << "=2" << 0 << "12|=|0|2";
    // A length change other than zero takes precedence: the sign becomes "+" and the quantity is
    // dropped to 0, although "=2" was a valid answer.
    QTest::newRow("length wins over quantity") << t12 << "+15" << "=2" << 0 << "12|+|15|0";
    QTest::newRow("no sign") << t12 << "15" << "=2" << 100 << "0|0|0|0";
    QTest::newRow("sign alone") << t12 << "-" << "=0" << 100 << "0|0|0|0";
    QTest::newRow("two decimal points") << t12 << "+1.2.3" << "=0" << 100 << "0|0|0|0";
    QTest::newRow("quantity without =") << t12 << "-0" << "2" << 100 << "0|0|0|0";
    QTest::newRow("= alone") << t12 << "-0" << "=" << 100 << "0|0|0|0";
    QTest::newRow("typed target no line") << "abc" << "-0" << "=1" << 100 << "0|0|0|0";
}

void TstComposer::optionEffectAnswers() {
    QFETCH(QString, target);
    QFETCH(QString, length);
    QFETCH(QString, qty);
    QFETCH(int, message);
    QFETCH(QString, tags);
    ComposerHandoff h;
    OptionEffect effect;
    const DialogRefusal r = ReadOptionEffect(target, length, qty, 1, effect);
    QCOMPARE(r.message, message);
    // A DialogRefusal is true when there is something to refuse. The effect is applied only on
    // acceptance, so the refused rows of the table show the handoff's own defaults, "0|0|0|0".
    if (!r) ApplyOptionEffect(h, effect);
    QCOMPARE(QStringList({QString::number(h.optionTargetRow), h.optionSign, formatPlain(h.optionLength),
                          QString::number(h.optionQty)})
                 .join(QLatin1Char('|')),
             tags);
}

void TstComposer::heightAnswers_data() {
    QTest::addColumn<qint64>("typed");  // -1: the box left empty
    QTest::addColumn<int>("multiplier");
    QTest::addColumn<int>("message");
    QTest::addColumn<qint64>("height");  // -1: none handed on
    // An empty box gives message -1, which is neither acceptance (0) nor the refusal 124, and
    // hands on no height.
    QTest::newRow("empty is ignored") << qint64(-1) << 1 << -1 << qint64(-1);
    QTest::newRow("1200 cm") << qint64(1200) << 1 << 0 << qint64(1200);
    QTest::newRow("1 reads as a code") << qint64(1) << 1 << 124 << qint64(-1);
    // The test is made on the typed value divided by the multiplier: 10 / 10 is 1 and is refused,
    // 11 / 10 is not 1 and passes. The height handed on is the undivided 11.
    QTest::newRow("10 mm stored as 1") << qint64(10) << 10 << 124 << qint64(-1);
    QTest::newRow("11 mm") << qint64(11) << 10 << 0 << qint64(11);
}

void TstComposer::heightAnswers() {
    QFETCH(qint64, typed);
    QFETCH(int, multiplier);
    QFETCH(int, message);
    QFETCH(qint64, height);
    ComposerHandoff h;
    QCOMPARE(ApplyTallSashHeight(h, typed < 0 ? std::nullopt : std::optional<qint64>(typed), multiplier).message, message);
    QCOMPARE(h.tallSashHeight.value_or(-1), height);
}

void TstComposer::referenceListsByWorkType_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("full");
    QTest::addColumn<bool>("fullGlass");
    QTest::newRow("sl2s01") << "sl2s01" << true << false;
    QTest::newRow("ends xx") << "abcdxx" << false << false;
    // The ending "xx" normally selects the short lists; "sr" in the key brings back both full
    // lists, while "hug" brings back the full reference list but not the full glass lists. The
    // match is case-sensitive, so "XX" is treated as an ordinary ending.
    QTest::newRow("xx with sr") << "asrdxx" << true << true;
    QTest::newRow("xx of hug") << "hugdxx" << true << false;
    QTest::newRow("dsn") << "abcdsn" << true << true;
    QTest::newRow("xd") << "abcdxd" << true << true;
    QTest::newRow("lowercase only") << "abcdXX" << true << false;
}

void TstComposer::referenceListsByWorkType() {
    QFETCH(QString, key);
    QFETCH(bool, full);
    QFETCH(bool, fullGlass);
    QCOMPARE(UsesFullReferenceList(key), full);
    QCOMPARE(UsesFullGlassLists(key), fullGlass);
}

void TstComposer::glassListsByRows() {
    GridModel g;
    resetGrid(g, 4);
    // The lower-case "x" and the "C" are there to be left out: the horizontal list takes the row
    // marked "X" and the vertical list the one marked "Y".
    const QString xy[] = {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("x"), QStringLiteral("C")};
    for (int r = 1; r <= 4; ++r) {
        g.setText(r, C::MaterialName, QStringLiteral("วงกบ"));
        g.setText(r, C::XY, xy[r - 1]);
    }
    g.setText(2, C::PieceDesc, QStringLiteral("ข้าง"));
    QStringList h = GlassReferenceList(g, true, true), v = GlassReferenceList(g, false, false);
    // Thirteen fixed entries, the last at index 12, are followed by one design row. The other
    // lists add up the same way: 4 + 1 for the vertical one, and 33 + 1 for the longer horizontal
    // one.
    QCOMPARE(h.size(), 14);
    QCOMPARE(h.first(), QStringLiteral("00A- ความกว้างแบบงาน [W]"));
    QCOMPARE(h.at(12), QStringLiteral("0AA- ความกว้างบานชุดที่ 10"));
    QCOMPARE(h.last(), QStringLiteral("001- ( วงกบ )"));
    QCOMPARE(v.size(), 5);
    QCOMPARE(v.last(), QStringLiteral("002- ( วงกบ/ข้าง )"));
    QCOMPARE(GlassReferenceList(g, true, false).size(), 34);
    QCOMPARE(GlassReferenceList(g, true, false).at(32), QStringLiteral("0AD- ความสูงช่องล่างชุดที่ 10"));
}

// This main creates a QCoreApplication, so no test here may construct a widget; the dialogs'
// answers are tested through free functions that need no window.
QTEST_GUILESS_MAIN(TstComposer)
#include "tst_composer.moc"

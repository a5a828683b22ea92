/*
 * Turns the fields of each item kind into its packed text and back. Every pack() checks its fields
 * and appends them in layout order, while the matching unpack() slices the same positions and
 * checks what it finds, so the two must change together. Padding, range and digit checks sit in a
 * few shared helpers that report failure by throwing QvError. itemKindOf() looks at the prefix
 * alone, and withSize() chains it with unpack and pack to edit a single field. Nothing is kept
 * between calls except regular expressions compiled on first use.
 */
#include "engine/ItemCode.h"
#include <QRegularExpression>
#include <cmath>
#include "base/Errors.h"
#include "base/Numeric.h"

namespace qv::engine {

namespace {

// Raised while reading a text, where doesNotFit() is raised while writing a value; the differing
// error codes let a caller tell the two apart. Being noreturn, it can end a branch without a
// return after it.
[[noreturn]] void malformed(const QString &what)
{
    throw QvError(err::InvalidArgument, QStringLiteral("malformed item code: ") + what);
}
[[noreturn]] void doesNotFit(const QString &what)
{
    throw QvError(err::InvalidValue, QStringLiteral("value does not fit its item-code field: ") + what);
}

// 1-based substring as the layouts give it.
QString mid1(const QString &s, int pos, int width) { return s.mid(pos - 1, width); }

// The colon is refused because the gypsum and glass-processing codes split their tails on it: one
// inside a field would add a part and move the fields behind it.
void requireWidth(const QString &v, int width, const char *what)
{
    if (v.size() != width || v.contains(QLatin1Char(':')))
        doesNotFit(QString::fromLatin1(what));
}

// The padding in arg() is a minimum width and never cuts, so the range check is what keeps the
// field at six characters: 1000000 would take seven.
QString sixDigits(qint64 v, const char *what)
{
    if (v < 0 || v > 999999)
        doesNotFit(QString::fromLatin1(what));
    return QStringLiteral("%1").arg(v, 6, 10, QLatin1Char('0'));
}

// pos is 1-based. A code that ends too early yields fewer than six characters, which
// unpackLength() refuses.
qint64 readSix(const QString &code, int pos)
{
    return unpackLength(mid1(code, pos, 6));
}

// Digit runs joined by single commas: "0" and "3,12" match, while an empty list, "3," and ",3" do
// not. Packing and unpacking share it, so both accept the same lists.
const QRegularExpression &optionListPattern()
{
    static const QRegularExpression re(QStringLiteral("^[0-9]+(,[0-9]+)*$"));
    return re;
}

QString sizeText(double cm)
{
    // "000.0": centimetres with one decimal, halves away from zero.
    const double r = std::round(cm * 10.0) / 10.0;
    // Written as a negation so that NaN is refused too. The test follows the rounding: 999.96
    // becomes 1000.0 and is refused, while -0.04 becomes zero and is written as "000.0".
    if (!(r >= 0) || r >= 1000)
        doesNotFit(QStringLiteral("glass-processing size"));
    // Going through whole tenths takes both parts from one integer: 12.34 gives r = 12.3 and 123
    // tenths, hence "012" and "3".
    const qint64 tenths = qint64(std::llround(r * 10));
    return QStringLiteral("%1.%2").arg(tenths / 10, 3, 10, QLatin1Char('0')).arg(tenths % 10);
}

double readSize(const QString &five)
{
    static const QRegularExpression re(QStringLiteral("^[0-9]{3}\\.[0-9]$"));
    if (!re.match(five).hasMatch())
        malformed(QStringLiteral("glass-processing size ") + five);
    return five.toDouble();
}

}  // namespace

// Decides by prefix without validating the rest. Even an empty text counts as Design, so a kind
// returned here does not promise that the matching unpack() succeeds.
ItemKind itemKindOf(const QString &itemCode)
{
    if (itemCode.startsWith(QLatin1String("ext")))
        return ItemKind::ExtraCharge;
    const QString six = itemCode.left(6);
    if (six == QLatin1String("etcgyp"))
        return ItemKind::Gypsum;
    if (six == QLatin1String("etccmp"))
        return ItemKind::Composite;
    if (six == QLatin1String("etcgpj"))
        return ItemKind::GlassProcess;
    if (six == QLatin1String("etctmp"))
        return ItemKind::TemperedGlass;
    return ItemKind::Design;
}

QString packLength(double shownLength, int lengthMultiplierX)
{
    const double v = shownLength * lengthMultiplierX;
    if (!std::isfinite(v))
        doesNotFit(QStringLiteral("length"));
    // With a multiplier of 10, 12.25 becomes 122.5, rounds to 123 and is packed as "000123".
    const double r = std::round(v);  // halves away from zero, as the "000000" format does
    // Must precede the cast to qint64, since converting a double outside the integer's range is
    // undefined.
    if (r < 0 || r > 999999)
        doesNotFit(QStringLiteral("length %1").arg(shownLength));
    return sixDigits(qint64(r), "length");
}

qint64 unpackLength(const QString &six)
{
    // toLongLong() answers 0 on failure, which would pass for a real zero length, so the text is
    // checked first.
    if (six.size() != 6 || !isAllDigits(six))
        malformed(QStringLiteral("length field ") + six);
    return six.toLongLong();
}

QString plainNumber(double v, int maxDecimals)
{
    return formatPlain(v, maxDecimals);
}

// --- SpecIdString ---------------------------------------------------------------------------

QString SpecIdString::pack() const
{
    for (const QString *id : {&mainColour, &secondColour, &frameThick, &sashThick, &glassType, &glassSpec})
        requireWidth(*id, 2, "material id");
    return mainColour + secondColour + frameThick + sashThick + glassType + glassSpec;
}

// Only the total length is checked; the ids are taken as they stand, whatever characters they
// hold.
SpecIdString SpecIdString::unpack(const QString &text)
{
    if (text.size() != 12)
        malformed(QStringLiteral("SpecIdString ") + text);
    SpecIdString s;
    s.mainColour = text.mid(0, 2);
    s.secondColour = text.mid(2, 2);
    s.frameThick = text.mid(4, 2);
    s.sashThick = text.mid(6, 2);
    s.glassType = text.mid(8, 2);
    s.glassSpec = text.mid(10, 2);
    return s;
}

// --- SpecIndexString ------------------------------------------------------------------------

QString SpecIndexString::pack() const
{
    // Positions 3, -1, 12 start the text with "030012". The missing selection is lost in this:
    // unpack() returns 0 for it, not -1.
    QString t;
    for (int p : positions) {
        if (p > 99)
            doesNotFit(QStringLiteral("list position %1").arg(p));
        // A list without a selection (-1) keeps the field's width: its first entry.
        t += QStringLiteral("%1").arg(p < 0 ? 0 : p, 2, 10, QLatin1Char('0'));
    }
    return t;
}

SpecIndexString SpecIndexString::unpack(const QString &text)
{
    if (text.size() != 12 || !isAllDigits(text))
        malformed(QStringLiteral("SpecIndexString ") + text);
    SpecIndexString s;
    for (int i = 0; i < 6; ++i)
        s.positions[size_t(i)] = text.mid(2 * i, 2).toInt();
    return s;
}

// --- design item ----------------------------------------------------------------------------

QString DesignItemCode::pack() const
{
    // The widths add up to the positions unpack() reads: 8 for the id, 4 x 6 fixed parts, 10 x 24
    // panel sets, 12 for the spec and 2 x 4 part ids make 292, so the option list starts at 293.
    requireWidth(designId, 8, "design id");
    QString t = designId;
    for (qint64 v : {fixedH1, fixedH2, fixedW1, fixedW2})
        t += sixDigits(v, "fixed part");
    for (const PanelSetCode &p : panels)
        for (qint64 v : {p.W, p.H, p.HT, p.HB})
            t += sixDigits(v, "panel set");
    t += spec.pack();
    requireWidth(handlePartId, 4, "handle part id");
    requireWidth(addOnPartId, 4, "add-on part id");
    t += handlePartId + addOnPartId;
    // The list comes last and may therefore vary in length, but it must hold at least one digit.
    if (!optionListPattern().match(optionList).hasMatch())
        doesNotFit(QStringLiteral("option list ") + optionList);
    t += optionList;
    return t;
}

DesignItemCode DesignItemCode::unpack(const QString &code)
{
    // 292 fixed characters plus at least one of the option list; past this check every fixed slice
    // below lies inside the text.
    if (code.size() < 293)
        malformed(QStringLiteral("design item code shorter than 293 characters"));
    DesignItemCode d;
    d.designId = mid1(code, 1, 8);
    d.fixedH1 = readSix(code, 9);
    d.fixedH2 = readSix(code, 15);
    d.fixedW1 = readSix(code, 21);
    d.fixedW2 = readSix(code, 27);
    // A panel set is 24 characters wide. The tenth starts at 33 + 216 = 249 and ends at 272, right
    // before the spec at 273.
    for (int n = 1; n <= 10; ++n) {
        PanelSetCode &p = d.panels[size_t(n - 1)];
        p.W = readSix(code, 33 + 24 * (n - 1));
        p.H = readSix(code, 39 + 24 * (n - 1));
        p.HT = readSix(code, 45 + 24 * (n - 1));
        p.HB = readSix(code, 51 + 24 * (n - 1));
    }
    d.spec = SpecIdString::unpack(mid1(code, 273, 12));
    d.handlePartId = mid1(code, 285, 4);
    d.addOnPartId = mid1(code, 289, 4);
    // Offset 292 counts from zero, so it is position 293 in the 1-based numbering used above.
    d.optionList = code.mid(292);
    if (!optionListPattern().match(d.optionList).hasMatch())
        malformed(QStringLiteral("option list ") + d.optionList);
    return d;
}

// --- tempered glass -------------------------------------------------------------------------

QString TemperedGlassCode::pack() const
{
    requireWidth(designId, 8, "design id");
    // unpack() and itemKindOf() recognise the kind by this prefix, so a code without it could not
    // be read back as tempered glass.
    if (!designId.startsWith(QLatin1String("etctmp")))
        doesNotFit(QStringLiteral("tempered-glass design id ") + designId);
    QString t = designId;
    for (qint64 v : sizes)
        t += sixDigits(v, "size");
    // Six digits and 18 zeros fill the 24 characters of a design item's panel set, which keeps the
    // text after the slots at position 273.
    for (qint64 v : slotDistances)
        t += sixDigits(v, "position slot") + QString(18, QLatin1Char('0'));
    t += QStringLiteral("ANxxxx");
    requireWidth(glassTypeId, 2, "glass type id");
    requireWidth(glassSpecId, 2, "glass spec id");
    t += glassTypeId + glassSpecId;
    return t;
}

// The width that was read is not remembered, so packing the result of a 293-character code gives
// the 282-character form.
TemperedGlassCode TemperedGlassCode::unpack(const QString &code)
{
    // Two layouts are in use: the designer's 282 characters with the glass at 279-282, and the
    // full design-item width of 293 with the sash filler "xx" first and the glass at 281-284.
    const bool full = code.size() == 293;
    if ((code.size() != 282 && !full) || !code.startsWith(QLatin1String("etctmp")))
        malformed(QStringLiteral("tempered-glass code of %1 characters").arg(code.size()));
    if (mid1(code, 273, 6) != QLatin1String("ANxxxx"))
        malformed(QStringLiteral("tempered-glass fixed text"));
    // The last nine characters sit where a design item keeps its two part ids and its option list:
    // "xxxx", "xxxx" and "0".
    if (full && (mid1(code, 279, 2) != QLatin1String("xx") || mid1(code, 285, 9) != QLatin1String("xxxxxxxx0")))
        malformed(QStringLiteral("tempered-glass fixed text"));
    TemperedGlassCode t;
    t.designId = mid1(code, 1, 8);
    for (int i = 0; i < 4; ++i)
        t.sizes[size_t(i)] = readSix(code, 9 + 6 * i);
    for (int n = 0; n < 10; ++n) {
        t.slotDistances[size_t(n)] = readSix(code, 33 + 24 * n);
        // These 18 characters must be digits but their values are dropped; pack() writes zeros in
        // their place.
        const QString rest = mid1(code, 39 + 24 * n, 18);
        if (!isAllDigits(rest))
            malformed(QStringLiteral("tempered-glass position slot"));
    }
    const int glass = full ? 281 : 279;
    t.glassTypeId = mid1(code, glass, 2);
    t.glassSpecId = mid1(code, glass + 2, 2);
    return t;
}

// --- gypsum / composite ---------------------------------------------------------------------

QString GypsumItemCode::designId() const
{
    return (composite ? QStringLiteral("etccmp") : QStringLiteral("etcgyp")) + runningNo;
}

QString GypsumItemCode::pack() const
{
    requireWidth(runningNo, 2, "running number");
    if (frameGroupNo < 0 || frameGroupNo > 999)
        doesNotFit(QStringLiteral("frame group %1").arg(frameGroupNo));
    requireWidth(frameProfileField, 5, "frame profile");
    requireWidth(boltPartId, 4, "bolt part");
    // unpack() needs at least one complete set, so a code without sets would be unreadable.
    if (sets.empty())
        doesNotFit(QStringLiteral("no work set"));
    QString t = designId() + QStringLiteral("%1").arg(frameGroupNo, 3, 10, QLatin1Char('0'))
        + frameProfileField + boltPartId;
    // The head is 8 + 3 + 5 + 4 = 20 characters. Numbers in a set have no fixed width, hence the
    // colon before each field; a set is one board field and nine numbers.
    for (const WorkSetCode &w : sets) {
        requireWidth(w.boardPartId, 4, "board part");
        if (w.direction != QLatin1String("X") && w.direction != QLatin1String("Y"))
            doesNotFit(QStringLiteral("board direction ") + w.direction);
        t += QLatin1Char(':') + w.boardPartId + w.direction;
        for (int n : w.numbers) {
            if (n < 0)
                doesNotFit(QStringLiteral("work-set number %1").arg(n));
            t += QLatin1Char(':') + QString::number(n);
        }
    }
    return t;
}

GypsumItemCode GypsumItemCode::unpack(const QString &code)
{
    GypsumItemCode g;
    const QString six = code.left(6);
    if (six == QLatin1String("etccmp"))
        g.composite = true;
    else if (six != QLatin1String("etcgyp"))
        malformed(QStringLiteral("not a gypsum or composite code"));
    if (code.size() < 21)
        malformed(QStringLiteral("gypsum or composite code too short"));
    g.runningNo = mid1(code, 7, 2);
    const QString group = mid1(code, 9, 3);
    if (!isAllDigits(group))
        malformed(QStringLiteral("frame group ") + group);
    g.frameGroupNo = group.toInt();
    g.frameProfileField = mid1(code, 12, 5);
    g.boltPartId = mid1(code, 17, 4);
    const QStringList parts = code.mid(20).split(QLatin1Char(':'));
    // The tail starts with a colon, so part 0 is empty and each set adds ten parts: two sets make
    // 21, while 20 or 22 are refused.
    if (parts.size() < 11 || (parts.size() - 1) % 10 != 0 || !parts[0].isEmpty())
        malformed(QStringLiteral("work sets"));
    // Set k has its board at part 10k - 9 and its numbers at 10k - 8 to 10k; for k = 2 that is 11
    // and 12 to 20.
    for (int k = 1; k * 10 < parts.size(); ++k) {
        WorkSetCode w;
        const QString board = parts[10 * k - 9];
        // The size is tested first because board[4] needs five characters.
        if (board.size() != 5 || (board[4] != QLatin1Char('X') && board[4] != QLatin1Char('Y')))
            malformed(QStringLiteral("board field ") + board);
        w.boardPartId = board.left(4);
        w.direction = board.mid(4);
        for (int i = 0; i < 9; ++i) {
            const QString n = parts[10 * k - 8 + i];
            // Nine digits at most stay within a 32-bit int, so toInt() cannot overflow.
            if (!isAllDigits(n) || n.size() > 9)
                malformed(QStringLiteral("work-set number ") + n);
            w.numbers[size_t(i)] = n.toInt();
        }
        g.sets.push_back(w);
    }
    return g;
}

// --- glass processing -----------------------------------------------------------------------

QString GlassProcessItemCode::pack() const
{
    requireWidth(workTypeKey, 6, "work-type key");
    requireWidth(runningNo, 2, "running number");
    requireWidth(glassTypeId, 2, "glass type");
    requireWidth(glassSpec, 2, "glass spec");
    requireWidth(thickCode, 2, "glass thickness");
    requireWidth(shape, 2, "shape");
    QString t = workTypeKey + runningNo + glassTypeId + glassSpec + thickCode + shape;
    // Sizes follow 16 characters of head and take five each, so the process entries begin after
    // character 46.
    for (double v : sizes)
        t += sizeText(v);
    for (const ProcessEntryCode &p : processes) {
        // The process code may be longer than two characters; the tag may not, because unpack()
        // finds the border by counting two from the right.
        if (p.processCode.size() < 2 || p.processCode.contains(QLatin1Char(':')))
            doesNotFit(QStringLiteral("process code ") + p.processCode);
        requireWidth(p.tag, 2, "process tag");
        t += QLatin1Char(':') + p.processCode + p.tag;
    }
    return t;
}

GlassProcessItemCode GlassProcessItemCode::unpack(const QString &code)
{
    if (!code.startsWith(QLatin1String("etcgpj")) || code.size() < 46)
        malformed(QStringLiteral("glass-processing code"));
    GlassProcessItemCode g;
    g.workTypeKey = mid1(code, 1, 6);
    g.runningNo = mid1(code, 7, 2);
    g.glassTypeId = mid1(code, 9, 2);
    g.glassSpec = mid1(code, 11, 2);
    g.thickCode = mid1(code, 13, 2);
    g.shape = mid1(code, 15, 2);
    for (int i = 0; i < 6; ++i)
        g.sizes[size_t(i)] = readSize(mid1(code, 17 + 5 * i, 5));
    const QString tail = code.mid(46);
    // No tail means no processes. Otherwise it must open with a colon, which makes part 0 empty
    // and lets the loop start at 1.
    if (!tail.isEmpty()) {
        const QStringList parts = tail.split(QLatin1Char(':'));
        if (!parts[0].isEmpty())
            malformed(QStringLiteral("process lines"));
        for (int i = 1; i < parts.size(); ++i) {
            const QString &e = parts[i];
            if (e.size() < 4)
                malformed(QStringLiteral("process entry ") + e);
            g.processes.push_back({e.left(e.size() - 2), e.right(2)});
        }
    }
    return g;
}

// --- extra charge ---------------------------------------------------------------------------

QString ExtraChargeCode::pack() const
{
    // The mode has to be one digit, as no separator follows it: mode 1 with 12.5 gives "ext112.5",
    // read back as 1 and 12.5.
    if (mode < 0 || mode > 9)
        doesNotFit(QStringLiteral("charge mode %1").arg(mode));
    if (!std::isfinite(value))
        doesNotFit(QStringLiteral("charge value"));
    return QStringLiteral("ext") + QString::number(mode) + plainNumber(value);
}

ExtraChargeCode ExtraChargeCode::unpack(const QString &code)
{
    static const QRegularExpression re(QStringLiteral("^ext([0-9])(-?[0-9]+(\\.[0-9]+)?)$"));
    const auto m = re.match(code);
    if (!m.hasMatch())
        malformed(QStringLiteral("extra-charge code ") + code);
    ExtraChargeCode e;
    e.mode = m.captured(1).toInt();
    e.value = m.captured(2).toDouble();
    return e;
}

// Any `which` other than 0 changes the height. A QvError from reading, packing or the range check
// ends as an empty string, so callers test for that instead of catching.
QString TemperedGlassCode::withSize(const QString &code, int which, double shownLength, int lengthMultiplierX)
{
    if (itemKindOf(code) != ItemKind::TemperedGlass)
        return QString();
    try {
        TemperedGlassCode t = unpack(code);
        // Packing and unpacking the length again applies the same rounding and limits as any other
        // packed field.
        t.sizes[which == 0 ? 0 : 1] = unpackLength(packLength(shownLength, lengthMultiplierX));
        return t.pack();
    } catch (const QvError &) {
        return QString();
    }
}

}  // namespace qv::engine

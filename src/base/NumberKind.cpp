/*
 * Turns a declaration string into a NumberSpec and reads typed text against it.
 * ParseNumberDeclaration starts from the limits KindSpec gives, lets a written range replace them,
 * and last trims them to the decimals kept. ReadTyped holds a text against the finished spec, and
 * ReadTypedOrThrow turns its refusal into a NamedError worded by KindExpects. Bounds and typed
 * values are compared as scaled integers, so binary rounding cannot move a value across a limit;
 * the double is made only after a value has passed.
 */
#include "base/NumberKind.h"

#include <array>
#include <algorithm>
#include "base/Errors.h"
#include "base/NamedMessage.h"

namespace qv {

namespace {

ExactDecimal whole(qint64 v) { return {Int128(v), 0}; }
ExactDecimal decimal(qint64 units, int scale) { return {Int128(units), scale}; }

struct KindRow {
    NumberKind kind;
    const char *name;
};
// Both lookups search by value, so the order of rows is free. A kind without a row has an empty
// KindName and cannot be declared.
constexpr std::array<KindRow, 13> kKinds = {{
    {NumberKind::Text, "text"},       {NumberKind::Count, "count"},   {NumberKind::StockCount, "stock"},
    {NumberKind::Whole, "whole"},     {NumberKind::Length, "length"}, {NumberKind::Area, "area"},
    {NumberKind::Weight, "weight"},   {NumberKind::Money, "money"},   {NumberKind::Price, "price"},
    {NumberKind::Percent, "percent"}, {NumberKind::Rate, "rate"},     {NumberKind::Key, "key"},
    {NumberKind::Port, "port"},
}};

Int128 pow10(int n) { Int128 p = 1; while (n-- > 0) p *= 10; return p; }

// -1, 0, 1 as a is below, equal to or above b.
int compare(ExactDecimal a, ExactDecimal b)
{
    // Both sides are brought to the finer scale first: 100 against 99.99 compares 10000 with 9999.
    const int scale = std::max(a.scale, b.scale);
    const Int128 x = a.units * pow10(scale - a.scale), y = b.units * pow10(scale - b.scale);
    return x < y ? -1 : x > y ? 1 : 0;
}

QString plain(ExactDecimal v)
{
    const bool negative = v.units < 0;
    Int128 u = negative ? -v.units : v.units;
    QString digits;
    // Runs at least once, so zero still gives a digit. The padding after it leaves a digit before
    // the point: 5 at scale 2 becomes "005" and prints as 0.05.
    do { digits.prepend(QChar(char16_t('0' + int(u % 10)))); u /= 10; } while (u > 0);
    while (digits.size() <= v.scale) digits.prepend(QLatin1Char('0'));
    QString intPart = digits.left(digits.size() - v.scale), frac = digits.right(v.scale);
    while (frac.endsWith(QLatin1Char('0'))) frac.chop(1);
    // Working from the right keeps the positions still to come valid: 1234567 gets its commas at
    // 4, then at 1.
    for (int i = intPart.size() - 3; i > 0; i -= 3) intPart.insert(i, QLatin1Char(','));
    return (negative ? QStringLiteral("-") : QString()) + intPart + (frac.isEmpty() ? QString() : QLatin1Char('.') + frac);
}

// Digits with at most one point, a leading minus when allowed, and commas only between groups of
// three digits before the point ("4,999.50", "12,345,678"); nullopt for anything else.
std::optional<ExactDecimal> readPlainDecimal(const QString &typed, bool allowMinus)
{
    QString t = typed.trimmed();
    bool negative = false;
    if (t.startsWith(QLatin1Char('-'))) {
        if (!allowMinus) return std::nullopt;
        negative = true;
        t.remove(0, 1);
    }
    const qsizetype point = t.indexOf(QLatin1Char('.'));
    const QString intPart = point < 0 ? t : t.left(point);
    const QString frac = point < 0 ? QString() : t.mid(point + 1);
    if (intPart.contains(QLatin1Char(','))) {
        const QStringList groups = intPart.split(QLatin1Char(','));
        // Refuses ",500" and "1234,567". Characters other than digits inside a group are left to
        // the digit loop below.
        if (groups.first().isEmpty() || groups.first().size() > 3) return std::nullopt;
        for (qsizetype i = 1; i < groups.size(); ++i)
            if (groups[i].size() != 3) return std::nullopt;
    }
    if (frac.contains(QLatin1Char(','))) return std::nullopt;
    // A point says decimals follow: "2." in a box of whole numbers is a decimal point, not a 2.
    if (point >= 0 && frac.isEmpty()) return std::nullopt;
    QString digits = intPart;
    digits.remove(QLatin1Char(','));
    // Refuses an empty text or a lone minus; ".5" passes, as units 5 at scale 1.
    if (digits.isEmpty() && frac.isEmpty()) return std::nullopt;
    ExactDecimal d;
    int count = 0;
    for (QChar c : digits + frac) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;  // another script's digits too
        // Leading zeros count too. Thirty digits fit an Int128, and the check comes before the
        // multiplication that would add one more.
        if (++count > 30) return std::nullopt;
        d.units = d.units * 10 + (c.unicode() - '0');
    }
    d.scale = int(frac.size());
    if (d.scale > 18) return std::nullopt;
    if (negative) d.units = -d.units;
    return d;
}

}  // namespace

QString KindName(NumberKind kind)
{
    for (const KindRow &r : kKinds)
        if (r.kind == kind) return QString::fromLatin1(r.name);
    return {};
}

NumberSpec KindSpec(NumberKind kind, int lengthMultiplier)
{
    NumberSpec s;
    s.kind = kind;
    // A multiplier of zero or less becomes 1, since ReadTyped divides lengths by it.
    s.lengthMultiplier = lengthMultiplier > 0 ? lengthMultiplier : 1;
    switch (kind) {
    case NumberKind::Text: break;
    case NumberKind::Count: s.min = whole(1); s.max = whole(32767); break;
    case NumberKind::StockCount: s.min = whole(0); s.max = whole(32767); break;
    case NumberKind::Whole: s.min = whole(0); s.max = whole(2147483647); break;
    case NumberKind::Length:
        // 99,999.99 cm; a millimetre login types ten times that with one decimal less.
        s.decimals = s.lengthMultiplier >= 10 ? 1 : 2;
        s.min = whole(0);
        // Both are the same length: 9999999 at scale 1 is 999,999.9 mm, at scale 2 it is 99,999.99
        // cm.
        s.max = s.lengthMultiplier >= 10 ? decimal(9999999, 1) : decimal(9999999, 2);
        break;
    case NumberKind::Area: s.decimals = 4; s.min = whole(0); s.max = decimal(99999999999, 4); break;
    case NumberKind::Weight: s.decimals = 3; s.min = whole(0); s.max = decimal(999999999, 3); break;
    case NumberKind::Money: s.decimals = 2; s.min = whole(0); s.max = decimal(99999999999, 2); break;
    case NumberKind::Price: s.decimals = 4; s.min = whole(0); s.max = decimal(9999999999999, 4); break;
    case NumberKind::Percent: s.decimals = 2; s.min = whole(0); s.max = whole(100); break;
    case NumberKind::Rate: s.decimals = 4; s.min = whole(0); s.max = decimal(99999999, 4); break;
    case NumberKind::Key: s.min = whole(1); s.max = whole(2147483647); break;
    case NumberKind::Port: s.min = whole(1); s.max = whole(65535); break;
    }
    return s;
}

namespace {
// v with at most `decimals` decimals and a whole multiple of `multipleOf`, towards zero.
ExactDecimal floorTo(ExactDecimal v, int decimals, qint64 multipleOf)
{
    while (v.scale > decimals) {
        v.units /= 10;
        --v.scale;
    }
    // Only at scale 0 do the units count wholes, so only there is the remainder one of the typed
    // value.
    if (multipleOf > 1 && v.scale == 0) v.units -= v.units % multipleOf;
    return v;
}

// A spec keeping `kept` decimals of its kind's own unit (centimetres for a length).
void keepDecimals(NumberSpec &s, int kept)
{
    // Decimals of the typed unit: a millimetre login types ten of the kind's unit, one place less.
    int typedPlaces = kept;
    // "length/0" with multiplier 10 goes from 0 places to -1. The lines below turn that into no
    // decimals and multiples of 10, and the maximum of 999,999.9 drops to 999,990, the largest
    // value that can still be typed.
    for (int m = s.kind == NumberKind::Length ? s.lengthMultiplier : 1; m >= 10; m /= 10) --typedPlaces;
    // Keeping can only narrow: "money/4" stays at 2 decimals.
    s.decimals = std::min(s.decimals, std::max(typedPlaces, 0));
    for (; typedPlaces < 0; ++typedPlaces) s.multipleOf *= 10;
    s.max = floorTo(s.max, s.decimals, s.multipleOf);
}
}  // namespace

std::optional<NumberSpec> ParseNumberDeclaration(const QString &declaration, int lengthMultiplier)
{
    QString d = declaration.trimmed();
    // Taken off first, or the mark would end up in the name or in the upper bound and make it
    // unreadable.
    const bool blankIsZero = d.endsWith(QLatin1Char('?'));
    if (blankIsZero) d.chop(1);
    const qsizetype colon = d.indexOf(QLatin1Char(':'));
    QString name = colon < 0 ? d : d.left(colon);
    std::optional<int> kept;
    if (const qsizetype slash = name.indexOf(QLatin1Char('/')); slash >= 0) {
        bool ok = false;
        const int n = name.mid(slash + 1).toInt(&ok);
        // Comparing with the number written back refuses other spellings that toInt accepts, such
        // as "+1" or "01".
        if (!ok || n < 0 || n > 18 || name.mid(slash + 1) != QString::number(n)) return std::nullopt;
        kept = n;
        name = name.left(slash);
    }
    const KindRow *row = nullptr;
    for (const KindRow &r : kKinds)
        if (name == QLatin1String(r.name)) row = &r;
    if (!row) return std::nullopt;
    NumberSpec s = KindSpec(row->kind, lengthMultiplier);
    s.blankIsZero = blankIsZero;
    if (colon >= 0) {
        if (row->kind == NumberKind::Text) return std::nullopt;
        // "min-max", where min may carry its own minus sign ("-100-100").
        const QString range = d.mid(colon + 1);
        // The search starts at 1 to step over a minus sign of the lower bound: "-100-100" splits
        // at 4 into -100 and 100. The upper bound may not be negative.
        const qsizetype dash = range.indexOf(QLatin1Char('-'), 1);
        if (dash < 0) return std::nullopt;
        const auto lo = readPlainDecimal(range.left(dash), true), hi = readPlainDecimal(range.mid(dash + 1), false);
        if (!lo || !hi || compare(*lo, *hi) > 0) return std::nullopt;
        s.min = *lo;
        s.max = *hi;
        // A bound finer than the kind raises the decimals, so that the bound itself can be typed.
        s.decimals = std::max({s.decimals, lo->scale, hi->scale});
    }
    // Comes after the range so that a written maximum is trimmed too: "money/0:0-999.99" ends at
    // 999.
    if (kept) {
        if (row->kind == NumberKind::Text) return std::nullopt;
        keepDecimals(s, *kept);
    }
    return s;
}

std::optional<TypedValue> ReadTyped(const NumberSpec &spec, const QString &text)
{
    if (spec.kind == NumberKind::Text) return std::nullopt;
    TypedValue v;
    if (text.trimmed().isEmpty()) {
        if (!spec.blankIsZero) return std::nullopt;
        v.blank = true;
        return v;
    }
    // With a minimum of zero or more, a minus sign is refused outright, even in "-0".
    const auto d = readPlainDecimal(text, spec.min.units < 0);
    // Decimals are counted as typed, trailing zeros included, so "5.0" is refused where none are
    // allowed.
    if (!d || d->scale > spec.decimals) return std::nullopt;
    if (spec.multipleOf > 1 && (d->scale != 0 || d->units % spec.multipleOf != 0)) return std::nullopt;
    if (compare(*d, spec.min) < 0 || compare(*d, spec.max) > 0) return std::nullopt;
    v.exact = *d;
    v.value = double(d->units) / double(pow10(d->scale));
    // Only the double is converted: 1250 typed with multiplier 10 gives 125, while exact keeps
    // 1250.
    if (spec.kind == NumberKind::Length) v.value /= spec.lengthMultiplier;
    return v;
}

QString KindExpects(const NumberSpec &spec)
{
    if (spec.kind == NumberKind::Text) return QString();
    QString s = spec.decimals == 0 ? QStringLiteral("จำนวนเต็ม ") : QString();
    s += plain(spec.min) + QStringLiteral(" ถึง ") + plain(spec.max);
    if (spec.decimals > 0) s += QStringLiteral(" ทศนิยมไม่เกิน %1 ตำแหน่ง").arg(spec.decimals);
    if (spec.multipleOf > 1) s += QStringLiteral(" ทีละ %1").arg(spec.multipleOf);
    if (spec.kind == NumberKind::Percent) s += QStringLiteral(" %");
    return s;
}

TypedValue ReadTypedOrThrow(const NumberSpec &spec, const QString &text, const QString &boxName)
{
    if (const auto v = ReadTyped(spec, text)) return *v;
    const QString expects = KindExpects(spec);
    // KindExpects is empty for a Text spec, which ReadTyped always refuses; the box name then
    // stands alone, without a colon.
    const QString name = boxName.isEmpty() ? expects : expects.isEmpty() ? boxName : boxName + QStringLiteral(": ") + expects;
    // Both arguments go in by one arg call, so a "%1" within the typed text is not taken for a
    // placeholder.
    throw NamedError(err::InvalidValue, name, QString(), QStringLiteral("not a %1: \"%2\"").arg(KindName(spec.kind), text));
}

void ThrowListFull(const QString &listName, qint64 limit)
{
    throw NamedError(err::ListFull, QStringLiteral("%1: สูงสุด %2 รายการ").arg(listName, formatCount(double(limit))), QString(),
                     QStringLiteral("list full: %1 (%2)").arg(listName).arg(limit));
}

}  // namespace qv

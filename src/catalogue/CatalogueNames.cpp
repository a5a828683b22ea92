/*
 * Builds the names and SQL types of the wide catalogue columns by joining a fixed prefix to ids
 * that have passed a pattern check. The yes/no checks rest on one hand-written matcher; the
 * accessors wrap them and throw through a single refusal helper. Specs are made from accessors,
 * column names from specs or accessors, and the family functions pair those names with a table and
 * a type for the code that adds columns. No state is kept between calls, so they can come in any
 * order.
 */
#include "catalogue/CatalogueNames.h"

#include "base/Errors.h"
#include "base/NextKey.h"

namespace qv::catalogue::names {

namespace {

// The id patterns, checked by hand: the calculation asks for column names line by line, and a
// regular expression per name cost more than the rest of the line.
//   colour id          ^[0-9]{2}$
//   thickness id       ^[0-9A-Za-z]{2}$
//   group number text  ^[1-9][0-9]{0,4}$
//   process code       ^([0-9]{2}|[1-9][0-9]{2})$
enum { ColourPattern, ThicknessPattern, GroupPattern, ProcessPattern };

// ASCII digits only: QChar::isDigit would also accept digits of other scripts, which would then
// end up in a column name.
bool digit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }
bool alnum(QChar c)
{
    const char16_t u = c.unicode();
    return digit(c) || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}
// True for an empty text as well, so callers test the length themselves.
bool allDigits(QStringView t)
{
    for (QChar c : t)
        if (!digit(c))
            return false;
    return true;
}

// The length is tested first in each case, which keeps text[0] and text[1] within bounds for empty
// or short input. As a group number "12" passes, while "012", "0" and "100000" fail; as a process
// code "07" and "100" pass, "007" fails.
bool matches(const QString &text, int which)
{
    const qsizetype n = text.size();
    switch (which) {
    case ColourPattern:
        return n == 2 && allDigits(text);
    case ThicknessPattern:
        return n == 2 && alnum(text[0]) && alnum(text[1]);
    case GroupPattern:
        return n >= 1 && n <= 5 && text[0] != QLatin1Char('0') && allDigits(text);
    case ProcessPattern:
        return (n == 2 && allDigits(text)) || (n == 3 && text[0] != QLatin1Char('0') && allDigits(text));
    }
    return false;
}

[[noreturn]] void refuse(const QString &what, const QString &value)
{
    // The two-argument form of arg() fills both places in one pass, so a "%1" inside the refused
    // value is shown as it is and not replaced.
    throw QvError(err::InvalidValue, QStringLiteral("invalid %1: \"%2\"").arg(what, value));
}

qint64 checkedGroup(qint64 group)
{
    if (!isGroupNumber(group))
        refuse(QStringLiteral("group number"), QString::number(group));
    return group;
}

// "f" or "c" for the frame kinds F and C.
QString frameLetter(const QString &kind)
{
    // The comparison is case-sensitive: "F" gives "f", but a kind passed as "f" is refused.
    if (!isFrameKind(kind))
        refuse(QStringLiteral("frame kind"), kind);
    return kind.toLower();
}

const QString kAluinfo = QStringLiteral("aluinfo");
const QString kAlucost = QStringLiteral("alucost");
const QString kAlustockm = QStringLiteral("alustockm");
const QString kPartprice = QStringLiteral("partprice");
const QString kGlsthick = QStringLiteral("glsthick");

// The digits bound what a column can hold: decimal(4,1) goes up to 999.9, decimal(7,2) up to
// 99999.99, decimal(3,0) up to 999 and decimal(5,3) up to 99.999.
const QString kDiscountType = QStringLiteral("decimal(4,1) null default 0");
const QString kPriceType = QStringLiteral("decimal(7,2) null default 0");
const QString kStockType = QStringLiteral("decimal(3,0) null default 0");
const QString kWeightType = QStringLiteral("decimal(5,3) null default 0");

}  // namespace

bool isColourId(const QString &id) { return matches(id, ColourPattern); }
bool isThicknessId(const QString &id) { return matches(id, ThicknessPattern); }
bool isItemSpec(const QString &spec)
{
    return spec.size() == 4 && isColourId(spec.left(2)) && isThicknessId(spec.mid(2));
}
// The same limit stands as five digits in the group pattern and as the top of the group key range
// in CatalogueGroups.cpp; the three must change together.
bool isGroupNumber(qint64 number) { return number >= 1 && number <= 99999; }
bool isGroupNumberText(const QString &text) { return matches(text, GroupPattern); }
bool isFrameKind(const QString &kind) { return kind == QLatin1String("F") || kind == QLatin1String("C"); }
bool isCatalogueKind(const QString &kind)
{
    return kind == QLatin1String("A") || kind == QLatin1String("P") || isFrameKind(kind);
}
bool isProcessCode(const QString &code) { return matches(code, ProcessPattern); }
bool isProfileSpec(const QString &spec)
{
    if (isItemSpec(spec))
        return true;
    // The two forms can't be confused, even at equal length: "f123" has four characters but
    // doesn't start with a digit, so it fails as an item spec and is read as group 123. The size
    // test also guards spec[0] on an empty text. "F7" and "f07" are refused.
    return spec.size() >= 2 && (spec[0] == QLatin1Char('f') || spec[0] == QLatin1Char('c'))
        && isGroupNumberText(spec.mid(1));
}

// Returns a reference to the argument itself, as the other accessors do: given a temporary, the
// result must be used or copied within the same expression.
const QString &colourId(const QString &id)
{
    if (!isColourId(id))
        refuse(QStringLiteral("colour id"), id);
    return id;
}

const QString &thicknessId(const QString &id)
{
    if (!isThicknessId(id))
        refuse(QStringLiteral("thickness id"), id);
    return id;
}

const QString &processCode(const QString &code)
{
    if (!isProcessCode(code))
        refuse(QStringLiteral("process code"), code);
    return code;
}

QString colourIdFromNumber(qint64 number)
{
    // Zero is refused although "00" passes as a colour id, because that id stands for parts
    // without colour and not for a numbered colour.
    if (number < 1 || number > 99)
        refuse(QStringLiteral("colour number"), QString::number(number));
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

QString nextProcessCode(const QString &lastCode)
{
    if (lastCode.isEmpty())
        return QStringLiteral("01");
    processCode(lastCode);
    // toInt() reads base ten, so the leading zero does no harm: "08" gives 9, stored as "09". A
    // three-digit code such as "100" passes the check above, yet its successor 101 is over the top
    // and ends in the full-list message too.
    const int next = lastCode.toInt() + 1;
    // Two characters: the glass-process designer and every item code keep a process code in two, and
    // a code names price columns, so none is given twice.
    if (next > kGlassProcessTop)
        KeyRangeFull({.list = QStringLiteral("งานแปรรูปกระจก"), .top = kGlassProcessTop});
    return QStringLiteral("%1").arg(next, 2, 10, QLatin1Char('0'));
}

QString itemSpec(const QString &colour, const QString &thickness)
{
    return colourId(colour) + thicknessId(thickness);
}

QString frameSpec(const QString &kind, qint64 groupNumber)
{
    return frameLetter(kind) + QString::number(checkedGroup(groupNumber));
}

const QString &profileSpec(const QString &spec)
{
    if (!isProfileSpec(spec))
        refuse(QStringLiteral("profile spec"), spec);
    return spec;
}

QString discountColumn(const QString &colour) { return QStringLiteral("dis") + colourId(colour); }
QString priceColumn(const QString &colour, const QString &thickness) { return QStringLiteral("p") + itemSpec(colour, thickness); }
QString stockColumn(const QString &colour, const QString &thickness) { return QStringLiteral("s") + itemSpec(colour, thickness); }
QString costColumn(const QString &colour, const QString &thickness) { return QStringLiteral("c") + itemSpec(colour, thickness); }
// Takes either form of spec: "0312" gives p0312, and "f7" gives pf7, the same name
// framePriceColumn builds from kind F and group 7.
QString priceColumnForSpec(const QString &spec) { return QStringLiteral("p") + profileSpec(spec); }
QString stockColumnForSpec(const QString &spec) { return QStringLiteral("s") + profileSpec(spec); }
QString costColumnForSpec(const QString &spec) { return QStringLiteral("c") + profileSpec(spec); }
QString weightColumn(const QString &thickness) { return QStringLiteral("wxx") + thicknessId(thickness); }

QString frameDiscountColumn(const QString &kind, qint64 group) { return QStringLiteral("dis") + frameSpec(kind, group); }
QString framePriceColumn(const QString &kind, qint64 group) { return QStringLiteral("p") + frameSpec(kind, group); }
QString frameStockColumn(const QString &kind, qint64 group) { return QStringLiteral("s") + frameSpec(kind, group); }
QString frameCostColumn(const QString &kind, qint64 group) { return QStringLiteral("c") + frameSpec(kind, group); }

// All four part families live in partprice, so the letters after "pt" are what keeps them apart:
// colour 03 has pt03, pti03, ptm03 and pts03.
QString partPriceColumn(const QString &colour) { return QStringLiteral("pt") + colourId(colour); }
QString partCostColumn(const QString &colour) { return QStringLiteral("pti") + colourId(colour); }
QString partMainStockColumn(const QString &colour) { return QStringLiteral("ptm") + colourId(colour); }
QString partSubStockColumn(const QString &colour) { return QStringLiteral("pts") + colourId(colour); }

QString partColourOf(const QString &itemColour)
{
    // "AN" must be caught before the check, since letters are not a colour id and would be
    // refused.
    if (itemColour == QLatin1String("AN"))
        return QStringLiteral("00");
    return colourId(itemColour);
}

QString processPriceColumn(const QString &code) { return QStringLiteral("gt_") + processCode(code); }

std::vector<WideColumn> colourColumns(const QString &colour)
{
    // The names are all built before the list is returned, so a bad colour id throws and the
    // caller gets no partial list.
    return {
        {kAluinfo, discountColumn(colour), kDiscountType},
        {kPartprice, partPriceColumn(colour), QStringLiteral("decimal(9,2) null default 0")},
        {kPartprice, partCostColumn(colour), QStringLiteral("decimal(9,2) null default 0")},
        {kPartprice, partMainStockColumn(colour), QStringLiteral("decimal(4,0) null default 0")},
        {kPartprice, partSubStockColumn(colour), QStringLiteral("decimal(6,1) null default 0")},
    };
}

std::vector<WideColumn> thicknessColumns(const QString &colour, const QString &thickness)
{
    return {
        {kAluinfo, priceColumn(colour, thickness), kPriceType},
        {kAlustockm, stockColumn(colour, thickness), kStockType},
        {kAlucost, costColumn(colour, thickness), kPriceType},
    };
}

WideColumn weightColumnDef(const QString &thickness)
{
    return {kAluinfo, weightColumn(thickness), kWeightType};
}

std::vector<WideColumn> groupColumns(const QString &kind, qint64 group)
{
    if (kind == QLatin1String("A") || kind == QLatin1String("P")) {
        // The number is checked even though these kinds add no columns: saveNewGroupOnce calls
        // this function just to have a bad number refused before it stores anything.
        checkedGroup(group);
        return {};
    }
    if (!isFrameKind(kind))
        refuse(QStringLiteral("catalogue kind"), kind);
    return {
        {kAluinfo, frameDiscountColumn(kind, group), kDiscountType},
        {kAluinfo, framePriceColumn(kind, group), kPriceType},
        {kAlustockm, frameStockColumn(kind, group), kStockType},
        {kAlucost, frameCostColumn(kind, group), kPriceType},
    };
}

WideColumn processColumnDef(const QString &code)
{
    // Unlike the other types this one has no default of 0, so rows already in glsthick hold null
    // in the new column until a price is written.
    return {kGlsthick, processPriceColumn(code), QStringLiteral("decimal(6,2)")};
}

}  // namespace qv::catalogue::names

// The aluminium lines of a formula (profile, colour and thickness, stock bars and use groups) and
// what the material run books of every line.
#include "engine/Engine.h"
#include <cmath>
#include "base/Errors.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "engine/EngineLines.h"
#include "engine/GlassShape.h"
#include "engine/GlassSheet.h"
#include "engine/ItemCode.h"

namespace qv::engine {

using namespace lineops;

// ===== aluminium lines =======================================================================

// The name of the id pair from the ones built before; an id the names module refuses is asked
// (and refused) again each time, as it is never kept.
template <class Make>
QString Engine::knownColumn(std::vector<NamedColumn> &known, const QString &colour, const QString &thick, Make &&make)
{
    for (const NamedColumn &k : known)
        if (k.colour == colour && k.thick == thick)
            return k.name;
    QString name = make();
    if (known.size() >= 64)  // a run names a handful; more is no run of this workshop
        known.clear();
    known.push_back({colour, thick, name});
    return name;
}

QString Engine::priceColumnOf(const QString &colour, const QString &thick) const
{
    return knownColumn(priceColumns_, colour, thick, [&] { return names::priceColumn(colour, thick); });
}

QString Engine::weightColumnOf(const QString &thick) const
{
    return knownColumn(weightColumns_, QString(), thick, [&] { return names::weightColumn(thick); });
}

QString Engine::discountColumnOf(const QString &colour) const
{
    return knownColumn(discountColumns_, colour, QString(), [&] { return names::discountColumn(colour); });
}

QString Engine::partPriceColumnOf(const QString &colour) const
{
    return knownColumn(partPriceColumns_, colour, QString(), [&] { return names::partPriceColumn(colour); });
}

const Engine::ProfilePrice &Engine::profilePrice(const CatRow &priceRow, const QString &colour, const QString &thick)
{
    const PricedRowKey key{&priceRow, colour, thick};
    if (const auto known = profilePrices_.constFind(key); known != profilePrices_.constEnd())
        return *known;
    // The price row is read with the weight column of the thickness: without one the statement
    // is rejected, weighed line or not.
    const QString weightColumn = weightColumnOf(thick);
    priceRow.value(weightColumn);
    // Unit price per length unit from the bar price, the colour's discount and the bar length.
    ProfilePrice p;
    p.barPrice = priceRow.number(priceColumnOf(colour, thick));
    const double P = p.barPrice;
    const double D = priceRow.number(discountColumnOf(colour));
    const double U = priceRow.number(QStringLiteral("al_uncl"));
    p.unitPrice = store(quotient(quotient(P - P * D / 100, U), cfg.LengthMultiplier));
    try {
        p.weight = priceRow.number(weightColumn);
    } catch (const QvError &) {
        // Raised by the weighed line that reads it, as it always was.
    }
    p.weightOr = priceRow.numberOr(weightColumn, 0);
    return *profilePrices_.insert(key, p);
}

const QString &Engine::lineSpecOf(const QString &colour, const QString &thick)
{
    if (colour != lineSpec_.colour || thick != lineSpec_.thick || lineSpec_.name.isEmpty())
        lineSpec_ = {colour, thick, colour + thick};
    return lineSpec_.name;
}

template <class Read>
const QString &Engine::knownName(QHash<QString, QString> &names, LastName &last, const QString &id, Read &&read)
{
    if (last.asked && last.id == id)
        return last.name;
    const auto known = names.constFind(id);
    const QString name = known != names.constEnd() ? *known : *names.insert(id, read());
    last = {id, name, true};
    return last.name;
}

const QString &Engine::colourName(const QString &colour)
{
    return knownName(colourNames_, lastColour_, colour, [&] {
        return requireRow(catalogue.colour(colour), [&] { return QStringLiteral("colour ") + colour; }).text(QStringLiteral("ac_desc"));
    });
}

const QString &Engine::thickName(const QString &thick)
{
    return knownName(thickNames_, lastThick_, thick, [&] {
        return requireRow(catalogue.thickness(thick), [&] { return QStringLiteral("thickness ") + thick; }).text(QStringLiteral("at_desc"));
    });
}

double Engine::aluminiumLineWork(const CatRow &priceRow, const QString &colour, const QString &thick)
{
    const ProfilePrice &price = profilePrice(priceRow, colour, thick);
    const double P = price.barPrice;
    ref(s.LineUnitPrice, s.LineNo) = price.unitPrice;
    xUpCost();
    Unit_Price();

    // Curved pieces measure the panel set their length reference names.
    const QString xy = lineField(PieceField::XY);
    if (letter(xy) == u'C' || letter(xy) == u'E' || letter(xy) == u'O') {
        const QString lengthRef = lineField(PieceField::LengthRef);
        if (lineNumberOf(lengthRef) < 0 && lengthRef.size() >= 2) {
            const QChar c = lengthRef[1];
            double W = 0, H = 0;
            if (c >= QLatin1Char('1') && c <= QLatin1Char('9')) {
                const size_t k = size_t(c.unicode() - '1');
                W = quotient(s.PanelW[k].toDouble(), cfg.LengthMultiplierX);
                H = quotient(s.PanelH[k].toDouble(), cfg.LengthMultiplierX);
            } else if (c == QLatin1Char('0')) {
                // The item's own sizes.
                W = item().width.required();
                H = item().height.required();
            } else {
                throw QvError(err::TypeMismatch, QStringLiteral("curved piece on ") + lengthRef);
            }
            const double len = letter(xy) == u'C' ? (W + H) * 3.14159 / 2 : (W + H) * 3.14159;
            ref(s.LineLength, s.LineNo) = store(len);
        }
    }

    if (!s.OptionTag.isEmpty())
        xTagOption2();
    AluOverUse();
    // Kilograms per metre of the thickness; the length in the login's unit over AreaUnitFactor
    // is metres. Only a weighed line needs the weight: a profile without one weighs nothing in
    // the item's totals rather than stopping its price.
    const double metres = at(s.LineLength, s.LineNo).toDouble() / cfg.AreaUnitFactor;
    const int wc = at(s.LineWeightCount, s.LineNo);
    if (wc != 0)
        s.WeighedWeight += store(metres * (price.weight ? *price.weight : priceRow.number(weightColumnOf(thick))) * wc);
    s.ItemAluWeight += store(metres * price.weightOr * at(s.LineCount, s.LineNo));
    return P;
}

void Engine::aluminiumFrameLine()
{
    s.LineProfileKind = QStringLiteral("F");
    const double named = materialNumber();
    const CatRow &profile = requireRow(catalogue.profileByNo(named), [&] { return QStringLiteral("profile %1").arg(named); });
    const qint64 m = qint64(named);
    ref(materials.ProfileKind, m) = QStringLiteral("F");
    s.WorkColour = profile.number(QStringLiteral("al_group")) == 5 ? QStringLiteral("01") : s.ColourId;
    const QString thickCode = lineField(PieceField::ThickCode);
    s.FrameThickId = thickCode != QLatin1String("00") ? thickCode : s.ItemFrameThick;
    ref(materials.ProfileThickId, m) = s.FrameThickId;
    s.LineThick = s.FrameThickId;
    if (lineField(PieceField::Kind) == QLatin1String("N") && s.ColourId != s.Colour2Id) {
        s.WorkColour = s.Colour2Id;
        ref(materials.ProfileColour2, m) = s.Colour2Id;
    }
    const QString c = s.WorkColour;
    const QString t = s.FrameThickId;
    ref(materials.ProfileColourName, m) = colourName(c);
    ref(materials.ProfileThickName, m) = thickName(t);
    s.LineSpec = lineSpecOf(c, t);

    useGroupWork(profile, c, t);
    xLogicState1();
    if (s.OptionActive == 1)
        xTagOption();
    line_.priceRow = &requireRow(catalogue.profileByNo(materialNumber()), QStringLiteral("profile"));
    aluminiumLineWork(*line_.priceRow, c, t);
}

// A profile with a use group: the group's members give the bar lengths of this colour and
// thickness (the member list selects their price columns).
void Engine::useGroupWork(const CatRow &profile, const QString &c, const QString &t)
{
    const QString useGroup = profile.textOr(QStringLiteral("al_usegroup"));
    if (useGroup == QStringLiteral("ไม่ระบุ") || useGroup.isEmpty())
        return;
    for (const QString &col : {names::discountColumn(c), names::priceColumn(c, t), names::weightColumn(t)})
        profile.value(col);
    xAluminiumFrame(catalogue.useGroupMembers(useGroup));
    xAluminiumUsegroup(profile, useGroup);
    if (profile.textOr(QStringLiteral("al_usegls")) == QLatin1String("00"))
        sAluLength();
}

void Engine::aluminiumSashLine()
{
    s.LineProfileKind = QStringLiteral("W");
    const double named = materialNumber();
    const CatRow &profile = requireRow(catalogue.profileByNo(named), [&] { return QStringLiteral("profile %1").arg(named); });
    ref(materials.ProfileKind, qint64(named)) = QStringLiteral("W");
    s.WorkColour = profile.number(QStringLiteral("al_group")) == 5 ? QStringLiteral("01") : s.ColourId;
    const QString c = s.WorkColour;
    QString t = s.SashThickId;  // before this line's own thickness choice
    const qint64 m0 = qint64(named);
    ref(materials.ProfileColourName, m0) = colourName(c);
    ref(materials.ProfileThickName, m0) = thickName(t);
    s.LineSpec = lineSpecOf(c, t);

    useGroupWork(profile, c, t);
    const qint64 m = qint64(materialNumber());
    ref(materials.ProfileKind, m) = QStringLiteral("W");
    xLogicState1();
    if (s.OptionActive == 1)
        xTagOption();
    const QString thickCode = lineField(PieceField::ThickCode);
    s.SashThickId = thickCode != QLatin1String("00") ? thickCode : s.ItemSashThick;
    ref(materials.ProfileThickId, m) = s.SashThickId;
    s.LineThick = s.SashThickId;
    t = s.SashThickId;
    line_.priceRow = &requireRow(catalogue.profileByNo(double(m)), QStringLiteral("profile"));
    aluminiumLineWork(*line_.priceRow, c, t);
}

// ===== profile and stock-bar choice ==========================================================

void Engine::xAluminiumFrame(const std::vector<const CatRow *> &members)
{
    sizeFromOne(s.UseGroupProfiles, int(members.size()));
    sizeFromOne(s.UseGroupLengths, int(members.size()));
    for (size_t i = 0; i < members.size(); ++i) {
        ref(s.UseGroupLengths, qint64(i + 1)) = plainNumber(cfg.LengthMultiplier * members[i]->number(QStringLiteral("al_uncl")));
        ref(s.UseGroupProfiles, qint64(i + 1)) = int(members[i]->number(QStringLiteral("al_no")));
    }
}

void Engine::xAluminiumUsegroup(const CatRow &namedProfile, const QString &useGroup)
{
    if (namedProfile.textOr(QStringLiteral("al_usegls")) == QLatin1String("00") || s.GlassTypeId == kGN)
        return;
    const CatRow &glass = requireRow(catalogue.glassPrice(s.GlassTypeId, s.GlassSpecId),
                                     [&] { return QStringLiteral("glass ") + s.GlassTypeId + s.GlassSpecId; });
    const QString code = glass.text(QStringLiteral("gp_gt_code"));
    const CatRow *member = catalogue.useGroupMemberForGlass(useGroup, code);
    if (!member)
        return;
    const qint64 alNo = qint64(member->number(QStringLiteral("al_no")));
    ref(s.LineMaterialNo, s.LineNo) = QString::number(alNo);
    ref(materials.ProfileThickId, alNo) = s.ItemFrameThick;
}

void Engine::sAluLength()
{
    const double W = item().width.orZero();
    const double H = item().height.orZero();
    const double q = item().quantity.orZero();
    const double k = cfg.LengthMultiplier;
    const bool even = evenQuantity(q);
    double P = 2 * (W + H);
    double U = 0;
    if (P > 560 * k && P <= 640 * k) U = 1;
    else if (P >= 240 * k && P <= 280 * k) U = 1;
    else if (P >= 300 * k && P <= 320 * k) U = (evennessRead_ = true, even ? 2 : 1);
    else if (P > 320 * k && P <= 360 * k) U = 0;
    else if (P > 360 * k && P < 480 * k) U = (evennessRead_ = true, even ? 1.5 : 0.5);
    else if (P == 480 * k) U = 2;
    else if ((P > 480 * k && P <= 560 * k) || P > 640 * k) { U = 2; P = W + H; }
    else U = 0;

    // What is booked is (scale * q) * per, kept so for the same item in another quantity.
    int member = 0;
    double scale = 1, per = 0;
    if (P > 0 && P <= 280 * k) { member = 1; scale = U; per = 280; }
    else if (P > 280 * k && P <= 360 * k) {
        if (U == 1) { member = 2; per = 360; }
        else if (U == 2) { member = 3; scale = U; per = 360; }
    }
    else if (P > 360 * k && P <= 560 * k) { member = 1; scale = U; per = 280; }
    else if (P > 560 * k && P <= 640 * k) { member = 3; scale = U; per = 640; }
    else return;  // P <= 0 or above 640: no stock bar is chosen
    const double booked = scale * q * per;

    const QString current = at(s.LineMaterialNo, s.LineNo);
    if (current == s.LastStockProfile)
        return;
    s.LastStockProfile = current;
    if (member == 0)
        return;
    // A use group with fewer members than the band names is a fault of the catalogue (error 9).
    const qint64 alNo = at(s.UseGroupProfiles, member);
    ref(s.LineMaterialNo, s.LineNo) = QString::number(alNo);
    ref(materials.ProfileKind, alNo) = s.LineProfileKind;
    ref(materials.ProfileThickId, alNo) = s.LineThick;
    book({Booking::StockLength, alNo, ProfileUseKey{int(alNo), s.WorkColour, s.LineThick}, booked, QString(), true, scale,
          per});
}

// ===== material accumulation =================================================================

void Engine::AluOverUse()
{
    const CatRow &row = requireRow(line_.priceRow, QStringLiteral("profile"));
    const double uncl = row.number(QStringLiteral("al_uncl"));
    const char16_t xy = letter(lineField(PieceField::XY));
    if (letter(row.textOr(QStringLiteral("al_both"))) == u'0' && (xy == u'X' || xy == u'Y'))
        s.BarLimit = store(uncl / 2 * cfg.LengthMultiplier);
    else
        s.BarLimit = store(uncl * cfg.LengthMultiplier);
}

void Engine::Supply2Use()
{
    const QString cls = at(s.LineClass, s.LineNo);
    const double q = item().quantity.orZero();
    // What a set takes, times the row's quantity.
    auto bookPart = [this, q](qint64 ptNo, double perSet) {
        ref(materials.PartQty, ptNo);  // a part number the catalogue has no slot for: error 9
        // Listed in the colour the item priced it in, whatever item the run calculates last.
        book({Booking::Part, ptNo, ProfileUseKey{int(ptNo), s.WorkColour, QString()}, perSet * q, QString(), true, 1, perSet});
    };
    const double n = at(s.LineCount, s.LineNo);
    const Fixed L = at(s.LineLength, s.LineNo);
    const double LM = cfg.LengthMultiplier;

    const char16_t kind = letter(cls);
    if (kind == u'A') {
        if (!cfg.NoAluminiumTotalsGroup.isEmpty() && cfg.OemGroup == cfg.NoAluminiumTotalsGroup)
            return;
        const char16_t xy = letter(lineField(PieceField::XY));
        if (xy != u'X' && xy != u'Y')
            return;
        // A line the aluminium work did not price (an item without aluminium colour) cut nothing.
        if (!line_.priceRow)
            return;
        const CatRow &row = *line_.priceRow;
        const qint64 m = qint64(materialNumber());
        const Fixed U = store(row.number(QStringLiteral("al_uncl")) * LM);
        const Fixed B = s.BarLimit;
        const Fixed threshold = store(320.5 * LM);
        // The same booking per profile (the design's totals) and per profile, colour and
        // thickness (what the aluminium list shows).
        const ProfileUseKey key{int(m), s.WorkColour, s.LineThick};
        auto addBars = [&](double scale) { book({Booking::Bars, m, key, scale * q * n, QString(), true, scale, n}); };
        if (B < L && L < U) {
            addBars(1);
        } else if (L <= B && L < threshold) {
            const double perSet = L.toDouble() / LM * n;
            book({Booking::Length, m, key, perSet * q, QString(), true, 1, perSet});
        } else if (L <= B && L >= threshold) {
            addBars(L == B ? 1 : 0.5);
        } else if (L > B && L >= U) {
            addBars(1.5);
        }
    } else if (kind == u'P') {
        // The quantity the line's amount was priced on, once per set of the item: the list and
        // the order count what the price counted (a seal priced per piece is ordered per piece).
        const double perSet = at(s.LinePricedQty, s.LineNo).toDouble();
        const CatRow &loaded = requireRow(line_.loadedPart, QStringLiteral("part"));
        if (loaded.number(QStringLiteral("pt_group")) == 2) {
            const QString partNo = loaded.textOr(QStringLiteral("pt_partno")).trimmed();
            if (isOneOf(partNo, {"2", "3", "4", "5"})) {
                const CatRow &matched = requireRow(line_.matchedPart, QStringLiteral("matched part"));
                bookPart(qint64(matched.number(QStringLiteral("pt_no"))), perSet);
            } else if (line_.matchedPart) {
                bookPart(qint64(line_.matchedPart->number(QStringLiteral("pt_no"))), perSet);
            }
        } else {
            bookPart(qint64(materialNumber()), perSet);
        }
    } else if (kind == u'G') {
        if (s.GlassTypeId == kGN)
            return;
        const int g = s.GlassCount;
        // Made in one piece: every glass line of a run books one, and a text joined part by part
        // is made again with each part.
        const QString &desc = at(s.GlassDesc, g), &sheet = at(s.GlassSheetText, g);
        const QString count = plainNumber(q * n), price = plainNumber(at(s.GlassPiecePrice, g).toDouble());
        const QString number = item().numberText();
        static const QString itemWord = QStringLiteral("(แบบงานที่ "), curved = QStringLiteral(" *ดัดโค้ง*");
        const bool bent = letter(lineField(PieceField::Kind)) == u'C';
        QString entry;
        entry.reserve(desc.size() + sheet.size() + count.size() + price.size() + itemWord.size() + number.size()
                      + (bent ? curved.size() : 0) + s.GlassTypeId.size() + s.GlassSpecId.size() + 7);
        entry.append(desc).append(QLatin1Char('/')).append(sheet).append(QLatin1Char('/')).append(count)
            .append(QLatin1Char('/')).append(price).append(QLatin1Char('/')).append(itemWord).append(number)
            .append(QLatin1Char(')'));
        if (bent)
            entry.append(curved);
        // The glass item, so that its stock is read from its own rows, not another item's of the
        // same sheet size.
        entry.append(QLatin1Char('/')).append(s.GlassTypeId).append(QLatin1Char('/')).append(s.GlassSpecId);
        if (keepCalculations) {
            // The text again for the same item in another quantity or under another number.
            const qsizetype countAt = desc.size() + sheet.size() + 2, midAt = countAt + count.size(),
                            tailAt = midAt + 2 + price.size() + itemWord.size() + number.size();
            glassTexts_.push_back({quint32(bookings_.size()), entry.left(countAt), n,
                                   entry.mid(midAt, tailAt - number.size() - midAt), entry.mid(tailAt)});
        }
        book({Booking::Glass, 0, {}, 0, entry});
    }
}

}  // namespace qv::engine

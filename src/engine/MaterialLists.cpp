#include "engine/MaterialLists.h"
#include <QColor>
#include <algorithm>
#include <array>
#include <optional>
#include <QHash>
#include <QStringBuilder>
#include <QStringTokenizer>
#include <QVarLengthArray>
#include <cmath>
#include "base/Errors.h"
#include "base/Grid.h"
#include "base/Prompt.h"
#include "catalogue/CatalogueNames.h"
#include "engine/GypsumCommon.h"
#include "engine/Pricing.h"

namespace qv::engine {

namespace names = qv::catalogue::names;

namespace {

const QString kAN = QStringLiteral("AN");
constexpr Qt::Alignment Centre = Qt::AlignHCenter | Qt::AlignVCenter;
constexpr Qt::Alignment Left = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment General = Qt::AlignRight | Qt::AlignVCenter;  // numbers of a general column

QString plain(double v) { return formatPlain(v, 4); }

double checkedDivide(double a, double b, const char *what)
{
    if (b == 0)
        throw QvError(err::DivisionByZero, QLatin1String(what));
    return a / b;
}

// Whole number of a catalogue value as the design's Int conversion takes it (halves to even).
qint64 whole(double v) { return qint64(roundHalfEven(v, 0)); }

// The bars of a frame: the total and the bar length rounded to whole numbers first, one bar more
// than the whole quotient (an exact multiple still gets a spare bar).
qint64 frameBars(Fixed frameLength, double barLength)
{
    return detail::intDiv(frameLength.toDouble(), barLength) + 1;
}

void aluminiumList(const SupplySource &src, MaterialListsRecord &out, const SupplyProgress &progress)
{
    const RunSettings &cfg = src.cfg;
    const int maximum = int(src.materials.ProfileUses.size());
    int value = 0;
    for (const auto &[key, use] : src.materials.ProfileUses) {
        ++value;
        if (progress)
            progress(value, maximum, QStringLiteral("กำลังรวบรวม : %1 %").arg(value * 100 / std::max(maximum, 1)));
        if (use.bars == Fixed() && use.length == Fixed())
            continue;
        // A line without aluminium colour is never booked; a key that has one anyway is skipped.
        if (key.colour == kAN || key.colour.isEmpty())
            continue;
        const CatRow *profile = src.catalogue.profileByNo(key.alNo);
        if (!profile)
            throw QvError(err::NoCurrentRow, QStringLiteral("aluinfo %1").arg(key.alNo));
        const QString &c = key.colour;
        const QString &t = key.thick;
        const double barLength = profile->number(QStringLiteral("al_uncl"));
        const double discount = profile->number(names::discountColumn(c));
        const double price = profile->number(names::priceColumn(c, t));
        const double weight = profile->number(names::weightColumn(t));
        const CatRow *stockRow = src.catalogue.stockBarsByNo(key.alNo);
        if (!stockRow)
            throw QvError(err::NoCurrentRow, QStringLiteral("alustockm %1").arg(key.alNo));
        const qint64 stock = whole(stockRow->number(names::stockColumn(c, t)));
        const CatRow *colour = src.catalogue.colour(c);
        const CatRow *thick = src.catalogue.thickness(t);
        if (!colour || !thick)
            throw QvError(err::NoCurrentRow, QStringLiteral("colour or thickness ") + c + t);

        // Bars from the long pieces, rounded up to whole bars; bars counted directly, likewise.
        qint64 L = 0;
        if (use.length != Fixed()) {
            const double r = Fixed::fromDouble(checkedDivide(use.length.toDouble(), barLength, "al_uncl 0")).toDouble();
            L = r == std::floor(r) ? qint64(r) : qint64(std::floor(r)) + 1;
        }
        const double counted = use.bars.toDouble();
        const qint64 D = counted == std::floor(counted) ? qint64(counted) : qint64(std::floor(counted)) + 1;
        const qint64 B = D + L;

        QStringList item{profile->textOr(QStringLiteral("al_code")), profile->textOr(QStringLiteral("al_desc")),
                         thick->textOr(QStringLiteral("at_desc")), colour->textOr(QStringLiteral("ac_desc"))};
        MaterialLine line;
        line.item = item.join(QLatin1Char(' '));
        line.unit = plain(barLength * cfg.LengthMultiplier) + QStringLiteral(" / ") + profile->textOr(QStringLiteral("al_unit"));
        line.stock = QString::number(stock);
        line.quantity = QString::number(B);
        line.price = price;
        line.discount = discount;
        line.amount = double(B) * (price - price * discount / 100);
        line.field = profile->textOr(QStringLiteral("al_field"));
        line.priceColumn = names::priceColumn(c, t);
        out.aluminium.push_back(std::move(line));
        // The bar length in metres: stored length / (AreaUnitFactor / LengthMultiplier).
        out.aluWeight += Fixed::fromDouble(double(B) * weight * barLength /
                                                  (cfg.AreaUnitFactor / cfg.LengthMultiplier));
    }
}

void partsList(const SupplySource &src, std::vector<MaterialLine> &out)
{
    // Items of no colour ("AN", or none: a ceiling, a glass-only item) all take the "00" columns:
    // their uses of one part make one row, not one per way of saying "no colour". So does a part
    // priced alike in every colour (pt_nocol 0): it is priced and kept in stock in the "00"
    // columns, whatever the colour of the items using it.
    std::map<PartUseKey, Fixed> uses;
    for (const auto &[key, Qf] : src.materials.PartUses) {
        QString cc = key.colour == kAN || key.colour.isEmpty() ? QStringLiteral("00") : key.colour;
        if (const CatRow *part = src.catalogue.partByNo(double(key.ptNo)); part && part->number(QStringLiteral("pt_nocol")) == 0)
            cc = QStringLiteral("00");
        uses[{key.ptNo, cc}] += Qf;
    }
    for (const auto &[key, Qf] : uses) {
        if (Qf == Fixed())
            continue;
        // Each part in the colour of the items that used it: its price and stock columns.
        const bool noColour = key.colour == QLatin1String("00");
        const QString cc = key.colour;
        const QString priceCol = names::partPriceColumn(cc), mainStockCol = names::partMainStockColumn(cc),
                      subStockCol = names::partSubStockColumn(cc);
        // Parts chosen within a group were booked under the chosen member's number.
        const CatRow *part = src.catalogue.partByNo(double(key.ptNo));
        if (!part)
            throw QvError(err::NoCurrentRow, QStringLiteral("partprice %1").arg(key.ptNo));
        const double Q = Qf.toDouble();
        const QString unct = part->textOr(QStringLiteral("pt_unct"));
        const QString unsb = part->textOr(QStringLiteral("pt_unsb"));
        const double u = part->number(QStringLiteral("pt_uncl"));
        const bool oneUnit = unsb == unct;
        QString stock;
        if (oneUnit)
            stock = plain(part->number(subStockCol)) + QLatin1Char(' ') + unsb;
        else
            stock = plain(part->number(mainStockCol)) + QLatin1Char(' ') + unct + QStringLiteral(" และ ") +
                    plain(part->number(subStockCol)) + QLatin1Char(' ') + unsb;
        const double P = noColour ? part->number(QStringLiteral("pt00")) : part->number(priceCol);
        QString text;
        double amount = 0;
        if (oneUnit) {
            text = plain(Q) + QLatin1Char(' ') + unsb;
            amount = P * Q;
        } else {
            // The price is of a pack (a box of 100): the quantity is written in packs, so that it
            // times the price is the amount (250 pieces are 2.5 boxes at 80.00, 200.00).
            const detail::SlotQuantity listed = detail::slotQuantity(Q, u, P, unct, unsb);
            text = listed.text;
            amount = listed.amount;
        }
        QString desc = part->textOr(QStringLiteral("pt_desc"));
        if (u > 1)
            desc += QLatin1Char('(') + plain(u) + QLatin1Char(' ') + unsb + QLatin1Char('/') + unct + QLatin1Char(')');
        MaterialLine line;
        line.item = desc;
        line.stock = stock;
        line.quantity = text;
        line.price = P;
        line.amount = amount;
        out.push_back(std::move(line));
    }
}

void glassList(const SupplySource &src, std::vector<MaterialLine> &out)
{
    const auto &entries = src.materials.GlassList;
    out.reserve(out.size() + entries.size());
    // The panes of one glass and size make one entry text each time: its line is made once.
    QHash<QString, size_t> made;
    made.reserve(qsizetype(entries.size()));  // nearly every pane of a job is an entry of its own
    // The glass items and sheet sizes asked for their stock so far (views into `entries`), and
    // their rows: a job has few, and each is asked of the catalogue once, without a copy of its
    // texts or a key made of them for every pane. Past a few dozen the catalogue answers alone.
    std::vector<std::pair<std::array<QStringView, 3>, const CatRow *>> askedGlass;
    constexpr size_t askedGlassKept = 32;
    for (size_t i = 1; i < entries.size(); ++i) {
        if (entries[i].isEmpty())
            continue;
        if (const auto known = made.constFind(entries[i]); known != made.constEnd()) {
            MaterialLine again = out[*known];
            out.push_back(std::move(again));
            continue;
        }
        if (src.earlierGlass) {
            if (const auto listed = src.earlierGlass->at.constFind(entries[i]); listed != src.earlierGlass->at.constEnd()) {
                made.insert(entries[i], out.size());
                out.push_back(src.earlierGlass->lines[*listed]);
                continue;
            }
        }
        // The entry's fields as a split at "/" gives them (empty ones kept), read in place.
        QVarLengthArray<QStringView, 8> f;
        for (const QStringView part : QStringView(entries[i]).tokenize(u'/'))
            f.push_back(part);
        if (f.size() < 5)
            throw QvError(err::Subscript, QStringLiteral("glass entry ") + entries[i]);
        // An entry ends with its glass item (type and item number): the stock is that item's. The
        // panes of an item and its neighbours are mostly of one glass and sheet: asked once for them.
        const CatRow *stockRow = nullptr;
        if (f.size() >= 7) {
            const std::array<QStringView, 3> glass{f[f.size() - 2], f[f.size() - 1], f[1]};
            const auto known = std::find_if(askedGlass.begin(), askedGlass.end(), [&](const auto &a) { return a.first == glass; });
            if (known != askedGlass.end()) {
                stockRow = known->second;
            } else {
                stockRow = src.catalogue.glassStock(glass[0].toString(), glass[1].toString(), glass[2].toString());
                if (askedGlass.size() < askedGlassKept)
                    askedGlass.emplace_back(glass, stockRow);
            }
        }
        const qint64 stock = stockRow ? whole(stockRow->number(QStringLiteral("gs_amount"))) : 0;
        // A number as textNumber reads it: a text with no blank at its ends and no comma is what
        // it converts, read here without a copy.
        const auto number = [](QStringView text) {
            double plain = 0;
            if (plainWholeNumber(text, plain))
                return plain;
            bool ok = false;
            if (!text.isEmpty() && !text.front().isSpace() && !text.back().isSpace() && !text.contains(u',')) {
                plain = text.toDouble(&ok);
                if (ok && std::isfinite(plain))
                    return plain;
            }
            return textNumber(text.toString());
        };
        const double pieces = number(f[2]);
        const double price = number(f[3]);
        MaterialLine line;
        line.item = f[0] % QLatin1Char(' ') % f[1] % QLatin1Char(' ') % f[4];
        line.unit = QStringLiteral("แผ่น");
        line.stock = QString::number(stock);
        line.quantity = f[2].toString();
        line.price = price;
        line.amount = pieces * price;
        made.insert(entries[i], out.size());
        out.push_back(std::move(line));
    }
    if (src.glassMade) {
        src.glassMade->at = std::move(made);
        src.glassMade->lines = out;
    }
}

// The frames, boards and other material slots of the job's gypsum and composite items, one row a
// material: a part or board that several items or work sets use is listed once with their summed
// quantity, a frame profile once with the bars of its summed length.
void fixedItemLists(const SupplySource &src, const std::vector<FixedItemMaterials> &items, MaterialListsRecord &out)
{
    struct Frame {
        bool composite;
        int group;
        QString field;
        Fixed length;
    };
    struct PartUse {
        bool board;
        bool composite;
        QString key;  // slot: pt_partno; board: pt_field
        Fixed qty;
    };
    std::vector<Frame> frames;
    std::vector<PartUse> uses;
    auto use = [&](bool board, bool composite, const QString &key, Fixed qty) {
        for (PartUse &u : uses)
            if (u.board == board && u.key == key) {
                u.qty += qty;
                return;
            }
        uses.push_back({board, composite, key, qty});
    };
    for (const FixedItemMaterials &m : items) {
        bool found = false;
        for (Frame &f : frames)
            if (f.composite == m.composite && f.group == m.frameGroupNo && f.field == m.frameProfileField) {
                f.length += m.frameLength;
                found = true;
            }
        if (!found)
            frames.push_back({m.composite, m.frameGroupNo, m.frameProfileField, m.frameLength});
        const int partSlots = m.composite ? 7 : 11;
        for (int k = 1; k <= partSlots; ++k)
            use(false, m.composite, size_t(k) < m.slotPartNo.size() ? m.slotPartNo[size_t(k)] : QString(),
                size_t(k) < m.slotQty.size() ? m.slotQty[size_t(k)] : Fixed());
        for (size_t w = 1; w < m.boardField.size(); ++w)
            use(true, m.composite, m.boardField[w], Fixed::fromInt(w < m.boards.size() ? m.boards[w] : 0));
    }

    for (const Frame &f : frames) {
        const QString kind = f.composite ? QStringLiteral("C") : QStringLiteral("F");
        const CatRow *frame = src.catalogue.profileByField(f.field);
        if (!frame)
            throw QvError(err::NoCurrentRow, QStringLiteral("frame ") + f.field);
        const CatRow *stockRow = src.catalogue.stockBarsByField(f.field);
        if (!stockRow)
            throw QvError(err::NoCurrentRow, QStringLiteral("alustockm ") + f.field);
        const double price = frame->number(names::framePriceColumn(kind, f.group));
        const double discount = frame->number(names::frameDiscountColumn(kind, f.group));
        const qint64 stock = whole(stockRow->number(names::frameStockColumn(kind, f.group)));
        const qint64 B = frameBars(f.length, frame->number(QStringLiteral("al_uncl")));
        MaterialLine line;
        line.item = frame->textOr(QStringLiteral("al_desc"));
        line.unit = frame->textOr(QStringLiteral("al_unit"));
        line.stock = QString::number(stock);
        line.quantity = QString::number(B);
        line.price = price;
        line.discount = discount;
        line.amount = double(B) * (price - price * discount / 100);
        out.aluminium.push_back(std::move(line));
    }
    for (const PartUse &u : uses) {
        if (u.board) {
            const CatRow *board = src.catalogue.partByField(u.key);
            if (!board)
                throw QvError(err::NoCurrentRow, QStringLiteral("board ") + u.key);
            QString desc = board->textOr(QStringLiteral("pt_desc"));
            if (u.composite) {
                // The sheet's size its part number names in centimetres ("GC122*244"), in the
                // login's unit as every length of the list.
                const int perCm = src.cfg.LengthMultiplier > 0 ? src.cfg.LengthMultiplier : 1;
                const QString label = src.cfg.LengthUnitLabel.isEmpty() || perCm == 1 ? QStringLiteral("ซม.") : src.cfg.LengthUnitLabel;
                QStringList sizes = board->textOr(QStringLiteral("pt_partno")).mid(2).split(QLatin1Char('*'));
                for (QString &size : sizes)
                    if (const auto v = parseOptionalNumber(size))
                        size = formatPlain(*v * perCm, 4);
                desc += QStringLiteral(" (") + sizes.join(QLatin1Char('*')) + QLatin1Char(' ') + label + QLatin1Char(')');
            }
            const double fp = board->number(QStringLiteral("fp"));
            MaterialLine line;
            line.item = desc;
            line.stock = board->text(QStringLiteral("fs"));
            line.quantity = PlainNumber(u.qty) + QLatin1Char(' ') + board->textOr(QStringLiteral("pt_unct"));
            line.price = fp;
            line.amount = u.qty.toDouble() * fp;
            out.parts.push_back(std::move(line));
            continue;
        }
        const CatRow *part = src.catalogue.partByPartNo(u.key);
        if (!part)
            throw QvError(err::NoCurrentRow, QStringLiteral("part ") + u.key);
        const double Q = u.qty.toDouble();
        const double n = part->number(QStringLiteral("pt_uncl"));
        const QString unct = part->textOr(QStringLiteral("pt_unct")), unsb = part->textOr(QStringLiteral("pt_unsb"));
        const double fp = part->number(QStringLiteral("fp"));
        QString desc = part->textOr(QStringLiteral("pt_desc"));
        if (n > 1)
            desc += detail::packText(n, unsb, unct, src.cfg.LengthUnitLabel, src.cfg.LengthMultiplier);
        const detail::SlotQuantity listed = detail::slotQuantity(Q, n, fp, unct, unsb);
        MaterialLine line;
        line.item = desc;
        line.stock = part->text(QStringLiteral("fs"));
        line.quantity = listed.text;
        line.price = fp;
        line.amount = listed.amount;
        out.parts.push_back(std::move(line));
    }
}

}  // namespace

void HSupply(GridModel &g)
{
    LayoutGrid(g, {{QStringLiteral("เลือก"), 500, Centre},
                   {QStringLiteral("ลำดับ"), 1000, Centre},
                   {QStringLiteral("รายการ"), 6000, Left},
                   {QStringLiteral("หน่วย"), 1500, Centre},
                   {QStringLiteral("สต๊อก"), 1500, Centre},
                   {QStringLiteral("ปริมาณ"), 1500, Centre},
                   {QStringLiteral("ราคา/หน่วย"), 1800, General},
                   {QStringLiteral("ส่วนลด%"), 2000, General},
                   {QStringLiteral("จำนวนเงิน"), 2000, General},
                   {QStringLiteral("รหัส"), 0, General},
                   {QStringLiteral("สีความหนา"), 0, General}});
    g.setFixedRows(1);
}

void HParts(GridModel &g)
{
    LayoutGrid(g, {{QStringLiteral("เลือก"), 500, Centre},
                   {QStringLiteral("ลำดับ"), 1000, Centre},
                   {QStringLiteral("รายการ"), 6090, Left},
                   {QStringLiteral("สต๊อก"), 3000, Centre},
                   {QStringLiteral("ปริมาณที่ใช้"), 3000, Qt::AlignRight | Qt::AlignVCenter},
                   {QStringLiteral("ราคาต่อหน่วย"), 1900, General},
                   {QStringLiteral("จำนวนเงิน"), 2300, General},
                   {QStringLiteral("ว่าง"), 0, General},
                   {QStringLiteral("ว่าง"), 0, General}});
    g.setFixedRows(1);
}

void HGlass(GridModel &g)
{
    LayoutGrid(g, {{QStringLiteral("เลือก"), 500, Centre},
                   {QStringLiteral("ลำดับ"), 1000, Centre},
                   {QStringLiteral("รายการ"), 6480, Left},
                   {QStringLiteral("หน่วย"), 1200, Centre},
                   {QStringLiteral("สต๊อก"), 2800, Centre},
                   {QStringLiteral("จำนวนที่ใช้"), 1800, Centre},
                   {QStringLiteral("ราคา/หน่วย"), 1800, General},
                   {QStringLiteral("จำนวนเงิน"), 2200, General},
                   {QStringLiteral("ว่างไว้"), 0, General},
                   {QStringLiteral("ว่างไว้"), 0, General}});
    g.setFixedRows(1);
}

int SupplyAmountColumn(const GridLook &grid) { return grid.cols() - 3; }

void xResetVarNewFile(CatalogueCache &catalogue, JobMaterialLists &materials)
{
    // Errors are ignored: a catalogue that cannot be read leaves the lists without elements.
    try {
        if (!catalogue.loaded())
            catalogue.load();
        materials.reset(catalogue.profileCount(), catalogue.partCount());
    } catch (const QvError &) {
        materials.reset(0, 0);
    }
}

bool MaterialLinesOf(const SupplySource &src, MaterialListsRecord &out, const SupplyProgress &progress)
{
    out.aluWeight = Fixed();
    try {
        aluminiumList(src, out, progress);
        partsList(src, out.parts);
        glassList(src, out.glass);
        // Gypsum and composite items add their own materials to the job's lists.
        fixedItemLists(src, src.materials.FixedItems, out);
    } catch (const QvError &e) {
        ShowError(e);
        out.ok = false;
        return false;
    }
    return true;
}

QString MaterialLineText(const MaterialLine &line, MaterialList list, int col)
{
    switch (list) {
    case MaterialList::Aluminium:
        switch (col) {
        case SupplyCol::Item: return line.item;
        case SupplyCol::Unit: return line.unit;
        case SupplyCol::Stock: return line.stock;
        case SupplyCol::Qty: return line.quantity;
        case SupplyCol::Price: return formatMoney(line.price);
        case SupplyCol::Discount: return formatMoney(line.discount);
        case SupplyCol::Amount: return formatMoney(line.amount);
        case SupplyCol::Field: return line.field;
        case SupplyCol::PriceColumn: return line.priceColumn;
        default: return QString();
        }
    case MaterialList::Parts:
        switch (col) {
        case PartsCol::Item: return line.item;
        case PartsCol::Stock: return line.stock;
        case PartsCol::Qty: return line.quantity;
        case PartsCol::Price: return formatMoney(line.price);
        case PartsCol::Amount: return formatMoney(line.amount);
        default: return QString();
        }
    case MaterialList::Glass:
        switch (col) {
        case GlassCol::Item: return line.item;
        case GlassCol::Unit: return line.unit;
        case GlassCol::Stock: return line.stock;
        case GlassCol::Qty: return line.quantity;
        case GlassCol::Price: return formatMoney(line.price);
        case GlassCol::Amount: return formatMoney(line.amount);
        default: return QString();
        }
    }
    return QString();
}

QString TickedTotalText(const std::vector<MaterialLine> &lines)
{
    // What the list's print and order add up: the ticked lines, each as its row shows it.
    Fixed sum;
    for (const MaterialLine &l : lines)
        if (l.ticked)
            sum += Fixed::fromDouble(parseOptionalNumber(formatMoney(l.amount)).value_or(0));
    return formatMoney(sum.toDouble());
}

MaterialListsRecord RunMaterialLists(Engine &engine, const SupplyProgress &progress)
{
    xResetVarNewFile(engine.catalogue, engine.materials);
    // The fixed calculators book their slots through the pricing hooks; mode "A" writes no price.
    if (!engine.Price2Show)
        InstallPricing(engine, PricingContext::load(engine.cfg.DataDbName, QString(), RunMode::Materials,
                                                    engine.cfg.AreaUnitFactor));
    const Engine::RunResult run = engine.runItems(RunMode::Materials);
    // The lines of the lists the last run kept, listed on this catalogue read with the stock the
    // server holds now, are the lines listed from them then: the lists are what they were made of.
    Engine::BookedRun *booked = engine.bookedRun();
    MaterialListsRecord lists;
    if (booked && engine.listsAsBooked() && booked->lines && engine.catalogue.sameBarStock(booked->stock)) {
        lists = *booked->lines;
    } else {
        GlassLines glass;
        const bool glassStands = booked && booked->glass && engine.catalogue.sameBarStock(booked->glassStock);
        const SupplySource src{engine.materials, engine.cfg, engine.catalogue, glassStands ? &*booked->glass : nullptr,
                               booked ? &glass : nullptr};
        if (!MaterialLinesOf(src, lists, progress))
            engine.CalcErrorShown = true;
        if (booked && lists.ok) {
            booked->glass = std::move(glass);
            booked->glassStock = engine.catalogue.barStock();
        } else if (booked) {
            booked->glass.reset();
        }
        if (booked && booked->made && lists.ok && run.failed == 0) {
            booked->lines = lists;
            booked->stock = engine.catalogue.barStock();
        } else if (booked) {
            booked->lines.reset();
        }
    }
    lists.ok = lists.ok && run.failed == 0;
    engine.CalcMode = RunMode::None;
    return lists;
}

// ---- quantity editor -------------------------------------------------------------------------

int FilterQuantityKey(int keyAscii)
{
    if (keyAscii <= 26)
        return keyAscii;
    return keyAscii >= '0' && keyAscii <= '9' ? keyAscii : 0;
}

bool SetSupplyQuantity(std::vector<MaterialLine> &aluminium, int index, qint64 quantity)
{
    if (quantity < 0 || index < 0 || index >= int(aluminium.size()))
        return false;
    MaterialLine &line = aluminium[size_t(index)];
    // The line keeps its price and discount as the list shows them, as the material run applied them.
    const auto shown = [](double money) { return parseOptionalNumber(formatMoney(money)).value_or(0); };
    const double price = shown(line.price);
    const double discount = shown(line.discount);
    line.quantity = formatCount(double(quantity));
    line.amount = double(quantity) * (price - price * discount / 100);
    return true;
}

}  // namespace qv::engine

#include "engine/Engine.h"
#include <algorithm>
#include <bit>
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

RunSettings RunSettings::from(const LoginValues &login, const Settings &settings)
{
    RunSettings r;
    r.DataDbName = login.DataDbName;
    r.LengthMultiplier = login.LengthMultiplier;
    r.LengthMultiplierX = login.LengthMultiplierX;
    r.AreaUnitFactor = login.AreaUnitFactor;
    r.LengthUnitLabel = login.LengthUnitLabel;
    r.OemGroup = login.OemGroup;
    r.NoAluminiumTotalsGroup = settings.value(QString::fromLatin1(NoAluminiumTotalsGroupKey),
                                              QString::fromLatin1(NoAluminiumTotalsGroupDefault));
    return r;
}

Engine::Engine(RunSettings settings, const std::vector<ItemInput> &records, CatalogueCache &cat,
               JobMaterialLists &mat)
    : cfg(std::move(settings)), items(records), catalogue(cat), materials(mat)
{
}

Engine::~Engine() = default;

void Engine::resetItemWork()
{
    if (!workAsReset_)
        xSumeryReset(s);
    workAsReset_ = true;
}

void Engine::bookHeldBack()
{
    if (!holdingBack_)
        return;
    holdingBack_ = false;
    differing_.clear();
    // The totals hold what the reset left, and what items calculated while the run held back
    // booked as they were calculated, out of their order: they start again.
    JobMaterialLists &m = materials;
    std::fill(m.ProfileBars.begin(), m.ProfileBars.end(), Fixed());
    std::fill(m.ProfileLength.begin(), m.ProfileLength.end(), Fixed());
    std::fill(m.PartQty.begin(), m.PartQty.end(), Fixed());
    m.ProfileUses.clear();
    m.PartUses.clear();
    sizeFromOne(m.GlassList, 1);
    for (const auto &item : taken_)
        bookAgain(*item);
}

void Engine::stopHoldingBack()
{
    bookHeldBack();
    allTaken_ = false;
}

void Engine::keepCalculationsIn(std::shared_ptr<CalculatedItems> kept)
{
    calculated_ = std::move(kept);
    keepCalculations = true;
}

// ===== helpers ===============================================================================

const ItemInput &Engine::item() const
{
    static const ItemInput none;
    const int row = s.CurrentRow;
    return row >= 0 && size_t(row) < items.size() ? items[size_t(row)] : none;
}

bool Engine::holdsItem(int row) const
{
    return row >= 1 && size_t(row) < items.size() && items[size_t(row)].isItem();
}

QString Engine::itemCodeAt(int row) const
{
    return row >= 0 && size_t(row) < items.size() ? items[size_t(row)].itemCode : QString();
}

std::shared_ptr<const Engine::CalculatedItem> Engine::keptItemAt(int row) const
{
    if (!holdsItem(row))
        return nullptr;
    return keptItemOf(rowKey(row));
}

double Engine::lineNumber(PieceField f) const { return s.LineFields.number(f); }

int Engine::lineCountField(PieceField f) const { return cnt(lineNumber(f)); }

qint64 Engine::lineNumberOf(const QString &ref) const
{
    double whole = 0;
    if (plainWholeNumber(ref, whole))
        return qint64(whole);
    // A text with a letter (other than an exponent's) is no number: the reference codes.
    for (QChar c : ref) {
        const char16_t u = c.unicode();
        if (((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z')) && u != u'e' && u != u'E')
            return -1;
    }
    const QString t = ref.trimmed();
    if (t.isEmpty())
        return -1;
    const auto v = parseNumber(t);
    if (!v)
        return -1;
    if (*v != std::floor(*v))
        throw QvError(err::Subscript, QStringLiteral("line reference ") + ref);
    return qint64(*v);
}

Fixed Engine::lineLength(qint64 line) const
{
    const qint64 n = qint64(s.DesignLines.size());
    if (line < 1 || line > n)
        throw QvError(err::Subscript, QStringLiteral("reference to line %1 of %2").arg(line).arg(n));
    return at(s.LineLength, line);
}

double Engine::materialNumber() const
{
    const QString &m = at(s.LineMaterialNo, s.LineNo);
    double whole = 0;
    if (plainWholeNumber(m, whole))
        return whole;
    const auto v = parseNumber(m.trimmed());
    if (m.trimmed().isEmpty() || !v)
        throw QvError(err::StatementFailed, QStringLiteral("material number '") + m + QLatin1Char('\''));
    return *v;
}

const CatRow &Engine::requireRow(const CatRow *row, const QString &what) const
{
    if (!row)
        throw QvError(err::NoCurrentRow, QStringLiteral("no catalogue row: ") + what);
    return *row;
}

void Engine::ensureMaterialsSized()
{
    // The lists are indexed by record number; they grow to the catalogue's largest numbers and
    // never lose what a run has booked so far.
    const size_t profiles = size_t(catalogue.profileCount()) + 1;
    const size_t parts = size_t(catalogue.partCount()) + 1;
    auto grow = [](auto &v, size_t n) {
        if (v.size() < n)
            v.resize(n);
    };
    grow(materials.ProfileLength, profiles);
    grow(materials.ProfileBars, profiles);
    grow(materials.ProfileKind, profiles);
    grow(materials.ProfileThickId, profiles);
    grow(materials.ProfileThickName, profiles);
    grow(materials.ProfileColourName, profiles);
    grow(materials.ProfileColour2, profiles);
    grow(materials.ProfileCuts, profiles);
    grow(materials.PartQty, parts);
    grow(materials.GlassList, 2);
}

void Engine::reportItemError(const QvError &e)
{
    QString msg, title;
    GetErrorText(e.number(), msg, title);
    Prompt::current().message(msg, title, Prompt::Icon::Information);
    CalcErrorShown = true;
    itemFailed_ = true;
}

// ===== a run =================================================================================

Engine::RunResult Engine::runItems(RunMode calcMode)
{
    RunResult result;
    CalcMode = calcMode;
    CalcErrorShown = false;
    bool listsReset = false;
    const bool booking = booked_ && keepCalculations && CalcMode == RunMode::Materials;
    taken_.clear();
    differing_.clear();
    allTaken_ = booking;
    holdingBack_ = booking && booked_->made;
    listsAsBooked_ = false;
    auto isItem = [this](int row) {
        // Not the totals row, nor an extra charge (the run itself prices those).
        return holdsItem(row) && !itemCodeAt(row).startsWith(QLatin1String("ext"));
    };
    for (int row = 1; row < int(items.size()); ++row) {
        if (!isItem(row))
            continue;
        if (!listsReset && (CalcMode == RunMode::Materials || CalcMode == RunMode::Cutting)) {
            // The job-wide totals start empty for a material-requirement or cutting-list run.
            try {
                if (!catalogue.loaded())
                    catalogue.load();
                materials.reset(catalogue.profileCount(), catalogue.partCount());
                listsReset = true;
            } catch (const QvError &) {
                // Reported with the item below.
            }
        }
        s.CurrentRow = row;
        resetItemWork();
        // A material run's lists read only what the items booked (each with its own colour), no
        // item's working state: an item taken from an earlier run need only book again.
        bookingsOnly_ = CalcMode == RunMode::Materials;
        const bool calculated = Extract_Code();
        bookingsOnly_ = false;
        if (calculated) {
            ++result.calculated;
        } else {
            ++result.failed;
            result.failedRows.append(row);
        }
    }
    if (booking) {
        // Every item the last run booked, in its order, and no other: its lists are this run's.
        const bool same = holdingBack_ && taken_.size() == booked_->items.size();
        const bool byDifference = same && !differing_.empty();
        if (byDifference) {
            bookByDifference();
            holdingBack_ = false;
        } else if (same) {
            materials = booked_->lists;
            holdingBack_ = false;
            listsAsBooked_ = true;
        }
        bookHeldBack();
        differing_.clear();
        if (!same || byDifference) {
            booked_->made = allTaken_ && listsReset && result.failed == 0;
            booked_->items = booked_->made ? std::move(taken_) : decltype(taken_)();
            booked_->lists = booked_->made ? materials : JobMaterialLists();
            booked_->lines.reset();
        }
        taken_.clear();
        allTaken_ = false;
    }
    return result;
}

bool Engine::Extract_Code()
{
    itemFailed_ = false;
    GlassOffSheet = false;
    MakerRs = nullptr;
    ItemGlassRs = nullptr;
    line_.priceRow = line_.loadedPart = line_.matchedPart = nullptr;
    bookings_.clear();
    glassTexts_.clear();
    quantityInWork_ = evennessRead_ = false;
    bookingsComplete_ = true;
    // Whatever follows may write the item's work, unless the item is taken without copying it.
    const bool workWasReset = workAsReset_;
    workAsReset_ = false;
    try {
        const QString code = item().itemCode;
        const ItemKey key = keepCalculations ? itemKey() : ItemKey();
        if (keepCalculations && CalcMode == RunMode::Price && !DecodeOnly && Price2Show)
            deriveFromSibling(key);
        if (keepCalculations && (CalcMode == RunMode::Materials || CalcMode == RunMode::Cutting) &&
            !DecodeOnly && takeCalculated(key)) {
            workAsReset_ = workWasReset && (bookingsOnly_ || lending_ > 0);
            return true;
        }
        // A material run holding back the last run's bookings goes on holding them back over an
        // item calculated now: kept, it is booked by difference with the others when the run ends.
        freshWhileHeld_ = holdingBack_;
        if (!freshWhileHeld_)
            stopHoldingBack();
        if (keepCalculations && CalcMode == RunMode::Price && !DecodeOnly && Price2Show && priceCalculated(key)) {
            workAsReset_ = workWasReset && !itemFailed_;
            return !itemFailed_;
        }
        decodeItem(code);
        const ItemKind kind = itemKindOf(code);
        if (kind == ItemKind::Gypsum || kind == ItemKind::Composite || kind == ItemKind::GlassProcess) {
            if (!catalogue.loaded())
                catalogue.load();
            ensureMaterialsSized();
            if (kind == ItemKind::GlassProcess) {
                dispatchGlassProcess();
            } else {
                dispatchWorkSets(kind == ItemKind::Composite);
                if (CalcMode == RunMode::Materials)
                    keepFixedItemMaterials(kind == ItemKind::Composite);
            }
            GlassOffSheet = s.GlassOffSheet;
            bookFreshInOrder(bookings_);
            return true;
        }
        if (DecodeOnly) {
            bookFreshInOrder(bookings_);
            return true;
        }
        if (!catalogue.loaded())
            catalogue.load();
        ensureMaterialsSized();
        Open_Datasource();
        // A failed data load stops this item only; later items are calculated in full.
        if (itemFailed_) {
            bookFreshInOrder(bookings_);
            return false;
        }
        Calculate_Aluminium();
        GlassOffSheet = s.GlassOffSheet;
        if (keepCalculations && !itemFailed_ && bookingsComplete_) {
            WorkState state;
            if (CalcMode == RunMode::Price) {
                // A price run reads nothing more of the item's work (the next item starts from
                // xSumeryReset): it moves into the table instead of being copied.
                state = std::move(s);
                static_cast<DecodedItem &>(s) = state;
                s.CurrentRow = state.CurrentRow;
                s.LineNo = state.LineNo;
                s.WorkSetNo = state.WorkSetNo;
            } else {
                state = s;  // the material and cutting lists go on reading it
            }
            // Made non-const: a later price run prices the kept state where it lies (priceCalculated).
            std::vector<quint32> stockLengthsAt;
            for (size_t i = 0; i < bookings_.size(); ++i)
                if (bookings_[i].kind == Booking::StockLength)
                    stockLengthsAt.push_back(quint32(i));
            auto kept = std::make_shared<CalculatedItem>(
                CalculatedItem{std::move(state), MakerRs, ItemGlassRs, std::move(bookings_), std::move(stockLengthsAt)});
            calculated_->insert(key, kept);
            ++calculated_->inserts;
            if (const std::optional<double> q = item().quantity.value; q && !quantityInWork_) {
                kept->glassTexts = std::move(glassTexts_);
                kept->evenness = qint8(evennessRead_ ? (evenQuantity(*q) ? 1 : 0) : -1);
                // The work is the same for every quantity (or every even or odd one) and number.
                std::shared_ptr<const CalculatedItem> &sibling = calculated_->siblings[siblingKey(item(), -1)];
                if (!sibling)
                    sibling = kept;
                else if (kept->evenness >= 0 && sibling->evenness != kept->evenness)
                    calculated_->siblings.insert(siblingKey(item(), kept->evenness), kept);
            }
            if (freshWhileHeld_ && taken_.size() < booked_->items.size() && differing_.size() < kMostBookedByDifference) {
                freshWhileHeld_ = false;
                differing_.push_back(taken_.size());
                taken_.push_back(std::move(kept));
            } else {
                bookFreshInOrder(kept->bookings);
            }
        }
        bookFreshInOrder(bookings_);
        return !itemFailed_;
    } catch (const QvError &e) {
        if (freshWhileHeld_)
            bookFreshInOrder(bookings_);
        stopHoldingBack();
        reportItemError(e);
    } catch (const std::exception &e) {
        if (freshWhileHeld_)
            bookFreshInOrder(bookings_);
        stopHoldingBack();
        reportItemError(QvError(11, QString::fromUtf8(e.what())));
    }
    return false;
}

Engine::ItemKey Engine::itemKey() const
{
    const int row = s.CurrentRow;
    return row >= 0 && row < int(items.size()) ? rowKey(row).key : itemKey(item());
}

bool Engine::keyOf(const ItemKey &key, const ItemInput &in) const
{
    if (key.number != in.number || key.code != in.itemCode || key.upCost != UpCostText)
        return false;
    const InputNumber *asRead[] = {&in.width, &in.height, &in.quantity};
    for (size_t i = 0; i < 3; ++i) {
        const bool number = key.numbers & (1u << i);
        if (asRead[i]->value ? !number || key.bits[i] != std::bit_cast<quint64>(*asRead[i]->value)
                             : number || key.texts[i] != asRead[i]->text)
            return false;
    }
    return true;
}

Engine::CalculatedItems::RowKey &Engine::rowKey(int row) const
{
    auto &keys = calculated_->rowKeys;
    if (keys.size() < items.size())
        keys.resize(items.size());
    auto &kept = keys[size_t(row)];
    const ItemInput &in = items[size_t(row)];
    if (!kept || !keyOf(kept->key, in))
        kept = CalculatedItems::RowKey{itemKey(in), nullptr, 0};
    return *kept;
}

std::shared_ptr<const Engine::CalculatedItem> Engine::keptItemOf(CalculatedItems::RowKey &row) const
{
    if (row.foundAt != calculated_->inserts) {
        row.item = calculated_->value(row.key);
        row.foundAt = calculated_->inserts;
    }
    return row.item;
}

std::shared_ptr<const Engine::CalculatedItem> Engine::keptItemOf(const ItemKey &key) const
{
    const int row = s.CurrentRow;
    const auto &keys = calculated_->rowKeys;
    if (row >= 0 && size_t(row) < keys.size() && keys[size_t(row)] && keys[size_t(row)]->key == key)
        return keptItemOf(*calculated_->rowKeys[size_t(row)]);
    return calculated_->value(key);
}

namespace {

Engine::ItemKey makeItemKey(const QString &code, const QString &upCost, int number, const InputNumber *const (&asRead)[3])
{
    Engine::ItemKey k;
    k.code = code;
    k.upCost = upCost;
    k.number = number;
    size_t h = qHashMulti(0, code, upCost, number);
    for (int i = 0; i < 3; ++i) {
        if (asRead[i]->value) {
            k.numbers |= quint8(1u << i);
            k.bits[size_t(i)] = std::bit_cast<quint64>(*asRead[i]->value);
            h = qHashMulti(h, i, k.bits[size_t(i)]);
        } else {
            k.texts[size_t(i)] = asRead[i]->text;
            h = qHashMulti(h, i, asRead[i]->text, -1);
        }
    }
    k.hash = h;
    return k;
}

}  // namespace

Engine::ItemKey Engine::itemKey(const ItemInput &in) const
{
    const InputNumber *const asRead[] = {&in.width, &in.height, &in.quantity};
    return makeItemKey(in.itemCode, UpCostText, in.number, asRead);
}

Engine::ItemKey Engine::siblingKey(const ItemInput &in, int evenness) const
{
    // No item has a number below 0: these keys are never an item's own.
    static const InputNumber noQuantity;
    const InputNumber *const asRead[] = {&in.width, &in.height, &noQuantity};
    return makeItemKey(in.itemCode, UpCostText, -2 - evenness, asRead);
}

void Engine::deriveFromSibling(const ItemKey &key)
{
    const ItemInput &in = item();
    if (!in.quantity.value || calculated_->siblings.isEmpty() || keptItemOf(key))
        return;
    const double q = *in.quantity.value;
    const int evenness = evenQuantity(q) ? 1 : 0;
    std::shared_ptr<const CalculatedItem> sibling = calculated_->siblings.value(siblingKey(in, -1));
    if (sibling && sibling->evenness >= 0 && sibling->evenness != evenness)
        sibling = calculated_->siblings.value(siblingKey(in, evenness));
    if (!sibling)
        return;
    auto made = std::make_shared<CalculatedItem>(*sibling);
    made->lastPriced.reset();  // priced for this row when the run takes it
    made->state.CurrentRow = s.CurrentRow;
    for (Booking &b : made->bookings)
        if (b.byQuantity)
            b.value = b.scale * q * b.per;
    const QString number = in.numberText();
    for (const GlassText &g : made->glassTexts)
        made->bookings[g.at].text = g.head + plainNumber(q * g.count) + g.mid + number + g.tail;
    calculated_->insert(key, made);
    ++calculated_->inserts;
}

bool Engine::takeCalculated(const ItemKey &key)
{
    const std::shared_ptr<const CalculatedItem> kept = keptItemOf(key);
    if (!kept)
        return false;
    if (!catalogue.loaded())
        catalogue.load();
    ensureMaterialsSized();
    const CalculatedItem &item = *kept;
    const int row = s.CurrentRow;
    if (lending_ > 0 && !bookingsOnly_) {
        lent_ = kept;
    } else if (!bookingsOnly_) {
        static_cast<WorkState &>(s) = item.state;
        s.CurrentRow = row;
    }
    MakerRs = item.maker;
    ItemGlassRs = item.glass;
    if (allTaken_) {
        taken_.push_back(kept);
        const size_t at = taken_.size() - 1;
        if (holdingBack_ && at < booked_->items.size() && booked_->items[at] == kept)
            return true;  // booked when the run ends, with the last run's lists
        // Another item in the last run's place: booked by difference when the run ends, unless
        // so many differ that booking them all is as quick.
        if (holdingBack_ && at < booked_->items.size() && differing_.size() < kMostBookedByDifference) {
            differing_.push_back(at);
            return true;
        }
        if (holdingBack_) {
            bookHeldBack();  // this item with them
            return true;
        }
    }
    bookAgain(item);
    return true;
}

void Engine::bookFreshInOrder(const std::vector<Booking> &bookings)
{
    if (!freshWhileHeld_)
        return;
    freshWhileHeld_ = false;
    // Every item before it books in order, then it, and the run books as it goes from here on.
    bookHeldBack();
    for (const Booking &b : bookings)
        book(b, true);
    allTaken_ = false;
}

namespace {

// Two ids of the catalogue as an item's bookings hold them: the items of a run share the texts
// their lines read, so most of them are one text and need no comparing.
bool sameId(const QString &a, const QString &b)
{
    return a.size() == b.size() && (a.constData() == b.constData() || a == b);
}

// The per-use totals a difference run sums again, by the profile or part they belong to: the
// bookings of the job walk past them by the thousand, and each compares its colour and thickness
// with the few uses of its own profile or part instead of looking through every use there is.
template <class Key, class Total>
struct MarkedUses {
    struct Use {
        Key key;
        Total *total = nullptr;  // made when an item books it: a total nothing books stays away
    };
    std::vector<std::vector<Use>> byIndex;
    void mark(size_t index, const Key &key, bool (*same)(const Key &, const Key &))
    {
        if (byIndex.size() <= index)
            byIndex.resize(index + 1);
        for (const Use &u : byIndex[index])
            if (same(u.key, key))
                return;
        byIndex[index].push_back({key});
    }
    template <class Map>
    Total *find(size_t index, const Key &key, Map &totals, bool (*same)(const Key &, const Key &))
    {
        if (index >= byIndex.size())
            return nullptr;
        for (Use &u : byIndex[index])
            if (same(u.key, key))
                return u.total ? u.total : (u.total = &totals[u.key]);
        return nullptr;
    }
};

bool sameProfileUse(const ProfileUseKey &a, const ProfileUseKey &b)
{
    return a.alNo == b.alNo && sameId(a.colour, b.colour) && sameId(a.thick, b.thick);
}

bool samePartUse(const PartUseKey &a, const PartUseKey &b) { return a.ptNo == b.ptNo && sameId(a.colour, b.colour); }

}  // namespace

void Engine::bookByDifference()
{
    // The run's totals as the last booked run left them; what else the run wrote stays.
    JobMaterialLists &m = materials;
    const JobMaterialLists &was = booked_->lists;
    m.ProfileBars = was.ProfileBars;
    m.ProfileLength = was.ProfileLength;
    m.PartQty = was.PartQty;
    m.ProfileUses = was.ProfileUses;
    m.PartUses = was.PartUses;
    std::vector<QString> glass(2);  // as the reset leaves it
    m.GlassList = was.GlassList;
    // The totals the items at the differing places book, as they were and as they are now.
    std::vector<char> profiles(m.ProfileBars.size()), parts(m.PartQty.size());
    MarkedUses<ProfileUseKey, ProfileUse> usesBy;
    MarkedUses<PartUseKey, Fixed> partUsesBy;
    bool glassMoved = false;
    const auto mark = [&](const CalculatedItem &item) {
        for (const Booking &b : item.bookings) {
            switch (b.kind) {
            case Booking::Bars:
            case Booking::Length:
            case Booking::StockLength:
                ref(profiles, b.index) = 1;
                usesBy.mark(size_t(b.index), b.key, sameProfileUse);
                break;
            case Booking::Part:
                ref(parts, b.index) = 1;
                partUsesBy.mark(size_t(b.index), PartUseKey{int(b.index), b.key.colour}, samePartUse);
                break;
            case Booking::Glass:
                glassMoved = true;
                break;
            }
        }
    };
    for (const size_t at : differing_) {
        mark(*booked_->items[at]);
        mark(*taken_[at]);
    }
    for (size_t i = 0; i < profiles.size(); ++i)
        if (profiles[i])
            m.ProfileBars[i] = m.ProfileLength[i] = Fixed();
    for (size_t i = 0; i < parts.size(); ++i)
        if (parts[i])
            m.PartQty[i] = Fixed();
    for (const auto &of : usesBy.byIndex)
        for (const auto &use : of)
            m.ProfileUses.erase(use.key);
    for (const auto &of : partUsesBy.byIndex)
        for (const auto &use : of)
            m.PartUses.erase(use.key);
    if (glassMoved)
        m.GlassList = std::move(glass);
    // Summed again in the run's order, as book() sums them; a total nothing books stays away.
    const auto add = [](Fixed &f, double v) { f = store(f.toDouble() + v); };
    for (const auto &item : taken_) {
        for (const Booking &b : item->bookings) {
            switch (b.kind) {
            case Booking::Bars:
            case Booking::Length:
            case Booking::StockLength:
                if (size_t(b.index) >= profiles.size() || !profiles[size_t(b.index)])
                    break;
                if (b.kind == Booking::Bars)
                    add(m.ProfileBars[size_t(b.index)], b.value);
                else
                    add(m.ProfileLength[size_t(b.index)], b.value);
                if (ProfileUse *use = usesBy.find(size_t(b.index), b.key, m.ProfileUses, sameProfileUse))
                    add(b.kind == Booking::Bars ? use->bars : use->length, b.value);
                break;
            case Booking::Part:
                if (size_t(b.index) >= parts.size() || !parts[size_t(b.index)])
                    break;
                add(m.PartQty[size_t(b.index)], b.value);
                if (Fixed *use = partUsesBy.find(size_t(b.index), PartUseKey{int(b.index), b.key.colour}, m.PartUses, samePartUse))
                    add(*use, b.value);
                break;
            case Booking::Glass:
                if (!glassMoved)
                    break;
                if (m.GlassList.size() < 2)
                    sizeFromOne(m.GlassList, 1);
                if (m.GlassList[1].isEmpty())
                    m.GlassList[1] = b.text;
                else
                    m.GlassList.push_back(b.text);
                break;
            }
        }
    }
}

void Engine::bookAgain(const CalculatedItem &item)
{
    if (CalcMode == RunMode::Materials) {
        for (const Booking &b : item.bookings)
            book(b, true);
        return;
    }
    for (const quint32 i : item.stockLengthsAt)
        book(item.bookings[i], true);
}

bool Engine::priceCalculated(const ItemKey &key)
{
    // Held here: pricing must not outlive the item if the table drops it meanwhile.
    const std::shared_ptr<const CalculatedItem> item = keptItemOf(key);
    if (!item)
        return false;
    if (!catalogue.loaded())
        catalogue.load();
    ensureMaterialsSized();
    // The kept state is priced where it lies and keeps the new figures, which are what a fresh
    // calculation priced the same way would have kept.
    WorkState &kept = const_cast<CalculatedItem &>(*item).state;
    GlassOffSheet = kept.GlassOffSheet;
    MakerRs = item->maker;
    ItemGlassRs = item->glass;
    bookAgain(*item);
    const int row = s.CurrentRow;
    if (progress) {
        const int n = int(kept.DesignLines.size());
        progress(n, n, QStringLiteral("รายการที่ %1: 100 %").arg(row));
    }
    // Priced before with what this run prices with: the state holds those figures, and the row
    // shows what it showed then.
    const size_t inputs = pricingInputs.size();
    const auto pricedWith = [&](const std::vector<double> &with) {
        return with.size() == inputs + 2 && std::equal(pricingInputs.begin(), pricingInputs.end(), with.begin()) &&
               with[inputs] == double(int(CalcMode)) && with[inputs + 1] == cfg.AreaUnitFactor;
    };
    if (inputs && item->lastPriced && pricedWith(item->lastPriced->with)) {
        if (item->lastPriced->shown) {
            PricedRow shown = *item->lastPriced->shown;
            shown.row = row;
            showPriced(shown);
        }
        return true;
    }
    item->lastPriced.reset();
    capturingPriced_ = true;
    capturedPriced_.reset();
    try {
        Price2Show(*this, kept, row);
        if (inputs) {
            std::vector<double> with = pricingInputs;
            with.insert(with.end(), {double(int(CalcMode)), cfg.AreaUnitFactor});
            item->lastPriced = CalculatedItem::Priced{std::move(with), capturedPriced_};
        }
    } catch (const QvError &e) {
        reportFormulaError(e, kept.ItemDesignId, kept.LineNo);
    }
    capturingPriced_ = false;
    return true;
}

void Engine::book(const Booking &b, bool replay)
{
    if (!replay && keepCalculations)
        bookings_.push_back(b);
    // Off-cut bars of a use group are booked in every mode, the line's use only by a material run.
    if (b.kind != Booking::StockLength && CalcMode != RunMode::Materials)
        return;
    auto add = [](Fixed &f, double v) { f = store(f.toDouble() + v); };
    switch (b.kind) {
    case Booking::Bars:
        add(ref(materials.ProfileBars, b.index), b.value);
        add(materials.ProfileUses[b.key].bars, b.value);
        break;
    case Booking::Length:
    case Booking::StockLength:
        add(ref(materials.ProfileLength, b.index), b.value);
        add(materials.ProfileUses[b.key].length, b.value);
        break;
    case Booking::Part:
        add(ref(materials.PartQty, b.index), b.value);
        add(materials.PartUses[PartUseKey{int(b.index), b.key.colour}], b.value);
        break;
    case Booking::Glass:
        if (materials.GlassList.size() < 2)
            sizeFromOne(materials.GlassList, 1);
        if (materials.GlassList[1].isEmpty())
            materials.GlassList[1] = b.text;
        else
            materials.GlassList.push_back(b.text);
        break;
    }
}

}  // namespace qv::engine

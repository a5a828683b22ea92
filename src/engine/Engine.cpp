#include "engine/Engine.h"
#include <cmath>
#include "base/Errors.h"
#include "base/GridModel.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "catalogue/CatalogueNames.h"
#include "engine/GlassShape.h"
#include "engine/GlassSheet.h"
#include "engine/ItemCode.h"

namespace qv::engine {

namespace names = qv::catalogue::names;

namespace {

const QString kAN = QStringLiteral("AN");
const QString kGN = QStringLiteral("GN");
const QString kNone4 = QStringLiteral("xxxx");
const QString kMetre = QStringLiteral("เมตร");

// A 16-bit count: nearest whole number, halves to even; outside the range error 6.
int16_t cnt(double v)
{
    return toCount(v);
}

double quotient(double a, double b)
{
    if (b == 0)
        throw QvError(err::DivisionByZero, QStringLiteral("division by zero"));
    return a / b;
}

bool isOneOf(const QString &v, std::initializer_list<const char *> list)
{
    for (const char *c : list)
        if (v == QLatin1String(c))
            return true;
    return false;
}

bool isItemSizeRef(const QString &ref)  // "00A" to "00F"
{
    return isOneOf(ref, {"00A", "00B", "00C", "00D", "00E", "00F"});
}

// Ordinary sub-group codes: the plain quantity and amount rules.
bool isPlainSubGroup(int g)
{
    return g == 0 || g == 1 || g == 2 || g == 3 || g == 4 || g == 9 || g == 10;
}

// A length combined with an operator and its number, as the length rule does it.
bool applyLengthOperator(const QString &op, double base, double operand, int lengthMultiplier, double &out)
{
    if (op == QLatin1String("+"))
        out = base + store(lengthMultiplier * operand).toDouble();
    else if (op == QLatin1String("-"))
        out = base - store(lengthMultiplier * operand).toDouble();
    else if (op == QLatin1String("*"))
        out = base * operand;
    else if (op == QLatin1String("/"))
        out = quotient(base, operand);
    else
        return false;
    return true;
}

}  // namespace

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

Engine::Engine(RunSettings settings, GridModel &grid, CatalogueCache &cat, JobMaterialLists &mat)
    : cfg(std::move(settings)), mfgPrice(grid), catalogue(cat), materials(mat)
{
}

Engine::~Engine()
{
    returnLent();
}

void Engine::returnLent()
{
    if (!lent_)
        return;
    // The table's items are made non-const (see Extract_Code): the lent state goes back whole.
    WorkState &kept = const_cast<CalculatedItem &>(*lent_).state;
    s.CurrentRow = lentRow_;
    std::swap(static_cast<WorkState &>(s), kept);
    lent_.reset();
}

void Engine::keepCalculationsIn(std::shared_ptr<CalculatedItems> items)
{
    calculated_ = std::move(items);
    keepCalculations = true;
}

// ===== helpers ===============================================================================

double Engine::itemCellOrZero(int col) const
{
    const QString t = mfgPrice.text(s.CurrentRow, col);
    double v = 0;
    if (plainWholeNumber(t, v))
        return v;
    return parseNumber(t).value_or(0);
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
    CalcErrorShown = QStringLiteral("1");
    itemFailed_ = true;
}

// ===== a run =================================================================================

Engine::RunResult Engine::runItems(const QString &calcMode)
{
    RunResult result;
    CalcMode = calcMode;
    CalcErrorShown.clear();
    bool listsReset = false;
    auto isItem = [this](int row) {
        // Not the totals row, nor an extra charge (the run itself prices those).
        return !mfgPrice.text(row, PriceCol::No).isEmpty() &&
               !mfgPrice.text(row, PriceCol::ItemCode).startsWith(QLatin1String("ext"));
    };
    for (int row = 1; row < mfgPrice.rows(); ++row) {
        if (!isItem(row))
            continue;
        if (!listsReset && (CalcMode == QLatin1String("A") || CalcMode == QLatin1String("C"))) {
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
        xSumeryReset(s);
        // A material run's lists read only what the items booked (each with its own colour), no
        // item's working state: an item taken from an earlier run need only book again.
        bookingsOnly_ = CalcMode == QLatin1String("A");
        const bool calculated = Extract_Code();
        bookingsOnly_ = false;
        if (calculated) {
            ++result.calculated;
        } else {
            ++result.failed;
            result.failedRows.append(row);
        }
    }
    return result;
}

bool Engine::Extract_Code()
{
    itemFailed_ = false;
    MakerRs = nullptr;
    ItemGlassRs = nullptr;
    linePriceRow_ = loadedPart_ = matchedPart_ = nullptr;
    bookings_.clear();
    bookingsComplete_ = true;
    try {
        const QString code = mfgPrice.text(s.CurrentRow, PriceCol::ItemCode);
        const QString key = keepCalculations ? itemKey() : QString();
        if (keepCalculations && (CalcMode == QLatin1String("A") || CalcMode == QLatin1String("C")) &&
            DecodeOnly != QLatin1String("Y") && takeCalculated(key))
            return true;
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
                if (CalcMode == QLatin1String("A"))
                    keepFixedItemMaterials(kind == ItemKind::Composite);
            }
            return true;
        }
        if (DecodeOnly == QLatin1String("Y"))
            return true;
        if (!catalogue.loaded())
            catalogue.load();
        ensureMaterialsSized();
        Open_Datasource();
        // A failed data load stops this item only; later items are calculated in full.
        if (itemFailed_)
            return false;
        Calculate_Aluminium();
        if (keepCalculations && !itemFailed_ && bookingsComplete_) {
            WorkState state;
            if (CalcMode == QLatin1String("P")) {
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
            // Made non-const: a lent state is swapped back into it (LendTaken).
            calculated_->insert(key, std::make_shared<CalculatedItem>(
                                         CalculatedItem{std::move(state), MakerRs, ItemGlassRs, std::move(bookings_)}));
        }
        return !itemFailed_;
    } catch (const QvError &e) {
        reportItemError(e);
    } catch (const std::exception &e) {
        reportItemError(QvError(11, QString::fromUtf8(e.what())));
    }
    return false;
}

QString Engine::itemKey() const
{
    const int r = s.CurrentRow;
    const QChar sep(0x1f);
    const QString parts[] = {mfgPrice.text(r, PriceCol::ItemCode), mfgPrice.text(r, PriceCol::Width),
                             mfgPrice.text(r, PriceCol::Height), mfgPrice.text(r, PriceCol::Qty),
                             mfgPrice.text(r, PriceCol::No), UpCostText};
    qsizetype n = 0;
    for (const QString &p : parts)
        n += p.size() + 1;
    QString key;
    key.reserve(n);
    for (const QString &p : parts)
        key.append(p).append(sep);
    key.chop(1);
    return key;
}

bool Engine::takeCalculated(const QString &key)
{
    const auto it = calculated_->constFind(key);
    if (it == calculated_->constEnd())
        return false;
    if (!catalogue.loaded())
        catalogue.load();
    ensureMaterialsSized();
    const CalculatedItem &item = **it;
    const int row = s.CurrentRow;
    if (lending_ > 0 && !bookingsOnly_) {
        returnLent();
        std::swap(static_cast<WorkState &>(s), const_cast<CalculatedItem &>(item).state);
        lent_ = *it;
        lentRow_ = s.CurrentRow;
        s.CurrentRow = row;
    } else if (!bookingsOnly_) {
        static_cast<WorkState &>(s) = item.state;
        s.CurrentRow = row;
    }
    MakerRs = item.maker;
    ItemGlassRs = item.glass;
    for (const Booking &b : item.bookings)
        book(b, true);
    return true;
}

void Engine::book(const Booking &b, bool replay)
{
    if (!replay && keepCalculations)
        bookings_.push_back(b);
    // Off-cut bars of a use group are booked in every mode, the line's use only by a material run.
    if (b.kind != Booking::StockLength && CalcMode != QLatin1String("A"))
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

void Engine::decodeItem(const QString &code)
{
    const ItemKind kind = itemKindOf(code);
    switch (kind) {
    case ItemKind::ExtraCharge:
        throw QvError(err::InvalidArgument, QStringLiteral("an extra charge is not calculated"));
    case ItemKind::Design: {
        // A job repeats its designs and sizes: each code is unpacked once per engine.
        auto known = decodedDesigns_.constFind(code);
        if (known == decodedDesigns_.constEnd())
            known = decodedDesigns_.insert(code, DesignItemCode::unpack(code));
        const DesignItemCode &d = *known;
        s.ItemDesignId = d.designId;
        s.FixedH1 = Fixed::fromInt(d.fixedH1);
        s.FixedH2 = Fixed::fromInt(d.fixedH2);
        s.FixedW1 = Fixed::fromInt(d.fixedW1);
        s.FixedW2 = Fixed::fromInt(d.fixedW2);
        for (int n = 0; n < 10; ++n) {
            s.PanelW[size_t(n)] = Fixed::fromInt(d.panels[size_t(n)].W);
            s.PanelH[size_t(n)] = Fixed::fromInt(d.panels[size_t(n)].H);
            s.PanelHT[size_t(n)] = Fixed::fromInt(d.panels[size_t(n)].HT);
            s.PanelHB[size_t(n)] = Fixed::fromInt(d.panels[size_t(n)].HB);
        }
        s.ColourId = d.spec.mainColour;
        s.Colour2Id = d.spec.secondColour;
        s.FrameThickId = d.spec.frameThick;
        s.SashThickId = d.spec.sashThick;
        s.GlassTypeId = d.spec.glassType;
        s.GlassSpecId = d.spec.glassSpec;
        s.HandlePartId = d.handlePartId;
        s.AddOnPartId = d.addOnPartId;
        s.ItemOptionText = d.optionList;
        s.TemperedGlass = false;
        return;
    }
    case ItemKind::TemperedGlass: {
        // Positions 9-272 follow the design layout; the item has no aluminium, no parts and no
        // options, and its glass ids sit at 279-282.
        const TemperedGlassCode t = TemperedGlassCode::unpack(code);
        s.ItemDesignId = t.designId;
        s.FixedH1 = Fixed::fromInt(t.sizes[0]);
        s.FixedH2 = Fixed::fromInt(t.sizes[1]);
        s.FixedW1 = Fixed::fromInt(t.sizes[2]);
        s.FixedW2 = Fixed::fromInt(t.sizes[3]);
        for (int n = 0; n < 10; ++n) {
            s.PanelW[size_t(n)] = Fixed::fromInt(t.slotDistances[size_t(n)]);
            s.PanelH[size_t(n)] = s.PanelHT[size_t(n)] = s.PanelHB[size_t(n)] = Fixed();
        }
        s.ColourId = s.Colour2Id = s.FrameThickId = s.SashThickId = kAN;
        s.GlassTypeId = t.glassTypeId;
        s.GlassSpecId = t.glassSpecId;
        s.HandlePartId = s.AddOnPartId = kNone4;
        s.ItemOptionText = QStringLiteral("0");
        s.TemperedGlass = true;
        return;
    }
    case ItemKind::Gypsum:
    case ItemKind::Composite: {
        const GypsumItemCode g = GypsumItemCode::unpack(code);  // refuses a malformed code
        s.ItemDesignId = code.left(8);
        s.FrameGroupNo = g.frameGroupNo;
        s.FrameProfileField = g.frameProfileField;
        s.BoltPartId = g.boltPartId;
        s.WorkSetText = code.mid(20);
        s.WorkSetFields = s.WorkSetText.split(QLatin1Char(':'));
        return;
    }
    case ItemKind::GlassProcess: {
        const GlassProcessItemCode g = GlassProcessItemCode::unpack(code);
        s.ItemDesignId = code.left(8);
        s.GpjGlassTypeId = g.glassTypeId;
        s.GpjGlassSpec = g.glassSpec + g.thickCode;
        s.GpjShape = g.shape;
        s.GpjSize1 = store(g.sizes[0]);
        s.GpjSize2 = store(g.sizes[1]);
        s.GpjSize3 = store(g.sizes[2]);
        s.GpjSize4 = store(g.sizes[3]);
        s.GpjSize5 = store(g.sizes[4]);
        s.GpjSize6 = store(g.sizes[5]);
        s.WorkSetText = code.mid(46);
        s.WorkSetFields = s.WorkSetText.split(QLatin1Char(':'));
        return;
    }
    }
}

// ----- gypsum and composite ------------------------------------------------------------------

void Engine::dispatchWorkSets(bool composite)
{
    const int n = cnt(double(s.WorkSetFields.size() - 1) / 10.0);
    sizeFromOne(s.SetArea, n);
    sizeFromOne(s.SetSpansA, n);
    sizeFromOne(s.SetSpansB, n);
    sizeFromOne(s.SetBays, n);
    sizeFromOne(s.SetBoards, n);
    sizeFromOne(s.BoardWidthCode, n);
    sizeFromOne(s.BoardLengthCode, n);
    const int lines = composite ? 9 : 13;
    const int fixedMaterials = composite ? 7 : 11;
    sizeFromOne(s.LineAmount, lines);
    sizeFromOne(s.LineUnitPrice, lines);
    sizeFromOne(s.WorkMaterialIds, composite ? 9 : 11);
    sizeFromOne(s.WorkMaterialQty, composite ? 9 : 11);
    for (int i = 1; i <= fixedMaterials; ++i)
        ref(s.WorkMaterialIds, i) = (composite ? QStringLiteral("C%1") : QStringLiteral("G%1")).arg(i, 2, 10, QLatin1Char('0'));

    const QString frameColumn = names::framePriceColumn(composite ? QStringLiteral("C") : QStringLiteral("F"), s.FrameGroupNo);
    for (s.WorkSetNo = 1; s.WorkSetNo <= n; ++s.WorkSetNo) {
        const CatRow &frame = requireRow(catalogue.profileByField(s.FrameProfileField), [&] { return QStringLiteral("frame profile ") + s.FrameProfileField; });
        MakerRs = catalogue.maker(s.ItemDesignId);
        const Fixed framePrice = store(quotient(frame.number(frameColumn), frame.number(QStringLiteral("al_uncl"))));
        if (composite) {
            ref(s.LineUnitPrice, 8) = framePrice;
            ref(s.WorkMaterialIds, 8) = s.FrameProfileField;
        } else {
            ref(s.LineUnitPrice, 12) = framePrice;
        }
        for (s.LineNo = 1; s.LineNo <= fixedMaterials; ++s.LineNo) {
            const QString id = at(s.WorkMaterialIds, s.LineNo);
            const CatRow &part = requireRow(catalogue.partByPartNo(id), [&] { return QStringLiteral("material ") + id; });
            ref(s.LineUnitPrice, s.LineNo) = store(quotient(part.number(QStringLiteral("fp")), part.number(QStringLiteral("pt_uncl"))));
        }
        const QString boardField = composite ? at(s.WorkSetFields, 10 * s.WorkSetNo - 9) : at(s.WorkSetFields, 1);
        const QString boardId = boardField.left(4);
        const CatRow &board = requireRow(catalogue.partByField(boardId), [&] { return QStringLiteral("board ") + boardId; });
        if (composite) {
            // The board list writes "GC" + width + "*" + length; older sheets keep three digits each.
            const QString partNo = board.text(QStringLiteral("pt_partno"));
            const qsizetype star = partNo.indexOf(QLatin1Char('*'), 2);
            ref(s.BoardWidthCode, s.WorkSetNo) = cnt(textNumber(star > 0 ? partNo.mid(2, star - 2) : partNo.mid(2, 3)));
            ref(s.BoardLengthCode, s.WorkSetNo) = cnt(textNumber(star > 0 ? partNo.mid(star + 1) : partNo.right(3)));
            ref(s.WorkMaterialIds, 9) = boardId;
            ref(s.LineUnitPrice, 9) = store(board.number(QStringLiteral("fp")));
            if (Calculate_Composite)
                Calculate_Composite(*this);
        } else {
            ref(s.LineUnitPrice, 13) = store(board.number(QStringLiteral("fp")));
            if (Calculate_Gypsum)
                Calculate_Gypsum(*this);
        }
    }
}

void Engine::keepFixedItemMaterials(bool composite)
{
    FixedItemMaterials m;
    m.composite = composite;
    m.frameGroupNo = s.FrameGroupNo;
    m.frameProfileField = s.FrameProfileField;
    m.frameLength = s.FrameLength;
    m.slotPartNo = s.WorkMaterialIds;
    m.slotQty = s.WorkMaterialQty;
    const int sets = int(s.SetBoards.size()) - 1;
    sizeFromOne(m.boardField, sets);
    m.boards = s.SetBoards;
    for (int k = 1; k <= sets; ++k)
        ref(m.boardField, k) = at(s.WorkSetFields, 10 * k - 9).left(4);
    materials.FixedItems.push_back(std::move(m));
}

// ----- glass processing ----------------------------------------------------------------------

void Engine::dispatchGlassProcess()
{
    const int m = int(s.WorkSetFields.size()) - 1;
    s.ProcessLineCount = m;
    // The pane's own price sits in element 1 even for an item without process lines.
    const int lines = std::max(m, 1);
    sizeFromOne(s.LineAmount, lines);
    sizeFromOne(s.LineUnitPrice, lines);
    sizeFromOne(s.GpjGlassPrice, lines);
    sizeFromOne(s.ProcessQty, lines);
    sizeFromOne(s.ProcessBasis, lines);
    sizeFromOne(s.GlassDesc, 1);
    sizeFromOne(s.GlassSheetText, 1);
    sizeFromOne(s.GlassSizeText, 1);
    sizeFromOne(s.GlassQty, 1);
    sizeFromOne(s.GlassAreaSqFt, 1);
    sizeFromOne(s.GlassPiecePrice, 1);
    MakerRs = catalogue.maker(s.ItemDesignId);
    s.GlassCount = 0;

    const GlassShapeSizes sizes{s.GpjSize1.toDouble(), s.GpjSize2.toDouble(), s.GpjSize3.toDouble(),
                                s.GpjSize4.toDouble(), s.GpjSize5.toDouble(), s.GpjSize6.toDouble()};
    const QString shape = s.GpjShape;
    const GlassShapeGeometry geometry = glassShapeGeometry(shape, sizes);
    s.GpjWidth = store(geometry.width);
    s.GpjHeight = store(geometry.height);
    s.GpjArea = store(geometry.area);

    const CatRow &glass = requireRow(catalogue.glassPrice(s.GpjGlassTypeId, s.GpjGlassSpec.left(2), s.GpjGlassSpec.right(2)),
                                     [&] { return QStringLiteral("glass ") + s.GpjGlassTypeId + s.GpjGlassSpec; });
    double price = 0;
    const QVariant &gp = glass.value(QStringLiteral("gp_price"));
    bool numeric = false;
    const double p = gp.isNull() ? 0 : gp.toString().toDouble(&numeric);
    if (numeric)
        price = p - p * glass.number(QStringLiteral("gp_discount")) / 100;
    ref(s.GpjGlassPrice, 1) = store(price);
    s.GlassCount += 1;
    inchesAndTenths(s.GpjWidth.toDouble() / 2.54, s.GlassWidthInch, s.GlassWidthFrac);
    inchesAndTenths(s.GpjHeight.toDouble() / 2.54, s.GlassHeightInch, s.GlassHeightFrac);
    // The size in inches as the first six characters of its text.
    const Fixed wi = store(plainNumber(s.GlassWidthInch.toDouble(), 2).left(6).toDouble());
    const Fixed hi = store(plainNumber(s.GlassHeightInch.toDouble(), 2).left(6).toDouble());
    qv::GlassSizeInches(ref(s.GlassSizeText, 1), ref(s.GlassSheetText, 1), ref(s.GlassAreaSqFt, 1), wi,
                    s.GlassWidthFrac, hi, s.GlassHeightFrac);
    ref(s.GlassQty, 1) = cnt(itemCellOrZero(PriceCol::Qty));
    ref(s.GlassDesc, 1) = glass.textOr(QStringLiteral("gp_desc"));
    ref(s.GlassPiecePrice, 1) = at(s.GlassAreaSqFt, 1) * at(s.GpjGlassPrice, 1);

    for (s.LineNo = 1; s.LineNo <= m; ++s.LineNo) {
        const QString entry = at(s.WorkSetFields, s.LineNo);
        const QString code = entry.left(entry.size() - 2);
        const QString tag = entry.right(2);
        const CatRow &thick = requireRow(catalogue.glassThick(s.GpjGlassSpec.right(2)),
                                         [&] { return QStringLiteral("glass thickness ") + s.GpjGlassSpec.right(2); });
        ref(s.LineUnitPrice, s.LineNo) = store(thick.numberOr(names::processPriceColumn(code), 0));
        const CatRow &process = requireRow(catalogue.processByCode(code), [&] { return QStringLiteral("process ") + code; });
        const int basis = cnt(process.number(QStringLiteral("gc_bypr")));
        ref(s.ProcessBasis, s.LineNo) = int16_t(basis);
        if (basis == 1) {
            if (const auto edge = glassEdgeLength(shape, tag, sizes))
                ref(s.ProcessQty, s.LineNo) = store(*edge);
        } else if (basis == 2) {
            ref(s.ProcessQty, s.LineNo) = at(s.GlassAreaSqFt, s.GlassCount);
        } else if (basis == 0) {
            ref(s.ProcessQty, s.LineNo) = store(std::trunc(textNumber(tag)));
        }
    }
    if (Calculate_GlassProcess)
        Calculate_GlassProcess(*this);
}

// ===== design items ==========================================================================

void Engine::Open_Datasource()
{
    if (!designsRead_) {
        // The designs of the job's items in one statement (and their pricing defaults in one
        // more), instead of two statements per design as the items come.
        designsRead_ = true;
        QStringList ids;
        for (int r = 1; r < mfgPrice.rows(); ++r) {
            const QString code = mfgPrice.text(r, PriceCol::ItemCode);
            if (code.size() >= 8 && itemKindOf(code) != ItemKind::ExtraCharge && !ids.contains(code.left(8)))
                ids << code.left(8);
        }
        catalogue.readDesigns(ids);
    }
    try {
        const StoredDesign &d = catalogue.design(s.ItemDesignId);
        s.DesignLines = d.lines;
        s.DesignOptions = d.options;
        ItemGlassRs = s.GlassTypeId != kGN ? catalogue.glassPrice(s.GlassTypeId, s.GlassSpecId) : nullptr;
        MakerRs = catalogue.maker(s.ItemDesignId);
    } catch (const QvError &e) {
        QString msg, title;
        GetErrorText(e.number(), msg, title);
        Prompt::current().message(msg, title, Prompt::Icon::Information);
        xSumeryReset(s);
        CalcErrorShown = QStringLiteral("1");
        itemFailed_ = true;
    }
}

void Engine::beginFormula()
{
    const int n = int(s.DesignLines.size());
    sizeFromOne(s.LineMaterialNo, n);
    sizeFromOne(s.LineCount, n);
    sizeFromOne(s.LineLength, n);
    sizeFromOne(s.LineUnitPrice, n);
    sizeFromOne(s.LineAmount, n);
    sizeFromOne(s.LineClass, n);
    sizeFromOne(s.LineWeightCount, n);
    sizeFromOne(s.LineCutAngle, n);
    sizeFromOne(s.LineDesc, n);
    sizeFromOne(s.LineLogic2Int, n);
    sizeFromOne(s.LinePartUse, n);
    sizeFromOne(s.LineSubGroup, n);
    sizeFromOne(s.LineSpecs, n);
    s.OptionTag.clear();
    s.GlassRowCount = 0;
    s.WeighedWeight = Fixed();
    s.ItemAluWeight = s.ItemGlassWeight = Fixed();
    s.GlassCount = 0;
    s.ItemFrameThick = s.FrameThickId;
    s.ItemSashThick = s.SashThickId;
    s.LastStockProfile.clear();
    // Every item starts in its own colour, whatever the previous item's last line used.
    s.WorkColour = s.ColourId;
    s.PartPriceColumns = s.ColourId == kAN
        ? names::partPriceColumn(QStringLiteral("00"))
        : names::partPriceColumn(QStringLiteral("00")) + QLatin1Char(',') + names::partPriceColumn(s.ColourId);
    if (s.DesignOptions.isEmpty())
        s.DesignOptions = QStringList{QStringLiteral("0")};
    // Items of a job repeat their option lists: each text is split once while it stays the same.
    if (s.ItemOptionText != itemOptionsText_ || itemOptionsSplit_.isEmpty()) {
        itemOptionsText_ = s.ItemOptionText;
        itemOptionsSplit_ = s.ItemOptionText.split(QLatin1Char(','));
    }
    s.ItemOptions = itemOptionsSplit_;

}

void Engine::Calculate_Aluminium()
{
    s.LineNo = 0;  // a fault before the first line names no line
    try {
        beginFormula();
        const int n = int(s.DesignLines.size());
        for (s.LineNo = 1; s.LineNo <= n; ++s.LineNo) {
            if (progress)
                progress(s.LineNo, n, QStringLiteral("รายการที่ %1: %2 %").arg(s.CurrentRow).arg(s.LineNo * 100 / n));
            runLine();
        }
        s.GlassRowCount += 3;
        if ((CalcMode == QLatin1String("P") || CalcMode == QLatin1String("D")) && Price2Show)
            Price2Show(*this);
    } catch (const QvError &e) {
        QString msg, title;
        GetErrorText(e.number(), msg, title);
        const QString text = QStringLiteral("(รายการที่ ") + QString::number(s.CurrentRow) + QStringLiteral(" รหัสแบบ ")
            + s.ItemDesignId + QStringLiteral(" สูตรบรรทัดที่ ") + QString::number(s.LineNo) + QStringLiteral(" ) ") + msg;
        Prompt::current().message(text, title, Prompt::Icon::Information);
        xSumeryReset(s);
        CalcErrorShown = QStringLiteral("1");
        itemFailed_ = true;
    }
}

// The letter of a one-letter code, 0 for any other text: the lines' one-letter codes are told by
// their letter (as equal as the whole texts), as a job runs its lines by the ten thousand.
static char16_t letter(const QString &code)
{
    return code.size() == 1 ? code.front().unicode() : char16_t(0);
}

void Engine::runLine()
{
    linePriceRow_ = loadedPart_ = matchedPart_ = nullptr;
    s.LineFields = s.DesignLines[size_t(s.LineNo - 1)];
    const QString kindTag = lineField(PieceField::KindTag);
    if (letter(kindTag) == u'C' || letter(kindTag) == u'G') {
        growByOne(s.GlassDesc);
        growByOne(s.GlassSizeText);
        growByOne(s.GlassSheetText);
        growByOne(s.GlassPieceDesc);
        growByOne(s.GlassAreaSqFt);
        growByOne(s.GlassPiecePrice);
        growByOne(s.GlassPieceWeight);
        growByOne(s.GlassQty);
    }

    // Option gate.
    s.OptionTag.clear();
    s.OptionActive = 0;
    const QString optionCode = lineField(PieceField::OptionCode);
    if (letter(optionCode) != u'0') {
        if (s.ItemOptions.contains(optionCode))
            s.OptionActive = 1;
        else if (lineNumber(PieceField::TallSashHeight) == 0)
            return;  // the line does not apply to this item
    }

    ref(s.LineWeightCount, s.LineNo) = int16_t(lineCountField(PieceField::WeightCount));
    s.LineKindTag = kindTag;
    ref(s.LineCutAngle, s.LineNo) = lineField(PieceField::CutAngle);
    ref(s.LineDesc, s.LineNo) = lineField(PieceField::PieceDesc);
    ref(s.LineLogic2Int, s.LineNo) = int16_t(lineCountField(PieceField::Logic2Value));

    quantityRule();

    const QString lengthRef = lineField(PieceField::LengthRef);
    if (letter(lengthRef) != u'0' && lengthRef != QLatin1String("00G"))
        Etc2Win(lengthRef, s.LengthBase);

    // Material number, with the replacement section of tall sashes.
    const double T = lineNumber(PieceField::TallSashHeight);
    QString &material = ref(s.LineMaterialNo, s.LineNo);
    if (T > 1) {
        material = s.LengthBase.toDouble() >= T * cfg.LengthMultiplier ? lineField(PieceField::MaterialNo2)
                                                                       : lineField(PieceField::MaterialNo);
    } else if (T == 1 && s.OptionActive == 1) {
        xTagOption();
        material = s.OptionTag == optionCode ? lineField(PieceField::MaterialNo2) : QString();
    } else {
        material = lineField(PieceField::MaterialNo);
    }

    const char16_t kind = letter(lineField(PieceField::Kind));
    if ((kind == u'N' || kind == u'F') && s.WorkColour != kAN)
        aluminiumFrameLine();
    else if ((kind == u'W' || kind == u'N') && s.WorkColour != kAN)
        aluminiumSashLine();
    else if (kind != u'P') {
        if (kind == u'G' || kind == u'C') {
            if (s.GlassTypeId != kGN)
                glassLine();
        } else if (kind == u'J') {
            glassProcessLine();
        }
    } else {
        partLine();
    }

    if (letter(s.LineKindTag) == u'A') {
        ref(s.LineClass, s.LineNo) = QStringLiteral("A");
        // The cutting list searches off-cuts and names the piece in the line's own colour.
        ref(s.LineSpecs, s.LineNo) = s.LineSpec;
        const Fixed product = at(s.LineUnitPrice, s.LineNo) * at(s.LineLength, s.LineNo);
        ref(s.LineAmount, s.LineNo) = store(product.toDouble() * at(s.LineCount, s.LineNo));
    }

    if (letter(CalcMode) == u'A') {
        Supply2Use();
    } else if (keepCalculations && bookingsComplete_) {
        // What the line would book, kept for a later material run; a line that cannot say leaves
        // the item to be calculated again then. Outside a material run the line books nothing.
        try {
            Supply2Use();
        } catch (const QvError &) {
            bookingsComplete_ = false;
        }
    }
}

// ===== rule arithmetic =======================================================================

void Engine::Etc2Win(const QString &xFieldDB, Fixed &xEtc2Win)
{
    const qint64 line = lineNumberOf(xFieldDB);
    if (line >= 0) {
        xEtc2Win = lineLength(line);
        return;
    }
    const double X = cfg.LengthMultiplierX;
    if (xFieldDB == QLatin1String("00A")) {
        xEtc2Win = store(textNumber(mfgPrice.text(s.CurrentRow, PriceCol::Width)));
    } else if (xFieldDB == QLatin1String("00B")) {
        xEtc2Win = store(textNumber(mfgPrice.text(s.CurrentRow, PriceCol::Height)));
    } else if (xFieldDB == QLatin1String("00C")) {
        xEtc2Win = store(quotient(s.FixedH1.toDouble(), X));
    } else if (xFieldDB == QLatin1String("00D")) {
        xEtc2Win = store(quotient(s.FixedH2.toDouble(), X));
    } else if (xFieldDB == QLatin1String("00E")) {
        xEtc2Win = store(quotient(s.FixedW1.toDouble(), X));
    } else if (xFieldDB == QLatin1String("00F")) {
        xEtc2Win = store(quotient(s.FixedW2.toDouble(), X));
    } else if (xFieldDB.size() == 3 && xFieldDB[0] == QLatin1Char('0')) {
        const QChar setChar = xFieldDB[1];
        const QChar part = xFieldDB[2];
        int set = -1;
        if (setChar >= QLatin1Char('1') && setChar <= QLatin1Char('9'))
            set = setChar.unicode() - '1';
        else if (setChar == QLatin1Char('A'))
            set = 9;
        if (set < 0)
            return;
        const Fixed *v = nullptr;
        if (part == QLatin1Char('A')) v = &s.PanelW[size_t(set)];
        else if (part == QLatin1Char('B')) v = &s.PanelH[size_t(set)];
        else if (part == QLatin1Char('C')) v = &s.PanelHT[size_t(set)];
        else if (part == QLatin1Char('D')) v = &s.PanelHB[size_t(set)];
        if (v)
            xEtc2Win = store(quotient(v->toDouble(), X));
    }
}

void Engine::xLogicState1()
{
    s.LineOperator = lineField(PieceField::Logic1);
    if (s.OptionActive == 1 && lineNumber(PieceField::Logic1OptValue) != 0)
        s.LineOperand = store(lineNumber(PieceField::Logic1OptValue));
    else
        s.LineOperand = store(lineNumber(PieceField::Logic1Value));
}

void Engine::Unit_Price()
{
    switch (letter(lineField(PieceField::XY))) {
    case u'Y': case u'X': case u'J': case u'A': case u'B': case u'C': case u'D':
        break;
    default:
        return;
    }
    const QString lengthRef = lineField(PieceField::LengthRef);
    if (lengthRef == QLatin1String("00G")) {
        ref(s.LineLength, s.LineNo) = store(cfg.LengthMultiplier * s.LineOperand.toDouble());
        return;
    }
    // "0" is the stored form of "no length reference", not a line.
    const qint64 line = letter(lengthRef) == u'0' ? -1 : lineNumberOf(lengthRef);
    const double base = line >= 0 ? lineLength(line).toDouble() : s.LengthBase.toDouble();
    double out = 0;
    if (applyLengthOperator(s.LineOperator, base, s.LineOperand.toDouble(), cfg.LengthMultiplier, out))
        ref(s.LineLength, s.LineNo) = store(out);
    Logic2Calc();
}

void Engine::Logic2Calc()
{
    Fixed &len = ref(s.LineLength, s.LineNo);
    if (lineField(PieceField::LogicExtend) == QLatin1String("/")) {
        const double divisor = lineNumber(PieceField::ExtendDivisor);
        if (divisor != 1)
            len = store(quotient(len.toDouble(), divisor));
    }
    double number;
    if (s.OptionActive == 1 && lineNumber(PieceField::Logic2OptValue) != 0)
        number = lineNumber(PieceField::Logic2OptValue);
    else
        number = lineNumber(PieceField::Logic2Value);
    double out = 0;
    if (applyLengthOperator(lineField(PieceField::Logic2), len.toDouble(), number, cfg.LengthMultiplier, out))
        len = store(out);
}

void Engine::PartsLength()
{
    double out = 0;
    if (applyLengthOperator(lineField(PieceField::Logic1), s.LengthBase.toDouble(), lineNumber(PieceField::Logic1Value),
                            cfg.LengthMultiplier, out))
        ref(s.LineLength, s.LineNo) = store(out);
}

void Engine::xTagOption()
{
    const QString code = lineField(PieceField::OptionCode);
    for (int i = 1; i < s.DesignOptions.size(); ++i)
        if (s.DesignOptions[i] == code)
            s.OptionTag = code;
}

void Engine::xTagOption2()
{
    const QString opRef = lineField(PieceField::OpRef);
    if (s.OptionTag == lineField(PieceField::OptionCode) && s.OptionActive == 1) {
        if (lineField(PieceField::OpOperator) != QLatin1String("0"))
            s.LineOperator = lineField(PieceField::OpOperator);
        if (lineNumber(PieceField::OpValue) != 0)
            s.LineOperand = store(lineNumber(PieceField::OpValue));
        const double qty = lineNumber(PieceField::OpQty);
        if (qty != 0 && opRef != QLatin1String("0")) {
            const qint64 k = lineNumberOf(opRef);
            lineLength(k);  // a line of this design, or error 9
            ref(s.LineCount, k) = cnt(qty);
        }
    }
    if (opRef != QLatin1String("0")) {
        const qint64 k = lineNumberOf(opRef);
        const Fixed current = lineLength(k);
        double out = 0;
        if (applyLengthOperator(s.LineOperator, current.toDouble(), s.LineOperand.toDouble(), cfg.LengthMultiplier, out))
            ref(s.LineLength, k) = store(out);
    }
}

void Engine::xUpCost()
{
    double whole = 0;
    std::optional<double> v;
    if (plainWholeNumber(UpCostText, whole))
        v = whole;
    else if (!UpCostText.trimmed().isEmpty())
        v = parseNumber(UpCostText.trimmed());
    if (!v)
        return;
    const double pct = std::trunc(*v);
    if (!(pct > 0))
        return;
    Fixed &price = ref(s.LineUnitPrice, s.LineNo);
    price += store(price.toDouble() * pct / 100.0);
}

void Engine::quantityRule()
{
    const QString l3 = lineField(PieceField::Logic3);
    int16_t &count = ref(s.LineCount, s.LineNo);
    if (l3 == QLatin1String("=")) {
        count = cnt(lineNumber(PieceField::Logic3Value));
        return;
    }
    Etc2Win(lineField(PieceField::QtyRef), s.QtyBase);
    const QString l4 = lineField(PieceField::Logic4);
    const double q = s.QtyBase.toDouble();
    const double L = cfg.LengthMultiplier;
    auto N = [&] { return lineNumber(PieceField::Logic3Value); };
    auto M = [&] { return lineNumber(PieceField::Logic4Value); };
    if (l3 == QLatin1String("*")) {
        if (l4 == QLatin1String("*"))
            count = cnt(q * N() * M());
        else if (l4 == QLatin1String("/"))
            count = cnt(quotient(q * N(), M()));
    } else if (l3 == QLatin1String("/")) {
        if (l4 == QLatin1String("*"))
            count = cnt(quotient(q, N() * L) * M());
        else if (l4 == QLatin1String("/"))
            count = cnt(quotient(quotient(q, N() * L), M()));
        else if (l4 == QLatin1String("="))
            count = cnt(M());
        else
            count = cnt(N());
    } else if (l3 == QLatin1String("+") || l3 == QLatin1String("-")) {
        count = cnt(M());
    }
}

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

double Engine::aluminiumLineWork(const CatRow &priceRow, const QString &colour, const QString &thick)
{
    // The price row is read with the weight column of the thickness: without one the statement
    // is rejected, weighed line or not.
    priceRow.value(weightColumnOf(thick));
    // Unit price per length unit from the bar price, the colour's discount and the bar length.
    const double P = priceRow.number(priceColumnOf(colour, thick));
    const double D = priceRow.number(discountColumnOf(colour));
    const double U = priceRow.number(QStringLiteral("al_uncl"));
    ref(s.LineUnitPrice, s.LineNo) = store(quotient(quotient(P - P * D / 100, U), cfg.LengthMultiplier));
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
                W = textNumber(mfgPrice.text(s.CurrentRow, PriceCol::Width));
                H = textNumber(mfgPrice.text(s.CurrentRow, PriceCol::Height));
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
    const QString weightColumn = weightColumnOf(thick);
    const double metres = at(s.LineLength, s.LineNo).toDouble() / cfg.AreaUnitFactor;
    const int wc = at(s.LineWeightCount, s.LineNo);
    if (wc != 0)
        s.WeighedWeight += store(metres * priceRow.number(weightColumn) * wc);
    s.ItemAluWeight += store(metres * priceRow.numberOr(weightColumn, 0) * at(s.LineCount, s.LineNo));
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
    ref(materials.ProfileColourName, m) = requireRow(catalogue.colour(c), [&] { return QStringLiteral("colour ") + c; }).text(QStringLiteral("ac_desc"));
    ref(materials.ProfileThickName, m) = requireRow(catalogue.thickness(t), [&] { return QStringLiteral("thickness ") + t; }).text(QStringLiteral("at_desc"));
    s.LineSpec = c + t;

    useGroupWork(profile, c, t);
    xLogicState1();
    if (s.OptionActive == 1)
        xTagOption();
    linePriceRow_ = &requireRow(catalogue.profileByNo(materialNumber()), QStringLiteral("profile"));
    aluminiumLineWork(*linePriceRow_, c, t);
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
    ref(materials.ProfileColourName, m0) = requireRow(catalogue.colour(c), [&] { return QStringLiteral("colour ") + c; }).text(QStringLiteral("ac_desc"));
    ref(materials.ProfileThickName, m0) = requireRow(catalogue.thickness(t), [&] { return QStringLiteral("thickness ") + t; }).text(QStringLiteral("at_desc"));
    s.LineSpec = c + t;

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
    linePriceRow_ = &requireRow(catalogue.profileByNo(double(m)), QStringLiteral("profile"));
    aluminiumLineWork(*linePriceRow_, c, t);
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
    const double W = itemCellOrZero(PriceCol::Width);
    const double H = itemCellOrZero(PriceCol::Height);
    const double q = itemCellOrZero(PriceCol::Qty);
    const double k = cfg.LengthMultiplier;
    const bool even = std::fmod(q / 2, 1.0) == 0;
    double P = 2 * (W + H);
    double U = 0;
    if (P > 560 * k && P <= 640 * k) U = 1;
    else if (P >= 240 * k && P <= 280 * k) U = 1;
    else if (P >= 300 * k && P <= 320 * k) U = even ? 2 : 1;
    else if (P > 320 * k && P <= 360 * k) U = 0;
    else if (P > 360 * k && P < 480 * k) U = even ? 1.5 : 0.5;
    else if (P == 480 * k) U = 2;
    else if ((P > 480 * k && P <= 560 * k) || P > 640 * k) { U = 2; P = W + H; }
    else U = 0;

    int member = 0;
    double booked = 0;
    if (P > 0 && P <= 280 * k) { member = 1; booked = U * q * 280; }
    else if (P > 280 * k && P <= 360 * k) {
        if (U == 1) { member = 2; booked = q * 360; }
        else if (U == 2) { member = 3; booked = U * q * 360; }
    }
    else if (P > 360 * k && P <= 560 * k) { member = 1; booked = U * q * 280; }
    else if (P > 560 * k && P <= 640 * k) { member = 3; booked = U * q * 640; }
    else return;  // P <= 0 or above 640: no stock bar is chosen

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
    book({Booking::StockLength, alNo, ProfileUseKey{int(alNo), s.WorkColour, s.LineThick}, booked, QString()});
}

// ===== part lines ============================================================================

const QStringList &Engine::partPriceColumnList() const
{
    if (partColumnsText_ != s.PartPriceColumns || partColumns_.isEmpty()) {
        partColumnsText_ = s.PartPriceColumns;
        partColumns_ = s.PartPriceColumns.split(QLatin1Char(','));
    }
    return partColumns_;
}

double Engine::partUnitPrice(const CatRow &part, bool colourPrice) const
{
    const QString column = partPriceColumnOf(colourPrice ? s.WorkColour : QStringLiteral("00"));
    if (!partPriceColumnList().contains(column))
        throw QvError(err::StatementFailed, QStringLiteral("price column not selected: ") + column);
    return quotient(part.number(column), part.number(QStringLiteral("pt_uncl")));
}

void Engine::HWLengthUse(int xField1, int xField2, Fixed xFieldLength)
{
    const double measure = xField2 == 8 ? xFieldLength.toDouble() : quotient(xFieldLength.toDouble(), cfg.LengthMultiplier);
    for (const CatRow *r : catalogue.rangeMembers(xField1, xField2)) {
        const QString use = r->text(QStringLiteral("pt_use"));
        const QStringList bounds = use.split(QLatin1Char('-'));
        if (bounds.size() < 2)
            throw QvError(err::Subscript, QStringLiteral("range without an upper end: ") + use);
        const double low = textNumber(bounds.value(0));
        const double high = textNumber(bounds.value(1));
        if (low <= measure && measure <= high) {
            ref(s.LinePartUse, s.LineNo) = use;
            return;
        }
    }
}

void Engine::xPtAfter6()
{
    const CatRow &loaded = requireRow(loadedPart_, QStringLiteral("part"));
    const double rubber = loaded.number(QStringLiteral("pt_rubber"));
    const QString use = at(s.LinePartUse, s.LineNo);
    const CatRow &member = requireRow(catalogue.partByRubberAndUse(rubber, use), [&] { return QStringLiteral("member ") + use; });
    const bool colour = loaded.number(QStringLiteral("pt_nocol")) == 1 && s.WorkColour != kAN;
    ref(s.LineUnitPrice, s.LineNo) = store(partUnitPrice(member, colour));
    ref(s.LineSubGroup, s.LineNo) = cnt(rubber);
    matchedPart_ = &member;
}

void Engine::partLine()
{
    s.WorkColour = s.ColourId;
    if (s.OptionActive == 1)
        xTagOption();
    if (!s.OptionTag.isEmpty())
        xTagOption2();

    QString &material = ref(s.LineMaterialNo, s.LineNo);
    loadedPart_ = &requireRow(catalogue.partByNo(materialNumber()), [&] { return QStringLiteral("part ") + material; });
    auto divisorOf = [this](const CatRow *r) {
        return r && r->textOr(QStringLiteral("pt_unsb")) == kMetre ? cfg.AreaUnitFactor : double(cfg.LengthMultiplier);
    };
    subUnitDivisor_ = divisorOf(loadedPart_);
    // The part is read with the item's price columns: a colour the parts table has no column
    // for is a rejected statement, whatever the line does next.
    for (const QString &col : partPriceColumnList())
        loadedPart_->value(col);
    auto priceP1 = [this](const CatRow &r) {
        if (r.number(QStringLiteral("pt_nocol")) == 0)
            return partUnitPrice(r, false);
        return partUnitPrice(r, s.WorkColour != kAN);
    };
    Fixed &unitPrice = ref(s.LineUnitPrice, s.LineNo);
    const int group = cnt(loadedPart_->number(QStringLiteral("pt_group")));

    if (group == 2) {
        const CatRow &def = *loadedPart_;
        const int code = cnt(def.number(QStringLiteral("pt_rubber")));
        ref(s.LineSubGroup, s.LineNo) = int16_t(code);
        const auto rule = parseNumber(def.textOr(QStringLiteral("pt_setgroup")).trimmed());
        if (rule && !def.textOr(QStringLiteral("pt_setgroup")).trimmed().isEmpty()) {
            const int sg = int(*rule);
            if (sg == 0 || sg == 4) {
                const QString candidate = sg == 0 ? s.AddOnPartId : s.HandlePartId;
                if (candidate != kNone4) {
                    material = QString::number(qint64(requireRow(catalogue.partByField(candidate), [&] { return QStringLiteral("part ") + candidate; })
                                                          .number(QStringLiteral("pt_no"))));
                } else {
                    HWLengthUse(code, cnt(textNumber(def.textOr(QStringLiteral("pt_partno")))), s.WeighedWeight);
                    const QString use = at(s.LinePartUse, s.LineNo);
                    material = QString::number(qint64(requireRow(catalogue.partByUse(use), [&] { return QStringLiteral("member ") + use; })
                                                          .number(QStringLiteral("pt_no"))));
                }
                loadedPart_ = &requireRow(catalogue.partByNo(materialNumber()), [&] { return QStringLiteral("part ") + material; });
                unitPrice = store(priceP1(*loadedPart_));
            } else if (sg == 1) {
                if (s.GlassTypeId != kGN) {
                    const CatRow &glass = requireRow(ItemGlassRs ? ItemGlassRs : catalogue.glassPrice(s.GlassTypeId, s.GlassSpecId),
                                                     [&] { return QStringLiteral("glass ") + s.GlassTypeId + s.GlassSpecId; });
                    const QString gt = glass.text(QStringLiteral("gp_gt_code"));
                    const CatRow &thick = requireRow(catalogue.glassThick(gt), [&] { return QStringLiteral("glass thickness ") + gt; });
                    const CatRow *seal = catalogue.partByRubberAndUse(code, thick.text(QStringLiteral("gt_code")));
                    subUnitDivisor_ = divisorOf(seal);
                    double price = 0;
                    if (s.WorkColour == kAN)
                        price = partUnitPrice(requireRow(seal, QStringLiteral("seal")), false);
                    else if (!seal)
                        price = 0;
                    else if (def.number(QStringLiteral("pt_nocol")) == 0)
                        price = partUnitPrice(*seal, false);
                    else
                        price = partUnitPrice(*seal, true);
                    unitPrice = store(price);
                    ref(s.LinePartUse, s.LineNo) = seal ? seal->textOr(QStringLiteral("pt_use")) : QStringLiteral("0");
                    matchedPart_ = seal;
                }
            } else if (sg == 2) {
                const QString lengthRef = lineField(PieceField::LengthRef);
                if (lengthRef != QLatin1String("0"))
                    Etc2Win(lengthRef, s.LengthBase);
                else
                    s.LengthBase = Fixed();
                if (code == 6 && s.AddOnPartId != kNone4) {
                    const CatRow &addOn = requireRow(catalogue.partByField(s.AddOnPartId), [&] { return QStringLiteral("part ") + s.AddOnPartId; });
                    material = QString::number(qint64(addOn.number(QStringLiteral("pt_no"))));
                    const bool colour = def.number(QStringLiteral("pt_nocol")) == 1 && s.WorkColour != kAN;
                    unitPrice = store(partUnitPrice(addOn, colour));
                    matchedPart_ = &addOn;
                } else {
                    PartsLength();
                    Fixed &len = ref(s.LineLength, s.LineNo);
                    if (len < Fixed())
                        len = Fixed();
                    const int partNo = cnt(textNumber(def.textOr(QStringLiteral("pt_partno"))));
                    HWLengthUse(code, partNo, partNo == 8 ? s.WeighedWeight : len);
                    xPtAfter6();
                }
                s.ItemQty = store(itemCellOrZero(PriceCol::Qty));
            }
        }
    } else if (group == 44) {
        if (s.HandlePartId != kNone4)
            material = QString::number(qint64(requireRow(catalogue.partByField(s.HandlePartId), [&] { return QStringLiteral("part ") + s.HandlePartId; })
                                                  .number(QStringLiteral("pt_no"))));
    } else {
        const int rubber = cnt(loadedPart_->number(QStringLiteral("pt_rubber")));
        if (s.AddOnPartId != kNone4 && s.WorkColour != kAN && (rubber == 13 || rubber == 14))
            material = QString::number(qint64(requireRow(catalogue.partByField(s.AddOnPartId), [&] { return QStringLiteral("part ") + s.AddOnPartId; })
                                                  .number(QStringLiteral("pt_no"))));
        if (s.HandlePartId != kNone4 && s.WorkColour != kAN && (rubber == 19 || rubber == 20 || rubber == 21))
            material = QString::number(qint64(requireRow(catalogue.partByField(s.HandlePartId), [&] { return QStringLiteral("part ") + s.HandlePartId; })
                                                  .number(QStringLiteral("pt_no"))));
        loadedPart_ = &requireRow(catalogue.partByNo(materialNumber()), [&] { return QStringLiteral("part ") + material; });
        unitPrice = store(priceP1(*loadedPart_));
    }

    xUpCost();

    // Quantity.
    const CatRow &loaded = *loadedPart_;
    const QString xy = lineField(PieceField::XY);
    const QString lengthRef = lineField(PieceField::LengthRef);
    const QString l3 = lineField(PieceField::Logic3);
    const int subGroup = at(s.LineSubGroup, s.LineNo);
    Fixed &len = ref(s.LineLength, s.LineNo);
    const double LM = cfg.LengthMultiplier;
    auto refLength = [this](const QString &r) {
        const qint64 line = lineNumberOf(r);
        if (line < 0)
            throw QvError(err::TypeMismatch, QStringLiteral("not a line reference: ") + r);
        return lineLength(line).toDouble();
    };
    if (xy == QLatin1String("R")) {
        const double base = isItemSizeRef(lengthRef) ? s.LengthBase.toDouble() : refLength(lengthRef);
        bool set = false;
        if (l3 == QLatin1String("/")) {
            len = store(std::floor(quotient(quotient(base, LM), lineNumber(PieceField::Logic3Value))) + 1);
            set = true;
        } else if (l3 == QLatin1String("=")) {
            len = store(base);
            set = true;
        }
        if (set && lineField(PieceField::Logic4) == QLatin1String("*"))
            len = store(len.toDouble() * lineNumber(PieceField::Logic4Value));
    } else if (isItemSizeRef(lengthRef)) {
        const int rubber = cnt(loaded.number(QStringLiteral("pt_rubber")));
        if (rubber >= 15 && rubber <= 18) {
            const CatRow &unitsOf = matchedPart_ ? *matchedPart_ : loaded;
            len = store(at(s.LineCount, s.LineNo) * unitsOf.number(QStringLiteral("pt_uncl")));
        } else {
            len = store(quotient(s.LengthBase.toDouble(), subUnitDivisor_));
        }
    } else if (lengthRef == QLatin1String("0")) {
        len = store(lineNumber(PieceField::Logic3Value));
    } else if (!isPlainSubGroup(subGroup)) {
        if (subGroup == 23) {
            const double r = refLength(lineField(PieceField::QtyRef));
            const double v = lineNumber(PieceField::Logic3Value);
            if (l3 == QLatin1String("+")) len = store((r + v * LM) / LM);
            else if (l3 == QLatin1String("-")) len = store((r - v * LM) / LM);
            else if (l3 == QLatin1String("*")) len = store(v * r / LM);
            else if (l3 == QLatin1String("/")) len = store(quotient(quotient(r, v), LM));
            else if (l3 == QLatin1String("=")) len = store(r / LM);
        } else {
            len = store(at(s.LineCount, s.LineNo) * s.ItemQty.toDouble());
        }
    } else if (lineNumberOf(lengthRef) >= 0) {
        const QString untag = loaded.textOr(QStringLiteral("pt_untag"));
        const double l2 = lineNumber(PieceField::Logic2Value);
        if (untag == QLatin1String("0") || untag == QLatin1String("1") || l2 == 0 || l2 == 1) {
            const double c = refLength(lengthRef) / LM;
            const QString op = lineField(PieceField::Logic1);
            const double v = lineNumber(PieceField::Logic1Value);
            double out = c;
            if (op == QLatin1String("+")) out = c + v;
            else if (op == QLatin1String("-")) out = c - v;
            else if (op == QLatin1String("*")) out = v * c;
            else if (op == QLatin1String("/")) out = quotient(c, v);
            len = store(out);
        }
    }

    // Amount for one set of the item.
    if (s.LineKindTag == QLatin1String("P")) {
        ref(s.LineClass, s.LineNo) = QStringLiteral("P");
        Fixed &amount = ref(s.LineAmount, s.LineNo);
        const Fixed price = at(s.LineUnitPrice, s.LineNo);
        const int16_t count = at(s.LineCount, s.LineNo);
        if (!isPlainSubGroup(subGroup)) {
            if (lineNumberOf(lineField(PieceField::QtyRef)) >= 0)
                amount = price * len;
            else
                amount = store(count * price.toDouble());
        } else {
            if (loaded.textOr(QStringLiteral("pt_untag")) == QLatin1String("1") && lineNumber(PieceField::Logic2Value) != 0)
                amount = store(count * price.toDouble()) * len;
            else
                amount = price * len;
        }
    }
}

// ===== glass lines ===========================================================================

void Engine::glassLine()
{
    auto operand = [this](const QString &r, Fixed &out) {
        const qint64 line = lineNumberOf(r);
        if (line >= 0)
            out = lineLength(line);
        else
            Etc2Win(r, out);
    };
    operand(lineField(PieceField::MaterialNo), s.GlassWidthBase);
    operand(lineField(PieceField::LengthRef), s.GlassHeightBase);
    const double LM = cfg.LengthMultiplier;

    const QString l2 = lineField(PieceField::Logic2);
    double height = s.GlassHeightBase.toDouble();
    if (isOneOf(l2, {"+", "-", "*", "/"})) {
        const double h = lineNumber(PieceField::Logic2Value) * LM;
        if (l2 == QLatin1String("+")) height += h;
        else if (l2 == QLatin1String("-")) height -= h;
        else if (l2 == QLatin1String("*")) height *= h;
        else height = quotient(height, h);
    }
    s.GlassHeight = store(height);

    const QString l1 = lineField(PieceField::Logic1);
    double width = s.GlassWidthBase.toDouble();
    if (isOneOf(l1, {"+", "-", "*", "/"})) {
        const double v = lineNumber(PieceField::Logic1Value);
        if (l1 == QLatin1String("+")) width += v * LM;
        else if (l1 == QLatin1String("-")) width -= v * LM;
        else if (l1 == QLatin1String("*")) width *= v;
        else width = quotient(width, v);
    }
    s.GlassWidth = store(width);
    if (lineField(PieceField::LogicExtend) == QLatin1String("/"))
        s.GlassWidth = store(quotient(s.GlassWidth.toDouble(), lineNumber(PieceField::ExtendDivisor)));
    const QString l3 = lineField(PieceField::Logic3);
    if (l3 == QLatin1String("*"))
        s.GlassWidth = store(lineNumber(PieceField::Logic3Value) * s.GlassWidth.toDouble());
    else if (l3 == QLatin1String("/"))
        s.GlassWidth = store(quotient(s.GlassWidth.toDouble(), lineNumber(PieceField::Logic3Value)));
    ref(s.LineLength, s.LineNo) = store(lineNumber(PieceField::Logic3Value));

    if (s.LineKindTag != QLatin1String("G") && s.LineKindTag != QLatin1String("C"))
        return;
    const CatRow &glass = requireRow(ItemGlassRs, [&] { return QStringLiteral("glass ") + s.GlassTypeId + s.GlassSpecId; });
    s.GlassCount += 1;
    const int k = s.GlassCount;
    const int16_t count = at(s.LineCount, s.LineNo);
    ref(s.LineClass, s.LineNo) = QStringLiteral("G");
    ref(s.GlassPieceDesc, k) = lineField(PieceField::PieceDesc);
    s.GlassRowCount += count;
    inchesAndTenths(quotient(s.GlassWidth.toDouble(), LM * 2.54), s.GlassWidthInch, s.GlassWidthFrac);
    inchesAndTenths(quotient(s.GlassHeight.toDouble(), LM * 2.54), s.GlassHeightInch, s.GlassHeightFrac);
    qv::GlassSizeInches(ref(s.GlassSizeText, k), ref(s.GlassSheetText, k), ref(s.GlassAreaSqFt, k), s.GlassWidthInch,
                    s.GlassWidthFrac, s.GlassHeightInch, s.GlassHeightFrac);
    ref(s.GlassQty, k) = count;
    ref(s.GlassDesc, k) = glass.textOr(QStringLiteral("gp_desc"));
    ref(s.GlassSizeText, k) += QStringLiteral(" (") + plainNumber(s.GlassWidth.toDouble()) + QStringLiteral(" x ")
        + plainNumber(s.GlassHeight.toDouble()) + QLatin1Char(' ') + cfg.LengthUnitLabel + QLatin1Char(')');
    const double X = cfg.LengthMultiplierX;
    const double a = (s.GlassHeight.toDouble() * X) * (s.GlassWidth.toDouble() * X) / 92900.0;
    const double weight = glass.number(QStringLiteral("gp_weight"));
    ref(s.GlassPieceWeight, k) = store(a * weight);
    if (lineNumber(PieceField::WeightCount) != 0)
        s.WeighedWeight += store(a * weight);
    s.ItemGlassWeight += store(at(s.GlassPieceWeight, k).toDouble() * count);
    const double p = glass.number(s.LineKindTag == QLatin1String("G") ? QStringLiteral("gp_price") : QStringLiteral("gp_curve"));
    const double d = glass.number(QStringLiteral("gp_discount"));
    const double net = p - p * d / 100;
    if (s.ItemDesignId.startsWith(QLatin1String("etctmp")) && glass.textOr(QStringLiteral("gp_id")) != QLatin1String("01")) {
        ref(s.GlassPiecePrice, k) = store(net * a);
        ref(s.GlassAreaSqFt, k) = store(a);
    } else {
        ref(s.GlassPiecePrice, k) = store(net * at(s.GlassAreaSqFt, k).toDouble());
    }
    ref(s.LineAmount, s.LineNo) = store(count * at(s.GlassPiecePrice, k).toDouble());
}

void Engine::glassProcessLine()
{
    ref(s.LineClass, s.LineNo) = QStringLiteral("J");
    const CatRow &process = requireRow(catalogue.processByNo(materialNumber()), QStringLiteral("process"));
    const QString code = process.text(QStringLiteral("gc_code"));
    const CatRow &glass = requireRow(s.GlassTypeId != kGN ? catalogue.glassPrice(s.GlassTypeId, s.GlassSpecId) : nullptr,
                                     [&] { return QStringLiteral("glass ") + s.GlassTypeId + s.GlassSpecId; });
    const QString gt = glass.text(QStringLiteral("gp_gt_code"));
    const CatRow &thick = requireRow(catalogue.glassThick(gt), [&] { return QStringLiteral("glass thickness ") + gt; });
    ref(s.LineUnitPrice, s.LineNo) = store(thick.numberOr(names::processPriceColumn(code), 0));
    xUpCost();
    const int basis = cnt(process.number(QStringLiteral("gc_bypr")));
    const Fixed price = at(s.LineUnitPrice, s.LineNo);
    const int16_t count = at(s.LineCount, s.LineNo);
    Fixed &len = ref(s.LineLength, s.LineNo);
    Fixed &amount = ref(s.LineAmount, s.LineNo);
    if (basis == 0) {
        len = Fixed::fromInt(count);
        amount = store(count * price.toDouble());
    } else if (basis == 1) {
        const QString lengthRef = lineField(PieceField::LengthRef);
        if (lengthRef != QLatin1String("0"))
            Etc2Win(lengthRef, s.LengthBase);
        // The line's own allowance (fields 8 and 9), not one left by an earlier line.
        xLogicState1();
        Unit_Price();
        len = store(quotient(len.toDouble(), cfg.AreaUnitFactor));
        amount = store(count * len.toDouble()) * price;
    } else if (basis == 2) {
        len = s.GlassCount > 0 ? at(s.GlassAreaSqFt, s.GlassCount) : Fixed();
        amount = len * price;
    }
}

// ===== material accumulation =================================================================

void Engine::AluOverUse()
{
    const CatRow &row = requireRow(linePriceRow_, QStringLiteral("profile"));
    const double uncl = row.number(QStringLiteral("al_uncl"));
    const char16_t xy = letter(lineField(PieceField::XY));
    if (letter(row.textOr(QStringLiteral("al_both"))) == u'0' && (xy == u'X' || xy == u'Y'))
        s.BarLimit = store(uncl / 2 * cfg.LengthMultiplier);
    else
        s.BarLimit = store(uncl * cfg.LengthMultiplier);
}

void Engine::Supply2Use()
{
    auto bookPart = [this](qint64 ptNo, double v) {
        ref(materials.PartQty, ptNo);  // a part number the catalogue has no slot for: error 9
        // Listed in the colour the item priced it in, whatever item the run calculates last.
        book({Booking::Part, ptNo, ProfileUseKey{int(ptNo), s.WorkColour, QString()}, v, QString()});
    };
    const QString cls = at(s.LineClass, s.LineNo);
    const double q = itemCellOrZero(PriceCol::Qty);
    const double n = at(s.LineCount, s.LineNo);
    const Fixed L = at(s.LineLength, s.LineNo);
    const double LM = cfg.LengthMultiplier;

    if (cls == QLatin1String("A")) {
        if (!cfg.NoAluminiumTotalsGroup.isEmpty() && cfg.OemGroup == cfg.NoAluminiumTotalsGroup)
            return;
        const QString xy = lineField(PieceField::XY);
        if (xy != QLatin1String("X") && xy != QLatin1String("Y"))
            return;
        // A line the aluminium work did not price (an item without aluminium colour) cut nothing.
        if (!linePriceRow_)
            return;
        const CatRow &row = *linePriceRow_;
        const qint64 m = qint64(materialNumber());
        const Fixed U = store(row.number(QStringLiteral("al_uncl")) * LM);
        const Fixed B = s.BarLimit;
        const Fixed threshold = store(320.5 * LM);
        // The same booking per profile (the design's totals) and per profile, colour and
        // thickness (what the aluminium list shows).
        const ProfileUseKey key{int(m), s.WorkColour, s.LineThick};
        auto addBars = [&](double v) { book({Booking::Bars, m, key, v, QString()}); };
        if (B < L && L < U) {
            addBars(q * n);
        } else if (L <= B && L < threshold) {
            book({Booking::Length, m, key, L.toDouble() / LM * n * q, QString()});
        } else if (L <= B && L >= threshold) {
            addBars(L == B ? q * n : 0.5 * q * n);
        } else if (L > B && L >= U) {
            addBars(1.5 * q * n);
        }
    } else if (cls == QLatin1String("P")) {
        const CatRow &loaded = requireRow(loadedPart_, QStringLiteral("part"));
        if (loaded.number(QStringLiteral("pt_group")) == 2) {
            const QString partNo = loaded.textOr(QStringLiteral("pt_partno")).trimmed();
            if (isOneOf(partNo, {"2", "3", "4", "5"})) {
                const CatRow &matched = requireRow(matchedPart_, QStringLiteral("matched part"));
                bookPart(qint64(matched.number(QStringLiteral("pt_no"))), q * n);
            } else if (matchedPart_) {
                bookPart(qint64(matchedPart_->number(QStringLiteral("pt_no"))), L.toDouble() * q);
            }
        } else {
            bookPart(qint64(materialNumber()), L.toDouble() * q);
        }
    } else if (cls == QLatin1String("G")) {
        if (s.GlassTypeId == kGN)
            return;
        const int g = s.GlassCount;
        QString entry = at(s.GlassDesc, g) + QLatin1Char('/') + at(s.GlassSheetText, g) + QLatin1Char('/')
            + plainNumber(q * n) + QLatin1Char('/') + plainNumber(at(s.GlassPiecePrice, g).toDouble()) + QLatin1Char('/')
            + QStringLiteral("(แบบงานที่ ") + mfgPrice.text(s.CurrentRow, PriceCol::No) + QLatin1Char(')');
        if (lineField(PieceField::Kind) == QLatin1String("C"))
            entry += QStringLiteral(" *ดัดโค้ง*");
        // The glass item, so that its stock is read from its own rows, not another item's of the
        // same sheet size.
        entry += QLatin1Char('/') + s.GlassTypeId + QLatin1Char('/') + s.GlassSpecId;
        book({Booking::Glass, 0, {}, 0, entry});
    }
}

}  // namespace qv::engine

#include "job/JobWorkspace.h"
#include <bit>
#include <cmath>
#include "engine/CuttingList.h"
#include "engine/MaterialLists.h"
#include "engine/Pricing.h"
#include "base/Errors.h"
#include "base/Numeric.h"
#include "base/Prompt.h"
#include "engine/ItemCode.h"
#include "job/PriceGridEdit.h"
#include "job/Runs.h"

namespace qv::job {

namespace {

// Why a write into an item row's column makes the row wait; None for the columns no run reads
// (descriptions, and the figures the runs write themselves).
RunNeed needOfColumn(int col)
{
    switch (col) {
    case PriceCol::Width:
    case PriceCol::Height:
        return RunNeed::Size;
    case PriceCol::Qty:
        return RunNeed::Quantity;
    case PriceCol::Price:
        return RunNeed::Price;
    case PriceCol::NewSpec:
    case PriceCol::NewCode:
    case PriceCol::ItemCode:
        return RunNeed::Material;
    default:
        return RunNeed::None;
    }
}


}  // namespace

JobWorkspace::JobWorkspace(JobState &jobState, QObject *parent)
    : QObject(parent), job(jobState)
{
    layOutItemGrid(QString());
    versions_.resetRows();
}

void JobWorkspace::layOutItemGrid(const QString &lengthUnitLabel)
{
    lengthUnitLabel_ = lengthUnitLabel;
    mfgPrice.setHeaders(ItemCaptions(lengthUnitLabel));
    // The columns from the stored record's row on carry what the runs and the save read: hidden.
    for (int c = 0; c < PriceCol::Count; ++c) {
        mfgPrice.setColWidth(c, c < PriceCol::SnapshotRow ? -1 : 0);
        mfgPrice.setColAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
    }
}

void JobWorkspace::itemRowsAnew(const std::vector<ItemRow> &stored)
{
    mfgPrice.beginAnew();
    records_.takeStored(stored);
    versions_.resetRows();
    totals_.clear();
    mfgPrice.endAnew();
}

int JobWorkspace::addItemRow()
{
    const int row = totalsRow();
    mfgPrice.beginAdd(row, 1);
    records_.insertRows(row, 1);
    versions_.insertRows(row, 1);
    mfgPrice.endAdd();
    return row;
}

bool JobWorkspace::removeItemRow(int row)
{
    if (!isItemRow(row) || !itemInput(row).isItem())
        return false;
    mfgPrice.beginDrop(row, row);
    versions_.eraseRows(row, row);
    records_.eraseRows(row, row);
    mfgPrice.endDrop();
    jobChanged(true);
    // A charge on a share of the material or of the job's value lost part of its base.
    unpriceShareCharges();
    if (!hasItems())
        totals_.clear();  // the last item went: an empty job's totals row
    refreshTotals();
    return true;
}

void JobWorkspace::jobChanged(bool materials, RunNeed need)
{
    versions_.jobChanged(materials, need);
    paintListMarks();
}

void JobWorkspace::paintListMarks()
{
    lists.paintWaiting(bool(pendingRun(JobOutput::Materials)), bool(pendingRun(JobOutput::Cutting)));
}

void JobWorkspace::namesChangedAt(int row)
{
    versions_.namesChanged(row);
    paintListMarks();
}

void JobWorkspace::rowChanged(int row, RunNeed need, bool materials)
{
    versions_.rowChanged(row, need, materials);
    paintMark(row);
    paintListMarks();
}

bool JobWorkspace::setItemInput(int row, int col, const QString &text)
{
    // A number is handed on as its box read it (setItemNumber, typePrice): no text is read here.
    if (!isItemRow(row) || col < 0 || col >= mfgPrice.cols() || engine::ItemFieldOfColumn(col))
        return false;
    if (engine::ShownInput(itemInput(row), col).value_or(QString()) == text)
        return false;
    ItemRecords::assign(input(row), col, text);
    mfgPrice.rowsChanged(row, row);
    inputChanged(row, col);
    return true;
}

bool JobWorkspace::setItemNumber(int row, int col, const TypedValue &value)
{
    if (!isItemRow(row) || (col != PriceCol::Width && col != PriceCol::Height && col != PriceCol::Qty))
        return false;
    const double typed = engine::AsTyped(value);
    engine::InputNumber &field = col == PriceCol::Width    ? input(row).width
                                 : col == PriceCol::Height ? input(row).height
                                                           : input(row).quantity;
    // The value the field holds typed again is no change, whatever its text.
    if (field.value && Fixed::fromDouble(*field.value) == Fixed::fromDouble(typed))
        return false;
    // The size of a tempered pane is in its code, which the price and the glass sheet read: its
    // domain keeps whole millimetres, which the code holds.
    if (col != PriceCol::Qty) {
        const QString code =
            engine::TemperedGlassCode::withSize(input(row).itemCode, col == PriceCol::Width ? 0 : 1, typed, lengthMultiplierX);
        if (!code.isEmpty())
            input(row).itemCode = code;
    }
    field = engine::InputNumber{col == PriceCol::Qty ? formatCount(typed) : formatPlain(typed, 4), typed, false};
    mfgPrice.rowsChanged(row, row);
    inputChanged(row, col);
    return true;
}

engine::ItemDomain JobWorkspace::domainOf(int row, int col) const
{
    const auto field = engine::ItemFieldOfColumn(col).value_or(engine::ItemField::Width);
    engine::ItemDomain d = engine::ItemDomainOf(field, itemInput(row).itemCode, lengthMultiplierX > 0 ? 10 / lengthMultiplierX : 1,
                                                QString());
    d.box = mfgPrice.text(0, col).simplified();
    return d;
}

std::optional<QString> JobWorkspace::inputOutsideDomain(int row) const
{
    if (!isItemRow(row) || !itemInput(row).isItem())
        return std::nullopt;
    const engine::ItemInput &in = itemInput(row);
    if (domainVerdicts_.size() <= size_t(row))
        domainVerdicts_.resize(size_t(row) + 1);
    std::optional<DomainVerdict> &kept = domainVerdicts_[size_t(row)];
    if (!kept || kept->lengthMultiplier != lengthMultiplierX || kept->lengthUnitLabel != lengthUnitLabel_ || !(kept->input == in))
        kept = domainVerdict(row);
    if (kept->column >= 0)
        return engine::DomainText(domainOf(row, kept->column));
    return kept->otherText;
}

const JobWorkspace::CodeDomains &JobWorkspace::codeDomains(const QString &itemCode) const
{
    for (const CodeDomains &known : codeDomains_)
        if (known.itemCode == itemCode && known.lengthMultiplier == lengthMultiplierX && known.lengthUnitLabel == lengthUnitLabel_)
            return known;
    // A few codes a job: past a few dozen the oldest make room.
    constexpr size_t kept = 32;
    if (codeDomains_.size() >= kept)
        codeDomains_.erase(codeDomains_.begin());
    CodeDomains made{itemCode, lengthMultiplierX, lengthUnitLabel_, {}, std::nullopt};
    const int typedPerCm = lengthMultiplierX > 0 ? 10 / lengthMultiplierX : 1;
    const engine::ItemField fields[] = {engine::ItemField::Width, engine::ItemField::Height, engine::ItemField::Quantity,
                                        engine::ItemField::Price};
    for (size_t i = 0; i < made.domains.size(); ++i)
        made.domains[i] = engine::ItemDomainOf(fields[i], itemCode, typedPerCm, QString());
    // A ceiling's or cladding's sizes are in its code's work sets, which a job stored before
    // their rule (a frame spacing of 0) may hold: the row waits naming the set and the number.
    made.otherText = engine::WorkSetOutsideText(itemCode, typedPerCm, lengthUnitLabel_);
    if (!made.otherText)
        made.otherText = processedSizeOutside(itemCode);
    codeDomains_.push_back(std::move(made));
    return codeDomains_.back();
}

bool JobWorkspace::CodeDomains::domainHolds(size_t i, double value) const
{
    const quint64 bits = std::bit_cast<quint64>(value);
    const auto known = holds[i].constFind(bits);
    if (known != holds[i].constEnd())
        return *known;
    const bool held = engine::DomainHolds(domains[i], value);
    holds[i].insert(bits, held);
    return held;
}

JobWorkspace::DomainVerdict JobWorkspace::domainVerdict(int row) const
{
    const engine::ItemInput &in = itemInput(row);
    DomainVerdict v{in, lengthMultiplierX, lengthUnitLabel_};
    const CodeDomains &code = codeDomains(in.itemCode);
    const std::tuple<int, const engine::InputNumber *, size_t> numbers[] = {
        {PriceCol::Width, &in.width, 0}, {PriceCol::Height, &in.height, 1}, {PriceCol::Qty, &in.quantity, 2}};
    for (const auto &[col, n, i] : numbers) {
        // A blank is 0, which the domain holds or not as any value.
        if (!(n->value ? code.domainHolds(i, *n->value) : n->blank && code.domainHolds(i, 0))) {
            v.column = col;
            return v;
        }
    }
    if (in.typedPrice && !code.domainHolds(3, *in.typedPrice)) {
        v.column = PriceCol::Price;
        return v;
    }
    v.otherText = code.otherText;
    return v;
}

std::optional<QString> JobWorkspace::processedSizeOutside(const QString &itemCode) const
{
    // A processed pane's sizes are in its code: each as its designer's box takes it, the sizes
    // its shape is priced by never 0.
    if (engine::itemKindOf(itemCode) != engine::ItemKind::GlassProcess)
        return std::nullopt;
    engine::GlassProcessItemCode code;
    try {
        code = engine::GlassProcessItemCode::unpack(itemCode);
    } catch (const QvError &) {
        return std::nullopt;  // a code that does not read prices nothing: the run reports it
    }
    const int typedPerCm = lengthMultiplierX > 0 ? 10 / lengthMultiplierX : 1;
    for (int box = 0; box < 6; ++box) {
        const double cm = code.sizes[size_t(box)];
        if (cm == 0 && engine::ProcessedPaneSide(code.shape, box) == 0)
            continue;
        const engine::ItemDomain d = engine::ProcessedSizeDomainOf(box, code.shape, typedPerCm, QString());
        if (!engine::DomainHolds(d, cm * typedPerCm))
            return engine::DomainText(d);
    }
    return std::nullopt;
}

void JobWorkspace::refusePrice(int row, RunNeed why)
{
    if (!isItemRow(row))
        return;
    versions_.refusePrice(row, why);
    paintMark(row);
}

void JobWorkspace::inputChanged(int row, int col)
{
    const RunNeed need = needOfColumn(col);
    // The amount shown follows another quantity at once (quantity x (price - discount)), what the
    // price run the row then waits for stores, until the run writes its own.
    if (col == PriceCol::Qty && figures(row).amount) {
        ItemFigures f = figures(row);
        const Fixed net = Fixed::fromDouble(f.price.value_or(0)) - Fixed::fromDouble(f.discount.value_or(0));
        f.amount = (Fixed::fromDouble(input(row).quantity.orZero()) * net).toDouble();
        setFigures(row, f);
    }
    versions_.setDirty(true);
    if (need == RunNeed::None) {
        namesChangedAt(row);  // only the cutting list's pieces carry them
        return;
    }
    // The material and cutting runs pass over charges: nothing of a charge reaches their lists.
    rowChanged(row, need, need != RunNeed::Price && ExtraChargeMode(input(row).itemCode).isNull());
    refreshTotals();  // the area and the quantity follow at once
    // A size, quantity or material moves the row's cost and amount: the base of the charges on a share.
    unpriceShareCharges();
}

bool JobWorkspace::typePrice(int row, double price)
{
    if (!isItemRow(row))
        return false;
    const QChar mode = ExtraChargeMode(input(row).itemCode);
    // The price the row shows: the one typed, else its figure.
    const std::optional<double> now = itemInput(row).typedPrice ? itemInput(row).typedPrice : figures(row).price;
    const bool samePrice = now && Fixed::fromDouble(*now) == Fixed::fromDouble(price);
    // The price the row shows typed over itself (a typed one, a charge's value, the run's) is no
    // change: it stays what it was.
    if (samePrice)
        return false;
    const bool wasCurrent = isPriced(row);
    const bool amountShown = figures(row).amount.has_value();
    ItemFigures f = figures(row);
    const std::optional<double> runPrice = f.runPrice;
    if (mode.isNull() && itemInput(row).typedPrice && runPrice && Fixed::fromDouble(*runPrice) == Fixed::fromDouble(price)) {
        // The run's own price typed back over a typed one: the row's price is the run's again,
        // and so are its discount and profit; no typed price stays behind.
        input(row).typedPrice.reset();
        f.price = runPrice;
        f.discount = f.runDiscount;
        f.profit = f.runProfit;
        f.runPrice = f.runDiscount = f.runProfit = std::nullopt;
        if (amountShown)
            f.amount = (Fixed::fromDouble(itemInput(row).quantity.orZero()) *
                        (Fixed::fromDouble(*f.price) - Fixed::fromDouble(f.discount.value_or(0))))
                           .toDouble();
    } else {
        // A design item's first typed price: the run's figures it stands over are kept.
        if (mode.isNull() && !itemInput(row).typedPrice && amountShown)
            keepRunPrice(f);
        TypedPrices::write(f, input(row), price);
    }
    setFigures(row, f);
    rowChanged(row, RunNeed::Price, false);
    // The figures of a design item's typed price and of a fixed charge are worked out in place
    // from the new price alone: the row stays as current as it was. A charge on a share takes its
    // price from the run only.
    const bool share = mode == QLatin1Char('1') || mode == QLatin1Char('2');
    if (wasCurrent && amountShown && !share)
        setPriced(row, true);
    refreshTotals();
    unpriceShareCharges(false);  // the job's value changed with this row
    return true;
}

void JobWorkspace::layoutGrids(const QString &lengthUnitLabel)
{
    layOutItemGrid(lengthUnitLabel);
    itemRowsAnew({});
    engine::HSupply(mfgSupply.layout());
    engine::HParts(mfgParts.layout());
    engine::HGlass(mfgGlass.layout());
    engine::HCut(mfgCut.layout());
    for (int col : rights.hiddenPriceColumns)
        mfgPrice.setColWidth(col, 0);
    // The material grids start empty, and so do the lines they show and the prints read.
    lists.clearMaterialLines();
    lists.showBlank();
    setAllUnpriced();
    versions_.setDirty(false);
}

void JobWorkspace::NewJob()
{
    materials = engine::JobMaterialLists();
    supplyState = engine::SupplyState();
    lists.clear();
    job.JobNo = 0;
    StoredVersion = 0;
    savePress.drop();
    PriceRunState = 0;
    CustomerId.clear();
    typed_.reset();
    setDiscountHeader(QStringLiteral("ส่วนลด 0 %"));
    job.JobMode = QStringLiteral("A");
    itemRowsAnew({});
    jobChanged(true);  // the lists' grids went blank with their records
    SpecIndexString = SpecIndexAfterNew;
    setAllUnpriced();
    versions_.setDirty(false);
}

int JobWorkspace::itemCount() const
{
    return hasItems() ? records_.rows() - 2 : 0;
}

bool JobWorkspace::hasItems() const
{
    return records_.rows() > 2 && records_.at(1).isItem();
}

bool JobWorkspace::isItemRow(int row) const
{
    return row >= 1 && row <= records_.rows() - 2;
}

bool JobWorkspace::isPriced(int row) const
{
    return isItemRow(row) && versions_.isPriced(row);
}

RunNeed JobWorkspace::runNeed(int row) const
{
    if (!isItemRow(row) || isPriced(row))
        return RunNeed::None;
    return versions_.need(row);
}

quint64 JobWorkspace::rowVersion(int row)
{
    if (row < 0 || row >= records_.rows())
        return 0;
    return versions_.rowVersion(row);
}

void JobWorkspace::applyPriced(const engine::PricedRow &p)
{
    if (!isItemRow(p.row))
        return;
    ItemFigures f = ItemFigures::of(p);
    if (const auto typed = typedPrice(p.row)) {
        keepRunPrice(f);
        ApplyTypedPrice(f, itemInput(p.row).quantity, *typed);
    }
    setFigures(p.row, f);
    if (p.version != 0 && p.version == rowVersion(p.row))
        setPriced(p.row, true);
}

void JobWorkspace::applyChargePrice(int row, double price, bool fixed)
{
    if (!isItemRow(row))
        return;
    ItemFigures f = figures(row);
    const Fixed p = Fixed::fromDouble(roundHalfAway(price, 2));
    f.price = p.toDouble();
    if (fixed)
        f.cost = f.price;
    f.amount = (p * Fixed::fromDouble(itemInput(row).quantity.blankOrNumber())).toDouble();
    f.productionLabour = 0.0;
    f.installLabour = f.price;
    f.operatingCost = f.price;
    setFigures(row, f);
}

void JobWorkspace::settleTypedPrice(int row)
{
    const auto typed = typedPrice(row);
    if (!typed)
        return;
    ItemFigures f = figures(row);
    ApplyTypedPrice(f, itemInput(row).quantity, *typed);
    setFigures(row, f);
}

void JobWorkspace::setFigures(int row, ItemFigures f)
{
    if (row < 1 || row >= records_.rows())
        return;
    for (int col : ItemFigureColumns)
        if (auto &v = *f.field(col))
            v = roundHalfAway(*v, 2);  // the figure is what its cell shows
    for (std::optional<double> *v : {&f.runPrice, &f.runDiscount, &f.runProfit})
        if (*v)
            *v = roundHalfAway(**v, 2);
    if (records_.figures(row) == f)
        return;
    records_.editFigures(row) = f;
    versions_.setDirty(true);
    mfgPrice.rowsChanged(row, row);
}

double JobWorkspace::jobAmount() const
{
    Fixed amount;
    for (int r = 1; r <= itemCount(); ++r)
        amount += Fixed::fromDouble(figures(r).amount.value_or(0));
    return amount.toDouble();
}

void JobWorkspace::setPriced(int row, bool priced)
{
    if (row < 0 || row >= records_.rows())
        return;
    if (!priced) {
        rowChanged(row, RunNeed::Material, true);
        refreshTotals();
        return;
    }
    // A row whose inputs its domain does not hold is priced by no run (pendingRun names why).
    if (inputOutsideDomain(row)) {
        paintMark(row);
        return;
    }
    versions_.stampPriced(row);
    paintMark(row);
}

std::optional<double> JobWorkspace::typedPrice(int row) const
{
    if (!isItemRow(row))
        return std::nullopt;
    return records_.typedPrice(row);
}

void JobWorkspace::setTypedPrice(int row, std::optional<double> price)
{
    if (row < 1 || row >= records_.rows())
        return;
    input(row).typedPrice = price;
    versions_.setDirty(true);
    paintMark(row);
}

void JobWorkspace::markNeedsRun(int row, RunNeed need, bool materials)
{
    if (row < 0 || row >= records_.rows())
        return;
    rowChanged(row, need, materials);
}

void JobWorkspace::paintMark(int row)
{
    if (isItemRow(row))
        mfgPrice.rowsChanged(row, row);
}

void JobWorkspace::paintMarks()
{
    if (itemCount() > 0)
        mfgPrice.rowsChanged(1, itemCount());
    paintListMarks();
}

bool JobWorkspace::allItemsPriced() const
{
    for (int r = 1; r <= itemCount(); ++r)
        if (!isPriced(r))
            return false;
    return true;
}

void JobWorkspace::unpriceShareCharges(bool materialShare)
{
    for (int r = 1; r <= itemCount(); ++r) {
        const QString &code = itemInput(r).itemCode;
        // Most rows are design items: told apart by their first letter before any longer test.
        if (code.isEmpty() || code.front() != u'e')
            continue;
        if (((materialShare && code.startsWith(QLatin1String("ext1"))) || code.startsWith(QLatin1String("ext2"))) &&
            isPriced(r)) {
            rowChanged(r, RunNeed::ShareBase, false);  // its material is none: the lists stay current
        }
    }
}

bool JobWorkspace::discountReaches(int row) const
{
    return isItemRow(row) && !typedPrice(row) && !DiscountLeavesAlone(itemInput(row).itemCode);
}

void JobWorkspace::setAllUnpriced(RunNeed need)
{
    versions_.unpriceAll(need, [this](int row) { return !discountReaches(row); });
    // A new job starts without typed prices; every other change keeps them.
    if (need == RunNeed::Added)
        records_.clearTypedPrices();
    paintMarks();
}

PendingRun JobWorkspace::pendingRun(JobOutput what) const
{
    const int n = itemCount();
    if (what == JobOutput::Prices) {
        for (int r = 1; r <= n; ++r) {
            if (isPriced(r))
                continue;
            if (const auto outside = inputOutsideDomain(r))
                return {r, RunNeed::OutOfRange, what, *outside};
            return {r, runNeed(r), what};
        }
        return {};
    }
    return versions_.listPending(what == JobOutput::Materials ? lists.materialLists().stamp : lists.cuttingList().stamp,
                                 what, n);
}

engine::RunStamp JobWorkspace::listStamp(JobOutput what)
{
    return versions_.listStamp(what, itemCount());
}

void JobWorkspace::keepMaterialLists(engine::MaterialListsRecord records)
{
    lists.keepMaterialLists(std::move(records));
    paintListMarks();
}

void JobWorkspace::keepCuttingList(engine::CuttingListRecord list)
{
    lists.keepCuttingList(std::move(list));
    paintListMarks();
}

void JobWorkspace::restampCuttingList(const engine::RunStamp &stamp)
{
    lists.restampCuttingList(stamp);
    paintListMarks();
}

void JobWorkspace::sortCutList(int sortIndex)
{
    lists.sortCutList(sortIndex);
    paintListMarks();
}

PendingRun JobWorkspace::pendingRun(JobOutput what, int row) const
{
    if (what != JobOutput::Prices)
        return pendingRun(what);
    if (!isItemRow(row) || isPriced(row))
        return {};
    if (const auto outside = inputOutsideDomain(row))
        return {row, RunNeed::OutOfRange, what, *outside};
    return {row, runNeed(row), what};
}

bool JobWorkspace::setUpCost(double percent, const QString &text)
{
    UpCostText = text;
    const qint64 value = Fixed::fromDouble(percent).raw();
    if (value == upCost_)
        return false;
    // Every row's cost moves with it, and the lists' weights and prices too.
    upCost_ = value;
    for (int r = 1; r <= itemCount(); ++r)
        rowChanged(r, RunNeed::UpCost, false);
    jobChanged(true, RunNeed::UpCost);
    return true;
}

void JobWorkspace::setCustomer(const QString &customerId, bool discountChanged)
{
    CustomerId = customerId;
    if (discountChanged && hasItems())
        setAllUnpriced(RunNeed::Discount);
}

// ===== The rows' inputs =====================================================================

const engine::ItemInput &JobWorkspace::itemInput(int row) const
{
    return records_.at(row);
}

void JobWorkspace::takeStoredRows(const std::vector<ItemRow> &rows, double storedAmount)
{
    itemRowsAnew(rows);
    jobChanged(true);
    // A stored job without items shows the totals it was stored with; the rows' own, otherwise.
    totals_.showStored(0, storedAmount);
    refreshTotals();
}

std::vector<ItemRow> JobWorkspace::itemRows() const
{
    std::vector<ItemRow> rows;
    for (int r = 1; r <= itemCount(); ++r)
        rows.push_back({itemInput(r), figures(r)});
    return rows;
}

void JobWorkspace::refreshTotals()
{
    totals_.refresh(areaUnitFactor);
    mfgPrice.rowsChanged(totalsRow(), totalsRow());
}

void JobWorkspace::setDiscountHeader(const QString &text)
{
    if (text == mfgPrice.discountHeader())
        return;
    mfgPrice.setDiscountHeader(text);
    versions_.setDirty(true);
}

QString JobWorkspace::discountHeader() const
{
    return mfgPrice.text(0, PriceCol::Discount);
}

}  // namespace qv::job

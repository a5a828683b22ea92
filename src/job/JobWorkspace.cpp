#include "job/JobWorkspace.h"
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

// A grid back to its header and one empty row; headers, columns and widths stay.
void emptyGrid(GridModel &g)
{
    g.setRows(2);
    for (int c = 0; c < g.cols(); ++c) {
        g.setText(1, c, QString());
        g.setCellColor(1, c, QColor());
        g.setCellTextColor(1, c, QColor());
    }
    g.setRowColor(1, QColor());
}

void showSettledPrice(GridModel &mfgPrice, int row, std::optional<double> price, const ItemRowInput &in)
{
    // A rewritten row waits for the runs, but what its inputs alone settle shows at once, as the
    // grid's editor shows it: the price the clerk typed (no discount) or a fixed charge's value,
    // and quantity x that price. Cost, labour and profit are the run's.
    if (!price && in.chargeFixed && in.chargeMoney)
        price = parseOptionalNumber(*in.chargeMoney);
    if (!price)
        return;
    const Fixed qty = Fixed::fromDouble(parseOptionalNumber(in.quantity).value_or(0));
    mfgPrice.setText(row, PriceCol::Price, formatMoney(*price));
    mfgPrice.setText(row, PriceCol::Discount, formatMoney(0));
    mfgPrice.setText(row, PriceCol::Amount, formatMoney((qty * Fixed::fromDouble(*price)).toDouble()));
}

// A list made from inputs that changed since shows as a waiting item row does: the number and the
// figure of each of its rows (1 to last) red, until a run makes it current again. Rows are painted
// together and a list is written afresh from its first row, so its first and last rows tell
// whether it already shows the mark.
void paintListWaiting(GridModel &g, int last, int figureCol, bool waiting)
{
    const QColor mark = waiting ? QColor(200, 0, 0) : QColor();
    if (last < 1 || (g.cellTextColor(1, 1) == mark && g.cellTextColor(last, figureCol) == mark))
        return;
    for (int r = 1; r <= last; ++r)
        for (int c : {1, figureCol})
            if (g.cellTextColor(r, c) != mark)
                g.setCellTextColor(r, c, mark);
}

void paintListMarks(JobWorkspace &ws)
{
    const bool materials = bool(ws.pendingRun(JobOutput::Materials));
    // A material grid ends with its totals row; every row of the cutting list is a piece.
    for (GridModel *g : {&ws.mfgSupply, &ws.mfgParts, &ws.mfgGlass})
        paintListWaiting(*g, g->rows() - 2, engine::SupplyAmountColumn(*g), materials);
    paintListWaiting(ws.mfgCut, ws.mfgCut.rows() - 1, engine::CutCol::Qty, bool(ws.pendingRun(JobOutput::Cutting)));
}

}  // namespace

QString RunNeedText(RunNeed need)
{
    switch (need) {
    case RunNeed::None: return QString();
    case RunNeed::Added: return QStringLiteral("รายการใหม่ยังไม่ได้คำนวณ");
    case RunNeed::Opened: return QStringLiteral("เปิดจากแฟ้มโดยยังไม่ได้คำนวณราคา");
    case RunNeed::Size: return QStringLiteral("ขนาดเปลี่ยน");
    case RunNeed::Quantity: return QStringLiteral("จำนวนเปลี่ยน");
    case RunNeed::Price: return QStringLiteral("ราคาต่อชุดเปลี่ยน");
    case RunNeed::Material: return QStringLiteral("แบบงานหรือสเปควัสดุเปลี่ยน");
    case RunNeed::Discount: return QStringLiteral("ส่วนลดลูกค้าเปลี่ยน");
    case RunNeed::UpCost: return QStringLiteral("ปรับต้นทุน % เปลี่ยน");
    case RunNeed::ShareBase: return QStringLiteral("ฐานของค่าใช้จ่ายตามสัดส่วนเปลี่ยน");
    case RunNeed::Failed: return QStringLiteral("คำนวณไม่สำเร็จ");
    case RunNeed::Removed: return QStringLiteral("มีการลบรายการ");
    case RunNeed::NeverRun: return QStringLiteral("ยังไม่ได้คำนวณ");
    case RunNeed::Names: return QStringLiteral("แบบหรือรายการเปลี่ยน");
    }
    return QString();
}

QString RunToMakeText(JobOutput run)
{
    switch (run) {
    case JobOutput::Prices: return QStringLiteral("ต้องคำนวณราคาใหม่");
    case JobOutput::Materials: return QStringLiteral("ต้องคำนวณวัสดุใหม่");
    case JobOutput::Cutting: return QStringLiteral("ต้องคำนวณรายการตัดใหม่");
    }
    return QString();
}

JobWorkspace::JobWorkspace(JobState &jobState, QObject *parent)
    : QObject(parent), job(jobState)
{
    mfgSupply.setCols(11);
    mfgParts.setCols(9);
    mfgGlass.setCols(10);
    mfgCut.setCols(19);
    for (GridModel *g : {&mfgSupply, &mfgParts, &mfgGlass, &mfgCut})
        g->setRows(2);
    engine::InitPriceGrid(mfgPrice, QString());
    rows_.assign(size_t(mfgPrice.rows()), RowState());
    inputs_.assign(size_t(mfgPrice.rows()), engine::ItemInput());
    watchItemGrid();
    mfgPrice.setWriteCheck([this](int row, int col, const QString &text) { return inputWriteAllowed(row, col, text); });
}

bool JobWorkspace::inputWriteAllowed(int row, int col, const QString &text)
{
    if (pricingWrites_ > 0 || refreshing_ || !IsItemInputColumn(col) || !isItemRow(row))
        return true;
    // The grid's in-cell editor echoes what is typed into its cell; the input keeps the value the
    // cell had when the editor opened (inputText) until the edit ends through an operation.
    if (row == edited_.row && col == edited_.col)
        return true;
    ++refusedInputWrites_;
    qCritical("item row %d, column %d: an input written past the job's workspace was refused (\"%s\")", row, col,
              qUtf8Printable(text));
    return false;
}

JobWorkspace::RowState &JobWorkspace::state(int row)
{
    if (rows_.size() < size_t(mfgPrice.rows()))
        rows_.resize(size_t(mfgPrice.rows()), RowState{version_, version_, 0, RunNeed::Added, RunNeed::Added});
    return rows_[size_t(row)];
}

void JobWorkspace::jobChanged(bool materials, RunNeed need)
{
    ++version_;
    if (materials) {
        materialJobChange_ = version_;
        materialJobNeed_ = need;
    }
    dirty_ = true;
    paintListMarks(*this);
}

void JobWorkspace::watchItemGrid()
{
    connect(&mfgPrice, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int first, int last) {
        edited_ = EditedCell();
        ++version_;
        const RowState fresh{version_, version_, 0, RunNeed::Added, RunNeed::Added};
        rows_.insert(rows_.begin() + std::min<size_t>(size_t(first), rows_.size()), size_t(last - first + 1), fresh);
        inputs_.insert(inputs_.begin() + std::min<size_t>(size_t(first), inputs_.size()), size_t(last - first + 1),
                       engine::ItemInput());
        // A row added in place of the totals row (engine::AddPriceRow) was written while it was the
        // totals row, which holds no input: it joins the items with the inputs written into it.
        // The workspace's own rows (writeItemRow) then get their record from the operation itself;
        // this is for a grid filled by engine::AddPriceRow alone, as the item dialogs fill drafts.
        if (first >= 1 && size_t(first) <= inputs_.size() && inputs_[size_t(first) - 1].number == 0)
            inputs_[size_t(first) - 1] = engine::ItemInputOfRow(mfgPrice, first - 1);
        renumberInputs();
        dirty_ = true;
        if (pricingWrites_ == 0)
            refreshTotals();
        paintMarks();
    });
    connect(&mfgPrice, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex &, int first, int last) {
        const size_t a = std::min<size_t>(size_t(first), rows_.size());
        const size_t b = std::min<size_t>(size_t(last) + 1, rows_.size());
        edited_ = EditedCell();
        rows_.erase(rows_.begin() + a, rows_.begin() + b);
        inputs_.erase(inputs_.begin() + std::min<size_t>(size_t(first), inputs_.size()),
                      inputs_.begin() + std::min<size_t>(size_t(last) + 1, inputs_.size()));
        renumberInputs();
        jobChanged(true);
        // A charge on a share of the material or of the job's value lost part of its base.
        if (pricingWrites_ == 0)
            unpriceShareCharges();
    });
    connect(&mfgPrice, &QAbstractItemModel::modelReset, this, [this] {
        jobChanged(true, RunNeed::NeverRun);
        rows_.assign(size_t(mfgPrice.rows()), RowState{version_, version_, 0, RunNeed::Added, RunNeed::Added});
        inputs_.assign(size_t(mfgPrice.rows()), engine::ItemInput());
    });
    // A text written into the grid marks the job changed; which rows wait is the operations' and
    // the runs' business alone (an input cell is written by nothing else).
    connect(&mfgPrice, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &tl, const QModelIndex &br, const QList<int> &roles) {
                if (!roles.isEmpty() && !roles.contains(Qt::DisplayRole) && !roles.contains(Qt::EditRole))
                    return;  // colours only
                if (tl == br && tl.row() == edited_.row && tl.column() == edited_.col)
                    return;  // the editor's echo of what is typed
                dirty_ = true;
            });
}

void JobWorkspace::namesChangedAt(int row)
{
    state(row).namesChanged = ++version_;
    dirty_ = true;
    paintListMarks(*this);
}

void JobWorkspace::rowChanged(int row, RunNeed need, bool materials)
{
    ++version_;
    RowState &s = state(row);
    if (pricedNow(s) || s.need == RunNeed::None)
        s.need = need;  // the first reason since the row was last priced is kept
    s.changed = version_;
    if (materials) {
        s.materialChanged = version_;
        s.materialNeed = need;
    }
    dirty_ = true;
    paintMark(row);
    paintListMarks(*this);
}

bool JobWorkspace::setItemInput(int row, int col, const QString &text)
{
    if (!isItemRow(row) || col < 0 || col >= mfgPrice.cols())
        return false;
    const QString now = inputText(row, col);
    const bool number = col == PriceCol::Width || col == PriceCol::Height || col == PriceCol::Qty;
    bool same = now == text;
    if (number) {
        const auto a = parseOptionalNumber(now);
        const auto b = parseOptionalNumber(text);
        same = same || (a && b && Fixed::fromDouble(*a) == Fixed::fromDouble(*b));
    }
    if (same) {
        endCellEdit(row, col, false);
        return false;
    }
    endCellEdit(row, col, true);
    const RunNeed need = needOfColumn(col);
    // The size of a tempered pane is in its code, which the price and the glass sheet read (a code
    // that does not read keeps what it holds: sizeFitsCode refused the size).
    QString code;
    if (col == PriceCol::Width || col == PriceCol::Height)
        if (const auto v = parseOptionalNumber(text))
            code = engine::TemperedGlassCode::withSize(input(row).itemCode, col == PriceCol::Width ? 0 : 1, *v, lengthMultiplierX);
    {
        PricingWrites guard(*this);
        mfgPrice.setText(row, col, text);
        if (!code.isEmpty())
            mfgPrice.setText(row, PriceCol::ItemCode, code);
    }
    assignInput(input(row), col, text);
    if (!code.isEmpty())
        assignInput(input(row), PriceCol::ItemCode, code);
    dirty_ = true;
    if (need == RunNeed::None) {
        namesChangedAt(row);  // only the cutting list's pieces carry them
        return true;
    }
    // The material and cutting runs pass over charges: nothing of a charge reaches their lists.
    rowChanged(row, need, need != RunNeed::Price && ExtraChargeMode(input(row).itemCode).isNull());
    refreshTotals();  // the area and the quantity follow at once
    // A size, quantity or material moves the row's cost and amount: the base of the charges on a share.
    unpriceShareCharges();
    return true;
}

bool JobWorkspace::sizeFitsCode(int row, int col, double shown) const
{
    if (!isItemRow(row) || (col != PriceCol::Width && col != PriceCol::Height))
        return true;
    const QString code = mfgPrice.text(row, PriceCol::ItemCode);
    if (engine::itemKindOf(code) != engine::ItemKind::TemperedGlass)
        return true;
    try {
        return engine::unpackLength(engine::packLength(shown, lengthMultiplierX)) > 0;
    } catch (const QvError &) {
        return false;
    }
}

bool JobWorkspace::typePrice(int row, double price)
{
    if (!isItemRow(row))
        return false;
    const QChar mode = ExtraChargeMode(input(row).itemCode);
    const auto now = parseOptionalNumber(inputText(row, PriceCol::Price));
    const bool samePrice = now && Fixed::fromDouble(*now) == Fixed::fromDouble(price);
    // The price the row shows typed over itself (a typed one, a charge's value, the run's) is no
    // change: it stays what it was.
    endCellEdit(row, PriceCol::Price, !samePrice);
    if (samePrice)
        return false;
    const bool wasCurrent = isPriced(row);
    const bool amountShown = !mfgPrice.text(row, PriceCol::Amount).isEmpty();
    {
        PricingWrites guard(*this);
        if (mode.isNull()) {
            input(row).typedPrice = price;
            if (amountShown)
                ApplyTypedPrice(mfgPrice, row, price);
            else
                mfgPrice.setText(row, PriceCol::Price, formatMoney(price));
        } else if (mode == QLatin1Char('0')) {
            // A fixed charge's price is its value: its code carries it as the extra-charge dialog
            // writes it, it costs what it is charged, and its labour and operating cost are its price.
            // The typed value is the row's own field; the save stores it in the charge's code.
            input(row).typedPrice = price;
            mfgPrice.setText(row, PriceCol::Price, formatMoney(price));
            mfgPrice.setText(row, PriceCol::Cost, mfgPrice.text(row, PriceCol::Price));
            WriteChargeHiddenColumns(mfgPrice, row);
            if (amountShown)
                mfgPrice.setText(row, PriceCol::Amount,
                                 formatMoney((Fixed::fromDouble(price) *
                                              Fixed::fromDouble(input(row).quantity.orZero()))
                                                 .toDouble()));
        } else {
            mfgPrice.setText(row, PriceCol::Price, formatMoney(price));
        }
    }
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

void JobWorkspace::cellEditorOpened(int row, int col)
{
    edited_ = EditedCell{row, col, mfgPrice.text(row, col), true};
}

QString JobWorkspace::inputText(int row, int col) const
{
    // The row's record where it holds the column (a price per set only when typed).
    if (itemInput(row).isItem())
        if (const auto kept = engine::ShownInput(itemInput(row), col))
            return *kept;
    return row == edited_.row && col == edited_.col ? edited_.before : mfgPrice.text(row, col);
}

void JobWorkspace::endCellEdit(int row, int col, bool changed)
{
    if (row != edited_.row || col != edited_.col)
        return;
    const QString before = edited_.before;
    edited_ = EditedCell();
    if (!changed) {
        PricingWrites guard(*this);
        mfgPrice.setText(row, col, before);  // shown as it was: "1,200" stays so over "1200"
    }
}

ItemRowInput JobWorkspace::rowInput(const GridModel &g, int row)
{
    ItemRowInput in;
    in.userCode = g.text(row, PriceCol::Code);
    in.description = g.text(row, PriceCol::Desc);
    in.width = g.text(row, PriceCol::Width);
    in.height = g.text(row, PriceCol::Height);
    in.quantity = g.text(row, PriceCol::Qty);
    in.itemCode = g.text(row, PriceCol::ItemCode);
    in.specIndex = g.text(row, PriceCol::NewSpec);
    in.specId = g.text(row, PriceCol::NewCode);
    const QChar mode = ExtraChargeMode(in.itemCode);
    if (!mode.isNull()) {
        in.chargeMoney = g.text(row, PriceCol::Cost);
        in.chargeFixed = mode == QLatin1Char('0');
    }
    return in;
}

ItemRowInput JobWorkspace::keptRowInput(int row) const
{
    ItemRowInput in = rowInput(mfgPrice, row);  // a charge's value as its cost shows it
    const engine::ItemInput &kept = itemInput(row);
    in.userCode = kept.userCode;
    in.description = kept.description;
    in.width = kept.width.text;
    in.height = kept.height.text;
    in.quantity = kept.quantity.text;
    in.itemCode = kept.itemCode;
    in.specIndex = kept.specIndex;
    in.specId = kept.specId;
    return in;
}

bool JobWorkspace::sameInputs(const ItemRowInput &a, const ItemRowInput &b)
{
    auto sameNumber = [](const QString &x, const QString &y) {
        if (x == y)
            return true;
        const auto p = parseOptionalNumber(x), q = parseOptionalNumber(y);
        return p && q && Fixed::fromDouble(*p) == Fixed::fromDouble(*q);
    };
    return a.userCode == b.userCode && a.description == b.description && sameNumber(a.width, b.width) &&
           sameNumber(a.height, b.height) && sameNumber(a.quantity, b.quantity) && a.itemCode == b.itemCode &&
           a.specIndex == b.specIndex && a.specId == b.specId &&
           a.chargeMoney.has_value() == b.chargeMoney.has_value() &&
           (!a.chargeMoney || sameNumber(*a.chargeMoney, *b.chargeMoney));
}

RunNeed JobWorkspace::needOfRewrite(const ItemRowInput &before, const ItemRowInput &after)
{
    // The refusal names the weightiest input that changed, as a write into that one cell would.
    ItemRowInput probe = before;
    probe.userCode = after.userCode;
    probe.description = after.description;
    probe.quantity = after.quantity;
    if (sameInputs(probe, after))
        return RunNeed::Quantity;
    probe.width = after.width;
    probe.height = after.height;
    if (sameInputs(probe, after))
        return RunNeed::Size;
    // A charge of the same kind given another value: its price per set changed, nothing else.
    const QChar mode = ExtraChargeMode(before.itemCode);
    if (!mode.isNull() && mode == ExtraChargeMode(after.itemCode))
        return RunNeed::Price;
    return RunNeed::Material;
}

int JobWorkspace::writeItemRow(int target, const ItemRowInput &in, bool *changed)
{
    if (changed)
        *changed = false;
    if (target != 0 && !isItemRow(target))
        return 0;
    const ItemRowInput before = target > 0 ? keptRowInput(target) : ItemRowInput{};
    if (target > 0 && sameInputs(before, in))
        return target;  // the dialog wrote what the row holds: no change
    if (target > 0) {
        ItemRowInput named = before;
        named.userCode = in.userCode;
        named.description = in.description;
        if (sameInputs(named, in)) {
            // Only the names changed: the row keeps its figures and its material lists; the
            // cutting list's pieces carry them.
            {
                PricingWrites guard(*this);
                mfgPrice.setText(target, PriceCol::Code, in.userCode);
                mfgPrice.setText(target, PriceCol::Desc, in.description);
            }
            input(target).userCode = in.userCode;
            input(target).description = in.description;
            namesChangedAt(target);
            if (changed)
                *changed = true;
            return target;
        }
    }
    const RunNeed need = target > 0 ? needOfRewrite(before, in) : RunNeed::Added;
    // A typed price is what the clerk asks for this item: it goes with the item (another design,
    // options or charge value), not with a count or a size, as a quantity typed in the grid keeps it.
    const bool keepTyped = need != RunNeed::Added && before.itemCode == in.itemCode && before.chargeMoney == in.chargeMoney;
    int row = 0;
    {
        PricingWrites guard(*this);
        row = engine::AddPriceRow(mfgPrice,
                                  engine::PriceRowTexts{in.userCode, in.description, in.width, in.height, in.quantity,
                                                        in.itemCode, in.specIndex, in.specId},
                                  target);
        if (in.chargeMoney) {
            // A charge costs what it is charged; its labour is none until the price run.
            mfgPrice.setText(row, PriceCol::Cost, *in.chargeMoney);
            mfgPrice.setText(row, PriceCol::Price, in.chargeFixed ? *in.chargeMoney : QStringLiteral("0.00"));
            mfgPrice.setText(row, PriceCol::ProductionLabour, QStringLiteral("0.00"));
            mfgPrice.setText(row, PriceCol::InstallLabour, QStringLiteral("0.00"));
        }
        if (!keepTyped)
            input(row).typedPrice.reset();
        if (target > 0)
            showSettledPrice(mfgPrice, row, input(row).typedPrice, in);
    }
    {
        engine::ItemInput &rec = input(row);
        rec.number = row;
        const std::pair<int, const QString *> given[] = {
            {PriceCol::Code, &in.userCode},     {PriceCol::Desc, &in.description}, {PriceCol::Width, &in.width},
            {PriceCol::Height, &in.height},     {PriceCol::Qty, &in.quantity},     {PriceCol::ItemCode, &in.itemCode},
            {PriceCol::NewSpec, &in.specIndex}, {PriceCol::NewCode, &in.specId}};
        for (const auto &[col, text] : given)
            assignInput(rec, col, *text);
    }
    // A charge that stays a charge changes nothing the material and cutting runs read.
    rowChanged(row, need, !(target > 0 && !ExtraChargeMode(before.itemCode).isNull() && !ExtraChargeMode(in.itemCode).isNull()));
    unpriceShareCharges();
    refreshTotals();
    if (changed)
        *changed = true;
    return row;
}

int JobWorkspace::takeDraftRow(const GridModel &draft, int row, bool *changed)
{
    if (changed)
        *changed = false;
    if (row < 1 || row >= draft.rows() - 1)
        return 0;
    // A row past the job's items is the one the dialog added.
    return writeItemRow(row >= totalsRow() ? 0 : row, rowInput(draft, row), changed);
}

bool JobWorkspace::changeSpec(int row, const QString &itemCode, const QString &specIndex, const QString &specId)
{
    if (!isItemRow(row))
        return false;
    const engine::ItemInput &kept = itemInput(row);
    if (kept.itemCode == itemCode && kept.specIndex == specIndex && kept.specId == specId)
        return false;
    {
        PricingWrites guard(*this);
        mfgPrice.setText(row, PriceCol::ItemCode, itemCode);
        mfgPrice.setText(row, PriceCol::NewSpec, specIndex);
        mfgPrice.setText(row, PriceCol::NewCode, specId);
    }
    engine::ItemInput &rec = input(row);
    rec.itemCode = itemCode;
    rec.specIndex = specIndex;
    rec.specId = specId;
    rowChanged(row, RunNeed::Material, true);
    unpriceShareCharges();
    return true;
}

void JobWorkspace::copyItemGrid(GridModel &draft) const
{
    draft.setCols(mfgPrice.cols());
    draft.setRows(mfgPrice.rows());
    for (int r = 0; r < mfgPrice.rows(); ++r)
        for (int c = 0; c < mfgPrice.cols(); ++c)
            draft.setText(r, c, mfgPrice.text(r, c));
}

void JobWorkspace::layoutGrids(const QString &lengthUnitLabel)
{
    PricingWrites guard(*this);
    engine::InitPriceGrid(mfgPrice, lengthUnitLabel);
    engine::HSupply(mfgSupply);
    engine::HParts(mfgParts);
    engine::HGlass(mfgGlass);
    engine::HCut(mfgCut);
    for (int col : rights.hiddenPriceColumns)
        mfgPrice.setColWidth(col, 0);
    // The material grids start empty, and so do the lines they show and the prints read.
    for (auto *lines : {&materialLists_.aluminium, &materialLists_.parts, &materialLists_.glass})
        lines->clear();
    for (GridModel *g : {&mfgSupply, &mfgParts, &mfgGlass, &mfgCut})
        emptyGrid(*g);
    inputs_.assign(size_t(mfgPrice.rows()), engine::ItemInput());
    setAllUnpriced();
    dirty_ = false;
}

void JobWorkspace::NewJob()
{
    materials = engine::JobMaterialLists();
    supplyState = engine::SupplyState();
    materialLists_ = engine::MaterialListsRecord();
    cuttingList_ = engine::CuttingListRecord();
    job.JobNo = 0;
    StoredVersion = 0;
    saveToken.drop();
    PriceRunState = 0;
    CustomerId.clear();
    pricedDiscount_.reset();
    setDiscountHeader(QStringLiteral("ส่วนลด 0 %"));
    job.JobMode = QStringLiteral("A");
    PricingWrites guard(*this);
    for (GridModel *g : {&mfgPrice, &mfgSupply, &mfgParts, &mfgGlass, &mfgCut})
        emptyGrid(*g);
    SpecIndexString = SpecIndexAfterNew;
    inputs_.assign(size_t(mfgPrice.rows()), engine::ItemInput());
    setAllUnpriced();
    dirty_ = false;
}

int JobWorkspace::itemCount() const
{
    return hasItems() ? mfgPrice.rows() - 2 : 0;
}

bool JobWorkspace::hasItems() const
{
    return mfgPrice.rows() > 2 && !mfgPrice.text(1, PriceCol::No).isEmpty();
}

bool JobWorkspace::isItemRow(int row) const
{
    return row >= 1 && row <= mfgPrice.rows() - 2;
}

bool JobWorkspace::isPriced(int row) const
{
    if (!isItemRow(row) || row >= int(rows_.size()))
        return false;
    return pricedNow(rows_[size_t(row)]);
}

RunNeed JobWorkspace::runNeed(int row) const
{
    if (!isItemRow(row) || isPriced(row))
        return RunNeed::None;
    if (row >= int(rows_.size()))
        return RunNeed::Added;
    return rows_[size_t(row)].need == RunNeed::None ? RunNeed::Added : rows_[size_t(row)].need;
}

quint64 JobWorkspace::rowVersion(int row)
{
    if (row < 0 || row >= mfgPrice.rows())
        return 0;
    return state(row).changed;
}

void JobWorkspace::applyPriced(const engine::PricedRow &p)
{
    if (!isItemRow(p.row))
        return;
    {
        PricingWrites guard(*this);
        engine::ShowPricedRow(mfgPrice, p);
        if (const auto typed = typedPrice(p.row))
            ApplyTypedPrice(mfgPrice, p.row, *typed);
    }
    if (p.version != 0 && p.version == rowVersion(p.row))
        setPriced(p.row, true);
}

void JobWorkspace::setPriced(int row, bool priced)
{
    if (row < 0 || row >= mfgPrice.rows())
        return;
    if (!priced) {
        rowChanged(row, RunNeed::Material, true);
        if (pricingWrites_ == 0)
            refreshTotals();
        return;
    }
    RowState &s = state(row);
    s.priced = s.changed;
    s.need = RunNeed::None;
    paintMark(row);
}

std::optional<double> JobWorkspace::typedPrice(int row) const
{
    if (!isItemRow(row) || row >= int(inputs_.size()))
        return std::nullopt;
    return inputs_[size_t(row)].typedPrice;
}

void JobWorkspace::setTypedPrice(int row, std::optional<double> price)
{
    if (row < 1 || row >= mfgPrice.rows())
        return;
    input(row).typedPrice = price;
    dirty_ = true;
    paintMark(row);
}

void JobWorkspace::markNeedsRun(int row, RunNeed need, bool materials)
{
    if (row < 0 || row >= mfgPrice.rows())
        return;
    rowChanged(row, need, materials);
}

void JobWorkspace::paintMark(int row)
{
    if (!isItemRow(row) || mfgPrice.text(row, PriceCol::No).isEmpty())
        return;
    const QColor mark = isPriced(row) ? QColor() : QColor(200, 0, 0);
    for (int c : {int(PriceCol::No), int(PriceCol::Amount)})
        if (mfgPrice.cellTextColor(row, c) != mark)
            mfgPrice.setCellTextColor(row, c, mark);
    // A price the clerk typed shows blue: the runs keep it.
    const QColor typed = typedPrice(row) ? QColor(0, 0, 192) : QColor();
    if (mfgPrice.cellTextColor(row, PriceCol::Price) != typed)
        mfgPrice.setCellTextColor(row, PriceCol::Price, typed);
}

void JobWorkspace::paintMarks()
{
    for (int r = 1; r <= itemCount(); ++r)
        paintMark(r);
    paintListMarks(*this);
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
        if (((materialShare && code.startsWith(QLatin1String("ext1"))) || code.startsWith(QLatin1String("ext2"))) &&
            isPriced(r)) {
            rowChanged(r, RunNeed::ShareBase, false);  // its material is none: the lists stay current
        }
    }
}

void JobWorkspace::setAllUnpriced(RunNeed need)
{
    jobChanged(need != RunNeed::Discount, need == RunNeed::Added ? RunNeed::NeverRun : need);
    std::vector<RowState> fresh(size_t(mfgPrice.rows()), RowState{version_, version_, 0, need, need});
    for (size_t r = 0; need == RunNeed::Discount && r < fresh.size() && r < rows_.size(); ++r) {
        // A typed price carries no customer discount: another one leaves its row as it is.
        if (typedPrice(int(r)))
            fresh[r] = rows_[r];
        // Nor does a discount reach what the material and cutting runs read.
        fresh[r].materialChanged = rows_[r].materialChanged;
        fresh[r].materialNeed = rows_[r].materialNeed;
        fresh[r].namesChanged = rows_[r].namesChanged;
    }
    // A new job starts without typed prices; every other change keeps them.
    if (need == RunNeed::Added)
        for (engine::ItemInput &in : inputs_)
            in.typedPrice.reset();
    rows_ = std::move(fresh);
    paintMarks();
}

PendingRun JobWorkspace::pendingRun(JobOutput what) const
{
    const int n = itemCount();
    if (what == JobOutput::Prices) {
        for (int r = 1; r <= n; ++r)
            if (!isPriced(r))
                return {r, runNeed(r), what};
        return {};
    }
    return listPending(what == JobOutput::Materials ? materialLists_.stamp : cuttingList_.stamp, what);
}

PendingRun JobWorkspace::listPending(const engine::RunStamp &read, JobOutput what) const
{
    if (!read.made)
        return {0, RunNeed::NeverRun, what};
    const int n = itemCount();
    for (int r = 1; r <= n && r < int(rows_.size()); ++r) {
        const RowState &s = rows_[size_t(r)];
        const bool same = size_t(r) < read.rows.size() && read.rows[size_t(r)] == listVersion(s, what);
        if (!same) {
            if (what == JobOutput::Cutting && s.namesChanged > s.materialChanged)
                return {r, RunNeed::Names, what};
            const RunNeed need = s.materialNeed;
            return {r, need == RunNeed::None || need == RunNeed::Failed ? RunNeed::Material : need, what};
        }
    }
    if (read.job != materialJobChange_ || read.rows.size() != size_t(n) + 1)
        return {0, materialJobNeed_ == RunNeed::None ? RunNeed::Removed : materialJobNeed_, what};
    return {};
}

engine::RunStamp JobWorkspace::listStamp(JobOutput what)
{
    engine::RunStamp read;
    read.made = true;
    read.job = materialJobChange_;
    const int n = itemCount();
    read.rows.assign(size_t(n) + 1, 0);
    for (int r = 1; r <= n; ++r)
        read.rows[size_t(r)] = listVersion(state(r), what);
    return read;
}

void JobWorkspace::keepMaterialLists(engine::MaterialListsRecord lists)
{
    materialLists_ = std::move(lists);
    engine::ShowMaterialLists(materialLists_, mfgSupply, mfgParts, mfgGlass, supplyState);
    paintListMarks(*this);
}

bool JobWorkspace::toggleMaterialTick(engine::MaterialList list, int row)
{
    using engine::MaterialList;
    std::vector<engine::MaterialLine> &lines = list == MaterialList::Aluminium ? materialLists_.aluminium
                                               : list == MaterialList::Parts  ? materialLists_.parts
                                                                              : materialLists_.glass;
    GridModel &grid = list == MaterialList::Aluminium ? mfgSupply : list == MaterialList::Parts ? mfgParts : mfgGlass;
    if (row < 1 || row > int(lines.size()) || row > grid.rows() - 2)
        return false;
    lines[size_t(row - 1)].ticked = !lines[size_t(row - 1)].ticked;
    engine::ShowMaterialTicks(lines, grid);
    return true;
}

bool JobWorkspace::setAluminiumBars(int row, const QString &typed)
{
    return engine::CommitSupplyQuantity(materialLists_.aluminium, mfgSupply, row, typed);
}

SupplyPriceOutcome JobWorkspace::setAluminiumPrice(int row, const QString &typed, const QString &companyDb)
{
    return CommitSupplyPriceEdit(materialLists_.aluminium, mfgSupply, row, typed, companyDb, rights);
}

void JobWorkspace::keepCuttingList(engine::CuttingListRecord list)
{
    cuttingList_ = std::move(list);
    engine::ShowCuttingList(cuttingList_, mfgCut);
    paintListMarks(*this);
}

bool JobWorkspace::toggleCutTick(int gridRow)
{
    std::vector<engine::CutPiece> &pieces = cuttingList_.pieces;
    if (gridRow < 1 || gridRow > int(pieces.size()) || gridRow >= mfgCut.rows())
        return false;
    pieces[size_t(gridRow - 1)].ticked = !pieces[size_t(gridRow - 1)].ticked;
    engine::ShowCutTicks(cuttingList_, mfgCut);
    return true;
}

void JobWorkspace::sortCutList(int sortIndex)
{
    SortCutPieces(cuttingList_.pieces, sortIndex);
    engine::ShowCuttingList(cuttingList_, mfgCut);
    paintListMarks(*this);
}

PendingRun JobWorkspace::pendingRun(JobOutput what, int row) const
{
    if (what != JobOutput::Prices)
        return pendingRun(what);
    if (isItemRow(row) && !isPriced(row))
        return {row, runNeed(row), what};
    return {};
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

engine::ItemInput &JobWorkspace::input(int row)
{
    if (inputs_.size() < size_t(mfgPrice.rows()))
        inputs_.resize(size_t(mfgPrice.rows()));
    return inputs_[size_t(row)];
}

const engine::ItemInput &JobWorkspace::itemInput(int row) const
{
    static const engine::ItemInput none;
    return row >= 0 && size_t(row) < inputs_.size() ? inputs_[size_t(row)] : none;
}

void JobWorkspace::assignInput(engine::ItemInput &in, int col, const QString &text)
{
    switch (col) {
    case PriceCol::Code: in.userCode = text; break;
    case PriceCol::Desc: in.description = text; break;
    case PriceCol::Width: in.width = engine::ReadInputNumber(col, text); break;
    case PriceCol::Height: in.height = engine::ReadInputNumber(col, text); break;
    case PriceCol::Qty: in.quantity = engine::ReadInputNumber(col, text); break;
    case PriceCol::ItemCode: in.itemCode = text; break;
    case PriceCol::NewSpec: in.specIndex = text; break;
    case PriceCol::NewCode: in.specId = text; break;
    default: break;  // the price per set is typed as a number (typePrice)
    }
}

void JobWorkspace::renumberInputs()
{
    for (size_t r = 0; r < inputs_.size(); ++r)
        if (inputs_[r].number != 0)
            inputs_[r].number = int(r);
}

void JobWorkspace::takeStoredRows()
{
    inputs_.assign(size_t(mfgPrice.rows()), engine::ItemInput());
    for (int r = 1; r <= itemCount(); ++r)
        inputs_[size_t(r)] = engine::ItemInputOfRow(mfgPrice, r);
    renumberInputs();
}

double JobAmount(const GridModel &mfgPrice)
{
    const bool items = mfgPrice.rows() > 2 && !mfgPrice.text(1, PriceCol::No).isEmpty();
    Fixed amount;
    for (int r = 1; items && r <= mfgPrice.rows() - 2; ++r)
        amount += Fixed::fromDouble(parseOptionalNumber(mfgPrice.text(r, PriceCol::Amount)).value_or(0));
    return amount.toDouble();
}

void JobWorkspace::refreshTotals()
{
    if (!hasItems() || refreshing_)
        return;
    refreshing_ = true;
    engine::JobTotals totals;
    engine::xSumGrandTotal(mfgPrice, areaUnitFactor, totals, &inputs_);
    // The sum of the whole part of each item's quantity, as engine::TotalQuantity reads the cells.
    qint64 quantity = 0;
    for (int r = 1; r <= itemCount() && size_t(r) < inputs_.size(); ++r)
        quantity += qint64(std::trunc(inputs_[size_t(r)].quantity.value.value_or(0)));
    mfgPrice.setText(totalsRow(), PriceCol::Qty, QString::number(quantity));
    refreshing_ = false;
}

void JobWorkspace::setDiscountHeader(const QString &text)
{
    mfgPrice.setText(0, PriceCol::Discount, text);
}

QString JobWorkspace::discountHeader() const
{
    return mfgPrice.text(0, PriceCol::Discount);
}

QString RunNeededText(const PendingRun &pending)
{
    QString text = errorText(103).message;
    if (!pending)
        return text;
    text += QLatin1Char('\n');
    if (pending.row > 0)
        text += QStringLiteral("รายการที่ %1: ").arg(pending.row);
    return text + RunNeedText(pending.need) + QLatin1Char(' ') + RunToMakeText(pending.run);
}

namespace {
bool refuse(const PendingRun &pending)
{
    if (!pending)
        return false;
    Prompt::current().message(RunNeededText(pending), errorText(103).title);
    return true;
}
}  // namespace

bool RefuseIfRunNeeded(const JobWorkspace &ws, JobOutput what)
{
    return refuse(ws.pendingRun(what));
}

bool RefuseIfRunNeeded(const JobWorkspace &ws, JobOutput what, int row)
{
    return refuse(ws.pendingRun(what, row));
}

}  // namespace qv::job

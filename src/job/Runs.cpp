#include "job/Runs.h"
#include <algorithm>
#include "base/Database.h"
#include "base/Errors.h"
#include "base/Grid.h"
#include "base/Numeric.h"
#include "base/Prompt.h"
#include "base/Rounding.h"
#include "engine/CatalogueCache.h"
#include "engine/CuttingList.h"
#include "engine/MaterialLists.h"
#include "engine/Pricing.h"
#include "job/JobStore.h"
#include "job/JobWorkspace.h"
#include "job/MaterialGrids.h"
#include "job/PriceGridEdit.h"

namespace qv::job {

namespace {

const QString kTitle = QStringLiteral("ข้อมูลไม่ถูกต้อง");

// A charge on a share: its price per set is its share of the base, rounded up by the company's step.
double percentChargePrice(const JobWorkspace &ws, int row, int step)
{
    const engine::ItemInput &in = ws.itemInput(row);
    const Fixed share = Fixed::fromDouble(ExtraChargeBase(ws, row) * ExtraChargeValue(in.itemCode) / 100.0);
    return RoundUpByStep(share, step).toDouble();
}

bool refuseEmpty(const JobWorkspace &ws, const QString &text)
{
    if (ws.mfgPrice.rows() > 2)
        return false;
    Prompt::current().message(text, kTitle);
    return true;
}

// A fixed charge's price per set is its value (the one typed over it, else the one its code was
// written with); a charge on a share keeps its price until it is priced after the items.
void priceCharge(JobWorkspace &ws, int r)
{
    const engine::ItemInput &in = ws.itemInput(r);
    if (ExtraChargeMode(in.itemCode) == QLatin1Char('0'))
        ws.applyChargePrice(r, in.typedPrice.value_or(ExtraChargeValue(in.itemCode)), true);
    else
        ws.applyChargePrice(r, ws.figures(r).price.value_or(0), false);
    ws.setPriced(r, true);
}

// The clerk is told at once which rows a run left without a price, and why.
void tellUnpriced(const JobWorkspace &ws, const QList<int> &rows)
{
    if (rows.isEmpty())
        return;
    QStringList lines{QStringLiteral("รายการต่อไปนี้ยังไม่มีราคา:")};
    for (int r : rows)
        lines << RunNeededText(ws.pendingRun(JobOutput::Prices, r)).section(QLatin1Char('\n'), 1);
    Prompt::current().message(lines.join(QLatin1Char('\n')), kTitle, Prompt::Icon::Information);
}

}  // namespace

bool FollowCustomerDiscount(JobWorkspace &ws, const QString &companyDb)
{
    const std::optional<double> priced = ws.pricedDiscount();
    if (!priced || ws.CustomerId.isEmpty() || !ws.hasItems())
        return false;
    double now = 0;
    try {
        Recordset rs;
        OpenRecordset(companyDb, rs, QStringLiteral("select cs_dis from customer where cs_id=?"), {ws.CustomerId});
        if (rs.eof())
            return false;
        now = rs.numberOr(QStringLiteral("cs_dis"), *priced);
    } catch (const QvError &) {
        return false;  // the output's own reads report an unreachable server
    }
    if (roundHalfEven(now, 4) == roundHalfEven(*priced, 4))
        return false;
    ws.setAllUnpriced(RunNeed::Discount);
    return true;
}

QChar ExtraChargeMode(const QString &itemCode)
{
    if (!itemCode.startsWith(QLatin1String("ext")) || itemCode.size() < 4)
        return QChar();
    return itemCode.at(3);
}

double ExtraChargeValue(const QString &itemCode)
{
    return parseNumber(itemCode.mid(4)).value_or(0);
}

bool DiscountLeavesAlone(const QString &itemCode)
{
    const QChar mode = ExtraChargeMode(itemCode);
    return mode == QLatin1Char('0') || mode == QLatin1Char('1');
}

double ExtraChargeBase(const JobWorkspace &ws, int chargeRow)
{
    if (!ws.isItemRow(chargeRow))
        return 0;
    const QChar mode = ExtraChargeMode(ws.itemInput(chargeRow).itemCode);
    Fixed base;
    for (int r = 1; r <= ws.itemCount(); ++r) {
        if (r == chargeRow)
            continue;
        const engine::ItemInput &in = ws.itemInput(r);
        const ItemFigures &f = ws.figures(r);
        if (mode == QLatin1Char('1')) {
            // The material of the job: every design item's cost per set times its quantity.
            if (!in.isCharge())
                base += Fixed::fromDouble(f.cost.value_or(0)) * Fixed::fromDouble(in.quantity.blankOrNumber());
        } else if (mode == QLatin1Char('2')) {
            // The job's value: every other row's amount but other charges on the job's value.
            if (ExtraChargeMode(in.itemCode) != QLatin1Char('2'))
                base += Fixed::fromDouble(f.amount.value_or(0));
        }
    }
    return base.toDouble();
}

PriceRunResult PriceRun(JobWorkspace &ws, const engine::RunSettings &settings, bool recalculateAll,
                        const RunFeedback &feedback)
{
    PriceRunResult result;
    ws.CalcErrorShown = false;
    if (RefuseIfDenied(ws.rights, QStringLiteral("cmdPrice"))) {
        result.outcome = RunOutcome::Refused;
        return result;
    }
    if (refuseEmpty(ws, QStringLiteral("กรุณาจัดทำข้อมูลราคาก่อนคำนวณราคา"))) {
        result.outcome = RunOutcome::NoItems;
        return result;
    }
    ws.job.CalcMode = engine::modeLetter(engine::RunMode::Price);
    const int last = ws.totalsRow() - 1;

    // The catalogue, and the rounding step in the same round trip.
    engine::CatalogueLoadHints reads;
    reads.alongside << engine::PricingContext::roundingRead();
    engine::CatalogueCache &catalogue = ws.runMemory.catalogueForRun(settings, ws.itemCount(), reads);
    std::vector<Recordset> &rounding = catalogue.alongside();
    // The customer's discount is read live: when another window changed it since the rows were
    // priced, every row is priced again, so the header and the rows carry one discount.
    const engine::PricingContext pricing =
        engine::PricingContext::load(settings.DataDbName, ws.CustomerId, engine::RunMode::Price, settings.AreaUnitFactor,
                                     rounding.empty() ? nullptr : &rounding.front());
    const bool discountMoved = ws.pricedDiscount() && roundHalfEven(*ws.pricedDiscount(), 4) != roundHalfEven(pricing.discountPercent, 4);

    // A run stopped part way leaves the rows it did not reach waiting for the new discount.
    if (discountMoved)
        ws.setAllUnpriced(RunNeed::Discount);

    // The rows to price.
    if (recalculateAll || discountMoved)
        ws.PriceRunState = 0;
    QList<int> rows;
    if (ws.PriceRunState == 0) {
        ws.PriceRunState = 1;
        ws.PriceRunFirstRow = 1;
        ws.PriceRunLastRow = last;
        for (int r = 1; r <= last; ++r)
            rows << r;
    } else if (ws.PriceRunFirstRow != 0 && ws.PriceRunFirstRow == ws.PriceRunLastRow && ws.isItemRow(ws.PriceRunFirstRow)) {
        rows << ws.PriceRunFirstRow;
    } else {
        for (int r = 1; r <= last; ++r)
            if (!ws.isPriced(r))
                rows << r;
    }

    ItemGrid::Batch shown(ws.mfgPrice);  // the rows priced are shown at once when the run ends
    engine::Engine e(settings, ws.itemInputs(), catalogue, ws.materials);
    e.keepCalculationsIn(ws.runMemory.items());
    e.CalcMode = engine::RunMode::Price;
    e.UpCostText = ws.UpCostText;
    e.progress = feedback.progress;
    engine::InstallPricing(e, pricing);
    // The engine returns each item's figures; the workspace shows them and stamps the row.
    std::vector<engine::PricedRow> priced;
    e.priced = [&priced](const engine::PricedRow &p) { priced.push_back(p); };
    ws.setPricedDiscount(pricing.discountPercent);
    const QString header = DiscountHeaderText(pricing.discountPercent, QStringLiteral(" %"));
    if (ws.discountHeader().simplified() != header.simplified())
        ws.setDiscountHeader(header);
    int row = 0;
    QList<int> unpriced;  // rows a rule of their item leaves without a price
    try {
        for (int r : rows) {
            row = r;
            ws.CalcRow = r;
            if (ws.itemInput(r).isCharge()) {
                priceCharge(ws, r);
                result.pricedRows << r;
                continue;
            }
            // An input its domain does not hold is priced by no run: the row waits, saying which.
            if (ws.inputOutsideDomain(r)) {
                unpriced << r;
                continue;
            }
            e.s.CurrentRow = r;
            e.resetItemWork();
            const quint64 read = ws.rowVersion(r);
            priced.clear();
            if (e.Extract_Code()) {
                // A price the clerk typed stays the row's price (JobWorkspace.h).
                for (engine::PricedRow p : priced) {
                    p.version = read;
                    ws.applyPriced(p);
                }
                // A pane no standard sheet holds is priced 0 by the sheet rule: no price.
                if (e.GlassOffSheet) {
                    ws.refusePrice(r, RunNeed::GlassOffSheet);
                    result.failedRows << r;
                    unpriced << r;
                    continue;
                }
                // An item whose lines price nothing keeps its figures, and a typed price its own.
                if (priced.empty()) {
                    ws.settleTypedPrice(r);
                    if (ws.rowVersion(r) == read)
                        ws.setPriced(r, true);
                }
                result.pricedRows << r;
            } else {
                ws.markNeedsRun(r, RunNeed::Failed, false);
                result.failedRows << r;
            }
        }
        ws.CalcErrorShown = e.CalcErrorShown;

        // Charges on a percentage follow the rows they are a share of, whichever rows this run
        // priced: those on the material first, then those on the job's value.
        int step = -1;
        for (const QChar mode : {QLatin1Char('1'), QLatin1Char('2')}) {
            for (int r = 1; r <= last; ++r) {
                if (ExtraChargeMode(ws.itemInput(r).itemCode) != mode)
                    continue;
                row = r;
                // The step the run read; read again only to report why it could not be read.
                if (step < 0)
                    step = pricing.roundingError ? LoadRoundingStep(settings.DataDbName) : pricing.roundingStep;
                ws.applyChargePrice(r, percentChargePrice(ws, r, step), false);
                ws.setPriced(r, true);
                if (!result.pricedRows.contains(r))
                    result.pricedRows << r;
            }
        }
        std::sort(result.pricedRows.begin(), result.pricedRows.end());

        ws.PriceRunFirstRow = 0;
        ws.refreshTotals();
        tellUnpriced(ws, unpriced);
        result.untickRecalc = true;
        ws.PriceRunLastRow = last;
        ws.PriceRunState = 1;
    } catch (const QvError &err) {
        // A step of the run itself failed at `row`: nothing after it is priced, no totals.
        Q_UNUSED(row);
        engine::xSumeryReset(e.s);
        ShowError(err.number());
        result.outcome = RunOutcome::Failed;
    }
    if (feedback.done)
        feedback.done();
    return result;
}

PriceRunResult PriceOneRow(JobWorkspace &ws, const engine::RunSettings &settings, int row, bool recalculateAll,
                           const RunFeedback &feedback)
{
    // Row 0 (no left press yet) and the totals row name no item: no single-row request then.
    const int asked = ws.isItemRow(row) && ws.itemInput(row).isItem() ? row : 0;
    ws.PriceRunFirstRow = asked;
    ws.PriceRunLastRow = asked ? asked : ws.PriceRunLastRow;
    const PriceRunResult r = PriceRun(ws, settings, recalculateAll, feedback);
    // A request that did not run must not turn the next click of cmdPrice into one for this row.
    if (r.outcome != RunOutcome::Done)
        ws.PriceRunFirstRow = 0;
    return r;
}

MaterialRunResult MaterialRun(JobWorkspace &ws, const engine::RunSettings &settings, const RunFeedback &feedback)
{
    MaterialRunResult result;
    ws.job.CalcMode = engine::modeLetter(engine::RunMode::Materials);
    if (RefuseIfDenied(ws.rights, QStringLiteral("cmdSupply"))) {
        result.outcome = RunOutcome::Refused;
        return result;
    }
    if (refuseEmpty(ws, QStringLiteral("กรุณาจัดทำข้อมูลราคาก่อนคำนวณวัสดุ"))) {
        result.outcome = RunOutcome::NoItems;
        return result;
    }
    engine::CatalogueLoadHints stock;
    stock.barStock = true;
    engine::Engine e(settings, ws.itemInputs(), ws.runMemory.catalogueForRun(settings, ws.itemCount(), stock), ws.materials);
    e.keepCalculationsIn(ws.runMemory.items());
    e.keepBookingsIn(ws.runMemory.booked());
    e.UpCostText = ws.UpCostText;
    e.progress = feedback.progress;
    // The lists are current for the versions the run read, not for any change made while it ran.
    const engine::RunStamp read = ws.listStamp();
    engine::MaterialListsRecord lists = engine::RunMaterialLists(e, feedback.progress);
    lists.stamp = read;
    // A price typed in the list later claims the profile's version as the run read it.
    NoteProfileVersions(e.catalogue, lists.aluminium);
    // The lines carry the catalogue's prices: a price changed since makes them wait for a run.
    lists.stamp.catalogue = e.catalogue.tableSums();
    lists.stamp.catalogueDb = settings.DataDbName;
    ws.keepMaterialLists(std::move(lists));
    result.calculated = ws.itemCount();
    ws.CalcErrorShown = e.CalcErrorShown;
    if (feedback.done)
        feedback.done();
    return result;
}

MaterialRunResult CutRun(JobWorkspace &ws, const engine::RunSettings &settings, const RunFeedback &feedback)
{
    MaterialRunResult result;
    if (RefuseIfDenied(ws.rights, QStringLiteral("cmdCut"))) {
        result.outcome = RunOutcome::Refused;
        return result;
    }
    if (refuseEmpty(ws, QStringLiteral("กรุณาจัดทำข้อมูลราคาก่อนคำนวณงานตัดผลิต"))) {
        result.outcome = RunOutcome::NoItems;
        return result;
    }
    ws.job.CalcMode = engine::modeLetter(engine::RunMode::Cutting);
    engine::CatalogueLoadHints stock;
    stock.offcuts = true;
    engine::Engine e(settings, ws.itemInputs(), ws.runMemory.catalogueForRun(settings, ws.itemCount(), stock), ws.materials);
    e.keepCalculationsIn(ws.runMemory.items());
    e.UpCostText = ws.UpCostText;
    e.progress = feedback.progress;
    const engine::RunStamp read = ws.listStamp(JobOutput::Cutting);
    if (ws.runMemory.cutListStands(e, ws.lists.cuttingListSerial())) {
        // The list the window holds is the one this run would make.
        ws.restampCuttingList(read);
    } else {
        engine::CuttingListRecord list = engine::RunCuttingRecords(
            e, feedback.progress, ws.runMemory.earlierPieces(e, ws.cuttingList(), ws.lists.cuttingListSerial()));
        list.stamp = read;
        ws.keepCuttingList(std::move(list));
        ws.runMemory.noteCutList(e, ws.cuttingList(), ws.lists.cuttingListSerial());
    }
    result.calculated = ws.itemCount();
    ws.CalcErrorShown = e.CalcErrorShown;
    ws.job.CalcMode.clear();
    if (feedback.done)
        feedback.done();
    return result;
}

engine::CalcDetailResult DetailRun(JobWorkspace &ws, const engine::RunSettings &settings, int row,
                                   GridModel &mfgCalcDetail, double *itemArea)
{
    // The detail shows cost, labour and profit: a login denied any of them (22-24, the item grid's
    // hidden columns 6-8) may not open it.
    QSet<int> denied;
    for (int col : ws.rights.hiddenPriceColumns)
        denied.insert(col - PriceCol::Cost + 22);
    if (!engine::CalcDetailAllowed(denied)) {
        ShowError(err::NoRights);
        return {};
    }
    ws.job.CalcMode = engine::modeLetter(engine::RunMode::Detail);
    ws.CalcRow = row;
    engine::CatalogueCache catalogue(settings.DataDbName);
    engine::Engine e(settings, ws.itemInputs(), catalogue, ws.materials);
    e.discountHeader = ws.discountHeader();
    e.UpCostText = ws.UpCostText;
    engine::InstallPricing(e, engine::PricingContext::load(settings.DataDbName, ws.CustomerId, engine::RunMode::Detail,
                                                            settings.AreaUnitFactor));
    const auto typed = ws.typedPrice(row);
    const engine::CalcDetailResult r = engine::RunCalcDetail(
        e, row, mfgCalcDetail, typed ? std::optional<Fixed>(Fixed::fromDouble(*typed)) : std::nullopt);
    if (itemArea)
        *itemArea = e.s.ItemArea.toDouble();
    return r;
}

}  // namespace qv::job

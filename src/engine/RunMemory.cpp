#include "engine/RunMemory.h"
#include "base/Errors.h"
#include "engine/MaterialLists.h"

namespace qv::engine {

namespace {

// The catalogue read a job window kept last, whichever window: only its tables' rows, columns and
// checksums are taken by a later read, and only when the server's checksums are the same then.
std::shared_ptr<CatalogueCache> &lastKeptRead()
{
    static std::shared_ptr<CatalogueCache> kept;
    return kept;
}

}  // namespace

CatalogueCache &RunMemory::catalogueForRun(const RunSettings &settings, int jobItems, CatalogueLoadHints stock)
{
    reused_ = false;
    auto fresh = std::make_shared<CatalogueCache>(settings.DataDbName);
    try {
        const std::shared_ptr<CatalogueCache> &last = lastKeptRead();
        stock.previous = catalogue_ && catalogue_->dbName() == settings.DataDbName ? catalogue_.get()
            : last && last->dbName() == settings.DataDbName                        ? last.get()
                                                                                   : nullptr;
        stock.fingerprint = true;  // the next run compares with this read
        fresh->load(stock);
    } catch (const QvError &) {
        catalogue_ = std::make_shared<CatalogueCache>(settings.DataDbName);
        ++readNo_;
        items_ = std::make_shared<Engine::CalculatedItems>();
        booked_ = std::make_shared<Engine::BookedRun>();
        return *catalogue_;
    }
    // Items the job no longer has (edited sizes, other jobs) would pile up without this.
    const bool tooMany = items_->size() > 2 * jobItems + 64;
    if (catalogue_ && settings == settings_ && !tooMany && catalogue_->sameAs(*fresh)) {
        catalogue_->takeNewReads(*fresh);
        reused_ = true;
        lastKeptRead() = catalogue_;
        return *catalogue_;
    }
    // The items calculated so far hold rows of the catalogue they were calculated on: a new
    // table for the new read, so that nothing outlives its catalogue.
    items_ = std::make_shared<Engine::CalculatedItems>();
    booked_ = std::make_shared<Engine::BookedRun>();
    catalogue_ = std::move(fresh);
    ++readNo_;
    settings_ = settings;
    lastKeptRead() = catalogue_;
    return *catalogue_;
}

namespace {

// The rows a cutting run lists, in its order (RunCuttingRecords).
template <class Each>
void forListedRows(const Engine &e, Each &&each)
{
    for (int row = 1; row < int(e.items.size()); ++row)
        if (e.holdsItem(row) && !e.itemCodeAt(row).startsWith(QLatin1String("ext")))
            if (!each(row))
                return;
}

}  // namespace

bool RunMemory::cutListStands(Engine &e, quint64 listSerial) const
{
    const CutListSource &was = cutList_;
    if (!was.made || was.readNo != readNo_ || was.listSerial != listSerial || &e.catalogue != catalogue_.get() ||
        !e.catalogue.sameOffcutStock(was.stock))
        return false;
    size_t k = 0;
    bool same = true;
    forListedRows(e, [&](int row) {
        const ItemInput &in = e.items[size_t(row)];
        same = k < was.items.size() && was.items[k].row == row && was.items[k].userCode == in.userCode &&
               was.items[k].description == in.description && was.items[k].item == e.keptItemAt(row);
        ++k;
        return same;
    });
    if (!same || k != was.items.size())
        return false;
    // What the run's end leaves (RunCuttingRecords): the items' bookings dropped with the lists.
    e.CalcMode = RunMode::None;
    e.CalcErrorShown = false;
    xResetVarNewFile(e.catalogue, e.materials);
    return true;
}

void RunMemory::noteCutList(const Engine &e, const CuttingListRecord &list, quint64 listSerial)
{
    CutListSource now;
    now.made = list.ok && &e.catalogue == catalogue_.get();
    size_t next = 0;  // the first piece of the next listed item
    forListedRows(e, [&](int row) {
        const ItemInput &in = e.items[size_t(row)];
        ListedItem listed{row, e.keptItemAt(row), in.userCode, in.description, next, 0};
        while (next < list.pieces.size() && list.pieces[next].itemRow == row)
            ++next;
        listed.count = next - listed.first;
        now.items.push_back(std::move(listed));
        // An item no calculation kept (a fixed calculator's, one that failed) is made again.
        now.made = now.made && now.items.back().item;
        return now.made;
    });
    now.made = now.made && next == list.pieces.size();
    if (now.made) {
        now.readNo = readNo_;
        now.listSerial = listSerial;
        now.stock = e.catalogue.offcutStock();
        now.itemOfRow.assign(e.items.size(), -1);
        for (size_t k = 0; k < now.items.size(); ++k)
            now.itemOfRow[size_t(now.items[k].row)] = int(k);
    } else {
        now.items.clear();
    }
    cutList_ = std::move(now);
}

EarlierPieces RunMemory::earlierPieces(Engine &e, const CuttingListRecord &held, quint64 listSerial) const
{
    const CutListSource &was = cutList_;
    if (!was.made || was.readNo != readNo_ || was.listSerial != listSerial || &e.catalogue != catalogue_.get() ||
        !e.catalogue.sameOffcutStock(was.stock))
        return {};
    return [&was, &held](int row, const Engine &engine) -> std::span<const CutPiece> {
        if (row < 0 || size_t(row) >= was.itemOfRow.size() || was.itemOfRow[size_t(row)] < 0)
            return {};
        const ListedItem &listed = was.items[size_t(was.itemOfRow[size_t(row)])];
        const ItemInput &in = engine.items[size_t(row)];
        const auto item = engine.keptItemAt(row);
        if (!item || item != listed.item || in.userCode != listed.userCode || in.description != listed.description)
            return {};
        if (listed.first + listed.count > held.pieces.size())
            return {};
        return std::span<const CutPiece>(held.pieces).subspan(listed.first, listed.count);
    };
}

}  // namespace qv::engine

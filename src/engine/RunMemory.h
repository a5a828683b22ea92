#pragma once
// The catalogue read and the items calculated on it, kept by the job window from one run to the
// next. The clerk presses price, material and cutting one after the other on an unchanged job, and
// each run would calculate every item again. Each run still reads the catalogue; it goes on with
// the earlier read and its calculated items only when the company database holds the same, so a
// price, formula or pricing default changed in another window or at another desk in between
// makes the run start afresh, as it always did. The first run of a job window that kept no read
// of its own compares with the last read any window kept, so that opening the next job does not
// fetch every catalogue row again while the company database holds the same catalogue.
#include <memory>
#include "engine/CatalogueCache.h"
#include "engine/CuttingList.h"
#include "engine/Engine.h"

namespace qv::engine {

class RunMemory {
public:
    // The catalogue of a run starting now: read now, and the kept one instead when it holds the
    // same and the settings are the same. A read that fails here is left to the run, which reads
    // again on its own catalogue and reports the error where it always did.
    // stock: the stock tables the run reads, read with the catalogue tables, and the run's own
    // reads that go with them (their answers in the returned catalogue's alongside()).
    CatalogueCache &catalogueForRun(const RunSettings &settings, int jobItems,
                                    CatalogueLoadHints stock = {});
    // Where the run's engine keeps its calculated items (Engine::keepCalculationsIn).
    const std::shared_ptr<Engine::CalculatedItems> &items() const { return items_; }
    // Where the material run's engine finds and leaves its booked run (Engine::keepBookingsIn),
    // made anew with the calculated items.
    const std::shared_ptr<Engine::BookedRun> &booked() const { return booked_; }
    // Whether the last catalogueForRun went on with the kept read.
    bool reused() const { return reused_; }

    // A cutting list is made of the catalogue read, the off-cut stock, and each listed row's item
    // as calculated with its user code and description. When none of them moved since the last
    // list and the window holds that list as it was made (listSerial, which each change of the
    // kept list moves), a run now would list the same pieces: cutListStands says so, and leaves
    // the engine's job-wide lists as a cutting run leaves them. The engine is the run's, on the
    // catalogue and items catalogueForRun gave. noteCutList remembers a list just made.
    bool cutListStands(Engine &e, quint64 listSerial) const;
    // list: the list just made, as the window keeps it.
    void noteCutList(const Engine &e, const CuttingListRecord &list, quint64 listSerial);
    // When the list does not stand because rows changed, the pieces the last list gave each item
    // whose calculation and names did not move since, on the same catalogue read and off-cut
    // stock, are that item's pieces now (RunCuttingRecords' earlier): a change of one row lists
    // that row anew. They are read from the list the window holds (`held`, listSerial), which must
    // be that list as it was made (no sort, no tick since). None when it cannot be taken from.
    EarlierPieces earlierPieces(Engine &e, const CuttingListRecord &held, quint64 listSerial) const;

private:
    std::shared_ptr<CatalogueCache> catalogue_;
    std::shared_ptr<Engine::CalculatedItems> items_ = std::make_shared<Engine::CalculatedItems>();
    std::shared_ptr<Engine::BookedRun> booked_ = std::make_shared<Engine::BookedRun>();
    RunSettings settings_;
    bool reused_ = false;
    quint64 readNo_ = 0;  // moves with each catalogue read kept in place of the last
    struct ListedItem {
        int row = 0;
        std::shared_ptr<const Engine::CalculatedItem> item;
        QString userCode, description;
        size_t first = 0, count = 0;  // its pieces in the list as made
    };
    struct CutListSource {
        bool made = false;
        quint64 readNo = 0, listSerial = 0;
        CatalogueCache::OffcutStock stock;
        std::vector<ListedItem> items;
        std::vector<int> itemOfRow;  // index into items by row, -1 for none
    } cutList_;
};

}  // namespace qv::engine

#include "engine/RunMemory.h"
#include "base/Errors.h"

namespace qv::engine {

CatalogueCache &RunMemory::catalogueForRun(const RunSettings &settings, int jobItems, CatalogueLoadHints stock)
{
    reused_ = false;
    auto fresh = std::make_unique<CatalogueCache>(settings.DataDbName);
    try {
        stock.previous = catalogue_ && catalogue_->dbName() == settings.DataDbName ? catalogue_.get() : nullptr;
        stock.fingerprint = true;  // the next run compares with this read
        fresh->load(stock);
    } catch (const QvError &) {
        catalogue_ = std::make_unique<CatalogueCache>(settings.DataDbName);
        items_ = std::make_shared<Engine::CalculatedItems>();
        booked_ = std::make_shared<Engine::BookedRun>();
        return *catalogue_;
    }
    // Items the job no longer has (edited sizes, other jobs) would pile up without this.
    const bool tooMany = items_->size() > 2 * jobItems + 64;
    if (catalogue_ && settings == settings_ && !tooMany && catalogue_->sameAs(*fresh)) {
        catalogue_->takeNewReads(*fresh);
        reused_ = true;
        return *catalogue_;
    }
    // The items calculated so far hold rows of the catalogue they were calculated on: a new
    // table for the new read, so that nothing outlives its catalogue.
    items_ = std::make_shared<Engine::CalculatedItems>();
    booked_ = std::make_shared<Engine::BookedRun>();
    catalogue_ = std::move(fresh);
    settings_ = settings;
    return *catalogue_;
}

}  // namespace qv::engine

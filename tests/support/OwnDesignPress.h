#pragma once
// The design catalogue's stores of claimed rows as tests call them with a press of their own
// (support/OwnPress.h), apart for the tests that link the design catalogue.
#include "base/ClaimedPress.h"
#include "designs/CatalogueEntries.h"
#include "designs/MakerDefaults.h"

namespace qv::designs {

inline int SaveCatalogueOrder(const QString &db, const QString &kind, const TypedOrders &typed, CatalogueOrderRead &read,
                              const QString &login)
{
    ClaimedPress press;
    return SaveCatalogueOrder(db, kind, typed, read, login, press);
}

inline int SaveMakerEdits(const QString &db, ChangeList &changes, ReadVersions &read, const QString &login)
{
    ClaimedPress press;
    return SaveMakerEdits(db, changes, read, login, press);
}

}  // namespace qv::designs

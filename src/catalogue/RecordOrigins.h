#pragma once
// Where each record the companies of a group share was made: parts, profiles, design options,
// design groups and work types each carry an origin that no window edits. A row a save makes takes
// OriginOf (catalogue/SharedRecords.h) there and then; a row that came otherwise (the supplied
// catalogue a new company brings, a row stored before origins were kept) takes '~' and its
// description once, at the upgrade of its company, and keeps it: the identity the group matched it
// by so far, frozen, so a clerk who renames the record in one company, or a save stopped part way
// between two names, never makes it another record there.
#include <vector>

#include "catalogue/SharedRecords.h"

namespace qv::catalogue {

const SharedTable &SharedOptions();     // design options, by number
const SharedTable &SharedWorkGroups();  // design groups, by key
const SharedTable &SharedWorkTypes();   // work types, by key

// Every table of records a group shares.
const std::vector<SharedTable> &SharedTables();

// The origins of the new rows of a save, `origins[i]` the i-th row's: a list that does not give
// every one of `rows` rows a non-empty one is refused (100) before anything is written.
void RequireOrigins(const QStringList &origins, size_t rows);

// In db, every row of the shared tables without an origin takes '~' and its description. Run
// again it changes nothing. Returns how many rows took one.
qint64 GiveMissingOrigins(const QString &db);

}  // namespace qv::catalogue

#pragma once
// A register's delete acts on the row it listed, never on whatever record carries the row's code
// now: another desk may have deleted that record and made another under the same code, or kept the
// clerk's edit of it as a new record. The row is found by its number and the version the register
// read it at, under lock, in the delete's own transaction.
#include <QString>
#include <QVariant>

namespace qv::parties {

// Inside the delete's transaction (RunRepeatable), before anything is deleted: locks the record
// `key` of the versioned `table` and checks it is still as listed at `readVersion`. Gone since it
// was listed: message 3001 naming it `shownAs` (code and name as the list shows them); saved at
// another desk since: message 140 naming that save; either way nothing is deleted. `again`: this is
// a run again after a commit the server never answered, and a record found gone is the delete's own
// done: false then (nothing left to delete), true when the delete goes on.
bool LockListedRecord(const QString &db, const QString &table, const QVariant &key, qint64 readVersion,
                      const QString &shownAs, bool again);

}  // namespace qv::parties

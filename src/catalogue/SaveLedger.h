#pragma once
// A catalogue save's press over the companies of a group is the window's GroupPress (base): what
// its turns stored there, database by database, and the version its own write left.
//
// Keys are decided inside the storing transaction (KeyStillOurs): a key another desk stored
// meanwhile is drawn again there when none of the save's rows under it is stored anywhere yet,
// else refused with message 132.
#include <QString>
#include <QStringList>

#include "base/GroupPress.h"
#include "base/NextKey.h"
#include "catalogue/TargetDatabases.h"

namespace qv::catalogue {

// Runs the work over the targets as RunOnTargetDatabases does, the press keeping what each turn
// committed and the token of a turn left unanswered. The work's own alreadyDone, when set, still
// passes a turn over.
ReplayResult RunPressTurns(GroupPress &press, const QStringList &targets, TargetWork work, const ReplayOptions &options);

// Inside a storing transaction on db: true when `key` (text key column) may be written as a new
// row of the save, false when this save stored it there already. A key some other record holds
// (read under lock, so another desk's row committed meanwhile is seen) is drawn again through
// `redraw` (which returns the new key, read under lock too) while the save has it stored nowhere,
// else refused with 132. `key` is updated to the key to write.
using KeyTakenCheck = std::function<bool(const QString &db, const QString &key)>;
bool KeyStillOurs(GroupPress &press, const QString &db, QString &key, const KeyTakenCheck &takenByOther,
                  const std::function<QString(const QString &taken)> &redraw);

// Whether another record holds a key of the save anywhere in the group (`held(db)`: a locking read
// in that company), passing over the companies where this save stored it: a key is the record's in
// the whole group, not only in the company written now. The draw lock is held then, so what the
// other companies hold does not change under the check.
bool HeldInGroup(const GroupPress &press, const QStringList &draws, const QString &key,
                 const std::function<bool(const QString &db)> &held);

// The saved message (0), with a line per key drawn again at the save naming the key the row got,
// so the clerk who saw 7033 in the grid learns the part is stored as 7034.
void ShowSavedWithKeys(const GroupPress &press);

// A locking read: a row of `table` holds `value` in `column`.
bool KeyHeld(const QString &db, const QString &table, const QString &column, const QVariant &value);

}  // namespace qv::catalogue

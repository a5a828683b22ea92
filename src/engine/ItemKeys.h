#pragma once
// The catalogue keys a stored job names: the snapshot's item codes and SpecIdStrings are read by
// their layouts (part ids, profile keys, glass type and glass item ids at their positions), so
// that a key a stored job names is never given to another record, and a length or a price that
// happens to hold the same digits takes no key out of use.
#include <QString>
#include "base/NextKey.h"

namespace qv::engine {

// Reads the keys one item code names (listId as KeyListId gives it).
void KeysOfItemCode(const QString &itemCode, const KeyNamed &named);
// The readers of job snapshots ("snapshot") and of a design's piece records ("pieces"),
// registered (RegisterKeyReader) by shell/KeyLists.h at each start; calling it again changes nothing.
void RegisterSnapshotKeyReader();

}  // namespace qv::engine

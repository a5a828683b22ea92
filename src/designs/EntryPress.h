#pragma once
// The press of a new entry of the design catalogue (a design option, design group or work type)
// over the companies it goes to: the window keeps its GroupPress (base/GroupPress.h) until the
// entry is stored in every company, as the catalogue's windows and the design editor keep theirs.
// A press again finishes the entry under the key its own turns stored it under, never under a key
// another desk may hold meanwhile.
//
// The draw and the turns run under the group's draw lock (a company without a group is a group of
// one), and no box waits for the clerk while it is held: RunPress shows the boxes after it, and a
// Retry chosen there runs as a new press.
#include <QString>
#include <QStringList>
#include <functional>
#include "base/GroupPress.h"
#include "catalogue/TargetDatabases.h"

namespace qv::designs {

// One press of a new entry over the targets, with the window's press (none: the call keeps one of
// its own). Under the group's draw lock (catalogue::GroupDraw over the targets and
// options.drawOver, its group mates reached by `read`): the key the press stored its entry under
// somewhere, or a new key from `draw` over the companies reached; `key` is set to it, then each
// target where the press has not stored the entry gets `work`'s write. The same press with other
// content where it stored the entry is refused (141); 138 when a turn left unanswered cannot be
// asked within the wait. The boxes the turns raise are shown once the lock is let go; Retry runs
// another press. Completed with a group mate drawn without, the clerk is told so (145). Returns the
// key, empty when the clerk cancelled (the press stays, and the next one finishes the entry).
QString RunPress(const QStringList &targets, GroupPress *press, const StoreContent &content,
                 const std::function<QString(const QStringList &draws)> &draw, const catalogue::GroupDraw::Read &read,
                 catalogue::TargetWork work, QString &key, const catalogue::ReplayOptions &options);

}  // namespace qv::designs

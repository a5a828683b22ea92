#pragma once
// The press of a new entry of the design catalogue (a design option, design group or work type)
// over the companies it goes to: the window keeps its WriteToken (base/WriteToken.h) until the entry
// is stored in every company, and a press again asks each company by the token where it is stored,
// never by the key, which another desk may hold there meanwhile (a new design's editor keeps a
// GroupPress, base/GroupPress.h, the same way).
//
// The draw and the turns run under the group's draw lock (a company without a group is a group of
// one), and no box waits for the clerk while it is held: RunPress shows the boxes after it, and a
// Retry chosen there runs as a new press.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include "base/WriteToken.h"
#include "catalogue/TargetDatabases.h"

namespace qv::designs {

// One press of a new entry of `kind` over the targets, with the window's token (none: the call
// keeps one of its own). Under the lock of `draws`: where the token's press is stored, or a new key
// from `draw` (BeginGroupPress, base/WriteToken.h); `key` is set to the press's key, then each
// target that lacks the entry gets `work`'s write, the token beside it. The boxes the turns raise
// are shown once the lock is let go; Retry runs another press. Returns the key, empty when the
// clerk cancelled (the token stays pending, and the next press finishes the entry).
QString RunPress(const QStringList &targets, const QStringList &draws, StoreKind kind, WriteToken *token,
                 const StoreContent &content, const std::function<QString()> &draw, catalogue::TargetWork work, QString &key,
                 const catalogue::ReplayOptions &options);

}  // namespace qv::designs

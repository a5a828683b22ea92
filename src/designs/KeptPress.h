#pragma once
// A new design's press as its editor keeps it until the design is stored in every company it goes
// to: the number the press drew and the token each company's turn stores with the design (the
// design option, design group and work type keep theirs in a WriteToken, base/WriteToken.h). Whether a company holds this press's record is
// asked by the token, never by the key: another desk may have stored a record of its own under the
// same number meanwhile, and a press again would write over it. A press again after a save that did
// not complete finishes the record only where this press stored it; when it stored it nowhere, the
// key is drawn afresh.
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

struct KeptPress {
    QString key;         // empty: no press under way
    QString token;
    QByteArray content;  // what the press stored (its digest)
    bool drawn() const { return !key.isEmpty(); }
    void drop() { *this = KeptPress(); }
};

// The targets where the press's record is stored under its key, in order; QvError(138) when a
// target cannot be asked within the wait (nothing is known then, and the press stays).
QStringList StoredByPress(const QStringList &targets, const KeptPress &press);

// Inside a turn's transaction: the press's record is in db (kind: the writer's name).
void RecordPress(const QString &db, const KeptPress &press, const QString &kind);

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

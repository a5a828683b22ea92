#pragma once
// What one window's save stored, database by database: the keys of the rows its own turns wrote
// in each target, counted once the turn committed, and for a versioned record the version its own
// write left there (base/RecordVersion.h): a save pressed again after one that stopped part way
// claims that version where it wrote, never the version found now, which another desk may have
// moved on since. A save repeated after a cancel (or a Retry)
// passes over exactly those rows; a row that some other record holds the key of is never taken
// for ours. The window keeps its ledger for as long as it keeps the rows it has not finished
// saving, and starts a new one when it drops them.
//
// Keys are decided inside the storing transaction (KeyStillOurs): a key another desk stored
// meanwhile is drawn again there when none of the save's rows under it is stored anywhere yet,
// else refused with message 132.
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

#include "base/NextKey.h"
#include "catalogue/TargetDatabases.h"

namespace qv::catalogue {

class SaveLedger {
public:
    // True when this save stored the row of `key` in db (its turn there committed).
    bool holds(const QString &db, const QString &key) const;
    // True when this save stored the row of `key` in any database.
    bool holdsAnywhere(const QString &key) const;
    bool empty() const { return stored_.isEmpty(); }
    // A turn's commit went unanswered and could not be asked after: the next run asks first.
    bool unknownLeft() const { return !unknown_.isEmpty(); }

    // Inside the work's write: the row of `key` is written in db's turn (it counts once the turn
    // has committed); `version`, when given, is the version the write leaves the record at.
    void wrote(const QString &db, const QString &key, std::optional<qint64> version = std::nullopt);
    // The version this save's own committed write left the record of `key` at in db; none when it
    // wrote none there.
    std::optional<qint64> versionLeft(const QString &db, const QString &key) const;
    // Asks after every turn whose commit went unanswered when its run ended: stored, its rows and
    // versions are this save's; not stored, they are not. QvError(138) when a database cannot be
    // asked within the wait (the turn stays unknown). A save that writes its record again over
    // what an earlier press stored calls it before it compares versions.
    void learnUnknown();
    // A key of a row the save had not stored anywhere, drawn again: nothing changes for the
    // ledger, but the window learns the number it got.
    void redrawn(const QString &oldKey, const QString &newKey) { redrawn_.insert(oldKey, newKey); }
    // Old key -> new key, for every key drawn again inside a storing transaction since clear.
    const QMap<QString, QString> &redrawnKeys() const { return redrawn_; }
    void clearRedrawn() { redrawn_.clear(); }

    // A press of the save's rows as they are on screen now, by key (the digest of what the clerk
    // typed for each: StoreContent), once their keys are drawn and before the turns run. A row an
    // earlier press stored somewhere (a turn left unknown is asked first: 138 when it cannot be
    // within the wait) is the same row only when its content is the same: changed on screen since,
    // it would be passed over where it is stored and told saved as it is not, so the press is
    // refused with message 141 and the ledger stays, until the row is as pressed or the window
    // drops it. Rows it stored nowhere are new to every press.
    void pressing(const QMap<QString, QByteArray> &rows);
    // Runs the work over the targets as RunOnTargetDatabases does, keeping what committed. The
    // work's own alreadyDone, when set, still passes a turn over.
    ReplayResult run(const QStringList &targets, TargetWork work, const ReplayOptions &options);

private:
    void settle(bool committed);
    using Versions = QMap<QString, qint64>;  // key -> version left
    void adopt(const QString &db, const QSet<QString> &keys, const Versions &versions);
    QMap<QString, QSet<QString>> stored_;  // db -> keys
    QMap<QString, Versions> versions_;     // db -> versions left
    // A turn whose commit went unanswered and could not be asked after: its token and keys, asked
    // after by the next run before it writes there.
    struct Unknown {
        QString token;
        QSet<QString> keys;
        Versions versions;
    };
    QMap<QString, Unknown> unknown_;
    QString turnDb_;                        // the database of the turn under way
    QSet<QString> turnKeys_;                // what its write wrote, until it is known to have committed
    Versions turnVersions_;
    QMap<QString, QString> redrawn_;
    QMap<QString, QByteArray> pressed_;  // key -> the content its row was last pressed with
};

// Inside a storing transaction on db: true when `key` (text key column) may be written as a new
// row of the save, false when this save stored it there already. A key some other record holds
// (read under lock, so another desk's row committed meanwhile is seen) is drawn again through
// `redraw` (which returns the new key, read under lock too) while the save has it stored nowhere,
// else refused with 132. `key` is updated to the key to write.
using KeyTakenCheck = std::function<bool(const QString &db, const QString &key)>;
bool KeyStillOurs(SaveLedger &ledger, const QString &db, QString &key, const KeyTakenCheck &takenByOther,
                  const std::function<QString(const QString &taken)> &redraw);

// Whether another record holds a key of the save anywhere in the group (`held(db)`: a locking read
// in that company), passing over the companies where this save stored it: a key is the record's in
// the whole group, not only in the company written now. The draw lock is held then, so what the
// other companies hold does not change under the check.
bool HeldInGroup(const SaveLedger &ledger, const QStringList &draws, const QString &key,
                 const std::function<bool(const QString &db)> &held);

// The saved message (0), with a line per key drawn again at the save naming the key the row got,
// so the clerk who saw 7033 in the grid learns the part is stored as 7034.
void ShowSavedWithKeys(const SaveLedger &ledger);

// A locking read: a row of `table` holds `value` in `column`.
bool KeyHeld(const QString &db, const QString &table, const QString &column, const QVariant &value);

}  // namespace qv::catalogue

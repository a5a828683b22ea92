#pragma once
// One press of a window over the companies of a group (a company without a group is a group of
// one), as its window keeps it until the press is done with: the key it drew for its new record,
// and what each company's turn stored and the version its own write left there. A save pressed
// again after one that stopped part way (Cancel, a Retry, message 131, 132 or 138) passes over
// exactly what this press stored and claims the version its own write left, never the version found
// now, which another desk may have moved on since; a row another record holds the key of is never
// taken for the press's own.
//
// Whether a turn stored is the server's to say: each turn's transaction writes its token row with
// its rows (catalogue::RunPressTurns), so the row stands exactly when every row the turn wrote does.
// The press notes the keys each turn writes as it writes them; a turn whose commit was answered
// said so by its answer; one whose answer was lost is asked by its token before the press writes or
// tells anything again (message 138 when it cannot be asked within the wait), and when its row is
// there the keys noted for it are what it stored. The row names no keys: a save of 10,000 records
// would write them all once more in every company. holds() and storedEverywhere() are the one way
// every window and save asks.
//
// The window keeps one for as long as it keeps the record on screen not finished saving, and
// starts a new one (drop) when it gives the record up.
#include "base/ThreadScope.h"
#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "base/WriteToken.h"

namespace qv {

namespace err {
// A window closes with its press stored in some companies of its group only: finish it in the
// others now (Yes), or the clerk is told the record stands in those companies only (No).
constexpr int StoredPartWay = 144;
constexpr int StandsPartWay = 145;
// The same for an edit of records every company holds: the edit is what some companies miss.
// Told while the window still holds the edit, the clerk finishes it by saving again there (or by
// his Yes as it closes); told once it is gone (No as it closes, dropped to read the records
// again), by typing it again.
constexpr int EditStoredPartWay = 147;
constexpr int EditStandsPartWay = 148;
constexpr int EditLeftPartWay = 150;
}  // namespace err

// Where what a press stored stands, as the clerk is told it: the companies holding it and those
// missing it (their databases). `edited` names the records of an edit of records every company
// holds (the codes the window shows them by; the edit, not the record, is what some companies
// miss); none for a record added. `unknown`: companies whose turn's commit went unanswered, which
// may hold it or not; the clerk is told that this is not known there. `onScreen`: the window
// still holds the edit, and its save pressed again finishes it (148, not 150).
struct StandingPartWay {
    QStringList holding, missing, edited, unknown;
    bool onScreen = false;
};
// What stands in the companies `holding` and not in `missing`: message 144 (147 for an edit) asks
// the clerk to finish it in the others now; true for Yes. No tells him (145, 150) where it stands:
// the window goes, and the edit with it.
bool AskToFinishPartWay(const StandingPartWay &standing);
inline bool AskToFinishPartWay(const QStringList &holding, const QStringList &missing)
{
    return AskToFinishPartWay(StandingPartWay{holding, missing, {}, {}});
}
// While one lives, a group save stopped part way leaves telling where it stands to the code that
// made it (a window finishing its press as it closes, which asks the clerk again where it stands).
using CallerTellsStanding = ThreadScope<struct CallerTellsStandingMark>;
// The line naming the companies whose turns' commits went unanswered: not known to hold it or not.
QString NotKnownInText(const QStringList &dbs);
// Message 145 (148 or 150 for an edit) alone: it stands in the companies `holding` only, not in
// `missing`.
void TellStandsPartWay(const StandingPartWay &standing);

// A record an earlier press of the group stored in some of its companies only (found again by where
// it was made): its key, the companies (databases) holding it and those missing it, and its origin
// (the company it was made from and its key), which its copies in the others take.
struct PartWayRecord {
    QString key;
    QStringList holding, missing;
    QString origin = {};
};

class GroupPress {
public:
    // The key the press drew for its new record (empty: none yet, or the record stored everywhere).
    const QString &key() const { return token_.key(); }
    bool drawn() const { return !key().isEmpty(); }
    // The press's record goes under `key`; its next press finishes it there.
    void drew(const QString &key);
    // The record is stored in every company: the next press draws anew, under a token of its own.
    // What the turns stored (and the versions they left) stays for the saves of the same record.
    void done() { token_.drop(); }
    // The window gives its record up: nothing of this press is the next one's.
    // A run of turns under way keeps its token: its turns still to come write it.
    void drop()
    {
        QString run = std::move(runToken_);
        *this = GroupPress();
        runToken_ = std::move(run);
    }
    // A record an earlier press of the group stored part way, found by where it was made and taken
    // up by the clerk to finish: this press passes over it in db as over a row it stored itself.
    // Its copies written where it is missing keep where it was made (`origin`; none given: the
    // origin the save gives its new rows), whichever company of the group made it.
    void takesUp(const QString &db, const QString &key, const QString &origin = {})
    {
        adopt(db, {key}, {});
        keepsOrigin(key, origin);
    }
    // The record of `key` this press writes was made as `origin` says (none: as the save's own).
    void keepsOrigin(const QString &key, const QString &origin)
    {
        if (!origin.isEmpty()) takenOrigins_.insert(key, origin);
    }
    // The origin of the record taken up under `key`; empty for a record of this press's own.
    QString originTakenUp(const QString &key) const { return takenOrigins_.value(key); }

    // The targets where the press stored its record under its key, in order; a turn left
    // unanswered is asked first (QvError(138) when it cannot be within the wait; the press stays).
    QStringList storedUnderKey(const QStringList &targets);

    // True when this press stored the row of `key` in db (its turn there committed, or its token
    // row says it did).
    bool holds(const QString &db, const QString &key) const;
    // True when this press stored the row of `key` in any company.
    bool holdsAnywhere(const QString &key) const;
    bool empty() const { return stored_.isEmpty(); }
    // Before the window gives up a press that did not complete (it closes): true when the press
    // stored the rows of `keys` (none given: its own key) in every target, a turn left unanswered
    // asked first (138 when it cannot be within the wait); the press is done with then. False when
    // one is missing somewhere, or the press stored nothing and left nothing unanswered.
    bool storedEverywhere(const QStringList &targets, const QStringList &keys = {});
    // A turn's commit went unanswered and could not be asked after: the next press asks first.
    bool unknownLeft() const { return !unknown_.isEmpty(); }
    bool unknownIn(const QString &db) const { return unknown_.contains(db); }

    // Inside a turn's write: the row of `key` is written in db (it counts once the turn has
    // committed); `version`, when given, is the version the write leaves the record at.
    void wrote(const QString &db, const QString &key, std::optional<qint64> version = std::nullopt);
    // The same for the rows of every key of `versions`, each left at its version.
    void wrote(const QString &db, const QHash<QString, qint64> &versions);
    // The version this press's own committed write left the record of `key` at in db; none when it
    // wrote none there.
    std::optional<qint64> versionLeft(const QString &db, const QString &key) const;
    // Every version this press's committed writes left in db, key -> version. A copy shares the
    // press's own until either changes, so a save of many records may take one before and after
    // its turns and compare them for what moved.
    QHash<QString, qint64> versionsLeftIn(const QString &db) const { return versions_.value(db); }
    // Asks after every turn whose commit went unanswered when its run ended, by the turn's token:
    // stored, its rows and versions are this press's; not stored, they are not. QvError(138) when a
    // company cannot be asked within the wait (the turn stays unknown). A save that writes its
    // record again over what an earlier press stored calls it before it compares versions.
    void learnUnknown();
    // A key of a row the press had not stored anywhere, drawn again: the window learns the number
    // the row got.
    void redrawn(const QString &oldKey, const QString &newKey) { redrawn_.insert(oldKey, newKey); }
    // Old key -> new key, for every key drawn again inside a storing transaction since clearRedrawn.
    const QMap<QString, QString> &redrawnKeys() const { return redrawn_; }
    void clearRedrawn() { redrawn_.clear(); }

    // A press of the rows as they are on screen now, by key (the digest of what the clerk typed for
    // each: StoreContent), once their keys are drawn and before the turns run. A row an earlier
    // press stored somewhere (a turn left unknown is asked first: 138 when it cannot be within the
    // wait) is the same row only when its content is the same: changed on screen since, it would be
    // passed over where it is stored and told saved as it is not, so the press is refused with
    // message 141 and stays, until the row is as pressed or the window drops it.
    void pressing(const QMap<QString, QByteArray> &rows);
    // For a press that writes the same rows again (a group's edits): in db, the rows of these keys
    // were stored as their content (key -> digest) says; holdsAsPressed tells whether db holds every
    // row of `rows` as that content, so a save pressed again passes over a company holding them.
    using Content = QHash<QString, QByteArray>;  // key -> digest
    void storedAs(const QString &db, const Content &rows);
    bool holdsAsPressed(const QString &db, const Content &rows) const;

    // For the runner of the turns (catalogue::RunPressTurns). Each turn begins with turnBegins,
    // which is true when the turn is done already: its last commit went unanswered and its token
    // row says it was kept. A turn's transaction run again writes its rows again (turnWrites).
    // turnStored records the turn under way in db as stored, at its own commit (or when its token
    // row is found after a commit unanswered): what a turn stored is never left to the next turn's
    // beginning, which a company out of reach never reaches.
    bool turnBegins(const QString &db);
    void turnWrites();
    void turnStored(const QString &db);
    // The turn under way in db ended with its commit unanswered and not learned (its token).
    void turnUnknown(const QString &db, const QString &turnToken);
    void turnsEnd(bool completed) { settle(completed); }
    // A run of the turns begins under a token of its own: each turn's transaction writes it with its
    // rows (turnToken), so a turn whose commit went unanswered is asked after by it (turnKept).
    void turnsBegin();
    const QString &runToken() const { return runToken_; }
    // The turn in db: `write` and the run's token row in one transaction, after `columns` (when
    // given) added what the turn's rows need. Rolled back or refused, the columns go again; a commit
    // never answered (CommitUnanswered) leaves them, for the turn's rows may be kept in them.
    void turnRuns(const QString &db, ColumnsFirst *columns, const std::function<void()> &write) const;
    // After the turn's commit in db went unanswered: whether it is stored, asked by the run's token
    // within the wait. QvError(138) when it cannot be.
    bool turnKept(const QString &db) const { return kept(db, runToken_); }
    const QString &turnDb() const { return turnDb_; }

private:
    using Versions = QHash<QString, qint64>;  // key -> version left
    struct Unknown {
        QString token;
        QSet<QString> keys;  // what its write wrote
        Versions versions;   // and the versions it left them at
    };
    void settle(bool committed);
    // The turn of `turn.token` in db, its commit unanswered, asked within the wait: the keys it wrote
    // are the press's there when its row is stored. QvError(138) when it cannot be asked.
    bool learn(const QString &db, const Unknown &turn);
    static bool kept(const QString &db, const QString &turnToken);
    void adopt(const QString &db, const QSet<QString> &keys, const Versions &versions);
    WriteToken token_;
    QMap<QString, QSet<QString>> stored_;  // db -> keys
    QMap<QString, Versions> versions_;     // db -> versions left
    QMap<QString, Unknown> unknown_;
    QString runToken_;        // the token of the run of turns under way
    QString turnDb_;          // the company of the turn under way
    QSet<QString> turnKeys_;  // what its write wrote, until it is known to have committed
    Versions turnVersions_;
    QMap<QString, QString> redrawn_;
    QMap<QString, QByteArray> pressed_;  // key -> the content its row was last pressed with
    QMap<QString, Content> storedAs_;  // db -> key -> the content stored there
    QHash<QString, QString> takenOrigins_;  // key -> origin of a record taken up
};

}  // namespace qv

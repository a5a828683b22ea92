#pragma once
// A window's edits of rows other desks edit too (the formats of the document kinds, the order of
// the design catalogue, the designs' pricing defaults, a list of prices, the day's time sheet),
// stored as one press: each row written is claimed at the version the window read
// (base/RecordVersion.h), and the press carries the window's token (base/WriteToken.h).
//
// A press whose commit is never answered is asked after by its token, so the clerk is never told
// "cannot connect" for rows that are stored. Found stored, the press is the window's own: its rows
// stand at the versions its own write left, kept with the token, never at the versions read now.
// The window takes them as saved at those versions, and a press again as pressed is told saved,
// though another desk saved a row since (its save stands). Rows changed on screen since the press
// are saved over it (every kind of this door saves over); among them a row another desk saved
// since is refused with message 140 naming that save, never written over and never met as another
// desk's save when it is the clerk's own.
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include "base/Grid.h"
#include "base/RecordVersion.h"
#include "base/WriteToken.h"

namespace qv {

// One press of the rows on screen, as its store hands them to PressClaimedRows.
struct ClaimedRows {
    QString table;         // a versioned table (VersionedRecords)
    QStringList keys;      // the rows claimed, each at the version the window's ReadVersions noted
    StoreContent content;  // what the press writes: pressed again after 138, the same content is the same press
    // The press's statements, inside its transaction after the claim; returns what the store
    // reports (rows or cells written).
    std::function<int()> write;
    // After the press is stored: the window shows what this press wrote as saved, but for the rows
    // in `savedSince` (another desk saved them after this press), which stay changed on screen so
    // that the press again meets that save. Called with what the press wrote, kept with its token.
    std::function<void(const QSet<QString> &savedSince)> saved;
};

// The press a window keeps from one press to the next: its token, and what the press not known
// stored wrote (the versions its write leaves, how the window shows its rows as saved).
class ClaimedPress {
public:
    // A press was sent and its outcome is not known (message 138 was shown).
    bool pending() const { return token_.pending(); }
    // The rows on screen are given up (read again, another list chosen): a press not known stored
    // is learned first (settled), so rows it stored are told saved; the next press is a new one.
    void drop()
    {
        settled();
        token_.drop();
        forget();
    }
    // Before the window lets its rows go (closed, read again, another list chosen): a press whose
    // outcome was not known (message 138) is asked of the store by its token. Stored, its rows are
    // shown saved (but those another desk saved since) and the clerk is told it is saved; not
    // stored, nothing of it stands. The window reads its rows again or closes after it, so the
    // versions its write left are not noted. False while it still cannot be learned (138 told):
    // the press stays pending.
    bool settled();

private:
    friend int PressClaimedRows(ClaimedPress &, const QString &, StoreKind, ReadVersions &, const QString &,
                                const std::function<std::optional<ClaimedRows>()> &);
    void forget()
    {
        table_.clear();
        versions_.clear();
        saved_ = {};
        written_ = 0;
    }
    WriteToken token_;
    QString db_;  // where the press went
    QString table_;
    QHash<QString, qint64> versions_;  // key -> the version the press's write leaves
    std::function<void(const QSet<QString> &)> saved_;
    int written_ = 0;
};

// Stores the rows on screen (`rowsOnScreen` gives them, nullopt when nothing changed: 0 is
// returned and nothing is written) through RunStore with `kind` and the token of `press` (the
// window's; a store no window keeps makes one of its own, which a press after 138 cannot find): each row
// claimed at the version `read` noted, then written, in one transaction. Stored: `read` notes the
// versions the write left and the window shows the rows saved. Found stored by the token (this
// press's commit, or an earlier one's, went unanswered): as above with the versions kept with the
// token, told saved; then, when the screen changed since the press, the rows on screen are pressed
// again. A row saved at another desk since it was read gives
// RecordChanged (140), one gone RecordGone (3001): nothing is stored, and the window keeps its
// edits. Message 138 when the outcome cannot be learned within the wait (the press stays pending).
// Returns what the press's `write` reported.
int PressClaimedRows(ClaimedPress &press, const QString &db, StoreKind kind, ReadVersions &read, const QString &login,
                     const std::function<std::optional<ClaimedRows>()> &rowsOnScreen);

// A grid's change list as a press's content, and the `saved` of a press that writes it: the
// entries the press wrote leave the list, but those of rows saved since and those changed since
// the press.
StoreContent EditsContent(const ChangeList &changes);
std::function<void(const QSet<QString> &)> ForgetWrittenEdits(ChangeList &changes);

// A grid window's edits of one versioned table (the keys of `changes` are the table's key column),
// stored as one press of `kind` after every edited record's version is claimed with the versions
// `read` noted; then the list is cleared and the versions the save leaves are noted. On a failure
// (RecordChanged for a record saved at another desk since) nothing is written and the list is kept.
// Returns the cells written. The window keeps `press`, so that a press after message 138 finds its
// own save, never told "cannot connect" for edits that are stored.
int SaveVersionedEdits(ClaimedPress &press, const QString &db, const QString &table, ChangeList &changes, ReadVersions &read,
                       const QString &login, StoreKind kind);

}  // namespace qv

#pragma once
// The records the companies of a group share under one key (parts, profiles): a replay of edits
// made in one company's window reaches the same record in every other company, and only it. A
// record's identity is where it was made, never its key nor a column a clerk edits: the origin its
// save wrote (the first company of that save and the key), or for a row that came without one (the
// supplied catalogue, a row stored before origins were kept) the '~' and description it was given
// once at its company's upgrade (catalogue/RecordOrigins.h) and keeps when it is renamed. Only a
// row some other tool stored since without an origin is still known by its description now.
#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

#include "base/Grid.h"
#include "base/GroupPress.h"
#include "base/RecordVersion.h"
#include "catalogue/SaveLedger.h"
#include "catalogue/TargetDatabases.h"

namespace qv::catalogue {

struct SharedTable {
    QString table, keyColumn, originColumn, descColumn;
    // The code the clerk knows a record by (the key is hidden in the windows); none: the key.
    QString codeColumn = {};
    // The key shown beside that code, "code (key)": a record known by a name the clerk may have
    // typed twice (a catalogue group), whose number tells the two apart.
    bool codeWithKey = false;
};
const SharedTable &SharedParts();
const SharedTable &SharedProfiles();

// The origin a new row of `key` is stored with by a save over these targets: the same in every
// company the save reaches.
QString OriginOf(const QStringList &targets, const QString &key);
// The same for a press that may finish a record stored part way: the copies it writes keep the
// origin of the record it took up, wherever in the group that was made.
QString OriginOf(const GroupPress &press, const QStringList &targets, const QString &key);

// The versions a window read of the shared records it shows, company by company: its own
// company's with its rows, every other target's as the window read them. A replay claims in each
// company the version that company held then, so a member's change of its copy made after the
// maintainer read is refused (140 naming the company), never written over.
using GroupVersions = QHash<QString, ReadVersions>;  // company -> versions read there
// The version noted for a key a company did not hold when the window read it: a copy made there
// since is new to the window (no stored row has this version), and none there now is no record
// gone since.
constexpr qint64 AbsentWhenRead = -1;

// The records of a replay's edits that a company's turn did not write, company -> keys: a record
// of another identity under the key there (left alone), or the record the window read there gone
// since (deleted at a desk of that company). The saved message names both.
struct LeftAlone {
    QMap<QString, QStringList> foreign, gone;
    // A company an earlier press of the same edits stored them in, passed over by a press that
    // finished them elsewhere, whose copy a desk there saved again since: company -> key -> who
    // saved it and when (SavedByText). That later save stands, and is named.
    QMap<QString, QMap<QString, QString>> savedSince;
    QHash<QString, QString> shownAs;  // key -> the code the window shows it by
    bool empty() const { return foreign.isEmpty() && gone.isEmpty() && savedSince.isEmpty(); }
};

// The versions db holds of the shared records of `keys` (ReadRecordVersions). Keys of digits of
// one width, as the parts' and profiles' are, many of them as a window's list of a group has, are
// read by the range they span and kept for the keys asked: the server scans one index range
// instead of parsing a list of thousands of keys.
QHash<QString, qint64> ReadSharedVersionsIn(const QString &db, const SharedTable &t, const QStringList &keys);

// The versions of `keys` in every target but `except` (the window's own company, whose versions
// its rows carry), noted as read now; the keys in `edited` keep their first read. A key a company
// does not hold is noted as absent (a copy made there since is new to the window, and no copy there
// then is none gone since). A company that does
// not answer now is left unread, and so is an edited key it was not read for before: a save never
// claims such a copy at a version it did not read (message 146 naming the company). The companies, on the server they share, are read together in one read; when
// that read fails (a company gone, or not answering), each is read on its own.
void ReadGroupVersions(GroupVersions &versions, const QStringList &targets, const QString &except, const SharedTable &t,
                       const QStringList &keys, const QStringList &edited);

// The codes db's rows of `keys` are shown by (SharedTable::codeColumn), key -> code; a key without
// one is not in the answer. A failure is QvError.
QHash<QString, QString> ShownCodes(const QString &db, const SharedTable &t, QStringList keys);

// Message 140 for a record of `db` saved at another desk since it was read: names the company and
// that save.
[[noreturn]] void ChangedInCompany(const QString &db, const QString &login, const QDateTime &at, const QString &detail);
// Message 146 for a copy in db of a record the window never read there (the company did not answer
// when the window read the group): nothing is written over it; the clerk reads the records again.
[[noreturn]] void NotReadInCompany(const QString &db, const QString &detail);

// The edits of each record as they stand, key -> a digest of what its cells are set to: what a
// press of them stored (GroupPress::storedAs), so a press of the same edits again passes over it.
GroupPress::Content ContentOf(const ChangeList &edits);

// One replay of a window's edits over the target companies.
class SameRecordReplay {
public:
    // `versions` are those the window read (ReadGroupVersions); the replay notes there the
    // versions its turns leave. `press` is the window's, kept from one save of its edits to the
    // next until they are stored everywhere: a save pressed again after one whose turn went
    // unanswered (138) learns that turn first, and claims the versions its own writes left.
    SameRecordReplay(const SharedTable &t, const QString &readDb, const ChangeList &edits, GroupVersions &versions,
                     GroupPress &press);

    // Runs the work over the targets: first a turn an earlier press left unanswered is asked after
    // (138 shown when it still cannot be, Cancelled), then the identities of the edited records are read as the
    // window's company (readDb) holds them (before the turns, since a turn there may change a
    // description), and every company's copy of every edited record is compared with the version
    // the window read there: one saved since refuses the whole save (140 shown, Changed) before
    // any company is written; each turn claims again inside its own transaction. A company that
    // does not answer now is left to its turn; readDb not answering ends the save (shown, Cancelled).
    ReplayResult run(const QStringList &targets, TargetWork work, const ReplayOptions &options);

    // Inside db's turn, in one locking read: the edits of the records db holds as the same records,
    // their keys in `same`, each compared with the version it is claimed at (claimedIn; 140 naming
    // the company, 3001 for one gone) and the versions the save leaves noted (left), nothing moved
    // yet; a record of another identity under an edited key is left alone, and a record the window
    // read there and gone since is skipped, each noted (leftAlone). The replay's own edits when db
    // holds every edited record as the same record, else those of `same` copied into `some`.
    //
    // With `ahead`, when the rows of db were read ahead of the turns (run's comparison) and not yet
    // claimed by a turn: nothing is read or locked, the same records are those of that read, and
    // `*ahead` gets the versions they are claimed at, for the write to claim them itself
    // (WriteSameRecordEdits); nothing is noted as left. `ahead` is left empty otherwise.
    const ChangeList &claimIn(const QString &db, QStringList &same, ChangeList &some,
                              std::optional<ReadVersions> *ahead = nullptr);
    const SharedTable &table() const { return t_; }
    const QString &readDb() const { return readDb_; }
    // What the replay's turns did not write, and why.
    const LeftAlone &leftAlone() const { return leftAlone_; }
    // The codes the window's company showed the edited records by when run read them ahead of the
    // turns, as ShownCodes gives them: what a save stopped part way names them by, read with their
    // versions rather than apart for a message that a save which completes never shows.
    const QHash<QString, QString> &codesRead() const { return codesRead_; }

    // The versions the records of `keys` are claimed at in db: where this save's own turn wrote,
    // the version it left; elsewhere the one the window read. A record the window never read in
    // db: NotReadInCompany (146), before anything is written there.
    ReadVersions claimedIn(const QString &db, const QStringList &keys) const;
    // Inside db's turn: the versions its claim left there, the save's own once the turn commits.
    void left(const QString &db, const QHash<QString, qint64> &versions);

    // A turn's statements and the records of this table they move on themselves.
    struct TurnWrite {
        std::vector<Statement> statements;
        QSet<QString> moved;
        // The texts of the statements that set the records only at their claimed versions: together
        // they match one row for each record moved, or a claim failed.
        QSet<QString> comparing;
    };
    // The write of every edit, built once by `login` for all the companies that hold every edited
    // record as the same record: their edits are alike, and so are their statements.
    std::optional<std::pair<QString, TurnWrite>> &everyEditWrite() { return everyEdit_; }

private:
    // The keys of the edited records db holds as the same records, from its rows (every edited key
    // in the window's company, so a record gone there is named).
    QStringList sameKeys(const QString &db, const std::vector<QVariantList> &rows);
    // The rows db holds under the edited keys: key, version, origin, description; under lock
    // inside a turn (key and version only in the window's own company).
    std::vector<QVariantList> rowsIn(const QString &db, bool lock) const;
    // The rows of db without lock: key, version, then the `identity` columns.
    std::vector<QVariantList> readRows(const QString &db, const QStringList &identity) const;
    // Reads every target's rows ahead of the turns; compares those of the companies `due` only.
    void claimAhead(const QStringList &targets, const QStringList &due);
    // The companies passed over (holding the press's edits) whose copies were saved since the
    // press's own write there: noted in leftAlone_.savedSince.
    void noteSavedSince(const QStringList &passed);
    // The versions the press's committed turns left, company -> key -> version (every key the
    // press left there, shared with the press's own); those new since `before` noted in the
    // window's versions.
    using LeftVersions = QHash<QString, QHash<QString, qint64>>;
    LeftVersions leftBy(const QStringList &targets) const;
    void noteLeft(const QStringList &targets, const LeftVersions &before);
    // The edits of each record as they stand now, key -> what its cells are set to.
    GroupPress::Content editContent() const;
    // The records left alone named by the codes the window shows.
    void nameLeftAlone();

    SharedTable t_;
    QString readDb_;
    const ChangeList &edits_;
    QStringList keys_;  // EditedKeys(edits_)
    QSet<QString> keySet_;  // the same, to find them among the rows of a range
    GroupVersions &versions_;
    GroupPress &press_;
    QHash<QString, QString> identities_;  // what each edited record is in readDb_, read ahead of the turns
    QHash<QString, QString> codesRead_;
    LeftAlone leftAlone_;
    std::optional<std::pair<QString, TurnWrite>> everyEdit_;  // by the login that built it
    // What run found of each company's records ahead of the turns, until its turn claims them: the
    // keys of the same records there and the versions they are claimed at.
    struct Ahead {
        QStringList same;
        ReadVersions claimed;
    };
    QHash<QString, Ahead> readAhead_;
};

// Inside db's turn: the replay's edits of the same records there (SameRecordReplay::claimIn), the
// version of each claimed as the window read it there (or as this save's own turn left it), made
// into statements by `build` and run there, every claimed version moved on by one naming `login`
// (by the statements themselves where they update the records by their key): a desk there that
// read a record before is refused (140) instead of writing it back. Where the statements update
// every claimed record by its key and run read the records ahead of the turns, the statements are
// the claim (a compare-and-set: each record set only at the version claimed, nothing read or
// locked before); when one record was not so found, what they did is undone and the records are
// claimed under lock, which refuses the save (140, 3001) or leaves a record alone as it finds it.
void WriteSameRecordEdits(SameRecordReplay &replay, const QString &db, const QString &login,
                          const std::function<std::vector<Statement>(const ChangeList &)> &build);

// Lines for the saved message naming the records not written, company by company, and why:
// empty when there are none.
QString LeftAloneText(const LeftAlone &left);
// The saved message (0), with those lines when records were not written.
void ShowSavedNaming(const LeftAlone &left);

}  // namespace qv::catalogue

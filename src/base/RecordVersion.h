#pragma once
// A record that a window edits while other desks may edit it too carries the version it was read
// at. The window keeps the version it read; its save, inside its own transaction, locks the record
// and writes only when the version is still that one, then moves it on and records who saved and
// when. A save over a newer version is refused (RecordChanged, message 140) naming the login and
// the time of the save it would have overwritten, and nothing is written: what another desk saved
// is never lost without a word.
//
// Every such record kind is in VersionedRecords(), the one list the stores and their tests read:
// the table, its key column, and the prefix of its four columns <prefix>_version,
// <prefix>_savedby, <prefix>_savedat and <prefix>_movedin (invisible to SELECT * and to inserts
// without a column list, so the rest of the program reads and inserts these rows as before).
//
// The version is the server's: every table of the list has a trigger, <table>_moves_version
// (CreateVersionTriggers, made from this list), that moves the version of a row on every update, so
// a counter sale, a price run, a replay, an upgrade step or another program's statement moves it as
// a desk's save does, and no writer can forget it. A writer that moves it itself (a claim) keeps
// its move and names its login; one that does not (nor sets <prefix>_savedat itself) is named by
// no login ('' in <prefix>_savedby, the time of the update in <prefix>_savedat: message 140 then
// says the record was changed, not by whose save). A version moves once in a transaction (<prefix>_movedin holds the transaction's
// mark, @qv_tx, which the data layer gives each transaction), however many of its statements write
// the row, so the version a claim returns is the one its save leaves. A new row's version is
// the moment it was made, in microseconds, and each save counts on from it: a record deleted and
// another made under its number never share a version, so a desk still holding the first is
// refused (140) instead of writing over the second. Rows stored before keep small versions.
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>
#include "base/Database.h"
#include "base/Grid.h"
#include "base/NamedMessage.h"

namespace qv {

namespace err {
constexpr int RecordChangedElsewhere = 140;  // saved at another desk since it was read: nothing stored
constexpr int RecordNotFound = 3001;         // gone since it was read: nothing stored
// A company's copy of a record the window never read (the company did not answer when the window
// read it): its version then is unknown, so the save writes nothing over it.
constexpr int RecordNotRead = 146;
}

struct VersionedRecord {
    QString kind;       // what the record is to the clerk: job, design, customer ...
    QString table;
    QString keyColumn;  // the key a window edits the record by
    QString prefix;     // of the version columns
    // The columns whose change is a change of this record, for a table keeping the versions of two
    // kinds, or a row holding a figure that moves without any desk's save of the record (a number
    // drawn): empty, every update of the row moves the version.
    QStringList changedBy = {};
    // Kept in the account database (a login's rights, the debtors' registry), not in a company's.
    bool inAccountDb = false;
    QString versionColumn() const { return prefix + QStringLiteral("_version"); }
    QString savedByColumn() const { return prefix + QStringLiteral("_savedby"); }
    QString savedAtColumn() const { return prefix + QStringLiteral("_savedat"); }
    QString movedInColumn() const { return prefix + QStringLiteral("_movedin"); }
};

// Every record kind edited in a window at several desks.
const std::vector<VersionedRecord> &VersionedRecords();
// The entry of a table (its first kind, for a table keeping the versions of two), or of a kind by its
// name ("pay schedule"): every function below that takes a table takes a kind alike. QvError(100)
// for a table that is not versioned.
const VersionedRecord &VersionedRecordOf(const QString &table);

// A table whose rows are part of a record kept in another table of VersionedRecords(): a
// profile's stock on hand (alustockm, by al_field), shown and typed in the profile's row of its
// list, which a counter sale takes from. An update of such a row moves the version of its record,
// by the part's own trigger (<table>_moves_version), as the record's trigger does for its own
// columns: a counter sale, another program's statement or a list's adjustment moves it, once a
// transaction, and a price typed over it since is refused (140).
struct RecordPart {
    QString table;
    QString keyColumn;  // holds the record's key
    QString kind;       // the record's, in VersionedRecords()
};
const std::vector<RecordPart> &RecordParts();
// Every table given a trigger by CreateVersionTriggers: those of VersionedRecords(), then the parts'.
QStringList VersionTriggerTables();

// The trigger that moves the versions of `table`'s rows: "<table>_moves_version".
QString VersionTriggerName(const QString &table);
// The statement (CREATE OR REPLACE TRIGGER) that makes the trigger of a table of VersionedRecords(),
// for every kind the table keeps the versions of. The time it writes for a writer that named no
// save is the clock at `zone` (an offset, "+07:00"), whatever zone the writing session is set to:
// another program's session at universal time would otherwise write a time seven hours behind.
QString VersionTriggerStatement(const QString &table, const QString &zone);
// Makes (or makes again, as the server's current login) the trigger of every table of
// VersionedRecords() that `db` holds: at every create, upgrade and restore. Their times are at the
// zone this session is pinned to, the workshop's. A table of the list
// without the four columns of each of its kinds: QvError(100) naming the table and the column.
// Returns the tables given their trigger.
QStringList CreateVersionTriggers(const QString &db);

// A save refused because the record was saved at another desk after it was read. The name
// (shown before the message) says who saved it and when.
class RecordChanged : public NamedError {
public:
    RecordChanged(const QString &login, const QDateTime &at, const QString &detail);
    const QString &login() const noexcept { return login_; }
    const QDateTime &at() const noexcept { return at_; }

private:
    QString login_;
    QDateTime at_;
};

// A record a save would write that is gone since it was read (another desk deleted it, or its
// customer with it): message 3001 naming the record, nothing stored. `what` names it as the clerk
// knows it ("งาน QT-68-0012 บ้านคุณวิภา"); a window that holds work offers to keep it as a new record.
class RecordGone : public NamedError {
public:
    RecordGone(const QString &what, const QString &detail);
    // The record of a versioned kind by its key, for a store that knows no better name.
    RecordGone(const VersionedRecord &record, const QVariant &key);
    // A record a window was opening, picked from a list or a picker filled before another desk
    // deleted it: it names the record, and says nothing of edits (there were none to lose).
    static RecordGone opening(const QString &what, const QString &detail);

private:
    RecordGone(int number, const QString &name, const QString &detail);
};

// A record kind as the clerk calls it ("job" gives "งาน"); a kind without a name of its own as given.
QString RecordKindText(const QString &kind);

// Opens `rs` on the one record a window opens by its key (`sql` selects it by the bound `binds`),
// the record the clerk picked from a list or a picker that may have been filled before another
// desk deleted it. No row: RecordGone::opening naming it as `what` ("งาน QT-68-0012"), never the
// "not found, or a wrong material spec" of an empty read (3021). Nothing is written.
void OpenPickedRecord(const QString &db, Recordset &rs, const QString &sql, const QVariantList &binds, const QString &what);

// "บันทึกโดย somchai เมื่อ 14/12/2569 13:55:02": who saved and when, in the configured calendar. A
// change no desk's save made (a sale, a price run, another program: no login, a time) says so:
// "แก้ไขโดยรายการอื่น เมื่อ 14/12/2569 13:55:02".
QString SavedByText(const QString &login, const QDateTime &at);
// What a counter sale writes as the last save of the records whose stock it took (<prefix>_savedby):
// SavedByText names the bill, "แก้ไขโดยบิลขาย DN-69-0002 เมื่อ 14/12/2569 13:55:02".
QString SaleSaveMark(const QString &billNumber);

// The question that follows message 140: whether to read the record again as stored now, dropping
// the clerk's edits on screen (No preset, so a reflex Enter keeps them). True for reload.
bool AskToReload();
// The question that follows message 3001 in a window holding the clerk's work: whether to store
// that work as a new record (`what`: "แบบงาน", "ประวัติผู้ว่าจ้าง"). No is preset: nothing is stored
// without the clerk's word, and the work stays on screen either way. True for Yes. Titled by
// message 3001, or by the message it follows (`title`: the job window asks it after 140 too).
bool AskToSaveAsNew(const QString &what, const QString &title = QString());
// A handler's failure the windows' way; for RecordChanged (140) also AskToReload. True when the
// clerk chose to reload.
bool ShowErrorOfferingReload(const QvError &e);

// The version of a record as read now; 0 for a record stored before versions were kept, and for
// a record that is not there.
qint64 ReadRecordVersion(const QString &db, const QString &table, const QVariant &key);
// The versions of several records (a grid's rows), by key as text; records not there are absent.
QHash<QString, qint64> ReadRecordVersions(const QString &db, const QString &table, const QStringList &keys);

// Inside the save's transaction (RunTransaction), before the record is written: locks it, refuses
// with RecordChanged when its version is no longer readVersion, else moves the version on by one
// and names `login` and the server's time as the last save. Returns the new version. A record that
// is gone: RecordGone (3001), naming it `shownAs` (its code and name as the window shows them) when
// given, else by its key.
qint64 ClaimRecordVersion(const QString &db, const QString &table, const QVariant &key, qint64 readVersion,
                          const QString &login, const QString &shownAs = {});

// The versions a grid window read for its rows, kept beside its edits: a row's version is noted
// when it is read, and kept from its first edit until the save, so a reload that shows the row again
// never makes an edit made over an older read look current.
class ReadVersions {
public:
    // Notes what a read gave, except for the rows in `editedKeys` (their first read stays).
    void note(const QHash<QString, qint64> &read, const QStringList &editedKeys = {});
    // The version read for a key; 0 when none was noted. A claim over records a window may not
    // have read (another company's copies) asks has() first: a record not read is no "version 0".
    qint64 of(const QString &key) const { return versions_.value(key, 0); }
    bool has(const QString &key) const { return versions_.contains(key); }
    void forget(const QStringList &keys);

    // The figures several writers move (stock), as the window read them, by record and column:
    // noted as the versions are (a figure of an edited record keeps its first read), and after a
    // save, the figure the window then shows. A save stores what the clerk changed from it.
    void noteFigures(const QString &column, const QHash<QString, double> &read, const QStringList &editedKeys = {});
    void noteFigure(const QString &key, const QString &column, double figure) { figures_.insert(figureKey(key, column), figure); }
    std::optional<double> figure(const QString &key, const QString &column) const;

private:
    static QString figureKey(const QString &key, const QString &column) { return key + QChar(0x1f) + column; }
    QHash<QString, qint64> versions_;
    QHash<QString, double> figures_;
};

// The update that adds to each figure of `cells` (key, the figure's column, the figure typed) what
// the clerk changed there: the figure typed less the one the window read (`read`), so that what
// another writer moved meanwhile (a counter sale) stays counted: read 20, typed 25, a sale took 2,
// 23 stored. One statement for any number of records of `table` (by `keyColumn`); `alsoSet` (with
// its `alsoBinds`) is set on each record it names. A figure the window never read: QvError(100).
ChangeList::Batch FigureAdjustments(const QString &table, const QString &keyColumn, const std::vector<ChangeList::Entry> &cells,
                                    const ReadVersions &read, const QString &alsoSet = {}, const QVariantList &alsoBinds = {});
// After those adjustments, in the same transaction: the figures of `cells` as stored now, by
// ReadVersions' figure key (key, column), so the window shows and notes what is stored (23 in the
// case above), not what was typed. One read.
using StoredFigures = QHash<QString, double>;
StoredFigures ReadStoredFigures(const QString &db, const QString &table, const QString &keyColumn,
                                const std::vector<ChangeList::Entry> &cells);
// The figure of `key`'s `column` in what ReadStoredFigures gave, or `typed` when it gave none.
double StoredFigureOr(const StoredFigures &stored, const QString &key, const QString &column, double typed);

// ClaimRecordVersion for every key (a key named twice is claimed once), in the caller's
// transaction, with the versions `read` noted for them (0 for a key without one): two statements
// for the table whatever the number of keys, one locking read that compares them all, then one
// update that moves them all on (more only past the server's 65,535 bound values). The first key
// found gone or saved since refuses the whole claim, and nothing is moved on. Returns the new
// versions by key.
QHash<QString, qint64> ClaimRecordVersions(const QString &db, const QString &table, const QStringList &keys,
                                          const ReadVersions &read, const QString &login);

// The parts of ClaimRecordVersions, for a save that reads more of the records under the same lock
// or moves their versions with its own write. LockRecordRows: one locking read of the records of
// `keys` (key, version, then `extra`), holding them until the save's commit.
// CompareRecordVersions: the versions the save leaves (read + 1) of `keys`, from those rows of db;
// RecordGone / RecordChanged as ClaimRecordVersions. MoveRecordVersions: moves the versions of
// `keys` on by one naming `login` and the server's time. SavedByWhom: the refusal (140) of db's
// record `key`, naming who saved it last and when.
std::vector<QVariantList> LockRecordRows(const QString &db, const QString &table, const QStringList &keys,
                                         const QStringList &extra = {});
QHash<QString, qint64> CompareRecordVersions(const QString &db, const QString &table, const QStringList &keys,
                                             const std::vector<QVariantList> &rows, const ReadVersions &read);
RecordChanged SavedByWhom(const QString &db, const QString &table, const QString &key, const QString &detail);
void MoveRecordVersions(const QString &db, const QString &table, const QStringList &keys, const QString &login);

// While one is open on a thread, every multi-row update built there of a versioned table by its key
// (RowUpdates) also moves the version of each record it writes on by one, naming `login` and the
// server's time: a claimed record is then written once, not once for its version and once for its
// cells. It notes which records its statements move; the claim moves on the others itself.
//
// Given the versions a save claims the records of one kind at (`claimed`), each such statement is
// also the claim itself, a compare-and-set: it writes a record only where its version is still the
// one claimed, and the save checks that it matched every record it names (comparing()), so the
// records are neither read nor locked before their write. A statement naming a record without a
// claimed version is built as without them.
class VersionMoves {
public:
    explicit VersionMoves(const QString &login);
    VersionMoves(const QString &login, const VersionedRecord &record, const ReadVersions &claimed);
    ~VersionMoves();
    VersionMoves(const VersionMoves &) = delete;
    VersionMoves &operator=(const VersionMoves &) = delete;
    // The scope open on this thread, or null.
    static VersionMoves *current();
    const QString &login() const { return login_; }
    // By RowUpdates: the records of `keys` in the table of `record` are moved by its statement.
    void moves(const VersionedRecord &record, const QStringList &keys);
    // The keys of the records of `record`'s kind moved; whether no other kind's were.
    QSet<QString> movedOf(const VersionedRecord &record) const { return moved_.value(record.kind); }
    bool movesOnly(const VersionedRecord &record) const
    {
        return moved_.isEmpty() || (moved_.size() == 1 && moved_.contains(record.kind));
    }
    // By RowUpdates: the versions claimed for `record`'s kind, or null.
    const ReadVersions *claimedOf(const VersionedRecord &record) const
    {
        return claimed_ && record.kind == claimedKind_ ? claimed_ : nullptr;
    }
    // By RowUpdates: `sql` sets the records it names only at their claimed versions, and the
    // statements of that text together must match one row for each record they move.
    void compares(const QString &sql) { comparing_.insert(sql); }
    const QSet<QString> &comparing() const { return comparing_; }

private:
    QString login_;
    QHash<QString, QSet<QString>> moved_;
    QString claimedKind_;
    const ReadVersions *claimed_ = nullptr;
    QSet<QString> comparing_;
    VersionMoves *outer_;
};

// The keys of the records a list of edits touches, in the order of their first edit.
QStringList EditedKeys(const ChangeList &changes);

}  // namespace qv

#pragma once
// The next free key of a numbered record (a customer, a supplier, a cash book entry, a catalogue
// row): above the largest number its column holds and the largest it has ever given, 1 for a new
// list. Keys are never shown to a customer; running document numbers come from
// base/DocumentNumber.h instead.
//
// Table and column names must pass Db::checkedIdentifier; a condition carries ? placeholders bound
// to its values. Inside a transaction, `lock` reads with "for update", so that a second
// workstation drawing the same key waits until the first has stored its record.
//
// A key found taken when the record is stored (it exists already, or another desk stored a record
// under it since it was drawn) is reported with message 132 (err::DuplicateKey), whichever store
// finds it; the store's transaction rolls back, so nothing of the save is stored.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include "base/NotedError.h"
#include "base/Statements.h"
#include <functional>
#include <vector>

namespace qv {

struct KeyColumn {
    QString table;
    QString column;
    bool digitsText = false;   // the column keeps the number as digits in text ("00012")
    QString where;             // a condition such as "ag_group=?", or empty for the whole table
    QVariantList binds;        // the condition's values
    bool lock = false;         // "for update"
    // A referrer whose column holds texts naming keys among other fields (a design's piece
    // records, a stored job's snapshot): every run of exactly the key's width in digits counts as
    // held. A figure of that width is taken for a key too: such a number is not given again, which
    // is safe.
    bool inText = false;
    // The text's own reader (RegisterKeyReader), which names the keys by where the text's
    // structure puts them: a stored job's item codes keep part numbers, glass ids and profile keys
    // side by side with lengths, so a run of digits is no key there. Without a reader registered
    // under this name, runs of the key's width count, as above.
    QString reader;
};

// The list a key column numbers, as the kept largest keys and the text readers name it:
// "table.column", and the condition's values after ":" (the items of one glass type).
QString KeyListId(const KeyColumn &key);

// Reads the keys a stored text names: calls `named(listId, keyText)` for each. A text it cannot
// read names every run of digits under the list "*" (any list), so nothing it might hold is given
// again.
using KeyNamed = std::function<void(const QString &listId, const QString &keyText)>;
using KeyReader = std::function<void(const QString &text, const KeyNamed &named)>;
// `sample(listId, keyText)` writes a text of that kind naming one key (tests walk every reader).
using KeySample = std::function<QString(const QString &listId, const QString &keyText)>;
void RegisterKeyReader(const QString &kind, KeyReader reader, KeySample sample = {});
const KeyReader *FindKeyReader(const QString &kind);
const KeySample *FindKeySample(const QString &kind);

// The largest number the column holds (0 for none): in one database, or in any of several (a
// record that every company database gets under the same key).
qint64 LargestKey(const QString &db, const KeyColumn &key);
qint64 LargestKey(const QStringList &dbs, const KeyColumn &key);
// The next key of a record a window opens by its number (a job, a cash book entry, a pay
// schedule's term, a design, a unit ...), drawn inside the transaction that stores the record: one
// more than the largest the column holds or the list has ever given (kept in `keymark`, read under
// lock), so a number once given is never given again, even after its record is deleted. The key is
// kept as given in that same transaction: rolled back with the record, or given for good. `lock`
// reads the column "for update" too.
qint64 NextFreeKey(const QString &db, const KeyColumn &key);
// The key NextFreeKey would draw now, for a window to show before the add; nothing is kept.
qint64 ShownFreeKey(const QString &db, const KeyColumn &key);
qint64 NextFreeKey(const QStringList &dbs, const KeyColumn &key);

// A key of a fixed width (four digits, two digits, a 16-bit number): the list it numbers, the
// largest number the width holds, and whether a number below the top that no row holds may be
// given again. A number found in any of `referrers` (other tables that keep the key: stock rows,
// sale lines, a department's employees) is never given again, nor is any number when `reuse` is
// false (a list whose deleted or skipped numbers live on where no column can be searched, such as
// the price columns named after a colour).
struct KeyRange {
    QString list;                      // the list as the message names it
    qint64 top = 0;                    // the largest number the key's width holds
    int width = 0;                     // digits of the stored key text, 0 for a plain number
    bool reuse = true;
    std::vector<KeyColumn> referrers;  // keys kept in text compare as the key's own text
    int message = 100;                 // the number of the message a full list gives
};

// The key-list table: every list whose keys are drawn with a range, as its area declares it
// (DeclareKeyList), so that a check can walk all of them. A list scoped by a condition (the
// items of one glass type) is declared with its condition and no values.
struct KeyList {
    QString name;       // as the area calls it
    KeyColumn key;
    std::function<KeyRange(const QVariantList &binds)> range;
};
// The table, once registered: the program, the administration tool and the tests register every
// area's lists and readers at their start (shell/KeyLists.h), nothing registers as a library loads.
// Read before that, it throws (message 100): a list or reader missed would let a stored text's keys
// be given again without a word.
const std::vector<KeyList> &KeyLists();
// Adds the list, or replaces the one of the same name: registering twice changes nothing.
void DeclareKeyList(KeyList list);

// Inside the transaction that inserted, changed or deleted rows of a column of stored texts that
// name keys (a stored job's snapshot, a design's piece records): `before` the texts the rows held
// (read before the change), `after` the texts they hold now. The keys kept in `keyname` for a text
// no row holds any more go, and the new texts are read at once, so that the kept keys name exactly
// what the live texts name.
void KeyTextsChanged(const QString &db, const QString &table, const QString &column, const QStringList &before,
                     const QStringList &after);

// Reads every stored text of the columns that a registered reader reads (the referrers of the
// key-list table) and that `keyread` does not mark read yet, and keeps what each names in
// `keyname`: done when a company is upgraded or made, so that the first full list's search asks
// the kept keys instead of reading every stored job. Texts are marked read a batch at a time after
// their keys are kept, so a fill stopped half way is finished by the next fill or the next search.
// The largest key given is kept too for every list that keeps none yet (KeptLargestKey -1), worked
// out from what its referrers name. Returns the number of texts it read (none while no reader is
// registered).
int ReadKeyTexts(const QString &db);

// The largest key ever given in the list (kept per list in `keymark`), or -1 when the database
// keeps none yet.
qint64 KeptLargestKey(const QString &db, const KeyColumn &key);
// Inside the store's transaction, with the record: the list's kept largest becomes `given`
// unless it is larger already. Keys are drawn above it, so a key given once is never given again
// from the top, even after its record is deleted.
void NoteKeyGiven(const QString &db, const KeyColumn &key, qint64 given);
// The same write as a statement, for a store that sends its writes together (ExecuteAll).
Statement KeyGivenNote(const KeyColumn &key, qint64 given);

// `count` keys for new rows of the list, free in every database: the numbers above the largest
// ever given (the kept one, else the largest the list or any referrer names) and above the caller's
// `next`, as long as they fit under the top; then, only for a full list, the lowest numbers below
// it that neither the list nor anything referring to it names. When the list has no room left: its message with a second
// line that names the list and its limit, so the clerk is not sent to retype a good entry.
std::vector<qint64> DrawKeys(const QStringList &dbs, const KeyColumn &key, const KeyRange &range, qint64 next, int count);
// One key; `next` defaults to one more than the largest the column holds.
qint64 DrawKey(const QStringList &dbs, const KeyColumn &key, const KeyRange &range, qint64 next = 0);
qint64 DrawKey(const QString &db, const KeyColumn &key, const KeyRange &range, qint64 next = 0);
// The key as the column stores it: zero-padded to the range's width.
QString KeyText(qint64 key, const KeyRange &range);
// Throws the range's message (100 unless the list has its own) with the note naming the list
// and its limit, as a KeyRangeFullError.
class KeyRangeFullError : public NotedError {
public:
    using NotedError::NotedError;
};
[[noreturn]] void KeyRangeFull(const KeyRange &range);
// The key a window shows before the add: `draw`'s key, or blank when the list is full (the add
// itself then says so, and a clerk who just filled the list is not told at once).
template <typename Draw>
QString ShownNextKey(Draw &&draw)
{
    try {
        return draw();
    } catch (const KeyRangeFullError &) {
        return QString();
    }
}

// Throws QvError(DuplicateKey); the detail names the key for developers.
[[noreturn]] void KeyTaken(const QString &detail);
// Throws KeyTaken when `table` has a row whose `column` equals `value`: a key stored meanwhile, or
// replayed into a database that has it already, is reported, never overwritten or duplicated.
void RequireKeyAbsent(const QString &db, const QString &table, const QString &column, const QVariant &value);
// Inside the save's transaction: reads the column again under lock and throws KeyTaken unless the
// key drawn before is still free (no row stored under it since).
void RequireKeyStillFree(const QString &db, KeyColumn key, qint64 drawn);

}  // namespace qv

namespace qv {

// The lists a record is opened by whose keys NextFreeKey draws over a whole table (no condition).
const std::vector<KeyColumn> &OpenKeyColumns();
// Books kept before the largest key given was kept hold keys that no kept mark covers: the top one
// deleted would be given again. Run at the end of every upgrade and make of a database (the fixed
// width lists are kept by ReadKeyTexts): each list of OpenKeyColumns whose table `db` holds keeps
// at least the largest key its rows hold now. Returns how many lists it looked at.
int KeepLargestKeysHeld(const QString &db);

}  // namespace qv

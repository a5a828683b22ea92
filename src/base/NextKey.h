#pragma once
// The next free key of a numbered record (a customer, a supplier, a cash book entry, a catalogue
// row): one more than the largest number its column holds, 1 for an empty table. Keys are never
// shown to a customer; running document numbers come from base/DocumentNumber.h instead.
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

namespace qv {

struct KeyColumn {
    QString table;
    QString column;
    bool digitsText = false;   // the column keeps the number as digits in text ("00012")
    QString where;             // a condition such as "ag_group=?", or empty for the whole table
    QVariantList binds;        // the condition's values
    bool lock = false;         // "for update"
};

// The largest number the column holds (0 for none): in one database, or in any of several (a
// record that every company database gets under the same key).
qint64 LargestKey(const QString &db, const KeyColumn &key);
qint64 LargestKey(const QStringList &dbs, const KeyColumn &key);
// One more than the largest.
qint64 NextFreeKey(const QString &db, const KeyColumn &key);
qint64 NextFreeKey(const QStringList &dbs, const KeyColumn &key);

// Throws QvError(DuplicateKey); the detail names the key for developers.
[[noreturn]] void KeyTaken(const QString &detail);
// Throws KeyTaken when `table` has a row whose `column` equals `value`: a key stored meanwhile, or
// replayed into a database that has it already, is reported, never overwritten or duplicated.
void RequireKeyAbsent(const QString &db, const QString &table, const QString &column, const QVariant &value);
// Inside the save's transaction: reads the column again under lock and throws KeyTaken unless the
// key drawn before is still free (above every key stored since).
void RequireKeyStillFree(const QString &db, KeyColumn key, qint64 drawn);

}  // namespace qv

#pragma once
// The next free key of a numbered record (a customer, a supplier, a cash book entry, a catalogue
// row): one more than the largest number its column holds, 1 for an empty table. Keys are never
// shown to a customer; running document numbers come from base/DocumentNumber.h instead.
//
// Table and column names must pass Db::checkedIdentifier; a condition carries ? placeholders bound
// to its values. Inside a transaction, `lock` reads with "for update", so that a second
// workstation drawing the same key waits until the first has stored its record.
#include <QString>
#include <QStringList>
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

}  // namespace qv

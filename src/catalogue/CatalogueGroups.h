#pragma once
// Catalogue groups (table alugroup): every profile, frame line and part belongs to one group.
// A new group of the frame kinds "F" and "C" is priced per group and brings its wide columns.
#include <QString>
#include <QStringList>
#include <vector>

#include "catalogue/SaveLedger.h"
#include "catalogue/TargetDatabases.h"

namespace qv::catalogue {

struct CatalogueGroup {
    qint64 no = 0;
    QString kind;          // ag_group: "A", "C", "F", "P"
    QString desc;          // ag_desc
    QString flag = QStringLiteral("1");    // ag_flag, always "1"
    QString system = QStringLiteral("0");  // ag_system: "1" a System or Series group (kind A only)
    qint64 version = 0;    // as read (base/RecordVersion.h): a rename claims it
};

// The number a new group would get in this database now: largest ag_no + 1, 1 when empty.
qint64 NextGroupNumber(const QString &db);
// Groups in ag_no order, each with its version; all kinds when kind is empty.
std::vector<CatalogueGroup> ReadGroups(const QString &db, const QString &kind = QString());

// Stores a new group in every target database under one number: one more than the largest
// ag_no of all the targets, so the group keeps its number in every company of the group. In each
// target the number must still be free (a target that has it already is reported, never
// overwritten), the group's wide columns are added (kinds F and C) and the row is inserted in a
// transaction that reads the largest number again. Kind must be A, C, F or P (else message 100);
// the System mark is kept for kind A only. numberOut receives the number used.
// The window's press keeps the number a save not completed drew, and what its turns
// stored: the next save finishes the group under that number (or fixedNumber > 0) where the press
// stored it somewhere, passing over a target where it did and refusing one where another record
// holds the number (132); a number the press stored nowhere is drawn afresh. A save that finds a leftover of an earlier
// visit (the same group, by number, kind, name and mark, in some targets but not all) finishes it.
ReplayResult SaveNewGroup(const QStringList &targets, const QString &kind, const QString &name, bool system,
                          const ReplayOptions &options, qint64 *numberOut = nullptr, qint64 fixedNumber = 0,
                          GroupPress *press = nullptr);

// The list of catalogue groups, in the key-list table (DeclareKeyList); shell/KeyLists.h calls it at
// each start.
void DeclareGroupKeyList();

}  // namespace qv::catalogue

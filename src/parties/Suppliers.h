#pragma once
// The company's suppliers (table `supplier`). Codes may repeat; the number is the key.
#include <QString>
#include <optional>
#include <vector>
#include "base/WriteToken.h"

namespace qv::parties {

struct Supplier {
    int number = 0;  // sp_no
    QString code;    // sp_id, as typed
    QString company;
    QString address;
    QString phone;
    QString taxId;   // digits as typed
    qint64 version = 0;  // the version read (base/RecordVersion), checked by the update
    // The company as it was read (the register's row), naming the supplier when a save finds it
    // deleted since, not the name typed over it. Empty: `company`.
    QString listedName;
};

std::vector<Supplier> ListSuppliers(const QString &db);
// QvError(100) when the taxpayer number is no number (an empty one included).
void CheckSupplier(const Supplier &s);
// Stores under the largest number + 1, drawn under a lock in the insert's transaction;
// QvError(6) past 32767. Returns the number.
// With the press's token, kept by the window until the outcome is known (base/WriteToken.h).
int AddSupplier(const QString &db, const Supplier &s, WriteToken &token);
// Rewrites all but code and number; RecordGone (3001) when the supplier is gone; RecordChanged
// (140) when it was saved since s.version was read, naming that save, and nothing is written.
// Returns the version the save leaves. With the press's token: a save whose commit went
// unanswered is found by it, at the version it left (base/WriteToken.h).
qint64 UpdateSupplier(const QString &db, const Supplier &s, const QString &login, WriteToken &token);
// One supplier as stored now (the reload after a refused save); nullopt when it is gone.
std::optional<Supplier> ReadSupplier(const QString &db, int number);
// Removes the supplier a register listed (number, code, company and version as listed). Gone since:
// 3001 naming it as listed; saved since: 140; nothing deleted either way.
void DeleteSupplier(const QString &db, const Supplier &listed);

// The list of suppliers, in the key-list table (DeclareKeyList); shell/KeyLists.h calls it at each
// start.
void DeclareSupplierKeyList();

}  // namespace qv::parties

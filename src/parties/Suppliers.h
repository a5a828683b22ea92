#pragma once
// The company's suppliers (table `supplier`). Codes may repeat; the number is the key.
#include <QString>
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
};

std::vector<Supplier> ListSuppliers(const QString &db);
// QvError(100) when the taxpayer number is no number (an empty one included).
void CheckSupplier(const Supplier &s);
// Stores under the largest number + 1, drawn under a lock in the insert's transaction;
// QvError(6) past 32767. Returns the number.
int AddSupplier(const QString &db, const Supplier &s);
// The same with the press's token, kept by the window until the outcome is known (base/WriteToken.h).
int AddSupplier(const QString &db, const Supplier &s, WriteToken &token);
// Rewrites all but code and number; QvError(3021) when the supplier is gone.
void UpdateSupplier(const QString &db, const Supplier &s);
void DeleteSupplier(const QString &db, int number);

}  // namespace qv::parties

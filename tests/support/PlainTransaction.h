#pragma once
// The data layer's plain transaction, for its own tests that cut a connection or a server off in
// the middle of one and look at what is left. Stores never use it: they write through
// RunTransaction.
#include <memory>
#include "base/Database.h"

namespace qv::test {

struct TransactionAccess {
    static std::unique_ptr<Transaction> begin(const QString &dbName) { return std::unique_ptr<Transaction>(new Transaction(dbName)); }
    static void commit(Transaction &t) { t.commit(); }
};

class PlainTransaction {
public:
    explicit PlainTransaction(const QString &dbName) : t_(TransactionAccess::begin(dbName)) {}
    void commit() { TransactionAccess::commit(*t_); }

private:
    std::unique_ptr<Transaction> t_;
};

}  // namespace qv::test

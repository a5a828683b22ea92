/*
 * Lists, adds, changes and deletes suppliers by number. Reads go through readSuppliers, which
 * carries sp_version out with the row; an update or delete hands that version back, and it is
 * checked before the row is touched. Adding and updating run inside RunStore with the caller's
 * token, deleting inside RunDeleteStore and RunRepeatable. AddSupplier and the declared key list
 * share one column and one range, so both work to the same top number.
 */
#include "parties/Suppliers.h"

#include <utility>
#include "base/Database.h"
#include "base/Repeatable.h"
#include "base/RecordVersion.h"
#include "base/Errors.h"
#include "base/NextKey.h"
#include "base/Numeric.h"
#include "base/WriteToken.h"
#include "parties/ListedDelete.h"

namespace qv::parties {

namespace {
constexpr int HighestNumber = 32767;  // the number is a 16-bit whole number everywhere

KeyColumn supplierColumn(bool lock = false)
{
    return {.table = QStringLiteral("supplier"), .column = QStringLiteral("sp_no"), .lock = lock};
}

KeyRange supplierRange() { return {.list = QStringLiteral("ผู้จำหน่าย"), .top = HighestNumber}; }

}

namespace {
// `where` is pasted into the statement as it stands, so it needs its own leading space and must be
// fixed text; values go through `binds`.
std::vector<Supplier> readSuppliers(const QString &db, const QString &where, const QVariantList &binds)
{
    Recordset rs;
    OpenRecordset(db, rs,
                  QStringLiteral("select sp_no,sp_id,sp_comp,sp_add,sp_tell,sp_tax,sp_version from supplier") + where
                      + QStringLiteral(" order by sp_no"),
                  binds);
    std::vector<Supplier> out;
    // The braces fill Supplier by position, so the order here must follow the struct's; listedName
    // is left empty.
    for (; !rs.eof(); rs.moveNext())
        out.push_back({int(rs.numberOr(QStringLiteral("sp_no"))), rs.textOr(QStringLiteral("sp_id")),
                       rs.textOr(QStringLiteral("sp_comp")), rs.textOr(QStringLiteral("sp_add")),
                       rs.textOr(QStringLiteral("sp_tell")), rs.textOr(QStringLiteral("sp_tax")),
                       rs.integer(QStringLiteral("sp_version"))});
    return out;
}
}  // namespace

std::vector<Supplier> ListSuppliers(const QString &db)
{
    return readSuppliers(db, QString(), {});
}

std::optional<Supplier> ReadSupplier(const QString &db, int number)
{
    const auto rows = readSuppliers(db, QStringLiteral(" where sp_no=?"), {number});
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

void CheckSupplier(const Supplier &s)
{
    if (!parseRequiredNumber(s.taxId))
        throw QvError(err::InvalidValue, QStringLiteral("taxpayer number %1").arg(s.taxId));
}

int AddSupplier(const QString &db, const Supplier &s, WriteToken &token)
{
    CheckSupplier(s);
    qint64 next = 0;
    StoreContent content;
    content << s.code << s.company << s.address << s.phone << s.taxId;
    const StoreOutcome stored = RunStore(token, db, StoreKind::Supplier, content, [&] {
        // The rest of the system reads a supplier by its number at the moment it needs it, never
        // keeps it: a number freed by a delete is given again once the numbers reach the top, not before.
        next = DrawKey(db, supplierColumn(true), supplierRange());
        Db::execute(db, QStringLiteral("insert into supplier (sp_no,sp_id,sp_comp,sp_add,sp_tell,sp_tax) values (?,?,?,?,?,?)"),
                    {next, s.code, s.company, s.address, s.phone, s.taxId});
        NoteKeyGiven(db, supplierColumn(), next);
        return StoredRecord{QString::number(next), s.code};
    });
    // Taken from the outcome, not from `next`, which is still 0 if the token finds the store
    // already done and the lambda is not run.
    return stored.record.key.toInt();
}

qint64 UpdateSupplier(const QString &db, const Supplier &s, const QString &login, WriteToken &token)
{
    CheckSupplier(s);
    StoreContent content;
    content << qint64(s.number) << s.company << s.address << s.phone << s.taxId;
    const StoreOutcome stored = RunStore(token, db, StoreKind::SupplierUpdate, content, [&] {
        // Gone: RecordGone; saved at another desk since it was read: refused, naming that save.
        // Named as the register shows it: the number is the register's own.
        const qint64 version = ClaimRecordVersion(db, QStringLiteral("supplier"), s.number, s.version, login,
                                                  s.code + QLatin1Char(' ') + (s.listedName.isEmpty() ? s.company : s.listedName));
        Db::execute(db, QStringLiteral("update supplier set sp_comp=?,sp_add=?,sp_tell=?,sp_tax=? where sp_no=?"),
                    {s.company, s.address, s.phone, s.taxId, s.number});
        return StoredRecord{QString::number(s.number), s.code, version};
    });
    // When the save is to be made again over the record this token already stored, it has to start
    // from the version that store left. Read at 4 and stored at 5, a second claim with 4 would be
    // refused as if another desk had saved.
    if (!SaveAgainOverOwnRecord(stored, db, QStringLiteral("supplier"))) return stored.record.version;
    Supplier again = s;
    again.version = stored.record.version;
    return UpdateSupplier(db, again, login, token);
}

void DeleteSupplier(const QString &db, const Supplier &listed)
{
    // Lives outside both lambdas so that it outlasts a rerun: the first run passes false and
    // leaves true, the next passes true, and a row already gone then skips the delete instead of
    // throwing.
    bool again = false;
    RunDeleteStore([&] {
        RunRepeatable(db, [&] {
            if (LockListedRecord(db, QStringLiteral("supplier"), listed.number, listed.version,
                                 listed.code + QLatin1Char(' ') + listed.company, std::exchange(again, true)))
                Db::execute(db, QStringLiteral("delete from supplier where sp_no=?"), {listed.number});
        });
    });
}

void DeclareSupplierKeyList()
{
    DeclareKeyList({.name = QStringLiteral("suppliers"), .key = supplierColumn(),
                   .range = [](const QVariantList &) { return supplierRange(); }});
}

}  // namespace qv::parties

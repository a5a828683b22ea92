/*
 * Adds, beside the stores' own functions, overloads that take the same arguments without the
 * press. Each builds a WriteToken or ClaimedPress on its stack and passes it to the longer
 * overload, directly or, in the shortest SaveDigitFormats, through another overload here. They sit
 * in the stores' own namespaces, so overload resolution picks the store by the extra argument.
 * Without the press, the inner call would match the wrapper itself and recurse. Results come back
 * unchanged, and objects taken by non-const reference stay the caller's, with whatever the store
 * leaves in them.
 */
#pragma once
// The stores as tests call them with a press of their own: a fresh token (or press of claimed rows)
// for one call, so a commit never answered cannot be found by a press again. The program always
// passes the window's press; these are for tests that drive a store once and read what it left.
#include "accounts/BillingIssue.h"
#include "accounts/CashBook.h"
#include "accounts/PayTerm.h"
#include "base/CompanyProfile.h"
#include "base/DocumentNumber.h"
#include "catalogue/AluEditors.h"
#include "catalogue/AluPrices.h"
#include "catalogue/Colours.h"
#include "catalogue/GlassCatalogue.h"
#include "catalogue/GlassTables.h"
#include "catalogue/PartPrices.h"
#include "catalogue/PartTable.h"
#include "job/MaterialGrids.h"
#include "parties/Suppliers.h"
#include "people/Employees.h"
#include "people/Stamps.h"
#include "sales/SaleStore.h"
#include "sales/SaleTaxInvoice.h"
#include "base/ClaimedPress.h"
#include "base/WriteToken.h"

namespace qv::sales {

// The defaults stand on this declaration only, as C++ does not let the definition below repeat
// them. The default `now` is evaluated afresh at each call that omits it, so a test that compares
// dates passes its own.
inline QString RecordTaxInvoice(const QString &db, int billNo, bool buddhist = true,
                                const QDateTime &now = QDateTime::currentDateTime());
inline QString RecordTaxInvoice(const QString &db, int billNo, bool buddhist, const QDateTime &now)
{
    WriteToken press;
    // The press goes third here, ahead of `buddhist` and `now`, while most stores take it last.
    return RecordTaxInvoice(db, billNo, press, buddhist, now);
}

// Two calls with the same bill are two presses, so the second is not known as a repeat of the
// first. A test of a repeated press keeps one WriteToken and passes it to the longer overload both
// times.
inline StoredSale StoreSale(const QString &db, const SaleBill &bill, const SaleHeader &header)
{
    WriteToken press;
    return StoreSale(db, bill, header, press);
}

}  // namespace qv::sales

namespace qv::parties {

inline int AddSupplier(const QString &db, const Supplier &s)
{
    WriteToken press;
    return AddSupplier(db, s, press);
}

// An edit under a login, yet the store takes a WriteToken; the kind of press follows the store's
// signature, not whether rows are added or changed.
inline qint64 UpdateSupplier(const QString &db, const Supplier &s, const QString &login)
{
    WriteToken press;
    return UpdateSupplier(db, s, login, press);
}

}  // namespace qv::parties

namespace qv::job {

// `aluminium` is taken by non-const reference, so the store works on the caller's own lines and a
// test can look at them after the call.
inline SupplyPriceOutcome CommitSupplyPriceEdit(std::vector<engine::MaterialLine> &aluminium, int shownLines, int row,
                                                const QString &text, const QString &db, const JobRights &rights)
{
    ClaimedPress press;
    return CommitSupplyPriceEdit(aluminium, shownLines, row, text, db, rights, press);
}

}  // namespace qv::job

namespace qv {

// Only `savedBy` may be left out. Both pictures must be given, and an empty optional reaches the
// store as it is, distinct from an optional holding an empty byte array.
inline int SaveProfile(const QString &companyDb, const CompanyProfile &p, bool isNew,
                       const std::optional<QByteArray> &logo, const std::optional<QByteArray> &sign,
                       const QString &savedBy = QString());
inline int SaveProfile(const QString &companyDb, const CompanyProfile &p, bool isNew,
                       const std::optional<QByteArray> &logo, const std::optional<QByteArray> &sign, const QString &savedBy)
{
    WriteToken press;
    // `savedBy` follows the press here, so the token stands between the pictures and the name.
    return SaveProfile(companyDb, p, isNew, logo, sign, press, savedBy);
}

// For a test that holds its own read: `read` goes to the store by reference, so one object can
// serve several saves, each with a new press.
inline int SaveDigitFormats(const QString &companyDb, const DigitPreview &p, const std::array<bool, DocumentKinds> &kindHasPrefix,
                            DigitFormatsRead &read, const QString &login)
{
    ClaimedPress press;
    return SaveDigitFormats(companyDb, p, kindHasPrefix, read, login, press);
}

// Reads the formats immediately before saving them, so the save starts from what is stored now. A
// test of a save over an older read must take its own DigitFormatsRead and use the overload above.
// The read is local and lost on return, and the login passed on is empty.
inline int SaveDigitFormats(const QString &companyDb, const DigitPreview &p, const std::array<bool, DocumentKinds> &kindHasPrefix)
{
    DigitFormatsRead read = ReadDigitFormats(companyDb);
    return SaveDigitFormats(companyDb, p, kindHasPrefix, read, QString());
}

}  // namespace qv

namespace qv::catalogue {

inline GlassType AddGlassType(const QString &db, const QString &desc)
{
    WriteToken press;
    return AddGlassType(db, desc, press);
}

// `price` comes before `weight`, and both are doubles, so swapped arguments compile without a
// warning.
inline GlassItem AddGlassItem(const QString &db, const QString &typeId, const QString &thicknessCode, const QString &desc,
                              double price, double weight)
{
    WriteToken press;
    return AddGlassItem(db, typeId, thicknessCode, desc, price, weight, press);
}

inline qint64 AddGlassStock(const QString &db, const QString &typeId, const QString &itemNo, int fullSize,
                            const QString &size, double amount)
{
    WriteToken press;
    return AddGlassStock(db, typeId, itemNo, fullSize, size, amount, press);
}

inline GlassProcess AddGlassProcess(const QString &db, const QString &desc, int byPrice)
{
    WriteToken press;
    return AddGlassProcess(db, desc, byPrice, press);
}

inline int SavePartPrices(const QString &db, ChangeList &changes, ReadVersions &read, const QString &login)
{
    ClaimedPress press;
    return SavePartPrices(db, changes, read, login, press);
}

// Two change lists share one press but only one set of read versions, `itemVersions`. All three
// are the caller's objects, passed on by reference.
inline int SaveGlassChanges(const QString &db, ChangeList &items, ChangeList &processPrices, ReadVersions &itemVersions,
                            const QString &login)
{
    ClaimedPress press;
    return SaveGlassChanges(db, items, processPrices, itemVersions, login, press);
}

// Returns nothing, so a test judges the save by the stored rows or by what is left in `edits` and
// `read`.
inline void SavePriceEdits(const QString &db, ChangeList &edits, ReadVersions &read, const QString &login)
{
    ClaimedPress press;
    SavePriceEdits(db, edits, read, login, press);
}

inline QList<qint64> SaveNewOffcuts(const QString &db, qint64 group, const std::vector<NewOffcut> &rows, int lengthMultiplier)
{
    WriteToken press;
    return SaveNewOffcuts(db, group, rows, lengthMultiplier, press);
}

inline qint64 AddUnit(const QString &db, const QString &tag, const QString &desc)
{
    WriteToken press;
    return AddUnit(db, tag, desc, press);
}

// The four amounts are doubles in the order solid cost, solid price, hollow cost, hollow price,
// and can be left out only from the end. With 5 as the one amount given, solidCost is 5 and the
// other three are 0.
inline ColourRow AddColour(const QString &db, const QString &desc, const QList<int> &positions, double solidCost = 0,
                           double solidPrice = 0, double hollowCost = 0, double hollowPrice = 0);
inline ColourRow AddColour(const QString &db, const QString &desc, const QList<int> &positions, double solidCost,
                           double solidPrice, double hollowCost, double hollowPrice)
{
    WriteToken press;
    return AddColour(db, desc, positions, solidCost, solidPrice, hollowCost, hollowPrice, press);
}

// Takes no read versions from the caller, unlike the other wrappers of this namespace that make a
// ClaimedPress.
inline PriceRunResult PriceRunFromWeights(const QString &db, const QString &colourId, const std::vector<WeightColumn> &columns,
                                          const std::vector<WeightRow> &rows, const QString &login)
{
    ClaimedPress press;
    return PriceRunFromWeights(db, colourId, columns, rows, login, press);
}

}  // namespace qv::catalogue

namespace qv::accounts {

inline std::vector<ClosingChange> SaveEntries(const QString &db, int cpNo, const QString &user,
                                              const std::vector<CashEntry> &entries, bool administrator)
{
    WriteToken press;
    return SaveEntries(db, cpNo, user, entries, administrator, press);
}

// `now` and `buddhist` have no defaults here and stand in the opposite order to
// RecordTaxInvoice's.
inline IssuedDocument IssueBillingDocument(const QString &companyDb, const QString &programDir,
                                           const BillingDocument &doc, const QDateTime &now, bool buddhist)
{
    WriteToken press;
    return IssueBillingDocument(companyDb, programDir, doc, now, buddhist, press);
}

inline qint64 SaveSchedule(const QString &db, const TermLines &lines, const ScheduleHeader &h)
{
    WriteToken press;
    return SaveSchedule(db, lines, h, press);
}

}  // namespace qv::accounts

namespace qv::people {

// The grid is const and only `read` can be changed by the store, so a test that saves the sheet
// twice passes the same `read` on.
inline int SaveSheet(const QString &db, const GridModel &grid, SheetRead &read, const QString &login)
{
    ClaimedPress press;
    return SaveSheet(db, grid, read, login, press);
}

inline QString AddDepartment(const QString &db, const QString &name)
{
    WriteToken press;
    return AddDepartment(db, name, press);
}

inline QString InsertEmployee(const QString &db, const Employee &e)
{
    WriteToken press;
    return InsertEmployee(db, e, press);
}

// As with UpdateSupplier, the login goes before the token; InsertEmployee takes no login.
inline qint64 UpdateEmployee(const QString &db, const Employee &e, const QString &login)
{
    WriteToken press;
    return UpdateEmployee(db, e, login, press);
}

}  // namespace qv::people

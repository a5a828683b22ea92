#pragma once
// The registry of the program's stores, as the source scans read it: every statement that inserts,
// updates or deletes a company's or the account database's rows runs inside one of them.
//
// A press's store with its token (RunStore, PressClaimedRows, a group's turn) is registered by its
// call: the token tells whether a commit never answered was kept. Every other transaction
// (RunTransaction) stands in a function named here, with how a
// run again after an unanswered commit knows itself:
// - Token: the transaction writes the press's token (RecordStoreToken);
// - Merge: it reads what is stored under lock and adds only what is missing (the reason says what);
// - Harmless: it writes over by key or deletes, so a run again sets what it set (the reason says
//   why). Such a store makes no new row: an `insert into` in it fails the scan.
// A new transaction anywhere else fails tst_writesintransaction until it is a store of one of
// these kinds. A transaction of its own that claims the versions of the records it writes is none:
// its commit never answered told the clerk "cannot connect" for a stored save, and its press again
// met that save as another desk's (140). Claimed rows are a press (PressClaimedRows).

namespace qv::test {

enum class StoreWay { Token, Merge, Harmless };

struct RegisteredStore {
    const char *file;      // under src/
    const char *function;  // the function whose body runs the transaction
    StoreWay way;
    const char *reason;
};

inline constexpr RegisteredStore kRegisteredStores[] = {
    {"base/WriteToken.cpp", "attempts", StoreWay::Token, "RunStore: the press's token, kept by its window or made for one call"},
    {"base/GroupPress.cpp", "turnRuns", StoreWay::Token, "a turn of a save over the companies of a group"},
    {"base/WriteToken.cpp", "StoredByToken", StoreWay::Harmless, "a locking read of a token's row: it writes nothing"},
    {"base/DocumentNumber.cpp", "NextDocumentNumber", StoreWay::Harmless,
     "a number drawn for a caller, no record; a draw lost is a gap"},
    {"admin/Administration.cpp", "addLogin", StoreWay::Merge,
     "a login's row under its name, found by its password's salted hash when run again"},
    {"base/Grid.cpp", "apply", StoreWay::Harmless, "only the cells the clerk changed, written over by their keys"},
    {"base/Login.cpp", "writeBookkeeping", StoreWay::Harmless,
     "a login's status written over, and its audit line: a second audit line at worst"},
    {"base/Login.cpp", "SaveLanguageChoice", StoreWay::Harmless, "a login's language written over"},
    {"base/Rights.cpp", "ChangePassword", StoreWay::Harmless, "a login's password written over"},
    {"base/Rights.cpp", "RemoveFromGroup", StoreWay::Harmless, "a login's group written over"},
    {"catalogue/AluPrices.cpp", "ExecuteTogether", StoreWay::Harmless,
     "the kilogram prices the clerk changed (the grid's change list), written over by their keys"},
    {"catalogue/PartTable.cpp", "InsertPart", StoreWay::Harmless,
     "a part under the key its caller gives: again is refused, the key being taken"},
    {"catalogue/RecordOrigins.cpp", "GiveMissingOrigins", StoreWay::Harmless,
     "the origins of the rows still without one, set at the upgrade: again finds none"},
    {"designs/DesignStore.cpp", "settlePublish", StoreWay::Harmless,
     "the journal's marks of the companies done set again, and a finished publish's rows deleted"},
    {"items/ReportLink.cpp", "SaveTemplateLinks", StoreWay::Harmless,
     "only the template links the clerk changed in this window, written over by their keys"},
    {"parties/Customers.cpp", "DeleteCustomer", StoreWay::Harmless,
     "the customer a register listed with its jobs, by its number at the version read: again finds its own delete done"},
    {"parties/JobHistory.cpp", "DeleteStoredJob", StoreWay::Harmless, "a stored job deleted: again deletes nothing"},
    {"parties/Suppliers.cpp", "DeleteSupplier", StoreWay::Harmless,
     "the supplier a register listed, by its number at the version read: again finds its own delete done"},
    {"people/Stamps.cpp", "GenerateMonth", StoreWay::Merge,
     "a month's stamps made for the employees who have none in it, read under lock"},
    {"printing/JobDocuments.cpp", "SavePrintTexts", StoreWay::Harmless,
     "only the quotation's standard texts the clerk changed since the window read them, written over"},
    {"sales/SaleSearch.cpp", "WriteSaleNotes", StoreWay::Merge,
     "the sale windows' notes merged under lock: an addition they end with already is not added again"},
    {"sales/SaleSearch.cpp", "WriteSaleNotesNotRead", StoreWay::Merge,
     "the sale windows' notes merged under lock: an addition they end with already is not added again"},
};

}  // namespace qv::test

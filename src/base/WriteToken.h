#pragma once
// Stores that know whether they landed.
//
// A commit whose answer never comes (the connection lost while it was on its way, the server paused
// at it and resumed later) may or may not have been kept. Every store that creates or saves a record
// at the clerk's press therefore runs through RunStore with a token its window made at the press:
// the token is written in the store's own transaction (table writetoken), so the next connection can
// ask whether it is stored. Stored: the store is the record named by the token, and the window takes
// it as saved. Not stored: the store runs again. Not learned within the wait: message 138, and the
// window keeps the token, so the next press finds the stored record instead of storing a second.
// "Already stored" is decided by the token alone, never by a key another desk may hold, and a
// record found by its token is the press's own: at the version its own write left, kept with the
// token (never the version stored now, which another desk may have moved on since). A token names
// a press to one store: a press to another store (a job's Save as) is a new press.
#include <QString>
#include <functional>
#include <optional>
#include <vector>
#include "base/Errors.h"

namespace qv {

namespace err {
constexpr int StoreOutcomeUnknown = 138;  // a store's commit went unanswered and could not be asked after
constexpr int StoredAsFirstPressed = 141;  // the press of 138 was stored, the record on screen changed since
}

class Fixed;

// A store whose commit was sent and never answered (the connection was lost, or the server did
// not answer within the wait): the server may have kept it or not. RunTransaction throws it
// (carrying -2147467259); RunStore finds out which by the store's token instead.
class CommitUnanswered : public QvError {
public:
    using QvError::QvError;
};

// How long a statement waits for the server's answer ([General] DbWaitSeconds, 30 by default).
int StatementWaitSeconds();

namespace test {
// What happens to a commit, for the tests of a store whose commit's answer is lost; the program
// sets no hook. LostOnTheWay: the connection is gone before the commit reaches the server (nothing
// is stored); ReplyLost: the server commits and its answer never comes back.
enum class CommitFault { None, LostOnTheWay, ReplyLost };
// Asked before each commit RunTransaction sends (it may also pause the server); empty: none.
void SetCommitHook(std::function<CommitFault()> hook);
}  // namespace test

// Every store of the program that creates or saves a record at a press. A store that writes a
// record goes through RunStore with its kind; the registry lets the tests walk them all.
enum class StoreKind {
    CounterSale,      // sales::StoreSale: a counter bill (delivery note, cash bill, tax invoice)
    SaleTaxInvoice,   // sales::RecordTaxInvoice: the tax invoice of a stored bill
    BillingDocument,  // accounts::IssueBillingDocument: billing note, tax invoice, receipt of a job
    JobCreate,        // job::SaveFirst: a new job and its quotation number
    JobSave,          // job::SaveLater: a stored job saved again
    Customer,         // parties::AddCustomer
    Supplier,         // parties::AddSupplier
    CustomerUpdate,   // parties::UpdateCustomer: a stored customer saved again
    SupplierUpdate,   // parties::UpdateSupplier: a stored supplier saved again
    EmployeeUpdate,   // people::UpdateEmployee: a stored employee saved again
    CashEntries,      // accounts::SaveEntries: the cash book's entries
    PaySchedule,      // accounts::SaveSchedule: a contract's pay schedule
    Employee,         // people::InsertEmployee
    Department,       // people::AddDepartment
    Offcuts,          // catalogue::SaveNewOffcuts: the off-cuts typed into the stock list
    GlassType,        // catalogue::AddGlassType
    GlassItem,        // catalogue::AddGlassItem
    GlassStock,       // catalogue::AddGlassStock: a sheet size of a glass item
    GlassProcess,     // catalogue::AddGlassProcess, with its price column
    Unit,             // catalogue::AddUnit
    Colour,           // catalogue::AddColour, with its price columns
    CreditEntry,      // parties::SaveCredit: an entry of the account database's credit registry
    MonthClosing,     // accounts::CloseMonth: a month's closing with the sheet's new entries
    CompanyProfile,   // SaveProfile: a company profile, new or saved again
    GypsumBoards,     // items::SaveBoards: the new boards of the gypsum and composite list
    DaySheet,         // people::SaveSheet: the stamps changed on the time-and-advance sheet
    PaySettings,      // people::SaveOvertimeRate, SavePayTermDay: a figure of the pay settings saved again
    Rights,           // SaveDenyList: a login's deny list saved again
    RoundingStep,     // SaveRoundingStep: the company's rounding step of prices per set
    OffcutAllowance,  // catalogue::SaveAllowance: the off-cut allowance
    LengthUnit,       // catalogue::SaveLengthUnit: a company's unit of length
    // The edits of rows another desk may hold, each claimed at the version its window read
    // (base/ClaimedPress.h):
    DigitFormats,     // SaveDigitFormats: the document kinds whose number format changed
    CatalogueOrder,   // designs::SaveCatalogueOrder, job::RenameGroup/RenameWorkType: the catalogue's order, a name
    MakerDefaults,    // designs::SaveMakerEdits: the designs' pricing defaults
    ProfilePrices,    // catalogue::SavePriceEdits: the profiles' prices typed in their list
    WeightPriceRun,   // catalogue::PriceRunFromWeights: the weight window's price run
    GlassPrices,      // catalogue::SaveGlassChanges: the glass prices typed in their list
    PartPrices,       // catalogue::SavePartPrices: the parts' prices typed in their list
    SupplyPrice,      // job::CommitSupplyPriceEdit: a profile's price typed in the job's material list
    ColourEdits,      // catalogue::RenameColour, SaveKilogramPrices: a colour's name, the prices per kilogram typed in their list
    // Saved by turns over the companies of a group (catalogue::RunOnTargetDatabases), a company
    // without a group being a group of one:
    Part,             // catalogue::SaveParts: new parts
    Profile,          // catalogue::SaveProfiles: new profiles
    CatalogueGroup,   // catalogue::SaveNewGroup: a new group of the catalogue
    DesignOption,     // designs::AddDesignOption
    DesignGroup,      // designs::AddCatalogueGroup: a group of the design catalogue
    WorkType,         // designs::AddWorkType
    DesignCreate,     // designs::SaveDesign, add mode: a new design
    DesignSave,       // designs::SaveDesign, edit mode: a stored design saved again
};

struct StoreKindInfo {
    StoreKind kind;
    QString name;  // as stored in wt_kind
    // The store writes its whole record over (a job's save): a press found stored by its token
    // while the record on screen changed since runs again and saves the changes. Every other store
    // makes a document or record once: such a press is refused with message 141 (the window keeps
    // the token until the record on screen is as pressed, or is given up).
    bool savesOver = false;
    // Saved by turns over the companies of a group: each company's turn carries the press's token
    // (a company without a group is a group of one).
    bool groupTurns = false;
};
// Every kind, in the order above.
const std::vector<StoreKindInfo> &StoreKinds();
QString StoreKindName(StoreKind kind);

// What identifies a stored record: its key as its store reads it back, and the document number the
// clerk is told (empty for a record without one).
struct StoredRecord {
    QString key;
    QString number;
    // For a store that claims the record's version (base/RecordVersion.h): the version its own
    // write leaves. A press found stored by its token is given the version kept with the token,
    // never the one read now: a save another desk made since is then refused, not written over.
    qint64 version = 0;
};

// Message 141, naming the record the press of message 138 stored as it was pressed then: the
// window shows that record as stored (its own copy of what it pressed) instead of the changes
// made since, and drops its token.
class StoredAsPressedBefore : public QvError {
public:
    StoredAsPressedBefore(const StoredRecord &record, const QString &detail)
        : QvError(err::StoredAsFirstPressed, detail), record_(record) {}
    const StoredRecord &record() const noexcept { return record_; }

private:
    StoredRecord record_;
};

// The token of one press of a record not yet known stored. The window keeps it until the outcome
// is known (RunStore clears it then) and drops it when the record on screen is given up for another.
// What one press stores, as its window handed it to the store: the values of its records fed in,
// in order (never the texts a grid shows of them). A press after message 138 is the same press only
// when its content is the same.
class StoreContent {
public:
    StoreContent &operator<<(const QString &text);
    StoreContent &operator<<(qint64 number);
    StoreContent &operator<<(double number);
    StoreContent &operator<<(const QByteArray &bytes);
    StoreContent &operator<<(Fixed number);
    QByteArray digest() const;

private:
    QByteArray bytes_;
};

class WriteToken {
public:
    // A store with it was sent and its outcome is not known (message 138 was shown).
    bool pending() const { return sent_; }
    // Pending for a store of this kind. A press of another kind is another record's: it is a new
    // press with a token of its own (a job's Save As after its save met 138).
    bool pendingFor(StoreKind kind) const { return sent_ && kind_ == kind; }
    // The digest of what the pending press sent: a window that keeps its own copy of what it
    // pressed learns from it when the token took another press's content.
    const QByteArray &pressedContent() const { return content_; }
    const QString &value() const { return value_; }
    // The key a press over a group drew for its new record (GroupPress::drew): a press again after
    // one not completed finishes the record under it, where its own turns stored it.
    const QString &key() const { return key_; }
    // The record on screen is given up: the next press is a new record.
    void drop() {
        value_.clear();
        content_.clear();
        key_.clear();
        sent_ = false;
        version_ = 0;
    }

private:
    friend struct StoreRun;
    friend class GroupPress;
    QString key_;
    QString value_;
    QByteArray content_;  // the digest of what the press sent
    bool sent_ = false;
    StoreKind kind_ = StoreKind::CounterSale;  // the store it was sent to
    qint64 version_ = 0;  // the version the press's write leaves (StoredRecord::version)
};

struct StoreOutcome {
    StoredRecord record;
    // True when the record was stored by an earlier run whose commit went unanswered: the store's
    // own results (read back by the caller from the record's key) are all the window has of it.
    bool foundByToken = false;
    // Found by its token while the content pressed now differs (only for a store that saves over):
    // the caller saves the record on screen again.
    bool changedSince = false;
};

// Columns a store adds to its tables before its rows go in. The server commits each ALTER TABLE on
// its own, so no transaction holds them: the press adds them once it knows it is to store (a press
// again after message 138 asks first whether the press before it is stored, and then plans and adds
// nothing), keeps them with rows stored or whose outcome is not known (a press again adopts them),
// and takes them back when the rows are refused or rolled back.
class ColumnsFirst {
public:
    virtual ~ColumnsFirst() = default;
    // Before anything else of the press: what keeps another desk's columns apart from these.
    virtual void hold() {}
    virtual void add() = 0;
    // The rows were refused or rolled back (`failure`): what add() added goes. Throws the undo's own
    // failure when the server refuses it.
    virtual void undo(const QvError &failure) = 0;
};

// Runs `work` (which writes the record and returns what identifies it) inside RunTransaction on a
// company database, with the token's row in the same transaction, after `columns` (when given)
// added what the record needs. A commit never answered is resolved by the token as above; message
// 138 when that cannot be learned within the wait. A press after 138 whose content differs from
// the press that was stored: see savesOver.
StoreOutcome RunStore(WriteToken &token, const QString &companyDb, StoreKind kind, const StoreContent &content,
                      const std::function<StoredRecord()> &work, ColumnsFirst *columns = nullptr);

// For a store that claims the version of a record of `table` (base/RecordVersion.h) and writes
// the record over: whether the record on screen is to be saved again over the one its press found
// stored, because it changed on screen since, or another desk saved (or deleted) the record since.
// Saved again from the version kept with the token, another desk's save is refused (140) and never
// written over, and the window never shows as saved a record that is not what is stored.
bool SaveAgainOverOwnRecord(const StoreOutcome &outcome, const QString &companyDb, const QString &table);

// The record a token names, when a store with it is stored (null key otherwise). Throws the
// connection's error when the server cannot be asked.
std::optional<StoredRecord> StoredByToken(const QString &companyDb, const QString &token);

// The pieces of a store for writers that run their own transactions (a catalogue or design save's
// turn in each company of a group, catalogue::RunOnTargetDatabases):
// - a fresh token for one press;
QString NewStoreToken();
// - inside the transaction, the token's row (kind: the writer's name, at most 20 characters);
void RecordStoreToken(const QString &companyDb, const QString &token, const QString &kind, const StoredRecord &record);
// - after a commit never answered, whether that transaction is stored, asked again until the wait
//   has passed: empty when the server could not be asked within it (nothing is known).
std::optional<std::optional<StoredRecord>> AskStoredWithinWait(const QString &companyDb, const QString &token);

// A store whose press no window keeps from one press to the next (a write of the design publish
// journal, whose run again is refused as a duplicate or sets what it set): a press of its own, made
// here, whose token row names `kindName` (at most 20 characters). A commit never answered is asked
// after instead of run again. Kept: the store is done. Not kept: it runs again. Not learned within
// the wait: message 138.
void RunStore(const QString &db, const QString &kindName, const std::function<void()> &work, ColumnsFirst *columns = nullptr);

// How long the rows of writetoken are kept.
constexpr int WriteTokenDays = 14;

}  // namespace qv

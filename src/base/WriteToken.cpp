
#include <algorithm>
#include <QCryptographicHash>
#include <QThread>
#include <QUuid>
#include "base/Database.h"
#include "base/Repeatable.h"
#include "base/Errors.h"
#include "base/Numeric.h"
#include "base/PendingPress.h"
#include "base/PressClock.h"
#include "base/RecordVersion.h"
#include "base/Statements.h"
#include "base/WriteToken.h"

namespace qv {

const std::vector<StoreKindInfo> &StoreKinds()
{
    static const std::vector<StoreKindInfo> kinds{
        {StoreKind::CounterSale, QStringLiteral("sale")},
        {StoreKind::SaleTaxInvoice, QStringLiteral("saletax")},
        {StoreKind::BillingDocument, QStringLiteral("billing")},
        {StoreKind::JobCreate, QStringLiteral("jobnew"), true},
        {StoreKind::JobSave, QStringLiteral("jobsave"), true},
        {StoreKind::Customer, QStringLiteral("customer")},
        {StoreKind::Supplier, QStringLiteral("supplier")},
        {StoreKind::CustomerUpdate, QStringLiteral("customersave"), true},
        {StoreKind::SupplierUpdate, QStringLiteral("suppliersave"), true},
        {StoreKind::EmployeeUpdate, QStringLiteral("employeesave"), true},
        {StoreKind::CashEntries, QStringLiteral("cashbook")},
        {StoreKind::PaySchedule, QStringLiteral("payterm"), true},
        {StoreKind::Employee, QStringLiteral("employee")},
        {StoreKind::Department, QStringLiteral("department")},
        {StoreKind::Offcuts, QStringLiteral("offcut")},
        {StoreKind::GlassType, QStringLiteral("glasstype")},
        {StoreKind::GlassItem, QStringLiteral("glassitem")},
        {StoreKind::GlassStock, QStringLiteral("glassstock")},
        {StoreKind::GlassProcess, QStringLiteral("glassprocess")},
        {StoreKind::Unit, QStringLiteral("unit")},
        {StoreKind::Colour, QStringLiteral("colour")},
        {StoreKind::CreditEntry, QStringLiteral("credit")},
        {StoreKind::MonthClosing, QStringLiteral("monthclose")},
        {StoreKind::CompanyProfile, QStringLiteral("companyprofile")},
        {StoreKind::GypsumBoards, QStringLiteral("gypsumboards")},
        {StoreKind::DaySheet, QStringLiteral("daysheet"), true},
        {StoreKind::PaySettings, QStringLiteral("payset"), true},
        {StoreKind::Rights, QStringLiteral("rights"), true},
        {StoreKind::RoundingStep, QStringLiteral("rounding"), true},
        {StoreKind::OffcutAllowance, QStringLiteral("allowance"), true},
        {StoreKind::LengthUnit, QStringLiteral("lengthunit"), true},
        {StoreKind::DigitFormats, QStringLiteral("digitformats"), true},
        {StoreKind::CatalogueOrder, QStringLiteral("catorder"), true},
        {StoreKind::MakerDefaults, QStringLiteral("makerdefaults"), true},
        {StoreKind::ProfilePrices, QStringLiteral("aluprice"), true},
        {StoreKind::WeightPriceRun, QStringLiteral("weightprice"), true},
        {StoreKind::GlassPrices, QStringLiteral("glassprice"), true},
        {StoreKind::PartPrices, QStringLiteral("partprice"), true},
        {StoreKind::SupplyPrice, QStringLiteral("supplyprice"), true},
        {StoreKind::ColourEdits, QStringLiteral("colouredit"), true},
        {StoreKind::Part, QStringLiteral("part"), false, true},
        {StoreKind::Profile, QStringLiteral("aluprofile"), false, true},
        {StoreKind::CatalogueGroup, QStringLiteral("alugroup"), false, true},
        {StoreKind::DesignOption, QStringLiteral("option"), false, true},
        {StoreKind::DesignGroup, QStringLiteral("imggroup"), false, true},
        {StoreKind::WorkType, QStringLiteral("images"), false, true},
        {StoreKind::DesignCreate, QStringLiteral("design"), true, true},
        {StoreKind::DesignSave, QStringLiteral("designsave"), true, true},
    };
    return kinds;
}

namespace {

const StoreKindInfo &kindInfo(StoreKind kind)
{
    for (const StoreKindInfo &k : StoreKinds())
        if (k.kind == kind) return k;
    throw QvError(err::InvalidArgument, QStringLiteral("a store kind without a name"));
}

// Each value with its length before it, so that no two lists of values run together alike.
void appendField(QByteArray &to, char tag, const QByteArray &field)
{
    to.append(tag).append(QByteArray::number(field.size())).append(':').append(field);
}

}  // namespace

QString StoreKindName(StoreKind kind)
{
    return kindInfo(kind).name;
}

StoreContent &StoreContent::operator<<(const QString &text)
{
    appendField(bytes_, 's', text.toUtf8());
    return *this;
}
StoreContent &StoreContent::operator<<(qint64 number)
{
    appendField(bytes_, 'i', QByteArray::number(number));
    return *this;
}
StoreContent &StoreContent::operator<<(double number)
{
    appendField(bytes_, 'd', QByteArray::number(number, 'g', 17));
    return *this;
}
StoreContent &StoreContent::operator<<(const QByteArray &bytes)
{
    // No bytes (a record without its picture) is the common case of a store of thousands.
    static const QByteArray none = QCryptographicHash::hash(QByteArray(), QCryptographicHash::Sha256);
    appendField(bytes_, 'b', bytes.isEmpty() ? none : QCryptographicHash::hash(bytes, QCryptographicHash::Sha256));
    return *this;
}
StoreContent &StoreContent::operator<<(Fixed number)
{
    appendField(bytes_, 'f', QByteArray::number(qlonglong(number.raw())));
    return *this;
}
QByteArray StoreContent::digest() const
{
    return QCryptographicHash::hash(bytes_, QCryptographicHash::Sha256);
}

std::optional<StoredRecord> StoredByToken(const QString &companyDb, const QString &token)
{
    // A locking read: a store with this token whose commit the server is still working on (it was
    // paused at it) holds the row, and this read waits for its outcome instead of missing it.
    return RunRepeatable(companyDb, [&]() -> std::optional<StoredRecord> {
        Recordset rs;
        OpenRecordset(companyDb, rs,
                      QStringLiteral("select wt_key, wt_number from writetoken where wt_token=? lock in share mode"), {token});
        if (rs.eof()) return std::nullopt;
        return StoredRecord{rs.textOr(QStringLiteral("wt_key")), rs.textOr(QStringLiteral("wt_number"))};
    });
}

QString NewStoreToken()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

void RecordStoreToken(const QString &companyDb, const QString &token, const QString &kind, const StoredRecord &record)
{
    std::vector<Statement> writes{{QStringLiteral("insert into writetoken (wt_token, wt_kind, wt_key, wt_number, wt_made) "
                                                  "values (?,?,?,?,now())"),
                                   {token, kind.left(20), record.key, record.number.left(60)}}};
    // Now and then the rows no window can still be waiting for go, in the same request: a store
    // costs the same exchanges whichever press clears them.
    if (token.startsWith(QLatin1Char('0')))
        writes.push_back({QStringLiteral("delete from writetoken where wt_made < now() - interval ? day limit 500"), {WriteTokenDays}});
    ExecuteAll(companyDb, writes);
}

std::optional<std::optional<StoredRecord>> AskStoredWithinWait(const QString &companyDb, const QString &token)
{
    // Within the time the press has left since the server's last answer (a press of its own when
    // asked apart from one): each question gets what is left, never a wait of its own.
    const PressClock press;
    for (;;) {
        try {
            // The answers to the question lengthen nothing; only its answer, the outcome learned,
            // starts the wait again (a question that fails ends its doubt without it).
            const PressClock::InDoubt doubt;
            return StoredByToken(companyDb, token);
        } catch (const QvError &e) {
            // Not answered, or the row still held by a commit under way: ask again.
            if (e.number() != err::ConnectionFailed && e.number() != err::RecordBusy) throw;
            const qint64 left = PressClock::left().value_or(0);
            if (left <= 0) return std::nullopt;
            QThread::msleep(quint64(std::min<qint64>(left, 500)));
        }
    }
}

struct StoreRun {
    const QString &db;
    WriteToken &token;
    ColumnsFirst *columns = nullptr;

    std::optional<std::optional<StoredRecord>> learn() const { return AskStoredWithinWait(db, token.value_); }
    [[noreturn]] void unknown() const
    {
        token.sent_ = true;
        throw QvError(err::StoreOutcomeUnknown, QStringLiteral("store %1: its commit was not answered").arg(token.value_));
    }

    StoreOutcome run(StoreKind kind, const QByteArray &content, const std::function<StoredRecord()> &work)
    {
        const PressClock press;
        if (columns) columns->hold();
        if (token.sent_ && token.kind_ != kind) token.drop();
        if (token.value_.isEmpty()) token.value_ = NewStoreToken();
        if (token.sent_) {
            // An earlier press that was never answered: stored, it is this press's record, as it
            // was pressed then.
            const auto known = learn();
            if (!known) unknown();
            if (*known) {
                if (content == token.content_) return found(**known);
                if (kindInfo(kind).savesOver) {
                    StoreOutcome o = found(**known);
                    o.changedSince = true;
                    return o;
                }
                // Never "saved" for a record on screen that is not the one stored, and never a
                // second record: the token stays until the screen is as pressed or given up.
                throw StoredAsPressedBefore(own(**known),
                                            QStringLiteral("store %1 is %2, as first pressed").arg(token.value_, (*known)->number));
            }
            token.sent_ = false;
        }
        token.content_ = content;
        token.kind_ = kind;
        return store(StoreKindName(kind), work);
    }

    // A press of its own: a fresh token, which no window keeps.
    void once(const QString &kindName, const std::function<void()> &work)
    {
        const PressClock press;
        if (columns) columns->hold();
        token.value_ = NewStoreToken();
        store(kindName, [&] {
            work();
            return StoredRecord{};
        });
    }

    // The press is to store: its columns first, kept with rows stored or not known.
    StoreOutcome store(const QString &kindName, const std::function<StoredRecord()> &work)
    {
        if (!columns) return attempts(kindName, work);
        columns->add();
        try {
            return attempts(kindName, work);
        } catch (const QvError &e) {
            if (e.number() != err::StoreOutcomeUnknown) columns->undo(e);
            throw;
        }
    }

    StoreOutcome attempts(const QString &kindName, const std::function<StoredRecord()> &work)
    {
        for (int attempt = 1;; ++attempt) {
            try {
                const StoredRecord record = RunTransaction(db, [&] {
                    const StoredRecord r = work();
                    token.version_ = r.version;
                    RecordStoreToken(db, token.value_, kindName, r);
                    return r;
                });
                token.drop();
                return {record, false};
            } catch (const CommitUnanswered &) {
                token.sent_ = true;
                const auto known = learn();
                if (!known) unknown();
                if (*known) return found(**known);
                token.sent_ = false;
                // Not stored: the server rolled it back, so it runs again.
                if (attempt >= ConnectionAttempts)
                    throw QvError(err::ConnectionFailed, QStringLiteral("store %1: not stored").arg(token.value_));
            } catch (...) {
                // Rolled back: nothing of this press is stored.
                token.sent_ = false;
                throw;
            }
        }
    }

    // Rolled back: nothing of the press is stored, and the next press stores anew.
    void notStored() const { token.sent_ = false; }

    // The record a token names, with the version the press's own write left.
    StoredRecord own(StoredRecord record) const
    {
        record.version = token.version_;
        return record;
    }
    StoreOutcome found(const StoredRecord &record) const
    {
        const StoredRecord mine = own(record);
        token.drop();
        return {mine, true};
    }
};

std::optional<StoredRecord> LearnPendingPress(const QString &companyDb, WriteToken &token)
{
    if (!token.pending()) return std::nullopt;
    StoreRun run{companyDb, token};
    const auto known = run.learn();
    if (!known) run.unknown();
    if (!*known) {
        run.notStored();
        return std::nullopt;
    }
    return run.found(**known).record;
}

StoreOutcome RunStore(WriteToken &token, const QString &companyDb, StoreKind kind, const StoreContent &content,
                      const std::function<StoredRecord()> &work, ColumnsFirst *columns)
{
    StoreRun run{companyDb, token, columns};
    return run.run(kind, content.digest(), work);
}

void RunStore(const QString &db, const QString &kindName, const std::function<void()> &work, ColumnsFirst *columns)
{
    WriteToken own;
    StoreRun{db, own, columns}.once(kindName, work);
}

bool SaveAgainOverOwnRecord(const StoreOutcome &outcome, const QString &companyDb, const QString &table)
{
    return outcome.changedSince
        || (outcome.foundByToken && ReadRecordVersion(companyDb, table, outcome.record.key) != outcome.record.version);
}

}  // namespace qv

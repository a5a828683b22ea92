#pragma once
// Running document numbers: one row of `runningid` per document kind (1 quotation, 2 delivery
// note, 3 tax invoice, 4 purchase order, 5 billing note / invoice, 6 receipt) holding the
// format (prefix with its separator, optional month part "mm"+sep, optional year part
// "yy"/"yyyy"+sep, counter pattern "00".."000000") and the numbering in force (last number
// issued, month value, year value, and the period they stand for in the Christian era). A number
// is prefix, month, year and the zero-padded counter; the counter starts again at 1 when the
// series' month or year moves on (ComputeNextDocumentNumber: the one rule of every series). A
// clock behind or ahead (a workstation whose date is wrong) never sends the counter back nor moves
// the shop's year: no number is issued twice and the clerk can still sell at the counter; the
// document's own date is the clock's. A counter that outgrows its pattern's width goes on with
// more digits ("A-99", "A-100", "A-101").
//
// Drawing a number locks the kind's row and stores the number in the same transaction, so two
// workstations drawing the same kind at once never get the same number. The caller must NOT store
// the number again afterwards: by then another workstation may have drawn the next one, and
// writing the older number back would hand that one out a second time.
//
// Order of locks. Every store that draws a number (NextDocumentNumber, the job save, the counter
// sale, the billing window's issue) takes its row locks in this order, each step with the
// statement NumberLocks sends, all of them in ONE statement at the start of its transaction:
//   1. runningid, lowest rn_id first: the kind it draws from; a store that records sale bills in
//      jobsale and jobpos takes the rows of every kind a sale bill may be numbered from
//      (SaleKindsFirst..SaleKindsLast) whichever it draws, so that two such stores meet here, one
//      after the other, before either holds a row of the ledger;
//   2. the sale ledger: the last row of jobsale, then the last row of jobpos (the next bill and
//      line numbers);
//   3. the rows the store will change or add after, table by table in name order (the counter
//      sale's stock rows and the last rows of the stock tables it may add to).
// Two stores that met first at the ledger would each hold the gap after its last row and wait for
// the other's insert there: the deadlock the first step prevents. A store then writes under those
// locks only. A conflict that still happens (a window of the catalogue changing a stock row at the
// same moment) is settled by RunTransaction (base/Database.h), which runs the whole store again.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <map>
#include <vector>
#include "base/RecordVersion.h"

namespace qv {

class ClaimedPress;

struct RunningRow {
    int rnId = 0;
    QString dig1;     // prefix and its separator; empty: no usable format
    QString digm;     // "mm" + month separator, or empty
    QString dig2;     // "yy"/"yyyy" + year separator, or empty
    QString dig3;     // counter pattern; its length is the counter width
    QString running;  // last number issued
    QString dig5;     // month value in force ("01".."12")
    QString dig4;     // year value in force
    QString period;   // the period in force, "yyyy-mm" in the Christian era (rn_period)
    QDate shopToday;  // the server's date when the row was read; invalid when not read with it
};

struct DrawnNumber {
    QString number;
    qint64 counter = 0;
    bool restarted = false;
    QString monthValue;  // rn_dig5 after the draw
    QString yearValue;   // rn_dig4 after the draw
    QString period;      // rn_period after the draw
};

enum class DrawOutcome {
    Drawn,
    NoFormat,     // the kind has no prefix: message 115
    CounterFull,  // the next counter would pass MaxDocumentCounter: message 115
};

// The largest counter a draw issues: 18 digits, still one 64-bit number.
constexpr qint64 MaxDocumentCounter = 999999999999999999LL;

// The counter characters of a last number whose format put `head` in front of the counter: all
// the digits after the head, however many (a counter grown past its pattern, "A-100" after "A-99",
// or one stored before its pattern was widened, "A-045" under "0000"); else, for a number of
// another head, the last `width` characters (the caller checks them).
QString LastCounterText(const QString &running, const QString &head, int width);

// The one rule of every series, quotations included (row 1 takes the quotation's own format: no
// month part, a year part only with its separator, a year part and a counter required).
//
// The period of a series is compared in the Christian era, whatever calendar a desk shows: the
// period in force is rn_period, which every draw stores with the number (a row whose year or month
// in force no longer agrees with it, or one numbered by an earlier release, is read as the nearest
// period its shown year and month can mean). The draw's period is the desk's date `today`, but no
// later than the shop's date (the server's, read with the row: shopToday) and never earlier than
// the period in force: a desk whose clock is behind counts on in the series' period, one ahead in
// the shop's, and a series restarts at 1 only in its own new year or month. The year is written in
// the series' own calendar (the one its year in force is written in; the formats window sets it
// from the desk that saves it), so that desks of both calendars give one series; `buddhist`, the
// desk's calendar, writes the year of a series that has none yet.
//
// Nothing is read or written here. Throws QvError(13) when the last counter is not a number (an
// empty last number or an empty counter pattern among them); a quotation's counts as 0, as the
// job save has always read it.
constexpr int QuotationSeries = 1;
// The row a paper the customer pays by numbers from, at the counter and in the billing window
// alike: a company charging VAT hands out tax invoices, one run of them (row 3); a company
// without VAT hands out none, its receipts and cash bills number from row 6.
constexpr int TaxInvoiceSeries = 3;
constexpr int ReceiptSeries = 6;
constexpr int PaidPaperSeries(bool taxInvoice, int companyVatRate)
{
    return taxInvoice && companyVatRate != 0 ? TaxInvoiceSeries : ReceiptSeries;
}
// The calendar this desk shows (setting calendar: buddhist, the default, or christian).
bool DeskCalendarBuddhist();
DrawOutcome ComputeNextDocumentNumber(const RunningRow &row, const QDate &today, bool buddhist,
                                      DrawnNumber &out);

// Draws the next number of kind `rnId` from `runningid` of `companyDb` and stores it (with the new
// month, year and period) in one transaction holding the row's lock. `buddhist`: the desk's
// calendar (DeskCalendarBuddhist below by default). On success sets outNumber and returns
// true. A kind without a prefix, whose counter is full, or whose next number is longer than the
// column holds, shows message 115, leaves outNumber as it was, stores nothing and returns false. A missing row throws QvError(3021); a counter that is not a number
// QvError(13); nothing is stored then.
bool NextDocumentNumber(const QString &companyDb, int rnId, QString &outNumber,
                        const QDate &today = QDate::currentDate(), bool buddhist = DeskCalendarBuddhist());

// Building blocks for a caller that numbers a document inside its own transaction on companyDb
// (the job save numbers quotations from row 1; the counter sale and the billing window number
// bills): take the locks with NumberLocks, then store the number in the same
// transaction.

// The kinds a sale bill may be numbered from: delivery note, tax invoice, purchase order (the
// counter's quotation), billing note / invoice, receipt.
constexpr int SaleKindsFirst = 2;
constexpr int SaleKindsLast = 6;

// The locks of one store, in the order above, sent as one statement (a union of locking reads)
// when lock() is called inside the store's transaction. Rows read are kept by the tag of the step
// that read them.
class NumberLocks {
public:
    // Step 1: the runningid row of `kind`; with `recordsSale`, the rows SaleKindsFirst to
    // SaleKindsLast (kind among them) and step 2, the last bill and line of the ledger.
    NumberLocks(int kind, bool recordsSale);
    // Step 3: one locking read of the caller's, added in table order: `columns` (at most
    // MaxColumns expressions) from `from`, which holds the rest of the statement ("alustock
    // where as_no in (?,?)", "glsstock order by gs_no desc limit 1") without "for update".
    static constexpr int MaxColumns = 10;
    void add(const QString &tag, const QStringList &columns, const QString &from, const QVariantList &binds = {});
    // Sends the statement on companyDb (one round trip). Call it inside the store's transaction.
    void lock(const QString &companyDb);

    // The kind's row as read: QvError(3021) when it is missing.
    RunningRow running() const;
    // The next bill and line numbers (the last stored plus one, 1 for an empty table); only with
    // recordsSale.
    qint64 nextBill() const { return nextBill_; }
    qint64 nextLine() const { return nextLine_; }
    // The rows a step-3 read returned, in the order read: `columns` values in order.
    const std::vector<QVariantList> &rows(const QString &tag) const;

private:
    int kind_;
    bool recordsSale_;
    QStringList parts_;
    QVariantList binds_;
    std::map<QString, std::vector<QVariantList>> rows_;
    qint64 nextBill_ = 1, nextLine_ = 1;
};

// Reads the row of `rnId` with its lock held until the caller's transaction ends (NumberLocks
// for that one kind). QvError(3021) when missing.
RunningRow LockRunningRow(const QString &companyDb, int rnId);
// Stores a drawn number with its month, year and period in force.
void StoreRunningNumber(const QString &companyDb, int rnId, const DrawnNumber &drawn);

// ---- The formats window's logic ------------------------------------------------------------

// The separator lists' entries, in order.
const QStringList &DocumentSeparators();
constexpr int DocumentKinds = 6;

// What one stored row shows in the formats window.
struct DigitRowView {
    bool hasPrefix = false;
    QString prefixText;      // prefix box
    QString prefixSep;       // separator after the prefix
    bool hasYear = false;
    int yearDigits = 2;      // 2 or 4
    QString yearSep;
    bool hasCounter = false;
    int counterWidth = 2;    // 2..6
    bool hasMonth = false;
    QString monthSep;
};
DigitRowView ParseRunningRow(const RunningRow &row);

// The window's choices at the moment of a preview.
struct DigitChoices {
    bool usePrefix = false;
    std::array<QString, DocumentKinds> prefix;
    std::array<QString, DocumentKinds> prefixSep;
    bool useMonth = false;
    QString monthSep;
    bool useYear = false;
    int yearDigits = 2;
    QString yearSep;
    bool useCounter = false;
    int counterWidth = 2;
};

// What a preview builds and a save stores.
struct DigitPreview {
    std::array<QString, DocumentKinds> prefixPart;  // rn_dig1
    QString monthPart;       // rn_digm: "mm" + sep
    QString yearPart;        // rn_dig2: placeholder + sep
    QString counterPattern;  // rn_dig3
    QString monthText;       // today's month + sep
    QString monthValue;      // rn_dig5: today's month, empty without a month part
    QString yearText;        // today's year + sep
    QString yearValue;       // rn_dig4
    QString period;          // rn_period: today's, in the Christian era
    std::array<QString, DocumentKinds> previewText;  // also the new rn_running
};
// `buddhist`: the calendar the series write their years in (SeriesCalendarBuddhist), never the
// desk's own, so that the sample is the number the series gives at every desk.
DigitPreview BuildDigitPreview(const DigitChoices &choices, const QDate &today, bool buddhist);
// The calendar the books' series write their years in: that of the first series (in kind order)
// with a year in force, whichever desk draws from it; books whose series hold none write the
// Buddhist era, as the supplied series do. `near`: today, to read a two-digit year by.
bool SeriesCalendarBuddhist(const std::vector<RunningRow> &rows, const QDate &near);

// All rows in kind order.
std::vector<RunningRow> ReadRunningRows(const QString &companyDb);
// One row (throws QvError(3021) when missing).
RunningRow ReadRunningRow(const QString &companyDb, int rnId);

// The formats as the formats window read them: the rows and each kind's version (a format save
// moves it; a number drawn does not).
struct DigitFormatsRead {
    std::vector<RunningRow> rows;
    ReadVersions versions;
};
DigitFormatsRead ReadDigitFormats(const QString &companyDb);

// Stores the preview into every kind whose prefix box holds text and whose format (prefix, month,
// year and counter parts) the preview changes from the one `read`; every other kind keeps its row,
// its last number among it: another desk's draws and saves made meanwhile stay. A kind written
// restarts its counter (its new last number is the preview's). Each kind written is claimed at the
// version read: one saved at another desk since gives RecordChanged (140) naming that save. All in
// one transaction: a failure stores nothing. On success `read` holds the formats saved. Returns the
// kinds written. `press` is the window's (base/ClaimedPress.h; none: one of its own): a commit never
// answered is asked after by its token, and found stored the kinds stand at the versions its own
// write left.
int SaveDigitFormats(const QString &companyDb, const DigitPreview &preview,
                     const std::array<bool, DocumentKinds> &kindHasPrefix, DigitFormatsRead &read, const QString &login,
                     ClaimedPress &press);

}  // namespace qv

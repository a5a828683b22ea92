#pragma once
// The job snapshot: the whole item grid of a stored job in one text (jh_profile of jobhist).
// For each item row "|" and a record of 15 fields joined by ";": row number, item code,
// description, width and height in millimetres, quantity, cost, labour, profit, price, discount,
// amount, SpecIndexString, SpecIdString, design code. A row priced since its last change has
// three fields more: the hidden production labour, installation labour and operating cost per
// set (columns 13 to 15) that the bill of quantities, the job-cost report and the quotation read;
// so a reopened job prints what was stored, and knows which rows still need a price run. A record
// of 15 fields (an unpriced row, or any row stored before the three were kept) comes back
// unpriced. A record of 20 fields carries two more: "1" when its price per set is one the clerk
// typed (kept by every price run, see JobWorkspace.h), and the customer discount in percent its
// figures were priced with; its fields 16 to 18 are empty when the row waits for a price run.
//
// Numbers are written in their shortest plain form with "." as decimal point on every desktop.
// Texts are written with "\" escaping "\", ";" and "|" ("\\", "\;", "\|"), so any typed text
// comes back unchanged. Snapshots written before the escape still open: a "\" not followed by one
// of the three is kept as it is, a decimal comma is read as the decimal point, and a record split
// by a ";" or "|" inside its description is joined again (the record's other fields never hold
// either).
#include "engine/ItemInput.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>
#include "job/ItemRecords.h"

namespace qv::job {

// The version of a snapshot's meaning, stored beside it (jh_snapver). 0: stored by an earlier
// program, whose ceiling and cladding rows carried their last work set's count as the row's
// quantity (each set's count being in the item code as well); 1: a ceiling or cladding row's
// quantity counts whole items, each set's count being its code's.
inline constexpr int kSnapshotVersion = 1;

struct SnapshotRecord {
    QString rowNo;       // 1
    QString itemCode;    // 2
    QString desc;        // 3
    double widthMm = 0;  // 4
    double heightMm = 0; // 5
    qint64 qty = 0;      // 6
    double cost = 0, labour = 0, profit = 0, price = 0, discount = 0, amount = 0;  // 7..12
    QString specIndex;   // 13
    QString specId;      // 14
    QString designCode;  // 15
    // 16..18: kept with a row priced since its last change; a record without them is unpriced.
    bool priced = false;
    double prodLabour = 0, installLabour = 0, operating = 0;
    // 19, 20
    bool typedPrice = false;
    std::optional<double> discountPercent;
    // 21..23: of a typed price, the price, discount and profit the last price run gave the row
    // (ItemFigures::runPrice ...), so that the run's price typed back after a reopen gives the row
    // the run's discount as it does in the sitting that typed it. A record without them (stored
    // before they were kept, or never priced) has none.
    std::optional<double> runPrice, runDiscount, runProfit;
};

// What the job knows of a row, for the snapshot.
struct SnapshotRowState {
    bool priced = true;
    bool typedPrice = false;
    std::optional<double> discountPercent;  // of a priced row
    // A fixed charge's value typed over the one its code was written with: the record's code
    // carries it, as every workstation reads a charge's value from its code.
    std::optional<double> chargeValue;
    // The row's inputs as the job keeps them (engine/ItemInput.h). None: an empty record.
    std::optional<engine::ItemInput> input;
    // The row's figures as the job keeps them (ItemRecords.h). None: 0 and no kept labour.
    std::optional<ItemFigures> figures;
};

// The snapshot of the job's item rows 1 .. itemCount from their records: rowState gives each row's
// inputs and figures (a row without figures stores 0 and no kept labour).
QString EncodeSnapshot(int itemCount, int lengthMultiplierX, const std::function<SnapshotRowState(int row)> &rowState);
// Reads a stored snapshot (new or old form). A record that cannot be read throws QvError(13).
std::vector<SnapshotRecord> DecodeSnapshot(const QString &text);

// The rows of the stored records as the job keeps them (ItemRecords.h): their inputs in the
// login's unit (sizes divided by lengthMultiplierX; an empty SpecIndexString "010000010001", an
// empty SpecIdString "010110100101"; the typed price of a record marked so) and their figures to
// the cent (the production labour, installation labour and operating cost of a priced record
// only). A fixed charge's price is the value its code carries, except a record whose own price
// differs from it and makes its amount (a price typed before the code carried it): that price then
// goes into the code.
std::vector<ItemRow> StoredItemRows(const std::vector<SnapshotRecord> &records, int lengthMultiplierX);
// A row of a snapshot of an earlier version that today's program reads otherwise.
struct SnapshotRowNote {
    int row = 0;
    bool converted = false;  // its quantity became one item; otherwise it waits for the clerk
    QString text;            // the note naming the row
};
// Reads the records of a snapshot of version `version` as today's program means them: a ceiling or
// cladding row of an earlier snapshot whose quantity is its last work set's count (what the
// earlier program wrote) becomes one item, each set keeping the count its code carries; one of
// another quantity (typed by the clerk, whose meaning cannot be told) keeps it. Either way the
// row waits for a price run (its stored figures were priced the earlier way), and a note names it.
std::vector<SnapshotRowNote> ReadEarlierSnapshot(std::vector<SnapshotRecord> &records, int version);

// One text field escaped and read back (exposed for the job picker's readers).
QString EscapeSnapshotText(const QString &text);
QString UnescapeSnapshotText(const QString &text);
// Splits on sep where it is not escaped.
QStringList SplitSnapshot(const QString &text, QChar sep);

}  // namespace qv::job

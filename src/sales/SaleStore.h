#pragma once
// Storing a counter-sale bill: the document number, the header row of jobsale, one jobpos row per
// line and each line's stock deduction, all in ONE transaction on the company database. A failure
// at any step (a bad number in the bill, a stock row or column that is gone, a cut longer than
// what is left, a lost connection) rolls everything back: no number is used, no row written, no
// stock touched.
//
// Locks follow the order every numbering store keeps (base/DocumentNumber.h): the runningid rows
// of the sale kinds, the last jobsale and jobpos rows, then every stock row the bill touches and
// the last rows of the stock tables it may add to, table by table, all read and locked by one
// statement before the first write. Stock is read under those locks, taken line by line in grid
// order, and written as the new absolute values, so two counters selling the same bar at once both
// subtract; header, lines, counter and stock are written with one statement per table, so a bill
// of any length costs the same few round trips. Whole counts may fall below zero and are stored
// so, as far as their column holds (bars -999 in the usual decimal(3,0)): past it the server
// refuses the bill, and the store says so with a NamedError(100) naming the material and the
// column's limit. An off-cut length or a part remainder never falls below zero: QvError(381)
// naming the line. A bill that
// loses a lock conflict is stored again from the start (RunTransaction).
//
// Stock by line (its catalogue table and stock source; the columns are those of the bill grid). A row that holds
// pieces of one size (an off-cut row, a glass sheet or rest row) gives pieces by one rule: its
// count falls and the pieces left keep their size; a rest row left without a piece goes.
//   aluinfo   whole: s<spec> of alustockm - quantity, rounded half to even
//             "M" (a bar cut): s<spec> - 1; the rest becomes an off-cut: the lowest-numbered
//                 scrap row (shorter than 80) of one piece of the profile, colour and thickness
//                 takes it, else a new row (count 1, place "A")
//             "C" (from off-cut as_no in column 15): an off-cut row of one piece gets the rest as
//                 its length; of several pieces, its count falls by one and the rest is a new row
//             a rest of length 0 is no off-cut: none is made, and an off-cut piece taken whole
//                 is one piece fewer (the row of its last piece goes)
//   partprice whole: pts<colour> - quantity; "M": pts<colour> - 1 and the rest is added to the
//             part's remainder in partstock (a new row when it has none); "C": the remainder
//             becomes the rest
//   glsprice  "M": the sheet row (gs_no in column 2) - the sheets cut (column 12); the rests go to
//             the lowest-numbered row of that glass and size, or a new off-cut row; "M" alone, or
//             a rest without width or height, keeps no rest
//             otherwise: the stock row - quantity, rounded
//             a rest row (gs_fullsize 0) left without a piece goes; a sheet row stays at 0
// Any other table deducts nothing.
#include <QDateTime>
#include <QString>
#include "base/WriteToken.h"
#include "sales/SaleBill.h"

namespace qv::sales {

struct SaleHeader {
    int docType = 2;          // runningid row: 2 delivery note, 3 / 5 tax invoice
    QString customerCode;     // empty without a customer
    QString clockText;        // the window's clock as shown at the moment of saving (js_time)
    QDateTime stamp = QDateTime::currentDateTime();  // js_saledate, Christian era
    QString user;             // UserCode
    bool buddhist = true;     // the year part of the number
};

struct StoredSale {
    int billNo = 0;
    int firstLine = 0;
    QString number;  // the document number drawn under lock and stored
};

// Stores the bill's records, with its total and VAT worked out from its lines (BillTotalsOf), never
// from what a label or a cell shows; its press's identity is made of those records. QvError(13) for
// a bill without a line (before any number is drawn) and for a stock row key (glass field, off-cut
// group) that is no number, QvError(100) for figures the bill cannot hold, QvError(115) when the kind has no number format (nothing written then).
// A profile or part whose stock column or row is gone, or an off-cut or glass row that is gone:
// QvError(3021); an empty stock count QvError(94).
// The press's token (base/WriteToken.h) is the window's: a bill whose commit went unanswered and is
// stored comes back as stored (firstLine 0) on this press or the next, never stored twice; message
// 138 when that cannot be learned.
StoredSale StoreSale(const QString &db, const SaleBill &bill, const SaleHeader &header, WriteToken &token);

// The next number of a kind as it would be drawn now, without drawing it (the label before the
// store). False when the kind has no format (message 115 for the caller).
bool PreviewDocumentNumber(const QString &db, int docType, QString &number, bool buddhist = true,
                           const QDate &today = QDate::currentDate());

}  // namespace qv::sales

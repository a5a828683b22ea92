#pragma once
// What the counter sale reads from the company database: customers found by code or name, the
// catalogue listings of the search window, the picked row's record, the colour and thickness of an
// aluminium spec, the company's VAT rate and the shared usage notes (table memmo).
//
// Every value is bound. An item spec names price and stock columns only after it has passed the
// catalogue's id checks (aluminium: colour id + thickness id; parts: colour id) and the columns
// exist; otherwise QvError(3021) ("not found, or a wrong material spec"), nothing sent with it.
// The listings come in record-number order (al_no, as_no, pt_no, ps_no, gp_no then gs_no), so a
// row number typed into a pick names the same row on every listing.
#include <QString>
#include <QStringList>
#include <vector>
#include "base/GridModel.h"
#include "sales/SalePick.h"

namespace qv::sales {

struct SaleCustomer {
    QString code, name, discount, address, phone, taxNo;
};
// Customers whose code or name contains the text (a LIKE pattern, as the register's search).
std::vector<SaleCustomer> FindSaleCustomers(const QString &db, const QString &text);

// Aluminium spec: the colour row and the thickness name (aluthick.at_desc); QvError(3021) for a
// spec that is no item spec or names a colour or thickness the catalogue lacks.
struct AluSpecInfo {
    QString colourName, solidRate, hollowRate, thicknessText;
};
AluSpecInfo ReadAluSpec(const QString &db, const QString &spec);

// The listing of the search window: ten columns per row as the list shows them (column 0 the
// running number, amounts of column 4 with two decimals or empty, glass descriptions with their
// sheet size, "I" as the VAT flag of off-cut and glass rows). `openingParts` is the parts list
// first shown (description only, pt_unit <> 0).
std::vector<QStringList> ListSaleItems(const QString &db, ItemKind kind, bool offcutList, const QString &spec,
                                       const QString &text, bool openingParts = false);
// The search list's look: headers ("ยาว " + the unit label on the off-cut list), widths, shading.
// The lengths of the aluminium off-cut list are kept in centimetres and shown in the login's unit:
// offcutLengthMultiplier is the login's multiplier for aluminium off-cuts, 1 for any other list.
void LayoutSearchList(GridModel &list, const std::vector<QStringList> &rows, bool offcutList,
                      const QString &lengthUnitLabel, int offcutLengthMultiplier = 1);

// The catalogue record of a listed row, read again: RecordGone (3001) naming the row as listed
// (kind, code, description) when another desk deleted it since the list was filled.
PickedRecord ReadPickedRecord(const QString &db, ItemKind kind, const QStringList &listRow, const QString &spec);

// The shared notes of memmo row "1" (the sale window) or "2" (the search window); empty for NULL.
QString ReadSaleNotes(const QString &db, const QString &row);
// Rewrites the row's notes as typed, when they are still as the box read them (`readAs`); notes
// another desk saved since stay, with what was added here after them. Returns what is stored (the
// box shows it); QvError(3021) when the row is missing.
QString WriteSaleNotes(const QString &db, const QString &row, const QString &text, const QString &readAs);
// What a notes box holds once it is saved, when the box never received the stored notes (their
// read failed as the window opened: a lock another program held, a server that did not answer):
// the stored notes with the typed text after them, never the typed text in their place. Stores
// it and returns it (the box shows it). Nothing is stored when nothing was typed.
QString WriteSaleNotesNotRead(const QString &db, const QString &row, const QString &typed);

}  // namespace qv::sales

#pragma once
// The aluminium price window's work without its widgets: which thicknesses a colour offers in a
// group, the price rows of one price spec, storing the edited discounts, costs, prices
// and whole-bar stock, the off-cut stock of a group (alustock), the off-cut allowance (aluplus)
// and the company's unit of length (db2go).
//
// Edits are kept in the base ChangeList by profile key and column name, so an edit made under one
// search is stored in the profile and column it was made in, whatever the grid shows at the save.
// A value beyond its wide column's range is refused with message 100, never clipped by the server.
#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

#include "base/ClaimedPress.h"
#include "base/Grid.h"
#include "base/RecordVersion.h"
#include "base/WriteToken.h"
#include "catalogue/TargetDatabases.h"

namespace qv::catalogue {

// --- thickness offer ---
// The thickness positions (0 ... 17) a colour offers in a group: a System group ("1") the last
// entry of ac_thick, a general group ("0") every entry but the last, any other system type none.
// A list that cannot supply them (a System group's empty list: 13; a general group's list of one
// entry: 5) throws that message.
QList<int> OfferedThicknessPositions(const QString &acThick, const QString &agSystem);

struct ThicknessChoice {
    QString id;     // at_id
    QString desc;   // at_desc
};
// The aluthick rows of the offered positions, in ac_thick order (the colour must exist: 3021).
std::vector<ThicknessChoice> OfferedThicknesses(const QString &db, const QString &colourId, qint64 group);
std::vector<ThicknessChoice> OfferedThicknessesOfSystem(const QString &db, const QString &colourId, const QString &agSystem);
// Every aluminium thickness (aluthick) in at_no order: the k-th is position k of a colour's ac_thick.
std::vector<ThicknessChoice> ReadAluThicknesses(const QString &db);

// One cell of a bulk change: the table's row whose key column holds key gets value in column.
struct CellUpdate {
    QString table;
    QString column;
    QString key;
    QVariant value;
};
// The UPDATEs of many cells: one statement per table whatever the number of cells (RowUpdates),
// tables in the order they first appear; a key given twice for one column keeps its last value.
// Names are checked identifiers (100).
std::vector<Statement> UpdateStatements(const QString &keyColumn, const std::vector<CellUpdate> &cells);
// The same of cells that are all of one table (key, column, value each).
std::vector<Statement> UpdateStatements(const QString &table, const QString &keyColumn, const std::vector<ChangeList::Entry> &cells);

// Runs the statements in one transaction on the database: all of them are stored or none.
void ExecuteTogether(const QString &db, const std::vector<Statement> &statements);

// --- price spec ---
struct PriceSpec {
    QString spec;            // "0112", "c3", "f3"
    QString discountColumn;  // "dis01", "disc3", "disf3"
};
// Kind "A": colour and thickness; kinds "C" and "F": the group. Throws 100 for anything else.
PriceSpec MakePriceSpec(const QString &kind, qint64 group, const QString &colour, const QString &thickness);

struct PriceRow {
    QString field;     // al_field
    QString code;      // al_code
    QString desc;      // al_desc
    double length = 0; // al_uncl, centimetres
    double discount = 0;
    double cost = 0;
    double price = 0;
    double stock = 0;
    qint64 version = 0;  // the version read (base/RecordVersion)
};
// The profiles of the group (only those for counter sale when posOnly), ordered by code and
// number, with the columns of the spec (a spec whose columns do not exist: -2147217900).
std::vector<PriceRow> SearchPrices(const QString &db, qint64 group, const PriceSpec &spec, bool posOnly);

// The largest value a wide column of that family holds (dis* 999.9, p*/c* 99999.99, s* 999,
// wxx* 99.999); 0 for a name of no family.
double WideColumnLimit(const QString &column);
// True when 0 <= value <= the column's limit.
bool WideValueFits(const QString &column, double value);
// The same for a column whose limit (WideColumnLimit) is `limit`.
bool WideValueWithin(double limit, double value);
// What the price grid's columns take, as they declare it: a discount is a percent (kept with one
// decimal, decimal(4,1)), a cost or price money below 100,000 (decimal(7,2)), a whole-bar stock a
// stock count below 1,000 (decimal(3,0)).
enum class PriceField { Discount, Cost, Price, Stock };
QString PriceColumnKind(PriceField field);
// A typed value of a wide price column (dis.., c.., p.., s..) read by that column's kind, and only
// as many decimals as the column keeps; QvError 100 naming `name` and what it takes otherwise.
double ReadPriceCell(const QString &column, const QString &typed, const QString &name);

// Stores the edits (key al_field, column a discount, price, cost or stock column) in one
// transaction: every value is checked against its column first (100), then one UPDATE per entry
// on aluinfo, alucost or alustockm by the column's family. Nothing is stored when one fails. A
// profile saved at another desk since `read` noted it is refused (RecordChanged, 140, naming that
// save); the save notes the versions it leaves, and the edits it stored leave the list.
// One press of the window's `press` (base/ClaimedPress.h): a commit never answered is asked after,
// and a press found stored is the window's own at the versions its write left.
void SavePriceEdits(const QString &db, ChangeList &edits, ReadVersions &read, const QString &login, ClaimedPress &press);

// Key, code and description of a group's profiles in al_no order (no pictures read).
struct ProfileName {
    QString field, code, desc;
};
std::vector<ProfileName> ProfileNames(const QString &db, qint64 group);

// The pictures (al_image or al_bgimg) of the given profiles in one read, decoded; a profile without
// one (or with bytes that are no picture) maps to a null image.
QHash<QString, QImage> ReadProfilePictures(const QString &db, const QString &column, const QStringList &keys);

// --- off-cuts ---
struct OffcutListRow {
    QString no;         // as_no as text
    QString field;      // as_field
    QString code;       // as_code
    QString desc;       // the profile's al_desc
    QString thickness;  // as_thick
    QString thicknessDesc;
    double length = 0;  // centimetres
    double amount = 0;
    QString place;
};
// The stored off-cuts of a group in a colour, by number.
std::vector<OffcutListRow> ListOffcuts(const QString &db, qint64 group, const QString &colour);

// What the off-cut grid's length and count columns take: a length in the login's unit, a whole
// count of pieces.
inline constexpr char kOffcutLengthKind[] = "length";
inline constexpr char kOffcutCountKind[] = "count";
// A new off-cut row as typed: length in the login's unit, count, place.
struct NewOffcut {
    QString field, code, thickness, colour;
    QString lengthText, countText, place;
};
// Stores the rows in one transaction, numbered from the largest as_no + 1. Lengths and counts are
// read first, by their kinds (a length above 0 in the login's unit, read into centimetres; a whole
// count): anything else is message 100 naming it and nothing is stored; past off-cut number
// 32767 the list is full (message 134).
// Returns the numbers given, in row order.
// With the press's token, kept by the window until the outcome is known (base/WriteToken.h): a
// press found stored returns the numbers that press gave.
QList<qint64> SaveNewOffcuts(const QString &db, qint64 group, const std::vector<NewOffcut> &rows, int lengthMultiplier,
                             WriteToken &token);

// --- off-cut allowance (aluplus.al_plus, centimetres) ---
// `version` (when given) is the row's version read with it, which the save claims.
double ReadAllowance(const QString &db, qint64 *version = nullptr);
// The typed allowance, a length in the login's unit read into centimetres: anything the length
// kind does not take is message 100 naming the allowance. Stored at the version its window read
// (`readVersion`): saved at another desk or by another program since, it is refused (RecordChanged,
// 140, naming who saved and when) and nothing is stored. Returns the version the save leaves.
qint64 SaveAllowance(const QString &db, const QString &typed, int lengthMultiplier, qint64 readVersion, const QString &savedBy,
                     WriteToken &token);

// --- unit of length ---
struct LengthUnitValues {
    QString label;   // d2_metrestr
    int multi = 1;   // d2_metremulti
    int multix = 10; // d2_metremultix
    int squ = 100;   // d2_metresqu
};
// Index 0 centimetres, 1 millimetres; the label in Thai for language "1", else "Cm." / "Mm.".
LengthUnitValues LengthUnitChoice(int index, const QString &languageCode);
// The unit as its window reads it: the logins of the company (their db2go rows) with the version
// of the unit each row holds, which the save claims.
struct LengthUnitRead {
    QStringList logins;
    ReadVersions versions;
    QString label;  // as stored in the first of them (d2_metrestr)
};
LengthUnitRead ReadLengthUnit(const QString &companyDb);
// Writes the values into every db2go row of the company database (account database), at the
// versions its window read: a row whose unit was saved at another desk since is refused
// (RecordChanged, 140, naming who saved and when) and nothing is stored; a login made since takes
// the unit too, and one deleted since is passed over. Through RunStore with the press's token.
// Returns the version the save leaves every row of the company at.
qint64 SaveLengthUnit(const QString &companyDb, const LengthUnitValues &values, const LengthUnitRead &read,
                      const QString &savedBy, WriteToken &token);

}  // namespace qv::catalogue

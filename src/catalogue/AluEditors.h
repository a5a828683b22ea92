#pragma once
// The saves of the aluminium catalogue's editors, without their widgets: the bulk profile editor
// (aluinfo fixed columns, the code also in alustockm), the group names editor (alugroup), the
// weights per metre with the bar prices derived from a colour's prices per kilogram, the colour
// editor's names and prices per kilogram, and the profile editor's new rows with their pictures.
//
// Edits are the base ChangeList's (record key + column), so an edit is stored in the record and
// column it was made in whatever the window shows at the save. Saves that reach several company
// databases build their statements once and run them through RunOnTargetDatabases, one
// transaction per database.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <vector>

#include "base/ClaimedPress.h"
#include "base/Grid.h"
#include "catalogue/AluPrices.h"
#include "catalogue/ProfileTables.h"
#include "catalogue/SaveLedger.h"
#include "catalogue/TargetDatabases.h"

namespace qv::catalogue {

// --- bulk profile editor ---
// The code labels of the flag columns: stored code -> label shown in a loaded cell.
QString PosLabel(const QString &code);      // "1" -> "1-ใช่"
QString BothLabel(const QString &code);     // "1" -> "1-ใช้แนวตั้ง+แนวนอน"
QString IncVatLabel(const QString &code);   // "E" -> "E-สินค้าไม่รวมภาษีมูลค่าเพิ่ม"
QStringList PosItems();
QStringList BothItems();
QStringList IncVatItems();

// The fixed columns the bulk editor shows of a group's profiles, by code and number (no pictures),
// each with its version.
std::vector<ProfileRow> BulkProfileRows(const QString &db, qint64 group);
// A value of the bulk editor checked for its column: al_code a text of at most 15 characters,
// al_uncl a bar length in centimetres above 0 (the number its column's length kind read from what
// was typed in the login's unit, never a text); throws 100 when it cannot be stored.
void CheckBulkCell(const QString &column, const QVariant &value);
// The statements of the edits (key al_field, column al_code, al_pos, al_desc, al_both,
// al_usegroup or al_incvat with the cell's text, al_uncl with its length in centimetres): flags
// store their first character, a code also goes to alustockm.
// Throws 100 for a cell that cannot be stored.
std::vector<Statement> BulkProfileStatements(const ChangeList &edits);

// --- group names editor ---
QString SystemLabel(const QString &code);   // "0" -> "ระบบทั่วไป", "1" -> "ระบบ System", else as stored
// Edits keyed by ag_no, columns ag_desc and ag_system.
std::vector<Statement> GroupNameStatements(const ChangeList &edits);

// --- weights ---
struct WeightColumn {
    QString thicknessId;   // at_id
    QString desc;          // at_desc
    QString column;        // wxx + at_id
};
// The weight columns a colour shows in a group of that system type (as the price window offers
// thicknesses). Throws 3021 for an unknown colour.
std::vector<WeightColumn> WeightColumns(const QString &db, const QString &colourId, const QString &agSystem);

struct WeightRow {
    QString field, code, desc;
    double length = 0;       // al_uncl, centimetres
    QString type;            // al_type
    std::vector<double> weights;  // one per weight column
    qint64 version = 0;      // the profile's, as read (base/RecordVersion.h)
};
std::vector<WeightRow> SearchWeights(const QString &db, qint64 group, const std::vector<WeightColumn> &columns);
// Edits keyed by al_field, columns wxx..; values checked against the column (100).
std::vector<Statement> WeightStatements(const ChangeList &edits);

// Bar price or cost: price per kilogram x weight x length in metres (al_uncl / 100), held with
// four decimals, then rounded to a whole number, halves to even.
double BarAmount(double perKilogram, double weight, double lengthCm);

struct PriceRunResult {
    int cells = 0;        // thickness cells priced
    int skippedRows = 0;  // rows of a type neither "S" nor "H"
    QHash<QString, qint64> versions;  // of the profiles priced, as the run left them, by al_field
};
// What a price run from weights writes, made before anything is written: the cells (aluinfo
// prices, alucost costs), the profiles priced in order with the versions they were read at, and
// the press's content. Throws as PriceRunFromWeights does.
struct WeightPriceCells {
    std::vector<CellUpdate> cells;
    QStringList priced;
    QHash<QString, qint64> readAt;
    StoreContent content;
    PriceRunResult result;  // cells and skipped rows; no versions yet
};
WeightPriceCells PriceCellsFromWeights(const QString &db, const QString &colourId, const std::vector<WeightColumn> &columns,
                                       const std::vector<WeightRow> &rows);
// Prices every row's weights > 0 for the colour: "S" rows from ac_solid / ac_sodin, "H" rows from
// ac_hollow / ac_holwin, into p<colour><thickness> and c<colour><thickness>, in one transaction.
// Every value is checked against its column before anything is written (100); a colour without
// its row is 3021. The versions of the profiles it prices are claimed as the rows were read, in
// `login`'s name: a profile saved at another desk since is message 140, and nothing is written.
// The run is one press of the window's `press` (base/ClaimedPress.h): a commit never answered is
// asked after, and a run found stored is the window's own, its profiles at the versions its write
// left (in `versions`).
PriceRunResult PriceRunFromWeights(const QString &db, const QString &colourId, const std::vector<WeightColumn> &columns,
                                   const std::vector<WeightRow> &rows, const QString &login, ClaimedPress &press);

// --- colour editor ---
// The colour editor's saves are presses of claimed rows (base/ClaimedPress.h, kind "colour"): each
// colour written is claimed at the version its window read (`read`, which then notes the versions
// the save leaves), so that a name or a price typed in a list read before another desk's save is
// refused (140, naming that save) instead of put back over it.
// Renames a colour; an empty name is message 9.
void RenameColour(const QString &db, const QString &colourId, const QString &name, ReadVersions &read, const QString &login,
                  ClaimedPress &press);
// What a price per kilogram takes (ac_sodin ... ac_hollow decimal(12,2)).
inline constexpr char kKilogramPriceKind[] = "money:0-9999999999.99";
// Prices per kilogram, keyed by ac_id, columns ac_sodin, ac_solid, ac_holwin, ac_hollow; in one
// transaction, each a number 0 ... 9,999,999,999.99 (100). The edits written leave the list.
void SaveKilogramPrices(const QString &db, ChangeList &edits, ReadVersions &read, const QString &login, ClaimedPress &press);

// --- profile editor ---
// The glass tag of a list entry: its last six characters, of those the first two, trimmed; one
// character c gives ".cX", two characters cd ".cd", none "".
QString GlassTagOfEntry(const QString &entryText);
// Checks the entry fields of a new row: an empty description or a length whose whole part is 0 is
// message 104; a length the length kind does not take (in the login's unit) is 100 naming it; a
// code beyond 15 characters is 100. Returns the length in centimetres.
double CheckNewProfileEntry(const QString &code, const QString &desc, const QString &lengthText, int lengthMultiplier = 1);

struct ProfilePictures {
    QByteArray image;    // al_image; empty: none chosen
    QByteArray bgImage;  // al_bgimg
};
// One save of the profile editor: new rows (code, texts, pictures) and pictures chosen for stored
// profiles, by profile key. A first save draws the rows' keys and numbers as the largest al_field
// and al_no over every target and every company of options.drawOver (the login's group) + 1,
// under the group's draw lock (so a profile has one key and one number in the whole group),
// writes the keys into rows, and the press (the window's, kept until the rows are saved) keeps
// the first number as its key. A save repeated after a failure passes both back: a target where
// the press stored a row has it, and the row is passed over there. A key or number another record
// holds anywhere in the group is drawn again for every row, under lock in the storing
// transaction, while the save has stored none of them anywhere (rows and the press carry the new
// ones, the press names the change); else it is refused (132). Completed, the press is done with.
ReplayResult SaveProfiles(const QStringList &targets, std::vector<ProfileRow> &rows,
                          const QMap<QString, ProfilePictures> &storedPictures, const ReplayOptions &options, GroupPress &press);

}  // namespace qv::catalogue

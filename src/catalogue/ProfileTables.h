#pragma once
// The profile tables: one profile (or frame line) is a row in each of aluinfo, alustockm and
// alucost, joined by the profile key al_field. Only the fixed columns are written here; the wide
// price, stock, cost, discount and weight columns keep their default 0 until entered.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "base/NextKey.h"
#include "base/Statements.h"

namespace qv::catalogue {

struct ProfileRow {
    qint64 no = 0;        // al_no; 0: the next number, read inside the writing transaction
    QString field;        // al_field, five digits
    QString pos = QStringLiteral("0");     // al_pos, ready for sale
    qint64 group = 0;     // al_group = ag_no
    QByteArray image;     // al_image
    QByteArray bgImage;   // al_bgimg
    QString both = QStringLiteral("0");    // al_both: "1" used vertically and horizontally
    QString desc;         // al_desc
    double length = 0;    // al_uncl, bar length in centimetres
    QString unit = QStringLiteral("เส้น");  // al_unit
    QString useGroup;     // al_usegroup
    QString useGlass;     // al_usegls
    QString code;         // al_code, up to 15 characters
    QString incVat = QStringLiteral("I");  // al_incvat: I, E or N
    QString type = QStringLiteral("H");    // al_type: H hollow, S solid
    // Read only, by ReadProfilesOfGroup: gt_desc of the glass thickness al_usegls names (nullopt:
    // it names none).
    std::optional<QString> useGlassDesc;
    // Read only, by BulkProfileRows: the row's version as read (base/RecordVersion.h).
    qint64 version = 0;
};

// Throws QvError(100) for a row that does not fit the tables (key, flags, code length, group).
void ValidateProfile(const ProfileRow &row);

// The writes of new profiles, to send together (ExecuteAll) inside the caller's transaction: one
// insert of every row into each of aluinfo (each row with its origin, `origins[i]` the i-th row's;
// a row without one is refused, RequireOrigins),
// alustockm and alucost, and the notes of the largest key and number given. The rows are checked
// (ValidateProfile); their keys and numbers were found free by the caller.
std::vector<Statement> NewProfileStatements(const std::vector<const ProfileRow *> &rows, const QStringList &origins);

std::optional<ProfileRow> ReadProfile(const QString &db, const QString &field);
// The profiles of a group in al_no order, each with its glass thickness's name; the pictures are
// left empty (ReadProfile, or ReadProfilePictures for rows on screen, reads them).
std::vector<ProfileRow> ReadProfilesOfGroup(const QString &db, qint64 group);

// Off-cuts (alustock): pieces of one profile, thickness and colour with one length (centimetres).
struct OffcutRow {
    qint64 no = 0;       // as_no; 0: the next number, read inside the writing transaction
    QString field;       // as_field = al_field
    QString code;        // as_code
    qint64 group = 0;    // as_group
    QString thickness;   // as_thick
    QString colour;      // as_color
    double length = 0;   // as_long, centimetres
    double amount = 0;   // as_amount
    QString place;       // as_stock
};
// The off-cuts' insert, inside the caller's transaction, in as many requests whatever their number:
// a row without a number gets the next one drawn (written back into it), a number given must be
// free (message 132 otherwise). Returns the numbers in row order.
std::vector<qint64> AddOffcutRows(const QString &db, std::vector<OffcutRow> &rows);
// The numbers of `count` new off-cuts, inside the writing transaction: above the largest ever
// given; once 32767 is reached, numbers of off-cuts used up since. None left: the list-full message.
std::vector<qint64> DrawOffcutNumbers(const QString &db, int count);
// The off-cuts' numbers as a list of the key-list table (`lock`: read "for update"), and their range.
KeyColumn OffcutColumn(bool lock = false);
const KeyRange &OffcutRange();

// The lists of profiles, profile numbers and off-cuts, in the key-list table (DeclareKeyList);
// shell/KeyLists.h calls it at each start.
void DeclareProfileKeyLists();

}  // namespace qv::catalogue

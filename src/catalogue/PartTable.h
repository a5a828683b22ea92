#pragma once
// The part table partprice: hardware parts, the selection groups (rows of part group 2) that
// name families of interchangeable parts, and the usage conditions by which the calculation picks
// the member that fits an item. Units of count (table unit) live here too.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>
#include "base/Statements.h"
#include "base/WriteToken.h"

namespace qv::catalogue {

// Part group holding the selection groups.
constexpr qint64 kSelectionGroupsGroup = 2;

// Reference kinds of a selection group (pt_setgroup) and what its members carry in pt_use.
enum class ReferenceKind { SashWeight = 0, GlassThickness = 1, Length = 2, Side = 3, None = 4 };

struct PartRow {
    qint64 no = 0;          // pt_no; 0: the next number, read inside the writing transaction
    QString field;          // pt_field, four digits
    qint64 group = 0;       // pt_group = ag_no of a kind P group
    int noColour = 0;       // pt_nocol: 1 priced per colour, 0 one price (colour "00")
    qint64 rubber = 0;      // pt_rubber: selection group number (own number for a selection group)
    QString desc;           // pt_desc
    QString partNo;         // pt_partno (a selection group: its reference code)
    QString use;            // pt_use: usage condition
    QString unTag = QStringLiteral("0");  // pt_untag: "0" counted, "1" by length
    QByteArray image;       // pt_image (read for one part only: a group's list leaves it empty)
    double unitCount = 0;   // pt_unit
    QString mainUnit;       // pt_unct
    double subCount = 0;    // pt_uncl: sub-units in one main unit
    QString subUnit;        // pt_unsb
    QString incVat = QStringLiteral("I");  // pt_incvat
    QString setGroup;       // pt_setgroup: reference kind "0".."4" of a selection group, else ""
    QString pos = QStringLiteral("0");     // pt_pos
};

// Reference code of a selection group by reference kind: "8", "1", "9", "0", "0".
QString ReferenceCode(ReferenceKind kind);
// A selection group row (group 2, units "-", counted by length, its number in pt_rubber).
PartRow MakeSelectionGroup(const QString &field, qint64 number, const QString &name, ReferenceKind kind, int noColour);

// Whether `use` is a usage condition of the reference kind: "0"/"2" a range "low-high" of
// numbers with low <= high; "1" a glass thickness code of glsthick (glassCodes); "3" "xxxR",
// "xxxL" or "xxxH"; "4" nothing.
bool IsUsageCondition(ReferenceKind kind, const QString &use, const QStringList &glassCodes = {});

// Throws QvError(100) for a row that does not fit; 109 for a member of a selection group whose
// usage condition does not fit the group's reference kind.
void ValidatePart(const QString &db, const PartRow &row);
// ValidatePart for the parts of one save: what the checks read in the company (the kinds of the
// selection groups, the glass thicknesses) is read once, when a row first needs it, so a save of
// thousands of parts asks the server as often as a save of one.
class PartCheck {
public:
    explicit PartCheck(QString db) : db_(std::move(db)) {}
    void operator()(const PartRow &row);

private:
    QString db_;
    std::optional<QHash<qint64, ReferenceKind>> kinds_;
    std::optional<QStringList> glassCodes_;
};
// The writes of new parts, to send together (ExecuteAll) inside the caller's transaction: one
// insert of every row (checked, keys and numbers given and found free by the caller), each with
// its origin (`origins[i]` the i-th row's; a row without one is refused, RequireOrigins), and the
// notes of the largest key and number given.
std::vector<Statement> NewPartStatements(const std::vector<PartRow> &rows, const QStringList &origins);
// Inserts the row (the fixed columns named; the colour columns keep 0; the origin of a part made in
// this company alone) in a transaction of its own; the key must be free (reported otherwise). Returns pt_no used.
qint64 InsertPart(const QString &db, PartRow row);
// The insert alone, for a caller that holds the transaction.
qint64 InsertPartRow(const QString &db, PartRow row);

std::optional<PartRow> ReadPart(const QString &db, const QString &field);
std::vector<PartRow> ReadPartsOfGroup(const QString &db, qint64 group);
std::vector<PartRow> ReadSelectionGroups(const QString &db);
std::vector<PartRow> ReadSelectionMembers(const QString &db, qint64 selectionGroup);
// Next part key: largest pt_field + 1, four digits.
QString NextPartKey(const QString &db);

// Per-colour values of a part; colour "00" reads the no-colour columns.
double PartPrice(const QString &db, const QString &field, const QString &colour);
double PartCost(const QString &db, const QString &field, const QString &colour);

// Units of count.
struct UnitRow {
    qint64 no = 0;
    QString tag;   // "0" counted, "1" by length
    QString desc;
};
std::vector<UnitRow> ReadUnits(const QString &db);
// Adds a unit under largest un_no + 1 (read inside the transaction). Tag must be "0" or "1"; a
// blank name is refused with message 100 and nothing is stored.
// With the press's token, kept by the window until the outcome is known (base/WriteToken.h).
qint64 AddUnit(const QString &db, const QString &tag, const QString &desc, WriteToken &token);

// The lists of parts and part numbers, in the key-list table (DeclareKeyList); shell/KeyLists.h calls
// it at each start.
void DeclarePartKeyLists();

}  // namespace qv::catalogue

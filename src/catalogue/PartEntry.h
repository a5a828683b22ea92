#pragma once
// The part editor's entry and save: an entry checked at the add (13 for a missing name, 109 for
// a missing or unfitting usage condition), and the save of the
// added parts and chosen pictures into every target database. Keys and record numbers are drawn
// at the save, under the group's draw lock, as the largest over every company of the group + 1
// (ReplayOptions::drawOver), so a part has one key and one number in the whole group whichever
// company's desk made it; a save repeated after a cancelled one passes over the rows it stored
// itself (its press), and a key another record took meanwhile anywhere in the group is drawn
// again inside the storing transaction.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "catalogue/PartTable.h"
#include "catalogue/SaveLedger.h"
#include "catalogue/TargetDatabases.h"

namespace qv::catalogue {

// What the counts beside the main unit and the sub-unit take (pt_unit, pt_uncl decimal(12,2)):
// a quantity of 0 or more with two decimals at most.
inline constexpr char kPartUnitCountKind[] = "money:0-9999999999.99";

// What the entry fields hold when the add button is pressed.
struct PartEntry {
    bool selectionLayout = false;  // the part group of the selection groups is chosen
    qint64 group = 0;
    QString name;
    QString partNo;
    int referenceKind = 0;         // selection-group layout: cboPartType position 0 ... 4
    QString selectionKind = QStringLiteral("-");  // part layout: chosen entry's kind "-", "0" ... "4"
    qint64 selectionNumber = 0;    // chosen selection group's number (0: none)
    QString typedUse;              // txtUse
    QString chosenUseCode;         // cboUse code
    int colourFlag = 1;
    // The counts as their boxes' kind (kPartUnitCountKind) read what was typed: never a text here.
    double unitCount = 0;
    QString mainUnit;
    double subCount = 0;
    QString subUnit;
    QString subUnitTag = QStringLiteral("0");
    QString incVat = QStringLiteral("I");
};

// The row the entry adds (pt_field and pt_no are drawn at the save). Throws QvError 13 for an
// empty name, 109 for a member whose usage condition is missing or does not fit its selection
// group (checked against the company database), 100 for a count outside its kind's range and for
// the rest.
PartRow ComposePart(const QString &db, const PartEntry &entry);

// A picture file's bytes, refused with 481 when they are no picture (53 when unreadable).
QByteArray ReadPictureFile(const QString &path);

struct PartSave {
    std::vector<PartRow> rows;  // added rows, image bytes set; field and no set by AssignPartKeys
    std::vector<std::pair<QString, QByteArray>> pictures;  // pictures for stored parts, by key
};

// Gives every row without a key the next key and record number, the largest over all targets
// + 1; a new selection group also gets the next selection number of its group over all targets.
void AssignPartKeys(const QStringList &targets, std::vector<PartRow> &rows);

// Draws the keys of the rows without one (AssignPartKeys over the targets and options.drawOver,
// under the group's draw lock), then writes the rows and pictures into each target in one
// transaction per database. A row the
// press says this save stored in a database is passed over there; a row whose key (or record
// number, or selection number) another record holds is given a new one while the save has stored
// it nowhere (the rows then carry it, and the press names the change), else refused with 132.
ReplayResult SaveParts(const QStringList &targets, PartSave &save, GroupPress &press, const ReplayOptions &options);

}  // namespace qv::catalogue

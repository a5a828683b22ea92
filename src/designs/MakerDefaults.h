#pragma once
// The pricing defaults of stored designs (table maker) as the window frmMaker edits them: the
// designs of a group or work type, the edits it records, and their save. Each recorded edit keeps
// its design and the value entered, so reloading the grid for another work type never writes one
// design's value into another. The save is whole or nothing: maker, the design's jobitem row (name,
// code) and its group's design-parameter table (code, where that table exists).
#include <QString>
#include <QStringList>
#include <vector>
#include "base/Grid.h"
#include "base/RecordVersion.h"

namespace qv {
class ClaimedPress;
}

namespace qv::designs {

// Grid mfgMaker: column 0 the design id, 1 code, 2 name, 3..7 mk_3..mk_7 as "#,##0.00".
constexpr int MakerCols = 8;
void LayoutMakerGrid(GridModel &grid);
// What a pricing default takes, as its grid column (and the design editor's box of the same
// default) declares it: 3 and 4 labour per square metre in money, 5 consumables and 6 operating
// costs a percent, 7 profit a percent that may pass 100 (a markup). Empty for other columns.
QString MakerColumnKind(int col);
// The maker rows whose design id begins with prefix (a group or a work-type key), in mk_id order,
// written into the grid (one empty data row when none); rows tinted. With `versions`, the version
// each design was read at is noted there (base/RecordVersion), but for the designs in editedKeys,
// whose first read stays.
void FillMakerGrid(GridModel &grid, const QString &db, const QString &prefix, ReadVersions *versions = nullptr,
                   const QStringList &editedKeys = {});
// Every maker row (the window's design count).
int MakerRowCount(const QString &db);

// The catalogue's groups (imggroup, in ig_no order) and the work types of one group (images, in
// im_no order), as the window chooses among them: key and name.
struct MakerChoice {
    QString key;
    QString desc;
};
std::vector<MakerChoice> MakerGroups(const QString &db);
std::vector<MakerChoice> MakerWorkTypes(const QString &db, const QString &groupKey);

// Records the edit of cell (row, col) of the grid when it changes the value: number columns
// compare as amounts with four decimals (an empty or unreadable starting text counts as 0); code and
// name compare exactly. Returns whether an edit was recorded. Throws QvError(100) for a number
// column whose text is not a number or is 10,000,000,000 or more (what mk_3 ... mk_7 hold), and for
// a code or name holding ";" or "|".
bool RecordMakerEdit(ChangeList &changes, const GridModel &grid, int row, int col, const QString &before);

// Writes the recorded edits in one transaction; the list is cleared only when everything was
// stored. Returns the number of statements run. A design whose version `read` noted is refused
// (RecordChanged, 140, naming that save) when it was saved at another desk since; the save notes
// the versions it leaves. `press` is the window's (base/ClaimedPress.h; none: one of its own): a
// commit never answered is asked after by its token, and found stored the designs stand at the
// versions its own write left.
int SaveMakerEdits(const QString &db, ChangeList &changes, ReadVersions &read, const QString &login,
                   ClaimedPress &press);

}  // namespace qv::designs

#pragma once
// The gypsum-ceiling and composite-cladding designer (frmJobGypsum) without its window: the kind
// told by the work-type key ("…gyp" gypsum, "…cmp" composite), the lists it offers (designs, frame
// groups and their profiles, boards of the kind, anchors), the work-set grid mfgJob, and the item
// row it gives the job (a record the workspace writes). Codes are packed and read only by
// engine::GypsumItemCode;
// every work set carries its board's direction letter, "X" for gypsum, as the engine reads it.
// Everything is checked before the row is given: a refusal gives nothing.
#include <QString>
#include <array>
#include <map>
#include <optional>
#include <vector>
#include "base/GridModel.h"
#include "engine/ItemCode.h"
#include "engine/ItemDomain.h"
#include "items/GypsumBoards.h"
#include "items/ItemRows.h"
#include "items/MaterialLists.h"

namespace qv::items {

struct GypsumKind {
    bool composite = false;
    QString boardPrefix;  // "GF" gypsum boards, "GC" composite sheets
    QString family;       // ag_group and pt_use: "F" or "C"
};
// By the last three characters of the work-type key; nullopt for any other key.
std::optional<GypsumKind> GypsumKindOf(const QString &jobTypeCode);

inline const QString NoAnchorName = QStringLiteral("ไม่ใช้พุกเหล็ก");
inline const QString NoAnchorKey = QStringLiteral("xxxx");

struct GypsumLists {
    ListPair designs;  // mk_name / mk_cod of the work type's designs, by mk_id
    ListPair groups;   // ag_desc / ag_no of the kind's frame groups, by ag_no
    ListPair boards;   // "pt_desc (size ซม.)" / pt_field of the kind's boards, by pt_no
    ListPair anchors;  // "ไม่ใช้พุกเหล็ก"/"xxxx", then pt_desc / pt_field of the parts "G04"
    // A cladding's boards' sides by pt_field: a set's spacings are no wider (engine/ItemDomain.h).
    std::map<QString, engine::BoardSides> boardSides;
    int anchorIndex() const { return anchors.size() > 1 ? 1 : 0; }  // the first anchor part, if any
};
// The boards' sizes in the units' length (the login's).
GypsumLists LoadGypsumLists(const QString &db, const GypsumKind &kind, const QString &jobTypeCode,
                            const BoardUnits &units = {});
// al_desc / al_field of a frame group's profiles, by al_no.
ListPair FrameProfileList(const QString &db, const QString &groupNo);
// "pt_desc (120*240 ซม.)": the board's size text is its part number without the two-letter prefix.
QString BoardCaption(const QString &desc, const QString &partNo, const BoardUnits &units = {});

// The work-set boxes txtArea(0..8) in the order of mfgJob columns 1..9.
inline constexpr std::array<int, 9> WorkSetBoxOfColumn{{0, 1, 2, 3, 4, 5, 6, 8, 7}};
// Keys each box takes: soffit, count and the two angle boxes whole numbers only.
QString WorkSetBoxKeys(int box);

// How the work-set grid shows a set: a length column (told by the kind its box declares) in the
// login's unit, the unit named in its header; the item's code keeps whole centimetres whatever
// the grid shows. The default shows every column as the code keeps it, without a unit.
struct WorkSetUnits {
    std::array<bool, 9> length{};  // mfgJob columns 1..9
    int perCentimetre = 1;         // the login's length unit per centimetre
    QString label;                 // the login's unit ("มม.")
};

// Head_mfgJob: 11 columns, "ลำดับ" … "ฉากแผ่น" and the hidden board column 10; header and one empty row.
void LayoutWorkSetGrid(GridModel &mfgJob, const WorkSetUnits &units = {});
// The designer's work sets as the item's code keeps them (whole centimetres); the grid is their view.
using WorkSets = std::vector<engine::WorkSetCode>;

// Adding a work set (cmdAdd). set: the boxes txtArea(0..8) as their kinds read them, in whole
// centimetres, and the board list's id; group, board, profile: the visible list texts.
// Refusals: 100 on the first number the code cannot hold (Focus::Input, box index), then 100 on
// the first empty list of group, board, profile (Focus::Material, index 0, 2, 4). Accepted: the
// set is the last of `sets`; *row its row in the grid.
Refusal AddWorkSet(WorkSets &sets, const engine::WorkSetCode &set, const QString &group, const QString &board,
                   const QString &profile, int *row = nullptr);
// The sets in the grid: lengths in the login's unit as `units` tells, counts as kept.
void FillWorkSetGrid(GridModel &mfgJob, const WorkSets &sets, const WorkSetUnits &units = {});

// What the designer hands to OK.
struct GypsumEntry {
    bool composite = false;
    QString designId;      // cboEtcType(0)
    QString groupNo;       // cboCType(1)
    QString profileField;  // cboCType(5)
    QString anchorKey;     // cboBolt(0)
    int direction = 0;     // cboSetting: 0 "แนวตั้ง" (X), 1 "แนวนอน" (Y); gypsum always X
    QString caption;       // the window's caption, the work type's catalogue label ("name [n]")
    std::optional<int> editRow;  // EditRow: none for a new item
    int lengthMultiplier = 1;  // the login's length unit per centimetre (the row shows its sizes in it)
};

// OK: refusals in this order: 100 without a work set (Focus::AddButton); 107 for a list left
// without a choice (design: Focus::DesignList; group, profile, anchor: Focus::Material with index
// 0, 4, 6); 100 for an EditRow that names no item row (Focus::AddButton); 100 for a set that does
// not pack. Accepted: the item row's record (its description the work type's name without the
// catalogue's count, columns 3-4 from the grid's last work set in the login's unit, column 5 the
// item's quantity: 1, or the edited row's own) in out.row, the code in out.itemCode and the row
// it goes to in out.targetRow. An edited row keeps its material selection.
Refusal AddGypsumItem(const JobRows &rows, const WorkSets &sets, const GypsumEntry &entry, PackedItem &out);

}  // namespace qv::items

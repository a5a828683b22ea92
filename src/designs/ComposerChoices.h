#pragma once
// What the piece composer's choice lists hold: the groups, profiles, parts and glass processes of
// the catalogue as the composer lists them, the design options and thicknesses, and the reference
// lists a work type gets (the full list of ten panel sets or the short one of set 1, and the glass
// width and height lists). The window fills its combos from these and runs the choice chain;
// nothing here touches a widget or writes anything.
#include <QString>
#include <QStringList>

namespace qv {
class GridModel;
}

namespace qv::designs {

// A visible list with its hidden twins on the same index.
struct ChoiceList {
    QStringList names;
    QStringList keys;     // al_field, pt_field, gc_code (empty for groups)
    QStringList numbers;  // ag_no, al_no, pt_no, gc_no
    bool isEmpty() const { return names.isEmpty(); }
};

// The option list's last entry and its code.
inline QString addOptionEntry() { return QStringLiteral("-------------- เพิ่มรายการตัวเลือก --------------"); }
inline QString addOptionCode() { return QStringLiteral("xx"); }
// The replacement section's first entry and its code.
inline QString noReplacementEntry() { return QStringLiteral("ไม่ระบุ Section ทดแทน"); }
inline QString noReplacementCode() { return QStringLiteral("xxxxx"); }

// Groups of kind "A" (profiles) or "P" (parts) in ag_no order.
ChoiceList ComposerGroups(const QString &db, const QString &kind);
// Profiles of a group in al_no order: "al_code al_desc" (withCode, the group choice) or al_desc
// alone (the material-kind change).
ChoiceList ComposerProfiles(const QString &db, const QString &groupNo, bool withCode);
// Parts of a group in pt_no order: "pt_untag-pt_partno pt_desc".
ChoiceList ComposerParts(const QString &db, const QString &groupNo);
// Glass processes in gc_no order: "gc_bypr-gc_desc". Throws QvError(3021) for an empty table.
ChoiceList ComposerGlassProcesses(const QString &db);
// The options offered to the work type's group and to "all" in xp_no order, followed by the add
// entry ("xx").
ChoiceList ComposerOptions(const QString &db, const QString &jobTypeCode);

// Reference lists by the work-type key: the full list unless the key ends in "xx" (and neither
// begins with "hug" nor has "sr" as its second and third characters).
bool UsesFullReferenceList(const QString &jobTypeCode);
// Glass lists: the full ones when the key ends in "dsn" or "xd" or has "sr" as its second and
// third characters, the short ones for every other key.
bool UsesFullGlassLists(const QString &jobTypeCode);
// A glass reference list: its dimension entries, then the entry of every row whose position code
// (column XY) is exactly "X" (horizontal) or "Y" (vertical).
QStringList GlassReferenceList(const GridModel &grid, bool full, bool horizontal);
// The rows a design option can act on (cboBuffItem): the entry of every part, sash and frame row.
QStringList OptionTargetList(const GridModel &grid);

}  // namespace qv::designs

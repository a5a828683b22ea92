#pragma once
// The material choices of the item dialog (frmJobDetail) and of the bulk spec change
// (frmChangeSpec): main and second colour, frame and sash thickness from the colour's ac_thick,
// glass type and the glass specs (glsprice items) of that type. Each choice is a pair of lists on
// the same positions: the names shown and the ids packed into the item code. The cascades
// (colour -> thicknesses, glass type -> glass specs) are plain functions here; the two windows
// only put the entries into their combo boxes. Reads the company database, writes nothing.
#include <QString>
#include <QVariant>
#include <vector>

namespace qv::items {

struct ListEntry {
    QString name;  // shown
    QString id;    // hidden list: ac_id, at_id, gt_id, gp_msktype
};
using ListPair = std::vector<ListEntry>;

inline const QString NoColourName = QStringLiteral("ไม่ระบุอลูมิเนียม");
inline const QString NoColourId = QStringLiteral("AN");
inline const QString NoGlassName = QStringLiteral("ไม่ระบุกระจก");
inline const QString NoGlassId = QStringLiteral("GN");
inline const QString NotGivenName = QStringLiteral("ไม่ระบุ");

// The rows of a statement as a list pair: nameField shown, idField hidden ("" for NULL).
ListPair ReadListPair(const QString &db, const QString &sql, const QVariantList &binds, const QString &nameField,
                      const QString &idField);

// "ไม่ระบุอลูมิเนียม"/"AN", then every alucolor row by ac_no as ac_desc + separator + suffix
// (the item dialog joins "(สีหลัก)" without a blank, the bulk change with one).
ListPair ColourList(const QString &db, const QString &suffix, const QString &separator = QString());

// The frame and sash thicknesses of a colour: for each element e of its ac_thick, the aluthick row
// at_no = e + 1, in ac_thick's order ("กรอบวงกบ " / "กรอบบาน " + at_desc, at_id). A colour without
// an alucolor row ("AN") gives the single entry "ไม่ระบุ"/"AN" in both. An empty ac_thick gives
// empty lists. Throws QvError: 94 for a null ac_thick, 13 for an element that is no number,
// 3021 for an element without its aluthick row.
struct Thicknesses {
    ListPair frame;
    ListPair sash;
};
Thicknesses ThicknessLists(const QString &db, const QString &colourId);

// "ไม่ระบุกระจก"/"GN", then every glstype row by gt_no (gt_desc, gt_id).
ListPair GlassTypeList(const QString &db);
// The glsprice rows of a glass type by gp_no (gp_desc, gp_msktype); none: "ไม่ระบุ"/"GN".
ListPair GlassSpecList(const QString &db, const QString &glassTypeId);

// A position of SpecIndexString (1-based field 1..6, two digits each) as a whole number; -1 when
// the text has no such two digits.
int SpecIndexField(const QString &specIndex, int field);

}  // namespace qv::items

#pragma once
// The tempered-glass designer (frmJobTemper) without its window: the tempered designs of a work
// type with their comment and picture (decoded in memory, never through a file), the glass types
// and their thickness lines, the drilling and notch positions of the grid mfgTemper, and the item
// row it gives the job (a record the workspace writes). Codes are packed and read only by
// engine::TemperedGlassCode (282 characters); lengths are typed in the login's unit and packed with
// engine::packLength. A value its field cannot hold is refused rather than written.
#include <QImage>
#include <QString>
#include <array>
#include "base/GridModel.h"
#include "items/ItemRows.h"
#include "items/MaterialLists.h"

namespace qv::items {

// ji_name / ji_jobid of the work type's designs, by ji_no.
ListPair TemperDesignList(const QString &db, const QString &jobTypeCode);
struct TemperDesign {
    QString comment;  // ji_comment ("" when NULL or no row)
    QImage picture;   // null when the design has no picture or its bytes are none
};
TemperDesign LoadTemperDesign(const QString &db, const QString &designId);
// gp_desc / gp_msktype of a glass type's thickness lines, by gp_no.
ListPair TemperThicknessList(const QString &db, const QString &glassTypeId);

// The position list cboJobTemper(3): "", "ระยะ 1" … "ระยะ 10".
QStringList PositionNames();
// 3 columns: the hidden number, "รายการ", "ระยะ (" + the login's unit + ")"; header and one row.
void LayoutPositionGrid(GridModel &grid, const QString &lengthUnitLabel);
// cmdAdd: position (1..10) with its distance as typed. Refusals: 13 for no position
// (Focus::Material, 3) or a distance that is no number (Focus::Value); 100 for a distance its
// field cannot hold (Focus::Value); 123 for a position already listed (Focus::Material, 3).
Refusal AddPosition(GridModel &grid, int position, const QString &distance, int lengthMultiplierX,
                    int *row = nullptr);

struct TemperEntry {
    QString designId;     // cboSpec(0)
    QString designName;   // cboJobTemper(0)
    QString glassTypeId;  // cboSpec(1)
    QString glassSpecId;  // cboSpec(2)
    std::array<QString, 4> sizes;  // txtScale(0..3): A, B, C, D in the login's unit
    QString sheets;       // txtScale(4)
    QString editRow;
};
// OK. Refusals in this order: 107 for a design, glass type or thickness list without a choice
// (Focus::DesignList; Focus::Material 1, 2); 100 for a size that is no number or does not fit its
// six digits (Focus::Input, box), for A or B not above 0 (Focus::Input), for sheets that are not
// a whole number above 0 (Focus::Input, 4); 100 for a listed distance that does not fit
// (Focus::Value); 100 for an EditRow naming no item row (Focus::AddButton). Accepted: the row's
// record in out.row for out.targetRow, the code in out.itemCode.
Refusal AddTemperItem(const JobRows &rows, const GridModel &positions, const TemperEntry &entry, int lengthMultiplierX,
                      PackedItem &out);
// A packed length as the login's unit shows it (1205 at 10 gives "120.5").
QString ShownLength(qint64 packed, int lengthMultiplierX);

}  // namespace qv::items

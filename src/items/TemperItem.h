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
// The positions the clerk listed: the grid mfgTemper shows them, `distances` keeps each (by slot
// 1..10) packed as the code keeps it, so that the add step reads no cell.
struct TemperPositions {
    GridModel grid;
    std::array<std::optional<qint64>, 10> distances;
};
// cmdAdd: position (1..10) with its distance as its box read it (in the login's unit). Refusals:
// 13 for no position (Focus::Material, 3) or a distance that is none (Focus::Value); 100 for a
// distance its field cannot hold (Focus::Value); 123 for a position already listed (Focus::Material, 3).
Refusal AddPosition(TemperPositions &positions, int position, const engine::InputNumber &distance, int lengthMultiplierX,
                    int *row = nullptr);

struct TemperEntry {
    QString designId;     // cboSpec(0)
    QString designName;   // cboJobTemper(0)
    QString glassTypeId;  // cboSpec(1)
    QString glassSpecId;  // cboSpec(2)
    // txtScale(0..3): A, B, C, D as their boxes read them (A and B by the pane's domain), in the
    // login's unit; txtScale(4) by its kind. The add step reads no text again.
    std::array<engine::InputNumber, 4> sizes;
    engine::InputNumber sheets;
    std::optional<int> editRow;  // EditRow: the row being edited, none for a new item
};
// OK. Refusals in this order: 107 for a design, glass type or thickness list without a choice
// (Focus::DesignList; Focus::Material 1, 2); 100 for A or B outside the pane's domain
// (Focus::Input), for a size that is none or does not fit its six digits (Focus::Input, box), for
// sheets that are not a whole number above 0 (Focus::Input, 4); 100 for an EditRow naming no
// item row (Focus::AddButton). The listed distances were held when listed. Accepted: the row's
// record in out.row for out.targetRow, the code in out.itemCode.
Refusal AddTemperItem(const JobRows &rows, const TemperPositions &positions, const TemperEntry &entry, int lengthMultiplierX,
                      PackedItem &out);
// A packed length as the login's unit shows it (1205 at 10 gives "120.5").
QString ShownLength(qint64 packed, int lengthMultiplierX);

}  // namespace qv::items

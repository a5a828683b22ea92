#pragma once
// What the item pop-up's commands check and do on the item grid (no dialog here): which row a
// command may act on, deleting an item, the calculation detail's checks, and the texts of the
// hand-over sheet.
#include <QString>
#include "base/GridModel.h"

namespace qv::job {

class JobWorkspace;

// The refusal of the commands that need an item row: message box "กรุณาจัดทำรายการแบบงานอย่างน้อย
// 1 รายการ", title "ไม่พบข้อมูลที่ต้องการแก้ไข".
void ShowEmptyRowRefusal();

// True when the row is an item row the single-row commands may act on: 1 .. Rows-2 with its
// number in column 0. Row 0 (no left press yet) and the totals row are never one.
bool IsPopupItemRow(const JobWorkspace &ws, int row);

// The row commands' gate: shows the empty-row refusal and returns false unless the row is an item
// row. (Calculation detail, edit, spec change of one item, delete.)
bool CheckPopupRow(const JobWorkspace &ws, int row);
// The spec change of all items needs only an item in the job (row 1).
bool CheckJobHasItems(const JobWorkspace &ws);

// The calculation detail's second check: the row must have a discount figure (column 10),
// otherwise message 100. Returns true when the detail may run.
bool CheckDetailRow(const JobWorkspace &ws, int row);

// Deletes item row `row` (no question): the items after it take their new numbers, the totals row
// shows what the remaining items add up to (an empty row when none remain), PriceRunLastRow goes
// down by one. Returns false (with the empty-row refusal) when the row is no item row.
bool DeleteItemRow(JobWorkspace &ws, int row);

// The hand-over sheet's texts of an item row.
struct HandOverTexts {
    QString refer;     // lblRefer: JobDocNo
    QString item;      // txtDesc(0): description
    QString material;  // txtDesc(1): colour and thickness text + " " + glass text
};
// Reads the colour, thickness and glass names of the row's item code. A row without an item
// gives message 108 and returns false.
bool ReadHandOverTexts(const QString &companyDb, const JobWorkspace &ws, int row,
                       const QString &jobDocNo, HandOverTexts &out);

}  // namespace qv::job

#pragma once
// The design grid mfgProduce filled from a stored design, and the checks a design passes before
// it is stored. Opening turns each piece record into the 49 cells the editor shows: codes become
// words (xEtcString), the catalogue gives each piece its material name, stored lengths are shown
// in the login's unit (LengthMultiplier), and the rows are shaded. Opening a design and saving it
// unchanged stores the same records. Works on the grid model, never on a widget.
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>
#include "engine/PieceRecord.h"

namespace qv {
class GridModel;
}

namespace qv::designs {

// Zebra colour of the odd data rows; rows with status "0" are grey over it.
inline QColor designRowTint() { return QColor(242, 148, 153); }

// The word of a code as the composer writes it: operators, material and piece kinds, the 47
// dimension references, and for a number other than 0 the row's column 5 and 8 of the grid as it
// is now ("ไม่ระบุ" for 0). Throws QvError(13) for any other text.
QString xEtcString(const QString &code, const GridModel &grid);
// As xEtcString, but an empty word for a code without one.
QString wordOrEmpty(const QString &code, const GridModel &grid);

// The composer lists opening reads: option names and numbers on one index (cboOption), the
// thickness names ("ไม่ระบุ" first, cboFixThick(0)).
struct DesignLists {
    QStringList optionNames;
    QStringList optionCodes;
    QStringList thickNames;
    QStringList thickCodes;   // at_id on the index of thickNames ("00" for "ไม่ระบุ")
};
// The lists as the composer fills them for a work type: options of xoption for "all" and the
// work type's group, thicknesses of aluthick in at_no order without the last one.
DesignLists LoadDesignLists(const QString &db, const QString &jobTypeCode);

// The material name of a piece by its material kind ("A", "P", "J") and catalogue key; empty when
// the catalogue has none.
using MaterialNameLookup = std::function<QString(const QString &kind, const QString &key)>;
MaterialNameLookup CatalogueMaterialNames(const QString &db);

// Lays out an empty grid: 49 columns, widths (twips / 15 as pixels), alignment and headers.
void LayoutDesignGrid(GridModel &grid);
// Empties the grid to its header and one empty data row, as the editor starts.
void ClearDesignGrid(GridModel &grid);

// xJobOpen: the grid becomes the design's rows (header, rows 1..n); nothing of the rows shown
// before stays. Throws QvError(9) for a record whose number fields cannot be read (an unreadable
// design must not open, so it cannot be saved over).
// `form` is how the records hold a glass row's step (OpenedDesign::ruleForm): a length is shown in
// the login's unit, a divisor or factor as the number typed.
void FillDesignGrid(GridModel &grid, const std::vector<engine::PieceRecord> &records, engine::RuleForm form,
                    int lengthMultiplier, const DesignLists &lists, const MaterialNameLookup &materialName);
// Zebra tint of the data rows and grey rows of status "0".
void ShadeDesignRows(GridModel &grid);

// Number of data rows that hold a piece (0 for the empty grid).
int DesignRowCount(const GridModel &grid);

// A save is refused with QvError(100) naming the row when a row refers to a line that does not
// exist (length, count and option-effect references, and a glass row's width reference), or when
// a text that goes into a record holds ";" or "|".
void CheckDesignRows(const GridModel &grid);

// The columns the grid's in-cell editors change (description, references, operators, amounts,
// counts, cut angle).
bool IsDesignCellEditable(int col);
// Completes an in-cell edit of (row, col): an operator word also writes its code into the column on
// its left, a reference entry ("nnn- word") leaves its word in the cell and its code in column 29.
// A description holding ";" or "|" is refused with QvError(100) and the cell gets `before` back.
void ApplyDesignCellEdit(GridModel &grid, int row, int col, const QString &before);

// --- Row commands of the grid's pop-up menu ------------------------------------------------------

// The row-edit state: the row the composer replaces next (0: none) and the rows taken into the
// row-edit command since the last save (first entry 0 until one is).
struct RowEditState {
    int editRow = 0;
    QList<int> editedRows{0};
};
// Takes row into the row-edit command (painted yellow); the row edited before gets its zebra tint
// back. A row that is no data row (none selected) does nothing: false.
bool BeginRowEdit(GridModel &grid, RowEditState &state, int row, bool editMode);
// Deletes data row k: the rows below move up, columns 0 and 45 are renumbered, references are kept
// as they are (a save refuses one to a line that no longer exists). The only row leaves the empty
// grid. An edit of row k ends; an edit further down follows its piece.
void DeleteDesignRow(GridModel &grid, RowEditState &state, int k);
// Deletes the last row; QvError(13) unless the selected row is the last one.
void DeleteLastDesignRow(GridModel &grid, RowEditState &state, int selectedRow);
// Drag reorder: moves data row `from` to position `to` (the rows between shift by one); references
// keep their numbers. An edit follows its piece. Columns 0 and 45 are renumbered when the drop ends
// (RenumberDesignRows).
void MoveDesignRow(GridModel &grid, RowEditState &state, int from, int to);
void RenumberDesignRows(GridModel &grid);
// Leaves the empty grid and ends any edit.
void DeleteAllDesignRows(GridModel &grid, RowEditState &state);

// The composer's reference lists: the 47 dimension entries (full) or 11 (short), then one entry
// "nnn- ( name / description )" per row of the kinds given ("PWF" full, "WF" short).
QStringList ReferenceList(const GridModel &grid, bool full);

}  // namespace qv::designs

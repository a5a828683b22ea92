#pragma once
// The board list of gypsum and composite work (frmPartGypsum) without its window: the boards of a
// kind listed by their part-number prefix ("GF" gypsum boards, "GC" composite sheets), new boards
// added to the grid, and the save that stores them in partprice. The save draws each new row's key
// (largest pt_field + 1) and pt_no (largest + 1) under a lock, in one transaction: a failure
// stores none of the rows, which stay new in the grid, so a retry stores each once.
#include <QString>
#include <vector>
#include "base/GridModel.h"
#include "base/WriteToken.h"
#include "items/ItemRows.h"

namespace qv::items {

struct BoardRow {
    QString key;       // pt_field
    QString desc;      // pt_desc
    QString sizeText;  // pt_partno without its prefix: "120*240"
};
// Every part whose pt_partno begins with the prefix, by pt_no (pt_use is not tested).
std::vector<BoardRow> LoadBoards(const QString &db, const QString &prefix);

// How the board grid shows a size: in the login's unit, named in its header. The part number
// keeps centimetres (a hidden column holds the size as stored).
struct BoardUnits {
    QString label = QStringLiteral("ซม.");
    int perCentimetre = 1;
};
// A stored size text ("120*240", centimetres) in the units' length: "1200*2400" in millimetres.
QString ShownBoardSize(const QString &sizeText, const BoardUnits &units);
// H_Gypsum: the hidden key, "รายการ", "ขนาด กxย (unit)", the hidden stored size; header and one empty row.
void LayoutBoardGrid(GridModel &grid, const BoardUnits &units = {});
// The listed boards in the grid, shaded; returns their count (ListedBoardRows).
int FillBoardGrid(GridModel &grid, const std::vector<BoardRow> &rows, const BoardUnits &units = {});

// The largest width or length of a board in centimetres (the count the composite calculation reads).
inline constexpr double kLargestBoardSize = 32767;

// Width "*" length, each in its shortest form (0120 gives 120, 120.50 gives 120.5).
QString BoardSizeText(const QString &width, const QString &length);
// cmdAdd. Refusals: 104 for an empty description (Focus::DesignList); 100 for a width, then a
// length, that is empty, a lone point, whose whole part is 0 or that is past kLargestBoardSize
// (Focus::Input, 0 or 1). Accepted:
// the board as a new row (no key until it is stored), shaded; row is the grid row.
// width and length in centimetres.
Refusal AddBoard(GridModel &grid, const QString &desc, const QString &width, const QString &length,
                 int *row = nullptr, const BoardUnits &units = {});

// OKButton. The rows after listedRows are stored as boards of materialType ("F" or "C") with the
// part number "G" + materialType + size text. Returns the number stored (0: nothing to store).
// Throws QvError for a failure (100 when no four-digit key is left); nothing is then stored and
// the grid is as it was. Stored rows get their keys in column 0 and listedRows grows past them.
// A board is a part: its key and number are drawn over every company of `group` (the login's
// group, catalogue::DrawDatabases; empty: db alone) under the group's draw lock, so they name this
// board in the whole group.
int SaveBoards(const QString &db, GridModel &grid, int &listedRows, const QString &materialType,
               const QStringList &group = {});
// The same with the press's token, kept by the window until the outcome is known (base/WriteToken.h):
// a press again after message 138 finds the boards its first press stored, never stores them twice.
int SaveBoards(const QString &db, GridModel &grid, int &listedRows, const QString &materialType, const QStringList &group,
               WriteToken &token);

}  // namespace qv::items

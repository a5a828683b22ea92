#pragma once
// The board list of gypsum and composite work (frmPartGypsum) without its window: the boards of a
// kind listed by their part-number prefix ("GF" gypsum boards, "GC" composite sheets), new boards
// added to the grid, and the save that stores them in partprice. The save draws each new row's key
// (largest pt_field + 1) and pt_no (largest + 1) under a lock, in one transaction: a failure
// stores none of the rows, which stay new in the grid, so a retry stores each once. Whatever the
// number of boards, the save sends the same few statements: one insert of every row and one note
// of each list's largest key, together.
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

// What a size box takes, declared in the login's unit (1 cm, 10 mm): a length whose whole part in
// centimetres is at least 1 and that is no larger than kLargestBoardSize, with the length's decimals.
QString BoardSizeDeclaration(int lengthMultiplier);

// Width "*" length in centimetres, each in its shortest form (120.50 gives 120.5).
QString BoardSizeText(double width, double length);
// The description's check of cmdAdd, asked before the sizes: 104 for an empty one (Focus::DesignList).
Refusal CheckBoardDescription(const QString &desc);
// cmdAdd, with the sizes as their boxes read them, in centimetres. Refusals: CheckBoardDescription;
// 100 for a width, then a length, below 1 or past kLargestBoardSize (Focus::Input, 0 or 1).
// Accepted: the board as a new row (no key until it is stored), shaded; row is the grid row.
Refusal AddBoard(GridModel &grid, const QString &desc, double width, double length, int *row = nullptr,
                 const BoardUnits &units = {});

// OKButton. The rows after listedRows are stored as boards of materialType ("F" or "C") with the
// part number "G" + materialType + size text. Returns the number stored (0: nothing to store).
// Throws QvError for a failure (100 when no four-digit key is left); nothing is then stored and
// the grid is as it was. Stored rows get their keys in column 0 and listedRows grows past them.
// A board is a part: its key and number are drawn over every company of `group` (the login's
// group, catalogue::DrawDatabases; empty: db alone) under the group's draw lock, so they name this
// board in the whole group; a company of the group another program holds is drawn without
// (catalogue::GroupDraw), and named in `drawnWithout` for the window to tell (145).
int SaveBoards(const QString &db, GridModel &grid, int &listedRows, const QString &materialType,
               const QStringList &group = {});
// The same with the press's token, kept by the window until the outcome is known (base/WriteToken.h):
// a press again after message 138 finds the boards its first press stored, never stores them twice.
int SaveBoards(const QString &db, GridModel &grid, int &listedRows, const QString &materialType, const QStringList &group,
               WriteToken &token, QStringList *drawnWithout = nullptr);

}  // namespace qv::items

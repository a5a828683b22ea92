#pragma once
// What the material run and the cutting run return: one record per line of the aluminium, parts
// and glass lists and one per piece of the cutting list, each with the figures and texts its list
// shows, the whole stamped with the versions of the item rows and of the job the run read (and the
// catalogue's checksums, when it read prices). The runs make these; whoever holds the job keeps
// them, tells by the stamp whether they are current, and the job window's list grids show them
// (job/ListGrids.h).
// No widget, no database here.
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>
#include "base/Numeric.h"

namespace qv::engine {

// The versions a run read: of every item row's inputs (by row, index 0 unused) and of the job as
// a whole. made is false for lists no run made.
struct RunStamp {
    std::vector<quint64> rows;
    quint64 job = 0;
    bool made = false;
    // The server's checksums of the catalogue tables the run read its prices from
    // (CatalogueCache::tableSums); empty when none were taken.
    QStringList catalogue;
    QString catalogueDb;  // the company whose catalogue they are
};

// One line of a material list. Quantity and stock are the texts the list shows (a parts line's
// quantity carries its unit: "2.5 กล่อง"); money is per unit, the amount the line's. The clerk's
// tick and an aluminium line's edited bars and price are the workspace's operations on the line,
// so the prints read what the grid shows.
struct MaterialLine {
    QString item, unit, stock, quantity;
    double price = 0, discount = 0, amount = 0;  // discount: percent, aluminium lines only
    QString field, priceColumn;                  // aluminium profiles: al_field, price column
    qint64 version = 0;                          // aluminium: the profile's version as the list read it
    bool ticked = true;                          // printed and ordered
};

// The glass lines a listing made, by the entry text each was made of (its index in `lines`): a
// pane's entry names its glass, sheet, pieces, price and item, and with the catalogue read and the
// glass stock it names its whole line, so a later listing on both takes an entry it holds from
// here instead of making its line again.
struct GlassLines {
    QHash<QString, size_t> at;
    std::vector<MaterialLine> lines;
};

// The three lists of a material run and the weight of the listed bars. ok is false when a failure
// ended the run or the fill (its message shown; the lines made so far are kept).
struct MaterialListsRecord {
    std::vector<MaterialLine> aluminium, parts, glass;
    Fixed aluWeight;  // kilograms
    bool ok = true;
    RunStamp stamp;
};

// One piece of the cutting list: an aluminium length or a glass pane of an item row. The piece
// keeps its figures as numbers and its own texts; the texts made from its figures (its size, cut
// size, angle and quantity) are made when a view or a print asks, so that a run of thousands of
// pieces formats none of them, and no print reads a number back from text (the view writes them
// as the list shows them, CutPieceText). A piece whose listing failed part way keeps what it got:
// the figures not reached stay empty, cutOrder and itemNo 0.
struct CutPiece {
    int itemRow = 0;     // the item row of mfgPrice it was cut for
    int no = 0;          // the running number of the run, 1.. in run order ("ลำดับ")
    bool ticked = true;  // the clerk's choice: printed
    bool glass = false;  // a glass pane ("G" where a profile shows its al_no)
    bool angled = false; // the angle reached: shown as angleValue and "องศา"
    QString code, design, item, desc, offcut;
    int cutOrder = 0;    // 1.. within its item
    int itemNo = 0;      // the item's number (column 0 of its row)
    QString sheetSize, angleValue, spec;
    QString paneSize;                 // a pane's size as listed, which is its cut size too
    std::optional<Fixed> length;      // a profile's length in the login's unit
    const QString *lengthUnit = nullptr;  // the unit its size names (CutLengthUnit), none shown when null
    std::optional<qint64> count;     // pieces or panes for the job
    std::optional<Fixed> barLength;  // a profile's stock bar in millimetres
    std::optional<qint64> alNo;      // a profile's al_no
    // Listed in full: the run reached the piece's last figures.
    bool listed() const { return cutOrder > 0 && itemNo > 0; }
    // The texts of its figures as the list shows them: "120.5 ซม." or the pane's size, "120.5"
    // (the pane's size), "45 องศา", "1,234 ท่อน" or "2 แผ่น"; empty for what the run did not reach.
    QString size() const;
    QString cutSize() const;
    QString angle() const;
    QString quantity() const;
};

struct CuttingListRecord {
    std::vector<CutPiece> pieces;
    bool ok = true;
    RunStamp stamp;
};

}  // namespace qv::engine

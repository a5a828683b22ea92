#pragma once
// The cutting list mfgCut of the job window: one row for every aluminium piece line and every
// glass pane line of every design item, with length or pane size, cut angle, pieces for the job
// and, for aluminium, the off-cuts in stock long enough to cut the piece from. The design's names
// stay: HCut lays the grid out, Cut_Report appends the rows of the item just calculated.
//
// Works on the grid model and on the catalogue the run read once; nothing is written to a
// database. Items of the fixed calculators (gypsum, composite, glass processing) give no rows.
#include <QHash>
#include <QString>
#include <functional>
#include <span>
#include <type_traits>
#include <utility>
#include "base/GridModel.h"
#include "engine/Engine.h"
#include "engine/ListRecords.h"

namespace qv::engine {

// Columns of mfgCut (19); 2 and 10 to 18 are hidden and carry what the production prints read.
namespace CutCol {
enum : int {
    Tick = 0, No, Code, Design, Item, Size, Angle, Qty, Desc, Offcut, CutOrder, ItemNo, SheetSize,
    CutSize, Count, AngleValue, BarLength, Spec, AlNo,
    Columns  // 19
};
}

// Header texts, widths (twips), alignments of mfgCut; rows are left as they are.
void HCut(GridModel &mfgCut);

using CutProgress = std::function<void(int value, int maximum, const QString &label)>;

// Appends the rows of the item in row e.s.CurrentRow, which the engine has just calculated.
// listRow is the last written data row (0 before the first item of a run) and is advanced.
// Returns false when a failure ended the item's listing (message shown, CalcErrorShown "1";
// rows written stay, the row being written keeps what it got).
bool Cut_Report(Engine &e, GridModel &mfgCut, int &listRow, const CutProgress &progress = {});

// The off-cut text of one aluminium piece: every alustock row of the profile, thickness and
// colour whose length (cm) lies in [piece, piece + allowance], in as_no order, each as
// "พบเศษ <length in the login's unit> <unit> จำนวน <count> ท่อนที่<place>".
QString OffcutText(CatalogueCache &catalogue, const RunSettings &cfg, const QString &alField,
                   const QString &thickId, const QString &colourId, Fixed pieceLength);

// The text of a piece in column `col` of mfgCut (CutCol), as the list shows it: its running
// number, its tick, its texts, its numbers written as the run writes them ("#,##0" counts, plain
// bar lengths, the al_no or "G"); empty for what the run did not reach.
QString CutPieceText(const CutPiece &piece, int col);

// The unit a profile piece's size names, kept for the program's life (CutPiece::lengthUnit).
const QString *CutLengthUnit(const QString &label);

// The texts of one list's pieces, each as CutPieceText makes it, the text of a figure made once
// for the list: thousands of pieces share a few hundred lengths, counts and angles, and every
// cell that shows one holds a copy of the one text instead of a text of its own.
class CutTexts {
public:
    QString text(const CutPiece &piece, int col);

private:
    template <class Key>
    const QString &made(QHash<Key, QString> &texts, const std::type_identity_t<Key> &key, const CutPiece &piece, int col);
    QHash<std::pair<qint64, const QString *>, QString> sizes_;  // by length and unit
    QHash<qint64, QString> cutSizes_, barLengths_;               // by Fixed raw
    QHash<std::pair<qint64, bool>, QString> quantities_;         // by count, and pane or bar
    QHash<qint64, QString> counts_, numbers_;                    // "#,##0"; running numbers, al_no
    QHash<QString, QString> angles_;                             // by the angle's own text
};

// Writes a piece into row `row` of mfgCut (every column but the tick), its texts made by `texts`,
// the one for every piece of the list.
void WriteCutPiece(GridModel &mfgCut, int row, const CutPiece &piece, CutTexts &texts);

// The cutting run: every item that is not an extra charge calculated (mode "C") and its pieces
// listed, the job-wide totals emptied. ok false when an item reported a failure (the pieces listed
// so far are kept).
// earlier: the pieces an earlier list gave the item just taken at `row`, when that list was made
// of the same item, names, catalogue read and off-cut stock (none otherwise): the run lists them
// again under this run's running numbers instead of listing the item anew.
using EarlierPieces = std::function<std::span<const CutPiece>(int row, const Engine &engine)>;
CuttingListRecord RunCuttingRecords(Engine &engine, const CutProgress &progress = {}, const EarlierPieces &earlier = {});

}  // namespace qv::engine

#pragma once
// The glass production sheet of tempered-glass items (cmdGlsTemper, "พิมพ์รายการผลิตกระจกแปรรูป"):
// per item a job row (its text and its design's picture) and per cutting-list row of the item a
// glsproduce row (glass, sizes A-D, the ten drilling/notch distances, six process slots, cut size
// and quantity), shown through the template stored with the item's design (maker.mk_report).
// Every piece of the cutting list that belongs to an item is staged, ticked or not, in the list's
// order. Works on the job's item rows as the job keeps them (their records, JobWorkspace::itemRows)
// and the cutting list's pieces, never on a widget nor on the item grid's cell texts; every value
// bound, pictures as bytes.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <vector>
#include "engine/ListRecords.h"
#include "printing/JobDocuments.h"
#include "printing/ReportRun.h"

namespace qv::printing {

// 111 when the production-print right is denied, else 103 when the cutting list holds no piece
// (never calculated), else 0.
int GlassSheetRefusal(bool rightDenied, const std::vector<engine::CutPiece> &cut);

struct GlassSheetInput {
    QString programDir;
    QString companyDb;
    QString customerId;        // the customer whose name the sheet prints (cs_id); empty: no name
    QString head1, head5, head6, head7;  // from frmReferGlass ("-" when empty)
    QString pickedJobTag;      // report parameter 3: what the reference dialog's job pick left
    QString accountName;       // report parameter 4
    QString lengthUnitLabel;   // "ซม." or "มม."
};

// One design's sheet: its staged rows, template and parameters 1-13.
struct GlassSheet {
    QString designId;
    QList<QVariantList> jobRows;        // job: num, item, image, horimg, verimg, note, picture
    QList<QVariantList> glassRows;      // glsproduce, 26 values in table order
    ReportRequest request;
};

struct GlassSheetRun {
    QList<GlassSheet> sheets;  // one per tempered design, in the order of its first item
    // False when an item that is not tempered glass ended the run: its items before it are
    // staged, nothing is shown.
    bool complete = true;
};

// The process slots of a design: its 'J' rows of job<group> by jp_no, jp_xy, at most six;
// each gives the slot text (jp_desc) and the process name (gc_desc of jp_field). 9 for a
// seventh row, 3021 for a process code without glsprocess row.
struct ProcessSlot {
    QString text, name;
};
QList<ProcessSlot> ReadProcessSlots(const QString &companyDb, const QString &designId);

// Reads every item and cut piece first (nothing is staged when a fault is found): 5 for a
// malformed tempered code, 3021 for a missing glsprice, glsprocess, maker or customer row, 9 for
// a seventh process row. An item's text is its record's description, width and height as given,
// the unit and its glass. The pieces of an item are those whose item number is the item's.
GlassSheetRun ReadGlassSheets(const GlassSheetInput &in, const JobRows &items, const std::vector<engine::CutPiece> &cut);

// Empties job and glsproduce and stages the rows of one sheet in one transaction.
void StageGlassRows(const QString &programDir, const QList<QVariantList> &jobRows, const QList<QVariantList> &glassRows);

// The whole print after the reference dialog: reads, then for each sheet stages its rows and
// hands its request to show (which previews it). An incomplete run stages what came before the
// first item that is not tempered glass and shows nothing. Returns the number of sheets shown.
int RunGlassSheets(const GlassSheetInput &in, const JobRows &items, const std::vector<engine::CutPiece> &cut,
                   const std::function<void(const ReportRequest &)> &show);

}  // namespace qv::printing

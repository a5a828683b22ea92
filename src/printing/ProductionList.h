#pragma once
// The production list of a calculated job (cmdPrintDetail, "พิมพ์รายการผลิต"): one staging of the
// item rows (job), the cut-piece rows (produce, each naming its profile) with each profile's
// section picture once (producedie) and, by sort mode, the QR labels (qrcode, each naming its QR)
// with each distinct QR once (qrcodepicture) or the optimiser's stock list (stock), then the
// reports to preview in order. Works on the job's item rows as the
// job keeps them (their records, JobWorkspace::itemRows) and the cutting list's pieces (the
// clerk's ticks and order), never on a widget nor on the item grid's cell texts; every staged
// value is bound, pictures go in as bytes.
#include <QList>
#include <QString>
#include <functional>
#include <vector>
#include "engine/ListRecords.h"
#include "printing/JobDocuments.h"
#include "printing/ReportRun.h"

namespace qv::printing {

// "J", "T", "Q", "A", "O" by the list position of cboSortBy; "J" for any other position.
QString ProductionMode(int sortIndex);

// 111 when the right is denied, else 103 when the cutting list holds no piece, else 0.
int ProductionRefusal(bool rightDenied, const std::vector<engine::CutPiece> &pieces);

struct ProductionInput {
    QString programDir;
    QString companyDb;
    QString mode = QStringLiteral("J");
    ReferValues refer;                  // head1..head3 from the reference dialog ("-" when empty)
    QString accountName;                // report parameter 4 (every mode but "Q")
    QString lengthUnitLabel;            // "ซม." or "มม."
    int lengthMultiplierX = 10;         // packed lengths are the shown length times this
    int lengthMultiplier = 1;           // off-cut lengths are stored divided by this
    // The staging's steps (item rows, pieces, labels) for the clerk's progress bar: a label run
    // of a large job takes a few seconds. May be empty.
    std::function<void(int value, int maximum, const QString &label)> progress;
};

// The size lines of one item code in the login's unit: H1, H2, W1, W2, then per panel set
// W, H, HT, HB; every line but H1 starts with a line feed. Empty for items without size fields.
QString ProductionSizeText(const QString &itemCode, const QString &unitLabel, int lengthMultiplierX);
// The label set's texts of panel set n (1..10): W, H, HT, HB.
QString PanelSetLabel(int set, int field);

// The QR text of piece j of n of a cutting-list piece.
QString PieceQrText(const engine::CutPiece &cut, int piece, int count);

// Empties produce, producedie, job, qrcode, qrcodepicture and stock, stages every table of the mode
// in one transaction and returns the reports to show in order (mode "O": the pieces, then the stock
// list). Each item row is printed from its record (user code, description, size, glass). The pieces
// are printed in their order, the ticked ones only, each as the row of the list that shows it (ino:
// 1 for the first), naming its profile by its number (dieno; none for glass), whose section picture
// (default.jpg when it has none) producedie holds once; in mode "Q" each label names its QR, each
// distinct QR staged once in qrcodepicture. Throws the fault's number (13 for a printed piece its
// run did not list in full, 6 for a count or bar length past 16 bits, 3021 for a missing glass,
// profile or stock row, 100 for a bad spec); nothing is staged then.
QList<ReportRequest> StageProductionList(const ProductionInput &in, const JobRows &items,
                                         const std::vector<engine::CutPiece> &pieces);

// The QR picture (PNG bytes) of the last label staged; empty when there is none. The job window
// shows it in its hidden picture box picQRCode after a label run.
QByteArray LastQrLabel(const QString &programDir);

}  // namespace qv::printing

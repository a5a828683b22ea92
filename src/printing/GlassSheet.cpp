/*
 * Builds the production sheets for tempered glass. RunGlassSheets lets ReadGlassSheets turn the
 * item rows and cut pieces into one GlassSheet per design, then passes a sheet's rows to
 * StageGlassRows and its request to the caller's show. Reading is finished before the first
 * staging, so a missing row or malformed code is found while the staging tables still hold what
 * they held. The sheets share those tables, so staging and showing alternate sheet by sheet. An
 * item of another kind cuts the reading short, and the sheets collected so far are then staged
 * together without being shown.
 */
#include "printing/GlassSheet.h"

#include <QDir>
#include <QHash>
#include <QSqlDatabase>
#include "base/Database.h"
#include "base/Errors.h"
#include "base/Grid.h"
#include "base/Numeric.h"
#include "base/ServerWaits.h"
#include "engine/CuttingList.h"
#include "engine/Engine.h"
#include "engine/ItemCode.h"
#include "printing/JobDocuments.h"

namespace qv::printing {

namespace {

// An empty picture becomes a null typed as bytes, so the picture column gets null and not a
// zero-length image.
QVariant blob(const QByteArray &b) { return b.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(b); }

// The stored template path: a full path as the template link stores it, or one relative to the
// program folder (the demo's). An empty path is no template: the report engine refuses it.
QString templatePath(const QString &programDir, const QString &stored)
{
    if (stored.trimmed().isEmpty()) return {};
    QString p = stored.trimmed();
    // Both slash styles are brought to '/' before the absolute test, so "forms\a.rpt" ends as
    // "<programDir>/forms/a.rpt".
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QDir::isAbsolutePath(p)) return p;
    while (p.startsWith(QLatin1Char('/'))) p.remove(0, 1);
    return QDir(programDir).filePath(p);
}

// What a design contributes to its sheet; read once per design id in a run and shared by the items
// that use it.
struct Design {
    QByteArray picture;
    QList<ProcessSlot> processes;
    QString templatePath;
};

// fallback belongs to the caller and is passed to each design in turn, so once the default picture
// has been read, later designs without a picture reuse its bytes.
Design readDesign(const GlassSheetInput &in, const QString &designId, QByteArray &fallback)
{
    Design d;
    Recordset rs;
    OpenRecordset(in.companyDb, rs, QStringLiteral("select ji_bigimg from jobitem where ji_jobid=?"), {designId});
    if (!rs.eof()) d.picture = rs.bytes(QStringLiteral("ji_bigimg"));
    if (d.picture.isEmpty()) {
        if (fallback.isEmpty()) fallback = ReportFolderPicture(in.programDir, QStringLiteral("default.jpg"));
        d.picture = fallback;
    }
    d.processes = ReadProcessSlots(in.companyDb, designId);
    OpenRecordset(in.companyDb, rs, QStringLiteral("select mk_report from maker where mk_cod=?"), {designId});
    d.templatePath = templatePath(in.programDir, rs.textOr(QStringLiteral("mk_report")));  // no row: 3021
    return d;
}

}  // namespace

int GlassSheetRefusal(bool rightDenied, const std::vector<engine::CutPiece> &cut)
{
    if (rightDenied) return 111;
    if (cut.empty()) return 103;
    return 0;
}

QList<ProcessSlot> ReadProcessSlots(const QString &companyDb, const QString &designId)
{
    // A table name can't be a bound value, so it goes into the SQL text and has to pass the
    // identifier check first. Design "ABC00012" reads table jobABC.
    const QString table = Db::checkedIdentifier(QStringLiteral("job") + designId.left(3));
    // The slots and their process names in one read; a code glsprocess has no row for is known
    // by `named` and refused as before.
    Recordset rs;
    OpenRecordset(companyDb, rs,
                  QStringLiteral("select j.jp_desc,(select g.gc_desc from glsprocess g where g.gc_code=j.jp_field limit 1) gc_desc,"
                                 "exists(select 1 from glsprocess g where g.gc_code=j.jp_field) named "
                                 "from %1 j where j.jp_id=? and j.jp_tag='J' order by j.jp_no,j.jp_xy")
                      .arg(table),
                  {designId});
    QList<ProcessSlot> processes;
    for (; !rs.eof(); rs.moveNext()) {
        // Tested before the append, so six rows pass and the next one throws. ReadGlassSheets lays
        // out exactly six slots and would drop a seventh without notice.
        if (processes.size() == 6) throw QvError(err::Subscript, QStringLiteral("a seventh process row of %1").arg(designId));
        if (rs.integer(QStringLiteral("named")) == 0)
            throw QvError(err::NoCurrentRow, QStringLiteral("no glsprocess row for a process of %1").arg(designId));
        processes.push_back({rs.textOr(QStringLiteral("jp_desc")), rs.textOr(QStringLiteral("gc_desc"))});
    }
    return processes;
}

GlassSheetRun ReadGlassSheets(const GlassSheetInput &in, const JobRows &items, const std::vector<engine::CutPiece> &cut)
{
    GlassSheetRun run;
    QString customer;
    if (!in.customerId.isEmpty()) {
        Recordset rs;
        OpenRecordset(in.companyDb, rs, QStringLiteral("select cs_name from customer where cs_id=?"), {in.customerId});
        customer = rs.textOr(QStringLiteral("cs_name"));  // no row: 3021
    }
    const GlassNames glassNames(in.companyDb, items);
    QHash<QString, Design> designs;
    QHash<QString, int> sheetOf;
    QByteArray fallback;
    // r is the 1-based position in the job and becomes the job row's number; cut pieces are
    // matched by the item's own number instead.
    int r = 0;
    for (const job::ItemRow &item : items) {
        ++r;
        const engine::ItemInput &input = item.input;
        const QString &code = input.itemCode;
        // Stops at the first item of another kind: the sheets built so far stay in the run, and
        // the items after it are not looked at, so their faults don't surface.
        if (engine::itemKindOf(code) != engine::ItemKind::TemperedGlass) {
            run.complete = false;
            break;
        }
        const engine::TemperedGlassCode t = engine::TemperedGlassCode::unpack(code);
        const std::optional<QString> glass = glassNames.of(code);
        // Both answers of GlassNames::of are refused here: no value (the code names no glass) and
        // an empty name (no glsprice row).
        if (!glass || glass->isEmpty()) throw QvError(err::NoCurrentRow, QStringLiteral("no glsprice row for item %1").arg(r));
        if (!designs.contains(t.designId)) designs.insert(t.designId, readDesign(in, t.designId, fallback));
        const Design &d = designs[t.designId];
        if (!sheetOf.contains(t.designId)) {
            // The index is taken before the push, so it is the place the new sheet is about to
            // get: 0 for the first design, 1 for the second.
            sheetOf.insert(t.designId, int(run.sheets.size()));
            GlassSheet s;
            s.designId = t.designId;
            s.request.templatePath = d.templatePath;
            s.request.parameters = {in.head1, customer, in.pickedJobTag, in.accountName, in.head5, in.head6, in.head7};
            // Pads with empty strings so that the request has 7 + 6 = 13 parameters however few
            // processes the design has; a shorter list would leave the last positions unfilled.
            for (int k = 0; k < 6; ++k) s.request.parameters << (k < d.processes.size() ? d.processes[k].name : QString());
            run.sheets.push_back(s);
        }
        // Taken after the push above, because growing the list can move its elements and leave an
        // earlier reference dangling.
        GlassSheet &sheet = run.sheets[sheetOf.value(t.designId)];
        const QString text = input.description + QStringLiteral(" ขนาด ") + input.width.text + QLatin1Char('x') +
                             input.height.text + QLatin1Char(' ') + in.lengthUnitLabel + QLatin1Char(' ') + *glass;
        sheet.jobRows.push_back({r, text, blob(d.picture), QVariant(), QVariant(), QString(), QVariant()});

        for (const engine::CutPiece &piece : cut) {
            // A piece numbered zero or below belongs to no item, and is skipped even if an item
            // carried that same number.
            if (piece.itemNo <= 0 || piece.itemNo != input.number) continue;
            // The values follow the column order of glsproduce: number and glass (2), sizes (4),
            // process texts (6), slot distances (10), then number, item, size and quantity (4), 26
            // in all. A value added or moved here shifts those behind it.
            QVariantList v{piece.no, *glass};
            for (qint64 s : t.sizes) v << s;
            for (int k = 0; k < 6; ++k) v << (k < d.processes.size() ? d.processes[k].text : QString());
            for (qint64 p : t.slotDistances) v << p;
            v << piece.no << piece.itemNo << piece.size() << piece.quantity();
            sheet.glassRows.push_back(v);
        }
    }
    return run;
}

void StageGlassRows(const QString &programDir, const QList<QVariantList> &jobRows, const QList<QVariantList> &glassRows)
{
    const LongReads reportReads;  // a report reads longer than a desk's statement may wait
    Staging staging(programDir);
    QSqlDatabase db = staging.db();
    // Clearing and filling are one transaction, so a failed insert brings back the rows that were
    // there instead of leaving half a sheet.
    db.transaction();
    try {
        staging.clear(QStringLiteral("glsproduce"));
        staging.clear(QStringLiteral("job"));
        for (const QVariantList &r : jobRows) staging.insert(QStringLiteral("job"), r);
        for (const QVariantList &r : glassRows) staging.insert(QStringLiteral("glsproduce"), r);
        db.commit();
    } catch (...) {
        db.rollback();
        throw;
    }
}

int RunGlassSheets(const GlassSheetInput &in, const JobRows &items, const std::vector<engine::CutPiece> &cut,
                   const std::function<void(const ReportRequest &)> &show)
{
    const GlassSheetRun run = ReadGlassSheets(in, items, cut);
    if (!run.complete) {
        QList<QVariantList> jobRows, glassRows;
        // The sheets are joined first because StageGlassRows empties both tables on entry; a call
        // per sheet would leave just the last sheet's rows.
        for (const GlassSheet &s : run.sheets) jobRows << s.jobRows, glassRows << s.glassRows;
        StageGlassRows(in.programDir, jobRows, glassRows);
        return 0;
    }
    int shown = 0;
    for (const GlassSheet &s : run.sheets) {
        // Replaces the previous sheet's rows, so show must have finished reading the staging
        // tables by the time it returns.
        StageGlassRows(in.programDir, s.jobRows, s.glassRows);
        show(s.request);
        ++shown;
    }
    return shown;
}

}  // namespace qv::printing

/*
 * Gates the commands that act on one row of the item grid, deletes an item row, and builds the
 * hand-over sheet's texts from an item code and database lookups. CheckDetailRow and DeleteItemRow
 * go through CheckPopupRow, which shows the refusal itself, so a caller only has to stop on false.
 * ReadHandOverTexts uses the silent row test instead and reports its own message.
 */
#include "job/RowCommands.h"
#include "base/Database.h"
#include "base/Errors.h"
#include "base/Grid.h"
#include "base/Numeric.h"
#include "base/Prompt.h"
#include "job/JobWorkspace.h"
#include "job/PriceGridEdit.h"

namespace qv::job {

namespace {

QString firstText(const QString &db, const QString &sql, const QVariantList &binds)
{
    Recordset rs;
    OpenRecordset(db, rs, sql, binds);
    // No matching row gives an empty string, so a code without a name leaves a gap in the text
    // rather than stopping the sheet.
    return rs.eof() ? QString() : rs.textOr(rs.fieldName(0));
}

}  // namespace

void ShowEmptyRowRefusal()
{
    Prompt::current().message(QStringLiteral("กรุณาจัดทำรายการแบบงานอย่างน้อย 1 รายการ"),
                              QStringLiteral("ไม่พบข้อมูลที่ต้องการแก้ไข"));
}

bool IsPopupItemRow(const JobWorkspace &ws, int row)
{
    return ws.isItemRow(row) && ws.itemInput(row).isItem();
}

bool CheckPopupRow(const JobWorkspace &ws, int row)
{
    if (IsPopupItemRow(ws, row))
        return true;
    ShowEmptyRowRefusal();
    return false;
}

bool CheckJobHasItems(const JobWorkspace &ws)
{
    if (ws.hasItems())
        return true;
    ShowEmptyRowRefusal();
    return false;
}

bool CheckDetailRow(const JobWorkspace &ws, int row)
{
    if (!CheckPopupRow(ws, row))
        return false;
    if (ws.figures(row).discount)
        return true;
    ShowError(err::InvalidValue);
    return false;
}

bool DeleteItemRow(JobWorkspace &ws, int row)
{
    if (!CheckPopupRow(ws, row))
        return false;
    ws.removeItemRow(row);
    // A completed PriceRun leaves the last item row here, so with three items it goes from 3 to 2.
    ws.PriceRunLastRow = ws.PriceRunLastRow - 1;
    return true;
}

bool ReadHandOverTexts(const QString &db, const JobWorkspace &ws, int row, const QString &jobDocNo, HandOverTexts &out)
{
    if (!IsPopupItemRow(ws, row)) {
        ShowError(108);
        return false;
    }
    const QString code = ws.itemInput(row).itemCode;
    // Offsets count from 0; a code that ends before 272 yields an empty colour, which keeps the
    // "-" below.
    const QString colour = code.mid(272, 2);
    QString colourText = QStringLiteral("-");
    if (!colour.isEmpty() && colour != QLatin1String("AN") && !code.startsWith(QLatin1String("ext"))) {
        const QString thickness = code.mid(276, 2);
        const QString thick = firstText(db, QStringLiteral("select at_desc from aluthick where at_id=?"), {thickness});
        const QString name = firstText(db, QStringLiteral("select ac_desc from alucolor where ac_id=?"), {colour});
        colourText = name + QStringLiteral(" หนา ") + thick;
    }
    QString glassText;
    const bool gpj = code.startsWith(QLatin1String("etcgpj"));
    // The etcgpj codes carry their glass pair near the front: "etcgpj01ABCD" gives type AB and
    // item CD.
    const QString glassType = gpj ? code.mid(8, 2) : code.mid(280, 2);
    const QString glassItem = gpj ? code.mid(10, 2) : code.mid(282, 2);
    if (!code.startsWith(QLatin1String("ext")) && glassType != QLatin1String("GN") && !glassType.isEmpty())
        glassText = firstText(db, QStringLiteral("select gp_desc from glsprice where gp_id=? and gp_msktype=?"),
                              {glassType, glassItem});
    // Filled only after the lookups, so a refused row leaves the caller's texts untouched.
    out.refer = jobDocNo;
    out.item = ws.itemInput(row).description;
    out.material = colourText + QLatin1Char(' ') + glassText;
    return true;
}

}  // namespace qv::job

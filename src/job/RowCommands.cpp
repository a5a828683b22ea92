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
    return rs.eof() ? QString() : rs.textOr(rs.fieldName(0));
}

}  // namespace

void ShowEmptyRowRefusal()
{
    Prompt::current().message(QStringLiteral("กรุณาจัดทำรายการแบบงานอย่างน้อย 1 รายการ"),
                              QStringLiteral("ไม่พบข้อมูลที่ต้องการแก้ไข"));
}

bool IsPopupItemRow(const GridModel &g, int row)
{
    return row >= 1 && row <= g.rows() - 2 && !g.text(row, PriceCol::No).isEmpty();
}

bool CheckPopupRow(const GridModel &g, int row)
{
    if (IsPopupItemRow(g, row))
        return true;
    ShowEmptyRowRefusal();
    return false;
}

bool CheckJobHasItems(const GridModel &g)
{
    if (g.rows() > 2 && !g.text(1, PriceCol::No).isEmpty())
        return true;
    ShowEmptyRowRefusal();
    return false;
}

bool CheckDetailRow(const GridModel &g, int row)
{
    if (!CheckPopupRow(g, row))
        return false;
    const QString discount = g.text(row, PriceCol::Discount);
    if (parseRequiredNumber(discount))
        return true;
    ShowError(err::InvalidValue);
    return false;
}

bool DeleteItemRow(JobWorkspace &ws, int row)
{
    GridModel &g = ws.mfgPrice;
    if (!CheckPopupRow(g, row))
        return false;
    g.removeRowAt(row);
    const int totals = g.rows() - 1;
    for (int r = 1; r < totals; ++r)
        g.setText(r, PriceCol::No, QString::number(r));
    ws.PriceRunLastRow = ws.PriceRunLastRow - 1;
    ShadeGridRows(g, 255, 255, 180);
    if (ws.hasItems()) {
        // The totals, area included, follow the remaining items at once.
        ws.refreshTotals();
    } else {
        for (int c = 0; c <= PriceCol::Amount; ++c) {
            g.setText(totals, c, QString());  // the last item went: an empty job's totals row
            g.setCellColor(totals, c, QColor(Qt::white));
            g.setCellTextColor(totals, c, QColor(Qt::black));
        }
    }
    return true;
}

bool ReadHandOverTexts(const QString &db, const GridModel &g, int row, const QString &jobDocNo, HandOverTexts &out)
{
    if (!IsPopupItemRow(g, row)) {
        ShowError(108);
        return false;
    }
    const QString code = g.text(row, PriceCol::ItemCode);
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
    const QString glassType = gpj ? code.mid(8, 2) : code.mid(280, 2);
    const QString glassItem = gpj ? code.mid(10, 2) : code.mid(282, 2);
    if (!code.startsWith(QLatin1String("ext")) && glassType != QLatin1String("GN") && !glassType.isEmpty())
        glassText = firstText(db, QStringLiteral("select gp_desc from glsprice where gp_id=? and gp_msktype=?"),
                              {glassType, glassItem});
    out.refer = jobDocNo;
    out.item = g.text(row, PriceCol::Desc);
    out.material = colourText + QLatin1Char(' ') + glassText;
    return true;
}

}  // namespace qv::job

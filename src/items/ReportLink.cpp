/*
 * Shows the maker rows whose mk_cod begins "etctmp" in a three-column grid and writes changed
 * template paths back. Links fill the grid from row 1, with the design id in column 0 and the path
 * in column 2. The save reads both from those cells, so the column order ties the fill to the
 * save. The click list only says which rows to look at and what each path cell showed before.
 */
#include "items/ReportLink.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include "base/ListRows.h"
#include "base/Database.h"
#include "base/Repeatable.h"
#include "base/Grid.h"

namespace qv::items {

std::vector<TemplateLink> LoadTemplateLinks(const QString &db)
{
    std::vector<TemplateLink> out;
    Recordset rs;
    OpenRecordset(db, rs, QStringLiteral("select mk_cod,mk_name,mk_report from maker where mk_cod like 'etctmp%' order by mk_id"));
    for (; !rs.eof(); rs.moveNext())
        out.push_back({rs.textOr(QStringLiteral("mk_cod")), rs.textOr(QStringLiteral("mk_name")),
                       rs.textOr(QStringLiteral("mk_report"))});
    return out;
}

void LayoutReportGrid(GridModel &grid)
{
    LayoutGrid(grid, {{QStringLiteral("รหัสแบบ"), 1000}, {QStringLiteral("ชื่อแบบงาน"), 3000},
                      {QStringLiteral("ไฟล์รายงานสำหรับผลิต"), 10000}});
    if (grid.rows() < 2)
        grid.setRows(2);
}

void FillReportGrid(GridModel &grid, const std::vector<TemplateLink> &links)
{
    grid.setRows(1);
    LayoutReportGrid(grid);
    SetListRows(grid, int(links.size()));
    int r = 1;
    for (const TemplateLink &l : links) {
        grid.setText(r, 0, l.designId);
        grid.setText(r, 1, l.name);
        grid.setText(r, 2, l.path);
        ++r;
    }
    if (!links.empty())
        ShadeGridRows(grid, 191, 205, 219);
}

QString StoredTemplatePath(const QString &programDir, const QString &chosen)
{
    // canonicalFilePath resolves links and ".." and gives "" for a path that does not exist, so a
    // missing folder or file falls through to the path as chosen.
    const QString report = QFileInfo(QDir(programDir).filePath(QStringLiteral("Report"))).canonicalFilePath();
    const QString file = QFileInfo(chosen).canonicalFilePath();
    // The added slash keeps a sibling folder such as "Report2" from matching. With "/app/Report"
    // (11 characters), "/app/Report/t/a.rpt" is cut at 12 and stored as "Report/t/a.rpt".
    if (!report.isEmpty() && !file.isEmpty() && file.startsWith(report + QLatin1Char('/')))
        return QStringLiteral("Report/") + file.mid(report.size() + 1);
    return chosen;
}

int SaveTemplateLinks(const QString &db, const GridModel &grid, const std::vector<PathClick> &clicks)
{
    // Each click whose cell shows another path now counts as an update, as a click ran one before;
    // a row clicked several times is written once, with the path it shows. Every row goes in one
    // statement.
    int runs = 0;
    std::vector<ChangeList::Entry> paths;
    QSet<int> listed;
    for (const PathClick &c : clicks) {
        // The comparison is with the cell as it stands now. A path changed from A to B and back to
        // A in two clicks skips the first click (A) but counts the second (B), so A is written and
        // 1 returned.
        if (c.row < 1 || c.row >= grid.rows() || grid.text(c.row, 2) == c.before)
            continue;
        ++runs;
        if (!listed.contains(c.row)) {
            listed.insert(c.row);
            paths.push_back({grid.text(c.row, 0), QStringLiteral("mk_report"), grid.text(c.row, 2)});
        }
    }
    if (paths.empty())
        return 0;
    const std::vector<ChangeList::Batch> batches = RowUpdates(QStringLiteral("maker"), QStringLiteral("mk_cod"), paths);
    // The block only reads batches built before it, and the count is already finished, so running
    // it again would send the same statements and count nothing twice.
    RunRepeatable(db, [&] {
        for (const ChangeList::Batch &b : batches)
            Db::execute(db, b.sql, b.binds);
    });
    return runs;
}

}  // namespace qv::items

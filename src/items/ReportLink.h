#pragma once
// The template link of tempered-glass designs (frmReportLink) without its window: the designs
// whose id begins "etctmp" with the template path stored for each (maker.mk_report), the list of
// clicked path cells with the text each showed before (the window's change list), the path stored
// for a chosen file, and the save, which stores every changed path in one transaction.
#include <QString>
#include <vector>
#include "base/GridModel.h"

namespace qv::items {

struct TemplateLink {
    QString designId;  // mk_cod
    QString name;      // mk_name
    QString path;      // mk_report
};
std::vector<TemplateLink> LoadTemplateLinks(const QString &db);

// Both grids: "รหัสแบบ", "ชื่อแบบงาน", "ไฟล์รายงานสำหรับผลิต"; the links in rows 1 on, tinted.
void LayoutReportGrid(GridModel &grid);
void FillReportGrid(GridModel &grid, const std::vector<TemplateLink> &links);

// One click on a path cell: the row and the cell's text at that moment.
struct PathClick {
    int row = 0;
    QString before;
};
// The path a chosen file is stored as: a file inside the program's Report/ folder as "Report/" +
// its path there; any other file as chosen.
QString StoredTemplatePath(const QString &programDir, const QString &chosen);
// "บันทึก": for each click in order, a row whose path cell differs from the text the click
// recorded gets its path stored (bound values, one statement for every row, one transaction; a
// failure stores none and throws QvError). Returns the number of such clicks.
int SaveTemplateLinks(const QString &db, const GridModel &grid, const std::vector<PathClick> &clicks);

}  // namespace qv::items

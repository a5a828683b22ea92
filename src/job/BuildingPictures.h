#pragma once
// The preset building pictures (table buildimg) that frmBuilding loads into its image list.
// Pictures are decoded from their stored bytes; a row without bytes, or with bytes that are no
// picture, gets images/template.jpg of the program folder. No file is written at bd_inp.
#include <QImage>
#include <QString>
#include <vector>

namespace qv::job {

struct BuildingPicture {
    QString key;   // bd_key
    QString desc;  // bd_desc, the picture's tag
    QImage image;
};
// All rows in bd_no order.
std::vector<BuildingPicture> LoadBuildingPictures(const QString &companyDb, const QString &programDir);

}  // namespace qv::job

/*
 * Reads the preset building pictures into memory in one pass, giving each row an image of its own
 * or a shared fallback.
 */
#include "job/BuildingPictures.h"
#include "base/Database.h"
#include "base/PictureHelpers.h"
#include "job/Catalogue.h"

namespace qv::job {

std::vector<BuildingPicture> LoadBuildingPictures(const QString &db, const QString &programDir)
{
    const QImage fallback = CatalogueFallbackPicture(programDir);
    std::vector<BuildingPicture> out;
    Recordset rs;
    OpenRecordset(db, rs, QStringLiteral("select bd_key,bd_desc,bd_img from buildimg order by bd_no"));
    for (; !rs.eof(); rs.moveNext()) {
        BuildingPicture p;
        p.key = rs.textOr(QStringLiteral("bd_key"));
        p.desc = rs.textOr(QStringLiteral("bd_desc"));
        const QByteArray bytes = rs.bytes(QStringLiteral("bd_img"));
        p.image = bytes.isEmpty() ? QImage() : DecodePicture(bytes);
        // Catches empty and undecodable bytes alike. If the fallback file could not be loaded
        // either, the image stays null, so callers can meet one.
        if (p.image.isNull())
            p.image = fallback;
        out.push_back(p);
    }
    return out;
}

}  // namespace qv::job

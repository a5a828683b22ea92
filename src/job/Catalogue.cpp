#include "job/Catalogue.h"
#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include "base/Database.h"
#include "base/Repeatable.h"
#include "base/PictureHelpers.h"

namespace qv::job {

namespace {

QImage pictureOr(const QByteArray &bytes, const QImage &fallback)
{
    if (bytes.isEmpty())
        return fallback;
    const QImage img = DecodePicture(bytes);
    return img.isNull() ? fallback : img;
}

}  // namespace

QString CatalogueLabel(const QString &name, int count)
{
    return name + QStringLiteral(" [") + QString::number(count) + QLatin1Char(']');
}

QString WorkTypeEntry::label() const
{
    return CatalogueLabel(name, count);
}

QString GroupEntry::label() const
{
    return CatalogueLabel(name, count);
}

QString StripCatalogueCount(const QString &label)
{
    static const QRegularExpression count(QStringLiteral(" \\[\\d+\\]$"));
    QString name = label;
    name.remove(count);
    return name;
}

QImage CatalogueFallbackPicture(const QString &programDir)
{
    return QImage(QDir(programDir).filePath(QStringLiteral("images/template.jpg")));
}

std::vector<GroupEntry> LoadCatalogue(const QString &db, const QString &programDir)
{
    const QImage fallback = CatalogueFallbackPicture(programDir);
    std::vector<GroupEntry> groups;

    Recordset rs;
    OpenRecordset(db, rs, QStringLiteral("select ig_key,ig_desc,ig_img,ig_thickset from imggroup order by ig_sort"));
    QHash<QString, size_t> byKey;  // the company database compares keys without case
    for (; !rs.eof(); rs.moveNext()) {
        GroupEntry g;
        g.key = rs.textOr(QStringLiteral("ig_key"));
        g.name = rs.textOr(QStringLiteral("ig_desc"));
        g.thickSet = rs.textOr(QStringLiteral("ig_thickset"));
        g.picture = pictureOr(rs.bytes(QStringLiteral("ig_img")), fallback);
        byKey.insert(g.key.toLower(), groups.size());
        groups.push_back(g);
    }
    rs.close();
    if (groups.empty())
        return groups;

    struct Running {
        QString type;
        int count;
    };
    std::vector<Running> running;
    OpenRecordset(db, rs, QStringLiteral("select jr_type,jr_running from jobrunning order by jr_no"));
    for (; !rs.eof(); rs.moveNext())
        running.push_back({rs.textOr(QStringLiteral("jr_type")), int(rs.numberOr(QStringLiteral("jr_running")))});
    rs.close();
    // A design work type counts the designs it holds: its running number is the last number
    // given, which a number held for a publish over several companies can put above them. A work
    // type of its own dialog (gypsum, processing) holds no designs and keeps its running number.
    OpenRecordset(db, rs, QStringLiteral("select ji_jobtype,count(*) as designs from jobitem group by ji_jobtype"));
    for (; !rs.eof(); rs.moveNext()) {
        const QString type = rs.textOr(QStringLiteral("ji_jobtype"));
        const int designs = int(rs.numberOr(QStringLiteral("designs")));
        bool counted = false;
        for (Running &r : running)
            if (r.type.compare(type, Qt::CaseInsensitive) == 0) {
                r.count = counted ? 0 : designs;  // a second row of the type adds nothing
                counted = true;
            }
        if (!counted) running.push_back({type, designs});
    }
    rs.close();

    OpenRecordset(db, rs, QStringLiteral("select im_group,im_key,im_desc,im_img from images order by im_sort"));
    for (; !rs.eof(); rs.moveNext()) {
        const auto it = byKey.constFind(rs.textOr(QStringLiteral("im_group")).toLower());
        if (it == byKey.constEnd())
            continue;
        WorkTypeEntry w;
        w.key = rs.textOr(QStringLiteral("im_key"));
        w.name = rs.textOr(QStringLiteral("im_desc"));
        w.picture = pictureOr(rs.bytes(QStringLiteral("im_img")), fallback);
        // The first jobrunning row of the work type, 0 without one.
        for (const Running &r : running) {
            if (r.type.compare(w.key, Qt::CaseInsensitive) == 0) {
                w.count = r.count;
                break;
            }
        }
        groups[*it].workTypes.push_back(w);
    }
    rs.close();

    for (GroupEntry &g : groups)
        for (const Running &r : running)
            if (r.type.startsWith(g.key, Qt::CaseInsensitive))
                g.count += r.count;
    return groups;
}

bool RenameGroup(const QString &db, const QString &groupKey, const QString &label)
{
    const QString name = StripCatalogueCount(label);
    if (groupKey.isEmpty() || name.trimmed().isEmpty())
        return false;
    RunRepeatable(db, [&] { return Db::execute(db, QStringLiteral("update imggroup set ig_desc=? where ig_key=?"), {name, groupKey}); });
    return true;
}

bool RenameWorkType(const QString &db, const QString &workTypeKey, const QString &label)
{
    const QString name = StripCatalogueCount(label);
    if (workTypeKey.isEmpty() || name.trimmed().isEmpty())
        return false;
    RunRepeatable(db, [&] { return Db::execute(db, QStringLiteral("update images set im_desc=? where im_key=?"), {name, workTypeKey}); });
    return true;
}

ItemDialog RouteWorkType(const QString &key)
{
    if (key.startsWith(QLatin1String("ext")))
        return ItemDialog::ExtraCharge;
    if (key.endsWith(QLatin1String("gyp")))
        return ItemDialog::Gypsum;
    if (key.endsWith(QLatin1String("cmp")))
        return ItemDialog::Composite;
    if (key.endsWith(QLatin1String("gpj")))
        return ItemDialog::GlassProcess;
    if (key.endsWith(QLatin1String("etctmp")))
        return ItemDialog::Tempered;
    return ItemDialog::Design;
}

bool DesignCommandsEnabled(const QString &key)
{
    return key != QLatin1String("etcgyp") && key != QLatin1String("etccmp") && key != QLatin1String("etcgpj");
}

bool IsWorkTypeKey(const QString &key)
{
    return key.size() == 6;
}

}  // namespace qv::job

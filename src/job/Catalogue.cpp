#include "job/Catalogue.h"
#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include "base/Database.h"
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
    OpenRecordset(db, rs, QStringLiteral("select ig_no,ig_key,ig_desc,ig_img,md5(ig_img) as ig_imgmd5,ig_thickset,ig_version from imggroup "
                                 "order by ig_sort"));
    QHash<QString, size_t> byKey;  // the company database compares keys without case
    for (; !rs.eof(); rs.moveNext()) {
        GroupEntry g;
        g.no = rs.textOr(QStringLiteral("ig_no"));
        g.version = rs.integer(QStringLiteral("ig_version"));
        g.key = rs.textOr(QStringLiteral("ig_key"));
        g.name = rs.textOr(QStringLiteral("ig_desc"));
        g.shown = CatalogueShown(g.name, rs.textOr(QStringLiteral("ig_imgmd5")));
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

    OpenRecordset(db, rs, QStringLiteral("select im_no,im_group,im_key,im_desc,im_img,md5(im_img) as im_imgmd5,im_version from images "
                                 "order by im_sort"));
    for (; !rs.eof(); rs.moveNext()) {
        const auto it = byKey.constFind(rs.textOr(QStringLiteral("im_group")).toLower());
        if (it == byKey.constEnd())
            continue;
        WorkTypeEntry w;
        w.no = rs.textOr(QStringLiteral("im_no"));
        w.version = rs.integer(QStringLiteral("im_version"));
        w.key = rs.textOr(QStringLiteral("im_key"));
        w.name = rs.textOr(QStringLiteral("im_desc"));
        w.shown = CatalogueShown(w.name, rs.textOr(QStringLiteral("im_imgmd5")));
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

QByteArray CatalogueShown(const QString &name, const QString &pictureDigest)
{
    return name.toUtf8() + '\0' + pictureDigest.toLatin1();
}

void NoteCatalogueRead(CatalogueRead &read, const std::vector<GroupEntry> &catalogue)
{
    QHash<QString, qint64> groups, workTypes;
    read = {};
    for (const GroupEntry &g : catalogue) {
        groups.insert(g.no, g.version);
        read.groupsShown.insert(g.no, g.shown);
        for (const WorkTypeEntry &w : g.workTypes) {
            workTypes.insert(w.no, w.version);
            read.workTypesShown.insert(w.no, w.shown);
        }
    }
    read.groups.note(groups);
    read.workTypes.note(workTypes);
}

namespace {

// One entry's name, claimed at the version the catalogue read: the name typed over a name or a
// picture another desk saved since would put that desk's work out of sight without a word. A save
// since that left both as read (the order window's) is no such work: the rename claims the version
// found now, and should another desk save between this look and the claim, the claim refuses it.
bool renameRow(const QString &db, bool group, const QString &no, const QString &label, ReadVersions &read,
               QHash<QString, QByteArray> &shown, const QString &login, ClaimedPress &press)
{
    const QString name = StripCatalogueCount(label);
    if (no.isEmpty() || name.trimmed().isEmpty())
        return false;
    const QString table = group ? QStringLiteral("imggroup") : QStringLiteral("images");
    const VersionedRecord &r = VersionedRecordOf(table);
    const QString sql = QStringLiteral("update %1 set %2=? where %3=?")
                            .arg(Db::checkedIdentifier(table),
                                 Db::checkedIdentifier(group ? QStringLiteral("ig_desc") : QStringLiteral("im_desc")),
                                 Db::checkedIdentifier(r.keyColumn));
    const std::optional<StoredEntryName> now = ReadEntryName(db, group, no);
    if (now && read.has(no) && now->version != read.of(no) && shown.contains(no) && shown.value(no) == now->shown())
        read.note({{no, now->version}});
    PressClaimedRows(press, db, StoreKind::CatalogueOrder, read, login, [&]() -> std::optional<ClaimedRows> {
        ClaimedRows rows{table};
        rows.keys << no;
        rows.content << table << no << name;
        rows.write = [db, sql, name, no] { return int(Db::execute(db, sql, {name, no})); };
        rows.saved = [](const QSet<QString> &) {};  // the tree keeps the name as confirmed
        return rows;
    });
    // What the next rename meets as read: the name written, the picture as found.
    if (now)
        shown.insert(no, CatalogueShown(name, now->picture));
    return true;
}

}  // namespace

bool RenameGroup(const QString &db, const QString &groupNo, const QString &label, CatalogueRead &read, const QString &login,
                 ClaimedPress &press)
{
    return renameRow(db, true, groupNo, label, read.groups, read.groupsShown, login, press);
}

std::optional<StoredEntryName> ReadEntryName(const QString &db, bool group, const QString &no)
{
    Recordset rs;
    OpenRecordset(db, rs,
                  group ? QStringLiteral("select ig_desc as name,ig_version as version,md5(ig_img) as picture from imggroup where ig_no=?")
                        : QStringLiteral("select im_desc as name,im_version as version,md5(im_img) as picture from images where im_no=?"),
                  {no});
    if (rs.eof())
        return std::nullopt;
    return StoredEntryName{rs.textOr(QStringLiteral("name")), rs.integer(QStringLiteral("version")),
                           rs.textOr(QStringLiteral("picture"))};
}

bool RenameWorkType(const QString &db, const QString &workTypeNo, const QString &label, CatalogueRead &read,
                    const QString &login, ClaimedPress &press)
{
    return renameRow(db, false, workTypeNo, label, read.workTypes, read.workTypesShown, login, press);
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

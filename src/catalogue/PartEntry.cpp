#include "catalogue/PartEntry.h"

#include <QFile>
#include <QImage>

#include "base/Database.h"
#include "base/Errors.h"
#include "base/NextKey.h"
#include "base/NumberKind.h"
#include "base/Numeric.h"
#include "catalogue/CatalogueKeys.h"

namespace qv::catalogue {

namespace {

double count(const QString &text, const QString &name)
{
    return ReadTypedOrThrow(*ParseNumberDeclaration(QString::fromLatin1(kPartUnitCountKind)), text, name).value;
}

}  // namespace

PartRow ComposePart(const QString &db, const PartEntry &e)
{
    if (e.name.isEmpty())
        throw QvError(err::TypeMismatch, QStringLiteral("part name"));
    PartRow r;
    r.group = e.group;
    r.noColour = e.colourFlag ? 1 : 0;
    r.desc = e.name;
    r.incVat = e.incVat;
    r.unitCount = count(e.unitCount, QStringLiteral("หน่วยนับของหน่วยหลัก"));
    r.subCount = count(e.subCount, QStringLiteral("หน่วยนับของหน่วยย่อย"));
    if (e.selectionLayout) {
        if (e.referenceKind < 0 || e.referenceKind > 4)
            throw QvError(err::InvalidValue, QStringLiteral("reference kind"));
        // Key, record number and selection number are drawn at the save.
        PartRow g = MakeSelectionGroup(QString(), 0, e.name, ReferenceKind(e.referenceKind), r.noColour);
        g.group = e.group;
        g.incVat = e.incVat;
        PartRow check = g;
        check.field = QStringLiteral("0001");
        check.rubber = 1;
        ValidatePart(db, check);
        return g;
    }
    r.partNo = e.partNo;
    r.rubber = e.selectionNumber;
    r.mainUnit = e.mainUnit;
    r.subUnit = e.subUnit;
    r.unTag = e.subUnitTag;
    if (e.selectionKind == QLatin1String("0") || e.selectionKind == QLatin1String("2")) {
        if (e.typedUse.isEmpty())
            throw QvError(109, QStringLiteral("no usage condition"));
        r.use = e.typedUse;
    } else if (e.selectionKind == QLatin1String("1") || e.selectionKind == QLatin1String("3")) {
        if (e.chosenUseCode.isEmpty())
            throw QvError(109, QStringLiteral("no usage condition"));
        r.use = e.chosenUseCode;
    }
    if (e.selectionKind == QLatin1String("3") && e.selectionNumber == 0
        && !IsUsageCondition(ReferenceKind::Side, r.use))
        throw QvError(109, QStringLiteral("side ") + r.use);
    PartRow check = r;
    check.field = QStringLiteral("0001");
    ValidatePart(db, check);
    return r;
}

QByteArray ReadPictureFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw QvError(err::FileNotFound, path);
    const QByteArray bytes = f.readAll();
    if (QImage::fromData(bytes).isNull())
        throw QvError(481, path);
    return bytes;
}

void AssignPartKeys(const QStringList &targets, std::vector<PartRow> &rows)
{
    const QString partprice = QStringLiteral("partprice");
    int keyless = 0;
    for (const PartRow &r : rows)
        keyless += r.field.isEmpty() ? 1 : 0;
    const QStringList keys = keyless > 0 ? DrawPartKeys(targets, keyless) : QStringList();
    int nextKey = 0;
    const std::vector<qint64> numbers =
        keyless > 0 ? DrawKeys(targets, PartNumberColumn(), PartNumberRange(), 0, keyless) : std::vector<qint64>();
    qint64 selection = LargestKey(targets, {.table = partprice, .column = QStringLiteral("pt_rubber"),
                                            .where = QStringLiteral("pt_group=?"), .binds = {kSelectionGroupsGroup}});
    for (PartRow &r : rows) {
        if (!r.field.isEmpty())
            continue;
        r.no = numbers[size_t(nextKey)];
        r.field = keys[nextKey++];
        if (r.group == kSelectionGroupsGroup)
            r.rubber = ++selection;
    }
}

ReplayResult SaveParts(const QStringList &targets, const PartSave &save, const ReplayOptions &options)
{
    // Rows a database has already (a save repeated after a cancelled one) are passed over there,
    // so no part is ever inserted twice; the pictures are written again, which changes nothing.
    auto missing = [&](const QString &db) {
        std::vector<const PartRow *> out;
        for (const PartRow &r : save.rows)
            if (!ReadPart(db, r.field))
                out.push_back(&r);
        return out;
    };
    TargetWork work;
    work.check = [&](const QString &db) {
        for (const PartRow *r : missing(db)) {
            RequireKeyAbsent(db, QStringLiteral("partprice"), QStringLiteral("pt_no"), r->no);
            ValidatePart(db, *r);
        }
        for (const auto &[key, bytes] : save.pictures)
            if (!ReadPart(db, key))
                throw QvError(err::NoCurrentRow, QStringLiteral("no part ") + key);
    };
    work.write = [&](const QString &db) {
        for (const PartRow *r : missing(db))
            InsertPartRow(db, *r);
        for (const auto &[key, bytes] : save.pictures)
            Db::execute(db, QStringLiteral("update partprice set pt_image=? where pt_field=?"), {bytes, key});
    };
    return RunOnTargetDatabases(targets, work, options);
}

}  // namespace qv::catalogue

#include "catalogue/PartEntry.h"

#include <cmath>

#include <QFile>
#include <QImage>

#include "base/Database.h"
#include "base/Errors.h"
#include "base/NextKey.h"
#include "base/NumberKind.h"
#include "base/LaterBoxes.h"
#include "base/Prompt.h"
#include "base/Numeric.h"
#include "base/WriteToken.h"
#include "catalogue/CatalogueKeys.h"
#include "catalogue/SaveLedger.h"
#include "catalogue/SharedRecords.h"

#include <algorithm>
#include <optional>

namespace qv::catalogue {

namespace {

// A count as its box's kind read it, within that kind's range (message 100 naming the box).
double count(double value, const QString &name)
{
    if (!std::isfinite(value) || value < 0 || value > 9999999999.99)
        throw QvError(err::InvalidValue, name);
    return value;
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

namespace {

ReplayResult savePartsOnce(const QStringList &targets, PartSave &save, GroupPress &ledger, const ReplayOptions &options)
{
    // Keys are drawn over the whole group under its lock: a part's key names that part in every
    // company, whichever company's desk made it.
    const QStringList draws = DrawOver(targets, options.drawOver);
    std::optional<GroupDrawLock> drawing;
    try {
        if (!save.rows.empty())
            drawing.emplace(draws);
        AssignPartKeys(draws, save.rows);
        QMap<QString, QByteArray> pressed;
        for (const PartRow &r : save.rows)
            pressed.insert(r.field, (StoreContent() << r.group << qint64(r.noColour) << r.desc << r.partNo << r.use << r.unTag
                                                    << r.image << r.unitCount << r.mainUnit << r.subCount << r.subUnit << r.incVat
                                                    << r.setGroup << r.pos)
                                        .digest());
        ledger.pressing(pressed);
    } catch (const QvError &e) {
        ShowError(e);
        return ReplayResult::Cancelled;
    }
    // A row this save stored in a database already (a save repeated after a cancelled one) is
    // passed over there, so no part is inserted twice; whether it is ours is the ledger's answer,
    // never the key's: another desk may have stored its own part under the key meanwhile. The
    // pictures are written again, which changes nothing.
    const QString partprice = QStringLiteral("partprice");
    TargetWork work;
    work.check = [&](const QString &db) {
        for (const PartRow &r : save.rows)
            if (!ledger.holds(db, r.field))
                ValidatePart(db, r);
        for (const auto &[key, bytes] : save.pictures)
            if (!ReadPart(db, key))
                throw QvError(err::NoCurrentRow, QStringLiteral("no part ") + key);
    };
    work.write = [&](const QString &db) {
        for (PartRow &r : save.rows) {
            // Held by another record anywhere in the group (another desk drew it while a box of
            // this save was up): the part is given a new key.
            const auto taken = [&](const QString &, const QString &key) {
                return HeldInGroup(ledger, draws, key, [&](const QString &d) {
                    return KeyHeld(d, partprice, QStringLiteral("pt_field"), key)
                           || KeyHeld(d, partprice, QStringLiteral("pt_no"), r.no)
                           || (r.group == kSelectionGroupsGroup
                               && Db::scalar(d, QStringLiteral("select count(*) from partprice where pt_group=? and pt_rubber=? for update"),
                                             {kSelectionGroupsGroup, r.rubber})
                                          .toLongLong() > 0);
                });
            };
            // Drawn again above every key of this save, under lock, free in every company.
            const auto redraw = [&](const QString &) {
                qint64 nextKey = 0, nextNo = 0;
                for (const PartRow &o : save.rows) {
                    nextKey = std::max(nextKey, o.field.toLongLong() + 1);
                    nextNo = std::max(nextNo, o.no + 1);
                }
                const QString key = KeyText(DrawKeys(draws, PartKeyColumn(true), PartKeyRange(), nextKey, 1).front(), PartKeyRange());
                r.no = DrawKeys(draws, PartNumberColumn(true), PartNumberRange(), nextNo, 1).front();
                if (r.group == kSelectionGroupsGroup)
                    r.rubber = LargestKey(draws, {.table = partprice, .column = QStringLiteral("pt_rubber"),
                                                  .where = QStringLiteral("pt_group=?"), .binds = {kSelectionGroupsGroup},
                                                  .lock = true}) + 1;
                r.field = key;
                return key;
            };
            QString key = r.field;
            if (KeyStillOurs(ledger, db, key, taken, redraw)) {
                InsertPartRow(db, r);
                NoteOrigin(db, SharedParts(), r.field, targets);
            }
        }
        for (const auto &[key, bytes] : save.pictures)
            Db::execute(db, QStringLiteral("update partprice set pt_image=? where pt_field=?"), {bytes, key});
    };
    return RunPressTurns(ledger, targets, work, options);
}

}  // namespace

// A Retry is a new press: the rows keep their keys, and the ledger says where they are stored.
ReplayResult SaveParts(const QStringList &targets, PartSave &save, GroupPress &ledger, const ReplayOptions &options)
{
    return PressWithBoxesAfter([&] { return savePartsOnce(targets, save, ledger, options); });
}

}  // namespace qv::catalogue

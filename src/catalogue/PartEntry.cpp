#include "catalogue/PartEntry.h"

#include <cmath>

#include <QFile>
#include <QImage>
#include <QSet>

#include "base/Database.h"
#include "base/Errors.h"
#include "base/NextKey.h"
#include "base/NumberKind.h"
#include "base/LaterBoxes.h"
#include "base/Prompt.h"
#include "base/Statements.h"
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

// Every part a picture is for is stored in db (one read for them all).
void requirePartsStored(const QString &db, const std::vector<std::pair<QString, QByteArray>> &pictures)
{
    if (pictures.empty())
        return;
    QVariantList keys;
    for (const auto &picture : pictures)
        keys << picture.first;
    Recordset rs;
    OpenRecordset(db, rs, QStringLiteral("select pt_field from partprice where pt_field in (%1)").arg(Db::placeholders(keys.size())),
                  keys);
    QSet<QString> stored;
    for (; !rs.eof(); rs.moveNext())
        stored.insert(rs.textOr(QStringLiteral("pt_field")));
    for (const QVariant &key : keys)
        if (!stored.contains(key.toString()))
            throw QvError(err::NoCurrentRow, QStringLiteral("no part ") + key.toString());
}

ReplayResult savePartsOnce(const QStringList &targets, PartSave &save, GroupPress &ledger, const ReplayOptions &options)
{
    // Keys are drawn over the whole group under its lock: a part's key names that part in every
    // company, whichever company's desk made it.
    GroupDraw drawing(targets, options.drawOver, ReadPartDraw);
    drawing.refuseHeldCodes({.table = QStringLiteral("partprice"), .keyColumn = QStringLiteral("pt_field"),
                             .codeColumn = QStringLiteral("pt_partno"), .asideColumn = QStringLiteral("pt_group"),
                             .asideValue = kSelectionGroupsGroup, .rows = [&save] {
                                 std::vector<std::pair<QString, QString>> rows;
                                 for (const PartRow &r : save.rows)
                                     if (r.group != kSelectionGroupsGroup) rows.emplace_back(r.field, r.partNo);
                                 return rows;
                             }});
    const QStringList &draws = drawing.draws();
    try {
        if (!save.rows.empty())
            drawing.begin();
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
        drawing.checkCodes(db);
        PartCheck check(db);
        for (const PartRow &r : save.rows)
            if (!ledger.holds(db, r.field))
                check(r);
        requirePartsStored(db, save.pictures);
    };
    // Drawn again above every key, number and selection number of this save, under lock, free in
    // every company.
    const auto redraw = [&](PartRow &r) {
        qint64 nextKey = 0, nextNo = 0, nextSelection = 0;
        for (const PartRow &o : save.rows) {
            nextKey = std::max(nextKey, o.field.toLongLong() + 1);
            nextNo = std::max(nextNo, o.no + 1);
            if (o.group == kSelectionGroupsGroup)
                nextSelection = std::max(nextSelection, o.rubber + 1);
        }
        r.field = KeyText(DrawKeys(draws, PartKeyColumn(true), PartKeyRange(), nextKey, 1).front(), PartKeyRange());
        r.no = DrawKeys(draws, PartNumberColumn(true), PartNumberRange(), nextNo, 1).front();
        if (r.group == kSelectionGroupsGroup)
            r.rubber = std::max(nextSelection, LargestKey(draws, {.table = partprice, .column = QStringLiteral("pt_rubber"),
                                                                 .where = QStringLiteral("pt_group=?"),
                                                                 .binds = {kSelectionGroupsGroup}, .lock = true}) + 1);
    };
    work.write = [&](const QString &db) {
        std::vector<PartRow *> fresh;  // the rows this save has not stored in db
        for (PartRow &r : save.rows)
            if (!ledger.holds(db, r.field))
                fresh.push_back(&r);
        // Held by another record anywhere in the group (another desk drew it while a box of this
        // save was up): the part is given a new key while none of the save's rows under it is
        // stored anywhere, a few rounds at most (a key drawn under lock is free unless a desk
        // stores it at this moment).
        for (int round = 0;; ++round) {
            QStringList keys;
            QVariantList numbers, selections;
            for (const PartRow *r : fresh) {
                keys << r->field;
                numbers << r->no;
                selections << (r->group == kSelectionGroupsGroup ? QVariant(r->rubber) : QVariant());
            }
            const std::vector<size_t> taken = RowsTakenInGroup(
                ledger, draws, partprice, keys,
                {{.column = QStringLiteral("pt_field"), .values = QVariantList(keys.begin(), keys.end()), .index = QStringLiteral("pt_field")},
                 {.column = QStringLiteral("pt_no"), .values = numbers, .index = QStringLiteral("PRIMARY")},
                 {.column = QStringLiteral("pt_rubber"), .values = selections, .index = QStringLiteral("pt_rubber"),
                  .scopeColumn = QStringLiteral("pt_group"), .scopeValue = kSelectionGroupsGroup}});
            for (size_t i : taken) {
                PartRow &r = *fresh[i];
                if (round >= 8 || ledger.holdsAnywhere(r.field))
                    KeyTaken(QStringLiteral("%1 taken by another record in %2").arg(r.field, db));
                const QString before = r.field;
                redraw(r);
                ledger.redrawn(before, r.field);
            }
            if (taken.empty())
                break;
        }
        // Each company draws the number of a row given none.
        std::vector<PartRow> rows;
        QStringList origins;
        int unnumbered = 0;
        for (const PartRow *r : fresh) {
            rows.push_back(*r);
            origins << OriginOf(ledger, targets, r->field);
            unnumbered += r->no == 0 ? 1 : 0;
        }
        if (unnumbered > 0) {
            const std::vector<qint64> numbers = DrawKeys({db}, PartNumberColumn(true), PartNumberRange(), 0, unnumbered);
            auto next = numbers.begin();
            for (PartRow &r : rows)
                if (r.no == 0)
                    r.no = *next++;
        }
        PartCheck check(db);
        for (const PartRow &r : rows)
            check(r);
        std::vector<Statement> statements = NewPartStatements(rows, origins);
        for (const auto &[key, bytes] : save.pictures)
            statements.push_back({QStringLiteral("update partprice set pt_image=? where pt_field=?"), {bytes, key}});
        if (!statements.empty())
            ExecuteAll(db, statements);
        for (const PartRow *r : fresh)
            ledger.wrote(db, r->field);
    };
    const ReplayResult result = RunPressTurns(ledger, targets, work, options);
    if (result == ReplayResult::Completed)
        drawing.tellCompleted();
    return result;
}

}  // namespace

// A Retry is a new press: the rows keep their keys, and the ledger says where they are stored.
ReplayResult SaveParts(const QStringList &targets, PartSave &save, GroupPress &ledger, const ReplayOptions &options)
{
    return PressWithBoxesAfter([&] { return savePartsOnce(targets, save, ledger, options); });
}

}  // namespace qv::catalogue

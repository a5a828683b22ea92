#include "catalogue/PartsUnit.h"
#include "catalogue/PartEntry.h"
#include "catalogue/SharedRecords.h"
#include "base/NumberKind.h"

#include "base/Database.h"
#include "base/Errors.h"
#include "base/Numeric.h"

namespace qv::catalogue {

std::vector<PartUnitRow> ReadPartUnits(const QString &db, qint64 group)
{
    Recordset rs;
    OpenRecordset(db, rs,
                  QStringLiteral("select pt_field,pt_pos,pt_partno,pt_desc,pt_uncl,pt_unit,pt_unct,pt_incvat,pt_version from partprice "
                                 "where pt_group=? order by pt_no"),
                  {group});
    std::vector<PartUnitRow> out;
    for (; !rs.eof(); rs.moveNext())
        out.push_back({rs.textOr(QStringLiteral("pt_field")), rs.textOr(QStringLiteral("pt_pos")),
                       rs.textOr(QStringLiteral("pt_partno")), rs.textOr(QStringLiteral("pt_desc")),
                       rs.numberOr(QStringLiteral("pt_uncl")), rs.numberOr(QStringLiteral("pt_unit")),
                       rs.textOr(QStringLiteral("pt_unct")), rs.textOr(QStringLiteral("pt_incvat")),
                       rs.integer(QStringLiteral("pt_version"))});
    return out;
}

QString PartsUnitColumn(int gridCol)
{
    static const char *const names[] = {nullptr, "pt_pos", "pt_partno", "pt_desc", "pt_uncl", "pt_unit", "pt_unct", "pt_incvat"};
    return gridCol >= 1 && gridCol <= 7 ? QLatin1String(names[gridCol]) : QString();
}

QVariant PartsUnitValue(const QString &column, const QVariant &value)
{
    const QString text = value.toString();
    auto refuse = [&] { return QvError(err::InvalidValue, column + QLatin1Char(' ') + text); };
    if (column == QLatin1String("pt_pos") || column == QLatin1String("pt_incvat")) {
        const QString first = text.left(1);
        const QString allowed = column == QLatin1String("pt_pos") ? QStringLiteral("01") : QStringLiteral("IEN");
        if (first.isEmpty() || !allowed.contains(first))
            throw refuse();
        return first;
    }
    if (column == QLatin1String("pt_uncl") || column == QLatin1String("pt_unit")) {
        // The count its column's kind read from what was typed (the add dialog's count boxes take
        // the same kind); a text is never read again here.
        const double v = ChangeList::Entry{QString(), column, value}.number();
        if (v < 0 || v > 9999999999.99)
            throw refuse();
        return v;
    }
    if (column == QLatin1String("pt_partno") || column == QLatin1String("pt_desc") || column == QLatin1String("pt_unct"))
        return text;
    throw refuse();
}

ReplayResult SavePartsUnit(const QStringList &targets, const ChangeList &changes, const ReplayOptions &options,
                           const QString &readDb, GroupVersions &read, GroupPress &press, const QString &login,
                           LeftAlone *left)
{
    for (const ChangeList::Entry &e : changes.entries())
        PartsUnitValue(e.column, e.value);
    TargetWork work;
    // Each company gets the edits of its copy of the parts the window read, never those of a part
    // of its own under the same key, and only over the version of it the window read.
    SameRecordReplay replay(SharedParts(), readDb, changes, read, press);
    work.write = [&](const QString &db) {
        // A few batched statements instead of one per cell: a 10,000-row edit stays well under a second.
        WriteSameRecordEdits(replay, db, login, [](const ChangeList &same) {
            std::vector<Statement> statements;
            for (ChangeList::Batch &b : same.batches(QStringLiteral("partprice"), QStringLiteral("pt_field")))
                statements.push_back({std::move(b.sql), std::move(b.binds)});
            return statements;
        });
    };
    const ReplayResult result = replay.run(targets, work, options);
    if (left)
        *left = replay.leftAlone();
    return result;
}

}  // namespace qv::catalogue

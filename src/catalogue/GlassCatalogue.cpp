#include "catalogue/GlassCatalogue.h"

#include <QStringList>

#include "base/Database.h"
#include "base/Errors.h"
#include "base/NextKey.h"
#include "base/NumberKind.h"
#include "base/Numeric.h"
#include "catalogue/CatalogueNames.h"
#include "catalogue/WideColumns.h"

namespace qv::catalogue {

QString GlassItemColumn(int gridCol)
{
    switch (gridCol) {
    case 4: return QStringLiteral("gp_pricei");
    case 5: return QStringLiteral("gp_price");
    case 6: return QStringLiteral("gp_curve");
    case 8: return QStringLiteral("gp_discount");
    case 9: return QStringLiteral("gp_weight");
    default: return QString();
    }
}

QString GlassItemKind(int gridCol)
{
    switch (gridCol) {
    case 4:
    case 5:
    // Kept and shown to the thousandth (DECIMAL(12,3) and (7,3)): a third decimal typed is the
    // figure stored and shown, never rounded away.
    case 6: return QStringLiteral("money:0-999999999.999");
    case 8: return QStringLiteral("percent:0-100.000");
    case 9: return QStringLiteral("weight");
    default: return QString();
    }
}

double ReadGlassItemValue(int gridCol, const QString &text, const QString &name)
{
    const auto spec = ParseNumberDeclaration(GlassItemKind(gridCol));
    if (!spec)
        throw QvError(err::InvalidValue, QStringLiteral("glass column %1").arg(gridCol));
    return ReadTypedOrThrow(*spec, text, name).value;
}

double ReadProcessPriceValue(const QString &text, const QString &name)
{
    return ReadTypedOrThrow(*ParseNumberDeclaration(QString::fromLatin1(kProcessPriceKind)), text, name).value;
}

int SaveGlassChanges(const QString &db, ChangeList &items, ChangeList &processPrices, ReadVersions &itemVersions,
                     const QString &login)
{
    static const QStringList itemColumns{GlassItemColumn(4), GlassItemColumn(5), GlassItemColumn(6),
                                         GlassItemColumn(8), GlassItemColumn(9)};
    for (const ChangeList::Entry &e : items.entries())
        if (!itemColumns.contains(e.column))
            throw QvError(err::InvalidValue, QStringLiteral("glass column ") + e.column);
    for (const ChangeList::Entry &e : processPrices.entries())
        if (!e.column.startsWith(QLatin1String("gt_")) || !names::isProcessCode(e.column.mid(3)))
            throw QvError(err::InvalidValue, QStringLiteral("process column ") + e.column);
    if (items.isEmpty() && processPrices.isEmpty())
        return 0;
    int run = 0;
    const QStringList edited = EditedKeys(items);
    QHash<QString, qint64> saved;
    RunTransaction(db, [&] {
        run = 0;
        // An item saved at another desk since this window read it is not written over.
        saved = ClaimRecordVersions(db, QStringLiteral("glsprice"), edited, itemVersions, login);
        auto apply = [&](const ChangeList &list, const QString &table, const QString &key) {
            for (const ChangeList::Batch &b : list.batches(table, key)) {
                Db::execute(db, b.sql, b.binds);
                run += b.cells;
            }
        };
        apply(items, QStringLiteral("glsprice"), QStringLiteral("gp_no"));
        apply(processPrices, QStringLiteral("glsthick"), QStringLiteral("gt_code"));
    });
    items.clear();
    processPrices.clear();
    itemVersions.note(saved);
    return run;
}

std::vector<ProcessPriceRow> ReadProcessPrices(const QString &db, const QString &processCode)
{
    Recordset rs;
    OpenRecordset(db, rs,
                  QStringLiteral("select gt_no,gt_code,gt_desc,") + names::processPriceColumn(processCode)
                      + QStringLiteral(" as price from glsthick order by gt_no"));
    std::vector<ProcessPriceRow> out;
    for (; !rs.eof(); rs.moveNext()) {
        ProcessPriceRow r{rs.integer(QStringLiteral("gt_no")), rs.textOr(QStringLiteral("gt_code")),
                          rs.textOr(QStringLiteral("gt_desc")), std::nullopt};
        if (!rs.isNull(QStringLiteral("price")))
            r.price = rs.number(QStringLiteral("price"));
        out.push_back(r);
    }
    return out;
}

GlassProcess AddGlassProcessWithOwnColumn(const QString &db, const QString &desc, int byPrice, WriteToken &token)
{
    const QVariant last = Db::scalar(db, QStringLiteral("select gc_code from glsprocess order by gc_no desc limit 1"));
    const QString code = names::nextProcessCode(last.isNull() ? QString() : last.toString());
    if (ColumnExists(db, QStringLiteral("glsthick"), names::processPriceColumn(code)))
        throw QvError(err::InvalidValue, QStringLiteral("price column of process %1 exists").arg(code));
    return AddGlassProcess(db, desc, byPrice, token);
}

qint64 NextUnitNumber(const QString &db)
{
    return NextFreeKey(db, {.table = QStringLiteral("unit"), .column = QStringLiteral("un_no")});
}

}  // namespace qv::catalogue

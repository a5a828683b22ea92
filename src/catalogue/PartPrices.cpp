/*
 * Reads part costs, prices and stock for a grid, checks typed figures, and saves the edits. A view
 * is either a colour or one of the families F and C, and it decides which columns of partprice
 * fill the same three grid positions. Typed text is checked against the range of its column before
 * it becomes an edit. The save splits the edits in two: costs and prices are claimed at the
 * version read, while stock is applied as a difference from the figure read, and afterwards the
 * caller's read versions and figures are brought up to date.
 */
#include "catalogue/PartPrices.h"

#include <QRegularExpression>
#include <QSet>
#include <memory>

#include "base/Database.h"
#include "base/Errors.h"
#include "base/NumberKind.h"
#include "base/Numeric.h"
#include "catalogue/CatalogueNames.h"

namespace qv::catalogue {

namespace {

// The match is exact and case-sensitive; any other view, a lower-case "f" included, is handled as
// a colour.
bool isFamily(const QString &view) { return view == QLatin1String("F") || view == QLatin1String("C"); }

// A part's stock on hand: of a colour (pts..), or of a family's part (fs).
bool isStockColumn(const QString &column) { return column.startsWith(QLatin1String("pts")) || column == QLatin1String("fs"); }

// Both selects must alias their columns to cost, price and stock for this to work. The values are
// given by position, so their order has to follow the fields of PartPriceRow.
PartPriceRow readRow(const Recordset &rs)
{
    return {rs.textOr(QStringLiteral("pt_field")), rs.textOr(QStringLiteral("pt_partno")),
            rs.textOr(QStringLiteral("pt_desc")), rs.textOr(QStringLiteral("pt_unct")),
            rs.numberOr(QStringLiteral("cost")), rs.numberOr(QStringLiteral("price")),
            rs.numberOr(QStringLiteral("stock")), rs.integer(QStringLiteral("pt_version"))};
}

// Largest value a column holds: 10^(digits before the point).
double limitOf(const QString &column)
{
    // The pattern ends in \z because $ would also accept a name with a trailing line break. The
    // limit is exclusive: pts01 gives 100000 and pti01 gives 10000000.
    static const QRegularExpression colour(QStringLiteral("^(pti|pts|pt)([0-9]{2})\\z"));
    const QRegularExpressionMatch m = colour.match(column);
    if (m.hasMatch())
        return m.captured(1) == QLatin1String("pts") ? 1e5 : 1e7;
    if (column == QLatin1String("fp") || column == QLatin1String("fs") || column == QLatin1String("fpi"))
        return 1e10;
    // An unknown name throws, which makes this function the list of editable columns as well as
    // their limits.
    throw QvError(err::InvalidValue, QStringLiteral("part column ") + column);
}

}  // namespace

std::vector<PartPriceRow> ReadPartPrices(const QString &db, qint64 group, const QString &colour, bool forSaleOnly)
{
    const QString c = names::colourId(colour);
    // Colour "00" lists the parts with pt_nocol 0, and every other colour those with pt_nocol 1.
    const int noColour = c == QLatin1String("00") ? 0 : 1;
    Recordset rs;
    // Column names cannot be bound, so they are built from the checked colour and put into the
    // text, while group and flag are bound. The test on pt_unct also drops rows where it is null,
    // as SQL comparisons do.
    OpenRecordset(db, rs,
                  QStringLiteral("select pt_field,pt_partno,pt_desc,pt_unct,%1 as cost,%2 as price,%3 as stock,pt_version "
                                 "from partprice where pt_group=? and pt_nocol=? and pt_unct<>'-'%4 order by pt_no")
                      .arg(names::partCostColumn(c), names::partPriceColumn(c), names::partSubStockColumn(c),
                           forSaleOnly ? QStringLiteral(" and pt_pos='1'") : QString()),
                  {group, noColour});
    std::vector<PartPriceRow> out;
    for (; !rs.eof(); rs.moveNext())
        out.push_back(readRow(rs));
    return out;
}

std::vector<PartPriceRow> ReadFamilyPrices(const QString &db, const QString &kind)
{
    // The kind is compared with pt_use below, so a colour passed here by mistake is refused
    // instead of returning an empty list.
    if (!isFamily(kind))
        throw QvError(err::InvalidValue, QStringLiteral("family ") + kind);
    Recordset rs;
    OpenRecordset(db, rs,
                  QStringLiteral("select pt_field,pt_partno,pt_desc,pt_unct,fpi as cost,fp as price,fs as stock,pt_version "
                                 "from partprice where pt_use=? order by pt_no"),
                  {kind});
    std::vector<PartPriceRow> out;
    for (; !rs.eof(); rs.moveNext())
        out.push_back(readRow(rs));
    return out;
}

// Maps a grid column to the database column an edit is recorded under: column 5 is fp in view F
// and the colour's price column otherwise. An empty result means the grid column is not editable.
QString PartPriceColumn(const QString &view, int gridCol)
{
    const bool family = isFamily(view);
    switch (gridCol) {
    case 4: return family ? QStringLiteral("fpi") : names::partCostColumn(view);
    case 5: return family ? QStringLiteral("fp") : names::partPriceColumn(view);
    case 7: return family ? QStringLiteral("fs") : names::partSubStockColumn(view);
    default: return QString();
    }
}

// The columns named here must stay the same as those PartPriceColumn maps.
QString PartGridKind(int gridCol)
{
    return gridCol == 4 || gridCol == 5 || gridCol == 7 ? QStringLiteral("money") : QString();
}

double CheckPartPriceValue(const QString &column, const QString &text, const QString &name)
{
    // The column's own range and decimals (pts keeps one), so nothing is rounded or cut by the store.
    const double limit = limitOf(column);
    const bool subStock = column.startsWith(QLatin1String("pts"));
    NumberSpec spec = KindSpec(subStock ? NumberKind::Rate : NumberKind::Money);
    spec.decimals = subStock ? 1 : 2;
    // The maximum is held as a whole number of the smallest unit, one below the limit. For pts01
    // that is 100000 * 10 - 1 = 999999, read as 99999.9; for fp it is 9999999999.99.
    spec.max = ExactDecimal{Int128(qint64(limit)) * (subStock ? 10 : 100) - 1, spec.decimals};
    return ReadTypedOrThrow(spec, text, name).value;
}

int SavePartPrices(const QString &db, ChangeList &changes, ReadVersions &read, const QString &login, ClaimedPress &press)
{
    // Called for its throw alone: an unknown column stops the save before any statement is built
    // from its name.
    for (const ChangeList::Entry &e : changes.entries())
        limitOf(e.column);
    const VersionedRecord &r = VersionedRecordOf(QStringLiteral("partprice"));
    return PressClaimedRows(press, db, StoreKind::PartPrices, read, login, [&]() -> std::optional<ClaimedRows> {
        // Prices and costs are claimed at the version read; a stock figure is what the clerk
        // changed from the figure read (received +5), which a sale in between leaves counted.
        ChangeList claimed;
        std::vector<ChangeList::Entry> stock;
        for (const ChangeList::Entry &e : changes.entries()) {
            if (isStockColumn(e.column))
                stock.push_back(e);
            else
                claimed.record(e.key, e.column, e.value);
        }
        std::vector<ChangeList::Batch> statements = claimed.batches(r.table, r.keyColumn);
        // With no edit of either sort there is nothing to claim or write.
        if (statements.empty() && stock.empty())
            return std::nullopt;
        const QStringList claimedKeys = EditedKeys(claimed);
        // Parts with a price edit are already among the claimed keys, so this keeps just the
        // others, each once even when several of its stock columns changed.
        QStringList stockOnly;
        for (const ChangeList::Entry &e : stock)
            if (!claimedKeys.contains(e.key) && !stockOnly.contains(e.key))
                stockOnly << e.key;
        if (!stock.empty())
            statements.push_back(FigureAdjustments(
                r.table, r.keyColumn, stock, read,
                QStringLiteral("%1=%1+1,%2=?,%3=now()")
                    .arg(Db::checkedIdentifier(r.versionColumn()), Db::checkedIdentifier(r.savedByColumn()),
                         Db::checkedIdentifier(r.savedAtColumn())),
                {login}));
        // The parts whose stock alone changed, at the version read: the window then holds them at
        // the version this save leaves (one moved by a sale since stays at its read, met again).
        auto current = std::make_shared<QHash<QString, qint64>>();
        // Shared by the two functions below: the first fills current and stored while writing, the
        // second copies them into the caller's read state afterwards.
        auto stored = std::make_shared<StoredFigures>();
        return ClaimedRows{
            r.table, claimedKeys, EditsContent(changes),
            [&db, &read, &r, statements = std::move(statements), stockOnly, current, stock, stored] {
                if (!stockOnly.isEmpty()) {
                    // Locking before the updates keeps the versions compared below from moving
                    // until this transaction ends.
                    const std::vector<QVariantList> rows = LockRecordRows(db, r.table, stockOnly);
                    // Fewer rows than keys means a part was deleted; the set finds which one, and
                    // the save stops before its statements run.
                    if (rows.size() < size_t(stockOnly.size())) {
                        QSet<QString> there;
                        for (const QVariantList &row : rows)
                            there.insert(row.at(0).toString());
                        for (const QString &k : stockOnly)
                            if (!there.contains(k))
                                throw RecordGone(r, k);
                    }
                    for (const QVariantList &row : rows) {
                        const QString k = row.at(0).toString();
                        // A part read at version 7 and still at 7 is noted as 8, the version the
                        // adjustment leaves. If it now stands at 9, it is left out and the window
                        // keeps 7.
                        if (read.has(k) && read.of(k) == row.at(1).toLongLong())
                            current->insert(k, row.at(1).toLongLong() + 1);
                    }
                }
                int run = 0;
                for (const ChangeList::Batch &b : statements) {
                    Db::execute(db, b.sql, b.binds);
                    run += b.cells;
                }
                *stored = ReadStoredFigures(db, r.table, r.keyColumn, stock);
                return run;
            },
            [&read, forget = ForgetWrittenEdits(changes), stock, current, stored](const QSet<QString> &savedSince) {
                // Keys in savedSince were saved again after this press, so their stock figures are
                // not overwritten with this press's older ones.
                forget(savedSince);
                read.note(*current);
                // The window shows the figure stored (a sale since counted): the next one typed
                // there changes it from that.
                for (const ChangeList::Entry &e : stock)
                    if (!savedSince.contains(e.key))
                        read.noteFigure(e.key, e.column, StoredFigureOr(*stored, e.key, e.column, e.number()));
            }};
    });
}

}  // namespace qv::catalogue

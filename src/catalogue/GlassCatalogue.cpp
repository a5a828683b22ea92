/*
 * Reads typed glass prices, stores edited ones and lists the processing prices of one process.
 * Cell text is turned into a number by ReadGlassItemValue or ReadProcessPriceValue.
 * SaveGlassChanges takes the edits as two change lists, checks their column names, builds the
 * statements and hands PressClaimedRows the item keys to claim, with one callback that writes and
 * one that clears the edits. GlassItemColumn feeds both the grid and that check, so they agree on
 * which item columns can be edited.
 */
#include "catalogue/GlassCatalogue.h"

#include <QStringList>
#include <tuple>

#include "base/Database.h"
#include "base/Errors.h"
#include "base/NextKey.h"
#include "base/NumberKind.h"
#include "base/Numeric.h"
#include "base/Statements.h"
#include "catalogue/CatalogueNames.h"
#include "catalogue/WideColumns.h"

namespace qv::catalogue {

// A column added here also needs a kind in GlassItemKind, or ReadGlassItemValue refuses it, and a
// place in the itemColumns list of SaveGlassChanges, or the whole save is refused.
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
    // The column is judged before the text, so a column without a readable kind is refused
    // whatever was typed.
    if (!spec)
        throw QvError(err::InvalidValue, QStringLiteral("glass column %1").arg(gridCol));
    return ReadTypedOrThrow(*spec, text, name).value;
}

double ReadProcessPriceValue(const QString &text, const QString &name)
{
    return ReadTypedOrThrow(*ParseNumberDeclaration(QString::fromLatin1(kProcessPriceKind)), text, name).value;
}

int SaveGlassChanges(const QString &db, ChangeList &items, ChangeList &processPrices, ReadVersions &itemVersions,
                     const QString &login, ClaimedPress &press)
{
    static const QStringList itemColumns{GlassItemColumn(4), GlassItemColumn(5), GlassItemColumn(6),
                                         GlassItemColumn(8), GlassItemColumn(9)};
    // Both lists are checked before the press begins, so one bad column name stops the save with
    // nothing written.
    for (const ChangeList::Entry &e : items.entries())
        if (!itemColumns.contains(e.column))
            throw QvError(err::InvalidValue, QStringLiteral("glass column ") + e.column);
    // The prefix alone is not enough: glsthick also holds gt_no, gt_code and gt_desc, so what
    // follows "gt_" must be a process code.
    for (const ChangeList::Entry &e : processPrices.entries())
        if (!e.column.startsWith(QLatin1String("gt_")) || !names::isProcessCode(e.column.mid(3)))
            throw QvError(err::InvalidValue, QStringLiteral("process column ") + e.column);
    return PressClaimedRows(press, db, StoreKind::GlassPrices, itemVersions, login, [&]() -> std::optional<ClaimedRows> {
        if (items.isEmpty() && processPrices.isEmpty())
            return std::nullopt;
        // Both lists' writes go to the server together.
        std::vector<Statement> writes;
        int cells = 0;
        // Item statements come before processing-price statements, and each list is keyed by its
        // own table's record column.
        for (const auto &[list, table, key] : {std::tuple{&items, QStringLiteral("glsprice"), QStringLiteral("gp_no")},
                                               std::tuple{&processPrices, QStringLiteral("glsthick"), QStringLiteral("gt_code")}})
            for (const ChangeList::Batch &batch : list->batches(table, key)) {
                writes.push_back({batch.sql, batch.binds});
                cells += batch.cells;
            }
        // The content covers both lists, the second folded in as a digest, so a press that differs
        // only in a processing price still has content of its own.
        StoreContent content = EditsContent(items);
        content << EditsContent(processPrices).digest();
        // An item saved at another desk since this window read it is not written over; a
        // processing price is no versioned record, and stays changed only when changed since.
        auto forgetItems = ForgetWrittenEdits(items);
        auto forgetPrices = ForgetWrittenEdits(processPrices);
        // Only glsprice rows are claimed. With processing prices alone edited, the keys come from
        // an empty item list.
        return ClaimedRows{QStringLiteral("glsprice"), EditedKeys(items), content,
                           [&db, writes = std::move(writes), cells] {
                               ExecuteAll(db, writes);
                               return cells;
                           },
                           [forgetItems, forgetPrices](const QSet<QString> &savedSince) {
                               // The keys in savedSince belong to the claimed glsprice rows, so
                               // the processing prices, keyed by gt_code, get an empty set.
                               forgetItems(savedSince);
                               forgetPrices({});
                           }};
    });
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
        // A null price stays empty here so the grid can tell "never set" from 0; ProcessPrice in
        // GlassTables.cpp gives 0 for both.
        if (!rs.isNull(QStringLiteral("price")))
            r.price = rs.number(QStringLiteral("price"));
        out.push_back(r);
    }
    return out;
}

GlassProcess AddGlassProcessWithOwnColumn(const QString &db, const QString &desc, int byPrice, WriteToken &token)
{
    return AddGlassProcess(db, desc, byPrice, token, true);
}

qint64 NextUnitNumber(const QString &db)
{
    // No lock is asked for, so the number is for showing and is not reserved.
    return ShownFreeKey(db, {.table = QStringLiteral("unit"), .column = QStringLiteral("un_no")});
}

}  // namespace qv::catalogue

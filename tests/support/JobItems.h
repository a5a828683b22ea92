#pragma once
// A job's items as the engine takes them, for a test or a benchmark that runs the engine without a
// job window: the records by row as the job numbers them (an empty header record first, the items,
// an empty totals record last) and a sink that keeps what the price run worked out for each row.
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>
#include "base/GridModel.h"
#include "base/Numeric.h"
#include "engine/Engine.h"
#include "engine/ItemInput.h"
#include "engine/PricedRow.h"
#include "engine/Pricing.h"
#include "support/GridShows.h"

namespace qv::test {

// The run settings of a login working in centimetres, or in millimetres.
inline engine::RunSettings loginUnits(const QString &db, bool millimetres = false)
{
    engine::RunSettings rs;
    rs.DataDbName = db;
    rs.LengthMultiplier = millimetres ? 10 : 1;
    rs.LengthMultiplierX = millimetres ? 1 : 10;
    rs.AreaUnitFactor = millimetres ? 1000 : 100;
    rs.LengthUnitLabel = millimetres ? QStringLiteral("มม.") : QStringLiteral("ซม.");
    return rs;
}

struct JobItems {
    std::vector<engine::ItemInput> items{engine::ItemInput{}, engine::ItemInput{}};  // header, totals
    std::map<int, engine::PricedRow> priced;                     // by row, the last figures the run gave

    // Adds an item as the item dialogs give it (sizes and quantity as typed, read by their
    // columns' kinds) and returns its row.
    int add(const QString &userCode, const QString &description, const QString &width, const QString &height,
            const QString &quantity, const QString &itemCode, const QString &specIndex = QString(),
            const QString &specId = QString())
    {
        namespace PriceCol = engine::PriceCol;
        engine::ItemInput in;
        const int row = int(items.size()) - 1;  // in place of the totals record, which moves down
        in.number = row;
        in.userCode = userCode;
        in.description = description;
        in.width = engine::ReadInputNumber(PriceCol::Width, width);
        in.height = engine::ReadInputNumber(PriceCol::Height, height);
        in.quantity = engine::ReadInputNumber(PriceCol::Qty, quantity);
        in.itemCode = itemCode;
        in.specIndex = specIndex;
        in.specId = specId;
        items.insert(items.begin() + row, std::move(in));
        return row;
    }
    // The same with the sizes and quantity as numbers (two decimals for the sizes).
    int add(const QString &itemCode, double width, double height, double quantity)
    {
        return add(QString(), QString(), QString::number(width, 'f', 2), QString::number(height, 'f', 2),
                   QString::number(quantity), itemCode);
    }
    // The engine's figures go to `priced`.
    void keepPriced(engine::Engine &e)
    {
        e.priced = [this](const engine::PricedRow &p) { priced[p.row] = p; };
    }
    // A figure of a priced row as the item grid shows it ("1,000.00"); "" for a row never priced.
    QString money(int row, double engine::PricedRow::*figure) const
    {
        const auto it = priced.find(row);
        return it == priced.end() ? QString() : formatMoney(it->second.*figure);
    }
    // A priced row's figures as the item grid shows them, in its column order: cost, labour,
    // profit, price, discount, amount, then the hidden production, installation and operating.
    static QStringList moneyTexts(const engine::PricedRow &p)
    {
        QStringList out;
        for (double v : {p.cost, p.labour, p.profit, p.price, p.discount, p.amount, p.productionLabour,
                         p.installLabour, p.operatingCost})
            out << formatMoney(v);
        return out;
    }
    // The same of row `row`; none for a row never priced.
    QStringList figures(int row) const
    {
        const auto it = priced.find(row);
        return it == priced.end() ? QStringList() : moneyTexts(it->second);
    }
    bool isPriced(int row) const { return priced.contains(row); }
    // Lays `g` out as the item grid the job window shows for the job: each item's row as its dialog
    // writes it, with the figures the price run gave, and the totals row with the job's amount and
    // area (for what still reads a grid: the production list, a digest of the whole job).
    void showIn(GridModel &g, const QString &unit, double areaUnitFactor) const
    {
        namespace PriceCol = engine::PriceCol;
        engine::InitPriceGrid(g, unit);
        Fixed amount, area;
        for (int r = 1; r < rows(); ++r) {
            const engine::ItemInput &in = items[size_t(r)];
            if (!in.isItem())
                continue;
            const int row = engine::AddPriceRow(g, in.userCode, in.description, in.width.text, in.height.text,
                                                in.quantity.text, in.itemCode, in.specIndex, in.specId);
            area += engine::RowArea(in, areaUnitFactor);
            const auto p = priced.find(r);
            if (p == priced.end())
                continue;
            const engine::PricedRow &f = p->second;
            const std::pair<int, double> shown[] = {
                {PriceCol::Cost, f.cost}, {PriceCol::Labour, f.labour}, {PriceCol::Profit, f.profit},
                {PriceCol::Price, f.price}, {PriceCol::Discount, f.discount}, {PriceCol::Amount, f.amount},
                {PriceCol::ProductionLabour, f.productionLabour}, {PriceCol::InstallLabour, f.installLabour},
                {PriceCol::OperatingCost, f.operatingCost}};
            for (const auto &[col, v] : shown)
                g.setText(row, col, formatMoney(v));
            amount += Fixed::fromDouble(parseNumber(formatMoney(f.amount)).value_or(0));  // as shown
        }
        const int last = g.rows() - 1;
        g.setText(last, PriceCol::Desc,
                  QStringLiteral("รวมเงินทั้งหมด (พื้นที่ ") + engine::PlainNumber(area) + QStringLiteral(" ตรม.)"));
        g.setText(last, PriceCol::Amount, formatMoney(amount.toDouble()));
    }
    const engine::ItemInput &operator[](int row) const { return items[size_t(row)]; }
    engine::ItemInput &operator[](int row) { return items[size_t(row)]; }
    int rows() const { return int(items.size()); }  // with the header and the totals record
};

}  // namespace qv::test

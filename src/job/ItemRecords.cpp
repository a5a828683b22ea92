/*
 * Keeps three parallel vectors (inputs, figures, serials) with one entry per grid row, so whatever
 * adds, removes or reloads rows must change all three alike. Handing out a record or its figures
 * to change stamps the row from a counter that only rises, and a reader that remembers a row's
 * serial can tell whether its result still stands. After rows move, the item numbers are set again
 * from their positions.
 */
#include "job/ItemRecords.h"
#include <utility>
#include "base/Numeric.h"
#include "engine/Engine.h"

namespace qv::job {

namespace PriceCol = engine::PriceCol;

std::optional<double> *ItemFigures::field(int col)
{
    // The const overload holds the only column switch. as_const selects it, as a plain call would
    // recurse into this one, and casting the const away is sound because this object is not const.
    return const_cast<std::optional<double> *>(std::as_const(*this).field(col));
}

const std::optional<double> *ItemFigures::field(int col) const
{
    switch (col) {
    case PriceCol::Cost: return &cost;
    case PriceCol::Labour: return &labour;
    case PriceCol::Profit: return &profit;
    case PriceCol::Price: return &price;
    case PriceCol::Discount: return &discount;
    case PriceCol::Amount: return &amount;
    case PriceCol::ProductionLabour: return &productionLabour;
    case PriceCol::InstallLabour: return &installLabour;
    case PriceCol::OperatingCost: return &operatingCost;
    default: return nullptr;
    }
}

QStringList ItemCaptions(const QString &unit)
{
    return {QStringLiteral("ลำดับ"), QStringLiteral("แบบ"), QStringLiteral("รายการ"),
            QStringLiteral("กว้าง (") + unit + QLatin1Char(')'), QStringLiteral("สูง (") + unit + QLatin1Char(')'),
            QStringLiteral("ปริมาณ"), QStringLiteral("ต้นทุน/ชุด"), QStringLiteral("ค่าแรงผลิต-ติดตั้ง/ชุด"),
            QStringLiteral("กำไร/ชุด"), QStringLiteral("ราคา/ชุด"), QStringLiteral("ส่วนลด 0 %"),
            QStringLiteral("จำนวนเงิน"), QStringLiteral("JH-NO"), QStringLiteral("ค่าแรงผลิต"),
            QStringLiteral("ค่าแรงติดตั้ง"), QStringLiteral("ค่าดำเนินการ"), QStringLiteral("NewSpec"),
            QStringLiteral("NewCode"), QStringLiteral("รหัสคำนวณแบบงาน")};
}

ItemFigures ItemFigures::of(const engine::PricedRow &p)
{
    // Filled by position, so the order must match the members' declaration; runPrice, runDiscount
    // and runProfit come last and stay empty.
    return ItemFigures{p.cost, p.labour, p.profit, p.price, p.discount, p.amount,
                       p.productionLabour, p.installLabour, p.operatingCost};
}

ItemFigures ItemFigures::zero()
{
    ItemFigures f;
    // The production labour, installation labour and operating cost stay empty, not zero;
    // writeItemRow carries them over from the row's earlier figures.
    f.cost = f.labour = f.profit = f.price = f.discount = f.amount = 0.0;
    return f;
}

const ItemFigures &ItemRecords::figures(int row) const
{
    static const ItemFigures none;
    return row >= 0 && size_t(row) < figures_.size() ? figures_[size_t(row)] : none;
}

ItemFigures &ItemRecords::editFigures(int row)
{
    // Unlike figures(), this needs a row that exists. The serial moves when the reference is
    // handed out, not when it is written, so a reference kept for a later write would change the
    // row unnoticed.
    serials_[size_t(row)] = ++lastSerial_;
    return figures_[size_t(row)];
}

const engine::ItemInput &ItemRecords::at(int row) const
{
    static const engine::ItemInput none;
    return row >= 0 && size_t(row) < inputs_.size() ? inputs_[size_t(row)] : none;
}

engine::ItemInput &ItemRecords::edit(int row)
{
    serials_[size_t(row)] = ++lastSerial_;
    return inputs_[size_t(row)];
}

void ItemRecords::insertRows(int first, int count)
{
    // A position past the end appends. From the two rows of reset(), insertRows(1, 1) puts the new
    // record at 1 and moves the totals row to 2.
    inputs_.insert(inputs_.begin() + std::min<size_t>(size_t(first), inputs_.size()), size_t(count),
                   engine::ItemInput());
    figures_.insert(figures_.begin() + std::min<size_t>(size_t(first), figures_.size()), size_t(count), ItemFigures());
    const auto at = serials_.insert(serials_.begin() + std::min<size_t>(size_t(first), serials_.size()), size_t(count), 0);
    for (auto s = at; s != at + count; ++s)
        *s = ++lastSerial_;
    renumber();
}

void ItemRecords::eraseRows(int first, int last)
{
    // Both ends are included, hence the + 1: with five rows, eraseRows(2, 3) leaves 0, 1 and the
    // old 4, now row 2. The first row must not lie beyond last + 1.
    inputs_.erase(inputs_.begin() + std::min<size_t>(size_t(first), inputs_.size()),
                  inputs_.begin() + std::min<size_t>(size_t(last) + 1, inputs_.size()));
    figures_.erase(figures_.begin() + std::min<size_t>(size_t(first), figures_.size()),
                   figures_.begin() + std::min<size_t>(size_t(last) + 1, figures_.size()));
    serials_.erase(serials_.begin() + std::min<size_t>(size_t(first), serials_.size()),
                   serials_.begin() + std::min<size_t>(size_t(last) + 1, serials_.size()));
    renumber();
}

void ItemRecords::reset()
{
    inputs_.assign(2, engine::ItemInput());
    figures_.assign(2, ItemFigures());
    serialsAnew();
}

void ItemRecords::serialsAnew()
{
    // The counter runs on instead of restarting, so a row index reused after a reload never shows
    // a serial it had before.
    serials_.resize(inputs_.size());
    for (quint64 &s : serials_)
        s = ++lastSerial_;
}

void ItemRecords::takeStored(const std::vector<ItemRow> &rows)
{
    // Two more than the stored rows, for the header and the totals: three stored rows give records
    // 0 to 4, with the items at 1 to 3.
    inputs_.assign(rows.size() + 2, engine::ItemInput());
    figures_.assign(rows.size() + 2, ItemFigures());
    for (size_t i = 0; i < rows.size() && i + 1 < inputs_.size(); ++i) {
        inputs_[i + 1] = rows[i].input;
        figures_[i + 1] = rows[i].figures;
    }
    serialsAnew();
    renumber();
}

void ItemRecords::assign(engine::ItemInput &in, int col, const QString &text)
{
    // Works on the record alone and moves no serial; for a row of the grid, the record has to come
    // from edit().
    switch (col) {
    case PriceCol::Code: in.userCode = text; break;
    case PriceCol::Desc: in.description = text; break;
    case PriceCol::ItemCode: in.itemCode = text; break;
    case PriceCol::NewSpec: in.specIndex = text; break;
    case PriceCol::NewCode: in.specId = text; break;
    default: break;  // the numbers are typed as numbers (the workspace's setItemNumber, typePrice)
    }
}

std::optional<double> ItemRecords::typedPrice(int row) const
{
    return at(row).typedPrice;
}

void ItemRecords::clearTypedPrices()
{
    for (engine::ItemInput &in : inputs_)
        in.typedPrice.reset();
    serialsAnew();
}

void ItemRecords::renumber()
{
    // Zero marks a row without an item and stays zero. Once row 2 is erased, the item numbered 4
    // sits at row 3 and becomes 3; its serial stays, as its money is the same.
    for (size_t r = 0; r < inputs_.size(); ++r)
        if (inputs_[r].number != 0)
            inputs_[r].number = int(r);
}

}  // namespace qv::job

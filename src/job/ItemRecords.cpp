#include "job/ItemRecords.h"
#include "base/GridModel.h"
#include "engine/Engine.h"

namespace qv::job {

namespace PriceCol = engine::PriceCol;

const engine::ItemInput &ItemRecords::at(int row) const
{
    static const engine::ItemInput none;
    return row >= 0 && size_t(row) < inputs_.size() ? inputs_[size_t(row)] : none;
}

engine::ItemInput &ItemRecords::edit(int row)
{
    if (inputs_.size() < size_t(items_.rows()))
        inputs_.resize(size_t(items_.rows()));
    return inputs_[size_t(row)];
}

void ItemRecords::insertRows(int first, int count)
{
    inputs_.insert(inputs_.begin() + std::min<size_t>(size_t(first), inputs_.size()), size_t(count),
                   engine::ItemInput());
    // A row added in place of the totals row (engine::AddPriceRow) was written while it was the
    // totals row, which holds no input: it joins the items with the inputs written into it.
    // The workspace's own rows (writeItemRow) then get their record from the operation itself;
    // this is for a grid filled by engine::AddPriceRow alone, as the item dialogs fill drafts.
    if (first >= 1 && size_t(first) <= inputs_.size() && inputs_[size_t(first) - 1].number == 0)
        inputs_[size_t(first) - 1] = engine::ItemInputOfRow(items_, first - 1);
    renumber();
}

void ItemRecords::eraseRows(int first, int last)
{
    inputs_.erase(inputs_.begin() + std::min<size_t>(size_t(first), inputs_.size()),
                  inputs_.begin() + std::min<size_t>(size_t(last) + 1, inputs_.size()));
    renumber();
}

void ItemRecords::reset()
{
    inputs_.assign(size_t(items_.rows()), engine::ItemInput());
}

void ItemRecords::takeStored(int itemCount)
{
    reset();
    for (int r = 1; r <= itemCount; ++r)
        inputs_[size_t(r)] = engine::ItemInputOfRow(items_, r);
    renumber();
}

void ItemRecords::assign(engine::ItemInput &in, int col, const QString &text)
{
    switch (col) {
    case PriceCol::Code: in.userCode = text; break;
    case PriceCol::Desc: in.description = text; break;
    case PriceCol::Width: in.width = engine::ReadInputNumber(col, text); break;
    case PriceCol::Height: in.height = engine::ReadInputNumber(col, text); break;
    case PriceCol::Qty: in.quantity = engine::ReadInputNumber(col, text); break;
    case PriceCol::ItemCode: in.itemCode = text; break;
    case PriceCol::NewSpec: in.specIndex = text; break;
    case PriceCol::NewCode: in.specId = text; break;
    default: break;  // the price per set is typed as a number (the workspace's typePrice)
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
}

void ItemRecords::renumber()
{
    for (size_t r = 0; r < inputs_.size(); ++r)
        if (inputs_[r].number != 0)
            inputs_[r].number = int(r);
}

}  // namespace qv::job

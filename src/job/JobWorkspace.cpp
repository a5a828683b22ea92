#include "job/JobWorkspace.h"
#include "engine/CuttingList.h"
#include "engine/MaterialLists.h"
#include "engine/Pricing.h"

namespace qv::job {

namespace {

// Columns whose change makes the row's price stale: sizes, material selection, item code.
bool changesPrice(int col)
{
    return col == PriceCol::Width || col == PriceCol::Height || col == PriceCol::NewSpec ||
           col == PriceCol::NewCode || col == PriceCol::ItemCode;
}

// A grid back to its header and one empty row; headers, columns and widths stay.
void emptyGrid(GridModel &g)
{
    g.setRows(2);
    for (int c = 0; c < g.cols(); ++c) {
        g.setText(1, c, QString());
        g.setCellColor(1, c, QColor());
        g.setCellTextColor(1, c, QColor());
    }
    g.setRowColor(1, QColor());
}

}  // namespace

JobWorkspace::JobWorkspace(JobState &jobState, QObject *parent)
    : QObject(parent), job(jobState)
{
    mfgSupply.setCols(11);
    mfgParts.setCols(9);
    mfgGlass.setCols(10);
    mfgCut.setCols(19);
    for (GridModel *g : {&mfgSupply, &mfgParts, &mfgGlass, &mfgCut})
        g->setRows(2);
    engine::InitPriceGrid(mfgPrice, QString());
    priced_.assign(size_t(mfgPrice.rows()), 0);
    watchItemGrid();
}

void JobWorkspace::watchItemGrid()
{
    connect(&mfgPrice, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int first, int last) {
        priced_.insert(priced_.begin() + std::min<size_t>(size_t(first), priced_.size()), size_t(last - first + 1), 0);
        dirty_ = true;
    });
    connect(&mfgPrice, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex &, int first, int last) {
        const size_t a = std::min<size_t>(size_t(first), priced_.size());
        const size_t b = std::min<size_t>(size_t(last) + 1, priced_.size());
        priced_.erase(priced_.begin() + a, priced_.begin() + b);
        dirty_ = true;
    });
    connect(&mfgPrice, &QAbstractItemModel::modelReset, this, [this] {
        priced_.assign(size_t(mfgPrice.rows()), 0);
        dirty_ = true;
    });
    connect(&mfgPrice, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &tl, const QModelIndex &br, const QList<int> &roles) {
                if (!roles.isEmpty() && !roles.contains(Qt::DisplayRole) && !roles.contains(Qt::EditRole))
                    return;  // colours only
                dirty_ = true;
                if (pricingWrites_ > 0)
                    return;
                bool stale = false;
                for (int c = tl.column(); c <= br.column() && !stale; ++c)
                    stale = changesPrice(c);
                if (!stale)
                    return;
                for (int r = tl.row(); r <= br.row() && r < int(priced_.size()); ++r)
                    if (r >= 0)
                        priced_[size_t(r)] = 0;
            });
}

void JobWorkspace::layoutGrids(const QString &lengthUnitLabel)
{
    engine::InitPriceGrid(mfgPrice, lengthUnitLabel);
    engine::HSupply(mfgSupply);
    engine::HParts(mfgParts);
    engine::HGlass(mfgGlass);
    engine::HCut(mfgCut);
    for (int col : rights.hiddenPriceColumns)
        mfgPrice.setColWidth(col, 0);
    for (GridModel *g : {&mfgSupply, &mfgParts, &mfgGlass, &mfgCut})
        emptyGrid(*g);
    setAllUnpriced();
    dirty_ = false;
}

void JobWorkspace::NewJob()
{
    materials = engine::JobMaterialLists();
    supplyState = engine::SupplyState();
    job.JobNo = 0;
    PriceRunState = 0;
    CustomerId.clear();
    setDiscountHeader(QStringLiteral("ส่วนลด 0 %"));
    job.JobMode = QStringLiteral("A");
    for (GridModel *g : {&mfgPrice, &mfgSupply, &mfgParts, &mfgGlass, &mfgCut})
        emptyGrid(*g);
    SpecIndexString = SpecIndexAfterNew;
    setAllUnpriced();
    dirty_ = false;
}

int JobWorkspace::itemCount() const
{
    return hasItems() ? mfgPrice.rows() - 2 : 0;
}

bool JobWorkspace::hasItems() const
{
    return mfgPrice.rows() > 2 && !mfgPrice.text(1, PriceCol::No).isEmpty();
}

bool JobWorkspace::isItemRow(int row) const
{
    return row >= 1 && row <= mfgPrice.rows() - 2;
}

bool JobWorkspace::isPriced(int row) const
{
    return isItemRow(row) && row < int(priced_.size()) && priced_[size_t(row)] != 0;
}

void JobWorkspace::setPriced(int row, bool priced)
{
    if (priced_.size() < size_t(mfgPrice.rows()))
        priced_.resize(size_t(mfgPrice.rows()), 0);
    if (row >= 0 && row < int(priced_.size()))
        priced_[size_t(row)] = priced ? 1 : 0;
}

bool JobWorkspace::allItemsPriced() const
{
    for (int r = 1; r <= itemCount(); ++r)
        if (!isPriced(r))
            return false;
    return true;
}

void JobWorkspace::unpriceShareCharges()
{
    for (int r = 1; r <= itemCount(); ++r) {
        const QString code = mfgPrice.text(r, PriceCol::ItemCode);
        if (code.startsWith(QLatin1String("ext1")) || code.startsWith(QLatin1String("ext2")))
            setPriced(r, false);
    }
}

void JobWorkspace::setAllUnpriced()
{
    priced_.assign(size_t(mfgPrice.rows()), 0);
}

void JobWorkspace::setDiscountHeader(const QString &text)
{
    mfgPrice.setText(0, PriceCol::Discount, text);
}

QString JobWorkspace::discountHeader() const
{
    return mfgPrice.text(0, PriceCol::Discount);
}

}  // namespace qv::job

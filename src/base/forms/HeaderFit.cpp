#include "base/forms/HeaderFit.h"

#include "base/forms/GridView.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <algorithm>
#include <cmath>
#include <vector>

namespace qv {

void FitHeaderCaptions(QTableView *view)
{
    if (!view || !view->model())
        return;
    QHeaderView *header = view->horizontalHeader();
    const QFontMetrics fm(header->font());
    const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int c = 0; c < header->count(); ++c) {
        if (view->isColumnHidden(c) || view->columnWidth(c) == 0)
            continue;
        const QString caption = view->model()->headerData(c, Qt::Horizontal).toString();
        const int need = fm.horizontalAdvance(caption) + margins;
        if (view->columnWidth(c) < need)
            view->setColumnWidth(c, need);
    }
    // A widened caption is taken back from the columns with room to spare.
    FitColumnsToGrid(view);
}

int ColumnNeed(const QTableView *view, int column)
{
    const QAbstractItemModel *m = view->model();
    if (!m)
        return 0;
    const QHeaderView *header = view->horizontalHeader();
    int need = 0;
    if (header->isVisible() || !header->isHidden()) {
        const QString caption = m->headerData(column, Qt::Horizontal).toString();
        if (!caption.isEmpty())
            need = QFontMetrics(header->font()).horizontalAdvance(caption) +
                   2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    }
    // A cell's text sits inside the focus frame's margin on both sides, and the grid line. The text
    // is laid out in fractions of a pixel and cut short where its rounded-up width does not fit:
    // a width rounded to the nearest pixel is one short as often as not.
    const int margin = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1) + 1;
    const QFontMetricsF plain(view->font());
    QFont boldFont = view->font();
    boldFont.setBold(true);
    const QFontMetricsF bold(boldFont);
    // A date or a choice typed into the column shows whole in its editor.
    if (const auto *grid = qobject_cast<const GridView *>(view)) need = std::max(need, grid->editorNeed(column));
    const int rows = std::min(m->rowCount(), 300);
    for (int r = 0; r < rows; ++r) {
        const QModelIndex i = m->index(r, column);
        const QString t = i.data(Qt::DisplayRole).toString();
        if (t.isEmpty() || t.contains(QLatin1Char('\n')))
            continue;
        const QVariant f = i.data(Qt::FontRole);
        const bool isBold = f.isValid() && f.value<QFont>().bold();
        // The totals row of a grid prints bold.
        const bool last = r == m->rowCount() - 1;
        need = std::max(need, int(std::ceil((isBold || last ? bold : plain).horizontalAdvance(t))) + margin);
    }
    return need;
}

void FitColumnsToGrid(QTableView *view)
{
    // A grid not on screen (its window not yet shown, or its tab page behind another) has no
    // width of its own yet: it is fitted when it shows.
    if (!view || !view->model() || !view->isVisible())
        return;
    QHeaderView *header = view->horizontalHeader();
    const int bar = view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view->verticalScrollBar());
    const int room = view->width() - 2 * view->frameWidth() -
                     (view->verticalHeader()->isHidden() ? 0 : view->verticalHeader()->width()) -
                     (view->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff ? 0 : bar);
    struct Col {
        int index, width, need;
    };
    std::vector<Col> cols;
    int total = 0;
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c) || header->sectionSize(c) == 0)
            continue;
        const int need = ColumnNeed(view, c);
        cols.push_back({c, std::max(header->sectionSize(c), need), need});
        total += cols.back().width;
    }
    int excess = total - room;
    if (excess > 0) {
        int spare = 0;
        for (const Col &c : cols) spare += c.width - c.need;
        if (spare > 0) {
            const int take = std::min(excess, spare);
            int taken = 0;
            for (Col &c : cols) {
                const int give = int(qint64(take) * (c.width - c.need) / spare);
                c.width -= give;
                taken += give;
            }
            // What rounding left: one pixel from each column that still has some to spare.
            for (Col &c : cols) {
                if (taken >= take) break;
                if (c.width > c.need) {
                    --c.width;
                    ++taken;
                }
            }
        }
    }
    for (const Col &c : cols)
        if (header->sectionSize(c.index) != c.width)
            view->setColumnWidth(c.index, c.width);
}

}  // namespace qv

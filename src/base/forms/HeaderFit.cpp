#include "base/forms/HeaderFit.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>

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
}

}  // namespace qv

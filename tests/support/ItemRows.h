#pragma once
// An item row added to a job the way an item dialog gives it: through the workspace's operation
// (JobWorkspace::writeItemRow), which the item grid then shows. The item grid has no cell to
// write; a plain grid of texts (an engine test's) takes engine::AddPriceRow (support/GridShows.h).
#include <QString>
#include "base/GridModel.h"
#include "support/GridShows.h"
#include "job/JobWorkspace.h"

namespace qv::test {

inline int AddItemRow(job::JobWorkspace &ws, const QString &userCode, const QString &description, const QString &width,
                      const QString &height, const QString &quantity, const QString &itemCode,
                      const QString &specIndex = QString(), const QString &specId = QString())
{
    job::ItemRowInput in;
    in.userCode = userCode;
    in.description = description;
    in.width = width;
    in.height = height;
    in.quantity = quantity;
    in.itemCode = itemCode;
    in.specIndex = specIndex;
    in.specId = specId;
    return ws.writeItemRow(0, in);
}

inline int AddItemRow(job::ItemGrid &grid, const QString &userCode, const QString &description, const QString &width,
                      const QString &height, const QString &quantity, const QString &itemCode,
                      const QString &specIndex = QString(), const QString &specId = QString())
{
    return AddItemRow(grid.workspace(), userCode, description, width, height, quantity, itemCode, specIndex, specId);
}

inline int AddItemRow(GridModel &grid, const QString &userCode, const QString &description, const QString &width,
                      const QString &height, const QString &quantity, const QString &itemCode,
                      const QString &specIndex = QString(), const QString &specId = QString())
{
    return engine::AddPriceRow(grid, userCode, description, width, height, quantity, itemCode, specIndex, specId);
}

}  // namespace qv::test

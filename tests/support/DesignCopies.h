#pragma once
// A new design copied from one a company holds, as the design editor hands it to its save.
#include <QString>

#include "base/GridModel.h"
#include "designs/DesignGrid.h"
#include "designs/DesignStore.h"

namespace qv::test {

// The editor's grid holding the stored design `designId` of `db`, in centimetres.
inline void OpenDesignGrid(GridModel &grid, const QString &db, const QString &designId)
{
    designs::LayoutDesignGrid(grid);
    const designs::OpenedDesign opened = designs::OpenDesign(db, designId);
    designs::FillDesignGrid(grid, opened.records, 1, designs::LoadDesignLists(db, designId.left(6)),
                            designs::CatalogueMaterialNames(db));
}

// A new design of the work type with the demo's pricing defaults.
inline designs::DesignSave NewDesignSave(const QString &jobTypeCode, const QString &code, const QString &name)
{
    designs::DesignSave s;
    s.addMode = true;
    s.jobTypeCode = jobTypeCode;
    s.code = code;
    s.name = name;
    s.pricing = {250, 150, 3, 10, 25};
    return s;
}

}  // namespace qv::test

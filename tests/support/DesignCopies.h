#pragma once
// A new design copied from one a company holds, as the design editor hands it to its save.
#include <QString>

#include "base/Database.h"
#include "base/GridModel.h"
#include "designs/DesignGrid.h"
#include "designs/DesignStore.h"
#include "engine/PieceRecord.h"

namespace qv::test {

// The editor's grid holding the stored design `designId` of `db`, in centimetres.
inline void OpenDesignGrid(GridModel &grid, const QString &db, const QString &designId)
{
    designs::LayoutDesignGrid(grid);
    const designs::OpenedDesign opened = designs::OpenDesign(db, designId);
    designs::FillDesignGrid(grid, opened.records, opened.ruleForm, 1, designs::LoadDesignLists(db, designId.left(6)),
                            designs::CatalogueMaterialNames(db));
}

// The sliding window's grid grown to `pieces` rows: its first profile piece over and over, each
// copy naming a profile number of its own (from 50001), so the design names as many keys as it
// has pieces.
inline void ManyPiecesGrid(GridModel &grid, const QString &db, int pieces)
{
    namespace C = engine::DesignCol;
    OpenDesignGrid(grid, db, QStringLiteral("sl2s0101"));
    int profile = 1;
    while (profile < grid.rows() - 1 && grid.text(profile, C::KindTag).trimmed().toUpper() != QLatin1String("A"))
        ++profile;
    QStringList cells;
    for (int c = 0; c < C::Count; ++c)
        cells << grid.text(profile, c);
    grid.setRows(pieces + 1);
    for (int r = 1; r <= pieces; ++r) {
        for (int c = 0; c < C::Count; ++c)
            grid.setText(r, c, cells[c]);
        grid.setText(r, C::RowNo, QString::number(r));
        grid.setText(r, C::MaterialNo, QString::number(50000 + r));
        for (int ref : {C::LengthRef, C::QtyRef, C::OpRef})  // a line of its own, or none
            if (cells[ref].trimmed().toDouble() >= 1)
                grid.setText(r, ref, QString::number(r));
    }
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

// A design stored in one company as a login of that company stored it before the group drew its
// numbers together: a copy of the sliding window under the id, of no origin (its code stands for
// it, so copies of one code in several companies are one design the group shares).
inline void StoreDesignCopy(const QString &db, const QString &id, const QString &code, const QString &name)
{
    const qint64 no = Db::scalar(db, QStringLiteral("select max(ji_no)+1 from jobitem")).toLongLong();
    Db::execute(db,
                QStringLiteral("insert into jobitem (ji_no,ji_jobtype,ji_jobid,ji_jobcode,ji_name,ji_comment,ji_option,ji_source) "
                               "select ?,ji_jobtype,?,?,?,ji_comment,ji_option,ji_source from jobitem where ji_jobid='sl2s0101'"),
                {no, id, code, name});
    const qint64 mk = Db::scalar(db, QStringLiteral("select max(mk_id)+1 from maker")).toLongLong();
    Db::execute(db, QStringLiteral("insert into maker (mk_id,mk_cod,mk_jobcode,mk_name,mk_3,mk_4,mk_5,mk_6,mk_7,mk_report) "
                                   "values (?,?,?,?,1,2,3,4,5,'')"),
                {mk, id, code, name});
    Db::execute(db, QStringLiteral("update jobrunning set jr_running=? where jr_type='sl2s01'"), {id.right(2).toInt()});
}

}  // namespace qv::test

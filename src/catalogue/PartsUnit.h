#pragma once
// The bulk part editor's data: the parts of a group with their ready-for-sale flag, code,
// description, unit quantities, unit of count and tax mode, and the save of edited cells into
// every target database (one transaction per database).
#include "catalogue/AluEditors.h"
#include <QMap>
#include <QString>
#include <QVariant>
#include <vector>

#include "base/Grid.h"
#include "base/RecordVersion.h"
#include "catalogue/SharedRecords.h"
#include "catalogue/TargetDatabases.h"

namespace qv::catalogue {

struct PartUnitRow {
    QString field, pos, partNo, desc;
    double subCount = 0;   // pt_uncl
    double unitCount = 0;  // pt_unit
    QString unit, incVat;
    qint64 version = 0;  // the version read (base/RecordVersion)
};
std::vector<PartUnitRow> ReadPartUnits(const QString &db, qint64 group);

// The partprice column of a grid column: 1 pt_pos, 2 pt_partno, 3 pt_desc, 4 pt_uncl, 5 pt_unit,
// 6 pt_unct, 7 pt_incvat; empty otherwise.
QString PartsUnitColumn(int gridCol);
// The value a cell stores: the flag's and tax mode's first character ("0"/"1", "I"/"E"/"N"),
// the text for the names, and for the quantities the number the column's kind (kPartUnitCountKind)
// read from what was typed: a text there is refused, never read again. Message 100 for anything
// else.
QVariant PartsUnitValue(const QString &column, const QVariant &value);

// The edits (partprice by pt_field) in each target database, one transaction per database. Every
// company's copy of every edited part must still be the version `read` noted for that company (the
// window's own, readDb, with its rows; the others by ReadGroupVersions), else message 140 names the
// company and that save (ReplayResult::Changed): compared in every company before any is written,
// and again inside each turn. The save notes the versions it leaves. In a company other than
// readDb only the same parts are written (catalogue/SharedRecords.h); a part of another identity
// under an edited key is left alone, and a part gone there since it was read is skipped: both
// are named in `left`. `press` is the window's, kept with its edits until they are stored
// everywhere (SameRecordReplay).
ReplayResult SavePartsUnit(const QStringList &targets, const ChangeList &changes, const ReplayOptions &options,
                           const QString &readDb, GroupVersions &read, GroupPress &press, const QString &login,
                           LeftAlone *left = nullptr);

}  // namespace qv::catalogue

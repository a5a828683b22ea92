#pragma once
// A record of the group's shared catalogue (parts, profiles) that a save over the group stored in
// some of its companies only: its press was given up part way (138 cancelled, the clerk told 145),
// or its window is gone. Its identity is where it was made (the origin its save wrote), never its
// key; the clerk who types the same entry again is offered to finish it there under its key and
// number (message 144), so that no company holds it twice under two keys.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "base/GroupPress.h"
#include "catalogue/SharedRecords.h"

namespace qv::catalogue {

// Its companies in the targets' order.
struct StoredPartWay : PartWayRecord {
    qint64 number = 0;
};

// The record of `t` whose columns of `same` hold their values (the entry's group, description and
// code) and whose key begins with `keyPrefix`, made in any company of `targets` (its origin says
// so: the maintainer's save over them, or a plain desk's in its own company) and held in some of
// them and not in others. Nothing for a group of one, or when every such record is in every
// company or in none.
std::optional<StoredPartWay> FindStoredPartWay(const QStringList &targets, const SharedTable &t,
                                               const QString &numberColumn,
                                               const QList<QPair<QString, QVariant>> &same,
                                               const QString &keyPrefix = QString());

}  // namespace qv::catalogue

#pragma once
// A catalogue save's press over the companies of a group is the window's GroupPress (base): what
// its turns stored there, database by database, and the version its own write left.
//
// Keys are decided inside the storing transaction (RowsTakenInGroup): a key another desk stored
// meanwhile is drawn again there when none of the save's rows under it is stored anywhere yet,
// else refused with message 132.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

#include "base/GroupPress.h"
#include "base/NextKey.h"
#include "catalogue/TargetDatabases.h"

namespace qv::catalogue {

// Runs the work over the targets as RunOnTargetDatabases does, the press keeping what each turn
// committed and the token of a turn left unanswered. The work's own alreadyDone, when set, still
// passes a turn over.
ReplayResult RunPressTurns(GroupPress &press, const QStringList &targets, TargetWork work, const ReplayOptions &options);

// An edit of records every company of the group holds, pressed again after a press that stopped
// part way: the targets still due, in order, those where the press stored the edits as they are
// now (`content`, key -> digest) passed over. Written again there, the edit would go over whatever
// another desk of that company saved since, and a desk that read the edit would be refused for
// nothing.
QStringList TurnsDue(const GroupPress &press, const QStringList &targets, const GroupPress::Content &content);
// RunPressTurns over the companies `due` of `targets` (TurnsDue): each company whose turn stored it
// is noted as holding the edits as `content` says (a turn left unanswered counts once it is learned
// kept), so the next press passes over it; stopped part way, the companies passed over are named
// as holding it. Nothing due: Completed, nothing run.
ReplayResult RunDueTurns(GroupPress &press, const QStringList &targets, const QStringList &due,
                         const GroupPress::Content &content, TargetWork work, const ReplayOptions &options);
// The whole press of an edit every company holds that claims no versions (a group's name, a
// picture): a turn an earlier press left unanswered is learned first (QvError 138 while it cannot
// be), then TurnsDue and RunDueTurns; stored everywhere, the press is done with. `due`, when
// given, gets the companies run.
ReplayResult PressEditsOverGroup(GroupPress &press, const QStringList &targets, const GroupPress::Content &content,
                                 TargetWork work, const ReplayOptions &options, QStringList *due = nullptr);

// A column whose values the save's new rows must not share with another record of the table:
// `values[i]` is the i-th row's (null: nothing to check for that row). With `scopeColumn`, only
// the records whose scopeColumn holds `scopeValue` count. `index` names the table's index that
// leads with the column ("PRIMARY" for the primary key): the values are read along it.
struct KeyProbe {
    QString column;
    QVariantList values;
    QString index;
    QString scopeColumn = {};
    QVariant scopeValue = {};
};

// Inside the storing transaction: the indexes of the new rows (`keys[i]` the i-th row's key) that
// another record of `table` holds anywhere in the group, a probe's value of the row held in a
// company of `draws` where this save has not stored the row's key. A key is the record's in the
// whole group, not only in the company written now. One locking read per company, whatever the
// number of rows (keys drawn one after another are read as ranges of the probe's index, forced,
// so the read neither scans nor locks the company's other records whatever the table's
// statistics say), so another desk's row committed meanwhile is seen; a company where the press
// stored every one of the rows already is not read. The draw lock is held then, so what the other
// companies hold does not change under the check.
std::vector<size_t> RowsTakenInGroup(const GroupPress &press, const QStringList &draws, const QString &table,
                                     const QStringList &keys, const std::vector<KeyProbe> &probes);

// The saved message (0), with a line per key drawn again at the save naming the key the row got,
// so the clerk who saw 7033 in the grid learns the part is stored as 7034.
// The press's keys drawn again, followed from the key shown: for saves whose redraws never give
// one row a key another row of the save showed.
void ShowSavedWithKeys(const GroupPress &press);
// Each row's key as the grid first showed it and as stored, where they differ: a window that knows
// its rows says it row by row (the keys of a save drawn anew at the press may each move onto the
// next row's, which a map of keys cannot tell apart).
void ShowSavedWithKeys(const std::vector<std::pair<QString, QString>> &shownThenStored);

}  // namespace qv::catalogue

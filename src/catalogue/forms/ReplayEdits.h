#pragma once
// The save of a window's pending edits over the login's target databases: the statements are built
// from the edits (a refusal is shown and nothing runs), run in every target with the wait pointer
// and the window's progress display, and the edits are emptied only when every target has them.
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "base/Grid.h"
#include "base/Press.h"
#include "base/forms/RunProgress.h"
#include "catalogue/SharedRecords.h"
#include "catalogue/TargetDatabases.h"

class QLabel;
class QWidget;
class QProgressBar;

namespace qv::catalogue {

// `build` makes the statements of a list of edits. With `shared` (the records a group shares under
// one key), each company gets the edits of the same records the window read, only over the
// versions it read of them there (`versions`, noted with the versions the save leaves), and a
// record of another identity under an edited key is left alone and named with the saved message.
// `press` is the window's, kept with its edits until they are stored everywhere.
struct SharedEdits {
    const SharedTable &table;
    GroupVersions &versions;
    Press<> &press;
};
// The records of `edits` as the window shows them (their codes in `t`): what a save of them stopped
// part way names as the edit some companies miss (147, 148), never as a record added (144, 145).
QStringList EditedCodes(const ChangeList &edits, const SharedTable &t);
ReplayResult ReplayEdits(ChangeList &edits, const std::function<std::vector<Statement>(const ChangeList &)> &build,
                         const ReplayOptions &options, std::optional<SharedEdits> shared = std::nullopt);

// After a save refused because a record was saved at another desk since it was read (140, which
// tells the clerk to read the records again): asks whether to read them again (AskToReload). Yes
// drops the window's edits and its press, and the window reads its records again (true): the edits
// would otherwise stay on screen claimed at the versions first read, and be refused for ever.
// The edits' save stored in some companies only is named first (message 150): where they stand now.
bool DropEditsToReload(ReplayResult result, ChangeList &edits, const SharedEdits &shared);

// A bulk window's edits as it closes with a save that did not finish (HoldPress with GroupLeaving):
// stored in some companies only, the clerk is asked (147) to finish them in the others now (`save`,
// the window's own save) or told (150) where they stand; found stored everywhere, they are saved.
// A company holds them while its copies are at the versions the save left there.
void TellEditsWhenClosed(QWidget *window, ChangeList &edits, const SharedEdits &shared, std::function<void()> save);

// The versions a window showing `keys` of a shared table reads before its rows, in every company
// its saves reach (the window's own included). A failure is QvError.
void ReadSharedVersions(GroupVersions &versions, const SharedTable &t, const QStringList &keys, const QStringList &edited);
// The same for a window whose rows brought their versions in its own company (`own`, key ->
// version, read with them): only the other companies' are read, all in one read.
void NoteSharedVersions(GroupVersions &versions, const SharedTable &t, const QHash<QString, qint64> &own,
                        const QStringList &edited);

}  // namespace qv::catalogue

#pragma once
// The maintainer replay: one catalogue or design save applied to every company database of the
// maintainer's group, or to the login's own company database for every other login.
//
// - The maintainer login is the login whose name equals the setting MaintainerLogin exactly
//   (letter case included) AND whose group code is a real group: an empty code, or "0" (the code
//   of a login that left its group), never makes a maintainer, so such a login can never reach
//   the companies without a group.
// - TargetDatabases: for the maintainer the distinct company databases of the db2go rows with its
//   group code, in ascending name order; for every other login its own company database.
// - RunOnTargetDatabases: each target database in its own turn. A turn's transaction carries the
//   press's token (base/WriteToken.h): a commit whose answer is lost is asked after by it, so a
//   turn the server kept counts as done and is never written twice, one it did not keep runs
//   again, and only when the server cannot be asked within the wait does the Retry/Cancel box
//   show message 138 (Retry asks again first). A turn checks its preconditions
//   (read only), adds the wide columns the save needs (one ALTER TABLE per table; a column there
//   already with its type is adopted), then writes its rows in one transaction. A failure anywhere
//   in the turn undoes the turn (the transaction rolls back, the columns added in the turn are
//   dropped again), so a database either has the whole save or none of it. When the undo itself
//   fails (the server went away), its failure is the one reported, and the columns left behind
//   are adopted when the turn runs again. With retry the failure is shown in a Retry/Cancel box titled by the
//   company number (under a draw lock: once the lock is let go, and its Retry is the caller's new
//   press); Retry runs the database's turn again, Cancel ends the save (databases done
//   before keep the save, later ones are not touched). Without retry an information box shows
//   the failure and the save ends the same way.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "base/Errors.h"
#include "base/Login.h"
#include "base/Maintainer.h"
#include "base/ServerLock.h"
#include "base/SharedState.h"
#include "base/Statements.h"
#include "base/WriteToken.h"
#include "catalogue/CatalogueNames.h"

namespace qv::catalogue {

// A plain desk's record stored with its key drawn without a group mate's company (another program
// held a table there): told where it is stored and where its key was not checked.
constexpr int DrawnWithout = 149;

// Throws QvError for a failed read of the account database, and 100 when a db2go row names a
// database that is no valid identifier (nothing is written anywhere then).
QStringList TargetDatabases(const LoginValues &login, const QString &maintainerLogin);

// The companies whose numbers a new design, option, catalogue group or work type must be free in:
// every company database of the login's group (a real group code, as for the maintainer), with
// the login's own, whoever draws, in ascending name order; the own database alone without a
// group. A plain login writes its own company only, but a number it drew there on its own would
// name another company's different record, which the maintainer's next save would overwrite.
QStringList DrawDatabases(const LoginValues &login);
// The targets and the draw list together, without repeats (an empty draw list: the targets).
QStringList DrawOver(const QStringList &targets, const QStringList &drawOver);

// The companies of a draw (DrawOver) its reads reach. A company of the group the save does not
// write (one beyond `targets`: a plain desk's group mates) that `read` cannot read within the wait
// (another program holds one of its tables, or it does not answer) is passed over and added to
// `passedOver`: a plain desk's record goes into its own company all the same, and the clerk is told
// which company it was drawn without (TellDrawnWithout). A target out of reach is read as ever: its
// turn stops the save. Called under the group's draw lock, which is taken over the whole list.
QStringList ReachedDraws(const QStringList &targets, const QStringList &draws,
                         const std::function<void(const QString &db)> &read, QStringList &passedOver);
// What a window's key shown for a new record is drawn over before its save: the login's group
// (DrawDatabases) less the companies its save would pass over now (ReachedDraws).
QStringList ShownKeyDraws(const LoginValues &login, const QString &maintainerLogin,
                          const std::function<void(const QString &db)> &read);
// After a save that stored in `targets` and drew without `passedOver`: message 149 naming the
// companies it stored in and those its key was not checked against. A plain desk writes its own
// company only, so a company passed over is no company the record is missing from: nothing of the
// save is left to finish there, and the record is not to be added again. Nothing when none was.
void TellDrawnWithout(const QStringList &targets, const QStringList &passedOver);

// Held from the draw of a number over the companies of a group (DrawOver) until the save that
// stores it has ended: a desk of another company of the group draws after this one's rows are
// committed, so two companies never store two records under one number. A company without a group
// is a group of one, under the same lock. A server lock named by the list (GroupDrawLockName),
// waited for as long as a statement; message 131 when another desk keeps it past that. On a Galera
// cluster (which offers no such lock) it holds nothing: the keys are read again under lock inside
// the storing transaction. The boxes of the work under it wait until it is let go, and a Retry
// chosen there runs as a new press that takes it again (PressWithBoxesAfter, base/LaterBoxes.h).
class GroupDrawLock {
public:
    explicit GroupDrawLock(const QStringList &draws);

private:
    NamedServerLock lock_;
};
QString GroupDrawLockName(const QStringList &draws);

// What a store's draw of a new record's key reads in one company, as ReachedDraws asks it: the
// store's tables first (another program holding one is met there, whatever the draw keeps aside),
// then `draw` over that company alone.
std::function<void(const QString &db)> DrawReads(const QStringList &tables, std::function<void(const QStringList &dbs)> draw);

// The codes the clerk knows a store's new records by (a part's number, a profile's code), each
// beside the key of its record (empty while none is drawn). A store over several companies (the
// maintainer's) never makes one of them hold an entry twice: a code held there by another record
// refuses it. A desk's store into its own company alone takes its codes as the catalogue always
// has. An empty code names no entry.
struct NewCodes {
    QString table, keyColumn, codeColumn;
    // The records whose `asideColumn` holds `asideValue` carry no code of this kind (a part's
    // selection group carries its reference kind's code in the column).
    QString asideColumn = {};
    QVariant asideValue = {};
    std::function<std::vector<std::pair<QString, QString>>()> rows = {};
};
// QvError(132) naming the code and the company `db` (as the clerk knows it) when a record of db
// other than the new record's own (under its key: stored by an earlier press of the same store, or
// the record the store finishes) holds a code of `codes`.
void RefuseCodesHeld(const QString &db, const NewCodes &codes);

// The draw of every store that adds records of the group (parts, profiles, designs, options,
// catalogue groups, design groups, work types, gypsum boards): over the companies of DrawOver,
// under the group's draw lock taken over that whole list (every desk of the group meets the same
// lock), from the companies its reads reach (ReachedDraws). A plain desk's record goes into its own
// company while another program holds a table of a group mate; the mate is drawn without, and
// told (149) once the store has completed.
class GroupDraw {
public:
    using Read = std::function<void(const QString &db)>;
    GroupDraw(const QStringList &targets, const QStringList &drawOver, Read read);
    // The codes of the store's new records: over several targets, begin() refuses the store (132)
    // before anything of it is written when one holds a code under another record; checkCodes asks
    // again in a turn.
    void refuseHeldCodes(NewCodes codes) { codes_ = std::move(codes); }
    // Takes the lock and reads the group mates (a press run again, as Retry runs it, begins
    // again): the companies to draw over. A target that does not answer now is left to its turn.
    const QStringList &begin();
    // Inside db's turn: the check of begin() in that company (one out of reach then).
    void checkCodes(const QString &db) const;
    // The lock let go (before the boxes of a press wait for the clerk).
    void end() { lock_.reset(); }
    // The companies drawn over: the whole list until begin().
    const QStringList &draws() const { return draws_; }
    const QStringList &passedOver() const { return passedOver_; }
    // After the store completed in every target: 149 naming the companies drawn without.
    void tellCompleted() const { TellDrawnWithout(targets_, passedOver_); }

private:
    QStringList targets_, all_, draws_, passedOver_;
    Read read_;
    std::optional<NewCodes> codes_;
    QStringList codesChecked_;  // the targets begin() found free of the codes
    std::optional<GroupDrawLock> lock_;
};

// Progress label: word + company number + ")......" + percent + " %".
QString ProgressLabel(const QString &word, const QString &dbName, int value, int maximum);
// The label after a company's turn failed: the word's verb + "ไม่สำเร็จ (" + that company's number +
// ")......" + the percent of the turns done + " %" ("บันทึกไม่สำเร็จ (3)......66 %").
QString StoppedProgressLabel(const QString &word, const QString &dbName, int value, int maximum);

struct ReplayOptions {
    // Caption word of the progress label ("กำลังบันทึก (", "กำลังปรับปรุง ("); the progress
    // callback is called only when it is set.
    QString progressWord;
    std::function<void(int value, int maximum, const QString &label)> progress;
    bool withRetry = true;
    // Failure box title: "12 " + error title (the maintainer's replays: the bulk profile editor,
    // the console's correction), or error title + " 12" (the windows' own saves: profiles, parts,
    // weights, the bulk part editor, designs and options).
    enum class Title { NumberFirst, NumberLast };
    Title title = Title::NumberFirst;
    // Message 0 after the last database (the windows that close themselves show it themselves).
    bool showSavedMessage = true;
    // What Retry and Cancel do for this save, given the database that failed and whether its turn's
    // commit went unanswered (the turn may be stored there): set under the failure's message in the
    // Retry/Cancel box (nothing when it gives an empty text).
    std::function<QString(const QString &failedDb, bool outcomeUnknown)> retryNote;
    // The companies a number drawn for a new record must be free in (DrawDatabases); empty: the
    // targets only.
    QStringList drawOver;
    // A turn whose commit went unanswered and could not be asked after when the save ended
    // (Cancel on message 138): its database and the press's token, so the caller can ask on the
    // next press whether it is stored instead of writing it again.
    std::function<void(const QString &db, const QString &token)> turnUnknown;
    // A turn is stored in db: its transaction committed, or its commit went unanswered and its
    // token row was found. Called at that turn's own commit, before the next company is reached,
    // so a company out of reach after it (its connection never opens) leaves this turn known.
    std::function<void(const QString &db)> turnStored;
    // What a save stopped part way (Cancel, or the box without retry) tells of where it stands:
    // the companies whose turns stored it and those it misses (145; 148 for an edit), after the
    // failure's box. `edited`: the codes the window shows the edited records by (an edit of
    // records every company holds); empty for a record added. Off for a save whose Retry/Cancel
    // box says where it stands itself (retryNote) and for statements that are no record's.
    QStringList edited;
    // The same made only when a save stops part way and tells it (`edited` left empty then): a save
    // of thousands of records that completes, as nearly all do, never names them.
    std::function<QStringList()> editedWhenStopped = {};
    bool tellStanding = true;
    // Companies an earlier press of the same save stored it in, not run again: named as holding it.
    QStringList heldAlready;
};

// One save's work in one target database. Every member is optional.
struct TargetWork {
    // True when the database holds this very save already (a save repeated after a failure in a
    // later database): its turn is passed over, so nothing is written twice.
    std::function<bool(const QString &db)> alreadyDone;
    // Read-only preconditions (keys that must not exist yet: RequireKeyAbsent, base/NextKey.h);
    // throw QvError to report.
    std::function<void(const QString &db)> check;
    // Wide columns to add before the rows; those there already with their type are adopted, one
    // of another type fails the turn.
    std::function<std::vector<WideColumn>(const QString &db)> columns;
    // The rows: runs inside the database's transaction.
    std::function<void(const QString &db)> write;
};

// A statement of a save with its bound values, run unchanged in every target database.
using Statement = qv::Statement;
TargetWork StatementWork(std::vector<Statement> statements);

// A failure's message as told after the clerk was told which companies hold the save: without
// its claim that nothing was saved ("ข้อมูลยังไม่ได้ถูกบันทึก"), which those companies belie.
QString WithoutNotSavedClaim(const QString &message);

// Changed: a record the save rewrites was saved at another desk since the window read it (message
// 140, naming that save, is shown), or a company's copy of it was never read by the window (146):
// no Retry, which would be refused again; the save ends as Cancel ends it, and the window offers to
// read the record again.
enum class ReplayResult { Completed, Cancelled, Changed };
// Whether a failure is one that ends a save as Changed (140 or 146).
bool RefusedAsChanged(const QvError &e);

// Runs the work in each database of the list, in order (see the top of this file), as a press of its
// own over them (RunPressTurns, catalogue/SaveLedger.h, with a press no window keeps).
ReplayResult RunOnTargetDatabases(const QStringList &targets, const TargetWork &work, const ReplayOptions &options);

// Builds the target list for the login, then runs. A failure while reading the group list is
// shown as an information box with the error's own title and ends the save (Cancelled).
ReplayResult RunOnTargetDatabases(const LoginValues &login, const QString &maintainerLogin, const TargetWork &work,
                                  const ReplayOptions &options);

}  // namespace qv::catalogue

// Bodies still being written; every function refuses with message 100 until then.
#include "base/Errors.h"
#include "workspace/BuildingPictures.h"
#include "workspace/Catalogue.h"
#include "workspace/JobSnapshot.h"
#include "workspace/JobStore.h"
#include "workspace/MaterialGrids.h"
#include "workspace/RowCommands.h"
#include "workspace/Runs.h"

namespace qv::workspace {
// Gives the linker one definition for each workspace function named here, and all of them hand
// control straight to notYet, which throws a QvError carrying err::InvalidValue. No argument is
// read or written before the throw, so a caller gets its workspace, grid and output arguments back
// exactly as it passed them. Because notYet is [[noreturn]], the bodies with a result type need no
// return statement. The functions share no state and can be called in any order. A function
// defined in another source file of the program must lose its line here, or the link fails on a
// duplicate symbol.
[[noreturn]] static void notYet() { throw QvError(err::InvalidValue, QStringLiteral("not yet built")); }
// The RunFeedback is not invoked before the throw, so a caller that shows progress has to end it
// in its exception path.
PriceRunResult PriceRun(JobWorkspace &, const engine::RunSettings &, bool, const RunFeedback &) { notYet(); }
PriceRunResult PriceOneRow(JobWorkspace &, const engine::RunSettings &, int, bool, const RunFeedback &) { notYet(); }
double ExtraChargeBase(const GridModel &, int) { notYet(); }
QChar ExtraChargeMode(const QString &) { notYet(); }
double ExtraChargeValue(const QString &) { notYet(); }
MaterialRunResult MaterialRun(JobWorkspace &, const engine::RunSettings &, const RunFeedback &) { notYet(); }
MaterialRunResult CutRun(JobWorkspace &, const engine::RunSettings &, const RunFeedback &) { notYet(); }
QString EncodeSnapshot(const GridModel &, int) { notYet(); }
std::vector<SnapshotRecord> DecodeSnapshot(const QString &) { notYet(); }
void WriteSnapshotRows(GridModel &, const std::vector<SnapshotRecord> &, int, double) { notYet(); }
QString EscapeSnapshotText(const QString &) { notYet(); }
QString UnescapeSnapshotText(const QString &) { notYet(); }
QStringList SplitSnapshot(const QString &, QChar) { notYet(); }
bool IsFirstSave(const QString &) { notYet(); }
int JobNoOfMode(const QString &) { notYet(); }
QString SavedJobMode(int, const QString &) { notYet(); }
// The refusal arrives as an exception and not as a DrawOutcome, and the DrawnNumber keeps whatever
// the caller put in it.
DrawOutcome ComputeQuotationNumber(const RunningRow &, const QDate &, bool, DrawnNumber &) { notYet(); }
SaveOutcome CheckSave(JobWorkspace &) { notYet(); }
SaveResult SaveFirst(JobWorkspace &, const SaveContext &, const FirstSaveDetails &) { notYet(); }
SaveResult SaveLater(JobWorkspace &, const SaveContext &) { notYet(); }
QString OpenJob(JobWorkspace &, const QString &, int, int, const QString &) { notYet(); }
std::vector<CustomerRow> ListCustomers(const QString &) { notYet(); }
std::vector<StoredJobRow> ListJobs(const QString &, const QString &) { notYet(); }
QString DiscountHeaderText(double, const QString &) { notYet(); }
// As a const member this must match its class declaration or it does not compile; a free function
// here with a differing parameter list would compile as a new overload and leave callers of the
// declared one unresolved at link time.
QString WorkTypeEntry::label() const { notYet(); }
QString GroupEntry::label() const { notYet(); }
QString CatalogueLabel(const QString &, int) { notYet(); }
QString StripCatalogueCount(const QString &) { notYet(); }
std::vector<GroupEntry> LoadCatalogue(const QString &, const QString &) { notYet(); }
QImage CatalogueFallbackPicture(const QString &) { notYet(); }
bool RenameGroup(const QString &, const QString &, const QString &) { notYet(); }
bool RenameWorkType(const QString &, const QString &, const QString &) { notYet(); }
ItemDialog RouteWorkType(const QString &) { notYet(); }
// The yes-or-no functions throw as well: a caller gets neither true nor false, so code that tests
// the result in a condition runs neither branch.
bool DesignCommandsEnabled(const QString &) { notYet(); }
bool IsWorkTypeKey(const QString &) { notYet(); }
void ShowEmptyRowRefusal() { notYet(); }
bool IsPopupItemRow(const GridModel &, int) { notYet(); }
bool CheckPopupRow(const GridModel &, int) { notYet(); }
bool CheckJobHasItems(const GridModel &) { notYet(); }
bool CheckDetailRow(const GridModel &, int) { notYet(); }
bool DeleteItemRow(JobWorkspace &, int) { notYet(); }
bool ReadHandOverTexts(const QString &, const GridModel &, int, const QString &, HandOverTexts &) { notYet(); }
QString CalcDetailCaption(const GridModel &, int, double, const QString &) { notYet(); }
std::vector<SupplierEntry> LoadSuppliers(const QString &) { notYet(); }
SupplyEditor SupplyEditorForCell(const GridModel &, int, int) { notYet(); }
SupplyPriceOutcome CommitSupplyPriceEdit(GridModel &, int, const QString &, const QString &, const JobRights &) { notYet(); }
// Returning a reference needs no static list behind it here, since control never comes back to the
// caller with one.
const QStringList &CutSortModes() { notYet(); }
void SortCutList(GridModel &, int) { notYet(); }
std::vector<BuildingPicture> LoadBuildingPictures(const QString &, const QString &) { notYet(); }
}  // namespace qv::workspace

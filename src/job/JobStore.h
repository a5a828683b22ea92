#pragma once
// Storing and reopening jobs (table jobhist of the company database).
//
// A first save (JobMode "A", or "NS" after Save as) inserts the job's row with a new job number
// and a quotation number drawn from row 1 of runningid, both under the row lock of runningid in
// the save's one transaction: two workstations saving at once get different numbers, a failure
// stores nothing (neither the row nor the counter), and a full counter is refused with message
// 115 instead of wrapping. A later save (JobMode "O" + five-digit number + quotation number)
// updates the job's row by jh_no only, and only while the stored job is still the version the window
// read (or last saved): a job saved at another desk since is refused with message 140, naming that
// login and time, and nothing is stored (SaveOutcome::Changed); the window then offers to reload the
// job or to save its own as a new one.
#include <QDate>
#include <QString>
#include <vector>
#include "base/DocumentNumber.h"

namespace qv {
class Recordset;
}

namespace qv::job {

class JobWorkspace;

// jh_waiting of jobhist marks a job stored with rows waiting for a price run (1; 0 when every row
// was priced): its jh_jobamt is what the rows add up to, but no budget to take. Every reader of a
// stored job's budget selects jh_waiting with it and asks this: true when the current row waits.
bool StoredJobWaits(const Recordset &rs);
// What a window shows instead of the budget of such a job, and the message it gives.
inline QString WaitingBudgetText() { return QStringLiteral("ต้องคำนวณราคาใหม่"); }
inline QString WaitingBudgetMessage()
{
    return QStringLiteral("งานนี้มีรายการที่ยังไม่ได้คำนวณราคา งบประมาณที่บันทึกไว้จึงยังใช้ไม่ได้ "
                          "กรุณาเปิดงาน คำนวณราคา แล้วบันทึกก่อน");
}

// What the save needs besides the workspace.
struct SaveContext {
    QString companyDb;
    int lengthMultiplierX = 10;
    QString userDisplayName;  // jh_user: the status bar's panel 1
    QString login;            // the login code, named to another desk whose save this one refuses
    QDate today = QDate::currentDate();
    bool buddhist = true;     // the desk's calendar (base/DocumentNumber.h: the quotation's number)
    QString appTitle;         // AppTitleText, for the caption
};

// What the first save asks for (the customer picker and frmFileName).
struct FirstSaveDetails {
    QString customerId;
    QString jobName;
    QString comment;
    QString produceFlag = QStringLiteral("0");  // "1" or "0"
};

enum class SaveOutcome {
    Saved,
    Refused,        // right denied: 111
    NoItems,        // "กรุณาจัดทำข้อมูลราคาก่อนทำการบันทึก"
    NoCustomer,     // the picker gave no customer: nothing stored
    NumberFormat,   // runningid row 1 without prefix, year part or counter, or counter full: 115
    Failed,         // a statement failed: its message was shown, nothing stored
    Changed,        // saved at another desk since it was read: 140 shown (who and when), nothing stored
    Gone,           // deleted at another desk since it was read: its message shown naming it, nothing stored
};

struct SaveResult {
    SaveOutcome outcome = SaveOutcome::Failed;
    QString caption;  // the job window's caption after a completed save
};

// True when the next Save is a first save (JobMode "A" or "NS").
bool IsFirstSave(const QString &jobMode);
// The job number a JobMode beginning with "O" names (characters 2-6), 0 otherwise.
int JobNoOfMode(const QString &jobMode);
// "O" + job number as five digits + quotation number.
QString SavedJobMode(int jobNo, const QString &docNo);

// Moves a drawn quotation number on past every number already stored in jobhist (a counter set
// back, or a pattern changed so that the count starts again), so that no two jobs ever carry one
// number. Called inside the save's transaction with runningid row 1 locked. QvError(115) when no
// free number is left.
void SkipStoredQuotationNumbers(const QString &companyDb, const RunningRow &row, DrawnNumber &drawn);

// Inside the caller's transaction: deletes the stored jobs `where` selects (a condition on jobhist
// with ? bound to `binds`) together with every row that belongs to them, their pay schedule's terms
// and plan texts, so that nothing of a deleted job shows under a later one; the keys their snapshots
// named are forgotten with them. The jobs' rows are read under lock first. Returns the jobs deleted.
qint64 DeleteJobsWithTheirRows(const QString &companyDb, const QString &where, const QVariantList &binds);

// The details a first save was pressed with while its outcome is not known (message 138; null
// otherwise): the next Save or Save as is that press again, with them, and asks nothing (the job
// found stored keeps the customer and name it was stored with).
const FirstSaveDetails *PendingFirstSave(const JobWorkspace &ws);
// Before the job on screen is given up (closed, a new job, another opened): a save whose outcome
// was unknown (message 138) is asked of the store. Stored, the workspace shows that job (its number
// and, for a first save, the name and customer it was stored with), saved unless it changed on
// screen since the press, the clerk is told it is saved, naming the job, and the window's caption
// is returned; empty otherwise (message 138 shown when the server cannot be asked within the wait).
QString LearnPendingSave(JobWorkspace &ws, const SaveContext &ctx);
// Save as is a new job with a press of its own. A save of the job on screen whose outcome was
// unknown (message 138) is settled first as LearnPendingSave settles it (stored: that job shown, the
// clerk told its number, `caption` set; not stored: nothing of it is), and true lets Save as go
// on. Still unknown: Save as is refused with a message saying why (false), since a new job then
// might be a second copy of one already stored.
bool SettleBeforeSaveAs(JobWorkspace &ws, const SaveContext &ctx, QString &caption);

// Checks the grid and the right only: NoItems / Refused (with their messages), else Saved.
// The window calls it before it opens the customer picker of a first save.
SaveOutcome CheckSave(JobWorkspace &ws);

// The first save with the details the picker and frmFileName gave. On success sets JobNo,
// JobDocNo, JobName, JobMode, the customer, the discount header "ส่วนลด x  %", SpecIndexString,
// and marks the job saved. On any failure the job state, JobMode and caption stay as they were.
SaveResult SaveFirst(JobWorkspace &ws, const SaveContext &ctx, const FirstSaveDetails &details);
// The later save of a stored job: snapshot, amount, cost adjustment, date and user by jh_no.
// A job deleted meanwhile is named (RecordGone, SaveOutcome::Gone) and nothing is stored.
SaveResult SaveLater(JobWorkspace &ws, const SaveContext &ctx);

// Reopens a stored job into the workspace by the job history's mapping: New first, then the
// snapshot rows, the totals row with jh_jobamt, JobNo, JobMode, JobDocNo, JobName, the customer,
// the cost adjustment and the discount header "ส่วนลด x %". Returns the caption. Throws QvError
// (RecordGone, 3001, for a job another desk deleted since it was listed, named as `listedAs`, the
// document number and name the list showed, or else by its number; 9 for a snapshot field that
// does not read, or a job number or total quantity past 32767) with the workspace left as it was:
// never half a job.
QString OpenJob(JobWorkspace &ws, const QString &companyDb, int jobNo, int lengthMultiplierX,
                const QString &appTitle, const QString &listedAs = QString());

// "ส่วนลด " + discount + suffix: suffix "  %" after a save, " %" after a reopen.
QString DiscountHeaderText(double discount, const QString &suffix);

}  // namespace qv::job

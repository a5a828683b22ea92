#include "job/JobStore.h"
#include <cmath>
#include "base/Database.h"
#include "base/Errors.h"
#include "base/NextKey.h"
#include "base/Numeric.h"
#include "base/Press.h"
#include "base/Prompt.h"
#include "base/RecordVersion.h"
#include "base/WriteToken.h"
#include "job/JobSnapshot.h"
#include "job/JobWorkspace.h"
#include "job/Runs.h"

namespace qv::job {

namespace {

QString caption(const QString &appTitle, const QString &docNo, const QString &name)
{
    return appTitle + QStringLiteral(" - (") + docNo + QStringLiteral(") ") + name;
}

// The values both saves store besides the snapshot.
struct JobFigures {
    QString snapshot;
    double amount = 0;
    qint64 upCost = 0;
    bool waiting = false;  // a row waits for a price run
};

// The figures come from the item rows, never from the totals row: the amount is what the rows add
// up to, and the snapshot records which rows wait for a price run (all of them when the job is
// being stored for a customer of another discount), so that whoever takes the job's budget knows.
JobFigures figuresOf(const JobWorkspace &ws, int lengthMultiplierX, bool allWaiting = false)
{
    JobFigures f;
    // A row no discount reaches (a typed price, a fixed charge): another customer's leaves it priced.
    auto priced = [&ws, allWaiting](int row) { return ws.isPriced(row) && (!allWaiting || !ws.discountReaches(row)); };
    f.snapshot = EncodeSnapshot(ws.itemCount(), lengthMultiplierX, [&ws, &priced](int row) {
        SnapshotRowState state;
        state.priced = priced(row);
        state.typedPrice = ws.typedPrice(row).has_value();
        state.input = ws.itemInput(row);
        state.figures = ws.figures(row);
        if (ExtraChargeMode(ws.itemInput(row).itemCode) == QLatin1Char('0'))
            state.chargeValue = ws.typedPrice(row);
        state.discountPercent = ws.pricedDiscount();
        return state;
    });
    f.amount = ws.jobAmount();
    for (int r = 1; r <= ws.itemCount(); ++r)
        f.waiting = f.waiting || !priced(r);
    // An empty box is no adjustment, as the runs take it.
    f.upCost = qint64(std::floor(ws.upCost()));
    return f;
}

// The discounts of the customers `ids` names, in their order (0 for an empty id, or a customer not
// there), in one read whatever their number: a first save asks for the job's customer so far and
// the chosen one together. Each is found as the server compares codes, as a read of one would.
std::vector<double> customerDiscounts(const QString &db, const QStringList &ids)
{
    QStringList asked;
    QVariantList binds;
    for (const QString &id : ids) {
        if (id.isEmpty()) continue;
        asked << QStringLiteral("(select cs_dis from customer where cs_id=?) as d%1").arg(asked.size());
        binds << id;
    }
    std::vector<double> out(size_t(ids.size()), 0.0);
    if (binds.isEmpty()) return out;
    Recordset rs;
    OpenRecordset(db, rs, QStringLiteral("select ") + asked.join(QLatin1Char(',')), binds);
    for (qsizetype i = 0, column = 0; i < ids.size(); ++i)
        if (!ids[i].isEmpty()) out[size_t(i)] = rs.numberOr(QStringLiteral("d%1").arg(column++));
    return out;
}

// What a first save stores: the rows priced with the job's customer so far (none without); a
// customer of another discount makes them waiting.
struct FirstFigures {
    double pricedDiscount = 0;
    double customerDiscount = 0;  // the chosen customer's, shown in the header once stored
    JobFigures figures;
};
FirstFigures firstSaveFigures(const JobWorkspace &ws, const SaveContext &ctx, const FirstSaveDetails &details)
{
    FirstFigures f;
    const std::vector<double> discounts = customerDiscounts(ctx.companyDb, {ws.CustomerId, details.customerId});
    f.pricedDiscount = discounts[0];
    f.customerDiscount = discounts[1];
    const bool discountChanged = std::abs(f.customerDiscount - f.pricedDiscount) > 1e-9;
    f.figures = figuresOf(ws, ctx.lengthMultiplierX, discountChanged);
    return f;
}

// The job a save stored as the store holds it: its name, customer and that customer's discount,
// in one read.
struct StoredJob {
    QString jobName;
    QString customerId;
    double discount = 0;
};
StoredJob readStoredJob(const QString &db, int jobNo, const QString &number)
{
    Recordset rs;
    OpenRecordset(db, rs,
                  QStringLiteral("select j.jh_jobname,j.jh_cs_id,c.cs_dis from jobhist j left join customer c on c.cs_id=j.jh_cs_id "
                                 "where j.jh_no=?"),
                  {jobNo});
    if (rs.eof()) throw RecordGone(QStringLiteral("งาน ") + number, QStringLiteral("jobhist %1 missing").arg(jobNo));
    return {rs.textOr(QStringLiteral("jh_jobname")), rs.textOr(QStringLiteral("jh_cs_id")), rs.numberOr(QStringLiteral("cs_dis"))};
}

// The job a first save's press stored, as the job on screen: its number, and the name and customer
// it was stored with (`stored`). A customer of another discount makes every row's price stale: the
// next price run prices them all with it, and no print shows the old figures before. Returns the
// caption.
QString showFirstSaved(JobWorkspace &ws, const SaveContext &ctx, const StoredRecord &record, const StoredJob &stored,
                       double pricedDiscount)
{
    const int jobNo = record.key.toInt();
    ws.StoredVersion = record.version;
    ws.job.JobNo = jobNo;
    ws.job.JobDocNo = record.number;
    ws.job.JobName = stored.jobName;
    ws.job.JobMode = SavedJobMode(jobNo, record.number);
    ws.setDiscountHeader(DiscountHeaderText(stored.discount, QStringLiteral("  %")));
    ws.setCustomer(stored.customerId, std::abs(stored.discount - pricedDiscount) > 1e-9);
    return caption(ctx.appTitle, record.number, stored.jobName);
}
QString showFirstSaved(JobWorkspace &ws, const SaveContext &ctx, const StoredRecord &record, double pricedDiscount)
{
    return showFirstSaved(ws, ctx, record, readStoredJob(ctx.companyDb, record.key.toInt(), record.number), pricedDiscount);
}

enum class Learned { NothingPending, Stored, NotStored, Unknown };

// The save pending on the job on screen (message 138), asked of the store: stored, the workspace
// shows that job (`caption` its window caption), saved unless it changed on screen since the
// press, and the clerk is told which job is stored. Unknown: nothing is shown, the token stays.
Learned learnPendingSave(JobWorkspace &ws, const SaveContext &ctx, QString &caption)
{
    if (!ws.savePress.pending()) return Learned::NothingPending;
    // Whether the job on screen is still what the press sent: the store's own content, worked
    // out as a press now would.
    const FirstSaveDetails *first = PendingFirstSave(ws);
    try {
        const FirstFigures now = first ? firstSaveFigures(ws, ctx, *first) : FirstFigures{0, 0, figuresOf(ws, ctx.lengthMultiplierX)};
        const bool asPressed = (StoreContent() << now.figures.snapshot).digest() == ws.savePress.token().pressedContent();
        const std::optional<StoredRecord> stored = ws.savePress.stored();
        if (!stored) return Learned::NotStored;
        if (first) {
            caption = showFirstSaved(ws, ctx, *stored, now.pricedDiscount);
        } else {
            ws.StoredVersion = stored->version;
            caption = qv::job::caption(ctx.appTitle, ws.job.JobDocNo, ws.job.JobName);
        }
        // Changes made on screen since the press are not stored: they stay to be saved or dropped.
        if (asPressed) ws.markSaved();
    } catch (const QvError &e) {
        // The server not answering is no news of the press: it stays pending, told by the caller.
        const bool unanswered = e.number() == err::StoreOutcomeUnknown || e.number() == err::ConnectionFailed;
        if (!unanswered || !ws.savePress.pending()) ShowError(e);
        return ws.savePress.pending() ? Learned::Unknown : Learned::NotStored;
    }
    const ErrorText saved = errorText(err::Saved);
    Prompt::current().message(saved.message + QLatin1Char('\n') + QStringLiteral("งาน ") + ws.job.JobDocNo + QLatin1Char(' ')
                                  + ws.job.JobName + QStringLiteral(" บันทึกไว้แล้วตามที่กดบันทึกครั้งก่อน"),
                              saved.title, Prompt::Icon::Information);
    return Learned::Stored;
}

}  // namespace

QString LearnPendingSave(JobWorkspace &ws, const SaveContext &ctx)
{
    QString shown;
    if (learnPendingSave(ws, ctx, shown) == Learned::Unknown) ShowError(err::StoreOutcomeUnknown);
    return shown;
}

bool SettleBeforeSaveAs(JobWorkspace &ws, const SaveContext &ctx, QString &caption)
{
    if (learnPendingSave(ws, ctx, caption) != Learned::Unknown) return true;
    // A new job now might be the second of one the earlier press stored: the clerk finds that out
    // first, with Save, which asks and never stores twice.
    Prompt::current().message(QStringLiteral("ยังไม่ทราบผลการบันทึกงานนี้ครั้งก่อน จึงยังไม่ได้บันทึกเป็นงานใหม่ "
                                             "กรุณากดบันทึกอีกครั้ง (โปรแกรมจะตรวจสอบก่อนและไม่บันทึกซ้ำ) แล้วจึงบันทึกเป็นงานใหม่"),
                              errorText(err::StoreOutcomeUnknown).title, Prompt::Icon::Information);
    return false;
}

const FirstSaveDetails *PendingFirstSave(const JobWorkspace &ws)
{
    return ws.savePress.token().pendingFor(StoreKind::JobCreate) && ws.firstSavePressed ? &*ws.firstSavePressed : nullptr;
}

bool StoredJobWaits(const Recordset &rs)
{
    return rs.integer(QStringLiteral("jh_waiting")) != 0;
}

bool IsFirstSave(const QString &jobMode)
{
    return jobMode == QLatin1String("A") || jobMode == QLatin1String("NS");
}

int JobNoOfMode(const QString &jobMode)
{
    if (!jobMode.startsWith(QLatin1Char('O')))
        return 0;
    const QString digits = jobMode.mid(1, 5);
    return isAllDigits(digits) ? digits.toInt() : 0;
}

QString SavedJobMode(int jobNo, const QString &docNo)
{
    return QStringLiteral("O%1").arg(jobNo, 5, 10, QLatin1Char('0')) + docNo;
}

QString DiscountHeaderText(double discount, const QString &suffix)
{
    return QStringLiteral("ส่วนลด ") + formatPlain(discount, 4) + suffix;
}

void SkipStoredQuotationNumbers(const QString &companyDb, const RunningRow &row, DrawnNumber &drawn)
{
    if (drawn.counter == 0)
        return;  // a format without a counter: its one number cannot move on
    // Read after runningid row 1 is locked, so every job saved before is seen (the read's
    // snapshot begins here) and none is saved meanwhile.
    const QString head = drawn.number.chopped(QStringLiteral("%1").arg(drawn.counter, int(row.dig3.size()), 10, QLatin1Char('0')).size());
    while (Db::scalar(companyDb, QStringLiteral("select count(*) from jobhist where jh_running=?"), {drawn.number}).toLongLong() > 0) {
        if (drawn.counter >= MaxDocumentCounter)
            throw QvError(err::DocumentNumber, QStringLiteral("every quotation number of the year is stored"));
        ++drawn.counter;
        drawn.number = head + QStringLiteral("%1").arg(drawn.counter, int(row.dig3.size()), 10, QLatin1Char('0'));
    }
}

qint64 DeleteJobsWithTheirRows(const QString &companyDb, const QString &where, const QVariantList &binds)
{
    Recordset rs;
    OpenRecordset(companyDb, rs, QStringLiteral("select jh_no,jh_running,jh_profile from jobhist where ") + where + QStringLiteral(" for update"),
                  binds);
    QStringList texts;
    QVariantList numbers, runnings;
    for (; !rs.eof(); rs.moveNext()) {
        texts << rs.textOr(QStringLiteral("jh_profile"));
        numbers << rs.value(QStringLiteral("jh_no"));
        if (const QString running = rs.textOr(QStringLiteral("jh_running")); !running.isEmpty())
            runnings << running;
    }
    rs.close();
    if (numbers.isEmpty())
        return 0;
    // The same statements however many jobs go (a customer's hundreds): sent together.
    std::vector<Statement> deletes;
    if (!runnings.isEmpty()) {
        const QString marks = Db::placeholders(runnings.size());
        deletes.push_back({QStringLiteral("delete from payterm where pt_jh_running in (%1)").arg(marks), runnings});
        deletes.push_back({QStringLiteral("delete from payplan where pp_jh_running in (%1)").arg(marks), runnings});
    }
    deletes.push_back({QStringLiteral("delete from jobhist where jh_no in (%1)").arg(Db::placeholders(numbers.size())), numbers});
    ExecuteAll(companyDb, deletes);
    KeyTextsChanged(companyDb, QStringLiteral("jobhist"), QStringLiteral("jh_profile"), texts, {});
    return numbers.size();
}

SaveOutcome CheckSave(JobWorkspace &ws)
{
    if (RefuseIfDenied(ws.rights, QStringLiteral("mnuFileJob")))
        return SaveOutcome::Refused;
    if (!ws.hasItems()) {
        Prompt::current().message(QStringLiteral("กรุณาจัดทำข้อมูลราคาก่อนทำการบันทึก"), QStringLiteral("ข้อมูลไม่ถูกต้อง"));
        return SaveOutcome::NoItems;
    }
    return SaveOutcome::Saved;
}

SaveResult SaveFirst(JobWorkspace &ws, const SaveContext &ctx, const FirstSaveDetails &details)
{
    SaveResult result;
    ws.SpecIndexString = SpecIndexAfterNew;
    if (!ws.hasItems()) {
        result.outcome = CheckSave(ws);
        return result;
    }
    if (details.customerId.isEmpty()) {
        result.outcome = SaveOutcome::NoCustomer;
        return result;
    }
    try {
        // The discount the grid's rows were priced with: the job's customer so far, none without.
        // Rows priced with another discount than the chosen customer's are stored as waiting.
        const FirstFigures first = firstSaveFigures(ws, ctx, details);
        const JobFigures &f = first.figures;
        // Job and quotation number are drawn while runningid row 1 stays locked until the commit:
        // a second workstation saving a new job waits here and then numbers after this one.
        DrawnNumber drawn;
        int jobNo = 0;
        StoreContent content;
        // The job's items: a press found stored keeps the name and customer that press gave it.
        content << f.snapshot;
        // Kept for a press again after message 138: it is this press, nothing is asked again.
        ws.firstSavePressed = details;
        const auto write = [&] {
            const RunningRow row = LockRunningRow(ctx.companyDb, QuotationSeries);
            if (ComputeNextDocumentNumber(row, ctx.today, ctx.buddhist, drawn) != DrawOutcome::Drawn)
                throw QvError(err::DocumentNumber, QStringLiteral("runningid 1 gives no quotation number"));
            SkipStoredQuotationNumbers(ctx.companyDb, row, drawn);
            jobNo = int(NextFreeKey(ctx.companyDb, {.table = QStringLiteral("jobhist"), .column = QStringLiteral("jh_no"), .lock = true}));
            // The job goes in from its customer's row: a customer deleted meanwhile gives none, and
            // is named. Its first version names this save's login: it moves on from the one a row
            // is made with (the moment it was made), so a desk still holding a job deleted under
            // this number never meets it, and it is set as the row goes in, not by a second write.
            const VersionedRecord &record = VersionedRecordOf(QStringLiteral("jobhist"));
            const qint64 inserted = Db::execute(
                ctx.companyDb,
                QStringLiteral("insert into jobhist (jh_no,jh_cs_id,jh_running,jh_jobname,jh_jobamt,jh_upcost,"
                               "jh_jobdate,jh_user,jh_status,jh_payterm,jh_tax3,jh_tax7,jh_warr,jh_spare1,"
                               "jh_spare2,jh_profile,jh_comment,jh_produce,jh_waiting,jh_snapver,%1,%2,%3,%4) "
                               "select ?,?,?,?,?,?,?,?,'1',0,0,0,0,'','',?,?,?,?,?,unix_timestamp(now(6))*1000000+1,?,now(),@qv_tx "
                               "from customer where cs_id=?")
                    .arg(Db::checkedIdentifier(record.versionColumn()), Db::checkedIdentifier(record.savedByColumn()),
                         Db::checkedIdentifier(record.savedAtColumn()), Db::checkedIdentifier(record.movedInColumn())),
                {jobNo, details.customerId, drawn.number, details.jobName, f.amount, f.upCost,
                 ctx.today.toString(QStringLiteral("yyyy-MM-dd")), ctx.userDisplayName, f.snapshot, details.comment,
                 details.produceFlag, int(f.waiting), kSnapshotVersion, ctx.login, details.customerId});
            if (inserted < 1)
                throw RecordGone(QStringLiteral("ลูกค้า ") + details.customerId, QStringLiteral("customer %1 missing").arg(details.customerId));
            KeyTextsChanged(ctx.companyDb, QStringLiteral("jobhist"), QStringLiteral("jh_profile"), {}, {f.snapshot});
            StoreRunningNumber(ctx.companyDb, QuotationSeries, drawn);
            const qint64 version = ReadRecordVersion(ctx.companyDb, QStringLiteral("jobhist"), jobNo);
            return StoredRecord{QString::number(jobNo), drawn.number, version};
        };
        const StoreOutcome stored = ws.savePress.run(
            ctx.companyDb, [&](WriteToken &t) { return RunStore(t, ctx.companyDb, StoreKind::JobCreate, content, write); });
        // The job stored, by this run or by an earlier one whose commit was never answered: shown
        // under the name and customer it was stored with, which are this press's when this run
        // stored it, and are read back only when an earlier press did.
        const StoredJob shown = stored.foundByToken ? readStoredJob(ctx.companyDb, stored.record.key.toInt(), stored.record.number)
                                                    : StoredJob{details.jobName, details.customerId, first.customerDiscount};
        result.caption = showFirstSaved(ws, ctx, stored.record, shown, first.pricedDiscount);
        if (SaveAgainOverOwnRecord(stored, ctx.companyDb, QStringLiteral("jobhist"))) return SaveLater(ws, ctx);
        ws.markSaved();
        result.outcome = SaveOutcome::Saved;
    } catch (const QvError &e) {
        // Nothing was stored: the transaction rolled back the row and the counter alike. The
        // message waits until the lock of runningid is released.
        ShowError(e);
        result.outcome = e.number() == err::DocumentNumber ? SaveOutcome::NumberFormat : SaveOutcome::Failed;
    }
    return result;
}

SaveResult SaveLater(JobWorkspace &ws, const SaveContext &ctx)
{
    SaveResult result;
    ws.SpecIndexString = SpecIndexAfterNew;
    if (!ws.hasItems()) {
        result.outcome = CheckSave(ws);
        return result;
    }
    try {
        const JobFigures f = figuresOf(ws, ctx.lengthMultiplierX);
        const int jobNo = JobNoOfMode(ws.job.JobMode);
        // The keys the stored snapshot names are kept with it: the old snapshot's go with it.
        const auto write = [&] {
            // One locking read holds the job until the commit and gives what the claim compares (the
            // version this window read or last saved; a job saved at another desk since is not
            // written over) and the snapshot whose kept keys go with it.
            const VersionedRecord &record = VersionedRecordOf(QStringLiteral("jobhist"));
            const QString key = QString::number(jobNo);
            ReadVersions read;
            read.note({{key, ws.StoredVersion}});
            const std::vector<QVariantList> rows = LockRecordRows(ctx.companyDb, record.table, {key}, {QStringLiteral("jh_profile")});
            const qint64 version = CompareRecordVersions(ctx.companyDb, record.table, {key}, rows, read).value(key);
            const QString before = rows.front().at(2).toString();
            // The version moves on, naming this login, with the write itself.
            const qint64 matched = Db::execute(
                ctx.companyDb,
                QStringLiteral("update jobhist set jh_profile=?,jh_jobamt=?,jh_upcost=?,jh_jobdate=?,jh_user=?,jh_waiting=?,"
                               "jh_snapver=?,%1=%1+1,%2=?,%3=now() where jh_no=?")
                    .arg(Db::checkedIdentifier(record.versionColumn()), Db::checkedIdentifier(record.savedByColumn()),
                         Db::checkedIdentifier(record.savedAtColumn())),
                {f.snapshot, f.amount, f.upCost, ctx.today.toString(QStringLiteral("yyyy-MM-dd")), ctx.userDisplayName,
                 int(f.waiting), kSnapshotVersion, ctx.login, jobNo});
            if (matched < 1)
                throw RecordGone(QStringLiteral("งาน ") + ws.job.JobDocNo, QStringLiteral("jobhist %1 missing").arg(jobNo));
            KeyTextsChanged(ctx.companyDb, QStringLiteral("jobhist"), QStringLiteral("jh_profile"), {before}, {f.snapshot});
            return StoredRecord{QString::number(jobNo), ws.job.JobDocNo, version};
        };
        const StoreOutcome stored = ws.savePress.run(
            ctx.companyDb, [&](WriteToken &t) { return RunStore(t, ctx.companyDb, StoreKind::JobSave, StoreContent() << f.snapshot, write); });
        ws.StoredVersion = stored.record.version;
        if (SaveAgainOverOwnRecord(stored, ctx.companyDb, QStringLiteral("jobhist"))) return SaveLater(ws, ctx);
        ws.markSaved();
        result.outcome = SaveOutcome::Saved;
        result.caption = caption(ctx.appTitle, ws.job.JobDocNo, ws.job.JobName);
    } catch (const RecordGone &e) {
        // Deleted at another desk (a customer deleted takes his jobs with him): named as the clerk
        // knows the job; the window offers to keep the work on screen as a new job.
        ShowError(RecordGone(QStringLiteral("งาน ") + ws.job.JobDocNo + QLatin1Char(' ') + ws.job.JobName, e.detail()));
        result.outcome = SaveOutcome::Gone;
    } catch (const QvError &e) {
        ShowError(e);
        result.outcome = e.number() == err::RecordChangedElsewhere ? SaveOutcome::Changed : SaveOutcome::Failed;
    }
    return result;
}

QString OpenJob(JobWorkspace &ws, const QString &db, int jobNo, int lengthMultiplierX, const QString &appTitle,
                const QString &listedAs)
{
    Recordset rs;
    OpenPickedRecord(db, rs,
                     // The customer's discount comes with the job: one read.
                     QStringLiteral("select j.jh_no,j.jh_cs_id,j.jh_running,j.jh_jobname,j.jh_jobamt,j.jh_upcost,j.jh_profile,"
                                    "j.jh_version,j.jh_snapver,c.cs_dis from jobhist j left join customer c on c.cs_id=j.jh_cs_id "
                                    "where j.jh_no=?"),
                     {jobNo},
                     RecordKindText(QStringLiteral("job")) + QLatin1Char(' ')
                         + (listedAs.trimmed().isEmpty() ? QString::number(jobNo) : listedAs.simplified()));
    // Everything is read before the workspace changes: a job that cannot be read leaves the
    // current job as it was.
    std::vector<SnapshotRecord> records;
    try {
        records = DecodeSnapshot(rs.textOr(QStringLiteral("jh_profile")));
    } catch (const QvError &e) {
        throw QvError(err::Subscript, e.detail());
    }
    // A job stored by an earlier program is read as it meant its rows.
    const std::vector<SnapshotRowNote> notes =
        ReadEarlierSnapshot(records, int(rs.numberOr(QStringLiteral("jh_snapver"))));
    // The job number and the total quantity are 16-bit whole numbers in the job window.
    qint64 quantity = 0;
    for (const SnapshotRecord &r : records)
        quantity += r.qty;
    if (jobNo > 32767 || quantity > 32767 || quantity < -32768)
        throw QvError(err::Subscript, QStringLiteral("job %1 out of range").arg(jobNo));
    const QString customerId = rs.textOr(QStringLiteral("jh_cs_id"));
    const QString docNo = rs.textOr(QStringLiteral("jh_running"));
    const QString name = rs.textOr(QStringLiteral("jh_jobname"));
    const double amount = rs.numberOr(QStringLiteral("jh_jobamt"));
    const qint64 upCost = qint64(rs.numberOr(QStringLiteral("jh_upcost")));
    const qint64 version = rs.integer(QStringLiteral("jh_version"));
    const double discount = rs.numberOr(QStringLiteral("cs_dis"));
    rs.close();

    ws.NewJob();
    // The rows are the stored records themselves, which the grid then shows.
    ws.takeStoredRows(StoredItemRows(records, lengthMultiplierX), amount);
    ws.setUpCost(double(upCost), QString::number(upCost));  // the rows were stored priced with it
    // Rows stored with their current prices print as stored; the others wait for a price run, as
    // do those priced with another discount than the customer's now (the header shows the new one).
    ws.setAllUnpriced(RunNeed::Opened);
    ws.setPricedDiscount(discount);
    for (size_t i = 0; i < records.size(); ++i) {
        const SnapshotRecord &rec = records[i];
        const int row = int(i) + 1;
        if (rec.typedPrice)
            ws.setTypedPrice(row, rec.price);
        if (!rec.priced)
            continue;
        ws.setPriced(row, true);
        if (ws.discountReaches(row) && rec.discountPercent && std::abs(*rec.discountPercent - discount) > 1e-9)
            ws.markNeedsRun(row, RunNeed::Discount, false);
    }
    // The totals row shows what the rows add up to (a job stored before the save took its amount
    // from the rows may hold another figure).
    ws.refreshTotals();
    ws.job.JobNo = jobNo;
    ws.savePress.drop();
    ws.job.JobMode = SavedJobMode(jobNo, docNo);
    ws.job.JobDocNo = docNo;
    ws.job.JobName = name;
    ws.StoredVersion = version;
    ws.CustomerId = customerId;
    ws.setDiscountHeader(DiscountHeaderText(discount, QStringLiteral(" %")));
    ws.markSaved();
    if (!notes.empty()) {
        QStringList lines{QStringLiteral("งานนี้บันทึกด้วยโปรแกรมรุ่นก่อน รายการต่อไปนี้รอคำนวณราคาใหม่:")};
        for (const SnapshotRowNote &n : notes)
            lines << n.text;
        Prompt::current().message(lines.join(QLatin1Char('\n')), QStringLiteral("งานจากรุ่นก่อน"), Prompt::Icon::Information);
    }
    return caption(appTitle, docNo, name);
}

}  // namespace qv::job

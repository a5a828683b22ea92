/*
 * Lists one customer's stored jobs or the stored sale bills in the same grid; load() takes the
 * mode from args_. In job mode jobs_ mirrors the grid, with row r at index r - 1, and a click sets
 * current_ and reads that job's comment. A double-click hands the job to the JobPicker, and the
 * delete command works on current_. In bill mode jobs_ is empty and these commands return at once.
 * When a job turns out to be gone or its deletion fails, the list is read again.
 */
#include "parties/forms/frmJobHistory.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include "base/Errors.h"
#include "base/Grid.h"
#include "base/Prompt.h"
#include "base/ReadAgain.h"
#include "base/RecordVersion.h"
#include "base/SharedState.h"
#include "base/forms/DialogFrame.h"
#include "base/forms/GridView.h"
#include "base/forms/ShowModal.h"
#include "base/forms/WheelHook.h"
#include "parties/forms/PartyForms.h"
#include "parties/JobPicker.h"
#include "ui_frmJobHistory.h"

namespace qv {

namespace {

// Stands in when JobComment returns no value; a text that is present but empty is shown empty.
const QString NoComment = QStringLiteral("แสดงหมายเหตุ (ถ้ามี)");

QString db() { return App::instance().login.DataDbName; }
bool buddhist() { return App::instance().settings.buddhistCalendar(); }

void jobHead(GridModel &grid)
{
    // Columns 0 and 7 have width 0 and carry the job number and the upCost value. Column 1 is the
    // visible position, which cmdDel_Click() rewrites after a removal, and column 4 supplies the
    // name for its question.
    LayoutGrid(grid, {{QStringLiteral("No"), 0},
                      {QStringLiteral("ลำดับ"), 800, Qt::AlignCenter},
                      {QStringLiteral("เลขที่เอกสาร"), 1500},
                      {QStringLiteral("วันที่"), 1500},
                      {QStringLiteral("ชื่องานลูกค้า"), 5000},
                      {QStringLiteral("งบประมาณ"), 1800},
                      {QStringLiteral("ผู้จัดทำ"), 2200},
                      {QStringLiteral("Upcost"), 0}});
}

void billHead(GridModel &grid)
{
    // Eight columns as in the job layout, the last without caption or width, to match the eight
    // cells fillBills() writes per row.
    LayoutGrid(grid, {{QStringLiteral("ลำดับ"), 1000},
                      {QStringLiteral("รหัสลูกค้า"), 1200, Qt::AlignCenter},
                      {QStringLiteral("บิลขาย"), 2000},
                      {QStringLiteral("วันที่"), 2000},
                      {QStringLiteral("ผู้ขาย"), 2000},
                      {QStringLiteral("ยอดขาย"), 1500},
                      {QStringLiteral("ภาษี"), 1500},
                      {QString(), 0}});
}

}  // namespace

frmJobHistory::frmJobHistory(const Args &args, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmJobHistory>()), args_(args)
{
    ui->setupUi(this);
    FixDialogFrame(this);
    // Designer keeps menus only on main windows.
    mnuPopJobList_ = new QMenu(this);
    mnuPopJobList_->setObjectName(QStringLiteral("mnuPopJobList"));
    QAction *prebill = mnuPopJobList_->addAction(QStringLiteral("จัดทำงวดส่งมอบงาน-ใบวางบิล"));
    prebill->setObjectName(QStringLiteral("mnuPopupPrebill"));
    QAction *del = mnuPopJobList_->addAction(QStringLiteral("ลบแฟ้มงาน"));
    del->setObjectName(QStringLiteral("mnuPopupJobdel"));
    connect(del, &QAction::triggered, this, &frmJobHistory::cmdDel_Click);
    mnuPopJobList_->addSeparator();
    QAction *lang = mnuPopJobList_->addAction(QStringLiteral("แก้ไขภาษา"));
    lang->setObjectName(QStringLiteral("mnuLanguageEdit"));
    connect(lang, &QAction::triggered, this, &frmJobHistory::mnuLanguageEdit_Click);

    jobHead(grid_);
    ui->mfgJobHistory->setGrid(&grid_);
    connect(ui->mfgJobHistory, &GridView::cellClicked, this, [this](int row, int) { chooseRow(row); });
    connect(ui->mfgJobHistory, &QAbstractItemView::doubleClicked, this,
            [this] { pickRow(ui->mfgJobHistory->row()); });
    connect(ui->mfgJobHistory, &GridView::rightClicked, this,
            [this](int row, int, const QPoint &at) {
                chooseRow(row);  // the menu acts on the row pressed, which the grid made current
                mnuPopJobList_->popup(at);
            });
    connect(ui->cmdDel, &QPushButton::clicked, this, &frmJobHistory::cmdDel_Click);
    connect(ui->CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// Also runs for a window whose load() failed and which was never hooked.
frmJobHistory::~frmJobHistory() { UnhookMouseWheel(this); }

int frmJobHistory::open(QWidget *parent, const Args &args, const QString &caption, parties::JobPicker *picker)
{
    frmJobHistory h(args, parent);
    h.setWindowTitle(caption);
    // A failed load gives the same code as closing the window, so the customer register stays open
    // in both cases.
    if (!h.load())
        return QDialog::Rejected;
    h.setPicker(picker);
    return ShowModal(&h);
}

bool frmJobHistory::load()
{
    saleBills_ = args_.saleBills;
    // A sale bill is no job: its stock and numbers are spent, so the bill list deletes nothing and
    // its delete commands say why instead of doing nothing.
    const QString readOnly = saleBills_ ? QStringLiteral("บิลขายที่บันทึกแล้วลบจากรายการนี้ไม่ได้") : QString();
    ui->cmdDel->setEnabled(!saleBills_);
    ui->cmdDel->setToolTip(readOnly);
    // The menu entry is not kept as a member. The search by name reaches it through the menu,
    // which is a child of this window, and depends on the object name set in the constructor.
    if (auto *del = findChild<QAction *>(QStringLiteral("mnuPopupJobdel"))) {
        del->setEnabled(!saleBills_);
        del->setToolTip(readOnly);
    }
    if (!RunOrShowError([&] {
        if (saleBills_)
            fillBills(parties::ListSaleBills(db(), buddhist()));
        else
            fillJobs(parties::ListJobHistory(db(), args_.customerCode, buddhist()));
    }))
        return false;
    HookMouseWheel(this);
    return true;
}

// Keeps the rows in the order they are shown, which is what lets a grid row lead back to its job.
// A job numbered 57 that is listed first gets 57 in column 0 and 1 in column 1.
void frmJobHistory::fillJobs(const std::vector<parties::StoredJob> &rows)
{
    jobs_ = rows;
    jobHead(grid_);
    grid_.setRows(int(rows.size()) + 1);
    for (int i = 0; i < int(rows.size()); ++i) {
        const parties::StoredJob &j = rows[size_t(i)];
        const QString cells[] = {QString::number(j.jobNo), QString::number(i + 1), j.docNo, j.date,
                                 j.name, j.total, j.user, j.upCost};
        for (int c = 0; c < 8; ++c)
            grid_.setText(i + 1, c, cells[c]);
    }
    ShadeGridRows(grid_, 222, 244, 180);
    ui->mfgJobHistory->applyColumnLook();
    current_ = 0;
}

void frmJobHistory::fillBills(const std::vector<parties::SaleBillRow> &rows)
{
    // With no jobs kept, a bill's row also fails the range tests against jobs_, besides the tests
    // of saleBills_.
    jobs_.clear();
    billHead(grid_);
    grid_.setRows(int(rows.size()) + 1);
    for (int i = 0; i < int(rows.size()); ++i) {
        const parties::SaleBillRow &b = rows[size_t(i)];
        const QString cells[] = {QString::number(b.billNo), b.customer, b.document, b.date,
                                 b.seller, b.total, b.tax, QString()};
        for (int c = 0; c < 8; ++c)
            grid_.setText(i + 1, c, cells[c]);
    }
    ShadeGridRows(grid_, 222, 244, 180);
    ui->mfgJobHistory->applyColumnLook();
    current_ = 0;
}

QString frmJobHistory::comment() const { return ui->txtShowComment->toPlainText(); }

void frmJobHistory::MouseWheel(int mouseKeys, int rotation, int xpos, int ypos)
{
    // The member hides the free function of the same name, which takes the form as its first
    // argument; without the qualifier this call would not compile.
    qv::MouseWheel(this, mouseKeys, rotation, xpos, ypos);
}

// The range is tested against jobs_ and not the grid, so an empty list accepts no row.
void frmJobHistory::chooseRow(int row)
{
    if (saleBills_ || row < 1 || row > int(jobs_.size()))
        return;
    // Set before the comment is read: if that read fails, the row is still current and can be
    // deleted.
    current_ = row;
    RunOrShowError([&] {
        const auto text = parties::JobComment(db(), jobs_[size_t(row - 1)].jobNo);
        ui->txtShowComment->setPlainText(text ? *text : NoComment);
    });
}

void frmJobHistory::readJobsAgain()
{
    ReadAgainOrShowError([&] { fillJobs(parties::ListJobHistory(db(), args_.customerCode, buddhist())); });
    // fillJobs() leaves no row current, so a comment still on display would belong to no chosen
    // job.
    ui->txtShowComment->clear();
}

void frmJobHistory::pickRow(int row)
{
    if (saleBills_ || row < 1 || row > int(jobs_.size()) || !picker_)
        return;
    // Qt stacks override cursors, so each way out below has to restore exactly once. The handlers
    // do it before ShowError() so that the message does not appear under the wait cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The two handlers end differently: RecordGone keeps the window open with a fresh list, while
    // other QvErrors close it.
    try {
        picker_->pick(db(), args_.customerCode, jobs_[size_t(row - 1)]);
    } catch (const RecordGone &e) {
        // Deleted at another desk since the list was read: named, nothing handed on, and the
        // list read again so the clerk picks from what is stored.
        QApplication::restoreOverrideCursor();
        ShowError(e);
        readJobsAgain();
        return;
    } catch (const QvError &e) {
        QApplication::restoreOverrideCursor();
        ShowError(e);  // nothing was handed on
        // Accepted makes mnuPopHist_Click() close the customer register as well.
        // frmCustomer::pickJob() is not misled by this code, because it asks the picker whether a
        // job was picked.
        accept();
        return;
    }
    QApplication::restoreOverrideCursor();
    accept();
}

void frmJobHistory::cmdDel_Click()
{
    if (saleBills_)
        return;
    // current_ is 0 until a job is clicked, and again after each refill or deletion, so the
    // command then reports an error instead of indexing jobs_ at -1.
    if (current_ < 1 || current_ > int(jobs_.size())) {
        ShowError(err::TypeMismatch);
        return;
    }
    const int row = current_;
    if (!Prompt::current().askToDrop(QStringLiteral("คุณต้องการลบแฟ้มงาน? ") + grid_.text(row, 4),
                                    QStringLiteral("ลบข้อมูล"))) {
        // Declining drops the selection too; another delete needs a new click on a row.
        current_ = 0;
        return;
    }
    if (!RunOrShowError([&] { parties::DeleteStoredJob(db(), jobs_[size_t(row - 1)]); })) {
        // Gone or saved at another desk since the list was read: nothing deleted, and the list
        // shows what is stored now.
        readJobsAgain();
        // fillJobs() clears this as well, but it does not run when the second read fails.
        current_ = 0;
        return;
    }
    // The grid row and its jobs_ entry go together to keep row r at index r - 1. Then the
    // positions are closed up: removing row 2 of four turns 3 and 4 into 2 and 3, while column 0
    // keeps the job numbers.
    grid_.removeRowAt(row);
    jobs_.erase(jobs_.begin() + (row - 1));
    for (int r = 1; r < grid_.rows(); ++r)
        grid_.setText(r, 1, QString::number(r));
    current_ = 0;
}

void frmJobHistory::mnuLanguageEdit_Click()
{
    EditFormLabels(this, QStringLiteral("jhs"));
}

}  // namespace qv

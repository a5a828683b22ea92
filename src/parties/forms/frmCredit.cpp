/*
 * Shows the credit entries of the account database in a five-column grid and opens one of them in
 * frmAddCredit. A click keeps the entry number read from column 0 in selected_, and a double-click
 * opens that number and then reads the list again with the text in the search box. Rows reach the
 * grid only through fill(), which also clears the selection, so a kept number belongs to the list
 * on screen.
 */
#include "parties/forms/frmCredit.h"

#include "base/ListRows.h"
#include "base/Database.h"
#include "base/Errors.h"
#include "base/Grid.h"
#include "base/Prompt.h"
#include "base/ReadAgain.h"
#include "base/SharedState.h"
#include "base/forms/DialogFrame.h"
#include "base/forms/GridView.h"
#include "base/forms/ShowModal.h"
#include "base/forms/WheelHook.h"
#include "parties/forms/frmAddCredit.h"
#include "ui_frmCredit.h"

namespace qv {

namespace {

void creditHead(GridModel &grid)
{
    LayoutGrid(grid, {{QStringLiteral("ลำดับ"), 800, Qt::AlignCenter},
                      {QStringLiteral("รายชื่อผู้ว่าจ้าง"), 4000},
                      {QStringLiteral("ยอดเงินค้างจ่าย"), 1800},
                      {QStringLiteral("ผู้รายงาน"), 2500},
                      {QStringLiteral("วันที่"), 1500, Qt::AlignCenter}});
}

}  // namespace

frmCredit::frmCredit(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmCredit>())
{
    ui->setupUi(this);
    FixDialogFrame(this);
    creditHead(grid_);
    ui->mfgCredit->setGrid(&grid_);
    connect(ui->mfgCredit, &GridView::cellClicked, this, [this](int row, int) { chooseRow(row); });
    connect(ui->mfgCredit, &QAbstractItemView::doubleClicked, this, &frmCredit::openSelected);
    connect(ui->cmdSearch, &QPushButton::clicked, this, &frmCredit::cmdSearch_Click);
    connect(ui->txtSearch, &QLineEdit::returnPressed, this, &frmCredit::cmdSearch_Click);
    connect(ui->cmdAdd, &QPushButton::clicked, this, &frmCredit::cmdAdd_Click);
}

frmCredit::~frmCredit() { UnhookMouseWheel(this); }

int frmCredit::open(QWidget *parent)
{
    frmCredit w(parent);
    return w.load() ? ShowModal(&w) : int(QDialog::Rejected);
}

bool frmCredit::load()
{
    if (!RunOrShowError([&] {
        fill(parties::ListCredit(Db::accountDbName(), App::instance().login.LoginName));
    }))
        return false;
    // Hooked only after a successful read; the destructor unhooks in either case.
    HookMouseWheel(this);
    return true;
}

// Entry i goes to grid row i + 1 because row 0 is the header, so three entries fill rows 1 to 3.
// Column 0 must hold the entry's own number, not its position, since chooseRow() reads it back
// from there.
void frmCredit::fill(const std::vector<parties::CreditListRow> &rows)
{
    creditHead(grid_);
    // An empty registry shows the header and one empty row.
    SetListRows(grid_, int(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        const parties::CreditListRow &r = rows[size_t(i)];
        const QString cells[] = {QString::number(r.number), r.name, r.amount, r.reporter, r.date};
        for (int c = 0; c < 5; ++c)
            grid_.setText(i + 1, c, cells[c]);
    }
    ShadeGridRows(grid_, 244, 180, 180);
    ui->mfgCredit->applyColumnLook();
    selected_ = 0;
}

void frmCredit::cmdSearch_Click()
{
    RunOrShowError([&] { readList(); });
}

void frmCredit::readList()
{
    fill(parties::ListCredit(Db::accountDbName(), App::instance().login.LoginName, ui->txtSearch->text()));
}

// A click on the header, row 0, keeps the earlier selection. A cell without a number converts to
// 0, which openSelected() answers with an error instead of opening an entry.
void frmCredit::chooseRow(int row)
{
    // The empty row of an empty list selects nothing.
    if (row >= 1 && row < grid_.rows())
        selected_ = grid_.text(row, 0).toInt();
}

void frmCredit::openSelected()
{
    if (selected_ <= 0) {
        ShowError(err::NoCurrentRow);
        return;
    }
    frmAddCredit::open(this, selected_);
    // The list as stored now: an entry changed there, or one another desk deleted (its window
    // said so and did not open), shows as it stands.
    ReadAgainOrShowError([&] { readList(); });
}

void frmCredit::cmdAdd_Click()
{
    frmAddCredit::open(this, 0);
}

}  // namespace qv

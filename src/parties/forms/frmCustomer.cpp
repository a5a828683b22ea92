/*
 * Lists the customers of the login's data database and runs commands on one chosen row. Three
 * static openers create the window, load it and then switch its commands for their purpose; a
 * result comes back through the JobPicker they hand in or through saveChoice_. The vectors
 * numbers_ and versions_ run parallel to the grid, with grid row r at index r - 1, so code that
 * adds or removes a row has to change all three. Clicks set chosen_, from which the row commands
 * take the customer.
 */
#include "parties/forms/frmCustomer.h"

#include <QAction>
#include <QMenu>
#include "base/Errors.h"
#include "base/Grid.h"
#include "base/Prompt.h"
#include "base/ReadAgain.h"
#include "base/SharedState.h"
#include "base/forms/DialogFrame.h"
#include "base/forms/GridView.h"
#include "base/forms/ShowModal.h"
#include "parties/forms/PartyForms.h"
#include "parties/forms/frmAddCustomer.h"
#include "parties/forms/frmJobHistory.h"
#include "parties/forms/frmFileName.h"
#include "ui_frmCustomer.h"

namespace qv {

namespace {

QString db() { return App::instance().login.DataDbName; }

void customerHead(GridModel &grid)
{
    const Qt::Alignment centre = Qt::AlignCenter;
    // The tax column has width 0: it carries the tax id for mnuPopEdit_Click(), which rebuilds the
    // customer from the grid cells. The column order must match writeRow() and the column indexes
    // used by the commands.
    LayoutGrid(grid, {{QStringLiteral("ลำดับ"), 800, centre},
                      {QStringLiteral("รหัสลูกค้า"), 1200},
                      {QStringLiteral("ส่วนลดบิล (%)"), 1400, centre},
                      {QStringLiteral("ส่วนลดกระจกเทมเปอร์ (%)"), 2400, centre},
                      {QStringLiteral("ชื่อลูกค้า"), 3000},
                      {QStringLiteral("บริษัท/ร้าน"), 3000},
                      {QStringLiteral("ที่อยู่"), 2000},
                      {QStringLiteral("โทรศัพท์"), 2000},
                      {QStringLiteral("tax"), 0}});
}

}  // namespace

frmCustomer::frmCustomer(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmCustomer>())
{
    ui->setupUi(this);
    FixDialogFrame(this);
    // Designer keeps menus only on main windows.
    mnuPop_ = new QMenu(this);
    mnuPop_->setObjectName(QStringLiteral("mnuPop"));
    // Each entry gets an object name because action() finds it by that name; a renamed entry would
    // make action() return null in setCommands().
    auto add = [this](const char *name, const char *caption, void (frmCustomer::*slot)()) {
        QAction *a = mnuPop_->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString::fromLatin1(name));
        if (slot) connect(a, &QAction::triggered, this, slot);
        return a;
    };
    add("mnuPopSave", "เลือกบันทึกไฟล์ลูกค้ารายนี้", &frmCustomer::mnuPopSave_Click)->setEnabled(false);
    mnuPop_->addSeparator();
    add("mnuPopHist", "เปิดประวัติงาน", &frmCustomer::mnuPopHist_Click);
    add("mnuPopEdit", "แก้ไขข้อมูล", &frmCustomer::mnuPopEdit_Click);
    add("mnuPopDelete", "ลบประวัติลูกค้า", &frmCustomer::mnuPopDelete_Click);
    mnuPop_->addSeparator();
    add("mnuLanguageEdit", "แก้ไขภาษา", &frmCustomer::mnuLanguageEdit_Click);

    customerHead(grid_);
    ui->mfgCust->setGrid(&grid_);
    connect(ui->mfgCust, &GridView::cellClicked, this, [this](int row, int) { chooseRow(row); });
    connect(ui->mfgCust, &GridView::rightClicked, this, [this](int row, int, const QPoint &g) {
        chooseRow(row);  // the menu acts on the row pressed, which the grid made current
        showPopup(g);
    });
    connect(ui->cmdFind, &QPushButton::clicked, this, &frmCustomer::cmdFind_Click);
    connect(ui->OKButton, &QPushButton::clicked, this, &frmCustomer::OKButton_Click);
}

frmCustomer::~frmCustomer() = default;

QAction *frmCustomer::action(const QString &name) const { return mnuPop_->findChild<QAction *>(name); }

// Maps the chosen grid row to a customer number. With numbers_ holding 4 and 9, row 2 gives 9,
// while row 0 or row 3 gives 0.
int frmCustomer::chosenNumber() const
{
    return chosen_ >= 1 && chosen_ <= int(numbers_.size()) ? numbers_[chosen_ - 1] : 0;
}

// The delete switch is kept twice, in the menu entry and in deleteAllowed_, because preparePopup()
// recomputes the entry's state for the row pressed and needs the opener's permission to do so.
void frmCustomer::setCommands(bool select, bool history, bool edit, bool del, bool add)
{
    action(QStringLiteral("mnuPopSave"))->setEnabled(select);
    action(QStringLiteral("mnuPopHist"))->setEnabled(history);
    action(QStringLiteral("mnuPopEdit"))->setEnabled(edit);
    action(QStringLiteral("mnuPopDelete"))->setEnabled(del);
    allowDelete(del);
    ui->OKButton->setEnabled(add);
}

void frmCustomer::openMaintenance(QWidget *parent, const QString &caption, parties::JobPicker::Target reopen)
{
    // Declared before the window so that it is destroyed after it: the window holds only a raw
    // pointer to the picker.
    parties::JobPicker picker(QString(), std::move(reopen));
    frmCustomer w(parent);
    if (!w.load())
        return;
    w.setWindowTitle(caption);
    w.setCommands(false, true, true, true, true);
    w.setPicker(&picker);
    ShowModal(&w);
}

bool frmCustomer::pickJob(QWidget *owner, const QString &caption, const QString &context,
                          parties::JobPicker::Target target)
{
    parties::JobPicker picker(context, std::move(target));
    {
        // The window is gone before the result is read, while the picker it points to lives on.
        // After a failed load the window is never shown and receives no picker.
        frmCustomer w(owner);
        if (w.load()) {
            w.setWindowTitle(caption);
            w.setCommands(false, true, false, false, false);
            w.setPicker(&picker);
            ShowModal(&w);
        }
    }
    return picker.picked();
}

std::optional<frmCustomer::SaveChoice> frmCustomer::chooseForSave(QWidget *owner)
{
    frmCustomer w(owner);
    if (!w.load())
        return std::nullopt;
    w.setWindowTitle(QStringLiteral("เลือกบันทึกไฟล์ลูกค้า"));
    w.setCommands(true, false, false, false, true);
    ShowModal(&w);
    // The answer is saveChoice_ and not the dialog's result code, since mnuPopSave_Click() also
    // accepts when the job name was not confirmed.
    return w.saveChoice_;
}

bool frmCustomer::load()
{
    return RunOrShowError([&] {
        const auto rows = parties::ListCustomers(db());
        // Taking the first row relies on ListCustomers returning the lowest number first. Only
        // this unfiltered read sets the value, so a search cannot move the protection to another
        // customer. An empty register gives 0, the same value chosenNumber() gives for no row.
        protectedNumber_ = rows.empty() ? 0 : rows.front().number;
        search_.reset();
        fill(rows);
    });
}

void frmCustomer::readAgain(int number)
{
    ReadAgainOrShowError([&] {
        // The list is fetched before fill() starts, so a failed read leaves grid, numbers_ and
        // versions_ as they were. After a successful one fill() has cleared chosen_, and a number
        // that is no longer listed leaves no row chosen.
        fill(parties::ListCustomers(db(), search_));
        for (int r = 1; r <= int(numbers_.size()); ++r)
            if (numbers_[size_t(r - 1)] == number) chooseRow(r);
    });
}

// Writes columns 1 to 8. Column 0 belongs to number(); the empty first cell only keeps array index
// and column equal.
void frmCustomer::writeRow(int row, const parties::Customer &c)
{
    const QString cells[] = {QString(), c.code, c.billDiscount, c.temperedDiscount, c.name,
                             c.company, c.address, c.phone, c.taxId};
    for (int col = 1; col < 9; ++col)
        grid_.setText(row, col, cells[col]);
}

// Column 0 shows the position in the list, not the customer number kept in numbers_. Run it after
// rows are added or removed: when row 2 of three goes, the former row 3 is then shown as 2.
void frmCustomer::number()
{
    for (int r = 1; r < grid_.rows(); ++r)
        grid_.setText(r, 0, QString::number(r));
    ShadeGridRows(grid_, 244, 180, 180);
    ui->mfgCust->applyColumnLook();
}

void frmCustomer::fill(const std::vector<parties::Customer> &rows)
{
    customerHead(grid_);
    // One row more than there are customers, for the header: two customers give three grid rows.
    grid_.setRows(int(rows.size()) + 1);
    numbers_.clear();
    versions_.clear();
    for (int i = 0; i < int(rows.size()); ++i) {
        writeRow(i + 1, rows[i]);
        numbers_.push_back(rows[i].number);
        versions_.push_back(rows[i].version);
    }
    number();
    // A position in the previous list could name a different customer in this one.
    chosen_ = 0;
}

// The grid grows first, so the new row is the last one. With three rows, header included, it grows
// to four and the customer lands on row 3, index 2 in both vectors. Earlier rows do not move, so
// chosen_ stays valid. The search text is not consulted: the new customer is shown even in a
// searched list.
void frmCustomer::appendCustomer(const parties::Customer &c)
{
    grid_.setRows(grid_.rows() + 1);
    writeRow(grid_.rows() - 1, c);
    numbers_.push_back(c.number);
    versions_.push_back(c.version);
    number();
}

// A click on the header or outside the rows keeps the earlier choice.
void frmCustomer::chooseRow(int row)
{
    if (row >= 1 && row < grid_.rows())
        chosen_ = row;
}

void frmCustomer::preparePopup()
{
    // The customer with the lowest number is never deleted, whichever row a search shows it on.
    action(QStringLiteral("mnuPopDelete"))->setEnabled(deleteAllowed_ && chosenNumber() != protectedNumber_);
}

void frmCustomer::showPopup(const QPoint &global)
{
    preparePopup();
    mnuPop_->popup(global);
}

bool frmCustomer::requireRow()
{
    if (chosenNumber() > 0)
        return true;
    ShowError(err::TypeMismatch);
    return false;
}

void frmCustomer::cmdFind_Click()
{
    QString text;
    // Cancelling does not end the search; it goes on with an empty text.
    if (!Prompt::current().inputText(QStringLiteral("โปรดระบุชื่อลูกค้าที่ต้องการค้นหา"), QString(), text))
        text.clear();
    RunOrShowError([&] {
        const auto rows = parties::ListCustomers(db(), text);
        if (rows.empty()) {
            Prompt::current().message(QStringLiteral("ไม่พบข้อมูลที่ต้องการ"), QStringLiteral("ผลการค้นหา"));
            return;
        }
        // Stored only when rows were found. After a miss the grid still shows the previous list,
        // and readAgain() must repeat the search that produced it.
        search_ = text;
        fill(rows);
    });
}

void frmCustomer::OKButton_Click()
{
    frmAddCustomer::openToAdd(this, ui->OKButton->text(), [this](const parties::Customer &c) { appendCustomer(c); });
}

void frmCustomer::mnuPopEdit_Click()
{
    // The slot is public and can be called without the menu, so it tests the opener's switch
    // itself.
    if (!action(QStringLiteral("mnuPopEdit"))->isEnabled() || !requireRow())
        return;
    parties::Customer c;
    c.number = chosenNumber();
    c.code = grid_.text(chosen_, 1);
    c.billDiscount = grid_.text(chosen_, 2);
    c.temperedDiscount = grid_.text(chosen_, 3);
    c.name = grid_.text(chosen_, 4);
    c.company = grid_.text(chosen_, 5);
    c.address = grid_.text(chosen_, 6);
    c.phone = grid_.text(chosen_, 7);
    c.taxId = grid_.text(chosen_, 8);
    // requireRow() has shown that chosen_ lies within numbers_, and versions_ has the same length,
    // so the index is in range.
    c.version = versions_[size_t(chosen_ - 1)];
    const auto saved = frmAddCustomer::openToEdit(this, c);
    // Read again whatever the window met: a customer another desk deleted leaves the list, one
    // kept as new after that is listed as stored (its new number) and chosen, and every row shows
    // what is stored now with the version it was read at.
    readAgain(saved ? saved->number : c.number);
}

void frmCustomer::mnuPopDelete_Click()
{
    // Tests deleteAllowed_ and the protected number directly, because the menu entry's state dates
    // from the last right-click and may belong to another row.
    if (!deleteAllowed_ || !requireRow() || chosenNumber() == protectedNumber_)
        return;
    parties::Customer listed;
    listed.number = chosenNumber();
    listed.code = grid_.text(chosen_, 1);
    listed.name = grid_.text(chosen_, 4);
    listed.version = versions_[size_t(chosen_ - 1)];
    if (!Prompt::current().askToDrop(QStringLiteral("คุณต้องการลบข้อมูลลูกค้า? ") + listed.name,
                                    QStringLiteral("ลบข้อมูล")))
        return;
    // Gone or saved at another desk since the list was read: named, nothing deleted, and the list
    // shows what is stored now.
    if (!RunOrShowError([&] { parties::DeleteCustomer(db(), listed); })) {
        readAgain(listed.number);
        return;
    }
    // The grid row and both vector entries must go together, or later rows would be paired with
    // the number and version of a neighbour. For row 2 that means index 1.
    grid_.removeRowAt(chosen_);
    numbers_.erase(numbers_.begin() + (chosen_ - 1));
    versions_.erase(versions_.begin() + (chosen_ - 1));
    number();
}

void frmCustomer::mnuPopHist_Click()
{
    if (!action(QStringLiteral("mnuPopHist"))->isEnabled() || !requireRow())
        return;
    // A picked job closes the history and then the register.
    if (frmJobHistory::open(this, {grid_.text(chosen_, 1), false},
                            QStringLiteral("ประวัติงานลูกค้า - ") + grid_.text(chosen_, 4), picker_) == QDialog::Accepted)
        accept();
}

void frmCustomer::mnuPopSave_Click()
{
    if (!action(QStringLiteral("mnuPopSave"))->isEnabled() || !requireRow())
        return;
    App &app = App::instance();
    // In other job modes the command stops here, with the window still open and no choice stored.
    if (app.job.JobMode != QLatin1String("NS") && app.job.JobMode != QLatin1String("A"))
        return;
    const QString code = grid_.text(chosen_, 1);
    // Only this opening's confirmed job name stores the job.
    if (const auto name = frmFileName::open(this, code))
        saveChoice_ = SaveChoice{name->customerId, name->produceFlag, name->comment};
    // Closes the window even when the name dialog was left without OK; saveChoice_ is then still
    // empty and chooseForSave() returns nullopt.
    accept();
}

void frmCustomer::mnuLanguageEdit_Click()
{
    EditFormLabels(this, QStringLiteral("cus"));
}

}  // namespace qv

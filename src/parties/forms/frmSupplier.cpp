/*
 * Shows the suppliers in a modal grid window where a clerk can add, edit or delete them. Grid row
 * r, numbers_[r - 1] and versions_[r - 1] describe the same supplier and must change together, row
 * 0 being the headings. list() rebuilds all of them from the database, adding and deleting adjust
 * them in place, and an edit is followed by a fresh read of the list. Edit and delete work on
 * chosen_, which a press in the grid sets, and hand over the version read with that row.
 */
#include "parties/forms/frmSupplier.h"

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
#include "parties/forms/frmAddSupplier.h"
#include "ui_frmSupplier.h"

namespace qv {

namespace {

QString db() { return App::instance().login.DataDbName; }

void supplierHead(GridModel &grid)
{
    const Qt::Alignment centre = Qt::AlignCenter;
    LayoutGrid(grid, {{QStringLiteral("ลำดับ"), 800, centre},
                      {QStringLiteral("รหัส"), 1200},
                      {QStringLiteral("บริษัท/ร้าน"), 3000},
                      {QStringLiteral("ที่อยู่"), 3000},
                      {QStringLiteral("เบอร์โทรศัพท์"), 1500},
                      {QStringLiteral("เลขที่ผู้เสียภาษี"), 1500}});
}

void writeRow(GridModel &grid, int row, const parties::Supplier &s)
{
    // The cells follow the column order of supplierHead, and mnuPopupEdit_Click reads columns 1 to
    // 5 back into a supplier, so a change of order must be made in all three.
    const QString cells[] = {QString::number(row), s.code, s.company, s.address, s.phone, s.taxId};
    for (int col = 0; col < 6; ++col)
        grid.setText(row, col, cells[col]);
}

}  // namespace

frmSupplier::frmSupplier(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmSupplier>())
{
    ui->setupUi(this);
    FixDialogFrame(this);
    // action() finds the entries by object name among this menu's children, so a changed name here
    // breaks that lookup.
    mnuPopup_ = new QMenu(this);
    mnuPopup_->setObjectName(QStringLiteral("mnuPopup"));
    QAction *edit = mnuPopup_->addAction(QStringLiteral("แก้ไขข้อมูล"));
    edit->setObjectName(QStringLiteral("mnuPopupEdit"));
    QAction *del = mnuPopup_->addAction(QStringLiteral("ลบข้อมูล"));
    del->setObjectName(QStringLiteral("mnuPopupDel"));
    connect(edit, &QAction::triggered, this, &frmSupplier::mnuPopupEdit_Click);
    connect(del, &QAction::triggered, this, &frmSupplier::mnuPopupDel_Click);

    supplierHead(grid_);
    ui->mfgSupplier->setGrid(&grid_);
    connect(ui->mfgSupplier, &GridView::cellClicked, this, [this](int row, int) { chooseRow(row); });
    connect(ui->mfgSupplier, &GridView::rightClicked, this, [this](int row, int, const QPoint &g) {
        chooseRow(row);  // the menu acts on the row pressed, which the grid made current
        mnuPopup_->popup(g);
    });
    connect(ui->OKButton, &QPushButton::clicked, this, &frmSupplier::OKButton_Click);
}

frmSupplier::~frmSupplier() = default;

int frmSupplier::open(QWidget *parent, const QString &caption)
{
    frmSupplier w(parent);
    w.setWindowTitle(caption);
    // A failed load has already shown its message, so the window stays closed and the caller gets
    // Rejected.
    return w.load() ? ShowModal(&w) : int(QDialog::Rejected);
}

QAction *frmSupplier::action(const QString &name) const { return mnuPopup_->findChild<QAction *>(name); }

int frmSupplier::chosenNumber() const
{
    // With three suppliers, chosen_ 3 gives numbers_[2], while 0 or 4 gives 0, which requireRow
    // takes as no row chosen.
    return chosen_ >= 1 && chosen_ <= int(numbers_.size()) ? numbers_[chosen_ - 1] : 0;
}

bool frmSupplier::load()
{
    return RunOrShowError([&] { list(); });
}

void frmSupplier::list()
{
    // The read comes first: if it throws, the grid, both vectors and chosen_ are still as they
    // were.
    const auto rows = parties::ListSuppliers(db());
    supplierHead(grid_);
    grid_.setRows(int(rows.size()) + 1);
    numbers_.clear();
    versions_.clear();
    for (int i = 0; i < int(rows.size()); ++i) {
        writeRow(grid_, i + 1, rows[i]);
        numbers_.push_back(rows[i].number);
        versions_.push_back(rows[i].version);
    }
    ShadeGridRows(grid_, 244, 180, 180);
    ui->mfgSupplier->applyColumnLook();
    // The old row number may now belong to another supplier, so a caller that wants a row chosen
    // calls chooseRow afterwards, as readAgain does.
    chosen_ = 0;
}

void frmSupplier::number()
{
    for (int r = 1; r < grid_.rows(); ++r)
        grid_.setText(r, 0, QString::number(r));
    ui->mfgSupplier->applyColumnLook();
}

void frmSupplier::chooseRow(int row)
{
    // A press on the heading row or outside the list leaves the earlier choice standing.
    if (row >= 1 && row < grid_.rows())
        chosen_ = row;
}

bool frmSupplier::requireRow()
{
    if (chosenNumber() > 0)
        return true;
    ShowError(err::TypeMismatch);
    return false;
}

void frmSupplier::appendSupplier(const parties::Supplier &s)
{
    grid_.setRows(grid_.rows() + 1);
    // The new row is the last one: with three suppliers rows() goes from 4 to 5 and the supplier
    // is written to row 4, matching index 3 of the two vectors.
    writeRow(grid_, grid_.rows() - 1, s);
    numbers_.push_back(s.number);
    versions_.push_back(s.version);
    number();
}

void frmSupplier::OKButton_Click()
{
    frmAddSupplier::openToAdd(this, ui->OKButton->text(), [this](const parties::Supplier &s) { appendSupplier(s); });
}

void frmSupplier::mnuPopupEdit_Click()
{
    if (!requireRow())
        return;
    const parties::Supplier s{chosenNumber(), grid_.text(chosen_, 1), grid_.text(chosen_, 2),
                              grid_.text(chosen_, 3), grid_.text(chosen_, 4), grid_.text(chosen_, 5),
                              versions_[size_t(chosen_ - 1)]};
    const int held = frmAddSupplier::openToEdit(this, s);
    // The list is read again: it shows what is stored now, each row with the version it was read at,
    // so the next edit of this row starts from this save (or from another desk's). A supplier
    // deleted at another desk leaves it, and one kept as new is the row chosen.
    readAgain(held ? held : s.number);
}

void frmSupplier::readAgain(int number)
{
    // A successful read has set chosen_ to 0, so a number no longer in the list leaves no row
    // chosen.
    if (ReadAgainOrShowError([&] { list(); }))
        for (int r = 1; r <= int(numbers_.size()); ++r)
            if (numbers_[size_t(r - 1)] == number) chooseRow(r);
}

void frmSupplier::mnuPopupDel_Click()
{
    if (!requireRow())
        return;
    // The supplier is built before the question is asked. Address, phone and tax id stay empty;
    // the number and version identify the row as it was read.
    const parties::Supplier listed{chosenNumber(), grid_.text(chosen_, 1), grid_.text(chosen_, 2), {}, {}, {},
                                   versions_[size_t(chosen_ - 1)]};
    if (!Prompt::current().askToDrop(QStringLiteral("คุณต้องการลบข้อมูลผู้จำหน่าย? ") + listed.company,
                                    QStringLiteral("ลบข้อมูล")))
        return;
    // Gone or saved at another desk since the list was read: named, nothing deleted, and the list
    // shows what is stored now.
    if (!RunOrShowError([&] { parties::DeleteSupplier(db(), listed); })) {
        readAgain(listed.number);
        return;
    }
    // Reached only once the database has deleted the supplier. chosen_ keeps its value, so the
    // three removals hit the same row; afterwards it stands for the supplier that moved up, or for
    // none when the last row went.
    grid_.removeRowAt(chosen_);
    numbers_.erase(numbers_.begin() + (chosen_ - 1));
    versions_.erase(versions_.begin() + (chosen_ - 1));
    number();
}

}  // namespace qv

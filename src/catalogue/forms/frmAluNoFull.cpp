/*
 * Builds off-cut rows from the dialog's boxes and writes them straight into a grid owned by the
 * caller. The constructor fills the profile and thickness lists, and open shows the dialog only if
 * that worked. Each press then runs addRow, which checks the choices and figures before it touches
 * the grid, so a refused entry leaves no half-filled row.
 */
#include "catalogue/forms/frmAluNoFull.h"

#include "base/Errors.h"
#include "base/KeyHelpers.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "base/forms/EntryKeys.h"
#include "base/forms/ShowModal.h"
#include "base/forms/WheelHook.h"
#include "catalogue/AluPrices.h"
#include "base/forms/NumberBox.h"
#include "ui_frmAluNoFull.h"
#include "base/Press.h"

namespace qv::catalogue {

// The grid is held by reference, so it must outlive the dialog; the colour is copied and stays
// fixed for every row added.
frmAluNoFull::frmAluNoFull(GridModel &stockGrid, int group, const QString &colour, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmAluNoFull>()), grid_(stockGrid), colour_(colour)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    const App &app = App::instance();
    ui->Label1_5->setText(app.login.LengthUnitLabel);
    for (QWidget *w : {static_cast<QWidget *>(ui->txtLong_0), static_cast<QWidget *>(ui->txtLong_1),
                       static_cast<QWidget *>(ui->txtStore)})
        EnterMovesFocus(w);
    RunOrShowError([&] {
        const QString db = app.login.DataDbName;
        // The item carries key and code in this order; addRow takes them back by position, 1 for
        // the code and 0 for the key.
        for (const ProfileName &p : ProfileNames(db, group))
            ui->cboAluSpec_0->addItem(p.code + QLatin1Char(' ') + p.desc, QStringList{p.field, p.code});
        for (const ThicknessChoice &t : ReadAluThicknesses(db))
            ui->cboAluSpec_2->addItem(t.desc, t.id);
        // Reached only when both lists were read, so a failure in either keeps open from showing
        // the dialog.
        loaded_ = true;
    });
    ConnectSavePress(ui->OKButton, [this] { addRow(); });
    HookMouseWheel(this);
}

frmAluNoFull::~frmAluNoFull()
{
    UnhookMouseWheel(this);
}

int frmAluNoFull::open(QWidget *parent, GridModel &stockGrid, int group, const QString &colour)
{
    frmAluNoFull w(stockGrid, group, colour, parent);
    return w.loaded() ? ShowModal(&w) : int(QDialog::Rejected);
}

void frmAluNoFull::addRow()
{
    if (ui->cboAluSpec_0->currentIndex() < 0 || ui->cboAluSpec_2->currentIndex() < 0) {
        ShowError(107);
        return;
    }
    // The length (in the login's unit) and the count are read by their kinds at the box: a row
    // the save would refuse never reaches the list.
    if (!RunOrShowError([&] {
            // Called for the check alone: the values are dropped, and the row below takes the
            // boxes' text as typed.
            ReadBox(ui->txtLong_0);
            ReadBox(ui->txtLong_1);
        }))
        return;
    // A blank last row is filled before the grid grows. With 2 rows and row 1 blank, row 1 is
    // used; with row 1 taken, the grid grows to 3 and row 2 is used. A grid of headings only grows
    // to 2.
    int row = grid_.rows() - 1;
    if (row < 1 || !grid_.text(row, 0).isEmpty()) {
        grid_.setRows(grid_.rows() + 1);
        row = grid_.rows() - 1;
    }
    const QStringList profile = ui->cboAluSpec_0->currentData().toStringList();
    // This number also marks the row as taken, so the next press appends after it.
    grid_.setText(row, 0, QString::number(row));
    grid_.setText(row, 1, QString());
    grid_.setText(row, 2, profile.value(1));
    grid_.setText(row, 3, ui->cboAluSpec_0->currentText());
    grid_.setText(row, 4, ui->cboAluSpec_2->currentData().toString());
    grid_.setText(row, 5, ui->cboAluSpec_2->currentText());
    grid_.setText(row, 6, ui->txtLong_0->text());
    grid_.setText(row, 7, ui->txtLong_1->text());
    grid_.setText(row, 8, ui->txtStore->text());
    grid_.setText(row, 9, profile.value(0));
    // Columns count from 0, so column 10 exists only in a grid of at least 11.
    if (grid_.cols() > 10)
        grid_.setText(row, 10, colour_);
    ShadeGridRow(grid_, row, 201, 230, 146);
}

}  // namespace qv::catalogue

/*
 * Lists the stored boards in a grid, lets new ones be added below a description and two sizes, and
 * stores them together. load has to run before save, because it sets listedRows_, the count of
 * rows that came from the database, which SaveBoards receives along with the grid. addBoard
 * changes only the grid, so closing without a save stores nothing. saved_ carries the outcome out
 * to open, which reports it once the dialog has closed.
 */
#include "items/forms/frmPartGypsum.h"
#include "ui_frmPartGypsum.h"

#include <algorithm>

#include "base/forms/HeaderFit.h"
#include "base/Errors.h"
#include "base/forms/NumberBox.h"
#include "base/KeyHelpers.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "base/forms/DialogFrame.h"
#include "base/forms/EntryKeys.h"
#include "base/Press.h"
#include "base/forms/ShowModal.h"
#include "items/GypsumBoards.h"
#include "catalogue/TargetDatabases.h"

namespace qv::items {

frmPartGypsum::frmPartGypsum(const QString &db, const QString &materialType, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmPartGypsum>()), db_(db), materialType_(materialType),
      press_([this](const StoredRecord &, std::monostate) {
          saved_ = true;
          // The outcome can be settled when the dialog is no longer shown; then only saved_ is set
          // and there is nothing to close.
          if (isVisible()) accept();
      })
{
    ui->setupUi(this);
    HoldPress(this, press_);
    FixDialogFrame(this);
    setFixedSize(size());
    // A size box reads what a board can be: its refusal names the box and the range.
    for (QLineEdit *box : {ui->txtSize_0, ui->txtSize_1}) {
        EnterMovesFocus(box);
        DeclareKind(box, BoardSizeDeclaration(App::instance().login.LengthMultiplier));
    }
    // The sizes are typed in the login's unit; the board keeps centimetres.
    ui->Label1_3->setText(App::instance().login.LengthUnitLabel + QStringLiteral(" :"));
    // A multiplier below 1 counts as 1, so a login holding 0 cannot scale sizes by zero.
    units_ = {App::instance().login.LengthUnitLabel, std::max<int>(App::instance().login.LengthMultiplier, 1)};
    LayoutBoardGrid(mfgGypsum_, units_);
    ui->mfgGypsum->setGrid(&mfgGypsum_);
    ConnectSavePress(ui->cmdAdd, [this] { addBoard(); });
    ConnectSavePress(ui->OKButton, [this] { save(); });
}

frmPartGypsum::~frmPartGypsum() = default;

bool frmPartGypsum::load()
{
    if (!RunOrShowError([&] {
        // The boards are read under a two-letter type: "F" asks for "GF" and "C" for "GC".
        listedRows_ = FillBoardGrid(mfgGypsum_, LoadBoards(db_, QStringLiteral("G") + materialType_), units_);
    }))
        return false;
    ui->mfgGypsum->applyColumnLook();
    FitHeaderCaptions(ui->mfgGypsum);
    return true;
}

// A Refusal tests true when something was refused. A refused description skips the reading of the
// sizes, so one press shows one message.
void frmPartGypsum::addBoard()
{
    // The description first; then each size as its box reads it, handed on as the number read.
    Refusal r = CheckBoardDescription(ui->txtGypsum->text());
    double width = 0, length = 0;
    if (!r && !RunOrShowError([&] {
            width = ReadBoxValue(ui->txtSize_0);
            length = ReadBoxValue(ui->txtSize_1);
        }))
        return;
    int row = 0;
    if (!r)
        r = AddBoard(mfgGypsum_, ui->txtGypsum->text(), width, length, &row, units_);
    if (r) {
        ShowError(r.message);
        (r.focus == Focus::DesignList ? ui->txtGypsum : r.index == 0 ? ui->txtSize_0 : ui->txtSize_1)->setFocus();
        return;
    }
    ui->mfgGypsum->setTopRow(row);
}

void frmPartGypsum::save()
{
    // Row 0 holds the headings, so an empty cell in row 1 means the grid has no board to store.
    if (mfgGypsum_.text(1, 1).isEmpty()) {
        ShowError(118);
        return;
    }
    int saved = 0;
    QStringList drawnWithout;
    if (!RunOrShowError([&] {
        saved = press_.run(db_, [&](WriteToken &t) {
            return SaveBoards(db_, mfgGypsum_, listedRows_, materialType_, catalogue::DrawDatabases(App::instance().login), t,
                              &drawnWithout);
        });
    }) || saved == 0)
        return;
    saved_ = true;
    accept();
    // Told after accept, so this notice comes once the list has closed.
    catalogue::TellDrawnWithout({db_}, drawnWithout);
}

void frmPartGypsum::open(const QString &materialType, const QString &caption, QWidget *parent)
{
    frmPartGypsum dlg(App::instance().login.DataDbName, materialType, parent);
    dlg.setWindowTitle(caption);
    if (!dlg.load())
        return;
    ShowModal(&dlg);
    // saved_ is tested rather than the dialog's result, as press_ can set it too.
    if (dlg.saved_)
        ShowError(0);
}

}  // namespace qv::items

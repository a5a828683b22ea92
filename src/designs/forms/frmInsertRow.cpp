/*
 * Reads one line number and writes it straight into the caller's handoff, which must outlive the
 * dialog because only a reference is kept.
 */
#include "designs/forms/frmInsertRow.h"
#include "base/Prompt.h"
#include "base/forms/EntryKeys.h"
#include "base/forms/ShowModal.h"
#include "designs/ComposerDialogs.h"
#include "base/forms/NumberBox.h"
#include "ui_frmInsertRow.h"
#include "base/Press.h"

namespace qv {

frmInsertRow::frmInsertRow(QWidget *parent, designs::ComposerHandoff &handoff)
    : QDialog(parent), ui(std::make_unique<Ui::frmInsertRow>()), handoff_(handoff)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Enter clicks the button instead of calling okClicked, so it takes the same ConnectSavePress
    // path as the mouse.
    connect(ui->txtInsertRow, &QLineEdit::returnPressed, ui->OKButton, &QAbstractButton::click);
    ConnectSavePress(ui->OKButton, [this] { okClicked(); });
}

frmInsertRow::~frmInsertRow() = default;

// A refused entry returns before accept, so the dialog stays open for another try.
void frmInsertRow::okClicked()
{
    // A line number, whole and 1 or more, read once at the box; its range is the add command's.
    if (!RunOrShowError([&] { handoff_.insertLine = int(ReadBox(ui->txtInsertRow).value); })) return;
    accept();
}

void frmInsertRow::ask(QWidget *parent, designs::ComposerHandoff &handoff)
{
    frmInsertRow d(parent, handoff);
    ShowModal(&d);
}

}  // namespace qv

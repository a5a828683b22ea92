#include "designs/forms/frmInsertRow.h"
#include "base/Prompt.h"
#include "base/forms/EntryKeys.h"
#include "base/forms/ShowModal.h"
#include "designs/ComposerDialogs.h"
#include "base/forms/NumberBox.h"
#include "ui_frmInsertRow.h"
#include "base/forms/SavePress.h"

namespace qv {

frmInsertRow::frmInsertRow(QWidget *parent, designs::ComposerHandoff &handoff)
    : QDialog(parent), ui(std::make_unique<Ui::frmInsertRow>()), handoff_(handoff)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    connect(ui->txtInsertRow, &QLineEdit::returnPressed, ui->OKButton, &QAbstractButton::click);
    ConnectSavePress(ui->OKButton, [this] { okClicked(); });
}

frmInsertRow::~frmInsertRow() = default;

void frmInsertRow::okClicked()
{
    if (!RunOrShowError([&] { ReadBox(ui->txtInsertRow); })) return;  // a line number: whole, 1 or more
    if (const designs::DialogRefusal r = designs::ApplyInsertLine(handoff_, ui->txtInsertRow->text())) {
        ShowError(r.message);
        ui->txtInsertRow->setFocus();
        return;
    }
    accept();
}

void frmInsertRow::ask(QWidget *parent, designs::ComposerHandoff &handoff)
{
    frmInsertRow d(parent, handoff);
    ShowModal(&d);
}

}  // namespace qv

#include "designs/forms/frmAddHeight.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "base/forms/EntryKeys.h"
#include "base/forms/ShowModal.h"
#include "designs/ComposerDialogs.h"
#include "base/forms/NumberBox.h"
#include "ui_frmAddHeight.h"
#include "base/Press.h"

namespace qv {

frmAddHeight::frmAddHeight(QWidget *parent, designs::ComposerHandoff &handoff)
    : QDialog(parent), ui(std::make_unique<Ui::frmAddHeight>()), handoff_(handoff)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    ui->Label3->setText(App::instance().login.LengthUnitLabel);
    ConnectSavePress(ui->OKButton, [this] { okClicked(); });
}

frmAddHeight::~frmAddHeight() = default;

void frmAddHeight::okClicked()
{
    // A whole number in the login's unit, read once at the box: a decimal point or a letter is
    // refused there, never dropped, and what it reads is the height kept.
    std::optional<qint64> height;
    if (!RunOrShowError([&] {
            const TypedValue v = ReadBox(ui->txtHeight);
            if (!v.blank) height = qint64(v.value);
        }))
        return;
    const designs::DialogRefusal r =
        designs::ApplyTallSashHeight(handoff_, height, App::instance().login.LengthMultiplier);
    if (r.message == -1) return;
    if (r) {
        ShowError(r.message);
        ui->txtHeight->setFocus();
        ui->txtHeight->selectAll();
        return;
    }
    accept();
}

void frmAddHeight::ask(QWidget *parent, designs::ComposerHandoff &handoff)
{
    frmAddHeight d(parent, handoff);
    ShowModal(&d);
}

}  // namespace qv

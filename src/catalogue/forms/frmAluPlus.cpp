#include "catalogue/forms/frmAluPlus.h"

#include "base/Errors.h"
#include "base/Numeric.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "base/forms/ShowModal.h"
#include "catalogue/AluPrices.h"
#include "base/forms/NumberBox.h"
#include "ui_frmAluPlus.h"

namespace qv::catalogue {

frmAluPlus::frmAluPlus(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmAluPlus>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    const LoginValues &login = App::instance().login;
    ui->Label1->setText(ui->Label1->text() + QStringLiteral(" ( ") + login.LengthUnitLabel + QStringLiteral(" )"));
    RunOrShowError([&] {
        ui->txtAluPlus->setText(formatPlain(ReadAllowance(login.DataDbName) * std::max<int>(1, login.LengthMultiplier)));
        loaded_ = true;
    });
    connect(ui->OKButton, &QPushButton::clicked, this, &frmAluPlus::save);
}

frmAluPlus::~frmAluPlus() = default;

void frmAluPlus::save()
{
    const LoginValues &login = App::instance().login;
    RunOrShowError([&] {
        ReadBox(ui->txtAluPlus);  // a refused length takes the focus back, named as its box
        SaveAllowance(login.DataDbName, ui->txtAluPlus->text(), login.LengthMultiplier);
        ShowError(err::Saved);
    });
}

int frmAluPlus::open(QWidget *parent)
{
    frmAluPlus dlg(parent);
    return dlg.loaded() ? ShowModal(&dlg) : int(QDialog::Rejected);
}

}  // namespace qv::catalogue

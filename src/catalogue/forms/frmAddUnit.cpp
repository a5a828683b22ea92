#include "catalogue/forms/frmAddUnit.h"

#include "base/Errors.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "base/forms/DialogFrame.h"
#include "base/Press.h"
#include "base/forms/ShowModal.h"
#include "catalogue/GlassCatalogue.h"
#include "catalogue/PartTable.h"
#include "ui_frmAddUnit.h"

namespace qv::catalogue {

frmAddUnit::frmAddUnit(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmAddUnit>()),
      press_([this](const StoredRecord &, std::monostate) { if (isVisible()) accept(); })
{
    ui->setupUi(this);
    FixDialogFrame(this);
    HoldPress(this, press_);
    ConnectSavePress(ui->OKButton, [this] { save(); });
    // The clerk opens the dialog to type a name: what he types goes into the name box.
    ui->txtUnit->setFocus();
}

frmAddUnit::~frmAddUnit() = default;

bool frmAddUnit::load()
{
    return RunOrShowError([&] {
        // An empty table gives number 1; the number itself is drawn again at the save.
        NextUnitNumber(App::instance().login.DataDbName);
    });
}

int frmAddUnit::showModal(QWidget *parent)
{
    frmAddUnit d(parent);
    return d.load() ? ShowModal(&d) : QDialog::Rejected;
}

void frmAddUnit::save()
{
    const QString tag = ui->optCalc_1->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (!RunOrShowError([&] {
        press_.run(App::instance().login.DataDbName, [&](WriteToken &t) { AddUnit(App::instance().login.DataDbName, tag, ui->txtUnit->text(), t); });
    })) {
        ui->txtUnit->setFocus();
        return;
    }
    accept();
    ShowError(err::Saved);
}

}  // namespace qv::catalogue

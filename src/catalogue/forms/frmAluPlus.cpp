/*
 * Edits a single stored length under a version check. load reads the figure together with its
 * version, save claims that version when writing, and a conflict can lead back to load. The dialog
 * stays open after a save, so the version has to follow each successful write.
 */
#include "catalogue/forms/frmAluPlus.h"

#include "base/Errors.h"
#include "base/Numeric.h"
#include "base/Prompt.h"
#include "base/RecordVersion.h"
#include "base/SharedState.h"
#include "base/Press.h"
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
    loaded_ = load();
    HoldPress(this, press_);
    connect(ui->OKButton, &QPushButton::clicked, this, &frmAluPlus::save);
}

frmAluPlus::~frmAluPlus() = default;

// Figure and version come from one read, so the version claimed later belongs to the figure shown.
// With a multiplier of 10, a stored 2.5 shows as 25.
bool frmAluPlus::load()
{
    const LoginValues &login = App::instance().login;
    return RunOrShowError([&] {
        ui->txtAluPlus->setText(formatPlain(ReadAllowance(login.DataDbName, &version_) * std::max<int>(1, login.LengthMultiplier)));
    });
}

void frmAluPlus::save()
{
    const LoginValues &login = App::instance().login;
    try {
        ReadBox(ui->txtAluPlus);  // a refused length takes the focus back, named as its box
        // The new version replaces the old one only on success, so a second save claims what the
        // first left; a throw skips the assignment.
        version_ = press_.run(App::instance().login.DataDbName, [&](WriteToken &t) {
            return SaveAllowance(login.DataDbName, ui->txtAluPlus->text(), login.LengthMultiplier, version_, login.UserCode, t);
        });
    } catch (const QvError &e) {
        // Set at another desk since it was read (140): the clerk may read it again as stored.
        if (ShowErrorOfferingReload(e)) {
            // The held press belongs to the figure being given up, so it is dropped before the
            // stored one is read.
            press_.drop();
            load();
        }
        return;
    }
    ShowError(err::Saved);
}

int frmAluPlus::open(QWidget *parent)
{
    frmAluPlus dlg(parent);
    return dlg.loaded() ? ShowModal(&dlg) : int(QDialog::Rejected);
}

}  // namespace qv::catalogue

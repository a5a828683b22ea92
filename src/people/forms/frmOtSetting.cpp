#include "people/forms/frmOtSetting.h"

#include "base/Errors.h"
#include "base/Numeric.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "base/RecordVersion.h"
#include "base/forms/DialogFrame.h"
#include "base/Press.h"
#include "base/forms/ShowModal.h"
#include "people/PaySettings.h"
#include "ui_frmOtSetting.h"

namespace qv {

frmOtSetting::frmOtSetting(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmOtSetting>())
{
    ui->setupUi(this);
    FixDialogFrame(this);
    HoldPress(this, press_);
    connect(ui->cmdSave, &QPushButton::clicked, this, &frmOtSetting::save);
}

frmOtSetting::~frmOtSetting() = default;

int frmOtSetting::open(QWidget *parent, const QString &caption)
{
    frmOtSetting w(parent);
    w.setWindowTitle(caption);
    return w.load() ? ShowModal(&w) : int(QDialog::Rejected);
}

bool frmOtSetting::load()
{
    return RunOrShowError([&] {
        // Without the settings row the box stays empty; a save then reports the missing row.
        const auto rate = people::LoadOvertimeRate(App::instance().login.DataDbName, &version_);
        ui->txtOt->setText(rate ? formatMoney(*rate) : QString());
    });
}

void frmOtSetting::save()
{
    try {
        const LoginValues &login = App::instance().login;
        version_ = press_.run(App::instance().login.DataDbName, [&](WriteToken &t) {
            return people::SaveOvertimeRate(login.DataDbName, ui->txtOt->text(), version_, login.UserCode, t);
        });
    } catch (const QvError &e) {
        // Saved at another desk since it was read (140): the clerk may read it again as stored.
        if (ShowErrorOfferingReload(e)) {
            press_.drop();
            load();
        }
        return;
    }
    accept();
    ShowError(err::Saved);
}

}  // namespace qv

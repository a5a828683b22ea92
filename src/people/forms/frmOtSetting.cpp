#include "people/forms/frmOtSetting.h"

#include "base/Errors.h"
#include "base/Numeric.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "base/forms/DialogFrame.h"
#include "base/forms/ShowModal.h"
#include "people/PaySettings.h"
#include "ui_frmOtSetting.h"

namespace qv {

frmOtSetting::frmOtSetting(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmOtSetting>())
{
    ui->setupUi(this);
    FixDialogFrame(this);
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
        const auto rate = people::LoadOvertimeRate(App::instance().login.DataDbName);
        ui->txtOt->setText(rate ? formatMoney(*rate) : QString());
    });
}

void frmOtSetting::save()
{
    if (!RunOrShowError([&] {
        people::SaveOvertimeRate(App::instance().login.DataDbName, ui->txtOt->text());
    }))
        return;
    accept();
    ShowError(err::Saved);
}

}  // namespace qv

/*
 * Shows the stored pay cut-off day in a box and writes back the one chosen. The load keeps the
 * version read with the day in version_, and the save claims that version and takes over the one
 * returned. The save runs through press_, which must be dropped before a reload.
 */
#include "people/forms/frmTermsalary.h"

#include "base/Errors.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "base/ThaiCalendar.h"
#include "base/RecordVersion.h"
#include "base/forms/DialogFrame.h"
#include "base/Press.h"
#include "base/forms/ShowModal.h"
#include "people/PaySettings.h"
#include "ui_frmTermsalary.h"

namespace qv {

frmTermsalary::frmTermsalary(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmTermsalary>())
{
    ui->setupUi(this);
    FixDialogFrame(this);
    HoldPress(this, press_);
    connect(ui->OKButton, &QPushButton::clicked, this, &frmTermsalary::save);
}

frmTermsalary::~frmTermsalary() = default;

int frmTermsalary::open(QWidget *parent, const QString &caption)
{
    frmTermsalary w(parent);
    w.setWindowTitle(caption);
    // A failed load returns Rejected without showing the window.
    return w.load() ? ShowModal(&w) : int(QDialog::Rejected);
}

bool frmTermsalary::load()
{
    // The days offered are those of the hidden picker's month (a February), whatever month it is.
    const int days = DaysInMonth(ui->dtPayterm->date());
    ui->cboTerm->clear();
    for (int d = 1; d <= days; ++d)
        ui->cboTerm->addItem(QString::number(d));
    return RunOrShowError([&] {
        const auto stored = people::LoadPayTermDay(App::instance().login.DataDbName, &version_);
        // Adding the first item to an empty box selects it, so without this a missing setting
        // would appear as day 1.
        if (!stored)
            ui->cboTerm->setCurrentIndex(-1);
        else
            ui->cboTerm->setCurrentText(QString::number(*stored));
    });
}

void frmTermsalary::save()
{
    try {
        const LoginValues &login = App::instance().login;
        version_ = press_.run(App::instance().login.DataDbName, [&](WriteToken &t) {
            return people::SavePayTermDay(login.DataDbName, ui->cboTerm->currentText(), version_, login.UserCode, t);
        });
    } catch (const QvError &e) {
        // Saved at another desk since it was read (140): the clerk may read it again as stored.
        if (ShowErrorOfferingReload(e)) {
            // Dropped first, so that a save after the reload counts as a new press, not a repeat
            // of the refused one.
            press_.drop();
            load();
        }
        return;
    }
    accept();
    ShowError(err::Saved);
}

}  // namespace qv

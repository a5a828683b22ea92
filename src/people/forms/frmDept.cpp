#include "people/forms/frmDept.h"

#include "base/Errors.h"
#include "base/NextKey.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "base/forms/DialogFrame.h"
#include "base/Press.h"
#include "people/Employees.h"
#include "ui_frmDept.h"
#include "base/forms/ShowModal.h"

namespace qv {

frmDept::frmDept(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmDept>())
{
    ui->setupUi(this);
    FixDialogFrame(this);
    HoldPress(this, press_);
    ConnectSavePress(ui->OKButton, [this] { save(); });
}

frmDept::~frmDept() = default;

int frmDept::open(QWidget *parent, const QString &caption)
{
    frmDept w(parent);
    w.setWindowTitle(caption);
    return w.load() ? ShowModal(&w) : int(QDialog::Rejected);
}

bool frmDept::load()
{
    return RunOrShowError([&] {
        ui->txtDeptName->clear();
        ui->lblDeptID->setText(ShownNextKey([] { return people::NextDepartmentId(App::instance().login.DataDbName); }));
    });
}

void frmDept::save()
{
    const QString name = ui->txtDeptName->text();
    // A department needs a name: asking to save a blank one would store a nameless row.
    if (!people::NameGiven(name)) {
        ShowError(err::InvalidValue);
        ui->txtDeptName->setFocus();
        return;
    }
    // A full list is said at once: asking first would have the clerk confirm what cannot be saved.
    if (!RunOrShowError([&] { people::RequireDepartmentRoom(App::instance().login.DataDbName); })) {
        ui->txtDeptName->setFocus();
        return;
    }
    if (!Prompt::current().question(QStringLiteral("คุณต้องการบันทึกแผนก ") + name, QStringLiteral("บันทึกข้อมูล")))
        return;
    try {
        // Message 141: the name as pressed before 138 is stored, and the list shows it so.
        press_.run(App::instance().login.DataDbName, [&](WriteToken &t) { people::AddDepartment(App::instance().login.DataDbName, name, t); });
    } catch (const QvError &e) {
        ShowError(e);
        return;
    }
    load();
}

}  // namespace qv

/*
 * Offers three rounding steps as exclusive option buttons and saves the chosen one against the row
 * as it was read. load fills read_ with the step and its version, and save hands read_ back
 * through press_, so load must succeed before save; open shows the window only then.
 */
#include "base/forms/frmCurrency.h"
#include <QButtonGroup>
#include "base/Errors.h"
#include "base/Prompt.h"
#include "base/Rounding.h"
#include "base/RecordVersion.h"
#include "base/SharedState.h"
#include "base/Press.h"
#include "base/forms/ControlArray.h"
#include "base/forms/DialogFrame.h"
#include "base/forms/ShowModal.h"
#include "ui_frmCurrency.h"

namespace qv {

namespace {
// Indexed by option button and by its id in the group: option 1 stands for step 10, option 2 for
// step 100.
constexpr int Steps[3] = {0, 10, 100};
}

frmCurrency::frmCurrency(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmCurrency>())
{
    ui->setupUi(this);
    FixDialogFrame(this);
    GatherControls(this, QStringLiteral("optCurrency"), optCurrency_);
    auto *group = new QButtonGroup(this);
    group->setExclusive(true);
    for (int i = 0; i < 3; ++i)
        group->addButton(optCurrency_[i], i);
    HoldPress(this, press_);
    connect(ui->OKButton, &QPushButton::clicked, this, &frmCurrency::save);
}

frmCurrency::~frmCurrency() = default;

int frmCurrency::open(QWidget *parent, const QString &caption)
{
    frmCurrency w(parent);
    w.setWindowTitle(caption);
    return w.load() ? ShowModal(&w) : int(QDialog::Rejected);
}

bool frmCurrency::load()
{
    return RunOrShowError([&] {
        read_ = ReadRoundingStep(App::instance().login.DataDbName);
        const int step = read_.step;
        auto *group = optCurrency_[0]->group();
        // An exclusive group does not let its checked button be cleared, so exclusivity is lifted
        // while all three are set. A stored step of 25 would match no entry and leave them clear;
        // selectedStep then gives 0.
        group->setExclusive(false);
        for (int i = 0; i < 3; ++i)
            optCurrency_[i]->setChecked(Steps[i] == step);
        group->setExclusive(true);
    });
}

int frmCurrency::selectedStep() const
{
    for (int i = 0; i < 3; ++i)
        if (optCurrency_[i]->isChecked())
            return Steps[i];
    return 0;
}

void frmCurrency::save()
{
    try {
        const LoginValues &login = App::instance().login;
        const int step = selectedStep();
        // read_ takes the new version only when the run returns; an exception leaves it as read.
        read_.version = press_.run(App::instance().login.DataDbName, [&](WriteToken &t) { return SaveRoundingStep(login.DataDbName, step, read_, login.UserCode, t); });
        read_.step = step;
    } catch (const QvError &e) {
        // Set at another desk since it was read (140): the clerk may read it again as stored.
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

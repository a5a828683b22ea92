#include "base/forms/frmCurrency.h"
#include <QButtonGroup>
#include "base/Errors.h"
#include "base/Prompt.h"
#include "base/Rounding.h"
#include "base/SharedState.h"
#include "base/forms/ControlArray.h"
#include "base/forms/DialogFrame.h"
#include "base/forms/ShowModal.h"
#include "ui_frmCurrency.h"

namespace qv {

namespace {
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
        const int step = LoadRoundingStep(App::instance().login.DataDbName);
        auto *group = optCurrency_[0]->group();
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
    RunOrShowError([&] {
        SaveRoundingStep(App::instance().login.DataDbName, selectedStep());
        accept();
        ShowError(err::Saved);
    });
}

}  // namespace qv

/*
 * Stores a new glass process from a typed name and a price basis picked from a fixed list. A save
 * reads both inputs as they stand and goes through the one press_, which is held until its outcome
 * is known.
 */
#include "catalogue/forms/frmGlsProcess.h"

#include "base/Errors.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "base/forms/ShowModal.h"
#include "base/forms/DialogFrame.h"
#include "base/Press.h"
#include "catalogue/GlassCatalogue.h"
#include "ui_frmGlsProcess.h"

namespace qv::catalogue {

frmGlsProcess::frmGlsProcess(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmGlsProcess>()),
      press_([](const StoredRecord &, std::monostate) {})
{
    ui->setupUi(this);
    FixDialogFrame(this);
    HoldPress(this, press_);
    // The basis is chosen, never typed: its position is the stored basis.
    ui->cboByPrice->setEditable(false);
    // Position 0 is per point, 1 per metre and 2 per square foot; a new order here would give the
    // stored numbers another meaning.
    ui->cboByPrice->addItems({QStringLiteral("คำนวณราคาต่อจุด"), QStringLiteral("คำนวณราคาต่อความยาว(เมตร)"),
                              QStringLiteral("คำนวณราคาต่อตารางฟุต")});
    ui->cboByPrice->setCurrentIndex(0);
    ConnectSavePress(ui->OKButton, [this] { save(); });
}

frmGlsProcess::~frmGlsProcess() = default;

void frmGlsProcess::save()
{
    // A failure has already shown its message here, so it returns before the saved message.
    if (!RunOrShowError([&] {
        press_.run(App::instance().login.DataDbName, [&](WriteToken &t) {
            AddGlassProcessWithOwnColumn(App::instance().login.DataDbName, ui->txtGlsProcess->text(),
                                         ui->cboByPrice->currentIndex(), t);
        });
    }))
        return;
    ShowError(err::Saved);
}

int frmGlsProcess::open(QWidget *parent)
{
    frmGlsProcess d(parent);
    return ShowModal(&d);
}

}  // namespace qv::catalogue

#include "designs/forms/frmAddOption.h"
#include <QApplication>
#include "base/Errors.h"
#include "base/Maintainer.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "base/Press.h"
#include "base/forms/ShowModal.h"
#include "catalogue/TargetDatabases.h"
#include "designs/ComposerDialogs.h"
#include "ui_frmAddOption.h"

namespace qv {

namespace {

QStringList targets()
{
    const App &app = App::instance();
    return catalogue::TargetDatabases(app.login, MaintainerLogin(app.settings));
}

}  // namespace

frmAddOption::frmAddOption(QWidget *parent, const QString &jobTypeCode)
    : QDialog(parent), ui(std::make_unique<Ui::frmAddOption>()), jobTypeCode_(jobTypeCode)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    ConnectSavePress(ui->OKButton, [this] { okClicked(); });
    // A press left unfinished (message 138, a Retry/Cancel box cancelled) and found stored in
    // every company as the window closes is the option added: the clerk is told so, never left to
    // add it a second time.
    HoldPress(this, press_, GroupLeaving{targets, {}, [this](const QStringList &) {
        saved_ = true;
        ShowError(err::Saved);
    }, [this] { okClicked(); }});
}

frmAddOption::~frmAddOption() = default;

void frmAddOption::okClicked()
{
    // The same option an earlier press stored in some companies only is finished under its number,
    // never added a second time there.
    if (!PressOverPartWay(press_, [this] {
            return designs::DesignOptionPartWay(targets(), ui->txtAddOption->text(), ui->optKey_1->isChecked(), jobTypeCode_);
        }))
        return;
    App &app = App::instance();
    catalogue::ReplayOptions options;
    options.title = catalogue::ReplayOptions::Title::NumberLast;
    options.showSavedMessage = false;
    try {
        options.drawOver = catalogue::DrawDatabases(app.login);
        if (press_.run(app.login.DataDbName, [&](PressTurns &turns) {
                return designs::AddDesignOption(targets(), ui->txtAddOption->text(), ui->optKey_1->isChecked(), jobTypeCode_, options, &turns);
            }) == 0)
            return;
    } catch (const QvError &e) {
        ShowError(e);
        ui->txtAddOption->setFocus();
        return;
    }
    saved_ = true;
    accept();
    ShowError(err::Saved);
}

bool frmAddOption::ask(QWidget *parent, const QString &jobTypeCode)
{
    bool saved = false;
    {
        frmAddOption d(parent, jobTypeCode);
        ShowModal(&d);
        saved = d.saved();
    }
    return saved;
}

}  // namespace qv

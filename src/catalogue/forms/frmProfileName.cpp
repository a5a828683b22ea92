#include "catalogue/forms/frmProfileName.h"

#include <QApplication>
#include <QTimer>

#include "base/Database.h"
#include "base/Errors.h"
#include "base/NextKey.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "base/forms/DialogFrame.h"
#include "base/Press.h"
#include "base/forms/ShowModal.h"
#include "catalogue/CatalogueGroups.h"
#include "ui_frmProfileName.h"

namespace qv::catalogue {

frmProfileName::frmProfileName(const QString &kind, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmProfileName>()), kind_(kind)
{
    ui->setupUi(this);
    FixDialogFrame(this);
    txtProfileName = ui->txtProfileName;
    chkSystem = ui->chkSystem;  // unticked and disabled: the opener enables it for aluminium groups
    OKButton = ui->OKButton;
    ConnectSavePress(OKButton, [this] { OKButton_Click(); });
    // A press left unfinished (message 138) and found stored in every company as the dialog
    // closes is the group added: the clerk is told so, and the opener gets its number, never
    // left to add it a second time.
    HoldPress(this, press_, GroupLeaving{targets, {}, [this](const QStringList &keys) {
        savedNumber_ = keys.value(0).toLongLong();
        ShowError(err::Saved);
    }, [this] { OKButton_Click(); }});
}

frmProfileName::~frmProfileName() = default;

qint64 frmProfileName::open(QWidget *parent, const QString &kind)
{
    frmProfileName w(kind, parent);
    w.chkSystem->setEnabled(kind == QLatin1String("A"));
    ShowModal(&w);
    return w.savedGroupNumber();
}

void frmProfileName::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (loaded_)
        return;
    loaded_ = true;
    // Opening reads the groups once, so a database that cannot be reached is told at once and the
    // dialog closes; the number itself is taken at the save.
    if (!RunOrShowError([&] {
        // A full list is told at the save.
        ShownNextKey([] { return QString::number(NextGroupNumber(App::instance().login.DataDbName)); });
    }))
        QTimer::singleShot(0, this, &QDialog::reject);
}

QStringList frmProfileName::targets()
{
    const App &app = App::instance();
    return TargetDatabases(app.login, MaintainerLogin(app.settings));
}

void frmProfileName::OKButton_Click()
{
    App &app = App::instance();
    QStringList targets, drawOver;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        targets = this->targets();
        drawOver = DrawDatabases(app.login);
    } catch (const QvError &e) {
        QApplication::restoreOverrideCursor();
        ShowError(e);
        return;
    }
    ReplayOptions options;
    options.withRetry = false;
    options.showSavedMessage = false;
    options.drawOver = drawOver;
    qint64 number = 0;
    const ReplayResult result = press_.run(app.login.DataDbName, [&](PressTurns &turns) {
        return SaveNewGroup(targets, kind_, txtProfileName->text(), chkSystem->isChecked(), options, &number, 0, &turns);
    });
    QApplication::restoreOverrideCursor();
    if (result != ReplayResult::Completed) {
        // The failure was shown; the dialog stays open and its press keeps the number, so the
        // companies done before the failure are not given the group a second time.
        return;
    }
    savedNumber_ = number;
    accept();
    ShowError(err::Saved);
}

}  // namespace qv::catalogue

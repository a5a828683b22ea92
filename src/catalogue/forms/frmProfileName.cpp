#include "catalogue/forms/frmProfileName.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "base/Database.h"
#include "base/Errors.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "catalogue/CatalogueGroups.h"

namespace qv::catalogue {

frmProfileName::frmProfileName(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmProfileName"));
    setWindowTitle(QStringLiteral("เพิ่มโปรไฟล์"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    auto *frame = new QGroupBox(QStringLiteral("ชื่อกลุ่มโปรไฟล์"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    txtProfileName = new QLineEdit(frame);
    txtProfileName->setObjectName(QStringLiteral("txtProfileName"));
    chkSystem = new QCheckBox(QStringLiteral("โปรไฟล์ในระบบ System หรือ Series"), frame);
    chkSystem->setObjectName(QStringLiteral("chkSystem"));
    chkSystem->setChecked(false);
    chkSystem->setEnabled(false);  // the opener enables it for aluminium groups
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(txtProfileName);
    frameLayout->addWidget(chkSystem);

    OKButton = new QPushButton(QStringLiteral("บันทึก"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(OKButton, &QPushButton::clicked, this, &frmProfileName::OKButton_Click);
}

void frmProfileName::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (loaded_)
        return;
    loaded_ = true;
    // Opening reads the groups once, so a database that cannot be reached is told at once and the
    // dialog closes; the number itself is taken at the save.
    try {
        NextGroupNumber(App::instance().login.DataDbName);
    } catch (const QvError &e) {
        ShowError(e.number());
        QTimer::singleShot(0, this, &QDialog::reject);
    }
}

void frmProfileName::OKButton_Click()
{
    App &app = App::instance();
    const QString kind = app.dialog.MaterialType;
    QStringList targets;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        targets = TargetDatabases(app.login, MaintainerLogin(app.settings));
    } catch (const QvError &e) {
        QApplication::restoreOverrideCursor();
        ShowError(e.number());
        return;
    }
    ReplayOptions options;
    options.withRetry = false;
    options.showSavedMessage = false;
    qint64 number = 0;
    const ReplayResult result =
        SaveNewGroup(targets, kind, txtProfileName->text(), chkSystem->isChecked(), options, &number, pendingNumber_);
    QApplication::restoreOverrideCursor();
    if (result != ReplayResult::Completed) {
        // The failure was shown; the dialog stays open and a further save keeps the number, so
        // the companies done before the failure are not given the group a second time.
        if (number > 0)
            pendingNumber_ = number;
        return;
    }
    pendingNumber_ = 0;
    savedNumber_ = number;
    accept();
    ShowError(err::Saved);
}

}  // namespace qv::catalogue

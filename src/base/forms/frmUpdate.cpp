/*
 * Shows a modal notice whose buttons, Escape and close box all lead to end(), which closes the
 * dialog and quits the program. The OK button first opens the link, which the constructor stored
 * in its "tag" property.
 */
#include "base/forms/frmUpdate.h"

#include <QCloseEvent>
#include "base/SharedState.h"
#include "base/forms/DialogFrame.h"
#include "base/forms/WidgetPrompt.h"
#include "ui_frmUpdate.h"

namespace qv {

frmUpdate::frmUpdate(const QString &version, const QString &text, const QString &link, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmUpdate>())
{
    ui->setupUi(this);
    FixDialogFrame(this);
    setWindowTitle(QStringLiteral("ซอฟต์แวร์มีการ Update เวอร์ชั่น ") + version);
    ui->txtUpdate->setPlainText(text);
    ui->OKButton->setProperty("tag", link);
    connect(ui->OKButton, &QPushButton::clicked, this, [this] {
        // Only a web address from the notice is opened; anything else is ignored.
        OpenWebAddress(ui->OKButton->property("tag").toString());
        end();
    });
    connect(ui->CancelButton, &QPushButton::clicked, this, &frmUpdate::end);
    connect(this, &QDialog::rejected, this, &frmUpdate::end);
}

frmUpdate::~frmUpdate() = default;

void frmUpdate::closeEvent(QCloseEvent *event)
{
    QDialog::closeEvent(event);
    end();
}

void frmUpdate::end()
{
    if (ended_)
        return;
    // Set before done(), which emits rejected and so calls end() again; the second call then
    // returns at once. closeEvent relies on the same guard, as closing a visible dialog already
    // rejects it.
    ended_ = true;
    done(QDialog::Rejected);
    App::quit();
}

void frmUpdate::open(QWidget *parent, const QString &version, const QString &text, const QString &link)
{
    frmUpdate notice(version, text, link, parent);
    notice.exec();
}

}  // namespace qv

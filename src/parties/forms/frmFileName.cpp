/*
 * Asks for a job's name, comment and production flag on behalf of a customer chosen beforehand.
 * open() runs the dialog and builds its result from the members that OKButton_Click() fills. The
 * job name is not part of that result: it goes straight into the shared App state.
 */
#include "parties/forms/frmFileName.h"

#include "base/SharedState.h"
#include "base/forms/ShowModal.h"
#include "ui_frmFileName.h"

namespace qv {

frmFileName::frmFileName(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmFileName>()) {
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    connect(ui->OKButton, &QPushButton::clicked, this, &frmFileName::OKButton_Click);
}

frmFileName::~frmFileName() = default;

void frmFileName::setCustomerId(const QString &id) { ui->txtFileName->setProperty("tag", id); }

void frmFileName::OKButton_Click() {
    App &app = App::instance();
    // Nothing is checked: an empty name or comment is the user's choice.
    app.job.JobName = ui->txtFileName->text();
    comment_ = ui->txtComment->toPlainText();
    produceFlag_ = ui->chkProduce->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    customerId_ = ui->txtFileName->property("tag").toString();
    // Set only here, so closing the window by its title bar makes open() return nullopt.
    confirmed_ = true;
    accept();
}

std::optional<frmFileName::Choice> frmFileName::open(QWidget *parent, const QString &customerId)
{
    frmFileName name(parent);
    name.setCustomerId(customerId);
    ShowModal(&name);
    if (!name.confirmed())
        return std::nullopt;
    return Choice{name.customerId(), name.produceFlag(), name.comment()};
}

}  // namespace qv

/*
 * Lets the user pick a customer, or a customer and one of that customer's stored jobs. load()
 * fills the customer list and has to be called before the dialog is shown; when a job is to be
 * opened, each change of customer refills the job list. OK copies the choice into the fields the
 * caller reads after the dialog is accepted.
 */
#include "workspace/forms/frmJobPicker.h"

#include "base/Errors.h"
#include "base/Numeric.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "ui_frmJobPicker.h"
#include "workspace/JobStore.h"

namespace qv {

frmJobPicker::frmJobPicker(Mode mode, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmJobPicker>()), mode_(mode) {
    ui->setupUi(this);
    // CustomizeWindowHint drops the default title bar buttons, so just the title and the close
    // button named here remain.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    const bool open = mode == Mode::OpenJob;
    setWindowTitle(open ? QStringLiteral("เปิดแฟ้มข้อมูล") : QStringLiteral("เลือกบันทึกไฟล์ลูกค้า"));
    ui->Label1_1->setVisible(open);
    ui->lvJob->setVisible(open);
    connect(ui->lvCustomer, &QTreeWidget::currentItemChanged, this,
            [this] { chooseCustomer(ui->lvCustomer->indexOfTopLevelItem(ui->lvCustomer->currentItem())); });
    connect(ui->lvJob, &QTreeWidget::currentItemChanged, this,
            [this] { chooseJob(ui->lvJob->indexOfTopLevelItem(ui->lvJob->currentItem())); });
    // A double-click on a customer is a full choice only when saving; when opening, a job is still
    // needed.
    connect(ui->lvCustomer, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (mode_ == Mode::SaveCustomer) OKButton_Click();
    });
    connect(ui->lvJob, &QTreeWidget::itemDoubleClicked, this, &frmJobPicker::OKButton_Click);
    connect(ui->OKButton, &QPushButton::clicked, this, &frmJobPicker::OKButton_Click);
    connect(ui->CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// Defined here because the header only declares Ui::frmJobPicker, and the unique_ptr needs the
// complete type to delete it.
frmJobPicker::~frmJobPicker() = default;

bool frmJobPicker::load() {
    ui->lvCustomer->clear();
    try {
        for (const workspace::CustomerRow &c : workspace::ListCustomers(App::instance().login.DataDbName)) {
            auto *item = new QTreeWidgetItem(ui->lvCustomer, {c.id, c.name, c.comp, formatPlain(c.discount)});
            item->setData(0, Qt::UserRole, c.id);
        }
    } catch (const QvError &e) {
        ShowError(e.number());
        return false;
    }
    return true;
}

void frmJobPicker::chooseCustomer(int row) {
    QTreeWidgetItem *item = ui->lvCustomer->topLevelItem(row);
    // Clearing the list can leave no current item; the row is then -1 and there is nothing to do.
    if (!item) return;
    // Changing the current item raises currentItemChanged, which enters this method again; the
    // clear below keeps the jobs from being listed twice.
    if (ui->lvCustomer->currentItem() != item) ui->lvCustomer->setCurrentItem(item);
    if (mode_ != Mode::OpenJob) return;
    ui->lvJob->clear();
    try {
        const auto jobs = workspace::ListJobs(App::instance().login.DataDbName, item->data(0, Qt::UserRole).toString());
        for (const workspace::StoredJobRow &j : jobs) {
            auto *row = new QTreeWidgetItem(ui->lvJob, {QString::number(j.jobNo), j.docNo, j.date, j.name,
                                                        formatMoney(j.amount), j.user});
            row->setData(0, Qt::UserRole, j.jobNo);
        }
    } catch (const QvError &e) {
        ShowError(e.number());
    }
}

void frmJobPicker::chooseJob(int row) {
    QTreeWidgetItem *item = ui->lvJob->topLevelItem(row);
    if (item && ui->lvJob->currentItem() != item) ui->lvJob->setCurrentItem(item);
}

void frmJobPicker::OKButton_Click() {
    const QTreeWidgetItem *customer = ui->lvCustomer->currentItem();
    const QTreeWidgetItem *job = ui->lvJob->currentItem();
    if (!customer || (mode_ == Mode::OpenJob && !job)) {
        ShowError(108);  // nothing chosen yet: the picker stays open
        return;
    }
    customerId_ = customer->data(0, Qt::UserRole).toString();
    // When saving, jobNo_ stays 0.
    if (job && mode_ == Mode::OpenJob) jobNo_ = job->data(0, Qt::UserRole).toInt();
    accept();
}

}  // namespace qv

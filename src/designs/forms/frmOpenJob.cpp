/*
 * Lets the user pick one stored design by code and name, with its picture as a preview. Two lists
 * filled in step tie the description shown to the design's id: pick moves the id list along, and
 * OK takes the id from it. The choice is handed back as text by choose.
 */
#include "designs/forms/frmOpenJob.h"
#include "base/Errors.h"
#include "base/SharedState.h"
#include "base/forms/PictureBox.h"
#include "base/forms/ShowModal.h"
#include "designs/DesignStore.h"
#include "ui_frmOpenJob.h"

namespace qv {

frmOpenJob::frmOpenJob(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmOpenJob>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    connect(ui->cboJob_1, qOverload<int>(&QComboBox::activated), this, &frmOpenJob::pick);
    connect(ui->OKButton, &QPushButton::clicked, this, [this] {
        chosen_ = ui->cboJob_0->currentText();
        accept();
    });
}

frmOpenJob::~frmOpenJob() = default;

void frmOpenJob::load(const QString &jobTypeCode)
{
    try {
        for (const designs::DesignHeader &d :
             designs::DesignsOfWorkTypePrefix(App::instance().login.DataDbName, jobTypeCode.left(4))) {
            ui->cboJob_0->addItem(d.id);
            ui->cboJob_1->addItem(d.code + QStringLiteral(" - ") + d.name);
        }
    } catch (const QvError &) {
        // Nothing can be picked; the editor stays as it is.
    }
    // Qt selects the first entry added to an empty combo; without this the first design would
    // count as picked.
    ui->cboJob_0->setCurrentIndex(-1);
    ui->cboJob_1->setCurrentIndex(-1);
}

void frmOpenJob::pick(int index)
{
    ui->cboJob_0->setCurrentIndex(index);
    // Cleared before the read, so a failed read does not leave the previous design's picture.
    ui->picJob->clear();
    try {
        LoadImageFromTable(App::instance().login.DataDbName, QStringLiteral("ji_image"), QStringLiteral("jobitem"),
                           QStringLiteral("ji_jobid"), ui->cboJob_0->currentText(), ui->picJob);
    } catch (const QvError &) {
    }
}

// Closing without OK leaves chosen_ empty, which the caller reads as no choice.
QString frmOpenJob::choose(QWidget *parent, const QString &jobTypeCode)
{
    frmOpenJob d(parent);
    d.load(jobTypeCode);
    ShowModal(&d);
    return d.chosenId();
}

}  // namespace qv

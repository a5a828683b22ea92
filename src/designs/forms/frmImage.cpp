/*
 * Lets the user replace a design's horizontal and vertical pictures. load fills both boxes from
 * the stored record, a click runs choosePicture, and showForEditing hands new bytes back after the
 * modal run, whatever its result. Index 0 is horizontal and 1 is vertical; it picks the caption,
 * the slot in chosen_ and the box, so these must stay in step.
 */
#include "designs/forms/frmImage.h"
#include "base/Errors.h"
#include "base/SharedState.h"
#include "base/forms/PictureBox.h"
#include "base/forms/ShowModal.h"
#include "designs/forms/PictureChoice.h"
#include "ui_frmImage.h"

namespace qv {

frmImage::frmImage(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmImage>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    designs::OnPictureClick(ui->picImage_0, [this] { choosePicture(0); });
    designs::OnPictureClick(ui->picImage_1, [this] { choosePicture(1); });
    connect(ui->OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

frmImage::~frmImage() = default;

void frmImage::load(const QString &designId)
{
    const QString db = App::instance().login.DataDbName;
    try {
        // Both reads share one try, so an error on the first also skips the second.
        LoadImageFromTable(db, QStringLiteral("ji_horimg"), QStringLiteral("jobitem"), QStringLiteral("ji_jobid"), designId,
                           ui->picImage_0);
        LoadImageFromTable(db, QStringLiteral("ji_verimg"), QStringLiteral("jobitem"), QStringLiteral("ji_jobid"), designId,
                           ui->picImage_1);
    } catch (const QvError &) {
        // Pictures that cannot be read leave their boxes empty.
    }
}

void frmImage::choosePicture(int index)
{
    const designs::ChosenPicture c = designs::ChoosePictureFile(
        index == 0 ? QStringLiteral("เลือกรูปภาพประกอบติดตั้ง Horizontal") : QStringLiteral("เลือกรูปภาพประกอบติดตั้ง Vertical"),
        QString());
    // Returning before the slot or the box is touched keeps an earlier choice for this index.
    if (c.bytes.isNull()) return;
    chosen_[index] = c.bytes;
    ShowPicture(index == 0 ? ui->picImage_0 : ui->picImage_1, c.image);
}

int frmImage::showForEditing(QWidget *parent, const QString &designId, QByteArray &horizontal, QByteArray &vertical)
{
    frmImage d(parent);
    d.load(designId);
    const int r = ShowModal(&d);
    // A slot still null was never filled, so the caller's own bytes stay.
    if (!d.chosen_[0].isNull()) horizontal = d.chosen_[0];
    if (!d.chosen_[1].isNull()) vertical = d.chosen_[1];
    return r;
}

}  // namespace qv

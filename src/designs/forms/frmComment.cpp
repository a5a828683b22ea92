/*
 * Shows a design's text and detail picture, either for editing or read-only. Each static entry
 * point builds the dialog on the stack, calls load to set both content and mode, and then runs it
 * modally. Edited text returns to the caller only after OK, while a newly chosen picture is handed
 * back whatever the dialog's result. Nothing is written to the database here; the caller holds the
 * changes.
 */
#include "designs/forms/frmComment.h"
#include "base/Errors.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "base/forms/PictureBox.h"
#include "base/forms/ShowModal.h"
#include "base/PictureHelpers.h"
#include "designs/DesignStore.h"
#include "ui_frmComment.h"
#include <QPainter>

namespace qv {

namespace {
// The detail picture at its natural size, centred in the box: a larger picture is cut equally on
// both sides, a smaller one leaves the box's background around it.
void showNaturalSize(QLabel *box, const QImage &image)
{
    if (image.isNull()) {
        box->clear();
        return;
    }
    QPixmap canvas(box->size());
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    // The offsets turn negative for a larger picture: 500 wide in a box of 400 starts at -50 and
    // loses 50 pixels on each side, while 300 wide starts at 50.
    painter.drawImage((box->width() - image.width()) / 2, (box->height() - image.height()) / 2, image);
    // Painting ends before the label takes the canvas, so no painter is active on the pixmap when
    // it is shared.
    painter.end();
    box->setPixmap(canvas);
}
}  // namespace

frmComment::frmComment(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmComment>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    designs::OnPictureClick(ui->picDetail, [this] { choosePicture(); });
    connect(ui->OKButton, &QPushButton::clicked, this, [this] {
        // Set only by this button, so closing the window by its title bar or Esc leaves it false
        // and the edited text is dropped.
        accepted_ = true;
        accept();
    });
}

frmComment::~frmComment() = default;

void frmComment::load(const QString &designId, const QString &commentText, bool viewOnly)
{
    // A design without a detail picture shows an empty area, whatever was loaded before.
    ui->picDetail->clear();
    // A picture that cannot be read leaves the area empty.
    const StoredPicture pic = LoadImageFromTable(App::instance().login.DataDbName, QStringLiteral("ji_bigimg"),
                                                 QStringLiteral("jobitem"), QStringLiteral("ji_jobid"), designId);
    if (!pic.isNull && !pic.image.isNull()) {
        showNaturalSize(ui->picDetail, pic.image);
    }
    ui->txtComment->setPlainText(commentText);
    ui->txtComment->setReadOnly(viewOnly);
    // Disabling the label is what stops a new choice in view mode, because the click filter
    // ignores a disabled box.
    ui->picDetail->setEnabled(!viewOnly);
    ui->OKButton->setEnabled(!viewOnly);
}

QString frmComment::text() const { return ui->txtComment->toPlainText(); }

void frmComment::choosePicture()
{
    designs::ChosenPicture c =
        designs::ChoosePictureFile(QStringLiteral("เลือกรูปภาพแสดงรายละเอียด ขนาดรูป Max 500x345 Pixcel"), QString());
    if (c.bytes.isNull()) return;
    chosen_ = c;
    showNaturalSize(ui->picDetail, c.image);
}

int frmComment::showForEditing(QWidget *parent, const QString &designId, QString &commentText, QByteArray &bigPicture)
{
    frmComment d(parent);
    d.load(designId, commentText, false);
    const int r = ShowModal(&d);
    if (d.accepted()) commentText = d.text();
    if (!d.chosenPicture().bytes.isNull()) bigPicture = d.chosenPicture().bytes;
    return r;
}

int frmComment::showForDesign(QWidget *parent, const QString &designId)
{
    QString text;
    // The text is read before the dialog is built, so a failed read returns Rejected and no window
    // opens.
    if (!RunOrShowError([&] {
        text = designs::DesignComment(App::instance().login.DataDbName, designId);
    }))
        return QDialog::Rejected;
    frmComment d(parent);
    d.load(designId, text, true);
    const int r = ShowModal(&d);
    return r;
}

}  // namespace qv

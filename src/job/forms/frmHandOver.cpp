/*
 * Fills a modal sheet with one item's texts and lets the user paint picture files onto it. A
 * left-button release on the picture area reaches picItem_Click() through the event filter, which
 * draws the chosen file on canvas_, the pixmap that lives as long as the dialog.
 */
#include "job/forms/frmHandOver.h"

#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include "base/PictureHelpers.h"
#include "base/Prompt.h"
#include "base/forms/ShowModal.h"
#include "ui_frmHandOver.h"

namespace qv {

frmHandOver::frmHandOver(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmHandOver>()) {
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Sized from the minimum size, since the layout has not yet given the widget its real one;
    // later pictures are fitted to this canvas.
    canvas_ = QPixmap(ui->picItem->minimumSize());
    canvas_.fill(Qt::white);
    ui->picItem->setPixmap(canvas_);
    ui->picItem->installEventFilter(this);
    ui->picItem->setCursor(Qt::PointingHandCursor);
    // The print button has no command: the sheet is neither printed nor stored.
}

frmHandOver::~frmHandOver() = default;

int frmHandOver::open(QWidget *parent, const job::HandOverTexts &texts) {
    frmHandOver sheet(parent);
    sheet.setTexts(texts.refer, texts.item, texts.material);
    return ShowModal(&sheet);
}

void frmHandOver::setTexts(const QString &reference, const QString &item, const QString &material) {
    ui->lblRefer->setText(reference);
    ui->txtDesc_0->setText(item);
    ui->txtDesc_1->setText(material);
}

bool frmHandOver::eventFilter(QObject *watched, QEvent *event) {
    if (watched == ui->picItem && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        picItem_Click();
        // Consumed here, so picItem itself never gets this release; other events take the base
        // class's way.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmHandOver::picItem_Click() {
    const QString path = Prompt::current().openFileName(QStringLiteral("เลือกรูปภาพสำหรับส่งงาน"),
                                                        QStringLiteral("รูปภาพ (*.jpg *.jpeg *.bmp *.gif *.png)"));
    if (path.isEmpty()) return;
    QImageReader reader(path);
    const QImage picture = reader.read();
    // A failed read returns before pic2 or canvas_ is touched, so the earlier picture stays.
    if (picture.isNull()) {
        ShowError(481);  // whatever went wrong with the file
        return;
    }
    ui->pic2->setPixmap(QPixmap::fromImage(picture));
    // Drawn over what is there: a smaller second picture leaves the first visible beside it.
    const QSizeF size = FitPictureSize(picture.size(), canvas_.size());
    QPainter p(&canvas_);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(QPointF(0, 0), size), picture);
    // Painting must finish before the pixmap is handed on.
    p.end();
    // The label keeps its own implicitly shared copy, so what is drawn on canvas_ shows only once
    // it is set again.
    ui->picItem->setPixmap(canvas_);
}

}  // namespace qv

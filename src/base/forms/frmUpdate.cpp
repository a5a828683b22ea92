#include "base/forms/frmUpdate.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include "base/SharedState.h"
#include "base/forms/WidgetPrompt.h"

namespace qv {

frmUpdate::frmUpdate(const QString &version, const QString &text, const QString &link, QWidget *parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmUpdate"));
    setWindowTitle(QStringLiteral("ซอฟต์แวร์มีการ Update เวอร์ชั่น ") + version);
    auto *frame = new QGroupBox(QStringLiteral("รายการ Update"), this);
    txtUpdate = new QPlainTextEdit(frame);
    txtUpdate->setObjectName(QStringLiteral("txtUpdate"));
    txtUpdate->setReadOnly(true);
    txtUpdate->setPlainText(text);
    txtUpdate->setStyleSheet(QStringLiteral("color: darkblue; background: #c0c0c0;"));
    (new QVBoxLayout(frame))->addWidget(txtUpdate);
    OKButton = new QPushButton(QStringLiteral("ตกลง"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setProperty("tag", link);
    CancelButton = new QPushButton(QStringLiteral("ยกเลิก"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    connect(OKButton, &QPushButton::clicked, this, [this] {
        // Only a web address from the notice is opened; anything else is ignored.
        OpenWebAddress(OKButton->property("tag").toString());
        end();
    });
    connect(CancelButton, &QPushButton::clicked, this, &frmUpdate::end);
    connect(this, &QDialog::rejected, this, &frmUpdate::end);
}

void frmUpdate::closeEvent(QCloseEvent *event) {
    QDialog::closeEvent(event);
    end();
}

void frmUpdate::end() {
    if (ended_) return;
    ended_ = true;
    done(QDialog::Rejected);
    App::quit();
}

}  // namespace qv

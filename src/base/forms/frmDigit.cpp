#include "base/forms/frmDigit.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include "base/Errors.h"
#include "base/Prompt.h"
#include "base/SharedState.h"

namespace qv {

namespace {

// Kind labels and the labels before each kind's separator list, by kind (rows 1..6).
constexpr int kKindLabel[DocumentKinds] = {2, 3, 4, 8, 10, 11};
constexpr int kSepLabel[DocumentKinds] = {0, 5, 6, 9, 12, 13};
// rn_dig1 holds the prefix and its one-character separator.
constexpr int kPrefixMaxLength = 99;
const char *const kKindCaption[DocumentKinds] = {
    "ใบเสนอราคา :", "ใบส่งของ :", "ใบกำกับภาษี :", "ใบสั่งซื้อ :", "ใบวางบิล/ใบแจ้งหนี้ :", "ใบเสร็จรับเงิน :"};

QLabel *label2(QWidget *parent, int index, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QStringLiteral("Label2_%1").arg(index));
    return l;
}

void selectText(QComboBox *box, const QString &text)
{
    const int i = box->findText(text);
    box->setCurrentIndex(i < 0 ? 0 : i);
}

}  // namespace

frmDigit::frmDigit(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDigit"));
    setWindowTitle(QStringLiteral("กำหนดเลขที่เอกสารใบเสนอราคา"));
    QFont f(QStringLiteral("CordiaUPC"));
    f.setPointSizeF(14.25);
    setFont(f);
    setSizeGripEnabled(false);

    today_ = QDate::currentDate();
    buddhist_ = App::instance().settings.buddhistCalendar();
    companyDb_ = App::instance().login.DataDbName;

    auto *frame = new QGroupBox(QStringLiteral("ตั้งค่าเริ่มต้นเลขที่เอกสารใบเสนอราคา"), this);
    frame->setObjectName(QStringLiteral("Frame2"));
    auto *grid = new QGridLayout(frame);

    const char *const chkCaption[4] = {"ระบุอักษรนำในตำแหน่งที่ 1", "ระบุตำแหน่งที่ 3 (ปี 2 หลัก หรือ 4 หลัก)",
                                       "ระบุตำแหน่งที่ 4 (เลขวิ่งเอกสาร)", "ระบุตำแหน่งที่ 2 (เดือน 2 หลัก)"};
    for (int i = 0; i < 4; ++i) {
        chkText_[i] = new QCheckBox(QString::fromUtf8(chkCaption[i]), frame);
        chkText_[i]->setObjectName(QStringLiteral("chkText_%1").arg(i));
        connect(chkText_[i], &QCheckBox::toggled, this, [this, i] { chkText_Click(i); });
    }
    for (int i = 0; i < 8; ++i) {
        cboText_[i] = new QComboBox(frame);
        cboText_[i]->setObjectName(QStringLiteral("cboText_%1").arg(i));
        cboText_[i]->setEditable(false);
    }
    for (int i = 0; i < 2; ++i) {
        cboDigit_[i] = new QComboBox(frame);
        cboDigit_[i]->setObjectName(QStringLiteral("cboDigit_%1").arg(i));
        cboDigit_[i]->setEditable(false);
    }

    grid->addWidget(chkText_[0], 0, 0, 1, 5);
    for (int k = 0; k < DocumentKinds; ++k) {
        txtText_[k] = new QLineEdit(frame);
        txtText_[k]->setObjectName(QStringLiteral("txtText_%1").arg(k));
        txtText_[k]->setAlignment(Qt::AlignCenter);
        txtText_[k]->setMaxLength(kPrefixMaxLength);
        lblPreview_[k] = new QLabel(frame);
        lblPreview_[k]->setObjectName(QStringLiteral("lblPreview_%1").arg(k));
        lblPreview_[k]->setFrameShape(QFrame::Box);
        lblPreview_[k]->setAlignment(Qt::AlignCenter);
        lblPreview_[k]->setMinimumWidth(160);
        grid->addWidget(label2(frame, kKindLabel[k], QString::fromUtf8(kKindCaption[k])), k + 1, 0);
        grid->addWidget(txtText_[k], k + 1, 1);
        grid->addWidget(label2(frame, kSepLabel[k], QStringLiteral("สัญลักษณ์ตำแหน่ง :")), k + 1, 2);
        grid->addWidget(cboText_[k], k + 1, 3);
        grid->addWidget(lblPreview_[k], k + 1, 4);
    }
    int r = DocumentKinds + 1;
    grid->addWidget(chkText_[3], r, 0, 1, 2);
    grid->addWidget(label2(frame, 7, QStringLiteral("สัญลักษณ์ตำแหน่ง :")), r, 2);
    grid->addWidget(cboText_[6], r, 3);
    ++r;
    grid->addWidget(chkText_[1], r, 0);
    grid->addWidget(cboDigit_[0], r, 1);
    grid->addWidget(label2(frame, 1, QStringLiteral("สัญลักษณ์ตำแหน่ง :")), r, 2);
    grid->addWidget(cboText_[7], r, 3);
    ++r;
    grid->addWidget(chkText_[2], r, 0);
    grid->addWidget(cboDigit_[1], r, 1);

    cmdPreview_ = new QPushButton(QStringLiteral("คลิกดูตัวอย่าง"), this);
    cmdPreview_->setObjectName(QStringLiteral("cmdPreview"));
    OKButton_ = new QPushButton(QStringLiteral("บันทึก"), this);
    OKButton_->setObjectName(QStringLiteral("OKButton"));
    OKButton_->setAutoDefault(false);
    cmdPreview_->setAutoDefault(false);
    connect(cmdPreview_, &QPushButton::clicked, this, &frmDigit::cmdPreview_Click);
    connect(OKButton_, &QPushButton::clicked, this, &frmDigit::OKButton_Click);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdPreview_);
    buttons->addWidget(OKButton_);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(frame);
    outer->addLayout(buttons);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

bool frmDigit::loadForm()
{
    for (QComboBox *box : cboText_) {
        box->clear();
        box->addItems(DocumentSeparators());
        box->setCurrentIndex(0);
        box->setEnabled(false);
    }
    cboDigit_[0]->clear();
    cboDigit_[0]->addItems({QStringLiteral("ปี 2 หลัก"), QStringLiteral("ปี 4 หลัก")});
    cboDigit_[1]->clear();
    for (int w = 2; w <= 6; ++w)
        cboDigit_[1]->addItem(QStringLiteral("%1 หลัก").arg(w));
    for (QComboBox *box : cboDigit_) {
        box->setCurrentIndex(0);
        box->setEnabled(false);
    }

    try {
        const std::vector<RunningRow> rows = ReadRunningRows(companyDb_);
        for (size_t i = 0; i < rows.size() && i < size_t(DocumentKinds); ++i) {
            const DigitRowView v = ParseRunningRow(rows[i]);
            if (v.hasPrefix)
                chkText_[0]->setChecked(true);
            txtText_[i]->setEnabled(true);
            cboText_[i]->setEnabled(true);
            txtText_[i]->setText(v.prefixText);
            selectText(cboText_[i], v.prefixSep);
            if (v.hasYear) {
                chkText_[1]->setChecked(true);
                cboDigit_[0]->setEnabled(true);
                cboText_[7]->setEnabled(true);
                cboDigit_[0]->setCurrentIndex(v.yearDigits == 4 ? 1 : 0);
                selectText(cboText_[7], v.yearSep);
            }
            if (v.hasCounter) {
                chkText_[2]->setChecked(true);
                cboDigit_[1]->setEnabled(true);
                cboDigit_[1]->setCurrentIndex(v.counterWidth - 2);
            }
            if (v.hasMonth) {
                chkText_[3]->setChecked(true);
                cboText_[6]->setEnabled(true);
                selectText(cboText_[6], v.monthSep);
            }
        }
    } catch (const QvError &e) {
        ShowError(e.number());
        return false;
    }
    return true;
}

void frmDigit::showModal(QWidget *parent, const QString &caption)
{
    frmDigit w(parent);
    w.setWindowTitle(caption);
    if (!w.loadForm())
        return;
    w.exec();
}

void frmDigit::chkText_Click(int index)
{
    const bool on = chkText_[index]->isChecked();
    switch (index) {
    case 0:
        for (int k = 0; k < DocumentKinds; ++k) {
            txtText_[k]->setEnabled(on);
            cboText_[k]->setEnabled(on);
        }
        break;
    case 1:
        cboDigit_[0]->setEnabled(on);
        cboText_[7]->setEnabled(on);
        break;
    case 2:
        cboDigit_[1]->setEnabled(on);
        break;
    case 3:
        cboText_[6]->setEnabled(on);
        break;
    }
}

DigitChoices frmDigit::currentChoices() const
{
    DigitChoices c;
    c.usePrefix = chkText_[0]->isChecked();
    for (int k = 0; k < DocumentKinds; ++k) {
        c.prefix[k] = txtText_[k]->text();
        c.prefixSep[k] = cboText_[k]->currentText();
    }
    c.useMonth = chkText_[3]->isChecked();
    c.monthSep = cboText_[6]->currentText();
    c.useYear = chkText_[1]->isChecked();
    c.yearDigits = cboDigit_[0]->currentIndex() == 1 ? 4 : 2;
    c.yearSep = cboText_[7]->currentText();
    c.useCounter = chkText_[2]->isChecked();
    c.counterWidth = cboDigit_[1]->currentIndex() + 2;
    return c;
}

void frmDigit::cmdPreview_Click()
{
    previewDone_ = true;
    preview_ = BuildDigitPreview(currentChoices(), today_, buddhist_);
    for (int k = 0; k < DocumentKinds; ++k)
        lblPreview_[k]->setText(preview_.previewText[k]);
}

void frmDigit::OKButton_Click()
{
    if (!previewDone_) {
        ShowError(128);
        return;
    }
    std::array<bool, DocumentKinds> hasPrefix{};
    for (int k = 0; k < DocumentKinds; ++k)
        hasPrefix[k] = !txtText_[k]->text().isEmpty();
    try {
        SaveDigitFormats(companyDb_, preview_, hasPrefix);
    } catch (const QvError &e) {
        ShowError(e.number());
        return;
    }
    accept();
    ShowError(err::Saved);
}

}  // namespace qv

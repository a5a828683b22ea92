#include "base/forms/frmShop.h"
#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include "base/CompanyProfile.h"
#include "base/Errors.h"
#include "base/KeyHelpers.h"
#include "base/PictureHelpers.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "base/forms/EntryKeys.h"
#include "base/forms/PictureBox.h"

namespace qv {


frmShop::frmShop(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmShop"));
    setWindowTitle(QStringLiteral("ร้าน/บริษัท/ห้างหุ้นส่วน"));
    // Each entry field turns light red while it has the focus.
    setStyleSheet(QStringLiteral("QLineEdit:focus, QPlainTextEdit:focus { background: rgb(255, 192, 192); }"));

    auto *frame = new QGroupBox(QStringLiteral("รายละเอียดร้าน / บริษัท"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    cboComNo_ = new QComboBox(frame);
    cboComNo_->setObjectName(QStringLiteral("cboComNo"));
    picLogo_ = new QLabel(frame);
    picLogo_->setObjectName(QStringLiteral("picLogo"));
    picLogo_->setFixedSize(200, 110);
    picSign_ = new QLabel(frame);
    picSign_->setObjectName(QStringLiteral("picSign"));
    picSign_->setFixedSize(200, 43);
    for (QLabel *pic : {picLogo_, picSign_}) {
        pic->setFrameShape(QFrame::Box);
        pic->setAlignment(Qt::AlignCenter);
        pic->installEventFilter(this);
    }
    const char *labels[7] = {"ชื่อร้าน/บริษัท :", "ชื่อผู้จัดการ :", "ที่อยู่ :", "โทรศัพท์ :",
                             "เลขที่ผู้เสียภาษี :", "ฐานภาษี :", "บัญชีธนาคาร :"};
    auto *form = new QFormLayout;
    form->addRow(QString(), cboComNo_);
    for (int i = 0; i < 7; ++i) {
        if (i == 2 || i == 6) {
            auto *t = new QPlainTextEdit(frame);
            t->setTabChangesFocus(true);
            t->setFixedHeight(60);
            if (i == 6)
                t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            txtShop_[i] = t;
        } else {
            txtShop_[i] = new QLineEdit(frame);
        }
        txtShop_[i]->setObjectName(QStringLiteral("txtShop_%1").arg(i));
        form->addRow(QString::fromUtf8(labels[i]), txtShop_[i]);
    }
    AllowKeys(txtShop_[4], keys::Whole);
    AllowKeys(txtShop_[5], keys::Whole);
    auto *pics = new QFormLayout;
    pics->addRow(QStringLiteral("โลโก้ร้าน/บริษัท :"), picLogo_);
    pics->addRow(QStringLiteral("ลายเซ็น :"), picSign_);
    auto *fh = new QHBoxLayout(frame);
    fh->addLayout(form, 2);
    fh->addLayout(pics, 1);

    cmdAddComp_ = new QPushButton(QStringLiteral("เพิ่มชื่อร้าน/บริษัท"), this);
    cmdAddComp_->setObjectName(QStringLiteral("cmdAddComp"));
    OKButton_ = new QPushButton(QStringLiteral("บันทึก"), this);
    OKButton_->setObjectName(QStringLiteral("OKButton"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdAddComp_);
    buttons->addStretch();
    buttons->addWidget(OKButton_);
    auto *v = new QVBoxLayout(this);
    v->addWidget(frame);
    v->addLayout(buttons);

    connect(cboComNo_, &QComboBox::currentIndexChanged, this, &frmShop::chooseProfile);
    connect(cmdAddComp_, &QPushButton::clicked, this, &frmShop::addProfile);
    connect(OKButton_, &QPushButton::clicked, this, &frmShop::save);
}

QString frmShop::text(int i) const
{
    if (auto *le = qobject_cast<QLineEdit *>(txtShop_[i]))
        return le->text();
    return static_cast<QPlainTextEdit *>(txtShop_[i])->toPlainText();
}

void frmShop::setText(int i, const QString &t)
{
    if (auto *le = qobject_cast<QLineEdit *>(txtShop_[i]))
        le->setText(t);
    else
        static_cast<QPlainTextEdit *>(txtShop_[i])->setPlainText(t);
}

bool frmShop::load()
{
    current_ = 0;
    try {
        const QList<int> nos = ProfileNumbers(App::instance().login.DataDbName);
        if (nos.isEmpty())
            throw QvError(err::NoCurrentRow, QStringLiteral("no company profile"));
        // The first profile must be readable: a NULL in one of its text columns fails the load.
        if (!LoadProfile(App::instance().login.DataDbName, nos.first()))
            throw QvError(err::NoCurrentRow, QStringLiteral("no company profile"));
        const QSignalBlocker block(cboComNo_);
        cboComNo_->clear();
        for (int no : nos)
            cboComNo_->addItem(QStringLiteral("บริษัทที่ ") + QString::number(no), no);
    } catch (const QvError &e) {
        ShowError(e.number());
        return false;
    }
    cboComNo_->setCurrentIndex(-1);
    cboComNo_->setCurrentIndex(0);
    return true;
}

void frmShop::showPictures(const QByteArray &logo, bool hasLogo, const QByteArray &sign, bool hasSign)
{
    // Without a logo neither picture is shown.
    if (!hasLogo) {
        ShowPicture(picLogo_, QImage());
        ShowPicture(picSign_, QImage());
        return;
    }
    ShowPicture(picLogo_, DecodePicture(logo));
    ShowPicture(picSign_, hasSign ? DecodePicture(sign) : QImage());
}

void frmShop::chooseProfile(int index)
{
    if (index < 0)
        return;
    current_ = cboComNo_->itemData(index).toInt();
    // A picture chosen for one profile is never stored into another one.
    logoBytes_.reset();
    signBytes_.reset();
    std::optional<CompanyProfile> p;
    try {
        p = LoadProfile(App::instance().login.DataDbName, current_);
    } catch (const QvError &) {
        return;  // a profile that cannot be read leaves the boxes as they are
    }
    if (!p)
        return;  // a new profile: the boxes keep what they show
    setText(0, p->company);
    setText(1, p->manager);
    setText(2, p->address);
    setText(3, p->phone);
    setText(4, p->taxId);
    setText(5, QString::number(p->taxBase));
    setText(6, p->bank);
    showPictures(p->logo, p->hasLogo, p->sign, p->hasSign);
}

void frmShop::addProfile()
{
    ShowPicture(picLogo_, QImage());
    ShowPicture(picSign_, QImage());
    logoBytes_.reset();
    signBytes_.reset();
    for (int i = 0; i <= 4; ++i)
        setText(i, QString());
    setText(5, QStringLiteral("0"));
    int next = 1;
    try {
        next = NextProfileNumber(App::instance().login.DataDbName);
    } catch (const QvError &) {
        return;
    }
    // One new entry at a time: adding again reuses the entry not yet saved.
    if (newNo_ == 0) {
        newNo_ = next;
        cboComNo_->addItem(QStringLiteral("บริษัทที่ ") + QString::number(newNo_), newNo_);
    }
    cboComNo_->setCurrentIndex(cboComNo_->findData(newNo_));
}

bool frmShop::pickPicture(const QString &title, std::optional<QByteArray> &bytes, QLabel *box)
{
    const QString path = Prompt::current().openFileName(title, QStringLiteral("Pictures (*.bmp *.jpg)"));
    if (path.isEmpty())
        return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        ShowError(err::FileNotFound);
        return false;
    }
    const QByteArray data = f.readAll();
    const QImage img = DecodePicture(data);
    if (img.isNull()) {
        ShowError(err::InvalidValue);
        return false;
    }
    bytes = data;
    ShowPicture(box, img);
    return true;
}

void frmShop::pickLogo() { pickPicture(QStringLiteral("เลือกรูปภาพ (200x110 Pixcel)"), logoBytes_, picLogo_); }
void frmShop::pickSign() { pickPicture(QStringLiteral("เลือกรูปภาพ (200x43 Pixcel)"), signBytes_, picSign_); }

bool frmShop::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == picLogo_) {
            pickLogo();
            return true;
        }
        if (watched == picSign_) {
            pickSign();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmShop::save()
{
    try {
        CompanyProfile p;
        p.no = current_;
        p.company = text(0);
        p.manager = text(1);
        p.address = text(2);
        p.phone = text(3);
        p.taxId = text(4);
        p.taxBase = ParseTaxBase(text(5));
        p.bank = text(6);
        SaveProfile(App::instance().login.DataDbName, p, isNewProfile(), logoBytes_, signBytes_);
        newNo_ = 0;
        accept();
        ShowError(err::Saved);
    } catch (const QvError &e) {
        ShowError(e.number());
    }
}

}  // namespace qv

#include "base/forms/frmShop.h"
#include <QFile>
#include <QMouseEvent>
#include <QSignalBlocker>
#include "base/CompanyProfile.h"
#include "base/RecordVersion.h"
#include "base/Errors.h"
#include "base/KeyHelpers.h"
#include "base/PictureHelpers.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "base/forms/ControlArray.h"
#include "base/forms/EntryKeys.h"
#include "base/forms/NumberBox.h"
#include "base/forms/PictureBox.h"
#include "base/Press.h"
#include "base/forms/ShowModal.h"
#include "ui_frmShop.h"

namespace qv {

frmShop::frmShop(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmShop>()), press_([this](const StoredRecord &, std::monostate) {
          newNo_ = 0;
          // Learned as the clerk chose another profile or began a new one, the window goes on to it.
          if (isVisible() && !movingOn_) accept();
      })
{
    ui->setupUi(this);
    HoldPress(this, press_);
    GatherControls(this, QStringLiteral("txtShop"), txtShop_);
    AllowKeys(txtShop_[4], keys::Whole);
    ui->picLogo->installEventFilter(this);
    ui->picSign->installEventFilter(this);
    connect(ui->cboComNo, &QComboBox::currentIndexChanged, this, &frmShop::chooseProfile);
    ConnectSavePress(ui->cmdAddComp, [this] { addProfile(); });
    ConnectSavePress(ui->OKButton, [this] { save(); });
}

frmShop::~frmShop() = default;

int frmShop::open(QWidget *parent, const QString &caption)
{
    frmShop w(parent);
    w.setWindowTitle(caption);
    return w.load() ? ShowModal(&w) : int(QDialog::Rejected);
}

QComboBox *frmShop::profiles() const { return ui->cboComNo; }
QLabel *frmShop::logo() const { return ui->picLogo; }
QLabel *frmShop::sign() const { return ui->picSign; }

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
    if (!RunOrShowError([&] {
        const QList<int> nos = ProfileNumbers(App::instance().login.DataDbName);
        if (nos.isEmpty())
            throw QvError(err::NoCurrentRow, QStringLiteral("no company profile"));
        // The first profile must be readable: a NULL in one of its text columns fails the load.
        if (!LoadProfile(App::instance().login.DataDbName, nos.first()))
            throw QvError(err::NoCurrentRow, QStringLiteral("no company profile"));
        const QSignalBlocker block(ui->cboComNo);
        ui->cboComNo->clear();
        for (int no : nos)
            ui->cboComNo->addItem(QStringLiteral("บริษัทที่ ") + QString::number(no), no);
    }))
        return false;
    ui->cboComNo->setCurrentIndex(-1);
    ui->cboComNo->setCurrentIndex(0);
    return true;
}

void frmShop::showPictures(const QByteArray &logo, bool hasLogo, const QByteArray &sign, bool hasSign)
{
    // Without a logo neither picture is shown.
    if (!hasLogo) {
        ShowPicture(ui->picLogo, QImage());
        ShowPicture(ui->picSign, QImage());
        return;
    }
    ShowPicture(ui->picLogo, DecodePicture(logo));
    ShowPicture(ui->picSign, hasSign ? DecodePicture(sign) : QImage());
}

void frmShop::chooseProfile(int index)
{
    if (index < 0)
        return;
    // Another profile on screen gives up the one pressed: a press not known stored is asked first
    // (stored, the clerk is told so, and the profile chosen is shown).
    learnMovingOn();
    // Still not known (138 told): the profile pressed stays on screen with its press, so that it
    // is learned later and never let go as not saved.
    if (press_.pending()) {
        const QSignalBlocker still(ui->cboComNo);
        ui->cboComNo->setCurrentIndex(ui->cboComNo->findData(current_));
        return;
    }
    press_.drop();
    current_ = ui->cboComNo->itemData(index).toInt();
    // A picture chosen for one profile is never stored into another one.
    logoBytes_.reset();
    signBytes_.reset();
    version_ = 0;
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
    version_ = p->version;
    showPictures(p->logo, p->hasLogo, p->sign, p->hasSign);
}

void frmShop::learnMovingOn()
{
    movingOn_ = true;
    press_.learn();
    movingOn_ = false;
}

void frmShop::addProfile()
{
    learnMovingOn();
    if (press_.pending())
        return;  // still not known (138 told): the profile pressed stays, as chooseProfile keeps it
    press_.drop();
    ShowPicture(ui->picLogo, QImage());
    ShowPicture(ui->picSign, QImage());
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
        ui->cboComNo->addItem(QStringLiteral("บริษัทที่ ") + QString::number(newNo_), newNo_);
    }
    ui->cboComNo->setCurrentIndex(ui->cboComNo->findData(newNo_));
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

void frmShop::pickLogo() { pickPicture(QStringLiteral("เลือกรูปภาพ (200x110 Pixcel)"), logoBytes_, ui->picLogo); }
void frmShop::pickSign() { pickPicture(QStringLiteral("เลือกรูปภาพ (200x43 Pixcel)"), signBytes_, ui->picSign); }

bool frmShop::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == ui->picLogo) {
            pickLogo();
            return true;
        }
        if (watched == ui->picSign) {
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
        p.version = version_;
        p.company = text(0);
        p.manager = text(1);
        p.address = text(2);
        p.phone = text(3);
        p.taxId = text(4);
        p.taxBase = int(ReadBox(txtShop_[5]).value);
        p.bank = text(6);
        press_.run(App::instance().login.DataDbName, [&](WriteToken &t) {
            SaveProfile(App::instance().login.DataDbName, p, isNewProfile(), logoBytes_, signBytes_, t,
                        App::instance().login.UserCode);
        });
        newNo_ = 0;
        accept();
        ShowError(err::Saved);
    } catch (const QvError &e) {
        // Saved at another desk since it was read (140): the clerk may read it again as stored.
        if (ShowErrorOfferingReload(e))
            chooseProfile(ui->cboComNo->currentIndex());
    }
}

}  // namespace qv

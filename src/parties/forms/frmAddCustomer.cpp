#include "parties/forms/frmAddCustomer.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include "base/Errors.h"
#include "base/NamedMessage.h"
#include "base/PictureHelpers.h"
#include "base/Prompt.h"
#include "base/RecordVersion.h"
#include "base/SharedState.h"
#include "base/forms/ShowModal.h"
#include "base/forms/DialogFrame.h"
#include "base/Press.h"
#include "base/forms/EntryKeys.h"
#include "base/forms/PictureBox.h"
#include "parties/forms/PartyForms.h"
#include "ui_frmAddCustomer.h"
#include "base/forms/SaveAsNew.h"

namespace qv {

namespace {

QString db() { return App::instance().login.DataDbName; }

}  // namespace

frmAddCustomer::frmAddCustomer(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmAddCustomer>())
{
    ui->setupUi(this);
    FixDialogFrame(this);
    HoldPress(this, press_);
    for (int i = 0; i < 8; ++i)
        EnterMovesFocus(txtCustomer(i));
    ui->txtCustomer_7->setMaxLength(13);
    ui->picCustomer->installEventFilter(new ClickFilter(this, [this] { picCustomer_Click(); }));
    ui->picCustomer->setCursor(Qt::PointingHandCursor);
    ConnectSavePress(ui->OKButton, [this] { OKButton_Click(); });
}

frmAddCustomer::~frmAddCustomer() = default;

QWidget *frmAddCustomer::txtCustomer(int index) const
{
    return findChild<QWidget *>(QStringLiteral("txtCustomer_%1").arg(index));
}

QString frmAddCustomer::fieldText(int index) const
{
    if (index == 3)
        return ui->txtCustomer_3->toPlainText();
    auto *box = qobject_cast<QLineEdit *>(txtCustomer(index));
    return box ? box->text() : QString();
}

void frmAddCustomer::setFieldText(int index, const QString &text)
{
    if (index == 3) {
        ui->txtCustomer_3->setPlainText(text);
        return;
    }
    if (auto *box = qobject_cast<QLineEdit *>(txtCustomer(index)))
        box->setText(text);
}

QLabel *frmAddCustomer::picture() const { return ui->picCustomer; }

void frmAddCustomer::setAddMode(std::function<void(const parties::Customer &)> added)
{
    edit_ = false;
    added_ = std::move(added);
    reset();
}

bool frmAddCustomer::setEditMode(const parties::Customer &c)
{
    edit_ = true;
    number_ = c.number;
    version_ = c.version;
    listedName_ = c.name;
    if (!RunOrShowError([&] {
        storedPicture_ = parties::CustomerPicture(db(), c);
        ShowPicture(ui->picCustomer, DecodePicture(storedPicture_));
    }))
        return false;
    ui->txtCustomer_0->setReadOnly(true);
    setFieldText(0, c.code);
    setFieldText(1, c.name);
    setFieldText(2, c.company);
    setFieldText(3, c.address);
    setFieldText(4, c.phone);
    setFieldText(5, c.billDiscount);
    setFieldText(6, c.temperedDiscount);
    setFieldText(7, c.taxId);
    return true;
}

parties::Customer frmAddCustomer::fields() const
{
    parties::Customer c;
    c.number = number_;
    c.version = version_;
    c.code = fieldText(0);
    c.name = fieldText(1);
    c.company = fieldText(2);
    c.address = fieldText(3);
    c.phone = fieldText(4);
    c.billDiscount = fieldText(5);
    c.temperedDiscount = fieldText(6);
    c.taxId = fieldText(7);
    c.listedName = listedName_;
    return c;
}

void frmAddCustomer::showStored(const StoredRecord &stored)
{
    saved_ = true;
    if (edit_) {
        version_ = stored.version;
        // The customer kept as new, pressed before message 138, is stored: the window holds it
        // now, at the version it was made with.
        if (asNew_) adopt(stored.key.toInt());
        return;
    }
    // The customer as pressed before message 138 is stored: the register lists it as stored, and
    // the window moves on as after a save, never offering it to save again.
    RunOrShowError([&] {
        if (const auto c = parties::ReadCustomer(db(), stored.key.toInt()); c && added_) added_(*c);
    });
    reset();
}

void frmAddCustomer::becomeNew()
{
    // The customer on screen is gone: the window holds the clerk's edits as a customer not yet
    // stored, with the picture it shows, and its next press adds it under a press of its own.
    asNew_ = true;
    number_ = 0;
    version_ = 0;
    press_.drop();
    if (picture_.isEmpty()) picture_ = storedPicture_;
}

void frmAddCustomer::adopt(int number)
{
    asNew_ = false;
    number_ = number;
    listedName_ = fieldText(1);
    RunOrShowError([&] {
        if (const auto stored = parties::ReadCustomer(db(), number)) version_ = stored->version;
    });
}

void frmAddCustomer::reset()
{
    for (int i : {0, 1, 2, 3, 4, 7})
        setFieldText(i, QString());
    setFieldText(5, QStringLiteral("0"));
    setFieldText(6, QStringLiteral("0"));
    ui->txtCustomer_0->setFocus();
}

bool frmAddCustomer::choosePicture(const QString &path)
{
    QImage image;
    if (!ReadChosenPicture(path, picture_, image))
        return false;
    ShowPicture(ui->picCustomer, image);
    return true;
}

void frmAddCustomer::picCustomer_Click()
{
    choosePicture(Prompt::current().openFileName(QStringLiteral("เลือกขนาดรูปภาพ (127x135 Pixcel)"),
                                                 QStringLiteral("Pictures (*.bmp *.jpg)")));
}

void frmAddCustomer::OKButton_Click()
{
    const parties::Customer c = fields();
    if (const auto bad = parties::CheckCustomer(c)) {
        ShowNamedError(bad->number, bad->name);
        txtCustomer(bad->field)->setFocus();
        return;
    }
    try {
        if (asNew_) {
            // Kept as a new customer after its record was deleted at another desk: added, and the
            // window closes as after the edit's save. A press again after message 138 is this add.
            const int added = press_.run(db(), [&](WriteToken &t) { return parties::AddCustomer(db(), c, picture_, t); });
            adopt(added);
        } else if (edit_) {
            try {
                version_ = press_.run(db(), [&](WriteToken &t) {
                    return parties::UpdateCustomer(db(), c, App::instance().login.UserCode, picture_, t);
                });
            } catch (const RecordChanged &e) {
                // Saved at another desk since it was read: nothing was written; the clerk may take
                // up what is stored now and edit again.
                if (ShowErrorOfferingReload(e))
                    RunOrShowError([&] {
                        if (const auto stored = parties::ReadCustomer(db(), number_))
                            setEditMode(*stored);
                    });
                return;
            } catch (const RecordGone &e) {
                // Deleted at another desk since it was read (a customer deleted there).
                OfferToSaveAsNew(e, QStringLiteral("ลูกค้า"), [this] { becomeNew(); }, [this] { OKButton_Click(); });
                return;
            }
        }
        if (edit_) {
            saved_ = true;
            accept();
            ShowError(err::Saved);
            return;
        }
        parties::Customer stored = c;
        stored.number = press_.run(db(), [&](WriteToken &t) { return parties::AddCustomer(db(), c, picture_, t); });
        // Listed as stored, with the version the new record was made with, so that an edit from
        // the list is not met as another desk's save.
        if (added_)
            added_(parties::ReadCustomer(db(), stored.number).value_or(stored));
        saved_ = true;
        reset();
        ShowError(err::Saved);
    } catch (const QvError &e) {
        ShowError(e);
        if (e.number() == 129)
            ui->txtCustomer_0->setFocus();
    }
}

int frmAddCustomer::openToAdd(QWidget *parent, const QString &caption,
                              std::function<void(const parties::Customer &)> added)
{
    frmAddCustomer w(parent);
    w.setWindowTitle(caption);
    w.setAddMode(std::move(added));
    return ShowModal(&w);
}

std::optional<parties::Customer> frmAddCustomer::openToEdit(QWidget *parent, const parties::Customer &c)
{
    frmAddCustomer w(parent);
    w.setWindowTitle(c.name);
    if (!w.setEditMode(c))
        return std::nullopt;
    ShowModal(&w);
    if (!w.saved())
        return std::nullopt;
    parties::Customer out = c;
    // A customer deleted meanwhile and kept as a new one comes back under its new number.
    out.number = w.number_;
    out.version = w.version_;
    out.name = w.fieldText(1);
    out.company = w.fieldText(2);
    out.address = w.fieldText(3);
    out.phone = w.fieldText(4);
    out.billDiscount = w.fieldText(5);
    out.temperedDiscount = w.fieldText(6);
    out.taxId = w.fieldText(7);
    return out;
}

}  // namespace qv

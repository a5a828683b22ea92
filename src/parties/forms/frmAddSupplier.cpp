#include "parties/forms/frmAddSupplier.h"

#include <QLineEdit>
#include "base/Errors.h"
#include "base/Prompt.h"
#include "base/RecordVersion.h"
#include "base/SharedState.h"
#include "base/forms/ShowModal.h"
#include "base/forms/DialogFrame.h"
#include "base/Press.h"
#include "base/forms/EntryKeys.h"
#include "base/forms/NumberBox.h"
#include "base/NamedMessage.h"
#include "ui_frmAddSupplier.h"
#include "base/forms/SaveAsNew.h"

namespace qv {

frmAddSupplier::frmAddSupplier(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmAddSupplier>())
{
    ui->setupUi(this);
    FixDialogFrame(this);
    HoldPress(this, press_);
    for (int i = 0; i < 5; ++i)
        EnterMovesFocus(findChild<QLineEdit *>(QStringLiteral("txtSupplier_%1").arg(i)));
    AllowKeys(ui->txtSupplier_0, QStringLiteral("0123456789-/ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    AllowKeys(ui->txtSupplier_4, QStringLiteral("0123456789"));
    ui->Label1_4->setBuddy(ui->txtSupplier_4);
    ConnectSavePress(ui->OKButton, [this] { OKButton_Click(); });
    ui->OKButton->setFocus();
}

frmAddSupplier::~frmAddSupplier() = default;

QString frmAddSupplier::fieldText(int index) const
{
    auto *box = findChild<QLineEdit *>(QStringLiteral("txtSupplier_%1").arg(index));
    return box ? box->text() : QString();
}

void frmAddSupplier::setFieldText(int index, const QString &text)
{
    if (auto *box = findChild<QLineEdit *>(QStringLiteral("txtSupplier_%1").arg(index)))
        box->setText(text);
}

void frmAddSupplier::setAddMode(std::function<void(const parties::Supplier &)> added)
{
    edit_ = false;
    added_ = std::move(added);
}

bool frmAddSupplier::setEditMode(const parties::Supplier &s)
{
    const QString listed = RecordKindText(QStringLiteral("supplier")) + QLatin1Char(' ') + s.code + QLatin1Char(' ') + s.company;
    if (!RunOrShowError([&] {
        if (!parties::ReadSupplier(App::instance().login.DataDbName, s.number))
            throw RecordGone::opening(listed.simplified(), QStringLiteral("no supplier %1").arg(s.number));
    }))
        return false;
    edit_ = true;
    listedName_ = s.company;
    number_ = s.number;
    version_ = s.version;
    ui->txtSupplier_0->setReadOnly(true);
    setFieldText(0, s.code);
    setFieldText(1, s.company);
    setFieldText(2, s.address);
    setFieldText(3, s.phone);
    setFieldText(4, s.taxId);
    return true;
}

void frmAddSupplier::showStored(const StoredRecord &stored)
{
    saved_ = true;
    if (edit_) {
        version_ = stored.version;
        // The supplier kept as new, pressed before message 138, is stored: the window holds it now.
        if (asNew_) adopt(stored.key.toInt());
        return;
    }
    // The supplier as pressed before message 138 is stored: the list shows it as stored, and the
    // window moves on as after a save, never offering it to save again.
    RunOrShowError([&] {
        if (const auto s = parties::ReadSupplier(App::instance().login.DataDbName, stored.key.toInt()); s && added_) added_(*s);
    });
    clearForNext();
}

void frmAddSupplier::becomeNew()
{
    // The supplier on screen is gone: the window holds the clerk's edits as a supplier not yet
    // stored, and its next press adds it under a press of its own.
    asNew_ = true;
    number_ = 0;
    version_ = 0;
    press_.drop();
}

void frmAddSupplier::adopt(int number)
{
    asNew_ = false;
    number_ = number;
    listedName_ = fieldText(1);
    RunOrShowError([&] {
        if (const auto stored = parties::ReadSupplier(App::instance().login.DataDbName, number)) version_ = stored->version;
    });
}

void frmAddSupplier::clearForNext()
{
    for (int i = 0; i < 5; ++i)
        setFieldText(i, QString());
    ui->txtSupplier_0->setFocus();
}

void frmAddSupplier::OKButton_Click()
{
    parties::Supplier s{number_, fieldText(0), fieldText(1), fieldText(2), fieldText(3), fieldText(4), version_, listedName_};
    try {
        parties::CheckSupplier(s);
    } catch (const QvError &e) {
        // The box is named: a supplier stored without a taxpayer number is listed and opens, and
        // its first save tells the clerk which box to fill.
        ShowNamedError(e.number(), BoxCaption(ui->txtSupplier_4));
        ui->txtSupplier_4->setFocus();
        return;
    }
    const App &app = App::instance();
    if (asNew_) {
        // Kept as a new supplier after its record was deleted at another desk: added, and the
        // window closes as after the edit's save. A press again after message 138 is this add.
        int added = 0;
        if (!RunOrShowError([&] { added = press_.run(App::instance().login.DataDbName, [&](WriteToken &t) { return parties::AddSupplier(app.login.DataDbName, s, t); }); }))
            return;
        adopt(added);
    } else if (edit_) {
        try {
            version_ = press_.run(App::instance().login.DataDbName,
                [&](WriteToken &t) { return parties::UpdateSupplier(app.login.DataDbName, s, app.login.UserCode, t); });
        } catch (const RecordGone &e) {
            // Deleted at another desk since it was read.
            OfferToSaveAsNew(e, QStringLiteral("ผู้จำหน่าย"), [this] { becomeNew(); }, [this] { OKButton_Click(); });
            return;
        } catch (const QvError &e) {
            // Saved at another desk since it was read: nothing was written; the clerk may take up
            // what is stored now and edit again.
            if (ShowErrorOfferingReload(e))
                RunOrShowError([&] {
                    if (const auto stored = parties::ReadSupplier(app.login.DataDbName, number_))
                        setEditMode(*stored);
                });
            return;
        }
    }
    if (edit_) {
        saved_ = true;
        accept();
        ShowError(err::Saved);
        return;
    }
    try {
        s.number = press_.run(App::instance().login.DataDbName, [&](WriteToken &t) { return parties::AddSupplier(App::instance().login.DataDbName, s, t); });
        // Listed as stored, with the version the new record was made with (frmAddCustomer the same).
        if (added_)
            added_(parties::ReadSupplier(App::instance().login.DataDbName, s.number).value_or(s));
        saved_ = true;
        clearForNext();
        ShowError(err::Saved);
    } catch (const QvError &e) {
        ShowError(e);
    }
}

int frmAddSupplier::openToAdd(QWidget *parent, const QString &caption,
                              std::function<void(const parties::Supplier &)> added)
{
    frmAddSupplier w(parent);
    w.setWindowTitle(caption);
    w.setAddMode(std::move(added));
    return ShowModal(&w);
}

int frmAddSupplier::openToEdit(QWidget *parent, const parties::Supplier &s)
{
    frmAddSupplier w(parent);
    w.setWindowTitle(s.address);
    if (!w.setEditMode(s)) return 0;
    ShowModal(&w);
    return w.number_;
}

}  // namespace qv

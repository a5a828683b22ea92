/*
 * Fills a dialog from one stored credit entry and writes its boxes back as an add or a change.
 * open runs load before showing the window; load sets number_ and version_, which store copies
 * into the entry it saves and renews from the outcome. cmdSave_Click calls store and turns its
 * exceptions into a message, a reload or an offer to keep the entry as new. Pictures are held
 * apart from the boxes: picture_ has the bytes chosen here, storedPicture_ those read with the
 * entry.
 */
#include "parties/forms/frmAddCredit.h"

#include <QPixmap>
#include "base/Database.h"
#include "base/Errors.h"
#include "base/Numeric.h"
#include "base/PictureHelpers.h"
#include "base/Prompt.h"
#include "base/RecordVersion.h"
#include "base/SharedState.h"
#include "base/forms/ShowModal.h"
#include "base/forms/DialogFrame.h"
#include "base/Press.h"
#include "base/forms/EntryKeys.h"
#include "parties/Credit.h"
#include "parties/forms/PartyForms.h"
#include "base/forms/SaveAsNew.h"
#include "ui_frmAddCredit.h"

namespace qv {

namespace {

// The picture unscaled from the box's top-left corner.
void showUnscaled(QLabel *box, const QImage &image)
{
    // A null image, as from bytes that do not decode, clears the box.
    box->setPixmap(image.isNull() ? QPixmap() : QPixmap::fromImage(image));
}

}  // namespace

frmAddCredit::frmAddCredit(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmAddCredit>())
{
    ui->setupUi(this);
    FixDialogFrame(this);
    HoldPress(this, press_);
    connect(ui->txtAddCredit_5, &QLineEdit::editingFinished, this, &frmAddCredit::amountLeft);
    // The dialog is the filter's QObject parent and deletes it.
    ui->picCredit->installEventFilter(new ClickFilter(this, [this] { picCredit_Click(); }));
    ui->picCredit->setCursor(Qt::PointingHandCursor);
    ConnectSavePress(ui->cmdSave, [this] { cmdSave_Click(); });
}

frmAddCredit::~frmAddCredit() = default;

QLabel *frmAddCredit::picture() const { return ui->picCredit; }

QString frmAddCredit::fieldText(int i) const
{
    // Box 4 holds multi-line text, so the QLineEdit lookup below would miss it; an index without a
    // box reads as an empty string.
    if (i == 4)
        return ui->txtAddCredit_4->toPlainText();
    const auto *box = findChild<QLineEdit *>(QStringLiteral("txtAddCredit_%1").arg(i));
    return box ? box->text() : QString();
}

void frmAddCredit::setFieldText(int i, const QString &text)
{
    if (i == 4) {
        ui->txtAddCredit_4->setPlainText(text);
        return;
    }
    if (auto *box = findChild<QLineEdit *>(QStringLiteral("txtAddCredit_%1").arg(i)))
        box->setText(text);
}

bool frmAddCredit::load(int number)
{
    // number_ stays 0 until the entry has been read. The argument is a copy, so load(number_)
    // still knows which entry to read after this reset.
    number_ = 0;
    picture_.clear();
    storedPicture_.clear();
    if (number == 0)
        return true;
    const QString account = Db::accountDbName();
    parties::CreditEntry e;
    try {
        e = parties::ReadCredit(account, number);
    } catch (const QvError &err) {
        ShowError(err);
        return false;
    }
    number_ = number;
    version_ = e.version;
    // The order must match the box indexes, which store reads back the same way: texts[5], the
    // amount, goes to txtAddCredit_5.
    const QString texts[] = {e.name, e.shop, e.address, e.phone, e.detail, e.amount};
    for (int i = 0; i < 6; ++i)
        setFieldText(i, texts[i]);
    // A stored picture that does not read leaves the box empty, without a message.
    try {
        storedPicture_ = parties::CreditPicture(account, number);
        showUnscaled(ui->picCredit, DecodePicture(storedPicture_));
    } catch (const QvError &) {
    }
    ui->cmdSave->setEnabled(e.login == App::instance().login.LoginName);
    return true;
}

// editingFinished comes on Enter as well as on leaving the box; setText does not emit it, so the
// rewrite cannot call this again.
void frmAddCredit::amountLeft()
{
    // An amount that is no number stays as typed; the save refuses it.
    if (const auto n = parties::CreditAmount(ui->txtAddCredit_5->text()))
        ui->txtAddCredit_5->setText(formatMoney(*n));
}

bool frmAddCredit::choosePicture(const QString &path)
{
    QImage image;
    // picture_ is passed directly because a refused file leaves it alone, so an earlier choice
    // survives.
    if (!ReadChosenPicture(path, picture_, image))
        return false;
    showUnscaled(ui->picCredit, image);
    return true;
}

void frmAddCredit::picCredit_Click()
{
    choosePicture(Prompt::current().openFileName(QStringLiteral("เลือกขนาดรูปภาพ (420x232 Pixcel)"), QString()));
}

void frmAddCredit::cmdSave_Click()
{
    try {
        store();
    } catch (const RecordGone &gone) {
        // Deleted at another desk while open: the clerk's entry may be kept as a new entry, with
        // the picture the window shows.
        OfferToSaveAsNew(gone, QStringLiteral("ประวัติผู้ว่าจ้าง"), [this] {
            number_ = 0;
            press_.drop();
            // A picture chosen in this window wins over the stored one.
            if (picture_.isEmpty()) picture_ = storedPicture_;
        }, [this] { cmdSave_Click(); });
        return;
    } catch (const QvError &err) {
        // Saved at another desk since it was read (140): the clerk may read it again as stored.
        if (ShowErrorOfferingReload(err)) {
            press_.drop();
            load(number_);
        }
        return;
    }
    ShowError(err::Saved);
}

void frmAddCredit::store()
{
    const LoginValues &login = App::instance().login;
    parties::CreditEntry e;
    e.number = number_;
    e.name = fieldText(0);
    e.shop = fieldText(1);
    e.address = fieldText(2);
    e.phone = fieldText(3);
    e.detail = fieldText(4);
    e.amount = fieldText(5);
    e.version = version_;
    // If an add returns 57, number_ goes from 0 to 57 and the next save changes entry 57. An
    // exception skips the assignment, so number_ keeps its value for the handlers in
    // cmdSave_Click.
    number_ = press_.run(Db::accountDbName(), [&](WriteToken &t) {
        return parties::SaveCredit(Db::accountDbName(), e, login.LoginName, login.AccountDisplayName, picture_, t, &version_,
                                   login.UserCode);
    });
}

int frmAddCredit::open(QWidget *parent, int number)
{
    frmAddCredit d(parent);
    // load has already shown its message, so the caller just gets the same result as a cancelled
    // dialog.
    if (!d.load(number) && number != 0)
        return QDialog::Rejected;
    return ShowModal(&d);
}

}  // namespace qv

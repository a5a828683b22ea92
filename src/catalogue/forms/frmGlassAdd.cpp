/*
 * Takes the figures for one new glass item or stock row and adds it to the tables. open() runs the
 * steps in the order they need: setUp() fixes the mode and ids, load() fills the boxes to suit,
 * and only then is the dialog shown. The mode decides the labels, the kind of the first figure,
 * which boxes are enabled and which table the save adds to. The save runs through the press kept
 * by the dialog; a failure leaves the dialog open.
 */
#include "catalogue/forms/frmGlassAdd.h"

#include <QEvent>

#include "base/Errors.h"
#include "base/KeyHelpers.h"
#include "base/Numeric.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "base/forms/ShowModal.h"
#include "base/forms/DialogFrame.h"
#include "base/Press.h"
#include "base/forms/EntryKeys.h"
#include "catalogue/GlassTables.h"
#include "base/forms/NumberBox.h"
#include "catalogue/GlassCatalogue.h"
#include "ui_frmGlassAdd.h"

namespace qv::catalogue {

// The press's callback accepts the dialog only while it is visible, so a press found stored after
// the dialog was hidden does not change its result.
frmGlassAdd::frmGlassAdd(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmGlassAdd>()),
      press_([this](const StoredRecord &, std::monostate) { if (isVisible()) accept(); })
{
    ui->setupUi(this);
    FixDialogFrame(this);
    HoldPress(this, press_);
    DeclareKind(ui->txtGlassAdd_1, GlassItemKind(5));
    DeclareKind(ui->txtGlassAdd_2, GlassItemKind(9));
    // The kind is looked up each time the box is left, so it is the one setUp() declared last and
    // not the one set just above.
    connect(ui->txtGlassAdd_1, &QLineEdit::editingFinished, this, [this] {
        // A price its kind reads is shown with two decimals; anything else stays for the save to refuse.
        if (const auto spec = DeclaredSpec(ui->txtGlassAdd_1))
            if (const auto v = ReadTyped(*spec, ui->txtGlassAdd_1->text()))
                ui->txtGlassAdd_1->setText(mode_ == QLatin1String("2") ? formatMoney(v->value) : formatCount(v->value));
    });
    ConnectSavePress(ui->OKButton, [this] { save(); });
}

frmGlassAdd::~frmGlassAdd() = default;

void frmGlassAdd::setUp(const QString &mode, const QString &typeId, const QString &itemNo, const QString &thicknessCode,
                        const QString &itemName)
{
    // load() and save() work from these, so they must be set before either runs.
    mode_ = mode;
    typeId_ = typeId;
    itemNo_ = itemNo;
    thicknessCode_ = thicknessCode;
    itemName_ = itemName;
    const bool item = mode == QLatin1String("2");
    ui->Label1_0->setText(item ? QStringLiteral("รายการกระจก :") : QStringLiteral("ขนาดกระจก :"));
    ui->Label1_1->setText(item ? QStringLiteral("ราคา/ตรฟ :") : QStringLiteral("จำนวนสต๊อก :"));
    // An item's price per square foot and weight take the catalogue grid's kinds; a stock row's
    // count is a whole number of sheets.
    DeclareKind(ui->txtGlassAdd_1, item ? GlassItemKind(5) : QStringLiteral("stock"));
    DeclareKind(ui->txtGlassAdd_2, GlassItemKind(9));
    // Weight and thickness are typed for an item only; in the stock modes the save reads neither
    // box.
    ui->Label1_3->setEnabled(item);
    ui->txtGlassAdd_2->setEnabled(item);
    ui->cboThick_0->setEnabled(item);
}

// A stock mode needs no read, so it returns true with the one entry it was given; only the item
// mode can fail here.
bool frmGlassAdd::load()
{
    ui->txtGlassAdd_0->clear();
    ui->txtGlassAdd_1->setText(QStringLiteral("0"));
    ui->txtGlassAdd_2->setText(QStringLiteral("0"));
    ui->cboThick_0->clear();
    if (mode_ != QLatin1String("2")) {
        // A stock row belongs to the item the catalogue chose: its name shown, its thickness kept.
        ui->cboThick_0->addItem(itemName_, thicknessCode_);
        return true;
    }
    if (!RunOrShowError([&] {
        for (const GlassThickness &t : ReadGlassThicknesses(App::instance().login.DataDbName))
            ui->cboThick_0->addItem(t.desc, t.code);
    }))
        return false;
    if (ui->cboThick_0->count() > 0)
        ui->cboThick_0->setCurrentIndex(0);
    return true;
}

void frmGlassAdd::save()
{
    const QString db = App::instance().login.DataDbName;
    // The boxes are read inside the guarded call, so a figure that its kind refuses ends as a
    // message like a failed write does, and accept() is not reached.
    if (!RunOrShowError([&] {
        press_.run(App::instance().login.DataDbName, [&](WriteToken &t) {
            if (mode_ == QLatin1String("2")) {
                AddGlassItem(db, typeId_, ui->cboThick_0->currentData().toString(), ui->txtGlassAdd_0->text(),
                             ReadBox(ui->txtGlassAdd_1).value, ReadBox(ui->txtGlassAdd_2).value, t);
            } else {
                // Mode "1" is passed as 1 and mode "0" as 0, the same numbers the catalogue window
                // uses for full sheets and off-cuts.
                AddGlassStock(db, typeId_, itemNo_, mode_ == QLatin1String("1") ? 1 : 0, ui->txtGlassAdd_0->text(),
                              ReadBox(ui->txtGlassAdd_1).value, t);
            }
        });
    }))
        return;  // the dialog stays open with what was typed
    accept();
    ShowError(err::Saved);
}

int frmGlassAdd::open(QWidget *parent, const QString &caption, const QString &mode, const QString &typeId,
                      const QString &itemNo, const QString &thicknessCode, const QString &itemName)
{
    frmGlassAdd d(parent);
    d.setUp(mode, typeId, itemNo, thicknessCode, itemName);
    d.setWindowTitle(caption);
    return d.load() ? ShowModal(&d) : int(QDialog::Rejected);
}

}  // namespace qv::catalogue

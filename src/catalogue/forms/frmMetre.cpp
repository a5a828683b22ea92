#include "catalogue/forms/frmMetre.h"

#include "base/Database.h"
#include "base/Errors.h"
#include "base/Prompt.h"
#include "base/ReadAgain.h"
#include "base/RecordVersion.h"
#include "base/SharedState.h"
#include "ui_frmMetre.h"

namespace qv::catalogue {

frmMetre::frmMetre(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmMetre>()),
      // A save not answered (138) and learned stored is the save: its logins take the unit only
      // when the program starts again, as the clerk is told after any save of it.
      press_([](const StoredRecord &, std::monostate) { ShowError(117); })
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    ui->cboMetre->addItem(QStringLiteral("หน่วยวัดคำนวณเป็นเซนติเมตร (ซม.)"));
    ui->cboMetre->addItem(QStringLiteral("หน่วยวัดคำนวณเป็นมิลลิเมตร (มม.)"));
    showUnit(App::instance().login.LengthUnitLabel);
    // The versions the save claims, read as the window opens.
    RunOrShowError([&] { read_ = ReadLengthUnit(App::instance().login.DataDbName); });
    HoldPress(this, press_);
    connect(ui->OKButton, &QPushButton::clicked, this, &frmMetre::save);
}

frmMetre::~frmMetre() = default;

void frmMetre::showUnit(const QString &label)
{
    if (label == QLatin1String("Cm.") || label == QStringLiteral("ซม."))
        ui->cboMetre->setCurrentIndex(0);
    else if (label == QLatin1String("Mm.") || label == QStringLiteral("มม."))
        ui->cboMetre->setCurrentIndex(1);
    else
        ui->cboMetre->setCurrentIndex(-1);
}

void frmMetre::save()
{
    const LoginValues &login = App::instance().login;
    try {
        if (ui->cboMetre->currentIndex() < 0)
            throw QvError(err::TypeMismatch, QStringLiteral("no unit chosen"));
        const LengthUnitValues values = LengthUnitChoice(ui->cboMetre->currentIndex(), login.LanguageCode);
        press_.run(Db::accountDbName(), [&](WriteToken &t) { return SaveLengthUnit(login.DataDbName, values, read_, login.UserCode, t); });
    } catch (const QvError &e) {
        // Chosen at another desk since it was read (140): the clerk may read it again as stored.
        if (ShowErrorOfferingReload(e)) {
            press_.drop();
            ReadAgainOrShowError([&] {
                read_ = ReadLengthUnit(login.DataDbName);
                showUnit(read_.label);
            });
        }
        return;
    }
    accept();
    ShowError(117);
}

}  // namespace qv::catalogue

#include "catalogue/forms/frmMetre.h"

#include "base/Errors.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "ui_frmMetre.h"

namespace qv::catalogue {

frmMetre::frmMetre(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmMetre>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    ui->cboMetre->addItem(QStringLiteral("หน่วยวัดคำนวณเป็นเซนติเมตร (ซม.)"));
    ui->cboMetre->addItem(QStringLiteral("หน่วยวัดคำนวณเป็นมิลลิเมตร (มม.)"));
    const QString label = App::instance().login.LengthUnitLabel;
    if (label == QLatin1String("Cm.") || label == QStringLiteral("ซม."))
        ui->cboMetre->setCurrentIndex(0);
    else if (label == QLatin1String("Mm.") || label == QStringLiteral("มม."))
        ui->cboMetre->setCurrentIndex(1);
    else
        ui->cboMetre->setCurrentIndex(-1);
    connect(ui->OKButton, &QPushButton::clicked, this, &frmMetre::save);
}

frmMetre::~frmMetre() = default;

void frmMetre::save()
{
    const LoginValues &login = App::instance().login;
    if (!RunOrShowError([&] {
        if (ui->cboMetre->currentIndex() < 0)
            throw QvError(err::TypeMismatch, QStringLiteral("no unit chosen"));
        SaveLengthUnit(login.DataDbName, LengthUnitChoice(ui->cboMetre->currentIndex(), login.LanguageCode));
    }))
        return;
    accept();
    ShowError(117);
}

}  // namespace qv::catalogue

#include "designs/forms/frmTagOption.h"
#include <QEvent>
#include <QTimer>
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "base/forms/EntryKeys.h"
#include "base/forms/ShowModal.h"
#include "designs/ComposerDialogs.h"
#include "base/forms/NumberBox.h"
#include "ui_frmTagOption.h"
#include "base/forms/SavePress.h"

namespace qv {

frmTagOption::frmTagOption(QWidget *parent, designs::ComposerHandoff &handoff, const QStringList &targets)
    : QDialog(parent), ui(std::make_unique<Ui::frmTagOption>()), handoff_(handoff)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    const QString unit = App::instance().login.LengthUnitLabel;
    for (QLabel *l : {ui->Label1_3, ui->Label3, ui->Label4}) l->setText(unit);
    ui->cboTagOption->addItems(targets);
    ui->cboTagOption->setCurrentIndex(-1);
    ui->cboTagOption->setEditText(QString());
    AllowKeys(ui->txtTagOption, QStringLiteral("+-0123456789."));
    AllowKeys(ui->txtTagQty, QStringLiteral("=0123456789"));
    EnterMovesFocus(ui->txtTagOption);
    EnterMovesFocus(ui->txtTagQty);
    for (QLineEdit *box : {ui->txtTagOption, ui->txtTagQty, ui->txtNew, ui->txtDiv2}) box->installEventFilter(this);
    ConnectSavePress(ui->OKButton, [this] { okClicked(); });
    ConnectSavePress(ui->cmdAddNew, [this] { addNewClicked(); });
    connect(ui->cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

frmTagOption::~frmTagOption() = default;

bool frmTagOption::eventFilter(QObject *watched, QEvent *event)
{
    // Every box selects its whole text when it gets the focus.
    if (event->type() == QEvent::FocusIn)
        if (auto *box = qobject_cast<QLineEdit *>(watched)) QTimer::singleShot(0, box, &QLineEdit::selectAll);
    return QDialog::eventFilter(watched, event);
}

void frmTagOption::okClicked()
{
    const designs::DialogRefusal r = designs::ApplyOptionEffect(handoff_, ui->cboTagOption->currentText(),
                                                                ui->txtTagOption->text(), ui->txtTagQty->text());
    if (r) {
        ShowError(r.message);
        QWidget *w = r.field == designs::DialogField::Quantity ? static_cast<QWidget *>(ui->txtTagQty)
                     : r.field == designs::DialogField::Target ? static_cast<QWidget *>(ui->cboTagOption)
                                                               : static_cast<QWidget *>(ui->txtTagOption);
        w->setFocus();
        if (auto *box = qobject_cast<QLineEdit *>(w)) box->selectAll();
        return;
    }
    accept();
}

void frmTagOption::addNewClicked()
{
    // The two amounts are lengths in the login's unit (blank is 0), read at their boxes first.
    if (!RunOrShowError([&] {
            ReadBox(ui->txtNew);
            ReadBox(ui->txtDiv2);
        }))
        return;
    const designs::DialogRefusal r = designs::ApplyOptionFormula(handoff_, ui->txtNew->text(), ui->txtDiv2->text());
    if (r) {
        ShowError(r.message);
        QLineEdit *box = r.field == designs::DialogField::SecondAmount ? ui->txtDiv2 : ui->txtNew;
        box->setFocus();
        box->selectAll();
        return;
    }
    accept();
}

void frmTagOption::ask(QWidget *parent, designs::ComposerHandoff &handoff, const QStringList &targets)
{
    frmTagOption d(parent, handoff, targets);
    ShowModal(&d);
}

}  // namespace qv

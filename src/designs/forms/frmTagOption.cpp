#include "designs/forms/frmTagOption.h"
#include <QEvent>
#include <QTimer>
#include "base/NamedMessage.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "base/forms/EntryKeys.h"
#include "base/forms/ShowModal.h"
#include "designs/ComposerDialogs.h"
#include "engine/ItemDomain.h"
#include "base/forms/NumberBox.h"
#include "ui_frmTagOption.h"
#include "base/Press.h"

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
    // A sign and a figure: a letter never enters, every other character goes in for the one reader
    // of the tab to take or refuse, so a comma or point dropped unseen never makes another figure.
    RefuseLetters(ui->txtTagOption, QStringLiteral("ระบุค่าเผื่อระยะที่เปลี่ยนแปลง: + หรือ - ตามด้วยระยะ"));
    RefuseLetters(ui->txtTagQty, QStringLiteral("ระบุปริมาณที่เปลี่ยนแปลง: = ตามด้วยจำนวนเต็ม"));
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
    designs::OptionEffect effect;
    const designs::DialogRefusal r =
        designs::ReadOptionEffect(ui->cboTagOption->currentText(), ui->txtTagOption->text(), ui->txtTagQty->text(),
                                  App::instance().login.LengthMultiplier, effect);
    if (r) {
        QWidget *w = r.field == designs::DialogField::Quantity ? static_cast<QWidget *>(ui->txtTagQty)
                     : r.field == designs::DialogField::Target ? static_cast<QWidget *>(ui->cboTagOption)
                                                               : static_cast<QWidget *>(ui->txtTagOption);
        if (r.expects.isEmpty())
            ShowError(r.message);
        else
            ShowNamedError(r.message, BoxCaption(w) + QStringLiteral(": ") + r.expects);
        w->setFocus();
        if (auto *box = qobject_cast<QLineEdit *>(w)) box->selectAll();
        return;
    }
    designs::ApplyOptionEffect(handoff_, effect);
    accept();
}

void frmTagOption::addNewClicked()
{
    // The two amounts are lengths in the login's unit (blank is 0), read once at their boxes: the
    // figures as typed are what the piece keeps.
    double first = 0, second = 0;
    if (!RunOrShowError([&] {
            first = engine::AsTyped(ReadBox(ui->txtNew));
            second = engine::AsTyped(ReadBox(ui->txtDiv2));
        }))
        return;
    designs::ApplyOptionFormula(handoff_, first, second);
    accept();
}

void frmTagOption::ask(QWidget *parent, designs::ComposerHandoff &handoff, const QStringList &targets)
{
    frmTagOption d(parent, handoff, targets);
    ShowModal(&d);
}

}  // namespace qv

#include "people/forms/frmStamp.h"

#include <QApplication>
#include <QCloseEvent>
#include "base/Errors.h"
#include "base/Numeric.h"
#include "base/Prompt.h"
#include "base/RecordVersion.h"
#include "base/ServerWaits.h"
#include "base/SharedState.h"
#include "base/ThaiDate.h"
#include "base/forms/DialogFrame.h"
#include "base/forms/GridView.h"
#include "base/forms/NumberBox.h"
#include "base/NamedMessage.h"
#include "base/forms/WheelHook.h"
#include "base/forms/ShowModal.h"
#include "base/forms/StoredText.h"
#include "people/Stamps.h"
#include "people/Statement.h"
#include "printing/ReportRun.h"
#include "ui_frmStamp.h"
#include "base/Press.h"

namespace qv {

namespace {
QString db() { return App::instance().login.DataDbName; }
}  // namespace

frmStamp::frmStamp(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmStamp>())
{
    ui->setupUi(this);
    // A press of these rows whose outcome was not known is learned before the window lets them go.
    HoldPress(this, press_);
    FixDialogFrame(this);
    ui->dtDate->setBuddhist(buddhist());
    // The sheet's title names the employee as the employee's record has it: one line, the whole
    // in the tooltip.
    CapLabel(ui->lblTitle, 1);
    people::GridTitle(sheet_);
    sheet_.setEditable([](int row, int col) { return row >= 1 && col >= people::col::Site && col <= people::col::Comment; });
    ui->mfgDetail->setGrid(&sheet_);
    ui->mfgDetail->setColumnEditor(people::col::Site, ui->txtComment);
    ui->mfgDetail->setColumnEditor(people::col::Comment, ui->txtComment);
    // Days and hours kept to two places as the sheet's columns keep them, and money; a blank cell
    // is no number and is refused at the cell.
    ui->mfgDetail->setNumberColumn(people::col::Work, ui->txtInput, QStringLiteral("money:0-999999.99"));
    ui->mfgDetail->setNumberColumn(people::col::Ot, ui->txtInput, QStringLiteral("money:0-999999.99"));
    ui->mfgDetail->setNumberColumn(people::col::Pay, ui->txtInput, QStringLiteral("money:0-9999999999.99"));
    ui->mfgDetail->setNumberColumn(people::col::Loan, ui->txtInput, QStringLiteral("money:0-9999999999.99"));
    ui->mfgDetail->setEditableRange(people::col::Site, people::col::Comment);
    ui->mfgDetail->setNavigator(&people::StampSheetMove);
    // A number left in its cell is shown as the sheet shows amounts, as its column's kind read it.
    connect(ui->mfgDetail, &GridView::cellEdited, this, [this](int row, int col, const QString &, const QString &after) {
        if (col < people::col::Work || col > people::col::Loan)
            return;
        // The number read here is the one the save writes; the text only shows it.
        const TypedValue v = ReadDeclared(ui->mfgDetail->columnKind(col), after, CellName(sheet_, row, col, 0));
        people::KeepTypedAmount(read_, sheet_.text(row, people::col::Key), col, Fixed::fromDouble(v.value));
        sheet_.setText(row, col, formatMoney(v.value));
    });
    connect(ui->dtDate, &QDateEdit::dateChanged, this, &frmStamp::dayChanged);
    connect(ui->cboName, qOverload<int>(&QComboBox::activated), this, &frmStamp::showEmployeeMonth);
    connect(ui->cmdGenDate, &QPushButton::clicked, this, &frmStamp::generate);
    ConnectSavePress(ui->cmdSave, [this] { save(); });
    connect(ui->cmdPrint, &QPushButton::clicked, this, &frmStamp::printStatement);
}

frmStamp::~frmStamp() = default;

int frmStamp::open(QWidget *parent, const QString &caption)
{
    frmStamp w(parent);
    w.setWindowTitle(caption);
    return w.load() ? ShowModal(&w) : int(QDialog::Rejected);
}

bool frmStamp::buddhist() const { return App::instance().settings.buddhistCalendar(); }

bool frmStamp::load()
{
    ui->txtInput->hide();
    ui->txtComment->hide();
    ui->lblMoney->hide();
    {
        const QSignalBlocker block(ui->dtDate);
        ui->dtDate->setDate(QDate::currentDate());
    }
    GenStamp();
    return true;
}

void frmStamp::afterSheetLoad()
{
    press_.drop();  // the rows on screen are read anew: a press after this one is a new press
    ui->mfgDetail->applyColumnLook();
    // Also after the month was made: a person hired since then still needs his rows.
    ui->cmdGenDate->setEnabled(sheet_.rows() <= 1 || people::MonthLacksStamps(db(), ui->dtDate->date()));
    ShowStoredText(ui->lblTitle, QStringLiteral("รายการประจำวันที่ ") + LongDateText(ui->dtDate->date(), buddhist()));
}

void frmStamp::fillNames(const QStringList &entries)
{
    ui->cboName->clear();
    ui->cboName->addItem(QString());
    ui->cboName->addItems(entries);
    ui->cboName->setCurrentIndex(0);
}

void frmStamp::GenStamp()
{
    // Rows whose save met message 138 are learned before they are read anew; while the server
    // cannot say (138 told), the sheet on screen stays.
    if (!SettlePresses(this)) return;
    RunOrShowError([&] {
        ui->mfgDetail->cancelEditor();
        people::LoadDaySheet(db(), ui->dtDate->date(), buddhist(), sheet_, &read_);
        QStringList names;
        for (int row = 1; row < sheet_.rows(); ++row)
            names << sheet_.text(row, people::col::Id) + QLatin1Char(' ') + sheet_.text(row, people::col::Name);
        fillNames(names);
        namesOfWorking_ = false;
        afterSheetLoad();
        HookMouseWheel(this);
    });
}

void frmStamp::dayChanged()
{
    // Rows whose save met message 138 are learned before they are read anew; while the server
    // cannot say (138 told), the sheet on screen stays.
    if (!SettlePresses(this)) return;
    ui->lblSum->clear();
    ui->lblMoney->clear();
    RunOrShowError([&] {
        ui->mfgDetail->cancelEditor();
        people::LoadDaySheet(db(), ui->dtDate->date(), buddhist(), sheet_, &read_);
        fillNames(people::WorkingEmployeeEntries(db()));
        namesOfWorking_ = true;
        afterSheetLoad();
    });
}

void frmStamp::showEmployeeMonth()
{
    const QString entry = ui->cboName->currentText();
    if (entry.isEmpty())
        return;
    if (!SettlePresses(this)) return;  // as dayChanged
    try {
        ui->mfgDetail->cancelEditor();
        const people::MonthView v = people::LoadMonthView(db(), entry, ui->dtDate->date(), buddhist(), sheet_, &read_);
        press_.drop();
        ui->lblMoney->setText(QString::number(v.rate));
        ui->mfgDetail->applyColumnLook();
        ShowStoredText(ui->lblTitle, QStringLiteral("รายการเดือน ") + ThaiMonthName(ui->dtDate->date().month())
                                         + QStringLiteral(" ของ ") + entry);
        const people::PaySummary s = people::SummarisePay(sheet_, read_, v.rate, v.payType, people::OvertimeRate(db()));
        ui->lblSum->setText(s.text);
    } catch (const RecordGone &e) {
        // Deleted at another desk since the box was filled: the day and the box are read again,
        // so that neither offers that employee's rows to be picked or saved again.
        ShowError(e);
        namesOfWorking_ ? dayChanged() : GenStamp();
    } catch (const QvError &e) {
        ShowError(e);
    }
}

void frmStamp::generate()
{
    if (!DateBoxesConfirmed(this))
        return;  // a date that names no day: its message, and the clerk corrects it
    const QDate day = ui->dtDate->date();
    people::Generation g;
    if (!RunOrShowError([&] {
        g = people::GenerateMonth(db(), day);
    }))
        return;
    UnhookMouseWheel(this);
    GenStamp();
    if (g.outcome == 120) {
        const ErrorText t = errorText(120, day);
        Prompt::current().message(t.message, t.title);
    } else if (g.outcome != 0) {
        ShowError(g.outcome);
    }
}

void frmStamp::save()
{
    if (ui->mfgDetail->activeEditor())
        ui->mfgDetail->commitEditor();
    try {
        press_.run(db(), [&](PressRows &c) { return people::SaveSheet(db(), sheet_, read_, App::instance().login.UserCode, c); });
    } catch (const QvError &e) {
        // A stamp saved at another desk since: nothing stored; the sheet read again when asked.
        if (ShowErrorOfferingReload(e)) {
            if (ui->cboName->currentText().isEmpty())
                GenStamp();
            else
                showEmployeeMonth();
        }
        return;
    }
    ShowError(err::Saved);
}

void frmStamp::printStatement()
{
    const LongReads reportReads;  // a report reads longer than a desk's statement may wait
    if (!DateBoxesConfirmed(this))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        const QString dir = App::instance().programDir;
        printing::Staging staging(dir);
        printing::xCmp2Mdb(dir, db());
        people::StageStatement(db(), staging.db(), ui->dtDate->date());
        printing::ReportRequest request;
        request.templatePath = printing::ReportTemplatePath(dir, QStringLiteral("rptStatement"));
        request.zoom100 = true;
        QApplication::restoreOverrideCursor();
        printing::PreviewReport(dir, request);
        return;
    } catch (const QvError &e) {
        QApplication::restoreOverrideCursor();
        ShowError(e);
    }
}

void frmStamp::closeEvent(QCloseEvent *event)
{
    UnhookMouseWheel(this);
    QDialog::closeEvent(event);
}

}  // namespace qv

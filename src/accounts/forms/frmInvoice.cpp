/*
 * Runs the window in which a clerk fills in one billing document, issues it once and previews its
 * report. load() fixes the mode, which decides the grid that lines() returns; each confirmed
 * amount then becomes a line's tax figures, and a change of company or tax box works those figures
 * out again. On the first press of the button, document() gathers boxes and grid into one value,
 * which is checked, issued through the pending press and locked on screen. From then on issued_ is
 * set: it stops further edits, and the button stages the kept document and previews it again.
 * showIssued() reaches the same locked state when a press is later found to have been stored.
 */
#include "accounts/forms/frmInvoice.h"

#include <QDate>
#include <QDateTime>
#include <QSignalBlocker>
#include <algorithm>
#include "base/Errors.h"
#include "base/Grid.h"
#include "base/KeyHelpers.h"
#include "base/NumberKind.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "base/forms/DialogFrame.h"
#include "base/forms/GridView.h"
#include "base/Press.h"
#include "base/forms/ShowModal.h"
#include "printing/ReportRun.h"
#include "ui_frmInvoice.h"

namespace qv {

namespace {
QString db() { return App::instance().login.DataDbName; }

// The role of cboShop's entries that holds the profile's VAT rate (the entry's data is its cp_no).
constexpr int VatRateRole = Qt::UserRole + 1;

// Amount columns of the two grids.
constexpr int NoteAmount = 3, NoteTax = 4, NoteTotal = 5;
// One column to the left of the note grid's, since this grid has no due date column: the amount is
// column 2 here and column 3 there.
constexpr int InstallAmount = 2, InstallTax = 3, InstallTotal = 4;
}  // namespace

// Lays out both grids, as the mode is not known until load(), and connects the signals before the
// lists are filled, which is why load() blocks them while filling.
frmInvoice::frmInvoice(QWidget *parent, JobPicker picker)
    : QDialog(parent), ui(std::make_unique<Ui::frmInvoice>()), picker_(std::move(picker))
{
    ui->setupUi(this);
    FixDialogFrame(this);
    // The three cell editors start hidden; load() hands them to the columns of the grid in use.
    ui->txtKeyText->hide();
    ui->txtKeyNum->hide();
    ui->dtNote->hide();
    const Qt::Alignment top = Qt::AlignHCenter | Qt::AlignTop;
    LayoutGrid(note_, {{QStringLiteral("ลำดับ"), 600, Qt::AlignCenter},
                       {QStringLiteral("รายการ/PO"), 2450},
                       {QStringLiteral("กำหนดชำระ"), 1500, Qt::AlignCenter},
                       {QStringLiteral("จำนวนเงิน"), 1500, top},
                       {QStringLiteral("ภาษี"), 1500},
                       {QStringLiteral("รวมเงิน"), 1600}});
    LayoutGrid(install_, {{QStringLiteral("ลำดับ"), 600, Qt::AlignCenter},
                          {QStringLiteral("รายการ/รายละเอียด"), 3600},
                          {QStringLiteral("จำนวนเงิน"), 1600, top},
                          {QStringLiteral("ภาษี"), 1500, top},
                          {QStringLiteral("รวมเงิน"), 1800, top}});
    for (GridModel *g : {&note_, &install_}) {
        // Row 0 is the heading and the last row is the blank one waiting to be started, so an
        // empty document has two rows.
        g->setRows(2);
        // The row count is asked at each call, so rows added later can be edited without setting
        // this again.
        g->setEditable([g](int row, int) { return row >= 1 && row < g->rows(); });
    }
    ui->mfgNote->setGrid(&note_);
    ui->mfgInstall->setGrid(&install_);

    connect(ui->cboShop, qOverload<int>(&QComboBox::currentIndexChanged), this, &frmInvoice::companyChosen);
    connect(ui->cboVat, qOverload<int>(&QComboBox::currentIndexChanged), this, &frmInvoice::kindChosen);
    connect(ui->cmdFind, &QPushButton::clicked, this, &frmInvoice::find);
    // A typed customer is no picked customer.
    connect(ui->txtInvoice_1, &QLineEdit::textEdited, this, [this] { ui->txtInvoice_1->setProperty("tag", QString()); });
    // Both views share these handlers, which work on lines(), the grid of the current mode; the
    // other view is hidden by load().
    for (GridView *v : {ui->mfgNote, ui->mfgInstall}) {
        connect(v, &GridView::cellClicked, this, [this](int row, int) { startLine(row); });
        connect(v, &GridView::cellEdited, this, [this](int row, int col, const QString &before, const QString &after) {
            const int amountCol = mode_ == QLatin1String("IV") ? NoteAmount : InstallAmount;
            if (col != amountCol) return;
            // The column's kind reads the amount once; a blank box leaves the amount as it was.
            const auto read = ReadTyped(*ParseNumberDeclaration(QString::fromLatin1(accounts::kBillingAmountKind)), after);
            // Text the kind does not take is handled like a blank: the cell gets its earlier text
            // back and the line's stored amount and figures are not touched.
            if (!read || read->blank)
                lines().setText(row, col, before);
            else
                amountConfirmed(row, read->exact);
        });
    }
    connect(ui->OKButton, &QPushButton::clicked, this, &frmInvoice::print);
    // Closed after message 138: the clerk learns whether the document was issued.
    HoldPress(this, press_);
    // The lines follow the tax boxes: a bill unticked from ใบกำกับภาษี carries no VAT on any line.
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{ui->chkVat, ui->chkV3, ui->optEV, ui->optIV})
        connect(b, &QAbstractButton::toggled, this, [this] { linesFollowTaxChoice(); });
}

// Defined here, where Ui::frmInvoice is complete: the header only declares it, and unique_ptr
// needs the whole type to delete it.
frmInvoice::~frmInvoice() = default;

bool frmInvoice::load(const QString &mode)
{
    if (!accounts::BillingModeOf(mode)) {
        ShowError(err::InvalidValue);
        return false;
    }
    // Set before anything touches the lines, because lines() and the amount columns are chosen by
    // it.
    mode_ = mode;
    const bool note = mode == QLatin1String("IV");
    ui->mfgNote->setVisible(note);
    ui->mfgInstall->setVisible(!note);
    GridView *view = note ? ui->mfgNote : ui->mfgInstall;
    view->setColumnEditor(1, ui->txtKeyText);
    if (note) {
        view->setColumnEditor(2, ui->dtNote);
        view->setNumberColumn(NoteAmount, ui->txtKeyNum, QString::fromLatin1(accounts::kBillingAmountKind));
    } else {
        view->setNumberColumn(InstallAmount, ui->txtKeyNum, QString::fromLatin1(accounts::kBillingAmountKind));
    }
    // The editable range ends at the amount: tax and total are worked out by amountConfirmed(),
    // not typed.
    view->setEditableRange(1, note ? NoteAmount : InstallAmount);
    try {
        // The first item added to an empty combo box selects itself and signals at once, before
        // its VAT rate is stored below; unblocked, companyChosen() would read that rate as 0.
        ui->cboShop->blockSignals(true);
        ui->cboShop->clear();
        for (const auto &c : accounts::LoadCompanies(db())) {
            ui->cboShop->addItem(c.name, c.cpNo);
            // A profile whose rate no document may be worked out at keeps the window shut.
            ui->cboShop->setItemData(ui->cboShop->count() - 1, c.vatRate, VatRateRole);
        }
        ui->cboShop->blockSignals(false);
        if (ui->cboShop->count() > 0) {
            ui->cboShop->setCurrentIndex(0);
            // Called directly because index 0 is already current after the filling, so
            // setCurrentIndex(0) signals nothing.
            companyChosen(0);
        }
    } catch (const QvError &e) {
        // The failed read may have thrown while signals were blocked, so they are released on this
        // path too.
        ui->cboShop->blockSignals(false);
        ShowError(e);
        return false;
    }
    ui->dptGenDate->setDate(QDate::currentDate());
    ui->dtNote->setDate(QDate::currentDate());
    ui->cboVat->blockSignals(true);
    ui->cboVat->clear();
    ui->cboVat->addItems({QStringLiteral("ใบกำกับภาษี"), QStringLiteral("หักภาษี ณ.ที่จ่าย 3%"),
                          QStringLiteral("ใบเสร็จรับเงิน")});
    ui->cboVat->blockSignals(false);
    ui->cboVat->setCurrentIndex(0);
    // Direct for the same reason as the company above, and after it, since the kind takes its rate
    // from companyVat_.
    kindChosen(0);
    // A company without VAT starts without it, so that a withholding ticked is applied.
    ui->chkVat->setChecked(companyVat_ > 0);
    ui->chkV3->setChecked(false);
    return true;
}

int frmInvoice::open(QWidget *parent, const QString &mode, JobPicker picker)
{
    frmInvoice w(parent, std::move(picker));
    if (!w.load(mode))
        return QDialog::Rejected;
    return ShowModal(&w);
}

// With no company in the list the current data is an invalid QVariant, which toInt() turns into 0.
int frmInvoice::companyNo() const { return ui->cboShop->currentData().toInt(); }

// Empty unless the customer came from a picked job or a stored document, since typing in the name
// box clears the tag.
QString frmInvoice::customerId() const { return ui->txtInvoice_1->property("tag").toString(); }

void frmInvoice::companyChosen(int index)
{
    if (index < 0)
        return;
    // A failed address read is shown and ends here; the VAT rate below is taken from the list
    // entry and is set all the same.
    RunOrShowError([&] {
        // The profile by its own number: numbers may have gaps, so never the list position.
        if (const auto address = accounts::CompanyAddress(db(), ui->cboShop->itemData(index).toInt()))
            ui->txtInvoice_0->setText(*address);
    });
    // The document is issued for this company: its VAT rate is the rate of every line and of the
    // paper, so the lines already worked out follow it at once.
    companyVat_ = ui->cboShop->itemData(index, VatRateRole).toInt();
    // Index 2 is the receipt, whose document rate is 0. With a company at 7, a receipt has
    // vatRate_ 0 while companyVat_ stays 7.
    vatRate_ = ui->cboVat->currentIndex() == 2 ? 0 : companyVat_;
    linesFollowTaxChoice();
}

// Sets the document's rate and whether the EV/IV choice is open. The line figures are not worked
// from vatRate_: they use companyVat_ and the tax boxes.
void frmInvoice::kindChosen(int index)
{
    switch (index) {
    case 0:
        ui->optEV->setChecked(true);
        ui->optEV->setEnabled(true);
        ui->optIV->setEnabled(true);
        vatRate_ = companyVat_;
        break;
    case 1:
    case 2:
        ui->optEV->setEnabled(false);
        ui->optIV->setEnabled(false);
        vatRate_ = index == 1 ? companyVat_ : 0;
        break;
    default:
        break;
    }
}

void frmInvoice::startLine(int row)
{
    GridModel &g = lines();
    // Only the last row starts a line. With 2 rows, a click on row 1 makes 3: row 1 is numbered 1
    // and shaded, and row 2 becomes the blank one.
    if (issued_ || row != g.rows() - 1)
        return;
    g.setRows(g.rows() + 1);
    g.setText(row, 0, QString::number(row));
    ShadeGridRow(g, row, 255, 255, 180);
}

// Works out one line from its exact amount and the current tax choice, then writes the three money
// cells. The figures are kept beside the cells, so document() never reads money back from
// formatted text.
void frmInvoice::amountConfirmed(int row, ExactDecimal amount)
{
    GridModel &g = lines();
    const bool note = mode_ == QLatin1String("IV");
    const int amountCol = note ? NoteAmount : InstallAmount;
    const accounts::TaxChoice choice{ui->chkVat->isChecked(), ui->optIV->isChecked(), ui->chkV3->isChecked(),
                                     companyVat_};
    const accounts::TaxLine f = accounts::ComputeTaxLine(note ? accounts::BillingMode::Note : accounts::BillingMode::Install,
                                                         choice, amount);
    // linesFollowTaxChoice() calls this while looping over the same map. Its row is already a key,
    // so the assignment inserts nothing and the loop stays valid; erasing entries here would break
    // it.
    typedAmounts_[row] = amount;
    figures_[row] = f;
    g.setText(row, amountCol, formatSatang(f.amount));
    g.setText(row, note ? NoteTax : InstallTax, formatSatang(f.tax));
    g.setText(row, note ? NoteTotal : InstallTotal, formatSatang(f.total));
}

void frmInvoice::linesFollowTaxChoice()
{
    if (issued_) return;
    const int rows = lines().rows();
    // Leaves out the trailing blank row, as document() does.
    for (const auto &[row, amount] : typedAmounts_)
        if (row < rows - 1) amountConfirmed(row, amount);
}

void frmInvoice::find()
{
    RunOrShowError([&] {
        // Without a picker, or when it is closed with no choice, the customer boxes stay as they
        // are.
        if (const auto job = picker_ ? picker_(this) : std::nullopt)
            applyPickedJob(*job);
    });
}

void frmInvoice::applyPickedJob(const accounts::PickedJob &job)
{
    // The tag survives the setText below, because textEdited fires for the user's typing and not
    // for text set by code.
    ui->txtInvoice_1->setProperty("tag", job.customerId);
    ui->txtInvoice_1->setText(job.name);
    ui->txtInvoice_2->setPlainText(job.address);
    ui->txtInvoice_3->setText(job.phone);
    ui->txtInvoice_4->setText(job.taxNo);
    ui->txtInvoice_5->setText(job.running);
}

}  // namespace qv

namespace qv {

accounts::BillingDocument frmInvoice::document() const
{
    const LoginValues &login = App::instance().login;
    accounts::BillingDocument d;
    d.mode = mode_ == QLatin1String("IV") ? accounts::BillingMode::Note : accounts::BillingMode::Install;
    const GridModel &g = mode_ == QLatin1String("IV") ? note_ : install_;
    for (int r = 1; r < g.rows() - 1; ++r) {
        QStringList line;
        for (int c = 0; c < g.cols(); ++c) line << g.text(r, c);
        d.lines.push_back(line);
        const auto f = figures_.find(r);
        // One entry is pushed for each line, empty when no amount was confirmed, so figures and
        // lines keep matching indexes.
        d.figures.push_back(f == figures_.end() ? std::nullopt : std::optional<accounts::TaxLine>(f->second));
    }
    d.companyNo = companyNo();
    d.companyName = ui->cboShop->currentText();
    d.companyAddress = ui->txtInvoice_0->text();
    d.customerName = ui->txtInvoice_1->text();
    d.customerAddress = ui->txtInvoice_2->toPlainText();
    d.phone = ui->txtInvoice_3->text();
    d.taxNo = ui->txtInvoice_4->text();
    d.customerId = customerId();
    d.date = ui->dptGenDate->date();
    d.vat = ui->chkVat->isChecked();
    d.withholding = ui->chkV3->isChecked();
    d.vatRate = vatRate_;
    d.companyVatRate = companyVat_;
    d.userCode = login.UserCode;
    d.accountName = login.AccountDisplayName;
    return d;
}

void frmInvoice::print()
{
    const QString dir = App::instance().programDir;
    RunOrShowError([&] {
        if (!issued_) {
            // The open editor's text is part of the document, as leaving it for the button does.
            if (!(mode_ == QLatin1String("IV") ? ui->mfgNote : ui->mfgInstall)->commitEditor()
                || !DateBoxesConfirmed(this))
                return;  // refused with its message: nothing is issued
            const accounts::BillingDocument doc = document();
            const accounts::IssueCheck check = accounts::CheckBillingDocument(doc);
            if (check.message != 0) {
                const ErrorText e = errorText(check.message);
                Prompt::current().message(accounts::IssueCheckText(check), e.title);
                return;
            }
            // Message 141: the document as pressed before 138 is shown issued; the changes since are not.
            const QDateTime now = QDateTime::currentDateTime();
            // If the run throws, issued_ stays empty and the lock below is not reached, so the
            // window can still be edited. The same time goes into the pressed record and the
            // issue, so showIssued() can rebuild the document from it.
            issued_ = press_.run(db(), {doc, now}, [&](WriteToken &t) {
                return accounts::IssueBillingDocument(db(), dir, doc, now, App::instance().settings.buddhistCalendar(), t);
            });
            issuedDoc_ = doc;
            lockIssued();
        } else {
            // Staged from the copy kept at issue, not from the widgets, so the reprint has the
            // issued content.
            accounts::StageBillingDocument(db(), dir, issuedDoc_, issued_->plan);
        }
        printing::PreviewReport(dir, issued_->request);
    });
}

void frmInvoice::showIssued(const StoredRecord &stored, const PressedDocument &pressed)
{
    const accounts::BillingDocument &d = pressed.doc;
    RunOrShowError([&] {
        issued_ = accounts::StoredBillingDocument(App::instance().programDir, d, pressed.at,
                                                  App::instance().settings.buddhistCalendar(), stored);
    });
    // A document that could not be rebuilt leaves the window unlocked and its boxes and lines
    // unchanged.
    if (!issued_) return;
    issuedDoc_ = d;
    for (GridView *v : {ui->mfgNote, ui->mfgInstall}) v->cancelEditor();
    GridModel &g = lines();
    // Two more than the lines, for the heading and the trailing blank row: 3 lines give 5 rows,
    // with rows 1 to 3 filled and row 4 cleared.
    g.setRows(int(d.lines.size()) + 2);
    for (int r = 1; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c) g.setText(r, c, r - 1 < int(d.lines.size()) ? d.lines[size_t(r - 1)].value(c) : QString());
    // Held to the end of the function: companyChosen() would replace the pressed address and rate
    // with the profile's present ones.
    const QSignalBlocker shop(ui->cboShop);
    ui->cboShop->setCurrentIndex(std::max(0, ui->cboShop->findData(d.companyNo)));
    ui->txtInvoice_0->setText(d.companyAddress);
    ui->txtInvoice_1->setText(d.customerName);
    ui->txtInvoice_1->setProperty("tag", d.customerId);
    ui->txtInvoice_2->setPlainText(d.customerAddress);
    ui->txtInvoice_3->setText(d.phone);
    ui->txtInvoice_4->setText(d.taxNo);
    ui->dptGenDate->setDate(d.date);
    {
        const QSignalBlocker vat(ui->chkVat), v3(ui->chkV3);
        ui->chkVat->setChecked(d.vat);
        ui->chkV3->setChecked(d.withholding);
    }
    vatRate_ = d.vatRate;
    companyVat_ = d.companyVatRate;
    lockIssued();
    // Issued, the document goes on as an issue that was answered does: its paper is shown. A paper
    // that cannot be made is told; the document stays issued, and the button prints it again.
    const QString dir = App::instance().programDir;
    RunOrShowError([&] {
        accounts::StageBillingDocument(db(), dir, issuedDoc_, issued_->plan);
        printing::PreviewReport(dir, issued_->request);
    });
}

// Needs issued_ to be set, as it reads the number from it. The print button is not among the
// widgets disabled, so the document can be previewed again.
void frmInvoice::lockIssued()
{
    ui->lblDocNo->setText(QStringLiteral("เลขที่เอกสาร : ") + issued_->number);
    for (QWidget *w : std::initializer_list<QWidget *>{ui->cboShop, ui->txtInvoice_0, ui->txtInvoice_1, ui->cmdFind,
                                                        ui->txtInvoice_2, ui->txtInvoice_3, ui->txtInvoice_4,
                                                        ui->txtInvoice_5, ui->cboVat, ui->dptGenDate, ui->chkVat,
                                                        ui->chkV3, ui->optEV, ui->optIV})
        w->setEnabled(false);
    for (GridView *v : {ui->mfgNote, ui->mfgInstall}) v->cancelEditor();
    // Replaces the rule set in the constructor, so no row of either grid takes an editor any more.
    note_.setEditable([](int, int) { return false; });
    install_.setEditable([](int, int) { return false; });
}

}  // namespace qv

#include "accounts/forms/frmPromise.h"

#include <QDate>
#include <QFocusEvent>
#include <QTimer>
#include <QHeaderView>
#include "accounts/BudgetTerms.h"
#include "accounts/forms/frmInvoice.h"
#include "job/JobStore.h"
#include "base/Errors.h"
#include "base/Grid.h"
#include "base/KeyHelpers.h"
#include "base/Numeric.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "base/forms/DialogFrame.h"
#include "base/forms/GridView.h"
#include "base/forms/NumberBox.h"
#include "base/forms/ShowModal.h"
#include "printing/ReportRun.h"
#include "ui_frmPromise.h"

namespace qv {

namespace {
QString db() { return App::instance().login.DataDbName; }
bool buddhist() { return App::instance().settings.buddhistCalendar(); }
constexpr int TermDesc = 1, TermPercent = 2, TermAmount = 3;
constexpr int StepText = 1, StepStart = 2, StepFinish = 3, StepDuration = 4;
}  // namespace

frmPromise::frmPromise(QWidget *parent, frmInvoice::JobPicker picker)
    : QDialog(parent), ui(std::make_unique<Ui::frmPromise>()), picker_(std::move(picker))
{
    ui->setupUi(this);
    FixDialogFrame(this);
    for (QWidget *e : std::initializer_list<QWidget *>{ui->txtKeyText, ui->txtPercent, ui->txtKeyNum, ui->txtTimeline,
                                                       ui->dtTimeline})
        e->hide();
    // The tab pages are made without a parent, so their grids were sized for the default font.
    for (GridView *v : {ui->mfgTerm, ui->mfgTimeline}) {
        v->setFont(font());
        v->horizontalHeader()->setFont(font());
        v->horizontalHeader()->setStyleSheet(v->horizontalHeader()->styleSheet());
        v->verticalHeader()->setDefaultSectionSize(v->fontMetrics().height() + 6);
        v->horizontalHeader()->setFixedHeight(v->fontMetrics().height() + 6);
    }
    const Qt::Alignment top = Qt::AlignHCenter | Qt::AlignTop;
    LayoutGrid(term_, {{QStringLiteral("งวดที่"), 800, Qt::AlignCenter},
                       {QStringLiteral("รายละเอียด"), 5300},
                       {QStringLiteral("ชำระ %"), 1500, Qt::AlignCenter},
                       {QStringLiteral("จำนวนเงิน"), 1800, top}});
    LayoutGrid(timeline_, {{QStringLiteral("ลำดับ"), 800, Qt::AlignCenter},
                           {QStringLiteral("การดำเนินงาน"), 5000},
                           {QStringLiteral("เริ่มขั้นตอน"), 1300, Qt::AlignCenter},
                           {QStringLiteral("แล้วเสร็จ"), 1300, top},
                           {QStringLiteral("ระยะเวลา"), 1000, Qt::AlignCenter}});
    term_.setRows(2);
    timeline_.setRows(2);
    // Only started rows (numbered) take an editor; the blank last row is started by a click.
    term_.setEditable([this](int row, int col) { return row >= 1 && row < term_.rows() - 1 && col >= 1; });
    timeline_.setEditable([this](int row, int col) {
        return row >= 1 && row < timeline_.rows() - 1 && col >= 1 && col <= StepFinish;
    });
    ui->mfgTerm->setGrid(&term_);
    ui->mfgTerm->setColumnEditor(TermDesc, ui->txtKeyText);
    // A point typed into a percent or an amount is kept, never dropped ("33.5" is no 335): the
    // value is then taken or refused with its message (termEdited).
    // The kinds read the grammar (a comma only as thousands grouping, no minus); a term's percent
    // is the pay-term window's kind, two decimals.
    ui->mfgTerm->setNumberColumn(TermPercent, ui->txtPercent, QString::fromLatin1(accounts::kTermPercentKind));
    ui->mfgTerm->setNumberColumn(TermAmount, ui->txtKeyNum, QStringLiteral("money?"));
    ui->mfgTimeline->setGrid(&timeline_);
    ui->mfgTimeline->setColumnEditor(StepText, ui->txtTimeline);
    ui->mfgTimeline->setColumnEditor(StepStart, ui->dtTimeline);
    ui->mfgTimeline->setColumnEditor(StepFinish, ui->dtTimeline);

    connect(ui->cboShop, qOverload<int>(&QComboBox::activated), this, &frmPromise::companyChosen);
    connect(ui->cmdCustomer, &QPushButton::clicked, this, &frmPromise::pick);
    connect(ui->txtPromise_1, &QLineEdit::textEdited, this, [this] { ui->txtPromise_1->setProperty("tag", QString()); });
    // A click on the blank last row starts the line and its editor at once.
    connect(ui->mfgTerm, &GridView::cellClicked, this, [this](int row, int) {
        if (startRow(term_, row)) ui->mfgTerm->beginEdit();
    });
    connect(ui->mfgTimeline, &GridView::cellClicked, this, [this](int row, int) {
        if (startRow(timeline_, row)) ui->mfgTimeline->beginEdit();
    });
    connect(ui->mfgTerm, &GridView::cellEdited, this, &frmPromise::termEdited);
    // A confirmed percent, and every change of the budget, works the terms' amounts out from the
    // budget as it is now: the contract never shows a term of another budget.
    connect(ui->mfgTerm, &GridView::cellCommitted, this, [this](int, int col, const QString &) {
        if (col == TermPercent) termsFollowBudget();
    });
    connect(ui->txtPromise_8, &QLineEdit::textChanged, this, [this] { budgetTyped(); });
    ui->txtPromise_8->installEventFilter(this);
    connect(ui->mfgTimeline, &GridView::cellEdited, this, [this](int row, int col, const QString &, const QString &) {
        stepEdited(row, col);
    });
    connect(ui->OKButton, &QPushButton::clicked, this, &frmPromise::print);
}

frmPromise::~frmPromise() = default;

int frmPromise::open(QWidget *parent, frmInvoice::JobPicker picker)
{
    frmPromise w(parent, std::move(picker));
    return w.load() ? ShowModal(&w) : int(QDialog::Rejected);
}

bool frmPromise::load()
{
    const QDate today = QDate::currentDate();
    ui->dtTimeline->setDate(today);
    ui->dtpCreate->setDate(today);
    ui->dtpEnd->setDate(today);
    if (!RunOrShowError([&] {
        for (const auto &c : accounts::LoadCompanies(db())) ui->cboShop->addItem(c.name, c.cpNo);
    }))
        return false;
    if (ui->cboShop->count() > 0) {
        ui->cboShop->setCurrentIndex(0);
        companyChosen(0);
    }
    return true;
}

void frmPromise::companyChosen(int index)
{
    if (index < 0) return;
    RunOrShowError([&] {
        // The profile by its own number: numbers may have gaps.
        if (const auto address = accounts::CompanyAddress(db(), ui->cboShop->itemData(index).toInt()))
            ui->txtPromise_0->setText(*address);
    });
}

bool frmPromise::startRow(GridModel &g, int row)
{
    if (row != g.rows() - 1) return false;
    g.setRows(g.rows() + 1);
    g.setText(row, 0, QString::number(row));
    ShadeGridRow(g, row, 255, 255, 180);
    return true;
}

accounts::ContractTerm &frmPromise::termOf(int row)
{
    if (int(termFigures_.size()) < row) termFigures_.resize(size_t(row));
    accounts::ContractTerm &t = termFigures_[size_t(row - 1)];
    t.number = row;
    return t;
}

void frmPromise::termEdited(int row, int col, const QString &, const QString &after)
{
    if (col != TermPercent && col != TermAmount) return;
    // Each figure is read once by its column's kind (the grid has refused what the kind does not
    // take) and kept as that number, which the amounts and the paper take: a percent shows as typed,
    // an amount as the money it is.
    accounts::ContractTerm &t = termOf(row);
    const TypedValue v = ReadDeclared(ui->mfgTerm->columnKind(col), after, term_.text(0, col));
    if (col == TermPercent) {
        t.percent = v.blank ? std::nullopt : std::optional<ExactDecimal>(v.exact);
    } else {
        t.amount = v.blank ? std::nullopt : std::optional<int64_t>(toSatang(v.exact));
        term_.setText(row, TermAmount, t.amount ? formatSatang(*t.amount) : QString());
    }
}

void frmPromise::budgetTyped()
{
    // The box's kind reads the budget once; the terms and the paper take that number.
    const auto read = ReadTyped(*DeclaredSpec(ui->txtPromise_8), ui->txtPromise_8->text());
    budget_ = read && !read->blank ? std::optional<int64_t>(toSatang(read->exact)) : std::nullopt;
    termsFollowBudget();
}

bool frmPromise::eventFilter(QObject *watched, QEvent *event)
{
    // A budget its box does not take is refused as the box is left, naming the box and what it
    // takes, as the print refuses it: the terms are never left without their amounts unsaid.
    if (watched == ui->txtPromise_8 && event->type() == QEvent::FocusOut && isVisible()) {
        const Qt::FocusReason why = static_cast<QFocusEvent *>(event)->reason();
        if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason && !budget_
            && !ui->txtPromise_8->text().trimmed().isEmpty()) {
            QLineEdit *box = ui->txtPromise_8;
            RunOrShowError([&] { ReadTypedOrThrow(*DeclaredSpec(box), box->text(), BoxCaption(box)); });
            QTimer::singleShot(0, box, [box] {
                box->setFocus(Qt::OtherFocusReason);
                box->selectAll();
            });
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmPromise::termsFollowBudget()
{
    if (!budget_) return;
    std::vector<std::optional<ExactDecimal>> percents;
    for (int r = 1; r < term_.rows() - 1; ++r) percents.push_back(termOf(r).percent);
    const auto amounts = accounts::TermSatang(percents, ExactDecimal{Int128(*budget_), 2});
    for (int r = 1; r < term_.rows() - 1; ++r)
        if (const auto &a = amounts[size_t(r - 1)]) {
            termOf(r).amount = a;
            term_.setText(r, TermAmount, formatSatang(*a));
        }
}

void frmPromise::stepEdited(int row, int col)
{
    // Each step's duration comes from its own start and finish.
    if (col == StepStart || col == StepFinish)
        timeline_.setText(row, StepDuration, accounts::StepDurationText(timeline_.text(row, StepStart),
                                                                        timeline_.text(row, StepFinish), buddhist()));
}

void frmPromise::pick()
{
    RunOrShowError([&] {
        if (const auto job = picker_ ? picker_(this) : std::nullopt) applyPickedJob(*job);
    });
}

void frmPromise::applyPickedJob(const accounts::PickedJob &job)
{
    ui->txtPromise_1->setProperty("tag", job.customerId);
    ui->txtPromise_1->setText(job.name);
    ui->txtPromise_2->setText(job.address);
    ui->txtPromise_3->setText(job.jobName);
    ui->txtPromise_4->setText(job.address);
    ui->txtPromise_5->setText(job.running);
    // A job stored with rows waiting for a price run has no budget yet: the box stays empty.
    if (job.waitsForRun) {
        ui->txtPromise_8->clear();
        Prompt::current().message(job::WaitingBudgetMessage(), errorText(103).title);
        return;
    }
    // Only a figure becomes the budget: the terms' amounts are worked out from it.
    const auto amount = parseExactDecimal(job.jobAmount);
    ui->txtPromise_8->setText(amount ? formatSatang(toSatang(*amount)) : QString());
}

accounts::ContractDocument frmPromise::document() const
{
    accounts::ContractDocument d;
    for (int r = 1; r < term_.rows() - 1; ++r) {
        accounts::ContractTerm t = r <= int(termFigures_.size()) ? termFigures_[size_t(r - 1)] : accounts::ContractTerm{};
        t.number = r;
        t.description = term_.text(r, TermDesc);
        d.terms.push_back(t);
    }
    for (int r = 1; r < timeline_.rows() - 1; ++r) d.steps.push_back(timeline_.rowTexts(r));
    d.customer = ui->txtPromise_1->text();
    d.customerAddress = ui->txtPromise_2->text();
    d.companyName = ui->cboShop->currentText();
    d.companyAddress = ui->txtPromise_0->text();
    d.work = ui->txtPromise_3->text();
    d.site = ui->txtPromise_4->text();
    d.quotation = ui->txtPromise_5->text();
    d.warranty = ui->txtPromise_6->text();
    d.remarks = ui->txtPromise_7->toPlainText();
    d.budget = budget_;
    d.created = ui->dtpCreate->date();
    d.ends = ui->dtpEnd->date();
    return d;
}

void frmPromise::print()
{
    // Refused with its message (a date that names no day): nothing is printed.
    if (!ui->mfgTerm->commitEditor() || !ui->mfgTimeline->commitEditor() || !DateBoxesConfirmed(this)) return;
    // A budget its box does not take is refused there, naming the box and what it takes.
    if (!budget_ && !ui->txtPromise_8->text().trimmed().isEmpty() && !RunOrShowError([&] { ReadBox(ui->txtPromise_8); }))
        return;
    const accounts::ContractDocument doc = document();
    const accounts::ContractCheck check = accounts::CheckContract(doc);
    if (check.message != 0) {
        const ErrorText e = errorText(check.message);
        Prompt::current().message(e.message + check.suffix, e.title);
        return;
    }
    const QString dir = App::instance().programDir;
    RunOrShowError([&] {
        printing::ReportRequest request;
        request.templatePath = printing::ReportTemplatePath(dir, QStringLiteral("rptPromise"));
        request.parameters = accounts::StageContract(dir, doc, buddhist());
        printing::PreviewReport(dir, request);
    });
}

}  // namespace qv

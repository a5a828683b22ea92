#include "accounts/forms/frmPayTerm.h"

#include <QSet>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <optional>
#include <utility>
#include "accounts/Billing.h"
#include "accounts/BudgetTerms.h"
#include "base/CompanyProfile.h"
#include "accounts/InvoiceTax.h"
#include "accounts/TypedNumber.h"
#include "base/NamedMessage.h"
#include "base/forms/NumberBox.h"
#include "job/JobStore.h"
#include "base/Errors.h"
#include "base/KeyHelpers.h"
#include "base/Prompt.h"
#include "base/RecordVersion.h"
#include "base/SharedState.h"
#include "base/ThaiDate.h"
#include "base/forms/DialogFrame.h"
#include "base/Press.h"
#include "base/forms/GridView.h"
#include "base/forms/ShowModal.h"
#include "base/forms/StoredText.h"
#include "ui_frmPayTerm.h"

namespace qv {

namespace {
QString db() { return App::instance().login.DataDbName; }
bool buddhist() { return App::instance().settings.buddhistCalendar(); }
constexpr int KeyRole = Qt::UserRole;          // the node's key ("Shop", "Start", "1Start1" ...)
constexpr int RunningRole = Qt::UserRole + 1;  // a project node's running number

struct Group {
    const char *key;
    const char16_t *text;
};
const Group Groups[4] = {{"Start", u"โครงการอยู่ระหว่างดำเนินการ"},
                         {"Infinish", u"โครงการอยู่ระหว่างประกันผลงาน"},
                         {"Finish", u"โครงการที่เสร็จสิ้น"},
                         {"Non", u"โครงการที่ไม่อนุมัติ"}};

QTreeWidgetItem *node(const QString &key, const QString &text, const QIcon &icon)
{
    auto *n = new QTreeWidgetItem(QStringList{text});
    n->setData(0, KeyRole, key);
    n->setIcon(0, icon);
    return n;
}
}  // namespace

frmPayTerm::frmPayTerm(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmPayTerm>())
{
    ui->setupUi(this);
    FixDialogFrame(this);
    HoldPress(this, press_);
    ui->txtPercent->hide();
    ui->txtInput->hide();
    ui->dtPayTerm->hide();
    ui->trvJob->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->trvJob->setRootIsDecorated(true);
    // What was typed into the customer and the project shows on one line each, the whole in the
    // tooltip, whatever it holds: choosing a project never changes the window's size (it has no
    // room to spare on the workshop's screen).
    for (QLabel *l : {ui->lblCustDetail_1, ui->lblCustDetail_2, ui->lblCustDetail_3, ui->lblJobDetail_1}) CapLabel(l, 1);
    Head_PayTerm();
    grid_.setRows(2);
    // Cells take an editor only once a schedule exists.
    grid_.setEditable([this](int row, int col) {
        using namespace accounts::payterm;
        return row >= 1 && !grid_.text(1, Term).isEmpty()
               && (col == Date || col == Detail || col == Invoice || col == Percent || col == Amount);
    });
    ui->mfgPayTerm->setGrid(&grid_);
    ui->mfgPayTerm->setColumnEditor(accounts::payterm::Date, ui->dtPayTerm);
    ui->mfgPayTerm->setColumnEditor(accounts::payterm::Detail, ui->txtInput);
    ui->mfgPayTerm->setColumnEditor(accounts::payterm::Invoice, ui->txtInput);
    // The percent is a term's percent, two decimals, as the contract takes it; the amount is
    // money. What the kind does not take is refused at the cell, never dropped ("33.5" is no 335).
    ui->mfgPayTerm->setNumberColumn(accounts::payterm::Percent, ui->txtPercent, QString::fromLatin1(accounts::kTermPercentKind));
    ui->mfgPayTerm->setNumberColumn(accounts::payterm::Amount, ui->txtInput, QStringLiteral("money?"));
    // A term claims no more than the budget, as its percent claims no more than 100: an amount
    // past it is refused at the cell, its message naming the budget.
    ui->mfgPayTerm->setCellSpec([this](int, int col) -> std::optional<NumberSpec> {
        if (col != accounts::payterm::Amount) return std::nullopt;
        return amountSpec();
    });
    // The project highlighted is the project shown, however the highlight moved (a click, the arrow
    // keys): a schedule saved goes to the project in sight. A click on the node already highlighted
    // reads it again; the click that moved the highlight has read it already.
    connect(ui->trvJob, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *n) {
        movedTo_ = n;
        chooseNode(n);
    });
    connect(ui->trvJob, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *n, int) {
        if (n == std::exchange(movedTo_, nullptr)) return;
        chooseNode(n);
    });
    connect(ui->cmdCreate, &QPushButton::clicked, this, &frmPayTerm::createSchedule);
    ConnectSavePress(ui->cmdSave, [this] { save(); });
    connect(ui->mfgPayTerm, &GridView::currentCellChanged, this, &frmPayTerm::cellSelected);
    connect(ui->mfgPayTerm, &GridView::cellEdited, this, &frmPayTerm::cellEdited);
}

frmPayTerm::~frmPayTerm() = default;

int frmPayTerm::open(QWidget *parent, const QString &caption)
{
    frmPayTerm w(parent);
    w.setWindowTitle(caption);
    return w.load() ? ShowModal(&w) : int(QDialog::Rejected);
}

void frmPayTerm::Head_PayTerm() { accounts::LayoutPayTermGrid(grid_, vatRate_); }

bool frmPayTerm::load()
{
    ui->cboJobStatus->addItems({QStringLiteral("สถานะโครงการ"), QStringLiteral("อยู่ระหว่างดำเนินการ"),
                                QStringLiteral("อยู่ระหว่างประกันผลงาน"), QStringLiteral("เสร็จสิ้น"),
                                QStringLiteral("ไม่อนุมัติ")});
    ui->cboJobStatus->setCurrentIndex(0);
    return RunOrShowError([&] {
        // The VAT box charges the company's own rate and says which; a window that cannot read it
        // works out no VAT at all.
        vatRate_ = CompanyVatRate(db(), 1);
        ui->chkTax_1->setText(accounts::VatBoxCaption(vatRate_));
        Head_PayTerm();
        readTree();
    });
}

void frmPayTerm::readTree()
{
    const QStyle *s = style();
    const QIcon shopIcon = s->standardIcon(QStyle::SP_ComputerIcon);
    const QIcon groupIcon = s->standardIcon(QStyle::SP_DirIcon);
    const QIcon projectIcon = s->standardIcon(QStyle::SP_FileIcon);
    // Read again, the groups the clerk opened stay open.
    QSet<QString> open;
    for (QTreeWidgetItemIterator it(ui->trvJob); *it; ++it)
        if ((*it)->isExpanded()) open.insert((*it)->text(0));
    movedTo_ = nullptr;
    ui->trvJob->clear();
    {
        auto *shop = node(QStringLiteral("Shop"), accounts::ProjectCompanyName(db()), shopIcon);
        ui->trvJob->addTopLevelItem(shop);
        const auto projects = accounts::LoadProjects(db());
        for (int g = 0; g < 4; ++g) {
            auto *group = node(QString::fromLatin1(Groups[g].key), QString::fromUtf16(Groups[g].text), groupIcon);
            if (g < 3) shop->addChild(group);
            else ui->trvJob->addTopLevelItem(group);
            int n = 0;
            for (const auto &p : projects[size_t(g)]) {
                auto *item = node(QString::number(g + 1) + QString::fromLatin1(Groups[g].key) + QString::number(++n),
                                  p.running + QLatin1Char(' ') + p.name, projectIcon);
                // The node carries its running number: names never cut it short.
                item->setData(0, RunningRole, p.running);
                group->addChild(item);
            }
        }
        for (QTreeWidgetItemIterator it(ui->trvJob); *it; ++it)
            if (open.contains((*it)->text(0))) (*it)->setExpanded(true);
        shop->setExpanded(true);
        ui->trvJob->setCurrentItem(shop);
    }
}

void frmPayTerm::clearProject()
{
    for (QLabel *l : {ui->lblCustDetail_0, ui->lblCustDetail_1, ui->lblCustDetail_2, ui->lblCustDetail_3, ui->lblJobDetail_0,
                      ui->lblJobDetail_1, ui->lblJobDetail_2, ui->lblJobDetail_3})
        l->clear();
    budget_.reset();
    projectName_.clear();
    ui->cboJobStatus->setCurrentIndex(0);
    ui->txtPayTerm->clear();
    for (QCheckBox *b : {ui->chkTax_0, ui->chkTax_1, ui->chkTax_2}) b->setChecked(false);
    ui->mfgPayTerm->cancelEditor();
    grid_.setRows(1);
    grid_.setRows(2);
    lines_.clear();
    readVersion_ = 0;
    press_.drop();
}

accounts::TermRates frmPayTerm::rates() const
{
    // A ticked box's rate in percent as the fraction it multiplies by; an unticked box takes none.
    const auto rate = [](const QCheckBox *b, int percent) {
        return b->isChecked() ? accounts::VatFraction(percent) : ExactDecimal{};
    };
    return {rate(ui->chkTax_0, 3), rate(ui->chkTax_1, vatRate_), rate(ui->chkTax_2, 5)};
}

void frmPayTerm::chooseNode(QTreeWidgetItem *n)
{
    if (!n) return;
    const QString running = n->data(0, RunningRole).toString();
    if (running.isEmpty()) return;
    // A schedule whose save met message 138 is learned before another project is shown; while the
    // server cannot say (138 told), the project on screen stays.
    if (!SettlePresses(this)) return;
    bool projectGone = false;
    std::optional<RecordGone> customerGone;
    RunOrShowError([&] {
        const auto p = accounts::LoadProject(db(), running);
        // A project deleted at another desk since the tree was read is named, the project shown
        // before left as it was; a project whose customer is gone is shown with the customer's
        // code, and the customer is named after it.
        if (!p) {
            projectGone = true;
            throw RecordGone::opening(RecordKindText(QStringLiteral("job")) + QLatin1Char(' ') + n->text(0).simplified(),
                                      QStringLiteral("no project ") + running);
        }
        ui->lblCustDetail_0->setText(p->customerId);
        if (!p->customerFound)
            customerGone = RecordGone::opening(RecordKindText(QStringLiteral("customer")) + QLatin1Char(' ') + p->customerId,
                                               QStringLiteral("no customer ") + p->customerId);
        ShowStoredText(ui->lblCustDetail_1, p->customerName);
        ShowStoredText(ui->lblCustDetail_2, p->customerAddress);
        ShowStoredText(ui->lblCustDetail_3, p->customerPhone);
        ui->lblJobDetail_0->setText(p->running);
        ShowStoredText(ui->lblJobDetail_1, p->name);
        projectName_ = p->name;
        budget_ = p->budget;
        ui->lblJobDetail_2->setText(budget_ ? formatSatang(*budget_) : job::WaitingBudgetText());
        ui->lblJobDetail_3->setText(p->quoted.isValid() ? FormatDisplayDate(p->quoted, buddhist()) : QString());
        ui->cboJobStatus->setCurrentIndex(p->status);
        ui->txtPayTerm->setText(QString::number(p->terms));
        ui->chkTax_0->setChecked(p->withholding);
        ui->chkTax_1->setChecked(p->vat);
        ui->chkTax_2->setChecked(p->retention);
        // The project's stored schedule, so that what a save would replace is in sight.
        ui->mfgPayTerm->cancelEditor();
        // The version first: a save made at another desk while the terms are read is never taken
        // for the one read.
        readVersion_ = ReadRecordVersion(db(), QStringLiteral("pay schedule"), p->running);
        press_.drop();
        accounts::LoadStoredSchedule(db(), p->running, grid_, lines_, budget_, rates(), buddhist());
        amounts_ = accounts::RecomputeSchedule(grid_, lines_, budget_, rates());
    });
    if (customerGone)
        ShowError(*customerGone);
    if (projectGone) {
        // The tree is read again and no longer offers it, and the node in sight is the project the
        // window shows: a schedule saved next goes to the project highlighted, never to another.
        // The project gone was the one shown: its details and schedule leave the window with it.
        if (!readTreeAgain(ui->lblJobDetail_0->text() == running)) return;
        // A click runs this inside its mouse press, and the press, once done, highlights the node
        // that moved under the pointer as the tree was read again: highlighted again after it.
        QTimer::singleShot(0, this, [this] { highlightShown(); });
    }
}

bool frmPayTerm::readTreeAgain(bool clearShown)
{
    {
        const QSignalBlocker quiet(ui->trvJob);
        if (clearShown) clearProject();
        if (!RunOrShowError([&] { readTree(); })) return false;
    }
    highlightShown();
    return true;
}

void frmPayTerm::highlightShown()
{
    const QSignalBlocker quiet(ui->trvJob);
    QTreeWidgetItem *shown = ui->trvJob->topLevelItemCount() ? ui->trvJob->topLevelItem(0) : nullptr;
    for (QTreeWidgetItemIterator it(ui->trvJob); *it; ++it)
        if (!ui->lblJobDetail_0->text().isEmpty() && (*it)->data(0, RunningRole).toString() == ui->lblJobDetail_0->text())
            shown = *it;
    ui->trvJob->setCurrentItem(shown);
    ui->trvJob->clearSelection();
    if (shown) shown->setSelected(true);
    movedTo_ = nullptr;
}

void frmPayTerm::createSchedule()
{
    if (ui->txtPayTerm->text().trimmed().isEmpty()) return;
    // A thousand terms and more is a typing slip, not a schedule: the box's kind says 1 to 999.
    int n = 0;
    if (!RunOrShowNamedError([&] { n = int(ReadBoxValue(ui->txtPayTerm)); })) return;
    ui->mfgPayTerm->cancelEditor();
    accounts::CreateSchedule(grid_, lines_, n, ui->cboOption->currentText(), budget_, rates());
    amounts_ = accounts::RecomputeSchedule(grid_, lines_, budget_, rates());
}

void frmPayTerm::cellSelected(int row, int col)
{
    using namespace accounts::payterm;
    // Selecting a percent or an amount works the schedule out again as it now stands.
    if (row < 1 || grid_.text(1, Term).isEmpty()) return;
    if (col == Percent || col == Amount) amounts_ = accounts::RecomputeSchedule(grid_, lines_, budget_, rates());
}

void frmPayTerm::cellEdited(int row, int col, const QString &, const QString &after)
{
    using namespace accounts::payterm;
    if (row < 1 || row > int(lines_.size())) return;
    accounts::TermLine &line = lines_[size_t(row - 1)];
    // What each column reads of the text is kept once, and the save writes that: the date the box
    // holds, the invoice and percent as numbers of the places their columns keep.
    if (col == Date) {
        line.date = ui->dtPayTerm->date();
        return;
    }
    if (col == Detail) {
        line.detail = after;
        return;
    }
    if (col != Invoice && col != Percent && col != Amount) return;
    std::optional<int64_t> typedAmount;
    try {
        // A term's percent keeps two decimals, as the contract's does; an amount is shown to the satang.
        if (col == Amount) {
            // Read once by the column's kind; a blank box leaves the term as it was.
            const TypedValue v = ReadTypedOrThrow(amountSpec(), after, grid_.text(0, Amount));
            if (!v.blank) {
                typedAmount = toSatang(v.exact);
                grid_.setText(row, Amount, formatSatang(*typedAmount));
            }
        } else if (col == Invoice) {
            const ExactDecimal invoice = after.trimmed().isEmpty() ? ExactDecimal{} : accounts::TypedNumber(after, 4);
            toSatang(invoice, 100, 1);  // past what the column's four places hold: refused here, not at the save
            line.invoice = invoice;
            grid_.setText(row, Invoice, accounts::PlainNumber(line.invoice));
        } else {
            line.percent = ReadDeclared(ui->mfgPayTerm->columnKind(Percent), after, grid_.text(0, Percent)).exact;
            grid_.setText(row, Percent, accounts::PlainNumber(line.percent));
        }
    } catch (const QvError &) {
        const ErrorText e = errorText(err::InvalidValue);
        Prompt::current().message(e.message + QStringLiteral(" งวดที่ ") + grid_.text(row, Term), e.title);
        ui->mfgPayTerm->refuseEdit();
        return;
    }
    // A typed amount gives its term's percent (two decimals, as stored); every amount then follows
    // the percents by the one split, so what is shown is what the stored percents give back when
    // the schedule is read again.
    const size_t i = size_t(row - 1);
    if (typedAmount && (i >= amounts_.size() || amounts_[i] != typedAmount))
        if (const auto percent = accounts::PercentOfAmount(*typedAmount, budget_, line.percent))
            line.percent = *percent;
    amounts_ = accounts::RecomputeSchedule(grid_, lines_, budget_, rates());
}

NumberSpec frmPayTerm::amountSpec() const
{
    NumberSpec spec = *ParseNumberDeclaration(ui->mfgPayTerm->columnKind(accounts::payterm::Amount));
    if (budget_ && *budget_ > 0) spec.max = ExactDecimal{Int128(*budget_), 2};
    return spec;
}

void frmPayTerm::save()
{
    if (!ui->mfgPayTerm->commitEditor())
        return;  // refused with its message: nothing is stored
    if (ui->lblJobDetail_0->text().isEmpty() || grid_.text(1, accounts::payterm::Term).isEmpty()) {
        ShowError(118);
        return;
    }
    if (const int bad = accounts::BadScheduleRow(lines_)) {
        const ErrorText e = errorText(err::InvalidValue);
        Prompt::current().message(e.message + QStringLiteral(" งวดที่ ") + QString::number(bad), e.title);
        return;
    }
    accounts::ScheduleHeader h;
    h.running = ui->lblJobDetail_0->text();
    h.name = projectName_;
    h.plan = ui->cboOption->currentText();
    h.status = ui->cboJobStatus->currentIndex();
    if (!RunOrShowNamedError([&] { h.terms = int(ReadBoxValue(ui->txtPayTerm)); })) return;
    // The terms share out the whole budget, as the contract requires of them.
    if (const QString sum = accounts::PercentsNotWhole(lines_); !sum.isEmpty()) {
        const ErrorText e = errorText(err::InvalidValue);
        Prompt::current().message(e.message + sum, e.title);
        return;
    }
    h.withholding = ui->chkTax_0->isChecked();
    h.vat = ui->chkTax_1->isChecked();
    h.retention = ui->chkTax_2->isChecked();
    // The stored schedule is replaced without a question: one saved at another desk since this
    // window read it is not, and the refusal names that desk.
    h.readVersion = readVersion_;
    h.login = App::instance().login.UserCode;
    try {
        readVersion_ =
            press_.run(db(), [&](WriteToken &t) { return accounts::SaveSchedule(db(), lines_, h, t); });
    } catch (const RecordGone &e) {
        // The job was deleted at another desk: it leaves the window and the tree, which is read
        // again, so nothing more is typed for it.
        ShowError(e);
        readTreeAgain(true);
        return;
    } catch (const QvError &e) {
        ShowError(e);
        return;
    }
    ShowError(err::Saved);
}

}  // namespace qv

#include "accounts/forms/frmCashBook.h"

#include <QDate>
#include "accounts/Billing.h"
#include "accounts/CashBook.h"
#include "accounts/InvoiceTax.h"
#include "base/Errors.h"
#include "base/Grid.h"
#include "base/KeyHelpers.h"
#include "base/Numeric.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "base/ThaiDate.h"
#include "base/forms/DialogFrame.h"
#include "base/forms/GridView.h"
#include "base/forms/NumberBox.h"
#include "printing/ReportRun.h"
#include "ui_frmCashBook.h"
#include "base/Press.h"
#include "base/forms/ShowModal.h"

namespace qv {

namespace {
QString db() { return App::instance().login.DataDbName; }
bool buddhist() { return App::instance().settings.buddhistCalendar(); }
constexpr int Date = 0, Desc = 1, Income = 2, Payment = 3, Other = 4, Comment = 5, Author = 6, DateKey = 7;
constexpr int FirstEntry = 2;   // rows 0 and 1 are the header
const QString Title = QStringLiteral("บัญชีรายรับ-รายจ่าย");
}  // namespace

frmCashBook::frmCashBook(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmCashBook>())
{
    ui->setupUi(this);
    FixDialogFrame(this);
    ui->dtpBook->hide();
    ui->txtChar->hide();
    ui->txtNum->hide();
    ui->cboShop_1->hide();
    ui->cboMonth_1->hide();
    grid_.setFixedRows(2);
    Cash_Head();
    grid_.setRows(3);
    // Stored entries are never changed here: only the new rows below them take an editor.
    grid_.setEditable([this](int row, int col) { return row >= FirstEntry + stored_ && col <= Comment; });
    ui->mfgCashbook->setGrid(&grid_);
    // The cell shows "31 ธ.ค. 2569": the editor starts from the date kept beside it.
    ui->mfgCashbook->setColumnEditor(Date, ui->dtpBook, [this](int row) {
        return accounts::DateOfKey(grid_.text(row, DateKey));
    });
    ui->mfgCashbook->setColumnEditor(Desc, ui->txtChar);
    ui->mfgCashbook->setColumnEditor(Comment, ui->txtChar);
    for (int c : {Income, Payment, Other}) ui->mfgCashbook->setNumberColumn(c, ui->txtNum, QString::fromLatin1(accounts::kCashAmountKind));

    connect(ui->cboShop_0, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int i) { choiceChanged(ui->cboShop_0, i); });
    connect(ui->cboMonth_0, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int i) { choiceChanged(ui->cboMonth_0, i); });
    connect(ui->mfgCashbook, &GridView::cellClicked, this, [this](int row, int) { cellClicked(row); });
    connect(ui->mfgCashbook, &GridView::cellEdited, this, &frmCashBook::cellEdited);
    connect(ui->OKButton, &QPushButton::clicked, this, &frmCashBook::save);
    ConnectSavePress(ui->cmdSaveBalance, [this] { closeMonth(); });
    connect(ui->cmdPrint, &QPushButton::clicked, this, &frmCashBook::print);
    // Entries whose save met message 138 are learned however the book is left.
    HoldPress(this, press_);
}

frmCashBook::~frmCashBook() = default;

int frmCashBook::open(QWidget *parent, const QString &caption)
{
    frmCashBook w(parent);
    w.setWindowTitle(caption);
    return w.load() ? ShowModal(&w) : int(QDialog::Rejected);
}

void frmCashBook::Cash_Head()
{
    // The grid shows one header row: the payment columns show their second row's words. The date
    // column is wider than the design's: our Thai font is wider than the design's.
    LayoutGrid(grid_, {{QStringLiteral("วัน เดือน ปี"), 1900, Qt::AlignCenter},
                       {QStringLiteral("รายการ"), 3500},
                       {QStringLiteral("รายรับ"), 1700, Qt::AlignRight | Qt::AlignVCenter},
                       {QStringLiteral("ซื้อสินค้า"), 1700, Qt::AlignRight | Qt::AlignVCenter},
                       {QStringLiteral("รายจ่ายอื่นๆ"), 1700, Qt::AlignRight | Qt::AlignVCenter},
                       {QStringLiteral("หมายเหตุ"), 2500},
                       {QStringLiteral("ผู้บันทึก"), 2000},
                       {QString(), 0}});
    if (grid_.rows() < 2) grid_.setRows(2);
    const QStringList second{QStringLiteral("วัน เดือน ปี"), QStringLiteral("รายการ"), QStringLiteral("บาท"),
                             QStringLiteral("ซื้อสินค้า"), QStringLiteral("อื่นๆ"), QStringLiteral("หมายเหตุ"),
                             QStringLiteral("ผู้บันทึก"), QString()};
    for (int c = 0; c < second.size(); ++c) grid_.setText(1, c, second[c]);
}

bool frmCashBook::load()
{
    ui->dtpBook->setDate(QDate::currentDate());
    if (!RunOrShowError([&] {
        QSignalBlocker a(ui->cboShop_0), b(ui->cboMonth_0);
        for (const auto &c : accounts::LoadCompanies(db())) {
            ui->cboShop_0->addItem(c.name);
            ui->cboShop_1->addItem(QString::number(c.cpNo));
        }
        const QDate today = QDate::currentDate();
        for (const auto &m : accounts::MonthList(today, buddhist())) {
            ui->cboMonth_0->addItem(m.caption);
            ui->cboMonth_1->addItem(m.key);
        }
        ui->cboShop_0->setCurrentIndex(0);
        ui->cboShop_1->setCurrentIndex(0);
        ui->cboMonth_0->setCurrentIndex(accounts::CurrentMonthIndex(today.month()));
        ui->cboMonth_1->setCurrentIndex(ui->cboMonth_0->currentIndex());
    }))
        return false;
    loadMonth();
    return true;
}

int frmCashBook::companyNo() const { return ui->cboShop_1->currentText().toInt(); }
QString frmCashBook::monthKey() const { return ui->cboMonth_1->currentText(); }

bool frmCashBook::hasUnsavedRows() const
{
    for (int r = FirstEntry + stored_; r < grid_.rows(); ++r)
        for (int c = Date; c <= Comment; ++c)
            if (!grid_.text(r, c).trimmed().isEmpty()) return true;
    return false;
}

bool frmCashBook::mayDropUnsaved()
{
    ui->mfgCashbook->commitEditor();
    // Entries whose save met message 138 may be stored: never offered to drop as rows not saved,
    // nor let go while the server cannot say (138 told).
    if (!SettlePresses(this)) return false;
    return !hasUnsavedRows()
           || Prompt::current().askToDrop(QStringLiteral("มีรายการที่ยังไม่ได้บันทึก ต้องการยกเลิกรายการเหล่านี้หรือไม่ ?"), Title);
}

void frmCashBook::choiceChanged(QObject *list, int index)
{
    auto *combo = static_cast<QComboBox *>(list);
    const int shown = combo == ui->cboShop_0 ? shownCompany_ : shownMonth_;
    if (index < 0 || index == shown) return;
    if (!mayDropUnsaved()) {
        QSignalBlocker block(combo);
        combo->setCurrentIndex(shown);
        return;
    }
    ui->cboShop_1->setCurrentIndex(ui->cboShop_0->currentIndex());
    ui->cboMonth_1->setCurrentIndex(ui->cboMonth_0->currentIndex());
    loadMonth();
}

void frmCashBook::loadMonth()
{
    ui->mfgCashbook->cancelEditor();
    shownCompany_ = ui->cboShop_0->currentIndex();
    shownMonth_ = ui->cboMonth_0->currentIndex();
    grid_.setRows(2);
    stored_ = 0;
    typed_.clear();
    grid_.setRows(3);
    int64_t income = 0, payment = 0, forward = 0;
    bool waits = false;
    if (companyNo() > 0 && !monthKey().isEmpty()) {
        RunOrShowError([&] {
            const auto entries = accounts::LoadMonth(db(), companyNo(), monthKey());
            stored_ = int(entries.size());
            grid_.setRows(FirstEntry + stored_ + 1);
            int r = FirstEntry;
            for (const accounts::CashEntry &e : entries) {
                grid_.setText(r, Date, accounts::StoredDateText(e.date, buddhist()));
                grid_.setText(r, Desc, e.desc);
                grid_.setText(r, Income, formatSatang(e.income));
                grid_.setText(r, Payment, formatSatang(e.payment));
                grid_.setText(r, Other, formatSatang(e.other));
                grid_.setText(r, Comment, e.comment);
                grid_.setText(r, Author, e.user);
                income += e.income;
                payment += e.payment + e.other;
                ++r;
            }
            forward = accounts::BroughtForward(db(), companyNo(), monthKey());
            waits = accounts::ClosingWaits(db(), companyNo(), monthKey());
        });
    }
    ui->lblWaits->setVisible(waits);
    ui->lblUpBalance->setText(formatSatang(forward));
    ui->lblIncome->setText(formatSatang(income));
    ui->lblPayment->setText(formatSatang(payment));
    ui->lblBalance->setText(formatSatang(forward + income - payment));
}

void frmCashBook::cellClicked(int row)
{
    if (row < FirstEntry) return;
    const int last = grid_.rows() - 1;
    if (last >= FirstEntry + stored_ && !grid_.text(last, Desc).isEmpty()) grid_.setRows(grid_.rows() + 1);
}

void frmCashBook::cellEdited(int row, int col, const QString &, const QString &after)
{
    if (col == Date) {
        // The date the box read of what was typed, never its shown text read again.
        const QDate d = ui->dtpBook->date();
        if (!d.isValid()) {
            // Never another date in its place: the clerk is told and corrects it.
            ShowError(err::InvalidValue);
            ui->mfgCashbook->refuseEdit();
            return;
        }
        grid_.setText(row, Date, accounts::PickedDateText(d, ui->dtpBook->buddhist()));
        grid_.setText(row, DateKey, accounts::PickedDateKey(d));
    } else if (col == Income || col == Payment || col == Other) {
        // Read once by the column's kind (a blank cell is 0): the number goes on to the save,
        // the cell only shows it.
        const TypedValue v = ReadDeclared(ui->mfgCashbook->columnKind(col), after, grid_.text(0, col));
        const int64_t satang = toSatang(v.exact);
        typed_[row][size_t(col - Income)] = satang;
        grid_.setText(row, col, formatSatang(satang));
    }
}

std::optional<std::vector<accounts::CashEntry>> frmCashBook::typedEntries()
{
    if (!ui->mfgCashbook->commitEditor() || !DateBoxesConfirmed(this))
        return std::nullopt;  // refused with its message: nothing is stored
    std::vector<accounts::NewCashRow> rows;
    for (int r = FirstEntry + stored_; r < grid_.rows(); ++r)
    {
        const auto typed = typed_.find(r);
        const auto amount = [&](int col) {
            return typed == typed_.end() ? std::optional<int64_t>() : typed->second[size_t(col - Income)];
        };
        rows.push_back({grid_.text(r, DateKey), grid_.text(r, Desc), amount(Income), amount(Payment), amount(Other),
                        grid_.text(r, Comment)});
    }
    if (const int bad = accounts::BadCashRow(rows)) {
        const ErrorText e = errorText(err::InvalidValue);
        Prompt::current().message(e.message + QStringLiteral(" แถวที่ ") + QString::number(stored_ + bad), e.title);
        return std::nullopt;
    }
    auto entries = accounts::EntriesOfNewRows(rows);
    // An entry of another month leaves this month's sheet once stored: the clerk hears where.
    std::vector<accounts::MonthEntry> months;
    for (int i = 0; i < ui->cboMonth_0->count(); ++i)
        months.push_back({ui->cboMonth_0->itemText(i), ui->cboMonth_1->itemText(i)});
    if (const QString ask = accounts::OutsideMonthQuestion(entries, monthKey(), months, buddhist());
        !ask.isEmpty() && !Prompt::current().question(ask, Title))
        return std::nullopt;
    return entries;
}

bool frmCashBook::otherPressLearned(StoreKind kind)
{
    // A press of the other store (a closing before a save, a save before a closing) whose outcome
    // is unknown is learned first: found stored, the sheet shows it so and nothing of it is stored
    // again; still unknown, nothing is pressed. A press of the same store finds its own.
    if (press_.pending() && !press_.token().pendingFor(kind)) press_.learn();
    return !press_.pending() || press_.token().pendingFor(kind);
}

void frmCashBook::save()
{
    if (!otherPressLearned(StoreKind::CashEntries)) return;
    const auto entries = typedEntries();
    if (!entries || entries->empty()) return;
    bool saved = false;
    if (!RunOrShowError([&] {
        // A closed month that takes an entry is closed again, and the months after it follow:
        // the clerk hears which before anything is stored.
        // A month another login closed is not closed again under this login's name: it keeps its
        // figures and waits for its closing, and the question says so.
        const LoginValues &login = App::instance().login;
        const bool administrator = login.UserAdminFlag == QLatin1String("Y");
        const QString ask = accounts::ClosingsQuestion(
            accounts::ClosingsChangedBy(db(), companyNo(), *entries, QString(), login.AccountDisplayName, administrator),
            buddhist());
        if (!ask.isEmpty() && !Prompt::current().question(ask, Title)) return;
        // Message 141: the entries as pressed before 138 are stored, and the sheet shows them so,
        // never as rows still to save.
        press_.run(db(), {}, [&](WriteToken &t) {
            accounts::SaveEntries(db(), companyNo(), login.AccountDisplayName, *entries, administrator, t);
        });
        saved = true;
    }) || !saved)
        return;
    ShowError(err::Saved);
    // The saved rows come back as stored entries, so a second press cannot store them again.
    loadMonth();
}

void frmCashBook::closeMonth()
{
    // The closing holds what the sheet shows: rows typed and not saved yet are stored with it.
    if (!otherPressLearned(StoreKind::MonthClosing)) return;
    const auto entries = typedEntries();
    if (!entries) return;
    try {
        auto changes = accounts::ClosingsChangedBy(db(), companyNo(), *entries, monthKey(),
                                                   App::instance().login.AccountDisplayName,
                                                   App::instance().login.UserAdminFlag == QLatin1String("Y"));
        std::erase_if(changes, [&](const accounts::ClosingChange &c) { return c.monthKey == monthKey(); });
        // Another login's closing is replaced only by an administrator: refused before any question.
        if (!accounts::MayCloseMonth(db(), companyNo(), monthKey(), App::instance().login.AccountDisplayName,
                                     App::instance().login.UserAdminFlag == QLatin1String("Y"))) {
            ShowError(err::NoRights);
            return;
        }
        if (accounts::IsClosed(db(), companyNo(), monthKey())) {
            QString ask = QStringLiteral("เดือนนี้บันทึกสรุปรายได้ไว้แล้ว ต้องการบันทึกแทนของเดิมหรือไม่ ?");
            if (!changes.empty()) ask += QLatin1Char('\n') + accounts::ClosingsQuestion(changes, buddhist());
            if (!Prompt::current().askToDrop(ask, Title)) return;
        } else if (!changes.empty() && !Prompt::current().question(accounts::ClosingsQuestion(changes, buddhist()), Title)) {
            return;
        }
        press_.run(db(), {}, [&](WriteToken &t) {
            accounts::CloseMonth(db(), companyNo(), monthKey(), App::instance().login.AccountDisplayName, *entries,
                                 App::instance().login.UserAdminFlag == QLatin1String("Y"), t);
        });
    } catch (const QvError &e) {
        ShowError(e);
        return;
    }
    ShowError(err::Saved);
    loadMonth();
}

void frmCashBook::print()
{
    if (grid_.rows() <= FirstEntry || grid_.text(FirstEntry, Desc).isEmpty()) {
        ShowError(102);
        return;
    }
    const QString dir = App::instance().programDir;
    RunOrShowError([&] {
        accounts::StageCashBookMonth(db(), dir, companyNo(), monthKey(), buddhist());
        printing::ReportRequest request;
        request.templatePath = printing::ReportTemplatePath(dir, QStringLiteral("rptCashbook"));
        request.parameters = accounts::CashBookParameters(db(), companyNo(), monthKey(),
                                                          App::instance().login.AccountDisplayName, buddhist());
        printing::PreviewReport(dir, request);
    });
}

}  // namespace qv

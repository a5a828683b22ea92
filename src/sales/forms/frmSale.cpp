#include "sales/forms/frmSale.h"

#include "base/forms/DialogFrame.h"
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QTimer>
#include "base/Errors.h"
#include "base/RecordVersion.h"
#include "base/NamedMessage.h"
#include "base/Numeric.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "base/ThaiCalendar.h"
#include "base/forms/ControlArray.h"
#include "base/forms/EntryKeys.h"
#include "base/forms/NumberBox.h"
#include "base/forms/ShowModal.h"
#include "base/forms/StoredText.h"
#include "printing/ReportRun.h"
#include "sales/SaleBill.h"
#include "sales/SaleDocuments.h"
#include "sales/SaleSearch.h"
#include "base/CompanyProfile.h"
#include "sales/SaleStore.h"
#include "sales/SaleTaxInvoice.h"
#include "sales/forms/frmEditQty.h"
#include "sales/forms/frmJobSale.h"
#include "sales/forms/frmSale2.h"
#include "base/forms/WaitCursor.h"
#include "ui_frmSale.h"
#include "base/Press.h"

namespace qv {

namespace {
const QString kDeliveryTitle = QStringLiteral("เลขที่ใบส่งของ");
const QString kQuoteTitle = QStringLiteral("เลขที่ใบเสนอราคา");
const QString kInvoiceTitle = QStringLiteral("เลขที่ใบกำกับภาษี");
const QString kCashBillTitle = QStringLiteral("เลขที่บิลเงินสด");
const QString kStoredBillText = QStringLiteral("บิลนี้บันทึกแล้ว แก้ไขรายการไม่ได้ กรุณากด F2 เพื่อเริ่มบิลใหม่");
const QString kStoredBillTitle = QStringLiteral("บิลที่บันทึกแล้ว");
constexpr int kAddressLines = 2;  // the customer's address shows its first two lines

App &app() { return App::instance(); }
}  // namespace

frmSale::frmSale(QWidget *parent) : QDialog(parent), ui(new Ui::frmSale)
{
    ui->setupUi(this);
    FixDialogFrame(this);
    GatherControls(this, QStringLiteral("cboCustomer"), cboCustomer_);
    GatherControls(this, QStringLiteral("Label3"), label3_);
    // The chosen customer's address and phone, as typed into the customer's record, keep the
    // window's size.
    CapLabel(ui->Label1_2, kAddressLines);
    CapLabel(ui->Label1_3, 1);
    reportFile_ = sales::kPosF12;

    bill_.grid().setEditable([this](int row, int col) {
        return row >= 1 && col == sales::colDesc && sales::BillHasLines(bill_) && !billSaved_;
    });
    ui->mfgSale->setGrid(&bill_.grid());
    ui->mfgSale->setColumnEditor(sales::colDesc, ui->txtEdit);
    // The grid shows the bill's lines: a description edited in place goes to its line.
    connect(ui->mfgSale, &GridView::cellEdited, this, [this](int row, int col, const QString &, const QString &after) {
        if (col == sales::colDesc && !billSaved_) bill_.setDescription(row, after);
    });
    connect(ui->mfgSale, &GridView::cellClicked, this, [this](int row, int col) {
        if (col != sales::colDesc) return;
        if (billSaved_ && row >= 1 && sales::BillHasLines(bill_)) refuseStoredBill();
        else ui->mfgSale->beginEdit();
    });

    EnterMovesFocus(ui->txtCode);
    connect(cboCustomer_[0]->lineEdit(), &QLineEdit::returnPressed, this, &frmSale::searchCustomers);
    connect(cboCustomer_[0], &QComboBox::activated, this, &frmSale::chooseCustomer);
    connect(ui->txtSupply, &QLineEdit::returnPressed, this, &frmSale::searchItems);
    ConnectSavePress(ui->OKButton, [this] { saveAndPrint(); });
    HoldPress(this, billPress_);
    connect(ui->cmdQuote, &QPushButton::clicked, this, &frmSale::quoteButton);
    connect(ui->cmdVat, &QPushButton::clicked, this, &frmSale::vatButton);
    connect(ui->cmdOpen, &QPushButton::clicked, this, &frmSale::openMonthList);
    connect(ui->cmdCommand, &QPushButton::clicked, this, &frmSale::saveNotes);
    connect(ui->cmdAddCustomer, &QPushButton::clicked, this, &frmSale::addCustomer);

    clock_ = new QTimer(this);
    clock_->setInterval(1000);
    connect(clock_, &QTimer::timeout, this, &frmSale::tick);
    qApp->installEventFilter(this);
}

frmSale::~frmSale() { qApp->removeEventFilter(this); }

int frmSale::open(QWidget *parent, RightsCheck refused, Opener customerRegister, Opener billList)
{
    frmSale w(parent);
    w.setRightsCheck(std::move(refused));
    w.setCustomerRegister(std::move(customerRegister));
    w.setBillList(std::move(billList));
    if (!w.load()) return QDialog::Rejected;
    return ShowModal(&w);
}

bool frmSale::load()
{
    const QString grey = QStringLiteral("background-color: rgb(157, 157, 157);");
    ui->OKButton->setStyleSheet(grey);
    ui->cmdQuote->setStyleSheet(grey);
    ui->cmdVat->setStyleSheet(grey);
    ui->OKButton->setText(QStringLiteral("พิมพ์/บันทึก ใบส่งของชั่วคราว\n(F12) กระดาษ 5.5 / (F11) กระดาษ 11"));
    ui->cmdQuote->setText(QStringLiteral("พิมพ์ใบเสนอราคา\n(F4)"));
    ui->cmdVat->setText(QStringLiteral("พิมพ์ใบกำกับภาษี\n(F7)"));
    reportFile_ = sales::kPosF12;
    billSaved_ = false;
    db_ = app().login.DataDbName;
    ui->mfgSale->applyColumnLook();
    docType_ = 2;
    tick();
    clock_->start();
    // A window that cannot read the company's VAT rate prices nothing.
    if (!RunOrShowError([&] { readVatRate(); })) return false;
    // The next number and the notes apart: a counter row another program holds locked keeps the
    // number from showing (its message says so), never the notes from loading.
    {
        const WaitCursor waiting;
        RunOrShowError([&] { showNextNumber(2); });
    }
    {
        const WaitCursor waiting;
        notesRead_ = RunOrShowError([&] {
        notesAsRead_ = sales::ReadSaleNotes(db_, QStringLiteral("1"));
        ui->txtCommand->setPlainText(notesAsRead_);
    });
    }
    return true;
}

void frmSale::tick()
{
    const QDateTime now = QDateTime::currentDateTime();
    label3_[2]->setText(FormatDisplayDate(now.date(), app().settings.buddhistCalendar()));
    label3_[3]->setText(now.time().toString(QStringLiteral("HH:mm:ss")));
}

void frmSale::readVatRate()
{
    // Every line and paper of a bill is priced at the company's VAT rate as it stands when the bill
    // begins, so a rate changed at another desk prices the next bill, never half of one.
    vatRate_ = CompanyVatRate(db_);
    bill_.setVatRate(vatRate_);
    ui->cmdVat->setText(vatRate_ == 0 ? QStringLiteral("พิมพ์บิลเงินสด\n(F7)") : QStringLiteral("พิมพ์ใบกำกับภาษี\n(F7)"));
}

void frmSale::showNextNumber(int type)
{
    QString number;
    if (sales::PreviewDocumentNumber(db_, type, number, app().settings.buddhistCalendar()))
        label3_[1]->setText(number);
    else
        ShowError(err::DocumentNumber);
}

bool frmSale::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress) return false;
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w || w->window() != this) return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    // Inside the description's own editor Delete edits the text; the line command is for the bill.
    QWidget *editor = ui->mfgSale->activeEditor();
    if (key == Qt::Key_Delete && editor && (w == editor || editor->isAncestorOf(w))) return false;
    return runKey(key);
}

void frmSale::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmSale::closeEvent(QCloseEvent *event)
{
    // A bill whose save met message 138 was learned before this (LearnWhenClosed): the window
    // stays with a bill the server could not tell of, and a bill found stored is no bill to drop.
    if (!billSaved_ && sales::BillHasLines(bill_)
        && !Prompt::current().askToDrop(QStringLiteral("บิลขายนี้ยังไม่ได้บันทึก ต้องการละทิ้งรายการหรือไม่ ?"),
                                       QStringLiteral("ยังไม่ได้บันทึกข้อมูล"))) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

bool frmSale::requireLines()
{
    if (sales::BillHasLines(bill_)) return true;
    ShowError(err::TypeMismatch);
    ui->txtCode->setFocus();
    return false;
}

void frmSale::takeTypedDescription()
{
    if (ui->mfgSale->activeEditor()) ui->mfgSale->commitEditor();
}

bool frmSale::runKey(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Delete:
    case Qt::Key_Insert: {
        takeTypedDescription();
        if (!requireLines()) return true;
        if (billSaved_) {  // a stored bill is what was stored until F2
            refuseStoredBill();
            return true;
        }
        if (frmEditQty::open(this, bill_, qtKey == Qt::Key_Delete, vatRate_) == QDialog::Accepted) showTotals();
        return true;
    }
    case Qt::Key_F2:
        newBill();
        return true;
    case Qt::Key_F3:
        if (billList_) billList_(this);
        return true;
    case Qt::Key_F4:
        if (!requireLines()) return true;
        docType_ = 4;
        label3_[0]->setText(kQuoteTitle);
        reportFile_ = sales::kProdQuote;
        saveAndPrint();
        return true;
    case Qt::Key_F9:
    case Qt::Key_F11:
    case Qt::Key_F12:
        if (!requireLines()) return true;
        docType_ = 2;
        reportFile_ = qtKey == Qt::Key_F9 ? sales::kPosF9 : qtKey == Qt::Key_F11 ? sales::kPosF11 : sales::kPosF12;
        saveAndPrint();
        return true;
    case Qt::Key_F7:
        if (!requireLines()) return true;
        printDocument(3, sales::kPosInv, true);
        return true;
    default:
        return false;
    }
}

void frmSale::printDocument(int type, const QString &templateName, bool drawNumber)
{
    docType_ = type;
    if (drawNumber) {
        if (!RunOrShowError([&] {
            if (!taxInvoiceNo_.isEmpty()) {
                label3_[1]->setText(taxInvoiceNo_);  // a reprint carries the invoice's own number
            } else if (billSaved_) {
                // The bill was stored under another number: its invoice gets one now, kept with it.
                try {
                    taxInvoiceNo_ = sales::RecordTaxInvoice(db_, billNo_, invoiceToken_, app().settings.buddhistCalendar(),
                                                             QDateTime::currentDateTime(), sales::NumberSeriesOf(type, vatRate_));
                } catch (const RecordGone &e) {
                    // Deleted at another desk: named by the number the bill shows.
                    throw RecordGone(QStringLiteral("บิล ") + label3_[1]->text(), e.detail());
                }
                label3_[1]->setText(taxInvoiceNo_);
            } else {
                showNextNumber(sales::NumberSeriesOf(type, vatRate_));
            }
        }) && billSaved_)
            return;  // no invoice without its own number
    }
    label3_[0]->setText(vatRate_ == 0 ? kCashBillTitle : kInvoiceTitle);
    reportFile_ = templateName;
    saveAndPrint();
}

void frmSale::saveAndPrint()
{
    if (running_) return;  // the preview of a run is open: no second run
    takeTypedDescription();
    // A bill without a line is no document: refused before a number is drawn or anything stored.
    if (!requireLines()) return;
    running_ = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool storedNow = false;  // this press stored the bill
    try {
        const int type = docType_;
        if (type != 4 && !billSaved_) {
            const sales::PaperCustomer customer = customerShown();
            sales::SaleHeader h;
            h.docType = sales::NumberSeriesOf(type, vatRate_);
            h.customerCode = customer.code;
            h.clockText = label3_[3]->text();
            h.user = app().login.UserCode;
            h.buddhist = app().settings.buddhistCalendar();
            // Message 141: the bill as pressed before 138 is shown stored; the changes since are not.
            const sales::StoredSale stored =
                billPress_.run(db_, pressedNow(), [&](WriteToken &t) { return sales::StoreSale(db_, bill_, h, t); });
            label3_[1]->setText(stored.number);
            billNo_ = stored.billNo;
            if (type == 3 || type == 5) taxInvoiceNo_ = stored.number;
            markStored(customer);
            storedNow = true;
        }
        printPaper(type);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        reportFile_ = sales::kPosF12;
        if (type == 4) {
            // A quotation stores and numbers nothing: the window is back at the delivery note.
            docType_ = 2;
            label3_[0]->setText(kDeliveryTitle);
            if (!billSaved_) showNextNumber(2);
        } else {
            QApplication::restoreOverrideCursor();
            ShowError(err::Saved);
            QApplication::setOverrideCursor(Qt::WaitCursor);
        }
    } catch (const QvError &e) {
        QApplication::restoreOverrideCursor();
        // A bill this press stored whose paper could not be made is told stored first: the clerk
        // prints it again (F12 reprints, never stores twice) instead of ringing the sale up again.
        if (storedNow) ShowError(err::Saved);
        ShowNamedError(e);  // a stock at its column's limit names the material
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    QApplication::restoreOverrideCursor();
    running_ = false;
}

void frmSale::printPaper(int type)
{
    sales::StageSaleDocument(app().programDir, db_, bill_);
    sales::SaleDocumentValues v;
    v.customer = paperCustomer();
    v.number = label3_[1]->text();
    // A stored bill's papers, reprints too, carry the moment it was stored (a tax invoice issued
    // later, the moment it was issued), never the clock's: only a quotation is dated as printed.
    if (billSaved_ && type != 4) {
        const sales::PaperStamp at = sales::StoredPaperStamp(db_, billNo_, type == 3 || type == 5);
        v.dateText = FormatDisplayDate(at.date, app().settings.buddhistCalendar());
        v.timeText = at.time;
    } else {
        v.dateText = label3_[2]->text();
        v.timeText = label3_[3]->text();
    }
    v.accountName = app().login.AccountDisplayName;
    printing::ReportRequest req;
    // The company's VAT rate picks the paper, whichever command chose the template: a company
    // without VAT never hands out a tax invoice.
    req.templatePath = printing::ReportTemplatePath(app().programDir, sales::CounterTemplate(reportFile_, vatRate_));
    req.parameters = sales::SaleReportParameters(type, v);
    req.formulas = sales::SaleReportFormulas(sales::BillTotalsOf(bill_), vatRate_);
    req.zoom100 = true;
    QApplication::restoreOverrideCursor();
    printing::PreviewReport(app().programDir, req);
}

frmSale::PressedBill frmSale::pressedNow() const
{
    PressedBill p;
    p.lines = bill_.lines();
    for (QComboBox *c : cboCustomer_) p.customer << c->currentText();
    p.taxNo = cboCustomer_[0]->property("tag").toString();
    p.paper = customerShown();
    p.discount = ui->txtDiscount->text();
    p.docType = docType_;
    p.reportFile = reportFile_;
    return p;
}

void frmSale::showStoredAsPressed(const StoredRecord &stored, const PressedBill &pressed)
{
    // What is stored is the bill as it was pressed before message 138: the window shows that bill,
    // stored under its number, never the changes since as a bill still to save.
    ui->mfgSale->cancelEditor();
    bill_.setLines(pressed.lines);
    clearCustomer();
    for (size_t i = 0; i < cboCustomer_.size(); ++i) cboCustomer_[i]->addItem(pressed.customer.value(int(i)));
    taxNumbers_ << pressed.taxNo;
    chooseCustomer(0);
    cboCustomer_[0]->setEditText(pressed.customer.value(0));
    ui->txtDiscount->setText(pressed.discount);  // what was typed, not the customer's own
    docType_ = pressed.docType;
    label3_[0]->setText(docType_ == 2 ? kDeliveryTitle : vatRate_ == 0 ? kCashBillTitle : kInvoiceTitle);
    label3_[1]->setText(stored.number);
    billNo_ = stored.key.toInt();
    if (docType_ == 3 || docType_ == 5) taxInvoiceNo_ = stored.number;
    markStored(pressed.paper);
    showTotals();
    // Stored, the bill goes on as a save that was answered does: its paper is shown. A paper
    // that cannot be made is told; the bill stays stored, and F12 prints it again.
    if (!pressed.reportFile.isEmpty()) reportFile_ = pressed.reportFile;
    try {
        printPaper(docType_);
    } catch (const QvError &e) {
        QApplication::restoreOverrideCursor();
        ShowNamedError(e);
    }
    reportFile_ = sales::kPosF12;
}

sales::PaperCustomer frmSale::customerShown() const
{
    sales::PaperCustomer c;
    c.name = cboCustomer_[0]->currentText();
    c.code = cboCustomer_[1]->currentText();
    c.taxNo = cboCustomer_[0]->property("tag").toString();
    c.address = StoredText(ui->Label1_2);
    c.phone = StoredText(ui->Label1_3);
    return c;
}

void frmSale::markStored(const sales::PaperCustomer &customer)
{
    billSaved_ = true;
    storedCustomer_ = customer;
}

sales::PaperCustomer frmSale::paperCustomer() const { return billSaved_ ? storedCustomer_ : customerShown(); }

void frmSale::refuseStoredBill()
{
    Prompt::current().message(kStoredBillText, kStoredBillTitle);
}

void frmSale::showTotals()
{
    RunOrShowError([&] {
        const sales::BillTotals t = sales::BillTotalsOf(bill_);
        const bool lines = sales::BillHasLines(bill_);
        ui->lblTotal_0->setText(lines ? formatMoney(t.total.toDouble()) : QString());
        ui->lblTotal_1->setText(lines ? formatMoney(t.vat.toDouble()) : QString());
    });
}

void frmSale::clearCustomer()
{
    for (QComboBox *c : cboCustomer_) c->clear();
    cboCustomer_[0]->setEditText(QString());
    taxNumbers_.clear();
    cboCustomer_[0]->setProperty("tag", QString());
}

void frmSale::searchCustomers()
{
    RunOrShowError([&] {
        const QString text = cboCustomer_[0]->currentText();
        const std::vector<sales::SaleCustomer> found = sales::FindSaleCustomers(db_, text);
        clearCustomer();
        if (found.empty()) {
            // Nothing of an earlier customer may go onto this bill's documents or price its
            // lines: the bill is a walk-in's until a customer is found.
            ShowStoredText(ui->Label1_2, QString());
            ShowStoredText(ui->Label1_3, QString());
            ui->txtDiscount->clear();
            ShowError(127);
            cboCustomer_[0]->setFocus();
            return;
        }
        for (const sales::SaleCustomer &c : found) {
            cboCustomer_[0]->addItem(c.name);
            cboCustomer_[1]->addItem(c.code);
            cboCustomer_[2]->addItem(c.discount);
            cboCustomer_[3]->addItem(c.address);
            cboCustomer_[4]->addItem(c.phone);
            taxNumbers_ << c.taxNo;
        }
        cboCustomer_[0]->setCurrentIndex(0);
        chooseCustomer(0);
    });
}

void frmSale::chooseCustomer(int index)
{
    if (index < 0 || index >= cboCustomer_[1]->count()) return;
    for (int i = 1; i < 5; ++i) cboCustomer_[size_t(i)]->setCurrentIndex(index);
    ui->txtDiscount->setText(cboCustomer_[2]->currentText());
    ShowStoredText(ui->Label1_2, cboCustomer_[3]->currentText());
    ShowStoredText(ui->Label1_3, cboCustomer_[4]->currentText());
    cboCustomer_[0]->setProperty("tag", taxNumbers_.value(index));
}

void frmSale::searchItems()
{
    // A discount the bill cannot take is named, so the clerk corrects the discount, not the item.
    RunOrShowNamedError([&] {
        if (billSaved_) {
            refuseStoredBill();
            return;
        }
        if (ui->txtCode->text().isEmpty()) {
            ShowError(err::TypeMismatch);
            ui->txtCode->setFocus();
            return;
        }
        if (!sales::BillHasLines(bill_)) readVatRate();  // the bill begins with its first line
        const QString entry = ui->txtSupply->text();
        if (!entry.contains(QLatin1Char('+'))) throw QvError(err::Subscript, QStringLiteral("no + in the entry"));
        const QStringList parts = entry.split(QLatin1Char('+'));
        // A walk-in sale has no customer and so no discount: an empty box counts as none (its
        // declaration, "percent?").
        const double discount = ReadBoxValue(ui->txtDiscount);
        const auto kind = sales::ItemKindOf(int(ReadBoxValue(ui->txtCode)));
        if (!kind) throw QvError(err::TypeMismatch, QStringLiteral("kind"));
        sales::PickContext ctx;
        ctx.kind = *kind;
        ctx.specCode = parts[0];
        ctx.discount = Fixed::fromDouble(discount);
        ctx.vatRate = vatRate_;
        ctx.lengthMultiplier = app().login.LengthMultiplier;
        ctx.lengthUnitLabel = app().login.LengthUnitLabel;
        if (ctx.lengthUnitLabel.isEmpty())
            ctx.lengthUnitLabel = ctx.lengthMultiplier >= 10 ? QStringLiteral("มม.") : QStringLiteral("ซม.");
        if (*kind == sales::ItemKind::Aluminium) {
            const sales::AluSpecInfo info = sales::ReadAluSpec(db_, ctx.specCode);
            ctx.colourName = info.colourName;
            ctx.solidRate = info.solidRate;
            ctx.hollowRate = info.hollowRate;
            ctx.thicknessText = info.thicknessText;
        }
        const bool any = !sales::ListSaleItems(db_, *kind, false, ctx.specCode, parts[1], *kind == sales::ItemKind::Parts).empty();
        if (!any) {
            ShowError(127);
            ui->txtSupply->setFocus();
            return;
        }
        if (frmSale2::open(this, bill_, db_, ctx, parts[1], app().login.LengthUnitLabel) == QDialog::Accepted)
            showTotals();
    });
}

void frmSale::newBill()
{
    // A bill whose save met message 138 may be stored: never offered as one to drop, nor rung up
    // again. While the server cannot say, the bill stays on screen (138 told).
    if (!SettlePresses(this)) return;
    // A new bill clears the lines on screen: while they are not saved, No (keep them) is preset.
    const bool dropsLines = !billSaved_ && sales::BillHasLines(bill_);
    if (!Prompt::current().ask(QStringLiteral("ต้องการเลขที่บิลขายใหม่?"), QStringLiteral("เริ่มแฟ้มใหม่"),
                               dropsLines ? Prompt::Answer::No : Prompt::Answer::Yes))
        return;
    docType_ = 2;
    label3_[0]->setText(kDeliveryTitle);
    ui->txtCode->clear();
    ui->txtSupply->clear();
    ShowStoredText(ui->Label1_2, QString());
    ShowStoredText(ui->Label1_3, QString());
    // The next customer may be a walk-in: the last one's discount must not price his bill.
    ui->txtDiscount->clear();
    ui->lblTotal_0->clear();
    ui->lblTotal_1->clear();
    billSaved_ = false;
    storedCustomer_ = {};
    billNo_ = 0;
    taxInvoiceNo_.clear();
    billPress_.drop();
    invoiceToken_.drop();
    ui->mfgSale->cancelEditor();
    bill_.clear();
    clearCustomer();
    cboCustomer_[0]->setFocus();
    RunOrShowError([&] {
        readVatRate();
        showNextNumber(2);
    });
}

void frmSale::quoteButton()
{
    if (!requireLines()) return;
    docType_ = 4;
    label3_[0]->setText(kQuoteTitle);
    // The rate the lines were priced at picks the paper, so the paper and its lines agree.
    reportFile_ = sales::QuoteButtonTemplate(vatRate_);
    saveAndPrint();
}

void frmSale::vatButton()
{
    if (!requireLines()) return;
    printDocument(5, sales::kPosInv, true);
}

void frmSale::openMonthList()
{
    if (refused_ && refused_(QStringLiteral("mnuReportSale"))) return;
    frmJobSale::open(this);
}

void frmSale::saveNotes()
{
    const WaitCursor waiting;
    RunOrShowError([&] {
        if (notesRead_) {
            notesAsRead_ = sales::WriteSaleNotes(db_, QStringLiteral("1"), ui->txtCommand->toPlainText(), notesAsRead_);
            ui->txtCommand->setPlainText(notesAsRead_);
            return;
        }
        // The box never got the stored notes: they are kept, what was typed goes after them.
        notesAsRead_ = sales::WriteSaleNotesNotRead(db_, QStringLiteral("1"), ui->txtCommand->toPlainText());
        ui->txtCommand->setPlainText(notesAsRead_);
        notesRead_ = true;
    });
}

void frmSale::addCustomer()
{
    if (refused_ && refused_(QStringLiteral("mnuDataCust"))) return;
    if (customerRegister_) customerRegister_(this);
}

}  // namespace qv

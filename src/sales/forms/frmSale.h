#pragma once
#include <QDialog>
#include <array>
#include <functional>
#include <memory>
#include "base/Press.h"
#include "sales/SaleBill.h"
#include "sales/SaleDocuments.h"

class QComboBox;
class QLabel;
class QTimer;

namespace Ui {
class frmSale;
}

namespace qv {

// The counter sale: one bill at a time for a customer served at the counter. The customer is
// found by part of a code or name; items are picked in the search window; the document keys
// (Delete, Insert, F2, F3, F4, F9, F7, F11, F12, tested in that order, live only while this window
// is the active one) and the buttons choose the document and run the save-and-print command.
//
// Storing is one transaction (StoreSale): the number shown is only the next number of the kind
// until the store draws it under lock and shows it; BillSaved turns 1 at the commit, so a failed
// print never stores again. A quotation stores nothing and leaves the window at the delivery note.
// A stored bill is read-only until F2, and every paper of it names the customer it was stored with,
// whoever the customer boxes show since. The F7 key and the tax-invoice button number from one
// series; a tax invoice printed for a bill stored under another number gets its number once, kept
// with the bill, and every later print of the invoice carries it.
class frmSale : public QDialog {
    Q_OBJECT
public:
    explicit frmSale(QWidget *parent = nullptr);
    ~frmSale() override;

    // Loading: captions, grid, the delivery note's next number, the usage notes.
    bool load();
    // The job window's opener (mnuFileSale, b7): `refused` tests a command's right in the job
    // window's rights table and shows message 111 (true: refused); customerRegister opens the
    // customer register and billList F3's list of stored bills (the job history in its sale-bill
    // mode): windows of the parties, which the job window hands in.
    using RightsCheck = std::function<bool(const QString &command)>;
    using Opener = std::function<void(QWidget *owner)>;
    static int open(QWidget *parent, RightsCheck refused, Opener customerRegister, Opener billList);
    void setRightsCheck(RightsCheck refused) { refused_ = std::move(refused); }
    void setCustomerRegister(Opener open) { customerRegister_ = std::move(open); }
    void setBillList(Opener open) { billList_ = std::move(open); }

    sales::SaleBill &bill() { return bill_; }
    int docType() const { return docType_; }
    QString reportFile() const { return reportFile_; }
    bool billSaved() const { return billSaved_; }

    // One command key as the window's keyboard runs it; false for a key that is none of them.
    bool runKey(int qtKey);
    // OKButton: save (when not yet stored) and print with the current type and template.
    void saveAndPrint();
    void searchCustomers();        // Enter in cboCustomer_0
    void chooseCustomer(int index);
    void searchItems();            // Enter in txtSupply
    void newBill();                // F2
    void quoteButton();            // cmdQuote
    void vatButton();              // cmdVat
    void openMonthList();          // cmdOpen
    void saveNotes();              // cmdCommand
    void addCustomer();            // cmdAddCustomer
    // Bill totals into lblTotal_0 / lblTotal_1 after lines changed.
    void showTotals();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The window has no close command of its own: Esc does not close it, the close box does.
    void keyPressEvent(QKeyEvent *event) override;
    // The close box drops a bill with lines that was never stored only when the clerk agrees.
    void closeEvent(QCloseEvent *event) override;

private:
    bool requireLines();
    // A description being typed in place is the line's before a command acts on the bill.
    void takeTypedDescription();
    void printDocument(int type, const QString &templateName, bool drawNumber);
    void readVatRate();
    void showNextNumber(int type);
    // A stored bill is read-only: the clerk is told to start a new one with F2.
    void refuseStoredBill();
    void tick();
    void clearCustomer();
    // The customer as the boxes show him now: the name as typed, the rest as found.
    sales::PaperCustomer customerShown() const;
    // The bill on screen is stored, with `customer` as he stood at the press that stored it.
    void markStored(const sales::PaperCustomer &customer);
    // The customer every paper of the bill names: a bill not stored yet is printed as the boxes
    // show it (the first print of a bill is the print of what is being stored); a stored bill's
    // papers name the customer it was stored with, whatever the boxes hold since.
    sales::PaperCustomer paperCustomer() const;

    std::unique_ptr<Ui::frmSale> ui;
    std::array<QComboBox *, 5> cboCustomer_{};
    std::array<QLabel *, 4> label3_{};
    sales::SaleBill bill_;
    QTimer *clock_ = nullptr;
    QString db_;
    int docType_ = 2;
    int vatRate_ = 0;         // cp_tax of profile 1, read at load: every line and paper
    QString reportFile_;
    bool billSaved_ = false;
    bool notesRead_ = false;  // the notes box holds the stored notes (see saveNotes)
    QString notesAsRead_;     // the stored notes as the box last read or saved them
    int billNo_ = 0;          // js_no of the stored bill
    QString taxInvoiceNo_;    // the tax-invoice number of this bill, once one was printed
    // The customer the stored bill was stored with. Kept here, not read back: the bill stores only
    // the customer's code, a walk-in's typed name nowhere, and the customer's record may change
    // after the bill was stored, while a reprint must say what the first print said.
    sales::PaperCustomer storedCustomer_;
    // The bill as a press sent it: pressed again after changes, the bill found stored as it was
    // then (message 141) is shown as that bill, stored.
    struct PressedBill {
        std::vector<sales::BillLine> lines;
        QStringList customer;  // the texts of the five customer boxes
        QString discount;      // the discount box as typed: the lines were priced at it
        QString taxNo;
        sales::PaperCustomer paper;  // the customer the press stored the bill with
        int docType = 2;
        QString reportFile;          // the paper the press was to print
    };
    // The paper of the bill on screen, `type` its kind, printed from `reportFile_` (a stored bill's
    // carries the moment it was stored). Throws QvError.
    void printPaper(int type);
    PressedBill pressedNow() const;
    void showStoredAsPressed(const StoredRecord &stored, const PressedBill &pressed);
    // The presses that store this bill and its invoice, kept until their outcome is known: a store
    // whose commit went unanswered is found by the next press instead of being stored again, and a
    // bill found stored is shown stored (base/Press.h).
    Press<PressedBill> billPress_{[this](const StoredRecord &s, const PressedBill &p) { showStoredAsPressed(s, p); }};
    WriteToken invoiceToken_;
    bool running_ = false;
    QStringList taxNumbers_;
    RightsCheck refused_;
    Opener customerRegister_;
    Opener billList_;
};

}  // namespace qv

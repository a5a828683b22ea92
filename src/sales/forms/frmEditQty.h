#pragma once
#include <QDialog>
#include <memory>
#include "sales/SaleBill.h"

namespace Ui {
class frmEditQty;
}

namespace qv {

// The sale's line dialog: "line+quantity" changes a line's quantity (mode "i", Insert), "line"
// removes a line (mode "d", Delete). Enter runs the mode on the bill and closes; a refused input
// shows its message and keeps the dialog open with the text as typed; Esc closes with no change.
class frmEditQty : public QDialog {
    Q_OBJECT
public:
    // vatRate: the company's VAT rate, which a changed line's VAT is worked out at.
    frmEditQty(sales::SaleBill &bill, int vatRate, QWidget *parent = nullptr);
    ~frmEditQty() override;
    // The Delete key's captions and mode "d" (the dialog's own are the quantity change's).
    void setDeleteMode();
    // The quantity change of the bill's current line, or its deletion (Delete key).
    static int open(QWidget *parent, sales::SaleBill &bill, bool deleteMode, int vatRate);
    QString mode() const;
    // Enter in txtEditQty.
    void enter();

private:
    std::unique_ptr<Ui::frmEditQty> ui;
    sales::SaleBill &bill_;
    int vatRate_ = 0;
};

}  // namespace qv

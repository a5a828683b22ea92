#pragma once
#include <QDialog>
#include <memory>
#include "base/GridModel.h"
#include "sales/SalePick.h"

namespace Ui {
class frmSale2;
}

namespace qv {

// The counter sale's search list: the catalogue rows of one kind matching the item spec and the
// search text, main stock or off-cuts, and the shared help text. A pick expression typed into
// txtSelect and Enter adds one line to the bill and closes the window; Esc closes it unchanged.
class frmSale2 : public QDialog {
    Q_OBJECT
public:
    frmSale2(sales::SaleBill &bill, QWidget *parent = nullptr);
    ~frmSale2() override;

    // Lists the kind's rows (parts: the opening list) and reads the help text. The context holds
    // the spec, the discount and, for aluminium, the colour and thickness. False after its message.
    bool load(const QString &companyDb, const sales::PickContext &context, const QString &searchText,
              const QString &lengthUnitLabel);
    // Loaded as load says, then shown; Accepted when a line was added to the bill.
    static int open(QWidget *parent, sales::SaleBill &bill, const QString &companyDb, const sales::PickContext &context,
                    const QString &searchText, const QString &lengthUnitLabel);
    GridModel &list() { return list_; }
    // A choice in cboStock: main stock (0) or off-cuts (1), listed again.
    void listStock(int index);
    // Enter in txtSelect; true when a line was added (the window then closes).
    bool pick();
    void saveHelp();

private:
    std::unique_ptr<Ui::frmSale2> ui;
    sales::SaleBill &bill_;
    GridModel list_;
    std::vector<QStringList> rows_;
    QString db_;
    bool notesRead_ = false;  // the notes box holds the stored notes (see saveHelp)
    QString notesAsRead_;     // the stored notes as the box last read or saved them
    QString text_;
    QString unitLabel_;
    sales::PickContext ctx_;
};

}  // namespace qv

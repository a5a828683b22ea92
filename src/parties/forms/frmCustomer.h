#pragma once
// The customer register: list, search, add, and on the chosen row edit, delete (with the
// customer's stored jobs) and the job history. Its openers switch commands off by role.
#include <QDialog>
#include <memory>
#include <vector>
#include "base/GridModel.h"
#include "parties/Customers.h"

class QAction;
class QMenu;

namespace Ui {
class frmCustomer;
}

namespace qv {

class frmCustomer : public QDialog {
    Q_OBJECT
public:
    explicit frmCustomer(QWidget *parent = nullptr);
    ~frmCustomer() override;
    // Reads every customer; false (after its message) when the database cannot be read.
    bool load();
    // The maintenance opener's setting: delete is allowed in this opening.
    void allowDelete(bool allowed) { deleteAllowed_ = allowed; }
    // The job window's customer command: the whole register with delete.
    static void openMaintenance(QWidget *parent, const QString &caption);

    GridModel *customers() { return &grid_; }
    int chosenRow() const { return chosen_; }
    QAction *action(const QString &name) const;
    // The number the chosen row keeps (0 for none).
    int chosenNumber() const;

public slots:
    void chooseRow(int row);               // left button
    void preparePopup();                   // right button: the delete command's state
    void showPopup(const QPoint &global);
    void cmdFind_Click();
    void OKButton_Click();
    void mnuPopEdit_Click();
    void mnuPopDelete_Click();
    void mnuPopHist_Click();
    void mnuLanguageEdit_Click();
    // The entry dialog's add: one row at the end of the list.
    void appendCustomer(const parties::Customer &c);

private:
    void fill(const std::vector<parties::Customer> &rows);
    void writeRow(int row, const parties::Customer &c);
    void number();
    bool requireRow();

    std::unique_ptr<Ui::frmCustomer> ui;
    GridModel grid_;
    std::vector<int> numbers_;  // cs_no of each data row (index row - 1)
    QMenu *mnuPop_ = nullptr;
    int chosen_ = 0;
    bool deleteAllowed_ = false;
    int protectedNumber_ = 0;  // the lowest number of the full list: never deleted
};

}  // namespace qv

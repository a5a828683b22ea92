#pragma once
// The supplier register: list, add, and on the chosen row edit and delete.
#include <QDialog>
#include <functional>
#include <memory>
#include <vector>
#include "base/GridModel.h"
#include "parties/Suppliers.h"

class QAction;
class QMenu;

namespace Ui {
class frmSupplier;
}

namespace qv {

class frmSupplier : public QDialog {
    Q_OBJECT
public:
    explicit frmSupplier(QWidget *parent = nullptr);
    ~frmSupplier() override;
    // The job window's command: the window under the caption, shown modally once loaded.
    static int open(QWidget *parent, const QString &caption);
    // Reads every supplier; false (after its message) when the database cannot be read.
    bool load();
    GridModel *suppliers() { return &grid_; }
    QAction *action(const QString &name) const;
    int chosenNumber() const;

public slots:
    void chooseRow(int row);
    void OKButton_Click();
    void mnuPopupEdit_Click();
    void mnuPopupDel_Click();
    void appendSupplier(const parties::Supplier &s);

private:
    // The list read again from what is stored now, with the supplier `number` chosen when listed.
    void readAgain(int number);
    // Reads every supplier into the list; throws when the database cannot be read.
    void list();
    void number();
    bool requireRow();

    std::unique_ptr<Ui::frmSupplier> ui;
    GridModel grid_;
    std::vector<int> numbers_;
    std::vector<qint64> versions_;  // the version each row was read at (index row - 1)
    QMenu *mnuPopup_ = nullptr;
    int chosen_ = 0;
};

}  // namespace qv

#pragma once
// The client-credit registry: every entry of every company with its search, the add command and
// the entry opened by a double-click. The list masks the reporter of entries of other logins.
#include <QDialog>
#include <memory>
#include <vector>
#include "base/GridModel.h"
#include "parties/Credit.h"

namespace Ui {
class frmCredit;
}

namespace qv {

class frmCredit : public QDialog {
    Q_OBJECT
public:
    explicit frmCredit(QWidget *parent = nullptr);
    ~frmCredit() override;
    // The job window's command: the window under its own caption, shown modally once loaded.
    static int open(QWidget *parent);
    // Lists every entry; false (after its message) when the account database cannot be read.
    bool load();
    GridModel *list() { return &grid_; }
    int selectedNumber() const { return selected_; }

public slots:
    void cmdSearch_Click();
    void cmdAdd_Click();
    void chooseRow(int row);
    void openSelected();

private:
    void fill(const std::vector<parties::CreditListRow> &rows);
    // The entries the search box finds, read into the list; throws when they cannot be read.
    void readList();

    std::unique_ptr<Ui::frmCredit> ui;
    GridModel grid_;
    int selected_ = 0;
};

}  // namespace qv

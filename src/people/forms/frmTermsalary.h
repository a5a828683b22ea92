#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class frmTermsalary;
}

namespace qv {

// The pay cut-off day of the month: the days of a February offered, any day to 31 typed.
class frmTermsalary : public QDialog {
    Q_OBJECT
public:
    explicit frmTermsalary(QWidget *parent = nullptr);
    ~frmTermsalary() override;
    bool load();

private:
    void save();
    std::unique_ptr<Ui::frmTermsalary> ui;
};

}  // namespace qv

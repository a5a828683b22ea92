#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class frmJobPicker;
}

namespace qv {

// The least customer-and-job picker: the customer of a first save, or a stored job of a customer
// to reopen. It stands in for the customer list and the job history until those windows exist.
class frmJobPicker : public QDialog {
    Q_OBJECT
public:
    enum class Mode { SaveCustomer, OpenJob };
    explicit frmJobPicker(Mode mode, QWidget *parent = nullptr);
    ~frmJobPicker() override;
    // Lists the customers; on a failure shows its message and returns false.
    bool load();
    // Selects a customer by its row (the jobs of that customer are listed when opening a job).
    void chooseCustomer(int row);
    void chooseJob(int row);
    // The choice after OK (empty / 0 before).
    QString customerId() const { return customerId_; }
    int jobNo() const { return jobNo_; }

public slots:
    void OKButton_Click();

private:
    std::unique_ptr<Ui::frmJobPicker> ui;
    Mode mode_;
    QString customerId_;
    int jobNo_ = 0;
};

}  // namespace qv

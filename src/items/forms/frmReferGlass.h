#pragma once
// The reference dialog of the glass production sheet: six header texts, typed or partly taken
// from a saved job through the job picker. Confirming fills PrintHead1-PrintHead7 ("-" for an
// empty field); cancelling, by the button or the close box, makes the opener print nothing.
#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class frmReferGlass;
}

namespace qv::items {

class frmReferGlass : public QDialog {
    Q_OBJECT
public:
    // The job picker that cmdRefer opens (the customer list as a picker, from the job window): it
    // fills the dialog through fillFromPickedJob. Without one the search button does nothing.
    using JobPicker = std::function<void(frmReferGlass &)>;
    explicit frmReferGlass(JobPicker picker = {}, QWidget *parent = nullptr);
    ~frmReferGlass() override;

    // The job list's pick (the picker's letter "G"): quotation number, job name, job date as listed,
    // the first item's aluminium colour name, the account that saved the job and its customer.
    void fillFromPickedJob(const QString &quotationNo, const QString &jobName, const QString &jobDate,
                           const QString &material, const QString &savedBy, const QString &customerId);

    // The opener (cmdGlsTemper): shows the dialog; true when confirmed, with the picked job's
    // date in jobDate (the button's tag) and its customer in customerId (empty when no job was
    // picked); false after a cancel. This one has no job picker.
    static bool open(QString &jobDate, QString &customerId, QWidget *parent = nullptr);
    // The opener with the job picker behind the search button, as the glass sheet asks for it.
    static std::function<bool(QString &jobDate, QString &customerId, QWidget *parent)> opener(JobPicker picker);

private:
    void OKButton_Click();
    std::unique_ptr<Ui::frmReferGlass> ui;
    QString jobDate_;  // tag of txtRefer(1)
    QString savedBy_;  // tag of OKButton
    QString customerId_;  // the customer of the job picked last
    bool confirmed_ = false;
    JobPicker picker_;
};

}  // namespace qv::items

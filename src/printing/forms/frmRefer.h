#pragma once
// The print reference dialog ("ระบุเอกสารอ้างอิงสำหรับพิมพ์เอกสาร"): reference document, project
// and material for a document's header, typed or fetched from a saved job through the job
// picker. OK hands the texts back ("-" for an empty one) and sets PrintHead1..4 of the job
// state; the cancel button and the close box both cancel, and a cancelled dialog stops the print
// that opened it.
#include <QDialog>
#include <functional>
#include <memory>
#include <optional>
#include "printing/JobDocuments.h"

namespace Ui { class frmRefer; }

namespace qv::printing {

class frmRefer;
// The job picker behind the search button (the customer list as a picker, then its job list): it
// fills the dialog through fillFromJob when a job is picked. The shell makes it; a print that asks
// for a reference takes it from its opener.
using ReferJobPicker = std::function<void(frmRefer &)>;

class frmRefer : public QDialog {
    Q_OBJECT
public:
    explicit frmRefer(QWidget *parent = nullptr, ReferJobPicker picker = {});
    ~frmRefer() override;

    // The opener's fee percent for the hidden fee box (the bill of quantities' print).
    void setFee(const QString &fee);
    // What the job picker fills in from a picked job; the fields stay editable.
    void fillFromJob(const QString &quotationNo, const QString &jobName, const QString &jobDate,
                     const QString &material, const QString &savedBy);
    const std::optional<ReferResult> &result() const { return result_; }

    // Shows the dialog with its job picker, a caption (empty: its own) and a fee; nullopt when
    // cancelled.
    static std::optional<ReferResult> ask(QWidget *parent, const ReferJobPicker &picker,
                                          const QString &caption = QString(), const QString &fee = QString());

    // The cancel button and the close box (QDialog's close goes through reject).
    void reject() override;

private:
    void cmdRefer_Click();
    void OKButton_Click();

    std::unique_ptr<Ui::frmRefer> ui;
    ReferJobPicker picker_;
    QString savedBy_;     // tag of OKButton
    QString pickedDate_;  // tag of txtRefer(1)
    std::optional<ReferResult> result_;
};

}  // namespace qv::printing

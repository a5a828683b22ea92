#pragma once
// The calculation-detail window: one item's calculation line by line, the lines the run reckoned
// (handed in, never saved) shown in the grid model the run filled and printed with rptCalcDetail. Its caption
// is the item's heading ("<design id> - <name> ขนาด <w>x<h> <unit>").
#include <QDialog>
#include <memory>
#include "base/GridModel.h"
#include "engine/CalcDetail.h"

namespace Ui { class frmCalcDetail; }
namespace qv::job { class JobWorkspace; }

namespace qv::printing {

class frmCalcDetail : public QDialog {
    Q_OBJECT
public:
    frmCalcDetail(GridModel &detail, engine::CalcDetailLines lines, const QString &caption, QWidget *parent = nullptr);
    ~frmCalcDetail() override;

    // Shows the item's detail modally (the job window's calculation-detail pop-up). job: the job
    // the item belongs to; while a row of it waits for a price run the print refuses as every
    // print of the job's money does (job::RefuseIfRunNeeded: 103 naming the row and the run).
    static void showDetail(QWidget *parent, GridModel &detail, engine::CalcDetailLines lines, const QString &caption,
                           const job::JobWorkspace *job = nullptr);
    void setJob(const job::JobWorkspace *job) { job_ = job; }

private:
    void cmdPrintCalc_Click();

    std::unique_ptr<Ui::frmCalcDetail> ui;
    GridModel &detail_;
    engine::CalcDetailLines lines_;
    const job::JobWorkspace *job_ = nullptr;
};

}  // namespace qv::printing

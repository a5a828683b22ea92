#pragma once
// The job history: one customer's stored jobs, with their comments and the removal of one job;
// a double-click picks the job for the picker opening the window belongs to. Opened for the sale
// bills (the counter sale's F3) it lists the stored sale bills instead, read only: a bill is no
// job, so there a click, a double-click and the delete do nothing.
#include <QDialog>
#include <memory>
#include <vector>
#include "base/GridModel.h"
#include "parties/JobHistory.h"

class QMenu;

namespace Ui {
class frmJobHistory;
}

namespace qv {

namespace parties {
class JobPicker;
}

class frmJobHistory : public QDialog {
    Q_OBJECT
public:
    struct Args {
        QString customerCode;   // the customer whose jobs are listed (cs_id)
        bool saleBills = false; // the stored sale bills instead of a customer's jobs
    };
    explicit frmJobHistory(const Args &args, QWidget *parent = nullptr);
    ~frmJobHistory() override;
    // The list of args under the caption, shown modally once loaded; a double-click hands its
    // job to picker (none: a double-click does nothing). Accepted when a job was picked.
    static int open(QWidget *parent, const Args &args, const QString &caption,
                    parties::JobPicker *picker = nullptr);
    // Reads the list of its mode; false (after its message) when it cannot be read.
    bool load();
    // The picker opening a double-click hands its job to (none: a double-click does nothing).
    void setPicker(parties::JobPicker *picker) { picker_ = picker; }

    bool saleBills() const { return saleBills_; }
    GridModel *list() { return &grid_; }
    int currentRow() const { return current_; }
    QString comment() const;

    // MouseWheel of the shared wheel protocol.
    void MouseWheel(int mouseKeys, int rotation, int xpos, int ypos);

public slots:
    void chooseRow(int row);   // left button: current row and its comment
    void pickRow(int row);     // double-click
    void cmdDel_Click();
    void mnuLanguageEdit_Click();

private:
    // The jobs listed again as stored now, no comment shown (a row gone at another desk).
    void readJobsAgain();
    void fillJobs(const std::vector<parties::StoredJob> &rows);
    void fillBills(const std::vector<parties::SaleBillRow> &rows);

    std::unique_ptr<Ui::frmJobHistory> ui;
    Args args_;
    GridModel grid_;
    std::vector<parties::StoredJob> jobs_;  // the job list's rows (index row - 1)
    QMenu *mnuPopJobList_ = nullptr;
    parties::JobPicker *picker_ = nullptr;
    bool saleBills_ = false;
    int current_ = 0;
};

}  // namespace qv

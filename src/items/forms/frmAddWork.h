#pragma once
// The extra-charge dialog: a description, a quantity and a value per unit become one row of the
// job with an "ext" item code (items/ItemRows): the dialog gives the row's record.
#include <QDialog>
#include <QStringList>
#include <memory>
#include <optional>
#include "items/ItemRows.h"

namespace Ui {
class frmAddWork;
}
namespace qv::job {
class JobWorkspace;
}

namespace qv::items {

class frmAddWork : public QDialog {
    Q_OBJECT
public:
    // rows: the job's rows (JobWorkspace::itemInputs).
    explicit frmAddWork(const JobRows &rows, QWidget *parent = nullptr);
    ~frmAddWork() override;
    // The row OK gave the job; none when OK wrote nothing.
    const std::optional<RowWrite> &rowWrite() const { return rowWrite_; }

    // Opened on the charge of item row `row`: its description, quantity, mode and value (`value`,
    // the charge's value as the price run takes it) in the boxes, the caption and the OK button
    // saying "แก้ไขรายการที่ n". OK with nothing altered writes nothing; otherwise the charge is written
    // over that row.
    void loadRow(int row, const QString &value);

    // The item pop-up's mnuPopAddWork: the dialog with the command's caption; the row written is
    // unpriced, so the next price run prices it. True when a row was written.
    static bool open(job::JobWorkspace &ws, const QString &caption, QWidget *parent = nullptr);
    // The item pop-up's edit of an extra-charge row. True when the row changed.
    static bool openEdit(job::JobWorkspace &ws, int row, QWidget *parent = nullptr);

private:
    void OKButton_Click();
    QStringList boxTexts() const;
    std::unique_ptr<Ui::frmAddWork> ui;
    const JobRows &rows_;
    std::optional<RowWrite> rowWrite_;
    int editRow_ = 0;
    QStringList loaded_;  // what the boxes showed the edited charge with
};

}  // namespace qv::items

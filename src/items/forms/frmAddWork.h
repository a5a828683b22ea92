#pragma once
// The extra-charge dialog: a description, a quantity and a value per unit become one row of the
// item grid with an "ext" item code (items/ItemRows), in place of the totals row.
#include <QDialog>
#include <memory>
#include "base/GridModel.h"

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
    explicit frmAddWork(GridModel &mfgPrice, QWidget *parent = nullptr);
    ~frmAddWork() override;
    int writtenRow() const { return writtenRow_; }

    // The item pop-up's mnuPopAddWork: the dialog with the command's caption; the row written is
    // unpriced, so the next price run prices it. True when a row was written.
    static bool open(job::JobWorkspace &ws, const QString &caption, QWidget *parent = nullptr);

private:
    void OKButton_Click();
    std::unique_ptr<Ui::frmAddWork> ui;
    GridModel &mfgPrice_;
    int writtenRow_ = 0;
};

}  // namespace qv::items

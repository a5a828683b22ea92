#pragma once
// The off-cut entry dialog: each press of "เพิ่มรายการ" appends one new row to the price window's
// off-cut grid (profile of the group DialogArgNo, thickness, length in the login's unit, count,
// place) with the colour DialogArgText it is added under. Nothing is stored here: the price
// window's save checks and stores the rows.
#include <QDialog>
#include <memory>

#include "base/GridModel.h"

namespace Ui {
class frmAluNoFull;
}

namespace qv::catalogue {

class frmAluNoFull : public QDialog {
    Q_OBJECT
public:
    frmAluNoFull(GridModel &stockGrid, QWidget *parent = nullptr);
    ~frmAluNoFull() override;
    // False when loading failed (the failure was shown); the opener then does not show it.
    bool loaded() const { return loaded_; }

    std::unique_ptr<Ui::frmAluNoFull> ui;

private:
    void addRow();
    GridModel &grid_;
    QString colour_;
    bool loaded_ = false;
};

}  // namespace qv::catalogue

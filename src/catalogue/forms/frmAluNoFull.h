#pragma once
// The off-cut entry dialog: each press of "เพิ่มรายการ" appends one new row to the price window's
// off-cut grid (profile of the group chosen there, thickness, length in the login's unit, count,
// place) with the colour it is added under. Nothing is stored here: the price window's save
// checks and stores the rows.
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
    // group: the profile group (ag_no); colour: the colour id new rows are added under.
    frmAluNoFull(GridModel &stockGrid, int group, const QString &colour, QWidget *parent = nullptr);
    ~frmAluNoFull() override;
    // The price window's add button: the dialog for the group and colour, shown modally once loaded.
    static int open(QWidget *parent, GridModel &stockGrid, int group, const QString &colour);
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

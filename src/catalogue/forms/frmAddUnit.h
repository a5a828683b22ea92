#pragma once
// Adds one unit of count for parts, with the way a part's quantity is worked out in it.
#include <QDialog>
#include <memory>
#include "base/Press.h"

namespace Ui {
class frmAddUnit;
}

namespace qv::catalogue {

class frmAddUnit : public QDialog {
    Q_OBJECT
public:
    explicit frmAddUnit(QWidget *parent = nullptr);
    ~frmAddUnit() override;
    // False (after its message) when the units cannot be read.
    bool load();
    // What the part editor's "เพิ่มหน่วยนับ" does: load, then show modally.
    static int showModal(QWidget *parent);

private:
    void save();
    std::unique_ptr<Ui::frmAddUnit> ui;
    // The press that stores, kept until its outcome is known; found stored, the dialog closes as after a save
    // (base/Press.h).
    Press<> press_;
};

}  // namespace qv::catalogue

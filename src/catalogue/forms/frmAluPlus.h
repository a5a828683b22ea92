#pragma once
// The off-cut allowance dialog: the company's one aluplus value, shown and typed in the login's
// unit, stored in centimetres.
#include <QDialog>
#include <memory>
#include "base/Press.h"

namespace Ui {
class frmAluPlus;
}

namespace qv::catalogue {

class frmAluPlus : public QDialog {
    Q_OBJECT
public:
    explicit frmAluPlus(QWidget *parent = nullptr);
    // Shown once its rows are read.
    static int open(QWidget *parent);
    ~frmAluPlus() override;
    bool loaded() const { return loaded_; }

    std::unique_ptr<Ui::frmAluPlus> ui;

private:
    void save();
    bool load();
    bool loaded_ = false;
    qint64 version_ = 0;  // the allowance's version read with the figure shown: the save claims it
    // The press that saves, kept until its outcome is known (base/Press.h).
    Press<> press_{[](const StoredRecord &, std::monostate) {}};
};

}  // namespace qv::catalogue

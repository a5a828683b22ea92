#pragma once
// The unit-of-length dialog: centimetres or millimetres for every login of the company (its
// db2go rows); the logins read it at their next start (message 117).
#include <QDialog>
#include <memory>

#include "catalogue/AluPrices.h"

namespace Ui {
class frmMetre;
}

namespace qv::catalogue {

class frmMetre : public QDialog {
    Q_OBJECT
public:
    explicit frmMetre(QWidget *parent = nullptr);
    ~frmMetre() override;

    std::unique_ptr<Ui::frmMetre> ui;

private:
    void save();
};

}  // namespace qv::catalogue

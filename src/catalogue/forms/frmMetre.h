#pragma once
// The unit-of-length dialog: centimetres or millimetres for every login of the company (its
// db2go rows); the logins read it at their next start (message 117). Saved at the version the
// window read: a unit chosen at another desk since is refused (140, naming who and when), and the
// clerk may read it again.
#include <QDialog>
#include <memory>

#include "base/Press.h"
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
    void showUnit(const QString &label);
    void save();
    LengthUnitRead read_;  // the company's logins and the unit's versions read: the save claims them
    // The press that saves, kept until its outcome is known; it is asked in the account's books,
    // where the unit is kept.
    Press<> press_;
};

}  // namespace qv::catalogue

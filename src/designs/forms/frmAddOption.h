#pragma once
#include <QDialog>
#include <memory>
#include "base/Press.h"

namespace Ui {
class frmAddOption;
}

namespace qv {

// Adds a design option for the work type's group or for every group, in every target database.
class frmAddOption : public QDialog {
    Q_OBJECT
public:
    frmAddOption(QWidget *parent, const QString &jobTypeCode);
    ~frmAddOption() override;
    void okClicked();  // OKButton
    bool saved() const { return saved_; }
    // The option choice's dialog: true when an option was added (message 0 shown after it closed).
    static bool ask(QWidget *parent, const QString &jobTypeCode);

private:
    std::unique_ptr<Ui::frmAddOption> ui;
    QString jobTypeCode_;
    bool saved_ = false;
    Press<> press_;  // a press not known stored everywhere yet: the next press finishes it

};

}  // namespace qv

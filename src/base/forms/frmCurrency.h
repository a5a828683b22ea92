#pragma once
// The rounding step of prices per set: none, whole tens or whole hundreds.
#include <QDialog>
#include <memory>
#include "base/Press.h"
#include "base/Rounding.h"

class QRadioButton;

namespace Ui {
class frmCurrency;
}

namespace qv {

class frmCurrency : public QDialog {
    Q_OBJECT
public:
    explicit frmCurrency(QWidget *parent = nullptr);
    ~frmCurrency() override;
    // The job window's command: the window under the caption, shown modally once loaded.
    static int open(QWidget *parent, const QString &caption);
    // Selects the stored step's option; on a failure shows its message and returns false.
    bool load();
    QRadioButton *option(int i) const { return optCurrency_[i]; }
    // The step of the selected option (0 when none is selected).
    int selectedStep() const;

public slots:
    void save();  // OKButton

private:
    std::unique_ptr<Ui::frmCurrency> ui;
    QRadioButton *optCurrency_[3] = {};
    RoundingStepRead read_;  // the step shown with its row's key and version: the save claims it
    // The press that saves, kept until its outcome is known (base/Press.h).
    Press<> press_{[](const StoredRecord &, std::monostate) {}};
};

}  // namespace qv

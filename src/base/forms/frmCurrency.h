#pragma once
// The rounding step of prices per set: none, whole tens or whole hundreds.
#include <QDialog>
#include <memory>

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
};

}  // namespace qv

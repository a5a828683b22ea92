#pragma once
// The dialog that adds a catalogue group. Its kind is the shared MaterialType the opener set
// ("A", "C", "F" or "P"); the opener enables chkSystem for kind A. The save writes the group into
// every target database of the login (the maintainer's whole group), with the columns of a new
// frame group, and stops at the first failure with the plain message box.
#include <QDialog>
#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace Ui {
class frmProfileName;
}

namespace qv::catalogue {

class frmProfileName : public QDialog {
    Q_OBJECT
public:
    explicit frmProfileName(QWidget *parent = nullptr);
    ~frmProfileName() override;

    QLineEdit *txtProfileName = nullptr;
    QCheckBox *chkSystem = nullptr;
    QPushButton *OKButton = nullptr;

    // Number the last successful save used (0 before).
    qint64 savedGroupNumber() const { return savedNumber_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void OKButton_Click();
    std::unique_ptr<Ui::frmProfileName> ui;
    bool loaded_ = false;
    qint64 savedNumber_ = 0;
    qint64 pendingNumber_ = 0;  // number of a save that failed part-way; the next save repeats it
};

}  // namespace qv::catalogue

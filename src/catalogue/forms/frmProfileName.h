#pragma once
// The dialog that adds a catalogue group of a kind ("A", "C", "F" or "P"); its opener enables
// chkSystem for kind A. The save writes the group into
// every target database of the login (the maintainer's whole group), with the columns of a new
// frame group, and stops at the first failure with the plain message box.
#include <QDialog>

#include "base/Press.h"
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
    explicit frmProfileName(const QString &kind, QWidget *parent = nullptr);
    ~frmProfileName() override;
    // The group editors' "new group" entry: the dialog for the kind, shown modally. The number
    // of the group it saved, 0 when none.
    static qint64 open(QWidget *parent, const QString &kind);

    QLineEdit *txtProfileName = nullptr;
    QCheckBox *chkSystem = nullptr;
    QPushButton *OKButton = nullptr;

    // Number the last successful save used (0 before).
    qint64 savedGroupNumber() const { return savedNumber_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void OKButton_Click();
    static QStringList targets();
    std::unique_ptr<Ui::frmProfileName> ui;
    QString kind_;
    bool loaded_ = false;
    qint64 savedNumber_ = 0;
    Press<> press_;  // a save that failed part way: its number and where it stored the group
};

}  // namespace qv::catalogue

#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace qv {

class mdiMain;

// The first window: proposes the last login name, checks a login against the account database
// and hands over to the main window.
class frmLogin : public QDialog {
    Q_OBJECT
public:
    explicit frmLogin(QWidget *parent = nullptr);
    // The main window opened by a successful login (null before).
    mdiMain *mainWindow() const { return main_; }

private slots:
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    void load();
    QLineEdit *txtUserName;
    QLineEdit *txtPassword;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;
    mdiMain *main_ = nullptr;
};

}  // namespace qv

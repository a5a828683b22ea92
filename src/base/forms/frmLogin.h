#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class frmLogin;
}

namespace qv {

class mdiMain;

// The first window: proposes the last login name, checks a login against the account database
// and hands over to the main window.
class frmLogin : public QDialog {
    Q_OBJECT
public:
    explicit frmLogin(QWidget *parent = nullptr);
    ~frmLogin() override;
    // The main window opened by a successful login (null before).
    mdiMain *mainWindow() const { return main_; }

private slots:
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    void load();
    // The hand-over after a successful login: the main window with its status bar.
    void openMainWindow();
    std::unique_ptr<Ui::frmLogin> ui;
    mdiMain *main_ = nullptr;
};

}  // namespace qv

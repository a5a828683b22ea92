#pragma once
#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class frmLogin;
}

namespace qv {

// What a successful login opens. The program sets it (the main window belongs to a later layer
// than the login); it returns the shown main window, or null when there is none.
using LoginHandOver = std::function<QWidget *()>;
void SetLoginHandOver(LoginHandOver handOver);

// The first window: proposes the last login name, checks a login against the account database
// and hands over to the main window.
class frmLogin : public QDialog {
    Q_OBJECT
public:
    explicit frmLogin(QWidget *parent = nullptr);
    ~frmLogin() override;
    // The main window opened by a successful login (null before).
    QWidget *mainWindow() const { return main_; }

private slots:
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    void load();
    std::unique_ptr<Ui::frmLogin> ui;
    QWidget *main_ = nullptr;
};

}  // namespace qv

#pragma once
// Rights and password of one login: the denied rights are ticked in a grid and stored in d2_alth;
// a new password is stored as an Argon2id hash.
#include <QDialog>
#include <memory>
#include "base/GridModel.h"
#include "base/Press.h"

class QGroupBox;
class QLineEdit;

namespace Ui {
class frmUser;
}

namespace qv {

class GridView;

class frmUser : public QDialog {
    Q_OBJECT
public:
    // login: the login whose rights or password the window changes.
    explicit frmUser(const QString &login, QWidget *parent = nullptr);
    ~frmUser() override;

    // The users list's commands: mode "P" edits the rights of login, "C" changes its password;
    // name is the user's name shown beside it. Nothing is shown when loading failed.
    static int open(QWidget *parent, const QString &mode, const QString &login, const QString &name);

    // Fills the rights grid for the login; on a failure shows its message and returns
    // false (the opener then does not show the window).
    bool load();
    // "P" edit rights, "C" change password (UserFormMode).
    void setMode(const QString &mode) { mode_ = mode; }
    QString mode() const { return mode_; }

    QLineEdit *txtUser(int i) const { return txtUser_[i]; }
    QGroupBox *frame2() const;
    GridModel *permissions() { return &grid_; }
    GridView *permissionView() const;

public slots:
    void save();  // cmdSave

private:
    void saveRights();
    void savePassword();
    // The rights catalogue with the login's denied rights marked, as stored now.
    void fillRights();

    std::unique_ptr<Ui::frmUser> ui;
    QString login_;
    QString mode_;
    QLineEdit *txtUser_[4] = {};
    GridModel grid_;
    qint64 version_ = 0;  // the login's deny list's version as read: the save claims it
    // The press that saves the rights, kept until its outcome is known (base/Press.h).
    Press<> press_{[](const StoredRecord &, std::monostate) {}};
};

}  // namespace qv

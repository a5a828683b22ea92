#pragma once
// Rights and password of one login: the denied rights are ticked in a grid and stored in d2_alth;
// a new password is stored as an Argon2id hash.
#include <QDialog>
#include "base/GridModel.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace qv {

class GridView;

class frmUser : public QDialog {
    Q_OBJECT
public:
    explicit frmUser(QWidget *parent = nullptr);

    // Fills the rights grid for App's SelectedKey; on a failure shows its message and returns
    // false (the opener then does not show the window).
    bool load();
    // "P" edit rights, "C" change password (UserFormMode).
    void setMode(const QString &mode) { mode_ = mode; }
    QString mode() const { return mode_; }

    QLineEdit *txtUser(int i) const { return txtUser_[i]; }
    QGroupBox *frame2() const { return frame2_; }
    GridModel *permissions() { return &grid_; }
    GridView *permissionView() const { return mfgPermission_; }

public slots:
    void save();  // cmdSave

private:
    void saveRights();
    void savePassword();

    QString mode_;
    QLineEdit *txtUser_[4] = {};
    QGroupBox *frame2_ = nullptr;
    GridView *mfgPermission_ = nullptr;
    QComboBox *cboPermis_ = nullptr;
    QPushButton *cmdSave_ = nullptr;
    GridModel grid_;
};

}  // namespace qv

#pragma once
// The logins of the current company database; its pop-up menu opens the rights and password
// window for the chosen login, or (for the maintainer) takes the login out of its group.
#include <QDialog>
#include <memory>
#include "base/GridModel.h"
#include "base/Rights.h"

class QAction;
class QMenu;

namespace Ui {
class frmListUser;
}

namespace qv {

class GridView;

class frmListUser : public QDialog {
    Q_OBJECT
public:
    explicit frmListUser(QWidget *parent = nullptr);
    ~frmListUser() override;
    // The job window's command: the window under its own caption, shown modally once loaded.
    static int open(QWidget *parent);
    // Reads the list; on a failure shows its message and returns false.
    bool load();

    GridModel *users() { return &grid_; }
    int chosenRow() const { return chosen_; }
    // The login of the chosen row (empty before a row is chosen).
    QString chosenLogin() const { return chosen_ >= 1 ? grid_.text(chosen_, 0) : QString(); }
    QMenu *popup() const { return mnuPopup_; }
    QAction *action(const QString &name) const;

public slots:
    void chooseRow(int row);                // left button
    void preparePopup();                    // right button: command states
    void showPopup(const QPoint &global);   // preparePopup + pop up the menu
    void permit();                          // mnuPopupPermit
    void changePassword();                  // mnuPopupPwd
    void exitGroup();                       // mnuPopupExitGroup
    void editLanguage();                    // mnuLanguageEdit

private:
    bool requireRow();

    std::unique_ptr<Ui::frmListUser> ui;
    GridModel grid_;
    QMenu *mnuPopup_ = nullptr;
    QAction *mnuPopupPermit_ = nullptr;
    QAction *mnuPopupPwd_ = nullptr;
    QAction *mnuPopupExitGroup_ = nullptr;
    QAction *mnuLanguageEdit_ = nullptr;
    int chosen_ = 0;
};

}  // namespace qv

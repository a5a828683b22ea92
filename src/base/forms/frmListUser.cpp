/*
 * Lists the company's users and runs the pop-up commands on one chosen row. Both mouse buttons set
 * chosen_ through chooseRow; the right button then has preparePopup set the command states before
 * the menu opens. Row 0 is the heading, so chosen_ at 0 means that no user is chosen. The commands
 * read the login and name from the grid by that row number, so the column order set in load
 * matters to them.
 */
#include "base/forms/frmListUser.h"
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include "base/Errors.h"
#include "base/Grid.h"
#include "base/Maintainer.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "base/forms/GridView.h"
#include "base/forms/frmLanguage.h"
#include "base/forms/frmUser.h"
#include "base/forms/ShowModal.h"
#include "ui_frmListUser.h"

namespace qv {

frmListUser::frmListUser(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmListUser>())
{
    ui->setupUi(this);
    // The pop-up menu is built here: Designer keeps menus only on main windows.
    mnuPopup_ = new QMenu(this);
    mnuPopup_->setObjectName(QStringLiteral("mnuPopup"));
    // The object name given here is the key by which action() finds the command; the captions are
    // Thai and so are decoded as UTF-8.
    auto add = [this](const char *name, const char *caption) {
        QAction *a = mnuPopup_->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    mnuPopupPermit_ = add("mnuPopupPermit", "กำหนดสิทธิ์การใช้งาน");
    mnuPopupPwd_ = add("mnuPopupPwd", "เปลี่ยนรหัสผ่าน");
    mnuPopupExitGroup_ = add("mnuPopupExitGroup", "แยกกลุ่ม");
    // Hidden at first; preparePopup reveals it when UserPopupState says so.
    mnuPopupExitGroup_->setVisible(false);
    mnuPopup_->addSeparator();
    mnuLanguageEdit_ = add("mnuLanguageEdit", "แก้ไขภาษา");
    connect(mnuPopupPermit_, &QAction::triggered, this, &frmListUser::permit);
    connect(mnuPopupPwd_, &QAction::triggered, this, &frmListUser::changePassword);
    connect(mnuPopupExitGroup_, &QAction::triggered, this, &frmListUser::exitGroup);
    connect(mnuLanguageEdit_, &QAction::triggered, this, &frmListUser::editLanguage);

    grid_.setCols(4);
    ui->mfgUser->setGrid(&grid_);
    connect(ui->mfgUser, &GridView::cellClicked, this, [this](int row, int) { chooseRow(row); });
    connect(ui->mfgUser, &GridView::rightClicked, this, [this](int row, int, const QPoint &g) {
        chooseRow(row);  // the menu acts on the row pressed, which the grid made current
        showPopup(g);
    });
}

frmListUser::~frmListUser() = default;

int frmListUser::open(QWidget *parent)
{
    frmListUser w(parent);
    return w.load() ? ShowModal(&w) : int(QDialog::Rejected);
}

// Returns null for a name that no command in the menu carries.
QAction *frmListUser::action(const QString &name) const
{
    return mnuPopup_->findChild<QAction *>(name);
}

bool frmListUser::load()
{
    // The users are read before the grid is touched, so a failed read leaves the earlier list
    // standing and makes open return Rejected without showing the window.
    return RunOrShowError([&] {
        const std::vector<UserRow> rows = LoadCompanyUsers(App::instance().login.DataDbName);
        // The level column has width 0 but must be filled: preparePopup reads it from column 2 to
        // decide the command states.
        LayoutGrid(grid_, {{QStringLiteral("ชื่อ Login"), 1600},
                           {QStringLiteral("ชื่อผู้ใช้งาน"), 3700},
                           {QStringLiteral("ระดับ"), 0},
                           {QStringLiteral("กลุ่ม"), 1500}});
        grid_.setRows(int(rows.size()) + 1);
        for (int i = 0; i < int(rows.size()); ++i) {
            grid_.setText(i + 1, 0, rows[i].login);
            grid_.setText(i + 1, 1, rows[i].name);
            grid_.setText(i + 1, 2, rows[i].level);
            grid_.setText(i + 1, 3, rows[i].group);
        }
        ShadeGridRows(grid_, 233, 216, 169);
        ui->mfgUser->applyColumnLook();
    });
}

void frmListUser::chooseRow(int row)
{
    // A press on the heading or past the last row keeps the earlier choice. With five users rows()
    // is 6, so rows 1 to 5 are accepted.
    if (row < 1 || row >= grid_.rows())
        return;
    chosen_ = row;
}

void frmListUser::preparePopup()
{
    const App &app = App::instance();
    // The present states go in as the starting point, so UserPopupState can take account of what
    // the previous opening of the menu left behind.
    UserMenuState s{mnuPopupPermit_->isEnabled(), mnuPopupPwd_->isEnabled(), mnuPopupExitGroup_->isVisible()};
    s = UserPopupState(s, chosen_ >= 1, IsMaintainer(app.settings, app.login), app.login.UserAdminFlag,
                       chosen_ >= 1 ? grid_.text(chosen_, 2) : QString(), chosenLogin(), app.login.LoginName);
    mnuPopupPermit_->setEnabled(s.permitEnabled);
    mnuPopupPwd_->setEnabled(s.passwordEnabled);
    if (s.showExitGroup)
        mnuPopupExitGroup_->setVisible(true);  // once shown, it stays until the window closes
}

void frmListUser::showPopup(const QPoint &global)
{
    // The states must be set before the menu appears. popup returns at once, and the picked
    // command arrives later through its triggered signal.
    preparePopup();
    mnuPopup_->popup(global);
}

// Asks the user to pick a row when none is chosen; the calling command then stops without doing
// anything.
bool frmListUser::requireRow()
{
    if (chosen_ >= 1)
        return true;
    Prompt::current().message(QStringLiteral("กรุณาคลิกเลือกชื่อผู้ใช้"), QStringLiteral("เลือกข้อมูล"));
    return false;
}

void frmListUser::permit()
{
    // The slot is public and can be called without the menu, so the enabled state is checked again
    // here. A disabled command ends silently, before any request to choose a row.
    if (!mnuPopupPermit_->isEnabled() || !requireRow())
        return;
    // The first letter tells frmUser which task to open: P here for the rights, C in
    // changePassword for the password. Login and name come from the chosen row in both cases.
    frmUser::open(this, QStringLiteral("P"), chosenLogin(), grid_.text(chosen_, 1));
}

void frmListUser::changePassword()
{
    if (!mnuPopupPwd_->isEnabled() || !requireRow())
        return;
    frmUser::open(this, QStringLiteral("C"), chosenLogin(), grid_.text(chosen_, 1));
}

void frmListUser::exitGroup()
{
    const App &app = App::instance();
    // Only the maintainer with the administrator flag is offered the command.
    if (!IsMaintainer(app.settings, app.login) || app.login.UserAdminFlag != QLatin1String("Y"))
        return;
    if (!requireRow())
        return;
    // Copied before the question is asked, so the login named in the box is the one removed,
    // whatever happens to chosen_ meanwhile.
    const QString key = grid_.text(chosen_, 0);
    if (!Prompt::current().askToDrop(QStringLiteral("คุณต้องการตั้งค่าผู้ใช้งาน ") + key + QStringLiteral(" ออกจากกลุ่ม ") +
                                        app.settings.publicGroupCode() + QStringLiteral("!"),
                                    QStringLiteral("ออกจากกลุ่ม")))
        return;
    // Runs only after the user has agreed; a failure is shown as a message and does not leave the
    // slot as an exception.
    RunOrShowError([&] {
        RemoveFromGroup(key);
    });
}

void frmListUser::editLanguage()
{
    // Opens the label editor on section lus, with this window's title passed on for its caption.
    frmLanguage::open(this, QStringLiteral("lus"), windowTitle());
}

}  // namespace qv

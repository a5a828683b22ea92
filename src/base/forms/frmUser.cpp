/*
 * Edits either the denied rights or the password of one login, in a single window whose mode
 * decides which half is usable. open() builds the window, loads the rights grid, sets the mode and
 * locks the other half before showing it. save() then branches on the mode; both branches ask for
 * confirmation, check the permission again, write, close the window and report success. Errors
 * thrown on the way are caught in save(). The version read with the deny list is handed back when
 * the rights are saved, so fillRights must have run first.
 */
#include "base/forms/frmUser.h"
#include "base/Database.h"
#include "base/Errors.h"
#include "base/Grid.h"
#include "base/Prompt.h"
#include "base/Maintainer.h"
#include "base/RecordVersion.h"
#include "base/Rights.h"
#include "base/SharedState.h"
#include "base/forms/ControlArray.h"
#include "base/forms/GridView.h"
#include "base/Press.h"
#include "base/forms/ShowModal.h"
#include "base/forms/WheelHook.h"
#include "ui_frmUser.h"

namespace qv {

namespace {
// Only a mark for the reader: saveRights takes any non-empty text in column 3 as denied.
const QString Denied = QStringLiteral("ไม่อนุญาต");
}

frmUser::frmUser(const QString &login, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmUser>()), login_(login)
{
    ui->setupUi(this);
    GatherControls(this, QStringLiteral("txtUser"), txtUser_);
    HoldPress(this, press_);
    connect(ui->cmdSave, &QPushButton::clicked, this, &frmUser::save);

    grid_.setCols(4);
    ui->mfgPermission->setGrid(&grid_);
    ui->mfgPermission->setColumnEditor(3, ui->cboPermis);
    ui->mfgPermission->setEditableRange(3, 3);
    // Row 0 holds the headings and stays fixed. The frame's state is read when the test is called,
    // not now, so disabling Frame2 later also locks the cells.
    grid_.setEditable([this](int row, int col) { return row >= 1 && col == 3 && ui->Frame2->isEnabled(); });
}

frmUser::~frmUser() = default;

QGroupBox *frmUser::frame2() const { return ui->Frame2; }
GridView *frmUser::permissionView() const { return ui->mfgPermission; }

int frmUser::open(QWidget *parent, const QString &mode, const QString &login, const QString &name)
{
    frmUser w(login, parent);
    // Must come before the locking below: load() enables or disables Frame2 by the admin flag, and
    // would undo the password mode's disabling if it ran afterwards.
    if (!w.load())
        return QDialog::Rejected;
    w.setMode(mode);
    w.txtUser(0)->setText(name);
    w.txtUser(1)->setText(login);
    if (mode == QLatin1String("P")) {
        w.txtUser(0)->setReadOnly(true);
        w.txtUser(1)->setReadOnly(true);
        w.txtUser(2)->setEnabled(false);
        w.txtUser(3)->setEnabled(false);
    } else {
        w.txtUser(0)->setEnabled(false);
        w.txtUser(1)->setEnabled(false);
        w.frame2()->setEnabled(false);
    }
    return ShowModal(&w);
}

bool frmUser::load()
{
    const App &app = App::instance();
    ui->Frame2->setEnabled(app.login.UserAdminFlag == QLatin1String("Y"));
    if (!RunOrShowError([&] { fillRights(); }))
        return false;
    HookMouseWheel(this);
    return true;
}

void frmUser::fillRights()
{
    const std::vector<RightRow> rights = LoadRightsCatalogue();
    // The list and its version are read in one call, so version_ belongs to the marks shown in the
    // grid.
    const QSet<int> denied = DecodeDenyList(LoadDenyList(login_, &version_));
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    LayoutGrid(grid_, {{QStringLiteral("ลำดับ"), 800, Qt::AlignCenter},
                       {QStringLiteral("สิทธิ์"), 0, left},
                       {QStringLiteral("รายการ"), 3300, left},
                       {QStringLiteral("สิทธิ์"), 1200, left}});
    // One row more than there are rights, for the headings: 40 rights give 41 rows, and rights[0]
    // lands on row 1.
    grid_.setRows(int(rights.size()) + 1);
    for (int i = 0; i < int(rights.size()); ++i) {
        grid_.setText(i + 1, 0, QString::number(rights[i].no));
        grid_.setText(i + 1, 1, rights[i].tag);
        grid_.setText(i + 1, 2, rights[i].desc);
        grid_.setText(i + 1, 3, denied.contains(rights[i].no) ? Denied : QString());
    }
    ShadeGridRows(grid_, 222, 210, 168);
    ui->mfgPermission->applyColumnLook();
}

void frmUser::save()
{
    // A choice still open in the cell editor reaches the grid only when committed; without this
    // the save would read the old cell text.
    ui->mfgPermission->commitEditor();
    try {
        if (mode_ == QLatin1String("P"))
            saveRights();
        else if (mode_ == QLatin1String("C"))
            savePassword();
    } catch (const QvError &e) {
        // The rights saved at another desk since they were read (140): the clerk may read them
        // again as stored.
        if (ShowErrorOfferingReload(e)) {
            // The press belongs to the refused save, so it is dropped before the grid is read
            // again. Refilling replaces the clerk's unsaved marks and renews version_, which the
            // next save claims.
            press_.drop();
            RunOrShowError([&] { fillRights(); });
        }
    }
}

namespace {

// The change is allowed by the same rules that enable the users list's commands, checked again
// against the stored row: the login must belong to the same company database.
bool mayChange(const QString &target, bool rights)
{
    const App &app = App::instance();
    return MayChangeLogin(target, rights, app.login.DataDbName, IsMaintainer(app.settings, app.login),
                          app.login.UserAdminFlag, app.login.LoginName);
}

}  // namespace

void frmUser::saveRights()
{
    const QString target = login_;
    if (!Prompt::current().question(QStringLiteral("คุณต้องการบันทึกสิทธิ์ใช้งาน ") + txtUser_[0]->text(),
                                    QStringLiteral("บันทึกสิทธิ์ใช้งาน")))
        return;
    if (!mayChange(target, true))
        throw QvError(err::NoRights, QStringLiteral("rights of %1").arg(target));
    // Rights 1, 2 and 3 with a mark on 2 give shown {1, 2, 3} and marked [2], so the save is told
    // which rights the grid covered as well as which are denied.
    QList<int> marked;
    QSet<int> shown;
    for (int r = 1; r < grid_.rows(); ++r) {
        shown << grid_.text(r, 0).toInt();
        if (!grid_.text(r, 3).isEmpty())
            marked << grid_.text(r, 0).toInt();
    }
    // version_ goes in as the version read and is replaced by the one returned; if the save
    // throws, it keeps its old value.
    version_ = press_.run(Db::accountDbName(), [&](WriteToken &t) {
        return SaveDenyList(target, shown, marked, version_, App::instance().login.UserCode, t);
    });
    UnhookMouseWheel(this);
    accept();
    ShowError(err::Saved);
}

void frmUser::savePassword()
{
    const QString target = txtUser_[1]->text();
    if (txtUser_[3]->text() != txtUser_[2]->text()) {
        Prompt::current().message(QStringLiteral("รหัสผ่านไม่ตรงกัน กรุณาตรวจสอบ!"), ProgramTitle());
        return;
    }
    // Spaces alone are refused, while an empty box passes this test. The trimming is for the test
    // only: " a " is handed on with its spaces.
    if (!txtUser_[2]->text().isEmpty() && txtUser_[2]->text().trimmed().isEmpty())
        throw QvError(err::InvalidValue, QStringLiteral("password of blanks"));
    if (!Prompt::current().question(QStringLiteral("คุณต้องการเปลี่ยนรหัสผ่าน ") + txtUser_[0]->text(),
                                    QStringLiteral("เปลี่ยนรหัสผ่าน")))
        return;
    // Asked after the confirmation, just before the write, so a refusal leaves the stored password
    // untouched.
    if (!mayChange(target, false))
        throw QvError(err::NoRights, QStringLiteral("password of %1").arg(target));
    ChangePassword(target, txtUser_[2]->text());
    UnhookMouseWheel(this);
    accept();
    ShowError(err::Saved);
}

}  // namespace qv

#include "base/forms/frmUser.h"
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include "base/Database.h"
#include "base/Errors.h"
#include "base/Grid.h"
#include "base/Prompt.h"
#include "base/Maintainer.h"
#include "base/Rights.h"
#include "base/SharedState.h"
#include "base/forms/GridView.h"
#include "base/forms/WheelHook.h"

namespace qv {

namespace {
const QString Denied = QStringLiteral("ไม่อนุญาต");
}

frmUser::frmUser(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmUser"));
    setWindowTitle(QStringLiteral("กำหนดสิทธิ์ผู้ใช้งาน"));
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto *frame1 = new QGroupBox(QStringLiteral("ลงทะเบียนผู้ใช้"), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto *form = new QFormLayout(frame1);
    const char *labels[4] = {"ชื่อผู้ใช้ :", "ชื่อ Login :", "รหัสผ่าน :", "ยืนยันรหัสผ่าน :"};
    for (int i = 0; i < 4; ++i) {
        txtUser_[i] = new QLineEdit(frame1);
        txtUser_[i]->setObjectName(QStringLiteral("txtUser_%1").arg(i));
        if (i >= 2)
            txtUser_[i]->setEchoMode(QLineEdit::Password);
        form->addRow(QString::fromUtf8(labels[i]), txtUser_[i]);
    }

    frame2_ = new QGroupBox(QStringLiteral("กำหนดสิทธิ์การใช้งาน"), this);
    frame2_->setObjectName(QStringLiteral("Frame2"));
    auto *v2 = new QVBoxLayout(frame2_);
    mfgPermission_ = new GridView(frame2_);
    mfgPermission_->setObjectName(QStringLiteral("mfgPermission"));
    mfgPermission_->setMinimumSize(380, 300);
    v2->addWidget(mfgPermission_);
    cboPermis_ = new QComboBox(frame2_);
    cboPermis_->setObjectName(QStringLiteral("cboPermis"));
    cboPermis_->setEditable(true);
    cboPermis_->addItems({QString(), Denied});
    cboPermis_->setCurrentIndex(0);

    cmdSave_ = new QPushButton(QStringLiteral("บันทึก"), this);
    cmdSave_->setObjectName(QStringLiteral("cmdSave"));
    connect(cmdSave_, &QPushButton::clicked, this, &frmUser::save);

    auto *v = new QVBoxLayout(this);
    v->addWidget(frame1);
    v->addWidget(frame2_);
    v->addWidget(cmdSave_, 0, Qt::AlignRight);

    grid_.setCols(4);
    mfgPermission_->setGrid(&grid_);
    mfgPermission_->setColumnEditor(3, cboPermis_);
    mfgPermission_->setEditableRange(3, 3);
    grid_.setEditable([this](int row, int col) { return row >= 1 && col == 3 && frame2_->isEnabled(); });
}

bool frmUser::load()
{
    const App &app = App::instance();
    frame2_->setEnabled(app.login.UserAdminFlag == QLatin1String("Y"));
    try {
        const std::vector<RightRow> rights = LoadRightsCatalogue();
        const QSet<int> denied = DecodeDenyList(LoadDenyList(app.dialog.SelectedKey));
        const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
        LayoutGrid(grid_, {{QStringLiteral("ลำดับ"), 800, Qt::AlignCenter},
                           {QStringLiteral("สิทธิ์"), 0, left},
                           {QStringLiteral("รายการ"), 3300, left},
                           {QStringLiteral("สิทธิ์"), 1200, left}});
        grid_.setRows(int(rights.size()) + 1);
        for (int i = 0; i < int(rights.size()); ++i) {
            grid_.setText(i + 1, 0, QString::number(rights[i].no));
            grid_.setText(i + 1, 1, rights[i].tag);
            grid_.setText(i + 1, 2, rights[i].desc);
            grid_.setText(i + 1, 3, denied.contains(rights[i].no) ? Denied : QString());
        }
        ShadeGridRows(grid_, 222, 210, 168);
        mfgPermission_->applyColumnLook();
    } catch (const QvError &e) {
        ShowError(e.number());
        return false;
    }
    HookMouseWheel(this);
    return true;
}

void frmUser::save()
{
    mfgPermission_->commitEditor();
    try {
        if (mode_ == QLatin1String("P"))
            saveRights();
        else if (mode_ == QLatin1String("C"))
            savePassword();
    } catch (const QvError &e) {
        ShowError(e.number());
    }
}

namespace {

// The change is allowed by the same rules that enable the users list's commands, checked again
// against the stored row: the login must belong to the same company database.
bool mayChange(const QString &target, bool rights)
{
    const App &app = App::instance();
    Recordset rs;
    OpenAccountRecordset(rs, QStringLiteral("select d2_admin,d2_db from db2go where d2_musra=?"), {target});
    if (rs.eof() || rs.textOr(QStringLiteral("d2_db")) != app.login.DataDbName)
        return false;
    const UserMenuState s =
        UserPopupState(UserMenuState{}, true, IsMaintainer(app.settings, app.login), app.login.UserAdminFlag,
                       rs.textOr(QStringLiteral("d2_admin")), target, app.login.LoginName);
    return rights ? s.permitEnabled : s.passwordEnabled;
}

}  // namespace

void frmUser::saveRights()
{
    const QString target = App::instance().dialog.SelectedKey;
    if (!Prompt::current().question(QStringLiteral("คุณต้องการบันทึกสิทธิ์ใช้งาน ") + txtUser_[0]->text(),
                                    QStringLiteral("บันทึกสิทธิ์ใช้งาน")))
        return;
    if (!mayChange(target, true))
        throw QvError(err::NoRights, QStringLiteral("rights of %1").arg(target));
    QList<int> codes;
    for (int r = 1; r < grid_.rows(); ++r)
        if (!grid_.text(r, 3).isEmpty())
            codes << grid_.text(r, 0).toInt();
    SaveDenyList(target, EncodeDenyList(codes));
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
    if (!txtUser_[2]->text().isEmpty() && txtUser_[2]->text().trimmed().isEmpty())
        throw QvError(err::InvalidValue, QStringLiteral("password of blanks"));
    if (!Prompt::current().question(QStringLiteral("คุณต้องการเปลี่ยนรหัสผ่าน ") + txtUser_[0]->text(),
                                    QStringLiteral("เปลี่ยนรหัสผ่าน")))
        return;
    if (!mayChange(target, false))
        throw QvError(err::NoRights, QStringLiteral("password of %1").arg(target));
    ChangePassword(target, txtUser_[2]->text());
    UnhookMouseWheel(this);
    accept();
    ShowError(err::Saved);
}

}  // namespace qv

#include "catalogue/forms/AluCommands.h"

#include <QTabWidget>

#include "base/Errors.h"
#include "base/Prompt.h"
#include "base/Rights.h"
#include "base/SharedState.h"
#include "base/forms/ShowModal.h"
#include "catalogue/forms/frmAddProfile.h"
#include "catalogue/forms/frmAluColor.h"
#include "catalogue/forms/frmAluLong.h"
#include "catalogue/forms/frmAluWeight.h"
#include "catalogue/forms/frmAluminium.h"
#include "catalogue/forms/frmEditGroup.h"
#include "catalogue/forms/frmMetre.h"
#include "ui_frmAddProfile.h"
#include "ui_frmAluminium.h"

namespace qv::catalogue {

bool RightDenied(int code)
{
    return DecodeDenyList(App::instance().login.RightsDenyList).contains(code);
}

namespace {
bool allowed(int code)
{
    if (!RightDenied(code))
        return true;
    ShowError(err::NoRights);
    return false;
}

template <typename Window>
int showLoaded(Window &w, const QString &title = QString())
{
    if (!w.loaded())
        return 0;
    if (!title.isEmpty())
        w.setWindowTitle(title);
    return ShowModal(&w);
}
}  // namespace

int OpenAluminium(QWidget *parent, const QString &kind, const QString &caption)
{
    App::instance().dialog.MaterialType = kind;
    int result = 0;
    RunOrShowError([&] {
        frmAluminium w(kind, parent);
        w.setWindowTitle(caption);
        if (kind != QLatin1String("A")) {
            w.ui->sTabAlu->setTabText(0, caption);
            w.ui->sTabAlu->setTabVisible(1, false);
        }
        result = ShowModal(&w);
    });
    return result;
}

int OpenAddProfile(QWidget *parent, const QString &kind, const QString &caption, bool addAllowed)
{
    App::instance().dialog.MaterialType = kind;
    frmAddProfile w(kind, parent);
    w.ui->cmdAddAlu->setEnabled(addAllowed);
    if (kind != QLatin1String("A")) {
        w.setWindowTitle(caption);
        w.ui->Frame1->setTitle(kind == QLatin1String("C") ? QStringLiteral("เพิ่มกลุ่มโครงเคร่างานแผ่น Composite")
                                                          : QStringLiteral("เพิ่มกลุ่มโครงเคร่างานฝ้าเพดาน"));
        w.ui->Frame2->setTitle(QStringLiteral("เพิ่มเส้นโครงเคร่า"));
    }
    return showLoaded(w);
}

int OpenAluLong(QWidget *parent, const QString &caption)
{
    frmAluLong w(parent);
    return showLoaded(w, caption);
}

int OpenMetre(QWidget *parent, const QString &caption)
{
    frmMetre w(parent);
    w.setWindowTitle(caption);
    return ShowModal(&w);
}

int OpenEditGroup(QWidget *parent, const QString &caption)
{
    frmEditGroup w(parent);
    return showLoaded(w, caption);
}

int OpenAluWeight(QWidget *parent, const QString &caption)
{
    frmAluWeight w(parent);
    return showLoaded(w, caption);
}

int OpenAluColor(QWidget *parent)
{
    App::instance().dialog.LangSection = QStringLiteral("col");
    frmAluColor w(parent);
    return showLoaded(w);
}

int mnuAluPrice_Click(QWidget *parent)
{
    return allowed(7) ? OpenAluminium(parent, QStringLiteral("A"), QStringLiteral("ราคาและสต๊อกอลูมิเนียม")) : 0;
}

int mnuSupplyComposite_Click(QWidget *parent)
{
    return allowed(35) ? OpenAluminium(parent, QStringLiteral("C"), QStringLiteral("ราคาและสต๊อกโครงคร่าว Composite")) : 0;
}

int mnuSupplyLineWall_Click(QWidget *parent)
{
    return allowed(34) ? OpenAluminium(parent, QStringLiteral("F"), QStringLiteral("ราคาและสต๊อกโครงคร่าวฝ้าเพดาน")) : 0;
}

int mnuSettingLength_Click(QWidget *parent)
{
    return allowed(5) ? OpenAluLong(parent, QStringLiteral("แก้ไขชื่อและตั้งค่าความยาวอลูมิเนียม")) : 0;
}

int mnuSettingMetre_Click(QWidget *parent)
{
    return allowed(25) ? OpenMetre(parent, QStringLiteral("ตั้งค่าหน่วยวัด (งานกระจกอลูมิเนียม)")) : 0;
}

int mnuSettingEditProfile_Click(QWidget *parent)
{
    return allowed(32) ? OpenEditGroup(parent, QStringLiteral("แก้ไขชื่อกลุ่ม/โปรไฟล์")) : 0;
}

int mnuSettingAluWeight_Click(QWidget *parent)
{
    return allowed(33) ? OpenAluWeight(parent, QStringLiteral("ตั้งค่าน้ำหนักอลูมิเนียม")) : 0;
}

int mnuSettingAluColor_Click(QWidget *parent)
{
    return allowed(36) ? OpenAluColor(parent) : 0;
}

int mnuSettingProfile_Click(QWidget *parent)
{
    return OpenAddProfile(parent, QStringLiteral("A"), QString(), !RightDenied(4));
}

int mnuSettingAddComposite_Click(QWidget *parent)
{
    return allowed(35) ? OpenAddProfile(parent, QStringLiteral("C"), QStringLiteral("เพิ่มกลุ่ม/วัสดุงานแผ่น Composite"), true) : 0;
}

int mnuSettingAddLineWall_Click(QWidget *parent)
{
    return allowed(34) ? OpenAddProfile(parent, QStringLiteral("F"), QStringLiteral("เพิ่มกลุ่ม/วัสดุงานฝ้าเพดาน"), true) : 0;
}

}  // namespace qv::catalogue

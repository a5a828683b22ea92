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

// A window whose loading failed has shown its failure and is not opened.
template <typename Window>
int showLoaded(Window &w, const QString &title = QString())
{
    if (!w.loaded())
        return 0;
    if (!title.isEmpty())
        w.setWindowTitle(title);
    return ShowModal(&w);
}

int openPrices(QWidget *parent, int right, const QString &kind, const QString &caption)
{
    if (!allowed(right))
        return 0;
    App::instance().dialog.MaterialType = kind;
    try {
        frmAluminium w(kind, parent);
        w.setWindowTitle(caption);
        if (kind != QLatin1String("A")) {
            w.ui->sTabAlu->setTabText(0, caption);
            w.ui->sTabAlu->setTabVisible(1, false);
        }
        return ShowModal(&w);
    } catch (const QvError &e) {
        ShowError(e.number());
        return 0;
    }
}

int openProfiles(QWidget *parent, const QString &kind, const QString &caption, const QString &frame1)
{
    App::instance().dialog.MaterialType = kind;
    frmAddProfile w(kind, parent);
    if (kind == QLatin1String("A")) {
        w.ui->cmdAddAlu->setEnabled(!RightDenied(4));
    } else {
        w.setWindowTitle(caption);
        w.ui->Frame1->setTitle(frame1);
        w.ui->Frame2->setTitle(QStringLiteral("เพิ่มเส้นโครงเคร่า"));
    }
    return showLoaded(w);
}
}  // namespace

int mnuAluPrice_Click(QWidget *parent)
{
    return openPrices(parent, 7, QStringLiteral("A"), QStringLiteral("ราคาและสต๊อกอลูมิเนียม"));
}

int mnuSupplyComposite_Click(QWidget *parent)
{
    return openPrices(parent, 35, QStringLiteral("C"), QStringLiteral("ราคาและสต๊อกโครงคร่าว Composite"));
}

int mnuSupplyLineWall_Click(QWidget *parent)
{
    return openPrices(parent, 34, QStringLiteral("F"), QStringLiteral("ราคาและสต๊อกโครงคร่าวฝ้าเพดาน"));
}

int mnuSettingLength_Click(QWidget *parent)
{
    if (!allowed(5))
        return 0;
    frmAluLong w(parent);
    return showLoaded(w, QStringLiteral("แก้ไขชื่อและตั้งค่าความยาวอลูมิเนียม"));
}

int mnuSettingMetre_Click(QWidget *parent)
{
    if (!allowed(25))
        return 0;
    frmMetre w(parent);
    w.setWindowTitle(QStringLiteral("ตั้งค่าหน่วยวัด (งานกระจกอลูมิเนียม)"));
    return ShowModal(&w);
}

int mnuSettingEditProfile_Click(QWidget *parent)
{
    if (!allowed(32))
        return 0;
    frmEditGroup w(parent);
    return showLoaded(w, QStringLiteral("แก้ไขชื่อกลุ่ม/โปรไฟล์"));
}

int mnuSettingAluWeight_Click(QWidget *parent)
{
    if (!allowed(33))
        return 0;
    frmAluWeight w(parent);
    return showLoaded(w, QStringLiteral("ตั้งค่าน้ำหนักอลูมิเนียม"));
}

int mnuSettingAluColor_Click(QWidget *parent)
{
    if (!allowed(36))
        return 0;
    App::instance().dialog.LangSection = QStringLiteral("col");
    frmAluColor w(parent);
    return showLoaded(w);
}

int mnuSettingProfile_Click(QWidget *parent)
{
    return openProfiles(parent, QStringLiteral("A"), QString(), QString());
}

int mnuSettingAddComposite_Click(QWidget *parent)
{
    if (!allowed(35))
        return 0;
    return openProfiles(parent, QStringLiteral("C"), QStringLiteral("เพิ่มกลุ่ม/วัสดุงานแผ่น Composite"),
                        QStringLiteral("เพิ่มกลุ่มโครงเคร่างานแผ่น Composite"));
}

int mnuSettingAddLineWall_Click(QWidget *parent)
{
    if (!allowed(34))
        return 0;
    return openProfiles(parent, QStringLiteral("F"), QStringLiteral("เพิ่มกลุ่ม/วัสดุงานฝ้าเพดาน"),
                        QStringLiteral("เพิ่มกลุ่มโครงเคร่างานฝ้าเพดาน"));
}

}  // namespace qv::catalogue

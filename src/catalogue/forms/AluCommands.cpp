/*
 * Each opener builds its window on the stack, sets its captions, shows it modally and returns the
 * result, so the window is gone when the call returns. Windows that report whether they loaded go
 * through showLoaded; the others go straight to ShowModal.
 */
#include "catalogue/forms/AluCommands.h"

#include <QTabWidget>

#include "base/Errors.h"
#include "base/Prompt.h"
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

namespace {
// Works for any window type with a loaded() test. An empty title leaves the window's own title in
// place.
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
    // Declared outside the lambda and set only by its last step, so 0 is returned when an error
    // ends the body earlier.
    int result = 0;
    RunOrShowError([&] {
        frmAluminium w(kind, parent);
        w.setWindowTitle(caption);
        // Kinds other than "A" show a single tab named by the caption; the second is hidden.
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
    frmAddProfile w(kind, parent);
    w.ui->cmdAddAlu->setEnabled(addAllowed);
    if (kind != QLatin1String("A")) {
        w.setWindowTitle(caption);
        // Only "C" gets the composite text; each remaining kind gets the ceiling text.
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

// Shown without a loaded() test, unlike its neighbours.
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
    frmAluColor w(parent);
    return showLoaded(w);
}

}  // namespace qv::catalogue

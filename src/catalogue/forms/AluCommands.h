#pragma once
// Openers of the aluminium catalogue windows. The Open* functions do what the job window's
// command does once its right allowed it (MaterialType, caption, the window's settings) and show
// the window modally; the job window's command table calls them. The mnu*_Click functions test
// the command's right first (a denied right shows message 111 and opens nothing; right 4 opens the
// profile editor without its add button) for a caller without the command table. Each returns the
// window's result (0 when nothing opened; a window whose loading failed showed why and is not shown).
#include <QString>

class QWidget;

namespace qv::catalogue {

// True when the login's deny list holds the code.
bool RightDenied(int code);

int OpenAluminium(QWidget *parent, const QString &kind, const QString &caption);   // frmAluminium
int OpenAddProfile(QWidget *parent, const QString &kind, const QString &caption, bool addAllowed);  // frmAddProfile
int OpenAluLong(QWidget *parent, const QString &caption);       // frmAluLong
int OpenMetre(QWidget *parent, const QString &caption);         // frmMetre
int OpenEditGroup(QWidget *parent, const QString &caption);     // frmEditGroup
int OpenAluWeight(QWidget *parent, const QString &caption);     // frmAluWeight
int OpenAluColor(QWidget *parent);                              // frmAluColor

int mnuAluPrice_Click(QWidget *parent);             // right 7:  frmAluminium, kind A
int mnuSupplyComposite_Click(QWidget *parent);      // right 35: frmAluminium, kind C, one tab
int mnuSupplyLineWall_Click(QWidget *parent);       // right 34: frmAluminium, kind F, one tab
int mnuSettingLength_Click(QWidget *parent);        // right 5:  frmAluLong
int mnuSettingMetre_Click(QWidget *parent);         // right 25: frmMetre
int mnuSettingEditProfile_Click(QWidget *parent);   // right 32: frmEditGroup
int mnuSettingAluWeight_Click(QWidget *parent);     // right 33: frmAluWeight
int mnuSettingAluColor_Click(QWidget *parent);      // right 36: frmAluColor
int mnuSettingProfile_Click(QWidget *parent);       // right 4 disables cmdAddAlu: frmAddProfile, kind A
int mnuSettingAddComposite_Click(QWidget *parent);  // right 35: frmAddProfile, kind C
int mnuSettingAddLineWall_Click(QWidget *parent);   // right 34: frmAddProfile, kind F

}  // namespace qv::catalogue

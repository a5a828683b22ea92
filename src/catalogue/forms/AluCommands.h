#pragma once
// The job window's commands that open the aluminium catalogue windows: each tests its right (a
// denied right shows message 111 and opens nothing, except right 4, which opens the profile
// editor without its add button), sets MaterialType and the caption the command gives, and shows
// the window modally. Each returns the window's result (0 when nothing opened).
class QWidget;

namespace qv::catalogue {

// True when the login's deny list holds the code.
bool RightDenied(int code);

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

#pragma once
// Openers of the aluminium catalogue windows: what the job window's command does once its right
// allowed it (kind, caption, the window's settings), showing the window modally; the job window's
// command table calls them and tests its rights first. Each returns the window's result (0 when
// nothing opened; a window whose loading failed showed why and is not shown).
#include <QString>

class QWidget;

namespace qv::catalogue {

int OpenAluminium(QWidget *parent, const QString &kind, const QString &caption);   // frmAluminium
int OpenAddProfile(QWidget *parent, const QString &kind, const QString &caption, bool addAllowed);  // frmAddProfile
int OpenAluLong(QWidget *parent, const QString &caption);       // frmAluLong
int OpenMetre(QWidget *parent, const QString &caption);         // frmMetre
int OpenEditGroup(QWidget *parent, const QString &caption);     // frmEditGroup
int OpenAluWeight(QWidget *parent, const QString &caption);     // frmAluWeight
int OpenAluColor(QWidget *parent);                              // frmAluColor

}  // namespace qv::catalogue

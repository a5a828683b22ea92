#pragma once
// The shared values every window reads, grouped by kind. One application object owns them;
// logic takes what it needs as arguments.
#include <QByteArray>
#include <QString>
#include <QDate>
#include "base/Settings.h"

namespace qv {

struct LoginValues {
    QString LoginName;       // as typed
    QString UserCode;        // d2_musra
    QString UserAdminFlag;   // d2_admin
    QString DataDbName;      // d2_db
    QString OemGroup;        // d2_oem
    QString RightsDenyList;  // d2_alth
    QString MenuHideFlags;   // d2_menuhide
    QString LengthUnitLabel; // d2_metrestr
    double AreaUnitFactor = 100.0;  // d2_metresqu
    qint16 LengthMultiplier = 1;    // d2_metremulti
    qint16 LengthMultiplierX = 10;  // d2_metremultix
    QString LanguageCode;    // d2_language
    QString PosFlag;         // d2_pos
    QString DataConnString;  // description of the company connection (never holds the password)
    QString AppTitleText;    // set when the main window loads
    // What the status bar shows; readers that print the account name take panel 1.
    QString AccountDisplayName;  // as printed and stored; panel 1 adds " [ Private ]" (AccountPanelText)
    QString CompanyNumber;       // panel 2
    QDate LoginDate;             // panel 3, the server's date
};

struct JobState {
    QString JobMode = QStringLiteral("A");
    QString JobName;
    QString JobDocNo;
    int JobNo = 0;
    QString CalcMode;
    QString PrintTarget;
    QString PrintHead[8];  // PrintHead1..PrintHead7 at 1..7
};

class App {
public:
    Settings settings;
    LoginValues login;
    JobState job;
    QString programDir;  // folder of the executable: Report/, images/, lastlog.log

    static App &instance();
    // Ends the program. Tests replace the action so that "ends the program" can be observed.
    static void quit();
    static void setQuitAction(void (*action)());
};

}  // namespace qv

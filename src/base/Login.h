#pragma once
// The login against the account database, without a window: the dialog reads its two boxes,
// calls attemptLogin and shows what the result says.
#include <QDateTime>
#include <QString>
#include "base/SharedState.h"

namespace qv {

struct LoginResult {
    enum class Outcome { LoggedIn, BadCredentials, UpdateNotice, SchemaTooNew, NotACompany };
    Outcome outcome = Outcome::BadCredentials;
    LoginValues values;       // filled when LoggedIn
    QString noticeVersion;    // dv_ver, when UpdateNotice
    QString noticeLink;       // dv_link
    QString noticeText;       // the du_detail lines, each followed by CR LF
    QString refusal;          // SchemaTooNew, NotACompany: what the login window says
};

// The whole login of the dialog's OK. Throws QvError for run-time failures (server unreachable,
// a failed statement, a missing db2ver row, a null in a login value); steps done before the
// failure stay done, as the design says. A database of another schema version than this build's
// stops the login before anything is written: an older one with the version notice (run the
// upgrade), a newer one with a refusal.
// localBiasMinutes: universal time = local time + bias (the workshop's time-zone bias: the zone
// of the ini's TimeZone, which Db::configure makes the program's own, else the machine's).
LoginResult attemptLogin(const QString &typedName, const QString &typedPassword,
                         const QString &versionText, const Settings &settings, int localBiasMinutes);

// The program's zone's bias in minutes (the workshop's, see above), without the daylight-saving part.
int LocalTimeZoneBias();
// Universal time to local time: minus the bias; and back.
QDateTime ConvertGMTToDate(const QDateTime &utc, int biasMinutes);
QDateTime ConvertDateToGMT(const QDateTime &local, int biasMinutes);
// db2log's time stamp: "yyyy-mm-dd" then hour, minute, second without leading zeros joined by ":".
QString AuditTimestamp(const QDateTime &dt);

// Status bar panel 1 and 2 texts. The company number: the last five characters of the company
// database name as a whole number ("00012" -> "12"); the whole name when they are not digits.
QString AccountPanelText(const QString &displayName, const QString &groupCode, const QString &publicGroupCode);
QString CompanyNumberText(const QString &companyDb);

// lastlog.log in the program folder of a build (CMakeCache.txt beside the program): first line, or
// empty when missing/unreadable. An installed program's folder belongs to the system, even when
// its user may write there (root): each user's last login is then kept in that user's
// ~/.config/quorvane/lastlog.log.
QString LastLoginFile(const QString &programDir);
QString ReadLastLoginName(const QString &programDir);
bool WriteLastLoginName(const QString &programDir, const QString &name);

// mdiMain's load, step 3: " || +++++ ( จำนวนแบบคำนวณในปัจจุบัน 1,234 แบบ ) +++++".
QString DesignCountText(const QString &companyDb);
// Clears the online flag (main window unload, job window Exit).
void MarkOffline(const QString &userCode);
// The language a login's labels use from its next start (1 to 3); the label editor's choice mode.
// A number outside 1 to 3 (no entry chosen) is refused with QvError(100) and nothing is stored.
void SaveLanguageChoice(const QString &userCode, int language);

}  // namespace qv

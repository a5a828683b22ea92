#pragma once
// Users of a company database and their denied rights (d2_alth of db2go), password changes.
// Logins are made outside the program; here they are only listed and changed.
#include <QList>
#include <QSet>
#include <QString>
#include <vector>
#include "base/Settings.h"
#include "base/WriteToken.h"

namespace qv {

// Deny list text: "." before each code, ascending, nothing between or after: {3,14,22} -> ".3.14.22".
// Codes below 1 are left out; repeated codes are written once.
QString EncodeDenyList(const QList<int> &codes);
// Reads a stored list: split at ".", the piece before the first "." is ignored (so "3.14" denies
// only 14), every other piece read as a number whose whole part is the code ("14" -> 14,
// "14.5" cannot occur since "." splits; " 7" -> 7, "x" -> nothing).
QSet<int> DecodeDenyList(const QString &stored);

struct UserRow {
    QString login;    // d2_musra
    QString name;     // d2_name
    QString level;    // d2_admin "Y"/"N"
    QString group;    // d2_oem
};
// The logins sharing a company database, in the server's order.
std::vector<UserRow> LoadCompanyUsers(const QString &companyDb);

struct RightRow {
    int no = 0;     // dp_no
    QString tag;    // dp_tag
    QString desc;   // dp_desc
};
std::vector<RightRow> LoadRightsCatalogue();
// d2_alth of one login; throws QvError(err::NoCurrentRow) for an unknown login. `version`, when
// given, takes the deny list's version read with it (base/RecordVersion.h, kind "rights").
QString LoadDenyList(const QString &login, qint64 *version = nullptr);
// Saves the deny list of a rights grid (DenyListToSave of the list stored, the codes the grid shows
// and those marked) through the window's press, at the version the window read (readVersion) and
// naming `savedBy`: another desk's save of the login's rights since is refused with RecordChanged
// (140) naming that desk's login and time, and nothing is written; a login gone is RecordGone
// (3001). Returns the version the save leaves.
qint64 SaveDenyList(const QString &login, const QSet<int> &shown, const QList<int> &marked, qint64 readVersion,
                    const QString &savedBy, WriteToken &token);
// The deny list a rights grid saves: the codes marked in the grid, plus every code of the stored
// list that the grid does not show (a right missing from the catalogue dbpermis can't be seen, so
// it can't be granted by leaving it unmarked either).
QString DenyListToSave(const QString &stored, const QSet<int> &shown, const QList<int> &marked);

// Stores an Argon2id hash of the password in d2_passw (never the clear text; d2_smvch is not
// touched). A password made only of blanks is refused with QvError(err::InvalidValue); the empty
// password is hashed like any other. Throws NoCurrentRow when no row has that login.
void ChangePassword(const QString &login, const QString &password);

// Takes a login out of its group (d2_oem "0"). Its denied rights stay as they are: leaving the
// group must not hand the login every right.
void RemoveFromGroup(const QString &login);


// Enabled state of the users list's pop-up commands for a right click.
struct UserMenuState {
    bool permitEnabled = true;
    bool passwordEnabled = true;
    bool showExitGroup = false;
};
// current: the state before this click (kept only before any row is chosen). A level other than
// exactly "Y" (the logged-in login's or the row's) counts as a plain user: such a login may change
// only its own password, and its row is treated as a plain user's. The save re-checks with the
// same rules against the stored row.
UserMenuState UserPopupState(UserMenuState current, bool rowChosen, bool isMaintainer, const QString &adminFlag,
                             const QString &rowLevel, const QString &selectedKey, const QString &loginName);

// Whether the logged-in login (loginName, its level adminFlag) may change the rights (rights true)
// or the password of login target: the rules that enable the users list's commands, checked again
// against the stored row. A target that is unknown or belongs to another company database than
// companyDb may not be changed.
bool MayChangeLogin(const QString &target, bool rights, const QString &companyDb, bool isMaintainer,
                    const QString &adminFlag, const QString &loginName);

}  // namespace qv

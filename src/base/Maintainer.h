#pragma once
// The maintainer login: the one login whose catalogue and design edits are replayed into every
// company database of its group, and who may use the maintenance commands.
#include <QString>
#include "base/SharedState.h"

namespace qv {

// [General] key of the maintainer's login name; no maintainer when empty (the default).
inline const QString kMaintainerLoginKey = QStringLiteral("MaintainerLogin");
QString MaintainerLogin(const Settings &settings);

// The name must equal the setting exactly (letter case included) AND the login must belong to a
// real group: an empty code, or "0" (a login that left its group), never makes a maintainer, so
// such a login can never reach the companies without a group.
bool IsMaintainerLogin(const QString &loginName, const QString &oemGroup, const QString &maintainerLogin);
inline bool IsMaintainer(const Settings &settings, const LoginValues &login) {
    return IsMaintainerLogin(login.LoginName, login.OemGroup, MaintainerLogin(settings));
}

}  // namespace qv

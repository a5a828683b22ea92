/*
 * Decides whether a login is the configured maintainer.
 */
#include "base/Maintainer.h"

namespace qv {

QString MaintainerLogin(const Settings &settings) { return settings.value(kMaintainerLoginKey, QString()); }

bool IsMaintainerLogin(const QString &loginName, const QString &oemGroup, const QString &maintainerLogin) {
    // Without the empty test, an unset setting would match a login with an empty name.
    if (maintainerLogin.isEmpty() || loginName != maintainerLogin) return false;
    const QString group = oemGroup.trimmed();
    return !group.isEmpty() && group != QLatin1String("0");
}

}  // namespace qv

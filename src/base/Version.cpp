#include "base/Version.h"

#include "base/PackageVersion.h"  // written by the build (build/generated)

namespace qv {

QString PackageVersion() { return QStringLiteral(QV_PACKAGE_VERSION); }

// " V", the first and last digit of the major number, then " Build " and the package version in
// full: a workstation left behind on an earlier package shows which one it runs.
QString VersionText() {
    const QString package = PackageVersion();
    const QString major = package.section(QLatin1Char('.'), 0, 0);
    return QStringLiteral(" V") + major.left(1) + QStringLiteral(".") + major.right(1) + QStringLiteral(" Build ") + package;
}

}  // namespace qv

#pragma once
#include <QString>

namespace qv {
// The version of the package that holds this build, "56.<schema steps>.<commits>", as the build
// worked it out (cmake/PackageVersion.cmake): the version dpkg and apt name.
QString PackageVersion();
// " V5.6 Build 56.11.887": the version text of this build, in the login's caption, the main
// window's title, About and the version notice; stored at login and compared exactly with the
// account database's notice.
QString VersionText();
}  // namespace qv

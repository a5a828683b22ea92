#pragma once
#include <QString>

namespace qv {
// " V5.6 Build 220168" for 56.220.168: compared exactly with the account database's notice.
QString VersionText(int major, int minor, int revision);
QString VersionText();  // of this build
}  // namespace qv

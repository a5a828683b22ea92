#include "base/Version.h"

namespace qv {

QString VersionText(int major, int minor, int revision) {
    const QString ma = QString::number(major);
    const QString mi = QString::number(minor);
    // " V" first and last digit of the major number, " Build ", the first three digits of the
    // minor number, then the revision in full.
    return QStringLiteral(" V") + ma.left(1) + QStringLiteral(".") + ma.right(1) + QStringLiteral(" Build ") +
           mi.left(2) + mi.mid(2, 1) + QString::number(revision);
}

QString VersionText() { return VersionText(QV_VERSION_MAJOR, QV_VERSION_MINOR, QV_VERSION_PATCH); }

}  // namespace qv

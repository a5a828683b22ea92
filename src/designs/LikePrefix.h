#pragma once
// A key prefix as a bound LIKE pattern: the wildcard characters of the key stand for themselves.
#include <QString>

namespace qv::designs {

inline QString LikePrefix(QString prefix)
{
    prefix.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('_'), QStringLiteral("\\_"))
        .replace(QLatin1Char('%'), QStringLiteral("\\%"));
    return prefix + QLatin1Char('%');
}

}  // namespace qv::designs

#pragma once
// Texts bound into the catalogue tables: an empty text from a window may be a null QString, which
// the driver would send as NULL; the text columns hold '' instead.
#include <QString>
#include <QVariant>

namespace qv::catalogue {

inline QVariant sqlText(const QString &s) { return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s); }

}  // namespace qv::catalogue

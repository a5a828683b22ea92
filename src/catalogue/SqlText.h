#pragma once
// Texts and pictures bound into the catalogue tables: an empty text from a window may be a null
// QString (an absent picture a null QByteArray), which the driver would send as NULL; the columns
// hold '' instead.
#include <QByteArray>
#include <QString>
#include <QVariant>

namespace qv::catalogue {

inline QVariant sqlText(const QString &s) { return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s); }
inline QVariant sqlBytes(const QByteArray &b) { return b.isNull() ? QVariant(QByteArray("")) : QVariant(b); }

}  // namespace qv::catalogue

#pragma once
// The session every connection of the program works in, whatever the server's own defaults are
// (another program may have set them), pinned when the connection opens.
#include <QSqlDatabase>
#include <QString>
#include "base/Settings.h"

class QSqlQuery;

namespace qv {

// Strict, so that a number past its column's range or a text past its length is refused (message
// 100) instead of clipped or cut; a backslash in a quoted text an escape, as the program's statement
// text is written; every statement outside a transaction committed at once, so that a desk reads
// what another desk committed; dates in the workshop's zone; texts in utf8mb4.
inline constexpr char SessionSqlMode[] = "STRICT_ALL_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_AUTO_CREATE_USER,NO_ENGINE_SUBSTITUTION";
// Sets that session on a connection just opened with the settings `s` (their TimeZone) and reads it
// back. NamedError(ConnectionFailed) naming what the server would not take: such a server is not
// worked on. QvError(ConnectionFailed) when the connection failed meanwhile.
void PinSession(QSqlDatabase &db, const Settings &s);

// The pieces the data layer sends with its own session settings (base/Database.cpp):
// The workshop's zone as the server takes it ("+07:00"); empty when the server cannot take it.
QString SessionTimeZone(const Settings &s);
// The pinned settings as a `set session` list; empty, with `refusal`, when they cannot be set.
QString PinnedSessionSettings(const Settings &s, QString &refusal);
// Reads the session back after the set: false when the read failed; `refusal` names a setting that
// does not hold.
bool PinnedSessionHolds(QSqlQuery &q, const Settings &s, QString &refusal);
// What the clerk reads for a setting the server would not take.
QString PinRefusal(const QString &what);

}  // namespace qv

#pragma once
// Login passwords are kept only as salted slow hashes (Argon2id via libsodium).
#include <QString>

namespace qv {
// A self-describing hash string for d2_passw. Throws QvError on an out-of-memory failure.
QString HashPassword(const QString &password);
// True when password matches the stored hash; any other stored text (an old scrambled value,
// empty, null) never matches.
bool VerifyPassword(const QString &storedHash, const QString &password);
}  // namespace qv

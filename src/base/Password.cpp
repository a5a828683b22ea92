/*
 * Turns a password into a salted hash string and checks a password against a stored one.
 */
#include "base/Password.h"

#include <sodium.h>
#include "base/Errors.h"

namespace qv {

namespace {
bool ready() {
    // Initialised once, on the first call; sodium_init gives 1 when the library was already set
    // up, so only a negative result is a failure.
    static const bool ok = sodium_init() >= 0;
    return ok;
}
}  // namespace

QString HashPassword(const QString &password) {
    if (!ready()) throw QvError(err::InvalidArgument, QStringLiteral("crypto library unavailable"));
    const QByteArray pw = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // The salt and both limits are written into the string, so verifying needs nothing else
    // stored.
    if (crypto_pwhash_str(out, pw.constData(), quint64(pw.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw QvError(7, QStringLiteral("out of memory while hashing"));
    return QString::fromLatin1(out);
}

bool VerifyPassword(const QString &storedHash, const QString &password) {
    if (!ready()) return false;
    const QByteArray hash = storedHash.trimmed().toLatin1();
    if (!hash.startsWith("$argon2") || hash.size() >= crypto_pwhash_STRBYTES) return false;
    const QByteArray pw = password.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), pw.constData(), quint64(pw.size())) == 0;
}

}  // namespace qv

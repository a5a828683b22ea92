#pragma once
#include <QString>

namespace qv {
// Addresses taken from the database are opened only when they are plain web pages: an http or
// https address with a host. Anything else (files, scripts, other schemes) is refused.
bool IsWebAddress(const QString &address);
}  // namespace qv

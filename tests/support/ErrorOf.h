#pragma once
// The message number a call ends with (0 when it ends normally).
#include <functional>
#include "base/Errors.h"

namespace qv::test {
inline int errorOf(const std::function<void()> &f) {
    try {
        f();
    } catch (const QvError &e) {
        return e.number();
    }
    return 0;
}
}  // namespace qv::test

/*
 * Settles an unanswered press before its window moves on.
 */
#include "base/PendingPress.h"

namespace qv {

bool LearnStoredPress(const QString &companyDb, WriteToken &token, const std::function<void(const StoredRecord &)> &show)
{
    if (!token.pending()) return false;
    std::optional<StoredRecord> stored;
    if (!RunOrShowError([&] {
            // Shown inside the guarded call, so a failure here skips the saved message.
            stored = LearnPendingPress(companyDb, token);
            if (stored) show(*stored);
        }))
        return false;
    if (!stored) return false;
    ShowError(err::Saved);
    return true;
}

}  // namespace qv

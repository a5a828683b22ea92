/*
 * Reports the lost record, then asks; a No returns before either callback runs, so the window is
 * left as it was.
 */
#include "base/forms/SaveAsNew.h"
#include "base/Prompt.h"
#include "base/RecordVersion.h"

namespace qv {

bool OfferToSaveAsNew(const RecordGone &gone, const QString &what, const std::function<void()> &becomeNew,
                      const std::function<void()> &saveNew)
{
    ShowError(gone);
    if (!AskToSaveAsNew(what)) return false;
    becomeNew();
    saveNew();
    return true;
}

}  // namespace qv

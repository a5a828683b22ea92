#include "base/forms/WaitCursor.h"

#include <QTimer>
#include "base/ServerWaits.h"

namespace qv {

namespace {

bool waiting = false;

void waitBegins() {
    if (waiting || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    waiting = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Taken off when the event loop runs again: the statements of this step are done.
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        waiting = false;
        QApplication::restoreOverrideCursor();
    });
}

}  // namespace

void ShowServerWaits() { SetServerWaitHook(&waitBegins); }

}  // namespace qv

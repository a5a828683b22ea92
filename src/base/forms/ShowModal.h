#pragma once
// Shows a window modally. Tests install a runner that records the window and answers at once,
// so no test waits on a modal window.
#include <functional>

class QDialog;

namespace qv {

using ModalRunner = std::function<int(QDialog *)>;
int ShowModal(QDialog *dialog);
// Installs a runner (an empty one restores dialog->exec()); returns the previous one.
ModalRunner SetModalRunner(ModalRunner runner);

}  // namespace qv

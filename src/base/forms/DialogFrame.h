#pragma once
// The fixed dialog frame most of the design's dialogs have: a caption with a close box only (no
// minimise, maximise or help box), sized to its contents and not resizable.
class QDialog;

namespace qv {

// Call after the window's layout is set up (setupUi) and before it is shown.
void FixDialogFrame(QDialog *dialog);

}  // namespace qv

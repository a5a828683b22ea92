/*
 * Replaces a dialog's window flags and hands its size to its layout.
 */
#include "base/forms/DialogFrame.h"
#include <QDialog>
#include <QLayout>

namespace qv {

void FixDialogFrame(QDialog *dialog)
{
    // Setting flags hides a window already on screen.
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                           | Qt::MSWindowsFixedSizeDialogHint);
    dialog->setSizeGripEnabled(false);
    if (QLayout *layout = dialog->layout())
        layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace qv

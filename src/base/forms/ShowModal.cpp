#include "base/forms/ShowModal.h"
#include <QDialog>
#include <QLayout>
#include <QScreen>

namespace qv {

namespace {
ModalRunner &runner()
{
    static ModalRunner r;
    return r;
}

// A window laid out for a larger screen would open with its buttons beyond the screen's edge:
// it opens as large as the screen allows, never below what its layout needs. A fixed frame stays
// fixed, at the fitted size.
void fitToScreen(QDialog *dialog)
{
    QScreen *screen = dialog->screen();
    if (!screen) return;
    const QSize room = screen->availableGeometry().size();
    if (dialog->layout()) dialog->layout()->activate();
    const QSize wanted = dialog->testAttribute(Qt::WA_Resized) ? dialog->size() : dialog->sizeHint();
    if (wanted.width() <= room.width() && wanted.height() <= room.height()) return;
    const QSize fitted = wanted.boundedTo(room).expandedTo(dialog->minimumSizeHint());
    QLayout *layout = dialog->layout();
    if (layout && layout->sizeConstraint() == QLayout::SetFixedSize) {
        layout->setSizeConstraint(QLayout::SetDefaultConstraint);
        dialog->setFixedSize(fitted);
    } else {
        dialog->resize(fitted);
    }
}
}  // namespace

int ShowModal(QDialog *dialog)
{
    if (!dialog)
        return 0;
    fitToScreen(dialog);
    if (runner())
        return runner()(dialog);
    return dialog->exec();
}

ModalRunner SetModalRunner(ModalRunner r)
{
    ModalRunner old = runner();
    runner() = std::move(r);
    return old;
}

}  // namespace qv

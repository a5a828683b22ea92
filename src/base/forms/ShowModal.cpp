#include "base/forms/ShowModal.h"
#include <QDialog>

namespace qv {

namespace {
ModalRunner &runner()
{
    static ModalRunner r;
    return r;
}
}  // namespace

int ShowModal(QDialog *dialog)
{
    if (!dialog)
        return 0;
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

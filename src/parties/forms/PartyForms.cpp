/*
 * Backs windows that let the clerk pick a picture file or edit the labels of a form key.
 */
#include "parties/forms/PartyForms.h"

#include <QFile>
#include "base/Errors.h"
#include "base/PictureHelpers.h"
#include "base/Prompt.h"
#include "base/forms/frmLanguage.h"

namespace qv {

bool ReadChosenPicture(const QString &path, QByteArray &bytes, QImage &image)
{
    if (path.isEmpty())
        return false;
    QFile f(path);
    QByteArray read;
    if (f.open(QIODevice::ReadOnly))
        read = f.readAll();
    // A file that fails to open leaves read empty, so the null-image test below also covers it.
    const QImage decoded = DecodePicture(read);
    if (decoded.isNull()) {
        ShowError(481);
        return false;
    }
    bytes = read;
    image = decoded;
    return true;
}

void EditFormLabels(QWidget *owner, const QString &formKey)
{
    frmLanguage::open(owner, formKey, owner->windowTitle());
}

}  // namespace qv

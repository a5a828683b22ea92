/*
 * Composes the chat text for a saved design and posts it, then the picture as a separate request;
 * the two functions share no state, so the caller passes the text from one to the other.
 */
#include "designs/DesignNotice.h"
#include "base/Errors.h"
#include "base/Prompt.h"
#include "base/ThaiDate.h"

namespace qv::designs {

QString DesignNoticeText(bool addMode, const QDate &loadDate, bool buddhist, qint64 makerId, const QString &code,
                         const QString &name)
{
    if (addMode)
        return ShortDateText(loadDate, buddhist) + QStringLiteral(" เพิ่มแบบงานใหม่ลำดับที่ ") + QString::number(makerId) +
               QStringLiteral(" รหัส ") + code + QLatin1Char(':') + name;
    // An edit ignores loadDate, buddhist and makerId.
    return QStringLiteral("ปรับปรุงแบบงานรหัส ") + code + QLatin1Char(':') + name;
}

bool SendDesignNotice(const Settings &settings, const QString &text, const QByteArray &picture, const QString &fileName)
{
    const QString token = LineNotifyToken(settings);
    // No chat set up on this desk: the save is done and there is nobody to tell.
    if (token.isEmpty()) return true;
    // The result is kept, not returned at once, so a refused text does not stop the picture from
    // being tried.
    bool ok = SendLineNotify(token, text, settings);
    if (picture.isEmpty()) return ok;
    const NotifyResult r = PostNotifyPicture(LineNotifyUrl(settings), token, picture, fileName, LineNotifyTimeoutMs(settings));
    if (!r.ok)
        Prompt::current().message(QString::number(r.errorNumber) + QStringLiteral("\r\n") + r.description, ProgramTitle(),
                                  Prompt::Icon::Information);
    // Text refused but picture accepted still gives false.
    return ok && r.ok;
}

}  // namespace qv::designs

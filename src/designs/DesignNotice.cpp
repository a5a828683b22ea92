#include "designs/DesignNotice.h"
#include <QEventLoop>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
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
    return QStringLiteral("ปรับปรุงแบบงานรหัส ") + code + QLatin1Char(':') + name;
}

NotifyResult PostNotifyPicture(const QUrl &url, const QString &token, const QByteArray &picture,
                               const QString &fileName, int timeoutMs)
{
    NotifyResult result;
    if (!url.isValid() || url.host().isEmpty() || token.isEmpty()) {
        result.errorNumber = err::ConnectionFailed;
        result.description = QStringLiteral("ยังไม่ได้กำหนดที่อยู่หรือ %1").arg(kLineNotifyTokenKey);
        return result;
    }
    auto *form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart message;
    message.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"message\""));
    message.setBody(QByteArrayLiteral("Image"));
    QHttpPart image;
    image.setHeader(QNetworkRequest::ContentDispositionHeader,
                    QStringLiteral("form-data; name=\"imageFile\"; filename=\"%1\"").arg(fileName));
    image.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
    image.setBody(picture);
    form->append(message);
    form->append(image);

    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setRawHeader(QByteArrayLiteral("Authorization"), "Bearer " + token.toUtf8());
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply *reply = manager.post(request, form);
    form->setParent(reply);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
        loop.quit();
    });
    timer.start(timeoutMs);
    if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    timer.stop();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    result.httpStatus = status.isValid() ? status.toInt() : 0;
    result.ok = !timedOut && result.httpStatus >= 200 && result.httpStatus < 300;
    if (!result.ok) {
        result.errorNumber = err::ConnectionFailed;
        result.description = timedOut ? QStringLiteral("ไม่ได้รับคำตอบจากบริการ Notify ภายใน %1 วินาที").arg(double(timeoutMs) / 1000.0)
                                      : QStringLiteral("บริการ Notify ไม่รับรูปภาพ (HTTP %1)").arg(result.httpStatus);
    }
    delete reply;
    return result;
}

bool SendDesignNotice(const Settings &settings, const QString &text, const QByteArray &picture, const QString &fileName)
{
    const QString token = LineNotifyToken(settings);
    bool ok = SendLineNotify(token, text, settings);
    if (picture.isEmpty()) return ok;
    const NotifyResult r = PostNotifyPicture(LineNotifyUrl(settings), token, picture, fileName, LineNotifyTimeoutMs(settings));
    if (!r.ok)
        Prompt::current().message(QString::number(r.errorNumber) + QStringLiteral("\r\n") + r.description, ProgramTitle(),
                                  Prompt::Icon::Information);
    return ok && r.ok;
}

}  // namespace qv::designs

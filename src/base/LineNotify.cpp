/*
 * Posts a text or a picture to a notify service under a bearer token and reports the outcome as a
 * NotifyResult. The two post functions differ only in the body they build; both hand it as a
 * callback to postWithToken, which checks address and token, sends, waits and sorts the answer.
 * SendLineNotify is the variant for windows: it takes address and wait from the settings and shows
 * a failure to the clerk.
 */
#include "base/LineNotify.h"
#include "base/Errors.h"
#include "base/Prompt.h"
#include <QEventLoop>
#include <QHostAddress>
#include <QHttpMultiPart>
#include <functional>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace qv {

bool NotifyAddressKeepsTokenSafe(const QUrl &url)
{
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0) return true;
    // Plain http only to this machine itself (a local relay): the token never leaves it.
    const QString host = url.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

QUrl LineNotifyUrl(const Settings &settings)
{
    return QUrl(settings.value(kLineNotifyUrlKey, kLineNotifyUrlDefault));
}

QString LineNotifyToken(const Settings &settings)
{
    return settings.value(kLineNotifyTokenKey, QString());
}

int LineNotifyTimeoutMs(const Settings &settings)
{
    bool ok = false;
    const int ms = settings.value(kLineNotifyTimeoutKey).toInt(&ok);
    // Text that is no number, 0 and negative values all fall back to the default, so the wait is
    // always a positive time.
    return ok && ms > 0 ? ms : kLineNotifyTimeoutDefault;
}

QByteArray NotifyBody(const QString &message)
{
    // Blanks only, as the design trims; line breaks inside and around the text are kept.
    qsizetype b = 0, e = message.size();
    while (b < e && message.at(b) == QLatin1Char(' '))
        ++b;
    // Stops at b, so a message of blanks alone ends as an empty value. For "  a b " b is 2 and e
    // is 5, which leaves "a b", sent as a%20b.
    while (e > b && message.at(e - 1) == QLatin1Char(' '))
        --e;
    return QByteArrayLiteral("message=") + QUrl::toPercentEncoding(message.mid(b, e - b));
}

namespace {

// One POST with the bearer header, waiting in a local event loop at most timeoutMs; send adds the
// body (and its content type) to the request.
NotifyResult postWithToken(const QUrl &url, const QString &token, int timeoutMs,
                           const std::function<QNetworkReply *(QNetworkAccessManager &, QNetworkRequest &)> &send)
{
    NotifyResult result;
    // The three checks run before any network object exists, so a refused call returns with
    // httpStatus untouched and send never called.
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty()) {
        result.errorNumber = err::ConnectionFailed;
        result.description = QStringLiteral("ที่อยู่ส่ง Notify ไม่ถูกต้อง");
        return result;
    }
    if (token.isEmpty()) {
        result.errorNumber = err::ConnectionFailed;
        result.description = QStringLiteral("ยังไม่ได้กำหนด %1").arg(kLineNotifyTokenKey);
        return result;
    }
    if (!NotifyAddressKeepsTokenSafe(url)) {
        // The token would cross the network in the clear: nothing is sent.
        result.errorNumber = err::ConnectionFailed;
        result.description = QStringLiteral("ที่อยู่ส่ง Notify ต้องขึ้นต้นด้วย https:// จึงจะส่ง token ได้");
        return result;
    }

    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setRawHeader(QByteArrayLiteral("Authorization"), "Bearer " + token.toUtf8());
    // A redirect is not followed: its target has not passed the address check above, and the token
    // must not go there. A 302 therefore comes back as the answer and ends in the refusal branch.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);

    QNetworkReply *reply = send(manager, request);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The flag is set before abort(), because abort() finishes the reply itself; afterwards only
    // the flag tells a timeout from another failure.
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
        loop.quit();
    });
    timer.start(timeoutMs);
    // For a reply already finished the loop could wait for a signal that has gone by, until the
    // timer ran out. User input is held back during the wait, so the clerk cannot start another
    // action from inside this call.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    timer.stop();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // 0 stands for no HTTP answer, such as a refused connection; the branches below rely on it.
    result.httpStatus = status.isValid() ? status.toInt() : 0;
    const QByteArray answer = timedOut ? QByteArray() : reply->readAll();
    // Tested before the status, since the headers may have come in time and the body not: a 200
    // cut off by the timer still counts as unanswered. A wait of 2500 ms is told as 2.5 seconds.
    if (timedOut) {
        result.errorNumber = err::ConnectionFailed;
        result.description = QStringLiteral("ไม่ได้รับคำตอบจากบริการ Notify ภายใน %1 วินาที")
                                 .arg(double(timeoutMs) / 1000.0);
    } else if (result.httpStatus >= 200 && result.httpStatus < 300) {
        result.ok = true;
    } else if (result.httpStatus != 0) {
        // The service refused the post: its own explanation when it gave one.
        result.errorNumber = result.httpStatus;
        // A body that is not a JSON object parses to an empty one, so `why` stays empty and the
        // reason phrase of the status line takes its place.
        const QJsonObject obj = QJsonDocument::fromJson(answer).object();
        QString why = obj.value(QStringLiteral("message")).toString();
        if (why.isEmpty())
            why = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        result.description = QStringLiteral("บริการ Notify ปฏิเสธการส่ง (HTTP %1) %2")
                                 .arg(result.httpStatus)
                                 .arg(why)
                                 .trimmed();
    } else {
        result.errorNumber = err::ConnectionFailed;
        result.description = reply->errorString();
    }
    // Deleted only after its last use above, and while its manager still lives; a picture's form,
    // its child, goes with it.
    delete reply;
    // The token must never reach a text that is shown.
    if (!token.isEmpty())
        result.description.replace(token, QStringLiteral("***"));
    return result;
}

}  // namespace

NotifyResult PostNotify(const QUrl &url, const QString &token, const QString &message, int timeoutMs)
{
    return postWithToken(url, token, timeoutMs, [&](QNetworkAccessManager &manager, QNetworkRequest &request) {
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArrayLiteral("application/x-www-form-urlencoded"));
        return manager.post(request, NotifyBody(message));
    });
}

NotifyResult PostNotifyPicture(const QUrl &url, const QString &token, const QByteArray &picture,
                               const QString &fileName, int timeoutMs)
{
    return postWithToken(url, token, timeoutMs, [&](QNetworkAccessManager &manager, QNetworkRequest &request) {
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
        // Given a multipart body, post() writes the content type with its boundary itself, so none
        // is set on the request here.
        QNetworkReply *reply = manager.post(request, form);
        // The form is read while the upload runs, so it must live as long as the reply; as its
        // child it is freed with it.
        form->setParent(reply);
        return reply;
    });
}

bool SendLineNotify(const QString &token, const QString &message, const Settings &settings)
{
    // The token is the caller's, not the one in the settings, and the call blocks until the answer
    // or the timeout.
    const NotifyResult r = PostNotify(LineNotifyUrl(settings), token, message, LineNotifyTimeoutMs(settings));
    if (!r.ok) {
        // The number on the first line is the HTTP status of a refusal, or ConnectionFailed when
        // nothing was sent or answered. Going through the current prompt, the box is kept for
        // later while a LaterBoxes is installed.
        Prompt::current().message(QString::number(r.errorNumber) + QStringLiteral("\r\n") + r.description,
                                  ProgramTitle(), Prompt::Icon::Information);
    }
    return r.ok;
}

}  // namespace qv

#pragma once
// The chat notification: one text message posted as the form field "message" to the configured
// notify address with the configured bearer token. The answer is read: a refused post (any
// status but 2xx), a transport failure or no answer within the time limit is a failure.
// The token is sent only in the Authorization header; it is never logged or shown.
#include <QString>
#include <QUrl>
#include "base/Settings.h"

namespace qv {

// [General] keys and defaults.
inline const QString kLineNotifyUrlKey = QStringLiteral("LineNotifyUrl");
inline const QString kLineNotifyUrlDefault = QStringLiteral("https://notify-api.line.me/api/notify");
inline const QString kLineNotifyTokenKey = QStringLiteral("LineNotifyToken");  // no built-in token
inline const QString kLineNotifyTimeoutKey = QStringLiteral("LineNotifyTimeoutMs");
constexpr int kLineNotifyTimeoutDefault = 15000;

// Whether a post to `url` keeps the bearer token off the network in the clear: https, or plain
// http to this machine itself (localhost, a loopback address). Any other address is refused before
// anything is sent, with a message.
bool NotifyAddressKeepsTokenSafe(const QUrl &url);
QUrl LineNotifyUrl(const Settings &settings);
QString LineNotifyToken(const Settings &settings);
int LineNotifyTimeoutMs(const Settings &settings);

struct NotifyResult {
    bool ok = false;
    int httpStatus = 0;      // 0 when no answer came
    int errorNumber = 0;     // shown in the failure box
    QString description;     // what went wrong (never holds the token)
};

// "message=" + the message with its leading and trailing blanks removed, form-encoded.
QByteArray NotifyBody(const QString &message);

// One POST, waiting in a local event loop for the answer at most timeoutMs. Needs a
// QCoreApplication. Shows nothing.
NotifyResult PostNotify(const QUrl &url, const QString &token, const QString &message, int timeoutMs);
// A picture as a form of two fields, "message" = "Image" and "imageFile" = the bytes (the design
// editor's notice); the same header, time limit and answer handling as PostNotify.
NotifyResult PostNotifyPicture(const QUrl &url, const QString &token, const QByteArray &picture,
                               const QString &fileName, int timeoutMs);

// The design's call: posts to the configured address with the token given (the callers pass the
// configured one); on failure shows a box (OK only, program title) with the error number, CR LF
// and the description. Returns whether the service accepted the post.
bool SendLineNotify(const QString &token, const QString &message, const Settings &settings);

}  // namespace qv

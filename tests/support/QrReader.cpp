/*
 * Turns a picture into the text of its QR code, with each way in feeding the next: an address is
 * downloaded to bytes, bytes or a file are loaded as an image, and DecodeFromPicture does the
 * reading. The output text is written only after a successful read, except that DecodeFromUrl
 * empties it first.
 */
#include "support/QrReader.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <optional>
// Must stand before the ZXing header: it makes text() return UTF-8 in a std::string, which
// fromStdString expects.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

namespace qv::test {

bool QrReader::DecodeFromPicture(const QImage &picture, QString &outStrDecode)
{
    if (picture.isNull()) return false;
    // A quiet zone around the code and a few pixels per module, so a one-pixel-per-module label
    // reads as well as a scan.
    QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    // Only the width decides: a 29 by 29 label becomes 116 by 116, while a picture 200 wide stays
    // as it is. The fast transformation repeats pixels without blending, so module edges stay
    // sharp.
    if (grey.width() < 200) grey = grey.scaled(grey.width() * 4, grey.height() * 4, Qt::KeepAspectRatio, Qt::FastTransformation);
    // The view points into `grey` without copying, so `grey` must outlive the read. QImage pads
    // its rows to 4 bytes (201 pixels take 204), hence the explicit row length.
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum, int(grey.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    const ZXing::Result r = ZXing::ReadBarcode(view, hints);
    if (!r.isValid()) return false;
    outStrDecode = QString::fromStdString(r.text());
    return true;
}

bool QrReader::DecodeFromStream(const QByteArray &inBytes, QString &outStrDecode)
{
    QImage img;
    if (inBytes.isEmpty() || !img.loadFromData(inBytes)) return false;
    return DecodeFromPicture(img, outStrDecode);
}

bool QrReader::DecodeFromFile(const QString &sFile, QString &outStrDecode)
{
    QImage img;
    if (sFile.isEmpty() || !img.load(sFile)) return false;
    return DecodeFromPicture(img, outStrDecode);
}

namespace {

// One GET of the picture; the body only when the answer is 200 within the limits.
std::optional<QByteArray> downloadPicture(const QUrl &url, int timeoutMs)
{
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    QNetworkRequest request(url);
    // A redirect then finishes as an ordinary reply with its own status, such as 302, which the
    // check for 200 below turns down.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("IE"));
    QNetworkReply *reply = manager.get(request);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool failed = false;
    // `failed` is set before abort(), which itself emits finished, so a part of a body is never
    // taken for the whole.
    const auto stop = [&] {
        failed = true;
        reply->abort();
        loop.quit();
    };
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&timer, &QTimer::timeout, &loop, stop);
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64) {
        if (received > QrReader::MaxDownloadBytes) stop();
    });
    timer.start(timeoutMs);
    // A reply finished already would not emit finished again, and the loop would wait for the
    // timer and count as failed.
    if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    timer.stop();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    std::optional<QByteArray> body;
    if (!failed && reply->error() == QNetworkReply::NoError && status == 200) body = reply->readAll();
    delete reply;
    return body;
}

}  // namespace

bool QrReader::DecodeFromUrl(const QString &sUrl, QString &outStrDecode, int timeoutMs)
{
    outStrDecode.clear();
    const QUrl url(sUrl, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    const std::optional<QByteArray> body = downloadPicture(url, timeoutMs);
    // Exactly MaxDownloadBytes still passes, here as in the progress check.
    if (!body || body->size() > MaxDownloadBytes) return false;
    QString text;
    if (!DecodeFromStream(*body, text)) return false;
    outStrDecode = text;
    return true;
}

}  // namespace qv::test

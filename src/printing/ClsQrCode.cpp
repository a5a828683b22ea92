#include "printing/ClsQrCode.h"

#include <QBuffer>
#include <optional>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <qrencode.h>
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

namespace qv::printing {

namespace {

QRecLevel levelOf(const QString &level, bool &ok)
{
    ok = true;
    const QString l = level.trimmed().toUpper();
    if (l == QLatin1String("L")) return QR_ECLEVEL_L;
    if (l == QLatin1String("M")) return QR_ECLEVEL_M;
    if (l == QLatin1String("Q")) return QR_ECLEVEL_Q;
    if (l == QLatin1String("H")) return QR_ECLEVEL_H;
    ok = false;
    return QR_ECLEVEL_L;
}

// Desktop colour 0x00BBGGRR as an RGB value.
QRgb desktopColour(quint32 c) { return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

}  // namespace

QImage ClsQrCode::GetPictureQrCode(const QString &text, const QString &, const QString &errorCorrection,
                                   quint32 colour1, quint32 colour2, int margin)
{
    bool ok = false;
    const QRecLevel level = levelOf(errorCorrection, ok);
    if (!ok || text.isEmpty()) return {};
    const QByteArray utf8 = text.toUtf8();
    QRcode *code = QRcode_encodeData(int(utf8.size()), reinterpret_cast<const unsigned char *>(utf8.constData()), 0, level);
    if (!code) return {};
    const int quiet = margin <= 0 ? 4 : margin;
    const int side = code->width + 2 * quiet;
    // The one caller's white/black pair asks for the usual dark-on-white code.
    const bool usual = colour1 == 0xFFFFFF && colour2 == 0;
    QImage img(side, side, QImage::Format_Mono);
    img.setColorTable({usual ? qRgb(255, 255, 255) : desktopColour(colour2), usual ? qRgb(0, 0, 0) : desktopColour(colour1)});
    img.fill(0);
    for (int y = 0; y < code->width; ++y) {
        uchar *line = img.scanLine(y + quiet);
        for (int x = 0; x < code->width; ++x)
            if (code->data[y * code->width + x] & 1) line[(x + quiet) >> 3] |= uchar(0x80 >> ((x + quiet) & 7));
    }
    QRcode_free(code);
    return img;
}

QByteArray ClsQrCode::PngQrCode(const QString &text, const QString &errorCorrection, int margin)
{
    const QImage img = GetPictureQrCode(text, QStringLiteral("UTF-8"), errorCorrection, 0xFFFFFF, 0, margin);
    if (img.isNull()) return {};
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG", 100);  // stored, not deflated: a label is a few hundred bytes either way
    return bytes;
}

bool ClsQrCode::DecodeFromPicture(const QImage &picture, QString &outStrDecode)
{
    if (picture.isNull()) return false;
    // A quiet zone around the code and a few pixels per module, so a one-pixel-per-module label
    // reads as well as a scan.
    QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    if (grey.width() < 200) grey = grey.scaled(grey.width() * 4, grey.height() * 4, Qt::KeepAspectRatio, Qt::FastTransformation);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum, int(grey.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    const ZXing::Result r = ZXing::ReadBarcode(view, hints);
    if (!r.isValid()) return false;
    outStrDecode = QString::fromStdString(r.text());
    return true;
}

bool ClsQrCode::DecodeFromStream(const QByteArray &inBytes, QString &outStrDecode)
{
    QImage img;
    if (inBytes.isEmpty() || !img.loadFromData(inBytes)) return false;
    return DecodeFromPicture(img, outStrDecode);
}

bool ClsQrCode::DecodeFromFile(const QString &sFile, QString &outStrDecode)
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
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("IE"));
    QNetworkReply *reply = manager.get(request);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool failed = false;
    const auto stop = [&] {
        failed = true;
        reply->abort();
        loop.quit();
    };
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&timer, &QTimer::timeout, &loop, stop);
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64) {
        if (received > ClsQrCode::MaxDownloadBytes) stop();
    });
    timer.start(timeoutMs);
    if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    timer.stop();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    std::optional<QByteArray> body;
    if (!failed && reply->error() == QNetworkReply::NoError && status == 200) body = reply->readAll();
    delete reply;
    return body;
}

}  // namespace

bool ClsQrCode::DecodeFromUrl(const QString &sUrl, QString &outStrDecode, int timeoutMs)
{
    outStrDecode.clear();
    const QUrl url(sUrl, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    const std::optional<QByteArray> body = downloadPicture(url, timeoutMs);
    if (!body || body->size() > MaxDownloadBytes) return false;
    QString text;
    if (!DecodeFromStream(*body, text)) return false;
    outStrDecode = text;
    return true;
}

}  // namespace qv::printing

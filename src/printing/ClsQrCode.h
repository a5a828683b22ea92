#pragma once
// QR pictures made locally with libqrencode: 8-bit mode over UTF-8 (the Kanji hint garbles Thai),
// error correction L/M/Q/H in any case. The label sheets stage the picture as a 1-bit PNG, one
// pixel per module, which the renderer scales without smoothing. Reading a code is local too
// (ZXing-cpp); only DecodeFromUrl fetches the picture it is given an address of.
#include <QByteArray>
#include <QImage>
#include <QString>

namespace qv::printing {

class ClsQrCode {
public:
    // The QR picture of text: one pixel per module with a quiet zone of `margin` modules
    // (margin <= 0: the standard 4). Dark modules in `dark`, the rest in `light`; colours are
    // desktop-style 0x00BBGGRR (red in the low byte). The caller's (white, 0) pair of arguments
    // means dark on white. A null image when the text cannot be encoded (too long, bad level).
    static QImage GetPictureQrCode(const QString &text, const QString &encoding = QStringLiteral("UTF-8"),
                                   const QString &errorCorrection = QStringLiteral("L"),
                                   quint32 colour1 = 0xFFFFFF, quint32 colour2 = 0, int margin = 0);
    // The same picture as PNG bytes (empty when it cannot be made).
    static QByteArray PngQrCode(const QString &text, const QString &errorCorrection = QStringLiteral("L"), int margin = 0);

    // Reads a QR code locally (ZXing-cpp): true with the decoded text, false when the picture
    // holds no readable code. DecodeFromStream takes an image file's bytes (any format Qt reads).
    static bool DecodeFromPicture(const QImage &picture, QString &outStrDecode);
    static bool DecodeFromStream(const QByteArray &inBytes, QString &outStrDecode);
    // The picture file at sFile read locally; false (outStrDecode kept) when it cannot be loaded
    // or holds no readable code.
    static bool DecodeFromFile(const QString &sFile, QString &outStrDecode);
    // The picture at an http or https address: one GET without proxy or cache, answered 200
    // (a redirect is a failure, never followed) within timeoutMs and at most MaxDownloadBytes,
    // then read locally as a picture, nothing else. False with an empty outStrDecode on any
    // failure. Waits in a local event loop (needs a QCoreApplication).
    static constexpr int DownloadTimeoutMs = 15000;
    static constexpr qint64 MaxDownloadBytes = 20 * 1024 * 1024;
    static bool DecodeFromUrl(const QString &sUrl, QString &outStrDecode, int timeoutMs = DownloadTimeoutMs);
};

}  // namespace qv::printing

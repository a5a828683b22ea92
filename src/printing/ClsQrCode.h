#pragma once
// QR pictures made locally with libqrencode: 8-bit mode over UTF-8 (the Kanji hint garbles Thai),
// error correction L/M/Q/H in any case. The label sheets stage the picture as a 1-bit PNG, one
// pixel per module, which the renderer scales without smoothing. The program only makes codes:
// reading them is the tests' (support/QrReader.h), so the installed program needs no decoder.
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
};

}  // namespace qv::printing

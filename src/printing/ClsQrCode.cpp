/*
 * Turns text into a one-bit QR image and, on request, into PNG bytes. The level letter is checked
 * first, then libqrencode encodes the UTF-8 bytes and its modules are copied into an image with a
 * light border. Failures travel as a null image, which becomes an empty byte array.
 */
#include "printing/ClsQrCode.h"

#include <QBuffer>
#include <qrencode.h>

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
    // The length is in bytes, not characters, and version 0 lets the library pick the smallest
    // symbol that fits.
    QRcode *code = QRcode_encodeData(int(utf8.size()), reinterpret_cast<const unsigned char *>(utf8.constData()), 0, level);
    if (!code) return {};
    const int quiet = margin <= 0 ? 4 : margin;
    const int side = code->width + 2 * quiet;
    // The one caller's white/black pair asks for the usual dark-on-white code.
    const bool usual = colour1 == 0xFFFFFF && colour2 == 0;
    QImage img(side, side, QImage::Format_Mono);
    img.setColorTable({usual ? qRgb(255, 255, 255) : desktopColour(colour2), usual ? qRgb(0, 0, 0) : desktopColour(colour1)});
    // The loop below only sets bits, so the border and light modules rely on this clearing.
    img.fill(0);
    for (int y = 0; y < code->width; ++y) {
        uchar *line = img.scanLine(y + quiet);
        // Pixels are packed eight to a byte, leftmost in the high bit: x = 5 with quiet = 4 is
        // column 9, so byte 1, mask 0x40.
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

}  // namespace qv::printing

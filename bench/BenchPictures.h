#pragma once
// Pictures as a workshop stores them: JPEG files drawn like a profile's section, a profile's
// drawing with its dimension lines, and a photograph of a part (shading and grain, which JPEG
// keeps at several kilobytes), not flat colour that compresses to nothing.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

namespace qv::bench {

inline QByteArray jpegBytes(const QImage &img)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "JPEG", 90);
    return bytes;
}

// A profile's cross-section (88 x 30): hollow chambers, fins and a shaded face.
inline QByteArray sectionPicture(int seed)
{
    QImage img(88, 30, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient face(0, 0, 0, 30);
    face.setColorAt(0, QColor(200, 200, 205));
    face.setColorAt(1, QColor(120, 120, 130));
    p.setBrush(face);
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(4, 6, 80, 18);
    p.setBrush(Qt::white);
    for (int c = 0; c < 3 + seed % 3; ++c) p.drawRect(8 + c * 18, 9, 12, 12);
    p.drawLine(4, 3, 20 + seed % 30, 3);
    p.drawLine(84, 27, 60 - seed % 20, 27);
    return jpegBytes(img);
}

// A profile's drawing (195 x 145): the section large, its dimension lines and figures.
inline QByteArray drawingPicture(int seed)
{
    QImage img(195, 145, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    outline.moveTo(20, 30);
    outline.lineTo(170, 30);
    outline.lineTo(170, 60 + seed % 20);
    outline.lineTo(120, 60 + seed % 20);
    outline.lineTo(120, 110);
    outline.lineTo(20, 110);
    outline.closeSubpath();
    p.setBrush(QColor(170, 180, 190));
    p.setPen(QPen(Qt::black, 1.5));
    p.drawPath(outline);
    p.setBrush(Qt::white);
    p.drawRect(30, 40, 30, 25);
    p.drawRect(70, 40, 40, 25);
    p.drawRect(30, 75, 80, 25);
    p.setPen(QPen(Qt::darkBlue, 0.8));
    p.drawLine(20, 18, 170, 18);
    p.drawLine(8, 30, 8, 110);
    p.setFont(QFont(QStringLiteral("Loma"), 7));
    p.drawText(QRect(20, 4, 150, 12), Qt::AlignCenter, QStringLiteral("%1.5 มม.").arg(40 + seed % 60));
    p.drawText(QRect(0, 120, 195, 20), Qt::AlignCenter, QStringLiteral("B-%1  หนา 1.2").arg(seed));
    return jpegBytes(img);
}

// A photograph of a part (224 x 158): a lit metal shape over a shaded background with grain.
inline QByteArray partPhoto(int seed)
{
    QImage img(224, 158, QImage::Format_RGB32);
    QRandomGenerator grain(quint32(seed) + 1);
    for (int y = 0; y < img.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const int n = int(grain.bounded(24));
            line[x] = qRgb(150 + y / 4 + n, 140 + x / 8 + n, 120 + n);
        }
    }
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient metal(90 + seed % 40, 70, 80);
    metal.setColorAt(0, QColor(240, 240, 245));
    metal.setColorAt(1, QColor(90, 95, 105));
    p.setBrush(metal);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(40, 35, 140, 80, 18, 18);
    p.setBrush(QColor(40, 40, 45));
    p.drawEllipse(QPoint(75, 75), 10, 10);
    p.drawEllipse(QPoint(145, 75), 10, 10);
    return jpegBytes(img);
}

}  // namespace qv::bench

#pragma once
// Reads the QR codes the program prints (ZXing-cpp), for the tests of labels and pictures: the
// program makes codes but never reads one, so the decoder is no part of the installed program.
// Only DecodeFromUrl fetches the picture it is given an address of.
#include <QByteArray>
#include <QImage>
#include <QString>

namespace qv::test {

class QrReader {
public:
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

}  // namespace qv::test

#pragma once
// A small HTTP peer on 127.0.0.1 for tests of outgoing requests (chat notification, QR service):
// it records each request and answers it as told: 200 with a JSON body, 401, never, or with a
// given answer (a picture, a redirect, a missing page).
#include <QHash>
#include <QMap>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QtTest>

namespace qv::test {

// Answers one request per connection as told: 200, 401, or nothing at all.
class HttpPeer : public QObject {
public:
    enum class Mode { Accept, Refuse, Silent };
    explicit HttpPeer(Mode mode) : mode_(mode)
    {
        QVERIFY(server_.listen(QHostAddress::LocalHost, 0));
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = server_.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, this, [this, s] { onData(s); });
            }
        });
    }
    QUrl url(const QString &path = QStringLiteral("/api/notify")) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path));
    }

    // The value of one form field of the last body ("message=..."), decoded; a marker when absent.
    QString formValue(const QByteArray &field) const
    {
        for (const QByteArray &pair : body.split('&')) {
            const qsizetype eq = pair.indexOf('=');
            if (eq < 0 || pair.left(eq) != field)
                continue;
            QByteArray v = pair.mid(eq + 1);
            v.replace('+', ' ');
            return QUrl::fromPercentEncoding(v);
        }
        return QStringLiteral("<no %1 field>").arg(QString::fromLatin1(field));
    }

    // From now on every request gets this answer instead (status line text such as "404 Not
    // Found", extra header lines ending in CR LF, e.g. "Location: ...\r\n").
    void answerWith(const QByteArray &status, const QByteArray &contentType, const QByteArray &body,
                    const QByteArray &extraHeaders = {})
    {
        custom_ = "HTTP/1.1 " + status + "\r\nContent-Type: " + contentType + "\r\nContent-Length: "
                  + QByteArray::number(body.size()) + "\r\n" + extraHeaders + "Connection: close\r\n\r\n" + body;
    }

    int requests = 0;
    QByteArray method, path, body;
    QMap<QByteArray, QByteArray> headers;  // lower-case names

private:
    void onData(QTcpSocket *s)
    {
        QByteArray &buf = buffers_[s];
        buf += s->readAll();
        const qsizetype end = buf.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        QMap<QByteArray, QByteArray> h;
        const QList<QByteArray> lines = buf.left(end).split('\n');
        for (int i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0)
                h.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
        }
        const qsizetype length = h.value("content-length", "0").toLongLong();
        if (buf.size() - end - 4 < length)
            return;
        const QList<QByteArray> first = lines[0].trimmed().split(' ');
        method = first.value(0);
        path = first.value(1);
        headers = h;
        body = buf.mid(end + 4, length);
        ++requests;
        QByteArray answer;
        const auto reply = [](const QByteArray &status, const QByteArray &json) {
            return "HTTP/1.1 " + status + "\r\nContent-Type: application/json\r\nContent-Length: "
                   + QByteArray::number(json.size()) + "\r\nConnection: close\r\n\r\n" + json;
        };
        if (!custom_.isEmpty())
            answer = custom_;
        else if (mode_ == Mode::Accept)
            answer = reply("200 OK", R"({"status":200,"message":"ok"})");
        else if (mode_ == Mode::Refuse)
            answer = reply("401 Unauthorized", R"({"status":401,"message":"Invalid access token"})");
        if (!answer.isEmpty()) {
            s->write(answer);
            s->flush();
            s->disconnectFromHost();
        }
    }

    Mode mode_;
    QByteArray custom_;
    QTcpServer server_;
    QHash<QTcpSocket *, QByteArray> buffers_;
};

}  // namespace qv::test

// The chat notification against a small HTTP peer on 127.0.0.1: what is sent, an accepted post,
// a refused token, a peer that never answers, and no peer at all.
#include <QtTest>
#include <QNetworkInterface>
#include <QTcpServer>
#include "base/Errors.h"
#include "base/LineNotify.h"
#include "support/HttpPeer.h"
#include "support/ScriptedPrompt.h"

using namespace qv;

namespace {

// This token goes in both as the argument of the send and as the stored setting, and the failure
// tests search the shown text for it, so it must not be a string a message could hold by chance.
const QString kToken = QStringLiteral("Tk9ZqW3xVb7LmN2pR5sT8uY1aC4dF6gH0jK3lM5nO7q");

// Every value is stored as text, the time limit included (300 becomes "300"). The default of 5000
// ms leaves a local peer ample time; a test that waits for the limit to run out passes a shorter
// one.
Settings settingsFor(const QUrl &url, int timeoutMs = 5000)
{
    Settings s;
    s.setValue(kLineNotifyUrlKey, url.toString());
    s.setValue(kLineNotifyTokenKey, kToken);
    s.setValue(kLineNotifyTimeoutKey, QString::number(timeoutMs));
    return s;
}

}  // namespace

// Two levels are tried. PostNotify returns a NotifyResult whose status, error number and
// description are compared directly; SendLineNotify returns success or failure and tells the
// reason through the prompt.
class TestNotify : public QObject {
    Q_OBJECT
private slots:
    void settingsDefaults();
    void postsTheMessage_data();
    void postsTheMessage();
    void refusedTokenIsAFailure();
    void noAnswerWithinTheTimeLimit();
    void noPeer();
    void missingTokenSendsNothing();
    void plainHttpSendsNoToken();
};

void TestNotify::settingsDefaults()
{
    Settings s;
    QCOMPARE(LineNotifyUrl(s), QUrl(QStringLiteral("https://notify-api.line.me/api/notify")));
    QCOMPARE(LineNotifyToken(s), QString());
    QCOMPARE(LineNotifyTimeoutMs(s), kLineNotifyTimeoutDefault);
    // A stored limit that does not read as a number falls back to the default.
    s.setValue(kLineNotifyTimeoutKey, QStringLiteral("junk"));
    QCOMPARE(LineNotifyTimeoutMs(s), kLineNotifyTimeoutDefault);
}

void TestNotify::postsTheMessage_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("received");
    QTest::newRow("plain") << QStringLiteral("hello") << QStringLiteral("hello");
    QTest::newRow("blanks trimmed") << QStringLiteral("   แจ้งปรับปรุง   ") << QStringLiteral("แจ้งปรับปรุง");
    // Blanks alone are still posted, with an empty field: postsTheMessage expects one request for
    // this row too.
    QTest::newRow("blanks only") << QStringLiteral("     ") << QString();
    // Put into a form unescaped, & would end the field, + would read as a blank and % would open
    // an escape. Coming back unchanged shows that the message is escaped.
    QTest::newRow("form characters") << QStringLiteral("a&b=c+d%e f") << QStringLiteral("a&b=c+d%e f");
    QTest::newRow("lines kept") << QStringLiteral("12/12/2569 line1\r\nline2") << QStringLiteral("12/12/2569 line1\r\nline2");
}

void TestNotify::postsTheMessage()
{
    QFETCH(QString, message);
    QFETCH(QString, received);
    test::HttpPeer peer(test::HttpPeer::Mode::Accept);
    // Nothing hands the prompt to SendLineNotify, so it has to exist before the call to record
    // what is shown.
    test::ScriptedPrompt prompt;
    QVERIFY(SendLineNotify(kToken, message, settingsFor(peer.url())));
    QCOMPARE(peer.requests, 1);
    QCOMPARE(peer.method, QByteArray("POST"));
    QCOMPARE(peer.path, QByteArray("/api/notify"));
    QCOMPARE(peer.headers.value("authorization"), "Bearer " + kToken.toUtf8());
    QCOMPARE(peer.headers.value("content-type"), QByteArray("application/x-www-form-urlencoded"));
    QCOMPARE(peer.formValue("message"), received);
    // An accepted post shows no message.
    QVERIFY(prompt.shown.isEmpty());
}

void TestNotify::refusedTokenIsAFailure()
{
    test::HttpPeer peer(test::HttpPeer::Mode::Refuse);
    const NotifyResult r = PostNotify(peer.url(), kToken, QStringLiteral("x"), 5000);
    QVERIFY(!r.ok);
    QCOMPARE(r.httpStatus, 401);
    QVERIFY(r.description.contains(QStringLiteral("Invalid access token")));

    // The prompt is made after the direct post above, so the one message counted below comes from
    // SendLineNotify.
    test::ScriptedPrompt prompt;
    QVERIFY(!SendLineNotify(kToken, QStringLiteral("x"), settingsFor(peer.url())));
    QCOMPARE(prompt.shown.size(), 1);
    QVERIFY(prompt.lastText().startsWith(QStringLiteral("401\r\n")));
    QVERIFY(!prompt.lastText().contains(kToken));
}

void TestNotify::noAnswerWithinTheTimeLimit()
{
    // The request arrives, so it is counted, but no status comes back. The message therefore opens
    // with the error number where a refusal opens with 401.
    test::HttpPeer peer(test::HttpPeer::Mode::Silent);
    test::ScriptedPrompt prompt;
    QVERIFY(!SendLineNotify(kToken, QStringLiteral("x"), settingsFor(peer.url(), 300)));
    QCOMPARE(peer.requests, 1);
    QCOMPARE(prompt.shown.size(), 1);
    QVERIFY(prompt.lastText().startsWith(QString::number(err::ConnectionFailed) + QStringLiteral("\r\n")));
}

void TestNotify::noPeer()
{
    // A port nobody listens on: take one, then close it.
    quint16 port = 0;
    {
        // Port 0 lets the system pick a free one; the server closes at the end of this block,
        // before the address is used.
        QTcpServer s;
        QVERIFY(s.listen(QHostAddress::LocalHost, 0));
        port = s.serverPort();
    }
    const QUrl url(QStringLiteral("http://127.0.0.1:%1/api/notify").arg(port));
    const NotifyResult r = PostNotify(url, kToken, QStringLiteral("x"), 5000);
    QVERIFY(!r.ok);
    // Status 0 tells a peer that was not reached from one that refused with 401.
    QCOMPARE(r.httpStatus, 0);
    QCOMPARE(r.errorNumber, err::ConnectionFailed);
    QVERIFY(!r.description.isEmpty());
}

void TestNotify::missingTokenSendsNothing()
{
    // This peer would accept a post, and the settings do hold a token, so a count of 0 shows that
    // the empty argument stops the send and is not replaced by the stored token.
    test::HttpPeer peer(test::HttpPeer::Mode::Accept);
    test::ScriptedPrompt prompt;
    QVERIFY(!SendLineNotify(QString(), QStringLiteral("x"), settingsFor(peer.url())));
    QCOMPARE(peer.requests, 0);
    QCOMPARE(prompt.shown.size(), 1);
}

// An http address of another machine would carry the token in the clear: refused with a message
// before anything is sent. The listener stands on this machine's own network address, so a post
// would reach it if one were made.
void TestNotify::plainHttpSendsNoToken()
{
    QHostAddress lan;
    for (const QHostAddress &a : QNetworkInterface::allAddresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback()) {
            lan = a;
            break;
        }
    QTcpServer listener;
    QUrl url(QStringLiteral("http://192.0.2.1/api/notify"));  // no route needed: nothing is sent
    // Without such an address, or if listening fails, the fallback address stays and the refusal
    // is still checked; the check for a connection is then left out.
    if (!lan.isNull() && listener.listen(lan, 0))
        url = QUrl(QStringLiteral("http://%1:%2/api/notify").arg(lan.toString()).arg(listener.serverPort()));
    test::ScriptedPrompt prompt;
    QVERIFY(!SendLineNotify(kToken, QStringLiteral("x"), settingsFor(url, 2000)));
    QCOMPARE(prompt.shown.size(), 1);
    QVERIFY2(prompt.lastText().contains(QStringLiteral("https://")), qPrintable(prompt.lastText()));
    QVERIFY(!prompt.lastText().contains(kToken));
    if (listener.isListening()) QVERIFY(!listener.waitForNewConnection(300));
}

// The guiless main gives the tests an event loop, which the network calls need, without a display.
QTEST_GUILESS_MAIN(TestNotify)
#include "tst_notify.moc"

#include "support/TestServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <csignal>
#include <memory>
#include "support/TestDb.h"

namespace qv::test {

namespace {
// Inside the shared server's folder when ./test names it, so that its clean-up stops this server
// too should the test program die first.
QString folderTemplate() {
    // A program on a server of its own (UseOwnServer) keeps the shared server's folder for its faults.
    const QString shared = qEnvironmentVariable("QV_TEST_DB_SHARED_DIR", qEnvironmentVariable("QV_TEST_DB_DIR"));
    return (shared.isEmpty() ? QStringLiteral("/tmp/quorvane") : shared + QStringLiteral("/fault")) + QStringLiteral("-XXXXXX");
}
}  // namespace

TestServer::TestServer() : dir_(folderTemplate()) {
    TestDb::requireServer();
    if (!dir_.isValid()) qFatal("no temporary folder for the test server");
    start();
    runScript({QStringLiteral("testuser"), dir_.path()});
    const QString env = runScript({QStringLiteral("env"), dir_.path()});
    auto value = [&](const char *name) {
        const QRegularExpression re(QStringLiteral("%1=(\\S+)").arg(QLatin1String(name)));
        return re.match(env).captured(1);
    };
    settings_.DbServer = value("QV_TEST_DB_HOST");
    settings_.DbPort = value("QV_TEST_DB_PORT").toInt();
    settings_.DbUser = value("QV_TEST_DB_USER");
    settings_.DbPassword = value("QV_TEST_DB_PASSWORD");
}

TestServer::~TestServer() {
    QProcess::execute(TestDb::sourcePath(QStringLiteral("scripts/db")), {QStringLiteral("stop"), dir_.path()});
}

QString TestServer::runScript(const QStringList &args) const {
    QProcess p;
    p.start(TestDb::sourcePath(QStringLiteral("scripts/db")), args);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        qFatal("scripts/db %s failed: %s", qPrintable(args.join(QLatin1Char(' '))), p.readAllStandardError().constData());
    return QString::fromUtf8(p.readAllStandardOutput());
}

namespace {
// A killed process that nobody has reaped yet is a zombie: gone for our purpose.
bool alive(pid_t pid) {
    if (::kill(pid, 0) != 0) return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return true;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close < 0 || line.mid(close + 2, 1) != "Z";
}
}  // namespace

void TestServer::start() { runScript({QStringLiteral("start"), dir_.path()}); }

pid_t TestServer::pid() const {
    QFile f(dir_.filePath(QStringLiteral("mysqld.pid")));
    if (!f.open(QIODevice::ReadOnly)) qFatal("the test server has no pid file");
    const pid_t pid = pid_t(QString::fromLatin1(f.readAll()).trimmed().toLongLong());
    if (pid <= 0) qFatal("the test server's pid file names no process");
    return pid;
}

namespace {
// Every thread of the process is stopped (state T): a signal is only queued by kill(), and a
// thread that is running may still answer a statement before it stops.
bool stopped(pid_t pid) {
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    const QStringList ids = tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &id : ids) {
        QFile stat(tasks.filePath(id + QStringLiteral("/stat")));
        if (!stat.open(QIODevice::ReadOnly)) continue;
        const QByteArray line = stat.readAll();
        const qsizetype close = line.lastIndexOf(')');
        if (close < 0 || line.mid(close + 2, 1) != "T") return false;
    }
    return !ids.isEmpty();
}
}  // namespace

void TestServer::pause() {
    const pid_t p = pid();
    if (::kill(p, SIGSTOP) != 0) qFatal("could not pause the test server");
    for (int i = 0; i < 400 && !stopped(p); ++i)
        QThread::msleep(5);
}

void TestServer::resume() {
    if (::kill(pid(), SIGCONT) != 0) qFatal("could not resume the test server");
}

void TestServer::kill() {
    const pid_t pid = this->pid();
    if (::kill(pid, SIGKILL) != 0) qFatal("could not stop the test server");
    for (int i = 0; i < 400 && alive(pid); ++i)
        QThread::msleep(25);
}

namespace {
std::unique_ptr<TestServer> own;
}  // namespace

void UseOwnServer() {
    if (own) return;
    own = std::make_unique<TestServer>();
    if (!qEnvironmentVariableIsSet("QV_TEST_DB_SHARED_DIR")) qputenv("QV_TEST_DB_SHARED_DIR", qgetenv("QV_TEST_DB_DIR"));
    const Settings &s = own->settings();
    qputenv("QV_TEST_DB_HOST", s.DbServer.toUtf8());
    qputenv("QV_TEST_DB_PORT", QByteArray::number(s.DbPort));
    qputenv("QV_TEST_DB_USER", s.DbUser.toUtf8());
    qputenv("QV_TEST_DB_PASSWORD", s.DbPassword.toUtf8());
    qputenv("QV_TEST_DB_DIR", own->path().toUtf8());
    // Stopped while the application still runs its processes.
    qAddPostRoutine([] { own.reset(); });
}

}  // namespace qv::test

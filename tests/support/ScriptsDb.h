#pragma once
// scripts/db run on the test server (its data folder from QV_TEST_DB_DIR), as an administrator
// runs it: arguments, standard input and extra environment (QV_ACCOUNT_DB=... for a test's own
// account database).
#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <pwd.h>
#include <sys/resource.h>
#include <unistd.h>
#include "support/TestDb.h"

namespace qv::test {

struct ScriptRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// `roomBytes`: the largest file it may write (ulimit -f), as a disk with that much room left.
inline ScriptRun scriptsDb(const QStringList &args, const QByteArray &input = {}, const QStringList &env = {}, qint64 roomBytes = -1)
{
    QProcess p;
    if (roomBytes >= 0)
        p.setChildProcessModifier([roomBytes] {
            const rlimit room{rlim_t(roomBytes), rlim_t(roomBytes)};
            ::setrlimit(RLIMIT_FSIZE, &room);
        });
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    for (const QString &kv : env) e.insert(kv.section(QLatin1Char('='), 0, 0), kv.section(QLatin1Char('='), 1));
    p.setProcessEnvironment(e);
    p.start(TestDb::sourcePath(QStringLiteral("scripts/db")), args);
    p.write(input);
    p.closeWriteChannel();
    // One that has not finished has not succeeded: ended, and -1.
    const bool finished = p.waitForFinished(300000);
    if (!finished) {
        p.kill();
        p.waitForFinished(5000);
    }
    return {finished && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()).trimmed(), QString::fromUtf8(p.readAllStandardError())};
}

// The test server's data folder, where scripts/db takes a DIR.
inline QString serverDir() { return qEnvironmentVariable("QV_TEST_DB_DIR"); }

// The private server's administrator: the system user who owns its folder (and runs the tests).
inline QString serverAdmin()
{
    const passwd *pw = ::getpwuid(::geteuid());
    return pw ? QString::fromLocal8Bit(pw->pw_name) : QStringLiteral("root");
}

}  // namespace qv::test

#include "base/PrivateServer.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <csignal>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace qv {

QString PrivateServerFolder(const Settings &settings) {
    return settings.value(QStringLiteral("PrivateServer")).trimmed();
}

QString UnfinishedRestore(const Settings &settings) {
    const QString folder = PrivateServerFolder(settings);
    if (folder.isEmpty()) return {};
    // The mark's place and first line as the administration's restore writes them.
    QFile mark(QDir(folder).filePath(QStringLiteral("restore-unfinished")));
    if (!mark.exists()) return {};
    QString file = mark.open(QIODevice::ReadOnly) ? QString::fromUtf8(mark.readLine(4096)).trimmed() : QString();
    if (file.isEmpty()) file = QStringLiteral("FILE");
    return QStringLiteral("quorvane-db restore %1 %2").arg(folder, file);
}

QString PrivateServerCommand(const QString &programDir) {
    const QDir dir(programDir);
    // The installed administration program lies beside the program, its schema in ../../share/quorvane.
    for (const QString &relative : {QStringLiteral("../scripts/db"), QStringLiteral("quorvane-admin")}) {
        const QFileInfo f(dir.filePath(relative));
        if (f.isFile() && f.isExecutable() && (relative != QStringLiteral("quorvane-admin") || dir.exists(QStringLiteral("../../share/quorvane/schema"))))
            return f.canonicalFilePath();
    }
    return QStandardPaths::findExecutable(QStringLiteral("quorvane-db"));
}

int PrivateServerPort(const Settings &settings, int fallback) {
    QFile f(QDir(PrivateServerFolder(settings)).filePath(QStringLiteral("port")));
    if (!f.open(QIODevice::ReadOnly))
        return fallback;
    bool ok = false;
    const int port = QString::fromLatin1(f.read(16)).trimmed().toInt(&ok);
    return ok && port >= 1 && port <= 65535 ? port : fallback;
}

QString UserName(uint uid) {
    const passwd *pw = ::getpwuid(uid_t(uid));
    return pw ? QString::fromLocal8Bit(pw->pw_name) : QString::number(uid);
}

ForeignFiles FilesOfAnotherUser(const QString &dir) {
    ForeignFiles f;
    struct stat top {};
    if (::lstat(QFile::encodeName(dir).constData(), &top) != 0 || !S_ISDIR(top.st_mode)) return f;
    // Not followed into links: a link is a file of the books itself, and where it points is not.
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat st {};
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || st.st_uid == top.st_uid) continue;
        if (++f.count <= 3) f.first << QStringLiteral("%1 (%2's)").arg(path, UserName(st.st_uid));
    }
    f.owner = UserName(top.st_uid);
    return f;
}

QString StartRefusal(const QString &said, int exitCode) {
    // The command's own reasons are its lines that begin with its name; what else it printed (a
    // server's log, a bootstrap's output) is their detail, on the standard error with the rest.
    static const QRegularExpression own(QStringLiteral("^(?:quorvane-db|quorvane-admin|[^ :]*scripts/db): "));
    QStringList reasons;
    for (const QString &line : said.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = own.match(line);
        if (m.hasMatch()) reasons << line.mid(m.capturedLength()).trimmed();
    }
    if (!reasons.isEmpty()) return reasons.join(QLatin1Char(' '));
    const QString last = said.section(QLatin1Char('\n'), -1).trimmed();
    return last.isEmpty() ? QStringLiteral("the start ended with code %1 without a reason").arg(exitCode) : last;
}

bool StartPrivateServer(const Settings &settings, const QString &programDir, QString &why, int timeoutMs) {
    const QString folder = PrivateServerFolder(settings);
    if (folder.isEmpty()) {
        why = QStringLiteral("the ini names no private server");
        return false;
    }
    // Only a folder that holds a server's data: the ini is no place to make a new one, and a start
    // there would make new empty books, a server of its own left running beside the real one.
    if (!QFileInfo(QDir(folder).filePath(QStringLiteral("data/mysql"))).isDir()) {
        why = QStringLiteral("PrivateServer=%1 in quorvane.ini names a folder that holds no books (mistyped?): correct that line to the "
                             "folder the books were made in (quorvane-db create made them); do not start a server there, it would make "
                             "new empty books")
                  .arg(folder);
        return false;
    }
    const QString command = PrivateServerCommand(programDir);
    if (command.isEmpty()) {
        why = QStringLiteral("the administration command quorvane-db is not installed: install the quorvane package again "
                             "(sudo apt-get install quorvane)");
        return false;
    }
    QProcess p;
    // Its words name the command as the administrator types it where the program was installed
    // (a checkout's scripts/db names itself).
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QV_DB_COMMAND"), QStringLiteral("quorvane-db"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    // A process group of its own: at the limit the script goes together with what it runs (a
    // client waiting on a server that does not answer), never leaving them behind.
    p.setChildProcessModifier([] { ::setpgid(0, 0); });
    p.start(command, {QStringLiteral("start"), folder});
    if (!p.waitForFinished(timeoutMs)) {
        if (p.processId() > 0)
            ::kill(-pid_t(p.processId()), SIGKILL);
        p.kill();
        p.waitForFinished(2000);
        const QString said = QString::fromUtf8(p.readAll()).trimmed();
        why = QStringLiteral("%1 start %2 did not finish within %3 s%4")
                  .arg(command, folder).arg(timeoutMs / 1000).arg(said.isEmpty() ? QString() : QStringLiteral(": ") + said);
        return false;
    }
    const QString said = QString::fromUtf8(p.readAll()).trimmed();
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) {
        why = said;
        return true;
    }
    why = StartRefusal(said, p.exitCode());
    return false;
}

}  // namespace qv

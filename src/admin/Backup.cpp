// One dump of the account database and every company it names, in one transaction: a consistent
// snapshot while the program keeps working. Written beside FILE first, so a failed dump leaves no
// file that looks whole. Its last line is the SHA-256 digest of everything before it, which a
// restore checks before it drops anything.
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include "admin/Books.h"

namespace qv::admin {

namespace {

// Where the dump goes: the .part file itself, or gzip writing it.
class Sink {
public:
    Sink(const QString &part, bool compressed) : file_(part) {
        // Made here in either form: gzip's output that cannot be opened would pass for gzip that
        // cannot be run.
        // Unbuffered: a write that fails says why at once (the system's errno), not at a flush.
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
            throw Failure(1, QStringLiteral("%1 could not be written (%2); nothing was saved").arg(part, file_.errorString()));
        if (!compressed) return;
        file_.close();
        gzip_.setStandardOutputFile(part, QIODevice::Truncate);
        // Its words are kept: a disk that fills says so there.
        gzip_.setProcessChannelMode(QProcess::SeparateChannels);
        DiesWithThisCommand(gzip_);
        gzip_.start(QStringLiteral("gzip"), {QStringLiteral("-c")});
        if (!gzip_.waitForStarted()) throw Failure(1, QStringLiteral("gzip could not be run; nothing was saved"));
    }
    void write(const QByteArray &bytes) {
        hash_.addData(bytes);
        if (file_.isOpen()) {
            if (file_.write(bytes) != bytes.size() && why_.isEmpty()) why_ = QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        gzip_.write(bytes);
        // Never more than a few megabytes held here while gzip catches up.
        while (gzip_.bytesToWrite() > (4 << 20) && gzip_.waitForBytesWritten(1000)) {}
    }
    // The digest line after everything before it; false when the file could not be written whole.
    bool finish() {
        const QByteArray digest = "-- Quorvane digest: sha256 " + hash_.result().toHex() + '\n';
        if (file_.isOpen()) {
            if (file_.write(digest) != digest.size() && why_.isEmpty()) why_ = QString::fromLocal8Bit(std::strerror(errno));
            return why_.isEmpty() && file_.error() == QFileDevice::NoError && (file_.close(), true);
        }
        gzip_.write(digest);
        gzip_.closeWriteChannel();
        const bool done = gzip_.waitForFinished(-1) && gzip_.exitStatus() == QProcess::NormalExit && gzip_.exitCode() == 0;
        // Its words go into the backup's own.
        const QString said = QString::fromUtf8(gzip_.readAllStandardError()).trimmed();
        if (!done && why_.isEmpty()) why_ = said.isEmpty() ? QStringLiteral("gzip failed") : said;
        return done;
    }
    // The system's words for the write that failed (its disk full), empty while none did.
    const QString &why() const { return why_; }
    void end() {
        file_.close();
        EndProcess(gzip_, 2000);
    }

private:
    QFile file_;
    QProcess gzip_;
    QString why_;
    QCryptographicHash hash_{QCryptographicHash::Sha256};
};

// The folders a backup makes for its file, deepest first: those of `folder` and above that are
// missing.
QStringList missingFolders(const QString &folder) {
    QStringList made;
    for (QString d = QDir::cleanPath(folder); !QFileInfo::exists(d) && d != QStringLiteral("/"); d = QFileInfo(d).path()) made << d;
    return made;
}

// A backup that ends without its file (stopped, failed) leaves nothing it made: its .part, and
// the folders it made for the file while they hold nothing else.
void removeUnwritten(const std::string &part, const std::vector<std::string> &made) {
    ::unlink(part.c_str());
    for (const std::string &d : made)
        if (::rmdir(d.c_str()) != 0) break;
}

std::vector<std::string> encoded(const QStringList &paths) {
    std::vector<std::string> out;
    for (const QString &p : paths) out.push_back(QFile::encodeName(p).toStdString());
    return out;
}

// kill -9 of this command runs nothing of its own: a watcher of its own removes the .part and the
// folders made for it once the command is gone while the dump still ran (the dump and gzip end
// with it, DiesWithThisCommand).
class PartWatcher {
public:
    PartWatcher(const QString &part, const QStringList &made) {
        const std::string path = QFile::encodeName(part).toStdString();
        const std::vector<std::string> folders = encoded(made);
        const pid_t parent = ::getpid();
        pid_ = ::fork();
        if (pid_ == 0) {
            // Nothing of the command's held open: gzip's input, the caller's pipes.
            ::close_range(0, ~0U, 0);
            const int null = ::open("/dev/null", O_RDWR);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::signal(SIGINT, SIG_IGN);
            ::signal(SIGTERM, SIG_IGN);
            ::signal(SIGHUP, SIG_IGN);
            while (::getppid() == parent) ::usleep(250000);
            removeUnwritten(path, folders);
            ::_exit(0);
        }
    }
    ~PartWatcher() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }

private:
    pid_t pid_ = -1;
};

}  // namespace

// What the dump waits for, when it waits for a lock: the seconds it has waited, a tab, and the
// table (or the statement) it waits for; nothing when no session of the dump's account waits.
QString Books::dumpWaits(int seconds) const {
    // Asked once the server answered a ping: the process's own start (a busy machine) is given time.
    const Run wait = verb({QStringLiteral("lockwait"), dir_}, true, seconds + 10);
    const QStringList row = wait.out.split(QLatin1Char('\t'));
    if (wait.code != 0 || row.size() < 3 || row[0].toInt() <= 0) return QString();
    static const QRegularExpression from(QStringLiteral("[Ff][Rr][Oo][Mm] `([^`]+)`"));
    const auto m = from.match(row[2]);
    if (m.hasMatch()) return row[0] + QStringLiteral("\tthe table %1.%2").arg(row[1], m.captured(1));
    return row[0] + QStringLiteral("\t%1 (%2)").arg(row[1].isEmpty() ? QStringLiteral("the server") : row[1], row[2].left(120));
}

void Books::backup(QString file) {
    if (file.isEmpty()) throw Failure(2, QStringLiteral("usage: %1 backup PLACE FILE|FOLDER").arg(CommandName()));
    // A folder given for the file: the folder is made below like the folder of any file.
    if (NamesAFolder(file))
        file = QDir(QDir::cleanPath(QFileInfo(file).absoluteFilePath()))
                   .filePath(QStringLiteral("quorvane-%1.sql.gz").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss"))));
    file = QFileInfo(file).absoluteFilePath();
    const QString folder = QFileInfo(file).path();
    // Run as root on a user's books, the backup is that user's: a place only root may write is
    // refused as such before anything is dumped (code 2, as the restore refuses a file that user
    // cannot read), not told as a file or a folder that failed.
    const QString denied = CannotWriteIn(folder);
    if (!denied.isEmpty())
        throw Failure(2, QStringLiteral("%1 cannot write in %2 (the backup runs as %1, whose books these are): name a place %1 can write; "
                                        "nothing was saved").arg(adminName_, denied));
    if (!hasDb(account_)) throw Failure(2, QStringLiteral("no account database %1").arg(account_));
    // A login row naming a database that is no company (named on standard error) leaves that
    // database out, and the run ends with an error once the companies are saved.
    const Run listed = verb({QStringLiteral("companies"), dir_, QStringLiteral("--check")});
    const bool refused = listed.code == 2;
    if (listed.code != 0 && !refused)
        throw Failure(1, QStringLiteral("the company databases could not be listed (the reason above: a lock wait means another program holds a "
                                        "table of %1); nothing was saved").arg(account_));
    const QStringList dbs = QStringList{account_} + listed.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    needProgram(QStringLiteral("mariadb-dump"), QStringLiteral("mariadb-client"));
    // The folder of a nightly backup (~/backups) on a fresh account: made, readable by its owner only.
    const QStringList made = missingFolders(folder);
    const mode_t mask = ::umask(077);
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder)) {
        ::umask(mask);
        removeUnwritten(std::string(), encoded(made));
        throw Failure(1, QStringLiteral("the folder of %1 could not be made; nothing was saved").arg(file));
    }
    const QString part = file + QStringLiteral(".part");
    // A file larger than this user may write (ulimit -f) fails its write, as a full disk does,
    // rather than ending the command without a word.
    ::signal(SIGXFSZ, SIG_IGN);
    PartWatcher watcher(part, made);
    Sink sink(part, file.endsWith(QStringLiteral(".gz")));
    ::umask(mask);
    sink.write(QStringLiteral("-- Quorvane backup with digest of %1 UTC: %2\n")
                   .arg(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), dbs.join(QLatin1Char(' ')))
                   .toUtf8());
    // A company newcompany is still making is whole in the snapshot (its login comes after its
    // tables) but marked unfinished: restored with the mark, a later create or newcompany would take
    // it for a cut-short run and drop it, books and all.
    // The books' only code is the schema's own: the versions' triggers (<table>_moves_version),
    // made again by the upgrade every restore ends with, as the login restoring. Carried in the file
    // they would name the login of the server backed up, which a restore elsewhere cannot make them
    // run as; and a restore refuses every trigger, routine, view and event a file holds.
    QStringList args = clientLogin();
    args << QStringLiteral("--single-transaction") << QStringLiteral("--add-drop-database") << QStringLiteral("--skip-triggers")
         << QStringLiteral("--hex-blob")
         << QStringLiteral("--default-character-set=utf8mb4");
    for (const QString &d : dbs) args << QStringLiteral("--ignore-table=%1.qv_unfinished").arg(d);
    args << QStringLiteral("--databases") << dbs;
    QProcess dump;
    dump.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    DiesWithThisCommand(dump);
    dump.start(QStringLiteral("mariadb-dump"), args);
    dump.closeWriteChannel();
    const QString stopped = QStringLiteral("the backup was stopped; its dump is ended and %1 was not written").arg(file);
    const auto giveUp = [&](int code, const QString &why) {
        EndProcess(dump);
        sink.end();
        removeUnwritten(QFile::encodeName(part).toStdString(), encoded(made));
        return Failure(code, why);
    };
    // A dump of a server that stops answering (paused, its machine frozen) would wait for good:
    // while the dump writes nothing the server is pinged, and after the backup's wait without an
    // answer the dump is ended. A server that answers while the dump waits for a table another
    // program holds (LOCK TABLES, a long ALTER) would keep it waiting up to the server's lock
    // wait, a day: the wait is said once it has lasted a while, and ended after the lock wait.
    const int backupWait = SecondsFrom("QV_DB_BACKUP_WAIT_SECONDS", 60, 5);
    const int lockWait = SecondsFrom("QV_DB_BACKUP_LOCK_SECONDS", 300, 6);
    const int probe = qMin(backupWait, connectWait_), sayAfter = qMin(lockWait / 2, 60);
    QDateTime answered = QDateTime::currentDateTimeUtc(), checked = answered;
    bool lockSaid = false;
    while (dump.state() != QProcess::NotRunning) {
        dump.waitForReadyRead(200);
        const QByteArray bytes = dump.readAllStandardOutput();
        const QDateTime now = QDateTime::currentDateTimeUtc();
        if (!bytes.isEmpty()) sink.write(bytes), answered = now;
        if (StopRequested())
            throw giveUp(StoppedCode(), stopped);
        if (!bytes.isEmpty() || checked.secsTo(now) < 1 || dump.state() == QProcess::NotRunning) continue;
        checked = now;
        if (answered.secsTo(now) < 1) continue;
        if (answers(probe)) {
            answered = QDateTime::currentDateTimeUtc();
            const QString held = dumpWaits(probe);
            if (held.isEmpty()) continue;
            const int waited = held.section(QLatin1Char('\t'), 0, 0).toInt();
            const QString what = held.section(QLatin1Char('\t'), 1);
            if (waited >= lockWait)
                throw giveUp(1, QStringLiteral("the backup waited %1 seconds for %2, which another program holds; the backup is stopped, its dump is "
                                               "ended and %3 was not written: run it again once that program lets go of it "
                                               "(QV_DB_BACKUP_LOCK_SECONDS sets the wait)").arg(lockWait).arg(what, file));
            if (!lockSaid && waited >= sayAfter) {
                say_(QStringLiteral("the backup has waited %1 seconds for %2, which another program holds; it gives up after %3 seconds")
                         .arg(waited).arg(what).arg(lockWait));
                lockSaid = true;
            }
        } else if (answered.secsTo(QDateTime::currentDateTimeUtc()) >= backupWait) {
            throw giveUp(1, QStringLiteral("the server did not answer for %1 seconds (paused, its machine frozen, or its network down); the backup is "
                                           "stopped, its dump is ended and %2 was not written (QV_DB_BACKUP_WAIT_SECONDS sets the wait)")
                                .arg(backupWait).arg(file));
        }
    }
    // Ctrl-C reaches the dump too, which may end before the loop saw the stop.
    if (StopRequested()) throw giveUp(StoppedCode(), stopped);
    const QByteArray rest = dump.readAllStandardOutput();
    if (!rest.isEmpty()) sink.write(rest);
    const bool dumped = dump.exitStatus() == QProcess::NormalExit && dump.exitCode() == 0;
    if (!sink.finish() || !dumped) {
        // A disk that filled is said with its room, and the backup's part is gone from it.
        if (NoRoomIn(sink.why()))
            throw giveUp(1, QStringLiteral("no room for %1 (%2; %3 MB free in %4): the disk is full (or the file is larger than this user may "
                                           "write, ulimit -f); free space there or name a place with room; nothing was saved and the partial "
                                           "file is removed")
                                .arg(file, sink.why()).arg(FreeMegabytes(folder)).arg(folder));
        throw giveUp(1, QStringLiteral("the backup failed%1; %2 was not written")
                            .arg(sink.why().isEmpty() ? QString() : QStringLiteral(" (%1)").arg(sink.why()), file));
    }
    if (::rename(QFile::encodeName(part).constData(), QFile::encodeName(file).constData()) != 0)
        throw giveUp(1, QStringLiteral("%1 could not be written; the backup failed").arg(file));
    // On standard output: a nightly cron job sends it nowhere (>/dev/null) and mails only errors.
    out_(QStringLiteral("%1: %2 saved in %3").arg(CommandName(), dbs.join(QLatin1Char(' ')), file));
    // The others are saved, but a backup that lacks a company its logins name is no backup of the
    // books: whoever runs it (a cron job too) must learn so.
    if (refused)
        throw Failure(1, QStringLiteral("login rows of %1 name databases that are no company of Quorvane's (named above); %2 holds the companies "
                                        "only: remove those rows").arg(account_, file));
    const Run missing = verb({QStringLiteral("companies"), dir_, QStringLiteral("--missing")});
    if (!missing.out.isEmpty())
        throw Failure(1, QStringLiteral("the account database names company database(s) the server does not hold, which %1 therefore lacks: %2")
                             .arg(file, QString(missing.out).replace(QLatin1Char('\n'), QLatin1Char(' '))));
}

}  // namespace qv::admin

// The private server of a data folder: who runs it, its port, its start and stop, its address.
#include "admin/Books.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include "admin/Statements.h"
#include "base/PrivateServer.h"
#include "base/SessionPin.h"

namespace qv::admin {

namespace {

QString commandName = QStringLiteral("quorvane-admin");

bool validPort(const QString &s) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    return digits.match(s).hasMatch() && s.toInt() >= 1 && s.toInt() <= 65535;
}

QString firstLine(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(f.readLine()).trimmed();
}

void writeLine(const QString &path, const QString &text) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw Failure(1, QStringLiteral("%1 could not be written").arg(path));
    f.write((text + QLatin1Char('\n')).toUtf8());
}

// A process that has not ended (a zombie nobody has reaped yet has).
bool processRuns(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly)) return false;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    const QByteArray state = close < 0 ? QByteArray("X") : line.mid(close + 2, 1);
    return state != "Z" && state != "X";
}

// A socket of this machine holds the port: a listener, or a connection that took it as its own;
// the closing ones a server just stopped leaves behind do not keep it from listening again.
bool portTaken(int port) {
    for (const char *table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        QFile f(QString::fromLatin1(table));
        if (!f.open(QIODevice::ReadOnly)) continue;
        f.readLine();
        while (!f.atEnd()) {
            const QList<QByteArray> cols = f.readLine().simplified().split(' ');
            if (cols.size() < 4) continue;
            const int local = cols[1].mid(cols[1].lastIndexOf(':') + 1).toInt(nullptr, 16);
            const QByteArray state = cols[3];  // 01 established, 02 syn-sent, 03 syn-recv, 0A listening
            if (local == port && (state == "01" || state == "02" || state == "03" || state == "0A")) return true;
        }
    }
    return false;
}

// A free port outside the range the kernel gives outgoing connections, so that a passing
// connection can never take a port a server listens on later: the larger free stretch, past the
// well-known ports.
int drawPort() {
    int low = 32768, high = 60999;
    const QStringList range = firstLine(QStringLiteral("/proc/sys/net/ipv4/ip_local_port_range")).split(QRegularExpression(QStringLiteral("\\s+")));
    if (range.size() == 2) low = range[0].toInt(), high = range[1].toInt();
    int from = high + 1, to = 65535;
    if (low - 10000 >= 65535 - high) from = 10000, to = low - 1;
    if (to <= from) throw Failure(1, QStringLiteral("no ports outside the outgoing range %1-%2").arg(low).arg(high));
    for (int i = 0; i < 200; ++i) {
        const int p = from + int(QRandomGenerator::system()->bounded(to - from + 1));
        if (!portTaken(p)) return p;
    }
    throw Failure(1, QStringLiteral("no free port found in %1-%2").arg(from).arg(to));
}

// The program that holds a port, as far as this user may see it.
QString portHolder(int port) {
    QProcess ss;
    ss.start(QStringLiteral("ss"), {QStringLiteral("-Htlnp"), QStringLiteral("( sport = :%1 )").arg(port)});
    ss.waitForFinished(5000);
    static const QRegularExpression user(QStringLiteral("users:\\(\\(\"([^\"]*)\",pid=([0-9]*)"));
    const auto m = user.match(QString::fromUtf8(ss.readAllStandardOutput()));
    return m.hasMatch() ? QStringLiteral("%1, process %2").arg(m.captured(1), m.captured(2)) : QStringLiteral("see: ss -tlnp");
}

// The installer's first line of error, its date left out; else its first line.
QString firstError(const QString &said) {
    static const QRegularExpression error(QStringLiteral("^(?:[0-9-]+ +[0-9:]+ +[0-9]+ +)?(\\[ERROR\\].*)$"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = error.match(said);
    return (m.hasMatch() ? m.captured(1) : said.section(QLatin1Char('\n'), 0, 0)).trimmed().left(200);
}

QString tail(const QString &path, int lines) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    QStringList all = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    if (!all.isEmpty() && all.last().isEmpty()) all.removeLast();
    return all.mid(qMax(0, all.size() - lines)).join(QLatin1Char('\n'));
}

}  // namespace

QString CommandName() { return commandName; }

const QStringList &OwnVerbs() {
    static const QStringList verbs = {QStringLiteral("account"),        QStringLiteral("companies"), QStringLiteral("demos"),
                                      QStringLiteral("dropspare"),      QStringLiteral("missing"),   QStringLiteral("runnable"),  QStringLiteral("lockwait"),
                                      QStringLiteral("restoreaccount"), QStringLiteral("droprestoreaccounts"),
                                      QStringLiteral("endsessions")};
    return verbs;
}

// The parent's id, not a mere flag, and the parent this very program: a mark that a shell's
// environment kept, or that a shell set to its own id, opens nothing, as the shell is another
// program than the one that sets it.
bool StartedByItself() {
    const QByteArray mark = qgetenv(OwnCallVariable);
    qunsetenv(OwnCallVariable);
    bool number = false;
    const qint64 parent = mark.toLongLong(&number);
    if (!number || parent <= 1 || parent != qint64(::getppid())) return false;
    struct stat own {}, parents {};
    return ::stat("/proc/self/exe", &own) == 0 && ::stat(QByteArray("/proc/" + QByteArray::number(parent) + "/exe").constData(), &parents) == 0 &&
           own.st_dev == parents.st_dev && own.st_ino == parents.st_ino;
}
void SetCommandName(const QString &name) { commandName = name; }

bool NoRoomIn(const QString &said) {
    static const QRegularExpression full(QStringLiteral("No space left on device|error 28\\b|Errcode: 28\\b|errno 28\\b|out of disk space|"
                                                        "Disk (is )?full|the disk of .* is full|Disk quota exceeded|File size limit exceeded|File too large|table .* is full"),
                                         QRegularExpression::CaseInsensitiveOption);
    return full.match(said).hasMatch();
}

qint64 FreeMegabytes(const QString &folder) {
    QString probe = QDir::cleanPath(folder);
    while (!QFileInfo::exists(probe) && probe != QStringLiteral("/")) probe = QFileInfo(probe).path();
    const QStorageInfo disk(probe);
    return disk.isValid() ? disk.bytesAvailable() / (1024 * 1024) : -1;
}

void AddServerPaths() {
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", (path.isEmpty() ? QByteArray() : path + ':') + "/usr/local/sbin:/usr/sbin:/sbin");
}

namespace {

// A word of a command line as a shell reads it back.
QString shellWord(const QString &word) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./:=@%+,-]+$"));
    return plain.match(word).hasMatch() ? word : QLatin1Char('\'') + QString(word).replace(QStringLiteral("'"), QStringLiteral("'\\''")) + QLatin1Char('\'');
}

// The administration command as this process's user can run it: the one on the PATH, else the
// package's; empty when this user can run neither.
QString commandThisUserRuns() {
    for (const QString &c : {QStandardPaths::findExecutable(QStringLiteral("quorvane-db")), QStringLiteral("/usr/bin/quorvane-db")})
        if (!c.isEmpty() && ::access(QFile::encodeName(c).constData(), X_OK) == 0) return c;
    return QString();
}

// The same call as `owner` through `command`: under sudo, or runuser where root came in another way.
QString callAs(const QString &owner, const QString &command, const QStringList &args, bool sudo) {
    QStringList call{sudo ? QStringLiteral("sudo -u ") + owner : QStringLiteral("runuser -u %1 --").arg(owner), command};
    for (const QString &a : args) call << shellWord(a);
    return call.join(QLatin1Char(' '));
}

QString userName(uid_t uid) { return UserName(uint(uid)); }

// The user may enter every folder down to `path` and write (or read) it there, as its modes tell.
bool userMay(const passwd &user, const QString &path, int what) {
    const auto allows = [&](const struct stat &st, int bits) {
        const mode_t shift = st.st_uid == user.pw_uid ? 6 : st.st_gid == user.pw_gid ? 3 : 0;
        return ((st.st_mode >> shift) & mode_t(bits)) == mode_t(bits);
    };
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return false;
    if (!allows(st, what)) return false;
    for (QString up = QFileInfo(path).path(); ; up = QFileInfo(up).path()) {
        if (::stat(QFile::encodeName(up).constData(), &st) != 0 || !allows(st, 1)) return false;
        if (up == QStringLiteral("/")) return true;
    }
}

// A file in `dir` for what `asker` hands over, named after them and after `name`, that no file
// there holds yet: the owner's home may keep a backup of the same name, which the suggested copy
// (or the backup itself) would otherwise write over.
QString freePlace(const QString &dir, const QString &asker, const QString &name) {
    const int dot = name.indexOf(QLatin1Char('.'));
    const QString stem = asker + QLatin1Char('-') + (dot > 0 ? name.left(dot) : name), ext = dot > 0 ? name.mid(dot) : QString();
    QString candidate = QDir(dir).filePath(stem + ext);
    for (int n = 2; QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink(); ++n)
        candidate = QDir(dir).filePath(QStringLiteral("%1-%2%3").arg(stem).arg(n).arg(ext));
    return candidate;
}

// The call for the owner of the books with a file place the owner can reach: a backup written
// into the owner's home (or /tmp) under a name of its own, then moved where it was meant to go and
// given to the user who asked; a restore's file copied there first. Empty when the place given is
// fine as it is.
QString throughOwnersPlace(const passwd &owner, const QString &asker, const QStringList &args, QStringList &callArgs) {
    const QString verb = args.value(0), place = args.value(2);
    if ((verb != QStringLiteral("backup") && verb != QStringLiteral("restore")) || place.isEmpty()) return {};
    const QString abs = QFileInfo(place).absoluteFilePath();
    const bool intoFolder = verb == QStringLiteral("backup") && NamesAFolder(place);
    const QString folder = intoFolder ? QDir::cleanPath(abs) : QFileInfo(abs).path();
    if (verb == QStringLiteral("backup") ? userMay(owner, folder, 3) : userMay(owner, abs, 4)) return {};
    const QString home = QFile::decodeName(owner.pw_dir);
    const QString near = userMay(owner, home, 3) ? home : QStringLiteral("/tmp");
    const QString name = intoFolder ? QStringLiteral("quorvane-backup.sql.gz") : QFileInfo(abs).fileName();
    const QString reachable = freePlace(near, asker, name);
    callArgs[2] = reachable;
    const QString meant = intoFolder ? QDir(folder).filePath(name) : abs;
    if (verb != QStringLiteral("backup"))
        return QStringLiteral(", after copying the file where %1 can read it: sudo cp %2 %3 && sudo chown %1 %3")
            .arg(QFile::decodeName(owner.pw_name), shellWord(abs), shellWord(reachable));
    // A folder still to be made is made as the backup makes one, the asker's and theirs alone:
    // moved into a folder that is not there, the file would take the folder's name.
    if (intoFolder && !QFileInfo(folder).isDir())
        return QStringLiteral("; then move it where it was meant to go: sudo mkdir -p -m 700 %1 && sudo mv %2 %3 && sudo chown %4: %1 %3")
            .arg(shellWord(folder), shellWord(reachable), shellWord(meant), asker);
    return QStringLiteral("; then move it where it was meant to go: sudo mv %1 %2 && sudo chown %3: %2")
        .arg(shellWord(reachable), shellWord(meant), asker);
}

}  // namespace

bool NamesAFolder(const QString &place) {
    const QString last = QFileInfo(place).fileName();
    return QFileInfo(place).isDir() || last.isEmpty() || last == QStringLiteral(".") || last == QStringLiteral("..");
}

void RefuseAnotherUsersBooks(const QStringList &args) {
    const QString place = args.value(1);
    const uid_t me = ::geteuid();
    struct stat st {};
    if (me == 0) return;
    if (::stat(QFile::encodeName(place).constData(), &st) != 0) {
        if (errno != EACCES) return;
        throw Failure(2, StartRefusalWords(StartRefused::FolderClosed, {place, userName(me), CommandName()}));
    }
    if (!S_ISDIR(st.st_mode) || st.st_uid == me) return;
    const QString owner = userName(st.st_uid);
    // A backup's file (a restore's) where the user who asked would have it, in that user's home,
    // is out of the owner's reach: the call names a place the owner reaches.
    QStringList callArgs = args;
    QString then;
    // The asker's name first: getpwuid's record is one buffer, which the next look-up writes over.
    const QString asker = userName(me);
    if (const passwd *pw = ::getpwuid(st.st_uid); pw && st.st_uid != 0) then = throughOwnersPlace(*pw, asker, args, callArgs);
    QString call = callAs(owner, CommandName(), callArgs, true);
    if (st.st_uid == 0) call.replace(QStringLiteral("sudo -u root "), QStringLiteral("sudo "));
    throw Failure(2, StartRefusalWords(StartRefused::BooksOfAnotherUser,
                                       {place, owner, userName(me), (st.st_uid == 0 ? QStringLiteral("root: ") + call
                                                                                   : QStringLiteral("%1 (%2) or as root").arg(owner, call)) + then}));
}

void RefuseFilesOfAnotherUser(const QStringList &args) {
    const QString dir = QDir::cleanPath(args.value(1));
    const ForeignFiles foreign = FilesOfAnotherUser(dir);
    if (foreign.count == 0) return;
    throw Failure(2, QStringLiteral("%1 file(s) of the books of %2 belong to another user than their owner %3 (%4%5; left by an earlier version "
                                    "run as root?): %3's server cannot open them. Give them back to %3, as root: %6; nothing was done")
                         .arg(foreign.count).arg(dir, foreign.owner, foreign.first.join(QStringLiteral(", ")),
                              foreign.count > 3 ? QStringLiteral(", ...") : QString(), foreign.giveBack(dir)));
}

QString CannotWriteIn(const QString &folder) {
    QString probe = QDir::cleanPath(folder);
    // A folder this user cannot see into is as missing to it: the one above tells.
    while (!QFileInfo::exists(probe) && probe != QStringLiteral("/")) probe = QFileInfo(probe).path();
    return ::faccessat(AT_FDCWD, QFile::encodeName(probe).constData(), W_OK | X_OK, AT_EACCESS) == 0 ? QString() : probe;
}

bool DeniedToRead(const QString &path) {
    return ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), R_OK, AT_EACCESS) != 0 && errno == EACCES;
}

void BecomeOwnerOf(const QStringList &args, const QString &schemaDir) {
    const QString place = args.value(1);
    if (::geteuid() != 0 || QFileInfo(place).isFile()) return;
    QString probe = QDir::cleanPath(QFileInfo(place).absoluteFilePath());
    struct stat st {};
    while (::stat(QFile::encodeName(probe).constData(), &st) != 0 && probe != QStringLiteral("/")) probe = QFileInfo(probe).path();
    if (st.st_uid == 0) return;
    const passwd *pw = ::getpwuid(st.st_uid);
    const QString owner = userName(st.st_uid);
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    // Refused by the owner's own reach: the hint is the same call through a command that user can
    // run (asked once this process is that user), under sudo when root came through sudo.
    const auto refuse = [&] {
        const QString runs = pw ? commandThisUserRuns() : QString();
        const QString call = callAs(owner, runs.isEmpty() ? QStringLiteral("quorvane-db") : runs, args, !qEnvironmentVariableIsEmpty("SUDO_USER"));
        const QString hint = runs.isEmpty() ? QStringLiteral("%1 can run no quorvane-db: install the Quorvane package, then run it as %1: %2").arg(owner, call)
                                            : QStringLiteral("run it as %1: %2").arg(owner, call);
        return Failure(2, QStringLiteral("the books of %1 belong to the user %2, who cannot run %3 with its schema %4; %5; nothing was done")
                              .arg(place, owner, self, schemaDir, hint));
    };
    if (!pw || ::setgid(pw->pw_gid) != 0 || ::initgroups(pw->pw_name, pw->pw_gid) != 0 || ::setuid(pw->pw_uid) != 0) throw refuse();
    // Now the owner's process plainly, as if the owner had run it: its own verbs' processes (the
    // owner's too) may then find which program started them (StartedByItself), which the kernel
    // hides from them after a change of user.
    ::prctl(PR_SET_DUMPABLE, 1);
    qputenv("HOME", pw->pw_dir);
    qputenv("USER", pw->pw_name);
    qputenv("LOGNAME", pw->pw_name);
    // Its verbs run as processes of their own: the owner must reach this program and the schema.
    if (::access(QFile::encodeName(self).constData(), X_OK) != 0 ||
        (!schemaDir.isEmpty() && ::access(QFile::encodeName(schemaDir + QStringLiteral("/company.sql")).constData(), R_OK) != 0))
        throw refuse();
}

int SecondsFrom(const char *name, int fallback, int digits) {
    const QString v = qEnvironmentVariable(name);
    static const QRegularExpression number(QStringLiteral("^[0-9]+$"));
    if (v.isEmpty() || v.size() > digits || !number.match(v).hasMatch() || v.toInt() <= 0) return fallback;
    return v.toInt();
}

void DiesWithThisCommand(QProcess &p) {
    p.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

void InGroupOfItsOwn(QProcess &p) {
    p.setChildProcessModifier([] {
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    });
}

void EndProcess(QProcess &p, int graceMs) {
    if (p.state() == QProcess::NotRunning) return;
    const pid_t pid = pid_t(p.processId());
    const bool group = ::getpgid(pid) == pid;
    ::kill(group ? -pid : pid, SIGTERM);
    if (!p.waitForFinished(graceMs)) {
        ::kill(group ? -pid : pid, SIGKILL);
        p.waitForFinished(10000);
    }
    // Every process of its group gone (a scratch server being made is not the group's first).
    for (int i = 0; group && i < 40 && ::kill(-pid, 0) == 0; ++i) QThread::msleep(250);
    if (group) ::kill(-pid, SIGKILL);
}

bool WaitStoppable(QProcess &p) {
    while (!p.waitForFinished(200))
        if (StopRequested() || p.state() == QProcess::NotRunning) return !StopRequested();
    return true;
}

Books::Books(const QString &schemaDir, const QString &place, Say say, Say out)
    : schemaDir_(schemaDir), dir_(QDir::cleanPath(QFileInfo(place).absoluteFilePath())), say_(std::move(say)), out_(std::move(out)) {
    if (QFileInfo(dir_).isFile()) remote_ = dir_;
    sock_ = dir_ + QStringLiteral("/mysqld.sock");
    adminName_ = SystemUserName();
    static const QRegularExpression nameRule(QStringLiteral("^[A-Za-z0-9_.-]+$"));
    if (!nameRule.match(adminName_).hasMatch())
        throw Failure(2, QStringLiteral("the system user's name %1 cannot name a database account").arg(adminName_));
    account_ = qEnvironmentVariable("QV_ACCOUNT_DB", QStringLiteral("quorvane_account"));
    checkDbName(account_);
    // Every client call gives up on a server that does not answer (paused, its machine frozen)
    // instead of waiting for ever: a connection's handshake within this many seconds.
    connectWait_ = SecondsFrom("QV_DB_CONNECT_SECONDS", 10, 4);
}

void Books::needProgram(const QString &name, const QString &package) {
    if (!QStandardPaths::findExecutable(name).isEmpty()) return;
    throw Failure(1, StartRefusalWords(StartRefused::NoProgram, {name, qEnvironmentVariable("PATH"), package}));
}

Books::Run Books::verb(const QStringList &args, bool quiet, int seconds, bool stoppable) const {
    QProcess p;
    p.setProgram(QCoreApplication::applicationFilePath());
    p.setArguments(QStringList{QStringLiteral("--schema"), schemaDir_} + args);
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("QV_DB_COMMAND"), commandName);
    e.insert(QString::fromLatin1(OwnCallVariable), QString::number(QCoreApplication::applicationPid()));
    p.setProcessEnvironment(e);
    p.setProcessChannelMode(quiet ? QProcess::SeparateChannels : QProcess::ForwardedErrorChannel);
    if (stoppable) InGroupOfItsOwn(p);
    else DiesWithThisCommand(p);
    p.start();
    p.closeWriteChannel();
    if (stoppable && !WaitStoppable(p)) {
        EndProcess(p);
        return {-2, QString(), QString::fromUtf8(p.readAllStandardError())};
    }
    if (p.state() != QProcess::NotRunning && !p.waitForFinished(seconds < 0 ? -1 : seconds * 1000)) {
        p.kill();
        p.waitForFinished(5000);
        return {-1, QString(), QString()};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()).trimmed(),
            QString::fromUtf8(p.readAllStandardError())};
}

QStringList Books::clientLogin() const {
    if (remote()) return {QStringLiteral("--defaults-file=") + remote_};
    return {QStringLiteral("--no-defaults"), QStringLiteral("--socket=") + sock_, QStringLiteral("-u") + adminName_};
}

// The server answers a ping within `seconds` (an administrator's ping answers even when refused).
bool Books::answers(int seconds) const {
    QProcess p;
    QStringList args = clientLogin();
    args << QStringLiteral("--connect-timeout=%1").arg(seconds) << QStringLiteral("ping");
    p.start(QStringLiteral("mariadb-admin"), args);
    if (!p.waitForFinished(seconds * 1000 + 2000)) {
        p.kill();
        p.waitForFinished(5000);
        return false;
    }
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Asked with a limit: a paused server answers no ping, and a shutdown it never reads must not hold
// stop or start for good.
bool Books::running() const { return QFileInfo::exists(sock_) && answers(connectWait_); }

QString Books::pidText() const { return firstLine(dir_ + QStringLiteral("/mysqld.pid")); }

// The server process of the folder lives, answering or not: a server, and this folder's (a pid
// file left by a server that died may name another folder's server by now), however the folder
// was spelt when it started.
bool Books::serverAlive() const {
    const qint64 pid = pidText().toLongLong();
    const QString comm = firstLine(QStringLiteral("/proc/%1/comm").arg(pid));
    if ((comm != QStringLiteral("mariadbd") && comm != QStringLiteral("mysqld")) || !processRuns(pid)) return false;
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!cmdline.open(QIODevice::ReadOnly)) return false;
    const QString data = QFileInfo(dir_ + QStringLiteral("/data")).canonicalFilePath();
    for (const QByteArray &arg : cmdline.readAll().split('\0'))
        if (arg.startsWith("--datadir=") && QFileInfo(QFile::decodeName(arg.mid(10))).canonicalFilePath() == data) return !data.isEmpty();
    return false;
}

QString Books::portOf() const { return firstLine(dir_ + QStringLiteral("/port")); }

Failure Books::noRoom() const {
    return Failure(1, StartRefusalWords(StartRefused::NoRoom, {dir_, QString::number(FreeMegabytes(dir_)), QString::number(NewBooksMegabytes)}));
}

void Books::start(const QString &port) {
    if (!port.isEmpty() && !validPort(port)) throw Failure(2, QStringLiteral("not a port (1-65535): %1").arg(port));
    // A folder on the way that this user may not enter (books under root's home) is said as such:
    // no right to write given anywhere would let the server in.
    if (struct stat st {}; ::stat(QFile::encodeName(dir_).constData(), &st) != 0 && errno == EACCES)
        throw Failure(2, StartRefusalWords(StartRefused::FolderClosed, {dir_, adminName_, CommandName()}));
    const bool madeFolder = !QFileInfo::exists(dir_);
    QDir().mkpath(dir_);
    // The server writes its socket, its pid and its log there: a folder closed to writing is said
    // as such, not as a port file that could not be written or a server that did not start.
    if (const QString closed = CannotWriteIn(dir_); !closed.isEmpty())
        throw Failure(2, StartRefusalWords(StartRefused::FolderNotWritable, {adminName_, closed, dir_}));
    if (!QFileInfo::exists(dir_ + QStringLiteral("/data/mysql"))) {
        const bool madeData = !QFileInfo::exists(dir_ + QStringLiteral("/data"));
        QDir().mkpath(dir_ + QStringLiteral("/data"));
        QDir().mkpath(dir_ + QStringLiteral("/tmp"));
        needProgram(QStringLiteral("mariadb-install-db"), QStringLiteral("mariadb-server"));
        needProgram(QStringLiteral("mariadbd"), QStringLiteral("mariadb-server"));
        QStringList args{QStringLiteral("--no-defaults")};
        if (::geteuid() == 0) args << QStringLiteral("--user=root");
        args << QStringLiteral("--datadir=%1/data").arg(dir_) << QStringLiteral("--tmpdir=%1/tmp").arg(dir_)
             << QStringLiteral("--auth-root-authentication-method=socket") << QStringLiteral("--auth-root-socket-user=") + adminName_
             << QStringLiteral("--skip-test-db");
        QProcess install;
        install.setStandardInputFile(QProcess::nullDevice());
        install.setStandardOutputFile(dir_ + QStringLiteral("/install.log"));
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(QStringLiteral("mariadb-install-db"), args);
        if (!install.waitForFinished(-1) || install.exitStatus() != QProcess::NormalExit || install.exitCode() != 0) {
            // Ended by the stop that reached its group: no reason of its own to show, and what it
            // began is no books.
            if (StopRequested())
                throw Failure(StoppedCode(), QStringLiteral("stopped while the new books of %1 were being made: they are not whole; remove the "
                                                            "folder (rm -r %1) and run the same command again").arg(dir_));
            // One line: what failed and what to do; the installer's own pages stay in its log.
            const QString said = tail(dir_ + QStringLiteral("/install.log"), 200);
            // Half-made system tables would pass for books at the next start.
            if (madeData) QDir(dir_ + QStringLiteral("/data")).removeRecursively();
            if (NoRoomIn(said)) {
                const Failure full = noRoom();
                if (madeFolder) QDir(dir_).removeRecursively();
                throw full;
            }
            throw Failure(1, StartRefusalWords(StartRefused::InstallFailed, {dir_, firstError(said)}));
        }
        // Said where the run's result goes: a mistyped folder is noticed here, not at a login that
        // finds no company in them.
        out_(QStringLiteral("%1 held no books: NEW empty books were made there (a mistyped folder? then %2 stop %1 and remove it)")
                 .arg(dir_, commandName));
    }
    if (!running()) {
        // Its process lives but does not answer (paused, its machine overloaded): a second server on
        // the same data would only fail on its locks, and a port drawn anew would mislead every ini.
        if (serverAlive())
            throw Failure(1, StartRefusalWords(StartRefused::ServerHung, {dir_, pidText(), QString::number(connectWait_), commandName}));
        serve(port);
    }
    const Run account = verb({QStringLiteral("account"), dir_});
    if (account.code != 0) throw Failure(account.code < 0 ? 1 : account.code, QString());
}

// The port: the one given (kept in port.fixed: never changed behind its owner's back), else the one
// drawn before, else a new one drawn outside the kernel's outgoing range. A drawn port that another
// program holds now is drawn again, and said so; a given one is not, and the message names it.
void Books::serve(QString port) {
    bool fixed = false;
    const QString fixedFile = dir_ + QStringLiteral("/port.fixed");
    if (!port.isEmpty()) fixed = true, writeLine(fixedFile, port);
    else if (QFileInfo::exists(fixedFile)) port = firstLine(fixedFile), fixed = true;
    else if (QFileInfo::exists(dir_ + QStringLiteral("/port"))) port = portOf();
    if (!port.isEmpty() && !validPort(port)) {
        if (fixed) throw Failure(2, QStringLiteral("%1 holds no port (1-65535): %2").arg(fixedFile, port));
        port.clear();
    }
    if (!port.isEmpty() && portTaken(port.toInt())) {
        if (fixed)
            throw Failure(1, StartRefusalWords(StartRefused::PortHeld, {port, portHolder(port.toInt()), dir_, commandName}));
        const QString old = port;
        port = QString::number(drawPort());
        say_(QStringLiteral("port %1 of 127.0.0.1 is held by another program (%2): the server of %3 now listens on port %4 (an ini that names "
                            "this folder reads it from there; one that names the port needs writing again: %5 appini %3)")
                 .arg(old, portHolder(old.toInt()), dir_, port, commandName));
    }
    if (port.isEmpty()) port = QString::number(drawPort());
    writeLine(dir_ + QStringLiteral("/port"), port);
    // The server keeps universal time; each of the program's sessions sets the workshop's own zone.
    // Its temporary tables live in a folder of its own: servers sharing /tmp can name them alike.
    // A profile row holds its pictures: 10,000 profiles are about 80 MB, which the buffer pool must
    // hold for a group's search to be read from memory, not from the disk.
    // No statement of the server reads or writes a file outside its data: SELECT ... INTO OUTFILE
    // and LOAD DATA only in an empty folder of its own, no table's files elsewhere (DATA DIRECTORY
    // is ignored), and no file of a client's machine read into a table.
    QDir().mkpath(dir_ + QStringLiteral("/tmp"));
    const QString files = dir_ + QStringLiteral("/files");
    if (!QFileInfo::exists(files) && QDir().mkpath(files)) QFile::setPermissions(files, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    needProgram(QStringLiteral("mariadbd"), QStringLiteral("mariadb-server"));
    const QString log = dir_ + QStringLiteral("/error.log");
    {
        // What the server says before its error log is open (an option it does not take, a program
        // that does not run) goes into that log too.
        QFile f(log);
        if (f.open(QIODevice::Append))
            f.write(QStringLiteral("--- %1 start %2 UTC, port %3\n").arg(commandName, QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), port).toUtf8());
    }
    QStringList args{QStringLiteral("--no-defaults")};
    if (::geteuid() == 0) args << QStringLiteral("--user=root");
    args << QStringLiteral("--datadir=%1/data").arg(dir_) << QStringLiteral("--tmpdir=%1/tmp").arg(dir_) << QStringLiteral("--socket=") + sock_
         << QStringLiteral("--pid-file=%1/mysqld.pid").arg(dir_) << QStringLiteral("--bind-address=127.0.0.1") << QStringLiteral("--port=") + port
         << QStringLiteral("--character-set-server=utf8mb4") << QStringLiteral("--collation-server=utf8mb4_unicode_ci")
         << QStringLiteral("--default-time-zone=+00:00") << QStringLiteral("--skip-name-resolve") << QStringLiteral("--log-error=") + log
         << QStringLiteral("--secure-file-priv=%1/files").arg(dir_) << QStringLiteral("--skip-symbolic-links") << QStringLiteral("--local-infile=0")
         << QStringLiteral("--innodb-buffer-pool-size=512M") << QStringLiteral("--innodb-log-file-size=48M") << QStringLiteral("--max-connections=500")
         << QStringLiteral("--innodb-flush-log-at-trx-commit=") + qEnvironmentVariable("QV_DB_FLUSH_AT_COMMIT", QStringLiteral("1"));
    // A server's own options after these (QV_DB_SERVER_OPTIONS, "--name=value ..."): the tests'
    // server is set as another program may have set a workshop's (not strict, autocommit off, another
    // character set), which the program's sessions must not depend on.
    for (const QString &o : qEnvironmentVariable("QV_DB_SERVER_OPTIONS").split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (o.startsWith(QStringLiteral("--"))) args << o;
    QProcess server;
    server.setProgram(QStandardPaths::findExecutable(QStringLiteral("mariadbd")));
    server.setArguments(args);
    server.setStandardInputFile(QProcess::nullDevice());
    server.setStandardOutputFile(log, QIODevice::Append);
    server.setStandardErrorFile(log, QIODevice::Append);
    qint64 pid = 0;
    if (!server.startDetached(&pid)) pid = 0;
    for (int i = 0; i < 120; ++i) {
        if (running()) break;
        // A server that ended has said why in its log: no use waiting out the half minute.
        if (!processRuns(pid)) break;
        QThread::msleep(250);
    }
    if (running()) return;
    const QString reason = tail(log, 20);
    const QString program = server.program();
    if (reason.contains(QStringLiteral("Address already in use")))
        say_(StartRefusalWords(StartRefused::PortTakenMeanwhile, {port, dir_}));
    else if (NoRoomIn(reason.mid(reason.lastIndexOf(QStringLiteral("--- %1 start").arg(commandName)))))
        throw noRoom();
    else if (processRuns(pid))
        say_(StartRefusalWords(StartRefused::ServerSilent, {program, dir_}));
    else
        say_(StartRefusalWords(StartRefused::ServerFailed, {program, dir_}) + QLatin1Char(':'));
    throw Failure(1, reason);
}

// Books whose server is not running are stopped already (callers stop folders that may be): only
// a server that is still running after the wait ends it with an error.
void Books::stop() {
    const pid_t pid = pid_t(pidText().toLongLong());
    // A server paused (SIGSTOP: a test's frozen server, a debugger) answers nothing, not even the
    // shutdown: it goes on first.
    if (serverAlive()) ::kill(pid, SIGCONT);
    QString said;
    if (running()) {
        QProcess p;
        p.start(QStringLiteral("mariadb-admin"), clientLogin() << QStringLiteral("--connect-timeout=%1").arg(connectWait_) << QStringLiteral("shutdown"));
        if (!p.waitForFinished(30000)) p.kill(), p.waitForFinished(5000);
        said = QString::fromUtf8(p.readAllStandardError()).trimmed();
    } else if (serverAlive()) {
        // Its socket gone (a cleaner of old files, a folder moved): told as the system tells a server.
        ::kill(pid, SIGTERM);
    }
    const int wait = SecondsFrom("QV_DB_STOP_SECONDS", 60, 4);
    for (int i = 0; i < wait * 4 && serverAlive(); ++i) QThread::msleep(250);
    if (serverAlive())
        throw Failure(1, QStringLiteral("the server of %1 (process %2) still runs %3 s after it was told to stop%4; see %1/error.log, and stop it "
                                        "again (%5 stop %1)")
                             .arg(dir_).arg(pid).arg(wait).arg(said.isEmpty() ? QString() : QStringLiteral(" (") + said + QLatin1Char(')'), commandName));
}

void Books::env() {
    const bool tests = QFileInfo::exists(dir_ + QStringLiteral("/test.password"));
    const QString user = tests ? QStringLiteral("quorvane_test") : QStringLiteral("quorvane");
    QFile secret(dir_ + (tests ? QStringLiteral("/test.password") : QStringLiteral("/app.password")));
    // An export without its password would sign in as nobody, and say so only later.
    if (!secret.open(QIODevice::ReadOnly))
        throw Failure(1, QStringLiteral("%1 could not be read by the user %2 (%3); nothing was printed").arg(secret.fileName(), adminName_, secret.errorString()));
    const QString pw = QString::fromUtf8(secret.readLine()).trimmed();
    out_(QStringLiteral("export QV_TEST_DB_HOST=127.0.0.1 QV_TEST_DB_PORT=%1 QV_TEST_DB_USER=%2 QV_TEST_DB_PASSWORD=%3").arg(portOf(), user, pw));
    out_(QStringLiteral("export QV_TEST_DB_DIR=") + dir_);
}

void Books::ensureServer() {
    if (!remote() && !running()) start(QString());
}

void Books::sql(const QString &db) {
    ensureServer();
    QStringList args = clientLogin();
    // In the program's own session (strict, each statement committed), whatever the server's
    // defaults: a row the administrator adds is refused or stored as the program would.
    args << QStringLiteral("--connect-timeout=%1").arg(connectWait_)
         << QStringLiteral("--init-command=set session sql_mode='%1', autocommit=1").arg(QLatin1String(SessionSqlMode));
    if (!db.isEmpty()) args << db;
    std::vector<QByteArray> bytes{QByteArrayLiteral("mariadb")};
    for (const QString &a : args) bytes.push_back(a.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &b : bytes) argv.push_back(b.data());
    argv.push_back(nullptr);
    ::execvp("mariadb", argv.data());
    throw Failure(1, QStringLiteral("the mariadb client could not be run: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
}

// Asked in conditions: a server that does not answer ends the run with its reason, rather than
// passing for one without the database.
bool Books::hasDb(const QString &db) const {
    const Run missing = verb({QStringLiteral("missing"), dir_, db});
    if (missing.code != 0) throw Failure(1, QStringLiteral("the server did not answer whether it holds %1 (see above); nothing more was done").arg(db));
    return missing.out.isEmpty();
}

}  // namespace qv::admin

#include "base/PrivateServer.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <cerrno>
#include <csignal>
#include <optional>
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

namespace {

struct Refusal {
    StartRefused reason;
    const char *english;
    const char *thai;
};
// The administrator's words, then the clerk's: each says what to do, naming the same places.
const Refusal refusals[] = {
    {StartRefused::NoProgram, "the MariaDB program %1 is not installed (looked for in %2): install the package %3 (sudo apt-get install %3)",
     "เครื่องนี้ยังไม่ได้ติดตั้งโปรแกรมฐานข้อมูล %1 กรุณาให้ผู้ดูแลระบบติดตั้งแพ็กเกจ %3 (sudo apt-get install %3)"},
    {StartRefused::PortHeld,
     "port %1 of 127.0.0.1 is held by another program (%2), so the server of %3 cannot start: stop that program, or give this server "
     "another port (%4 start %3 PORT)",
     "พอร์ต %1 ถูกโปรแกรมอื่นใช้อยู่ (%2) ฐานข้อมูลในโฟลเดอร์ %3 จึงเปิดไม่ได้ กรุณาปิดโปรแกรมนั้น หรือให้ผู้ดูแลระบบกำหนดพอร์ตอื่นให้ฐานข้อมูล "
     "(%4 start %3 PORT)"},
    {StartRefused::PortTakenMeanwhile, "port %1 of 127.0.0.1 was taken by another program while the server of %2 started; run the same command again",
     "พอร์ต %1 ถูกโปรแกรมอื่นใช้ไประหว่างที่ฐานข้อมูลในโฟลเดอร์ %2 กำลังเปิด กรุณากดเข้าสู่ระบบอีกครั้ง"},
    {StartRefused::ServerFailed, "the server (%1) of %2 did not start; its reason is in %2/error.log",
     "โปรแกรมฐานข้อมูลของโฟลเดอร์ %2 เปิดไม่สำเร็จ สาเหตุบันทึกไว้ในไฟล์ %2/error.log กรุณาให้ผู้ดูแลระบบดูไฟล์นั้น"},
    {StartRefused::ServerSilent, "the server (%1) of %2 did not answer within 30 s of its start; see %2/error.log",
     "โปรแกรมฐานข้อมูลของโฟลเดอร์ %2 ไม่ตอบภายใน 30 วินาทีหลังเปิด กรุณาเข้าสู่ระบบอีกครั้ง หากยังไม่ได้ กรุณาให้ผู้ดูแลระบบดูไฟล์ %2/error.log"},
    {StartRefused::ServerHung,
     "the server of %1 (process %2) runs but did not answer within %3 s (paused or overloaded?); nothing was done: see %1/error.log, or "
     "stop it (%4 stop %1) and start it again",
     "โปรแกรมฐานข้อมูลของโฟลเดอร์ %1 (process %2) เปิดอยู่แต่ไม่ตอบภายใน %3 วินาที (เครื่องทำงานหนักหรือค้าง) กรุณาเข้าสู่ระบบอีกครั้งในภายหลัง "
     "หากยังไม่ได้ กรุณาให้ผู้ดูแลระบบดูไฟล์ %1/error.log หรือปิดแล้วเปิดใหม่ (%4 stop %1)"},
    {StartRefused::BooksOfAnotherUser,
     "the books of %1 belong to the user %2, not to %3: their server, passwords and files are %2's; run it as %4; for %3 to work on "
     "the same books, %2 keeps their server running and makes %3 a workstation of it (appini, as the README's \"Several workstations "
     "on one server\" says), never handing %3 the folder; nothing was done",
     "ข้อมูลในโฟลเดอร์ %1 เป็นของผู้ใช้ %2 ไม่ใช่ของผู้ใช้ %3 ที่เปิดโปรแกรมนี้ กรุณาเข้าสู่ระบบเครื่องนี้ด้วยผู้ใช้ %2 "
     "หากผู้ใช้ %3 ต้องทำงานกับข้อมูลชุดเดียวกัน ให้ผู้ใช้ %2 เปิดฐานข้อมูลไว้ แล้วตั้งให้ผู้ใช้ %3 เป็นเครื่องลูกข่ายของฐานข้อมูลนั้น "
     "(คำสั่ง appini ตามคู่มือหัวข้อ Several workstations on one server) ห้ามเปลี่ยนเจ้าของโฟลเดอร์ข้อมูลให้ผู้ใช้ %3"},
    {StartRefused::FolderClosed,
     "%1 cannot be reached by the user %2 (a folder on its way is closed to it): run %3 as the owner of the books; nothing was done",
     "ผู้ใช้ %2 เข้าถึงโฟลเดอร์ข้อมูล %1 ไม่ได้ เพราะโฟลเดอร์ระหว่างทางปิดสิทธิ์ไว้ กรุณาให้ผู้ดูแลระบบเปิดสิทธิ์ให้ผู้ใช้ %2 หรือแก้บรรทัด "
     "PrivateServer= ในไฟล์ quorvane.ini ให้เป็นโฟลเดอร์ข้อมูลของผู้ใช้นี้"},
    {StartRefused::FolderNotWritable,
     "the user %1 cannot write in %2, so the server of %3 cannot start: give %1 the right to write there (chmod u+w %2, or as root "
     "chown -R %1: %3); nothing was done",
     "ผู้ใช้ %1 เขียนไฟล์ในโฟลเดอร์ %2 ไม่ได้ ฐานข้อมูลในโฟลเดอร์ %3 จึงเปิดไม่ได้ กรุณาให้ผู้ดูแลระบบเปิดสิทธิ์เขียนให้ผู้ใช้ %1 "
     "(chmod u+w %2 หรือ chown -R %1: %3 ในฐานะ root)"},
    {StartRefused::NoRoom,
     "the disk of %1 is full (%2 MB free, the books' server needs at least %3 MB; or a file size limit, ulimit -f, is too small for its "
     "files): free space on it, or put the books on a disk with room; nothing was done",
     "ดิสก์ของโฟลเดอร์ข้อมูล %1 เต็ม (ว่าง %2 MB ต้องการอย่างน้อย %3 MB) ฐานข้อมูลจึงเปิดไม่ได้ กรุณาให้ผู้ดูแลระบบลบไฟล์ที่ไม่ใช้ออกจากดิสก์นั้น "
     "แล้วเข้าสู่ระบบอีกครั้ง"},
    {StartRefused::InstallFailed,
     "the new books of %1 could not be made (%2): the installer's words are in %1/install.log; what it began is removed: run the same "
     "command again once that is mended",
     "สร้างฐานข้อมูลใหม่ในโฟลเดอร์ %1 ไม่สำเร็จ กรุณาให้ผู้ดูแลระบบดูไฟล์ %1/install.log"},
};

const Refusal &refusalOf(StartRefused reason) {
    for (const Refusal &r : refusals)
        if (r.reason == reason) return r;
    return refusals[0];
}

// %1..%9 of `text` replaced by `args` in one pass: an argument's own "%2" stays as it is.
QString filled(const QString &text, const QStringList &args) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('%') && i + 1 < text.size() && text[i + 1].isDigit() && text[i + 1] != QLatin1Char('0')) {
            out += args.value(text[i + 1].digitValue() - 1);
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The English words as a pattern that finds them at the start of what the command said: each %N
// captured the first time, the same text after; the last one takes the rest of its line.
QRegularExpression patternOf(const QString &english) {
    static const QRegularExpression placeholder(QStringLiteral("%([1-9])"));
    QString pattern = QStringLiteral("^");
    QSet<int> seen;
    qsizetype from = 0;
    for (auto it = placeholder.globalMatch(english); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        pattern += QRegularExpression::escape(english.mid(from, m.capturedStart() - from));
        const int n = m.captured(1).toInt();
        const bool last = m.capturedEnd() == english.size();
        pattern += seen.contains(n) ? QStringLiteral("\\k<a%1>").arg(n) : QStringLiteral("(?<a%1>%2)").arg(n).arg(last ? QStringLiteral(".*") : QStringLiteral(".+?"));
        seen.insert(n);
        from = m.capturedEnd();
    }
    return QRegularExpression(pattern + QRegularExpression::escape(english.mid(from)));
}

}  // namespace

QString StartRefusalWords(StartRefused reason, const QStringList &args) {
    return filled(QString::fromUtf8(refusalOf(reason).english), args);
}

QString ThaiStartRefusal(const QString &commandWords) {
    for (const Refusal &r : refusals) {
        const QRegularExpressionMatch m = patternOf(QString::fromUtf8(r.english)).match(commandWords);
        if (!m.hasMatch()) continue;
        QStringList args;
        for (int n = 1; n <= 9; ++n) args << m.captured(QStringLiteral("a%1").arg(n));
        return filled(QString::fromUtf8(r.thai), args);
    }
    return {};
}

QString GiveBooksBack(const QString &dir) {
    // Only files strayed into their owner's books are given back. Books whose folder is another
    // desktop user's are that user's: given to whoever signs in here, their owner is locked out and
    // their server can be stopped by no one; the start's own refusal says how to share them.
    if (const ForeignFiles foreign = FilesOfAnotherUser(dir); foreign.count > 0) return foreign.giveBack(dir);
    return {};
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

std::optional<uint> OwnerOfHiddenBooks(const QString &folder) {
    const QByteArray books = QFile::encodeName(QDir(folder).filePath(QStringLiteral("data/mysql")));
    struct stat seen {};
    if (::stat(books.constData(), &seen) == 0 || errno != EACCES) return std::nullopt;
    // The nearest folder on the way that this user can see names whose books they are.
    for (QString path = QDir::cleanPath(folder); !path.isEmpty(); path = QFileInfo(path).path()) {
        struct stat st {};
        if (::stat(QFile::encodeName(path).constData(), &st) == 0) return uint(st.st_uid);
        if (path == QLatin1String("/")) break;
    }
    return std::nullopt;
}

bool StartPrivateServer(const Settings &settings, const QString &programDir, QString &why, int timeoutMs) {
    const QString folder = PrivateServerFolder(settings);
    // The file by its path: an installed program reads it from the user's own folder, not beside it.
    const QString ini = settings.readPath.isEmpty() ? QStringLiteral("quorvane.ini") : settings.readPath;
    if (folder.isEmpty()) {
        why = QStringLiteral("ไฟล์ %1 ไม่ได้ระบุโฟลเดอร์ข้อมูลของเครื่องนี้ (PrivateServer=)").arg(ini);
        return false;
    }
    // Only a folder that holds a server's data: the ini is no place to make a new one, and a start
    // there would make new empty books, a server of its own left running beside the real one.
    if (!QFileInfo(QDir(folder).filePath(QStringLiteral("data/mysql"))).isDir()) {
        // Books behind a folder closed to this user (another desktop user's home, a data folder
        // made for its owner alone) are there all the same: they are that user's, reached as a
        // workstation of their server, never an empty folder to start anew.
        if (const std::optional<uint> owner = OwnerOfHiddenBooks(folder)) {
            const QString me = UserName(::geteuid());
            why = *owner != ::geteuid()
                      ? filled(QString::fromUtf8(refusalOf(StartRefused::BooksOfAnotherUser).thai),
                               {folder, UserName(*owner), me, UserName(*owner)})
                      : filled(QString::fromUtf8(refusalOf(StartRefused::FolderClosed).thai), {folder, me, QStringLiteral("quorvane-db")});
            return false;
        }
        why = QStringLiteral("บรรทัด PrivateServer=%1 ในไฟล์ %2 ชี้ไปยังโฟลเดอร์ที่ไม่มีข้อมูล (พิมพ์ผิดหรือไม่) กรุณาแก้บรรทัดนี้ให้เป็น"
                             "โฟลเดอร์ที่สร้างข้อมูลไว้ (ที่ quorvane-db create สร้าง) อย่าเปิดฐานข้อมูลที่โฟลเดอร์นี้ เพราะจะได้ข้อมูลว่างชุดใหม่")
                  .arg(folder, ini);
        return false;
    }
    const QString command = PrivateServerCommand(programDir);
    if (command.isEmpty()) {
        why = QStringLiteral("เครื่องนี้ไม่มีคำสั่งดูแลระบบ quorvane-db กรุณาให้ผู้ดูแลระบบติดตั้งแพ็กเกจ quorvane อีกครั้ง "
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
        why = QStringLiteral("คำสั่งเปิดฐานข้อมูลไม่เสร็จภายใน %3 วินาที กรุณาเข้าสู่ระบบอีกครั้ง หากยังไม่ได้ กรุณาแจ้งผู้ดูแลระบบ "
                             "(%1 start %2 did not finish%4)")
                  .arg(command, folder).arg(timeoutMs / 1000).arg(said.isEmpty() ? QString() : QStringLiteral(": ") + said);
        return false;
    }
    const QString said = QString::fromUtf8(p.readAll()).trimmed();
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) {
        why = said;
        return true;
    }
    // A refusal the command does not know keeps its words, after the clerk's, for whoever helps.
    const QString words = StartRefusal(said, p.exitCode());
    why = ThaiStartRefusal(words);
    if (why.isEmpty()) why = QStringLiteral("คำสั่งเปิดฐานข้อมูลไม่สำเร็จ กรุณาแจ้งผู้ดูแลระบบพร้อมข้อความนี้: %1").arg(words);
    return false;
}

}  // namespace qv

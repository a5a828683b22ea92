// A restore: the databases a backup holds as it holds them (they replace the ones of the same
// names), the program's privileges on them, then the upgrade. The file is checked whole first (its
// digest, its end), then read into a scratch server of its own as an account that reaches only
// the databases it names; only a file that loads there, every statement allowed and every login
// row naming a company it holds, replaces the books.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include "admin/Books.h"
#include "admin/Statements.h"

namespace qv::admin {

namespace {

// What a restore reads of a backup before anything is touched, in one pass of its text.
struct Scan {
    bool whole = true;      // the compressed stream intact
    QByteArray first;       // its first line
    QByteArray last;        // its last line and the one before
    QByteArray beforeLast;
    QByteArray digest;      // of every line but the last, hex
    qint64 commandLine = 0;  // the first line that is a command of the client's own
    qint64 bytes = 0;        // of its text, uncompressed
};

// The text of a backup, plain or compressed, read by gzip where it is compressed.
class BackupText {
public:
    explicit BackupText(const QString &file) {
        if (file.endsWith(QStringLiteral(".gz"))) {
            gzip_.setStandardInputFile(QProcess::nullDevice());
            DiesWithThisCommand(gzip_);
            gzip_.start(QStringLiteral("gzip"), {QStringLiteral("-dc"), file});
            gzip_.closeWriteChannel();
            device_ = &gzip_;
        } else {
            plain_.setFileName(file);
            plain_.open(QIODevice::ReadOnly);
            device_ = &plain_;
        }
    }
    // The next line with its end, empty at the end of the text.
    QByteArray line() {
        while (device_ == &gzip_ && !gzip_.canReadLine() && gzip_.state() != QProcess::NotRunning) gzip_.waitForReadyRead(1000);
        return device_->readLine();
    }
    bool whole() {
        if (device_ != &gzip_) return true;
        gzip_.waitForFinished(-1);
        return gzip_.exitStatus() == QProcess::NormalExit && gzip_.exitCode() == 0;
    }

private:
    QProcess gzip_;
    QFile plain_;
    QIODevice *device_ = nullptr;
};

Scan scanBackup(const QString &file) {
    Scan s;
    BackupText text(file);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // A backup holds SQL for the server only. The client's own commands (\! and system run a shell
    // command, \. reads another file) are never run from one.
    static const QRegularExpression clientCommand(QStringLiteral("^\\s*(\\\\[!.]|(system|source)(\\s|$))"),
                                                  QRegularExpression::CaseInsensitiveOption);
    QByteArray previous;
    qint64 number = 0;
    // Ctrl-C ends the scan (it reaches gzip too): a stop read as a broken file would hide the stop.
    for (QByteArray line = text.line(); !line.isEmpty() && !StopRequested(); line = text.line()) {
        ++number;
        s.bytes += line.size();
        if (number == 1) s.first = line.trimmed();
        if (number > 1) hash.addData(previous);
        if (!s.commandLine && clientCommand.match(QString::fromUtf8(line.left(200))).hasMatch()) s.commandLine = number;
        s.beforeLast = previous;
        previous = line;
    }
    s.last = previous.trimmed();
    s.beforeLast = s.beforeLast.trimmed();
    s.digest = hash.result().toHex();
    // Stopped, the rest of the text is not read: gzip is ended with the scan, not waited for.
    if (StopRequested()) return s;
    s.whole = text.whole();
    return s;
}

// The first three lines of ERROR of a client's words, the statement they quote left out.
QString errorsOf(const QString &words, bool errorsOnly) {
    QStringList out;
    static const QRegularExpression near(QStringLiteral(" near '.*"));
    static const QRegularExpression dashes(QStringLiteral("^-*$"));
    for (QString l : words.split(QLatin1Char('\n'))) {
        if (errorsOnly ? !l.startsWith(QStringLiteral("ERROR")) : (l.isEmpty() || dashes.match(l).hasMatch())) continue;
        out << l.remove(near);
        if (out.size() == 3) break;
    }
    return out.join(QLatin1Char(' '));
}

// The restore's state, for its stop and its cleanup: the scratch server, the work folder, and
// whether the restore's accounts of the real server are to be dropped.
struct Restoring {
    const Books &books;
    QTemporaryDir work{QDir::tempPath() + QStringLiteral("/quorvane-restore-work.XXXXXX")};
    QTemporaryDir scratchDir{QDir::tempPath() + QStringLiteral("/quorvane-restore.XXXXXX")};
    QString scratch = scratchDir.path();
    bool realAccount = false;
    ~Restoring() {
        if (!scratch.isEmpty()) books.verb({QStringLiteral("stop"), scratch}, true);
        if (realAccount) books.verb({QStringLiteral("droprestoreaccounts"), books.dir()}, true);
    }
};

// The scratch server holds the whole backup besides its own system tables and logs.
qint64 ScratchMegabytes(qint64 textBytes) { return NewBooksMegabytes + 2 * (textBytes / (1024 * 1024)); }

// The restore's scratch copy finds no room: said at once, with what to do; the books are untouched.
Failure ScratchRoom(const QString &given, const QString &scratch, qint64 needed) {
    const QString folder = QFileInfo(scratch).path();
    return Failure(1, QStringLiteral("the disk of %1 is full: no room for the scratch copy in which the restore checks %2 (%3 MB free, about %4 "
                                     "MB needed; or a file size limit, ulimit -f, too small for its files): free space there, or name a folder on "
                                     "a disk with room (TMPDIR=FOLDER %5 restore ...); the books are untouched, nothing was restored")
                          .arg(folder, given).arg(FreeMegabytes(folder)).arg(needed).arg(CommandName()));
}

QString stoppedBefore(const QString &given) {
    return QStringLiteral("the restore of %1 was stopped before it changed anything; nothing was restored").arg(given);
}

// Quorvane's own databases, the only ones a backup may hold: the account database, the demo and
// the companies that newcompany makes (qv_, letters, five digits).
bool programDb(const QString &db, const QString &account) {
    static const QRegularExpression company(QStringLiteral("^qv[a-z0-9_]*[0-9]{5}$"));
    return db == account || company.match(db).hasMatch();
}

// The backup read into a server as the account of the option file `cnf`, with the client's own
// commands off (--binary-mode) and no file of this machine read; the client's words into `errFile`.
// Its exit code; -2 when a stop was asked, and the load is ended.
int load(const QString &file, const QString &cnf, const QString &errFile) {
    QProcess gzip, client;
    DiesWithThisCommand(gzip);
    DiesWithThisCommand(client);
    client.setStandardOutputFile(QProcess::nullDevice());
    client.setStandardErrorFile(errFile);
    if (file.endsWith(QStringLiteral(".gz"))) {
        gzip.setStandardOutputProcess(&client);
        gzip.start(QStringLiteral("gzip"), {QStringLiteral("-dc"), file});
    } else {
        client.setStandardInputFile(file);
    }
    client.start(QStringLiteral("mariadb"), {QStringLiteral("--defaults-file=") + cnf,
                                             QStringLiteral("--connect-timeout=%1").arg(SecondsFrom("QV_DB_CONNECT_SECONDS", 10, 4)),
                                             QStringLiteral("--binary-mode"), QStringLiteral("--local-infile=0")});
    // Ctrl-C reaches the client too, which may end of it before the wait sees the stop.
    if (!WaitStoppable(client) || StopRequested()) {
        EndProcess(client, 2000);
        EndProcess(gzip, 2000);
        return -2;
    }
    EndProcess(gzip, 2000);
    return client.exitStatus() == QProcess::NormalExit ? client.exitCode() : 1;
}

}  // namespace

void Books::restore(const QString &given) {
    const QString me = CommandName();
    if (given.isEmpty()) throw Failure(2, QStringLiteral("usage: %1 restore DIR FILE").arg(me));
    // Run as root on a user's books, the restore reads the file as that user.
    if (DeniedToRead(given))
        throw Failure(2, QStringLiteral("%1 cannot be read by %2 (the restore runs as %2, whose books these are): put it where %2 can read it; "
                                        "nothing was restored").arg(given, adminName_));
    if (!QFileInfo(given).isFile()) throw Failure(2, QStringLiteral("no file %1").arg(given));
    const QString file = QFileInfo(given).absoluteFilePath();
    const Scan scan = scanBackup(file);
    if (StopRequested()) throw Failure(StoppedCode(), stoppedBefore(given));
    const bool withDigest = scan.first.startsWith("-- Quorvane backup with digest of ");
    if (!withDigest && !scan.first.startsWith("-- Quorvane backup of "))
        throw Failure(2, QStringLiteral("%1 is not a backup made by %2 backup").arg(given, me));
    // A file cut short would drop the databases it holds before it fails: it must be whole (the
    // compressed stream intact, mariadb-dump's closing line at its end) before anything is touched.
    if (!scan.whole) throw Failure(2, QStringLiteral("%1 is not whole (its compression is broken or cut short); nothing was restored").arg(given));
    QByteArray last = scan.last;
    if (withDigest) {
        // Its last line is the digest of every line before it: a digit changed anywhere is found here.
        static const QRegularExpression digestLine(QStringLiteral("^-- Quorvane digest: sha256 ([0-9a-f]{64})$"));
        const auto m = digestLine.match(QString::fromLatin1(scan.last));
        if (!m.hasMatch()) throw Failure(2, QStringLiteral("%1 is not whole (it does not end with its digest); nothing was restored").arg(given));
        if (m.captured(1).toLatin1() != scan.digest)
            throw Failure(2, QStringLiteral("%1 is not whole (it was changed or damaged after the backup: its digest does not match); nothing was "
                                            "restored").arg(given));
        last = scan.beforeLast;
    } else {
        say_(QStringLiteral("%1 has no digest (a backup of an earlier version): it is checked by loading it into a scratch server only").arg(given));
    }
    if (!last.startsWith("-- Dump completed"))
        throw Failure(2, QStringLiteral("%1 is not whole (it does not end as a finished dump); nothing was restored").arg(given));
    if (scan.commandLine)
        throw Failure(2, QStringLiteral("%1 holds a command for the client, not SQL (line %2): it is not a backup made by %3 backup; nothing was restored")
                             .arg(given).arg(scan.commandLine).arg(me));
    // The databases it holds, as its first line names them: Quorvane's own, and only those are
    // opened to its statements.
    const QStringList names = QString::fromUtf8(scan.first.mid(scan.first.indexOf("UTC: ") + 5)).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (names.isEmpty() || scan.first.indexOf("UTC: ") < 0) throw Failure(2, QStringLiteral("%1 names no database; nothing was restored").arg(given));
    for (const QString &db : names)
        if (!isName(db) || !programDb(db, account_))
            throw Failure(2, QStringLiteral("%1 names the database %2, which is not one of Quorvane's (the account database %3 and the companies "
                                            "qv_...): it is not a backup made by %4 backup; nothing was restored").arg(given, db, account_, me));
    const QString held = names.join(QLatin1Char(' '));
    // A company made after the backup: the restored account database would no longer list it, and
    // later backups and upgrades would leave it out. The backup must hold it. The demo that ./run
    // made on a new machine, still as it made it, is no workshop's books: the restored account
    // database no longer names it, and it is dropped after the restore. A demo with work saved in
    // it is kept, as every other company, and the restore refused.
    QStringList stranded, workedDemo, spareDemo;
    const QStringList demos = verb({QStringLiteral("demos"), dir_}).out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QStringList asMade = verb({QStringLiteral("demos"), dir_, QStringLiteral("--as-made")}).out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QStringList present = hasDb(account_) ? verb({QStringLiteral("companies"), dir_}, true).out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                                : QStringList();
    // A list its verb did not finish (Ctrl-C reaches it too) is no answer about the server.
    if (StopRequested()) throw Failure(StoppedCode(), stoppedBefore(given));
    for (const QString &db : present) {
        if (names.contains(db)) continue;
        if (demos.contains(db)) {
            if (asMade.contains(db)) {
                spareDemo << db;
                continue;
            }
            workedDemo << db;
        }
        stranded << db;
    }
    if (!stranded.isEmpty())
        throw Failure(2, QStringLiteral("the server holds the company database(s) %1, which %2 does not hold; the restore would leave them without "
                                        "their logins and out of later backups, so nothing was restored. Restore %2 onto a server that does not "
                                        "hold them (on this machine: new books in a folder of their own, %3 start NEWDIR, then %3 restore NEWDIR %2)%4")
                             .arg(stranded.join(QLatin1Char(' ')), given, me,
                                  workedDemo.isEmpty() ? QString()
                                                       : QStringLiteral("; the demo company %1 has work saved in it since it was made: if that work "
                                                                        "is not needed, %2 dropdemo %3 first").arg(workedDemo.join(QLatin1Char(' ')), me, dir_)));
    Restoring r{*this};
    // The digest catches damage, not deliberate editing: whoever edits a backup can make its digest
    // again. What the file may do is therefore limited by whom it runs as: an account of the
    // restore's own, with every privilege on the databases the file holds and none beyond them (no
    // file, no other database, no account or grant, no global setting). It is made for the restore
    // on the scratch server and on this one, and dropped after; the program's own privileges are
    // given afterwards from what this command knows, never from the file.
    const QString user = QStringLiteral("qv_restore_") + QString::number(QRandomGenerator::system()->generate64() | (1ULL << 63), 16).left(10);
    // A disk without room for the scratch copy is said before it is begun: a server that fills its
    // disk waits for room, and the restore with it, for many minutes.
    const qint64 needed = ScratchMegabytes(scan.bytes), free = FreeMegabytes(r.scratch);
    if (free >= 0 && free < needed) throw ScratchRoom(given, r.scratch, needed);
    checkInScratch(given, file, names, user, r.scratch, r.work.path(), needed);
    // A stop that did not happen (Ctrl-C reaches it too) is asked again when the restore ends.
    if (verb({QStringLiteral("stop"), r.scratch}, true).code == 0) r.scratch.clear();
    if (StopRequested()) throw Failure(StoppedCode(), stoppedBefore(given));

    // Stopped part way (an error, Ctrl-C, kill), the databases the file holds may be partly
    // replaced: the file itself is whole, and running the same restore again puts them back.
    verb({QStringLiteral("droprestoreaccounts"), dir_}, true);
    r.realAccount = true;
    const QString cnf = r.work.filePath(QStringLiteral("load.cnf"));
    const Run account = verb(QStringList{QStringLiteral("restoreaccount"), dir_, cnf, user} + names);
    if (StopRequested()) throw Failure(StoppedCode(), stoppedBefore(given));
    if (account.code != 0) throw Failure(1, QString());
    // From here on the books may be partly replaced until the load ends: marked so, with what to run again.
    const QString mark = RestoreMarkOf(dir_);
    if (!writePrivate(mark, (file + QLatin1Char('\n') + held + QLatin1Char('\n')).toUtf8()))
        throw Failure(1, QStringLiteral("%1 could not be written (the mark of a restore under way); nothing was restored").arg(mark));
    const QString errFile = r.work.filePath(QStringLiteral("load.err"));
    const int loaded = load(file, cnf, errFile);
    if (loaded != 0) {
        // The load's sessions on the server ended, not left to finish their statement after the
        // client is gone: what the restore says then is what the server holds.
        verb({QStringLiteral("endsessions"), dir_, user}, true);
        if (loaded == -2) throw Failure(StoppedCode(), partlyText(given, names) + QStringLiteral(" (it was stopped, and its load is ended)"));
        const QString why = errorsOf(readText(errFile), false);
        // A full disk: said so with its room, and what brings the books back once there is room.
        static const QRegularExpression lost(QStringLiteral("Lost connection|gone away"));
        if (NoRoomIn(why) || (lost.match(why).hasMatch() && NoRoomIn(readText(dir_ + QStringLiteral("/error.log")).right(4000))))
            throw Failure(1, QStringLiteral("the disk of %1 is full (%2 MB free): ").arg(dir_).arg(FreeMegabytes(dir_)) + partlyText(given, names) +
                                 QStringLiteral(" once there is room (%1)").arg(why));
        throw Failure(1, partlyText(given, names) + QStringLiteral(" (%1)").arg(why.isEmpty() ? QStringLiteral("the client was stopped") : why));
    }
    verb({QStringLiteral("droprestoreaccounts"), dir_}, true);
    QFile::remove(mark);
    say_(QStringLiteral("restored ") + held);
    for (const QString &db : spareDemo) {
        if (verb({QStringLiteral("dropspare"), dir_, db}).code != 0) throw Failure(1, QString());
        say_(QStringLiteral("the demo company %1, untouched since the books were made and which %2 does not hold, is dropped").arg(db, given));
    }
    // Upgraded and granted as upgrade does; a company newer than this Quorvane is named and left as
    // it is (the program refuses it at its login), and the restore ends with upgrade's 3, as create
    // does: a nightly restore onto a spare machine must learn that its books cannot be opened there.
    const Run upgraded = verb({QStringLiteral("upgrade"), dir_}, false, -1, true);
    if (upgraded.code == -2)
        throw Failure(StoppedCode(), QStringLiteral("the restore of %1 was stopped after its load: %2 are restored, but they may not be upgraded nor the "
                                          "program's privileges given: run %3 upgrade %4").arg(given, held, me, dir_));
    if (!upgraded.out.isEmpty()) out_(upgraded.out);
    if (upgraded.code == 3)
        throw Failure(3, QStringLiteral("%1 are restored, but the databases named above are newer than this Quorvane and were left as they are: "
                                        "use the newer Quorvane that made them").arg(held));
    if (upgraded.code != 0) throw Failure(upgraded.code < 0 ? 1 : upgraded.code, QString());
}

// A file damaged in its middle still begins and ends as a backup, and the dump drops each
// database before it reaches the damage: it is first read whole into a scratch server of its own,
// as the restore's account, and only a file that loads there without an error, every statement of
// it allowed, replaces the books.
void Books::checkInScratch(const QString &given, const QString &file, const QStringList &names, const QString &user, const QString &scratch,
                           const QString &work, qint64 neededMegabytes) {
    const QString held = names.join(QLatin1Char(' '));
    const QString stopped = stoppedBefore(given);
    // The scratch server may lose its last second of commits to a power cut: it is thrown away.
    const QByteArray flush = qgetenv("QV_DB_FLUSH_AT_COMMIT");
    qputenv("QV_DB_FLUSH_AT_COMMIT", "2");
    const Run started = verb({QStringLiteral("start"), scratch}, true, -1, true);
    flush.isNull() ? qunsetenv("QV_DB_FLUSH_AT_COMMIT") : qputenv("QV_DB_FLUSH_AT_COMMIT", flush);
    if (started.code == -2) throw Failure(StoppedCode(), stopped);
    if (started.code != 0 && NoRoomIn(started.err)) throw ScratchRoom(given, scratch, neededMegabytes);
    if (started.code != 0) {
        say_(started.err.trimmed());
        throw Failure(1, QStringLiteral("no scratch server to check %1; nothing was restored").arg(given));
    }
    // Ctrl-C reaches the verbs it runs too: a verb the stop ended is no answer about the file.
    const auto ask = [&](const QStringList &args) {
        const Run run = verb(args, true);
        if (StopRequested()) throw Failure(StoppedCode(), stopped);
        return run;
    };
    const QString cnf = work + QStringLiteral("/scratch.cnf");
    if (ask(QStringList{QStringLiteral("restoreaccount"), scratch, cnf, user} + names).code != 0)
        throw Failure(1, QStringLiteral("the restore's account could not be made on the scratch server; nothing was restored"));
    const QString errFile = work + QStringLiteral("/scratch.err");
    const int loaded = load(file, cnf, errFile);
    if (loaded == -2) throw Failure(StoppedCode(), stopped);
    if (loaded != 0) {
        const QString words = readText(errFile);
        const QString errors = errorsOf(words, true);
        if (NoRoomIn(words) || NoRoomIn(readText(scratch + QStringLiteral("/error.log")).right(4000)))
            throw ScratchRoom(given, scratch, neededMegabytes);
        static const QRegularExpression refusedRule(QStringLiteral("^ERROR.*(denied|privilege)"),
                                                    QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
        if (refusedRule.match(words).hasMatch())
            throw Failure(2, QStringLiteral("%1 holds statements that a restore does not run (beyond the databases %2: %3): it was changed after the "
                                            "backup, whatever its digest says; nothing was restored").arg(given, held, errors));
        throw Failure(2, QStringLiteral("%1 is not whole (the server cannot read it: %2); nothing was restored")
                             .arg(given, errors.isEmpty() ? QStringLiteral("the client failed") : errors));
    }
    const Run lacking = ask(QStringList{QStringLiteral("missing"), scratch} + names);
    if (!lacking.out.isEmpty())
        throw Failure(2, QStringLiteral("%1 does not hold the database(s) %2 that its first line names; nothing was restored")
                             .arg(given, QString(lacking.out).replace(QLatin1Char('\n'), QLatin1Char(' '))));
    // The books run no code of their own: a trigger, routine, view or event in the file was put
    // there by something else, and would run with the rights of whoever it names on every store.
    const Run runnable = ask(QStringList{QStringLiteral("runnable"), scratch} + names);
    if (runnable.code != 0) throw Failure(1, QStringLiteral("%1 could not be checked for code it would run; nothing was restored").arg(given));
    if (!runnable.out.isEmpty())
        throw Failure(2, QStringLiteral("%1 holds code that the books never hold, which a restore does not run (%2): it was changed after the "
                                        "backup, whatever its digest says; nothing was restored")
                             .arg(given, QString(runnable.out).trimmed().replace(QLatin1Char('\n'), QStringLiteral(", "))));
    // Its login rows name companies only: a row naming the server's own schemas or another
    // program's database would have the program's rights given there by the upgrade that follows.
    const Run refused = ask({QStringLiteral("companies"), scratch, QStringLiteral("--check")});
    if (refused.code != 0)
        throw Failure(2, QStringLiteral("%1 has login rows that name a database which is not a company of Quorvane's; nothing was restored:\n%2")
                             .arg(given, refused.err.trimmed()));
    // Nor may one name a company the backup does not hold: restored, every later backup would end
    // with an error over a row nothing removes.
    const Run unheld = ask({QStringLiteral("companies"), scratch, QStringLiteral("--missing")});
    if (!unheld.out.isEmpty())
        throw Failure(2, QStringLiteral("%1 has login rows that name the company database(s) %2, which it does not hold; nothing was restored")
                             .arg(given, QString(unheld.out).replace(QLatin1Char('\n'), QLatin1Char(' '))));
}

QString RestoreMarkOf(const QString &place) {
    const QString path = QDir::cleanPath(QFileInfo(place).absoluteFilePath());
    return QFileInfo(path).isFile() ? path + QStringLiteral(".restore-unfinished") : path + QStringLiteral("/restore-unfinished");
}

void RefuseUnfinishedRestore(const QStringList &args, const QStringList &verbsAllowed) {
    const QString place = args.value(1);
    const QString mark = RestoreMarkOf(place);
    if (verbsAllowed.contains(args.value(0)) || !QFileInfo::exists(mark)) return;
    const QStringList lines = readText(mark).split(QLatin1Char('\n'));
    const QString file = lines.value(0).trimmed(), dbs = lines.value(1).trimmed();
    throw Failure(2, QStringLiteral("a restore of %1 stopped part way on these books (%2 marks them): the databases %3 may be partly replaced "
                                    "and nothing may be done on them before that restore is run again to its end: %4 restore %5 %1; "
                                    "nothing was done")
                         .arg(file.isEmpty() ? QStringLiteral("(unnamed)") : file, mark, dbs.isEmpty() ? QStringLiteral("(unnamed)") : dbs,
                              CommandName(), place));
}

QString Books::partlyText(const QString &given, const QStringList &names) const {
    const QString missing = verb(QStringList{QStringLiteral("missing"), dir_} + names, true).out;
    return QStringLiteral("the restore of %1 stopped part way: the databases %2 may be partly replaced%3 and the program must not be used on "
                          "them; %1 was checked whole, so run the same restore again (%4 restore %5 %1) to finish")
        .arg(given, names.join(QLatin1Char(' ')),
             missing.isEmpty() ? QString() : QStringLiteral(" (missing now: %1)").arg(QString(missing).replace(QLatin1Char('\n'), QLatin1Char(' '))),
             CommandName(), dir_);
}

}  // namespace qv::admin

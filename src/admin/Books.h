#pragma once
// The work of the administration command around the statements of Administration.h: the private
// server of a data folder (initialised, started, stopped, its address), a backup's dump and a
// restore's load. Every program it runs (mariadb-install-db, mariadbd, mariadb-admin,
// mariadb-dump, mariadb, gzip) is started with its arguments as a list, never through a shell;
// what it asks of a server's rows is one of this command's own verbs, run as a process of its own
// (a server that stops answering then holds that process, which is given up on, never this one).
#include <QString>
#include <QStringList>
#include "admin/Administration.h"

namespace qv::admin {

// The name the administrator typed, which every message and hint names: scripts/db in a checkout
// (QV_DB_COMMAND), quorvane-db where the package is all there is, else quorvane-admin.
QString CommandName();
void SetCommandName(const QString &name);

// The books belong to the user who owns their folder (for a new folder: the nearest folder above
// it that exists). Run as root on another user's books, the command becomes that user (its group,
// its groups, its id, its HOME), so that the server it starts and every file it makes are that
// user's: a server root started would leave tables the owner's own server can no longer open.
// A user who cannot run this program or read its schema is refused by name (Failure 2), with the
// same call through a command that user can run. Called before anything else is done, with the
// command's arguments (the verb, the place, the rest); an option file where the folder stands is
// left as it is.
void BecomeOwnerOf(const QStringList &args, const QString &schemaDir);

// Run by a user who is neither root nor the owner of the existing data folder named as the place:
// refused by name (Failure 2), with the same call as the owner. Its server, its passwords and its
// files are the owner's: another user's stop would end nothing, its env would name no password.
void RefuseAnotherUsersBooks(const QStringList &args);
// The verbs the backup and the restore run as processes of their own (Books::verb): what they ask
// of a server's rows, in a process that a server which stops answering holds instead of the
// command itself. They are no administrator's commands: --help names none of them, and the program
// takes one only from a parent that is itself, which marks the process it starts
// (OwnCallVariable, holding the parent's process id).
const QStringList &OwnVerbs();
inline constexpr char OwnCallVariable[] = "QV_ADMIN_OWN_CALL";
// This process was started by Books::verb of its parent. Asked once, at the start: the mark is
// then taken out of the environment, so that no program run from here carries it on.
bool StartedByItself();

// A backup's place that names a folder: one that exists, or a missing one spelt as a folder (ending
// in '/', '.' or '..'). The backup is then a file of its own in it, named by its time.
bool NamesAFolder(const QString &place);

// Every file of the books is their folder's owner's: one another user owns (an earlier version run
// as root left root's tables behind) cannot be opened by the owner's server, and would pass for a
// missing table or a database that is no company. Books holding such files are refused (Failure 2),
// naming how many, the first few and the command that gives them back; nothing is done.
void RefuseFilesOfAnotherUser(const QStringList &args);

// The nearest folder of `folder` (itself, or the one it would be made in) that this process's
// user cannot write in; empty when it can.
QString CannotWriteIn(const QString &folder);
// The file, or a folder on its way, does not let this process's user read it.
bool DeniedToRead(const QString &path);

// A program's words that say its disk is full (or its file larger than this user may write).
bool NoRoomIn(const QString &said);
// The megabytes free to this user on the disk of `folder` (or of the nearest folder above it that
// exists); -1 when unknown.
qint64 FreeMegabytes(const QString &folder);
// What new books need at least: the server's system tables, its logs and a first company.
constexpr int NewBooksMegabytes = 200;

// The private server's programs live in /usr/sbin, which a desktop user's PATH (and so the program
// started from the menu) lacks: they are looked for there too, after the PATH's own.
void AddServerPaths();

class Books {
public:
    Books(const QString &schemaDir, const QString &place, Say say, Say out);

    bool remote() const { return !remote_.isEmpty(); }
    const QString &dir() const { return dir_; }

    // Initialised when new, started when not running (port: kept in DIR/port.fixed; otherwise the
    // one drawn before, drawn again when another program holds it), the program's account made.
    void start(const QString &port);
    void stop();
    // Shell exports of its address and the tests' (else the program's) credentials.
    void env();
    // The private server started when it is not running, for the commands on its databases.
    void ensureServer();
    // The mariadb client on it, in this process's place.
    [[noreturn]] void sql(const QString &db);
    void backup(QString file);
    void restore(const QString &file);
    // Failure 1 naming the package when a MariaDB program is missing.
    static void needProgram(const QString &name, const QString &package);

    struct Run {
        int code = -1;
        QString out;
        QString err;
    };
    // One of this command's own verbs on a place ("missing", DIR, DB...), its standard output
    // returned; its standard error passed on unless `quiet`; given up on after `seconds`.
    // `stoppable`: ended as soon as a stop is asked (code -2).
    Run verb(const QStringList &args, bool quiet = false, int seconds = -1, bool stoppable = false) const;

private:
    bool running() const;
    bool serverAlive() const;
    QString pidText() const;
    void serve(QString port);
    QString portOf() const;
    QStringList clientLogin() const;
    bool answers(int seconds) const;
    bool hasDb(const QString &db) const;
    QString dumpWaits(int seconds) const;
    // A restore's file read into a scratch server and the books it holds checked there.
    void checkInScratch(const QString &given, const QString &file, const QStringList &names, const QString &user, const QString &scratch,
                        const QString &work, qint64 neededMegabytes);
    QString partlyText(const QString &given, const QStringList &names) const;
    // The books' disk is full, with its free space.
    Failure noRoom() const;

    QString schemaDir_;
    QString dir_;
    QString remote_;
    QString sock_;
    QString adminName_;
    QString account_;
    Say say_;
    Say out_;
    int connectWait_ = 10;
};

// Set by the signal handler (Ctrl-C, TERM, HUP): a backup or a restore ends what it runs.
bool StopRequested();

// A restore that has begun to replace the books marks them (a file beside the option file, or in
// the data folder) with the backup it loads and the databases it holds, until its load has
// finished: stopped part way (Ctrl-C, kill -9, a power cut), the books may be partly replaced, and
// an upgrade would pass a half-loaded company for one an earlier version made and fill its missing
// tables with nothing, a backup would save it so. The path of the mark of a PLACE:
QString RestoreMarkOf(const QString &place);
// Books a restore left part way are refused (Failure 2) by every command but `verbsAllowed`, naming
// the restore to run again; nothing is done.
void RefuseUnfinishedRestore(const QStringList &args, const QStringList &verbsAllowed);

}  // namespace qv::admin

class QProcess;

namespace qv::admin {

// Seconds from the environment variable `name`: its default when unset, not a number of at most
// `digits` digits, or 0.
int SecondsFrom(const char *name, int fallback, int digits);
// A process that ends with this one (kill -9 of the command ends its dump and its load too).
void DiesWithThisCommand(QProcess &p);
// A process in a process group of its own, which EndGroup ends whole (a scratch server's start
// runs the server's own installer).
void InGroupOfItsOwn(QProcess &p);
// TERM to the process (and its group when it has one of its own), KILL after `graceMs`; waited for.
void EndProcess(QProcess &p, int graceMs = 5000);
// Waits for the process to finish; false (the process still running) as soon as a stop is asked.
bool WaitStoppable(QProcess &p);

}  // namespace qv::admin

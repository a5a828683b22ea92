#pragma once
// The one-PC shop: the program's own MariaDB server on this machine, named by the ini's
// [General] PrivateServer=DIR (written by ./run and by scripts/db appini for a data folder). The
// program started from the desktop menu after a reboot starts it, as ./run would, before it
// reports that it cannot connect.
#include <QString>
#include <optional>
#include <QStringList>
#include "base/Settings.h"

namespace qv {

// The data folder the ini names, or empty.
QString PrivateServerFolder(const Settings &settings);

// The restore that stopped part way on the folder's books, as the administrator runs it again
// ("quorvane-db restore DIR FILE", the file read from the mark the restore leaves in the folder);
// empty when none did. The books of a shared server (no private folder) are marked on the server's
// machine, which the program cannot see: there the administration commands alone refuse them.
QString UnfinishedRestore(const Settings &settings);

// The administration command that manages it: beside a build folder's checkout (build/../scripts/db),
// the installed one beside the program (lib/quorvane/quorvane-admin, its schema in
// share/quorvane), or quorvane-db on the PATH.
// Empty when none is found.
QString PrivateServerCommand(const QString &programDir);

// The port the server of the folder listens on (its port file), or `fallback`.
int PrivateServerPort(const Settings &settings, int fallback);

// The files and folders under `dir` that belong to another user than the folder's owner (an
// earlier version run as root left root's tables behind): the owner's server cannot open them.
struct ForeignFiles {
    qsizetype count = 0;
    QStringList first;  // the first three, each "PATH (USER's)"
    QString owner;      // the user who owns `dir`
    // The command, run as root, that gives them back to the owner.
    QString giveBack(const QString &dir) const { return QStringLiteral("chown -R %1: %2").arg(owner, dir); }
};
ForeignFiles FilesOfAnotherUser(const QString &dir);
// The command, run as root, that makes the books of `dir` this user's to open: their files given
// back to the folder's owner (FilesOfAnotherUser), or the folder of another user given to this
// one; empty when they are this user's already.
QString GiveBooksBack(const QString &dir);
// A user's name, or the number when the system knows none.
QString UserName(uint uid);

// The refusals of a start that the command knows. Its administrator reads them in English on a
// terminal (StartRefusalWords makes them, the command says them); the login, whose clerk reads
// Thai, finds them in what the command said and tells them in Thai (ThaiStartRefusal).
enum class StartRefused {
    NoProgram,          // %1 the MariaDB program, %2 where it was looked for, %3 its package
    PortHeld,           // %1 port, %2 its holder, %3 folder, %4 command
    PortTakenMeanwhile, // %1 port, %2 folder
    ServerFailed,       // %1 the server program, %2 folder (its log: %2/error.log)
    ServerSilent,       // %1 the server program, %2 folder
    ServerHung,         // %1 folder, %2 process, %3 seconds, %4 command
    BooksOfAnotherUser, // %1 folder, %2 its owner, %3 the user who ran it, %4 how to run it
    FolderClosed,       // %1 folder, %2 the user, %3 command
    FolderNotWritable,  // %1 the user, %2 the folder it cannot write in, %3 the books' folder
    NoRoom,             // %1 folder, %2 MB free, %3 MB needed at least
    InstallFailed,      // %1 folder, %2 the installer's first error
};
QString StartRefusalWords(StartRefused reason, const QStringList &args);
// The Thai words of a refusal the command said (its own lines, StartRefusal), or empty for one it
// does not know.
QString ThaiStartRefusal(const QString &commandWords);

// Books this user cannot see behind a folder closed on the way (not "no books"): the owner of the
// nearest folder on the way it can see; nothing when the books can be seen or are truly absent.
std::optional<uint> OwnerOfHiddenBooks(const QString &folder);

// Starts the server of the folder (quorvane-db start DIR), waiting at most timeoutMs. False when it
// could not, with its reason in `why` in Thai words that say what to do: the command's known
// refusals and the program's own (a folder without books, no command); a refusal it does not know
// keeps the command's words as its detail.
bool StartPrivateServer(const Settings &settings, const QString &programDir, QString &why, int timeoutMs = 120000);

// The reason in what a failed start printed: the lines the command says in its own name, without
// it; else the last line.
QString StartRefusal(const QString &said, int exitCode);

}  // namespace qv

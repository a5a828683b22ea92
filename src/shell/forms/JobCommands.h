#pragma once
// The job window's one command table: every menu item, toolbar button, pop-up command, page
// button and catalogue dialog of the job window is one row, naming the controls whose denied-right
// tag refuses it and the window it opens; the opener calls that window's typed entry with the
// job window's values. A window built later is wired by filling in its row's opener.
#include <QString>
#include <optional>

namespace qv {

class frmMain;
namespace job {
enum class JobOutput;
}

struct JobCommand {
    const char *item;     // the control (menu item, button) or catalogue dialog the row belongs to
    bool right;           // tests the login's right (the rights table says which tag refuses it)
    const char *window;   // the window it opens, named in the "not yet available" message
    void (*open)(frmMain &w, const JobCommand &command);  // null: not yet available
    // What the command's output is made from: the job's prices, material lists or cutting list.
    // Such a command is refused (message 103) while that run's results are not current.
    std::optional<job::JobOutput> madeFrom = std::nullopt;
};

// The row of a command; null for a name without one.
const JobCommand *FindJobCommand(const QString &item);
// Every row, in table order.
const JobCommand *JobCommandsBegin();
const JobCommand *JobCommandsEnd();

// Runs a command as its menu item does: right test (message 111), the workspace's question
// whether what it is made from is current (message 103, RefuseIfRunNeeded), then the opener; a
// failure of the opened window is reported by its message and the job window stays as it was.
// False for an unknown name.
bool RunJobCommand(frmMain &w, const QString &item);
// The message of a window that is not yet part of the program; names the window and the caption.
void ShowNotYetAvailable(const QString &window, const QString &caption);

}  // namespace qv

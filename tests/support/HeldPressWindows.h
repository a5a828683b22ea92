#pragma once
// Every window that holds a press, and every way the clerk leaves it: its close box, Esc, a new
// record (F2, a new job), another record or list chosen, read again. The programs that drive
// windows whose press meets a silent server take their rows from here, each the windows it opens,
// so that a window added to the door is added once, here, with every way it is left.
#include <QString>
#include <QtTest>
#include <vector>

namespace qv::test {

struct HeldPressWindow {
    const char *program;  // the lost-commit program (or group of its windows) that opens it
    const char *window;   // as that program names it
    // "close", "Esc", "new", "open" (another record or list, or the list read again), "group"
    // (another group's list), "folder" (a job opened through the folder's customer register)
    std::vector<const char *> ways;
};

inline const std::vector<HeldPressWindow> &HeldPressWindows()
{
    static const std::vector<HeldPressWindow> all{
        {"prices", "profile price", {"close", "Esc"}},
        {"prices", "weight price run", {"close", "Esc"}},
        {"prices", "glass price", {"close", "Esc"}},
        {"prices", "part stock", {"close", "Esc"}},
        {"prices", "material list price", {"close", "new"}},
        {"groupturns", "bulk profile editor", {"close", "Esc"}},
        {"groupturns", "weight window", {"close", "Esc"}},
        {"groupturns", "bulk part editor", {"close", "Esc"}},
        // The window-state programs "doors", "doorslists" ... (shell.tst_lostcommits_windowstate*).
        {"doors", "cash book", {"close", "Esc", "open"}},
        {"doors", "unit", {"close", "Esc"}},
        {"doors", "counter", {"close", "Esc", "new"}},
        {"doorslists", "parts", {"close", "Esc", "open"}},
        {"doorslists", "profiles", {"close", "Esc", "open"}},
        {"doorslists", "stamps", {"close", "Esc", "open"}},
        {"doorsjob", "job", {"close", "new", "open", "folder"}},
        {"doorsjob", "job saved again", {"close", "new", "open", "folder"}},
        // A design group renamed in place in the job window's catalogue.
        {"doorsjob", "catalogue name", {"close", "new"}},
        {"doorsaccounts", "invoice", {"close", "Esc"}},
        {"doorsaccounts", "customer", {"close", "Esc"}},
        {"doorsaccounts", "customer edit", {"close", "Esc"}},
        {"doorsaccounts", "supplier", {"close", "Esc"}},
        {"doorsaccounts", "debtor", {"close", "Esc"}},
        {"doorsentries", "company profile", {"close", "Esc", "new", "open"}},
        {"doorsentries", "gypsum boards", {"close", "Esc"}},
        {"doorsentries", "number formats", {"close", "Esc"}},
        {"doorsentries", "rounding step", {"close", "Esc"}},
        {"doorsentries", "off-cut allowance", {"close", "Esc"}},
        {"doorsmaker", "rights", {"close", "Esc"}},
        {"doorsglass", "glass item", {"close", "Esc"}},
        {"doorsglass", "glass type", {"close", "Esc"}},
        {"doorsglass", "glass process", {"close", "Esc"}},
        {"doorsglass", "colour", {"close", "Esc"}},
        {"doorsglass", "off-cuts", {"close", "Esc", "open"}},
        {"doorscolours", "colour prices", {"close", "Esc"}},
        {"doorscolours", "colour name", {"close", "Esc"}},
        {"doorspeople", "employee", {"close", "Esc", "new", "open"}},
        {"doorspeople", "new employee", {"close", "Esc", "open"}},
        {"doorspeople", "department", {"close", "Esc"}},
        {"doorspeople", "overtime rate", {"close", "Esc"}},
        {"doorspeople", "pay day", {"close", "Esc"}},
        {"doorsdesigns", "design option", {"close", "Esc"}},
        {"doorsdesigns", "design group", {"close", "Esc"}},
        {"doorsdesigns", "work type", {"close", "Esc"}},
        {"doorsdesigns", "catalogue group", {"close", "Esc"}},
        {"doorsdesigns", "catalogue picture", {"close", "Esc"}},
        {"doorsmaker", "maker", {"close", "Esc", "open", "group"}},
        {"doorsmaker", "design editor", {"close", "Esc"}},
        {"doorsmaker", "catalogue order", {"close", "Esc", "open"}},
        {"doorsaccounts", "pay schedule", {"close", "Esc", "open"}},
    };
    return all;
}

// The rows of `program`: window, way (none for a program of no such windows; the columns all the same).
inline void HeldPressRows(const char *program)
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("way");
    for (const HeldPressWindow &w : HeldPressWindows())
        if (qstrcmp(w.program, program) == 0)
            for (const char *way : w.ways)
                QTest::addRow("%s, %s", w.window, way) << QString::fromLatin1(w.window) << QString::fromLatin1(way);
}

}  // namespace qv::test

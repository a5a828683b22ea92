#pragma once
// Every window a clerk reaches from the job window, opened the way the clerk opens it: each
// command of the job window's command table, then every window that command's window opens from
// its buttons (a question is answered No, so nothing is deleted or discarded). A test hands the
// walk what to do with each window as it shows, and with the command's window again after each
// step; the walk itself asserts nothing about the windows.
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace qv {
class frmMain;
}

namespace qv::test {

// The test company's clerk logged in, in centimetres (lengthMultiplier 1) or millimetres (10),
// with the job of the session cleared.
void LoginClerk(const QString &company, int lengthMultiplier = 1);
// The commands of the job window's table that open a window (leaving the program and the help
// clip aside), in table order.
QStringList WalkedCommands();
// The maintenance console and the glass production sheet belong to the configured company (the
// console to its maintainer): the test company is that company for them. Call after LoginClerk.
void ConfigureForCommand(const QString &company, const QString &command);
// The job window with a priced job of one demo sliding window (its calculation detail, prints and
// lists have figures to show), a work type remembered in the catalogue, the item pressed; saved
// for the fixture's first customer under a name, the aluminium page's suppliers chosen. Fails the
// running test (QVERIFY) when the demo job cannot be priced or saved.
void OpenDemoJob(frmMain &w);

// The fixture's customer whose record holds as much as a clerk can type, and its project in
// progress: the counter sale looks it up, the pay-term window shows it as its first step.
inline const QString kLongCustomer = QStringLiteral("C0002");
inline const QString kLongCustomerProject = QStringLiteral("QT-68-0901");

class WindowWalk {
public:
    // Each window once, as it first shows (the command's window, every window its buttons open,
    // windows shown without waiting on them). Named by its class when it has no object name.
    std::function<void(QWidget *window)> opened;
    // The command's window again after a step: "its first step" (what a clerk does first in a
    // window before its buttons mean anything, where the window has one) and each button's name
    // after the button was clicked. The window may have closed meanwhile.
    std::function<void(QWidget *window, const QString &step)> stepped;
    static inline const QString kFirstStep = QStringLiteral("its first step");

    // Runs the command in the job window and walks what it opens. The windows' object names, in
    // the order they showed.
    QStringList run(frmMain &w, const QString &command);
};

}  // namespace qv::test

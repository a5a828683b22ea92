#pragma once
// Helpers of the money windows' tests: a cell typed or a date picked through the grid's own
// editor, as the clerk does, a window shown in front of the clerk, where its print is looked at,
// and a command of the job window run under a login's denied rights.
#include <QDate>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include "base/SharedState.h"
#include "base/forms/GridView.h"
#include "base/forms/ShowModal.h"
#include "printing/PrintFixture.h"
#include "support/ScriptedPrompt.h"
#include "shell/forms/frmMain.h"

namespace qv::test {

// Opens the cell's editor, types the text and leaves it (the edit is confirmed).
inline void typeInto(GridView *view, int row, int col, const QString &text)
{
    view->setCurrentCell(row, col);
    QVERIFY(view->beginEdit());
    auto *editor = qobject_cast<QLineEdit *>(view->activeEditor());
    QVERIFY(editor);
    editor->setText(text);
    view->commitEditor();
}

// Opens the cell's text editor and types the keys one by one, then Return, as the clerk does:
// the editor's key filter and the window's check see every key. The editor, or nullptr.
inline QLineEdit *keyInto(GridView *view, int row, int col, const QString &keys)
{
    view->setCurrentCell(row, col);
    if (!view->activeEditor()) view->beginEdit();
    auto *editor = qobject_cast<QLineEdit *>(view->activeEditor());
    if (!editor) return nullptr;
    editor->selectAll();
    QTest::keyClicks(editor, keys);
    QTest::keyClick(editor, Qt::Key_Return);
    return editor;
}

// Opens the cell's date editor, picks the date and leaves it.
inline void pickInto(GridView *view, int row, int col, const QDate &date)
{
    view->setCurrentCell(row, col);
    QVERIFY(view->beginEdit());
    auto *editor = qobject_cast<EraDateEdit *>(view->activeEditor());
    QVERIFY(editor);
    editor->setDate(date);
    view->commitEditor();
}

// Shows the window and waits until it is the active one, as the clerk has it in front of them;
// false when it never becomes active.
inline bool ShownActive(QWidget &w)
{
    w.show();
    return QTest::qWaitForWindowActive(&w);
}

// Where a money window's print is looked at: a program folder of the report templates, made the
// program's own, and a viewer that writes each print it is shown as PDF there.
struct PrintFolder {
    ProgramFolder folder;
    PdfViewer viewer{folder.path()};
    PrintFolder() { App::instance().programDir = folder.path(); }
};

// What a job-window command did for a login whose rights deny `denied`: the window it showed
// (object name and caption, empty when none) and the title of the last box.
struct CommandRun {
    QString opened, title, lastBoxTitle;
};
inline CommandRun runCommandDenied(const QString &command, const QString &denied)
{
    LoginValues &login = App::instance().login;
    login.UserAdminFlag = QStringLiteral("N");
    login.RightsDenyList = denied;
    ScriptedPrompt prompt;
    CommandRun run;
    const ModalRunner previous = SetModalRunner([&](QDialog *d) {
        run.opened = d->objectName();
        run.title = d->windowTitle();
        return int(QDialog::Rejected);
    });
    {
        frmMain w;
        w.runCommand(command);
    }
    SetModalRunner(previous);
    login.RightsDenyList.clear();
    run.lastBoxTitle = prompt.lastTitle();
    return run;
}

}  // namespace qv::test

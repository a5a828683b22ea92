// Users and rights: the deny-list text, the pop-up command rules, and the users and rights
// windows against the real account database.
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QtTest>
#include "base/Database.h"
#include "base/Errors.h"
#include "base/Password.h"
#include "base/Rights.h"
#include "base/SharedState.h"
#include "base/forms/GridView.h"
#include "base/forms/ShowModal.h"
#include "base/forms/WheelHook.h"
#include "base/forms/frmLanguage.h"
#include "base/forms/frmListUser.h"
#include "base/forms/frmUser.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"

using namespace qv;
using qv::test::ScriptedPrompt;
using qv::test::TestDb;

namespace {
// The mark a denied right carries in column 3 of the permission grid. Tests both look for it there
// and write it into a cell themselves.
const QString Denied = QStringLiteral("ไม่อนุญาต");
}

// Each test starts from the same logins, written straight into the account database by init().
// Then it drives the real windows: ScriptedPrompt supplies the answers to their questions, and
// SetModalRunner takes the place of the dialog loop, so nothing waits for a person. Results are
// read back from db2go with stored() rather than from the window that saved them.
class TestRights : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    // Hash of the password "old", made once and given to every login by addLogin(). A test that
    // expects a refusal verifies "old" against the stored hash to show that nothing was written.
    QString oldHash;

    // The default deny list is an empty text, not a null one. d2_smvch is set to "old" for every
    // login, so a test can see whether a password save touched that column.
    void addLogin(const QString &name, const QString &admin, const QString &db2, const QString &alth = QStringLiteral(""))
    {
        Db::executeAccount(QStringLiteral("insert into db2go (d2_musra,d2_passw,d2_smvch,d2_name,d2_admin,d2_oem,d2_db,d2_alth) "
                                          "values (?,?,'old',?,?,'Verelund',?,?)"),
                           {name, oldHash, QStringLiteral("คุณ ") + name, admin, db2, alth});
    }
    // Sets the shared state that tells the windows who is working; no row is read and no password
    // checked. The admin flag is therefore the caller's word and should match the level given to
    // addLogin() for that login.
    void logIn(const QString &name, const QString &admin)
    {
        App::instance().login.LoginName = name;
        App::instance().login.UserAdminFlag = admin;
        App::instance().login.DataDbName = db->company();
        App::instance().login.OemGroup = QStringLiteral("Verelund");
    }
    // The column name goes into the statement's text because a name can't be bound, so pass only
    // literal column names. The login is bound as a value.
    QString stored(const QString &col, const QString &login)
    {
        return Db::scalar(db->account(), QStringLiteral("select %1 from db2go where d2_musra=?").arg(col), {login}).toString();
    }
    // Types a new password for `login` in the password window and saves it, answering Yes.
    static void savePassword(frmUser &u, ScriptedPrompt &prompt, const QString &login, const QString &password)
    {
        // Mode "C" is the password side of the window, as "P" is the rights side. setText() also
        // works on a field the window has disabled, so the tests get past the screen's own limits
        // and reach the checks inside save().
        u.setMode(QStringLiteral("C"));
        u.txtUser(1)->setText(login);
        u.txtUser(2)->setText(password);
        u.txtUser(3)->setText(password);
        // The answer has to be waiting before save() is called, because the question is asked and
        // answered inside that call.
        prompt.answers.enqueue(true);
        u.save();
    }
    // Finds a login's grid row by exact text in column 0. Row 0 is the header, so the search
    // starts at 1; -1 means the login is not listed.
    static int rowOf(GridModel *g, const QString &login)
    {
        for (int r = 1; r < g->rows(); ++r)
            if (g->text(r, 0) == login)
                return r;
        return -1;
    }

private slots:
    // Runs once for the whole class: the database and the hash outlive the single tests, while the
    // rows in db2go are made anew by init().
    void initTestCase()
    {
        db = std::make_unique<TestDb>();
        oldHash = HashPassword(QStringLiteral("old"));
    }
    // Empties and refills db2go before each test and each data row, so a saved password, deny list
    // or group never reaches the next one. Tests rely on this starting set: boss and chief are
    // administrators, clerk is a plain user denied right 5, and stranger belongs to another
    // company.
    void init()
    {
        Db::executeAccount(QStringLiteral("delete from db2go"));
        addLogin(QStringLiteral("boss"), QStringLiteral("Y"), db->company());
        addLogin(QStringLiteral("clerk"), QStringLiteral("N"), db->company(), QStringLiteral(".5"));
        addLogin(QStringLiteral("chief"), QStringLiteral("Y"), db->company());
        addLogin(QStringLiteral("stranger"), QStringLiteral("N"), QStringLiteral("elsewhere00009"));
        // Settings live in the application object and outlast a test.
        // leavingTheGroupKeepsTheDeniedRights() leaves a maintainer login behind, which would
        // change the pop-up menu for later tests.
        App::instance().settings.general.erase(QStringLiteral("MaintainerLogin"));
        logIn(QStringLiteral("boss"), QStringLiteral("Y"));
    }
    // The runners capture a test's local variables by reference, so none may stay installed after
    // its test returns.
    void cleanup() { SetModalRunner({}); }

    // The text has one point before each code, with the codes ascending and each named once: 22,
    // 3, 22, 14 becomes ".3.14.22". The last row uses 1 and 49, the first and last rights in the
    // permission grid.
    void encode_data()
    {
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<QString>("text");
        QTest::newRow("three") << QList<int>{3, 14, 22} << QStringLiteral(".3.14.22");
        QTest::newRow("unordered, repeated") << QList<int>{22, 3, 22, 14} << QStringLiteral(".3.14.22");
        QTest::newRow("none") << QList<int>{} << QString();
        QTest::newRow("all ends") << QList<int>{49, 1} << QStringLiteral(".1.49");
    }
    void encode()
    {
        QFETCH(QList<int>, codes);
        QFETCH(QString, text);
        // A null and an empty QString compare equal, so for the row "none" this line passes with
        // either. The check below is the one that tells them apart.
        QCOMPARE(EncodeDenyList(codes), text);
        QVERIFY(!EncodeDenyList(codes).isNull());  // stored as a text, never NULL
    }

    // Only what follows a point counts, so "3.14" gives 14 alone: the 3 stands before the first
    // point. Empty pieces and pieces that are not numbers are dropped without spoiling the rest,
    // as ".x.4" still gives 4. Leading zeros and blanks do not matter.
    void decode_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("codes");
        QTest::newRow("well formed") << QStringLiteral(".3.14.22") << QList<int>{3, 14, 22};
        QTest::newRow("no leading point loses the first") << QStringLiteral("3.14") << QList<int>{14};
        QTest::newRow("empty") << QString() << QList<int>{};
        QTest::newRow("empty pieces") << QStringLiteral("..7.") << QList<int>{7};
        QTest::newRow("leading zero") << QStringLiteral(".05") << QList<int>{5};
        QTest::newRow("blank before") << QStringLiteral(". 9") << QList<int>{9};
        QTest::newRow("not a number") << QStringLiteral(".x.4") << QList<int>{4};
    }
    void decode()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, codes);
        // The decoded list is a set, so the expected codes are turned into one too and their order
        // plays no part.
        QSet<int> expected(codes.begin(), codes.end());
        QCOMPARE(DecodeDenyList(text), expected);
    }

    // The first five columns are the input, the last three the expected menu. Rights can be edited
    // by an administrator who is not the maintainer, on a row whose level is not "Y". A password
    // can be changed by an administrator on any row and by others on their own row. The exit
    // command needs both the maintainer login and the admin flag.
    void popupState_data()
    {
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<bool>("maintainer");
        QTest::addColumn<QString>("admin");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<bool>("permit");
        QTest::addColumn<bool>("pwd");
        QTest::addColumn<bool>("exitGroup");
        const QString Y = QStringLiteral("Y"), N = QStringLiteral("N");
        // With no row chosen both commands stay enabled; commandsNeedAChosenRow() shows that using
        // them then brings a message instead of a window.
        QTest::newRow("no row yet") << false << false << Y << QString() << QString() << true << true << false;
        QTest::newRow("maintainer, any row") << true << true << Y << N << QStringLiteral("x") << false << true << true;
        QTest::newRow("maintainer without admin flag") << true << true << N << Y << QStringLiteral("x") << false << false << false;
        QTest::newRow("admin on admin") << true << false << Y << Y << QStringLiteral("x") << false << true << false;
        QTest::newRow("admin on user") << true << false << Y << N << QStringLiteral("x") << true << true << false;
        QTest::newRow("user on admin") << true << false << N << Y << QStringLiteral("x") << false << false << false;
        QTest::newRow("user on own row") << true << false << N << N << QStringLiteral("me") << false << true << false;
        // "Me" differs from the login "me" only in case, and that already makes it somebody else's
        // row.
        QTest::newRow("user on other row") << true << false << N << N << QStringLiteral("Me") << false << false << false;
        // Any level but the exact "Y" is a plain user's, for the login and for the row.
        const QString lower = QStringLiteral("y"), empty = QStringLiteral(""), other = QStringLiteral("admin");
        QTest::newRow("user on odd-level row") << true << false << N << lower << QStringLiteral("x") << false << false << false;
        QTest::newRow("user on odd-level own row") << true << false << N << empty << QStringLiteral("me") << false << true << false;
        QTest::newRow("odd login on admin") << true << false << lower << Y << QStringLiteral("x") << false << false << false;
        QTest::newRow("odd login on user") << true << false << empty << N << QStringLiteral("x") << false << false << false;
        QTest::newRow("odd login on own row") << true << false << other << N << QStringLiteral("me") << false << true << false;
        QTest::newRow("maintainer with odd flag") << true << true << lower << N << QStringLiteral("x") << false << false << false;
    }
    void popupState()
    {
        QFETCH(bool, chosen);
        QFETCH(bool, maintainer);
        QFETCH(QString, admin);
        QFETCH(QString, level);
        QFETCH(QString, selected);
        QFETCH(bool, permit);
        QFETCH(bool, pwd);
        QFETCH(bool, exitGroup);
        // The login is "me" in every data row, so a selected "me" is the login's own row and "x"
        // is another's.
        const UserMenuState s =
            UserPopupState(UserMenuState{}, chosen, maintainer, admin, level, selected, QStringLiteral("me"));
        QCOMPARE(s.permitEnabled, permit);
        QCOMPARE(s.passwordEnabled, pwd);
        QCOMPARE(s.showExitGroup, exitGroup);
    }

    // The list holds the logins of the current company only, which is why stranger is missing.
    // Column 2 carries each login's level for the menu rules but is kept out of sight, with width
    // 0 in the grid and hidden in the view.
    void listShowsTheCompanysLogins()
    {
        frmListUser w;
        QVERIFY(w.load());
        GridModel *g = w.users();
        QCOMPARE(g->rows(), 4);  // header + boss, clerk, chief; never the other company's login
        QCOMPARE(rowOf(g, QStringLiteral("stranger")), -1);
        QCOMPARE(g->text(0, 1), QStringLiteral("ชื่อผู้ใช้งาน"));
        QCOMPARE(g->colWidth(2), 0);
        const int clerk = rowOf(g, QStringLiteral("clerk"));
        QCOMPARE(g->text(clerk, 2), QStringLiteral("N"));
        QCOMPARE(g->text(clerk, 3), QStringLiteral("Verelund"));
        QCOMPARE(g->data(g->index(1, 0), Qt::BackgroundRole).value<QColor>(), QColor(233, 216, 169));
        auto *view = w.findChild<GridView *>(QStringLiteral("mfgUser"));
        QVERIFY(view && view->isColumnHidden(2));

        // A left click chooses the row; a right click on another row chooses that row and pops
        // the menu up for it.
        w.show();
        // Cell positions can be trusted for mouse clicks only once the window is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The view's own model leaves out the header row, so grid row r is its row r - 1: a clerk
        // in grid row 2 is clicked at index 1. chosenRow() and view->row() count with the header.
        const QPoint clerkCell = view->visualRect(view->model()->index(clerk - 1, 1)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, clerkCell);
        QCOMPARE(w.chosenRow(), clerk);
        QCOMPARE(w.chosenLogin(), QStringLiteral("clerk"));
        // Picks a listed row that is not the clerk's: row 2 if the clerk is in row 1, otherwise
        // row 1. Three logins are listed, so both rows exist.
        const int other = clerk == 1 ? 2 : 1;
        QTest::mouseClick(view->viewport(), Qt::RightButton, {},
                          view->visualRect(view->model()->index(other - 1, 1)).center());
        QCOMPARE(w.chosenRow(), other);
        QCOMPARE(view->row(), other);
        QVERIFY(w.popup()->isVisible());
        // An open pop-up takes the mouse and keyboard input, so it is closed before the test ends.
        w.popup()->hide();
    }

    void commandsNeedAChosenRow()
    {
        ScriptedPrompt prompt;
        int opened = 0;
        // Counts the dialog and returns 0 as its result without showing it. If a command did open
        // a window here, the test would fail on the count rather than hang.
        SetModalRunner([&](QDialog *) { return ++opened, 0; });
        frmListUser w;
        QVERIFY(w.load());
        w.preparePopup();
        QVERIFY(w.action(QStringLiteral("mnuPopupPermit"))->isEnabled());
        QVERIFY(w.action(QStringLiteral("mnuPopupPwd"))->isEnabled());
        QVERIFY(!w.action(QStringLiteral("mnuPopupExitGroup"))->isVisible());
        w.action(QStringLiteral("mnuPopupPermit"))->trigger();
        w.action(QStringLiteral("mnuPopupPwd"))->trigger();
        QCOMPARE(opened, 0);
        // Two commands were triggered and two messages shown, so each command refuses for itself.
        QCOMPARE(prompt.shown.size(), 2);
        QCOMPARE(prompt.lastText(), QStringLiteral("กรุณาคลิกเลือกชื่อผู้ใช้"));
        QCOMPARE(prompt.lastTitle(), QStringLiteral("เลือกข้อมูล"));
    }

    // Goes the whole way round: the list's command opens the rights window for the chosen row,
    // marks are set and saved, and a second window reads them back from the database.
    void deniedRightsAreSavedAndShownAgain()
    {
        ScriptedPrompt prompt;
        frmListUser w;
        QVERIFY(w.load());
        w.chooseRow(rowOf(w.users(), QStringLiteral("clerk")));
        QCOMPARE(w.chosenLogin(), QStringLiteral("clerk"));
        w.preparePopup();
        QVERIFY(w.action(QStringLiteral("mnuPopupPermit"))->isEnabled());

        int opened = 0;
        // QVERIFY and QCOMPARE leave the function with a bare return when they fail, which a
        // runner returning int can't do. The checks therefore sit in an inner lambda without a
        // result. A failure there ends only the inner lambda, and the test goes on after the
        // trigger.
        SetModalRunner([&](QDialog *d) -> int { ++opened; [&] {
            auto *u = qobject_cast<frmUser *>(d);
            u->show();
            GridModel *g = u->permissions();
            QCOMPARE(g->rows(), 50);  // header + rights 1..49
            QVERIFY(IsWheelHooked(u));
            QCOMPARE(u->mode(), QStringLiteral("P"));
            QVERIFY(u->txtUser(1)->isReadOnly());
            QVERIFY(!u->txtUser(2)->isEnabled());
            QCOMPARE(u->txtUser(1)->text(), QStringLiteral("clerk"));
            QCOMPARE(g->text(5, 3), Denied);  // the stored .5
            // Marks through the overlay editor: the choice, and a text typed by hand.
            auto *view = u->findChild<GridView *>(QStringLiteral("mfgPermission"));
            auto *cbo = u->findChild<QComboBox *>(QStringLiteral("cboPermis"));
            // One combo box serves all the cells of column 3: it lies over the current cell, and a
            // choice goes to that cell. The cell must therefore be made current before each
            // choice. Index 0 allows the right and index 1 denies it.
            view->setCurrentCell(5, 3);
            QVERIFY(cbo->isVisible());
            cbo->setCurrentIndex(0);  // right 5 allowed again
            view->setCurrentCell(3, 3);
            cbo->setCurrentIndex(1);
            view->setCurrentCell(14, 3);
            cbo->setCurrentIndex(1);
            view->setCurrentCell(22, 3);
            // A hand-typed "x" is not the mark itself, yet right 22 is expected in the stored list
            // and shows the proper mark when loaded again. The typed text is handed over by
            // commitEditor(), as no choice was made from the list.
            cbo->setEditText(QStringLiteral("x"));
            view->commitEditor();
            prompt.answers.enqueue(false);  // No: nothing written
            QTest::mouseClick(u->findChild<QPushButton *>(QStringLiteral("cmdSave")), Qt::LeftButton);
            QCOMPARE(stored(QStringLiteral("d2_alth"), QStringLiteral("clerk")), QStringLiteral(".5"));
            prompt.answers.enqueue(true);
            QTest::mouseClick(u->findChild<QPushButton *>(QStringLiteral("cmdSave")), Qt::LeftButton);
        }(); return 0; });
        w.action(QStringLiteral("mnuPopupPermit"))->trigger();
        QCOMPARE(opened, 1);
        // The stored .5 was cleared and 3, 14 and 22 were marked, so the old list is replaced, not
        // added to.
        QCOMPARE(stored(QStringLiteral("d2_alth"), QStringLiteral("clerk")), QStringLiteral(".3.14.22"));
        // The first entry is the question of the first click, the one answered No. The last is the
        // message after the second click, which saved.
        QCOMPARE(prompt.shown[0].text, QStringLiteral("คุณต้องการบันทึกสิทธิ์ใช้งาน คุณ clerk"));
        QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));

        // A fresh window has only the database to go by, so these marks can't be left over from
        // the first window's grid.
        frmUser again(QStringLiteral("clerk"));
        QVERIFY(again.load());
        QList<int> marked;
        for (int r = 1; r < again.permissions()->rows(); ++r)
            if (again.permissions()->text(r, 3) == Denied)
                marked << again.permissions()->text(r, 0).toInt();
        QCOMPARE(marked, (QList<int>{3, 14, 22}));
    }

    // A right missing from the catalogue dbpermis is not shown, so the grid can't grant it: saving a
    // login's rights unchanged keeps his whole deny list.
    void rightMissingFromTheCatalogueStaysDenied()
    {
        Db::executeAccount(QStringLiteral("update db2go set d2_alth='.22.23.24' where d2_musra='clerk'"));
        Recordset row;
        OpenAccountRecordset(row, QStringLiteral("select dp_tag, dp_desc from dbpermis where dp_no=22"));
        QVERIFY(!row.eof());
        // Read before the row is deleted, since the guard below needs both texts to put the right
        // back.
        const QVariantList kept{row.value(QStringLiteral("dp_tag")), row.value(QStringLiteral("dp_desc"))};
        Db::executeAccount(QStringLiteral("delete from dbpermis where dp_no=22"));
        // init() refills db2go only, so this test must mend dbpermis itself. The guard does it on
        // leaving the test, also when a check fails midway and returns early.
        auto restore = qScopeGuard([&] {
            Db::executeAccount(QStringLiteral("insert into dbpermis (dp_no, dp_tag, dp_desc) values (22, ?, ?)"), kept);
        });
        ScriptedPrompt prompt;
        {
            // The window is opened directly and not through the list, so the mode and the name and
            // login fields are set here by hand.
            frmUser u(QStringLiteral("clerk"));
            QVERIFY(u.load());
            u.setMode(QStringLiteral("P"));
            u.txtUser(0)->setText(QStringLiteral("คุณ clerk"));
            u.txtUser(1)->setText(QStringLiteral("clerk"));
            // 48 rights and the header.
            QCOMPARE(u.permissions()->rows(), 49);  // right 22 is not listed
            prompt.answers.enqueue(true);
            QTest::mouseClick(u.findChild<QPushButton *>(QStringLiteral("cmdSave")), Qt::LeftButton);
        }
        QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
        // 22 has no row in the grid and can only come from the list already stored. 23 and 24 also
        // show that a code is taken from the row's number and not its position: with 22 gone they
        // sit one row higher and would otherwise be saved as 22 and 23.
        QCOMPARE(stored(QStringLiteral("d2_alth"), QStringLiteral("clerk")), QStringLiteral(".22.23.24"));
    }

    void rightsOfAUserAreNotForANonAdmin()
    {
        ScriptedPrompt prompt;
        logIn(QStringLiteral("clerk"), QStringLiteral("N"));
        frmUser u(QStringLiteral("clerk"));
        QVERIFY(u.load());
        QVERIFY(!u.frame2()->isEnabled());
        u.setMode(QStringLiteral("P"));
        // Writes into the grid's model directly, which works although the frame is disabled. Were
        // the save to go through, the list would become ".5.9"; the refusal has to come from
        // save() itself.
        u.permissions()->setText(9, 3, Denied);
        prompt.answers.enqueue(true);
        u.save();
        QCOMPARE(stored(QStringLiteral("d2_alth"), QStringLiteral("clerk")), QStringLiteral(".5"));
        QCOMPARE(prompt.lastText(), QStringLiteral("สิทธิ์ของท่านไม่เพียงพอสำหรับการทำรายการนี้ กรุณาติดต่อ Admin"));
    }

    // boss changes the password of chief, another administrator: the rights command is off for
    // such a row, the password command is on. The runner first tries a mismatched repeat, then a
    // matching one, in the same window.
    void passwordIsStoredAsAHash()
    {
        ScriptedPrompt prompt;
        frmListUser w;
        QVERIFY(w.load());
        w.chooseRow(rowOf(w.users(), QStringLiteral("chief")));
        w.preparePopup();
        QVERIFY(!w.action(QStringLiteral("mnuPopupPermit"))->isEnabled());
        QVERIFY(w.action(QStringLiteral("mnuPopupPwd"))->isEnabled());
        SetModalRunner([&](QDialog *d) -> int { [&] {
            auto *u = qobject_cast<frmUser *>(d);
            QVERIFY(!u->frame2()->isEnabled());
            QVERIFY(!u->txtUser(1)->isEnabled());
            QCOMPARE(u->txtUser(2)->echoMode(), QLineEdit::Password);
            u->txtUser(2)->setText(QStringLiteral("Secret 1"));
            u->txtUser(3)->setText(QStringLiteral("secret 1"));  // differs in case only
            // No answer is queued for this save: the mismatch is expected to be refused before any
            // question is asked.
            u->save();
            QCOMPARE(prompt.lastText(), QStringLiteral("รหัสผ่านไม่ตรงกัน กรุณาตรวจสอบ!"));
            QVERIFY(VerifyPassword(stored(QStringLiteral("d2_passw"), QStringLiteral("chief")), QStringLiteral("old")));
            u->txtUser(3)->setText(QStringLiteral("Secret 1"));
            prompt.answers.enqueue(true);
            u->save();
        }(); return 0; });
        w.action(QStringLiteral("mnuPopupPwd"))->trigger();
        const QString hash = stored(QStringLiteral("d2_passw"), QStringLiteral("chief"));
        QVERIFY(!hash.contains(QStringLiteral("Secret")));
        QVERIFY(VerifyPassword(hash, QStringLiteral("Secret 1")));
        // Still the value addLogin() wrote: saving a password changes d2_passw and leaves this
        // column alone.
        QCOMPARE(stored(QStringLiteral("d2_smvch"), QStringLiteral("chief")), QStringLiteral("old"));
        QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
    }

    // The limit is checked in two places, the pop-up menu and the save, because a window can be
    // opened without going through the menu.
    void aUserChangesOnlyItsOwnPassword()
    {
        ScriptedPrompt prompt;
        logIn(QStringLiteral("clerk"), QStringLiteral("N"));
        frmListUser w;
        QVERIFY(w.load());
        w.chooseRow(rowOf(w.users(), QStringLiteral("boss")));
        w.preparePopup();
        QVERIFY(!w.action(QStringLiteral("mnuPopupPwd"))->isEnabled());
        w.chooseRow(rowOf(w.users(), QStringLiteral("clerk")));
        w.preparePopup();
        QVERIFY(w.action(QStringLiteral("mnuPopupPwd"))->isEnabled());

        // Even a window opened for another login refuses to store its password.
        frmUser u(QStringLiteral("boss"));
        QVERIFY(u.load());
        savePassword(u, prompt, QStringLiteral("boss"), QStringLiteral("x"));
        QVERIFY(VerifyPassword(stored(QStringLiteral("d2_passw"), QStringLiteral("boss")), QStringLiteral("old")));
        // Blanks only are refused.
        savePassword(u, prompt, QStringLiteral("clerk"), QStringLiteral("   "));
        QVERIFY(VerifyPassword(stored(QStringLiteral("d2_passw"), QStringLiteral("clerk")), QStringLiteral("old")));
    }

    // A login whose stored level is neither "Y" nor "N" is a plain user at the save too: it
    // cannot change the administrator's password, and a plain user cannot change its password.
    void oddLevelsAreRefusedAtTheSave_data()
    {
        QTest::addColumn<QString>("loginLevel");
        QTest::addColumn<QString>("targetLevel");
        QTest::newRow("odd login, admin target") << QStringLiteral("y") << QStringLiteral("Y");
        QTest::newRow("empty login, admin target") << QStringLiteral("") << QStringLiteral("Y");
        QTest::newRow("plain login, odd target") << QStringLiteral("N") << QStringLiteral("y");
        QTest::newRow("plain login, empty target") << QStringLiteral("N") << QStringLiteral("");
    }
    void oddLevelsAreRefusedAtTheSave()
    {
        QFETCH(QString, loginLevel);
        QFETCH(QString, targetLevel);
        // The level goes into the stored row here and into the login state below, so the save
        // meets the same odd value whichever of the two it reads.
        addLogin(QStringLiteral("odd"), loginLevel, db->company());
        addLogin(QStringLiteral("target"), targetLevel, db->company());
        ScriptedPrompt prompt;
        logIn(QStringLiteral("odd"), loginLevel);
        frmUser u(QStringLiteral("target"));
        QVERIFY(u.load());
        savePassword(u, prompt, QStringLiteral("target"), QStringLiteral("x"));
        QVERIFY(VerifyPassword(stored(QStringLiteral("d2_passw"), QStringLiteral("target")), QStringLiteral("old")));
        // An unchanged password alone would not tell why the save stopped; the title shows that it
        // was for lack of rights.
        QCOMPARE(prompt.lastTitle(), errorText(err::NoRights).title);
    }

    void leavingTheGroupKeepsTheDeniedRights()
    {
        ScriptedPrompt prompt;
        App::instance().settings.setValue(QStringLiteral("MaintainerLogin"), QStringLiteral("boss"));
        frmListUser w;
        QVERIFY(w.load());
        // No row is chosen yet, and still the exit command shows and the rights command is off.
        // popupState_data() has no row for this pair, a maintainer without a chosen row.
        w.preparePopup();
        QVERIFY(w.action(QStringLiteral("mnuPopupExitGroup"))->isVisible());
        QVERIFY(!w.action(QStringLiteral("mnuPopupPermit"))->isEnabled());
        const int clerk = rowOf(w.users(), QStringLiteral("clerk"));
        w.chooseRow(clerk);
        prompt.answers.enqueue(true);
        w.action(QStringLiteral("mnuPopupExitGroup"))->trigger();
        QCOMPARE(prompt.shown[0].text, QStringLiteral("คุณต้องการตั้งค่าผู้ใช้งาน clerk ออกจากกลุ่ม Verelund!"));
        QCOMPARE(prompt.shown[0].title, QStringLiteral("ออกจากกลุ่ม"));
        QVERIFY(prompt.shown[0].preset == Prompt::Answer::No);  // removing the login is not the reflex answer
        // Leaving the group writes "0" as the login's group; the row itself stays, and so does its
        // deny list.
        QCOMPARE(stored(QStringLiteral("d2_oem"), QStringLiteral("clerk")), QStringLiteral("0"));
        QCOMPARE(stored(QStringLiteral("d2_alth"), QStringLiteral("clerk")), QStringLiteral(".5"));
        QCOMPARE(w.users()->text(clerk, 3), QStringLiteral("Verelund"));  // the list is not reloaded

        // Another login never gets the command.
        App::instance().settings.setValue(QStringLiteral("MaintainerLogin"), QStringLiteral("someone"));
        // boss is still logged in with the admin flag, and only the setting names someone else, so
        // being an administrator is not enough for this command.
        frmListUser other;
        QVERIFY(other.load());
        other.preparePopup();
        QVERIFY(!other.action(QStringLiteral("mnuPopupExitGroup"))->isVisible());
    }

    // The section is filled in only when the dialog is a frmLanguage, so the last comparison also
    // proves which window was opened.
    void labelEditorOpensForTheList()
    {
        QString caption, section;
        SetModalRunner([&](QDialog *d) {
            if (auto *editor = qobject_cast<frmLanguage *>(d))
                section = editor->section();
            // Keeps the title and returns 0 as the dialog's result; the editor is never shown.
            return caption = d->windowTitle(), 0;
        });
        frmListUser w;
        QVERIFY(w.load());
        w.action(QStringLiteral("mnuLanguageEdit"))->trigger();
        QCOMPARE(caption, QStringLiteral(" : : ผู้ใช้งาน"));
        QCOMPARE(section, QStringLiteral("lus"));
    }
};

// Supplies main(), with an application object for the windows, and runs the private slots. The
// .moc below is needed because the Q_OBJECT class is declared in this .cpp and not in a header.
QTEST_MAIN(TestRights)
#include "tst_rights.moc"

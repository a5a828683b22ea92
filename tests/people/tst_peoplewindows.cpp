// The people windows as a clerk uses them, from the job window's menu: departments, the register,
// the pay settings and the time-stamp sheet, on the real company database.
#include <QCalendarWidget>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTreeWidget>
#include <QToolButton>
#include <QtTest>
#include "base/Database.h"
#include "base/Errors.h"
#include "base/NumberKind.h"
#include "base/RecordVersion.h"
#include "base/SharedState.h"
#include "base/WriteToken.h"
#include "base/forms/GridView.h"
#include "base/forms/ShowModal.h"
#include "people/Stamps.h"
#include "people/forms/frmDept.h"
#include "people/forms/frmEmp.h"
#include "people/forms/frmOtSetting.h"
#include "people/forms/frmStamp.h"
#include "people/forms/frmTermsalary.h"
#include "printing/PrintFixture.h"
#include "support/Controls.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"
#include "shell/forms/frmMain.h"

using namespace qv;
using qv::test::child;
using qv::test::ScriptedPrompt;
using qv::test::TestDb;

namespace {
// The text a save is expected to end with in the register, the pay settings and the sheet. The
// cases compare it with the prompt's last text, so a change of wording in one of those windows
// shows up as a failed comparison here.
const QString Saved = QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์");
// The rate box refuses by its kind, naming itself and what it takes.
const QString RateRefused =
    QStringLiteral("(อัตราจ้าง: 0 ถึง 9,999,999,999.99 ทศนิยมไม่เกิน 2 ตำแหน่ง) กรุณาระบุข้อมูล/ตัวเลขให้ถูกต้อง !");
}

// Each case builds its window directly, or has frmMain open it, finds controls by object name,
// acts on them and then checks three places: what the window shows, what ScriptedPrompt collected
// and what the company database holds. The windows are built without arguments, so the login and
// settings in App::instance() are state shared by all cases, as is the one database. init() puts
// back database rows only; a case that needs a certain calendar or login sets it itself.
class TestPeopleWindows : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    // The name of the company database, taken from TestDb once it is made. The direct queries use
    // it, and the login gets the same name so that windows and checks look at the same data.
    QString co;

    // Reads the first value of the query as a whole number, so it serves for a plain column as
    // well as for count(*): the pay day case reads ps_term through it. A result that is no number
    // comes back as 0.
    qint64 count(const QString &sql) { return Db::scalar(co, sql).toLongLong(); }
    // Two working employees paid by the day, of one department: the sheet's two rows.
    void hireTwoDailyWorkers()
    {
        // Department 01 goes in before the two employees whose ep_dp_id names it. The sheet has a
        // heading row at 0, so these two take rows 1 and 2, and a sheet holding both reports 3
        // rows.
        db->runSql(co, QStringLiteral("insert into depart values ('01','ฝ่ายผลิต');"
                                      "insert into employee (ep_id, ep_name, ep_dp_id, ep_salary, ep_typ_salary) "
                                      "values ('0001','สมศรี','01',400,'D'),('0002','สมชาย','01',500,'D');"));
    }

private slots:
    // Qt Test calls this once before the first case. The database has to exist before its name can
    // be given to the login, hence the order of the lines.
    void initTestCase()
    {
        db = std::make_unique<TestDb>(true);
        co = db->company();
        App::instance().login.DataDbName = co;
        App::instance().login.LanguageCode = QStringLiteral("1");
    }
    // Qt Test calls this before each case and again before each data row, so a row never meets
    // what the row before it stored. Rows that name others go first: stamp names an employee,
    // employee names a department. The overtime rate of 60 is counted on later, in the sheet's sum
    // and in the printed statement.
    void init()
    {
        // The cases count on numbers starting from 1 again: the kept largest keys go with the rows.
        db->runSql(co, QStringLiteral("delete from stamp; delete from employee; delete from depart; delete from keymark; "
                                      "update payset set ps_ot=60, ps_term=2 where ps_no='1';"));
    }

    // Each row pairs a menu command with the window it should open, the deny list of the login and
    // whether that list should stop it. Codes in the list stand between dots, so several can be
    // joined, as in .26.27.28.
    void menuOpensEachWindowWithItsRight_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("denied");
        QTest::addColumn<bool>("refused");
        QTest::newRow("register") << "mnuDataEmpAddEmp" << "frmEmp" << ".27." << true;
        QTest::newRow("departments") << "mnuDataEmpDept" << "frmDept" << ".28." << true;
        QTest::newRow("sheet") << "mnuDataEmpStamp" << "frmStamp" << ".26." << true;
        // Overtime is held back by the same code, 26, as the time-stamp sheet; denying one denies
        // the other.
        QTest::newRow("overtime") << "mnuDataEmpOt" << "frmOtSetting" << ".26." << true;
        // All three codes used by the other rows are denied at once and the window still has to
        // open, which shows that the pay day depends on none of them.
        QTest::newRow("pay day, never refused") << "mnuDataSalary" << "frmTermsalary" << ".26.27.28." << false;
        QTest::newRow("register allowed") << "mnuDataEmpAddEmp" << "frmEmp" << "" << false;
    }
    // Runs the command through frmMain, as a menu click would, and learns from a replaced modal
    // runner which dialog came up. A refused command must stop before the runner is reached and
    // leave a message instead.
    void menuOpensEachWindowWithItsRight()
    {
        QFETCH(QString, command);
        QFETCH(QString, window);
        QFETCH(QString, denied);
        QFETCH(bool, refused);
        App::instance().login.RightsDenyList = denied;
        // The deny list is tried on a login whose admin flag is N.
        App::instance().login.UserAdminFlag = QStringLiteral("N");
        ScriptedPrompt prompt;
        QString opened, title;
        // Takes the place of the usual modal run: it notes the dialog's object name and title and
        // returns Rejected at once, so no window waits for a user. It writes to opened and title
        // by reference.
        const ModalRunner previous = SetModalRunner([&](QDialog *d) {
            opened = d->objectName();
            title = d->windowTitle();
            return int(QDialog::Rejected);
        });
        {
            frmMain w;
            w.runCommand(command);
            if (refused) {
                // The name is filled in by the runner alone, so an empty one proves that no dialog
                // was run. The refusal is recognised by the title of its message.
                QVERIFY(opened.isEmpty());
                QCOMPARE(prompt.lastTitle(), QStringLiteral("การอนุญาตเข้าใช้งาน"));
            } else {
                QCOMPARE(opened, window);
                // The window's title must be the menu's own caption for the command, so the two
                // texts cannot drift apart.
                QCOMPARE(title, w.caption(command));
            }
        }
        SetModalRunner(previous);
        App::instance().login.RightsDenyList.clear();
    }

    // Saves the same department twice, answering No and then Yes. No must store nothing and leave
    // the typed name in its box; Yes must store the row and make the window ready for the next id.
    void departmentsAskThenStore()
    {
        ScriptedPrompt prompt;
        frmDept w;
        QVERIFY(w.load());
        QCOMPARE(child<QLabel>(w, "lblDeptID")->text(), QStringLiteral("01"));
        child<QLineEdit>(w, "txtDeptName")->setText(QStringLiteral("ฝ่ายผลิต"));
        // The answer is queued before the click because the question is asked, and the answer
        // taken, while click() is still running.
        prompt.answers.enqueue(false);
        child<QPushButton>(w, "OKButton")->click();
        QCOMPARE(prompt.lastText(), QStringLiteral("คุณต้องการบันทึกแผนก ฝ่ายผลิต"));
        QCOMPARE(count(QStringLiteral("select count(*) from depart")), 0);
        QCOMPARE(child<QLineEdit>(w, "txtDeptName")->text(), QStringLiteral("ฝ่ายผลิต"));
        prompt.answers.enqueue(true);
        child<QPushButton>(w, "OKButton")->click();
        QCOMPARE(count(QStringLiteral("select count(*) from depart where dp_id='01'")), 1);
        // With 01 stored, the label has moved on to 02 and the name box is empty, without load()
        // being called again.
        QCOMPARE(child<QLabel>(w, "lblDeptID")->text(), QStringLiteral("02"));
        QVERIFY(child<QLineEdit>(w, "txtDeptName")->text().isEmpty());
    }

    // A full list of departments (every id 01 to 99 held by an employee) is said at once, naming
    // the list and its limit: no "save?" is asked for what cannot be saved.
    void fullDepartmentsRefusedBeforeAsking()
    {
        // The recursive query counts 1 to 99 and lpad turns each number into an id: 7 becomes
        // department 07 and employee 0007, who belongs to department 07. So each two-digit id from
        // 01 to 99 is taken and each department has its employee.
        db->runSql(co, QStringLiteral(
            "insert into depart (dp_id,dp_desc) with recursive n(i) as (select 1 union all select i+1 from n where i<99) "
            "select lpad(i,2,'0'),'เติม' from n; "
            "insert into employee (ep_id,ep_name,ep_dp_id) with recursive n(i) as (select 1 union all select i+1 from n "
            "where i<99) select lpad(i,4,'0'),'เติม',lpad(i,2,'0') from n;"));
        ScriptedPrompt prompt;
        frmDept w;
        QVERIFY(w.load());
        // With no id left to offer, the label stays empty; load() still succeeds, so the window
        // opens even on a full list.
        QCOMPARE(child<QLabel>(w, "lblDeptID")->text(), QString());
        QTest::keyClicks(child<QLineEdit>(w, "txtDeptName"), QStringLiteral("Sales"));
        child<QPushButton>(w, "OKButton")->click();
        // Exactly one thing was shown and its kind is a message, not a question. No answer was
        // queued for this case.
        QCOMPARE(prompt.shown.size(), 1);
        QCOMPARE(prompt.shown[0].kind, QStringLiteral("message"));
        QCOMPARE(prompt.lastText(), QStringLiteral("(แผนกงาน: สูงสุด 99 รายการ) ") + errorText(err::ListFull).message);
        QCOMPARE(count(QStringLiteral("select count(*) from depart")), 99);
    }

    // A birth or start date typed into the register is a day of the calendar or refused at its box:
    // 29/02/2569 (2026 is no leap year) is never stored, and a real day is kept as the register
    // shows dates.
    void employeeDatesAreRealDays_data()
    {
        // Years here are Buddhist, 543 ahead: 2567 is 2024, a leap year that has 29 February,
        // while 2569 is 2026 and has none. The column "named" holds the label expected at the
        // start of the refusal and is empty where the day is accepted.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");  // empty: refused
        QTest::addColumn<QString>("named");
        QTest::newRow("start 29/02/2569") << "txtDetail_6" << "29/02/2569" << "" << "เริ่มทำงาน";
        QTest::newRow("start 28/02/2569") << "txtDetail_6" << "28/02/2569" << "28/02/2569" << "";
        QTest::newRow("start 29/02/2567") << "txtDetail_6" << "29/02/2567" << "29/02/2567" << "";
        // A day and month typed with one digit are stored with two, so 1/5/2569 becomes
        // 01/05/2569.
        QTest::newRow("start 1/5/2569") << "txtDetail_6" << "1/5/2569" << "01/05/2569" << "";
        QTest::newRow("start 32/01/2569") << "txtDetail_6" << "32/01/2569" << "" << "เริ่มทำงาน";
        QTest::newRow("birth 31/04/2530") << "txtDetail_4" << "31/04/2530" << "" << "วันเกิด";
        QTest::newRow("birth 30/04/2530") << "txtDetail_4" << "30/04/2530" << "30/04/2530" << "";
    }
    // Fills in a new person with a valid name and rate, so the date is the only thing that can be
    // refused, then saves. A refusal must name the box, store nobody and put the focus back on the
    // date; an accepted day is read back from the column.
    void employeeDatesAreRealDays()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, named);
        // Set before the window is built, so the typed years are read as Buddhist whatever
        // calendar an earlier case left behind.
        App::instance().settings.setValue(QStringLiteral("calendar"), QStringLiteral("buddhist"));
        db->runSql(co, QStringLiteral("insert into depart values ('01','ฝ่ายผลิต');"));
        ScriptedPrompt prompt;
        frmEmp w;
        w.show();
        // hasFocus() is true only in an active window, so the focus check at the end would mean
        // nothing without this wait.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QVERIFY(w.load());
        child<QPushButton>(w, "cmdNewEmp")->click();
        child<QLineEdit>(w, "txtDetail_1")->setText(QStringLiteral("สมศรี มีสุข"));
        auto *rate = child<QLineEdit>(w, "txtDetail_5");
        rate->setFocus();
        QTest::keyClicks(rate, QStringLiteral("500"));
        auto *date = child<QLineEdit>(w, qPrintable(box));
        date->setFocus();
        // Typed key by key into the focused box, not set as text, so that whatever the box does on
        // key presses takes part.
        QTest::keyClicks(date, typed);
        child<QPushButton>(w, "cmdSave")->click();
        // The data uses two boxes: txtDetail_6 is stored in ep_ent, the other one, txtDetail_4, in
        // ep_birth.
        const QString column = box == QLatin1String("txtDetail_6") ? QStringLiteral("ep_ent") : QStringLiteral("ep_birth");
        if (stored.isEmpty()) {
            // The refusal opens with a bracket, the box's label and a colon, followed by what the
            // box takes. Only that opening is compared, so the rule's wording may change freely.
            QVERIFY2(prompt.lastText().startsWith(QLatin1Char('(') + named + QLatin1Char(':')), qPrintable(prompt.lastText()));
            QCOMPARE(count(QStringLiteral("select count(*) from employee")), 0);
            QVERIFY(date->hasFocus());
        } else {
            QCOMPARE(prompt.lastText(), Saved);
            QCOMPARE(Db::scalar(co, QStringLiteral("select %1 from employee").arg(column)).toString(), stored);
        }
    }

    // A start date typed at a Christian desk and one typed at a Buddhist desk are kept in one
    // calendar, and each desk shows the stored day in its own; a row a Christian desk stored before
    // (its Christian year) is shown as the same day too.
    void employeeDateIsOneDayAtEveryDesk_data()
    {
        // One row is one day seen from both desks: 01/12/2026 typed at a Christian desk is stored
        // as 2026 + 543 = 2569, the same text a Buddhist desk stores. The last row keeps its
        // Christian 1990 in the database and is still shown as 1990 + 543 = 2533 at a Buddhist
        // desk.
        QTest::addColumn<QString>("calendar");  // the desk that types it; empty: stored so before
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("buddhistShows");
        QTest::addColumn<QString>("christianShows");
        QTest::newRow("typed at a Christian desk") << "christian" << "01/12/2026" << "01/12/2569" << "01/12/2569" << "01/12/2026";
        QTest::newRow("typed at a Buddhist desk") << "buddhist" << "01/12/2569" << "01/12/2569" << "01/12/2569" << "01/12/2026";
        QTest::newRow("a Christian year stored before") << "" << "15/06/1990" << "15/06/1990" << "15/06/2533" << "15/06/1990";
    }
    // Gets the date into the employee's row first, through the register or straight into the
    // table, and then opens the register once under each calendar to compare what it shows.
    void employeeDateIsOneDayAtEveryDesk()
    {
        QFETCH(QString, calendar);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, buddhistShows);
        QFETCH(QString, christianShows);
        ScriptedPrompt prompt;
        db->runSql(co, QStringLiteral("insert into depart values ('01','ฝ่ายผลิต');"
                                      "insert into employee (ep_id, ep_name, ep_dp_id, ep_salary, ep_typ_salary) "
                                      "values ('0001','สมศรี','01',400,'D');"));
        // An empty calendar means no desk types anything: the old value is written past the
        // register, which would otherwise store it with a Buddhist year.
        if (calendar.isEmpty()) {
            db->runSql(co, QStringLiteral("update employee set ep_ent='%1'").arg(typed));
        } else {
            App::instance().settings.setValue(QStringLiteral("calendar"), calendar);
            frmEmp w;
            QVERIFY(w.load());
            w.pick(QStringLiteral("0001 สมศรี"));
            child<QPushButton>(w, "cmdEdit")->click();
            auto *date = child<QLineEdit>(w, "txtDetail_6");
            date->setFocus();
            // The box is emptied first, because key presses add to the text already there.
            date->clear();
            QTest::keyClicks(date, typed);
            child<QPushButton>(w, "cmdSave")->click();
            QCOMPARE(prompt.lastText(), Saved);
        }
        QCOMPARE(Db::scalar(co, QStringLiteral("select ep_ent from employee")).toString(), stored);
        // A fresh window is built after each change of the setting, so what it shows comes from
        // the stored row and the calendar now in force, not from an earlier window.
        for (const auto &[desk, shows] : {std::pair{QStringLiteral("buddhist"), buddhistShows}, std::pair{QStringLiteral("christian"), christianShows}}) {
            App::instance().settings.setValue(QStringLiteral("calendar"), desk);
            frmEmp w;
            QVERIFY(w.load());
            w.pick(QStringLiteral("0001 สมศรี"));
            QCOMPARE(child<QLineEdit>(w, "txtDetail_6")->text(), shows);
        }
        // init() leaves the settings alone, so the calendar is put back to Buddhist for the cases
        // that follow.
        App::instance().settings.setValue(QStringLiteral("calendar"), QStringLiteral("buddhist"));
    }

    // Takes one register window through its modes: empty when only reading, N while adding, E
    // while editing. Saving a new person stays in N for the next one; saving an edit returns to
    // reading. The steps build on each other, so their order matters.
    void registerAddsPeopleInARowAndEdits()
    {
        ScriptedPrompt prompt;
        frmEmp w;
        QVERIFY(w.load());
        child<QPushButton>(w, "cmdNewEmp")->click();
        // Without a department no person can be added: the button only shows a message and the
        // mode stays empty.
        QCOMPARE(prompt.lastText(), QStringLiteral("กรุณาเพิ่มแผนกงานอย่างน้อย 1 แผนก ก่อนทำการเพิ่มประวัติพนักงาน"));
        QVERIFY(w.mode().isEmpty());

        // The departments are inserted behind the open window and load() is not called again, so
        // the second click on cmdNewEmp has to read them itself.
        db->runSql(co, QStringLiteral("insert into depart values ('01','ฝ่ายผลิต'),('02','ฝ่ายติดตั้ง');"));
        child<QPushButton>(w, "cmdNewEmp")->click();
        QCOMPARE(w.mode(), QStringLiteral("N"));
        QCOMPARE(child<QLineEdit>(w, "txtDetail_0")->text(), QStringLiteral("0001"));
        auto *depart = child<QComboBox>(w, "cboDepart");
        QCOMPARE(depart->count(), 2);
        QCOMPARE(depart->currentText(), QStringLiteral("01-ฝ่ายผลิต"));
        // The second department is chosen rather than the default one, so the stored ep_dp_id of
        // 02 proves that the choice was used.
        depart->setCurrentIndex(1);
        child<QRadioButton>(w, "optWomen")->setChecked(true);
        child<QRadioButton>(w, "optDay")->setChecked(true);
        child<QLineEdit>(w, "txtDetail_1")->setText(QStringLiteral("สมศรี มีสุข"));
        // The refused rate must not cost the clerk the rest: the next save changes the rate alone
        // and still stores the name, sex and department chosen above.
        child<QLineEdit>(w, "txtDetail_5")->setText(QStringLiteral("abc"));
        child<QPushButton>(w, "cmdSave")->click();
        QCOMPARE(prompt.lastText(), RateRefused);
        QCOMPARE(count(QStringLiteral("select count(*) from employee")), 0);

        // Grouping commas are accepted on input and dropped on storing, so 1,500.00 is kept as
        // 1500.
        child<QLineEdit>(w, "txtDetail_5")->setText(QStringLiteral("1,500.00"));
        child<QPushButton>(w, "cmdSave")->click();
        QCOMPARE(prompt.lastText(), Saved);
        QCOMPARE(count(QStringLiteral("select count(*) from employee where ep_id='0001' and ep_dp_id='02' and ep_sex='F' "
                                      "and ep_typ_salary='D' and ep_salary=1500")),
                 1);
        // Ready for the next person: next id, empty boxes, the same choices.
        QCOMPARE(w.mode(), QStringLiteral("N"));
        QCOMPARE(child<QLineEdit>(w, "txtDetail_0")->text(), QStringLiteral("0002"));
        QVERIFY(child<QLineEdit>(w, "txtDetail_1")->text().isEmpty());
        QCOMPARE(depart->currentText(), QStringLiteral("02-ฝ่ายติดตั้ง"));

        // A pick while typing a new person ends the new record: the picked id is never inserted again.
        w.pick(QStringLiteral("0001 สมศรี มีสุข"));
        QVERIFY(w.mode().isEmpty());
        // The stored 1500 comes back with its comma and two decimals, the form in which the box
        // also accepts it.
        QCOMPARE(child<QLineEdit>(w, "txtDetail_5")->text(), QStringLiteral("1,500.00"));
        // The number of messages so far; if it is unchanged after the next click, the save button
        // did nothing in reading mode.
        const int shown = prompt.shown.size();
        child<QPushButton>(w, "cmdSave")->click();  // read-only: nothing stored, nothing claimed
        QCOMPARE(prompt.shown.size(), shown);

        child<QPushButton>(w, "cmdEdit")->click();
        QCOMPARE(w.mode(), QStringLiteral("E"));
        QCOMPARE(depart->count(), 2);  // the departments are offered in edit too
        child<QRadioButton>(w, "optMan")->setChecked(true);
        child<QLineEdit>(w, "txtDetail_1")->setText(QStringLiteral("สมชาย มีสุข"));
        child<QPushButton>(w, "cmdSave")->click();
        QCOMPARE(prompt.lastText(), Saved);
        QVERIFY(w.mode().isEmpty());
        // Name and sex were changed in the edit and are looked for together. The total of one row
        // below shows that the save updated the person and did not add a second one.
        QCOMPARE(count(QStringLiteral("select count(*) from employee where ep_name='สมชาย มีสุข' and ep_sex='M'")), 1);
        QCOMPARE(count(QStringLiteral("select count(*) from employee")), 1);
    }

    // Opens the setting on a stored rate, tries a wrong text, then a right one. The dialog closes
    // as accepted only after the good save, and the database must hold the new rate.
    void overtimeRateRoundTrips()
    {
        ScriptedPrompt prompt;
        db->runSql(co, QStringLiteral("update payset set ps_ot=1234.5 where ps_no='1';"));
        {
            frmOtSetting w;
            QVERIFY(w.load());
            QCOMPARE(child<QLineEdit>(w, "txtOt")->text(), QStringLiteral("1,234.50"));
            // A blank between the digits is refused; it is not skipped to read 75.
            child<QLineEdit>(w, "txtOt")->setText(QStringLiteral("7 5"));
            child<QPushButton>(w, "cmdSave")->click();
            QCOMPARE(prompt.lastText(), QStringLiteral("(ค่าตอบแทน Ot / ชั่วโมง: 0 ถึง 99,999,999.99 ทศนิยมไม่เกิน 2 ตำแหน่ง) "
                                                       "กรุณาระบุข้อมูล/ตัวเลขให้ถูกต้อง !"));
            // Rejected is also the result a QDialog starts with, so this says that the refused
            // save did not accept the dialog.
            QCOMPARE(w.result(), int(QDialog::Rejected));
            child<QLineEdit>(w, "txtOt")->setText(QStringLiteral("75"));
            child<QPushButton>(w, "cmdSave")->click();
            QCOMPARE(w.result(), int(QDialog::Accepted));
            QCOMPARE(prompt.lastText(), Saved);
        }
        QCOMPARE(Db::scalar(co, QStringLiteral("select ps_ot from payset")).toDouble(), 75.0);
    }

    // The list offers only days that every month has, 1 to 28, but a clerk may type a later one.
    // The case stores 31 to show that the typed text counts, not only the list.
    void payDayOffersAFebruaryAndKeepsATypedDay()
    {
        ScriptedPrompt prompt;
        db->runSql(co, QStringLiteral("update payset set ps_term=15 where ps_no='1';"));
        frmTermsalary w;
        QVERIFY(w.load());
        auto *term = child<QComboBox>(w, "cboTerm");
        QCOMPARE(term->count(), 28);
        QCOMPARE(term->itemText(27), QStringLiteral("28"));
        QCOMPARE(term->currentText(), QStringLiteral("15"));  // opens on the stored day
        // On an editable combo box this sets the text itself. On one that only offers its list it
        // would do nothing here, since 31 is not among the items, and the check of the stored day
        // would fail.
        term->setCurrentText(QStringLiteral("31"));
        child<QPushButton>(w, "OKButton")->click();
        QCOMPARE(prompt.lastText(), Saved);
        QCOMPARE(count(QStringLiteral("select ps_term from payset")), 31);
    }

    // Follows a month from its making to its sum: generate the days, type overtime into today's
    // sheet, save, then view one employee's whole month. Each step uses what the step before
    // stored.
    void sheetGeneratesEditsAndSums()
    {
        ScriptedPrompt prompt;
        hireTwoDailyWorkers();
        frmStamp w;
        QVERIFY(w.load());
        auto *gen = child<QPushButton>(w, "cmdGenDate");
        QVERIFY(gen->isEnabled());
        gen->click();
        QVERIFY(prompt.lastText().startsWith(QStringLiteral("ทำการสร้างตารางวันทำงานประจำเดือน ")));
        QCOMPARE(prompt.lastTitle(), QStringLiteral("ตารางทำงาน"));
        const QDate today = QDate::currentDate();
        // One row for each employee and day of the current month, so 60 rows in a month of 30
        // days. The sheet shows just today's two, under its heading row.
        QCOMPARE(count(QStringLiteral("select count(*) from stamp")), 2 * today.daysInMonth());
        QCOMPARE(w.sheet().rows(), 3);
        // Both employees now have their month, so there is nothing left to generate.
        QVERIFY(!gen->isEnabled());
        auto *names = child<QComboBox>(w, "cboName");
        // Two employees and one more entry at the top, which is why index 1 below is the first
        // employee.
        QCOMPARE(names->count(), 3);

        // Typing into the sheet as a clerk does: the overtime editor, then Enter.
        auto *grid = child<GridView>(w, "mfgDetail");
        grid->setCurrentCell(1, people::col::Ot);
        QVERIFY(grid->beginEdit());
        auto *input = child<QLineEdit>(w, "txtInput");
        input->setText(QStringLiteral("1234.5"));
        // 13 is the key code of Enter. The move ends the edit, writes the value to the cell in the
        // column's form and goes on to the next column, Pay.
        QVERIFY(grid->moveByKey(13));
        QCOMPARE(w.sheet().text(1, people::col::Ot), QStringLiteral("1,234.50"));
        QCOMPARE(grid->col(), int(people::col::Pay));
        child<QPushButton>(w, "cmdSave")->click();
        QCOMPARE(prompt.lastText(), Saved);
        // The sheet opens on today, so the value is looked for under today's date, with the id
        // taken from the row that was typed into.
        QCOMPARE(Db::scalar(co, QStringLiteral("select st_ot from stamp where st_ep_id=? and st_date=?"),
                            {w.sheet().text(1, people::col::Id), today})
                     .toDouble(),
                 1234.5);

        // The first employee's month and its pay.
        names->setCurrentIndex(1);
        // Called directly after the name is chosen. The sheet then has one row per day of the
        // month plus the heading, instead of one row per employee.
        w.showEmployeeMonth();
        QCOMPARE(w.sheet().rows(), today.daysInMonth() + 1);
        QVERIFY(child<QLabel>(w, "lblTitle")->text().startsWith(QStringLiteral("รายการเดือน ")));
        // 1234.5 hours at the rate of 60 set in init() come to 74070 baht. This line writes its
        // numbers without grouping commas, unlike the cells.
        QVERIFY(child<QLabel>(w, "lblSum")->text().contains(QStringLiteral("ทำงานนอกเวลา 1234.5 ชั่วโมง คิดเป็นเงิน 74070 บาท")));
    }

    // The sheet's save whose commit the server keeps while its answer is lost: the clerk is told
    // saved (never "cannot connect"), and a press again after another row is typed saves that row,
    // never refused with 140 naming the clerk's own save as another desk's.
    void sheetSaveAfterALostAnswer()
    {
        ScriptedPrompt prompt;
        hireTwoDailyWorkers();
        frmStamp w;
        QVERIFY(w.load());
        child<QPushButton>(w, "cmdGenDate")->click();
        QCOMPARE(w.sheet().rows(), 3);
        auto *grid = child<GridView>(w, "mfgDetail");
        // Types overtime for one row and leaves the cell with Enter. If the grid already has an
        // editor open it is used as it is; beginEdit() is called only when there is none.
        auto type = [&](int row, const QString &text) {
            grid->setCurrentCell(row, people::col::Ot);
            QVERIFY(grid->activeEditor() || grid->beginEdit());
            child<QLineEdit>(w, "txtInput")->setText(text);
            QVERIFY(grid->moveByKey(13));
        };
        type(1, QStringLiteral("2"));
        // The hook is a copyable function, so its counter lives in a shared pointer and is common
        // to all copies. At the first commit it is 1, which gives ReplyLost and leaves 0; from
        // then on the answer is None.
        auto once = std::make_shared<int>(1);
        test::SetCommitHook([once] { return (*once)-- > 0 ? test::CommitFault::ReplyLost : test::CommitFault::None; });
        // Removes the hook when the case ends, also when a failed check returns early, so a lost
        // answer cannot reach a later case.
        const auto off = qScopeGuard([] { test::SetCommitHook({}); });
        // Drops the messages of generating the month, so the sizes 1 and 2 below count only what
        // the two saves show.
        prompt.shown.clear();
        child<QPushButton>(w, "cmdSave")->click();
        QCOMPARE(prompt.shown.size(), 1);
        QCOMPARE(prompt.lastText(), Saved);
        type(2, QStringLiteral("3"));
        child<QPushButton>(w, "cmdSave")->click();
        QCOMPARE(prompt.shown.size(), 2);
        QCOMPARE(prompt.lastText(), Saved);
        const QString ot = QStringLiteral("select st_ot from stamp where st_ep_id=? and st_date=?");
        // Both rows are read back: the first proves that the commit with the lost answer was kept,
        // the second that the next save went through.
        QCOMPARE(Db::scalar(co, ot, {w.sheet().text(1, people::col::Id), QDate::currentDate()}).toDouble(), 2.0);
        QCOMPARE(Db::scalar(co, ot, {w.sheet().text(2, people::col::Id), QDate::currentDate()}).toDouble(), 3.0);
    }

    // A sheet cell typed as a clerk types it: what its column's kind refuses, a blank cell too,
    // gets the numbered message at the cell (never a failed save) and the day keeps what it held;
    // a value it reads is stored as typed.
    void sheetCellTakesWhatItsKindReads_data()
    {
        // Each cell holds 2.00 before the edit, so a refused row expects 2.00 on the sheet and 2
        // in the database, while an accepted row expects its own value in both.
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");  // the cell after the edit
        QTest::addColumn<double>("stored");
        QTest::addColumn<bool>("refused");
        // A comma is taken only where it groups thousands: 1,5 is refused here, while 1,200
        // further down is read as 1200.
        QTest::newRow("overtime 1,5") << int(people::col::Ot) << "1,5" << "2.00" << 2.0 << true;
        QTest::newRow("overtime abc") << int(people::col::Ot) << "abc" << "2.00" << 2.0 << true;
        QTest::newRow("overtime blank") << int(people::col::Ot) << "" << "2.00" << 2.0 << true;
        QTest::newRow("overtime 1.5") << int(people::col::Ot) << "1.5" << "1.50" << 1.5 << false;
        QTest::newRow("pay 1,500.50") << int(people::col::Pay) << "1,500.50" << "1,500.50" << 1500.5 << false;
        QTest::newRow("loan blank") << int(people::col::Loan) << "" << "2.00" << 2.0 << true;
        QTest::newRow("overtime 1,200") << int(people::col::Ot) << "1,200" << "1,200.00" << 1200.0 << false;
        QTest::newRow("overtime -1") << int(people::col::Ot) << "-1" << "2.00" << 2.0 << true;
        // Overtime ends at 999,999.99, so 1000000 is just past it; the row below tries the limit
        // itself.
        QTest::newRow("overtime one past") << int(people::col::Ot) << "1000000" << "2.00" << 2.0 << true;
        QTest::newRow("overtime largest") << int(people::col::Ot) << "999,999.99" << "999,999.99" << 999999.99 << false;
        QTest::newRow("pay three places") << int(people::col::Pay) << "0.125" << "2.00" << 2.0 << true;
        QTest::newRow("pay largest") << int(people::col::Pay) << "9,999,999,999.99" << "9,999,999,999.99" << 9999999999.99 << false;
    }
    // Makes the month in one window, sets known values behind it, then edits one cell of today's
    // row in a second window using real key presses. The sheet is saved after a refused edit too,
    // to show that a bad cell does not block saving.
    void sheetCellTakesWhatItsKindReads()
    {
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(double, stored);
        QFETCH(bool, refused);
        ScriptedPrompt prompt;
        db->runSql(co, QStringLiteral("insert into depart values ('01','ฝ่ายผลิต');"
                                      "insert into employee (ep_id, ep_name, ep_dp_id, ep_salary, ep_typ_salary) "
                                      "values ('0001','สมศรี','01',400,'D');"));
        {
            frmStamp w;
            QVERIFY(w.load());
            child<QPushButton>(w, "cmdGenDate")->click();
        }
        // All three columns get the same 2, so one expected value serves whichever column the data
        // row edits.
        db->runSql(co, QStringLiteral("update stamp set st_ot=2, st_pay=2, st_loan=2;"));
        // The table column that belongs to the edited sheet column. The data uses only Ot, Pay and
        // Loan, so whatever is neither of the first two is the loan.
        const QString column = col == people::col::Ot ? QStringLiteral("st_ot")
                               : col == people::col::Pay ? QStringLiteral("st_pay") : QStringLiteral("st_loan");
        const QString read = QStringLiteral("select %1 from stamp where st_ep_id='0001' and st_date=?").arg(column);
        // A new window is needed because the values were changed in the database after the first
        // one had read it.
        frmStamp w;
        QVERIFY(w.load());
        w.show();
        QCOMPARE(w.sheet().text(1, col), QStringLiteral("2.00"));
        const int before = int(prompt.shown.size());
        auto *grid = child<GridView>(w, "mfgDetail");
        auto *input = child<QLineEdit>(w, "txtInput");
        grid->setCurrentCell(1, col);
        QVERIFY(grid->beginEdit());
        input->selectAll();
        QTest::keyClicks(input, typed);
        // Typing an empty text sends no key at all, so the blank rows delete the selected text
        // with the Delete key instead.
        if (typed.isEmpty()) QTest::keyClick(input, Qt::Key_Delete);
        QTest::keyClick(input, Qt::Key_Return);
        if (refused) {
            // Exactly one message per refused edit. cancelEditor() then gives up the typed text,
            // and the cell shows 2.00 again.
            QCOMPARE(int(prompt.shown.size()), before + 1);
            QVERIFY2(prompt.lastText().endsWith(QStringLiteral("กรุณาระบุข้อมูล/ตัวเลขให้ถูกต้อง !")), qPrintable(prompt.lastText()));
            grid->cancelEditor();
        }
        QCOMPARE(w.sheet().text(1, col), shown);
        child<QPushButton>(w, "cmdSave")->click();
        QCOMPARE(prompt.lastText(), Saved);
        QCOMPARE(Db::scalar(co, read, {QDate::currentDate()}).toDouble(), stored);
    }

    // A person hired after the month was made: the button stays enabled for him, and generating
    // adds his days alone; once everyone has his month it is disabled again.
    void newHireGetsHisMonth()
    {
        // Makes the month for one employee, hires a second one behind the window's back and
        // generates again in a new window.
        ScriptedPrompt prompt;
        db->runSql(co, QStringLiteral("insert into depart values ('01','ฝ่ายผลิต');"
                                      "insert into employee (ep_id, ep_name, ep_dp_id, ep_salary, ep_typ_salary) "
                                      "values ('0001','สมศรี','01',400,'D');"));
        const QDate today = QDate::currentDate();
        const int days = today.daysInMonth();
        {
            frmStamp w;
            QVERIFY(w.load());
            child<QPushButton>(w, "cmdGenDate")->click();
            QVERIFY(!child<QPushButton>(w, "cmdGenDate")->isEnabled());
        }
        // The overtime of 2 marks the first employee's days. If generating again replaced them,
        // the mark would be gone and the count of marked days below would fall short.
        db->runSql(co, QStringLiteral("update stamp set st_ot=2 where st_ep_id='0001';"
                                      "insert into employee (ep_id, ep_name, ep_dp_id, ep_salary, ep_typ_salary) "
                                      "values ('0002','สมหมาย','01',450,'D');"));
        frmStamp w;
        QVERIFY(w.load());
        auto *gen = child<QPushButton>(w, "cmdGenDate");
        QCOMPARE(w.sheet().rows(), 2);   // the sheet of today holds only the first employee
        QVERIFY(gen->isEnabled());
        gen->click();
        QCOMPARE(prompt.lastTitle(), QStringLiteral("ตารางทำงาน"));
        // Both employees have exactly one row per day: the new one got the full month and the
        // first one got no duplicates.
        QCOMPARE(count(QStringLiteral("select count(*) from stamp where st_ep_id='0002'")), days);
        QCOMPARE(count(QStringLiteral("select count(*) from stamp where st_ep_id='0001'")), days);
        QCOMPARE(count(QStringLiteral("select count(*) from stamp where st_ep_id='0001' and st_ot=2")), days);
        QCOMPARE(w.sheet().rows(), 3);
        QVERIFY(!gen->isEnabled());
    }

    // A department or a person without a name is refused with message 100 and nothing is stored.
    void blankNamesRefused_data()
    {
        // Empty and blanks-only names are tried for both windows, so a name made of spaces has to
        // count as no name.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("name");
        QTest::newRow("department empty") << "dept" << "";
        QTest::newRow("department blanks") << "dept" << "   ";
        QTest::newRow("employee empty") << "emp" << "";
        QTest::newRow("employee blanks") << "emp" << "  ";
    }
    // The department rows end with the return in the first block; the employee rows go on below,
    // since the register needs a department before it can add a person.
    void blankNamesRefused()
    {
        QFETCH(QString, window);
        QFETCH(QString, name);
        // Compared as the whole text, so unlike the refused rate this message has no bracketed box
        // name in front.
        const QString message100 = QStringLiteral("กรุณาระบุข้อมูล/ตัวเลขให้ถูกต้อง !");
        ScriptedPrompt prompt;
        if (window == QLatin1String("dept")) {
            frmDept w;
            QVERIFY(w.load());
            auto *box = child<QLineEdit>(w, "txtDeptName");
            box->setFocus();
            QTest::keyClicks(box, name);
            // A Yes is ready in case the window asks whether to save, so the missing row is not
            // owed to a No.
            prompt.answers.enqueue(true);
            child<QPushButton>(w, "OKButton")->click();
            QCOMPARE(prompt.lastText(), message100);
            QCOMPARE(count(QStringLiteral("select count(*) from depart")), 0);
            return;
        }
        db->runSql(co, QStringLiteral("insert into depart values ('01','ฝ่ายผลิต');"));
        frmEmp w;
        QVERIFY(w.load());
        child<QPushButton>(w, "cmdNewEmp")->click();
        QTest::keyClicks(child<QLineEdit>(w, "txtDetail_1"), name);
        // A valid rate leaves the name as the only reason for a refusal.
        child<QLineEdit>(w, "txtDetail_5")->setText(QStringLiteral("400"));
        child<QPushButton>(w, "cmdSave")->click();
        QCOMPARE(prompt.lastText(), message100);
        QCOMPARE(count(QStringLiteral("select count(*) from employee")), 0);
    }

    // A rate past what its column holds (decimal(12,2)) is refused by the server: message 100
    // names the rate's box and gives it the focus, and no employee is stored; the largest rate
    // the column holds is stored as typed.
    void ratePastItsColumnNamesItsBox()
    {
        db->runSql(co, QStringLiteral("insert into depart values ('01','ฝ่ายผลิต');"));
        ScriptedPrompt prompt;
        frmEmp w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QVERIFY(w.load());
        child<QPushButton>(w, "cmdNewEmp")->click();
        child<QLineEdit>(w, "txtDetail_1")->setText(QStringLiteral("สมศรี มีสุข"));  // Qt Test types no Thai
        auto *rate = child<QLineEdit>(w, "txtDetail_5");
        rate->setFocus();
        // 10000000000 has eleven digits before the point, and decimal(12,2) has room for ten:
        // twelve digits in all, two of them decimals. The largest value is 9999999999.99, which is
        // typed next.
        QTest::keyClicks(rate, QStringLiteral("10000000000"));
        child<QLineEdit>(w, "txtDetail_7")->setFocus();  // the clerk has gone on to the position
        child<QPushButton>(w, "cmdSave")->click();
        QCOMPARE(prompt.lastText(), RateRefused);
        QCOMPARE(count(QStringLiteral("select count(*) from employee")), 0);
        // The focus was on another box when the save was pressed, so finding it here shows that
        // the refusal moved it back.
        QVERIFY(rate->hasFocus());
        // Selecting everything lets the next keys replace the refused number rather than extend
        // it.
        rate->selectAll();
        QTest::keyClicks(rate, QStringLiteral("9999999999.99"));
        child<QPushButton>(w, "cmdSave")->click();
        QCOMPARE(prompt.lastText(), Saved);
        QCOMPARE(count(QStringLiteral("select count(*) from employee where ep_salary=9999999999.99")), 1);
    }

    // A day typed into the date box, as the clerk types it: the title and the pop-up calendar show
    // it in Thai with the calendar's year.
    void typedDayShowsTheCalendarsYear_data()
    {
        // Both rows mean the same day, Tuesday 5 March 2024, which is 2567 in the Buddhist
        // calendar. The second is typed without leading zeros.
        QTest::addColumn<QString>("calendar");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("year");
        QTest::newRow("buddhist") << "buddhist" << "05/03/2567" << "รายการประจำวันที่ วันอังคารที่ 5 มีนาคม 2567" << "2567";
        QTest::newRow("christian") << "christian" << "5/3/2024" << "รายการประจำวันที่ วันอังคารที่ 5 มีนาคม 2024" << "2024";
    }
    // Types the day, ends with Return and compares four things: the date held by the box, the
    // sheet's title, and the year and month on the pop-up calendar, whose day names must be Thai
    // as well.
    void typedDayShowsTheCalendarsYear()
    {
        QFETCH(QString, calendar);
        QFETCH(QString, typed);
        QFETCH(QString, title);
        QFETCH(QString, year);
        App::instance().settings.setValue(QStringLiteral("calendar"), calendar);
        ScriptedPrompt prompt;
        frmStamp w;
        QVERIFY(w.load());
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto *day = child<EraDateEdit>(w, "dtDate");
        day->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(day, typed);
        QTest::keyClick(day, Qt::Key_Return);
        // Put back before the comparisons, so that a failing one cannot leave the Christian
        // calendar to later cases. What is checked below was already set when Return was pressed.
        App::instance().settings.setValue(QStringLiteral("calendar"), QStringLiteral("buddhist"));
        // The box holds the true date whatever the calendar; only the texts around it differ
        // between the two rows.
        QCOMPARE(day->date(), QDate(2024, 3, 5));
        QCOMPARE(child<QLabel>(w, "lblTitle")->text(), title);
        QCalendarWidget *popup = day->calendarWidget();
        // These object names are the ones Qt gives the buttons in the head of its own
        // QCalendarWidget, not names chosen by this program.
        QCOMPARE(popup->findChild<QToolButton *>(QStringLiteral("qt_calendar_yearbutton"))->text(), year);
        QCOMPARE(popup->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"))->text(), QStringLiteral("มีนาคม"));
        // Day 2 is Tuesday, as QLocale counts from Monday as 1.
        QCOMPARE(popup->locale().dayName(2, QLocale::ShortFormat), QLocale(QLocale::Thai).dayName(2, QLocale::ShortFormat));
    }

    // The statement of a month: one page per working employee, the pay as the summary works it out;
    // an employee with no pay prints no empty words "( )".
    void statementPrintsEachEmployeesPay()
    {
        // Three employees cover the three kinds of page: one paid by the day with extras, one paid
        // by the month, and one with a daily rate of 0. The month is generated without a window,
        // its figures are set by SQL, and the printed PDF is read back page by page.
        ScriptedPrompt prompt;
        qv::test::ProgramFolder folder;
        App::instance().programDir = folder.path();
        qv::test::PdfViewer viewer(folder.path());
        db->runSql(co, QStringLiteral("insert into depart values ('01','ฝ่ายผลิต');"
                                      "insert into employee (ep_id, ep_name, ep_dp_id, ep_salary, ep_typ_salary) "
                                      "values ('0001','สมศรี มีสุข','01',400,'D'),('0002','ประเสริฐ ติดตั้งไว','01',15000,'M'),"
                                      "('0003','สมหมาย รอเริ่มงาน','01',0,'D');"));
        people::GenerateMonth(co, QDate::currentDate());
        // Days 1 to 22 count as full and day 23 as half, which makes 22.5 days. Two hours on each
        // of the first five days make 10 hours of overtime. No day past the 28th is used, so the
        // figures are the same in every month.
        db->runSql(co, QStringLiteral("update stamp set st_work=1 where day(st_date)<=22; "
                                      "update stamp set st_work=0.5 where day(st_date)=23; "
                                      "update stamp set st_pay=1000 where day(st_date)=5 and st_ep_id='0001'; "
                                      "update stamp set st_ot=2 where day(st_date)<=5 and st_ep_id='0001'; "
                                      "update stamp set st_loan=500 where day(st_date)=28 and st_ep_id='0001';"));
        frmStamp w;
        QVERIFY(w.load());
        child<QPushButton>(w, "cmdPrint")->click();
        QCOMPARE(viewer.pdfs.size(), 1);
        const QStringList pages = qv::test::pdfPages(viewer.pdfs.first());
        // The employee without pay gets a page too, the third.
        QCOMPARE(pages.size(), 3);
        // 400 x 22.5 - 1,000 + 60 x 10 + 500 = 9,100; the monthly rate is the month's pay.
        QVERIFY2(pages[0].contains(QStringLiteral("สมศรี มีสุข")), qPrintable(pages[0]));
        QVERIFY2(pages[0].contains(QStringLiteral("9,100.00")), qPrintable(pages[0]));
        // The same amount in Thai words, which must agree with the figure above.
        QVERIFY2(pages[0].contains(QStringLiteral("เก้าพันหนึ่งร้อยบาทถ้วน")), qPrintable(pages[0]));
        QVERIFY2(pages[1].contains(QStringLiteral("15,000.00")), qPrintable(pages[1]));
        QVERIFY2(pages[2].contains(QStringLiteral("สมหมาย รอเริ่มงาน")), qPrintable(pages[2]));
        // Matches a pair of brackets with nothing but space between them, the place where the
        // words of the amount would stand.
        QVERIFY2(!pages[2].contains(QRegularExpression(QStringLiteral("\\(\\s*\\)"))), qPrintable(pages[2]));
    }

    // One employee open for editing at two desks: the first desk changes the phone and saves; the
    // second, which read the employee before, changes a field and saves. Whichever field, the second
    // save is refused with 140 naming the first desk, and MariaDB keeps the first desk's phone.
    void employeeSavedAtTwoDesks_data()
    {
        // The first desk always changes the phone, txtDetail_8. The second desk changes either the
        // rate or that same phone, and both must end the same way, since the whole record is
        // guarded and not single fields.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::newRow("other field") << "txtDetail_5" << "900.00";
        QTest::newRow("same field") << "txtDetail_8" << "02-222-2222";
    }
    void employeeSavedAtTwoDesks()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        ScriptedPrompt prompt;
        db->runSql(co, QStringLiteral("insert into depart values ('01','ฝ่ายผลิต');"
                                      "insert into employee (ep_id, ep_name, ep_dp_id, ep_tell, ep_salary, ep_typ_salary) "
                                      "values ('0001','สมศรี','01','081-111-1111',400,'D');"));
        // Both windows read the employee and enter edit mode before either saves, so the second
        // holds the record as it was before the first desk's change.
        frmEmp one, two;
        for (frmEmp *w : {&one, &two}) {
            QVERIFY(w->load());
            w->pick(QStringLiteral("0001 สมศรี"));
            child<QPushButton>(*w, "cmdEdit")->click();
            QCOMPARE(w->mode(), QStringLiteral("E"));
        }
        // Both desks live in one process and share one login, so the user code is switched just
        // before each save to tell them apart.
        App::instance().login.UserCode = QStringLiteral("somchai");
        child<QLineEdit>(one, "txtDetail_8")->setText(QStringLiteral("089-999-9999"));
        child<QPushButton>(one, "cmdSave")->click();
        QCOMPARE(prompt.lastText(), Saved);

        App::instance().login.UserCode = QStringLiteral("admin");
        child<QLineEdit>(two, qPrintable(box))->setText(typed);
        prompt.answers.enqueue(true);  // read it again as stored now
        child<QPushButton>(two, "cmdSave")->click();
        // The refusal is followed by the question whether to read the record again, so it is the
        // last but one of what was shown.
        const QString refusal = prompt.shown.at(prompt.shown.size() - 2).text;
        QVERIFY2(refusal.contains(errorText(err::RecordChangedElsewhere).message), qPrintable(refusal));
        QVERIFY2(refusal.contains(QStringLiteral("บันทึกโดย somchai")), qPrintable(refusal));
        const QString stored = QStringLiteral("select concat(ep_tell, ' ', ep_salary) from employee where ep_id='0001'");
        // The first desk's phone is there and the rate is still 400.00, so nothing of the refused
        // save reached the table.
        QCOMPARE(Db::scalar(co, stored).toString(), QStringLiteral("089-999-9999 400.00"));

        // Read again, the second desk shows the first desk's phone, and its change typed again is stored.
        QCOMPARE(child<QLineEdit>(two, "txtDetail_8")->text(), QStringLiteral("089-999-9999"));
        // Reading the record again replaced what the second desk had typed, so it is typed once
        // more. This time the window holds the current record and the save goes through.
        child<QLineEdit>(two, qPrintable(box))->setText(typed);
        child<QPushButton>(two, "cmdSave")->click();
        QCOMPARE(prompt.lastText(), Saved);
        QVERIFY2(Db::scalar(co, stored).toString().contains(typed), qPrintable(Db::scalar(co, stored).toString()));
    }

    // One day's sheet open at two desks: the first types an advance for the first employee and
    // saves; the second, without reading the sheet again, types one and saves. Another row: both
    // are kept. The same row: the second save is refused with 140 naming the first desk, and the
    // first desk's advance is what MariaDB holds.
    void sheetSavedAtTwoDesks_data()
    {
        // The row is the one the second desk edits; the first desk uses row 1 in both cases. Here
        // the guard works per row of the sheet, so row 2 is no conflict.
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("refused");
        QTest::newRow("other row") << 2 << false;
        QTest::newRow("same row") << 1 << true;
    }
    void sheetSavedAtTwoDesks()
    {
        QFETCH(int, row);
        QFETCH(bool, refused);
        ScriptedPrompt prompt;
        hireTwoDailyWorkers();
        people::GenerateMonth(co, QDate::currentDate());
        // Both sheets are loaded before the first save, so the second one does not know of the
        // first desk's advance.
        frmStamp one, two;
        QVERIFY(one.load());
        QVERIFY(two.load());
        // Types an amount into the Pay column of one row, leaves the cell with Enter, and saves
        // under the given login, which is set after typing and just before the save.
        auto typeAdvance = [&](frmStamp &w, int at, const QString &amount, const QString &login) {
            auto *grid = child<GridView>(w, "mfgDetail");
            grid->setCurrentCell(at, people::col::Pay);
            QVERIFY(grid->beginEdit());
            child<QLineEdit>(w, "txtInput")->setText(amount);
            QVERIFY(grid->moveByKey(13));
            App::instance().login.UserCode = login;
            child<QPushButton>(w, "cmdSave")->click();
        };
        typeAdvance(one, 1, QStringLiteral("100"), QStringLiteral("somchai"));
        QCOMPARE(prompt.lastText(), Saved);
        typeAdvance(two, row, QStringLiteral("200"), QStringLiteral("admin"));
        const QString advances = QStringLiteral("select st_pay from stamp where st_ep_id=? and st_date=?");
        // Holds for both data rows: the second desk either wrote to another employee or was
        // refused, so the first employee keeps 100.
        QCOMPARE(Db::scalar(co, advances, {QStringLiteral("0001"), QDate::currentDate()}).toDouble(), 100.0);
        if (refused) {
            const QString refusal = prompt.shown.at(prompt.shown.size() - 2).text;
            QVERIFY2(refusal.contains(errorText(err::RecordChangedElsewhere).message), qPrintable(refusal));
            QVERIFY2(refusal.contains(QStringLiteral("บันทึกโดย somchai")), qPrintable(refusal));
            // Read again on the clerk's Yes: the first desk's advance shown, and one typed over it is stored.
            prompt.answers.enqueue(true);
            // No answer was queued for the first refusal, so the sheet still held its old reading
            // and the same save is refused again. This time the queued Yes has the sheet read
            // again, and it shows 100.00 in place of the typed 200.
            typeAdvance(two, row, QStringLiteral("200"), QStringLiteral("admin"));
            QCOMPARE(two.sheet().text(1, people::col::Pay), QStringLiteral("100.00"));
            // After the new reading the row is up to date, so 300 typed over the 100 is stored and
            // not refused.
            typeAdvance(two, row, QStringLiteral("300"), QStringLiteral("admin"));
            QCOMPARE(prompt.lastText(), Saved);
            QCOMPARE(Db::scalar(co, advances, {QStringLiteral("0001"), QDate::currentDate()}).toDouble(), 300.0);
        } else {
            QCOMPARE(prompt.lastText(), Saved);
            QCOMPARE(Db::scalar(co, advances, {QStringLiteral("0002"), QDate::currentDate()}).toDouble(), 200.0);
        }
    }
};

// Supplies main() with an application object and runs the private slots as cases. The moc output
// is included below because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_MAIN(TestPeopleWindows)
#include "tst_peoplewindows.moc"

// Start-up and login: the account checks, the audit, the version notice, the main window and
// its close, driven through the windows by their object names.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QtTest>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#include <ctime>
#include "base/Database.h"
#include "base/Errors.h"
#include "base/Login.h"
#include "base/NamedMessage.h"
#include "base/Password.h"
#include "base/ReportData.h"
#include "base/SharedState.h"
#include "base/Version.h"
#include "base/forms/ShowModal.h"
#include "base/forms/frmLanguage.h"
#include "base/forms/frmLogin.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"
#include "shell/forms/frmMain.h"
#include "shell/forms/mdiMain.h"

using namespace qv;
using qv::test::ScriptedPrompt;
using qv::test::TestDb;

namespace {
// Times the program asked to end since init() last ran.
int quits = 0;
// Takes the place of the real quit, which would end the test process itself; the tests then check
// the count instead.
void countQuit() { ++quits; }
// One text for an unknown name and for a wrong password alike, so the box does not tell which of
// the two was wrong.
const QString kBad = QStringLiteral("รหัสผู้ใช้ และ/หรือรหัสผ่านไม่ถูกต้อง!");
}  // namespace

// All tests share one database and one program folder; init() empties the accounts and the audit
// before each, so a test adds the account it needs. The shared App state and the Db configuration
// are not reset there: a test that changes the settings has to put them back itself.
class TestLogin : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    // Plays the program's own folder: it receives the last login name and, in one test, an ini.
    QTemporaryDir programDir;
    // This build's version text, of the checkout's package version worked out afresh.
    const QString build = QStringLiteral(" V5.6 Build ") + TestDb::checkoutPackageVersion();

    // The row number is fixed at 1, as a test adds a single account. Values are bound, so a name
    // such as O'Neil needs no quoting, and the password is stored as its hash, which is what the
    // login checks against. The denied rights '.3.14' come back later as RightsDenyList.
    void addLogin(const QString &name, const QString &password, const QString &group = QStringLiteral("Verelund")) {
        Db::executeAccount(QStringLiteral("insert into db2go (d2_no,d2_musra,d2_passw,d2_name,d2_admin,d2_oem,d2_db,"
                                          "d2_alth) values (1,?,?,?,'Y',?,?,'.3.14')"),
                           {name, HashPassword(password), QStringLiteral("ร้าน ก.การช่าง"), group, db->company()});
    }
    // The results are stored as "Sucess" and "Unsucess", spelled that way; with the usual spelling
    // the count would be 0 and a check for no rows would pass for the wrong reason.
    int auditRows(const QString &result) {
        return Db::scalar(db->account(), QStringLiteral("select count(*) from db2log where dl_result=?"), {result}).toInt();
    }
    // Returns only once the press has been handled in full, with any modal window it opened closed
    // again. A test that must act on such a window has to arrange that beforehand.
    void typeAndPress(frmLogin &w, const QString &name, const QString &password) {
        w.findChild<QLineEdit *>(QStringLiteral("txtUserName"))->setText(name);
        w.findChild<QLineEdit *>(QStringLiteral("txtPassword"))->setText(password);
        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
    }

private slots:
    void initTestCase() {
        // The audit is written in local time: run as a workshop in Bangkok would.
        qputenv("TZ", "Asia/Bangkok");
        // Makes the C library read TZ again; setting the variable alone does not have to reach the
        // time functions already in use.
        tzset();
        db = std::make_unique<TestDb>();
        // The program folder of a build, which keeps the last login beside the program.
        QFile cache(programDir.filePath(QStringLiteral("CMakeCache.txt")));
        // An empty file is enough, as its presence marks the folder as a build's. The folder
        // without it, in installedFolderKeepsNoLastLogin(), must stay unwritten.
        QVERIFY(cache.open(QIODevice::WriteOnly));
        cache.close();
        App::instance().programDir = programDir.path();
        App::setQuitAction(countQuit);
        // Lets the login open the main window: goodLoginOpensTheMainWindow() expects
        // w.mainWindow() to be an mdiMain.
        SetLoginHandOver(&mdiMain::openAfterLogin);
    }
    // The announced version is cleared because announcedVersionEndsTheProgram() leaves one behind,
    // which would end every later sign-in with the notice. The last login file goes too, so that a
    // new dialog starts with an empty name.
    void init() {
        quits = 0;
        Db::executeAccount(QStringLiteral("delete from db2go"));
        Db::executeAccount(QStringLiteral("delete from db2log"));
        Db::executeAccount(QStringLiteral("update db2ver set dv_ver=NULL where dv_no='1'"));
        QFile::remove(programDir.filePath(QStringLiteral("lastlog.log")));
    }

    // The version of the package this build is packaged as, which dpkg names too, so that a
    // workstation left behind on an earlier package can be told.
    void versionText() {
        // The text begins with a space, since the titles are made by putting it straight after the
        // name. It is worked out from the checkout and not by VersionText(), so the two can
        // disagree.
        QVERIFY2(build.startsWith(QStringLiteral(" V5.6 Build 56.")), qPrintable(build));
        QCOMPARE(VersionText(), build);
        QCOMPARE(PackageVersion(), test::TestDb::checkoutPackageVersion());
    }

    void auditTimestampIsLocalTimeWithoutLeadingZeros() {
        // 17:30:05 universal time is 00:30:05 the next day in Bangkok (bias -420 minutes).
        const QDateTime utc(QDate(2026, 3, 9), QTime(17, 30, 5), Qt::UTC);
        // Only the date keeps its leading zeros: the time 00:30:05 is written 0:30:5. The bias is
        // universal time minus local time in minutes, hence negative east of Greenwich, and
        // 17:30:05 less -420 minutes passes midnight into 10 March.
        QCOMPARE(AuditTimestamp(ConvertGMTToDate(utc, -420)), QStringLiteral("2026-03-10 0:30:5"));
        QCOMPARE(ConvertDateToGMT(ConvertGMTToDate(utc, -420), -420), utc);
        // Holds because initTestCase() set the machine's zone to Bangkok, and each test that
        // changes the zone puts it back.
        QCOMPARE(LocalTimeZoneBias(), -420);
    }

    // The workshop's zone (the ini's TimeZone) whatever the machine is set to: the audit's time and
    // the last login are the workshop's local time, as the dates the server fills in.
    void auditIsTheWorkshopsTime_data() {
        QTest::addColumn<QByteArray>("machineZone");
        QTest::addColumn<QString>("setting");
        QTest::newRow("UTC machine, Bangkok") << QByteArray("UTC") << QStringLiteral("Asia/Bangkok");
        QTest::newRow("Honolulu machine, Bangkok") << QByteArray("Pacific/Honolulu") << QStringLiteral("Asia/Bangkok");
        QTest::newRow("Honolulu machine, +07:00") << QByteArray("Pacific/Honolulu") << QStringLiteral("+07:00");
    }
    void auditIsTheWorkshopsTime() {
        QFETCH(QByteArray, machineZone);
        QFETCH(QString, setting);
        qputenv("TZ", machineZone);
        tzset();
        Settings s = db->settings();
        s.setValue(QStringLiteral("TimeZone"), setting);
        // Set up before the settings are changed, so that it runs on each way out, also when a
        // failed check returns early. The later tests count on the Bangkok zone and on the test's
        // own settings.
        const auto restore = qScopeGuard([&] {
            App::instance().settings = db->settings();
            Db::configure(db->settings());
            qputenv("TZ", "Asia/Bangkok");
            tzset();
        });
        App::instance().settings = s;
        Db::configure(s);
        addLogin(QStringLiteral("tz"), QStringLiteral("pw"));
        // Universal time plus seven hours, worked out without any zone data; Bangkok has no summer
        // time, so the offset holds all year.
        const QDateTime bangkok = QDateTime::currentDateTimeUtc().addSecs(7 * 3600);
        // Both clock readings are relabelled as universal time before they are subtracted, which
        // keeps the machine's zone out of the comparison. With 300 seconds allowed, a time written
        // in the zone of the UTC machine would be 25200 seconds off and fail.
        const auto near = [&](const QString &text, const QString &format) {
            const QDateTime t = QDateTime::fromString(text, format);
            return t.isValid() && qAbs(QDateTime(t.date(), t.time(), Qt::UTC).secsTo(QDateTime(bangkok.date(), bangkok.time(), Qt::UTC))) < 300;
        };
        {
            // The failed try writes the first audit row. The block ends the prompt and the window,
            // so the sign-in below starts with no boxes recorded.
            ScriptedPrompt prompt;
            frmLogin w;
            typeAndPress(w, QStringLiteral("tz"), QStringLiteral("wrong"));
            QCOMPARE(prompt.shown.size(), 1);
        }
        // Read before the good sign-in, while the audit still holds a single row.
        const QString audit = Db::scalar(db->account(), QStringLiteral("select dl_time from db2log")).toString();
        QVERIFY2(near(audit, QStringLiteral("yyyy-MM-dd H:m:s")), qPrintable(audit + QStringLiteral(" / ") + bangkok.toString(Qt::ISODate)));
        // Signed in: the last login is the workshop's time too.
        ScriptedPrompt prompt;
        frmLogin w;
        typeAndPress(w, QStringLiteral("tz"), QStringLiteral("pw"));
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
        const QString last = Db::scalar(db->account(), QStringLiteral("select d2_lastlogin from db2go")).toString();
        QVERIFY2(near(last, QStringLiteral("yyyy-MM-dd HH:mm:ss")), qPrintable(last));
        const QDate loginDate = App::instance().login.LoginDate;
        // bangkok was read before the sign-in; if midnight passed in between, the date is that of
        // the second reading.
        QVERIFY(loginDate == bangkok.date() || loginDate == QDateTime::currentDateTimeUtc().addSecs(7 * 3600).date());
        if (auto *main = w.mainWindow())
            main->close();
    }

    void statusPanelTexts() {
        // The marker appears when the second name differs from the third, and is left out when
        // they are the same.
        QCOMPARE(AccountPanelText(QStringLiteral("ร้าน ก"), QStringLiteral("Dorvask"), QStringLiteral("Verelund")),
                 QStringLiteral("ร้าน ก [ Private ]"));
        QCOMPARE(AccountPanelText(QStringLiteral("ร้าน ก"), QStringLiteral("Verelund"), QStringLiteral("Verelund")),
                 QStringLiteral("ร้าน ก"));
        // The digits after the prefix lose their leading zeros, 00012 giving 12; a name that does
        // not end in a number is returned whole.
        QCOMPARE(CompanyNumberText(QStringLiteral("qv_shop00012")), QStringLiteral("12"));
        QCOMPARE(CompanyNumberText(QStringLiteral("qv_shopabcde")), QStringLiteral("qv_shopabcde"));
    }

    void dialogProposesTheLastLogin() {
        ScriptedPrompt prompt;
        {
            // First dialog, with no last login on file: the name is empty. The block closes it,
            // because the file is written next and only a dialog built after that can propose the
            // name.
            frmLogin w;
            QCOMPARE(w.windowTitle(), QStringLiteral("ลงชื่อเข้าใช้งาน") + build);
            QCOMPARE(w.findChild<QLineEdit *>(QStringLiteral("txtUserName"))->text(), QString());
            QCOMPARE(w.findChild<QLineEdit *>(QStringLiteral("txtPassword"))->echoMode(), QLineEdit::Password);
        }
        QVERIFY(WriteLastLoginName(programDir.path(), QStringLiteral("สมชาย")));
        frmLogin w;
        QCOMPARE(w.findChild<QLineEdit *>(QStringLiteral("txtUserName"))->text(), QStringLiteral("สมชาย"));
        // the login makes sure the program's own staging file is there, outside the program folder
        QVERIFY(QFile::exists(ReportData::path(programDir.path())));
        QVERIFY(!ReportData::path(programDir.path()).startsWith(programDir.path()));
        QVERIFY(prompt.shown.isEmpty());
    }

    // An installed program folder is never written, even by a user who may (root): the last
    // login goes to the user's own folder.
    void installedFolderKeepsNoLastLogin() {
        // The folder named installed has no CMakeCache.txt, unlike programDir. HOME points to a
        // temporary folder for the write, so the file does not land in the home of whoever runs
        // the tests.
        QTemporaryDir installed, home;
        const QByteArray previousHome = qgetenv("HOME");
        qputenv("HOME", home.path().toUtf8());
        QVERIFY(WriteLastLoginName(installed.path(), QStringLiteral("somchai")));
        qputenv("HOME", previousHome);
        QVERIFY(QDir(installed.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
        QVERIFY(QFile::exists(home.filePath(QStringLiteral(".config/quorvane/lastlog.log"))));
    }

    // The last column is the number of audit rows expected: 0 where the typed name matches no
    // account, 1 where it belongs to one. Quotes and SQL in a typed text count as plain
    // characters.
    void refusedLogins_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("auditRows");
        QTest::newRow("unknown name") << QStringLiteral("nobody") << QStringLiteral("pw") << 0;
        QTest::newRow("wrong password") << QStringLiteral("O'Neil") << QStringLiteral("wrong") << 1;
        // The password is right here and only the case of the name differs: the sign-in is
        // refused, yet audited as a try on that account.
        QTest::newRow("name in other case") << QStringLiteral("o'neil") << QStringLiteral("s3cret'") << 1;
        QTest::newRow("injection in name") << QStringLiteral("' or '1'='1") << QStringLiteral("x") << 0;
        QTest::newRow("injection in both") << QStringLiteral("O'Neil' -- ") << QStringLiteral("' or '1'='1") << 0;
        QTest::newRow("injection in password") << QStringLiteral("O'Neil") << QStringLiteral("' or '1'='1") << 1;
        QTest::newRow("empty password") << QStringLiteral("O'Neil") << QString() << 1;
    }
    void refusedLogins() {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(int, auditRows);
        // Name and password both contain an apostrophe, so ordinary entries go through the same
        // handling of quotes as the odd ones.
        addLogin(QStringLiteral("O'Neil"), QStringLiteral("s3cret'"));
        ScriptedPrompt prompt;
        frmLogin w;
        typeAndPress(w, name, password);
        QCOMPARE(prompt.shown.size(), 1);
        QCOMPARE(prompt.lastText(), kBad);
        QCOMPARE(prompt.lastTitle(), QStringLiteral("Login"));
        QVERIFY(prompt.shown.last().icon == Prompt::Icon::Critical);
        QVERIFY(!w.mainWindow());
        QCOMPARE(quits, 0);
        // this-> is needed because the local auditRows from QFETCH hides the method of the same
        // name.
        QCOMPARE(this->auditRows(QStringLiteral("Unsucess")), auditRows);
        QCOMPARE(this->auditRows(QStringLiteral("Sucess")), 0);
        // The typed texts stay, the tables are whole.
        QCOMPARE(w.findChild<QLineEdit *>(QStringLiteral("txtUserName"))->text(), name);
        // The one account is still there and not marked as signed in, whatever was typed.
        QCOMPARE(Db::scalar(db->account(), QStringLiteral("select count(*) from db2go")).toInt(), 1);
        QCOMPARE(Db::scalar(db->account(), QStringLiteral("select d2_status from db2go")).toString(), QStringLiteral("0"));
        if (auditRows) {
            // Columns are read by position: 0 is the time, 1 the name, 3 the word Software. The
            // name is logged as typed, so the row for o'neil keeps its small letter.
            Recordset rs;
            OpenAccountRecordset(rs, QStringLiteral("select * from db2log"));
            QCOMPARE(rs.value(1).toString(), name);
            QCOMPARE(rs.value(3).toString(), QStringLiteral("Software"));
            const QString stamp = rs.value(0).toString();
            QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d{1,2}:\\d{1,2}:\\d{1,2}$")).match(stamp).hasMatch(),
                     qPrintable(stamp));
            // Local time of the machine, not the server's universal time.
            const QDateTime logged = QDateTime::fromString(stamp, QStringLiteral("yyyy-MM-dd H:m:s"));
            QVERIFY2(qAbs(logged.secsTo(QDateTime::currentDateTime())) < 300, qPrintable(stamp));
        }
    }

    // The group Dorvask differs from Verelund, which is what brings the Private marker and the
    // background colour checked below; refusedLogins() uses the default group.
    void goodLoginOpensTheMainWindow() {
        addLogin(QStringLiteral("O'Neil"), QStringLiteral("s3cret'"), QStringLiteral("Dorvask"));
        // Two designs, which the window title must count. The rows stay in the company afterwards,
        // so designCountUsesThousandsAndGreyBackground() deletes them before it counts.
        Db::execute(db->company(), QStringLiteral("insert into maker (mk_id,mk_cod) values (1,'a'),(2,'b')"));
        ScriptedPrompt prompt;
        frmLogin w;
        typeAndPress(w, QStringLiteral("O'Neil"), QStringLiteral("s3cret'"));
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
        auto *main = qobject_cast<mdiMain *>(w.mainWindow());
        QVERIFY(main);
        QVERIFY(!w.isVisible());
        const LoginValues &v = App::instance().login;
        QCOMPARE(v.LoginName, QStringLiteral("O'Neil"));
        QCOMPARE(v.UserCode, QStringLiteral("O'Neil"));
        QCOMPARE(v.DataDbName, db->company());
        QCOMPARE(v.RightsDenyList, QStringLiteral(".3.14"));
        QCOMPARE(v.LengthMultiplierX, qint16(10));
        QVERIFY(!v.DataConnString.contains(db->settings().DbPassword));
        QCOMPARE(ReadLastLoginName(programDir.path()), QStringLiteral("O'Neil"));
        QCOMPARE(auditRows(QStringLiteral("Sucess")), 1);
        // Read while the main window is open: the status is 1 only until the close at the end of
        // this test sets it back to 0.
        Recordset rs;
        OpenAccountRecordset(rs, QStringLiteral("select * from db2go"));
        QCOMPARE(rs.text(QStringLiteral("d2_status")), QStringLiteral("1"));
        QCOMPARE(rs.text(QStringLiteral("d2_ver")), VersionText());
        QVERIFY(qAbs(QDateTime::fromString(rs.text(QStringLiteral("d2_lastlogin")), QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                         .secsTo(QDateTime::currentDateTime())) < 300);

        QCOMPARE(main->windowTitle(),
                 QStringLiteral("Quorvane") + build + QStringLiteral(" || +++++ ( จำนวนแบบคำนวณในปัจจุบัน 2 แบบ ) +++++"));
        QCOMPARE(main->findChild<QLabel *>(QStringLiteral("stbMain_1"))->text(), QStringLiteral("ร้าน ก.การช่าง [ Private ]"));
        // The marker is the panel's alone: the name every document prints and every record stores is the account's.
        QCOMPARE(v.AccountDisplayName, QStringLiteral("ร้าน ก.การช่าง"));
        QCOMPARE(main->findChild<QLabel *>(QStringLiteral("stbMain_2"))->text(), QStringLiteral("1"));
        QVERIFY(!main->findChild<QLabel *>(QStringLiteral("stbMain_3"))->text().isEmpty());
        QCOMPARE(main->mdiArea()->background().color(), QColor(157, 159, 162));
        QVERIFY(main->jobWindow());
        QCOMPARE(main->jobWindow()->windowTitle(), QStringLiteral("Quorvane") + build);

        // The label editor of the main window: its own key, the job window's caption.
        QString editorTitle, section;
        // Replaces the running of modal dialogs, which would otherwise wait for a user. The
        // stand-by runner notes the title and, if the dialog is a frmLanguage, its section, then
        // returns at once.
        const ModalRunner previous = SetModalRunner([&](QDialog *d) {
            editorTitle = d->windowTitle();
            if (auto *editor = qobject_cast<frmLanguage *>(d))
                section = editor->section();
            return 0;
        });
        main->findChild<QAction *>(QStringLiteral("mnuLanguageEdit"))->trigger();
        // Put back before the checks, because a failed QCOMPARE leaves the function and the
        // replaced runner refers to local variables.
        SetModalRunner(previous);
        QCOMPARE(section, QStringLiteral("lgu"));
        QVERIFY2(editorTitle.endsWith(QStringLiteral(" : : Quorvane") + build), qPrintable(editorTitle));

        // Closing the main window is also the sign-out: it asks for one quit and clears the
        // account's status.
        main->close();
        QCOMPARE(quits, 1);
        QCOMPARE(Db::scalar(db->account(), QStringLiteral("select d2_status from db2go")).toString(), QStringLiteral("0"));
    }

    void designCountUsesThousandsAndGreyBackground() {
        Db::execute(db->company(), QStringLiteral("delete from maker"));
        // seq_1_to_1234 is a virtual table of MariaDB's Sequence engine, one row per number. The
        // count has to pass 999 to show the thousands comma, as in 1,234.
        Db::execute(db->company(), QStringLiteral("insert into maker (mk_id,mk_cod) select seq, 'x' from seq_1_to_1234"));
        QCOMPARE(DesignCountText(db->company()), QStringLiteral(" || +++++ ( จำนวนแบบคำนวณในปัจจุบัน 1,234 แบบ ) +++++"));
        Db::execute(db->company(), QStringLiteral("delete from maker"));
        QCOMPARE(DesignCountText(db->company()), QStringLiteral(" || +++++ ( จำนวนแบบคำนวณในปัจจุบัน 0 แบบ ) +++++"));
        // The window is built here without a login, so the group and the company must be in the
        // shared state first.
        App::instance().login.OemGroup = QStringLiteral("Verelund");
        App::instance().login.DataDbName = db->company();
        mdiMain main;
        QCOMPARE(main.mdiArea()->background().color(), QColor(0x9C, 0x9C, 0x9C));
        // The window lives on the stack; deletion on close would free an object that C++ destroys
        // itself at the end of the block.
        main.setAttribute(Qt::WA_DeleteOnClose, false);
    }

    void closingWithTheServerGoneStillCloses() {
        App::instance().login.UserCode = QStringLiteral("O'Neil");
        App::instance().login.DataDbName = db->company();
        // Built while the server can still be reached, so that only the close meets the failing
        // connection configured below.
        auto *main = new mdiMain();
        Settings s = db->settings();
        s.DbPort = 1;
        Db::configure(s);
        ScriptedPrompt prompt;
        // The failed sign-out is reported but must not hold the window open: the close is accepted
        // and the quit still counted.
        QVERIFY(main->close());
        QCOMPARE(prompt.lastText(), QStringLiteral("ไม่สามารถเชื่อมต่อฐานข้อมูล กรุณาตรวจสอบการเชื่อมต่อ"));
        QCOMPARE(quits, 1);
        Db::configure(db->settings());
    }

    // An empty button name means that the notice is closed as a window, without either of its
    // buttons.
    void announcedVersionEndsTheProgram_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("ok") << QStringLiteral("OKButton");
        QTest::newRow("cancel") << QStringLiteral("CancelButton");
        QTest::newRow("frame") << QString();
    }
    void announcedVersionEndsTheProgram() {
        QFETCH(QString, button);
        addLogin(QStringLiteral("O'Neil"), QStringLiteral("s3cret'"));
        Db::executeAccount(QStringLiteral("update db2ver set dv_ver=' V5.6 Build 220169', dv_link='file:///etc/passwd'"));
        Db::executeAccount(QStringLiteral("delete from db2update"));
        // The rows go in as 2, 1 and must be shown as 1, 2, each text followed by a line break.
        Db::executeAccount(QStringLiteral("insert into db2update values (2,'1','แก้ไขการพิมพ์'),(1,'1','เพิ่มรายงาน')"));
        ScriptedPrompt prompt;
        frmLogin w;
        QString noticeTitle, noticeText;
        // Has to be set before the press, which does not return while the notice is open. The
        // timer fires inside the notice's own event loop, reads the title and text, and dismisses
        // it.
        QTimer::singleShot(0, this, [&] {
            QWidget *notice = QApplication::activeModalWidget();
            QVERIFY(notice && notice->objectName() == QStringLiteral("frmUpdate"));
            noticeTitle = notice->windowTitle();
            noticeText = notice->findChild<QPlainTextEdit *>(QStringLiteral("txtUpdate"))->toPlainText();
            if (button.isEmpty())
                notice->close();
            else
                QTest::mouseClick(notice->findChild<QPushButton *>(button), Qt::LeftButton);
        });
        typeAndPress(w, QStringLiteral("O'Neil"), QStringLiteral("s3cret'"));
        QCOMPARE(quits, 1);
        // The double space is right: the title ends in one and the announced version text begins
        // with one.
        QCOMPARE(noticeTitle, QStringLiteral("ซอฟต์แวร์มีการ Update เวอร์ชั่น  V5.6 Build 220169"));
        QCOMPARE(noticeText, QStringLiteral("เพิ่มรายงาน\nแก้ไขการพิมพ์\n"));
        QVERIFY(!w.mainWindow());
        // Although name and password were right, the sign-in is not completed: no success in the
        // audit, no status, no last login time.
        QCOMPARE(auditRows(QStringLiteral("Sucess")), 0);
        QCOMPARE(Db::scalar(db->account(), QStringLiteral("select d2_status from db2go")).toString(), QStringLiteral("0"));
        QVERIFY(Db::scalar(db->account(), QStringLiteral("select d2_lastlogin from db2go")).isNull());
    }

    void sameVersionShowsNoNotice() {
        addLogin(QStringLiteral("a"), QStringLiteral("b"));
        Db::executeAccount(QStringLiteral("update db2ver set dv_ver=?"), {VersionText()});
        // Calls the check behind the dialog directly. A version equal to the program's own counts
        // as signed in, so the notice depends on a difference and not on a version merely being
        // present.
        const LoginResult r = attemptLogin(QStringLiteral("a"), QStringLiteral("b"), VersionText(), db->settings(), 0);
        QVERIFY(r.outcome == LoginResult::Outcome::LoggedIn);
    }

    void unreachableServerKeepsTheDialogUsable() {
        Settings s = db->settings();
        s.DbPort = 1;
        Db::configure(s);
        ScriptedPrompt prompt;
        frmLogin w;
        typeAndPress(w, QStringLiteral("x"), QStringLiteral("y"));
        QCOMPARE(prompt.lastText(), QStringLiteral("ไม่สามารถเชื่อมต่อฐานข้อมูล กรุณาตรวจสอบการเชื่อมต่อ"));
        QCOMPARE(prompt.lastTitle(), QStringLiteral("การเชื่อมต่อข้อมูล/อินเตอร์เน็ต"));
        // The button must stay enabled, and no quit may be asked for, so the user can press again
        // once the server answers.
        QVERIFY(w.findChild<QPushButton *>(QStringLiteral("cmdOK"))->isEnabled());
        QCOMPARE(quits, 0);
        Db::configure(db->settings());
    }

    // An ini set up by root for a desktop user (root's file of mode 600, or root's folder of mode
    // 700) that the user cannot read: the login names the file and that it cannot be read, not that
    // the server cannot be reached, and writes nothing. Once root gives the user the file, the same
    // login window's next press reads it and signs in: the defaults read at start in its place are
    // not kept.
    void unreadableIniIsNamed_data() {
        // The modes are octal. In the second row the folder itself is closed, so another user
        // cannot even look up the file; in the first, the file is found but cannot be opened.
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<int>("fileMode");
        QTest::newRow("root's ini, mode 600") << 0755 << 0600;
        QTest::newRow("root's folder, mode 700") << 0700 << 0600;
    }
    void unreadableIniIsNamed() {
        QFETCH(int, folderMode);
        QFETCH(int, fileMode);
        // Only root can take on another user's id and later come back from it.
        if (::geteuid() != 0) QSKIP("root makes the ini another user cannot read");
        QTemporaryDir home;
        const QString folder = home.filePath(QStringLiteral(".config/quorvane"));
        const QString ini = folder + QStringLiteral("/quorvane.ini");
        QVERIFY(QDir().mkpath(folder));
        // QTemporaryDir makes its folder for the owner alone. Without opening home and .config,
        // every row would fail there and the modes under test would never matter.
        QVERIFY(::chmod(QFile::encodeName(home.path()).constData(), 0755) == 0);
        QVERIFY(::chmod(QFile::encodeName(home.filePath(QStringLiteral(".config"))).constData(), 0755) == 0);
        // The program's folder is open to every user, as an installed program's is.
        QVERIFY(::chmod(QFile::encodeName(programDir.path()).constData(), 0755) == 0);
        // Written by another program: this one has read nothing of it yet (a file it wrote itself
        // would be read back from what it wrote).
        QVERIFY(db->settings().save(ini + QStringLiteral(".new")) && QFile::rename(ini + QStringLiteral(".new"), ini));
        QVERIFY(::chmod(QFile::encodeName(ini).constData(), mode_t(fileMode)) == 0);
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), mode_t(folderMode)) == 0);
        addLogin(QStringLiteral("owner"), QStringLiteral("pw"));
        // Earlier tests leave a company name in the shared state, and the check below that none
        // was opened would find it.
        App::instance().login = LoginValues{};
        const QByteArray oldHome = qgetenv("HOME");
        const auto testSettings = qScopeGuard([&] {
            App::instance().settings = db->settings();
            Db::configure(db->settings());
        });
        ScriptedPrompt prompt;
        // Kept outside the steps, because the second press must use the same window as the first.
        std::unique_ptr<frmLogin> w;
        // The desktop user (nobody) starts the program, reading the settings, and signs in.
        const auto asNobody = [&](const std::function<void()> &step) {
            // Takes root back after the step, even when a check inside it fails. The user id comes
            // first, since only root may set the group id; a failure stops the whole run, as the
            // remaining tests would go on as the wrong user.
            const auto asRoot = qScopeGuard([&] {
                if (::seteuid(0) != 0 || ::setegid(0) != 0) qFatal("root could not be taken back");
                qputenv("HOME", oldHome);
            });
            qputenv("HOME", QFile::encodeName(home.path()));
            // The group goes first here, because after giving up the user id the process may no
            // longer change it. Only the effective ids change, so the way back to root stays open.
            QVERIFY(::setegid(65534) == 0 && ::seteuid(65534) == 0);
            step();
        };
        asNobody([&] {
            // Loaded while running as the desktop user, so the unreadable ini is met here, at
            // start, and not only at the press.
            App::instance().settings = Settings::load();
            Db::configure(App::instance().settings);
            w = std::make_unique<frmLogin>();
            typeAndPress(*w, QStringLiteral("owner"), QStringLiteral("pw"));
        });
        QVERIFY2(prompt.lastText().startsWith(NamedErrorText(139, ini).message), qPrintable(prompt.lastText()));
        QCOMPARE(prompt.lastTitle(), QStringLiteral("การตั้งค่าการเชื่อมต่อ"));
        QCOMPARE(quits, 0);
        QVERIFY(App::instance().login.DataDbName.isEmpty());

        // Root gives the user the folder and the file; the user presses again.
        for (const QString &path : {folder, ini})
            QVERIFY(::chown(QFile::encodeName(path).constData(), 65534, 65534) == 0);
        // The modes are unchanged, but 600 and 700 now admit the user as the owner. Nothing
        // reloads the settings here: the press has to do it.
        asNobody([&] { typeAndPress(*w, QStringLiteral("owner"), QStringLiteral("pw")); });
        // The count includes the box of the first press, so 1 means that the second press showed
        // none.
        QVERIFY2(prompt.shown.size() == 1, qPrintable(prompt.lastText()));
        QCOMPARE(App::instance().login.DataDbName, db->company());
        // The first press wrote nothing: the audit holds this sign-in alone.
        Db::configure(db->settings());
        QCOMPARE(Db::scalar(db->account(), QStringLiteral("select count(*) from db2log")).toInt(), 1);
        if (auto *main = w->mainWindow())
            main->close();
    }

    // An ini naming a wrong server (a mistyped port here, as a mistyped PrivateServer= folder): the
    // box says sign in again once it is mended; mended, the same window's press reads it again.
    // The ini of the program's own folder is read, and never one that merely lies beside the
    // executable running: a build folder holds the tests beside the program, and ./run's ini there
    // names the user's books (tests signed in to them and wrote their audit).
    void onlyTheProgramFoldersIniIsRead() {
        const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("quorvane.ini"));
        QVERIFY(!Settings::searchPaths().contains(beside));
        QVERIFY(Settings::searchPaths().contains(programDir.filePath(QStringLiteral("quorvane.ini"))));
        // The port marks this file: if load() returns port 1, the settings came from the ini in
        // the program's folder.
        Settings named = db->settings();
        named.DbPort = 1;
        QVERIFY(named.save(programDir.filePath(QStringLiteral("quorvane.ini"))));
        // Left in place, this ini would be found by the tests after this one that call
        // Settings::load().
        const auto remove = qScopeGuard([&] { QFile::remove(programDir.filePath(QStringLiteral("quorvane.ini"))); });
        QCOMPARE(Settings::load().DbPort, 1);
    }

    void mendedIniIsReadAgain() {
        QTemporaryDir home;
        const QString folder = home.filePath(QStringLiteral(".config/quorvane"));
        const QString ini = folder + QStringLiteral("/quorvane.ini");
        QVERIFY(QDir().mkpath(folder));
        // Written as another program writes it: this one has read nothing of it yet.
        const auto write = [&](const Settings &s) {
            // QFile::rename() does not overwrite, so an ini already there must be removed before
            // write() is called again.
            QVERIFY(s.save(ini + QStringLiteral(".new")) && QFile::rename(ini + QStringLiteral(".new"), ini));
        };
        Settings wrong = db->settings();
        // With a socket set, or the server given as localhost, the client can connect without
        // using the port. Clearing the one and giving a numeric address makes the wrong port
        // count.
        wrong.DbSocket.clear();
        wrong.DbServer = QStringLiteral("127.0.0.1");
        wrong.DbPort = 1;
        write(wrong);
        addLogin(QStringLiteral("owner"), QStringLiteral("pw"));
        App::instance().login = LoginValues{};
        const QByteArray oldHome = qgetenv("HOME");
        const auto restore = qScopeGuard([&] {
            qputenv("HOME", oldHome);
            App::instance().settings = db->settings();
            Db::configure(db->settings());
        });
        qputenv("HOME", QFile::encodeName(home.path()));
        App::instance().settings = Settings::load();
        Db::configure(App::instance().settings);
        ScriptedPrompt prompt;
        frmLogin w;
        typeAndPress(w, QStringLiteral("owner"), QStringLiteral("pw"));
        QCOMPARE(prompt.shown.size(), 1);
        QVERIFY(App::instance().login.DataDbName.isEmpty());

        QFile::remove(ini);
        write(db->settings());
        // Same window, with no call to Settings::load() in between: the press itself must pick up
        // the mended ini.
        typeAndPress(w, QStringLiteral("owner"), QStringLiteral("pw"));
        QVERIFY2(prompt.shown.size() == 1, qPrintable(prompt.lastText()));
        QCOMPARE(App::instance().login.DataDbName, db->company());
        if (auto *main = w.mainWindow())
            main->close();
    }

    // A restore stopped part way on the books of the machine's own server leaves its mark in the
    // server's folder: the login refuses before it connects, naming the restore to run again, and
    // nothing is opened nor written.
    void unfinishedRestoreRefusesTheLogin() {
        QTemporaryDir folder;
        {
            // The block closes the file, so its text is on disk before the login looks for it. The
            // first line is the backup to restore, the second the account and company databases it
            // concerns.
            QFile mark(folder.filePath(QStringLiteral("restore-unfinished")));
            QVERIFY(mark.open(QIODevice::WriteOnly));
            mark.write("/srv/backup/big.sql.gz\n" + db->account().toUtf8() + ' ' + db->company().toUtf8() + '\n');
        }
        // Set in the shared settings alone; the Db configuration still points to the test server,
        // which is how the checks below can read the database. The guard erases the entry again,
        // or later sign-ins would be refused too.
        App::instance().settings.setValue(QStringLiteral("PrivateServer"), folder.path());
        const auto noFolder = qScopeGuard([] { App::instance().settings.general.erase(QStringLiteral("PrivateServer")); });
        addLogin(QStringLiteral("owner"), QStringLiteral("pw"));
        App::instance().login = LoginValues{};
        ScriptedPrompt prompt;
        frmLogin w;
        typeAndPress(w, QStringLiteral("owner"), QStringLiteral("pw"));
        QCOMPARE(prompt.shown.size(), 1);
        // The command in the box is put together from the server's folder and the backup named in
        // the mark's first line.
        const QString restore = QStringLiteral("quorvane-db restore %1 /srv/backup/big.sql.gz").arg(folder.path());
        QVERIFY2(prompt.lastText().startsWith(NamedErrorText(142, restore).message), qPrintable(prompt.lastText()));
        QCOMPARE(prompt.lastTitle(), QStringLiteral("การกู้คืนข้อมูล"));
        QVERIFY(!w.mainWindow());
        QCOMPARE(quits, 0);
        QVERIFY(App::instance().login.DataDbName.isEmpty());
        QCOMPARE(Db::scalar(db->account(), QStringLiteral("select count(*) from db2log")).toInt(), 0);
        QCOMPARE(Db::scalar(db->account(), QStringLiteral("select d2_status from db2go")).toString(), QStringLiteral("0"));
    }

    // Leaving by the cancel button asks for one quit and writes no audit row, since no name was
    // tried.
    void cancelEndsTheProgram() {
        ScriptedPrompt prompt;
        frmLogin w;
        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("cmdCancel")), Qt::LeftButton);
        QCOMPARE(quits, 1);
        QCOMPARE(Db::scalar(db->account(), QStringLiteral("select count(*) from db2log")).toInt(), 0);
    }

    void passwordHashes() {
        const QString h = HashPassword(QStringLiteral("รหัส'ผ่าน"));
        QVERIFY(h.startsWith(QStringLiteral("$argon2id$")));
        QVERIFY(!h.contains(QStringLiteral("รหัส")));
        QVERIFY(VerifyPassword(h, QStringLiteral("รหัส'ผ่าน")));
        // A trailing space makes it another password: nothing is trimmed before the comparison.
        QVERIFY(!VerifyPassword(h, QStringLiteral("รหัส'ผ่าน ")));
        QVERIFY(HashPassword(QStringLiteral("a")) != HashPassword(QStringLiteral("a")));  // salted
        // A stored value that is not a hash never matches, not even when it equals the typed text,
        // and an empty one does not let an empty password in.
        QVERIFY(!VerifyPassword(QStringLiteral("plain"), QStringLiteral("plain")));
        QVERIFY(!VerifyPassword(QString(), QString()));
    }

    void cleanupTestCase() { db.reset(); }
};

QTEST_MAIN(TestLogin)
#include "tst_login.moc"

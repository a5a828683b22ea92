// The one-PC shop after a reboot: the program started from the desktop menu finds its own server
// stopped. The ini names the server's data folder (PrivateServer=, as ./run and scripts/db appini
// write it): the login starts that server and signs in; a start that fails gets the message that
// gives its reason. A server of its own, stopped as a reboot leaves it.
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>
#include "base/Database.h"
#include "base/Errors.h"
#include "base/NamedMessage.h"
#include "base/Password.h"
#include "base/PrivateServer.h"
#include "base/SharedState.h"
#include "base/forms/frmLogin.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"
#include "support/TestServer.h"

using namespace qv;

// Words of the administration command's English, which the clerk's box never shows but as the
// detail of a refusal the program does not know.
const QRegularExpression &englishSentence() {
    static const QRegularExpression r(QStringLiteral("\\b(the|is|not|of|did|could|cannot|held|belong|free)\\b"));
    return r;
}

class TestPrivateServer : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestServer> server;
    std::unique_ptr<test::TestDb> db;
    QTemporaryDir home, install;
    QByteArray previousHome;

    void signIn(const QString &privateServer, test::ScriptedPrompt &prompt, frmLogin &w) {
        Settings s = db->settings();
        s.setValue(QStringLiteral("PrivateServer"), privateServer);
        s.readPath = home.filePath(QStringLiteral("quorvane.ini"));  // as the program read it
        App::instance().settings = s;
        Db::configure(s);
        w.findChild<QLineEdit *>(QStringLiteral("txtUserName"))->setText(QStringLiteral("owner"));
        w.findChild<QLineEdit *>(QStringLiteral("txtPassword"))->setText(QStringLiteral("pw-1"));
        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
        Q_UNUSED(prompt);
    }

private slots:
    void initTestCase() {
        server = std::make_unique<test::TestServer>();
        db = std::make_unique<test::TestDb>(server->settings());
        Db::executeAccount(QStringLiteral("insert into db2go (d2_no,d2_musra,d2_passw,d2_name,d2_admin,d2_oem,d2_db,d2_alth) "
                                          "values (1,'owner',?,'ร้านเดียว','Y','Verelund',?,'')"),
                           {HashPassword(QStringLiteral("pw-1")), db->company()});
        Db::executeAccount(QStringLiteral("update db2ver set dv_ver=NULL where dv_no='1'"));
        // An installed program's folder, beside which scripts/db stands as in a checkout.
        QVERIFY(QDir().mkpath(install.filePath(QStringLiteral("lib"))));
        QVERIFY(QFile::link(test::TestDb::sourcePath(QStringLiteral("scripts")), install.filePath(QStringLiteral("scripts"))));
        App::instance().programDir = install.filePath(QStringLiteral("lib"));
        previousHome = qgetenv("HOME");
        qputenv("HOME", home.path().toUtf8());
        SetLoginHandOver({});
    }
    void cleanupTestCase() {
        qputenv("HOME", previousHome);
        db.reset();
        server.reset();
    }

    // Started from the desktop menu, the program has the desktop user's PATH, without /usr/sbin
    // where the server program lives.
    void stoppedServerIsStartedByTheLogin_data() {
        QTest::addColumn<QByteArray>("path");
        QTest::newRow("a shell's PATH") << qgetenv("PATH");
        QTest::newRow("a desktop user's PATH") << QByteArray("/usr/local/bin:/usr/bin:/bin");
    }
    void stoppedServerIsStartedByTheLogin() {
        QFETCH(QByteArray, path);
        const QByteArray previousPath = qgetenv("PATH");
        qputenv("PATH", path);
        const auto restore = qScopeGuard([&] { qputenv("PATH", previousPath); });
        server->kill();
        test::ScriptedPrompt prompt;
        frmLogin w;
        signIn(server->path(), prompt, w);
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(App::instance().login.LoginName, QStringLiteral("owner"));
    }

    // Every reason the start fails for reaches the clerk's box in Thai words that say what to do,
    // not a fixed advice to start the server (followed on a mistyped folder, that made new empty
    // books and left a stray server running; on books holding root's files it failed the same way)
    // nor the administration command's English.
    void everyStartRefusalReachesTheBox_data() {
        QTest::addColumn<QString>("folder");      // under the test's home
        QTest::addColumn<QString>("books");       // "": none; "foreign": a user's books holding root's files; "plain"; "port": a port held
        QTest::addColumn<bool>("withCommand");    // the administration command beside the program
        QTest::addColumn<QString>("says");        // %1: the folder's path
        QTest::addColumn<int>("number");          // the message that carries it
        QTest::newRow("a mistyped folder") << QStringLiteral("mariadbb") << QString() << true
                                           << QStringLiteral("บรรทัด PrivateServer=%1 ในไฟล์ ") + home.filePath(QStringLiteral("quorvane.ini"))
                                                  + QStringLiteral(" ชี้ไปยังโฟลเดอร์ที่ไม่มีข้อมูล") << 137;
        QTest::newRow("books holding root's files") << QStringLiteral("foreign") << QStringLiteral("foreign") << true
                                                    << QStringLiteral("chown -R nobody: %1") << 143;
        QTest::newRow("no administration command") << QStringLiteral("plain") << QStringLiteral("plain") << false
                                                   << QStringLiteral("ติดตั้งแพ็กเกจ quorvane อีกครั้ง (sudo apt-get install quorvane)") << 137;
        QTest::newRow("the server's own failure") << QStringLiteral("broken") << QStringLiteral("plain") << true
                                                  << QStringLiteral("เปิดไม่สำเร็จ สาเหตุบันทึกไว้ในไฟล์ %1/error.log") << 137;
        QTest::newRow("its port held by another program") << QStringLiteral("porttaken") << QStringLiteral("port") << true
                                                          << QStringLiteral("ถูกโปรแกรมอื่นใช้อยู่") << 137;
    }
    void everyStartRefusalReachesTheBox() {
        QFETCH(QString, folder);
        QFETCH(QString, books);
        QFETCH(bool, withCommand);
        QFETCH(QString, says);
        QFETCH(int, number);
        const QString dir = home.filePath(folder);
        if (!books.isEmpty()) QVERIFY(QDir().mkpath(dir + QStringLiteral("/data/mysql")));
        if (books == QStringLiteral("foreign")) {
            if (::geteuid() != 0) QSKIP("root makes books that hold another user's files");
            QVERIFY(::chown(QFile::encodeName(dir).constData(), 65534, 65534) == 0);
        }
        QTcpServer holder;
        if (books == QStringLiteral("port")) {
            QVERIFY(holder.listen(QHostAddress::LocalHost));
            QFile fixed(dir + QStringLiteral("/port.fixed"));
            QVERIFY(fixed.open(QIODevice::WriteOnly));
            fixed.write(QByteArray::number(holder.serverPort()) + '\n');
        }
        QTemporaryDir bare;
        const QString previousDir = App::instance().programDir;
        const QByteArray previousPath = qgetenv("PATH");
        // A machine with the package installed has the command on /usr/bin: none is on an empty PATH.
        if (!withCommand) App::instance().programDir = bare.path(), qputenv("PATH", QFile::encodeName(bare.path()));
        const auto restore = qScopeGuard([&] {
            App::instance().programDir = previousDir;
            qputenv("PATH", previousPath);
            server->start();
        });
        server->kill();
        test::ScriptedPrompt prompt;
        frmLogin w;
        signIn(dir, prompt, w);
        QCOMPARE(prompt.shown.size(), 1);
        const QString text = prompt.lastText();
        QVERIFY2(text.contains(says.contains(QStringLiteral("%1")) ? says.arg(dir) : says) && text.contains(errorText(number).message), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("./run")), qPrintable(text));
        QVERIFY2(!englishSentence().match(text).hasMatch(), qPrintable(text));
        // Nothing was made where the ini points.
        QCOMPARE(QFileInfo::exists(dir), !books.isEmpty());
        if (books != QStringLiteral("plain")) QVERIFY(!QFileInfo::exists(dir + QStringLiteral("/port")));
    }

    // Every refusal the administration command knows, said as it says it (its name before its
    // words, what follows them), is told in Thai naming the same places; one it does not know keeps
    // its words as the detail.
    void everyKnownRefusalIsToldInThai_data() {
        QTest::addColumn<int>("reason");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("named");  // a place the Thai words name
        const QString dir = QStringLiteral("/home/ช่าง/books");
        const struct {
            const char *name;
            StartRefused reason;
            QStringList args;
            QString named;
        } rows[] = {
            {"no MariaDB program", StartRefused::NoProgram, {"mariadbd", "/usr/bin", "mariadb-server"}, "sudo apt-get install mariadb-server"},
            {"a port held", StartRefused::PortHeld, {"23118", "nc, process 42", dir, "quorvane-db"}, "quorvane-db start " + dir + " PORT"},
            {"a port taken meanwhile", StartRefused::PortTakenMeanwhile, {"23118", dir}, dir},
            {"the server's failure", StartRefused::ServerFailed, {"/usr/sbin/mariadbd", dir}, dir + "/error.log"},
            {"the server silent", StartRefused::ServerSilent, {"/usr/sbin/mariadbd", dir}, dir + "/error.log"},
            {"the server hung", StartRefused::ServerHung, {dir, "77", "10", "quorvane-db"}, dir + "/error.log"},
            {"books of another user", StartRefused::BooksOfAnotherUser, {dir, "root", "somchai", "root: sudo quorvane-db start " + dir}, "appini"},
            {"a folder closed on the way", StartRefused::FolderClosed, {dir, "somchai", "quorvane-db"}, "PrivateServer="},
            {"a folder not writable", StartRefused::FolderNotWritable, {"somchai", dir, dir}, "chmod u+w " + dir},
            {"a full disk", StartRefused::NoRoom, {dir, "3", "200"}, dir},
            {"an installer's failure", StartRefused::InstallFailed, {dir, "[ERROR] Aborting"}, dir + "/install.log"},
        };
        for (const auto &r : rows) QTest::newRow(r.name) << int(r.reason) << r.args << r.named;
    }
    void everyKnownRefusalIsToldInThai() {
        QFETCH(int, reason);
        QFETCH(QStringList, args);
        QFETCH(QString, named);
        const QString said = QStringLiteral("quorvane-db: %1\n2026-12-16 0:37:40 0 [ERROR] Aborting").arg(StartRefusalWords(StartRefused(reason), args));
        const QString thai = ThaiStartRefusal(StartRefusal(said, 1));
        QVERIFY2(thai.contains(named), qPrintable(thai));
        QVERIFY2(!englishSentence().match(thai).hasMatch(), qPrintable(thai));
        QVERIFY(ThaiStartRefusal(StartRefusal(QStringLiteral("quorvane-db: something new went wrong"), 1)).isEmpty());
    }

    // Books holding a file of another user (root's tables left by an earlier version run as root
    // on a desktop user's books): the server cannot start on them, and the message names what
    // gives them back, run as root, not a start the one-PC package has no ./run for.
    void booksOfAnotherUserNameTheirGivingBack() {
        const QString stray = QDir(server->path()).filePath(QStringLiteral("data/stray.frm"));
        QFile f(stray);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        const auto tidy = qScopeGuard([&] {
            QFile::remove(stray);
            server->start();
        });
        if (::chown(QFile::encodeName(stray).constData(), 65534, gid_t(-1)) != 0)
            QSKIP("a file of another user is made by root");
        server->kill();
        App::instance().login = LoginValues{};
        test::ScriptedPrompt prompt;
        frmLogin w;
        signIn(server->path(), prompt, w);
        QCOMPARE(prompt.shown.size(), 1);
        const QString giveBack = FilesOfAnotherUser(server->path()).giveBack(server->path());
        QCOMPARE(giveBack, QStringLiteral("chown -R %1: %2").arg(UserName(::geteuid()), server->path()));
        QVERIFY2(prompt.lastText().startsWith(NamedErrorText(143, giveBack).message), qPrintable(prompt.lastText()));
        QVERIFY(!prompt.lastText().contains(QStringLiteral("./run")));
        QVERIFY(App::instance().login.DataDbName.isEmpty());
    }

    // A second desktop user of the PC meeting the owner's books (their server stopped) is never
    // told to have them handed over: followed, the owner was locked out of them and their server
    // could be stopped by no one.
    void anotherDesktopUsersBooksAreNeverHandedOver() {
        if (::geteuid() != 0) QSKIP("root makes the books of one user and signs in as another");
        QTemporaryDir parent;
        QVERIFY(QFile::setPermissions(parent.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
        const QString books = parent.filePath(QStringLiteral("books"));
        QVERIFY(QDir().mkpath(books + QStringLiteral("/data/mysql")));
        QCOMPARE(QProcess::execute(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("daemon:"), books}), 0);
        QVERIFY(::seteuid(65534) == 0);
        const QString giveBack = GiveBooksBack(books);
        QVERIFY(::seteuid(0) == 0);
        QVERIFY2(giveBack.isEmpty(), qPrintable(giveBack));
    }

    // A second desktop user whose ini names the owner's books (his home, or the data folder made for
    // him alone, closed to others) is told whose books they are and how to reach them (a workstation
    // of the owner's server), never that the folder holds none.
    void booksBehindAClosedFolderNameTheirOwner_data() {
        QTest::addColumn<QString>("closed");  // the folder closed to others: "home" or "data"
        QTest::newRow("the owner's home closed") << QStringLiteral("home");
        QTest::newRow("the books' data folder closed") << QStringLiteral("data");
    }
    void booksBehindAClosedFolderNameTheirOwner() {
        QFETCH(QString, closed);
        if (::geteuid() != 0) QSKIP("root makes the books of one user and reads them as another");
        QTemporaryDir parent;
        const QString ownerHome = parent.filePath(QStringLiteral("owner"));
        const QString books = ownerHome + QStringLiteral("/.local/share/quorvane/mariadb");
        QVERIFY(QDir().mkpath(books + QStringLiteral("/data/mysql")));
        QCOMPARE(QProcess::execute(QStringLiteral("chmod"), {QStringLiteral("-R"), QStringLiteral("755"), parent.path()}), 0);
        QVERIFY(QFile::setPermissions(closed == QLatin1String("home") ? ownerHome : books + QStringLiteral("/data"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QCOMPARE(QProcess::execute(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("daemon:"), ownerHome}), 0);
        Settings ini;
        ini.setValue(QStringLiteral("PrivateServer"), books);
        QString why;
        QVERIFY(::seteuid(65534) == 0);
        const bool started = StartPrivateServer(ini, App::instance().programDir, why, 5000);
        QVERIFY(::seteuid(0) == 0);
        QVERIFY(!started);
        QVERIFY2(why.contains(QStringLiteral("เป็นของผู้ใช้ daemon")) && why.contains(QStringLiteral("appini")), qPrintable(why));
        QVERIFY2(!why.contains(QStringLiteral("ไม่มีข้อมูล")), qPrintable(why));
    }

    // A start that does not finish in its time (a client waiting on a server that does not answer)
    // ends with everything the script started, not the script alone.
    void startPastItsLimitEndsWhatTheScriptRan() {
        QTemporaryDir t;
        QVERIFY(QDir().mkpath(t.filePath(QStringLiteral("lib"))));
        QVERIFY(QDir().mkpath(t.filePath(QStringLiteral("scripts"))));
        QVERIFY(QDir().mkpath(t.filePath(QStringLiteral("books/data/mysql"))));
        const QString script = t.filePath(QStringLiteral("scripts/db"));
        QFile f(script);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nsleep 600 &\necho $! >\"$2/child.pid\"\necho waiting for the server\nwait\n");
        f.close();
        QVERIFY(f.setPermissions(f.permissions() | QFile::ExeOwner));
        Settings s;
        s.setValue(QStringLiteral("PrivateServer"), t.filePath(QStringLiteral("books")));
        QString why;
        QVERIFY(!StartPrivateServer(s, t.filePath(QStringLiteral("lib")), why, 1500));
        QVERIFY2(why.contains(QStringLiteral("did not finish")) && why.contains(QStringLiteral("waiting for the server")), qPrintable(why));
        QFile pidFile(t.filePath(QStringLiteral("books/child.pid")));
        QVERIFY(pidFile.open(QIODevice::ReadOnly));
        const QString child = QString::fromLatin1(pidFile.readAll()).trimmed();
        QVERIFY(!child.isEmpty());
        // Gone, or a zombie its new parent has yet to reap.
        QTRY_VERIFY2_WITH_TIMEOUT([&] {
            QFile stat(QStringLiteral("/proc/%1/stat").arg(child));
            return !stat.open(QIODevice::ReadOnly) || stat.readAll().contains(") Z ");
        }(), qPrintable(QStringLiteral("the script's child %1 still runs").arg(child)), 5000);
    }
};

QTEST_MAIN(TestPrivateServer)
#include "tst_privateserver.moc"

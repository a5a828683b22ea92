// The maintenance console: who is offered it, the notice, the correction over the dealer group's
// company databases (once per database, Retry/Cancel on a failure) and the group step-through.
#include <QtTest>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include "base/Database.h"
#include "base/Errors.h"
#include "base/LineNotify.h"
#include "catalogue/MaintenanceConsole.h"
#include "base/SharedState.h"
#include "base/ThaiDate.h"
#include "catalogue/forms/frmSQLEdit.h"
#include "support/HttpPeer.h"
#include "support/ScriptedPrompt.h"
#include "support/Controls.h"
#include "support/TestDb.h"

using namespace qv;
using qv::test::child;

namespace {

// Set as the token in the settings, then looked for in the request's header and required to be
// absent from the message of a failed notice.
const QString kToken = QStringLiteral("Zx8Ab3Cd5Ef7Gh9Ij1Kl3Mn5Op7Qr9St1Uv3Wx5Yz7A");

}  // namespace

// One test database serves all slots: initTestCase builds the companies and the logins once, and
// init puts settings, login and part units back before each test. A test may therefore change the
// App settings or the units freely, but rows it adds elsewhere would stay.
class TestConsole : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void offered_data();
    void offered();
    void refusedToOtherLogins();
    void correctionOncePerDatabase();
    void correctionRetryThenCancel();
    void correctionPartNoMustBeANumber();
    void stepThroughGroup();
    void noticePosted_data();
    void noticePosted();
    void refusedNoticeKeepsTheWindow();

private:
    QString unit(const QString &db, int partNo) const;
    test::TestDb *db_ = nullptr;
    QString c1_, c2_, c3_, c4_, missing_;
    Settings base_;
};

void TestConsole::initTestCase()
{
    db_ = new test::TestDb;
    c1_ = db_->company();
    c2_ = db_->addCompany(QStringLiteral("00002"));
    c4_ = db_->addCompany(QStringLiteral("00004"));
    // A company database's name ends in its five-digit number, so replacing the last five
    // characters of c1_ gives a name of the same form.
    c3_ = c1_.left(c1_.size() - 5) + QStringLiteral("00003");  // never created
    // Dealer group Verelund: the maintainer and one login in 00001, three logins of 00002, two of
    // 00004; group Broken also names the database 00003 that does not exist. Another group's
    // login in 00004 is no member.
    const QString rows = QStringLiteral(
        "insert into db2go (d2_no, d2_musra, d2_name, d2_oem, d2_db) values "
        "(1,'maint','m','Verelund','%1'),(2,'u1','x','Verelund','%1'),"
        "(3,'u2a','x','Verelund','%2'),(4,'u2b','x','Verelund','%2'),(5,'u2c','x','Verelund','%2'),"
        "(6,'u4a','x','Verelund','%4'),(7,'u4b','x','Verelund','%4'),"
        "(8,'b1','x','Broken','%1'),(9,'b2','x','Broken','%2'),(10,'b3','x','Broken','%3'),"
        "(11,'b4','x','Broken','%4'),(12,'other','x','Dorvask','%4');").arg(c1_, c2_, c3_, c4_);
    // Verelund has seven logins spread over three databases, so a correction run once per login
    // would show as seven steps instead of three. In Broken the missing database stands third of
    // four, which leaves two before it and one after it to tell apart.
    db_->runSql(db_->account(), rows);
    // Two parts in each company: 378, which the correction is to change, and 379, which shows that
    // nothing else was changed.
    for (const QString &c : {c1_, c2_, c4_})
        db_->runSql(c, QStringLiteral("insert into partprice (pt_no, pt_field, pt_unsb) values "
                                      "(378,'p378','ชิ้น'),(379,'p379','ชิ้น')"));
    base_ = db_->settings();
    base_.setValue(QStringLiteral("MaintainerLogin"), QStringLiteral("maint"));
    base_.setValue(QStringLiteral("SpecialCompanyDb"), c1_);
    base_.setValue(kLineNotifyTokenKey, kToken);
}

void TestConsole::cleanupTestCase()
{
    delete db_;
}

void TestConsole::init()
{
    if (!db_)
        return;
    App &app = App::instance();
    // Copied afresh from base_, so the group, part number or address one test sets does not reach
    // the next.
    app.settings = base_;
    app.login = LoginValues();
    app.login.LoginName = QStringLiteral("maint");
    app.login.OemGroup = QStringLiteral("Verelund");
    app.login.DataDbName = c1_;
    // The corrections really write to the companies, so the units are put back here rather than at
    // the end of a test that may have stopped early.
    for (const QString &c : {c1_, c2_, c4_})
        Db::execute(c, QStringLiteral("update partprice set pt_unsb='ชิ้น'"));
}

QString TestConsole::unit(const QString &db, int partNo) const
{
    return Db::scalar(db, QStringLiteral("select pt_unsb from partprice where pt_no=?"), {partNo}).toString();
}

void TestConsole::offered_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("inSpecialDb");
    QTest::addColumn<QString>("maintainerSetting");
    QTest::addColumn<bool>("offered");
    // The one row that is offered the console. Each row below changes a single thing: the
    // database, the login, its case, the group or the setting.
    QTest::newRow("maintainer in the special database") << "maint" << "Verelund" << true << "maint" << true;
    QTest::newRow("maintainer elsewhere") << "maint" << "Verelund" << false << "maint" << false;
    QTest::newRow("other login of the special database") << "u1" << "Verelund" << true << "maint" << false;
    QTest::newRow("name differs in case") << "Maint" << "Verelund" << true << "maint" << false;
    // A group of "0" stands for no group, so the right login in the right database is still turned
    // away.
    QTest::newRow("maintainer who left the group") << "maint" << "0" << true << "maint" << false;
    QTest::newRow("no maintainer configured") << "maint" << "Verelund" << true << "" << false;
}

void TestConsole::offered()
{
    QFETCH(QString, login);
    QFETCH(QString, group);
    QFETCH(bool, inSpecialDb);
    QFETCH(QString, maintainerSetting);
    QFETCH(bool, offered);
    LoginValues v;
    v.LoginName = login;
    v.OemGroup = group;
    // The special database is not set in s, so the first name matches only through the built-in
    // default. Nothing is read from a database here.
    v.DataDbName = inSpecialDb ? QStringLiteral("tavrix00000") : QStringLiteral("tavrix00001");
    Settings s;  // the special database's default name
    s.setValue(QStringLiteral("MaintainerLogin"), maintainerSetting);
    QCOMPARE(MaintenanceConsoleOffered(v, s), offered);
}

void TestConsole::refusedToOtherLogins()
{
    // init has logged in the maintainer to the special database, so the login name is the only
    // reason left for the refusal.
    App::instance().login.LoginName = QStringLiteral("u1");
    test::ScriptedPrompt prompt;
    frmSQLEdit::showModal(nullptr);
    QCOMPARE(prompt.shown.size(), 1);
    QCOMPARE(prompt.lastText(), errorText(err::NoRights).message);
}

void TestConsole::correctionOncePerDatabase()
{
    App::instance().settings.setValue(kConsoleGroupKey, QStringLiteral("Verelund"));
    // Seven logins shrink to three names, in the order of the companies; c4_ appears once although
    // another group's login uses it too.
    QCOMPARE(ConsoleCorrectionDatabases(App::instance().settings), (QStringList{c1_, c2_, c4_}));
    test::ScriptedPrompt prompt;
    frmSQLEdit w;
    QVERIFY(!child<QPlainTextEdit>(w, "txtSQL")->toPlainText().isEmpty());
    // The second run has to end exactly like the first: same units, no prompt, and the bar at 3 of
    // 3 again rather than counting on to 6.
    for (int run = 0; run < 2; ++run) {
        QTest::mouseClick(child<QPushButton>(w, "cmdRun"), Qt::LeftButton);
        QVERIFY(prompt.shown.isEmpty());
        for (const QString &c : {c1_, c2_, c4_}) {
            // This test sets neither part number nor unit, so 378 and this unit come from the
            // defaults.
            QCOMPARE(unit(c, 378), QStringLiteral("ซม."));
            QCOMPARE(unit(c, 379), QStringLiteral("ชิ้น"));
        }
        auto *bar = child<QProgressBar>(w, "prgProcess");
        QCOMPARE(bar->maximum(), 3);
        QCOMPARE(bar->value(), 3);
        QCOMPARE(child<QLabel>(w, "Label2")->text(),
                 QStringLiteral("กำลังดำเนินการ ('") + c4_ + QStringLiteral("')......100 %"));
    }
    QCOMPARE(w.result(), int(QDialog::Rejected));  // still open
}

void TestConsole::correctionRetryThenCancel()
{
    App::instance().settings.setValue(kConsoleGroupKey, QStringLiteral("Broken"));
    App::instance().settings.setValue(kConsolePartUnitKey, QStringLiteral("ม."));
    test::ScriptedPrompt prompt;
    // The first two databases succeed and the third fails, which asks once. Retry fails again and
    // asks a second time, and Cancel ends the run, so two prompts are expected.
    prompt.answers << true << false;  // Retry once, then Cancel
    QStringList labels;
    const auto result = RunConsoleCorrection(App::instance().settings,
                                             [&](int, int, const QString &l) { labels << l; });
    QCOMPARE(result, catalogue::ReplayResult::Cancelled);
    QCOMPARE(prompt.shown.size(), 2);
    for (const auto &s : prompt.shown) {
        QCOMPARE(s.kind, QStringLiteral("retry"));
        QVERIFY2(s.title.startsWith(QStringLiteral("3 ")), qPrintable(s.title));
    }
    // Each database is corrected by itself: those done before the failure keep the new unit, and
    // cancelling does not undo them.
    QCOMPARE(unit(c1_, 378), QStringLiteral("ม."));
    QCOMPARE(unit(c2_, 378), QStringLiteral("ม."));
    QCOMPARE(unit(c4_, 378), QStringLiteral("ชิ้น"));  // after the cancelled database
    // The unreachable database never counts as done: the label stays on the one before it.
    QCOMPARE(labels.last(), QStringLiteral("กำลังดำเนินการ ('") + c2_ + QStringLiteral("')......50 %"));
}

void TestConsole::correctionPartNoMustBeANumber()
{
    // Put into the statement as it stands, this condition would match every part. It has to be
    // refused before anything runs, which is why both 378 and 379 are checked.
    App::instance().settings.setValue(kConsolePartNoKey, QStringLiteral("378 or 1=1"));
    test::ScriptedPrompt prompt;
    frmSQLEdit w;
    QTest::mouseClick(child<QPushButton>(w, "cmdRun"), Qt::LeftButton);
    QCOMPARE(prompt.shown.size(), 1);
    QCOMPARE(prompt.lastText(), errorText(err::InvalidValue).message);
    QCOMPARE(unit(c1_, 378), QStringLiteral("ชิ้น"));
    QCOMPARE(unit(c1_, 379), QStringLiteral("ชิ้น"));
}

void TestConsole::stepThroughGroup()
{
    test::ScriptedPrompt prompt;
    frmSQLEdit w;
    QTest::mouseClick(child<QPushButton>(w, "OKButton"), Qt::LeftButton);
    QVERIFY(prompt.shown.isEmpty());
    QCOMPARE(child<QProgressBar>(w, "prgProcess")->value(), 3);
    // The number in brackets is taken from the database's name, 00004, and is not a count: it is
    // the third step of three, as the bar shows.
    QCOMPARE(child<QLabel>(w, "Label2")->text(), QStringLiteral("กำลังดำเนินการ (4)......100 %"));
    QCOMPARE(unit(c1_, 378), QStringLiteral("ชิ้น"));  // nothing runs

    // Any other login steps through its own database only.
    LoginValues other;
    // The login is handed over directly instead of through App. It belongs to Verelund as well, so
    // the single database comes from not being the maintainer.
    other.LoginName = QStringLiteral("u2a");
    other.OemGroup = QStringLiteral("Verelund");
    other.DataDbName = c2_;
    QStringList labels;
    QCOMPARE(StepConsoleDatabases(other, App::instance().settings, [&](int, int, const QString &l) { labels << l; }),
             QStringList{c2_});
    QCOMPARE(labels.last(), QStringLiteral("กำลังดำเนินการ (2)......100 %"));
}

void TestConsole::noticePosted_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("tail");
    // The tail starts with the space that parts date and text. The & and = inside the text have
    // meaning in a posted form, so they arrive whole only if they were encoded.
    QTest::newRow("text") << QStringLiteral("มีรุ่นใหม่ & ดาวน์โหลด=ได้") << QStringLiteral(" มีรุ่นใหม่ & ดาวน์โหลด=ได้");
    // With nothing typed the message is the bare date, without a space after it.
    QTest::newRow("empty box posts the date") << QString() << QString();
}

void TestConsole::noticePosted()
{
    QFETCH(QString, typed);
    QFETCH(QString, tail);
    test::HttpPeer peer(test::HttpPeer::Mode::Accept);
    // Points the notice at the local peer, which records the request and answers it.
    App::instance().settings.setValue(kLineNotifyUrlKey, peer.url().toString());
    test::ScriptedPrompt prompt;
    frmSQLEdit w;
    // A fixed day makes the message predictable. The date is written day first with the Buddhist
    // year: 2025 + 543 = 2568.
    w.setNoticeDate(QDate(2025, 10, 9));
    child<QPlainTextEdit>(w, "txtSQL")->setPlainText(typed);
    QTest::mouseClick(child<QPushButton>(w, "cmdNotify"), Qt::LeftButton);
    QCOMPARE(peer.requests, 1);
    QCOMPARE(peer.headers.value("authorization"), "Bearer " + kToken.toUtf8());
    QCOMPARE(peer.formValue("message"), QStringLiteral("09/10/2568") + tail);
    QCOMPARE(prompt.shown.size(), 1);
    QCOMPARE(prompt.lastText(), QStringLiteral("ส่ง Notify Update เรียบร้อย"));
    QCOMPARE(prompt.lastTitle(), ProgramTitle());
    // A notice that went out closes the window with Accepted, unlike the correction, which leaves
    // it open.
    QCOMPARE(w.result(), int(QDialog::Accepted));
}

void TestConsole::refusedNoticeKeepsTheWindow()
{
    test::HttpPeer peer(test::HttpPeer::Mode::Refuse);
    App::instance().settings.setValue(kLineNotifyUrlKey, peer.url().toString());
    test::ScriptedPrompt prompt;
    frmSQLEdit w;
    QTest::mouseClick(child<QPushButton>(w, "cmdNotify"), Qt::LeftButton);
    // One request only: a refused notice is not sent again by itself.
    QCOMPARE(peer.requests, 1);
    QCOMPARE(prompt.shown.size(), 1);  // the failure, not the success message
    // The text begins with the HTTP status the peer answered with, on a line of its own. The token
    // travelled in the request and must not appear on the screen with the error.
    QVERIFY(prompt.lastText().startsWith(QStringLiteral("401\r\n")));
    QVERIFY(!prompt.lastText().contains(kToken));
    QCOMPARE(w.result(), int(QDialog::Rejected));
}

// Needs the full QApplication, because the tests build frmSQLEdit and click its buttons.
QTEST_MAIN(TestConsole)
#include "tst_console.moc"

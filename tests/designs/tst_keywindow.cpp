// The part window on a full part list: the add shows the one number that neither a part, a
// design's pieces nor a stored job names, a job stored after that is seen at the next add (the
// list then says it is full), and the save stores the number shown.
#include <QtTest>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "base/Database.h"
#include "base/Maintainer.h"
#include "base/NextKey.h"
#include "base/SharedState.h"
#include "catalogue/PartTable.h"
#include "catalogue/forms/frmAddPart.h"
#include "engine/ItemKeys.h"
#include "support/Controls.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"

using namespace qv;
using namespace qv::catalogue;
using qv::test::child;
using qv::test::ScriptedPrompt;
using qv::test::TestDb;

// Drives the part window by typed text and mouse clicks against a test database, then reads the
// tables back. The setup slot creates the database and signs a login in to it; the test slot
// leaves four part numbers absent, and the helpers write key samples into a design and into jobs
// so that some of the four count as named. Numbers the window shows are checked first on its grid
// and then, after the save, in the part table.
class TestKeyWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db_;
    QString co_;

    // Gives an empty string when no reader is found under the name, so a caller has to check that
    // the sample names the key at all.
    QString sample(const char *reader, const QString &key)
    {
        const KeySample *s = FindKeySample(QString::fromLatin1(reader));
        return s ? (*s)(QStringLiteral("partprice.pt_field"), key) : QString();
    }

    void storeJob(int no, const QString &key)
    {
        Db::execute(co_, QStringLiteral("insert into jobhist (jh_no,jh_running,jh_jobname,jh_profile) values (?,?,?,?)"),
                    {no, QStringLiteral("Q%1").arg(no), QStringLiteral("งาน %1").arg(no), sample("snapshot", key)});
    }

    // Checks nothing itself, so it serves both the accepted and the refused add; the caller
    // compares row counts and messages.
    void addPart(frmAddPart &w, const QString &name)
    {
        child<QLineEdit>(w, QStringLiteral("txtPart_0"))->setText(name);
        child<QLineEdit>(w, QStringLiteral("txtPart_1"))->setText(QStringLiteral("1"));
        child<QLineEdit>(w, QStringLiteral("txtPart_2"))->setText(QStringLiteral("1"));
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("cmdAdd")), Qt::LeftButton);
    }

private slots:
    void initTestCase()
    {
        db_ = std::make_unique<TestDb>(true);
        co_ = db_->company();
        // The login name, group and database here are the same values set on app.login below; keep
        // them in step.
        Db::executeAccount(QStringLiteral("insert into db2go (d2_no,d2_musra,d2_oem,d2_db) values (?,?,?,?)"),
                           {1, QStringLiteral("Maint"), QStringLiteral("G1"), co_});
        App &app = App::instance();
        app.settings.setValue(kMaintainerLoginKey, QStringLiteral("Maint"));
        app.login.LoginName = QStringLiteral("Maint");
        app.login.OemGroup = QStringLiteral("G1");
        app.login.DataDbName = co_;
    }
    void cleanupTestCase() { db_.reset(); }

    void anAddOnAFullListShowsTheNumberNothingNames()
    {
        // Every part number but four: one a design's pieces name, one a stored job, two free.
        QString fill;
        // For n = 42 this gives (100042,'0042',1,'เติม'): the key is padded to four digits. The
        // insert ignores rows whose key is already there.
        for (int n = 1; n <= 9999; ++n)
            fill += (fill.isEmpty() ? QString() : QStringLiteral(",")) + QStringLiteral("(%1,'%2',1,'เติม')").arg(100000 + n).arg(n, 4, 10, QLatin1Char('0'));
        db_->runSql(co_, QStringLiteral("insert ignore into partprice (pt_no,pt_field,pt_group,pt_desc) values ") + fill);
        // Deleted after the fill, so the four are absent even if the test data held them.
        Db::execute(co_, QStringLiteral("delete from partprice where pt_field in ('1200','3300','5000','7700')"));
        const qint64 design = Db::scalar(co_, QStringLiteral("select min(ji_no) from jobitem")).toLongLong();
        QCOMPARE(Db::execute(co_, QStringLiteral("update jobitem set ji_source=? where ji_no=?"),
                             {sample("pieces", QStringLiteral("1200")), design}),
                 qint64(1));
        // With an empty sample the job would name nothing, and 3300 would count as free.
        QVERIFY(!sample("snapshot", QStringLiteral("3300")).isEmpty());
        storeJob(900001, QStringLiteral("3300"));

        ScriptedPrompt prompt;
        frmAddPart w;
        QVERIFY(w.load());
        w.show();
        auto *group = child<QComboBox>(w, QStringLiteral("cboProfile"));
        const int sliding = group->findText(QStringLiteral("อุปกรณ์บานเลื่อน"));
        QVERIFY(sliding >= 0);
        group->setCurrentIndex(sliding);
        // setCurrentIndex does not emit activated, which Qt keeps for a user's choice, so it is
        // emitted by hand.
        emit group->activated(sliding);
        // Counted after the group is chosen; the added row then has this count as its zero-based
        // index.
        const int rows = w.mfgAddPart.rows();

        addPart(w, QStringLiteral("ล้อใหม่ 1"));
        QCOMPARE(w.mfgAddPart.rows(), rows + 1);
        QCOMPARE(w.mfgAddPart.text(rows, 0), QStringLiteral("5000"));

        // A job stored meanwhile names the other free number: the next add finds the list full.
        storeJob(900002, QStringLiteral("7700"));
        const int shown = prompt.shown.size();
        addPart(w, QStringLiteral("ล้อใหม่ 2"));
        // 5000 is on the unsaved row and 7700 in the new job, so the refused add leaves the count
        // as it was.
        QCOMPARE(w.mfgAddPart.rows(), rows + 1);
        QCOMPARE(prompt.shown.size(), shown + 1);
        QVERIFY2(prompt.lastText().contains(QStringLiteral("9999")), qPrintable(prompt.lastText()));

        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("OKButton")), Qt::LeftButton);
        QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
        const auto stored = ReadPart(co_, QStringLiteral("5000"));
        QVERIFY(stored);
        QCOMPARE(stored->desc, QStringLiteral("ล้อใหม่ 1"));
        // 7700 is included because the refused add must not reach the table through the save.
        for (const char *named : {"1200", "3300", "7700"})
            QVERIFY2(!ReadPart(co_, QString::fromLatin1(named)), named);
    }
};

QTEST_MAIN(TestKeyWindow)
#include "tst_keywindow.moc"

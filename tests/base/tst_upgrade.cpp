// Schema versions and upgrades: a company and an account database made with an earlier schema (the
// schema files as they were before every table had a primary key and before bills kept their tax
// invoice numbers) stop the login with the version notice until `scripts/db upgrade` has run; the
// upgrade gives them the tables, columns and keys of new ones, runs again without change, and the
// upgraded company sells at the counter, saves a job and lists the month's bills. A database newer
// than the program is refused, by the login window and by the upgrade.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include "support/FirstJob.h"
#include "support/ItemRows.h"
#include "base/Database.h"
#include "base/Login.h"
#include "base/Password.h"
#include "base/SchemaVersion.h"
#include "base/SharedState.h"
#include "base/Version.h"
#include "base/forms/frmLogin.h"
#include "engine/Pricing.h"
#include "job/JobStore.h"
#include "job/JobWorkspace.h"
#include "sales/SaleBill.h"
#include "support/SaleLines.h"
#include "sales/SaleMonth.h"
#include "sales/SaleStore.h"
#include "support/ScriptedPrompt.h"
#include "support/ScriptsDb.h"
#include "support/TestDb.h"
#include "support/OwnPress.h"

using namespace qv;
using qv::test::ScriptedPrompt;
using qv::test::scriptsDb;

namespace {

int quits = 0;
void countQuit() { ++quits; }

// Every column (in its order) and every index of a database, a line each: what an upgrade must
// make alike to a database made from the current schema file.
QString schemaOf(const QString &db)
{
    const QString columns = Db::scalar(db, QStringLiteral(
        "select group_concat(concat_ws('|', table_name, ordinal_position, column_name, column_type, is_nullable, "
        "coalesce(column_default, 'none'), extra, collation_name) order by table_name, ordinal_position separator '\\n') "
        "from information_schema.columns where table_schema=?"), {db}).toString();
    const QString indexes = Db::scalar(db, QStringLiteral(
        "select group_concat(concat_ws('|', table_name, index_name, seq_in_index, column_name, non_unique) "
        "order by table_name, index_name, seq_in_index separator '\\n') from information_schema.statistics "
        "where table_schema=?"), {db}).toString();
    return columns + QStringLiteral("\n--\n") + indexes;
}

// The first lines where two schema descriptions part, for the failure message.
QString firstDifference(const QString &a, const QString &b)
{
    const QStringList x = a.split(QLatin1Char('\n')), y = b.split(QLatin1Char('\n'));
    for (int i = 0; i < std::max(x.size(), y.size()); ++i)
        if (x.value(i) != y.value(i)) return QStringLiteral("upgraded: %1\nnew:      %2").arg(x.value(i), y.value(i));
    return {};
}

int highestStep(const QString &kind)
{
    int last = 0;
    const QDir dir(test::TestDb::sourcePath(QStringLiteral("schema/upgrade/") + kind));
    for (const QString &f : dir.entryList({QStringLiteral("[0-9][0-9][0-9][0-9]-*.sql")}, QDir::Files))
        last = std::max(last, f.left(4).toInt());
    return last;
}

}  // namespace

class TestUpgrade : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDb> db_;  // databases of the current schema, to compare with
    QString account_;                  // the account database of the earlier schema
    QString company_;                  // its company
    Settings settings_;
    QTemporaryDir programDir_;

    QStringList env() const { return {QStringLiteral("QV_ACCOUNT_DB=") + account_}; }
    test::ScriptRun upgrade() const { return scriptsDb({QStringLiteral("upgrade"), test::serverDir()}, {}, env()); }

    // The owner signs in at the login window; what it showed and whether the main window opened.
    struct Shown {
        QString noticeTitle;
        QString noticeText;
        QString message;
        bool signedIn = false;
    };
    Shown signIn()
    {
        Shown s;
        ScriptedPrompt prompt;
        frmLogin w;
        w.show();
        // Answers the notice once it is up; ends with this sign-in, shown or not.
        QTimer answer;
        answer.setSingleShot(true);
        connect(&answer, &QTimer::timeout, this, [&] {
            if (auto *notice = QApplication::activeModalWidget(); notice && notice->objectName() == QStringLiteral("frmUpdate")) {
                s.noticeTitle = notice->windowTitle();
                s.noticeText = notice->findChild<QPlainTextEdit *>(QStringLiteral("txtUpdate"))->toPlainText();
                QTest::mouseClick(notice->findChild<QPushButton *>(QStringLiteral("CancelButton")), Qt::LeftButton);
            }
        });
        answer.start(0);
        auto *user = w.findChild<QLineEdit *>(QStringLiteral("txtUserName"));
        user->clear();
        QTest::keyClicks(user, QStringLiteral("owner"));
        auto *password = w.findChild<QLineEdit *>(QStringLiteral("txtPassword"));
        password->setText(QStringLiteral("ลับ-1"));  // Thai letters: no key events of their own
        QTest::keyClick(password, Qt::Key_Return);
        s.message = prompt.lastText();
        s.signedIn = !App::instance().login.DataDbName.isEmpty();
        App::instance().login = LoginValues{};
        return s;
    }
    int successfulLogins() const
    {
        return Db::scalar(account_, QStringLiteral("select count(*) from db2log where dl_result='Sucess'")).toInt();
    }

private slots:
    void initTestCase()
    {
        test::TestDb::requireServer();
        db_ = std::make_unique<test::TestDb>();
        const QString pid = QString::number(QCoreApplication::applicationPid());
        account_ = QStringLiteral("qvt%1oldacc").arg(pid);
        company_ = QStringLiteral("qvt%1old00001").arg(pid);
        for (const QString &d : {account_, company_})
            db_->runSql(QString(), QStringLiteral("create database `%1` character set utf8mb4 collate utf8mb4_unicode_ci").arg(d));
        db_->runFile(account_, test::TestDb::sourcePath(QStringLiteral("tests/base/fixtures/account_schema0.sql")));
        db_->runFile(company_, test::TestDb::sourcePath(QStringLiteral("tests/base/fixtures/company_schema0.sql")));
        settings_ = db_->settings();
        settings_.AccountDbName = account_;
        Db::closeAll();
        Db::configure(settings_);
        App::instance().settings = settings_;
        App::instance().programDir = programDir_.path();
        App::setQuitAction(countQuit);
        Db::executeAccount(QStringLiteral("insert into db2go (d2_no,d2_musra,d2_passw,d2_name,d2_admin,d2_db) "
                                          "values (1,'owner',?,'ร้านเก่า','Y',?)"),
                           {HashPassword(QStringLiteral("ลับ-1")), company_});
    }
    void cleanupTestCase()
    {
        Db::closeAll();
        for (const QString &d : {account_, company_, QStringLiteral("qvt%1old00002").arg(QCoreApplication::applicationPid())})
            db_->runSql(QString(), QStringLiteral("drop database if exists `%1`").arg(d));
    }

    // The numbers agree: the last step of each kind, what the build knows, what a new database
    // made from the schema file records.
    void versionsAgree()
    {
        QCOMPARE(KnownCompanySchemaVersion(), highestStep(QStringLiteral("company")));
        QCOMPARE(KnownAccountSchemaVersion(), highestStep(QStringLiteral("account")));
        QCOMPARE(StoredSchemaVersion(db_->company()), KnownCompanySchemaVersion());
        QCOMPARE(StoredSchemaVersion(db_->account()), KnownAccountSchemaVersion());
        QCOMPARE(StoredSchemaVersion(company_), 0);
    }

    // Before the upgrade the owner meets the version notice, which names the upgrade; the program
    // ends and nothing of the login is written.
    void olderDatabasesWaitForTheUpgrade()
    {
        quits = 0;
        const Shown s = signIn();
        QVERIFY(!s.signedIn);
        QCOMPARE(quits, 1);
        // The version of the package the administrator installs: a workstation left behind shows its own.
        QCOMPARE(s.noticeTitle, QStringLiteral("ซอฟต์แวร์มีการ Update เวอร์ชั่น  V5.6 Build ") + test::TestDb::checkoutPackageVersion());
        // The upgrade as it is typed: on a shared server, with the option file the administrator
        // gives; on the PC's own server the ini names, with its folder, as the user it belongs to.
        QVERIFY2(s.noticeText.contains(QStringLiteral("quorvane-db upgrade ~/shop.cnf")), qPrintable(s.noticeText));
        QVERIFY2(s.noticeText.contains(account_), qPrintable(s.noticeText));
        const QString books = programDir_.filePath(QStringLiteral("the shop's books"));
        QVERIFY(QDir().mkpath(books));
        App::instance().settings.setValue(QStringLiteral("PrivateServer"), books);
        const Shown own = signIn();
        App::instance().settings.setValue(QStringLiteral("PrivateServer"), QString());
        QCOMPARE(quits, 2);
        QVERIFY2(own.noticeText.contains(QStringLiteral("quorvane-db upgrade '%1'").arg(QString(books).replace(QStringLiteral("'"), QStringLiteral("'\\''")))),
                 qPrintable(own.noticeText));
        QVERIFY2(own.noticeText.contains(QStringLiteral("ในฐานะผู้ใช้ %1 ").arg(QFileInfo(books).owner())), qPrintable(own.noticeText));
        QCOMPARE(successfulLogins(), 0);
        // With the account database upgraded by hand, the company still waits. The steps that change
        // tables the old books hold are applied as the upgrade applies them; the tables they lack
        // come with the upgrade's own creation of missing tables.
        db_->runSql(account_, QStringLiteral("ALTER TABLE db2log ADD COLUMN IF NOT EXISTS dl_id BIGINT NOT NULL "
                                             "AUTO_INCREMENT INVISIBLE PRIMARY KEY"));
        for (const char *step : {"0005-debtor-and-rights-versions.sql", "0008-length-unit-version.sql"})
            db_->runFile(account_, test::TestDb::sourcePath(QStringLiteral("schema/upgrade/account/") + QLatin1String(step)));
        db_->runSql(account_, QStringLiteral("CREATE TABLE schemaversion "
                                             "(sv_no INT NOT NULL PRIMARY KEY, sv_version INT NOT NULL DEFAULT 0); "
                                             "INSERT INTO schemaversion VALUES (1, %1)").arg(KnownAccountSchemaVersion()));
        quits = 0;
        const Shown c = signIn();
        QCOMPARE(quits, 1);
        QVERIFY2(c.noticeText.contains(company_), qPrintable(c.noticeText));
        QCOMPARE(successfulLogins(), 0);
    }

    // The upgrade makes both databases alike to new ones, column order and keys included; a second
    // run finds nothing to do. The supplied ceiling and tempered-glass designs' pricing defaults
    // still at their supplied zeros take the window designs' margins; the cladding design whose
    // margins the workshop set, and any other design, keep theirs.
    void upgradeBringsTheCurrentSchema()
    {
        QVERIFY(schemaOf(company_) != schemaOf(db_->company()));
        db_->runSql(company_, QStringLiteral(
            "INSERT INTO maker (mk_id, mk_cod, mk_jobcode, mk_name, mk_3, mk_4, mk_5, mk_6, mk_7) VALUES "
            "(7001, 'etcgyp01', 'GYP-1', 'ฝ้า', 50, 0, 0, 0, 0), (7002, 'etccmp01', 'CMP-1', 'ผนัง', 100, 0, 5, 8, 20), "
            "(2001, 'sl2s0101', 'SW-2P', 'หน้าต่าง', 250, 150, 0, 0, 0), "
            "(7003, 'etctmp01', 'TMP-1', 'เทมเปอร์', 0, 0, 0, 0, 0), (7004, 'etctmp02', 'TMP-2', 'เทมเปอร์', 0, 0, 0, 0, 0)"));
        auto margins = [this] {
            QStringList out;
            Recordset rs;
            OpenRecordset(company_, rs, QStringLiteral("select mk_id, mk_5, mk_6, mk_7 from maker order by mk_id"));
            for (; !rs.eof(); rs.moveNext())
                out << QStringLiteral("%1 %2/%3/%4").arg(rs.textOr(QStringLiteral("mk_id")))
                           .arg(rs.numberOr(QStringLiteral("mk_5"))).arg(rs.numberOr(QStringLiteral("mk_6")))
                           .arg(rs.numberOr(QStringLiteral("mk_7")));
            return out;
        };
        const test::ScriptRun first = upgrade();
        QVERIFY2(first.exitCode == 0, qPrintable(first.err));
        QCOMPARE(margins(), (QStringList{"2001 0/0/0", "7001 3/10/30", "7002 5/8/20", "7003 3/10/30", "7004 3/10/30"}));
        QVERIFY2(first.err.contains(company_ + QStringLiteral(" upgraded to schema version")), qPrintable(first.err));
        for (const auto &[upgraded, fresh] : {std::pair{company_, db_->company()}, std::pair{account_, db_->account()}}) {
            const QString a = schemaOf(upgraded), b = schemaOf(fresh);
            QVERIFY2(a == b, qPrintable(firstDifference(a, b)));
        }
        QCOMPARE(StoredSchemaVersion(company_), KnownCompanySchemaVersion());
        QCOMPARE(StoredSchemaVersion(account_), KnownAccountSchemaVersion());

        const QString before = schemaOf(company_);
        const test::ScriptRun again = upgrade();
        QVERIFY2(again.exitCode == 0, qPrintable(again.err));
        QVERIFY2(!again.err.contains(QStringLiteral("upgraded")), qPrintable(again.err));
        QCOMPARE(schemaOf(company_), before);
    }

    // The upgraded company at work: the owner signs in, sells at the counter, saves a job, and the
    // month's list shows the bill.
    void upgradedCompanyWorks()
    {
        quits = 0;
        const Shown s = signIn();
        QVERIFY2(s.signedIn, qPrintable(s.message + s.noticeText));
        QCOMPARE(quits, 0);
        QCOMPARE(successfulLogins(), 1);

        db_->runSql(company_, QStringLiteral(
            "INSERT INTO partprice (pt_no, pt_field, pt_desc, pt_partno, pt_unit, pt_unct, pt_uncl, pt_unsb, pt_pos) "
            "VALUES (1, '0001', 'สกรู', 'SC-712', 1, 'กล่อง', 100, 'ตัว', '1'); UPDATE partprice SET pts00 = 20; "
            "INSERT INTO customer (cs_no, cs_id, cs_comp, cs_add) VALUES (1, 'C0001', 'ลูกค้ารายแรก', '');"));
        sales::SaleBill bill;
        sales::AppendBillLine(bill, {"", "partprice", "0001", "SC-712", "สกรู", "กล่อง", "1", "0", "100.00", "0",
                                     "100.00", "", "00", "I", "6.54", ""});
        sales::SaleHeader h;
        h.customerCode = QStringLiteral("C0001");
        h.clockText = QStringLiteral("9:05:07");
        h.stamp = QDateTime(QDate(2025, 3, 15), QTime(9, 5, 7));
        h.user = QStringLiteral("owner");
        const sales::StoredSale sale = sales::StoreSale(company_, bill, h);
        QCOMPARE(sale.billNo, 1);

        const sales::MonthBills month = sales::LoadMonthBills(company_, 2025, 3, QStringLiteral("2568"));
        QCOMPARE(int(month.rows.size()), 1);
        QVERIFY(month.rows.front().contains(sale.number));

        const auto saved = test::SaveFirstJob(company_);
        QCOMPARE(int(saved.outcome), int(job::SaveOutcome::Saved));
        QCOMPARE(Db::scalar(company_, QStringLiteral("select count(*) from jobhist")).toInt(), 1);
    }

    // A database that a newer program has upgraded: the login window refuses it with a message that
    // names it and writes nothing; the upgrade refuses to touch it.
    void newerDatabaseIsRefused_data()
    {
        QTest::addColumn<bool>("company");
        QTest::newRow("company") << true;
        QTest::newRow("account") << false;
    }
    void newerDatabaseIsRefused()
    {
        QFETCH(bool, company);
        const QString db = company ? company_ : account_;
        const int known = company ? KnownCompanySchemaVersion() : KnownAccountSchemaVersion();
        db_->runSql(db, QStringLiteral("UPDATE schemaversion SET sv_version = %1").arg(known + 1));
        const int before = successfulLogins();
        quits = 0;
        const Shown s = signIn();
        db_->runSql(db, QStringLiteral("UPDATE schemaversion SET sv_version = %1").arg(known));
        QVERIFY(!s.signedIn);
        QCOMPARE(quits, 0);
        QVERIFY2(s.message.contains(db) && s.message.contains(QStringLiteral("ใหม่กว่าโปรแกรมนี้")), qPrintable(s.message));
        QCOMPARE(successfulLogins(), before);

        db_->runSql(db, QStringLiteral("UPDATE schemaversion SET sv_version = %1").arg(known + 1));
        const test::ScriptRun run = upgrade();
        db_->runSql(db, QStringLiteral("UPDATE schemaversion SET sv_version = %1").arg(known));
        QCOMPARE(run.exitCode, 3);
        QVERIFY2(run.err.contains(db + QStringLiteral(" is of schema version %1, newer").arg(known + 1)), qPrintable(run.err));
    }

    // One company of a newer schema does not hold up the others: the upgrade names it, leaves it as
    // it is, brings the next company in name order to the current schema and ends with code 3;
    // `create` goes on with the others the same way and ends with the same code.
    void newerCompanyLeavesTheOthers()
    {
        const QString other = QStringLiteral("qvt%1old00002").arg(QCoreApplication::applicationPid());
        db_->runSql(QString(), QStringLiteral("create database `%1` character set utf8mb4 collate utf8mb4_unicode_ci").arg(other));
        db_->runFile(other, test::TestDb::sourcePath(QStringLiteral("tests/base/fixtures/company_schema0.sql")));
        db_->runSql(account_, QStringLiteral("insert into db2go (d2_no,d2_musra,d2_passw,d2_name,d2_admin,d2_db) "
                                             "values (2,'owner2','','ร้านที่สอง','Y','%1')").arg(other));
        const int known = KnownCompanySchemaVersion();
        db_->runSql(company_, QStringLiteral("UPDATE schemaversion SET sv_version = %1").arg(known + 1));

        const test::ScriptRun run = upgrade();
        QCOMPARE(run.exitCode, 3);
        QVERIFY2(run.err.contains(company_ + QStringLiteral(" is of schema version %1, newer").arg(known + 1)), qPrintable(run.err));
        QVERIFY2(run.err.contains(other + QStringLiteral(" upgraded to schema version")), qPrintable(run.err));
        QCOMPARE(StoredSchemaVersion(other), known);
        QCOMPARE(StoredSchemaVersion(company_), known + 1);

        // No demo company for this account database: its name is one the server does not hold.
        QStringList createEnv = env();
        createEnv << QStringLiteral("QV_DEMO_DB=qvt%1nodemo99999").arg(QCoreApplication::applicationPid());
        const test::ScriptRun created = scriptsDb({QStringLiteral("create"), test::serverDir()}, {}, createEnv);
        QVERIFY2(created.exitCode == 3, qPrintable(created.err));
        QVERIFY2(created.err.contains(company_), qPrintable(created.err));

        db_->runSql(company_, QStringLiteral("UPDATE schemaversion SET sv_version = %1").arg(known));
        db_->runSql(account_, QStringLiteral("delete from db2go where d2_no = 2"));
        db_->runSql(QString(), QStringLiteral("drop database `%1`").arg(other));
    }
};

QTEST_MAIN(TestUpgrade)
#include "tst_upgrade.moc"

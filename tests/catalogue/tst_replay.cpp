// The maintainer replay over three company databases: who is the maintainer, which databases a
// save reaches and in what order, progress, Retry/Cancel titled by the company number, and each
// database keeping the whole save or none of it.
#include <QtTest>

#include "base/Database.h"
#include "base/Errors.h"
#include "base/NextKey.h"
#include "catalogue/CatalogueGroups.h"
#include "catalogue/TargetDatabases.h"
#include "catalogue/WideColumns.h"
#include "support/PartWay.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"

using namespace qv;
using namespace qv::catalogue;
using qv::test::ScriptedPrompt;
using qv::test::TestDb;

namespace {

// The login name that the tests pass as the configured maintainer; the account rows store it as
// well, tied to the first company.
const QString kMaintainer = QStringLiteral("Maint");
const QString kGroup = QStringLiteral("GRP'1");  // a quote in the group code must not matter

// Fills only the three login values that the choice of databases is tested on; the rest keep their
// defaults.
LoginValues login(const QString &name, const QString &group, const QString &db)
{
    LoginValues v;
    v.LoginName = name;
    v.OemGroup = group;
    v.DataDbName = db;
    return v;
}

// An empty result converts to 0, so a test that expects 0 cannot tell a count of zero from a query
// that gave no value.
qint64 count(const QString &db, const QString &sql, const QVariantList &binds = {})
{
    return Db::scalar(db, sql, binds).toLongLong();
}

}  // namespace

// The tests share three company databases and one set of account rows, built once. Each test
// function, and each data row of one, starts after the companies are reset, so tests may leave
// group rows and frame group columns behind. A typical test prepares one company to fail, runs the
// replay with scripted answers, then checks the boxes shown and what each company holds.
class TestReplay : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    // Company database names ending in 00001, 00002 and 00003, so name order is c1, c2, c3; the
    // expected lists and progress labels rely on that.
    QString c1, c2, c3;

    // One call of the progress callback, kept so that a test can compare the whole sequence
    // afterwards.
    struct ProgressStep {
        int value, maximum;
        QString label;
    };

    // Takes each company back to groups 1 and 2 without frame group columns. The next free group
    // number is then 3, which the new group tests count on. Columns for colours and processes,
    // such as c0703 or gt_09, do not match the prefixes and stay for later tests.
    void resetCompanies()
    {
        for (const QString &c : {c1, c2, c3}) {
            Db::execute(c, QStringLiteral("delete from alugroup where ag_no>2"));
            // Group numbers are kept as given: a fresh company keeps none.
            Db::execute(c, QStringLiteral("delete from keymark"));
            // The column list is read before the first drop, so dropping columns inside the loop
            // does not disturb it. Matching by prefix removes the columns of whichever group
            // number a test used, such as disf50 or pf3.
            for (const QString &col : ExistingColumns(c, QStringLiteral("aluinfo")))
                if (col.startsWith(QLatin1String("disf")) || col.startsWith(QLatin1String("pf")))
                    Db::execute(c, QStringLiteral("alter table aluinfo drop column ") + col);
            // A frame group has one column in each of these tables, sf with its number in
            // alustockm and cf with its number in alucost. Left in place, they would make
            // hasNothingOfTheSave fail in the next test.
            for (const char *t : {"alustockm", "alucost"})
                for (const QString &col : ExistingColumns(c, QLatin1String(t)))
                    if (col.startsWith(QLatin1String("sf")) || col.startsWith(QLatin1String("cf")))
                        Db::execute(c, QStringLiteral("alter table %1 drop column %2").arg(QLatin1String(t), col));
        }
    }

    // Two rows and the columns of frame group 50: the work of one save.
    static TargetWork groupWork()
    {
        // Row 50 carries its quotes inside the SQL text and row 51 carries a backslash as a bound
        // value, so both ways of passing text are replayed. Row 50 goes first: when a test has
        // already stored number 51, the write fails with row 50 inserted, and only a rollback can
        // remove it.
        TargetWork w;
        w.columns = [](const QString &) { return names::groupColumns(QStringLiteral("F"), 50); };
        w.write = [](const QString &d) {
            Db::execute(d, QStringLiteral("insert into alugroup (ag_no,ag_group,ag_desc) values (50,'F','ฝ้า ''ใหม่''')"));
            Db::execute(d, QStringLiteral("insert into alugroup (ag_no,ag_group,ag_desc) values (51,'P',?)"), {QStringLiteral("a\\b")});
        };
        return w;
    }

    // Checks both rows and a sample of the columns. It is not the opposite of hasNothingOfTheSave:
    // a database left half written fails both.
    bool hasWholeSave(const QString &d)
    {
        return count(d, QStringLiteral("select count(*) from alugroup where ag_no in (50,51)")) == 2
            && ColumnExists(d, QStringLiteral("aluinfo"), QStringLiteral("disf50"))
            && ColumnExists(d, QStringLiteral("alucost"), QStringLiteral("cf50"));
    }
    // Looks for row 50 only, because some tests store their own row 51 beforehand to force the
    // duplicate. All four columns are checked, so a partly undone set of columns is noticed.
    bool hasNothingOfTheSave(const QString &d)
    {
        return count(d, QStringLiteral("select count(*) from alugroup where ag_no=50")) == 0
            && !ColumnExists(d, QStringLiteral("aluinfo"), QStringLiteral("disf50"))
            && !ColumnExists(d, QStringLiteral("aluinfo"), QStringLiteral("pf50"))
            && !ColumnExists(d, QStringLiteral("alustockm"), QStringLiteral("sf50"))
            && !ColumnExists(d, QStringLiteral("alucost"), QStringLiteral("cf50"));
    }

private slots:
    // Builds the databases and logins once for the whole class. The first company comes with
    // TestDb; the other two are added under fixed numbers, which the titles and labels in the
    // tests repeat.
    void initTestCase()
    {
        db = std::make_unique<TestDb>();
        c1 = db->company();
        c2 = db->addCompany(QStringLiteral("00002"));
        c3 = db->addCompany(QStringLiteral("00003"));
        // Entered in the order 00003, 00001, 00002; one company twice; logins without a group.
        const QList<QVariantList> rows{
            {1, "u3", kGroup, c3}, {2, kMaintainer, kGroup, c1}, {3, "u1b", kGroup, c1}, {4, "u2", kGroup, c2},
            {5, "nodb", kGroup, ""}, {6, "left", "0", c2}, {7, "none", "", c3}, {8, "other", "OTHER", c2}};
        // The maintainer's group should come out as c1, c2, c3: sorted although c3 was entered
        // first, and with c1 once although two logins use it. The login with an empty database
        // name adds nothing, and the groups "0", empty and OTHER must not be mixed in.
        for (const QVariantList &r : rows)
            Db::executeAccount(QStringLiteral("insert into db2go (d2_no,d2_musra,d2_oem,d2_db) values (?,?,?,?)"), r);
    }
    // Resetting before a test rather than after it means that a test which stopped at a failed
    // check cannot spoil the next one.
    void init() { resetCompanies(); }

    // Each row is a login to c2, so an expected list of "2" alone means that the save stays in the
    // login's own company.
    void targets_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("configured");
        QTest::addColumn<QStringList>("expected");  // "1", "2", "3" for c1..c3
        QTest::newRow("maintainer: group in name order, once each") << kMaintainer << kGroup << kMaintainer << QStringList{"1", "2", "3"};
        // The name is compared with its case: "maint" is not "Maint", so this login is treated as
        // an ordinary one even though its group is right.
        QTest::newRow("name differs in case") << QStringLiteral("maint") << kGroup << kMaintainer << QStringList{"2"};
        QTest::newRow("ordinary login") << QStringLiteral("u2") << kGroup << kMaintainer << QStringList{"2"};
        QTest::newRow("maintainer without group") << kMaintainer << QString() << kMaintainer << QStringList{"2"};
        QTest::newRow("maintainer who left its group") << kMaintainer << QStringLiteral("0") << kMaintainer << QStringList{"2"};
        // With nothing configured, an empty login name equals the empty setting. That match must
        // not count, or a login without a name would reach the whole group.
        QTest::newRow("no maintainer configured") << QString() << kGroup << QString() << QStringList{"2"};
    }
    void targets()
    {
        QFETCH(QString, name);
        QFETCH(QString, group);
        QFETCH(QString, configured);
        QFETCH(QStringList, expected);
        QStringList want;
        // The data rows are written before the reader can see real database names, so "1" and "2"
        // are turned into c1 and c2 here; any other text becomes c3.
        for (const QString &e : expected)
            want << (e == "1" ? c1 : e == "2" ? c2 : c3);
        QCOMPARE(TargetDatabases(login(name, group, c2), configured), want);
    }

    // This overload takes the login instead of a list and works out the databases itself. u3 is
    // not the maintainer, so c3 is the only one visited although its group spans three companies.
    void loginOverloadBuildsItsOwnList()
    {
        ScriptedPrompt prompt;
        int turns = 0;
        TargetWork w;
        // A failed QCOMPARE in here leaves only the lambda, before the count goes up; the check on
        // turns afterwards also shows that the work ran exactly once.
        w.write = [&](const QString &d) {
            QCOMPARE(d, c3);
            ++turns;
        };
        QCOMPARE(RunOnTargetDatabases(login(QStringLiteral("u3"), kGroup, c3), kMaintainer, w, ReplayOptions{}),
                 ReplayResult::Completed);
        QCOMPARE(turns, 1);
        QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
        // A company name that is no identifier is refused before anything runs.
        QCOMPARE(RunOnTargetDatabases(login(QStringLiteral("u3"), kGroup, QStringLiteral("x`y")), kMaintainer, w, ReplayOptions{}),
                 ReplayResult::Cancelled);
        QCOMPARE(prompt.lastTitle(), QStringLiteral("ระบุค่าไม่ถูกต้อง"));
        // Still 1: the refused name did not reach the write step.
        QCOMPARE(turns, 1);
    }

    void maintainerSettingDefaultsToNone()
    {
        Settings s;
        QCOMPARE(MaintainerLogin(s), QString());
        s.setValue(kMaintainerLoginKey, kMaintainer);
        QCOMPARE(MaintainerLogin(s), kMaintainer);
        // Empty values must not match each other, so an unset maintainer makes nobody the
        // maintainer.
        QVERIFY(!IsMaintainerLogin(QString(), QString(), QString()));
    }

    // The number is the run of digits at the end without its leading zeros: 00012 gives 12, while
    // 00000 keeps one zero. A name without such digits is shown whole.
    void companyNumberAndLabel()
    {
        QCOMPARE(CompanyNumberText(QStringLiteral("firm00012")), QStringLiteral("12"));
        QCOMPARE(CompanyNumberText(QStringLiteral("firm00000")), QStringLiteral("0"));
        QCOMPARE(CompanyNumberText(QStringLiteral("firmabcde")), QStringLiteral("firmabcde"));
        // The percentage is the step over the total, cut to a whole number: 2 of 4 gives 50, and 1
        // of 3 below gives 33.
        QCOMPARE(ProgressLabel(QStringLiteral("กำลังบันทึก ("), QStringLiteral("firm00012"), 2, 4),
                 QStringLiteral("กำลังบันทึก (12)......50 %"));
        QCOMPARE(ProgressLabel(QStringLiteral("กำลังปรับปรุง ("), QStringLiteral("firm00003"), 1, 3),
                 QStringLiteral("กำลังปรับปรุง (3)......33 %"));
        // The stopped label is made from the same progress word, with the wording for work under
        // way replaced by the wording for failure. Here 0 of 1 databases are done, hence 0 %.
        QCOMPARE(StoppedProgressLabel(QStringLiteral("กำลังปรับปรุง ("), QStringLiteral("firm00003"), 0, 1),
                 QStringLiteral("ปรับปรุงไม่สำเร็จ (3)......0 %"));
    }

    // The heart of the replay: the second of three databases fails, Retry fails again, Cancel.
    void failingTargetRetryThenCancel()
    {
        // Number 51 is taken in c2, so the replay inserts row 50 there and then fails on row 51.
        // The columns and row 50 must go, while this earlier row must survive the undo.
        Db::execute(c2, QStringLiteral("insert into alugroup (ag_no,ag_group,ag_desc) values (51,'P','there before')"));
        ScriptedPrompt prompt;
        prompt.answers << true << false;  // Retry, then Cancel
        std::vector<ProgressStep> steps;
        ReplayOptions o;
        o.progressWord = QStringLiteral("กำลังบันทึก (");
        o.progress = [&](int v, int m, const QString &l) { steps.push_back({v, m, l}); };
        const auto result = RunOnTargetDatabases(TargetDatabases(login(kMaintainer, kGroup, c1), kMaintainer), groupWork(), o);

        QCOMPARE(result, ReplayResult::Cancelled);
        // A database that finished before the failure keeps its save; Cancel does not undo it.
        QVERIFY(hasWholeSave(c1));
        QVERIFY(hasNothingOfTheSave(c2));  // rows rolled back, columns taken back
        QCOMPARE(count(c2, QStringLiteral("select count(*) from alugroup where ag_no=51 and ag_desc='there before'")), 1);
        // The third database comes after the failing one and is not reached, so not even row 51
        // may be there.
        QVERIFY(hasNothingOfTheSave(c3));
        QCOMPARE(count(c3, QStringLiteral("select count(*) from alugroup where ag_no=51")), 0);

        // Two Retry/Cancel boxes, then where the save stands; no closing message.
        QCOMPARE(prompt.shown.size(), 3);
        // Taking the last box off the list leaves just the two Retry/Cancel boxes for the loop
        // below.
        QCOMPARE(prompt.shown.takeLast().text, test::StandsText(err::StandsPartWay, {c1}, {c2, c3}));
        for (const auto &s : prompt.shown) {
            QCOMPARE(s.kind, QStringLiteral("retry"));
            // The group number is taken in the second company: the box says so.
            QCOMPARE(s.title, QStringLiteral("2 ข้อมูลซ้ำซ้อน"));
            QCOMPARE(s.text, errorText(err::DuplicateKey).message);
        }
        // The start, a step per database reached, and back to the databases done before each box,
        // saying where it stopped (the Retry steps forward again): the failed save ends without
        // its company counted, and never as a save still under way.
        QStringList labels;
        for (const ProgressStep &step : steps) labels << QStringLiteral("%1/%2 %3").arg(step.value).arg(step.maximum).arg(step.label);
        // Six steps for three databases: 1 of 3 shows 33 and 2 of 3 shows 66. Each failure in
        // company 2 steps back from 2/3 to 1/3, since only company 1 is done, and the Retry goes
        // to 2/3 again.
        QCOMPARE(labels, (QStringList{"0/3 ", "1/3 กำลังบันทึก (1)......33 %", "2/3 กำลังบันทึก (2)......66 %",
                                      "1/3 บันทึกไม่สำเร็จ (2)......33 %", "2/3 กำลังบันทึก (2)......66 %",
                                      "1/3 บันทึกไม่สำเร็จ (2)......33 %"}));
    }

    void retryAfterPassingFailureCompletes()
    {
        ScriptedPrompt prompt;
        prompt.answers << true;
        int failures = 1;
        TargetWork w = groupWork();
        // The original write is copied out and captured by value because w.write is replaced next;
        // calling w.write from inside the new function would call itself without end.
        const auto write = w.write;
        // The failure comes after both rows are inserted, so the Retry succeeds only if the first
        // attempt was rolled back; otherwise row 50 would be a duplicate. The counter is touched
        // for c3 alone: it goes from 1 to 0 on the throw, and the second turn finds 0 and passes.
        w.write = [&, write](const QString &d) {
            write(d);
            if (d == c3 && failures-- > 0)
                throw QvError(err::RecordBusy, QStringLiteral("another desk holds the row"));
        };
        ReplayOptions o;
        // Puts the company number after the error title, as in the title ending in " 3" below; the
        // default puts it in front.
        o.title = ReplayOptions::Title::NumberLast;
        QCOMPARE(RunOnTargetDatabases({c1, c2, c3}, w, o), ReplayResult::Completed);
        for (const QString &c : {c1, c2, c3})
            QVERIFY2(hasWholeSave(c), qPrintable(c));
        QCOMPARE(prompt.shown.size(), 2);
        QCOMPARE(prompt.shown[0].title, errorText(err::RecordBusy).title + QStringLiteral(" 3"));
        QCOMPARE(prompt.shown[1].kind, QStringLiteral("message"));
        QCOMPARE(prompt.shown[1].text, QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
        QCOMPARE(prompt.shown[1].title, QStringLiteral("บันทึกข้อมูล"));
    }

    void replayedKeyThatExistsIsReportedNotOverwritten()
    {
        Db::execute(c3, QStringLiteral("insert into alugroup (ag_no,ag_group,ag_desc) values (60,'A','เดิม')"));
        ScriptedPrompt prompt;  // no answer: Cancel
        // The same bound insert is replayed in each database. c1 and c2 have no group 60 and take
        // it; c3 has one with another description.
        TargetWork w = StatementWork({{QStringLiteral("insert into alugroup (ag_no,ag_group,ag_desc) values (?,?,?)"),
                                       {60, QStringLiteral("A"), QStringLiteral("ใหม่")}}});
        // The check throws when the key is already stored, which stops the turn in c3 with the
        // same box as a duplicate refused by the server.
        w.check = [](const QString &d) { RequireKeyAbsent(d, QStringLiteral("alugroup"), QStringLiteral("ag_no"), 60); };
        QCOMPARE(RunOnTargetDatabases({c1, c2, c3}, w, ReplayOptions{}), ReplayResult::Cancelled);
        QCOMPARE(prompt.shown.size(), 2);
        QCOMPARE(prompt.shown[1].text, test::StandsText(err::StandsPartWay, {c1, c2}, {c3}));
        QCOMPARE(prompt.shown[0].kind, QStringLiteral("retry"));
        // The box says that the key is stored already, as a duplicate the server refuses does.
        QCOMPARE(prompt.shown[0].title, QStringLiteral("3 ข้อมูลซ้ำซ้อน"));
        QCOMPARE(prompt.shown[0].text, errorText(err::DuplicateKey).message);
        // The old description shows that the stored row was neither replaced nor updated, and the
        // count below that no second row joined it.
        QCOMPARE(Db::scalar(c3, QStringLiteral("select ag_desc from alugroup where ag_no=60")).toString(), QStringLiteral("เดิม"));
        QCOMPARE(count(c3, QStringLiteral("select count(*) from alugroup where ag_no=60")), 1);
        QCOMPARE(count(c1, QStringLiteral("select count(*) from alugroup where ag_no=60")), 1);
    }

    // Without Retry the failure is a plain message whose title carries no company number. Because
    // the first database fails, none is finished, so no box about where the save stands follows.
    void withoutRetryStopsAtTheFirstFailure()
    {
        Db::execute(c1, QStringLiteral("insert into alugroup (ag_no,ag_group,ag_desc) values (51,'P','x')"));
        ScriptedPrompt prompt;
        ReplayOptions o;
        o.withRetry = false;
        QCOMPARE(RunOnTargetDatabases({c1, c2, c3}, groupWork(), o), ReplayResult::Cancelled);
        QCOMPARE(prompt.shown.size(), 1);
        QCOMPARE(prompt.shown[0].kind, QStringLiteral("message"));
        QCOMPARE(prompt.shown[0].title, QStringLiteral("ข้อมูลซ้ำซ้อน"));  // group 51 is taken in the first company
        for (const QString &c : {c1, c2, c3})
            QVERIFY(hasNothingOfTheSave(c));
    }

    // Work without any of its functions set must be accepted and still count as a turn: one
    // database out of one gives the 100 % label and the closing message.
    void emptyWorkStillVisitsEveryDatabase()
    {
        ScriptedPrompt prompt;
        std::vector<ProgressStep> steps;
        ReplayOptions o;
        o.progressWord = QStringLiteral("กำลังบันทึก (");
        o.progress = [&](int v, int m, const QString &l) { steps.push_back({v, m, l}); };
        QCOMPARE(RunOnTargetDatabases({c2}, TargetWork{}, o), ReplayResult::Completed);
        QCOMPARE(steps.back().label, QStringLiteral("กำลังบันทึก (2)......100 %"));
        QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
    }

    void unreachableTargetIsReportedWithItsNumber()
    {
        ScriptedPrompt prompt;
        // Swaps the five digits at the end of c1's name for those of a company that was not
        // created, so the name is well formed but the database does not exist.
        const QString missing = c1.left(c1.size() - 5) + QStringLiteral("00009");
        QCOMPARE(RunOnTargetDatabases({c1, missing}, groupWork(), ReplayOptions{}), ReplayResult::Cancelled);
        QCOMPARE(prompt.shown.size(), 2);
        QCOMPARE(prompt.shown[1].text, test::StandsText(err::StandsPartWay, {c1}, {missing}));
        // The title still starts with the company number, taken from the name alone, although the
        // database could not be opened.
        QVERIFY(prompt.shown[0].title.startsWith(QStringLiteral("9 ")));
        QVERIFY(hasWholeSave(c1));
    }

    // Colour 07 with thickness 03 gives the cost column c0703, and process 09 gives gt_09. The
    // replay must add such columns in all three databases, not just in the login's own.
    void columnsFanOutToEveryTarget()
    {
        ScriptedPrompt prompt;
        QCOMPARE(RunOnTargetDatabases({c1, c2, c3}, ColourColumnsWork(QStringLiteral("07"), {QStringLiteral("03")}), ReplayOptions{}),
                 ReplayResult::Completed);
        QCOMPARE(RunOnTargetDatabases({c1, c2, c3}, ProcessColumnWork(QStringLiteral("09")), ReplayOptions{}),
                 ReplayResult::Completed);
        for (const QString &c : {c1, c2, c3}) {
            QVERIFY(ColumnExists(c, QStringLiteral("partprice"), QStringLiteral("pts07")));
            QVERIFY(ColumnExists(c, QStringLiteral("alucost"), QStringLiteral("c0703")));
            QVERIFY(ColumnExists(c, QStringLiteral("glsthick"), QStringLiteral("gt_09")));
        }
        // Again: the columns there already are adopted, nothing is added twice.
        const QStringList before = ExistingColumns(c2, QStringLiteral("aluinfo"));
        // Asks for the same colour and thickness pair from the thickness side. Comparing the lists
        // before and after also catches a column that was dropped and added again at another
        // place.
        QCOMPARE(RunOnTargetDatabases({c1, c2, c3}, ThicknessColumnsWork(QStringLiteral("07"), QStringLiteral("03")), ReplayOptions{}),
                 ReplayResult::Completed);
        QCOMPARE(ExistingColumns(c2, QStringLiteral("aluinfo")), before);
    }

    // The system choice is kept for kind A, but kind P stores "0" even when it is ticked. Only a
    // frame group brings columns, four of them; the test uses the count just to tell some from
    // none.
    void newGroupFansOutUnderOneNumber_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("system");
        QTest::addColumn<QString>("storedSystem");
        QTest::addColumn<int>("columns");
        QTest::newRow("F") << "F" << false << "0" << 4;
        QTest::newRow("A system") << "A" << true << "1" << 0;
        QTest::newRow("P never system") << "P" << true << "0" << 0;
    }
    void newGroupFansOutUnderOneNumber()
    {
        QFETCH(QString, kind);
        QFETCH(bool, system);
        QFETCH(QString, storedSystem);
        QFETCH(int, columns);
        // c2 has groups up to 5 while c1 and c3 end at 2. The new number must be free in all
        // three, so it is 5 + 1 = 6 everywhere, and c1 and c3 skip 3 to 5.
        for (int n = 3; n <= 5; ++n)
            Db::execute(c2, QStringLiteral("insert into alugroup (ag_no,ag_group,ag_desc) values (?,'A','g')"), {n});
        ScriptedPrompt prompt;
        ReplayOptions o;
        o.withRetry = false;
        qint64 number = 0;
        // The quotes and the backslash must come back unchanged from each database.
        const QString name = QStringLiteral("กลุ่ม 'ใหม่' \\ 1");
        QCOMPARE(SaveNewGroup({c1, c2, c3}, kind, name, system, o, &number), ReplayResult::Completed);
        QCOMPARE(number, 6);
        for (const QString &c : {c1, c2, c3}) {
            const auto groups = ReadGroups(c, kind);
            QCOMPARE(groups.back().no, 6);
            QCOMPARE(groups.back().desc, name);
            QCOMPARE(groups.back().system, storedSystem);
            QCOMPARE(groups.back().flag, QStringLiteral("1"));
            // The cost column is named after the kind and number: cf6 must exist for F, while ca6
            // and cp6 must not exist for A and P.
            QCOMPARE(ColumnExists(c, QStringLiteral("alucost"), QStringLiteral("c") + kind.toLower() + QStringLiteral("6")),
                     columns > 0);
        }
        QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
    }

    void newGroupFailureInSecondDatabase()
    {
        // Company 2 has the frame group's cost column already, made by hand with another type: the
        // save stops there.
        Db::execute(c2, QStringLiteral("alter table alucost add column cf3 decimal(5,1) null default 0"));
        ScriptedPrompt prompt;
        ReplayOptions o;
        o.withRetry = false;
        // With groups 1 and 2 in each company the new number is 3, which meets the hand-made cf3
        // in c2. c1 is already complete by then and keeps its save.
        QCOMPARE(SaveNewGroup({c1, c2, c3}, QStringLiteral("F"), QStringLiteral("ฝ้า"), false, o), ReplayResult::Cancelled);
        QCOMPARE(prompt.shown.size(), 2);
        // Where it stands first, then the failure's own box.
        QCOMPARE(prompt.shown[0].text, test::StandsText(err::StandsPartWay, {c1}, {c2, c3}));
        QCOMPARE(prompt.shown[1].title, QStringLiteral("รหัสข้อมูลผิดพลาด"));
        QCOMPARE(count(c1, QStringLiteral("select count(*) from alugroup where ag_no=3")), 1);
        QVERIFY(ColumnExists(c1, QStringLiteral("aluinfo"), QStringLiteral("pf3")));
        QCOMPARE(count(c2, QStringLiteral("select count(*) from alugroup where ag_no=3")), 0);
        // The columns of the failed turn are taken back along with the row, so c2 is left with no
        // pf3.
        QVERIFY(!ColumnExists(c2, QStringLiteral("aluinfo"), QStringLiteral("pf3")));
        QCOMPARE(count(c3, QStringLiteral("select count(*) from alugroup where ag_no=3")), 0);
        // X is not a kind of group, so the save is refused with the invalid value box, even for a
        // single healthy database.
        QCOMPARE(SaveNewGroup({c1}, QStringLiteral("X"), QStringLiteral("?"), false, o), ReplayResult::Cancelled);
        QCOMPARE(prompt.lastTitle(), QStringLiteral("ระบุค่าไม่ถูกต้อง"));
    }

    // The state a turn cut off in the second database leaves (the server went down after the
    // columns, before the row; the undo could not reach it): a retry completes every database,
    // and nothing is there twice.
    void newGroupResumesAHalfWrittenDatabase()
    {
        ScriptedPrompt prompt;
        ReplayOptions o;
        o.withRetry = false;
        // Leaves c2 with the columns of group 3 but no row. Unlike the hand-made cf3 in the test
        // above, these have the expected types, so the save adopts them instead of stopping.
        AddColumns(c2, names::groupColumns(QStringLiteral("F"), 3));
        // The number is still 3, because columns without a row do not use it up; the row therefore
        // joins the columns that are already there.
        QCOMPARE(SaveNewGroup({c1, c2, c3}, QStringLiteral("F"), QStringLiteral("ฝ้า"), false, o), ReplayResult::Completed);
        for (const QString &c : {c1, c2, c3}) {
            QCOMPARE(count(c, QStringLiteral("select count(*) from alugroup where ag_no=3 and ag_desc=?"), {QStringLiteral("ฝ้า")}), 1);
            for (const WideColumn &col : names::groupColumns(QStringLiteral("F"), 3))
                QVERIFY2(ColumnExists(c, col.table, col.name), qPrintable(c + QLatin1Char('.') + col.name));
        }
        QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
    }
};

// Runs without a GUI application, so code under test must not create widgets; its boxes go to
// ScriptedPrompt instead.
QTEST_GUILESS_MAIN(TestReplay)
#include "tst_replay.moc"

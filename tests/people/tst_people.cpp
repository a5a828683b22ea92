// Employees and pay against the real company database: ids, the tree, the month generation, the
// sheet's save by key, the pay summary, the pay settings and the statement's staging.
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <map>
#include "base/Database.h"
#include "base/Errors.h"
#include "base/GridModel.h"
#include "base/ReportData.h"
#include "base/ThaiCalendar.h"
#include "people/Employees.h"
#include "people/PaySettings.h"
#include "people/Stamps.h"
#include "people/Statement.h"
#include "support/ErrorOf.h"
#include "support/ServerCounts.h"
#include "support/TestDb.h"
#include "support/OwnPress.h"

using namespace qv;
using namespace qv::people;
using qv::test::errorOf;
using qv::test::TestDb;

// Follows the pay data from employee to statement. Employees are inserted by SQL or
// InsertEmployee, GenerateMonth gives each of them one stamp a day, the sheets load those stamps
// into a grid, SaveSheet writes the changes back by key, and SummarisePay and StageStatement turn
// them into pay. Most checks read the tables afterwards instead of trusting a return value. Stamps
// have to be generated before a sheet can show anything, which is why so many cases begin with
// GenerateMonth.
class TestPeople : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    QString co;

    // Returns the first column of the first row. Some tests use it to read a stamp number and not
    // a count.
    qint64 count(const QString &sql, const QVariantList &binds = {}) { return Db::scalar(co, sql, binds).toLongLong(); }
    // Empties the tables and puts the pay settings back to 60 an hour and day 2, the values the
    // refused settings cases expect to find unchanged. It updates the settings row and does not
    // create it, so a test that deletes the row has to insert it again.
    void reset()
    {
        // The largest ids given go with the records: each case starts on an empty company.
        db->runSql(co, QStringLiteral("delete from stamp; delete from employee; delete from depart; delete from keymark; "
                                      "update payset set ps_ot=60, ps_term=2 where ps_no='1';"));
    }
    // Employees straight into the table, as a fixture: id, sex, status, department.
    void person(const QString &id, const QString &sex = QStringLiteral("M"), const QString &status = QStringLiteral("0"),
                const QString &dep = QStringLiteral("01"), double rate = 400, const QString &type = QStringLiteral("D"))
    {
        // The insert does not look at the department, so a case can store an employee whose
        // department does not exist. Pay type D is a daily rate and M a monthly one. The name is a
        // fixed word and the id, which makes rows easy to recognise.
        Db::execute(co,
                    QStringLiteral("insert into employee (ep_id, ep_name, ep_dp_id, ep_sex, ep_status, ep_salary, ep_typ_salary) "
                                   "values (?, ?, ?, ?, ?, ?, ?)"),
                    {id, QStringLiteral("คน ") + id, dep, sex, status, rate, type});
    }

private slots:
    void initTestCase()
    {
        db = std::make_unique<TestDb>();
        co = db->company();
        // The tree shows this name on its first root.
        Db::execute(co, QStringLiteral("update company set cp_comp=? where cp_no=1"), {QStringLiteral("ร้านตัวอย่าง")});
    }
    void init() { reset(); }

    void daysInMonth_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("days");
        QTest::newRow("January") << QDate(2024, 1, 15) << 31;
        QTest::newRow("February of a leap year") << QDate(2024, 2, 1) << 29;
        QTest::newRow("February") << QDate(2023, 2, 28) << 28;
        QTest::newRow("April") << QDate(2025, 4, 30) << 30;
        QTest::newRow("December") << QDate(2025, 12, 31) << 31;
        // An invalid date gives 0, not an error and not a full month.
        QTest::newRow("no date") << QDate() << 0;
    }
    void daysInMonth()
    {
        QFETCH(QDate, date);
        QFETCH(int, days);
        QCOMPARE(DaysInMonth(date), days);
    }

    // The sheet's keys over a grid of three data rows (columns 0 to 8).
    void sheetKeys_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("key");
        // Nonzero stands for Shift held down, which turns Tab around.
        QTest::addColumn<int>("shift");
        QTest::addColumn<int>("toRow");
        QTest::addColumn<int>("toCol");
        QTest::newRow("Right") << 1 << 4 << int(gridkey::Right) << 0 << 1 << 5;
        // Columns 3 to 8 form the ring for Right: past the note in 8 it goes on at the site in 3
        // of the next row and skips the columns before it.
        QTest::newRow("Right wraps to the site") << 1 << 8 << int(gridkey::Right) << 0 << 2 << 3;
        // The last cell has no next row, so the cursor stays and does not jump back to the top.
        QTest::newRow("Right stops in the last row") << 3 << 8 << int(gridkey::Right) << 0 << 3 << 8;
        QTest::newRow("Left wraps to the note") << 2 << 3 << int(gridkey::Left) << 0 << 1 << 8;
        QTest::newRow("Left stops in the first row") << 1 << 3 << int(gridkey::Left) << 0 << 1 << 3;
        QTest::newRow("Down stops in the last row") << 3 << 5 << int(gridkey::Down) << 0 << 3 << 5;
        QTest::newRow("Up") << 2 << 5 << int(gridkey::Up) << 0 << 1 << 5;
        // Enter moves as Right does, including the wrap to the next row's site.
        QTest::newRow("Enter") << 1 << 8 << int(gridkey::Enter) << 0 << 2 << 3;
        QTest::newRow("Tab") << 1 << 6 << int(gridkey::Tab) << 0 << 1 << 7;
        // Tab has a route of its own: it leaves the row from column 7 and lands on column 0, where
        // Right would have gone on to column 8.
        QTest::newRow("Tab from the extra goes to the next row's id") << 1 << 7 << int(gridkey::Tab) << 0 << 2 << 0;
        QTest::newRow("Tab from the note stays") << 1 << 8 << int(gridkey::Tab) << 0 << 1 << 8;
        QTest::newRow("Shift+Tab") << 2 << 1 << int(gridkey::Tab) << 1 << 2 << 0;
        QTest::newRow("Shift+Tab at the id stays") << 2 << 0 << int(gridkey::Tab) << 1 << 2 << 0;
    }
    void sheetKeys()
    {
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(int, key);
        QFETCH(int, shift);
        QFETCH(int, toRow);
        QFETCH(int, toCol);
        GridModel grid;
        GridTitle(grid);
        // Row 0 is the title, so four rows give the three data rows the cases refer to.
        grid.setRows(4);
        const GridCell to = StampSheetMove(grid, {row, col}, key, shift);
        QCOMPARE(to.row, toRow);
        QCOMPARE(to.col, toCol);
    }

    void idsGrowThenTakeTheLowestFreeBelowTheirWidth()
    {
        QCOMPARE(NextDepartmentId(co), QStringLiteral("01"));
        QCOMPARE(errorOf([&] { AddDepartment(co, QString()); }), int(err::InvalidValue));  // a name is needed
        QCOMPARE(errorOf([&] { AddDepartment(co, QStringLiteral("  ")); }), int(err::InvalidValue));
        // The refused names used up no id: 01 is still offered.
        QCOMPARE(NextDepartmentId(co), QStringLiteral("01"));
        QCOMPARE(AddDepartment(co, QStringLiteral("ฝ่ายผลิต")), QStringLiteral("01"));
        QCOMPARE(NextDepartmentId(co), QStringLiteral("02"));
        // Employee ids are four digits wide and department ids two, and the zeros in front are
        // part of the id.
        QCOMPARE(NextEmployeeId(co), QStringLiteral("0001"));
        person(QStringLiteral("0099"));
        // The largest id counts, not the number of employees: with 0099 alone stored, the next is
        // 0100.
        QCOMPARE(NextEmployeeId(co), QStringLiteral("0100"));
        QCOMPARE(FollowingEmployeeId(co), QStringLiteral("0100"));
        // Past the width, the lowest id nobody holds (a full list: tst_keyranges).
        person(QStringLiteral("9999"));
        // 9999 + 1 no longer fits in four digits, so the search starts again from the bottom,
        // where 0001 is free.
        QCOMPARE(NextEmployeeId(co), QStringLiteral("0001"));
        Db::execute(co, QStringLiteral("insert into depart values ('99', 'x')"));
        // 99 is the widest department id and 01 is taken, so the lowest free one is 02.
        QCOMPARE(AddDepartment(co, QStringLiteral("y")), QStringLiteral("02"));
        QCOMPARE(count(QStringLiteral("select count(*) from depart")), 3);
    }

    void insertNeedsADepartmentAndNeverReusesAnId()
    {
        Employee e;
        e.name = QStringLiteral("สมศรี");
        e.departId = QStringLiteral("01");
        // With no departments at all the code is 122. Once there is one, an unknown department
        // gives InvalidValue instead, so the two situations can be told apart.
        QCOMPARE(errorOf([&] { InsertEmployee(co, e); }), 122);
        AddDepartment(co, QStringLiteral("ฝ่ายผลิต"));
        e.departId = QStringLiteral("07");
        QCOMPARE(errorOf([&] { InsertEmployee(co, e); }), int(err::InvalidValue));
        QCOMPARE(count(QStringLiteral("select count(*) from employee")), 0);

        // Two clerks who were both shown "0001" store two people, not one row twice.
        e.departId = QStringLiteral("01");
        e.sex = QStringLiteral("F");
        e.salary = 1500;
        // The quote and the backslash have to come back unchanged, which they would not if the
        // name were pasted into the statement.
        e.name = QStringLiteral("O'Brien \\ ทดสอบ");
        // The record carries no id of its own. The insert draws one and returns it, so storing the
        // same record twice gives 0001 and 0002.
        QCOMPARE(InsertEmployee(co, e), QStringLiteral("0001"));
        QCOMPARE(InsertEmployee(co, e), QStringLiteral("0002"));
        const auto back = LoadEmployee(co, QStringLiteral("0001"));
        QVERIFY(back);
        QCOMPARE(back->name, e.name);
        QCOMPARE(back->sex, QStringLiteral("F"));
        QCOMPARE(back->salary, 1500.0);
    }

    void editStoresEveryColumnButTheId()
    {
        AddDepartment(co, QStringLiteral("ฝ่ายผลิต"));
        AddDepartment(co, QStringLiteral("ฝ่ายติดตั้ง"));
        // The fixture's values differ from those set below, so each comparison after the update
        // shows a real change.
        person(QStringLiteral("0001"));
        Employee e = *LoadEmployee(co, QStringLiteral("0001"));
        e.name = QStringLiteral("ชื่อใหม่");
        e.departId = QStringLiteral("02");
        e.sex = QStringLiteral("F");
        e.salary = 1234.5;
        e.status = QStringLiteral("1");
        UpdateEmployee(co, e, QStringLiteral("tester"));
        const Employee back = *LoadEmployee(co, QStringLiteral("0001"));
        QCOMPARE(back.name, e.name);
        QCOMPARE(back.departId, QStringLiteral("02"));
        QCOMPARE(back.sex, QStringLiteral("F"));
        QCOMPARE(back.salary, 1234.5);
        QCOMPARE(back.status, QStringLiteral("1"));
        // The id is the key that the update searches by and not a value that it changes. No row
        // has 0042, so nothing is written and the miss is reported.
        e.id = QStringLiteral("0042");
        QCOMPARE(errorOf([&] { UpdateEmployee(co, e, QStringLiteral("tester")); }), int(err::RecordNotFound));
    }

    void rate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isNumber");
        QTest::addColumn<double>("value");
        QTest::newRow("as shown") << "1,500.00" << true << 1500.0;
        QTest::newRow("plain") << "450.5" << true << 450.5;
        // An empty text is no number. Reading it as 0 would store a rate of nothing for a field
        // left blank.
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("letters") << "abc" << false << 0.0;
        QTest::newRow("two points") << "1.2.3" << false << 0.0;
    }
    void rate()
    {
        QFETCH(QString, text);
        QFETCH(bool, isNumber);
        QFETCH(double, value);
        // The result is optional, so the value may be read only when there is one.
        const auto r = ParseRate(text);
        QCOMPARE(bool(r), isNumber);
        if (r)
            QCOMPARE(*r, value);
    }

    // Six employees cover the ways to be placed: two are shown in a department, one among the
    // leavers, and three appear nowhere because of their sex, department or status.
    void treeShowsDepartmentsAndLeaversApart()
    {
        AddDepartment(co, QStringLiteral("ฝ่ายผลิต"));
        AddDepartment(co, QStringLiteral("ฝ่ายติดตั้ง"));
        person(QStringLiteral("0001"), QStringLiteral("M"), QStringLiteral("0"), QStringLiteral("02"));
        person(QStringLiteral("0002"), QStringLiteral("F"), QStringLiteral("0"), QStringLiteral("01"));
        person(QStringLiteral("0003"), QStringLiteral("X"), QStringLiteral("0"), QStringLiteral("01"));  // nowhere
        person(QStringLiteral("0004"), QStringLiteral("F"), QStringLiteral("0"), QStringLiteral("09"));  // no department
        person(QStringLiteral("0005"), QStringLiteral("M"), QStringLiteral("1"), QStringLiteral("01"));
        person(QStringLiteral("0006"), QStringLiteral("M"), QStringLiteral("2"), QStringLiteral("01"));  // nowhere
        const auto roots = EmployeeTree(co);
        QCOMPARE(int(roots.size()), 2);
        // The first root holds the departments with the people working there, the second the
        // people whose status is 1.
        QCOMPARE(roots[0].key, QStringLiteral("Shop"));
        QCOMPARE(roots[0].text, QStringLiteral("ร้านตัวอย่าง"));
        QCOMPARE(int(roots[0].children.size()), 2);
        const auto &first = roots[0].children[0];
        QCOMPARE(first.key, QStringLiteral("Depart1"));
        // Department 01 has three employees with status 0 or 1 and one with 2, but only 0002 is
        // shown under it: 0003 has an unknown sex, 0005 has left and 0006 has a status that the
        // tree does not place.
        QCOMPARE(int(first.children.size()), 1);
        QCOMPARE(first.children[0].text, QStringLiteral("0002 คน 0002"));
        QCOMPARE(first.children[0].picture, TreeNode::Picture::Female);
        // The count goes on over the person shown nowhere.
        QCOMPARE(roots[0].children[1].children[0].key, QStringLiteral("Member3"));
        QCOMPARE(roots[0].children[1].children[0].text, QStringLiteral("0001 คน 0001"));
        QCOMPARE(roots[1].key, QStringLiteral("Out"));
        QCOMPARE(int(roots[1].children.size()), 1);
        QCOMPARE(roots[1].children[0].text, QStringLiteral("0005 คน 0005"));
    }

    void generationMakesEachMonthOnce()
    {
        // With nobody to make stamps for, the outcome is 121 and the table stays empty.
        QCOMPARE(GenerateMonth(co, QDate(2024, 3, 10)).outcome, 121);
        QCOMPARE(count(QStringLiteral("select count(*) from stamp")), 0);
        // They are inserted out of order, so the stamp numbers checked below prove that generation
        // goes by employee id.
        person(QStringLiteral("0003"));
        person(QStringLiteral("0001"));
        person(QStringLiteral("0002"));
        person(QStringLiteral("0009"), QStringLiteral("M"), QStringLiteral("1"));
        const Generation g = GenerateMonth(co, QDate(2024, 3, 10));
        QCOMPARE(g.outcome, 120);
        // Three working employees times 31 days make 93. The fourth has status 1 and gets no rows.
        QCOMPARE(g.rows, 93);
        // Consecutive numbers from 1, employee by employee, days 01 to 31 in order.
        QCOMPARE(count(QStringLiteral("select st_no from stamp where st_ep_id='0001' and st_date='2024-03-01'")), 1);
        // The last day of the last employee carries the last number, 3 x 31 = 93.
        QCOMPARE(count(QStringLiteral("select st_no from stamp where st_ep_id='0003' and st_date='2024-03-31'")), 93);
        QCOMPARE(count(QStringLiteral("select count(*) from stamp where st_ep_id='0009'")), 0);
        // A second run, from another day of the month: everybody has rows, nothing is made.
        const Generation again = GenerateMonth(co, QDate(2024, 3, 28));
        QCOMPARE(again.outcome, 0);
        QCOMPARE(count(QStringLiteral("select count(*) from stamp")), 93);
        // February of a leap year; a newcomer of March gets March alone, numbered on.
        QCOMPARE(GenerateMonth(co, QDate(2024, 2, 5)).rows, 87);
        person(QStringLiteral("0004"));
        QCOMPARE(GenerateMonth(co, QDate(2024, 3, 1)).rows, 31);
        // The newcomer's March starts at 93 + 87 + 1 = 181, although it belongs to an earlier
        // month than the stamps just before it. Numbers follow the order of making, not the date.
        QCOMPARE(count(QStringLiteral("select min(st_no) from stamp where st_ep_id='0004'")), 93 + 87 + 1);
    }

    // A month goes to the server in a few requests and a few statements, not one per employee: 3
    // employees and 250 (three requests' worth, a statement each) cost nearly the same, as the
    // server counts them too, and the numbers run on unbroken across them, the next draw after
    // the last.
    void generationSendsAFewRequestsWhateverTheEmployees()
    {
        person(QStringLiteral("0001"));
        person(QStringLiteral("0002"));
        person(QStringLiteral("0003"));
        // The counted run is the small one: 3 x 30 = 90 stamps.
        const test::Exchanges few = test::ExchangesOf(co, [&] { QCOMPARE(GenerateMonth(co, QDate(2024, 4, 1)).rows, 90); });
        for (int i = 4; i <= 250; ++i)
            person(QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')));
        // The first three already have their April, so this run makes stamps for the 247 new
        // employees only, 247 x 30 = 7410.
        const test::Exchanges many = test::ExchangesOf(co, [&] { QCOMPARE(GenerateMonth(co, QDate(2024, 4, 1)).rows, 247 * 30); });
        // Two more exchanges than the small run are allowed, because the larger batch is split. A
        // request for each employee would add more than two hundred.
        QVERIFY2(many.sent <= few.sent + 2, qPrintable(few.text() + QStringLiteral(" / ") + many.text()));
        QVERIFY2(many.server <= few.server + 2, qPrintable(few.text() + QStringLiteral(" / ") + many.text()));
        QCOMPARE(count(QStringLiteral("select count(distinct st_no) from stamp")), 250 * 30);
        // The distance from the lowest to the highest number equals the 7500 distinct numbers
        // counted above, so there is no gap between the batches.
        QCOMPARE(count(QStringLiteral("select max(st_no) - min(st_no) + 1 from stamp")), 250 * 30);
        // The last employee starts after 249 full months of 30 days: 7470 + 1 = 7471.
        QCOMPARE(count(QStringLiteral("select min(st_no) from stamp where st_ep_id='0250' and st_date='2024-04-01'")),
                 249 * 30 + 1);
        person(QStringLiteral("0251"));
        QCOMPARE(GenerateMonth(co, QDate(2024, 4, 1)).rows, 30);
        QCOMPARE(count(QStringLiteral("select min(st_no) from stamp where st_ep_id='0251'")), 250 * 30 + 1);
    }

    void generationGoesPastTheOldSixteenBitLimit()
    {
        person(QStringLiteral("0001"));
        // The stamp belongs to an id with no employee row. It is there to raise the highest number
        // to 32767, so the new ones run from 32768 to 32797.
        Db::execute(co, QStringLiteral("insert into stamp (st_no, st_ep_id, st_date) values (32767, '0009', '2020-01-01')"));
        QCOMPARE(GenerateMonth(co, QDate(2024, 4, 1)).rows, 30);
        QCOMPARE(count(QStringLiteral("select max(st_no) from stamp")), 32767 + 30);
    }

    // Covers the path of a sheet: load fills the grid and the record of what was read, edits go
    // into the grid or through KeepTypedAmount, and the save compares them. The second half mixes
    // a good row with a failing one and expects neither to be stored.
    void saveWritesEachRowByItsKeyOrNothing()
    {
        person(QStringLiteral("0001"));
        person(QStringLiteral("0002"));
        GenerateMonth(co, QDate(2024, 5, 1));
        // The first pass shows 2567 and the second 2024 for the same day. The save works by the
        // stamp's key, so the calendar on screen makes no difference to what is written.
        for (bool buddhist : {true, false}) {
            GridModel grid;
            SheetRead read;
            QCOMPARE(LoadDaySheet(co, QDate(2024, 5, 7), buddhist, grid, &read), 2);
            QCOMPARE(grid.text(1, col::Date), buddhist ? QStringLiteral("07/05/2567") : QStringLiteral("07/05/2024"));
            // Each pass changes both rows: the last leaves 1,234.50.
            KeepTypedAmount(read, grid.text(1, col::Key), col::Ot, Fixed::fromDouble(buddhist ? 1000 : 1234.5));
            grid.setText(2, col::Site, QStringLiteral("หน้างาน 'A' ") + QString::number(buddhist));
            QCOMPARE(SaveSheet(co, grid, read, QStringLiteral("tester")), 2);
            // Saved as shown: a second press has nothing to write.
            QCOMPARE(SaveSheet(co, grid, read, QStringLiteral("tester")), 0);
        }
        QCOMPARE(Db::scalar(co, QStringLiteral("select st_ot from stamp where st_ep_id='0001' and st_date='2024-05-07'")).toDouble(),
                 1234.5);

        GridModel grid;
        SheetRead read;
        LoadDaySheet(co, QDate(2024, 5, 8), true, grid, &read);
        // Row 1 is a valid change. It must be undone when row 2 fails.
        grid.setText(1, col::Site, QStringLiteral("ไม่ควรถูกบันทึก"));
        // The amount a save writes is the number kept, never the cell's text read again.
        grid.setText(2, col::Work, QStringLiteral("12abc"));
        KeepTypedAmount(read, grid.text(2, col::Key), col::Work, Fixed::fromDouble(1));
        // The site is a text column, so no amount can be kept for it.
        QCOMPARE(errorOf([&] { KeepTypedAmount(read, grid.text(2, col::Key), col::Site, Fixed()); }), int(err::InvalidValue));
        // The amounts are copied to a key that no stamp has, and the cell below gets the same key.
        // The save then finds its amounts and fails only when the record turns out to be missing.
        read.amounts.insert(QStringLiteral("999999"), read.amounts.value(grid.text(2, col::Key)));
        grid.setText(2, col::Key, QStringLiteral("999999"));
        QCOMPARE(errorOf([&] { SaveSheet(co, grid, read, QStringLiteral("tester")); }), int(err::RecordNotFound));
        // No site was stored for that day, so the valid row 1 went back together with the failing
        // row.
        QCOMPARE(count(QStringLiteral("select count(*) from stamp where st_site<>'' and st_date='2024-05-08'")), 0);
    }

    // A save sends the rows changed as one statement: what it costs the server is the same for a
    // sheet of two rows as for one of sixty, and every row holds what was kept for it.
    void saveCostDoesNotGrowWithRows()
    {
        // Holds the cost by number of rows, to compare the two sheets once both have run.
        std::map<int, test::Exchanges> byRows;
        for (const int rows : {2, 60}) {
            // The second round needs empty tables, since it creates employee 0001 again.
            reset();
            for (int i = 1; i <= rows; ++i)
                person(QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')));
            GenerateMonth(co, QDate(2024, 5, 1));
            GridModel grid;
            SheetRead read;
            QCOMPARE(LoadDaySheet(co, QDate(2024, 5, 7), true, grid, &read), rows);
            for (int r = 1; r <= rows; ++r) {
                grid.setText(r, col::Site, QStringLiteral("ไซต์ %1").arg(r));
                // Each row gets a different amount, 1.25, 2.25 and so on, so values written to the
                // wrong row would show. A quarter is exact in binary, so the comparison needs no
                // tolerance.
                KeepTypedAmount(read, grid.text(r, col::Key), col::Pay, Fixed::fromDouble(r + 0.25));
            }
            byRows[rows] = test::ExchangesOf(co, [&] { QCOMPARE(SaveSheet(co, grid, read, QStringLiteral("tester")), rows); });
            // The expected values are worked out from the employee id: 0007 must have 7.25 and
            // site number 7. The count has to reach the number of rows, so one mismatch is enough
            // to fail.
            QCOMPARE(count(QStringLiteral("select count(*) from stamp where st_date='2024-05-07' and st_pay = "
                                          "cast(st_ep_id as unsigned) + 0.25 and st_site = concat('ไซต์ ', cast(st_ep_id as unsigned))")),
                     qint64(rows));
        }
        // The costs must be equal, with no allowance for the larger sheet. The message lists sent
        // and server counts for both.
        QVERIFY2(byRows[2] == byRows[60], qPrintable(QStringLiteral("%1/%2 against %3/%4").arg(byRows[2].sent).arg(byRows[2].server)
                                                          .arg(byRows[60].sent).arg(byRows[60].server)));
    }

    void daySheetLeavesLeaversOut()
    {
        person(QStringLiteral("0001"));
        person(QStringLiteral("0002"));
        GenerateMonth(co, QDate(2024, 6, 1));
        // The status changes after the month was made, so this employee still has stamps. The day
        // sheet has to leave them out by the employee's status.
        Db::execute(co, QStringLiteral("update employee set ep_status='1' where ep_id='0002'"));
        GridModel grid;
        QCOMPARE(LoadDaySheet(co, QDate(2024, 6, 3), true, grid), 1);
        QCOMPARE(grid.text(1, col::Id), QStringLiteral("0001"));
        // July was not generated. Loading a day does not create stamps, and the rows of the
        // earlier load are cleared down to the title.
        QCOMPARE(LoadDaySheet(co, QDate(2024, 7, 3), true, grid), 0);
        QCOMPARE(grid.rows(), 1);
    }

    // The worked example: 400 a day, 22 full days and a half, advances 1,000, 10 hours of overtime
    // at 60, extras 500: 400 x 22.5 - 1000 + 600 + 500 = 9100.
    void paySummary_data()
    {
        QTest::addColumn<QString>("payType");
        QTest::addColumn<double>("rate");
        // The rate is per day or per month, as payType says. For a monthly rate the days worked
        // appear in the text but do not change the pay.
        QTest::addColumn<QString>("text");
        QTest::newRow("daily") << "D" << 400.0
                               << " ทำงาน 22.5/31 วัน : เงินเบิก/หัก 1000 บาท : ทำงานนอกเวลา 10 ชั่วโมง คิดเป็นเงิน 600 บาท : "
                                  "เงินเพิ่ม 500 บาท ::: รวมยอดรับจริง 9100 บาท";
        // A monthly rate is the month's pay: 15000 - 1000 + 600 + 500.
        QTest::newRow("monthly") << "M" << 15000.0
                                 << " ทำงาน 22.5/31 วัน : เงินเบิก/หัก 1000 บาท : ทำงานนอกเวลา 10 ชั่วโมง คิดเป็นเงิน 600 บาท : "
                                    "เงินเพิ่ม 500 บาท ::: รวมยอดรับจริง 15100 บาท";
        // 20.25 a day for 22.5 days is 455.625: the pay is shown to the satang as the statement
        // prints it, 455.625 - 1000 + 600 + 500 = 555.625 -> 555.63 (not 555.625).
        QTest::newRow("half a satang") << "D" << 20.25
                                       << " ทำงาน 22.5/31 วัน : เงินเบิก/หัก 1000 บาท : ทำงานนอกเวลา 10 ชั่วโมง คิดเป็นเงิน 600 บาท : "
                                          "เงินเพิ่ม 500 บาท ::: รวมยอดรับจริง 555.63 บาท";
    }
    void paySummary()
    {
        QFETCH(QString, payType);
        QFETCH(double, rate);
        QFETCH(QString, text);
        person(QStringLiteral("0001"), QStringLiteral("M"), QStringLiteral("0"), QStringLiteral("01"), rate, payType);
        GenerateMonth(co, QDate(2024, 3, 1));
        // Builds the example: 22 days of 1 and one of 0.5 make 22.5, and 2 hours on each of 5 days
        // make 10. In this table st_pay holds the advance that is taken off and st_loan the extra
        // that is added, so the two must not be swapped.
        db->runSql(co, QStringLiteral("update stamp set st_work=1 where day(st_date)<=22;"
                                      "update stamp set st_work=0.5 where day(st_date)=23;"
                                      "update stamp set st_pay=1000 where day(st_date)=5;"
                                      "update stamp set st_ot=2 where day(st_date) between 1 and 5;"
                                      "update stamp set st_loan=500 where day(st_date)=30;"));
        GridModel grid;
        SheetRead read;
        // The tree's text is passed in as it stands. The id is taken from its front and the rest
        // becomes the name in the grid, with the space between them still in front.
        const MonthView v = LoadMonthView(co, QStringLiteral("0001 คน 0001"), QDate(2024, 3, 17), true, grid, &read);
        QCOMPARE(v.rows, 31);
        QCOMPARE(grid.text(1, col::Name), QStringLiteral(" คน 0001"));
        // Rate and pay type come from the loaded view and the overtime rate from the settings,
        // which reset put at 60: 10 x 60 = 600.
        const PaySummary s = SummarisePay(grid, read, v.rate, v.payType, OvertimeRate(co));
        QCOMPARE(s.text, text);
    }

    void emptyMonthPaysNothing()
    {
        person(QStringLiteral("0001"));
        GridModel grid;
        SheetRead read;
        // The employee exists but August has no stamps, so the view has no rows and is not an
        // error. With no days worked a daily rate pays nothing.
        const MonthView v = LoadMonthView(co, QStringLiteral("0001 คน 0001"), QDate(2024, 8, 1), true, grid, &read);
        QCOMPARE(v.rows, 0);
        const PaySummary s = SummarisePay(grid, read, v.rate, v.payType, 60);
        QCOMPARE(s.net, 0.0);
        QCOMPARE(s.days, 0);
        // An employee not (or no longer) stored is named as gone, not as a wrong material spec.
        QCOMPARE(errorOf([&] { LoadMonthView(co, QStringLiteral("0077 x"), QDate(2024, 8, 1), true, grid); }),
                 int(err::RecordNotFound));
    }

    void overtimeRate_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("error");
        // For a refused entry this is the 60 that reset put there, so the case also proves that
        // nothing was written.
        QTest::addColumn<double>("stored");
        QTest::newRow("plain") << "75" << 0 << 75.0;
        // The thousands separator is accepted, so a rate can be saved again in the form in which
        // it is shown.
        QTest::newRow("as shown") << "1,234.50" << 0 << 1234.5;
        QTest::newRow("empty") << "" << int(err::InvalidValue) << 60.0;
        QTest::newRow("letters") << "abc" << int(err::InvalidValue) << 60.0;
        // The text begins with a digit. The whole of it must be a number, so it is refused and not
        // cut down to 1.
        QTest::newRow("a statement") << "1 where 1=1; drop table payset" << int(err::InvalidValue) << 60.0;
        QTest::newRow("negative") << "-5" << int(err::InvalidValue) << 60.0;
    }
    void overtimeRate()
    {
        QFETCH(QString, typed);
        QFETCH(int, error);
        QFETCH(double, stored);
        qint64 read = 0;
        // The load fills read, and the save gets it back, so the load has to come first.
        LoadOvertimeRate(co, &read);
        WriteToken press;
        QCOMPARE(errorOf([&] { SaveOvertimeRate(co, typed, read, QStringLiteral("U01"), press); }), error);
        QCOMPARE(*LoadOvertimeRate(co), stored);
    }

    void payTermDay_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("stored");
        QTest::newRow("listed") << "15" << 0 << 15;
        // The day may be typed as well as chosen, and the limits are 1 and 31, both included.
        QTest::newRow("typed past the list") << "31" << 0 << 31;
        QTest::newRow("zero") << "0" << int(err::InvalidValue) << 2;
        QTest::newRow("past a month") << "32" << int(err::InvalidValue) << 2;
        // A day has to be whole; 1.5 is refused and not rounded.
        QTest::newRow("fraction") << "1.5" << int(err::InvalidValue) << 2;
        QTest::newRow("a statement") << "1, ps_ot=0" << int(err::InvalidValue) << 2;
    }
    void payTermDay()
    {
        QFETCH(QString, typed);
        QFETCH(int, error);
        QFETCH(int, stored);
        qint64 read = 0;
        LoadPayTermDay(co, &read);
        WriteToken press;
        QCOMPARE(errorOf([&] { SavePayTermDay(co, typed, read, QStringLiteral("U01"), press); }), error);
        QCOMPARE(*LoadPayTermDay(co), stored);
    }

    void settingsWithoutTheirRowReportIt()
    {
        Db::execute(co, QStringLiteral("delete from payset"));
        // Loading without the row gives an empty result, while both saves and OvertimeRate raise
        // NoCurrentRow. A caller that only shows the setting can go on; one that needs it cannot.
        QVERIFY(!LoadOvertimeRate(co));
        WriteToken press;
        QCOMPARE(errorOf([&] { SaveOvertimeRate(co, QStringLiteral("75"), 0, QStringLiteral("U01"), press); }), int(err::NoCurrentRow));
        QCOMPARE(errorOf([&] { SavePayTermDay(co, QStringLiteral("5"), 0, QStringLiteral("U01"), press); }), int(err::NoCurrentRow));
        QCOMPARE(errorOf([&] { OvertimeRate(co); }), int(err::NoCurrentRow));
        // The row has to go back because reset only updates it, and the tests that follow need its
        // values.
        Db::execute(co, QStringLiteral("insert into payset values ('1', 60, 2)"));
    }

    void statementStagesEveryStampWithItsEmployee()
    {
        QTemporaryDir dir;
        // The report database has to be set up in the folder before it can be opened. An empty
        // text from ensure means success.
        QVERIFY(ReportData::ensure(dir.path()).isEmpty());
        QSqlDatabase report = ReportData::connection(dir.path());
        person(QStringLiteral("0001"), QStringLiteral("M"), QStringLiteral("0"), QStringLiteral("01"), 15000, QStringLiteral("M"));
        person(QStringLiteral("0002"));
        person(QStringLiteral("0003"));
        GenerateMonth(co, QDate(2024, 3, 1));
        // 0003 leaves after March; 0004 starts in April.
        Db::execute(co, QStringLiteral("update employee set ep_status='1' where ep_id='0003'"));
        // This employee comes after the month was made and has no stamps, but is still staged: the
        // staged employees are all four and the stamps are those of three, 3 x 31 = 93.
        person(QStringLiteral("0004"));
        // The 9th only names the month. The dates checked at the end run from the 1st to the 31st.
        const StagedStatement staged = StageStatement(co, report, QDate(2024, 3, 9));
        QCOMPARE(staged.stamps, 93);
        QCOMPARE(staged.employees, 4);
        QSqlQuery q(report);
        // Looks for staged stamps without an employee. The leaver 0003 still has a March, so
        // leaving out people with status 1 would make this count 31 and not 0.
        QVERIFY(q.exec(QStringLiteral("select count(*) from stamp s where not exists "
                                      "(select 1 from employee e where e.ep_id=s.st_ep_id)")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 0);
        // The staged employee carries the pay type as a word, so the report can print it without
        // knowing the letter M.
        QVERIFY(q.exec(QStringLiteral("select ep_typ_word from employee where ep_id='0001'")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("เดือน"));
        // The overtime rate is staged as well, which lets the statement work from the report
        // database alone.
        QVERIFY(q.exec(QStringLiteral("select ps_ot from overtime")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toDouble(), 60.0);
        QVERIFY(q.exec(QStringLiteral("select min(st_date), max(st_date) from stamp")));
        QVERIFY(q.next());
        // Dates are staged as year, month and day text, so the smallest and largest texts are also
        // the first and last days.
        QCOMPARE(q.value(0).toString(), QStringLiteral("2024-03-01"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("2024-03-31"));
    }
};

// Grids are used here as data models without a window, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestPeople)
#include "tst_people.moc"

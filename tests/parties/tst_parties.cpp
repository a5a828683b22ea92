// Customers and suppliers against the real company database: numbers, codes, the entry checks,
// the search pattern and the removal of a customer with its stored jobs.
#include <QtTest>
#include <thread>
#include "base/Database.h"
#include "base/Errors.h"
#include "base/RecordVersion.h"
#include "parties/Customers.h"
#include "parties/Suppliers.h"
#include "support/ErrorOf.h"
#include "support/TestDb.h"
#include "support/OwnPress.h"

using namespace qv;
using namespace qv::parties;
using qv::test::errorOf;
using qv::test::TestDb;

// Checks the customer and supplier calls by what they leave in the tables. A case starts from
// empty tables, adds rows either by SQL, where chosen numbers and gaps are needed, or through
// AddCustomer and AddSupplier, and then counts or reads back. Refusals are checked twice, by their
// error code and by the row count, because a refused entry must leave nothing behind.
class TestParties : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    QString co;

    // Returns the first column of the first row as a number.
    qint64 count(const QString &sql, const QVariantList &binds = {}) { return Db::scalar(co, sql, binds).toLongLong(); }
    // Writes a customer past the entry checks, with a number of the test's choosing. The tax text
    // is TAX and the code, so a later comparison shows whose row was read.
    void customerRow(int no, const QString &code, const QString &name = QString())
    {
        Db::execute(co, QStringLiteral("insert into customer (cs_no, cs_id, cs_name, cs_tax) values (?, ?, ?, ?)"),
                    {no, code, name.isEmpty() ? QStringLiteral("ลูกค้า ") + code : name, QStringLiteral("TAX") + code});
    }
    void job(int no, const QString &code)
    {
        Db::execute(co, QStringLiteral("insert into jobhist (jh_no, jh_cs_id, jh_profile) values (?, ?, '')"), {no, code});
    }
    // An entry that AddCustomer accepts as it stands. A test changes one field of it, so a refusal
    // can be put down to that field.
    static Customer entry(const QString &code)
    {
        Customer c;
        c.code = code;
        c.name = QStringLiteral("สมชาย");
        c.taxId = QStringLiteral("1234567890123");
        return c;
    }

private slots:
    void initTestCase()
    {
        // Made without the argument the job history tests pass; the cases here bring their own
        // customers and suppliers.
        db = std::make_unique<TestDb>();
        co = db->company();
    }
    // The largest numbers given go with the records: each case starts on an empty company.
    void init() { db->runSql(co, QStringLiteral("delete from jobhist; delete from customer; delete from supplier; delete from keymark;")); }

    void numbersFollowTheLargest()
    {
        QCOMPARE(AddCustomer(co, entry(QStringLiteral("A"))), 1);
        customerRow(2, QStringLiteral("B"));
        customerRow(5, QStringLiteral("C"));
        // The next number is the largest plus one, 5 + 1 = 6. The gap at 3 and 4 is not filled.
        QCOMPARE(AddCustomer(co, entry(QStringLiteral("D"))), 6);
        // Code B exists already, so the entry is refused with 129. The count stays at A, B, C and
        // D, and the next customer gets 7: the refused one used up no number.
        QCOMPARE(errorOf([&] { AddCustomer(co, entry(QStringLiteral("B"))); }), 129);
        QCOMPARE(count(QStringLiteral("select count(*) from customer")), 4);
        // A code with a leading space is a different code, stored as typed.
        QCOMPARE(AddCustomer(co, entry(QStringLiteral(" B"))), 7);
        QCOMPARE(Db::scalar(co, QStringLiteral("select cs_id from customer where cs_no=7")).toString(), QStringLiteral(" B"));
    }

    void entryChecks_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("bill");
        QTest::addColumn<QString>("tempered");
        QTest::addColumn<int>("error");
        // A code of spaces counts as blank, although a leading space before other characters is
        // kept as typed.
        QTest::newRow("blank code") << "  " << "0" << "0" << 100;
        QTest::newRow("two points") << "X" << "1.2.3" << "0" << 100;
        QTest::newRow("empty bill discount") << "X" << "" << "0" << 100;
        // Both discounts are percents, refused alike, naming the discount and 0 to 100.
        QTest::newRow("letters in tempered") << "X" << "5" << "ab" << 100;
        QTest::newRow("empty tempered") << "X" << "5" << "" << 100;
        QTest::newRow("tempered past 100") << "X" << "5" << "101" << 100;
        // A comma is not read as a decimal point, nor dropped to make 15.
        QTest::newRow("comma no grouping") << "X" << "1,5" << "0" << 100;
        QTest::newRow("quote in bill") << "X" << "5'" << "0" << 100;
    }
    void entryChecks()
    {
        QFETCH(QString, code);
        QFETCH(QString, bill);
        QFETCH(QString, tempered);
        QFETCH(int, error);
        Customer c = entry(code);
        c.billDiscount = bill;
        c.temperedDiscount = tempered;
        QCOMPARE(errorOf([&] { AddCustomer(co, c); }), error);
        // The checks come before the insert, so no row may exist after a refusal.
        QCOMPARE(count(QStringLiteral("select count(*) from customer")), 0);
    }

    void editKeepsCodeAndPicture()
    {
        customerRow(1, QStringLiteral("A"));
        customerRow(4, QStringLiteral("B"));
        // The picture is set by SQL and the edit below does not touch it. An update that wrote an
        // empty picture back would be caught here.
        Db::execute(co, QStringLiteral("update customer set cs_image=? where cs_no=4"), {QByteArray("PIC")});
        Customer c = ListCustomers(co, QStringLiteral("B")).at(0);
        // The changed code must not be stored. UpdateCustomer finds the row by its number, and the
        // code stays B while the discount becomes 5.00.
        c.code = QStringLiteral("CHANGED");
        c.billDiscount = QStringLiteral("5");
        UpdateCustomer(co, c, QStringLiteral("admin"));
        QCOMPARE(Db::scalar(co, QStringLiteral("select concat(cs_id,'|',cs_dis,'|',cs_tax) from customer where cs_no=4")).toString(),
                 QStringLiteral("B|5.00|TAXB"));
        QCOMPARE(c.number, 4);
        QCOMPARE(CustomerPicture(co, c), QByteArray("PIC"));
        // Customer 1 shows that the update was limited to a single row.
        QCOMPARE(Db::scalar(co, QStringLiteral("select cs_dis from customer where cs_no=1")).toDouble(), 0.0);
        // No row has number 99, and an update that matches nothing is reported instead of passing
        // in silence.
        c.number = 99;
        QCOMPARE(errorOf([&] { UpdateCustomer(co, c, QStringLiteral("admin")); }), err::RecordNotFound);
    }

    void searchBindsThePattern()
    {
        customerRow(1, QStringLiteral("A"), QStringLiteral("สมชาย"));
        customerRow(2, QStringLiteral("B"), QStringLiteral("O'Brien 50%"));
        customerRow(3, QStringLiteral("C"), QStringLiteral("วิชัย"));
        QCOMPARE(ListCustomers(co, QStringLiteral("สม")).size(), size_t(1));
        // A quote in the search text is plain data. Pasted into the statement it would end the
        // text early.
        QCOMPARE(ListCustomers(co, QStringLiteral("O'B")).at(0).code, QStringLiteral("B"));
        // Were the percent sign taken literally, only the second customer would match; as a
        // wildcard it finds all three.
        QCOMPARE(ListCustomers(co, QStringLiteral("%")).size(), size_t(3));  // a typed % stays a wildcard
        QCOMPARE(ListCustomers(co, QString()).size(), size_t(3));
        QVERIFY(ListCustomers(co, QStringLiteral("zzz")).empty());
    }

    void deleteTakesTheJobsOnly()
    {
        for (int i = 1; i <= 5; ++i) {
            customerRow(i, QString::number(i));
            job(i * 10, QString::number(i));
        }
        // Customer 3 has two jobs, 30 and 31, so of six jobs four remain after the delete.
        job(31, QStringLiteral("3"));
        // This table also holds the code of customer 3, yet its row must stay: the delete reaches
        // the stored jobs and no further.
        Db::execute(co, QStringLiteral("create table if not exists jobsale_probe (js_cs_id varchar(20))"));
        Db::execute(co, QStringLiteral("insert into jobsale_probe values ('3')"));
        for (const Customer &c : ListCustomers(co))
            if (c.code == QLatin1String("3")) DeleteCustomer(co, c);
        QCOMPARE(count(QStringLiteral("select count(*) from customer")), 4);
        QCOMPARE(count(QStringLiteral("select count(*) from jobhist where jh_cs_id='3'")), 0);
        QCOMPARE(count(QStringLiteral("select count(*) from jobhist")), 4);
        QCOMPARE(count(QStringLiteral("select count(*) from jobsale_probe")), 1);
    }

    void twoDesktopsNeverShareANumber()
    {
        customerRow(1, QStringLiteral("A"));
        // Each thread writes to its own element and the test reads them after both joins, so the
        // vectors need no lock. The comparisons stay in the main thread.
        std::vector<int> numbers(2);
        std::vector<int> errors(2);
        std::vector<std::thread> t;
        for (int i = 0; i < 2; ++i)
            t.emplace_back([&, i] {
                errors[i] = errorOf([&] { numbers[i] = AddCustomer(co, entry(QStringLiteral("N%1").arg(i))); });
            });
        for (auto &th : t) th.join();
        QCOMPARE(errors[0] + errors[1], 0);
        // Number 1 is taken, so the two threads must get 2 and 3 in either order, and 2 + 3 = 5.
        // The distinct count would expose a shared number.
        QCOMPARE(numbers[0] + numbers[1], 5);
        QCOMPARE(count(QStringLiteral("select count(distinct cs_no) from customer")), 3);
    }

    void suppliersShareCodesAndKeepGaps()
    {
        // The same record is added four times with number 0. Each add gives its own number, and a
        // supplier code may repeat, unlike a customer code.
        Supplier s{0, QStringLiteral("S-1"), QStringLiteral("ร้าน ก"), QString(), QString(), QStringLiteral("123")};
        QCOMPARE(AddSupplier(co, s), 1);
        QCOMPARE(AddSupplier(co, s), 2);
        QCOMPARE(AddSupplier(co, s), 3);
        QCOMPARE(AddSupplier(co, s), 4);
        DeleteSupplier(co, *ReadSupplier(co, 2));
        // After supplier 2 is gone the list holds 1, 3 and 4, so index 1 is supplier 3.
        Supplier edited = ListSuppliers(co).at(1);
        QCOMPARE(edited.number, 3);
        edited.company = QStringLiteral("ร้าน ข");
        UpdateSupplier(co, edited, QStringLiteral("admin"));
        QCOMPARE(count(QStringLiteral("select count(*) from supplier where sp_comp='ร้าน ข'")), 1);
        QCOMPARE(count(QStringLiteral("select count(*) from supplier where sp_id='S-1'")), 3);
        // The new supplier gets 5, after the largest number, and the gap at 2 stays open while
        // there is room above.
        QCOMPARE(AddSupplier(co, s), 5);
        // The tax number is required and takes digits only. The three refused adds leave suppliers
        // 1, 3, 4 and 5.
        for (const char *tax : {"", "12a", "1'2"}) {
            s.taxId = QString::fromLatin1(tax);
            QCOMPARE(errorOf([&] { AddSupplier(co, s); }), 100);
        }
        QCOMPARE(count(QStringLiteral("select count(*) from supplier")), 4);
        // At the top, the number a delete freed is given again (a full list: tst_keyranges).
        Db::execute(co, QStringLiteral("update supplier set sp_no=32767 where sp_no=5"));
        // The loop above left a refused tax number in s, so it needs a good one before the last
        // add.
        s.taxId = QStringLiteral("1");
        // The largest number is now 32767 and cannot grow, so the search turns back to the lowest
        // free number, the 2 freed by the delete.
        QCOMPARE(AddSupplier(co, s), 2);
    }
};

// No widgets are used here, so the test runs on a QCoreApplication and needs no display.
QTEST_GUILESS_MAIN(TestParties)
#include "tst_parties.moc"

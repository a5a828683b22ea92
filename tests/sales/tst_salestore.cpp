// Storing a counter-sale bill against the real server: every kind of stock deduction with its
// rests, a bill failing at its last line leaving every table as it was, numbers drawn under lock,
// and counters selling the same bars at the same moment without losing an update.
#include <QtTest>
#include <QThread>
#include <atomic>
#include "base/Database.h"
#include "base/DocumentNumber.h"
#include "sales/SaleBill.h"
#include "support/SaleLines.h"
#include "sales/SaleStore.h"
#include "support/ErrorOf.h"
#include "support/TestDb.h"
#include "support/OwnPress.h"

using namespace qv;
using namespace qv::sales;

namespace {

// Two profiles in natural 1.2 mm (10 bars and the last bar), one part of no colour (20 units) and
// a 48x96 glass sheet row of 10.
const char *kFixture = R"(
ALTER TABLE aluinfo ADD COLUMN p0105 decimal(7,2) null default 0;
ALTER TABLE alustockm ADD COLUMN s0105 decimal(3,0) null default 0;
INSERT INTO aluinfo (al_no, al_field, al_pos, al_group, al_desc, al_uncl, al_code, p0105)
  VALUES (1, '00001', '1', 3, 'วงกบบน', 600, 'SL-101', 600), (2, '00002', '1', 3, 'วงกบล่าง', 600, 'SL-102', 600);
INSERT INTO alustockm (al_no, al_field, al_code, al_group) VALUES (1, '00001', 'SL-101', 3), (2, '00002', 'SL-102', 3);
INSERT INTO partprice (pt_no, pt_field, pt_desc, pt_partno, pt_unit, pt_unct, pt_uncl, pt_unsb, pt_pos)
  VALUES (1, '0001', 'สกรู', 'SC-712', 1, 'กล่อง', 100, 'ตัว', '1');
INSERT INTO glsprice (gp_no, gp_id, gp_msktype, gp_gt_code, gp_desc, gp_price) VALUES (1, '01', '01', '05', 'กระจกใส 5 มม.', 50);
)";

const char *kReset = R"(
DELETE FROM jobsale; DELETE FROM jobpos; DELETE FROM alustock; DELETE FROM partstock; DELETE FROM glsstock;
DELETE FROM keymark;
UPDATE alustockm SET s0105 = 10 WHERE al_field = '00001';
UPDATE alustockm SET s0105 = 1 WHERE al_field = '00002';
UPDATE partprice SET pts00 = 20;
INSERT INTO glsstock VALUES (1, '01', '01', '05', 1, '48x96', 10);
UPDATE runningid SET rn_running = 'DN-68-0000', rn_dig4 = '68' WHERE rn_id = 2;
)";

// A line: table, key, code, quantity, stock code, spec, group; the money columns are fixed.
QStringList line(const QString &table, const QString &field, const QString &code, const QString &qty,
                 const QString &stock, const QString &spec, const QString &group = QString())
{
    return {"", table, field, code, "รายการ", "หน่วย", qty, "0", "100.00", "0", "100.00", stock, spec, "I", "6.54", group};
}
QStringList bar(const QString &qty, const QString &stock = QString(), const QString &group = QStringLiteral("3"))
{
    return line("aluinfo", "00001", "SL-101", qty, stock, "0105", group);
}
QStringList part(const QString &qty, const QString &stock = QString())
{
    return line("partprice", "0001", "SC-712", qty, stock, "00");
}
QStringList glass(const QString &qty, const QString &stock = QString(), const QString &sheets = QStringLiteral("1"))
{
    return line("glsprice", "1", "010105", qty, stock, sheets);
}

using Lines = QList<QStringList>;
using Checks = QList<QPair<QString, QString>>;  // statement, the value it must give

}  // namespace

class TestSaleStore : public QObject {
    Q_OBJECT
public:
    ~TestSaleStore() override { delete db_; }

private slots:
    void initTestCase();
    void init();
    void deduction_data();
    void deduction();
    void failureLeavesEverythingAsItWas_data();
    void failureLeavesEverythingAsItWas();
    void longBillAllOrNothing_data();
    void longBillAllOrNothing();
    void exchangesDoNotGrowWithLines();
    void billsAndNumbersFollowOneAnother();
    void emptyBillDrawsNoNumber();
    void lastBarFromTwoCounters();
    void eightCountersHundredSales();

private:
    static void fill(SaleBill &bill, const Lines &lines);
    StoredSale store(const SaleBill &bill, const QString &customer = QString()) const;
    QString value(const QString &sql) const { return Db::scalar(company_, sql).toString(); }
    test::TestDb *db_ = nullptr;
    QString company_;
};

void TestSaleStore::initTestCase()
{
    test::TestDb::requireServer();
    db_ = new test::TestDb;
    company_ = db_->company();
    db_->runSql(company_, QString::fromUtf8(kFixture));
}

void TestSaleStore::init() { db_->runSql(company_, QString::fromUtf8(kReset)); }

void TestSaleStore::fill(SaleBill &bill, const Lines &lines)
{
    for (const QStringList &l : lines) AppendBillLine(bill, l);
}

StoredSale TestSaleStore::store(const SaleBill &bill, const QString &customer) const
{
    SaleHeader h;
    h.customerCode = customer;
    h.clockText = QStringLiteral("9:05:07");
    h.stamp = QDateTime(QDate(2025, 3, 15), QTime(9, 5, 7));
    h.user = QStringLiteral("U01");
    return StoreSale(company_, bill, h);
}

void TestSaleStore::deduction_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<Checks>("checks");
    const QString bars = QStringLiteral("select s0105 from alustockm where al_field='00001'");
    const QString offcuts = QStringLiteral("select group_concat(concat_ws('/',as_no,cast(as_long as double),cast(as_amount as double),as_stock,as_code,as_group) order by as_no) from alustock");
    const QString pts = QStringLiteral("select cast(pts00 as double) from partprice");
    const QString rest = QStringLiteral("select group_concat(concat_ws('/',ps_no,cast(ps_quatity as double))) from partstock");
    const QString sheets = QStringLiteral("select group_concat(concat_ws('/',gs_no,gs_fullsize,gs_size,cast(gs_amount as double)) order by gs_no) from glsstock");

    QTest::newRow("bars 10 - 2.5 -> 8") << "" << Lines{bar("2.5")} << Checks{{bars, "8"}};
    QTest::newRow("bars 10 - 3.5 -> 6") << "" << Lines{bar("3.5")} << Checks{{bars, "6"}};
    QTest::newRow("two lines of one bar") << "" << Lines{bar("2"), bar("3")} << Checks{{bars, "5"}};
    QTest::newRow("bar cut: new off-cut") << "" << Lines{bar("150", "M450")}
                                          << Checks{{bars, "9"}, {offcuts, "1/450/1/A/SL-101/3"}};
    QTest::newRow("bar cut: lowest scrap row reused, count 1")
        << "INSERT INTO alustock VALUES (3,'00001','SL-101',3,'05','01',40,1,'B'),(5,'00001','SL-101',3,'05','01',55,2,'B'),"
           "(6,'00001','SL-101',3,'05','02',20,1,'B')"
        << Lines{bar("150", "M450")} << Checks{{bars, "9"}, {offcuts, "3/450/1/B/SL-101/3,5/55/2/B/SL-101/3,6/20/1/B/SL-101/3"}};
    QTest::newRow("off-cut of one piece") << "INSERT INTO alustock VALUES (7,'00001','SL-101',3,'05','01',200,1,'B')"
                                          << Lines{bar("50", "C150", "7")}
                                          << Checks{{bars, "10"}, {offcuts, "7/150/1/B/SL-101/3"}};
    QTest::newRow("off-cut of three pieces takes one")
        << "INSERT INTO alustock VALUES (7,'00001','SL-101',3,'05','01',200,3,'B')" << Lines{bar("50", "C150", "7")}
        << Checks{{bars, "10"}, {offcuts, "7/200/2/B/SL-101/3,8/150/1/A/SL-101/3"}};
    // taken whole: a row of several pieces keeps the length of the pieces it still holds
    QTest::newRow("off-cut of three pieces taken whole")
        << "INSERT INTO alustock VALUES (7,'00001','SL-101',3,'05','01',200,3,'B')" << Lines{bar("200", "C0", "7")}
        << Checks{{bars, "10"}, {offcuts, "7/200/2/B/SL-101/3"}};
    QTest::newRow("off-cut of one piece taken whole") << "INSERT INTO alustock VALUES (7,'00001','SL-101',3,'05','01',200,1,'B')"
                                                      << Lines{bar("200", "C0", "7")} << Checks{{bars, "10"}, {offcuts, ""}};
    QTest::newRow("two pieces of three, each whole")
        << "INSERT INTO alustock VALUES (7,'00001','SL-101',3,'05','01',200,3,'B')"
        << Lines{bar("200", "C0", "7"), bar("200", "C0", "7")} << Checks{{offcuts, "7/200/1/B/SL-101/3"}};
    QTest::newRow("the last two of two, whole")
        << "INSERT INTO alustock VALUES (7,'00001','SL-101',3,'05','01',200,2,'B')"
        << Lines{bar("200", "C0", "7"), bar("200", "C0", "7")} << Checks{{offcuts, ""}};
    // a scrap row of several pieces is no place for the rest of a bar: its pieces would be lost
    QTest::newRow("bar cut: scrap row of two pieces kept")
        << "INSERT INTO alustock VALUES (5,'00001','SL-101',3,'05','01',55,2,'B')" << Lines{bar("150", "M450")}
        << Checks{{bars, "9"}, {offcuts, "5/55/2/B/SL-101/3,6/450/1/A/SL-101/3"}};
    QTest::newRow("off-cut shortened since listed") << "INSERT INTO alustock VALUES (7,'00001','SL-101',3,'05','01',120,1,'B')"
                                                    << Lines{bar("50", "C150", "7")}
                                                    << Checks{{offcuts, "7/70/1/B/SL-101/3"}};
    QTest::newRow("part whole") << "" << Lines{part("3")} << Checks{{pts, "17"}, {rest, ""}};
    QTest::newRow("part opened: new remainder") << "" << Lines{part("30", "M70")} << Checks{{pts, "19"}, {rest, "1/70"}};
    QTest::newRow("part opened: rest added") << "INSERT INTO partstock VALUES (4,'0001',30)" << Lines{part("30", "M70")}
                                             << Checks{{pts, "19"}, {rest, "4/100"}};
    QTest::newRow("part from the remainder") << "INSERT INTO partstock VALUES (4,'0001',30)" << Lines{part("20", "C10")}
                                             << Checks{{pts, "20"}, {rest, "4/10"}};
    QTest::newRow("glass whole sheets") << "" << Lines{glass("3")} << Checks{{sheets, "1/1/48x96/7"}};
    QTest::newRow("glass cut, no off-cut row") << "" << Lines{glass("4", "M24x36", "2")}
                                               << Checks{{sheets, "1/1/48x96/8,2/0/24x36/2"}};
    QTest::newRow("glass cut, one off-cut row") << "INSERT INTO glsstock VALUES (4,'01','01','05',0,'24x36',3)"
                                                << Lines{glass("4", "M24x36", "2")}
                                                << Checks{{sheets, "1/1/48x96/8,4/0/24x36/5"}};
    QTest::newRow("glass cut, two off-cut rows: the lowest")
        << "INSERT INTO glsstock VALUES (4,'01','01','05',0,'24x36',3),(6,'01','01','05',0,'24x36',4)"
        << Lines{glass("4", "M24x36", "2")} << Checks{{sheets, "1/1/48x96/8,4/0/24x36/5,6/0/24x36/4"}};
    // glass rows of pieces: the count falls, the size stays; a rest row's last piece takes the row
    QTest::newRow("glass rest row, one of three sold") << "INSERT INTO glsstock VALUES (4,'01','01','05',0,'24x36',3)"
                                                       << Lines{line("glsprice", "4", "010105", "1", "", "1")}
                                                       << Checks{{sheets, "1/1/48x96/10,4/0/24x36/2"}};
    QTest::newRow("glass rest row, its last piece sold") << "INSERT INTO glsstock VALUES (4,'01','01','05',0,'24x36',1)"
                                                         << Lines{line("glsprice", "4", "010105", "1", "", "1")}
                                                         << Checks{{sheets, "1/1/48x96/10"}};
    QTest::newRow("glass rest row cut, its last piece")
        << "INSERT INTO glsstock VALUES (4,'01','01','05',0,'24x36',1)"
        << Lines{line("glsprice", "4", "010105", "1", "M12x24", "1")} << Checks{{sheets, "1/1/48x96/10,5/0/12x24/1"}};
    // A rest row an earlier bill used up is gone, but that bill's line still names its number: a
    // new rest gets a number of its own.
    QTest::newRow("glass cut after a rest row was used up")
        << "INSERT INTO jobpos (jp_no,jp_js_no,jp_table,jp_field) VALUES (1,1,'glsprice','2')"
        << Lines{glass("4", "M24x36", "2")} << Checks{{sheets, "1/1/48x96/8,3/0/24x36/2"}};
    // The largest number ever given is kept: a new rest is numbered above it, and it moves up.
    QTest::newRow("glass cut above the kept largest number")
        << "INSERT INTO keymark (km_list,km_top) VALUES ('glsstock.gs_no',7)" << Lines{glass("4", "M24x36", "2")}
        << Checks{{sheets, "1/1/48x96/8,8/0/24x36/2"}, {"select km_top from keymark where km_list='glsstock.gs_no'", "8"}};
    // The same of off-cuts: one used up and deleted (its number kept as the largest given) is
    // never named by the rest of a bar cut later, which a bill on another counter may still name.
    QTest::newRow("bar cut above the kept largest off-cut number")
        << "INSERT INTO keymark (km_list,km_top) VALUES ('alustock.as_no',7)" << Lines{bar("150", "M450")}
        << Checks{{offcuts, "8/450/1/A/SL-101/3"}, {"select km_top from keymark where km_list='alustock.as_no'", "8"}};
    QTest::newRow("glass sheet row sold out stays") << "" << Lines{glass("10")} << Checks{{sheets, "1/1/48x96/0"}};
    QTest::newRow("unknown table deducts nothing")
        << "" << Lines{line("other", "x", "x", "1", "", ""), bar("1")}
        << Checks{{bars, "9"}, {"select group_concat(jp_no order by jp_no) from jobpos", "1,2"}};
}

void TestSaleStore::deduction()
{
    QFETCH(QString, setup);
    QFETCH(Lines, lines);
    QFETCH(Checks, checks);
    if (!setup.isEmpty()) db_->runSql(company_, setup);
    SaleBill bill;
    fill(bill, lines);
    store(bill);
    for (const auto &[sql, expected] : checks) QCOMPARE(value(sql), expected);
}

void TestSaleStore::failureLeavesEverythingAsItWas_data()
{
    QTest::addColumn<QStringList>("last");
    QTest::addColumn<int>("error");
    QTest::newRow("cut longer than the off-cut") << bar("300", "C50", "7") << 381;
    QTest::newRow("off-cut gone") << bar("50", "C150", "99") << 3001;
    QTest::newRow("no stock column for the spec") << line("aluinfo", "00001", "SL-101", "1", "", "0199") << 3021;
    QTest::newRow("spec that is no spec") << line("aluinfo", "00001", "SL-101", "1", "", "01;x") << 3021;
    QTest::newRow("profile without its stock row") << line("aluinfo", "00009", "SL-109", "1", "", "0105") << 3001;
    QTest::newRow("glass stock row that is no number") << QStringList{"", "glsprice", "x", "010105", "", "", "1", "0", "1", "0", "1", "", "1", "", "0", ""} << 13;
}

void TestSaleStore::failureLeavesEverythingAsItWas()
{
    QFETCH(QStringList, last);
    QFETCH(int, error);
    db_->runSql(company_, QStringLiteral("INSERT INTO alustock VALUES (7,'00001','SL-101',3,'05','01',200,1,'B')"));
    SaleBill bill;
    fill(bill, {bar("2"), part("3"), glass("1", "M24x36", "1")});
    AppendBillLine(bill, last);
    QCOMPARE(test::errorOf([&] { store(bill); }), error);
    QCOMPARE(value("select count(*) from jobsale"), QStringLiteral("0"));
    QCOMPARE(value("select count(*) from jobpos"), QStringLiteral("0"));
    QCOMPARE(value("select s0105 from alustockm where al_field='00001'"), QStringLiteral("10"));
    QCOMPARE(value("select cast(pts00 as double) from partprice"), QStringLiteral("20"));
    QCOMPARE(value("select group_concat(cast(gs_amount as double)) from glsstock"), QStringLiteral("10"));
    QCOMPARE(value("select cast(as_long as double) from alustock"), QStringLiteral("200"));
    QCOMPARE(value("select rn_running from runningid where rn_id=2"), QStringLiteral("DN-68-0000"));
}

// A bill of many lines writes its counts and the stock rows it changes and adds with a few
// statements: stored, every line has taken its share; with one line refused (its off-cut is gone),
// nothing of it is written.
void TestSaleStore::longBillAllOrNothing_data()
{
    QTest::addColumn<bool>("refused");
    QTest::addColumn<Checks>("checks");
    const QString bars = QStringLiteral("select s0105 from alustockm where al_field='00001'");
    const QString pts = QStringLiteral("select cast(pts00 as double) from partprice");
    const QString rest = QStringLiteral("select group_concat(concat_ws('/',ps_no,cast(ps_quatity as double))) from partstock");
    const QString sheets = QStringLiteral("select group_concat(concat_ws('/',gs_no,cast(gs_amount as double)) order by gs_no) from glsstock");
    const QString offcuts = QStringLiteral("select concat_ws('/',count(*),sum(as_no=7 and as_amount=2),sum(as_long=450),sum(as_long=150)) from alustock");
    const QString lines = QStringLiteral("select count(*) from jobpos");
    const QString number = QStringLiteral("select rn_running from runningid where rn_id=2");
    // 10 whole bars and 10 cut (-20), 10 parts opened (-10, the rests 10 x 70 onto the 30 kept),
    // 4 glass lines of 2 sheets cut (-8, their rests onto the 24x36 row of 3), one piece of an
    // off-cut row of 3 (2 left, its rest a new off-cut) and a new off-cut of 450 per cut bar.
    QTest::newRow("stored") << false
                            << Checks{{bars, "-10"}, {pts, "10"}, {rest, "4/730"}, {sheets, "1/2,4/11"},
                                      {offcuts, "12/1/10/1"}, {lines, "35"}, {number, "DN-68-0001"}};
    QTest::newRow("one line refused") << true
                                      << Checks{{bars, "10"}, {pts, "20"}, {rest, "4/30"}, {sheets, "1/10,4/3"},
                                                {offcuts, "1/0/0/0"}, {lines, "0"}, {number, "DN-68-0000"}};
}

void TestSaleStore::longBillAllOrNothing()
{
    QFETCH(bool, refused);
    QFETCH(Checks, checks);
    db_->runSql(company_, QStringLiteral("INSERT INTO alustock VALUES (7,'00001','SL-101',3,'05','01',200,3,'B');"
                                         "INSERT INTO partstock VALUES (4,'0001',30);"
                                         "INSERT INTO glsstock VALUES (4,'01','01','05',0,'24x36',3)"));
    Lines lines;
    for (int i = 0; i < 10; ++i) lines << bar("1") << bar("150", "M450") << part("30", "M70");
    for (int i = 0; i < 4; ++i) lines << glass("4", "M24x36", "2");
    lines << bar("50", "C150", "7");
    if (refused) lines << bar("50", "C150", "99");
    SaleBill bill;
    fill(bill, lines);
    if (refused) QCOMPARE(test::errorOf([&] { store(bill); }), 3001);
    else store(bill);
    for (const auto &[sql, expected] : checks) QCOMPARE(value(sql), expected);
}

// A bill is the same few exchanges with the server whatever its length and whatever stock its
// lines take: the transaction's begin, the locking read, one request of all its writes, the
// press's token and the commit. Counted as the server sees them: each request the program sends,
// and for a statement the server prepares its preparation and reset besides.
void TestSaleStore::exchangesDoNotGrowWithLines()
{
    const auto serverCount = [&] {
        return Db::scalar(company_, QStringLiteral("select sum(variable_value) from information_schema.session_status "
                                                   "where variable_name in ('COM_STMT_PREPARE','COM_STMT_RESET')"))
            .toLongLong();
    };
    Lines everyKind;
    for (int i = 0; i < 10; ++i) everyKind << bar("1") << bar("150", "M450") << part("30", "M70") << part("2") << glass("1");
    for (int i = 0; i < 4; ++i) everyKind << glass("4", "M24x36", "2");
    everyKind << bar("50", "C150", "7") << bar("200", "C0", "8");
    const QList<std::pair<const char *, Lines>> bills{{"one bar", {bar("1")}}, {"56 lines of every kind", everyKind}};
    QMap<qint64, QStringList> billsByExchanges;
    for (const auto &[name, lines] : bills) {
        init();
        db_->runSql(company_, QStringLiteral("INSERT INTO alustock VALUES (7,'00001','SL-101',3,'05','01',200,3,'B'),"
                                             "(8,'00001','SL-101',3,'05','01',200,1,'B');"
                                             "INSERT INTO partstock VALUES (4,'0001',30);"
                                             // the largest glass and off-cut numbers given, as any company keeps them after its first
                                             "INSERT INTO keymark (km_list,km_top) VALUES ('glsstock.gs_no',1),('alustock.as_no',8)"));
        SaleBill bill;
        fill(bill, lines);
        const qint64 server = serverCount(), trips = Db::roundTrips();
        store(bill);
        const qint64 sent = Db::roundTrips() - trips;
        billsByExchanges[sent + serverCount() - server] << QLatin1String(name);
        QCOMPARE(value("select count(*) from jobpos"), QString::number(lines.size()));
    }
    QCOMPARE(billsByExchanges.size(), 1);
    QVERIFY2(billsByExchanges.firstKey() <= 10, qPrintable(QString::number(billsByExchanges.firstKey())));
}

void TestSaleStore::billsAndNumbersFollowOneAnother()
{
    QString shown;
    QVERIFY(PreviewDocumentNumber(company_, 2, shown, true, QDate(2025, 3, 15)));
    SaleBill one, two;
    fill(one, {bar("1"), part("1"), glass("1")});
    fill(two, {bar("1")});
    const StoredSale first = store(one, QStringLiteral("C0001"));
    QCOMPARE(first.number, shown);
    QCOMPARE(first.billNo, 1);
    QCOMPARE(first.firstLine, 1);
    const StoredSale second = store(two);
    QCOMPARE(second.billNo, 2);
    QCOMPARE(second.firstLine, 4);
    QVERIFY(second.number != first.number);
    QCOMPARE(value("select rn_running from runningid where rn_id=2"), second.number);
    QCOMPARE(value("select concat_ws('|',js_cs_id,js_running2,js_time,cast(js_saleamt as double),js_saledate,js_user,js_flag) from jobsale where js_no=1"),
             QStringLiteral("C0001|%1|9:05:07|300|2025-03-15 09:05:07|U01|0").arg(first.number));
    QCOMPARE(value("select group_concat(concat_ws('/',jp_no,jp_js_no,jp_table,jp_cs_id) order by jp_no) from jobpos"),
             QStringLiteral("1/1/aluinfo/C0001,2/1/partprice/C0001,3/1/glsprice/C0001,4/2/aluinfo/"));
    // a kind without a number format stores nothing
    db_->runSql(company_, QStringLiteral("UPDATE runningid SET rn_dig1='' WHERE rn_id=3"));
    SaleHeader h;
    h.docType = 3;
    const SaleBill &bill = two;
    QCOMPARE(test::errorOf([&] { StoreSale(company_, bill, h); }), 115);
    QCOMPARE(value("select count(*) from jobsale"), QStringLiteral("2"));
    db_->runSql(company_, QStringLiteral("UPDATE runningid SET rn_dig1='IV-' WHERE rn_id=3"));
}

namespace {
// Stores `sales` one-bar bills of profile `field` from a thread of its own (its own connection).
QThread *counter(const QString &db, const QString &field, int sales, std::atomic<int> &failures, QStringList &numbers)
{
    return QThread::create([=, &failures, &numbers] {
        for (int i = 0; i < sales; ++i) {
            SaleBill bill;
            AppendBillLine(bill, line("aluinfo", field, "SL", "1", "", "0105"));
            try {
                numbers << StoreSale(db, bill, SaleHeader{}).number;
            } catch (const QvError &) {
                ++failures;
            }
        }
    });
}
}  // namespace

// A bill without a line is refused with message 13 before a number is drawn: no bill, no counter
// moved on.
void TestSaleStore::emptyBillDrawsNoNumber()
{
    SaleBill bill;
    fill(bill, {});
    QCOMPARE(test::errorOf([&] { store(bill); }), 13);
    QCOMPARE(value("select count(*) from jobsale"), QStringLiteral("0"));
    QCOMPARE(value("select rn_running from runningid where rn_id=2"), QStringLiteral("DN-68-0000"));
}

void TestSaleStore::lastBarFromTwoCounters()
{
    std::atomic<int> failures{0};
    QStringList a, b;
    QThread *one = counter(company_, QStringLiteral("00002"), 1, failures, a);
    QThread *two = counter(company_, QStringLiteral("00002"), 1, failures, b);
    one->start();
    two->start();
    one->wait();
    two->wait();
    delete one;
    delete two;
    Db::closeAll();
    QCOMPARE(failures.load(), 0);
    QCOMPARE(value("select s0105 from alustockm where al_field='00002'"), QStringLiteral("-1"));
    QCOMPARE(value("select count(distinct js_running2) from jobsale"), QStringLiteral("2"));
    QVERIFY(a.value(0) != b.value(0));
}

void TestSaleStore::eightCountersHundredSales()
{
    db_->runSql(company_, QStringLiteral("UPDATE alustockm SET s0105 = 900 WHERE al_field = '00001'"));
    std::atomic<int> failures{0};
    std::vector<QStringList> numbers(8);
    std::vector<QThread *> counters;
    for (int i = 0; i < 8; ++i) counters.push_back(counter(company_, QStringLiteral("00001"), 100, failures, numbers[size_t(i)]));
    for (QThread *t : counters) t->start();
    for (QThread *t : counters) {
        t->wait();
        delete t;
    }
    Db::closeAll();
    QCOMPARE(failures.load(), 0);
    QCOMPARE(value("select s0105 from alustockm where al_field='00001'"), QStringLiteral("100"));
    QCOMPARE(value("select count(*) from jobsale"), QStringLiteral("800"));
    QCOMPARE(value("select count(distinct js_running2) from jobsale"), QStringLiteral("800"));
    QCOMPARE(value("select count(distinct jp_no) from jobpos"), QStringLiteral("800"));
    QStringList all;
    for (const QStringList &n : numbers) all += n;
    all.removeDuplicates();
    QCOMPARE(all.size(), 800);
}

QTEST_GUILESS_MAIN(TestSaleStore)
#include "tst_salestore.moc"

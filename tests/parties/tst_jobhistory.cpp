// A customer's stored jobs and the sale bills as the job history lists them, the reopen of a
// stored job by the history's mapping (all or nothing), and what a pick hands each target.
#include <QtTest>
#include "base/Database.h"
#include "base/Errors.h"
#include "base/SharedState.h"
#include "parties/JobHistory.h"
#include "parties/JobPicker.h"
#include "support/ErrorOf.h"
#include "support/ItemRows.h"
#include "support/PickWrites.h"
#include "support/TestDb.h"
#include "job/JobStore.h"
#include "job/JobWorkspace.h"

using namespace qv;
using namespace qv::parties;
using qv::test::errorOf;
using qv::test::TestDb;
namespace PriceCol = qv::engine::PriceCol;

namespace {

// One snapshot record of 15 fields: item code, description, width and height (mm), quantity and
// the line amount; the design item's colour id sits at characters 273 and 274 of its code.
QString record(int row, const QString &code, const QString &desc, const QString &w, const QString &h,
               const QString &qty, const QString &price = QStringLiteral("100"), const QString &amount = QStringLiteral("100"))
{
    // The row number goes in by its own arg call and the seven texts by one multi-argument call,
    // which fills %2 to %8 in a single pass, so a percent sign in a description is not taken for a
    // place marker. Counted from 0, the price is field 9, the amount field 11 and the two
    // twelve-digit texts fields 12 and 13. The leading bar opens a record, so records joined with
    // + make a snapshot of several items.
    return QStringLiteral("|%1;%2;%3;%4;%5;%6;10;20;30;%7;0;%8;010000010001;010110100101;SW-2P")
        .arg(row).arg(code, desc, w, h, qty, price, amount);
}
// Counted from zero the colour takes offsets 272 and 273. A filler of another length would move it
// away from where the pick reads it, and the colour cases would then test only the unknown-colour
// path.
QString designCode(const QString &colour) { return QString(272, QLatin1Char('x')) + colour + QStringLiteral("0101GNGN"); }

}  // namespace

// Runs job storage from end to end: a test puts rows straight into jobhist or jobsale, then works
// on them through the list, the reopen or the picker and compares the texts that come out. One
// database serves the whole run and init empties both tables before each case, so job numbers can
// repeat between cases. Rows are written by SQL and not by a save, which lets a test store
// snapshots that a reopen has to refuse. Customer C0002 comes with the database; no test here
// inserts it.
class TestJobHistory : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    // The company database's name, set once in initTestCase and passed to every list, pick and
    // reopen call.
    QString co;

    // Stores one job for a customer. The running number is Q and the job number padded to three
    // digits, so job 8 becomes Q008. A comment left out is a null QVariant and reaches the table
    // as NULL, which JobComment tells apart from an empty text.
    void job(int no, const QString &customer, const QString &profile, const QVariant &comment = QVariant(),
             const QString &date = QStringLiteral("2024-03-05"), double amount = 12345.5)
    {
        Db::execute(co,
                    QStringLiteral("insert into jobhist (jh_no, jh_cs_id, jh_running, jh_jobname, jh_jobamt, jh_upcost, "
                                   "jh_jobdate, jh_user, jh_profile, jh_comment) values (?,?,?,?,?,?,?,?,?,?)"),
                    {no, customer, QStringLiteral("Q%1").arg(no, 3, 10, QLatin1Char('0')), QStringLiteral("งาน %1").arg(no),
                     amount, 7, date, QStringLiteral("ธุรการ"), profile, comment});
    }
    // Reads a job back through the real list, so a pick gets the same row a user would have
    // chosen. It looks under C0002 alone; for a number not found there it returns a default
    // StoredJob, not an error.
    StoredJob listed(int no)
    {
        for (const StoredJob &j : ListJobHistory(co, QStringLiteral("C0002"), false))
            if (j.jobNo == no)
                return j;
        return {};
    }

private slots:
    void initTestCase()
    {
        // The database is made with true because the tests below expect C0002 with a name,
        // address, telephone, tax number and a 5 % discount.
        db = std::make_unique<TestDb>(true);
        co = db->company();
    }
    // Qt Test calls init before each data row too, which is why the reopen rows can all store job
    // 5.
    void init() { db->runSql(co, QStringLiteral("delete from jobhist; delete from jobsale;")); }

    void listsCommentsAndDeleteOneJob()
    {
        // Job 4 goes in before job 2, so finding 2 first proves that the list sorts by number and
        // does not follow the order of insertion. Job 3 belongs to another customer and must stay
        // out.
        job(4, QStringLiteral("C0002"), QString(), QVariant(), QStringLiteral("2024-03-05"), 12345.5);
        job(2, QStringLiteral("C0002"), QString(), QStringLiteral(""));
        job(3, QStringLiteral("C0001"), QString(), QStringLiteral("อื่น"));
        const auto jobs = ListJobHistory(co, QStringLiteral("C0002"), false);
        QCOMPARE(int(jobs.size()), 2);
        QCOMPARE(jobs[0].jobNo, 2);
        QCOMPARE(jobs[1].date, QStringLiteral("05/03/2024"));
        QCOMPARE(jobs[1].total, QStringLiteral("12,345.50"));
        // The last argument chooses Buddhist years: 2024 + 543 = 2567. Day and month stay the
        // same.
        QCOMPARE(ListJobHistory(co, QStringLiteral("C0002"), true)[1].date, QStringLiteral("05/03/2567"));
        // A customer code is a value, never part of the statement.
        QVERIFY(ListJobHistory(co, QStringLiteral("' or '1'='1"), false).empty());
        // Job 4 was stored with NULL and gives no value; job 2 was stored with an empty text and
        // gives that empty text. A caller can tell a job without a comment from one whose comment
        // is blank.
        QVERIFY(!JobComment(co, 4).has_value());
        QCOMPARE(JobComment(co, 2).value(), QString());
        // The delete takes the listed row. Jobs 3 and 4 must survive, one of them of the same
        // customer and one of another.
        DeleteStoredJob(co, jobs[0]);
        QCOMPARE(Db::scalar(co, QStringLiteral("select group_concat(jh_no order by jh_no) from jobhist")).toString(),
                 QStringLiteral("3,4"));
    }

    void saleBillsOfEveryCustomerByNumber()
    {
        // Bill 7 goes in first and has a blank customer code. It must still be listed, after bill
        // 2, since this list is not limited to a customer.
        db->runSql(co, QStringLiteral("insert into jobsale (js_no, js_cs_id, js_running2, js_saledate, js_user, js_saleamt, js_tax7) values "
                                      "(7, '', 'DN-7', '2024-03-15 09:05:07', 'somchai', 12345.5, 807.6),"
                                      "(2, 'C0002', 'DN-2', '2024-01-02 10:00:00', 'admin', 100, 6.54)"));
        const auto bills = ListSaleBills(co, false);
        QCOMPARE(int(bills.size()), 2);
        QCOMPARE(bills[0].billNo, 2);
        QCOMPARE(bills[1].customer, QString());
        // The time of day is dropped from the sale date, and amounts get thousands separators and
        // two decimals, so 807.6 reads 807.60.
        QCOMPARE(bills[1].date, QStringLiteral("15/03/2024"));
        QCOMPARE(bills[1].total, QStringLiteral("12,345.50"));
        QCOMPARE(bills[1].tax, QStringLiteral("807.60"));
    }

    // The history's mapping of a snapshot into the item grid, from the workshop's side.
    void reopen_data()
    {
        QTest::addColumn<QString>("profile");
        // A negative number means that no job is stored, and the test then opens 999, which init
        // has made sure is absent.
        QTest::addColumn<int>("jobNo");
        QTest::addColumn<int>("multiplier");
        // Zero stands for a reopen that succeeds. For the other codes row, col and shown are not
        // read, so those rows fill them with 0, 0 and an empty text.
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("shown");
        // Areas count the quantity: 1.205 x 1 x 2 = 2.41, 0.9 x 2 x 1 = 1.80 and 0.6 x 0.4 x 4 =
        // 0.96, together 5.17 square metres. The quantities add up to 7 and the three amounts of
        // 100 to 300.
        const QString three = record(1, QStringLiteral("a"), QStringLiteral("หน้าต่าง"), QStringLiteral("1205"), QStringLiteral("1000"), QStringLiteral("2"))
                              + record(2, QStringLiteral("b"), QStringLiteral("ประตู"), QStringLiteral("900"), QStringLiteral("2000"), QStringLiteral("1"))
                              + record(3, QStringLiteral("c"), QStringLiteral("ช่องแสง"), QStringLiteral("600"), QStringLiteral("400"), QStringLiteral("4"));
        // Items start at row 1 and the totals follow the last of them, so three items put the
        // totals in row 4.
        QTest::newRow("3 items: totals row 4") << three << 5 << 10 << 0 << 4 << int(PriceCol::Desc) << "รวมเงินทั้งหมด (พื้นที่ 5.17 ตรม.)";
        QTest::newRow("totals quantity") << three << 5 << 10 << 0 << 4 << int(PriceCol::Qty) << "7";
        // The totals row shows what the rows add up to, not a stored total they do not.
        QTest::newRow("totals: what the rows add up to") << three << 5 << 10 << 0 << 4 << int(PriceCol::Amount) << "300.00";
        // The multiplier is the number of millimetres in one shown unit: 1205 / 10 = 120.5 here,
        // and 1500 / 1000 = 1.5 in the next case.
        QTest::newRow("1205 mm in cm") << three << 5 << 10 << 0 << 1 << int(PriceCol::Width) << "120.5";
        QTest::newRow("1500 mm in metres")
            << record(1, QStringLiteral("a"), QStringLiteral("x"), QStringLiteral("1500"), QStringLiteral("1000"), QStringLiteral("1"))
            << 5 << 1000 << 0 << 1 << int(PriceCol::Width) << "1.5";
        // The stored price is 99, yet 1,500.00 is shown: the 01500 behind ext wins over the field.
        // The stored 99 is there to make a mix-up of the two visible.
        QTest::newRow("fixed charge: its code's value")
            << record(1, QStringLiteral("ext01500"), QStringLiteral("ค่าขนส่ง"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("99"))
            << 5 << 10 << 0 << 1 << int(PriceCol::Price) << "1,500.00";
        // A charge on a share carries its percentage in its code, never its price.
        QTest::newRow("charge on a share: its stored price")
            << record(1, QStringLiteral("ext115"), QStringLiteral("ค่าดำเนินการ"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("99"))
            << 5 << 10 << 0 << 1 << int(PriceCol::Price) << "99.00";
        // With no items the totals move up to row 1 and show a quantity of 0; an empty snapshot is
        // no error.
        QTest::newRow("empty snapshot: row 1 totals") << QString() << 5 << 10 << 0 << 1 << int(PriceCol::Qty) << "0";
        // This record stops at field 11. The reopen fills the missing field 12 with a fixed
        // default instead of refusing the job.
        QTest::newRow("no fields 12 and 13") << QStringLiteral("|1;a;x;1000;1000;1;0;0;0;5;0;5") << 5 << 10 << 0 << 1
                                             << int(PriceCol::NewSpec) << "010000010001";
        // Field 12 is present here with a value that is not the default, and only field 13 has to
        // be filled in.
        QTest::newRow("no field 13") << QStringLiteral("|1;a;x;1000;1000;1;0;0;0;5;0;5;011111111111") << 5 << 10 << 0 << 1
                                     << int(PriceCol::NewCode) << "010110100101";
        // The width holds a letter o between the digits. It is refused with 9 and not read as 12.
        QTest::newRow("a width that is no number")
            << record(1, QStringLiteral("a"), QStringLiteral("x"), QStringLiteral("12o5"), QStringLiteral("1000"), QStringLiteral("1"))
            << 5 << 10 << 9 << 0 << 0 << "";
        QTest::newRow("too few fields") << QStringLiteral("|1;a;x;1000") << 5 << 10 << 9 << 0 << 0 << "";
        // Each quantity fits in 16 bits by itself, but 30000 + 3000 = 33000 does not, so it is the
        // sum in the totals row that is refused.
        QTest::newRow("total quantity past 32767")
            << record(1, QStringLiteral("a"), QStringLiteral("x"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("30000"))
                   + record(2, QStringLiteral("a"), QStringLiteral("x"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("3000"))
            << 5 << 10 << 9 << 0 << 0 << "";
        // The job is stored and its snapshot is empty, so the number 40000 alone causes the
        // refusal.
        QTest::newRow("job number past 32767") << QString() << 40000 << 10 << 9 << 0 << 0 << "";
        QTest::newRow("a job that is gone") << QString() << -1 << 10 << 3001 << 0 << 0 << "";
    }
    // Opens the stored job over a workspace that already holds one item. That earlier item is what
    // shows whether a refused reopen has left the window alone.
    void reopen()
    {
        QFETCH(QString, profile);
        QFETCH(int, jobNo);
        QFETCH(int, multiplier);
        QFETCH(int, error);
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(QString, shown);
        if (jobNo > 0)
            job(jobNo, QStringLiteral("C0002"), profile);
        JobState state;
        job::JobWorkspace ws(state);
        ws.layoutGrids(QStringLiteral("ซม."));
        ws.NewJob();
        // This description is looked for again after a refusal, so it must differ from those in
        // the snapshots.
        test::AddItemRow(ws, QString(), QStringLiteral("งานที่ยังเปิดอยู่"), QStringLiteral("160"), QStringLiteral("110"),
                         QStringLiteral("1"), QStringLiteral("sl2s0101"));
        state.JobMode = QStringLiteral("A");
        // One lambda serves both paths: errorOf runs it to collect the code, and the good cases
        // call it directly, where an unexpected error would fail the test.
        const auto open = [&] { return job::OpenJob(ws, co, jobNo < 0 ? 999 : jobNo, multiplier, QStringLiteral("Quorvane")); };
        if (error) {
            QCOMPARE(errorOf(open), error);
            // Never half a job under "O…": the job in the window stays as it was.
            QCOMPARE(state.JobMode, QStringLiteral("A"));
            QCOMPARE(ws.mfgPrice.text(1, PriceCol::Desc), QStringLiteral("งานที่ยังเปิดอยู่"));
            return;
        }
        open();
        QCOMPARE(ws.mfgPrice.text(row, col), shown);
        // job() stores no discount, so the 5 % in the header has to come from the customer's own
        // record. It holds for the empty snapshot as well.
        QCOMPARE(ws.discountHeader(), QStringLiteral("ส่วนลด 5 %"));
    }

    void reopenModeAndCaption()
    {
        job(57, QStringLiteral("C0002"), QString());
        // job() would give Q057. With Q001 the job number and the running number differ, and both
        // can be recognised in the mode: O, then 57 padded to 00057, then Q001.
        Db::execute(co, QStringLiteral("update jobhist set jh_running='Q001' where jh_no=57"));
        JobState state;
        job::JobWorkspace ws(state);
        ws.layoutGrids(QStringLiteral("ซม."));
        QCOMPARE(job::OpenJob(ws, co, 57, 10, QStringLiteral("Quorvane")), QStringLiteral("Quorvane - (Q001) งาน 57"));
        QCOMPARE(state.JobMode, QStringLiteral("O00057Q001"));
        QCOMPARE(state.JobNo, 57);
    }

    void pickHandsEachTargetItsValues_data()
    {
        // An empty colour makes the test store a job without items, which differs from an item
        // whose colour is unknown. Both must leave the box as it was.
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("material");  // "(kept)": the box keeps its text
        QTest::newRow("natural") << "01" << "สีอลูมิเนียมธรรมชาติ (อะโนไดซ์)";
        QTest::newRow("no colour") << "AN" << "สีอลูมิเนียมไม่ระบุ";
        QTest::newRow("unknown colour") << "ZZ" << "(kept)";
        QTest::newRow("no item") << "" << "(kept)";
    }
    void pickHandsEachTargetItsValues()
    {
        QFETCH(QString, colour);
        QFETCH(QString, material);
        job(8, QStringLiteral("C0002"),
            colour.isEmpty() ? QString()
                             : record(1, designCode(colour), QStringLiteral("x"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")));
        std::optional<PickedJob> got;
        // The picker hands the job over through this callback, and got stays empty until it runs.
        JobPicker picker(QStringLiteral("G"), [&](const PickedJob &j) { got = j; });
        picker.pick(co, QStringLiteral("C0002"), listed(8));
        QVERIFY(picker.picked());
        QCOMPARE(got->quotationNo, QStringLiteral("Q008"));
        QCOMPARE(got->jobName, QStringLiteral("งาน 8"));
        QCOMPARE(got->jobDate, QStringLiteral("05/03/2024"));
        QCOMPARE(got->user, QStringLiteral("ธุรการ"));
        // The picked colour is optional. Having none means that the target keeps its text, and
        // value_or turns that into the marker used in the data rows.
        QCOMPARE(got->colour.value_or(QStringLiteral("(kept)")), material);
    }

    void contractAndBillingWrites()
    {
        // This snapshot has a single field and could not be reopened. It proves that the pick
        // below does not depend on reading it.
        job(9, QStringLiteral("C0002"), QStringLiteral("|bad"));
        std::optional<PickedJob> got;
        // A dialog that does not use the colour picks even a job whose snapshot does not read.
        JobPicker picker(QStringLiteral("P"), [&](const PickedJob &j) { got = j; });
        picker.pick(co, QStringLiteral("C0002"), listed(9));
        // Flattens the writes to texts such as txtPromise_5=Q009, with .tag added where the value
        // goes to the tag. The lists are compared in order, so a change in the order of writes
        // fails too.
        const auto text = [](const std::vector<test::PickWrite> &w) {
            QStringList out;
            for (const test::PickWrite &p : w)
                out << p.control + (p.tag ? QStringLiteral(".tag=") : QStringLiteral("=")) + p.value;
            return out;
        };
        const QString address = QStringLiteral("88 หมู่ 4 ตำบลบางพูด\nนนทบุรี 11120");
        // The contract gets the address twice, in boxes 2 and 4, and the budget last in box 8. The
        // invoice below gets the telephone and tax number instead, and no budget.
        QCOMPARE(text(test::PickWrites(QStringLiteral("P"), *got)),
                 (QStringList{"txtPromise_1.tag=C0002", "txtPromise_1=คุณประสิทธิ์ มั่นคง", "txtPromise_2=" + address,
                              "txtPromise_3=งาน 9", "txtPromise_4=" + address, "txtPromise_5=Q009", "txtPromise_8=12,345.50"}));
        QCOMPARE(text(test::PickWrites(QStringLiteral("V"), *got)),
                 (QStringList{"txtInvoice_1.tag=C0002", "txtInvoice_1=คุณประสิทธิ์ มั่นคง", "txtInvoice_2=" + address,
                              "txtInvoice_3=02-987-6543", "txtInvoice_4=0105556012345", "txtInvoice_5=Q009"}));
        // Without its customer row the customer's boxes keep their text.
        got->customerFound = false;
        // The customer code and quotation number come from the pick and the job, so they are still
        // written when the customer's row is not found.
        QCOMPARE(text(test::PickWrites(QStringLiteral("V"), *got)), (QStringList{"txtInvoice_1.tag=C0002", "txtInvoice_5=Q009"}));
        QVERIFY(test::PickWrites(QStringLiteral("C"), *got).empty());

        // Stored while rows waited for a price run: the list shows a word, the pick has no budget
        // and the contract's budget box is emptied, never given that word.
        Db::execute(co, QStringLiteral("update jobhist set jh_waiting=1 where jh_no=9"));
        QCOMPARE(listed(9).total, job::WaitingBudgetText());
        JobPicker again(QStringLiteral("P"), [&](const PickedJob &j) { got = j; });
        // The job is listed again because the earlier row was read before jh_waiting changed. The
        // pick replaces got as a whole, including the customerFound cleared above.
        again.pick(co, QStringLiteral("C0002"), listed(9));
        QVERIFY(got->waitsForRun);
        QCOMPARE(got->total, QString());
        // The box gets a write with an empty value. Leaving the write out would keep the budget of
        // a job picked earlier.
        QCOMPARE(text(test::PickWrites(QStringLiteral("P"), *got)).last(), QStringLiteral("txtPromise_8="));
    }

    void aJobGoneBeforeThePickHandsNothing()
    {
        job(10, QStringLiteral("C0002"), QString());
        // The row is kept from before the delete, as a list left open would keep it. The pick has
        // to look the job up again and raise the error before the callback runs, so no target is
        // half filled.
        const StoredJob row = listed(10);
        DeleteStoredJob(co, row);
        bool handed = false;
        JobPicker picker(QString(), [&](const PickedJob &) { handed = true; });
        QCOMPARE(errorOf([&] { picker.pick(co, QStringLiteral("C0002"), row); }), err::RecordNotFound);
        QVERIFY(!handed);
        QVERIFY(!picker.picked());
    }
};

QTEST_MAIN(TestJobHistory)
#include "tst_jobhistory.moc"

// Storing and reopening jobs: quotation numbers from row 1 of runningid, the first save under the
// counter's lock (two workstations at once, a failure that stores nothing), later saves by the
// job's number, Save as, and reopening a job by the job history's mapping.
#include <QtTest>
#include <QSemaphore>
#include <QThread>
#include <memory>
#include "support/TwoDesks.h"
#include "support/ItemRows.h"
#include "base/Database.h"
#include "base/NextKey.h"
#include "designs/OptionKeys.h"
#include "parties/Customers.h"
#include "parties/JobHistory.h"
#include "base/SharedState.h"
#include "engine/Pricing.h"
#include "support/ScriptedPrompt.h"
#include "support/ServerCounts.h"
#include "support/TestDb.h"
#include "job/JobStore.h"
#include "job/JobWorkspace.h"

using namespace qv;
using namespace qv::job;

namespace {

// A priced-looking job of two items; the totals row holds the grand total.
void twoItems(JobWorkspace &ws)
{
    ws.layoutGrids(QStringLiteral("ซม."));
    ws.NewJob();
    const int a = test::AddItemRow(ws.mfgPrice, QStringLiteral("SW-2P"), QStringLiteral("ห้องนอน; หน้าต่าง"),
                                      QStringLiteral("160"), QStringLiteral("110"), QStringLiteral("2"),
                                      QStringLiteral("sl2s0101"), QStringLiteral("010000010001"), QStringLiteral("01AN0101GNGN"));
    ws.applyPriced({.row = a, .price = 4509.47, .amount = 9018.94});  // the figures of a price run
    const int b = test::AddItemRow(ws.mfgPrice, QString(), QStringLiteral("ค่าขนส่ง | ไป-กลับ"), QStringLiteral("0.0"),
                                      QStringLiteral("0.0"), QStringLiteral("1"), QStringLiteral("ext0500"));
    ws.applyPriced({.row = b, .price = 500, .amount = 500});
    ws.refreshTotals();
}

// The two items and `more` rows like the first after them, priced.
void itemsOfJob(JobWorkspace &ws, int more)
{
    twoItems(ws);
    for (int i = 0; i < more; ++i) {
        const int r = test::AddItemRow(ws.mfgPrice, QStringLiteral("W%1").arg(i), QStringLiteral("ห้อง %1; ชั้น 2 | หน้า").arg(i),
                                       QStringLiteral("160"), QStringLiteral("110"), QStringLiteral("1"), QStringLiteral("sl2s0101"),
                                       QStringLiteral("010000010001"), QStringLiteral("01AN0101GNGN"));
        ws.applyPriced({.row = r, .price = 4509.47, .amount = 4509.47});
    }
    ws.refreshTotals();
}

SaveContext context(const QString &db)
{
    SaveContext c;
    c.companyDb = db;
    c.userDisplayName = QStringLiteral("ผู้ดูแลระบบ");
    c.today = QDate(2025, 3, 1);  // 2568 in the Buddhist era
    c.appTitle = QStringLiteral("Quorvane");
    return c;
}

FirstSaveDetails details(const QString &customer = QStringLiteral("C0002"))
{
    return {customer, QStringLiteral("บ้านคุณประสิทธิ์ 'ชั้น 2'"), QStringLiteral("ติดตั้ง\nภายในเดือนนี้"), QStringLiteral("1")};
}

}  // namespace

class TestJobStore : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDb> db_;

    void setQuotationRow(const QString &dig1, const QString &dig2, const QString &dig3, const QString &running,
                         const QString &dig4)
    {
        Db::execute(db_->company(),
                    QStringLiteral("update runningid set rn_dig1=?,rn_dig2=?,rn_dig3=?,rn_running=?,rn_dig4=? where rn_id=1"),
                    {dig1, dig2, dig3, running, dig4});
    }
    qint64 jobCount() { return Db::scalar(db_->company(), QStringLiteral("select count(*) from jobhist")).toLongLong(); }

private slots:
    void initTestCase()
    {
        db_ = std::make_unique<test::TestDb>(true);
    }
    void cleanupTestCase() { db_.reset(); }
    void init()
    {
        if (db_) {
            // Books that never held a job: no job, and no job number given.
            Db::execute(db_->company(), QStringLiteral("delete from jobhist"));
            Db::execute(db_->company(), QStringLiteral("delete from keymark where km_list='jobhist.jh_no'"));
            setQuotationRow(QStringLiteral("QT-"), QStringLiteral("yy-"), QStringLiteral("0000"), QStringLiteral("QT-68-0000"),
                            QStringLiteral("68"));
        }
    }

    void quotationNumber_data()
    {
        QTest::addColumn<QString>("dig1");
        QTest::addColumn<QString>("dig2");
        QTest::addColumn<QString>("dig3");
        QTest::addColumn<QString>("running");
        QTest::addColumn<QString>("dig4");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<bool>("buddhist");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("yearValue");
        const int drawn = int(DrawOutcome::Drawn), none = int(DrawOutcome::NoFormat), full = int(DrawOutcome::CounterFull);
        QTest::newRow("same year counts on") << "QT-" << "yy-" << "0000" << "QT-24-0012" << "24" << QDate(2024, 5, 1) << false
                                            << drawn << "QT-24-0013" << "24";
        QTest::newRow("new year restarts") << "QT-" << "yy-" << "0000" << "QT-24-0012" << "24" << QDate(2025, 1, 2) << false
                                          << drawn << "QT-25-0001" << "25";
        QTest::newRow("Buddhist year") << "QT-" << "yy-" << "0000" << "QT-68-0041" << "68" << QDate(2025, 6, 1) << true
                                      << drawn << "QT-68-0042" << "68";
        QTest::newRow("four-digit year") << "QT" << "yyyy/" << "000" << "QT2568/007" << "2568" << QDate(2025, 6, 1) << true
                                        << drawn << "QT2568/008" << "2568";
        QTest::newRow("year part without separator adds none") << "QT-" << "yy" << "0000" << "QT-0005" << "" << QDate(2025, 6, 1) << true
                                                              << drawn << "QT-0006" << "";
        QTest::newRow("counter grows past its pattern") << "QT-" << "yy-" << "00" << "QT-68-99" << "68" << QDate(2025, 6, 1) << true
                                                       << drawn << "QT-68-100" << "68";
        QTest::newRow("grown counter goes on, never wraps") << "QT-" << "yy-" << "00" << "QT-68-100" << "68" << QDate(2025, 6, 1)
                                                           << true << drawn << "QT-68-101" << "68";
        QTest::newRow("widened pattern goes on, never back to 0001") << "QT-" << "yy-" << "0000" << "QT-68-045" << "68"
                                                                    << QDate(2025, 6, 1) << true << drawn << "QT-68-0046" << "68";
        QTest::newRow("counter of 18 nines refused") << "QT-" << "yy-" << "00" << "QT-68-999999999999999999" << "68"
                                                    << QDate(2025, 6, 1) << true << full << "" << "";
        QTest::newRow("no prefix") << "" << "yy-" << "0000" << "QT-68-0001" << "68" << QDate(2025, 6, 1) << true << none << "" << "";
        QTest::newRow("no year part") << "QT-" << "" << "0000" << "QT-68-0001" << "68" << QDate(2025, 6, 1) << true << none << "" << "";
        QTest::newRow("no counter") << "QT-" << "yy-" << "" << "QT-68-0001" << "68" << QDate(2025, 6, 1) << true << none << "" << "";
    }
    void quotationNumber()
    {
        QFETCH(QString, dig1);
        QFETCH(QString, dig2);
        QFETCH(QString, dig3);
        QFETCH(QString, running);
        QFETCH(QString, dig4);
        QFETCH(QDate, today);
        QFETCH(bool, buddhist);
        QFETCH(int, outcome);
        QFETCH(QString, number);
        QFETCH(QString, yearValue);
        RunningRow row;
        row.rnId = 1;
        row.dig1 = dig1;
        row.dig2 = dig2;
        row.dig3 = dig3;
        row.running = running;
        row.dig4 = dig4;
        row.digm = QStringLiteral("mm-");  // the month part takes no part in quotation numbers
        DrawnNumber d;
        QCOMPARE(int(ComputeNextDocumentNumber(row, today, buddhist, d)), outcome);
        QCOMPARE(d.number, number);
        QCOMPARE(d.yearValue, yearValue);
    }

    void firstSaveThenLaterSave()
    {
        test::ScriptedPrompt prompt;
        JobState job;
        JobWorkspace ws(job);
        twoItems(ws);
        QCOMPARE(CheckSave(ws), SaveOutcome::Saved);
        const SaveResult first = SaveFirst(ws, context(db_->company()), details());
        QCOMPARE(first.outcome, SaveOutcome::Saved);
        QCOMPARE(prompt.shown.size(), 0);  // a save that succeeds says nothing
        QCOMPARE(job.JobNo, 1);
        QCOMPARE(job.JobDocNo, QStringLiteral("QT-68-0001"));
        QCOMPARE(job.JobMode, QStringLiteral("O00001QT-68-0001"));
        QCOMPARE(first.caption, QStringLiteral("Quorvane - (QT-68-0001) บ้านคุณประสิทธิ์ 'ชั้น 2'"));
        QCOMPARE(ws.discountHeader(), QStringLiteral("ส่วนลด 5  %"));
        QCOMPARE(ws.CustomerId, QStringLiteral("C0002"));
        QVERIFY(!ws.hasUnsavedChanges());
        QCOMPARE(ReadRunningRow(db_->company(), 1).running, QStringLiteral("QT-68-0001"));

        Recordset rs;
        OpenRecordset(db_->company(), rs, QStringLiteral("select * from jobhist where jh_no=1"));
        QCOMPARE(rs.text(QStringLiteral("jh_cs_id")), QStringLiteral("C0002"));
        QCOMPARE(rs.number(QStringLiteral("jh_jobamt")), 9518.94);
        QCOMPARE(rs.text(QStringLiteral("jh_jobdate")), QStringLiteral("2025-03-01"));
        QCOMPARE(rs.text(QStringLiteral("jh_comment")), QStringLiteral("ติดตั้ง\nภายในเดือนนี้"));
        QCOMPARE(rs.text(QStringLiteral("jh_produce")), QStringLiteral("1"));
        QCOMPARE(rs.text(QStringLiteral("jh_status")), QStringLiteral("1"));

        // The customer's discount came with the save: the rows were priced without it, so the
        // job is stored as waiting for a price run.
        QVERIFY(StoredJobWaits(rs));

        // A later save changes the stored job in place, found by its number. The amount is what
        // the rows add up to, whatever the totals row shows.
        ws.setItemInput(1, PriceCol::Desc, QStringLiteral("ห้องนั่งเล่น"));
        ws.applyPriced({.row = 1, .price = 4509.47, .amount = 9500});  // the totals row still shows 9,518.94
        ws.setUpCost(7.9, QStringLiteral("7.9"));
        QVERIFY(ws.hasUnsavedChanges());
        const SaveResult later = SaveLater(ws, context(db_->company()));
        QCOMPARE(later.outcome, SaveOutcome::Saved);
        QCOMPARE(jobCount(), 1);
        OpenRecordset(db_->company(), rs, QStringLiteral("select * from jobhist where jh_no=1"));
        QCOMPARE(rs.number(QStringLiteral("jh_jobamt")), 10000.0);
        QVERIFY(StoredJobWaits(rs));
        QCOMPARE(rs.integer(QStringLiteral("jh_upcost")), 7);
        QVERIFY(rs.text(QStringLiteral("jh_profile")).contains(QStringLiteral("ห้องนั่งเล่น")));
        QCOMPARE(rs.text(QStringLiteral("jh_running")), QStringLiteral("QT-68-0001"));
        QCOMPARE(job.JobDocNo, QStringLiteral("QT-68-0001"));  // kept for the prints

        // Save as: a second row with the next numbers; the first stays.
        job.JobMode = QStringLiteral("NS");
        const SaveResult copy = SaveFirst(ws, context(db_->company()), details(QStringLiteral("C0001")));
        QCOMPARE(copy.outcome, SaveOutcome::Saved);
        QCOMPARE(jobCount(), 2);
        QCOMPARE(job.JobMode, QStringLiteral("O00002QT-68-0002"));
        QCOMPARE(ws.discountHeader(), QStringLiteral("ส่วนลด 0  %"));
        QCOMPARE(Db::scalar(db_->company(), QStringLiteral("select jh_cs_id from jobhist where jh_no=1")).toString(),
                 QStringLiteral("C0002"));

        // Reopening the first job restores the grid, the numbers and the customer.
        ws.NewJob();
        const QString caption = OpenJob(ws, db_->company(), 1, 10, QStringLiteral("Quorvane"));
        QCOMPARE(caption, QStringLiteral("Quorvane - (QT-68-0001) บ้านคุณประสิทธิ์ 'ชั้น 2'"));
        QCOMPARE(job.JobMode, QStringLiteral("O00001QT-68-0001"));
        QCOMPARE(job.JobDocNo, QStringLiteral("QT-68-0001"));
        QCOMPARE(ws.CustomerId, QStringLiteral("C0002"));
        QCOMPARE(ws.UpCostText, QStringLiteral("7"));
        QCOMPARE(ws.discountHeader(), QStringLiteral("ส่วนลด 5 %"));
        QCOMPARE(ws.mfgPrice.rows(), 4);
        QCOMPARE(ws.mfgPrice.text(1, PriceCol::Desc), QStringLiteral("ห้องนั่งเล่น"));
        QCOMPARE(ws.mfgPrice.text(2, PriceCol::Desc), QStringLiteral("ค่าขนส่ง | ไป-กลับ"));
        QCOMPARE(ws.mfgPrice.text(1, PriceCol::Width), QStringLiteral("160"));
        QCOMPARE(ws.mfgPrice.text(3, PriceCol::Amount), QStringLiteral("10,000.00"));
        QCOMPARE(ws.mfgPrice.text(3, PriceCol::Qty), QStringLiteral("3"));
        QCOMPARE(ws.PriceRunState, 0);
        QVERIFY(!ws.hasUnsavedChanges());
    }

    // The counter was set back (a format saved again) while the year's jobs stay stored: a first
    // save never gives a new job the number of a stored one; it moves on to the first free number
    // and the counter continues from there.
    void storedQuotationNumberIsNeverIssuedAgain_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("running");
        QTest::addColumn<QString>("number");
        QTest::newRow("counter set back to 0") << QStringList{"QT-68-0001", "QT-68-0002"} << "QT-68-0000" << "QT-68-0003";
        QTest::newRow("a gap is used") << QStringList{"QT-68-0001", "QT-68-0003"} << "QT-68-0000" << "QT-68-0002";
        QTest::newRow("last year's number does not block")
            << QStringList{"QT-67-0001"} << "QT-68-0000" << "QT-68-0001";
    }
    void storedQuotationNumberIsNeverIssuedAgain()
    {
        QFETCH(QStringList, stored);
        QFETCH(QString, running);
        QFETCH(QString, number);
        int no = 100;
        for (const QString &n : stored)
            Db::execute(db_->company(), QStringLiteral("insert into jobhist (jh_no, jh_running, jh_profile) values (?,?,'')"),
                        {no++, n});
        setQuotationRow(QStringLiteral("QT-"), QStringLiteral("yy-"), QStringLiteral("0000"), running, QStringLiteral("68"));
        test::ScriptedPrompt prompt;
        JobState job;
        JobWorkspace ws(job);
        twoItems(ws);
        QCOMPARE(SaveFirst(ws, context(db_->company()), details()).outcome, SaveOutcome::Saved);
        QCOMPARE(job.JobDocNo, number);
        QCOMPARE(ReadRunningRow(db_->company(), 1).running, number);
        QCOMPARE(Db::scalar(db_->company(), QStringLiteral("select count(*) from jobhist where jh_running=?"), {number}).toInt(), 1);
    }

    void failedFirstSaveStoresNothing_data()
    {
        QTest::addColumn<QString>("dig1");
        QTest::addColumn<QString>("running");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("message");
        QTest::newRow("no prefix") << "" << "QT-68-0000" << "C0002" << int(SaveOutcome::NumberFormat)
                                   << "กรุณาตั้งค่าเลขที่เอกสาร/เลขที่เอกสารผิดพลาด";
        QTest::newRow("full counter") << "QT-" << "QT-68-999999999999999999" << "C0002" << int(SaveOutcome::NumberFormat)
                                      << "กรุณาตั้งค่าเลขที่เอกสาร/เลขที่เอกสารผิดพลาด";
        QTest::newRow("customer gone") << "QT-" << "QT-68-0000" << "C0404" << int(SaveOutcome::Failed) << "";
        QTest::newRow("no customer chosen") << "QT-" << "QT-68-0000" << "" << int(SaveOutcome::NoCustomer) << "";
    }
    void failedFirstSaveStoresNothing()
    {
        QFETCH(QString, dig1);
        QFETCH(QString, running);
        QFETCH(QString, customer);
        QFETCH(int, outcome);
        QFETCH(QString, message);
        setQuotationRow(dig1, QStringLiteral("yy-"), QStringLiteral("0000"), running, QStringLiteral("68"));
        test::ScriptedPrompt prompt;
        JobState job;
        JobWorkspace ws(job);
        twoItems(ws);
        const SaveResult r = SaveFirst(ws, context(db_->company()), details(customer));
        QCOMPARE(int(r.outcome), outcome);
        QCOMPARE(jobCount(), 0);
        QCOMPARE(ReadRunningRow(db_->company(), 1).running, running);
        QCOMPARE(job.JobMode, QStringLiteral("A"));
        QCOMPARE(job.JobNo, 0);
        QVERIFY(job.JobDocNo.isEmpty());
        QVERIFY(r.caption.isEmpty());
        QVERIFY(ws.hasUnsavedChanges());
        if (!message.isEmpty())
            QCOMPARE(prompt.lastText(), message);
        if (outcome == int(SaveOutcome::Failed))
            QCOMPARE(prompt.shown.size(), 1);
    }

    // The keys kept for the stored snapshots (keyname) follow them in the saving transaction: a job
    // saved, saved again with other figures, deleted, or deleted with its customer leaves exactly
    // what the live snapshots name.
    void keptKeysFollowTheStoredJobs_data()
    {
        QTest::addColumn<QString>("step");
        for (const char *step : {"saved", "saved again", "deleted", "customer deleted"})
            QTest::newRow(step) << QString::fromLatin1(step);
    }
    void keptKeysFollowTheStoredJobs()
    {
        QFETCH(QString, step);
        test::ScriptedPrompt prompt;
        const QString co = db_->company();
        Db::execute(co, QStringLiteral("delete from jobhist"));
        Db::execute(co, QStringLiteral("delete from keyname where kn_source like 'jobhist.jh\\_profile/%'"));
        Db::execute(co, QStringLiteral("delete from keyread where kr_source like 'jobhist.jh\\_profile/%'"));
        // What the live snapshots name, read by every reader the key lists ask of them.
        auto expected = [&]() -> QSet<QString> {
            QSet<QString> out;
            Recordset rs;
            OpenRecordset(co, rs, QStringLiteral("select jh_profile as p, md5(jh_profile) as h from jobhist"));
            for (; !rs.eof(); rs.moveNext())
                for (const char *reader : {"snapshot", "job keys"}) {
                    const KeyReader *read = FindKeyReader(QLatin1String(reader));
                    if (!read)
                        return {QStringLiteral("no reader ") + QLatin1String(reader)};
                    const QString prefix = QStringLiteral("jobhist.jh_profile/%1|%2|").arg(QLatin1String(reader), rs.text(QStringLiteral("h")));
                    (*read)(rs.text(QStringLiteral("p")).trimmed(), [&](const QString &list, const QString &key) {
                        static const QRegularExpression runs(QStringLiteral("[0-9]+"));
                        if (list != QLatin1String("*"))
                            out.insert(prefix + list + QLatin1Char('|') + key);
                        else  // a text no layout reads: each of its numbers
                            for (auto m = runs.globalMatch(key); m.hasNext();)
                                out.insert(prefix + list + QLatin1Char('|') + m.next().captured());
                    });
                }
            return out;
        };
        auto kept = [&] {
            QSet<QString> out;
            Recordset rs;
            OpenRecordset(co, rs, QStringLiteral("select concat_ws('|',kn_source,kn_hash,kn_list,kn_key) as k from keyname "
                                                 "where kn_source like 'jobhist.jh\\_profile/%'"));
            for (; !rs.eof(); rs.moveNext())
                out.insert(rs.text(QStringLiteral("k")));
            return out;
        };
        // The readers of the areas that read stored jobs' keys are loaded.
        static void *volatile areas[] = {reinterpret_cast<void *>(&designs::OptionKeyRange)};
        (void)areas;
        Db::execute(co, QStringLiteral("delete from customer where cs_id='C0099'"));
        parties::Customer customer;
        customer.code = QStringLiteral("C0099");
        customer.name = QStringLiteral("ลูกค้าทดสอบ");
        parties::AddCustomer(co, customer);
        JobState first, second;
        JobWorkspace a(first), b(second);
        twoItems(a);
        twoItems(b);
        b.setItemInput(1, PriceCol::Desc, QStringLiteral("ห้องครัว"));
        QCOMPARE(SaveFirst(a, context(co), details(QStringLiteral("C0099"))).outcome, SaveOutcome::Saved);
        QCOMPARE(SaveFirst(b, context(co), details(QStringLiteral("C0001"))).outcome, SaveOutcome::Saved);
        if (step == QLatin1String("saved again")) {
            a.setItemInput(1, PriceCol::Desc, QStringLiteral("ห้องนั่งเล่น"));
            QCOMPARE(SaveLater(a, context(co)).outcome, SaveOutcome::Saved);
        } else if (step == QLatin1String("deleted")) {
            for (const parties::StoredJob &j : parties::ListJobHistory(co, QStringLiteral("C0099"), false))
                if (j.jobNo == first.JobNo) parties::DeleteStoredJob(co, j);
        } else if (step == QLatin1String("customer deleted")) {
            for (const parties::Customer &c : parties::ListCustomers(co))
                if (c.code == QLatin1String("C0099")) parties::DeleteCustomer(co, c);
        }
        QCOMPARE(jobCount(), step.contains(QLatin1String("deleted")) ? 1 : 2);
        const QSet<QString> want = expected();
        QVERIFY(!want.isEmpty());
        QCOMPARE(kept(), want);
    }

    // What each step of a job's life asks of the server, counted there: the same statements for a
    // job of two items as of three hundred, and nothing read twice. The reads, one by one:
    //   first save (7): the discounts of the job's customer so far and of the chosen one, together;
    //     runningid row 1 under lock; the drawn number among the stored ones; the largest job
    //     number stored, and the largest given; the keys kept for the snapshot's text; the job's
    //     first version.
    //   later save (2): the job under lock, with its version and its snapshot; the keys kept for
    //     the old and the new snapshot's text.
    //   reopen (1): the job with its customer's discount.
    void eachStepReadsOnce_data()
    {
        QTest::addColumn<int>("more");
        QTest::newRow("two items") << 0;
        QTest::newRow("three hundred items") << 298;
    }
    void eachStepReadsOnce()
    {
        QFETCH(int, more);
        test::ScriptedPrompt prompt;
        const QString co = db_->company();
        // Each run's texts its own: the keys of a text kept already are not kept again.
        static int run = 0;
        const auto steps = [&](int rows) {
            JobState job;
            JobWorkspace ws(job);
            itemsOfJob(ws, rows);
            ws.setItemInput(2, PriceCol::Desc, QStringLiteral("ค่าขนส่ง %1").arg(++run));
            // The job priced for its customer so far: the save asks after both discounts.
            ws.CustomerId = QStringLiteral("C0001");
            std::vector<test::Exchanges> out;
            out.push_back(test::ExchangesOf(co, [&] { QCOMPARE(SaveFirst(ws, context(co), details()).outcome, SaveOutcome::Saved); }));
            ws.setItemInput(1, PriceCol::Desc, QStringLiteral("ห้องนั่งเล่น"));
            out.push_back(test::ExchangesOf(co, [&] { QCOMPARE(SaveLater(ws, context(co)).outcome, SaveOutcome::Saved); }));
            const int jobNo = job.JobNo;
            ws.NewJob();
            out.push_back(test::ExchangesOf(co, [&] { OpenJob(ws, co, jobNo, 10, QStringLiteral("Quorvane")); }));
            [&] {
                QCOMPARE(ws.mfgPrice.rows(), rows + 4);
                QCOMPARE(ws.discountHeader(), QStringLiteral("ส่วนลด 5 %"));
            }();
            return out;
        };
        const std::vector<test::Exchanges> small = steps(0), job = steps(more);
        QVERIFY(prompt.shown.isEmpty());
        const char *names[] = {"first save", "later save", "reopen"};
        const qint64 reads[] = {7, 2, 1};
        for (size_t i = 0; i < 3; ++i) {
            const QString seen = QLatin1String(names[i]) + QStringLiteral(": ") + job[i].text();
            QVERIFY2(job[i].kinds.value(QStringLiteral("Com_select")) == reads[i], qPrintable(seen));
            QVERIFY2(job[i].server == small[i].server && job[i].sent == small[i].sent, qPrintable(seen + QStringLiteral(" / ") + small[i].text()));
        }
    }

    // A job deleted at another desk (its customer with it): the save names it and stores nothing.
    void laterSaveOfAJobThatIsGone()
    {
        test::ScriptedPrompt prompt;
        JobState job;
        JobWorkspace ws(job);
        twoItems(ws);
        job.JobMode = QStringLiteral("O00042QT-68-0042");
        QCOMPARE(SaveLater(ws, context(db_->company())).outcome, SaveOutcome::Gone);
        QCOMPARE(prompt.shown.size(), 1);
        QCOMPARE(jobCount(), 0);
    }

    void emptyJobIsNotSaved()
    {
        test::ScriptedPrompt prompt;
        JobState job;
        JobWorkspace ws(job);
        ws.layoutGrids(QStringLiteral("ซม."));
        QCOMPARE(CheckSave(ws), SaveOutcome::NoItems);
        QCOMPARE(prompt.lastText(), QStringLiteral("กรุณาจัดทำข้อมูลราคาก่อนทำการบันทึก"));
        ws.rights = JobRights::apply(QStringLiteral(".2"), QString());
        QCOMPARE(CheckSave(ws), SaveOutcome::Refused);
    }

    // Two workstations saving new jobs at the same moment get different job and quotation numbers.
    void twoFirstSavesAtOnce()
    {
        test::ScriptedPrompt prompt;
        constexpr int perThread = 4;
        QSemaphore start;
        QStringList numbers[2];
        QString failure[2];
        auto worker = [&](int t) {
            JobState job;
            JobWorkspace ws(job);
            twoItems(ws);
            start.acquire();
            for (int i = 0; i < perThread; ++i) {
                job.JobMode = QStringLiteral("A");
                const SaveResult r = SaveFirst(ws, context(db_->company()), details());
                if (r.outcome != SaveOutcome::Saved)
                    failure[t] = QStringLiteral("save %1 failed").arg(i);
                numbers[t] << job.JobMode;
            }
        };
        test::RunTwoDesks(worker, start);
        QVERIFY2(failure[0].isEmpty() && failure[1].isEmpty(), qPrintable(failure[0] + failure[1]));
        QStringList all = numbers[0] + numbers[1];
        all.sort();
        QStringList expected;
        for (int i = 1; i <= 2 * perThread; ++i)
            expected << QStringLiteral("O%1QT-68-%2").arg(i, 5, 10, QLatin1Char('0')).arg(i, 4, 10, QLatin1Char('0'));
        QCOMPARE(all, expected);
        QCOMPARE(jobCount(), 2 * perThread);
    }
};

QTEST_GUILESS_MAIN(TestJobStore)
#include "tst_jobstore.moc"

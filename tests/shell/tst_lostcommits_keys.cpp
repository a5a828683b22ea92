// Keys that are never given twice and presses that keep what they made (support/LostCommits.h
// drives every store kind as its window does):
// - every kind whose records a window opens by number: the newest record deleted at another desk,
//   the next record stored never takes its number;
// - a job deleted at another desk while a desk holds it, a new job stored at a third: the first
//   desk's save names the job gone (3001), never 140 over the third desk's job; a job deleted from
//   the history takes its pay schedule with it;
// - a colour or glass process whose commit's answer or commit is lost: its row and the price
//   columns named after it are both kept or both not, and the price lists open; a book whose
//   columns were dropped is mended by the upgrade.
#include <QtTest>
#include "accounts/PayTerm.h"
#include "catalogue/GlassCatalogue.h"
#include "catalogue/PartPrices.h"
#include "catalogue/WideColumns.h"
#include "parties/JobHistory.h"
#include "support/ErrorOf.h"
#include "support/LostCommits.h"
#include "support/TestDb.h"
#include "support/OwnPress.h"

using namespace qv;
using qv::test::Fault;

class TestLostCommitsKeys : public test::LostCommits {
    Q_OBJECT

    job::SaveContext jobContext() const
    {
        job::SaveContext c;
        c.companyDb = plain;
        c.userDisplayName = QStringLiteral("ช่าง");
        c.today = QDate(2025, 3, 1);
        c.appTitle = QStringLiteral("Quorvane");
        c.login = QStringLiteral("U01");
        return c;
    }
    // A new job of two items stored from `w` for the customer of the table's company.
    job::SaveResult newJob(job::JobWorkspace &w, const QString &name)
    {
        jobOfTwoItems(w);
        w.savePress.drop();
        w.job.JobMode = QStringLiteral("A");
        return job::SaveFirst(w, jobContext(), {QStringLiteral("C0001"), name, QString(), QStringLiteral("0")});
    }

    // The price columns a colour or glass process is named in, each: present or not.
    QStringList columnsOf(StoreKind kind, const QString &id) const
    {
        const std::vector<catalogue::WideColumn> plan = kind == StoreKind::Colour
            ? catalogue::names::colourColumns(id)
            : std::vector<catalogue::WideColumn>{catalogue::names::processColumnDef(id)};
        QStringList out;
        for (const catalogue::WideColumn &c : plan)
            out << QStringLiteral("%1.%2 %3").arg(c.table, c.name, catalogue::ColumnExists(plain, c.table, c.name) ? "there" : "missing");
        return out;
    }
    // The lists that read every colour's and process's columns open.
    void priceListsOpen(StoreKind kind, const QString &id) const
    {
        if (kind == StoreKind::Colour)
            QCOMPARE(test::errorOf([&] { catalogue::ReadPartPrices(plain, 1, id, false); }), 0);
        else
            QCOMPARE(test::errorOf([&] { catalogue::ReadProcessPrices(plain, id); }), 0);
    }

private slots:
    // Each kind by the table and key column its records are opened by.
    void keyNeverGivenAgain_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        const struct {
            StoreKind kind;
            const char *table, *key;
        } kinds[] = {{StoreKind::JobCreate, "jobhist", "jh_no"},        {StoreKind::Customer, "customer", "cs_no"},
                     {StoreKind::Supplier, "supplier", "sp_no"},        {StoreKind::Employee, "employee", "ep_id"},
                     {StoreKind::Department, "depart", "dp_id"},        {StoreKind::CashEntries, "cashbook", "cb_no"},
                     {StoreKind::PaySchedule, "payterm", "pt_no"},      {StoreKind::Offcuts, "alustock", "as_no"},
                     {StoreKind::GlassType, "glstype", "gt_no"},        {StoreKind::GlassItem, "glsprice", "gp_no"},
                     {StoreKind::GlassStock, "glsstock", "gs_no"},      {StoreKind::GlassProcess, "glsprocess", "gc_no"},
                     {StoreKind::Unit, "unit", "un_no"},                {StoreKind::Colour, "alucolor", "ac_no"},
                     {StoreKind::CreditEntry, "db2credit", "cd_no"},    {StoreKind::CompanyProfile, "company", "cp_no"},
                     {StoreKind::GypsumBoards, "partprice", "pt_no"},   {StoreKind::Part, "partprice", "pt_no"},
                     {StoreKind::Profile, "aluinfo", "al_no"},          {StoreKind::CatalogueGroup, "alugroup", "ag_no"},
                     {StoreKind::DesignOption, "xoption", "xp_no"},     {StoreKind::DesignGroup, "imggroup", "ig_no"},
                     {StoreKind::WorkType, "images", "im_no"},          {StoreKind::DesignCreate, "jobitem", "ji_no"}};
        for (const auto &k : kinds)
            QTest::addRow("%s", qPrintable(StoreKindName(k.kind))) << int(k.kind) << QString::fromLatin1(k.table)
                                                                   << QString::fromLatin1(k.key);
    }
    void keyNeverGivenAgain()
    {
        QFETCH(int, kind);
        QFETCH(QString, table);
        QFETCH(QString, key);
        test::ScriptedPrompt prompt;
        auto all = drivers();
        test::Driver &d = all.at(StoreKind(kind));
        const QString at = StoreKind(kind) == StoreKind::CreditEntry ? Db::accountDbName() : d.in.isEmpty() ? plain : d.in;
        const QString top = QStringLiteral("select max(cast(%1 as signed)) from %2").arg(key, table);
        const auto press = [&] {
            ++made;
            edited = 0;
            if (d.prepare) QCOMPARE(test::errorOf(d.prepare), 0);
            WriteToken token;
            const QString told = test::toldOf([&] { return d.press(token); });
            QVERIFY2(!told.startsWith(QLatin1Char('#')), qPrintable(told));
        };
        press();
        const qint64 deleted = Db::scalar(at, top).toLongLong();
        QVERIFY(deleted > 0);
        // Another desk deletes the newest record; the next one stored is given a number of its own.
        db->runSql(at, QStringLiteral("delete from %1 where cast(%2 as signed)=%3;").arg(table, key).arg(deleted));
        press();
        const qint64 next = Db::scalar(at, top).toLongLong();
        QVERIFY2(next > deleted, qPrintable(QStringLiteral("%1 given again").arg(next)));
        // Nor any row the press stored (a press of several rows numbers them all).
        QCOMPARE(value(at, QStringLiteral("select count(*) from %1 where cast(%2 as signed)=%3").arg(table, key).arg(deleted)),
                 QStringLiteral("0"));
    }

    // Desk A holds a job; another desk deletes it; a third stores a new job. The new job has a
    // number of its own, desk A's save is told the job is gone (3001) and nothing of it is written
    // over the third desk's job.
    void jobDeletedAtAnotherDeskIsNeverAnother()
    {
        test::ScriptedPrompt prompt;
        QCOMPARE(int(newJob(*ws, QStringLiteral("งานโต๊ะเอ")).outcome), int(job::SaveOutcome::Saved));
        const int held = ws->job.JobNo;
        db->runSql(plain, QStringLiteral("delete from jobhist where jh_no=%1;").arg(held));
        JobState third;
        job::JobWorkspace deskC(third);
        QCOMPARE(int(newJob(deskC, QStringLiteral("งานโต๊ะซี")).outcome), int(job::SaveOutcome::Saved));
        QVERIFY2(third.JobNo != held, "the new job took the deleted job's number");
        prompt.shown.clear();
        QCOMPARE(int(job::SaveLater(*ws, jobContext()).outcome), int(job::SaveOutcome::Gone));
        QVERIFY(told(prompt, errorText(err::RecordNotFound).message));
        QVERIFY(!told(prompt, errorText(err::RecordChangedElsewhere).message));
        QCOMPARE(value(plain, QStringLiteral("select jh_jobname from jobhist where jh_no=%1").arg(third.JobNo)), QStringLiteral("งานโต๊ะซี"));
    }

    // A job deleted from the history takes its pay schedule with it: a later job under its
    // quotation number shows none.
    void deletedJobTakesItsPaySchedule()
    {
        test::ScriptedPrompt prompt;
        QCOMPARE(int(newJob(*ws, QStringLiteral("งานมีงวด")).outcome), int(job::SaveOutcome::Saved));
        const QString running = ws->job.JobDocNo;
        GridModel grid;
        accounts::TermLines lines;
        accounts::LayoutPayTermGrid(grid, 7);
        accounts::CreateSchedule(grid, lines, 2, QString(), int64_t(10000000), accounts::TermRates{});
        lines[0].percent = ExactDecimal{60, 0};
        lines[1].percent = ExactDecimal{40, 0};
        accounts::ScheduleHeader h;
        h.running = running;
        h.terms = 2;
        h.readVersion = ReadRecordVersion(plain, QStringLiteral("pay schedule"), running);
        accounts::SaveSchedule(plain, lines, h);
        const QString terms = QStringLiteral("select count(*) from payterm where pt_jh_running='%1'").arg(running);
        QCOMPARE(value(plain, terms), QStringLiteral("2"));
        for (const parties::StoredJob &j : parties::ListJobHistory(plain, QStringLiteral("C0001"), true))
            if (j.jobNo == ws->job.JobNo) parties::DeleteStoredJob(plain, j);
        QCOMPARE(value(plain, QStringLiteral("select count(*) from jobhist where jh_running='%1'").arg(running)), QStringLiteral("0"));
        QCOMPARE(value(plain, terms), QStringLiteral("0"));
        QCOMPARE(value(plain, QStringLiteral("select count(*) from payplan where pp_jh_running='%1'").arg(running)), QStringLiteral("0"));
    }

    // A colour or glass process pressed, its commit's answer or the commit itself lost: told the
    // truth, its row and its price columns together, and the price lists open.
    void wideColumnsStayWithTheirRow_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("fault");
        for (const StoreKind k : {StoreKind::Colour, StoreKind::GlassProcess})
            for (const auto &[f, name] : {std::pair{Fault::ReplyLost, "answer lost"}, std::pair{Fault::LostOnTheWay, "commit lost"}})
                QTest::addRow("%s, %s", qPrintable(StoreKindName(k)), name) << int(k) << int(f);
    }
    void wideColumnsStayWithTheirRow()
    {
        QFETCH(int, kind);
        QFETCH(int, fault);
        test::ScriptedPrompt prompt;
        ++made;
        edited = 0;
        auto all = drivers();
        // The process as its window adds it: with a price column of its own.
        const std::function<QString(WriteToken &)> press = StoreKind(kind) == StoreKind::Colour
            ? all.at(StoreKind::Colour).press
            : [this](WriteToken &t) { return catalogue::AddGlassProcessWithOwnColumn(plain, named("เจียร"), 1, t).code; };
        const test::Driver &d = all.at(StoreKind(kind));
        WriteToken token;
        arm(Fault(fault));
        const QString told = test::toldOf([&] { return press(token); });
        disarm();
        const QString id = value(plain, d.lastNumber);
        QCOMPARE(told, id);
        const QStringList columns = columnsOf(StoreKind(kind), id);
        QVERIFY2(!columns.join(QLatin1Char(' ')).contains(QStringLiteral("missing")), qPrintable(columns.join(QLatin1Char(' '))));
        priceListsOpen(StoreKind(kind), id);
        // A press found stored keeps its columns at the next press too, and the next record gets its own.
        ++made;
        WriteToken next;
        const QString second = test::toldOf([&] { return press(next); });
        QVERIFY2(!second.startsWith(QLatin1Char('#')) && second != id, qPrintable(second));
        QVERIFY(!columnsOf(StoreKind(kind), id).join(QLatin1Char(' ')).contains(QStringLiteral("missing")));
        priceListsOpen(StoreKind(kind), id);
    }

    // A book whose colour and glass process lost their columns (as the old press dropped them) is
    // mended by the upgrade: every stored colour and process has its price columns again.
    void upgradeGivesBackDroppedColumns()
    {
        test::ScriptedPrompt prompt;
        ++made;
        auto all = drivers();
        for (const StoreKind k : {StoreKind::Colour, StoreKind::GlassProcess}) {
            WriteToken token;
            const QString id = test::toldOf([&] { return all.at(k).press(token); });
            QVERIFY2(!id.startsWith(QLatin1Char('#')), qPrintable(id));
            const std::vector<catalogue::WideColumn> plan = k == StoreKind::Colour
                ? catalogue::names::colourColumns(id)
                : std::vector<catalogue::WideColumn>{catalogue::names::processColumnDef(id)};
            catalogue::UndoColumns(plain, plan);
            QVERIFY(columnsOf(k, id).join(QLatin1Char(' ')).contains(QStringLiteral("missing")));
            QVERIFY(test::errorOf([&] {
                        if (k == StoreKind::Colour) catalogue::ReadPartPrices(plain, 1, id, false);
                        else catalogue::ReadProcessPrices(plain, id);
                    }) != 0);
            QVERIFY(catalogue::RepairWideColumns(plain) > 0);
            QVERIFY2(!columnsOf(k, id).join(QLatin1Char(' ')).contains(QStringLiteral("missing")), qPrintable(columnsOf(k, id).join(' ')));
            priceListsOpen(k, id);
            QCOMPARE(catalogue::RepairWideColumns(plain), qint64(0));
        }
    }
};

QTEST_MAIN(TestLostCommitsKeys)
#include "tst_lostcommits_keys.moc"

#pragma once
// Eight workstations storing at once on one company database: counter sales, tax invoices, first
// job saves and plain number draws, mixed, each workstation a thread with its own connection and
// program folder; with everyStoreKind() also the stores that draw a key of their own (customer,
// supplier, cash book, credit entry, unit) and the month's time stamps. The load test checks every
// figure afterwards; the benchmark times it.
//
// Every store happens in the sale year 2568 (2025), the year of the preset counters, so the
// numbers of each kind must come out as 0001, 0002 ... with none twice and none missing.
#include <QDir>
#include <QFile>
#include <QMap>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSqlDatabase>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <memory>
#include <vector>
#include "support/ItemRows.h"
#include "accounts/BillingIssue.h"
#include "accounts/CashBook.h"
#include "base/Database.h"
#include "base/DocumentNumber.h"
#include "base/Errors.h"
#include "base/Prompt.h"
#include "base/WriteToken.h"
#include "base/SharedState.h"
#include "catalogue/PartTable.h"
#include "engine/Pricing.h"
#include "parties/Credit.h"
#include "parties/Customers.h"
#include "parties/Suppliers.h"
#include "people/Stamps.h"
#include "sales/SaleBill.h"
#include "support/SaleLines.h"
#include "sales/SaleStore.h"
#include "job/JobStore.h"
#include "job/JobWorkspace.h"
#include "support/OwnPress.h"

namespace qv::test {

class StoreLoad {
public:
    static constexpr int Workstations = 8;
    static constexpr int StartStock = 20000;

    // What the workstations did; numbers as each store returned them.
    struct Result {
        int sales = 0, invoices = 0, jobs = 0, draws = 0;
        int customers = 0, suppliers = 0, cashEntries = 0, credits = 0, units = 0, monthsMade = 0;
        int pressedAgain = 0;
        QStringList errors;
        QStringList numbersInDoubt;  // the prefixes of numbers drawn on their own and not answered
        QStringList deliveryNotes, invoiceNumbers, quotations;  // kinds 2, 3 and 1
    };

    // Adds the stock column and the rows the stores take from (an empty company database).
    explicit StoreLoad(const QString &companyDb) : db_(companyDb)
    {
        for (const char *sql : {
                 "alter table alustockm add column s0105 decimal(7,0) null default 0",
                 "insert into alustockm (al_no, al_field, al_code, al_group) values (1,'00001','SL-101',3),(2,'00002','SL-102',3)",
                 "insert into partprice (pt_no, pt_field, pt_desc, pt_partno, pt_unit, pt_unct, pt_uncl, pt_unsb, pt_pos) "
                 "values (1,'0001','สกรู','SC-712',1,'กล่อง',100,'ตัว','1')",
                 "insert into customer (cs_no, cs_id, cs_name, cs_dis) values (1,'C0001','คุณประสิทธิ์ มั่นคง',0)",
                 "insert into depart (dp_id, dp_desc) values ('01','ผลิต')",
                 "insert into employee (ep_id, ep_name, ep_dp_id) values ('0001','สมชาย','01'),('0002','สมหญิง','01'),('0003','สมศักดิ์','01')"})
            Db::execute(db_, QString::fromUtf8(sql));
        reset();
    }

    // Workstation w works on the node of ports[w % n] of the configured server's cluster (all on
    // 127.0.0.1); none given: every workstation on the configured server.
    void spreadOver(const QList<int> &ports) { ports_ = ports; }

    // Every workstation also adds customers, suppliers, cash-book entries, credit entries (in the
    // account database) and units, and makes the time stamps of January to March 2025 (the eight
    // asking for the same month at once).
    void everyStoreKind(const QString &accountDb)
    {
        accountDb_ = accountDb;
        reset();
    }

    // A store whose message tells the clerk to press again (the record busy, the server not
    // reached, the outcome not known) is pressed again with the same press, as the clerk would, a
    // second apart, a few times: what a stalled cluster costs is a wait, never a store lost or made
    // twice. A number drawn on its own whose commit went unanswered may have been taken: it is
    // counted as in doubt, and may be missing from its series (never given twice).
    void pressAgainAsTold() { pressAgain_ = true; }

    // Only the stores of these kinds ("sale", "invoice", "job save", "draw", "customer",
    // "supplier", "cash book", "credit", "unit", "month"), the others skipped; empty: all.
    void only(const QStringList &kinds) { only_ = kinds; }

    // Empties the ledger and the jobs and sets stock and counters back.
    void reset() const
    {
        for (const char *sql : {"delete from jobsale", "delete from jobpos", "delete from jobhist", "delete from alustock",
                                "delete from glsstock", "update alustockm set s0105=20000", "update partprice set pts00=20000",
                                "insert into glsstock values (1,'01','01','05',1,'48x96',20000)",
                                "update runningid set rn_running=concat(rn_dig1,'68-0000'), rn_dig4='68'",
                                // the largest off-cut number given, as every company made or upgraded keeps it
                                "insert ignore into keymark (km_list,km_top) values ('alustock.as_no',0)"})
            Db::execute(db_, QString::fromUtf8(sql));
        if (accountDb_.isEmpty())
            return;
        for (const char *sql : {"delete from customer where cs_no>1", "delete from supplier", "delete from cashbook",
                                "delete from stamp", "delete from unit where un_no>12"})
            Db::execute(db_, QString::fromUtf8(sql));
        Db::execute(accountDb_, QStringLiteral("delete from db2credit"));
    }

    // Each workstation runs `rounds` times: a sale, an invoice, a job save and a number draw (of
    // the delivery-note and the invoice kind in turn), starting together.
    Result run(int rounds, int workstations = Workstations) const
    {
        std::vector<Result> results(size_t(workstations), Result{});
        QSemaphore start;
        std::vector<QThread *> threads;
        for (int w = 0; w < workstations; ++w)
            threads.push_back(QThread::create([this, w, rounds, &results, &start] {
                start.acquire();
                workstation(w, rounds, results[size_t(w)]);
                // The workstation's report store goes with it.
                const QString mine = QStringLiteral(":%1").arg(quintptr(QThread::currentThreadId()));
                for (const QString &name : QSqlDatabase::connectionNames()) {
                    if (!name.startsWith(QStringLiteral("Data V3.0")) || !name.endsWith(mine)) continue;
                    QSqlDatabase::database(name, false).close();
                    QSqlDatabase::removeDatabase(name);
                }
            }));
        for (QThread *t : threads) t->start();
        start.release(workstations);
        Result all;
        for (size_t w = 0; w < threads.size(); ++w) {
            threads[w]->wait();
            delete threads[w];
        }
        Db::closeAll();  // the workstations' connections
        for (size_t w = 0; w < threads.size(); ++w) {
            const Result &r = results[w];
            all.sales += r.sales;
            all.invoices += r.invoices;
            all.jobs += r.jobs;
            all.draws += r.draws;
            all.customers += r.customers;
            all.suppliers += r.suppliers;
            all.cashEntries += r.cashEntries;
            all.credits += r.credits;
            all.units += r.units;
            all.monthsMade += r.monthsMade;
            all.errors += r.errors;
            all.pressedAgain += r.pressedAgain;
            all.numbersInDoubt += r.numbersInDoubt;
            all.deliveryNotes += r.deliveryNotes;
            all.invoiceNumbers += r.invoiceNumbers;
            all.quotations += r.quotations;
        }
        return all;
    }

    // What differs from an exact outcome (empty when nothing does): errors, numbers twice or
    // missing, bills and lines, stock.
    QString check(const Result &r) const
    {
        QStringList wrong;
        if (!r.errors.isEmpty()) {
            // Each kind of error once, with how often it came and its first detail: a failed run
            // on a loaded machine says what went wrong, not only what went wrong first.
            QMap<QString, QStringList> byKind;
            for (const QString &e : r.errors) byKind[e.left(e.indexOf(QLatin1Char(' '), e.indexOf(QLatin1String(": ")) + 2))] << e;
            QStringList kinds;
            for (auto it = byKind.cbegin(); it != byKind.cend(); ++it)
                kinds << QStringLiteral("%1x %2").arg(it.value().size()).arg(it.value().first());
            wrong << QStringLiteral("%1 errors: %2").arg(r.errors.size()).arg(kinds.join(QStringLiteral(" | ")));
        }
        const auto series = [&](const QString &what, QStringList got, const QString &prefix) {
            got.sort();
            const qsizetype doubts = r.numbersInDoubt.count(prefix);
            QStringList expected;
            for (qsizetype i = 1; i <= got.size() + doubts; ++i) expected << prefix + QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
            // Each number once; only one whose draw went unanswered may be missing.
            const bool once = got.removeDuplicates() == 0;
            const bool within = std::all_of(got.cbegin(), got.cend(), [&](const QString &n) { return expected.contains(n); });
            if (!once || !within || got.size() + doubts < expected.size())
                wrong << what + QStringLiteral(" numbers not 1..%1 once each").arg(got.size());
        };
        series(QStringLiteral("delivery-note"), r.deliveryNotes, QStringLiteral("DN-68-"));
        series(QStringLiteral("invoice"), r.invoiceNumbers, QStringLiteral("IV-68-"));
        series(QStringLiteral("quotation"), r.quotations, QStringLiteral("QT-68-"));
        const auto value = [&](const char *sql) { return Db::scalar(db_, QString::fromUtf8(sql)).toString(); };
        const auto expect = [&](const QString &what, const QString &got, qint64 want) {
            if (got != QString::number(want)) wrong << QStringLiteral("%1: %2, not %3").arg(what, got).arg(want);
        };
        // Keys run 1..n without a gap: the count, the distinct count and the largest agree.
        const auto keysIn = [&](const QString &db, const char *table, const char *key, qint64 n) {
            const QString sql = QStringLiteral("select concat_ws('/',count(*),count(distinct %2),coalesce(max(%2),0)) from %1")
                                    .arg(QLatin1String(table), QLatin1String(key));
            const QString got = Db::scalar(db, sql).toString();
            if (got != QStringLiteral("%1/%1/%1").arg(n)) wrong << QStringLiteral("%1 keys %2, not 1..%3").arg(QLatin1String(table), got).arg(n);
        };
        const auto keys = [&](const char *table, const char *key, qint64 n) { keysIn(db_, table, key, n); };
        keys("jobsale", "js_no", r.sales + r.invoices);
        keys("jobpos", "jp_no", qint64(r.sales) * LinesPerSale + qint64(r.invoices) * LinesPerInvoice);
        keys("jobhist", "jh_no", r.jobs);
        expect(QStringLiteral("bars sold whole"), value("select s0105 from alustockm where al_field='00001'"), StartStock - r.sales);
        expect(QStringLiteral("bars cut"), value("select s0105 from alustockm where al_field='00002'"), StartStock - r.sales);
        expect(QStringLiteral("off-cuts"), value("select count(*) from alustock where as_long=450"), r.sales);
        expect(QStringLiteral("parts"), value("select cast(pts00 as signed) from partprice where pt_field='0001'"), StartStock - 2 * qint64(r.sales));
        expect(QStringLiteral("glass sheets"), value("select cast(gs_amount as signed) from glsstock where gs_no=1"), StartStock - r.sales);
        if (!accountDb_.isEmpty()) {
            keys("customer", "cs_no", r.customers + 1);
            keys("supplier", "sp_no", r.suppliers);
            keys("cashbook", "cb_no", r.cashEntries);
            keysIn(accountDb_, "db2credit", "cd_no", r.credits);
            keys("unit", "un_no", r.units + 12);  // after the twelve preset units
            // Three employees, each month made once: 31 + 28 + 31 days.
            keys("stamp", "st_no", 3 * 90);
            expect(QStringLiteral("stamp days twice"), value("select count(*) - count(distinct st_ep_id, st_date) from stamp"), 0);
            expect(QStringLiteral("months made"), QString::number(r.monthsMade), 3);
        }
        return wrong.join(QStringLiteral("; "));
    }

    static constexpr int LinesPerSale = 4;
    static constexpr int LinesPerInvoice = 2;

private:
    // The boxes a workstation's stores show, kept for the store that shows its error itself.
    class ShownBoxes : public Prompt {
    public:
        QString last;
        void message(const QString &text, const QString &, Icon) override { last = text; }
        bool ask(const QString &text, const QString &, Answer) override { last = text; return false; }
        bool retryCancel(const QString &text, const QString &) override { last = text; return false; }
        bool okCancel(const QString &text, const QString &, Icon) override { last = text; return false; }
        QString openFileName(const QString &, const QString &) override { return {}; }
        QString saveFileName(const QString &, const QString &, const QString &) override { return {}; }
        bool inputText(const QString &, const QString &, QString &) override { return false; }
        // The number of the error the last box told, of those that say to press again.
        int told() const
        {
            for (int n : {err::RecordBusy, err::ReadBusy, err::StoreOutcomeUnknown, err::ConnectionFailed})
                if (last.contains(errorText(n).message)) return n;
            return err::StatementFailed;
        }
    };
    static bool toldToPressAgain(int number)
    {
        return number == err::RecordBusy || number == err::ReadBusy || number == err::StoreOutcomeUnknown || number == err::ConnectionFailed;
    }
    static constexpr int PressesAsTold = 8;

    void workstation(int w, int rounds, Result &r) const
    {
        if (!ports_.isEmpty()) {
            Db::useServerInThisThread(QStringLiteral("127.0.0.1"), ports_.at(w % ports_.size()));
            // A desk starts on books its node has finished making: a node applies the tables and
            // triggers another node created after that node has gone on, and a statement opening a
            // table whose trigger is being written there reads it half written.
            Db::execute(db_, QStringLiteral("set session wsrep_sync_wait=15"));
            Db::scalar(db_, QStringLiteral("select count(*) from jobhist"));
            Db::execute(db_, QStringLiteral("set session wsrep_sync_wait=0"));
        }
        QTemporaryDir folder;  // the workstation's program folder: its own report store
        QDir(folder.path()).mkpath(QStringLiteral("Report"));
        const QDir report(QStringLiteral(QV_SOURCE_DIR "/Report"));
        for (const QString &f : report.entryList(QDir::Files))
            QFile::copy(report.filePath(f), QDir(folder.path()).filePath(QStringLiteral("Report/") + f));
        ShownBoxes boxes;
        Prompt::installForThread(&boxes);
        const auto uninstall = qScopeGuard([] { Prompt::installForThread(nullptr); });
        JobState job;
        auto ws = std::make_unique<job::JobWorkspace>(job);
        jobOfTwoItems(*ws);
        const QDateTime when(QDate(2025, 3, 1), QTime(9, 0, w));
        for (int i = 0; i < rounds; ++i) {
            const auto attempt = [&](const char *what, const std::function<void()> &store) {
                if (!only_.isEmpty() && !only_.contains(QLatin1String(what)))
                    return;
                for (int press = 1;; ++press) {
                    try {
                        store();
                        return;
                    } catch (const QvError &e) {
                        if (pressAgain_ && press < PressesAsTold && toldToPressAgain(e.number())) {
                            ++r.pressedAgain;
                            QThread::msleep(1000);
                            continue;
                        }
                        r.errors << QStringLiteral("%1: %2 %3").arg(QLatin1String(what)).arg(e.number()).arg(e.detail());
                        return;
                    }
                }
            };
            WriteToken salePress, invoicePress;
            attempt("sale", [&] {
                sales::SaleBill bill;
                sales::AppendBillLine(bill, line("aluinfo", "00001", "SL-101", "1", "", "0105"));
                sales::AppendBillLine(bill, line("aluinfo", "00002", "SL-102", "150", "M450", "0105", "3"));
                sales::AppendBillLine(bill, line("partprice", "0001", "SC-712", "2", "", "00"));
                sales::AppendBillLine(bill, line("glsprice", "1", "010105", "1", "", "1"));
                sales::SaleHeader h;
                h.stamp = when;
                h.user = QStringLiteral("U0%1").arg(w);
                r.deliveryNotes << sales::StoreSale(db_, bill, h, salePress).number;
                ++r.sales;
            });
            attempt("invoice", [&] {
                accounts::BillingDocument d;
                d.mode = accounts::BillingMode::Install;
                d.lines = {{"1", "ประตูบานเลื่อน", "1,000.00", "70.00", "1,070.00"}, {"2", "มุ้งลวด", "500.00", "35.00", "535.00"}};
                d.companyNo = 1;
                d.customerId = QStringLiteral("C0001");
                d.date = when.date();
                d.userCode = QStringLiteral("U0%1").arg(w);
                r.invoiceNumbers << accounts::IssueBillingDocument(db_, folder.path(), d, when, true, invoicePress).number;
                ++r.invoices;
            });
            attempt("job save", [&] {
                job.JobMode = QStringLiteral("A");
                job::SaveContext c;
                c.companyDb = db_;
                c.userDisplayName = QStringLiteral("ช่าง %1").arg(w);
                c.today = when.date();
                c.appTitle = QStringLiteral("Quorvane");
                const job::SaveResult saved = job::SaveFirst(
                    *ws, c, {QStringLiteral("C0001"), QStringLiteral("งาน %1-%2").arg(w).arg(i), QString(), QStringLiteral("0")});
                if (saved.outcome != job::SaveOutcome::Saved)
                    throw QvError(boxes.told(), QStringLiteral("job save ended %1: %2").arg(int(saved.outcome)).arg(boxes.last));
                r.quotations << job.JobDocNo;
                ++r.jobs;
            });
            attempt("draw", [&] {
                const int kind = (w + i) % 2 ? 3 : 2;
                QString number;
                try {
                    if (!NextDocumentNumber(db_, kind, number, when.date(), true))
                        throw QvError(err::DocumentNumber, QStringLiteral("no number of kind %1").arg(kind));
                } catch (const QvError &e) {
                    if (!pressAgain_ || e.number() != err::StoreOutcomeUnknown) throw;
                    r.numbersInDoubt << (kind == 2 ? QStringLiteral("DN-68-") : QStringLiteral("IV-68-"));
                    return;
                }
                (kind == 2 ? r.deliveryNotes : r.invoiceNumbers) << number;
                ++r.draws;
            });
            if (accountDb_.isEmpty())
                continue;
            const QString tag = QStringLiteral("%1-%2").arg(w).arg(i);
            attempt("customer", [&] {
                parties::Customer c;
                c.code = QStringLiteral("W") + tag;
                c.name = QStringLiteral("ลูกค้า ") + tag;
                parties::AddCustomer(db_, c);
                ++r.customers;
            });
            attempt("supplier", [&] {
                parties::Supplier s;
                s.code = QStringLiteral("S") + tag;
                s.company = QStringLiteral("ร้าน ") + tag;
                s.taxId = QStringLiteral("0105");
                parties::AddSupplier(db_, s);
                ++r.suppliers;
            });
            attempt("cash book", [&] {
                accounts::CashEntry a, b;
                a.date = b.date = QStringLiteral("2568-03-01");
                a.desc = QStringLiteral("รับเงิน ") + tag;
                a.income = 100;
                b.desc = QStringLiteral("จ่ายเงิน ") + tag;
                b.payment = 40;
                accounts::SaveEntries(db_, 1, QStringLiteral("U0%1").arg(w), {a, b}, true);
                r.cashEntries += 2;
            });
            attempt("credit", [&] {
                parties::CreditEntry e;
                e.name = QStringLiteral("ผู้ค้าง ") + tag;
                e.amount = QStringLiteral("1,000");
                parties::SaveCredit(accountDb_, e, QStringLiteral("U0%1").arg(w), QStringLiteral("ช่าง %1").arg(w));
                ++r.credits;
            });
            attempt("unit", [&] {
                catalogue::AddUnit(db_, QStringLiteral("0"), QStringLiteral("หน่วย ") + tag);
                ++r.units;
            });
            attempt("month", [&] {
                if (people::GenerateMonth(db_, QDate(2025, 1 + i % 3, 1)).outcome == 120)
                    ++r.monthsMade;
            });
        }
    }

    static QStringList line(const QString &table, const QString &field, const QString &code, const QString &qty,
                            const QString &stock, const QString &spec, const QString &group = QString())
    {
        return {"", table, field, code, "รายการ", "หน่วย", qty, "0", "100.00", "0", "100.00", stock, spec, "I", "6.54", group};
    }

    static void jobOfTwoItems(job::JobWorkspace &ws)
    {
        ws.layoutGrids(QStringLiteral("ซม."));
        ws.NewJob();
        const int a = test::AddItemRow(ws.mfgPrice, QStringLiteral("SW-2P"), QStringLiteral("หน้าต่าง"), QStringLiteral("160"),
                                          QStringLiteral("110"), QStringLiteral("2"), QStringLiteral("sl2s0101"),
                                          QStringLiteral("010000010001"), QStringLiteral("01AN0101GNGN"));
        ws.applyPriced({.row = a, .price = 4509.47, .amount = 9018.94});  // the figures of a price run
    }

    QString db_;
    QString accountDb_;
    QList<int> ports_;
    QStringList only_;
    bool pressAgain_ = false;
};

}  // namespace qv::test

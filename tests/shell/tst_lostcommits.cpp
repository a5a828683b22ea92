// A store whose commit is never answered: its answer lost after the server kept it, the commit lost
// before it reached the server, the server paused at the commit and answering again within the
// wait or only after it. For every store kind of the registry (base/WriteToken.h) the clerk is told
// the truth (saved with the record's number, or message 138 when it cannot be learned, never
// "cannot connect" for a record that is stored), a press after message 138 finds the stored record
// instead of storing a second, and each press stores exactly one record. The counter sale (F12)
// and the job save are driven through their windows too. A server of the test's own, paused with
// SIGSTOP; the lost answers come from the data layer's commit hook.
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QThread>
#include <QtTest>
#include <atomic>
#include <map>
#include <memory>
#include "accounts/BillingIssue.h"
#include "accounts/CashBook.h"
#include "accounts/PayTerm.h"
#include "base/Database.h"
#include "base/Errors.h"
#include "base/SharedState.h"
#include "base/WriteToken.h"
#include "base/forms/ShowModal.h"
#include "catalogue/PartEntry.h"
#include "catalogue/SaveLedger.h"
#include "designs/DesignStore.h"
#include "engine/Pricing.h"
#include "job/JobStore.h"
#include "job/JobWorkspace.h"
#include "parties/Customers.h"
#include "parties/Suppliers.h"
#include "parties/forms/frmCustomer.h"
#include "parties/forms/frmFileName.h"
#include "people/Employees.h"
#include "printing/PrintFixture.h"
#include "sales/SaleBill.h"
#include "sales/SaleSearch.h"
#include "sales/SaleStore.h"
#include "sales/SaleTaxInvoice.h"
#include "sales/forms/frmSale.h"
#include "sales/forms/frmSale2.h"
#include "shell/forms/frmMain.h"
#include "support/Controls.h"
#include "support/DemoItems.h"
#include "support/DesignCopies.h"
#include "support/ErrorOf.h"
#include "support/JobWindowHand.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"
#include "support/TestServer.h"

using namespace qv;
using qv::test::child;

namespace {

constexpr int WaitSeconds = 5;

enum class Fault { ReplyLost, LostOnTheWay, PausedAnsweringWithinTheWait, PausedPastTheWait, PausedPastTheWaitEdited };

// What the clerk is told: the record's number, or "#" and the message's number.
QString toldOf(const std::function<QString()> &press)
{
    try {
        return press();
    } catch (const QvError &e) {
        return QStringLiteral("#%1").arg(e.number());
    }
}
const QString Unknown = QStringLiteral("#%1").arg(err::StoreOutcomeUnknown);

void noQuit() {}

QStringList saleLine(const QString &table, const QString &field, const QString &code, const QString &qty,
                     const QString &stock, const QString &spec)
{
    return {"", table, field, code, "รายการ", "หน่วย", qty, "0", "100.00", "0", "100.00", stock, spec, "I", "6.54", ""};
}

// One store kind as the table drives it: what is made before the press (a bill for its invoice),
// the press with the window's token (what the clerk is told), how many records a press makes,
// and the number of the last record stored.
struct Driver {
    std::function<void()> prepare = [] {};
    std::function<QString(WriteToken &)> press;
    QString count;      // a statement counting the kind's records
    int perPress = 1;   // records a press adds (0: it saves a record that is there)
    QString lastNumber; // the number the clerk must be told
    bool editable = true;  // the test's `edited` changes what the press stores
    // For a store that saves over: a statement reading what was saved, and its value once edited.
    QString savedContent, editedContent;
};

}  // namespace

class TestLostCommits : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestServer> server;
    std::unique_ptr<test::TestDb> db;
    std::unique_ptr<test::ProgramFolder> folder;
    QString co, plain;  // the demo company (windows), a company of few rows (the table)
    QString groupMate;  // a second demo company: a group's save runs over co and it
    QThread *resumer = nullptr;
    bool paused = false;  // paused past the wait, until the test resumes it
    JobState job;
    std::unique_ptr<job::JobWorkspace> ws;
    int made = 0;    // the table's row: codes of customers, suppliers ... of its own
    int edited = 0;  // the clerk's change to what the next press stores (0: as first pressed)

    QString value(const QString &dbName, const QString &sql) const { return Db::scalar(dbName, sql).toString(); }

    // The next commit meets the fault: a lost answer or commit, or the server paused under it
    // (answering again after the wait and a little more, or when the test resumes it).
    void arm(Fault fault, int passOver = 0)
    {
        auto once = std::make_shared<std::atomic<int>>(passOver);
        test::SetCommitHook([this, fault, once]() -> test::CommitFault {
            if (once->fetch_sub(1) != 0) return test::CommitFault::None;
            switch (fault) {
            case Fault::ReplyLost: return test::CommitFault::ReplyLost;
            case Fault::LostOnTheWay: return test::CommitFault::LostOnTheWay;
            case Fault::PausedAnsweringWithinTheWait:
                server->pause();
                resumer = QThread::create([this] {
                    QThread::msleep((WaitSeconds + 2) * 1000);
                    server->resume();
                });
                resumer->start();
                return test::CommitFault::None;
            case Fault::PausedPastTheWait:
            case Fault::PausedPastTheWaitEdited:
                server->pause();
                paused = true;
                return test::CommitFault::None;
            }
            return test::CommitFault::None;
        });
    }
    void disarm()
    {
        test::SetCommitHook({});
        if (resumer) {
            resumer->wait();
            delete resumer;
            resumer = nullptr;
        }
    }
    // The paused server answers again, its commit under way finished.
    void resumeAfterThePause()
    {
        paused = false;
        server->resume();
        QTest::qWait(2500);
    }

    std::map<StoreKind, Driver> drivers();
    void jobOfTwoItems(job::JobWorkspace &w);

private slots:
    void initTestCase()
    {
        test::TestDb::requireServer();
        server = std::make_unique<test::TestServer>();
        db = std::make_unique<test::TestDb>(server->settings(), true);
        Settings s = Db::settings();
        s.setValue(QStringLiteral("DbWaitSeconds"), QString::number(WaitSeconds));
        Db::configure(s);
        co = db->company();
        plain = db->addCompany(QStringLiteral("00002"));
        groupMate = db->addCompany(QStringLiteral("00003"), true);
        for (const char *sql : {
                 "alter table alustockm add column s0105 decimal(7,0) null default 20000",
                 "insert into alustockm (al_no, al_field, al_code, al_group) values (1,'00001','SL-101',3)",
                 "insert into partprice (pt_no, pt_field, pt_desc, pt_partno, pt_unit, pt_unct, pt_uncl, pt_unsb, pt_pos, pts00) "
                 "values (1,'0001','สกรู','SC-712',1,'กล่อง',100,'ตัว','1',20000)",
                 "insert into customer (cs_no, cs_id, cs_name, cs_dis) values (1,'C0001','คุณประสิทธิ์ มั่นคง',0)",
                 "insert into depart (dp_id, dp_desc) values ('01','ผลิต')",
                 "insert into jobhist (jh_no, jh_cs_id, jh_running, jh_jobname, jh_jobamt, jh_profile) "
                 "values (9001, 'C0001', 'QT-68-9001', 'โครงการ', 100000, '')"})
            Db::execute(plain, QString::fromUtf8(sql));
        folder = std::make_unique<test::ProgramFolder>();
        App::setQuitAction(noQuit);
        ws = std::make_unique<job::JobWorkspace>(job);
        jobOfTwoItems(*ws);
    }
    void cleanup()
    {
        disarm();
        if (paused) resumeAfterThePause();
    }
    void cleanupTestCase()
    {
        disarm();
        ws.reset();
        db.reset();
        server.reset();
    }

    // Every kind of the registry has its driver here: a new store kind cannot go untested.
    void everyKindIsDriven()
    {
        const auto all = drivers();
        for (const StoreKindInfo &k : StoreKinds())
            QVERIFY2(all.count(k.kind), qPrintable(QStringLiteral("no driver for the store kind ") + k.name));
    }

    // Every transaction of the program runs through a store with a token, or is one of these,
    // each with why running it without one is safe (or left for now): a new RunTransaction in any
    // file fails here until it is a RunStore or is named below.
    void everyStoreCarriesAToken()
    {
        const std::map<QString, std::pair<int, const char *>> plainTransactions{
            {QStringLiteral("base/Database.cpp"), {1, "the data layer itself"}},
            {QStringLiteral("base/WriteToken.cpp"), {2, "the store with its token, and the question whether a token is stored"}},
            {QStringLiteral("base/DocumentNumber.cpp"), {2, "a number drawn for a caller, no record; a draw lost is a gap"}},
            {QStringLiteral("base/CompanyProfile.cpp"), {1, "the company's one profile row, written over: again changes nothing"}},
            {QStringLiteral("base/Grid.cpp"), {1, "a grid's changed cells written over by their keys"}},
            {QStringLiteral("base/Rounding.cpp"), {1, "a setting written over"}},
            {QStringLiteral("base/Login.cpp"),
             {2, "a login's status, audit line and language in the account database, which keeps no tokens: a second audit line at worst"}},
            {QStringLiteral("base/Rights.cpp"), {3, "a login's rights, password or group written over"}},
            {QStringLiteral("base/RecordVersion.cpp"), {1, "grid edits written over by their keys, their versions claimed: again is refused as saved since"}},
            {QStringLiteral("accounts/CashBook.cpp"), {1, "a month's closing, kept once per month by its own key"}},
            {QStringLiteral("catalogue/AluPrices.cpp"),
             {5, "not yet: new off-cuts (keys of their own); price edits, a profile's row, the cut allowance and the unit "
                 "written over by their keys"}},
            {QStringLiteral("catalogue/AluEditors.cpp"), {1, "a colour's name written over by its key"}},
            {QStringLiteral("catalogue/GlassCatalogue.cpp"), {1, "glass price edits written over by their keys"}},
            {QStringLiteral("catalogue/GlassTables.cpp"), {3, "not yet: a new glass type, item and stock row"}},
            {QStringLiteral("catalogue/PartTable.cpp"), {2, "not yet: a new part and unit (their keys are being drawn anew)"}},
            {QStringLiteral("catalogue/WideColumns.cpp"),
             {1, "a catalogue or design save's turn in one company: its token written by RunOnTargetDatabases"}},
            {QStringLiteral("designs/CatalogueEntries.cpp"), {1, "the catalogue's order written over"}},
            {QStringLiteral("designs/DesignStore.cpp"), {4, "not yet: the publish journal of the account database"}},
            {QStringLiteral("designs/MakerDefaults.cpp"), {1, "defaults written over by their keys"}},
            {QStringLiteral("items/GypsumBoards.cpp"), {1, "board rows written over by their keys"}},
            {QStringLiteral("items/ReportLink.cpp"), {1, "template links written over"}},
            {QStringLiteral("parties/Credit.cpp"), {1, "not yet: a credit entry of the account database, which keeps no tokens"}},
            {QStringLiteral("parties/Customers.cpp"), {2, "a customer changed or deleted by its number: again changes nothing"}},
            {QStringLiteral("parties/JobHistory.cpp"), {1, "a stored job deleted: again deletes nothing"}},
            {QStringLiteral("parties/Suppliers.cpp"),
             {2, "a supplier changed by its number (its version claimed: again is refused as saved since) or deleted"}},
            {QStringLiteral("people/Stamps.cpp"), {2, "a month's stamps made once per month and day; a sheet written over"}},
            {QStringLiteral("people/Employees.cpp"), {1, "an employee changed by its number: again changes nothing"}},
            {QStringLiteral("people/PaySettings.cpp"), {1, "a pay setting written over"}},
            {QStringLiteral("job/Catalogue.cpp"), {2, "a design group's or work type's name written over by its key"}},
            {QStringLiteral("job/MaterialGrids.cpp"), {1, "a profile's cell written over by its key"}},
            {QStringLiteral("printing/JobDocuments.cpp"), {1, "the quotation's standard texts written over"}},
            {QStringLiteral("sales/SaleSearch.cpp"),
             {2, "the sale windows' notes merged under lock: an addition they end with already is not added again"}},
        };
        const QString src = test::TestDb::sourcePath(QStringLiteral("src"));
        QDirIterator it(src, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
        QStringList wrong;
        std::map<QString, int> seen;
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const int n = int(QString::fromUtf8(f.readAll()).count(QStringLiteral("RunTransaction(")));
            const QString rel = QDir(src).relativeFilePath(path);
            if (n == 0 || rel == QLatin1String("base/Database.h")) continue;
            seen[rel] = n;
            const auto known = plainTransactions.find(rel);
            if (known == plainTransactions.end() || known->second.first != n)
                wrong << QStringLiteral("%1: %2 transactions without a token").arg(rel).arg(n);
        }
        for (const auto &[rel, entry] : plainTransactions)
            if (!seen.count(rel)) wrong << rel + QStringLiteral(": listed, but has no transaction");
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }

    void lostCommitIsToldTheTruth_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("fault");
        const std::pair<Fault, const char *> faults[] = {
            {Fault::ReplyLost, "answer lost"},
            {Fault::LostOnTheWay, "commit lost on its way"},
            {Fault::PausedAnsweringWithinTheWait, "paused, answering within the wait"},
            {Fault::PausedPastTheWait, "paused past the wait, pressed again"},
            {Fault::PausedPastTheWaitEdited, "paused past the wait, changed on screen, pressed again"}};
        for (const StoreKindInfo &k : StoreKinds())
            for (const auto &[fault, name] : faults)
                QTest::addRow("%s, %s", qPrintable(k.name), name) << int(k.kind) << int(fault);
    }
    void lostCommitIsToldTheTruth()
    {
        QFETCH(int, kind);
        QFETCH(int, fault);
        test::ScriptedPrompt prompt;
        ++made;
        edited = 0;
        auto all = drivers();
        Driver &d = all.at(StoreKind(kind));
        if (d.prepare) QCOMPARE(test::errorOf(d.prepare), 0);
        const qint64 before = value(plain, d.count).toLongLong();
        WriteToken token;
        arm(Fault(fault));
        const QString told = toldOf([&] { return d.press(token); });
        if (Fault(fault) == Fault::PausedPastTheWait || Fault(fault) == Fault::PausedPastTheWaitEdited) {
            // Nothing could be asked: the clerk hears that the outcome is unknown, and the window
            // keeps the token. The commit was on its way: the server keeps it once it answers.
            QCOMPARE(told, Unknown);
            QVERIFY(token.pending());
            resumeAfterThePause();
            disarm();
            QCOMPARE(value(plain, d.count).toLongLong(), before + d.perPress);
            if (Fault(fault) == Fault::PausedPastTheWaitEdited) {
                // The clerk changed the record on screen before pressing again. A store that
                // saves over saves the change; any other is never told "saved" for a record that
                // is not the one stored, nor stores a second: message 141, the token kept.
                edited = 1;
                const QString changed = toldOf([&] { return d.press(token); });
                const bool savesOver = std::any_of(StoreKinds().begin(), StoreKinds().end(), [&](const StoreKindInfo &k) {
                    return k.kind == StoreKind(kind) && k.savesOver;
                });
                QCOMPARE(value(plain, d.count).toLongLong(), before + d.perPress);
                if (savesOver) {
                    QCOMPARE(changed, value(plain, d.lastNumber));
                    QVERIFY(!token.pending());
                    if (!d.savedContent.isEmpty()) QCOMPARE(value(plain, d.savedContent), d.editedContent);
                    return;
                }
                QCOMPARE(changed, d.editable ? QStringLiteral("#%1").arg(err::StoredAsFirstPressed) : value(plain, d.lastNumber));
                if (!d.editable) return;
                QVERIFY(token.pending());
                // Put back as pressed, the press is the record stored.
                edited = 0;
            }
            // The clerk presses again: the record stored is found, and told, never stored twice.
            const QString again = toldOf([&] { return d.press(token); });
            QCOMPARE(again, value(plain, d.lastNumber));
        } else {
            disarm();
            QCOMPARE(told, value(plain, d.lastNumber));
        }
        QVERIFY(!token.pending());
        QCOMPARE(value(plain, d.count).toLongLong(), before + d.perPress);
    }

    // The counter sale at its window: F12 whose commit's answer is lost, or whose server pauses at
    // the commit past the wait, stores one bill; the clerk is told it is saved (at once, or on the
    // next F12 after message 138), and F12 again stores nothing more.
    void counterSaleF12_data()
    {
        QTest::addColumn<int>("fault");
        QTest::newRow("answer lost") << int(Fault::ReplyLost);
        QTest::newRow("commit lost on its way") << int(Fault::LostOnTheWay);
        QTest::newRow("paused past the wait") << int(Fault::PausedPastTheWait);
    }
    void counterSaleF12()
    {
        QFETCH(int, fault);
        test::ScriptedPrompt prompt;
        test::PdfViewer viewer(folder->path());
        LoginValues &login = App::instance().login;
        login.DataDbName = co;
        login.UserCode = QStringLiteral("U01");
        login.AccountDisplayName = QStringLiteral("สมชาย ใจดี");
        login.LengthUnitLabel = QStringLiteral("ซม.");
        App::instance().programDir = folder->path();
        db->runSql(co, QStringLiteral("DELETE FROM jobsale; DELETE FROM jobpos; DELETE FROM jobsaletax;"));
        const QString bars = QStringLiteral("select s0105 from alustockm where al_field='00001'");
        const int stock = value(co, bars).toInt();
        frmSale w;
        QVERIFY(w.load());
        child<QLineEdit>(w, QStringLiteral("txtCode"))->setText(QStringLiteral("1"));
        child<QLineEdit>(w, QStringLiteral("txtSupply"))->setText(QStringLiteral("0105+วงกบ"));
        const ModalRunner previous = SetModalRunner([&](QDialog *dialog) {
            auto *search = qobject_cast<frmSale2 *>(dialog);
            if (!search) return int(QDialog::Rejected);
            child<QLineEdit>(*search, QStringLiteral("txtSelect"))->setText(QStringLiteral("1+2"));
            search->pick();
            return search->result();
        });
        w.searchItems();
        SetModalRunner(previous);
        QCOMPARE(sales::BillLineCount(w.bill()), 1);

        const QString saved = errorText(err::Saved).message;
        auto *entry = child<QLineEdit>(w, QStringLiteral("txtSupply"));
        arm(Fault(fault));
        QTest::keyClick(entry, Qt::Key_F12);
        if (Fault(fault) == Fault::PausedPastTheWait) {
            QCOMPARE(prompt.lastText(), errorText(err::StoreOutcomeUnknown).message);
            QVERIFY(!w.billSaved());
            resumeAfterThePause();
            disarm();
            QTest::keyClick(entry, Qt::Key_F12);
        }
        disarm();
        QCOMPARE(prompt.lastText(), saved);
        QVERIFY(w.billSaved());
        for (const test::ScriptedPrompt::Shown &s : prompt.shown)
            QVERIFY2(s.text != errorText(err::ConnectionFailed).message, "told it could not connect");
        QCOMPARE(child<QLabel>(w, QStringLiteral("Label3_1"))->text(), value(co, QStringLiteral("select js_running2 from jobsale")));
        QTest::keyClick(entry, Qt::Key_F12);
        QCOMPARE(value(co, QStringLiteral("select count(*) from jobsale")), QStringLiteral("1"));
        QCOMPARE(value(co, bars).toInt(), stock - 2);
    }

    // A part or a design saved over the companies of a group: a company's turn whose commit's
    // answer is lost is asked after by the press's token and counts as done; a server paused at the
    // turn's commit past the wait shows message 138 in the Retry/Cancel box, and the clerk who
    // cancels and saves again, once the server answers, gets the turn found stored, not written
    // twice. Each company ends with the record once; "cannot connect" is never shown.
    void groupSaveTurns_data()
    {
        QTest::addColumn<QString>("store");
        QTest::addColumn<int>("fault");
        for (const char *store : {"part", "design"})
            for (const auto &[fault, name] : {std::pair{Fault::ReplyLost, "answer lost"},
                                              std::pair{Fault::LostOnTheWay, "commit lost on its way"},
                                              std::pair{Fault::PausedPastTheWait, "paused past the wait, saved again"}})
                QTest::addRow("%s, %s", store, name) << QString::fromLatin1(store) << int(fault);
    }
    void groupSaveTurns()
    {
        QFETCH(QString, store);
        QFETCH(int, fault);
        test::ScriptedPrompt prompt;  // Retry/Cancel answered Cancel
        const QStringList group{co, groupMate};
        const QString name = QStringLiteral("รอคำตอบ %1 %2").arg(store).arg(fault);
        catalogue::ReplayOptions options;
        options.showSavedMessage = false;
        bool completed = false;
        QString counted;
        if (store == QLatin1String("part")) {
            catalogue::PartSave save;
            catalogue::PartRow row;
            row.group = 1;
            row.desc = name;
            row.mainUnit = row.subUnit = QStringLiteral("ตัว");
            row.unitCount = row.subCount = 1;
            save.rows.push_back(row);
            catalogue::AssignPartKeys(group, save.rows);
            catalogue::SaveLedger ledger;
            arm(Fault(fault));
            completed = catalogue::SaveParts(group, save, ledger, options) == catalogue::ReplayResult::Completed;
            if (Fault(fault) == Fault::PausedPastTheWait) {
                QVERIFY(!completed);
                resumeAfterThePause();
                disarm();
                completed = catalogue::SaveParts(group, save, ledger, options) == catalogue::ReplayResult::Completed;
            }
            counted = QStringLiteral("select count(*) from partprice where pt_desc=?");
        } else {
            GridModel grid;
            test::OpenDesignGrid(grid, co, QStringLiteral("sl2s0101"));
            designs::DesignSave save = test::NewDesignSave(QStringLiteral("sl2s01"), QStringLiteral("SW-L%1").arg(fault), name);
            // The publish journal's own commit comes first: the fault meets the first company's turn.
            arm(Fault(fault), 1);
            designs::SaveOutcome out = designs::SaveDesign(group, save, grid, options);
            if (Fault(fault) == Fault::PausedPastTheWait) {
                QVERIFY(!out.completed);
                resumeAfterThePause();
                disarm();
                save.pendingDesignNo = out.designNo;
                out = designs::SaveDesign(group, save, grid, options);
            }
            completed = out.completed;
            counted = QStringLiteral("select count(*) from jobitem where ji_name=?");
        }
        disarm();
        QVERIFY(completed);
        for (const QString &company : group)
            QCOMPARE(Db::scalar(company, counted, {name}).toInt(), 1);
        bool toldUnknown = false;
        for (const test::ScriptedPrompt::Shown &s : prompt.shown) {
            QVERIFY2(!s.text.contains(errorText(err::ConnectionFailed).message), "told it could not connect");
            toldUnknown = toldUnknown || s.text.contains(errorText(err::StoreOutcomeUnknown).message);
        }
        QCOMPARE(toldUnknown, Fault(fault) == Fault::PausedPastTheWait);
    }

    // The sale windows' notes: a note whose commit's answer was lost is stored; the clerk who
    // saves the box again (read before, or never read) finds it once, not twice.
    void saleNoteAfterALostAnswer_data()
    {
        QTest::addColumn<bool>("readFirst");
        QTest::newRow("box read") << true;
        QTest::newRow("box never read") << false;
    }
    void saleNoteAfterALostAnswer()
    {
        QFETCH(bool, readFirst);
        const QString row = QStringLiteral("1");
        Db::execute(co, QStringLiteral("update memmo set mm_desc=? where mm_no=?"), {QStringLiteral("ร้านเปิด 8 โมง"), row});
        const QString read = sales::ReadSaleNotes(co, row);
        const QString typed = QStringLiteral("ลูกค้ารับของพรุ่งนี้");
        const auto press = [&] {
            return readFirst ? sales::WriteSaleNotes(co, row, read + QLatin1Char('\n') + typed, read)
                             : sales::WriteSaleNotesNotRead(co, row, typed);
        };
        arm(Fault::ReplyLost);
        QVERIFY(test::errorOf(press) != 0);
        disarm();
        press();
        QCOMPARE(sales::ReadSaleNotes(co, row), read + QLatin1Char('\n') + typed);
    }

    // The job window's save: a first save whose commit's answer is lost, or whose server pauses at
    // the commit past the wait, stores one job under one quotation number, which the window then
    // shows as saved; a save after it saves that job again, never a second.
    void jobSave_data()
    {
        QTest::addColumn<int>("fault");
        QTest::newRow("answer lost") << int(Fault::ReplyLost);
        QTest::newRow("paused past the wait") << int(Fault::PausedPastTheWait);
    }
    void jobSave()
    {
        QFETCH(int, fault);
        Db::execute(co, QStringLiteral("delete from jobhist"));
        test::ScriptedPrompt prompt;
        const ModalRunner previous = SetModalRunner([](QDialog *d) {
            if (auto *register_ = qobject_cast<frmCustomer *>(d)) {
                register_->chooseRow(1);
                register_->mnuPopSave_Click();
            } else if (auto *name = qobject_cast<frmFileName *>(d)) {
                child<QLineEdit>(*name, QStringLiteral("txtFileName"))->setText(QStringLiteral("บ้านคุณวิภา"));
                QTest::mouseClick(child<QPushButton>(*name, QStringLiteral("OKButton")), Qt::LeftButton);
            }
            return d->result();
        });
        auto back = qScopeGuard([&] { SetModalRunner(previous); });
        test::LoginAsAdmin(co);
        frmMain w;
        w.show();
        w.workspace().writeItemRow(0, {QString(), QStringLiteral("หน้าต่าง"), QStringLiteral("160"), QStringLiteral("110"),
                                       QStringLiteral("2"), test::demoDesignCode(QStringLiteral("sl2s0101")),
                                       QStringLiteral("010000010001"), QStringLiteral("010105050101")});
        test::RunCommand(w, QStringLiteral("cmdPrice"));
        arm(Fault(fault));
        test::RunCommand(w, QStringLiteral("mnuFileJob"));
        if (Fault(fault) == Fault::PausedPastTheWait) {
            QCOMPARE(prompt.lastText(), errorText(err::StoreOutcomeUnknown).message);
            QVERIFY(App::instance().job.JobDocNo.isEmpty());
            resumeAfterThePause();
            disarm();
            test::RunCommand(w, QStringLiteral("mnuFileJob"));
        }
        disarm();
        for (const test::ScriptedPrompt::Shown &s : prompt.shown)
            QVERIFY2(s.text != errorText(err::ConnectionFailed).message, "told it could not connect");
        const QString stored = value(co, QStringLiteral("select jh_running from jobhist"));
        QVERIFY(!stored.isEmpty());
        QCOMPARE(App::instance().job.JobDocNo, stored);
        QVERIFY2(w.windowTitle().contains(stored), qPrintable(w.windowTitle()));
        test::RunCommand(w, QStringLiteral("mnuFileJob"));
        QCOMPARE(value(co, QStringLiteral("select count(*) from jobhist")), QStringLiteral("1"));
    }
};

void TestLostCommits::jobOfTwoItems(job::JobWorkspace &w)
{
    w.layoutGrids(QStringLiteral("ซม."));
    w.NewJob();
    engine::AddPriceRow(w.mfgPrice, QStringLiteral("SW-2P"), QStringLiteral("หน้าต่าง"), QStringLiteral("160"),
                                      QStringLiteral("110"), QStringLiteral("2"), QStringLiteral("sl2s0101"),
                                      QStringLiteral("010000010001"), QStringLiteral("01AN0101GNGN"));
}

std::map<StoreKind, Driver> TestLostCommits::drivers()
{
    const QString db = plain;
    const QDateTime when(QDate(2025, 3, 1), QTime(9, 0, 0));
    const auto fill = [this](GridModel &b) {
        sales::mfgHead(b);
        sales::ClearBill(b);
        sales::AppendBillLine(b, saleLine(QStringLiteral("aluinfo"), QStringLiteral("00001"), QStringLiteral("SL-101"),
                                          edited ? QStringLiteral("3") : QStringLiteral("1"), QString(), QStringLiteral("0105")));
        sales::AppendBillLine(b, saleLine(QStringLiteral("partprice"), QStringLiteral("0001"), QStringLiteral("SC-712"),
                                          QStringLiteral("2"), QString(), QStringLiteral("00")));
    };
    const auto header = [when] {
        sales::SaleHeader h;
        h.stamp = when;
        h.user = QStringLiteral("U01");
        return h;
    };
    const auto sale = [=](WriteToken &t) {
        GridModel b;
        fill(b);
        return sales::StoreSale(db, b, header(), t);
    };
    // The job saves report what they meet through the prompt: the clerk is told its message.
    const auto jobTold = [](const job::SaveResult &r, const QString &number) -> QString {
        if (r.outcome == job::SaveOutcome::Saved) return number;
        auto *prompt = dynamic_cast<test::ScriptedPrompt *>(&Prompt::current());
        const QString text = prompt ? prompt->lastText() : QString();
        for (const int n : {err::StoreOutcomeUnknown, err::ConnectionFailed})
            if (text == errorText(n).message) throw QvError(n);
        throw QvError(-1, text);
    };
    // The job drivers press with the window's workspace: its token is the table's.
    const auto withToken = [this](WriteToken &t, const std::function<QString()> &press) {
        ws->saveToken = t;
        auto back = qScopeGuard([&] { t = ws->saveToken; });
        return press();
    };
    const auto jobContext = [db, when] {
        job::SaveContext c;
        c.companyDb = db;
        c.userDisplayName = QStringLiteral("ช่าง");
        c.today = when.date();
        c.appTitle = QStringLiteral("Quorvane");
        return c;
    };
    auto billNo = std::make_shared<int>(0);
    std::map<StoreKind, Driver> d;
    d[StoreKind::CounterSale] = {{}, [=](WriteToken &t) { return sale(t).number; },
                                 QStringLiteral("select count(*) from jobsale where js_running2 like 'DN-%'"), 1,
                                 QStringLiteral("select js_running2 from jobsale where js_running2 like 'DN-%' order by js_no desc limit 1")};
    d[StoreKind::SaleTaxInvoice] = {[=] {
                                        WriteToken first;
                                        *billNo = sale(first).billNo;
                                    },
                                    [=](WriteToken &t) { return sales::RecordTaxInvoice(db, *billNo, t, true, when.date()); },
                                    QStringLiteral("select count(*) from jobsaletax"), 1,
                                    QStringLiteral("select jt_running from jobsaletax order by jt_js_no desc limit 1"), false};
    d[StoreKind::BillingDocument] = {{}, [=, this, dir = folder->path()](WriteToken &t) {
                                         accounts::BillingDocument doc;
                                         doc.mode = accounts::BillingMode::Install;
                                         doc.lines = {{"1", edited ? "ประตูบานสวิง" : "ประตูบานเลื่อน", "1,000.00", "70.00", "1,070.00"}};
                                         doc.companyNo = 1;
                                         doc.customerId = QStringLiteral("C0001");
                                         doc.date = when.date();
                                         doc.userCode = QStringLiteral("U01");
                                         return accounts::IssueBillingDocument(db, dir, doc, when, true, t).number;
                                     },
                                     QStringLiteral("select count(*) from jobsale where js_running2 not like 'DN-%'"), 1,
                                     QStringLiteral("select js_running2 from jobsale where js_running2 not like 'DN-%' order by js_no desc limit 1")};
    d[StoreKind::JobCreate] = {{}, [=, this](WriteToken &t) {
                                   return withToken(t, [&] {
                                       job.JobMode = QStringLiteral("A");
                                       const job::SaveResult r = job::SaveFirst(*ws, jobContext(),
                                           {QStringLiteral("C0001"), QStringLiteral("งานใหม่"), QString(), QStringLiteral("0")});
                                       return jobTold(r, job.JobDocNo);
                                   });
                               },
                               QStringLiteral("select count(*) from jobhist where jh_no<>9001"), 1,
                               QStringLiteral("select jh_running from jobhist where jh_no<>9001 order by jh_no desc limit 1"), false};
    d[StoreKind::JobSave] = {[=, this] {
                                 job.JobMode = QStringLiteral("A");
                                 ws->saveToken.drop();
                                 job::SaveFirst(*ws, jobContext(), {QStringLiteral("C0001"), QStringLiteral("งานเดิม"), QString(), QStringLiteral("0")});
                             },
                             [=, this](WriteToken &t) {
                                 return withToken(t, [&] { return jobTold(job::SaveLater(*ws, jobContext()), job.JobDocNo); });
                             },
                             QStringLiteral("select count(*) from jobhist where jh_no<>9001"), 0,
                             QStringLiteral("select jh_running from jobhist where jh_no<>9001 order by jh_no desc limit 1"), false};
    d[StoreKind::Customer] = {{}, [=, this](WriteToken &t) {
                                  parties::Customer c;
                                  c.code = QStringLiteral("W%1").arg(made);
                                  c.name = QStringLiteral("ลูกค้า %1%2").arg(made).arg(edited ? " แก้ชื่อ" : "");
                                  return QString::number(parties::AddCustomer(db, c, {}, t));
                              },
                              QStringLiteral("select count(*) from customer"), 1, QStringLiteral("select max(cs_no) from customer")};
    d[StoreKind::Supplier] = {{}, [=, this](WriteToken &t) {
                                  parties::Supplier s;
                                  s.code = QStringLiteral("S%1").arg(made);
                                  s.company = QStringLiteral("ร้าน %1%2").arg(made).arg(edited ? " แก้ชื่อ" : "");
                                  s.taxId = QStringLiteral("0105");
                                  return QString::number(parties::AddSupplier(db, s, t));
                              },
                              QStringLiteral("select count(*) from supplier"), 1, QStringLiteral("select max(sp_no) from supplier")};
    d[StoreKind::CashEntries] = {{}, [=, this](WriteToken &t) {
                                     accounts::CashEntry a, b;
                                     a.date = b.date = QStringLiteral("2568-03-01");
                                     a.desc = edited ? QStringLiteral("รับเงินมัดจำ") : QStringLiteral("รับเงิน");
                                     a.income = 100;
                                     b.desc = QStringLiteral("จ่ายเงิน");
                                     b.payment = 40;
                                     accounts::SaveEntries(db, 1, QStringLiteral("U01"), {a, b}, true, t);
                                     return QStringLiteral("2");
                                 },
                                 QStringLiteral("select count(*) from cashbook"), 2, QStringLiteral("select 2")};
    // A project's schedule is replaced by the one saved: a press stores no further record.
    const auto schedule = [db, this](WriteToken &t) {
        GridModel grid;
        accounts::LayoutPayTermGrid(grid, 7);
        accounts::CreateSchedule(grid, 2, QString(), QStringLiteral("100000"), accounts::TermRates{});
        grid.setText(1, accounts::payterm::Percent, edited ? QStringLiteral("50") : QStringLiteral("60"));
        grid.setText(2, accounts::payterm::Percent, edited ? QStringLiteral("50") : QStringLiteral("40"));
        accounts::ScheduleHeader h;
        h.running = QStringLiteral("QT-68-9001");
        h.terms = 2;
        accounts::SaveSchedule(db, grid, h, true, t);
        return h.running;
    };
    d[StoreKind::PaySchedule] = {[=] {
                                     WriteToken first;
                                     schedule(first);
                                 },
                                 schedule, QStringLiteral("select count(*) from payterm"), 0, QStringLiteral("select 'QT-68-9001'"),
                                 true, QStringLiteral("select group_concat(round(pt_percent) order by pt_term) from payterm"),
                                 QStringLiteral("50,50")};
    d[StoreKind::Employee] = {{}, [=, this](WriteToken &t) {
                                  people::Employee e;
                                  e.name = QStringLiteral("ช่าง %1%2").arg(made).arg(edited ? " แก้ชื่อ" : "");
                                  e.departId = QStringLiteral("01");
                                  return people::InsertEmployee(db, e, t);
                              },
                              QStringLiteral("select count(*) from employee"), 1,
                              QStringLiteral("select max(ep_id) from employee")};
    d[StoreKind::Department] = {{}, [=, this](WriteToken &t) {
                                    return people::AddDepartment(db, QStringLiteral("แผนก %1%2").arg(made).arg(edited ? " แก้ชื่อ" : ""), t);
                                },
                                QStringLiteral("select count(*) from depart"), 1, QStringLiteral("select max(dp_id) from depart")};
    return d;
}

QTEST_MAIN(TestLostCommits)
#include "tst_lostcommits.moc"

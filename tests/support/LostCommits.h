#pragma once
// A store whose commit is never answered: its answer lost after the server kept it, the commit lost
// before it reached the server, the server paused at the commit and answering again within the
// wait or only after it. A press waits one wait as a whole: paused past it, the clerk hears
// message 138 within about the wait, never after a second wait for the asking after the commit. For every store kind of the registry (base/WriteToken.h) the clerk is told
// the truth (saved with the record's number, or message 138 when it cannot be learned, never
// "cannot connect" for a record that is stored), a press after message 138 finds the stored record
// instead of storing a second, and each press stores exactly one record. A server of the program's
// own, paused with SIGSTOP; the lost answers come from the data layer's commit hook.
//
// Each paused commit waits out the desk's wait (at least a second past the lock wait), and the
// server's pause ends later still, some ten seconds a row: the table is run by several programs
// (tests/shell/tst_lostcommits*.cpp), each over some faults and kinds, so that none runs for
// minutes. Together they run every kind with every fault.
#include <QtTest>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QScopeGuard>
#include <QThread>
#include <atomic>
#include <map>
#include <memory>
#include "support/ProgramParts.h"
#include "support/ItemRows.h"
#include "accounts/BillingIssue.h"
#include "accounts/CashBook.h"
#include "accounts/PayTerm.h"
#include "base/ClaimedPress.h"
#include "base/CompanyProfile.h"
#include "base/DocumentNumber.h"
#include "base/Database.h"
#include "base/Errors.h"
#include "base/RecordVersion.h"
#include "base/Rights.h"
#include "base/SharedState.h"
#include "base/WriteToken.h"
#include "catalogue/AluEditors.h"
#include "catalogue/AluPrices.h"
#include "catalogue/CatalogueGroups.h"
#include "catalogue/Colours.h"
#include "catalogue/GlassCatalogue.h"
#include "catalogue/GlassTables.h"
#include "catalogue/PartEntry.h"
#include "catalogue/PartPrices.h"
#include "catalogue/PartTable.h"
#include "designs/CatalogueEntries.h"
#include "designs/ComposerDialogs.h"
#include "designs/DesignStore.h"
#include "designs/MakerDefaults.h"
#include "support/DesignCopies.h"
#include "base/forms/ShowModal.h"
#include "engine/Pricing.h"
#include "job/JobRights.h"
#include "job/JobStore.h"
#include "job/JobWorkspace.h"
#include "items/GypsumBoards.h"
#include "parties/Credit.h"
#include "parties/Customers.h"
#include "parties/Suppliers.h"
#include "people/Employees.h"
#include "people/PaySettings.h"
#include "base/Rounding.h"
#include "catalogue/AluPrices.h"
#include "people/Stamps.h"
#include "printing/PrintFixture.h"
#include "sales/SaleBill.h"
#include "support/SaleLines.h"
#include "sales/SaleSearch.h"
#include "sales/SaleStore.h"
#include "sales/SaleTaxInvoice.h"
#include "sales/forms/frmSale.h"
#include "sales/forms/frmSale2.h"
#include "support/Controls.h"
#include "support/DemoItems.h"
#include "support/JobWindowHand.h"
#include "support/ErrorOf.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"
#include "support/TestServer.h"
#include "support/OwnPress.h"

namespace qv::test {

constexpr int WaitSeconds = 5;
// A paused server that answers again within the wait does so after this.
constexpr int AnswersAgainAfterMs = 2000;

enum class Fault {
    ReplyLost,
    LostOnTheWay,
    PausedAnsweringWithinTheWait,
    PausedPastTheWait,
    PausedPastTheWaitEdited,
    PausedPastTheWaitOtherDesk  // another desk saves between message 138 and the press again
};

// What the clerk is told: the record's number, or "#" and the message's number.
inline QString toldOf(const std::function<QString()> &press)
{
    try {
        return press();
    } catch (const QvError &e) {
        return QStringLiteral("#%1").arg(e.number());
    }
}
inline const QString Unknown = QStringLiteral("#%1").arg(err::StoreOutcomeUnknown);

inline void noQuit() {}

inline QStringList saleLine(const QString &table, const QString &field, const QString &code, const QString &qty,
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
    QString count;      // a statement counting the kind's records (in the table's company)
    int perPress = 1;   // records a press adds (0: it saves a record that is there)
    QString lastNumber; // the number the clerk must be told
    bool editable = true;  // the test's `edited` changes what the press stores
    // For a store that saves over: a statement reading what was saved, and its value once edited.
    QString savedContent, editedContent;
    // For a store whose window keeps its press over the turns of a group (base/GroupPress.h)
    // rather than in the token: whether the window still holds a press not known stored.
    std::function<bool()> pending;
    QString in;  // the company its statements read (empty: the table's company of few rows)
    // Another desk's save while the clerk's press waits after message 138, for a store that saves
    // over: the other desk saves the record the press stored (as it reads it now), and `otherRead`
    // then gives `otherContent`. Empty: the other desk adds a record of its own with its own token.
    std::function<void()> otherDesk;
    QString otherRead, otherContent;
};

// Another desk's save over a versioned record as that desk reads it now: its version claimed, one
// column written, in one transaction.
inline void OtherDeskSavesOver(const QString &db, const QString &kind, const QVariant &key, const QString &update)
{
    RunTransaction(db, [&] {
        ClaimRecordVersion(db, kind, key, ReadRecordVersion(db, kind, key), QStringLiteral("U02"));
        Db::execute(db, update, {key});
    });
}

class LostCommits : public QObject {
    Q_OBJECT

protected:
    // The kinds of the sales and accounts areas, of the catalogue, of its prices, of a group's turns,
    // and every other: the slowest
    // faults run over each group in a program of its own. A kind added to the registry falls among
    // the others.
    static bool SalesOrAccountsKind(StoreKind kind)
    {
        switch (kind) {
        case StoreKind::CounterSale:
        case StoreKind::SaleTaxInvoice:
        case StoreKind::BillingDocument:
        case StoreKind::CashEntries:
        case StoreKind::PaySchedule:
        case StoreKind::MonthClosing: return true;
        default: return false;
        }
    }
    static bool CatalogueKind(StoreKind kind)
    {
        switch (kind) {
        case StoreKind::Offcuts:
        case StoreKind::GlassType:
        case StoreKind::GlassItem:
        case StoreKind::GlassStock:
        case StoreKind::GlassProcess:
        case StoreKind::Unit:
        case StoreKind::Colour: return true;
        default: return false;
        }
    }
    // The prices typed in the catalogue's lists and the job's material list (claimed rows).
    static bool PriceKind(StoreKind kind)
    {
        switch (kind) {
        case StoreKind::ProfilePrices:
        case StoreKind::WeightPriceRun:
        case StoreKind::GlassPrices:
        case StoreKind::PartPrices:
        case StoreKind::SupplyPrice:
        case StoreKind::ColourEdits: return true;
        default: return false;
        }
    }
    // Saved by turns over the companies of a group (here a company without a group: a group of one).
    static bool GroupTurnKind(StoreKind kind)
    {
        return std::any_of(StoreKinds().begin(), StoreKinds().end(),
                           [&](const StoreKindInfo &k) { return k.kind == kind && k.groupTurns; });
    }
    // A company's own stores but the prices' (a program of their own: together they ran near the
    // test library's five minutes).
    static bool OneCompanyKind(StoreKind kind) { return !GroupTurnKind(kind) && !PriceKind(kind); }
    static bool OtherKind(StoreKind kind)
    {
        return !SalesOrAccountsKind(kind) && !CatalogueKind(kind) && !PriceKind(kind) && !GroupTurnKind(kind);
    }
    static bool AnyKind(StoreKind) { return true; }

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
    // Whether the clerk was shown the text (a named message shows its name before it).
    static bool told(const test::ScriptedPrompt &prompt, const QString &text)
    {
        return std::any_of(prompt.shown.begin(), prompt.shown.end(), [&](const auto &s) { return s.text.contains(text); });
    }

    // The next commit meets the fault: a lost answer or commit, or the server paused under it
    // (answering again within the wait, or when the test resumes it).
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
                    QThread::msleep(AnswersAgainAfterMs);
                    server->resume();
                });
                resumer->start();
                return test::CommitFault::None;
            case Fault::PausedPastTheWait:
            case Fault::PausedPastTheWaitEdited:
            case Fault::PausedPastTheWaitOtherDesk:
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

    // A window's press meets the server paused at its commit past the wait (138). The clerk leaves
    // the window `way` (HeldPressWindows) while the server is still silent: he is told again that
    // the press is not known (138), never "cannot connect", nothing offers to drop the record, and
    // a window closed stays open with it. Once the server answers he leaves it again, and is told
    // once that it is saved (`saved`: the message its window tells a save with). The caller then reads what
    // MariaDB holds.
    void leftWhileSilent(test::ScriptedPrompt &prompt, QWidget *window, const QString &way,
                         const std::function<void()> &press, const std::function<void()> &leave, int saved = err::Saved)
    {
        const auto neverOfferedToDrop = [&prompt] {
            for (const test::ScriptedPrompt::Shown &s : prompt.shown) {
                QVERIFY2(s.kind != QLatin1String("question") || s.preset != Prompt::Answer::No,
                         qPrintable(QStringLiteral("asked to drop a record that may be stored: ") + s.text));
                QVERIFY2(!s.text.contains(errorText(err::ConnectionFailed).message), "told it could not connect");
            }
        };
        arm(Fault::PausedPastTheWait);
        press();
        QVERIFY2(told(prompt, errorText(err::StoreOutcomeUnknown).message), qPrintable(prompt.lastText()));
        prompt.shown.clear();
        prompt.answers.clear();
        prompt.answers << true << true;  // Yes to whatever would let the record go
        leave();
        QVERIFY2(told(prompt, errorText(err::StoreOutcomeUnknown).message),
                 qPrintable(QStringLiteral("left without a word of its press: ") + prompt.lastText()));
        neverOfferedToDrop();
        if (way == QLatin1String("close") || way == QLatin1String("Esc"))
            QVERIFY2(window->isVisible(), "closed with its press not known");
        resumeAfterThePause();
        disarm();
        prompt.shown.clear();
        prompt.answers.clear();
        prompt.answers << true;  // an edit of the group stored part way: finished now
        leave();
        QVERIFY2(told(prompt, errorText(saved).message),
                 qPrintable(QStringLiteral("its press let go untold: ") + prompt.lastText()));
        const auto toldSaved = std::count_if(prompt.shown.begin(), prompt.shown.end(), [&](const auto &s) {
            return s.text.contains(errorText(saved).message);
        });
        QVERIFY2(toldSaved == 1, qPrintable(QStringLiteral("told saved %1 times").arg(toldSaved)));
        // Nothing offers to drop the record before it is told saved (what else the window holds
        // may be offered after).
        for (const test::ScriptedPrompt::Shown &s : prompt.shown) {
            if (s.text.contains(errorText(saved).message)) break;
            QVERIFY2(s.kind != QLatin1String("question") || s.preset != Prompt::Answer::No,
                     qPrintable(QStringLiteral("asked to drop a stored record: ") + s.text));
        }
        QVERIFY2(!told(prompt, errorText(err::ConnectionFailed).message), "told it could not connect");
    }

    // The server of the program's own with a company of few rows for the table; the demo company
    // (windows) as `co`, and a second one as `groupMate` for a group's save, when asked for.
    void setUp(bool demo, bool group)
    {
        server = std::make_unique<test::TestServer>();
        db = std::make_unique<test::TestDb>(server->settings(), demo);
        Settings s = Db::settings();
        s.setValue(QStringLiteral("DbWaitSeconds"), QString::number(WaitSeconds));
        Db::configure(s);
        co = db->company();
        plain = db->addCompany(QStringLiteral("00002"));
        if (group) groupMate = db->addCompany(QStringLiteral("00003"), true);
        for (const char *sql : {
                 "alter table alustockm add column s0105 decimal(7,0) null default 20000",
                 "insert into alustockm (al_no, al_field, al_code, al_group) values (1,'00001','SL-101',3)",
                 "insert into alugroup (ag_no, ag_group, ag_desc, ag_flag, ag_system) values (3,'A','บานเลื่อน','1','0')",
                 "insert into partprice (pt_no, pt_field, pt_desc, pt_partno, pt_unit, pt_unct, pt_uncl, pt_unsb, pt_pos, pts00) "
                 "values (1,'0001','สกรู','SC-712',1,'กล่อง',100,'ตัว','1',20000)",
                 "insert into customer (cs_no, cs_id, cs_name, cs_dis) values (1,'C0001','คุณประสิทธิ์ มั่นคง',0)",
                 "insert into depart (dp_id, dp_desc) values ('01','ผลิต')",
                 "insert into glstype (gt_no, gt_id, gt_desc) values (1,'01','กระจกใส')",
                 "insert into glsprice (gp_no,gp_id,gp_msktype,gp_gt_code,gp_desc,gp_pricei,gp_price,gp_curve,gp_discount,gp_weight) "
                 "values (1,'01','01','05','ใส 5 มม.',0,45,0,0,1.16)",
                 "insert into jobhist (jh_no, jh_cs_id, jh_running, jh_jobname, jh_jobamt, jh_profile) "
                 "values (9001, 'C0001', 'QT-68-9001', 'โครงการ', 100000, '')"})
            Db::execute(plain, QString::fromUtf8(sql));
        folder = std::make_unique<test::ProgramFolder>();
        App::setQuitAction(noQuit);
        ws = std::make_unique<job::JobWorkspace>(job);
        jobOfTwoItems(*ws);
    }
    // After each row: no fault left armed, and a paused server answering again.
    void endFault()
    {
        disarm();
        if (paused) resumeAfterThePause();
    }
    void tearDown()
    {
        disarm();
        ws.reset();
        db.reset();
        server.reset();
    }

    // The table's rows: each store kind that `keep` takes, meeting each of `chosen`.
    static void storeCases(std::initializer_list<Fault> chosen, bool (*keep)(StoreKind))
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("fault");
        const std::pair<Fault, const char *> faults[] = {
            {Fault::ReplyLost, "answer lost"},
            {Fault::LostOnTheWay, "commit lost on its way"},
            {Fault::PausedAnsweringWithinTheWait, "paused, answering within the wait"},
            {Fault::PausedPastTheWait, "paused past the wait, pressed again"},
            {Fault::PausedPastTheWaitEdited, "paused past the wait, changed on screen, pressed again"},
            {Fault::PausedPastTheWaitOtherDesk, "paused past the wait, another desk saves, pressed again"}};
        for (const StoreKindInfo &k : StoreKinds())
            for (const auto &[fault, name] : faults)
                if (std::find(chosen.begin(), chosen.end(), fault) != chosen.end() && keep(k.kind))
                    QTest::addRow("%s, %s", qPrintable(k.name), name) << int(k.kind) << int(fault);
    }
    // A press of the row's kind whose commit meets the row's fault.
    void storeMeetsItsFault()
    {
        QFETCH(int, kind);
        QFETCH(int, fault);
        test::ScriptedPrompt prompt;
        ++made;
        edited = 0;
        auto all = drivers();
        Driver &d = all.at(StoreKind(kind));
        if (d.prepare) QCOMPARE(test::errorOf(d.prepare), 0);
        const QString at = d.in.isEmpty() ? plain : d.in;
        const qint64 before = value(at, d.count).toLongLong();
        WriteToken token;
        arm(Fault(fault));
        const QString told = toldOf([&] { return d.press(token); });
        if (Fault(fault) == Fault::PausedPastTheWait || Fault(fault) == Fault::PausedPastTheWaitEdited
            || Fault(fault) == Fault::PausedPastTheWaitOtherDesk) {
            // Nothing could be asked: the clerk hears that the outcome is unknown, within the wait,
            // and the window keeps the token. The commit was on its way: the server keeps it once
            // it answers.
            QCOMPARE(told, Unknown);
            QVERIFY(d.pending ? d.pending() : token.pending());
            resumeAfterThePause();
            disarm();
            QCOMPARE(value(at, d.count).toLongLong(), before + d.perPress);
            if (Fault(fault) == Fault::PausedPastTheWaitOtherDesk) return secondDeskInBetween(StoreKind(kind), d, token, before);
            if (Fault(fault) == Fault::PausedPastTheWaitEdited) {
                // The clerk changed the record on screen before pressing again. A store that
                // saves over saves the change; any other is never told "saved" for a record that
                // is not the one stored, nor stores a second: message 141, the token kept.
                edited = 1;
                const QString changed = toldOf([&] { return d.press(token); });
                const bool savesOver = std::any_of(StoreKinds().begin(), StoreKinds().end(), [&](const StoreKindInfo &k) {
                    return k.kind == StoreKind(kind) && k.savesOver;
                });
                QCOMPARE(value(at, d.count).toLongLong(), before + d.perPress);
                if (savesOver) {
                    QCOMPARE(changed, value(at, d.lastNumber));
                    QVERIFY(!token.pending());
                    if (!d.savedContent.isEmpty()) QCOMPARE(value(at, d.savedContent), d.editedContent);
                    return;
                }
                QCOMPARE(changed, d.editable ? QStringLiteral("#%1").arg(err::StoredAsFirstPressed) : value(at, d.lastNumber));
                if (!d.editable) return;
                QVERIFY(d.pending ? d.pending() : token.pending());
                // Put back as pressed, the press is the record stored.
                edited = 0;
            }
            // The clerk presses again: the record stored is found, and told, never stored twice.
            const QString again = toldOf([&] { return d.press(token); });
            QCOMPARE(again, value(at, d.lastNumber));
        } else {
            disarm();
            QCOMPARE(told, value(at, d.lastNumber));
        }
        QVERIFY(d.pending ? !d.pending() : !token.pending());
        QCOMPARE(value(at, d.count).toLongLong(), before + d.perPress);
    }

    // The press of message 138 is stored; another desk saves before the clerk presses again: over
    // the same record (a store that saves over; the clerk changed it on screen where the store
    // saves a change), else a record of its own (pressed again as pressed). The press again finds
    // its own record by its token and stores nothing twice; the other desk's save is never written
    // over without message 140; what either desk was told saved is stored.
    void secondDeskInBetween(StoreKind kind, Driver &d, WriteToken &token, qint64 before)
    {
        const QString at = d.in.isEmpty() ? plain : d.in;
        const QString first = value(at, d.lastNumber);
        qint64 others = 0;
        if (d.otherDesk) {
            QCOMPARE(test::errorOf(d.otherDesk), 0);
        } else {
            // A desk of its own: its window, its token, its own names.
            made += 1000;
            auto theirs = drivers();
            Driver &o = theirs.at(kind);
            if (o.prepare) QCOMPARE(test::errorOf(o.prepare), 0);
            WriteToken own;
            const qint64 ahead = value(at, d.count).toLongLong();
            const QString toldThem = toldOf([&] { return o.press(own); });
            others = value(at, d.count).toLongLong() - ahead;
            QVERIFY2(!toldThem.startsWith(QLatin1Char('#')) || others == 0, qPrintable(toldThem));
            QCOMPARE(others, toldThem.startsWith(QLatin1Char('#')) ? 0 : qint64(o.perPress));
            made -= 1000;
        }
        // Over another desk's save, a press changed on screen since is refused (140) from the
        // version its own write left, never saved from the version read now.
        const QString refused = QStringLiteral("#%1").arg(err::RecordChangedElsewhere);
        edited = d.otherDesk && d.editable ? 1 : 0;
        const QString again = toldOf([&] { return d.press(token); });
        edited = 0;
        QCOMPARE(value(at, d.count).toLongLong(), before + d.perPress + others);
        if (d.otherDesk) {
            QCOMPARE(value(at, d.otherRead), d.otherContent);
            if (d.editable) QCOMPARE(again, refused);
            QVERIFY2(again == first || again == refused, qPrintable(again));
        } else {
            QCOMPARE(again, first);
        }
        if (again == first) QVERIFY(d.pending ? !d.pending() : !token.pending());
    }

    // The counter sale at its window: F12 whose commit's answer is lost, or whose server pauses at

    // The counter window's desk at the demo company, its bills of earlier rows gone.
    void counterDesk()
    {
        LoginValues &login = App::instance().login;
        login.DataDbName = co;
        login.UserCode = QStringLiteral("U01");
        login.AccountDisplayName = QStringLiteral("สมชาย ใจดี");
        login.LengthUnitLabel = QStringLiteral("ซม.");
        App::instance().programDir = folder->path();
        db->runSql(co, QStringLiteral("DELETE FROM jobsale; DELETE FROM jobpos; DELETE FROM jobsaletax;"));
    }
    // A line of two bars of SL-101 picked onto the counter window's bill, as the clerk picks it.
    static void pickCounterLine(frmSale &w)
    {
        test::child<QLineEdit>(w, QStringLiteral("txtCode"))->setText(QStringLiteral("1"));
        test::child<QLineEdit>(w, QStringLiteral("txtSupply"))->setText(QStringLiteral("0105+วงกบ"));
        const ModalRunner previous = SetModalRunner([&](QDialog *dialog) {
            auto *search = qobject_cast<frmSale2 *>(dialog);
            if (!search) return int(QDialog::Rejected);
            test::child<QLineEdit>(*search, QStringLiteral("txtSelect"))->setText(QStringLiteral("1+2"));
            search->pick();
            return search->result();
        });
        w.searchItems();
        SetModalRunner(previous);
    }

    // The clerk at the job window: its boxes, the first save's answers (the register's first
    // customer and the name given) and the window, opened after the login.
    struct JobDesk {
        JobDesk(const QString &co, const QString &name = QStringLiteral("บ้านคุณวิภา"))
            : answers(name), loggedIn((LoginAsAdmin(co), true)) {}
        ScriptedPrompt prompt;
        Clerk answers;
        bool loggedIn;
        frmMain w;
    };
    // The job window's item as the clerk writes it (a sliding window of the demo's), then priced.
    static void pricedItem(frmMain &w)
    {
        w.workspace().writeItemRow(0, RowInput(QString(), QStringLiteral("หน้าต่าง"), QStringLiteral("160"), QStringLiteral("110"),
                                               QStringLiteral("2"), demoDesignCode(QStringLiteral("sl2s0101")),
                                               QStringLiteral("010000010001"), QStringLiteral("010105050101")));
        RunCommand(w, QStringLiteral("cmdPrice"));
    }

    void jobOfTwoItems(job::JobWorkspace &w)
    {
        w.layoutGrids(QStringLiteral("ซม."));
        w.NewJob();
        test::AddItemRow(w.mfgPrice, QStringLiteral("SW-2P"), QStringLiteral("หน้าต่าง"), QStringLiteral("160"),
                                          QStringLiteral("110"), QStringLiteral("2"), QStringLiteral("sl2s0101"),
                                          QStringLiteral("010000010001"), QStringLiteral("01AN0101GNGN"));
    }

    // A customer or supplier saved again: the one the row adds before, read at the version it was
    // made with.
    void partyUpdates(std::map<StoreKind, Driver> &d, const QString &db)
    {
        auto party = std::make_shared<int>(0);
        auto read = std::make_shared<qint64>(0);
        const auto edits = [this](const QString &name) { return name + (edited ? QStringLiteral(" แก้ไข") : QString()); };
        d[StoreKind::CustomerUpdate] = {[=, this] {
                                            parties::Customer c;
                                            c.code = QStringLiteral("U%1").arg(made);
                                            *party = parties::AddCustomer(db, c, {});
                                            *read = ReadRecordVersion(db, QStringLiteral("customer"), *party);
                                        },
                                        [=, this](WriteToken &t) {
                                            parties::Customer c;
                                            c.number = *party;
                                            c.code = QStringLiteral("U%1").arg(made);
                                            c.name = edits(QStringLiteral("ลูกค้า"));
                                            c.version = *read;
                                            parties::UpdateCustomer(db, c, QStringLiteral("U01"), {}, t);
                                            return c.code;
                                        },
                                        QStringLiteral("select count(*) from customer"), 0,
                                        QStringLiteral("select cs_id from customer order by cs_no desc limit 1"), true,
                                        QStringLiteral("select cs_name from customer order by cs_no desc limit 1"),
                                        QStringLiteral("ลูกค้า แก้ไข")};
        d[StoreKind::CustomerUpdate].otherDesk = [=] {
            OtherDeskSavesOver(db, QStringLiteral("customer"), *party, QStringLiteral("update customer set cs_name='ลูกค้า อีกโต๊ะ' where cs_no=?"));
        };
        d[StoreKind::CustomerUpdate].otherRead = QStringLiteral("select cs_name from customer order by cs_no desc limit 1");
        d[StoreKind::CustomerUpdate].otherContent = QStringLiteral("ลูกค้า อีกโต๊ะ");
        d[StoreKind::SupplierUpdate] = {[=, this] {
                                            parties::Supplier s;
                                            s.code = QStringLiteral("T%1").arg(made);
                                            s.taxId = QStringLiteral("0105");
                                            *party = parties::AddSupplier(db, s);
                                            *read = ReadRecordVersion(db, QStringLiteral("supplier"), *party);
                                        },
                                        [=, this](WriteToken &t) {
                                            parties::Supplier s;
                                            s.number = *party;
                                            s.code = QStringLiteral("T%1").arg(made);
                                            s.company = edits(QStringLiteral("ร้าน"));
                                            s.version = *read;
                                            s.taxId = QStringLiteral("0105");
                                            parties::UpdateSupplier(db, s, QStringLiteral("U01"), t);
                                            return s.code;
                                        },
                                        QStringLiteral("select count(*) from supplier"), 0,
                                        QStringLiteral("select sp_id from supplier order by sp_no desc limit 1"), true,
                                        QStringLiteral("select sp_comp from supplier order by sp_no desc limit 1"),
                                        QStringLiteral("ร้าน แก้ไข")};
        d[StoreKind::SupplierUpdate].otherDesk = [=] {
            OtherDeskSavesOver(db, QStringLiteral("supplier"), *party, QStringLiteral("update supplier set sp_comp='ร้าน อีกโต๊ะ' where sp_no=?"));
        };
        d[StoreKind::SupplierUpdate].otherRead = QStringLiteral("select sp_comp from supplier order by sp_no desc limit 1");
        d[StoreKind::SupplierUpdate].otherContent = QStringLiteral("ร้าน อีกโต๊ะ");
    }

    // An employee saved again: the one the row adds before, read at the version it was made with.
    void employeeUpdate(std::map<StoreKind, Driver> &d, const QString &db)
    {
        auto id = std::make_shared<QString>();
        auto read = std::make_shared<qint64>(0);
        auto person = [=, this] {  // as the window sends it, edited or not
            people::Employee e;
            e.id = *id;
            e.name = edited ? QStringLiteral("ช่าง แก้ไข") : QStringLiteral("ช่าง");
            e.departId = QStringLiteral("01");
            e.version = *read;
            return e;
        };
        const QString name = QStringLiteral("select ep_name from employee order by ep_id desc limit 1");
        d[StoreKind::EmployeeUpdate] = {[=] {
                                            *id = people::InsertEmployee(db, person());
                                            *read = ReadRecordVersion(db, QStringLiteral("employee"), *id);
                                        },
                                        [=](WriteToken &t) {
                                            people::UpdateEmployee(db, person(), QStringLiteral("U01"), t);
                                            return *id;
                                        },
                                        QStringLiteral("select count(*) from employee"), 0,
                                        QStringLiteral("select max(ep_id) from employee"), true, name,
                                        QStringLiteral("ช่าง แก้ไข")};
        d[StoreKind::EmployeeUpdate].otherDesk = [=] {
            OtherDeskSavesOver(db, QStringLiteral("employee"), *id,
                               QStringLiteral("update employee set ep_name='ช่าง อีกโต๊ะ' where ep_id=?"));
        };
        d[StoreKind::EmployeeUpdate].otherRead = name;
        d[StoreKind::EmployeeUpdate].otherContent = QStringLiteral("ช่าง อีกโต๊ะ");
    }

    // Records saved whole at the version their windows read: the overtime rate of the pay settings,
    // and a login's deny list in the account database (a login of the table's own).
    void settingsUpdates(std::map<StoreKind, Driver> &d, const QString &db, const QString &account)
    {
        auto rate = std::make_shared<qint64>(0);
        d[StoreKind::PaySettings] = {[=] { people::LoadOvertimeRate(db, rate.get()); },
                                     [=, this](WriteToken &t) {
                                         people::SaveOvertimeRate(db, edited ? QStringLiteral("76") : QStringLiteral("75"), *rate,
                                                                  QStringLiteral("U01"), t);
                                         return QStringLiteral("1");
                                     },
                                     QStringLiteral("select count(*) from payset"), 0, QStringLiteral("select ps_no from payset"), true,
                                     QStringLiteral("select cast(ps_ot as char) from payset"), QStringLiteral("76.00")};
        d[StoreKind::PaySettings].otherDesk = [=] {
            OtherDeskSavesOver(db, QStringLiteral("pay settings"), QStringLiteral("1"), QStringLiteral("update payset set ps_term=9 where ps_no=?"));
        };
        d[StoreKind::PaySettings].otherRead = QStringLiteral("select ps_term from payset");
        d[StoreKind::PaySettings].otherContent = QStringLiteral("9");
        const QString clerk = QStringLiteral("rightsclerk");
        const QString list = QStringLiteral("select d2_alth from %1.db2go where d2_musra='%2'").arg(account, clerk);
        auto rights = std::make_shared<qint64>(0);
        d[StoreKind::Rights] = {[=] {
                                    Db::execute(account, QStringLiteral("insert ignore into db2go (d2_musra) values (?)"), {clerk});
                                    LoadDenyList(clerk, rights.get());
                                },
                                [=, this](WriteToken &t) {
                                    SaveDenyList(clerk, {3, 5}, edited ? QList<int>{3, 5} : QList<int>{3}, *rights, QStringLiteral("U01"), t);
                                    return clerk;
                                },
                                QStringLiteral("select count(*) from %1.db2go").arg(account), 0,
                                QStringLiteral("select d2_musra from %1.db2go where d2_musra='%2'").arg(account, clerk), true, list,
                                QStringLiteral(".3.5")};
        d[StoreKind::Rights].otherDesk = [=] {
            OtherDeskSavesOver(account, QStringLiteral("rights"), clerk, QStringLiteral("update db2go set d2_alth='.9' where d2_musra=?"));
        };
        d[StoreKind::Rights].otherRead = list;
        d[StoreKind::Rights].otherContent = QStringLiteral(".9");
        // The company's unit of length, in the rows of its logins in the account database.
        const QString metreLogin = QStringLiteral("unitclerk");
        const QString squ = QStringLiteral("select cast(d2_metresqu as char) from %1.db2go where d2_musra='%2'").arg(account, metreLogin);
        auto unit = std::make_shared<catalogue::LengthUnitRead>();
        d[StoreKind::LengthUnit] = {[=] {
                                        Db::execute(account, QStringLiteral("insert ignore into db2go (d2_musra,d2_db) values (?,?)"),
                                                    {metreLogin, db});
                                        *unit = catalogue::ReadLengthUnit(db);
                                    },
                                    [=, this](WriteToken &t) {
                                        catalogue::SaveLengthUnit(db, catalogue::LengthUnitChoice(edited ? 1 : 0, QStringLiteral("1")), *unit,
                                                                  QStringLiteral("U01"), t);
                                        return metreLogin;
                                    },
                                    QStringLiteral("select count(*) from %1.db2go").arg(account), 0,
                                    QStringLiteral("select d2_musra from %1.db2go where d2_musra='%2'").arg(account, metreLogin), true,
                                    QStringLiteral("select d2_metremulti from %1.db2go where d2_musra='%2'").arg(account, metreLogin),
                                    QStringLiteral("10")};
        d[StoreKind::LengthUnit].otherDesk = [=] {
            OtherDeskSavesOver(account, QStringLiteral("length unit"), metreLogin,
                               QStringLiteral("update db2go set d2_metresqu=7 where d2_musra=?"));
        };
        d[StoreKind::LengthUnit].otherRead = squ;
        d[StoreKind::LengthUnit].otherContent = QStringLiteral("7.0000");

        // The company's one-row settings: the rounding step, and the off-cut allowance (typed in cm).
        auto rounding = std::make_shared<RoundingStepRead>();
        d[StoreKind::RoundingStep] = {[=] { *rounding = ReadRoundingStep(db); },
                                      [=, this](WriteToken &t) {
                                          SaveRoundingStep(db, edited ? 100 : 10, *rounding, QStringLiteral("U01"), t);
                                          return QString::number(rounding->key);
                                      },
                                      QStringLiteral("select count(*) from curadjust"), 0, QStringLiteral("select cd_key from curadjust"), true,
                                      QStringLiteral("select cd_type from curadjust"), QStringLiteral("100")};
        d[StoreKind::RoundingStep].otherDesk = [=] {
            OtherDeskSavesOver(db, QStringLiteral("rounding step"), rounding->key, QStringLiteral("update curadjust set cd_type=0 where cd_key=?"));
        };
        d[StoreKind::RoundingStep].otherRead = QStringLiteral("select cd_type from curadjust");
        d[StoreKind::RoundingStep].otherContent = QStringLiteral("0");
        auto allowance = std::make_shared<qint64>(0);
        d[StoreKind::OffcutAllowance] = {[=] { catalogue::ReadAllowance(db, allowance.get()); },
                                         [=, this](WriteToken &t) {
                                             catalogue::SaveAllowance(db, edited ? QStringLiteral("76") : QStringLiteral("75"), 1, *allowance,
                                                                      QStringLiteral("U01"), t);
                                             return Db::scalar(db, QStringLiteral("select al_key from aluplus")).toString();
                                         },
                                         QStringLiteral("select count(*) from aluplus"), 0, QStringLiteral("select al_key from aluplus"), true,
                                         QStringLiteral("select cast(al_plus as char) from aluplus"), QStringLiteral("76.0000")};
        d[StoreKind::OffcutAllowance].otherDesk = [=] {
            OtherDeskSavesOver(db, QStringLiteral("off-cut allowance"), Db::scalar(db, QStringLiteral("select al_key from aluplus")),
                               QStringLiteral("update aluplus set al_plus=9 where al_key=?"));
        };
        d[StoreKind::OffcutAllowance].otherRead = QStringLiteral("select cast(al_plus as char) from aluplus");
        d[StoreKind::OffcutAllowance].otherContent = QStringLiteral("9.0000");
    }

    // What every store of claimed rows (base/ClaimedPress.h) shares in the table: the window's
    // press, kept from one press to the next, and another desk's save over the row the press saved
    // (`update` binds its key), which `savedContent` then reads as `otherValue`.
    static void claimedPress(Driver &d, const std::function<QString(ClaimedPress &)> &save, const QString &db,
                             const QString &table, const std::shared_ptr<QString> &key, const QString &update,
                             const QString &otherValue)
    {
        auto press = std::make_shared<ClaimedPress>();
        d.press = [press, save](WriteToken &) { return save(*press); };
        d.pending = [press] { return press->pending(); };
        d.otherDesk = [=] { OtherDeskSavesOver(db, table, *key, update); };
        d.otherRead = d.savedContent;
        d.otherContent = otherValue;
    }

    // The stores of claimed rows, each as its window saves a row of the table's own row (a press
    // after message 138 saves over its own): the day's time-and-advance sheet, a stamp's note; the
    // document formats, kind 1's prefix; the design catalogue's order, a group's place; the
    // designs' pricing defaults, a design's labour.
    void claimedRows(std::map<StoreKind, Driver> &d, const QString &db)
    {
        auto key = std::make_shared<QString>();
        auto sheet = std::make_shared<std::pair<GridModel, people::SheetRead>>();
        const QDate day(2025, 3, 3);
        d[StoreKind::DaySheet] = {[=, this] {
                                      people::Employee e;
                                      e.name = named("ช่าง");
                                      e.departId = QStringLiteral("01");
                                      const QString id = people::InsertEmployee(db, e);
                                      *key = Db::scalar(db, QStringLiteral("select coalesce(max(st_no),0)+1 from stamp")).toString();
                                      Db::execute(db, QStringLiteral("insert into stamp (st_no, st_ep_id, st_date) values (?,?,?)"),
                                                  {*key, id, day});
                                      people::LoadDaySheet(db, day, true, sheet->first, &sheet->second);
                                  },
                                  {}, QStringLiteral("select count(*) from stamp"), 0, QStringLiteral("select max(st_no) from stamp"),
                                  true, QStringLiteral("select st_comment from stamp order by st_no desc limit 1"),
                                  QStringLiteral("แก้ไข")};
        claimedPress(d[StoreKind::DaySheet], [=, this](ClaimedPress &p) {
            for (int r = 1; r < sheet->first.rows(); ++r)
                if (sheet->first.text(r, people::col::Key) == *key)
                    sheet->first.setText(r, people::col::Comment, edited ? QStringLiteral("แก้ไข") : QStringLiteral("มาสาย"));
            people::SaveSheet(db, sheet->first, sheet->second, QStringLiteral("U01"), p);
            return *key;
        }, db, QStringLiteral("stamp"), key, QStringLiteral("update stamp set st_comment='อีกโต๊ะ' where st_no=?"), QStringLiteral("อีกโต๊ะ"));

        auto formats = std::make_shared<DigitFormatsRead>();
        const QString prefix = QStringLiteral("select rn_dig1 from runningid where rn_id=1");
        d[StoreKind::DigitFormats] = {[=] {
                                          *formats = ReadDigitFormats(db);
                                          *key = QStringLiteral("1");
                                      },
                                      {}, QStringLiteral("select count(*) from runningid"), 0, prefix, true, prefix,
                                      QStringLiteral("E%1").arg(made)};
        claimedPress(d[StoreKind::DigitFormats], [=, this](ClaimedPress &p) {
            DigitChoices c;
            c.usePrefix = true;
            c.prefix[0] = QStringLiteral("%1%2").arg(edited ? QLatin1Char('E') : QLatin1Char('F')).arg(made);
            c.useCounter = true;
            const DigitPreview preview = BuildDigitPreview(c, QDate(2025, 3, 1), true);
            SaveDigitFormats(db, preview, {true, false, false, false, false, false}, *formats, QStringLiteral("U01"), p);
            return preview.prefixPart[0];
        }, db, QStringLiteral("runningid"), key, QStringLiteral("update runningid set rn_dig1='OTHER' where rn_id=?"),
           QStringLiteral("OTHER"));

        auto order = std::make_shared<std::pair<GridModel, designs::CatalogueOrderRead>>();
        d[StoreKind::CatalogueOrder] = {[=, this] {
                                            const int no = Db::scalar(db, QStringLiteral("select coalesce(max(ig_no),0)+1 from imggroup")).toInt();
                                            *key = QString::number(no);
                                            Db::execute(db, QStringLiteral("insert into imggroup (ig_no, ig_key, ig_desc) values (?,?,?)"),
                                                        {no, QStringLiteral("q%1").arg(no, 0, 36), named("กลุ่ม")});
                                            designs::FillOrderGrid(order->first, db, QStringLiteral("L"), &order->second);
                                        },
                                        {}, QStringLiteral("select count(*) from imggroup"), 0,
                                        QStringLiteral("select max(ig_no) from imggroup"), true,
                                        QStringLiteral("select ig_sort from imggroup order by ig_no desc limit 1"),
                                        QString::number(made + 500)};
        claimedPress(d[StoreKind::CatalogueOrder], [=, this](ClaimedPress &p) {
            designs::SaveCatalogueOrder(db, QStringLiteral("L"), {{key->toLongLong(), edited ? made + 500 : made}}, order->second,
                                        QStringLiteral("U01"), p);
            return *key;
        }, db, QStringLiteral("imggroup"), key, QStringLiteral("update imggroup set ig_sort=9999 where ig_no=?"),
           QStringLiteral("9999"));

        auto maker = std::make_shared<std::pair<ChangeList, ReadVersions>>();
        d[StoreKind::MakerDefaults] = {[=] {
                                           const int no = Db::scalar(db, QStringLiteral("select coalesce(max(mk_id),0)+1 from maker")).toInt();
                                           *key = QStringLiteral("mk%1").arg(no);
                                           Db::execute(db, QStringLiteral("insert into jobitem (ji_no, ji_jobid, ji_source) values (?,?,'')"),
                                                       {no, *key});
                                           Db::execute(db, QStringLiteral("insert into maker (mk_id, mk_cod) values (?,?)"), {no, *key});
                                           GridModel grid;
                                           designs::FillMakerGrid(grid, db, *key, &maker->second);
                                       },
                                       {}, QStringLiteral("select count(*) from maker"), 0,
                                       QStringLiteral("select mk_cod from maker order by mk_id desc limit 1"), true,
                                       QStringLiteral("select cast(mk_3 as signed) from maker order by mk_id desc limit 1"),
                                       QString::number(made + 500)};
        claimedPress(d[StoreKind::MakerDefaults], [=, this](ClaimedPress &p) {
            maker->first.record(*key, QStringLiteral("mk_3"), double(edited ? made + 500 : made));
            designs::SaveMakerEdits(db, maker->first, maker->second, QStringLiteral("U01"), p);
            return *key;
        }, db, QStringLiteral("jobitem"), key, QStringLiteral("update maker set mk_3=9999 where mk_cod=?"), QStringLiteral("9999"));
    }

    std::map<StoreKind, Driver> drivers()
    {
        const QString db = plain;
        const QDateTime when(QDate(2025, 3, 1), QTime(9, 0, 0));
        const auto fill = [this](sales::SaleBill &b) {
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
            sales::SaleBill b;
            fill(b);
            return sales::StoreSale(db, b, header(), t);
        };
        // The job saves report what they meet through the prompt: the clerk is told its message.
        const auto jobTold = [](const job::SaveResult &r, const QString &number) -> QString {
            if (r.outcome == job::SaveOutcome::Saved) return number;
            throwWhatTheBoxSaid();
        };
        // The job drivers press with the window's workspace: each token of the table is a desk's
        // press, put in the workspace while it presses, and the token reads as that press's.
        auto presses = std::make_shared<std::map<const WriteToken *, Press<>>>();
        const auto withToken = [this, presses](WriteToken &t, const std::function<QString()> &press) {
            Press<> &desk = (*presses)[&t];
            std::swap(ws->savePress, desk);
            auto back = qScopeGuard([&] {
                std::swap(ws->savePress, desk);
                t = desk.token();
            });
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
                                        [=](WriteToken &t) { return sales::RecordTaxInvoice(db, *billNo, t, true, when); },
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
                                     ws->savePress.drop();
                                     job::SaveFirst(*ws, jobContext(), {QStringLiteral("C0001"), QStringLiteral("งานเดิม"), QString(), QStringLiteral("0")});
                                 },
                                 [=, this](WriteToken &t) {
                                     return withToken(t, [&] { return jobTold(job::SaveLater(*ws, jobContext()), job.JobDocNo); });
                                 },
                                 QStringLiteral("select count(*) from jobhist where jh_no<>9001"), 0,
                                 QStringLiteral("select jh_running from jobhist where jh_no<>9001 order by jh_no desc limit 1"), false};
        // Another desk renames the job the press stored.
        for (const StoreKind k : {StoreKind::JobCreate, StoreKind::JobSave}) {
            d[k].otherDesk = [db] {
                OtherDeskSavesOver(db, QStringLiteral("jobhist"), Db::scalar(db, QStringLiteral("select max(jh_no) from jobhist where jh_no<>9001")),
                                   QStringLiteral("update jobhist set jh_jobname='งานอีกโต๊ะ' where jh_no=?"));
            };
            d[k].otherRead = QStringLiteral("select jh_jobname from jobhist where jh_no<>9001 order by jh_no desc limit 1");
            d[k].otherContent = QStringLiteral("งานอีกโต๊ะ");
        }
        d[StoreKind::Customer] = {{}, [=, this](WriteToken &t) {
                                      parties::Customer c;
                                      c.code = QStringLiteral("W%1").arg(made);
                                      c.name = named("ลูกค้า");
                                      return QString::number(parties::AddCustomer(db, c, {}, t));
                                  },
                                  QStringLiteral("select count(*) from customer"), 1, QStringLiteral("select max(cs_no) from customer")};
        d[StoreKind::Supplier] = {{}, [=, this](WriteToken &t) {
                                      parties::Supplier s;
                                      s.code = QStringLiteral("S%1").arg(made);
                                      s.company = named("ร้าน");
                                      s.taxId = QStringLiteral("0105");
                                      return QString::number(parties::AddSupplier(db, s, t));
                                  },
                                  QStringLiteral("select count(*) from supplier"), 1, QStringLiteral("select max(sp_no) from supplier")};
        partyUpdates(d, db);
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
            accounts::TermLines lines;
            accounts::LayoutPayTermGrid(grid, 7);
            accounts::CreateSchedule(grid, lines, 2, QString(), int64_t(10000000), accounts::TermRates{});
            lines[0].percent = ExactDecimal{edited ? 50 : 60, 0};
            lines[1].percent = ExactDecimal{edited ? 50 : 40, 0};
            accounts::ScheduleHeader h;
            h.running = QStringLiteral("QT-68-9001");
            h.terms = 2;
            // As the window read it just now (a press after message 138 saves over its own).
            h.readVersion = ReadRecordVersion(db, QStringLiteral("pay schedule"), h.running);
            accounts::SaveSchedule(db, lines, h, t);
            return h.running;
        };
        d[StoreKind::PaySchedule] = {[=] {
                                         WriteToken first;
                                         schedule(first);
                                     },
                                     schedule, QStringLiteral("select count(*) from payterm"), 0, QStringLiteral("select 'QT-68-9001'"),
                                     true, QStringLiteral("select group_concat(round(pt_percent) order by pt_term) from payterm"),
                                     QStringLiteral("50,50")};
        d[StoreKind::PaySchedule].otherDesk = [db] {
            OtherDeskSavesOver(db, QStringLiteral("pay schedule"), QStringLiteral("QT-68-9001"),
                               QStringLiteral("update payterm set pt_percent=if(pt_term=1,70,30) where pt_jh_running=?"));
        };
        d[StoreKind::PaySchedule].otherRead = d[StoreKind::PaySchedule].savedContent;
        d[StoreKind::PaySchedule].otherContent = QStringLiteral("70,30");
        d[StoreKind::Employee] = {{}, [=, this](WriteToken &t) {
                                      people::Employee e;
                                      e.name = named("ช่าง");
                                      e.departId = QStringLiteral("01");
                                      return people::InsertEmployee(db, e, t);
                                  },
                                  QStringLiteral("select count(*) from employee"), 1,
                                  QStringLiteral("select max(ep_id) from employee")};
        employeeUpdate(d, db);
        claimedRows(d, db);
        d[StoreKind::Department] = {{}, [=, this](WriteToken &t) {
                                        return people::AddDepartment(db, named("แผนก"), t);
                                    },
                                    QStringLiteral("select count(*) from depart"), 1, QStringLiteral("select max(dp_id) from depart")};
        catalogueDrivers(d);
        groupTurnDrivers(d);
        // The account database's credit registry: counted there.
        const QString account = Db::accountDbName();
        d[StoreKind::CreditEntry] = {{}, [=, this](WriteToken &t) {
                                         parties::CreditEntry e;
                                         e.name = named("ลูกหนี้");
                                         e.amount = QStringLiteral("2,500.00");
                                         return QString::number(parties::SaveCredit(account, e, QStringLiteral("clerk"),
                                                                                    QStringLiteral("เสมียน"), {}, t));
                                     },
                                     QStringLiteral("select count(*) from %1.db2credit").arg(account), 1,
                                     QStringLiteral("select max(cd_no) from %1.db2credit").arg(account)};
        settingsUpdates(d, db, account);
        // The month closed with a new row of the sheet: a second press never stores the row again.
        d[StoreKind::MonthClosing] = {{}, [=, this](WriteToken &t) {
                                          accounts::CashEntry e;
                                          e.date = QStringLiteral("2568-05-02");
                                          e.desc = named("รับเงินงวด");
                                          e.income = 700;
                                          accounts::CloseMonth(db, 1, QStringLiteral("2568-05"), QStringLiteral("U01"), {e}, true, t);
                                          return QStringLiteral("2568-05");
                                      },
                                      QStringLiteral("select count(*) from cashbook"), 1,
                                      QStringLiteral("select left(max(cb_date),7) from cashbalance")};
        return d;
    }

    // A name of the table's row, changed on screen when the test edits it.
    QString named(const char *what) const
    {
        return QStringLiteral("%1 %2%3").arg(QString::fromUtf8(what)).arg(made).arg(edited ? QStringLiteral(" แก้ชื่อ") : QString());
    }

    // The catalogue's new rows, each made at its window's press.
    void catalogueDrivers(std::map<StoreKind, Driver> &d)
    {
        const QString db = plain;
        d[StoreKind::Offcuts] = {{}, [=, this](WriteToken &t) {
                                     const QString count = edited ? QStringLiteral("3") : QStringLiteral("2");
                                     const std::vector<catalogue::NewOffcut> rows{
                                         {"00001", "SL-101", "05", "01", "1200", count, "ชั้น 1"},
                                         {"00001", "SL-101", "05", "01", "800", "1", "ชั้น 1"}};
                                     return QString::number(catalogue::SaveNewOffcuts(db, 3, rows, 10, t).last());
                                 },
                                 QStringLiteral("select count(*) from alustock"), 2, QStringLiteral("select max(as_no) from alustock")};
        d[StoreKind::GlassType] = {{}, [=, this](WriteToken &t) { return catalogue::AddGlassType(db, named("กระจก"), t).id; },
                                   QStringLiteral("select count(*) from glstype"), 1,
                                   QStringLiteral("select gt_id from glstype order by gt_no desc limit 1")};
        d[StoreKind::GlassItem] = {{}, [=, this](WriteToken &t) {
                                       return catalogue::AddGlassItem(db, QStringLiteral("01"), QStringLiteral("05"), named("ใส"), 45, 1.16, t).itemNo;
                                   },
                                   QStringLiteral("select count(*) from glsprice"), 1,
                                   QStringLiteral("select gp_msktype from glsprice order by gp_no desc limit 1")};
        d[StoreKind::GlassStock] = {{}, [=, this](WriteToken &t) {
                                        return QString::number(catalogue::AddGlassStock(db, QStringLiteral("01"), QStringLiteral("01"), 1,
                                                                                        named("48x72"), 10, t));
                                    },
                                    QStringLiteral("select count(*) from glsstock"), 1, QStringLiteral("select max(gs_no) from glsstock")};
        d[StoreKind::GlassProcess] = {{}, [=, this](WriteToken &t) { return catalogue::AddGlassProcess(db, named("เจียร"), 1, t).code; },
                                      QStringLiteral("select count(*) from glsprocess"), 1,
                                      QStringLiteral("select gc_code from glsprocess order by gc_no desc limit 1")};
        d[StoreKind::Unit] = {{}, [=, this](WriteToken &t) { return QString::number(catalogue::AddUnit(db, QStringLiteral("0"), named("ชุด"), t)); },
                              QStringLiteral("select count(*) from unit"), 1, QStringLiteral("select max(un_no) from unit")};
        d[StoreKind::Colour] = {{}, [=, this](WriteToken &t) { return catalogue::AddColour(db, named("สี"), {}, 150, 160, 118, 124, t).id; },
                                QStringLiteral("select count(*) from alucolor"), 1,
                                QStringLiteral("select ac_id from alucolor order by ac_no desc limit 1")};
        // A new company profile under the number its window proposed when it was added.
        auto proposed = std::make_shared<int>(0);
        d[StoreKind::CompanyProfile] = {[=] { *proposed = NextProfileNumber(db); }, [=, this](WriteToken &t) {
                                            CompanyProfile p;
                                            p.no = *proposed;
                                            p.company = named("บริษัท");
                                            p.taxBase = 7;
                                            return QString::number(SaveProfile(db, p, true, std::nullopt, std::nullopt, t));
                                        },
                                        QStringLiteral("select count(*) from company"), 1, QStringLiteral("select max(cp_no) from company")};
        // Two boards typed into the gypsum list: the key of the last is what the list shows.
        d[StoreKind::GypsumBoards] = {{}, [=, this](WriteToken &t) {
                                          GridModel grid;
                                          items::LayoutBoardGrid(grid);
                                          items::AddBoard(grid, named("ยิปซัม"), 120, 240);
                                          items::AddBoard(grid, QStringLiteral("ยิปซัมกันชื้น"), 60, 120);
                                          int listed = 0;
                                          items::SaveBoards(db, grid, listed, QStringLiteral("F"), {}, t);
                                          return grid.text(2, 0);
                                      },
                                      QStringLiteral("select count(*) from partprice where pt_partno like 'GF%'"), 2,
                                      QStringLiteral("select pt_field from partprice where pt_partno like 'GF%' order by pt_no desc limit 1")};
        priceDrivers(d);
    }

    // The prices typed in the lists of rows another desk may hold (base/ClaimedPress.h), each as its
    // window saves one figure of a row of the demo company's catalogue (a press after message 138
    // saves over its own): a profile's price, the weight window's price run, a glass item's price,
    // a part's stock, a profile's price typed in the job's material list. The figure typed is the
    // table row's number, and a half more when the test edits it; stored, it reads ten times over.
    void priceDrivers(std::map<StoreKind, Driver> &d)
    {
        struct Window {  // what the window keeps from one press to the next but its press
            ReadVersions read;
            ChangeList edits, processPrices;
            std::vector<catalogue::WeightColumn> columns;
            std::vector<catalogue::WeightRow> rows;
            std::vector<engine::MaterialLine> lines;
        };
        const QString db = co;
        const auto typed = [this] { return made + (edited ? 0.5 : 0.0); };
        // The row `key` of `table`, its `column` saved by `save` as its window read it at prepare.
        const auto kind = [&](StoreKind k, const QString &table, const QString &key, const QString &column,
                              const std::function<void(Window &, ClaimedPress &)> &save, const QString &editedFigure) {
            const QString keyColumn = VersionedRecordOf(table).keyColumn;
            const QString figure =
                QStringLiteral("select cast(round(%1*10) as signed) from %2 where %3='%4'").arg(column, table, keyColumn, key);
            auto w = std::make_shared<Window>();
            d[k] = {[w, db, table, key] {
                        *w = Window();
                        w->read.note({{key, ReadRecordVersion(db, table, key)}});
                    },
                    {}, QStringLiteral("select count(*) from %1").arg(table), 0, QStringLiteral("select '%1'").arg(key), true,
                    figure, editedFigure};
            d[k].in = db;
            claimedPress(d[k], [w, save, key](ClaimedPress &p) {
                save(*w, p);
                return key;
            }, db, table, std::make_shared<QString>(key),
               QStringLiteral("update %1 set %2=999.9 where %3=?").arg(table, column, keyColumn), QStringLiteral("9999"));
        };
        const QString tenfold = QString::number(made * 10 + 5);
        kind(StoreKind::ProfilePrices, QStringLiteral("aluinfo"), QStringLiteral("00003"), QStringLiteral("p0105"), [=](Window &w, ClaimedPress &p) {
            w.edits.record(QStringLiteral("00003"), QStringLiteral("p0105"), typed());
            catalogue::SavePriceEdits(db, w.edits, w.read, QStringLiteral("U01"), p);
        }, tenfold);
        // A price, which the press claims (stock typed is stored as what the clerk changed, unclaimed).
        kind(StoreKind::PartPrices, QStringLiteral("partprice"), QStringLiteral("0012"), QStringLiteral("pt03"), [=](Window &w, ClaimedPress &p) {
            w.edits.record(QStringLiteral("0012"), QStringLiteral("pt03"), typed());
            catalogue::SavePartPrices(db, w.edits, w.read, QStringLiteral("U01"), p);
        }, tenfold);
        const QString glass = value(db, QStringLiteral("select gp_no from glsprice where gp_id='01' and gp_msktype='01'"));
        kind(StoreKind::GlassPrices, QStringLiteral("glsprice"), glass, QStringLiteral("gp_price"), [=](Window &w, ClaimedPress &p) {
            w.edits.record(glass, QStringLiteral("gp_price"), typed());
            catalogue::SaveGlassChanges(db, w.edits, w.processPrices, w.read, QStringLiteral("U01"), p);
        }, tenfold);
        kind(StoreKind::ColourEdits, QStringLiteral("alucolor"), QStringLiteral("02"), QStringLiteral("ac_solid"), [=](Window &w, ClaimedPress &p) {
            w.edits.record(QStringLiteral("02"), QStringLiteral("ac_solid"), typed());
            catalogue::SaveKilogramPrices(db, w.edits, w.read, QStringLiteral("U01"), p);
        }, tenfold);
        // The price typed on the material list's line of the profile, at the version the list read.
        kind(StoreKind::SupplyPrice, QStringLiteral("aluinfo"), QStringLiteral("00005"), QStringLiteral("p0105"), [=](Window &w, ClaimedPress &p) {
            if (w.lines.empty()) {
                w.lines.resize(1);
                w.lines[0].field = QStringLiteral("00005");
                w.lines[0].priceColumn = QStringLiteral("p0105");
                w.lines[0].quantity = QStringLiteral("1");
                w.lines[0].version = w.read.of(QStringLiteral("00005"));
            }
            if (job::CommitSupplyPriceEdit(w.lines, 1, 1, QString::number(typed(), 'f', 2), db, job::JobRights{}, p)
                != job::SupplyPriceOutcome::Written)
                throwWhatTheBoxSaid();
        }, tenfold);
        // The run over the weight of one profile at one thickness: its bar price by the colour's
        // price a kilogram, its weight the row's figure.
        const double perKilogram = value(db, QStringLiteral("select if(al_type='S', ac_solid, ac_hollow) from aluinfo, alucolor "
                                                            "where al_field='00002' and ac_id='01'")).toDouble();
        const double length = value(db, QStringLiteral("select al_uncl from aluinfo where al_field='00002'")).toDouble();
        kind(StoreKind::WeightPriceRun, QStringLiteral("aluinfo"), QStringLiteral("00002"), QStringLiteral("p0105"), [=](Window &w, ClaimedPress &p) {
            if (w.rows.empty()) {
                w.columns = catalogue::WeightColumns(db, QStringLiteral("01"), QStringLiteral("0"));
                for (const catalogue::WeightRow &r : catalogue::SearchWeights(db, 3, w.columns))
                    if (r.field == QLatin1String("00002")) w.rows = {r};
                w.rows.at(0).version = w.read.of(QStringLiteral("00002"));
            }
            catalogue::WeightRow &r = w.rows.at(0);
            for (size_t i = 0; i < w.columns.size(); ++i)
                r.weights[i] = w.columns[i].thicknessId == QLatin1String("05") ? typed() : 0;
            r.version = catalogue::PriceRunFromWeights(db, QStringLiteral("01"), w.columns, w.rows, QStringLiteral("U01"), p)
                            .versions.value(r.field, r.version);
        }, QString::number(qRound64(catalogue::BarAmount(perKilogram, made + 0.5, length) * 10)));
    }

    // A save that tells the clerk through its boxes: the message of the last box that was not a
    // question (after message 140 the window asks whether to read the record again).
    [[noreturn]] static void throwWhatTheBoxSaid()
    {
        auto *prompt = dynamic_cast<test::ScriptedPrompt *>(&Prompt::current());
        QString text;
        for (qsizetype i = prompt ? prompt->shown.size() - 1 : -1; i >= 0 && text.isEmpty(); --i)
            if (prompt->shown[i].kind != QLatin1String("question")) text = prompt->shown[i].text;
        for (const int n : {err::StoreOutcomeUnknown, err::ConnectionFailed, err::StoredAsFirstPressed, err::RecordChangedElsewhere})
            if (text.contains(errorText(n).message)) throw QvError(n);
        throw QvError(-1, text);
    }

    // A save by turns tells the clerk through its boxes (shown once its locks are let go): saved,
    // the record's key; else the message of the box that ended it.
    static QString turnsTold(bool completed, const QString &key)
    {
        if (completed) return key;
        throwWhatTheBoxSaid();
    }
    static catalogue::ReplayOptions turnOptions()
    {
        catalogue::ReplayOptions o;
        o.showSavedMessage = false;
        return o;
    }

    // The stores saved by turns over a group, in a company without one (a group of one, the same
    // path). Each window keeps its press (base/GroupPress.h), kept here from one press of the row
    // to the next as the window keeps it.
    void groupTurnDrivers(std::map<StoreKind, Driver> &d)
    {
        const QString db = plain;
        const QStringList group{db};
        // The entry window: its press, until a save completes.
        const auto entry = [&d](StoreKind kind, const std::function<QString(GroupPress &)> &add, const QString &count,
                                      const QString &last) {
            auto press = std::make_shared<GroupPress>();
            d[kind] = {[press] { press->drop(); }, [press, add](WriteToken &) {
                           const QString key = add(*press);
                           return turnsTold(!key.isEmpty() && key != QLatin1String("0"), key);
                       },
                       count, 1, last};
            d[kind].pending = [press] { return press->drawn(); };
        };
        entry(StoreKind::DesignOption, [=, this](GroupPress &p) {
            return QString::number(designs::AddDesignOption(group, named("ตัวเลือก"), false, QStringLiteral("sl2s01"), turnOptions(), &p));
        }, QStringLiteral("select count(*) from xoption"), QStringLiteral("select max(xp_no) from xoption"));
        entry(StoreKind::DesignGroup, [=, this](GroupPress &p) {
            return designs::AddCatalogueGroup(group, named("กลุ่มแบบ"), QStringLiteral("0"), {}, turnOptions(), &p);
        }, QStringLiteral("select count(*) from imggroup"), QStringLiteral("select ig_key from imggroup order by ig_no desc limit 1"));
        entry(StoreKind::WorkType, [=, this](GroupPress &p) {
            return designs::AddWorkType(group, QStringLiteral("sl2"), QStringLiteral("s"), named("ประเภทงาน"), {}, turnOptions(), &p);
        }, QStringLiteral("select count(*) from images"), QStringLiteral("select im_key from images order by im_no desc limit 1"));
        // The part window: its new row and its press, until a save completes.
        struct PartWindow {
            catalogue::PartSave save;
            GroupPress press;
            bool open = false;
        };
        auto part = std::make_shared<PartWindow>();
        d[StoreKind::Part] = {[=] { *part = {}; }, [=, this](WriteToken &) {
                                  if (!part->open) {
                                      catalogue::PartRow row;
                                      row.group = 1;
                                      row.mainUnit = row.subUnit = QStringLiteral("ตัว");
                                      row.unitCount = row.subCount = 1;
                                      part->save.rows = {row};
                                      part->open = true;
                                  }
                                  part->save.rows.front().desc = named("สกรู");
                                  const bool done = catalogue::SaveParts(group, part->save, part->press, turnOptions())
                                                    == catalogue::ReplayResult::Completed;
                                  part->open = !done;
                                  return turnsTold(done, part->save.rows.front().field);
                              },
                              QStringLiteral("select count(*) from partprice"), 1,
                              QStringLiteral("select pt_field from partprice order by pt_no desc limit 1")};
        d[StoreKind::Part].pending = [part] { return part->open; };
        struct ProfileWindow {
            std::vector<catalogue::ProfileRow> rows;
            GroupPress press;
            bool open = false;
        };
        auto profile = std::make_shared<ProfileWindow>();
        d[StoreKind::Profile] = {[=] { *profile = {}; }, [=, this](WriteToken &) {
                                     if (!profile->open) {
                                         catalogue::ProfileRow row;
                                         row.group = 3;
                                         row.length = 600;
                                         row.code = QStringLiteral("PF-%1").arg(made);
                                         profile->rows = {row};
                                         profile->open = true;
                                     }
                                     profile->rows.front().desc = named("เสา");
                                     const bool done = catalogue::SaveProfiles(group, profile->rows, {}, turnOptions(), profile->press)
                                                       == catalogue::ReplayResult::Completed;
                                     profile->open = !done;
                                     return turnsTold(done, profile->rows.front().field);
                                 },
                                 QStringLiteral("select count(*) from aluinfo"), 1,
                                 QStringLiteral("select al_field from aluinfo order by al_no desc limit 1")};
        d[StoreKind::Profile].pending = [profile] { return profile->open; };
        struct GroupWindow {
            qint64 number = 0;
            GroupPress press;
        };
        auto alugroup = std::make_shared<GroupWindow>();
        d[StoreKind::CatalogueGroup] = {[=] { *alugroup = {}; }, [=, this](WriteToken &) {
                                            qint64 no = 0;
                                            const bool done = catalogue::SaveNewGroup(group, QStringLiteral("P"), named("กลุ่ม"), false,
                                                                                      turnOptions(), &no, alugroup->number, &alugroup->press)
                                                              == catalogue::ReplayResult::Completed;
                                            // As the window keeps it: a press that stored nothing anew keeps the number.
                                            if (done || no > 0) alugroup->number = done ? 0 : no;
                                            return turnsTold(done, QString::number(no));
                                        },
                                        QStringLiteral("select count(*) from alugroup"), 1, QStringLiteral("select max(ag_no) from alugroup")};
        d[StoreKind::CatalogueGroup].pending = [alugroup] { return alugroup->number != 0; };
        designDrivers(d);
    }

    // A new design and a stored one saved again, in the demo company (its sliding window's pieces),
    // as the design editor keeps its press: the id and token of a new design's press, and what its
    // saves stored.
    void designDrivers(std::map<StoreKind, Driver> &d)
    {
        const QStringList group{co};
        struct DesignWindow {
            GroupPress press;
            QString id;
            qint64 readVersion = 0;
        };
        auto design = std::make_shared<DesignWindow>();
        const auto save = [=, this](designs::DesignSave s) {
            GridModel grid;
            test::OpenDesignGrid(grid, co, design->id.isEmpty() ? QStringLiteral("sl2s0101") : design->id);
            s.press = &design->press;
            s.login = QStringLiteral("U01");
            const designs::SaveOutcome out = designs::SaveDesign(group, s, grid, turnOptions());
            return turnsTold(out.completed, out.designId);
        };
        const QString nameRead = QStringLiteral("select ji_name from jobitem order by ji_no desc limit 1");
        d[StoreKind::DesignCreate] = {[=] { *design = {}; }, [=, this](WriteToken &) {
                                          designs::DesignSave s = test::NewDesignSave(QStringLiteral("sl2s01"),
                                                                                      QStringLiteral("DC-%1").arg(made), named("บานใหม่"));
                                          return save(s);
                                      },
                                      QStringLiteral("select count(distinct ji_jobid) from jobitem"), 1,
                                      QStringLiteral("select ji_jobid from jobitem order by ji_no desc limit 1"), true, nameRead,
                                      QStringLiteral("บานใหม่ %1 แก้ชื่อ").arg(made)};
        d[StoreKind::DesignCreate].pending = [design] { return design->press.drawn(); };
        d[StoreKind::DesignCreate].in = co;
        d[StoreKind::DesignSave] = {[=, this] {
                                        *design = {};
                                        // Above every design of the work type: its number is free.
                                        const int no = Db::scalar(co, QStringLiteral("select coalesce(max(cast(substr(ji_jobid,7) as unsigned)),0)+1 "
                                                                                     "from jobitem where ji_jobid like 'sl2s01%'"))
                                                           .toInt();
                                        design->id = designs::DesignId(QStringLiteral("sl2s01"), no);
                                        test::StoreDesignCopy(co, design->id, QStringLiteral("DS-%1").arg(made), named("บานเดิม"));
                                        design->readVersion = ReadRecordVersion(co, QStringLiteral("jobitem"), design->id);
                                    },
                                    [=, this](WriteToken &) {
                                        designs::DesignSave s;
                                        s.addMode = false;
                                        s.designId = design->id;
                                        s.code = QStringLiteral("DS-%1").arg(made);
                                        s.name = named("บานเดิม");
                                        s.readDb = co;
                                        s.readVersion = design->readVersion;
                                        return save(s);
                                    },
                                    QStringLiteral("select count(distinct ji_jobid) from jobitem"), 0,
                                    QStringLiteral("select ji_jobid from jobitem order by ji_no desc limit 1"), true, nameRead,
                                    QStringLiteral("บานเดิม %1 แก้ชื่อ").arg(made)};
        d[StoreKind::DesignSave].pending = [design] { return design->press.unknownLeft(); };
        d[StoreKind::DesignSave].in = co;
        // Another desk renames the design the press stored.
        for (const StoreKind k : {StoreKind::DesignCreate, StoreKind::DesignSave}) {
            d[k].otherDesk = [this] {
                OtherDeskSavesOver(co, QStringLiteral("jobitem"),
                                   Db::scalar(co, QStringLiteral("select ji_jobid from jobitem order by ji_no desc limit 1")),
                                   QStringLiteral("update jobitem set ji_name='บานอีกโต๊ะ' where ji_jobid=?"));
            };
            d[k].otherRead = nameRead;
            d[k].otherContent = QStringLiteral("บานอีกโต๊ะ");
        }
    }

    // Every program's start and end; a program over a group's saves starts with its own
    // initTestCase, asking for the second company.
private slots:
    void initTestCase()
    {
        TestDb::requireServer();
        setUp(true, false);
    }
    void init()
    {
        if (AnotherPartsFunction(*this)) QSKIP("run by another part of this program");
    }
    void cleanup() { endFault(); }
    void cleanupTestCase() { tearDown(); }
};

}  // namespace qv::test

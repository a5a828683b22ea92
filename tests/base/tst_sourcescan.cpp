// The scan of the program's sources for writes of versioned tables: it finds a write however the
// statement reaches the server (every Db entry point, a recordset opened for update, a raw
// QSqlQuery, replace / insert ignore / on duplicate key update, text kept in a constant, names put
// in at run time, the administration library), and every source of the program that writes a
// versioned table claims the version its window read, or is named here with why it need not.
#include <QtTest>
#include <algorithm>
#include <map>
#include "base/RecordVersion.h"
#include "support/SourceScan.h"

using namespace qv;

class TestSourceScan : public QObject {
    Q_OBJECT

    // The tables of versioned records, and those whose rows are part of one (a profile's stock).
    static QStringList versionedTables() { return VersionTriggerTables(); }

    static void row(const char *name, const char *code) { QTest::newRow(name) << QString::fromUtf8(code); }

    static QStringList found(const QString &code)
    {
        QStringList out;
        for (const test::TableWrite &w : test::WritesOfTables(test::ScanSource(QStringLiteral("admin/Planted.cpp"), code), versionedTables()))
            out << w.table;
        out.removeDuplicates();
        return out;
    }

private slots:
    // A write of partprice planted in a source through each way a statement reaches the server.
    void plantedWriteIsFound_data()
    {
        QTest::addColumn<QString>("code");
        row("Db::execute", R"q(void f() { Db::execute(db, QStringLiteral("update partprice set pts00=? where pt_field=?"), {1, k}); })q");
        row("Db::scalar", R"q(void f() { Db::scalar(db, QStringLiteral("UPDATE partprice SET fp=0 WHERE pt_no=1")); })q");
        row("OpenRecordset", R"q(void f() { Recordset rs; OpenRecordset(db, rs, "update  `partprice`  set pt_desc='' where pt_no=?", {1}); })q");
        row("OpenRecordsetForUpdate", R"q(void f() { Recordset rs; OpenRecordsetForUpdate(db, rs, QStringLiteral("select * from partprice where pt_field=?"), {k}); rs.setField(QStringLiteral("pts00"), 5); rs.update(); })q");
        row("QSqlQuery", R"q(void f() { QSqlQuery q(Db::connection(db)); q.exec(QStringLiteral("update qv_company00001.partprice set pt00=1")); })q");
        row("QSqlQuery prepared", R"q(void f() { QSqlQuery q(c); q.prepare("Update PartPrice Set pt00=?"); q.addBindValue(1); q.exec(); })q");
        row("insert ignore", R"q(void f() { Db::execute(db, QStringLiteral("insert ignore into partprice select * from scratch.partprice")); })q");
        row("replace into", R"q(void f() { Db::execute(db, QStringLiteral("REPLACE INTO partprice (pt_no,pt_field) VALUES (?,?)"), {1, k}); })q");
        row("replace without into", R"q(void f() { run(db, "replace partprice values (1)"); })q");
        row("on duplicate key update", R"q(void f() { Db::execute(db, QStringLiteral("insert into partprice (pt_no,pts00) values (?,?) on duplicate key update pts00=values(pts00)"), {1, 2}); })q");
        row("constant", R"q(namespace { constexpr char kStock[] = "update partprice set pts00=pts00-? where pt_field=?"; }
void f() { Db::execute(db, QString::fromLatin1(kStock), {1, k}); })q");
        row("constant in parts", R"q(static const QString sql = QStringLiteral("update partprice ")
    + QStringLiteral("set pts00=?");
void f() { Db::execute(db, sql, {1}); })q");
        row("several tables", R"q(void f() { Db::execute(db, QStringLiteral("update glsstock g, partprice p set g.gs_amount=1, p.pts00=2 where g.gs_no=p.pt_no")); })q");
        row("names put in at run time", R"q(void f() { QStringList tables; tables << QStringLiteral("partprice") + QStringLiteral(" p");
    Db::execute(db, QStringLiteral("update ") + tables.join(QLatin1Char(',')) + QStringLiteral(" set ") + sets, binds); })q");
        row("name put in a statement's text", R"q(void f() { Db::execute(db, QStringLiteral("update %1 set %2=? where %3=?").arg(QStringLiteral("partprice"), c, k), {1, 2}); })q");
        row("a builder of updates", R"q(void f() { for (const auto &b : RowUpdates(QStringLiteral("partprice"), QStringLiteral("pt_field"), cells)) Db::execute(db, b.sql, b.binds); })q");
    }
    void plantedWriteIsFound()
    {
        QFETCH(QString, code);
        QCOMPARE(found(code), QStringList{QStringLiteral("partprice")});
    }

    // A profile's stock row is part of the profile's record: a write of it is a write of a
    // versioned table, whichever way it reaches the server.
    void writeOfAPartOfARecordIsFound_data()
    {
        QTest::addColumn<QString>("code");
        row("Db::execute", R"q(void f() { Db::execute(db, QStringLiteral("update alustockm set s0105=s0105-? where al_field=?"), {1, k}); })q");
        row("names put in at run time", R"q(void f() { Db::execute(db, QStringLiteral("update %1 set %2=? where al_field=?").arg(QStringLiteral("alustockm"), c), {1, k}); })q");
    }
    void writeOfAPartOfARecordIsFound()
    {
        QFETCH(QString, code);
        QCOMPARE(found(code), QStringList{QStringLiteral("alustockm")});
    }

    // Reads, comments and messages are no writes.
    void readsAreNoWrites_data()
    {
        QTest::addColumn<QString>("code");
        row("select", R"q(void f() { Db::scalar(db, QStringLiteral("select pts00 from partprice where pt_field=?"), {k}); })q");
        row("locking read", R"q(void f() { Recordset rs; OpenRecordset(db, rs, QStringLiteral("select pt_version from partprice where pt_field in (?) for update"), {k}); })q");
        row("comment", R"q(// update partprice set pts00=1 is what the counter does
/* replace into partprice */ void f() {})q");
        row("another table", R"q(void f() { Db::execute(db, QStringLiteral("update partpricelog set n=1")); })q");
        row("a read naming the table", R"q(void f() { ReadRecordVersions(db, QStringLiteral("partprice"), keys); })q");
    }
    void readsAreNoWrites()
    {
        QFETCH(QString, code);
        QCOMPARE(found(code), QStringList());
    }

    // A window reaches every press through the one door (base/Press.h): a window that includes the
    // machinery behind it, or wires a token or a learn after message 138 by hand, is found.
    void windowRoundThePressDoorIsFound_data()
    {
        QTest::addColumn<QString>("code");
        row("the token's header", R"q(#include "base/WriteToken.h"
void f() {})q");
        row("the pending press's header", "#include \"base/PendingPress.h\"\n");
        row("the claimed rows' header", "#  include \"base/ClaimedPress.h\"\n");
        row("the group press's header", "#include \"base/GroupPress.h\"\n");
        row("the window hooks' header", "#include \"base/forms/PressWindow.h\"\n");
        row("the save button's header", "#include \"base/forms/SavePress.h\"\n");
        row("the turns' ledger", "#include \"catalogue/SaveLedger.h\"\n");
        row("the columns' store", "#include \"catalogue/WideColumns.h\"\n");
        row("the entry press", "#include \"designs/EntryPress.h\"\n");
        row("a learn wired when closed", R"q(frmX::frmX() { LearnWhenClosed(this, press_, [] { return db(); }); })q");
        row("a group press told when closed", R"q(frmX::frmX() { TellGroupPressWhenClosed(this, press_, targets, {}, saved, finish); })q");
        row("a hook of its own", R"q(frmX::frmX() { HoldPress(this, [this] { return ws_.settled(); }); })q");
        row("a hook of its own, qualified", R"q(frmX::frmX() { qv::HoldPress( this , [&] { return true; }); })q");
        row("a learn by hand", R"q(void frmX::next() { if (press_.learn(db_)) load(); })q");
        row("a settle by hand", R"q(void frmX::next() { if (!press_ . settled(db_)) return; })q");
        row("a store run by hand", R"q(void frmX::save() { RunStore(db_, StoreKind::Unit, token_, content, [&] { return StoredRecord{}; }); })q");
        row("a token made by hand", R"q(void frmX::save() { token_ = NewStoreToken(); })q");
        row("claimed rows pressed by hand", R"q(void frmX::save() { PressClaimedRows(db_, kind, &press_, read_, login, rows); })q");
        row("a grid's edits saved by hand", R"q(void frmX::save() { SaveVersionedEdits(db_, t, changes_, read_, login, kind, press_); })q");
        row("turns run by hand", R"q(void frmX::save() { catalogue::RunPressTurns(press_, targets, work, options); })q");
        row("columns added by hand", R"q(void frmX::save() { StoreColumnsThenWrite(db_, plan, kind, token_, content, write); })q");
        row("a close watched by hand", R"q(frmX::frmX() { WhenClosed(this, [this] { press_.drop(); }); })q");
        // The press layer's own types and helpers, named by a window in place of Press<>.
        row("a group press kept bare", R"q(class frmX : public QDialog { GroupPress press_; };)q");
        row("a group press passed on", R"q(ReplayResult frmX::store(PartSave &save, GroupPress &press) { return SaveParts(t, save, press, o); })q");
        row("a group press made of a record", R"q(void frmX::finish() { qv::GroupPress press = PressOfPartWay(found); })q");
        row("a pending press kept bare", R"q(class frmX : public QDialog { PendingPress<std::monostate> press_; };)q");
        row("claimed rows named", R"q(void frmX::save() { press_.run(db_, [&](ClaimedPress &c) { return SavePrices(db_, c); }); })q");
        row("claimed rows kept bare", R"q(class frmX : public QDialog { ClaimedPress rows_; };)q");
        row("a store run once by hand", R"q(void frmX::save() { RunStoreOnce(db_, StoreKind::Unit, token_, content, write); })q");
        row("a store run passed on", R"q(void frmX::save() { later(&RunStore); })q");
        row("claimed rows' press passed on", R"q(void frmX::save() { const auto p = &PressClaimedRows; })q");
        row("turns run passed on", R"q(void frmX::save() { catalogue::RunPressTurns; })q");
        row("columns stored by hand", R"q(void frmX::save() { catalogue::StoreColumnsThenWrite (db_, plan, kind, token_, content, write); })q");
        row("columns added by hand", R"q(void frmX::save() { AddColumnsThenWrite(db_, plan, kind, token_, content, write); })q");
        row("the store's turns kept", R"q(class frmX : public QDialog { PressTurns press_; };)q");
        row("the store's rows kept", R"q(void frmX::save() { PressRows rows{}; })q");
    }
    void windowRoundThePressDoorIsFound()
    {
        QFETCH(QString, code);
        QVERIFY(!test::PressDoorBreaches(test::ScanSource(QStringLiteral("catalogue/forms/frmX.cpp"), code)).empty());
    }

    // The door itself, used as a window uses it, is no breach; nor is a word in a comment.
    void windowThroughThePressDoorPasses()
    {
        const QString code = QStringLiteral(R"q(#include "base/Press.h"
// LearnWhenClosed(this, press_, db) was how it was done; #include "base/WriteToken.h"
frmX::frmX() : press_([this](const StoredRecord &, std::monostate) { accept(); })
{
    HoldPress(this, press_);
    job_.tellStoredBy([this] { return !LearnJobSave(ws_, context()).isEmpty(); });
    HoldPress(this, job_);
    HoldPress(this, group_, GroupLeaving{targets, {}, [this](const QStringList &) { saved(); }, [this] { save(); }});
    ConnectSavePress(ui->OKButton, [this] { save(); });
}
void frmX::save() { press_.run(db_, [&](WriteToken &t) { return AddUnit(db_, name, t); }); }
void frmX::prices() { prices_.run(db_, [&](PressRows &rows) { return SavePrices(db_, rows); }); }
ReplayResult frmX::store(Press<> &press) { return press.run(db_, [&](PressTurns &turns) { return SaveParts(t, save, turns, o); }); }
void frmX::finish() { Press<> press = PressOverCompaniesOf(found); press.group().drew(n); store(press); }
void frmX::next() { if (!SettlePresses(this)) return; press_.drop(); }
// GroupPress press_; was how a group's window kept it; RunPressTurns(press_, ...) ran it.
const char *said = "GroupPress, RunStore";
)q");
        const auto breaches = test::PressDoorBreaches(test::ScanSource(QStringLiteral("catalogue/forms/frmX.cpp"), code));
        QStringList found;
        for (const test::DoorBreach &b : breaches) found << QStringLiteral("%1: %2").arg(b.line).arg(b.how);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    // A window is every source under a forms folder and every frm* source wherever it stands.
    void windowSourcesAreKnown_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("window");
        QTest::newRow("a window") << QStringLiteral("catalogue/forms/frmAddPart.cpp") << true;
        QTest::newRow("a helper of the windows") << QStringLiteral("catalogue/forms/ReplayEdits.h") << true;
        QTest::newRow("a window outside forms") << QStringLiteral("catalogue/frmStray.h") << true;
        QTest::newRow("a store") << QStringLiteral("catalogue/PartEntry.cpp") << false;
        QTest::newRow("a name holding frm") << QStringLiteral("job/Pfrmt.cpp") << false;
    }
    void windowSourcesAreKnown()
    {
        QFETCH(QString, file);
        QFETCH(bool, window);
        QCOMPARE(test::IsWindowSource(file), window);
    }

    // Every window of the program goes through the one door, or is named here with why not yet.
    void everyWindowGoesThroughThePressDoor()
    {
        // The door's own window side: the hooks and the save button's guard.
        const QStringList door{QStringLiteral("base/forms/PressWindow.h"), QStringLiteral("base/forms/PressWindow.cpp"),
                               QStringLiteral("base/forms/SavePress.h"), QStringLiteral("base/forms/SavePress.cpp")};
        const std::map<QString, QString> left{};
        QStringList breaches, leftFound;
        for (const test::ScannedSource &s :
             test::ScanSources(QStringLiteral(QV_SOURCE_DIR "/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")})) {
            if (!test::IsWindowSource(s.file) || door.contains(s.file)) continue;
            const std::vector<test::DoorBreach> found = test::PressDoorBreaches(s);
            if (found.empty()) continue;
            if (left.count(s.file)) {
                leftFound << s.file;
                continue;
            }
            for (const test::DoorBreach &b : found) breaches << QStringLiteral("src/%1:%2 %3").arg(b.file).arg(b.line).arg(b.how);
        }
        for (const auto &[file, why] : left)
            QVERIFY2(leftFound.contains(file), qPrintable(file + QStringLiteral(" is named but goes through the door")));
        QVERIFY2(breaches.isEmpty(), qPrintable(breaches.join(QLatin1Char('\n'))));
    }

    // A store reaches its transaction only through the handle its press gave it: one that opens a
    // transaction of its own, or makes, writes or asks a token by hand, is found.
    void storeRoundItsPressIsFound_data()
    {
        QTest::addColumn<QString>("code");
        row("a transaction of its own", R"q(void SaveX(const QString &db) { RunTransaction(db, [&] { Db::execute(db, QStringLiteral("update unit set un_desc=?"), {d}); }); })q");
        row("a transaction of its own, qualified", R"q(void SaveX() { qv::RunTransaction (db, write); })q");
        row("a transaction passed on", R"q(void SaveX() { later(&RunTransaction); })q");
        row("start transaction sent", R"q(void SaveX() { Db::execute(db, QStringLiteral("START TRANSACTION")); Db::execute(db, sql); })q");
        row("start transaction in parts", R"q(void SaveX() { Db::execute(db, QStringLiteral("start ") + QStringLiteral("transaction")); })q");
        row("begin work sent", R"q(void SaveX() { run(db, "Begin  Work"); })q");
        row("a token made", R"q(void SaveX() { const QString token = NewStoreToken(); })q");
        row("a token written", R"q(void SaveX() { RecordStoreToken(db, token, QStringLiteral("turn"), StoredRecord{}); })q");
        row("a token asked after", R"q(void SaveX() { if (const auto known = AskStoredWithinWait(db, token)) done(); })q");
        row("a token read", R"q(void SaveX() { qv::StoredByToken(db, token); })q");
    }
    void storeRoundItsPressIsFound()
    {
        QFETCH(QString, code);
        QVERIFY(!test::OwnTransactions(test::ScanSource(QStringLiteral("catalogue/Planted.cpp"), code)).empty());
    }

    // A store through its press's handle, a store that is harmless run again, a word in a comment
    // or a message, and the press layer's own sources pass.
    void storeThroughItsPressPasses_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("code");
        const auto pass = [](const char *name, const char *file, const char *code) {
            QTest::newRow(name) << QString::fromUtf8(file) << QString::fromUtf8(code);
        };
        pass("a store with its token", "catalogue/Units.cpp",
             R"q(Unit AddUnit(const QString &db, WriteToken &token) { return RunStore(token, db, StoreKind::Unit, content, [&] { return StoredRecord{}; }); })q");
        pass("a store of its own press", "designs/DesignStore.cpp", R"q(void dropX() { RunStore(db, kJournal, [&] { Db::executeAccount(sql, binds); }); })q");
        pass("a group's turns", "catalogue/PartEntry.cpp", R"q(ReplayResult SaveParts(GroupPress &press) { return RunPressTurns(press, targets, work, options); })q");
        pass("a harmless store", "base/Grid.cpp", R"q(void apply() { RunRepeatable(db, [&] { Db::execute(db, b.sql, b.binds); }); })q");
        pass("words only", "catalogue/TargetDatabases.cpp", R"q(// RunTransaction(db, ...) and NewStoreToken() were how a turn ran
void f() { say(QStringLiteral("the transaction could not start")); const char *n = "RunTransaction"; })q");
        pass("the token's store", "base/WriteToken.cpp", R"q(void f() { RunTransaction(db, [&] { work(); RecordStoreToken(db, NewStoreToken(), k, {}); }); })q");
        pass("the group's turn", "base/GroupPress.cpp", R"q(void GroupPress::turnRuns() const { RunTransaction(db, write); AskStoredWithinWait(db, t); })q");
    }
    void storeThroughItsPressPasses()
    {
        QFETCH(QString, file);
        QFETCH(QString, code);
        QStringList found;
        for (const test::DoorBreach &b : test::OwnTransactions(test::ScanSource(file, code))) found << QStringLiteral("%1: %2").arg(b.line).arg(b.how);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    // Every store of the program reaches its transaction through its press, or is named here with why not.
    void everyStoreGoesThroughItsPress()
    {
        const std::map<QString, QString> exempt{
            {QStringLiteral("base/Database.cpp"), QStringLiteral("the data layer itself: RunTransaction is built here")},
            {QStringLiteral("admin/ServerCommands.cpp"),
             QStringLiteral("the server tool drops a demo company's logins with no clerk at a desk and no press")},
        };
        QStringList breaches, exemptFound;
        for (const test::ScannedSource &s : test::ScanSources(QStringLiteral(QV_SOURCE_DIR "/src"), {QStringLiteral("*.cpp")})) {
            const std::vector<test::DoorBreach> found = test::OwnTransactions(s);
            if (found.empty()) continue;
            if (exempt.count(s.file)) {
                exemptFound << s.file;
                continue;
            }
            for (const test::DoorBreach &b : found) breaches << QStringLiteral("src/%1:%2 %3").arg(b.file).arg(b.line).arg(b.how);
        }
        for (const auto &[file, why] : exempt)
            QVERIFY2(exemptFound.contains(file), qPrintable(file + QStringLiteral(" is named but opens no transaction of its own")));
        QVERIFY2(breaches.isEmpty(), qPrintable(breaches.join(QLatin1Char('\n'))));
    }

    // Every source that writes a versioned table checks the version its window read, or is named
    // here with why it need not: a new store of a record edited at several desks cannot be added
    // without either. Every write moves the version (the table's trigger), so a writer that reads
    // nothing a window shows (a sale, a replay of claimed edits, an upgrade) needs no claim of its own.
    void everyWriterOfAVersionedTableChecksIt()
    {
        const std::map<QString, QString> exempt{
            {QStringLiteral("src/catalogue/MaintenanceConsole.cpp"),
             QStringLiteral("the maintainer's one fixed correction of a unit label, no window edit")},
            {QStringLiteral("src/catalogue/AluEditors.cpp"), QStringLiteral("new profiles' pictures; the bulk editors' statements, claimed by their replay (WriteSameRecordEdits)")},
            {QStringLiteral("src/catalogue/PartEntry.cpp"), QStringLiteral("new parts' pictures, stored with the new rows")},
            {QStringLiteral("src/admin/Administration.cpp"),
             QStringLiteral("a company being made takes the supplied catalogue before any window has read a row of it; a new company's "
                            "name as it is made, a password the administrator sets, the demo's logins moved to its database")},
            {QStringLiteral("src/printing/ReportRun.cpp"),
             QStringLiteral("the papers' staging file: its row of the company's name and address, not the books")},
            {QStringLiteral("src/base/Login.cpp"),
             QStringLiteral("a login's status at sign-in and sign-out and its language: none is its deny list, versioned apart")},
            {QStringLiteral("src/catalogue/Colours.cpp"),
             QStringLiteral("a colour's thickness list, set only while it is the list read, compared in its own statement")},
            {QStringLiteral("src/catalogue/RecordOrigins.cpp"),
             QStringLiteral("the upgrade's one origin for shared rows stored without one; their trigger moves their versions")},
            {QStringLiteral("src/sales/SaleStore.cpp"),
             QStringLiteral("a sale takes stock: the triggers move the parts' and profiles' versions, and a list typed over it stores what it changed")},
        };
        // A press of claimed rows (base/ClaimedPress.h) claims every row it writes.
        const QStringList checks{QStringLiteral("ClaimRecordVersion"), QStringLiteral("SaveVersionedEdits"),
                                 QStringLiteral("WriteSameRecordEdits"), QStringLiteral("PressClaimedRows"),
                                 QStringLiteral("LockListedRecord"), QStringLiteral("CompareRecordVersions")};
        QStringList unchecked;
        QStringList exemptFound;
        for (const test::ScannedSource &s :
             test::ScanSources(QStringLiteral(QV_SOURCE_DIR "/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")})) {
            const QString rel = QStringLiteral("src/") + s.file;
            const std::vector<test::TableWrite> writes = test::WritesOfTables(s, versionedTables());
            if (!writes.empty() && exempt.count(rel))
                exemptFound << rel;
            if (writes.empty() || exempt.count(rel) || rel.startsWith(QLatin1String("src/base/RecordVersion.")))
                continue;
            if (std::any_of(checks.begin(), checks.end(), [&](const QString &c) { return s.code.contains(c); }))
                continue;
            for (const test::TableWrite &w : writes)
                unchecked << QStringLiteral("%1:%2 (%3: %4)").arg(rel).arg(w.line).arg(w.table, w.how);
        }
        // A source named here that writes none is named for nothing: the scan no longer sees it.
        for (const auto &[file, why] : exempt)
            QVERIFY2(exemptFound.contains(file), qPrintable(file + QStringLiteral(" is named but seen writing no versioned table")));
        for (const QString &u : unchecked)
            qWarning("writes a versioned table without claiming its version: %s", qPrintable(u));
        QVERIFY2(unchecked.isEmpty(), qPrintable(QStringLiteral("%1 writes unclaimed (listed above)").arg(unchecked.size())));
    }
};

QTEST_MAIN(TestSourceScan)
#include "tst_sourcescan.moc"

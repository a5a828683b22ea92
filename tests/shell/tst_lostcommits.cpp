// A store whose commit's answer is lost after the server kept it, or whose commit is lost before it
// reached the server: every store kind of the registry tells the clerk the truth and stores one
// record a press (support/LostCommits.h). The paused servers, the windows and a group's save are
// the other tst_lostcommits_* programs.
#include <QtTest>
#include <QDirIterator>
#include <map>
#include "support/LostCommits.h"
#include "support/TestDb.h"

using namespace qv;
using qv::test::Fault;

class TestLostCommits : public test::LostCommits {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::TestDb::requireServer();
        setUp(false, false);
    }
    void cleanup() { endFault(); }
    void cleanupTestCase() { tearDown(); }

    // Every kind of the registry has its driver here: a new store kind cannot go untested.
    void everyKindIsDriven()
    {
        const auto all = drivers();
        for (const StoreKindInfo &k : StoreKinds())
            QVERIFY2(all.count(k.kind), qPrintable(QStringLiteral("no driver for the store kind ") + k.name));
    }

    // Every transaction of the program runs through a store with a token, or is one of these,
    // each with why running it again after an unanswered commit is harmless: a new RunTransaction
    // in any file fails here until it is a RunStore or is named below with its reason.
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
             {2, "a login's status and language written over, and its audit line: a second audit line at worst"}},
            {QStringLiteral("base/Rights.cpp"), {3, "a login's rights, password or group written over"}},
            {QStringLiteral("base/RecordVersion.cpp"), {1, "grid edits written over by their keys, their versions claimed: again is refused as saved since"}},
            {QStringLiteral("catalogue/AluPrices.cpp"),
             {4, "price edits (their versions claimed: again is refused as saved since); kilogram prices, the cut "
                 "allowance and the length unit written over"}},
            {QStringLiteral("catalogue/AluEditors.cpp"),
             {2, "a colour's name written over by its key; the weight window's price run, its profiles' versions claimed: "
                 "again is refused as saved since"}},
            {QStringLiteral("catalogue/GlassCatalogue.cpp"), {1, "glass price edits written over by their keys"}},
            {QStringLiteral("catalogue/PartTable.cpp"),
             {1, "a part under the key its caller gives: again is refused, the key being taken"}},
            {QStringLiteral("catalogue/WideColumns.cpp"),
             {1, "a catalogue or design save's turn in one company: its token written by RunOnTargetDatabases"}},
            {QStringLiteral("designs/CatalogueEntries.cpp"), {1, "the catalogue's order written over"}},
            {QStringLiteral("designs/DesignStore.cpp"),
             {4, "the publish journal of the account database: a commit unanswered is read back (its rows) before it "
                 "runs again, and an update or delete run again sets what it set"}},
            {QStringLiteral("designs/MakerDefaults.cpp"), {1, "defaults written over by their keys"}},
            {QStringLiteral("items/GypsumBoards.cpp"), {1, "board rows written over by their keys"}},
            {QStringLiteral("items/ReportLink.cpp"), {1, "template links written over"}},
            {QStringLiteral("parties/Customers.cpp"), {1, "a customer deleted by its code: again deletes nothing"}},
            {QStringLiteral("parties/JobHistory.cpp"), {1, "a stored job deleted: again deletes nothing"}},
            {QStringLiteral("parties/Suppliers.cpp"), {1, "a supplier deleted by its number: again deletes nothing"}},
            {QStringLiteral("people/Stamps.cpp"), {2, "a month's stamps made once per month and day; a sheet written over"}},
            {QStringLiteral("people/Employees.cpp"), {1, "an employee changed by its number: again changes nothing"}},
            {QStringLiteral("people/PaySettings.cpp"), {1, "a pay setting written over"}},
            {QStringLiteral("job/Catalogue.cpp"), {2, "a design group's or work type's name written over by its key"}},
            {QStringLiteral("job/MaterialGrids.cpp"),
             {1, "a profile's price typed in the material list, its version claimed: again is refused as saved since"}},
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
        for (const auto &[rel, entry] : plainTransactions) {
            if (!seen.count(rel)) wrong << rel + QStringLiteral(": listed, but has no transaction");
            // Each says why a repeat is harmless: a store left for later is a store to register.
            if (QString::fromUtf8(entry.second).contains(QStringLiteral("not yet")))
                wrong << rel + QStringLiteral(": a store without its token");
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }

    // Every kind, its answer or its commit lost.
    void lostCommitIsToldTheTruth_data() { storeCases({Fault::ReplyLost, Fault::LostOnTheWay}, AnyKind); }
    void lostCommitIsToldTheTruth() { storeMeetsItsFault(); }
};

QTEST_MAIN(TestLostCommits)
#include "tst_lostcommits.moc"

// The rights of a login applied to the job window: which commands refuse, which disappear, which
// money columns of the item grid are hidden, and that codes match only as exact text.
#include <QtTest>
#include "support/ScriptedPrompt.h"
#include "job/JobRights.h"

using namespace qv;
using namespace qv::job;

// Turns pairs of deny and hide lists into a JobRights value through JobRights::apply and checks
// what that value then answers. A data table drives one slot, which runs once per row and puts the
// same questions to each pair. The remaining slots each build their own rights from a literal list
// and follow one consequence further: the tag text, the refusal message, the width a column may
// take. No slot leaves state for another, so they may run alone or in another order.
class TestJobRights : public QObject {
    Q_OBJECT
private slots:
    // deny / hide: the two lists; denied, notDenied, hidden, visible: commands checked;
    // columns: the item grid's hidden money columns.
    void lists_data()
    {
        // Values streamed into a row fill these columns by position, so each row needs seven in
        // this order, empty lists included. The names and types must match the QFETCH lines in
        // lists().
        QTest::addColumn<QString>("deny");
        QTest::addColumn<QString>("hide");
        QTest::addColumn<QStringList>("denied");
        QTest::addColumn<QStringList>("notDenied");
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<QStringList>("visible");
        QTest::addColumn<QList<int>>("columns");
        // Code 14 refuses cmdPrice but leaves it visible. Code 22, though in the deny list,
        // refuses nothing here and hides column 6.
        QTest::newRow("price button and cost column") << ".14.22" << ""
            << QStringList{"cmdPrice"} << QStringList{"cmdSupply", "mnuFileOpen", "mnuFileJob"}
            << QStringList{} << QStringList{"cmdPrice"} << QList<int>{6};
        // A code counts only with a dot before it: the 14 is dropped, while .22 still hides column
        // 6.
        QTest::newRow("no leading dot loses the first code") << "14.22" << ""
            << QStringList{} << QStringList{"cmdPrice"} << QStringList{} << QStringList{} << QList<int>{6};
        QTest::newRow("somchai: three money columns") << ".22.23.24" << ""
            << QStringList{} << QStringList{"cmdPrice"} << QStringList{} << QStringList{} << QList<int>{6, 7, 8};
        QTest::newRow("hidden open still opens") << "" << ".1"
            << QStringList{} << QStringList{"mnuFileOpen"} << QStringList{"mnuFileOpen"} << QStringList{} << QList<int>{};
        QTest::newRow("denied open refuses everywhere") << ".1" << ""
            << QStringList{"mnuFileOpen"} << QStringList{} << QStringList{} << QStringList{"mnuFileOpen"} << QList<int>{};
        // Code 40 crosses over: in the hide list it refuses its command instead of hiding it,
        // unlike code 1 above.
        QTest::newRow("hidden 40 denies the sale, keeps it visible") << "" << ".40"
            << QStringList{"mnuFileSale"} << QStringList{} << QStringList{} << QStringList{"mnuFileSale"} << QList<int>{};
        // The same 22 that hides column 6 from the deny list leaves the columns alone here.
        QTest::newRow("hidden 22, 4, 45 change nothing") << "" << ".22.4.45"
            << QStringList{} << QStringList{"mnuSettingProfile", "mnuBillingNote"} << QStringList{}
            << QStringList{"mnuSettingProfile", "mnuBillingNote", "mnuGroupNameAddGroup"} << QList<int>{};
        QTest::newRow("customers: menu, toolbar and the sale's add-customer") << ".9" << ""
            << QStringList{"mnuDataCust", "cmdAddCustomer"} << QStringList{} << QStringList{} << QStringList{} << QList<int>{};
        QTest::newRow("design commands of the work-type pop-up") << ".30.31" << ""
            << QStringList{"mnuJobNameEditProfile", "mnuJobNameEdit"} << QStringList{"mnuJobNameProfile"}
            << QStringList{} << QStringList{} << QList<int>{};
        QTest::newRow("both saves") << ".2" << ""
            << QStringList{"mnuFileJob", "mnuFileJobAs"} << QStringList{"mnuFileNew"} << QStringList{} << QStringList{} << QList<int>{};
        // mnuSettingProfile is not refused under code 4, so its window can still open; the code
        // reaches that window through the tag checked in tagHoldsTheCodeText().
        QTest::newRow("settings windows open read-only, catalogue adds refuse") << ".4.37" << ""
            << QStringList{"mnuGroupNameAddGroup", "mnuJobNameAddDetail"}
            << QStringList{"mnuSettingProfile", "mnuSettingAddPart"} << QStringList{} << QStringList{} << QList<int>{};
        // Between the dots stand "05", " 5", "50", "5 " and "14x". None equals 14, so cmdPrice
        // stays allowed; trimming or numeric conversion would turn " 5" into 5.
        QTest::newRow("codes are exact text") << ".05. 5.50.5 .14x" << ""
            << QStringList{} << QStringList{"mnuSettingLength", "cmdPrice"} << QStringList{} << QStringList{} << QList<int>{};
        QTest::newRow("quotation print governs the bill of quantities and the cost report") << ".17" << ""
            << QStringList{"cmdPricePrint", "mnuExportBOQ", "mnuExportCost"} << QStringList{} << QStringList{} << QStringList{} << QList<int>{};
        QTest::newRow("print buttons govern their purchase orders") << ".18.21" << ""
            << QStringList{"cmdAluPrint", "cmdPO", "cmdPrintDetail", "cmdGlsTemper"}
            << QStringList{"cmdPartPrint", "cmdPrPreorder", "cmdGlPreorder"} << QStringList{} << QStringList{} << QList<int>{};
        // The reverse of the row above: cmdPO and cmdPartPrint swap sides, which shows that
        // neither pair of codes reaches the other's orders.
        QTest::newRow("parts and glass orders follow their own lists") << ".19.20" << ""
            << QStringList{"cmdPartPrint", "cmdPrPreorder", "cmdGlsPrint", "cmdGlPreorder"}
            << QStringList{"cmdAluPrint", "cmdPO"} << QStringList{} << QStringList{} << QList<int>{};
        QTest::newRow("gypsum work hidden with its separators") << "" << ".34"
            << QStringList{} << QStringList{"mnuSettingGypsum"}
            << QStringList{"mnuSettingAddLineWall", "mnuSettingGypsum", "mnuSupplyLineGypsum", "mnuSupplyLineWall", "mnuSettingSp1", "mnuSupply2"}
            << QStringList{"mnuSettingSp2"} << QList<int>{};
        // Denies each code from 1 to 49, so a command still allowed here is refused by none of
        // them.
        QTest::newRow("supplier and pay-term menus are never refused") << ".1.2.3.4.5.6.7.8.9.10.11.12.13.14.15.16.17.18.19.20.21.22.23.24.25.26.27.28.29.30.31.32.33.34.35.36.37.38.39.40.41.42.43.44.45.46.47.48.49" << ""
            << QStringList{"mnuCredit", "mnuExportAddRpt"} << QStringList{"mnuDataSupplier", "mnuDataPayTerm", "mnuFileNew"}
            << QStringList{} << QStringList{} << QList<int>{6, 7, 8};
    }
    void lists()
    {
        QFETCH(QString, deny);
        QFETCH(QString, hide);
        QFETCH(QStringList, denied);
        QFETCH(QStringList, notDenied);
        QFETCH(QStringList, hidden);
        QFETCH(QStringList, visible);
        QFETCH(QList<int>, columns);
        const JobRights r = JobRights::apply(deny, hide);
        // An empty list makes its loop check nothing, so a row claims only the commands it names.
        // The message carries the command, since the row name alone would not tell which one
        // failed.
        for (const QString &c : denied)
            QVERIFY2(r.denies(c), qPrintable(c));
        for (const QString &c : notDenied)
            QVERIFY2(!r.denies(c), qPrintable(c));
        for (const QString &c : hidden)
            QVERIFY2(r.isHidden(c), qPrintable(c));
        for (const QString &c : visible)
            QVERIFY2(!r.isHidden(c), qPrintable(c));
        QList<int> got = r.hiddenPriceColumns;
        // The order of the hidden columns is not under test. Rows must list theirs ascending, and
        // the comparison is exact: an extra column fails too.
        std::sort(got.begin(), got.end());
        QCOMPARE(got, columns);
    }

    void tagHoldsTheCodeText()
    {
        const JobRights r = JobRights::apply(QStringLiteral(".4.37"), QString());
        // The settings windows read the tag itself to disable their add buttons.
        QCOMPARE(r.tag(QStringLiteral("mnuSettingProfile")), QStringLiteral("4"));
        QCOMPARE(r.tag(QStringLiteral("mnuSettingAddPart")), QStringLiteral("37"));
    }

    void refusalShows111()
    {
        test::ScriptedPrompt prompt;
        const JobRights r = JobRights::apply(QStringLiteral(".14"), QString());
        // The refused call shows the message and returns true; the allowed cmdCut adds none, hence
        // one prompt after two calls.
        QVERIFY(RefuseIfDenied(r, QStringLiteral("cmdPrice")));
        QVERIFY(!RefuseIfDenied(r, QStringLiteral("cmdCut")));
        QCOMPARE(prompt.shown.size(), 1);
        QCOMPARE(prompt.lastText(), QStringLiteral("สิทธิ์ของท่านไม่เพียงพอสำหรับการทำรายการนี้ กรุณาติดต่อ Admin"));
    }

    void hiddenMoneyColumnCannotBeWidened()
    {
        const JobRights r = JobRights::apply(QStringLiteral(".23"), QString());
        // Code 23 hides column 7, so a requested 1200 comes back as 0, while column 6 keeps its
        // 1200.
        QCOMPARE(AllowedPriceColumnWidth(r, 7, 1200), 0);
        QCOMPARE(AllowedPriceColumnWidth(r, 6, 1200), 1200);
    }
};

// Runs without a GUI application, so widgets cannot be created in these tests. The moc include
// below is needed because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestJobRights)
#include "tst_jobrights.moc"

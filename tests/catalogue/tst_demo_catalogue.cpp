// The demo catalogue loads on the schema and agrees with the naming rules: every colour has the
// columns of each of its thicknesses, the prices per bar follow the prices per kilogram, and the
// parts, glass items and processes are consistent with their tables.
#include <QtTest>
#include <cmath>

#include "base/Database.h"
#include "catalogue/CatalogueGroups.h"
#include "catalogue/CatalogueNames.h"
#include "catalogue/Colours.h"
#include "catalogue/GlassTables.h"
#include "catalogue/PartTable.h"
#include "catalogue/ProfileTables.h"
#include "catalogue/WideColumns.h"
#include "support/CatalogueRows.h"
#include "support/TestDb.h"
#include "support/OwnPress.h"

using namespace qv;
using namespace qv::catalogue;
using qv::test::TestDb;

class TestDemoCatalogue : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    QString co;

private slots:
    void initTestCase()
    {
        db = std::make_unique<TestDb>(true);
        co = db->company();
    }

    void everyColourHasItsColumns()
    {
        const auto colours = ReadColours(co);
        QCOMPARE(int(colours.size()), 3);
        for (const ColourRow &c : colours) {
            QCOMPARE(c.id, names::colourIdFromNumber(c.no));
            QVERIFY(c.thick.endsWith(QLatin1String("17")));
            QVERIFY(ColumnExists(co, QStringLiteral("aluinfo"), names::discountColumn(c.id)));
            for (const WideColumn &w : names::colourColumns(c.id))
                QVERIFY2(ColumnExists(co, w.table, w.name), qPrintable(w.name));
            for (const QString &t : ThicknessIdsOfPositions(co, c.thick)) {
                for (const WideColumn &w : names::thicknessColumns(c.id, t))
                    QVERIFY2(ColumnExists(co, w.table, w.name), qPrintable(w.name));
                QVERIFY(ColumnExists(co, QStringLiteral("aluinfo"), names::weightColumn(t)));
            }
        }
        // A colour added to the demo takes the next id and shares the weight columns.
        const ColourRow added = AddColour(co, QStringLiteral("สีทอง"), {2, 4});
        QCOMPARE(added.id, QStringLiteral("04"));
    }

    void profilesOfBothSystems()
    {
        for (qint64 group : {3, 4}) {
            const auto profiles = ReadProfilesOfGroup(co, group);
            QVERIFY(profiles.size() >= 4);
            for (const ProfileRow &p : profiles) {
                ValidateProfile(p);
                QCOMPARE(p.length, 600.0);
                QCOMPARE(p.unit, QStringLiteral("เส้น"));
            }
        }
        // The group of profiles of no system (0) comes first, before the two window systems.
        QCOMPARE(ReadGroups(co, QStringLiteral("A")).size(), size_t(3));
        // Price per bar = weight per metre x 6 m x the colour's hollow price per kilogram.
        const double weight = Db::scalar(co, QStringLiteral("select wxx05 from aluinfo where al_field='00001'")).toDouble();
        const double perKg = ReadColours(co)[1].hollowPrice;
        QVERIFY(std::abs(test::ProfilePrice(co, QStringLiteral("00001"), QStringLiteral("0205")) - weight * 6 * perKg) < 0.01);
        QVERIFY(test::ProfileStock(co, QStringLiteral("00001"), QStringLiteral("0105")) > 0);
        QVERIFY(test::ProfileCost(co, QStringLiteral("00008"), QStringLiteral("0303")) > 0);
        QVERIFY(!test::ReadOffcuts(co, 3, QStringLiteral("01")).empty());
    }

    void partsAndSelectionGroups()
    {
        // The groups the item dialog offers: 13 rollers, 19 sliding handles, 21 casement handles.
        QStringList numbers;
        for (const PartRow &g : ReadSelectionGroups(co))
            numbers << QString::number(g.rubber);
        QCOMPARE(numbers, QStringList({"13", "19", "21"}));
        for (qint64 group : {13, 19, 21}) {
            const auto members = ReadSelectionMembers(co, group);
            QCOMPARE(int(members.size()), 2);
            for (const PartRow &m : members) {
                ValidatePart(co, m);
                QVERIFY(m.unitCount > 0);
            }
        }
        QCOMPARE(PartPrice(co, QStringLiteral("0001"), QStringLiteral("00")), 120.0);
        QCOMPARE(PartPrice(co, QStringLiteral("0007"), QStringLiteral("03")), 140.0);
        QCOMPARE(ReadUnits(co)[4].desc, QStringLiteral("-"));
        QCOMPARE(ReadUnits(co)[8].tag, QStringLiteral("1"));
    }

    void glassAndProcesses()
    {
        const auto types = ReadGlassTypes(co);
        QCOMPARE(int(types.size()), 2);
        for (const GlassType &t : types) {
            const auto items = ReadGlassItems(co, t.id);
            QCOMPARE(int(items.size()), 2);
            for (const GlassItem &i : items) {
                QVERIFY(i.price > 0);
                QVERIFY(!ReadGlassStock(co, t.id, i.itemNo, 1).empty());
            }
        }
        const auto processes = ReadGlassProcesses(co);
        QCOMPARE(int(processes.size()), 3);  // grinding, drilling, and sand-blasting per square foot
        for (const GlassProcess &p : processes)
            QVERIFY(ProcessPrice(co, QStringLiteral("05"), p.code) > 0);
        QCOMPARE(AddGlassProcess(co, QStringLiteral("ดัดโค้ง"), 2).code, QStringLiteral("04"));
    }
};

QTEST_GUILESS_MAIN(TestDemoCatalogue)
#include "tst_demo_catalogue.moc"

// The picture catalogue of the job window on the demo company: groups and work types in their
// order with their design counts and pictures, the rename in place, the dialog a work type opens,
// and the building pictures.
#include <QtTest>
#include <memory>
#include "base/Database.h"
#include "support/TestDb.h"
#include "job/BuildingPictures.h"
#include "job/Catalogue.h"

using namespace qv;
using namespace qv::job;

namespace {
// The loaders take this folder next to the database, and CatalogueFallbackPicture reads the
// template picture from it.
QString programDir()
{
    return test::TestDb::sourcePath(QString());
}
}  // namespace

// All tests share one TestDb, and Qt Test runs them in the order they are declared. The renames
// are written to the demo company and not undone, so a test added after rename sees the new names.
// Tests that need other rows add a company of their own, 00002 and 00003.
class TestCatalogue : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDb> db_;

private slots:
    void initTestCase()
    {
        test::TestDb::requireServer();
        db_ = std::make_unique<test::TestDb>(true);
    }
    void cleanupTestCase() { db_.reset(); }

    // Checks the order and contents of what LoadCatalogue returns: groups in their stored order,
    // each with its work types, and a picture for every group and every special work type.
    void demoCatalogue()
    {
        const auto groups = LoadCatalogue(db_->company(), programDir());
        QCOMPARE(groups.size(), size_t(4));
        QStringList keys, labels;
        for (const GroupEntry &g : groups) {
            keys << g.key;
            labels << g.label();
            QVERIFY(!g.picture.isNull());
        }
        QCOMPARE(keys, (QStringList{"sl2", "opn", "fix", "etc"}));
        QCOMPARE(labels.first(), QStringLiteral("หน้าต่างบานเลื่อน [1]"));
        QCOMPARE(labels.last(), QStringLiteral("งานพิเศษ [5]"));  // gypsum, composite, processing, two tempered
        QStringList special;
        for (const WorkTypeEntry &w : groups[3].workTypes) {
            special << w.key;
            QVERIFY(!w.picture.isNull());
        }
        QCOMPARE(special, (QStringList{"etcgyp", "etccmp", "etcgpj", "etctmp"}));
        QCOMPARE(groups[3].workTypes[2].label(), QStringLiteral("งานแปรรูปกระจก [1]"));
        QCOMPARE(groups[3].workTypes[0].label(), QStringLiteral("งานฝ้าเพดานยิปซั่ม [1]"));
        QCOMPARE(groups[0].thickSet, QStringLiteral("0"));
    }

    // A group's count is the sum over the work types whose key begins with it; a group without
    // work types is listed with 0; bytes that are no picture show the template picture.
    void countsAndPictures()
    {
        const QString db = db_->addCompany(QStringLiteral("00002"));
        // Sort value and number run against each other on purpose: u01 has number 1 but sort 2, so
        // u02 must come first. One picture is unreadable bytes and the other NULL, and both have
        // to end in the fallback.
        Db::execute(db, QStringLiteral("insert into imggroup (ig_no,ig_key,ig_desc,ig_img,ig_sort,ig_thickset) values "
                                       "(1,'u01','อลูมิเนียม',?,2,'1'),(2,'u02','ว่าง',NULL,1,'0')"),
                    {QByteArray("not a picture")});
        // The work types are crossed in the same way: u01s02 is inserted first with sort 2, so
        // u01s01 has to lead the list.
        Db::execute(db, QStringLiteral("insert into images (im_no,im_group,im_key,im_desc,im_img,im_sort) values "
                                       "(1,'u01','u01s02','บานเลื่อน',NULL,2),(2,'u01','u01s01','บานเฟี้ยม',NULL,1)"));
        // The counts come from these rows, matched by work type key: 3 for u01s01 and 2 for
        // u01s02, which gives group u01 its 5.
        Db::execute(db, QStringLiteral("insert into jobrunning (jr_no,jr_type,jr_running) values (1,'u01s01',3),(2,'u01s02',2)"));
        const auto groups = LoadCatalogue(db, programDir());
        QCOMPARE(groups.size(), size_t(2));
        QCOMPARE(groups[0].label(), QStringLiteral("ว่าง [0]"));
        QVERIFY(groups[0].workTypes.empty());
        QCOMPARE(groups[1].label(), QStringLiteral("อลูมิเนียม [5]"));
        QCOMPARE(groups[1].workTypes[0].label(), QStringLiteral("บานเฟี้ยม [3]"));
        QCOMPARE(groups[1].workTypes[1].label(), QStringLiteral("บานเลื่อน [2]"));
        const QImage fallback = CatalogueFallbackPicture(programDir());
        // Two null images compare equal, so without this check the comparisons below would pass
        // even if no template picture had been loaded.
        QVERIFY(!fallback.isNull());
        QCOMPARE(groups[1].picture, fallback);
        QCOMPARE(groups[0].picture, fallback);

        // An empty catalogue opens.
        Db::execute(db, QStringLiteral("delete from imggroup"));
        // Only the groups were deleted; the work types and their counters are still stored, and
        // without a group they must not produce an entry.
        QVERIFY(LoadCatalogue(db, programDir()).empty());
    }

    // A label is the name, a space and the count in brackets. Stripping takes away the last
    // bracketed count together with its space, and only at the end of the text: [A] in the middle
    // stays, and of [2] [3] only [3] goes.
    void stripCount_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("name");
        QTest::newRow("count dropped") << "หน้าต่างบานเลื่อน [12]" << "หน้าต่างบานเลื่อน";
        QTest::newRow("no count") << "บานเปิด" << "บานเปิด";
        QTest::newRow("brackets inside stay") << "บาน [A] พิเศษ" << "บาน [A] พิเศษ";
        QTest::newRow("only the last count") << "ชุด [2] [3]" << "ชุด [2]";
    }
    void stripCount()
    {
        QFETCH(QString, label);
        QFETCH(QString, name);
        QCOMPARE(StripCatalogueCount(label), name);
    }

    // A rename goes out with what the desk has read, so NoteCatalogueRead must run on the loaded
    // groups before the first one. All the calls share this read and the same press.
    void rename()
    {
        const QString co = db_->company();
        const auto groups = LoadCatalogue(co, programDir());
        CatalogueRead read;
        NoteCatalogueRead(read, groups);
        // Finds the stored number of a group or work type by its key, as the rename functions take
        // the number. An unknown key gives an empty text, which the group rename refuses.
        auto noOf = [&](const QString &key) {
            for (const GroupEntry &g : groups) {
                if (g.key == key) return g.no;
                for (const WorkTypeEntry &w : g.workTypes)
                    if (w.key == key) return w.no;
            }
            return QString();
        };
        ClaimedPress press;
        // The caption is passed as the user sees it, count included, and the name must be stored
        // without the [1]. The apostrophes check that the name reaches the table as it was typed.
        QVERIFY(RenameWorkType(co, noOf(QStringLiteral("opno01")), QStringLiteral("บานเปิด 'พิเศษ' [1]"), read,
                               QStringLiteral("U01"), press));
        QCOMPARE(Db::scalar(co, QStringLiteral("select im_desc from images where im_key='opno01'")).toString(),
                 QStringLiteral("บานเปิด 'พิเศษ'"));
        QVERIFY(RenameGroup(co, noOf(QStringLiteral("fix")), QStringLiteral("ช่องแสง [1]"), read, QStringLiteral("U01"), press));
        // Joins name and user in one value, so a single comparison shows that the rename also
        // recorded who saved it.
        QCOMPARE(Db::scalar(co, QStringLiteral("select concat(ig_desc,'|',ig_savedby) from imggroup where ig_key='fix'")).toString(),
                 QStringLiteral("ช่องแสง|U01"));
        // Renamed again from the same read: its own rename is no other desk's.
        QVERIFY(RenameGroup(co, noOf(QStringLiteral("fix")), QStringLiteral("ช่องแสงบน [1]"), read, QStringLiteral("U01"), press));
        // No group chosen yet: nothing is stored.
        QVERIFY(!RenameGroup(co, QString(), QStringLiteral("x"), read, QStringLiteral("U01"), press));
        // Once the count is stripped, nothing is left of this caption, and an empty name is
        // refused.
        QVERIFY(!RenameWorkType(co, noOf(QStringLiteral("fixf01")), QStringLiteral(" [1]"), read, QStringLiteral("U01"), press));
    }

    // Tempered glass has a dialog of its own and still keeps the design commands, so the flag
    // cannot be derived from the dialog being Design. The three other special work types have them
    // switched off.
    void routing_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("dialog");
        QTest::addColumn<bool>("designCommands");
        QTest::newRow("gypsum") << "etcgyp" << int(ItemDialog::Gypsum) << false;
        QTest::newRow("composite") << "etccmp" << int(ItemDialog::Composite) << false;
        QTest::newRow("glass processing") << "etcgpj" << int(ItemDialog::GlassProcess) << false;
        QTest::newRow("tempered") << "etctmp" << int(ItemDialog::Tempered) << true;
        // A key with no dialog of its own, such as sl2s01, goes to the general design dialog.
        QTest::newRow("sliding") << "sl2s01" << int(ItemDialog::Design) << true;
        QTest::newRow("extra charge row's key") << "ext010" << int(ItemDialog::ExtraCharge) << true;
    }
    void routing()
    {
        QFETCH(QString, key);
        QFETCH(int, dialog);
        QFETCH(bool, designCommands);
        // The dialog is compared as int because the data column holds an int.
        QCOMPARE(int(RouteWorkType(key)), dialog);
        QCOMPARE(DesignCommandsEnabled(key), designCommands);
    }

    // The demo company supplies two pictures in a fixed order; a newly added company has none, and
    // the loader must then return an empty list rather than fail.
    void buildingPictures()
    {
        const auto pictures = LoadBuildingPictures(db_->company(), programDir());
        QCOMPARE(pictures.size(), size_t(2));
        QCOMPARE(pictures[0].key, QStringLiteral("house"));
        QCOMPARE(pictures[1].desc, QStringLiteral("อาคารพาณิชย์"));
        QVERIFY(!pictures[0].image.isNull());
        const QString db = db_->addCompany(QStringLiteral("00003"));
        QVERIFY(LoadBuildingPictures(db, programDir()).empty());
    }
};

// QImage works without a window system, so this test needs only the main function without a GUI.
QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"

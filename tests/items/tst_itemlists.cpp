// The item dialog's catalogue lists against the demo company: colours and their thicknesses,
// glass types and specs, the designs of a work type with their pictures, a design's options and
// the hardware table.
#include <QtTest>
#include "base/Database.h"
#include "items/ItemDesigns.h"
#include "items/MaterialLists.h"
#include "support/ErrorOf.h"
#include "support/TestDb.h"

using namespace qv;
using namespace qv::items;

namespace {
QStringList names(const ListPair &l)
{
    QStringList out;
    for (const ListEntry &e : l)
        out << e.name;
    return out;
}
// Gives the ids in list order, so comparing them also checks the sorting and the entry at the
// front.
QStringList ids(const ListPair &l)
{
    QStringList out;
    for (const ListEntry &e : l)
        out << e.id;
    return out;
}
}  // namespace

// All slots read one database, filled once in initTestCase. QtTest runs slots in the order they
// are declared, so rows changed in one slot stay changed for the later ones.
class TestItemLists : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDb> db_;
    // Name of the company database, passed to each list loader; set in initTestCase, before any
    // test slot runs.
    QString c_;

private slots:
    void initTestCase()
    {
        test::TestDb::requireServer();
        db_ = std::make_unique<test::TestDb>(true);
        c_ = db_->company();
        // Each row is a case for a later slot: colours 04 to 07 for the thickness tests, options 3
        // and 7 for the option choice, and three designs of work type tst001. The designs go in as
        // 9003, 9001, 9002, so the order the test expects cannot come from insertion.
        db_->runSql(c_, QStringLiteral(
            "INSERT INTO alucolor (ac_no, ac_id, ac_desc, ac_thick) VALUES (4, '04', 'สีทดสอบ', '0,3'), "
            "(5, '05', 'ไม่มีความหนา', ''), (6, '06', 'ตัวอักษร', '0,x'), (7, '07', 'ไม่มีแถว', '0,40');"
            "INSERT INTO xoption (xp_no, xp_desc) VALUES (3, 'มุ้งลวด'), (7, 'กุญแจ');"
            "INSERT INTO jobitem (ji_no, ji_jobtype, ji_jobid, ji_jobcode, ji_name, ji_image, ji_option, ji_source) VALUES "
            "(9003, 'tst001', 'tst00103', 'C3', 'สาม', NULL, '0,3,9,7', ''),"
            "(9001, 'tst001', 'tst00101', 'C1', 'หนึ่ง', 'not a picture', '0', ''),"
            "(9002, 'tst001', 'tst00102', 'C2', 'สอง', NULL, '0,x', '');"));
    }
    void cleanupTestCase() { db_.reset(); }

    void colours()
    {
        const ListPair main = ColourList(c_, QStringLiteral("(สีหลัก)"));
        // The entry for no aluminium comes first with the id AN and does not take the suffix that
        // the real colours get.
        QCOMPARE(main.front().name, QStringLiteral("ไม่ระบุอลูมิเนียม"));
        QCOMPARE(main.front().id, QStringLiteral("AN"));
        QCOMPARE(main.at(2).name, QStringLiteral("สีขาว(สีหลัก)"));
        // The third argument goes between name and suffix: with a blank the text is "สีขาว
        // (สีลูกฟัก)", without it the two are joined directly.
        QCOMPARE(ColourList(c_, QStringLiteral("(สีลูกฟัก)"), QStringLiteral(" ")).at(2).name,
                 QStringLiteral("สีขาว (สีลูกฟัก)"));
        // Only the first four ids are compared, because initTestCase adds colours 04 to 07 to the
        // same table.
        QCOMPARE(ids(main).mid(0, 4), (QStringList{"AN", "01", "02", "03"}));
    }

    void thicknesses_data()
    {
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QStringList>("frame");
        QTest::addColumn<QStringList>("ids");
        // ac_thick holds numbers counted from 0 and at_no counts from 1, so '0,3' selects rows 1
        // and 4, with the ids 01 and 04.
        QTest::newRow("elements 0 and 3 are at_no 1 and 4") << "04" << QStringList{"กรอบวงกบ 0.8", "กรอบวงกบ 1.1"}
                                                            << QStringList{"01", "04"};
        QTest::newRow("no colour") << "AN" << QStringList{"ไม่ระบุ"} << QStringList{"AN"};
        // A colour with an empty ac_thick gives empty lists, unlike AN, which gives one entry
        // saying that nothing is specified.
        QTest::newRow("empty ac_thick") << "05" << QStringList{} << QStringList{};
        QTest::newRow("demo colour") << "01" << QStringList{"กรอบวงกบ 1.0", "กรอบวงกบ 1.2", "กรอบวงกบ 1.5",
                                                            "กรอบวงกบ System/Series"}
                                     << QStringList{"03", "05", "08", "18"};
    }
    void thicknesses()
    {
        QFETCH(QString, colour);
        QFETCH(QStringList, frame);
        QFETCH(QStringList, ids);
        const Thicknesses t = ThicknessLists(c_, colour);
        QCOMPARE(names(t.frame), frame);
        // The fetched variable ids hides the helper of that name, so the helper needs the leading
        // ::.
        QCOMPARE(::ids(t.frame), ids);
        // Frame and sash lists carry the same ids; only the wording before the thickness differs.
        QCOMPARE(::ids(t.sash), ids);
        for (const ListEntry &e : t.sash)
            QVERIFY(e.name.startsWith(QStringLiteral("กรอบบาน ")) || e.name == QStringLiteral("ไม่ระบุ"));
    }

    void thicknessFaults()
    {
        // Colour 06 holds '0,x', and x is not a number: error 13. Colour 07 holds '0,40'; element
        // 40 means at_no 41, which has no row: error 3021.
        QCOMPARE(test::errorOf([&] { ThicknessLists(c_, QStringLiteral("06")); }), 13);
        QCOMPARE(test::errorOf([&] { ThicknessLists(c_, QStringLiteral("07")); }), 3021);
    }

    void glass()
    {
        QCOMPARE(names(GlassTypeList(c_)), (QStringList{"ไม่ระบุกระจก", "กระจกใส", "กระจกสีชา"}));
        QCOMPARE(ids(GlassSpecList(c_, QStringLiteral("02"))), (QStringList{"01", "02"}));
        // The glass type GN, for no glass, still gives one spec entry, so its list is not empty.
        QCOMPARE(names(GlassSpecList(c_, QStringLiteral("GN"))), QStringList{"ไม่ระบุ"});
        QCOMPARE(ids(GlassSpecList(c_, QStringLiteral("GN"))), QStringList{"GN"});
    }

    void specIndexFields()
    {
        // The text is read as two-digit fields counted from 1: 02 00 00 01 00 02. Field 4 starts
        // at character offset 6 and reads 01, giving 1. A field past the end, or one that is not
        // digits, gives -1.
        const QString s = QStringLiteral("020000010002");
        QCOMPARE(SpecIndexField(s, 1), 2);
        QCOMPARE(SpecIndexField(s, 4), 1);
        QCOMPARE(SpecIndexField(s, 6), 2);
        QCOMPARE(SpecIndexField(QStringLiteral("0200"), 3), -1);
        QCOMPARE(SpecIndexField(QStringLiteral("NewSpec"), 1), -1);
    }

    // ji_no order, and the fallback picture for no picture or bytes that are no picture.
    void designs()
    {
        const auto d = LoadDesigns(c_, QStringLiteral("tst001"), QStringLiteral(QV_SOURCE_DIR));
        QCOMPARE(int(d.size()), 3);
        QCOMPARE(d[1].id, QStringLiteral("tst00102"));
        QCOMPARE(d[1].label(), QStringLiteral("C2 : สอง"));
        const QImage fallback = DesignFallbackPicture(QStringLiteral(QV_SOURCE_DIR));
        // Without this check the loop below could pass with null images on both sides, since two
        // null QImages compare equal.
        QVERIFY(!fallback.isNull());
        for (const DesignEntry &e : d)
            QCOMPARE(e.picture, fallback);
        // An unknown work type gives an empty list, whereas an unknown design id in options()
        // raises an error.
        QVERIFY(LoadDesigns(c_, QStringLiteral("zzz999"), QStringLiteral(QV_SOURCE_DIR)).empty());
    }

    void options()
    {
        const DesignDetail none = LoadDesignDetail(c_, QStringLiteral("tst00101"), {});
        QVERIFY(none.options.empty());
        QCOMPARE(none.noOptionText, QStringLiteral("ไม่ระบุ"));
        QCOMPARE(none.itemOptionList, QStringLiteral("0"));
        // Option 9 has no xoption row and is left out.
        const DesignDetail d = LoadDesignDetail(c_, QStringLiteral("tst00103"), {});
        // The design stores '0,3,9,7': the 0 stands for no option and 9 is dropped, which leaves 3
        // and 7.
        QCOMPARE(int(d.options.size()), 2);
        QCOMPARE(d.options[0].number, 3);
        QCOMPARE(d.options[1].number, 7);
        // The ticks match the options by position, so {false, true} picks the second one, number
        // 7.
        const OptionChoice seven = ChooseOptions(d.options, {false, true}, d.noOptionText);
        QCOMPARE(seven.itemOptionList, QStringLiteral("7"));
        const OptionChoice both = ChooseOptions(d.options, {true, true}, d.noOptionText);  // 7 ticked, then 3
        QCOMPARE(both.itemOptionList, QStringLiteral("3,7"));
        QCOMPARE(both.text, QStringLiteral("มุ้งลวด,กุญแจ"));
        // With nothing ticked the result is the same "0" and text as for a design that has no
        // options.
        const OptionChoice off = ChooseOptions(d.options, {false, false}, d.noOptionText);
        QCOMPARE(off.itemOptionList, QStringLiteral("0"));
        QCOMPARE(off.text, QStringLiteral("ไม่ระบุ"));
        // Design tst00102 stores '0,x', which fails with 13 as a thickness list does; an id
        // without a design gives 3001.
        QCOMPARE(test::errorOf([&] { LoadDesignDetail(c_, QStringLiteral("tst00102"), {}); }), 13);
        QCOMPARE(test::errorOf([&] { LoadDesignDetail(c_, QStringLiteral("nothere1"), {}); }), 3001);
    }

    void hardwareRules_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("rule");
        // The key matches rule 1 by its first three letters, opn, and rule 2 by its fourth, d. The
        // rules are tried in order, so 1 is the answer.
        QTest::newRow("opn and d: the first rule wins") << "opnd01" << 1;
        QTest::newRow("job-type code h") << "abch01" << 1;
        QTest::newRow("job-type code d") << "abcd01" << 2;
        QTest::newRow("dsf") << "dsfa01" << 3;
        QTest::newRow("job-type code w") << "abcw01" << 3;
        QTest::newRow("sl2") << "sl2a01" << 4;
        QTest::newRow("job-type code s") << "abcs01" << 4;
        QTest::newRow("phu") << "phua01" << 5;
        // Matching is case-sensitive, so OPN meets none of the earlier rules and falls through to
        // rule 6.
        QTest::newRow("upper case is another key") << "OPNA01" << 6;
        QTest::newRow("demo sliding window") << "sl2s01" << 4;
        QTest::newRow("demo casement window") << "opno01" << 1;
    }
    void hardwareRules()
    {
        QFETCH(QString, key);
        QFETCH(int, rule);
        QCOMPARE(HardwareRuleFor(key).number, rule);
    }

    void hardwareLists()
    {
        // Rule 4 on the demo parts: sliding handles (category 19) and rollers (13).
        HardwareLists sl = LoadHardware(c_, QStringLiteral("sl2a01"));
        // The entry xxxx is the list's title, not a part; a list holding only that entry is
        // disabled.
        QCOMPARE(ids(sl.handle), (QStringList{"xxxx", "0007", "0008"}));
        QCOMPARE(sl.handle.front().name, QStringLiteral("ตัวเลือกมือจับ"));
        QCOMPARE(ids(sl.addOn), (QStringList{"xxxx", "0004", "0005"}));
        QVERIFY(sl.handleEnabled && sl.addOnEnabled);
        // Rule 1: casement handles; no add-on list.
        HardwareLists opn = LoadHardware(c_, QStringLiteral("opnd01"));
        QCOMPARE(ids(opn.handle), (QStringList{"xxxx", "0010", "0011"}));
        QCOMPARE(names(opn.addOn), QStringList{"ตัวเลือกลูกล้อ"});
        QVERIFY(opn.handleEnabled && !opn.addOnEnabled);
        // Rule 6: titles only, both disabled.
        HardwareLists other = LoadHardware(c_, QStringLiteral("zzzz01"));
        QCOMPARE(ids(other.handle), QStringList{"xxxx"});
        QVERIFY(!other.handleEnabled && !other.addOnEnabled);
        // Rule 4 without rollers: the add-on list holds its title and is disabled.
        db_->runSql(c_, QStringLiteral("UPDATE partprice SET pt_unit=0 WHERE pt_rubber IN (13,14);"));
        // The lists are loaded again because the earlier result does not follow the table. Parts
        // with pt_unit 0 are left out, and the handles stay since their category was not changed.
        sl = LoadHardware(c_, QStringLiteral("sl2a01"));
        QCOMPARE(names(sl.addOn), QStringList{"ตัวเลือกลูกล้อ"});
        QVERIFY(sl.handleEnabled && !sl.addOnEnabled);
        // Sets pt_unit back to 1 on these rows, as the database outlives this slot.
        db_->runSql(c_, QStringLiteral("UPDATE partprice SET pt_unit=1 WHERE pt_no IN (4,5);"));
    }
};

// No window is opened here, and QImage works without a GUI application, so the guiless main is
// enough.
QTEST_GUILESS_MAIN(TestItemLists)
#include "tst_itemlists.moc"

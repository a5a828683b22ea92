// Profile, part and glass rows stored and read back as the catalogue defines them, and every
// table's typed texts (apostrophes, backslashes, Thai) surviving the round trip unchanged.
#include <QtTest>

#include "support/CatalogueRows.h"
#include "support/ErrorOf.h"
#include "base/Database.h"
#include "base/Errors.h"
#include "base/NextKey.h"
#include "base/NumberKind.h"
#include "catalogue/CatalogueGroups.h"
#include "catalogue/Colours.h"
#include "catalogue/GlassTables.h"
#include "catalogue/PartTable.h"
#include "catalogue/ProfileTables.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"
#include "support/OwnPress.h"

using namespace qv;
using qv::test::errorOf;
using namespace qv::catalogue;
using qv::test::TestDb;

namespace {

// Pads with zeros up to the width but cuts nothing: key(7, 5) gives "00007", and key(12346, 5)
// stays "12346".
QString key(int n, int width) { return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0')); }

}  // namespace

// Qt Test runs the slots in the order they are declared, on one instance, so the rows stored in
// company co pile up from slot to slot. Slots that check numbering from an empty or known table
// make a company of their own, and the others keep to key ranges that do not meet: 00001 upwards
// for the typed texts, 00700 to 00703, then 00900 upwards. A new slot has to respect both the
// ranges and the order.
class TestCatalogueRows : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    QString co;
    // Counts the data rows of typedTextsRoundTrip, so that each run stores its profile and its
    // part under fresh keys.
    int serial = 0;

private slots:
    void initTestCase()
    {
        db = std::make_unique<TestDb>();
        co = db->company();
        // Group 3 is the group that the profiles and off-cuts of the slots using co name, so it
        // has to be there before the first of them runs.
        Db::execute(co, QStringLiteral("insert into alugroup (ag_no,ag_group,ag_desc) values (3,'A','profiles')"));
        Db::execute(co, QStringLiteral("insert into glstype (gt_no,gt_id,gt_desc) values (1,'01','clear')"));
    }

    void typedTextsRoundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("apostrophes") << QStringLiteral("O'Neil's ''frame''");
        QTest::newRow("backslashes") << QStringLiteral("C:\\rails\\\\ end\\");
        QTest::newRow("Thai") << QStringLiteral("กระจกเทมเปอร์ ๕ มม. สีชา");
        // Adds the two LIKE wildcards, % and _, which have to come back as ordinary characters.
        QTest::newRow("mixed") << QStringLiteral("ราง 'บน' \\ ล่าง \"x\" %_");
        // Pasted into a statement, this would close the quote and the bracket and start a second
        // statement. It has to come back as plain text, and the later slots still need alugroup.
        QTest::newRow("statement-like") << QStringLiteral("'); drop table alugroup; --");
        // A null string, not merely an empty one, so it also shows what the row types do with a
        // text that was never set.
        QTest::newRow("empty") << QString();
    }
    // Sends one text through the text columns of each table in turn: add a row with the
    // catalogue's own function, read the list back and compare. Where a list is read, back() is
    // taken as the row just added, so the check relies on the list ending with the newest row.
    // Later steps use the results of earlier ones: the group number goes into the part, the colour
    // id into the off-cut, and the glass type and item into the stock row.
    void typedTextsRoundTrip()
    {
        QFETCH(QString, text);
        // The first data row uses profile key 00001 and part key 0001, the second 00002 and 0002,
        // and so on.
        const int n = ++serial;
        // A null text is expected back as an empty one. QString's == holds null and empty equal,
        // so the comparisons below tell empty from filled, not null from empty.
        const QString expected = text.isNull() ? QStringLiteral("") : text;

        // alugroup
        test::ScriptedPrompt prompt;
        ReplayOptions quiet;
        quiet.showSavedMessage = false;
        qint64 group = 0;
        QCOMPARE(SaveNewGroup({co}, QStringLiteral("P"), text, false, quiet, &group), ReplayResult::Completed);
        QCOMPARE(ReadGroups(co, QStringLiteral("P")).back().desc, expected);

        // alucolor
        const ColourRow colour = AddColour(co, text, {2});
        QCOMPARE(ReadColours(co).back().desc, expected);

        // aluinfo, alustockm, alucost
        ProfileRow p;
        p.field = key(n, 5);
        p.group = 3;
        p.desc = text;
        p.useGroup = text;
        p.useGlass = text;
        // The code is cut to 15 characters before it is stored, so the checks compare with
        // expected.left(15). "O'Neil's ''frame''" becomes "O'Neil's ''fram", with its quotes no
        // longer in pairs, and the statement-like text becomes "'); drop table " with a space at
        // the end that has to survive too.
        p.code = text.left(15);
        p.length = 600;
        // One call fills aluinfo, alustockm and alucost. The loop further down reads the code from
        // the last two tables directly, by the same al_field.
        test::InsertProfile(co, p);
        // Dereferenced without a check because the row was stored just above; for a key that is
        // not stored, ReadProfile gives an empty result.
        const ProfileRow back = *ReadProfile(co, p.field);
        QCOMPARE(back.desc, expected);
        QCOMPARE(back.useGroup, expected);
        QCOMPARE(back.useGlass, expected);
        QCOMPARE(back.code, expected.left(15));
        for (const char *t : {"alustockm", "alucost"})
            QCOMPARE(Db::scalar(co, QStringLiteral("select al_code from %1 where al_field=?").arg(QLatin1String(t)), {p.field}).toString(),
                     expected.left(15));

        // alustock
        OffcutRow o;
        o.field = p.field;
        o.code = text.left(15);
        o.group = 3;
        o.thickness = QStringLiteral("03");
        // The off-cut carries the colour added for this data row, and reading by group 3 and that
        // colour keeps the off-cuts of earlier data rows out of the list.
        o.colour = colour.id;
        o.length = 95.5;
        o.amount = 2;
        o.place = text;
        test::AddOffcut(co, o);
        QCOMPARE(test::ReadOffcuts(co, 3, colour.id).back().place, expected);

        // partprice
        PartRow part;
        part.field = key(n, 4);
        part.group = group;
        part.desc = text;
        part.partNo = text;
        part.use = text;
        part.mainUnit = text;
        part.subUnit = text;
        InsertPart(co, part);
        const PartRow pb = *ReadPart(co, part.field);
        // The five texts of a part share one check, because each was stored from the same text.
        for (const QString &v : {pb.desc, pb.partNo, pb.use, pb.mainUnit, pb.subUnit})
            QCOMPARE(v, expected);

        // unit (a blank name is no unit: refused, nothing stored)
        if (expected.trimmed().isEmpty()) {
            // The "empty" data row is the one that comes here. The count is taken before the
            // refused call, so a unit stored despite the exception would show.
            const auto units = ReadUnits(co).size();
            QVERIFY_THROWS_EXCEPTION(QvError, AddUnit(co, QStringLiteral("1"), text));
            QCOMPARE(ReadUnits(co).size(), units);
        } else {
            const qint64 unitNo = AddUnit(co, QStringLiteral("1"), text);
            QCOMPARE(ReadUnits(co).back().no, unitNo);
            QCOMPARE(ReadUnits(co).back().desc, expected);
        }

        // glstype, glsprice, glsstock, glsprocess
        const GlassType type = AddGlassType(co, text);
        QCOMPARE(ReadGlassTypes(co).back().desc, expected);
        // The item needs a type that exists, so it takes the id just given to the new type. Its
        // own number, unknown until the call returns, then leads to the item and its stock.
        const GlassItem item = AddGlassItem(co, type.id, QStringLiteral("05"), text, 45, 1.16);
        QCOMPARE(ReadGlassItem(co, type.id, item.itemNo)->desc, expected);
        AddGlassStock(co, type.id, item.itemNo, 0, text, 3);
        QCOMPARE(ReadGlassStock(co, type.id, item.itemNo, 0).back().size, expected);
        AddGlassProcess(co, text, 2);
        QCOMPARE(ReadGlassProcesses(co).back().desc, expected);
        QCOMPARE(ReadGlassProcesses(co).back().byPrice, 2);
    }

    // Follows one profile from its insert through the three tables, then tries a repeated key and
    // two bad rows. The number returned by InsertProfile is the link: the same al_no has to stand
    // in aluinfo, alustockm and alucost.
    void profileIsThreeJoinedRows()
    {
        ProfileRow p;
        p.field = QStringLiteral("00900");
        p.group = 3;
        p.desc = QStringLiteral("เสากลาง");
        p.length = 600;
        p.code = QStringLiteral("M-1");
        // The length is given because the data starts with a zero byte: without it QByteArray
        // would stop there and hold nothing. Two bytes and the seven letters make 9.
        p.image = QByteArray("\x00\x01picture", 9);
        const qint64 no = test::InsertProfile(co, p);
        const ProfileRow back = *ReadProfile(co, p.field);
        QCOMPARE(back.no, no);
        // Neither the unit nor the position was set above, so these two are the defaults a new
        // profile gets.
        QCOMPARE(back.unit, QStringLiteral("เส้น"));
        QCOMPARE(back.pos, QStringLiteral("0"));
        QCOMPARE(back.length, 600.0);
        QCOMPARE(back.image, p.image);
        for (const char *t : {"alustockm", "alucost"})
            QCOMPARE(Db::scalar(co, QStringLiteral("select al_no from %1 where al_field=?").arg(QLatin1String(t)), {p.field}).toLongLong(), no);
        // The same key again is reported and nothing is duplicated, in none of the three tables.
        p.desc = QStringLiteral("again");
        QCOMPARE(errorOf([&] { test::InsertProfile(co, p); }), err::DuplicateKey);
        QCOMPARE(Db::scalar(co, QStringLiteral("select count(*) from alucost where al_field='00900'")).toLongLong(), 1);
        // 900 is the largest key in this company at this point, since the typed texts reach only
        // 00006 and 00960 is stored by a later slot. The refused repeat has not moved the next key
        // on either. A slot placed earlier with a larger key would break this line.
        QCOMPARE(test::NextProfileKey(co), QStringLiteral("00901"));
        // Bad rows never reach the tables.
        p.field = QStringLiteral("9x");
        QCOMPARE(errorOf([&] { test::InsertProfile(co, p); }), err::InvalidValue);
        // The key is new and well formed and the other cells were accepted before, so the refusal
        // can only come from incVat.
        p.field = QStringLiteral("00950");
        p.incVat = QStringLiteral("V");
        QCOMPARE(errorOf([&] { test::InsertProfile(co, p); }), err::InvalidValue);
        QVERIFY(!ReadProfile(co, QStringLiteral("00950")));
    }

    // Profiles stored together keep each its own cells, whether a column differs between them or
    // is the same in all (sent once), and their stock and cost rows are theirs alone: a number
    // between theirs held by another profile keeps its one row of each.
    void profilesStoredTogetherKeepTheirOwnCells()
    {
        // Stored first, in the middle of the numbers used below. Statements that reached for the
        // whole range 700 to 703 would also touch 702, and the count at the end would show a
        // second row for it.
        ProfileRow between;
        between.no = 702;
        between.field = QStringLiteral("00702");
        between.group = 3;
        between.desc = QStringLiteral("ของเดิม");
        test::InsertProfile(co, between);
        // Sized once and never grown, because the statements are built from pointers to its
        // elements.
        std::vector<ProfileRow> made(3);
        const int numbers[] = {700, 701, 703};
        for (int i = 0; i < 3; ++i) {
            ProfileRow &p = made[size_t(i)];
            p.no = numbers[i];
            p.field = key(numbers[i], 5);
            p.group = 3;
            p.desc = QStringLiteral("ชุด '%1'").arg(i);
            p.length = 600;
            // The middle profile has no code and only the last has a picture, so one batch mixes
            // set and unset cells. Length, group and useGroup are the same in all three.
            p.code = i == 1 ? QString() : QStringLiteral("T-%1").arg(i);
            p.image = i == 2 ? QByteArray("\x00\x02pic", 5) : QByteArray();
            p.useGroup = QStringLiteral("1,2");
        }
        // The three profiles are written in one transaction. The second list gives each profile's
        // origin in the order of the first.
        RunTransaction(co, [&] {
            ExecuteAll(co, NewProfileStatements({&made[0], &made[1], &made[2]},
                                                {OriginOf({co}, made[0].field), OriginOf({co}, made[1].field),
                                                 OriginOf({co}, made[2].field)}));
        });
        for (const ProfileRow &p : made) {
            const ProfileRow back = *ReadProfile(co, p.field);
            QCOMPARE(back.no, p.no);
            QCOMPARE(back.desc, p.desc);
            QCOMPARE(back.code, p.code);
            QCOMPARE(back.image, p.image.isNull() ? QByteArray("") : p.image);
            QCOMPARE(back.length, 600.0);
            QCOMPARE(back.useGroup, QStringLiteral("1,2"));
            // The three cells are read as one text: profile 700 gives "00700/T-0/3", and 701,
            // which has no code, "00701//3". In SQL concat gives NULL as soon as one part is NULL,
            // so this also requires the missing code to be stored as '' and not as NULL.
            for (const char *t : {"alustockm", "alucost"})
                QCOMPARE(Db::scalar(co, QStringLiteral("select concat(al_field,'/',al_code,'/',al_group) from %1 where al_no=?")
                                            .arg(QLatin1String(t)), {p.no}).toString(),
                         QStringLiteral("%1/%2/3").arg(p.field, p.code));
        }
        // Four is one row for each of 700, 701 and 703 and the single row 702 had before.
        for (const char *t : {"alustockm", "alucost"})
            QCOMPARE(Db::scalar(co, QStringLiteral("select count(*) from %1 where al_no between 700 and 703").arg(QLatin1String(t)))
                         .toInt(),
                     4);
    }

    // The next profile key runs on from the largest number any stored key holds, whatever its
    // shape, and from the largest ever given: read by the ranges of the key index that may pass
    // the kept largest, it is the number the whole column read as numbers gives.
    void nextProfileKeyPassesEveryShapeStored_data()
    {
        QTest::addColumn<QString>("stored");  // keys stored besides the kept largest's own
        QTest::addColumn<qint64>("kept");     // -1: none kept yet
        QTest::addColumn<qint64>("next");
        // Each expected value is the larger of the kept number and the largest stored one, plus
        // one: here 150 is below 200, so 201.
        QTest::newRow("padded keys below the kept") << "00012,00150" << qint64(200) << qint64(201);
        QTest::newRow("a given-back key below the kept") << "00100" << qint64(500) << qint64(501);
        QTest::newRow("a shorter key above the kept") << "00012,250" << qint64(200) << qint64(251);
        QTest::newRow("fewer leading zeros") << "0300" << qint64(200) << qint64(301);
        QTest::newRow("a wider number") << "12345" << qint64(200) << qint64(12346);
        // Read as a number, a leading space is skipped and reading stops at the first letter, so "
        // 9999" counts as 9999 and "450A" as 450. "AB120" starts with a letter and counts as 0,
        // which leaves the kept 200 in charge.
        QTest::newRow("led by a space") << " 9999" << qint64(200) << qint64(10000);
        QTest::newRow("digits then a letter") << "450A" << qint64(200) << qint64(451);
        QTest::newRow("a letter first") << "AB120" << qint64(200) << qint64(201);
        QTest::newRow("five digits kept, one larger") << "10100,9" << qint64(10099) << qint64(10101);
        // As texts "99" and "9" sort after "10099", yet as numbers they are smaller, so the order
        // of the index alone must not decide.
        QTest::newRow("five digits kept, none larger") << "09999,99,9" << qint64(10099) << qint64(10100);
        QTest::newRow("none kept yet") << "00042,7" << qint64(-1) << qint64(43);
    }
    void nextProfileKeyPassesEveryShapeStored()
    {
        QFETCH(QString, stored);
        QFETCH(qint64, kept);
        QFETCH(qint64, next);
        // A company of its own, its profiles only those of the row.
        static const QString own = db->addCompany(QStringLiteral("00009"));
        Db::execute(own, QStringLiteral("delete from aluinfo"));
        Db::execute(own, QStringLiteral("delete from keymark where km_list='aluinfo.al_field'"));
        // For -1 no row is written, so the draw meets a list that has no kept number at all.
        if (kept >= 0)
            Db::execute(own, QStringLiteral("insert into keymark (km_list,km_top) values ('aluinfo.al_field',?)"), {kept});
        int no = 900;
        // Written straight into aluinfo, because InsertProfile refuses keys that are not plain
        // numbers, as "9x" shows above. Each gets its own al_no from 900 on.
        for (const QString &k : stored.split(QLatin1Char(',')))
            Db::execute(own, QStringLiteral("insert into aluinfo (al_no,al_field) values (?,?)"), {no++, k});
        // Checks the table's expected value against a plain reading of the whole column before the
        // draw is tested. With 200 kept and 00012 and 250 stored, greatest(200, 250) + 1 is 251.
        QCOMPARE(Db::scalar(own, QStringLiteral("select greatest(?,max(cast(al_field as unsigned)))+1 from aluinfo"), {kept})
                     .toLongLong(),
                 next);
        // The drawn key is five digits wide whatever the shape of the stored ones: after "250"
        // comes "00251".
        QCOMPARE(DrawProfileKeys({own}, 1), QStringList{key(int(next), 5)});
    }

    // A row added without a picture holds the empty picture, never NULL: the lists that show
    // pictures read '' as "no picture" and the rows stay as the other workstations write them.
    void newRowsWithoutAPictureStoreAnEmptyOne()
    {
        ProfileRow p;
        p.field = QStringLiteral("00960");
        p.group = 3;
        p.desc = QStringLiteral("no picture");
        test::InsertProfile(co, p);
        // The length of NULL is NULL and would turn the whole concat into NULL, so coalesce puts
        // the word in its place and a failure shows which of the two pictures is missing.
        QCOMPARE(Db::scalar(co, QStringLiteral("select concat(coalesce(length(al_image),'NULL'),'/',"
                                               "coalesce(length(al_bgimg),'NULL')) from aluinfo where al_field=?"),
                            {p.field}).toString(),
                 QStringLiteral("0/0"));
        InsertPart(co, MakeSelectionGroup(QStringLiteral("0810"), 9, QStringLiteral("ไม่มีรูป"), ReferenceKind::SashWeight, 0));
        QCOMPARE(Db::scalar(co, QStringLiteral("select coalesce(length(pt_image),'NULL') from partprice where pt_field='0810'"))
                     .toString(),
                 QStringLiteral("0"));
    }

    // A selection group is itself a row of partprice. The number given to MakeSelectionGroup is
    // kept in its rubber column, and a part becomes a member by carrying the same number there.
    void selectionGroupsAndUsageConditions()
    {
        const PartRow sg = MakeSelectionGroup(QStringLiteral("0800"), 7, QStringLiteral("ล้อ"), ReferenceKind::SashWeight, 0);
        InsertPart(co, sg);
        const PartRow back = *ReadPart(co, QStringLiteral("0800"));
        QCOMPARE(back.group, kSelectionGroupsGroup);
        QCOMPARE(back.setGroup, QStringLiteral("0"));
        QCOMPARE(back.partNo, QStringLiteral("8"));
        QCOMPARE(back.mainUnit, QStringLiteral("-"));
        QCOMPARE(back.subUnit, QStringLiteral("-"));
        QCOMPARE(back.unTag, QStringLiteral("1"));
        QCOMPARE(back.rubber, 7);

        PartRow member;
        member.field = QStringLiteral("0801");
        member.group = 1;
        member.rubber = 7;
        member.desc = QStringLiteral("ล้อ 40 กก.");
        // The group's reference kind, a sash weight, decides how a member's use text is read: a
        // range whose lower bound comes first.
        member.use = QStringLiteral("40-20");  // bounds reversed
        QCOMPARE(errorOf([&] { InsertPart(co, member); }), 109);
        member.use = QStringLiteral("0-40");
        // The same key 0801 is used again after the refusal, which works only if the refused
        // insert left nothing behind.
        InsertPart(co, member);
        member.field = QStringLiteral("0802");
        member.rubber = 99;  // no such selection group
        QCOMPARE(errorOf([&] { InsertPart(co, member); }), err::InvalidValue);
        QCOMPARE(int(ReadSelectionMembers(co, 7).size()), 1);
        // The slot before stored group 0810 with number 9. That 0800 still comes last shows the
        // list ends with the newest group and follows neither key nor number.
        QCOMPARE(ReadSelectionGroups(co).back().field, QStringLiteral("0800"));
    }

    void usageConditions_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("use");
        QTest::addColumn<bool>("valid");
        // The kind is the numeric value of a ReferenceKind, cast in usageConditions. Changing the
        // order of that enum would shift these rows to other rules.
        QTest::newRow("weight range") << 0 << "40-80" << true;
        QTest::newRow("weight decimals") << 0 << "12.5-20" << true;
        QTest::newRow("weight one bound") << 0 << "40" << false;
        QTest::newRow("weight reversed") << 0 << "80-40" << false;
        QTest::newRow("glass code known") << 1 << "05" << true;
        QTest::newRow("glass code unknown") << 1 << "07" << false;
        QTest::newRow("length range") << 2 << "100-150" << true;
        QTest::newRow("length text") << 2 << "a-b" << false;
        QTest::newRow("side right") << 3 << "xxxR" << true;
        QTest::newRow("side both") << 3 << "xxxH" << true;
        QTest::newRow("side lower case") << 3 << "xxxr" << false;
        QTest::newRow("no reference, none") << 4 << "" << true;
        QTest::newRow("no reference, something") << 4 << "x" << false;
    }
    void usageConditions()
    {
        QFETCH(int, kind);
        QFETCH(QString, use);
        QFETCH(bool, valid);
        // The known glass codes are handed in as 05 and 06, which makes "05" valid and "07"
        // unknown without reading any table.
        QCOMPARE(IsUsageCondition(ReferenceKind(kind), use, {QStringLiteral("05"), QStringLiteral("06")}), valid);
    }

    void glassItemNumbering()
    {
        // A company of its own, because the numbers below are exact and depend on glsprice being
        // empty at the start.
        const QString d = db->addCompany(QStringLiteral("00002"));
        Db::execute(d, QStringLiteral("insert into glstype (gt_no,gt_id,gt_desc) values (1,'01','ใส'),(2,'02','ชา')"));
        const GlassItem first = AddGlassItem(d, QStringLiteral("01"), QStringLiteral("05"), QStringLiteral("ใส 5"), 45, 1.16);
        QCOMPARE(first.no, 1);
        QCOMPARE(first.itemNo, QStringLiteral("01"));
        const GlassItem otherType = AddGlassItem(d, QStringLiteral("02"), QStringLiteral("05"), QStringLiteral("ชา 5"), 60, 1.16);
        // Two counters run side by side: gp_no goes on over the whole table, from 1 to 2, while
        // the item number starts again at 01 for each type.
        QCOMPARE(otherType.no, 2);
        QCOMPARE(otherType.itemNo, QStringLiteral("01"));
        // The number follows the type's last item in gp_no order, whatever its earlier items carry.
        Db::execute(d, QStringLiteral("insert into glsprice (gp_no,gp_id,gp_msktype,gp_gt_code,gp_desc) values (3,'01','09','06','x'),"
                                      "(4,'01','07','06','y')"));
        const GlassItem next = AddGlassItem(d, QStringLiteral("01"), QStringLiteral("06"), QStringLiteral("ใส 6"), 55, 1.39);
        // Row 4 is the type's last and carries 07, so 08 follows. Going by the largest number, the
        // 09 of row 3, would have given 10.
        QCOMPARE(next.itemNo, QStringLiteral("08"));
        QCOMPARE(next.costPrice, 0.0);
        QCOMPARE(ReadGlassItem(d, QStringLiteral("01"), QStringLiteral("08"))->price, 55.0);
        // Unknown type or thickness are refused.
        QCOMPARE(errorOf([&] { AddGlassItem(d, QStringLiteral("09"), QStringLiteral("05"), QStringLiteral("?"), 1, 1); }), err::InvalidValue);
        QCOMPARE(errorOf([&] { AddGlassItem(d, QStringLiteral("01"), QStringLiteral("99"), QStringLiteral("?"), 1, 1); }), err::InvalidValue);
        // A type whose last item is 99 takes the lowest number free below it (the full list is
        // walked through the window in tst_keyranges).
        Db::execute(d, QStringLiteral("insert into glsprice (gp_no,gp_id,gp_msktype,gp_gt_code,gp_desc) values (9,'02','99','05','z')"));
        // Type 02 holds 01 and 99 by now, so 02 is the lowest number free.
        QCOMPARE(AddGlassItem(d, QStringLiteral("02"), QStringLiteral("05"), QStringLiteral("?"), 1, 1).itemNo, QStringLiteral("02"));
        // A stock row keeps the item's three ids; sheets and off-cuts are listed apart.
        AddGlassStock(d, QStringLiteral("01"), QStringLiteral("08"), 1, QStringLiteral("48x72"), 10);
        AddGlassStock(d, QStringLiteral("01"), QStringLiteral("08"), 0, QStringLiteral("24x36"), 2);
        const auto sheets = ReadGlassStock(d, QStringLiteral("01"), QStringLiteral("08"), 1);
        QCOMPARE(int(sheets.size()), 1);
        // The thickness was not passed to AddGlassStock; it was taken from item 08, which was
        // added with "06".
        QCOMPARE(sheets[0].thicknessCode, QStringLiteral("06"));
        QCOMPARE(sheets[0].amount, 10.0);
        QCOMPARE(ReadGlassStock(d, QStringLiteral("01"), QStringLiteral("08"), 0)[0].size, QStringLiteral("24x36"));
        QCOMPARE(errorOf([&] { AddGlassStock(d, QStringLiteral("01"), QStringLiteral("55"), 1, QStringLiteral("1"), 1); }), err::InvalidValue);
    }

    void glassTypesFollowTheLastRow()
    {
        // Starts without any glass type, so that the first one added gets 01.
        const QString d = db->addCompany(QStringLiteral("00003"));
        QCOMPARE(AddGlassType(d, QStringLiteral("ใส")).id, QStringLiteral("01"));
        Db::execute(d, QStringLiteral("insert into glstype (gt_no,gt_id,gt_desc) values (9,'99','x')"));
        // Glass type ids are two digits wherever they are kept: after "99" the lowest free id is
        // given, never a type "100" that an item could not name.
        const GlassType t = AddGlassType(d, QStringLiteral("ใหม่"));
        // The row number simply follows the last row, 9 + 1, while the id falls back to the lowest
        // free one, as 01 and 99 are taken. The two need not agree.
        QCOMPARE(t.no, 10);
        QCOMPARE(t.id, QStringLiteral("02"));
    }
};

// Runs with a QCoreApplication and no GUI, so a slot here must not create a widget.
QTEST_GUILESS_MAIN(TestCatalogueRows)
#include "tst_catalogue_rows.moc"

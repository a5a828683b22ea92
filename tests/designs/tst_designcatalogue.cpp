// Pricing defaults of stored designs (frmMaker's edits) and the catalogue's groups, work types,
// pictures and order, on the demo company and over the maintainer's databases.
#include <QtTest>
#include <memory>
#include "base/Database.h"
#include "base/Errors.h"
#include "base/NumberKind.h"
#include "base/GridModel.h"
#include "designs/CatalogueEntries.h"
#include "designs/MakerDefaults.h"
#include "support/OwnDesignPress.h"
#include "support/ErrorOf.h"
#include "support/PartWay.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"

using namespace qv;
using namespace qv::designs;
using qv::test::errorOf;

namespace {
// Options shared by the replaying calls. With the saved message off, it cannot end up among the
// texts that pictures() reads back from the end of the prompt's list.
catalogue::ReplayOptions quiet()
{
    catalogue::ReplayOptions o;
    o.showSavedMessage = false;
    return o;
}
// Checks go through this direct query, so they compare what the table holds and not only what the
// tested function returned.
QVariant value(const QString &db, const QString &sql) { return Db::scalar(db, sql); }
}  // namespace

// Qt Test runs each private slot as a test, with initTestCase() first and makerEdits() once per
// row of makerEdits_data(). The slots share no members: those that need a database build their own
// TestDb, so none depends on rows left by another.
class TstDesignCatalogue : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // When initTestCase() fails, Qt Test runs none of the tests, so the grid-only ones stop
        // here too.
        test::TestDb::requireServer();
    }

    // A cell's edit is recorded only when it changes the amount, and keeps the amount entered.
    void makerEdits_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("recorded");
        // Amounts compare by value: "1,500.00" and "1500" are equal, though a text comparison
        // would record an edit.
        QTest::newRow("same amount without grouping") << 3 << "1,500.00" << "1500" << false;
        QTest::newRow("half more") << 3 << "1,500.00" << "1500.5" << true;
        // An empty amount cell counts as 0, so typing 0 there changes nothing.
        QTest::newRow("0 in an empty cell") << 5 << "" << "0" << false;
        QTest::newRow("same name") << 2 << "บานเลื่อน" << "บานเลื่อน" << false;
        // Clearing a code is a real edit, unlike clearing an amount, which makerEditRefused()
        // expects to be refused.
        QTest::newRow("emptied code") << 1 << "SW-2P" << "" << true;
    }
    void makerEdits()
    {
        // QFETCH looks a column up by the variable's name and type, so both must match the
        // addColumn calls.
        QFETCH(int, col);
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(bool, recorded);
        GridModel g;
        LayoutMakerGrid(g);
        g.setRows(2);
        // Row 0 is the header; column 0 of a design's row holds its key, which ties the edit to
        // the design.
        g.setText(1, 0, QStringLiteral("sl2s0101"));
        // The new text must be in the grid before the call, because RecordMakerEdit is passed only
        // the old one.
        g.setText(1, col, typed);
        ChangeList changes;
        QCOMPARE(RecordMakerEdit(changes, g, 1, col, before), recorded);
        QCOMPARE(changes.size(), recorded ? 1 : 0);
    }
    void makerEditRefused()
    {
        GridModel g;
        LayoutMakerGrid(g);
        g.setRows(2);
        g.setText(1, 0, QStringLiteral("sl2s0101"));
        g.setText(1, 4, QStringLiteral("12a"));
        ChangeList changes;
        QCOMPARE(errorOf([&] { RecordMakerEdit(changes, g, 1, 4, QStringLiteral("150.00")); }), err::InvalidValue);
        // An emptied amount is refused just like "12a"; it is not taken as a change from 150.00 to
        // 0.
        g.setText(1, 4, QString());
        QCOMPARE(errorOf([&] { RecordMakerEdit(changes, g, 1, 4, QStringLiteral("150.00")); }), err::InvalidValue);
        // Neither refusal may leave a half-recorded edit in the list.
        QCOMPARE(changes.size(), 0);
    }

    // Edits survive a reload of the grid for another work type and write their own design only;
    // a code change reaches jobitem and the group's parameter table.
    void makerSave()
    {
        test::TestDb db(true);
        // Two rows carry the same code, so the save has to update every matching row of the
        // parameter table, not just one.
        db.runSql(db.company(), QStringLiteral("CREATE TABLE jobsl2 (jp_id VARCHAR(20), jp_jobcode VARCHAR(60));"
                                               "INSERT INTO jobsl2 VALUES ('sl2s0101','SW-2P'),('sl2s0101','SW-2P');"));
        GridModel g;
        LayoutMakerGrid(g);
        FillMakerGrid(g, db.company(), QStringLiteral("sl2s01"));
        QCOMPARE(g.text(1, 3), QStringLiteral("250.00"));
        ChangeList changes;
        ReadVersions read;
        g.setText(1, 3, QStringLiteral("1500.5"));
        QVERIFY(RecordMakerEdit(changes, g, 1, 3, QStringLiteral("250.00")));
        // The quote in the code checks that values reach the SQL properly quoted and are stored
        // unchanged.
        g.setText(1, 1, QStringLiteral("SW-2P'X"));
        QVERIFY(RecordMakerEdit(changes, g, 1, 1, QStringLiteral("SW-2P")));
        g.setText(1, 2, QStringLiteral("บานเลื่อนคู่"));
        QVERIFY(RecordMakerEdit(changes, g, 1, 2, QStringLiteral("หน้าต่างบานเลื่อน 2 บาน")));
        // Another work type's designs now fill row 1.
        FillMakerGrid(g, db.company(), QStringLiteral("opno01"));
        // The result counts writes per table, not rows: the code counts 3 although jobsl2 alone
        // has two matching rows. The total is 6.
        QCOMPARE(SaveMakerEdits(db.company(), changes, read, QStringLiteral("admin")), 1 + 3 + 2);  // amount; code in three tables; name in two
        // A successful save empties the list, so the next save does not write the same edits
        // again.
        QCOMPARE(changes.size(), 0);
        QCOMPARE(value(db.company(), QStringLiteral("select mk_3 from maker where mk_cod='sl2s0101'")).toDouble(), 1500.5);
        // This design stood in row 1 at the time of the save. Had the save taken its keys from the
        // grid instead of the recorded edits, it would now hold 1500.5.
        QCOMPARE(value(db.company(), QStringLiteral("select mk_3 from maker where mk_cod='opno0101'")).toDouble(), 300.0);
        QCOMPARE(value(db.company(), QStringLiteral("select ji_jobcode from jobitem where ji_jobid='sl2s0101'")).toString(), QStringLiteral("SW-2P'X"));
        QCOMPARE(value(db.company(), QStringLiteral("select count(*) from jobsl2 where jp_jobcode='SW-2P''X'")).toInt(), 2);
        QCOMPARE(value(db.company(), QStringLiteral("select ji_name from jobitem where ji_jobid='sl2s0101'")).toString(), QStringLiteral("บานเลื่อนคู่"));
        // A failing statement stores nothing and keeps the list for the next save.
        g.setText(1, 3, QStringLiteral("999"));
        QVERIFY(RecordMakerEdit(changes, g, 1, 3, QStringLiteral("300.00")));
        // Without jobitem the name edit cannot be written, while the amount edit on its own still
        // could.
        db.runSql(db.company(), QStringLiteral("RENAME TABLE jobitem TO jobitem_away;"));
        g.setText(1, 2, QStringLiteral("x"));
        QVERIFY(RecordMakerEdit(changes, g, 1, 2, QStringLiteral("หน้าต่างบานเปิด 1 บาน")));
        QVERIFY(errorOf([&] { SaveMakerEdits(db.company(), changes, read, QStringLiteral("admin")); }) != 0);
        QCOMPARE(changes.size(), 2);
        // The amount stays 300 although maker was reachable, so both edits succeed or fail
        // together.
        QCOMPARE(value(db.company(), QStringLiteral("select mk_3 from maker where mk_cod='opno0101'")).toDouble(), 300.0);
        db.runSql(db.company(), QStringLiteral("RENAME TABLE jobitem_away TO jobitem;"));
    }

    // Group keys: the largest "u"nn of every target plus one; u01 in a catalogue without one.
    void groupKeys()
    {
        test::TestDb db(true);
        const QString d2 = db.addCompany(QStringLiteral("00002"), true);
        // Existing keys of another form, such as sl2, do not count towards the number.
        QCOMPARE(NextGroupKey({db.company()}), QStringLiteral("u01"));
        db.runSql(d2, QStringLiteral("INSERT INTO imggroup (ig_no,ig_key,ig_desc,ig_sort) VALUES (90,'u07','x',90);"));
        // Only the second database holds u07, yet the result is 7 + 1 = u08: one key has to be
        // free in all targets.
        QCOMPARE(NextGroupKey({db.company(), d2}), QStringLiteral("u08"));
        test::ScriptedPrompt prompt;
        QCOMPARE(AddCatalogueGroup({db.company(), d2}, QStringLiteral("กลุ่มใหม่"), QStringLiteral("1"), QByteArray(), quiet()),
                 QStringLiteral("u08"));
        for (const QString &d : {db.company(), d2}) {
            // concat() yields NULL if any part is NULL, so this one comparison also proves that
            // all three columns were filled. The picture path is built from the new key.
            QCOMPARE(value(d, QStringLiteral("select concat(ig_src,'|',ig_thickset,'|',ig_desc) from imggroup where ig_key='u08'")).toString(),
                     QStringLiteral("\\Images\\u08.jpg|1|กลุ่มใหม่"));
            QCOMPARE(value(d, QStringLiteral("select length(ig_img) from imggroup where ig_key='u08'")).toInt(), 0);
        }
        // 99 is the last number that fits two digits, so no key can follow u99.
        db.runSql(d2, QStringLiteral("INSERT INTO imggroup (ig_no,ig_key,ig_desc,ig_sort) VALUES (99,'u99','x',99);"));
        QCOMPARE(errorOf([&] { NextGroupKey({db.company(), d2}); }), err::ListFull);  // a full list's own message
    }

    // Work-type keys per group and job type; a key present in a target is reported there.
    void workTypeKeys()
    {
        test::TestDb db(true);
        const QString d2 = db.addCompany(QStringLiteral("00002"), true);
        // A key is group, job type and a two-digit number: sl2s01 exists, so sl2s02 follows. Type
        // d has its own count and starts at 01.
        QCOMPARE(NextWorkTypeKey({db.company()}, QStringLiteral("sl2"), QStringLiteral("s")), QStringLiteral("sl2s02"));
        QCOMPARE(NextWorkTypeKey({db.company()}, QStringLiteral("sl2"), QStringLiteral("d")), QStringLiteral("sl2d01"));
        QCOMPARE(errorOf([&] { NextWorkTypeKey({db.company()}, QStringLiteral("s'2"), QStringLiteral("s")); }), err::InvalidValue);
        test::ScriptedPrompt prompt;
        // The bytes 0xFF 0xD8 are not valid UTF-8, so reading them back equal shows the picture is
        // stored as binary and not converted as text.
        const QByteArray picture("\xFF\xD8 jpeg");
        QCOMPARE(AddWorkType({db.company(), d2}, QStringLiteral("sl2"), QStringLiteral("s"), QStringLiteral("บานเลื่อน 3 บาน"), picture, quiet()),
                 QStringLiteral("sl2s02"));
        // Counted after the insert, so the total includes the new type, and an order equal to it
        // puts that type last.
        const int types = value(db.company(), QStringLiteral("select count(*) from images")).toInt();
        QCOMPARE(value(db.company(), QStringLiteral("select im_sort from images where im_key='sl2s02'")).toInt(), types);
        QCOMPARE(value(d2, QStringLiteral("select im_img from images where im_key='sl2s02'")).toByteArray(), picture);
        // Another user added sl2s03 in the second database after the key was drawn.
        prompt.answers.enqueue(false);
        catalogue::TargetWork none;
        const QString key = NextWorkTypeKey({db.company(), d2}, QStringLiteral("sl2"), QStringLiteral("s"));
        QCOMPARE(key, QStringLiteral("sl2s03"));
        db.runSql(d2, QStringLiteral("INSERT INTO images (im_no,im_group,im_key,im_desc,im_sort) VALUES (90,'sl2','sl2s03','x',90);"));
        // AddWorkType draws its key anew when called, so it passes over the sl2s03 just inserted
        // and returns sl2s04.
        QCOMPARE(AddWorkType({d2}, QStringLiteral("sl2"), QStringLiteral("s"), QStringLiteral("y"), QByteArray(), quiet()), QStringLiteral("sl2s04"));
    }

    void pictures()
    {
        test::TestDb db(true);
        // Unlike the key tests, this one needs a second company without the group opn, so
        // addCompany is called without its second argument.
        const QString d2 = db.addCompany(QStringLiteral("00002"));
        test::ScriptedPrompt prompt;
        const QString u = QStringLiteral("U01");
        // "L" addresses a group in imggroup, "R" a work type in images. The state read here is
        // handed to the replacement, so each entry is read again before its own replacement.
        CataloguePictureRead read = ReadCataloguePicture({db.company()}, QStringLiteral("L"), QStringLiteral("sl2"));
        // An empty picture is refused with an error and does not clear the stored one.
        QCOMPARE(errorOf([&] { ReplaceCataloguePicture({db.company()}, db.company(), QStringLiteral("L"), QStringLiteral("sl2"), QByteArray(), quiet(), read, u); }),
                 err::TypeMismatch);
        const QByteArray picture("\xFF\xD8 new");
        read = ReadCataloguePicture({db.company()}, QStringLiteral("R"), QStringLiteral("sl2s01"));
        // On failure the last prompt text is printed, which gives the reason the replacement
        // returned false.
        QVERIFY2(ReplaceCataloguePicture({db.company()}, db.company(), QStringLiteral("R"), QStringLiteral("sl2s01"), picture, quiet(), read, u), qPrintable(prompt.lastText()));
        QCOMPARE(value(db.company(), QStringLiteral("select im_img from images where im_key='sl2s01'")).toByteArray(), picture);
        // The second database has no such group: reported naming it, the first keeps its new picture.
        auto options = quiet();
        // This run is meant to fail in the second database and no answer is queued for a retry
        // question.
        options.withRetry = false;
        read = ReadCataloguePicture({db.company(), d2}, QStringLiteral("L"), QStringLiteral("opn"));
        // False means that not every target was changed; the first one may still have been
        // written.
        QVERIFY(!ReplaceCataloguePicture({db.company(), d2}, db.company(), QStringLiteral("L"), QStringLiteral("opn"), picture, options, read, u));
        // First where the new picture stands (in the first company only), then the refusal naming it.
        QCOMPARE(prompt.shown.value(prompt.shown.size() - 2).text,
                 test::StandsText(err::EditStandsPartWay, {db.company()}, {d2}, QStringLiteral("opn")));
        QCOMPARE(prompt.lastText(), NamedErrorText(err::RecordNotFound, QStringLiteral("กลุ่มแบบงาน opn ถูกลบไปแล้ว")).message);
        QCOMPARE(value(db.company(), QStringLiteral("select ig_img from imggroup where ig_key='opn'")).toByteArray(), picture);
    }

    // Every order is checked before any row is written; a row left at its order is not written.
    void order()
    {
        test::TestDb db(true);
        GridModel g;
        CatalogueOrderRead read;
        FillOrderGrid(g, db.company(), QStringLiteral("L"), &read);
        // The header counts as a row, so 5 rows mean four groups, in rows 1 to 4.
        QCOMPARE(g.rows(), 5);
        QCOMPARE(g.text(1, 1), QStringLiteral("หน้าต่างบานเลื่อน"));
        // Maps the number in column 2 of a row to its new order. Two entries are valid and the
        // third, -1, is not.
        TypedOrders typed{{g.text(1, 2).toLongLong(), 3}, {g.text(2, 2).toLongLong(), 1}, {g.text(3, 2).toLongLong(), -1}};
        QCOMPARE(errorOf([&] { SaveCatalogueOrder(db.company(), QStringLiteral("L"), typed, read, QStringLiteral("U01")); }), err::InvalidValue);
        // Row 1 had a valid new order of 3 but still holds 1, so nothing was written ahead of the
        // refusal.
        QCOMPARE(value(db.company(), QStringLiteral("select ig_sort from imggroup where ig_key='sl2'")).toInt(), 1);
        // Rows 2 and 3 now both ask for order 1: duplicates are accepted.
        typed[g.text(3, 2).toLongLong()] = 1;
        typed[g.text(4, 2).toLongLong()] = g.text(4, 0).toLongLong();
        // Four entries were typed, but row 4 repeats its current order, so 4 - 1 = 3 rows are
        // written.
        QCOMPARE(SaveCatalogueOrder(db.company(), QStringLiteral("L"), typed, read, QStringLiteral("U01")), 3);
        QCOMPARE(value(db.company(), QStringLiteral("select ig_sort from imggroup where ig_key='sl2'")).toInt(), 3);
        // The two are the former rows 2 and 3, since sl2 has moved from 1 to 3.
        QCOMPARE(value(db.company(), QStringLiteral("select count(*) from imggroup where ig_sort=1")).toInt(), 2);
        FillOrderGrid(g, db.company(), QStringLiteral("Retc"));
        QCOMPARE(g.rows(), 5);
        QCOMPARE(g.text(0, 1), QStringLiteral("แบบงาน"));
    }
};

// Runs on QCoreApplication without a GUI, so messages have to go through ScriptedPrompt, not real
// dialogs.
QTEST_GUILESS_MAIN(TstDesignCatalogue)
#include "tst_designcatalogue.moc"

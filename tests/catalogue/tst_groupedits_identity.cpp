// An edit the maintainer makes for the whole group reaches only the same record in each company:
// a group of three companies (support/CompanyGroup.h) in which company C keeps a catalogue group 9
// of its own and a design group of its own under a key the others share. The group-name editor
// renames group 9 in A and B only, the picture replaced reaches A and B only, and the saved message
// names company C as left alone; a picture another desk of B saved after the picture window read it
// refuses the replacement, naming B and that desk.
#include <QtTest>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include "base/Login.h"
#include "catalogue/forms/frmEditGroup.h"
#include "designs/CatalogueEntries.h"
#include "designs/forms/CatalogueDialogs.h"
#include "support/CatalogueWindows.h"
#include "support/CompanyGroup.h"
#include "support/Controls.h"
#include "support/ScriptedPrompt.h"
#include "support/PictureChoice.h"

using namespace qv;
using qv::test::CompanyGroup;

class TestGroupEditsIdentity : public QObject {
    Q_OBJECT
    CompanyGroup group_;

    QString value(const QString &db, const QString &sql) const { return Db::scalar(db, sql).toString(); }
    // The saved message names company `db` as holding another record under the one `shown` (a
    // catalogue group by its name and number, a design group by its key).
    static bool namesLeftAlone(const test::ScriptedPrompt &prompt, const QString &shown, const QString &db)
    {
        return prompt.lastText().contains(QStringLiteral("รหัส %1 ในบริษัท %2 เป็นรายการอื่น").arg(shown, test::CompanyGroup::named(db)));
    }

private slots:
    void initTestCase()
    {
        test::TestDb::requireServer();
        group_ = CompanyGroup::make();
    }
    void cleanupTestCase() { group_.end(); }

    // Group 9 made for the group in A and B (one origin); C's group 9 is its own.
    void groupNameReachesTheSameGroupOnly()
    {
        const CompanyGroup &g = group_;
        for (const QString &db : {g.a, g.b})
            g.db->runSql(db, QStringLiteral("insert into alugroup (ag_no,ag_group,ag_desc,ag_origin) values (9,'A','บานเฟี้ยม','%1/9');")
                                 .arg(g.a));
        g.db->runSql(g.c, QStringLiteral("insert into alugroup (ag_no,ag_group,ag_desc,ag_origin) values (9,'A','มุ้งลวด','%1/9');").arg(g.c));
        CompanyGroup::signIn(QStringLiteral("mnt"), g.a);
        test::ScriptedPrompt prompt;
        catalogue::frmEditGroup w;
        w.show();
        auto *grid = test::child<GridView>(w, QStringLiteral("mfgEditGroup"));
        const int row = test::RowOfKey(w.grid(), 0, QStringLiteral("9"));
        QVERIFY(row > 0);
        test::TypeIntoCell(grid, row, 1, QStringLiteral("Bi-fold 2"));
        QTest::mouseClick(test::child<QPushButton>(w, QStringLiteral("OKButton")), Qt::LeftButton);
        QVERIFY2(!w.isVisible(), qPrintable(prompt.lastText()));
        for (const QString &db : {g.a, g.b})
            QCOMPARE(value(db, QStringLiteral("select ag_desc from alugroup where ag_no=9")), QStringLiteral("Bi-fold 2"));
        QCOMPARE(value(g.c, QStringLiteral("select ag_desc from alugroup where ag_no=9")), QStringLiteral("มุ้งลวด"));
        QVERIFY2(namesLeftAlone(prompt, QStringLiteral("Bi-fold 2 (9)"), g.c), qPrintable(prompt.lastText()));
    }

    // (Names typed in ASCII: the test library types no Thai keys.)
    // A group of the catalogue stored before origins were kept is known by its description: the
    // same description is the same group, and renamed, it stays that group for the next edit.
    void groupWithoutOriginKeepsItsIdentityWhenRenamed()
    {
        const CompanyGroup &g = group_;
        for (const QString &db : g.all())
            g.db->runSql(db, QStringLiteral("insert into alugroup (ag_no,ag_group,ag_desc) values (19,'A','%1');")
                                 .arg(db == g.c ? QStringLiteral("ฝ้า") : QStringLiteral("ประตูม้วน")));
        CompanyGroup::signIn(QStringLiteral("mnt"), g.a);
        for (const QString &name : {QStringLiteral("Roller 2"), QStringLiteral("Roller 3")}) {
            test::ScriptedPrompt prompt;
            catalogue::frmEditGroup w;
            w.show();
            test::TypeIntoCell(test::child<GridView>(w, QStringLiteral("mfgEditGroup")), test::RowOfKey(w.grid(), 0, QStringLiteral("19")), 1,
                               name);
            QTest::mouseClick(test::child<QPushButton>(w, QStringLiteral("OKButton")), Qt::LeftButton);
            for (const QString &db : {g.a, g.b})
                QCOMPARE(value(db, QStringLiteral("select ag_desc from alugroup where ag_no=19")), name);
            QCOMPARE(value(g.c, QStringLiteral("select ag_desc from alugroup where ag_no=19")), QStringLiteral("ฝ้า"));
            QVERIFY2(namesLeftAlone(prompt, name + QStringLiteral(" (19)"), g.c), qPrintable(prompt.lastText()));
        }
    }

    // The picture of a design group replaced for the group: C's own group under the key keeps its
    // picture, and is named.
    void pictureReachesTheSameEntryOnly()
    {
        const CompanyGroup &g = group_;
        g.db->runSql(g.c, QStringLiteral("update imggroup set ig_desc='กลุ่มของซี', ig_origin='%1/own' where ig_key='sl2';").arg(g.c));
        const QByteArray before = Db::scalar(g.c, QStringLiteral("select ig_img from imggroup where ig_key='sl2'")).toByteArray();
        CompanyGroup::signIn(QStringLiteral("mnt"), g.a);
        test::ScriptedPrompt prompt;
        catalogue::ReplayOptions options;
        options.withRetry = false;
        options.showSavedMessage = false;
        catalogue::LeftAlone left;
        const QByteArray picture("\xFF\xD8 picture of the group");
        designs::CataloguePictureRead read = designs::ReadCataloguePicture(g.all(), QStringLiteral("L"), QStringLiteral("sl2"));
        QVERIFY(designs::ReplaceCataloguePicture(g.all(), g.a, QStringLiteral("L"), QStringLiteral("sl2"), picture, options, read,
                                                 QStringLiteral("mnt"), &left));
        for (const QString &db : {g.a, g.b})
            QCOMPARE(Db::scalar(db, QStringLiteral("select ig_img from imggroup where ig_key='sl2'")).toByteArray(), picture);
        QCOMPARE(Db::scalar(g.c, QStringLiteral("select ig_img from imggroup where ig_key='sl2'")).toByteArray(), before);
        QCOMPARE(left.foreign.value(g.c), QStringList{QStringLiteral("sl2")});
        catalogue::ShowSavedNaming(left);
        QVERIFY2(namesLeftAlone(prompt, QStringLiteral("sl2"), g.c), qPrintable(prompt.lastText()));
    }

    // The picture window open at the maintainer's desk while a desk of company B saves the group's
    // picture there: the replacement is refused naming B and that desk, and no company is written.
    void pictureOverAnotherDesksLaterPictureIsRefused()
    {
        const CompanyGroup &g = group_;
        const auto pictureIn = [](const QString &db) {
            return Db::scalar(db, QStringLiteral("select ig_img from imggroup where ig_key='opn'")).toByteArray();
        };
        CompanyGroup::signIn(QStringLiteral("mnt"), g.a);
        test::ScriptedPrompt prompt;
        QTemporaryDir dir;
        frmChgImage w;
        w.load(QStringLiteral("L"), QStringLiteral("opn"));
        w.show();
        test::ChoosePicture(w, prompt, test::PictureFile(dir.path(), QStringLiteral("picture"), Qt::darkMagenta));

        const QByteArray theirs("\xFF\xD8 a picture saved at a desk of B");
        Db::execute(g.b, QStringLiteral("update imggroup set ig_img=?, ig_savedby='somchai', ig_savedat=now() where ig_key='opn'"), {theirs});
        const QByteArray inA = pictureIn(g.a), inC = pictureIn(g.c);
        QTest::mouseClick(test::child<QPushButton>(w, "OKButton"), Qt::LeftButton);
        QVERIFY(w.isVisible());
        QVERIFY2(prompt.told(errorText(err::RecordChangedElsewhere).message), qPrintable(prompt.lastText()));
        QVERIFY2(prompt.told(QStringLiteral("บริษัท %1 บันทึกโดย somchai").arg(test::CompanyGroup::named(g.b))), qPrintable(prompt.lastText()));
        QCOMPARE(pictureIn(g.b), theirs);
        QCOMPARE(pictureIn(g.a), inA);
        QCOMPARE(pictureIn(g.c), inC);

        // Read again on Yes: pressed again, the picture chosen goes over what B holds now.
        prompt.answers.enqueue(true);
        QTest::mouseClick(test::child<QPushButton>(w, "OKButton"), Qt::LeftButton);
        QVERIFY(w.isVisible());
        QTest::mouseClick(test::child<QPushButton>(w, "OKButton"), Qt::LeftButton);
        QVERIFY2(!w.isVisible(), qPrintable(prompt.lastText()));
        QVERIFY(pictureIn(g.b) != theirs);
        QCOMPARE(pictureIn(g.b), pictureIn(g.a));
    }
};

QTEST_MAIN(TestGroupEditsIdentity)
#include "tst_groupedits_identity.moc"

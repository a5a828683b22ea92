// The maintainer's saves for the whole group reach only the same record in each company: a group of
// three companies (support/CompanyGroup.h; the maintainer works in A) in which company C keeps a
// catalogue group 9 of its own and a design group of its own under a key the others share. The
// group-name editor renames group 9 in A and B only, the picture replaced reaches A and B only, and
// the saved message names company C as left alone; a picture another desk of B saved after the
// picture window read it refuses the replacement, naming B and that desk.
// His new entries meet the entries a plain desk made in its own company: no company ever holds one
// entry twice. A code a company holds already refuses his entry before any company is written, and
// the same entry typed again is finished from the company that made it, under its key and with its
// origin, wherever in the group that is.
#include <QtTest>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>
#include "base/Database.h"
#include "base/Errors.h"
#include "base/Login.h"
#include "base/Maintainer.h"
#include "base/NamedMessage.h"
#include "catalogue/forms/frmAddPart.h"
#include "catalogue/forms/frmAddProfile.h"
#include "catalogue/forms/frmProfileName.h"
#include "catalogue/forms/frmEditGroup.h"
#include "designs/CatalogueEntries.h"
#include "designs/forms/CatalogueDialogs.h"
#include "support/CatalogueWindows.h"
#include "support/CompanyGroup.h"
#include "support/Controls.h"
#include "support/EntryWindows.h"
#include "support/PartWay.h"
#include "support/ScriptedPrompt.h"
#include "support/PictureChoice.h"

using namespace qv;
using namespace qv::catalogue;
using qv::test::child;
using qv::test::CompanyGroup;

namespace {

// A kind of entry the group's logins add in a window: its table, the columns of its key, its
// description, its origin and the code the clerk knows it by (none where it has no code); whether
// the same entry typed again asks the clerk to finish it (a catalogue group takes it up unasked).
struct Kind {
    const char *name, *table, *keyColumn, *descColumn, *originColumn, *codeColumn;
    bool asks;
};
constexpr Kind kKinds[] = {{"part", "partprice", "pt_field", "pt_desc", "pt_origin", "pt_partno", true},
                           {"profile", "aluinfo", "al_field", "al_desc", "al_origin", "al_code", true},
                           {"option", "xoption", "xp_no", "xp_desc", "xp_origin", "", true},
                           {"design group", "imggroup", "ig_key", "ig_desc", "ig_origin", "", true},
                           {"work type", "images", "im_key", "im_desc", "im_origin", "", true},
                           {"catalogue group", "alugroup", "ag_no", "ag_desc", "ag_origin", "", false}};
const Kind &kindNamed(const QString &name)
{
    for (const Kind &k : kKinds)
        if (name == QLatin1String(k.name)) return k;
    qFatal("no such kind");
}

void as(const char *name, const QString &db)
{
    CompanyGroup::signIn(QLatin1String(name), db);
    App::instance().login.UserCode = QLatin1String(name);
}

// Entries (description, code; typed key by key, so in Latin letters) typed into the kind's window one after another and added, as the
// signed-in login. The part and profile windows take them into their grid first and store them at
// the press of save (`save`); a clerk offered to finish the same entry stored part way answers that
// question instead. The other windows take one entry.
void addEntries(const QString &kind, const QList<std::pair<QString, QString>> &entries, bool save = true)
{
    if (kind == QLatin1String("part")) {
        frmAddPart w;
        QVERIFY(w.load());
        w.show();
        test::chooseText(child<QComboBox>(w, QStringLiteral("cboProfile")), QStringLiteral("อุปกรณ์ทั่วไป"));
        for (const auto &[desc, code] : entries) {
            QTest::keyClicks(child<QLineEdit>(w, QStringLiteral("txtPart_0")), desc);
            QTest::keyClicks(child<QLineEdit>(w, QStringLiteral("txtPartNo")), code);
            child<QLineEdit>(w, QStringLiteral("txtPart_1"))->setText(QStringLiteral("1"));
            child<QLineEdit>(w, QStringLiteral("txtPart_2"))->setText(QStringLiteral("1"));
            QTest::mouseClick(child<QPushButton>(w, QStringLiteral("cmdAdd")), Qt::LeftButton);
        }
        if (save) QTest::mouseClick(child<QPushButton>(w, QStringLiteral("OKButton")), Qt::LeftButton);
    } else if (kind == QLatin1String("profile")) {
        frmAddProfile w(QStringLiteral("A"));
        w.show();
        for (const auto &[desc, code] : entries) {
            QTest::keyClicks(child<QLineEdit>(w, QStringLiteral("txtAlCode")), code);
            QTest::keyClicks(child<QLineEdit>(w, QStringLiteral("txtProfile")), desc);
            child<QLineEdit>(w, QStringLiteral("txtLong"))->setText(QStringLiteral("600"));
            QTest::mouseClick(child<QPushButton>(w, QStringLiteral("cmdAddAlu")), Qt::LeftButton);
        }
        if (save) QTest::mouseClick(child<QPushButton>(w, QStringLiteral("OKButton")), Qt::LeftButton);
    } else if (kind == QLatin1String("catalogue group")) {
        frmProfileName d(QStringLiteral("P"));
        d.show();
        QTest::keyClicks(child<QLineEdit>(d, QStringLiteral("txtProfileName")), entries.value(0).first);
        QTest::mouseClick(child<QPushButton>(d, QStringLiteral("OKButton")), Qt::LeftButton);
    } else {
        const QString mode = kind == QLatin1String("option") ? QStringLiteral("option")
                             : kind == QLatin1String("design group") ? QStringLiteral("g")
                                                                      : QStringLiteral("dsl2");
        const std::unique_ptr<QDialog> d = test::filledEntryWindow(mode, entries.value(0).first);
        d->show();
        test::pressOk(*d);
    }
}
void addEntry(const QString &kind, const QString &desc, const QString &code, bool save = true)
{
    addEntries(kind, {{desc, code}}, save);
}

// How many records of the kind each company of the group holds where `column` is `value`.
QList<int> heldIn(const CompanyGroup &g, const Kind &k, const QString &column, const QString &value)
{
    QList<int> out;
    for (const QString &db : g.all())
        out << Db::scalar(db, QStringLiteral("select count(*) from %1 where %2=?").arg(QLatin1String(k.table), column), {value})
                   .toInt();
    return out;
}

}  // namespace

class TestGroupEditsIdentity : public QObject {
    Q_OBJECT
    CompanyGroup group_;

    QString value(const QString &db, const QString &sql) const { return Db::scalar(db, sql).toString(); }
    const QString &company(const QString &letter) const
    {
        return letter == QLatin1String("A") ? group_.a : letter == QLatin1String("B") ? group_.b : group_.c;
    }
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
            // Known by the name it had before the first rename, not the one typed.
            for (const QString &db : {g.a, g.b})
                QCOMPARE(value(db, QStringLiteral("select ag_origin from alugroup where ag_no=19")), QStringLiteral("~ประตูม้วน"));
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

    // A plain desk of one company (the maintainer's own among them) adds an entry under a code;
    // then the maintainer adds another entry under that code (as typed, or in other letters' case)
    // for the whole group. His entry is refused with the code and that company named as the clerk
    // knows it, before any company is written: each still holds the one entry it held.
    void codeHeldInAMemberRefusesTheGroupsEntry_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("holder");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::newRow("part held in B") << "part" << "B" << "HB-100" << "HB-100";
        QTest::newRow("part held in A, typed in capitals") << "part" << "A" << "ha-100" << "HA-100";
        QTest::newRow("profile held in B") << "profile" << "B" << "PB-100" << "PB-100";
        QTest::newRow("profile held in C") << "profile" << "C" << "PC-100" << "PC-100";
        // The codes travel to the server inside a quoted document.
        QTest::newRow("profile held in B, quote and backslash") << "profile" << "B" << "P\"B\\1" << "P\"B\\1";
    }
    void codeHeldInAMemberRefusesTheGroupsEntry()
    {
        QFETCH(QString, kind);
        QFETCH(QString, holder);
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        const CompanyGroup &g = group_;
        const Kind &k = kindNamed(kind);
        const QString codeColumn = QLatin1String(k.codeColumn);
        const QString holderDb = company(holder);
        test::ScriptedPrompt prompt;
        as(holder == QLatin1String("A") ? "deskA" : holder == QLatin1String("B") ? "deskB" : "deskC", holderDb);
        addEntry(kind, QStringLiteral("member ") + stored, stored);
        QList<int> before{0, 0, 0};
        before[int(g.all().indexOf(holderDb))] = 1;
        QCOMPARE(heldIn(g, k, codeColumn, stored), before);

        as("mnt", g.a);
        const qsizetype from = prompt.shown.size();
        addEntry(kind, QStringLiteral("group ") + typed, typed);
        QCOMPARE(heldIn(g, k, codeColumn, stored), before);
        QCOMPARE(heldIn(g, k, QLatin1String(k.descColumn), QStringLiteral("group ") + typed), QList<int>({0, 0, 0}));
        const QString refused =
            NamedErrorText(err::DuplicateKey, QStringLiteral("รหัส %1 ในบริษัท %2").arg(stored, CompanyGroup::named(holderDb)))
                .message;
        QVERIFY2(prompt.told(refused, from), qPrintable(prompt.lastText()));
        QVERIFY2(!prompt.told(errorText(err::Saved).message, from), qPrintable(prompt.lastText()));
    }

    // The maintainer types two entries of one code (in either letters' case) into one save for the
    // group: refused with the code named before any company is written.
    void oneCodeTwiceInTheGroupsSaveIsRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("part") << QStringLiteral("part");
        QTest::newRow("profile") << QStringLiteral("profile");
    }
    void oneCodeTwiceInTheGroupsSaveIsRefused()
    {
        QFETCH(QString, kind);
        const CompanyGroup &g = group_;
        const Kind &k = kindNamed(kind);
        const QString code = QStringLiteral("TW-%1").arg(kind.left(2));
        test::ScriptedPrompt prompt;
        as("mnt", g.a);
        addEntries(kind, {{QStringLiteral("twice one ") + kind, code}, {QStringLiteral("twice two ") + kind, code.toLower()}});
        QCOMPARE(heldIn(g, k, QLatin1String(k.codeColumn), code), QList<int>({0, 0, 0}));
        QVERIFY2(prompt.told(NamedErrorText(err::DuplicateKey, QStringLiteral("รหัส ") + code.toLower()).message),
                 qPrintable(prompt.lastText()));
    }

    // A plain desk of B adds an entry to its own company; the maintainer types the same entry for
    // the whole group. He is offered to finish B's entry where it is missing (144, naming B as
    // holding it and A and C as missing it). Yes: A and C get it under B's key, with the origin B
    // gave it, and no company holds it twice; No: he is told where it stands (145) and nothing is
    // written.
    void sameEntryOfAMemberIsFinishedFromItsCompany_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("finish");
        for (const Kind &k : kKinds)
            for (const bool finish : {true, false})
                if (finish || k.asks)
                    QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(k.name), finish ? "finished" : "left")))
                    << QString::fromLatin1(k.name) << finish;
    }
    void sameEntryOfAMemberIsFinishedFromItsCompany()
    {
        QFETCH(QString, kind);
        QFETCH(bool, finish);
        const CompanyGroup &g = group_;
        const Kind &k = kindNamed(kind);
        const QString table = QLatin1String(k.table), keyColumn = QLatin1String(k.keyColumn),
                      descColumn = QLatin1String(k.descColumn), originColumn = QLatin1String(k.originColumn);
        const QString desc = QStringLiteral("of B %1 %2").arg(kind, finish ? QStringLiteral("1") : QStringLiteral("2"));
        const QString code = *k.codeColumn ? QStringLiteral("SB-%1%2").arg(kind.left(2), finish ? "1" : "2") : QString();
        test::ScriptedPrompt prompt;
        as("deskB", g.b);
        addEntry(kind, desc, code);
        const QString key =
            Db::scalar(g.b, QStringLiteral("select %1 from %2 where %3=?").arg(keyColumn, table, descColumn), {desc}).toString();
        QVERIFY(!key.isEmpty());
        QCOMPARE(heldIn(g, k, descColumn, desc), QList<int>({0, 1, 0}));

        as("mnt", g.a);
        const qsizetype from = prompt.shown.size();
        prompt.answers << finish;
        addEntry(kind, desc, code, false);
        if (k.asks)
            QVERIFY2(prompt.told(test::StandsText(err::StoredPartWay, {g.b}, {g.a, g.c}), from), qPrintable(prompt.lastText()));
        if (!finish) {
            QVERIFY2(prompt.told(test::StandsText(err::StandsPartWay, {g.b}, {g.a, g.c}), from), qPrintable(prompt.lastText()));
            QCOMPARE(heldIn(g, k, descColumn, desc), QList<int>({0, 1, 0}));
            return;
        }
        QCOMPARE(heldIn(g, k, descColumn, desc), QList<int>({1, 1, 1}));
        const QString origin = OriginOf({g.b}, key);
        for (const QString &db : g.all()) {
            Recordset rs;
            OpenRecordset(db, rs, QStringLiteral("select %1,%2 from %3 where %4=?").arg(keyColumn, originColumn, table, descColumn),
                          {desc});
            QVERIFY(!rs.eof());
            QCOMPARE(rs.value(0).toString(), key);
            QCOMPARE(rs.value(1).toString(), origin);
        }
    }
};

QTEST_MAIN(TestGroupEditsIdentity)
#include "tst_groupedits_identity.moc"

// The numbers the companies of a group share, as the group's logins meet them in the windows: a
// group of three companies (A, B, C; the maintainer works in A). Plain logins of each company
// draw design, option, design-group, work-type and catalogue-group numbers that no other company
// of the group holds; the maintainer's edit of his design leaves another company's different
// design under the same number as it is, and names it; a stopped publish is finished by the
// maintainer's Retry after another company's login added its own entry meanwhile; a change another
// company's login saved after the maintainer opened the design is not published over.
#include <QtTest>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSemaphore>
#include <QSet>
#include <QThread>
#include <functional>
#include <utility>
#include "base/Database.h"
#include "base/Errors.h"
#include "base/Login.h"
#include "base/Maintainer.h"
#include "base/RecordVersion.h"
#include "base/SharedState.h"
#include "base/WriteToken.h"
#include "base/forms/ShowModal.h"
#include "catalogue/TargetDatabases.h"
#include "catalogue/forms/frmProfileName.h"
#include "designs/CatalogueEntries.h"
#include "designs/ComposerDialogs.h"
#include "designs/forms/CatalogueDialogs.h"
#include "designs/forms/frmAddOption.h"
#include "designs/forms/frmJobProfile.h"
#include "support/CompanyGroup.h"
#include "support/Controls.h"
#include "support/DesignEditor.h"
#include "support/DesignCopies.h"
#include "support/EntryWindows.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"

using namespace qv;
using qv::test::child;

class TstGroupNumbers : public QObject {
    Q_OBJECT

    using Group = test::CompanyGroup;
    // One group for the adds: each row adds entries of names of its own, whose keys are drawn
    // above everything before, so the rows do not meet.
    Group shared_;
    const Group &sharedGroup()
    {
        if (!shared_.db) shared_ = makeGroup();
        return shared_;
    }
    static Group makeGroup() { return Group::make(); }
    static void signIn(const QString &name, const QString &ownDb, const QString &group = QStringLiteral("GV"))
    {
        Group::signIn(name, ownDb, group);
    }
    static QString idOfCode(const QString &db, const QString &code)
    {
        return Db::scalar(db, QStringLiteral("select group_concat(ji_jobid) from jobitem where ji_jobcode=?"), {code}).toString();
    }
    // A new design copied from the sliding window and saved, as the signed-in login; its id.
    static QString addDesign(const QString &code, const QString &name)
    {
        frmJobProfile w;
        if (!test::composeCopiedDesign(w, code, name)) return QString();
        test::clickSave(w);
        return idOfCode(App::instance().login.DataDbName, code);
    }
    // The design of this name opened in edit mode in the signed-in login's company.
    static void openDesign(frmJobProfile &w, const QString &name) { QVERIFY(test::openDesignNamed(w, name)); }
    // The maintainer opens the design of this name in his company and saves it under a new code.
    static void editDesign(const QString &name, const QString &newCode)
    {
        frmJobProfile w;
        openDesign(w, name);
        test::typeInto(child<QLineEdit>(w, QStringLiteral("txtCode")), newCode);
        test::clickSave(w);
    }
    // Whether a desk of the group could take the group's draw lock now, from a connection of its own.
    static bool drawLockFree(const QStringList &draws)
    {
        bool free = false;
        QThread *desk = QThread::create([&] {
            const QString name = catalogue::GroupDrawLockName(draws);
            free = Db::scalar(Db::accountDbName(), QStringLiteral("select get_lock(?, 0)"), {name}).toInt() == 1;
            if (free) Db::scalar(Db::accountDbName(), QStringLiteral("select release_lock(?)"), {name});
        });
        desk->start();
        desk->wait();
        delete desk;
        return free;
    }
    static QString designOf(const QString &db, const QString &id)
    {
        return Db::scalar(db, QStringLiteral("select concat_ws('|',j.ji_jobcode,j.ji_name,m.mk_jobcode,m.mk_name) from jobitem j "
                                             "left join maker m on m.mk_cod=j.ji_jobid where j.ji_jobid=?"),
                          {id})
            .toString();
    }

    // ---- the add windows, as the signed-in login; each returns the key it stored ---------------
    static QString addOption(const QString &desc)
    {
        test::pressOk(*test::filledEntryWindow(QStringLiteral("option"), desc));
        return Db::scalar(App::instance().login.DataDbName, QStringLiteral("select max(xp_no) from xoption where xp_desc=?"), {desc})
            .toString();
    }
    static QString addBrand(const QString &mode, const QString &name)
    {
        test::pressOk(*test::filledEntryWindow(mode, name));
        const bool group = mode == QLatin1String("g");
        return Db::scalar(App::instance().login.DataDbName,
                          group ? QStringLiteral("select max(ig_key) from imggroup where ig_desc=?")
                                : QStringLiteral("select max(im_key) from images where im_desc=?"),
                          {name})
            .toString();
    }
    static QString addCatalogueGroup(const QString &name)
    {
        catalogue::frmProfileName d(QStringLiteral("P"));
        d.show();
        QTest::keyClicks(child<QLineEdit>(d, QStringLiteral("txtProfileName")), name);
        QTest::mouseClick(child<QPushButton>(d, QStringLiteral("OKButton")), Qt::LeftButton);
        return Db::scalar(App::instance().login.DataDbName, QStringLiteral("select max(ag_no) from alugroup where ag_desc=?"), {name})
            .toString();
    }
    static QString add(const QString &kind, const QString &name)
    {
        if (kind == QLatin1String("design")) return addDesign(name, name);
        if (kind == QLatin1String("option")) return addOption(name);
        if (kind == QLatin1String("design group")) return addBrand(QStringLiteral("g"), name);
        if (kind == QLatin1String("work type")) return addBrand(QStringLiteral("dsl2"), name);
        return addCatalogueGroup(name);
    }
    // What each company holds under the key, by the entry's name ("" where it holds none).
    static QStringList namesUnder(const QString &kind, const Group &g, const QString &key)
    {
        QString sql;
        if (kind == QLatin1String("design")) sql = QStringLiteral("select ji_name from jobitem where ji_jobid=?");
        else if (kind == QLatin1String("option")) sql = QStringLiteral("select group_concat(xp_desc) from xoption where xp_no=?");
        else if (kind == QLatin1String("design group")) sql = QStringLiteral("select group_concat(ig_desc) from imggroup where ig_key=?");
        else if (kind == QLatin1String("work type")) sql = QStringLiteral("select group_concat(im_desc) from images where im_key=?");
        else sql = QStringLiteral("select group_concat(ag_desc) from alugroup where ag_no=?");
        QStringList out;
        for (const QString &db : g.all()) out << Db::scalar(db, sql, {key}).toString();
        return out;
    }

private slots:
    // Plain logins of two companies of the group add a new design, option, design group or work
    // type at the same moment, each desk from its own connection, the first in its window: the one
    // whose save is under way commits first, the other draws after it, so one number never names
    // two different records in the group, and neither desk is told the number is taken (132). The
    // second desk presses while the first one's rows wait at their commit.
    void twoCompaniesDrawAtOnce_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char *kind : {"design", "option", "design group", "work type"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }
    void twoCompaniesDrawAtOnce()
    {
        QFETCH(QString, kind);
        const Group &g = sharedGroup();
        test::ScriptedPrompt prompt;
        catalogue::ReplayOptions options;
        options.showSavedMessage = false;
        options.withRetry = false;
        options.drawOver = g.all();
        static int round = 0;
        ++round;
        // The other desk, in a thread of its own: the entry added as its window adds it.
        const auto save = [&](const QString &db, const QString &who) -> QString {
            const QString name = QStringLiteral("%1 พร้อมกัน %2").arg(who).arg(round);
            if (kind == QLatin1String("work type"))
                return designs::AddWorkType({db}, QStringLiteral("sl2"), QStringLiteral("s"), name, {}, options);
            if (kind == QLatin1String("design group"))
                return designs::AddCatalogueGroup({db}, name, QStringLiteral("0"), {}, options);
            if (kind == QLatin1String("option"))
                return QString::number(designs::AddDesignOption({db}, name, false, QStringLiteral("sl2s01"), options));
            GridModel grid;
            test::OpenDesignGrid(grid, db, QStringLiteral("sl2s0101"));
            const designs::DesignSave s = test::NewDesignSave(QStringLiteral("sl2s01"), QStringLiteral("AT-%1%2").arg(who).arg(round), name);
            return designs::SaveDesign({db}, s, grid, options).designId;
        };
        QString otherKey, otherError;
        QSemaphore otherDone;
        QThread *other = QThread::create([&] {
            try {
                otherKey = save(g.c, QStringLiteral("C"));
            } catch (const QvError &e) {
                otherError = QStringLiteral("%1 %2").arg(e.number()).arg(e.detail());
            }
            otherDone.release();
        });
        QThread *const mainThread = QThread::currentThread();
        bool started = false;
        test::SetCommitHook([&]() -> test::CommitFault {
            if (QThread::currentThread() != mainThread || started) return test::CommitFault::None;
            started = true;
            other->start();
            // The other desk's whole save, unless it waits for this one.
            otherDone.tryAcquire(1, 3000);
            return test::CommitFault::None;
        });
        // This desk in its window (a design through the store the editor saves with).
        signIn(QStringLiteral("deskB"), g.b);
        const QString mine = kind == QLatin1String("design") ? save(g.b, QStringLiteral("B"))
                                                              : add(kind, QStringLiteral("B-at-once-%1").arg(round));
        test::SetCommitHook({});
        QVERIFY(started);
        other->wait();
        delete other;
        QVERIFY2(otherError.isEmpty(), qPrintable(otherError));
        QVERIFY(!mine.isEmpty());
        QVERIFY(!otherKey.isEmpty());
        QVERIFY2(mine != otherKey, qPrintable(mine));
        for (const test::ScriptedPrompt::Shown &shown : prompt.shown)
            QVERIFY2(!shown.text.contains(errorText(err::DuplicateKey).message), qPrintable(shown.text));
    }

    void initTestCase()
    {
        test::TestDb::requireServer();
        SetModalRunner([](QDialog *) { return int(QDialog::Rejected); });
    }
    void cleanupTestCase()
    {
        shared_.db.reset();
        SetModalRunner({});
        App::instance().settings.setValue(kMaintainerLoginKey, QString());
    }

    // The maintainer opens his design in his company (A) and saves it under a new code. Another
    // company's design under the same number, made there on its own, keeps its code, name and
    // pricing row, and the saved message names that company; the designs one publish gave every
    // company (stored before designs kept their origin) are all brought up to date.
    void maintainerEditLeavesAnotherCompanysDesign_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::newRow("two companies drew the same number before") << QStringLiteral("collision");
        QTest::newRow("plain logins of A and B save new designs") << QStringLiteral("windows");
        QTest::newRow("a design published to the group before") << QStringLiteral("published");
    }
    void maintainerEditLeavesAnotherCompanysDesign()
    {
        QFETCH(QString, fixture);
        const Group g = makeGroup();
        QString idA, idB;
        if (fixture == QLatin1String("collision")) {
            idA = idB = QStringLiteral("sl2s0102");
            test::StoreDesignCopy(g.a, idA, QStringLiteral("A-OWN"), QStringLiteral("บานของ A"));
            test::StoreDesignCopy(g.b, idB, QStringLiteral("B-OWN"), QStringLiteral("บานของ B"));
        } else if (fixture == QLatin1String("windows")) {
            test::ScriptedPrompt prompt;
            signIn(QStringLiteral("deskB"), g.b);
            idB = addDesign(QStringLiteral("B-OWN"), QStringLiteral("บานของ B"));
            signIn(QStringLiteral("deskA"), g.a);
            idA = addDesign(QStringLiteral("A-OWN"), QStringLiteral("บานของ A"));
            QVERIFY(!idA.isEmpty() && !idB.isEmpty());
        } else {
            idA = QStringLiteral("sl2s0102");
            for (const QString &db : g.all()) test::StoreDesignCopy(db, idA, QStringLiteral("A-OWN"), QStringLiteral("บานของ A"));
        }
        const QString before = designOf(g.b, idB);

        test::ScriptedPrompt prompt;
        signIn(QStringLiteral("mnt"), g.a);
        editDesign(QStringLiteral("บานของ A"), QStringLiteral("A-NEW"));
        QCOMPARE(prompt.shown.size(), 1);
        QCOMPARE(prompt.lastTitle(), errorText(err::Saved).title);
        QVERIFY(prompt.lastText().startsWith(errorText(err::Saved).message));
        QCOMPARE(designOf(g.a, idA), QStringLiteral("A-NEW|บานของ A|A-NEW|บานของ A"));
        if (fixture == QLatin1String("published")) {
            QCOMPARE(prompt.lastText(), errorText(err::Saved).message);
            for (const QString &db : g.all()) QCOMPARE(designOf(db, idA), QStringLiteral("A-NEW|บานของ A|A-NEW|บานของ A"));
            return;
        }
        // B's own design is as it was, and the message names B.
        QCOMPARE(designOf(g.b, idB), before);
        QCOMPARE(before, QStringLiteral("B-OWN|บานของ B|B-OWN|บานของ B"));
        QVERIFY2(prompt.lastText().contains(QStringLiteral("บริษัท ") + Group::named(g.b)), qPrintable(prompt.lastText()));
        QCOMPARE(Db::scalar(g.b, QStringLiteral("select count(*) from jobitem where ji_jobcode='A-NEW'")).toInt(), 0);
        QCOMPARE(Db::scalar(g.c, QStringLiteral("select count(*) from jobitem where ji_jobcode='A-NEW'")).toInt(), 0);
    }

    // Two desks of a company without a group add a design of the work type at once: the first
    // desk stores the number the second one drew while the second one's save is under way, so
    // the second is refused; its clerk cancels and presses save again, as the box invites. Each
    // design is kept under an id of its own, neither written over.
    void twoDesksOfACompanyWithoutAGroup()
    {
        const Group &g = sharedGroup();
        const QString solo = g.db->addCompany(QStringLiteral("00077"), true);
        signIn(QStringLiteral("solo"), solo, QStringLiteral("0"));
        test::ScriptedPrompt prompt;  // Retry/Cancel: Cancel
        frmJobProfile first, second;
        QVERIFY(test::composeCopiedDesign(first, QStringLiteral("SOLO-1"), QStringLiteral("บานโต๊ะหนึ่ง")));
        QVERIFY(test::composeCopiedDesign(second, QStringLiteral("SOLO-2"), QStringLiteral("บานโต๊ะสอง")));
        // The first desk saves once the second one's save shows its progress (its number drawn).
        bool firstSaved = false;
        connect(child<QProgressBar>(second, QStringLiteral("pgbProgress")), &QProgressBar::valueChanged, &second, [&] {
            if (std::exchange(firstSaved, true)) return;
            test::clickSave(first);
        });
        test::clickSave(second);
        QVERIFY(firstSaved);
        test::clickSave(second);
        const QString one = idOfCode(solo, QStringLiteral("SOLO-1")), two = idOfCode(solo, QStringLiteral("SOLO-2"));
        QVERIFY2(!one.isEmpty() && !two.isEmpty() && one != two, qPrintable(one + QLatin1Char('/') + two));
        QCOMPARE(designOf(solo, one), QStringLiteral("SOLO-1|บานโต๊ะหนึ่ง|SOLO-1|บานโต๊ะหนึ่ง"));
        QCOMPARE(designOf(solo, two), QStringLiteral("SOLO-2|บานโต๊ะสอง|SOLO-2|บานโต๊ะสอง"));
    }

    // A desk of company B holds a design the group shares open while the maintainer saves a
    // change of it over the group: the desk's save is refused with 140 and the maintainer's
    // change stays in B. The maintainer's save moved the design's version on in every company.
    void deskOfTheGroupAfterThePublish()
    {
        const Group g = makeGroup();
        const QString id = QStringLiteral("sl2s0102");
        for (const QString &db : g.all()) test::StoreDesignCopy(db, id, QStringLiteral("PUB"), QStringLiteral("บานของกลุ่ม"));
        test::ScriptedPrompt prompt;
        signIn(QStringLiteral("deskB"), g.b);
        frmJobProfile desk;
        openDesign(desk, QStringLiteral("บานของกลุ่ม"));
        const QString versionOf = QStringLiteral("select ji_version from jobitem where ji_jobid=?");
        QHash<QString, qint64> made;
        for (const QString &db : g.all()) made.insert(db, Db::scalar(db, versionOf, {id}).toLongLong());
        signIn(QStringLiteral("mnt"), g.a);
        editDesign(QStringLiteral("บานของกลุ่ม"), QStringLiteral("M-NEW"));
        for (const QString &db : g.all())
            QCOMPARE(Db::scalar(db, versionOf, {id}).toLongLong(), made.value(db) + 1);
        signIn(QStringLiteral("deskB"), g.b);
        test::typeInto(child<QLineEdit>(desk, QStringLiteral("txtCode")), QStringLiteral("B-EDIT"));
        test::clickSave(desk);
        bool refused = false;
        for (const test::ScriptedPrompt::Shown &m : prompt.shown)
            refused = refused || m.text.contains(errorText(err::RecordChangedElsewhere).message);
        QVERIFY2(refused, qPrintable(prompt.lastText()));
        QCOMPARE(designOf(g.b, id), QStringLiteral("M-NEW|บานของกลุ่ม|M-NEW|บานของกลุ่ม"));
    }

    // The maintainer publishes a new design of a dozen pieces, then one of hundreds, over the group:
    // both ask the server as often (the keys the pieces name are kept in each company by one
    // statement per table, the publish journal by one per step), and every company keeps every
    // profile number the pieces name.
    void publishOfManyPiecesAsksAsOftenAsOfFew()
    {
        const Group &g = sharedGroup();
        test::ScriptedPrompt prompt;
        signIn(QStringLiteral("mnt"), g.a);
        catalogue::ReplayOptions quiet;
        quiet.showSavedMessage = false;
        QList<qint64> asked;
        for (const int pieces : {12, 300}) {
            GridModel grid;
            test::ManyPiecesGrid(grid, g.a, pieces);
            const QString code = QStringLiteral("MANY-%1").arg(pieces);
            designs::DesignSave save = test::NewDesignSave(QStringLiteral("sl2s01"), code, QStringLiteral("บาน %1 ชิ้น").arg(pieces));
            const qint64 before = Db::roundTrips();
            const designs::SaveOutcome out = designs::SaveDesign(g.all(), save, grid, quiet);
            asked << Db::roundTrips() - before;
            QVERIFY2(out.completed, qPrintable(prompt.lastText()));
            for (const QString &db : g.all())
                QCOMPARE(Db::scalar(db, QStringLiteral("select count(*) from keyname k join jobitem j on k.kn_hash=j.ji_source_md5 "
                                                       "where j.ji_jobid=? and k.kn_list='aluinfo.al_no' and k.kn_key+0>50000"),
                                    {out.designId})
                             .toInt(),
                         pieces);
        }
        QCOMPARE(asked[1], asked[0]);
    }

    // The maintainer opens the design the group shares; a login of another company then saves a
    // change of it there; the maintainer saves his change over the group. Before any company is
    // written the publish claims the design's version in every company: it is refused whole with
    // 140 naming that company, each company keeps what it held (the member's change too), and the
    // maintainer who reloads the design then saves over the group knowingly. The maintainer works
    // in A, or in B (so the company the member changed comes before his own in the publish).
    void publishLeavesAMembersLaterChange_data()
    {
        QTest::addColumn<QString>("own");     // the maintainer's company
        QTest::addColumn<QString>("member");  // the company whose login changes the design
        QTest::newRow("maintainer in A, B changes it") << "a" << "b";
        QTest::newRow("maintainer in A, C changes it") << "a" << "c";
        QTest::newRow("maintainer in B, A changes it") << "b" << "a";
    }
    void publishLeavesAMembersLaterChange()
    {
        QFETCH(QString, own);
        QFETCH(QString, member);
        const Group g = makeGroup();
        const auto company = [&](const QString &letter) { return letter == QLatin1String("a") ? g.a : letter == QLatin1String("b") ? g.b : g.c; };
        const QString ownDb = company(own), memberDb = company(member);
        const QString id = QStringLiteral("sl2s0102"), name = QStringLiteral("บานของกลุ่ม");
        for (const QString &db : g.all()) test::StoreDesignCopy(db, id, QStringLiteral("PUB"), name);
        test::ScriptedPrompt prompt;  // "reload?": No
        signIn(QStringLiteral("mnt"), ownDb);
        frmJobProfile maintainer;
        openDesign(maintainer, name);
        signIn(QStringLiteral("desk") + member.toUpper(), memberDb);
        editDesign(name, QStringLiteral("MEMBER"));
        const QString members = QStringLiteral("MEMBER|บานของกลุ่ม|MEMBER|บานของกลุ่ม"), untouched = QStringLiteral("PUB|บานของกลุ่ม|PUB|บานของกลุ่ม");
        QCOMPARE(designOf(memberDb, id), members);

        signIn(QStringLiteral("mnt"), ownDb);
        prompt.shown.clear();
        test::typeInto(child<QLineEdit>(maintainer, QStringLiteral("txtCode")), QStringLiteral("M-NEW"));
        test::clickSave(maintainer);
        QVERIFY(!prompt.shown.isEmpty());
        const QString told = prompt.shown.first().text;
        QVERIFY2(told.contains(errorText(err::RecordChangedElsewhere).message), qPrintable(told));
        QVERIFY2(told.contains(QStringLiteral("บริษัท ") + test::CompanyGroup::named(memberDb)), qPrintable(told));
        for (const QString &db : g.all()) QCOMPARE(designOf(db, id), db == memberDb ? members : untouched);

        // Reloaded, the maintainer's save goes over the group, the member's change too.
        prompt.answers << true;
        test::clickSave(maintainer);
        test::typeInto(child<QLineEdit>(maintainer, QStringLiteral("txtCode")), QStringLiteral("M-NEW"));
        test::clickSave(maintainer);
        for (const QString &db : g.all()) QCOMPARE(designOf(db, id), QStringLiteral("M-NEW|บานของกลุ่ม|M-NEW|บานของกลุ่ม"));
    }

    // Company B does not answer when the maintainer opens the group's design, and answers again
    // before he saves it: B's copy, saved there before or never, was not read, so nothing is
    // written over it. The save is refused (146 naming B, never a 140 naming no change) and no
    // company is written; the design read again (B answering), the save reaches every company.
    void companyNotReadIsNotWrittenOver_data()
    {
        QTest::addColumn<bool>("savedInB");  // B's copy saved there before (its version past 0)
        QTest::newRow("B's copy saved there before") << true;
        QTest::newRow("B's copy never saved") << false;
    }
    void companyNotReadIsNotWrittenOver()
    {
        QFETCH(bool, savedInB);
        const Group g = makeGroup();
        const QString id = QStringLiteral("sl2s0102"), name = QStringLiteral("บานของกลุ่ม");
        for (const QString &db : g.all()) test::StoreDesignCopy(db, id, QStringLiteral("PUB"), name);
        if (savedInB) Db::execute(g.b, QStringLiteral("update jobitem set ji_version=3,ji_savedby='deskB' where ji_jobid=?"), {id});
        const qint64 versionInB = ReadRecordVersion(g.b, QStringLiteral("jobitem"), id);
        test::ScriptedPrompt prompt;  // "reload?": No
        signIn(QStringLiteral("mnt"), g.a);
        frmJobProfile maintainer;
        {
            const auto away = g.unreachable(g.b);
            openDesign(maintainer, name);
        }
        test::typeInto(child<QLineEdit>(maintainer, QStringLiteral("txtCode")), QStringLiteral("M-NEW"));
        test::clickSave(maintainer);
        const QString wrong = test::NotReadNamedOnly(prompt, g.b);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        const QString untouched = QStringLiteral("PUB|บานของกลุ่ม|PUB|บานของกลุ่ม");
        for (const QString &db : g.all()) QCOMPARE(designOf(db, id), untouched);
        QCOMPARE(ReadRecordVersion(g.b, QStringLiteral("jobitem"), id), versionInB);

        // Read again, the maintainer's save goes over the group.
        prompt.answers << true;
        test::clickSave(maintainer);
        test::typeInto(child<QLineEdit>(maintainer, QStringLiteral("txtCode")), QStringLiteral("M-NEW"));
        test::clickSave(maintainer);
        for (const QString &db : g.all()) QCOMPARE(designOf(db, id), QStringLiteral("M-NEW|บานของกลุ่ม|M-NEW|บานของกลุ่ม"));
    }

    // The maintainer's new design stops at a company that refuses it (Cancel); another desk then
    // saves a change of a copy the first run stored; the maintainer presses save again. Finishing
    // claims every copy its first run stored as that run left it: refused whole with 140 naming
    // that company, which keeps the other desk's change, and no company is written.
    void finishingAPublishLeavesALaterChange_data()
    {
        QTest::addColumn<QString>("stopAt");  // the company refusing the first run
        QTest::addColumn<QString>("member");  // the company whose desk changes its copy
        QTest::newRow("stopped at B, A's desk changes it") << "b" << "a";
        QTest::newRow("stopped at C, B's desk changes it") << "c" << "b";
    }
    void finishingAPublishLeavesALaterChange()
    {
        QFETCH(QString, stopAt);
        QFETCH(QString, member);
        const Group g = makeGroup();
        const auto company = [&](const QString &letter) { return letter == QLatin1String("a") ? g.a : letter == QLatin1String("b") ? g.b : g.c; };
        const QString stopDb = company(stopAt), memberDb = company(member);
        g.db->runSql(stopDb, QStringLiteral("create trigger stop_add before insert on jobitem for each row "
                                            "signal sqlstate '45000' set message_text='stopped'"));
        test::ScriptedPrompt prompt;  // Retry/Cancel: Cancel; "reload?": No
        signIn(QStringLiteral("mnt"), g.a);
        frmJobProfile maintainer;
        const QString name = QStringLiteral("บานใหม่ของกลุ่ม");
        QVERIFY(test::composeCopiedDesign(maintainer, QStringLiteral("PUBNEW"), name));
        test::clickSave(maintainer);
        const QString id = idOfCode(memberDb, QStringLiteral("PUBNEW"));
        QVERIFY(!id.isEmpty());
        QVERIFY(designOf(stopDb, id).isEmpty());
        g.db->runSql(stopDb, QStringLiteral("drop trigger stop_add"));

        signIn(QStringLiteral("desk") + member.toUpper(), memberDb);
        editDesign(name, QStringLiteral("MEMBER"));
        const QString members = QStringLiteral("MEMBER|") + name + QStringLiteral("|MEMBER|") + name;
        QCOMPARE(designOf(memberDb, id), members);
        QMap<QString, QString> before;
        for (const QString &db : g.all()) before.insert(db, designOf(db, id));

        signIn(QStringLiteral("mnt"), g.a);
        prompt.shown.clear();
        test::clickSave(maintainer);
        QVERIFY(!prompt.shown.isEmpty());
        const QString told = prompt.shown.first().text;
        QVERIFY2(told.contains(errorText(err::RecordChangedElsewhere).message), qPrintable(told));
        QVERIFY2(told.contains(QStringLiteral("บริษัท ") + test::CompanyGroup::named(memberDb)), qPrintable(told));
        for (const QString &db : g.all()) QCOMPARE(designOf(db, id), before.value(db));
    }

    // Plain logins of A, B and C each add an entry of the kind in their own windows: the three
    // keys differ, and each key names one entry in the whole group.
    void plainLoginsDrawAcrossTheGroup_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char *kind : {"design", "option", "design group", "work type", "catalogue group"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }
    void plainLoginsDrawAcrossTheGroup()
    {
        QFETCH(QString, kind);
        const Group &g = sharedGroup();
        test::ScriptedPrompt prompt;
        QStringList keys;
        const std::pair<const char *, QString> desks[] = {{"deskA", g.a}, {"deskB", g.b}, {"deskC", g.c}};
        for (const auto &[name, db] : desks) {
            signIn(QLatin1String(name), db);
            keys << add(kind, QStringLiteral("of-") + QLatin1String(name));
            QVERIFY2(!keys.last().isEmpty(), name);
        }
        QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), 3);
        for (int i = 0; i < 3; ++i) {
            QStringList expected{QString(), QString(), QString()};
            expected[i] = QStringLiteral("of-") + QLatin1String(desks[i].first);
            QCOMPARE(namesUnder(kind, g, keys[i]), expected);
        }
    }

    // The maintainer's add stops at company B (it refuses the row); while the Retry box is up the
    // group's draw lock is free, and B's own login adds an entry of its own there. Retry then
    // finishes the maintainer's entry in B and C under the number it drew, and every number means
    // one entry in the group.
    void stoppedPublishFinishedByRetry_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("table");
        QTest::newRow("design") << QStringLiteral("design") << QStringLiteral("jobitem");
        QTest::newRow("option") << QStringLiteral("option") << QStringLiteral("xoption");
        QTest::newRow("design group") << QStringLiteral("design group") << QStringLiteral("imggroup");
        QTest::newRow("work type") << QStringLiteral("work type") << QStringLiteral("images");
    }
    void stoppedPublishFinishedByRetry()
    {
        QFETCH(QString, kind);
        QFETCH(QString, table);
        const Group &g = sharedGroup();
        // B refuses the new row (its table reads as ever, so the numbers are drawn as they are).
        g.db->runSql(g.b, QStringLiteral("create trigger stop_add before insert on %1 for each row "
                                         "signal sqlstate '45000' set message_text='stopped'").arg(table));
        test::RetryStepPrompt prompt;
        prompt.answers << true << false;  // Retry once; a second box is Cancelled
        QString keyB;
        bool lockFree = false;
        prompt.atRetry = [&] {
            lockFree = drawLockFree(g.all());
            g.db->runSql(g.b, QStringLiteral("drop trigger stop_add"));
            signIn(QStringLiteral("deskB"), g.b);
            keyB = add(kind, QStringLiteral("of-B"));
            signIn(QStringLiteral("mnt"), g.a);
        };
        signIn(QStringLiteral("mnt"), g.a);
        const QString key = add(kind, QStringLiteral("GROUP"));
        QCOMPARE(prompt.retries, 1);
        QVERIFY(lockFree);
        QVERIFY(!key.isEmpty());
        QVERIFY(!keyB.isEmpty());
        QVERIFY(key != keyB);
        QCOMPARE(namesUnder(kind, g, key), QStringList({QStringLiteral("GROUP"), QStringLiteral("GROUP"), QStringLiteral("GROUP")}));
        QCOMPARE(namesUnder(kind, g, keyB), QStringList({QString(), QStringLiteral("of-B"), QString()}));
    }
};

QTEST_MAIN(TstGroupNumbers)
#include "tst_groupnumbers.moc"

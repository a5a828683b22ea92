// The design editor's logic on the demo company: opening a stored design into the grid and
// saving it back unchanged, new designs and their numbers, refused saves that write nothing,
// the save over the maintainer's three databases, and the notice with its picture.
#include <QtTest>
#include <QMutex>
#include <QSemaphore>
#include <QSet>
#include <QThread>
#include <functional>
#include <memory>
#include <utility>
#include <vector>
#include "base/Database.h"
#include "base/Errors.h"
#include "base/NumberKind.h"
#include "base/GridModel.h"
#include "base/LineNotify.h"
#include "base/Prompt.h"
#include "base/RecordVersion.h"
#include "catalogue/TargetDatabases.h"
#include "designs/DesignGrid.h"
#include "designs/DesignNotice.h"
#include "designs/DesignStore.h"
#include "engine/CatalogueCache.h"
#include "engine/Engine.h"
#include "engine/ItemCode.h"
#include "engine/PieceRecord.h"
#include "engine/Pricing.h"
#include "support/CompanyGroup.h"
#include "support/ErrorOf.h"
#include "../engine/EngineFixture.h"
#include "support/HttpPeer.h"
#include "support/JobItems.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"

using namespace qv;
using namespace qv::designs;
using qv::test::errorOf;
namespace C = qv::engine::DesignCol;

namespace {

QString storedSource(const QString &db, const QString &id)
{
    return Db::scalar(db, QStringLiteral("select ji_source from jobitem where ji_jobid=?"), {id}).toString();
}

int count(const QString &db, const QString &sql, const QVariantList &binds = {})
{
    return Db::scalar(db, sql, binds).toInt();
}

// The stored design opened into a grid as the editor opens it.
void openInto(GridModel &grid, const QString &db, const QString &id, int lm)
{
    LayoutDesignGrid(grid);
    const OpenedDesign d = OpenDesign(db, id);
    FillDesignGrid(grid, d.records, d.ruleForm, lm, LoadDesignLists(db, id.left(6)), CatalogueMaterialNames(db));
}

DesignSave newDesign(const QString &jobType, const QString &code, const QString &name)
{
    DesignSave s;
    s.addMode = true;
    s.jobTypeCode = jobType;
    s.code = code;
    s.name = name;
    s.pricing = {250, 150, 3, 10, 25};
    return s;
}

catalogue::ReplayOptions quiet(QStringList *labels = nullptr)
{
    catalogue::ReplayOptions o;
    o.showSavedMessage = false;
    o.title = catalogue::ReplayOptions::Title::NumberLast;
    o.progressWord = QStringLiteral("กำลังบันทึก (");
    o.progress = [labels](int, int, const QString &label) {
        if (labels && !label.isEmpty()) labels->append(label);
    };
    return o;
}

}  // namespace

class TstDesignStore : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDb> db_;
    std::unique_ptr<test::TestDb> raceDb_;

private slots:
    void initTestCase()
    {
        test::TestDb::requireServer();
        db_ = std::make_unique<test::TestDb>(true);
    }
    void cleanupTestCase()
    {
        raceDb_.reset();
        db_.reset();
    }

    void words_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("word");
        QTest::newRow("operator") << "/" << "หาร";
        QTest::newRow("piece kind") << "W" << "ชุดบาน";
        QTest::newRow("dimension") << "00G" << "ระบุขนาด/ระบุจำนวน";
        QTest::newRow("panel set 1") << "01A" << "ความกว้างบานชุดที่ 1";
        QTest::newRow("panel set 10") << "0AD" << "ความสูงช่องล่างชุดที่ 10";
        QTest::newRow("no line") << "0" << "ไม่ระบุ";
        QTest::newRow("line 2") << "2" << "SL-2 รางล่าง";
    }
    void words()
    {
        QFETCH(QString, code);
        QFETCH(QString, word);
        GridModel g(3, C::Count);
        g.setText(2, C::MaterialName, QStringLiteral("SL-2"));
        g.setText(2, C::PieceDesc, QStringLiteral("รางล่าง"));
        QCOMPARE(xEtcString(code, g), word);
    }
    void wordRefused()
    {
        GridModel g(2, C::Count);
        QCOMPARE(errorOf([&] { xEtcString(QStringLiteral("0EA"), g); }), err::TypeMismatch);
        QCOMPARE(errorOf([&] { xEtcString(QString(), g); }), err::TypeMismatch);
    }

    // Opening a design and saving it unchanged stores the very same text, in either unit.
    void openSaveRoundTrip_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("lm");
        for (const char *id : {"sl2s0101", "opno0101", "fixf0101"})
            for (int lm : {1, 10})
                QTest::addRow("%s x%d", id, lm) << QString::fromLatin1(id) << lm;
    }
    void openSaveRoundTrip()
    {
        QFETCH(QString, id);
        QFETCH(int, lm);
        GridModel g;
        openInto(g, db_->company(), id, lm);
        const QString code = Db::scalar(db_->company(), QStringLiteral("select ji_jobcode from jobitem where ji_jobid=?"), {id}).toString();
        QCOMPARE(engine::sourceFromDesignGrid(g, id, code, lm), storedSource(db_->company(), id));
        QVERIFY(DesignRowCount(g) > 0);
    }
    void openShowsNamesWordsAndUnits()
    {
        GridModel g;
        openInto(g, db_->company(), QStringLiteral("sl2s0101"), 10);
        QCOMPARE(DesignRowCount(g), 10);
        // Row 1: head of profile 00001, length of the design's width, cut 45.
        const QString name = Db::scalar(db_->company(), QStringLiteral("select concat(al_code,' ',al_desc) from aluinfo where al_field='00001'")).toString();
        QCOMPARE(g.text(1, C::MaterialName), name);
        QCOMPARE(g.text(1, C::PositionName), QStringLiteral("แนวนอน"));
        QCOMPARE(g.text(1, C::LengthRefName), QStringLiteral("ความกว้างแบบงาน(W)"));
        QCOMPARE(g.text(1, C::Logic3Name), QStringLiteral("เท่ากับ"));
        // Rule amounts that add or subtract show in the login's unit (x10).
        for (int r = 1; r <= 10; ++r) {
            const auto rec = OpenDesign(db_->company(), QStringLiteral("sl2s0101")).records[size_t(r - 1)];
            if (rec[engine::PieceField::Logic1] == QLatin1String("-") && rec[engine::PieceField::Logic1Value] != QLatin1String("0")) {
                QCOMPARE(g.text(r, C::Logic1Value).toDouble(), rec[engine::PieceField::Logic1Value].toDouble() * 10);
                return;
            }
        }
    }
    // Nothing of the design shown before stays when another with fewer rows opens.
    void openingReplacesEveryRow()
    {
        GridModel g;
        openInto(g, db_->company(), QStringLiteral("sl2s0101"), 1);
        g.setText(1, C::Rec, QStringLiteral("stale"));
        openInto(g, db_->company(), QStringLiteral("fixf0101"), 1);
        QCOMPARE(g.rows(), int(OpenDesign(db_->company(), QStringLiteral("fixf0101")).records.size()) + 1);
        QCOMPARE(g.text(1, C::Rec), QString());
    }
    void unreadableDesignDoesNotOpen()
    {
        Db::execute(db_->company(),
                    QStringLiteral("insert into jobitem (ji_no,ji_jobtype,ji_jobid,ji_jobcode,ji_name,ji_option,ji_source) values (?,?,?,?,?,?,?)"),
                    {9001, QStringLiteral("zzzz01"), QStringLiteral("zzzz0101"), QStringLiteral("B"), QStringLiteral("bad"), QStringLiteral("0"),
                     QStringLiteral("|1;zzzz0101;B;1")});
        QCOMPARE(errorOf([&] { OpenDesign(db_->company(), QStringLiteral("zzzz0101")); }), err::Subscript);
        QCOMPARE(errorOf([&] { OpenDesign(db_->company(), QStringLiteral("zzzz0199")); }), err::RecordNotFound);
    }

    void designNumbers()
    {
        test::TestDb db(true);
        QCOMPARE(NextDesignNo(db.company(), QStringLiteral("sl2s01")), 2);
        QCOMPARE(NextDesignNo(db.company(), QStringLiteral("newt01")), 1);
        QCOMPARE(DesignId(QStringLiteral("newt01"), 1), QStringLiteral("newt0101"));
        // A stored id that jobrunning does not know is never given again.
        Db::execute(db.company(), QStringLiteral("insert into jobitem (ji_no,ji_jobtype,ji_jobid,ji_source) values (9100,'fixf01','fixf0107','')"));
        QCOMPARE(NextDesignNo(db.company(), QStringLiteral("fixf01")), 8);
        // Two digits hold 99 designs: the hundredth is refused as a full list.
        Db::execute(db.company(), QStringLiteral("update jobrunning set jr_running=99 where jr_type='opno01'"));
        QCOMPARE(errorOf([&] { NextDesignNo(db.company(), QStringLiteral("opno01")); }), err::ListFull);
    }

    // A copy of the sliding window saved as a new design prices exactly as the original.
    void newDesignPricesAsItsOriginal()
    {
        test::TestDb db(true);
        test::ScriptedPrompt prompt;
        GridModel g;
        openInto(g, db.company(), QStringLiteral("sl2s0101"), 1);
        const SaveOutcome out = SaveDesign({db.company()}, newDesign(QStringLiteral("sl2s01"), QStringLiteral("SW-2C"), QStringLiteral("สำเนา")), g, quiet());
        QVERIFY(out.completed);
        QCOMPARE(out.designId, QStringLiteral("sl2s0102"));
        QCOMPARE(count(db.company(), QStringLiteral("select jr_running from jobrunning where jr_type='sl2s01'")), 2);
        QCOMPARE(count(db.company(), QStringLiteral("select count(*) from maker where mk_cod='sl2s0102' and mk_3=250 and mk_4=150 and mk_5=3 and mk_6=10 and mk_7=25 and mk_jobcode='SW-2C'")), 1);
        QCOMPARE(count(db.company(), QStringLiteral("select count(*) from jobitem where ji_jobid='sl2s0102' and ji_jobtype='sl2s01' and ji_name='สำเนา'")), 1);
        // Same records but the design's own id and code.
        const auto a = engine::parseSource(storedSource(db.company(), QStringLiteral("sl2s0101")));
        const auto b = engine::parseSource(storedSource(db.company(), QStringLiteral("sl2s0102")));
        QCOMPARE(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i)
            for (int f = 1; f <= engine::PieceFieldCount; ++f)
                if (f != 2 && f != 3) QCOMPARE(b[i].field(f), a[i].field(f));

        // End to end: the same item of either design prices alike.
        auto price = [&](const QString &id) {
            test::JobItems job;
            job.add(QString(), QStringLiteral("item"), QStringLiteral("160"), QStringLiteral("110"), QStringLiteral("2"),
                    engine::test::designCode(id, "01", "05", "05", "01", "01", "0", "01"));
            engine::CatalogueCache catalogue(db.company());
            engine::JobMaterialLists materials;
            engine::RunSettings rs;
            rs.DataDbName = db.company();
            engine::Engine e(rs, job.items, catalogue, materials);
            job.keepPriced(e);
            engine::InstallPricing(e, engine::PricingContext::load(db.company(), QString(), engine::RunMode::Price, rs.AreaUnitFactor));
            e.runItems(engine::RunMode::Price);
            return job.money(1, &engine::PricedRow::amount);
        };
        QCOMPARE(price(QStringLiteral("sl2s0102")), QStringLiteral("9,018.94"));
        QCOMPARE(price(QStringLiteral("sl2s0102")), price(QStringLiteral("sl2s0101")));
        QCOMPARE(prompt.shown.size(), 0);
    }

    // Refused saves show their number and write nothing anywhere.
    void refusedSaves_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("number");
        QTest::newRow("empty name") << "name" << int(err::InvalidValue);
        QTest::newRow("separator in the code") << "code" << int(err::InvalidValue);
        QTest::newRow("separator in a description") << "desc" << int(err::InvalidValue);
        QTest::newRow("reference to a deleted line") << "ref" << int(err::InvalidValue);
        QTest::newRow("amount not a number") << "amount" << int(err::TypeMismatch);
        QTest::newRow("empty grid") << "empty" << int(err::TypeMismatch);
    }
    void refusedSaves()
    {
        QFETCH(QString, what);
        QFETCH(int, number);
        test::ScriptedPrompt prompt;
        GridModel g;
        openInto(g, db_->company(), QStringLiteral("sl2s0101"), 1);
        DesignSave s = newDesign(QStringLiteral("sl2s01"), QStringLiteral("N1"), QStringLiteral("ใหม่"));
        if (what == QLatin1String("name")) s.name = QStringLiteral("  ");
        if (what == QLatin1String("code")) s.code = QStringLiteral("N;1");
        if (what == QLatin1String("desc")) g.setText(3, C::PieceDesc, QStringLiteral("a|b"));
        if (what == QLatin1String("ref")) g.setText(4, C::LengthRef, QStringLiteral("11"));
        if (what == QLatin1String("amount")) {
            g.setText(2, C::Logic1, QStringLiteral("+"));
            g.setText(2, C::Logic1Value, QStringLiteral("abc"));
        }
        if (what == QLatin1String("empty")) ClearDesignGrid(g);
        const int before = count(db_->company(), QStringLiteral("select count(*) from jobitem")) +
                           count(db_->company(), QStringLiteral("select count(*) from maker")) +
                           count(db_->company(), QStringLiteral("select sum(jr_running) from jobrunning"));
        QCOMPARE(errorOf([&] { SaveDesign({db_->company()}, s, g, quiet()); }), number);
        const int after = count(db_->company(), QStringLiteral("select count(*) from jobitem")) +
                          count(db_->company(), QStringLiteral("select count(*) from maker")) +
                          count(db_->company(), QStringLiteral("select sum(jr_running) from jobrunning"));
        QCOMPARE(after, before);
    }

    // Edit mode: renames against what is stored, option list rebuilt, pictures with their design.
    void editSave()
    {
        test::TestDb db(true);
        test::ScriptedPrompt prompt;
        GridModel g;
        openInto(g, db.company(), QStringLiteral("opno0101"), 10);
        DesignSave s;
        s.addMode = false;
        s.designId = QStringLiteral("opno0101");
        s.code = QStringLiteral("CW-1'B");
        s.name = QStringLiteral("หน้าต่างบานเปิด 1 บาน");
        s.comment = QStringLiteral("บานเปิด \\ ทดสอบ");
        s.lengthMultiplier = 10;
        s.bigImage = QByteArrayLiteral("\x89PNG-big");
        // Every row's option cleared: the stored option list follows the rows.
        for (int r = 1; r <= DesignRowCount(g); ++r) g.setText(r, C::OptionCode, QStringLiteral("0"));
        QVERIFY(SaveDesign({db.company()}, s, g, quiet()).completed);
        QCOMPARE(Db::scalar(db.company(), QStringLiteral("select ji_jobcode from jobitem where ji_jobid='opno0101'")).toString(), s.code);
        QCOMPARE(Db::scalar(db.company(), QStringLiteral("select mk_jobcode from maker where mk_cod='opno0101'")).toString(), s.code);
        QCOMPARE(Db::scalar(db.company(), QStringLiteral("select ji_option from jobitem where ji_jobid='opno0101'")).toString(), QStringLiteral("0"));
        QCOMPARE(Db::scalar(db.company(), QStringLiteral("select ji_comment from jobitem where ji_jobid='opno0101'")).toString(), s.comment);
        QCOMPARE(Db::scalar(db.company(), QStringLiteral("select ji_bigimg from jobitem where ji_jobid='opno0101'")).toByteArray(), s.bigImage);
        // A picture not chosen this time stays as stored.
        s.bigImage = QByteArray();
        QVERIFY(SaveDesign({db.company()}, s, g, quiet()).completed);
        QCOMPARE(Db::scalar(db.company(), QStringLiteral("select ji_bigimg from jobitem where ji_jobid='opno0101'")).toByteArray(), QByteArrayLiteral("\x89PNG-big"));
        QCOMPARE(prompt.shown.size(), 0);
        // No design open: 108, nothing written.
        s.designId.clear();
        QCOMPARE(errorOf([&] { SaveDesign({db.company()}, s, g, quiet()); }), 108);
    }

    // The maintainer's three databases: ascending order, progress 33/66/100 %, and a database
    // that fails keeps nothing of the save while the ones before keep all of it.
    void replayOverThreeDatabases()
    {
        test::TestDb db(true);
        const QString d12 = db.addCompany(QStringLiteral("00012"), true);
        const QString d40 = db.addCompany(QStringLiteral("00040"), true);
        const QStringList targets{db.company(), d12, d40};
        GridModel g;
        openInto(g, db.company(), QStringLiteral("fixf0101"), 1);
        {
            test::ScriptedPrompt prompt;
            QStringList labels;
            // Database 40 already holds a design 2: the number is free in every target.
            Db::execute(d40, QStringLiteral("insert into jobitem (ji_no,ji_jobtype,ji_jobid,ji_source) values (9100,'fixf01','fixf0102','')"));
            const SaveOutcome out = SaveDesign(targets, newDesign(QStringLiteral("fixf01"), QStringLiteral("FX-3"), QStringLiteral("ใหม่")), g, quiet(&labels));
            QVERIFY(out.completed);
            QCOMPARE(out.designId, QStringLiteral("fixf0103"));
            QCOMPARE(labels, (QStringList{QStringLiteral("กำลังบันทึก (1)......33 %"), QStringLiteral("กำลังบันทึก (12)......66 %"),
                                          QStringLiteral("กำลังบันทึก (40)......100 %")}));
            for (const QString &d : targets)
                QCOMPARE(count(d, QStringLiteral("select count(*) from maker where mk_cod='fixf0103'")), 1);
        }
        {
            // A failing database: Retry/Cancel titled with its number; Cancel leaves it and the
            // later ones untouched.
            test::ScriptedPrompt prompt;
            prompt.answers.enqueue(false);
            db.runSql(d12, QStringLiteral("RENAME TABLE maker TO maker_away;"));
            const SaveOutcome out = SaveDesign(targets, newDesign(QStringLiteral("fixf01"), QStringLiteral("FX-4"), QStringLiteral("สี่")), g, quiet());
            QVERIFY(!out.completed);
            QCOMPARE(prompt.shown.size(), 1);
            QCOMPARE(prompt.shown.first().kind, QStringLiteral("retry"));
            QVERIFY(prompt.lastTitle().endsWith(QStringLiteral(" 12")));
            QCOMPARE(count(db.company(), QStringLiteral("select count(*) from jobitem where ji_jobid='fixf0104'")), 1);
            QCOMPARE(count(d12, QStringLiteral("select count(*) from jobitem where ji_jobid='fixf0104'")), 0);
            QCOMPARE(count(d12, QStringLiteral("select jr_running from jobrunning where jr_type='fixf01'")), 3);
            QCOMPARE(count(d40, QStringLiteral("select count(*) from jobitem where ji_jobid='fixf0104'")), 0);
            db.runSql(d12, QStringLiteral("RENAME TABLE maker_away TO maker;"));
        }
        {
            // A taken id found at the save (another user was quicker) is reported, not overwritten.
            test::ScriptedPrompt prompt;
            prompt.answers.enqueue(false);
            Db::execute(d40, QStringLiteral("update jobrunning set jr_running=5 where jr_type='fixf01'"));
            DesignSave s = newDesign(QStringLiteral("fixf01"), QStringLiteral("FX-5"), QStringLiteral("ห้า"));
            const DesignText text = BuildDesignText(s, g, DesignId(s.jobTypeCode, 5));
            QCOMPARE(errorOf([&] { SaveNewDesignIn(d40, s, 5, text); }), err::DuplicateKey);
            // A database lacking an edited design (a design one company holds by itself; no
            // publish of it over these companies is unfinished) is passed over and named; the
            // databases after it are written.
            prompt.shown.clear();
            Db::executeAccount(QStringLiteral("delete from designpub where dj_jobid='fixf0104'"));
            s.addMode = false;
            s.designId = QStringLiteral("fixf0104");
            s.code = QStringLiteral("FX-4E");
            // Database 40 holds that design (the same origin: the publish that made it).
            Db::execute(d40, QStringLiteral("insert into jobitem (ji_no,ji_jobtype,ji_jobid,ji_jobcode,ji_source,ji_origin) "
                                            "values (9200,'fixf01','fixf0104','FX-4','',?)"),
                        {DesignOrigin(db.company(), QStringLiteral("fixf0104"))});
            const SaveOutcome out = SaveDesign({db.company(), d12, d40}, s, g, quiet());
            QVERIFY(out.completed);
            QCOMPARE(out.skipped, QStringList{d12});
            QCOMPARE(prompt.shown.size(), 0);
            QCOMPARE(count(d40, QStringLiteral("select count(*) from jobitem where ji_jobid='fixf0104' and ji_jobcode='FX-4E'")), 1);
            QCOMPARE(count(d12, QStringLiteral("select count(*) from jobitem where ji_jobid='fixf0104'")), 0);
            QCOMPARE(SkippedCompaniesText(out.skipped),
                     QStringLiteral("ไม่มีแบบงานนี้ในบริษัท %1 จึงข้ามไป ไม่ได้บันทึกที่บริษัทนั้น").arg(test::CompanyGroup::named(d12)));
        }
    }

    // Two desks publish a new design of one work type over the same companies at the same
    // moment, round after round: each save gets a number of its own in every company, none is
    // refused as taken (message 132 is kept for a code that is really stored).
    void concurrentPublishesGetNumbersOfTheirOwn()
    {
        test::TestDb db(true);
        const QString d12 = db.addCompany(QStringLiteral("00012"), true);
        const QStringList targets{db.company(), d12};
        GridModel grids[2];
        for (GridModel &g : grids) openInto(g, db.company(), QStringLiteral("fixf0101"), 1);
        QStringList ids, failures;
        QMutex lock;
        const int rounds = 6;
        for (int round = 0; round < rounds; ++round) {
            QSemaphore start;
            std::vector<QThread *> desks;
            for (int k = 0; k < 2; ++k)
                desks.push_back(QThread::create([&, k] {
                    start.acquire();
                    catalogue::ReplayOptions o;
                    o.showSavedMessage = false;
                    o.withRetry = false;
                    DesignSave s = newDesign(QStringLiteral("fixf01"), QStringLiteral("PAR%1-%2").arg(round).arg(k),
                                             QStringLiteral("โต๊ะ %1").arg(k));
                    try {
                        const SaveOutcome out = SaveDesign(targets, s, grids[k], o);
                        QMutexLocker l(&lock);
                        (out.completed ? ids : failures) << out.designId;
                    } catch (const QvError &e) {
                        QMutexLocker l(&lock);
                        failures << QStringLiteral("message %1").arg(e.number());
                    }
                }));
            for (QThread *t : desks) t->start();
            start.release(2);
            for (QThread *t : desks) {
                t->wait();
                delete t;
            }
            Db::closeAll();  // the desks' connections: a thread of the next round may get a finished one's id
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char(' '))));
        QCOMPARE(ids.size(), 2 * rounds);
        QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), 2 * rounds);
        for (const QString &d : targets) {
            QCOMPARE(count(d, QStringLiteral("select count(*) from jobitem where ji_jobcode like 'PAR%'")), 2 * rounds);
            QCOMPARE(count(d, QStringLiteral("select count(distinct mk_cod) from maker where mk_jobcode like 'PAR%'")), 2 * rounds);
        }
        QCOMPARE(count(Db::accountDbName(), QStringLiteral("select count(*) from designpub")), 0);
    }

    // Journal rows written before entries carried their company list: the upgrade gives them the
    // list of the companies they name, so a save over exactly those companies finishes them and a
    // save over others (here one of the companies by itself) leaves them be.
    void journalRowsOfAnEarlierVersion()
    {
        test::TestDb db(true);
        const QString d12 = db.addCompany(QStringLiteral("00012"), true);
        test::ScriptedPrompt prompt;
        GridModel g;
        openInto(g, db.company(), QStringLiteral("fixf0101"), 1);
        const SaveOutcome own = SaveDesign({db.company()}, newDesign(QStringLiteral("fixf01"), QStringLiteral("OLD-2"), QStringLiteral("เก่า")), g, quiet());
        QVERIFY(own.completed);
        for (const QString &d : {db.company(), d12})
            Db::executeAccount(QStringLiteral("insert into designpub (dj_jobid,dj_db,dj_jobtype,dj_jobcode,dj_mk3,dj_mk4,dj_mk5,"
                                              "dj_mk6,dj_mk7,dj_done) values (?,?,'fixf01','OLD-2',260,140,2,9,22,0)"),
                               {own.designId, d});
        const QString step = test::TestDb::sourcePath(QStringLiteral("schema/upgrade/account/0002-publish-journal-bound-to-its-companies.sql"));
        db.runFile(db.account(), step);
        db.runFile(db.account(), step);  // again: nothing changes
        const QString account = Db::accountDbName();
        QCOMPARE(count(account, QStringLiteral("select count(distinct dj_list) from designpub where dj_list<>''")), 1);
        DesignSave edit = newDesign(QStringLiteral("fixf01"), QStringLiteral("OLD-2"), QStringLiteral("เก่า"));
        edit.addMode = false;
        edit.designId = own.designId;
        QVERIFY(SaveDesign({db.company()}, edit, g, quiet()).completed);
        QCOMPARE(count(account, QStringLiteral("select count(*) from designpub")), 2);
        QCOMPARE(count(db.company(), QStringLiteral("select mk_3 from maker where mk_cod=?"), {own.designId}), 250);
        QVERIFY(SaveDesign({db.company(), d12}, edit, g, quiet()).completed);
        QCOMPARE(count(account, QStringLiteral("select count(*) from designpub")), 0);
        for (const QString &d : {db.company(), d12})
            QCOMPARE(count(d, QStringLiteral("select count(*) from maker where mk_cod=? and mk_3=260 and mk_7=22"), {own.designId}), 1);
        QCOMPARE(prompt.shown.size(), 0);
    }

    // A publish stopped at the first company holds its id in the journal though no company
    // stores it: another design drawn meanwhile gets the next number, and the first design saved
    // again (same work type and code) takes its own id everywhere, below the running number the
    // other design left, with the defaults of that save in every company.
    void publishHoldsItsNumber()
    {
        test::TestDb db(true);
        const QString d12 = db.addCompany(QStringLiteral("00012"), true);
        const QStringList targets{db.company(), d12};
        GridModel g;
        openInto(g, db.company(), QStringLiteral("fixf0101"), 1);
        const QString account = Db::accountDbName();
        test::ScriptedPrompt prompt;
        prompt.answers.enqueue(false);
        db.runSql(db.company(), QStringLiteral("RENAME TABLE maker TO maker_away;"));
        const SaveOutcome stopped = SaveDesign(targets, newDesign(QStringLiteral("fixf01"), QStringLiteral("FX-H"), QStringLiteral("ค้าง")), g, quiet());
        QVERIFY(!stopped.completed);
        db.runSql(db.company(), QStringLiteral("RENAME TABLE maker_away TO maker;"));
        for (const QString &d : targets)
            QCOMPARE(count(d, QStringLiteral("select count(*) from jobitem where ji_jobid=?"), {stopped.designId}), 0);
        QCOMPARE(count(account, QStringLiteral("select count(*) from designpub where dj_jobid=? and dj_done=0"), {stopped.designId}), 2);

        const SaveOutcome other = SaveDesign(targets, newDesign(QStringLiteral("fixf01"), QStringLiteral("FX-O"), QStringLiteral("อื่น")), g, quiet());
        QVERIFY(other.completed);
        QCOMPARE(other.designNo, stopped.designNo + 1);

        DesignSave again = newDesign(QStringLiteral("fixf01"), QStringLiteral("FX-H"), QStringLiteral("ค้าง"));
        again.pricing = {310, 160, 4, 12, 28};
        const SaveOutcome finished = SaveDesign(targets, again, g, quiet());
        QVERIFY(finished.completed);
        QCOMPARE(finished.designId, stopped.designId);
        for (const QString &d : targets) {
            QCOMPARE(count(d, QStringLiteral("select count(*) from jobitem where ji_jobcode='FX-H'")), 1);
            QCOMPARE(count(d, QStringLiteral("select jr_running from jobrunning where jr_type='fixf01'")), other.designNo);
            QCOMPARE(count(d, QStringLiteral("select count(*) from maker where mk_cod=? and mk_3=310 and mk_7=28"), {finished.designId}), 1);
        }
        QCOMPARE(count(account, QStringLiteral("select count(*) from designpub")), 0);
    }

    // A publish stopped at its second company while another desk saves a design of the same work
    // type there (a plain clerk in that company alone, a second maintainer over the same companies,
    // another group that shares the company): the number the journal holds stays the publish's, and
    // its Retry, a later save in the same window, or the design reopened and saved in edit mode
    // finishes it under its own id in every company; the other desk's design gets the next number.
    void stoppedPublishIsFinishedWhoeverSavedBetween_data()
    {
        QTest::addColumn<QString>("other");
        QTest::addColumn<QString>("finish");
        for (const char *other : {"plain clerk", "second maintainer", "another group"})
            for (const char *finish : {"retry", "later save", "edit mode"})
                QTest::addRow("%s, %s", other, finish) << QString::fromLatin1(other) << QString::fromLatin1(finish);
    }
    void stoppedPublishIsFinishedWhoeverSavedBetween()
    {
        QFETCH(QString, other);
        QFETCH(QString, finish);
        // One server and one group for every row: each row's designs take the next numbers.
        if (!raceDb_) {
            raceDb_ = std::make_unique<test::TestDb>(true);
            raceDb_->addCompany(QStringLiteral("00012"), true);
            raceDb_->addCompany(QStringLiteral("00013"), true);
        }
        test::TestDb &db = *raceDb_;
        const QString prefix = db.company().chopped(5);
        const QString d12 = prefix + QStringLiteral("00012"), d13 = prefix + QStringLiteral("00013");
        const QStringList targets{db.company(), d12};
        GridModel g;
        openInto(g, db.company(), QStringLiteral("fixf0101"), 1);
        const QString account = Db::accountDbName();
        const QString mineCode = QStringLiteral("MINE-%1").arg(QTest::currentDataTag()).left(60);
        const QString otherCode = QStringLiteral("OTHER-%1").arg(QTest::currentDataTag()).left(60);

        // The other desk saves when the publish has stopped at company 12 and asks Retry/Cancel.
        class Desk : public test::ScriptedPrompt {
        public:
            std::function<void()> between;
            bool retryCancel(const QString &text, const QString &title) override
            {
                if (between) std::exchange(between, nullptr)();
                return test::ScriptedPrompt::retryCancel(text, title);
            }
        } prompt;
        SaveOutcome otherSave;
        prompt.between = [&] {
            db.runSql(d12, QStringLiteral("RENAME TABLE maker_away TO maker;"));
            const QStringList where = other == QLatin1String("plain clerk")        ? QStringList{d12}
                                      : other == QLatin1String("second maintainer") ? targets
                                                                                    : QStringList{d12, d13};
            otherSave = SaveDesign(where, newDesign(QStringLiteral("fixf01"), otherCode, QStringLiteral("โต๊ะอื่น")), g, quiet());
        };
        prompt.answers.enqueue(finish == QLatin1String("retry"));
        db.runSql(d12, QStringLiteral("RENAME TABLE maker TO maker_away;"));
        DesignSave mine = newDesign(QStringLiteral("fixf01"), mineCode, QStringLiteral("ของเรา"));
        GroupPress press;  // the editor's, kept for its later save
        if (finish == QLatin1String("later save")) mine.press = &press;
        SaveOutcome out = SaveDesign(targets, mine, g, quiet());
        QVERIFY(otherSave.completed);
        QCOMPARE(otherSave.designNo, out.designNo + 1);
        if (finish == QLatin1String("retry")) {
            QVERIFY2(out.completed, qPrintable(prompt.lastText()));
        } else {
            QVERIFY(!out.completed);
            QCOMPARE(count(d12, QStringLiteral("select count(*) from jobitem where ji_jobid=?"), {out.designId}), 0);
            DesignSave again = mine;
            if (finish != QLatin1String("later save")) {
                again.addMode = false;
                again.designId = out.designId;
            }
            const SaveOutcome finished = SaveDesign(targets, again, g, quiet());
            QVERIFY2(finished.completed, qPrintable(prompt.lastText()));
            QCOMPARE(finished.designId, out.designId);
        }
        const ErrorText taken = errorText(err::DuplicateKey);
        for (const auto &m : prompt.shown) QVERIFY2(!m.text.startsWith(taken.message), qPrintable(m.text));
        for (const QString &d : targets) {
            QCOMPARE(count(d, QStringLiteral("select count(*) from jobitem where ji_jobid=? and ji_jobcode=?"), {out.designId, mineCode}), 1);
            QCOMPARE(count(d, QStringLiteral("select count(*) from maker where mk_cod=?"), {out.designId}), 1);
        }
        QCOMPARE(count(d12, QStringLiteral("select count(*) from jobitem where ji_jobcode=?"), {otherCode}), 1);
        QCOMPARE(count(d12, QStringLiteral("select count(*) from jobitem where ji_jobid=?"), {otherSave.designId}), 1);
        QCOMPARE(count(account, QStringLiteral("select count(*) from designpub where dj_jobid=?"), {out.designId}), 0);
    }

    // A work type with no number left names the company that is full.
    void fullWorkTypeNamesItsCompany()
    {
        test::TestDb db(true);
        const QString d12 = db.addCompany(QStringLiteral("00012"), true);
        Db::execute(d12, QStringLiteral("update jobrunning set jr_running=99 where jr_type='fixf01'"));
        GridModel g;
        openInto(g, db.company(), QStringLiteral("fixf0101"), 1);
        test::ScriptedPrompt prompt;
        RunOrShowError([&] { SaveDesign({db.company(), d12}, newDesign(QStringLiteral("fixf01"), QStringLiteral("FULL-1"), QStringLiteral("เต็ม")), g, quiet()); });
        QVERIFY2(prompt.lastText().contains(QStringLiteral("แบบงานของประเภท fixf01 ในบริษัท %1 เต็มแล้ว").arg(test::CompanyGroup::named(d12))),
                 qPrintable(prompt.lastText()));
        QCOMPARE(count(db.company(), QStringLiteral("select count(*) from jobitem where ji_jobcode='FULL-1'")), 0);
    }

    // With no chat token set on the desk, a maintainer's save tells nobody and shows no box.
    void noTokenNoNoticeNoBox()
    {
        test::ScriptedPrompt prompt;
        Settings s;
        QVERIFY(SendDesignNotice(s, QStringLiteral("ปรับปรุงแบบงานรหัส FX-3:ใหม่"), QByteArray("png"), QStringLiteral("a.png")));
        QCOMPARE(prompt.shown.size(), 0);
    }

    // Deleting row 3 of 10: the rows below move up and are renumbered, references stay as they
    // were (the save then refuses one to a line that no longer exists), an edit follows its piece.
    void rowCommands()
    {
        GridModel g;
        openInto(g, db_->company(), QStringLiteral("sl2s0101"), 1);
        RowEditState edit;
        QVERIFY(!BeginRowEdit(g, edit, 0, true));  // no row selected: nothing
        QCOMPARE(edit.editRow, 0);
        QVERIFY(BeginRowEdit(g, edit, 6, true));
        QCOMPARE(g.rowColor(6), QColor(255, 255, 0));
        QVERIFY(BeginRowEdit(g, edit, 8, true));
        QCOMPARE(edit.editedRows, (QList<int>{6, 8}));
        const QString formerFour = g.text(4, C::PieceDesc);
        g.setText(9, C::LengthRef, QStringLiteral("10"));
        DeleteDesignRow(g, edit, 3);
        QCOMPARE(DesignRowCount(g), 9);
        QCOMPARE(g.text(3, C::PieceDesc), formerFour);
        for (int r = 1; r <= 9; ++r) {
            QCOMPARE(g.text(r, C::RowNo), QString::number(r));
            QCOMPARE(g.text(r, C::LineSeq), QString::number(r));
        }
        QCOMPARE(edit.editRow, 7);
        QCOMPARE(g.rowColor(7), QColor(255, 255, 0));
        QCOMPARE(errorOf([&] { CheckDesignRows(g); }), err::InvalidValue);
        g.setText(8, C::LengthRef, QStringLiteral("00A"));
        CheckDesignRows(g);
        // Dragging row 2 down to 4 keeps references as numbers; the edit follows its piece.
        const QString formerTwo = g.text(2, C::PieceDesc);
        MoveDesignRow(g, edit, 2, 4);
        RenumberDesignRows(g);
        QCOMPARE(g.text(4, C::PieceDesc), formerTwo);
        QCOMPARE(g.text(4, C::RowNo), QStringLiteral("4"));
        QCOMPARE(edit.editRow, 7);
        MoveDesignRow(g, edit, 7, 1);
        QCOMPARE(edit.editRow, 1);
        MoveDesignRow(g, edit, 1, 7);
        RenumberDesignRows(g);
        DeleteDesignRow(g, edit, 7);  // the edited row itself: the edit ends
        QCOMPARE(edit.editRow, 0);
        QCOMPARE(errorOf([&] { DeleteLastDesignRow(g, edit, 3); }), err::TypeMismatch);
        DeleteLastDesignRow(g, edit, 8);
        QCOMPARE(DesignRowCount(g), 7);
        DeleteAllDesignRows(g, edit);
        QCOMPARE(DesignRowCount(g), 0);
        QCOMPARE(g.text(0, C::MaterialName), QStringLiteral("ชื่อวัสดุ"));
        QCOMPARE(ReferenceList(g, true).size(), 47);
        QCOMPARE(ReferenceList(g, false).size(), 11);
        QCOMPARE(ReferenceList(g, true).at(6), QStringLiteral("00G- ระบุขนาด/ระบุจำนวน"));
    }

    void cellEdits()
    {
        GridModel g;
        openInto(g, db_->company(), QStringLiteral("sl2s0101"), 1);
        g.setText(2, C::Logic2Name, QStringLiteral("หาร"));
        ApplyDesignCellEdit(g, 2, C::Logic2Name, QString());
        QCOMPARE(g.text(2, C::Logic2), QStringLiteral("/"));
        g.setText(2, C::LengthRefName, QStringLiteral("003- ( SL-3 วงกบข้าง )"));
        ApplyDesignCellEdit(g, 2, C::LengthRefName, QString());
        QCOMPARE(g.text(2, C::LengthRef), QStringLiteral("3"));
        QCOMPARE(g.text(2, C::LengthRefName), QStringLiteral("( SL-3 วงกบข้าง )"));
        g.setText(2, C::LengthRefName, QStringLiteral("01B- ความสูงบานชุดที่ 1"));
        ApplyDesignCellEdit(g, 2, C::LengthRefName, QString());
        QCOMPARE(g.text(2, C::LengthRef), QStringLiteral("01B"));
        g.setText(2, C::PieceDesc, QStringLiteral("ราง;ล่าง"));
        QCOMPARE(errorOf([&] { ApplyDesignCellEdit(g, 2, C::PieceDesc, QStringLiteral("รางล่าง")); }), err::InvalidValue);
        QCOMPARE(g.text(2, C::PieceDesc), QStringLiteral("รางล่าง"));
    }

    void noticeText()
    {
        const QDate day(2026, 12, 12);
        QVERIFY(DesignNoticeText(true, day, false, 7, QStringLiteral("FX-3"), QStringLiteral("ใหม่"))
                    .endsWith(QStringLiteral(" เพิ่มแบบงานใหม่ลำดับที่ 7 รหัส FX-3:ใหม่")));
        QCOMPARE(DesignNoticeText(false, day, false, 7, QStringLiteral("FX-3"), QStringLiteral("ใหม่")),
                 QStringLiteral("ปรับปรุงแบบงานรหัส FX-3:ใหม่"));
    }
    // The picture goes as a form with the token in the header only; a refusal and a silent
    // peer are failures.
    void noticePicture_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("ok");
        QTest::newRow("accepted") << int(test::HttpPeer::Mode::Accept) << true;
        QTest::newRow("refused") << int(test::HttpPeer::Mode::Refuse) << false;
        QTest::newRow("no answer") << int(test::HttpPeer::Mode::Silent) << false;
    }
    void noticePicture()
    {
        QFETCH(int, mode);
        QFETCH(bool, ok);
        test::HttpPeer peer{test::HttpPeer::Mode(mode)};
        const QString token = QStringLiteral("T0k3nT0k3nT0k3nT0k3nT0k3nT0k3nT0k3nT0k3nAB");
        const QByteArray picture = QByteArrayLiteral("\xFF\xD8\xFF\xE0 picture bytes");
        const NotifyResult r = PostNotifyPicture(peer.url(), token, picture, QStringLiteral("d.jpg"), 500);
        QCOMPARE(r.ok, ok);
        QVERIFY(!r.description.contains(token));
        QTRY_COMPARE(peer.requests, 1);
        QCOMPARE(peer.headers.value("authorization"), "Bearer " + token.toUtf8());
        QVERIFY(peer.body.contains("name=\"message\"\r\n\r\nImage"));
        QVERIFY(peer.body.contains("name=\"imageFile\""));
        QVERIFY(peer.body.contains(picture));
        QVERIFY(!peer.body.contains(token.toUtf8()));
    }
};

QTEST_GUILESS_MAIN(TstDesignStore)
#include "tst_designstore.moc"

// A key another desk took: every store that draws a key and writes a record under it tells the
// clerk with message 132 (the code or number is in the database already; nothing was stored),
// never with the message about design codes and aluminium specs, and leaves nothing of its own
// behind: no row, no wide column. The other desk's record stays as it stored it.
//
// The other desk's record comes between the store's draw and its write: for a save over the
// company databases, when the save reaches the database; for a store that draws and writes in one
// go, from another connection whose transaction is open while the store draws and commits while
// the store waits for its lock. A glass type draws its id under the lock of its number: an id a
// row holds already, under a number of its own, is passed over, never reported.
#include <QtTest>
#include <QElapsedTimer>
#include <QSemaphore>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <functional>
#include <utility>
#include <memory>
#include "base/Database.h"
#include "base/Errors.h"
#include "base/GridModel.h"
#include "base/NextKey.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "catalogue/CatalogueGroups.h"
#include "catalogue/CatalogueNames.h"
#include "catalogue/Colours.h"
#include "catalogue/GlassTables.h"
#include "catalogue/AluEditors.h"
#include "catalogue/PartEntry.h"
#include "catalogue/PartTable.h"
#include "catalogue/ProfileTables.h"
#include "catalogue/WideColumns.h"
#include "designs/CatalogueEntries.h"
#include "designs/ComposerDialogs.h"
#include "designs/DesignGrid.h"
#include "designs/DesignStore.h"
#include "support/CatalogueRows.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"
#include "support/OwnPress.h"

using namespace qv;
using namespace qv::catalogue;
using namespace qv::designs;

namespace {

// Another desk's transaction: its statements run at once; its commit waits until a transaction
// of the server waits for a lock (ours, for the rows just written), at most three seconds, less
// than the lock wait a store allows.
class OtherDesk {
public:
    OtherDesk(const Settings &server, const QString &db, const QStringList &statements)
    {
        thread_ = QThread::create([=, this] {
            {
                QSqlDatabase c = test::TestDb::otherWorkstation(server, QStringLiteral("otherdesk"), db);
                QSqlQuery q(c);
                bool ok = q.exec(QStringLiteral("start transaction"));
                for (const QString &s : statements)
                    ok = ok && q.exec(s);
                if (!ok)
                    error_ = q.lastError().text();
                holding_.release();
                QElapsedTimer waited;
                waited.start();
                while (waited.elapsed() < 3000) {
                    QSqlQuery w(c);
                    // Only a wait in this test's own database: the other tests share the server.
                    if (w.exec(QStringLiteral("select count(*) from information_schema.innodb_trx t join information_schema.processlist p "
                                              "on p.id=t.trx_mysql_thread_id where t.trx_state='LOCK WAIT' and p.db=database()"))
                        && w.next() && w.value(0).toInt() > 0)
                        break;
                    QThread::msleep(10);
                }
                q.exec(QStringLiteral("commit"));
                c.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("otherdesk"));
        });
        thread_->start();
        holding_.acquire();
    }
    ~OtherDesk()
    {
        thread_->wait();
        delete thread_;
    }
    const QString &error() const { return error_; }

private:
    QThread *thread_ = nullptr;
    QSemaphore holding_;
    QString error_;
};

struct Case {
    QStringList meanwhile;          // the other desk's statements, from its own connection
    std::function<void()> atTurn;   // or its record, stored when the save reaches the database
    std::function<void()> before;   // or a record stored before the save
    std::function<void()> save;     // the save as the window runs it, its failure shown
    QStringList trace;              // counts of what the save would have written
    QStringList wideTables;         // tables whose columns the save would have added
    QString othersRecord;           // counts the other desk's record: 1
    // The store draws the key again inside its transaction and stores its record under it (told
    // "saved" with the key it got), instead of refusing.
    bool drawnAgain = false;
};

QString two(qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

}  // namespace

class TstTakenKeys : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDb> db_;
    QString co_;

    QString value(const QString &sql) const { return Db::scalar(co_, sql).toString(); }
    qint64 largest(const QString &table, const QString &column) const
    {
        return LargestKey(co_, {.table = table, .column = column});
    }
    QString footprint(const Case &c) const
    {
        QStringList parts;
        for (const QString &sql : c.trace)
            parts << value(sql);
        for (const QString &table : c.wideTables)
            parts << ExistingColumns(co_, table).join(QLatin1Char(','));
        return parts.join(QLatin1Char('|'));
    }
    std::function<void()> atTurn_;
    // A window's options; the other desk stores its record as the save reaches the database.
    ReplayOptions options()
    {
        ReplayOptions o;
        o.progressWord = QStringLiteral("กำลังบันทึก (");
        o.progress = [this](int value, int, const QString &) {
            if (value == 1 && atTurn_)
                std::exchange(atTurn_, nullptr)();
        };
        return o;
    }

    Case caseOf(const QString &store)
    {
        const QString db = co_;
        Case c;
        if (store == QLatin1String("colour")) {
            const qint64 n = largest(QStringLiteral("alucolor"), QStringLiteral("ac_no")) + 1;
            c.meanwhile << QStringLiteral("insert into alucolor (ac_no,ac_id,ac_desc) values (%1,'%2','สีของโต๊ะข้าง')").arg(n).arg(two(n));
            c.save = [db] { RunOrShowError([&] { AddColour(db, QStringLiteral("สีทองแดง"), {3, 5}, 150, 150, 150, 150); }); };
            c.trace << QStringLiteral("select count(*) from alucolor where ac_desc='สีทองแดง'");
            c.wideTables << QStringLiteral("aluinfo") << QStringLiteral("alucost") << QStringLiteral("alustockm")
                         << QStringLiteral("partprice");
            c.othersRecord = QStringLiteral("select count(*) from alucolor where ac_no=%1 and ac_desc='สีของโต๊ะข้าง'").arg(n);
        } else if (store == QLatin1String("glass process")) {
            const qint64 n = largest(QStringLiteral("glsprocess"), QStringLiteral("gc_no")) + 1;
            const QString code = names::nextProcessCode(
                value(QStringLiteral("select gc_code from glsprocess order by gc_no desc limit 1")));
            c.meanwhile << QStringLiteral("insert into glsprocess (gc_no,gc_code,gc_desc) values (%1,'%2','ขัดมุม')").arg(n).arg(code);
            c.save = [db] { RunOrShowError([&] { AddGlassProcess(db, QStringLiteral("เจาะรูบานพับ"), 0); }); };
            c.trace << QStringLiteral("select count(*) from glsprocess where gc_desc='เจาะรูบานพับ'");
            c.wideTables << QStringLiteral("glsthick");
            c.othersRecord = QStringLiteral("select count(*) from glsprocess where gc_no=%1 and gc_desc='ขัดมุม'").arg(n);
        } else if (store == QLatin1String("group")) {
            const qint64 n = NextGroupNumber(db);
            c.atTurn = [db, n] {
                Db::execute(db, QStringLiteral("insert into alugroup (ag_no,ag_group,ag_desc) values (?,'P','มือจับ')"), {n});
            };
            c.save = [this, db] { SaveNewGroup({db}, QStringLiteral("F"), QStringLiteral("โครงฝ้าใหม่"), false, options()); };
            c.trace << QStringLiteral("select count(*) from alugroup where ag_desc='โครงฝ้าใหม่'");
            c.wideTables << QStringLiteral("aluinfo") << QStringLiteral("alucost") << QStringLiteral("alustockm");
            c.othersRecord = QStringLiteral("select count(*) from alugroup where ag_no=%1 and ag_desc='มือจับ'").arg(n);
        } else if (store == QLatin1String("profile")) {
            // The save draws the key; another desk stores a profile under it, with a number of
            // its own.
            auto rows = std::make_shared<std::vector<ProfileRow>>(1);
            ProfileRow &r = rows->front();
            r.code = QStringLiteral("SL-9");
            r.desc = QStringLiteral("เสากลางใหม่");
            r.length = 600;
            c.atTurn = [db, rows] {
                ProfileRow other = rows->front();
                other.no += 1;
                other.code = QStringLiteral("ZZ-1");
                other.desc = QStringLiteral("ของโต๊ะข้าง");
                test::InsertProfile(db, other);
            };
            c.save = [this, db, rows] {
                GroupPress press;
                SaveProfiles({db}, *rows, {}, options(), press);
            };
            c.trace << QStringLiteral("select count(*) from aluinfo where al_desc='เสากลางใหม่'")
                    << QStringLiteral("select count(*) from alucost where al_code='SL-9'")
                    << QStringLiteral("select count(*) from alustockm where al_code='SL-9'");
            c.drawnAgain = true;
            c.othersRecord = QStringLiteral("select count(*) from aluinfo where al_field='%1' and al_desc='ของโต๊ะข้าง'")
                                 .arg(test::NextProfileKey(db));
        } else if (store == QLatin1String("part")) {
            // The window draws the keys at the save; another desk stores a part under the
            // number, with a key of its own.
            auto save = std::make_shared<PartSave>();
            PartRow r;
            r.group = 1;
            r.desc = QStringLiteral("บานพับสแตนเลส");
            r.mainUnit = r.subUnit = QStringLiteral("ตัว");
            r.unitCount = r.subCount = 1;
            save->rows.push_back(r);
            AssignPartKeys({db}, save->rows);
            PartRow other = save->rows.front();
            other.field = QStringLiteral("%1").arg(other.field.toInt() + 1, 4, 10, QLatin1Char('0'));
            other.desc = QStringLiteral("กลอนของโต๊ะข้าง");
            c.atTurn = [db, other] { InsertPart(db, other); };
            c.save = [this, db, save] {
                GroupPress press;
                SaveParts({db}, *save, press, options());
            };
            c.trace << QStringLiteral("select count(*) from partprice where pt_desc='บานพับสแตนเลส'");
            c.drawnAgain = true;
            c.othersRecord = QStringLiteral("select count(*) from partprice where pt_no=%1 and pt_desc='กลอนของโต๊ะข้าง'")
                                 .arg(other.no);
        } else if (store == QLatin1String("design entry")) {
            const QString key = NextGroupKey({db});
            const qint64 n = largest(QStringLiteral("imggroup"), QStringLiteral("ig_no")) + 1;
            c.atTurn = [db, n, key] {
                Db::execute(db, QStringLiteral("insert into imggroup (ig_no,ig_key,ig_desc,ig_sort) values (?,?,'ประตูม้วน',?)"),
                            {n, key, n});
            };
            c.save = [this, db] { AddCatalogueGroup({db}, QStringLiteral("หน้าต่างบานเฟี้ยม"), QStringLiteral("0"), {}, options()); };
            c.trace << QStringLiteral("select count(*) from imggroup where ig_desc='หน้าต่างบานเฟี้ยม'");
            c.othersRecord = QStringLiteral("select count(*) from imggroup where ig_key='%1' and ig_desc='ประตูม้วน'").arg(key);
        } else if (store == QLatin1String("design option")) {
            const qint64 n = largest(QStringLiteral("xoption"), QStringLiteral("xp_no")) + 1;
            c.atTurn = [db, n] { Db::execute(db, QStringLiteral("insert into xoption (xp_no,xp_desc) values (?,'มุ้งลวด')"), {n}); };
            c.save = [this, db] { AddDesignOption({db}, QStringLiteral("กุญแจล็อก"), true, QStringLiteral("sl2s01"), options()); };
            c.trace << QStringLiteral("select count(*) from xoption where xp_desc='กุญแจล็อก'");
            c.othersRecord = QStringLiteral("select count(*) from xoption where xp_no=%1 and xp_desc='มุ้งลวด'").arg(n);
        } else {
            // A new design of a work type; another desk saves a design of the work type under the
            // number the save drew.
            const QString stored = value(QStringLiteral("select ji_jobid from jobitem order by ji_no limit 1"));
            const QString jobType = stored.left(6);
            const int n = NextDesignNo(db, jobType);
            auto grid = std::make_shared<GridModel>();
            LayoutDesignGrid(*grid);
            FillDesignGrid(*grid, OpenDesign(db, stored).records, OpenDesign(db, stored).ruleForm, 1, LoadDesignLists(db, jobType), CatalogueMaterialNames(db));
            DesignSave s;
            s.jobTypeCode = jobType;
            s.code = QStringLiteral("NEW-1");
            s.name = QStringLiteral("แบบใหม่");
            c.atTurn = [db, jobType, n] {
                Db::execute(db, QStringLiteral("update jobrunning set jr_running=? where jr_type=?"), {n, jobType});
            };
            c.save = [this, db, s, grid] { SaveDesign({db}, s, *grid, options()); };
            c.trace << QStringLiteral("select count(*) from jobitem") << QStringLiteral("select count(*) from maker");
            c.othersRecord = QStringLiteral("select count(*) from jobrunning where jr_type='%1' and jr_running=%2").arg(jobType).arg(n);
        }
        return c;
    }

private slots:
    void initTestCase()
    {
        db_ = std::make_unique<test::TestDb>(true);
        co_ = db_->company();
        App::instance().login.DataDbName = co_;
    }
    void cleanupTestCase() { db_.reset(); }

    void keyTakenIsReportedAsStoredAlready_data()
    {
        QTest::addColumn<QString>("store");
        for (const char *s : {"colour", "glass process", "group", "profile", "part", "design entry",
                              "design option", "design"})
            QTest::newRow(s) << QString::fromLatin1(s);
    }
    void keyTakenIsReportedAsStoredAlready()
    {
        QFETCH(QString, store);
        Case c = caseOf(store);
        const QString before = footprint(c);
        test::ScriptedPrompt prompt;
        atTurn_ = c.atTurn;
        if (c.before)
            c.before();
        if (c.meanwhile.isEmpty()) {
            c.save();
        } else {
            OtherDesk other(db_->settings(), co_, c.meanwhile);
            QVERIFY2(other.error().isEmpty(), qPrintable(other.error()));
            c.save();
        }
        QVERIFY(!atTurn_);  // the other desk's record came while the save ran
        QVERIFY(!prompt.shown.isEmpty());
        if (c.drawnAgain) {
            QVERIFY2(prompt.lastText().startsWith(errorText(err::Saved).message), qPrintable(prompt.lastText()));
            QCOMPARE(value(c.trace.first()), QStringLiteral("1"));
            QCOMPARE(value(c.othersRecord), QStringLiteral("1"));
            return;
        }
        const ErrorText taken = errorText(err::DuplicateKey);
        QCOMPARE(prompt.lastText(), taken.message);
        QVERIFY2(prompt.lastTitle().contains(taken.title), qPrintable(prompt.lastTitle()));
        QCOMPARE(footprint(c), before);
        QCOMPARE(value(c.othersRecord), QStringLiteral("1"));
    }

    // The id after the last glass type's is held already by an older row under another number:
    // the new type takes the next id nothing holds, and the older row stays as it was.
    void glassTypePassesAnIdHeldAlready()
    {
        const QString last = value(QStringLiteral("select gt_id from glstype order by gt_no desc limit 1"));
        const QString held = two(last.toInt() + 1);
        Db::execute(co_, QStringLiteral("insert into glstype (gt_no,gt_id,gt_desc) values (0,?,'กระจกเก่า')"), {held});
        test::ScriptedPrompt prompt;
        const GlassType added = AddGlassType(co_, QStringLiteral("กระจกลายผ้า"));
        QVERIFY(prompt.shown.isEmpty());
        QVERIFY2(added.id != held, qPrintable(added.id));
        QCOMPARE(value(QStringLiteral("select gt_desc from glstype where gt_id='%1'").arg(held)), QStringLiteral("กระจกเก่า"));
        QCOMPARE(value(QStringLiteral("select count(*) from glstype where gt_desc='กระจกลายผ้า'")), QStringLiteral("1"));
    }
};

QTEST_GUILESS_MAIN(TstTakenKeys)
#include "tst_takenkeys.moc"

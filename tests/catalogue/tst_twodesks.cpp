// Two desks adding to the catalogue at the same moment both draw the same next key. Each press of
// save stores exactly one record, none is lost, and "saved" is never said for a record that is
// not stored: the key another desk took meanwhile is drawn again inside the storing transaction
// and the clerk is told the key the record got. A save repeated after a cancel still stores its
// rows once, by what the window itself stored, not by the key.
#include <QtTest>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <QSemaphore>
#include <atomic>

#include "base/Database.h"
#include "base/Errors.h"
#include "base/Maintainer.h"
#include "base/SharedState.h"
#include "catalogue/AluEditors.h"
#include "base/WriteToken.h"
#include "catalogue/CatalogueKeys.h"
#include "catalogue/CatalogueNames.h"
#include "catalogue/Colours.h"
#include "catalogue/GlassCatalogue.h"
#include "catalogue/WideColumns.h"
#include "catalogue/PartEntry.h"
#include "catalogue/PartTable.h"
#include "catalogue/ProfileTables.h"
#include "catalogue/SaveLedger.h"
#include "catalogue/forms/frmAddPart.h"
#include "catalogue/forms/frmAddProfile.h"
#include "catalogue/forms/frmGlsProcess.h"
#include "sales/SaleSearch.h"
#include "support/Controls.h"
#include "support/PartWay.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"
#include "support/OwnPress.h"

using namespace qv;
using namespace qv::catalogue;
using qv::test::child;
using qv::test::ScriptedPrompt;

namespace {

const QString kSaved = QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์");

// One desk's press: the window's rows, keys drawn when its save began, stored through its press.
struct PartPress {
    PartSave save;
    GroupPress press;
};

PartRow plainPart(const QString &name)
{
    PartRow r;
    r.group = 1;
    r.desc = name;
    r.mainUnit = r.subUnit = QStringLiteral("ตัว");
    r.unitCount = r.subCount = 1;
    return r;
}

ProfileRow plainProfile(const QString &name)
{
    ProfileRow r;
    r.code = QStringLiteral("TD-1");
    r.desc = name;
    r.length = 600;
    r.group = 1;
    return r;
}

}  // namespace

class TestTwoDesks : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDb> db_;
    QString co_;

    int count(const QString &sql, const QVariantList &binds = {}) const { return Db::scalar(co_, sql, binds).toInt(); }

    ReplayOptions quiet() const
    {
        ReplayOptions o;
        o.withRetry = false;
        o.showSavedMessage = false;
        return o;
    }

    // One press of a desk: draws its keys when its save begins and stores. `between` runs after
    // the draw, before the store (the other desk's press comes there).
    ReplayResult pressPart(const QString &name, const std::function<void()> &between = {})
    {
        PartPress p;
        p.save.rows.push_back(plainPart(name));
        AssignPartKeys({co_}, p.save.rows);
        if (between)
            between();
        return SaveParts({co_}, p.save, p.press, quiet());
    }
    ReplayResult pressProfile(const QString &name, const std::function<void()> &between = {})
    {
        std::vector<ProfileRow> rows{plainProfile(name)};
        GroupPress press;
        // The first call draws; a save with nothing to write yet would store, so draw apart.
        press.drew(QString::number(DrawKeys({co_}, ProfileNumberColumn(), ProfileNumberRange(), 0, 1).front()));
        rows.front().field = DrawProfileKeys({co_}, 1).front();
        if (between)
            between();
        return SaveProfiles({co_}, rows, {}, quiet(), press);
    }

    // A desk of another connection waits for a lock this desk holds (a draw lock, a row or a table).
    bool otherDeskWaits() const
    {
        return count(QStringLiteral(
                   "select (select count(*) from information_schema.processlist where id<>connection_id() and "
                   "command='Query' and (state='User lock' or state like 'Waiting for%')) + "
                   "(select count(*) from information_schema.innodb_trx where trx_state='LOCK WAIT')"))
            > 0;
    }

    // This desk's add runs; at its commit (its key drawn, its columns added, its row written) the
    // other desk's add starts on a thread and connection of its own and runs until it has ended or
    // waits for this desk. Then this desk commits and the other desk finishes. Gives the other
    // desk's failure, empty when it stored.
    QString otherDeskAtMyCommit(const std::function<void()> &mine, const std::function<void()> &other)
    {
        std::atomic<bool> armed{true}, ended{false};
        QString failure;
        std::unique_ptr<QThread> desk;
        test::SetCommitHook([&] {
            if (!armed.exchange(false))
                return test::CommitFault::None;
            desk.reset(QThread::create([&] {
                try {
                    other();
                } catch (const QvError &e) {
                    failure = QStringLiteral("%1 %2").arg(e.number()).arg(e.detail());
                }
                ended = true;
            }));
            desk->start();
            while (!ended && !otherDeskWaits())
                QThread::msleep(10);
            return test::CommitFault::None;
        });
        mine();
        test::SetCommitHook({});
        if (desk)
            desk->wait();
        return desk ? failure : QStringLiteral("this desk never committed");
    }

private slots:
    void initTestCase()
    {
        db_ = std::make_unique<test::TestDb>(true);
        co_ = db_->company();
        App &app = App::instance();
        app.login.LoginName = QStringLiteral("desk");
        app.login.DataDbName = co_;
    }
    void cleanupTestCase() { db_.reset(); }

    // Both desks drew the key before either stored: the second is stored under a key of its own.
    void bothDrewTheSameKey_data()
    {
        QTest::addColumn<QString>("store");
        QTest::newRow("part") << "part";
        QTest::newRow("profile") << "profile";
    }
    void bothDrewTheSameKey()
    {
        QFETCH(QString, store);
        const bool part = store == QLatin1String("part");
        const QString a = store + QStringLiteral(" โต๊ะหนึ่ง"), b = store + QStringLiteral(" โต๊ะสอง");
        ScriptedPrompt prompt;
        ReplayResult first = ReplayResult::Cancelled;
        const auto otherDesk = [&] { first = part ? pressPart(a) : pressProfile(a); };
        const ReplayResult second = part ? pressPart(b, otherDesk) : pressProfile(b, otherDesk);
        QCOMPARE(first, ReplayResult::Completed);
        QCOMPARE(second, ReplayResult::Completed);
        const QString table = part ? QStringLiteral("partprice") : QStringLiteral("aluinfo");
        const QString desc = part ? QStringLiteral("pt_desc") : QStringLiteral("al_desc");
        QCOMPARE(count(QStringLiteral("select count(*) from %1 where %2=?").arg(table, desc), {a}), 1);
        QCOMPARE(count(QStringLiteral("select count(*) from %1 where %2=?").arg(table, desc), {b}), 1);
        if (!part) {
            QCOMPARE(count(QStringLiteral("select count(*) from alucost where al_field=(select al_field from aluinfo where al_desc=?)"), {b}), 1);
            QCOMPARE(count(QStringLiteral("select count(*) from alustockm where al_field=(select al_field from aluinfo where al_desc=?)"), {b}), 1);
        }
    }

    // A save of several profiles drew a run of keys and numbers; before it stores, another desk
    // stores a profile under one of the run's keys, or under one of its numbers (the first, one
    // inside, the last): the save's rows are drawn again and stored, the other desk's profile kept.
    void keyOfARunTakenMeanwhile_data()
    {
        QTest::addColumn<int>("at");
        QTest::addColumn<bool>("byNumber");
        for (const int at : {0, 2, 4})
            for (const bool byNumber : {false, true})
                QTest::addRow("%s %d", byNumber ? "number" : "key", at) << at << byNumber;
    }
    void keyOfARunTakenMeanwhile()
    {
        QFETCH(int, at);
        QFETCH(bool, byNumber);
        ScriptedPrompt prompt;
        const QString tag = QStringLiteral("ชุด %1 %2 ").arg(at).arg(byNumber);
        std::vector<ProfileRow> rows;
        for (int i = 0; i < 5; ++i)
            rows.push_back(plainProfile(tag + QString::number(i)));
        for (ProfileRow &r : rows) r.code.clear();
        GroupPress press;
        const qint64 first = DrawKeys({co_}, ProfileNumberColumn(), ProfileNumberRange(), 0, 5).front();
        press.drew(QString::number(first));
        const QStringList keys = DrawProfileKeys({co_}, 5);
        for (int i = 0; i < 5; ++i) rows[size_t(i)].field = keys[i];
        const QString otherKey = byNumber ? QStringLiteral("99%1").arg(at, 3, 10, QLatin1Char('0')) : keys[at];
        const qint64 otherNo = byNumber ? first + at : 30000 + at;
        Db::execute(co_, QStringLiteral("insert into aluinfo (al_no,al_field,al_desc) values (?,?,'ของโต๊ะอื่น')"), {otherNo, otherKey});
        QCOMPARE(SaveProfiles({co_}, rows, {}, quiet(), press), ReplayResult::Completed);
        QCOMPARE(count(QStringLiteral("select count(*) from aluinfo where al_field=? and al_no=? and al_desc='ของโต๊ะอื่น'"),
                       {otherKey, otherNo}),
                 1);
        QCOMPARE(count(QStringLiteral("select count(distinct al_field) from aluinfo where al_desc like ?"), {tag + QLatin1Char('%')}), 5);
        for (const ProfileRow &r : rows) {
            QVERIFY(r.field != otherKey);
            QVERIFY(r.no != otherNo);
        }
        Db::execute(co_, QStringLiteral("delete from aluinfo where al_desc='ของโต๊ะอื่น'"));
    }

    // Two desks pressing save at the same moment, again and again, from their own connections
    // (one pair of threads for every store: a connection belongs to its thread).
    void twoDesksAtOnce()
    {
        constexpr int Presses = 8;
        const QStringList stores{QStringLiteral("part"), QStringLiteral("profile")};
        ScriptedPrompt prompt;
        QSemaphore drawn[2];
        std::atomic<int> completed{0};
        QString failure[2];
        auto desk = [&](int me) {
            try {
                for (const QString &store : stores)
                    for (int i = 0; i < Presses; ++i) {
                        const QString name = QStringLiteral("%1 พร้อมกัน %2-%3").arg(store).arg(me).arg(i);
                        // Each desk draws, then waits for the other's draw: both hold the same key.
                        const auto meet = [&] {
                            drawn[1 - me].release();
                            drawn[me].acquire();
                        };
                        const ReplayResult r = store == QLatin1String("part") ? pressPart(name, meet) : pressProfile(name, meet);
                        completed += r == ReplayResult::Completed ? 1 : 0;
                    }
            } catch (const QvError &e) {
                failure[me] = QStringLiteral("%1 %2").arg(e.number()).arg(e.detail());
                drawn[1 - me].release(1000);
            }
        };
        QThread *t0 = QThread::create([&] { desk(0); });
        QThread *t1 = QThread::create([&] { desk(1); });
        t0->start();
        t1->start();
        t0->wait();
        t1->wait();
        delete t0;
        delete t1;
        QVERIFY2(failure[0].isEmpty() && failure[1].isEmpty(), qPrintable(failure[0] + failure[1]));
        QCOMPARE(completed.load(), 2 * Presses * int(stores.size()));
        QCOMPARE(count(QStringLiteral("select count(*) from partprice where pt_desc like ?"), {QStringLiteral("part พร้อมกัน %")}),
                 2 * Presses);
        QCOMPARE(count(QStringLiteral("select count(*) from aluinfo where al_desc like ?"), {QStringLiteral("profile พร้อมกัน %")}),
                 2 * Presses);
    }

    // A save cancelled after the first company stored its rows, pressed again: the first company
    // is passed over by what this save stored there, and a company where another desk took the
    // key meanwhile refuses it (132) instead of counting the other desk's part as ours.
    void repeatedSaveStoresOnce()
    {
        const QString second = db_->addCompany(QStringLiteral("00002"));
        PartPress p;
        p.save.rows.push_back(plainPart(QStringLiteral("ซ้ำหลังยกเลิก")));
        AssignPartKeys({co_, second}, p.save.rows);
        const QString key = p.save.rows.front().field;
        ScriptedPrompt prompt;
        // Another desk of the second company stores its own part under the key meanwhile, once the
        // first company has stored this one.
        ReplayOptions o = quiet();
        o.progressWord = QStringLiteral("กำลังบันทึก (");
        o.progress = [&](int value, int, const QString &) {
            if (value == 2)
                Db::execute(second, QStringLiteral("insert into partprice (pt_no,pt_field,pt_group,pt_desc) values (?,?,1,'ของโต๊ะข้าง')"),
                            {p.save.rows.front().no, key});
        };
        QCOMPARE(SaveParts({co_, second}, p.save, p.press, o), ReplayResult::Cancelled);
        o.progress = nullptr;
        QCOMPARE(count(QStringLiteral("select count(*) from partprice where pt_desc='ซ้ำหลังยกเลิก'")), 1);
        // Where it stands first, then the failure's own box, which no longer says it is not saved.
        QCOMPARE(prompt.shown.value(prompt.shown.size() - 2).text, test::StandsText(err::StandsPartWay, {co_}, {second}));
        QCOMPARE(prompt.lastText(), WithoutNotSavedClaim(errorText(err::DuplicateKey).message));
        // Pressed again once the other company's row is gone: the first company keeps one part.
        Db::execute(second, QStringLiteral("delete from partprice where pt_field=?"), {key});
        QCOMPARE(SaveParts({co_, second}, p.save, p.press, o), ReplayResult::Completed);
        QCOMPARE(count(QStringLiteral("select count(*) from partprice where pt_desc='ซ้ำหลังยกเลิก'")), 1);
        QCOMPARE(Db::scalar(second, QStringLiteral("select count(*) from partprice where pt_desc='ซ้ำหลังยกเลิก'")).toInt(), 1);
    }

    // The clerk's way: two windows open at two desks, each adds a row (both show the same next
    // key), each presses save. Both rows are stored under keys of their own.
    void twoWindowsEachPressSave_data() { bothDrewTheSameKey_data(); }
    void twoWindowsEachPressSave()
    {
        QFETCH(QString, store);
        const QString a = store + QStringLiteral(" หน้าต่างหนึ่ง"), b = store + QStringLiteral(" หน้าต่างสอง");
        ScriptedPrompt prompt;
        if (store == QLatin1String("part")) {
            frmAddPart one, two;
            for (frmAddPart *w : {&one, &two}) {
                QVERIFY(w->load());
                w->show();
                auto *group = child<QComboBox>(*w, QStringLiteral("cboProfile"));
                const int g = group->findText(QStringLiteral("อุปกรณ์ทั่วไป"));
                QVERIFY(g >= 0);
                group->setCurrentIndex(g);
                emit group->activated(g);
                child<QLineEdit>(*w, QStringLiteral("txtPart_0"))->setText(w == &one ? a : b);
                child<QLineEdit>(*w, QStringLiteral("txtPart_1"))->setText(QStringLiteral("1"));
                child<QLineEdit>(*w, QStringLiteral("txtPart_2"))->setText(QStringLiteral("1"));
                QTest::mouseClick(child<QPushButton>(*w, QStringLiteral("cmdAdd")), Qt::LeftButton);
            }
            const QString shown = one.mfgAddPart.text(one.mfgAddPart.rows() - 1, 0);
            QCOMPARE(two.mfgAddPart.text(two.mfgAddPart.rows() - 1, 0), shown);
            QTest::mouseClick(child<QPushButton>(one, QStringLiteral("OKButton")), Qt::LeftButton);
            QCOMPARE(prompt.lastText(), kSaved);
            QTest::mouseClick(child<QPushButton>(two, QStringLiteral("OKButton")), Qt::LeftButton);
            QVERIFY2(prompt.lastText().startsWith(kSaved), qPrintable(prompt.lastText()));
            const QString got = Db::scalar(co_, QStringLiteral("select pt_field from partprice where pt_desc=?"), {b}).toString();
            QVERIFY(!got.isEmpty() && got != shown);
            QCOMPARE(count(QStringLiteral("select count(*) from partprice where pt_desc=?"), {a}), 1);
            QCOMPARE(count(QStringLiteral("select count(*) from partprice where pt_desc=?"), {b}), 1);
        } else {
            frmAddProfile one(QStringLiteral("F")), two(QStringLiteral("F"));
            for (frmAddProfile *w : {&one, &two}) {
                w->show();
                child<QLineEdit>(*w, "txtProfile")->setText(w == &one ? a : b);
                child<QLineEdit>(*w, "txtLong")->setText(QStringLiteral("300"));
                child<QLineEdit>(*w, "txtAlCode")->setText(QStringLiteral("TW-1"));
                QTest::mouseClick(child<QPushButton>(*w, "cmdAddAlu"), Qt::LeftButton);
            }
            QCOMPARE(one.newKeys(), two.newKeys());
            const QString shown = *one.newKeys().cbegin();
            QTest::mouseClick(child<QPushButton>(one, "OKButton"), Qt::LeftButton);
            QCOMPARE(prompt.lastText(), kSaved);
            QTest::mouseClick(child<QPushButton>(two, "OKButton"), Qt::LeftButton);
            QVERIFY2(prompt.lastText().startsWith(kSaved), qPrintable(prompt.lastText()));
            const QString got = Db::scalar(co_, QStringLiteral("select al_field from aluinfo where al_desc=?"), {b}).toString();
            QVERIFY(!got.isEmpty() && got != shown);
            QCOMPARE(count(QStringLiteral("select count(*) from aluinfo where al_desc=?"), {a}), 1);
            QCOMPARE(count(QStringLiteral("select count(*) from aluinfo where al_desc=?"), {b}), 1);
        }
    }

    // Two desks adding a record that brings its own wide columns (named by the key drawn), the
    // second pressing while the first has drawn and added its columns: the second waits for the
    // first, then both are stored, each under its own key with its own columns.
    void addsWithColumnsAtOnce_data()
    {
        QTest::addColumn<QString>("store");
        QTest::newRow("glass process, at its window") << "process";
        QTest::newRow("colour") << "colour";
        QTest::newRow("thickness of a colour") << "thickness";
    }
    void addsWithColumnsAtOnce()
    {
        QFETCH(QString, store);
        ScriptedPrompt prompt;
        const QString a = store + QStringLiteral(" โต๊ะหนึ่งพร้อมคอลัมน์"), b = store + QStringLiteral(" โต๊ะสามพร้อมคอลัมน์");
        if (store == QLatin1String("process")) {
            frmGlsProcess window;
            window.show();
            child<QLineEdit>(window, "txtGlsProcess")->setText(a);
            const QString failure = otherDeskAtMyCommit(
                [&] { QTest::mouseClick(child<QPushButton>(window, "OKButton"), Qt::LeftButton); },
                [&] {
                    WriteToken token;
                    AddGlassProcessWithOwnColumn(co_, b, 0, token);
                });
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
            QCOMPARE(prompt.lastText(), kSaved);
            QStringList codes;
            for (const QString &desc : {a, b}) {
                codes << Db::scalar(co_, QStringLiteral("select gc_code from glsprocess where gc_desc=?"), {desc}).toString();
                QCOMPARE(count(QStringLiteral("select count(*) from glsprocess where gc_desc=?"), {desc}), 1);
                QVERIFY2(ColumnExists(co_, QStringLiteral("glsthick"), names::processPriceColumn(codes.back())), qPrintable(codes.back()));
            }
            QVERIFY(codes[0] != codes[1]);
        } else if (store == QLatin1String("colour")) {
            ColourRow mine, other;
            const QString failure = otherDeskAtMyCommit([&] { mine = AddColour(co_, a, {1}); },
                                                        [&] { other = AddColour(co_, b, {1}); });
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
            QVERIFY(mine.id != other.id);
            for (const ColourRow &c : {mine, other}) {
                QCOMPARE(count(QStringLiteral("select count(*) from alucolor where ac_id=? and ac_desc=?"), {c.id, c.desc}), 1);
                for (const WideColumn &w : names::colourColumns(c.id))
                    QVERIFY2(ColumnExists(co_, w.table, w.name), qPrintable(w.name));
            }
        } else {
            const ColourRow colour = AddColour(co_, a, {1});
            const QString failure = otherDeskAtMyCommit([&] { AddColourThickness(co_, colour.id, 4); },
                                                        [&] { AddColourThickness(co_, colour.id, 6); });
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
            const QStringList positions = ReadColourThicknesses(co_, colour.id).value_or(QString()).split(QLatin1Char(','));
            QVERIFY2(positions.contains(QStringLiteral("04")) && positions.contains(QStringLiteral("06")), qPrintable(positions.join(',')));
            for (const int position : {4, 6}) {
                const QString thickness = ThicknessIdsOfPositions(co_, QStringLiteral("%1").arg(position, 2, 10, QLatin1Char('0'))).front();
                for (const WideColumn &w : names::thicknessColumns(colour.id, thickness))
                    QVERIFY2(ColumnExists(co_, w.table, w.name), qPrintable(w.name));
            }
        }
    }

    // A note added to the counter sale's notes at two desks, both read before either saved:
    // both notes are kept.
    void notesFromTwoDesks()
    {
        const QString read = sales::ReadSaleNotes(co_, QStringLiteral("1"));
        sales::WriteSaleNotes(co_, QStringLiteral("1"), read + QStringLiteral("\nโต๊ะหนึ่ง: โทรหาลูกค้า"), read);
        const QString stored =
            sales::WriteSaleNotes(co_, QStringLiteral("1"), read + QStringLiteral("\nโต๊ะสอง: ของมาพรุ่งนี้"), read);
        QVERIFY2(stored.contains(QStringLiteral("โต๊ะหนึ่ง: โทรหาลูกค้า")) && stored.contains(QStringLiteral("โต๊ะสอง: ของมาพรุ่งนี้")),
                 qPrintable(stored));
        QCOMPARE(sales::ReadSaleNotes(co_, QStringLiteral("1")), stored);
    }
};

QTEST_MAIN(TestTwoDesks)
#include "tst_twodesks.moc"

// A save's claim of the versions its window read, for every kind of versioned record on the demo
// company: the records still at the versions read all move on and name the saving login; one saved
// at another desk since refuses the claim with 140 naming that desk, and nothing moves; a record
// gone refuses it with 3001, and nothing moves; a key named twice moves its record once. However
// many records a save claims, the claim asks the server the same number of times. A press whose own
// statements update the claimed records moves each of their versions on by one, however its write
// reaches them.
#include <QRegularExpression>
#include <QtTest>
#include <memory>

#include "base/ClaimedPress.h"
#include "base/Database.h"
#include "base/RecordVersion.h"
#include "support/TestDb.h"

using namespace qv;
using qv::test::TestDb;

namespace {

struct Stored {
    qint64 version = 0;
    QString savedBy;
    bool operator==(const Stored &) const = default;
};

}  // namespace

class TestRecordVersions : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    QString co;

    // The database keeping the kind's records: the company's, or the account database's.
    QString dbOf(const VersionedRecord &r) const { return r.inAccountDb ? db->account() : co; }
    // Keys of records of the table, in key order: the first `count`, or every one (count 0).
    QStringList keysOf(const VersionedRecord &r, int count)
    {
        Recordset rs;
        OpenRecordset(dbOf(r), rs,
                      QStringLiteral("select %1 from %2 order by %1%3")
                          .arg(r.keyColumn, r.table, count ? QStringLiteral(" limit %1").arg(count) : QString()));
        QStringList keys;
        for (; !rs.eof(); rs.moveNext())
            keys << rs.value(0).toString();
        return keys;
    }
    QHash<QString, Stored> stored(const VersionedRecord &r, const QStringList &keys)
    {
        QHash<QString, Stored> out;
        for (const QString &k : keys) {
            Recordset rs;
            OpenRecordset(dbOf(r), rs,
                          QStringLiteral("select %1,%2 from %3 where %4=?").arg(r.versionColumn(), r.savedByColumn(), r.table, r.keyColumn),
                          {k});
            if (!rs.eof())
                out.insert(k, {rs.value(0).toLongLong(), rs.value(1).toString()});
        }
        return out;
    }
    // The claim as a save makes it: in a transaction of its own, as `login`.
    QHash<QString, qint64> claim(const VersionedRecord &r, const QStringList &keys, const ReadVersions &read,
                                 const QString &login)
    {
        return RunTransaction(dbOf(r), [&] { return ClaimRecordVersions(dbOf(r), r.kind, keys, read, login); });
    }
    // A save of the records as stored now, at another desk.
    void savedElsewhere(const VersionedRecord &r, const QStringList &keys, const QString &login)
    {
        ReadVersions now;
        now.note(ReadRecordVersions(dbOf(r), r.kind, keys));
        claim(r, keys, now, login);
    }

private slots:
    void initTestCase()
    {
        TestDb::requireServer();
        db = std::make_unique<TestDb>(true);
        co = db->company();
    }

    void claims_data()
    {
        // By kind: a table keeping the versions of two kinds (a job and its pay schedule) is claimed
        // as each.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("scenario");
        for (const VersionedRecord &r : VersionedRecords())
            for (const char *scenario : {"all current", "one newer at another desk", "one gone", "a key twice"})
                QTest::newRow(qPrintable(r.kind + QStringLiteral(": ") + QLatin1String(scenario))) << r.kind << scenario;
    }
    void claims()
    {
        QFETCH(QString, kind);
        QFETCH(QString, scenario);
        const VersionedRecord &r = VersionedRecordOf(kind);
        // A kind of one record or few (the pay settings, the company's profiles, the logins) gets
        // records of the test's own.
        for (int n = keysOf(r, 3).size(); n < 3; ++n)
            Db::execute(dbOf(r),
                        QStringLiteral("insert into %1 (%2%3) values (?%4)")
                            .arg(r.table, r.keyColumn, r.table == QLatin1String("company") ? QStringLiteral(",cp_add") : QString(),
                                 r.table == QLatin1String("company") ? QStringLiteral(",''") : QString()),
                        {QString::number(7 + n)});
        const QStringList keys = keysOf(r, 3);
        QCOMPARE(keys.size(), 3);
        // Each record saved once before this desk reads it: versions that are not all the same.
        for (const QString &k : keys.mid(1))
            savedElsewhere(r, {k}, QStringLiteral("earlier"));
        ReadVersions read;
        read.note(ReadRecordVersions(dbOf(r), kind, keys));
        const QHash<QString, Stored> before = stored(r, keys);
        QStringList claimed = keys;
        if (scenario == QLatin1String("one newer at another desk")) {
            savedElsewhere(r, {keys[1]}, QStringLiteral("desk2"));
            try {
                claim(r, claimed, read, QStringLiteral("clerk"));
                QFAIL("claimed over another desk's save");
            } catch (const RecordChanged &e) {
                QCOMPARE(e.number(), err::RecordChangedElsewhere);
                QCOMPARE(e.login(), QStringLiteral("desk2"));
                QVERIFY(e.at().isValid());
            }
            QHash<QString, Stored> expected = before;
            expected[keys[1]] = {before[keys[1]].version + 1, QStringLiteral("desk2")};
            QCOMPARE(stored(r, keys), expected);
            return;
        }
        if (scenario == QLatin1String("one gone")) {
            claimed.insert(1, QStringLiteral("987654321"));
            try {
                claim(r, claimed, read, QStringLiteral("clerk"));
                QFAIL("claimed a record that is gone");
            } catch (const RecordGone &e) {
                QCOMPARE(e.number(), err::RecordNotFound);
                // Named as the clerk knows it: the record's kind in the program's own words, and its key.
                QVERIFY2(e.name().contains(QStringLiteral(" 987654321 ")), qPrintable(e.name()));
                QVERIFY2(!e.name().contains(QRegularExpression(QStringLiteral("[A-Za-z]"))), qPrintable(e.name()));
            }
            QCOMPARE(stored(r, keys), before);
            return;
        }
        if (scenario == QLatin1String("a key twice"))
            claimed << keys[0] << keys[2] << keys[0];
        const QHash<QString, qint64> got = claim(r, claimed, read, QStringLiteral("clerk"));
        QCOMPARE(got.size(), 3);
        const QHash<QString, Stored> after = stored(r, keys);
        for (const QString &k : keys) {
            QCOMPARE(got.value(k), before[k].version + 1);
            QCOMPARE(after[k], (Stored{before[k].version + 1, QStringLiteral("clerk")}));
        }
    }

    // A press of claimed part rows whose write updates them in one multi-row statement (which then
    // moves their versions itself), some of them only, none of them (a plain statement), or them
    // and a row it did not claim: each claimed row moves on by exactly one naming the login, the
    // window notes that version, and a row not claimed moves only when written, naming nobody.
    void pressMovesEachClaimedRowOnce_data()
    {
        QTest::addColumn<QString>("write");
        for (const char *write : {"every claimed row", "the first claimed row", "a plain statement", "a row not claimed too"})
            QTest::newRow(write) << QString::fromLatin1(write);
    }
    void pressMovesEachClaimedRowOnce()
    {
        QFETCH(QString, write);
        const VersionedRecord &r = VersionedRecordOf(QStringLiteral("partprice"));
        const QStringList keys = keysOf(r, 4);
        QCOMPARE(keys.size(), 4);
        const QStringList claimed = keys.mid(0, 3);
        ReadVersions read;
        read.note(ReadRecordVersions(co, r.table, keys));
        const QHash<QString, Stored> before = stored(r, keys);
        ChangeList edits;
        const QStringList written = write == QLatin1String("every claimed row")       ? claimed
                                    : write == QLatin1String("the first claimed row") ? claimed.mid(0, 1)
                                    : write == QLatin1String("a row not claimed too") ? keys
                                                                                      : QStringList();
        for (const QString &k : written)
            edits.record(k, QStringLiteral("pt_desc"), QStringLiteral("ตรวจ ") + k);
        StoreContent content;
        content << write;
        ClaimedPress press;
        PressClaimedRows(press, co, StoreKind::PartPrices, read, QStringLiteral("clerk"), [&]() -> std::optional<ClaimedRows> {
            std::vector<ChangeList::Batch> statements = edits.batches(r.table, r.keyColumn);
            if (written.isEmpty())
                statements.push_back({QStringLiteral("update partprice set pt_desc=concat('ตรวจ ',pt_field) where pt_field=?"), {claimed[0]}, 1});
            return ClaimedRows{r.table, claimed, content, [this, statements] {
                                   for (const ChangeList::Batch &b : statements)
                                       Db::execute(co, b.sql, b.binds);
                                   return int(statements.size());
                               },
                               {}};
        });
        const QHash<QString, Stored> after = stored(r, keys);
        for (const QString &k : claimed) {
            QCOMPARE(after[k], (Stored{before[k].version + 1, QStringLiteral("clerk")}));
            QCOMPARE(read.of(k), before[k].version + 1);
        }
        // A row not claimed keeps its version unless the press writes it: then its trigger moves it
        // (once), naming no desk.
        if (write == QLatin1String("a row not claimed too"))
            QCOMPARE(after[keys[3]], (Stored{before[keys[3]].version + 1, QString()}));
        else
            QCOMPARE(after[keys[3]].version, before[keys[3]].version);
    }

    // A claim of one record and one of every record of the table ask the server alike.
    void claimsAskTheServerAlikeForAnyNumberOfRecords()
    {
        const VersionedRecord &r = VersionedRecordOf(QStringLiteral("partprice"));
        const QStringList all = keysOf(r, 0);
        QVERIFY(all.size() > 20);
        const auto trips = [&](const QStringList &keys) {
            ReadVersions read;
            read.note(ReadRecordVersions(co, r.table, keys));  // as the window read them
            qint64 asked = 0;
            RunTransaction(co, [&] {
                const qint64 from = Db::roundTrips();
                ClaimRecordVersions(co, r.table, keys, read, QStringLiteral("clerk"));
                asked = Db::roundTrips() - from;
            });
            return asked;
        };
        QCOMPARE(trips(all), trips(all.mid(0, 1)));
    }
};

QTEST_MAIN(TestRecordVersions)
#include "tst_recordversions.moc"

// The versions are the server's: every record kind of the registry, written by another writer
// between a window's read and its save (a second desk's save, a counter sale's store, a price
// run's statement, another program's plain update), has moved on, and the window's save is refused
// with 140 naming that writer. A transaction that writes a record twice moves it once, and a
// column that is no part of a record (a number drawn, a job's pay schedule) moves no version of it.
#include <QtTest>
#include <algorithm>
#include "base/Database.h"
#include "base/RecordVersion.h"
#include "support/TestDb.h"

using namespace qv;

namespace {

const QString Key = QStringLiteral("99");  // short enough for every key column (a pay setting's is two characters)

// A column of the record's own that a writer changes: one its version moves for.
QString columnOf(const QString &db, const VersionedRecord &r)
{
    QStringList keys;
    for (const VersionedRecord &k : VersionedRecords())
        if (k.table == r.table)
            keys << k.keyColumn;
    Recordset rs;
    OpenRecordset(db, rs,
                  QStringLiteral("select column_name from information_schema.columns where table_schema=? and table_name=? and "
                                 "extra not like '%GENERATED%' and extra not like '%INVISIBLE%' and data_type in "
                                 "('varchar','char','int','tinyint','smallint','bigint','decimal','double') order by ordinal_position"),
                  {db, r.table});
    for (; !rs.eof(); rs.moveNext()) {
        const QString c = rs.value(0).toString();
        if (!keys.contains(c) && (r.changedBy.isEmpty() || r.changedBy.contains(c)))
            return c;
    }
    return {};
}

// The statement that changes the column of the record.
QString changeOf(const VersionedRecord &r, const QString &column, const QString &alias = {})
{
    const QString c = alias.isEmpty() ? column : alias + QLatin1Char('.') + column;
    const QString k = alias.isEmpty() ? r.keyColumn : alias + QLatin1Char('.') + r.keyColumn;
    return QStringLiteral("update %1%2 set %3=if(%3='7','8','7') where %4='%5'")
        .arg(r.table, alias.isEmpty() ? QString() : QLatin1Char(' ') + alias, c, k, Key);
}

}  // namespace

class TestVersionMoves : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDb> db;
    QString co;

    void makeRecords()
    {
        // One record of every versioned table, under each key its kinds go by.
        QString sql = QStringLiteral("SET SESSION sql_mode='';\n"), accountSql = sql;
        QStringList done;
        for (const VersionedRecord &r : VersionedRecords()) {
            if (done.contains(r.table))
                continue;
            done << r.table;
            QStringList keys;
            for (const VersionedRecord &k : VersionedRecords())
                if (k.table == r.table && !keys.contains(k.keyColumn))
                    keys << k.keyColumn;
            QStringList values;
            for (qsizetype i = 0; i < keys.size(); ++i)
                values << QLatin1Char('\'') + Key + QLatin1Char('\'');
            (r.inAccountDb ? accountSql : sql) += QStringLiteral("DELETE FROM %1 WHERE %2='%3';\nINSERT INTO %1 (%4) VALUES (%5);\n")
                       .arg(r.table, r.keyColumn, Key, keys.join(QLatin1Char(',')), values.join(QLatin1Char(',')));
        }
        db->runSql(co, sql);
        db->runSql(db->account(), accountSql);
    }

private slots:
    void initTestCase()
    {
        db = std::make_unique<test::TestDb>();
        co = db->company();
        makeRecords();
    }

    void everyVersionedTableHasItsTrigger()
    {
        QStringList named;
        Recordset rs;
        OpenRecordset(co, rs, QStringLiteral("select trigger_name from information_schema.triggers where trigger_schema in (?,?)"),
                      {co, db->account()});
        for (; !rs.eof(); rs.moveNext())
            named << rs.value(0).toString();
        for (const VersionedRecord &r : VersionedRecords())
            QVERIFY2(named.contains(VersionTriggerName(r.table)), qPrintable(r.table));
    }

    // Every kind × every other writer between the read and the save.
    void anotherWriterMovesTheVersion_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("writer");
        for (const VersionedRecord &r : VersionedRecords())
            for (const char *w : {"second desk", "counter sale", "price run", "another program"})
                QTest::addRow("%s, %s", qPrintable(r.kind), w) << r.kind << QString::fromLatin1(w);
    }
    void anotherWriterMovesTheVersion()
    {
        QFETCH(QString, kind);
        QFETCH(QString, writer);
        const VersionedRecord &r = VersionedRecordOf(kind);
        const QString here = r.inAccountDb ? db->account() : co;  // the books it is kept in
        const QString column = columnOf(here, r);
        QVERIFY2(!column.isEmpty(), qPrintable(r.table));
        const qint64 read = ReadRecordVersion(here, kind, Key);

        if (writer == QLatin1String("second desk")) {
            RunTransaction(here, [&] { ClaimRecordVersion(here, kind, Key, read, QStringLiteral("deskb")); });
        } else if (writer == QLatin1String("counter sale")) {
            // A store of its own that claims nothing, writing the row by an alias as a sale does.
            RunTransaction(here, [&] { Db::execute(here, changeOf(r, column, QStringLiteral("x"))); });
        } else if (writer == QLatin1String("price run")) {
            Db::execute(here, changeOf(r, column));  // a statement of its own, no transaction
        } else {
            db->runSql(here, changeOf(r, column) + QLatin1Char(';'));  // the mariadb client
        }
        QVERIFY(ReadRecordVersion(here, kind, Key) > read);

        // The window that read before it: refused, naming that writer, nothing moved.
        const qint64 now = ReadRecordVersion(here, kind, Key);
        try {
            RunTransaction(here, [&] { ClaimRecordVersion(here, kind, Key, read, QStringLiteral("deska")); });
            QFAIL("saved over another writer's change");
        } catch (const RecordChanged &e) {
            QCOMPARE(e.number(), err::RecordChangedElsewhere);
            if (writer == QLatin1String("second desk")) {
                QCOMPARE(e.login(), QStringLiteral("deskb"));
            } else {
                QCOMPARE(e.login(), QString());  // no desk's save: none named
                QVERIFY(e.at().isValid());
                QVERIFY2(SavedByText(e.login(), e.at()).startsWith(QStringLiteral("แก้ไขโดยรายการอื่น เมื่อ ")),
                         qPrintable(SavedByText(e.login(), e.at())));
            }
        }
        QCOMPARE(ReadRecordVersion(here, kind, Key), now);
    }

    // Another program's statement, its session at a zone of its own: the record is told changed at
    // the workshop's time (the zone the program pins its sessions to), not at the hour of the
    // other program's zone.
    void anotherProgramsChangeIsAtTheWorkshopsTime_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("zone");
        for (const VersionedRecord &r : VersionedRecords())
            for (const char *zone : {"+00:00", "-05:00", "SYSTEM"})
                QTest::addRow("%s, session at %s", qPrintable(r.kind), zone) << r.kind << QString::fromLatin1(zone);
    }
    void anotherProgramsChangeIsAtTheWorkshopsTime()
    {
        QFETCH(QString, kind);
        QFETCH(QString, zone);
        const VersionedRecord &r = VersionedRecordOf(kind);
        const QString here = r.inAccountDb ? db->account() : co;
        const qint64 read = ReadRecordVersion(here, kind, Key);
        db->runSql(here, QStringLiteral("SET SESSION time_zone='%1';\n%2;").arg(zone, changeOf(r, columnOf(here, r))));
        const QDateTime workshop = QDateTime::currentDateTime();  // the suite runs at the workshop's zone
        try {
            RunTransaction(here, [&] { ClaimRecordVersion(here, kind, Key, read, QStringLiteral("deska")); });
            QFAIL("saved over another program's change");
        } catch (const RecordChanged &e) {
            QVERIFY2(qAbs(e.at().secsTo(workshop)) <= 60,
                     qPrintable(e.at().toString(Qt::ISODate) + QStringLiteral(" told, the workshop's clock at ") + workshop.toString(Qt::ISODate)));
            QVERIFY2(SavedByText(e.login(), e.at()).endsWith(e.at().time().toString(QStringLiteral("HH:mm:ss"))),
                     qPrintable(SavedByText(e.login(), e.at())));
        }
    }

    // A row that is part of a record (a profile's stock row) moves the record's version whoever
    // writes it, once a transaction; the record's own save writing it after its claim is not met
    // as another's.
    void aPartsWriterMovesItsRecordsVersion_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("writer");
        for (const RecordPart &p : RecordParts())
            for (const char *w : {"counter sale", "another program", "the record's own save"})
                QTest::addRow("%s, %s", qPrintable(p.table), w) << p.table << QString::fromLatin1(w);
    }
    void aPartsWriterMovesItsRecordsVersion()
    {
        QFETCH(QString, table);
        QFETCH(QString, writer);
        const auto part = std::find_if(RecordParts().begin(), RecordParts().end(), [&](const RecordPart &p) { return p.table == table; });
        QVERIFY(part != RecordParts().end());
        db->runSql(co, QStringLiteral("SET SESSION sql_mode='';\nDELETE FROM %1 WHERE %2='%3';\nINSERT INTO %1 (%2) VALUES ('%3');\n")
                           .arg(table, part->keyColumn, Key));
        const QString column = Db::scalar(co, QStringLiteral("select column_name from information_schema.columns where table_schema=? and "
                                                             "table_name=? and column_name<>? and data_type in ('int','decimal') "
                                                             "order by ordinal_position limit 1"),
                                          {co, table, part->keyColumn})
                                   .toString();
        QVERIFY(!column.isEmpty());
        // Written by an alias, as a sale writes its stock rows.
        const QString change = QStringLiteral("update %1 x set x.%2=if(x.%2='7','8','7') where x.%3='%4'").arg(table, column, part->keyColumn, Key);
        const qint64 read = ReadRecordVersion(co, part->kind, Key);
        if (writer == QLatin1String("the record's own save")) {
            RunTransaction(co, [&] {
                ClaimRecordVersion(co, part->kind, Key, read, QStringLiteral("deska"));
                Db::execute(co, change);
            });
            QCOMPARE(ReadRecordVersion(co, part->kind, Key), read + 1);
            RunTransaction(co, [&] { ClaimRecordVersion(co, part->kind, Key, read + 1, QStringLiteral("deska")); });
            return;
        }
        if (writer == QLatin1String("counter sale"))
            RunTransaction(co, [&] {
                Db::execute(co, change);
                Db::execute(co, change);
            });
        else
            db->runSql(co, change + QLatin1Char(';'));
        QCOMPARE(ReadRecordVersion(co, part->kind, Key), read + 1);
        try {
            RunTransaction(co, [&] { ClaimRecordVersion(co, part->kind, Key, read, QStringLiteral("deska")); });
            QFAIL("saved over another writer's change of the record's part");
        } catch (const RecordChanged &e) {
            QCOMPARE(e.login(), QString());  // no desk's save: none named
        }
    }

    // A save writes its record after claiming it, and may write it again: the version it claimed
    // is the one it leaves, so the window's next save is not refused as another's.
    void aTransactionMovesAVersionOnce_data()
    {
        QTest::addColumn<QString>("kind");
        for (const VersionedRecord &r : VersionedRecords())
            QTest::newRow(qPrintable(r.kind)) << r.kind;
    }
    void aTransactionMovesAVersionOnce()
    {
        QFETCH(QString, kind);
        const VersionedRecord &r = VersionedRecordOf(kind);
        const QString here = r.inAccountDb ? db->account() : co;  // the books it is kept in
        const QString change = changeOf(r, columnOf(here, r));
        // A writer that moves the version by one itself, as a claim's own write does: a row moved
        // already in its transaction stays where that move left it all the same.
        const QString movesByOne = QStringLiteral("update %1 set %2=%2+1 where %3='%4'").arg(r.table, r.versionColumn(), r.keyColumn, Key);
        const qint64 read = ReadRecordVersion(here, kind, Key);
        qint64 claimed = 0;
        RunTransaction(here, [&] {
            claimed = ClaimRecordVersion(here, kind, Key, read, QStringLiteral("deska"));
            Db::execute(here, change);
            Db::execute(here, movesByOne);
            Db::execute(here, change);
        });
        QCOMPARE(claimed, read + 1);
        QCOMPARE(ReadRecordVersion(here, kind, Key), claimed);
        // Saved again from there: taken, and named as that desk's save.
        RunTransaction(here, [&] { ClaimRecordVersion(here, kind, Key, claimed, QStringLiteral("deska")); });
        QCOMPARE(ReadRecordVersion(here, kind, Key), claimed + 1);
        // A store that claims nothing and writes twice: moved once.
        RunTransaction(here, [&] {
            Db::execute(here, change);
            Db::execute(here, change);
        });
        QCOMPARE(ReadRecordVersion(here, kind, Key), claimed + 2);
        // The next statement of the same connection is no part of that transaction: it moves it.
        Db::execute(here, change);
        QCOMPARE(ReadRecordVersion(here, kind, Key), claimed + 3);
        // Nor are the two statements after it, each its own transaction: each moves it by one.
        Db::execute(here, movesByOne);
        Db::execute(here, movesByOne);
        QCOMPARE(ReadRecordVersion(here, kind, Key), claimed + 5);
    }

    // The job's snapshot, the column a job's save is about, moves the job's version when only it
    // changed (told by the digest the server keeps of it), and not its pay schedule's.
    void aJobsSnapshotMovesTheJobsVersion()
    {
        const qint64 job = ReadRecordVersion(co, QStringLiteral("job"), Key);
        const qint64 pay = ReadRecordVersion(co, QStringLiteral("pay schedule"), Key);
        db->runSql(co, QStringLiteral("update jobhist set jh_profile=concat(jh_profile,'|1;') where jh_no=%1;").arg(Key));
        QVERIFY(ReadRecordVersion(co, QStringLiteral("job"), Key) > job);
        QCOMPARE(ReadRecordVersion(co, QStringLiteral("pay schedule"), Key), pay);
    }

    // A number drawn is no change of the document's format; a job's pay schedule none of the job,
    // nor the job of its pay schedule.
    void columnsOfAnotherRecordMoveNoVersion_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("statement");
        QTest::newRow("number drawn") << "document format"
                                      << "update runningid set rn_running='QT-69-0001', rn_dig4='69', rn_period='2026' where rn_id=99";
        QTest::newRow("pay schedule saved") << "job" << "update jobhist set jh_payterm=jh_payterm+1, jh_status='2' where jh_no=99";
        QTest::newRow("job saved") << "pay schedule" << "update jobhist set jh_jobname=concat(jh_jobname,'x') where jh_no=99";
    }
    void columnsOfAnotherRecordMoveNoVersion()
    {
        QFETCH(QString, kind);
        QFETCH(QString, statement);
        const qint64 read = ReadRecordVersion(co, kind, Key);
        Db::execute(co, statement);
        QCOMPARE(ReadRecordVersion(co, kind, Key), read);
    }
};

QTEST_MAIN(TestVersionMoves)
#include "tst_versionmoves.moc"

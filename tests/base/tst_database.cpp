// The data-access contract against the real server: recordsets, bound values, identifiers,
// transactions, error numbers.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSqlQuery>
#include <QThread>
#include <QtTest>
#include "support/ErrorOf.h"
#include "base/Database.h"
#include "base/NamedMessage.h"
#include "base/DocumentNumber.h"
#include "base/Errors.h"
#include "base/Grid.h"
#include "base/Statements.h"
#include "support/ScriptedPrompt.h"
#include "support/PlainTransaction.h"
#include "support/RowUpdate.h"
#include "support/TestDb.h"

using namespace qv;
using qv::test::errorOf;
using qv::test::TestDb;

class TestDatabase : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    QString co;

private slots:
    void initTestCase() {
        db = std::make_unique<TestDb>();
        co = db->company();
        db->runSql(co, QStringLiteral("create table t (id int primary key, name varchar(80) null, pic longblob null, "
                                      "amount decimal(19,4) null, note longtext null)"));
    }
    void init() { Db::execute(co, QStringLiteral("delete from t")); }

    void recordsetReopensOnTheSameObject() {
        Db::execute(co, QStringLiteral("insert into t (id,name) values (1,'a'),(2,'b'),(3,'c')"));
        Recordset rs;
        OpenRecordset(co, rs, QStringLiteral("select * from t order by id"));
        QCOMPARE(rs.recordCount(), 3);
        rs.moveLast();
        QCOMPARE(rs.text(QStringLiteral("name")), QStringLiteral("c"));
        // The same object takes the next query; the old rows are gone.
        OpenRecordset(co, rs, QStringLiteral("select name from t where id=?"), {2});
        QVERIFY(rs.isOpen());
        QCOMPARE(rs.recordCount(), 1);
        QCOMPARE(rs.text(QStringLiteral("name")), QStringLiteral("b"));
        QCOMPARE(rs.fieldCount(), 1);
        rs.moveNext();
        QVERIFY(rs.eof());
        QCOMPARE(errorOf([&] { rs.value(0); }), err::NoCurrentRow);
        rs.close();
        QCOMPARE(errorOf([&] { rs.moveFirst(); }), err::ObjectClosed);
    }

    // Several whole reads in one round trip, each into its own recordset; a later read the server
    // refuses is an error like any statement's, and the connection goes on answering.
    void severalReadsInOneRoundTrip() {
        Db::execute(co, QStringLiteral("insert into t (id,name) values (1,'a'),(2,'b')"));
        std::vector<Recordset> read;
        const qint64 before = Db::roundTrips();
        OpenRecordsets(co, read, {QStringLiteral("select name from t order by id desc"),
                                  QStringLiteral("select id from t where id > 5"), QStringLiteral("select 7 as n")});
        QCOMPARE(Db::roundTrips() - before, 1);
        QCOMPARE(read.size(), size_t(3));
        QCOMPARE(read[0].recordCount(), 2);
        QCOMPARE(read[0].text(QStringLiteral("name")), QStringLiteral("b"));
        QVERIFY(read[1].eof());
        QCOMPARE(read[2].value(QStringLiteral("n")).toInt(), 7);

        QCOMPARE(errorOf([&] { OpenRecordsets(co, read, {QStringLiteral("select 1"), QStringLiteral("select * from no_such_table"),
                                                          QStringLiteral("select 2")}); }),
                 err::StatementFailed);
        QCOMPARE(Db::scalar(co, QStringLiteral("select count(*) from t")).toInt(), 2);
        // Only reads, one statement each: nothing else travels with them.
        for (const QString &sql : {QStringLiteral("select 1; delete from t"), QStringLiteral("delete from t")})
            QCOMPARE(errorOf([&] { OpenRecordsets(co, read, {QStringLiteral("select 1"), sql}); }), err::InvalidValue);
        QCOMPARE(Db::scalar(co, QStringLiteral("select count(*) from t")).toInt(), 2);
    }

    // A recordset holds each value as the driver reads it, whatever the column: the same kind and
    // the same value, a NULL as the driver's null of the column's kind, digits at their extremes,
    // texts and bytes of every length.
    void everyColumnReadsAsTheDriverDoes_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("values");  // each inserted, then a NULL
        QTest::newRow("tinyint") << "tinyint" << "-128;127;0";
        QTest::newRow("tinyint unsigned") << "tinyint unsigned" << "0;255";
        QTest::newRow("smallint") << "smallint" << "-32768;32767";
        QTest::newRow("smallint unsigned") << "smallint unsigned" << "65535";
        QTest::newRow("mediumint") << "mediumint" << "-8388608;16777215/2";
        QTest::newRow("int") << "int" << "-2147483648;2147483647;0";
        QTest::newRow("int unsigned") << "int unsigned" << "4294967295;0";
        QTest::newRow("bigint") << "bigint" << "-9223372036854775808;9223372036854775807";
        QTest::newRow("bigint unsigned") << "bigint unsigned" << "18446744073709551615;0";
        QTest::newRow("decimal") << "decimal(19,4)" << "-12.5;0;123456789012345.1234";
        QTest::newRow("double") << "double" << "0.1;-1e300;3";
        QTest::newRow("float") << "float" << "0.1;-2.5";
        QTest::newRow("varchar") << "varchar(80)" << "'';' ก ';'a\\'b'";
        QTest::newRow("char") << "char(3)" << "'';'ab'";
        QTest::newRow("longtext") << "longtext" << "repeat('ไทย',5000);''";
        QTest::newRow("longblob") << "longblob" << "x'00ff10';''";
        QTest::newRow("varbinary") << "varbinary(8)" << "x'0001'";
        QTest::newRow("date") << "date" << "'2026-12-15';'0000-00-00'";
        QTest::newRow("datetime") << "datetime" << "'2026-12-15 18:30:01'";
        QTest::newRow("time") << "time" << "'18:30:01';'-01:00:00'";
        QTest::newRow("timestamp") << "timestamp null" << "'2026-12-15 18:30:01'";
        QTest::newRow("year") << "year" << "2026";
        QTest::newRow("bit") << "bit(3)" << "b'101';0";
        QTest::newRow("enum") << "enum('a','ข')" << "'ข'";
        QTest::newRow("computed") << "int" << "1+1";
    }
    void everyColumnReadsAsTheDriverDoes() {
        QFETCH(QString, column);
        QFETCH(QString, values);
        QString script = QStringLiteral("drop table if exists kinds; set sql_mode=''; "
                                        "create table kinds (n int auto_increment primary key, v %1 null);").arg(column);
        const QStringList rows = values.split(QLatin1Char(';')) << QStringLiteral("NULL");
        for (const QString &v : rows)
            script += QStringLiteral("insert into kinds (v) values (%1);").arg(v);
        db->runSql(co, script);
        const QString select = QStringLiteral("select v, n, v as again from kinds order by n");
        std::vector<QVariantList> driver;
        {
            QSqlQuery q(Db::connection(co));
            QVERIFY(q.exec(select));
            while (q.next())
                driver.push_back({q.value(0), q.value(1), q.value(2)});
        }
        Recordset one;
        OpenRecordset(co, one, select);
        std::vector<Recordset> several;
        OpenRecordsets(co, several, {QStringLiteral("select 1"), select});
        for (const Recordset *rs : {&one, &several[1]}) {
            QCOMPARE(rs->rows().size(), driver.size());
            for (size_t r = 0; r < driver.size(); ++r)
                for (int c = 0; c < 3; ++c) {
                    const QVariant &mine = rs->rows()[r][c], &theirs = driver[r][c];
                    QCOMPARE(mine.metaType(), theirs.metaType());
                    QCOMPARE(mine.isNull(), theirs.isNull());
                    QCOMPARE(mine, theirs);
                }
        }
        db->runSql(co, QStringLiteral("drop table kinds"));
    }

    // A field is found by its name as the driver's record finds it: letter case ignored, the first
    // of two columns whose names differ only in case, a table's column by "table.column", an alias
    // with a dot in it, and no column for a name the read has not.
    void fieldsAreFoundByNameAsTheDriverFindsThem_data() {
        QTest::addColumn<QString>("name");
        for (const char *name : {"id", "ID", "Id", "kind", "KIND", "Kind", "amount", "t.amount", "T.AMOUNT", "a.b", "A.B",
                                 "t.kind", "x.id", "note", "", "ก"})
            QTest::newRow(*name ? name : "empty") << QString::fromUtf8(name);
    }
    void fieldsAreFoundByNameAsTheDriverFindsThem() {
        QFETCH(QString, name);
        Db::execute(co, QStringLiteral("insert into t (id,name,amount) values (1,'a',2.5)"));
        const QString select = QStringLiteral("select t.id, name as Kind, id as kind, amount, 7 as `a.b` from t");
        QSqlQuery q(Db::connection(co));
        QVERIFY(q.exec(select));
        const int driver = q.record().indexOf(name);
        Recordset rs;
        OpenRecordset(co, rs, select);
        QCOMPARE(rs.fieldIndex(name), driver);
        if (driver < 0)
            QCOMPARE(errorOf([&] { rs.value(name); }), err::InvalidArgument);
        else
            QCOMPARE(rs.value(name), rs.value(driver));
    }

    void emptyResultIsAtEndOfFile() {
        Recordset rs;
        OpenRecordset(co, rs, QStringLiteral("select * from t where id=?"), {42});
        QVERIFY(rs.isOpen());
        QVERIFY(rs.eof());
        QCOMPARE(rs.recordCount(), 0);
        QCOMPARE(errorOf([&] { rs.text(QStringLiteral("name")); }), err::NoCurrentRow);
    }

    void nullReadsAreErrorsUnlessAsked() {
        Db::execute(co, QStringLiteral("insert into t (id) values (7)"));
        Recordset rs;
        OpenRecordset(co, rs, QStringLiteral("select * from t"));
        QVERIFY(rs.isNull(QStringLiteral("name")));
        QCOMPARE(errorOf([&] { rs.text(QStringLiteral("name")); }), err::NullValue);
        QCOMPARE(errorOf([&] { rs.number(QStringLiteral("amount")); }), err::NullValue);
        QCOMPARE(rs.textOr(QStringLiteral("name"), QStringLiteral("-")), QStringLiteral("-"));
        QCOMPARE(rs.numberOr(QStringLiteral("amount"), 1.5), 1.5);
        QCOMPARE(errorOf([&] { rs.value(QStringLiteral("nosuch")); }), err::InvalidArgument);
    }

    // A text goes into its statement escaped by the client library for the connection, which
    // also knows whether the server reads a backslash as an escape, and a long one (the "long"
    // rows) bound to a statement the server prepares: whatever the text holds and whichever way
    // the server reads, it is one value, stored byte for byte as typed.
    void typedTextIsStoredUnchanged_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("noBackslashEscapes");
        QString longText;
        for (int i = 0; i < 20000; ++i) longText += QStringLiteral("ก'\\\"?;-- ") + QString::number(i);
        const QList<std::pair<const char *, QString>> texts{
            {"apostrophe", QStringLiteral("O'Brien's ' or '1'='1")},
            {"backslash", QStringLiteral("C:\\temp\\'x\\")},
            {"backslash before the quote", QStringLiteral("\\'); delete from t; -- ")},
            {"thai", QStringLiteral("บานเลื่อน 2 ช่อง \"พิเศษ\"")},
            {"beyond the basic plane", QStringLiteral("กระจก \U0001F600'\\ \U00020000")},
            {"statement", QStringLiteral("x'); drop table t; --")},
            {"control characters", QStringLiteral("a") + QChar(0) + QStringLiteral("\n\r\t") + QChar(26) + QStringLiteral("b")},
            {"placeholder and comment", QStringLiteral("? /* ? */ # ?")},
            {"long", longText},
        };
        for (const bool mode : {false, true})
            for (const auto &[name, text] : texts)
                QTest::addRow("%s%s", name, mode ? ", no backslash escapes" : "") << text << mode;
    }
    void typedTextIsStoredUnchanged() {
        QFETCH(QString, text);
        QFETCH(bool, noBackslashEscapes);
        if (noBackslashEscapes)
            Db::execute(co, QStringLiteral("set session sql_mode=concat(@@sql_mode,',NO_BACKSLASH_ESCAPES')"));
        const auto modeBack = qScopeGuard([&] {
            Db::execute(co, QStringLiteral("set session sql_mode=replace(@@sql_mode,'NO_BACKSLASH_ESCAPES','')"));
        });
        Db::execute(co, QStringLiteral("insert into t (id,name,note) values (?,?,?)"), {1, text.left(80), text});
        Recordset rs;
        OpenRecordset(co, rs, QStringLiteral("select name,note,hex(note) as bytes from t where note=? and name=?"), {text, text.left(80)});
        QCOMPARE(rs.recordCount(), 1);
        QCOMPARE(rs.text(QStringLiteral("name")), text.left(80));
        QCOMPARE(rs.text(QStringLiteral("note")), text);
        QCOMPARE(rs.text(QStringLiteral("bytes")).toLatin1(), text.toUtf8().toHex().toUpper());
        QCOMPARE(Db::scalar(co, QStringLiteral("select count(*) from t")).toInt(), 1);
    }

    // A statement with values is one request: the server prepares nothing, however long a value
    // (a large job's snapshot, a picture). Every kind of value keeps its value, and a '?' inside a
    // quoted text is no placeholder.
    void valuesGoWithTheirStatementInOneRequest() {
        const auto prepared = [&] {
            return Db::scalar(co, QStringLiteral("select variable_value from information_schema.session_status "
                                                 "where variable_name='COM_STMT_PREPARE'")).toLongLong();
        };
        const qint64 before = prepared();
        QByteArray bytes;
        for (int i = 0; i < 256; ++i) bytes += char(i);
        const QString text = QStringLiteral("a") + QChar(0) + QStringLiteral("b' \\ ? ก");
        Db::execute(co, QStringLiteral("insert into t (id,name,pic,amount) values (?,?,?,?)"), {7, text, bytes, 0.1 + 0.2});
        Recordset rs;
        OpenRecordset(co, rs, QStringLiteral("select name,pic,amount,'?' as mark,? as big,? as tiny,? as day from t where id=?"),
                      {qint64(9007199254740993), 1e-300, QDate(2569, 12, 31), 7});
        QCOMPARE(rs.text(QStringLiteral("name")), text);
        QCOMPARE(rs.bytes(QStringLiteral("pic")), bytes);
        QCOMPARE(rs.number(QStringLiteral("amount")), 0.3);
        QCOMPARE(rs.text(QStringLiteral("mark")), QStringLiteral("?"));
        QCOMPARE(rs.value(QStringLiteral("big")).toLongLong(), qint64(9007199254740993));
        QCOMPARE(rs.number(QStringLiteral("tiny")), 1e-300);
        QCOMPARE(rs.value(QStringLiteral("day")).toDate(), QDate(2569, 12, 31));
        QCOMPARE(prepared(), before);
        // Long values: a text and bytes each far past a page of text, sent in the same one request.
        const QString longText = QString(40000, QChar(0x0E01)) + text;
        const QByteArray longBytes = bytes.repeated(300);
        const qint64 trips = Db::roundTrips();
        Db::execute(co, QStringLiteral("update t set note=?, pic=? where id=?"), {longText, longBytes, 7});
        QCOMPARE(Db::roundTrips() - trips, 1);
        QCOMPARE(prepared(), before);
        OpenRecordset(co, rs, QStringLiteral("select note,pic from t where id=? and note=?"), {7, longText});
        QCOMPARE(rs.text(QStringLiteral("note")), longText);
        QCOMPARE(rs.bytes(QStringLiteral("pic")), longBytes);
        QCOMPARE(prepared(), before);
        // The server's own reading of a placeholder: none in a comment.
        OpenRecordset(co, rs, QStringLiteral("select ? as a -- it's ?\n, ? /* ? isn't */ as b # ?\n, ? as c"), {1, 2, 3});
        QCOMPARE(rs.value(QStringLiteral("a")).toInt() * 100 + rs.value(QStringLiteral("b")).toInt() * 10 + rs.value(QStringLiteral("c")).toInt(), 123);
        // As many values as placeholders, or nothing is sent.
        QCOMPARE(errorOf([&] { Db::execute(co, QStringLiteral("update t set name=? where id=?"), {QStringLiteral("x")}); }),
                 err::InvalidValue);
        QCOMPARE(Db::scalar(co, QStringLiteral("select name from t where id=7")).toString(), text);
    }

    // Writes sent together are one request: each statement takes its own values in order and
    // counts its own rows; the first the server refuses stops those after it and is thrown as a
    // statement sent alone is, and one that reads has no place among them.
    void writesGoTogetherInOneRequest() {
        const qint64 trips = Db::roundTrips();
        const std::vector<qint64> rows = ExecuteAll(co, {
            {QStringLiteral("insert into t (id,name) values (?,?),(?,?)"), {1, QStringLiteral("a;b"), 2, QStringLiteral("c'?")}},
            {QStringLiteral("update t set amount=? where id in (?,?,?)"), {1.5, 1, 2, 3}},
            {QStringLiteral("delete from t where id=?"), {9}},
        });
        QCOMPARE(Db::roundTrips() - trips, 1);
        QCOMPARE(rows, (std::vector<qint64>{2, 2, 0}));
        QCOMPARE(Db::scalar(co, QStringLiteral("select group_concat(id,name,cast(amount as double) order by id) from t")).toString(),
                 QStringLiteral("1a;b1.5,2c'?1.5"));
        // The second refused (a key stored already): the first stays, the third never ran.
        QCOMPARE(errorOf([&] {
                     ExecuteAll(co, {{QStringLiteral("update t set name=? where id=?"), {QStringLiteral("x"), 1}},
                                     {QStringLiteral("insert into t (id) values (?)"), {2}},
                                     {QStringLiteral("delete from t"), {}}});
                 }),
                 err::DuplicateKey);
        QCOMPARE(Db::scalar(co, QStringLiteral("select group_concat(name order by id) from t")).toString(), QStringLiteral("x,c'?"));
        // A text past its column after the first: message 100 naming the column, as alone.
        try {
            ExecuteAll(co, {{QStringLiteral("delete from t where id=?"), {9}},
                            {QStringLiteral("update t set name=? where id=?"), {QString(81, QLatin1Char('x')), 1}}});
            QFAIL("a text past its column was stored");
        } catch (const NamedError &e) {
            QCOMPARE(e.column(), QStringLiteral("name"));
        }
        QCOMPARE(errorOf([&] { ExecuteAll(co, {{QStringLiteral("delete from t"), {}}, {QStringLiteral("select 1"), {}}}); }),
                 err::InvalidValue);
        QCOMPARE(Db::scalar(co, QStringLiteral("select count(*) from t")).toInt(), 2);
    }

    void emptyTextIsTextAndInvalidIsNull() {
        Db::execute(co, QStringLiteral("insert into t (id,name) values (?,?),(?,?)"), {1, QString(), 2, QVariant()});
        Recordset rs;
        OpenRecordset(co, rs, QStringLiteral("select name from t order by id"));
        QVERIFY(!rs.isNull(QStringLiteral("name")));
        QCOMPARE(rs.text(QStringLiteral("name")), QString());
        rs.moveNext();
        QVERIFY(rs.isNull(QStringLiteral("name")));
    }

    void updateWritesOnlyTheSelectedRow() {
        Db::execute(co, QStringLiteral("insert into t (id,name,amount) values (1,'a',1.25),(2,'b',2.5)"));
        test::RowUpdate rs(co, QStringLiteral("select * from t where id=?"), {2});
        const QByteArray picture("\x89PNG\r\n\x1a\n\0\x01\x02", 11);
        rs.setValue(QStringLiteral("pic"), picture);
        rs.setValue(QStringLiteral("name"), QStringLiteral("บี"));
        rs.update();
        Recordset check;
        OpenRecordset(co, check, QStringLiteral("select * from t order by id"));
        QVERIFY(check.isNull(QStringLiteral("pic")));
        QCOMPARE(check.text(QStringLiteral("name")), QStringLiteral("a"));
        check.moveNext();
        QCOMPARE(check.bytes(QStringLiteral("pic")), picture);
        QCOMPARE(check.text(QStringLiteral("name")), QStringLiteral("บี"));
        QCOMPARE(check.number(QStringLiteral("amount")), 2.5);
    }

    void updateDoesNotOverwriteAnotherUsersChange() {
        Db::execute(co, QStringLiteral("insert into t (id,name) values (1,'a')"));
        test::RowUpdate rs(co, QStringLiteral("select * from t where id=1"));
        Db::execute(co, QStringLiteral("update t set name='other user' where id=1"));
        rs.setValue(QStringLiteral("name"), QStringLiteral("mine"));
        QCOMPARE(errorOf([&] { rs.update(); }), err::StatementFailed);
        QCOMPARE(Db::scalar(co, QStringLiteral("select name from t where id=1")).toString(), QStringLiteral("other user"));
    }

    void transactionRollsBackUnlessCommitted() {
        {
            test::PlainTransaction tx(co);
            Db::execute(co, QStringLiteral("insert into t (id,name) values (1,'x')"));
        }
        QCOMPARE(Db::scalar(co, QStringLiteral("select count(*) from t")).toInt(), 0);
        {
            test::PlainTransaction tx(co);
            Db::execute(co, QStringLiteral("insert into t (id,name) values (1,'x')"));
            tx.commit();
        }
        QCOMPARE(Db::scalar(co, QStringLiteral("select count(*) from t")).toInt(), 1);
    }

    // Another workstation holds a row the transaction needs. Picked as the victim of a deadlock
    // (1213), the transaction runs again and commits once: what its first run wrote is not stored
    // twice, and no message reaches the user. A lock wait that times out (1205) is not waited out
    // again: the other desk is still on the record, so the store reports it busy (131) at once
    // and nothing of it is stored.
    void lockConflictRunsTheTransactionAgain_data() {
        QTest::addColumn<bool>("deadlock");
        QTest::newRow("lock wait timed out") << false;
        QTest::newRow("deadlock victim") << true;
    }
    void lockConflictRunsTheTransactionAgain() {
        QFETCH(bool, deadlock);
        Db::execute(co, QStringLiteral("insert into t (id,name) values (1,'a'),(2,'b')"));
        for (int id = 10; id < 60; ++id)
            Db::execute(co, QStringLiteral("insert into t (id,name) values (?,'other')"), {id});
        QSemaphore otherHolds, oursHolds;
        QThread *other = QThread::create([&] {
            {
                QSqlDatabase c = TestDb::otherWorkstation(db->settings(), QStringLiteral("other"), co);
                QSqlQuery q(c);
                q.exec(QStringLiteral("start transaction"));
                // Fifty rows changed make the other's transaction the dearer one to undo: the
                // server picks ours as the deadlock's victim.
                q.exec(QStringLiteral("update t set amount=1 where id>=10"));
                q.exec(QStringLiteral("update t set name='other' where id=2"));
                otherHolds.release();
                if (deadlock) {
                    oursHolds.acquire();
                    QThread::msleep(300);  // ours is waiting for row 2 by now
                    q.exec(QStringLiteral("update t set name='other' where id=1"));
                } else {
                    QThread::msleep(1500);
                }
                q.exec(QStringLiteral("commit"));
            }
            QSqlDatabase::removeDatabase(QStringLiteral("other"));
        });
        Db::execute(co, QStringLiteral("set session innodb_lock_wait_timeout=1"));
        other->start();
        otherHolds.acquire();
        const qint64 retriesBefore = Db::transactionRetries();
        int runs = 0;
        const int error = errorOf([&] {
            RunTransaction(co, [&] {
                ++runs;
                Db::execute(co, QStringLiteral("insert into t (id,name) values (3,'ours')"));
                if (deadlock) {
                    Db::execute(co, QStringLiteral("update t set name='ours' where id=1"));
                    if (runs == 1) oursHolds.release();
                }
                Db::execute(co, QStringLiteral("update t set name='ours' where id=2"));
            });
        });
        other->wait();
        delete other;
        Db::execute(co, QStringLiteral("set session innodb_lock_wait_timeout=%1").arg(LockWaitSeconds));
        QCOMPARE(error, deadlock ? 0 : err::RecordBusy);
        QCOMPARE(runs, deadlock ? 2 : 1);
        QCOMPARE(Db::transactionRetries() - retriesBefore, deadlock ? 1 : 0);
        QCOMPARE(Db::scalar(co, QStringLiteral("select group_concat(concat(id,':',name) order by id) from t where id<10")).toString(),
                 deadlock ? QStringLiteral("1:ours,2:ours,3:ours") : QStringLiteral("1:a,2:other"));
    }

    // A cluster node that ends a statement while it reads its table's triggers (another node's write
    // won) leaves that opened copy of the table in the server's cache with its triggers broken, and
    // every statement taking it fails with a parse error, though the triggers as stored are whole.
    // Made here as the server makes it: the table opened while its trigger file reads broken, then
    // the file whole again. A store on the table runs again once the server opened it anew.
    void storeOnATableKeptOpenWithBrokenTriggers() {
        db->runSql(co, QStringLiteral("create table tv (id int primary key, v int not null default 0)"));
        db->runSql(co, QStringLiteral("create trigger tv_moves before update on tv for each row set new.v = old.v + 1"));
        Db::execute(co, QStringLiteral("insert into tv (id) values (1)"));
        const QString file = QDir(Db::scalar(co, QStringLiteral("select @@datadir")).toString()).filePath(co + QStringLiteral("/tv.TRG"));
        QFile trg(file);
        QVERIFY2(trg.open(QIODevice::ReadOnly), qPrintable(file));
        const QByteArray whole = trg.readAll();
        trg.close();
        const auto write = [&](const QByteArray &text) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(text);
        };
        // Whatever the outcome, the table goes whole, so that its database can be dropped.
        const auto dropped = qScopeGuard([&] {
            write(whole);
            Db::execute(co, QStringLiteral("flush tables tv"));
            Db::execute(co, QStringLiteral("drop table tv"));
        });
        QVERIFY(whole.contains("for each row"));
        write(QByteArray(whole).replace("for each row", "for each roww"));
        Db::execute(co, QStringLiteral("flush tables tv"));
        QVERIFY(errorOf([&] { Db::execute(co, QStringLiteral("update tv set id=id")); }) != 0);
        write(whole);
        QCOMPARE(errorOf([&] {
                     RunTransaction(co, [&] { Db::execute(co, QStringLiteral("update tv set id=? where id=1"), {1}); });
                 }),
                 0);
        QCOMPARE(Db::scalar(co, QStringLiteral("select v from tv")).toInt(), 1);
    }

    // Each server error a store can meet reaches the clerk as the message that says what happened;
    // only a missing table or column (a thickness or colour without its price column) keeps the
    // design's message of a thickness or colour missing from the database.
    void errorsCarryTheirNumbers_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("error");
        QTest::newRow("no such table") << QStringLiteral("select * from no_such_table") << int(err::StatementFailed);
        QTest::newRow("no such column") << QStringLiteral("select p0199 from t") << int(err::StatementFailed);
        QTest::newRow("duplicate key") << QStringLiteral("insert into t (id) values (1),(1)") << int(err::DuplicateKey);
        QTest::newRow("required value") << QStringLiteral("insert into t (id) values (null)") << int(err::InvalidValue);
        QTest::newRow("wrong kind of value") << QStringLiteral("insert into t (id) values ('x')") << int(err::InvalidValue);
        QTest::newRow("other refusal") << QStringLiteral("select * from t where") << int(err::ServerRefused);
    }
    void errorsCarryTheirNumbers() {
        QFETCH(QString, sql);
        QFETCH(int, error);
        QCOMPARE(errorOf([&] { Db::execute(co, sql); }), error);
        QCOMPARE(Db::scalar(co, QStringLiteral("select count(*) from t")).toInt(), 0);
        QVERIFY(errorText(error).message != errorText(err::StatementFailed).message || error == err::StatementFailed);
    }
    void missingDatabaseIsAConnectionFailure() {
        QCOMPARE(errorOf([&] { Db::connection(QStringLiteral("no_such_database_qv")); }), err::ConnectionFailed);
    }

    // A text too long for its column and a number beyond its column's range are values the box
    // cannot take: message 100 naming the column, never the picture-size message.
    void valueTooLongForItsColumn_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("binds");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("column");  // the column a window maps to the box it names
        QTest::newRow("text") << QStringLiteral("insert into t (id,name) values (1,?)") << QVariantList{QString(81, u'x')}
                              << int(err::InvalidValue) << QStringLiteral("name");
        QTest::newRow("number") << QStringLiteral("insert into t (id,amount) values (1,?)") << QVariantList{1e20}
                                << int(err::InvalidValue) << QStringLiteral("amount");
    }
    void valueTooLongForItsColumn() {
        QFETCH(QString, sql);
        QFETCH(QVariantList, binds);
        QFETCH(int, error);
        QFETCH(QString, column);
        QCOMPARE(errorOf([&] { Db::execute(co, sql, binds); }), error);
        QCOMPARE(Db::scalar(co, QStringLiteral("select count(*) from t")).toInt(), 0);
        try {
            Db::execute(co, sql, binds);
        } catch (const QvError &e) {
            const auto *named = dynamic_cast<const NamedError *>(&e);
            QCOMPARE(named ? named->column() : QString(), column);
        }
    }

    // A workstation left idle past the server's wait_timeout: the server has dropped its
    // connection, and the next draw and the next grid save must work all the same.
    void idleConnectionDroppedByTheServer() {
        test::ScriptedPrompt prompt;
        Db::execute(co, QStringLiteral("insert into t (id,name) values (1,'a')"));
        const auto idlePastTimeout = [&] {
            Db::execute(co, QStringLiteral("set session wait_timeout=2"));
            QThread::sleep(3);
        };
        idlePastTimeout();
        QString n;
        QVERIFY(NextDocumentNumber(co, 1, n, QDate(2025, 6, 1), true));
        QCOMPARE(n, QStringLiteral("QT-68-0001"));
        idlePastTimeout();
        ChangeList changes;
        changes.record(QStringLiteral("1"), QStringLiteral("name"), QStringLiteral("edited"));
        QCOMPARE(changes.save(co, QStringLiteral("t"), QStringLiteral("id")), 1);
        idlePastTimeout();
        Db::execute(co, QStringLiteral("insert into t (id,name) values (2,'b')"));
        QCOMPARE(Db::scalar(co, QStringLiteral("select group_concat(name order by id) from t")).toString(),
                 QStringLiteral("edited,b"));
        QVERIFY(prompt.shown.isEmpty());
    }

    void unreachableServerIsAConnectionFailure() {
        Settings s = db->settings();
        s.DbPort = 1;  // nothing listens there
        Db::configure(s);
        Recordset rs;
        QCOMPARE(errorOf([&] { OpenAccountRecordset(rs, QStringLiteral("select 1")); }), err::ConnectionFailed);
        QVERIFY(!rs.isOpen());
        Db::configure(db->settings());
    }

    // The program's own database account (scripts/db) holds what the program does on the account
    // and company databases, and nothing else: no global privilege, no right to grant.
    void programAccountHoldsOnlyWhatItUses() {
        const QString dir = qEnvironmentVariable("QV_TEST_DB_DIR");
        QVERIFY2(!dir.isEmpty(), "QV_TEST_DB_DIR is not set: run the tests through ./test");
        const QString account = QStringLiteral("qvt%1grantacc").arg(QCoreApplication::applicationPid());
        const QString company = QStringLiteral("qvt%1grantco00001").arg(QCoreApplication::applicationPid());
        QProcess create;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QV_ACCOUNT_DB"), account);
        env.insert(QStringLiteral("QV_DEMO_DB"), company);
        create.setProcessEnvironment(env);
        create.start(TestDb::sourcePath(QStringLiteral("scripts/db")), {QStringLiteral("create"), dir});
        QVERIFY(create.waitForFinished(120000));
        QVERIFY2(create.exitCode() == 0, create.readAllStandardError().constData());

        QStringList grants;
        Recordset rs;
        OpenAccountRecordset(rs, QStringLiteral("show grants for 'quorvane'@'127.0.0.1'"));
        for (; !rs.eof(); rs.moveNext())
            grants << rs.value(0).toString().section(QStringLiteral(" IDENTIFIED BY"), 0, 0);
        for (const QString &name : {account, company})
            db->runSql(QString(), QStringLiteral("drop database if exists `%1`").arg(name));
        grants.sort();
        // Databases of other runs on the same server may have their grants too: only ours are looked at.
        grants = grants.filter(QRegularExpression(QStringLiteral("ON \\*\\.\\*|%1|%2").arg(account, company)));
        const QString to = QStringLiteral(" TO `quorvane`@`127.0.0.1`");
        // Every row of the company; of the account database every row read, and written only where
        // the program writes: never a login added, removed or pointed at another database.
        const QString onAccount = QStringLiteral(" ON `%1`.").arg(account);
        QCOMPARE(grants.filter(QStringLiteral("ON `%1`.*").arg(company)),
                 QStringList{QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE, ALTER ON `%1`.*").arg(company) + to});
        QVERIFY2(grants.contains(QStringLiteral("GRANT SELECT ON `%1`.*").arg(account) + to), qPrintable(grants.join(QLatin1Char('\n'))));
        QVERIFY(grants.contains(QStringLiteral("GRANT INSERT ON `%1`.`db2log`").arg(account) + to));
        QVERIFY(grants.contains(QStringLiteral("GRANT INSERT, UPDATE, DELETE ON `%1`.`designpub`").arg(account) + to));
        const QStringList ofLogins = grants.filter(QStringLiteral("`db2go`"));
        QCOMPARE(ofLogins.size(), 1);
        QVERIFY2(ofLogins.first().startsWith(QStringLiteral("GRANT UPDATE (")) && !ofLogins.first().contains(QStringLiteral("d2_db")) &&
                     !ofLogins.first().contains(QStringLiteral("d2_musra")), qPrintable(ofLogins.first()));
        QCOMPARE(grants.filter(onAccount).filter(QStringLiteral("ALTER")), QStringList());
        QCOMPARE(grants.filter(QStringLiteral("ON *.*")), QStringList{QStringLiteral("GRANT USAGE ON *.*") + to});
    }

    void identifiers_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("safe");
        QTest::newRow("column") << QStringLiteral("p0105") << true;
        QTest::newRow("db") << QStringLiteral("qv_demo00001") << true;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("quote") << QStringLiteral("p01`; drop") << false;
        QTest::newRow("space") << QStringLiteral("a b") << false;
        QTest::newRow("thai") << QStringLiteral("สี") << false;
        QTest::newRow("dash") << QStringLiteral("a-b") << false;
    }
    void identifiers() {
        QFETCH(QString, name);
        QFETCH(bool, safe);
        QCOMPARE(Db::isSafeIdentifier(name), safe);
        QCOMPARE(errorOf([&] { Db::checkedIdentifier(name); }), safe ? 0 : err::InvalidValue);
    }

    void cleanupTestCase() { db.reset(); }
};

QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"

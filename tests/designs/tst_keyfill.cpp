// The keys that stored texts name (a stored job's snapshot and keys, a design's piece records and
// options), as the key-list table's referrers read them: an upgrade (scripts/db upgrade, which a
// workshop runs after installing a new version) keeps exactly what reading every live text gives,
// whether the company never had them read or a fill stopped half way, so that the first full
// list's search after it asks the kept keys instead of reading 20,000 stored jobs.
#include <QtTest>
#include <QRegularExpression>
#include <algorithm>
#include <map>
#include "base/Database.h"
#include "base/NextKey.h"
#include "designs/OptionKeys.h"
#include "engine/ItemKeys.h"
#include "support/ScriptsDb.h"
#include "support/TestDb.h"

using namespace qv;
using qv::test::TestDb;

namespace {

// A scoped list (the items of one glass type) is sampled under this scope.
const QVariantList kScope{QStringLiteral("02")};

QString sourceOf(const KeyColumn &ref) { return ref.table + QLatin1Char('.') + ref.column + QLatin1Char('/') + ref.reader; }

// Every referrer of the key-list table that a registered reader reads, by its source.
std::map<QString, KeyColumn> readSources()
{
    std::map<QString, KeyColumn> out;
    for (const KeyList &l : KeyLists())
        for (const KeyColumn &ref : l.range(l.key.binds).referrers)
            if (ref.where.isEmpty() && !ref.reader.isEmpty() && FindKeyReader(ref.reader))
                out.emplace(sourceOf(ref), ref);
    return out;
}

}  // namespace

class TestKeyFill : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db_;
    QString co_;
    int made_ = 0;

    QStringList env() const { return {QStringLiteral("QV_ACCOUNT_DB=") + db_->account()}; }

    // A row of `table` holding `text` in `column`; every other column without a default gets a
    // number or a short text of its own.
    void insertText(const QString &table, const QString &column, const QString &text)
    {
        QStringList columns{Db::checkedIdentifier(column)}, values{QStringLiteral("?")};
        QVariantList binds{text};
        Recordset rs;
        OpenRecordset(co_, rs,
                      QStringLiteral("select column_name as c, data_type as t from information_schema.columns where table_schema=? "
                                     "and table_name=? and is_nullable='NO' and column_default is null and extra not like '%auto_increment%'"),
                      {co_, table});
        for (; !rs.eof(); rs.moveNext()) {
            const QString c = rs.text(QStringLiteral("c"));
            if (c == column)
                continue;
            columns << Db::checkedIdentifier(c);
            values << (QStringList{"int", "bigint", "smallint", "tinyint", "decimal", "double"}.contains(rs.text(QStringLiteral("t")))
                           ? QStringLiteral("(select coalesce(max(%1),0)+1 from %2 x)").arg(Db::checkedIdentifier(c), Db::checkedIdentifier(table))
                           : QStringLiteral("?"));
            if (values.last() == QLatin1String("?"))
                binds << QStringLiteral("kf%1").arg(++made_);
        }
        Db::execute(co_, QStringLiteral("insert into %1 (%2) values (%3)").arg(Db::checkedIdentifier(table), columns.join(QLatin1Char(',')),
                                                                             values.join(QLatin1Char(','))),
                    binds);
    }

    // What reading every live text of the column gives: "hash|list|key", a text no reader reads
    // naming each of its runs of digits under "*".
    QSet<QString> fullRead(const KeyColumn &ref)
    {
        static const QRegularExpression runs(QStringLiteral("[0-9]+"));
        const KeyReader *reader = FindKeyReader(ref.reader);
        QSet<QString> out;
        Recordset rs;
        OpenRecordset(co_, rs, QStringLiteral("select %1 as k, %1_md5 as h from %2").arg(Db::checkedIdentifier(ref.column), Db::checkedIdentifier(ref.table)));
        for (; !rs.eof(); rs.moveNext()) {
            const QString prefix = rs.text(QStringLiteral("h")) + QLatin1Char('|');
            (*reader)(rs.text(QStringLiteral("k")).trimmed(), [&](const QString &list, const QString &key) {
                if (list != QLatin1String("*"))
                    out.insert(prefix + list.left(100) + QLatin1Char('|') + key.left(100));
                else
                    for (auto m = runs.globalMatch(key); m.hasNext();)
                        out.insert(prefix + list + QLatin1Char('|') + m.next().captured().left(100));
            });
        }
        return out;
    }

    // What keyname keeps for the live texts of the column.
    QSet<QString> kept(const KeyColumn &ref)
    {
        QSet<QString> out;
        Recordset rs;
        OpenRecordset(co_, rs,
                      QStringLiteral("select concat_ws('|',kn_hash,kn_list,kn_key) as k from keyname n where kn_source=? "
                                     "and exists (select 1 from %1 t where t.%2_md5=n.kn_hash)")
                          .arg(Db::checkedIdentifier(ref.table), Db::checkedIdentifier(ref.column)),
                      {sourceOf(ref)});
        for (; !rs.eof(); rs.moveNext())
            out.insert(rs.text(QStringLiteral("k")));
        return out;
    }

    qint64 unread(const KeyColumn &ref)
    {
        return Db::scalar(co_, QStringLiteral("select count(distinct t.%1_md5) from %2 t where not exists "
                                              "(select 1 from keyread r where r.kr_source=? and r.kr_hash=t.%1_md5)")
                                   .arg(Db::checkedIdentifier(ref.column), Db::checkedIdentifier(ref.table)),
                          {sourceOf(ref)})
            .toLongLong();
    }

private slots:
    void initTestCase()
    {
        TestDb::requireServer();
        db_ = std::make_unique<TestDb>(true);  // the demo's designs hold real piece records
        co_ = db_->company();
        // The upgrade reaches the companies the account database names.
        Db::executeAccount(QStringLiteral("insert into db2go (d2_no,d2_musra,d2_passw,d2_name,d2_admin,d2_db) "
                                          "values (9001,'keyfill','x','เติมคีย์','Y',?)"),
                           {co_});
        // Each reader's column holds a text naming the top key and key 1 of every list it has a
        // sample for, and one text no layout reads.
        for (const auto &[source, ref] : readSources()) {
            const KeySample *sample = FindKeySample(ref.reader);
            for (const KeyList &l : KeyLists()) {
                KeyColumn key = l.key;
                if (!key.where.isEmpty() && key.binds.isEmpty())
                    key.binds = kScope;
                const KeyRange range = l.range(key.binds);
                for (qint64 n : {qint64(1), range.top})
                    if (const QString text = sample ? (*sample)(KeyListId(key), KeyText(n, range)) : QString(); !text.isEmpty())
                        insertText(ref.table, ref.column, text);
            }
            insertText(ref.table, ref.column, QStringLiteral("|ไม่มีรูปแบบ 4321;77 %1").arg(source));
        }
    }

    void upgradeKeepsWhatAFullReadGives_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("state");
        const auto sources = readSources();
        QVERIFY(!sources.empty());
        QTest::addColumn<bool>("byDraw");
        for (const auto &[source, ref] : sources) {
            for (const char *state : {"never read", "stopped half way", "read already"})
                QTest::addRow("%s, %s", qPrintable(source), state) << source << QString::fromLatin1(state) << false;
            // Without an upgrade, the next key drawn from a list it refers to finishes the fill.
            QTest::addRow("%s, stopped half way, then a key drawn", qPrintable(source)) << source << QStringLiteral("stopped half way") << true;
        }
    }

    void upgradeKeepsWhatAFullReadGives()
    {
        QFETCH(QString, source);
        QFETCH(QString, state);
        QFETCH(bool, byDraw);
        const KeyColumn ref = readSources().at(source);
        const QSet<QString> want = fullRead(ref);
        QVERIFY2(!want.isEmpty(), qPrintable(source));
        // The company as an earlier version left it: nothing kept, or a fill stopped between
        // keeping a batch's keys and marking its texts read, with a later batch never reached.
        Db::execute(co_, QStringLiteral("delete from keyname"));
        Db::execute(co_, QStringLiteral("delete from keyread"));
        Db::execute(co_, QStringLiteral("delete from keymark"));
        if (state != QLatin1String("never read")) {
            ReadKeyTexts(co_);
            QCOMPARE(kept(ref), want);
        }
        if (state == QLatin1String("stopped half way")) {
            Db::execute(co_, QStringLiteral("delete from keyread where kr_source=?"), {source});
            Db::execute(co_, QStringLiteral("delete from keyname where kn_source=? and conv(left(kn_hash,1),16,10) % 2 = 0"), {source});
            QVERIFY(kept(ref) != want);
        }
        if (byDraw) {
            const auto refers = [&](const KeyList &l) {
                const auto refs = l.range(l.key.binds).referrers;
                return (l.key.where.isEmpty() || !l.key.binds.isEmpty())
                       && std::any_of(refs.begin(), refs.end(), [&](const KeyColumn &r) { return sourceOf(r) == source; });
            };
            const auto list = std::find_if(KeyLists().begin(), KeyLists().end(), refers);
            QVERIFY(list != KeyLists().end());
            // Stopped before the largest keys were kept, which the fill keeps after the texts.
            Db::execute(co_, QStringLiteral("delete from keymark"));
            try {
                DrawKey(co_, list->key, list->range(list->key.binds));
            } catch (const KeyRangeFullError &) {
            }
            QCOMPARE(kept(ref), want);
            QCOMPARE(unread(ref), 0);
            return;
        }
        const test::ScriptRun run = test::scriptsDb({QStringLiteral("upgrade"), test::serverDir()}, {}, env());
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QCOMPARE(kept(ref), want);
        QCOMPARE(unread(ref), 0);
        // Each list that this column refers to and that keeps no largest key yet keeps one: the
        // top key where a text names it.
        for (const KeyList &l : KeyLists()) {
            if (!l.key.where.isEmpty() && l.key.binds.isEmpty())
                continue;
            const KeyRange range = l.range(l.key.binds);
            if (std::none_of(range.referrers.begin(), range.referrers.end(), [&](const KeyColumn &r) { return sourceOf(r) == source; }))
                continue;
            const qint64 largest = KeptLargestKey(co_, l.key);
            QVERIFY2(largest >= 0, qPrintable(l.name));
            const QString top = QLatin1Char('|') + KeyListId(l.key) + QLatin1Char('|') + KeyText(range.top, range);
            if (std::any_of(want.begin(), want.end(), [&](const QString &w) { return w.endsWith(top); }))
                QVERIFY2(largest == range.top, qPrintable(QStringLiteral("%1: %2").arg(l.name).arg(largest)));
        }
        // Once more: nothing changes.
        const test::ScriptRun again = test::scriptsDb({QStringLiteral("upgrade"), test::serverDir()}, {}, env());
        QVERIFY2(again.exitCode == 0, qPrintable(again.err));
        QVERIFY2(!again.err.contains(co_), qPrintable(again.err));
        QCOMPARE(kept(ref), want);
    }
};

QTEST_GUILESS_MAIN(TestKeyFill)
#include "tst_keyfill.moc"

// Every list whose keys are drawn with a range, as the code declares it (the key-list table), with
// every kind of row that names one of its keys (a design's pieces, an off-cut or a stock row, a
// price row, a counter line, a stored job's snapshot): a key a referrer still names is never given
// to a new record, whether it was the top key, a key below the top, or the last free one of a full
// list; and a key given once is never given again from the top after its record is deleted.
#include <QtTest>
#include <QRegularExpression>
#include <functional>
#include "base/Database.h"
#include "base/Errors.h"
#include "base/NextKey.h"
#include "catalogue/CatalogueGroups.h"
#include "catalogue/CatalogueKeys.h"
#include "catalogue/ProfileTables.h"
#include "designs/OptionKeys.h"
#include "engine/ItemKeys.h"
#include "engine/PieceRecord.h"
#include "parties/Customers.h"
#include "parties/Suppliers.h"
#include "people/Employees.h"
#include "support/CatalogueRows.h"
#include "support/SourceScan.h"
#include "support/TestDb.h"
#include "support/OwnPress.h"

using namespace qv;
using qv::test::TestDb;

namespace {

struct Column {
    QString name;
    QString type;
    int length = 0;
};

// "a=?" conditions of a key column as fixed values of its rows.
QMap<QString, QVariant> conditionValues(const KeyColumn &key)
{
    QMap<QString, QVariant> out;
    static const QRegularExpression eq(QStringLiteral("^([A-Za-z0-9_]+)=\\?$"));
    const QStringList parts = key.where.split(QStringLiteral(" and "), Qt::SkipEmptyParts);
    for (int i = 0; i < parts.size() && i < key.binds.size(); ++i) {
        const auto m = eq.match(parts[i].trimmed());
        if (m.hasMatch())
            out[m.captured(1)] = key.binds[i];
    }
    return out;
}

// The part of a list's name that scoped lists take as their condition: glass type "02".
const QVariantList kScope{QStringLiteral("02")};

// The numbers the test's number table holds.
constexpr qint64 kFillable = 99999;

}  // namespace

class TestKeyLists : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db_;
    QString co_;
    qint64 unique_ = 5000000;
    QStringList demoDesigns_;  // the piece records of the demo company's designs

    // Columns a row must be given (no default, not null).
    std::vector<Column> required(const QString &table)
    {
        Recordset rs;
        OpenRecordset(co_, rs,
                      QStringLiteral("select column_name as c, data_type as t, coalesce(character_maximum_length,0) as l "
                                     "from information_schema.columns where table_schema=? "
                                     "and table_name=? and is_nullable='NO' and column_default is null and extra not like "
                                     "'%auto_increment%'"),
                      {co_, table});
        std::vector<Column> out;
        for (; !rs.eof(); rs.moveNext())
            out.push_back({rs.text(QStringLiteral("c")), rs.text(QStringLiteral("t")), int(rs.integer(QStringLiteral("l")))});
        return out;
    }

    // Inserts rows of `table` for each n of `numbers` ("select n from ..."): `column` gets
    // `value` (an expression of n), the fixed columns their values, any other required column a
    // number of its own or an empty text.
    void insertRows(const QString &table, const QString &column, const QString &value, const QMap<QString, QVariant> &fixed,
                    const QString &numbers, const QVariantList &valueBinds = {})
    {
        QStringList columns{column};
        QStringList values{value};
        QVariantList binds = valueBinds;
        for (auto it = fixed.begin(); it != fixed.end(); ++it) {
            columns << it.key();
            values << QStringLiteral("?");
            binds << it.value();
        }
        for (const Column &c : required(table)) {
            if (columns.contains(c.name))
                continue;
            columns << c.name;
            static const QStringList numbers{QStringLiteral("int"), QStringLiteral("bigint"), QStringLiteral("smallint"),
                                             QStringLiteral("tinyint"), QStringLiteral("decimal"), QStringLiteral("double")};
            if (numbers.contains(c.type))
                values << QStringLiteral("%1+n").arg(unique_);
            else if (c.type == QLatin1String("date"))
                values << QStringLiteral("date('2026-01-01') + interval n day");
            else if (c.length > 0 && c.length <= 5)
                values << QStringLiteral("lpad(n,%1,'0')").arg(c.length);  // unique within the rows made
            else
                values << QStringLiteral("concat('r',%1+n)").arg(unique_);
        }
        unique_ += 1000000;
        Db::execute(co_, QStringLiteral("insert into %1 (%2) select %3 from (%4) q").arg(table, columns.join(QLatin1Char(',')),
                                                                                      values.join(QLatin1Char(',')), numbers),
                    binds);
    }

    QString keyExpression(const KeyColumn &key, const KeyRange &range) const
    {
        // A number wider than the key's width keeps all its digits (glass type 100).
        return key.digitsText && range.width > 0 ? QStringLiteral("if(length(n)<%1,lpad(n,%1,'0'),concat(n,''))").arg(range.width)
                                                 : QStringLiteral("n");
    }

    // A piece of the demo designs, as a designer stores it, naming `text` of the list: a part or
    // profile piece keeps the catalogue key in MaterialCode and the record number in MaterialNo; a
    // glass-process piece is a part piece tagged "J".
    QString demoPiece(const QString &listId, const QString &text) const
    {
        using engine::PieceField;
        using engine::zeroBased;
        const bool profile = listId.startsWith(QLatin1String("aluinfo."));
        const bool process = listId.startsWith(QLatin1String("glsprocess."));
        const bool number = listId.endsWith(QLatin1String("_no"));
        for (const QString &design : demoDesigns_)
            for (const QString &record : design.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
                QStringList f = record.split(QLatin1Char(';'));
                if (f.size() != engine::PieceFieldCount || f[zeroBased(PieceField::KindTag)] != (profile ? "A" : "P"))
                    continue;
                if (process)
                    f[zeroBased(PieceField::KindTag)] = f[zeroBased(PieceField::Kind)] = QStringLiteral("J");
                f[zeroBased(number ? PieceField::MaterialNo : PieceField::MaterialCode)] = text;
                // The other field names what it names in the demo, far from the numbers here.
                f[zeroBased(number ? PieceField::MaterialCode : PieceField::MaterialNo)] = number ? QStringLiteral("x") : QStringLiteral("0");
                return QLatin1Char('|') + f.join(QLatin1Char(';'));
            }
        return QString();
    }

    // A row of the referrer that names key n.
    void refer(const KeyColumn &list, const KeyColumn &ref, const KeyRange &range, qint64 n)
    {
        const QString text = KeyText(n, range);
        QString value;
        if (ref.reader == QLatin1String("pieces")) {
            value = demoPiece(KeyListId(list), text);
            QVERIFY2(!value.isEmpty(), qPrintable(KeyListId(list)));
        } else if (!ref.reader.isEmpty()) {
            const KeySample *sample = FindKeySample(ref.reader);
            QVERIFY2(sample, qPrintable(ref.reader));
            value = (*sample)(KeyListId(list), text);
            QVERIFY2(!value.isEmpty(), qPrintable(KeyListId(list)));
        } else if (ref.inText) {
            value = QStringLiteral("|%1|").arg(text);
        } else {
            value = text;
        }
        insertRows(ref.table, ref.column, QStringLiteral("?"), conditionValues(ref), QStringLiteral("select 1 as n"), {value});
    }

    void clear(const KeyColumn &list, const KeyRange &range)
    {
        Db::execute(co_, QStringLiteral("delete from keymark"));
        Db::execute(co_, QStringLiteral("delete from ") + Db::checkedIdentifier(list.table));
        for (const KeyColumn &ref : range.referrers)
            Db::execute(co_, QStringLiteral("delete from ") + Db::checkedIdentifier(ref.table));
    }

    // Rows 1..top of the list, but the numbers `except`.
    void fill(const KeyColumn &list, const KeyRange &range, qint64 top, const QList<qint64> &except)
    {
        QStringList holes{QStringLiteral("0")};
        for (qint64 n : except)
            holes << QString::number(n);
        insertRows(list.table, list.column, keyExpression(list, range), conditionValues(list),
                   QStringLiteral("select n from keynumbers where n between 1 and %1 and n not in (%2)").arg(top).arg(holes.join(QLatin1Char(','))));
    }

    // One key drawn as a store draws it, or 0 when the list says it is full.
    qint64 draw(const KeyColumn &list, const KeyRange &range)
    {
        try {
            return DrawKey(co_, list, range);
        } catch (const KeyRangeFullError &) {
            return 0;
        }
    }

private slots:
    void initTestCase()
    {
        // Nothing registers by being loaded: until the start's registration (here the fixture's)
        // the table is refused, rather than read as holding no list and no reader.
        QVERIFY_THROWS_EXCEPTION(QvError, KeyLists());
        QVERIFY(!FindKeyReader(QStringLiteral("snapshot")));
        QVERIFY(!FindKeyReader(QStringLiteral("job keys")));
        db_ = std::make_unique<TestDb>();
        co_ = db_->company();
        const QString demo = db_->addCompany(QStringLiteral("00002"), true);
        Recordset designs;
        OpenRecordset(demo, designs, QStringLiteral("select ji_source from jobitem order by ji_no"));
        for (; !designs.eof(); designs.moveNext())
            demoDesigns_ << designs.textOr(QStringLiteral("ji_source"));
        QVERIFY(!demoDesigns_.isEmpty());
        db_->runSql(co_, QStringLiteral("create table keynumbers (n int primary key); "
                                        "insert into keynumbers select a.n+10*b.n+100*c.n+1000*d.n+10000*e.n+1 from "
                                        "(select 0 n union all select 1 union all select 2 union all select 3 union all select 4 "
                                        "union all select 5 union all select 6 union all select 7 union all select 8 union all "
                                        "select 9) a, (select 0 n union all select 1 union all select 2 union all select 3 union all "
                                        "select 4 union all select 5 union all select 6 union all select 7 union all select 8 "
                                        "union all select 9) b, (select 0 n union all select 1 union all select 2 union all select 3 "
                                        "union all select 4 union all select 5 union all select 6 union all select 7 union all "
                                        "select 8 union all select 9) c, (select 0 n union all select 1 union all select 2 union all "
                                        "select 3 union all select 4 union all select 5 union all select 6 union all select 7 union "
                                        "all select 8 union all select 9) d, (select 0 n union all select 1 union all select 2 union "
                                        "all select 3 union all select 4 union all select 5 union all select 6 union all select 7 "
                                        "union all select 8 union all select 9) e"));
    }
    void cleanupTestCase() { db_.reset(); }

    void everyListIsDeclared()
    {
        QStringList names;
        for (const KeyList &l : KeyLists())
            names << l.name;
        for (const char *n : {"parts", "part numbers", "profiles", "profile numbers", "glass process numbers", "glass types",
                              "glass items", "colours", "off-cuts", "customers", "suppliers", "departments", "employees",
                              "design options", "glass sheets"})
            QVERIFY2(names.contains(QLatin1String(n)), qPrintable(names.join(QLatin1Char(','))));
    }

    void aNamedKeyIsNeverGivenAgain_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("referrer");  // -1: none
        QTest::addColumn<QString>("where");  // top, below, full
        for (int l = 0; l < int(KeyLists().size()); ++l) {
            const KeyList &list = KeyLists()[size_t(l)];
            const KeyRange range = list.range(kScope);
            QTest::addRow("%s, given once, deleted", qPrintable(list.name)) << l << -1 << QStringLiteral("given");
            // The upgrade's fill keeps a largest key for every list but one scoped by its values.
            if (list.key.where.isEmpty() || !list.key.binds.isEmpty())
                QTest::addRow("%s, kept by the upgrade, top deleted", qPrintable(list.name)) << l << -1 << QStringLiteral("kept");
            if (range.top <= kFillable)
                QTest::addRow("%s, full", qPrintable(list.name)) << l << -1 << QStringLiteral("full");
            for (int r = 0; r < int(range.referrers.size()); ++r) {
                const QString ref = range.referrers[size_t(r)].table + QLatin1Char('.') + range.referrers[size_t(r)].column;
                for (const char *where : {"top", "below", "full", "upgraded"}) {
                    // A list of whole numbers of the server's width is never filled.
                    if (QLatin1String(where) == QLatin1String("full") && range.top > kFillable)
                        continue;
                    QTest::addRow("%s, %s, %s", qPrintable(list.name), qPrintable(ref), where) << l << r << QString::fromLatin1(where);
                }
            }
        }
    }
    void aNamedKeyIsNeverGivenAgain()
    {
        QFETCH(int, list);
        QFETCH(int, referrer);
        QFETCH(QString, where);
        const KeyList &l = KeyLists()[size_t(list)];
        KeyColumn key = l.key;
        if (!key.where.isEmpty())
            key.binds = kScope;
        const KeyRange range = l.range(kScope);
        clear(key, range);
        auto deleteKey = [&](qint64 n) {
            QVariantList binds = key.binds;
            binds << KeyText(n, range);
            Db::execute(co_, QStringLiteral("delete from %1 where %2%3=?").arg(key.table, key.where.isEmpty() ? QString() : key.where + QStringLiteral(" and "), key.column),
                        binds);
        };
        if (where == QLatin1String("given")) {
            // Given by a store (kept with its record), deleted: the next key is above it.
            fill(key, range, 3, {});
            QCOMPARE(draw(key, range), qint64(4));
            fill(key, range, 4, {1, 2, 3});
            NoteKeyGiven(co_, key, 4);
            deleteKey(4);
            deleteKey(3);
            QCOMPARE(draw(key, range), qint64(5));
            return;
        }
        if (where == QLatin1String("kept")) {
            // Kept by the upgrade's fill in a company that kept nothing, then the top record
            // deleted: the list's own rows count as given, not only what other tables name.
            fill(key, range, 3, {});
            ReadKeyTexts(co_);
            deleteKey(3);
            QCOMPARE(draw(key, range), qint64(4));
            return;
        }
        if (referrer < 0) {
            // Full but for one number nothing names: a list that gives freed numbers again gives it.
            const qint64 free = 50;
            fill(key, range, range.top, {free});
            QCOMPARE(draw(key, range), range.reuse ? free : qint64(0));
            QCOMPARE(draw(key, range), range.reuse ? free : qint64(0));  // drawn, not stored: still free
            return;
        }
        const KeyColumn &ref = range.referrers[size_t(referrer)];
        if (where == QLatin1String("top")) {
            // The top record deleted in a database that kept no largest key yet (made before
            // they were kept): a referrer still names it.
            fill(key, range, 3, {});
            refer(key, ref, range, 3);
            deleteKey(3);
            QCOMPARE(draw(key, range), qint64(4));
        } else if (where == QLatin1String("below")) {
            fill(key, range, 5, {});
            refer(key, ref, range, 2);
            deleteKey(2);
            QCOMPARE(draw(key, range), qint64(6));
        } else if (where == QLatin1String("upgraded")) {
            // A company brought up to date before keys were kept, whose record under the largest
            // number a referrer names was deleted before: the next key is above that number, not
            // only above the rows left.
            fill(key, range, 5, {});
            refer(key, ref, range, 9);
            QCOMPARE(draw(key, range), qint64(10));
        } else {
            // Full but for a key a referrer names and one nothing names: the free one is given,
            // then the list is full.
            // Two-digit numbers: every text that names keys can hold them (a glass type id is two
            // characters in a stored job's item code).
            const qint64 named = 33, free = 50;
            fill(key, range, range.top, {named, free});
            refer(key, ref, range, named);
            const qint64 first = draw(key, range);
            QCOMPARE(first, range.reuse ? free : qint64(0));
        }
    }

    // Each store of a list keeps the largest key it gave with the record: the record added last
    // deleted, the next one added gets a new key, not the deleted one.
    void aStoreKeepsTheKeyItGave_data()
    {
        QTest::addColumn<QString>("list");
        for (const char *list : {"departments", "employees", "customers", "suppliers", "off-cuts", "catalogue groups"})
            QTest::newRow(list) << QString::fromLatin1(list);
    }
    void aStoreKeepsTheKeyItGave()
    {
        QFETCH(QString, list);
        for (const char *table : {"keymark", "stamp", "employee", "depart", "customer", "supplier", "alustock"})
            Db::execute(co_, QStringLiteral("delete from ") + QLatin1String(table));
        int made = 0;
        // Adds one record through its store; returns its key and the statement that deletes it.
        auto add = [&]() -> std::pair<QString, std::pair<QString, QString>> {
            ++made;
            const QString name = QStringLiteral("ทดสอบ %1").arg(made);
            if (list == QLatin1String("departments")) {
                const QString id = people::AddDepartment(co_, name);
                return {id, {QStringLiteral("delete from depart where dp_id=?"), id}};
            }
            if (list == QLatin1String("employees")) {
                if (people::Departments(co_).empty())
                    people::AddDepartment(co_, QStringLiteral("ช่าง"));
                people::Employee e;
                e.name = name;
                e.departId = people::Departments(co_).front().id;
                const QString id = people::InsertEmployee(co_, e);
                return {id, {QStringLiteral("delete from employee where ep_id=?"), id}};
            }
            if (list == QLatin1String("customers")) {
                parties::Customer c;
                c.code = QStringLiteral("C%1").arg(made);
                c.name = name;
                const QString no = QString::number(parties::AddCustomer(co_, c));
                return {no, {QStringLiteral("delete from customer where cs_no=?"), no}};
            }
            if (list == QLatin1String("suppliers")) {
                parties::Supplier s;
                s.code = QStringLiteral("S%1").arg(made);
                s.company = name;
                s.taxId = QStringLiteral("1234567890123");
                const QString no = QString::number(parties::AddSupplier(co_, s));
                return {no, {QStringLiteral("delete from supplier where sp_no=?"), no}};
            }
            if (list == QLatin1String("catalogue groups")) {
                qint64 no = 0;
                if (catalogue::SaveNewGroup({co_}, QStringLiteral("A"), name, false, catalogue::ReplayOptions{}, &no) != catalogue::ReplayResult::Completed)
                    return {};
                return {QString::number(no), {QStringLiteral("delete from alugroup where ag_no=?"), QString::number(no)}};
            }
            catalogue::OffcutRow o;
            o.field = QStringLiteral("00001");
            o.code = QStringLiteral("AA-1");
            o.group = 1;
            o.thickness = QStringLiteral("01");
            o.colour = QStringLiteral("01");
            o.length = 120;
            o.amount = 1;
            // A sale that uses an off-cut up deletes its row.
            const QString no = QString::number(test::AddOffcut(co_, o));
            return {no, {QStringLiteral("delete from alustock where as_no=?"), no}};
        };
        const auto first = add();
        const auto second = add();
        QVERIFY(second.first != first.first);
        Db::execute(co_, second.second.first, {second.second.second});
        const auto third = add();
        QVERIFY2(third.first != second.first, qPrintable(third.first));
        QVERIFY(third.first.toLongLong() > second.first.toLongLong());
    }

    // A number drawn as the largest plus one is given again once its row is deleted, while
    // whatever names it still does. Every draw of that kind outside the key lists is found in the
    // tree by its table and column and must be one of these, each with why it stays so.
    void noStoreDrawsANumberAnotherWay()
    {
        // Each number here is read by nothing but its own row, or its rows are never deleted, so
        // one more than the largest is never a number something else still names.
        const QSet<QString> allowed{
            // A work type's running-number row: read in its own order, never deleted.
            QStringLiteral("jobrunning.jr_no"),
            // The designs' order: a design is named by its id (ji_jobid), and no design is deleted.
            QStringLiteral("jobitem.ji_no"),
            // The pricing-defaults rows' order: each is named by its design id (mk_cod), never deleted.
            QStringLiteral("maker.mk_id"),
            // Picture groups and work types: their files and designs name them by key (ig_key,
            // im_key); the numbers only order the lists, and no row is deleted.
            QStringLiteral("imggroup.ig_no"), QStringLiteral("imggroup.ig_sort"), QStringLiteral("images.im_no"),
            // A credit entry of the account database: listed in its order, never deleted.
            QStringLiteral("db2credit.cd_no"),
            // A stored job's row: bills, terms and prints name a job by its running number
            // (jh_running), nothing keeps jh_no.
            QStringLiteral("jobhist.jh_no"),
            // Company profiles are named by cp_no (cash book, bills), but no profile is deleted.
            QStringLiteral("company.cp_no"),
            // Glass types and items are named by their ids (gt_id, gp_id/gp_msktype); these record
            // numbers only order the lists, and no glass type or item is deleted.
            QStringLiteral("glstype.gt_no"), QStringLiteral("glsprice.gp_no"),
            // A selection group's number is named by its member parts (pt_rubber), but no part is
            // deleted, so the largest is never freed.
            QStringLiteral("partprice.pt_rubber"),
            // Parts name their unit (pt_unit), but no unit is deleted, so the largest is never freed.
            QStringLiteral("unit.un_no"),
            // A cash book row: read in its own order, never deleted.
            QStringLiteral("cashbook.cb_no"),
            // A project's payment terms and plans: a re-save replaces its own rows, nothing else
            // keeps their numbers.
            QStringLiteral("payterm.pt_no"), QStringLiteral("payplan.pp_no"),
            // A time stamp row: read in its own order, never deleted in the company database.
            QStringLiteral("stamp.st_no"),
            // A month's closing is found by its company and month, and a login's row by its name:
            // these numbers only order the rows, and nothing else keeps them.
            QStringLiteral("cashbalance.cb_no"), QStringLiteral("db2go.d2_no")};
        // A table given by a variable is named as the variable (they are spelt alike).
        static const QRegularExpression table(QStringLiteral("\\.table\\s*=\\s*(?:QStringLiteral\\(\")?([A-Za-z0-9_]+)"));
        static const QRegularExpression column(QStringLiteral("\\.column\\s*=\\s*QStringLiteral\\(\"([A-Za-z0-9_]+)\""));
        QStringList found;
        int calls = 0;
        for (const test::ScannedSource &s : test::ScanSources(QStringLiteral(QV_SOURCE_DIR "/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")})) {
            if (s.file == QLatin1String("base/NextKey.cpp") || s.file == QLatin1String("base/NextKey.h"))
                continue;
            for (const QString name : {QStringLiteral("LargestKey"), QStringLiteral("NextFreeKey")}) {
                for (const qsizetype at : s.callsOf(name)) {
                    ++calls;
                    // The arguments as written: the table and column are literals.
                    const int i = s.lineAt(at) - 1;
                    QString text = s.lines[i] + s.lines.value(i + 1);
                    // A key column named once in its file (const KeyColumn stamps{.table = ...}).
                    static const QRegularExpression named(QStringLiteral("(?:LargestKey|NextFreeKey)\\([^,()]+,\\s*([A-Za-z_][A-Za-z0-9_]*)\\s*\\)"));
                    if (const auto n = named.match(text); n.hasMatch()) {
                        const auto defined = QRegularExpression(QStringLiteral("KeyColumn\\s+%1\\s*\\{[^}]*\\}").arg(n.captured(1))).match(s.uncommented);
                        if (defined.hasMatch())
                            text = defined.captured(0);
                    }
                    const auto t = table.match(text);
                    const auto c = column.match(text);
                    const QString key = t.hasMatch() && c.hasMatch() ? t.captured(1) + QLatin1Char('.') + c.captured(1) : QString();
                    if (!allowed.contains(key))
                        found << QStringLiteral("%1:%2 %3").arg(s.file).arg(i + 1).arg(key.isEmpty() ? s.lines[i].trimmed() : key);
                }
            }
        }
        QVERIFY(calls > 0);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TestKeyLists)
#include "tst_keylists.moc"

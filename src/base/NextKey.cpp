#include "base/NextKey.h"
#include "base/NumberKind.h"

#include <QCryptographicHash>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <functional>
#include <map>
#include <algorithm>
#include "base/Database.h"
#include "base/Errors.h"
#include "base/Statements.h"

namespace qv {

namespace {

QString selectFrom(const KeyColumn &key, const QString &what)
{
    QString sql = QStringLiteral("select ") + what + QStringLiteral(" from ") + Db::checkedIdentifier(key.table);
    if (!key.where.isEmpty())
        sql += QStringLiteral(" where ") + key.where;
    if (key.lock)
        sql += QStringLiteral(" for update");
    return sql;
}

// The key as a number: a column of digit text is compared and ordered by its value.
QString keyValue(const KeyColumn &key)
{
    const QString column = Db::checkedIdentifier(key.column);
    return key.digitsText ? QStringLiteral("cast(%1 as unsigned)").arg(column) : column;
}

}  // namespace

qint64 LargestKey(const QString &db, const KeyColumn &key)
{
    return Db::scalar(db, selectFrom(key, QStringLiteral("coalesce(max(%1),0)").arg(keyValue(key))), key.binds).toLongLong();
}

qint64 LargestKey(const QStringList &dbs, const KeyColumn &key)
{
    qint64 largest = 0;
    for (const QString &db : dbs)
        largest = std::max(largest, LargestKey(db, key));
    return largest;
}

namespace {

// The largest key the list has ever given in `db` (kept in `keymark`), -1 when none is kept yet;
// read under lock for a draw that stores its record, so a second desk drawing waits for it.
qint64 keptTop(const QString &db, const KeyColumn &key)
{
    const QVariant kept = Db::scalar(db, QStringLiteral("select km_top from keymark where km_list=?")
                                             + (key.lock ? QStringLiteral(" for update") : QString()),
                                     {KeyListId(key)});
    return kept.isNull() ? -1 : kept.toLongLong();
}

}  // namespace

qint64 ShownFreeKey(const QString &db, const KeyColumn &key)
{
    KeyColumn read = key;
    read.lock = false;
    return std::max(LargestKey(db, read), keptTop(db, read)) + 1;
}

qint64 NextFreeKey(const QStringList &dbs, const KeyColumn &key)
{
    // Above every key the column holds and every key the list ever gave, in each database: a
    // record deleted (at this desk or another) never lends its number to the next one, so a desk
    // still holding it finds it gone instead of opening, or saving over, another record. The kept
    // largest is read under lock, so a second desk drawing waits for this store.
    KeyColumn kept = key;
    kept.lock = true;
    qint64 largest = 0;
    for (const QString &db : dbs)
        largest = std::max({largest, LargestKey(db, key), keptTop(db, kept)});
    const qint64 next = largest + 1;
    // Kept as given in the store's own transaction: rolled back with its record, or given for good.
    for (const QString &db : dbs)
        NoteKeyGiven(db, key, next);
    return next;
}

qint64 NextFreeKey(const QString &db, const KeyColumn &key) { return NextFreeKey(QStringList{db}, key); }

QString KeyListId(const KeyColumn &key)
{
    QString id = key.table + QLatin1Char('.') + key.column;
    if (!key.binds.isEmpty()) {
        QStringList values;
        for (const QVariant &v : key.binds)
            values << v.toString();
        id += QLatin1Char(':') + values.join(QLatin1Char(','));
    }
    return id;
}

namespace {

struct KeyReaderEntry {
    KeyReader read;
    KeySample sample;
};

std::map<QString, KeyReaderEntry> &keyReaders()
{
    static std::map<QString, KeyReaderEntry> readers;
    return readers;
}

std::vector<KeyList> &keyLists()
{
    static std::vector<KeyList> lists;
    return lists;
}

}  // namespace

void RegisterKeyReader(const QString &kind, KeyReader reader, KeySample sample)
{
    keyReaders()[kind] = {std::move(reader), std::move(sample)};
}

const KeyReader *FindKeyReader(const QString &kind)
{
    const auto found = keyReaders().find(kind);
    return found == keyReaders().end() ? nullptr : &found->second.read;
}

const KeySample *FindKeySample(const QString &kind)
{
    const auto found = keyReaders().find(kind);
    return found == keyReaders().end() || !found->second.sample ? nullptr : &found->second.sample;
}

const std::vector<KeyList> &KeyLists()
{
    if (keyLists().empty())
        throw QvError(err::InvalidValue, QStringLiteral("the key lists are not registered (RegisterKeyLists was not called at the start)"));
    return keyLists();
}

void DeclareKeyList(KeyList list)
{
    for (KeyList &l : keyLists())
        if (l.name == list.name) {
            l = std::move(list);
            return;
        }
    keyLists().push_back(std::move(list));
}

qint64 KeptLargestKey(const QString &db, const KeyColumn &key)
{
    const QVariant kept = Db::scalar(db, QStringLiteral("select km_top from keymark where km_list=?"), {KeyListId(key)});
    return kept.isNull() ? -1 : kept.toLongLong();
}

Statement KeyGivenNote(const KeyColumn &key, qint64 given)
{
    return {QStringLiteral("insert into keymark (km_list,km_top) values (?,?) "
                           "on duplicate key update km_top=greatest(km_top,values(km_top))"),
            {KeyListId(key), given}};
}

void NoteKeyGiven(const QString &db, const KeyColumn &key, qint64 given)
{
    const Statement note = KeyGivenNote(key, given);
    Db::execute(db, note.sql, note.binds);
}

namespace {

// What the texts of a column name, through its reader, is kept in `keyname`: one row per key a
// text names, under the text's MD5, which the server keeps with each row in the column
// `<column>_md5` (indexed); `keyread` marks the texts read. A text is read once;
// a search asks which of a few numbers a live text names, an indexed query, never a pass over the
// texts. A text changed or deleted leaves rows that no live hash joins any more.
QString hashColumn(const KeyColumn &col) { return Db::checkedIdentifier(col.column + QStringLiteral("_md5")); }

QString textSource(const KeyColumn &col) { return col.table + QLatin1Char('.') + col.column + QLatin1Char('/') + col.reader; }

// What one stored text names, as `keyname` keeps it: (list, key).
QSet<QPair<QString, QString>> namedBy(const KeyReader &reader, const QString &text)
{
    static const QRegularExpression runs(QStringLiteral("[0-9]+"));
    QSet<QPair<QString, QString>> named;
    reader(text.trimmed(), [&](const QString &list, const QString &key) {
        if (list == QLatin1String("*")) {
            // A text the reader cannot read: each run of digits, whichever list it may name.
            for (auto m = runs.globalMatch(key); m.hasNext();)
                named.insert({list, m.next().captured().left(100)});
        } else {
            named.insert({list.left(100), key.left(100)});
        }
    });
    return named;
}

// Reads the texts of the column that `keyread` does not mark read yet, and keeps what they name;
// the number of texts read.
int readNewTexts(const QString &db, const KeyColumn &col, const KeyReader &reader)
{
    const QString source = textSource(col);
    const QString hash = hashColumn(col);
    const QString table = Db::checkedIdentifier(col.table);
    const QString scope = col.where.isEmpty() ? QString() : QStringLiteral("(") + col.where + QStringLiteral(") and ");
    // Asked on every search: an outer join, each text's mark looked up by keyread's key, costs the
    // server half what a "not exists" does, which it answers by copying every mark of the source
    // into a table of its own first. Two rows of one text come back twice; the set keeps one.
    Recordset rs;
    OpenRecordset(db, rs,
                  QStringLiteral("select t.%1 as h from %2 t left join keyread r on r.kr_source=? and r.kr_hash=t.%1 "
                                 "where %3r.kr_hash is null")
                      .arg(hash, table, scope),
                  QVariantList{source} + col.binds);
    QSet<QString> unread;
    for (; !rs.eof(); rs.moveNext())
        unread.insert(rs.textOr(QStringLiteral("h")));
    rs.close();
    if (unread.isEmpty())
        return 0;
    const int wanted = int(unread.size());
    // A few new texts are fetched by their hashes; many (the first search of a database) in one
    // pass over the table.
    constexpr int Few = 200;
    QVariantList binds = col.binds;
    QString filter = col.where.isEmpty() ? QString() : QStringLiteral(" where (") + col.where + QStringLiteral(")");
    if (unread.size() <= Few) {
        filter += (filter.isEmpty() ? QStringLiteral(" where ") : QStringLiteral(" and "))
                  + QStringLiteral("%1 in (%2)").arg(hash, Db::placeholders(unread.size()));
        for (const QString &h : unread)
            binds << h;
    }
    Recordset texts;
    OpenRecordset(db, texts,
                  QStringLiteral("select %1 as k, %2 as h from %3%4").arg(Db::checkedIdentifier(col.column), hash, table, filter), binds);
    QVariantList rows, read;
    auto store = [&] {
        if (!rows.isEmpty()) {
            QStringList marks;
            for (int i = 0; i < rows.size() / 4; ++i)
                marks << QStringLiteral("(?,?,?,?)");
            Db::execute(db, QStringLiteral("insert ignore into keyname (kn_source,kn_hash,kn_list,kn_key) values ") + marks.join(QLatin1Char(',')),
                        rows);
            rows.clear();
        }
        // Marked read after its keys are kept: a search stopped in between reads it again.
        if (!read.isEmpty()) {
            QStringList marks;
            for (int i = 0; i < read.size() / 2; ++i)
                marks << QStringLiteral("(?,?)");
            Db::execute(db, QStringLiteral("insert ignore into keyread (kr_source,kr_hash) values ") + marks.join(QLatin1Char(',')), read);
            read.clear();
        }
    };
    for (; !texts.eof(); texts.moveNext()) {
        const QString h = texts.textOr(QStringLiteral("h"));
        if (!unread.remove(h))
            continue;  // not wanted, or read already (two rows of one text)
        for (const auto &[list, key] : namedBy(reader, texts.textOr(QStringLiteral("k"))))
            rows << source << h << list << key;
        read << source << h;
        if (read.size() >= 2 * Few)
            store();
    }
    texts.close();
    store();
    return wanted - int(unread.size());
}

// Which of `among` (all the list's keys when empty) the live texts of the column name. A run of
// digits of a text no reader reads counts unless `definiteOnly`.
QSet<qint64> keysNamedByTexts(const QString &db, const KeyColumn &col, const KeyReader &reader, const KeyColumn &key,
                              const KeyRange &range, const QList<qint64> &among, bool definiteOnly)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+\\z"));
    readNewTexts(db, col, reader);
    const QString live = QStringLiteral("exists (select 1 from %1 t where t.%2=n.kn_hash%3)")
                             .arg(Db::checkedIdentifier(col.table), hashColumn(col),
                                  col.where.isEmpty() ? QString() : QStringLiteral(" and (") + col.where + QStringLiteral(")"));
    QVariantList binds{textSource(col), KeyListId(key)};
    QString which = QStringLiteral("n.kn_list=?");
    if (!among.isEmpty()) {
        which += QStringLiteral(" and n.kn_key in (") + Db::placeholders(among.size()) + QLatin1Char(')');
        for (qint64 n : among)
            binds << KeyText(n, range);
    }
    if (!definiteOnly)
        which = QStringLiteral("(") + which + QStringLiteral(") or n.kn_list='*'");
    Recordset rs;
    OpenRecordset(db, rs,
                  QStringLiteral("select distinct n.kn_list as l, n.kn_key as k from keyname n where n.kn_source=? and (%1) and %2")
                      .arg(which, live),
                  binds + col.binds);
    QSet<qint64> named;
    for (; !rs.eof(); rs.moveNext()) {
        const QString text = rs.textOr(QStringLiteral("k"));
        if (!digits.match(text).hasMatch())
            continue;
        const qint64 n = text.toLongLong();
        if (n < 1 || n > range.top || (range.width > 0 && text.size() != range.width))
            continue;
        if (among.isEmpty() || among.contains(n))
            named.insert(n);
    }
    return named;
}

// The referrer's text reader, if it has one registered.
const KeyReader *readerOf(const KeyColumn &col) { return col.reader.isEmpty() ? nullptr : FindKeyReader(col.reader); }

// Every number of 1..top that the list or a referrer holds, in one database; without `withTexts`,
// the referrers read by a reader are left to keysNamedByTexts.
QSet<qint64> takenNumbers(const QString &db, const KeyColumn &key, const KeyRange &range, bool definiteOnly, bool withTexts)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+\\z"));
    static const QRegularExpression runs(QStringLiteral("[0-9]+"));
    QSet<qint64> taken;
    auto addRuns = [&](const QString &text) {
        for (auto m = runs.globalMatch(text); m.hasNext();) {
            const QString run = m.next().captured();
            const qint64 n = run.toLongLong();
            if ((range.width == 0 || run.size() == range.width) && n >= 1 && n <= range.top)
                taken.insert(n);
        }
    };
    auto add = [&](const KeyColumn &col, bool own) {
        const QString column = Db::checkedIdentifier(col.column);
        if (const KeyReader *reader = readerOf(col)) {
            if (withTexts)
                taken.unite(keysNamedByTexts(db, col, *reader, key, range, {}, definiteOnly));
            return;
        }
        Recordset rs;
        OpenRecordset(db, rs, selectFrom(col, QStringLiteral("distinct ") + column + QStringLiteral(" as k")), col.binds);
        for (; !rs.eof(); rs.moveNext()) {
            const QString text = rs.textOr(QStringLiteral("k")).trimmed();
            if (col.inText) {
                if (!definiteOnly)
                    addRuns(text);
                continue;
            }
            if (!digits.match(text).hasMatch())
                continue;
            const qint64 n = text.toLongLong();
            // A referrer keeps the key's text: "12" is not part "0012". The list's own column is
            // read as numbers, as the largest is.
            if (!own && col.digitsText && text != KeyText(n, range))
                continue;
            if (n >= 1 && n <= range.top)
                taken.insert(n);
        }
    };
    add(key, true);
    for (const KeyColumn &ref : range.referrers)
        add(ref, false);
    return taken;
}

// The characters a text key column holds (0 when unknown), asked once per column and database: a
// column's width changes only with an upgrade, which a running program does not meet.
int columnWidth(const QString &db, const KeyColumn &key)
{
    static QMutex guard;
    static QHash<QString, int> widths;
    const QString id = db + QLatin1Char('.') + key.table + QLatin1Char('.') + key.column;
    {
        QMutexLocker lock(&guard);
        if (const auto found = widths.constFind(id); found != widths.constEnd())
            return *found;
    }
    const int width = Db::scalar(db, QStringLiteral("select coalesce(max(character_maximum_length),0) from information_schema.columns "
                                                    "where table_schema=database() and table_name=? and column_name=?"),
                                 {key.table, key.column})
                          .toInt();
    QMutexLocker lock(&guard);
    widths.insert(id, width);
    return width;
}

// The largest key given in the list in one database: the kept one; a database that keeps none
// yet (made before keys were kept) starts from the largest that the list or anything referring
// to it names, and keeps it: its own rows too, so that a top row deleted after this is known as
// given.
qint64 largestGiven(const QString &db, const KeyColumn &key, const KeyRange &range, bool withOwnRows = true)
{
    // The kept largest and the largest the list's rows hold, asked together: a draw over the
    // companies of a group asks each once per list.
    qint64 kept = -1;
    const int width = withOwnRows && key.digitsText ? columnWidth(db, key) : 0;
    if (width > 0) {
        // A key of digit text is compared by its number, which no index orders: only the keys
        // that might pass the kept largest are read, two ranges of the key's index. A key the
        // column holds whose number is larger than the kept one sorts after the kept one padded
        // to the column's width (more digits, or fewer leading zeros, or the same width and
        // larger), unless it starts below the digits (a space, a sign); any other key counts for
        // no more than the kept one. The kept row is read first, so its figure bounds the ranges.
        const QString column = QStringLiteral("t.") + Db::checkedIdentifier(key.column);
        QString on = QStringLiteral("(%1<'0' or %1>lpad(k.km_top,%2,'0'))").arg(column).arg(width);
        if (!key.where.isEmpty())
            on += QStringLiteral(" and (") + key.where + QLatin1Char(')');
        QString sql = QStringLiteral("select coalesce(max(cast(%1 as unsigned)),0) as largest, k.km_top as kept from keymark k "
                                     "left join %2 t on %3 where k.km_list=?")
                          .arg(column, Db::checkedIdentifier(key.table), on);
        if (key.lock)
            sql += QStringLiteral(" for update");
        Recordset rs;
        OpenRecordset(db, rs, sql, key.binds + QVariantList{KeyListId(key)});
        if (!rs.eof() && !rs.isNull(QStringLiteral("kept")))
            return std::max(rs.integer(QStringLiteral("largest")), rs.integer(QStringLiteral("kept")));
    } else if (withOwnRows) {
        Recordset rs;
        OpenRecordset(db, rs,
                      selectFrom(key, QStringLiteral("coalesce(max(%1),0) as largest, (select km_top from keymark where km_list=?) as kept")
                                          .arg(keyValue(key))),
                      QVariantList{KeyListId(key)} + key.binds);
        if (!rs.isNull(QStringLiteral("kept")))
            return std::max(rs.integer(QStringLiteral("largest")), rs.integer(QStringLiteral("kept")));
    } else {
        kept = KeptLargestKey(db, key);
    }
    if (kept < 0) {
        kept = 0;
        KeyRange others = range;
        KeyColumn none = key;
        none.where = none.where.isEmpty() ? QStringLiteral("1=0") : QStringLiteral("(") + none.where + QStringLiteral(") and 1=0");
        // Only what a text names for certain: a run of digits in a text no reader reads is passed
        // over by a full list's search, not counted as given.
        for (qint64 n : takenNumbers(db, none, others, true, true))
            kept = std::max(kept, n);
        kept = std::max(kept, LargestKey(db, key));
        NoteKeyGiven(db, key, kept);
    }
    return withOwnRows ? std::max(LargestKey(db, key), kept) : kept;
}

// The numbers from `from` to `top` that the list's own rows hold, in one database.
QSet<qint64> heldFrom(const QString &db, KeyColumn key, qint64 from, qint64 top)
{
    const QString range = keyValue(key) + QStringLiteral(" between ? and ?");
    key.where = key.where.isEmpty() ? range : QStringLiteral("(") + key.where + QStringLiteral(") and ") + range;
    key.binds << from << top;
    QSet<qint64> held;
    Recordset rs;
    OpenRecordset(db, rs, selectFrom(key, keyValue(key) + QStringLiteral(" as k")), key.binds);
    for (; !rs.eof(); rs.moveNext())
        held.insert(rs.integer(QStringLiteral("k")));
    return held;
}

// Whether the list is one of the key-list table's (scoped lists by their condition).
bool declared(const KeyColumn &key)
{
    for (const KeyList &l : KeyLists())
        if (l.key.table == key.table && l.key.column == key.column && l.key.where == key.where)
            return true;
    return false;
}

}  // namespace

namespace {

// The keys of one statement about a text's keys: four bound values each, within the server's 65,535.
constexpr qsizetype KeysPerStatement = 10000;

// `head` followed by one `mark` per item of `items` (a statement per KeysPerStatement items), each
// bound as `bind` makes it, with `tail` after the marks. No items, no statement.
template <typename Item, typename Bind>
void statementsPer(std::vector<Statement> &out, const QString &head, const QString &mark, const QString &tail,
                   const QList<Item> &items, const Bind &bind)
{
    for (qsizetype at = 0; at < items.size(); at += KeysPerStatement) {
        Statement s{head, {}};
        QStringList marks;
        for (qsizetype i = at; i < std::min(items.size(), at + KeysPerStatement); ++i) {
            marks << mark;
            bind(s.binds, items[i]);
        }
        s.sql += marks.join(QLatin1Char(',')) + tail;
        out.push_back(std::move(s));
    }
}

}  // namespace

void KeyTextsChanged(const QString &db, const QString &table, const QString &column, const QStringList &before,
                     const QStringList &after)
{
    // The column's readers, as the key lists' referrers name them.
    std::map<QString, KeyColumn> readers;
    for (const KeyList &l : KeyLists())
        for (const KeyColumn &ref : l.range(l.key.binds).referrers)
            if (ref.table == table && ref.column == column && ref.where.isEmpty() && readerOf(ref))
                readers.emplace(ref.reader, ref);
    if (readers.empty())
        return;
    auto md5 = [](const QString &text) {
        return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
    };
    // The texts' keys are kept, or forgotten, by one statement per table sent together, however
    // many texts change (a customer's hundreds of jobs) and however many keys each names (a design
    // of hundreds of pieces, a job of hundreds of items); the texts are asked after in one read.
    const auto hashesOf = [&](const QStringList &texts) {
        std::vector<std::pair<QString, const QString *>> out;  // hash, text; each text once
        QSet<QString> seen;
        for (const QString &text : texts)
            if (const QString h = md5(text); !seen.contains(h)) {
                seen.insert(h);
                out.emplace_back(h, &text);
            }
        return out;
    };
    const auto hashBinds = [](const std::vector<std::pair<QString, const QString *>> &hashes) {
        QVariantList binds;
        for (const auto &[h, text] : hashes)
            binds << h;
        return binds;
    };
    const auto gone = hashesOf(before);
    const auto made = hashesOf(after);
    // What the server holds of them, in one read however many readers there are: the gone texts
    // another row still holds (source ''), whose keys stay, and the made texts each reader has
    // read already (by its source). Compared as bytes: the hashes are hex digits whatever the
    // tables' collations.
    QSet<QString> live;
    QHash<QString, QSet<QString>> readBy;  // source -> hashes
    {
        QStringList parts;
        QVariantList binds;
        if (!gone.empty()) {
            parts << QStringLiteral("select distinct cast('' as binary) as s, cast(%1 as binary) as h from %2 where %1 in (%3)")
                         .arg(Db::checkedIdentifier(column + QStringLiteral("_md5")), Db::checkedIdentifier(table),
                              Db::placeholders(qsizetype(gone.size())));
            binds << hashBinds(gone);
        }
        if (!made.empty()) {
            QVariantList sources;
            for (const auto &[name, col] : readers)
                sources << textSource(col);
            parts << QStringLiteral("select cast(kr_source as binary) as s, cast(kr_hash as binary) as h from keyread "
                                    "where kr_source in (%1) and kr_hash in (%2)")
                         .arg(Db::placeholders(sources.size()), Db::placeholders(qsizetype(made.size())));
            binds << sources << hashBinds(made);
        }
        if (!parts.isEmpty()) {
            Recordset rs;
            OpenRecordset(db, rs, parts.join(QStringLiteral(" union all ")), binds);
            for (; !rs.eof(); rs.moveNext()) {
                const QString source = rs.value(0).toString(), hash = rs.value(1).toString();
                if (source.isEmpty())
                    live.insert(hash);
                else
                    readBy[source].insert(hash);
            }
        }
    }
    std::vector<Statement> writes;
    if (!gone.empty()) {
        // A text another row still holds keeps its keys.
        for (const auto &[name, col] : readers) {
            const QString source = textSource(col);
            QList<std::pair<QString, QPair<QString, QString>>> named;  // hash, (list, key)
            QList<QString> dropped;
            for (const auto &[h, text] : gone) {
                if (live.contains(h))
                    continue;
                dropped << h;
                for (const QPair<QString, QString> &k : namedBy(*readerOf(col), *text))
                    named.append({h, k});
            }
            statementsPer(writes, QStringLiteral("delete from keyname where kn_source=? and (kn_list,kn_key,kn_hash) in ("),
                          QStringLiteral("(?,?,?)"), QStringLiteral(")"), named,
                          [&](QVariantList &binds, const std::pair<QString, QPair<QString, QString>> &k) {
                              if (binds.isEmpty())
                                  binds << source;
                              binds << k.second.first << k.second.second << k.first;
                          });
            statementsPer(writes, QStringLiteral("delete from keyread where kr_source=? and kr_hash in ("), QStringLiteral("?"),
                          QStringLiteral(")"), dropped, [&](QVariantList &binds, const QString &h) {
                              if (binds.isEmpty())
                                  binds << source;
                              binds << h;
                          });
        }
    }
    if (!made.empty()) {
        for (const auto &[name, col] : readers) {
            const QString source = textSource(col);
            const QSet<QString> read = readBy.value(source);
            QList<std::pair<QString, QPair<QString, QString>>> named;
            QList<QString> fresh;
            for (const auto &[h, text] : made) {
                if (read.contains(h))
                    continue;
                fresh << h;
                for (const QPair<QString, QString> &k : namedBy(*readerOf(col), *text))
                    named.append({h, k});
            }
            statementsPer(writes, QStringLiteral("insert ignore into keyname (kn_source,kn_hash,kn_list,kn_key) values "),
                          QStringLiteral("(?,?,?,?)"), QString(), named,
                          [&](QVariantList &binds, const std::pair<QString, QPair<QString, QString>> &k) {
                              binds << source << k.first << k.second.first << k.second.second;
                          });
            statementsPer(writes, QStringLiteral("insert ignore into keyread (kr_source,kr_hash) values "), QStringLiteral("(?,?)"),
                          QString(), fresh, [&](QVariantList &binds, const QString &h) { binds << source << h; });
        }
    }
    if (!writes.empty())
        ExecuteAll(db, writes);
}

int ReadKeyTexts(const QString &db)
{
    // The referrers read whole-column (a scoped referrer names its scope's values only when a
    // list is drawn), each source once.
    std::map<QString, KeyColumn> sources;
    for (const KeyList &l : KeyLists())
        for (const KeyColumn &ref : l.range(l.key.binds).referrers)
            if (ref.where.isEmpty() && readerOf(ref))
                sources.emplace(textSource(ref), ref);
    int read = 0;
    for (const auto &[source, col] : sources)
        read += readNewTexts(db, col, *readerOf(col));
    // The largest key each list has given, for a database that keeps none yet: worked out now from
    // what the list's referrers name, as a first draw would, instead of by the first draw. A list
    // scoped by a condition's values (the items of one glass type) is left to its first draw.
    for (const KeyList &l : KeyLists())
        if (l.key.where.isEmpty() || !l.key.binds.isEmpty())
            largestGiven(db, l.key, l.range(l.key.binds), false);
    return read;
}

QString KeyText(qint64 key, const KeyRange &range)
{
    return range.width > 0 ? QStringLiteral("%1").arg(key, range.width, 10, QLatin1Char('0')) : QString::number(key);
}

void KeyRangeFull(const KeyRange &range)
{
    // A full list is no typing fault: its own message (not 100, which sends the clerk to retype a
    // good entry), unless the list names another.
    const int number = range.message == err::InvalidValue ? err::ListFull : range.message;
    throw KeyRangeFullError(number, QStringLiteral("%1 full at %2").arg(range.list).arg(range.top),
                  QStringLiteral("%1 เต็มแล้ว: มีได้สูงสุด %2 รายการ").arg(range.list).arg(range.top));
}

std::vector<qint64> DrawKeys(const QStringList &dbs, const KeyColumn &key, const KeyRange &range, qint64 next, int count)
{
    std::vector<qint64> out;
    QSet<qint64> held;
    if (!declared(key)) {
        // A list of the key-list table keeps its largest key; any other draws above its own rows.
        if (next < 1)
            next = LargestKey(dbs, key) + 1;
    } else if (next < 1) {
        qint64 largest = 0;
        for (const QString &db : dbs)
            largest = std::max(largest, largestGiven(db, key, range));
        next = largest + 1;
    } else {
        // The caller's next number (one after the list's last row) holds, above every key ever
        // given or named elsewhere.
        qint64 largest = 0;
        for (const QString &db : dbs)
            largest = std::max(largest, largestGiven(db, key, range, false));
        next = std::max(next, largest + 1);
        // The caller's number is one after a row it read last, which after a full list's reuse
        // may sit low among rows that exist: a number the list holds is passed over.
        for (const QString &db : dbs)
            held.unite(heldFrom(db, key, next, range.top));
    }
    for (; int(out.size()) < count && next <= range.top; ++next)
        if (!held.contains(next))
            out.push_back(next);
    if (int(out.size()) < count && range.reuse) {
        QSet<qint64> taken;
        for (const QString &db : dbs)
            taken.unite(takenNumbers(db, key, range, false, false));
        const qint64 firstDrawn = out.empty() ? range.top + 1 : out.front();
        // The numbers no row holds are asked of the stored texts a batch at a time, lowest first:
        // a full list has few, and each batch is one indexed query per text column. They are
        // gathered batch by batch, never all at once: a text naming the top of a list as wide as
        // the server's integers leaves two thousand million of them below it.
        constexpr int Batch = 500;
        qint64 n = 1;
        while (int(out.size()) < count && n < firstDrawn) {
            QList<qint64> batch;
            for (; n < firstDrawn && batch.size() < Batch; ++n)
                if (!taken.contains(n))
                    batch << n;
            QSet<qint64> named;
            for (const QString &db : dbs)
                for (const KeyColumn &ref : range.referrers)
                    if (const KeyReader *reader = readerOf(ref))
                        named.unite(keysNamedByTexts(db, ref, *reader, key, range, batch, false));
            for (qint64 k : batch)
                if (!named.contains(k) && int(out.size()) < count)
                    out.push_back(k);
        }
    }
    if (int(out.size()) < count)
        KeyRangeFull(range);
    return out;
}

qint64 DrawKey(const QStringList &dbs, const KeyColumn &key, const KeyRange &range, qint64 next)
{
    return DrawKeys(dbs, key, range, next, 1).front();
}

qint64 DrawKey(const QString &db, const KeyColumn &key, const KeyRange &range, qint64 next)
{
    return DrawKey(QStringList{db}, key, range, next);
}

void KeyTaken(const QString &detail) { throw QvError(err::DuplicateKey, detail); }

void RequireKeyAbsent(const QString &db, const QString &table, const QString &column, const QVariant &value)
{
    const QVariant n = Db::scalar(db, QStringLiteral("select count(*) from ") + Db::checkedIdentifier(table)
                                          + QStringLiteral(" where ") + Db::checkedIdentifier(column) + QStringLiteral("=?"),
                                  {value});
    if (n.toLongLong() > 0)
        KeyTaken(QStringLiteral("%1.%2 = %3 exists already in %4").arg(table, column, value.toString(), db));
}

void RequireKeyStillFree(const QString &db, KeyColumn key, qint64 drawn)
{
    key.lock = true;
    const QString match = keyValue(key) + QStringLiteral("=?");
    key.where = key.where.isEmpty() ? match : QStringLiteral("(") + key.where + QStringLiteral(") and ") + match;
    key.binds << drawn;
    if (Db::scalar(db, selectFrom(key, QStringLiteral("count(*)")), key.binds).toLongLong() > 0)
        KeyTaken(QStringLiteral("%1.%2 = %3 taken meanwhile in %4").arg(key.table, key.column).arg(drawn).arg(db));
}

}  // namespace qv

namespace qv {

const std::vector<KeyColumn> &OpenKeyColumns()
{
    static const std::vector<KeyColumn> columns = [] {
        std::vector<KeyColumn> out;
        for (const auto &[table, column] : std::initializer_list<std::pair<const char *, const char *>>{
                 {"cashbalance", "cb_no"}, {"cashbook", "cb_no"}, {"company", "cp_no"}, {"db2credit", "cd_no"}, {"db2go", "d2_no"}, {"glsprice", "gp_no"},
                 {"glstype", "gt_no"}, {"images", "im_no"}, {"imggroup", "ig_no"}, {"imggroup", "ig_sort"},
                 {"jobhist", "jh_no"}, {"jobitem", "ji_no"}, {"jobrunning", "jr_no"}, {"maker", "mk_id"},
                 {"payplan", "pp_no"}, {"payterm", "pt_no"}, {"stamp", "st_no"}, {"unit", "un_no"}})
            out.push_back({.table = QLatin1String(table), .column = QLatin1String(column)});
        return out;
    }();
    return columns;
}

int KeepLargestKeysHeld(const QString &db)
{
    const auto holds = [&](const QString &table) {
        return Db::scalar(db, QStringLiteral("select count(*) from information_schema.tables where table_schema=? and table_name=?"),
                          {db, table}).toLongLong() > 0;
    };
    if (!holds(QStringLiteral("keymark"))) return 0;
    int looked = 0;
    for (const KeyColumn &key : OpenKeyColumns()) {
        if (!holds(key.table)) continue;
        ++looked;
        if (const qint64 largest = LargestKey(db, key); largest > 0) NoteKeyGiven(db, key, largest);
    }
    return looked;
}

}  // namespace qv

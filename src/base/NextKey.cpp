#include "base/NextKey.h"
#include "base/NumberKind.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include "base/Database.h"
#include "base/Errors.h"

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

qint64 NextFreeKey(const QString &db, const KeyColumn &key) { return LargestKey(db, key) + 1; }

qint64 NextFreeKey(const QStringList &dbs, const KeyColumn &key) { return LargestKey(dbs, key) + 1; }

namespace {

// Every number of 1..top that the list or a referrer holds, in any of the databases.
QSet<qint64> takenNumbers(const QStringList &dbs, const KeyColumn &key, const KeyRange &range)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+\\z"));
    QSet<qint64> taken;
    auto add = [&](const QString &db, const KeyColumn &col, bool own) {
        const QString column = Db::checkedIdentifier(col.column);
        Recordset rs;
        OpenRecordset(db, rs, selectFrom(col, QStringLiteral("distinct ") + column + QStringLiteral(" as k")), col.binds);
        static const QRegularExpression runs(QStringLiteral("[0-9]+"));
        for (; !rs.eof(); rs.moveNext()) {
            const QString text = rs.textOr(QStringLiteral("k")).trimmed();
            if (col.inText) {
                for (auto m = runs.globalMatch(text); m.hasNext();) {
                    const QString run = m.next().captured();
                    const qint64 n = run.toLongLong();
                    if ((range.width == 0 || run.size() == range.width) && n >= 1 && n <= range.top)
                        taken.insert(n);
                }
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
    for (const QString &db : dbs) {
        add(db, key, true);
        for (const KeyColumn &ref : range.referrers)
            add(db, ref, false);
    }
    return taken;
}

}  // namespace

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
    if (next < 1)
        next = LargestKey(dbs, key) + 1;
    for (; int(out.size()) < count && next <= range.top; ++next)
        out.push_back(next);
    if (int(out.size()) < count && range.reuse) {
        const QSet<qint64> taken = takenNumbers(dbs, key, range);
        const qint64 firstDrawn = out.empty() ? range.top + 1 : out.front();
        for (qint64 n = 1; n < firstDrawn && int(out.size()) < count; ++n)
            if (!taken.contains(n))
                out.push_back(n);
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

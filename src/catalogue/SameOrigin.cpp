/*
 * Decides, for an edit by key, which rows of another database are the same records as those the
 * window read. The constructor takes the identities from the window's database; each database's
 * turn then calls KeysSameIn, which compares under a lock and fixes missing origins, and EditsOf
 * cuts the edits down to the keys that matched.
 */
#include "catalogue/SameOrigin.h"

#include "base/Database.h"
#include "base/RecordVersion.h"

namespace qv::catalogue {

namespace {

// The identity of a row: its origin, or for a row stored without one '~' and its description, as
// the upgrade gives it (GiveMissingOrigins).
QString identityOf(const SharedTable &t)
{
    const QString origin = Db::checkedIdentifier(t.originColumn);
    return QStringLiteral("if(%1='',concat('~',coalesce(%2,'')),%1)").arg(origin, Db::checkedIdentifier(t.descColumn));
}

// key -> identity of the rows of `keys` in db.
QHash<QString, QString> identitiesIn(const QString &db, const SharedTable &t, const QStringList &keys, bool lock)
{
    // The keys must not be empty, as "in ()" is not valid SQL; both callers return before that.
    QVariantList binds;
    for (const QString &k : keys)
        binds << k;
    Recordset rs;
    OpenRecordset(db, rs,
                  QStringLiteral("select %1 as k,%2 as i from %3 where %1 in (%4)%5")
                      .arg(Db::checkedIdentifier(t.keyColumn), identityOf(t), Db::checkedIdentifier(t.table),
                           Db::placeholders(binds.size()), lock ? QStringLiteral(" for update") : QString()),
                  binds);
    QHash<QString, QString> out;
    // Keys are held as text, so a numeric key 7 is looked up as "7".
    for (; !rs.eof(); rs.moveNext())
        out.insert(rs.value(QStringLiteral("k")).toString(), rs.value(QStringLiteral("i")).toString());
    return out;
}

}  // namespace

SameOriginEdit::SameOriginEdit(const SharedTable &t, const QString &readDb, const QStringList &keys, const QString &what)
    : t_(t), keys_(keys)
{
    if (keys_.isEmpty())
        return;
    identity_ = identitiesIn(readDb, t_, keys_, false);
    // Every key has to be found here, since compareIn measures the other copies against these
    // identities.
    for (const QString &k : keys_)
        if (!identity_.contains(k))
            throw RecordGone(what + QLatin1Char(' ') + k, QStringLiteral("%1 %2 missing in %3").arg(t_.table, k, readDb));
}

QStringList SameOriginEdit::compareIn(const QString &db)
{
    // Forgets what an earlier attempt noted for this database, so a repeated turn does not name a
    // key twice.
    leftAlone_.foreign.remove(db);
    leftAlone_.gone.remove(db);
    if (keys_.isEmpty())
        return {};
    // Read "for update", so the copies stay as compared until the turn's transaction ends.
    const QHash<QString, QString> there = identitiesIn(db, t_, keys_, true);
    QStringList same;
    for (const QString &k : keys_) {
        const auto found = there.constFind(k);
        if (found == there.constEnd())
            leftAlone_.gone[db] << k;
        else if (*found != identity_.value(k))
            leftAlone_.foreign[db] << k;
        else
            same << k;
    }
    return same;
}

QStringList KeysSameIn(SameOriginEdit &edit, const QString &db)
{
    const QStringList same = edit.compareIn(db);
    if (!same.isEmpty()) {
        const SharedTable &t = edit.table();
        QVariantList binds;
        for (const QString &k : same)
            binds << k;
        const QString origin = Db::checkedIdentifier(t.originColumn);
        // Writes the same expression that identityOf compares by. A row described 'Door' gets
        // '~Door' before the edit, and still matches by it after being renamed 'Gate'.
        Db::execute(db,
                    QStringLiteral("update %1 set %2=concat('~',coalesce(%3,'')) where %2='' and %4 in (%5)")
                        .arg(Db::checkedIdentifier(t.table), origin, Db::checkedIdentifier(t.descColumn),
                             Db::checkedIdentifier(t.keyColumn), Db::placeholders(binds.size())),
                    binds);
    }
    return same;
}

// Keeps the edits in their recorded order; with no matching keys the result is empty.
ChangeList EditsOf(const ChangeList &edits, const QStringList &same)
{
    ChangeList out;
    for (const ChangeList::Entry &e : edits.entries())
        if (same.contains(e.key))
            out.record(e.key, e.column, e.value);
    return out;
}

}  // namespace qv::catalogue

#include "catalogue/SharedRecords.h"

#include <QSet>

#include "base/Database.h"
#include "base/Errors.h"
#include "base/Login.h"
#include "base/Prompt.h"
#include "base/RecordVersion.h"

namespace qv::catalogue {

const SharedTable &SharedParts()
{
    static const SharedTable t{QStringLiteral("partprice"), QStringLiteral("pt_field"), QStringLiteral("pt_origin"),
                               QStringLiteral("pt_desc")};
    return t;
}

const SharedTable &SharedProfiles()
{
    static const SharedTable t{QStringLiteral("aluinfo"), QStringLiteral("al_field"), QStringLiteral("al_origin"),
                               QStringLiteral("al_desc")};
    return t;
}

namespace {

// Key -> identity of the rows db holds under the keys.
QHash<QString, QString> identities(const QString &db, const SharedTable &t, const QStringList &keys, bool lock)
{
    QHash<QString, QString> out;
    if (keys.isEmpty())
        return out;
    Recordset rs;
    OpenRecordset(db, rs,
                  QStringLiteral("select %1,%2,%3 from %4 where %1 in (%5)%6")
                      .arg(Db::checkedIdentifier(t.keyColumn), Db::checkedIdentifier(t.originColumn),
                           Db::checkedIdentifier(t.descColumn), Db::checkedIdentifier(t.table), Db::placeholders(keys.size()),
                           lock ? QStringLiteral(" for update") : QString()),
                  QVariantList(keys.begin(), keys.end()));
    for (; !rs.eof(); rs.moveNext()) {
        const QString origin = rs.value(1).toString();
        out.insert(rs.value(0).toString(), origin.isEmpty() ? QLatin1Char('~') + rs.value(2).toString() : origin);
    }
    return out;
}

}  // namespace

void NoteOrigin(const QString &db, const SharedTable &t, const QString &key, const QStringList &targets)
{
    Db::execute(db,
                QStringLiteral("update %1 set %2=? where %3=?")
                    .arg(Db::checkedIdentifier(t.table), Db::checkedIdentifier(t.originColumn), Db::checkedIdentifier(t.keyColumn)),
                {targets.value(0) + QLatin1Char('/') + key, key});
}

SameRecordReplay::SameRecordReplay(const SharedTable &t, const QString &readDb, const ChangeList &edits)
    : t_(t), readDb_(readDb), edits_(edits), identities_(identities(readDb, t, EditedKeys(edits), false))
{
}

ChangeList SameRecordReplay::sameIn(const QString &db, QStringList &same)
{
    const QStringList keys = EditedKeys(edits_);
    const QHash<QString, QString> there = identities(db, t_, keys, true);
    QStringList other;
    same.clear();
    for (const QString &key : keys) {
        if (!there.contains(key))
            continue;  // not in this company: nothing to write
        (there.value(key) == identities_.value(key) ? same : other) << key;
    }
    if (other.isEmpty())
        foreign_.remove(db);
    else
        foreign_.insert(db, other);
    const QSet<QString> sameKeys(same.begin(), same.end());
    ChangeList out;
    for (const ChangeList::Entry &e : edits_.entries())
        if (sameKeys.contains(e.key))
            out.record(e.key, e.column, e.value);
    return out;
}

ChangeList SameRecordEdits(SameRecordReplay &replay, const QString &db, const QString &login)
{
    QStringList same;
    ChangeList out = replay.sameIn(db, same);
    if (db != replay.readDb() && !same.isEmpty()) {
        const VersionedRecord &r = VersionedRecordOf(replay.table().table);
        QVariantList binds{login};
        for (const QString &key : same)
            binds << key;
        Db::execute(db, QStringLiteral("update %1 set %2=%2+1,%3=?,%4=now() where %5 in (%6)")
                            .arg(Db::checkedIdentifier(r.table), Db::checkedIdentifier(r.versionColumn()),
                                 Db::checkedIdentifier(r.savedByColumn()), Db::checkedIdentifier(r.savedAtColumn()),
                                 Db::checkedIdentifier(r.keyColumn), Db::placeholders(same.size())),
                    binds);
    }
    return out;
}

void WriteSameRecordEdits(SameRecordReplay &replay, const QString &db, const QString &login,
                          const std::function<std::vector<Statement>(const ChangeList &)> &build)
{
    for (const Statement &s : build(SameRecordEdits(replay, db, login)))
        Db::execute(db, s.sql, s.binds);
}

QString ForeignRecordsText(const QMap<QString, QStringList> &foreign)
{
    QStringList lines;
    for (auto it = foreign.cbegin(); it != foreign.cend(); ++it)
        lines << QStringLiteral("รหัส %1 ในบริษัท %2 เป็นรายการอื่น จึงข้ามไป ไม่ได้บันทึกที่บริษัทนั้น")
                     .arg(it.value().join(QStringLiteral(", ")), CompanyNumberText(it.key()));
    return lines.join(QLatin1Char('\n'));
}

void ShowSavedNaming(const QMap<QString, QStringList> &foreign)
{
    const ErrorText saved = errorText(err::Saved);
    const QString more = ForeignRecordsText(foreign);
    Prompt::current().message(more.isEmpty() ? saved.message : saved.message + QLatin1Char('\n') + more, saved.title,
                              Prompt::Icon::Information);
}

}  // namespace qv::catalogue

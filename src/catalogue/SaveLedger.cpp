#include "catalogue/SaveLedger.h"

#include "base/Database.h"
#include "base/Errors.h"
#include "base/Numeric.h"
#include "base/Prompt.h"
#include "base/WriteToken.h"

#include <QSet>
#include <algorithm>
#include <tuple>

namespace qv::catalogue {

QStringList TurnsDue(const GroupPress &press, const QStringList &targets, const GroupPress::Content &content)
{
    QStringList due;
    for (const QString &db : targets)
        if (!press.holdsAsPressed(db, content))
            due << db;
    return due;
}

ReplayResult RunDueTurns(GroupPress &press, const QStringList &targets, const QStringList &due,
                         const GroupPress::Content &content, TargetWork work, const ReplayOptions &options)
{
    if (due.isEmpty())
        return ReplayResult::Completed;
    QStringList stored;
    ReplayOptions noting = options;
    for (const QString &db : targets)
        if (!due.contains(db))
            noting.heldAlready << db;
    noting.turnStored = [&stored, own = options.turnStored](const QString &db) {
        stored << db;
        if (own) own(db);
    };
    const ReplayResult result = RunPressTurns(press, due, std::move(work), noting);
    for (const QString &db : due)
        if (stored.contains(db) || press.unknownIn(db))
            press.storedAs(db, content);
    return result;
}

ReplayResult PressEditsOverGroup(GroupPress &press, const QStringList &targets, const GroupPress::Content &content,
                                 TargetWork work, const ReplayOptions &options, QStringList *due)
{
    press.learnUnknown();
    const QStringList run = TurnsDue(press, targets, content);
    if (due) *due = run;
    const ReplayResult result = RunDueTurns(press, targets, run, content, std::move(work), options);
    if (result == ReplayResult::Completed) press.drop();
    return result;
}

void ShowSavedWithKeys(const GroupPress &press)
{
    std::vector<std::pair<QString, QString>> rows;
    const QMap<QString, QString> &moved = press.redrawnKeys();
    for (auto it = moved.cbegin(); it != moved.cend(); ++it) {
        if (moved.values().contains(it.key()))
            continue;  // a key drawn again twice is named once, from the key shown
        QString now = it.value();
        for (int i = 0; i < moved.size() && moved.contains(now); ++i)
            now = moved.value(now);
        rows.emplace_back(it.key(), now);
    }
    ShowSavedWithKeys(rows);
}

void ShowSavedWithKeys(const std::vector<std::pair<QString, QString>> &shownThenStored)
{
    const ErrorText t = errorText(err::Saved);
    QString text = t.message;
    for (const auto &[shown, stored] : shownThenStored)
        text += QStringLiteral("\nรหัส ") + shown + QStringLiteral(" มีผู้ใช้แล้ว บันทึกเป็นรหัส ") + stored;
    Prompt::current().message(text, t.title, Prompt::Icon::Information);
}

namespace {

// The condition that a column holds one of `values`: a run of consecutive numbers (or of digit
// texts of one width, as keys are kept) as one range, the others listed. A save's new rows carry
// keys and numbers drawn one after another, so thousands of them are a range or two, which the
// server reads as a range of the column's index instead of a list it would compare every row of
// the table against. A text range may take in a text of another form (a wider one); the caller
// matches what it reads against the values themselves.
QString heldCondition(const QString &column, const QVariantList &values, QVariantList &binds)
{
    struct Value {
        qint64 number;
        qsizetype width;  // digits of a text, 0 for a number
        QVariant value;
    };
    std::vector<Value> ordered;
    QVariantList listed;
    for (const QVariant &v : values) {
        if (v.typeId() == QMetaType::QString) {
            const QString text = v.toString();
            if (text.size() <= 18 && isAllDigits(text)) {
                ordered.push_back({text.toLongLong(), text.size(), v});
                continue;
            }
        } else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::UInt
                   || v.typeId() == QMetaType::ULongLong) {
            ordered.push_back({v.toLongLong(), 0, v});
            continue;
        }
        listed << v;
    }
    std::sort(ordered.begin(), ordered.end(),
              [](const Value &a, const Value &b) { return std::tie(a.width, a.number) < std::tie(b.width, b.number); });
    QStringList parts;
    for (size_t i = 0; i < ordered.size();) {
        size_t end = i + 1;
        while (end < ordered.size() && ordered[end].width == ordered[i].width && ordered[end].number <= ordered[end - 1].number + 1)
            ++end;
        if (end - i >= 3) {
            parts << column + QStringLiteral(" between ? and ?");
            binds << ordered[i].value << ordered[end - 1].value;
        } else {
            for (size_t k = i; k < end; ++k)
                listed << ordered[k].value;
        }
        i = end;
    }
    if (!listed.isEmpty()) {
        parts << column + QStringLiteral(" in (") + Db::placeholders(listed.size()) + QLatin1Char(')');
        binds << listed;
    }
    return parts.size() == 1 ? parts.front() : QLatin1Char('(') + parts.join(QStringLiteral(" or ")) + QLatin1Char(')');
}

}  // namespace

std::vector<size_t> RowsTakenInGroup(const GroupPress &press, const QStringList &draws, const QString &table,
                                     const QStringList &keys, const std::vector<KeyProbe> &probes)
{
    // Every probe's values in one statement: which record holds which value is told apart here.
    QStringList columns, conditions, indexes;
    QVariantList binds;
    std::vector<int> valueAt(probes.size(), -1), scopeAt(probes.size(), -1);
    const auto columnAt = [&columns](const QString &column) {
        if (!columns.contains(column))
            columns << Db::checkedIdentifier(column);
        return int(columns.indexOf(column));
    };
    for (size_t p = 0; p < probes.size(); ++p) {
        QVariantList values;
        for (const QVariant &v : probes[p].values)
            if (!v.isNull())
                values << v;
        if (values.isEmpty())
            continue;
        valueAt[p] = columnAt(probes[p].column);
        QVariantList held;
        QString condition = heldCondition(probes[p].column, values, held);
        if (!probes[p].scopeColumn.isEmpty()) {
            scopeAt[p] = columnAt(probes[p].scopeColumn);
            condition = QLatin1Char('(') + probes[p].scopeColumn + QStringLiteral("=? and ") + condition + QLatin1Char(')');
            binds << probes[p].scopeValue;
        }
        binds << held;
        conditions << condition;
        indexes << Db::checkedIdentifier(probes[p].index);
    }
    std::vector<bool> taken(size_t(keys.size()), false);
    if (conditions.isEmpty())
        return {};
    // A read of its own for each probe, each along its column's index: one condition over two
    // columns joined by "or" the server may read by scanning the whole table, locking every record
    // of the company until the turn commits. The index is forced: a range of thousands of keys
    // where a batch of deleted records not yet purged sits, under stale statistics, the server
    // took for most of the table and read (and locked) the whole index instead.
    QStringList reads;
    for (qsizetype c = 0; c < conditions.size(); ++c)
        reads << QStringLiteral("(select %1 from %2 force index (%3) where %4 for update)")
                     .arg(columns.join(QLatin1Char(',')), Db::checkedIdentifier(table), indexes[c], conditions[c]);
    const QString sql = reads.join(QStringLiteral(" union all "));
    for (const QString &db : draws) {
        // A company where the press stored every one of the rows has each under its own key and
        // number there: nothing another record holds there can be one of theirs.
        if (std::all_of(keys.cbegin(), keys.cend(), [&](const QString &key) { return press.holds(db, key); }))
            continue;
        std::vector<QSet<QString>> held(probes.size());
        Recordset rs;
        OpenRecordset(db, rs, sql, binds);
        for (; !rs.eof(); rs.moveNext())
            for (size_t p = 0; p < probes.size(); ++p)
                if (valueAt[p] >= 0 && (scopeAt[p] < 0 || rs.value(scopeAt[p]).toString() == probes[p].scopeValue.toString()))
                    held[p].insert(rs.value(valueAt[p]).toString());
        for (qsizetype i = 0; i < keys.size(); ++i) {
            if (taken[size_t(i)] || press.holds(db, keys[i]))
                continue;
            for (size_t p = 0; p < probes.size() && !taken[size_t(i)]; ++p) {
                const QVariant &v = probes[p].values.value(i);
                taken[size_t(i)] = !v.isNull() && held[p].contains(v.toString());
            }
        }
    }
    std::vector<size_t> out;
    for (size_t i = 0; i < taken.size(); ++i)
        if (taken[i])
            out.push_back(i);
    return out;
}

}  // namespace qv::catalogue

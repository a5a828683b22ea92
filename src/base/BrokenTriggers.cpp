/*
 * Recognises a statement that failed on broken triggers, takes the table it writes from its SQL
 * text, and has the server open that table anew. The functions share no state; an empty table name
 * makes the reopening do nothing.
 */
#include "base/BrokenTriggers.h"

#include <QRegularExpression>
#include <QStringList>
#include "base/RecordVersion.h"

namespace qv {

bool IsBrokenTriggers(const QSqlError &e)
{
    // Code 1064 alone also covers ordinary syntax errors, so the text must match too.
    return e.nativeErrorCode() == QLatin1String("1064") && e.databaseText().contains(QLatin1String("has an error in its body"));
}

QString WrittenTable(const QString &sql)
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*(?:insert(?:\\s+ignore)?\\s+into|replace\\s+into|update(?:\\s+ignore)?|delete\\s+from)\\s+`?([A-Za-z0-9_]+)`?"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(sql);
    return m.hasMatch() ? m.captured(1) : QString();
}

void ReopenTable(const QString &dbName, const QString &table)
{
    if (table.isEmpty())
        return;
    QStringList tables{table};
    // A part's table brings its record's table along.
    for (const RecordPart &p : RecordParts())
        if (p.table == table)
            tables << VersionedRecordOf(p.kind).table;
    for (const QString &t : tables) {
        // Caught per table, so one failure does not keep the next from being tried.
        try {
            const QString comment = Db::scalar(dbName, QStringLiteral("select table_comment from information_schema.tables "
                                                                      "where table_schema=database() and table_name=?"),
                                               {t}).toString();
            QString quoted = comment;
            // The comment is written as a literal: it's becomes it''s, where a single quote would
            // end it early.
            quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\''), QStringLiteral("''"));
            Db::execute(dbName, QStringLiteral("alter table `%1` comment='%2'").arg(Db::checkedIdentifier(t), quoted));
        } catch (const QvError &) {
            // Not reopened: the work runs again as it would have, and meets the error again.
        }
    }
}

}  // namespace qv

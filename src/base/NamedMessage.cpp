/*
 * Turns a failure into a message that says what it concerns, and shows it. The name comes from the
 * failure itself or, when it carries only a database column, from the captions the window passes
 * in. Both ways of showing end in the ShowNamedError that takes a number.
 */
#include "base/NamedMessage.h"

#include <QRegularExpression>
#include "base/FailedIn.h"
#include "base/NotedError.h"
#include "base/Prompt.h"
#include "base/ReadAgain.h"

namespace qv {

NamedError::NamedError(int number, const QString &name, const QString &column, const QString &detail)
    : QvError(number, detail), name_(name), column_(column) {}

NamedError ColumnRangeError(const QString &column, const QString &detail)
{
    return NamedError(err::InvalidValue, QString(), column, detail);
}

QString ColumnOfServerText(const QString &serverText)
{
    static const QRegularExpression re(QStringLiteral("for column [`']([^`']+)[`']"));
    const QRegularExpressionMatch m = re.match(serverText);
    return m.hasMatch() ? m.captured(1) : QString();
}

QString BoxName(const QString &caption)
{
    QString name = caption.trimmed();
    // Each pass trims again, so blanks between colons go too: "Rate : :" becomes "Rate :" and then
    // "Rate".
    while (name.endsWith(QLatin1Char(':')))
        name = name.chopped(1).trimmed();
    return name;
}

QString CellName(const GridModel &grid, int row, int col, int nameCol)
{
    const QString item = grid.text(row, nameCol).trimmed();
    // Captions are read from row 0; a row with a blank code is named by its column alone.
    const QString column = BoxName(grid.text(0, col));
    return item.isEmpty() ? column : item + QLatin1Char(' ') + column;
}

ErrorText NamedErrorText(int number, const QString &name)
{
    ErrorText t = errorText(number);
    if (!name.isEmpty())
        t.message = QLatin1Char('(') + name + QStringLiteral(") ") + t.message;
    return t;
}

ErrorText NamedErrorText(const QvError &e)
{
    const auto *named = dynamic_cast<const NamedError *>(&e);
    // The cast gives null for a plain QvError, which then takes its name from FailedCompanyName,
    // as does a NamedError whose name is empty.
    return NamedErrorText(e.number(), named && !named->name().isEmpty() ? named->name() : FailedCompanyName(e));
}

void ShowNamedError(int number, const QString &name)
{
    NoteMessageTold(number);
    const ErrorText t = NamedErrorText(number, name);
    Prompt::current().message(WithHandledNote(number, t.message), t.title, Prompt::Icon::Information);
}

QString ShowNamedError(const QvError &e, const QHash<QString, QString> &captions)
{
    const auto *named = dynamic_cast<const NamedError *>(&e);
    // The failure's own name wins over the captions; the empty return means no box was picked from
    // them.
    if (named && !named->name().isEmpty()) {
        ShowNamedError(e.number(), named->name());
        return QString();
    }
    if (named && !named->column().isEmpty()) {
        // The server names the column as the table spells it.
        for (auto it = captions.begin(); it != captions.end(); ++it) {
            if (it.key().compare(named->column(), Qt::CaseInsensitive) == 0) {
                ShowNamedError(e.number(), BoxName(it.value()));
                // Returns the key as the window spelled it, which may differ in letter case from
                // the server's column.
                return it.key();
            }
        }
    }
    ShowNamedError(e.number(), QString());
    return QString();
}

}  // namespace qv

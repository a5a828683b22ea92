#pragma once
// How a statement's values reach the server: written into the statement's text, each escaped as
// the client library escapes it for the session, so a statement is one exchange with the server whatever
// its values hold or however long they are (one the server prepares costs a preparation and a
// reset besides: a store of a long text would send more commands than the same store of a short
// one).
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

struct st_mysql;

namespace qv {

// The statement with each '?' the server would read as a placeholder (none in a quoted name or
// text, or in a comment) replaced by its value's literal for the connection of `db`. QvError
// (InvalidValue) when the values are not one for each placeholder, a value is of a type it does
// not take (RefuseUnknownValues), or a text cannot be escaped.
QString StatementWithValues(const QString &sql, const QVariantList &binds, const QSqlDatabase &db);
// QvError(InvalidValue) when a value is of a type a statement cannot take (anything but a text, a
// number, bytes, a date, a time, a date and time, or null): checked before anything is sent.
void RefuseUnknownValues(const QVariantList &binds);

// A text as a JSON string, appended to `out`: the quote, the backslash and the control characters
// escaped, everything else as it is (a document bound as one value, which the server reads as a
// table with json_table, travels as UTF-8 text).
void AppendJsonText(QString &out, QStringView text);

// The client library's connection under a connection of the driver. QvError(ConnectionFailed)
// when there is none.
st_mysql *ClientConnectionOf(const QSqlDatabase &db);

}  // namespace qv

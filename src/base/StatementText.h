#pragma once
// How a statement's values reach the server. Written into the statement's text, each escaped by
// the client library for its connection, a statement is one exchange with the server (one the
// server prepares costs a preparation and a reset besides); a long value goes bound to a prepared
// statement instead, which copies it less than escaping it into the text would.
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

class QSqlQuery;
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
// True when a value is long enough to go bound (ExecBound) rather than written in.
bool CarriesLongValue(const QVariantList &binds);
// Prepares `sql` on the server and runs it with `binds` bound in order; false with the query's
// error when the server refuses either.
bool ExecBound(QSqlQuery &q, const QString &sql, const QVariantList &binds);

// The client library's connection under a connection of the driver. QvError(ConnectionFailed)
// when there is none.
st_mysql *ClientConnectionOf(const QSqlDatabase &db);

}  // namespace qv

#pragma once
// The statements of the administration, as its administrator: every value bound, every name of a
// database or table checked against ^[A-Za-z0-9_]+$ before it is written into a statement. A
// failure of the server is a Failure (exit 1) with the server's own words, never the statement.
#include <QByteArray>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include "admin/Administration.h"

namespace qv::admin {

bool isName(const QString &s);
// Failure 2 for a name that is no name.
void checkDbName(const QString &db);
// `db`, checked first.
QString quoted(const QString &db);
QString readText(const QString &path);
QString serverWords(const QSqlQuery &q);
// A statement on the database `db` (none: the server's), its values bound.
QSqlQuery run(const QString &db, const QString &sql, const QVariantList &binds = {});
// The first column of every row.
QStringList column(const QString &db, const QString &sql, const QVariantList &binds = {});
// The first column of the first row; empty for none or NULL.
QString single(const QString &db, const QString &sql, const QVariantList &binds = {});
// The file of a secret: made readable by its owner alone before anything is written into it.
bool writePrivate(const QString &path, const QByteArray &text);

}  // namespace qv::admin

#pragma once
// Writes that go to the server together, as one request: a store of many statements costs one
// exchange with the server instead of one each, whatever the number of its rows.
#include <QString>
#include <QVariantList>
#include <vector>

namespace qv {

// One statement of a batch: its text and the values of its '?' placeholders.
struct Statement {
    QString sql;
    QVariantList binds;
};

// Sends `statements` in one request, in order, each with its values written in as Db::execute
// writes them. The server stops at the first that fails, which is thrown as Db::execute throws it
// (what came before it stays in the open transaction, as with statements sent one by one). Returns
// the rows each matched. None of them may read: QvError(InvalidValue) and nothing is sent.
std::vector<qint64> ExecuteAll(const QString &dbName, const std::vector<Statement> &statements);

}  // namespace qv

#pragma once
// What the clerk is told of a group save that stopped part way: the message of `number` (144, 145
// for a record added; 147, 148 for an edit, naming the `edited` codes) naming the companies that
// hold it and those that miss it, as the company numbers the messages show ("1, 3").
#include <QStringList>
#include "base/Errors.h"
#include "base/Login.h"

namespace qv::test {

inline QString CompanyNumbers(const QStringList &dbs)
{
    QStringList out;
    for (const QString &db : dbs) out << CompanyNumberText(db);
    return out.join(QStringLiteral(", "));
}

inline QString StandsText(int number, const QStringList &holding, const QStringList &missing, const QString &edited = {})
{
    const QString text = errorText(number).message.arg(CompanyNumbers(holding), CompanyNumbers(missing));
    return text.contains(QStringLiteral("%3")) ? text.arg(edited) : text;
}

}  // namespace qv::test

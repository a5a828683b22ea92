#pragma once
// What the clerk is told of a group save that stopped part way: the message of `number` (144, 145
// for a record added; 147, 148 for an edit, naming the `edited` codes) naming the companies that
// hold it and those that miss it, as the clerk knows them ("ศรีสยาม สำนักงานใหญ่, ศรีสยาม สาขารังสิต").
#include <QStringList>
#include "support/CompanyGroup.h"
#include "base/Errors.h"
#include "base/Login.h"

namespace qv::test {

inline QString CompaniesNamed(const QStringList &dbs) { return CompanyGroup::named(dbs); }

inline QString StandsText(int number, const QStringList &holding, const QStringList &missing, const QString &edited = {})
{
    const QStringList among = holding + missing;
    const QString text = errorText(number).message.arg(CompanyGroup::named(holding, among), CompanyGroup::named(missing, among));
    return text.contains(QStringLiteral("%3")) ? text.arg(edited) : text;
}

}  // namespace qv::test

#include "base/FailedIn.h"
#include "base/CompanyProfile.h"
#include "base/Login.h"
#include "base/SharedState.h"
#include "base/WriteToken.h"

namespace qv {

namespace {

// The last failure this thread's server raised, and where: known by the thrown object itself (and
// its number and detail, so that a later failure at the same address is not taken for it).
struct FailedAt {
    const QvError *failure = nullptr;
    int number = 0;
    QString detail, database;
};
thread_local FailedAt lastFailed;

}  // namespace

void NoteFailedIn(const QvError &e, const QString &db)
{
    if (FailedDatabase(e).isEmpty()) lastFailed = {&e, e.number(), e.detail(), db};
}

QString FailedDatabase(const QvError &e)
{
    const FailedAt &f = lastFailed;
    return f.failure == &e && f.number == e.number() && f.detail == e.detail() ? f.database : QString();
}

QString FailedCompanyName(const QvError &e)
{
    const QString db = FailedDatabase(e);
    const QString own = App::instance().login.DataDbName;
    // Only a company's books are named (not the account database), and not the clerk's own.
    if (db.isEmpty() || own.isEmpty() || db == own || CompanyNumberText(db) == db) return QString();
    // A server that did not answer is not asked for the name again.
    const bool answered = e.number() != err::ConnectionFailed && e.number() != err::StoreOutcomeUnknown;
    return QStringLiteral("บริษัท ") + CompanyText(db, answered);
}

}  // namespace qv

#pragma once
// Where a failure of the server came from. A save over a group reads and writes several companies'
// books in one press (its keys are drawn over the group, each company takes its turn): the clerk is
// told which company's books held it up, not only that something did.
#include <QString>
#include "base/Errors.h"

namespace qv {

// The database whose statement or connection raised `e` (empty when the server did not raise it,
// or when it was copied since: a failure thrown again as it was keeps where it came from).
QString FailedDatabase(const QvError &e);

// For the data layer: `e` is being thrown by a statement or connection of `db`.
void NoteFailedIn(const QvError &e, const QString &db);
// Runs the data layer's `work` on `db`; a failure it throws is noted as db's.
template <class Work>
decltype(auto) FailingIn(const QString &db, Work &&work)
{
    try {
        return work();
    } catch (const QvError &failed) {
        NoteFailedIn(failed, db);
        throw;
    }
}

// The company whose books `e` came from ("บริษัท ..."), when that is not the signed-in login's own
// company; empty otherwise. ShowError and the group saves' boxes put it before the message. The
// name of a company whose server did not answer is not asked for again (its number instead).
QString FailedCompanyName(const QvError &e);

}  // namespace qv

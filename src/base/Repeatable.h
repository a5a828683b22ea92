#pragma once
// RunTransaction for a store whose run again sets what it set: it writes over by key, deletes, or
// adds only what it reads missing under lock. A commit never answered is then not the clerk's
// concern, because running the store again leaves the books as one run leaves them: it runs again
// until the server answers, within the statement wait, and returns as stored. A server silent
// for the whole wait gives message 138: the commit was sent, and the books may hold it. A store that makes a record, or claims a
// version, must never run this way: its run again would make a second record, or meet its own
// version as another desk's save.
#include <QString>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>
#include "base/Database.h"

namespace qv {

void RunRepeatable(const QString &dbName, const std::function<void()> &work);

// The same for work that returns a value: the value of the run that committed.
template <class Work>
    requires(!std::is_void_v<std::invoke_result_t<Work &>>)
auto RunRepeatable(const QString &dbName, Work &&work) -> std::invoke_result_t<Work &> {
    std::optional<std::invoke_result_t<Work &>> result;
    RunRepeatable(dbName, std::function<void()>([&] { result.emplace(work()); }));
    return std::move(*result);
}

// A delete's store (a RunRepeatable inside `work`): a commit the server never answered within the
// wait is told as a delete's (message 138 worded for it: the record may be gone already, the list
// read again shows whether it is, and a delete pressed again deletes nothing else), never as a
// save to press again in a window that has no save button.
void RunDeleteStore(const std::function<void()> &work);

}  // namespace qv

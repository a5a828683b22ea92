/*
 * Changes a message by the exception being handled, if there is one, rethrowing it here so that
 * the catch clauses can sort it by type and compare its number.
 */
#include "base/NotedError.h"

#include <exception>

namespace qv {

QString WithHandledNote(int number, const QString &message)
{
    const std::exception_ptr handled = std::current_exception();
    if (!handled)
        return message;
    try {
        std::rethrow_exception(handled);
    } catch (const NotedError &e) {
        if (e.number() == number && !e.note().isEmpty())
            return message + QLatin1Char('\n') + e.note();
    } catch (const WordedError &e) {
        if (e.number() == number && !e.text().isEmpty())
            return e.text();
    } catch (...) {
    }
    return message;
}

}  // namespace qv

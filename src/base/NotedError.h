#pragma once
// A failure whose message needs a second line: the table's text alone would blame the wrong
// cause (a full key list is no typing fault), so the failure carries a note that names it.
//
// The note reaches the clerk without any window knowing of it: a message box shown while such a
// failure is being handled (inside its catch, as every window's handler shows failures) puts the
// note under the message's text when the numbers agree.
#include <QString>
#include "base/Errors.h"

namespace qv {

class NotedError : public QvError {
public:
    NotedError(int number, const QString &detail, const QString &note) : QvError(number, detail), note_(note) {}
    const QString &note() const noexcept { return note_; }

private:
    QString note_;
};

// `message` with the note of the failure being handled, when that failure is a NotedError of
// `number`; unchanged otherwise.
QString WithHandledNote(int number, const QString &message);

}  // namespace qv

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

// A failure told in words of its own under its number's title: the table's text names an act the
// clerk did not do (138 speaks of a save and of pressing save again, where the act was a delete).
class WordedError : public QvError {
public:
    WordedError(int number, const QString &detail, const QString &text) : QvError(number, detail), text_(text) {}
    const QString &text() const noexcept { return text_; }

private:
    QString text_;
};

// `message` with the note of the failure being handled, when that failure is a NotedError of
// `number`; the failure's own words in its place when it is a WordedError of `number`; unchanged
// otherwise.
QString WithHandledNote(int number, const QString &message);

}  // namespace qv

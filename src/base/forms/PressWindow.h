#pragma once
// A window that stores through a press (base/PendingPress.h) learns what its press stored as it
// closes, whichever way it closes (its close box, Esc, a button that accepts it): a press whose
// outcome was unknown (message 138) is asked of the store, and found stored the window shows it so
// (its callers' lists take the record) and the clerk is told it is saved, so that he never types
// in again a record the store holds.
#include <QString>
#include <functional>
#include "base/PendingPress.h"

class QWidget;

namespace qv {

// Runs `then` each time `window` is hidden by the program (a close), never for a hide the window
// system makes (minimised).
void WhenClosed(QWidget *window, std::function<void()> then);

template <class Pressed>
void LearnWhenClosed(QWidget *window, PendingPress<Pressed> &press, std::function<QString()> companyDb)
{
    WhenClosed(window, [&press, companyDb = std::move(companyDb)] { press.learn(companyDb()); });
}

}  // namespace qv

/*
 * Keeps the process's one App and the replaceable action behind its quit().
 */
#include "base/SharedState.h"

#include <QCoreApplication>
#include <cstdlib>

namespace qv {

namespace {
void defaultQuit() {
    if (QCoreApplication::instance())
        QCoreApplication::exit(0);
    else
        std::exit(0);
}
void (*quitAction)() = defaultQuit;
}  // namespace

App &App::instance() {
    static App app;
    return app;
}

void App::quit() { quitAction(); }

// Null restores defaultQuit, so quit() always has a function to call.
void App::setQuitAction(void (*action)()) { quitAction = action ? action : defaultQuit; }

}  // namespace qv

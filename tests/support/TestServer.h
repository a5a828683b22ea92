#pragma once
// A MariaDB server of one test program's own, in a temporary folder (scripts/db), for tests that
// kill and restart the server: the shared server of ./test keeps running for the other tests.
// Needs the server programs ./test uses; without a test server in the environment the program
// ends as skipped (TestDb::requireServer).
#include <QString>
#include <QTemporaryDir>
#include <sys/types.h>
#include "base/Settings.h"

namespace qv::test {

class TestServer {
public:
    TestServer();   // initialises and starts it, with the tests' account
    ~TestServer();  // stops it and removes its folder
    TestServer(const TestServer &) = delete;
    TestServer &operator=(const TestServer &) = delete;

    // Address and the tests' account, as TestDb takes them.
    const Settings &settings() const { return settings_; }
    // Its data folder (scripts/db's DIR).
    QString path() const { return dir_.path(); }
    // Ends the server process at once (SIGKILL, as a crash or a power cut would) and waits for it.
    void kill();
    // Starts it again on the same folder and port.
    void start();
    // Freezes the server process (SIGSTOP): its connections stay open and nothing answers, as a
    // frozen machine or a network that drops packets; resume() lets it go on (SIGCONT).
    void pause();
    void resume();

private:
    pid_t pid() const;
    QString runScript(const QStringList &args) const;
    QTemporaryDir dir_;
    Settings settings_;
};

// The test program's own server in place of the shared one of ./test, for the rest of the program:
// the environment (QV_TEST_DB_*) names it from here on, so that TestDb, serverDir() and every
// scripts/db run reach it. The tests that make companies, back up and restore through scripts/db
// take one each (a catalogue copy passes through a scratch database, a restore replaces whole
// databases), and so run side by side. Stopped when the program ends.
void UseOwnServer();

}  // namespace qv::test

#pragma once
// The start every test program of the job window shares: the test server's books with the demo
// company, no ending of the program when a window it closes was the last one, the program folder
// its prints and pictures are read from, and the clerk's first moves (logged in, a command run, a
// work type opened).
#include <QColor>
#include <QObject>
#include <memory>
#include "base/SharedState.h"
#include "engine/Engine.h"
#include "printing/PrintFixture.h"
#include "support/JobWindowHand.h"
#include "support/TestDb.h"

namespace qv::test {

// A test class of the job window derives from it and calls startJobWindowTests from its
// initTestCase and endJobWindowTests from its cleanupTestCase.
class JobWindowTest : public QObject {
protected:
    enum class Folder {
        Unchanged,  // the windows tested read nothing of the program folder
        Checkout,   // the checkout's Report/ and images/, only read
        OwnCopy,    // a copy of Report/ of the test's own, for prints that stage files beside it
    };
    std::unique_ptr<TestDb> db;
    std::unique_ptr<ProgramFolder> folder;  // OwnCopy's

    void startJobWindowTests(Folder programFolder)
    {
        db = std::make_unique<TestDb>(true);
        if (programFolder == Folder::OwnCopy) {
            folder = std::make_unique<ProgramFolder>();
            App::instance().programDir = folder->path();
        } else if (programFolder == Folder::Checkout) {
            App::instance().programDir = TestDb::sourcePath(QString());
        }
        App::setQuitAction([] {});
    }
    void endJobWindowTests()
    {
        folder.reset();
        db.reset();
    }

    // The demo's administrator logged in to the test company, measuring in centimetres.
    void login() { LoginAsAdmin(db->company()); }
    static void run(frmMain &w, const QString &command) { RunCommand(w, command); }
    static void doubleClickWorkType(frmMain &w, const QString &key) { DoubleClickWorkType(w, key); }
    // The rows' waiting marks as the job window shows them: "w" for a row in red, "-" otherwise.
    static QString waitingMarks(frmMain &w)
    {
        auto &g = w.workspace().mfgPrice;
        QString out;
        for (int r = 1; r < g.rows() - 1; ++r)
            out += g.cellTextColor(r, engine::PriceCol::No) == QColor(200, 0, 0) ? QLatin1Char('w') : QLatin1Char('-');
        return out;
    }
};

}  // namespace qv::test

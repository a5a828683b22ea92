#pragma once
// What the tests of the special item designers share: the demo company, a new job, checks inside a
// dialog's modal runner (which must hand back the dialog's result), and the job window's price
// run on a job's items.
#include <QStringList>
#include <memory>
#include "base/SharedState.h"
#include "base/GridModel.h"
#include "engine/CatalogueCache.h"
#include "engine/Engine.h"
#include "engine/Pricing.h"
#include "items/ItemRows.h"
#include "job/JobWorkspace.h"
#include "support/ItemRows.h"
#include "support/JobItems.h"
#include "support/TestDb.h"

namespace qv::test {

// The demo company, with the login values of a workshop that measures in centimetres.
inline std::unique_ptr<TestDb> demoCompany()
{
    TestDb::requireServer();
    auto db = std::make_unique<TestDb>(true);
    App &app = App::instance();
    app.login.DataDbName = db->company();
    app.login.LengthUnitLabel = QStringLiteral("ซม.");
    app.login.LengthMultiplierX = 10;
    app.programDir = QStringLiteral(QV_SOURCE_DIR);
    return db;
}

// A new job in the job window's workspace, its grids laid out in centimetres.
struct TestJob {
    JobState state;
    job::JobWorkspace ws{state};
    TestJob() { ws.layoutGrids(QStringLiteral("ซม.")); }
    const items::JobRows &rows() const { return ws.itemInputs(); }
    const job::ItemGrid &grid() const { return ws.mfgPrice; }
    // The row a dialog gave, handed to the job as its opener does; the row written (0: none).
    int take(const std::optional<items::RowWrite> &w) { return w ? ws.writeItemRow(w->target, w->input) : 0; }
};

// A new item of the job as an item dialog gives it (JobWorkspace::writeItemRow); returns its row.
inline int addJobRow(job::JobWorkspace &ws, const QString &userCode, const QString &description, const QString &width,
                     const QString &height, const QString &quantity, const QString &itemCode,
                     const QString &specIndex = {}, const QString &specId = {})
{
    return ws.writeItemRow(0, RowInput(userCode, description, width, height, quantity, itemCode, specIndex, specId));
}

// Failures of checks made while a dialog was shown; verify after it with QVERIFY2.
inline QStringList dialogFailures;
#define CHECK_IN_DIALOG(actual, expected) \
    do { \
        if (!((actual) == (expected))) qv::test::dialogFailures << QStringLiteral("line %1").arg(__LINE__); \
    } while (0)

// The job's items priced as the price run prices them: each priced row's figures are in .priced.
inline JobItems priceJob(const QString &db, const std::vector<engine::ItemInput> &items)
{
    JobItems job;
    job.items = items;
    engine::CatalogueCache catalogue(db);
    engine::JobMaterialLists materials;
    engine::RunSettings rs;
    rs.DataDbName = db;
    engine::Engine e(rs, job.items, catalogue, materials);
    job.keepPriced(e);
    engine::InstallPricing(e, engine::PricingContext::load(db, QString(), engine::RunMode::Price, 100));
    e.runItems(engine::RunMode::Price);
    e.priced = nullptr;
    return job;
}

}  // namespace qv::test

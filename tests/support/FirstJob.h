#pragma once
// A company's first quotation as the job window's first save stores it: one window of the demo's
// sliding design with the figures of a price run, for customer C0001 (which the company must hold).
#include <QString>
#include "base/SharedState.h"
#include "job/JobStore.h"
#include "job/JobWorkspace.h"
#include "support/ItemRows.h"
#include "support/ScriptedPrompt.h"

namespace qv::test {

inline job::SaveResult SaveFirstJob(const QString &company)
{
    ScriptedPrompt prompt;
    JobState job;
    job::JobWorkspace ws(job);
    ws.layoutGrids(QStringLiteral("ซม."));
    ws.NewJob();
    const int r = AddItemRow(ws.mfgPrice, QStringLiteral("W1"), QStringLiteral("ห้องนอน"), QStringLiteral("120"),
                             QStringLiteral("100"), QStringLiteral("1"), QStringLiteral("sl2s0101"),
                             QStringLiteral("010000010001"), QStringLiteral("0101050501GN"));
    ws.applyPriced({.row = r, .cost = 4500, .labour = 4500, .profit = 4500, .price = 4500, .discount = 4500, .amount = 4500});
    ws.refreshTotals();
    job::SaveContext ctx;
    ctx.companyDb = company;
    ctx.appTitle = QStringLiteral("Quorvane");
    return job::SaveFirst(ws, ctx, {QStringLiteral("C0001"), QStringLiteral("งานแรก"), QString(), QStringLiteral("0")});
}

}  // namespace qv::test

/*
 * Checks and prints the material lists and purchase orders behind a fixed table of buttons, where
 * one row ties a button's name to its target and caption. The caller finds the row by name, runs
 * the check with it, and then prints with the same row; the print does not repeat the check. Both
 * steps get their lines through SupplyLinesOf, so they judge and print the same list. The print
 * writes into the job's shared print texts before it copies them into the engine's input, then
 * stages the rows and opens the preview.
 */
#include "printing/SupplyPrints.h"
#include "base/Errors.h"
#include "base/Prompt.h"
#include "base/ServerWaits.h"
#include "base/SharedState.h"
#include "printing/ReportRun.h"
#include "job/JobWorkspace.h"

namespace qv::printing {

using engine::SupplyTarget;

namespace {

// The table lasts as long as the program, which is why FindSupplyButton may hand out pointers into
// it.
const SupplyButton kButtons[] = {
    {"cmdAluPrint", SupplyTarget::A, "อลูมิเนียม"},
    {"cmdPartPrint", SupplyTarget::P, "อุปกรณ์"},
    {"cmdGlsPrint", SupplyTarget::G, "กระจก"},
    {"cmdPO", SupplyTarget::APO, nullptr},
    {"cmdPrPreorder", SupplyTarget::PPO, nullptr},
    {"cmdGlPreorder", SupplyTarget::GPO, nullptr},
};

const char *targetText(SupplyTarget t)
{
    // There is no default label, so a compiler that warns about unhandled enumerators points here
    // when a target is added.
    switch (t) {
    case SupplyTarget::A: return "A";
    case SupplyTarget::P: return "P";
    case SupplyTarget::G: return "G";
    case SupplyTarget::APO: return "APO";
    case SupplyTarget::PPO: return "PPO";
    case SupplyTarget::GPO: return "GPO";
    }
    return "";
}

}  // namespace

const SupplyButton *FindSupplyButton(const QString &name)
{
    for (const SupplyButton &b : kButtons)
        if (name == QLatin1String(b.name))
            return &b;
    return nullptr;
}

const std::vector<engine::MaterialLine> &SupplyLinesOf(const JobWorkspace &ws, SupplyTarget t)
{
    const engine::MaterialListsRecord &lists = ws.materialLists();
    switch (t) {
    case SupplyTarget::P:
    case SupplyTarget::PPO: return lists.parts;
    case SupplyTarget::G:
    case SupplyTarget::GPO: return lists.glass;
    // A and APO both end here, as would a target not named above, so a new one needs its own case
    // unless it prints aluminium.
    default: return lists.aluminium;
    }
}

int CheckSupplyButton(JobWorkspace &ws, const SupplyButton &b, const QString &supplierName)
{
    // Each order tests its own list's right (TestedTagOf).
    const bool denied = ws.rights.denies(QString::fromLatin1(b.name));
    const int n = engine::SupplyPrintCheck(b.target, SupplyLinesOf(ws, b.target), supplierName, denied);
    if (n)
        ShowError(n);
    return n;
}

bool PrintSupplyButton(JobWorkspace &ws, JobState &job, const SupplyButton &b, const QString &supplierNo,
                       const QString &programDir, const QString &companyDb, const QString &accountName)
{
    const LongReads reportReads;  // a report reads longer than a desk's statement may wait
    const std::vector<engine::MaterialLine> &lines = SupplyLinesOf(ws, b.target);
    // The caption is added in place, so the caller must have set PrintHead[3] afresh: "X" becomes
    // "X อลูมิเนียม" for cmdAluPrint. It has to happen before PrintHead3 is copied below.
    if (b.tabCaption)
        job.PrintHead[3] += QStringLiteral(" ") + QString::fromUtf8(b.tabCaption);
    job.PrintTarget = QString::fromLatin1(targetText(b.target));

    engine::SupplyPrintInput in;
    in.target = b.target;
    in.PrintHead1 = job.PrintHead[1];
    in.PrintHead2 = job.PrintHead[2];
    in.PrintHead3 = job.PrintHead[3];
    in.accountName = accountName;
    if (!engine::IsPurchaseOrder(b.target))
        in.SupplyAmountWords = engine::SupplyAmountWords(lines);
    in.AluWeightText = ws.supplyState.AluWeightText;
    // A list drops the supplier number even when the caller passes one; only an order carries it.
    in.supplierNo = engine::IsPurchaseOrder(b.target) ? supplierNo : QString();
    in.companyDb = companyDb;
    try {
        // Everything from here on runs inside the try, so a QvError from any step becomes a
        // message and a false result.
        printing::xCmp2Mdb(programDir, companyDb);
        printing::Staging staging(programDir);
        engine::SupplyPreview preview;
        if (!engine::SupplyPrintReport(staging.db(), lines, in, preview))
            return false;
        printing::ReportRequest req;
        req.templatePath = printing::ReportTemplatePath(programDir, preview.templateName);
        // The parameters go over as text in the order the engine gave them.
        for (const QVariant &v : preview.parameters)
            req.parameters << v.toString();
        req.zoom100 = false;
        printing::PreviewReport(programDir, req);
        return true;
    } catch (const QvError &e) {
        ShowError(e);
        return false;
    }
}

}  // namespace qv::printing

/*
 * Turns the name of a menu item, button or list action into something the job window does. A table
 * row says whether a right is tested, what is written into the shared dialog values first, and
 * which function opens the window. RunJobCommand finds the row, tests the right, runs the hand-off
 * and then the opener, in that order. A row without an opener ends in a message that its window is
 * not available yet. A QvError from the hand-off or the opener is shown here and goes no further,
 * so the caller learns just whether the name was known.
 */
#include "workspace/forms/JobCommands.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QUrl>
#include "base/Errors.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "base/WebAddress.h"
#include "base/forms/ShowModal.h"
#include "base/forms/frmAbout.h"
#include "base/forms/frmCurrency.h"
#include "base/forms/frmDigit.h"
#include "base/forms/frmListUser.h"
#include "base/forms/frmSQLEdit.h"
#include "base/forms/frmShop.h"
#include "people/forms/frmDept.h"
#include "people/forms/frmEmp.h"
#include "people/forms/frmOtSetting.h"
#include "people/forms/frmStamp.h"
#include "people/forms/frmTermsalary.h"
#include "printing/forms/ProductionPrint.h"
#include "workspace/JobWorkspace.h"
#include "workspace/forms/frmBuilding.h"
#include "workspace/forms/frmMain.h"

namespace qv {

namespace {

// The values belong to the whole program, not to one window. What a hand-off writes stays there
// after the command has ended, and a command without a hand-off does not reset it.
DialogValues &hand() { return App::instance().dialog; }

// Hand-off values.
void materialA(frmMain &) { hand().MaterialType = QStringLiteral("A"); }
// One window name can serve several commands, and this letter is what tells them apart:
// mnuAluPrice, mnuSupplyLineWall and mnuSupplyComposite all name frmAluminium and hand over A, F
// and C.
void materialF(frmMain &) { hand().MaterialType = QStringLiteral("F"); }
void materialC(frmMain &) { hand().MaterialType = QStringLiteral("C"); }
// mnuBillingNote and mnuInvoice both name frmInvoice. The text handed over is their difference: IV
// from here, IN from taxInvoice.
void billingNote(frmMain &) { hand().DialogArgText = QStringLiteral("IV"); }
void taxInvoice(frmMain &) { hand().DialogArgText = QStringLiteral("IN"); }
// The items so far, offered to the item dialog as rows it may replace.
void itemCount(frmMain &w) { hand().DialogArgNo = w.workspace().mfgPrice.rows() - 2; }

// Openers of the windows that exist.
template <typename Window>
void titled(frmMain &w, const JobCommand &c) {
    // Any dialog fits here that can be built from a parent and has a load() whose result can be
    // tested. It lives on the stack, so it is destroyed as soon as ShowModal returns.
    Window d(&w);
    // The caption is looked up by the command's item name. It is set before load(), so a title
    // that a window sets while loading would replace it.
    d.setWindowTitle(w.caption(QString::fromLatin1(c.item)));
    // When load() reports failure the window is not shown and nothing more is said here; a message
    // for the user has to come from load() itself.
    if (d.load()) ShowModal(&d);
}
// Unlike titled(), this shows the window without testing what load() came to, and it sets no
// caption.
void openAbout(frmMain &w, const JobCommand &) {
    frmAbout d(&w);
    d.load();
    ShowModal(&d);
}
// Tests load() as titled() does but sets no caption, so the window keeps the title it has of its
// own.
void openListUser(frmMain &w, const JobCommand &) {
    frmListUser d(&w);
    if (d.load()) ShowModal(&d);
}
// frmDigit and frmSQLEdit are shown through their own static showModal, so no dialog object is
// made here and there is no load() to test.
void openDigit(frmMain &w, const JobCommand &c) { frmDigit::showModal(&w, w.caption(QString::fromLatin1(c.item))); }
void openSqlEdit(frmMain &w, const JobCommand &) { frmSQLEdit::showModal(&w); }
void openBuilding(frmMain &w, const JobCommand &c) {
    frmBuilding d(&w);
    d.load();
    // Set after load(), the other way round from titled(), so this caption wins over a title given
    // while loading.
    d.setWindowTitle(w.caption(QString::fromLatin1(c.item)));
    ShowModal(&d);
}
void helpClip(frmMain &, const JobCommand &) {
    // The address is a setting; only a plain web page is handed to the browser.
    const QString address = App::instance().settings.value(QStringLiteral("HelpVideoAddress"),
                                                           QStringLiteral("https://www.youtube.com/"));
    // The test has to come before openUrl, which passes an address on to whatever program the
    // desktop has registered for its scheme, not just to a browser. A refused address shows the
    // InvalidValue message and opens nothing. The default address applies only while the setting
    // is not stored.
    if (!IsWebAddress(address)) {
        ShowError(err::InvalidValue);
        return;
    }
    QDesktopServices::openUrl(QUrl(address));
}

// The job window's own commands.
void fileNew(frmMain &w, const JobCommand &) { w.fileNew(); }
// These wrappers exist to give the window's methods the one signature the opener column takes. The
// command row goes unused, because the method called already fixes what is done.
void fileOpen(frmMain &w, const JobCommand &) { w.fileOpen(); }
// Saving is one method behind two commands: mnuFileJob passes false and mnuFileJobAs passes true.
void fileSave(frmMain &w, const JobCommand &) { w.saveJob(false); }
void fileSaveAs(frmMain &w, const JobCommand &) { w.saveJob(true); }
void fileExit(frmMain &w, const JobCommand &) { w.exitProgram(); }
// The row for this command names frmLanguage, but since it has an opener that name is not used for
// a message.
void languageChoice(frmMain &w, const JobCommand &) { w.languageChoice(); }
void priceRun(frmMain &w, const JobCommand &) { w.priceRun(); }
void supplyRun(frmMain &w, const JobCommand &) { w.supplyRun(); }
void cutRun(frmMain &w, const JobCommand &) { w.cutRun(); }
void popCalcSelect(frmMain &w, const JobCommand &) { w.popCalcSelect(); }
void popHandOver(frmMain &w, const JobCommand &) { w.popHandOver(); }
void popDelete(frmMain &w, const JobCommand &) { w.popDelete(); }
void groupRename(frmMain &w, const JobCommand &) { w.renameGroup(); }
void workTypeRename(frmMain &w, const JobCommand &) { w.renameWorkType(); }
// The rows of addDesign and editDesign name the same window and test a right alike, so the letter
// given to selectProfile, A or E, is what separates the two commands.
void addDesign(frmMain &w, const JobCommand &) { w.selectProfile(QStringLiteral("A")); }
void editDesign(frmMain &w, const JobCommand &) { w.selectProfile(QStringLiteral("E")); }
// The production list in the sort mode of cboSortBy; the right was tested by the table.
void printDetail(frmMain &w, const JobCommand &)
{
    // The box is found by its object name, so renaming it in the form breaks the link without a
    // compile error: the list would then print in sort mode 0.
    const QComboBox *sort = w.findChild<QComboBox *>(QStringLiteral("cboSortBy"));
    printing::PrintProductionList(&w, w.workspace().mfgPrice, w.workspace().mfgCut, sort ? sort->currentIndex() : 0, false);
}

// These two names only keep the right column of the table readable; the field itself is a plain
// yes or no. A row with an empty window name must have an opener, because the message for rows
// without one prints that name.
constexpr bool tag = true;    // refused with message 111 when the rights table denies it
constexpr bool none = false;  // no right test

// One row per command.
const JobCommand kCommands[] = {
    // item                      right  window              hand-off      opener
    {"mnuFileNew",               none,  "",                 nullptr,      fileNew},
    {"mnuFileOpen",              tag,   "",                 nullptr,      fileOpen},
    {"mnuFileJob",               tag,   "",                 nullptr,      fileSave},
    {"mnuFileJobAs",             tag,   "",                 nullptr,      fileSaveAs},
    {"mnuFileSale",              tag,   "frmSale",          nullptr,      nullptr},
    {"mnuFileBuilding",          none,  "frmBuilding",      nullptr,      openBuilding},
    {"mnuFileSql",               none,  "frmSQLEdit",       nullptr,      openSqlEdit},
    {"mnuFileExit",              none,  "",                 nullptr,      fileExit},
    {"mnuSettingAluColor",       tag,   "frmAluColor",      nullptr,      nullptr},
    {"mnuSettingProfile",        none,  "frmAddProfile",    materialA,    nullptr},
    {"mnuSettingAddPart",        none,  "frmAddPart",       nullptr,      nullptr},
    {"mnuSettingGlass",          tag,   "frmGlassType",     nullptr,      nullptr},
    {"mnuSettingEditProfile",    tag,   "frmEditGroup",     nullptr,      nullptr},
    {"mnuSettingAluWeight",      tag,   "frmAluWeight",     nullptr,      nullptr},
    {"mnuSettingLength",         tag,   "frmAluLong",       nullptr,      nullptr},
    {"mnuSettingPart",           tag,   "frmPartsUnit",     nullptr,      nullptr},
    {"mnuSettingAddLineWall",    tag,   "frmAddProfile",    materialF,    nullptr},
    {"mnuSettingGypsum",         tag,   "frmPartGypsum",    materialF,    nullptr},
    {"mnuSettingAddComposite",   tag,   "frmAddProfile",    materialC,    nullptr},
    {"mnuSettingComposite",      tag,   "frmPartGypsum",    materialC,    nullptr},
    {"mnuSettingMetre",          tag,   "frmMetre",         nullptr,      nullptr},
    {"mnuSetMaker",              tag,   "frmMaker",         nullptr,      nullptr},
    {"mnuAluPrice",              tag,   "frmAluminium",     materialA,    nullptr},
    {"mnuSupplyParts",           tag,   "frmPart",          materialA,    nullptr},
    {"mnuSupplyGlass",           tag,   "frmGlass",         nullptr,      nullptr},
    {"mnuSupplyLineWall",        tag,   "frmAluminium",     materialF,    nullptr},
    {"mnuSupplyLineGypsum",      tag,   "frmPart",          materialF,    nullptr},
    {"mnuSupplyComposite",       tag,   "frmAluminium",     materialC,    nullptr},
    {"mnuSupplyPartComposite",   tag,   "frmPart",          materialC,    nullptr},
    {"mnuDataShop",              tag,   "frmShop",          nullptr,      titled<frmShop>},
    {"mnuDataCashBook",          tag,   "frmCashBook",      nullptr,      nullptr},
    {"mnuDataEmpStamp",          tag,   "frmStamp",         nullptr,      titled<frmStamp>},
    {"mnuDataEmpAddEmp",         tag,   "frmEmp",           nullptr,      titled<frmEmp>},
    {"mnuDataEmpDept",           tag,   "frmDept",          nullptr,      titled<frmDept>},
    {"mnuDataEmpOt",             tag,   "frmOtSetting",     nullptr,      titled<frmOtSetting>},
    {"mnuDataSalary",            none,  "frmTermsalary",    nullptr,      titled<frmTermsalary>},
    {"mnuDataPayTerm",           tag,   "frmPayTerm",       nullptr,      nullptr},
    {"mnuDataCust",              tag,   "frmCustomer",      nullptr,      nullptr},
    {"mnuDataSupplier",          tag,   "frmSupplier",      nullptr,      nullptr},
    {"mnuDataUse",               tag,   "frmListUser",      nullptr,      openListUser},
    {"mnuDataCurrency",          tag,   "frmCurrency",      nullptr,      titled<frmCurrency>},
    {"mnuDataDigit",             tag,   "frmDigit",         nullptr,      openDigit},
    {"mnuDataLanguage",          none,  "frmLanguage",      nullptr,      languageChoice},
    {"mnuExportCost",            tag,   "rptJobCost",       nullptr,      nullptr},
    {"mnuExportBOQ",             tag,   "rptBOQ",           nullptr,      nullptr},
    {"mnuWorkAgreement",         tag,   "frmPromise",       nullptr,      nullptr},
    {"mnuBillingNote",           tag,   "frmInvoice",       billingNote,  nullptr},
    {"mnuInvoice",               tag,   "frmInvoice",       taxInvoice,   nullptr},
    {"mnuReportSale",            tag,   "frmJobSale",       nullptr,      nullptr},
    {"mnuCredit",                tag,   "frmCredit",        nullptr,      nullptr},
    {"mnuExportAddRpt",          tag,   "frmReportLink",    nullptr,      nullptr},
    {"mnuHelpAbout",             none,  "frmAbout",         nullptr,      openAbout},
    {"mnuHelpClip",              none,  "",                 nullptr,      helpClip},
    {"cmdPrice",                 tag,   "",                 nullptr,      priceRun},
    {"cmdSupply",                tag,   "",                 nullptr,      supplyRun},
    {"cmdCut",                   tag,   "",                 nullptr,      cutRun},
    {"cmdPricePrint",            tag,   "rptQuotation",     nullptr,      nullptr},
    {"cmdAluPrint",              tag,   "rptAluminium",     nullptr,      nullptr},
    {"cmdPartPrint",             tag,   "rptParts",         nullptr,      nullptr},
    {"cmdGlsPrint",              tag,   "rptGlass",         nullptr,      nullptr},
    {"cmdPO",                    tag,   "rptPurchaseOrder", nullptr,      nullptr},
    {"cmdPrPreorder",            tag,   "rptPurchaseOrder", nullptr,      nullptr},
    {"cmdGlPreorder",            tag,   "rptPurchaseOrder", nullptr,      nullptr},
    {"cmdPrintDetail",           tag,   "rptProduction",    nullptr,      printDetail},
    {"cmdGlsTemper",             tag,   "rptGlassProcess",  nullptr,      nullptr},
    {"mnuPopCalcSelect",         none,  "",                 nullptr,      popCalcSelect},
    {"mnuPopCalcDetail",         none,  "frmCalcDetail",    nullptr,      nullptr},
    {"mnuPopCalcEdit",           none,  "frmJobDetail",     nullptr,      nullptr},
    {"mnuPopAddWork",            none,  "frmAddWork",       nullptr,      nullptr},
    {"mnuPopHandOver",           none,  "frmHandOver",      nullptr,      popHandOver},
    {"mnuPopAllEdit",            none,  "frmChangeSpec",    nullptr,      nullptr},
    {"mnuPopSelectEdit",         none,  "frmChangeSpec",    nullptr,      nullptr},
    {"mnuPopDelete",             none,  "",                 nullptr,      popDelete},
    {"mnuGroupRename",           none,  "",                 nullptr,      groupRename},
    {"mnuGroupImage",            none,  "frmChgImage",      nullptr,      nullptr},
    {"mnuGroupNameAddGroup",     tag,   "frmAddBrand",      nullptr,      nullptr},
    {"mnuGroupNameSort",         none,  "frmGroupSort",     nullptr,      nullptr},
    {"mnuJobNameProfile",        tag,   "frmJobProfile",    nullptr,      addDesign},
    {"mnuJobNameEditProfile",    tag,   "frmJobProfile",    nullptr,      editDesign},
    {"mnuJobNameEdit",           tag,   "",                 nullptr,      workTypeRename},
    {"mnuJobNameImage",          none,  "frmChgImage",      nullptr,      nullptr},
    {"mnuJobNameAddDetail",      tag,   "frmAddBrand",      nullptr,      nullptr},
    {"mnuJobNameSort",           none,  "frmGroupSort",     nullptr,      nullptr},
    // The catalogue's double-click, by the end of the work type's key, and the design editor.
    {"lvMain.gyp",               none,  "frmJobGypsum",     nullptr,      nullptr},
    {"lvMain.cmp",               none,  "frmJobGypsum",     nullptr,      nullptr},
    {"lvMain.gpj",               none,  "frmJobGlsProcess", nullptr,      nullptr},
    {"lvMain.etctmp",            none,  "frmJobTemper",     nullptr,      nullptr},
    {"lvMain.design",            none,  "frmJobDetail",     itemCount,    nullptr},
    {"frmJobProfile",            none,  "frmJobProfile",    nullptr,      nullptr},
};

}  // namespace

// Begin and End give out the table as a read-only range, with End one past the last row. The table
// has static storage, so a pointer to a row stays valid while the program runs.
const JobCommand *JobCommandsBegin() { return std::begin(kCommands); }
const JobCommand *JobCommandsEnd() { return std::end(kCommands); }

// Compares whole names, case included, from the top of the table. If two rows had the same item
// the upper one would win and the lower would never run, so an item name may stand in the table
// once.
const JobCommand *FindJobCommand(const QString &item) {
    for (const JobCommand &c : kCommands)
        if (item == QLatin1String(c.item)) return &c;
    // An unknown name is no error at this point; RunJobCommand turns the null pointer into false.
    return nullptr;
}

// The window is named as the table has it, so mnuFileSale reports frmSale. The caption follows in
// brackets, and is left out with its brackets when it is empty.
void ShowNotYetAvailable(const QString &window, const QString &caption) {
    QString text = QStringLiteral("หน้าต่าง %1 ยังไม่พร้อมใช้งานในรุ่นนี้").arg(window);
    if (!caption.isEmpty()) text += QStringLiteral(" (%1)").arg(caption);
    Prompt::current().message(text, ProgramTitle(), Prompt::Icon::Information);
}

// The result tells whether the item is in the table, not whether it succeeded: a refused or failed
// command also returns true. For example, mnuBillingNote with its right granted first stores IV,
// then finds no opener and shows the message for frmInvoice.
bool RunJobCommand(frmMain &w, const QString &item) {
    const JobCommand *c = FindJobCommand(item);
    if (!c) return false;
    // The right is looked up under the item name, so renaming an item in the table also changes
    // which right is asked for. The test stands before the hand-off so that a refused command
    // leaves the shared dialog values as they were.
    if (c->right && workspace::RefuseIfDenied(w.workspace().rights, item)) return true;
    try {
        // The values must be in place before the opener runs, since an opener builds, loads and
        // shows its window in one call and may not return until that window is closed.
        if (c->handOff) c->handOff(w);
        if (c->open)
            c->open(w, *c);
        else
            ShowNotYetAvailable(QString::fromLatin1(c->window), w.caption(item));
    } catch (const QvError &e) {
        // Hand-off and opener share one try block, so a hand-off that throws also skips the
        // opener. Exceptions of other types are not caught here and reach the caller.
        ShowError(e.number());
    }
    return true;
}

}  // namespace qv

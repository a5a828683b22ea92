#include "shell/forms/JobCommands.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QUrl>
#include "base/Errors.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "base/WebAddress.h"
#include "base/forms/GridView.h"
#include "base/forms/ShowModal.h"
#include "base/forms/frmAbout.h"
#include "base/forms/frmCurrency.h"
#include "base/forms/frmDigit.h"
#include "base/forms/frmListUser.h"
#include "catalogue/forms/frmSQLEdit.h"
#include "base/forms/frmShop.h"
#include "engine/Engine.h"
#include "items/forms/frmAddWork.h"
#include "items/forms/frmChangeSpec.h"
#include "items/forms/frmJobDetail.h"
#include "items/forms/frmJobGlsProcess.h"
#include "items/forms/frmJobGypsum.h"
#include "items/forms/frmJobTemper.h"
#include "items/forms/frmPartGypsum.h"
#include "items/forms/frmReferGlass.h"
#include "items/forms/frmReportLink.h"
#include "shell/forms/JobPickers.h"
#include "accounts/forms/frmCashBook.h"
#include "accounts/forms/frmInvoice.h"
#include "accounts/forms/frmPayTerm.h"
#include "accounts/forms/frmPromise.h"
#include "parties/forms/frmCredit.h"
#include "parties/forms/frmCustomer.h"
#include "parties/forms/frmJobHistory.h"
#include "parties/forms/frmSupplier.h"
#include "catalogue/forms/frmAddPart.h"
#include "catalogue/forms/frmGlass.h"
#include "catalogue/forms/frmGlassType.h"
#include "catalogue/forms/frmPart.h"
#include "catalogue/forms/frmPartsUnit.h"
#include "people/forms/frmDept.h"
#include "people/forms/frmEmp.h"
#include "people/forms/frmOtSetting.h"
#include "people/forms/frmStamp.h"
#include "people/forms/frmTermsalary.h"
#include "catalogue/forms/AluCommands.h"
#include "sales/forms/frmJobSale.h"
#include "sales/forms/frmSale.h"
#include "engine/CalcDetail.h"
#include "printing/JobDocuments.h"
#include "printing/forms/JobPrints.h"
#include "printing/forms/frmCalcDetail.h"
#include "printing/forms/frmRefer.h"
#include "designs/forms/CatalogueDialogs.h"
#include "designs/forms/frmJobProfile.h"
#include "designs/forms/frmMaker.h"
#include "printing/forms/ProductionPrint.h"
#include "shell/forms/JobPickers.h"
#include "printing/forms/GlassSheetPrint.h"
#include "job/JobWorkspace.h"
#include "job/RowCommands.h"
#include "job/Runs.h"
#include "shell/forms/SupplyButtons.h"
#include "job/forms/frmBuilding.h"
#include "job/forms/frmHandOver.h"
#include "shell/forms/frmMain.h"

namespace qv {

namespace {

// The caption of the menu item or button of a command. A double-click on a list has none of its
// own: its window takes the caption of the menu command that opens the same window, so that the
// title bar never shows the program's file name.
QString captionOf(frmMain &w, const JobCommand &c) {
    const QString own = w.caption(QString::fromLatin1(c.item));
    if (!own.isEmpty()) return own;
    for (const JobCommand *r = JobCommandsBegin(); r != JobCommandsEnd(); ++r) {
        if (qstrcmp(r->window, c.window) != 0) continue;
        const QString other = w.caption(QString::fromLatin1(r->item));
        if (!other.isEmpty()) return other;
    }
    return own;
}

// Openers of the windows that exist: each window's typed entry.
template <typename Window>
void titled(frmMain &w, const JobCommand &c) { Window::open(&w, captionOf(w, c)); }
// The billing window as a billing note ("IV") or a tax invoice ("IN").
void openBillingNote(frmMain &w, const JobCommand &) {
    frmInvoice::open(&w, QStringLiteral("IV"), DocumentJobPicker(QStringLiteral("V")));
}
void openTaxInvoice(frmMain &w, const JobCommand &) {
    frmInvoice::open(&w, QStringLiteral("IN"), DocumentJobPicker(QStringLiteral("V")));
}
// The contract keeps its own caption.
void openPromise(frmMain &w, const JobCommand &) { frmPromise::open(&w, DocumentJobPicker(QStringLiteral("P"))); }
void openAbout(frmMain &w, const JobCommand &) { frmAbout::open(&w); }
void openListUser(frmMain &w, const JobCommand &) { frmListUser::open(&w); }
void openDigit(frmMain &w, const JobCommand &c) { frmDigit::showModal(&w, captionOf(w, c)); }
void openSqlEdit(frmMain &w, const JobCommand &) { frmSQLEdit::showModal(&w); }
void openBuilding(frmMain &w, const JobCommand &c) { frmBuilding::open(&w, captionOf(w, c)); }
// The job documents: the job window's values of the job being printed.
printing::JobHeader jobHeader(frmMain &w) {
    const App &app = App::instance();
    printing::JobHeader h;
    h.caption = w.windowTitle();
    h.appTitle = app.login.AppTitleText;
    h.jobMode = w.workspace().job.JobMode;
    h.jobName = w.workspace().job.JobName;
    h.jobDocNo = w.workspace().job.JobDocNo;
    h.customerCode = w.workspace().CustomerId;
    h.lengthUnitLabel = app.login.LengthUnitLabel;
    h.lengthMultiplier = std::max<int>(app.login.LengthMultiplier, 1);
    h.areaUnitFactor = app.login.AreaUnitFactor;
    h.accountName = app.login.AccountDisplayName;
    return h;
}
// Rights are tested by the table (mnuExportBOQ and mnuExportCost also need cmdPricePrint's), and
// so is whether the run an output is made from is current (the rows' madeFrom).
void quotationPrint(frmMain &w, const JobCommand &) {
    printing::PrintQuotation(&w, jobHeader(w), w.workspace().itemRows(), false);
}
void exportBoq(frmMain &w, const JobCommand &) {
    printing::PrintBillOfQuantities(&w, jobHeader(w), w.workspace().itemRows(), false, false, ReferencePicker());
}
void exportCost(frmMain &w, const JobCommand &) {
    printing::PrintJobCost(&w, jobHeader(w), w.workspace().itemRows(), false, false, ReferencePicker());
}
// The item pop-up's calculation detail: the row's checks, the item calculated in mode "D", then
// the detail window with the filled grid.
void popCalcDetail(frmMain &w, const JobCommand &) {
    job::JobWorkspace &ws = w.workspace();
    const App &app = App::instance();
    const int row = ws.PopupRow;
    if (!job::CheckPopupRow(ws, row) || !job::CheckDetailRow(ws, row)) return;
    GridModel detail;
    engine::InitCalcDetailGrid(detail);
    double area = 0;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const engine::CalcDetailResult r =
        job::DetailRun(ws, engine::RunSettings::from(app.login, app.settings), row, detail, &area);
    ws.job.CalcMode.clear();
    QApplication::restoreOverrideCursor();
    if (!r.completed) return;  // the engine has shown its message
    printing::frmCalcDetail::showDetail(
        &w, detail, r.lines, engine::CalcDetailCaption(ws.itemInput(row), Fixed::fromDouble(area), app.login.LengthUnitLabel,
                                                      app.login.LengthMultiplier),
        &ws);
}
// The part editor opens for every login; code 37 locks its add and unit buttons.
void openAddPart(frmMain &w, const JobCommand &c) {
    catalogue::frmAddPart::open(&w, captionOf(w, c),
                                !w.workspace().rights.tag(QString::fromLatin1(c.item)).isEmpty());
}
void helpClip(frmMain &, const JobCommand &) {
    // The address is a setting; only a plain web page is handed to the browser.
    const QString address = App::instance().settings.value(QStringLiteral("HelpVideoAddress"),
                                                           QStringLiteral("https://www.youtube.com/"));
    if (!IsWebAddress(address)) {
        ShowError(err::InvalidValue);
        return;
    }
    QDesktopServices::openUrl(QUrl(address));
}

// The aluminium catalogue's windows (the row's right was tested already), for the kind of
// material: 'A' aluminium, 'F' ceiling lines, 'C' composite.
template <char Kind>
void openAluPrice(frmMain &w, const JobCommand &c) {
    catalogue::OpenAluminium(&w, QString(QLatin1Char(Kind)), captionOf(w, c));
}
template <char Kind>
void openAddProfile(frmMain &w, const JobCommand &c) {
    // Right 4 makes the window read-only for new rows instead of refusing it.
    const bool readOnly =
        Kind == 'A' && w.workspace().rights.tag(QStringLiteral("mnuSettingProfile")) == QLatin1String("4");
    catalogue::OpenAddProfile(&w, QString(QLatin1Char(Kind)), captionOf(w, c), !readOnly);
}
template <char Kind>
void openParts(frmMain &w, const JobCommand &c) {
    catalogue::frmPart::open(&w, QString(QLatin1Char(Kind)), captionOf(w, c));
}
void openAluColor(frmMain &w, const JobCommand &) { catalogue::OpenAluColor(&w); }
void openEditGroup(frmMain &w, const JobCommand &c) { catalogue::OpenEditGroup(&w, captionOf(w, c)); }
void openAluWeight(frmMain &w, const JobCommand &c) { catalogue::OpenAluWeight(&w, captionOf(w, c)); }
void openAluLong(frmMain &w, const JobCommand &c) { catalogue::OpenAluLong(&w, captionOf(w, c)); }
void openMetre(frmMain &w, const JobCommand &c) { catalogue::OpenMetre(&w, captionOf(w, c)); }
// The job item dialogs. The item dialog's caption is the work type's name.
QString workTypeName(frmMain &w, const QString &key) {
    for (const job::GroupEntry &g : w.catalogue())
        for (const job::WorkTypeEntry &t : g.workTypes)
            if (t.key == key) return t.name;
    return key;
}
QString workTypeLabel(frmMain &w, const QString &key) {
    for (const job::GroupEntry &g : w.catalogue())
        for (const job::WorkTypeEntry &t : g.workTypes)
            if (t.key == key) return t.label();
    return key;
}
void itemNew(frmMain &w, const JobCommand &) {
    const QString key = w.rememberedWorkType();
    w.setDesignWorkType(key);
    // The new item shows at the top of the item grid.
    if (items::frmJobDetail::openNew(w.workspace(), key, workTypeName(w, key), &w))
        if (auto *grid = w.findChild<GridView *>(QStringLiteral("mfgPrice")))
            grid->setTopRow(w.workspace().mfgPrice.rows() - 1);
}
void itemEdit(frmMain &w, const JobCommand &) {
    job::JobWorkspace &ws = w.workspace();
    if (!job::CheckPopupRow(ws, ws.PopupRow)) return;
    const QString key = ws.itemInput(ws.PopupRow).itemCode.left(6);
    w.setDesignWorkType(key);
    // A special item opens its own designer, under the work type's catalogue label.
    switch (engine::itemKindOf(key)) {
    case engine::ItemKind::Gypsum:
    case engine::ItemKind::Composite:
        items::frmJobGypsum::openEdit(ws, ws.PopupRow, workTypeLabel(w, key), &w);
        return;
    case engine::ItemKind::GlassProcess:
        items::frmJobGlsProcess::openEdit(ws, ws.PopupRow, workTypeLabel(w, key), &w);
        return;
    case engine::ItemKind::TemperedGlass:
        items::frmJobTemper::openEdit(ws, ws.PopupRow, workTypeLabel(w, key), &w);
        return;
    case engine::ItemKind::ExtraCharge:
        // A charge has no design to choose: its own dialog, on its description, quantity and value.
        items::frmAddWork::openEdit(ws, ws.PopupRow, &w);
        return;
    default:
        break;
    }
    items::frmJobDetail::openEdit(ws, ws.PopupRow, workTypeName(w, key), &w);
}
// The special designers, captioned with the work type's catalogue label.
void gypsumNew(frmMain &w, const JobCommand &) {
    const QString key = w.rememberedWorkType();
    w.setDesignWorkType(key);
    items::frmJobGypsum::openNew(w.workspace(), key, workTypeLabel(w, key), &w);
}
// The gypsum lines' ("F") and the composite's ("C") part prices.
void openPartGypsum(frmMain &w, const JobCommand &c) {
    items::frmPartGypsum::open(QStringLiteral("F"), captionOf(w, c), &w);
}
void openPartComposite(frmMain &w, const JobCommand &c) {
    items::frmPartGypsum::open(QStringLiteral("C"), captionOf(w, c), &w);
}
void openReportLink(frmMain &w, const JobCommand &) { items::frmReportLink::open(&w); }
void glassProcessNew(frmMain &w, const JobCommand &) {
    const QString key = w.rememberedWorkType();
    w.setDesignWorkType(key);
    items::frmJobGlsProcess::openNew(w.workspace(), key, workTypeLabel(w, key), &w);
}
void temperNew(frmMain &w, const JobCommand &) {
    const QString key = w.rememberedWorkType();
    w.setDesignWorkType(key);
    items::frmJobTemper::openNew(w.workspace(), key, workTypeLabel(w, key), &w);
}
void addWork(frmMain &w, const JobCommand &c) {
    items::frmAddWork::open(w.workspace(), captionOf(w, c), &w);
}
void changeSpecAll(frmMain &w, const JobCommand &c) {
    if (!job::CheckJobHasItems(w.workspace())) return;
    items::frmChangeSpec::open(w.workspace(), true, w.workspace().PopupRow, captionOf(w, c), &w);
}
void changeSpecOne(frmMain &w, const JobCommand &c) {
    if (!job::CheckPopupRow(w.workspace(), w.workspace().PopupRow)) return;
    items::frmChangeSpec::open(w.workspace(), false, w.workspace().PopupRow, captionOf(w, c), &w);
}
void openCustomers(frmMain &w, const JobCommand &c) {
    frmCustomer::openMaintenance(&w, captionOf(w, c), ReopenInJobWindow(w));
}
// The registry keeps its own caption.
void openCredit(frmMain &w, const JobCommand &) { frmCredit::open(&w); }

// The job window's own commands.
void fileNew(frmMain &w, const JobCommand &) { w.fileNew(); }
void fileOpen(frmMain &w, const JobCommand &) { w.fileOpen(); }
void fileSave(frmMain &w, const JobCommand &) { w.saveJob(false); }
void fileSaveAs(frmMain &w, const JobCommand &) { w.saveJob(true); }
void fileExit(frmMain &w, const JobCommand &) { w.exitProgram(); }
void languageChoice(frmMain &w, const JobCommand &) { w.languageChoice(); }
void priceRun(frmMain &w, const JobCommand &) { w.priceRun(); }
void supplyRun(frmMain &w, const JobCommand &) { w.supplyRun(); }
void cutRun(frmMain &w, const JobCommand &) { w.cutRun(); }
void popCalcSelect(frmMain &w, const JobCommand &) { w.popCalcSelect(); }
// The material pages' prints test rows, supplier and right themselves, in that order.
void materialPrint(frmMain &w, const JobCommand &c) {
    PrintMaterialButton(w, QString::fromLatin1(c.item));
}
// The hand-over sheet of the item under the pop-up (message 108 for a row without an item).
void popHandOver(frmMain &w, const JobCommand &) {
    const App &app = App::instance();
    job::HandOverTexts texts;
    if (job::ReadHandOverTexts(app.login.DataDbName, w.workspace(), w.workspace().PopupRow, app.job.JobDocNo,
                               texts))
        frmHandOver::open(&w, texts);
}
void popDelete(frmMain &w, const JobCommand &) { w.popDelete(); }
void groupRename(frmMain &w, const JobCommand &) { w.renameGroup(); }
void workTypeRename(frmMain &w, const JobCommand &) { w.renameWorkType(); }
// The production list in the sort mode of cboSortBy; the right was tested by the table.
void printDetail(frmMain &w, const JobCommand &)
{
    const QComboBox *sort = w.findChild<QComboBox *>(QStringLiteral("cboSortBy"));
    printing::PrintProductionList(&w, w.workspace().itemRows(), w.workspace().cuttingList().pieces,
                                  sort ? sort->currentIndex() : 0, false, ReferencePicker(), w.feedback());
}
// The glass production sheet belongs to one configured company database (the button is
// disabled elsewhere); its reference dialog takes a saved job through the job picker.
void glassSheet(frmMain &w, const JobCommand &)
{
    const App &app = App::instance();
    if (app.login.DataDbName != app.settings.specialCompanyDb()) return;
    printing::PrintGlassSheet(&w, w.workspace().itemRows(), w.workspace().cuttingList().pieces, w.workspace().CustomerId, false,
                              items::frmReferGlass::opener(PickGlassReferenceJob));
}
void openMaker(frmMain &w, const JobCommand &c) { frmMaker::open(&w, captionOf(w, c)); }
// The catalogue dialogs, for the group or work type last chosen in the catalogue.
QString chosenGroupKey(frmMain &w) {
    const int g = w.selectedGroup();
    return g >= 0 && g < int(w.catalogue().size()) ? w.catalogue()[size_t(g)].key : QString();
}
void addGroup(frmMain &w, const JobCommand &c) { frmAddBrand::open(&w, QStringLiteral("g"), captionOf(w, c)); }
void addWorkType(frmMain &w, const JobCommand &c) { frmAddBrand::open(&w, QStringLiteral("d") + chosenGroupKey(w), captionOf(w, c)); }
// A picture replaced over the entry as the catalogue showed it: the catalogue's rename claims what
// the picture's save left.
void replacePicture(frmMain &w, const JobCommand &c, bool group, const QString &key) {
    std::optional<qint64> shown = w.shownVersion(group, key);
    frmChgImage::open(&w, group ? QStringLiteral("L") : QStringLiteral("R"), key, captionOf(w, c), shown ? &*shown : nullptr);
    if (shown) w.noteShownVersion(group, key, *shown);
}
void groupPicture(frmMain &w, const JobCommand &c) { replacePicture(w, c, true, chosenGroupKey(w)); }
void workTypePicture(frmMain &w, const JobCommand &c) { replacePicture(w, c, false, w.rememberedWorkType()); }
void groupOrder(frmMain &w, const JobCommand &c) { frmGroupSort::open(&w, QStringLiteral("L"), captionOf(w, c)); }
void workTypeOrder(frmMain &w, const JobCommand &c) { frmGroupSort::open(&w, QStringLiteral("R") + chosenGroupKey(w), captionOf(w, c)); }
// The design editor for the work type of the design commands (message 108 without one), captioned
// with the work type's catalogue label.
void openJobProfile(frmMain &w, const QString &mode) {
    const QString key = w.designWorkType();
    if (!job::IsWorkTypeKey(key)) {
        ShowError(108);
        return;
    }
    QString caption;
    for (const auto &g : w.catalogue())
        for (const auto &t : g.workTypes)
            if (t.key == key) caption = t.label();
    frmJobProfile::open(&w, {mode, key, caption});
}
void addDesign(frmMain &w, const JobCommand &) { openJobProfile(w, QStringLiteral("A")); }
void editDesign(frmMain &w, const JobCommand &) { openJobProfile(w, QStringLiteral("E")); }

// The counter sale: the job window's rights decide its customer register (mnuDataCust) and its
// monthly list (mnuReportSale).
void openSale(frmMain &w, const JobCommand &) {
    frmSale::open(
        &w, [&w](const QString &command) { return job::RefuseIfDenied(w.workspace().rights, command); },
        [caption = w.caption(QStringLiteral("mnuDataCust")), reopen = ReopenInJobWindow(w)](QWidget *owner) {
            frmCustomer::openMaintenance(owner, caption, reopen);
        },
        // F3's stored bills are the job history in its sale-bill mode.
        [](QWidget *parent) { frmJobHistory::open(parent, {QString(), true}, QStringLiteral("เปิดแฟ้มข้อมูล")); });
}
void openSaleMonths(frmMain &w, const JobCommand &) { frmJobSale::open(&w); }

constexpr bool tag = true;    // refused with message 111 when the rights table denies it
constexpr bool none = false;  // no right test
// What an output is made from.
constexpr job::JobOutput prices = job::JobOutput::Prices;
constexpr job::JobOutput lists = job::JobOutput::Materials;
constexpr job::JobOutput cutting = job::JobOutput::Cutting;

// One row per command.
const JobCommand kCommands[] = {
    // item                      right  window              opener            made from
    {"mnuFileNew",               none,  "",                 fileNew},
    {"mnuFileOpen",              tag,   "",                 fileOpen},
    {"mnuFileJob",               tag,   "",                 fileSave},
    {"mnuFileJobAs",             tag,   "",                 fileSaveAs},
    {"mnuFileSale",              tag,   "frmSale",          openSale},
    {"mnuFileBuilding",          none,  "frmBuilding",      openBuilding},
    {"mnuFileSql",               none,  "frmSQLEdit",       openSqlEdit},
    {"mnuFileExit",              none,  "",                 fileExit},
    {"mnuSettingAluColor",       tag,   "frmAluColor",      openAluColor},
    {"mnuSettingProfile",        none,  "frmAddProfile",    openAddProfile<'A'>},
    {"mnuSettingAddPart",        none,  "frmAddPart",       openAddPart},
    {"mnuSettingGlass",          tag,   "frmGlassType",     titled<catalogue::frmGlassType>},
    {"mnuSettingEditProfile",    tag,   "frmEditGroup",     openEditGroup},
    {"mnuSettingAluWeight",      tag,   "frmAluWeight",     openAluWeight},
    {"mnuSettingLength",         tag,   "frmAluLong",       openAluLong},
    {"mnuSettingPart",           tag,   "frmPartsUnit",     titled<catalogue::frmPartsUnit>},
    {"mnuSettingAddLineWall",    tag,   "frmAddProfile",    openAddProfile<'F'>},
    {"mnuSettingGypsum",         tag,   "frmPartGypsum",    openPartGypsum},
    {"mnuSettingAddComposite",   tag,   "frmAddProfile",    openAddProfile<'C'>},
    {"mnuSettingComposite",      tag,   "frmPartGypsum",    openPartComposite},
    {"mnuSettingMetre",          tag,   "frmMetre",         openMetre},
    {"mnuSetMaker",              tag,   "frmMaker",         openMaker},
    {"mnuAluPrice",              tag,   "frmAluminium",     openAluPrice<'A'>},
    {"mnuSupplyParts",           tag,   "frmPart",          openParts<'A'>},
    {"mnuSupplyGlass",           tag,   "frmGlass",         titled<catalogue::frmGlass>},
    {"mnuSupplyLineWall",        tag,   "frmAluminium",     openAluPrice<'F'>},
    {"mnuSupplyLineGypsum",      tag,   "frmPart",          openParts<'F'>},
    {"mnuSupplyComposite",       tag,   "frmAluminium",     openAluPrice<'C'>},
    {"mnuSupplyPartComposite",   tag,   "frmPart",          openParts<'C'>},
    {"mnuDataShop",              tag,   "frmShop",          titled<frmShop>},
    {"mnuDataCashBook",          tag,   "frmCashBook",      titled<frmCashBook>},
    {"mnuDataEmpStamp",          tag,   "frmStamp",         titled<frmStamp>},
    {"mnuDataEmpAddEmp",         tag,   "frmEmp",           titled<frmEmp>},
    {"mnuDataEmpDept",           tag,   "frmDept",          titled<frmDept>},
    {"mnuDataEmpOt",             tag,   "frmOtSetting",     titled<frmOtSetting>},
    {"mnuDataSalary",            none,  "frmTermsalary",    titled<frmTermsalary>},
    {"mnuDataPayTerm",           tag,   "frmPayTerm",       titled<frmPayTerm>},
    {"mnuDataCust",              tag,   "frmCustomer",      openCustomers},
    {"mnuDataSupplier",          tag,   "frmSupplier",      titled<frmSupplier>},
    {"mnuDataUse",               tag,   "frmListUser",      openListUser},
    {"mnuDataCurrency",          tag,   "frmCurrency",      titled<frmCurrency>},
    {"mnuDataDigit",             tag,   "frmDigit",         openDigit},
    {"mnuDataLanguage",          none,  "frmLanguage",      languageChoice},
    {"mnuExportCost",            tag,   "rptJobCost",       exportCost, prices},
    {"mnuExportBOQ",             tag,   "rptBOQ",           exportBoq, prices},
    {"mnuWorkAgreement",         tag,   "frmPromise",       openPromise},
    {"mnuBillingNote",           tag,   "frmInvoice",       openBillingNote},
    {"mnuInvoice",               tag,   "frmInvoice",       openTaxInvoice},
    {"mnuReportSale",            tag,   "frmJobSale",       openSaleMonths},
    {"mnuCredit",                tag,   "frmCredit",        openCredit},
    {"mnuExportAddRpt",          tag,   "frmReportLink",    openReportLink},
    {"mnuHelpAbout",             none,  "frmAbout",         openAbout},
    {"mnuHelpClip",              none,  "",                 helpClip},
    {"cmdPrice",                 tag,   "",                 priceRun},
    {"cmdSupply",                tag,   "",                 supplyRun},
    {"cmdCut",                   tag,   "",                 cutRun},
    {"cmdPricePrint",            tag,   "rptQuotation",     quotationPrint, prices},
    {"cmdAluPrint",              none,  "rptAluminium",     materialPrint, lists},
    {"cmdPartPrint",             none,  "rptParts",         materialPrint, lists},
    {"cmdGlsPrint",              none,  "rptGlass",         materialPrint, lists},
    {"cmdPO",                    none,  "rptPurchaseOrder", materialPrint, lists},
    {"cmdPrPreorder",            none,  "rptPurchaseOrder", materialPrint, lists},
    {"cmdGlPreorder",            none,  "rptPurchaseOrder", materialPrint, lists},
    {"cmdPrintDetail",           tag,   "rptProduction",    printDetail, cutting},
    {"cmdGlsTemper",             tag,   "rptGlassProcess",  glassSheet, cutting},
    {"mnuPopCalcSelect",         none,  "",                 popCalcSelect},
    {"mnuPopCalcDetail",         tag,   "frmCalcDetail",    popCalcDetail},
    {"mnuPopCalcEdit",           none,  "frmJobDetail",     itemEdit},
    {"mnuPopAddWork",            none,  "frmAddWork",       addWork},
    {"mnuPopHandOver",           none,  "frmHandOver",      popHandOver},
    {"mnuPopAllEdit",            none,  "frmChangeSpec",    changeSpecAll},
    {"mnuPopSelectEdit",         none,  "frmChangeSpec",    changeSpecOne},
    {"mnuPopDelete",             none,  "",                 popDelete},
    {"mnuGroupRename",           none,  "",                 groupRename},
    {"mnuGroupImage",            none,  "frmChgImage",      groupPicture},
    {"mnuGroupNameAddGroup",     tag,   "frmAddBrand",      addGroup},
    {"mnuGroupNameSort",         none,  "frmGroupSort",     groupOrder},
    {"mnuJobNameProfile",        tag,   "frmJobProfile",    addDesign},
    {"mnuJobNameEditProfile",    tag,   "frmJobProfile",    editDesign},
    {"mnuJobNameEdit",           tag,   "",                 workTypeRename},
    {"mnuJobNameImage",          none,  "frmChgImage",      workTypePicture},
    {"mnuJobNameAddDetail",      tag,   "frmAddBrand",      addWorkType},
    {"mnuJobNameSort",           none,  "frmGroupSort",     workTypeOrder},
    // The catalogue's double-click, by the end of the work type's key.
    {"lvMain.gyp",               none,  "frmJobGypsum",     gypsumNew},
    {"lvMain.cmp",               none,  "frmJobGypsum",     gypsumNew},
    {"lvMain.gpj",               none,  "frmJobGlsProcess", glassProcessNew},
    {"lvMain.etctmp",            none,  "frmJobTemper",     temperNew},
    {"lvMain.ext",               none,  "frmAddWork",       addWork},
    {"lvMain.design",            none,  "frmJobDetail",     itemNew},
};

}  // namespace

const JobCommand *JobCommandsBegin() { return std::begin(kCommands); }
const JobCommand *JobCommandsEnd() { return std::end(kCommands); }

const JobCommand *FindJobCommand(const QString &item) {
    for (const JobCommand &c : kCommands)
        if (item == QLatin1String(c.item)) return &c;
    return nullptr;
}

void ShowNotYetAvailable(const QString &window, const QString &caption) {
    QString text = QStringLiteral("หน้าต่าง %1 ยังไม่พร้อมใช้งานในรุ่นนี้").arg(window);
    if (!caption.isEmpty()) text += QStringLiteral(" (%1)").arg(caption);
    Prompt::current().message(text, ProgramTitle(), Prompt::Icon::Information);
}

bool RunJobCommand(frmMain &w, const QString &item) {
    const JobCommand *c = FindJobCommand(item);
    if (!c) return false;
    if (c->right && job::RefuseIfDenied(w.workspace().rights, item)) return true;
    // The discount may have changed in the customer register since the rows were priced.
    job::FollowCustomerDiscount(w.workspace(), App::instance().login.DataDbName);
    if (c->madeFrom && job::RefuseIfRunNeeded(w.workspace(), *c->madeFrom)) return true;
    RunOrShowError([&] {
        if (c->open)
            c->open(w, *c);
        else
            ShowNotYetAvailable(QString::fromLatin1(c->window), w.caption(item));
    });
    // ... or in the window the command opened: its rows show that they wait at once.
    job::FollowCustomerDiscount(w.workspace(), App::instance().login.DataDbName);
    return true;
}

}  // namespace qv

/*
 * Shows one glass type's items, the stock of a chosen item and the prices of one process in four
 * grids, and lets the price cells be edited in place. Choosing a type rebuilds the items grid,
 * which refills both stock choices and then both stock lists; choosing a process rebuilds only the
 * process grid. An accepted edit goes into a change list under its record and column, and each
 * rebuild lays those pending values over the rows just read. The row vectors and the grids must
 * stay in step, grid row r being vector entry r - 1. Saving sends both change lists together in
 * one press.
 */
#include "catalogue/forms/frmGlass.h"

#include <functional>
#include <optional>
#include <QApplication>
#include <QScopeGuard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "base/ListRows.h"
#include "base/forms/HeaderFit.h"
#include "base/Errors.h"
#include "base/NamedMessage.h"
#include "base/KeyHelpers.h"
#include "base/Numeric.h"
#include "base/Prompt.h"
#include "base/RecordVersion.h"
#include "base/SharedState.h"
#include "base/forms/GridView.h"
#include "base/forms/ShowModal.h"
#include "base/forms/WheelHook.h"
#include "catalogue/CatalogueNames.h"
#include "catalogue/GlassCatalogue.h"
#include "catalogue/GlassTables.h"
#include "catalogue/forms/frmGlassAdd.h"
#include "catalogue/forms/frmGlsProcess.h"
#include "ui_frmGlass.h"
#include "base/Press.h"

namespace qv::catalogue {

namespace {

// Red, green and blue of the row shading, one line per grid in the order of mfgGlass.
constexpr int kTint[4][3] = {{164, 191, 215}, {175, 150, 185}, {185, 184, 179}, {190, 215, 164}};
const Qt::Alignment kCentre = Qt::AlignCenter;

// The three columns of zero width carry the type id, item number and thickness code of the row.
// Column 7 is not stored: it is the price in column 5 less the cost in column 4.
void layoutItems(GridModel &g)
{
    LayoutGrid(g, {{"", 0}, {"", 0}, {"", 0}, {"รายการ", 2750}, {"ทุน/ตรฟ.", 1050, kCentre}, {"ขาย/ตรฟ.", 1050, kCentre},
                   {"ดัดโค้ง/ตรฟ.", 1050, kCentre}, {"รายได้", 1050, kCentre}, {"% ส่วนลด", 1050, kCentre},
                   {"นน./ตรฟ.", 1050, kCentre}});
}

void layoutStock(GridModel &g)
{
    LayoutGrid(g, {{"", 0}, {"", 0}, {"", 0}, {"ขนาดกระจก", 6050, kCentre}, {"จำนวน(แผ่น)", 3000, kCentre}});
}

// The price heading ends with the process name, and checkedCell() passes that heading on as the
// column's name when a typed price is read. Hidden column 2 holds the thickness code under which
// processEdited() records a price.
void layoutProcess(GridModel &g, const QString &processCaption)
{
    LayoutGrid(g, {{"", 0}, {"", 0}, {"", 0}, {"รายการ", 7000}, {QStringLiteral("ราคา") + processCaption, 2000, kCentre}});
}

void shade(GridModel &g, int index)
{
    if (g.rows() > 1)
        ShadeGridRows(g, kTint[index][0], kTint[index][1], kTint[index][2]);
}

// The value a price cell was left with, read by its column's kind; a refused value gets its
// message naming the column and what it takes, and the cell gets back what it held (the editor
// stays on it when a key was leaving it), so nothing is saved as 0.
std::optional<double> checkedCell(GridView *view, GridModel &g, int row, int col, const QString &before,
                                  const std::function<double(const QString &)> &read)
{
    try {
        // The heading names the column for the reader; simplified() turns line breaks and runs of
        // spaces in it into single spaces.
        return read(g.text(0, col).simplified());
    } catch (const QvError &e) {
        g.setText(row, col, before);
        ShowError(e);
        view->refuseEdit();
        // An empty result tells the caller to stop before it records anything, so a refused text
        // never reaches a change list.
        return std::nullopt;
    }
}

}  // namespace

frmGlass::frmGlass(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmGlass>())
{
    ui->setupUi(this);
    // A press of these rows whose outcome was not known is learned before the window lets them go.
    HoldPress(this, press);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    GridView *views[4] = {ui->mfgGlass_0, ui->mfgGlass_1, ui->mfgGlass_2, ui->mfgGlass_3};
    for (int i = 0; i < 4; ++i) {
        mfgGlass[i].setParent(this);
        views[i]->setGrid(&mfgGlass[i]);
    }
    layoutItems(mfgGlass[0]);
    layoutStock(mfgGlass[1]);
    layoutStock(mfgGlass[2]);
    layoutProcess(mfgGlass[3], QStringLiteral("รายการผลิต"));

    // Only the price cells of rows that hold an item or a thickness take edits; the stock grids are lists.
    mfgGlass[0].setEditable([this](int row, int col) {
        // The row limit comes from itemNos_, since itemEdited() takes the record number from
        // there. Only columns with a stored counterpart pass.
        return row >= 1 && row <= int(itemNos_.size()) && !GlassItemColumn(col).isEmpty();
    });
    // Column 7 is left out although the range below spans 4 to 9: itemEdited() works it out from
    // columns 4 and 5.
    for (int col : {4, 5, 6, 8, 9})
        ui->mfgGlass_0->setNumberColumn(col, ui->txtInput, GlassItemKind(col));
    ui->mfgGlass_0->setEditableRange(4, 9);
    mfgGlass[3].setEditable([this](int row, int col) {
        // The first process entry carries an empty code, so while it is chosen no price can be
        // typed: there would be no column to record it under.
        return row >= 1 && col == 4 && !mfgGlass[3].text(row, 2).isEmpty() && !ui->cboGlsProcess_1->currentData().toString().isEmpty();
    });
    ui->mfgGlass_3->setNumberColumn(4, ui->txtProcessPrice, QString::fromLatin1(kProcessPriceKind));
    ui->mfgGlass_3->setEditableRange(4, 4);
    connect(ui->mfgGlass_0, &GridView::cellEdited, this, &frmGlass::itemEdited);
    connect(ui->mfgGlass_3, &GridView::cellEdited, this, &frmGlass::processEdited);

    connect(ui->stbGlass, &QTabWidget::currentChanged, this, &frmGlass::tabChanged);
    connect(ui->cboGlassGroup, &QComboBox::currentIndexChanged, this, [this] { Prog_GlassGroup(); });
    connect(ui->cboGlsThick, &QComboBox::currentIndexChanged, this, [this] { Prog_GlassStock(1); });
    connect(ui->cboStockRem, &QComboBox::currentIndexChanged, this, [this] { Prog_GlassStock(0); });
    connect(ui->cboGlsProcess_1, &QComboBox::currentIndexChanged, this, [this] { chooseProcess(); });
    connect(ui->cmdAddGlass, &QPushButton::clicked, this, &frmGlass::addGlass);
    connect(ui->cmdStock, &QPushButton::clicked, this, [this] { addStock(1); });
    connect(ui->cmdStockRem, &QPushButton::clicked, this, [this] { addStock(0); });
    connect(ui->cmdGlsProcess, &QPushButton::clicked, this, &frmGlass::addProcess);
    connect(ui->OKButton, &QPushButton::clicked, this, &frmGlass::save);
}

// Undoes the hook that load() sets as its last step; it runs as well when load() failed before
// reaching it.
frmGlass::~frmGlass() { UnhookMouseWheel(this); }

int frmGlass::open(QWidget *parent, const QString &caption)
{
    frmGlass w(parent);
    w.setWindowTitle(caption);
    return w.load() ? ShowModal(&w) : int(QDialog::Rejected);
}

QString frmGlass::db() const { return App::instance().login.DataDbName; }

// The index is not checked, so callers must pass 0 to 3: items, full sheets, off-cuts, processes.
GridView *frmGlass::grid(int index) const
{
    GridView *views[4] = {ui->mfgGlass_0, ui->mfgGlass_1, ui->mfgGlass_2, ui->mfgGlass_3};
    return views[index];
}

// Both lists are read before either box is cleared, so a failed read leaves the boxes as they
// were. Signals stay blocked while the boxes fill, because a box's first entry becomes current and
// would start a rebuild halfway; the two direct calls near the end build the grids once instead.
bool frmGlass::load()
{
    itemChanges.clear();
    processChanges.clear();
    if (!RunOrShowError([&] {
        const std::vector<GlassType> types = ReadGlassTypes(db());
        // Thrown inside the guarded call, so an empty catalogue ends like a failed read: a
        // message, then false.
        if (types.empty())
            throw QvError(err::NoCurrentRow, QStringLiteral("no glass type"));
        const std::vector<GlassProcess> processes = ReadGlassProcesses(db());
        const QSignalBlocker block(ui->cboGlassGroup);
        ui->cboGlassGroup->clear();
        for (const GlassType &t : types)
            ui->cboGlassGroup->addItem(t.desc, t.id);
        const QSignalBlocker blockProcess(ui->cboGlsProcess_1);
        ui->cboGlsProcess_1->clear();
        // The empty code of this first entry means no process is chosen; chooseProcess() then
        // shows the heading row alone.
        ui->cboGlsProcess_1->addItem(QStringLiteral("รายการผลิต"), QString());
        for (const GlassProcess &p : processes)
            ui->cboGlsProcess_1->addItem(p.desc, p.code);
    }))
        return false;
    {
        const QSignalBlocker block(ui->cboGlassGroup);
        const QSignalBlocker blockProcess(ui->cboGlsProcess_1);
        ui->cboGlassGroup->setCurrentIndex(0);
        ui->cboGlsProcess_1->setCurrentIndex(0);
    }
    Prog_GlassGroup();
    chooseProcess();
    HookMouseWheel(this);
    return true;
}

void frmGlass::Prog_GlassGroup()
{
    // An open cell is committed while itemNos_ and items_ still describe the rows on screen, so
    // its value is recorded for the item it was typed on and not for one of the type about to be
    // shown.
    ui->mfgGlass_0->commitEditor();
    GridModel &g = mfgGlass[0];
    const QString typeId = ui->cboGlassGroup->currentData().toString();
    // Stays empty when the read fails: the grid then shows no items and takes no edits, while
    // edits already pending remain in itemChanges.
    std::vector<GlassItem> items;
    RunOrShowError([&] {
        items = ReadGlassItems(db(), typeId);
    });
    itemNos_.clear();
    {
        // Items with a pending edit are named to note() so that they keep the version from before
        // the edit. Say item 12 was read at version 3 and edited, and another desk then saved
        // version 4: the save must still claim 3, or it would write over that desk's prices
        // unnoticed.
        QHash<QString, qint64> read;
        for (const GlassItem &it : items)
            read.insert(QString::number(it.no), it.version);
        QStringList edited;
        for (const ChangeList::Entry &e : itemChanges.entries())
            edited << e.key;
        itemVersions.note(read, edited);
    }
    // Cutting back to the heading row first drops the old rows, so no text of the previous type is
    // left in the new ones.
    g.setRows(1);
    g.setRows(int(items.size()) + 1);
    layoutItems(g);
    // Must be set before the loop, because itemValue() looks the row up in items_.
    items_ = items;
    int row = 1;
    for (const GlassItem &it : items) {
        itemNos_.push_back(it.no);
        // A pending edit of this item shows its value, not the stored one.
        auto value = [&](int col) { return itemValue(row, col); };
        // Taken with pending edits included, so the difference in column 7 agrees with the two
        // figures shown. With a stored cost of 80 and a price of 120 edited to 130, it shows 50
        // and not 40.
        const double cost = value(4), price = value(5);
        const QStringList cells{it.typeId, it.itemNo, it.thicknessCode, it.desc, formatMoney(cost), formatMoney(price),
                                formatMoney(value(6)), formatMoney(price - cost),
                                formatMoney(value(8)), formatMoney(value(9))};
        for (int c = 0; c < cells.size(); ++c)
            g.setText(row, c, cells[c]);
        ++row;
    }
    ui->mfgGlass_0->applyColumnLook();
    FitHeaderCaptions(ui->mfgGlass_0);
    shade(g, 0);

    // Both boxes offer the same items. The entry's data joins item number and thickness code, such
    // as "03" and "06" into "0306"; the stock methods cut it apart again by two characters from
    // each end, so both parts must be two characters long.
    for (QComboBox *box : {ui->cboGlsThick, ui->cboStockRem}) {
        const QSignalBlocker block(box);
        box->clear();
        for (const GlassItem &it : items)
            box->addItem(it.desc, it.itemNo + it.thicknessCode);
        if (!items.empty())
            box->setCurrentIndex(0);
    }
    // Called directly because the boxes were filled with their signals blocked. With no items both
    // boxes are empty, and these calls clear the stock left from the previous type.
    Prog_GlassStock(1);
    Prog_GlassStock(0);
}

// Kind 1 uses the first box and grid 1, kind 0 the second box and grid 2. The same number goes to
// the read, so it must stay 1 or 0.
void frmGlass::Prog_GlassStock(int kind)
{
    QComboBox *box = kind == 1 ? ui->cboGlsThick : ui->cboStockRem;
    GridModel &g = mfgGlass[kind == 1 ? 1 : 2];
    const QString entry = box->currentData().toString();
    std::vector<GlassStockRow> rows;
    if (!entry.isEmpty()) {
        RunOrShowError([&] {
            // Only the item number, the first two characters, selects the stock; the thickness
            // half of the entry is not passed.
            rows = ReadGlassStock(db(), ui->cboGlassGroup->currentData().toString(), entry.left(2), kind);
        });
    }
    SetListRows(g, int(rows.size()));
    layoutStock(g);
    int row = 1;
    for (const GlassStockRow &r : rows) {
        const QStringList cells{r.typeId, r.itemNo, r.thicknessCode, r.size, formatCount(r.amount)};
        for (int c = 0; c < cells.size(); ++c)
            g.setText(row, c, cells[c]);
        ++row;
    }
    grid(kind == 1 ? 1 : 2)->applyColumnLook();
    FitHeaderCaptions(grid(kind == 1 ? 1 : 2));
    shade(g, kind == 1 ? 1 : 2);
}

void frmGlass::chooseProcess()
{
    ui->mfgGlass_3->commitEditor();
    GridModel &g = mfgGlass[3];
    const QString code = ui->cboGlsProcess_1->currentData().toString();
    std::vector<ProcessPriceRow> rows;
    if (!code.isEmpty()) {
        RunOrShowError([&] {
            rows = ReadProcessPrices(db(), code);
        });
    }
    g.setRows(1);
    g.setRows(int(rows.size()) + 1);
    layoutProcess(g, ui->cboGlsProcess_1->currentText());
    // Set before the loop, because processValue() finds the row's thickness code and stored price
    // here.
    processes_ = rows;
    int row = 1;
    for (const ProcessPriceRow &r : rows) {
        const QStringList cells{QString::number(r.no), QString::number(r.no), r.code, r.desc,
                                formatMoney(processValue(row, code))};
        for (int c = 0; c < cells.size(); ++c)
            g.setText(row, c, cells[c]);
        ++row;
    }
    ui->mfgGlass_3->applyColumnLook();
    FitHeaderCaptions(ui->mfgGlass_3);
    shade(g, 3);
}

// Reads the typed text by its column's kind, shows it formatted, and records it under the item's
// number if it differs from the value in force. With a stored price of 120, typing 120 records
// nothing and typing 130 records 130. Typing 120 again then differs from the pending 130, so 120
// is recorded and the entry stays in the list.
void frmGlass::itemEdited(int row, int col, const QString &before, const QString &after)
{
    GridModel &g = mfgGlass[0];
    const QString column = GlassItemColumn(col);
    if (column.isEmpty() || row < 1 || row > int(itemNos_.size()))
        return;
    const auto checked = checkedCell(ui->mfgGlass_0, g, row, col, before,
                                     [&](const QString &name) { return ReadGlassItemValue(col, after, name); });
    if (!checked)
        return;
    const double value = *checked;
    g.setText(row, col, formatGlass(value));
    // Compared with the row's value, never with the text the cell showed.
    if (Fixed::fromDouble(itemValue(row, col)) != Fixed::fromDouble(value))
        itemChanges.record(QString::number(itemNos_[size_t(row - 1)]), column, value);
    // Has to follow the recording: itemValue() finds the new figure only once it is in
    // itemChanges.
    g.setText(row, 7, formatMoney((Fixed::fromDouble(itemValue(row, 5)) - Fixed::fromDouble(itemValue(row, 4))).toDouble()));
}

// Gives the one value in force for a cell, used for showing, for comparing and for the save. A
// pending edit wins over the row as read; a row out of range or a column without a price gives 0.
double frmGlass::itemValue(int row, int col) const
{
    if (row < 1 || row > int(items_.size())) return 0;
    const GlassItem &it = items_[size_t(row - 1)];
    if (const ChangeList::Entry *e = itemChanges.find(QString::number(it.no), GlassItemColumn(col))) return e->number();
    switch (col) {
    case 4: return it.costPrice;
    case 5: return it.price;
    case 6: return it.curvePrice;
    case 8: return it.discount;
    case 9: return it.weight;
    default: return 0;
    }
}

// Each process has its own price column on the thickness record, so an edit made under one process
// does not show under another.
double frmGlass::processValue(int row, const QString &processCode) const
{
    if (row < 1 || row > int(processes_.size())) return 0;
    const ProcessPriceRow &r = processes_[size_t(row - 1)];
    if (const ChangeList::Entry *e = processChanges.find(r.code, names::processPriceColumn(processCode))) return e->number();
    // A thickness without a price counts as 0, so typing 0 there is no change and records nothing.
    return r.price.value_or(0);
}

void frmGlass::processEdited(int row, int col, const QString &before, const QString &after)
{
    GridModel &g = mfgGlass[3];
    const QString code = ui->cboGlsProcess_1->currentData().toString();
    if (col != 4 || row < 1 || code.isEmpty())
        return;
    const auto checked = checkedCell(ui->mfgGlass_3, g, row, col, before,
                                     [&](const QString &name) { return ReadProcessPriceValue(after, name); });
    if (!checked)
        return;
    const double value = *checked;
    g.setText(row, col, formatMoney(value));
    if (Fixed::fromDouble(processValue(row, code)) != Fixed::fromDouble(value))
        processChanges.record(g.text(row, 2), names::processPriceColumn(code), value);
}

void frmGlass::tabChanged(int index)
{
    if (index == 0)
        addMode_ = QStringLiteral("2");
    else if (index == 1)
        addMode_ = QStringLiteral("1");
    else if (index == 2)
        addMode_ = QStringLiteral("0");
    // The three price grids take their look again when shown; the process grid takes its own
    // whenever a process is chosen.
    if (index <= 2) {
        grid(index)->applyColumnLook();
        FitHeaderCaptions(grid(index));
    }
}

void frmGlass::addGlass()
{
    frmGlassAdd::open(this, QStringLiteral("เพิ่มรายการ") + ui->cboGlassGroup->currentText(), QStringLiteral("2"),
                      ui->cboGlassGroup->currentData().toString());
}

void frmGlass::addStock(int kind)
{
    QComboBox *box = kind == 1 ? ui->cboGlsThick : ui->cboStockRem;
    const QString entry = box->currentData().toString();
    if (entry.isEmpty()) {
        // A type without items has no item to hold stock.
        ShowError(err::InvalidValue);
        return;
    }
    // Cuts the joined entry apart: "0306" gives item "03" and thickness "06". The kind becomes the
    // mode text that the dialog expects.
    frmGlassAdd::open(this,
                      (kind == 1 ? QStringLiteral("สต๊อกกระจก (Size) ") : QStringLiteral("สต๊อกกระจก (เศษ) ")) + box->currentText(),
                      kind == 1 ? QStringLiteral("1") : QStringLiteral("0"), ui->cboGlassGroup->currentData().toString(),
                      entry.left(2), entry.right(2), box->currentText());
}

void frmGlass::addProcess()
{
    frmGlsProcess::open(this);
}

void frmGlass::save()
{
    // If the first grid refuses its value, the second editor is not committed either; its text
    // stays open.
    if (!ui->mfgGlass_0->commitEditor() || !ui->mfgGlass_3->commitEditor())
        return;  // the refused value is on screen with its message; nothing is stored
    // Once stored, the saved figures are the rows' own, so a figure typed back after the save is a
    // change again. A figure not stored keeps its edit, which its row never hides.
    std::vector<GlassItem> savedItems = items_;
    // Lays the pending figures over a copy of the rows before the save starts, while the change
    // lists still hold them.
    for (int r = 1; r <= int(savedItems.size()); ++r) {
        GlassItem &it = savedItems[size_t(r - 1)];
        it.costPrice = itemValue(r, 4);
        it.price = itemValue(r, 5);
        it.curvePrice = itemValue(r, 6);
        it.discount = itemValue(r, 8);
        it.weight = itemValue(r, 9);
    }
    std::vector<ProcessPriceRow> savedProcesses = processes_;
    const QString process = ui->cboGlsProcess_1->currentData().toString();
    // Only the process on screen has rows here; edits under other processes are in processChanges
    // alone and are saved from there.
    for (ProcessPriceRow &p : savedProcesses)
        if (const ChangeList::Entry *e = processChanges.find(p.code, names::processPriceColumn(process)))
            p.price = e->number();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // Runs as the inner block ends, also when the save throws, and then before the handler
        // starts. The reload in the handler therefore comes later and its freshly read rows are
        // not overwritten by these copies.
        const auto keep = qScopeGuard([&] {
            items_ = std::move(savedItems);
            processes_ = std::move(savedProcesses);
        });
        press.run(db(), [&](PressRows &c) {
            return SaveGlassChanges(db(), itemChanges, processChanges, itemVersions, App::instance().login.UserCode, c);
        });
    } catch (const QvError &e) {
        // Restored before the message, so the clerk does not answer it under a wait cursor; the
        // path after a completed save does the same.
        QApplication::restoreOverrideCursor();
        // An item saved at another desk since it was read: nothing was stored; the clerk may drop
        // the edits and read the items again as stored now.
        if (ShowErrorOfferingReload(e)) {
            // The edits must go before the two rebuilds, which would otherwise lay them over the
            // fresh rows again and keep the old versions for those items.
            itemChanges.clear();
            processChanges.clear();
            press.drop();
            Prog_GlassGroup();
            chooseProcess();
        }
        return;
    }
    QApplication::restoreOverrideCursor();
    ShowError(err::Saved);
}

}  // namespace qv::catalogue

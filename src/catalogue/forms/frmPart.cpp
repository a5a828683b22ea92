/*
 * Lists part prices in a grid and stores the figures overtyped there. Rows come from a family read
 * or from a search by group and colour, and fill() puts them into rows_, versions and the grid. An
 * accepted edit goes into changes, and valueOf() lays it over rows_, so the cells, the margin and
 * the comparison work from one figure. view_ decides which column an edit belongs to, so it must
 * be set before fill(). The save then carries the figures over into rows_.
 */
#include "catalogue/forms/frmPart.h"

#include <QApplication>
#include <QScopeGuard>

#include "base/Errors.h"
#include "base/NamedMessage.h"
#include "base/KeyHelpers.h"
#include "base/Numeric.h"
#include "base/Prompt.h"
#include "base/ReadAgain.h"
#include "base/RecordVersion.h"
#include "base/SharedState.h"
#include "base/forms/GridView.h"
#include "base/forms/ShowModal.h"
#include "base/forms/WheelHook.h"
#include "catalogue/CatalogueGroups.h"
#include "catalogue/Colours.h"
#include "catalogue/PartPrices.h"
#include "ui_frmPart.h"
#include "base/Press.h"

namespace qv::catalogue {

namespace {
QString db() { return App::instance().login.DataDbName; }
}  // namespace

frmPart::frmPart(const QString &kind, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmPart>()), kind_(kind)
{
    ui->setupUi(this);
    // A press of these rows whose outcome was not known is learned before the window lets them go.
    HoldPress(this, press);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    mfgParts.setParent(this);
    ui->mfgParts->setGrid(&mfgParts);
    // Column 6 lies inside the range 4 to 7 set below but is refused here, because the margin is
    // worked out from columns 4 and 5.
    mfgParts.setEditable([this](int row, int col) {
        return row >= 1 && !mfgParts.text(row, 0).isEmpty() && (col == 4 || col == 5 || col == 7);
    });
    for (int col : {4, 5, 7})
        ui->mfgParts->setNumberColumn(col, ui->txtInput, PartGridKind(col));
    ui->mfgParts->setEditableRange(4, 7);
    connect(ui->mfgParts, &GridView::cellEdited, this, &frmPart::cellEdited);
    connect(ui->cmdSearch, &QPushButton::clicked, this, &frmPart::cmdSearch_Click);
    connect(ui->OKButton, &QPushButton::clicked, this, &frmPart::OKButton_Click);
    Head_mfgParts();
}

frmPart::~frmPart() { UnhookMouseWheel(this); }

int frmPart::open(QWidget *parent, const QString &kind, const QString &caption)
{
    frmPart w(kind, parent);
    w.setWindowTitle(caption);
    return w.load() ? ShowModal(&w) : int(QDialog::Rejected);
}

void frmPart::Head_mfgParts()
{
    const Qt::Alignment centre = Qt::AlignCenter, right = Qt::AlignRight | Qt::AlignVCenter;
    // Column 0 has no width and carries the part's field, the key its edits are recorded by. The
    // order must match the column numbers used in fill(), cellEdited() and valueOf().
    LayoutGrid(mfgParts, {{QStringLiteral("No"), 0}, {QStringLiteral("รหัส"), 1200, centre},
                          {QStringLiteral("รายการ"), 4500}, {QStringLiteral("หน่วย"), 800, centre},
                          {QStringLiteral("ต้นทุน"), 1000, right}, {QStringLiteral("ขาย"), 1000, right},
                          {QStringLiteral("รายได้"), 1000, right}, {QStringLiteral("สต๊อก"), 1000, centre}});
    ui->mfgParts->applyColumnLook();
}

bool frmPart::load()
{
    changes.clear();
    const QString &kind = kind_;
    const bool family = kind == QLatin1String("F") || kind == QLatin1String("C");
    for (QWidget *w : std::initializer_list<QWidget *>{ui->Label1_0, ui->Label1_1, ui->cboPartType_0, ui->cboPartColor_0,
                                                       ui->cmdSearch})
        w->setEnabled(!family);
    if (!RunOrShowError([&] {
        if (family) {
            view_ = kind;
            fill(ReadFamilyPrices(db(), kind));
        } else {
            // The item data tells a prompt from a choice: the colour prompt carries an empty
            // string and the group prompt an invalid QVariant, which cmdSearch_Click() tests for.
            // No colour is a real choice, "00".
            ui->cboPartColor_0->clear();
            ui->cboPartColor_0->addItem(QStringLiteral("เลือกสี..."), QString());
            ui->cboPartColor_0->addItem(QStringLiteral("ไม่ระบุสี"), QStringLiteral("00"));
            for (const ColourRow &c : ReadColours(db()))
                ui->cboPartColor_0->addItem(c.desc, c.id);
            ui->cboPartType_0->clear();
            ui->cboPartType_0->addItem(QStringLiteral("เลือกกลุ่ม..."), QVariant());
            for (const CatalogueGroup &g : ReadGroups(db(), QStringLiteral("P")))
                ui->cboPartType_0->addItem(g.desc, g.no);
            ui->cboPartColor_0->setCurrentIndex(0);
            ui->cboPartType_0->setCurrentIndex(0);
            ShadeGridRows(mfgParts, 186, 174, 216);
        }
    }))
        return false;
    HookMouseWheel(this);
    return true;
}

void frmPart::fill(const std::vector<PartPriceRow> &parts)
{
    // An editor still open belongs to a row about to be replaced, so its text is dropped.
    // cmdSearch_Click() commits it before it gets here.
    ui->mfgParts->cancelEditor();
    mfgParts.setRows(1);
    mfgParts.setRows(int(parts.size()) + 1);
    Head_mfgParts();
    {
        QHash<QString, qint64> read;
        for (const PartPriceRow &p : parts)
            read.insert(p.field, p.version);
        // Parts with pending edits are named so that they keep the version they were first edited
        // at. With the fresh version, a change made at another desk in between would go unnoticed
        // by the save.
        versions.note(read, EditedKeys(changes));
        // The stock read: a save stores what the clerk changed from it.
        QHash<QString, double> stock;
        for (const PartPriceRow &p : parts)
            stock.insert(p.field, p.stock);
        versions.noteFigures(PartPriceColumn(view_, 7), stock, EditedKeys(changes));
    }
    // valueOf() reads rows_, so the new parts must be in place before the first cell is worked
    // out.
    rows_ = parts;
    int row = 1;
    for (const PartPriceRow &p : parts) {
        // A pending edit of this part in this view shows its value, not the stored one.
        const double cost = valueOf(row, 4), price = valueOf(row, 5);
        const QStringList cells{p.field, p.partNo, p.desc, p.unit, formatMoney(cost), formatMoney(price),
                                formatMoney(price - cost), formatCount(valueOf(row, 7))};
        for (int c = 0; c < cells.size(); ++c)
            mfgParts.setText(row, c, cells[c]);
        ++row;
    }
    if (mfgParts.rows() > 1)
        ShadeGridRows(mfgParts, 0, 186, 255);
}

void frmPart::cmdSearch_Click()
{
    ui->mfgParts->commitEditor();
    const QString colour = ui->cboPartColor_0->currentData().toString();
    if (colour.isEmpty())
        return;  // "เลือกสี...": nothing to list
    const QVariant group = ui->cboPartType_0->currentData();
    if (!group.isValid()) {
        ShowError(err::InvalidValue);
        return;
    }
    RunOrShowError([&] {
        const std::vector<PartPriceRow> rows =
            ReadPartPrices(db(), group.toLongLong(), colour, ui->chkPos->isChecked());
        // Set only once the read has succeeded: after a failed one the old rows stay on screen,
        // and their edits must still go to the old view's columns.
        view_ = colour;
        // A search without parts shows none: no row of another group or colour stays editable.
        fill(rows);
    });
}

void frmPart::cellEdited(int row, int col, const QString &before, const QString &after)
{
    const QString column = PartPriceColumn(view_, col);
    if (column.isEmpty() || row < 1 || mfgParts.text(row, 0).isEmpty())
        return;
    double value = 0;
    try {
        value = CheckPartPriceValue(column, after, CellName(mfgParts, row, col, 1));
    } catch (const QvError &e) {
        // A refused value is not recorded and the cell gets its old text back. The view is told as
        // well, since OKButton_Click() stops when commitEditor() fails.
        mfgParts.setText(row, col, before);
        ShowError(e);
        ui->mfgParts->refuseEdit();
        return;
    }
    // valueOf() counts a pending edit, so a cost read as 80, changed to 90 and typed back to 80
    // differs from 90 and is recorded again.
    mfgParts.setText(row, col, formatMoney(value));
    // Compared with the row's value, never with the text the cell showed.
    if (Fixed::fromDouble(valueOf(row, col)) != Fixed::fromDouble(value))
        changes.record(mfgParts.text(row, 0), column, value);
    // Both figures are read after the edit is recorded: a cost raised from 80 to 85 under a price
    // of 100 turns the margin from 20 into 15.
    mfgParts.setText(row, 6, formatMoney((Fixed::fromDouble(valueOf(row, 5)) - Fixed::fromDouble(valueOf(row, 4))).toDouble()));
}

double frmPart::valueOf(int row, int col) const
{
    // Row 0 is the heading, so grid row r is rows_[r - 1]; a row outside the list counts as 0.
    if (row < 1 || row > int(rows_.size())) return 0;
    const PartPriceRow &p = rows_[size_t(row - 1)];
    if (const ChangeList::Entry *e = changes.find(p.field, PartPriceColumn(view_, col))) return e->number();
    return col == 4 ? p.cost : col == 5 ? p.price : col == 7 ? p.stock : 0;
}

void frmPart::OKButton_Click()
{
    if (!ui->mfgParts->commitEditor())
        return;
    // Once stored, the saved figures are the rows' own, so a figure typed back after the save is a
    // change again. A figure not stored keeps its edit, which its row never hides.
    std::vector<PartPriceRow> saved = rows_;
    // Left at the figure read, a cost of 80 saved as 90 would make a later 80 look like no change
    // once its edit is gone from changes.
    for (int r = 1; r <= int(saved.size()); ++r) {
        PartPriceRow &p = saved[size_t(r - 1)];
        p.cost = valueOf(r, 4);
        p.price = valueOf(r, 5);
        p.stock = valueOf(r, 7);
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // The guard runs when the block is left, by a return or by a throw. After a throw, an edit
        // still in changes is found by valueOf() before rows_, so its figure stands.
        const auto keep = qScopeGuard([&] { rows_ = std::move(saved); });
        press.run(db(), [&](PressRows &c) { return SavePartPrices(db(), changes, versions, App::instance().login.UserCode, c); });
    } catch (const QvError &e) {
        // Override cursors stack in Qt, so each way out restores exactly once, and does so before
        // a message waits for the clerk.
        QApplication::restoreOverrideCursor();
        // A part saved at another desk since it was read: nothing was stored; the clerk may drop
        // the edits and list the parts again as stored now.
        if (ShowErrorOfferingReload(e)) {
            // The edits must go before the rows are read again. fill() would otherwise show them
            // over the stored figures and keep the old versions, and the next save would claim
            // those again.
            changes.clear();
            press.drop();
            if (view_ == QLatin1String("F") || view_ == QLatin1String("C"))
                ReadAgainOrShowError([&] { fill(ReadFamilyPrices(db(), view_)); });
            else
                cmdSearch_Click();
        }
        return;
    }
    QApplication::restoreOverrideCursor();
    // A stock figure saved is what is stored now (a sale since counted), not what was typed.
    for (int r = 1; r <= int(rows_.size()); ++r) {
        // With a stock read as 10, typed as 12 and one sold meanwhile, the figure now stored is
        // 11, and it replaces 12 in both the row and the cell.
        PartPriceRow &p = rows_[size_t(r - 1)];
        if (const std::optional<double> now = versions.figure(p.field, PartPriceColumn(view_, 7)); now && *now != p.stock) {
            p.stock = *now;
            mfgParts.setText(r, 7, formatCount(*now));
        }
    }
    ShowError(err::Saved);
}

}  // namespace qv::catalogue

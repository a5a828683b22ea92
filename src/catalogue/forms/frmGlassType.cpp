/*
 * Lists the glass types and lets new ones be typed below them, to be stored together on demand.
 * Added rows exist only in the grid until the save; storedRows_ marks the last row that is in the
 * table, and everything below it is still to be written. The save goes down those rows one by one,
 * moving the mark after each.
 */
#include "catalogue/forms/frmGlassType.h"

#include "base/ListRows.h"
#include "base/Errors.h"
#include "base/Grid.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "base/forms/DialogFrame.h"
#include "base/forms/GridView.h"
#include "base/forms/ShowModal.h"
#include "catalogue/GlassTables.h"
#include "base/Press.h"
#include "ui_frmGlassType.h"

namespace qv::catalogue {

frmGlassType::frmGlassType(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmGlassType>())
{
    ui->setupUi(this);
    FixDialogFrame(this);
    mfgGlassType.setParent(this);
    ui->mfgGlassType->setGrid(&mfgGlassType);
    ConnectSavePress(ui->cmdAdd, [this] { cmdAdd_Click(); });
    // Enter in the text box goes through the button's click, so it passes the same handling as a
    // press of the button.
    connect(ui->txtGlassType, &QLineEdit::returnPressed, ui->cmdAdd, &QAbstractButton::click);
    ConnectSavePress(ui->cmdSave, [this] { cmdSave_Click(); });
    HoldPress(this, press_);
}

frmGlassType::~frmGlassType() = default;

int frmGlassType::open(QWidget *parent, const QString &caption)
{
    frmGlassType w(parent);
    w.setWindowTitle(caption);
    return w.load() ? ShowModal(&w) : int(QDialog::Rejected);
}

void frmGlassType::shade() { ShadeGridRows(mfgGlassType, 165, 185, 209); }

bool frmGlassType::load()
{
    std::vector<GlassType> types;
    if (!RunOrShowError([&] {
        types = ReadGlassTypes(App::instance().login.DataDbName);
        lastTypeId_ = 0;
        if (!types.empty()) {
            bool ok = false;
            // The last type's id seeds the numbering of added rows: "07" gives 7, so the next row
            // shows "08". An id that is not a number stops the load with a message; an empty table
            // starts from 0.
            lastTypeId_ = types.back().id.toLongLong(&ok);
            if (!ok)
                throw QvError(err::TypeMismatch, QStringLiteral("glass type id ") + types.back().id);
        }
    }))
        return false;
    SetListRows(mfgGlassType, int(types.size()));
    LayoutGrid(mfgGlassType, {{QStringLiteral("ลำดับ"), 1000, Qt::AlignCenter}, {QString(), 0, Qt::AlignCenter},
                              {QStringLiteral("รายการ"), 3700}});
    int row = 1;
    for (const GlassType &t : types) {
        mfgGlassType.setText(row, 0, QString::number(t.no));
        mfgGlassType.setText(row, 1, t.id);
        mfgGlassType.setText(row, 2, t.desc);
        ++row;
    }
    // Counts types and not grid rows: an empty table gives 0, so the first row added is already
    // one to be saved.
    storedRows_ = int(types.size());
    ui->mfgGlassType->applyColumnLook();
    shade();
    return true;
}

void frmGlassType::cmdAdd_Click()
{
    // Row 1 without an id is the blank row of an empty list and is filled in place; otherwise a
    // row is appended.
    if (!mfgGlassType.text(1, 1).isEmpty())
        mfgGlassType.setRows(mfgGlassType.rows() + 1);
    ++lastTypeId_;
    const int r = mfgGlassType.rows() - 1;
    mfgGlassType.setText(r, 0, QString::number(r));
    // Padded to two digits, 8 as "08" and 12 as "12". The id is provisional: showStored() puts the
    // table's own in its place.
    mfgGlassType.setText(r, 1, QStringLiteral("%1").arg(lastTypeId_, 2, 10, QLatin1Char('0')));
    mfgGlassType.setText(r, 2, ui->txtGlassType->text());
    ui->txtGlassType->clear();
    ui->txtGlassType->setFocus();
    shade();
}

// Replaces the provisional number and id with the stored ones and moves the mark to this row. Rows
// must therefore be stored from the top down, or one skipped above the mark would never be
// written.
void frmGlassType::showStored(const StoredRecord &stored, const PressedType &pressed)
{
    mfgGlassType.setText(pressed.row, 0, stored.key);
    mfgGlassType.setText(pressed.row, 1, stored.number);
    mfgGlassType.setText(pressed.row, 2, pressed.desc);
    storedRows_ = pressed.row;
}

void frmGlassType::cmdSave_Click()
{
    // Nothing was added, or the only row is the blank one of an empty list: no write and no
    // message.
    const int last = mfgGlassType.rows() - 1;
    if (last <= storedRows_ || mfgGlassType.text(last, 1).isEmpty())
        return;
    if (!RunOrShowError([&] {
        // Each row is a press of its own. With 4 stored and rows 5 to 7 added, a failure at 6
        // leaves the mark at 5, so the next save starts at 6 and does not add row 5 twice.
        for (int r = storedRows_ + 1; r <= last; ++r) {
            // Number and id follow the table, not the grid position: another workstation may have
            // added types since this list was read.
            const QString desc = mfgGlassType.text(r, 2);
            const GlassType t = press_.run(App::instance().login.DataDbName, {r, desc}, [&](WriteToken &token) {
                return AddGlassType(App::instance().login.DataDbName, desc, token);
            });
            showStored({QString::number(t.no), t.id}, {r, desc});
        }
    }))
        return;
    ShowError(err::Saved);
}

}  // namespace qv::catalogue

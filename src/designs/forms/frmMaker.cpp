/*
 * Fills a grid with the pricing figures of stored designs and saves what the clerk changes in
 * them. load lists the groups and picks the first; chooseGroup lists that group's work types and
 * passes on to chooseWorkType, which reads the designs shown. Each accepted cell goes through
 * cellEdited into changes_, which outlives a change of group, so one save can carry edits from
 * several work types. Both choosers and save depend on press_: a save of unknown outcome is
 * settled before other designs are read.
 */
#include "designs/forms/frmMaker.h"
#include <QApplication>
#include "base/forms/HeaderFit.h"
#include "base/Errors.h"
#include "base/NamedMessage.h"
#include "base/KeyHelpers.h"
#include "base/Numeric.h"
#include "base/Prompt.h"
#include "base/RecordVersion.h"
#include "base/SharedState.h"
#include "base/forms/NumberBox.h"
#include "base/forms/ShowModal.h"
#include "base/forms/WheelHook.h"
#include "designs/MakerDefaults.h"
#include "ui_frmMaker.h"
#include "base/Press.h"

namespace qv {

frmMaker::frmMaker(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmMaker>())
{
    // setupUi comes first, since every later line reaches for the widgets it creates.
    ui->setupUi(this);
    // A press of these rows whose outcome was not known is learned before the window lets them go.
    HoldPress(this, press_);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    designs::LayoutMakerGrid(grid_);
    grid_.setRows(2);
    // An empty text in row 1, column 0 means no design is listed, so the blank row that setRows(2)
    // leaves under the header takes no typing.
    grid_.setEditable([this](int row, int col) { return row >= 1 && col >= 1 && col <= 7 && !grid_.text(1, 0).isEmpty(); });
    ui->mfgMaker->setGrid(&grid_);
    ui->mfgMaker->applyColumnLook();
    FitHeaderCaptions(ui->mfgMaker);
    ui->mfgMaker->setEditableRange(1, 7);
    ui->mfgMaker->setColumnEditor(1, ui->txtNameId);
    ui->mfgMaker->setColumnEditor(2, ui->txtNameId);
    // One box serves all five figure columns; the column's kind given here is the same one
    // cellEdited reads the typed figure with.
    for (int c = 3; c <= 7; ++c) ui->mfgMaker->setNumberColumn(c, ui->txtInput, designs::MakerColumnKind(c));
    connect(ui->mfgMaker, &GridView::cellEdited, this, &frmMaker::cellEdited);
    connect(ui->cboJob_1, qOverload<int>(&QComboBox::activated), this, &frmMaker::chooseGroup);
    connect(ui->cboWorkGroup_0, qOverload<int>(&QComboBox::activated), this, &frmMaker::chooseWorkType);
    connect(ui->OKButton, &QPushButton::clicked, this, [this] { save(); });
}

// The hook set at the end of load names this window, so it is taken off before the window goes.
frmMaker::~frmMaker() { UnhookMouseWheel(this); }

// An empty group list is raised as an error so that load gives false and open refuses the window.
// chooseGroup shows its own errors, so they do not turn the result false.
bool frmMaker::load()
{
    const QString db = App::instance().login.DataDbName;
    return RunOrShowError([&] {
        ui->lblSumplan->setText(QStringLiteral("จำนวนแบบในระบบทั้งหมด ") + QString::number(designs::MakerRowCount(db)));
        for (const designs::MakerChoice &g : designs::MakerGroups(db)) {
            ui->cboJob_0->addItem(g.key);
            ui->cboJob_1->addItem(g.desc);
        }
        if (ui->cboJob_1->count() == 0) throw QvError(380, QStringLiteral("no catalogue group"));
        ui->cboJob_1->setCurrentIndex(0);
        // setCurrentIndex does not emit activated, so the handler is called by hand.
        chooseGroup(0);
        HookMouseWheel(this);
    });
}

int frmMaker::open(QWidget *parent, const QString &caption)
{
    frmMaker w(parent);
    if (!w.load()) {
        ShowError(364);
        return QDialog::Rejected;
    }
    if (!caption.isEmpty()) w.setWindowTitle(caption);
    return ShowModal(&w);
}

// Reads the designs under the first three characters of the group key, then those of its first
// work type, whose rows replace them. The group-wide rows stay on screen when the group has no
// work types.
void frmMaker::chooseGroup(int index)
{
    const QString db = App::instance().login.DataDbName;
    ui->mfgMaker->cancelEditor();
    // Figures whose save met message 138 may be stored: learned before another group's designs
    // are read; while the server cannot say (138 told), the work type on screen stays.
    if (!SettlePresses(this)) {
        // The key list moves after the presses are settled, so it still holds the old group and
        // puts the description list back in step.
        ui->cboJob_1->setCurrentIndex(ui->cboJob_0->currentIndex());
        return;
    }
    ui->cboJob_0->setCurrentIndex(index);
    ui->cboWorkGroup_0->clear();
    ui->cboWorkGroup_1->clear();
    const QString key = ui->cboJob_0->currentText();
    RunOrShowError([&] {
        designs::FillMakerGrid(grid_, db, key.left(3), &versions_, EditedKeys(changes_));
        for (const designs::MakerChoice &w : designs::MakerWorkTypes(db, key)) {
            ui->cboWorkGroup_1->addItem(w.key);
            ui->cboWorkGroup_0->addItem(w.desc);
        }
        if (ui->cboWorkGroup_0->count() == 0) throw QvError(380, QStringLiteral("group without work types"));
        ui->cboWorkGroup_0->setCurrentIndex(0);
        chooseWorkType(0);
    });
    ui->mfgMaker->applyColumnLook();
    FitHeaderCaptions(ui->mfgMaker);
}

// Here cboWorkGroup_1 holds the keys and cboWorkGroup_0 the descriptions, the other way round from
// the cboJob pair. Passing the edited keys with versions_ lets an edited design keep the version
// it was first read at.
void frmMaker::chooseWorkType(int index)
{
    ui->mfgMaker->cancelEditor();
    // As chooseGroup: the press learned first, the work type on screen kept while it cannot be.
    if (!SettlePresses(this)) {
        ui->cboWorkGroup_0->setCurrentIndex(ui->cboWorkGroup_1->currentIndex());
        return;
    }
    ui->cboWorkGroup_1->setCurrentIndex(index);
    RunOrShowError([&] {
        designs::FillMakerGrid(grid_, App::instance().login.DataDbName, ui->cboWorkGroup_1->currentText().left(6), &versions_,
                               EditedKeys(changes_));
    });
    ui->mfgMaker->applyColumnLook();
    FitHeaderCaptions(ui->mfgMaker);
}

// Columns 1 and 2 are kept as typed. From column 3 the figure is read and written back in money
// format first, because RecordMakerEdit is given the grid and not the typed text. A refused figure
// is shown and the edit undone before anything is recorded.
void frmMaker::cellEdited(int row, int col, const QString &before, const QString &after)
{
    try {
        if (col >= 3)
            grid_.setText(row, col, formatMoney(ReadDeclared(designs::MakerColumnKind(col), after, CellName(grid_, row, col, 1)).value));
        designs::RecordMakerEdit(changes_, grid_, row, col, before);
    } catch (const QvError &e) {
        ShowError(e);
        ui->mfgMaker->refuseEdit();
    }
}

// The open cell is committed first so that its figure reaches changes_; if the cell is refused,
// nothing is sent.
bool frmMaker::save()
{
    if (!ui->mfgMaker->commitEditor())
        return false;
    try {
        press_.run(App::instance().login.DataDbName, [&](PressRows &c) {
            return designs::SaveMakerEdits(App::instance().login.DataDbName, changes_, versions_, App::instance().login.UserCode, c);
        });
    } catch (const QvError &e) {
        // A design saved at another desk since it was read: nothing was stored; the clerk may drop
        // the edits and read the work type's designs again as stored now.
        if (ShowErrorOfferingReload(e)) {
            // The edits go before the reload, since chooseWorkType passes their keys on as designs
            // still being edited.
            changes_.clear();
            press_.drop();
            chooseWorkType(ui->cboWorkGroup_1->currentIndex());
        }
        return false;
    }
    ShowError(err::Saved);
    return true;
}

}  // namespace qv

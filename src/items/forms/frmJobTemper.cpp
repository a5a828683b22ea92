/*
 * Runs the entry of one tempered-glass item, from the lists and boxes to a packed row. load fills
 * the lists, and loadItem can then choose in them by id, so load has to come first. The chosen
 * glass type decides both the thickness list and the limits of sizes A and B. Positions gather one
 * at a time in positions_, which the grid shows, while the sizes and sheets stay in their boxes
 * until addItem reads them. addItem then joins both into a PackedItem and hands it on with give.
 */
#include "items/forms/frmJobTemper.h"
#include "ui_frmJobTemper.h"

#include "base/Errors.h"
#include "base/KeyHelpers.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "base/forms/ControlArray.h"
#include "base/forms/DialogFrame.h"
#include "base/forms/EntryKeys.h"
#include "base/forms/PictureBox.h"
#include "base/forms/ShowModal.h"
#include "engine/Engine.h"
#include "engine/ItemCode.h"
#include "engine/ItemDomain.h"
#include "items/GlassProcessItem.h"
#include "items/forms/NumberBoxes.h"
#include "job/JobWorkspace.h"
#include "job/RowCommands.h"
#include "base/Press.h"

namespace qv::items {

frmJobTemper::frmJobTemper(const Context &context, const JobRows &rows, QWidget *parent)
    : SpecialDesigner(parent), ui(std::make_unique<Ui::frmJobTemper>()), ctx_(context), rows_(rows)
{
    ui->setupUi(this);
    FixDialogFrame(this);
    setFixedSize(size());
    GatherControls(this, QStringLiteral("txtScale"), txtScale_);
    // Six boxes: 0 to 3 are the sizes A to D, 4 the number of sheets and 5 the distance of a
    // position. sizeSpec, focusOn, addItem and loadItem rely on this numbering.
    for (int i = 0; i < 6; ++i)
        EnterMovesFocus(txtScale_[size_t(i)]);
    // The size and distance labels name the login's unit.
    for (QLabel *l : {ui->Label1_3, ui->Label1_4, ui->Label1_5, ui->Label1_6, ui->Label1_9})
        l->setText(l->text() + QLatin1Char(' ') + ctx_.lengthUnitLabel + QStringLiteral(" :"));
    {
        const QSignalBlocker block(ui->cboJobTemper_3);
        ui->cboJobTemper_3->addItems(PositionNames());
        ui->cboJobTemper_3->setCurrentIndex(0);
    }
    LayoutPositionGrid(positions_.grid, ctx_.lengthUnitLabel);
    ui->mfgTemper->setGrid(&positions_.grid);
    // Connected before load fills the lists, so a change of choice made there or in loadItem also
    // runs these handlers.
    connect(ui->cboJobTemper_0, &QComboBox::currentIndexChanged, this, &frmJobTemper::designChosen);
    connect(ui->cboJobTemper_1, &QComboBox::currentIndexChanged, this, &frmJobTemper::glassTypeChosen);
    ConnectSavePress(ui->cmdAdd, [this] { addPosition(); });
    ConnectSavePress(ui->OKButton, [this] { addItem(); });
}

// Defined here because the unique_ptr needs the complete Ui type to delete it, and the header only
// declares that type.
frmJobTemper::~frmJobTemper() = default;

// Asked at the moment the boxes are read, so the range follows the glass type chosen then. Boxes 2
// and 3 get no range from here.
std::optional<NumberSpec> frmJobTemper::sizeSpec(int box) const
{
    // A and B are the pane's width and height: the item grid's rule for the chosen glass.
    // A blank box is left to its kind: the add step refuses it in its turn.
    if (box > 1 || txtScale_[size_t(box)]->text().trimmed().isEmpty())
        return std::nullopt;
    return engine::TemperedDomainOf(box == 0 ? engine::ItemField::Width : engine::ItemField::Height,
                                    ChosenId(ui->cboJobTemper_1), TypedLengthMultiplier(ctx_.lengthMultiplierX),
                                    ctx_.lengthUnitLabel)
        .spec;
}

// The throw inside the lambda ends in RunOrShowError, which turns it into the shown message and a
// false result. Both lists are checked before a first entry is chosen.
bool frmJobTemper::load()
{
    return RunOrShowError([&] {
        FillList(ui->cboJobTemper_0, TemperDesignList(ctx_.db, ctx_.jobTypeCode));
        FillList(ui->cboJobTemper_1, GlassTypeNames(ctx_.db));
        if (ui->cboJobTemper_0->count() == 0 || ui->cboJobTemper_1->count() == 0)
            throw QvError(380, QStringLiteral("no tempered design or no glass type"));
        ui->cboJobTemper_0->setCurrentIndex(0);
        ui->cboJobTemper_1->setCurrentIndex(0);
    });
}

void frmJobTemper::designChosen(int index)
{
    // Qt reports index -1 when a list is emptied or left unchosen, and then there is no design id
    // to look up.
    if (index < 0)
        return;
    RunOrShowError([&] {
        const TemperDesign d = LoadTemperDesign(ctx_.db, ChosenId(ui->cboJobTemper_0));
        if (!d.picture.isNull())
            ShowPicture(ui->picTemper, d.picture);
    });
}

void frmJobTemper::glassTypeChosen(int index)
{
    // Emptied before the index check and the read, so a thickness of the former glass type cannot
    // stay chosen beside the new one, even when the read fails.
    FillList(ui->cboJobTemper_2, {});
    if (index < 0)
        return;
    RunOrShowError([&] {
        FillList(ui->cboJobTemper_2, TemperThicknessList(ctx_.db, ChosenId(ui->cboJobTemper_1)));
        if (ui->cboJobTemper_2->count() > 0)
            ui->cboJobTemper_2->setCurrentIndex(0);
    });
}

// Turns a refusal into the control to correct. Input 0 to 4 is a size or the sheets, Value the
// distance box. Material 1 is the glass type, 2 the thickness, and another index the position
// list. Without a match the focus goes to the OK button.
void frmJobTemper::focusOn(const Refusal &r)
{
    QWidget *w = ui->OKButton;
    if (r.focus == Focus::Input && r.index >= 0 && r.index < 5)
        w = txtScale_[size_t(r.index)];
    else if (r.focus == Focus::Value)
        w = txtScale_[5];
    else if (r.focus == Focus::DesignList)
        w = ui->cboJobTemper_0;
    else if (r.focus == Focus::Material)
        w = r.index == 1 ? ui->cboJobTemper_1 : r.index == 2 ? ui->cboJobTemper_2 : ui->cboJobTemper_3;
    w->setFocus();
}

// The list index is passed as the position number and the distance as typed, with the login's
// multiplier beside it. The row AddPosition reports is scrolled to the top of the grid.
void frmJobTemper::addPosition()
{
    int row = 0;
    engine::InputNumber distance;
    if (!RunOrShowError([&] { distance = ReadBoxNumber(txtScale_[5]); }))
        return;
    const Refusal r = AddPosition(positions_, ui->cboJobTemper_3->currentIndex(), distance, ctx_.lengthMultiplierX, &row);
    if (refused(r))
        return;
    ui->mfgTemper->setTopRow(row);
}

void frmJobTemper::addItem()
{
    TemperEntry e;
    e.designId = ChosenId(ui->cboJobTemper_0);
    e.designName = ui->cboJobTemper_0->currentText();
    e.glassTypeId = ChosenId(ui->cboJobTemper_1);
    e.glassSpecId = ChosenId(ui->cboJobTemper_2);
    // The sizes in the login's unit and the sheets as their kinds read them: the code packs them.
    if (!RunOrShowError([&] {
            for (int i = 0; i < 4; ++i)
                e.sizes[size_t(i)] = ReadBoxNumber(txtScale_[size_t(i)], sizeSpec(i));
            e.sheets = ReadBoxNumber(txtScale_[4]);
        }))
        return;
    // Tells AddTemperItem which row is being edited; openNew passes 0 for a new item.
    e.editRow = editRow_;
    PackedItem out;
    const Refusal r = AddTemperItem(rows_, positions_, e, ctx_.lengthMultiplierX, out);
    if (refused(r))
        return;
    give(out);
}

// The edit row is set before the code is unpacked, so a code that cannot be read leaves the
// entries as load set them but still bound to that row.
void frmJobTemper::loadItem(int editRow, const QString &itemCode, const QString &quantity)
{
    setEditRow(editRow);
    engine::TemperedGlassCode code;
    try {
        code = engine::TemperedGlassCode::unpack(itemCode);
    } catch (const QvError &) {
        return;
    }
    ChooseId(ui->cboJobTemper_0, code.designId);
    ChooseId(ui->cboJobTemper_1, code.glassTypeId);
    // Has to follow the glass type: a change of type refills this list and chooses its first
    // thickness, which would overwrite an earlier choice.
    ChooseId(ui->cboJobTemper_2, code.glassSpecId);
    for (int i = 0; i < 4; ++i)
        txtScale_[size_t(i)]->setText(ShownLength(code.sizes[size_t(i)], ctx_.lengthMultiplierX));
    txtScale_[4]->setText(quantity);
    // Guards the division below against a multiplier of 0. With multiplier 10, a packed distance
    // of 1250 goes back in as 125.
    const double perUnit = ctx_.lengthMultiplierX > 0 ? ctx_.lengthMultiplierX : 1;
    // Slot n of the code is entry n + 1 of the position list, so slot 0 is entry 1 and slot 9
    // entry 10. A slot holding 0 has no position and is skipped.
    for (int n = 0; n < 10; ++n)
        if (const qint64 packed = code.slotDistances[size_t(n)]; packed > 0)
            AddPosition(positions_, n + 1,
                        engine::GivenNumber(double(packed) / perUnit, ShownLength(packed, ctx_.lengthMultiplierX)),
                        ctx_.lengthMultiplierX);
}

// The dialog keeps a reference to the workspace's rows, not a copy. It lives only for this call,
// so ws outlasts it.
bool frmJobTemper::open(job::JobWorkspace &ws, const QString &jobTypeCode, int editRow, const QString &caption,
                        QWidget *parent)
{
    const App &app = App::instance();
    frmJobTemper dlg({app.login.DataDbName, jobTypeCode, app.login.LengthUnitLabel, app.login.LengthMultiplierX},
                     ws.itemInputs(), parent);
    return RunSpecialDesigner(ws, dlg, caption, editRow);
}

bool frmJobTemper::openNew(job::JobWorkspace &ws, const QString &jobTypeCode, const QString &caption,
                           QWidget *parent)
{
    return open(ws, jobTypeCode, 0, caption, parent);
}

bool frmJobTemper::openEdit(job::JobWorkspace &ws, int editRow, const QString &caption, QWidget *parent)
{
    QString key;
    // The row supplies the work type key that openNew gets from its caller. When SpecialEditRow
    // returns false, no dialog is built.
    return SpecialEditRow(ws, editRow, key) && open(ws, key, editRow, caption, parent);
}

}  // namespace qv::items

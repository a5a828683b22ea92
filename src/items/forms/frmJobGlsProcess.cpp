/*
 * Builds one glass-processing item from a shape, its sizes, a glass type and item and a grid of
 * processes, and spreads a stored item back over the same boxes. Choices in the lists drive the
 * rest through index signals: the shape switches the size boxes, the glass type refills the glass
 * items, and the process decides between a point count and edges. Process lines gather in
 * mfgProcessType_, and the final press packs that grid together with the boxes as they then stand.
 * The lists must be filled before a stored item is loaded, because its ids and process names are
 * looked up in them.
 */
#include "items/forms/frmJobGlsProcess.h"
#include "ui_frmJobGlsProcess.h"

#include <cmath>
#include "base/Errors.h"
#include "base/KeyHelpers.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "base/forms/ControlArray.h"
#include "base/forms/DialogFrame.h"
#include "base/forms/EntryKeys.h"
#include "base/forms/NumberBox.h"
#include "base/forms/PictureBox.h"
#include "base/forms/ShowModal.h"
#include "engine/Engine.h"
#include "engine/ItemCode.h"
#include "items/forms/NumberBoxes.h"
#include "job/JobWorkspace.h"
#include "job/RowCommands.h"
#include "base/Press.h"

namespace qv::items {

frmJobGlsProcess::frmJobGlsProcess(const QString &db, const QString &programDir, const QString &jobTypeCode,
                                   const JobRows &rows, QWidget *parent)
    : SpecialDesigner(parent), ui(std::make_unique<Ui::frmJobGlsProcess>()), db_(db), programDir_(programDir),
      jobTypeCode_(jobTypeCode), rows_(rows)
{
    // setupUi creates the controls that the gathering calls below collect, so it has to come
    // first; later code indexes those arrays without checking for null.
    ui->setupUi(this);
    FixDialogFrame(this);
    setFixedSize(size());
    GatherControls(this, QStringLiteral("txtSize"), txtSize_);
    GatherControls(this, QStringLiteral("chkJGlass"), chkJGlass_);
    nameLabels_ = {ui->Label1_2, ui->Label1_3, ui->Label1_4, ui->Label1_5, ui->Label1_6, ui->Label1_7};
    unitLabels_ = {ui->Label1_10, ui->Label1_13, ui->Label1_11, ui->Label1_14, ui->Label1_12, ui->Label1_15};
    auto *boxes = new NumberBoxes(this);
    // The sizes are typed in the login's unit and kept in tenths of a centimetre: a size left
    // with a number shows what is kept.
    for (QLabel *unit : unitLabels_)
        unit->setText(App::instance().login.LengthUnitLabel);
    for (int i = 0; i < 6; ++i) {
        QLineEdit *box = txtSize_[size_t(i)];
        EnterMovesFocus(box);
        // The second lambda asks sizeDomain at each call, so a box's limits follow the shape
        // chosen at that moment and not the one at construction.
        boxes->watch(box, [](QLineEdit *b) { b->setText(shownSize(ReadBox(b).value)); },
                     [this, i] { return std::optional<NumberSpec>(sizeDomain(i).spec); });
    }
    EnterMovesFocus(ui->txtAmount);
    boxes->watch(ui->txtAmount);
    LayoutProcessGrid(mfgProcessType_);
    // The view is given the member grid itself, the one that addProcess and loadItem write to and
    // addItem packs.
    ui->mfgProcessType->setGrid(&mfgProcessType_);
    // clicked comes from the user's press and not from setChecked, so code that ticks a box has to
    // call edgeClicked itself, as processChosen does.
    for (int i = 0; i < 5; ++i)
        connect(chkJGlass_[size_t(i)], &QCheckBox::clicked, this, [this, i] { edgeClicked(i); });
    // The handlers are connected before load() runs, so that entries chosen by load() and
    // loadItem() set up the dependent boxes as a user's choice would.
    connect(ui->cboType_1, &QComboBox::currentIndexChanged, this, &frmJobGlsProcess::shapeChosen);
    connect(ui->cboProcessType_1, &QComboBox::currentIndexChanged, this, &frmJobGlsProcess::glassTypeChosen);
    connect(ui->cboProcessType_5, &QComboBox::currentIndexChanged, this, &frmJobGlsProcess::processChosen);
    ConnectSavePress(ui->cmdAdd, [this] { addProcess(); });
    ConnectSavePress(ui->OKButton, [this] { addItem(); });
}

frmJobGlsProcess::~frmJobGlsProcess() = default;

bool frmJobGlsProcess::load()
{
    return RunOrShowError([&] {
        // The records are kept in the order of the list below, because shapeChosen uses the list
        // position as an index into shapes_ to find the picture.
        shapes_ = LoadGlassShapes(db_);
        ListPair shapes;
        for (const GlassShape &s : shapes_)
            shapes.push_back({s.name, s.code});
        FillList(ui->cboType_1, shapes);
        // An empty catalogue gives position -1, which shapeChosen ignores.
        ui->cboType_1->setCurrentIndex(shapes.empty() ? -1 : 0);
        FillList(ui->cboProcessType_1, GlassTypeNames(db_));
        ui->cboProcessType_1->setCurrentIndex(ui->cboProcessType_1->count() > 0 ? 0 : -1);
        FillList(ui->cboProcessType_5, GlassProcessList(db_));
        ui->cboProcessType_5->setCurrentIndex(ui->cboProcessType_5->count() > 0 ? 0 : -1);
    });
}

// Shows the picture of the chosen shape and enables the size boxes, names and units that its
// layout uses.
void frmJobGlsProcess::shapeChosen(int index)
{
    if (index < 0 || index >= int(shapes_.size()))
        return;
    ShowPicture(ui->picExample, GlassShapePicture(programDir_, shapes_[size_t(index)].image));
    // Layouts are found by list position counted from 1, not by the shape's code: the first entry,
    // index 0, asks for layout 1.
    const std::optional<ShapeLayout> layout = ShapeLayoutAt(index + 1);
    if (!layout)
        return;
    // Kept beyond this call because readSizes passes it on with the sizes, telling the add steps
    // which boxes the shape needs.
    usedBoxes_ = layout->boxes;
    for (int i = 0; i < 6; ++i) {
        const bool used = std::find(usedBoxes_.begin(), usedBoxes_.end(), i) != usedBoxes_.end();
        // Disabling a box leaves its text in place, and readSizes reads disabled boxes too.
        txtSize_[size_t(i)]->setEnabled(used);
        nameLabels_[size_t(i)]->setEnabled(used);
        unitLabels_[size_t(i)]->setEnabled(used);
    }
    ui->Label1_2->setText(layout->labelA);
    ui->Label1_3->setText(layout->labelB);
    ui->Label1_4->setText(QStringLiteral("ความยาว C :"));
    ui->Label1_5->setText(QStringLiteral("ความยาว D :"));
}

void frmJobGlsProcess::glassTypeChosen(int index)
{
    // Emptied before anything else, so that no choice or a failed read cannot leave the glass
    // items of the previous type on offer.
    FillList(ui->cboProcessType_3, {});
    if (index < 0)
        return;
    RunOrShowError([&] {
        FillList(ui->cboProcessType_3, GlassItemList(db_, ChosenId(ui->cboProcessType_1)));
        if (ui->cboProcessType_3->count() > 0)
            ui->cboProcessType_3->setCurrentIndex(0);
    });
}

void frmJobGlsProcess::processChosen(int index)
{
    if (index < 0)
        return;
    // An entry's id is a two-character process code followed by its basis: "050" would be process
    // "05" on basis "0". loadItem matches stored lines on the same first two characters.
    const QString basis = ChosenId(ui->cboProcessType_5).mid(2);
    const bool perPoint = basis == QLatin1String("0");
    if (!perPoint && basis != QLatin1String("1") && basis != QLatin1String("2"))
        return;
    // The enabled state of txtQuatity also tells addProcess whether to read a point count.
    for (QWidget *w : std::initializer_list<QWidget *>{ui->Label1_16, ui->Label1_17, ui->txtQuatity})
        w->setEnabled(perPoint);
    if (perPoint) {
        chkJGlass_[0]->setChecked(false);
    } else {
        // Basis "2" shows a fixed 1 and basis "1" a blank box; either way the box is disabled, and
        // addProcess passes no count.
        ui->txtQuatity->setText(basis == QLatin1String("2") ? QStringLiteral("1") : QString());
        chkJGlass_[0]->setChecked(true);
        // setChecked sends no clicked signal, so the other four boxes are cleared by this direct
        // call.
        edgeClicked(0);
    }
    for (QCheckBox *c : chkJGlass_)
        c->setEnabled(!perPoint);
}

// Keeps box 0 and boxes 1 to 4 exclusive. Ticking 0 clears the four others; ticking 2 clears 0 and
// leaves 1, 3 and 4 alone. Unticking changes nothing else, so all five may end up clear.
void frmJobGlsProcess::edgeClicked(int box)
{
    if (!chkJGlass_[size_t(box)]->isChecked())
        return;
    if (box == 0) {
        for (int i = 1; i < 5; ++i)
            chkJGlass_[size_t(i)]->setChecked(false);
    } else {
        chkJGlass_[0]->setChecked(false);
    }
}

QString frmJobGlsProcess::shownSize(double centimetres)
{
    // Tenths of a centimetre: one decimal of centimetres, whole millimetres.
    const int multiplier = App::instance().login.LengthMultiplier;
    // Rounding to tenths comes before scaling, so the box shows the kept value: with multiplier
    // 10, 12.34 becomes 123 tenths and shows as 123. Below 10 the same size shows as 12.3.
    if (multiplier >= 10)
        return QString::number(std::llround(centimetres * 10.0) * multiplier / 10);
    return QString::number(centimetres, 'f', 1);
}

engine::ItemDomain frmJobGlsProcess::sizeDomain(int box) const
{
    const auto &login = App::instance().login;
    // The watcher and readSizes both use this domain, so leaving a box and pressing an add button
    // judge a size by the same limits.
    return engine::ProcessedSizeDomainOf(box, ChosenId(ui->cboType_1), login.LengthMultiplier, login.LengthUnitLabel);
}

PaneSizes frmJobGlsProcess::readSizes() const
{
    // Each size as its domain reads it, in the login's unit; a blank box is a size the shape does
    // not use: the add steps tell which must hold one.
    PaneSizes pane{ChosenId(ui->cboType_1), {}, usedBoxes_, App::instance().login.LengthMultiplier};
    // A refused box throws from here, so callers wrap this in RunOrShowError and stop when it
    // returns false.
    for (int i = 0; i < 6; ++i) {
        QLineEdit *box = txtSize_[size_t(i)];
        if (!box->text().trimmed().isEmpty())
            pane.typed[size_t(i)] = ReadBoxNumber(box, sizeDomain(i).spec);
    }
    return pane;
}

void frmJobGlsProcess::focusOn(const Refusal &r)
{
    // The OK button takes the focus when the refusal names no control handled below.
    QWidget *w = ui->OKButton;
    if (r.focus == Focus::Input && r.index >= 0 && r.index < 6)
        w = txtSize_[size_t(r.index)];
    else if (r.focus == Focus::Quantity)
        w = sender() == ui->cmdAdd ? static_cast<QWidget *>(ui->txtQuatity) : ui->txtAmount;
    else if (r.focus == Focus::Material)
        w = r.index == 0 ? ui->cboProcessType_1 : r.index == 2 ? ui->cboProcessType_3 : ui->cboType_1;
    // placeholder
    w->setFocus();
}

void frmJobGlsProcess::addProcess()
{
    PaneSizes sizes;
    // Stays empty for a process done on edges, which sets it apart from a typed count.
    std::optional<int> points;
    if (!RunOrShowError([&] {
            sizes = readSizes();
            if (ui->txtQuatity->isEnabled())
                points = int(ReadBoxValue(ui->txtQuatity));
        }))
        return;
    ProcessChoice p{ChosenId(ui->cboProcessType_5), ui->cboProcessType_5->currentText(), points, {}};
    for (int i = 0; i < 5; ++i)
        p.edges[size_t(i)] = chkJGlass_[size_t(i)]->isChecked();
    // Receives the row to scroll to, so that the lines just added are in view.
    int last = 0;
    const Refusal r = AddProcessLines(mfgProcessType_, sizes, p, &last);
    if (refused(r))
        return;
    ui->mfgProcessType->setTopRow(last);
}

void frmJobGlsProcess::addItem()
{
    GlassProcessEntry e;
    e.workTypeKey = jobTypeCode_;
    e.glassTypeId = ChosenId(ui->cboProcessType_1);
    e.glassItemKey = ChosenId(ui->cboProcessType_3);
    e.shapeCode = ChosenId(ui->cboType_1);
    if (!RunOrShowError([&] {
            // placeholder
            e.sizes = readSizes().typed;
            e.amount = ReadBoxNumber(ui->txtAmount);
        }))
        return;
    // The description joins the current texts of the process, shape and glass item lists, in that
    // order, with spaces between.
    e.description = ui->cboProcessType_5->currentText() + QLatin1Char(' ') + ui->cboType_1->currentText() +
                    QLatin1Char(' ') + ui->cboProcessType_3->currentText();
    e.editRow = editRow_;
    e.lengthMultiplier = App::instance().login.LengthMultiplier;
    PackedItem out;
    const Refusal r = AddGlassProcessItem(rows_, mfgProcessType_, e, out);
    if (refused(r))
        return;
    give(out);
}

void frmJobGlsProcess::loadItem(int editRow, const QString &itemCode, const QString &quantity)
{
    // Set before unpacking, so that a code which cannot be read still leaves the dialog on this
    // row, with the boxes as load() filled them.
    setEditRow(editRow);
    engine::GlassProcessItemCode code;
    try {
        code = engine::GlassProcessItemCode::unpack(itemCode);
    } catch (const QvError &) {
        return;
    }
    ChooseId(ui->cboType_1, code.shape);
    // The glass type must be chosen before the glass item: its handler refills the item list,
    // which would drop an item chosen earlier.
    ChooseId(ui->cboProcessType_1, code.glassTypeId);
    ChooseId(ui->cboProcessType_3, code.glassSpec + code.thickCode);
    // A stored 0 stands for a size left blank; with multiplier 10, a stored 45 shows as 450.
    for (int i = 0; i < 6; ++i)
        txtSize_[size_t(i)]->setText(code.sizes[size_t(i)] == 0 ? QString() : shownSize(code.sizes[size_t(i)]));
    ui->txtAmount->setText(quantity);
    for (const engine::ProcessEntryCode &p : code.processes) {
        // Stays empty when the catalogue no longer lists the process; the line is still added with
        // its code.
        QString name;
        for (int i = 0; i < ui->cboProcessType_5->count(); ++i)
            if (ui->cboProcessType_5->itemData(i).toString().left(2) == p.processCode)
                name = ui->cboProcessType_5->itemText(i);
        // A tag that is not an edge tag gives the length of EdgeTags here, and is then read as a
        // point count: "04" shows as 4.
        const qsizetype edge = std::find(EdgeTags.begin(), EdgeTags.end(), p.tag) - EdgeTags.begin();
        const QString shown = edge < 5 ? EdgeCaptions[size_t(edge)] : QString::number(p.tag.toInt());
        // Row 0 holds the headings and row 1 starts blank, so the first process fills row 1. After
        // that, a grid of 2 rows puts the next process in row 2 and grows to 3.
        int r = 1;
        if (!mfgProcessType_.text(1, 1).isEmpty()) {
            r = mfgProcessType_.rows();
            mfgProcessType_.setRows(r + 1);
        }
        mfgProcessType_.setText(r, 0, QString::number(r));
        mfgProcessType_.setText(r, 1, p.processCode);
        mfgProcessType_.setText(r, 2, name);
        mfgProcessType_.setText(r, 3, edge < 5 ? p.tag : shown);
        mfgProcessType_.setText(r, 4, shown);
    }
    // Shading waits until every line is in, since the loop adds rows.
    ShadeGridRows(mfgProcessType_, 229, 253, 195);
}

bool frmJobGlsProcess::open(job::JobWorkspace &ws, const QString &jobTypeCode, int editRow,
                            const QString &caption, QWidget *parent)
{
    const App &app = App::instance();
    // The dialog keeps a reference to the workspace's rows, so the workspace has to outlive it.
    frmJobGlsProcess dlg(app.login.DataDbName, app.programDir, jobTypeCode, ws.itemInputs(), parent);
    return RunSpecialDesigner(ws, dlg, caption, editRow);
}

bool frmJobGlsProcess::openNew(job::JobWorkspace &ws, const QString &jobTypeCode, const QString &caption,
                               QWidget *parent)
{
    // Row 0 stands for a new item.
    return open(ws, jobTypeCode, 0, caption, parent);
}

bool frmJobGlsProcess::openEdit(job::JobWorkspace &ws, int editRow, const QString &caption, QWidget *parent)
{
    QString key;
    // SpecialEditRow fills key with the work type before open reads it; when it returns false,
    // nothing opens.
    return SpecialEditRow(ws, editRow, key) && open(ws, key, editRow, caption, parent);
}

}  // namespace qv::items

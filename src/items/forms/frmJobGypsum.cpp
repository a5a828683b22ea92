/*
 * Collects work sets of boards, each with nine numbers, and packs them with a design, frame group,
 * profile and anchor into one job item, for composite sheets or for the other kind of board work.
 * The constructor declares what each box accepts, and those declarations also decide which grid
 * columns are lengths. Sets live in sets_; the grid is refilled from it after each change, and the
 * item is packed from sets_ and not from the grid. The lists must be loaded before a stored item
 * is shown, since its ids are chosen in them.
 */
#include "items/forms/frmJobGypsum.h"
#include "ui_frmJobGypsum.h"

#include <QLabel>
#include <algorithm>
#include <cmath>
#include <QLineEdit>

#include "base/forms/HeaderFit.h"
#include "base/Errors.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "base/forms/ControlArray.h"
#include "base/forms/DialogFrame.h"
#include "base/forms/EntryKeys.h"
#include "base/forms/NumberBox.h"
#include "base/forms/ShowModal.h"
#include "engine/Engine.h"
#include "engine/ItemDomain.h"
#include "items/forms/NumberBoxes.h"
#include "job/JobWorkspace.h"
#include "job/RowCommands.h"
#include "base/Press.h"

namespace qv::items {

frmJobGypsum::frmJobGypsum(const QString &db, const QString &jobTypeCode, const JobRows &rows, QWidget *parent)
    : SpecialDesigner(parent), ui(std::make_unique<Ui::frmJobGypsum>()), db_(db), jobTypeCode_(jobTypeCode),
      kind_(GypsumKindOf(jobTypeCode).value_or(GypsumKind{false, QStringLiteral("GF"), QStringLiteral("F")})),
      rows_(rows)
{
    // The controls must exist before txtArea_ is gathered, and the declarations below index that
    // array directly.
    ui->setupUi(this);
    FixDialogFrame(this);
    setFixedSize(size());
    GatherControls(this, QStringLiteral("txtArea"), txtArea_);
    // Each box takes what its set can be priced at (engine/ItemDomain.h): the .ui's kinds narrowed
    // by the rule the add and the reopen of a stored job ask too.
    for (int n = 0; n < 9; ++n)
        DeclareKind(txtArea_[size_t(WorkSetBoxOfColumn[size_t(n)])],
                    engine::WorkSetDeclaration(n, App::instance().login.LengthMultiplier));
    auto *boxes = new NumberBoxes(this);
    for (int i = 0; i < 9; ++i) {
        EnterMovesFocus(txtArea_[size_t(i)]);
        boxes->watch(txtArea_[size_t(i)]);
    }
    // Box 6 starts with a number because addWorkSet reads all nine boxes.
    txtArea_[6]->setText(QStringLiteral("0"));
    // The sizes are typed and the work sets shown in the login's unit; the item's code keeps
    // centimetres. A grid column is a length when the box it is typed in declares one.
    for (QLabel *unit : {ui->Label1_16, ui->Label1_17, ui->Label1_18, ui->Label1_19, ui->Label1_23, ui->Label1_24})
        unit->setText(App::instance().login.LengthUnitLabel);
    // Held at 1 or more, so a multiplier of 0 cannot turn lengths into zero or become a divisor of
    // zero: 10 stays 10, 0 becomes 1.
    units_.perCentimetre = std::max<int>(App::instance().login.LengthMultiplier, 1);
    units_.label = App::instance().login.LengthUnitLabel;
    // Grid columns and boxes are numbered differently, and WorkSetBoxOfColumn leads from one to
    // the other. This loop reads back the kinds declared above, so it has to follow them.
    for (int c = 0; c < 9; ++c) {
        const auto spec = DeclaredSpec(txtArea_[size_t(WorkSetBoxOfColumn[size_t(c)])]);
        units_.length[size_t(c)] = spec && spec->kind == NumberKind::Length;
    }
    // The layout takes units_, so the label, the scale and the length flags must be complete by
    // now.
    LayoutWorkSetGrid(mfgJob_, units_);
    ui->mfgJob->setGrid(&mfgJob_);
    FitHeaderCaptions(ui->mfgJob);
    applyPresentation();
    // Connected before load(), whose choice of the first group relies on groupChosen to fill the
    // profiles.
    connect(ui->cboCType_0, &QComboBox::currentIndexChanged, this, &frmJobGypsum::groupChosen);
    ConnectSavePress(ui->cmdAdd, [this] { addWorkSet(); });
    ConnectSavePress(ui->OKButton, [this] { addItem(); });
}

frmJobGypsum::~frmJobGypsum() = default;

// Fits the captions and boxes to the kind of work: composite sheets get a direction list, the
// other kind has that list and two number boxes switched off.
void frmJobGypsum::applyPresentation()
{
    if (kind_.composite) {
        ui->fmeDetail->setTitle(QStringLiteral("รายละเอียดงานแผ่นคอมโพสิต"));
        ui->Label1_4->setText(QStringLiteral("แผ่นคอมโพสิต :"));
        // The order matters: position 0 is vertical and 1 horizontal, and both addItem and
        // loadItem go by these positions.
        ui->cboSetting->addItems({QStringLiteral("แนวตั้ง"), QStringLiteral("แนวนอน")});
        ui->cboSetting->setCurrentIndex(0);
        return;
    }
    ui->Label1_7->setText(QStringLiteral("โครงคร่าวหลัก :"));
    ui->Label1_8->setText(QStringLiteral("โครงคร่าวซอย :"));
    for (QWidget *w : std::initializer_list<QWidget *>{txtArea_[7], txtArea_[8], ui->Label1_3, ui->Label1_14, ui->Label1_20,
                                                      ui->Label1_21, ui->Label1_15, ui->cboSetting}) {
        w->setEnabled(false);
    }
    // The disabled boxes still hold a number, because addWorkSet reads them along with the rest.
    txtArea_[7]->setText(QStringLiteral("0"));
    txtArea_[8]->setText(QStringLiteral("0"));
}

bool frmJobGypsum::load()
{
    return RunOrShowError([&] {
        const GypsumLists l = LoadGypsumLists(db_, kind_, jobTypeCode_, {units_.label, units_.perCentimetre});
        FillList(ui->cboBolt_1, l.anchors);
        ui->cboBolt_1->setCurrentIndex(l.anchorIndex());
        // A work type without designs cannot give an item, so the load fails here and leaves the
        // remaining lists unfilled.
        if (l.designs.empty())
            throw QvError(380, QStringLiteral("work type without designs"));
        FillList(ui->cboEtcType_1, l.designs);
        ui->cboEtcType_1->setCurrentIndex(0);
        // Keyed by board id, for the check in addWorkSet of spacings against the chosen board.
        boardSides_ = l.boardSides;
        FillList(ui->cboCType_2, l.boards);
        ui->cboCType_2->setCurrentIndex(l.boards.empty() ? -1 : 0);
        // Emptied before a group is chosen; doing it afterwards would wipe the profiles that the
        // choice has just filled.
        FillList(ui->cboCType_4, {});
        FillList(ui->cboCType_0, l.groups);
        if (!l.groups.empty())
            ui->cboCType_0->setCurrentIndex(0);  // fills its profiles
    });
}

void frmJobGypsum::groupChosen(int index)
{
    // Cleared ahead of the index check, so that having no group also means having no profiles.
    ui->cboCType_4->clear();
    if (index < 0)
        return;
    // An error is shown here and does not travel on to load(), which may be the caller through its
    // choice of the first group.
    RunOrShowError([&] {
        FillList(ui->cboCType_4, FrameProfileList(db_, ChosenId(ui->cboCType_0)));
        ui->cboCType_4->setCurrentIndex(ui->cboCType_4->count() > 0 ? 0 : -1);
    });
}

void frmJobGypsum::loadItem(int editRow, const QString &itemCode, const QString &)
{
    // The row is set before the code is unpacked, so it holds even when unpacking fails.
    setEditRow(editRow);
    engine::GypsumItemCode code;
    try {
        code = engine::GypsumItemCode::unpack(itemCode);
    } catch (const QvError &) {
        return;  // not an item of this designer: opened as a new item on that row
    }
    ChooseId(ui->cboEtcType_1, code.designId());
    // The group goes before the profile, because choosing a group refills the profile list and
    // would lose a profile chosen earlier.
    ChooseId(ui->cboCType_0, QString::number(code.frameGroupNo));
    ChooseId(ui->cboCType_4, code.frameProfileField);
    ChooseId(ui->cboBolt_1, code.boltPartId);
    // The code stores a direction with each set while the dialog has one list for the item, so the
    // first set decides: "Y" selects position 1, anything else position 0. The empty check
    // protects front().
    if (kind_.composite && !code.sets.empty())
        ui->cboSetting->setCurrentIndex(code.sets.front().direction == QLatin1String("Y") ? 1 : 0);
    sets_ = code.sets;
    FillWorkSetGrid(mfgJob_, sets_, units_);
    // The boxes take the numbers and board of the last set, as if it had just been typed.
    if (!code.sets.empty()) {
        const engine::WorkSetCode &last = code.sets.back();
        for (int c = 1; c <= 9; ++c) {
            QLineEdit *box = txtArea_[size_t(WorkSetBoxOfColumn[size_t(c - 1)])];
            const auto spec = DeclaredSpec(box);
            const double n = last.numbers[size_t(c - 1)];
            // Stored lengths are centimetres and are converted to the login's unit; other numbers
            // are shown unchanged.
            box->setText(spec && spec->kind == NumberKind::Length ? ShownCentimetres(n) : QString::number(n));
        }
        ChooseId(ui->cboCType_2, last.boardPartId);
    }
}

void frmJobGypsum::focusOn(const Refusal &r)
{
    // The OK button is the fallback for refusals that name no control here. Material indexes 0, 2
    // and 4 are the group, board and profile lists, and any other index leads to the anchor list.
    QWidget *w = ui->OKButton;
    if (r.focus == Focus::Input && r.index >= 0 && r.index < 9)
        w = txtArea_[size_t(r.index)];
    else if (r.focus == Focus::DesignList)
        w = ui->cboEtcType_1;
    else if (r.focus == Focus::Material)
        w = r.index == 0 ? ui->cboCType_0 : r.index == 2 ? ui->cboCType_2 : r.index == 4 ? ui->cboCType_4
                                                                                         : static_cast<QWidget *>(ui->cboBolt_1);
    w->setFocus();
}

void frmJobGypsum::addWorkSet()
{
    // Each box read by its kind, once: a size past a length's range (a width of 1234567) or a
    // count of 2.5 is refused at its box, before the set is added or priced. The set keeps whole
    // centimetres, halves up, as its code does; the grid shows what it keeps.
    engine::WorkSetCode set;
    set.boardPartId = ChosenId(ui->cboCType_2);
    // With ten units to the centimetre, a typed 1234 is 123.4 and is kept as 123, while 1235 is
    // 123.5 and is kept as 124. A refused box ends the method before sets_ is touched.
    if (!RunOrShowError([&] {
            for (int n = 0; n < 9; ++n)
                set.numbers[size_t(n)] = int(std::lround(ReadBoxValue(txtArea_[size_t(WorkSetBoxOfColumn[size_t(n)])])));
        }))
        return;
    // What one box cannot tell: a spacing no wider than the side it divides, nor than the board.
    const auto board = boardSides_.find(set.boardPartId);
    // Null when no sides are known for the board; the check then runs without them.
    const engine::BoardSides *sides = board == boardSides_.end() ? nullptr : &board->second;
    // The result is a column number, so it is mapped to its box before the focus can go there. The
    // message states the range that follows from the rest of this set and the board.
    if (const auto n = engine::SetOutsideDomain(set, sides)) {
        refused(Refusal{err::InvalidValue, Focus::Input, WorkSetBoxOfColumn[size_t(*n)],
                        KindExpects(engine::WorkSetSpec(*n, App::instance().login.LengthMultiplier, &set, sides))});
        return;
    }
    int row = 0;
    const Refusal r = AddWorkSet(sets_, set, ui->cboCType_0->currentText(), ui->cboCType_2->currentText(),
                                 ui->cboCType_4->currentText(), &row);
    if (refused(r))
        return;
    // Refilled from sets_ after a successful add, and before scrolling, so that the new row exists
    // when it is brought into view.
    FillWorkSetGrid(mfgJob_, sets_, units_);
    ui->mfgJob->setTopRow(row);
}

void frmJobGypsum::addItem()
{
    GypsumEntry e;
    e.composite = kind_.composite;
    e.designId = ChosenId(ui->cboEtcType_1);
    e.groupNo = ChosenId(ui->cboCType_0);
    e.profileField = ChosenId(ui->cboCType_4);
    e.anchorKey = ChosenId(ui->cboBolt_1);
    // A list with nothing chosen has position -1 and counts as direction 0.
    e.direction = ui->cboSetting->currentIndex() == 1 ? 1 : 0;
    // The item's caption is the window title, so the title has to be set before the item is added.
    e.caption = windowTitle();
    e.editRow = editRow_;
    e.lengthMultiplier = App::instance().login.LengthMultiplier;
    PackedItem out;
    // Works on the sets already added; numbers still standing in the boxes are not part of the
    // item.
    const Refusal r = AddGypsumItem(rows_, sets_, e, out);
    if (refused(r))
        return;
    give(out);
}

bool frmJobGypsum::open(job::JobWorkspace &ws, const QString &jobTypeCode, int editRow, const QString &caption,
                        QWidget *parent)
{
    const App &app = App::instance();
    // The rows are held by reference, so the workspace must live longer than this dialog.
    frmJobGypsum dlg(app.login.DataDbName, jobTypeCode, ws.itemInputs(), parent);
    return RunSpecialDesigner(ws, dlg, caption, editRow, 364);
}

bool frmJobGypsum::openNew(job::JobWorkspace &ws, const QString &jobTypeCode, const QString &caption,
                           QWidget *parent)
{
    // Row 0 means that no existing row is edited.
    return open(ws, jobTypeCode, 0, caption, parent);
}

bool frmJobGypsum::openEdit(job::JobWorkspace &ws, int editRow, const QString &caption, QWidget *parent)
{
    QString key;
    // The left side runs first and fills key, the work type of the row; if it fails, open is not
    // called.
    return SpecialEditRow(ws, editRow, key) && open(ws, key, editRow, caption, parent);
}

}  // namespace qv::items

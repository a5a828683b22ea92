/*
 * Collects one design item from the user, either new or loaded from an existing row, and packs it
 * into a row for the job. load() fills the design, material and hardware lists and must run before
 * loadRow(), which finds its entries in them. Materials are kept as pairs of combo boxes, names
 * shown and ids hidden, that the chosen-handlers hold at the same position. Choosing a design
 * resets the description and the options, and panel sets are gathered in a list with a grid beside
 * it. addItem() reads everything back and stores the packed row, which open() writes to the
 * workspace after the dialog closes.
 */
#include "items/forms/frmJobDetail.h"
#include "engine/ItemDomain.h"
#include "ui_frmJobDetail.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <algorithm>
#include <exception>
#include <tuple>
#include "base/Errors.h"
#include "base/RecordVersion.h"
#include "base/Grid.h"
#include "base/KeyHelpers.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "base/forms/ControlArray.h"
#include "base/forms/DialogFrame.h"
#include "base/forms/EntryKeys.h"
#include "base/forms/NumberBox.h"
#include "base/forms/PictureBox.h"
#include "base/forms/ShowModal.h"
#include "base/forms/StoredText.h"
#include "base/forms/WheelHook.h"
#include "base/forms/frmLanguage.h"
#include "engine/Engine.h"
#include "items/MaterialLists.h"
#include "items/TemperItem.h"
#include "items/forms/NumberBoxes.h"
#include "job/JobWorkspace.h"
#include "job/RowCommands.h"
#include "base/Press.h"

namespace qv::items {

namespace {
const QString EntryTint = QStringLiteral("background-color: rgb(255, 192, 192);");
}

frmJobDetail::frmJobDetail(const Context &context, const JobRows &rows, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmJobDetail>()), ctx_(context), rows_(rows)
{
    ui->setupUi(this);
    FixDialogFrame(this);
    setFixedSize(size());
    GatherControls(this, QStringLiteral("cboSpec"), specs_);
    // The boxes are addressed by number from here on: 0 to 2 are width, height and quantity, 3 to
    // 6 the fixed parts, and 7 to 10 the sizes of the panel set being entered.
    GatherControls(this, QStringLiteral("txtInput"), inputs_);
    // Each box reads what its kind takes (the .ui declares it): a point, comma or minus reaches
    // the reader and is refused with the box's message, never dropped by a key filter.
    for (QLineEdit *box : inputs_) {
        EnterMovesFocus(box);
        box->installEventFilter(this);
    }
    EnterMovesFocus(ui->txtJobName);
    ui->txtJobName->installEventFilter(this);
    AllowKeys(ui->cboWinNum, QString());
    // These are the shown material boxes. Their id boxes are 5 to 9 for 0 to 4, and 11 for 10.
    for (int i : {0, 1, 2, 3, 4, 10})
        EnterMovesFocus(spec(i));

    // activated fires for a choice by the user and not for setCurrentIndex. Code that selects an
    // entry itself must therefore call the handler too, as load() and loadRow() do.
    connect(spec(0), &QComboBox::activated, this, &frmJobDetail::mainColourChosen);
    connect(spec(1), &QComboBox::activated, this, &frmJobDetail::frameChosen);
    connect(spec(2), &QComboBox::activated, this, &frmJobDetail::sashChosen);
    connect(spec(3), &QComboBox::activated, this, &frmJobDetail::glassTypeChosen);
    connect(spec(4), &QComboBox::activated, this, &frmJobDetail::glassSpecChosen);
    connect(spec(10), &QComboBox::activated, this, &frmJobDetail::secondColourChosen);
    connect(ui->cboHandle_0, &QComboBox::activated, this, [this](int pos) { setPos(ui->cboHandle_1, pos); });
    connect(ui->cboAddOn_0, &QComboBox::activated, this, [this](int pos) { setPos(ui->cboAddOn_1, pos); });
    connect(ui->lvDetail, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        RunOrShowError([&] {
            showDesign(ui->lvDetail->row(item));
        });  // the steps done so far stay
    });
    connect(ui->lstOption, &QListWidget::itemChanged, this, &frmJobDetail::optionClicked);
    connect(ui->cmdDropDown, &QPushButton::clicked, this, &frmJobDetail::dropDownClicked);
    connect(ui->cmdComment, &QPushButton::clicked, this, &frmJobDetail::showExplanation);
    connect(ui->cmdWinNum, &QPushButton::clicked, this, &frmJobDetail::addPanelSet);
    ConnectSavePress(ui->cmdAdd, [this] { addItem(); });
    // The option list closes as soon as it loses the focus. If the focus went to the drop-down
    // button, the click that follows would find the list hidden and open it again, so the flag
    // tells dropDownClicked that this press was meant to close it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (old != ui->lstOption)
            return;
        ui->lstOption->hide();
        listClosedByButton_ = now == ui->cmdDropDown;
    });
    ui->cmdComment->setToolTip(QStringLiteral("อ่านคำอธิบาย"));
    ui->lstOption->raise();
    // The grid is watched through its viewport, because a scroll area receives its mouse presses
    // there and not on the widget itself.
    for (QWidget *w : std::initializer_list<QWidget *>{ui->Frame2, ui->Frame3, ui->fmeDesign, ui->fmeHardware,
                                                       ui->fmeSection, ui->picExp, ui->mfgWinNum->viewport(), this})
        w->installEventFilter(this);

    mnuLanguage_ = new QMenu(QStringLiteral("ภาษา"), this);
    mnuLanguage_->setObjectName(QStringLiteral("mnuLanguage"));
    QAction *edit = mnuLanguage_->addAction(QStringLiteral("แก้ไขภาษา"));
    edit->setObjectName(QStringLiteral("mnuLanguageEdit"));
    connect(edit, &QAction::triggered, this, &frmJobDetail::editLanguage);
}

frmJobDetail::~frmJobDetail()
{
    UnhookMouseWheel(this);
}

bool frmJobDetail::setPos(QComboBox *box, int pos)
{
    // Outside the list nothing moves and false comes back, which callers use to skip the handler.
    // A negative position must not reach setCurrentIndex, where -1 clears the selection.
    if (!box || pos < 0 || pos >= box->count())
        return false;
    box->setCurrentIndex(pos);
    return true;
}

// The names come first here and the ids second. Both boxes are filled from the same entries in the
// same order, which is what lets one position stand for a name and its id.
void frmJobDetail::fill(QComboBox *names, QComboBox *ids, const ListPair &entries)
{
    names->clear();
    ids->clear();
    for (const ListEntry &e : entries) {
        names->addItem(e.name);
        ids->addItem(e.id);
    }
}

bool frmJobDetail::load()
{
    // An error that reaches this wrapper ends the loading at that step and makes load() return
    // false. The material handlers wrap their own list reads, so a failure there is shown and the
    // loading goes on.
    return RunOrShowError([&] {
        for (QLabel *unit : {ui->Label1_4, ui->Label1_5, ui->Label1_6, ui->Label1_12, ui->Label1_19, ui->Label1_20})
            unit->setText(ctx_.lengthUnitLabel);
        for (QLabel *l : {ui->Label1_10, ui->Label1_13})
            l->setText(l->text() + QStringLiteral(" (") + ctx_.lengthUnitLabel + QLatin1Char(')'));

        ui->cboWinNum->clear();
        // Entry 0 is only a prompt, so that the position of a later entry equals its panel-set
        // number. addPanelSet and loadRow both count on this.
        ui->cboWinNum->addItem(QStringLiteral("กำหนดขนาดชุดบาน"));
        for (int n = 1; n <= 10; ++n)
            ui->cboWinNum->addItem(QStringLiteral("ชุดบานที่ %1").arg(n));
        ui->cboWinNum->setCurrentIndex(0);
        const Qt::Alignment centred = Qt::AlignCenter;
        LayoutGrid(winNum_, {{QStringLiteral("ลำดับ"), 0},
                             {QStringLiteral("รายการชุดบาน"), 2500},
                             {QStringLiteral("ความกว้าง"), 1350, centred},
                             {QStringLiteral("ความสูง"), 1350, centred},
                             {QStringLiteral("ช่องบนสูง"), 1350, centred},
                             {QStringLiteral("ช่องล่างสูง"), 1350, centred}});
        // One heading row and one blank row. takePanelSet fills the blank row before it adds more.
        winNum_.setRows(2);
        ui->mfgWinNum->setGrid(&winNum_);
        ui->mfgWinNum->applyColumnLook();

        ui->lvDetail->clear();
        designs_ = LoadDesigns(ctx_.db, ctx_.jobTypeCode, ctx_.programDir);
        if (designs_.empty())
            throw QvError(err::Subscript, QStringLiteral("work type without designs"));
        for (const DesignEntry &d : designs_) {
            auto *item = new QListWidgetItem(QIcon(QPixmap::fromImage(d.picture)), d.label(), ui->lvDetail);
            item->setData(Qt::UserRole, d.id);
        }
        ui->lvDetail->setCurrentRow(0);
        showDesign(0);

        fill(spec(0), spec(5), ColourList(ctx_.db, QStringLiteral("(สีหลัก)")));
        fill(spec(10), spec(11), ColourList(ctx_.db, QStringLiteral("(สีลูกฟัก)")));
        const QString &idx = ctx_.specIndexString;
        // mainColourChosen refills the thickness lists at their first entry and copies its
        // position to the second colour. The second colour and the thicknesses therefore have to
        // be selected after it.
        if (setPos(spec(5), SpecIndexField(idx, 1)))
            mainColourChosen(SpecIndexField(idx, 1));
        if (setPos(spec(11), SpecIndexField(idx, 6)))
            secondColourChosen(SpecIndexField(idx, 6));
        // "0" takes the thicknesses from the index string and "1" takes the last entry of each
        // list. With another value the first entries, selected by mainColourChosen, stay. The sash
        // comes after the frame in both cases because frameChosen moves the sash along.
        if (ctx_.groupThickSet == QLatin1String("0")) {
            if (setPos(spec(6), SpecIndexField(idx, 2)))
                frameChosen(SpecIndexField(idx, 2));
            if (setPos(spec(7), SpecIndexField(idx, 3)))
                sashChosen(SpecIndexField(idx, 3));
        } else if (ctx_.groupThickSet == QLatin1String("1")) {
            setPos(spec(6), spec(6)->count() - 1);
            frameChosen(spec(1)->count() - 1);
            setPos(spec(7), spec(7)->count() - 1);
            sashChosen(spec(2)->count() - 1);
        }
        fill(spec(3), spec(8), GlassTypeList(ctx_.db));
        // glassTypeChosen refills the glass specs and selects the first, so field 5 can be applied
        // only once it has run.
        if (setPos(spec(3), SpecIndexField(idx, 4)))
            glassTypeChosen(SpecIndexField(idx, 4));
        if (setPos(spec(4), SpecIndexField(idx, 5)))
            glassSpecChosen(SpecIndexField(idx, 5));

        const HardwareLists hw = LoadHardware(ctx_.db, ctx_.jobTypeCode);
        fill(ui->cboHandle_0, ui->cboHandle_1, hw.handle);
        fill(ui->cboAddOn_0, ui->cboAddOn_1, hw.addOn);
        ui->cboHandle_0->setEnabled(hw.handleEnabled);
        ui->cboAddOn_0->setEnabled(hw.addOnEnabled);

        ui->cboReplace->clear();
        // The blank entry means that no row is to be replaced; addItem leaves replaceRow alone for
        // it.
        ui->cboReplace->addItem(QString());
        for (int n = 1; n <= ctx_.dialogArgNo; ++n)
            ui->cboReplace->addItem(QString::number(n));
        ui->cboReplace->setCurrentIndex(0);
        HookMouseWheel(this);
    });
}

void frmJobDetail::setEditRow(int row)
{
    editRow_ = row;
    ui->cmdAdd->setText(QStringLiteral("แก้ไขรายการที่ ") + QString::number(row));
    ui->cmdAdd->setStyleSheet(QStringLiteral("background-color: yellow;"));
}

// Example: position 3 was stored for an id that now stands at 4. The text at 3 no longer matches,
// so the search returns 4. If the id is nowhere in the list, the stored position comes back, and
// the caller's setPos refuses it when it lies outside the list.
int frmJobDetail::choosePair(QComboBox *ids, int storedPos, const QString &id)
{
    // The stored position names the entry while the catalogue kept its order; else the id's entry.
    if (storedPos >= 0 && storedPos < ids->count() && ids->itemText(storedPos) == id)
        return storedPos;
    const int found = ids->findText(id, Qt::MatchExactly);
    return found >= 0 ? found : storedPos;
}

void frmJobDetail::loadRow(int row)
{
    // Edit mode is set before the row is examined, so the early returns below still leave a dialog
    // whose OK is aimed at this row.
    setEditRow(row);
    if (!IsItemRecord(rows_, row))
        return;
    const engine::ItemInput &item = rows_[size_t(row)];
    engine::DesignItemCode code;
    try {
        code = engine::DesignItemCode::unpack(item.itemCode);
    } catch (const QvError &) {
        return;  // no design item: the dialog offers a new one for that row
    }
    // The row's design with its options ticked as the row has them.
    const auto design = std::find_if(designs_.begin(), designs_.end(),
                                     [&](const DesignEntry &d) { return d.id == code.designId; });
    if (design != designs_.end()) {
        const int index = int(design - designs_.begin());
        ui->lvDetail->setCurrentRow(index);
        RunOrShowError([&] { showDesign(index); });
        // The list is split before comparing so that whole numbers are matched: option 1 is not
        // found in "12,3".
        const QStringList ticked = code.optionList.split(QLatin1Char(','));
        for (int i = 0; i < ui->lstOption->count(); ++i) {
            QListWidgetItem *item = ui->lstOption->item(i);
            if (ticked.contains(QString::number(item->data(Qt::UserRole).toInt())))
                item->setCheckState(Qt::Checked);
        }
    } else {
        // A design the work type no longer lists stays the row's: its id and options as packed.
        ui->lvDetail->setCurrentRow(-1);
        ui->lblJobId->setText(code.designId);
        const QSignalBlocker block(ui->lstOption);
        ui->lstOption->clear();  // the first design's options are none of this item's
        itemOptionList_ = code.optionList;
    }
    ui->txtCode->setText(item.userCode);
    // This has to come after showDesign, which puts the design's own label into the description
    // box.
    ui->txtJobName->setText(item.description);
    input(0)->setText(item.width.text);
    input(1)->setText(item.height.text);
    input(2)->setText(item.quantity.text);
    // The order H1, H2, W1, W2 matches inputs 3 to 6, which addItem reads back into fixedParts in
    // the same order.
    const qint64 fixed[4] = {code.fixedH1, code.fixedH2, code.fixedW1, code.fixedW2};
    for (int i = 0; i < 4; ++i)
        input(3 + i)->setText(ShownLength(fixed[i], ctx_.lengthMultiplierX));

    // The grid and panelSets_ are emptied together, since takePanelSet adds to both. Row 1 must be
    // blank, or the first set would be put below it.
    winNum_.setRows(2);
    for (int c = 0; c < winNum_.cols(); ++c)
        winNum_.setText(1, c, QString());
    panelSets_.clear();
    // Packed sizes are divided back to the unit shown: with a multiplier of 10, a width of 1250
    // shows as 125. A multiplier of zero or less counts as 1, which avoids a division by zero.
    const double perUnit = ctx_.lengthMultiplierX > 0 ? ctx_.lengthMultiplierX : 1;
    for (int n = 0; n < int(code.panels.size()); ++n) {
        const engine::PanelSetCode &p = code.panels[size_t(n)];
        // Unused places are skipped but still counted, so a set packed at index 2 keeps its number
        // 3 even if index 1 is empty.
        if (p == engine::PanelSetCode())
            continue;
        takePanelSet({n + 1, double(p.W) / perUnit, double(p.H) / perUnit, double(p.HT) / perUnit, double(p.HB) / perUnit},
                     ui->cboWinNum->itemText(n + 1));
    }

    // Materials in the order each list fills the next: colour, thicknesses, glass, second colour.
    const QString &index = item.specIndex;
    const auto stored = [&](int field) { return SpecIndexField(index, field); };
    if (const int p = choosePair(spec(5), stored(1), code.spec.mainColour); setPos(spec(5), p))
        mainColourChosen(p);
    if (const int p = choosePair(spec(6), stored(2), code.spec.frameThick); setPos(spec(6), p))
        frameChosen(p);
    if (const int p = choosePair(spec(7), stored(3), code.spec.sashThick); setPos(spec(7), p))
        sashChosen(p);
    if (const int p = choosePair(spec(8), stored(4), code.spec.glassType); setPos(spec(8), p))
        glassTypeChosen(p);
    if (const int p = choosePair(spec(9), stored(5), code.spec.glassSpec); setPos(spec(9), p))
        glassSpecChosen(p);
    if (const int p = choosePair(spec(11), stored(6), code.spec.secondColour); setPos(spec(11), p))
        secondColourChosen(p);
    // Hardware is matched by its part id alone. A part that is no longer listed leaves the boxes
    // as load() set them.
    for (auto [shown, ids, id] : {std::tuple{ui->cboHandle_0, ui->cboHandle_1, code.handlePartId},
                                  std::tuple{ui->cboAddOn_0, ui->cboAddOn_1, code.addOnPartId}}) {
        const int p = ids->findText(id, Qt::MatchExactly);
        if (p >= 0) {
            setPos(shown, p);
            setPos(ids, p);
        }
    }
}

// Reads one design from the database. When the record is gone, the design is also dropped from the
// list on screen before the exception goes on to the caller, so callers must be ready for designs_
// to shrink.
DesignDetail frmJobDetail::readDesign(const QString &designId)
{
    const auto listed = std::find_if(designs_.begin(), designs_.end(), [&](const DesignEntry &d) { return d.id == designId; });
    try {
        return LoadDesignDetail(ctx_.db, designId, listed == designs_.end() ? QString() : listed->label());
    } catch (const RecordGone &) {
        // The list no longer offers it (its rows stand for designs_ by place); the design shown
        // stays marked when it is still listed.
        if (listed != designs_.end()) {
            // takeItem hands the entry over to the caller, hence the delete. The same place is
            // erased from designs_ so that list rows and vector entries keep matching. designId
            // may refer to the entry erased here, as it does when showDesign calls, and must not
            // be read afterwards.
            delete ui->lvDetail->takeItem(int(listed - designs_.begin()));
            designs_.erase(listed);
        }
        ui->lvDetail->setCurrentRow(-1);
        for (int i = 0; i < ui->lvDetail->count(); ++i)
            if (ui->lvDetail->item(i)->data(Qt::UserRole).toString() == ui->lblJobId->text())
                ui->lvDetail->setCurrentRow(i);
        throw;
    }
}

void frmJobDetail::showDesign(int index)
{
    if (index < 0 || index >= int(designs_.size()))
        return;
    const DesignEntry &d = designs_[size_t(index)];
    // Read before anything shown changes: a design another desk deleted since the list was read
    // leaves the design shown before, marked again in the list. Any other failure of the read
    // comes after the steps below, which it leaves done.
    DesignDetail detail;
    std::exception_ptr failed;
    try {
        detail = readDesign(d.id);
    } catch (const RecordGone &) {
        throw;
    } catch (const QvError &) {
        failed = std::current_exception();
    }
    ui->lblJobId->setText(d.id);
    ui->txtJobName->setText(d.label());
    ShowPicture(ui->picExp, d.picture);
    ui->lstOption->hide();
    // Building the entries would fire itemChanged while the list is still half filled. The block
    // holds until the method returns, so optionClicked never sees a partial list.
    const QSignalBlocker block(ui->lstOption);
    ui->lstOption->clear();
    ui->lblSelect->setToolTip(QString());
    detail_ = DesignDetail();
    // "0" is the option list that stands if the read failed; a successful read replaces it at the
    // end.
    itemOptionList_ = QStringLiteral("0");
    if (failed)
        std::rethrow_exception(failed);
    detail_ = std::move(detail);
    for (const DesignOption &o : detail_.options) {
        auto *item = new QListWidgetItem(o.text, ui->lstOption);
        item->setData(Qt::UserRole, o.number);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    ShowStoredText(ui->lblSelect, detail_.noOptionText);
    itemOptionList_ = detail_.itemOptionList;
}

void frmJobDetail::optionClicked()
{
    // showDesign adds one list entry for each option in the same order, so ticked[i] belongs to
    // detail_.options[i]. ChooseOptions depends on that match.
    std::vector<bool> ticked;
    for (int i = 0; i < ui->lstOption->count(); ++i)
        ticked.push_back(ui->lstOption->item(i)->checkState() == Qt::Checked);
    const OptionChoice c = ChooseOptions(detail_.options, ticked, detail_.noOptionText);
    // The chosen options' names, one line at most over the list's box, the whole in the tooltip.
    ShowStoredText(ui->lblSelect, c.text);
    itemOptionList_ = c.itemOptionList;
}

void frmJobDetail::dropDownClicked()
{
    // Either the press has just closed the list by taking its focus, or the list is still open
    // because the button took no focus. Both count as closing, and the flag is cleared so that the
    // next click opens the list.
    if (listClosedByButton_ || ui->lstOption->isVisible()) {
        ui->lstOption->hide();
        listClosedByButton_ = false;
        return;
    }
    ui->lstOption->show();
    ui->lstOption->raise();
    ui->lstOption->setFocus();
}

void frmJobDetail::hideOptions()
{
    if (ui->lstOption->isVisible())
        ui->lstOption->hide();
}

void frmJobDetail::showExplanation()
{
    QString comment;
    if (!RunOrShowError([&] {
        // The comment is read afresh for the design on display. If that read fails, the error has
        // already been shown and no explanation opens.
        comment = readDesign(ui->lblJobId->text()).comment;
    })) {
        return;
    }
    // Read-only: nothing of the explanation comes back.
    Prompt::current().message(comment, QStringLiteral("อธิบาย"));
}

void frmJobDetail::addPanelSet()
{
    const auto refuse = [](int message, QWidget *focus) {
        ShowError(message);
        focus->setFocus();
    };
    if (ui->cboWinNum->currentText().isEmpty())
        return refuse(err::InvalidValue, ui->cboWinNum);
    // The four sizes are read before the set number is checked, so a box that cannot be read is
    // reported first. Nothing is added until every check has passed.
    double sizes[4] = {};
    if (!RunOrShowError([&] {
            for (int i = 7; i <= 10; ++i)
                sizes[i - 7] = engine::AsTyped(ReadBox(input(i)));
        }))
        return;
    // The position doubles as the set number. Position 0 is the prompt, and a number already taken
    // is refused with the same message, so a set cannot be entered twice.
    const int pos = ui->cboWinNum->currentIndex();
    if (pos <= 0)
        return refuse(108, ui->cboWinNum);
    for (const PanelSetEntry &taken : panelSets_)
        if (taken.number == pos)
            return refuse(108, ui->cboWinNum);
    takePanelSet({pos, sizes[0], sizes[1], sizes[2], sizes[3]}, ui->cboWinNum->currentText());
    ui->mfgWinNum->setTopRow(winNum_.rows() - 1);
}

void frmJobDetail::takePanelSet(const PanelSetEntry &set, const QString &name)
{
    panelSets_.push_back(set);
    // The first set goes into the blank row 1 and the grid keeps its two rows; the second makes it
    // three rows and goes into row 2. A filled name column marks row 1 as taken, so the name must
    // not be empty.
    int row = 1;
    if (!winNum_.text(1, 1).isEmpty()) {
        winNum_.setRows(winNum_.rows() + 1);
        row = winNum_.rows() - 1;
    }
    winNum_.setText(row, 0, QString::number(set.number));
    winNum_.setText(row, 1, name);
    const double sizes[4] = {set.width, set.height, set.upper, set.lower};
    for (int c = 0; c < 4; ++c)
        winNum_.setText(row, 2 + c, formatPlain(sizes[c], 4));
    ShadeGridRow(winNum_, row, 0, 192, 255);
}

// Gives width, height and quantity the range that applies to the design shown. For the other
// boxes, and for a blank one, nothing is returned and the box is read by its own kind. The index
// is tested first because it also selects from the three fields.
std::optional<NumberSpec> frmJobDetail::inputSpec(int i) const
{
    static const engine::ItemField fields[] = {engine::ItemField::Width, engine::ItemField::Height,
                                               engine::ItemField::Quantity};
    // A blank box is left to its kind: the add step refuses it in its turn.
    if (i < 0 || i > 2 || input(i)->text().trimmed().isEmpty())
        return std::nullopt;
    const auto &login = App::instance().login;
    return engine::ItemDomainOf(fields[i], ui->lblJobId->text(), login.LengthMultiplier, login.LengthUnitLabel).spec;
}

// Gathers the entry, lets AddItem check and pack it, and closes the dialog only on success. After
// an unreadable box or a refusal the dialog stays open with rowWrite_ unset, so open() has nothing
// to write.
void frmJobDetail::addItem()
{
    ItemEntry e;
    e.designId = ui->lblJobId->text();
    e.description = ui->txtJobName->text();
    e.userCode = ui->txtCode->text();
    e.caption = windowTitle();
    // What the boxes' kinds read is what is packed, priced and stored: a quantity of 2.5 sets or a
    // size past its kind's range is refused here, at its box, and nothing is written.
    if (!RunOrShowError([&] {
            // The design shown may have been deleted at another desk since it was read: a new item
            // of it could never be priced, so it is named as gone and nothing is added. An item
            // edited keeps its design, listed or not.
            if (!editRow_)
                readDesign(e.designId);
            engine::InputNumber *typed[] = {&e.width, &e.height, &e.quantity};
            for (int i = 0; i < 3; ++i)
                *typed[i] = ReadBoxNumber(input(i), inputSpec(i));
            for (int i = 3; i < 7; ++i)
                e.fixedParts[size_t(i - 3)] = engine::AsTyped(ReadBox(input(i)));
            for (int i = 7; i < 11; ++i)
                ReadBox(input(i));  // the panel-set boxes: one the clerk left refused stops the add
            const TypedValue replace = ReadBox(ui->cboReplace);
            if (!replace.blank)
                e.replaceRow = int(replace.value);
        }))
        return;
    e.panelSets = panelSets_;
    // The two arrays run in step: k = 5 pairs the second colour's names in box 10 with its ids in
    // box 11. AddItem receives positions and ids in this order.
    const int shown[6] = {0, 1, 2, 3, 4, 10};
    const int hidden[6] = {5, 6, 7, 8, 9, 11};
    for (int k = 0; k < 6; ++k) {
        e.positions[size_t(k)] = spec(shown[k])->currentIndex();
        e.ids[size_t(k)] = spec(hidden[k])->currentText();
    }
    e.handleId = ui->cboHandle_1->currentText();
    e.addOnId = ui->cboAddOn_1->currentText();
    e.optionList = itemOptionList_;
    e.editRow = editRow_;
    PackedItem out;
    const Refusal r = AddItem(rows_, e, ctx_.lengthMultiplierX, out);
    if (r) {
        QWidget *focus = ui->cmdAdd;
        switch (r.focus) {
        case Focus::DesignList: focus = ui->lvDetail; break;
        case Focus::Input: focus = input(r.index); break;
        case Focus::PanelSets: focus = ui->mfgWinNum; break;
        // A refused material is counted from 1, so index 6 leads to shown[5], which is box 10.
        case Focus::Material: focus = spec(shown[r.index - 1]); break;
        case Focus::Replace: focus = ui->cboReplace; break;
        default: break;
        }
        ShowRefusal(r, focus);
        focus->setFocus();
        return;
    }
    // The row is only kept here. open() reads it after the dialog has closed and does the writing.
    rowWrite_ = RowWrite{out.targetRow, out.row};
    specIndex_ = out.specIndexString;
    editRow_.reset();
    accept();
}

void frmJobDetail::editLanguage()
{
    frmLanguage::open(this, QStringLiteral("jdt"), windowTitle());
}

void frmJobDetail::mainColourChosen(int pos)
{
    setPos(spec(0), pos);
    setPos(spec(5), pos);
    // The second colour starts out the same as the main colour. The user can change it afterwards,
    // until another main colour is chosen.
    setPos(spec(10), pos);
    secondColourChosen(pos);
    for (int i : {1, 2, 6, 7})
        spec(i)->clear();
    RunOrShowError([&] {
        const Thicknesses t = ThicknessLists(ctx_.db, spec(5)->currentText());
        fill(spec(1), spec(6), t.frame);
        fill(spec(2), spec(7), t.sash);
        // Without this check an empty list would pass silently, since selecting entry 0 of an
        // empty combo box does nothing.
        if (spec(1)->count() == 0)
            throw QvError(380, QStringLiteral("colour without thicknesses"));
        for (int i : {1, 2, 6, 7})
            spec(i)->setCurrentIndex(0);
    });
}

void frmJobDetail::frameChosen(int pos)
{
    setPos(spec(1), pos);
    setPos(spec(6), pos);
    // The sash takes the frame's position. If its list is shorter, setPos refuses and the sash
    // keeps its own selection.
    setPos(spec(2), pos);
    sashChosen(pos);
}

void frmJobDetail::sashChosen(int pos)
{
    setPos(spec(2), pos);
    setPos(spec(7), pos);
}

void frmJobDetail::glassTypeChosen(int pos)
{
    setPos(spec(3), pos);
    setPos(spec(8), pos);
    spec(4)->clear();
    spec(9)->clear();
    RunOrShowError([&] {
        // The specs are looked up by the id in box 8, which is why that box is moved before the
        // lists are cleared and refilled.
        fill(spec(4), spec(9), GlassSpecList(ctx_.db, spec(8)->currentText()));
        spec(4)->setCurrentIndex(0);
        spec(9)->setCurrentIndex(0);
    });
}

void frmJobDetail::glassSpecChosen(int pos)
{
    setPos(spec(4), pos);
    setPos(spec(9), pos);
}

void frmJobDetail::secondColourChosen(int pos)
{
    setPos(spec(10), pos);
    setPos(spec(11), pos);
}

bool frmJobDetail::eventFilter(QObject *watched, QEvent *event)
{
    const auto it = std::find(inputs_.begin(), inputs_.end(), watched);
    if (it != inputs_.end()) {
        QLineEdit *box = *it;
        if (event->type() == QEvent::FocusIn) {
            box->setStyleSheet(EntryTint);
            // The selection waits for the event loop because the handling of the focus and of the
            // mouse press still to come would undo it. With the box as context, the call is
            // dropped if the box is destroyed first.
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
        } else if (event->type() == QEvent::FocusOut && isVisible()) {
            // A box the clerk has not typed in holds what the dialog opened with (a new item's
            // 0): passing over it is no entry, and the add step names it if it stays so.
            if (!box->isModified() || RefuseOnLeave(box, inputSpec(int(it - inputs_.begin()))))
                box->setStyleSheet(QString());
        }
        return QDialog::eventFilter(watched, event);
    }
    if (watched == ui->txtJobName && event->type() == QEvent::FocusIn) {
        // The description was filled by the chosen design: entering the box by Tab keeps it (the
        // cursor at its end), so what is typed next adds to it instead of replacing it.
        QLineEdit *box = ui->txtJobName;
        QTimer::singleShot(0, box, [box] {
            box->deselect();
            box->end(false);
        });
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() == QEvent::MouseButtonPress) {
        const auto *me = static_cast<QMouseEvent *>(event);
        // Returning true consumes the right press after the menu opens. A left press is passed on,
        // so the widget below still gets it after the option list has closed.
        if (me->button() == Qt::RightButton && (watched == ui->Frame3 || watched == ui->picExp)) {
            mnuLanguage_->popup(me->globalPosition().toPoint());
            return true;
        }
        if (me->button() == Qt::LeftButton) {
            hideOptions();
            if (watched == ui->picExp)
                showExplanation();
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool frmJobDetail::open(job::JobWorkspace &ws, const QString &jobTypeCode, int editRow, const QString &caption,
                        QWidget *parent)
{
    const App &app = App::instance();
    // The values are given by position and must follow the order of Context's members. The item
    // count sets how many rows the replace box offers.
    Context c{app.login.DataDbName, app.programDir, jobTypeCode, ws.SpecIndexString, ws.GroupThickSet,
              ws.itemCount(), app.login.LengthUnitLabel, app.login.LengthMultiplierX};
    frmJobDetail dlg(c, ws.itemInputs(), parent);
    dlg.setWindowTitle(caption);
    if (!dlg.load()) {
        ShowError(364);
        return false;
    }
    // An edit row of 0 means a new item. Loading a row needs the designs and material lists that
    // load() has just filled.
    if (editRow > 0)
        dlg.loadRow(editRow);
    ShowModal(&dlg);
    const std::optional<RowWrite> &row = dlg.rowWrite();
    if (!row)
        return false;
    // The materials of the accepted item become the workspace's selection, so the next dialog
    // opens on them. After a cancel this line is not reached and the earlier selection stays.
    ws.SpecIndexString = dlg.specIndexString();
    bool changed = false;
    ws.writeItemRow(row->target, row->input, &changed);
    return changed;
}

bool frmJobDetail::openNew(job::JobWorkspace &ws, const QString &jobTypeCode, const QString &caption,
                           QWidget *parent)
{
    return open(ws, jobTypeCode, 0, caption, parent);
}

bool frmJobDetail::openEdit(job::JobWorkspace &ws, int editRow, const QString &caption, QWidget *parent)
{
    // The check comes first because the item code is read from that row next. Its first six
    // characters serve as the work type whose designs are listed.
    if (!CheckItemRecord(ws.itemInputs(), editRow))
        return false;
    return open(ws, ws.itemInput(editRow).itemCode.left(6), editRow, caption, parent);
}

}  // namespace qv::items

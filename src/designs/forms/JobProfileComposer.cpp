// The design editor's piece composer: the add-row command and the choice chain of its lists.
#include "designs/forms/frmJobProfile.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <algorithm>
#include <QMenu>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTimer>
#include "base/forms/HeaderFit.h"
#include "base/Errors.h"
#include "base/KeyHelpers.h"
#include "base/Maintainer.h"
#include "base/Numeric.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "base/forms/EntryKeys.h"
#include "base/forms/NumberBox.h"
#include "base/forms/PictureBox.h"
#include "base/forms/ShowModal.h"
#include "base/forms/WheelHook.h"
#include "base/PictureHelpers.h"
#include "catalogue/TargetDatabases.h"
#include "base/Rights.h"
#include "designs/DesignNotice.h"
#include "designs/DesignStore.h"
#include "designs/MakerDefaults.h"
#include "designs/ComposerChoices.h"
#include "designs/forms/PictureChoice.h"
#include "designs/forms/frmAddHeight.h"
#include "designs/forms/frmAddOption.h"
#include "designs/forms/frmInsertRow.h"
#include "designs/forms/frmTagOption.h"
#include "designs/forms/frmComment.h"
#include "designs/forms/frmImage.h"
#include "designs/forms/frmOpenJob.h"
#include "ui_frmJobProfile.h"
#include "base/Press.h"
#include "designs/forms/JobProfileWidgets.h"

namespace qv {

using namespace jobprofile;

// Copies the composer's widgets into one entry, has it checked, asks the side dialogs that entry
// calls for, then lets AddComposedPiece write the grid. A refusal or a QvError returns false
// without resetting the entry, so the clerk can correct it and press again; only a piece that went
// in clears it.
bool frmJobProfile::addPiece()
{
    using designs::ComposerFocus;
    designs::ComposerEntry e;
    e.designCode = ui->txtCode->text();
    // currentIndex is -1 when nothing is selected, and the clamp turns that into kind 0 before the
    // cast to the enum. The widgets are read whether enabled or not, so a kind's set-up has to put
    // a list it disables back to a neutral entry, or the old choice would travel into the piece.
    e.kind = designs::PieceKind(std::max(0, ui->cboSection_0->currentIndex()));
    e.kindWord = ui->cboSection_0->currentText();
    e.kindTag = kindTag_;
    e.itemText = ui->cboSection_1->currentText();
    e.materialKey = ui->cboSection_4->currentText();
    e.materialNo = ui->cboSection_5->currentText();
    e.cutAngleText = ui->cboSection_2->currentText();
    e.positionIndex = ui->cboSection_3->currentIndex();
    e.positionText = ui->cboSection_3->currentText();
    e.setName = ui->cboSection_8->currentText();
    e.setTag = setTag_;
    e.replacementIndex = std::max(0, ui->cboSection_9->currentIndex());
    // The code list is empty until a group or item fill has run; the placeholder code then stands
    // in for a missing selection.
    e.replacementCode = ui->cboSection_10->count() ? ui->cboSection_10->currentText() : QStringLiteral("xxxxx");
    e.distanceRef = ui->cboItemCutGlass_0->currentText();
    e.heightRef = ui->cboItemCutGlass_1->currentText();
    e.quantityRef = ui->cboQuatity->currentText();
    e.quantityIndex = ui->cboQuatity->currentIndex();
    e.optionIndex = std::max(0, ui->cboOption_0->currentIndex());
    e.optionCount = ui->cboOption_0->count();
    e.optionName = ui->cboOption_0->currentText();
    // Name and code sit at the same row of two lists, so the code is looked up by the visible
    // list's row and not by the hidden list's own selection. Thickness below works alike, but its
    // index is not clamped: at -1 itemText gives an empty string.
    e.optionCode = ui->cboOption_1->itemText(e.optionIndex);
    e.thickIndex = ui->cboFixThick_0->currentIndex();
    e.thickName = ui->cboFixThick_0->currentText();
    e.thickCode = ui->cboFixThick_1->itemText(e.thickIndex);
    e.desc = ui->txtDesc->text();
    const QLineEdit *cuts[] = {ui->txtCut_0, ui->txtCut_1, ui->txtCut_2, ui->txtCut_3};
    for (int i = 0; i < 4; ++i) e.cut[i] = cuts[i]->text();
    e.glsExtend = ui->txtGlsExtend->text();
    e.winCalc = ui->txtWinCalc->text();
    e.insert = ui->chkInsert->isChecked();

    // Turns the focus a refusal names into its widget; None leaves the focus where it is.
    // Selecting the text applies to line edits alone, so the flag has no effect on a combo box or
    // the button.
    auto focusOn = [this](ComposerFocus f, bool select) {
        QWidget *w = nullptr;
        switch (f) {
        case ComposerFocus::Code: w = ui->txtCode; break;
        case ComposerFocus::DistanceRef: w = ui->cboItemCutGlass_0; break;
        case ComposerFocus::HeightRef: w = ui->cboItemCutGlass_1; break;
        case ComposerFocus::QuantityRef: w = ui->cboQuatity; break;
        case ComposerFocus::Option: w = ui->cboOption_0; break;
        case ComposerFocus::Cut0: w = ui->txtCut_0; break;
        case ComposerFocus::Cut1: w = ui->txtCut_1; break;
        case ComposerFocus::Cut2: w = ui->txtCut_2; break;
        case ComposerFocus::Cut3: w = ui->txtCut_3; break;
        case ComposerFocus::GlsExtend: w = ui->txtGlsExtend; break;
        case ComposerFocus::WinCalc: w = ui->txtWinCalc; break;
        case ComposerFocus::Desc: w = ui->txtDesc; break;
        case ComposerFocus::OkButton: w = ui->OKButton; break;
        case ComposerFocus::None: break;
        }
        if (!w) return;
        w->setFocus();
        if (auto *box = qobject_cast<QLineEdit *>(w); box && select) box->selectAll();
    };
    // The check comes before the dialogs, so the clerk is not asked for a height or a row for an
    // entry that would be refused anyway. The grid is still untouched here.
    if (const designs::ComposerRefusal r = designs::CheckComposerEntry(e)) {
        ShowError(r.message);
        focusOn(r.focus, r.selectAll);
        return false;
    }
    // The tall-sash height, asked when a replacement section is chosen without an option.
    if (handoff_.optionLabelTag == QLatin1String("H") && e.replacementIndex != 0 && !e.optionChosen()) {
        // The dialog answers through handoff_. The tag is "H" while optionChosen found no real
        // option, so option entry 0 with replacement entry 2 asks for a height, and leaving it
        // unset refuses the piece.
        frmAddHeight::ask(this, handoff_);
        if (!handoff_.tallSashHeight) {
            ShowError(124);
            focusOn(ComposerFocus::OkButton, false);
            return false;
        }
    }
    // A piece under an option asks how it changes another row, or its own formula amounts.
    if (e.optionChosen()) {
        QStringList targets;
        for (int i = 0; i < ui->cboBuffItem->count(); ++i) targets << ui->cboBuffItem->itemText(i);
        frmTagOption::ask(this, handoff_, targets);
    }
    if (e.insert) {
        // A line can be inserted only relative to rows that exist, so an empty design is refused
        // before the row dialog opens.
        if (designs::DesignRowCount(grid_) == 0) {
            ShowError(err::InvalidValue);
            focusOn(ComposerFocus::DistanceRef, false);
            return false;
        }
        frmInsertRow::ask(this, handoff_);
    }
    // Row 0 stands for "no row being edited": AddComposedPiece gets the edited row's number, or 0
    // for a new piece.
    handoff_.editRow = rowEdit_.editRow;
    try {
        // Both lists in composer_ grow from press to press, so their sizes are noted first and
        // only the tail is taken over. With 3 changed rows before and 5 after, mid(3) yields the 2
        // this piece added; taking the whole list would append the earlier ones again.
        const qsizetype changedBefore = composer_.changedRows.size();
        const qsizetype targetsBefore = composer_.optionTargets.size();
        const designs::ComposerAdded added = designs::AddComposedPiece(grid_, e, handoff_, composer_);
        // The design save takes the rows an option changed as edited rows.
        rowEdit_.editedRows.append(composer_.changedRows.mid(changedBefore));
        // A piece that can be referred to becomes a choice for the next pieces at once, without
        // rebuilding the lists from the grid. addItem appends, so the rows already there,
        // including the quantity entry closingStep selects, keep their index.
        if (!added.referenceEntry.isEmpty()) {
            ui->cboItemCutGlass_0->addItem(added.referenceEntry);
            ui->cboListEdit->addItem(added.referenceEntry);
            ui->cboQuatity->addItem(added.referenceEntry);
        }
        for (qsizetype i = targetsBefore; i < composer_.optionTargets.size(); ++i) ui->cboBuffItem->addItem(composer_.optionTargets.at(i));
        // The row to shade is the edited one, or the last grid row for a new piece. With 8 grid
        // rows a new piece is row 7, which is odd and gets the tint; row 8 would be white.
        const int shaded = rowEdit_.editRow != 0 ? rowEdit_.editRow : grid_.rows() - 1;
        grid_.setRowColor(shaded, shaded % 2 ? designs::designRowTint() : QColor(Qt::white));
        if (rowEdit_.editRow == 0) ui->mfgProduce->scrollTo(grid_.index(grid_.rows() - 1, 0), QAbstractItemView::PositionAtTop);
        // This has to come last: it sets editRow back to 0, and both the shading and the scrolling
        // above still need to know whether a row was being edited.
        resetComposerEntry();
        return true;
    } catch (const QvError &fault) {
        // A refused insert line is asked again on the next press.
        if (e.insert) handoff_.insertLine.reset();
        ShowError(fault.number());
        return false;
    }
}

// Puts the entry fields back to their defaults after a piece went in, while the material kind,
// group and item stay chosen for the next one. Setting editRow to 0 makes the next press add a row
// instead of writing over the edited one.
void frmJobProfile::resetComposerEntry()
{
    // The hand-over is emptied before chooseOption(0), because that call writes optionLabelTag
    // into it. In the other order the tag would be lost, and addPiece would no longer ask for the
    // tall-sash height.
    handoff_ = designs::ComposerHandoff();
    ui->txtDesc->clear();
    ui->txtCut_1->setText(QStringLiteral("/1"));
    closingStep();
    chooseOption(0);
    chooseThick(0);
    ui->txtGlsExtend->setText(QStringLiteral("/1"));
    ui->txtCut_0->setText(QStringLiteral("-0"));
    ui->txtCut_2->setText(QStringLiteral("=1"));
    ui->txtCut_3->clear();
    ui->txtWinCalc->setText(QStringLiteral("0"));
    ui->chkInsert->setChecked(false);
    ui->OKButton->setStyleSheet(QString());
    ui->OKButton->setText(QStringLiteral("เพิ่มรายการ"));
    rowEdit_.editRow = 0;
    ui->picSection->setVisible(false);
    // Entry 0 is "no replacement"; going through chooseSection also moves the code list to its row
    // 0.
    chooseSection(9, 0);
}

// --- The composer's choice chain ---------------------------------------------------------------
// Lists are filled under a signal blocker and every selection made here calls its handler
// explicitly: Qt reports no change when the index set equals the current one, and the chain must
// run whatever the combo showed before.


QComboBox *frmJobProfile::section(int i) const
{
    // The index matches the widget's number: 0 kind, 1 item, 2 cut angle, 3 position, 4 and 5 the
    // item's key and number, 6 and 7 group name and number, 8 set, 9 and 10 replacement name and
    // code. Lists 1, 4 and 5 run row for row, as do 6 with 7 and 9 with 10. The caller must pass 0
    // to 10.
    QComboBox *const all[11] = {ui->cboSection_0, ui->cboSection_1, ui->cboSection_2, ui->cboSection_3,
                                ui->cboSection_4, ui->cboSection_5, ui->cboSection_6, ui->cboSection_7,
                                ui->cboSection_8, ui->cboSection_9, ui->cboSection_10};
    return all[i];
}

void frmJobProfile::chooseSection(int i, int entry)
{
    // An empty list has nothing to choose: the chain goes on without that choice.
    if (section(i)->count() == 0) return;
    selectEntry(section(i), entry);
    sectionChosen(i);
}

void frmJobProfile::chooseOption(int entry)
{
    if (ui->cboOption_0->count() == 0) return;
    selectEntry(ui->cboOption_0, entry);
    optionChosen(true);
}

void frmJobProfile::chooseThick(int entry)
{
    if (ui->cboFixThick_0->count() == 0) return;
    selectEntry(ui->cboFixThick_0, entry);
    thickChosen();
}

// Selects without running a handler, so it cannot start the chain again. The index counts from
// zero: this is the seventh entry.
void frmJobProfile::closingStep() { selectEntry(ui->cboQuatity, 6); }

// The one place a choice in a section list is acted on, whether the clerk or chooseSection made
// it. Choices nest: kind 0 sets up its group, which comes back here as section 6, which chooses
// the items. Each level has its own RunOrShowError.
void frmJobProfile::sectionChosen(int index)
{
    RunOrShowError([&] {
        // An empty group answers false, and the quantity then keeps its current selection. The
        // other sections end with the closing step, even those with no case of their own.
        bool closing = true;
        switch (index) {
        case 0: closing = materialKindChanged(); break;
        case 1: itemChosen(); break;
        case 6: closing = groupChosen(); break;
        case 8: {
            static const char *tags[] = {"F", "W", "N"};
            // Row 0 gives "F", 1 "W" and 2 "N"; with nothing selected the previous tag stays.
            const int i = ui->cboSection_8->currentIndex();
            if (i >= 0 && i < 3) setTag_ = QString::fromLatin1(tags[i]);
            break;
        }
        // The code follows the name by row, which holds because both lists begin with the "none"
        // entry.
        case 9: selectEntry(ui->cboSection_10, ui->cboSection_9->currentIndex()); break;
        default: break;
        }
        if (closing) closingStep();
    });
}

void frmJobProfile::thickChosen() { selectEntry(ui->cboFixThick_1, ui->cboFixThick_0->currentIndex()); }

// Runs in two passes. The visible choice first moves the hidden code list to the same row, then
// calls itself with false to act on that code. The label and tag at the end are worked out from
// the current selections, so running them once in each pass gives the same result.
void frmJobProfile::optionChosen(bool visibleList)
{
    if (visibleList) {
        selectEntry(ui->cboOption_1, ui->cboOption_0->currentIndex());
        optionChosen(false);
    } else if (ui->cboOption_1->currentText() == designs::addOptionCode()) {
        // The add entry asks for a new option once per choice; a saved one is chosen at once.
        if (frmAddOption::ask(this, jobType_)) {
            RunOrShowError([&] {
                reloadOptions();
            });
            chooseOption(0);
            return;
        }
    }
    // Entry 0 means no option, and the add entry is a command, so neither counts as a choice.
    // Leaving the add dialog without an option therefore gives the tag "H", as entry 0 does.
    const bool option = ui->cboOption_1->currentText() != designs::addOptionCode() && ui->cboOption_0->currentIndex() != 0;
    ui->Label1_17->setText(option ? QStringLiteral("เลือกใช้ :") : QStringLiteral("ตัวเลือกบานสูง :"));
    handoff_.optionLabelTag = option ? QStringLiteral("F") : QStringLiteral("H");
}

// Names and numbers come from one read, which keeps the two lists row for row. Nothing is chosen
// here; the callers follow with chooseOption(0).
void frmJobProfile::reloadOptions()
{
    const designs::ChoiceList options = designs::ComposerOptions(App::instance().login.DataDbName, jobType_);
    fillList(ui->cboOption_0, options.names);
    fillList(ui->cboOption_1, options.numbers);
}

// Restores the label and the five positions, since setUpGlass uses the same widgets for the kind
// of pane. The same row thus means different things by kind: row 1 is horizontal here but bent
// glass there.
void frmJobProfile::positionList()
{
    ui->Label1_6->setText(QStringLiteral("ตำแหน่ง :"));
    fillList(ui->cboSection_3, {QStringLiteral("แนวตั้ง"), QStringLiteral("แนวนอน"), QStringLiteral("ดัดโค้ง"),
                                QStringLiteral("ดัดวงกลม"), QStringLiteral("ดัดวงรี")});
    chooseSection(3, 0);
}

void frmJobProfile::rebuildOptionTargets()
{
    // With no design rows the list is left as it stands. Pieces added later append their own
    // targets in addPiece.
    if (designs::DesignRowCount(grid_) == 0) return;
    fillList(ui->cboBuffItem, designs::OptionTargetList(grid_));
}

// Deliberately uneven: switching on also enables the distance reference, but switching off leaves
// that one alone.
void frmJobProfile::objEnable(bool on)
{
    enable({ui->cboSection_2, ui->cboSection_3, ui->cboSection_8, ui->Label1_3, ui->Label1_6, ui->Label1_13}, on);
    if (on) enable({ui->cboItemCutGlass_0, ui->Label1_7}, true);
}

// Sets the starting states for profiles and parts. It has to run before the group is chosen,
// because itemChosen and objEnable then adjust some of the same widgets to the item; called
// afterwards, it would undo them.
void frmJobProfile::applyKindStates(bool aluminium)
{
    enable({ui->Label1_0, ui->Label1_10, ui->Label1_17, ui->Label1_18, ui->txtCut_3, ui->cboSection_1, ui->cboSection_6,
            ui->cboSection_9, ui->cboOption_0},
           true);
    enable({ui->Label1_2, ui->Label1_3, ui->Label1_4, ui->Label1_6, ui->Label1_7, ui->Label1_13, ui->Label1_15, ui->Label1_16,
            ui->txtWinCalc, ui->Label1_19, ui->cboFixThick_0, ui->txtCut_0, ui->txtCut_1, ui->cboSection_2, ui->cboSection_3,
            ui->cboSection_8, ui->cboItemCutGlass_0},
           aluminium);
    enable({ui->Label1_11, ui->cboItemCutGlass_1}, false);
    ui->txtGlsExtend->setVisible(aluminium);
}

// The reference lists are rebuilt from the grid first because the glass and process set-ups
// replace their contents. The result tells sectionChosen whether to run the closing step; only the
// aluminium branch can answer false.
bool frmJobProfile::materialKindChanged()
{
    const bool full = designs::UsesFullReferenceList(jobType_);
    fillList(ui->cboItemCutGlass_0, designs::ReferenceList(grid_, full));
    selectEntry(ui->cboItemCutGlass_0, -1);
    fillList(ui->cboQuatity, designs::ReferenceList(grid_, full));
    // The edit list takes the full references whatever the job type, unlike the two lists above
    // it.
    fillList(ui->cboListEdit, designs::ReferenceList(grid_, true));
    switch (ui->cboSection_0->currentIndex()) {
    case 0: return setUpAluminium();
    case 1: setUpPart(); break;
    case 2: setUpGlass(); break;
    case 3: setUpGlassProcess(); break;
    default: break;
    }
    return true;
}

bool frmJobProfile::setUpAluminium()
{
    const QString db = App::instance().login.DataDbName;
    positionList();
    ui->txtGlsExtend->show();
    rebuildOptionTargets();
    ui->Label1_0->setText(QStringLiteral("วัสดุ :"));
    ui->Label1_2->setText(unitCaption(QStringLiteral("เผื่อระยะ(")));
    ui->Label1_4->setText(QStringLiteral("แบ่ง/เพิ่ม/ลด"));
    applyKindStates(true);
    for (int i : {4, 5, 6, 7}) fillList(section(i), {});
    kindTag_ = QStringLiteral("A");

    const designs::ChoiceList groups = designs::ComposerGroups(db, QStringLiteral("A"));
    if (groups.isEmpty()) throw QvError(err::NoCurrentRow, QStringLiteral("no profile group"));
    enable({ui->Label1_17, ui->cboSection_9}, true);
    fillList(ui->cboSection_9, {});
    fillList(ui->cboSection_6, groups.names);
    fillList(ui->cboSection_7, groups.numbers);
    const int first = firstGroupWithItems(groups, true);
    // Choosing the group runs groupChosen, which moves list 7 to the same row and fills the items.
    // Choosing 7 afterwards only repeats that row and the closing step.
    chooseSection(6, first);
    chooseSection(7, first);

    enable({ui->Label1_19, ui->cboFixThick_0}, true);
    const designs::DesignLists lists = designs::LoadDesignLists(db, jobType_);
    fillList(ui->cboFixThick_0, lists.thickNames);
    fillList(ui->cboFixThick_1, lists.thickCodes);
    chooseThick(0);

    ui->cboOption_0->setEnabled(true);
    ui->Label1_18->setEnabled(true);
    reloadOptions();
    chooseOption(0);

    // groupChosen loaded this group with the flag true, so its items are read again with false and
    // chosen anew. When the first group with items is a later one, the lists from groupChosen
    // stay.
    if (ui->cboSection_6->currentIndex() == 0) {
        // After a change of material kind the first group's profiles show their names alone.
        const designs::ChoiceList items = designs::ComposerProfiles(db, ui->cboSection_7->currentText(), false);
        if (items.isEmpty()) return false;
        fillItems(items);
        chooseFirstItems();
    }
    return true;
}

// Reads group after group until one has items. If group 0 is empty and group 1 is not, it returns
// 1 after two reads. When all are empty it returns 0, and groupChosen then shows empty item lists.
int frmJobProfile::firstGroupWithItems(const designs::ChoiceList &groups, bool profiles) const
{
    // The composer opens on the first group that has something to choose.
    const QString db = App::instance().login.DataDbName;
    for (int i = 0; i < groups.numbers.size(); ++i) {
        const designs::ChoiceList items = profiles ? designs::ComposerProfiles(db, groups.numbers[i], false)
                                                   : designs::ComposerParts(db, groups.numbers[i]);
        if (!items.isEmpty()) return i;
    }
    return 0;
}

// Thickness is reset to entry 0 before its list is disabled, since addPiece reads it regardless.
// The group is chosen after applyKindStates so that the chosen part's measure flag has the last
// word on the distance reference.
void frmJobProfile::setUpPart()
{
    positionList();
    ui->txtGlsExtend->hide();
    chooseThick(0);
    ui->cboFixThick_0->setEnabled(false);
    ui->cboOption_0->setEnabled(true);
    reloadOptions();
    chooseOption(0);
    ui->Label1_0->setText(QStringLiteral("วัสดุ :"));
    ui->Label1_2->setText(unitCaption(QStringLiteral("เผื่อระยะ(")));
    ui->Label1_4->setText(QStringLiteral("แบ่ง/เพิ่ม/ลด"));
    applyKindStates(false);
    for (int i : {1, 4, 5, 6, 7}) fillList(section(i), {});
    // Set after chooseOption(0) because optionChosen writes the same label and would replace this
    // text.
    ui->Label1_17->setText(QStringLiteral("ตัวเลือกอุปกรณ์ :"));
    chooseSection(9, 0);
    chooseSection(10, 0);
    const designs::ChoiceList groups = designs::ComposerGroups(App::instance().login.DataDbName, QStringLiteral("P"));
    if (groups.isEmpty()) throw QvError(err::NoCurrentRow, QStringLiteral("no part group"));
    fillList(ui->cboSection_6, groups.names);
    fillList(ui->cboSection_7, groups.numbers);
    const int first = firstGroupWithItems(groups, false);
    chooseSection(6, first);
    chooseSection(7, first);
    kindTag_ = QStringLiteral("P");
}

// A pane has two references and two cuts, horizontal and vertical, and no item, group, set, option
// or replacement. The lists that do not apply are put to entry 0 before they are disabled, so that
// a previous kind's choice does not reach addPiece.
void frmJobProfile::setUpGlass()
{
    ui->txtDesc->clear();
    ui->txtGlsExtend->show();
    chooseThick(0);
    enable({ui->cboFixThick_0, ui->Label1_19}, false);
    chooseOption(0);
    enable({ui->cboOption_0, ui->Label1_18}, false);
    ui->picSection->hide();
    enable({ui->Label1_15, ui->Label1_16, ui->txtWinCalc}, true);
    ui->Label1_0->setEnabled(false);
    ui->Label1_0->setText(QStringLiteral("วัสดุ :"));
    enable({ui->Label1_2, ui->Label1_4, ui->Label1_7, ui->Label1_11}, true);
    enable({ui->Label1_3, ui->Label1_10, ui->Label1_13}, false);
    ui->Label1_2->setText(unitCaption(QStringLiteral("แนวนอน(")));
    ui->Label1_4->setText(unitCaption(QStringLiteral("แนวตั้ง(")));
    enable({ui->txtCut_0, ui->txtCut_1}, true);
    ui->txtCut_0->setText(QStringLiteral("-0"));
    ui->txtCut_1->setText(QStringLiteral("/1"));
    ui->txtCut_2->setText(QStringLiteral("=1"));
    ui->txtCut_3->setEnabled(false);
    ui->cboSection_1->setEnabled(false);
    chooseSection(2, 0);
    ui->cboSection_2->setEnabled(false);
    ui->Label1_6->setEnabled(true);
    ui->Label1_6->setText(QStringLiteral("ชนิด :"));
    ui->cboSection_3->setEnabled(true);
    fillList(ui->cboSection_3, {QStringLiteral("แผ่นตรง"), QStringLiteral("ดัดโค้ง")});
    chooseSection(3, 0);
    enable({ui->cboSection_6, ui->cboSection_8}, false);
    enable({ui->cboItemCutGlass_0, ui->cboItemCutGlass_1}, true);
    ui->Label1_17->setEnabled(false);
    chooseSection(9, 0);
    chooseSection(10, 0);
    ui->cboSection_9->setEnabled(false);
    // No entry is chosen: the add command refuses a pane until both references are given.
    const bool full = designs::UsesFullGlassLists(jobType_);
    // These replace the general references materialKindChanged has just filled. The last argument
    // tells the two lists apart: true for the distance reference, false for the height reference.
    fillList(ui->cboItemCutGlass_0, designs::GlassReferenceList(grid_, full, true));
    fillList(ui->cboItemCutGlass_1, designs::GlassReferenceList(grid_, full, false));
    selectEntry(ui->cboItemCutGlass_0, -1);
    selectEntry(ui->cboItemCutGlass_1, -1);
}

void frmJobProfile::setUpGlassProcess()
{
    positionList();
    ui->txtGlsExtend->hide();
    chooseThick(0);
    ui->cboFixThick_0->setEnabled(false);
    chooseOption(0);
    enable({ui->cboOption_0, ui->Label1_18}, false);
    ui->picSection->hide();
    enable({ui->Label1_15, ui->Label1_16, ui->txtWinCalc}, true);
    ui->Label1_0->setText(QStringLiteral("แปรรูป :"));
    ui->Label1_0->setEnabled(true);
    ui->Label1_2->setText(unitCaption(QStringLiteral("เผื่อระยะ(")));
    ui->Label1_4->setText(QStringLiteral("แบ่ง/เพิ่ม/ลด"));
    enable({ui->Label1_3, ui->Label1_6, ui->Label1_4, ui->Label1_10, ui->Label1_11, ui->Label1_13}, false);
    ui->Label1_7->setEnabled(true);
    enable({ui->txtCut_1, ui->txtCut_3}, false);
    ui->cboSection_1->setEnabled(true);
    chooseSection(2, 0);
    enable({ui->cboSection_2, ui->cboSection_3, ui->cboSection_6, ui->cboSection_8}, false);
    fillList(ui->cboItemCutGlass_0, {});
    fillList(ui->cboItemCutGlass_1, {});
    ui->Label1_17->setEnabled(false);
    chooseSection(9, 0);
    chooseSection(10, 0);
    ui->cboSection_9->setEnabled(false);
    kindTag_ = QStringLiteral("J");
    // Disabled before the first process is chosen: itemChosen may switch both on again for that
    // process, and a later call would undo it.
    enable({ui->cboItemCutGlass_0, ui->cboItemCutGlass_1}, false);
    const designs::ChoiceList processes = designs::ComposerGlassProcesses(App::instance().login.DataDbName);
    // All three lists must be filled before the choice, because itemChosen selects the matching
    // row in 4 and 5 and takes the picture's key from 4.
    fillList(ui->cboSection_1, processes.names);
    fillList(ui->cboSection_4, processes.keys);
    fillList(ui->cboSection_5, processes.numbers);
    chooseSection(1, 0);
    chooseSection(4, 0);
    chooseSection(5, 0);
}

// The key is the current text of list 4, so that list must already stand on the item. A fault is
// caught here and not passed on, so a bad picture does not stop the chain.
void frmJobProfile::showItemPicture(const QString &column, const QString &table, const QString &keyColumn)
{
    try {
        if (!LoadImageFromTable(App::instance().login.DataDbName, column, table, keyColumn, ui->cboSection_4->currentText(),
                                ui->picSection))
            ui->picSection->hide();
    } catch (const QvError &) {
        // An item whose picture cannot be read shows none.
        ui->picSection->hide();
    }
}

// Brings the hidden key and number to the item's row, then lets the first character of a part or
// process decide which measure fields are open. "1" opens them, "0" closes them.
void frmJobProfile::itemChosen()
{
    const int item = ui->cboSection_1->currentIndex();
    selectEntry(ui->cboSection_4, item);
    selectEntry(ui->cboSection_5, item);
    const QString flag = ui->cboSection_1->currentText().left(1);
    const int kind = ui->cboSection_0->currentIndex();
    const bool part = kind == 1, process = kind == 3;
    // The kind is tested as well because a profile's text starts with its code: a profile
    // beginning with "1" must not be taken for a measured part.
    if ((part || process) && (flag == QLatin1String("1") || flag == QLatin1String("0"))) {
        if (flag == QLatin1String("1")) {
            enable({ui->Label1_4, ui->txtCut_1, ui->cboItemCutGlass_0}, true);
            fillList(ui->cboItemCutGlass_0, {});
            if (part) {
                enable({ui->Label1_7, ui->Label1_2, ui->txtCut_0}, true);
                ui->Label1_11->setEnabled(false);
            } else {
                enable({ui->Label1_2, ui->Label1_7, ui->txtCut_0, ui->cboItemCutGlass_1, ui->Label1_11}, true);
                // A measured glass process is placed on one of the pane's four sides, so the
                // height list offers the sides A to D here instead of row references.
                fillList(ui->cboItemCutGlass_1, {QStringLiteral("ด้าน A"), QStringLiteral("ด้าน B"), QStringLiteral("ด้าน C"),
                                                 QStringLiteral("ด้าน D")});
                selectEntry(ui->cboItemCutGlass_1, 0);
            }
        } else {
            ui->Label1_2->setEnabled(true);
            enable({ui->txtCut_0, ui->Label1_4, ui->txtCut_1}, false);
            if (part) {
                enable({ui->Label1_7, ui->cboItemCutGlass_0}, false);
            } else {
                enable({ui->Label1_2, ui->Label1_7, ui->cboItemCutGlass_0, ui->cboItemCutGlass_1, ui->Label1_11}, false);
                fillList(ui->cboItemCutGlass_1, {});
            }
        }
        refreshReferenceLists(false);
        showItemPicture(QStringLiteral("pt_image"), QStringLiteral("partprice"), QStringLiteral("pt_field"));
        return;
    }
    showItemPicture(QStringLiteral("al_bgimg"), QStringLiteral("aluinfo"), QStringLiteral("al_field"));
}

// The replacement lists get one extra entry in front, so item row i is replacement row i + 1.
// Three items make four replacement entries, and row 0 stays "none", which addPiece relies on when
// it tests replacementIndex against 0.
void frmJobProfile::fillItems(const designs::ChoiceList &items)
{
    fillList(ui->cboSection_1, items.names);
    fillList(ui->cboSection_4, items.keys);
    fillList(ui->cboSection_5, items.numbers);
    fillList(ui->cboSection_9, QStringList{designs::noReplacementEntry()} + items.names);
    fillList(ui->cboSection_10, QStringList{designs::noReplacementCode()} + items.numbers);
}

void frmJobProfile::chooseFirstItems()
{
    // The item choice runs first, the replacement section's before the next selection.
    for (int i : {1, 4, 5, 9, 10}) chooseSection(i, 0);
}

// Refills everything that hangs on the group. Its number is selected first because the item reads
// below take it from list 7.
bool frmJobProfile::groupChosen()
{
    const QString db = App::instance().login.DataDbName;
    selectEntry(ui->cboSection_7, ui->cboSection_6->currentIndex());
    // Emptied before the read, so an empty group shows nothing of the previous one; the
    // replacement lists then keep just their "none" entry.
    for (int i : {1, 4, 5, 9, 10}) fillList(section(i), {});
    rebuildOptionTargets();
    fillList(ui->cboSection_9, {designs::noReplacementEntry()});
    fillList(ui->cboSection_10, {designs::noReplacementCode()});
    const int kind = ui->cboSection_0->currentIndex();
    designs::ChoiceList items;
    if (kind == 0) items = designs::ComposerProfiles(db, ui->cboSection_7->currentText(), true);
    else if (kind == 1) items = designs::ComposerParts(db, ui->cboSection_7->currentText());
    // An empty group leaves the lists empty and ends the choice silently.
    if (items.isEmpty()) return false;
    fillItems(items);
    // For profiles, group row 0 switches the angle, position and set fields off, and other rows
    // switch them on.
    if (kind == 0) objEnable(ui->cboSection_6->currentIndex() != 0);
    chooseFirstItems();
    ui->Label1_7->setVisible(true);
    // The measure flag is a part's: a profile's entry begins with its code.
    if (kind == 1) {
        // Read after chooseFirstItems, when list 1 stands on the new group's first part. "0"
        // closes the distance reference and "1" opens it; another character leaves it as it is.
        const QString flag = ui->cboSection_1->currentText().left(1);
        if (flag == QLatin1String("0")) ui->cboItemCutGlass_0->setEnabled(false);
        if (flag == QLatin1String("1")) ui->cboItemCutGlass_0->setEnabled(true);
    }
    refreshReferenceLists(false);
    return true;
}

}  // namespace qv

/*
 * Lets the user pick a new set of materials and turns it into row changes for the workspace.
 * Twelve combo boxes work as six pairs: an odd box shows the names, and the even box before it
 * holds the ids at the same positions. load() fills the lists and selects what the index string
 * names. After that, a choice in a shown box runs a handler that moves its id box and refills or
 * moves the boxes depending on it. OK reads the pairs back into an id string and an index string,
 * and open() passes the resulting changes on once the dialog has closed.
 */
#include "items/forms/frmChangeSpec.h"
#include "ui_frmChangeSpec.h"

#include "base/forms/ControlArray.h"
#include "base/forms/DialogFrame.h"
#include "base/Errors.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "base/forms/EntryKeys.h"
#include "base/forms/ShowModal.h"
#include "engine/Engine.h"
#include "items/ItemRows.h"
#include "items/MaterialLists.h"
#include "job/JobWorkspace.h"
#include "job/RowCommands.h"

namespace qv::items {

namespace {
void fill(QComboBox *ids, QComboBox *names, const ListPair &entries)
{
    ids->clear();
    names->clear();
    for (const ListEntry &e : entries) {
        ids->addItem(e.id);
        names->addItem(e.name);
    }
}
// A position outside the list is refused and the selection stays as it was. The negative check
// matters because setCurrentIndex(-1) would clear the box.
bool setPos(QComboBox *b, int pos)
{
    if (pos < 0 || pos >= b->count())
        return false;
    b->setCurrentIndex(pos);
    return true;
}
}  // namespace

frmChangeSpec::frmChangeSpec(const QString &db, std::optional<int> row, const QString &specIndexString,
                             const JobRows &items, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmChangeSpec>()), db_(db), row_(row), specIndex_(specIndexString),
      items_(items)
{
    ui->setupUi(this);
    FixDialogFrame(this);
    setFixedSize(size());
    GatherControls(this, QStringLiteral("cboChgSpec"), boxes_);
    for (int i = 1; i < 12; i += 2)
        EnterMovesFocus(box(i));
    // activated fires for a choice by the user and not for setCurrentIndex, so the handlers can
    // move other boxes without setting off further handlers, and load() has to call them itself.
    connect(box(1), &QComboBox::activated, this, &frmChangeSpec::mainColourChosen);
    connect(box(3), &QComboBox::activated, this, &frmChangeSpec::secondColourChosen);
    connect(box(5), &QComboBox::activated, this, &frmChangeSpec::frameChosen);
    connect(box(7), &QComboBox::activated, this, &frmChangeSpec::sashChosen);
    connect(box(9), &QComboBox::activated, this, &frmChangeSpec::glassTypeChosen);
    connect(box(11), &QComboBox::activated, this, &frmChangeSpec::glassItemChosen);
    connect(ui->OKButton, &QPushButton::clicked, this, &frmChangeSpec::OKButton_Click);
}

frmChangeSpec::~frmChangeSpec() = default;

void frmChangeSpec::load()
{
    // A failing step of the loading itself is skipped; the cascades report their own failures.
    try {
        fill(box(0), box(1), ColourList(db_, QStringLiteral("(สีหลัก)"), QStringLiteral(" ")));
        fill(box(2), box(3), ColourList(db_, QStringLiteral("(สีลูกฟัก)"), QStringLiteral(" ")));
    } catch (const QvError &) {
    }
    // The main colour goes first because mainColourChosen copies its position to the second
    // colour. With field 1 at 3 and field 6 at 5, the second colour is first put at 3 and then
    // moved to 5.
    const int main = SpecIndexField(specIndex_, 1), second = SpecIndexField(specIndex_, 6);
    if (setPos(box(1), main))
        mainColourChosen(main);
    if (setPos(box(3), second))
        secondColourChosen(second);
    setPos(box(0), main);
    setPos(box(2), second);
    try {
        fill(box(8), box(9), GlassTypeList(db_));
    } catch (const QvError &) {
    }
    const int glass = SpecIndexField(specIndex_, 4);
    if (setPos(box(8), glass) && setPos(box(9), glass))
        glassTypeChosen(glass);
}

void frmChangeSpec::selectHanded(int ids, int names, int field)
{
    const int pos = SpecIndexField(specIndex_, field);
    if (pos < 0)
        throw QvError(err::TypeMismatch, QStringLiteral("handed position"));
    if (!setPos(box(ids), pos) || !setPos(box(names), pos))
        throw QvError(380, QStringLiteral("handed position beyond the list"));
}

void frmChangeSpec::mainColourChosen(int pos)
{
    // The id box has to move before the thickness lists are read, since they are looked up by its
    // text.
    setPos(box(0), pos);
    setPos(box(3), pos);
    secondColourChosen(pos);
    for (int i : {4, 5, 6, 7})
        box(i)->clear();
    RunOrShowError([&] {
        const Thicknesses t = ThicknessLists(db_, box(0)->currentText());
        fill(box(4), box(5), t.frame);
        fill(box(6), box(7), t.sash);
        // A lone "no colour" entry has nothing for the handed positions to select, so the four
        // boxes take that entry and selectHanded, which could throw, is passed by.
        if (box(4)->count() == 1 && box(4)->itemText(0) == NoColourId && box(5)->itemText(0) == NotGivenName) {
            for (int i : {4, 5, 6, 7})
                box(i)->setCurrentIndex(0);
            return;
        }
        selectHanded(4, 5, 2);
        selectHanded(6, 7, 3);
    });
}

void frmChangeSpec::secondColourChosen(int pos)
{
    setPos(box(2), pos);
}

void frmChangeSpec::frameChosen(int pos)
{
    setPos(box(4), pos);
    // The sash follows the frame to the same position. If the sash list is too short for it,
    // setPos refuses and the sash pair keeps its selection.
    setPos(box(7), pos);
    sashChosen(pos);
}

void frmChangeSpec::sashChosen(int pos)
{
    setPos(box(6), pos);
}

void frmChangeSpec::glassTypeChosen(int pos)
{
    setPos(box(8), pos);
    box(10)->clear();
    box(11)->clear();
    RunOrShowError([&] {
        const ListPair items = GlassSpecList(db_, box(8)->currentText());
        fill(box(10), box(11), items);
        if (items.size() == 1 && items.front().id == NoGlassId && items.front().name == NotGivenName) {
            box(10)->setCurrentIndex(0);
            box(11)->setCurrentIndex(0);
            return;
        }
        selectHanded(10, 11, 5);
    });
}

void frmChangeSpec::glassItemChosen(int pos)
{
    setPos(box(10), pos);
}

void frmChangeSpec::OKButton_Click()
{
    // SpecIdString: main, second, frame, sash, glass type, glass item; SpecIndexString: main,
    // frame, sash, glass type, glass item, second.
    QString id, index;
    for (int shown : {1, 3, 5, 7, 9, 11}) {
        // Both strings are read back by place, two characters a part, so an id of another length
        // or a position above 99 would shift the parts after it.
        if (box(shown)->currentIndex() < 0 || box(shown - 1)->currentText().size() != 2 ||
            box(shown)->currentIndex() > 99) {
            ShowError(107);
            box(shown)->setFocus();
            return;
        }
        id += box(shown - 1)->currentText();
    }
    // Positions are padded to two digits: main 3, frame 1, sash 2, glass type 0, glass item 12 and
    // second colour 4 give "030102001204".
    for (int shown : {1, 5, 7, 9, 11, 3})
        index += QStringLiteral("%1").arg(box(shown)->currentIndex(), 2, 10, QLatin1Char('0'));
    changed_ = ApplySpecChange(items_, row_, id, index);
    accept();
}

bool frmChangeSpec::open(job::JobWorkspace &ws, bool allItems, int popupRow, const QString &caption,
                         QWidget *parent)
{
    const JobRows &items = ws.itemInputs();
    if (!CheckItemRecord(items, allItems ? 1 : popupRow))
        return false;
    // The all-items change without a row under the pop-up preselects from the first item.
    const int row = IsItemRecord(items, popupRow) ? popupRow : 1;
    ws.SpecIndexString = items[size_t(row)].specIndex;
    frmChangeSpec dlg(App::instance().login.DataDbName, allItems ? std::nullopt : std::optional<int>(popupRow),
                      ws.SpecIndexString, items, parent);
    dlg.setWindowTitle(caption);
    dlg.load();
    ShowModal(&dlg);
    bool changed = false;
    for (const SpecChange &c : dlg.changes())
        changed = ws.changeSpec(c.row, c.itemCode, c.specIndex, c.specId) || changed;
    return changed;
}

}  // namespace qv::items

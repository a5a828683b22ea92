/*
 * Shows the parts of one chosen group and collects new parts under them, to be stored together in
 * the databases the login's saves reach. load fills the boxes and then goes through chooseGroup,
 * which settles an unfinished press, sets the layout and reads the group's list. cmdAdd_Click
 * turns the entry into a row of added_, and OKButton_Click hands those rows and the chosen
 * pictures to store. Grid rows 1 to loadedCount_ come from the database and the rows after them
 * follow added_ in order, so the grid, loadedCount_ and added_ have to change together. press_
 * belongs to the rows in added_ and is dropped with them.
 */
#include "catalogue/forms/frmAddPart.h"

#include <utility>
#include <QSignalBlocker>

#include <QApplication>
#include <QMouseEvent>

#include "base/ListRows.h"
#include "base/forms/HeaderFit.h"
#include "base/Errors.h"
#include "base/Grid.h"
#include "base/KeyHelpers.h"
#include "base/Maintainer.h"
#include "base/Numeric.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "base/forms/EntryKeys.h"
#include "base/forms/GridView.h"
#include "base/forms/PictureBox.h"
#include "base/Press.h"
#include "base/forms/ShowModal.h"
#include "base/forms/WheelHook.h"
#include "catalogue/CatalogueGroups.h"
#include "catalogue/CatalogueKeys.h"
#include "catalogue/GlassTables.h"
#include "catalogue/PartEntry.h"
#include "catalogue/StoredPartWay.h"
#include "catalogue/forms/frmAddUnit.h"
#include "catalogue/forms/frmProfileName.h"
#include "base/forms/NumberBox.h"
#include "ui_frmAddPart.h"
#include "base/forms/RunProgress.h"

namespace qv::catalogue {

namespace {

// An entry of cboRubber_0 carries two values under these roles: the kind that chooseSelection
// branches on, and the number cmdAdd_Click passes on with it.
constexpr int KindRole = Qt::UserRole + 1;
constexpr int NumberRole = Qt::UserRole + 2;
// chooseGroup knows this entry by its text, so the same constant has to fill the list and be
// compared.
const QString kAddGroup = QStringLiteral("----------------- เพิ่มกลุ่มอุปกรณ์------------------");

// A use that is none of the three side codes is shown as it stands: "xxxR" becomes the word for
// right, while "12" stays "12".
QString sideText(const QString &use)
{
    if (use == QLatin1String("xxxR")) return QStringLiteral("ขวา");
    if (use == QLatin1String("xxxL")) return QStringLiteral("ซ้าย");
    if (use == QLatin1String("xxxH")) return QStringLiteral("ซ้ายและขวา");
    return use;
}

QString number(double v) { return formatPlain(v); }

}  // namespace

frmAddPart::frmAddPart(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmAddPart>())
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    mfgAddPart.setParent(this);
    // Two objects share one name: ui->mfgAddPart is the view on screen, mfgAddPart the grid behind
    // it that holds the cell texts.
    ui->mfgAddPart->setGrid(&mfgAddPart);
    HPart();
    for (QLineEdit *count : {ui->txtPart_1, ui->txtPart_2})
        DeclareKind(count, QString::fromLatin1(kPartUnitCountKind));
    ui->txtPart_1->setAccessibleName(QStringLiteral("หน่วยนับของหน่วยหลัก"));
    ui->txtPart_2->setAccessibleName(QStringLiteral("หน่วยนับของหน่วยย่อย"));
    // The position of an entry is what gets stored: cmdAdd_Click passes the current index as
    // referenceKind, so a new entry belongs at the end and the order must stay.
    ui->cboPartType->addItems({QStringLiteral("น้ำหนักชิ้นงาน"), QStringLiteral("ความหนากระจก"), QStringLiteral("ระยะความยาว"),
                               QStringLiteral("ตำแหน่งซ้าย/ขวา"), QStringLiteral("ไม่ระบุอ้างอิง")});
    ui->picPartImage->installEventFilter(this);
    connect(ui->chkColor, &QCheckBox::toggled, this, [this](bool on) {
        ui->chkColor->setText(on ? QStringLiteral("อุปกรณ์แยกสี") : QStringLiteral("อุปกรณ์ไม่ระบุสี"));
    });
    ConnectSavePress(ui->cmdAdd, [this] { cmdAdd_Click(); });
    ConnectSavePress(ui->OKButton, [this] { OKButton_Click(); });
    connect(ui->cmdUnit, &QPushButton::clicked, this, [this] { frmAddUnit::showModal(this); });
    connect(ui->mfgAddPart, &GridView::cellClicked, this, &frmAddPart::rowClicked);
    // Rows of a save left unfinished (message 138, a Retry/Cancel box cancelled) and found stored
    // in every company as the window closes are saved: the clerk is told so.
    HoldPress(this, press_, GroupLeaving{[] { return TargetDatabases(App::instance().login, MaintainerLogin(App::instance().settings)); },
        [this] {
            // A row without a key is left out, so the list stays empty while no added row has been
            // given one.
            QStringList keys;
            for (const Added &a : added_)
                if (!a.row.field.isEmpty()) keys << a.row.field;
            return keys;
        },
        [this](const QStringList &) { allSaved(); }, [this] { OKButton_Click(); }});
}

// Runs also after a load that failed before HookMouseWheel, so unhooking has to accept a window
// that was never hooked.
frmAddPart::~frmAddPart() { UnhookMouseWheel(this); }

// A load that failed has shown its error already and gives Rejected, the same answer as a dialog
// the clerk cancels.
int frmAddPart::open(QWidget *parent, const QString &caption, bool denyAdd)
{
    frmAddPart w(parent);
    w.setWindowTitle(caption);
    return w.load(denyAdd) ? ShowModal(&w) : int(QDialog::Rejected);
}

// The boxes, the list and the stored pictures are read from this one database; saves go to the
// targets worked out in store.
QString frmAddPart::db() const { return App::instance().login.DataDbName; }

// The order of these 17 columns is a contract: Prog_FindData fills 0 to 13 by position, writeRow
// fills 0 to 16, and choosePicture marks column 14. A column moved here must move in all three.
void frmAddPart::HPart()
{
    const Qt::Alignment c = Qt::AlignCenter;
    LayoutGrid(mfgAddPart, {{QStringLiteral("รหัส"), 1000, c}, {QStringLiteral("รายการ"), 4250},
                            {QStringLiteral("รหัส (ถ้ามี)"), 1000, c}, {QStringLiteral("ลำดับ"), 1000, c},
                            {QStringLiteral("-รหัสกลุ่มยาง (ซ่อนฟิลด์)"), 0, c},
                            {QStringLiteral("-รหัส UnTag ที่ใช้คำนวณความยาววัสดุ"), 0, c},
                            {QStringLiteral("เงื่อนไขใช้งาน"), 1000, c}, {QStringLiteral("Code เงื่อนไข"), 0, c},
                            {QStringLiteral("กลุ่ม"), 1000, c}, {QStringLiteral("ระบุสี"), 1000, c},
                            {QStringLiteral("หน่วยนับ"), 1000, c}, {QStringLiteral("หน่วยหลัก"), 1000, c},
                            {QStringLiteral("หน่วยนับ"), 1000, c}, {QStringLiteral("หน่วยย่อย"), 1000, c},
                            {QStringLiteral("-รูป"), 0}, {QStringLiteral("-คำนวณภาษี"), 0},
                            {QStringLiteral("-ประเภทกลุ่มอุปกรณ์"), 0}});
    ui->mfgAddPart->applyColumnLook();
    FitHeaderCaptions(ui->mfgAddPart);
}

bool frmAddPart::load(bool denyAdd)
{
    denyAdd_ = denyAdd;
    pictures_.clear();
    ui->cmdAdd->setEnabled(!denyAdd_);
    ui->cmdUnit->setEnabled(!denyAdd_);
    if (!RunOrShowError([&] {
        const std::vector<CatalogueGroup> groups = ReadGroups(db(), QStringLiteral("P"));
        const std::vector<UnitRow> units = ReadUnits(db());
        // Thrown inside the guarded block so that it is shown like a failed read and load returns
        // false. Without a group, entry 0 would be the separator line and chooseGroup(0) would
        // have nothing to read.
        if (groups.empty() || units.empty())
            throw QvError(err::NoCurrentRow, QStringLiteral("no part group or unit"));
        const std::vector<PartRow> selections = ReadSelectionGroups(db());
        {
            const QSignalBlocker block(ui->cboProfile);
            ui->cboProfile->clear();
            // The group's number goes in as item data. The separator and the add entry below get
            // none, which is how chooseGroup tells that they are no group.
            for (const CatalogueGroup &g : groups)
                ui->cboProfile->addItem(g.desc, g.no);
            ui->cboProfile->addItem(QString(57, QLatin1Char('-')));
            ui->cboProfile->addItem(kAddGroup);
        }
        for (QComboBox *box : {ui->cboUnit_0, ui->cboUnit_1}) {
            // Both boxes show the description and carry the tag; cmdAdd_Click takes the text of
            // both but the tag of the sub unit only.
            box->clear();
            for (const UnitRow &u : units)
                box->addItem(u.desc, u.tag);
        }
        ui->cboRubber_0->clear();
        ui->cboRubber_0->addItem(QStringLiteral("ไม่ระบุ"));
        // The kind "-" matches no branch of chooseSelection, so this entry turns the condition of
        // use off.
        ui->cboRubber_0->setItemData(0, QStringLiteral("-"), KindRole);
        ui->cboRubber_0->setItemData(0, 0, NumberRole);
        ui->cboRubber_0->addItem(QStringLiteral("ตัวเลือกมือจับ/บานพับ"));
        ui->cboRubber_0->setItemData(1, QStringLiteral("3"), KindRole);
        ui->cboRubber_0->setItemData(1, 0, NumberRole);
        for (const PartRow &s : selections) {
            const int i = ui->cboRubber_0->count();
            ui->cboRubber_0->addItem(s.desc);
            ui->cboRubber_0->setItemData(i, s.setGroup, KindRole);
            ui->cboRubber_0->setItemData(i, s.rubber, NumberRole);
        }
    }))
        return false;
    // Connected after the boxes are filled, so that filling them on opening runs neither handler.
    // UniqueConnection keeps a repeated load from running each handler twice.
    connect(ui->cboProfile, &QComboBox::activated, this, &frmAddPart::chooseGroup, Qt::UniqueConnection);
    connect(ui->cboRubber_0, &QComboBox::currentIndexChanged, this, &frmAddPart::chooseSelection, Qt::UniqueConnection);
    ui->cboRubber_0->setCurrentIndex(0);
    // Called directly because entry 0 is already current after filling, so setCurrentIndex reports
    // no change. The same holds for chooseGroup below: activated is sent for the clerk's choice
    // only, not for one made in code.
    chooseSelection(0);
    ui->cboProfile->setCurrentIndex(0);
    chooseGroup(0);
    HookMouseWheel(this);
    return true;
}

// With three groups, entries 0 to 2 are groups, 3 is the separator and 4 opens the window for a
// new group. groupIndex_ holds the last group accepted, and the box is put back to it whenever the
// choice is not taken.
void frmAddPart::chooseGroup(int index)
{
    const QString text = ui->cboProfile->itemText(index);
    const QVariant no = ui->cboProfile->itemData(index);
    // Tested before the missing number, since this entry has none either. Unlike the separator it
    // goes on to the reading below, so the group on screen is read afresh.
    if (text == kAddGroup) {
        frmProfileName::open(this, QStringLiteral("P"));
        // The list is read once per visit: the group chosen before stays.
        const QSignalBlocker block(ui->cboProfile);
        ui->cboProfile->setCurrentIndex(groupIndex_);
        if (!SettlePresses(this)) return;  // read again below: its rows' press is learned first
    } else if (!no.isValid()) {
        const QSignalBlocker block(ui->cboProfile);
        ui->cboProfile->setCurrentIndex(groupIndex_);
        return;  // the separator line
    } else {
        // Rows whose press is not known finished are learned before they go with the group; while
        // the server cannot say (138 told), the group on screen stays with them.
        if (!SettlePresses(this)) {
            const QSignalBlocker block(ui->cboProfile);
            ui->cboProfile->setCurrentIndex(groupIndex_);
            return;
        }
        // Index and number change together and only once the press is settled: applyLayout and
        // cmdAdd_Click go by the index, while the list and new rows go by the number.
        groupIndex_ = index;
        group_ = no.toLongLong();
    }
    applyLayout();
    Prog_FindData();
    HPart();
    if (mfgAddPart.rows() > 1)
        ShadeGridRows(mfgAddPart, 86, 171, 246);
}

void frmAddPart::applyLayout()
{
    // The selection layout belongs to the second entry of the group list, by position and not by
    // number, so it depends on the order ReadGroups gives. cmdAdd_Click makes the same test and
    // has to agree.
    const bool selection = groupIndex_ == 1;
    ui->Label1_7->setText(selection ? QStringLiteral("อ้างอิงการคำนวณจาก :") : QStringLiteral("ระบุ Part No. (ถ้ามี) :"));
    ui->txtPartNo->setVisible(!selection);
    ui->cboPartType->setVisible(selection);
    for (QWidget *w : std::initializer_list<QWidget *>{ui->Label1_2, ui->Label1_3, ui->Label1_4, ui->Label1_5,
                                                       ui->Label1_6, ui->Label1_8, ui->txtPart_1, ui->txtPart_2,
                                                       ui->cboUnit_0, ui->cboUnit_1, ui->txtPartNo, ui->cboRubber_0})
        w->setEnabled(!selection);
    ui->chkColor->setEnabled(true);
    if (selection) {
        ui->Label2->setEnabled(false);
        ui->cboUse_0->setEnabled(false);
        ui->cmdUnit->setEnabled(false);
        ui->txtPart_1->setText(QStringLiteral("0"));
        ui->txtPart_2->setText(QStringLiteral("0"));
        // The units are fixed by position here, the fifth for the main unit and the ninth for the
        // sub unit. In a shorter list the box keeps its choice, as an index past the end would
        // leave nothing selected.
        if (ui->cboUnit_0->count() >= 5)
            ui->cboUnit_0->setCurrentIndex(4);
        if (ui->cboUnit_1->count() >= 9)
            ui->cboUnit_1->setCurrentIndex(8);
    } else {
        ui->Label1_7->setEnabled(true);
        ui->cmdUnit->setEnabled(!denyAdd_);
        // The selection layout turned the condition list and its label off; running the current
        // choice again sets them as that choice needs.
        chooseSelection(ui->cboRubber_0->currentIndex());
    }
}

// The kind decides how the condition is entered: "3" and "1" pick from cboUse_0, "2" and "0" are
// typed in txtUse, and others take none. An index of -1 has no kind and ends in the last branch.
void frmAddPart::chooseSelection(int index)
{
    const QString kind = ui->cboRubber_0->itemData(index, KindRole).toString();
    auto fill = [this](const std::vector<std::pair<QString, QString>> &entries) {
        ui->cboUse_0->clear();
        // The blank first entry carries an empty code, so no condition counts as chosen until the
        // clerk picks one.
        ui->cboUse_0->addItem(QString(), QString());
        for (const auto &[text, code] : entries)
            ui->cboUse_0->addItem(text, code);
        ui->cboUse_0->setCurrentIndex(0);
        ui->cboUse_0->setVisible(true);
        ui->cboUse_0->setEnabled(true);
        ui->txtUse->setVisible(false);
    };
    auto typed = [this](const QString &caption) {
        ui->cboUse_0->setVisible(false);
        ui->txtUse->setVisible(true);
        ui->txtUse->setEnabled(true);
        ui->Label2->setEnabled(true);
        ui->Label2->setText(caption);
        // Takes away the red that kind "3" gives the label, which would otherwise stay on for the
        // next kind.
        ui->Label2->setStyleSheet(QString());
    };
    if (kind == QLatin1String("3")) {
        fill({{QStringLiteral("มือจับขวา/บานพับขวา"), QStringLiteral("xxxR")},
              {QStringLiteral("มือจับซ้าย/บานพับซ้าย"), QStringLiteral("xxxL")},
              {QStringLiteral("ใช้ทั้งซ้ายและขวา"), QStringLiteral("xxxH")}});
        ui->Label2->setEnabled(true);
        ui->Label2->setText(QStringLiteral("บานกระทุ้ง/เปิด :"));
        ui->Label2->setStyleSheet(QStringLiteral("color: red;"));
    } else if (kind == QLatin1String("2")) {
        typed(QStringLiteral("ระบุระยะใช้งาน (ซม.) :"));
    } else if (kind == QLatin1String("0")) {
        typed(QStringLiteral("ระบุน้ำหนักบาน (Kg) :"));
    } else if (kind == QLatin1String("1")) {
        std::vector<std::pair<QString, QString>> entries;
        // A failed read is shown and leaves entries empty, so the list then offers its blank line
        // only.
        RunOrShowError([&] {
            for (const GlassThickness &t : ReadGlassThicknesses(db()))
                entries.emplace_back(t.desc, t.code);
        });
        fill(entries);
        ui->Label2->setText(QStringLiteral("ระบุความหนากระจก :"));
        ui->Label2->setStyleSheet(QString());
    } else {
        ui->cboUse_0->setEnabled(false);
        ui->Label2->setEnabled(false);
    }
}

void frmAddPart::Prog_FindData()
{
    // Rows added but not saved belong to the group chosen before: they are dropped with it, their
    // press learned first (chooseGroup).
    std::vector<PartRow> parts;
    // After a failed read parts is empty and the work goes on: the grid is emptied, so that rows
    // of the former group do not stand under the new one.
    RunOrShowError([&] {
        parts = ReadPartsOfGroup(db(), group_);
    });
    added_.clear();
    press_.drop();
    SetListRows(mfgAddPart, int(parts.size()));
    int row = 1;
    {
        // Thousands of rows are written with the model quiet and shown with one change notice.
        const QSignalBlocker quiet(&mfgAddPart);
        for (const PartRow &p : parts) {
            // The selection group's number is written twice, for the shown column 3 and the hidden
            // column 4. Column 6 shows the side in words while column 7 keeps the code itself.
            const QStringList cells{p.field, p.desc, p.partNo, QString::number(p.rubber), QString::number(p.rubber),
                                    p.unTag, sideText(p.use), p.use, QString::number(p.group), QString::number(p.noColour),
                                    number(p.unitCount), p.mainUnit, number(p.subCount), p.subUnit};
            for (int c = 0; c < cells.size(); ++c)
                mfgAddPart.setText(row, c, cells[c]);
            ++row;
        }
    }
    // The blocked signals told the view nothing, so without this notice it could go on painting
    // the old cells.
    emit mfgAddPart.dataChanged(mfgAddPart.index(0, 0), mfgAddPart.index(mfgAddPart.rows() - 1, mfgAddPart.cols() - 1));
    loadedCount_ = int(parts.size());
    clickedRow_ = 0;
}

// The key comes separately because the row may not have one of its own yet: cmdAdd_Click passes
// the key drawn for showing, OKButton_Click the one the save gave.
void frmAddPart::writeRow(int r, const Added &a, const QString &key)
{
    const PartRow &p = a.row;
    // Under "ลำดับ" a new row shows the selection group's number, as the stored rows do.
    const QStringList cells{key, p.desc, p.partNo, QString::number(p.rubber), QString::number(p.rubber), p.unTag, a.shownUse, p.use,
                            QString::number(p.group), QString::number(p.noColour), number(p.unitCount), p.mainUnit,
                            number(p.subCount), p.subUnit, p.image.isEmpty() ? QString() : QStringLiteral("*"),
                            p.incVat, p.setGroup};
    for (int c = 0; c < cells.size(); ++c)
        mfgAddPart.setText(r, c, cells[c]);
}

void frmAddPart::cmdAdd_Click()
{
    const bool selection = groupIndex_ == 1;
    const int rubber = ui->cboRubber_0->currentIndex();
    PartEntry e;
    e.selectionLayout = selection;
    e.group = group_;
    e.name = ui->txtPart_0->text();
    e.partNo = ui->txtPartNo->text();
    e.referenceKind = ui->cboPartType->currentIndex();
    // In the selection layout cboRubber_0 is disabled but keeps its last choice, so its kind and
    // number are replaced here instead of being read.
    e.selectionKind = selection ? QStringLiteral("-") : ui->cboRubber_0->itemData(rubber, KindRole).toString();
    e.selectionNumber = selection ? 0 : ui->cboRubber_0->itemData(rubber, NumberRole).toLongLong();
    e.typedUse = ui->txtUse->text();
    e.chosenUseCode = ui->cboUse_0->currentData().toString();
    e.colourFlag = ui->chkColor->isChecked() ? 1 : 0;
    e.mainUnit = ui->cboUnit_0->currentText();
    e.subUnit = ui->cboUnit_1->currentText();
    e.subUnitTag = ui->cboUnit_1->currentData().toString();
    e.incVat = ui->optIncVat_1->isChecked() ? QStringLiteral("E")
             : ui->optIncVat_2->isChecked() ? QStringLiteral("N") : QStringLiteral("I");
    Added a;
    // One key more than the rows waiting is drawn and the last one is shown: with two rows in
    // added_, three are drawn and the new part shows the third.
    QString shownKey;
    try {
        // The counts are read at their boxes first (a refused one takes the focus back) and go on
        // as their kind read them.
        e.unitCount = ReadBox(ui->txtPart_1).value;
        e.subCount = ReadBox(ui->txtPart_2).value;
        a.row = ComposePart(db(), e);
        // The rows already added take the first keys; a full list says so at the add, not at the save.
        shownKey = DrawPartKeys(ShownKeyDraws(App::instance().login, MaintainerLogin(App::instance().settings),
                                              ReadPartDraw),
                                int(added_.size()) + 1)
                       .back();
    } catch (const QvError &err) {
        // Nothing has been added at this point, so the entry stays as typed and only the focus
        // moves to the box to correct.
        ShowError(err);
        if (err.number() == err::TypeMismatch && e.name.isEmpty())
            ui->txtPart_0->setFocus();
        else if (err.number() == 109 && ui->txtUse->isVisible())
            ui->txtUse->setFocus();
        return;
    }
    // Set before finishedPartWay, which takes its own copy of the row and so stores the picture
    // with it.
    a.row.image = chosenPicture_;
    if (finishedPartWay(a.row))
        return;
    // For kinds "1" and "3" the row holds a code and the grid shows the text picked for it. It has
    // to be read before resetEntry, which sets the choice back.
    a.shownUse = (e.selectionKind == QLatin1String("1") || e.selectionKind == QLatin1String("3"))
                     ? ui->cboUse_0->currentText() : a.row.use;
    // An empty list keeps one blank row, which the first part takes. With 2 grid rows and row 1
    // blank, r is 1 and the grid does not grow; the next part gets r = 2 and the grid grows to 3.
    const int r = mfgAddPart.text(1, 0).isEmpty() ? 1 : mfgAddPart.rows();
    if (r == mfgAddPart.rows())
        mfgAddPart.setRows(r + 1);
    // The key shown is the group's next; the save draws the key again under the group's lock.
    writeRow(r, a, shownKey);
    // shownKey follows the keys later saves give, while firstKey stays as first shown, so that
    // allSaved can name the parts whose key moved.
    a.shownKey = shownKey;
    a.firstKey = shownKey;
    added_.push_back(a);
    resetEntry();
    ShadeGridRow(mfgAddPart, r, 86, 171, 246);
    ui->mfgAddPart->setTopRow(r);
}

void frmAddPart::resetEntry()
{
    ui->txtPart_0->clear();
    ui->txtPart_1->setText(QStringLiteral("0"));
    ui->txtPart_2->setText(QStringLiteral("0"));
    ui->txtPartNo->clear();
    // When this changes the index, its signal runs chooseSelection, which turns the condition list
    // off. The units and the group are left as they are for the next part.
    ui->cboRubber_0->setCurrentIndex(0);
    ui->optIncVat_0->setChecked(true);
    // Without this the next part added would take the same picture.
    chosenPicture_.clear();
    ui->picPartImage->clear();
    ui->txtPart_0->setFocus();
}

void frmAddPart::rowClicked(int row, int)
{
    if (row < 1)
        return;
    // Remembered because choosePicture gives a new picture to this row as well.
    clickedRow_ = row;
    const QString key = mfgAddPart.text(row, 0);
    ui->picPartImage->clear();
    // Only rows read from the database are looked up by key; the key of an added row may be no
    // more than the one drawn for showing.
    if (row <= loadedCount_ && !key.isEmpty())
        LoadImageFromTable(db(), QStringLiteral("pt_image"), QStringLiteral("partprice"), QStringLiteral("pt_field"), key,
                           ui->picPartImage);
}

// A chosen picture serves twice: it is kept for the next part added, and it is given to the
// clicked row if that row holds a part. Nothing is stored before the save.
void frmAddPart::choosePicture()
{
    const QString path = Prompt::current().openFileName(QStringLiteral("เลือกรูปภาพ (224x158 Pixcel)"),
                                                        QStringLiteral("Pictures (*.bmp *.jpg *.jpeg *.png)"));
    if (path.isEmpty())
        return;
    QByteArray bytes;
    if (!RunOrShowError([&] {
        bytes = ReadPictureFile(path);
    }))
        return;  // a file that is no picture is recorded nowhere
    chosenPicture_ = bytes;
    if (clickedRow_ >= 1 && !mfgAddPart.text(clickedRow_, 0).isEmpty()) {
        // A stored part's picture waits in pictures_ under its key, so a second choice replaces
        // the first. An added part carries its own: with 40 rows loaded, clicked row 42 is
        // added_[1].
        if (clickedRow_ <= loadedCount_) {
            pictures_[mfgAddPart.text(clickedRow_, 0)] = bytes;
        } else if (size_t(clickedRow_ - loadedCount_ - 1) < added_.size()) {
            added_[size_t(clickedRow_ - loadedCount_ - 1)].row.image = bytes;
        }
        mfgAddPart.setText(clickedRow_, 14, QStringLiteral("*"));
    }
    ShowPicture(ui->picPartImage, QImage::fromData(bytes));
}

bool frmAddPart::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->picPartImage && event->type() == QEvent::MouseButtonPress) {
        choosePicture();
        // The press is used up here; other events go on to QDialog.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Shared by OKButton_Click, with the window's press, and finishedPartWay, with one of its own. The
// save is taken by reference because its rows come back with the keys they were given. Cancelled
// is also the answer when the targets cannot be worked out, before anything is run.
ReplayResult frmAddPart::store(PartSave &save, Press<> &press)
{
    App &app = App::instance();
    QStringList targets;
    ReplayOptions options;
    if (!RunOrShowError([&] {
        targets = TargetDatabases(app.login, MaintainerLogin(app.settings));
        // The keys are the group's: drawn at the save over every company of it.
        options.drawOver = DrawDatabases(app.login);
    }))
        return ReplayResult::Cancelled;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The progress display is left on screen here; the callers hide it, and only after a completed
    // save.
    ui->prgParts->setVisible(true);
    ui->lblProgress->setVisible(true);
    options.progressWord = QStringLiteral("กำลังบันทึก (");
    options.progress = ProgressOn(ui->prgParts, ui->lblProgress);
    options.withRetry = true;
    options.title = ReplayOptions::Title::NumberLast;
    // The callers show the saved message themselves, since it has to name the keys that moved.
    options.showSavedMessage = false;
    const ReplayResult result = press.run(app.login.DataDbName, [&](PressTurns &turns) { return SaveParts(targets, save, turns, options); });
    QApplication::restoreOverrideCursor();
    return result;
}

// True tells cmdAdd_Click to add no row: the search failed, the record found was not finished, or
// it has now been stored. False means that no part with this group, name, part number and use was
// found stored part way.
bool frmAddPart::finishedPartWay(PartRow row)
{
    App &app = App::instance();
    std::optional<StoredPartWay> found;
    if (!RunOrShowError([&] {
        found = FindStoredPartWay(TargetDatabases(app.login, MaintainerLogin(app.settings)), SharedParts(),
                                  QStringLiteral("pt_no"),
                                  {{QStringLiteral("pt_group"), row.group}, {QStringLiteral("pt_desc"), row.desc},
                                   {QStringLiteral("pt_partno"), row.partNo}, {QStringLiteral("pt_use"), row.use}});
    }))
        return true;
    if (!found)
        return false;
    if (!FinishPartWayAsNewPress(press_, *found, [this] { OKButton_Click(); }))
        return true;
    // The row goes on under the key and number of the record found, not the key drawn for showing.
    row.field = found->key;
    row.no = found->number;
    PartSave save;
    save.rows.push_back(row);
    // A press of its own, made from the record found, keeps this save apart from press_ and the
    // rows still waiting in added_.
    Press<> press = PressOverCompaniesOf(*found);
    if (store(save, press) != ReplayResult::Completed)
        return true;  // told by the save; the same entry again finds the record as it stands then
    ui->prgParts->setVisible(false);
    ui->lblProgress->setVisible(false);
    resetEntry();
    // Shown in the list with the stored rows when no added row would be dropped by reading it again.
    if (added_.empty())
        Prog_FindData();
    ShowSavedWithKeys(std::vector<std::pair<QString, QString>>());
    return true;
}

void frmAddPart::OKButton_Click()
{
    PartSave save;
    // The order ties three places together by index: save.rows[i], added_[i] and grid row
    // loadedCount_ + 1 + i. With 40 rows loaded, the third added part (i = 2) is grid row 43.
    for (const Added &a : added_)
        save.rows.push_back(a.row);
    save.pictures.assign(pictures_.begin(), pictures_.end());
    const ReplayResult result = store(save, press_);
    // The rows show the keys the save drew (or drew again when another desk took one meanwhile),
    // and the saved message names each part whose key is not the one the grid showed.
    for (size_t i = 0; i < save.rows.size() && i < added_.size(); ++i) {
        // Copied back whatever the result, so that a further save starts from the rows as this one
        // left them.
        added_[i].row = save.rows[i];
        const QString key = save.rows[i].field;
        if (!key.isEmpty())
            added_[i].shownKey = key;
        writeRow(loadedCount_ + 1 + int(i), added_[i], key);
    }
    if (result != ReplayResult::Completed)
        return;  // the rows keep their keys: a further save passes over the rows it stored
    allSaved();
}

// Reached after a completed save, and from HoldPress when the rows turn out to be stored
// everywhere as the window closes.
void frmAddPart::allSaved()
{
    ui->prgParts->setVisible(false);
    ui->lblProgress->setVisible(false);
    chosenPicture_.clear();
    pictures_.clear();
    // Gathered before added_ is cleared, as the first keys are kept nowhere else. A part first
    // shown as 105 and stored as 107 gives the pair (105, 107); one stored under its first key is
    // not named.
    std::vector<std::pair<QString, QString>> moved;
    for (const Added &a : added_)
        if (!a.firstKey.isEmpty() && a.firstKey != a.row.field)
            moved.emplace_back(a.firstKey, a.row.field);
    added_.clear();
    press_.drop();
    clickedRow_ = 0;
    // The list is emptied and not read again, so the next part added is grid row 1 and added_[0].
    loadedCount_ = 0;
    // Cut down to the heading first so that row 1 comes back blank, which is what cmdAdd_Click
    // looks for when it places the first part.
    mfgAddPart.setRows(1);
    mfgAddPart.setRows(2);
    HPart();
    ui->picPartImage->clear();
    ShowSavedWithKeys(moved);
}

}  // namespace qv::catalogue

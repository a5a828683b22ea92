/*
 * Lists the stored profiles of one group, takes new ones from the entry fields and writes them,
 * with the chosen pictures, to the target databases. The grid is the working store: rows read from
 * the database and rows just typed sit in it together, and a row is new when its key is in
 * newKeys_. The add button checks the fields and appends a row; the save turns the new rows back
 * into records through rowAt and hands them to store. A failed save puts the keys it used back
 * into the grid, so that a repeat goes on with the same press. Changing the group settles open
 * presses first, because reading the list again discards the typed rows.
 */
#include "catalogue/forms/frmAddProfile.h"

#include <utility>

#include <QApplication>
#include <QTimer>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>

#include "base/Errors.h"
#include "base/KeyHelpers.h"
#include "base/Maintainer.h"
#include "base/Numeric.h"
#include "base/PictureHelpers.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "base/forms/EntryKeys.h"
#include "base/forms/GridView.h"
#include "base/Press.h"
#include "base/forms/StoredText.h"
#include "base/forms/WheelHook.h"
#include "catalogue/CatalogueGroups.h"
#include "catalogue/CatalogueKeys.h"
#include "catalogue/GlassTables.h"
#include "catalogue/ProfileTables.h"
#include "catalogue/StoredPartWay.h"
#include "catalogue/forms/ProfilePictureDelegate.h"
#include "catalogue/forms/frmProfileName.h"
#include "catalogue/forms/ReplayEdits.h"
#include "ui_frmAddProfile.h"

namespace qv::catalogue {

namespace {
// The order must match the header list in HListAlu entry by entry. Columns given width 0 there
// still carry data: Group, Both, GlassCodes, Tax and AluType hold what rowAt reads back when a
// typed row is saved.
enum Col { Key = 0, Code, Section, Enlarged, Desc, Group, SectionFile, Length, Both, UseGroup, GlassNames, GlassCodes,
           Tax, AluType, EnlargedFile };
// groupChosen recognises this entry and the next by their text. Both are added without item data,
// so an index resting on one of them gives an empty group number, which the code treats as no
// group.
const QString kSeparator = QStringLiteral("-------------------------------------------------------------");
const QString kNewGroup = QStringLiteral("------------ เพิ่มกลุ่ม/โปรไฟล์ใหม่ -------------");
}  // namespace

frmAddProfile::frmAddProfile(const QString &kind, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmAddProfile>()), kind_(kind)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    const LoginValues &login = App::instance().login;
    db_ = login.DataDbName;
    // Kept at 1 or more because lengths are multiplied by it for display; a login value of 0 would
    // show each stored length as 0.
    multiplier_ = std::max<int>(1, login.LengthMultiplier);
    ui->Label1_3->setText(login.LengthUnitLabel);
    ui->chkBoth->setEnabled(kind_ == QLatin1String("A"));
    // The chosen glass entries, named as the glass catalogue names them: one line, however many
    // are ticked, the whole list in the tooltip.
    CapLabel(ui->lblSelections, 1);
    for (QWidget *w : {static_cast<QWidget *>(ui->txtAlCode), static_cast<QWidget *>(ui->txtProfile),
                       static_cast<QWidget *>(ui->txtLong), static_cast<QWidget *>(ui->txtGroup)})
        EnterMovesFocus(w);
    ui->cboIncVat->addItem(QStringLiteral("สินค้ารวมภาษีมูลค่าเพิ่ม"), QStringLiteral("I"));
    ui->cboIncVat->addItem(QStringLiteral("สินค้าไม่รวมภาษีมูลค่าเพิ่ม"), QStringLiteral("E"));
    ui->cboIncVat->addItem(QStringLiteral("สินค้าปลอดภาษี"), QStringLiteral("N"));

    ui->mfgListAlu->setGrid(&grid_);
    // Cells cannot be typed in. Text reaches the grid through the entry fields, the picture
    // chooser or a reload, so the keys that tie rows to newKeys_ and pictures_ stay as the code
    // wrote them.
    grid_.setEditable([](int, int) { return false; });
    section_ = new ProfilePictureDelegate(db_, QStringLiteral("al_image"), Key, this);
    enlarged_ = new ProfilePictureDelegate(db_, QStringLiteral("al_bgimg"), Key, this);
    ui->mfgListAlu->setItemDelegateForColumn(Section, section_);
    ui->mfgListAlu->setItemDelegateForColumn(Enlarged, enlarged_);
    ui->mfgListAlu->verticalHeader()->setDefaultSectionSize(40);
    connect(ui->mfgListAlu, &GridView::cellClicked, this, &frmAddProfile::choosePicture);
    connect(ui->mfgListAlu, &GridView::rightClicked, this, [this](int row, int, const QPoint &global) {
        // A grid without profiles still has a blank row 1, and its empty key keeps the menu from
        // opening there.
        if (grid_.text(1, Key).isEmpty() || row < 1)
            return;
        QMenu menu(this);
        QAction *edit = menu.addAction(QStringLiteral("แก้ไข ") + grid_.text(row, Desc));
        edit->setObjectName(QStringLiteral("mnuEditSection"));
        if (menu.exec(global) == edit) {
            PaintGridRow(grid_, row, 255, 255, 0);
            ui->cmdAddAlu->setText(QStringLiteral("แก้ไขรายการ"));
            ui->cmdAddAlu->setStyleSheet(QStringLiteral("background-color: yellow;"));
        }
    });
    // The glass list drops down over the fields below the glass box (it pushes nothing aside) and
    // closes when it loses the focus; a press of the arrow that took the focus from it leaves it
    // closed.
    ui->lsGlsThick->setParent(this);
    ui->lsGlsThick->hide();
    ui->lsGlsThick->installEventFilter(this);
    // A press on the bare background of a frame need not move the focus, so the frames are watched
    // as well and close the list themselves.
    for (QWidget *frame : {static_cast<QWidget *>(ui->Frame1), static_cast<QWidget *>(ui->Frame2)})
        frame->installEventFilter(this);
    connect(ui->cmdDropDown, &QToolButton::clicked, this, [this] {
        if (ui->lsGlsThick->isVisible()) {
            ui->lsGlsThick->hide();
            return;
        }
        // Pressing the arrow while the list is open first takes the focus away, which hides the
        // list and sets this flag; the click arrives afterwards and finds the list hidden. Without
        // the flag that click would open it again. The flag is used up here, so the next click
        // opens the list.
        if (glassJustClosed_) {
            glassJustClosed_ = false;
            return;
        }
        const QPoint below = ui->lblSelections->mapTo(this, QPoint(0, ui->lblSelections->height()));
        // As wide as the label but at least 260: a label 180 wide still gets a list of 260, one of
        // 300 gets 300.
        ui->lsGlsThick->setGeometry(below.x(), below.y(), std::max(ui->lblSelections->width(), 260), 160);
        ui->lsGlsThick->show();
        ui->lsGlsThick->raise();
        ui->lsGlsThick->setFocus();
    });
    // The length box selects its whole text when it gets the focus.
    ui->txtLong->installEventFilter(this);
    connect(ui->lsGlsThick, &QListWidget::itemChanged, this, &frmAddProfile::rebuildGlassSelection);
    ConnectSavePress(ui->cmdAddAlu, [this] { cmdAddAlu_Click(); });
    ui->chkBoth->installEventFilter(this);
    ConnectSavePress(ui->OKButton, [this] { OKButton_Click(); });

    // Any error in here is shown and leaves loaded_ false, which the opener can ask through
    // loaded(). With no groups in the catalogue the separator is the first entry, no profiles or
    // glass entries are read, and loaded_ still becomes true, so a first group can be made.
    RunOrShowError([&] {
        const std::vector<CatalogueGroup> groups = ReadGroups(db_, kind_);
        for (const CatalogueGroup &g : groups)
            ui->cboProfile->addItem(g.desc, QString::number(g.no));
        ui->cboProfile->addItem(kSeparator);
        ui->cboProfile->addItem(kNewGroup);
        grid_.setRows(2);
        HListAlu();
        ui->cboProfile->setCurrentIndex(0);
        if (!groups.empty()) {
            Prog_FindData();
            for (const GlassThickness &t : ReadGlassThicknesses(db_)) {
                // Setting flags and check state on an entry already in the list fires itemChanged,
                // so rebuildGlassSelection runs during the filling; nothing is ticked yet, and the
                // selection stays empty.
                auto *item = new QListWidgetItem(t.desc, ui->lsGlsThick);
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Unchecked);
            }
        }
        loaded_ = true;
    });
    // activated comes from a choice by the user and not from setCurrentIndex, so groupChosen can
    // put the box back to the former group without calling itself. It also comes when the current
    // group is picked again, which reloads that group.
    connect(ui->cboProfile, &QComboBox::activated, this, &frmAddProfile::groupChosen);
    HookMouseWheel(this);
    // New rows of a save left unfinished (message 138, a Retry/Cancel box cancelled) and found
    // stored in every company as the window closes are saved: the clerk is told so.
    HoldPress(this, press_, GroupLeaving{[] { return TargetDatabases(App::instance().login, MaintainerLogin(App::instance().settings)); },
        [this] { return QStringList(newKeys_.begin(), newKeys_.end()); }, [this](const QStringList &) { allSaved(true); },
        [this] { OKButton_Click(); }});
}

frmAddProfile::~frmAddProfile()
{
    // Pairs with HookMouseWheel in the constructor.
    UnhookMouseWheel(this);
}

bool frmAddProfile::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->lsGlsThick && event->type() == QEvent::FocusOut) {
        // The focus may not have reached the arrow yet when this event arrives, so the mouse
        // resting over it counts too.
        glassJustClosed_ = QApplication::focusWidget() == ui->cmdDropDown || ui->cmdDropDown->underMouse();
        ui->lsGlsThick->hide();
    } else if (watched == ui->txtLong && event->type() == QEvent::FocusIn) {
        // Put off until the current event is done: the mouse press that brings the focus goes on
        // to place the cursor, which would undo a selection made right here. The box is the
        // timer's context, so the call is dropped if the box is destroyed first.
        QTimer::singleShot(0, ui->txtLong, [box = ui->txtLong] { box->selectAll(); });
    } else if ((watched == ui->Frame1 || watched == ui->Frame2) && event->type() == QEvent::MouseButtonPress) {
        ui->lsGlsThick->hide();
    }
    if (watched == ui->chkBoth && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ui->cmdAddAlu->click();
            // The key is consumed here, so it does not travel on to the dialog and press its
            // default button as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmAddProfile::HListAlu()
{
    const auto c = Qt::AlignCenter;
    LayoutGrid(grid_, {{QStringLiteral("ลำดับ"), 0, c},
                       {QStringLiteral("รหัส"), 1300, c},
                       {QStringLiteral("หน้าตัด"), 1300},
                       {QStringLiteral("รูปขยาย"), 1000},
                       {QStringLiteral("รายการ"), 3600, c},
                       {QStringLiteral("กลุ่ม"), 0},
                       {QStringLiteral("ตำแหน่งรูป"), 0, c},
                       {QStringLiteral("ยาว (") + App::instance().login.LengthUnitLabel + QLatin1Char(')'), 900},
                       {QStringLiteral("ใช้ร่วม"), 0, c},
                       {QStringLiteral("กลุ่ม"), 900, c},
                       {QStringLiteral("ใช้กระจก"), 900},
                       {QStringLiteral("รหัสกระจก"), 0},
                       {QStringLiteral("คำนวณภาษี"), 0},
                       {QStringLiteral("AluType"), 0},
                       {QStringLiteral("ตำแหน่งรูปขยาย"), 0}});
    ui->mfgListAlu->applyColumnLook();
}

// Matches by position: the i-th new row in the grid takes the key of saved[i]. This holds because
// OKButton_Click collects the rows from top to bottom and the grid is not changed in between;
// stored rows are passed over without advancing i.
void frmAddProfile::rekeyNewRows(const std::vector<ProfileRow> &saved)
{
    QSet<QString> keys;
    QMap<QString, ProfilePictures> pictures;
    size_t i = 0;
    for (int r = 1; r < grid_.rows(); ++r) {
        const QString old = grid_.text(r, Key);
        if (!newKeys_.contains(old) || i >= saved.size())
            continue;
        const QString key = saved[i++].field;
        keys.insert(key);
        grid_.setText(r, Key, key);
        if (!pictures_.contains(old))
            continue;
        const ProfilePictures p = pictures_.take(old);
        // Collected apart and merged after the loop because old and new keys can overlap. If rows
        // keyed 5 and 6 come back as 6 and 7, writing the first picture straight to 6 would
        // overwrite the second row's before it was moved to 7.
        pictures.insert(key, p);
        section_->setPicture(key, DecodePicture(p.image));
        enlarged_->setPicture(key, DecodePicture(p.bgImage));
    }
    // Replaced after the loop, since the loop tests each row's old key against the old set.
    newKeys_ = keys;
    for (auto it = pictures.cbegin(); it != pictures.cend(); ++it)
        pictures_.insert(it.key(), it.value());
}

void frmAddProfile::emptyGrid()
{
    // The rows go, and with them what their saves stored and the numbers they were given.
    newKeys_.clear();
    // pictures_ is left alone here; the callers decide what goes. Prog_FindData removes the
    // pictures of new rows beforehand, allSaved clears them all.
    press_.drop();
    loadedCount_ = 0;
    grid_.clear();
    grid_.setRows(2);
    HListAlu();
    section_->forget();
    enlarged_->forget();
}

void frmAddProfile::groupChosen(int index)
{
    const QString text = ui->cboProfile->itemText(index);
    if (text == kSeparator) {
        ui->cboProfile->setCurrentIndex(groupIndex_);
        return;
    }
    if (text == kNewGroup) {
        frmProfileName::open(this, kind_);
        ui->cboProfile->setCurrentIndex(groupIndex_);
        // With a real group selected the flow goes on and reads that group again after the dialog;
        // with none there is nothing to read.
        if (ui->cboProfile->itemData(groupIndex_).toString().isEmpty())
            return;
    }
    // Rows whose press is not known finished are learned before the list is read again; while the
    // server cannot say (138 told), the group on screen stays with them.
    if (!SettlePresses(this)) {
        ui->cboProfile->setCurrentIndex(groupIndex_);
        return;
    }
    // Moved once the presses are settled, so groupIndex_ names the group whose rows the grid
    // holds. cmdAddAlu_Click takes the group number of a new row from it, not from the box.
    groupIndex_ = ui->cboProfile->currentIndex();
    RunOrShowError([&] {
        Prog_FindData();
    });
}

void frmAddProfile::Prog_FindData()
{
    // A reload drops unsaved added rows; their chosen pictures go with them, those of stored
    // profiles stay with their key. Their press is learned first (groupChosen).
    for (const QString &k : std::as_const(newKeys_))
        pictures_.remove(k);
    // Must follow the loop above, because it clears newKeys_. If the read below then fails, the
    // grid stays empty with a loaded count of 0.
    emptyGrid();
    const QString group = ui->cboProfile->itemData(groupIndex_).toString();
    if (group.isEmpty())
        return;
    const std::vector<ProfileRow> profiles = ReadProfilesOfGroup(db_, group.toLongLong());
    // Row 0 is the header: 12 profiles need 13 rows and fill 1 to 12. An empty group keeps the
    // single blank row from emptyGrid, which the next add fills.
    if (!profiles.empty())
        grid_.setRows(int(profiles.size()) + 1);
    for (int r = 1; r <= int(profiles.size()); ++r) {
        const ProfileRow &profile = profiles[size_t(r - 1)];
        const QString key = profile.field;
        grid_.setText(r, Key, key);
        grid_.setText(r, Code, profile.code);
        grid_.setText(r, Desc, profile.desc);
        grid_.setText(r, Group, QString::number(profile.group));
        // Stored lengths are turned into the login's unit for display: 6.5 with a multiplier of
        // 100 shows as 650.
        grid_.setText(r, Length, formatPlain(profile.length * multiplier_));
        grid_.setText(r, UseGroup, profile.useGroup);
        grid_.setText(r, GlassNames, profile.useGlassDesc.value_or(QStringLiteral("ไม่ระบุ")));
        grid_.setText(r, GlassCodes, profile.useGlass);
        // emptyGrid made the delegates forget their pictures, so one chosen earlier for a stored
        // profile and not yet saved is handed to them again.
        const auto chosen = pictures_.constFind(key);
        if (chosen != pictures_.cend()) {
            if (!chosen->image.isEmpty())
                section_->setPicture(key, DecodePicture(chosen->image));
            if (!chosen->bgImage.isEmpty())
                enlarged_->setPicture(key, DecodePicture(chosen->bgImage));
        }
    }
    loadedCount_ = int(profiles.size());
    ShadeGridRows(grid_, 232, 223, 195);
}

void frmAddProfile::choosePicture(int row, int col)
{
    if ((col != Section && col != Enlarged) || row < 1)
        return;
    const QString key = grid_.text(row, Key);
    if (key.isEmpty())
        return;
    const QString file = Prompt::current().openFileName(
        col == Section ? QStringLiteral("เลือกรูปภาพ (88x30 Pixcel)") : QStringLiteral("เลือกรูปภาพ (195x145 Pixcel)"),
        QStringLiteral("Pictures (*.bmp *.jpg)"));
    if (file.isEmpty())
        return;
    QFile f(file);
    // The bytes are kept exactly as read and are what the save receives; the decoded image serves
    // for the check and the display. A file that cannot be opened leaves them empty.
    const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    const QImage image = DecodePicture(bytes);
    if (image.isNull()) {
        ShowError(481);
        return;
    }
    // The entry is made after the checks, so a cancelled choice or a refused file leaves an
    // earlier picture in place. Choosing one of the two pictures keeps the other.
    ProfilePictures &p = pictures_[key];
    if (col == Section) {
        p.image = bytes;
        grid_.setText(row, SectionFile, file);
        section_->setPicture(key, image);
    } else {
        p.bgImage = bytes;
        grid_.setText(row, EnlargedFile, file);
        enlarged_->setPicture(key, image);
    }
    // The delegates hold the new picture outside the grid model, so the repaint is asked for here.
    ui->mfgListAlu->viewport()->update();
}

// Builds the names and tags anew from the whole list at each change, so both follow the list's
// order, not the order of ticking, and an unticked entry drops out of both.
void frmAddProfile::rebuildGlassSelection()
{
    QStringList names;
    glassTag_.clear();
    for (int i = 0; i < ui->lsGlsThick->count(); ++i) {
        const QListWidgetItem *item = ui->lsGlsThick->item(i);
        if (item->checkState() != Qt::Checked)
            continue;
        names << item->text();
        glassTag_ += GlassTagOfEntry(item->text());
    }
    ShowStoredText(ui->lblSelections, names.join(QLatin1Char(',')));
}

void frmAddProfile::resetGlassSelection()
{
    // Without the blocker each tick removed would run rebuildGlassSelection; as it does not run,
    // the tags and the label are cleared by hand below.
    const QSignalBlocker block(ui->lsGlsThick);
    for (int i = 0; i < ui->lsGlsThick->count(); ++i)
        ui->lsGlsThick->item(i)->setCheckState(Qt::Unchecked);
    ui->lsGlsThick->hide();
    glassTag_.clear();
    ShowStoredText(ui->lblSelections, QString());
}

// Checks the entry, then gives the row a key for display. As many keys are drawn as there are new
// rows plus this one, and the last is taken: with two rows waiting, three are drawn and the third
// is shown. That key is provisional, since the save may draw others. An error up to this point
// leaves grid and fields untouched.
void frmAddProfile::cmdAddAlu_Click()
{
    if (!ui->cmdAddAlu->isEnabled())
        return;
    const QString group = ui->cboProfile->itemData(groupIndex_).toString();
    QString key;
    try {
        CheckNewProfileEntry(ui->txtAlCode->text(), ui->txtProfile->text(), ui->txtLong->text(), multiplier_);
        if (group.isEmpty())
            throw QvError(107, QStringLiteral("no group"));
        // The rows already added take the first keys; a full list says so at the add, not at the save.
        key = DrawProfileKeys(ShownKeyDraws(App::instance().login, MaintainerLogin(App::instance().settings),
                                            ReadProfileDraw),
                              int(newKeys_.size()) + 1)
                  .back();
    } catch (const QvError &e) {
        ShowError(e);
        if (e.number() == 104)
            (ui->txtProfile->text().isEmpty() ? static_cast<QWidget *>(ui->txtProfile) : ui->txtLong)->setFocus();
        return;
    }
    // The first profile of an empty grid goes into the blank row 1; otherwise a row is appended,
    // so new rows stay below the loaded ones.
    int row = grid_.rows() - 1;
    if (!(row == 1 && grid_.text(1, Key).isEmpty())) {
        grid_.setRows(grid_.rows() + 1);
        row = grid_.rows() - 1;
    }
    grid_.setText(row, Key, key);
    grid_.setText(row, Code, ui->txtAlCode->text());
    grid_.setText(row, Desc, ui->txtProfile->text());
    grid_.setText(row, Group, group);
    // Kept as typed, already in the login's unit; rowAt reads it back with the same multiplier.
    // Multiplying here, as for loaded rows, would convert it twice.
    grid_.setText(row, Length, ui->txtLong->text());
    grid_.setText(row, Both, ui->chkBoth->isChecked() && kind_ == QLatin1String("A") ? QStringLiteral("1") : QStringLiteral("0"));
    grid_.setText(row, UseGroup, ui->txtGroup->text());
    grid_.setText(row, GlassNames, StoredText(ui->lblSelections));
    grid_.setText(row, GlassCodes, glassTag_);
    grid_.setText(row, Tax, ui->cboIncVat->currentData().toString());
    grid_.setText(row, AluType, ui->chkAluType->isChecked() ? QStringLiteral("H") : QStringLiteral("S"));
    // Asked before the key joins newKeys_, so a record found part way does not count as a new row.
    // On true the row has already left the grid, and the entry fields keep what was typed.
    if (finishedPartWay(row))
        return;
    newKeys_.insert(key);

    ui->chkBoth->setChecked(false);
    ui->chkAluType->setChecked(false);
    ui->txtProfile->clear();
    ui->txtAlCode->clear();
    ui->txtGroup->clear();
    ui->txtLong->setText(QStringLiteral("0.0"));
    ui->txtAlCode->setFocus();
    ui->cboIncVat->setCurrentIndex(0);
    ShadeGridRows(grid_, 232, 223, 195);
    ui->mfgListAlu->setTopRow(row);
    resetGlassSelection();
    ui->cmdAddAlu->setText(QStringLiteral("เพิ่มรายการ"));
    ui->cmdAddAlu->setStyleSheet(QString());
}

// Meant for rows typed in this window: Prog_FindData does not fill Both, Tax or AluType for loaded
// ones. The length check can throw, so callers wrap the call in RunOrShowError. A row without
// chosen pictures gets empty ones.
ProfileRow frmAddProfile::rowAt(int r) const
{
    ProfileRow p;
    p.field = grid_.text(r, Key);
    p.code = grid_.text(r, Code);
    p.desc = grid_.text(r, Desc);
    p.group = grid_.text(r, Group).toLongLong();
    // Read again by the length kind (in the login's unit) it was checked with at the add.
    p.length = CheckNewProfileEntry(p.code, p.desc, grid_.text(r, Length), multiplier_);
    p.both = grid_.text(r, Both);
    p.useGroup = grid_.text(r, UseGroup);
    p.useGlass = grid_.text(r, GlassCodes);
    p.incVat = grid_.text(r, Tax);
    p.type = grid_.text(r, AluType);
    p.image = pictures_.value(p.field).image;
    p.bgImage = pictures_.value(p.field).bgImage;
    return p;
}

ReplayResult frmAddProfile::store(std::vector<ProfileRow> &rows, const QMap<QString, ProfilePictures> &stored,
                                  Press<> &press)
{
    App &app = App::instance();
    QStringList targets;
    ReplayOptions options;
    // If the databases cannot be listed, the message has been shown and nothing was written.
    // Cancelled lets the callers treat this like any other save that did not complete.
    if (!RunOrShowError([&] {
        targets = TargetDatabases(app.login, MaintainerLogin(app.settings));
        // The keys are the group's: drawn at the save over every company of it.
        options.drawOver = DrawDatabases(app.login);
    }))
        return ReplayResult::Cancelled;
    // Without rows to insert, the run just updates pictures of stored profiles, and the progress
    // text says so.
    options.progressWord = rows.empty() ? QStringLiteral("กำลังปรับปรุง (") : QStringLiteral("กำลังบันทึก (");
    options.progress = ProgressOn(ui->prgAddProfile, ui->Label2);
    options.withRetry = true;
    options.title = ReplayOptions::Title::NumberLast;
    // Shown after the save, with the keys drawn again there.
    options.showSavedMessage = false;
    ui->prgAddProfile->show();
    ui->Label2->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // rows goes in by reference because the save may give the records other keys; OKButton_Click
    // passes them on to rekeyNewRows when the save fails. The progress bar and its label stay
    // visible on return, and the callers hide them after a completed save.
    const ReplayResult result =
        press.run(app.login.DataDbName, [&](PressTurns &turns) { return SaveProfiles(targets, rows, stored, options, turns); });
    QApplication::restoreOverrideCursor();
    return result;
}

// Looks for a record with the same group, name and code that only part of the databases hold. If
// the lookup fails, the message is shown and the row is kept as an ordinary new one. When a record
// is found, the row is removed before anything is stored: row 1 is blanked so that the grid keeps
// its empty row, while for row 5 setRows(5) leaves rows 0 to 4.
bool frmAddProfile::finishedPartWay(int r)
{
    App &app = App::instance();
    std::optional<StoredPartWay> found;
    ProfileRow row;
    if (!RunOrShowError([&] {
        row = rowAt(r);
        found = FindStoredPartWay(TargetDatabases(app.login, MaintainerLogin(app.settings)), SharedProfiles(),
                                  QStringLiteral("al_no"),
                                  {{QStringLiteral("al_group"), row.group}, {QStringLiteral("al_desc"), row.desc},
                                   {QStringLiteral("al_code"), row.code}});
    }))
        found.reset();
    if (!found)
        return false;
    // The row (the last, just added) is the record found, never a new one: it leaves the rows added.
    if (r == 1)
        for (int c = 0; c < grid_.cols(); ++c)
            grid_.setText(r, c, QString());
    else
        grid_.setRows(r);
    // When the finishing is not to go ahead, true is still returned, so that cmdAddAlu_Click does
    // not add the row as new.
    if (!FinishPartWayAsNewPress(press_, *found, [this] { OKButton_Click(); }))
        return true;
    row.field = found->key;
    std::vector<ProfileRow> rows{row};
    // A press of its own keeps this record apart from press_, which tracks the new rows still
    // waiting in the grid.
    Press<> press = PressOverCompaniesOf(*found);
    // Its number is the press's first: the save draws none.
    press.group().drew(QString::number(found->number));
    if (store(rows, {}, press) != ReplayResult::Completed)
        return true;  // told by the save; the same entry again finds the record as it stands then
    ui->prgAddProfile->hide();
    ui->Label2->hide();
    // Shown in the list with the stored rows when no added row would be dropped by reading it again.
    if (newKeys_.isEmpty())
        Prog_FindData();
    // No key pairs are passed, because the record was saved under the key it already had.
    ShowSavedWithKeys(std::vector<std::pair<QString, QString>>());
    return true;
}

// Sorts the grid rows in two: new ones become full records to insert, stored ones contribute just
// a picture chosen for them. All new rows are read before store is called, so one with an
// unreadable length stops the save before anything is written.
void frmAddProfile::OKButton_Click()
{
    ui->lsGlsThick->hide();
    std::vector<ProfileRow> rows;
    QMap<QString, ProfilePictures> stored;
    for (int r = 1; r < grid_.rows(); ++r) {
        const QString key = grid_.text(r, Key);
        if (key.isEmpty())
            continue;
        if (!newKeys_.contains(key)) {
            if (pictures_.contains(key))
                stored.insert(key, pictures_.value(key));
            continue;
        }
        ProfileRow p;
        if (!RunOrShowError([&] { p = rowAt(r); }))
            return;
        rows.push_back(p);
    }
    // Decides what follows success: after an insert the grid is emptied, after a save of pictures
    // alone the loaded rows stay on screen.
    const bool inserting = !rows.empty();
    const ReplayResult result = store(rows, stored, press_);
    if (result != ReplayResult::Completed) {
        // The failure was shown; the rows keep the keys the save gave them, so a save again
        // writes the same profiles under the same keys and numbers.
        rekeyNewRows(rows);
        return;
    }
    allSaved(inserting);
}

void frmAddProfile::allSaved(bool inserting)
{
    pictures_.clear();
    // Taken out before emptyGrid, which drops press_: the closing message still needs the keys
    // this press drew. press_ is left fresh, so the next rows start a new press.
    const Press<> done = std::exchange(press_, Press<>());
    if (inserting)
        emptyGrid();
    resetGlassSelection();
    ui->prgAddProfile->hide();
    ui->Label2->hide();
    ShowSavedWithKeys(done.group());
}

}  // namespace qv::catalogue

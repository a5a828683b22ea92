#include "shell/forms/frmMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include "base/Errors.h"
#include "base/Login.h"
#include "base/Prompt.h"
#include "base/RecordVersion.h"
#include "base/forms/NumberBox.h"
#include "base/Press.h"
#include "base/SharedState.h"
#include "base/forms/ShowModal.h"
#include "base/forms/WheelHook.h"
#include "base/forms/frmLanguage.h"
#include "base/forms/RunProgress.h"
#include "ui_frmMain.h"
#include "job/JobStore.h"
#include "job/MaterialGrids.h"
#include "job/PriceGridEdit.h"
#include "job/RowCommands.h"
#include "shell/forms/JobCommands.h"
#include "shell/forms/QuantityEditor.h"
#include "shell/forms/JobPickers.h"
#include "parties/forms/frmCustomer.h"

namespace qv {

using namespace job;

namespace {
// Menu items that stand as separator lines; named so that the rights can hide them.
const char *const kSeparators[] = {"mnuFileSp1", "mnuSettingSp1", "mnuSettingSp2", "mnuSupply2", "mnuSupply3",
                                   "mnuDataSp1", "mnuDataSp2", "mnuJobNameSp1", "mnuJobNameSp2", "mnuGroupNameSp1"};

const QSize kPictureSize(121, 93);

QIcon catalogueIcon(const QImage &picture) {
    if (picture.isNull()) return QIcon();
    return QIcon(QPixmap::fromImage(picture.scaled(kPictureSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

}  // namespace

frmMain::frmMain(QWidget *parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::frmMain>()), ws_(App::instance().job) {
    ui->setupUi(this);
    for (const char *name : kSeparators)
        if (QAction *a = action(QString::fromLatin1(name))) {
            a->setSeparator(true);
            a->setText(QString());
        }
    // The three pop-up menus live in the menu bar as the design has them, never shown there.
    for (QMenu *m : {ui->mnuPopup, ui->mnuJobName, ui->mnuGroupName}) m->menuAction()->setVisible(false);
    wireCommands();
    setUpGrids();
    load();
    // The presses the window holds, learned however the job is left: the job's save, and a price
    // typed in the material list. A job found stored is shown under its caption and named to the
    // clerk, as the job's store tells it.
    ws_.savePress.tellStoredBy([this] {
        const QString caption = LearnPendingSave(ws_, saveContext());
        if (!caption.isEmpty()) setWindowTitle(caption);
        return !caption.isEmpty();
    });
    HoldPress(this, ws_.savePress);
    HoldPress(this, ws_.lists.pricePress());
    HoldPress(this, renamePress_);
}

frmMain::~frmMain() {
    // The workspace outlives the window: its press no longer tells a found job through it.
    ws_.savePress.tellStoredBy({});
    UnhookMouseWheel(this);
}

QAction *frmMain::action(const QString &name) const { return findChild<QAction *>(name); }

QString frmMain::tag(const QString &control) const { return ws_.rights.tag(control); }

QString frmMain::caption(const QString &control) const {
    if (const QAction *a = action(control)) return a->text();
    if (const auto *b = findChild<QPushButton *>(control)) return b->text();
    return QString();
}

void frmMain::runCommand(const QString &item) {
    // A command leaves the cost adjustment box: what it shows is committed first, so that no
    // output is made from a value the box no longer shows (a value its kind refuses stops it).
    if (ui->txtUpCost->text() != ws_.UpCostText && !commitUpCost()) return;
    RunJobCommand(*this, item);
}

void frmMain::wireCommands() {
    for (const JobCommand *c = JobCommandsBegin(); c != JobCommandsEnd(); ++c) {
        const QString name = QString::fromLatin1(c->item);
        if (QAction *a = action(name))
            connect(a, &QAction::triggered, this, [this, name] { runCommand(name); });
        else if (auto *b = findChild<QPushButton *>(name))
            connect(b, &QPushButton::clicked, this, [this, name] { runCommand(name); });
    }
}

void frmMain::setUpGrids() {
    GridView *price = ui->mfgPrice;
    price->setGrid(&ws_.mfgPrice);
    price->setTotalsRow(true);
    ws_.mfgPrice.setEditable([this](int r, int c) { return EditorForCell(ws_, r, c) != PriceEditor::None; });
    // Each number column takes what its kind reads: a text it refuses keeps the edit with the
    // column's message, however the editor is left.
    for (int c : {int(PriceCol::Width), int(PriceCol::Height), int(PriceCol::Qty), int(PriceCol::Price)})
        price->setNumberColumn(c, ui->txtInput, PriceColumnKind(c));
    // A cell of an item row takes what its item's domain holds there: one range, one message,
    // whatever the clerk typed.
    price->setCellSpec([this](int r, int c) -> std::optional<NumberSpec> {
        if (!ws_.isItemRow(r) || !engine::ItemFieldOfColumn(c))
            return std::nullopt;
        return ws_.domainOf(r, c).spec;
    });
    for (int c : {int(PriceCol::Code), int(PriceCol::Desc)}) price->setColumnEditor(c, ui->txtItem);
    price->setNavigator([](const GridLook &g, GridCell from, int key, int shift) {
        return xPriceGridNavigate(g, from, key, shift);
    });
    connect(price, &GridView::cellEdited, this,
            [this](int r, int c, const QString &, const QString &after) { priceCellEdited(r, c, after); });
    connect(price, &GridView::cellClicked, this, [this](int r, int) { priceGridPressed(r); });
    // A size its row keeps in its own window: the clerk is told where to change it.
    connect(price, &GridView::typedOnReadOnlyCell, this, [this](int r, int c) {
        const QString note = SizeCellNote(ws_, r, c);
        if (!note.isEmpty())
            Prompt::current().message(note, QStringLiteral("แก้ขนาด"), Prompt::Icon::Information);
    });
    connect(price, &GridView::rightClicked, this, [this](int r, int, const QPoint &at) {
        // The menu names and acts on the row pressed, which the grid made current.
        if (r >= 1)
            priceGridPressed(r);
        priceGridRightClick(at);
    });
    connect(price, &QAbstractItemView::doubleClicked, this, [this] { openItemDialog(); });
    // A money column the rights hide stays hidden, whatever width it is dragged to.
    connect(price->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int col, int, int width) {
        if (width > 0 && AllowedPriceColumnWidth(ws_.rights, col, width) == 0)
            ui->mfgPrice->horizontalHeader()->resizeSection(col, 0);
    });

    for (GridView *v : {ui->mfgSupply, ui->mfgParts, ui->mfgGlass, ui->mfgCut}) v->setTickColumn(true);
    ui->mfgSupply->setGrid(&ws_.mfgSupply);
    ui->mfgParts->setGrid(&ws_.mfgParts);
    ui->mfgGlass->setGrid(&ws_.mfgGlass);
    ui->mfgCut->setGrid(&ws_.mfgCut);
    for (GridView *v : {ui->mfgSupply, ui->mfgParts, ui->mfgGlass}) v->setTotalsRow(true);
    // The material lists' ticks are the workspace's: the prints read them from its lines.
    const std::pair<GridView *, engine::MaterialList> lists[] = {{ui->mfgSupply, engine::MaterialList::Aluminium},
                                                                 {ui->mfgParts, engine::MaterialList::Parts},
                                                                 {ui->mfgGlass, engine::MaterialList::Glass}};
    for (const auto &[view, list] : lists)
        view->setTickToggle([this, list](int row) { return ws_.lists.toggleMaterialTick(list, row); });
    // So are the cutting list's ticks and its order: the production prints read its pieces.
    ui->mfgCut->setTickToggle([this](int row) { return ws_.lists.toggleCutTick(row); });
    ws_.mfgSupply.setEditable([this](int r, int c) {
        return SupplyEditorForCell(ws_.mfgSupply, r, c) != SupplyEditor::None;
    });
    ui->mfgSupply->setNumberColumn(SupplyCol::Price, ui->txtEditPrice, SupplyColumnKind(SupplyCol::Price));
    SetUpQuantityEditor(*this);
    // The runs read the cost adjustment from the workspace: it reaches it once, when the box is
    // committed (Enter, Tab, leaving it; the runs and the save commit it first), read by the
    // box's kind, and another value makes every row wait for a price run.
    connect(ui->txtUpCost, &QLineEdit::editingFinished, this, [this] { commitUpCost(); });
    connect(ui->mfgSupply, &GridView::cellEdited, this,
            [this](int r, int c, const QString &, const QString &after) { supplyCellEdited(r, c, after); });

    connect(ui->stabMain, &QTabWidget::currentChanged, this, [this](int page) { fillSuppliers(page); });
    const std::pair<QComboBox *, QComboBox *> pairs[] = {{ui->cboPartner_0, ui->cboPartner_1},
                                                         {ui->cboPPartner_0, ui->cboPPartner_1},
                                                         {ui->cboGPartner_0, ui->cboGPartner_1}};
    for (const auto &[names, numbers] : pairs)
        connect(names, &QComboBox::activated, numbers, [numbers](int i) { numbers->setCurrentIndex(i); });
    connect(ui->cboSortBy, &QComboBox::activated, this, [this](int i) {
        RunOrShowError([&] {
            ws_.sortCutList(i);
        });
    });

    connect(ui->lvGroup, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        showGroup(ui->lvGroup->row(item));
    });
    connect(ui->lvMain, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { chooseWorkType(item); });
    connect(ui->lvMain, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        chooseWorkType(item);
        openItemDialog();
    });
    for (QListWidget *list : {ui->lvGroup, ui->lvMain}) {
        list->viewport()->installEventFilter(this);
        connect(list, &QListWidget::itemChanged, this, [this, list](QListWidgetItem *item) { labelEdited(list, item); });
    }
}

void frmMain::applyRights() {
    const LoginValues &login = App::instance().login;
    ws_.rights = JobRights::apply(login.RightsDenyList, login.MenuHideFlags);
    for (auto it = ws_.rights.tags.cbegin(); it != ws_.rights.tags.cend(); ++it)
        if (QObject *o = findChild<QObject *>(it.key())) o->setProperty("tag", it.value());
    for (const QString &name : ws_.rights.hidden) {
        if (QAction *a = action(name))
            a->setVisible(false);
        else if (QWidget *w = findChild<QWidget *>(name))
            w->setVisible(false);
    }
    // The cost adjustment changes the costs the cost column shows: it goes with that column.
    const bool costShown = !ws_.rights.isPriceColumnHidden(PriceCol::Cost);
    for (QWidget *w : {static_cast<QWidget *>(ui->Label1), static_cast<QWidget *>(ui->txtUpCost)}) {
        w->setVisible(costShown);
        w->setEnabled(costShown);
    }
}

void frmMain::load() {
    App &app = App::instance();
    const LoginValues &login = app.login;
    if (login.PosFlag != QLatin1String("0")) ui->lvGroup->hide();
    ui->mnuSettingMetre->setText(ui->mnuSettingMetre->text() + QStringLiteral(" ==>") + login.LengthUnitLabel);
    // The glass production sheet and the console belong to one configured company database.
    if (login.DataDbName != app.settings.specialCompanyDb()) {
        ui->cmdGlsTemper->setEnabled(false);
        ui->mnuFileSql->setVisible(false);
    }
    applyRights();
    ws_.areaUnitFactor = login.AreaUnitFactor;
    ws_.lengthMultiplierX = login.LengthMultiplierX > 0 ? login.LengthMultiplierX : 10;
    ws_.layoutGrids(login.LengthUnitLabel);  // after the rights: their money columns stay at width 0
    layoutPriceColumns();
    for (GridView *v : {ui->mfgPrice, ui->mfgSupply, ui->mfgParts, ui->mfgGlass, ui->mfgCut}) v->applyColumnLook();
    setWindowTitle(login.AppTitleText);
    const bool shaded = login.OemGroup == app.settings.shadedGroupCode();
    ui->lvMain->setStyleSheet(QStringLiteral("QListWidget { background-color: %1; color: white; }")
                                  .arg((shaded ? QColor(157, 159, 162) : QColor(108, 108, 108)).name()));
    ui->lvGroup->setStyleSheet(QStringLiteral("QListWidget { background-color: %1; color: white; }")
                                   .arg((shaded ? QColor(198, 198, 198) : QColor(87, 87, 87)).name()));
    app.job.JobMode = QStringLiteral("A");
    loadCatalogue();
    ui->cboSortBy->addItems(CutSortModes());
    ui->cboSortBy->setCurrentIndex(0);
    ws_.sortCutList(0);
    HookMouseWheel(this);
    ws_.SpecIndexString = SpecIndexAtStart;
}

void frmMain::layoutPriceColumns() {
    // HPrice's visible columns: widths in twips and the cells' alignment.
    struct Look {
        int width;
        Qt::Alignment align;
    };
    const Qt::Alignment centre = Qt::AlignCenter, left = Qt::AlignLeft | Qt::AlignVCenter,
                        general = Qt::AlignRight | Qt::AlignVCenter;
    const Look looks[] = {{800, centre}, {800, centre},   {5900, left},    {1000, centre},
                          {1000, centre}, {700, centre},  {1200, general}, {1200, general},
                          {1200, general}, {1200, general}, {1000, general}, {1790, general}};
    int widths[std::size(looks)];
    for (int c = 0; c < int(std::size(looks)); ++c) widths[c] = looks[c].width;
    // The labour caption is longer than its column in the program's font: the column takes the
    // caption's width and the description gives it up, so the grid keeps its overall width.
    const QFontMetrics header = ui->mfgPrice->horizontalHeader()->fontMetrics();
    const int labourCol = PriceCol::Labour;
    const int needed = (header.horizontalAdvance(ws_.mfgPrice.text(0, labourCol)) + 16) * 15;
    if (needed > widths[labourCol]) {
        widths[PriceCol::Desc] -= needed - widths[labourCol];
        widths[labourCol] = needed;
    }
    for (int c = 0; c < int(std::size(looks)); ++c) {
        ws_.mfgPrice.setColAlignment(c, looks[c].align);
        if (!ws_.rights.isPriceColumnHidden(c)) ws_.mfgPrice.setColWidth(c, widths[c]);
    }
}

void frmMain::loadCatalogue() {
    App &app = App::instance();
    // The job window cannot work without its company database: the program ends.
    if (!RunOrShowError([&] {
        catalogue_ = LoadCatalogue(app.login.DataDbName, app.programDir);
        NoteCatalogueRead(catalogueRead_, catalogue_);
    })) {
        endProgram();
        return;
    }
    // An empty catalogue opens with empty lists; the rest of the window works.
    if (catalogue_.empty()) return;
    ws_.GroupThickSet = catalogue_.front().thickSet;
    for (const GroupEntry &g : catalogue_) {
        auto *item = new QListWidgetItem(catalogueIcon(g.picture), g.label(), ui->lvGroup);
        item->setData(Qt::UserRole, g.key);
    }
    showGroup(0);
    groupKey_.clear();  // nothing is remembered until a group is clicked
}

void frmMain::showGroup(int g) {
    if (g < 0 || g >= int(catalogue_.size())) return;  // a click beside every entry
    const QSignalBlocker block(ui->lvMain);
    ui->lvMain->clear();
    editing_ = nullptr;
    group_ = g;
    groupKey_ = catalogue_[size_t(g)].key;
    ws_.GroupThickSet = catalogue_[size_t(g)].thickSet;
    for (const WorkTypeEntry &w : catalogue_[size_t(g)].workTypes) {
        auto *item = new QListWidgetItem(catalogueIcon(w.picture), w.label(), ui->lvMain);
        item->setData(Qt::UserRole, w.key);
        item->setData(Qt::UserRole + 1, w.label());
    }
}

void frmMain::chooseWorkType(QListWidgetItem *item) {
    if (!item) return;
    workTypeKey_ = item->data(Qt::UserRole).toString();
    workTypeLabel_ = item->data(Qt::UserRole + 1).toString();
    designWorkType_ = workTypeKey_;
}

void frmMain::openItemDialog() {
    designWorkType_ = workTypeKey_;
    // The job's customer stays: prices calculated afterwards keep the customer's discount.
    const char *command = "lvMain.design";
    switch (RouteWorkType(workTypeKey_)) {
    case ItemDialog::Gypsum: command = "lvMain.gyp"; break;
    case ItemDialog::Composite: command = "lvMain.cmp"; break;
    case ItemDialog::GlassProcess: command = "lvMain.gpj"; break;
    case ItemDialog::Tempered: command = "lvMain.etctmp"; break;
    case ItemDialog::ExtraCharge: command = "lvMain.ext"; break;
    case ItemDialog::Design: break;
    }
    runCommand(QString::fromLatin1(command));
}

bool frmMain::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::MouseButtonPress) {
        auto *me = static_cast<QMouseEvent *>(event);
        if (me->button() == Qt::RightButton) {
            if (watched == ui->lvMain->viewport()) {
                const bool designs = DesignCommandsEnabled(designWorkType_);
                ui->mnuJobNameProfile->setEnabled(designs);
                ui->mnuJobNameEditProfile->setEnabled(designs);
                ui->mnuJobName->popup(me->globalPosition().toPoint());
                return true;
            }
            if (watched == ui->lvGroup->viewport()) {
                ui->mnuGroupName->popup(me->globalPosition().toPoint());
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::renameGroup() {
    QListWidgetItem *item = ui->lvGroup->currentItem();
    if (!item) return;
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    editing_ = item;
    editingLabel_ = item->text();
    ui->lvGroup->editItem(item);
}

void frmMain::renameWorkType() {
    QListWidgetItem *item = ui->lvMain->currentItem();
    if (!item) return;
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    editing_ = item;
    editingLabel_ = item->text();
    ui->lvMain->editItem(item);
}

QString frmMain::catalogueRow(bool group, const QString &key) const {
    for (const GroupEntry &g : catalogue_) {
        if (group && g.key == key) return g.no;
        for (const WorkTypeEntry &w : g.workTypes)
            if (!group && w.key == key) return w.no;
    }
    return QString();
}

std::optional<qint64> frmMain::shownVersion(bool group, const QString &key) const {
    const QString no = catalogueRow(group, key);
    const ReadVersions &read = group ? catalogueRead_.groups : catalogueRead_.workTypes;
    if (no.isEmpty() || !read.has(no)) return std::nullopt;
    return read.of(no);
}

void frmMain::noteShownVersion(bool group, const QString &key, qint64 version) {
    const QString no = catalogueRow(group, key);
    if (no.isEmpty()) return;
    (group ? catalogueRead_.groups : catalogueRead_.workTypes).note({{no, version}});
    // Saved here by another window: what it changed is not known, so a rename after another
    // desk's save is refused as before.
    (group ? catalogueRead_.groupsShown : catalogueRead_.workTypesShown).remove(no);
}

void frmMain::labelEdited(QListWidget *list, QListWidgetItem *item) {
    if (!item || item != editing_) return;
    editing_ = nullptr;
    const App &app = App::instance();
    const QString db = app.login.DataDbName;
    const bool group = list == ui->lvGroup;
    // The row is the edited entry's own: the remembered group key is empty before the first click
    // and after every rename, and may name another group than the one whose label was edited.
    const QString no = catalogueRow(group, item->data(Qt::UserRole).toString());
    if (group) groupKey_.clear();
    // A label that cannot be stored (an entry without its row, a name of blanks) is not left on
    // screen as if it were: the list would show a name the books do not hold.
    const auto refuse = [&] {
        const QSignalBlocker block(list);
        item->setText(editingLabel_);
        ShowError(err::InvalidValue);
    };
    if (no.isEmpty()) {
        refuse();
        return;
    }
    ReadVersions &read = group ? catalogueRead_.groups : catalogueRead_.workTypes;
    QHash<QString, QByteArray> &shown = group ? catalogueRead_.groupsShown : catalogueRead_.workTypesShown;
    // A rename not answered (138) and learned as the window moved on (a new job, another job) left
    // its entry at a version its own write made, which the catalogue never read: read it now. One
    // still not learned is learned by this press, with the version it left.
    if (renameUnknown_ && !renamePress_.pending() && !renamed_.second.isEmpty())
        if (!RunOrShowError([&] {
                if (const std::optional<StoredEntryName> now = ReadEntryName(db, renamed_.first, renamed_.second)) {
                    (renamed_.first ? catalogueRead_.groups : catalogueRead_.workTypes).note({{renamed_.second, now->version}});
                    (renamed_.first ? catalogueRead_.groupsShown : catalogueRead_.workTypesShown).insert(renamed_.second, now->shown());
                }
            }))
            return;
    renameUnknown_ = false;
    renamed_ = {group, no};
    try {
        const bool sent = renamePress_.run(db, [&](PressRows &c) {
            return group ? RenameGroup(db, no, item->text(), catalogueRead_, app.login.UserCode, c)
                         : RenameWorkType(db, no, item->text(), catalogueRead_, app.login.UserCode, c);
        });
        if (!sent) refuse();
    } catch (const QvError &e) {
        // Not answered (138): the name stays as pressed, its press held until it is learned.
        if (e.number() == err::StoreOutcomeUnknown) {
            renameUnknown_ = true;
            ShowError(e);
            return;
        }
        const QSignalBlocker block(list);
        // Saved at another desk since it was read (140): the clerk keeping his screen keeps the
        // name he typed; any other refusal puts the name read back.
        if (e.number() != err::RecordChangedElsewhere) item->setText(editingLabel_);
        if (!ShowErrorOfferingReload(e)) return;
        // Read again: the entry as another desk left it, and the version its next rename claims.
        RunOrShowError([&] {
            if (const std::optional<StoredEntryName> now = ReadEntryName(db, group, no)) {
                const int count = [&] {
                    for (const GroupEntry &g : catalogue_) {
                        if (group && g.no == no) return g.count;
                        for (const WorkTypeEntry &w : g.workTypes)
                            if (!group && w.no == no) return w.count;
                    }
                    return 0;
                }();
                item->setText(CatalogueLabel(now->name, count));
                read.note({{no, now->version}});
                shown.insert(no, now->shown());
            }
        });
    }
}

void frmMain::closeEvent(QCloseEvent *event) {
    // The job window closes only with the main window.
    if (parentWidget() && parentWidget()->isVisible()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

// --- the item grid -------------------------------------------------------------------------

void frmMain::priceGridPressed(int row) {
    ws_.PopupRow = row;
    workTypeKey_ = ws_.itemInput(row).itemCode.left(6);
}

void frmMain::setPopupCaptions() {
    const QString n = QString::number(ws_.PopupRow);
    ui->mnuPopCalcSelect->setText(QStringLiteral("คำนวณราคาเฉพาะรายการที่ ") + n);
    ui->mnuPopCalcDetail->setText(QStringLiteral("รายละเอียดการคำนวณวัสดุรายการที่ ") + n);
    ui->mnuPopCalcEdit->setText(QStringLiteral("แก้ไขรายการที่ ") + n);
    ui->mnuPopHandOver->setText(QStringLiteral("ส่งมอบงานรายการที่ ") + n);
    ui->mnuPopSelectEdit->setText(QStringLiteral("แก้ไขสเปควัสดุเฉพาะรายการที่ ") + n);
    ui->mnuPopDelete->setText(QStringLiteral("ลบรายการที่ ") + n);
}

void frmMain::priceGridRightClick(const QPoint &global) {
    if (!ws_.hasItems()) return;
    setPopupCaptions();
    ui->mnuPopup->popup(global);
}

void frmMain::priceCellEdited(int row, int col, const QString &after) {
    // A value the row's domain refuses raises its message: the grid shows it and keeps the edit.
    CommitPriceCellEdit(ws_, row, col, after);
}

void frmMain::supplyCellEdited(int row, int col, const QString &after) {
    if (col != SupplyCol::Price) return;
    RunOrShowError([&] {
        ws_.lists.setAluminiumPrice(row, after, App::instance().login.DataDbName);
    });
}

void frmMain::fillSuppliers(int page) {
    QComboBox *names = nullptr, *numbers = nullptr;
    switch (page) {
    case 1: names = ui->cboPartner_0; numbers = ui->cboPartner_1; break;
    case 2: names = ui->cboPPartner_0; numbers = ui->cboPPartner_1; break;
    case 3: names = ui->cboGPartner_0; numbers = ui->cboGPartner_1; break;
    default: return;
    }
    names->clear();
    numbers->clear();
    RunOrShowError([&] {
        for (const SupplierEntry &s : LoadSuppliers(App::instance().login.DataDbName)) {
            names->addItem(s.name);
            numbers->addItem(QString::number(s.no));
        }
    });
    names->setCurrentIndex(-1);
    numbers->setCurrentIndex(-1);
}

// --- runs ----------------------------------------------------------------------------------

engine::RunSettings frmMain::runSettings() const {
    const App &app = App::instance();
    return engine::RunSettings::from(app.login, app.settings);
}

RunFeedback frmMain::feedback() {
    RunFeedback f;
    f.progress = ProgressOn(ui->pgbMain, ui->lblMain);
    f.done = [this] { runFinished(); };
    return f;
}

void frmMain::runFinished() {
    ui->pgbMain->hide();
    ui->lblMain->hide();
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

// The runs price with the cost adjustment as its box's kind reads it: "7.5" or "150" is refused
// at the box with its message, never priced as its whole part.
bool frmMain::commitUpCost() {
    return RunOrShowError([&] {
        const TypedValue v = ReadBox(ui->txtUpCost);
        ws_.setUpCost(v.value, ui->txtUpCost->text());
    });
}

bool frmMain::upCostReads() { return commitUpCost(); }

void frmMain::priceRun() {
    ui->mfgPrice->commitEditor();
    if (!upCostReads()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        const PriceRunResult r = PriceRun(ws_, runSettings(), ui->chkReCalc->isChecked(), feedback());
        if (r.untickRecalc) ui->chkReCalc->setChecked(false);
    } catch (const QvError &e) {
        runFinished();
        ShowError(e);
    }
    runFinished();
}

void frmMain::popCalcSelect() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        const PriceRunResult r =
            PriceOneRow(ws_, runSettings(), ws_.PopupRow, ui->chkReCalc->isChecked(), feedback());
        if (r.untickRecalc) ui->chkReCalc->setChecked(false);
    } catch (const QvError &e) {
        runFinished();
        ShowError(e);
    }
    runFinished();
}

void frmMain::supplyRun() {
    ui->mfgPrice->commitEditor();
    if (!upCostReads()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        MaterialRun(ws_, runSettings(), feedback());
    } catch (const QvError &e) {
        runFinished();
        ShowError(e);
    }
    runFinished();
    for (GridView *v : {ui->mfgSupply, ui->mfgParts, ui->mfgGlass}) v->applyColumnLook();
}

void frmMain::cutRun() {
    ui->mfgPrice->commitEditor();
    if (!upCostReads()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        CutRun(ws_, runSettings(), feedback());
    } catch (const QvError &e) {
        runFinished();
        ShowError(e);
    }
    runFinished();
    ui->mfgCut->applyColumnLook();
}

// --- item pop-up ---------------------------------------------------------------------------

void frmMain::popDelete() {
    ui->mfgPrice->cancelEditor();
    DeleteItemRow(ws_, ws_.PopupRow);
}

// --- the job file --------------------------------------------------------------------------

bool frmMain::mayDropJob() {
    // A save whose outcome was unknown (message 138) may be stored: asked first, so that a stored
    // job is shown stored, never offered to drop as one not saved.
    // So is a price typed in the material list whose save met 138. While the server cannot say
    // (138 told), the job stays on screen.
    if (!SettlePresses(this)) return false;
    if (!ws_.hasUnsavedChanges() || !ws_.hasItems()) return true;
    return Prompt::current().askToDrop(QStringLiteral("งานปัจจุบันยังไม่ได้บันทึก ต้องการละทิ้งการแก้ไขหรือไม่ ?"),
                                      QStringLiteral("ยังไม่ได้บันทึกข้อมูล"));
}

void frmMain::endProgram() {
    RunOrShowError([&] {
        MarkOffline(App::instance().login.UserCode);
    });  // the program ends all the same
    App::quit();
}

void frmMain::fileNew() {
    if (!mayDropJob()) return;
    ui->mfgPrice->cancelEditor();
    ws_.NewJob();
    setWindowTitle(App::instance().login.AppTitleText);
}

bool frmMain::openStoredJob(int jobNo, const QString &listedAs) {
    const App &app = App::instance();
    ui->mfgPrice->cancelEditor();
    // A job that does not open leaves the one in the window as it was.
    return RunOrShowError([&] {
        const QString title =
            OpenJob(ws_, app.login.DataDbName, jobNo, app.login.LengthMultiplierX, app.login.AppTitleText, listedAs);
        setWindowTitle(title);
        ui->txtUpCost->setText(ws_.UpCostText);
    });
}

void frmMain::fileOpen() {
    // A save of the job on screen whose outcome is not known is learned before the folder is
    // opened, as before any other job takes its place; while the server cannot say (138 told), the
    // job stays on screen and the folder is not opened.
    if (!SettlePresses(this)) return;
    ws_.SpecIndexString = SpecIndexAfterNew;
    frmCustomer::pickJob(this, QStringLiteral("เปิดแฟ้มข้อมูล"), QString(), ReopenInJobWindow(*this));
}

SaveContext frmMain::saveContext() const {
    const App &app = App::instance();
    SaveContext ctx;
    ctx.companyDb = app.login.DataDbName;
    ctx.lengthMultiplierX = app.login.LengthMultiplierX;
    ctx.userDisplayName = app.login.AccountDisplayName;
    ctx.login = app.login.UserCode;
    ctx.buddhist = app.settings.buddhistCalendar();
    ctx.appTitle = app.login.AppTitleText;
    return ctx;
}

void frmMain::saveJob(bool asNew) {
    App &app = App::instance();
    ui->mfgPrice->commitEditor();
    // A cost adjustment its kind refuses is never stored cut to its whole part.
    if (!commitUpCost()) return;
    RunOrShowError([&] {
        const SaveContext ctx = saveContext();
        if (asNew) {
            // Save as is a new press: a press of this job not known stored is settled first.
            QString settled;
            const bool goOn = SettleBeforeSaveAs(ws_, ctx, settled);
            if (!settled.isEmpty()) setWindowTitle(settled);
            if (!goOn) return;
            app.job.JobMode = QStringLiteral("NS");
        }
        if (CheckSave(ws_) != SaveOutcome::Saved) return;
        SaveResult result;
        if (const FirstSaveDetails *again = IsFirstSave(app.job.JobMode) ? PendingFirstSave(ws_) : nullptr) {
            // The first save met message 138: this is that press again, with the customer and name
            // it was pressed with. Asking them again would ask for answers the job found stored
            // never takes.
            result = SaveFirst(ws_, ctx, *again);
        } else if (IsFirstSave(app.job.JobMode)) {
            // Only a job name confirmed in this choice stores the job.
            const auto choice = frmCustomer::chooseForSave(this);
            if (!choice || choice->customerId.isEmpty()) return;
            FirstSaveDetails details;
            details.customerId = choice->customerId;
            details.jobName = app.job.JobName;
            details.comment = choice->comment;
            details.produceFlag = choice->produceFlag;
            result = SaveFirst(ws_, ctx, details);
        } else {
            result = SaveLater(ws_, ctx);
        }
        if (result.outcome == SaveOutcome::Saved && !result.caption.isEmpty()) setWindowTitle(result.caption);
        if (result.outcome == SaveOutcome::Changed) offerAfterChangedElsewhere();
        if (result.outcome == SaveOutcome::Gone) offerToSaveAsNew(errorText(err::RecordNotFound).title);
    });
}

void frmMain::offerAfterChangedElsewhere() {
    // The job on screen was refused because another desk saved the job since: the clerk either
    // takes up what is stored now, or keeps this work as a job of its own.
    if (AskToReload()) {
        openStoredJob(App::instance().job.JobNo, App::instance().job.JobDocNo + QLatin1Char(' ') + App::instance().job.JobName);
        return;
    }
    offerToSaveAsNew(errorText(err::RecordChangedElsewhere).title);
}

void frmMain::offerToSaveAsNew(const QString &title) {
    // The question every window holding a record's work asks, No preset: a reflex Enter stores no
    // second job.
    if (AskToSaveAsNew(QStringLiteral("งาน"), title)) saveJob(true);
}

void frmMain::exitProgram() {
    if (!mayDropJob()) return;
    endProgram();
}

void frmMain::languageChoice() { frmLanguage::openLanguageChoice(this, caption(QStringLiteral("mnuDataLanguage"))); }

}  // namespace qv

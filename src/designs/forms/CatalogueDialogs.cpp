#include "designs/forms/CatalogueDialogs.h"
#include "base/RecordVersion.h"
#include <QApplication>
#include "base/Errors.h"
#include "base/KeyHelpers.h"
#include "base/Maintainer.h"
#include "base/Numeric.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "base/forms/NumberBox.h"
#include "base/forms/PictureBox.h"
#include "base/Press.h"
#include "base/forms/ShowModal.h"
#include "catalogue/TargetDatabases.h"
#include "designs/CatalogueEntries.h"
#include "designs/forms/PictureChoice.h"
#include "ui_frmAddBrand.h"
#include "ui_frmChgImage.h"
#include "ui_frmGroupSort.h"
#include "base/forms/RunProgress.h"

namespace qv {

namespace {

constexpr int kCatalogueSaved = 125;

Qt::WindowFlags dialogFlags() { return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint; }

catalogue::ReplayOptions progressTo(QProgressBar *bar, QLabel *label)
{
    catalogue::ReplayOptions o;
    o.progressWord = QStringLiteral("กำลังบันทึก (");
    o.showSavedMessage = false;
    o.progress = ProgressOn(bar, label);
    return o;
}

QStringList targets()
{
    const App &app = App::instance();
    return catalogue::TargetDatabases(app.login, MaintainerLogin(app.settings));
}

}  // namespace

// --- frmAddBrand -------------------------------------------------------------------------------

frmAddBrand::frmAddBrand(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmAddBrand>())
{
    ui->setupUi(this);
    setWindowFlags(dialogFlags());
    designs::OnPictureClick(ui->picBrand, [this] { choosePicture(); });
    connect(ui->cboJobType_0, qOverload<int>(&QComboBox::activated), ui->cboJobType_1, &QComboBox::setCurrentIndex);
    ConnectSavePress(ui->OKButton, [this] { save(); });
    // A press left unfinished (message 138, a Retry/Cancel box cancelled) and found stored in
    // every company as the window closes is the entry added: the clerk is told so, never left to
    // add it a second time.
    HoldPress(this, press_, GroupLeaving{targets, {}, [](const QStringList &) { ShowError(kCatalogueSaved); },
                             [this] { save(); }});
}

frmAddBrand::~frmAddBrand() = default;

void frmAddBrand::load(const QString &mode)
{
    mode_ = mode;
    const bool group = mode == QLatin1String("g");
    ui->Label1_1->setEnabled(!group);
    ui->cboJobType_0->setEnabled(!group);
    ui->Label3->setEnabled(group);
    ui->cboThickSet->setEnabled(group);
    if (!group) ui->Label1_0->setText(QStringLiteral("ชื่อรูปแบบ :"));
    if (mode.startsWith(QLatin1Char('d'))) {
        ui->cboJobType_0->addItem(QStringLiteral("กรุณาเลือกประเภทแบบงาน"));
        ui->cboJobType_1->addItem(QStringLiteral("xxx"));
        RunOrShowError([&] {
            for (const designs::JobTypeEntry &t : designs::JobTypes(App::instance().login.DataDbName)) {
                ui->cboJobType_0->addItem(t.name);
                ui->cboJobType_1->addItem(t.code);
            }
        });
        ui->cboJobType_0->setCurrentIndex(0);
        ui->cboJobType_1->setCurrentIndex(0);
    }
    ui->cboThickSet->addItems({QStringLiteral("ความหนาทั่วไป"), QStringLiteral("ความหนา System หรือ Series")});
    ui->cboThickSet->setCurrentIndex(0);
}

void frmAddBrand::choosePicture()
{
    const designs::ChosenPicture c = designs::ChoosePictureFile(
        mode_ == QLatin1String("g") ? QStringLiteral("เลือกขนาดรูปภาพ (96x96 Pixcel)") : QStringLiteral("เลือกขนาดรูปภาพ (121x93 Pixcel)"),
        QStringLiteral("Pictures (*.bmp *.jpg)"));
    if (c.bytes.isNull()) return;
    picture_ = c.bytes;
    ShowPicture(ui->picBrand, c.image);
}

bool frmAddBrand::save()
{
    const bool group = mode_ == QLatin1String("g");
    if (!group && ui->cboJobType_0->currentIndex() <= 0) {
        ShowError(126);
        ui->cboJobType_0->setFocus();
        return false;
    }
    const QString name = ui->txtBrandName->text();
    const QString thickSet = QString::number(std::max(0, ui->cboThickSet->currentIndex()));
    const QString jobType = ui->cboJobType_1->itemText(ui->cboJobType_0->currentIndex());
    // The same entry an earlier press stored in some companies only is finished under its key,
    // never added a second time there.
    if (!PressOverPartWay(press_, [&] {
            return group ? designs::CatalogueGroupPartWay(targets(), name, thickSet)
                         : designs::WorkTypePartWay(targets(), mode_.mid(1), jobType, name);
        }))
        return false;
    QString key;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        auto options = progressTo(ui->prgAddBrand, ui->Label2);
        options.drawOver = catalogue::DrawDatabases(App::instance().login);
        key = press_.run(App::instance().login.DataDbName, [&](PressTurns &turns) {
            return group ? designs::AddCatalogueGroup(targets(), name, thickSet, picture_, options, &turns)
                         : designs::AddWorkType(targets(), mode_.mid(1), jobType, name, picture_, options, &turns);
        });
    } catch (const QvError &e) {
        QApplication::restoreOverrideCursor();
        ShowError(e);
        return false;
    }
    QApplication::restoreOverrideCursor();
    ui->prgAddBrand->hide();
    ui->Label2->hide();
    if (key.isEmpty()) return false;
    accept();
    ShowError(kCatalogueSaved);
    return true;
}

int frmAddBrand::open(QWidget *parent, const QString &mode, const QString &caption)
{
    frmAddBrand d(parent);
    d.load(mode);
    if (!caption.isEmpty()) d.setWindowTitle(caption);
    return ShowModal(&d);
}

// --- frmChgImage -------------------------------------------------------------------------------

frmChgImage::frmChgImage(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmChgImage>())
{
    ui->setupUi(this);
    setWindowFlags(dialogFlags());
    connect(ui->cmdImgSelect, &QPushButton::clicked, this, &frmChgImage::choosePicture);
    ConnectSavePress(ui->OKButton, [this] { save(); });
    // A picture whose press was left unfinished (message 138, a Retry/Cancel box cancelled) is
    // learned before the window lets it go: found stored in every company, the clerk is told it is
    // saved, never left to choose it again; still not known, the window stays with it.
    HoldPress(this, press_, GroupLeaving{targets,
                                         [this] {
                                             const bool pressed = !press_.group().empty() || press_.group().unknownLeft();
                                             return pressed ? QStringList{key_} : QStringList();
                                         },
                                         [this](const QStringList &) {
                                             press_.drop();
                                             picture_.clear();
                                             ShowError(err::Saved);
                                         },
                                         [this] { save(); }});
}

frmChgImage::~frmChgImage() = default;

void frmChgImage::load(const QString &kind, const QString &key, std::optional<qint64> shown)
{
    kind_ = kind;
    key_ = key;
    // The entry in every company as it stands now: the save writes over none saved since.
    RunOrShowError([&] {
        read_ = designs::ReadCataloguePicture(targets(), kind, key);
        const QString own = App::instance().login.DataDbName;
        if (shown && read_.rows.contains(own))
            read_.rows[own].second = *shown;
    });
}

void frmChgImage::choosePicture()
{
    const designs::ChosenPicture c =
        designs::ChoosePictureFile(QStringLiteral("เลือกรูปภาพ (121x93 Pixcel)"), QStringLiteral("Pictures (*.bmp *.jpg)"));
    if (c.bytes.isNull()) return;
    picture_ = c.bytes;
    ShowPicture(ui->picShow, c.image);
}

bool frmChgImage::save()
{
    bool done = false;
    catalogue::LeftAlone left;
    bool changed = false;
    if (!RunOrShowError([&] {
        auto options = progressTo(ui->prgChgimg, ui->lblChgimg);
        options.withRetry = false;
        try {
            done = press_.run(App::instance().login.DataDbName, [&](PressTurns &turns) {
                return designs::ReplaceCataloguePicture(targets(), App::instance().login.DataDbName, kind_, key_, picture_, options,
                                                        read_, App::instance().login.UserCode, &left, &turns);
            });
        } catch (const QvError &e) {
            if (e.number() != err::RecordChangedElsewhere) throw;
            changed = true;
            // Another desk's picture or name saved since: read again on the clerk's Yes (the picture
            // chosen stays), so that the next press claims what stands now.
            if (ShowErrorOfferingReload(e)) read_ = designs::ReadCataloguePicture(targets(), kind_, key_);
        }
    }) || changed) {
        ui->prgChgimg->hide();
        ui->lblChgimg->hide();
        return false;
    }
    ui->prgChgimg->hide();
    ui->lblChgimg->hide();
    if (!done) return false;
    // Stored everywhere: nothing of it is left to learn as the window closes.
    press_.drop();
    picture_.clear();
    if (read_.leftIn.contains(App::instance().login.DataDbName))
        versionLeft_ = read_.leftIn.value(App::instance().login.DataDbName);
    accept();
    catalogue::ShowSavedNaming(left);
    return true;
}

int frmChgImage::open(QWidget *parent, const QString &kind, const QString &key, const QString &caption, qint64 *shown)
{
    frmChgImage d(parent);
    d.load(kind, key, shown ? std::optional<qint64>(*shown) : std::nullopt);
    if (!caption.isEmpty()) d.setWindowTitle(caption);
    const int result = ShowModal(&d);
    // The opener's own later save of the entry (a rename) claims what this save left.
    if (shown && d.versionLeft()) *shown = *d.versionLeft();
    return result;
}

// --- frmGroupSort ------------------------------------------------------------------------------

frmGroupSort::frmGroupSort(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmGroupSort>())
{
    ui->setupUi(this);
    // A press of these rows whose outcome was not known is learned before the window lets them go.
    HoldPress(this, press_);
    setWindowFlags(dialogFlags());
    grid_.setEditable([this](int row, int col) { return row >= 1 && col == 0 && !grid_.text(row, 2).isEmpty(); });
    ui->mfgSort->setGrid(&grid_);
    ui->mfgSort->setEditableRange(0, 0);
    static const QString orderKind = QStringLiteral("whole");
    ui->mfgSort->setNumberColumn(0, ui->txtSort, orderKind);
    // The order is read here, once, as it is typed, and the save is handed that number ("1,200"
    // is 1200). An order emptied and left by the mouse is refused as Enter refuses it: no update
    // with an empty number.
    connect(ui->mfgSort, &GridView::cellEdited, this, [this](int row, int, const QString &, const QString &after) {
        if (!RunOrShowError([&] {
                const TypedValue order = ReadDeclared(orderKind, after, grid_.text(0, 0).simplified());
                typed_[grid_.text(row, 2).toLongLong()] = qint64(order.exact.units);
            }))
            ui->mfgSort->refuseEdit();
    });
    ConnectSavePress(ui->OKButton, [this] { save(); });
}

frmGroupSort::~frmGroupSort() = default;

void frmGroupSort::load(const QString &kind)
{
    kind_ = kind;
    // An order whose save met message 138 is learned before the list is read anew; while the
    // server cannot say (138 told), the list on screen stays.
    if (!SettlePresses(this)) return;
    RunOrShowError([&] {
        designs::FillOrderGrid(grid_, App::instance().login.DataDbName, kind, &read_);
        typed_.clear();
        press_.drop();
    });
    ui->mfgSort->applyColumnLook();
}

bool frmGroupSort::save()
{
    if (!ui->mfgSort->commitEditor())
        return false;
    try {
        press_.run(App::instance().login.DataDbName, [&](PressRows &c) {
            return designs::SaveCatalogueOrder(App::instance().login.DataDbName, kind_, typed_, read_,
                                               App::instance().login.UserCode, c);
        });
    } catch (const QvError &e) {
        // An order saved at another desk since: nothing stored; the list read again when asked.
        if (ShowErrorOfferingReload(e)) load(kind_);
        return false;
    }
    accept();
    ShowError(kCatalogueSaved);
    return true;
}

int frmGroupSort::open(QWidget *parent, const QString &kind, const QString &caption)
{
    frmGroupSort d(parent);
    d.load(kind);
    if (!caption.isEmpty()) d.setWindowTitle(caption);
    return ShowModal(&d);
}

}  // namespace qv

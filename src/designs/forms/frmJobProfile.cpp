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
#include "base/forms/SaveAsNew.h"
#include "base/Errors.h"
#include "base/KeyHelpers.h"
#include "base/Maintainer.h"
#include "base/Numeric.h"
#include "base/Prompt.h"
#include "base/RecordVersion.h"
#include "base/SharedState.h"
#include "base/forms/EntryKeys.h"
#include "base/forms/NumberBox.h"
#include "base/forms/PictureBox.h"
#include "base/Press.h"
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
#include "base/forms/RunProgress.h"
#include "designs/forms/JobProfileWidgets.h"

namespace qv {

using namespace jobprofile;

frmJobProfile::frmJobProfile(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmJobProfile>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    reserveCaptionWidths();
    designs::LayoutDesignGrid(grid_);
    designs::ClearDesignGrid(grid_);
    ui->mfgProduce->setGrid(&grid_);
    ui->mfgProduce->applyColumnLook();
    FitHeaderCaptions(ui->mfgProduce);
    grid_.setEditable([this](int row, int col) {
        return row >= 1 && designs::DesignRowCount(grid_) > 0 && designs::IsDesignCellEditable(col);
    });
    ui->mfgProduce->setColumnEditor(8, ui->txtEdit_1);
    ui->mfgProduce->setColumnEditor(9, ui->cboListEdit);
    for (int c : {11, 17}) ui->mfgProduce->setColumnEditor(c, ui->cboMatch);
    for (int c : {20, 23}) ui->mfgProduce->setColumnEditor(c, ui->cboMatch1);
    // The rule amounts are lengths in the login's unit or factors, as the row's operator says: a
    // plain number of up to four decimals; the counts are whole.
    for (int c : {12, 18, 24}) ui->mfgProduce->setNumberColumn(c, ui->txtEdit_0, QStringLiteral("rate:0-99999999.9999"));
    for (int c : {21, 25, 44}) ui->mfgProduce->setNumberColumn(c, ui->txtEdit_2, QStringLiteral("whole"));
    ui->mfgProduce->setColumnEditor(26, ui->cboCorner);
    connect(ui->mfgProduce, &GridView::cellEdited, this, [this](int row, int col, const QString &before, const QString &) {
        RunOrShowError([&] {
            designs::ApplyDesignCellEdit(grid_, row, col, before);
        });
    });

    connect(ui->cboJobName, qOverload<int>(&QComboBox::activated), this, &frmJobProfile::openDesignAt);
    ui->mfgProduce->viewport()->installEventFilter(this);
    // The drag outline lies over the grid's rows (not in the window's layout).
    ui->lblMove->setParent(ui->mfgProduce->viewport());
    ui->lblMove->setAttribute(Qt::WA_TransparentForMouseEvents);
    ui->lblMove->setStyleSheet(QStringLiteral("border: 2px dotted black; background: transparent;"));
    ui->lblMove->hide();
    connect(ui->mfgProduce, &GridView::rightClicked, this, [this](int row, int, const QPoint &global) { popUpRowMenu(row, global); });
    ConnectSavePress(ui->cmdSave, [this] { save(); });
    ConnectSavePress(ui->OKButton, [this] { addPiece(); });
    connect(ui->cmdPicture, &QPushButton::clicked, this, &frmJobProfile::choosePicture);
    connect(ui->cmdComment, &QPushButton::clicked, this, &frmJobProfile::showComment);
    designs::OnPictureClick(ui->picReg, [this] { showImages(); });
    auto *copy = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), this);
    copy->setContext(Qt::WindowShortcut);
    connect(copy, &QShortcut::activated, this, &frmJobProfile::copyKey);
    // The pricing defaults take what the pricing-defaults window's columns take (mk_3 ... mk_7).
    int makerCol = 3;
    for (QLineEdit *box : {ui->txtProcess, ui->txtInstall, ui->txtOther, ui->txtFee, ui->txtProfit}) {
        DeclareKind(box, designs::MakerColumnKind(makerCol++));
        connect(box, &QLineEdit::editingFinished, this, [this, box] { pricingLostFocus(box); });
    }
    for (int i : {0, 1, 2, 3, 6, 8, 9})
        connect(section(i), qOverload<int>(&QComboBox::activated), this, [this, i] { sectionChosen(i); });
    connect(ui->cboOption_0, qOverload<int>(&QComboBox::activated), this, [this] { optionChosen(true); });
    connect(ui->cboFixThick_0, qOverload<int>(&QComboBox::activated), this, [this] { thickChosen(); });
    // The rule boxes take only their operators and digits; Enter moves on (not in txtWinCalc).
    const std::pair<QLineEdit *, const char *> rules[] = {
        {ui->txtCut_0, "+-*/0123456789."}, {ui->txtCut_1, "+-*/0123456789."}, {ui->txtCut_2, "+-*/=0123456789."},
        {ui->txtCut_3, "*/0123456789"},    {ui->txtGlsExtend, "/123456789"},  {ui->txtWinCalc, ""}};
    for (const auto &[box, allowed] : rules) {
        if (*allowed)  // the weight count is a number: its reader judges it, no key is dropped
            AllowKeys(box, QString::fromLatin1(allowed));
        box->setAlignment(Qt::AlignCenter);
        if (box != ui->txtWinCalc) {
            EnterMovesFocus(box);
            box->installEventFilter(this);
        }
    }
    // ";" and "|" would split a stored record: the code box refuses them as they are typed.
    connect(ui->txtCode, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (!engine::isStorableFieldText(t)) {
            QString clean = t;
            clean.remove(QLatin1Char(';')).remove(QLatin1Char('|'));
            ui->txtCode->setText(clean);
            ShowError(err::InvalidValue);
        }
    });
    // A design whose save stopped part way (message 138, a Retry/Cancel box cancelled) and is found
    // stored in every company as the editor closes is saved: the designer is told so, never left to
    // draw it a second time. Found in some companies only, a new design or an edit alike, he is
    // asked to finish it in the others or told where it stands: the group would otherwise price
    // the design two ways without a word.
    HoldPress(this, press_, GroupLeaving{[] { return catalogue::TargetDatabases(App::instance().login, MaintainerLogin(App::instance().settings)); },
        [this] {
            const auto &turns = press_.group();
            return !partWayId_.isEmpty() ? QStringList{partWayId_} : turns.drawn() ? QStringList{turns.key()} : QStringList();
        },
        [this](const QStringList &) {
            partWayId_.clear();
            ShowError(err::Saved);
        },
        [this] { save(); },
        [this](const QStringList &companies, const QStringList &keys) {
            StandingPartWay out;
            for (const QString &db : companies)
                (press_.group().holds(db, keys.value(0)) ? out.holding : out.missing) << db;
            if (!partWayId_.isEmpty()) out.edited = {partWayCode_};
            return out;
        }});
}

void frmJobProfile::reserveCaptionWidths()
{
    // Captions that change while composing (the material kind's words, the edit button's row
    // number, the save's progress) get the room of their longest text from the start, so the
    // window keeps its width.
    const QString unit = App::instance().login.LengthUnitLabel + QLatin1Char(')');
    auto reserve = [](QWidget *w, const QStringList &captions) {
        auto *label = qobject_cast<QLabel *>(w);
        auto *button = qobject_cast<QAbstractButton *>(w);
        const QString kept = label ? label->text() : button->text();
        int widest = 0;
        for (const QString &c : captions) {
            if (label) label->setText(c);
            else button->setText(c);
            widest = std::max(widest, w->sizeHint().width());
        }
        if (label) label->setText(kept);
        else button->setText(kept);
        w->setMinimumWidth(widest);
    };
    reserve(ui->Label1_0, {QStringLiteral("วัสดุ :"), QStringLiteral("แปรรูป :"), QStringLiteral("วัสดุหลัก :")});
    reserve(ui->Label1_2, {QStringLiteral("เผื่อระยะ(") + unit, QStringLiteral("แนวนอน(") + unit, QStringLiteral("เผื่อรยะะ(") + unit});
    reserve(ui->Label1_4, {QStringLiteral("แบ่ง/เพิ่ม/ลด"), QStringLiteral("แนวตั้ง(") + unit});
    reserve(ui->Label1_6, {QStringLiteral("ตำแหน่ง :"), QStringLiteral("ชนิด :")});
    reserve(ui->Label1_17, {QStringLiteral("ตัวเลือกบานสูง :"), QStringLiteral("เลือกใช้ :"), QStringLiteral("ตัวเลือกอุปกรณ์ :")});
    reserve(ui->OKButton, {QStringLiteral("เพิ่มรายการ"), QStringLiteral("ปรับปรุงรายการที่ 999")});
    reserve(ui->lblProgress, {QStringLiteral("กำลังบันทึก (99999)......100 %")});
    for (QWidget *w : {static_cast<QWidget *>(ui->pgbProgress), static_cast<QWidget *>(ui->lblProgress)}) {
        QSizePolicy keep = w->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        w->setSizePolicy(keep);
    }
}

frmJobProfile::~frmJobProfile()
{
    UnhookMouseWheel(this);
}

QString frmJobProfile::designId() const { return ui->lblJobID->text(); }

void frmJobProfile::pricingLostFocus(QLineEdit *box)
{
    // A default its kind reads is shown with two decimals; anything else stays as typed for the
    // save to refuse, never rewritten as 0.
    if (const auto spec = DeclaredSpec(box))
        if (const auto v = ReadTyped(*spec, box->text()))
            box->setText(formatMoney(v->value));
}

void frmJobProfile::fillComposerLists()
{
    ui->cboMatch->addItems({QStringLiteral("ไม่ระบุ"), QStringLiteral("บวก"), QStringLiteral("ลบ"), QStringLiteral("คูณ"),
                            QStringLiteral("หาร")});
    ui->cboMatch1->addItems({QStringLiteral("เท่ากับ"), QStringLiteral("คูณ"), QStringLiteral("หาร")});
    ui->cboSection_0->addItems({QStringLiteral("เส้นอลูมิเนียม"), QStringLiteral("วัสดุอุปกรณ์"), QStringLiteral("กระจก"),
                                QStringLiteral("งานแปรรูปกระจก")});
    ui->cboSection_2->addItems({QStringLiteral("ตัด 90"), QStringLiteral("ตัด 45")});
    ui->cboSection_2->setCurrentIndex(0);
    ui->cboCorner->addItems({QStringLiteral("90"), QStringLiteral("45")});
    ui->cboSection_8->addItems({QStringLiteral("ชุดโครง"), QStringLiteral("ชุดบาน"), QStringLiteral("ทูโทน")});
    ui->cboSection_8->setCurrentIndex(0);
    setTag_ = QStringLiteral("F");
    handoff_.optionLabelTag = QStringLiteral("H");
    // The aluminium set-up runs once before the window shows.
    chooseSection(0, 0);
}

bool frmJobProfile::load(const Args &args)
{
    App &app = App::instance();
    mode_ = args.mode;
    jobType_ = args.jobTypeCode;
    const QString db = app.login.DataDbName;
    return RunOrShowError([&] {
        ui->chkNotify->setVisible(IsMaintainer(app.settings, app.login));
        ui->chkNotify->setChecked(true);
        loadDate_ = QDate::currentDate();
        clearDesignState();
        comment_.clear();
        ui->txtProcess->setText(pricingText(QStringLiteral("0")));
        ui->txtInstall->setText(pricingText(QStringLiteral("0")));
        ui->txtOther->setText(pricingText(QStringLiteral("0")));
        ui->txtFee->setText(pricingText(QStringLiteral("10")));
        ui->txtProfit->setText(pricingText(QStringLiteral("30")));
        // The pricing defaults are the labour-and-profit right's (code 6): a login denied it neither
        // sees nor changes them, and a design it adds takes the defaults.
        const bool pricing = !DecodeDenyList(app.login.RightsDenyList).contains(6);
        for (QLineEdit *box : {ui->txtProcess, ui->txtInstall, ui->txtOther, ui->txtFee, ui->txtProfit})
            box->setEnabled(pricing);
        for (QWidget *w : std::initializer_list<QWidget *>{ui->txtProcess, ui->txtInstall, ui->txtOther, ui->txtFee,
                                                          ui->txtProfit, ui->Label2_0, ui->Label2_1, ui->Label2_2,
                                                          ui->Label2_3, ui->Label2_4})
            w->setVisible(pricing);
        lists_ = designs::LoadDesignLists(db, jobType_);
        fillComposerLists();
        if (mode_ == QLatin1String("E")) {
            ui->txtName->hide();
            ui->cboJobName->show();
            for (QWidget *w : std::initializer_list<QWidget *>{ui->txtProcess, ui->txtInstall, ui->txtOther, ui->txtFee,
                                                              ui->txtProfit, ui->Label2_0, ui->Label2_1, ui->Label2_2,
                                                              ui->Label2_3, ui->Label2_4})
                w->setEnabled(false);
            listDesigns();
            // A work type without designs: the load ends here, without the wheel routing.
            if (ui->cboJobId->count() == 0) return;
        } else {
            ui->cboJobName->hide();
            showNextDesignNo();
        }
        hookWheel();
    });
}

void frmJobProfile::listDesigns()
{
    // The id and code lists stand beside the name list, row for row.
    const QSignalBlocker b1(ui->cboJobId), b2(ui->cboJobcode), b3(ui->cboJobName);
    const QList<designs::DesignHeader> listed = designs::DesignsOfWorkType(App::instance().login.DataDbName, jobType_);
    for (QComboBox *box : {ui->cboJobId, ui->cboJobcode, ui->cboJobName}) box->clear();
    for (const designs::DesignHeader &d : listed) {
        ui->cboJobId->addItem(d.id);
        ui->cboJobcode->addItem(d.code);
        ui->cboJobName->addItem(d.name);
    }
    ui->cboJobName->setCurrentIndex(-1);
    ui->cboJobName->setEditText(QString());
}

void frmJobProfile::showNextDesignNo()
{
    // The number the save would draw over the login's companies: a number a stopped publish
    // holds there is never shown for another design.
    const App &app = App::instance();
    nextDesignNo_ = designs::NewDesignNo(catalogue::ShownKeyDraws(app.login, MaintainerLogin(app.settings),
                                                                  designs::DesignDrawReads(jobType_)),
                                         jobType_);
    ui->lblJobID->setText(designs::DesignId(jobType_, nextDesignNo_));
}

void frmJobProfile::becomeNewDesign()
{
    // The design on screen was deleted at another desk: it leaves the list of the work type, and
    // the window holds the designer's work as a design not yet stored, as a new design does.
    const QString name = ui->cboJobName->currentText();
    const int gone = ui->cboJobId->currentIndex();
    if (gone >= 0) {
        const QSignalBlocker b1(ui->cboJobId), b2(ui->cboJobcode), b3(ui->cboJobName);
        ui->cboJobId->removeItem(gone);
        ui->cboJobcode->removeItem(gone);
        ui->cboJobName->removeItem(gone);
    }
    mode_ = QStringLiteral("A");
    ui->cboJobName->hide();
    ui->txtName->setText(name);
    ui->txtName->show();
    // The picture the window shows goes with the new design; the stored one is gone.
    if (designPicture_.isNull()) designPicture_ = openedImage_;
    opened_ = false;
    openedVersion_ = 0;
    openedVersions_.clear();
    origin_.clear();
    // A press of its own: nothing the refused save sent is this design's.
    press_.drop();
    partWayId_.clear();
    const bool pricing = !DecodeDenyList(App::instance().login.RightsDenyList).contains(6);
    for (QLineEdit *box : {ui->txtProcess, ui->txtInstall, ui->txtOther, ui->txtFee, ui->txtProfit}) box->setEnabled(pricing);
    showNextDesignNo();
}

int frmJobProfile::open(QWidget *parent, const Args &args)
{
    if (args.jobTypeCode.size() != 6) {
        ShowError(108);
        return QDialog::Rejected;
    }
    frmJobProfile w(parent);
    if (!w.load(args)) return QDialog::Rejected;
    if (!args.caption.isEmpty()) w.setWindowTitle(args.caption);
    // The job window stays out of reach while the editor is open.
    return ShowModal(&w);
}

void frmJobProfile::clearDesignState()
{
    // Pictures and row edits chosen for one design never go with another.
    designPicture_ = QByteArray();
    noticePicture_ = QByteArray();
    designPictureName_.clear();
    openedImage_ = QByteArray();
    bigPicture_ = QByteArray();
    horPicture_ = QByteArray();
    verPicture_ = QByteArray();
    origin_.clear();
    // The versions another design's saves left are no claim on this one.
    openedVersions_.clear();
    press_.drop();
    partWayId_.clear();
    ui->picReg->clear();
    rowEdit_ = designs::RowEditState();
    ui->OKButton->setText(QStringLiteral("เพิ่มรายการ"));
}

void frmJobProfile::openDesignAt(int index)
{
    if (mode_ != QLatin1String("E") || index < 0) return;
    // A save of the design on screen whose outcome is not known is learned before another design
    // is opened; while the server cannot say (138 told), the design on screen stays.
    if (!SettlePresses(this)) {
        ui->cboJobName->setCurrentIndex(ui->cboJobId->currentIndex());
        return;
    }
    App &app = App::instance();
    const QString id = ui->cboJobId->itemText(index);
    ui->cboJobId->setCurrentIndex(index);
    ui->cboJobcode->setCurrentIndex(index);
    clearDesignState();
    opened_ = false;
    ui->lblJobID->clear();
    designs::ClearDesignGrid(grid_);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        const designs::OpenedDesign d = designs::OpenDesign(
            app.login.DataDbName, id, designs::DesignLabel(ui->cboJobcode->itemText(index), ui->cboJobName->itemText(index)));
        designs::FillDesignGrid(grid_, d.records, d.ruleForm, app.login.LengthMultiplier, lists_,
                                designs::CatalogueMaterialNames(app.login.DataDbName));
        ShowPicture(ui->picReg, DecodePicture(d.image));
        openedImage_ = d.image;
        ui->lblJobID->setText(d.id);
        ui->txtCode->setText(d.code);
        ui->cboJobName->setEditText(d.name);
        comment_ = d.comment;
        openedVersion_ = d.version;
        // A save reaches every company of the maintainer's group: each copy is claimed at the
        // version it has now.
        openedVersions_ = designs::DesignVersions(catalogue::TargetDatabases(app.login, MaintainerLogin(app.settings)), id);
        origin_ = d.origin;
        opened_ = true;
        refreshReferenceLists();
    } catch (const RecordGone &e) {
        // Deleted at another desk since it was listed: named, then the list is read again, so it
        // offers the designs stored now and never the gone one a second time.
        designs::ClearDesignGrid(grid_);
        QApplication::restoreOverrideCursor();
        ShowError(e);
        RunOrShowError([&] { listDesigns(); });
        return;
    } catch (const QvError &e) {
        // An unreadable design does not open, so it cannot be saved over; a missing row other
        // than the design's own is a design that does not read.
        designs::ClearDesignGrid(grid_);
        QApplication::restoreOverrideCursor();
        if (e.number() == err::NoCurrentRow)
            ShowError(err::Subscript);
        else
            ShowError(e);
        return;
    }
    ui->mfgProduce->applyColumnLook();
    FitHeaderCaptions(ui->mfgProduce);
    QApplication::restoreOverrideCursor();
}

void frmJobProfile::copyKey()
{
    if (mode_ != QLatin1String("A")) return;
    const QString id = frmOpenJob::choose(this, jobType_);
    if (!id.isEmpty()) copyDesign(id);
}

void frmJobProfile::copyDesign(const QString &id)
{
    App &app = App::instance();
    try {
        const designs::OpenedDesign d = designs::OpenDesign(app.login.DataDbName, id);
        ShowPicture(ui->picReg, DecodePicture(d.image));
        comment_ = d.comment;
        designs::FillDesignGrid(grid_, d.records, d.ruleForm, app.login.LengthMultiplier, lists_,
                                designs::CatalogueMaterialNames(app.login.DataDbName));
        rowEdit_.editRow = 0;
        refreshReferenceLists();
    } catch (const QvError &) {
        // The copy shows no message; a design that cannot be read leaves no rows of another.
        designs::ClearDesignGrid(grid_);
    }
    ui->mfgProduce->applyColumnLook();
    FitHeaderCaptions(ui->mfgProduce);
}

void frmJobProfile::choosePicture()
{
    const designs::ChosenPicture c =
        designs::ChoosePictureFile(QStringLiteral("เลือกรูปภาพ (240x168 Pixcel)"), QStringLiteral("Pictures (*.bmp *.jpg)"));
    if (c.bytes.isNull()) return;
    ShowPicture(ui->picReg, c.image);
    designPicture_ = c.bytes;
    noticePicture_ = c.bytes;
    designPictureName_ = c.fileName;
}

void frmJobProfile::showComment()
{
    frmComment::showForEditing(this, designId(), comment_, bigPicture_);
}

void frmJobProfile::showImages() { frmImage::showForEditing(this, designId(), horPicture_, verPicture_); }

bool frmJobProfile::save()
{
    App &app = App::instance();
    designs::DesignSave s;
    s.addMode = mode_ != QLatin1String("E");
    s.jobTypeCode = jobType_;
    s.designId = s.addMode ? QString() : (opened_ ? ui->lblJobID->text() : QString());
    s.code = ui->txtCode->text();
    s.name = s.addMode ? ui->txtName->text() : ui->cboJobName->currentText();
    if (const int listed = ui->cboJobId->currentIndex(); !s.addMode && listed >= 0)
        s.listedAs = designs::DesignLabel(ui->cboJobcode->itemText(listed), ui->cboJobName->itemText(listed));
    s.comment = comment_;
    s.image = designPicture_;
    s.bigImage = bigPicture_;
    s.horImage = horPicture_;
    s.verImage = verPicture_;
    const QLineEdit *boxes[5] = {ui->txtProcess, ui->txtInstall, ui->txtOther, ui->txtFee, ui->txtProfit};
    // A refused percent is named at its box, and nothing is saved.
    if (!RunOrShowError([&] {
            for (int i = 0; i < 5; ++i) s.pricing[size_t(i)] = ReadBox(const_cast<QLineEdit *>(boxes[i])).value;
        }))
        return false;
    s.lengthMultiplier = app.login.LengthMultiplier;
    s.readDb = s.addMode ? QString() : app.login.DataDbName;
    s.readVersion = s.addMode ? 0 : openedVersion_;
    s.readVersions = s.addMode ? QHash<QString, qint64>() : openedVersions_;
    s.login = app.login.UserCode;
    s.origin = s.addMode ? QString() : origin_;

    const bool maintainer = IsMaintainer(app.settings, app.login);
    catalogue::ReplayOptions options;
    options.progressWord = QStringLiteral("กำลังบันทึก (");
    options.title = catalogue::ReplayOptions::Title::NumberLast;
    options.showSavedMessage = false;
    options.progress = ProgressOn(ui->pgbProgress, ui->lblProgress);
    const auto endProgress = [this] {
        QApplication::restoreOverrideCursor();
        ui->pgbProgress->hide();
        ui->lblProgress->hide();
    };
    designs::SaveOutcome out;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        if (!s.addMode && s.designId.isEmpty()) throw QvError(108, QStringLiteral("no design is open"));
        const QStringList targets = catalogue::TargetDatabases(app.login, MaintainerLogin(app.settings));
        options.drawOver = catalogue::DrawDatabases(app.login);
        out = press_.run(app.login.DataDbName, [&](PressTurns &turns) {
            s.press = &turns;
            return designs::SaveDesign(targets, s, grid_, options);
        });
        partWayId_ = s.addMode || out.completed ? QString() : s.designId;
        partWayCode_ = s.code;
        if (out.completed) {
            // Stored everywhere: the next save is a new press, whose stop part way must not find
            // this one's rows and take the design for stored everywhere. What it claims is the
            // version this save left in each company.
            for (const QString &db : targets)
                if (const auto left = press_.group().versionLeft(db, out.designId)) openedVersions_.insert(db, *left);
            press_.group().drop();
        }
    } catch (const RecordGone &e) {
        endProgress();
        // Deleted at another desk since it was opened: the designer's work may be kept as a new
        // design of the work type, saved the way a new design is.
        bool saved = false;
        if (s.addMode) ShowError(e);
        else OfferToSaveAsNew(e, QStringLiteral("แบบงาน"), [this] { becomeNewDesign(); }, [&] { saved = save(); });
        return saved;
    } catch (const QvError &e) {
        endProgress();
        ShowError(e);
        return false;
    }
    endProgress();
    if (out.changedElsewhere) {
        // Saved at another desk since it was opened (the message named who and when): the
        // designer may take up the design as stored now.
        if (AskToReload()) openDesignAt(ui->cboJobId->currentIndex());
        return false;
    }
    if (!out.completed) {
        // Stopped part way: the window stays in add mode and the next save finishes this design
        // under the same id where it is missing.
        if (s.addMode && out.designNo > 0) ui->lblJobID->setText(out.designId);
        // The designer learns which companies lack the design and that saving again finishes it.
        if (!out.missing.isEmpty())
            Prompt::current().message(designs::StoppedPublishText(out.designId, out.missing), errorText(err::Saved).title,
                                      Prompt::Icon::Information);
        return false;
    }
    bigPicture_ = horPicture_ = verPicture_ = QByteArray();
    if (maintainer && ui->chkNotify->isChecked()) {
        const QString text = designs::DesignNoticeText(s.addMode, loadDate_, app.settings.buddhistCalendar(), out.makerId, s.code, s.name);
        designs::SendDesignNotice(app.settings, text, noticePicture_, designPictureName_);
        noticePicture_ = QByteArray();
    }
    if (s.addMode) {
        // The new design stays open in edit mode.
        mode_ = QStringLiteral("E");
        ui->lblJobID->setText(out.designId);
        ui->cboJobId->addItem(out.designId);
        ui->cboJobcode->addItem(s.code);
        ui->cboJobName->addItem(s.name);
        ui->cboJobId->setCurrentIndex(ui->cboJobId->count() - 1);
        ui->txtName->hide();
        ui->cboJobName->show();
        ui->cboJobName->setCurrentIndex(ui->cboJobName->count() - 1);
        opened_ = true;
        origin_ = out.origin;
        designPicture_ = QByteArray();
        // The version the new design was made with (the moment it was made), as an edit reads it.
        openedVersion_ = 0;
        RunOrShowError([&] { openedVersion_ = ReadRecordVersion(app.login.DataDbName, QStringLiteral("jobitem"), out.designId); });
    } else {
        designPicture_ = QByteArray();
        openedVersion_ = out.version;
        // The list shows the design as it is stored now, a renamed one under its new code and name.
        if (const int listed = ui->cboJobId->currentIndex(); listed >= 0) {
            const QSignalBlocker b1(ui->cboJobcode), b2(ui->cboJobName);
            ui->cboJobcode->setItemText(listed, s.code);
            ui->cboJobName->setItemText(listed, s.name);
        }
    }
    if (out.skipped.isEmpty() && out.foreign.isEmpty()) {
        ShowError(err::Saved);
    } else {
        // Saved in the other companies: the message names those that lack the design and those
        // holding another design under its id, which were left as they were.
        const ErrorText saved = errorText(err::Saved);
        QString text = saved.message;
        for (const QString &more : {designs::SkippedCompaniesText(out.skipped), designs::ForeignDesignText(out.designId, out.foreign)})
            if (!more.isEmpty()) text += QLatin1Char('\n') + more;
        Prompt::current().message(text, saved.title, Prompt::Icon::Information);
    }
    return true;
}

void frmJobProfile::refreshReferenceLists(bool withEditorList)
{
    const QStringList refs = designs::ReferenceList(grid_, designs::UsesFullReferenceList(jobType_));
    // The distance reference starts unchosen: the add command refuses a piece until one is.
    fillList(ui->cboItemCutGlass_0, refs);
    selectEntry(ui->cboItemCutGlass_0, -1);
    fillList(ui->cboQuatity, refs);
    selectEntry(ui->cboQuatity, 6);
    if (withEditorList) fillList(ui->cboListEdit, designs::ReferenceList(grid_, true));
}

void frmJobProfile::popUpRowMenu(int row, const QPoint &global)
{
    QMenu menu(QStringLiteral("Delete"), this);
    menu.setObjectName(QStringLiteral("mnuDeleteRow"));
    auto add = [&](const char *name, const QString &caption, std::function<void()> run) {
        QAction *a = menu.addAction(caption, this, std::move(run));
        a->setObjectName(QLatin1String(name));
        return a;
    };
    add("mnuEditRow", QStringLiteral("แก้ไขรายการที่ ") + QString::number(row), [this, row] { editRow(row); });
    add("mnuDeleteSelectRow", QStringLiteral("ลบรายการที่ ") + QString::number(row), [this, row] { deleteSelectedRow(row); });
    add("mnuDeleteLastRow", QStringLiteral("ลบรายการล่าสุด"), [this, row] { deleteLastRow(row); });
    menu.addSeparator()->setObjectName(QStringLiteral("mnuDeleteSp1"));
    add("mnuDeleteAllRow", QStringLiteral("ลบทุกรายการ"), [this] { deleteAllRows(); });
    menu.addSeparator()->setObjectName(QStringLiteral("mnuDeleteSp2"));
    add("mnuLanguageEdit", QStringLiteral("แก้ไขภาษา"), [] {})->setEnabled(false);
    menu.exec(global);
}

void frmJobProfile::editRow(int row)
{
    const int current = rowEdit_.editRow;
    if (row < 1 || row > designs::DesignRowCount(grid_)) return;
    if (current != 0 && current != row &&
        !Prompt::current().askToDrop(QStringLiteral("คุณกำลังอยู่ในฟังก์ชั่นแก้ไขรายการที่ ") + QString::number(current) +
                                        QStringLiteral("\n ต้องการออกจากการฟังก์ชั่นแก้ไขรายการปัจจุบันใช่หรือไม่?"),
                                    QStringLiteral("แก้ไขรายการ")))
        return;
    designs::BeginRowEdit(grid_, rowEdit_, row, !addMode());
    ui->OKButton->setStyleSheet(QStringLiteral("background: yellow;"));
    ui->OKButton->setText(QStringLiteral("ปรับปรุงรายการที่ ") + QString::number(row));
}

void frmJobProfile::rowsChanged()
{
    if (rowEdit_.editRow == 0) {
        ui->OKButton->setStyleSheet(QString());
        ui->OKButton->setText(QStringLiteral("เพิ่มรายการ"));
    } else {
        ui->OKButton->setText(QStringLiteral("ปรับปรุงรายการที่ ") + QString::number(rowEdit_.editRow));
    }
    refreshReferenceLists();
}

void frmJobProfile::deleteSelectedRow(int row)
{
    designs::DeleteDesignRow(grid_, rowEdit_, row);
    rowsChanged();
}

void frmJobProfile::deleteLastRow(int row)
{
    if (!RunOrShowError([&] {
        designs::DeleteLastDesignRow(grid_, rowEdit_, row);
    }))
        return;
    rowsChanged();
}

void frmJobProfile::deleteAllRows()
{
    designs::DeleteAllDesignRows(grid_, rowEdit_);
    ui->cboBuffItem->clear();
    rowsChanged();
}

bool frmJobProfile::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel && watched->property(OwnWheelProperty).toBool())
        return wheelTurned(watched, static_cast<QWheelEvent *>(event));
    if (event->type() == QEvent::Wheel && watched->parent() && watched->parent()->property(OwnWheelProperty).toBool())
        return wheelTurned(watched, static_cast<QWheelEvent *>(event));
    if (auto *box = qobject_cast<QLineEdit *>(watched); box && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // The rule box being edited is light red; leaving it gives the last highlighted one its colour back.
        const QString highlight = QStringLiteral("background: rgb(255, 192, 192);");
        const bool cut = box != ui->txtGlsExtend;
        if (event->type() == QEvent::FocusIn) {
            QTimer::singleShot(0, box, [box] {
                box->setCursorPosition(0);
                box->selectAll();
            });
            box->setStyleSheet(highlight);
            if (cut) lastCut_ = box;
        } else if (!cut) {
            box->setStyleSheet(QString());
        } else if (lastCut_) {
            lastCut_->setStyleSheet(QString());
        }
        return QDialog::eventFilter(watched, event);
    }
    // Rows are reordered by dragging their number (column 0); the drop renumbers them.
    if (watched != ui->mfgProduce->viewport()) return QDialog::eventFilter(watched, event);
    const auto *mouse = dynamic_cast<QMouseEvent *>(event);
    if (!mouse) return false;
    // The view shows the data rows only: its row 0 is the grid's first data row.
    const int y = int(mouse->position().y());
    const int viewRow = ui->mfgProduce->rowAt(y);
    const int row = viewRow < 0 ? -1 : viewRow + grid_.fixedRows();
    const int count = designs::DesignRowCount(grid_);
    if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
        dragRow_ = (ui->mfgProduce->columnAt(int(mouse->position().x())) == 0 && row >= 1 && row <= count) ? row : 0;
    } else if (event->type() == QEvent::MouseMove && dragRow_ && (mouse->buttons() & Qt::LeftButton)) {
        if (row >= 1 && row <= count && row != dragRow_) {
            designs::MoveDesignRow(grid_, rowEdit_, dragRow_, row);
            dragRow_ = row;
            ui->mfgProduce->setCurrentCell(row, 1);
        }
        showDragOutline(y);
        return true;
    } else if (event->type() == QEvent::MouseButtonRelease && dragRow_) {
        dragRow_ = 0;
        ui->lblMove->hide();
        designs::RenumberDesignRows(grid_);
        rowsChanged();
    }
    return false;
}

void frmJobProfile::hookWheel()
{
    HookMouseWheel(this);
    // The eight lists take a turn of the wheel as the desktop does (the entry moves by one and
    // the choice runs); the picture boxes print the direction over their picture.
    for (QComboBox *list : {ui->cboJobName, ui->cboSection_0, ui->cboSection_1, ui->cboSection_6, ui->cboSection_9,
                            ui->cboItemCutGlass_0, ui->cboItemCutGlass_1, ui->cboQuatity}) {
        list->setProperty(OwnWheelProperty, true);
        list->installEventFilter(this);
        if (list->lineEdit()) list->lineEdit()->installEventFilter(this);
    }
    for (QLabel *picture : {ui->picReg, ui->picSection}) {
        picture->setProperty(OwnWheelProperty, true);
        picture->installEventFilter(this);
    }
}

bool frmJobProfile::wheelTurned(QObject *watched, QWheelEvent *wheel)
{
    const int rotation = wheel->angleDelta().y();
    if (auto *picture = qobject_cast<QLabel *>(watched); picture && (picture == ui->picReg || picture == ui->picSection)) {
        // The text is printed over the picture, which stays; each turn replaces the text.
        auto *text = picture->findChild<QLabel *>(QStringLiteral("wheelText"), Qt::FindDirectChildrenOnly);
        if (!text) {
            text = new QLabel(picture);
            text->setObjectName(QStringLiteral("wheelText"));
            text->setAttribute(Qt::WA_TransparentForMouseEvents);
            text->move(2, 2);
        }
        text->setText(QStringLiteral("MouseWheel ") + (rotation < 0 ? QStringLiteral("Down") : QStringLiteral("Up")));
        text->adjustSize();
        text->show();
        return true;
    }
    QComboBox *list = qobject_cast<QComboBox *>(watched);
    if (!list && watched->parent()) list = qobject_cast<QComboBox *>(watched->parent());
    if (!list || rotation == 0) return false;
    if (!list->isEnabled() || list->count() == 0) return true;
    const int from = list->currentIndex();
    const int to = std::clamp(from + (rotation > 0 ? -1 : 1), 0, list->count() - 1);
    if (to != from) {
        list->setCurrentIndex(to);
        emit list->activated(to);
    }
    return true;
}

void frmJobProfile::showDragOutline(int pointerY)
{
    // The outline of a row, as wide as the grid, follows the pointer while a row is dragged.
    QLabel *outline = ui->lblMove;
    const int height = ui->mfgProduce->verticalHeader()->defaultSectionSize();
    outline->setGeometry(0, pointerY - height / 2, ui->mfgProduce->viewport()->width(), height);
    outline->show();
    outline->raise();
}

}  // namespace qv

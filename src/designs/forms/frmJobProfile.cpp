#include "designs/forms/frmJobProfile.h"

#include <QApplication>
#include <algorithm>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QShortcut>
#include "base/Errors.h"
#include "base/KeyHelpers.h"
#include "base/Maintainer.h"
#include "base/Numeric.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "base/forms/EntryKeys.h"
#include "base/forms/PictureBox.h"
#include "base/forms/ShowModal.h"
#include "base/forms/WheelHook.h"
#include "base/PictureHelpers.h"
#include "catalogue/TargetDatabases.h"
#include "designs/DesignNotice.h"
#include "designs/DesignStore.h"
#include "designs/forms/PictureChoice.h"
#include "designs/forms/frmComment.h"
#include "designs/forms/frmImage.h"
#include "designs/forms/frmOpenJob.h"
#include "ui_frmJobProfile.h"

namespace qv {

namespace {
// A pricing box shows its number with two decimals; a text that is no number shows "0.00".
QString pricingText(const QString &t)
{
    const auto v = parseNumber(t);
    return formatMoney(v && !t.trimmed().isEmpty() ? *v : 0);
}
}  // namespace

frmJobProfile::frmJobProfile(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmJobProfile>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    designs::LayoutDesignGrid(grid_);
    designs::ClearDesignGrid(grid_);
    ui->mfgProduce->setGrid(&grid_);
    ui->mfgProduce->applyColumnLook();
    grid_.setEditable([this](int row, int col) {
        return row >= 1 && designs::DesignRowCount(grid_) > 0 && designs::IsDesignCellEditable(col);
    });
    ui->mfgProduce->setColumnEditor(8, ui->txtEdit_1);
    ui->mfgProduce->setColumnEditor(9, ui->cboListEdit);
    for (int c : {11, 17}) ui->mfgProduce->setColumnEditor(c, ui->cboMatch);
    for (int c : {20, 23}) ui->mfgProduce->setColumnEditor(c, ui->cboMatch1);
    for (int c : {12, 18, 24}) ui->mfgProduce->setColumnEditor(c, ui->txtEdit_0, keys::Decimal);
    for (int c : {21, 25, 44}) ui->mfgProduce->setColumnEditor(c, ui->txtEdit_2, keys::Whole);
    ui->mfgProduce->setColumnEditor(26, ui->cboCorner);
    connect(ui->mfgProduce, &GridView::cellEdited, this, [this](int row, int col, const QString &before, const QString &) {
        try {
            designs::ApplyDesignCellEdit(grid_, row, col, before);
        } catch (const QvError &e) {
            ShowError(e.number());
        }
    });

    connect(ui->cboJobName, qOverload<int>(&QComboBox::activated), this, &frmJobProfile::openDesignAt);
    ui->mfgProduce->viewport()->installEventFilter(this);
    connect(ui->mfgProduce, &GridView::rightClicked, this, [this](int row, int, const QPoint &global) { popUpRowMenu(row, global); });
    connect(ui->cmdSave, &QPushButton::clicked, this, [this] { save(); });
    connect(ui->OKButton, &QPushButton::clicked, this, [this] { addPiece(); });
    connect(ui->cmdPicture, &QPushButton::clicked, this, &frmJobProfile::choosePicture);
    connect(ui->cmdComment, &QPushButton::clicked, this, &frmJobProfile::showComment);
    designs::OnPictureClick(ui->picReg, [this] { showImages(); });
    auto *copy = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), this);
    copy->setContext(Qt::WindowShortcut);
    connect(copy, &QShortcut::activated, this, &frmJobProfile::copyKey);
    for (QLineEdit *box : {ui->txtProcess, ui->txtInstall, ui->txtOther, ui->txtFee, ui->txtProfit}) {
        AllowKeys(box, keys::Whole);
        connect(box, &QLineEdit::editingFinished, this, [this, box] { pricingLostFocus(box); });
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
}

frmJobProfile::~frmJobProfile()
{
    UnhookMouseWheel(this);
}

QString frmJobProfile::designId() const { return ui->lblJobID->text(); }

void frmJobProfile::pricingLostFocus(QLineEdit *box) { box->setText(pricingText(box->text())); }

void frmJobProfile::fillComposerLists()
{
    ui->cboMatch->addItems({QStringLiteral("ไม่ระบุ"), QStringLiteral("บวก"), QStringLiteral("ลบ"), QStringLiteral("คูณ"),
                            QStringLiteral("หาร")});
    ui->cboMatch1->addItems({QStringLiteral("เท่ากับ"), QStringLiteral("คูณ"), QStringLiteral("หาร")});
    ui->cboSection_0->addItems({QStringLiteral("เส้นอลูมิเนียม"), QStringLiteral("วัสดุอุปกรณ์"), QStringLiteral("กระจก"),
                                QStringLiteral("งานแปรรูปกระจก")});
    ui->cboSection_0->setCurrentIndex(0);
    ui->cboSection_2->addItems({QStringLiteral("ตัด 90"), QStringLiteral("ตัด 45")});
    ui->cboSection_2->setCurrentIndex(0);
    ui->cboCorner->addItems({QStringLiteral("90"), QStringLiteral("45")});
    ui->cboSection_8->addItems({QStringLiteral("ชุดโครง"), QStringLiteral("ชุดบาน"), QStringLiteral("ทูโทน")});
    ui->cboSection_8->setCurrentIndex(0);
    // The option and thickness pairs that opening reads.
    ui->cboOption_0->addItems(lists_.optionNames);
    ui->cboOption_1->addItems(lists_.optionCodes);
    ui->cboOption_0->addItem(QStringLiteral("-------------- เพิ่มรายการตัวเลือก --------------"));
    ui->cboOption_1->addItem(QStringLiteral("xx"));
    ui->cboFixThick_0->addItems(lists_.thickNames);
}

bool frmJobProfile::load()
{
    App &app = App::instance();
    mode_ = app.dialog.DialogArgText;
    jobType_ = app.dialog.JobTypeCode;
    const QString db = app.login.DataDbName;
    try {
        ui->chkNotify->setVisible(IsMaintainer(app.settings, app.login));
        ui->chkNotify->setChecked(true);
        loadDate_ = QDate::currentDate();
        clearDesignState();
        app.dialog.CommentText.clear();
        ui->Label1_2->setText(QStringLiteral("เผื่อรยะะ(") + app.login.LengthUnitLabel + QLatin1Char(')'));
        ui->txtProcess->setText(pricingText(QStringLiteral("0")));
        ui->txtInstall->setText(pricingText(QStringLiteral("0")));
        ui->txtOther->setText(pricingText(QStringLiteral("0")));
        ui->txtFee->setText(pricingText(QStringLiteral("10")));
        ui->txtProfit->setText(pricingText(QStringLiteral("30")));
        lists_ = designs::LoadDesignLists(db, jobType_);
        fillComposerLists();
        if (mode_ == QLatin1String("E")) {
            ui->txtName->hide();
            ui->cboJobName->show();
            for (QWidget *w : std::initializer_list<QWidget *>{ui->txtProcess, ui->txtInstall, ui->txtOther, ui->txtFee,
                                                              ui->txtProfit, ui->Label2_0, ui->Label2_1, ui->Label2_2,
                                                              ui->Label2_3, ui->Label2_4})
                w->setEnabled(false);
            for (const designs::DesignHeader &d : designs::DesignsOfWorkType(db, jobType_)) {
                ui->cboJobId->addItem(d.id);
                ui->cboJobcode->addItem(d.code);
                ui->cboJobName->addItem(d.name);
            }
            ui->cboJobName->setCurrentIndex(-1);
            ui->cboJobName->setEditText(QString());
        } else {
            ui->cboJobName->hide();
            nextDesignNo_ = designs::NextDesignNo(db, jobType_);
            ui->lblJobID->setText(designs::DesignId(jobType_, nextDesignNo_));
        }
        HookMouseWheel(this);
    } catch (const QvError &e) {
        ShowError(e.number());
        return false;
    }
    return true;
}

int frmJobProfile::open(QWidget *parent, const QString &mode, const QString &jobTypeCode, const QString &caption)
{
    App &app = App::instance();
    if (jobTypeCode.size() != 6) {
        ShowError(108);
        return QDialog::Rejected;
    }
    app.dialog.DialogArgText = mode;
    app.dialog.JobTypeCode = jobTypeCode;
    frmJobProfile w(parent);
    if (!w.load()) return QDialog::Rejected;
    if (!caption.isEmpty()) w.setWindowTitle(caption);
    // The job window stays out of reach while the editor is open.
    return ShowModal(&w);
}

void frmJobProfile::clearDesignState()
{
    // Pictures and row edits chosen for one design never go with another.
    designPicture_ = QByteArray();
    noticePicture_ = QByteArray();
    designPictureName_.clear();
    bigPicture_ = QByteArray();
    horPicture_ = QByteArray();
    verPicture_ = QByteArray();
    ui->picReg->clear();
    rowEdit_ = designs::RowEditState();
    ui->OKButton->setText(QStringLiteral("เพิ่มรายการ"));
}

void frmJobProfile::openDesignAt(int index)
{
    if (mode_ != QLatin1String("E") || index < 0) return;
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
        const designs::OpenedDesign d = designs::OpenDesign(app.login.DataDbName, id);
        designs::FillDesignGrid(grid_, d.records, app.login.LengthMultiplier, lists_,
                                designs::CatalogueMaterialNames(app.login.DataDbName));
        ShowPicture(ui->picReg, DecodePicture(d.image));
        ui->lblJobID->setText(d.id);
        ui->txtCode->setText(d.code);
        ui->cboJobName->setEditText(d.name);
        app.dialog.CommentText = d.comment;
        opened_ = true;
        refreshReferenceLists();
    } catch (const QvError &e) {
        // An unreadable design does not open, so it cannot be saved over.
        designs::ClearDesignGrid(grid_);
        QApplication::restoreOverrideCursor();
        ShowError(e.number() == err::NoCurrentRow ? err::Subscript : e.number());
        return;
    }
    ui->mfgProduce->applyColumnLook();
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
        app.dialog.CommentText = d.comment;
        designs::FillDesignGrid(grid_, d.records, app.login.LengthMultiplier, lists_,
                                designs::CatalogueMaterialNames(app.login.DataDbName));
        rowEdit_.editRow = 0;
        refreshReferenceLists();
    } catch (const QvError &) {
        // The copy shows no message; a design that cannot be read leaves no rows of another.
        designs::ClearDesignGrid(grid_);
    }
    ui->mfgProduce->applyColumnLook();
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
    frmComment::showForEditing(this, designId(), App::instance().dialog.CommentText, bigPicture_);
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
    s.comment = app.dialog.CommentText;
    s.image = designPicture_;
    s.bigImage = bigPicture_;
    s.horImage = horPicture_;
    s.verImage = verPicture_;
    const QLineEdit *boxes[5] = {ui->txtProcess, ui->txtInstall, ui->txtOther, ui->txtFee, ui->txtProfit};
    for (int i = 0; i < 5; ++i) s.pricing[size_t(i)] = parseNumber(boxes[i]->text()).value_or(0);
    s.lengthMultiplier = app.login.LengthMultiplier;

    const bool maintainer = IsMaintainer(app.settings, app.login);
    catalogue::ReplayOptions options;
    options.progressWord = QStringLiteral("กำลังบันทึก (");
    options.title = catalogue::ReplayOptions::Title::NumberLast;
    options.showSavedMessage = false;
    options.progress = [this](int value, int maximum, const QString &label) {
        ui->pgbProgress->setVisible(true);
        ui->lblProgress->setVisible(true);
        ui->pgbProgress->setMaximum(maximum);
        ui->pgbProgress->setValue(value);
        ui->lblProgress->setText(label);
        ui->lblProgress->repaint();
    };
    designs::SaveOutcome out;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        if (!s.addMode && s.designId.isEmpty()) throw QvError(108, QStringLiteral("no design is open"));
        const QStringList targets = catalogue::TargetDatabases(app.login, MaintainerLogin(app.settings));
        out = designs::SaveDesign(targets, s, grid_, options);
    } catch (const QvError &e) {
        QApplication::restoreOverrideCursor();
        ui->pgbProgress->hide();
        ui->lblProgress->hide();
        ShowError(e.number());
        return false;
    }
    QApplication::restoreOverrideCursor();
    ui->pgbProgress->hide();
    ui->lblProgress->hide();
    if (!out.completed) return false;
    bigPicture_ = horPicture_ = verPicture_ = QByteArray();
    if (maintainer && ui->chkNotify->isChecked()) {
        const QString text = designs::DesignNoticeText(s.addMode, loadDate_, app.settings.buddhistCalendar(), out.makerId, s.code, s.name);
        designs::SendDesignNotice(app.settings, text, noticePicture_, designPictureName_);
        noticePicture_ = QByteArray();
    }
    if (s.addMode) {
        // The new design stays open in edit mode.
        mode_ = QStringLiteral("E");
        app.dialog.DialogArgText = mode_;
        ui->lblJobID->setText(out.designId);
        ui->cboJobId->addItem(out.designId);
        ui->cboJobcode->addItem(s.code);
        ui->cboJobName->addItem(s.name);
        ui->cboJobId->setCurrentIndex(ui->cboJobId->count() - 1);
        ui->txtName->hide();
        ui->cboJobName->show();
        ui->cboJobName->setCurrentIndex(ui->cboJobName->count() - 1);
        opened_ = true;
        designPicture_ = QByteArray();
    } else {
        designPicture_ = QByteArray();
    }
    ShowError(err::Saved);
    return true;
}

void frmJobProfile::refreshReferenceLists()
{
    // The short list for the work types whose key ends in "xx" (not "hug", not "?sr"), else the full one.
    const bool shortList = jobType_.endsWith(QLatin1String("xx")) && !jobType_.startsWith(QLatin1String("hug")) &&
                           jobType_.mid(1, 2) != QLatin1String("sr");
    const QStringList refs = designs::ReferenceList(grid_, !shortList);
    for (QComboBox *c : {ui->cboItemCutGlass_0, ui->cboQuatity}) {
        c->clear();
        c->addItems(refs);
    }
    ui->cboQuatity->setCurrentIndex(6);
    ui->cboListEdit->clear();
    ui->cboListEdit->addItems(designs::ReferenceList(grid_, true));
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
        !Prompt::current().question(QStringLiteral("คุณกำลังอยู่ในฟังก์ชั่นแก้ไขรายการที่ ") + QString::number(current) +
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
    try {
        designs::DeleteLastDesignRow(grid_, rowEdit_, row);
    } catch (const QvError &e) {
        ShowError(e.number());
        return;
    }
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
    // Rows are reordered by dragging their number (column 0); the drop renumbers them.
    if (watched != ui->mfgProduce->viewport()) return QDialog::eventFilter(watched, event);
    const auto *mouse = dynamic_cast<QMouseEvent *>(event);
    if (!mouse) return false;
    const int row = ui->mfgProduce->rowAt(int(mouse->position().y()));
    const int count = designs::DesignRowCount(grid_);
    if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
        dragRow_ = (ui->mfgProduce->columnAt(int(mouse->position().x())) == 0 && row >= 1 && row <= count) ? row : 0;
    } else if (event->type() == QEvent::MouseMove && dragRow_ && (mouse->buttons() & Qt::LeftButton)) {
        if (row >= 1 && row <= count && row != dragRow_) {
            designs::MoveDesignRow(grid_, rowEdit_, dragRow_, row);
            dragRow_ = row;
            ui->mfgProduce->setCurrentCell(row, 1);
        }
        return true;
    } else if (event->type() == QEvent::MouseButtonRelease && dragRow_) {
        dragRow_ = 0;
        designs::RenumberDesignRows(grid_);
        rowsChanged();
    }
    return false;
}

bool frmJobProfile::addPiece()
{
    using designs::ComposerFocus;
    designs::ComposerEntry e;
    e.designCode = ui->txtCode->text();
    e.kind = designs::PieceKind(std::max(0, ui->cboSection_0->currentIndex()));
    e.kindWord = ui->cboSection_0->currentText();
    static const char *kindTags[] = {"A", "P", "", "J"};
    e.kindTag = QString::fromLatin1(kindTags[int(e.kind) & 3]);
    e.itemText = ui->cboSection_1->currentText();
    e.materialKey = ui->cboSection_4->currentText();
    e.materialNo = ui->cboSection_5->currentText();
    e.cutAngleText = ui->cboSection_2->currentText();
    e.positionIndex = ui->cboSection_3->currentIndex();
    e.positionText = ui->cboSection_3->currentText();
    e.setName = ui->cboSection_8->currentText();
    static const char *setTags[] = {"F", "W", "N"};
    const int set = ui->cboSection_8->currentIndex();
    e.setTag = set >= 0 && set < 3 ? QString::fromLatin1(setTags[set]) : QString();
    e.replacementIndex = std::max(0, ui->cboSection_9->currentIndex());
    e.replacementCode = ui->cboSection_10->count() ? ui->cboSection_10->currentText() : QStringLiteral("xxxxx");
    e.distanceRef = ui->cboItemCutGlass_0->currentText();
    e.heightRef = ui->cboItemCutGlass_1->currentText();
    e.quantityRef = ui->cboQuatity->currentText();
    e.quantityIndex = ui->cboQuatity->currentIndex();
    e.optionIndex = std::max(0, ui->cboOption_0->currentIndex());
    e.optionCount = ui->cboOption_0->count();
    e.optionName = ui->cboOption_0->currentText();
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
    if (const designs::ComposerRefusal r = designs::CheckComposerEntry(e)) {
        ShowError(r.message);
        focusOn(r.focus, r.selectAll);
        return false;
    }
    // The tall-sash height, asked when a replacement section is chosen without an option.
    if (handoff_.optionLabelTag == QLatin1String("H") && e.replacementIndex != 0 && !e.optionChosen()) {
        QString height;
        if (Prompt::current().inputText(QStringLiteral("ระบุระยะความสูง"), QStringLiteral("ระบุระยะความสูง"), height) &&
            isAllDigits(height.trimmed()))
            handoff_.tallSashHeight = height.trimmed();
        if (handoff_.tallSashHeight.isEmpty()) {
            ShowError(124);
            focusOn(ComposerFocus::OkButton, false);
            return false;
        }
    }
    if (e.insert) {
        if (designs::DesignRowCount(grid_) == 0) {
            ShowError(err::InvalidValue);
            focusOn(ComposerFocus::DistanceRef, false);
            return false;
        }
        QString line;
        if (Prompt::current().inputText(QStringLiteral("แทรกแถว"), QStringLiteral("แทรกแถวที่ :"), line) &&
            isAllDigits(line.trimmed()))
            handoff_.insertLine = line.trimmed();
    }
    handoff_.editRow = rowEdit_.editRow;
    try {
        const qsizetype changedBefore = composer_.changedRows.size();
        const designs::ComposerAdded added = designs::AddComposedPiece(grid_, e, handoff_, composer_);
        // The design save takes the rows an option changed as edited rows.
        rowEdit_.editedRows.append(composer_.changedRows.mid(changedBefore));
        if (!added.referenceEntry.isEmpty()) {
            ui->cboItemCutGlass_0->addItem(added.referenceEntry);
            ui->cboListEdit->addItem(added.referenceEntry);
            ui->cboQuatity->addItem(added.referenceEntry);
        }
        ui->cboBuffItem->clear();
        ui->cboBuffItem->addItems(composer_.optionTargets);
        const int shaded = rowEdit_.editRow != 0 ? rowEdit_.editRow : grid_.rows() - 1;
        grid_.setRowColor(shaded, shaded % 2 ? designs::designRowTint() : QColor(Qt::white));
        if (rowEdit_.editRow == 0) ui->mfgProduce->scrollTo(grid_.index(grid_.rows() - 1, 0), QAbstractItemView::PositionAtTop);
        resetComposerEntry();
        return true;
    } catch (const QvError &fault) {
        // A refused insert line is asked again on the next press.
        if (e.insert) handoff_.insertLine.clear();
        ShowError(fault.number());
        return false;
    }
}

void frmJobProfile::resetComposerEntry()
{
    ui->txtDesc->clear();
    ui->txtCut_1->setText(QStringLiteral("/1"));
    ui->cboQuatity->setCurrentIndex(6);
    ui->cboOption_0->setCurrentIndex(0);
    ui->cboOption_1->setCurrentIndex(0);
    ui->cboFixThick_0->setCurrentIndex(0);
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
    ui->cboSection_9->setCurrentIndex(ui->cboSection_9->count() ? 0 : -1);
    handoff_ = designs::ComposerHandoff();
}

}  // namespace qv

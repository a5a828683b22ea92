/*
 * Lists the profiles of one aluminium group in a grid and gathers cell edits until they are saved
 * together. loadGroup reads the stored rows and lays the pending edits over them, cellEdited
 * checks a new value and records it under profile key and database column, and save passes the
 * whole collection to ReplayEdits. columnOf ties a grid column to its database column in both
 * directions of this traffic, so the headings, the cells built in loadGroup and columnOf have to
 * keep one order.
 */
#include "catalogue/forms/frmAluLong.h"

#include <QApplication>

#include "base/Errors.h"
#include "base/Maintainer.h"
#include "base/Numeric.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "base/NamedMessage.h"
#include "base/forms/GridView.h"
#include "base/forms/NumberBox.h"
#include "base/forms/WheelHook.h"
#include "catalogue/AluEditors.h"
#include "catalogue/CatalogueGroups.h"
#include "catalogue/forms/ReplayEdits.h"
#include "ui_frmAluLong.h"

namespace qv::catalogue {

namespace {
// Grid column -> aluinfo column edited there.
QString columnOf(int col)
{
    // An empty name also means not editable: the key in column 0 and the unit in column 7 fall to
    // the default, and both the grid's editable test and cellEdited rely on that.
    switch (col) {
    case 1: return QStringLiteral("al_code");
    case 2: return QStringLiteral("al_pos");
    case 3: return QStringLiteral("al_desc");
    case 4: return QStringLiteral("al_both");
    case 5: return QStringLiteral("al_usegroup");
    case 6: return QStringLiteral("al_uncl");
    case 8: return QStringLiteral("al_incvat");
    default: return QString();
    }
}
}  // namespace

frmAluLong::frmAluLong(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmAluLong>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    const LoginValues &login = App::instance().login;
    db_ = login.DataDbName;
    // Lengths are multiplied by this for display, so a login value of 0 or less counts as 1 and
    // does not blank them out. It must be set before loadGroup runs below.
    multiplier_ = std::max<int>(1, login.LengthMultiplier);
    ui->Frame1->setTitle(ui->Frame1->title() + QStringLiteral(" ( ") + login.LengthUnitLabel + QStringLiteral(" )"));
    ui->cboBoth->addItems(BothItems());
    ui->cboPos->addItems(PosItems());
    ui->cboVat->addItems(IncVatItems());
    ui->txtAlCode->setMaxLength(255);

    ui->mfgAluLong->setGrid(&grid_);
    grid_.setEditable([](int r, int c) { return r >= 1 && !columnOf(c).isEmpty(); });
    for (int c : {1, 3, 5})
        ui->mfgAluLong->setColumnEditor(c, ui->txtAlCode);
    // The kind declared here is what cellEdited asks for through columnKind when it reads a typed
    // length, so column 6 needs it before the first edit.
    ui->mfgAluLong->setNumberColumn(6, ui->txtAlCode, QStringLiteral("length"));
    ui->mfgAluLong->setColumnEditor(2, ui->cboPos);
    ui->mfgAluLong->setColumnEditor(4, ui->cboBoth);
    ui->mfgAluLong->setColumnEditor(8, ui->cboVat);
    ui->mfgAluLong->setEditableRange(3, 5);
    connect(ui->mfgAluLong, &GridView::cellEdited, this, &frmAluLong::cellEdited);
    grid_.setRows(1);
    Head_Aluminium();

    RunOrShowError([&] {
        for (const CatalogueGroup &g : ReadGroups(db_, QStringLiteral("A")))
            ui->cboGroup_0->addItem(g.desc, g.no);
        // Without a group there is nothing to load: the throw leaves the lambda early, and loaded_
        // stays false.
        if (ui->cboGroup_0->count() == 0)
            throw QvError(err::NoCurrentRow, QStringLiteral("no aluminium group"));
        ui->cboGroup_0->setCurrentIndex(0);
        loaded_ = true;
        loadGroup();
    });
    // activated fires on the user's choice, not on setCurrentIndex, which is why the first group
    // is loaded by an explicit call above.
    connect(ui->cboGroup_0, &QComboBox::activated, this, &frmAluLong::loadGroup);
    connect(ui->OKButton, &QPushButton::clicked, this, &frmAluLong::save);
    // Closing works on the same edits, versions and press as the button, and saves through the
    // same save().
    TellEditsWhenClosed(this, changes_, SharedEdits{SharedProfiles(), versions_, press_}, [this] { save(); });
    HookMouseWheel(this);
}

frmAluLong::~frmAluLong()
{
    UnhookMouseWheel(this);
}

// Column 0 has width 0 but holds the profile key that cellEdited reads back. The constructor calls
// this for the empty grid, and loadGroup again after each clear.
void frmAluLong::Head_Aluminium()
{
    const auto c = Qt::AlignCenter;
    LayoutGrid(grid_, {{QStringLiteral("ลำดับ"), 0},
                       {QStringLiteral("รหัส"), 1500, c},
                       {QStringLiteral("พร้อมขาย"), 1000},
                       {QStringLiteral("รายการอลูมิเนียม"), 4000},
                       {QStringLiteral("ใช้ส่วนประกอบ"), 1800},
                       {QStringLiteral("กลุ่ม"), 1000, c},
                       {QStringLiteral("ระยะคำนวณ"), 1200, c},
                       {QStringLiteral("หน่วยนับ"), 1000},
                       {QStringLiteral("แบบภาษี"), 2500}});
    ui->mfgAluLong->applyColumnLook();
}

void frmAluLong::loadGroup()
{
    // The open editor belongs to a row that is about to be replaced, so it is closed before the
    // grid changes.
    ui->mfgAluLong->cancelEditor();
    RunOrShowError([&] {
        const std::vector<ProfileRow> rows = BulkProfileRows(db_, ui->cboGroup_0->currentData().toLongLong());
        QHash<QString, qint64> read;
        read.reserve(qsizetype(rows.size()));
        for (const ProfileRow &p : rows)
            read.insert(p.field, p.version);
        // The keys with pending edits go along so that reading a group again does not move those
        // profiles to a newer version than the one their edit began from.
        NoteSharedVersions(versions_, SharedProfiles(), read, EditedKeys(changes_));
        // One notice to the view for the whole list.
        GridModel::Batch batch(grid_);
        grid_.clear();
        // Row 0 is the heading, so profile i stands in row i + 1 and an empty group leaves the
        // heading alone.
        grid_.setRows(int(rows.size()) + 1);
        Head_Aluminium();
        for (int i = 0; i < int(rows.size()); ++i) {
            const ProfileRow &p = rows[size_t(i)];
            const int r = i + 1;
            const QStringList cells = {p.field, p.code, PosLabel(p.pos), p.desc, BothLabel(p.both), p.useGroup,
                                       formatPlain(p.length * multiplier_), p.unit, IncVatLabel(p.incVat)};
            for (int c = 0; c < cells.size(); ++c) {
                // An edit not saved yet shows in place of the stored value.
                const ChangeList::Entry *e = changes_.find(p.field, columnOf(c));
                // A pending length was recorded in centimetres and is scaled like a stored one:
                // 600 with a multiplier of 10 shows as 6000. Other edits were recorded as typed
                // and show unchanged. Columns 0 and 7 find no edit, since cellEdited records
                // nothing under an empty column name.
                grid_.setText(r, c, !e ? cells[c] : c == 6 ? formatPlain(e->number() * multiplier_) : e->value.toString());
            }
        }
        ShadeGridRows(grid_, 198, 209, 165);
    });
}

void frmAluLong::cellEdited(int row, int col, const QString &before, const QString &after)
{
    const QString column = columnOf(col);
    const QString key = grid_.text(row, 0);
    if (column.isEmpty() || key.isEmpty())
        return;
    // The bar length goes on as its column's kind read it (centimetres), every other cell as typed.
    QVariant value = after;
    // Reading the length and checking the cell share one guard, so a refusal by either restores
    // the old text and records nothing.
    if (!RunOrShowError([&] {
        if (col == 6)
            value = ReadDeclared(ui->mfgAluLong->columnKind(col), after, CellName(grid_, row, col, 1)).value;
        CheckBulkCell(column, value);
    })) {
        grid_.setText(row, col, before);
        ui->mfgAluLong->refuseEdit();
        return;
    }
    // There is no comparison with the earlier text, so a value entered again as it stood is
    // recorded too.
    changes_.record(key, column, value);
}

void frmAluLong::save()
{
    if (!ui->mfgAluLong->commitEditor())
        return;  // the refused value is on screen with its message; nothing is stored
    ReplayOptions options;
    options.progressWord = QStringLiteral("กำลังปรับปรุง (");
    options.progress = ProgressOn(ui->prgAlulong, ui->lblAlulong);
    options.title = ReplayOptions::Title::NumberFirst;
    const ReplayResult result = ReplayEdits(changes_, [](const ChangeList &c) { return BulkProfileStatements(c); }, options,
                                            SharedEdits{SharedProfiles(), versions_, press_});
    // When the edits are given up for a reload, the group is read again so that the grid stops
    // showing them.
    if (DropEditsToReload(result, changes_, SharedEdits{SharedProfiles(), versions_, press_}))
        loadGroup();
}

}  // namespace qv::catalogue

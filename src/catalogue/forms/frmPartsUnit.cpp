/*
 * Edits the parts of one group at a time and writes the changed cells to the login's target
 * databases. chooseGroup() reads the group's rows and the versions each company holds;
 * cellEdited() checks a cell and records it in changes by part field and column. Edits outlive a
 * change of group, because chooseGroup() lays them over the rows it reads. OKButton_Click()
 * therefore saves the pending edits of all groups in one run, and clears them once that run has
 * completed.
 */
#include "catalogue/forms/frmPartsUnit.h"

#include <QApplication>

#include "base/ListRows.h"
#include "base/Errors.h"
#include "base/Maintainer.h"
#include "base/Numeric.h"
#include "base/Prompt.h"
#include "base/RecordVersion.h"
#include "base/SharedState.h"
#include "base/NamedMessage.h"
#include "base/forms/GridView.h"
#include "base/forms/NumberBox.h"
#include "base/forms/WheelHook.h"
#include "base/forms/ShowModal.h"
#include "catalogue/CatalogueGroups.h"
#include "catalogue/PartsUnit.h"
#include "catalogue/forms/ReplayEdits.h"
#include "catalogue/PartEntry.h"
#include "catalogue/SharedRecords.h"
#include "ui_frmPartsUnit.h"

namespace qv::catalogue {

namespace {
QString db() { return App::instance().login.DataDbName; }
}  // namespace

frmPartsUnit::frmPartsUnit(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmPartsUnit>())
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->cboPos->addItems({QStringLiteral("0-ไม่ใช่"), QStringLiteral("1-ใช่")});
    ui->cboPVat->addItems({IncVatLabel(QStringLiteral("I")), IncVatLabel(QStringLiteral("E")), IncVatLabel(QStringLiteral("N"))});
    mfgPartsUnit.setParent(this);
    ui->mfgPartsUnit->setGrid(&mfgPartsUnit);
    // Column 0 holds the part's field, so a row without one has no key to record an edit by and
    // stays closed.
    mfgPartsUnit.setEditable([this](int row, int col) {
        return row >= 1 && !mfgPartsUnit.text(row, 0).isEmpty() && col >= 1 && col <= 7;
    });
    ui->mfgPartsUnit->setColumnEditor(1, ui->cboPos);
    for (int col : {2, 3, 6})
        ui->mfgPartsUnit->setColumnEditor(col, ui->txtInput);
    for (int col : {4, 5})
        ui->mfgPartsUnit->setNumberColumn(col, ui->txtInput, QString::fromLatin1(kPartUnitCountKind));
    ui->mfgPartsUnit->setColumnEditor(7, ui->cboPVat);
    // The save's progress shows under the grid; its room is kept while it is hidden, so the grid
    // and the save button stay where they are when it shows.
    for (QWidget *w : {static_cast<QWidget *>(ui->prgParts), static_cast<QWidget *>(ui->Label1)}) {
        QSizePolicy keep = w->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        w->setSizePolicy(keep);
    }
    // The button's own handler is handed over, so a save asked for on closing takes the same path
    // as a press of the button.
    TellEditsWhenClosed(this, changes, SharedEdits{SharedParts(), versions, press}, [this] { OKButton_Click(); });
    ui->mfgPartsUnit->setEditableRange(2, 6);
    connect(ui->mfgPartsUnit, &GridView::cellEdited, this, &frmPartsUnit::cellEdited);
    connect(ui->OKButton, &QPushButton::clicked, this, &frmPartsUnit::OKButton_Click);
    Head_Part();
}

frmPartsUnit::~frmPartsUnit() { UnhookMouseWheel(this); }

int frmPartsUnit::open(QWidget *parent, const QString &caption)
{
    frmPartsUnit w(parent);
    w.setWindowTitle(caption);
    return w.load() ? ShowModal(&w) : int(QDialog::Rejected);
}

void frmPartsUnit::Head_Part()
{
    const Qt::Alignment c = Qt::AlignCenter;
    // Column 0 has no width and carries the key. The column numbers in the constructor,
    // chooseGroup() and cellEdited() rely on this order.
    LayoutGrid(mfgPartsUnit, {{QStringLiteral("Field"), 0}, {QStringLiteral("พร้อมขาย"), 1000, c},
                              {QStringLiteral("รหัส"), 1500}, {QStringLiteral("รายการวัสดุ"), 4000},
                              {QStringLiteral("หน่วยย่อย"), 1000, c}, {QStringLiteral("หน่วยหลัก"), 1000, c},
                              {QStringLiteral("หน่วยนับ"), 1000}, {QStringLiteral("ระบบภาษี"), 2500}});
    ui->mfgPartsUnit->applyColumnLook();
}

bool frmPartsUnit::load()
{
    changes.clear();
    if (!RunOrShowError([&] {
        // Filling an empty box moves its index to 0. When load() runs again the connection below
        // already stands, and without the block chooseGroup() would run on a half-filled list.
        const QSignalBlocker block(ui->cboPartGroup);
        ui->cboPartGroup->clear();
        for (const CatalogueGroup &g : ReadGroups(db()))
            if (g.kind == QLatin1String("P") || g.kind == QLatin1String("F"))
                ui->cboPartGroup->addItem(g.desc, g.no);
        // Thrown inside the run, so an empty list ends like a failed read: a message, false from
        // load(), and open() returns Rejected without showing the window.
        if (ui->cboPartGroup->count() == 0)
            throw QvError(err::NoCurrentRow, QStringLiteral("no part group"));
    }))
        return false;
    ui->cboPartGroup->setCurrentIndex(0);
    // Called directly, because the index is already 0 from the filling and setting it again
    // signals nothing. The unique connection keeps a repeated load() from listing each group
    // twice.
    chooseGroup(0);
    connect(ui->cboPartGroup, &QComboBox::currentIndexChanged, this, &frmPartsUnit::chooseGroup, Qt::UniqueConnection);
    HookMouseWheel(this);
    return true;
}

void frmPartsUnit::chooseGroup(int index)
{
    // The box has already moved on but the grid still shows the group before, so an open cell is
    // recorded under its own part before the rows are replaced.
    ui->mfgPartsUnit->commitEditor();
    // Read aside first, so a failed read leaves the grid as it was.
    std::vector<PartUnitRow> rows;
    if (!RunOrShowError([&] {
        rows = ReadPartUnits(db(), ui->cboPartGroup->itemData(index).toLongLong());
        QHash<QString, qint64> read;
        QStringList keys;
        for (const PartUnitRow &p : rows) {
            read.insert(p.field, p.version);
            keys << p.field;
        }
        // Covers edits made in other groups too. An edited part keeps the version from its first
        // edit, while the others take the one just read.
        const QStringList edited = EditedKeys(changes);
        versions[db()].note(read, edited);
        // The other companies' copies as they are now: the save writes over those versions only.
        App &app = App::instance();
        // The targets are worked out here as OKButton_Click() works them out, so the companies the
        // save writes to are those whose versions are read.
        ReadGroupVersions(versions, TargetDatabases(app.login, MaintainerLogin(app.settings)), db(), SharedParts(), keys, edited);
    }))
        return;
    // A group without parts shows none: no row of the group before stays to be edited.
    SetListRows(mfgPartsUnit, int(rows.size()));
    Head_Part();
    int r = 1;
    for (const PartUnitRow &p : rows) {
        // An edit made before the group was left shows again when the group is chosen again, so
        // the cells agree with what the save will write.
        auto shown = [&](int col, const QString &stored) {
            const ChangeList::Entry *e = changes.find(p.field, PartsUnitColumn(col));
            return e ? e->value.toString() : stored;
        };
        auto count = [&](int col, double stored) {
            const ChangeList::Entry *e = changes.find(p.field, PartsUnitColumn(col));
            return e ? e->number() : stored;
        };
        // A recorded edit has the same form as the stored value, so either one passes through
        // PosLabel() or IncVatLabel() to become the text in the cell.
        const QStringList cells{p.field,
                                PosLabel(shown(1, p.pos)),
                                shown(2, p.partNo),
                                shown(3, p.desc),
                                formatMoney(count(4, p.subCount)),
                                formatMoney(count(5, p.unitCount)),
                                shown(6, p.unit),
                                IncVatLabel(shown(7, p.incVat))};
        for (int c = 0; c < cells.size(); ++c)
            mfgPartsUnit.setText(r, c, cells[c]);
        ++r;
    }
    if (!rows.empty())
        ShadeGridRows(mfgPartsUnit, 242, 192, 148);
}

void frmPartsUnit::cellEdited(int row, int col, const QString &before, const QString &after)
{
    const QString column = PartsUnitColumn(col);
    const QString key = mfgPartsUnit.text(row, 0);
    if (column.isEmpty() || key.isEmpty())
        return;
    QVariant value;
    try {
        // A count goes on as its column's kind read it; the other cells as typed.
        value = PartsUnitValue(column, col == 4 || col == 5 ? QVariant(ReadDeclared(ui->mfgPartsUnit->columnKind(col), after,
                                                                                    CellName(mfgPartsUnit, row, col, 2)).value)
                                                            : QVariant(after));
    } catch (const QvError &e) {
        // Nothing is recorded for a refused value. The cell gets its old text back, and
        // refuseEdit() lets the view know that the edit did not go through.
        mfgPartsUnit.setText(row, col, before);
        ShowError(e);
        ui->mfgPartsUnit->refuseEdit();
        return;
    }
    if (col == 4 || col == 5)
        mfgPartsUnit.setText(row, col, formatMoney(value.toDouble()));
    // There is no comparison with the stored value: a count of 10 changed to 12 and typed back to
    // 10 stays listed as an edit to 10 and is written.
    changes.record(key, column, value);
}

void frmPartsUnit::OKButton_Click()
{
    if (!ui->mfgPartsUnit->commitEditor())
        return;  // the refused value is on screen with its message; nothing is stored
    App &app = App::instance();
    QStringList targets;
    // Edits of parts every company holds: stopped part way, the edit is what some companies miss.
    QStringList edited;
    // Done before the wait cursor and the progress bar are shown, so a failure here has nothing to
    // undo.
    if (!RunOrShowError([&] {
        targets = TargetDatabases(app.login, MaintainerLogin(app.settings));
        edited = EditedCodes(changes, SharedParts());
    }))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ui->prgParts->setVisible(true);
    ui->Label1->setVisible(true);
    ReplayOptions options;
    options.progressWord = QStringLiteral("กำลังบันทึก (");
    options.progress = ProgressOn(ui->prgParts, ui->Label1);
    // A company that fails offers Retry/Cancel, its box titled by the error, then the company's
    // number, as the part save's.
    options.title = ReplayOptions::Title::NumberLast;
    // The replay's own message is turned off because ShowSavedNaming() below gives it, together
    // with what the save reported in left.
    options.showSavedMessage = false;
    options.edited = edited;
    ReplayResult result = ReplayResult::Cancelled;
    LeftAlone left;
    try {
        result = press.run(db(), [&](PressTurns &turns) {
            return SavePartsUnit(targets, changes, options, db(), versions, turns, App::instance().login.UserCode, &left);
        });
    } catch (const QvError &e) {
        // The cursor is restored before the message waits for the clerk. The edits are not cleared
        // on this path, so another press of the button can try them again.
        QApplication::restoreOverrideCursor();
        ShowError(e);
        return;
    }
    QApplication::restoreOverrideCursor();
    // Tested before the result is compared with Completed: once the edits are dropped, the grid
    // would still show them, so the group must be read again.
    if (DropEditsToReload(result, changes, SharedEdits{SharedParts(), versions, press})) {
        chooseGroup(ui->cboPartGroup->currentIndex());
        return;
    }
    if (result != ReplayResult::Completed)
        return;  // the edits stay listed: a further save writes them again
    ui->prgParts->setVisible(false);
    ui->Label1->setVisible(false);
    // Cleared only after a completed run. Left listed, the same cells would be written again by
    // the next save and laid over the rows of the next read.
    changes.clear();
    ShowSavedNaming(left);
}

}  // namespace qv::catalogue

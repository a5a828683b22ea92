#include "catalogue/forms/frmAluColor.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QMenu>

#include "base/ListRows.h"
#include "base/Errors.h"
#include "base/KeyHelpers.h"
#include "base/Numeric.h"
#include "base/Prompt.h"
#include "base/ReadAgain.h"
#include "base/RecordVersion.h"
#include "base/SharedState.h"
#include "base/forms/EntryKeys.h"
#include "base/forms/GridView.h"
#include "base/forms/WheelHook.h"
#include "catalogue/AluEditors.h"
#include "catalogue/AluPrices.h"
#include "catalogue/Colours.h"
#include "base/forms/NumberBox.h"
#include "base/NamedMessage.h"
#include "base/Press.h"
#include "ui_frmAluColor.h"

namespace qv::catalogue {

namespace {
const char *const kPriceColumns[] = {"ac_sodin", "ac_solid", "ac_holwin", "ac_hollow"};  // grid columns 3 to 6
}

frmAluColor::frmAluColor(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmAluColor>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    db_ = App::instance().login.DataDbName;
    HoldPress(this, press_);
    // So are a rename and a save of the prices whose outcome was not known (message 138): learned
    // before the window lets the list go, never left untold.
    HoldPress(this, renamePress_);
    HoldPress(this, pricePress_);
    ui->cmdAdd->setProperty("tag", QStringLiteral("A"));
    DeclareKind(ui->txtPriceKg, QString::fromLatin1(kKilogramPriceKind));
    ui->mfgAluColor->setGrid(&grid_);
    grid_.setEditable([this](int r, int c) { return r >= 1 && !grid_.text(1, 0).isEmpty() && (c == 1 || (c >= 3 && c <= 6)); });
    ui->mfgAluColor->setColumnEditor(1, ui->txtName);
    for (int c = 3; c <= 6; ++c)
        ui->mfgAluColor->setNumberColumn(c, ui->txtInput, QString::fromLatin1(kKilogramPriceKind));
    ui->mfgAluColor->setEditableRange(3, 6);
    connect(ui->mfgAluColor, &GridView::cellEdited, this, &frmAluColor::cellEdited);
    connect(ui->mfgAluColor, &GridView::rightClicked, this, [this](int row, int, const QPoint &global) {
        if (row < 1 || grid_.text(row, 0).isEmpty())
            return;
        QMenu menu(this);
        QAction *add = menu.addAction(QStringLiteral("เพิ่มความหนาอลูมิเนียม/แก้ไขราคา"));
        add->setObjectName(QStringLiteral("mnuPopUpAddThick"));
        if (menu.exec(global) == add)
            mnuPopUpAddThick_Click(row);
    });
    ConnectSavePress(ui->cmdAdd, [this] { cmdAdd_Click(); });
    connect(ui->txtAluColor, &QLineEdit::returnPressed, ui->cmdAdd, &QAbstractButton::click);
    RunOrShowError([&] {
        const std::vector<ThicknessChoice> thicknesses = ReadAluThicknesses(db_);
        for (int k = 0; k < int(thicknesses.size()) && k < 18; ++k) {
            QCheckBox *box = thicknessBox(k);
            box->setProperty("tag", thicknesses[size_t(k)].id);
            if (k <= 15)
                box->setText(thicknesses[size_t(k)].desc + QStringLiteral(" มม."));
        }
        thicknessBox(16)->setText(QStringLiteral("หนาพิเศษ"));
        thicknessBox(17)->setText(QStringLiteral("ความหนาเฉพาะ System หรือ Series"));
        fillGrid();
        loaded_ = true;
    });
    HookMouseWheel(this);
}

frmAluColor::~frmAluColor()
{
    UnhookMouseWheel(this);
}

QCheckBox *frmAluColor::thicknessBox(int position) const
{
    return findChild<QCheckBox *>(QStringLiteral("chkThick_%1").arg(position));
}

QString frmAluColor::mode() const { return ui->cmdAdd->property("tag").toString(); }

void frmAluColor::fillGrid()
{
    const std::vector<ColourRow> colours = ReadColours(db_);
    colours_ = colours;
    QHash<QString, qint64> read;
    for (const ColourRow &c : colours)
        read.insert(c.id, c.version);
    versions_.note(read, EditedKeys(changes_));
    grid_.clear();
    SetListRows(grid_, int(colours.size()));
    const auto r = Qt::AlignRight | Qt::AlignVCenter;
    LayoutGrid(grid_, {{QStringLiteral("รหัสสี"), 700, Qt::AlignCenter},
                       {QStringLiteral("รายการเฉดสี"), 2800},
                       {QString(), 0},
                       {QStringLiteral("ทุน Solid"), 1180, r},
                       {QStringLiteral("ขาย Solid"), 1180, r},
                       {QStringLiteral("ทุน Hollow"), 1180, r},
                       {QStringLiteral("ขาย Hollow"), 1180, r}});
    for (int i = 0; i < int(colours.size()); ++i) {
        const ColourRow &c = colours[size_t(i)];
        const QStringList cells = {c.id, c.desc, c.thick, formatMoney(c.solidCost), formatMoney(c.solidPrice),
                                   formatMoney(c.hollowCost), formatMoney(c.hollowPrice)};
        for (int k = 0; k < cells.size(); ++k)
            grid_.setText(i + 1, k, cells[k]);
    }
    ui->mfgAluColor->applyColumnLook();
    ShadeGridRows(grid_, 227, 214, 180);
}

void frmAluColor::cellEdited(int row, int col, const QString &before, const QString &after)
{
    const QString id = grid_.text(row, 0);
    if (id.isEmpty())
        return;
    if (col == 1) {
        if (after == before)
            return;  // the name typed again as it stands: nothing to store
        // A name is stored when its editor is left; a refused or failed rename is reported and the
        // cell shows the stored name again, with the window and its pending prices kept.
        try {
            renamePress_.run(db_, [&](PressRows &c) { return RenameColour(db_, id, after, versions_, App::instance().login.UserCode, c); });
        } catch (const QvError &e) {
            // Not answered (138): the name stays in its cell as pressed and its editor is left, the
            // press held until it is learned. Kept open, the editor would press the name again as
            // the window is left, after the press was learned, at the versions read before the
            // press's own write: met as another desk's save (140).
            if (e.number() == err::StoreOutcomeUnknown) {
                ShowError(e);
                return;
            }
            // Saved at another desk since it was read (140): the clerk keeping his screen keeps
            // the name he typed in its cell, and reading again shows the name stored now; any
            // other refusal puts the stored name back.
            if (e.number() != err::RecordChangedElsewhere) {
                grid_.setText(row, col, before);
                ui->mfgAluColor->refuseEdit();
            }
            offerToReload(e);
        }
        return;
    }
    if (col < 3 || col > 6)
        return;
    std::optional<double> v;
    if (!RunOrShowError([&] { v = ReadDeclared(QString::fromLatin1(kKilogramPriceKind), after, CellName(grid_, row, col, 1)).value; })) {
        grid_.setText(row, col, before);
        ui->mfgAluColor->refuseEdit();
        return;
    }
    grid_.setText(row, col, formatMoney(*v));
    // Compared with the row's price, never with the text the cell showed.
    if (Fixed::fromDouble(*v) != Fixed::fromDouble(priceOf(row, col)))
        changes_.record(id, QLatin1String(kPriceColumns[col - 3]), *v);
}

double frmAluColor::priceOf(int row, int col) const
{
    if (row < 1 || row > int(colours_.size()) || col < 3 || col > 6) return 0;
    const ColourRow &c = colours_[size_t(row - 1)];
    if (const ChangeList::Entry *e = changes_.find(c.id, QLatin1String(kPriceColumns[col - 3]))) return e->number();
    const double stored[] = {c.solidCost, c.solidPrice, c.hollowCost, c.hollowPrice};
    return stored[col - 3];
}

void frmAluColor::mnuPopUpAddThick_Click(int row)
{
    const QString id = grid_.text(row, 0);
    RunOrShowError([&] {
        const std::optional<QString> stored = ReadColourThicknesses(db_, id);
        if (id.isEmpty() || !stored)
            throw QvError(err::NoCurrentRow, id);
        editColour_ = id;
        ui->txtAluColor->setText(grid_.text(row, 1));
        ui->txtAluColor->setEnabled(false);
        ui->txtPriceKg->setText(grid_.text(row, 3));
        ui->txtPriceKg->setEnabled(false);
        ui->cmdAdd->setProperty("tag", QStringLiteral("E"));
        for (const QString &p : stored->split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            if (QCheckBox *box = thicknessBox(p.toInt())) {
                box->setChecked(true);
                box->setEnabled(false);
            }
        }
    });
}

void frmAluColor::backToAddMode()
{
    ui->cmdAdd->setProperty("tag", QStringLiteral("A"));
    editColour_.clear();
    ui->txtAluColor->clear();
    ui->txtAluColor->setEnabled(true);
    ui->txtPriceKg->setEnabled(true);
    for (int k = 0; k <= 16; ++k) {
        thicknessBox(k)->setChecked(false);
        thicknessBox(k)->setEnabled(true);
    }
}

void frmAluColor::showAdded()
{
    RunOrShowError([&] { fillGrid(); });
    ui->txtAluColor->clear();
    ui->txtAluColor->setFocus();
    for (int k = 0; k <= 16; ++k)
        thicknessBox(k)->setChecked(false);
}

void frmAluColor::cmdAdd_Click()
{
    if (!ui->mfgAluColor->commitEditor())
        return;  // the refused value is on screen with its message; nothing is stored
    RunOrShowError([&] {
        if (mode() == QLatin1String("E")) {
            for (int k = 0; k <= 16; ++k)
                if (thicknessBox(k)->isChecked() && thicknessBox(k)->isEnabled()) {
                    AddColourThickness(db_, editColour_, k);
                    thicknessBox(k)->setEnabled(false);  // stored: a press after a failure passes it over
                }
            backToAddMode();
            fillGrid();
        } else if (changes_.isEmpty()) {
            const QString name = ui->txtAluColor->text();
            if (name.trimmed().isEmpty()) {
                ShowError(err::InvalidValue);
                ui->txtAluColor->setFocus();
                return;
            }
            const std::optional<double> price = ReadBox(ui->txtPriceKg).value;
            QList<int> positions;
            for (int k = 0; k <= 16; ++k)
                if (thicknessBox(k)->isChecked())
                    positions << k;
            press_.run(db_, [&](WriteToken &t) { AddColour(db_, name, positions, *price, *price, *price, *price, t); });
            showAdded();
        } else {
            // Once stored, the saved prices are the rows' own, so a price typed back after the
            // save is a change again.
            std::vector<ColourRow> saved = colours_;
            for (int r = 1; r <= int(saved.size()); ++r) {
                ColourRow &c = saved[size_t(r - 1)];
                c.solidCost = priceOf(r, 3);
                c.solidPrice = priceOf(r, 4);
                c.hollowCost = priceOf(r, 5);
                c.hollowPrice = priceOf(r, 6);
            }
            try {
                pricePress_.run(db_, [&](PressRows &c) { return SaveKilogramPrices(db_, changes_, versions_, App::instance().login.UserCode, c); });
            } catch (const QvError &e) {
                offerToReload(e);
                return;
            }
            changes_.clear();
            colours_ = std::move(saved);
        }
        ShowError(err::Saved);
    });
}

void frmAluColor::offerToReload(const QvError &e)
{
    if (!ShowErrorOfferingReload(e))
        return;
    changes_.clear();
    pricePress_.drop();
    renamePress_.drop();
    versions_ = ReadVersions();
    ReadAgainOrShowError([&] { fillGrid(); });
}

}  // namespace qv::catalogue

#include "catalogue/forms/frmAluWeight.h"

#include <QApplication>

#include "base/ListRows.h"
#include "base/Errors.h"
#include "base/KeyHelpers.h"
#include "base/Maintainer.h"
#include "base/Numeric.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "base/forms/GridView.h"
#include "base/forms/WheelHook.h"
#include "catalogue/AluPrices.h"
#include "catalogue/CatalogueGroups.h"
#include "catalogue/Colours.h"
#include "catalogue/forms/ReplayEdits.h"
#include "base/forms/NumberBox.h"
#include "base/NamedMessage.h"
#include "ui_frmAluWeight.h"
#include "base/Press.h"

namespace qv::catalogue {

namespace {
constexpr int FirstWeightCol = 5;
constexpr int SystemRole = Qt::UserRole + 1;
}  // namespace

frmAluWeight::frmAluWeight(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmAluWeight>())
{
    ui->setupUi(this);
    // A press of these rows whose outcome was not known is learned before the window lets them go.
    HoldPress(this, runPress_);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    db_ = App::instance().login.DataDbName;
    ui->mfgAluWeight->setGrid(&grid_);
    grid_.setEditable([this](int r, int c) { return r >= 1 && c >= FirstWeightCol && !grid_.text(1, 0).isEmpty(); });
    connect(ui->mfgAluWeight, &GridView::cellEdited, this, &frmAluWeight::cellEdited);
    grid_.setRows(2);
    RunOrShowError([&] {
        ui->cboGroup_0->addItem(QStringLiteral("เลือกเฉดสีอลูมิเนียม"), QString());
        for (const ColourRow &c : ReadColours(db_))
            ui->cboGroup_0->addItem(c.desc, c.id);
        ui->cboGroup_2->addItem(QStringLiteral("เลือกกลุ่ม"), QString());
        for (const CatalogueGroup &g : ReadGroups(db_, QStringLiteral("A"))) {
            ui->cboGroup_2->addItem(g.desc, QString::number(g.no));
            ui->cboGroup_2->setItemData(ui->cboGroup_2->count() - 1, g.system, SystemRole);
        }
        loaded_ = true;
    });
    connect(ui->cmdSearch, &QPushButton::clicked, this, &frmAluWeight::search);
    connect(ui->OKButton, &QPushButton::clicked, this, &frmAluWeight::save);
    TellEditsWhenClosed(this, changes_, SharedEdits{SharedProfiles(), versions_, press_}, [this] { save(); });
    connect(ui->cmdPriceKg, &QPushButton::clicked, this, &frmAluWeight::priceRun);
    HookMouseWheel(this);
}

frmAluWeight::~frmAluWeight()
{
    UnhookMouseWheel(this);
}

void frmAluWeight::search()
{
    ui->mfgAluWeight->cancelEditor();
    // A search refused for want of a colour or group clears the grid with its thickness columns,
    // so nothing is edited or priced under columns the grid no longer has.
    columns_.clear();
    grid_.clear();
    grid_.setRows(2);
    grid_.setCols(FirstWeightCol);
    const QString colour = ui->cboGroup_0->currentData().toString();
    const QString group = ui->cboGroup_2->currentData().toString();
    if (colour.isEmpty() || group.isEmpty())
        return;
    RunOrShowError([&] {
        const std::vector<WeightColumn> columns =
            WeightColumns(db_, colour, ui->cboGroup_2->currentData(SystemRole).toString());
        std::vector<WeightRow> rows = SearchWeights(db_, group.toLongLong(), columns);
        QHash<QString, qint64> read;
        read.reserve(qsizetype(rows.size()));
        for (const WeightRow &w : rows)
            read.insert(w.field, w.version);
        NoteSharedVersions(versions_, SharedProfiles(), read, EditedKeys(changes_));
        columns_ = columns;
        rows_ = std::move(rows);
        const int count = int(rows_.size());
        std::vector<GridColumn> layout = {{QStringLiteral("รหัส"), 0},
                                          {QStringLiteral("รหัส"), 1000, Qt::AlignCenter},
                                          {QStringLiteral("รายการ"), 3000},
                                          {QStringLiteral("ความยาว"), 1000, Qt::AlignCenter},
                                          {QStringLiteral("Type"), 0}};
        for (const WeightColumn &w : columns_)
            layout.push_back({QStringLiteral("หนา ") + w.desc, 1200, Qt::AlignCenter});
        {
            // The columns before the rows, and one notice to the view for the whole list.
            GridModel::Batch batch(grid_);
            LayoutGrid(grid_, layout);
            SetListRows(grid_, count);
            for (int i = 0; i < count; ++i) {
                const WeightRow &w = rows_[size_t(i)];
                const int r = i + 1;
                grid_.setText(r, 0, w.field);
                grid_.setText(r, 1, w.code);
                grid_.setText(r, 2, w.desc);
                // The bar length the weights are priced over, as stored (centimetres) in every
                // company, whatever the login's unit: the same figure the price run divides by 100.
                grid_.setText(r, 3, formatPlain(w.length));
                grid_.setText(r, 4, w.type);
                for (int k = 0; k < int(columns_.size()); ++k)
                    grid_.setText(r, FirstWeightCol + k, formatGlass(weightOf(r, k)));
            }
        }
        for (int c = FirstWeightCol; c < grid_.cols(); ++c)
            ui->mfgAluWeight->setNumberColumn(c, ui->txtInput, QStringLiteral("weight:0-99.999"));  // wxx decimal(5,3)
        ui->mfgAluWeight->setEditableRange(FirstWeightCol, std::max(FirstWeightCol, grid_.cols() - 1));
        ui->mfgAluWeight->applyColumnLook();
        ShadeGridRows(grid_, 198, 209, 165);
    });
}

void frmAluWeight::cellEdited(int row, int col, const QString &before, const QString &after)
{
    const int k = col - FirstWeightCol;
    const QString key = grid_.text(row, 0);
    if (k < 0 || k >= int(columns_.size()) || key.isEmpty())
        return;
    std::optional<double> v;
    if (!RunOrShowError([&] { v = ReadDeclared(QStringLiteral("weight:0-99.999"), after, CellName(grid_, row, col, 1)).value; }) ||
        !WideValueFits(columns_[size_t(k)].column, *v)) {
        grid_.setText(row, col, before);
        ui->mfgAluWeight->refuseEdit();
        return;
    }
    grid_.setText(row, col, formatGlass(*v));
    // A weight typed is an edit even when the row holds it already, as in the other bulk windows:
    // over a group, typing it again is how an edit some companies miss is finished (message 150).
    changes_.record(key, columns_[size_t(k)].column, *v);
}

double frmAluWeight::weightOf(int row, int k) const
{
    if (row < 1 || row > int(rows_.size()) || k < 0 || k >= int(columns_.size())) return 0;
    const WeightRow &w = rows_[size_t(row - 1)];
    if (const ChangeList::Entry *e = changes_.find(w.field, columns_[size_t(k)].column)) return e->number();
    return k < int(w.weights.size()) ? w.weights[size_t(k)] : 0;
}

void frmAluWeight::save()
{
    if (!ui->mfgAluWeight->commitEditor())
        return;  // the refused value is on screen with its message; nothing is stored
    ReplayOptions options;
    // The box's title names the failing company after the error, as the profile and part saves do.
    options.title = ReplayOptions::Title::NumberLast;
    // Once stored, the saved weights are the rows' own: a weight typed back afterwards is compared
    // with them, and the cost run prices them.
    std::vector<WeightRow> saved = standingRows();
    const ReplayResult result = ReplayEdits(changes_, [](const ChangeList &c) { return WeightStatements(c); }, options,
                                            SharedEdits{SharedProfiles(), versions_, press_});
    if (DropEditsToReload(result, changes_, SharedEdits{SharedProfiles(), versions_, press_}))
        search();
    if (result == ReplayResult::Completed)
        rows_ = std::move(saved);
    // The price run claims the versions the save left, in the window's company, also when its
    // other companies were not all written.
    const ReadVersions &left = versions_[db_];
    for (WeightRow &r : rows_)
        if (left.has(r.field)) r.version = left.of(r.field);
}

std::vector<WeightRow> frmAluWeight::standingRows() const
{
    std::vector<WeightRow> rows = rows_;
    for (int r = 1; r <= int(rows.size()); ++r)
        for (int k = 0; k < int(columns_.size()); ++k) {
            std::vector<double> &weights = rows[size_t(r - 1)].weights;
            weights.resize(columns_.size());
            weights[size_t(k)] = weightOf(r, k);
        }
    return rows;
}

void frmAluWeight::priceRun()
{
    ui->mfgAluWeight->commitEditor();
    if (grid_.text(1, 0).isEmpty() || columns_.empty()) {
        ShowError(err::InvalidValue);
        ui->cboGroup_2->setFocus();
        return;
    }
    // The run prices the weights as they stand (pending edits included), never the cells' text.
    const std::vector<WeightRow> rows = standingRows();
    ui->pgbCost->setRange(0, std::max(1, grid_.rows() - 1));
    ui->pgbCost->setValue(0);
    ui->pgbCost->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        const PriceRunResult run = runPress_.run(db_, [&](PressRows &c) {
            return PriceRunFromWeights(db_, ui->cboGroup_0->currentData().toString(), columns_, rows,
                                       App::instance().login.UserCode, c);
        });
        // The profiles priced are of the versions this run left: the next run claims those.
        for (WeightRow &r : rows_)
            r.version = run.versions.value(r.field, r.version);
        versions_[db_].note(run.versions);
        ui->pgbCost->setValue(ui->pgbCost->maximum());
        QApplication::restoreOverrideCursor();
        ui->pgbCost->hide();
        ShowError(err::Saved);
    } catch (const QvError &e) {
        QApplication::restoreOverrideCursor();
        ui->pgbCost->hide();
        ShowError(e);
    }
}

}  // namespace qv::catalogue

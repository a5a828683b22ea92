/*
 * Lets a clerk search one product group's prices for a colour and thickness, correct them in
 * place, and list, add or remove off-cuts on a second tab. A search sets spec_ and rows_, and an
 * edit goes into changes_ under profile key and database column. valueOf lays the pending edits
 * over the rows read, and the grid, the income and the save take their figures from it. On the
 * off-cut tab the grid itself is the record: a numbered row without a stored number is new. One
 * button saves either tab, steered by its tag, and a press object carries each save until its
 * outcome is known.
 */
#include "catalogue/forms/frmAluminium.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>

#include "base/Errors.h"
#include "base/KeyHelpers.h"
#include "base/NamedMessage.h"
#include "base/Numeric.h"
#include "base/Prompt.h"
#include "base/RecordVersion.h"
#include "base/SharedState.h"
#include "base/forms/GridView.h"
#include "base/forms/ShowModal.h"
#include "base/forms/WheelHook.h"
#include "catalogue/CatalogueGroups.h"
#include "catalogue/Colours.h"
#include "catalogue/forms/ProfilePictureDelegate.h"
#include "catalogue/forms/frmAluNoFull.h"
#include "catalogue/forms/frmAluPlus.h"
#include "base/Press.h"
#include "ui_frmAluminium.h"

namespace qv::catalogue {

namespace {
// The order must match the column list in Head_mfgAluPrice. Discount to Stock must stay adjacent,
// because the constructor passes them as one editable range. Key holds the profile's field, under
// which edits and versions are kept.
enum PriceCol { Key = 0, Code, Picture, Desc, Length, Discount, Cost, Price, Income, Stock };
// The order must match Head_mfgStockUse. SNo and SStored together give a row's state: both empty
// is the blank first row, SNo alone is a new off-cut, both filled is a stored one.
enum StockCol { SNo = 0, SStored, SCode, SDesc, SThick, SThickDesc, SLength, SCount, SPlace, SField, SColour };

// Lengths are held in centimetres and shown in the login's unit: 600 cm shows as 600 with a
// multiplier of 1 and as 6000 with 10.
QString lengthText(double cm, int multiplier) { return formatPlain(cm * multiplier); }
}  // namespace

// The kind given here is fixed for the window's life: it picks the groups read, whether colour and
// thickness can be chosen, and how search builds its price spec.
frmAluminium::frmAluminium(const QString &kind, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmAluminium>()), kind_(kind)
{
    ui->setupUi(this);
    // A press of these rows whose outcome was not known is learned before the window lets them go.
    HoldPress(this, pricePress_);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    App &app = App::instance();
    db_ = app.login.DataDbName;
    HoldPress(this, press_);
    // Held at 1 or more, so a multiplier of zero in the login cannot turn every length shown into
    // 0.
    multiplier_ = std::max<int>(1, app.login.LengthMultiplier);
    // Matches the price tab; the tab signal connected further down changes it, and save reads it
    // to choose what to store.
    ui->cmdAdd->setProperty("tag", QStringLiteral("P"));

    ui->mfgAluPrice->setGrid(&price_);
    // Row 0 is the header. Income is left out because it is worked out from price and cost and has
    // no column of its own in columnOf.
    price_.setEditable([](int r, int c) { return r >= 1 && (c == Discount || c == Cost || c == Price || c == Stock); });
    for (int c : {int(Discount), int(Cost), int(Price), int(Stock)})
        ui->mfgAluPrice->setNumberColumn(c, ui->txtInput, PriceColumnKind(c == Discount ? PriceField::Discount
                                                                           : c == Cost   ? PriceField::Cost
                                                                           : c == Price  ? PriceField::Price
                                                                                         : PriceField::Stock));
    // The range also spans Income; the rule set above is what keeps that cell from being edited.
    ui->mfgAluPrice->setEditableRange(Discount, Stock);
    // The window owns the delegate as its parent, since a Qt view does not take ownership of one;
    // pictures_ is a plain pointer to it.
    pictures_ = new ProfilePictureDelegate(db_, QStringLiteral("al_image"), Key, this);
    ui->mfgAluPrice->setItemDelegateForColumn(Picture, pictures_);
    connect(ui->mfgAluPrice, &GridView::cellEdited, this, &frmAluminium::priceEdited);

    ui->mfgStockUse->setGrid(&stock_);
    // An empty SNo in row 1 means the list is empty, so the blank row kept under the header takes
    // no edits.
    stock_.setEditable([this](int r, int c) {
        if (r < 1 || stock_.text(1, SNo).isEmpty())
            return false;
        // A new off-cut (not stored yet) can be corrected in place before the save.
        return c == SDesc || (isNewOffcut(r) && (c == SLength || c == SCount || c == SPlace));
    });
    // The choices in this box are the profile names of the group, filled in by listOffcuts.
    ui->mfgStockUse->setColumnEditor(SDesc, ui->cboDesc);
    ui->mfgStockUse->setNumberColumn(SLength, ui->txtStockInput, QString::fromLatin1(kOffcutLengthKind));
    ui->mfgStockUse->setNumberColumn(SCount, ui->txtStockInput, QString::fromLatin1(kOffcutCountKind));
    ui->mfgStockUse->setColumnEditor(SPlace, ui->txtStockInput);
    // Delete, or the row menu, takes a new off-cut out of the list again.
    ui->mfgStockUse->installEventFilter(this);
    // The menu appears for new off-cuts only. removeNewOffcut checks the row once more, as the
    // Delete key reaches it without this test.
    connect(ui->mfgStockUse, &GridView::rightClicked, this, [this](int row, int, const QPoint &global) {
        if (!isNewOffcut(row))
            return;
        QMenu menu(this);
        menu.setObjectName(QStringLiteral("mnuStock"));
        QAction *remove = menu.addAction(QStringLiteral("ลบรายการที่ ") + stock_.text(row, SNo), this,
                                         [this, row] { removeNewOffcut(row); });
        remove->setObjectName(QStringLiteral("mnuRemoveStock"));
        menu.exec(global);
    });

    const bool aluminium = kind_ == QLatin1String("A");
    if (aluminium) {
        // The prompt carries an empty id and sits at index 0. The searches read that as nothing
        // chosen, and addStock relies on the position, so it has to be added before the colours.
        for (QComboBox *c : {ui->cboAluColor_0, ui->cboAluNoFullColor_0})
            c->addItem(QStringLiteral("เลือกเฉดสีอลูมิเนียม"), QString());
        for (const ColourRow &c : ReadColours(db_)) {
            ui->cboAluColor_0->addItem(c.desc, c.id);
            ui->cboAluNoFullColor_0->addItem(c.desc, c.id);
        }
        ui->cboAluThick_0->addItem(QStringLiteral("เลือกความหนา"), QString());
    } else {
        for (QWidget *w : {static_cast<QWidget *>(ui->cboAluColor_0), static_cast<QWidget *>(ui->cboAluNoFullColor_0),
                           static_cast<QWidget *>(ui->cboAluThick_0)})
            w->setEnabled(false);
    }
    for (QComboBox *c : {ui->cboAluGroup_0, ui->cboAluGroup_1})
        c->addItem(QStringLiteral("เลือกกลุ่ม"), QString());
    for (const CatalogueGroup &g : ReadGroups(db_, kind_)) {
        ui->cboAluGroup_0->addItem(g.desc, QString::number(g.no));
        ui->cboAluGroup_1->addItem(g.desc, QString::number(g.no));
    }

    // Two rows are the header and one blank row, the empty state of both grids; removeNewOffcut
    // and listOffcuts return to the same shape.
    price_.setRows(2);
    Head_mfgAluPrice();
    stock_.setRows(2);
    Head_mfgStockUse();
    ui->lblItem->clear();

    connect(ui->sTabAlu, &QTabWidget::currentChanged, this,
            [this](int i) { ui->cmdAdd->setProperty("tag", i == 1 ? QStringLiteral("S") : QStringLiteral("P")); });
    // activated comes only from the user's own choice, even of the item already chosen, so filling
    // or clearing the boxes in code does not start these handlers.
    connect(ui->cboAluGroup_0, &QComboBox::activated, this, &frmAluminium::groupChosen);
    connect(ui->cboAluColor_0, &QComboBox::activated, this, &frmAluminium::colourChosen);
    connect(ui->cmdSearch, &QPushButton::clicked, this, &frmAluminium::search);
    connect(ui->cboAluGroup_1, &QComboBox::activated, this, &frmAluminium::listOffcuts);
    connect(ui->cmdAddStock, &QPushButton::clicked, this, &frmAluminium::addStock);
    connect(ui->cmdPlus, &QPushButton::clicked, this, [this] { frmAluPlus::open(this); });
    ConnectSavePress(ui->cmdAdd, [this] { save(); });
    HookMouseWheel(this);
}

// Defined here rather than in the header because unique_ptr needs the complete Ui type to delete
// it, and the header only declares that type.
frmAluminium::~frmAluminium()
{
    UnhookMouseWheel(this);
}

// Lays out the price columns in the order of PriceCol. For kind A the thickness of the search on
// show is added to the four figure headings, so it has to run again after thicknessText_ changes,
// as showPrices does.
void frmAluminium::Head_mfgAluPrice()
{
    const QString t = kind_ == QLatin1String("A") && !thicknessText_.isEmpty() ? QLatin1Char(' ') + thicknessText_ : QString();
    const auto c = Qt::AlignCenter;
    const auto r = Qt::AlignRight | Qt::AlignVCenter;
    LayoutGrid(price_, {{QStringLiteral("ลำดับ"), 1000, c},
                        {QStringLiteral("รหัส"), 1200, c},
                        {QStringLiteral("หน้าตัด"), 1300},
                        {QStringLiteral("รายการ"), 4000},
                        {QStringLiteral("ยาว (") + App::instance().login.LengthUnitLabel + QLatin1Char(')'), 1000, c},
                        {QStringLiteral("ส่วนลด %"), 1000, r},
                        {QStringLiteral("ต้นทุนซื้อ") + t, 1200, r},
                        {QStringLiteral("ราคาขาย") + t, 1200, r},
                        {QStringLiteral("รายได้") + t, 1200, r},
                        {QStringLiteral("สต๊อก") + t, 1200, r}});
    ui->mfgAluPrice->applyColumnLook();
}

// Lays out the off-cut columns in the order of StockCol. The columns of width 0 carry the stored
// number, thickness id, profile field and colour, which save reads back from the grid.
void frmAluminium::Head_mfgStockUse()
{
    const auto c = Qt::AlignCenter;
    LayoutGrid(stock_, {{QStringLiteral("ลำดับ"), 800, c},
                        {QStringLiteral("as_no"), 0, c},
                        {QStringLiteral("รหัส"), 1300, c},
                        {QStringLiteral("รายการ"), 4700},
                        {QStringLiteral("รหัสความหนา"), 0, c},
                        {QStringLiteral("ความหนา"), 1200, c},
                        {QStringLiteral("ความยาว ( ") + App::instance().login.LengthUnitLabel + QStringLiteral(" )"), 1500, c},
                        {QStringLiteral("จำนวน (ท่อน)"), 1400, c},
                        {QStringLiteral("ตำแหน่งเก็บ"), 3400, c},
                        {QStringLiteral("al_code"), 0},
                        {QStringLiteral("as_color"), 0}});
    ui->mfgStockUse->applyColumnLook();
}

// The thicknesses on offer depend on both group and colour, so a new group empties them. With
// index -1 the thickness reads as empty, and a kind A search does nothing until a colour is chosen
// again and a thickness picked.
void frmAluminium::groupChosen()
{
    ui->cboAluThick_0->clear();
    if (kind_ == QLatin1String("A"))
        ui->cboAluThick_0->addItem(QStringLiteral("เลือกความหนา"), QString());
    ui->cboAluThick_0->setCurrentIndex(-1);
}

// Offers the thicknesses of the chosen colour in the chosen group. Without a group only the prompt
// is left in the box.
void frmAluminium::colourChosen()
{
    ui->cboAluThick_0->clear();
    ui->cboAluThick_0->addItem(QStringLiteral("เลือกความหนา"), QString());
    const QString group = ui->cboAluGroup_0->currentData().toString();
    if (group.isEmpty())
        return;
    try {
        const QString colour = ui->cboAluColor_0->currentData().toString();
        // Choosing the prompt itself ends here: the error is shown below and the thickness box is
        // left with no selection.
        if (colour.isEmpty())
            throw QvError(err::NoCurrentRow, QStringLiteral("no colour"));
        for (const ThicknessChoice &t : OfferedThicknesses(db_, colour, group.toLongLong()))
            ui->cboAluThick_0->addItem(t.desc, t.id);
        ui->cboAluThick_0->setCurrentIndex(0);
    } catch (const QvError &e) {
        ui->cboAluThick_0->setCurrentIndex(-1);
        // A failed statement is passed over without a message; the box then simply has no
        // thickness selected.
        if (e.number() != err::StatementFailed)
            ShowError(e);
    }
}

// Reads the prices for the boxes as they stand. A group is required, and for kind A a thickness
// too; otherwise it returns silently. Pending edits are not touched, so they outlive a change of
// colour or thickness.
void frmAluminium::search()
{
    const QString group = ui->cboAluGroup_0->currentData().toString();
    const QString thickness = ui->cboAluThick_0->currentData().toString();
    if (group.isEmpty() || (kind_ == QLatin1String("A") && thickness.isEmpty()))
        return;
    try {
        const PriceSpec spec =
            MakePriceSpec(kind_, group.toLongLong(), ui->cboAluColor_0->currentData().toString(), thickness);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const std::vector<PriceRow> rows = SearchPrices(db_, group.toLongLong(), spec, ui->chkPos->isChecked());
        QApplication::restoreOverrideCursor();
        if (rows.empty())
            return;  // the rows on screen, and the columns they were read from, stay
        // Both are set before showPrices, which needs the spec to find each figure's column and
        // its pending edit, and the text for the headings.
        spec_ = spec;
        thicknessText_ = ui->cboAluThick_0->currentText();
        showPrices(rows);
    } catch (const QvError &e) {
        // MakePriceSpec can throw before the wait cursor is set, so there may be none to restore.
        if (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        ShowError(e);
    }
}

// Gives the database column behind a grid column for the spec on show, or an empty string for a
// column that is not stored. Pending edits are filed under this name, so each stays with the
// column it was typed for when another spec is searched.
QString frmAluminium::columnOf(int gridCol) const
{
    switch (gridCol) {
    case Discount: return spec_.discountColumn;
    case Cost: return names::costColumnForSpec(spec_.spec);
    case Price: return names::priceColumnForSpec(spec_.spec);
    case Stock: return names::stockColumnForSpec(spec_.spec);
    default: return QString();
    }
}

// Replaces the rows on show. Versions and stock figures are noted first, with the edited keys
// passed along so that a profile with pending edits keeps the version it was first read at.
void frmAluminium::showPrices(const std::vector<PriceRow> &rows)
{
    // An editor left open would belong to a row that is about to be replaced.
    ui->mfgAluPrice->cancelEditor();
    {
        QHash<QString, qint64> read;
        for (const PriceRow &r : rows)
            read.insert(r.field, r.version);
        versions_.note(read, EditedKeys(changes_));
        // The stock read: a save stores what the clerk changed from it.
        QHash<QString, double> stock;
        for (const PriceRow &r : rows)
            stock.insert(r.field, r.stock);
        versions_.noteFigures(columnOf(Stock), stock, EditedKeys(changes_));
    }
    price_.clear();
    price_.setRows(int(rows.size()) + 1);
    pictures_->forget();
    // Must come before the loop: valueOf looks the row up in rows_ and would otherwise mix in
    // figures from the previous search.
    rows_ = rows;
    // An edit not saved yet shows in place of the stored value, so a search back to its
    // spec shows what the save will store.
    // Thousands of rows are written with the model quiet and shown with one change notice.
    const QSignalBlocker quiet(&price_);
    for (int i = 0; i < int(rows.size()); ++i) {
        const PriceRow &p = rows[size_t(i)];
        const int r = i + 1;
        // Both figures include pending edits, so the income below agrees with the cost and price
        // shown beside it.
        const double cost = valueOf(r, Cost), price = valueOf(r, Price);
        price_.setText(r, Key, p.field);
        price_.setText(r, Code, p.code);
        price_.setText(r, Desc, p.desc);
        price_.setText(r, Length, lengthText(p.length, multiplier_));
        price_.setText(r, Discount, formatMoney(valueOf(r, Discount)));
        price_.setText(r, Cost, formatMoney(cost));
        price_.setText(r, Price, formatMoney(price));
        price_.setText(r, Income, formatMoney((Fixed::fromDouble(price) - Fixed::fromDouble(cost)).toDouble()));
        price_.setText(r, Stock, formatCount(valueOf(r, Stock)));
    }
    // The blocker is still in scope and would swallow the notice, so signals are opened by hand
    // before it is sent.
    price_.blockSignals(false);
    emit price_.dataChanged(price_.index(0, 0), price_.index(price_.rows() - 1, price_.cols() - 1));
    Head_mfgAluPrice();
    ShadeGridRows(price_, 183, 229, 161);
    ui->lblItem->setText(QStringLiteral("ค้นพบจำนวน ") + QString::number(rows.size()) + QStringLiteral(" รายการ"));
}

// Takes a finished cell edit: checks it, shows it in the column's format, records it if it
// differs, and works out the income again. Nothing is stored until save.
void frmAluminium::priceEdited(int row, int col, const QString &before, const QString &after)
{
    const QString column = columnOf(col);
    const QString key = price_.text(row, Key);
    // The blank row shown before the first search has no key, and a column without a database name
    // cannot be saved.
    if (column.isEmpty() || key.isEmpty())
        return;
    // The cell is read by its column's kind (a stock count whole, a discount 0 to 100 ...) and must
    // fit its column whole: anything else names the cell and what it takes, the editor stays on the
    // cell, and leaving it otherwise puts the value before back.
    std::optional<double> v;
    try {
        v = ReadPriceCell(column, after, CellName(price_, row, col, Code));
    } catch (const QvError &e) {
        ShowError(e);
        price_.setText(row, col, before);
        ui->mfgAluPrice->refuseEdit();
        return;
    }
    price_.setText(row, col, col == Stock ? formatCount(*v) : formatMoney(*v));
    // Compared with the row's value, never with the text the cell showed.
    if (Fixed::fromDouble(*v) != Fixed::fromDouble(valueOf(row, col)))
        changes_.record(key, column, *v);
    // Read after the edit is recorded, so the new figure counts: with cost 80 and price changed
    // from 100 to 120, income goes from 20 to 40.
    const Fixed income = Fixed::fromDouble(valueOf(row, Price)) - Fixed::fromDouble(valueOf(row, Cost));
    price_.setText(row, Income, formatMoney(income.toDouble()));
}

// The one place where pending edits and rows read are combined. If 100 was read and 120 typed but
// not saved, it gives 120. Grid row 1 is rows_[0], and a row outside the list gives 0.
double frmAluminium::valueOf(int row, int col) const
{
    if (row < 1 || row > int(rows_.size())) return 0;
    const PriceRow &p = rows_[size_t(row - 1)];
    if (const ChangeList::Entry *e = changes_.find(p.field, columnOf(col))) return e->number();
    switch (col) {
    case Discount: return p.discount;
    case Cost: return p.cost;
    case Price: return p.price;
    case Stock: return p.stock;
    default: return 0;
    }
}

// Lists the group's off-cuts of the chosen colour afresh and fills the description choices. It
// also runs when press_ finds an earlier save stored, so the new rows come back with their
// numbers.
void frmAluminium::listOffcuts()
{
    ui->mfgStockUse->cancelEditor();
    // Off-cuts whose save met message 138 are learned first: stored, the clerk is told so; the
    // rows typed and not stored are given up with the list.
    if (!SettlePresses(this)) return;
    press_.drop();
    stock_.clear();
    stock_.setRows(2);
    Head_mfgStockUse();
    ui->cboDesc->clear();
    const QString group = ui->cboAluGroup_1->currentData().toString();
    if (group.isEmpty())
        return;
    try {
        const QString colour = ui->cboAluNoFullColor_0->currentData().toString();
        const std::vector<OffcutListRow> rows = ListOffcuts(db_, group.toLongLong(), colour);
        // With no off-cuts found the blank row stays, and the profile names are still loaded
        // below.
        if (!rows.empty()) {
            stock_.setRows(int(rows.size()) + 1);
            // Thousands of rows are written with the model quiet and shown with one change notice.
            const QSignalBlocker quiet(&stock_);
            for (int i = 0; i < int(rows.size()); ++i) {
                const OffcutListRow &o = rows[size_t(i)];
                const int r = i + 1;
                stock_.setText(r, SNo, QString::number(r));
                stock_.setText(r, SStored, o.no);
                stock_.setText(r, SCode, o.code);
                stock_.setText(r, SDesc, o.desc);
                stock_.setText(r, SThick, o.thickness);
                stock_.setText(r, SThickDesc, o.thicknessDesc);
                stock_.setText(r, SLength, lengthText(o.length, multiplier_));
                stock_.setText(r, SCount, formatCount(o.amount));
                stock_.setText(r, SPlace, o.place);
                stock_.setText(r, SField, o.field);
                // The colour is kept on the row, so it does not change when another one is picked
                // in the box later.
                stock_.setText(r, SColour, colour);
            }
            // Opened by hand while the blocker is still alive, or the change notice would not
            // reach the view.
            stock_.blockSignals(false);
            emit stock_.dataChanged(stock_.index(0, 0), stock_.index(stock_.rows() - 1, stock_.cols() - 1));
            ShadeGridRows(stock_, 201, 230, 146);
        }
        QStringList names;
        for (const ProfileName &p : ProfileNames(db_, group.toLongLong()))
            names << p.desc;
        ui->cboDesc->addItems(names);
    } catch (const QvError &e) {
        // A failed statement or a closed object leaves the list as far as it got, without a
        // message; other errors are shown.
        if (e.number() != err::StatementFailed && e.number() != err::ObjectClosed)
            ShowError(e);
    }
}

// The single test for an off-cut not stored yet, used for editing, the row menu and removal. The
// blank row fails it because it has no SNo.
bool frmAluminium::isNewOffcut(int row) const
{
    return row >= 1 && row < stock_.rows() && !stock_.text(row, SNo).isEmpty() && stock_.text(row, SStored).isEmpty();
}

// Takes a new off-cut out of the grid and closes the gap in the numbering. Stored off-cuts are
// left alone, whichever way the call came.
void frmAluminium::removeNewOffcut(int row)
{
    if (!isNewOffcut(row))
        return;
    ui->mfgStockUse->cancelEditor();
    // More than two rows means the header and at least two off-cuts, so one can go and a first row
    // still remains.
    if (stock_.rows() > 2) {
        stock_.removeRowAt(row);
    } else {
        // The only row: the grid keeps its empty first row.
        for (int c = 0; c < stock_.cols(); ++c)
            stock_.setText(1, c, QString());
    }
    // Removing row 2 of 3 turns the old row 3 into row 2. A blanked row is skipped, because a
    // number there would make it look like a new off-cut.
    for (int r = 1; r < stock_.rows(); ++r)
        if (!stock_.text(r, SNo).isEmpty())
            stock_.setText(r, SNo, QString::number(r));
    ShadeGridRows(stock_, 201, 230, 146);
}

bool frmAluminium::eventFilter(QObject *watched, QEvent *event)
{
    // With an editor open, Delete is left to the text being typed. Otherwise the key is consumed
    // even when the row is a stored one and nothing is removed.
    if (watched == ui->mfgStockUse && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete && !ui->mfgStockUse->activeEditor()) {
        removeNewOffcut(ui->mfgStockUse->row());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmAluminium::addStock()
{
    // Index 0 is the prompt and -1 is no selection, so both a colour and a group must really be
    // chosen.
    if (ui->cboAluNoFullColor_0->currentIndex() <= 0 || ui->cboAluGroup_1->currentIndex() <= 0) {
        ShowError(107);
        return;
    }
    frmAluNoFull::open(this, stock_, ui->cboAluGroup_1->currentData().toInt(),
                       ui->cboAluNoFullColor_0->currentData().toString());
}

// Stores the tab named by the button's tag. Open editors are committed first, so that a value
// still being typed is part of the save.
void frmAluminium::save()
{
    if (!ui->mfgAluPrice->commitEditor())
        return;  // the refused value is on screen with its message; nothing is stored
    ui->mfgStockUse->commitEditor();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        if (ui->cmdAdd->property("tag").toString() == QLatin1String("S")) {
            // Rows without an off-cut number are the new ones; each keeps the colour it was added
            // under, and gets its number once stored, so a further save never stores it again.
            std::vector<NewOffcut> rows;
            // Runs parallel to rows, linking each new off-cut to its grid row. If rows 4 and 5 are
            // new, the first number returned goes to row 4 and the second to row 5.
            QList<int> gridRows;
            for (int r = 1; r < stock_.rows(); ++r) {
                if (stock_.text(r, SNo).isEmpty() || !stock_.text(r, SStored).isEmpty())
                    continue;
                rows.push_back({stock_.text(r, SField), stock_.text(r, SCode), stock_.text(r, SThick),
                                stock_.text(r, SColour), stock_.text(r, SLength), stock_.text(r, SCount),
                                stock_.text(r, SPlace)});
                gridRows << r;
            }
            const QList<qint64> numbers =
                press_.run(db_, [&](WriteToken &t) {
                    return SaveNewOffcuts(db_, ui->cboAluGroup_1->currentData().toLongLong(), rows, multiplier_, t);
                });
            // Reached only if the run did not throw. After a failure SStored stays empty, so the
            // rows still count as new at the next press.
            for (int i = 0; i < numbers.size(); ++i)
                stock_.setText(gridRows[i], SStored, QString::number(numbers[i]));
        } else {
            // Once stored, the saved figures are the rows' own, so a figure typed back after the
            // save is a change again. A figure not stored keeps its edit, which its row never hides.
            std::vector<PriceRow> saved = rows_;
            // The figures are gathered before the save, while the pending edits that valueOf needs
            // are still in changes_.
            for (int r = 1; r <= int(saved.size()); ++r) {
                PriceRow &p = saved[size_t(r - 1)];
                p.discount = valueOf(r, Discount);
                p.cost = valueOf(r, Cost);
                p.price = valueOf(r, Price);
                p.stock = valueOf(r, Stock);
            }
            {
                // Runs whether the save returns or throws, and before the loop below, which
                // corrects the stock in the new rows_.
                const auto keep = qScopeGuard([&] { rows_ = std::move(saved); });
                pricePress_.run(db_, [&](PressRows &c) { return SavePriceEdits(db_, changes_, versions_, App::instance().login.UserCode, c); });
            }
            // A stock figure saved is what is stored now (a sale since counted), not what was typed.
            for (int r = 1; r <= int(rows_.size()); ++r) {
                PriceRow &p = rows_[size_t(r - 1)];
                // If 10 was read, 15 typed and 2 sold meanwhile, the change of +5 is applied to 8,
                // so the row must show 13 and not 15.
                if (const std::optional<double> now = versions_.figure(p.field, columnOf(Stock)); now && *now != p.stock) {
                    p.stock = *now;
                    price_.setText(r, Stock, formatCount(*now));
                }
            }
        }
        // Restored before the message, so that the clerk does not answer it under a wait cursor.
        QApplication::restoreOverrideCursor();
        ShowError(err::Saved);
    } catch (const QvError &e) {
        QApplication::restoreOverrideCursor();
        // A profile saved at another desk since it was read: nothing was stored; the clerk may
        // drop the edits and list the prices again as stored now.
        if (ShowErrorOfferingReload(e)) {
            // The edits must go before the search, or showPrices would lay them over the fresh
            // rows again; the press that carried them is dropped as well.
            changes_.clear();
            pricePress_.drop();
            search();
        }
    }
}

}  // namespace qv::catalogue

#pragma once
// The aluminium price window: the profiles of one group with discount, cost, price, income and
// whole-bar stock for one price spec (colour and thickness for kind A, the frame group
// for kinds C and F), edited in place; its second tab lists a group's off-cuts of a colour and
// takes new ones through frmAluNoFull. Edits are kept by profile key and column, so they survive
// a new search and are stored where they were made; the save stores the tab shown.
#include <QDialog>
#include <memory>
#include "base/Press.h"

#include "base/Grid.h"
#include "base/RecordVersion.h"
#include "base/GridModel.h"
#include "catalogue/AluPrices.h"

namespace Ui {
class frmAluminium;
}

namespace qv::catalogue {

class ProfilePictureDelegate;

class frmAluminium : public QDialog {
    Q_OBJECT
public:
    // kind: "A", "C" or "F" (aluminium, composite or ceiling lines).
    explicit frmAluminium(const QString &kind, QWidget *parent = nullptr);
    ~frmAluminium() override;

    GridModel &priceGrid() { return price_; }
    GridModel &stockGrid() { return stock_; }
    const ChangeList &changes() const { return changes_; }
    const PriceSpec &priceSpec() const { return spec_; }
    ProfilePictureDelegate *pictures() const { return pictures_; }

    // Column layouts (the design's Head_mfgAluPrice and Head_mfgStockUse).
    void Head_mfgAluPrice();
    void Head_mfgStockUse();

    std::unique_ptr<Ui::frmAluminium> ui;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isNewOffcut(int row) const;
    void removeNewOffcut(int row);
    void groupChosen();
    void colourChosen();
    void search();
    void showPrices(const std::vector<PriceRow> &rows);
    QString columnOf(int gridCol) const;
    void priceEdited(int row, int col, const QString &before, const QString &after);
    void listOffcuts();
    void addStock();
    void save();

    QString kind_;
    QString db_;
    int multiplier_ = 1;
    // A price row's value of a grid column (discount, cost, price, stock) as it stands: its
    // pending edit, else as read.
    double valueOf(int row, int col) const;

    GridModel price_;
    std::vector<PriceRow> rows_;  // the price rows shown, as read (index row - 1)
    GridModel stock_;
    ChangeList changes_;
    ReadVersions versions_;  // the version each profile was read at, kept from its first edit
    // The price save not known stored: pressed again, it finds its own prices (base/Press.h).
    Press<> pricePress_;
    PriceSpec spec_;
    QString thicknessText_;  // header text of the search on show
    ProfilePictureDelegate *pictures_ = nullptr;
    // The press that stores the new off-cuts, kept until its outcome is known; found stored, the
    // list is read again and shows them stored (base/Press.h).
    Press<> press_{[this](const StoredRecord &, std::monostate) { listOffcuts(); }};
};

}  // namespace qv::catalogue

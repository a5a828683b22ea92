#pragma once
// Cost, sale price, margin and stock of hardware parts, overtyped in place and saved into the
// login's company database. The kind it is opened for fixes the view: "A" lists one part group
// in one colour after a search; "F" and "C" list the ceiling and composite families at once
// (cost fpi, sale price fp, stock fs).
#include <QDialog>
#include <memory>

#include "base/Press.h"
#include "base/Grid.h"
#include "base/RecordVersion.h"
#include "base/GridModel.h"
#include "catalogue/PartPrices.h"

namespace Ui {
class frmPart;
}

namespace qv::catalogue {

class frmPart : public QDialog {
    Q_OBJECT
public:
    explicit frmPart(const QString &kind, QWidget *parent = nullptr);
    ~frmPart() override;
    // The job window's part-price commands: the window of the kind under the caption, shown
    // modally once loaded.
    static int open(QWidget *parent, const QString &kind, const QString &caption);
    // Reads the lists (or the family's rows); false (after its message) when they cannot be read.
    bool load();
    void cmdSearch_Click();
    void OKButton_Click();

    GridModel mfgParts;
    ChangeList changes;  // partprice, by pt_field and column
    ReadVersions versions;  // the version each part was read at, kept from its first edit
    // The save not known stored: pressed again, it finds its own prices (base/Press.h).
    Press<> press;

private:
    void Head_mfgParts();
    void fill(const std::vector<PartPriceRow> &rows);
    void cellEdited(int row, int col, const QString &before, const QString &after);
    // A row's cost (4), price (5) or stock (7) as it stands: its pending edit, else as read.
    double valueOf(int row, int col) const;

    std::unique_ptr<Ui::frmPart> ui;
    std::vector<PartPriceRow> rows_;  // the rows shown, as read (index row - 1)
    QString kind_;
    QString view_;  // colour id of the last search, or the family letter
};

}  // namespace qv::catalogue

#pragma once
// The colour editor: adds a colour with its thicknesses and one price per kilogram (the colour's
// columns come with it), gives a colour further thicknesses (edit mode, from the grid's pop-up
// menu), renames colours in the grid and edits their four prices per kilogram. Writes the
// working company only.
#include <QDialog>
#include <memory>
#include "base/Press.h"
#include <vector>
#include "catalogue/Colours.h"

#include "base/Grid.h"
#include "base/GridModel.h"

class QCheckBox;

namespace Ui {
class frmAluColor;
}

namespace qv::catalogue {

class frmAluColor : public QDialog {
    Q_OBJECT
public:
    explicit frmAluColor(QWidget *parent = nullptr);
    ~frmAluColor() override;
    bool loaded() const { return loaded_; }
    GridModel &grid() { return grid_; }
    const ChangeList &changes() const { return changes_; }
    QCheckBox *thicknessBox(int position) const;
    QString mode() const;

    // The button (Enter in the name box presses it too): add a colour, add thicknesses, or store
    // the pending prices.
    void cmdAdd_Click();
    // Edit mode for the colour of the grid row (the pop-up command).
    void mnuPopUpAddThick_Click(int row);

    std::unique_ptr<Ui::frmAluColor> ui;

private:
    void fillGrid();
    void cellEdited(int row, int col, const QString &before, const QString &after);
    void backToAddMode();
    // A colour stored: the list shows it, and the boxes are clear for the next.
    void showAdded();
    // After message 140: the clerk may read the colours again as stored, his edits dropped.
    void offerToReload(const QvError &e);

    // A row's price of grid column 3 .. 6 as it stands: its pending edit, else as read.
    double priceOf(int row, int col) const;

    GridModel grid_;
    ChangeList changes_;
    std::vector<ColourRow> colours_;  // the rows shown, as read (index row - 1)
    // The colours' versions as the list read them, kept for an edited colour from its first edit
    // until its save; the renames and the prices saved each through a press of their own.
    ReadVersions versions_;
    Press<> renamePress_, pricePress_;
    QString db_;
    QString editColour_;
    bool loaded_ = false;
    // The press that stores, kept until its outcome is known; found stored, the list shows it
    // (base/Press.h).
    Press<> press_{[this](const StoredRecord &, std::monostate) { showAdded(); }};
};

}  // namespace qv::catalogue

#pragma once
#include <QHash>
// The weight window: weights per metre of a group's profiles for the thicknesses a colour offers
// in the group, edited in place and saved through the maintainer replay; "คำนวณต้นทุน" prices
// every bar of the grid for the chosen colour from its prices per kilogram (working company only).
#include <QDialog>
#include <memory>

#include "base/Press.h"
#include "base/Grid.h"
#include "base/GridModel.h"
#include "catalogue/SharedRecords.h"
#include "catalogue/AluEditors.h"

namespace Ui {
class frmAluWeight;
}

namespace qv::catalogue {

class frmAluWeight : public QDialog {
    Q_OBJECT
public:
    explicit frmAluWeight(QWidget *parent = nullptr);
    ~frmAluWeight() override;
    bool loaded() const { return loaded_; }
    GridModel &grid() { return grid_; }
    const ChangeList &changes() const { return changes_; }
    const std::vector<WeightColumn> &weightColumns() const { return columns_; }
    std::unique_ptr<Ui::frmAluWeight> ui;

private:
    void search();
    void cellEdited(int row, int col, const QString &before, const QString &after);
    void save();
    void priceRun();

    GridModel grid_;
    ChangeList changes_;
    GroupVersions versions_;  // by company, the version each profile was read at, kept from its first edit
    Press<> press_;        // the saves of the edits on screen, until they are stored everywhere
    std::vector<WeightColumn> columns_;
    // The price run not known stored: run again, it finds its own prices (base/Press.h).
    Press<> runPress_;
    // The listed profiles as read (index row - 1): their bar lengths in centimetres and weights.
    std::vector<WeightRow> rows_;
    // A row's weight of thickness column k as it stands: its pending edit, else as read.
    double weightOf(int row, int k) const;
    std::vector<WeightRow> standingRows() const;  // rows_ with the edits not saved yet
    QString db_;
    bool loaded_ = false;
};

}  // namespace qv::catalogue

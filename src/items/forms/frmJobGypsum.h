#pragma once
// The gypsum-ceiling and composite-cladding designer: a design of the work type, a frame group and
// profile, an anchor and, for composite work, the direction of the sheets, with one or more work
// sets, become one row of the job's item grid (items/GypsumItem). Reads the catalogue, writes no
// database.
#include <array>
#include <memory>
#include "base/GridModel.h"
#include "items/forms/SpecialDesigner.h"
#include "items/GypsumItem.h"

class QComboBox;
class QLineEdit;

namespace Ui {
class frmJobGypsum;
}
namespace qv::job {
class JobWorkspace;
}

namespace qv::items {

class frmJobGypsum : public SpecialDesigner {
    Q_OBJECT
public:
    frmJobGypsum(const QString &db, const QString &jobTypeCode, const JobRows &rows, QWidget *parent = nullptr);
    ~frmJobGypsum() override;

    // Fills the lists; false (its message shown) when the work type has no design or the catalogue
    // cannot be read.
    bool load() override;
    // Opened on an item row: its lists chosen by the code's ids (an id the catalogue lost leaves
    // its list unchosen), its work sets in the grid, the boxes showing the last set.
    void loadItem(int editRow, const QString &itemCode, const QString &quantity) override;

    // The job window's openers: catalogue double-click (new item) and the item pop-up's edit. The
    // row written becomes unpriced. A load that fails shows 364 and nothing opens.
    static bool openNew(job::JobWorkspace &ws, const QString &jobTypeCode, const QString &caption,
                        QWidget *parent = nullptr);
    static bool openEdit(job::JobWorkspace &ws, int editRow, const QString &caption, QWidget *parent = nullptr);

private:
    static bool open(job::JobWorkspace &ws, const QString &jobTypeCode, int editRow, const QString &caption,
                     QWidget *parent);
    void applyPresentation();
    void groupChosen(int index);
    void addWorkSet();
    void addItem();
    void focusOn(const Refusal &r) override;

    std::unique_ptr<Ui::frmJobGypsum> ui;
    QString db_;
    QString jobTypeCode_;
    GypsumKind kind_;
    const JobRows &rows_;  // the job's rows (JobWorkspace::itemInputs)
    WorkSets sets_;     // the item's work sets; mfgJob shows them
    GridModel mfgJob_;
    WorkSetUnits units_;  // how mfgJob shows its sets
    std::map<QString, engine::BoardSides> boardSides_;  // a cladding's boards (GypsumLists)
    std::array<QLineEdit *, 9> txtArea_{};
};

}  // namespace qv::items

#pragma once
#include <QDialog>
#include <memory>
#include "base/Press.h"
#include "base/Grid.h"
#include "base/RecordVersion.h"
#include "base/GridModel.h"

namespace Ui {
class frmMaker;
}

namespace qv {

// The pricing defaults of the stored designs, one group or work type at a time; edits are kept
// with their design and value and saved together.
class frmMaker : public QDialog {
    Q_OBJECT
public:
    explicit frmMaker(QWidget *parent = nullptr);
    ~frmMaker() override;
    // False (after its message) when the window must not open.
    bool load();
    // The job window's opener (mnuSetMaker, toolbar "b4"): message 364 when the window could not load.
    static int open(QWidget *parent, const QString &caption);

    GridModel &grid() { return grid_; }
    const ChangeList &changes() const { return changes_; }
    void chooseGroup(int index);
    void chooseWorkType(int index);
    bool save();  // OKButton

private:
    void cellEdited(int row, int col, const QString &before, const QString &after);
    std::unique_ptr<Ui::frmMaker> ui;
    GridModel grid_;
    ChangeList changes_;
    ReadVersions versions_;  // the version each design was read at, kept from its first edit
    Press<> press_;     // a save not known stored: the next press finds it
};

}  // namespace qv

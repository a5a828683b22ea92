#pragma once
// The group names editor: names and system types of the aluminium groups (kind A), edited in the
// grid and written, for the maintainer, into every company of the group (stopping at the first
// failure with a plain box); the window closes after a completed save. Its press is kept with its
// edits until every company holds them: pressed again it finishes the companies missing them and
// passes over those it stored them in; closed part way it asks to finish them (147) or tells
// where they stand (148).
#include <QDialog>
#include <memory>

#include "base/Grid.h"
#include "base/GridModel.h"
#include "base/Press.h"
#include "catalogue/SharedRecords.h"

namespace Ui {
class frmEditGroup;
}

namespace qv::catalogue {

class frmEditGroup : public QDialog {
    Q_OBJECT
public:
    explicit frmEditGroup(QWidget *parent = nullptr);
    ~frmEditGroup() override;
    bool loaded() const { return loaded_; }
    GridModel &grid() { return grid_; }
    const ChangeList &changes() const { return changes_; }
    std::unique_ptr<Ui::frmEditGroup> ui;

private:
    void cellEdited(int row, int col, const QString &before, const QString &after);
    void save();
    GridModel grid_;
    ChangeList changes_;
    GroupPress press_;  // the save's press over the group, until the edits are stored everywhere
    LeftAlone left_;    // what its turns left alone, named with the saved message
    bool loaded_ = false;
};

}  // namespace qv::catalogue

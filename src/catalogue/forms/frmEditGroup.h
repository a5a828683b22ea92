#pragma once
// The group names editor: names and system types of the aluminium groups (kind A), edited in the
// grid and written, for the maintainer, into every company of the group (stopping at the first
// failure with a plain box); the window closes after a completed save.
#include <QDialog>
#include <memory>

#include "base/Grid.h"
#include "base/GridModel.h"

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
    bool loaded_ = false;
};

}  // namespace qv::catalogue

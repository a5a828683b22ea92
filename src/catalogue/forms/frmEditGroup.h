#pragma once
// The group names editor: names and system types of the aluminium groups (kind A), edited in the
// grid and written, for the maintainer, into every company of the group (stopping at the first
// failure with a plain box); the window closes after a completed save. Each group is claimed at the
// version the window read in every company (a name saved at another desk since is refused with 140
// naming that save, never put back), and only the same group, by where it was made, is written in
// each company; another company's own group under the number is left alone and named. Its press is
// kept with its edits until every company holds them: pressed again it finishes the companies
// missing them and passes over those it stored them in; closed part way it asks to finish them
// (147) or tells where they stand (150), naming each group by its name and number.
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
    void load();
    void cellEdited(int row, int col, const QString &before, const QString &after);
    void save();
    GridModel grid_;
    ChangeList changes_;
    GroupVersions versions_;  // by company, the version each group was read at, kept from its first edit
    Press<> press_;           // the save's press over the group, until the edits are stored everywhere
    bool loaded_ = false;
};

}  // namespace qv::catalogue

#pragma once
// The bulk profile editor: code, for-sale flag, description, component use, usage group, bar
// length and tax kind of every profile of one aluminium group, edited in place. Edits are kept by
// profile key and column across group changes; the save writes them through the maintainer
// replay (every company of the maintainer's group, the login's own company otherwise).
#include <QDialog>
#include <memory>

#include "base/Grid.h"
#include "base/GridModel.h"
#include "base/Press.h"
#include "catalogue/SharedRecords.h"

namespace Ui {
class frmAluLong;
}

namespace qv::catalogue {

class frmAluLong : public QDialog {
    Q_OBJECT
public:
    explicit frmAluLong(QWidget *parent = nullptr);
    ~frmAluLong() override;
    bool loaded() const { return loaded_; }
    GridModel &grid() { return grid_; }
    const ChangeList &changes() const { return changes_; }

    void Head_Aluminium();
    std::unique_ptr<Ui::frmAluLong> ui;

private:
    void loadGroup();
    void cellEdited(int row, int col, const QString &before, const QString &after);
    void save();

    GridModel grid_;
    ChangeList changes_;
    GroupVersions versions_;  // by company, the version each profile was read at, kept from its first edit
    Press<> press_;        // the saves of the edits on screen, until they are stored everywhere
    QString db_;
    int multiplier_ = 1;
    bool loaded_ = false;
};

}  // namespace qv::catalogue

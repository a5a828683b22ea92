#pragma once
#include <QDialog>
#include <memory>
#include "base/GridModel.h"
#include "job/BuildingPictures.h"

namespace Ui {
class frmBuilding;
}

namespace qv {

// The building-pictures window: loads the company's preset building pictures; its list and grid
// stay empty, as nothing in the program uses the pictures yet.
class frmBuilding : public QDialog {
    Q_OBJECT
public:
    explicit frmBuilding(QWidget *parent = nullptr);
    ~frmBuilding() override;
    // Reads the pictures; a failure is shown by its message and leaves the list empty.
    void load();
    // The job window's opener, under the menu item's caption.
    static int open(QWidget *parent, const QString &caption);
    // imgBuilding: the pictures by their keys, with their descriptions as tags.
    const std::vector<job::BuildingPicture> &pictures() const { return imgBuilding_; }

private:
    std::unique_ptr<Ui::frmBuilding> ui;
    GridModel grid_;
    std::vector<job::BuildingPicture> imgBuilding_;
};

}  // namespace qv

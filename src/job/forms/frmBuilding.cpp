/*
 * Shows the building-pictures dialog modally: open() builds it on the stack, loads the pictures
 * before it appears and returns the result of ShowModal.
 */
#include "job/forms/frmBuilding.h"

#include "base/Errors.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "base/forms/ShowModal.h"
#include "ui_frmBuilding.h"

namespace qv {

frmBuilding::frmBuilding(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmBuilding>()) {
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    ui->mfgBuilding->setGrid(&grid_);
}

// Defined here because the header only forward-declares Ui::frmBuilding, which unique_ptr must see
// complete to delete.
frmBuilding::~frmBuilding() = default;

void frmBuilding::load() {
    const App &app = App::instance();
    try {
        imgBuilding_ = job::LoadBuildingPictures(app.login.DataDbName, app.programDir);
    } catch (const QvError &e) {
        // A throw skips the assignment, so an earlier load's pictures would otherwise stay.
        imgBuilding_.clear();
        ShowError(e);  // the window opens all the same
    }
}

int frmBuilding::open(QWidget *parent, const QString &caption) {
    frmBuilding d(parent);
    d.load();
    d.setWindowTitle(caption);
    return ShowModal(&d);
}

}  // namespace qv

/*
 * Edits the template paths of the tempered designs in the first grid and stores them on request.
 * load fills that grid, cellClicked records the click and puts the chosen path in the cell, and
 * save passes the grid and the clicks to SaveTemplateLinks. Until then a chosen path exists only
 * in the grid.
 */
#include "items/forms/frmReportLink.h"
#include "ui_frmReportLink.h"

#include "base/Errors.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "base/forms/ShowModal.h"
#include "base/forms/WheelHook.h"

namespace qv::items {

frmReportLink::frmReportLink(const QString &db, const QString &programDir, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmReportLink>()), db_(db), programDir_(programDir)
{
    ui->setupUi(this);
    LayoutReportGrid(report0_);
    LayoutReportGrid(report1_);
    ui->mfgReport_0->setGrid(&report0_);
    ui->mfgReport_1->setGrid(&report1_);
    connect(ui->mfgReport_0, &GridView::cellClicked, this, &frmReportLink::cellClicked);
    connect(ui->OKButton, &QPushButton::clicked, this, &frmReportLink::save);
    HookMouseWheel(this);
}

frmReportLink::~frmReportLink()
{
    // Undoes the constructor's hook while the widgets still exist, as members are destroyed after
    // this body.
    UnhookMouseWheel(this);
}

bool frmReportLink::load()
{
    clicks_.clear();
    if (!RunOrShowError([&] {
        FillReportGrid(report0_, LoadTemplateLinks(db_));
    }))
        return false;
    ui->mfgReport_0->applyColumnLook();
    ui->mfgReport_1->applyColumnLook();
    return true;
}

void frmReportLink::cellClicked(int row, int col)
{
    // Only column 2, the path, opens the file dialog. Row 0 is the heading, and a row with an
    // empty first cell holds no design.
    if (col != 2 || row < 1 || row >= report0_.rows() || report0_.text(row, 0).isEmpty())
        return;
    // Recorded before the file is chosen, so the entry holds the path as it stood and remains even
    // when the choice is cancelled.
    clicks_.push_back({row, report0_.text(row, 2)});
    const QString chosen = Prompt::current().openFileName(QStringLiteral("เลือกไฟล์ฟอร์มรายงาน"),
                                                          QStringLiteral("ฟอร์มรายงาน (*.json)"));
    if (chosen.isEmpty())
        return;
    ui->mfgReport_0->setCurrentCell(row, 2);
    report0_.setText(row, 2, StoredTemplatePath(programDir_, chosen));
}

void frmReportLink::save()
{
    if (!RunOrShowError([&] {
        SaveTemplateLinks(db_, report0_, clicks_);
    }))
        return;
    // The dialog stays open after a save, so further paths can be chosen.
    ShowError(0);
}

void frmReportLink::open(QWidget *parent)
{
    const App &app = App::instance();
    frmReportLink dlg(app.login.DataDbName, app.programDir, parent);
    if (dlg.load())
        ShowModal(&dlg);
}

}  // namespace qv::items

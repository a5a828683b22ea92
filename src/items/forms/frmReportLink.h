#pragma once
// The template link of tempered-glass designs: each design's production-sheet template, chosen
// with the file dialog and stored with "บันทึก" (items/ReportLink).
#include <QDialog>
#include <memory>
#include <vector>
#include "base/GridModel.h"
#include "items/ReportLink.h"

namespace Ui {
class frmReportLink;
}

namespace qv::items {

class frmReportLink : public QDialog {
    Q_OBJECT
public:
    frmReportLink(const QString &db, const QString &programDir, QWidget *parent = nullptr);
    ~frmReportLink() override;
    // Lists the tempered designs; false (its message shown) when they cannot be read.
    bool load();
    const std::vector<PathClick> &changeList() const { return clicks_; }
    // A click on a cell of mfgReport(0) (the grid's own click lands here).
    void cellClicked(int row, int col);

    // mnuExportAddRpt's opener.
    static void open(QWidget *parent = nullptr);

private:
    void save();

    std::unique_ptr<Ui::frmReportLink> ui;
    QString db_;
    QString programDir_;
    GridModel report0_;
    GridModel report1_;
    std::vector<PathClick> clicks_;
};

}  // namespace qv::items

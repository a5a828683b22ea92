#pragma once
// The calculation-detail window: one item's calculation line by line, in the grid model the
// calculation detail filled (handed in, never saved), printed with rptCalcDetail. Its caption
// is the item's heading ("<design id> - <name> ขนาด <w>x<h> <unit>").
#include <QDialog>
#include <memory>
#include "base/GridModel.h"

namespace Ui { class frmCalcDetail; }

namespace qv::printing {

class frmCalcDetail : public QDialog {
    Q_OBJECT
public:
    frmCalcDetail(GridModel &detail, const QString &caption, QWidget *parent = nullptr);
    ~frmCalcDetail() override;

    // Shows the item's detail modally (the job window's calculation-detail pop-up).
    // pricesStale: an item row of the job changed since its last price run; the print then asks
    // for a price run (message 103) instead of printing.
    static void showDetail(QWidget *parent, GridModel &detail, const QString &caption, bool pricesStale = false);
    void setPricesStale(bool stale) { pricesStale_ = stale; }

private:
    void cmdPrintCalc_Click();

    std::unique_ptr<Ui::frmCalcDetail> ui;
    GridModel &detail_;
    bool pricesStale_ = false;
};

}  // namespace qv::printing

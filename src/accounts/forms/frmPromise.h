#pragma once
#include <QDialog>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>
#include "accounts/Billing.h"
#include "accounts/Contract.h"
#include "accounts/forms/frmInvoice.h"
#include "base/GridModel.h"

namespace Ui {
class frmPromise;
}

namespace qv {

// A work contract being drawn up: the company that makes it, the customer and the job (from the
// job picker), the payment terms as percents of the budget and the timeline of the work. Nothing
// is stored: พิมพ์สัญญา stages it and previews rptPromise.
class frmPromise : public QDialog {
    Q_OBJECT
public:
    // picker: the job picker of the search button (the job window hands in the customer register).
    explicit frmPromise(QWidget *parent = nullptr, frmInvoice::JobPicker picker = {});
    ~frmPromise() override;
    // The job window's command: the window under its own caption, shown modally once loaded.
    static int open(QWidget *parent, frmInvoice::JobPicker picker);

    // Fills the company list; false (after its message) when the company database cannot be read.
    bool load();
    void applyPickedJob(const accounts::PickedJob &job);
    accounts::ContractDocument document() const;

    GridModel &terms() { return term_; }
    GridModel &timeline() { return timeline_; }

private:
    void companyChosen(int index);
    bool startRow(GridModel &g, int row);  // true when the blank last row was started
    void termEdited(int row, int col, const QString &before, const QString &after);
    void stepEdited(int row, int col);
    void budgetTyped();
    void termsFollowBudget();
    // The figures of a term row (1 ..), kept beside the grid.
    accounts::ContractTerm &termOf(int row);
    bool eventFilter(QObject *watched, QEvent *event) override;
    void pick();
    void print();

    std::unique_ptr<Ui::frmPromise> ui;
    // The budget as its box's kind read it, in satang; nullopt while the box holds none it takes.
    std::optional<int64_t> budget_;
    frmInvoice::JobPicker picker_;
    GridModel term_;
    std::vector<accounts::ContractTerm> termFigures_;   // index 0: term row 1
    GridModel timeline_;
};

}  // namespace qv

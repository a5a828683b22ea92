#pragma once
#include <QDialog>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <variant>
#include <vector>
#include "accounts/CashBook.h"
#include "base/GridModel.h"
#include "base/Press.h"

namespace Ui {
class frmCashBook;
}

namespace qv {

// The monthly income-and-expense book of one company profile: the month's stored entries (never
// edited here), new entries typed below them, the month's totals and the balance brought forward
// from the closing of the month before; closing and printing the month.
class frmCashBook : public QDialog {
    Q_OBJECT
public:
    explicit frmCashBook(QWidget *parent = nullptr);
    ~frmCashBook() override;
    // The job window's command: the window under the caption, shown modally once loaded.
    static int open(QWidget *parent, const QString &caption);

    // Fills the company and month lists and loads this month of the first company; false (after
    // its message) when the company database cannot be read.
    bool load();

    GridModel &sheet() { return grid_; }
    int storedRows() const { return stored_; }   // N
    int companyNo() const;
    QString monthKey() const;
    // Loads the chosen company's chosen month (stored entries, totals, brought forward).
    void loadMonth();
    void save();          // OKButton
    void closeMonth();    // cmdSaveBalance
    void print();         // cmdPrint

private:
    void Cash_Head();
    bool hasUnsavedRows() const;
    // Asks before unsaved rows are dropped; false keeps them (and the choice is undone).
    bool mayDropUnsaved();
    void choiceChanged(QObject *list, int index);
    void cellClicked(int row);
    void cellEdited(int row, int col, const QString &before, const QString &after);
    // The new rows as entries, checked as a save checks them (message 100 naming the row, the
    // question for a day of another month); nullopt when refused or declined.
    std::optional<std::vector<accounts::CashEntry>> typedEntries();
    // False when a press of the other store than `kind` is pending and could not be learned.
    bool otherPressLearned(StoreKind kind);

    std::unique_ptr<Ui::frmCashBook> ui;
    GridModel grid_;
    int stored_ = 0;
    // The amounts of the new rows (income, payment, other) in satang, as their column's kind read
    // what was typed, by grid row: the save takes these, never the cells' texts read again.
    std::map<int, std::array<std::optional<int64_t>, 3>> typed_;
    int shownCompany_ = -1, shownMonth_ = -1;   // list positions of the month on screen
    // The press that stores, kept until its outcome is known: found stored, the sheet is read again
    // and shows its entries as stored (base/Press.h).
    Press<std::monostate> press_{[this](const StoredRecord &, std::monostate) { loadMonth(); }};
};

}  // namespace qv

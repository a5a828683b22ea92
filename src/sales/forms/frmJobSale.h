#pragma once
#include <QDate>
#include <QDialog>
#include <memory>
#include "base/GridModel.h"

namespace Ui {
class frmJobSale;
}

namespace qv {

// The stored sale bills of one month of the current year, newest first, with each customer's
// name and the month's total. It only reads; a click on a row opens nothing.
class frmJobSale : public QDialog {
    Q_OBJECT
public:
    explicit frmJobSale(QWidget *parent = nullptr);
    ~frmJobSale() override;
    // The job window's command: the window under its own caption, shown modally once loaded.
    static int open(QWidget *parent);
    // Fills the month list and loads today's month; false after its message.
    bool load(const QDate &today = QDate::currentDate());
    // A choice in cboMonth_0 (index 0 January).
    void loadMonth(int index);
    GridModel &grid() { return grid_; }

private:
    std::unique_ptr<Ui::frmJobSale> ui;
    GridModel grid_;
    QDate today_;
    QString yearText_;
};

}  // namespace qv

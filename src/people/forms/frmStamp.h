#pragma once
#include <QDialog>
#include <memory>
#include "base/Press.h"
#include "base/GridModel.h"
#include "people/Stamps.h"

namespace Ui {
class frmStamp;
}

namespace qv {

// The daily time-stamp sheet: one day of every working employee, or one employee's month with the
// pay worked out; month generation, in-cell editing, save, and the monthly statement.
class frmStamp : public QDialog {
    Q_OBJECT
public:
    explicit frmStamp(QWidget *parent = nullptr);
    ~frmStamp() override;
    // The job window's command: the window under the caption, shown modally once loaded.
    static int open(QWidget *parent, const QString &caption);
    bool load();
    GridModel &sheet() { return sheet_; }

    // Loads the chosen day's sheet and refills the employee box from it.
    void GenStamp();
    // The month view of the employee chosen in the box (nothing for the blank entry).
    void showEmployeeMonth();
    void generate();
    void save();
    void printStatement();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void dayChanged();
    // The employee box lists the day sheet's people (GenStamp) or everyone working (a day chosen).
    bool namesOfWorking_ = false;
    void afterSheetLoad();
    void fillNames(const QStringList &entries);
    bool buddhist() const;
    std::unique_ptr<Ui::frmStamp> ui;
    GridModel sheet_;
    people::SheetRead read_;  // what the sheet showed when read: its save writes only the rows changed since
    Press<> press_;      // a save not known stored: the next press finds it; a sheet read again drops it
};

}  // namespace qv

#pragma once
#include <QDialog>
#include <memory>
#include "base/Press.h"

namespace Ui {
class frmDept;
}

namespace qv {

// Adds departments one at a time; shows the id the next one gets.
class frmDept : public QDialog {
    Q_OBJECT
public:
    explicit frmDept(QWidget *parent = nullptr);
    ~frmDept() override;
    // The job window's command: the window under the caption, shown modally once loaded.
    static int open(QWidget *parent, const QString &caption);
    // Empty name box and the next id; false (after its message) when the database cannot be read.
    bool load();

private:
    void save();
    std::unique_ptr<Ui::frmDept> ui;
    // The press that stores, kept until its outcome is known; found stored, the list shows it
    // (base/Press.h).
    Press<> press_{[this](const StoredRecord &, std::monostate) { load(); }};
};

}  // namespace qv

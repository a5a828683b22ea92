#pragma once
#include <QDialog>
#include <QLineEdit>
#include <memory>
#include "base/Press.h"

class QTreeWidgetItem;

namespace Ui {
class frmEmp;
}

namespace qv {

// The employee register: departments and their people as a tree, one record on the right, in
// read-only, new-record ("N") or edit ("E") mode.
class frmEmp : public QDialog {
    Q_OBJECT
public:
    explicit frmEmp(QWidget *parent = nullptr);
    ~frmEmp() override;
    // The job window's command: the window under the caption, shown modally once loaded.
    static int open(QWidget *parent, const QString &caption);
    // Builds the tree; false (after its message) when the database cannot be read.
    bool load();
    // The mode, as the save button's tag holds it: "N", "E" or empty.
    QString mode() const;

    void ObjectAddNew();
    void ObjectEdit();
    void ObjectDisable();
    // A pick in the tree: shows that employee (a node of no employee changes nothing).
    void pick(const QString &nodeText);
    // The pay-rate box's check when it loses the focus: false after message 100.
    bool checkRate();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void newEmployee();
    // The shown employee gone meanwhile, kept as a new one: new-record mode, the boxes as typed.
    void becomeNew();
    void edit();
    void save();
    void fillDepartments(const QString &keep);
    void setMode(const QString &mode);
    std::unique_ptr<Ui::frmEmp> ui;
    QLineEdit *txtDetail_[9] = {};
    qint64 version_ = 0;  // the shown employee's version as read, claimed by its save
    QString listedName_;  // the shown employee's name as read, naming it when a save finds it deleted
    // The employee on screen is one another desk deleted, kept as new: the add that stores it
    // shows it, not the next employee's blank boxes.
    bool asNew_ = false;
    // The next employee's boxes, as after a save.
    void moveToNext();
    // After the add that stored employee `id`: the next employee's boxes; or, for an employee kept
    // as new, the tree read again (the deleted one gone, this one there) and this one shown under
    // the code it was stored with.
    void added(const QString &id);
    // The press that stores, kept until its outcome is known; found stored, the window goes on as
    // after that add (base/Press.h).
    Press<> press_{[this](const StoredRecord &s, std::monostate) { added(s.key); }};
    // The press that saves the shown employee again; found stored, the window shows it saved at
    // the version its own write left.
    Press<> updatePress_{[this](const StoredRecord &s, std::monostate) {
        version_ = s.version;
        ObjectDisable();
    }};
};

}  // namespace qv

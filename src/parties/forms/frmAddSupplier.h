#pragma once
// Adds suppliers one after another, or edits one (not its code) and closes.
#include <QDialog>
#include <functional>
#include <memory>
#include "base/Press.h"
#include "parties/Suppliers.h"

namespace Ui {
class frmAddSupplier;
}

namespace qv {

class frmAddSupplier : public QDialog {
    Q_OBJECT
public:
    explicit frmAddSupplier(QWidget *parent = nullptr);
    ~frmAddSupplier() override;
    void setAddMode(std::function<void(const parties::Supplier &)> added);
    // Edit mode, the boxes from the register's row. False (after message 3001 naming the row) when
    // another desk deleted the supplier since the register was read: nothing opens.
    bool setEditMode(const parties::Supplier &s);
    QString fieldText(int index) const;
    void setFieldText(int index, const QString &text);
    bool saved() const { return saved_; }

    // Add mode, titled: every new supplier goes to added.
    static int openToAdd(QWidget *parent, const QString &caption,
                         std::function<void(const parties::Supplier &)> added);
    // Edit mode, titled by the address: the number of the supplier the window holds as it closes
    // (a supplier kept as new after another desk deleted it: the new one's), 0 when it could not
    // be opened.
    static int openToEdit(QWidget *parent, const parties::Supplier &s);

public slots:
    void OKButton_Click();

private:
    std::unique_ptr<Ui::frmAddSupplier> ui;
    std::function<void(const parties::Supplier &)> added_;
    bool edit_ = false;
    // Edit mode, the supplier gone meanwhile: the clerk's edits are a new supplier, which the next
    // press adds (its press pending after message 138 included).
    bool asNew_ = false;
    int number_ = 0;
    qint64 version_ = 0;  // the version of the supplier as read
    QString listedName_;  // its company as read, naming it when a save finds it deleted
    bool saved_ = false;
    // The press that stores, kept until its outcome is known; found stored, the window shows it
    // saved: added to the list and the boxes clear for the next, or the edit saved (base/Press.h).
    void showStored(const StoredRecord &stored);
    void clearForNext();  // the boxes clear for the next supplier
    // The edited supplier gone meanwhile, kept as a new one: the window's add state.
    void becomeNew();
    // The supplier this window added as new, by its number: edited from now on.
    void adopt(int number);
    Press<> press_{[this](const StoredRecord &s, std::monostate) { showStored(s); }};
};

}  // namespace qv

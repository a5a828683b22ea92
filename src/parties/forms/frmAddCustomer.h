#pragma once
// Entry of one customer: add mode stays open and appends each stored customer to the register;
// edit mode rewrites one customer (not its code) and closes.
#include <QByteArray>
#include <QDialog>
#include <functional>
#include <optional>
#include <memory>
#include "base/Press.h"
#include "parties/Customers.h"

class QLineEdit;
class QPlainTextEdit;
class QLabel;

namespace Ui {
class frmAddCustomer;
}

namespace qv {

class frmAddCustomer : public QDialog {
    Q_OBJECT
public:
    explicit frmAddCustomer(QWidget *parent = nullptr);
    ~frmAddCustomer() override;
    // Add mode: every new customer goes to added.
    void setAddMode(std::function<void(const parties::Customer &)> added);
    // Edit mode: the boxes from the register's row, the code locked, the stored picture shown.
    // False (after its message) when the customer can no longer be read.
    bool setEditMode(const parties::Customer &c);
    QWidget *txtCustomer(int index) const;
    QString fieldText(int index) const;
    void setFieldText(int index, const QString &text);
    QLabel *picture() const;
    bool saved() const { return saved_; }

    // Add mode, titled: every new customer goes to added.
    static int openToAdd(QWidget *parent, const QString &caption,
                         std::function<void(const parties::Customer &)> added);
    // Edit mode, titled by the name: the customer as saved, nullopt when nothing was saved.
    static std::optional<parties::Customer> openToEdit(QWidget *parent, const parties::Customer &c);

public slots:
    void OKButton_Click();
    void picCustomer_Click();
    // A chosen file: shown and kept when it is a picture, else message 481 and nothing changes.
    bool choosePicture(const QString &path);

private:
    parties::Customer fields() const;
    void reset();
    // The edited customer gone meanwhile, kept as a new one: the window's add state.
    void becomeNew();
    // The customer this window added as new, by its number: edited from now on.
    void adopt(int number);

    std::unique_ptr<Ui::frmAddCustomer> ui;
    std::function<void(const parties::Customer &)> added_;
    bool edit_ = false;
    // Edit mode, the customer gone meanwhile: the clerk's edits are a new customer, which the next
    // press adds (its press pending after message 138 included).
    bool asNew_ = false;
    int number_ = 0;
    qint64 version_ = 0;  // the version of the customer as read, then as this window saved it
    QString listedName_;  // its name as read, naming it when a save finds it deleted
    QByteArray picture_;  // the chosen picture's bytes, kept for the next add
    QByteArray storedPicture_;  // edit mode: the stored picture shown, kept by a save as a new customer
    bool saved_ = false;
    // The press that stores, kept until its outcome is known; found stored, the window shows it
    // saved: added to the list and the boxes clear for the next, or the edit saved (base/Press.h).
    void showStored(const StoredRecord &stored);
    Press<> press_{[this](const StoredRecord &s, std::monostate) { showStored(s); }};
};

}  // namespace qv

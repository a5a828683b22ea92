#pragma once
// The customer register: list, search, add, and on the chosen row edit, delete (with the
// customer's stored jobs) and the job history. Its openers switch commands off by role.
#include <QDialog>
#include <memory>
#include <optional>
#include <vector>
#include "base/GridModel.h"
#include "parties/Customers.h"
#include "parties/JobPicker.h"

class QAction;
class QMenu;

namespace Ui {
class frmCustomer;
}

namespace qv {

class frmCustomer : public QDialog {
    Q_OBJECT
public:
    explicit frmCustomer(QWidget *parent = nullptr);
    ~frmCustomer() override;
    // Reads every customer; false (after its message) when the database cannot be read.
    bool load();
    // The maintenance opener's setting: delete is allowed in this opening.
    void allowDelete(bool allowed) { deleteAllowed_ = allowed; }
    // The job window's customer command: the whole register with delete. A job picked in its
    // history goes to reopen (the job window's reopen, which its opener hands in).
    static void openMaintenance(QWidget *parent, const QString &caption, parties::JobPicker::Target reopen);
    // The job picker: the register without edit, add and delete; a job picked in a customer's
    // history goes to target (context: the letter of the dialog it fills, "C", "G", "P" or "V";
    // empty for the job window's own open, whose target reopens the job). True when a job was
    // picked.
    static bool pickJob(QWidget *owner, const QString &caption, const QString &context,
                        parties::JobPicker::Target target);
    // The customer choice of a job's first save: select (then the job name dialog) and add only.
    struct SaveChoice {
        QString customerId;
        QString produceFlag;
        QString comment;  // the job name dialog's comment
    };
    // The choice when the job name dialog was confirmed; nullopt for anything else.
    static std::optional<SaveChoice> chooseForSave(QWidget *owner);

    // The opener's switches; the select command starts unavailable in every opening.
    void setCommands(bool select, bool history, bool edit, bool del, bool add);
    void setPicker(parties::JobPicker *picker) { picker_ = picker; }

    GridModel *customers() { return &grid_; }
    int chosenRow() const { return chosen_; }
    QAction *action(const QString &name) const;
    // The number the chosen row keeps (0 for none).
    int chosenNumber() const;

public slots:
    void chooseRow(int row);               // left button
    void preparePopup();                   // right button: the delete command's state
    void showPopup(const QPoint &global);
    void cmdFind_Click();
    void OKButton_Click();
    void mnuPopEdit_Click();
    void mnuPopDelete_Click();
    void mnuPopHist_Click();
    void mnuPopSave_Click();
    void mnuLanguageEdit_Click();
    // The entry dialog's add: one row at the end of the list.
    void appendCustomer(const parties::Customer &c);

private:
    void fill(const std::vector<parties::Customer> &rows);
    // The list read again as last listed (the whole register, or the last search's), the row of
    // customer `number` chosen when it is still there.
    void readAgain(int number);
    void writeRow(int row, const parties::Customer &c);
    void number();
    bool requireRow();

    std::unique_ptr<Ui::frmCustomer> ui;
    GridModel grid_;
    std::vector<int> numbers_;  // cs_no of each data row (index row - 1)
    std::vector<qint64> versions_;  // the version each row was read at (index row - 1)
    QMenu *mnuPop_ = nullptr;
    int chosen_ = 0;
    bool deleteAllowed_ = false;
    int protectedNumber_ = 0;  // the lowest number of the full list: never deleted
    std::optional<QString> search_;  // the search text the list shows, none for the whole register
    parties::JobPicker *picker_ = nullptr;
    std::optional<SaveChoice> saveChoice_;
};

}  // namespace qv

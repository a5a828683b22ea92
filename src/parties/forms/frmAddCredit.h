#pragma once
// One entry of the client-credit registry, new or opened from the list. Only the login that
// added an entry may store changes to it (the button is off for others, and the server refuses
// them too). After a save the dialog holds that entry: a further Save changes it.
#include <QByteArray>
#include <QDialog>
#include <memory>
#include "base/Press.h"

class QLabel;

namespace Ui {
class frmAddCredit;
}

namespace qv {

class frmAddCredit : public QDialog {
    Q_OBJECT
public:
    explicit frmAddCredit(QWidget *parent = nullptr);
    ~frmAddCredit() override;
    // number 0: a new entry. Otherwise fills the boxes and the stored picture; false (after its
    // message, 3021 for an entry that is gone) when the entry cannot be read.
    bool load(int number);
    // The credit `number` to edit (shown only when it could be read), or 0 for a new one.
    static int open(QWidget *parent, int number);
    int number() const { return number_; }
    QString fieldText(int i) const;
    void setFieldText(int i, const QString &text);
    QLabel *picture() const;
    // A picture file chosen for this opening; a file that is no picture gives 481 and is not kept.
    bool choosePicture(const QString &path);

public slots:
    void picCredit_Click();
    void cmdSave_Click();

private:
    void amountLeft();
    // Stores the boxes through the window's press: number_ 0 adds an entry, else changes it.
    void store();

    std::unique_ptr<Ui::frmAddCredit> ui;
    int number_ = 0;
    qint64 version_ = 0;  // the version of the entry as read or last saved here: its save claims it
    // The press that stores, kept until its outcome is known; found stored, the entry is the one
    // stored, and a save again saves it over (base/Press.h).
    Press<> press_{[this](const StoredRecord &s, std::monostate) {
        number_ = s.key.toInt();
        version_ = s.version;
    }};
    QByteArray picture_;  // the chosen picture's bytes (empty: none chosen)
    // The picture stored with the opened entry, shown in the box: an entry deleted meanwhile and
    // kept as a new one keeps it.
    QByteArray storedPicture_;
};

}  // namespace qv

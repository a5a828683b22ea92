#pragma once
// The document-number formats window: one line per document kind (prefix and separator), the
// shared month, year and counter parts, a preview, and the save of what the last preview built.
#include <QDate>
#include <QDialog>
#include <array>
#include <memory>
#include "base/Press.h"
#include "base/DocumentNumber.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace Ui {
class frmDigit;
}

namespace qv {

class frmDigit : public QDialog {
    Q_OBJECT
public:
    explicit frmDigit(QWidget *parent = nullptr);
    ~frmDigit() override;

    // The Load event: fills the lists and reads `runningid` of the login's company database.
    // False when the read failed (its message shown); the window is then not to be shown.
    bool loadForm();
    // Opens the window modally over `parent` with the opener's caption.
    static void showModal(QWidget *parent, const QString &caption);

    // The date the month and year parts are taken from (today unless a test sets it).
    void setToday(const QDate &d) { today_ = d; }
    bool previewDone() const { return previewDone_; }
    const DigitPreview &preview() const { return preview_; }

public slots:
    void cmdPreview_Click();
    void OKButton_Click();

private:
    void chkText_Click(int index);
    DigitChoices currentChoices() const;

    std::unique_ptr<Ui::frmDigit> ui;
    QString companyDb_;
    QDate today_;
    bool previewDone_ = false;
    DigitPreview preview_;
    DigitFormatsRead read_;  // what the boxes were filled from: a save writes only what differs
    Press<> press_;     // a save not known stored: the next press finds it; a read again drops it

    std::array<QCheckBox *, 4> chkText_{};
    std::array<QLineEdit *, DocumentKinds> txtText_{};
    std::array<QComboBox *, 8> cboText_{};
    std::array<QComboBox *, 2> cboDigit_{};
    std::array<QLabel *, DocumentKinds> lblPreview_{};
};

}  // namespace qv

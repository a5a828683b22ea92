#pragma once
#include <QDialog>
#include <memory>
#include <optional>

namespace Ui {
class frmFileName;
}

namespace qv {

// The job name dialog of a first save: name, comment and production flag of the job, handed
// with the customer chosen before to the save that waits for it. It writes nothing itself.
class frmFileName : public QDialog {
    Q_OBJECT
public:
    explicit frmFileName(QWidget *parent = nullptr);
    ~frmFileName() override;
    // The chosen customer's id, kept as the name box's tag until OK hands it on.
    void setCustomerId(const QString &id);
    bool confirmed() const { return confirmed_; }
    // What OK handed over (empty before).
    QString customerId() const { return customerId_; }
    QString produceFlag() const { return produceFlag_; }
    QString comment() const { return comment_; }

    struct Choice {
        QString customerId;
        QString produceFlag;
        QString comment;
    };
    // For the customer chosen before: what OK handed over, nullopt for any other way out.
    static std::optional<Choice> open(QWidget *parent, const QString &customerId);

public slots:
    void OKButton_Click();

private:
    std::unique_ptr<Ui::frmFileName> ui;
    bool confirmed_ = false;
    QString customerId_;
    QString produceFlag_;
    QString comment_;
};

}  // namespace qv

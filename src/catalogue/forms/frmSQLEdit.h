#pragma once
// The maintenance console window (maintainer only): a notice box, the notice, the correction
// run over the dealer group's company databases, and the group step-through with progress.
#include <QDate>
#include <QDialog>
#include <memory>

namespace Ui {
class frmSQLEdit;
}

namespace qv {

class frmSQLEdit : public QDialog {
    Q_OBJECT
public:
    explicit frmSQLEdit(QWidget *parent = nullptr);
    ~frmSQLEdit() override;

    // Shows the window modally when the login may use it; otherwise message 111.
    static void showModal(QWidget *parent);

    QDate noticeDate() const { return noticeDate_; }
    void setNoticeDate(const QDate &d) { noticeDate_ = d; }

public slots:
    void cmdNotify_Click();
    void cmdRun_Click();
    void OKButton_Click();

private:

    std::unique_ptr<Ui::frmSQLEdit> ui;
    QDate noticeDate_;
};

}  // namespace qv

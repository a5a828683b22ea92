#pragma once
// The maintenance console window (maintainer only): a notice box, the notice, the correction
// run over the dealer group's company databases, and the group step-through with progress.
#include <QDate>
#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace qv {

class frmSQLEdit : public QDialog {
    Q_OBJECT
public:
    explicit frmSQLEdit(QWidget *parent = nullptr);

    // Shows the window modally when the login may use it; otherwise message 111.
    static void showModal(QWidget *parent);

    QDate noticeDate() const { return noticeDate_; }
    void setNoticeDate(const QDate &d) { noticeDate_ = d; }

public slots:
    void cmdNotify_Click();
    void cmdRun_Click();
    void OKButton_Click();

private:
    void showProgress(int value, int maximum, const QString &label);

    QDate noticeDate_;
    QLabel *Label1_ = nullptr;
    QPlainTextEdit *txtSQL_ = nullptr;
    QPushButton *cmdNotify_ = nullptr;
    QPushButton *cmdRun_ = nullptr;
    QPushButton *cmdDrop_ = nullptr;
    QPushButton *cmdAddField_ = nullptr;
    QPushButton *OKButton_ = nullptr;
    QLineEdit *txtDatabase_ = nullptr;
    QProgressBar *prgProcess_ = nullptr;
    QLabel *Label2_ = nullptr;
};

}  // namespace qv

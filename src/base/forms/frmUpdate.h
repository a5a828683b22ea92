#pragma once
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace qv {

// The notice of another program version: every way out of it ends the program.
class frmUpdate : public QDialog {
    Q_OBJECT
public:
    frmUpdate(const QString &version, const QString &text, const QString &link, QWidget *parent = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void end();
    QPlainTextEdit *txtUpdate;
    QPushButton *OKButton;
    QPushButton *CancelButton;
    bool ended_ = false;
};

}  // namespace qv

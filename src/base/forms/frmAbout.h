#pragma once
// The About box: program title and version, the licensed company (profile 1), the maker's notice
// and web page.
#include <QDialog>

class QLabel;
class QPushButton;

namespace qv {

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget *parent = nullptr);
    void load();
    // [General] MakerWebAddress.
    static QString webAddress();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *lblTitle_ = nullptr;
    QLabel *lblVersion_ = nullptr;
    QLabel *lblDisclaimer_ = nullptr;
    QLabel *lblLicensed_ = nullptr;
    QLabel *lblwww_ = nullptr;
    QPushButton *cmdOK_ = nullptr;
};

}  // namespace qv

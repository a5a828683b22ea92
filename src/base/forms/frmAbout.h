#pragma once
// The About box: program title and version, the licensed company (profile 1), the maker's notice
// and web page.
#include <QDialog>
#include <memory>

namespace Ui {
class frmAbout;
}

namespace qv {

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget *parent = nullptr);
    ~frmAbout() override;
    // The job window's command: the window under its own caption, shown modally once loaded.
    static int open(QWidget *parent);
    void load();
    // [General] MakerWebAddress.
    static QString webAddress();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<Ui::frmAbout> ui;
};

}  // namespace qv

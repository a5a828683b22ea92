#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class frmUpdate;
}

namespace qv {

// The notice of another program version: every way out of it ends the program.
class frmUpdate : public QDialog {
    Q_OBJECT
public:
    frmUpdate(const QString &version, const QString &text, const QString &link, QWidget *parent = nullptr);
    // Shows the notice; it returns only once the program is ending.
    static void open(QWidget *parent, const QString &version, const QString &text, const QString &link);
    ~frmUpdate() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void end();
    std::unique_ptr<Ui::frmUpdate> ui;
    bool ended_ = false;
};

}  // namespace qv

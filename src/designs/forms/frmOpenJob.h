#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class frmOpenJob;
}

namespace qv {

// The copy picker: the stored designs whose work-type key begins with the same four characters
// as the work type being edited; gives the id picked, or empty.
class frmOpenJob : public QDialog {
    Q_OBJECT
public:
    explicit frmOpenJob(QWidget *parent = nullptr);
    ~frmOpenJob() override;
    void load(const QString &jobTypeCode);
    void pick(int index);  // cboJob(1) click
    QString chosenId() const { return chosen_; }
    static QString choose(QWidget *parent, const QString &jobTypeCode);

private:
    std::unique_ptr<Ui::frmOpenJob> ui;
    QString chosen_;
};

}  // namespace qv

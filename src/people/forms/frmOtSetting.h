#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class frmOtSetting;
}

namespace qv {

// The overtime pay per hour.
class frmOtSetting : public QDialog {
    Q_OBJECT
public:
    explicit frmOtSetting(QWidget *parent = nullptr);
    ~frmOtSetting() override;
    bool load();

private:
    void save();
    std::unique_ptr<Ui::frmOtSetting> ui;
};

}  // namespace qv

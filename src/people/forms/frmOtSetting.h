#pragma once
#include <QDialog>
#include <memory>
#include "base/Press.h"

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
    // The job window's command: the window under the caption, shown modally once loaded.
    static int open(QWidget *parent, const QString &caption);
    bool load();

private:
    void save();
    std::unique_ptr<Ui::frmOtSetting> ui;
    qint64 version_ = 0;  // the pay settings' version read with the figure shown: the save claims it
    // The press that saves, kept until its outcome is known (base/Press.h).
    Press<> press_{[](const StoredRecord &, std::monostate) {}};
};

}  // namespace qv

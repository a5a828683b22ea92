#pragma once
// Adds a glass process with its own processing-price column; stays open for further processes.
#include <QDialog>
#include <memory>
#include "base/Press.h"

namespace Ui {
class frmGlsProcess;
}

namespace qv::catalogue {

class frmGlsProcess : public QDialog {
    Q_OBJECT
public:
    explicit frmGlsProcess(QWidget *parent = nullptr);
    static int open(QWidget *parent);
    ~frmGlsProcess() override;

private:
    void save();
    std::unique_ptr<Ui::frmGlsProcess> ui;
    // The press that stores, kept until its outcome is known; found stored, the clerk is told it is saved
    // (base/Press.h).
    Press<> press_;
};

}  // namespace qv::catalogue

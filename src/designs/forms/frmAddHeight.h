#pragma once
#include <QDialog>
#include <memory>
#include "designs/Composer.h"

namespace Ui {
class frmAddHeight;
}

namespace qv {

// Asks the height of the design above which the piece's replacement section is used.
class frmAddHeight : public QDialog {
    Q_OBJECT
public:
    frmAddHeight(QWidget *parent, designs::ComposerHandoff &handoff);
    ~frmAddHeight() override;
    void okClicked();  // OKButton
    // The add command's question: the height lands in handoff.tallSashHeight (left empty when the
    // window is closed without one).
    static void ask(QWidget *parent, designs::ComposerHandoff &handoff);

private:
    std::unique_ptr<Ui::frmAddHeight> ui;
    designs::ComposerHandoff &handoff_;
};

}  // namespace qv

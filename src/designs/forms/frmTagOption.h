#pragma once
#include <QDialog>
#include <QStringList>
#include <memory>
#include "designs/Composer.h"

namespace Ui {
class frmTagOption;
}

namespace qv {

// How a piece added under a design option changes another row (length or count), or its own
// formula amounts while the option is chosen. The answers go into the hand-off values.
class frmTagOption : public QDialog {
    Q_OBJECT
public:
    frmTagOption(QWidget *parent, designs::ComposerHandoff &handoff, const QStringList &targets);
    ~frmTagOption() override;
    void okClicked();      // OKButton: the first tab
    void addNewClicked();  // cmdAddNew: the second tab
    // The add command's question; targets are the entries of cboBuffItem, none preselected.
    static void ask(QWidget *parent, designs::ComposerHandoff &handoff, const QStringList &targets);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<Ui::frmTagOption> ui;
    designs::ComposerHandoff &handoff_;
};

}  // namespace qv

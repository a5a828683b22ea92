#pragma once
#include <QDialog>
#include <memory>
#include "designs/Composer.h"

namespace Ui {
class frmInsertRow;
}

namespace qv {

// Asks the line of the piece grid at which the new piece is inserted.
class frmInsertRow : public QDialog {
    Q_OBJECT
public:
    frmInsertRow(QWidget *parent, designs::ComposerHandoff &handoff);
    ~frmInsertRow() override;
    void okClicked();  // OKButton, or Enter in txtInsertRow
    // The add command's question: the line lands in handoff.insertLine (left empty when the
    // window is closed without one: the piece is added at the end).
    static void ask(QWidget *parent, designs::ComposerHandoff &handoff);

private:
    std::unique_ptr<Ui::frmInsertRow> ui;
    designs::ComposerHandoff &handoff_;
};

}  // namespace qv

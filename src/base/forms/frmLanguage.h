#pragma once
// The label editor: the labels of one window (form key in LangSection) in three languages;
// edited cells are kept in a change list and saved one UPDATE per cell.
#include <QDialog>
#include <QStringList>
#include <memory>
#include "base/Grid.h"
#include "base/GridModel.h"

class QPushButton;

namespace Ui {
class frmLanguage;
}

namespace qv {

class GridView;

class frmLanguage : public QDialog {
    Q_OBJECT
public:
    explicit frmLanguage(QWidget *parent = nullptr);
    ~frmLanguage() override;
    // Reads the texts for App's LangSection; a failing step is skipped.
    void load();

    GridModel *labels() { return &grid_; }
    GridView *view() const;
    const ChangeList &changes() const { return changes_; }
    QPushButton *okButton() const;

public slots:
    void save();  // OKButton

private:
    void noteEdit(int row, int col, const QString &before, const QString &after);

    std::unique_ptr<Ui::frmLanguage> ui;
    GridModel grid_;
    ChangeList changes_;
    QStringList allTexts_;
};

}  // namespace qv

#pragma once
// The label editor: the labels of one window (form key in LangSection) in three languages;
// edited cells are kept in a change list and saved one UPDATE per cell.
#include <QDialog>
#include <QStringList>
#include "base/Grid.h"
#include "base/GridModel.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qv {

class GridView;

class frmLanguage : public QDialog {
    Q_OBJECT
public:
    explicit frmLanguage(QWidget *parent = nullptr);
    // Reads the texts for App's LangSection; a failing step is skipped.
    void load();

    GridModel *labels() { return &grid_; }
    GridView *view() const { return mfgLanguage_; }
    const ChangeList &changes() const { return changes_; }
    QPushButton *okButton() const { return OKButton_; }

public slots:
    void save();  // OKButton

private:
    void noteEdit(int row, int col, const QString &before, const QString &after);

    QLabel *Label1_ = nullptr;
    QComboBox *cboLanguage_ = nullptr;
    GridView *mfgLanguage_ = nullptr;
    QLineEdit *txtLanguage_ = nullptr;
    QPushButton *OKButton_ = nullptr;
    GridModel grid_;
    ChangeList changes_;
    QStringList allTexts_;
};

}  // namespace qv

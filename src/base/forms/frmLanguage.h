#pragma once
// The label editor: the labels of one window (its form key, the section) in three languages;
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
    explicit frmLanguage(const QString &section, QWidget *parent = nullptr);
    ~frmLanguage() override;
    // The label editor of a window's section, captioned with the owner's caption after " : : ",
    // shown modally.
    static int open(QWidget *owner, const QString &section, const QString &ownerCaption);
    // The language choice of the login: the same window under the caption, its labels read only;
    // OK stores the chosen language of the login (message 0) and the window stays open.
    static int openLanguageChoice(QWidget *parent, const QString &caption);
    // Reads the texts of the section; a failing step is skipped.
    void load();
    const QString &section() const { return section_; }

    GridModel *labels() { return &grid_; }
    GridView *view() const;
    const ChangeList &changes() const { return changes_; }
    QPushButton *okButton() const;

public slots:
    void save();  // OKButton

private:
    void noteEdit(int row, int col, const QString &before, const QString &after);

    std::unique_ptr<Ui::frmLanguage> ui;
    QString section_;
    GridModel grid_;
    ChangeList changes_;
    QStringList allTexts_;
};

}  // namespace qv

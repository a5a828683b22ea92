#pragma once
// The bulk change of the material spec: the colours, thicknesses, glass type and glass
// item of one item or of every item, preselected from the SpecIndexString handed over. Applying
// rewrites the design items' columns 16-18 (items/ItemRows); a box without a selection refuses
// with 107 and changes nothing.
#include <QDialog>
#include <array>
#include <memory>
#include <vector>
#include "base/GridModel.h"

class QComboBox;

namespace Ui {
class frmChangeSpec;
}
namespace qv::job {
class JobWorkspace;
}

namespace qv::items {

class frmChangeSpec : public QDialog {
    Q_OBJECT
public:
    // rows: "*" every item, or one row number.
    frmChangeSpec(const QString &db, const QString &rows, const QString &specIndexString, GridModel &mfgPrice,
                  QWidget *parent = nullptr);
    ~frmChangeSpec() override;
    void load();
    const std::vector<int> &changedRows() const { return changed_; }

    // mnuPopAllEdit (allItems) and mnuPopSelectEdit: need an item in row 1 (the one-item change an
    // item row under the pop-up), else "กรุณาจัดทำรายการแบบงานอย่างน้อย 1 รายการ". The rows changed
    // become unpriced. True when rows were changed.
    static bool open(job::JobWorkspace &ws, bool allItems, int popupRow, const QString &caption,
                     QWidget *parent = nullptr);

private:
    void mainColourChosen(int pos);
    void secondColourChosen(int pos);
    void frameChosen(int pos);
    void sashChosen(int pos);
    void glassTypeChosen(int pos);
    void glassItemChosen(int pos);
    void OKButton_Click();
    QComboBox *box(int i) const { return boxes_[size_t(i)]; }
    // Selects the handed position of SpecIndexString field in a pair; error 380 beyond the list.
    void selectHanded(int ids, int names, int field);

    std::unique_ptr<Ui::frmChangeSpec> ui;
    QString db_, rows_, specIndex_;
    GridModel &mfgPrice_;
    std::array<QComboBox *, 12> boxes_{};
    std::vector<int> changed_;
};

}  // namespace qv::items

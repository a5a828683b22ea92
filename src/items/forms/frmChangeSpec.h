#pragma once
// The bulk change of the material spec: the colours, thicknesses, glass type and glass
// item of one item or of every item, preselected from the SpecIndexString handed over. Applying
// gives the design items their new material selection (items/ItemRows), which the opener hands
// to the workspace; a box without a selection refuses with 107 and changes nothing.
#include <QDialog>
#include <array>
#include <memory>
#include <vector>
#include "items/ItemRows.h"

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
    // row: none every item, or the one row changed.
    // items: the job's rows (JobWorkspace::itemInputs).
    frmChangeSpec(const QString &db, std::optional<int> row, const QString &specIndexString, const JobRows &items,
                  QWidget *parent = nullptr);
    ~frmChangeSpec() override;
    void load();
    // The rows OK gives their new material selection.
    const std::vector<SpecChange> &changes() const { return changed_; }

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
    QString db_;
    std::optional<int> row_;
    QString specIndex_;
    const JobRows &items_;
    std::array<QComboBox *, 12> boxes_{};
    std::vector<SpecChange> changed_;
};

}  // namespace qv::items

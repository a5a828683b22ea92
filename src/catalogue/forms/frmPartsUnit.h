#pragma once
// Edits the names, codes, unit quantities, unit, ready-for-sale flag and tax mode of the parts of
// a group in place; the save writes the edited cells into every target database of the login.
#include <QDialog>
#include <memory>

#include "base/Grid.h"
#include "base/RecordVersion.h"
#include "catalogue/SharedRecords.h"
#include "base/GridModel.h"
#include "base/Press.h"

namespace Ui {
class frmPartsUnit;
}

namespace qv::catalogue {

class frmPartsUnit : public QDialog {
    Q_OBJECT
public:
    explicit frmPartsUnit(QWidget *parent = nullptr);
    ~frmPartsUnit() override;
    // The job window's command: the window under the caption, shown modally once loaded.
    static int open(QWidget *parent, const QString &caption);
    // False (after its message) when the groups cannot be read.
    bool load();
    void Head_Part();
    void chooseGroup(int index);
    void OKButton_Click();

    GridModel mfgPartsUnit;
    ChangeList changes;  // partprice, by pt_field and column
    GroupVersions versions;  // by company, the version each part was read at, kept from its first edit
    Press<> press;        // the saves of the edits on screen, until they are stored everywhere

private:
    void cellEdited(int row, int col, const QString &before, const QString &after);
    std::unique_ptr<Ui::frmPartsUnit> ui;
};

}  // namespace qv::catalogue
